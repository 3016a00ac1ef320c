// SEQ-ZFF frames beside their peers:
// - the byte swap of big-endian frames (in place) beside a plain
//   __builtin_bswap16 loop over the same samples and a memcpy of as many
//   bytes (which reads and writes as much);
// - the 2 x 2 expansion of half-resolution frames (in place) beside
//   cv::resize with INTER_NEAREST from the half image into a full one, and a
//   memcpy of the full frame;
// - reading one raw frame from a recording on disk beside reading the same
//   bytes from the same file with pread;
// - writing a SEQ-ZFF recording of 1,000 frames of 640x512 beside writing
//   the same bytes to a file with plain write calls;
// - reading SEQ-IDG frames (the frame header and camera-header row skipped,
//   the pixels copied into the caller's view) beside a memcpy of the same
//   pixels, one thread and split over frames with tbb::parallel_for (one
//   reader per task, as readers serve one thread each);
// - the window copy of the older recordings (a window of a wider stored
//   frame into packed rows) beside cv::Mat(roi).copyTo; their byte swap is
//   the swap above;
// - the undecoded copy of an ATS recording into a new file beside reading
//   and writing the same number of bytes with plain file I/O.
//
// Kernels at 640x512 and 4096x4096, each on one thread and split over
// tbb::parallel_for (the peers split the same way); the frame read at
// 640x512 and 2048x1536, the largest image a recording may hold. Ratios are
// read from the times: ours / peer for the same size and threading.

#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/seq/IndexFile.h"
#include "core/file/seq/LegacySeqMetadata.h"
#include "core/file/seq/SEQImagerFile.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/file/seq/ZffPixels.h"
#include "core/io/FileSystem.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct SSize
{
  int width;
  int height;
  size_t Count() const { return size_t(width) * size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr SSize kFrameSizes[] = {{640, 512}, {2048, 1536}};
// Rows per task of the split runs: about 64 KiB of samples.
size_t RowGrain(size_t width)
{
  return std::max<size_t>(1, 32768 / width);
}

struct SFree
{
  void operator()(void* p) const { std::free(p); }
};

using TBuffer = std::unique_ptr<uint16_t, SFree>;

// Three buffers per size, made once: samples, a second full frame and a
// half image; random 14-bit counts.
class CBuffers
{
public:
  static CBuffers& Get()
  {
    static CBuffers buffers;
    return buffers;
  }

  uint16_t* Samples(int size) { return Buffer(size, 0, kSizes[size].Count()); }
  uint16_t* Other(int size) { return Buffer(size, 1, kSizes[size].Count()); }
  uint16_t* Half(int size) { return Buffer(size, 2, kSizes[size].Count() / 4); }

private:
  uint16_t* Buffer(int size, int which, size_t count)
  {
    TBuffer& buffer = m_buffers[{size, which}];
    if (!buffer) {
      buffer.reset(static_cast<uint16_t*>(std::aligned_alloc(64, (count * 2 + 63) / 64 * 64)));
      std::mt19937 rng(42 + which);
      std::uniform_int_distribution<int> counts(1000, 16383);
      for (size_t i = 0; i < count; ++i)
        buffer.get()[i] = uint16_t(counts(rng));
    }
    return buffer.get();
  }

  std::map<std::pair<int, int>, TBuffer> m_buffers;
};

void SetCounters(benchmark::State& state, const SSize& size, size_t bytesMoved)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesMoved));
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

// Runs body(firstRow, endRow) over all rows, on one thread or split.
template <typename F>
void OverRows(bool split, size_t rows, size_t width, F body)
{
  if (!split) {
    body(size_t{0}, rows);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<size_t>(0, rows, RowGrain(width)),
                    [&](const tbb::blocked_range<size_t>& range) { body(range.begin(), range.end()); });
}

// ---------------------------------------------------------------------------
// Byte swap

