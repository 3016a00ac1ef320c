#include "core/kernels/userpoly/UserPolynomialKernel.h"
#include "core/kernels/userpoly/UserPolynomialDispatch.h"

#include "core/tests/kernels/userpoly/UserPolynomialTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor::reduce;
using qor::EElementType;
using qor::TypedPointer;
using qor::test::ExpectSameValues;
using qor::test::ReferenceLimits;
using qor::test::ReferencePolynomial;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr size_t kRanges = 8;

// One model: coefficients, order, offset (value and map), scale and limits.
struct SModel
{
  int32_t order = 0;
  std::vector<double> coeffs;
  double scale = 1.0;
  double offset = 0.0;
  std::vector<double> map; // empty: no map
  double rangeLow = 0.0, rangeHigh = 0.0, clampLow = 0.0, clampHigh = 0.0;

  const double* Coeffs() const { return coeffs.empty() ? nullptr : coeffs.data(); }
  const double* Map() const { return map.empty() ? nullptr : map.data(); }
};

// Which of the sixteen kernels: form and offset overload.
struct SForm
{
  bool indexed;
  bool perRange;
  bool clamped;
  bool offsetMap;

  std::string Name() const
  {
    return std::string(perRange ? "ByRange" : "") + (clamped ? "Clamped" : "") + (indexed ? "At" : "") +
           (offsetMap ? " map" : " value");
  }
};

// Inputs of one call.
template <class TIn>
struct SInputs
{
  std::vector<TIn> src;
  std::vector<uint32_t> indices;
  std::vector<uint8_t> ranges;
  std::vector<SModel> models; // one, or one per range
  uint32_t count = 0;
};

// The per-range tables of the kernels' arguments.
struct SRangeTables
{
  std::array<const double*, kRanges> coeffs{}, maps{};
  std::array<int32_t, kRanges> orders{};
  std::array<double, kRanges> offsets{}, scales{}, rangeLow{}, rangeHigh{}, clampLow{}, clampHigh{};

  explicit SRangeTables(const std::vector<SModel>& models)
  {
    for (size_t r = 0; r < models.size() && r < kRanges; ++r) {
      const SModel& m = models[r];
      coeffs[r] = m.Coeffs();
      maps[r] = m.Map();
      orders[r] = m.order;
      offsets[r] = m.offset;
      scales[r] = m.scale;
      rangeLow[r] = m.rangeLow;
      rangeHigh[r] = m.rangeHigh;
      clampLow[r] = m.clampLow;
      clampHigh[r] = m.clampHigh;
    }
  }
};

template <class TOut, class TIn>
void Reference(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dst, std::vector<uint8_t>& flags)
{
  if (!form.perRange && in.models[0].order < -2)
    return;
  for (uint32_t i = 0; i < in.count; ++i) {
    const size_t k = form.indexed ? in.indices[i] : i;
    const SModel& m = form.perRange ? in.models[in.ranges[k]] : in.models[0];
    if (m.order >= -2) {
      const bool hasOffset = !form.offsetMap || !m.map.empty();
      const double offset = form.offsetMap ? (m.map.empty() ? 0.0 : m.map[k]) : m.offset;
      dst[i] = static_cast<TOut>(
          ReferencePolynomial(static_cast<double>(in.src[k]), m.Coeffs(), m.order, hasOffset, offset, m.scale));
    }
    if (form.clamped)
      ReferenceLimits(dst[i], flags[i], m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh);
  }
}

