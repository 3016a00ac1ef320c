#include "core/kernels/scale/LinearKernels.h"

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

namespace {

// The range clamped to the element type's values.
template <class T>
T LinearLimit(double x)
{
  if constexpr (std::is_same_v<T, float>)
    return static_cast<float>(Clamp(x, -double(std::numeric_limits<float>::max()),
                                    double(std::numeric_limits<float>::max())));
  else
    return LimitAs<T>(x);
}

// The levels of values: single precision but for double frames.
template <class T>
struct SLinearLevels
{
  using F = std::conditional_t<std::is_same_v<T, double>, double, float>;
  using LogF = std::conditional_t<std::is_same_v<T, float>, float, double>;
  // The levels of a block: in single precision for float frames in the
  // linear scale (exact as doubles), double otherwise.
  using Level = std::conditional_t<std::is_same_v<T, float>, float, double>;

  bool useLog;
  T L, H;
  F span{};
  bool zeroSpan = false;
  LogF logL{}, logFactor{};

  SLinearLevels(bool log, T low, T high) : useLog(log), L(low), H(high)
  {
    if (useLog) {
      logL = static_cast<LogF>(std::log(static_cast<double>(L)));
      const LogF logH = static_cast<LogF>(std::log(static_cast<double>(H)));
      logFactor = LogF(255) / (logH - logL);
    } else {
      span = Exact(H, L);
      zeroSpan = span == F(0);
    }
  }
  // b - a: integers exactly, then rounded to F.
  static F Exact(T b, T a)
  {
    if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
      return static_cast<F>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    else if constexpr (std::is_integral_v<T>)
      return static_cast<F>(static_cast<__int128>(b) - static_cast<__int128>(a));
    else
      return b - a;
  }
  template <class V>
  double AtZeroSpan(V v) const
  {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return static_cast<double>(v) > static_cast<double>(H) ? inf
                                                           : (static_cast<double>(v) < static_cast<double>(L) ? -inf : 0.0);
  }
  double OfPixel(T v) const
  {
    if (useLog)
      return (std::log(static_cast<double>(v)) - static_cast<double>(logL)) * static_cast<double>(logFactor);
    if (zeroSpan)
      return AtZeroSpan(v);
    return static_cast<double>(Exact(v, L) / span * F(255));
  }
  // Whether the levels of pixels can be held in Level: the linear scale
  // without a zero span.
  bool Plain() const { return !useLog && !zeroSpan; }
  // The levels of count pixels (Plain only).
  void OfPixelsPlain(const T* v, uint32_t count, Level* level) const
  {
    const F low = static_cast<F>(L);
    for (uint32_t j = 0; j < count; ++j) {
      if constexpr (std::is_floating_point_v<T>)
        level[j] = (v[j] - low) / span * F(255);
      else
        level[j] = static_cast<Level>(Exact(v[j], L) / span * F(255));
    }
  }
  // The levels of count pixels in any mode.
  void OfPixelsAny(const T* v, uint32_t count, double* level) const
  {
    for (uint32_t j = 0; j < count; ++j)
      level[j] = OfPixel(v[j]);
  }
  double OfValue(float c) const
  {
    if (useLog)
      return (std::log(static_cast<double>(c)) - static_cast<double>(logL)) * static_cast<double>(logFactor);
    if (zeroSpan)
      return AtZeroSpan(c);
    return static_cast<double>((static_cast<F>(c) - static_cast<F>(L)) / span * F(255));
  }
};

// The index of a level: NaN and levels below 1 give 0, levels at or above
// 255 give 255, the others are truncated (written as selects, which
// vectorise; a float level decides as its exact double would).
template <class L>
inline int32_t IndexOfLevel(L level)
{
  L x = level >= L(1) ? level : L(0);
  x = x < L(255) ? x : L(255);
  return static_cast<int32_t>(x);
}

// Level + 1 limited to 0..257, a NaN level counting at index 0.
template <class L>
inline int32_t CountSlot(L level)
{
  L x = level > L(-1) ? level : (level != level ? L(0) : L(-1));
  x = x < L(256) ? x : L(256);
  return static_cast<int32_t>(x) + 1;
}

// Pixels per block (levels first, then indexes and counts) and per task.
constexpr uint32_t kBlock = 256;
constexpr uint64_t kChunkPixels = uint64_t(1) << 16;

// Every pixel's level computed; large frames split over tbb in chunks
// with counts of their own, summed in order.
template <class T>
void MapPixels(const SLinearLevels<T>& levels, const SScaleCall& call)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint64_t chunks = (n + kChunkPixels - 1) / kChunkPixels;
  // Four sets of counts per chunk, so that runs of one slot do not wait on
  // each other's increments.
  std::vector<std::array<uint32_t, 4 * kScaleCountsSize>> partial(chunks);
  const auto mapBlocks = [&](auto* level, uint64_t c) {
    int32_t index[kBlock];
    int32_t slot[kBlock];
    std::array<uint32_t, 4 * kScaleCountsSize>& counts = partial[c];
    counts.fill(0);
    const uint64_t end = std::min(n, (c + 1) * kChunkPixels);
    for (uint64_t start = c * kChunkPixels; start < end; start += kBlock) {
      const uint32_t count = uint32_t(std::min<uint64_t>(kBlock, end - start));
      using P = std::remove_pointer_t<decltype(level)>;
      if constexpr (std::is_same_v<P, typename SLinearLevels<T>::Level>) {
        if (levels.Plain())
          levels.OfPixelsPlain(frame + start, count, level);
      }
      if constexpr (std::is_same_v<P, double>) {
        if (!levels.Plain())
          levels.OfPixelsAny(frame + start, count, level);
      }
      for (uint32_t j = 0; j < count; ++j) {
        index[j] = IndexOfLevel(level[j]);
        slot[j] = CountSlot(level[j]);
      }
      uint8_t* out = call.out + start;
      for (uint32_t j = 0; j < count; ++j)
        out[j] = static_cast<uint8_t>(index[j]);
      for (uint32_t j = 0; j < count; ++j)
        ++counts[(j & 3) * kScaleCountsSize + slot[j]];
    }
  };
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, 1), [&](const tbb::blocked_range<uint64_t>& r) {
    for (uint64_t c = r.begin(); c != r.end(); ++c) {
      if (levels.Plain()) {
        typename SLinearLevels<T>::Level level[kBlock];
        mapBlocks(level, c);
      } else {
        double level[kBlock];
        mapBlocks(level, c);
      }
    }
  });
  if (call.counts)
    for (const auto& counts : partial)
      for (uint32_t k = 0; k < 4 * kScaleCountsSize; ++k)
        call.counts[k % kScaleCountsSize] += static_cast<int32_t>(counts[k]);
}

