// Reading PTW recordings built byte by byte: single files (counts masked to
// 14 bits), legacy files and sets (stored counts), the frame order of sets,
// per-frame objects and calibrations, the views a read accepts, file-set
// collection, and a table of damaged files.

#include "core/file/ptw/PTWImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/MemFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/file/ptw/PTWTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

using H = SPtwMainHeader;
using F = SPtwFrameHeader;

// Reads frame `frame`; empty when the read fails.
std::vector<uint16_t> ReadCounts(CPTWImagerFile& file, uint32_t frame, uint8_t* preset = nullptr,
                                 reduce::CReduceObjectSet* objects = nullptr)
{
  reduce::CReduceObjectSet scratch;
  // 99 is no preset number, so a read that succeeds without setting the preset shows up in the
  // caller's comparison.
  uint8_t found = 99;
  std::vector<uint16_t> counts = ReadFrameCounts(file, frame, found, objects != nullptr ? *objects : scratch);
  // The caller's preset is left alone when the read fails, so a test can't mistake a leftover for
  // a result.
  if (preset != nullptr && !counts.empty())
    *preset = found;
  return counts;
}

// The expected counts of a frame: values rising by one, with the mask applied after the addition.
// Ramp(0xC001, 6, 0x3FFF) is 1 to 6, since the two high bits fall away.
std::vector<uint16_t> Ramp(uint16_t first, std::size_t count, uint16_t mask = 0xFFFF)
{
  std::vector<uint16_t> values(count);
  for (std::size_t i = 0; i < count; ++i)
    values[i] = static_cast<uint16_t>((first + i) & mask);
  return values;
}

TEST(PtwReader, SingleFileMasksCountsLegacyFileDoesNot)
{
  for (const char* version : {"6.00", "5.12"}) {
    SCOPED_TRACE(version);
    const bool legacy = std::string(version) == "5.12";
    CPtwFileBuilder builder(3, 2, version);
    // Both first counts have bits above the lower 14. In a version 6 file 0xC001 reads as 1 and
    // 0x4010 as 0x10; a version 5 file returns them as stored.
    builder.AddFrame(1, 0, 0xC001);
    builder.AddFrame(1, 1, 0x4010);
    CMemoryFileSystem fs;
    fs.Put(L"/r.ptw", builder.Build());

    CPTWImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/r.ptw", 0));
    EXPECT_EQ(file.GetFrameCount(), 2u);
    EXPECT_EQ(file.GetPixelType(), EElementType::UInt16);
    uint8_t preset = 9;
    EXPECT_EQ(ReadCounts(file, 0, &preset), Ramp(0xC001, 6, legacy ? 0xFFFF : 0x3FFF));
    EXPECT_EQ(preset, 0);
    EXPECT_EQ(ReadCounts(file, 1), Ramp(0x4010, 6, legacy ? 0xFFFF : 0x3FFF));
    // Frame 2 is one past the end, and reading it fails.
    EXPECT_TRUE(ReadCounts(file, 2).empty());
    std::array<bool, 8> mask{};
    EXPECT_TRUE(file.GetPresetMask(mask.data(), mask.size()));
    // The entries not listed are false, so this expects preset 0 and no other.
    EXPECT_EQ(mask, (std::array<bool, 8>{true}));
    EXPECT_FALSE(file.IsSuperframeStream());
  }
}

TEST(PtwReader, SingleFileFramesCarryTheirPresets)
{
  CPtwFileBuilder builder(2, 2);
  builder.SetPresetCount(3);
  // A preset byte counts from 1, and 0 is taken as the first preset too. The bytes 1, 2, 0, 3, 10
  // therefore give the presets 0, 1, 0, 2, 9.
  const std::vector<uint8_t> presetBytes = {1, 2, 0, 3, 10};
  for (std::size_t k = 0; k < presetBytes.size(); ++k)
    builder.AddFrame(presetBytes[k], k, uint16_t(100 * k));
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));
  EXPECT_TRUE(file.IsSuperframeStream());
  EXPECT_TRUE(file.IsSplitSource());
  const std::vector<uint32_t> expected = {0, 1, 0, 2, 9};
  for (uint32_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(file.GetPresetOfFrame(k), expected[k]) << k;
  // Past the last frame there is a marker value instead of a preset. The frame with preset 9
  // before it still reports its number, although it can't be read.
  EXPECT_EQ(file.GetPresetOfFrame(5), CPTWImagerFile::NoFrame);
  std::array<bool, 8> mask{};
  EXPECT_TRUE(file.GetPresetMask(mask.data(), mask.size()));
  // The stray preset 9 has no place among the eight entries and does not make the call fail.
  EXPECT_EQ(mask, (std::array<bool, 8>{true, true, true}));
  // A preset beyond the eight a recording can have is never read.
  EXPECT_FALSE(ReadCounts(file, 3).empty());
  EXPECT_TRUE(ReadCounts(file, 4).empty());
}

