// The Quelta, Ostrel and Tamberlow converters one by one: probes and the
// factory's choice, set-up from the recording's reduce objects, tables and
// values against double-precision references, and each family's own rules.

#include "core/convert/BrenorConverter.h"
#include "core/convert/ConverterFactory.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/RadiometricReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using test::EFamily;

constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

// Uses EXPECT_TRUE because a function that returns a value cannot hold ASSERT_TRUE. A failing Init
// is therefore reported at this line, and the caller still gets a non-null converter and carries
// on with it.
template <class TConverter>
std::unique_ptr<TConverter> MakeConverter(CReduceObjectSet& set, EUnit unit, ETempType scale = ETempType::Celsius)
{
  auto c = std::make_unique<TConverter>();
  EXPECT_TRUE(c->Init(UnitCounts, ETempType::Celsius, &set, unit, scale));
  return c;
}

// Works on its own copy in double and rounds to float once, after the change of scale. Rounding
// the kelvin value first would add an error to every reference value compared below.
float InScale(double kelvin, ETempType scale)
{
  ConvertTemperature(&kelvin, 1, ETempType::Kelvin, scale);
  return float(kelvin);
}

// ---- Probes and the factory ------------------------------------------------

// Readers set the range mask before every frame: the same parameters keep
// the tables, changed ones (and another unit or scale) make them again, as a
// converter made afresh for the recording makes them.
template <class TConverter>
void CheckTablesMadeAgainOnlyForChangedInputs(EFamily family, uint8_t preset)
{
  auto set = test::MakeFamilyRecording(family, {preset}, {preset});
  auto c = MakeConverter<TConverter>(*set, UnitTemperatureFactory);
  // 4096 counts in steps of 4 span 0 to 4095 * 4 = 16380.
  std::vector<uint16_t> counts(4096);
  for (std::size_t i = 0; i < counts.size(); ++i)
    counts[i] = uint16_t(i * 4);
  const std::vector<uint8_t> ranges(counts.size(), preset);
  // Refills the buffer with -1 before each call, so pixels that a conversion leaves unwritten
  // cannot pass with the values of the call before.
  const auto convert = [&](TConverter& converter, std::vector<float>& values) {
    values.assign(counts.size(), -1.0f);
    return converter.ConvertFrameRanged({counts.data(), EElementType::UInt16}, ranges.data(),
                                        {values.data(), EElementType::Flt32}, nullptr, uint32_t(counts.size()));
  };
  std::vector<float> values;
  ASSERT_TRUE(convert(*c, values));
  // The tables are made on demand by the frame conversion, so this check has to follow the first
  // convert call.
  ASSERT_TRUE(c->IsBuilt(preset));
  // The mask is passed with length preset + 1, which makes the tested preset its last entry: for
  // preset 1 the converter is given {false, true} and 2.
  bool mask[8] = {};
  mask[preset] = true;
  ASSERT_TRUE(c->SetRangeMask(set.get(), mask, uint8_t(preset + 1)));
  EXPECT_TRUE(c->IsBuilt(preset)) << "the same parameters";

  // IsBuilt has to be read before converting, since the conversion makes the tables. The fresh
  // converter reads the same set and so sees the parameters as they are now. An ASSERT in here
  // leaves the lambda, not the test.
  const auto expectFresh = [&](ETempType scale, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(c->IsBuilt(preset));
    ASSERT_TRUE(convert(*c, values));
    auto fresh = MakeConverter<TConverter>(*set, UnitTemperatureFactory, scale);
    std::vector<float> expected;
    ASSERT_TRUE(convert(*fresh, expected));
    // Compares the bits rather than allowing a tolerance: remade tables have to come from exactly
    // the same arithmetic as first-made ones, so even a difference in the last place counts as a
    // stale or mixed input.
    EXPECT_EQ(std::memcmp(values.data(), expected.data(), values.size() * sizeof(float)), 0);
  };
  set->GetObjectParameters(false)->emissivity = 0.7f;
  ASSERT_TRUE(c->SetRangeMask(set.get(), mask, uint8_t(preset + 1)));
  expectFresh(ETempType::Celsius, "emissivity");
  set->GetObjectParameters(false)->emissivity = 0.0f; // the models take 1
  ASSERT_TRUE(c->SetRangeMask(set.get(), mask, uint8_t(preset + 1)));
  expectFresh(ETempType::Celsius, "emissivity 0");
  // The object parameters hold 0 while the models work with 1. If the stored value were compared
  // with the one in use, each call would look like a change and the tables would be remade for
  // every frame. This second call with nothing changed guards against that.
  ASSERT_TRUE(c->SetRangeMask(set.get(), mask, uint8_t(preset + 1)));
  EXPECT_TRUE(c->IsBuilt(preset)) << "emissivity 0 again";
  // Init is repeated on the same converter, which still holds its Celsius tables; they have to be
  // dropped although no object parameter has changed.
  ASSERT_TRUE(c->Init(UnitCounts, ETempType::Celsius, set.get(), UnitTemperatureFactory, ETempType::Fahrenheit));
  expectFresh(ETempType::Fahrenheit, "another scale");
}

