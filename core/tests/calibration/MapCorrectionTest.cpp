// Gain/offset and bad-pixel correction of every numeric element type against
// a scalar reference of the step-by-step definition.

#include "core/calibration/MapCorrection.h"
#include "core/pixels/ElementType.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

using namespace qor;

namespace {

// Checks the in-place calibration kernels by running them on pseudo-random data and on hand-picked
// edge cases. RandomValues and RandomGains build the inputs, Reference recomputes one element at a
// time in plain scalar code, and SameValue compares the two results by their bits. The typed tests
// run for ten element types, and inside ForEachLevel each pass starts from a fresh copy because
// the kernels overwrite their data. The last test needs no reference: it states its expected
// numbers directly.
template <class T>
T Lowest()
{
  return std::numeric_limits<T>::lowest();
}

template <class T>
T Highest()
{
  return std::numeric_limits<T>::max();
}

// The definition, step by step: the new value in its precision, widened to
// double; integers rounded half away from zero below 1e18 in magnitude; then
// clamped with double comparisons. Integers without a gain are the exact sum
// (or the value itself). A NaN integer result is taken as lowest.
template <class T>
T Reference(T x, const float* g, const int16_t* o)
{
  // Selects the working precision below: codes 0 to 3 and 8 compute the gain step in float, the
  // others in double.
  constexpr int code = static_cast<int>(kElementTypeOf<T>);
  double v = 0.0;
  if (g != nullptr) {
    // Float and double round differently, so a reference in the wrong precision would differ in
    // the last bits. The gain is applied first and the offset added to the product, so the offset
    // itself is not scaled.
    if (code <= 3 || code == 8) {
      float f = static_cast<float>(x) * *g;
      if (o != nullptr)
        f = f + static_cast<float>(*o);
      v = f;
    } else {
      v = static_cast<double>(x) * static_cast<double>(*g);
      if (o != nullptr)
        v = v + static_cast<double>(*o);
    }
  } else if constexpr (std::is_integral_v<T>) {
    // Without a gain, integers keep every digit: x + o, or x, exactly.
    const __int128 sum = static_cast<__int128>(x) + (o != nullptr ? *o : 0);
    // The 128-bit sum cannot overflow even for 64-bit elements, so the limits are tested on the
    // true value. For int32_t, 2147483640 + 10 is 2147483650, which becomes 2147483647.
    return sum <= static_cast<__int128>(Lowest<T>())    ? Lowest<T>()
           : sum >= static_cast<__int128>(Highest<T>()) ? Highest<T>()
                                                        : static_cast<T>(sum);
  } else if (o != nullptr) {
    // Floating types add in their own precision first; widening the finished sum to double loses
    // nothing.
    v = static_cast<double>(static_cast<T>(x + static_cast<T>(*o)));
  } else {
    v = static_cast<double>(x);
  }
  if constexpr (std::is_integral_v<T>) {
    // NaN has to leave here: it would fail both limit tests below, and converting it to an integer
    // is undefined.
    if (std::isnan(v))
      return Lowest<T>();
    // Adding half and cutting the fraction takes 2.5 to 3 and -2.5 to -3. Doubles of 1e18 and more
    // have no fraction left to round.
    if (v > -1e18 && v < 1e18)
      v = v >= 0.0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
  }
  // Equality belongs to the clamp: the int64_t maximum becomes 2^63 as a double, which no longer
  // fits the type, so the final cast must not see it. A floating NaN fails both comparisons and
  // passes through unchanged.
  if (v <= static_cast<double>(Lowest<T>()))
    return Lowest<T>();
  if (v >= static_cast<double>(Highest<T>()))
    return Highest<T>();
  return static_cast<T>(v);
}

// Comparing bytes lets a NaN match an identical NaN, which == would not, and tells 0.0 from -0.0.
template <class T>
bool SameValue(T a, T b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Draws depend on the generator's state, so the order of calls is part of the test data. Elements
// 0 to 4 are overwritten with the type's limits, 0, 1 and 100.
template <class T>
std::vector<T> RandomValues(std::mt19937_64& random, std::size_t count)
{
  std::vector<T> values(count);
  for (T& value : values) {
    if constexpr (std::is_integral_v<T>) {
      // Keeps the low bits of a 64-bit draw, which covers the whole range of the type. About half
      // of the elements are then redrawn as small values.
      value = static_cast<T>(random());
      // Small values too, where the rounding of halves shows.
      if (random() % 2 == 0)
        value = static_cast<T>(static_cast<int64_t>(random() % 2001) - (std::is_signed_v<T> ? 1000 : 0));
    } else {
      std::uniform_real_distribution<double> spread(-1e6, 1e6);
      value = static_cast<T>(spread(random));
    }
  }
  const T specials[] = {Lowest<T>(), Highest<T>(), T(0), T(1), T(100)};
  for (std::size_t i = 0; i < std::size(specials) && i < count; ++i)
    values[i] = specials[i];
  return values;
}

// The eleven special gains sit at indices 10 to 20, clear of the five special values at 0 to 4, so
// extreme gains meet ordinary values and the other way round.
std::vector<float> RandomGains(std::mt19937_64& random, std::size_t count)
{
  std::uniform_real_distribution<float> spread(-4.0f, 4.0f);
  std::vector<float> gains(count);
  for (float& gain : gains)
    gain = spread(random);
  const float specials[] = {0.5f,
                            1.0f,
                            -1.0f,
                            2.0f,
                            0.0f,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            1.5f,
                            0.25f};
  for (std::size_t i = 0; i < std::size(specials) && 10 + i < count; ++i)
    gains[10 + i] = specials[i];
  return gains;
}

template <class T>
class MapCorrectionTyped : public qor::test::AllSimdLevels
{
};

using ElementTypes =
    testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;
TYPED_TEST_SUITE(MapCorrectionTyped, ElementTypes);

} // namespace

TYPED_TEST(MapCorrectionTyped, GainOffsetMatchesTheReferenceBitForBit)
{
  using T = TypeParam;
  std::mt19937_64 random(77);
  constexpr std::size_t n = 20003; // no whole number of vectors
  const std::vector<T> values = RandomValues<T>(random, n);
  const std::vector<float> gains = RandomGains(random, n);
  std::vector<int16_t> offsets(n);
  for (int16_t& offset : offsets)
    offset = static_cast<int16_t>(random());

  // The base class depends on the type parameter, so its member is only found through this->.
  this->ForEachLevel([&] {
    // Bit 0 of form passes the gains and bit 1 the offsets: 0 is clamping alone, 3 is both
    // together.
    for (int form = 0; form < 4; ++form) {
      SCOPED_TRACE(form);
      const float* gain = (form & 1) ? gains.data() : nullptr;
      const int16_t* offset = (form & 2) ? offsets.data() : nullptr;
      std::vector<T> data = values;
      ApplyGainOffset(data.data(), static_cast<uint32_t>(n), gain, offset, Lowest<T>(), Highest<T>());
      std::size_t mismatches = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const T expected = Reference(values[i], gain ? gain + i : nullptr, offset ? offset + i : nullptr);
        // The counter moves for each mismatch, but only the first five are printed. Unary + prints
        // 8-bit elements as numbers instead of characters.
        if (!SameValue(data[i], expected) && mismatches++ < 5)
          ADD_FAILURE() << "element " << i << ": " << +values[i] << " gain " << (gain ? gain[i] : 1.0f) << " offset "
                        << (offset ? offset[i] : 0) << " gives " << +data[i] << ", expected " << +expected;
      }
      EXPECT_EQ(mismatches, 0u);
    }
  });
}

