// The user calibration of SFMOV recordings: the keywords, background images
// and calibration file the writer makes, what the reader takes back (the
// calibration file overridden by the keywords it states), and the merge of
// the presets by the calibration's pages.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/pixels/TypedBuffer.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// The frames are 4 x 3 uint16 elements, so 12 elements or 24 bytes each. The keyword override test
// spells these numbers out in its tags and its 24 zero bytes, so a change here must be repeated
// there.
constexpr uint16_t kW = 4;
constexpr uint16_t kH = 3;

// A calibration of two pages fitted through three points each; page 0
// subtracts an image of the frame's size, page 1 a value.
CVemkFile Fitted()
{
  CVemkFile cal;
  EXPECT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  for (int p = 0; p < 2; ++p) {
    auto page = cal.AddPage();
    page->SetLookup(0.0, 100.0, 5.0, 1.0);
    // The third point sits at 60 - 20 * p, so page 0 spans 10 to 60 and page 1 only 10 to 40,
    // while the counts of page 1 lie 100 higher. The merge order and limits expected further down
    // follow from these numbers.
    page->AddCalPoint(10.0, 1.0, 1000.0 + 100 * p, true);
    page->AddCalPoint(30.0, 1.0, 1800.0 + 100 * p, true);
    page->AddCalPoint(60.0 - 20 * p, 1.0, 3500.0 + 100 * p, true);
    // Order 2 takes three coefficients, which three points just determine. The tests therefore
    // find Coeff2_0 but no Coeff3_0.
    page->SetOrder(2);
    page->SetTempOrder(2);
  }
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt16, kW * kH);
  // This fills bytes, not elements: each uint16 becomes 0x0303, which is 771.
  std::memset(image->GetData(), 3, image->GetByteSize());
  cal.AddBackgroundFile(0, kW, kH, image);
  cal.SetBackgroundType(0, BackgroundFile);
  cal.SetBackgroundType(1, BackgroundValue);
  cal.SetBackgroundValue(1, 1234.5);
  cal.SetFov(1.5, 2.5, true);
  // A tag of the calibration itself is written under its plain keyword, while a tag of a page gets
  // the page number as suffix, so "lens" of page 1 is looked up as lens_1.
  cal.tags.emplace_back("Operator", "someone");
  cal.pages[1]->tags.emplace_back("lens", "25mm");
  return cal;
}

// Writes one frame for each listed preset and returns false as soon as creating, writing or
// finishing fails. The presets and the calibration travel in the object set, which must be filled
// before Create receives it.
bool WriteRecording(CMemoryFileSystem& fs, const std::wstring& path, const CVemkFile& cal,
                    const std::vector<int>& presets)
{
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, presets);
  auto vemk = set.GetTyped<reduce::CVemkReduceObject>(0, reduce::AnyPreset, true);
  vemk->valid = true;
  vemk->calibration = cal;
  CSFMOVImagerFile writer;
  if (!writer.Create(&fs, path, set, 0))
    return false;
  std::vector<uint16_t> values(std::size_t(kW) * kH, 7);
  for (int preset : presets) {
    // WriteFrame is handed the same set, so the frame information of this preset has to be in
    // place before each call.
    SetFrameInfo(set, preset, CDateTime::Now(), 0);
    if (!writer.WriteFrame(ViewOver(values, EElementType::UInt16, kW, kH), uint8_t(preset), set))
      return false;
  }
  return writer.Finish();
}

