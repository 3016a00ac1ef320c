// What the Quelta, Ostrel and Tamberlow converters share: per-range tables
// built once and serving frames, pixel lists and ranged frames; range bytes
// that name no ready range; the object-parameter stack; single values
// outside 16 bits; the nearest range of a value.

#include "core/tests/convert/FactoryConverterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using test::EFamily;

TypedPointer U16(const uint16_t* data)
{
  // TypedPointer carries a mutable pointer for sources and targets alike, so the const has to be
  // cast off even for input.
  return {const_cast<uint16_t*>(data), EElementType::UInt16};
}

TypedPointer F32(float* data)
{
  return {data, EElementType::Flt32};
}

// Left undefined on purpose of the specialisations below: a converter without one fails to
// compile. The units listed there are those the tests loop over.
template <class TConverter>
struct SFamilyOf;
template <>
struct SFamilyOf<CQueltaConverter>
{
  static constexpr EFamily family = EFamily::Quelta;
  static constexpr EUnit units[] = {UnitTemperatureFactory};
};
template <>
struct SFamilyOf<COstrelConverter>
{
  static constexpr EFamily family = EFamily::Ostrel;
  static constexpr EUnit units[] = {UnitObjectSignal, UnitRadianceFactory, UnitTemperatureFactory};
};
template <>
struct SFamilyOf<CTamberlowConverter>
{
  static constexpr EFamily family = EFamily::Tamberlow;
  static constexpr EUnit units[] = {UnitRadianceFactory, UnitTemperatureFactory};
};

template <class TConverter>
class RangeTableConverter : public ::testing::Test
{
protected:
  static constexpr EFamily kFamily = SFamilyOf<TConverter>::family;
  // Taken from the converter, so the tests follow its table size.
  static constexpr uint32_t N = TConverter::kTableEntries;

  // Ranges 0, 1 and 2 present, 0 and 2 calibrated (Quelta, Tamberlow) or
  // 0 and 1 present and calibrated (Ostrel, whose Init refuses a present
  // range without calibration).
  std::unique_ptr<CReduceObjectSet> MakeSet()
  {
    if (kFamily == EFamily::Ostrel)
      return test::MakeFamilyRecording(kFamily, {0, 1}, {0, 1});
    return test::MakeFamilyRecording(kFamily, {0, 1, 2}, {0, 2});
  }
  // The second range that can convert. For Quelta and Tamberlow this skips range 1, which is
  // present but has no calibration.
  uint8_t SecondReady() const { return kFamily == EFamily::Ostrel ? 1 : 2; }

  // Initialises from counts and enables range 0 alone, which makes it the active range. Other
  // calibrated ranges still convert when a call names them. No table exists yet: the first
  // conversion that needs one builds it.
  std::unique_ptr<TConverter> Make(CReduceObjectSet& set, EUnit unit, ETempType scale = ETempType::Celsius)
  {
    auto c = std::make_unique<TConverter>();
    EXPECT_TRUE(c->Init(UnitCounts, ETempType::Celsius, &set, unit, scale));
    const bool first[] = {true};
    EXPECT_TRUE(c->SetRangeMask(&set, first, 1));
    return c;
  }

  // Every count of the tables, then counts beyond them.
  static std::vector<uint16_t> Counts()
  {
    std::vector<uint16_t> counts(N);
    std::iota(counts.begin(), counts.end(), uint16_t{0});
    // These follow the full ramp: the last table entry once more, then two large counts to test
    // the upper end.
    counts.insert(counts.end(), {uint16_t(N - 1), 65535, 40000});
    return counts;
  }

