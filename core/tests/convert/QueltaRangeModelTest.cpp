// The Quelta range model against its scalar reference: single values and
// tables, the inverse, the limits and the object signal, for both curve
// kinds, and the calibrations it refuses.

#include "core/convert/QueltaRangeModel.h"

#include "core/convert/RadiometricFormulas.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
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

constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

SQueltaCalibration MakeCalibration(int32_t kind)
{
  return test::MakeQueltaCalibration(kind);
}

// With scene set, emissivity and transmission differ from 1 and the object correction has an
// effect. Without it both are 1, so the object signal equals the count and the bare curve can be
// tested.
CQueltaRangeModel MakeModel(int32_t kind, bool scene = true)
{
  CQueltaRangeModel m;
  m.SetCalibration(MakeCalibration(kind));
  if (scene)
    m.SetObjectParameters(0.9f, 290.0f, 0.95f, 295.0f);
  else
    m.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
  return m;
}

// Emissivity, transmission and the two ambient signals are read from the model under test. A
// comparison with this reference therefore covers the curve and the object correction but not how
// those signals were derived; the ObjectParameters test checks that.
test::SRefQuelta MakeRef(const CQueltaRangeModel& m, int32_t kind)
{
  test::SRefQuelta r;
  r.c = MakeCalibration(kind);
  r.e = m.GetEmissivity();
  r.tau = m.GetTransmission();
  r.sAtm = m.GetAtmosphereSignal();
  r.sRefl = m.GetReflectedSignal();
  return r;
}

// Comparing bytes is stricter than ==: it tells 0 from -0 and accepts a NaN with the same bits.
bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The conversion runs in double and rounds to float once at the end. Rounding to float in Kelvin
// first could change the last bit.
float InScale(double kelvin, ETempType scale)
{
  ConvertTemperature(&kelvin, 1, ETempType::Kelvin, scale);
  return float(kelvin);
}

TEST(QueltaRangeModel, SingleValuesAndTablesMatchTheReference)
{
  for (int32_t kind : {2, 3}) {
    SCOPED_TRACE(kind);
    const CQueltaRangeModel m = MakeModel(kind);
    const test::SRefQuelta ref = MakeRef(m, kind);
    for (ETempType scale : kScales) {
      std::vector<float> table(65536);
      std::vector<uint8_t> flags(65536);
      // Both ends of the span are included, so 0 to 65535 needs 65536 entries.
      ASSERT_TRUE(m.CountsToTemperatureTable(0, 65535, table.data(), flags.data(), scale));
      const float lower = InScale(m.GetLowerLimit(), scale);
      const float upper = InScale(m.GetUpperLimit(), scale);
      for (uint32_t c = 0; c < 65536; c += 41) {
        for (bool apply : {false, true}) {
          // The outputs start with values a conversion is not expected to leave, so the checks
          // below show that a refused count writes 0 to both the temperature and the flag.
          double T = 0;
          float t = -1;
          uint8_t flag = 0xEE;
          const bool ok = ref.Kelvin(float(c), apply, false, T);
          ASSERT_EQ(m.CountsToTemperature(float(c), &t, &flag, scale, apply), ok) << c;
          if (!ok) {
            EXPECT_EQ(t, 0.0f);
            EXPECT_EQ(flag, 0);
            continue;
          }
          ASSERT_TRUE(SameBits(t, InScale(T, scale))) << c;
          // A single value is flagged by its temperature alone: 2 below the lower limit, 4 above
          // the upper one. Being outside the calibrated counts adds nothing here, unlike in a
          // table.
          ASSERT_EQ(flag, lower > t ? 2 : (t > upper ? 4 : 0)) << c;
        }
        // Tables: count offset in double precision, count flag first.
        double T = 0;
        // The calibrated counts run from 1500 to 15000. For count 1476 the entry starts with flag
        // 2, and the temperature comparison can only add bits to it. If the count cannot be
        // converted, the entry keeps this flag with a temperature of 0.
        uint8_t flag = c < 1500 ? 2 : (c > 15000 ? 4 : 0);
        float t = 0;
        if (ref.Kelvin(float(c), true, true, T)) {
          t = InScale(T, scale);
          flag |= lower > t ? 2 : (t > upper ? 4 : 0);
        }
        ASSERT_TRUE(SameBits(table[c], t)) << c;
        ASSERT_EQ(flags[c], flag) << c;
      }
    }
  }
}

