// The Brenor engine against its scalar reference: derived values, single
// values, range conversions and the inverses, in the linear and the
// linearized count form.

#include "core/convert/BrenorEngine.h"

#include "core/tests/convert/RadiometricReference.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::test::SRefBrenor;

struct SSetUp
{
  bool linearized;
  SObjectParameterValues scene;
};

// Four cases: each count form with the base scene, then with a stored atmospheric transmission of
// 0.85 and an optics transmission of 1. The vector holds copies, so editing scene leaves the case
// already stored as it was. Tests that take SetUps()[0] rely on the linear form with the base
// scene coming first.
std::vector<SSetUp> SetUps()
{
  std::vector<SSetUp> out;
  for (bool linearized : {false, true}) {
    SObjectParameterValues scene = test::MakeBrenorScene();
    out.push_back({linearized, scene});
    scene.atmosphericTransmission = 0.85f;
    scene.extOpticsTransmission = 1.0f;
    out.push_back({linearized, scene});
  }
  return out;
}

// The engine is returned by value and outlives the two local calibrations, so this helper works
// only as long as Reset keeps no pointer to its arguments.
CBrenorEngine MakeEngine(const SSetUp& s)
{
  const SBrenorCountCalibration counts = test::MakeBrenorCounts(s.linearized);
  const SBrenorPlanckCalibration planck = test::MakeBrenorPlanck();
  CBrenorEngine e;
  e.Reset(&counts, &s.scene, &planck);
  return e;
}

SRefBrenor MakeRef(const SSetUp& s)
{
  return SRefBrenor(test::MakeBrenorCounts(s.linearized), s.scene, test::MakeBrenorPlanck());
}

// Compares the bytes, which differs from ==: 0.0f and -0.0f are unequal here, while two NaNs with
// the same bits are equal.
bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(BrenorEngine, NewEngine)
{
  CBrenorEngine e;
  SObjectParameterValues block;
  EXPECT_FALSE(e.GetObjectParameters(block));
  EXPECT_FALSE(e.HasObjectParameters());
  // Without a count calibration the raw signal is the count.
  for (int32_t n : {1, 7, 1234, 65535})
    EXPECT_EQ(e.RawSignal(n), double(n));
  // Count 0 stays 0, yet a negative count is raised to 1 and one above 16 bits is lowered to
  // 65535, so out-of-range input does not turn into count 0.
  EXPECT_EQ(e.RawSignal(0), 0.0);
  EXPECT_EQ(e.RawSignal(70000), 65535.0);
  EXPECT_EQ(e.RawSignal(-5), 1.0);
  EXPECT_EQ(e.GetGain(), 0.0);
}

TEST(BrenorEngine, DerivedValuesMatchTheReference)
{
  for (const SSetUp& s : SetUps()) {
    SCOPED_TRACE(s.linearized);
    const CBrenorEngine e = MakeEngine(s);
    const SRefBrenor ref = MakeRef(s);
    // Exact equality on doubles: the engine has to compute in the same order and precision as the
    // reference. Reordering a product can change the last bit and fail here.
    EXPECT_EQ(e.GetTransmission(), ref.tau);
    EXPECT_EQ(e.GetGain(), ref.gain);
    EXPECT_EQ(e.GetOffset(), ref.offset);
    EXPECT_EQ(e.GetLimits().lowerClamp, ref.lc);
    EXPECT_EQ(e.GetLimits().lowerBand, ref.lb);
    EXPECT_EQ(e.GetLimits().upperBand, ref.ub);
    EXPECT_EQ(e.GetLimits().upperClamp, ref.uc);
    SObjectParameterValues block;
    ASSERT_TRUE(e.GetObjectParameters(block));
    EXPECT_EQ(block.emissivity, s.scene.emissivity);
  }
}

