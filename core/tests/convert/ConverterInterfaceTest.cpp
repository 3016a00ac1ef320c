/*
 * Checks what a converter does through its base class when it supplies little more than a
 * pixel-list copy, and how the factory picks a class for a target unit. A minimal converter is
 * bound to a pair of units by Init, given its ranges by SetRangeMask, and asked to convert and
 * invert counts, values, frames and pixel lists. The factory cases register numbered variants of
 * it with different probes in a local factory, where registration order decides, and end with the
 * shared factory and its built-in classes.
 */
#include "core/convert/ConverterFactory.h"
#include "core/convert/IConverter.h"
#include "core/tests/convert/ConverterTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace qor::reduce {
namespace {

using test::MakeRecording;

// A converter with only what every class must supply: its pixel lists copy
// the listed elements as Flt32.
class CPlainConverter : public IConverter
{
public:
  std::string GetName() const override { return "Plain"; }
  SGuid GetTypeId() const override { return SGuid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}; }
  // Output k takes the source element at pixelIndices[k], so the list may be in any order and dst
  // is packed. The indices are not checked against the source; the caller has to keep them in
  // range. Types other than Flt32 are refused before anything is written, and flags may be null.
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override
  {
    if (src.type != EElementType::Flt32 || dst.type != EElementType::Flt32)
      return false;
    for (uint32_t k = 0; k < count; ++k) {
      static_cast<float*>(dst.data)[k] = static_cast<const float*>(src.data)[pixelIndices[k]];
      if (flags != nullptr)
        flags[k] = 0;
    }
    return true;
  }
};

TEST(ConverterInterface, NewConverterHasNoUnitsAndNoRanges)
{
  CPlainConverter converter;
  EXPECT_EQ(converter.GetSourceUnit(), UnitNone);
  EXPECT_EQ(converter.GetTargetUnit(), UnitNone);
  EXPECT_EQ(converter.GetSourceScale(), ETempType::Error);
  EXPECT_EQ(converter.GetTargetScale(), ETempType::Error);
  for (uint8_t r = 0; r < IConverter::kRanges; ++r) {
    EXPECT_FALSE(converter.IsRangeEnabled(r));
    EXPECT_FALSE(converter.IsRangePresent(r));
  }
  EXPECT_EQ(converter.GetActiveRange(), 0);
  EXPECT_FALSE(converter.SupportsObjectParameters());
  EXPECT_FALSE(converter.SupportsCountTables());
  EXPECT_FALSE(converter.IsInvertible());
  EXPECT_FALSE(converter.PopObjectParameters());
  EXPECT_EQ(converter.FindRangeForValue(123.0f), 0);
}

TEST(ConverterInterface, InitNeedsSourceInformationAndCopiesThePresentRanges)
{
  CPlainConverter converter;
  CReduceObjectSet empty;
  // A set without source information is refused like a null one, and the failed Init must leave
  // units and scales as they were.
  EXPECT_FALSE(converter.Init(UnitCounts, ETempType::Celsius, &empty, UnitCounts, ETempType::Celsius));
  EXPECT_FALSE(converter.Init(UnitCounts, ETempType::Celsius, nullptr, UnitCounts, ETempType::Celsius));
  EXPECT_EQ(converter.GetSourceUnit(), UnitNone);
  EXPECT_EQ(converter.GetTargetScale(), ETempType::Error);

  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 3});
  // The scales given to Init are stored, not that of the recording, which was made with Celsius.
  // Ranges 0 and 3 become present, but present is not enabled: that takes SetRangeMask.
  ASSERT_TRUE(converter.Init(UnitCounts, ETempType::Kelvin, set.get(), UnitTemperatureFactory, ETempType::Rankine));
  EXPECT_EQ(converter.GetSourceUnit(), UnitCounts);
  EXPECT_EQ(converter.GetSourceScale(), ETempType::Kelvin);
  EXPECT_EQ(converter.GetTargetUnit(), UnitTemperatureFactory);
  EXPECT_EQ(converter.GetTargetScale(), ETempType::Rankine);
  EXPECT_TRUE(converter.IsRangePresent(0));
  EXPECT_FALSE(converter.IsRangePresent(1));
  EXPECT_TRUE(converter.IsRangePresent(3));
  EXPECT_FALSE(converter.IsRangeEnabled(0));
}

