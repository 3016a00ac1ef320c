// Reading a frame of a single-file PTW recording beside its peers, on the same
// frame of a file on the disk (in the page cache after the first pass):
// - ours: CPTWImagerFile::ReadFrame, which reads the frame header (and fills
//   the per-frame objects) and reads the counts block by block, clearing
//   the two bits above the 14-bit count while each block is in the cache;
// - peer: plain file I/O of the same counts (one pread) followed by
//   cv::bitwise_and with 0x3FFF;
// - bound: the same pread alone;
// - the per-frame part of ours alone (two frame headers a pass).
// With oneTBB (second argument 1) the mask is split into row bands: ours
// reads the counts and masks the bands with MaskPtwCounts, the peer reads
// them and masks the bands with cv::bitwise_and.
//
// The mask alone, on counts in memory, in place: MaskPtwCounts beside
// cv::bitwise_and and beside memcpy of the same frame (the bandwidth bound:
// the same bytes read and written), one thread and oneTBB.
//
// Sizes: a 640x512 frame and a 4096x4096 one. Ratios are read from the times:
// ours / peer for the same size and threads. The results are the same bits
// (an AND has no rounding).

#include "core/file/ptw/PTWCounts.h"
#include "core/file/ptw/PTWImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::file;

struct SSize
{
  int width;
  int height;
  size_t Pixels() const { return size_t(width) * size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// Per size: a recording of two frames of random 16-bit counts in a temporary
// folder, opened for our reads and for plain reads, and a frame buffer.
class CRecording
{
public:
  static CRecording& Get(int size)
  {
    static std::unique_ptr<CRecording> recordings[2];
    if (!recordings[size])
      recordings[size] = std::make_unique<CRecording>(kSizes[size]);
    return *recordings[size];
  }

  explicit CRecording(SSize size) : m_size(size), m_counts(size.Pixels()), m_source(size.Pixels())
  {
    m_directory = CFileSystem::GetInstance()->CreateTempDirectory();
    m_path = m_directory + L"/bench.ptw";
    std::mt19937 rng(uint32_t(size.width));
    for (uint16_t& count : m_source)
      count = uint16_t(rng());

    reduce::CReduceObjectSet set;
    auto source = reduce::GetSourceInfoForStream(set, 0, true);
    source->width = uint16_t(size.width);
    source->height = uint16_t(size.height);
    set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, true)->valid = true;
    set.GetFrameInfoForStream(0, 0, true);
    set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, true);
    CPTWImagerFile writer;
    writer.Create(CFileSystem::GetInstance(), m_path, set, 0);
    for (int frame = 0; frame < 2; ++frame)
      writer.WriteFrame(View(m_source.data()), 0, set);
    if (!writer.Finish())
      std::abort();
    if (!m_file.Open(CFileSystem::GetInstance(), m_path, 0))
      std::abort();
    m_descriptor = ::open(CFileSystem::ToNativePath(m_path).c_str(), O_RDONLY | O_CLOEXEC);
    // The counts of frame 1.
    m_offset = 3476 + 2 * (size.Pixels() + 508) + 1016;
  }

  ~CRecording()
  {
    m_file.Close();
    ::close(m_descriptor);
    CFileSystem::GetInstance()->RemoveDirectory(m_directory, true);
  }

  TypedImageView View(uint16_t* data) const
  {
    TypedImageView view;
    view.type = EElementType::UInt16;
    view.data = data;
    view.width = uint64_t(m_size.width);
    view.height = uint64_t(m_size.height);
    view.stride = 2 * view.width;
    view.byteSize = view.stride * view.height;
    return view;
  }

  // The counts of frame 1, read as they are stored.
  void ReadPlain(uint16_t* data)
  {
    const size_t bytes = 2 * m_size.Pixels();
    for (size_t done = 0; done < bytes;) {
      const ssize_t got =
          ::pread(m_descriptor, reinterpret_cast<char*>(data) + done, bytes - done, off_t(m_offset + done));
      if (got <= 0)
        std::abort();
      done += size_t(got);
    }
  }

  SSize m_size;
  CPTWImagerFile m_file;
  std::vector<uint16_t> m_counts;
  std::vector<uint16_t> m_source;
  reduce::CReduceObjectSet m_objects;

private:
  std::wstring m_directory;
  std::wstring m_path;
  int m_descriptor = -1;
  uint64_t m_offset = 0;
};

// Rows [0, rows) in one call, or split by tbb::parallel_for into bands of at
// least 1/32 of the frame.
template <class F>
void ForRows(bool parallel, int rows, F&& f)
{
  if (!parallel) {
    f(0, rows);
    return;
  }
  const int grain = rows / 32 > 0 ? rows / 32 : 1;
  tbb::parallel_for(tbb::blocked_range<int>(0, rows, size_t(grain)),
                    [&](const tbb::blocked_range<int>& r) { f(r.begin(), r.end()); });
}

CRecording& Start(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  state.SetLabel(std::to_string(kSizes[size].width) + "x" + std::to_string(kSizes[size].height) +
                 (state.range(1) != 0 ? " tbb" : " 1 thread"));
  return CRecording::Get(size);
}