TYPED_TEST(MapCorrectionTyped, BadPixelReplacementChainsInIndexOrder)
{
  using T = TypeParam;
  std::vector<T> data = {T(10), T(20), T(30), T(40), T(50)};
  // Pixel 1 takes pixel 0, pixel 2 pixel 1 (already replaced): a chain. Pixel
  // 3 names a pixel outside the image and is left alone; pixel 4 takes the
  // later pixel 3.
  const std::vector<uint32_t> replacement = {0, 0, 1, 99, 3};
  // Pixel 2 ends as 10, not 20, because pixel 1 was already overwritten when it was read.
  ApplyBadPixelReplacement(data.data(), 5, replacement.data());
  EXPECT_EQ(data, (std::vector<T>{T(10), T(10), T(10), T(40), T(40)}));
}

TYPED_TEST(MapCorrectionTyped, BadPixelReplacementMatchesTheReference)
{
  using T = TypeParam;
  std::mt19937_64 random(5);
  constexpr uint32_t n = 4099; // no whole number of blocks
  std::vector<uint32_t> replacement(n);
  // A pixel that names itself keeps its value, so this is the map without bad pixels.
  std::iota(replacement.begin(), replacement.end(), 0u);
  for (uint32_t i = 0; i < n; ++i) {
    // Of 100 draws, 0 to 2 pick any pixel, 3 the previous one and 4 an index outside; the other 95
    // leave the pixel alone.
    const uint64_t pick = random() % 100;
    if (pick < 3)
      replacement[i] = static_cast<uint32_t>(random() % n); // anywhere, earlier or later
    else if (pick < 4)
      replacement[i] = i == 0 ? 0 : i - 1; // chains
    else if (pick < 5)
      replacement[i] = n + static_cast<uint32_t>(random() % 10); // outside: left alone
  }
  const std::vector<T> values = RandomValues<T>(random, n);
  std::vector<T> expected = values;
  // Works in place and upwards, so earlier sources are read after their replacement and later ones
  // before it.
  for (uint32_t i = 0; i < n; ++i)
    if (replacement[i] < n)
      expected[i] = expected[replacement[i]];
  this->ForEachLevel([&] {
    std::vector<T> data = values;
    ApplyBadPixelReplacement(data.data(), n, replacement.data());
    EXPECT_EQ(std::memcmp(data.data(), expected.data(), n * sizeof(T)), 0);
  });
}