TEST(ConverterInterface, SetRangeMaskChoosesTheLowestEnabledRange)
{
  struct SCase
  {
    std::vector<bool> flags;
    bool result;
    uint8_t active;
    std::array<bool, 8> enabled;
  };
  // The active range is the lowest enabled one, or 0 when none is: flags 1, 2 and 7 give 1. The
  // first case enables range 2 although the recording has just 0 and 1, so a mask is not limited
  // to the ranges present.
  const SCase cases[] = {
      {{false, false, true}, true, 2, {false, false, true}},
      {{}, true, 0, {}},
      {{false, false, false, false}, true, 0, {}},
      {{false, true, true, false, false, false, false, true},
       true,
       1,
       {false, true, true, false, false, false, false, true}},
  };
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1});
  for (const SCase& c : cases) {
    CPlainConverter converter;
    // std::vector<bool> offers no plain bool array, so the flags are copied to one. Eight entries
    // are the most SetRangeMask accepts, and the empty case passes a count of 0.
    bool flags[8] = {};
    std::copy(c.flags.begin(), c.flags.end(), flags);
    EXPECT_EQ(converter.SetRangeMask(set.get(), flags, uint8_t(c.flags.size())), c.result);
    EXPECT_EQ(converter.GetActiveRange(), c.active);
    for (uint8_t r = 0; r < 8; ++r)
      EXPECT_EQ(converter.IsRangeEnabled(r), c.enabled[r]) << int(r);
  }
}

TEST(ConverterInterface, SetRangeMaskWithTooManyFlagsOnlyRefreshesThePresentRanges)
{
  CPlainConverter converter;
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0});
  const bool three[] = {false, true, true};
  ASSERT_TRUE(converter.SetRangeMask(set.get(), three, 3));
  // The set changes between the calls, so the refused call below can show both halves of its
  // behaviour: nine flags leave mask and active range alone, yet preset 5 is taken over as
  // present.
  GetSourceInfo(*set, false)->presets[5].enabled = true;
  const bool nine[9] = {true, true, true, true, true, true, true, true, true};
  EXPECT_FALSE(converter.SetRangeMask(set.get(), nine, 9));
  EXPECT_EQ(converter.GetActiveRange(), 1);
  EXPECT_FALSE(converter.IsRangeEnabled(0));
  EXPECT_TRUE(converter.IsRangeEnabled(2));
  EXPECT_TRUE(converter.IsRangePresent(5));
  CReduceObjectSet empty;
  EXPECT_FALSE(converter.SetRangeMask(&empty, three, 3));
  EXPECT_FALSE(converter.SetRangeMask(set.get(), nullptr, 2));
}

// The recording set goes away when this returns, so the converter has to manage with what Init
// took from it. EXPECT_TRUE is used because ASSERT_TRUE does not compile in a function that
// returns a value.
CPlainConverter Bound(EUnit source, ETempType sourceScale, EUnit target, ETempType targetScale)
{
  CPlainConverter converter;
  const auto set = MakeRecording(source, sourceScale);
  EXPECT_TRUE(converter.Init(source, sourceScale, set.get(), target, targetScale));
  return converter;
}

