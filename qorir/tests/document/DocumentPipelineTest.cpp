// The document pipeline over recordings written by the project's ATS
// writer: the open/closed state and the frame-loaded guards, the whole
// frame path into an RGB picture, segmentation and its settings, the
// object-parameter override and the fusion range.

#include "qorir/document/DocumentPipeline.h"

#include "core/markup/Xml.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::ir {
namespace {

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 6;

class PipelineTest : public testing::Test
{
protected:
  void SetUp() override
  {
    test::SRecordingSpec spec;
    spec.presets = std::vector<uint8_t>(5, 0);
    ASSERT_TRUE(test::WriteTestRecording(fs, L"/rec", spec));
  }

  // The stages of a new frame, in the worker's order; the picture composed.
  bool ProcessFrame(uint32_t index, std::vector<uint8_t>& rgb)
  {
    if (!pipeline.ReadFrame(index))
      return false;
    pipeline.ConvertFrame();
    pipeline.ApplySegmentation();
    pipeline.UpdateAllRoiMeasurements();
    pipeline.UpdateRelativeRanges();
    pipeline.Render();
    pipeline.UpdateAllRoiStatistics(0);
    const CSize size = pipeline.GetComposedImageSize();
    rgb.assign(uint64_t(size.cx) * size.cy * 3, 0xEE);
    const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                              uint64_t(size.cx) * 3, rgb.size()};
    return pipeline.ComposeImage(view);
  }

  test::CMemoryFileSystem fs;
  CDocumentPipeline pipeline;
};

TEST_F(PipelineTest, StagesWaitForAnOpenRecordingAndALoadedFrame)
{
  std::vector<uint8_t> rgb(kWidth * kHeight * 3, 0xEE);
  const TypedImageView view{EElementType::RGB24, rgb.data(), kWidth, kHeight, 1, kWidth * 3, rgb.size()};
  EXPECT_FALSE(pipeline.ReadFrame(0));
  EXPECT_FALSE(pipeline.IsFrameLoaded());
  pipeline.Render();
  EXPECT_FALSE(pipeline.HasRenderedFrame());
  EXPECT_FALSE(pipeline.ComposeImage(view));
  EXPECT_EQ(rgb[0], 0xEE);
  double min = 0.0;
  double max = 0.0;
  EXPECT_FALSE(pipeline.GetImageRange(min, max));

  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  EXPECT_TRUE(pipeline.IsOpen());
  EXPECT_EQ(pipeline.GetFrameCount(), 5u);
  EXPECT_FALSE(pipeline.HasNucMap());
  EXPECT_EQ(pipeline.GetNucMapPresets(), 0);
  // Open but nothing read yet: still nothing to compose.
  EXPECT_FALSE(pipeline.ComposeImage(view));

  pipeline.Close();
  EXPECT_FALSE(pipeline.IsOpen());
  EXPECT_EQ(pipeline.GetReduceObjects().GetCount(), 0u);
  EXPECT_FALSE(pipeline.ReadFrame(0));
  // A closed pipeline opens again without being rebuilt.
  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  EXPECT_TRUE(pipeline.ReadFrame(1));
}

TEST_F(PipelineTest, AFrameBecomesAGreyPictureAndAFailedReadUnloadsIt)
{
  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ProcessFrame(2, rgb));
  EXPECT_TRUE(pipeline.HasRenderedFrame());
  const CSize size = pipeline.GetComposedImageSize();
  EXPECT_EQ(size.cx, int32_t(kWidth));
  EXPECT_EQ(size.cy, int32_t(kHeight));
  double min = 0.0;
  double max = 0.0;
  ASSERT_TRUE(pipeline.GetImageRange(min, max));
  EXPECT_EQ(min, test::TestPixel(2, 0));
  EXPECT_EQ(max, test::TestPixel(2, 6));
  // Grey palette: every pixel grey; the hottest brighter than the coldest.
  const TypedImageView indexes = pipeline.GetPaletteIndexImage();
  ASSERT_EQ(indexes.width, kWidth);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    EXPECT_EQ(rgb[i], rgb[i + 1]);
    EXPECT_EQ(rgb[i], rgb[i + 2]);
  }
  EXPECT_GT(rgb[6 * 3], rgb[0]);

  // A read that fails leaves no frame loaded: nothing is composed from the
  // buffers it may have touched.
  EXPECT_FALSE(pipeline.ReadFrame(99));
  EXPECT_FALSE(pipeline.IsFrameLoaded());
  std::vector<uint8_t> again(rgb.size(), 0xEE);
  const TypedImageView view{EElementType::RGB24, again.data(), kWidth, kHeight, 1, kWidth * 3, again.size()};
  EXPECT_FALSE(pipeline.ComposeImage(view));
  EXPECT_FALSE(pipeline.GetImageRange(min, max));
  // A failed open of another file leaves the pipeline closed.
  EXPECT_FALSE(pipeline.Open(&fs, L"/missing.ats", 0));
  EXPECT_FALSE(pipeline.IsOpen());
}

