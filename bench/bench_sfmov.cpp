// SFMOV per-pixel work beside its peers, on 640x512 and 4096x4096 frames,
// one thread and oneTBB (second argument 1: bands of at least 1/32 of the
// frame through tbb::parallel_for):
//
// - "HL" byte reversal of 2-, 4- and 8-byte elements, in place
//   (SwapSFMOVElements), beside memcpy of the same bytes (the bandwidth
//   bound: the same bytes read and written). OpenCV has no byte reversal.
// - Subframe-mask translation (TranslateSubframeMask) beside cv::LUT with a
//   table of the same codes; LUT cannot repeat the previous pixel, so it is
//   a bound, not an equal. Both start from the stored mask copied into the
//   working buffer (the read a frame does), so each pass does the same work;
//   the copy alone is listed too. The parallel translation completes the
//   repeats that open a band from the band before (one pass more over the
//   band starts).
// - A frame read from a recording on the disk (in the page cache after the
//   first pass): CSFMOVImagerFile::ReadFrame of 16-bit frames, little-endian
//   and big-endian (the read then the reversal), beside plain file I/O of
//   the same bytes (one pread) and, for big-endian data, pread followed by
//   the reversal.
//
// Results are the same bytes as the element loops (no arithmetic). Ratios
// are read from the times: ours / peer for the same size and threads.

#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/file/sfmov/SFMOVPixels.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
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

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed, uint32_t bound)
{
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(rng() % bound);
  return bytes;
}

// [0, count) in one call, or in bands of at least count / 32 through
// tbb::parallel_for.
template <class F>
void ForBands(bool parallel, size_t count, F&& f)
{
  if (!parallel) {
    f(size_t{0}, count);
    return;
  }
  const size_t grain = count / 32 > 0 ? count / 32 : 1;
  tbb::parallel_for(tbb::blocked_range<size_t>(0, count, grain),
                    [&](const tbb::blocked_range<size_t>& r) { f(r.begin(), r.end()); });
}

void Label(benchmark::State& state, const char* what = "")
{
  cv::setNumThreads(0);
  const SSize size = kSizes[state.range(0)];
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) + what +
                 (state.range(1) != 0 ? " tbb" : " 1 thread"));
}

// ---- Byte reversal -------------------------------------------------------------

