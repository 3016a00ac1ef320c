#include "core/kernels/bilateral/TwoStepBilateral.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qor::ir {

namespace {

// What differs between the element types: whether a neighbour counts, the
// sum it goes into and the mean.
//
// Integers up to 32 bits: |c - v| < t for an integer difference is
// |c - v| <= ceil(t) - 1, so the comparison runs on integers (exactly the
// double comparison, which is exact for these values).
template <class T>
struct SIntegerRule
{
  using Wide = std::conditional_t<sizeof(T) <= 2, int32_t, int64_t>;
  using Sum = Wide;
  Wide bound = -1; // the largest difference that counts; -1 for none

  explicit SIntegerRule(double tolerance)
  {
    constexpr double all = sizeof(T) <= 2 ? 65536.0 : 4294967296.0;
    if (!(tolerance > 0.0))
      bound = -1;
    else if (tolerance > all)
      bound = static_cast<Wide>(all);
    else
      bound = static_cast<Wide>(std::ceil(tolerance)) - 1;
  }
  bool Counts(T c, T v) const
  {
    const Wide d = Wide(v) - Wide(c);
    return d <= bound && -d <= bound;
  }
  static Sum Value(T v) { return v; }
  // The truncated quotient through floating point, which vectorises: a
  // quotient that is not an integer lies at least 1/17 from the next one,
  // far beyond the division's rounding (float for values below 2^16,
  // double for the 32-bit types), so truncation gives the integer quotient.
  static T Mean(Sum sum, int32_t n)
  {
    using F = std::conditional_t<sizeof(T) <= 2, float, double>;
    const F q = static_cast<F>(sum) / static_cast<F>(n == 0 ? 1 : n);
    return static_cast<T>(static_cast<Wide>(q));
  }
};

// 64-bit integers, float and double: compared in double; int64 summed in
// 128 bits, the floating types in double.
template <class T>
struct SDoubleRule
{
  using Sum = std::conditional_t<std::is_integral_v<T>, __int128, double>;
  double tolerance;