TEST(MapCorrection, GainOffsetCases)
{
  const float gain2 = 2.0f;
  const float half = 0.5f;
  const float one = 1.0f;
  const int16_t minus10 = -10;
  const int16_t plus10 = 10;
  const float nanGain = std::numeric_limits<float>::quiet_NaN();

  // x is a by-value copy that the call corrects in place, so the lambda can return the result.
  const auto u16 = [](uint16_t x, const float* g, const int16_t* o) {
    ApplyGainOffset<uint16_t>(&x, 1, g, o, 0, 65535);
    return x;
  };
  // 5 - 10 is -5, which clamps to 0 rather than wrapping; 40000 * 2 is 80000 and stops at 65535.
  EXPECT_EQ(u16(5, nullptr, &minus10), 0);
  EXPECT_EQ(u16(40000, &gain2, nullptr), 65535);

  std::vector<int16_t> halves = {3, 5, -3, -5, 1};
  const std::vector<float> halfGains(5, half);
  // The products are 1.5, 2.5, -1.5, -2.5 and 0.5. Rounding halves to even would give 2 for the
  // second, not 3.
  ApplyGainOffset<int16_t>(halves.data(), 5, halfGains.data(), nullptr, -32768, 32767);
  EXPECT_EQ(halves, (std::vector<int16_t>{2, 3, -2, -3, 1}));

  int32_t top = 2147483640;
  ApplyGainOffset<int32_t>(&top, 1, nullptr, &plus10, Lowest<int32_t>(), Highest<int32_t>());
  EXPECT_EQ(top, 2147483647);
  uint32_t small = 5;
  ApplyGainOffset<uint32_t>(&small, 1, nullptr, &minus10, 0, Highest<uint32_t>());
  EXPECT_EQ(small, 0u);
  // Above 2^24 the gain step keeps every integer digit.
  uint32_t wide = 16777217;
  ApplyGainOffset<uint32_t>(&wide, 1, &one, nullptr, 0, Highest<uint32_t>());
  EXPECT_EQ(wide, 16777217u);
  // A double cannot hold 2^62 + 1, so this passes only if the sum stays in integers.
  int64_t exact = (int64_t{1} << 62) + 1;
  ApplyGainOffset<int64_t>(&exact, 1, nullptr, &minus10, Lowest<int64_t>(), Highest<int64_t>());
  EXPECT_EQ(exact, (int64_t{1} << 62) - 9);
  // Three below the maximum plus 10 would wrap to 6 in 64-bit arithmetic.
  uint64_t ceiling = Highest<uint64_t>() - 3;
  ApplyGainOffset<uint64_t>(&ceiling, 1, nullptr, &plus10, 0, Highest<uint64_t>());
  EXPECT_EQ(ceiling, Highest<uint64_t>());

  float f = -5.0f;
  ApplyGainOffset<float>(&f, 1, &gain2, nullptr, Lowest<float>(), Highest<float>());
  EXPECT_EQ(f, -10.0f);
  // 6e38 exceeds the float range, so the product has to come back as the upper bound, not as
  // infinity.
  f = 3e38f;
  ApplyGainOffset<float>(&f, 1, &gain2, nullptr, Lowest<float>(), Highest<float>());
  EXPECT_EQ(f, Highest<float>());
  f = 1.0f;
  ApplyGainOffset<float>(&f, 1, &nanGain, nullptr, Lowest<float>(), Highest<float>());
  EXPECT_TRUE(std::isnan(f));
  int16_t nanInteger = 7;
  ApplyGainOffset<int16_t>(&nanInteger, 1, &nanGain, nullptr, -32768, 32767);
  EXPECT_EQ(nanInteger, -32768);
  // Bounds narrower than the type clamp too.
  uint8_t narrow = 200;
  ApplyGainOffset<uint8_t>(&narrow, 1, &one, nullptr, 10, 100);
  EXPECT_EQ(narrow, 100);
}