// 8- and 16-bit frames: the level of every value between the frame's
// extremes once, then a lookup per pixel; the counts from a count per value.
template <class T>
void MapThroughLevelTable(const SLinearLevels<T>& levels, const SScaleCall& call)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  if (n == 0)
    return;
  T low{}, high{};
  MinMax(frame, n, low, high);
  const std::size_t span = std::size_t(int64_t(high) - int64_t(low)) + 1;
  std::vector<uint8_t> index(span);
  std::vector<uint16_t> slot(span);
  std::vector<uint32_t> perValue(span, 0);
  for (std::size_t u = 0; u < span; ++u) {
    const double level = levels.OfPixel(static_cast<T>(int64_t(low) + int64_t(u)));
    index[u] = static_cast<uint8_t>(IndexOfLevel(level));
    slot[u] = static_cast<uint16_t>(CountSlot(level));
  }
  for (uint64_t i = 0; i < n; ++i) {
    const std::size_t u = std::size_t(int64_t(frame[i]) - int64_t(low));
    call.out[i] = index[u];
    ++perValue[u];
  }
  if (call.counts)
    for (std::size_t u = 0; u < span; ++u)
      call.counts[slot[u]] += static_cast<int32_t>(perValue[u]);
}

// Inserts v into list[0 .. last], kept ordered by `before` (ascending for
// the highest values, descending for the lowest): the entry at 0 drops out.
template <class T, class Before>
void Insert(T* list, int32_t last, T v, Before&& before)
{
  int32_t k = 0;
  while (k < last && before(list[k + 1], v))
    ++k;
  for (int32_t j = 0; j < k; ++j)
    list[j] = list[j + 1];
  list[k] = v;
}

} // namespace

template <class T>
void RenderLinear(const SScaleCall& call, int32_t ignoreHigh, int32_t ignoreLow, T* highest, T* lowest, bool useLog)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  T L = LinearLimit<T>(call.lo);
  T H = LinearLimit<T>(call.hi);
  if (ignoreHigh != 0 || ignoreLow != 0) {
    std::fill(highest, highest + ignoreHigh + 1, L);
    std::fill(lowest, lowest + ignoreLow + 1, H);
    uint64_t inside = 0;
    for (uint64_t i = 0; i < n; ++i) {
      const T v = frame[i];
      if (!(L <= v && v <= H))
        continue;
      ++inside;
      if (v > highest[0])
        Insert(highest, ignoreHigh, v, [](T entry, T value) { return entry < value; });
      if (v < lowest[0])
        Insert(lowest, ignoreLow, v, [](T entry, T value) { return entry > value; });
    }
    // A list that fewer pixels reached than it holds keeps its end.
    const T high = inside > uint64_t(ignoreHigh) ? highest[0] : H;
    const T low = inside > uint64_t(ignoreLow) ? lowest[0] : L;
    H = high;
    L = low;
  }
  const SLinearLevels<T> levels(useLog, L, H);
  if (call.counts)
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  if constexpr (std::is_integral_v<T> && sizeof(T) <= 2)
    MapThroughLevelTable(levels, call);
  else
    MapPixels(levels, call);
  const std::vector<float>& values = *call.values;
  std::vector<uint8_t>& indexes = *call.valueIndexes;
  indexes.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    indexes[i] = QuotientToIndex(levels.OfValue(values[i]));
  if (call.legend) {
    const double low = static_cast<double>(L);
    const double high = static_cast<double>(H);
    call.legend[0] = low;
    call.legend[kScaleTableSize - 1] = high;
    for (uint32_t k = 1; k < kScaleTableSize - 1; ++k)
      call.legend[k] = low + (high - low) * k * 0.00390625;
  }
}

#define QOR_LINEAR(T) template void RenderLinear<T>(const SScaleCall&, int32_t, int32_t, T*, T*, bool);
QOR_LINEAR(int8_t)
QOR_LINEAR(uint8_t)
QOR_LINEAR(int16_t)
QOR_LINEAR(uint16_t)
QOR_LINEAR(int32_t)
QOR_LINEAR(uint32_t)
QOR_LINEAR(int64_t)
QOR_LINEAR(float)
QOR_LINEAR(double)
#undef QOR_LINEAR

} // namespace qor::ir
