/*
 * Checks how the converter factory answers questions about a recording: which units it can be
 * shown in, which class makes a given unit, and what each class reports when probed. The fixture
 * registers seven classes in a fixed order, and the expected values depend on that order. Each
 * test builds a recording with a source unit and some calibrations, then queries the factory with
 * the recorded source unit or with one passed explicitly. No pixels are converted here; only unit
 * lists, type ids, names and the presence of a converter are compared.
 */
#include "core/convert/ConverterFactory.h"

#include "core/base/ValueText.h"
#include "core/convert/RGBConverter.h"
#include "core/convert/TemperatureConverter.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/convert/ConverterTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::reduce {
namespace {

using test::MakeRecording;

// The seven classes of the built-in registration, in their order. RGB and
// temperature are the real classes; the others are stand-ins whose probes
// follow the rules of their families: a valid calibration of the family on
// stream 0 and counts as the source (the user calibration also from user
// radiance).
enum EClass
{
  Quelta,
  Ostrel,
  Tamberlow,
  Rgb,
  Brenor,
  Temperature,
  User,
};

// Indexed by EClass, like kTypeIds. RegistryLookups also compares the whole array with what the
// factory lists, so enum, both arrays and the registrations in SetUp must change together.
const char* const kNames[] = {"QueltaConverter", "OstrelConverter",      "TamberlowConverter", "RGBConverter",
                              "BrenorConverter", "TemperatureConverter", "UserConverter"};
const SGuid kTypeIds[] = {
    ParseGuid("{621CF47D-1EAE-4D68-A3E5-379F1AD76F62}"), ParseGuid("{1DB97A6E-888B-45D3-B28D-9C29582E75E2}"),
    ParseGuid("{3805B300-1834-4F64-BC35-1F7ED090AF1F}"), CRGBConverter::ClassTypeId,
    ParseGuid("{E81693AB-B4B6-4EC4-85C0-E89D1C35061E}"), CTemperatureConverter::ClassTypeId,
    ParseGuid("{10A4C062-25D2-4EEF-A11C-BA8F7CA00B35}"),
};

// Each value of C gives a distinct type with its own name and id, so a test can tell from GetName
// which registration the factory picked.
template <EClass C>
class CStandIn : public IConverter
{
public:
  std::string GetName() const override { return kNames[C]; }
  SGuid GetTypeId() const override { return kTypeIds[C]; }
  bool ConvertPixels(TypedPointer, const uint32_t*, uint32_t, TypedPointer, uint8_t*) override { return false; }
  static IConverter* Create() { return new CStandIn(); }
  // The cast yields null for a converter of another class, and deleting null does nothing.
  static void Destroy(IConverter* converter) { delete dynamic_cast<CStandIn*>(converter); }
};

// Units are the unit values the class offers from counts, in the order they are reported. For
// example <..., 0, 5> appends 0 and then 5.
template <class TCalibration, int... Units>
bool CalibratedCounts(std::vector<int>& units, EUnit source, CReduceObjectSet* set)
{
  // The null test has to come before Contains. The second argument restricts the match to valid
  // objects, which the invalid Ostrel recording below relies on.
  if (source != UnitCounts || set == nullptr || !set->Contains(TCalibration::ClassTypeId, true))
    return false;
  // Appends without looking for duplicates, so merging the lists of several classes is left to the
  // factory.
  units.insert(units.end(), {Units...});
  return true;
}

// Unlike the factory families, this probe accepts two source units. From counts it gives {0, 1,
// 2}, from user radiance {1, 2}.
bool UserProbe(std::vector<int>& units, EUnit source, CReduceObjectSet* set)
{
  if ((source != UnitCounts && source != UnitRadianceUser) || set == nullptr ||
      !set->Contains(CVemkReduceObject::ClassTypeId, true))
    return false;
  // Counts are offered only when the source already is counts; there is no way back to them from
  // radiance.
  if (source == UnitCounts)
    units.push_back(UnitCounts);
  units.insert(units.end(), {UnitRadianceUser, UnitTemperatureUser});
  return true;
}

// Takes name, id, create and destroy from the same C so that they cannot get mixed up; only the
// probe is chosen by the caller.
template <EClass C>
bool Register(CConverterFactoryImpl& factory, ConverterProbeFunction probe)
{
  return factory.Register(kNames[C], kTypeIds[C], probe, &CStandIn<C>::Create, &CStandIn<C>::Destroy);
}

class ConverterProbing : public ::testing::Test
{
protected:
  // The order of these calls decides which class wins a unit that several offer. Ostrel and Brenor
  // list the same units, so Ostrel must come first for the expectations below to hold. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override
  {
    ASSERT_TRUE(Register<Quelta>(m_factory, &CalibratedCounts<CQueltaFactoryCalReduceObject, 0, 5>));
    ASSERT_TRUE(Register<Ostrel>(m_factory, &CalibratedCounts<COstrelFactoryCalReduceObject, 0, 4, 3, 5>));
    ASSERT_TRUE(Register<Tamberlow>(m_factory, &CalibratedCounts<CTamberlowFactoryCalReduceObject, 0, 4, 5>));
    ASSERT_TRUE(m_factory.Register(CRGBConverter::ClassName, CRGBConverter::ClassTypeId, &CRGBConverter::Probe,
                                   &CRGBConverter::Create, &CRGBConverter::Destroy));
    ASSERT_TRUE(Register<Brenor>(m_factory, &CalibratedCounts<CBrenorFactoryCalReduceObject, 0, 4, 3, 5>));
    ASSERT_TRUE(m_factory.Register(CTemperatureConverter::ClassName, CTemperatureConverter::ClassTypeId,
                                   &CTemperatureConverter::Probe, &CTemperatureConverter::Create,
                                   &CTemperatureConverter::Destroy));
    ASSERT_TRUE(Register<User>(m_factory, &UserProbe));
  }