TEST(ConverterInterface, CountsToCountsIsTheIdentity)
{
  CPlainConverter converter = Bound(UnitCounts, ETempType::Error, UnitCounts, ETempType::Error);
  // Six elements for four counts: the last two must keep -1 and 9, which shows that the range 10
  // to 13 writes exactly four.
  std::vector<float> values(6, -1.0f);
  std::vector<uint8_t> flags(6, 9);
  ASSERT_TRUE(converter.ConvertCountRange(10, 13, values.data(), flags.data(), 0));
  EXPECT_EQ(values, (std::vector<float>{10, 11, 12, 13, -1, -1}));
  EXPECT_EQ(flags, (std::vector<uint8_t>{0, 0, 0, 0, 9, 9}));
  // The empty range succeeds; a first count beyond it is no range.
  EXPECT_TRUE(converter.ConvertCountRange(14, 13, nullptr, nullptr, 0));
  EXPECT_FALSE(converter.ConvertCountRange(15, 13, values.data(), flags.data(), 0));
  EXPECT_FALSE(converter.ConvertCountRange(65535, 0, values.data(), flags.data(), 0));
  EXPECT_EQ(values[0], 10.0f);
  // The top count as both ends: a loop counter of 16 bits would wrap from 65535 to 0 and not come
  // to an end.
  ASSERT_TRUE(converter.ConvertCountRange(65535, 65535, values.data(), flags.data(), 0));
  EXPECT_EQ(values[0], 65535.0f);

  float value = 0.0f;
  uint8_t flag = 9;
  ASSERT_TRUE(converter.ConvertCount(65535, &value, &flag, 255));
  EXPECT_EQ(value, 65535.0f);
  EXPECT_EQ(flag, 0);
  uint16_t count = 0;
  // Inversion cuts off the fraction and does not hold the result at the ends: 1234.9 gives 1234,
  // -1 gives 65535, and NaN gives 0.
  ASSERT_TRUE(converter.InvertToCount(1234.9f, &count, &flag, 0));
  EXPECT_EQ(count, 1234);
  ASSERT_TRUE(converter.InvertToCount(-1.0f, &count, &flag, 0));
  EXPECT_EQ(count, 65535);
  ASSERT_TRUE(converter.InvertToCount(std::nanf(""), &count, &flag, 0));
  EXPECT_EQ(count, 0);
}

TEST(ConverterInterface, CountOperationsNeedCountsOnBothSides)
{
  CPlainConverter converter =
      Bound(UnitTemperatureFactory, ETempType::Kelvin, UnitTemperatureFactory, ETempType::Celsius);
  float value = -1.0f;
  uint8_t flag = 9;
  uint16_t count = 7;
  // Equal units are not enough here: neither side is counts, so each call is refused and leaves
  // value, flag and count as they were.
  EXPECT_FALSE(converter.ConvertCount(5, &value, &flag, 0));
  EXPECT_FALSE(converter.ConvertCountRange(1, 2, &value, &flag, 0));
  EXPECT_FALSE(converter.InvertToCount(5.0f, &count, &flag, 0));
  EXPECT_EQ(value, -1.0f);
  EXPECT_EQ(flag, 9);
  EXPECT_EQ(count, 7);
}

TEST(ConverterInterface, ValuesConvertBetweenEqualUnitsOnly)
{
  CPlainConverter kelvinToCelsius =
      Bound(UnitTemperatureFactory, ETempType::Kelvin, UnitTemperatureFactory, ETempType::Celsius);
  float value = 0.0f;
  uint8_t flag = 9;
  ASSERT_TRUE(kelvinToCelsius.ConvertValue(300.0f, &value, &flag, 255));
  // 300 - 273.15 is taken in double and rounded once, to the float nearest 26.85; the inverse
  // brings that float back to exactly 300.
  EXPECT_EQ(value, float(300.0 - 273.15));
  EXPECT_EQ(flag, 0);
  float raw = 0.0f;
  ASSERT_TRUE(kelvinToCelsius.InvertValue(value, &raw, &flag, 0));
  EXPECT_EQ(raw, 300.0f);

  CPlainConverter countsToCounts = Bound(UnitCounts, ETempType::Kelvin, UnitCounts, ETempType::Celsius);
  ASSERT_TRUE(countsToCounts.ConvertValue(300.0f, &value, &flag, 0));
  EXPECT_EQ(value, 300.0f); // scales matter for temperature units only

  CPlainConverter countsToTemperature =
      Bound(UnitCounts, ETempType::Celsius, UnitTemperatureFactory, ETempType::Celsius);
  value = -5.0f;
  flag = 9;
  EXPECT_FALSE(countsToTemperature.ConvertValue(1.0f, &value, &flag, 0));
  EXPECT_FALSE(countsToTemperature.InvertValue(1.0f, &value, &flag, 0));
  EXPECT_EQ(value, -5.0f);
  EXPECT_EQ(flag, 9);
}