TEST(FactoryConverters, ProbesAndTheFactorysChoice)
{
  // One recording and the units it should offer. The valid flag is written to every calibration in
  // the list, and units is compared as a vector, so its order counts. An empty units list stands
  // for a recording that offers nothing beyond its source unit.
  struct SCase
  {
    const char* what;
    EFamily family;
    std::initializer_list<int> present;
    std::initializer_list<int> calibrated;
    bool valid;
    EUnit source;
    std::vector<int> units;
  };
  const SCase cases[] = {
      {"Quelta", EFamily::Quelta, {0}, {0}, true, UnitCounts, {0, 5}},
      {"Quelta, calibration not valid", EFamily::Quelta, {0}, {0}, false, UnitCounts, {}},
      {"Quelta, source not counts", EFamily::Quelta, {0}, {0}, true, UnitTemperatureFactory, {}},
      {"Ostrel", EFamily::Ostrel, {0, 1}, {0, 1}, true, UnitCounts, {0, 4, 3, 5}},
      {"Ostrel, calibration not valid", EFamily::Ostrel, {0}, {0}, false, UnitCounts, {}},
      {"Tamberlow", EFamily::Tamberlow, {0, 2}, {2}, true, UnitCounts, {0, 4, 5}},
      {"Tamberlow, calibrated range absent", EFamily::Tamberlow, {0}, {2}, true, UnitCounts, {}},
      {"Tamberlow, only ranges the converter lacks", EFamily::Tamberlow, {4, 5}, {4, 5}, true, UnitCounts, {}},
      {"Tamberlow, calibration not valid", EFamily::Tamberlow, {0}, {0}, false, UnitCounts, {}},
  };
  const CConverterFactory& factory = CConverterFactory::GetInstance();
  for (const SCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Made anew for each case, because the next step edits the valid flags of its calibrations.
    auto set = test::MakeFamilyRecording(k.family, k.present, k.calibrated);
    // The calibration created here serves just to supply the type id, so the record can be found
    // in the set without naming each family's class.
    for (int preset : k.calibrated)
      set->Get(test::MakeFamilyCalibration(k.family, preset)->GetTypeId(), preset, false)->valid = k.valid;
    std::vector<int> units;
    factory.GetAvailableUnits(units, k.source, set.get());
    if (k.units.empty()) {
      // The expected entry is the case's own source unit, not counts in general: for the case
      // whose source is the factory temperature, that unit is the one left in the list.
      EXPECT_EQ(units, std::vector<int>{k.source}) << "the source unit alone";
      continue;
    }
    EXPECT_EQ(units, k.units);
    for (int unit : k.units) {
      // Counts are the source in the cases that get this far, so there is nothing to convert and
      // no converter to ask for.
      if (unit == UnitCounts)
        continue;
      auto c = factory.CreateForUnit(k.source, set.get(), EUnit(unit));
      ASSERT_TRUE(c) << unit;
      // An offered unit must also be one that can be set up. The Tamberlow case has preset 0
      // present without a calibration and Init still has to succeed, whereas
      // COstrelConverter::Init returns false for such a gap.
      EXPECT_TRUE(c->Init(k.source, ETempType::Celsius, set.get(), EUnit(unit), ETempType::Celsius)) << unit;
    }
  }
}

