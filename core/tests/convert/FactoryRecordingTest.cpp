// Recordings of the three families from end to end: written by the
// project's own writers (PTW for Quelta, ATS for Ostrel and Tamberlow) with
// two calibrated presets and a scene, opened through the file registry, and
// converted by the frame pipeline with the converter the factory chooses, to
// every unit the recording offers and in every scale, single-range and
// multi-range, and back to counts.

#include "core/convert/ConverterFactory.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ptw/PTWImagerFile.h"
#include "core/pipeline/FramePipeline.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using test::EFamily;

constexpr uint16_t kWidth = 40;
constexpr uint16_t kHeight = 30;
constexpr uint32_t kPixels = uint32_t(kWidth) * kHeight;
constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};

// Counts from 1000 to about 15000 over the frame, so that every range's span
// and both of its ends are met.
std::vector<uint16_t> SceneCounts(uint32_t k)
{
  std::vector<uint16_t> counts(kPixels);
  for (uint32_t i = 0; i < kPixels; ++i)
    counts[i] = static_cast<uint16_t>(1000 + (i * 11 + k * 7) % 14000);
  return counts;
}

TypedImageView View(std::vector<uint16_t>& counts)
{
  return TypedImageView{EElementType::UInt16, counts.data(), kWidth, kHeight, 1, 2u * kWidth, 2ull * kPixels};
}

// The recording's reduce objects: the source description of presets 0 and
// 1, their calibrations and the scene (not for PTW, which keeps none: its
// recordings convert with the default object parameters).
void FillSet(CReduceObjectSet& set, EFamily family)
{
  auto source = GetSourceInfo(set, true);
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = GetPixelFormatForElementType(EElementType::UInt16);
  source->width = source->frameWidth = source->superframeWidth = kWidth;
  source->height = source->frameHeight = source->superframeHeight = kHeight;
  for (SSourceRangeInfo& range : source->presets)
    range.enabled = false;
  for (int preset : {0, 1}) {
    source->presets[size_t(preset)].enabled = true;
    source->presets[size_t(preset)].integrationTime = 1.0;
    source->presets[size_t(preset)].frameRate = 25.0f;
    set.Add(test::MakeFamilyCalibration(family, preset));
  }
  if (family != EFamily::Quelta)
    test::FillScene(*set.GetObjectParameters(true));
  // The camera description a PTW recording needs.
  if (family == EFamily::Quelta)
    set.GetTyped<CQueltaCameraInfoReduceObject>(0, AnyPreset, true)->valid = true;
}

std::wstring WriteRecording(test::CMemoryFileSystem& fs, EFamily family)
{
  CReduceObjectSet set;
  FillSet(set, family);
  std::unique_ptr<file::IImagerFile> writer;
  if (family == EFamily::Quelta)
    writer = std::make_unique<file::CPTWImagerFile>();
  else
    writer = std::make_unique<file::CATSImagerFile>();
  const std::wstring path = family == EFamily::Quelta ? L"/rec.ptw" : L"/rec";
  EXPECT_TRUE(writer->Create(&fs, path, set, family == EFamily::Quelta ? 0u : uint32_t(file::CreateConversion)));
  for (uint32_t k = 0; k < 2; ++k) {
    CReduceObjectSet frame;
    auto info = frame.GetFrameInfoForStream(0, uint8_t(k), true);
    info->time = CDateTime(SDate(2022, 5, 6), STimeOfDay(7, 8, 9, 10, 0), CDateTime::Utc);
    if (family == EFamily::Quelta) {
      // The frame's integration time (microseconds) becomes the
      // calibration's when the recording is read.
      auto values = frame.GetTyped<CQueltaFrameInfoReduceObject>(0, int(k), true);
      values->valid = true;
      values->integrationTime = 1000;
    }
    std::vector<uint16_t> counts = SceneCounts(k);
    EXPECT_TRUE(writer->GetStream(0)->WriteFrame(View(counts), uint8_t(k), frame));
  }
  EXPECT_TRUE(writer->Finish());
  return family == EFamily::Quelta ? path : path + L".ats";
}

// A converter of the family set up from the reduce objects as written, for
// the values the recording must give.
std::shared_ptr<IConverter> Expected(EFamily family, EUnit unit, ETempType scale)
{
  CReduceObjectSet set;
  FillSet(set, family);
  std::shared_ptr<IConverter> c;
  if (family == EFamily::Quelta)
    c = std::make_shared<CQueltaConverter>();
  else if (family == EFamily::Ostrel)
    c = std::make_shared<COstrelConverter>();
  else
    c = std::make_shared<CTamberlowConverter>();
  EXPECT_TRUE(c->Init(UnitCounts, ETempType::Celsius, &set, unit, scale));
  return c;
}

class FactoryRecording : public ::testing::TestWithParam<EFamily>
{
};

