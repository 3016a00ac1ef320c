#include "core/kernels/scale/LinearKernels.h"

#include "core/kernels/scale/ScaleValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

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
    if constexpr (std::is_integral_v<T>)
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
  double OfValue(float c) const
  {
    if (useLog)
      return (std::log(static_cast<double>(c)) - static_cast<double>(logL)) * static_cast<double>(logFactor);
    if (zeroSpan)
      return AtZeroSpan(c);
    return static_cast<double>((static_cast<F>(c) - static_cast<F>(L)) / span * F(255));
  }
};

// Level + 1 limited to 0..257, a NaN level counting at index 0.
uint32_t CountSlot(double level)
{
  if (std::isnan(level))
    return 1;
  if (level <= -1.0)
    return 0;
  if (level >= 256.0)
    return kScaleCountsSize - 1;
  return static_cast<uint32_t>(static_cast<int32_t>(level) + 1);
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
  for (uint64_t i = 0; i < n; ++i) {
    const double level = levels.OfPixel(frame[i]);
    call.out[i] = QuotientToIndex(level);
    if (call.counts)
      ++call.counts[CountSlot(level)];
  }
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
