// The Brenor converter on recordings built here: probe and factory, set-up
// from the reduce objects, tables and lookups, single values both ways, and
// the object-parameter stack.

#include "core/convert/BrenorConverter.h"

#include "core/convert/ConverterFactory.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using test::MakeBrenorRecording;

constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};
// UnitCounts is left out because a converter with that target accepts Init but refuses every
// conversion.
constexpr EUnit kUnits[] = {UnitObjectSignal, UnitRadianceFactory, UnitTemperatureFactory};

// Init comes first, then the range mask marks ranges 0 and 1 as present, which the single-value
// operations ask for. The set is not const because setting up writes the transmission in use back
// into its object parameters. A failed step is only recorded, and the converter is returned all
// the same.
std::unique_ptr<CBrenorConverter> MakeConverter(CReduceObjectSet& set, EUnit unit, ETempType scale)
{
  auto c = std::make_unique<CBrenorConverter>();
  EXPECT_TRUE(c->Init(UnitCounts, ETempType::Celsius, &set, unit, scale));
  const bool ranges[] = {true, true};
  EXPECT_TRUE(c->SetRangeMask(&set, ranges, 2));
  return c;
}

// Compares the stored bits rather than the numbers: a NaN equals a NaN of the same pattern, while
// 0.0 and -0.0 differ. With == a NaN in the tables would fail against itself.
bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(BrenorConverter, Probe)
{
  auto set = MakeBrenorRecording();
  // The 42 already in the list shows that Probe appends to what it is given, and that a refusal
  // leaves the list as it was.
  std::vector<int> units{42};
  // Only counts are accepted as the source unit; the same set passes two lines further down with
  // UnitCounts.
  EXPECT_FALSE(CBrenorConverter::Probe(units, UnitRadianceFactory, set.get()));
  EXPECT_EQ(units, std::vector<int>{42});
  EXPECT_TRUE(CBrenorConverter::Probe(units, UnitCounts, set.get()));
  EXPECT_EQ(units, (std::vector<int>{42, 0, 4, 3, 5}));
  EXPECT_FALSE(CBrenorConverter::Probe(units, UnitCounts, nullptr));
  // A calibration object that is present but marked invalid is treated like a missing one, and no
  // unit is added.
  set->Get(CBrenorFactoryCalReduceObject::ClassTypeId, 0, false)->valid = false;
  units.clear();
  EXPECT_FALSE(CBrenorConverter::Probe(units, UnitCounts, set.get()));
  EXPECT_TRUE(units.empty());
}

TEST(BrenorConverter, MadeByTheFactory)
{
  auto set = MakeBrenorRecording();
  CConverterFactory& factory = CConverterFactory::GetInstance();
  std::vector<int> units;
  ASSERT_TRUE(factory.GetAvailableUnits(units, set.get()));
  EXPECT_EQ(units, (std::vector<int>{0, 4, 3, 5}));
  for (EUnit unit : kUnits) {
    const std::shared_ptr<IConverter> c = factory.CreateForUnit(set.get(), unit);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetName(), "BrenorConverter");
    EXPECT_EQ(c->GetTypeId(), CBrenorConverter::ClassTypeId);
    EXPECT_TRUE(c->Init(UnitCounts, ETempType::Celsius, set.get(), unit, ETempType::Kelvin));
    EXPECT_TRUE(c->SupportsObjectParameters() && c->SupportsCountTables() && c->IsInvertible());
    float value = 0;
    // This test sets no range mask of its own, yet a conversion for range 0 must go through after
    // Init alone.
    EXPECT_TRUE(c->ConvertCount(20000, &value, nullptr, 0));
  }
  EXPECT_EQ(factory.GetTypeId("BrenorConverter"), CBrenorConverter::ClassTypeId);
}