TEST(PtwReader, PresetCountZeroStillReadsFrames)
{
  CPtwFileBuilder builder(2, 1);
  // A preset count of 0 leaves the mask empty and makes its query return false, yet the frames can
  // still be read, and both preset bytes used here give preset 0.
  builder.header.Put<uint16_t>(H::PresetCount, 0);
  builder.AddFrame(0, 0, 5);
  builder.AddFrame(1, 1, 6);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));
  std::array<bool, 8> mask{};
  EXPECT_FALSE(file.GetPresetMask(mask.data(), mask.size()));
  EXPECT_EQ(mask, (std::array<bool, 8>{}));
  uint8_t preset = 9;
  EXPECT_EQ(ReadCounts(file, 0, &preset), Ramp(5, 2));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(ReadCounts(file, 1, &preset), Ramp(6, 2));
  EXPECT_EQ(preset, 0);
}

// A set member holding frames with the given counters; counts start at
// 1000 x member + 10 x frame and keep their high bits.
Bytes MemberFile(uint16_t width, const std::vector<uint64_t>& counters, int member)
{
  // The preset byte stays 0 because in a set the member's number decides the preset. The number
  // passed here counts from 0: "rec_3" gets 2. Bit 15 is set in the counts, so a mask applied by
  // mistake would show.
  CPtwFileBuilder builder(width, 2);
  for (std::size_t k = 0; k < counters.size(); ++k)
    builder.AddFrame(0, counters[k], uint16_t(0x8000 + 1000 * member + 10 * k));
  return builder.Build();
}

TEST(PtwReader, SetMergesItsMembersByFrameCounter)
{
  CMemoryFileSystem fs;
  // The counters 0, 2, 4 and 1, 3 alternate between the members, so the merged order has to switch
  // files after each frame.
  fs.Put(L"/d/rec_1.ptw", MemberFile(2, {0, 2, 4}, 0));
  fs.Put(L"/d/rec_3.ptw", MemberFile(2, {1, 3}, 2));
  CPTWImagerFile file;
  // Opened through its second member, the set still begins with "rec_1". The name used for the
  // open decides just the stream's preset, 2 for "rec_3".
  ASSERT_TRUE(file.Open(&fs, L"/d/rec_3.ptw", OpenWithSiblings));
  EXPECT_EQ(file.GetFrameCount(), 5u);
  EXPECT_EQ(file.GetStreamPreset(), 2u);
  EXPECT_TRUE(file.IsSuperframeStream());
  EXPECT_EQ(file.GetMemberFileName(0), L"/d/rec_1.ptw");
  // A missing member gives an empty name in its own slot; the later ones keep theirs.
  EXPECT_EQ(file.GetMemberFileName(1), L"");
  EXPECT_EQ(file.GetMemberFileName(2), L"/d/rec_3.ptw");
  std::array<bool, 8> mask{};
  EXPECT_TRUE(file.GetPresetMask(mask.data(), mask.size()));
  EXPECT_EQ(mask, (std::array<bool, 8>{true, false, true}));

  const std::vector<std::pair<uint8_t, uint16_t>> expected = {
      {0, 0x8000}, {2, 0x8000 + 2000}, {0, 0x8000 + 10}, {2, 0x8000 + 2010}, {0, 0x8000 + 20}};
  for (uint32_t k = 0; k < expected.size(); ++k) {
    uint8_t preset = 9;
    reduce::CReduceObjectSet objects;
    // Sets keep the stored counts.
    EXPECT_EQ(ReadCounts(file, k, &preset, &objects), Ramp(expected[k].second, 4)) << k;
    EXPECT_EQ(preset, expected[k].first) << k;
    // The merged counters run from 0 to 4 without a gap, so a frame's stored counter equals its
    // position.
    EXPECT_EQ(objects.GetFrameInfoForStream(0, preset, false)->frame, k) << k;
  }
  EXPECT_EQ(file.GetPresetOfFrame(5), CPTWImagerFile::NoFrame);
}