TEST(FactoryConverters, FirstRegisteredFamilyWinsAndOthersAreNotOffered)
{
  const CConverterFactory& factory = CConverterFactory::GetInstance();
  // Quelta offers temperature only.
  auto quelta = test::MakeFamilyRecording(EFamily::Quelta, {0}, {0});
  // When no family provides the unit, the lookup gives a default-constructed SGuid and creation
  // gives a null pointer.
  EXPECT_EQ(factory.FindTypeIdForUnit(quelta.get(), UnitRadianceFactory), SGuid{});
  EXPECT_FALSE(factory.CreateForUnit(quelta.get(), UnitRadianceFactory));
  EXPECT_EQ(factory.CreateForUnit(quelta.get(), UnitTemperatureFactory)->GetName(), "QueltaConverter");
  // Ostrel and Brenor calibrations: every factory unit goes to Ostrel.
  auto both = test::MakeFamilyRecording(EFamily::Ostrel, {0}, {0});
  auto brenor = std::make_shared<CBrenorFactoryCalReduceObject>();
  test::FillBrenorCalibration(*brenor);
  both->Add(brenor);
  std::vector<int> units;
  ASSERT_TRUE(factory.GetAvailableUnits(units, both.get()));
  EXPECT_EQ(units, (std::vector<int>{0, 4, 3, 5}));
  for (EUnit unit : {UnitObjectSignal, UnitRadianceFactory, UnitTemperatureFactory})
    EXPECT_EQ(factory.CreateForUnit(both.get(), unit)->GetName(), "OstrelConverter") << unit;
  // A second registration of a name keeps the first.
  CConverterFactory& writable = CConverterFactory::GetInstance();
  // The factory is a singleton, so an accepted registration would also reach the tests that run
  // later. Tamberlow's id and functions are passed under Quelta's name so that an overwrite would
  // show in the id read back next.
  EXPECT_FALSE(writable.Register("QueltaConverter", CTamberlowConverter::ClassTypeId, &CTamberlowConverter::Probe,
                                 &CTamberlowConverter::Create, &CTamberlowConverter::Destroy));
  EXPECT_EQ(factory.GetTypeId("QueltaConverter"), CQueltaConverter::ClassTypeId);
}

// ---- Quelta ------------------------------------------------------------------

TEST(QueltaConverter, TablesAreMadeAgainOnlyForChangedInputs)
{
  CheckTablesMadeAgainOnlyForChangedInputs<CQueltaConverter>(EFamily::Quelta, 1);
}

TEST(QueltaConverter, TablesMatchTheDoubleReferenceInEveryScale)
{
  auto set = test::MakeFamilyRecording(EFamily::Quelta, {0, 1, 2}, {0, 2});
  for (ETempType scale : kScales) {
    auto c = MakeConverter<CQueltaConverter>(*set, UnitTemperatureFactory, scale);
    // Converting a single pixel is enough to have the tables made. Its range is 0, yet the table
    // of range 2 is expected to exist afterwards as well.
    const uint16_t probe[] = {0};
    float unused[1];
    const uint8_t ranges[] = {0};
    ASSERT_TRUE(
        c->ConvertFrameRanged({(void*)probe, EElementType::UInt16}, ranges, {unused, EElementType::Flt32}, nullptr, 1));
    for (uint8_t range : {0, 2}) {
      const CQueltaRangeModel& model = c->GetModels()[range];
      test::SRefQuelta ref;
      ref.c = test::QueltaCalibrationOf(range);
      // Emissivity and transmission are written out by hand and have to agree with the scene that
      // the recording support fills in. The atmosphere and reflected signals are taken from the
      // model, so this comparison covers how they are used, not how they are computed.
      ref.e = 0.9f;
      ref.tau = 0.85f;
      ref.sAtm = model.GetAtmosphereSignal();
      ref.sRefl = model.GetReflectedSignal();
      // The model's limits are in kelvin, while the temperature flags are decided on values in the
      // target scale, so the limits are converted before they are compared.
      const float lower = InScale(model.GetLowerLimit(), scale);
      const float upper = InScale(model.GetUpperLimit(), scale);
      const float* table = c->GetValueTable(range);
      const uint8_t* flags = c->GetFlagTable(range);
      ASSERT_NE(table, nullptr);
      for (uint32_t count = 0; count < 65536; count += 13) {
        double kelvin = 0;
        // Both count limits are inclusive: a count equal to minCount or maxCount gets no flag
        // here. The temperature limits can add a flag afterwards. A count for which the reference
        // finds no temperature keeps the count flag alone, with the value 0.
        uint8_t flag = count < ref.c.minCount ? FlagBelow : (count > ref.c.maxCount ? FlagAbove : 0);
        float t = 0.0f;
        if (ref.Kelvin(float(count), true, true, kelvin)) {
          t = InScale(kelvin, scale);
          flag |= lower > t ? FlagBelow : (t > upper ? FlagAbove : 0);
        }
        // The relative part allows for float rounding, and the fixed part keeps the tolerance
        // above zero where Celsius or Fahrenheit values cross 0. At t = 300 the allowance is 0.03
        // + 0.0001 = 0.0301.
        ASSERT_NEAR(table[count], t, 1e-4f * std::fabs(t) + 1e-4f) << count;
        ASSERT_EQ(flags[count], flag) << count;
      }
    }
  }
}

