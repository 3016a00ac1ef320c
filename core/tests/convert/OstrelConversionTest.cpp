// The engine's conversions of single counts, count runs and values back to
// counts.

#include "core/convert/OstrelEngine.h"

#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/tests/convert/OstrelTestSupport.h"
#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using qor::ETempType;
using qor::reduce::COstrelEngine;
using namespace qor::test;

// Three entries name no scale: Error, 7 and -1. Conversions must take each of them as kelvin, so
// loops over this list also cover the fallback.
constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine,
                                 ETempType::Error,   ETempType(7),          ETempType(-1)};

// No corrections; scale 2, offset 3; thresholds 100 and 1000, clamps 50 and
// 2000.
std::unique_ptr<COstrelEngine> LimitEngine(bool limits)
{
  auto e = MakeEngine();
  // A signal is the processed count times the scale minus the offset, so count 500 gives 500 * 2 -
  // 3 = 997.
  e->signalScale = 2.0;
  e->signalOffset = 3.0;
  e->signalToRadiance = {0.5, 0.25, 1e-4};
  e->calibration = {520000.0f, 1480.0f, 1.0f};
  SetLimits(*e, 100.0, 1000.0, 50.0, 2000.0);
  // The switch is written straight into the field. SetLimitsEnabled would derive the limits again
  // and replace the four values just set.
  e->limitsEnabled = limits;
  return e;
}

TEST(OstrelCountSteps, EveryFlagCase)
{
  // The thresholds are inclusive: 100 and 1000 already carry 0x01, and so does 60, which lies
  // between low clamp and low threshold and keeps its value. Beyond a clamp only the clamp's bit
  // is set: 40 becomes 50 with 0x02, 2500 becomes 2000 with 0x04. Count 0 stands for -1 with 0x20;
  // with limits on, that -1 is itself raised to 50, which gives 0x22.
  const struct
  {
    uint16_t count;
    bool limits;
    double processed;
    uint8_t flag;
    int32_t status;
  } cases[] = {
      {0, false, -1.0, 0x20, 1},      {0, true, 50.0, 0x22, 3},      {500, true, 500.0, 0x00, 1},
      {1000, true, 1000.0, 0x01, 4},  {100, true, 100.0, 0x01, 4},   {60, true, 60.0, 0x01, 4},
      {40, true, 50.0, 0x02, 3},      {1500, true, 1500.0, 0x01, 4}, {2500, true, 2000.0, 0x04, 2},
      {2500, false, 2500.0, 0x00, 1}, {40, false, 40.0, 0x00, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.limits ? " limits on" : " limits off"));
    const auto e = LimitEngine(c.limits);
    const double signal = c.processed * 2.0 - 3.0;
    // The 0xEE fill shows a flag that was never written, and also one that was merely ORed into
    // the old byte.
    uint8_t flag = 0xEE;
    EXPECT_EQ(e->CountToSignal(c.count, &flag), signal);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(e->CountToSignal(c.count, nullptr), signal);
    flag = 0xEE;
    // The terms are grouped as the engine groups them. Another grouping of the same quadratic may
    // round differently and break the exact comparison.
    EXPECT_EQ(e->CountToCorrectedSignal(c.count, &flag), (signal * 0.25 + 0.5) + (signal * 1e-4) * signal);
    EXPECT_EQ(flag, c.flag);
    for (const ETempType scale : kScales) {
      flag = 0xEE;
      EXPECT_EQ(e->CountToTemperature(c.count, &flag, scale), RefTemperature(*e, signal, scale));
      EXPECT_EQ(flag, c.flag);
    }

    // No case expects status 0, so a status that was not written fails. The codes are 1 for an
    // unflagged or unlimited count, 2 for the high clamp, 3 for the low clamp and 4 for a value at
    // or past a threshold.
    int32_t status = 0;
    EXPECT_EQ(e->CountToSignalStatus(c.count, &status), signal);
    EXPECT_EQ(status, c.status);
    status = 0;
    EXPECT_EQ(e->CountToKelvinStatus(c.count, &status), RefTemperature(*e, signal, ETempType::Kelvin));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(e->CountToSignalStatus(c.count, nullptr), signal);

    // The frame kernel of one count takes the same steps.
    double kernel = 0.0;
    uint8_t kernelFlag = 0xEE;
    qor::reduce::ConvertToScaledSignal(*e, &kernel, &c.count, &kernelFlag, 1);
    EXPECT_EQ(kernel, signal);
    EXPECT_EQ(kernelFlag, c.flag);
  }
}