TEST_P(FactoryRecording, ConvertsThroughFactoryAndPipelineToEveryOfferedUnitAndBack)
{
  const EFamily family = GetParam();
  test::CMemoryFileSystem fs;
  const std::wstring path = WriteRecording(fs, family);
  std::shared_ptr<file::IImagerFile> recording = file::CImagerFileFactory::GetInstance().Open(&fs, path, 0);
  ASSERT_NE(recording, nullptr);
  CReduceObjectSet objects;
  ASSERT_TRUE(recording->FillReduceObjects(objects));
  file::IImagerFileStream* stream = recording->GetStream(0);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(uint32_t(stream->GetWidth()) * stream->GetHeight(), kPixels);
  std::vector<uint16_t> frames[2];
  for (uint32_t k = 0; k < 2; ++k) {
    frames[k].resize(kPixels);
    uint8_t preset = 9;
    ASSERT_TRUE(stream->ReadFrame(View(frames[k]), k, preset, objects));
    ASSERT_EQ(preset, k);
    ASSERT_EQ(frames[k], SceneCounts(k));
  }

  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(&objects);
  std::vector<int> units;
  ASSERT_TRUE(pipeline.GetAvailableUnits(units));
  const std::vector<int> offered[] = {{0, 5}, {0, 4, 3, 5}, {0, 4, 5}};
  ASSERT_EQ(units, offered[int(family)]);

  // A range map that alternates between the presets.
  std::vector<uint8_t> rangeMap(kPixels);
  for (uint32_t i = 0; i < kPixels; ++i)
    rangeMap[i] = uint8_t((i / 7) % 2);
  for (int u : units) {
    const EUnit unit = EUnit(u);
    if (unit == UnitCounts)
      continue;
    for (ETempType scale : kScales) {
      SCOPED_TRACE(testing::Message() << "unit " << u << " scale " << int(scale));
      ASSERT_TRUE(pipeline.SetUnit(unit, scale));
      ASSERT_TRUE(pipeline.HasConverter());
      const std::shared_ptr<IConverter> expected = Expected(family, unit, scale);
      std::vector<float> values(kPixels);
      std::vector<uint8_t> flags(kPixels);
      for (uint8_t range : {0, 1}) {
        bool mask[2] = {range == 0, range == 1};
        ASSERT_TRUE(pipeline.SetRangeMask(mask, 2));
        const std::vector<uint16_t>& counts = frames[range];
        ASSERT_TRUE(pipeline.ConvertFrame({(void*)counts.data(), EElementType::UInt16},
                                          {values.data(), EElementType::Flt32}, flags.data(), kPixels));
        int inside = 0;
        for (uint32_t i = 0; i < kPixels; ++i) {
          float value = 0;
          uint8_t flag = 0;
          ASSERT_TRUE(expected->ConvertCount(counts[i], &value, &flag, range));
          // Tables and single values share their arithmetic in Ostrel and in
          // Tamberlow radiance; Quelta's table adds the count offset in
          // double, Tamberlow's changes the scale before rounding to float.
          if (family == EFamily::Quelta || (family == EFamily::Tamberlow && unit == UnitTemperatureFactory))
            ASSERT_NEAR(values[i], value, 1e-4f * std::fabs(value) + 1e-4f) << counts[i];
          else
            ASSERT_EQ(values[i], value) << counts[i];
          if (flags[i] != 0 || unit == UnitObjectSignal)
            continue;
          ++inside;
          float raw = 0;
          ASSERT_TRUE(pipeline.IsInvertible());
          ASSERT_TRUE(pipeline.InvertValue(values[i], &raw, &flag, 255));
          const bool fitted = family == EFamily::Ostrel && unit == UnitRadianceFactory;
          ASSERT_NEAR(raw, counts[i], fitted ? 0.01f * counts[i] : 1.0f) << counts[i];
        }
        if (unit != UnitObjectSignal) {
          EXPECT_GT(inside, 100);
        }
      }
      // Both presets at once: each pixel through its range's tables.
      const bool both[] = {true, true};
      ASSERT_TRUE(pipeline.SetRangeMask(both, 2));
      ASSERT_TRUE(pipeline.ConvertFrameRanged({(void*)frames[0].data(), EElementType::UInt16}, rangeMap.data(),
                                              {values.data(), EElementType::Flt32}, flags.data(), kPixels));
      for (uint32_t i = 0; i < kPixels; i += 3) {
        float value = 0;
        ASSERT_TRUE(expected->ConvertCount(frames[0][i], &value, nullptr, rangeMap[i]));
        ASSERT_NEAR(values[i], value, 1e-4f * std::fabs(value) + 1e-4f) << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FactoryRecording,
                         ::testing::Values(EFamily::Quelta, EFamily::Ostrel, EFamily::Tamberlow));

} // namespace
