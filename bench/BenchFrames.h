#pragma once

// What the frame benchmarks share: the two frame sizes and the argument
// sets of ours and the peers. Arguments: size index, tbb (1) or one thread
// (0), and for our kernels the packed level (0 element loops, 1 SSE2, 2 AVX2
// where the processor has it).

#include "core/pixels/SimdLevel.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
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

} // namespace qor::bench