  // Compares the bits, so a NaN equals the same NaN and 0 differs from -0, neither of which ==
  // would give.
  static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

using Converters = ::testing::Types<CQueltaConverter, COstrelConverter, CTamberlowConverter>;
TYPED_TEST_SUITE(RangeTableConverter, Converters);

TYPED_TEST(RangeTableConverter, FramesLookUpTheTablesOfTheirCounts)
{
  auto set = this->MakeSet();
  for (EUnit unit : SFamilyOf<TypeParam>::units) {
    // Fahrenheit differs from Celsius in factor and offset, so a scale step missing from the
    // tables would show.
    auto c = this->Make(*set, unit, ETempType::Fahrenheit);
    const std::vector<uint16_t> counts = this->Counts();
    const uint32_t n = uint32_t(counts.size());
    std::vector<float> values(n);
    std::vector<uint8_t> flags(n, 0xEE);
    ASSERT_TRUE(c->ConvertFrame(U16(counts.data()), F32(values.data()), flags.data(), n));
    const float* table = c->GetValueTable(0);
    const uint8_t* flagTable = c->GetFlagTable(0);
    ASSERT_NE(table, nullptr);
    for (uint32_t i = 0; i < n; ++i) {
      // A count past the end of the table takes the last entry.
      const uint32_t k = std::min<uint32_t>(counts[i], this->N - 1);
      ASSERT_TRUE(this->SameBits(values[i], table[k])) << unit << " " << counts[i];
      ASSERT_EQ(flags[i], flagTable[k]) << unit << " " << counts[i];
    }
    // Tables equal what the model gives for the counts as a range.
    std::vector<float> direct(this->N);
    std::vector<uint8_t> directFlags(this->N);
    // Both ends of the count range are included, so it fills N values.
    ASSERT_TRUE(c->ConvertCountRange(0, uint16_t(this->N - 1), direct.data(), directFlags.data(), 0));
    for (uint32_t k = 0; k < this->N; ++k) {
      ASSERT_TRUE(this->SameBits(direct[k], table[k])) << k;
      ASSERT_EQ(directFlags[k], flagTable[k]) << k;
    }
    // The pixel list converts the listed positions, packed.
    const uint32_t list[] = {5, 2, 5, n - 1};
    float picked[4];
    uint8_t pickedFlags[4];
    // The list repeats position 5 and goes backwards. Its last position holds count 40000.
    ASSERT_TRUE(c->ConvertPixels(U16(counts.data()), list, 4, F32(picked), pickedFlags));
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(this->SameBits(picked[k], values[list[k]]));
      EXPECT_EQ(pickedFlags[k], flags[list[k]]);
    }
  }
}

TYPED_TEST(RangeTableConverter, TablesAreBuiltOnceAndAgainAfterEveryChangeOfTheRecording)
{
  auto set = this->MakeSet();
  const EUnit unit = UnitTemperatureFactory;
  auto c = this->Make(*set, unit);
  const uint16_t counts[] = {3000, 9000};
  float out[2];
  ASSERT_TRUE(c->ConvertFrame(U16(counts), F32(out), nullptr, 2));
  ASSERT_TRUE(c->IsBuilt(0));
  const float* table = c->GetValueTable(0);
  const float before = table[3000];
  ASSERT_TRUE(c->ConvertFrame(U16(counts), F32(out), nullptr, 2));
  // The same address after a second frame means that the table was kept.
  EXPECT_EQ(c->GetValueTable(0), table);
  EXPECT_FALSE(c->IsBuilt(this->SecondReady())) << "only the tables the frame needs";

  // A new scene: SetRangeMask rebuilds the models, the next frame the table.
  auto op = set->GetObjectParameters(true);
  // This changes the recording's own parameters, which the converter takes up through SetRangeMask
  // below.
  op->emissivity = 0.5f;
  const bool first[] = {true};
  // The mask is the same as before, yet the call must still drop the tables, because the scene
  // behind them has changed.
  ASSERT_TRUE(c->SetRangeMask(set.get(), first, 1));
  EXPECT_FALSE(c->IsBuilt(0));
  ASSERT_TRUE(c->ConvertFrame(U16(counts), F32(out), nullptr, 2));
  EXPECT_NE(c->GetValueTable(0)[3000], before);
  EXPECT_EQ(c->GetValueTable(0), table) << "the table memory is reused";

  // A new scale through Init.
  ASSERT_TRUE(c->Init(UnitCounts, ETempType::Celsius, set.get(), unit, ETempType::Kelvin));
  ASSERT_TRUE(c->ConvertFrame(U16(counts), F32(out), nullptr, 2));
  float celsius = 0;
  // A fresh converter on the same recording sees the changed emissivity too, so the scale is the
  // one difference between the two results.
  auto again = this->Make(*set, unit, ETempType::Celsius);
  ASSERT_TRUE(again->ConvertCount(3000, &celsius, nullptr, 0));
  // The tolerance covers single-precision rounding of the 273.15 shift.
  EXPECT_NEAR(out[0], celsius + 273.15f, 1e-3f);
}