TEST(BrenorConverter, InitReadsTheRecording)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitTemperatureFactory, ETempType::Celsius);
  const SBrenorCountCalibration counts = test::MakeBrenorCounts();
  const SBrenorPlanckCalibration planck = test::MakeBrenorPlanck();
  const SObjectParameterValues scene = test::MakeBrenorScene();
  // A second engine is fed the same calibration and scene directly. Exact equality with the
  // converter's engine shows that Init hands every value these results depend on through
  // unchanged.
  CBrenorEngine expected;
  expected.Reset(&counts, &scene, &planck);
  EXPECT_EQ(c->GetEngine().GetTransmission(), expected.GetTransmission());
  EXPECT_EQ(c->GetEngine().GetGain(), expected.GetGain());
  EXPECT_EQ(c->GetEngine().GetOffset(), expected.GetOffset());
  EXPECT_EQ(c->GetEngine().GetLimits().upperBand, expected.GetLimits().upperBand);
  // The transmission the engine ended up with is stored in the recording as a float, hence the
  // cast from double before comparing.
  EXPECT_EQ(set->GetObjectParameters(false)->atmosphericTransmissionUsed, float(expected.GetTransmission()));
}

TEST(BrenorConverter, InitWithoutObjectParametersUsesTheDefaults)
{
  // With false the recording is built without object parameters, so the set-up has nothing to read
  // and nothing to write its transmission to.
  auto set = MakeBrenorRecording(false);
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  SObjectParameterValues block;
  ASSERT_TRUE(c->GetEngine().GetObjectParameters(block));
  const SObjectParameterValues defaults;
  EXPECT_EQ(block.emissivity, 1.0f);
  EXPECT_EQ(block.distance, 2.0f);
  EXPECT_EQ(block.reflectedTemp, 293.15f);
  EXPECT_EQ(block.atmosphereTemp, 293.15f);
  EXPECT_EQ(block.extOpticsTemp, 293.15f);
  EXPECT_EQ(block.extOpticsTransmission, 1.0f);
  // The block keeps its 0 while the engine works with a transmission of its own, so the two must
  // not be taken for the same number.
  EXPECT_EQ(block.atmosphericTransmission, 0.0f);
  EXPECT_EQ(block.relativeHumidity, defaults.relativeHumidity);
  EXPECT_LT(c->GetEngine().GetTransmission(), 1.0); // computed
  EXPECT_FALSE(set->GetObjectParameters(false));    // nothing written back
}

TEST(BrenorConverter, InitNeedsAValidCalibrationAndKeepsTheEarlierEngine)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  float before = 0;
  ASSERT_TRUE(c->ConvertCount(20000, &before, nullptr, 0));
  auto cal = set->Get(CBrenorFactoryCalReduceObject::ClassTypeId, 0, false);
  cal->valid = false;
  // Init must check the calibration before it touches the engine. If it reset the engine first,
  // the conversion of count 20000 below would no longer give the earlier value.
  EXPECT_FALSE(c->Init(UnitCounts, ETempType::Celsius, set.get(), UnitObjectSignal, ETempType::Celsius));
  float after = 0;
  ASSERT_TRUE(c->ConvertCount(20000, &after, nullptr, 0));
  EXPECT_EQ(after, before);
  const bool ranges[] = {true};
  // Setting the mask depends on the calibration too, so it fails while that is invalid, even on a
  // converter that was set up before.
  EXPECT_FALSE(c->SetRangeMask(set.get(), ranges, 1));
  set->RemoveAllOfType(CBrenorFactoryCalReduceObject::ClassTypeId);
  CBrenorConverter fresh;
  EXPECT_FALSE(fresh.Init(UnitCounts, ETempType::Celsius, set.get(), UnitObjectSignal, ETempType::Celsius));
}

TEST(BrenorConverter, TargetUnitCountsConvertsNothing)
{
  auto set = MakeBrenorRecording();
  // Init with counts as the target succeeds, as the helper expects; the refusal comes only from
  // the conversion calls.
  auto c = MakeConverter(*set, UnitCounts, ETempType::Celsius);
  std::vector<uint16_t> src{1, 2};
  std::vector<float> dst(2);
  float value = 0;
  uint16_t count = 0;
  uint8_t flag = 0;
  EXPECT_FALSE(c->ConvertFrame({src.data(), EElementType::UInt16}, {dst.data(), EElementType::Flt32}, nullptr, 2));
  EXPECT_FALSE(c->ConvertCount(5, &value, &flag, 0));
  EXPECT_FALSE(c->InvertToCount(5.0f, &count, &flag, 0));
  EXPECT_FALSE(c->ConvertCountRange(0, 65535, std::vector<float>(65536).data(), nullptr, 0));
}