TEST(OstrelCountSteps, ProcessedCountOfAStatusCount)
{
  auto e = MakeBoundEngine(DriftModel(), {2, 1.0625f, 3.5f});
  const auto temps = SensorTemps();
  // The drift gain and offset stay at 1 and 0 after set-up until this call works them out from the
  // sensor temperatures.
  e->UpdateDrift(&temps);
  // Count 0 is the invalid marker and skips drift and correction. Wider integers are first brought
  // into range: above 65535 becomes 65535, and below 0 becomes 1 rather than 0, so a negative
  // number is not mistaken for the marker.
  EXPECT_EQ(e->CountToProcessed(0), -1.0);
  EXPECT_EQ(e->CountToProcessed(70000), e->CountToProcessed(65535));
  EXPECT_EQ(e->CountToProcessed(-5), e->CountToProcessed(1));
  // Drift comes first, then the correction's offset is taken off, and only then is its gain
  // applied. Swapping the last two steps would scale the offset wrongly.
  const double x = (1234.0 * e->driftGain + e->driftOffset - double(3.5f)) * double(1.0625f);
  EXPECT_EQ(e->CountToProcessed(1234), x);
  int32_t status = 0;
  EXPECT_EQ(e->ClampToLimits(x, &status), e->minClamp); // below the low clamp of this range
  EXPECT_EQ(status, 3);
  EXPECT_EQ(e->ClampToLimits(1e9, &status), e->maxClamp);
  EXPECT_EQ(status, 2);
}

// Every count of a range with drift, count correction and limits against
// the steps written out plainly.
TEST(OstrelCountSteps, EveryCountOfABoundRange)
{
  for (const bool limits : {true, false}) {
    auto e = MakeBoundEngine(DriftModel(), {2, 1.0625f, 3.5f});
    const auto temps = SensorTemps();
    e->UpdateDrift(&temps);
    e->SetLimitsEnabled(limits);
    uint8_t seen = 0;
    // The counter is 32 bits wide because a 16-bit one would wrap from 65535 to 0 and the loop
    // would not end.
    for (uint32_t count = 0; count <= 65535; ++count) {
      const SRefPixel p = RefScaledSignal(*e, uint16_t(count));
      uint8_t flag = 0xEE;
      ASSERT_EQ(e->CountToSignal(uint16_t(count), &flag), p.value) << count;
      ASSERT_EQ(flag, p.flag) << count;
      ASSERT_EQ(e->CountToCorrectedSignal(uint16_t(count), nullptr), RefCorrected(*e, p.value)) << count;
      ASSERT_EQ(e->CountToTemperature(uint16_t(count), nullptr, ETempType::Fahrenheit),
                RefTemperature(*e, p.value, ETempType::Fahrenheit))
          << count;
      seen |= flag;
    }
    // Over the whole range 0x20, 0x04, 0x02 and 0x01 must each turn up, which makes 0x27. With
    // limits off only the marker of count 0 is left.
    EXPECT_EQ(seen, limits ? 0x27 : 0x20);
  }
}

