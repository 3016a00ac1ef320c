#include "core/kernels/bilateral/TwoStepBilateral.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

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

// Means over a window of rows for the columns [first, count): rows[j][i]
// is the value of window row j at column i, centres[i] the source value the
// neighbours are compared with.
template <class T, class Rule>
void WindowMeansScalar(const T* const* rows, uint32_t rowCount, const T* centres, uint32_t first, uint32_t count,
                       const Rule& rule, T* out)
{
  typename Rule::Sum sum[kBlock];
  int32_t n[kBlock];
  for (uint32_t i = first; i < count; ++i) {
    sum[i] = 0;
    n[i] = 0;
  }
  for (uint32_t j = 0; j < rowCount; ++j) {
    const T* row = rows[j];
    for (uint32_t i = first; i < count; ++i) {
      const bool counts = rule.Counts(centres[i], row[i]);
      sum[i] += counts ? Rule::Value(row[i]) : typename Rule::Sum(0);
      n[i] += counts;
    }
  }
  for (uint32_t i = first; i < count; ++i)
    out[i] = Rule::Mean(sum[i], n[i]);
}

// The element types with packed forms: the 8- and 16-bit integers (32-bit
// lanes, the mean's quotient in float) and float and double (double lanes).
template <class T>
inline constexpr bool
    kPackedMeans = (std::is_integral_v<T> && sizeof(T) <= 2) || std::is_same_v<T, float> || std::is_same_v<T, double>;

// WindowMeansScalar in AVX2 lanes, the same operations per lane in the same
// order: eight columns at a time for the small integers (differences,
// bounds, sums and counts in 32 bits; the quotient in float, truncated),
// four for float and double (the comparison and the sum in double, the
// mean rounded once to T).
template <class T, class Rule>
QOR_SIMD_INLINE void WindowMeansPacked(const T* const* rows, uint32_t rowCount, const T* centres, uint32_t count,
                                       const Rule& rule, T* out)
{
  using namespace simd;
  uint32_t i = 0;
  if constexpr (std::is_integral_v<T>) {
    using VI = TVec<int32_t, 8>;
    using VF = TVec<float, 8>;
    const auto widen = [](const T* p) {
      VI r;
      SIsaAvx2::WidenToI32(Load<T, 8>(p), r);
      return r;
    };
    const VI bound = Splat<int32_t, 8>(int32_t(rule.bound));
    const VI one = Splat<int32_t, 8>(1);
    for (; i + 8 <= count; i += 8) {
      const VI c = widen(centres + i);
      VI sum = {};
      VI n = {};
      for (uint32_t j = 0; j < rowCount; ++j) {
        const VI v = widen(rows[j] + i);
        const VI d = v - c;
        // Lanes of -1 where the neighbour counts, 0 elsewhere.
        const VI within = (d <= bound) & (-d <= bound);
        sum += v & within;
        n -= within;
      }
      const VI divisor = n == 0 ? one : n;
      const VF q = __builtin_convertvector(sum, VF) / __builtin_convertvector(divisor, VF);
      VI t;
      SIsaAvx2::TruncI32(q, t);
      Store<T, 8>(out + i, __builtin_convertvector(t, TVec<T, 8>));
    }
  } else {
    using VD = TVec<double, 4>;
    using VL = TVec<int64_t, 4>;
    const auto widen = [](const T* p) {
      if constexpr (std::is_same_v<T, float>) {
        VD r;
        SIsaAvx2::ToDouble(Load<float, 4>(p), r);
        return r;
      } else {
        return Load<double, 4>(p);
      }
    };
    const VD tolerance = Splat<double, 4>(rule.tolerance);
    const VD zero = {};
    const VD one = Splat<double, 4>(1.0);
    for (; i + 4 <= count; i += 4) {
      const VD c = widen(centres + i);
      VD sum = {};
      VD n = {};
      for (uint32_t j = 0; j < rowCount; ++j) {
        const VD v = widen(rows[j] + i);
        const VD d = c - v;
        // fabs: a NaN difference stays NaN and never counts.
        const VD magnitude = d < zero ? -d : d;
        const VL within = tolerance > magnitude;
        sum += within ? v : zero;
        n += within ? one : zero;
      }
      const VD mean = sum / n;
      const VD held = n == zero ? zero : mean;
      Store<T, 4>(out + i, __builtin_convertvector(held, TVec<T, 4>));
    }
  }
  if (i < count)
    WindowMeansScalar(rows, rowCount, centres, i, count, rule, out);
}

template <class T, class Rule>
QOR_TARGET_AVX2 QOR_FLATTEN void WindowMeansAvx2(const T* const* rows, uint32_t rowCount, const T* centres,
                                                 uint32_t count, const Rule& rule, T* out)
{
  WindowMeansPacked(rows, rowCount, centres, count, rule, out);
}

template <class T, class Rule>
void WindowMeans(const T* const* rows, uint32_t rowCount, const T* centres, uint32_t count, const Rule& rule, T* out,
                 bool packed)
{
  if constexpr (kPackedMeans<T>) {
    if (packed) {
      WindowMeansAvx2(rows, rowCount, centres, count, rule, out);
      return;
    }
  }
  WindowMeansScalar(rows, rowCount, centres, 0, count, rule, out);
}

// The row step of one row: interior columns see the whole window, the
// first and last r columns a window cut off at the row's ends.
template <class T, class Rule>
void FilterRow(const T* src, T* dst, uint32_t width, uint32_t r, const Rule& rule, bool packed)
{
  const T* rows[2 * kMaxBilateralRadius + 1];
  for (uint32_t start = r; start < width - r; start += kBlock) {
    const uint32_t count = std::min(kBlock, width - r - start);
    for (uint32_t k = 0; k <= 2 * r; ++k)
      rows[k] = src + start - r + k;
    WindowMeans(rows, 2 * r + 1, src + start, count, rule, dst + start, packed);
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
                   const Rule& rule, bool packed)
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
                dst + std::size_t(y) * width + x0, packed);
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
  const bool packed = simd::GetLevel() == simd::ELevel::Avx2;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 4), [&](const tbb::blocked_range<uint32_t>& rows) {
    for (uint32_t y = rows.begin(); y != rows.end(); ++y)
      FilterRow(source + std::size_t(y) * W, destination + std::size_t(y) * W, W, r, rule, packed);
  });
  const uint32_t blocks = (W + kBlock - 1) / kBlock;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, blocks, 1), [&](const tbb::blocked_range<uint32_t>& b) {
    for (uint32_t block = b.begin(); block != b.end(); ++block)
      FilterColumns(source, destination, W, H, r, block * kBlock, std::min(W, (block + 1) * kBlock), rule, packed);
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