void Done(benchmark::State& state, const CRecording& recording)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * recording.m_size.Pixels()));
}

cv::Mat Image(CRecording& recording, uint16_t* data)
{
  return cv::Mat(recording.m_size.height, recording.m_size.width, CV_16UC1, data);
}

// ---- A frame read with its mask ----------------------------------------------

void BM_ReadFrame(benchmark::State& state)
{
  CRecording& recording = Start(state);
  uint16_t* const counts = recording.m_counts.data();
  const int width = recording.m_size.width;
  for (auto _ : state) {
    if (state.range(1) == 0) {
      uint8_t preset = 0;
      if (!recording.m_file.ReadFrame(recording.View(counts), 1, preset, recording.m_objects))
        std::abort();
    } else {
      recording.ReadPlain(counts);
      ForRows(true, recording.m_size.height,
              [&](int r0, int r1) { MaskPtwCounts(counts + size_t(r0) * width, size_t(r1 - r0) * width); });
    }
    benchmark::ClobberMemory();
  }
  Done(state, recording);
}

void BM_ReadThenOpenCvAnd(benchmark::State& state)
{
  CRecording& recording = Start(state);
  uint16_t* const counts = recording.m_counts.data();
  cv::Mat image = Image(recording, counts);
  for (auto _ : state) {
    recording.ReadPlain(counts);
    ForRows(state.range(1) != 0, recording.m_size.height, [&](int r0, int r1) {
      cv::Mat band = image.rowRange(r0, r1);
      cv::bitwise_and(band, cv::Scalar(0x3FFF), band);
    });
    benchmark::ClobberMemory();
  }
  Done(state, recording);
}

// The per-frame part of ours alone: the frame header read and turned into the
// frame's objects, no counts.
void BM_ReadFrameHeader(benchmark::State& state)
{
  CRecording& recording = Start(state);
  for (auto _ : state) {
    uint8_t preset = 0;
    // Frame 0 and 1 alternate, so that the header is read from the file each time.
    for (uint32_t frame = 0; frame < 2; ++frame) {
      if (!recording.m_file.ReadFrameHeader(frame, preset, recording.m_objects))
        std::abort();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 2);
}

void BM_ReadPlain(benchmark::State& state)
{
  CRecording& recording = Start(state);
  for (auto _ : state) {
    recording.ReadPlain(recording.m_counts.data());
    benchmark::ClobberMemory();
  }
  Done(state, recording);
}

// ---- The mask alone, in memory ------------------------------------------------

// `operation` on the frame's counts band by band. The masks work in place:
// an AND takes the same time on counts it has already masked, so every pass
// does the same work. The bound copies the source counts into the frame:
// the same bytes read and written.
template <class F>
void MaskBands(benchmark::State& state, F&& operation)
{
  CRecording& recording = Start(state);
  uint16_t* const counts = recording.m_counts.data();
  const uint16_t* const source = recording.m_source.data();
  const int width = recording.m_size.width;
  std::memcpy(counts, source, 2 * recording.m_size.Pixels());
  cv::Mat image = Image(recording, counts);
  for (auto _ : state) {
    ForRows(state.range(1) != 0, recording.m_size.height, [&](int r0, int r1) {
      const size_t first = size_t(r0) * width;
      operation(image, counts + first, source + first, size_t(r1 - r0) * width, r0, r1);
    });
    benchmark::ClobberMemory();
  }
  Done(state, recording);
}

void BM_Mask(benchmark::State& state)
{
  MaskBands(state,
            [](cv::Mat&, uint16_t* band, const uint16_t*, size_t count, int, int) { MaskPtwCounts(band, count); });
}

void BM_MaskOpenCvAnd(benchmark::State& state)
{
  MaskBands(state, [](cv::Mat& image, uint16_t*, const uint16_t*, size_t, int r0, int r1) {
    cv::Mat band = image.rowRange(r0, r1);
    cv::bitwise_and(band, cv::Scalar(0x3FFF), band);
  });
}

void BM_MaskMemcpy(benchmark::State& state)
{
  MaskBands(state, [](cv::Mat&, uint16_t* band, const uint16_t* source, size_t count, int, int) {
    std::memcpy(band, source, 2 * count);
  });
}

void Sizes(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int parallel = 0; parallel < 2; ++parallel)
      b->Args({size, parallel});
  b->UseRealTime();
}

void SizesOneThread(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    b->Args({size, 0});
  b->UseRealTime();
}

} // namespace

BENCHMARK(BM_ReadFrame)->Apply(Sizes);
BENCHMARK(BM_ReadThenOpenCvAnd)->Apply(Sizes);
BENCHMARK(BM_ReadPlain)->Apply(SizesOneThread);
BENCHMARK(BM_ReadFrameHeader)->Apply(SizesOneThread);
BENCHMARK(BM_Mask)->Apply(Sizes);
BENCHMARK(BM_MaskOpenCvAnd)->Apply(Sizes);
BENCHMARK(BM_MaskMemcpy)->Apply(Sizes);