TEST(OstrelCountSteps, SignalNotAboveZeroIsZeroKelvin)
{
  auto e = LimitEngine(false);
  // The large offset drives the signal negative: 100 * 2 - 1000000 = -999800. Such a signal has no
  // temperature, so the result is absolute zero, which is then converted to the wanted scale as
  // usual.
  e->signalOffset = 1e6;
  EXPECT_EQ(e->CountToTemperature(100, nullptr, ETempType::Kelvin), 0.0);
  EXPECT_EQ(e->CountToTemperature(100, nullptr, ETempType::Celsius), -273.15);
  EXPECT_EQ(e->CountToTemperature(100, nullptr, ETempType::Fahrenheit), -459.67);
  EXPECT_EQ(e->CountToTemperature(100, nullptr, ETempType::Rankine), 0.0);
  EXPECT_EQ(e->SignalToKelvin(0.0), 0.0);
  EXPECT_EQ(e->SignalToKelvin(-1.0), 0.0);
}

TEST(OstrelCountRuns, EqualTheSingleCounts)
{
  auto e = MakeBoundEngine(DriftModel());
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  // One element more than the 65536 possible counts leaves room to see a write past the end of a
  // run.
  std::vector<float> values(65537, -9.0f);
  std::vector<uint8_t> flags(65537, 0xEE);
  // Both ends belong to the run, so this writes 16384 values and must leave element 16384 alone.
  e->CountRangeToSignal(0, 16383, values.data(), flags.data());
  for (uint16_t c = 0; c <= 16383; ++c) {
    uint8_t flag = 0;
    ASSERT_EQ(values[c], float(e->CountToSignal(c, &flag))) << c;
    ASSERT_EQ(flags[c], flag) << c;
  }
  EXPECT_EQ(values[16384], -9.0f);
  EXPECT_EQ(flags[16384], 0xEE);

  const std::vector<uint8_t> flagsBefore = flags;
  // Output starts at element 0 whatever the first count is: count 100 lands in values[0]. A null
  // flag pointer is allowed and means that no flags are stored.
  e->CountRangeToCorrectedSignal(100, 65535, values.data(), nullptr);
  for (uint32_t c = 100; c <= 65535; ++c)
    ASSERT_EQ(values[c - 100], float(e->CountToCorrectedSignal(uint16_t(c), nullptr))) << c;
  EXPECT_EQ(flags, flagsBefore);

  for (const ETempType scale : kScales) {
    // Equal ends make a run of one count.
    e->CountRangeToTemperature(7, 7, values.data(), flags.data(), scale);
    uint8_t flag = 0;
    EXPECT_EQ(values[0], float(e->CountToTemperature(7, &flag, scale)));
    EXPECT_EQ(flags[0], flag);
  }
  // An unknown scale stores kelvin.
  e->CountRangeToTemperature(3000, 3000, values.data(), nullptr, ETempType(9));
  EXPECT_EQ(values[0], float(e->CountToTemperature(3000, nullptr, ETempType::Kelvin)));
}

TEST(OstrelCountRuns, LastBelowFirstWritesNothing)
{
  auto e = MakeBoundEngine();
  std::vector<float> values(8, -9.0f);
  std::vector<uint8_t> flags(8, 0xEE);
  // A length of last - first + 1 would be -4 here, or huge if taken as unsigned, so the order of
  // the ends has to be tested. The run from 1 to 0 further down is the case where that length is
  // exactly 0.
  e->CountRangeToSignal(10, 5, values.data(), flags.data());
  e->CountRangeToCorrectedSignal(65535, 0, values.data(), flags.data());
  e->CountRangeToTemperature(1, 0, values.data(), flags.data(), ETempType::Celsius);
  EXPECT_EQ(values, std::vector<float>(8, -9.0f));
  EXPECT_EQ(flags, std::vector<uint8_t>(8, 0xEE));
}

// --- Back to counts ---------------------------------------------------------------