// Follows one calibration through the writer into the include header and the files beside it, then
// back through the reader, for a recording split over two presets.
TEST(SfmovUserCalibration, WrittenKeywordsFilesAndReadBack)
{
  CMemoryFileSystem fs;
  const CVemkFile cal = Fitted();
  ASSERT_TRUE(WriteRecording(fs, L"/d/u.sfmov", cal, {0, 1}));
  EXPECT_TRUE(fs.Has(L"/d/u.cal"));
  EXPECT_TRUE(fs.Has(L"/d/u-PS0.bgimg"));
  // Page 1 subtracts a value, so there is no image to store for it.
  EXPECT_FALSE(fs.Has(L"/d/u-PS1.bgimg"));
  CKeywordHeader include = LoadedHeader(fs, L"/d/u.inc");
  // A missing keyword reads as "-", which keeps it apart from one written with an empty value:
  // BgFile_1 is expected to be present but empty, Coeff3_0 to be absent.
  const auto value = [&include](const char* keyword) { return include.FindValue(keyword).value_or("-"); };
  EXPECT_EQ(value("CAFile"), "u.cal");
  EXPECT_EQ(value("SBPLo"), "3");
  EXPECT_EQ(value("SBPUp"), "5");
  EXPECT_EQ(value("IHFOV"), "1.5");
  EXPECT_EQ(value("EuRaw"), "Raw");
  EXPECT_EQ(value("TPFact_1"), "1.0");
  EXPECT_EQ(value("StdUnt_0"), "17");
  EXPECT_EQ(value("Operator"), "someone");
  EXPECT_EQ(value("lens_1"), "25mm");
  EXPECT_EQ(value("BgType_0"), "file");
  EXPECT_EQ(value("BgFile_0"), "u-PS0.bgimg");
  EXPECT_EQ(value("BgType_1"), "fix");
  EXPECT_EQ(value("BgValu_1"), "1234.5");
  EXPECT_EQ(value("BgFile_1"), "");
  EXPECT_EQ(value("PolyOrder_0"), "2");
  EXPECT_NE(value("Coeff2_0"), "-");
  EXPECT_EQ(value("Coeff3_0"), "-");
  EXPECT_EQ(value("TempPolyOrder_1"), "2");

  CSFMOVImagerFile reader;
  // Opening the file of the second preset must still yield both pages and the merge of both
  // presets, because the siblings are opened with it.
  ASSERT_TRUE(reader.Open(&fs, L"/d/u-PS1.sfmov", OpenWithSiblings));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  const auto vemk = objects.GetTyped<reduce::CVemkReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(vemk, nullptr);
  EXPECT_TRUE(vemk->valid);
  const CVemkFile& read = vemk->calibration;
  ASSERT_EQ(read.GetPageCount(), 2u);
  for (std::size_t page = 0; page < 2; ++page) {
    int32_t order = 0;
    CurveList coeffs;
    ASSERT_TRUE(cal.GetCoeffsOrder(page, order));
    ASSERT_TRUE(cal.GetCoeffs(page, coeffs));
    // The order and coefficients come from the calibration that was written, so this compares the
    // polynomial in effect after reading, wherever the reader took it from.
    EXPECT_TRUE(read.PageCoeffsEqual(page, order, coeffs)) << page;
    // Equal polynomials become no override.
    EXPECT_FALSE(read.pages[page]->coeffsOverride.valid) << page;
  }
  int32_t type = 0;
  ASSERT_TRUE(read.GetBackgroundType(0, type));
  EXPECT_EQ(type, BackgroundFile);
  EXPECT_TRUE(read.HasBackgroundFile(0, kW, kH));
  ASSERT_TRUE(read.GetBackgroundType(1, type));
  EXPECT_EQ(type, BackgroundValue);
  double background = 0.0;
  ASSERT_TRUE(read.GetBackgroundValue(1, background));
  EXPECT_EQ(background, 1234.5);

  // The pages order the merge: page 1 reaches the lower maximum temperature.
  const auto merge = objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_TRUE(merge->enabled);
  // The order lists pages by position: page 1 ends at 40 and page 0 at 60, giving 1, 0.
  EXPECT_EQ(merge->mergeOrder[0], 1);
  EXPECT_EQ(merge->mergeOrder[1], 0);
  // The limits are indexed by page, not by merge position: 1000 is the lowest count of page 0 and
  // 3600 the highest of page 1. Indexed by position they would be 1100 and 3500.
  EXPECT_EQ(merge->lowerLimit[0], 1000);
  EXPECT_EQ(merge->upperLimit[1], 3600);
  EXPECT_EQ(objects.GetObjectParametersForStream(0, false)->editableMask, 321u);
}

TEST(SfmovUserCalibration, CalibrationFileOnlyForPresetsItServes)
{
  // Preset 1 has no frames: its page is written, but no file goes with it.
  CVemkFile cal = Fitted();
  // Without points page 0 has no polynomial to write, and preset 0 is the only one recorded here.
  cal.pages[0]->points.clear();
  CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/d/v.sfmov", cal, {0}));
  EXPECT_FALSE(fs.Has(L"/d/v.cal"));
  CKeywordHeader include = LoadedHeader(fs, L"/d/v.inc");
  EXPECT_FALSE(include.FindValue("CAFile"));
  EXPECT_FALSE(include.FindValue("PolyOrder_0"));
  EXPECT_EQ(include.FindValue("PolyOrder_1"), "2");
  // The response limits belong to the calibration as a whole and are written even when no CAFile
  // is named.
  EXPECT_EQ(include.FindValue("SBPLo"), "3");

  // Without pages nothing of the calibration is written.
  CMemoryFileSystem empty;
  // WriteRecording still marks this calibration valid, so it is the lack of pages that keeps the
  // keywords out.
  ASSERT_TRUE(WriteRecording(empty, L"/d/w.sfmov", CVemkFile(), {0}));
  EXPECT_FALSE(LoadedHeader(empty, L"/d/w.inc").FindValue("SBPLo"));
}