TEST(PtwReader, SetMergeTakesTheLowerMemberOnEqualCounters)
{
  CMemoryFileSystem fs;
  // The first member has the highest counter and must come last. The two fives are a tie, which
  // goes to "rec_2" before "rec_3".
  fs.Put(L"/rec_1.ptw", MemberFile(2, {7}, 0));
  fs.Put(L"/rec_2.ptw", MemberFile(2, {5}, 1));
  fs.Put(L"/rec_3.ptw", MemberFile(2, {5}, 2));
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec_1.ptw", OpenWithSiblings));
  EXPECT_EQ(file.GetPresetOfFrame(0), 1u);
  EXPECT_EQ(file.GetPresetOfFrame(1), 2u);
  EXPECT_EQ(file.GetPresetOfFrame(2), 0u);
}

// Recordings whose frames all come from one member, and a two-member set,
// read from the last frame back (each frame asked for before any frame ahead
// of it): every frame has the preset, counts and counter of the file order.
TEST(PtwReader, FramesAskedFromTheLastMatchTheFileOrder)
{
  // What one frame should give. Where the preset is 8 or more the frame can't be read, and the
  // other two values are fillers.
  struct SFrame
  {
    uint32_t preset;
    uint16_t first; // first count (before a single file's 14-bit mask)
    uint64_t counter;
  };
  struct SCase
  {
    const char* name;
    // Writes the recording into an empty file system. The case opens it by path, or takes its
    // bytes from there when it is opened bare.
    std::function<void(CMemoryFileSystem&)> put;
    std::wstring path;
    uint32_t flags;
    bool bare; // opened from the file alone
    uint16_t mask;
    std::vector<SFrame> frames;
  };
  // A single file of three presets: frame presets 1, 0, 2, none beyond the
  // eight (byte 10), 0, with counters out of order.
  const auto presets = [](CMemoryFileSystem& fs) {
    CPtwFileBuilder builder(2, 2);
    builder.SetPresetCount(3);
    // Pairs of preset byte and frame counter. The counters 9, 2, 5, 5, 1 are out of order on
    // purpose: a single file keeps the order of its frames and is not sorted by them.
    const std::vector<std::pair<uint8_t, uint64_t>> frames = {{2, 9}, {1, 2}, {3, 5}, {10, 5}, {0, 1}};
    for (std::size_t k = 0; k < frames.size(); ++k)
      builder.AddFrame(frames[k].first, frames[k].second, uint16_t(0xC000 + 100 * k));
    fs.Put(L"/r.ptw", builder.Build());
  };
  // Preset byte 3 is ignored in a legacy file, so preset 0 is expected for the three frames, with
  // their high bits kept.
  const auto legacy = [](CMemoryFileSystem& fs) {
    CPtwFileBuilder builder(2, 2, "5.12");
    builder.AddFrame(3, 7, 0xC000);
    builder.AddFrame(3, 4, 0xC100);
    builder.AddFrame(3, 4, 0xC200);
    fs.Put(L"/r.ptw", builder.Build());
  };
  // One member is a sequence of its own, so its frames stay in file order although the counters
  // fall from 9 to 2. Its preset is still 2, from the number in its name.
  const std::vector<SFrame> member2 = {
      {2, 0x8000 + 2000, 9}, {2, 0x8000 + 2010, 2}, {2, 0x8000 + 2020, 5}, {2, 0x8000 + 2030, 5}};
  // In the last case the counters 0, 4 and 1, 4, 6 merge to 0, 1, 4, 4, 6, with the tie going to
  // the lower member. The counts are given unmasked, and the case's mask is applied when they are
  // compared.
  const SCase cases[] = {
      {"presets by path",
       presets,
       L"/r.ptw",
       0,
       false,
       0x3FFF,
       {{1, 0xC000, 9}, {0, 0xC064, 2}, {2, 0xC0C8, 5}, {9, 0, 0}, {0, 0xC190, 1}}},
      {"presets bare",
       presets,
       L"/r.ptw",
       0,
       true,
       0x3FFF,
       {{1, 0xC000, 9}, {0, 0xC064, 2}, {2, 0xC0C8, 5}, {9, 0, 0}, {0, 0xC190, 1}}},
      {"legacy", legacy, L"/r.ptw", 0, false, 0xFFFF, {{0, 0xC000, 7}, {0, 0xC100, 4}, {0, 0xC200, 4}}},
      {"legacy bare", legacy, L"/r.ptw", 0, true, 0xFFFF, {{0, 0xC000, 7}, {0, 0xC100, 4}, {0, 0xC200, 4}}},
      {"set of member 3 alone",
       [](CMemoryFileSystem& fs) {
         fs.Put(L"/d/rec_3.ptw", MemberFile(2, {9, 2, 5, 5}, 2));
       },
       L"/d/rec_3.ptw", OpenWithSiblings, false, 0xFFFF, member2},
      {"set of two members",
       [](CMemoryFileSystem& fs) {
         fs.Put(L"/d/rec_1.ptw", MemberFile(2, {0, 4}, 0));
         fs.Put(L"/d/rec_4.ptw", MemberFile(2, {1, 4, 6}, 3));
       },
       L"/d/rec_1.ptw",
       OpenWithSiblings,
       false,
       0xFFFF,
       {{0, 0x8000, 0}, {3, 0x8000 + 3000, 1}, {0, 0x8000 + 10, 4}, {3, 0x8000 + 3010, 4}, {3, 0x8000 + 3020, 6}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFileSystem fs;
    c.put(fs);
    CPTWImagerFile file;
    if (c.bare) {
      const Bytes& bytes = fs.BytesOf(c.path);
      auto memory = std::make_unique<CMemFile>();
      memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
      // Open takes the owning pointer by reference and wants the base type, so the memory file has
      // to be handed over to one first.
      std::unique_ptr<IFile> held = std::move(memory);
      ASSERT_TRUE(file.Open(held, 0));
    } else {
      ASSERT_TRUE(file.Open(&fs, c.path, c.flags));
    }
    const auto count = static_cast<uint32_t>(c.frames.size());
    ASSERT_EQ(file.GetFrameCount(), count);
    reduce::CReduceObjectSet objects;
    uint8_t preset = 99;
    // Asked before any real frame, so the answer for a frame past the end can't depend on earlier
    // reads.
    EXPECT_EQ(file.GetPresetOfFrame(count), CPTWImagerFile::NoFrame);
    EXPECT_TRUE(ReadCounts(file, count).empty());
    EXPECT_FALSE(file.ReadFrameHeader(count, preset, objects));
    // Tests before it decrements, which visits count - 1 down to 0 without wrapping the unsigned
    // index. Going backwards means that a frame's place must be found without help from having
    // read the frames before it.
    for (uint32_t k = count; k-- > 0;) {
      SCOPED_TRACE(k);
      const SFrame& expected = c.frames[k];
      EXPECT_EQ(file.GetPresetOfFrame(k), expected.preset);
      // Such a frame has a preset number, but neither its counts nor its header can be read.
      if (expected.preset >= 8) {
        EXPECT_TRUE(ReadCounts(file, k).empty());
        EXPECT_FALSE(file.ReadFrameHeader(k, preset, objects));
        continue;
      }
      // Reset before both kinds of read, so that each has to report the preset itself.
      preset = 99;
      // A fresh set for each frame: with a shared one, the counter checked below could be left
      // over from a frame read earlier with the same preset.
      reduce::CReduceObjectSet frameObjects;
      EXPECT_EQ(ReadCounts(file, k, &preset, &frameObjects), Ramp(expected.first, 4, c.mask));
      EXPECT_EQ(preset, expected.preset);
      ASSERT_NE(frameObjects.GetFrameInfoForStream(0, preset, false), nullptr);
      EXPECT_EQ(frameObjects.GetFrameInfoForStream(0, preset, false)->frame, expected.counter);
      preset = 99;
      ASSERT_TRUE(file.ReadFrameHeader(k, preset, objects));
      EXPECT_EQ(preset, expected.preset);
    }
  }
}

TEST(PtwReader, SetMembersMustShareTheirSize)
{
  CMemoryFileSystem fs;
  // Two pixels wide here and three in the next member: frames of one stream must have one size, so
  // the open as a set fails and leaves the reader without frames.
  fs.Put(L"/rec_1.ptw", MemberFile(2, {0}, 0));
  fs.Put(L"/rec_2.ptw", MemberFile(3, {1}, 1));
  CPTWImagerFile file;
  EXPECT_FALSE(file.Open(&fs, L"/rec_1.ptw", OpenWithSiblings));
  EXPECT_EQ(file.GetFrameCount(), 0u);
  // Without the set flag a member is a file of its own.
  ASSERT_TRUE(file.Open(&fs, L"/rec_2.ptw", 0));
  EXPECT_EQ(file.GetFrameCount(), 1u);
  EXPECT_EQ(file.GetWidth(), 3);
}

TEST(PtwReader, ViewsOfAnotherShapeAreRefused)
{
  CPtwFileBuilder builder(3, 2);
  builder.AddFrame(1, 0, 1);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));

  // More room than the 6 counts need, so the view with padded rows (2 x 8 = 16 bytes) would fit
  // and is refused for its shape alone. The fill value reveals a write by a refused read.
  std::vector<uint16_t> counts(16, 0x5555);
  const TypedImageView good = CountsView(counts, 3, 2);
  // Each entry changes one property of a view that is otherwise right. A frame takes 3 x 2 x 2 =
  // 12 bytes, so a size of 11 is one byte short.
  const std::vector<std::pair<const char*, std::function<void(TypedImageView&)>>> changes = {
      {"float", [](TypedImageView& v) { v.type = EElementType::Flt32; }},
      {"narrower", [](TypedImageView& v) { v.width = 2; }},
      {"lower", [](TypedImageView& v) { v.height = 1; }},
      {"padded rows", [](TypedImageView& v) { v.stride = 8; }},
      {"two planes", [](TypedImageView& v) { v.planes = 2; }},
      {"too small", [](TypedImageView& v) { v.byteSize = 11; }},
      {"no data", [](TypedImageView& v) { v.data = nullptr; }},
  };
  for (const auto& [what, change] : changes) {
    TypedImageView view = good;
    change(view);
    reduce::CReduceObjectSet objects;
    uint8_t preset = 9;
    EXPECT_FALSE(file.ReadFrame(view, 0, preset, objects)) << what;
    // A refusal must come before any output: the preset, the object set and, as checked after the
    // loop, the counts stay as they were.
    EXPECT_EQ(preset, 9) << what;
    EXPECT_EQ(objects.GetCount(), 0u) << what;
  }
  EXPECT_EQ(counts, std::vector<uint16_t>(16, 0x5555));
  reduce::CReduceObjectSet objects;
  uint8_t preset = 9;
  // The unchanged view is accepted, which shows that the refusals came from the changes and not
  // from the file.
  EXPECT_TRUE(file.ReadFrame(good, 0, preset, objects));
}