template <class TOut, class TIn>
void RunKernel(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dstVector,
               std::vector<uint8_t>& flagVector)
{
  TOut* dst = dstVector.data();
  uint8_t* flags = flagVector.data();
  const TIn* src = in.src.data();
  const uint32_t* idx = in.indices.data();
  const uint8_t* ri = in.ranges.data();
  const uint32_t n = in.count;
  if (!form.perRange) {
    const SModel& m = in.models[0];
    const double* c = m.Coeffs();
    if (!form.clamped && !form.indexed) {
      if (form.offsetMap)
        ApplyPolynomial(dst, src, n, c, m.order, m.Map(), m.scale);
      else
        ApplyPolynomial(dst, src, n, c, m.order, m.offset, m.scale);
    } else if (!form.clamped) {
      if (form.offsetMap)
        ApplyPolynomialAt(dst, src, idx, n, c, m.order, m.Map(), m.scale);
      else
        ApplyPolynomialAt(dst, src, idx, n, c, m.order, m.offset, m.scale);
    } else if (!form.indexed) {
      if (form.offsetMap)
        ApplyPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                               m.Map(), m.scale);
      else
        ApplyPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                               m.offset, m.scale);
    } else {
      if (form.offsetMap)
        ApplyPolynomialClampedAt(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                                 m.Map(), m.scale);
      else
        ApplyPolynomialClampedAt(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                                 m.offset, m.scale);
    }
    return;
  }
  const SRangeTables t(in.models);
  if (!form.clamped && !form.indexed) {
    if (form.offsetMap)
      ApplyPolynomialByRange(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRange(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.offsets.data(), t.scales.data());
  } else if (!form.clamped) {
    if (form.offsetMap)
      ApplyPolynomialByRangeAt(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRangeAt(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(), t.offsets.data(),
                               t.scales.data());
  } else if (!form.indexed) {
    if (form.offsetMap)
      ApplyPolynomialByRangeClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(), t.clampLow.data(),
                                    t.clampHigh.data(), t.coeffs.data(), t.orders.data(), t.maps.data(),
                                    t.scales.data());
    else
      ApplyPolynomialByRangeClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(), t.clampLow.data(),
                                    t.clampHigh.data(), t.coeffs.data(), t.orders.data(), t.offsets.data(),
                                    t.scales.data());
  } else {
    if (form.offsetMap)
      ApplyPolynomialByRangeClampedAt(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                      t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(), t.orders.data(),
                                      t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRangeClampedAt(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                      t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(), t.orders.data(),
                                      t.offsets.data(), t.scales.data());
  }
}

// The same call through the dispatcher of the form.
template <class TOut, class TIn>
bool RunDispatcher(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dstVector,
                   std::vector<uint8_t>& flagVector)
{
  const TypedPointer dst{dstVector.data(), qor::kElementTypeOf<TOut>};
  const TypedPointer src{const_cast<TIn*>(in.src.data()), qor::kElementTypeOf<TIn>};
  uint8_t* flags = flagVector.data();
  const uint32_t* idx = in.indices.data();
  const uint8_t* ri = in.ranges.data();
  const uint32_t n = in.count;
  if (!form.perRange) {
    const SModel& m = in.models[0];
    const double* c = m.Coeffs();
    if (!form.clamped && !form.indexed)
      return form.offsetMap ? ConvertByPolynomial(dst, src, n, c, m.order, m.Map(), m.scale)
                            : ConvertByPolynomial(dst, src, n, c, m.order, m.offset, m.scale);
    if (!form.clamped)
      return form.offsetMap ? ConvertGatherByPolynomial(dst, src, idx, n, c, m.order, m.Map(), m.scale)
                            : ConvertGatherByPolynomial(dst, src, idx, n, c, m.order, m.offset, m.scale);
    if (!form.indexed)
      return form.offsetMap ? ConvertByPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow,
                                                         m.clampHigh, c, m.order, m.Map(), m.scale)
                            : ConvertByPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow,
                                                         m.clampHigh, c, m.order, m.offset, m.scale);
    return form.offsetMap ? ConvertGatherByPolynomialClamped(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh,
                                                             m.clampLow, m.clampHigh, c, m.order, m.Map(), m.scale)
                          : ConvertGatherByPolynomialClamped(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh,
                                                             m.clampLow, m.clampHigh, c, m.order, m.offset, m.scale);
  }
  const SRangeTables t(in.models);
  if (!form.clamped && !form.indexed)
    return form.offsetMap ? ConvertByRangePolynomial(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(),
                                                     t.scales.data())
                          : ConvertByRangePolynomial(dst, src, ri, n, t.coeffs.data(), t.orders.data(),
                                                     t.offsets.data(), t.scales.data());
  if (!form.clamped)
    return form.offsetMap ? ConvertGatherByRangePolynomial(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(),
                                                           t.maps.data(), t.scales.data())
                          : ConvertGatherByRangePolynomial(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(),
                                                           t.offsets.data(), t.scales.data());
  if (!form.indexed)
    return form.offsetMap
               ? ConvertByRangePolynomialClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                 t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                 t.orders.data(), t.maps.data(), t.scales.data())
               : ConvertByRangePolynomialClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                 t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                 t.orders.data(), t.offsets.data(), t.scales.data());
  return form.offsetMap
             ? ConvertGatherByRangePolynomialClamped(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                     t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                     t.orders.data(), t.maps.data(), t.scales.data())
             : ConvertGatherByRangePolynomialClamped(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                     t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                     t.orders.data(), t.offsets.data(), t.scales.data());
}