TEST(BrenorConverter, FramesAndPixelsConvertThroughTheTables)
{
  auto set = MakeBrenorRecording();
  // The list holds both ends of the 16-bit range and their neighbours. Its positions matter
  // further down: counts[3] is 2500 and counts[4] is 20000.
  const std::vector<uint16_t> counts{0, 1, 999, 2500, 20000, 33333, 60000, 65534, 65535};
  const uint32_t n = uint32_t(counts.size());
  for (EUnit unit : kUnits) {
    for (ETempType scale : kScales) {
      auto c = MakeConverter(*set, unit, scale);
      std::vector<float> dst(n);
      std::vector<uint8_t> flags(n);
      ASSERT_TRUE(c->ConvertFrame({(void*)counts.data(), EElementType::UInt16}, {dst.data(), EElementType::Flt32},
                                  flags.data(), n));
      for (uint32_t i = 0; i < n; ++i) {
        float value = 0;
        uint8_t flag = 0;
        ASSERT_TRUE(c->ConvertCount(counts[i], &value, &flag, 0));
        // For count 0 only the frame's flag is checked; its value and the flag of the single
        // conversion are not compared.
        if (counts[i] == 0) {
          EXPECT_EQ(flags[i], 0x22);
          continue;
        }
        ASSERT_TRUE(SameBits(dst[i], value)) << counts[i];
        ASSERT_EQ(flags[i], flag) << counts[i];
      }
      // A pixel list, into doubles, from float counts rounded to the nearest.
      const std::vector<float> fsrc{19999.6f, 2500.4f, -3.0f};
      // The indices pick source elements in any order and may repeat. Entry 0 takes -3.0, which is
      // held at count 0 and gets its flag 0x22; entry 1 takes 19999.6, rounded to 20000, so it
      // equals dst[4]; entry 2 takes 2500.4, rounded to 2500, so it equals dst[3].
      const std::vector<uint32_t> list{2, 0, 1, 0};
      std::vector<double> gathered(list.size());
      std::vector<uint8_t> gatheredFlags(list.size());
      ASSERT_TRUE(c->ConvertPixels({(void*)fsrc.data(), EElementType::Flt32}, list.data(), uint32_t(list.size()),
                                   {gathered.data(), EElementType::Flt64}, gatheredFlags.data()));
      EXPECT_EQ(gathered[1], double(dst[4]));
      EXPECT_EQ(gathered[2], double(dst[3]));
      EXPECT_EQ(gatheredFlags[0], 0x22);
    }
  }
}

TEST(BrenorConverter, FramesRefuseUnknownElementTypes)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  std::vector<uint16_t> src{1, 2};
  // The -1 filling shows at the end that a refused call has written nothing to the destination.
  std::vector<float> dst(2, -1.0f);
  EXPECT_FALSE(c->ConvertFrame({src.data(), EElementType(10)}, {dst.data(), EElementType::Flt32}, nullptr, 2));
  EXPECT_FALSE(c->ConvertFrame({src.data(), EElementType::UInt16}, {dst.data(), EElementType(11)}, nullptr, 2));
  // A pixel conversion without an index list is refused even though both element types are known.
  EXPECT_FALSE(
      c->ConvertPixels({src.data(), EElementType::UInt16}, nullptr, 2, {dst.data(), EElementType::Flt32}, nullptr));
  EXPECT_EQ(dst, std::vector<float>(2, -1.0f));
  EXPECT_EQ(c->GetValueTable(), nullptr); // nothing built for a refused call
}

TEST(BrenorConverter, ValuesOutside16BitsAreHeldAndFlagged)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  struct SCase
  {
    float raw;
    uint16_t count;
    uint8_t flag; // 0xFF: the flag of the count
  };
  // Single values are cut toward zero, unlike the pixel lists, which round: 1234.9 becomes 1234.
  // So -0.5 counts as 0 and 65535.9 as 65535, both with that count's ordinary flag, while -1.0 and
  // 70000.7 lie outside and are held at the nearest end with a flag that says so.
  const SCase cases[] = {{-1.0f, 0, FlagBelow},
                         {70000.7f, 65535, FlagAbove},
                         {1234.9f, 1234, 0xFF},
                         {-0.5f, 0, 0xFF},
                         {65535.9f, 65535, 0xFF}};
  for (const SCase& k : cases) {
    float value = 0, expected = 0;
    uint8_t flag = 0, expectedFlag = 0;
    ASSERT_TRUE(c->ConvertValue(k.raw, &value, &flag, 0));
    ASSERT_TRUE(c->ConvertCount(k.count, &expected, &expectedFlag, 0));
    EXPECT_EQ(value, expected) << k.raw;
    EXPECT_EQ(flag, k.flag == 0xFF ? expectedFlag : k.flag) << k.raw;
  }
  float value = 0;
  uint8_t flag = 0;
  // NaN has no nearest count to be held at. The call still succeeds, and it is the flag that marks
  // the result as invalid.
  ASSERT_TRUE(c->ConvertValue(std::numeric_limits<float>::quiet_NaN(), &value, &flag, 0));
  EXPECT_TRUE(std::isnan(value));
  EXPECT_EQ(flag, FlagInvalid);
}