TEST(PtwReader, FrameObjectsFromTheFrameHeader)
{
  CPtwFileBuilder builder(2, 1);
  // This number goes to the frame values object as it is; the preset under which the objects are
  // filed comes from the frame's preset byte 1 and is 0.
  builder.header.Put<uint16_t>(H::PresetNumber, 3);
  F& frame = builder.AddFrame(1, 42, 0);
  frame.Put<float>(F::IntegrationTime, 0.0001f);
  frame.Put<float>(F::DetectorTemp, 77.5f);
  // Eight bytes on is the third float, shown as SensorTemp[2]. In the same way, 6 bytes into the
  // 16-bit mean values below is index 3.
  frame.Put<float>(F::SensorTemp + 8, 301.25f);
  // Stored as a signed -2 but listed as unsigned, which gives 2^32 - 2 = 4294967294.
  frame.Put<int32_t>(F::LockinPeriod, -2);
  frame.Put<uint8_t>(F::LockinMin, 1);
  frame.Put<uint16_t>(F::LockinMeanValue + 6, 65535);
  frame.Put<uint8_t>(F::TimeCodeFlags, 1);
  frame.Put<uint16_t>(F::TimeCodeDay, 100);
  frame.Put<uint8_t>(F::TimeCodeHour, 6);
  frame.Put<uint32_t>(F::TimeCodeMicroseconds, 250000);
  frame.Put<uint8_t>(F::TimeCodeYear, 22);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));

  // Two ways to the same objects: reading the whole frame and reading its header alone. Both must
  // give the same values, so the checks below run on each set.
  reduce::CReduceObjectSet fromFrame;
  ASSERT_FALSE(ReadCounts(file, 0, nullptr, &fromFrame).empty());
  reduce::CReduceObjectSet fromHeader;
  uint8_t preset = 9;
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, fromHeader));
  EXPECT_EQ(preset, 0);
  for (reduce::CReduceObjectSet* objects : {&fromFrame, &fromHeader}) {
    const auto info = objects->GetFrameInfoForStream(0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->valid);
    EXPECT_EQ(info->frame, 42u);
    // Day 100 of year 22 from the time code; %j prints the day of the year. The minutes and
    // seconds were not set and stay 0.
    EXPECT_EQ(info->time.Format("%Y %j %H:%M:%S"), "2022 100 06:00:00");
    EXPECT_EQ(info->time.GetMillisecond(), 250);
    // The values are texts: 0.0001 s is listed as 100 us, flags as T or F, and fields that were
    // not set still appear with their zero.
    const std::vector<std::pair<std::string, std::string>> fields = {{"IntegrationTime", "100"},
                                                                     {"NumPresets", "1"},
                                                                     {"DetectorTemp", "77.5"},
                                                                     {"SensorTemp[2]", "301.25"},
                                                                     {"LockinPeriod", "4294967294"},
                                                                     {"LockinMin", "T"},
                                                                     {"LockinMax", "F"},
                                                                     {"LockinMeanValue[3]", "65535"},
                                                                     {"PageIndex", "0"}};
    for (const auto& [name, value] : fields)
      EXPECT_EQ(info->GetFieldValue(name), value) << name;
    EXPECT_EQ(info->GetFieldUnit("IntegrationTime"), "us");
    EXPECT_EQ(info->GetFieldType("LockinMin"), "bool");
    EXPECT_EQ(info->extraFields.GetCount(), 17u);

    const auto values = objects->GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, false);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->frameCounter, 42);
    EXPECT_EQ(values->presetNumber, 3);
    EXPECT_EQ(values->integrationTime, 100.0f);
    EXPECT_EQ(values->statusWord, 3);
    EXPECT_EQ(values->irigDay, 100);
  }
}