  // A recording of the source unit carrying valid objects of the types.
  static std::unique_ptr<CReduceObjectSet> Recording(EUnit source, const std::vector<SGuid>& calibrations)
  {
    auto set = MakeRecording(source, ETempType::Kelvin);
    for (const SGuid& type : calibrations)
      set->Get(type, 0, true)->valid = true;
    return set;
  }

  std::vector<int> Units(CReduceObjectSet* set)
  {
    std::vector<int> units;
    EXPECT_TRUE(m_factory.GetAvailableUnits(units, set));
    return units;
  }

  // Finds the class by two routes, making the converter and looking up its type id, and expects
  // them to agree. When no class fits, both give an empty name: the converter is null and the id
  // is NullGuid.
  std::string NameFor(CReduceObjectSet* set, EUnit target)
  {
    const std::shared_ptr<IConverter> converter = m_factory.CreateForUnit(set, target);
    const std::string name = converter ? converter->GetName() : "";
    EXPECT_EQ(m_factory.GetName(m_factory.FindTypeIdForUnit(set, target)), name);
    return name;
  }

  // The test framework builds a new fixture for each test, so registrations tried in one test do
  // not reach another.
  CConverterFactoryImpl m_factory;
};

TEST_F(ConverterProbing, RegistryLookups)
{
  // The old entry must disappear: GetNames replaces the contents instead of appending.
  std::vector<std::string> names{"stale"};
  m_factory.GetNames(names);
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kNames), std::end(kNames)));
  EXPECT_FALSE(m_factory.Create("ostrelconverter"));
  ASSERT_TRUE(m_factory.Create("OstrelConverter"));
  EXPECT_EQ(m_factory.Create("OstrelConverter")->GetName(), "OstrelConverter");
  EXPECT_EQ(m_factory.CreateByTypeId(kTypeIds[Brenor])->GetName(), "BrenorConverter");
  EXPECT_FALSE(m_factory.CreateByTypeId(NullGuid()));
  EXPECT_EQ(m_factory.GetTypeId("NoSuchConverter"), NullGuid());
  EXPECT_EQ(m_factory.GetName(NullGuid()), "");
  EXPECT_TRUE(m_factory.IsRegistered("UserConverter"));

  // A second registration of a name is refused; the first type id stays.
  EXPECT_FALSE(m_factory.Register("QueltaConverter", kTypeIds[User], &UserProbe, &CStandIn<User>::Create,
                                  &CStandIn<User>::Destroy));
  EXPECT_EQ(m_factory.GetTypeId("QueltaConverter"), kTypeIds[Quelta]);
}