TEST(BrenorConverter, ValuesComeBackThroughInvertValueInEveryUnitAndScale)
{
  auto set = MakeBrenorRecording();
  for (EUnit unit : kUnits) {
    for (ETempType scale : kScales) {
      auto c = MakeConverter(*set, unit, scale);
      int inBand = 0;
      // Starting at 1 with a step of 257 gives 255 counts, the last being 65279.
      for (uint32_t n = 1; n < 65536; n += 257) {
        float value = 0;
        uint8_t flag = 0;
        ASSERT_TRUE(c->ConvertValue(float(n), &value, &flag, 0));
        // Counts outside the band are skipped, since the exact return to the same count is asked
        // only of in-band values.
        if (flag != FlagInBand)
          continue;
        ++inBand;
        float raw = 0;
        ASSERT_TRUE(c->InvertValue(value, &raw, &flag, 1));
        ASSERT_EQ(raw, float(n)) << int(unit) << " " << int(scale);
        EXPECT_EQ(flag, 0);
      }
      // Without this lower limit the test would pass even if every count were skipped as out of
      // band.
      EXPECT_GT(inBand, 40);
    }
  }
}

TEST(BrenorConverter, InvertToCountFromTheTargetScale)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitTemperatureFactory, ETempType::Celsius);
  uint16_t count = 0;
  uint8_t flag = 0xEE;
  // 25 degrees Celsius is 298.15 K, the scale the engine's own lookup takes. Range 255 is accepted
  // although the mask marks only 0 and 1, and the flag starts at 0xEE to show that a 0 is really
  // written.
  ASSERT_TRUE(c->InvertToCount(25.0f, &count, &flag, 255));
  EXPECT_EQ(count, c->GetEngine().CountOfTemperature(298.15f, nullptr));
  EXPECT_EQ(flag, 0);
  // A temperature beyond the top count is no failure: the count is held at 65535 and the flag
  // tells it was above.
  ASSERT_TRUE(c->InvertToCount(5000.0f, &count, &flag, 0));
  EXPECT_EQ(count, 65535);
  EXPECT_EQ(flag, FlagAbove);
}

TEST(BrenorConverter, CountRanges)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitRadianceFactory, ETempType::Celsius);
  std::vector<float> values(65536);
  std::vector<uint8_t> flags(65536);
  // A short span is computed directly, without tables.
  ASSERT_TRUE(c->ConvertCountRange(100, 100, values.data(), flags.data(), 0));
  // A null table pointer is how the test sees that the one-count span left the tables unbuilt.
  EXPECT_EQ(c->GetValueTable(), nullptr);
  EXPECT_EQ(values[0], float(c->GetEngine().RadianceOf(100, nullptr)));
  // Converting the full span builds the tables, and its output must match them byte for byte.
  ASSERT_TRUE(c->ConvertCountRange(0, 65535, values.data(), flags.data(), 0));
  ASSERT_NE(c->GetValueTable(), nullptr);
  EXPECT_EQ(std::memcmp(values.data(), c->GetValueTable(), values.size() * sizeof(float)), 0);
  EXPECT_EQ(flags[0], 0x22);
  // From the tables now.
  std::vector<float> part(3);
  ASSERT_TRUE(c->ConvertCountRange(999, 1001, part.data(), nullptr, 1));
  // Both ends of a span are included, so 999 to 1001 fills three values and the third belongs to
  // count 1001.
  EXPECT_EQ(part[2], values[1001]);
  // Spans: empty, inverted, and a range not present.
  EXPECT_TRUE(c->ConvertCountRange(10, 9, part.data(), nullptr, 0));
  // A last count just one below the first is an empty span and succeeds; 11 to 9 is further back
  // and is refused.
  EXPECT_FALSE(c->ConvertCountRange(11, 9, part.data(), nullptr, 0));
  EXPECT_FALSE(c->ConvertCountRange(0, 1, part.data(), nullptr, 3));
}