TEST(PtwReader, CalibrationOfARecordOrOfTheHeader)
{
  CPtwFileBuilder builder(2, 1);
  builder.SetPresetCount(3);
  MakeCalibration(2, 400.0f, 0.0f).WriteHeaderOrder(builder.header, H::Calibration);
  // records[0] serves preset 1, while preset 0 has its calibration in the main header.
  MakeCalibration(3, 420.0f, 1.0f).WriteRecordOrder(builder.records[0], SPtwPresetRecord::Calibration);
  // Preset 2's record has none: its frames use the header's.
  builder.AddFrame(1, 0, 0).Put<float>(F::IntegrationTime, 0.001f);
  builder.AddFrame(2, 1, 0).Put<float>(F::IntegrationTime, 0.002f);
  builder.AddFrame(3, 2, 0).Put<float>(F::DetectorTemp, 80.0f);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));

  // One set gathers the objects of the three frames, which don't overwrite each other because each
  // belongs to its own preset.
  reduce::CReduceObjectSet objects;
  // Preset 1 has the 420 of its record. Preset 2 falls back to the header's 400, the same as
  // preset 0.
  const float limits[] = {400.0f, 420.0f, 400.0f};
  for (uint32_t k = 0; k < 3; ++k) {
    ASSERT_FALSE(ReadCounts(file, k, nullptr, &objects).empty());
    const auto calibration = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, int(k), false);
    ASSERT_NE(calibration, nullptr);
    EXPECT_TRUE(calibration->valid);
    EXPECT_EQ(calibration->highTemperature, limits[k]) << k;
  }
  const auto second = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 1, false);
  EXPECT_EQ(second->modelKind, 3u);
  EXPECT_EQ(second->coefficients[6], 7.0f); // the quadratic coefficient
  // The frame's 0.002 s in microseconds: in a file of this version the frame gives the time, where
  // a set member or a legacy file takes the main header's.
  EXPECT_FLOAT_EQ(second->integrationTime, 2000.0f);
  // The detector temperature is the frame's own, even though the coefficients of this preset are
  // borrowed from the header.
  EXPECT_EQ(objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 2, false)->detectorTemp, 80.0f);
}