TEST(BrenorEngine, SingleValuesMatchTheReference)
{
  for (const SSetUp& s : SetUps()) {
    SCOPED_TRACE(s.linearized);
    const CBrenorEngine e = MakeEngine(s);
    const SRefBrenor ref = MakeRef(s);
    for (int32_t n = 0; n < 65536; n += 89) {
      uint8_t flag = 0xEE;
      // The second argument of Value picks the quantity: 0 the object signal, 1 the radiance, 2
      // the temperature. The flag starts as 0xEE so that a call which writes no flag is noticed.
      const auto o = ref.Value(n, 0);
      ASSERT_EQ(e.ObjectSignalOf(n, &flag), o.value) << n;
      ASSERT_EQ(flag, o.flag) << n;
      ASSERT_EQ(e.RadianceOf(n, &flag), ref.Value(n, 1).value) << n;
      ASSERT_EQ(e.TemperatureOf(n, &flag), ref.Value(n, 2).value) << n;
      ASSERT_EQ(e.RawSignal(n), ref.Raw(n));
    }
  }
}

TEST(BrenorEngine, RangeConversionsEqualTheSingleValues)
{
  const SSetUp s = SetUps()[0];
  const CBrenorEngine e = MakeEngine(s);
  std::vector<float> out(65536);
  std::vector<uint8_t> flags(65536);
  ASSERT_TRUE(e.ConvertRangeToObjectSignal(0, 65535, out.data(), flags.data()));
  // The range starts at count 0, so out[n] belongs to count n. The loop leaves out count 0 because
  // the range form marks it invalid and the single-value form does not.
  for (uint32_t n = 1; n < 65536; ++n) {
    uint8_t flag = 0;
    const double v = e.ObjectSignalOf(int32_t(n), &flag);
    ASSERT_TRUE(SameBits(out[n], float(v))) << n;
    ASSERT_EQ(flags[n], flag) << n;
  }
  // Count 0: invalid and clamped at the bottom.
  EXPECT_EQ(flags[0], 0x22);
  EXPECT_EQ(out[0], float(e.GetLimits().lowerClamp * e.GetGain() - e.GetOffset()));
  // Count 1 has the raw signal (1 - 1000) * 0.5 = -499.5, below the lower clamp.
  EXPECT_EQ(flags[1], FlagBelow);
  bool outsideBand = false;
  for (uint32_t n = 0; n < 65536; ++n)
    outsideBand |= flags[n] == FlagOutsideBand;
  EXPECT_TRUE(outsideBand);

  ASSERT_TRUE(e.ConvertRangeToRadiance(1000, 1999, out.data(), flags.data()));
  for (uint32_t i = 0; i < 1000; ++i)
    ASSERT_TRUE(SameBits(out[i], float(e.RadianceOf(int32_t(1000 + i), nullptr))));

  for (ETempType scale : {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine}) {
    ASSERT_TRUE(e.ConvertRangeToTemperature(0, 65535, out.data(), flags.data(), scale));
    for (uint32_t n = 1; n < 65536; n += 7) {
      double expected = 0;
      ASSERT_TRUE(KelvinToScale(e.TemperatureOf(int32_t(n), nullptr), scale, expected));
      ASSERT_TRUE(SameBits(out[n], float(expected))) << n;
    }
  }
}

// Passing null for the flags changes the values as well as dropping the marks: signals outside the
// clamps come out as computed.
TEST(BrenorEngine, RangeConversionsWithoutFlagsDoNotClamp)
{
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  std::vector<float> out(3);
  ASSERT_TRUE(e.ConvertRangeToObjectSignal(0, 2, out.data(), nullptr));
  // Count 0 has raw signal 0 here, so raw * gain - offset leaves -offset, where the flagged form
  // returns the value at the lower clamp.
  EXPECT_EQ(out[0], float(-e.GetOffset()));
  EXPECT_EQ(out[1], float(e.RawSignal(1) * e.GetGain() - e.GetOffset()));
  ASSERT_TRUE(e.ConvertRangeToRadiance(0, 0, out.data(), nullptr));
  EXPECT_EQ(out[0], float(-e.GetOffset() / CBrenorEngine::kRadianceDivisor));
  ASSERT_TRUE(e.ConvertRangeToTemperature(0, 0, out.data(), nullptr, ETempType::Celsius));
  EXPECT_EQ(out[0], float(-273.15));
}