// Whether the dispatcher must refuse: an order below -2 for one model, or
// for the range of a converted pixel.
template <class TIn>
bool OrderRefused(const SForm& form, const SInputs<TIn>& in)
{
  if (!form.perRange)
    return in.models[0].order < -2;
  for (uint32_t i = 0; i < in.count; ++i)
    if (in.models[in.ranges[form.indexed ? in.indices[i] : i]].order < -2)
      return true;
  return false;
}

// A model with random coefficients, offsets and limits taken among the
// values it gives for the source, so that values land on the limits too.
template <class TOut, class TIn>
SModel RandomModel(int32_t order, const std::vector<TIn>& src, std::mt19937_64& rng, bool special)
{
  SModel m;
  m.order = order;
  std::uniform_real_distribution<double> coefficient(-3.0, 3.0);
  if (order != 0 && order >= -2)
    for (int j = 0; j < 9; ++j)
      m.coeffs.push_back(coefficient(rng));
  m.scale = std::uniform_real_distribution<double>(-2.0, 2.0)(rng);
  m.offset = std::uniform_real_distribution<double>(-100.0, 100.0)(rng);
  if (rng() % 4 != 0) {
    m.map.resize(src.size());
    for (double& o : m.map)
      o = std::uniform_real_distribution<double>(-100.0, 100.0)(rng);
  }
  if (special) {
    const double specials[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1e300};
    if (!m.coeffs.empty())
      m.coeffs[rng() % m.coeffs.size()] = specials[rng() % 6];
    if (rng() % 3 == 0)
      m.scale = specials[rng() % 6];
  }
  // Limits among the stored values (as the kernel stores them).
  std::vector<double> values;
  if (order >= -2)
    for (size_t k = 0; k < src.size(); ++k) {
      const double v = static_cast<TOut>(ReferencePolynomial(static_cast<double>(src[k]), m.Coeffs(), order, true,
                                                             m.map.empty() ? m.offset : m.map[k], m.scale));
      if (std::isfinite(v))
        values.push_back(v);
    }
  if (values.empty())
    values = {-1.0, 0.0, 1.0};
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values[size_t(q * double(values.size() - 1))]; };
  m.clampLow = at(0.1);
  m.rangeLow = at(0.25);
  m.rangeHigh = at(0.75);
  m.clampHigh = at(0.9);
  switch (rng() % 8) {
  case 0:
    std::swap(m.rangeLow, m.rangeHigh);
    break;
  case 1:
    std::swap(m.clampLow, m.clampHigh);
    break;
  case 2:
    m.rangeHigh = kNaN;
    break;
  case 3:
    m.clampLow = kNaN;
    break;
  default:
    break;
  }
  return m;
}

template <class TIn>
std::vector<TIn> RandomCounts(size_t size, std::mt19937_64& rng)
{
  // Edges of the type half the time, small counts otherwise.
  std::vector<TIn> src = qor::test::EdgeValues<TIn>(size, rng);
  std::uniform_int_distribution<int> small(-300, 300);
  for (TIn& v : src)
    if (rng() % 2 == 0)
      v = static_cast<TIn>(std::is_signed_v<TIn> ? small(rng) : std::abs(small(rng)));
  return src;
}

constexpr SForm kForms[] = {
    {false, false, false, true}, {false, false, false, false}, {true, false, false, true}, {true, false, false, false},
    {false, false, true, true},  {false, false, true, false},  {true, false, true, true},  {true, false, true, false},
    {false, true, false, true},  {false, true, false, false},  {true, true, false, true},  {true, true, false, false},
    {false, true, true, true},   {false, true, true, false},   {true, true, true, true},   {true, true, true, false},
};