TEST(PtwReader, CalibrationOfAnUnknownModelIsNotValid)
{
  CPtwFileBuilder builder(2, 1);
  // Type 4 is one that IsPresent refuses, so this recording has a calibration block but no usable
  // calibration.
  MakeCalibration(4, 400.0f, 0.0f).WriteHeaderOrder(builder.header, H::Calibration);
  builder.AddFrame(1, 0, 0);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));

  reduce::CReduceObjectSet objects;
  // With true the object is created. Marked valid, it stands for a calibration left from an
  // earlier frame, which the read must switch off so that it is not applied to this one.
  auto stale = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, true);
  stale->valid = true;
  ASSERT_FALSE(ReadCounts(file, 0, nullptr, &objects).empty());
  EXPECT_FALSE(stale->valid);
  // An object of every preset is none of the frame's business.
  reduce::CReduceObjectSet shared;
  auto any = shared.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, reduce::AnyPreset, true);
  any->valid = true;
  ASSERT_FALSE(ReadCounts(file, 0, nullptr, &shared).empty());
  EXPECT_TRUE(any->valid);
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, shared));
  const auto created = shared.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false);
  ASSERT_NE(created, nullptr);
  // The header read works on the frame's own preset, so the set now has an object for preset 0
  // that is not valid, beside the untouched one for any preset.
  EXPECT_EQ(created->preset, 0);
  EXPECT_FALSE(created->valid);

  // The recording's preset is there, uncalibrated.
  reduce::CReduceObjectSet recording;
  ASSERT_TRUE(file.FillReduceObjects(recording));
  const auto source = reduce::FindSourceInfo(recording, 0);
  EXPECT_TRUE(source->presets[0].enabled);
  // The preset counts as enabled because it has a frame; just its temperature range is missing.
  // Unlike a frame read, filling the recording's objects adds no calibration object here, not even
  // an invalid one.
  EXPECT_FALSE(source->presets[0].rangeValid);
  const auto parameters = recording.GetObjectParameters(false);
  EXPECT_TRUE(parameters->override);
  EXPECT_EQ(parameters->editableMask, 0u);
  EXPECT_EQ(recording.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false), nullptr);
}