TEST(QueltaConverter, ReadyRangesAndSingleValues)
{
  auto set = test::MakeFamilyRecording(EFamily::Quelta, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 2, 5});
  // Leaves range 5 with a record that is present but not valid, next to ranges that have no record
  // at all. Neither kind may become ready, so 0 and 2 remain.
  set->GetTyped<CQueltaFactoryCalReduceObject>(0, 5, false)->valid = false;
  auto c = MakeConverter<CQueltaConverter>(*set, UnitTemperatureFactory);
  for (uint8_t r = 0; r < 8; ++r)
    EXPECT_EQ(c->IsReady(r), r == 0 || r == 2) << int(r);

  // The inverse truncates: just below the temperature of count 1235.
  float t1234 = 0, t1235 = 0;
  ASSERT_TRUE(c->ConvertCount(1234, &t1234, nullptr, 0));
  ASSERT_TRUE(c->ConvertCount(1235, &t1235, nullptr, 0));
  uint16_t count = 0;
  // Starts at a value other than 0 so that the check for 0 below proves the flag was written.
  uint8_t flag = 0xEE;
  // One tenth of a step below count 1235 corresponds to about 1234.9. Truncation gives 1234, where
  // rounding to the nearest count would give 1235.
  ASSERT_TRUE(c->InvertToCount(t1235 - (t1235 - t1234) * 0.1f, &count, &flag, 0));
  EXPECT_EQ(count, 1234);
  EXPECT_EQ(flag, 0);

  // Temperature is the only target.
  auto radiance = MakeConverter<CQueltaConverter>(*set, UnitRadianceFactory);
  float value = -1;
  float values[4] = {};
  const uint16_t counts[] = {5000};
  EXPECT_FALSE(radiance->ConvertCount(5000, &value, &flag, 0));
  EXPECT_FALSE(radiance->InvertToCount(300.0f, &count, &flag, 0));
  EXPECT_FALSE(radiance->ConvertCountRange(1, 4, values, nullptr, 0));
  EXPECT_FALSE(
      radiance->ConvertFrame({(void*)counts, EElementType::UInt16}, {values, EElementType::Flt32}, nullptr, 1));
  EXPECT_EQ(value, -1.0f);

  // Without a valid calibration Init succeeds and nothing converts.
  auto none = test::MakeFamilyRecording(EFamily::Quelta, {0}, {});
  auto empty = MakeConverter<CQueltaConverter>(*none, UnitTemperatureFactory);
  EXPECT_FALSE(empty->ConvertCount(5000, &value, &flag, 255));
}