TEST(SfmovUserCalibration, KeywordsOverrideTheCalibrationFile)
{
  CMemoryFileSystem fs;
  ASSERT_TRUE(Fitted().Save(fs, L"/d/k.cal", CVemkFile::SkipBackgroundImages));
  const Tags base = {{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt16"}, {"CAFile", "k.cal"}};
  // Each call rewrites the same recording with the base tags plus the extra ones and reads it
  // afresh, so no case sees the keywords of another. The calibration is returned by value because
  // the object set ends with the call.
  const auto open = [&fs, &base](const Tags& extra) {
    Tags tags = base;
    tags.insert(tags.end(), extra.begin(), extra.end());
    fs.Put(L"/d/k.sfmov", DataFile(tags, Bytes(24, 0)));
    CSFMOVImagerFile file;
    EXPECT_TRUE(file.Open(&fs, L"/d/k.sfmov", 0));
    reduce::CReduceObjectSet objects;
    EXPECT_TRUE(file.FillReduceObjects(objects));
    const auto vemk = objects.GetTyped<reduce::CVemkReduceObject>(0, reduce::AnyPreset, false);
    return vemk != nullptr ? vemk->calibration : CVemkFile();
  };

  // Without keywords the file's polynomials and backgrounds stay.
  CVemkFile plain = open({});
  ASSERT_EQ(plain.GetPageCount(), 2u);
  EXPECT_FALSE(plain.pages[0]->coeffsOverride.valid);
  int32_t type = 0;
  plain.GetBackgroundType(1, type);
  EXPECT_EQ(type, BackgroundValue);

  // The file has pages 0 and 1; a keyword with suffix 3 extends the list to four pages. The upper
  // case "NONE" is accepted as well.
  CVemkFile overridden = open({{"PolyOrder_0", "1"},
                               {"Coeff0_0", "5"},
                               {"Coeff1_0", "6"},
                               {"TempPolyOrder_3", "-2"},
                               {"TempCoeff0_3", "0.5"},
                               {"TempCoeff1_3", "2"},
                               {"BgType_1", "fix"},
                               {"BgValu_1", "99"},
                               {"BgType_0", "NONE"}});
  ASSERT_EQ(overridden.GetPageCount(), 4u);
  EXPECT_TRUE(overridden.pages[0]->coeffsOverride.valid);
  const double expected[] = {5.0, 6.0};
  EXPECT_TRUE(overridden.PageCoeffsEqual(0, 1, expected));
  // Only the first polynomial of page 0 is stated, and overriding it must leave the temperature
  // polynomial alone.
  EXPECT_FALSE(overridden.pages[0]->tempCoeffsOverride.valid);
  const double temperature[] = {0.5, 2.0};
  EXPECT_TRUE(overridden.PageTempCoeffsEqual(3, -2, temperature));
  overridden.GetBackgroundType(1, type);
  EXPECT_EQ(type, BackgroundValue);
  double value = 0.0;
  overridden.GetBackgroundValue(1, value);
  EXPECT_EQ(value, 99.0);
  overridden.GetBackgroundType(0, type);
  EXPECT_EQ(type, BackgroundNone);

  // A background file outside the folder is refused; the type stays unknown.
  CVemkFile refused = open({{"BgType_0", "File"}, {"BgFile_0", "../k.bgimg"}});
  refused.GetBackgroundType(0, type);
  // The refused keyword does not fall back to the image type stored in the calibration file.
  EXPECT_EQ(type, BackgroundNotSet);
  // An incomplete polynomial states nothing.
  CVemkFile incomplete = open({{"PolyOrder_0", "1"}, {"Coeff0_0", "5"}});
  EXPECT_FALSE(incomplete.pages[0]->coeffsOverride.valid);
}

// A single point gives the merge nothing to work with, so filling the objects must clear an
// existing merge setup.
TEST(SfmovUserCalibration, PagesWithoutEnoughPointsResetTheMerge)
{
  CVemkFile cal;
  auto page = cal.AddPage();
  page->AddCalPoint(10.0, 1.0, 1000.0, true);
  CMemoryFileSystem fs;
  ASSERT_TRUE(WriteRecording(fs, L"/d/one.sfmov", cal, {0}));
  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/one.sfmov", 0));
  reduce::CReduceObjectSet objects;
  // The merge object is created and given non-default values before the fill. The checks go
  // through this same pointer, so the reader has to reset the object in place.
  auto stale = objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, true);
  stale->enabled = true;
  stale->mergeOrder[0] = 5;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  EXPECT_FALSE(stale->enabled);
  EXPECT_EQ(stale->mergeOrder[0], 0);
  EXPECT_EQ(objects.GetObjectParametersForStream(0, false)->editableMask, 0u);
}

} // namespace