TEST(PtwReader, ReadsThatComeUpShortFail)
{
  // A frame takes 2 x (508 + 16) = 1048 bytes, the last 32 of them pixels.
  CPtwFileBuilder builder(4, 4);
  builder.AddFrame(1, 0, 1);
  builder.AddFrame(1, 1, 2);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));
  ASSERT_FALSE(ReadCounts(file, 0).empty());
  // The file loses the end of its last frame while it is open.
  fs.BytesOf(L"/r.ptw").resize(fs.BytesOf(L"/r.ptw").size() - 10);
  // The loss of 10 bytes falls among the pixels, so the frame's header is whole and just the
  // counts come up short.
  EXPECT_TRUE(ReadCounts(file, 1).empty());
  // ... and then the header of that frame (frame 0 is read first, so that
  // the header of frame 1 is no longer at hand).
  fs.BytesOf(L"/r.ptw").resize(3476 + 2 * (16 + 508) + 100);
  // The file now ends 100 bytes into the 1016-byte header of frame 1. Frame 0 lies before the cut
  // and still reads.
  EXPECT_FALSE(ReadCounts(file, 0).empty());
  reduce::CReduceObjectSet objects;
  uint8_t preset = 0;
  EXPECT_FALSE(file.ReadFrameHeader(1, preset, objects));
}

TEST(PtwReader, BareFileIsTakenOnlyWhenItOpens)
{
  CPtwFileBuilder builder(2, 2);
  builder.AddFrame(1, 0, 0xC000);
  const Bytes bytes = builder.Build();

  auto memory = std::make_unique<CMemFile>();
  memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Starts the probe from a known position, so that the check after it shows the probe puts the
  // position back.
  memory->Seek(0, IFile::SeekBegin);
  EXPECT_TRUE(CPTWImagerFile::ProbeFile(memory.get(), 0));
  EXPECT_EQ(memory->Tell(), 0);
  std::unique_ptr<IFile> held = std::move(memory);
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(held, 0));
  // A successful open takes the file over and leaves the caller's pointer empty.
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(ReadCounts(file, 0), Ramp(0, 4));
  // Gives the file back to the caller and leaves the reader closed, with no frames, so the same
  // object can be used for the next open.
  std::unique_ptr<IFile> back = file.DetachFile();
  EXPECT_NE(back, nullptr);
  EXPECT_EQ(file.GetFrameCount(), 0u);

  Bytes damaged = bytes;
  // Byte 3 must be zero after the three-letter name, so this one change spoils the signature.
  damaged[3] = 'X';
  auto other = std::make_unique<CMemFile>();
  other->Write(damaged.data(), static_cast<uint32_t>(damaged.size()));
  held = std::move(other);
  EXPECT_FALSE(CPTWImagerFile::ProbeFile(held.get(), 0));
  EXPECT_FALSE(file.Open(held, 0));
  // After a refusal the caller still owns the file and can offer it to another reader.
  EXPECT_NE(held, nullptr);
}

TEST(PtwReader, FileSetCollection)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/rec_1.ptw", MemberFile(2, {0}, 0));
  // Named like a member but no PTW file: it is left out of the list and does not stop the search
  // for later members.
  fs.Put(L"/d/rec_2.ptw", Bytes(100, 'x'));
  fs.Put(L"/d/rec.inc", Bytes{'H'});
  std::vector<std::wstring> files;
  // With the set flag, one usable member is not enough for a true result, although the list is
  // filled with what was found.
  EXPECT_FALSE(CPTWImagerFile::CollectFileSet(files, &fs, L"/d/rec_1.ptw", OpenWithSiblings));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/d/rec_1.ptw", L"/d/rec.inc"}));

  fs.Put(L"/d/rec_4.ptw", MemberFile(2, {1}, 3));
  // Asked through the damaged member itself, the set is still found, since two others are usable.
  // The list is replaced, not added to, so one vector can serve several calls.
  EXPECT_TRUE(CPTWImagerFile::CollectFileSet(files, &fs, L"/d/rec_2.ptw", OpenWithSiblings));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/d/rec_1.ptw", L"/d/rec_4.ptw", L"/d/rec.inc"}));

  // Without the flag a member is only itself (its ".inc" is still the set's).
  EXPECT_TRUE(CPTWImagerFile::CollectFileSet(files, &fs, L"/d/rec_4.ptw", 0));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"/d/rec_4.ptw", L"/d/rec.inc"}));

  // Through the registry.
  EXPECT_TRUE(CImagerFileFactory::GetInstance().GetFileSet(files, &fs, L"/d/rec_1.ptw", OpenWithSiblings));
  // The two usable members and the ".inc" file, as in the direct call.
  EXPECT_EQ(files.size(), 3u);
}