TEST_F(PipelineTest, SegmentationMarksOnlyValuesOutsideItsRange)
{
  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ProcessFrame(0, rgb));
  // Frame 0 holds 1000 ... 1006 (pixel i: 1000 + i % 7).
  pipeline.SetSegmentation(true, 1002.0, 1004.0);
  pipeline.ClearSegmentationFlags();
  pipeline.ApplySegmentation();
  bool enabled = false;
  double min = 0.0;
  double max = 0.0;
  pipeline.GetSegmentation(enabled, min, max);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(min, 1002.0);
  EXPECT_EQ(max, 1004.0);
  const auto* flags = static_cast<const uint8_t*>(pipeline.GetFrameBuffers().pixelFlags.data);
  for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t value = 1000 + i % 7;
    const uint8_t expected = value > 1004 ? 0x08 : value < 1002 ? 0x10 : 0x00;
    EXPECT_EQ(flags[i] & 0x18, expected) << i;
  }
  // Off: the flags are cleared and none is set again.
  pipeline.SetSegmentation(false, 1002.0, 1004.0);
  pipeline.ClearSegmentationFlags();
  pipeline.ApplySegmentation();
  for (uint32_t i = 0; i < kWidth * kHeight; ++i)
    EXPECT_EQ(flags[i] & 0x18, 0) << i;
}

TEST_F(PipelineTest, PairComposesTheVisibleFrameOfEachInfraredFrame)
{
  test::SRecordingSpec visible;
  visible.presets = std::vector<uint8_t>(5, 0);
  visible.type = EElementType::UInt8;
  ASSERT_TRUE(test::WriteTestRecording(fs, L"/vis", visible));
  ASSERT_TRUE(pipeline.OpenPair(&fs, L"/rec.ats", L"/vis.ats"));
  EXPECT_TRUE(pipeline.HasVisibleImage());
  pipeline.SetQuvoFusionMode(int32_t(EQuvoFusionMode::Visible));
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ProcessFrame(3, rgb));
  EXPECT_EQ(pipeline.GetFrameBuffers().visibleFrameIndex, 3u);
  // The visible mode shows the visible frame alone: its grey bytes.
  const auto* grey = static_cast<const uint8_t*>(pipeline.GetVisibleImageView().data);
  for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
    ASSERT_EQ(rgb[3 * i], grey[i]) << i;
    ASSERT_EQ(rgb[3 * i + 2], grey[i]) << i;
  }
}

TEST(DocumentSegmentation, SettingsReadConvertBetweenTemperatureUnitsAndWriteBack)
{
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString(
      "<segmentation enabled=\"true\" scaledMin=\"0.25\" scaledMax=\"0.75\"><segmentationValues>"
      "<segmentationValue unit=\"TemperatureK\" min=\"300\" max=\"310\"/>"
      "<segmentationValue unit=\"NoSuchUnit\" min=\"5\" max=\"6\"/>"
      "</segmentationValues></segmentation>"));
  SFrameBuffers frames;
  CImageFilterChain chain(&frames, nullptr);
  chain.SetUnit(UnitTemperatureFactory);
  chain.SetTempType(int32_t(ETempType::Celsius));
  CDocumentSegmentation segmentation(&frames, &chain);
  CXmlNode other("notSegmentation");
  EXPECT_FALSE(segmentation.LoadSettings(other));
  ASSERT_TRUE(segmentation.LoadSettings(*document.GetFirstNode()));
  EXPECT_TRUE(segmentation.IsEnabled());
  double low = 0.0;
  double high = 0.0;
  segmentation.GetRanges().GetRelativeRange(low, high);
  EXPECT_EQ(low, 0.25);
  EXPECT_EQ(high, 0.75);
  segmentation.Apply(); // no frame: only the slot follows the display unit
  EXPECT_EQ(segmentation.GetCurrentSlot(), 4);
  EXPECT_NEAR(segmentation.GetMin(), 26.85, 1e-9);
  EXPECT_NEAR(segmentation.GetMax(), 36.85, 1e-9);
  ASSERT_TRUE(segmentation.GetRanges().GetRange(1, low, high));
  EXPECT_EQ(low, 5.0);

  CXmlNode parent("workspaceFileSettings");
  segmentation.SaveSettings(parent);
  const CXmlNode* saved = parent.FindChild("segmentation");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetAttribute("enabled"), "true");
  EXPECT_EQ(saved->GetAttribute("scaledMin"), "0.25");
  std::vector<std::string> units;
  for (const CXmlNode* value = saved->FindChild("segmentationValues")->FindChild("segmentationValue");
       value != nullptr; value = value->FindNextSibling("segmentationValue"))
    units.push_back(value->GetAttribute("unit"));
  EXPECT_EQ(units, (std::vector<std::string>{"Counts", "TemperatureC", "TemperatureK", "TemperatureF",
                                             "TemperatureR"}));

  // Setting one end on a stale temperature slot keeps the converted other end.
  segmentation.SetMin(20.0);
  EXPECT_NEAR(segmentation.GetMax(), 36.85, 1e-9);
  EXPECT_FALSE(segmentation.GetRanges().GetRange(5, low, high) && low == 300.0);
}