TEST(QueltaConverter, NearestRangeTiesKeepTheActiveRange)
{
  // Middles 340 K (range 0) and 360 K (range 2): 350 K lies between.
  auto set = test::MakeFamilyRecording(EFamily::Quelta, {0, 1, 2}, {0, 2});
  // The Kelvin scale lets the values below be set directly against the middles of the ranges.
  auto c = MakeConverter<CQueltaConverter>(*set, UnitTemperatureFactory, ETempType::Kelvin);
  const bool both[] = {true, false, true};
  ASSERT_TRUE(c->SetRangeMask(set.get(), both, 3));
  // 350 K is 10 K from both middles. With ranges 0 and 2 enabled the tie goes to 0; with range 2
  // alone enabled it goes to 2.
  EXPECT_EQ(c->FindRangeForValue(350.0f), 0);
  const bool second[] = {false, false, true};
  ASSERT_TRUE(c->SetRangeMask(set.get(), second, 3));
  EXPECT_EQ(c->FindRangeForValue(350.0f), 2);
  // 345 K is 5 K from the middle of range 0 and 15 K from that of range 2. Range 0 wins although
  // the mask leaves it out, so the mask settles ties but does not limit the search.
  EXPECT_EQ(c->FindRangeForValue(345.0f), 0);
}

// ---- Ostrel --------------------------------------------------------------------

// The engine the converter should configure for preset p, set up by hand
// from the same blocks.
std::unique_ptr<COstrelEngine> HandConfigured(int preset, bool withDrift, const SObjectParameterValues& scene)
{
  const test::SOstrelBlocks b = test::OstrelBlocksOf(preset, withDrift);
  // The object block comes from the converter's own mapping, so a wrong mapping would appear on
  // both sides and not be noticed by the comparison that uses this engine.
  const SOstrelObjectParams object = COstrelConverter::ObjectBlockOf(scene);
  auto e = std::make_unique<COstrelEngine>();
  e->Setup(&b.counts, &b.drift, &object, &b.calibration);
  // The drift parameters are handed over by Setup, so the temperatures they apply to follow as a
  // second step.
  e->UpdateDrift(&b.temps);
  return e;
}

TEST(OstrelConverter, EnginesAreConfiguredFromTheCalibrationRecord)
{
  for (bool withDrift : {false, true}) {
    // Made without calibrations, so that the records added below, with and without drift, are the
    // only ones in the set.
    auto set = test::MakeFamilyRecording(EFamily::Ostrel, {0, 1}, {});
    for (int preset : {0, 1}) {
      auto cal = std::make_shared<COstrelFactoryCalReduceObject>();
      test::FillOstrelCalibration(*cal, test::OstrelBlocksOf(preset, withDrift));
      cal->preset = int8_t(preset);
      // The factory's offer does depend on this flag: an Ostrel recording whose one calibration is
      // not valid is offered counts alone. Here the converter is created directly, and preset 1
      // has to convert all the same.
      cal->valid = preset == 0; // the valid flag of a range's record is not consulted
      set->Add(cal);
    }
    const SObjectParameterValues scene = SObjectParameterValues::From(*set->GetObjectParameters(false));
    for (EUnit unit : {UnitObjectSignal, UnitRadianceFactory, UnitTemperatureFactory}) {
      auto c = MakeConverter<COstrelConverter>(*set, unit, ETempType::Fahrenheit);
      for (int preset : {0, 1}) {
        const auto engine = HandConfigured(preset, withDrift, scene);
        for (uint16_t count = 0; count < 16384; count += 61) {
          float value = 0;
          uint8_t flag = 0;
          uint8_t expectedFlag = 0;
          ASSERT_TRUE(c->ConvertCount(count, &value, &flag, uint8_t(preset)));
          // The scale enters only the temperature branch. The converter is given Fahrenheit for
          // every unit, so this also shows that signal and radiance do not change with it.
          const double expected = unit == UnitObjectSignal ? engine->CountToSignal(count, &expectedFlag)
                                  : unit == UnitRadianceFactory
                                      ? engine->CountToCorrectedSignal(count, &expectedFlag)
                                      : engine->CountToTemperature(count, &expectedFlag, ETempType::Fahrenheit);
          // Exact equality is possible because both sides run the same engine code and round to
          // float at the end. Any difference therefore comes from how the engine was configured.
          ASSERT_EQ(value, float(expected)) << unit << " " << preset << " " << count;
          ASSERT_EQ(flag, expectedFlag) << count;
        }
      }
    }
  }
}