TYPED_TEST(RangeTableConverter, RangeBytesThatNameNoReadyRangeGiveTheInvalidSentinel)
{
  auto set = this->MakeSet();
  auto c = this->Make(*set, UnitTemperatureFactory);
  const uint8_t second = this->SecondReady();
  // Ready ranges 0 and `second`; 3 is absent in every family, 4-7 beyond
  // the slots of Ostrel and Tamberlow, 255 and 200 beyond all.
  const uint8_t ranges[] = {0, second, 3, 4, 7, 200, 255, second};
  const uint16_t counts[] = {5000, 5000, 5000, 5000, 5000, 5000, 5000, 9000};
  float out[8];
  uint8_t flags[8];
  // Range bytes without tables do not fail the frame: the call succeeds and marks just those
  // pixels.
  ASSERT_TRUE(c->ConvertFrameRanged(U16(counts), ranges, F32(out), flags, 8));
  EXPECT_EQ(out[0], c->GetValueTable(0)[5000]);
  EXPECT_EQ(out[1], c->GetValueTable(second)[5000]);
  // Both pixels have count 5000, so different values can come only from different tables.
  EXPECT_NE(out[0], out[1]) << "each range through its own tables";
  EXPECT_EQ(out[7], c->GetValueTable(second)[9000]);
  // Positions 2 to 6 hold the bytes 3, 4, 7, 200 and 255. In a ranged frame 255 is an unknown
  // range like the others, although single-value calls accept it for the active range.
  for (int i = 2; i < 7; ++i) {
    EXPECT_TRUE(std::isnan(out[i])) << int(ranges[i]);
    EXPECT_EQ(flags[i], kSentinelFlag) << int(ranges[i]);
  }
  // The same through the pixel list: range bytes are looked up at the
  // listed position.
  const uint32_t list[] = {7, 2, 1};
  float picked[3];
  uint8_t pickedFlags[3];
  // Position 7 has the second range with count 9000, position 2 has range 3 and position 1 the
  // second range with count 5000. Results come out in that list order.
  ASSERT_TRUE(c->ConvertPixelsRanged(U16(counts), ranges, list, 3, F32(picked), pickedFlags));
  EXPECT_EQ(picked[0], out[7]);
  EXPECT_TRUE(std::isnan(picked[1]));
  EXPECT_EQ(pickedFlags[1], kSentinelFlag);
  EXPECT_EQ(picked[2], out[1]);
}

TYPED_TEST(RangeTableConverter, RefusalsWriteNothing)
{
  auto set = this->MakeSet();
  auto c = this->Make(*set, UnitTemperatureFactory);
  const uint16_t counts[] = {5000};
  // The value and the flag keep these marks through all the refused calls, so checking them once
  // near the end covers the whole series.
  float out[] = {-7.0f};
  uint8_t flag = 0xEE;
  const uint8_t range[] = {0};
  const uint32_t list[] = {0};
  const TypedPointer src = U16(counts);
  const TypedPointer dst = F32(out);
  // An element type the converter does not take, tried both as target and as source.
  const TypedPointer bad{out, static_cast<EElementType>(10)};
  EXPECT_FALSE(c->ConvertFrame(src, bad, &flag, 1));
  EXPECT_FALSE(c->ConvertFrame(bad, dst, &flag, 1));
  EXPECT_FALSE(c->ConvertFrameRanged(src, nullptr, dst, &flag, 1));
  EXPECT_FALSE(c->ConvertPixels(src, nullptr, 1, dst, &flag));
  EXPECT_FALSE(c->ConvertPixelsRanged(bad, range, list, 1, dst, &flag));
  // The active range is not ready: range 3 enabled alone.
  const bool third[] = {false, false, false, true};
  // The result is not checked, because no ready range is enabled. Range 3 becomes the active one
  // all the same, and the calls that depend on it must refuse.
  c->SetRangeMask(set.get(), third, 4);
  EXPECT_EQ(c->GetActiveRange(), 3);
  EXPECT_FALSE(c->ConvertFrame(src, dst, &flag, 1));
  EXPECT_FALSE(c->ConvertPixels(src, list, 1, dst, &flag));
  // 255 reaches the unready range 3 through the active range, the next call names it directly.
  EXPECT_FALSE(c->ConvertCount(5000, out, &flag, 255));
  EXPECT_FALSE(c->ConvertCount(5000, out, &flag, 3));
  EXPECT_FALSE(c->ConvertValue(5000.0f, out, &flag, 9));
  EXPECT_EQ(out[0], -7.0f);
  EXPECT_EQ(flag, 0xEE);
  // Without any ready range even a ranged frame has no table to take.
  auto empty = test::MakeFamilyRecording(this->kFamily, {0}, {});
  // Range 0 is present without calibration. The result of Init is left unchecked because the
  // families differ: Ostrel refuses such a recording.
  TypeParam none;
  none.Init(UnitCounts, ETempType::Celsius, empty.get(), UnitTemperatureFactory, ETempType::Celsius);
  EXPECT_FALSE(none.ConvertFrameRanged(src, range, dst, &flag, 1));
  EXPECT_EQ(out[0], -7.0f);
}