TEST(BrenorConverter, RangesGateOnlyTheSingleValueOperations)
{
  auto set = MakeBrenorRecording(); // ranges 0 and 1 present, 3 not
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  float value = 0;
  uint16_t count = 0;
  uint8_t flag = 0;
  EXPECT_FALSE(c->ConvertCount(100, &value, &flag, 3));
  EXPECT_FALSE(c->InvertToCount(100.0f, &count, &flag, 3));
  EXPECT_FALSE(c->ConvertValue(100.0f, &value, &flag, 3));
  EXPECT_FALSE(c->InvertValue(100.0f, &value, &flag, 3));
  EXPECT_TRUE(c->ConvertCount(100, &value, &flag, 1));
  std::vector<uint16_t> src{100};
  std::vector<float> dst(1);
  // ConvertFrame takes no range index, so the mask cannot hold it back.
  EXPECT_TRUE(c->ConvertFrame({src.data(), EElementType::UInt16}, {dst.data(), EElementType::Flt32}, nullptr, 1));
}

// Everything a conversion depends on, to compare states bit for bit.
struct SSnapshot
{
  std::vector<float> values;
  std::vector<uint8_t> flags;
  double gain = 0, offset = 0, transmission = 0;

  // Runs all 65536 counts through ConvertFrame, which builds the converter's tables if they are
  // not there yet. Some tests take a snapshot and discard it just for that effect.
  explicit SSnapshot(CBrenorConverter& c)
  {
    std::vector<uint16_t> counts(65536);
    for (uint32_t i = 0; i < counts.size(); ++i)
      counts[i] = uint16_t(i);
    values.resize(counts.size());
    flags.resize(counts.size());
    EXPECT_TRUE(c.ConvertFrame({counts.data(), EElementType::UInt16}, {values.data(), EElementType::Flt32},
                               flags.data(), uint32_t(counts.size())));
    gain = c.GetEngine().GetGain();
    offset = c.GetEngine().GetOffset();
    transmission = c.GetEngine().GetTransmission();
  }

  bool operator==(const SSnapshot& o) const
  {
    // The values are compared as bytes so that a NaN in the table equals itself; comparing the
    // float vectors with == would then call two identical states different.
    return std::memcmp(values.data(), o.values.data(), values.size() * sizeof(float)) == 0 && flags == o.flags &&
           gain == o.gain && offset == o.offset && transmission == o.transmission;
  }
};

CObjectParametersReduceObject Region(float emissivity, float distance)
{
  CObjectParametersReduceObject p;
  p.emissivity = emissivity;
  p.distance = distance;
  p.reflectedTemp = 100.0f; // not taken from a region
  return p;
}

TEST(BrenorConverter, NestedPushesAndPopsRestoreEachStateBitForBit)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitTemperatureFactory, ETempType::Fahrenheit);
  EXPECT_FALSE(c->PopObjectParameters());
  const SSnapshot outer(*c);
  // The address is kept as well as the contents: equal contents alone could not tell tables that
  // were put back from tables computed again.
  const float* outerTable = c->GetValueTable();
  ASSERT_TRUE(c->PushObjectParameters(Region(0.5f, 3.0f)));
  const SSnapshot first(*c);
  SObjectParameterValues block;
  ASSERT_TRUE(c->GetEngine().GetObjectParameters(block));
  EXPECT_EQ(block.emissivity, 0.5f);
  EXPECT_EQ(block.distance, 3.0f);
  // The region's own reflected temperature of 100 is ignored; this one still comes from the
  // recording's scene.
  EXPECT_EQ(block.reflectedTemp, test::MakeBrenorScene().reflectedTemp);
  EXPECT_FALSE(first == outer);
  ASSERT_TRUE(c->PushObjectParameters(Region(0.7f, 100.0f)));
  const SSnapshot second(*c);
  EXPECT_EQ(c->GetPushDepth(), 2u);
  ASSERT_TRUE(c->PopObjectParameters());
  // Popping must uncover the middle state, not jump to the outermost one, so each level is
  // compared with its own snapshot.
  EXPECT_TRUE(SSnapshot(*c) == first);
  ASSERT_TRUE(c->PopObjectParameters());
  EXPECT_EQ(c->GetValueTable(), outerTable); // the outer tables came back, not rebuilt
  EXPECT_TRUE(SSnapshot(*c) == outer);
  // Once every push has been undone, a further pop is refused and the outer state stays in force.
  EXPECT_FALSE(c->PopObjectParameters());
  (void)second;
}

