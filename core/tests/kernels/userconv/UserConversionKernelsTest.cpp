/*
 * Checks the kernels that turn camera counts into radiance and radiance into temperature,
 * comparing them with the scalar functions. Typed wraps vectors for the kernels, the scalar path
 * runs in double, and its result is rounded once to the output type before comparison, mostly bit
 * for bit. Temperatures go through Reference, which picks a table, a polynomial or the Planck band
 * model. The same conversions are tried on whole buffers, index lists, rectangles, spans, masks
 * and per-pixel ranges, along with refused types and untouched output.
 */
#include "core/kernels/userconv/PlanckBandKernels.h"
#include "core/kernels/userconv/UserCountsKernels.h"
#include "core/kernels/userconv/UserPolyTemperatureKernels.h"
#include "core/pixels/SimdLevel.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

namespace qor::reduce {
namespace {

// The returned pointer refers to the vector's own storage, so the vector must outlive it and must
// not be resized while it is in use. The element type tag follows from T and cannot disagree with
// the data.
template <class T>
TypedPointer Typed(std::vector<T>& v)
{
  return TypedPointer{v.data(), kElementTypeOf<T>};
}

// Compares bytes instead of using ==, so a NaN matches a NaN with the same bits, while 0.0 and
// -0.0 count as different.
template <class T>
bool SameBits(T a, T b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Bit-exact comparison of an output with the scalar reference rounded once.
template <class TOut>
void ExpectValues(const std::vector<TOut>& out, const std::vector<double>& reference)
{
  // The sizes must agree before the loop indexes both vectors. A failure here returns from this
  // helper only; the calling test goes on.
  ASSERT_EQ(out.size(), reference.size());
  for (std::size_t k = 0; k < out.size(); ++k)
    EXPECT_TRUE(SameBits(out[k], static_cast<TOut>(reference[k]))) << k << ": " << out[k] << " vs " << reference[k];
}

// Six coefficients allow orders up to 5, the highest the counts tests use; the eight temperature
// coefficients below allow orders up to 7.
const double kRadianceCoeffs[6] = {0.01, 0.002, 1e-7, -2e-12, 3e-17, 1e-22};
const double kTempCoeffs[8] = {-20.0, 900.0, -150.0, 40.0, -3.0, 0.5, -0.01, 0.001};
const double kTableRadiance[5] = {0.01, 0.05, 0.1, 0.3, 0.9};
const double kTableTemperature[5] = {-10.0, 15.0, 30.0, 70.0, 140.0};
// In order: radiance scale 0.8, emissivity 0.95, temperature unit 1, upper wavelength 5 and lower
// wavelength 3. Scale and emissivity differ from 1, so a kernel that leaves one out gives other
// values.
const SUserConversionParams kParams{0.8, 0.95, 1, 5.0, 3.0};

// The three temperature models of one range.
SUserTemperatureFit TableFit()
{
  // Carries a polynomial of order 3 as well as the table, so a match also shows that the table is
  // preferred when both are given.
  return {kTableRadiance, kTableTemperature, 5, kTempCoeffs, 3};
}
SUserTemperatureFit PolyFit()
{
  // Without table temperatures the lookup cannot be used, and the choice falls to the polynomial.
  return {kTableRadiance, nullptr, 5, kTempCoeffs, 3};
}
SUserTemperatureFit PlanckFit()
{
  // A table of one entry and a polynomial of order 0 leave neither model usable, so the Planck
  // band formula remains.
  return {kTableRadiance, kTableTemperature, 1, kTempCoeffs, 0};
}

// The order of the checks is the rule under test: table first, then polynomial, then Planck. The
// radiance must already be scaled; emissivity and unit are applied inside the scalar functions.
double Reference(double radiance, const SUserTemperatureFit& fit, const SUserConversionParams& p)
{
  if (IsTableUsable(fit))
    return UserTableRadianceToTemperature(radiance, fit.lookupRadiance, fit.lookupTemperature, fit.lookupLength,
                                          p.emissivity, p.tempType);
  if (IsPolynomialUsable(fit))
    return UserPolyRadianceToTemperature(radiance, fit.tempCoeffs, fit.tempOrder, p.emissivity, p.tempType);
  return PlanckBandRadianceToTemperature(radiance, p.upperWavelength, p.lowerWavelength, p.emissivity, p.tempType);
}

// The per-range polynomial's pow() sum for a double destination, emissivity
// 1, Celsius.
double PowerSumForTest(double y, const double* c, int32_t order)
{
  // Terms are added from power 0 upwards in double. Callers compare the sum exactly, so another
  // order of additions could differ in the last bits.
  double sum = 0.0;
  for (int32_t j = 0; j <= order; ++j)
    sum = sum + std::pow(y, double(j)) * c[j];
  return sum;
}

// ---- Refusals ----

TEST(UserConversionKernels, UnservedTypesWriteNothing)
{
  // The destination starts at 7, so any element a refused call writes is seen by the loop further
  // down.
  std::vector<float> src(4, 1.0f);
  std::vector<float> dst(4, 7.0f);
  const uint32_t list[1] = {0};
  const uint8_t map[4] = {};
  const uint8_t enable[kUserRangeSlots] = {1};
  const SUserRadiancePoly polys[kUserRangeSlots] = {{kRadianceCoeffs, 1, 0, nullptr}};
  const SUserTemperatureFit fits[kUserRangeSlots] = {TableFit()};
  const double* table[4] = {kTempCoeffs, kTempCoeffs, kTempCoeffs, kTempCoeffs};
  const int32_t orders[4] = {1, 1, 1, 1};
  const TypedPointer f32 = Typed(src);
  const TypedPointer out = Typed(dst);
  // Each pair has one side the kernels do not serve: the source in the first three, the
  // destination in the last two. The negative casts are values that name no element type.
  for (const auto& [s, d] :
       {std::pair{EElementType::RGB24, EElementType::Flt32}, std::pair{EElementType::none, EElementType::Flt32},
        std::pair{EElementType(-1), EElementType::Flt64}, std::pair{EElementType::Flt32, EElementType::UInt16},
        std::pair{EElementType::Flt32, EElementType(-2)}}) {
    // Mind the argument order below: the counts and user radiance kernels take the source first,
    // while the Planck and polynomial kernels take the destination first, hence b before a.
    const TypedPointer a{src.data(), s};
    const TypedPointer b{dst.data(), d};
    EXPECT_FALSE(ConvertUserCountsToRadiance(a, b, 4, polys[0], kParams));
    EXPECT_FALSE(ConvertUserCountsToTemperatureMultiRangeIndexed(a, b, map, list, 1, enable, polys, fits, kParams));
    EXPECT_FALSE(ConvertUserRadianceToTemperature(a, b, 4, fits[0], kParams));
    EXPECT_FALSE(ConvertPlanckBandToTemperature(b, a, 4, 5, 3, 1, 0));
    EXPECT_FALSE(ConvertPlanckBandToTemperatureRect(b, a, 2, SPixelRect{0, 0, 1, 1}, 5, 3, 1, 0));
    EXPECT_FALSE(ConvertUserPolyToTemperature(b, a, 4, kTempCoeffs, 2, 1, 0));
    EXPECT_FALSE(ConvertUserPolyToTemperatureMultiRange(b, a, map, 4, table, orders, 1, 0));
    EXPECT_FALSE(ConvertUserPolyToTemperatureMultiRangeRect(b, a, map, 2, SPixelRect{0, 0, 1, 1}, table, orders, 1, 0));
  }
  // Integer sources are counts, never radiance.
  std::vector<uint16_t> counts(4, 3);
  EXPECT_FALSE(ConvertUserRadianceToTemperature(Typed(counts), out, 4, fits[0], kParams));
  EXPECT_FALSE(ConvertPlanckBandToTemperature(out, Typed(counts), 4, 5, 3, 1, 0));
  for (float v : dst)
    EXPECT_EQ(v, 7.0f);
  // A count of 0 writes nothing and succeeds.
  EXPECT_TRUE(ConvertUserCountsToTemperature(f32, out, 0, polys[0], fits[0], kParams));
  EXPECT_TRUE(ConvertPlanckBandToTemperature(out, f32, 0, 5, 3, 1, 0));
  EXPECT_TRUE(ConvertUserPolyToTemperature(out, f32, 0, kTempCoeffs, 3, 1, 0));
  for (float v : dst)
    EXPECT_EQ(v, 7.0f);
}

// ---- Counts families: every source type, bit for bit ----

template <class TIn>
std::vector<TIn> Counts()
{
  std::vector<TIn> counts;
  // These values fit every source type, int8_t included, whose maximum is 127.
  for (int v : {0, 1, 17, 100, 127})
    counts.push_back(static_cast<TIn>(v));
  if constexpr (sizeof(TIn) >= 2) {
    counts.push_back(static_cast<TIn>(1000));
    counts.push_back(static_cast<TIn>(30000));
  }
  // This holds for float and double too, so they also get the negative count.
  if constexpr (std::is_signed_v<TIn>)
    counts.push_back(static_cast<TIn>(-5));
  // 12345.625 is exact in float, so both types test the same fraction. The NaN has to come through
  // with the bits the scalar function gives.
  if constexpr (std::is_floating_point_v<TIn>) {
    counts.push_back(static_cast<TIn>(12345.625));
    counts.push_back(std::numeric_limits<TIn>::quiet_NaN());
  }
  counts.push_back(std::numeric_limits<TIn>::max());
  return counts;
}

// Runs one pair of source and destination types through nine polynomial orders, with and without
// an offset map, and through the three temperature models. The reference radiance stays in double
// when it goes on to Reference, so a kernel that rounded it to TOut on the way to temperature
// could not be relied on to match.
template <class TIn, class TOut>
void CheckCountsFamilies()
{
  std::vector<TIn> src = Counts<TIn>();
  const auto n = static_cast<uint32_t>(src.size());
  // The offsets run -4, -1, 2 and so on and never equal the constant 12.5, so taking the wrong
  // offset changes the result.
  std::vector<double> offsets(n);
  for (uint32_t k = 0; k < n; ++k)
    offsets[k] = 3.0 * k - 4.0;
  for (int32_t order : {-3, -2, -1, 0, 1, 2, 3, 4, 5}) {
    for (bool withMap : {false, true}) {
      // The constant offset 12.5 is passed in both cases; with a map present, the map's value
      // takes its place.
      const SUserRadiancePoly poly{kRadianceCoeffs, order, 12.5, withMap ? offsets.data() : nullptr};
      std::vector<double> radiance(n);
      for (uint32_t k = 0; k < n; ++k)
        radiance[k] = UserCountsToRadiance(static_cast<double>(src[k]), poly.coeffs, order, withMap ? offsets[k] : 12.5,
                                           kParams.radianceScale);
      std::vector<TOut> out(n);
      ASSERT_TRUE(ConvertUserCountsToRadiance(Typed(src), Typed(out), n, poly, kParams));
      ExpectValues(out, radiance);
      for (const SUserTemperatureFit& fit : {TableFit(), PolyFit(), PlanckFit()}) {
        std::vector<double> temperature(n);
        for (uint32_t k = 0; k < n; ++k)
          temperature[k] = Reference(radiance[k], fit, kParams);
        ASSERT_TRUE(ConvertUserCountsToTemperature(Typed(src), Typed(out), n, poly, fit, kParams));
        ExpectValues(out, temperature);
        // The same through the per-range kernels, every pixel in slot 5.
        std::vector<uint8_t> map(n, 5);
        // Only slot 5 is enabled and filled. The other slots stay empty, so reading a neighbouring
        // slot does not give the expected values.
        uint8_t enable[kUserRangeSlots] = {};
        enable[5] = 1;
        SUserRadiancePoly polys[kUserRangeSlots] = {};
        SUserTemperatureFit fits[kUserRangeSlots] = {};
        polys[5] = poly;
        fits[5] = fit;
        // The single-range call has just left the expected values in out. Without this reset, a
        // per-range kernel that wrote nothing would pass.
        std::fill(out.begin(), out.end(), TOut(0));
        ASSERT_TRUE(ConvertUserCountsToTemperatureMultiRange(Typed(src), Typed(out), map.data(), n, enable, polys, fits,
                                                             kParams));
        ExpectValues(out, temperature);
      }
    }
  }
}

TEST(UserConversionKernels, CountsFamiliesMatchTheScalarFunctions)
{
  // The tuple only carries the type list into the template lambda. The two folds run ten source
  // types against both float and double, 20 combinations in all.
  [&]<class... T>(std::tuple<T...>) {
    (CheckCountsFamilies<T, float>(), ...);
    (CheckCountsFamilies<T, double>(), ...);
  }(std::tuple<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>{});
}

TEST(UserConversionKernels, WideCountsKeepTheirValue)
{
  // With no coefficients, order 0 and scale 1 the count itself comes out as radiance, so the test
  // sees just the conversion to double.
  const SUserRadiancePoly identity{nullptr, 0, 0, nullptr};
  const SUserConversionParams unit{1.0, 1.0, 0, 5, 3};
  std::vector<uint32_t> u32{4294967295u};
  // 2^64 - 1 does not fit in a double and rounds up to 2^64. Read as signed it would be -1.
  std::vector<uint64_t> u64{~uint64_t{0}};
  // 2^53 + 1 lies halfway between two doubles and rounds to the even one, 2^53.
  std::vector<int64_t> i64{(int64_t{1} << 53) + 1};
  std::vector<double> out(1);
  ASSERT_TRUE(ConvertUserCountsToRadiance(Typed(u32), Typed(out), 1, identity, unit));
  EXPECT_EQ(out[0], 4294967295.0);
  ASSERT_TRUE(ConvertUserCountsToRadiance(Typed(u64), Typed(out), 1, identity, unit));
  EXPECT_EQ(out[0], 18446744073709551616.0);
  ASSERT_TRUE(ConvertUserCountsToRadiance(Typed(i64), Typed(out), 1, identity, unit));
  EXPECT_EQ(out[0], static_cast<double>(int64_t{1} << 53));
}

TEST(UserConversionKernels, ListedPixelsAreCompact)
{
  std::vector<uint16_t> src{10, 20, 30, 40, 50, 60};
  std::vector<double> offsets{1, 2, 3, 4, 5, 6};
  // Lists may repeat and need not be sorted. Output k belongs to list entry k, so three results
  // fill out[0] to out[2] and the last two elements keep their -1.
  const uint32_t list[3] = {5, 5, 0};
  const SUserRadiancePoly poly{kRadianceCoeffs, -2, 0, offsets.data()};
  std::vector<float> out(5, -1.0f);
  ASSERT_TRUE(ConvertUserCountsToTemperatureIndexed(Typed(src), Typed(out), list, 3, poly, TableFit(), kParams));
  for (int k = 0; k < 3; ++k) {
    const uint32_t p = list[k];
    // Source and offset are both read at the listed position: for p = 5 the count is 60 and the
    // offset 6, not the offset at position k.
    const double radiance = UserCountsToRadiance(src[p], kRadianceCoeffs, -2, offsets[p], kParams.radianceScale);
    EXPECT_EQ(out[k], static_cast<float>(Reference(radiance, TableFit(), kParams)));
  }
  EXPECT_EQ(out[3], -1.0f);
  EXPECT_EQ(out[4], -1.0f);
  // The one-range radiance listed kernel reads the listed source values.
  std::vector<double> radiance{0.02, 0.2, 0.4, 0.6, 0.8, 0.07};
  std::vector<double> temperature(3);
  ASSERT_TRUE(
      ConvertUserRadianceToTemperatureIndexed(Typed(radiance), Typed(temperature), list, 3, PolyFit(), kParams));
  EXPECT_EQ(temperature[0], Reference(0.07, PolyFit(), kParams));
  EXPECT_EQ(temperature[1], temperature[0]);
  EXPECT_EQ(temperature[2], Reference(0.02, PolyFit(), kParams));
}

TEST(UserConversionKernels, RangesOfOneFrame)
{
  // Ranges 0 (table), 3 (polynomial), 7 (disabled: its own counts polynomial
  // and constant offset, then Planck), 200 (no range: NaN).
  std::vector<int16_t> src{100, 200, 300, 400, 500};
  // One range number per pixel, parallel to src: pixels 0 and 4 use range 0, pixel 3 has a number
  // that selects no range.
  std::vector<uint8_t> map{0, 3, 7, 200, 0};
  std::vector<double> offsets(5, 30.0);
  uint8_t enable[kUserRangeSlots] = {1, 0, 0, 1, 0, 0, 0, 0};
  const double line[2] = {1.0, 0.5};
  SUserRadiancePoly polys[kUserRangeSlots] = {};
  SUserTemperatureFit fits[kUserRangeSlots] = {};
  polys[0] = {kRadianceCoeffs, 2, 0, nullptr};
  // Ranges 3 and 7 get the same polynomial, constant offset 10 and map of 30. They differ in being
  // enabled, which decides the offset that counts.
  polys[3] = {line, -2, 10.0, offsets.data()};
  polys[7] = {line, -2, 10.0, offsets.data()};
  fits[0] = TableFit();
  fits[3] = PolyFit();
  // This table must be ignored, because range 7 is disabled; its expected value below comes from
  // the Planck formula.
  fits[7] = TableFit();
  const SUserConversionParams p{2.0, 1.0, 2, 5, 3};
  std::vector<double> out(5);
  ASSERT_TRUE(ConvertUserCountsToTemperatureMultiRange(Typed(src), Typed(out), map.data(), 5, enable, polys, fits, p));
  const auto radiance = [&](int k, double offset) {
    return UserCountsToRadiance(src[k], polys[map[k]].coeffs, polys[map[k]].order, offset, 2.0);
  };
  EXPECT_EQ(out[0], Reference(radiance(0, 0), fits[0], p));
  EXPECT_EQ(out[1], Reference(radiance(1, 30.0), fits[3], p));
  EXPECT_EQ(out[2], PlanckBandRadianceToTemperature(radiance(2, 10.0), 5, 3, 1, 2));
  EXPECT_TRUE(std::isnan(out[3]));
  EXPECT_EQ(out[4], Reference(radiance(4, 0), fits[0], p));
  // Counts to radiance: the enabled range with a map takes the map's 30,
  // the disabled one its constant 10.
  std::vector<int16_t> two{100, 100};
  std::vector<uint8_t> twoMap{3, 7};
  std::vector<float> r(2);
  ASSERT_TRUE(ConvertUserCountsToRadianceMultiRange(Typed(two), Typed(r), twoMap.data(), 2, enable, polys, p));
  // Worked through with scale 2: (100 - 30) * 0.5 + 1 = 36, doubled 72. The disabled range has
  // (100 - 10) * 0.5 + 1 = 46, doubled 92. Both are exact in float.
  EXPECT_EQ(r[0], 72.0f);
  EXPECT_EQ(r[1], 92.0f);
  // Listed: ranges and offsets at the listed positions.
  const uint32_t list[3] = {4, 1, 3};
  std::vector<double> listed(3);
  ASSERT_TRUE(ConvertUserCountsToTemperatureMultiRangeIndexed(Typed(src), Typed(listed), map.data(), list, 3, enable,
                                                              polys, fits, p));
  // Entry 0 of the list names pixel 4, so its result must equal the full conversion at that pixel.
  // Entry 2 names pixel 3, whose range 200 again gives NaN.
  EXPECT_EQ(listed[0], out[4]);
  EXPECT_EQ(listed[1], out[1]);
  EXPECT_TRUE(std::isnan(listed[2]));
  // Radiance input per range.
  std::vector<float> rad{0.02f, 0.2f, 0.4f, 0.6f, 0.8f};
  std::vector<float> t(5);
  ASSERT_TRUE(ConvertUserRadianceToTemperatureMultiRange(Typed(rad), Typed(t), map.data(), 5, enable, fits, p));
  // The reference widens the stored float rather than using the literal 0.02, since the two differ
  // in double.
  EXPECT_EQ(t[0], static_cast<float>(Reference(double(rad[0]), fits[0], p)));
  EXPECT_EQ(t[1], static_cast<float>(Reference(double(rad[1]), fits[3], p)));
  EXPECT_EQ(t[2], static_cast<float>(PlanckBandRadianceToTemperature(double(rad[2]), 5, 3, 1, 2)));
  EXPECT_TRUE(std::isnan(t[3]));
}

// ---- Planck band kernels ----

TEST(UserConversionKernels, PlanckForms)
{
  // Serves as 100 single values first and then, with a width of 10, as ten rows of ten, where
  // pixel p is row p / 10 and column p % 10.
  std::vector<float> frame(100);
  for (std::size_t k = 0; k < frame.size(); ++k)
    frame[k] = 0.0005f * float(k + 1);
  const auto expected = [&](std::size_t p, int32_t unit) {
    return static_cast<float>(PlanckBandRadianceToTemperature(double(frame[p]), 5, 3, 0.9, unit));
  };
  for (int32_t unit : {0, 1, 2, 3, 9}) {
    std::vector<float> whole(100);
    ASSERT_TRUE(ConvertPlanckBandToTemperature(Typed(whole), Typed(frame), 100, 5, 3, 0.9, unit));
    for (std::size_t k = 0; k < 100; ++k)
      ASSERT_EQ(whole[k], expected(k, unit)) << unit;
    // Source and destination may be the same buffer when the types agree; the result must equal
    // the separate conversion.
    std::vector<float> inPlace = frame;
    ASSERT_TRUE(ConvertPlanckBandToTemperature(Typed(inPlace), Typed(inPlace), 100, 5, 3, 0.9, unit));
    EXPECT_EQ(inPlace, whole);
  }
  std::vector<float> out(8, -1.0f);
  ASSERT_TRUE(ConvertPlanckBandToTemperatureRect(Typed(out), Typed(frame), 10, SPixelRect{2, 5, 3, 7}, 5, 3, 0.9, 2));
  // The rectangle runs from row 2, column 5 to row 3, column 7, both ends included. Its six pixels
  // are written one after another, without gaps for the frame's other columns.
  const std::size_t rect[6] = {25, 26, 27, 35, 36, 37};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(out[k], expected(rect[k], 2));
  EXPECT_EQ(out[6], -1.0f);
  // Each span is a row with its first and last column. {4, 3, 4} gives pixels 43 and 44, {1, 9, 8}
  // ends before it starts and yields nothing, and {0, 1, 1} is the single pixel 1.
  const SPixelSpan spans[3] = {{4, 3, 4}, {1, 9, 8}, {0, 1, 1}};
  std::fill(out.begin(), out.end(), -1.0f);
  ASSERT_TRUE(ConvertPlanckBandToTemperatureSpans(Typed(out), Typed(frame), 10, spans, 5, 3, 0.9, 1));
  EXPECT_EQ(out[0], expected(43, 1));
  EXPECT_EQ(out[1], expected(44, 1));
  EXPECT_EQ(out[2], expected(1, 1));
  EXPECT_EQ(out[3], -1.0f);
  // The mask has its own row stride of 16, wider than the frame's 10. While it is all zero, the
  // call still succeeds and leaves out[0] alone.
  std::vector<uint8_t> mask(16 * 10, 0);
  std::fill(out.begin(), out.end(), -1.0f);
  ASSERT_TRUE(ConvertPlanckBandToTemperatureMaskedRect(Typed(out), Typed(frame), 10, SPixelRect{0, 0, 9, 9},
                                                       mask.data(), 16, 5, 3, 0.9, 0));
  EXPECT_EQ(out[0], -1.0f);
  // Row 3, column 4 of the mask selects frame pixel 34. Indexing the mask with the frame's width
  // would place this byte at row 5, column 2.
  mask[3 * 16 + 4] = 1;
  ASSERT_TRUE(ConvertPlanckBandToTemperatureMaskedRect(Typed(out), Typed(frame), 10, SPixelRect{0, 0, 9, 9},
                                                       mask.data(), 16, 5, 3, 0.9, 0));
  EXPECT_EQ(out[0], expected(34, 0));
  EXPECT_EQ(out[1], -1.0f);
  const uint32_t list[2] = {7, 3};
  std::vector<double> listed(2);
  ASSERT_TRUE(ConvertPlanckBandToTemperatureIndexed(Typed(listed), Typed(frame), list, 2, 5, 3, 0.9, 3));
  EXPECT_EQ(listed[0], PlanckBandRadianceToTemperature(double(frame[7]), 5, 3, 0.9, 3));
}

TEST(UserConversionKernels, RegionsReachingTheLastColumnEnd)
{
  // The regions cover columns 65530 to 65535, six pixels. 65535 is the largest 16-bit value, so a
  // 16-bit column counter tested with <= would wrap to 0 and never finish. Only row 0 is read, so
  // the width of 0 passed below does not matter.
  std::vector<double> frame(65536, 0.01);
  std::vector<double> out(6);
  ASSERT_TRUE(
      ConvertPlanckBandToTemperatureRect(Typed(out), Typed(frame), 0, SPixelRect{0, 65530, 0, 65535}, 5, 3, 1, 0));
  const SPixelSpan span{0, 65530, 65535};
  ASSERT_TRUE(
      ConvertUserPolyToTemperatureSpans(Typed(out), Typed(frame), 0, std::span(&span, 1), kTempCoeffs, 2, 1, 0));
  EXPECT_EQ(out[5], UserPolyRadianceToTemperature(0.01, kTempCoeffs, 2, 1, 0));
}

// ---- Temperature polynomial kernels ----

class UserPolyKernels : public testing::TestWithParam<simd::ELevel>
{
protected:
  void SetUp() override { simd::SetLevelLimit(GetParam()); }
  // The limit outlives a test, so it is put back to Avx2 for the tests that run afterwards.
  void TearDown() override { simd::SetLevelLimit(simd::ELevel::Avx2); }
};

// Compares whole, listed and in-place conversion for orders 1 to 6 in five units. 23 elements are
// no multiple of 2, 4 or 8, so a kernel working in blocks of those sizes also has to handle a
// remainder.
template <class TIn, class TOut>
void CheckPolyBuffer()
{
  std::vector<TIn> src(23);
  // Values run from -0.05 to 0.236 and change sign between elements 3 and 4, so negative radiance
  // is covered as well.
  for (std::size_t k = 0; k < src.size(); ++k)
    src[k] = static_cast<TIn>(0.013 * double(k) - 0.05);
  src[9] = std::numeric_limits<TIn>::quiet_NaN();
  std::vector<uint32_t> list;
  // 7 and 23 have no common factor, so the list visits each element exactly once, in scattered
  // order: 0, 7, 14, 21, 5 and so on.
  for (uint32_t k = 0; k < 23; ++k)
    list.push_back((k * 7) % 23);
  for (int32_t order = 1; order <= 6; ++order)
    for (int32_t unit : {0, 1, 2, 3, 5}) {
      std::vector<TOut> out(23);
      ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(out), Typed(src), 23, kTempCoeffs, order, 0.93, unit));
      std::vector<double> reference(23);
      for (std::size_t k = 0; k < 23; ++k)
        reference[k] = UserPolyRadianceToTemperature(static_cast<double>(src[k]), kTempCoeffs, order, 0.93, unit);
      ExpectValues(out, reference);
      ASSERT_TRUE(
          ConvertUserPolyToTemperatureIndexed(Typed(out), Typed(src), list.data(), 23, kTempCoeffs, order, 0.93, unit));
      for (std::size_t k = 0; k < 23; ++k)
        reference[k] = UserPolyRadianceToTemperature(static_cast<double>(src[list[k]]), kTempCoeffs, order, 0.93, unit);
      ExpectValues(out, reference);
      // Converting in place needs one element type for both sides, so mixed pairs skip this part.
      // The reference has to be rebuilt in plain order, because the listed check has overwritten
      // it.
      if constexpr (std::is_same_v<TIn, TOut>) {
        std::vector<TOut> inPlace = src;
        ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(inPlace), Typed(inPlace), 23, kTempCoeffs, order, 0.93, unit));
        for (std::size_t k = 0; k < 23; ++k)
          reference[k] = UserPolyRadianceToTemperature(static_cast<double>(src[k]), kTempCoeffs, order, 0.93, unit);
        ExpectValues(inPlace, reference);
      }
    }
}