TEST(ConverterInterface, DefaultFrameConversion)
{
  const float src[3] = {300.0f, 0.0f, -40.0f};
  float dst[3] = {};
  uint8_t flags[3] = {9, 9, 9};

  // Temperatures change scale, flags 0.
  CPlainConverter kelvinToCelsius =
      Bound(UnitTemperatureUser, ETempType::Kelvin, UnitTemperatureUser, ETempType::Celsius);
  // The const_cast is needed because the same TypedPointer type serves source and destination.
  // Writing through the source would be undefined, as src is const.
  ASSERT_TRUE(kelvinToCelsius.ConvertFrame({const_cast<float*>(src), EElementType::Flt32}, {dst, EElementType::Flt32},
                                           flags, 3));
  EXPECT_EQ(dst[0], float(300.0 - 273.15));
  EXPECT_EQ(flags[0], 0);

  // A type the conversion cannot write: false, and flags untouched too.
  uint64_t wide[3] = {1, 2, 3};
  flags[0] = 9;
  EXPECT_FALSE(kelvinToCelsius.ConvertFrame({const_cast<float*>(src), EElementType::Flt32},
                                            {wide, EElementType::UInt64}, flags, 3));
  EXPECT_EQ(wide[0], 1u);
  EXPECT_EQ(flags[0], 9);

  // Without a scale the elements only change type.
  CPlainConverter noScale = Bound(UnitTemperatureUser, ETempType::Error, UnitTemperatureUser, ETempType::Celsius);
  int16_t counts[3] = {};
  // With the source scale unknown no 273.15 is subtracted: -40 arrives as -40 in Int16.
  ASSERT_TRUE(
      noScale.ConvertFrame({const_cast<float*>(src), EElementType::Flt32}, {counts, EElementType::Int16}, nullptr, 3));
  EXPECT_EQ(counts[2], -40);

  // Other equal units convert the element type; different units are refused.
  CPlainConverter countsToCounts = Bound(UnitCounts, ETempType::Error, UnitCounts, ETempType::Error);
  ASSERT_TRUE(countsToCounts.ConvertFrame({const_cast<float*>(src), EElementType::Flt32}, {counts, EElementType::Int16},
                                          flags, 3));
  EXPECT_EQ(counts[0], 300);
  CPlainConverter different = Bound(UnitCounts, ETempType::Error, UnitRadianceUser, ETempType::Error);
  EXPECT_FALSE(
      different.ConvertFrame({const_cast<float*>(src), EElementType::Flt32}, {dst, EElementType::Flt32}, flags, 3));
  EXPECT_FALSE(different.ConvertFrameRanged({const_cast<float*>(src), EElementType::Flt32}, nullptr,
                                            {dst, EElementType::Flt32}, flags, 3));
}