TEST(BrenorEngine, RangeSpans)
{
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  std::vector<float> out(2, -7.0f);
  std::vector<uint8_t> flags(2, 0xEE);
  // A scale outside 0-3 writes flags but no values.
  ASSERT_TRUE(e.ConvertRangeToTemperature(5000, 5001, out.data(), flags.data(), ETempType(7)));
  EXPECT_EQ(out, std::vector<float>(2, -7.0f));
  EXPECT_EQ(flags[0], FlagInBand);
  flags.assign(2, 0xEE);
  // A first count one above the last is the empty range and succeeds; a larger gap is refused.
  // None of these three calls may write, which the two checks at the end confirm.
  EXPECT_TRUE(e.ConvertRangeToObjectSignal(5001, 5000, out.data(), flags.data()));
  EXPECT_FALSE(e.ConvertRangeToObjectSignal(5002, 5000, out.data(), flags.data()));
  EXPECT_FALSE(e.ConvertRangeToTemperature(65535, 0, out.data(), flags.data(), ETempType::Kelvin));
  EXPECT_EQ(out, std::vector<float>(2, -7.0f));
  EXPECT_EQ(flags, std::vector<uint8_t>(2, 0xEE));
}

TEST(BrenorEngine, CountForms)
{
  SBrenorCountCalibration counts;
  counts.countOffset = -1000;
  counts.countScale = 0.5f;
  CBrenorEngine e;
  e.Reset(&counts, nullptr, nullptr);
  // (3000 - 1000) * 0.5 = 1000; the next check runs it back as 1000 / 0.5 + 1000 = 3000.
  EXPECT_EQ(e.RawSignal(3000), 1000.0);
  EXPECT_EQ(e.CountOfRawSignal(1000.0, nullptr), 3000);
  counts.linearize = 1;
  counts.countOffset = 0;
  counts.linearizeGain = 0.001f;
  counts.linearizeOrigin = 0;
  e.Reset(&counts, nullptr, nullptr);
  EXPECT_EQ(e.RawSignal(1000), 100000.0); // the single-precision product is exactly 1
  // Hostile offsets wrap instead of overflowing.
  counts.linearize = 0;
  counts.countOffset = std::numeric_limits<int32_t>::max();
  e.Reset(&counts, nullptr, nullptr);
  // 2147483647 + 1 wraps to -2147483648, and half of that is -1073741824. Signed overflow is
  // undefined in C++, so the engine cannot use a plain int32_t addition here.
  EXPECT_EQ(e.RawSignal(1), double(std::numeric_limits<int32_t>::min()) * 0.5);
}