TEST(OstrelToCount, RoundingAndSaturation)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Halves round away from zero, so 0.5 gives 1 and 2.5 gives 3. What rounds below 1 is stored as
  // 1 with 0x02, because 0 is kept for the invalid marker. What rounds above 65535 is stored as
  // 65535 with 0x04: 65535.5 would become 65536. NaN joins the high side.
  const struct
  {
    double processed;
    uint16_t count;
    uint8_t flag;
  } cases[] = {
      {0.4, 1, 0x02},       {-3.0, 1, 0x02},     {-70000.0, 1, 0x02}, {-1e300, 1, 0x02},   {0.5, 1, 0x00},
      {2.5, 3, 0x00},       {16000.5, 16001, 0}, {65534.4, 65534, 0}, {65535.0, 65535, 0}, {65535.5, 65535, 0x04},
      {1e300, 65535, 0x04}, {nan, 65535, 0x04},  {-0.0, 1, 0x02},
  };
  // Scale 1 and offset 0: the signal is the processed count.
  auto e = MakeEngine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.processed);
    uint8_t flag = 0xEE;
    EXPECT_EQ(e->SignalToCount(c.processed, &flag), c.count);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(e->SignalToCount(c.processed, nullptr), c.count);
  }
  EXPECT_EQ(e->ProcessedToCount(2.5), 3);
  EXPECT_EQ(e->ProcessedToCount(-1.0), 0);
  // Only exactly -1 is the marker. -0.7 would also round to -1, so the marker has to be tested
  // before rounding.
  EXPECT_EQ(e->ProcessedToCount(-0.7), 1);
  EXPECT_EQ(e->ProcessedToCount(nan), 65535);
  EXPECT_EQ(e->ProcessedToCount(1e300), 65535);
}

TEST(OstrelToCount, TheInvalidMarker)
{
  auto e = LimitEngine(false);
  uint8_t flag = 0;
  // (s + 3) / 2 is exactly -1.
  EXPECT_EQ(e->SignalToCount(-5.0, &flag), 0);
  EXPECT_EQ(flag, 0x20);
  // The marker survives the round trip: count 0 gives -1 * 2 - 3 = -5, and that signal leads back
  // to 0.
  EXPECT_EQ(e->SignalToCount(e->CountToSignal(0, nullptr), &flag), 0);
  EXPECT_EQ(flag, 0x20);
  EXPECT_EQ(e->ProcessedToCount(-1.0), 0);
}

TEST(OstrelToCount, ReversedCorrectionsAndNoScale)
{
  auto e = MakeEngine();
  // Going back undoes the correction in reverse order: 100000 / 2 + 10 = 50010, which fits a
  // count.
  e->countCorrection = {2, 2.0f, 10.0f};
  uint8_t flag = 0xEE;
  e->signalScale = 0.0; // every signal is the processed count 100000
  EXPECT_EQ(e->SignalToCount(-5.0, &flag), 50010);
  EXPECT_EQ(flag, 0);
  // Mode 0 ignores the gain and offset still stored, so 100000 reaches the rounding step and
  // saturates.
  e->countCorrection.mode = 0;
  EXPECT_EQ(e->SignalToCount(-5.0, &flag), 65535);
  EXPECT_EQ(flag, 0x04);
  // A negative scale is handled like zero: no division takes place, and the processed count is
  // again 100000.
  e->signalScale = -1.0;
  EXPECT_EQ(e->SignalToCount(123.0, &flag), 65535);
  EXPECT_EQ(e->SignalToProcessed(123.0), 100000.0);

  e->signalScale = 1.0;
  e->driftModel.TCPModel = 1;
  e->driftGain = 0.5;
  e->driftOffset = 4.0;
  EXPECT_EQ(e->SignalToCount(104.0, &flag), 200); // (104 - 4) / 0.5
  EXPECT_EQ(e->KelvinToCount(0.0), 1);            // signal 0: processed 0, below count 1

  e->radianceToSignal = {1.0, 2.0, 0.0}; // signal 2r + 1
  // With the drift model off, the gain of 0.5 and offset of 4 still in the engine are not undone:
  // 2 * 10 + 1 = 21 is the count itself.
  e->driftModel.TCPModel = 0;
  EXPECT_EQ(e->CorrectedSignalToCount(10.0, &flag), 21);
  EXPECT_EQ(flag, 0);
}

