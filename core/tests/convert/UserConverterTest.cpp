/*
 * Checks the converter that turns counts or user radiance into user radiance or temperature with
 * the calibration and object parameters of a recording. Most tests build a synthetic recording,
 * make a converter from it with Init followed by SetRangeMask, and compare results with the
 * recording's own model functions. After a change to the calibration or parameters SetRangeMask is
 * called again, or a new converter is made, so that the change takes effect. Later tests follow
 * the cached count tables, pushed and popped object parameters and backgrounds that differ by
 * pixel, and the last one sends merged ranges through the whole frame pipeline.
 */
#include "core/convert/UserConverter.h"

#include "core/base/Log.h"
#include "core/calibration/Polynomial.h"
#include "core/convert/ConverterFactory.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/TypedBuffer.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/convert/UserRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {
namespace {

using test::SUserRecording;

constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

// Ranges 0 to 2 are switched on, and range 0 is the active one when a call names no range. The
// source scale is fixed to Celsius, as no test here starts from a temperature.
std::unique_ptr<CUserConverter> MakeConverter(SUserRecording& recording, EUnit source, EUnit target,
                                              ETempType scale = ETempType::Celsius)
{
  auto converter = std::make_unique<CUserConverter>();
  EXPECT_TRUE(converter->Init(source, ETempType::Celsius, recording.set.get(), target, scale));
  const bool flags[8] = {true, true, true, false, false, false, false, false};
  EXPECT_TRUE(converter->SetRangeMask(recording.set.get(), flags, 8));
  return converter;
}

// Converts one count and requires the flag to be cleared from 9 to 0. The default range 255 names
// no page, so the converter falls back on its active range.
float Count(CUserConverter& converter, uint16_t count, uint8_t range = 255)
{
  float value = -1.0f;
  uint8_t flag = 9;
  EXPECT_TRUE(converter.ConvertCount(count, &value, &flag, range));
  EXPECT_EQ(flag, 0);
  return value;
}

// ---- Probe and factory ----

TEST(UserConverter, ProbeOffersUserUnitsForUsableCalibrations)
{
  SUserRecording recording;
  std::vector<int> units;
  EXPECT_TRUE(CUserConverter::Probe(units, UnitCounts, recording.set.get()));
  // From counts the converter offers counts, radiance and temperature. Further along the chain
  // fewer units remain: radiance offers two, and temperature none.
  EXPECT_EQ(units, (std::vector<int>{0, 1, 2}));
  units.clear();
  EXPECT_TRUE(CUserConverter::Probe(units, UnitRadianceUser, recording.set.get()));
  EXPECT_EQ(units, (std::vector<int>{1, 2}));
  units.clear();
  EXPECT_FALSE(CUserConverter::Probe(units, UnitTemperatureUser, recording.set.get()));
  for (int i = 0; i < 3; ++i) {
    // Both overrides of a page are switched off, in all three pages, so no usable calibration is
    // left to offer.
    recording.Calibration().pages[i]->coeffsOverride.valid = false;
    recording.Calibration().pages[i]->tempCoeffsOverride.valid = false;
  }
  EXPECT_FALSE(CUserConverter::Probe(units, UnitCounts, recording.set.get()));
  EXPECT_TRUE(units.empty());
  recording.vemk->valid = false;
  EXPECT_FALSE(CUserConverter::Probe(units, UnitCounts, nullptr));

  // A new recording is needed, because the first one has had its calibrations switched off.
  SUserRecording fresh;
  std::vector<int> available;
  ASSERT_TRUE(CConverterFactory::GetInstance().GetAvailableUnits(available, fresh.set.get()));
  EXPECT_NE(std::find(available.begin(), available.end(), int(UnitTemperatureUser)), available.end());
  const std::shared_ptr<IConverter> made =
      CConverterFactory::GetInstance().CreateForUnit(fresh.set.get(), UnitRadianceUser);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetName(), "UserConverter");
  EXPECT_EQ(made->GetTypeId(), CUserConverter::ClassTypeId);
}