TEST(BrenorConverter, PoppedTablesServeTheNextPush)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitObjectSignal, ETempType::Celsius);
  (void)SSnapshot(*c);
  ASSERT_TRUE(c->PushObjectParameters(Region(0.5f, 3.0f)));
  (void)SSnapshot(*c);
  // Remembers where the region's table lies, to recognise the same arrays after the pop and the
  // next push.
  const float* regionTable = c->GetValueTable();
  ASSERT_TRUE(c->PopObjectParameters());
  // The recording's parameters change, the converter is set up again.
  set->GetObjectParameters(false)->reflectedTemp = 310.0f;
  const bool ranges[] = {true, true};
  // The changed reflected temperature reaches the engine through this call. The push that follows
  // builds on it, which is why the region's block shows 310 beside its own emissivity and
  // distance.
  ASSERT_TRUE(c->SetRangeMask(set.get(), ranges, 2));
  ASSERT_TRUE(c->PushObjectParameters(Region(0.6f, 4.0f)));
  // The address matches right after the push, before anything is converted for the new region, so
  // this says only that the arrays are reused, not that their contents fit yet.
  EXPECT_EQ(c->GetValueTable(), regionTable);
  SObjectParameterValues block;
  ASSERT_TRUE(c->GetEngine().GetObjectParameters(block));
  EXPECT_EQ(block.reflectedTemp, 310.0f);
  EXPECT_EQ(block.emissivity, 0.6f);
  EXPECT_EQ(block.distance, 4.0f);
  // The tables are rebuilt for the new region in the reused arrays.
  const SSnapshot region(*c);
  EXPECT_EQ(c->GetValueTable(), regionTable);
  ASSERT_TRUE(c->PopObjectParameters());
}

// Readers set the range mask before every frame: the same parameters keep
// the tables, changed ones rebuild them.
TEST(BrenorConverter, RangeMaskRebuildsOnlyForChangedParameters)
{
  auto set = MakeBrenorRecording();
  auto c = MakeConverter(*set, UnitTemperatureFactory, ETempType::Celsius);
  const SSnapshot before(*c);
  ASSERT_TRUE(c->HasTables());
  const bool ranges[] = {true, true};
  ASSERT_TRUE(c->SetRangeMask(set.get(), ranges, 2));
  EXPECT_TRUE(c->HasTables());
  EXPECT_TRUE(SSnapshot(*c) == before);

  set->GetObjectParameters(false)->emissivity = 0.7f;
  ASSERT_TRUE(c->SetRangeMask(set.get(), ranges, 2));
  // Changed parameters drop the tables at once, and the next snapshot builds them again. Keeping
  // them would give values for the old emissivity.
  EXPECT_FALSE(c->HasTables());
  const SSnapshot changed(*c);
  EXPECT_FALSE(changed == before);
  auto fresh = MakeConverter(*set, UnitTemperatureFactory, ETempType::Celsius);
  // A converter set up from scratch on the changed recording must agree bit for bit, so nothing of
  // the earlier parameters may linger after the rebuild.
  EXPECT_TRUE(SSnapshot(*fresh) == changed);
}

TEST(BrenorConverter, APushBeforeInitStartsFromTheDefaults)
{
  CBrenorConverter c;
  // No Init has run, so there is no scene to build on. The region's emissivity and distance are
  // laid over the default block, and the push can still be undone at the end.
  ASSERT_TRUE(c.PushObjectParameters(Region(0.8f, 7.0f)));
  SObjectParameterValues block;
  ASSERT_TRUE(c.GetEngine().GetObjectParameters(block));
  EXPECT_EQ(block.emissivity, 0.8f);
  EXPECT_EQ(block.distance, 7.0f);
  EXPECT_EQ(block.reflectedTemp, 293.15f);
  EXPECT_EQ(block.extOpticsTransmission, 1.0f);
  EXPECT_EQ(block.relativeHumidity, 0.3f);
  EXPECT_TRUE(c.PopObjectParameters());
}

} // namespace