TEST_P(UserPolyKernels, OrdersOneToSixMatchTheScalarFunction)
{
  CheckPolyBuffer<float, float>();
  CheckPolyBuffer<float, double>();
  CheckPolyBuffer<double, float>();
  CheckPolyBuffer<double, double>();
}

INSTANTIATE_TEST_SUITE_P(Levels, UserPolyKernels,
                         testing::Values(simd::ELevel::None, simd::ELevel::Sse2, simd::ELevel::Avx2));

TEST(UserConversionKernels, PolynomialPowerSumsInTheDestinationType)
{
  std::vector<double> src{0.5, 1.5, 2.5};
  std::vector<float> f(3);
  std::vector<double> d(3);
  ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(f), Typed(src), 3, kTempCoeffs, 7, 0.9, 0));
  ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(d), Typed(src), 3, kTempCoeffs, 7, 0.9, 0));
  for (int k = 0; k < 3; ++k) {
    // The radiance is divided by the emissivity before the powers are taken.
    const double y = src[k] / 0.9;
    float fs = 0;
    double ds = 0;
    for (int j = 0; j <= 7; ++j) {
      // For order 7 the float result is summed in float, rounding after each term. That can differ
      // from a double sum rounded once, the rule the tests for orders 1 to 6 apply.
      fs = fs + static_cast<float>(std::pow(y, double(j)) * kTempCoeffs[j]);
      ds = ds + std::pow(y, double(j)) * kTempCoeffs[j];
    }
    EXPECT_EQ(f[k], fs);
    EXPECT_EQ(d[k], ds);
  }
  // Order 0 leaves only the constant term, and unit 2 adds 273.15: -20 becomes 253.15.
  ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(d), Typed(src), 3, kTempCoeffs, 0, 0.9, 2));
  EXPECT_EQ(d[1], static_cast<double>(kTempCoeffs[0]) + 273.15);
  // With a negative order no coefficient is read, so null is allowed. The sum is 0, which unit 1
  // turns into 32.
  ASSERT_TRUE(ConvertUserPolyToTemperature(Typed(d), Typed(src), 3, nullptr, -1, 0.9, 1));
  EXPECT_EQ(d[2], 32.0);
}