// Every form, kernel and dispatcher, against the reference for one pair.
template <class TOut, class TIn>
void CheckPair(std::mt19937_64& rng)
{
  const std::string pair = qor::test::TypeName<TOut>() + " <- " + qor::test::TypeName<TIn>();
  const uint32_t counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 33};
  for (const uint32_t count : counts) {
    SInputs<TIn> in;
    in.count = count;
    in.src = RandomCounts<TIn>(count + 6, rng);
    std::uniform_int_distribution<uint32_t> position(0, uint32_t(in.src.size() - 1));
    for (uint32_t i = 0; i < count; ++i)
      in.indices.push_back(position(rng));
    for (size_t k = 0; k < in.src.size(); ++k)
      in.ranges.push_back(uint8_t(rng() % kRanges));
    for (int32_t order = -3; order <= 8; ++order)
      for (const SForm& form : kForms) {
        const bool special = rng() % 5 == 0;
        in.models.clear();
        if (form.perRange) {
          for (size_t r = 0; r < kRanges; ++r)
            in.models.push_back(RandomModel<TOut>(int32_t(rng() % 12) - 3, in.src, rng, special));
          // Every order meets the first pixel.
          in.models[in.ranges[0]] = RandomModel<TOut>(order, in.src, rng, special);
        } else {
          in.models.push_back(RandomModel<TOut>(order, in.src, rng, special));
        }
        const std::string what =
            pair + " " + form.Name() + " order " + std::to_string(order) + " count " + std::to_string(count);
        std::vector<TOut> before(count);
        for (TOut& v : before)
          v = static_cast<TOut>(std::uniform_real_distribution<double>(-500.0, 500.0)(rng));
        std::vector<uint8_t> flagsBefore(count);
        for (uint8_t& f : flagsBefore)
          f = uint8_t(rng() % 2 ? 0x20 : 0);

        std::vector<TOut> expected = before;
        std::vector<uint8_t> expectedFlags = flagsBefore;
        Reference(form, in, expected, expectedFlags);

        std::vector<TOut> dst = before;
        std::vector<uint8_t> flags = flagsBefore;
        RunKernel(form, in, dst, flags);
        ExpectSameValues(expected, dst, what);
        ASSERT_EQ(expectedFlags, flags) << what;

        dst = before;
        flags = flagsBefore;
        const bool refused = OrderRefused(form, in);
        EXPECT_EQ(!refused, RunDispatcher(form, in, dst, flags)) << what;
        ExpectSameValues(refused ? before : expected, dst, what + " dispatched");
        ASSERT_EQ(refused ? flagsBefore : expectedFlags, flags) << what << " dispatched";
      }
  }
}

class UserPolynomialKernels : public qor::test::AllSimdLevels
{
};

TEST_F(UserPolynomialKernels, EveryFormOfEveryPairMatchesTheReference)
{
  ForEachLevel([] {
    std::mt19937_64 rng(20240528);
    qor::test::ForEachType<qor::test::TConvertTypes>([&](auto in) {
      using TIn = typename decltype(in)::type;
      CheckPair<float, TIn>(rng);
      CheckPair<double, TIn>(rng);
    });
  });
}

// Long runs go through the packed loops and their remainder; in place is
// allowed when the element types agree.
TEST_F(UserPolynomialKernels, LongRunsAndInPlaceConversionMatchTheElementLoop)
{
  ForEachLevel([] {
    std::mt19937_64 rng(7);
    const auto check = [&](auto tag, bool inPlace) {
      using T = typename decltype(tag)::type;
      for (int32_t order = -2; order <= 5; ++order) {
        const SModel m = RandomModel<T>(order, std::vector<T>{T(1)}, rng, false);
        std::vector<T> src = RandomCounts<T>(1001, rng);
        std::vector<uint32_t> indices(src.size());
        for (uint32_t& i : indices)
          i = uint32_t(rng() % src.size());
        std::vector<T> expected(src.size());
        std::vector<T> expectedAt(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
          const bool hasMap = !m.map.empty();
          expected[i] = static_cast<T>(
              ReferencePolynomial(double(src[i]), m.Coeffs(), order, hasMap, hasMap ? m.map[0] : 0.0, m.scale));
          expectedAt[i] =
              static_cast<T>(ReferencePolynomial(double(src[indices[i]]), m.Coeffs(), order, true, m.offset, m.scale));
        }
        std::vector<double> map(src.size(), m.map.empty() ? 0.0 : m.map[0]);
        std::vector<T> dst(src.size());
        T* out = inPlace ? src.data() : dst.data();
        std::vector<T> srcCopy = src;
        ApplyPolynomialAt(dst.data(), srcCopy.data(), indices.data(), uint32_t(src.size()), m.Coeffs(), order, m.offset,
                          m.scale);
        ExpectSameValues(expectedAt, dst, "At order " + std::to_string(order));
        ApplyPolynomial(out, src.data(), uint32_t(src.size()), m.Coeffs(), order, m.map.empty() ? nullptr : map.data(),
                        m.scale);
        ExpectSameValues(expected, inPlace ? src : dst, "order " + std::to_string(order));
      }
    };
    check(std::type_identity<float>{}, true);
    check(std::type_identity<double>{}, true);
    check(std::type_identity<float>{}, false);
  });
}

// ---- Worked values ----

template <class TOut, class TIn>
TOut ConvertOne(TIn x, std::vector<double> coeffs, int32_t order, double offset, double scale)
{
  TOut out = TOut(-12345);
  ApplyPolynomial(&out, &x, 1, coeffs.empty() ? nullptr : coeffs.data(), order, offset, scale);
  return out;
}