TEST(UserConverter, InitFailsWithoutCalibration)
{
  SUserRecording recording;
  // Without this object there is no calibration to read, and Init has to report that instead of
  // leaving a converter that fails later.
  recording.set->RemoveAllOfType(CVemkReduceObject::ClassTypeId);
  CUserConverter converter;
  EXPECT_FALSE(
      converter.Init(UnitCounts, ETempType::Celsius, recording.set.get(), UnitTemperatureUser, ETempType::Celsius));
}

// ---- Single values ----

TEST(UserConverter, SingleValuesInEveryScaleAndBack)
{
  // The mode selects how radiance becomes temperature: 0 has a lookup table and a polynomial, 1
  // the polynomial without the table, and 2 neither, which leaves the Planck band model.
  for (int mode = 0; mode < 3; ++mode) {
    SUserRecording recording;
    recording.SetMode(mode);
    for (ETempType scale : kScales) {
      auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser, scale);
      EXPECT_EQ(converter->UsesLookupTable(), mode == 0);
      EXPECT_EQ(converter->UsesTemperaturePolynomial(), mode <= 1);
      for (uint16_t count : {uint16_t(3000), uint16_t(9000), uint16_t(15000)}) {
        const double radiance = recording.Radiance(1, count);
        const float value = Count(*converter, count, 1);
        EXPECT_NEAR(value, recording.Temperature(1, radiance, scale), 2e-3) << mode << " " << int(scale);
        // The way back is compared with the recording's own inverse and not with the original
        // count, since the forward and inverse models need not cancel exactly.
        const double expected = recording.InvertedCount(1, count, value, scale);
        float back = 0.0f;
        ASSERT_TRUE(converter->InvertValue(value, &back, nullptr, 1));
        EXPECT_NEAR(back, expected, 0.5) << mode << " " << int(scale);
        uint16_t counted = 0;
        ASSERT_TRUE(converter->InvertToCount(value, &counted, nullptr, 1));
        // A whole count can be off by rounding as well, so its tolerance is twice that of the
        // float result.
        EXPECT_NEAR(counted, expected, 1.0);
      }
    }
  }
}

TEST(UserConverter, RadianceSourceConvertsToTemperatureOnly)
{
  SUserRecording recording;
  auto converter = MakeConverter(recording, UnitRadianceUser, UnitTemperatureUser, ETempType::Kelvin);
  float value = 0.0f;
  // The 7 has to survive: a radiance source does not touch the flag, while a count source sets it
  // to 0.
  uint8_t flag = 7;
  ASSERT_TRUE(converter->ConvertValue(0.003f, &value, &flag, 0));
  EXPECT_EQ(flag, 7);
  EXPECT_NEAR(value, recording.Temperature(0, 0.003f, ETempType::Kelvin), 1e-3);
  float radiance = 0.0f;
  ASSERT_TRUE(converter->InvertValue(value, &radiance, &flag, 0));
  EXPECT_NEAR(radiance, 0.003f, 1e-8);
  uint16_t count = 0;
  // No counts are involved when the source is radiance, so the count calls refuse in both
  // directions.
  EXPECT_FALSE(converter->ConvertCount(100, &value, &flag, 0));
  EXPECT_FALSE(converter->InvertToCount(value, &count, &flag, 0));
}

TEST(UserConverter, TransmissionScalesRadiance)
{
  // A transmission of 0 counts as not set and is replaced by 1, so radiance stays as it is. With
  // 0.5 radiance is divided by 0.5, which doubles it.
  for (float transmission : {0.0f, 0.5f}) {
    SUserRecording recording;
    recording.Parameters().estAtmosphericTransmission = transmission;
    // A stale value that differs from both expected ones, so the check below proves that making
    // the converter writes this field.
    recording.Parameters().atmosphericTransmissionUsed = 0.25f;
    auto converter = MakeConverter(recording, UnitCounts, UnitRadianceUser);
    EXPECT_EQ(recording.Parameters().atmosphericTransmissionUsed, transmission > 0 ? transmission : 1.0f);
    const double factor = transmission > 0 ? 2.0 : 1.0;
    const float value = Count(*converter, 5000, 0);
    EXPECT_FLOAT_EQ(value, static_cast<float>(recording.Radiance(0, 5000) * factor));
    float back = 0.0f;
    ASSERT_TRUE(converter->InvertValue(value, &back, nullptr, 0));
    EXPECT_NEAR(back, 5000.0f, 0.01f);
  }
}