TEST_F(PipelineTest, ObjectParameterOverrideOutlivesReadsUntilReset)
{
  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  reduce::CObjectParametersReduceObject values;
  values.emissivity = 0.5f;
  pipeline.SetObjectParameters(values);
  for (uint32_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(pipeline.ReadFrame(k));
    EXPECT_EQ(pipeline.GetReduceObjects().GetObjectParameters(false)->emissivity, 0.5f);
  }
  EXPECT_TRUE(pipeline.IsObjectParametersOverridden());
  pipeline.ResetObjectParameters();
  EXPECT_FALSE(pipeline.IsObjectParametersOverridden());
}

TEST_F(PipelineTest, FusionRangeComesFromTheFusionObjectAndPipWindowIsNormalised)
{
  ASSERT_TRUE(pipeline.Open(&fs, L"/rec.ats", 0));
  auto fusion = pipeline.GetReduceObjects().GetTyped<reduce::CFusionReduceObject>(0, -1, true);
  fusion->SetLevel(1000);
  fusion->SetSpan(200);
  double min = 0.0;
  double max = 0.0;
  pipeline.GetFusionLevelAndSpan(min, max);
  EXPECT_EQ(min, 900.0);
  EXPECT_EQ(max, 1100.0);
  // A set range wins, and a range that is no number is refused.
  pipeline.SetFusionLevelAndSpan(950.0, 1050.0);
  pipeline.SetFusionLevelAndSpan(std::numeric_limits<double>::quiet_NaN(), 1.0);
  pipeline.GetFusionLevelAndSpan(min, max);
  EXPECT_EQ(min, 950.0);
  EXPECT_EQ(max, 1050.0);

  pipeline.SetQuvoFusionPipWindow(CRect(10, 8, 2, 3));
  const CRect window = pipeline.GetQuvoFusionPipWindow();
  EXPECT_EQ(window.left, 2);
  EXPECT_EQ(window.top, 3);
  EXPECT_EQ(window.right, 10);
  EXPECT_EQ(window.bottom, 8);

  // Level and span without a loaded frame: the range is stored, the
  // positions are not touched.
  pipeline.SetLevelAndSpan(int32_t(ELevelAndSpan::Manual), 1001.0, 1003.0);
  EXPECT_EQ(pipeline.GetLevelAndSpanMode(), int32_t(ELevelAndSpan::Manual));
  pipeline.GetLevelAndSpanRanges().GetRange(1, min, max);
  EXPECT_EQ(min, 1001.0);
  pipeline.GetLevelAndSpanRanges().GetRelativeRange(min, max);
  EXPECT_EQ(min, 0.0);
  EXPECT_EQ(max, 1.0);
}

} // namespace
} // namespace qor::ir

namespace qor::ir {
namespace {

// Small images are cleared on the calling thread, large ones in row bands;
// both follow the row stride and leave the padding alone.
TEST(ClearFlagBits, ClearsOnlyTheBitsInsideTheRows)
{
  for (auto [width, height] : {std::pair{7u, 3u}, std::pair{1100u, 1000u}}) {
    const uint64_t stride = width + 5;
    std::vector<uint8_t> bytes(stride * height);
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = uint8_t(i * 37);
    std::vector<uint8_t> expected = bytes;
    for (uint64_t y = 0; y < height; ++y)
      for (uint64_t x = 0; x < width; ++x)
        expected[y * stride + x] &= uint8_t(~0x18);
    ClearFlagBits(TypedImageView{EElementType::UInt8, bytes.data(), width, height, 1, stride, bytes.size()}, 0x18);
    EXPECT_EQ(bytes, expected) << width;
    // A view that claims more rows than its storage holds is left alone.
    ClearFlagBits(TypedImageView{EElementType::UInt8, bytes.data(), width, height + 1, 1, stride, bytes.size()},
                  0xFF);
    EXPECT_EQ(bytes, expected) << width;
  }
}

} // namespace
} // namespace qor::ir
