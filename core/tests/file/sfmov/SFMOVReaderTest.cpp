// Reading SFMOV recordings built byte by byte: the probe, single files and
// preset sets, frame counts, big-endian data, include headers and side files
// (bare names only), the frame orders, per-frame values, subframe masks, the
// file-set collector and malformed inputs.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/base/Log.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Puts small recordings into an in-memory file system and checks what CSFMOVImagerFile makes of
// them: which files it accepts, how many frames it finds, in which order it gives them and with
// which values. Pixel values count upwards through a file, so the first pixel of a frame tells its
// file and row; FrameOrder reduces a recording to such pairs for the order tests. The order
// depends on the tables named by REFile, so those tests vary columns and rows. Where the reason
// for a refusal matters, the shared log is cleared before the Open and searched after it.
constexpr uint32_t kW = 4;
constexpr uint32_t kH = 3;
// Also the step between the first values of neighbouring frames: a file that starts at 1000 has
// 1012 as the first pixel of its second frame.
constexpr uint32_t kPixels = kW * kH;

// A data file of the preset with `frames` frames starting at value `first`.
Bytes PresetFile(int preset, uint32_t frames, uint16_t first, Tags extra = {})
{
  Tags tags = ImageTags(kW, kH);
  tags.emplace_back("SUBFRAME", std::to_string(preset));
  tags.insert(tags.end(), extra.begin(), extra.end());
  return DataFile(tags, UInt16Frames(kPixels, frames, first));
}

// The preset and first value of each frame of the recording, in order.
std::vector<std::pair<int, uint16_t>> FrameOrder(CSFMOVImagerFile& file)
{
  // The walk ends at the first frame that cannot be read, so the result may be shorter than
  // GetFrameCount: a table with fewer rows than frames leaves the last ones out of reach.
  std::vector<std::pair<int, uint16_t>> order;
  for (uint32_t k = 0; k < file.GetFrameCount(); ++k) {
    reduce::CReduceObjectSet set;
    uint8_t preset = 0;
    bool ok = false;
    const std::vector<uint16_t> values = ReadUInt16Frame(file, k, preset, set, &ok);
    if (!ok)
      break;
    order.emplace_back(preset, values[0]);
  }
  return order;
}