// Both codes describe a line through the count less its background, but they differ in what the
// transmission divides: with -1 the slope term alone, with -2 the offset as well.
TEST(UserConverter, OffsetOrderCodesScaleTheOffsetDifferently)
{
  SUserRecording recording;
  recording.Parameters().estAtmosphericTransmission = 0.5f;
  CVemkFile& calibration = recording.Calibration();
  calibration.SetBackgroundType(0, BackgroundValue);
  calibration.SetBackgroundValue(0, 100.0);
  const double c[2] = {0.25, 0.001};
  for (int32_t order : {-1, -2}) {
    calibration.SetCoeffsOverride(0, order, c, true);
    auto converter = MakeConverter(recording, UnitCounts, UnitRadianceUser);
    // The count less background is 1100 - 100 = 1000 and the transmission of 0.5 gives a factor of
    // 2. Code -1 yields 0.25 + 1 * 2 = 2.25, code -2 yields (0.25 + 1) * 2 = 2.5.
    const double expected = order == -1 ? 0.25 + 0.001 * (1100.0 - 100.0) * 2.0 : (0.25 + 0.001 * 1000.0) * 2.0;
    EXPECT_FLOAT_EQ(Count(*converter, 1100, 0), static_cast<float>(expected)) << order;
    float back = 0.0f;
    ASSERT_TRUE(converter->InvertValue(static_cast<float>(expected), &back, nullptr, 0));
    EXPECT_NEAR(back, 1100.0f, 0.01f);
  }
}

TEST(UserConverter, CountsOutsideTheTableHoldToItsEnds)
{
  SUserRecording recording;
  auto converter = MakeConverter(recording, UnitCounts, UnitRadianceUser);
  uint16_t count = 1;
  // A radiance below that of count 0 gives count 0 and a huge one gives 65535. The call still
  // succeeds, so a caller cannot tell from its result that the value was held.
  ASSERT_TRUE(converter->InvertToCount(static_cast<float>(recording.Radiance(0, 0) - 1.0), &count, nullptr, 0));
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(converter->InvertToCount(1e9f, &count, nullptr, 0));
  EXPECT_EQ(count, 65535);
  // A NaN has no place in the table's order and is given count 0.
  ASSERT_TRUE(converter->InvertToCount(std::nanf(""), &count, nullptr, 0));
  EXPECT_EQ(count, 0);
  float value = 0.0f;
  ASSERT_TRUE(converter->ConvertValue(-1.0f, &value, nullptr, 0));
  EXPECT_EQ(value, Count(*converter, 0, 0));
  // The float is held to 65535 before it is used as a count; a plain conversion to uint16_t would
  // be undefined for 70000.7.
  ASSERT_TRUE(converter->ConvertValue(70000.7f, &value, nullptr, 0));
  EXPECT_EQ(value, Count(*converter, 65535, 0));
}

TEST(UserConverter, FindRangeWeighsAllEightPages)
{
  SUserRecording recording(8);
  // Page i covers temperatures 10i to 10i + 10 and counts 100i to 100i + 100, so the middles are
  // easy to work out: page 7 has 75 degrees and 750 counts.
  for (int i = 0; i < 8; ++i)
    recording.Calibration().pages[i]->SetRange(10.0 * i, 10.0 * i + 10.0, 0.0, 1.0, 100.0 * i, 100.0 * i + 100.0);
  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser, ETempType::Fahrenheit);
  // 76 C is nearest to the middle 75 of page 7. The range mask covers just the first three pages,
  // so the search does not depend on it.
  EXPECT_EQ(converter->FindRangeForValue(static_cast<float>(76.0 * 1.8 + 32.0)), 7);
  EXPECT_EQ(converter->FindRangeForValue(static_cast<float>(56.0 * 1.8 + 32.0)), 5);
  // Exactly between the middles of 2 and 3: the lower.
  auto celsius = MakeConverter(recording, UnitCounts, UnitTemperatureUser, ETempType::Celsius);
  EXPECT_EQ(celsius->FindRangeForValue(30.0f), 2);
  auto counts = MakeConverter(recording, UnitCounts, UnitCounts);
  // 420 is 30 away from the middle 450 of page 4 and 70 away from the middle 350 of page 3.
  EXPECT_EQ(counts->FindRangeForValue(420.0f), 4);
}