TYPED_TEST(RangeTableConverter, PushAndPopRestoreBitIdenticalFramesWithoutRebuilding)
{
  auto set = this->MakeSet();
  auto c = this->Make(*set, UnitTemperatureFactory);
  const uint8_t second = this->SecondReady();
  std::vector<uint16_t> counts(4000);
  std::vector<uint8_t> ranges(counts.size());
  for (size_t i = 0; i < counts.size(); ++i) {
    // Counts run from 0 to 15996 in steps of 4, and each third pixel takes the second range, so
    // both tables are in use.
    counts[i] = uint16_t(i * 4);
    ranges[i] = i % 3 == 0 ? second : 0;
  }
  const uint32_t n = uint32_t(counts.size());
  // Clears the buffers before each conversion, so results of an earlier call cannot pass for new
  // ones.
  auto convert = [&](std::vector<float>& out, std::vector<uint8_t>& flags) {
    out.assign(n, 0.0f);
    flags.assign(n, 0);
    return c->ConvertFrameRanged(U16(counts.data()), ranges.data(), F32(out.data()), flags.data(), n);
  };
  std::vector<float> recorded, region, restored, regionAgain;
  std::vector<uint8_t> recordedFlags, regionFlags, restoredFlags, regionAgainFlags;
  ASSERT_TRUE(convert(recorded, recordedFlags));
  const float* recordedTable = c->GetValueTable(0);
  float single = 0;
  ASSERT_TRUE(c->ConvertCount(6000, &single, nullptr, 0));

  // A converter without a pushed level has nothing to pop and says so.
  EXPECT_FALSE(TypeParam().PopObjectParameters());
  CObjectParametersReduceObject parameters;
  test::FillScene(parameters);
  parameters.emissivity = 0.5f;
  parameters.distance = 30.0f;
  ASSERT_TRUE(c->PushObjectParameters(parameters));
  EXPECT_EQ(c->GetPushDepth(), 1u);
  // The pushed level starts without tables; they are built by the next frame.
  EXPECT_FALSE(c->IsBuilt(0));
  ASSERT_TRUE(convert(region, regionFlags));
  EXPECT_NE(region, recorded);
  const float* regionTable = c->GetValueTable(0);
  // The recording's tables are kept for the matching pop, so the region must build into other
  // memory.
  EXPECT_NE(regionTable, recordedTable);
  float pushedSingle = 0;
  ASSERT_TRUE(c->ConvertCount(6000, &pushedSingle, nullptr, 0));
  EXPECT_NE(pushedSingle, single);

  // A nested level, then back to the first region.
  CObjectParametersReduceObject inner = parameters;
  inner.emissivity = 0.7f;
  // The inner level is popped before any conversion, so its tables are never built, and the outer
  // region's must still be there afterwards.
  ASSERT_TRUE(c->PushObjectParameters(inner));
  ASSERT_TRUE(c->PopObjectParameters());
  EXPECT_TRUE(c->IsBuilt(0));
  // From here on the variable holds the region's value, no longer the recording's. That is why the
  // check after the last pop uses a fresh converter.
  ASSERT_TRUE(c->ConvertCount(6000, &single, nullptr, 0));
  EXPECT_EQ(single, pushedSingle) << "the models of the enclosing level are back";

  ASSERT_TRUE(c->PopObjectParameters());
  EXPECT_EQ(c->GetPushDepth(), 0u);
  EXPECT_TRUE(c->IsBuilt(0)) << "the saved tables come back";
  EXPECT_EQ(c->GetValueTable(0), recordedTable);
  ASSERT_TRUE(convert(restored, restoredFlags));
  // Compared as bytes, so that NaN pixels count as equal when their bits are.
  EXPECT_EQ(0, std::memcmp(restored.data(), recorded.data(), n * sizeof(float)));
  EXPECT_EQ(restoredFlags, recordedFlags);
  float back = 0;
  ASSERT_TRUE(c->ConvertCount(6000, &back, nullptr, 0));
  float fresh = 0;
  ASSERT_TRUE(this->Make(*set, UnitTemperatureFactory)->ConvertCount(6000, &fresh, nullptr, 0));
  EXPECT_EQ(back, fresh);

  // The next push takes the memory the pops set aside.
  EXPECT_EQ(c->GetSpareCount(), 2u);
  ASSERT_TRUE(c->PushObjectParameters(parameters));
  // The two pops left two spare sets and this push takes one of them.
  EXPECT_EQ(c->GetSpareCount(), 1u);
  // The region's set was put aside last and is taken first. Its memory is reused but its content
  // is not trusted to fit: the frame below must give the region's values again.
  EXPECT_EQ(c->GetValueTable(0), regionTable);
  ASSERT_TRUE(convert(regionAgain, regionAgainFlags));
  EXPECT_EQ(0, std::memcmp(regionAgain.data(), region.data(), n * sizeof(float)));
  EXPECT_EQ(regionAgainFlags, regionFlags);
  EXPECT_TRUE(c->PopObjectParameters());
  // One push allows one pop, so the second must fail.
  EXPECT_FALSE(c->PopObjectParameters());
}