TEST(OstrelConverter, TemperaturesAndSignalsMatchTheDoubleReference)
{
  // Object signal = count * gain - offset with gain 1 / (e tau tau_o) and
  // the background of reflection, air and optics; temperature its Planck
  // inverse. Inside the inner limits (flag 0) no clamp takes part.
  auto set = test::MakeFamilyRecording(EFamily::Ostrel, {0}, {0});
  const test::SOstrelBlocks b = test::OstrelBlocksOf(0);
  const SOstrelCalibration& k = b.calibration;
  const double e = 0.9, tau = 0.85, o = 0.95;
  auto S = [&k](double T) { return test::RefKelvinToSignal(k, T); };
  // With these numbers the gain is 1 / 0.72675 = 1.3760, and the three background weights are
  // 0.1111, 0.1961 and 0.0688, which add up to gain - 1. If object, surroundings, air and optics
  // all had one temperature, the object signal would therefore equal the count.
  const double gain = 1.0 / (e * tau * o);
  const double offset = (1 - e) / e * S(290.0) + (1 - tau) / (tau * e) * S(295.0) + (1 - o) / (tau * e * o) * S(300.0);
  auto signal = MakeConverter<COstrelConverter>(*set, UnitObjectSignal);
  auto celsius = MakeConverter<COstrelConverter>(*set, UnitTemperatureFactory);
  EXPECT_FLOAT_EQ(set->GetObjectParameters(false)->atmosphericTransmissionUsed, 0.85f);
  // Flagged counts are skipped, so without this counter the loop could pass having compared
  // nothing. Of the 2341 counts visited, more than 1000 have to lie inside the limits.
  int inside = 0;
  for (uint16_t count = 1; count < 16384; count += 7) {
    float s = 0, t = 0;
    uint8_t flag = 0;
    ASSERT_TRUE(signal->ConvertCount(count, &s, &flag, 0));
    ASSERT_TRUE(celsius->ConvertCount(count, &t, nullptr, 0));
    if (flag != 0)
      continue;
    ++inside;
    const double refSignal = double(count) * gain - offset;
    const double refKelvin = double(k.B) / std::log(double(k.R) / refSignal + double(k.F));
    ASSERT_NEAR(s, refSignal, 1e-5 * std::fabs(refSignal)) << count;
    ASSERT_NEAR(t, refKelvin - 273.15, 1e-3) << count;
  }
  EXPECT_GT(inside, 1000);
}

TEST(OstrelConverter, APresentRangeWithoutCalibrationIsNeverReady)
{
  auto set = test::MakeFamilyRecording(EFamily::Ostrel, {0, 1, 2}, {0, 2});
  // Built directly rather than through MakeConverter, which expects Init to succeed. Here a false
  // result goes together with a converter that stays usable for the ranges that do have a
  // calibration.
  COstrelConverter c;
  EXPECT_FALSE(c.Init(UnitCounts, ETempType::Celsius, set.get(), UnitTemperatureFactory, ETempType::Celsius));
  EXPECT_TRUE(c.IsReady(0));
  EXPECT_FALSE(c.IsReady(1)) << "not configured, so not ready";
  EXPECT_TRUE(c.IsReady(2)) << "ranges after the missing one are configured all the same";
  float value = 0;
  EXPECT_FALSE(c.ConvertCount(5000, &value, nullptr, 1));
  EXPECT_TRUE(c.ConvertCount(5000, &value, nullptr, 2));
  // Adding the calibration makes the next SetRangeMask succeed.
  set->Add(test::MakeFamilyCalibration(EFamily::Ostrel, 1));
  // The mask names all three presets, so the call can succeed only once range 1 is configured too;
  // no second Init is needed.
  const bool all[] = {true, true, true};
  EXPECT_TRUE(c.SetRangeMask(set.get(), all, 3));
  EXPECT_TRUE(c.IsReady(1));
}