TEST(UserConversionKernels, PolynomialRangesStopAtTheFirstBadElement)
{
  std::vector<double> src{0.1, 0.2, 0.3, 0.4};
  const double* table[4] = {kTempCoeffs, kTempCoeffs + 1, kTempCoeffs, kTempCoeffs};
  const int32_t orders[4] = {2, 3, 0, 1};
  // Range 4 lies past the four table entries. The call fails at element 2, but elements 0 and 1
  // are already written, while 2 and 3 keep their -1.
  std::vector<uint8_t> map{0, 1, 4, 0};
  std::vector<double> out(4, -1.0);
  EXPECT_FALSE(ConvertUserPolyToTemperatureMultiRange(Typed(out), Typed(src), map.data(), 4, table, orders, 1, 0));
  EXPECT_EQ(out[0], PowerSumForTest(0.1, table[0], 2));
  EXPECT_NE(out[1], -1.0);
  EXPECT_EQ(out[2], -1.0);
  EXPECT_EQ(out[3], -1.0);
  // Range 2 has order 0, which the per-range form refuses, although the single-polynomial form
  // accepts it.
  map = {0, 2, 0, 0};
  std::fill(out.begin(), out.end(), -1.0);
  EXPECT_FALSE(ConvertUserPolyToTemperatureMultiRange(Typed(out), Typed(src), map.data(), 4, table, orders, 1, 0));
  EXPECT_EQ(out[1], -1.0);
  // Listed: source element k, range at the listed position.
  const uint32_t list[2] = {3, 1};
  // Output 0 converts src[0] = 0.1 with range map[3] = 3, and output 1 converts src[1] = 0.2 with
  // range map[1] = 1. The source is thus already compact here, unlike in the listed counts
  // kernels, which read it at the listed position.
  map = {0, 1, 0, 3};
  ASSERT_TRUE(
      ConvertUserPolyToTemperatureMultiRangeIndexed(Typed(out), Typed(src), list, map.data(), 2, table, orders, 1, 0));
  EXPECT_EQ(out[0], PowerSumForTest(0.1, table[3], 1));
  EXPECT_EQ(out[1], PowerSumForTest(0.2, table[1], 3));
}