TEST(PtwReader, DamagedFilesAreRefusedOrCut)
{
  // Twelve pixels and a 508-word frame header give a stride of 520 words; the cases below damage
  // one property of this sound file at a time.
  CPtwFileBuilder builder(4, 3);
  builder.SetPresetCount(2);
  builder.AddFrame(1, 0, 0);
  builder.AddFrame(2, 1, 0);
  const Bytes sound = builder.Build();

  struct SCase
  {
    const char* what;
    std::function<void(Bytes&)> damage;
    bool opens;
    uint32_t frames;
  };
  // Copies the bytes instead of writing through a cast pointer, so the offset need not be aligned
  // for a 32-bit value.
  const auto put32 = [](Bytes& bytes, std::size_t offset, uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
  };
  // A count or a length that is too large costs frames, and a layout that makes no sense costs the
  // open. A wrong pixel count of 7 is replaced by 4 x 3, which gives the same stride and both
  // frames. A stride of 2000 words needs 4000 bytes where two frames have 2080, so none is left.
  const SCase cases[] = {
      {"sound", [](Bytes&) {}, true, 2},
      {"shorter than the signature", [](Bytes& b) { b.resize(4); }, false, 0},
      {"shorter than the lead", [](Bytes& b) { b.resize(20); }, false, 0},
      {"wrong signature", [](Bytes& b) { b[4] = 1; }, false, 0},
      {"header size beyond the file", [&](Bytes& b) { put32(b, H::HeaderSize, 0x7FFFFFFF); }, false, 0},
      {"header size below the size field", [&](Bytes& b) { put32(b, H::HeaderSize, 12); }, false, 0},
      {"stride 0", [&](Bytes& b) { put32(b, H::FrameStride, 0); }, false, 0},
      {"stride one word short", [&](Bytes& b) { put32(b, H::FrameStride, 12 + 507); }, false, 0},
      {"frame header size huge", [&](Bytes& b) { put32(b, H::FrameHeaderSize, 0xFFFFFFFF); }, false, 0},
      {"width 0", [](Bytes& b) { b[H::Width] = 0; }, false, 0},
      {"frame count huge", [&](Bytes& b) { put32(b, H::FrameCount, 0xFFFFFFFF); }, true, 2},
      {"last frame cut", [](Bytes& b) { b.resize(b.size() - 1); }, true, 1},
      {"records cut",
       [&](Bytes& b) {
         // The header size is set to the new length of the file, so the header itself does not
         // reach beyond the end and the refusal comes from the record that is cut off.
         b.resize(3476 + 100);
         put32(b, H::HeaderSize, 3476 + 100);
       },
       false, 0},
      {"pixel count wrong", [&](Bytes& b) { put32(b, H::PixelCount, 7); }, true, 2},
      {"stride larger", [&](Bytes& b) { put32(b, H::FrameStride, 2000); }, true, 0},
      {"preset count 200", [](Bytes& b) { b[H::PresetCount] = 200; }, true, 2},
  };
  for (const SCase& c : cases) {
    // Each case damages its own copy, so no damage carries over to the next.
    Bytes bytes = sound;
    c.damage(bytes);
    CMemoryFileSystem fs;
    fs.Put(L"/r.ptw", bytes);
    CPTWImagerFile file;
    const bool opened = file.Open(&fs, L"/r.ptw", 0);
    EXPECT_EQ(opened, c.opens) << c.what;
    if (!opened)
      continue;
    EXPECT_EQ(file.GetFrameCount(), c.frames) << c.what;
    // The frame count is a promise: whatever the damage, the frames still counted must be
    // readable.
    for (uint32_t k = 0; k < file.GetFrameCount(); ++k)
      EXPECT_FALSE(ReadCounts(file, k).empty()) << c.what << " frame " << k;
    reduce::CReduceObjectSet objects;
    // Holds for the recording without frames too, where no frame header is there to take values
    // from.
    EXPECT_TRUE(file.FillReduceObjects(objects)) << c.what;
  }
}

} // namespace