TEST(ConverterInterface, RangedFormsForwardToTheClassOwnForms)
{
  CPlainConverter converter = Bound(UnitCounts, ETempType::Error, UnitCounts, ETempType::Error);
  const float src[6] = {0, 10, 20, 30, 40, 50};
  const uint8_t ranges[6] = {7, 200, 3, 0, 1, 255};
  const uint32_t list[2] = {5, 2};
  float dst[2] = {};
  uint8_t flags[2] = {9, 9};
  // Range numbers such as 200 and 255 are accepted because the base forms ignore them and forward
  // to ConvertPixels and ConvertFrame. The list {5, 2} picks 50 and then 20.
  ASSERT_TRUE(converter.ConvertPixelsRanged({const_cast<float*>(src), EElementType::Flt32}, ranges, list, 2,
                                            {dst, EElementType::Flt32}, flags));
  EXPECT_EQ(dst[0], 50.0f);
  EXPECT_EQ(dst[1], 20.0f);
  EXPECT_EQ(flags[1], 0);
  float frame[6] = {};
  ASSERT_TRUE(converter.ConvertFrameRanged({const_cast<float*>(src), EElementType::Flt32}, ranges,
                                           {frame, EElementType::Flt32}, nullptr, 6));
  EXPECT_EQ(frame[4], 40.0f);
}

// ---- Choice by unit ----

template <int... Units>
bool Offer(std::vector<int>& units, EUnit, CReduceObjectSet*)
{
  (units.push_back(Units), ...);
  // With no units the fold is empty, so Offer<> answers true but lists nothing; that is different
  // from refusing with false.
  return true;
}

// Lists a unit and then refuses, so a factory that keeps the list of a refusing probe would offer
// UnitRadianceUser from the wrong class.
bool OfferButRefuse(std::vector<int>& units, EUnit, CReduceObjectSet*)
{
  units.push_back(UnitRadianceUser);
  return false;
}

// Makes the offer depend on the source unit, which shows that the factory hands the recording's
// unit to the probe.
bool OfferSourcePlusOne(std::vector<int>& units, EUnit source, CReduceObjectSet*)
{
  units.push_back(source + 1);
  return true;
}

template <int Id>
class CNumbered : public CPlainConverter
{
public:
  std::string GetName() const override { return "Numbered" + std::to_string(Id); }
  static IConverter* Create() { return new CNumbered(); }
  // dynamic_cast gives null for an object of another class and deleting null does nothing, so an
  // object passed to the wrong Destroy is left alone.
  static void Destroy(IConverter* converter) { delete dynamic_cast<CNumbered*>(converter); }
};

TEST(ConverterFactory, ChoosesTheFirstClassWhoseProbeListsTheUnit)
{
  CConverterFactoryImpl factory;
  const SGuid id{};
  // The classes share one id and are told apart by name. The order of registration matters: the
  // refusing and the empty class come first and must be passed over.
  ASSERT_TRUE(factory.Register("Refusing", id, &OfferButRefuse, &CNumbered<0>::Create, &CNumbered<0>::Destroy));
  ASSERT_TRUE(factory.Register("Empty", id, &Offer<>, &CNumbered<1>::Create, &CNumbered<1>::Destroy));
  ASSERT_TRUE(factory.Register("First", id, &Offer<UnitTemperatureFactory, UnitObjectSignal>, &CNumbered<2>::Create,
                               &CNumbered<2>::Destroy));
  ASSERT_TRUE(factory.Register("Second", id, &Offer<UnitObjectSignal, UnitRadianceFactory>, &CNumbered<3>::Create,
                               &CNumbered<3>::Destroy));
  ASSERT_TRUE(factory.Register("Next", id, &OfferSourcePlusOne, &CNumbered<4>::Create, &CNumbered<4>::Destroy));
  const auto set = MakeRecording(UnitCounts, ETempType::Celsius);

  struct SCase
  {
    EUnit target;
    const char* name;
  };
  // UnitObjectSignal is offered by First and Second, and the earlier one wins. UnitCounts is the
  // source unit itself; no probe lists it, so there is no converter for it.
  const SCase cases[] = {
      {UnitTemperatureFactory, "Numbered2"}, {UnitObjectSignal, "Numbered2"}, {UnitRadianceFactory, "Numbered3"},
      {UnitRadianceUser, "Numbered4"},       {UnitCounts, nullptr},           {UnitRgbAverage, nullptr}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.target);
    const std::shared_ptr<IConverter> converter = factory.CreateForUnit(set.get(), c.target);
    if (c.name == nullptr) {
      EXPECT_FALSE(converter);
    } else {
      ASSERT_TRUE(converter);
      EXPECT_EQ(converter->GetName(), c.name);
      // Not initialised: the pipeline calls Init next.
      EXPECT_EQ(converter->GetSourceUnit(), UnitNone);
    }
  }

  // The old content 42 is replaced on success and kept on failure. The result follows registration
  // order and lists UnitObjectSignal once although two classes offer it.
  std::vector<int> units{42};
  ASSERT_TRUE(factory.GetAvailableUnits(units, set.get()));
  EXPECT_EQ(units, (std::vector<int>{UnitTemperatureFactory, UnitObjectSignal, UnitRadianceFactory, UnitRadianceUser}));

  CReduceObjectSet empty;
  units = {42};
  EXPECT_FALSE(factory.GetAvailableUnits(units, &empty));
  EXPECT_FALSE(factory.GetAvailableUnits(units, nullptr));
  EXPECT_EQ(units, std::vector<int>{42});
  EXPECT_FALSE(factory.CreateForUnit(&empty, UnitTemperatureFactory));
  EXPECT_FALSE(factory.CreateForUnit(nullptr, UnitTemperatureFactory));
}