void BM_SwapSamples(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  uint16_t* samples = CBuffers::Get().Samples(size);
  for (auto _ : state) {
    OverRows(split, size_t(s.height), size_t(s.width), [&](size_t first, size_t end) {
      qor::file::SwapSamples16(samples + first * s.width, (end - first) * s.width);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 4);
}

void BM_Bswap16Loop(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  uint16_t* samples = CBuffers::Get().Samples(size);
  for (auto _ : state) {
    OverRows(split, size_t(s.height), size_t(s.width), [&](size_t first, size_t end) {
      uint16_t* p = samples + first * s.width;
      const size_t n = (end - first) * s.width;
      for (size_t i = 0; i < n; ++i)
        p[i] = __builtin_bswap16(p[i]);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 4);
}

// As many bytes read and written as the swap.
void BM_MemcpyFrame(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  const uint16_t* from = CBuffers::Get().Other(size);
  uint16_t* to = CBuffers::Get().Samples(size);
  for (auto _ : state) {
    OverRows(split, size_t(s.height), size_t(s.width), [&](size_t first, size_t end) {
      std::memcpy(to + first * s.width, from + first * s.width, (end - first) * s.width * 2);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 4);
}

// ---------------------------------------------------------------------------
// 2 x 2 expansion

// In place. Split: the waves run one after the other, the rows of a wave in
// parallel; the last, small waves (a quarter of the rows in all) on the
// calling thread, where handing them out would cost more than they take.
void BM_ExpandHalfResolution(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  uint16_t* samples = CBuffers::Get().Samples(size);
  const auto width = uint32_t(s.width);
  for (auto _ : state) {
    if (!split) {
      qor::file::ExpandHalfResolution(samples, width, uint32_t(s.height));
    } else {
      const auto grain = uint32_t(RowGrain(width));
      uint32_t end = uint32_t(s.height);
      for (uint32_t start = qor::file::GetExpansionWaveStart(end); end - start >= 4 * grain;
           start = qor::file::GetExpansionWaveStart(end)) {
        tbb::parallel_for(tbb::blocked_range<uint32_t>(start, end, grain),
                          [&](const tbb::blocked_range<uint32_t>& rows) {
                            qor::file::ExpandHalfResolutionRows(samples, width, rows.begin(), rows.end());
                          });
        end = start;
      }
      qor::file::ExpandHalfResolutionRows(samples, width, 0, end);
    }
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 2 + s.Count() / 2);
}

// From the half image into a separate full frame.
void BM_OpenCvResizeNearest(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  const cv::Mat half(s.height / 2, s.width / 2, CV_16U, CBuffers::Get().Half(size));
  cv::Mat full(s.height, s.width, CV_16U, CBuffers::Get().Other(size));
  for (auto _ : state) {
    // Even row blocks: output rows [2a, 2b) come from half rows [a, b).
    OverRows(split, size_t(s.height / 2), size_t(s.width), [&](size_t first, size_t end) {
      cv::Mat target = full.rowRange(int(2 * first), int(2 * end));
      cv::resize(half.rowRange(int(first), int(end)), target, target.size(), 0, 0, cv::INTER_NEAREST);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 2 + s.Count() / 2);
}

// ---------------------------------------------------------------------------
// Frame read

// One recording of a few raw frames per size, on disk, written through the
// index-file class; removed at exit.
class CRecordings
{
public:
  static CRecordings& Get()
  {
    static CRecordings recordings;
    return recordings;
  }

  struct SRecording
  {
    std::wstring path;
    std::string narrowPath;
    // Where the samples of frame 0 start in the file.
    uint64_t samplesOffset = 0;
  };

  const SRecording& For(int size, bool bigEndian)
  {
    SRecording& recording = m_recordings[{size, bigEndian}];
    if (recording.path.empty())
      recording = Write(kFrameSizes[size], bigEndian);
    return recording;
  }

  ~CRecordings() { std::filesystem::remove_all(m_folder); }

private:
  CRecordings() : m_folder(std::filesystem::temp_directory_path() / ("qor-bench-seq-" + std::to_string(::getpid())))
  {
    std::filesystem::create_directories(m_folder);
  }

  SRecording Write(const SSize& s, bool bigEndian)
  {
    SRecording recording;
    const std::filesystem::path path = m_folder / (std::to_string(s.width) + (bigEndian ? "-be" : "-le") + ".seq");
    recording.narrowPath = path.string();
    recording.path = path.wstring();
    qor::file::SCameraRecord record;
    record.Put<uint16_t>(qor::file::SCameraRecord::PixelSizeOffset, 2);
    record.Put<uint16_t>(qor::file::SCameraRecord::LastColumnOffset, uint16_t(s.width - 1));
    record.Put<uint16_t>(qor::file::SCameraRecord::LastRowOffset, uint16_t(s.height - 1));
    if (bigEndian)
      qor::file::SwapZffBasicData(record);
    std::vector<uint8_t> pixels(32 + s.Count() * 2);
    std::memcpy(pixels.data(), record.bytes.data(), 32);
    std::memcpy(pixels.data() + 32, CBuffers::Get().Samples(0), std::min(s.Count(), kSizes[0].Count()) * 2);
    // One block, copied as the later frames.
    {
      qor::CZFFFile block;
      block.Create(recording.path);
      const uint32_t recordEntry = block.AddEntry(32, 0, 105);
      block.WriteEntryData(*block.GetEntry(recordEntry), 0, record.bytes.data(), uint32_t(record.bytes.size()));
      const uint32_t pixelEntry = block.AddEntry(1, 2, 100);
      block.WriteEntryData(*block.GetEntry(pixelEntry), 0, pixels.data(), uint32_t(pixels.size()));
      recording.samplesOffset = block.GetEntry(pixelEntry)->dataOffset + 32;
    }
    std::vector<char> bytes(std::filesystem::file_size(path));
    {
      std::FILE* in = std::fopen(recording.narrowPath.c_str(), "rb");
      std::fread(bytes.data(), 1, bytes.size(), in);
      std::fclose(in);
    }
    std::FILE* out = std::fopen(recording.narrowPath.c_str(), "ab");
    for (int frame = 1; frame < 4; ++frame)
      std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return recording;
  }

  std::filesystem::path m_folder;
  std::map<std::pair<int, bool>, SRecording> m_recordings;
};

void BM_ReadFrame(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool bigEndian = state.range(1) != 0;
  const SSize s = kFrameSizes[size];
  const CRecordings::SRecording& recording = CRecordings::Get().For(size, bigEndian);
  qor::file::CSEQZFFImagerFile reader;
  if (!reader.Open(qor::CFileSystem::GetInstance(), recording.path, 0)) {
    state.SkipWithError("recording does not open");
    return;
  }
  std::vector<uint16_t> samples(s.Count());
  const qor::TypedImageView view{qor::EElementType::UInt16, samples.data(), uint64_t(s.width), uint64_t(s.height), 1,
                                 uint64_t(s.width) * 2,     s.Count() * 2};
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  for (auto _ : state) {
    if (!reader.ReadFrame(view, 0, preset, set))
      state.SkipWithError("frame does not read");
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 2);
  state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) + (bigEndian ? " big-endian" : ""));
}

// The same samples with pread from the same file, opened once.
void BM_PreadFrame(benchmark::State& state)
{
  const int size = int(state.range(0));
  const SSize s = kFrameSizes[size];
  const CRecordings::SRecording& recording = CRecordings::Get().For(size, false);
  const int fd = ::open(recording.narrowPath.c_str(), O_RDONLY);
  std::vector<uint16_t> samples(s.Count());
  for (auto _ : state) {
    if (::pread(fd, samples.data(), s.Count() * 2, off_t(recording.samplesOffset)) != ssize_t(s.Count() * 2))
      state.SkipWithError("short read");
    benchmark::ClobberMemory();
  }
  ::close(fd);
  SetCounters(state, s, s.Count() * 2);
}

// ---------------------------------------------------------------------------
// Writing and SEQ-IDG frame reads

std::filesystem::path ScratchFolder()
{
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("qor-bench-seqw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                  ("qor-bench-seqw-" + std::to_string(::getpid())));
    });
    return path;
  }();
  return folder;
}

template <typename T>
std::shared_ptr<T> AddObject(qor::reduce::CReduceObjectSet& set, int preset)
{
  auto object = std::make_shared<T>();
  object->stream = 0;
  object->preset = static_cast<int8_t>(preset);
  object->valid = true;
  set.Add(object);
  return object;
}

// What a converter hands the writers: a camera source of 16-bit counts.
void FillWriteSet(qor::reduce::CReduceObjectSet& set, const SSize& s)
{
  auto source = AddObject<qor::reduce::CSourceInfoReduceObject>(set, -1);
  source->width = uint16_t(s.width);
  source->height = uint16_t(s.height);
  AddObject<qor::reduce::CBrenorFactoryCalReduceObject>(set, -1);
  AddObject<qor::reduce::CBrenorCameraInfoReduceObject>(set, -1);
  AddObject<qor::reduce::COstrelFactoryCalReduceObject>(set, 0);
  AddObject<qor::reduce::CFrameInfoReduceObject>(set, 0);
}

constexpr int kWrittenFrames = 1000;

void BM_WriteZffRecording(benchmark::State& state)
{
  const SSize s = kSizes[0];
  qor::reduce::CReduceObjectSet set;
  FillWriteSet(set, s);
  std::vector<uint16_t> samples(CBuffers::Get().Samples(0), CBuffers::Get().Samples(0) + s.Count());
  const qor::TypedImageView view{qor::EElementType::UInt16, samples.data(), uint64_t(s.width), uint64_t(s.height), 1,
                                 uint64_t(s.width) * 2,     s.Count() * 2};
  const std::wstring path = (ScratchFolder() / "write.seq").wstring();
  uint64_t bytes = 0;
  for (auto _ : state) {
    std::filesystem::remove(ScratchFolder() / "write.seq");
    qor::file::CSEQZFFImagerFile writer;
    if (!writer.Create(qor::CFileSystem::GetInstance(), path, set, 0)) {
      state.SkipWithError("create failed");
      return;
    }
    for (int frame = 0; frame < kWrittenFrames; ++frame)
      if (!writer.WriteFrame(view, 0, set))
        state.SkipWithError("frame not written");
    if (!writer.Finish())
      state.SkipWithError("finish failed");
    writer.Close();
    bytes = std::filesystem::file_size(ScratchFolder() / "write.seq");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel("1000 x 640x512");
}

// The same bytes in the same pieces (block header, camera record and pixel
// header, pixels) with write() into a new file.
void BM_WritePlainFile(benchmark::State& state)
{
  const SSize s = kSizes[0];
  const std::string path = (ScratchFolder() / "plain.bin").string();
  std::vector<uint8_t> head(2460 + 192, 0x11);
  const uint16_t* samples = CBuffers::Get().Samples(0);
  uint64_t bytes = 0;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    bytes = 0;
    for (int frame = 0; frame < kWrittenFrames; ++frame) {
      bytes += uint64_t(::write(fd, head.data(), head.size()));
      bytes += uint64_t(::write(fd, samples, s.Count() * 2));
    }
    ::close(fd);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel("1000 x 640x512");
}

constexpr uint32_t kIdgFrames = 8;

// A SEQ-IDG recording of eight frames per size, written by the writer.
const std::wstring& IdgRecording(int size)
{
  static std::map<int, std::wstring> paths;
  std::wstring& path = paths[size];
  if (!path.empty())
    return path;
  const SSize s = kSizes[size];
  path = (ScratchFolder() / ("idg-" + std::to_string(s.width) + ".seq")).wstring();
  qor::reduce::CReduceObjectSet set;
  FillWriteSet(set, s);
  std::vector<uint16_t> samples(s.Count(), 1234);
  const qor::TypedImageView view{qor::EElementType::UInt16, samples.data(), uint64_t(s.width), uint64_t(s.height), 1,
                                 uint64_t(s.width) * 2,     s.Count() * 2};
  qor::file::CSEQImagerFile writer;
  writer.Create(qor::CFileSystem::GetInstance(), path, set, 0);
  for (uint32_t frame = 0; frame < kIdgFrames; ++frame)
    writer.WriteFrame(view, 0, set);
  writer.Finish();
  return path;
}

void BM_IdgReadFrame(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  const std::wstring& path = IdgRecording(size);
  // One reader and one target per frame, opened once.
  std::vector<std::unique_ptr<qor::file::CSEQImagerFile>> readers(kIdgFrames);
  std::vector<std::vector<uint16_t>> targets(kIdgFrames, std::vector<uint16_t>(s.Count()));
  // A caller keeps its set from frame to frame.
  std::vector<qor::reduce::CReduceObjectSet> sets(kIdgFrames);
  for (auto& reader : readers) {
    reader = std::make_unique<qor::file::CSEQImagerFile>();
    if (!reader->Open(qor::CFileSystem::GetInstance(), path, 0)) {
      state.SkipWithError("recording does not open");
      return;
    }
  }
  const auto read = [&](uint32_t frame) {
    const qor::TypedImageView view{
        qor::EElementType::UInt16, targets[frame].data(), uint64_t(s.width), uint64_t(s.height), 1,
        uint64_t(s.width) * 2,     s.Count() * 2};
    uint8_t preset = 0;
    return readers[frame]->ReadFrame(view, frame, preset, sets[frame]);
  };
  for (auto _ : state) {
    if (!split) {
      for (uint32_t frame = 0; frame < kIdgFrames; ++frame)
        if (!read(frame))
          state.SkipWithError("frame does not read");
    } else {
      tbb::parallel_for(uint32_t{0}, kIdgFrames, [&](uint32_t frame) { read(frame); });
    }
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 2 * kIdgFrames);
}

// The same pixel bytes of eight frames copied from memory.
void BM_IdgMemcpyFrames(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  std::vector<std::vector<uint16_t>> sources(kIdgFrames, std::vector<uint16_t>(s.Count(), 7));
  std::vector<std::vector<uint16_t>> targets(kIdgFrames, std::vector<uint16_t>(s.Count()));
  const auto copy = [&](uint32_t frame) { std::memcpy(targets[frame].data(), sources[frame].data(), s.Count() * 2); };
  for (auto _ : state) {
    if (!split) {
      for (uint32_t frame = 0; frame < kIdgFrames; ++frame)
        copy(frame);
    } else {
      tbb::parallel_for(uint32_t{0}, kIdgFrames, copy);
    }
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 2 * kIdgFrames);
}

// ---------------------------------------------------------------------------
// Window copy: the stored rows are 64 samples wider than the window, which
// starts at column 32.

constexpr int kStoredMargin = 64;

std::vector<uint16_t>& StoredRows(int size)
{
  static std::map<int, std::vector<uint16_t>> stored;
  std::vector<uint16_t>& rows = stored[size];
  if (rows.empty()) {
    const SSize s = kSizes[size];
    rows.resize(size_t(s.width + kStoredMargin) * s.height);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> counts(1000, 16383);
    for (uint16_t& value : rows)
      value = uint16_t(counts(rng));
  }
  return rows;
}

void BM_WindowCopy(benchmark::State& state)
{
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  const uint16_t* stored = StoredRows(size).data();
  const auto rowLength = uint32_t(s.width + kStoredMargin);
  uint16_t* target = CBuffers::Get().Samples(size);
  for (auto _ : state) {
    OverRows(split, size_t(s.height), size_t(s.width), [&](size_t first, size_t end) {
      qor::file::CopySampleWindow(stored + first * rowLength, rowLength, kStoredMargin / 2, uint32_t(s.width),
                                  uint32_t(end - first), target + first * s.width, false);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 4);
}

void BM_OpenCvRoiCopy(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const bool split = state.range(1) != 0;
  const SSize s = kSizes[size];
  const cv::Mat stored(s.height, s.width + kStoredMargin, CV_16U, StoredRows(size).data());
  cv::Mat target(s.height, s.width, CV_16U, CBuffers::Get().Samples(size));
  const cv::Mat window = stored.colRange(kStoredMargin / 2, kStoredMargin / 2 + s.width);
  for (auto _ : state) {
    OverRows(split, size_t(s.height), size_t(s.width), [&](size_t first, size_t end) {
      cv::Mat rows = target.rowRange(int(first), int(end));
      window.rowRange(int(first), int(end)).copyTo(rows);
    });
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, s.Count() * 4);
}

// ---------------------------------------------------------------------------
// ATS copy: 32 frames of each size on disk.

constexpr uint32_t kAtsFrames = 32;

// The recordings, removed at exit.
struct SAtsSources
{
  std::map<int, std::wstring> paths;
  ~SAtsSources()
  {
    for (const auto& entry : paths)
      std::filesystem::remove(entry.second);
  }
};

const std::wstring& AtsSource(int size)
{
  static SAtsSources sources;
  std::wstring& path = sources.paths[size];
  if (!path.empty())
    return path;
  const SSize s = kFrameSizes[size];
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("qor-bench-ats-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".ats");
  qor::reduce::CReduceObjectSet set;
  auto source = qor::reduce::GetSourceInfoForStream(set, 0, true);
  source->pixelType = qor::EElementType::UInt16;
  source->width = source->frameWidth = source->superframeWidth = uint16_t(s.width);
  source->height = source->frameHeight = source->superframeHeight = uint16_t(s.height);
  qor::file::CATSImagerFile writer;
  if (!writer.Create(qor::CFileSystem::GetInstance(), file.wstring(), set, qor::file::CreateConversion))
    return path;
  std::vector<uint16_t> samples(s.Count(), 1234);
  const qor::TypedImageView view{qor::EElementType::UInt16, samples.data(), uint64_t(s.width), uint64_t(s.height), 1,
                                 uint64_t(s.width) * 2,     s.Count() * 2};
  for (uint32_t k = 0; k < kAtsFrames; ++k) {
    qor::reduce::CReduceObjectSet frame;
    frame.GetFrameInfoForStream(0, 0, true)->time = qor::CDateTime::Now();
    writer.GetStream(0)->WriteFrame(view, 0, frame);
  }
  if (writer.Finish())
    path = file.wstring();
  writer.Close();
  return path;
}

std::wstring AtsTarget(int size)
{
  return (std::filesystem::temp_directory_path() /
          ("qor-bench-ats-copy-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".ats"))
      .wstring();
}

void BM_AtsCopy(benchmark::State& state)
{
  const int size = int(state.range(0));
  const std::wstring& source = AtsSource(size);
  qor::file::CATSImagerFile recording;
  if (source.empty() || !recording.Open(qor::CFileSystem::GetInstance(), source, 0)) {
    state.SkipWithError("no recording");
    return;
  }
  const std::wstring target = AtsTarget(size);
  for (auto _ : state) {
    std::filesystem::remove(target);
    qor::file::SSaveAsOptions options;
    if (!recording.SaveAs(qor::CFileSystem::GetInstance(), target, options))
      state.SkipWithError("copy failed");
  }
  std::filesystem::remove(target);
  const SSize s = kFrameSizes[size];
  SetCounters(state, s, s.Count() * 2 * kAtsFrames);
}

// The source file's bytes read and written in 1 MiB pieces.
void BM_PlainFileCopy(benchmark::State& state)
{
  const int size = int(state.range(0));
  const std::wstring& source = AtsSource(size);
  if (source.empty()) {
    state.SkipWithError("no recording");
    return;
  }
  const std::string from = std::filesystem::path(source).string();
  const std::string to = std::filesystem::path(AtsTarget(size)).string();
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::filesystem::remove(to);
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), size_t(n)) != n)
        state.SkipWithError("short write");
    ::close(in);
    ::close(out);
  }
  std::filesystem::remove(to);
  const SSize s = kFrameSizes[size];
  SetCounters(state, s, s.Count() * 2 * kAtsFrames);
}

void KernelArgs(benchmark::internal::Benchmark* bench)
{
  for (int size = 0; size < 2; ++size)
    for (int split = 0; split < 2; ++split)
      bench->Args({size, split});
  bench->ArgNames({"size", "tbb"});
}

BENCHMARK(BM_SwapSamples)->Apply(KernelArgs);
BENCHMARK(BM_Bswap16Loop)->Apply(KernelArgs);
BENCHMARK(BM_MemcpyFrame)->Apply(KernelArgs);
BENCHMARK(BM_ExpandHalfResolution)->Apply(KernelArgs);
BENCHMARK(BM_OpenCvResizeNearest)->Apply(KernelArgs);
BENCHMARK(BM_ReadFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->ArgNames({"size", "bigEndian"});
BENCHMARK(BM_PreadFrame)->Arg(0)->Arg(1)->ArgName("size");
BENCHMARK(BM_WriteZffRecording)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePlainFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdgReadFrame)->Apply(KernelArgs);
BENCHMARK(BM_IdgMemcpyFrames)->Apply(KernelArgs);
BENCHMARK(BM_WindowCopy)->Apply(KernelArgs);
BENCHMARK(BM_OpenCvRoiCopy)->Apply(KernelArgs);
BENCHMARK(BM_AtsCopy)->Arg(0)->Arg(1)->ArgName("size");
BENCHMARK(BM_PlainFileCopy)->Arg(0)->Arg(1)->ArgName("size");

} // namespace