TEST(SfmovReader, Probe)
{
  CMemoryFileSystem fs;
  const Bytes frame = UInt16Frames(kPixels, 1, 0);
  struct SCase
  {
    const char* name;
    Bytes bytes;
    bool accepted;
  };
  // The probe wants KeyWrd IMG in any letter case, the size and DaType keywords, and at least some
  // data after the header. It does not check the type: "x" passes here, while Open refuses an
  // unknown type. Three data bytes are enough, none are not.
  const SCase cases[] = {
      {"image", DataFile(ImageTags(kW, kH), frame), true},
      {"lower-case IMG", DataFile({{"KeyWrd", "img"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "x"}}, frame), true},
      {"less than a frame", DataFile(ImageTags(kW, kH), Bytes(3, 0)), true},
      {"header alone", DataFile(ImageTags(kW, kH), {}), false},
      {"POD", DataFile({{"KeyWrd", "POD"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt16"}}, frame), false},
      {"no DaType", DataFile({{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}}, frame), false},
      {"no KeyWrd", DataFile({{"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt16"}}, frame), false},
      {"not a header", ToBytes("Hello world\r\nKeyWrd IMG\r\n"), false},
      {"empty", Bytes(), false},
  };
  for (const SCase& c : cases) {
    fs.Put(L"/d/x.sfmov", c.bytes);
    EXPECT_EQ(CSFMOVImagerFile::ProbePath(&fs, L"/d/x.sfmov", 0), c.accepted) << c.name;
  }
  EXPECT_FALSE(CSFMOVImagerFile::ProbePath(&fs, L"/d/missing.sfmov", 0));
}

TEST(SfmovReader, FrameCountIgnoresTrailingBytes)
{
  CMemoryFileSystem fs;
  // A 10 x 10 frame of UInt16 takes 200 bytes. 1099 bytes hold five frames and 99 spare bytes; 199
  // hold none, and the file still opens, with a frame count of 0.
  for (const auto& [bytes, frames] : {std::pair<std::size_t, uint32_t>{1000, 5}, {1099, 5}, {199, 0}}) {
    fs.Put(L"/d/x.sfmov", DataFile(ImageTags(10, 10), Bytes(bytes, 1)));
    CSFMOVImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/d/x.sfmov", 0)) << bytes;
    EXPECT_EQ(file.GetFrameCount(), frames) << bytes;
  }
}

TEST(SfmovReader, SingleFileFramesAndByteOrder)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/le.sfmov", PresetFile(0, 2, 100));
  // The bytes of each pixel are swapped by hand, so the data starts with 0x12 0x34, the big-endian
  // form of 0x1234.
  Bytes big = UInt16Frames(kPixels, 1, 0x1234);
  for (std::size_t i = 0; i < big.size(); i += 2)
    std::swap(big[i], big[i + 1]);
  Tags tags = ImageTags(kW, kH);
  tags.emplace_back("BytOrd", "HL");
  fs.Put(L"/d/be.sfmov", DataFile(tags, big));
  // BytOrd is the last tag, so this file has the same pixels as the one before and differs in the
  // spelling of that value alone.
  tags.back().second = "hl";
  fs.Put(L"/d/lower.sfmov", DataFile(tags, big));

  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/le.sfmov", 0));
  EXPECT_EQ(file.GetWidth(), kW);
  EXPECT_EQ(file.GetHeight(), kH);
  EXPECT_EQ(file.GetPixelType(), EElementType::UInt16);
  EXPECT_FALSE(file.IsSuperframeStream());
  reduce::CReduceObjectSet set;
  // 9 is no valid preset, so the 0 checked below must have been written by the read.
  uint8_t preset = 9;
  std::vector<uint16_t> values = ReadUInt16Frame(file, 1, preset, set);
  ASSERT_EQ(values.size(), kPixels);
  EXPECT_EQ(preset, 0);
  // Frame 1 starts one frame of 12 values after 100, at 112, and ends at 123.
  EXPECT_EQ(values[0], 100 + kPixels);
  EXPECT_EQ(values[kPixels - 1], 100 + 2 * kPixels - 1);
  bool ok = true;
  // The file has frames 0 and 1. Index 2 is the first one past the end, and the read reports
  // failure.
  ReadUInt16Frame(file, 2, preset, set, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(file.GetPresetOfFrame(2), CSFMOVImagerFile::NoFrame);

  // The same object is opened again without a Close in between; the new recording takes the place
  // of the old one.
  ASSERT_TRUE(file.Open(&fs, L"/d/be.sfmov", 0));
  EXPECT_EQ(ReadUInt16Frame(file, 0, preset, set)[0], 0x1234);
  // Only "HL" exactly is big-endian.
  ASSERT_TRUE(file.Open(&fs, L"/d/lower.sfmov", 0));
  EXPECT_EQ(ReadUInt16Frame(file, 0, preset, set)[0], 0x3412);

  // Views that are not packed frames of the recording are refused.
  std::vector<uint16_t> buffer(2 * kPixels);
  TypedImageView view = ViewOver(buffer, EElementType::UInt16, kW, kH);
  // Two spare bytes per row make the stride 10 instead of 8. The byte size is adjusted to 30 and
  // the buffer holds 48, so the view is sound in itself and is refused for its layout.
  view.stride += 2;
  view.byteSize = view.stride * kH;
  EXPECT_FALSE(file.ReadFrame(view, 0, preset, set));
  // Int16 has the same element size as UInt16, but the type must match exactly.
  EXPECT_FALSE(file.ReadFrame(ViewOver(buffer, EElementType::Int16, kW, kH), 0, preset, set));
  EXPECT_FALSE(file.ReadFrame(ViewOver(buffer, EElementType::UInt16, kW, kH - 1), 0, preset, set));
}

TEST(SfmovReader, SubframeTagOfASingleFile)
{
  CMemoryFileSystem fs;
  // 7 is the highest preset, as the values refused below show.
  fs.Put(L"/d/a.sfmov", PresetFile(7, 1, 0));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/a.sfmov", 0));
  EXPECT_EQ(file.GetStreamPreset(), 7u);
  // A preset without a file gives this fixed text in a single-file recording; in a preset set the
  // name is built from the pattern instead.
  EXPECT_EQ(file.GetFileName(0), L"No File");
  EXPECT_EQ(file.GetFileName(7), L"/d/a.sfmov");
  bool mask[10];
  // The array may be longer than the eight presets, and the entries beyond them become false. One
  // of 3 entries is refused.
  ASSERT_TRUE(file.GetPresetMask(mask, 10));
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(mask[i], i == 7) << i;
  EXPECT_FALSE(file.GetPresetMask(mask, 3));

  for (const char* bad : {"8", "-1", "99999999999"}) {
    // The log is emptied for each value, or the message of an earlier one would satisfy the
    // search.
    CLog::GetInstance().Clear();
    // The tags are spelled out because PresetFile takes the preset as an int, which 99999999999
    // does not fit.
    fs.Put(L"/d/b.sfmov",
           DataFile({{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt16"}, {"SUBFRAME", bad}},
                    UInt16Frames(kPixels, 1, 0)));
    EXPECT_FALSE(file.Open(&fs, L"/d/b.sfmov", 0)) << bad;
    EXPECT_NE(
        CLog::GetInstance().GetMemoryText().find("CSFMOVImagerFile::Open(/d/b.sfmov): Subframe tag out of range."),
        std::string::npos);
  }
  // A value that is not a number is absent: preset 0.
  fs.Put(L"/d/c.sfmov", PresetFile(0, 1, 0, {{"SUBFRAME", "x"}}));
  ASSERT_TRUE(file.Open(&fs, L"/d/c.sfmov", 0));
  EXPECT_EQ(file.GetStreamPreset(), 0u);
}

TEST(SfmovReader, PresetSets)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/rec-PS0.sfmov", PresetFile(0, 2, 0));
  fs.Put(L"/d/rec-PS1.sfmov", PresetFile(1, 2, 1000));
  // 9 is no preset, so this file stays out of the set: the count below is 4 and not 5.
  fs.Put(L"/d/rec-PS9.sfmov", PresetFile(0, 1, 0));
  CSFMOVImagerFile file;
  // Opened through preset 1. The stream preset is that of the named file, yet the frames still
  // start with preset 0.
  ASSERT_TRUE(file.Open(&fs, L"/d/rec-PS1.sfmov", OpenWithSiblings));
  EXPECT_TRUE(file.IsSuperframeStream());
  EXPECT_TRUE(file.IsSplitSource());
  EXPECT_EQ(file.GetStreamPreset(), 1u);
  // -1 asks for the name of the whole set, with X for the digit. A preset in range gets a name
  // even if its file does not exist, as 5 does; 8 is out of range and gives an empty name.
  EXPECT_EQ(file.GetFileName(-1), L"/d/rec-PSX.sfmov");
  EXPECT_EQ(file.GetFileName(0), L"/d/rec-PS0.sfmov");
  EXPECT_EQ(file.GetFileName(5), L"/d/rec-PS5.sfmov");
  EXPECT_EQ(file.GetFileName(8), L"");
  EXPECT_EQ(file.GetFrameCount(), 4u);
  // Without tables the presets take turns, and each gives its own frames in row order: the second
  // round starts at 12 and 1012.
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint16_t>>{{0, 0}, {1, 1000}, {0, 12}, {1, 1012}}));

  // Without the flag the named file alone, preset by its "SUBFRAME".
  ASSERT_TRUE(file.Open(&fs, L"/d/rec-PS1.sfmov", 0));
  EXPECT_EQ(file.GetFrameCount(), 2u);
  EXPECT_EQ(file.GetStreamPreset(), 1u);
  // For a file opened alone, -1 gives the file's own name and no pattern.
  EXPECT_EQ(file.GetFileName(-1), L"/d/rec-PS1.sfmov");
  // A preset character that is no preset: the file alone.
  ASSERT_TRUE(file.Open(&fs, L"/d/rec-PS9.sfmov", OpenWithSiblings));
  EXPECT_FALSE(file.IsSuperframeStream());
  EXPECT_EQ(file.GetFrameCount(), 1u);
}

TEST(SfmovReader, PresetsMustAgree)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/r-PS0.sfmov", PresetFile(0, 1, 0));
  fs.Put(L"/d/r-PS1.sfmov", PresetFile(1, 1, 0));
  // One row less than the others. The file holds a complete frame of its own size, so it is
  // refused for the disagreement and not for its data.
  Tags tags = ImageTags(kW, kH - 1);
  fs.Put(L"/d/r-PS2.sfmov", DataFile(tags, UInt16Frames(kW * (kH - 1), 1, 0)));
  CLog::GetInstance().Clear();
  CSFMOVImagerFile file;
  EXPECT_FALSE(file.Open(&fs, L"/d/r-PS0.sfmov", OpenWithSiblings));
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find(
                "CSFMOVImagerFile::Open(/d/r-PS0.sfmov): Preset 2: Image size and data type don't match first preset."),
            std::string::npos);
  // Presets 0 and 1 agree with each other, but a failed Open keeps nothing of them.
  EXPECT_EQ(file.GetFrameCount(), 0u);
}

TEST(SfmovReader, MalformedHeadersAreRefused)
{
  struct SCase
  {
    const char* name;
    Tags tags;
  };
  // The large sizes sit at limits of integer width: 65536 is one more than 16 bits hold, and
  // 4294967300 is 2^32 + 4, which would pass as 4 if cut to 32 bits. In the last case both sides
  // fit 16 bits, but the frame would take about 34 GB.
  const SCase cases[] = {
      {"width 0", {{"KeyWrd", "IMG"}, {"xPixls", "0"}, {"yPixls", "3"}, {"DaType", "UInt16"}}},
      {"width text", {{"KeyWrd", "IMG"}, {"xPixls", "four"}, {"yPixls", "3"}, {"DaType", "UInt16"}}},
      {"negative height", {{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "-3"}, {"DaType", "UInt16"}}},
      {"uint64", {{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt64"}}},
      {"unknown type", {{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "Float"}}},
      {"width beyond 16 bits", {{"KeyWrd", "IMG"}, {"xPixls", "65536"}, {"yPixls", "1"}, {"DaType", "Int8"}}},
      {"width beyond 32 bits", {{"KeyWrd", "IMG"}, {"xPixls", "4294967300"}, {"yPixls", "1"}, {"DaType", "Int8"}}},
      {"huge frame", {{"KeyWrd", "IMG"}, {"xPixls", "65535"}, {"yPixls", "65535"}, {"DaType", "Flt64"}}},
  };
  CMemoryFileSystem fs;
  for (const SCase& c : cases) {
    // The 64 data bytes are not the reason for a refusal: FrameCountIgnoresTrailingBytes shows
    // that a file with less than a frame opens. The header alone decides.
    fs.Put(L"/d/x.sfmov", DataFile(c.tags, Bytes(64, 7)));
    CSFMOVImagerFile file;
    EXPECT_FALSE(file.Open(&fs, L"/d/x.sfmov", 0)) << c.name;
  }
  fs.Put(L"/d/y.sfmov", ToBytes("not a header"));
  CSFMOVImagerFile file;
  EXPECT_FALSE(file.Open(&fs, L"/d/y.sfmov", 0));
  EXPECT_FALSE(file.Open(&fs, L"/d/missing.sfmov", 0));
  // A null file system makes Open return false.
  EXPECT_FALSE(file.Open(nullptr, L"/d/y.sfmov", 0));
}

TEST(SfmovReader, IncludeHeaderAndRefusedSideFiles)
{
  CMemoryFileSystem fs;
  // Both headers name a side file that is no bare name: a relative path here and an absolute one
  // in the include header. Open drops such names with a log entry and still succeeds.
  fs.Put(L"/d/r.sfmov", PresetFile(0, 1, 0, {{"Include", "r.inc"}, {"FRate", "30"}, {"REFile", "../../etc/passwd"}}));
  fs.Put(L"/d/r.inc",
         ToBytes(KeywordHeaderText(
             {{"FRate", "99"}, {"FRate_1", "60"}, {"EuRaw", "EU"}, {"StdUnt", "8"}, {"MSKFile", "/abs/r.msk"}})));
  CLog::GetInstance().Clear();
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/r.sfmov", 0));
  // The data file's own header beats its include header.
  EXPECT_EQ(file.GetKeywordValue("FRate", 0), "30");
  // Precedence is settled per keyword. FRate_1 stands in the include header alone, so preset 1
  // gets its 60 and not the plain 30 of the data file.
  EXPECT_EQ(file.GetKeywordValue("FRate", 1), "60");
  // Keywords are found in any letter case. With -2 the lookup gives the plain value without a
  // suffix.
  EXPECT_EQ(file.GetKeywordValue("frate", -2), "30");
  // EuRaw and StdUnt stand in the include header alone, so the unit shows that its keywords take
  // full part.
  EXPECT_EQ(file.GetUnit(), UnitTemperatureUser);
  EXPECT_EQ(file.GetTempType(), ETempType::Kelvin);
  const std::string log = CLog::GetInstance().GetMemoryText();
  EXPECT_NE(log.find("Side file name \"../../etc/passwd\" refused."), std::string::npos);
  EXPECT_NE(log.find("Side file name \"/abs/r.msk\" refused."), std::string::npos);
  // The refused table and mask were not loaded, so there is no column to find and no mask stream.
  EXPECT_EQ(file.FindColumn("anything"), -1);
  EXPECT_FALSE(file.IsDualReadStream());
  EXPECT_EQ(file.GetKeywordName(0), "KeyWrd");
  EXPECT_EQ(file.GetKeywordValueAt(0), "IMG");
  // An index past the last keyword gives an empty name.
  EXPECT_EQ(file.GetKeywordName(1000), "");

  // A missing include header is no error.
  fs.Put(L"/d/s.sfmov", PresetFile(0, 1, 0, {{"Include", "missing.inc"}}));
  EXPECT_TRUE(file.Open(&fs, L"/d/s.sfmov", 0));
}

TEST(SfmovReader, RoundRobinOrder)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/a-PS0.sfmov", PresetFile(0, 1, 0));
  // Preset 0 runs out after one frame. The turns then pass to preset 2 alone, which gives 100, 112
  // and 124.
  fs.Put(L"/d/a-PS2.sfmov", PresetFile(2, 3, 100));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/a-PS2.sfmov", OpenWithSiblings));
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint16_t>>{{0, 0}, {2, 100}, {2, 112}, {2, 124}}));
  // Asked out of order, the order is the same.
  ASSERT_TRUE(file.Open(&fs, L"/d/a-PS2.sfmov", OpenWithSiblings));
  // Asked for the last frame first, right after the second Open, so no order worked out by the
  // earlier walk can help.
  EXPECT_EQ(file.GetPresetOfFrame(3), 2u);
  EXPECT_EQ(file.GetPresetOfFrame(0), 0u);
  EXPECT_EQ(file.GetPresetOfFrame(4), CSFMOVImagerFile::NoFrame);
}

TEST(SfmovReader, DptNumOrder)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/n-PS0.sfmov", PresetFile(0, 3, 0, {{"REFile", "n-PS0.pod"}}));
  fs.Put(L"/d/n-PS1.sfmov", PresetFile(1, 2, 1000, {{"REFile", "n-PS1.pod"}}));
  // Four rows for three frames: the row with 40 must not produce a fifth entry for a frame that
  // does not exist.
  fs.Put(L"/d/n-PS0.pod", ToBytes(PodText({"DptNum", "Value"}, {"10\ta", "20\tb", "30\tc", "40\td"})));
  // For the order, DptNum is read with its number prefix: 010 is octal 8 and 0x16 is 22. The
  // column name counts in any letter case.
  fs.Put(L"/d/n-PS1.pod", ToBytes(PodText({"DPTNUM", "Value", "Talo"}, {"010\tx\t1", "0x16\ty\t2"})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/n-PS0.sfmov", OpenWithSiblings));
  // 10, 010 (8), 20, 0x16 (22), 30; the fourth row of preset 0 has no frame.
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint16_t>>{{1, 1000}, {0, 0}, {0, 12}, {1, 1012}, {0, 24}}));
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrameHeader(2, preset, set));
  EXPECT_EQ(preset, 0);
  // Frame 2 of the recording is the second row of preset 0, and its frame number is that row's
  // DptNum, not the position.
  EXPECT_EQ(set.GetFrameInfoForStream(0, 0, false)->frame, 20u);
  ASSERT_TRUE(file.ReadFrameHeader(3, preset, set));
  EXPECT_EQ(preset, 1);
  const auto info = set.GetFrameInfoForStream(0, 1, false);
  ASSERT_NE(info, nullptr);
  // The frame number is read in decimal.
  EXPECT_EQ(info->frame, 0u);
  EXPECT_EQ(info->GetFieldValue("Value"), "y");
  EXPECT_EQ(info->GetFieldValue("Talo"), "2");
  EXPECT_EQ(info->GetFieldUnit("Value"), "None");
  // Preset 0's table gained the column it lacked.
  const int32_t talo = file.FindColumn("talo");
  ASSERT_GE(talo, 0);
  std::string name;
  std::string classification;
  std::string unit;
  ASSERT_TRUE(file.GetColumnInfo(talo, &name, &classification, &unit, nullptr));
  EXPECT_EQ(name, "Talo");
  EXPECT_EQ(classification, "Unclassified");
  EXPECT_EQ(unit, "None");
}