// ---- Hostile calibrations ----

TEST(UserConverter, ModelsBeyondWhatTheyHoldAreNotTaken)
{
  // Three kinds of damage: a count polynomial and a temperature polynomial that claim an order of
  // 40, and a lookup table one entry short. Each has to be turned down without reading past the
  // stored data.
  SUserRecording recording;
  CVemkFile& calibration = recording.Calibration();
  calibration.pages[1]->coeffsOverride.order = 40;
  calibration.pages[2]->tempCoeffsOverride.order = 40;
  calibration.pages[0]->lookupTemperature.pop_back();
  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser);
  EXPECT_TRUE(converter->IsRangeUsable(0));
  EXPECT_FALSE(converter->IsRangeUsable(1));
  // One bad page is enough to take the lookup table or the temperature polynomial out of use for
  // the converter as a whole, while range 0 stays usable through what remains.
  EXPECT_FALSE(converter->UsesLookupTable());
  EXPECT_FALSE(converter->UsesTemperaturePolynomial());
  float value = 0.0f;
  EXPECT_FALSE(converter->ConvertCount(100, &value, nullptr, 1));
  EXPECT_FALSE(converter->InvertValue(20.0f, &value, nullptr, 1));
  EXPECT_FALSE(converter->EnsureTable(1));
  // Its pixels convert to NaN (flag 0x20 through the count tables).
  std::vector<uint16_t> frame{1000, 1000};
  // The second pixel belongs to the unusable range. The call still succeeds, and the pixel is
  // marked by NaN and the sentinel flag, so one bad range does not spoil a merged frame.
  std::vector<uint8_t> ranges{0, 1};
  std::vector<float> out(2);
  std::vector<uint8_t> flags(2, 9);
  ASSERT_TRUE(converter->ConvertFrameRanged({frame.data(), EElementType::UInt16}, ranges.data(),
                                            {out.data(), EElementType::Flt32}, flags.data(), 2));
  EXPECT_EQ(flags[0], 0);
  EXPECT_NEAR(out[0], Count(*converter, 1000, 0), 1e-3);
  EXPECT_TRUE(std::isnan(out[1]));
  EXPECT_EQ(flags[1], kSentinelFlag);
  // Now the unusable range 1 is the active one. A plain frame has no other range to use, so the
  // whole call is refused.
  const bool active[8] = {false, true};
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), active, 8));
  EXPECT_FALSE(converter->ConvertFrame({frame.data(), EElementType::UInt16}, {out.data(), EElementType::Flt32},
                                       flags.data(), 2));
}

// ---- Frames through the count tables ----

TEST(UserConverter, CountTablesConvertFramesAndLists)
{
  SUserRecording recording;
  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser, ETempType::Kelvin);
  ASSERT_TRUE(converter->SupportsCountTables());
  std::vector<float> table(65536);
  // Tabulates all 65536 counts of range 1, so the frame results below can be compared with exact
  // table entries.
  ASSERT_TRUE(converter->ConvertCountRange(0, 65535, table.data(), nullptr, 1));
  // Float counts are rounded to the nearest whole count and held to the table: -3 reads entry 0,
  // 10.5 entry 11, 10.49 entry 10 and 70000 entry 65535.
  std::vector<float> src{-3.0f, 10.5f, 10.49f, 4000.0f, 70000.0f, std::nanf("")};
  std::vector<double> out(6);
  std::vector<uint8_t> flags(6, 9);
  // Makes range 1 active, the one the reference table was made for; ConvertFrame takes no range
  // numbers and uses the active one.
  const bool second[8] = {false, true};
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), second, 8));
  ASSERT_TRUE(
      converter->ConvertFrame({src.data(), EElementType::Flt32}, {out.data(), EElementType::Flt64}, flags.data(), 6));
  EXPECT_EQ(out[0], table[0]);
  EXPECT_EQ(out[1], table[11]);
  EXPECT_EQ(out[2], table[10]);
  EXPECT_EQ(out[3], table[4000]);
  EXPECT_EQ(out[4], table[65535]);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(flags[k], 0);
  // Pixel lists, compact.
  const uint32_t list[3] = {3, 3, 1};
  std::vector<float> listed(3);
  ASSERT_TRUE(converter->ConvertPixels({src.data(), EElementType::Flt32}, list, 3, {listed.data(), EElementType::Flt32},
                                       nullptr));
  EXPECT_EQ(listed[0], table[4000]);
  EXPECT_EQ(listed[2], table[11]);
  EXPECT_FALSE(
      converter->ConvertFrame({src.data(), EElementType::RGB24}, {out.data(), EElementType::Flt64}, nullptr, 6));
}