TEST(QueltaRangeModel, TablesAgreeWithSingleValuesWhereTheSumsAreExact)
{
  SQueltaCalibration cal = MakeCalibration(2);
  // An offset of 16 added to a whole count below 20000 is exact in both float and double. The two
  // paths add the offset in different precision, so only such an exact sum lets them agree for
  // every count tested.
  cal.countOffset = 16.0f;
  CQueltaRangeModel m;
  m.SetCalibration(cal);
  m.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f); // the object signal is the count
  std::vector<float> table(20000);
  // The flags are optional: a null pointer leaves them out.
  ASSERT_TRUE(m.CountsToTemperatureTable(0, 19999, table.data(), nullptr, ETempType::Celsius));
  for (uint16_t c = 0; c < 20000; c += 7) {
    float t = 0;
    uint8_t flag = 0;
    m.CountsToTemperature(c, &t, &flag, ETempType::Celsius, true);
    ASSERT_EQ(table[c], t) << c;
  }
}

// Kinds 1 and 4 are refused, as are a response scale just outside 0 to 1, a slope of 0 and a
// negative integration time offset. The last two rows show that the scale bounds 0 and 1
// themselves are usable.
TEST(QueltaRangeModel, UnusableCalibrations)
{
  struct SCase
  {
    int32_t kind;
    float responseScale;
    float slope;
    float intTimeOffset;
    bool usable;
  };
  const SCase cases[] = {
      {1, 0.5f, -0.000615f, 0.0f, false},  {4, 0.5f, -0.000615f, 0.0f, false}, {2, 1.0001f, -0.000615f, 0.0f, false},
      {2, -0.1f, -0.000615f, 0.0f, false}, {2, 0.0f, 0.0f, 0.0f, false},       {2, 0.5f, -0.000615f, -0.001f, false},
      {2, 1.0f, -0.000615f, 0.0f, true},   {2, 0.0f, -0.000615f, 0.0f, true},
  };
  for (const SCase& k : cases) {
    SQueltaCalibration cal = MakeCalibration(k.kind);
    cal.responseScale = k.responseScale;
    cal.invTempSlope = k.slope;
    cal.intTimeOffset = k.intTimeOffset;
    CQueltaRangeModel m;
    m.SetCalibration(cal);
    m.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
    float t = -1;
    uint8_t flag = 9;
    EXPECT_EQ(m.CountsToTemperature(5000.0f, &t, &flag, ETempType::Kelvin, false), k.usable) << k.kind;
    if (!k.usable) {
      EXPECT_EQ(t, 0.0f);
      EXPECT_EQ(flag, 0);
      // A refused table call leaves the caller's buffers as they were, whereas the single-value
      // calls clear their outputs to 0. The fill values 7 and 9 make the difference visible.
      std::vector<float> table(4, 7.0f);
      std::vector<uint8_t> flags(4, 9);
      EXPECT_FALSE(m.CountsToTemperatureTable(0, 3, table.data(), flags.data(), ETempType::Kelvin));
      EXPECT_EQ(table, std::vector<float>(4, 7.0f));
      EXPECT_EQ(flags, std::vector<uint8_t>(4, 9));
      float counts = -1;
      EXPECT_FALSE(m.TemperatureToCounts(300.0f, &counts, &flag, ETempType::Kelvin, false));
      EXPECT_EQ(counts, 0.0f);
      // Limits fall back on the calibrated temperatures.
      EXPECT_EQ(m.GetLowerLimit(), 260.0f);
      EXPECT_EQ(m.GetUpperLimit(), 420.0f);
    }
  }
}

