// ATS recordings beside their peers.
//
// Writing and reading 1,000 frames of 640x512 16-bit counts, in a folder in
// memory (/dev/shm when there is one, so that the figures show the format's
// own cost and not the disk's):
// - write, ours: CATSImagerFile::Create, WriteFrame per frame (frame
//   information header, index entry, counts), Finish (counts patched, index
//   appended); peer: plain file I/O of the same counts (one write per frame
//   to a new file, closed);
// - read, ours: ReadFrame of every frame into a caller's buffer (the frame
//   information object filled, the counts copied out of the stream's
//   buffer); peer: one pread per frame of the same counts from the same file.
// - copy, ours: SaveAs of the whole recording into a new file (every
//   object chunk copied, each frame loaded with its header parts and index
//   entry and written with them, the index appended, the frame counts
//   patched); peer: the same frame records (header part and counts) read
//   with one pread each and written with one write each to a new file,
//   closed: a plain read and write of the same bytes.
//
// The "UInt16 PS" split of ReadFrameDual, on counts in memory:
// AtsSplitPresetPixels (values keep their low 14 bits in place, the top two
// bits go to the preset map) beside OpenCV doing the same in three passes
// (cv::bitwise_and with 0x3FFF in place, cv::bitwise_and with 0xC000 into a
// scratch image, convertTo CV_8U scaled by 1/16384 - exact, since every
// value is a multiple of 16384) and beside memcpy of the 16-bit frame (the
// bandwidth bound). 640x512 and 4096x4096, one thread and oneTBB (row bands
// through tbb::parallel_for for both). The results are the same bits.

#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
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
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::file;

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr uint32_t kFrames = 1000;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 2;

// The folder of the run's files; it goes with the run.
struct SFolder
{
  std::string path;
  SFolder()
  {
    const std::string base = std::filesystem::is_directory("/dev/shm")
                                 ? std::string("/dev/shm")
                                 : CFileSystem::ToNativePath(CFileSystem::GetTempDirectory());
    path = base + "/qor-bench-ats-" + std::to_string(::getpid());
    std::filesystem::create_directories(path);
  }
  ~SFolder() { std::filesystem::remove_all(path); }
};

std::string Folder()
{
  static const SFolder folder;
  return folder.path;
}

std::vector<uint16_t>& Counts()
{
  static std::vector<uint16_t> counts = [] {
    std::vector<uint16_t> values(size_t(kWidth) * kHeight);
    std::mt19937 rng(7);
    for (uint16_t& value : values)
      value = uint16_t(rng());
    return values;
  }();
  return counts;
}

TypedImageView View(uint16_t* data)
{
  return TypedImageView{EElementType::UInt16, data, kWidth, kHeight, 1, 2u * kWidth, kFrameBytes};
}

reduce::CReduceObjectSet& Objects()
{
  static reduce::CReduceObjectSet objects;
  if (objects.GetCount() == 0) {
    auto source = reduce::GetSourceInfoForStream(objects, 0, true);
    source->width = source->frameWidth = source->superframeWidth = kWidth;
    source->height = source->frameHeight = source->superframeHeight = kHeight;
    objects.GetFrameInfoForStream(0, 0, true);
  }
  return objects;
}

bool WriteAts(const std::string& path)
{
  CATSImagerFile writer;
  if (!writer.Create(CFileSystem::GetInstance(), ToWide(path), Objects(), CreateConversion))
    return false;
  IImagerFileStream& stream = *writer.GetStream(0);
  for (uint32_t k = 0; k < kFrames; ++k) {
    if (!stream.WriteFrame(View(Counts().data()), 0, Objects()))
      return false;
  }
  return writer.Finish();
}