TEST(UserConverter, TablesLastWhileTheirModelsDo)
{
  SUserRecording recording;
  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser);
  for (uint8_t r = 0; r < 3; ++r)
    ASSERT_TRUE(converter->EnsureTable(r));
  const bool flags[8] = {true, true, true};
  // The same mask on an unchanged recording rebuilds the models but must keep the tables, so the
  // build count stays at 3.
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), flags, 8));
  EXPECT_EQ(converter->GetTableBuildCount(), 3u);
  for (uint8_t r = 0; r < 3; ++r)
    EXPECT_TRUE(converter->IsTableBuilt(r));
  const double line[2] = {2e-4, 3e-7};
  // Changes the count line of range 1 alone, so the table of range 1 is dropped and that of range
  // 0 survives.
  recording.Calibration().SetCoeffsOverride(1, 1, line, true);
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), flags, 8));
  EXPECT_TRUE(converter->IsTableBuilt(0));
  EXPECT_FALSE(converter->IsTableBuilt(1));
  // Emissivity enters the temperature model of all ranges, so even range 0, untouched so far,
  // loses its table.
  recording.Parameters().emissivity = 0.9f;
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), flags, 8));
  EXPECT_FALSE(converter->IsTableBuilt(0));
}

TEST(UserConverter, NestedPushPopRestoresTablesWithoutRebuilding)
{
  SUserRecording recording;
  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser);
  std::vector<uint16_t> frame{1000, 5000, 9000, 12000};
  std::vector<uint8_t> ranges{0, 1, 2, 0};
  // Uses all three ranges in one frame, so one call is enough to build the three tables that
  // belong to the current parameters.
  const auto convert = [&] {
    std::vector<float> out(4);
    EXPECT_TRUE(converter->ConvertFrameRanged({frame.data(), EElementType::UInt16}, ranges.data(),
                                              {out.data(), EElementType::Flt32}, nullptr, 4));
    return out;
  };
  const std::vector<float> outer = convert();
  EXPECT_EQ(converter->GetTableBuildCount(), 3u);
  CObjectParametersReduceObject region;
  region.emissivity = 0.5f;
  region.estAtmosphericTransmission = 0.8f;
  ASSERT_TRUE(converter->PushObjectParameters(region));
  // The stored transmission is a float, so the expectation divides by 0.8f and not by 0.8, which
  // would differ by more than the comparison allows.
  EXPECT_DOUBLE_EQ(converter->GetInverseTransmission(), 1.0 / 0.8f);
  const std::vector<float> first = convert();
  EXPECT_NE(first, outer);
  region.emissivity = 0.25f;
  ASSERT_TRUE(converter->PushObjectParameters(region));
  const std::vector<float> second = convert();
  EXPECT_NE(second, first);
  const std::size_t builds = converter->GetTableBuildCount();
  // Three parameter sets with three ranges each make nine tables: the outer one, the first region
  // and the region nested inside it.
  EXPECT_EQ(builds, 9u);
  // Each pop brings back the parameters together with their tables. The results are exactly equal
  // and the build count does not move.
  ASSERT_TRUE(converter->PopObjectParameters());
  EXPECT_EQ(convert(), first);
  ASSERT_TRUE(converter->PopObjectParameters());
  EXPECT_EQ(convert(), outer);
  EXPECT_DOUBLE_EQ(converter->GetEmissivity(), 1.0);
  EXPECT_EQ(converter->GetTableBuildCount(), builds);
  // Both pushes have been undone, and a further pop reports failure instead of dropping the outer
  // parameters.
  EXPECT_FALSE(converter->PopObjectParameters());
}

// ---- Per-pixel backgrounds ----

constexpr double kBackgroundLine[2] = {0.05, 0.00002};