TEST(SfmovReader, EqualDptNumsGoToTheLowerPresetAndMinusOneWaits)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/e-PS0.sfmov", PresetFile(0, 2, 0, {{"REFile", "e-PS0.pod"}}));
  fs.Put(L"/d/e-PS1.sfmov", PresetFile(1, 2, 1000, {{"REFile", "e-PS1.pod"}}));
  // Writes both tables anew and opens the recording again, because the order depends on the tables
  // read by Open.
  const auto order = [&fs](const std::vector<std::string>& rows0, const std::vector<std::string>& rows1) {
    fs.Put(L"/d/e-PS0.pod", ToBytes(PodText({"DptNum"}, rows0)));
    fs.Put(L"/d/e-PS1.pod", ToBytes(PodText({"DptNum"}, rows1)));
    CSFMOVImagerFile file;
    EXPECT_TRUE(file.Open(&fs, L"/d/e-PS0.sfmov", OpenWithSiblings));
    return FrameOrder(file);
  };
  // Both presets start with 5, and preset 0 goes first. Then 5 of preset 1, 6 and 7 follow by
  // number.
  EXPECT_EQ(order({"5", "6"}, {"5", "7"}),
            (std::vector<std::pair<int, uint16_t>>{{0, 0}, {1, 1000}, {0, 12}, {1, 1012}}));
  // The -1 holds preset 0 back until preset 1 has no frames left. The 6 behind it waits too,
  // although it is less than 7, since the rows of a preset keep their order.
  EXPECT_EQ(order({"-1", "6"}, {"5", "7"}),
            (std::vector<std::pair<int, uint16_t>>{{1, 1000}, {1, 1012}, {0, 0}, {0, 12}}));
}