TEST(BrenorEngine, TransmissionAndBackground)
{
  const SBrenorCountCalibration counts = test::MakeBrenorCounts();
  const SBrenorPlanckCalibration planck = test::MakeBrenorPlanck();
  SObjectParameterValues scene = test::MakeBrenorScene();
  CBrenorEngine e;
  scene.atmosphericTransmission = 0.85f;
  e.Reset(&counts, &scene, &planck);
  EXPECT_EQ(e.GetTransmission(), double(0.85f));
  scene.atmosphericTransmission = 0.0f;
  e.SetObjectParameters(&scene);
  const double computed = e.GetTransmission();
  EXPECT_NE(computed, double(0.85f));
  scene.atmosphericTransmission = -0.5f;
  e.SetObjectParameters(&scene);
  EXPECT_EQ(e.GetTransmission(), computed);

  // The optics term only below an optics transmission of 1.
  scene.extOpticsTransmission = 1.0f;
  e.SetObjectParameters(&scene);
  const double withoutOptics = e.GetOffset();
  scene.extOpticsTransmission = 0.9f;
  e.SetObjectParameters(&scene);
  const double tau = e.GetTransmission();
  const double eps = double(scene.emissivity);
  // Optics with transmission t add (1 - t) / (t * tau * eps) times the signal of their own
  // temperature to the offset. For t = 0.9 and eps = 0.92 the weight is about 0.121 / tau. The
  // tolerance is needed because the left side is a difference of two rounded offsets.
  EXPECT_NEAR(e.GetOffset() - withoutOptics,
              (1 - double(0.9f)) / (double(0.9f) * tau * eps) * e.SignalOfTemperature(scene.extOpticsTemp), 1e-9);

  // Emissivity 0: gain and offset 0, every value 0.
  scene.emissivity = 0.0f;
  e.SetObjectParameters(&scene);
  EXPECT_EQ(e.GetGain(), 0.0);
  EXPECT_EQ(e.GetOffset(), 0.0);
  EXPECT_EQ(e.ObjectSignalOf(20000, nullptr), 0.0);
  EXPECT_EQ(e.TemperatureOf(20000, nullptr), 0.0);

  // Clearing the block keeps the derived values.
  e.SetObjectParameters(nullptr);
  EXPECT_FALSE(e.HasObjectParameters());
}

TEST(BrenorEngine, FlagsAtTheBandAndClampLimits)
{
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  const SBandLimits& lim = e.GetLimits();
  int seen[5] = {};
  for (int32_t n = 1; n < 65536; ++n) {
    const double raw = e.RawSignal(n);
    uint8_t flag = 0xEE;
    const double s = e.ObjectSignalOf(n, &flag);
    if (raw > lim.upperClamp) {
      ASSERT_EQ(flag, FlagAbove) << n;
      ASSERT_EQ(s, lim.upperClamp * e.GetGain() - e.GetOffset());
    } else if (raw < lim.lowerClamp) {
      ASSERT_EQ(flag, FlagBelow) << n;
      ASSERT_EQ(s, lim.lowerClamp * e.GetGain() - e.GetOffset());
    } else {
      // Between a band end and its clamp, the ends included: kept, flag 1.
      ASSERT_EQ(flag, lim.lowerBand < raw && raw < lim.upperBand ? FlagInBand : FlagOutsideBand) << n;
      ASSERT_EQ(s, raw * e.GetGain() - e.GetOffset());
    }
    // Each branch has asserted the flag by now, and a failed ASSERT leaves the test, so an
    // unexpected value such as 0xEE cannot index past the array.
    ++seen[flag];
  }
  EXPECT_GT(seen[FlagInBand], 0);
  EXPECT_GT(seen[FlagOutsideBand], 0);
  EXPECT_GT(seen[FlagBelow], 0);
  EXPECT_GT(seen[FlagAbove], 0);
}

// The single-value form treats count 0 as an ordinary low count, while the range form adds the
// invalid mark to the same count.
TEST(BrenorEngine, ScalarCountZeroIsBelowNotInvalid)
{
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  uint8_t flag = 0;
  e.ObjectSignalOf(0, &flag);
  EXPECT_EQ(flag, FlagBelow);
}