TEST(UserPolynomialKernelValues, OrderCodesGiveTheirFormulas)
{
  // Offset 3 is taken off by -1 and -2 only; c0 is added after the scale by -1.
  EXPECT_EQ(14.0f, (ConvertOne<float, uint8_t>(7, {10, 2}, -1, 3, 0.5)));
  EXPECT_EQ(9.0f, (ConvertOne<float, uint8_t>(7, {10, 2}, -2, 3, 0.5)));
  EXPECT_EQ(49.0, (ConvertOne<double, int32_t>(10, {1, 3}, -1, 2, 2)));
  EXPECT_EQ(50.0, (ConvertOne<double, int32_t>(10, {1, 3}, -2, 2, 2)));
  EXPECT_EQ(((7.0 * 2) + 10) * 0.5, (ConvertOne<double, int8_t>(7, {10, 2}, 1, 100, 0.5)));
  // Order 0 reads no coefficient.
  EXPECT_EQ(3.5f, (ConvertOne<float, uint16_t>(7, {}, 0, 0, 0.5)));
  // Exact squares and cubes of the widest counts.
  EXPECT_EQ(4294836224.0f, (ConvertOne<float, uint16_t>(65535, {0, 0, 1}, 2, 0, 1)));
  EXPECT_EQ(1073741824.0f, (ConvertOne<float, int16_t>(-32768, {0, 0, 1}, 2, 0, 1)));
  EXPECT_EQ(-2097152.0f, (ConvertOne<float, int8_t>(-128, {0, 0, 0, 1}, 3, 0, 1)));
  EXPECT_EQ(4611686018427387904.0, (ConvertOne<double, int32_t>(INT32_MIN, {0, 0, 1}, 2, 0, 1)));
  // Power sums start at pow(x, 0) = 1, also for x = 0.
  EXPECT_EQ(63.0f, (ConvertOne<float, int16_t>(2, {1, 1, 1, 1, 1, 1}, 5, 0, 1)));
  EXPECT_EQ(1.0f, (ConvertOne<float, int16_t>(0, {1, 1, 1, 1, 1, 1}, 5, 0, 1)));
  EXPECT_EQ(7.0, (ConvertOne<double, uint8_t>(0, {3.5, 1, 1, 1, 1, 1}, 5, 0, 2)));
  // A NaN scale makes NaN; an overflow an infinity.
  EXPECT_TRUE(std::isnan(ConvertOne<float, uint16_t>(3, {1, 1}, 1, 0, kNaN)));
  EXPECT_EQ(std::numeric_limits<float>::infinity(), (ConvertOne<float, uint16_t>(65535, {0, 0, 0, 0, 1e30}, 4, 0, 1)));
  // x4 is the cube times x, not the square squared.
  const double x = 1.1;
  EXPECT_EQ(((x * x) * x) * x, (ConvertOne<double, double>(x, {0, 0, 0, 0, 1}, 4, 0, 1)));
  EXPECT_NE((x * x) * (x * x), (ConvertOne<double, double>(x, {0, 0, 0, 0, 1}, 4, 0, 1)));
}

TEST(UserPolynomialKernelValues, CountsBecomeDoublesBeforeAnyArithmetic)
{
  // Sums formed in double, rounded to float once.
  EXPECT_EQ(16777218.0f, (ConvertOne<float, int32_t>(16777217, {1, 1}, 1, 0, 1)));
  EXPECT_EQ(16777220.0f, (ConvertOne<float, int32_t>(16777219, {}, 0, 0, 1)));
  EXPECT_EQ(16777216.0f, (ConvertOne<float, int32_t>(16777217, {}, 0, 0, 1)));
  // int64 goes through the nearest double, then to float: 2^60 + 2^36
  // lies halfway between two floats and goes to the even one.
  const int64_t big = (int64_t{1} << 60) + (int64_t{1} << 36) + 1;
  EXPECT_EQ(std::ldexp(1.0f, 60), (ConvertOne<float, int64_t>(big, {}, 0, 0, 1)));
  EXPECT_EQ(9007199254740992.0, (ConvertOne<double, int64_t>((int64_t{1} << 53) + 1, {}, 0, 0, 1)));
  // uint32 stays unsigned.
  EXPECT_EQ(4294967295.0, (ConvertOne<double, uint32_t>(UINT32_MAX, {}, 0, 0, 1)));
  EXPECT_EQ(std::numeric_limits<float>::infinity(), (ConvertOne<float, int32_t>(1, {}, 0, 0, 1e39)));
  EXPECT_EQ(-std::numeric_limits<float>::infinity(), (ConvertOne<float, int32_t>(-1, {}, 0, 0, 1e39)));
  // The product is formed in double and rounded once.
  EXPECT_EQ(0.8999999761581421f, (ConvertOne<float, int32_t>(9, {0, 0.1}, 1, 0, 1)));
  // A float count is widened exactly: its square equals that of the double.
  const float tenth = 0.1f;
  EXPECT_EQ((ConvertOne<double, double>(double(tenth), {0, 0, 1}, 2, 0, 1)),
            (ConvertOne<double, float>(tenth, {0, 0, 1}, 2, 0, 1)));
  EXPECT_TRUE(std::isnan(ConvertOne<float, double>(kNaN, {}, 0, 0, 1)));
}