// The Planck band model everywhere; the range's counts line with the code -2
// after subtracting a per-pixel background image of width x (size / width).
bool UseBackgroundImage(SUserRecording& recording, std::size_t range, int32_t width,
                        const std::shared_ptr<ITypedBuffer>& image)
{
  recording.SetMode(2);
  CVemkFile& calibration = recording.Calibration();
  calibration.SetCoeffsOverride(range, -2, kBackgroundLine, true);
  calibration.SetBackgroundType(range, BackgroundFile);
  // The height follows from the element count, so the image has to hold whole rows: 6 elements at
  // width 3 give 2 rows.
  return calibration.AddBackgroundFile(range, width, int32_t(image->GetCount()) / width, image);
}

TEST(UserConverter, BackgroundFramesTakeTheDirectPath)
{
  SUserRecording recording;
  const auto image = CreateTypedBuffer(EElementType::UInt16, 6);
  // Pixel k holds 100 * k, so each pixel subtracts a different background and a wrong pixel index
  // shows in the result.
  for (uint32_t k = 0; k < 6; ++k)
    image->GetDataAs<uint16_t>()[k] = static_cast<uint16_t>(100 * k);
  ASSERT_TRUE(UseBackgroundImage(recording, 1, 3, image));
  CVemkFile& calibration = recording.Calibration();
  calibration.SetBackgroundType(0, BackgroundValue);
  calibration.SetBackgroundValue(0, 500.0);
  calibration.SetCoeffsOverride(0, -1, kBackgroundLine, true);

  auto converter = MakeConverter(recording, UnitCounts, UnitTemperatureUser, ETempType::Kelvin);
  // A count table needs one result for each count. With a background image the result depends on
  // the pixel as well, so the tables and the count range call are refused.
  EXPECT_FALSE(converter->SupportsCountTables());
  // Init and SetRangeMask have both run by now, yet the image has been read just once.
  EXPECT_EQ(converter->GetBackgroundReadCount(), 1u);
  float values[2];
  EXPECT_FALSE(converter->ConvertCountRange(0, 1, values, nullptr, 1));
  std::vector<uint16_t> frame{3000, 3000, 3000, 3000, 3000, 3000};
  // Mixes the image background of range 1, the fixed one of range 0, a range without either and
  // the number 9, which is beyond the eight pages and gives NaN.
  std::vector<uint8_t> ranges{1, 1, 1, 0, 2, 9};
  std::vector<double> out(6);
  std::vector<uint8_t> flags(6, 9);
  ASSERT_TRUE(converter->ConvertFrameRanged({frame.data(), EElementType::UInt16}, ranges.data(),
                                            {out.data(), EElementType::Flt64}, flags.data(), 6));
  const auto planck = [](double radiance) { return PlanckBandRadianceToTemperature(radiance, 5, 3, 1, 2); };
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(out[k], planck((0.05 + 0.00002 * (3000.0 - 100.0 * k)))) << k;
  EXPECT_EQ(out[3], planck(0.05 + 0.00002 * (3000.0 - 500.0)));
  EXPECT_TRUE(std::isnan(out[5]));
  EXPECT_EQ(flags[0], 0);
  // The active range 0 subtracts its value.
  std::vector<double> active(1);
  ASSERT_TRUE(
      converter->ConvertFrame({frame.data(), EElementType::UInt16}, {active.data(), EElementType::Flt64}, nullptr, 1));
  EXPECT_EQ(active[0], out[3]);
  // Lists and frames beyond the recording's frame, and integer outputs, are refused.
  const uint32_t outside[1] = {6};
  EXPECT_FALSE(converter->ConvertPixelsRanged({frame.data(), EElementType::UInt16}, ranges.data(), outside, 1,
                                              {out.data(), EElementType::Flt64}, flags.data()));
  std::vector<uint16_t> big(7, 3000);
  std::vector<uint8_t> bigRanges(7, 1);
  EXPECT_FALSE(converter->ConvertFrameRanged({big.data(), EElementType::UInt16}, bigRanges.data(),
                                             {out.data(), EElementType::Flt64}, nullptr, 7));
  std::vector<uint16_t> integers(6, 77);
  EXPECT_FALSE(converter->ConvertFrameRanged({frame.data(), EElementType::UInt16}, ranges.data(),
                                             {integers.data(), EElementType::UInt16}, flags.data(), 6));
  // The refusal comes before any output is written, so the 77 is still there.
  EXPECT_EQ(integers[0], 77);
  // A second build reads the unchanged image no more.
  const bool flags8[8] = {true, true, true};
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), flags8, 8));
  EXPECT_EQ(converter->GetBackgroundReadCount(), 1u);
}