TEST(BrenorEngine, InversesComeBackToTheCount)
{
  for (const SSetUp& s : SetUps()) {
    SCOPED_TRACE(s.linearized);
    const CBrenorEngine e = MakeEngine(s);
    const SRefBrenor ref = MakeRef(s);
    int inBand = 0;
    for (int32_t n = 1; n < 65536; n += 61) {
      uint8_t flag = 0;
      const double signal = e.ObjectSignalOf(n, &flag);
      // Clamped values no longer tell their count, so the round trip starts from values inside the
      // band.
      if (flag != FlagInBand)
        continue;
      ++inBand;
      // The linearized inverse truncates: it may land one count below.
      const int32_t slack = s.linearized ? 1 : 0;
      uint8_t back = 0xEE;
      ASSERT_NEAR(e.CountOfObjectSignal(signal, &back), n, slack);
      EXPECT_EQ(back, 0);
      ASSERT_NEAR(e.CountOfRadiance(e.RadianceOf(n, nullptr), &back), n, slack);
      ASSERT_NEAR(e.CountOfTemperature(e.TemperatureOf(n, nullptr), &back), n, slack);
      ASSERT_EQ(e.CountOfObjectSignal(signal, nullptr), ref.CountOfSignal(signal));
      ASSERT_EQ(e.CountOfTemperature(e.TemperatureOf(n, nullptr), nullptr),
                ref.CountOfSignal(ref.S(e.TemperatureOf(n, nullptr))));
    }
    EXPECT_GT(inBand, 150);
  }
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  uint8_t flag = 0xEE;
  const double radiance = e.RadianceOf(12345, &flag);
  ASSERT_EQ(flag, FlagInBand);
  EXPECT_EQ(e.CountOfRadiance(radiance, nullptr), 12345);
}

TEST(BrenorEngine, InverseCountsAreHeldAndFlagged)
{
  const CBrenorEngine e = MakeEngine(SetUps()[0]);
  uint8_t flag = 0;
  // Results are held to 1..65535: a signal far too low answers with count 1, which leaves 0 for a
  // raw signal of exactly 0 and for NaN.
  EXPECT_EQ(e.CountOfObjectSignal(1e12, &flag), 65535);
  EXPECT_EQ(flag, FlagAbove);
  EXPECT_EQ(e.CountOfObjectSignal(-1e12, &flag), 1);
  EXPECT_EQ(flag, FlagBelow);
  EXPECT_EQ(e.CountOfTemperature(5000.0, &flag), 65535);
  EXPECT_EQ(flag, FlagAbove);
  EXPECT_EQ(e.CountOfRawSignal(-1e6, &flag), 1);
  EXPECT_EQ(flag, FlagBelow);
  // By the linear formula a raw signal of 0 would be count 1000, as (1000 - 1000) * 0.5 = 0. It is
  // answered with count 0 instead, which the flag reports as a normal result.
  EXPECT_EQ(e.CountOfRawSignal(0.0, &flag), 0);
  EXPECT_EQ(flag, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(e.CountOfObjectSignal(nan, &flag), 0);
  EXPECT_EQ(flag, FlagInvalid);
  EXPECT_EQ(e.CountOfRadiance(nan, &flag), 0);
  EXPECT_EQ(flag, FlagInvalid);
  EXPECT_EQ(e.CountOfTemperature(nan, &flag), 0);
  EXPECT_EQ(flag, FlagInvalid);
  // The radiance search ends at the clamps.
  EXPECT_EQ(e.CountOfRadiance(1e9, &flag), e.CountOfRawSignal(e.GetLimits().upperClamp, nullptr));
}

TEST(BrenorEngine, NotANumberRawSignalIsInvalid)
{
  SBrenorCountCalibration counts = test::MakeBrenorCounts();
  // Any count times NaN is NaN, and NaN fails every < and > against the limits, so the clamp
  // comparisons alone would not catch it; it must be detected separately.
  counts.countScale = std::numeric_limits<float>::quiet_NaN();
  const SObjectParameterValues scene = test::MakeBrenorScene();
  const SBrenorPlanckCalibration planck = test::MakeBrenorPlanck();
  CBrenorEngine e;
  e.Reset(&counts, &scene, &planck);
  uint8_t flag = 0;
  e.ObjectSignalOf(100, &flag);
  EXPECT_EQ(flag, FlagInvalid);
  std::vector<float> out(2);
  std::vector<uint8_t> flags(2);
  ASSERT_TRUE(e.ConvertRangeToRadiance(0, 1, out.data(), flags.data()));
  EXPECT_EQ(flags[1], FlagInvalid);
}

} // namespace