TEST(SfmovReader, TimeOrderWhenAPresetLacksDptNum)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/t-PS0.sfmov", PresetFile(0, 2, 0, {{"REFile", "t-PS0.pod"}}));
  fs.Put(L"/d/t-PS1.sfmov", PresetFile(1, 2, 1000, {{"REFile", "t-PS1.pod"}}));
  // Times with a blank are quoted, as cells end at blanks.
  fs.Put(L"/d/t-PS0.pod",
         ToBytes(PodText({"DptNum", "Time"}, {"1\t\"2024-05-01 10:00:00.000100\"", "2\t2024-05-01T10:00:01.000000"})));
  // This table has no DptNum, so the numbers of preset 0 cannot be compared with anything and time
  // orders both presets.
  fs.Put(L"/d/t-PS1.pod",
         ToBytes(PodText({"Time"}, {"\"2024-05-01 10:00:00.000050\"", "\"2024-05-01 10:00:00.500000\""})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/t-PS0.sfmov", OpenWithSiblings));
  // By time: 50 microseconds (preset 1), 100 microseconds (preset 0), half a second (preset 1),
  // one second (preset 0). The forms with a blank and with a T compare alike.
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint16_t>>{{1, 1000}, {0, 0}, {1, 1012}, {0, 12}}));
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, set));
  const auto info = set.GetFrameInfoForStream(0, 1, false);
  EXPECT_EQ(info->time.GetMicrosecond(), 50);
  // Without a "DptNum" column the frame number is the stream's.
  EXPECT_EQ(info->frame, 0u);
}

