#pragma once

// What the frame benchmarks share: the two frame sizes and the argument
// sets of ours and the peers. Arguments: size index, tbb (1) or one thread
// (0), and for our kernels the packed level (0 element loops, 1 SSE2, 2 AVX2
// where the processor has it).

#include "core/pixels/SimdLevel.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace qor::bench {

struct SFrameSize
{
  int width;
  int height;
  size_t Pixels() const { return size_t(width) * size_t(height); }
};

inline constexpr SFrameSize kFrameSizes[] = {{640, 512}, {4096, 4096}};

// What a run measures: the frame size, whether tbb splits the work, and
// the frames it reads and writes.
struct SFrameRun
{
  int sizeIndex;
  SFrameSize size;
  bool parallel;
  uint8_t* source = nullptr;
  uint8_t* destination = nullptr;
};

// Sets a run up from its arguments: OpenCV on the calling thread only, our
// kernels at the level asked for (peers at the best one), and the label.
inline SFrameRun StartFrameRun(benchmark::State& state, bool ours)
{
  const int size = int(state.range(0));
  cv::setNumThreads(0);
  simd::SetLevelLimit(ours ? simd::ELevel(state.range(2)) : simd::ELevel::Avx2);
  state.SetLabel(std::to_string(kFrameSizes[size].width) + "x" + std::to_string(kFrameSizes[size].height) +
                 (state.range(1) != 0 ? " tbb" : " 1 thread"));
  return {size, kFrameSizes[size], state.range(1) != 0};
}

// Peers: sizes x {1 thread, tbb}.
inline void PeerArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel, 2});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Ours: the same at the best level, and on one thread at the lower levels
// too.
inline void OurArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1}) {
    for (int level : {0, 1})
      b->Args({size, 0, level});
    for (int parallel : {0, 1})
      b->Args({size, parallel, 2});
  }
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// The data of one frame size, made by T::Make(pixels) on first use and kept
// for the whole run, so that generating it stays outside the measured loops.
template <class T>
T& FrameData(int sizeIndex)
{
  static std::map<int, T> all;
  auto it = all.find(sizeIndex);
  if (it == all.end())
    it = all.emplace(sizeIndex, T::Make(kFrameSizes[sizeIndex].Pixels())).first;
  return it->second;
}

// Bytes moved per iteration, and the label "[label ]WxH 1 thread|tbb" of
// arguments (size index, tbb).
inline void SetFrameCounters(benchmark::State& state, size_t bytesMoved, const char* label = nullptr)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesMoved));
  const SFrameSize s = kFrameSizes[state.range(0)];
  state.SetLabel((label ? std::string(label) + " " : std::string()) + std::to_string(s.width) + "x" +
                 std::to_string(s.height) + (state.range(1) ? " tbb" : " 1 thread"));
}

// body(begin, end) over 0..count: at once, or by tbb::parallel_for in
// blocks of about grain elements.
template <class F>
void RunBlocks(bool parallel, size_t count, size_t grain, F&& body)
{
  if (!parallel) {
    body(size_t(0), count);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<size_t>(0, count, grain),
                    [&](const tbb::blocked_range<size_t>& r) { body(r.begin(), r.end()); });
}

} // namespace qor::bench