TEST(OstrelConverter, PushChangesEmissivityAndDistanceOnlyAndPopHandsThemBack)
{
  auto set = test::MakeFamilyRecording(EFamily::Ostrel, {0}, {0});
  auto c = MakeConverter<COstrelConverter>(*set, UnitTemperatureFactory);
  // Taken as a copy, because the push changes the engine's own block and a reference would then
  // show the new values.
  const SOstrelObjectParams before = c->GetEngine(0).objectParams;
  CObjectParametersReduceObject region;
  region.emissivity = 0.5f;
  region.distance = 10.0f;
  region.reflectedTemp = 400.0f; // not taken
  ASSERT_TRUE(c->PushObjectParameters(region));
  const SOstrelObjectParams pushed = c->GetEngine(0).objectParams;
  EXPECT_EQ(pushed.emissivity, 0.5f);
  EXPECT_EQ(pushed.distance, 10.0f);
  EXPECT_EQ(pushed.reflectedTemp, before.reflectedTemp);
  ASSERT_TRUE(c->PopObjectParameters());
  EXPECT_EQ(c->GetEngine(0).objectParams.emissivity, before.emissivity);
  EXPECT_EQ(c->GetEngine(0).objectParams.distance, before.distance);
}

TEST(OstrelConverter, NearestRangeComparesInTheTargetUnit)
{
  auto set = test::MakeFamilyRecording(EFamily::Ostrel, {0, 1}, {0, 1});
  for (EUnit unit : {UnitObjectSignal, UnitRadianceFactory}) {
    auto c = MakeConverter<COstrelConverter>(*set, unit);
    const COstrelEngine& e0 = c->GetEngine(0);
    const COstrelEngine& e1 = c->GetEngine(1);
    // The middle is formed in kelvin from the calibration's limits and then turned into the target
    // unit by that range's own engine, which gives the value the search should find nearest.
    const float m0 = (e0.calibration.TMax + e0.calibration.TMin) * 0.5f;
    const float m1 = (e1.calibration.TMax + e1.calibration.TMin) * 0.5f;
    const float v0 = unit == UnitObjectSignal ? float(e0.KelvinToSignal(m0)) : e0.KelvinToBandRadiance(m0);
    const float v1 = unit == UnitObjectSignal ? float(e1.KelvinToSignal(m1)) : e1.KelvinToBandRadiance(m1);
    // Signals lie far above the kelvin middles, band radiances far below:
    // compared as kelvin, one of the two would go to the wrong range.
    ASSERT_LT(v0, v1);
    EXPECT_EQ(c->FindRangeForValue(v0), 0) << unit;
    // One percent above range 1's middle moves the value further away from v0, so range 1 stays
    // the nearest.
    EXPECT_EQ(c->FindRangeForValue(v1 * 1.01f), 1) << unit;
  }
}

// ---- Tamberlow -------------------------------------------------------------------

TEST(TamberlowConverter, TablesMatchTheDoubleReference)
{
  auto set = test::MakeFamilyRecording(EFamily::Tamberlow, {0, 1, 2}, {0, 2});
  const SObjectParameterValues scene = SObjectParameterValues::From(*set->GetObjectParameters(false));
  for (int preset : {0, 2}) {
    const test::SRefTamberlow ref(test::TamberlowCalibrationOf(preset), scene);
    auto radiance = MakeConverter<CTamberlowConverter>(*set, UnitRadianceFactory);
    float values[16384];
    uint8_t flags[16384];
    // The last count is included, so 0 to 16383 fills all 16384 entries.
    ASSERT_TRUE(radiance->ConvertCountRange(0, 16383, values, flags, uint8_t(preset)));
    for (uint16_t count = 0; count < 16384; ++count) {
      const test::SRefValue r = ref.Radiance(count);
      // Radiance must match exactly once the double reference is rounded to float; the
      // temperatures below pass through a logarithm and a change of scale and get a tolerance
      // instead.
      ASSERT_EQ(values[count], float(r.value)) << count;
      ASSERT_EQ(flags[count], r.flag) << count;
    }
    for (ETempType scale : kScales) {
      auto t = MakeConverter<CTamberlowConverter>(*set, UnitTemperatureFactory, scale);
      ASSERT_TRUE(t->ConvertCountRange(0, 16383, values, flags, uint8_t(preset)));
      for (uint16_t count = 0; count < 16384; count += 11) {
        const test::SRefValue r = ref.Radiance(count);
        // The reference radiance is rounded to float before the temperature is taken from it. The
        // flag is still the one decided for the radiance, whichever unit is converted.
        const float expected = InScale(ref.Kelvin(float(r.value)), scale);
        ASSERT_NEAR(values[count], expected, 1e-4f * std::fabs(expected) + 1e-3f) << count;
        ASSERT_EQ(flags[count], r.flag) << count;
      }
    }
  }
}