TEST(UserPolynomialKernelValues, OffsetsAreReadAtTheSourcePosition)
{
  const uint8_t src[] = {10, 20, 30};
  const uint32_t indices[] = {2, 0};
  const double map[] = {1, 2, 3};
  const double coeffs[] = {0, 1};
  float dst[2] = {};
  ApplyPolynomialAt(dst, src, indices, 2, coeffs, -2, map, 1.0);
  EXPECT_EQ(27.0f, dst[0]);
  EXPECT_EQ(9.0f, dst[1]);
  // A null map takes nothing off; order -1 then gives (x*c1)*s + c0.
  const double coeffs2[] = {1, 2};
  double out[1] = {};
  const int32_t ten[] = {10};
  ApplyPolynomial(out, ten, 1, coeffs2, -1, static_cast<const double*>(nullptr), 3.0);
  EXPECT_EQ(61.0, out[0]);
  ApplyPolynomial(out, ten, 1, coeffs2, -1, 0.0, 3.0);
  EXPECT_EQ(61.0, out[0]);
}

TEST(UserPolynomialKernelValues, OrdersBelowMinusTwoWriteNothing)
{
  const uint16_t src[] = {1, 2, 3, 4, 5};
  const uint32_t indices[] = {0, 1, 2, 3, 4};
  for (const int32_t order : {-3, -100, INT32_MIN}) {
    float dst[5] = {9, 9, 9, 9, 9};
    uint8_t flags[5] = {7, 7, 7, 7, 7};
    ApplyPolynomial(dst, src, 5, nullptr, order, 1.0, 1.0);
    ApplyPolynomialAt(dst, src, indices, 5, nullptr, order, static_cast<const double*>(nullptr), 1.0);
    ApplyPolynomialClamped(dst, src, flags, 5, 0, 0, 0, 0, nullptr, order, 1.0, 1.0);
    ApplyPolynomialClampedAt(dst, src, flags, indices, 5, 0, 0, 0, 0, nullptr, order, 1.0, 1.0);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(9.0f, dst[i]);
      EXPECT_EQ(7, flags[i]);
    }
  }
}

// ---- The limit test ----

struct SLimitCase
{
  double value;
  uint8_t flagBefore;
  double expected;
  uint8_t expectedFlag;
};

// Runs each value through ApplyPolynomialClamped (order 0, scale 1, double
// source: the value is the count) into double and checks value and flag.
void CheckLimits(double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                 const std::vector<SLimitCase>& cases)
{
  for (const SLimitCase& c : cases) {
    double dst = -1;
    uint8_t flag = c.flagBefore;
    ApplyPolynomialClamped(&dst, &c.value, &flag, 1, rangeLow, rangeHigh, clampLow, clampHigh, nullptr, 0, 0.0, 1.0);
    EXPECT_TRUE(qor::test::SameValue(c.expected, dst)) << c.value << " gave " << dst;
    EXPECT_EQ(c.expectedFlag, flag) << c.value;
  }
}

TEST(UserPolynomialLimits, WindowInclusiveLimitsStrictHighFirst)
{
  CheckLimits(0, 100, -10, 110,
              {{50, 0, 50, 0},
               {100, 0, 100, 1},
               {0, 0, 0, 1},
               {105, 0, 105, 1},
               {120, 0, 110, 4},
               {-20, 0, -10, 2},
               {-5, 0, -5, 1},
               {120, 0x20, 110, 0x24},
               {50, 0x20, 50, 0x20},
               {110, 0, 110, 1},
               {-10, 0, -10, 1},
               {-0.0, 0, -0.0, 1},
               {kInf, 0, 110, 4},
               {-kInf, 0, -10, 2},
               {kNaN, 0, kNaN, 0},
               {120, 2, 110, 6}});
  // Values strictly inside the window stay although beyond the clamp limits.
  CheckLimits(-100, 100, -50, 50, {{60, 0, 60, 0}, {-60, 0, -60, 0}});
  // Window low above window high: every value that is not NaN is tested.
  CheckLimits(100, 0, -10, 110, {{50, 0, 50, 1}, {-1000, 0, -10, 2}, {1000, 0, 110, 4}, {kNaN, 0, kNaN, 0}});
  // Clamp low above clamp high: the high clamp is tested first.
  CheckLimits(0, 6, 10, 5, {{7, 0, 5, 4}, {-1, 0, 10, 2}, {3, 0, 3, 0}});
  // NaN limits never hold.
  CheckLimits(kNaN, 100, -10, 110, {{-1000, 0, -1000, 0}, {100, 0, 100, 1}, {1000, 0, 110, 4}});
  CheckLimits(0, 100, -10, kNaN, {{1e300, 0, 1e300, 1}});
  CheckLimits(0, 100, kNaN, 110, {{-1e300, 0, -1e300, 1}});
}