// A response of 0 or less has no temperature. The single call reports this by returning false, but
// the table call still succeeds and marks the entries through their content, since the calibration
// as a whole is usable.
TEST(QueltaRangeModel, ResponsesOfZeroOrLess)
{
  SQueltaCalibration cal = MakeCalibration(2);
  cal.responseOffset = -30000000.0f; // y <= 0 up to count ~15000
  CQueltaRangeModel m;
  m.SetCalibration(cal);
  m.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
  float t = -1;
  uint8_t flag = 9;
  EXPECT_FALSE(m.CountsToTemperature(1000.0f, &t, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(flag, 0);
  // The minimum count cannot be converted: its limit is the calibrated one.
  EXPECT_EQ(m.GetLowerLimit(), 260.0f);
  std::vector<float> table(3, 7.0f);
  std::vector<uint8_t> flags(3, 9);
  ASSERT_TRUE(m.CountsToTemperatureTable(1000, 1002, table.data(), flags.data(), ETempType::Kelvin));
  EXPECT_EQ(table, std::vector<float>(3, 0.0f));
  EXPECT_EQ(flags, std::vector<uint8_t>(3, FlagBelow)); // the count flag alone
}

TEST(QueltaRangeModel, TableFlagsAndSpans)
{
  // Limits inside the counts' temperatures: a count below minCount keeps
  // its count flag although its temperature is within the limits.
  SQueltaCalibration cal = MakeCalibration(2);
  cal.minCount = 8000;
  cal.maxCount = 9000;
  // The calibrated temperatures are moved from 260 and 420 K out to 100 and 1000 K, so that they
  // restrict the limits less than in the standard calibration.
  cal.minTemperature = 100.0f;
  cal.maxTemperature = 1000.0f;
  CQueltaRangeModel m;
  m.SetCalibration(cal);
  m.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
  std::vector<float> table(65536);
  std::vector<uint8_t> flags(65536, 0xEE);
  // Entry 0 belongs to the first count of the span, not to count 0, so a span of one count writes
  // index 0 alone.
  ASSERT_TRUE(m.CountsToTemperatureTable(7999, 7999, table.data(), flags.data(), ETempType::Celsius));
  EXPECT_EQ(flags[0], FlagBelow | FlagBelow);
  EXPECT_EQ(flags[1], 0xEE); // exactly one entry
  ASSERT_TRUE(m.CountsToTemperatureTable(8500, 8500, table.data(), flags.data(), ETempType::Celsius));
  EXPECT_EQ(flags[0], 0); // inside: Celsius limits compared in Celsius
  float t = 0;
  uint8_t flag = 9;
  ASSERT_TRUE(m.CountsToTemperature(8500.0f, &t, &flag, ETempType::Celsius, true));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(t, table[0]);
  ASSERT_TRUE(m.CountsToTemperatureTable(9001, 9001, table.data(), flags.data(), ETempType::Celsius));
  EXPECT_EQ(flags[0], FlagAbove);
  // Both bits when the count and the temperature disagree.
  SQueltaCalibration narrow = MakeCalibration(2);
  // Count 60000 lies above the highest count of 15000. The count flag and the temperature flag are
  // combined bit by bit, so a bit set by both appears once.
  narrow.minCount = 10000;
  CQueltaRangeModel n;
  n.SetCalibration(narrow);
  n.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
  ASSERT_TRUE(n.CountsToTemperatureTable(60000, 60000, table.data(), flags.data(), ETempType::Kelvin));
  EXPECT_EQ(flags[0], FlagAbove);
  flags.assign(flags.size(), 0xEE);
  // A first count one above the last is an empty span: it succeeds and writes nothing. A first
  // count further above, as in 11 to 9, is refused, also without writing.
  EXPECT_TRUE(m.CountsToTemperatureTable(10, 9, table.data(), flags.data(), ETempType::Kelvin));
  EXPECT_FALSE(m.CountsToTemperatureTable(11, 9, table.data(), flags.data(), ETempType::Kelvin));
  EXPECT_EQ(flags[0], 0xEE);
  // The span ends at the highest 16-bit value. A 16-bit loop counter would wrap to 0 there and
  // never pass the end, so the last entry is checked.
  ASSERT_TRUE(m.CountsToTemperatureTable(0, 65535, table.data(), flags.data(), ETempType::Kelvin));
  EXPECT_NE(flags[65535], 0xEE);
}

// The lower limit is the larger of the temperature at count 1500 and the calibrated 260 K; the
// upper limit is the smaller of the temperature at count 15000 and 420 K. GetMinTemperature and
// GetMaxTemperature return the calibrated values unchanged.
TEST(QueltaRangeModel, LimitsAreKeptWithinTheCalibratedTemperatures)
{
  const CQueltaRangeModel m = MakeModel(2, false);
  float t = 0;
  uint8_t flag = 0;
  ASSERT_TRUE(m.CountsToTemperature(1500.0f, &t, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(m.GetLowerLimit(), std::max(t, 260.0f));
  ASSERT_TRUE(m.CountsToTemperature(15000.0f, &t, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(m.GetUpperLimit(), std::min(t, 420.0f));
  EXPECT_EQ(m.GetMinTemperature(), 260.0f);
  EXPECT_EQ(m.GetMaxTemperature(), 420.0f);
  // The minimum count's temperature below the calibrated minimum.
  SQueltaCalibration cal = MakeCalibration(2);
  cal.minTemperature = 300.0f;
  CQueltaRangeModel raised;
  // No object parameters are set here: the limits are available as soon as the calibration is.
  raised.SetCalibration(cal);
  EXPECT_EQ(raised.GetLowerLimit(), 300.0f);
}

TEST(QueltaRangeModel, ObjectParameters)
{
  CQueltaRangeModel m;
  m.SetCalibration(MakeCalibration(2));
  // An emissivity or transmission of 0 would be a divisor of 0 in the object signal; both are
  // replaced by 1.
  m.SetObjectParameters(0.0f, 290.0f, 0.0f, 295.0f);
  EXPECT_EQ(m.GetEmissivity(), 1.0f);
  EXPECT_EQ(m.GetTransmission(), 1.0f);
  // With emissivity and transmission 1 the object signal is the count.
  float a = 0, b = 0;
  uint8_t flag = 0;
  ASSERT_TRUE(m.CountsToTemperature(7000.0f, &a, &flag, ETempType::Kelvin, true));
  ASSERT_TRUE(m.CountsToTemperature(7000.0f, &b, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(a, b);
  // The signals are the counts of the two temperatures.
  float counts = 0;
  ASSERT_TRUE(m.TemperatureToCounts(295.0f, &counts, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(m.GetAtmosphereSignal(), counts);
  // The object signal, in single precision.
  m.SetObjectParameters(0.5f, 290.0f, 0.8f, 295.0f);
  const float sa = m.GetAtmosphereSignal(), sr = m.GetReflectedSignal();
  // The atmosphere's share is removed first and the reflected share second. With these numbers the
  // result equals 22500 - 0.5 * sa - sr, but the steps stay as written because regrouping them
  // could change the rounding.
  const float object = ((9000.0f / 0.8f - ((1 - 0.8f) * sa) / 0.8f) - (1 - 0.5f) * sr) / 0.5f;
  ASSERT_TRUE(m.CountsToTemperature(9000.0f, &a, &flag, ETempType::Kelvin, true));
  ASSERT_TRUE(m.CountsToTemperature(object, &b, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(a, b);
  // Reading the reduce object: the given atmospheric transmission.
  CObjectParametersReduceObject op;
  op.emissivity = 0.5f;
  op.estAtmosphericTransmission = 0.8f;
  op.reflectedTemp = 290.0f;
  op.atmosphereTemp = 295.0f;
  CQueltaRangeModel fromObject;
  fromObject.SetCalibration(MakeCalibration(2));
  fromObject.SetObjectParameters(op);
  EXPECT_EQ(fromObject.GetTransmission(), 0.8f);
  // The reflected signal depends on the reflected temperature and the calibration, so it matches
  // the one from the call with separate values.
  EXPECT_EQ(fromObject.GetReflectedSignal(), sr);
}

TEST(QueltaRangeModel, CountsComeBackFromTemperatures)
{
  for (int32_t kind : {2, 3}) {
    for (bool scene : {false, true}) {
      const CQueltaRangeModel m = MakeModel(kind, scene);
      for (ETempType scale : kScales) {
        // The counts stay inside the calibrated 1500 to 15000, so the inverse has to return flag 0
        // for each of them.
        for (float c = 2000.0f; c <= 14000.0f; c += 371.0f) {
          float t = 0, back = 0;
          uint8_t flag = 0;
          ASSERT_TRUE(m.CountsToTemperature(c, &t, &flag, scale, scene));
          ASSERT_TRUE(m.TemperatureToCounts(t, &back, &flag, scale, scene));
          // The temperature passes through a float between the two conversions, so the count comes
          // back within a tolerance and not exactly.
          ASSERT_NEAR(back, c, 0.05) << kind << " " << scene << " " << int(scale);
          EXPECT_EQ(flag, 0);
        }
      }
    }
  }
  // Kind 3 without its quadratic term inverts like kind 2.
  SQueltaCalibration flat = MakeCalibration(3);
  // The inverse of a quadratic response normally divides by the quadratic term, which would give 0
  // / 0 here. The exact match with kind 2 shows that this case is handled apart.
  flat.responseQuad = 0.0f;
  CQueltaRangeModel k3;
  k3.SetCalibration(flat);
  k3.SetObjectParameters(1.0f, 290.0f, 1.0f, 295.0f);
  const CQueltaRangeModel k2 = MakeModel(2, false);
  float a = 0, b = 0;
  uint8_t flag = 0;
  ASSERT_TRUE(k3.TemperatureToCounts(330.0f, &a, &flag, ETempType::Kelvin, false));
  ASSERT_TRUE(k2.TemperatureToCounts(330.0f, &b, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(a, b);
}

// There are two kinds of failure. A temperature below absolute zero is refused: the call returns
// false with count 0 and flag 0. A result outside the 16-bit counts, or a NaN, still returns true,
// and only the flag tells the caller that the count is not a real answer.
TEST(QueltaRangeModel, InverseRefusalsAndBounds)
{
  const CQueltaRangeModel m = MakeModel(2, false);
  float counts = -1;
  uint8_t flag = 9;
  EXPECT_FALSE(m.TemperatureToCounts(-1.0f, &counts, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(counts, 0.0f);
  EXPECT_EQ(flag, 0);
  // -300 C is -26.85 K, so the sign has to be judged after the conversion to Kelvin.
  EXPECT_FALSE(m.TemperatureToCounts(-300.0f, &counts, &flag, ETempType::Celsius, false));
  // Beyond the 16-bit counts: held and flagged.
  ASSERT_TRUE(m.TemperatureToCounts(3000.0f, &counts, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(counts, 65535.0f);
  EXPECT_EQ(flag, FlagAbove);
  ASSERT_TRUE(m.TemperatureToCounts(1.0f, &counts, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(counts, 0.0f);
  EXPECT_EQ(flag, FlagBelow);
  ASSERT_TRUE(m.TemperatureToCounts(std::numeric_limits<float>::quiet_NaN(), &counts, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(counts, 0.0f);
  EXPECT_EQ(flag, FlagInvalid);
  // Kind 3 with 1 - 4 Q K < 0.
  SQueltaCalibration cal = MakeCalibration(3);
  // This large quadratic term makes the expression under the square root negative. No real
  // response belongs to 300 K then, and the call is refused.
  cal.responseQuad = 0.001f;
  CQueltaRangeModel k3;
  k3.SetCalibration(cal);
  EXPECT_FALSE(k3.TemperatureToCounts(300.0f, &counts, &flag, ETempType::Kelvin, false));
  // A counts value that is not a number converts to an invalid temperature.
  float t = 0;
  ASSERT_TRUE(m.CountsToTemperature(std::numeric_limits<float>::quiet_NaN(), &t, &flag, ETempType::Kelvin, false));
  EXPECT_EQ(flag, FlagInvalid);
}

TEST(QueltaRangeModel, ReadsTheCalibrationObject)
{
  CQueltaFactoryCalReduceObject object;
  const SQueltaCalibration c = MakeCalibration(3);
  object.modelKind = 3;
  // The array has no names for its entries, so this order is the contract with the model: two
  // swapped entries would give another curve without any error.
  const float coefficients[7] = {c.invTempOffset,  c.invTempSlope,  c.countOffset, c.intTimeOffset,
                                 c.responseOffset, c.responseScale, c.responseQuad};
  std::memcpy(object.coefficients, coefficients, sizeof coefficients);
  // The bits above the low 16 are set on purpose. If they were used, the minimum count would be
  // far above 1500 and the lower limit would no longer match.
  object.lowCount = 0x70000 | c.minCount; // the low 16 bits count
  object.highCount = c.maxCount;
  object.lowTemperature = c.minTemperature;
  object.highTemperature = c.maxTemperature;
  object.detectorTemp = 77.0f;
  object.integrationTime = c.integrationTimeMicroseconds;
  CQueltaRangeModel fromObject;
  fromObject.SetCalibration(object);
  CQueltaRangeModel fromValues;
  fromValues.SetCalibration(c);
  EXPECT_EQ(fromObject.GetLowerLimit(), fromValues.GetLowerLimit());
  EXPECT_EQ(fromObject.GetUpperLimit(), fromValues.GetUpperLimit());
  std::vector<float> a(100), b(100);
  std::vector<uint8_t> fa(100), fb(100);
  // The span starts 50 counts below the minimum of 1500 and ends 49 above it, so the count flag
  // changes inside the compared tables.
  ASSERT_TRUE(fromObject.CountsToTemperatureTable(1450, 1549, a.data(), fa.data(), ETempType::Kelvin));
  ASSERT_TRUE(fromValues.CountsToTemperatureTable(1450, 1549, b.data(), fb.data(), ETempType::Kelvin));
  EXPECT_EQ(a, b);
  EXPECT_EQ(fa, fb);
}

} // namespace