// A count through a value and back gives the count, in every scale.
TEST(OstrelToCount, CountsRoundTripThroughTemperatures)
{
  auto e = MakeBoundEngine(DriftModel(), {2, 1.0625f, 3.5f});
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  for (const ETempType scale : kScales) {
    SCOPED_TRACE(int(scale));
    // The loop starts at 1 because count 0 has no temperature of its own. The step of 7 samples
    // the range.
    for (uint32_t count = 1; count <= 65535; count += 7) {
      uint8_t flag = 0;
      e->CountToSignal(uint16_t(count), &flag);
      // Flag 0x01 only reports a threshold and leaves the value unchanged, so those counts must
      // come back too. The way back does not report thresholds, hence the expected flag 0.
      if (flag != 0 && flag != 0x01)
        continue; // clamped: the value stands for another count
      const double t = e->CountToTemperature(uint16_t(count), nullptr, scale);
      uint8_t back = 0xEE;
      ASSERT_EQ(e->TemperatureToCount(t, &back, scale), count) << t;
      ASSERT_EQ(back, 0);
      if (scale == ETempType::Kelvin) {
        ASSERT_EQ(e->KelvinToCount(t), count);
      }
    }
  }
}

TEST(OstrelToCount, TemperatureBelowAbsoluteZero)
{
  auto e = MakeBoundEngine();
  uint8_t flag = 0xEE;
  // -300 degrees Celsius is -26.85 K, which is treated as signal 0. Solving processed * scale -
  // offset = 0 gives offset / scale, an ordinary positive count with no flag.
  const double processed = e->signalOffset / e->signalScale;
  EXPECT_EQ(e->TemperatureToCount(-300.0, &flag, ETempType::Celsius),
            uint16_t(COstrelEngine::RoundHalfAway(processed)));
  EXPECT_EQ(flag, 0);
  // For a positive value, cutting off the fraction after adding 0.5 is the same as rounding half
  // away from zero.
  EXPECT_EQ(e->KelvinToCount(-5.0), uint16_t(std::trunc(processed + 0.5)));
}

TEST(OstrelValues, RoundHalfAwayAndScales)
{
  EXPECT_EQ(COstrelEngine::RoundHalfAway(2.5), 3.0);
  EXPECT_EQ(COstrelEngine::RoundHalfAway(-2.5), -3.0);
  EXPECT_EQ(COstrelEngine::RoundHalfAway(2.4999), 2.0);
  // Doubles near 1e18 are 128 apart, so adding 0.5 changes nothing. Rounding by way of a 32-bit
  // integer would lose the value.
  EXPECT_EQ(COstrelEngine::RoundHalfAway(1e18), 1e18);
  EXPECT_EQ(COstrelEngine::RoundHalfAway(-1e18), -1e18);

  const double t = 301.25;
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType::Celsius), t - 273.15);
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType::Fahrenheit), t * 1.8 - 459.67);
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType::Kelvin), t);
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType::Rankine), t * 1.8);
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType::Error), t);
  EXPECT_EQ(COstrelEngine::KelvinToScale(t, ETempType(-3)), t);
}

TEST(OstrelValues, BandRadianceOfAKelvinTemperature)
{
  auto e = MakeBoundEngine();
  // The float is widened before 273.15 is subtracted, and only the final radiance is narrowed.
  // Subtracting in single precision could change the last bits.
  EXPECT_EQ(e->KelvinToBandRadiance(300.0f), float(RefBandRadiance35(double(300.0f) - 273.15)));
  // On the scale of the corrected signal: the fitted quadratic of the
  // signal of a temperature inside the range is close to its radiance.
  const double signal = e->KelvinToSignal(330.0);
  const auto& c = e->signalToRadiance;
  const double corrected = (signal * c[1] + c[0]) + (signal * c[2]) * signal;
  // Dividing the two makes 1e-2 a relative tolerance. The quadratic only approximates the
  // radiance, so equality cannot be expected.
  EXPECT_NEAR(corrected / double(e->KelvinToBandRadiance(330.0f)), 1.0, 1e-2);
}

} // namespace