TEST(ConverterFactory, WithoutAnOfferTheSourceUnitAloneIsAvailable)
{
  CConverterFactoryImpl factory;
  ASSERT_TRUE(factory.Register("Empty", SGuid{}, &Offer<>, &CNumbered<1>::Create, &CNumbered<1>::Destroy));
  const auto set = MakeRecording(UnitRadianceUser, ETempType::Celsius);
  std::vector<int> units{1, 2, 3};
  ASSERT_TRUE(factory.GetAvailableUnits(units, set.get()));
  EXPECT_EQ(units, std::vector<int>{UnitRadianceUser});
}

TEST(ConverterFactory, BuiltInConvertersByRecordingUnit)
{
  CConverterFactory& factory = CConverterFactory::GetInstance();
  struct SCase
  {
    EUnit source;
    std::vector<int> units;
    EUnit target;
    const char* name;
  };
  // Both RGB recordings offer the three channels and their average through one class, while a
  // temperature recording offers just its own unit.
  const SCase cases[] = {
      {UnitTemperatureFactory, {UnitTemperatureFactory}, UnitTemperatureFactory, "TemperatureConverter"},
      {UnitTemperatureUser, {UnitTemperatureUser}, UnitTemperatureUser, "TemperatureConverter"},
      {UnitRgb24,
       {UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage},
       UnitGreenChannel,
       "RGBConverter"},
      {UnitRgb48, {UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage}, UnitRgbAverage, "RGBConverter"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.source);
    const auto set = MakeRecording(c.source, ETempType::Kelvin);
    std::vector<int> units;
    ASSERT_TRUE(factory.GetAvailableUnits(units, set.get()));
    EXPECT_EQ(units, c.units);
    const auto converter = factory.CreateForUnit(set.get(), c.target);
    ASSERT_TRUE(converter);
    EXPECT_EQ(converter->GetName(), c.name);
    // The type id has to lead back to the registered name, so a class's GetName, its type id and
    // its registration must agree.
    EXPECT_EQ(factory.GetName(converter->GetTypeId()), c.name);
  }
  // A temperature recording gets no converter to another unit.
  const auto temperatures = MakeRecording(UnitTemperatureFactory, ETempType::Kelvin);
  EXPECT_FALSE(factory.CreateForUnit(temperatures.get(), UnitRadianceFactory));
}

} // namespace
} // namespace qor::reduce