// A float destination is tested as stored: rounding moves values onto and
// across limits, and a stored clamp limit is rounded too.
TEST(UserPolynomialLimits, FloatDestinationsTestTheRoundedValue)
{
  const auto clampOne = [](double value, double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                           float& out, uint8_t& flag) {
    flag = 0;
    ApplyPolynomialClamped(&out, &value, &flag, 1, rangeLow, rangeHigh, clampLow, clampHigh, nullptr, 0, 0.0, 1.0);
  };
  float out;
  uint8_t flag;
  clampOne(99.9999999, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(100.0f, out);
  EXPECT_EQ(1, flag);
  clampOne(99.99999, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(99.99999f, out);
  EXPECT_EQ(0, flag);
  clampOne(100.000001, 0, 100.000001, 0, 200, out, flag);
  EXPECT_EQ(100.0f, out);
  EXPECT_EQ(0, flag);
  clampOne(1e-50, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(0.0f, out);
  EXPECT_EQ(1, flag);
  clampOne(0.1, 0, 0.1, 0, 0.1, out, flag);
  EXPECT_EQ(0.1f, out);
  EXPECT_EQ(4, flag);
  clampOne(1e39, 0, 1e40, 0, 1e40, out, flag);
  EXPECT_EQ(std::numeric_limits<float>::infinity(), out);
  EXPECT_EQ(4, flag);
  clampOne(-1e39, 0, 100, -10, 110, out, flag);
  EXPECT_EQ(-10.0f, out);
  EXPECT_EQ(2, flag);
  clampOne(500, 0, 100, -10, 110.3, out, flag);
  EXPECT_EQ(110.3f, out);
  EXPECT_EQ(4, flag);
  clampOne(1.0 + std::ldexp(1.0, -30), 0, 1, 0, 1, out, flag);
  EXPECT_EQ(1.0f, out);
  EXPECT_EQ(1, flag);
  // The double destination judges the unrounded values.
  double d;
  const double tenth = 0.1;
  flag = 0;
  ApplyPolynomialClamped(&d, &tenth, &flag, 1, 0, 0.1, 0, 0.1, nullptr, 0, 0.0, 1.0);
  EXPECT_EQ(1, flag);
}

// ---- Per range ----

TEST(UserPolynomialRanges, EachPixelTakesTheModelOfItsRange)
{
  const double coeffs0[] = {0, 2};
  const double* coeffs[] = {coeffs0, nullptr};
  const int32_t orders[] = {1, 0};
  const double offsets[] = {0, 0};
  const double scales[] = {1, 0.5};
  {
    const uint8_t src[] = {3, 3};
    const uint8_t ranges[] = {0, 1};
    float dst[2];
    ApplyPolynomialByRange(dst, src, ranges, 2, coeffs, orders, offsets, scales);
    EXPECT_EQ(6.0f, dst[0]);
    EXPECT_EQ(1.5f, dst[1]);
  }
  {
    // The range is that of the listed position.
    const int16_t src[] = {10, 20, 30};
    const uint8_t ranges[] = {0, 0, 1};
    const uint32_t indices[] = {2, 0};
    const int32_t scaleOnly[] = {0, 0};
    const double scales2[] = {1, 2};
    float dst[2];
    ApplyPolynomialByRangeAt(dst, src, indices, ranges, 2, coeffs, scaleOnly, offsets, scales2);
    EXPECT_EQ(60.0f, dst[0]);
    EXPECT_EQ(10.0f, dst[1]);
  }
  {
    // A null offset map subtracts nothing, a neighbour's map its entries.
    const uint8_t src[] = {10, 10};
    const uint8_t ranges[] = {0, 1};
    const double line[] = {0, 1};
    const double* lines[] = {line, line};
    const int32_t minus2[] = {-2, -2};
    const double map1[] = {1, 4};
    const double* maps[] = {nullptr, map1};
    const double ones[] = {1, 1};
    float dst[2];
    ApplyPolynomialByRange(dst, src, ranges, 2, lines, minus2, maps, ones);
    EXPECT_EQ(10.0f, dst[0]);
    EXPECT_EQ(6.0f, dst[1]);
  }
}

// An element of a range with an order below -2 keeps its value, which then
// meets the range's limits.
TEST(UserPolynomialRanges, SkippedElementsStillMeetTheirLimits)
{
  const double src[] = {1, 1, 1, 1, 1, 7};
  const uint8_t ranges[] = {0, 0, 0, 0, 0, 1};
  const int32_t orders[] = {-3, 0};
  const double* coeffs[] = {nullptr, nullptr};
  const double* maps[] = {nullptr, nullptr};
  const double scales[] = {1, 1};
  const double rangeLow[] = {0, 0}, rangeHigh[] = {100, 100}, clampLow[] = {-10, -10}, clampHigh[] = {110, 110};
  double dst[] = {200, 50, -50, 100, kNaN, 0};
  uint8_t flags[6] = {};
  ApplyPolynomialByRangeClamped(dst, src, flags, ranges, 6, rangeLow, rangeHigh, clampLow, clampHigh, coeffs, orders,
                                maps, scales);
  EXPECT_EQ(110.0, dst[0]);
  EXPECT_EQ(50.0, dst[1]);
  EXPECT_EQ(-10.0, dst[2]);
  EXPECT_EQ(100.0, dst[3]);
  EXPECT_TRUE(std::isnan(dst[4]));
  EXPECT_EQ(7.0, dst[5]);
  const uint8_t expected[] = {4, 0, 2, 1, 0, 0};
  EXPECT_TRUE(std::equal(flags, flags + 6, expected));
}

// ---- Dispatch ----

TEST(UserPolynomialDispatch, AcceptsExactlyFloatOrDoubleFromEveryTypeButUInt64)
{
  const double coeffs[] = {1, 2};
  for (int32_t d = -1; d <= 15; ++d)
    for (int32_t s = -1; s <= 15; ++s) {
      alignas(8) unsigned char dst[8];
      std::memset(dst, 0xAB, sizeof dst);
      alignas(8) unsigned char src[8] = {};
      const TypedPointer destination{dst, EElementType(d)};
      const TypedPointer source{src, EElementType(s)};
      const bool expected = (d == 8 || d == 9) && s >= 0 && s <= 9 && s != 7;
      EXPECT_EQ(expected, ConvertByPolynomial(destination, source, 1, coeffs, 1, 0.0, 1.0)) << d << " " << s;
      if (!expected) {
        EXPECT_TRUE(std::all_of(dst, dst + 8, [](unsigned char b) { return b == 0xAB; }));
      } else {
        const double value = d == 8 ? double(*reinterpret_cast<float*>(dst)) : *reinterpret_cast<double*>(dst);
        EXPECT_EQ(1.0, value) << d << " " << s;
      }
      EXPECT_TRUE(expected == ConvertByPolynomial(destination, source, 0, coeffs, 1, nullptr, 1.0));
    }
}

// A range that no converted pixel uses may carry any order.
TEST(UserPolynomialDispatch, UnusedRangesDoNotRefuse)
{
  const uint16_t src[] = {4, 5};
  const uint8_t ranges[] = {1, 1};
  const uint32_t indices[] = {1};
  const int32_t orders[] = {-7, 0};
  const double* coeffs[] = {nullptr, nullptr};
  const double offsets[] = {0, 0};
  const double scales[] = {1, 2};
  float dst[2] = {};
  const TypedPointer destination{dst, EElementType::Flt32};
  const TypedPointer source{const_cast<uint16_t*>(src), EElementType::UInt16};
  EXPECT_TRUE(ConvertByRangePolynomial(destination, source, ranges, 2, coeffs, orders, offsets, scales));
  EXPECT_EQ(8.0f, dst[0]);
  EXPECT_EQ(10.0f, dst[1]);
  const uint8_t mixed[] = {1, 0};
  EXPECT_TRUE(ConvertGatherByRangePolynomial(destination, source, indices, ranges, 1, coeffs, orders, offsets, scales));
  dst[0] = 3;
  EXPECT_FALSE(ConvertByRangePolynomial(destination, source, mixed, 2, coeffs, orders, offsets, scales));
  EXPECT_EQ(3.0f, dst[0]);
}

} // namespace