template <int ElementSize>
void BM_Swap(benchmark::State& state)
{
  Label(state);
  const size_t count = kSizes[state.range(0)].Pixels();
  std::vector<uint8_t> data = RandomBytes(count * ElementSize, 1, 256);
  for (auto _ : state) {
    ForBands(state.range(1) != 0, count, [&](size_t first, size_t end) {
      SwapSFMOVElements(data.data() + first * ElementSize, end - first, ElementSize);
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count * ElementSize));
}

template <int ElementSize>
void BM_SwapMemcpy(benchmark::State& state)
{
  Label(state);
  const size_t count = kSizes[state.range(0)].Pixels();
  const std::vector<uint8_t> source = RandomBytes(count * ElementSize, 1, 256);
  std::vector<uint8_t> target(source.size());
  for (auto _ : state) {
    ForBands(state.range(1) != 0, count, [&](size_t first, size_t end) {
      std::memcpy(target.data() + first * ElementSize, source.data() + first * ElementSize,
                  (end - first) * ElementSize);
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count * ElementSize));
}

// ---- Mask translation ----------------------------------------------------------

// A mask of subframes 0 to 3 (M = 3) with the codes 4, 5 and 6 for the first
// subframe, the last subframe and a repeat: every eighth byte repeats.
struct SMask
{
  explicit SMask(size_t count) : stored(RandomBytes(count, 7, 8)), work(count) {}
  std::vector<uint8_t> stored;
  std::vector<uint8_t> work;
  const SSubframeMaskCodes codes{3, 0, 3};
};

void BM_MaskTranslate(benchmark::State& state)
{
  Label(state);
  SMask mask(kSizes[state.range(0)].Pixels());
  const size_t count = mask.work.size();
  for (auto _ : state) {
    if (state.range(1) == 0) {
      std::memcpy(mask.work.data(), mask.stored.data(), count);
      TranslateSubframeMask(mask.work.data(), count, mask.codes);
    } else {
      ForBands(true, count, [&](size_t first, size_t end) {
        std::memcpy(mask.work.data() + first, mask.stored.data() + first, end - first);
      });
      TranslateSubframeMaskParallel(mask.work.data(), count, mask.codes);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count));
}

void BM_MaskOpenCvLut(benchmark::State& state)
{
  Label(state);
  SMask mask(kSizes[state.range(0)].Pixels());
  const size_t count = mask.work.size();
  cv::Mat table(1, 256, CV_8U);
  for (int i = 0; i < 256; ++i)
    table.at<uint8_t>(i) = static_cast<uint8_t>(i == 4 ? 0 : i == 5 ? 3 : i == 6 ? 0 : i);
  const SSize size = kSizes[state.range(0)];
  cv::Mat work(size.height, size.width, CV_8U, mask.work.data());
  for (auto _ : state) {
    ForBands(state.range(1) != 0, size_t(size.height), [&](size_t first, size_t end) {
      std::memcpy(mask.work.data() + first * size.width, mask.stored.data() + first * size.width,
                  (end - first) * size.width);
      cv::Mat band = work.rowRange(int(first), int(end));
      cv::LUT(band, table, band);
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count));
}

void BM_MaskCopyOnly(benchmark::State& state)
{
  Label(state);
  SMask mask(kSizes[state.range(0)].Pixels());
  const size_t count = mask.work.size();
  for (auto _ : state) {
    ForBands(state.range(1) != 0, count, [&](size_t first, size_t end) {
      std::memcpy(mask.work.data() + first, mask.stored.data() + first, end - first);
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(count));
}

// ---- Frame reads ---------------------------------------------------------------

// Per size and byte order: a recording of two frames of random 16-bit values
// in a temporary folder, opened for our reads and for plain reads.
class CRecording
{
public:
  static CRecording& Get(int size, bool bigEndian)
  {
    static std::unique_ptr<CRecording> recordings[2][2];
    auto& recording = recordings[size][bigEndian ? 1 : 0];
    if (!recording)
      recording = std::make_unique<CRecording>(kSizes[size], bigEndian);
    return *recording;
  }

  CRecording(SSize size, bool bigEndian) : m_size(size), m_values(size.Pixels())
  {
    m_directory = CFileSystem::GetInstance()->CreateTempDirectory();
    const std::wstring path = m_directory + L"/bench.sfmov";
    const std::string header = "HdSize auto\r\nKeyWrd IMG\r\nxPixls " + std::to_string(size.width) + "\r\nyPixls " +
                               std::to_string(size.height) + "\r\nDaType UInt16\r\nBytOrd " +
                               (bigEndian ? "HL" : "LH") + "\r\nDATA\r\n";
    const std::vector<uint8_t> frames = RandomBytes(4 * size.Pixels(), 3, 256);
    const int descriptor = ::open(CFileSystem::ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0 || ::write(descriptor, header.data(), header.size()) != ssize_t(header.size()) ||
        ::write(descriptor, frames.data(), frames.size()) != ssize_t(frames.size()))
      std::abort();
    ::close(descriptor);
    if (!m_file.Open(CFileSystem::GetInstance(), path, 0) || m_file.GetFrameCount() != 2)
      std::abort();
    m_descriptor = ::open(CFileSystem::ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    // Frame 1.
    m_offset = header.size() + 2 * size.Pixels();
  }

  ~CRecording()
  {
    m_file.Close();
    ::close(m_descriptor);
    CFileSystem::GetInstance()->RemoveDirectory(m_directory, true);
  }

  TypedImageView View()
  {
    TypedImageView view;
    view.type = EElementType::UInt16;
    view.data = m_values.data();
    view.width = uint64_t(m_size.width);
    view.height = uint64_t(m_size.height);
    view.stride = 2 * view.width;
    view.byteSize = view.stride * view.height;
    return view;
  }

  void ReadPlain()
  {
    const size_t bytes = 2 * m_size.Pixels();
    auto* const data = reinterpret_cast<char*>(m_values.data());
    for (size_t done = 0; done < bytes;) {
      const ssize_t got = ::pread(m_descriptor, data + done, bytes - done, off_t(m_offset + done));
      if (got <= 0)
        std::abort();
      done += size_t(got);
    }
  }

  SSize m_size;
  CSFMOVImagerFile m_file;
  std::vector<uint16_t> m_values;
  reduce::CReduceObjectSet m_objects;

private:
  std::wstring m_directory;
  int m_descriptor = -1;
  uint64_t m_offset = 0;
};

// One thread: the pool of oneTBB is limited to the calling thread.
std::unique_ptr<tbb::global_control> Threads(benchmark::State& state)
{
  if (state.range(1) != 0)
    return nullptr;
  return std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

template <bool BigEndian>
void BM_ReadFrame(benchmark::State& state)
{
  Label(state, BigEndian ? " HL" : " LH");
  CRecording& recording = CRecording::Get(int(state.range(0)), BigEndian);
  const auto threads = Threads(state);
  for (auto _ : state) {
    uint8_t preset = 0;
    if (!recording.m_file.ReadFrame(recording.View(), 1, preset, recording.m_objects))
      std::abort();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * recording.m_size.Pixels()));
}

template <bool BigEndian>
void BM_ReadPlain(benchmark::State& state)
{
  Label(state, BigEndian ? " HL" : " LH");
  CRecording& recording = CRecording::Get(int(state.range(0)), BigEndian);
  const size_t count = recording.m_size.Pixels();
  for (auto _ : state) {
    recording.ReadPlain();
    if (BigEndian) {
      ForBands(state.range(1) != 0, count, [&](size_t first, size_t end) {
        uint16_t* const values = recording.m_values.data();
        for (size_t i = first; i < end; ++i)
          values[i] = __builtin_bswap16(values[i]);
      });
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * count));
}

void Sizes(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int parallel = 0; parallel < 2; ++parallel)
      b->Args({size, parallel});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Swap<2>)->Apply(Sizes);
BENCHMARK(BM_SwapMemcpy<2>)->Apply(Sizes);
BENCHMARK(BM_Swap<4>)->Apply(Sizes);
BENCHMARK(BM_SwapMemcpy<4>)->Apply(Sizes);
BENCHMARK(BM_Swap<8>)->Apply(Sizes);
BENCHMARK(BM_SwapMemcpy<8>)->Apply(Sizes);
BENCHMARK(BM_MaskTranslate)->Apply(Sizes);
BENCHMARK(BM_MaskOpenCvLut)->Apply(Sizes);
BENCHMARK(BM_MaskCopyOnly)->Apply(Sizes);
BENCHMARK(BM_ReadFrame<false>)->Apply(Sizes);
BENCHMARK(BM_ReadPlain<false>)->Apply(Sizes);
BENCHMARK(BM_ReadFrame<true>)->Apply(Sizes);
BENCHMARK(BM_ReadPlain<true>)->Apply(Sizes);

} // namespace