TEST(UserConversionKernels, PolynomialRegionsPerRange)
{
  std::vector<float> frame(40);
  std::vector<uint8_t> map(40, 0);
  for (std::size_t k = 0; k < 40; ++k)
    frame[k] = 0.01f * float(k);
  // In rows of 10, these are columns 5 and 6 of row 2, inside the rectangle converted below.
  map[25] = 1;
  map[26] = 9;
  const double* table[kUserRangeSlots] = {kTempCoeffs, kTempCoeffs + 2};
  const int32_t orders[kUserRangeSlots] = {2, -1};
  std::vector<double> out(6);
  // Unlike the per-range buffer form, the rectangle does not stop at a bad range: the call
  // succeeds, range 1 with order -1 gives 0 converted to 32, and range 9 gives NaN.
  ASSERT_TRUE(ConvertUserPolyToTemperatureMultiRangeRect(Typed(out), Typed(frame), map.data(), 10,
                                                         SPixelRect{2, 4, 2, 6}, table, orders, 0.5, 1));
  EXPECT_EQ(out[0], UserPolyRadianceToTemperature(double(frame[24]), kTempCoeffs, 2, 0.5, 1));
  EXPECT_EQ(out[1], 32.0);
  EXPECT_TRUE(std::isnan(out[2]));
  std::vector<uint8_t> mask(40, 1);
  ASSERT_TRUE(ConvertUserPolyToTemperatureMaskedRect(Typed(out), Typed(frame), 10, SPixelRect{3, 0, 3, 1}, mask.data(),
                                                     10, kTempCoeffs, 7, 1, 0));
  // The rectangle holds pixels 30 and 31 and the mask selects both, so the second output is pixel
  // 31.
  EXPECT_EQ(out[1], UserPolyRadianceToTemperature(double(frame[31]), kTempCoeffs, 7, 1, 0));
}

} // namespace
} // namespace qor::reduce