TEST(TamberlowConverter, CountRangesUseTheTablesOnlyBelowTheLastEntry)
{
  auto set = test::MakeFamilyRecording(EFamily::Tamberlow, {0}, {0});
  auto c = MakeConverter<CTamberlowConverter>(*set, UnitTemperatureFactory);
  std::vector<float> values(16384);
  struct SCase
  {
    uint16_t first, last;
    bool builds;
  };
  // The cases share one converter, and tables stay built once made, so the case that builds them
  // has to come last. The 8193 counts of 0..8192 are still calculated singly and the 9001 of
  // 0..9000 go through the table, while a span that reaches 16383 does not, however long it is.
  const SCase cases[] = {{100, 200, false}, {0, 8192, false}, {0, 16383, false}, {0, 9000, true}};
  for (const SCase& k : cases) {
    ASSERT_TRUE(c->ConvertCountRange(k.first, k.last, values.data(), nullptr, 0)) << k.last;
    EXPECT_EQ(c->IsBuilt(0), k.builds) << k.first << ".." << k.last;
  }
  // The span began at 0, so the index into the output is the count itself and can be set against
  // the table entry.
  EXPECT_EQ(values[9000], c->GetValueTable(0)[9000]);
  // A last count exactly one below the first, as in 5..4, is an empty span: it succeeds and needs
  // no buffer. A larger step back, as in 6..4, is refused.
  EXPECT_TRUE(c->ConvertCountRange(5, 4, nullptr, nullptr, 0)) << "the empty span";
  EXPECT_FALSE(c->ConvertCountRange(6, 4, values.data(), nullptr, 0));
}

TEST(TamberlowConverter, TablesAreMadeAgainOnlyForChangedInputs)
{
  CheckTablesMadeAgainOnlyForChangedInputs<CTamberlowConverter>(EFamily::Tamberlow, 0);
}

TEST(TamberlowConverter, RangesAndTheirCalibrations)
{
  // Preset 3 has a calibration but is not present; preset 1 is present
  // without one.
  auto set = test::MakeFamilyRecording(EFamily::Tamberlow, {0, 1, 2}, {0, 2, 3});
  auto op = set->GetObjectParameters(false);
  op->estAtmosphericTransmission = 0.0f; // the model estimates it
  // Init succeeds although preset 1 has no calibration.
  CTamberlowConverter c;
  ASSERT_TRUE(c.Init(UnitCounts, ETempType::Celsius, set.get(), UnitTemperatureFactory, ETempType::Celsius));
  EXPECT_TRUE(c.IsReady(0));
  EXPECT_FALSE(c.IsReady(1));
  EXPECT_TRUE(c.IsReady(2));
  EXPECT_FALSE(c.IsReady(3));
  // A calibration without a present preset is still loaded into its model; the range is just not
  // ready. That makes preset 3 the last one initialised, and its transmission is the one written
  // back to the object parameters.
  EXPECT_EQ(c.GetModels()[3].GetCalibration().temperatureLow, test::TamberlowCalibrationOf(3).temperatureLow);
  EXPECT_EQ(op->atmosphericTransmissionUsed, float(c.GetModels()[3].GetTransmission()))
      << "the last initialised range's transmission";
  EXPECT_LT(op->atmosphericTransmissionUsed, 1.0f);

  const bool withOne[] = {true, true};
  EXPECT_FALSE(c.SetRangeMask(set.get(), withOne, 2)) << "range 1 has no calibration";
  EXPECT_TRUE(c.IsReady(0)) << "the other models are rebuilt all the same";
  const bool withFive[] = {true, false, false, false, false, true};
  EXPECT_FALSE(c.SetRangeMask(set.get(), withFive, 6)) << "no model for range 5";
  // Succeeds after two refused masks, so a refusal leaves nothing behind that blocks a later mask
  // naming calibrated ranges.
  const bool good[] = {true, false, true};
  EXPECT_TRUE(c.SetRangeMask(set.get(), good, 3));
}

} // namespace