void BM_WriteAts(benchmark::State& state)
{
  const std::string path = Folder() + "/write.ats";
  for (auto _ : state) {
    if (!WriteAts(path))
      std::abort();
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

void BM_WritePlain(benchmark::State& state)
{
  const std::string path = Folder() + "/write.raw";
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    for (uint32_t k = 0; k < kFrames; ++k) {
      if (::write(fd, Counts().data(), kFrameBytes) != ssize_t(kFrameBytes))
        std::abort();
    }
    ::close(fd);
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

// One recording for both reads; the peer reads the counts of every frame
// where the recording stores them.
struct SReadFile
{
  std::string path = Folder() + "/read.ats";
  CATSImagerFile file;
  int descriptor = -1;
  uint64_t first = 0;
  uint64_t stride = 0;

  SReadFile()
  {
    if (!WriteAts(path) || !file.Open(CFileSystem::GetInstance(), ToWide(path), 0))
      std::abort();
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The frame-information header (128 bytes) precedes each frame's counts.
    const SAtsChunkRecord* pixels = nullptr;
    for (const SAtsChunkRecord& chunk : file.GetChunks()) {
      if (chunk.typeId == kAtsPixelsChunkId)
        pixels = &chunk;
    }
    first = uint64_t(pixels->payloadOffset) + 512 + 128;
    stride = kFrameBytes + 128;
  }
};

SReadFile& ReadFile()
{
  static SReadFile file;
  return file;
}

void BM_ReadAts(benchmark::State& state)
{
  SReadFile& file = ReadFile();
  std::vector<uint16_t> buffer(size_t(kWidth) * kHeight);
  reduce::CReduceObjectSet set;
  IImagerFileStream& stream = *file.file.GetStream(0);
  for (auto _ : state) {
    for (uint32_t k = 0; k < kFrames; ++k) {
      uint8_t preset = 0;
      if (!stream.ReadFrame(View(buffer.data()), k, preset, set))
        std::abort();
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  if (buffer != Counts())
    std::abort();
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

void BM_ReadPlain(benchmark::State& state)
{
  SReadFile& file = ReadFile();
  std::vector<uint16_t> buffer(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    for (uint32_t k = 0; k < kFrames; ++k) {
      if (::pread(file.descriptor, buffer.data(), kFrameBytes, off_t(file.first + k * file.stride)) !=
          ssize_t(kFrameBytes))
        std::abort();
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

void BM_CopyAts(benchmark::State& state)
{
  SReadFile& file = ReadFile();
  const std::wstring path = ToWide(Folder() + "/copy.ats");
  for (auto _ : state) {
    SSaveAsOptions options;
    if (!file.file.SaveAs(CFileSystem::GetInstance(), path, options))
      std::abort();
    state.PauseTiming();
    std::filesystem::remove(CFileSystem::ToNativePath(path));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

void BM_CopyPlain(benchmark::State& state)
{
  SReadFile& file = ReadFile();
  const std::string path = Folder() + "/copy.raw";
  // Each frame record: the frame-information header and the counts.
  std::vector<uint8_t> record(file.stride);
  const uint64_t start = file.first - 128;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    for (uint32_t k = 0; k < kFrames; ++k) {
      if (::pread(file.descriptor, record.data(), record.size(), off_t(start + k * file.stride)) !=
              ssize_t(record.size()) ||
          ::write(fd, record.data(), record.size()) != ssize_t(record.size()))
        std::abort();
    }
    ::close(fd);
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * kFrameBytes);
}

// ---- "UInt16 PS" split ----

struct SSize
{
  int width;
  int height;
};
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

struct SSplitData
{
  std::vector<uint16_t> source;
  std::vector<uint16_t> values;
  std::vector<uint16_t> scratch;
  std::vector<uint8_t> presets;

  explicit SSplitData(SSize size)
  {
    const size_t pixels = size_t(size.width) * size.height;
    source.resize(pixels);
    std::mt19937 rng(uint32_t(size.width));
    for (uint16_t& value : source)
      value = uint16_t(rng());
    values = source;
    scratch.resize(pixels);
    presets.resize(pixels);
  }
};

SSplitData& SplitData(int size)
{
  static std::unique_ptr<SSplitData> data[2];
  if (!data[size])
    data[size] = std::make_unique<SSplitData>(kSizes[size]);
  return *data[size];
}

template <class F>
void ForRows(bool parallel, int rows, F&& f)
{
  if (!parallel) {
    f(0, rows);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<int>(0, rows, std::max(1, rows / 32)),
                    [&](const tbb::blocked_range<int>& r) { f(r.begin(), r.end()); });
}

// Fresh counts before every pass, outside the timing (the split works in place).
void Refill(benchmark::State& state, SSplitData& data)
{
  state.PauseTiming();
  std::memcpy(data.values.data(), data.source.data(), data.source.size() * 2);
  state.ResumeTiming();
}

void BM_SplitOurs(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  SSplitData& data = SplitData(int(state.range(0)));
  const bool parallel = state.range(1) != 0;
  for (auto _ : state) {
    Refill(state, data);
    ForRows(parallel, size.height, [&](int begin, int end) {
      const size_t at = size_t(begin) * size.width;
      AtsSplitPresetPixels(data.values.data() + at, data.presets.data() + at, size_t(end - begin) * size.width);
    });
    benchmark::DoNotOptimize(data.presets.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.source.size()) * 2);
}

void BM_SplitOpenCv(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SSize size = kSizes[state.range(0)];
  SSplitData& data = SplitData(int(state.range(0)));
  const bool parallel = state.range(1) != 0;
  for (auto _ : state) {
    Refill(state, data);
    ForRows(parallel, size.height, [&](int begin, int end) {
      const size_t at = size_t(begin) * size.width;
      const int rows = end - begin;
      cv::Mat values(rows, size.width, CV_16U, data.values.data() + at);
      cv::Mat scratch(rows, size.width, CV_16U, data.scratch.data() + at);
      cv::Mat presets(rows, size.width, CV_8U, data.presets.data() + at);
      cv::bitwise_and(values, cv::Scalar(0xC000), scratch);
      cv::bitwise_and(values, cv::Scalar(0x3FFF), values);
      scratch.convertTo(presets, CV_8U, 1.0 / 16384.0);
    });
    benchmark::DoNotOptimize(data.presets.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.source.size()) * 2);
}

void BM_SplitMemcpy(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  SSplitData& data = SplitData(int(state.range(0)));
  const bool parallel = state.range(1) != 0;
  for (auto _ : state) {
    Refill(state, data);
    ForRows(parallel, size.height, [&](int begin, int end) {
      const size_t at = size_t(begin) * size.width;
      std::memcpy(data.scratch.data() + at, data.values.data() + at, size_t(end - begin) * size.width * 2);
    });
    benchmark::DoNotOptimize(data.scratch.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.source.size()) * 2);
}

void SplitArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel});
}

BENCHMARK(BM_WriteAts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WritePlain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadAts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CopyAts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyPlain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SplitOurs)->Apply(SplitArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitOpenCv)->Apply(SplitArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitMemcpy)->Apply(SplitArgs)->Unit(benchmark::kMicrosecond);

} // namespace