TYPED_TEST(RangeTableConverter, ValuesBeyondSixteenBitsAreHeldAndFlagged)
{
  auto set = this->MakeSet();
  auto c = this->Make(*set, UnitTemperatureFactory);
  struct SCase
  {
    float raw;
    uint16_t count;
    uint8_t flag; // 0xFF: the converter's own flag of the count
  };
  // A value is truncated to its count, so 1000.7 uses 1000 and not 1001. Values beyond 16 bits
  // take the nearest end and carry a flag that tells the side, infinity included.
  const SCase cases[] = {
      {1000.7f, 1000, 0xFF},
      {-1.0f, 0, FlagBelow},
      {70000.0f, 65535, FlagAbove},
      {-std::numeric_limits<float>::infinity(), 0, FlagBelow},
  };
  for (const SCase& k : cases) {
    float value = 0;
    float expected = 0;
    uint8_t flag = 0xEE;
    uint8_t expectedFlag = 0xEE;
    // Quelta's model converts no count 0 (its response is not positive).
    const bool converts = c->ConvertCount(k.count, &expected, &expectedFlag, 0);
    // ConvertValue must succeed exactly where ConvertCount does. Range 255 stands for the active
    // range, here 0.
    ASSERT_EQ(c->ConvertValue(k.raw, &value, &flag, 255), converts) << k.raw;
    if (!converts)
      continue;
    EXPECT_EQ(value, expected) << k.raw;
    EXPECT_EQ(flag, k.flag == 0xFF ? expectedFlag : k.flag) << k.raw;
  }
  float value = 0;
  uint8_t flag = 0;
  // The NaN case runs only for a model that can convert count 0.
  if (c->ConvertCount(0, &value, &flag, 0)) {
    ASSERT_TRUE(c->ConvertValue(std::numeric_limits<float>::quiet_NaN(), &value, &flag, 255));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_EQ(flag, FlagInvalid);
  }

  // Back: counts stay 16-bit; far above the span they saturate, flagged.
  for (float t : {-270.0f, 5000.0f, 1e30f}) {
    float raw = -1;
    uint8_t f = 0;
    ASSERT_TRUE(c->InvertValue(t, &raw, &f, 255)) << t;
    EXPECT_GE(raw, 0.0f);
    EXPECT_LE(raw, 65535.0f);
    // The flag is checked for the two high temperatures only, as a bit test, since either flag is
    // accepted there.
    if (t > 0.0f) {
      EXPECT_NE(f & (FlagAbove | FlagInvalid), 0) << t;
    }
  }
  float raw = -1;
  ASSERT_TRUE(c->InvertValue(std::numeric_limits<float>::quiet_NaN(), &raw, &flag, 255));
  // A NaN has no count, so it gives 0 and is told from a real 0 by its flag.
  EXPECT_EQ(raw, 0.0f);
  EXPECT_EQ(flag, FlagInvalid);
}