// A recording whose frames are all in one preset has them in row order, the
// values of its order column aside; frames asked for from the last one back
// are those the walk from the first gives, and a table that orders the
// frames reaches only as far as its rows.
TEST(SfmovReader, OnePresetsFramesAskedFromTheLast)
{
  struct SCase
  {
    const char* name;
    int preset;
    Tags tags;
    // The table ("p.pod"), or none when empty.
    std::vector<std::string> columns;
    std::vector<std::string> rows;
    // How many of the four frames can be read. GetFrameCount stays 4 in all cases, even where the
    // table is shorter.
    uint32_t reachable;
    // The frame number ReadFrameHeader gives frame k, for the frames reached.
    std::vector<uint64_t> numbers;
  };
  // DptNum values are handed on as frame numbers but do not sort the frames; -1 becomes the
  // largest 64-bit value. A DptNum or Time column limits the frames to its rows, so two rows reach
  // 2 frames and three reach 3. A table with neither limits nothing, and a fifth row adds no
  // frame.
  const SCase cases[] = {
      {"no table", 0, {}, {}, {}, 4, {0, 1, 2, 3}},
      {"DptNum out of order",
       0,
       {{"REFile", "p.pod"}},
       {"DptNum"},
       {"30", "10", "20", "-1"},
       4,
       {30, 10, 20, UINT64_MAX}},
      {"DptNum short of the frames", 0, {{"REFile", "p.pod"}}, {"DptNum", "Value"}, {"7\ta", "8\tb"}, 2, {7, 8}},
      {"Time alone",
       0,
       {{"REFile", "p.pod"}},
       {"Time"},
       {"2024-05-01T10:00:02", "2024-05-01T10:00:01", "x"},
       3,
       {0, 1, 2}},
      {"no order column", 0, {{"REFile", "p.pod"}}, {"Value"}, {"a"}, 4, {0, 1, 2, 3}},
      {"other subframe", 3, {{"REFile", "p.pod"}}, {"DptNum"}, {"1", "2", "3", "4", "5"}, 4, {1, 2, 3, 4}},
  };
  for (const SCase& c : cases) {
    CMemoryFileSystem fs;
    const int presetOf = c.preset;
    fs.Put(L"/d/p.sfmov", PresetFile(presetOf, 4, 100, c.tags));
    if (!c.columns.empty())
      fs.Put(L"/d/p.pod", ToBytes(PodText(c.columns, c.rows)));
    CSFMOVImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/d/p.sfmov", 0)) << c.name;
    ASSERT_EQ(file.GetFrameCount(), 4u) << c.name;
    // The test and decrement in one step run k from 3 down to 0 and end there; an unsigned k would
    // never fail a check for k >= 0.
    for (uint32_t k = 4; k-- > 0;) {
      reduce::CReduceObjectSet set;
      uint8_t preset = 9;
      bool ok = false;
      const std::vector<uint16_t> values = ReadUInt16Frame(file, k, preset, set, &ok);
      EXPECT_EQ(ok, k < c.reachable) << c.name << " frame " << k;
      EXPECT_EQ(file.GetPresetOfFrame(k), k < c.reachable ? uint32_t(presetOf) : CSFMOVImagerFile::NoFrame)
          << c.name << " frame " << k;
      if (!ok)
        continue;
      EXPECT_EQ(preset, presetOf) << c.name;
      // Frame k starts at 100 + 12 k whatever the table says, so frame 3 starts at 136.
      EXPECT_EQ(values[0], 100 + k * kPixels) << c.name << " frame " << k;
      const auto info = set.GetFrameInfoForStream(0, uint8_t(presetOf), false);
      ASSERT_NE(info, nullptr) << c.name;
      EXPECT_EQ(info->frame, c.numbers[k]) << c.name << " frame " << k;
    }
    // The same frames walked from the first.
    ASSERT_TRUE(file.Open(&fs, L"/d/p.sfmov", 0));
    // FrameOrder stops at the first frame out of reach, so its length is the number of frames that
    // can be read.
    EXPECT_EQ(FrameOrder(file).size(), c.reachable) << c.name;
  }
}