TEST_F(ConverterProbing, UnitsAndConvertersOfRecordings)
{
  // Units are merged in registration order without repeats. For "Ostrel and user", Ostrel gives 0,
  // 4, 3, 5 and the user class 0, 1, 2; the second 0 is dropped, leaving 0, 4, 3, 5, 1, 2. When no
  // class answers, as in "object signal", the recorded unit stands alone.
  const struct
  {
    const char* name;
    EUnit source;
    std::vector<SGuid> calibrations;
    std::vector<int> units;
  } cases[] = {
      {"Quelta only", UnitCounts, {CQueltaFactoryCalReduceObject::ClassTypeId}, {0, 5}},
      {"Brenor and Ostrel",
       UnitCounts,
       {CBrenorFactoryCalReduceObject::ClassTypeId, COstrelFactoryCalReduceObject::ClassTypeId},
       {0, 4, 3, 5}},
      {"Tamberlow", UnitCounts, {CTamberlowFactoryCalReduceObject::ClassTypeId}, {0, 4, 5}},
      {"Ostrel and user",
       UnitCounts,
       {COstrelFactoryCalReduceObject::ClassTypeId, CVemkReduceObject::ClassTypeId},
       {0, 4, 3, 5, 1, 2}},
      {"user radiance", UnitRadianceUser, {CVemkReduceObject::ClassTypeId}, {1, 2}},
      {"factory temperatures", UnitTemperatureFactory, {COstrelFactoryCalReduceObject::ClassTypeId}, {5}},
      {"colour", UnitRgb48, {}, {8, 9, 10, 11}},
      {"counts without calibration", UnitCounts, {}, {0}},
      {"object signal", UnitObjectSignal, {CBrenorFactoryCalReduceObject::ClassTypeId}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto set = Recording(c.source, c.calibrations);
    EXPECT_EQ(Units(set.get()), c.units);
  }

  // The first class in registration order that lists a unit makes it.
  const auto both = Recording(UnitCounts, {CBrenorFactoryCalReduceObject::ClassTypeId,
                                           COstrelFactoryCalReduceObject::ClassTypeId, CVemkReduceObject::ClassTypeId});
  for (EUnit unit : {UnitObjectSignal, UnitRadianceFactory, UnitTemperatureFactory, UnitCounts})
    EXPECT_EQ(NameFor(both.get(), unit), "OstrelConverter") << unit;
  // The user class lists counts too, but loses that unit to Ostrel; it wins only the units no
  // earlier class offers.
  for (EUnit unit : {UnitRadianceUser, UnitTemperatureUser})
    EXPECT_EQ(NameFor(both.get(), unit), "UserConverter") << unit;
  EXPECT_EQ(NameFor(both.get(), UnitRgbAverage), "");

  const auto quelta = Recording(UnitCounts, {CQueltaFactoryCalReduceObject::ClassTypeId});
  EXPECT_EQ(m_factory.FindTypeIdForUnit(quelta.get(), UnitRadianceFactory), NullGuid());
  EXPECT_FALSE(m_factory.CreateForUnit(quelta.get(), UnitRadianceFactory));
  EXPECT_TRUE(m_factory.IsUnitAvailable(UnitTemperatureFactory, quelta.get()));
  EXPECT_FALSE(m_factory.IsUnitAvailable(UnitRadianceFactory, quelta.get()));

  // No calibration is needed when the recording already holds factory temperatures.
  const auto temperatures = Recording(UnitTemperatureFactory, {});
  EXPECT_EQ(m_factory.FindTypeIdForUnit(temperatures.get(), UnitTemperatureFactory),
            CTemperatureConverter::ClassTypeId);
  EXPECT_EQ(NameFor(temperatures.get(), UnitTemperatureFactory), "TemperatureConverter");

  // An invalid calibration offers nothing.
  const auto invalid = Recording(UnitCounts, {});
  invalid->Get(COstrelFactoryCalReduceObject::ClassTypeId, 0, true)->valid = false;
  EXPECT_EQ(Units(invalid.get()), std::vector<int>{0});
}

TEST_F(ConverterProbing, ProbeResultsAppendPerCountedClass)
{
  const auto set = Recording(UnitCounts, {COstrelFactoryCalReduceObject::ClassTypeId, CVemkReduceObject::ClassTypeId});
  // The entry with 42 must survive, since Probe appends. Lists stay separate per class, so 0
  // appears under both Ostrel and User, and classes that reach nothing get no entry.
  std::vector<SProbeResult> results{{kTypeIds[Rgb], {42}}};
  ASSERT_TRUE(m_factory.Probe(results, set.get()));
  const std::vector<SProbeResult> expected{
      {kTypeIds[Rgb], {42}}, {kTypeIds[Ostrel], {0, 4, 3, 5}}, {kTypeIds[User], {0, 1, 2}}};
  EXPECT_EQ(results, expected);

  // With a source unit of the caller's: what the classes reach from it.
  results.clear();
  ASSERT_TRUE(m_factory.Probe(results, UnitRgb24, set.get()));
  EXPECT_EQ(results, (std::vector<SProbeResult>{{kTypeIds[Rgb], {8, 9, 10, 11}}}));
  results.clear();
  // Probe has no fallback to the recorded unit, unlike GetAvailableUnits.
  EXPECT_FALSE(m_factory.Probe(results, UnitObjectSignal, set.get()));
  EXPECT_TRUE(results.empty());
}

TEST_F(ConverterProbing, ExplicitSourceUnits)
{
  const auto set = Recording(UnitCounts, {CVemkReduceObject::ClassTypeId});
  std::vector<int> units;
  ASSERT_TRUE(m_factory.GetAvailableUnits(units, UnitRadianceUser, set.get()));
  EXPECT_EQ(units, (std::vector<int>{1, 2}));
  // No class reaches anything from object signal: the unit the recording
  // records stands alone, not the argument.
  ASSERT_TRUE(m_factory.GetAvailableUnits(units, UnitObjectSignal, set.get()));
  EXPECT_EQ(units, std::vector<int>{UnitCounts});
  // IsUnitAvailable takes the target before the source, while FindTypeIdForUnit and CreateForUnit
  // take the source first and the target last. Both are EUnit, so swapped arguments still compile.
  EXPECT_TRUE(m_factory.IsUnitAvailable(UnitTemperatureUser, UnitRadianceUser, set.get()));
  EXPECT_FALSE(m_factory.IsUnitAvailable(UnitCounts, UnitRadianceUser, set.get()));
  EXPECT_EQ(m_factory.FindTypeIdForUnit(UnitRadianceUser, set.get(), UnitTemperatureUser), kTypeIds[User]);
  const auto converter = m_factory.CreateForUnit(UnitRgb24, set.get(), UnitBlueChannel);
  ASSERT_TRUE(converter);
  EXPECT_EQ(converter->GetName(), "RGBConverter");
}

TEST_F(ConverterProbing, RecordingsWithoutSourceInformation)
{
  CReduceObjectSet empty;
  // A valid calibration alone is not enough: without source information the factory has no unit to
  // start from.
  empty.Get(COstrelFactoryCalReduceObject::ClassTypeId, 0, true)->valid = true;
  for (CReduceObjectSet* set : {&empty, static_cast<CReduceObjectSet*>(nullptr)}) {
    // A failed call without an explicit source must leave the caller's list as it was, repeats
    // included. The call with an explicit source further down empties it even though it also
    // returns false.
    std::vector<int> units{7, 7};
    EXPECT_FALSE(m_factory.GetAvailableUnits(units, set));
    EXPECT_EQ(units, (std::vector<int>{7, 7}));
    std::vector<SProbeResult> results{{kTypeIds[Rgb], {1}}};
    EXPECT_FALSE(m_factory.Probe(results, set));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(m_factory.FindTypeIdForUnit(set, UnitTemperatureFactory), NullGuid());
    EXPECT_FALSE(m_factory.CreateForUnit(set, UnitTemperatureFactory));
    EXPECT_FALSE(m_factory.IsUnitAvailable(UnitCounts, set));
    // With the source unit given, a class still reaches its units, but
    // nothing stands in when none does.
    EXPECT_FALSE(m_factory.GetAvailableUnits(units, UnitObjectSignal, set));
    EXPECT_TRUE(units.empty());
  }
  std::vector<int> units;
  // Given the source unit, the Ostrel calibration in the set is reached after all.
  EXPECT_TRUE(m_factory.GetAvailableUnits(units, UnitCounts, &empty));
  EXPECT_EQ(units, (std::vector<int>{0, 4, 3, 5}));
}

// A class registered with the all-zero id is never made for "no class".
TEST(ConverterFactoryZeroId, NoClassIsNotAClass)
{
  CConverterFactoryImpl factory;
  ASSERT_TRUE(factory.Register("Zero", NullGuid(), &CalibratedCounts<CQueltaFactoryCalReduceObject, 0, 5>,
                               &CStandIn<Quelta>::Create, &CStandIn<Quelta>::Destroy));
  // The recording has no calibration, so the probe offers nothing and the lookup ends in NullGuid,
  // the very id "Zero" is registered under. CreateForUnit must still return no converter.
  const auto set = MakeRecording(UnitCounts, ETempType::Kelvin);
  EXPECT_FALSE(factory.CreateByTypeId(NullGuid()));
  EXPECT_FALSE(factory.CreateForUnit(set.get(), UnitTemperatureFactory));
}

} // namespace
} // namespace qor::reduce