  explicit SDoubleRule(double t) : tolerance(t) {}
  bool Counts(T c, T v) const { return tolerance > std::fabs(static_cast<double>(c) - static_cast<double>(v)); }
  static Sum Value(T v) { return static_cast<Sum>(v); }
  static T Mean(Sum sum, int32_t n)
  {
    if (n == 0)
      return T(0);
    if constexpr (std::is_integral_v<T>)
      return static_cast<T>(sum / n);
    else
      return static_cast<T>(sum / static_cast<double>(n));
  }
};

template <class T>
using TRule = std::conditional_t<std::is_integral_v<T> && sizeof(T) <= 4, SIntegerRule<T>, SDoubleRule<T>>;

// Columns handled together: the window's values are summed lane by lane.
constexpr uint32_t kBlock = 128;

// Means over a window of rows for the columns [0, count): rows[j][i] is the
// value of window row j at column i, centres[i] the source value the
// neighbours are compared with.
template <class T, class Rule>
void WindowMeans(const T* const* rows, uint32_t rowCount, const T* centres, uint32_t count, const Rule& rule,
                 T* out)
{
  typename Rule::Sum sum[kBlock];
  int32_t n[kBlock];
  for (uint32_t i = 0; i < count; ++i) {
    sum[i] = 0;
    n[i] = 0;
  }
  for (uint32_t j = 0; j < rowCount; ++j) {
    const T* row = rows[j];
    for (uint32_t i = 0; i < count; ++i) {
      const bool counts = rule.Counts(centres[i], row[i]);
      sum[i] += counts ? Rule::Value(row[i]) : typename Rule::Sum(0);
      n[i] += counts;
    }
  }
  for (uint32_t i = 0; i < count; ++i)
    out[i] = Rule::Mean(sum[i], n[i]);
}

// The row step of one row: interior columns see the whole window, the
// first and last r columns a window cut off at the row's ends.
template <class T, class Rule>
void FilterRow(const T* src, T* dst, uint32_t width, uint32_t r, const Rule& rule)
{
  const T* rows[2 * kMaxBilateralRadius + 1];
  for (uint32_t start = r; start < width - r; start += kBlock) {
    const uint32_t count = std::min(kBlock, width - r - start);
    for (uint32_t k = 0; k <= 2 * r; ++k)
      rows[k] = src + start - r + k;
    WindowMeans(rows, 2 * r + 1, src + start, count, rule, dst + start);
  }
  const auto edge = [&](uint32_t x) {
    const uint32_t first = x >= r ? x - r : 0;
    const uint32_t last = std::min(width - 1, x + r);
    typename Rule::Sum sum = 0;
    int32_t n = 0;
    for (uint32_t k = first; k <= last; ++k)
      if (rule.Counts(src[x], src[k])) {
        sum += Rule::Value(src[k]);
        ++n;
      }
    dst[x] = Rule::Mean(sum, n);
  };
  for (uint32_t x = 0; x < r; ++x) {
    edge(x);
    edge(width - 1 - x);
  }
}

// The column step over columns [x0, x1), in place: the row-step values of
// the rows the window still needs are kept in a ring of 2r + 1 rows, so a
// row is overwritten only after its row-step values are saved.
template <class T, class Rule>
void FilterColumns(const T* src, T* dst, uint32_t width, uint32_t height, uint32_t r, uint32_t x0, uint32_t x1,
                   const Rule& rule)
{
  const uint32_t window = 2 * r + 1;
  const uint32_t count = x1 - x0;
  T ring[2 * kMaxBilateralRadius + 1][kBlock];
  const auto save = [&](uint32_t y) { std::memcpy(ring[y % window], dst + std::size_t(y) * width + x0, count * sizeof(T)); };
  for (uint32_t y = 0; y < r; ++y)
    save(y);
  const T* rows[2 * kMaxBilateralRadius + 1];
  for (uint32_t y = 0; y < height; ++y) {
    if (y + r < height)
      save(y + r);
    const uint32_t top = y >= r ? y - r : 0;
    const uint32_t bottom = std::min(height - 1, y + r);
    for (uint32_t j = top; j <= bottom; ++j)
      rows[j - top] = ring[j % window];
    WindowMeans(rows, bottom - top + 1, src + std::size_t(y) * width + x0, count, rule,
                dst + std::size_t(y) * width + x0);
  }
}

} // namespace

template <class T>
void TwoStepBilateral(T* destination, const T* source, uint16_t width, uint16_t height, double tolerance,
                      uint16_t radius)
{
  const uint32_t r = std::min(radius, kMaxBilateralRadius);
  const uint32_t W = width;
  const uint32_t H = height;
  if (W < 2 * r + 1 || H < 2 * r + 1) {
    if (W != 0 && H != 0)
      std::memcpy(destination, source, std::size_t(W) * H * sizeof(T));
    return;
  }
  const TRule<T> rule(tolerance);
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 4), [&](const tbb::blocked_range<uint32_t>& rows) {
    for (uint32_t y = rows.begin(); y != rows.end(); ++y)
      FilterRow(source + std::size_t(y) * W, destination + std::size_t(y) * W, W, r, rule);
  });
  const uint32_t blocks = (W + kBlock - 1) / kBlock;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, blocks, 1), [&](const tbb::blocked_range<uint32_t>& b) {
    for (uint32_t block = b.begin(); block != b.end(); ++block)
      FilterColumns(source, destination, W, H, r, block * kBlock, std::min(W, (block + 1) * kBlock), rule);
  });
}

template void TwoStepBilateral<int8_t>(int8_t*, const int8_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<uint8_t>(uint8_t*, const uint8_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<int16_t>(int16_t*, const int16_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<uint16_t>(uint16_t*, const uint16_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<int32_t>(int32_t*, const int32_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<uint32_t>(uint32_t*, const uint32_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<int64_t>(int64_t*, const int64_t*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<float>(float*, const float*, uint16_t, uint16_t, double, uint16_t);
template void TwoStepBilateral<double>(double*, const double*, uint16_t, uint16_t, double, uint16_t);

} // namespace qor::ir