// One member of a set with frames, the other empty: the frames are the
// member's, in row order.
TEST(SfmovReader, SetWithOneMemberHoldingFrames)
{
  CMemoryFileSystem fs;
  // This member is a header without data. ProbePath refuses such a file, but Open takes it as a
  // member of a set and even as the named file.
  fs.Put(L"/d/s-PS0.sfmov", PresetFile(0, 0, 0, {{"REFile", "s-PS0.pod"}}));
  fs.Put(L"/d/s-PS0.pod", ToBytes(PodText({"DptNum"}, {})));
  fs.Put(L"/d/s-PS1.sfmov", PresetFile(1, 3, 500, {{"REFile", "s-PS1.pod"}}));
  // The numbers are out of order on purpose: sorted, the first values would be 512, 524, 500.
  fs.Put(L"/d/s-PS1.pod", ToBytes(PodText({"DptNum"}, {"9", "3", "6"})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/s-PS0.sfmov", OpenWithSiblings));
  // Asked before the walk, so the order has to be found without reading the earlier frames.
  EXPECT_EQ(file.GetPresetOfFrame(2), 1u);
  EXPECT_EQ(file.GetPresetOfFrame(3), CSFMOVImagerFile::NoFrame);
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint16_t>>{{1, 500}, {1, 512}, {1, 524}}));
}

TEST(SfmovReader, PerFrameValuesFillTheirObjects)
{
  CMemoryFileSystem fs;
  Tags tags = {{"REFile", "v.pod"}, {"hcTypeID", "2"}};
  // The header needs the calibration keywords for a Quelta object to exist that the table can then
  // fill. hcTypeID differs from the others so that modelKind can be told apart.
  for (const char* k : {"hcA", "hcB", "hcC", "hcD", "hcE", "hcF", "hcStreamP2", "hcUnderflow", "hcOverflow", "hcTMin",
                        "hcTMax", "hcCameraTemp", "hcIntTime"})
    tags.emplace_back(k, "1");
  fs.Put(L"/d/v.sfmov", PresetFile(0, 2, 0, tags));
  // The second row mixes cells that are not numbers with good ones, to show that each cell is
  // judged by itself.
  fs.Put(L"/d/v.pod",
         ToBytes(PodText({"DptNum", "ihfov", "IVFOV", "sltrng", "tpfact", "IntegrationTime", "DetectorTemp"},
                         {"0\t1.5\t2.5\t30\t4\t250\t300.5", "1\tx\t2\tnear\t0\tslow\t301"})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/v.sfmov", 0));
  reduce::CReduceObjectSet set;
  // The set gets the values of the header first. ReadFrameHeader then writes the values of the
  // frame's row over them.
  ASSERT_TRUE(file.FillReduceObjects(set));
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, set));
  const auto fov = set.GetFOVForStream(0, false);
  ASSERT_NE(fov, nullptr);
  EXPECT_TRUE(fov->valid);
  EXPECT_EQ(fov->ihfov, 1.5);
  EXPECT_EQ(fov->ivfov, 2.5);
  const auto parameters = set.GetObjectParametersForStream(0, false);
  EXPECT_TRUE(parameters->override);
  EXPECT_EQ(parameters->distance, 30.0f);
  // The value is the reciprocal of tpfact: 1 / 4 is 0.25. The 0 in the next row has no reciprocal
  // and leaves 0.25 in place.
  EXPECT_EQ(parameters->estAtmosphericTransmission, 0.25f);
  const auto quelta = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false);
  ASSERT_NE(quelta, nullptr);
  // The table's 250 replaces the 1 that hcIntTime gave in the header.
  EXPECT_EQ(quelta->integrationTime, 250.0f);
  EXPECT_EQ(quelta->detectorTemp, 300.5f);
  EXPECT_EQ(quelta->modelKind, 2u);

  // Cells that are not numbers leave the values as they were.
  ASSERT_TRUE(file.ReadFrameHeader(1, preset, set));
  // The pointers from frame 0 are used again without a new lookup, as the read updates the objects
  // in place. The 301 below shows that the second row did arrive.
  EXPECT_EQ(fov->ihfov, 1.5);
  EXPECT_EQ(parameters->distance, 30.0f);
  EXPECT_EQ(parameters->estAtmosphericTransmission, 0.25f);
  EXPECT_EQ(quelta->integrationTime, 250.0f);
  EXPECT_EQ(quelta->detectorTemp, 301.0f);
}