TYPED_TEST(RangeTableConverter, ValuesComeBackToTheirCountsInEveryScale)
{
  auto set = this->MakeSet();
  for (EUnit unit : SFamilyOf<TypeParam>::units) {
    if (unit == UnitObjectSignal)
      continue; // no inverse
    for (ETempType scale : {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine}) {
      auto c = this->Make(*set, unit, scale);
      for (uint8_t range : {uint8_t(0), this->SecondReady()}) {
        // The step of 997 gives 13 counts, from 2000 to 13964, for each range and scale.
        for (uint16_t count = 2000; count < 14000; count += 997) {
          float value = 0;
          uint8_t flag = 0;
          ASSERT_TRUE(c->ConvertCount(count, &value, &flag, range));
          // A clamped value no longer tells which count it came from.
          if (flag != 0)
            continue; // outside the calibrated span: not reversible
          float raw = 0;
          ASSERT_TRUE(c->InvertValue(value, &raw, &flag, range));
          // Ostrel radiance goes back through the second of the engine's
          // two fitted quadratics, which inverts the first to within 1 %.
          const bool fitted = this->kFamily == EFamily::Ostrel && unit == UnitRadianceFactory;
          // One count of tolerance covers rounding to whole counts. The fitted case allows 1 %,
          // which is 20 counts at count 2000.
          EXPECT_NEAR(raw, count, fitted ? 0.01f * float(count) : 1.0f)
              << unit << " " << int(scale) << " " << int(range);
        }
      }
    }
  }
}

TYPED_TEST(RangeTableConverter, NearestRangeOfAValue)
{
  auto set = this->MakeSet();
  const uint8_t second = this->SecondReady();
  // The middles of the two ready ranges' spans, kelvin.
  double middles[2] = {340.0, 360.0};
  if (this->kFamily == EFamily::Ostrel)
    middles[0] = 293.15, middles[1] = 313.15;
  if (this->kFamily == EFamily::Tamberlow)
    middles[0] = 65.0 + 273.15, middles[1] = 125.0 + 273.15;
  for (ETempType scale : {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin}) {
    auto c = this->Make(*set, UnitTemperatureFactory, scale);
    // Two probes lie outside the middles and two between them, on either side of the halfway
    // point. For Ostrel they are 263.15, 301.15, 305.15 and 363.15 K around 303.15 K, so the first
    // two belong to range 0 and the others to range 1.
    for (double kelvin : {middles[0] - 30.0, middles[0] + 8.0, middles[1] - 8.0, middles[1] + 50.0}) {
      double v = kelvin;
      // Converts in place, so the kelvin original is kept for the expected choice.
      ConvertTemperature(&v, 1, ETempType::Kelvin, scale);
      const uint8_t expected = kelvin < (middles[0] + middles[1]) / 2 ? 0 : second;
      // Make enables range 0 alone, yet the second range must be found: the search covers the
      // ready ranges, not just the enabled ones.
      EXPECT_EQ(c->FindRangeForValue(float(v)), expected) << kelvin << " " << int(scale);
    }
    // NaN is near to nothing, so the active range is the answer.
    EXPECT_EQ(c->FindRangeForValue(std::numeric_limits<float>::quiet_NaN()), c->GetActiveRange());
  }
  // Counts as the target: always the active range, however near another.
  TypeParam counts;
  ASSERT_TRUE(counts.Init(UnitCounts, ETempType::Celsius, set.get(), UnitCounts, ETempType::Celsius));
  const bool enabled[] = {false, true};
  // Range 1 becomes active although Quelta and Tamberlow have no calibration for it in this
  // recording.
  counts.SetRangeMask(set.get(), enabled, 2);
  EXPECT_EQ(counts.GetActiveRange(), 1);
  // The value is the middle of range 0's span, so a search by temperature would have answered 0.
  EXPECT_EQ(counts.FindRangeForValue(float(middles[0])), 1);
}

} // namespace
