// The whole-plane rebuild of a bad-pixel replacement plane
// (BuildBadPixelReplacementMap) beside memcpy of the plane it writes, at a
// 640x512 frame and a 4096x4096 array with 0.1 % and 5 % bad pixels; one
// thread (a oneTBB arena of one) and the oneTBB pool by rows. Each plane is
// checked once against a scalar reference that walks the candidate list
// (eight neighbours, then the ring walks of distance 2 to 20, off the
// outermost rows and columns).
// Args: size, share (0: 0.1 %, 1: 5 %), threads (0: one, 1: oneTBB).

#include "core/calibration/BadPixelReplacement.h"

#include <benchmark/benchmark.h>
#include <tbb/task_arena.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SSize
{
  int width;
  int height;
  std::size_t Count() const { return std::size_t(width) * std::size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr double kBadShares[] = {0.001, 0.05};
constexpr const char* kShareNames[] = {"0.1%", "5%"};

// The candidate order written out as one list per pixel.
std::vector<uint32_t> ReferencePlane(const std::vector<uint8_t>& map, int w, int h)
{
  std::vector<uint32_t> plane(map.size());
  for (std::size_t i = 0; i < plane.size(); ++i)
    plane[i] = uint32_t(i);
  const auto good = [&](int r, int c) { return r >= 0 && r < h && c >= 0 && c < w && map[std::size_t(r) * w + c] == 0; };
  const auto inner = [&](int r, int c) { return r >= 1 && r <= h - 2 && c >= 1 && c <= w - 2 && good(r, c); };
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (map[std::size_t(row) * w + col] != 1)
        continue;
      std::vector<std::pair<int, int>> candidates = {{row - 1, col},     {row, col - 1},     {row + 1, col},
                                                     {row, col + 1},     {row - 1, col - 1}, {row - 1, col + 1},
                                                     {row + 1, col - 1}, {row + 1, col + 1}};
      std::size_t neighbours = candidates.size();
      // The ring walk starts at the ring's top-left corner and moves before
      // each test: right 2d + 1, down 2d + 1, left 2d, up 2d - 2 cells.
      for (int d = 2; d <= 20; ++d) {
        for (int c = col - d + 1; c <= col + d + 1; ++c)
          candidates.emplace_back(row - d, c);
        for (int r = row - d + 1; r <= row + d + 1; ++r)
          candidates.emplace_back(r, col + d + 1);
        for (int c = col + d; c >= col - d + 1; --c)
          candidates.emplace_back(row + d + 1, c);
        for (int r = row + d; r >= row - d + 3; --r)
          candidates.emplace_back(r, col - d + 1);
      }
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        const auto [r, c] = candidates[k];
        if (k < neighbours ? good(r, c) : inner(r, c)) {
          plane[std::size_t(row) * w + col] = uint32_t(std::size_t(r) * w + c);
          break;
        }
      }
    }
  }
  return plane;
}

struct SMap
{
  std::vector<uint8_t> map;
  std::vector<uint32_t> reference;
};

SMap& Map(int sizeIndex, int shareIndex)
{
  static std::map<std::pair<int, int>, SMap> all;
  SMap& m = all[{sizeIndex, shareIndex}];
  if (!m.map.empty())
    return m;
  const SSize s = kSizes[sizeIndex];
  std::mt19937 random(7);
  std::bernoulli_distribution bad(kBadShares[shareIndex]);
  m.map.resize(s.Count());
  for (uint8_t& flag : m.map)
    flag = bad(random) ? 1 : 0;
  m.reference = ReferencePlane(m.map, s.width, s.height);
  return m;
}

void Label(benchmark::State& state, std::size_t bytes)
{
  const SSize s = kSizes[state.range(0)];
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + kShareNames[state.range(1)] +
                 (state.range(2) != 0 ? " tbb" : " 1 thread"));
}

template <class Body>
void Run(bool pooled, const Body& body)
{
  if (pooled) {
    body();
    return;
  }
  static tbb::task_arena one(1);
  one.execute(body);
}

void BM_BuildBadPixelReplacementMap(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SMap& m = Map(int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> plane(s.Count());
  for (auto _ : state) {
    Run(state.range(2) != 0, [&] {
      qor::BuildBadPixelReplacementMap(m.map.data(), plane.data(), uint16_t(s.width), uint16_t(s.height));
    });
    benchmark::ClobberMemory();
  }
  if (plane != m.reference)
    state.SkipWithError("plane differs from the scalar reference");
  Label(state, s.Count() * (1 + sizeof(uint32_t)));
}

// memcpy of a replacement plane (4 bytes per pixel read and written).
void BM_MemcpyReplacementPlane(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SMap& m = Map(int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> plane(s.Count());
  for (auto _ : state) {
    std::memcpy(plane.data(), m.reference.data(), s.Count() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  Label(state, 2 * s.Count() * sizeof(uint32_t));
}

BENCHMARK(BM_BuildBadPixelReplacementMap)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_MemcpyReplacementPlane)->ArgsProduct({{0, 1}, {0, 1}, {0}})->Unit(benchmark::kMicrosecond);

} // namespace