TEST(SfmovReader, OstrelCameraTemperaturesFromTheTable)
{
  CMemoryFileSystem fs;
  Tags tags = {{"REFile", "o.pod"}};
  for (const char* k :
       {"ifcAtmA1",    "ifcAtmA2",    "ifcAtmB1",    "ifcAtmB2",       "ifcAtmX",    "ifcTCPModel",  "ifcTCPGain",
        "ifcTCPR",     "ifcTCPB",     "ifcTCPF",     "ifcTCP0",        "ifcTCP1",    "ifcTCP2",      "ifcTCP3",
        "ifcTCP4",     "ifcTCP5",     "ifcTCP6",     "ifcTypeOfLCorr", "ifcRBFGain", "ifcRBFOffset", "ifcR",
        "ifcB",        "ifcF",        "ifcGLens",    "ifcGeThick",     "ifcGeAbs",   "ifcGeK",       "ifcTMaxClip",
        "ifcTMaxWarn", "ifcTMinClip", "ifcTMinWarn", "ifcTMax",        "ifcTMin",    "ifcTSTemp0",   "ifcTSTemp1",
        "ifcTSTemp2",  "ifcTSTemp3",  "ifcTSTemp4",  "ifcTSTemp5",     "ifcTSTemp6"})
    tags.emplace_back(k, "1");
  fs.Put(L"/d/o.sfmov", PresetFile(0, 1, 0, tags));
  fs.Put(L"/d/o.pod", ToBytes(PodText({"PV_FrontPannelTemp", "PV_AirGapTemp", "PV_DewarTemp"}, {"20\t21\t-196"})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/o.sfmov", 0));
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  // FillReduceObjects was not called before. Reading a frame header alone brings the calibration
  // object into the set.
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, set));
  const auto ostrel = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 0, false);
  ASSERT_NE(ostrel, nullptr);
  EXPECT_TRUE(ostrel->valid);
  // The table gives Celsius and the object holds Kelvin. The sums are written in float as well,
  // since the comparison is exact.
  EXPECT_EQ(ostrel->valuesC[15], 20.0f + 273.15f);
  EXPECT_EQ(ostrel->valuesC[16], 21.0f + 273.15f);
  EXPECT_EQ(ostrel->valuesC[17], -196.0f + 273.15f);
  // The table has no column for this entry, so it is still 1, the value of all calibration
  // keywords in the header.
  EXPECT_EQ(ostrel->valuesC[18], 1.0f);
}

TEST(SfmovReader, MaskFrames)
{
  CMemoryFileSystem fs;
  // Writes the data file with two frames and a mask file whose tags and frames the test chooses.
  // The recording must be opened again after each call.
  const auto put = [&fs](const Tags& maskTags, const Bytes& maskFrames) {
    fs.Put(L"/d/m.sfmov", PresetFile(0, 2, 0, {{"MSKFile", "m.msk"}}));
    Tags tags = ImageTags(kW, kH, "Int8");
    tags.insert(tags.end(), maskTags.begin(), maskTags.end());
    fs.Put(L"/d/m.msk", DataFile(tags, maskFrames));
  };
  Bytes masks(2 * kPixels, 1);
  // With M = 3, byte 4 stands for the first subframe, 5 for the last, and 6 repeats the pixel
  // before it. So 4, 5, 6, 6 become 0, 3, 3, 3, and the 1 after them stays.
  masks[0] = 4;
  masks[1] = 5;
  masks[2] = 6;
  masks[3] = 6;
  masks[kPixels] = 8; // frame 1: M + 1 once M is 7
  put({}, masks);
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/m.sfmov", 0));
  ASSERT_TRUE(file.IsDualReadStream());
  std::vector<uint16_t> pixels(kPixels);
  std::vector<uint8_t> mask(kPixels);
  reduce::CReduceObjectSet set;
  ASSERT_TRUE(file.ReadFrameDual(ViewOver(pixels, EElementType::UInt16, kW, kH), 0,
                                 ViewOver(mask, EElementType::UInt8, kW, kH), set));
  EXPECT_EQ((std::vector<uint8_t>(mask.begin(), mask.begin() + 5)), (std::vector<uint8_t>{0, 3, 3, 3, 1}));
  EXPECT_EQ(pixels[1], 1);
  // A mask view of another type, and a mask frame beyond the mask file.
  std::vector<uint16_t> wide(kPixels);
  EXPECT_FALSE(file.ReadFrameDual(ViewOver(pixels, EElementType::UInt16, kW, kH), 0,
                                  ViewOver(wide, EElementType::UInt16, kW, kH), set));
  // The mask file now has one frame while the data has two, so the pixels of frame 1 exist but its
  // mask does not, and the read fails.
  put({}, Bytes(kPixels, 1));
  ASSERT_TRUE(file.Open(&fs, L"/d/m.sfmov", 0));
  EXPECT_FALSE(file.ReadFrameDual(ViewOver(pixels, EElementType::UInt16, kW, kH), 1,
                                  ViewOver(mask, EElementType::UInt8, kW, kH), set));

  // "SubframesUsed" can widen M: 0,5 gives 7 (byte 8 is FirstSubframe).
  const std::pair<const char*, uint8_t> widening[] = {{"0,5", 2}, {"0, 2", 8}, {"0,9", 8}, {"x,5", 2}};
  for (const auto& [used, translated] : widening) {
    put({{"SubframesUsed", used}, {"FirstSubframe", "2"}, {"MSKFileVersion", "1"}}, masks);
    ASSERT_TRUE(file.Open(&fs, L"/d/m.sfmov", 0)) << used;
    ASSERT_TRUE(file.ReadFrameDual(ViewOver(pixels, EElementType::UInt16, kW, kH), 1,
                                   ViewOver(mask, EElementType::UInt8, kW, kH), set));
    EXPECT_EQ(mask[0], translated) << used;
  }
  // The recording of the last loop pass is still open, the one with "x,5", so subframe 5 is the
  // one marked. Another entry at the end of the list would change this result.
  bool flags[8];
  ASSERT_TRUE(file.GetReadPresetMask(flags, 8));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(flags[i], i == 5) << i;

  // A mask of another type or size is ignored.
  fs.Put(L"/d/m.msk", DataFile(ImageTags(kW, kH, "UInt16"), masks));
  ASSERT_TRUE(file.Open(&fs, L"/d/m.sfmov", 0));
  EXPECT_FALSE(file.IsDualReadStream());
  EXPECT_FALSE(file.GetReadPresetMask(flags, 8));
  fs.Put(L"/d/m.msk", DataFile(ImageTags(kW + 1, kH, "Int8"), masks));
  ASSERT_TRUE(file.Open(&fs, L"/d/m.sfmov", 0));
  EXPECT_FALSE(file.IsDualReadStream());
}