TEST(UserConverter, MissingBackgroundImageGivesZerosAndOneLogLine)
{
  SUserRecording recording;
  // The image has four pixels and does not match the recording's frame of six. It can be added all
  // the same, and the mismatch shows when the converter looks for it.
  ASSERT_TRUE(UseBackgroundImage(recording, 2, 2, CreateTypedBuffer(EElementType::UInt16, 4)));
  // The log is shared by the whole process, so lines left by earlier tests have to go before
  // counting.
  CLog::GetInstance().Clear();
  auto converter = MakeConverter(recording, UnitCounts, UnitRadianceUser);
  const bool flags8[8] = {true, true, true};
  // The models are built once more here, and the missing image must not be reported a second time.
  ASSERT_TRUE(converter->SetRangeMask(recording.set.get(), flags8, 8));
  const std::string log = CLog::GetInstance().GetMemoryText();
  std::size_t lines = 0;
  for (std::size_t at = log.find("background image"); at != std::string::npos;
       at = log.find("background image", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u);
  // The range still counts as having a background image, so frames keep to the direct path
  // although zeros are subtracted.
  EXPECT_FALSE(converter->SupportsCountTables());
  std::vector<uint16_t> frame(6, 2000);
  std::vector<uint8_t> ranges(6, 2);
  std::vector<float> out(6);
  ASSERT_TRUE(converter->ConvertFrameRanged({frame.data(), EElementType::UInt16}, ranges.data(),
                                            {out.data(), EElementType::Flt32}, nullptr, 6));
  // With a background of zero the radiance is 0.05 + 0.00002 * 2000 = 0.09.
  EXPECT_FLOAT_EQ(out[5], 0.05f + 0.00002f * 2000.0f);
}

// ---- Through the frame pipeline ----

// Three ranges of one instant merged (each pixel takes the first range at or
// below the default upper limit), converted through the factory's converter
// per pixel range, single values both ways, and a region's own parameters
// around a pixel list.
TEST(UserConverter, RecordingConvertsThroughThePipeline)
{
  // The values of 16000 are above the limit and send a pixel on to the next range. Pixel 1 skips
  // range 0 and takes 5000 from range 1, and pixel 5 skips two ranges and takes 4000 from range 2.
  std::vector<uint16_t> r0{3000, 16000, 16000, 9000, 16000, 16000};
  std::vector<uint16_t> r1{1, 5000, 16000, 2, 12000, 16000};
  std::vector<uint16_t> r2{1, 1, 7000, 1, 1, 4000};
  // The merge takes eight sub-frames. Those that are not present are set to null with no element
  // type, in line with the mask.
  TypedPointer subFrames[8] = {
      {r0.data(), EElementType::UInt16}, {r1.data(), EElementType::UInt16}, {r2.data(), EElementType::UInt16}};
  for (int r = 3; r < 8; ++r)
    subFrames[r] = TypedPointer{nullptr, EElementType::none};
  const std::vector<uint16_t> merged{3000, 5000, 7000, 9000, 12000, 4000};
  const std::vector<uint8_t> mergedRanges{0, 1, 2, 0, 1, 2};
  const bool present[8] = {true, true, true};

  struct SCase
  {
    int mode;
    EUnit unit;
    ETempType scale;
  };
  std::vector<SCase> cases;
  // Three modes with one radiance case and four temperature scales each make fifteen cases.
  for (int mode = 0; mode < 3; ++mode) {
    cases.push_back({mode, UnitRadianceUser, ETempType::Celsius});
    for (ETempType scale : kScales)
      cases.push_back({mode, UnitTemperatureUser, scale});
  }
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " unit " << int(c.unit) << " scale " << int(c.scale));
    // Each case gets its own recording and pipeline, so no mode, table or parameter carries over.
    SUserRecording recording;
    recording.SetMode(c.mode);
    CFramePipeline pipeline;
    pipeline.SetReduceObjectSet(recording.set.get());
    // The unit is chosen after the object set, because its converter is built from that recording;
    // the range mask follows so that it reaches this converter.
    ASSERT_TRUE(pipeline.SetUnit(c.unit, c.scale));
    ASSERT_TRUE(pipeline.SetRangeMask(present, 8));
    std::vector<uint16_t> raw(6);
    std::vector<uint8_t> ranges(6, 9);
    ASSERT_TRUE(pipeline.MergeRanges(subFrames, 6, {raw.data(), EElementType::UInt16}, ranges.data()));
    ASSERT_EQ(raw, merged);
    ASSERT_EQ(ranges, mergedRanges);

    std::vector<float> values(6);
    std::vector<uint8_t> flags(6, 9);
    ASSERT_TRUE(pipeline.ConvertFrameRanged({raw.data(), EElementType::UInt16}, ranges.data(),
                                            {values.data(), EElementType::Flt32}, flags.data(), 6));
    // A converter made directly from the same recording with the same mask. The pipeline has to
    // give exactly its values, so it may add no rounding of its own.
    auto reference = MakeConverter(recording, UnitCounts, c.unit, c.scale);
    for (uint32_t k = 0; k < 6; ++k) {
      float expected = 0.0f;
      // A range of one count: the first and last count are the same, so one float is enough for
      // the output.
      ASSERT_TRUE(reference->ConvertCountRange(raw[k], raw[k], &expected, nullptr, ranges[k]));
      EXPECT_EQ(values[k], expected) << k;
      EXPECT_EQ(flags[k], 0) << k;
      const double radiance = recording.Radiance(ranges[k], raw[k]);
      // The second comparison is with the model itself, so an error shared by the pipeline and the
      // reference converter would still be found. Radiances are small numbers and get a far
      // tighter tolerance than temperatures.
      EXPECT_NEAR(values[k],
                  c.unit == UnitRadianceUser ? radiance : recording.Temperature(ranges[k], radiance, c.scale),
                  c.unit == UnitRadianceUser ? 1e-9 : 2e-3)
          << k;
    }

    // Single values of range 1 and back.
    float value = 0.0f;
    uint8_t flag = 9;
    ASSERT_TRUE(pipeline.ConvertValue(5000.0f, &value, &flag, 1));
    EXPECT_EQ(flag, 0);
    // Pixel 1 has the same count 5000 and range 1. The single value need not come from the count
    // table, so it is compared with a tolerance.
    EXPECT_NEAR(value, values[1], 2e-3);
    float back = 0.0f;
    ASSERT_TRUE(pipeline.InvertValue(value, &back, nullptr, 1));
    EXPECT_NEAR(back, c.unit == UnitRadianceUser ? 5000.0 : recording.InvertedCount(1, 5000, value, c.scale), 0.5);

    // A region with its own emissivity and transmission, then the outer values again.
    ASSERT_TRUE(pipeline.SupportsObjectParameters());
    CObjectParametersReduceObject region;
    region.emissivity = 0.5f;
    region.estAtmosphericTransmission = 0.8f;
    ASSERT_TRUE(pipeline.PushObjectParameters(region));
    // Pixels 4 and 0 in that order, so listed[0] belongs to values[4] and listed[1] to values[0].
    const uint32_t list[2] = {4, 0};
    std::vector<float> listed(2);
    ASSERT_TRUE(pipeline.ConvertPixelsRanged({raw.data(), EElementType::UInt16}, ranges.data(), list, 2,
                                             {listed.data(), EElementType::Flt32}, nullptr));
    // The pop has to come before the next frame, or that frame would still use the region's
    // emissivity and transmission.
    ASSERT_TRUE(pipeline.PopObjectParameters());
    EXPECT_NE(listed[0], values[4]);
    EXPECT_NE(listed[1], values[0]);
    std::vector<float> again(6);
    ASSERT_TRUE(pipeline.ConvertFrameRanged({raw.data(), EElementType::UInt16}, ranges.data(),
                                            {again.data(), EElementType::Flt32}, nullptr, 6));
    // Exact equality shows that the region left no trace in the outer parameters or their tables.
    EXPECT_EQ(again, values);
  }
}

} // namespace
} // namespace qor::reduce
