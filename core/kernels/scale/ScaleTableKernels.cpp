#include "core/kernels/scale/ScaleTableKernels.h"

#include "core/kernels/scale/ScaleValues.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace qor::ir {

uint8_t ScaleTableIndex(const double* t, double v)
{
  if (v < t[0])
    return 0;
  if (v > t[kScaleTableSize - 1])
    return 255;
  int32_t lo = 0;
  int32_t hi = 255;
  int32_t mid = 0;
  for (int32_t round = 0; round < 128; ++round) {
    mid = (lo + hi) / 2;
    if (t[mid] < v && v < t[mid + 1])
      break;
    const int32_t nextLo = t[mid] < v ? mid + 1 : lo;
    const int32_t nextHi = t[mid] < v ? hi : mid - 1;
    if (nextLo == lo && nextHi == hi)
      break;
    lo = nextLo;
    hi = nextHi;
  }
  return static_cast<uint8_t>(mid);
}

uint32_t ScaleTableCounter(const double* t, double v, uint8_t index)
{
  if (v < t[0])
    return 0;
  if (v > t[kScaleTableSize - 1])
    return kScaleCountsSize - 1;
  return 1u + index;
}

namespace {

// Pixels per task when a frame is split over tbb.
constexpr uint64_t kChunkPixels = 1u << 16;

// The search on a table whose breakpoints never fall (and hold no NaN),
// without its rounds: the predicate t[k] < v holds for exactly the first
// K(v) breakpoints, and the search always ends at K(v) - 1, or at 0 when
// K(v) is 0 (a value at or below t[0], or NaN). A middle that meets the
// stop condition is that index too, and once the search has crossed, its
// state no longer changes. K(v) comes from a branch-free binary search.
struct SMonotoneTable
{
  const double* t;

  static bool Holds(const double* t)
  {
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      if (std::isnan(t[k]) || (k != 0 && t[k] < t[k - 1]))
        return false;
    return true;
  }
  uint8_t Index(double v) const
  {
    if (v > t[kScaleTableSize - 1])
      return 255;
    uint32_t k = 0;
    for (uint32_t step = 128; step != 0; step >>= 1)
      k += t[k + step - 1] < v ? step : 0;
    k += t[k] < v ? 1 : 0;
    return static_cast<uint8_t>(k == 0 ? 0 : k - 1);
  }
};

// out[i] and the counter of each pixel of [begin, end) into counts.
template <class T, class Map>
void MapRange(const T* frame, uint64_t begin, uint64_t end, uint8_t* out, uint32_t* counts, Map&& map)
{
  for (uint64_t i = begin; i < end; ++i) {
    uint32_t counter;
    out[i] = map(frame[i], counter);
    if (counts)
      ++counts[counter];
  }
}

} // namespace

template <class T>
void MapThroughScaleTable(const double* table, const SScaleCall& call)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const bool monotone = SMonotoneTable::Holds(table);
  const SMonotoneTable fast{table};
  const auto search = [table, monotone, fast](T v, uint32_t& counter) {
    const double value = static_cast<double>(v);
    const uint8_t index = monotone ? fast.Index(value) : ScaleTableIndex(table, value);
    counter = ScaleTableCounter(table, value, index);
    return index;
  };

  // 8- and 16-bit values: the search once per value between the frame's
  // extremes.
  constexpr bool small = std::is_integral_v<T> && sizeof(T) <= 2;
  std::vector<uint8_t> lut;
  std::vector<uint16_t> lutCounter;
  T low{}, high{};
  if constexpr (small) {
    if (n >= 4096) {
      MinMax(frame, n, low, high);
      const std::size_t span = std::size_t(int64_t(high) - int64_t(low)) + 1;
      lut.resize(span);
      lutCounter.resize(span);
      for (std::size_t u = 0; u < span; ++u) {
        uint32_t counter;
        lut[u] = search(static_cast<T>(int64_t(low) + int64_t(u)), counter);
        lutCounter[u] = static_cast<uint16_t>(counter);
      }
    }
  }
  const auto map = [&](T v, uint32_t& counter) {
    if constexpr (small) {
      if (!lut.empty()) {
        const std::size_t u = std::size_t(int64_t(v) - int64_t(low));
        counter = lutCounter[u];
        return lut[u];
      }
    }
    return search(v, counter);
  };

  const uint64_t chunks = (n + kChunkPixels - 1) / kChunkPixels;
  std::vector<std::array<uint32_t, kScaleCountsSize>> partial(call.counts ? chunks : 0);
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, 1), [&](const tbb::blocked_range<uint64_t>& r) {
    for (uint64_t c = r.begin(); c != r.end(); ++c) {
      uint32_t* counts = nullptr;
      if (call.counts) {
        partial[c].fill(0);
        counts = partial[c].data();
      }
      MapRange(frame, c * kChunkPixels, std::min(n, (c + 1) * kChunkPixels), call.out, counts, map);
    }
  });
  if (call.counts) {
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
    for (const auto& counts : partial)
      for (uint32_t k = 0; k < kScaleCountsSize; ++k)
        call.counts[k] += static_cast<int32_t>(counts[k]);
  }

  const std::vector<float>& values = *call.values;
  std::vector<uint8_t>& indexes = *call.valueIndexes;
  indexes.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    indexes[i] = ScaleTableIndex(table, static_cast<double>(values[i]));
}

#define QOR_SCALE_TABLE(T) template void MapThroughScaleTable<T>(const double*, const SScaleCall&);
QOR_SCALE_TABLE(int8_t)
QOR_SCALE_TABLE(uint8_t)
QOR_SCALE_TABLE(int16_t)
QOR_SCALE_TABLE(uint16_t)
QOR_SCALE_TABLE(int32_t)
QOR_SCALE_TABLE(uint32_t)
QOR_SCALE_TABLE(int64_t)
QOR_SCALE_TABLE(float)
QOR_SCALE_TABLE(double)
#undef QOR_SCALE_TABLE

} // namespace qor::ir