TEST(SfmovReader, PolynomialsMarkTheUsedSubframesOfAMask)
{
  CMemoryFileSystem fs;
  // The mask names no used subframes itself, so the presets with a complete polynomial are marked.
  // The number of coefficients follows the size of the order: -1 needs Coeff0 and Coeff1, just as
  // 1 does.
  fs.Put(L"/d/p.sfmov", PresetFile(0, 1, 0,
                                   {{"MSKFile", "p.msk"},
                                    {"PolyOrder_0", "-1"},
                                    {"Coeff0_0", "1"},
                                    {"Coeff1_0", "2"},
                                    {"PolyOrder_1", "-1"},
                                    {"Coeff0_1", "1"},
                                    {"TempPolyOrder_2", "32"},
                                    {"PolyOrder_3", "1"},
                                    {"Coeff0_3", "0.5"},
                                    {"Coeff1_3", "two"}}));
  fs.Put(L"/d/p.msk", DataFile(ImageTags(kW, kH, "Int8"), Bytes(kPixels, 0)));
  CLog::GetInstance().Clear();
  CSFMOVImagerFile file;
  // The refused order is logged and costs preset 2 its polynomial, but Open still succeeds.
  ASSERT_TRUE(file.Open(&fs, L"/d/p.sfmov", 0));
  bool flags[8];
  ASSERT_TRUE(file.GetReadPresetMask(flags, 8));
  // Preset 1 misses a coefficient, preset 2 asks for 33, preset 3 has one that is not a number.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(flags[i], i == 0) << i;
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find("Preset 2: TempPolyOrder 32 refused."), std::string::npos);
}

TEST(SfmovReader, FileSetCollection)
{
  CMemoryFileSystem fs;
  // None of these ends up in the list but rec.inc: x.pod does not exist and ../up.scg is no bare
  // name. The table that is listed, rec.pod, is named by the include header.
  const Tags side = {{"Include", "rec.inc"}, {"REFile", "x.pod"}, {"CGFile", "../up.scg"}};
  fs.Put(L"/d/rec-PS0.sfmov", PresetFile(0, 1, 0, side));
  fs.Put(L"/d/rec-PS2.sfmov", PresetFile(2, 1, 0, side));
  fs.Put(L"/d/rec-PS3.sfmov", PresetFile(3, 1, 0, side));
  fs.Put(L"/d/rec.inc", ToBytes(KeywordHeaderText({{"REFile", "rec.pod"}, {"CAFile", "missing.cal"}})));
  fs.Put(L"/d/rec.pod", ToBytes(PodText({"DptNum"}, {"0"})));
  // The entry in the list beforehand has to be gone afterwards: the collector replaces the
  // contents and does not append.
  std::vector<std::wstring> files = {L"stale"};
  ASSERT_TRUE(CSFMOVImagerFile::CollectFileSet(files, &fs, L"/d/rec-PS2.sfmov", OpenWithSiblings));
  const std::vector<std::wstring> member = {L"/d/rec.inc", L"/d/rec.pod"};
  std::vector<std::wstring> expected;
  // The members come in preset order, although the collection starts from preset 2. Each is
  // followed by its own side files, so the shared rec.inc and rec.pod appear three times.
  for (const wchar_t* name : {L"/d/rec-PS0.sfmov", L"/d/rec-PS2.sfmov", L"/d/rec-PS3.sfmov"}) {
    expected.push_back(name);
    expected.insert(expected.end(), member.begin(), member.end());
  }
  EXPECT_EQ(files, expected);

  ASSERT_TRUE(CSFMOVImagerFile::CollectFileSet(files, &fs, L"/d/rec-PS2.sfmov", 0));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/d/rec-PS2.sfmov", L"/d/rec.inc", L"/d/rec.pod"}));
  // The collector knows movie sets only.
  fs.Put(L"/d/img-PS2.sfimg", PresetFile(2, 1, 0));
  fs.Put(L"/d/img-PS0.sfimg", PresetFile(0, 1, 0));
  // img-PS0.sfimg lies beside the named file and the sibling flag is set, yet the named file alone
  // is listed.
  ASSERT_TRUE(CSFMOVImagerFile::CollectFileSet(files, &fs, L"/d/img-PS2.sfimg", OpenWithSiblings));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/d/img-PS2.sfimg"}));
  // A named include header that does not load ends the collection.
  fs.Put(L"/d/bad.sfmov", PresetFile(0, 1, 0, {{"Include", "bad.inc"}}));
  // Stricter than Open, which takes a recording whose include header is missing.
  EXPECT_FALSE(CSFMOVImagerFile::CollectFileSet(files, &fs, L"/d/bad.sfmov", 0));
}

} // namespace
