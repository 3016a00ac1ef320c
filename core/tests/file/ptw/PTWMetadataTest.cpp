// The recording-level objects of PTW recordings (presets present, their
// calibrations and merge order, object parameters) and the side files that
// keep the field of view and the display settings.

#include "core/file/ptw/PTWImagerFile.h"

#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ptw/PTWTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

using H = SPtwMainHeader;
using F = SPtwFrameHeader;

// Copies by range, so zeros inside the text reach the file; the display settings test depends on
// that.
Bytes TextBytes(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

std::string TextOf(const Bytes& bytes)
{
  return std::string(bytes.begin(), bytes.end());
}

// The arguments of AddFrame are the frame's preset byte, which counts from 1, its frame counter
// and its first count. This frame therefore belongs to preset 0.
Bytes OneFrameFile(const char* version = "6.00")
{
  CPtwFileBuilder builder(2, 2, version);
  builder.AddFrame(1, 0, 0);
  return builder.Build();
}

TEST(PtwMetadata, SetMembersArePresetsWithTheirFrameCounts)
{
  CMemoryFileSystem fs;
  // The frame count also seeds the other values, which tells the members apart: upper limits of
  // 393 and 392, and frame integration times of 3 ms and 2 ms.
  for (const auto& [name, frames] : {std::pair{L"/rec_1.ptw", 3}, std::pair{L"/rec_3.ptw", 2}}) {
    CPtwFileBuilder builder(2, 2);
    builder.header.Put<float>(H::FramePeriod, 0.01f);
    builder.header.Put<float>(H::IntegrationTime, 0.005f);
    MakeCalibration(2, 390.0f + frames, 1.0f).WriteHeaderOrder(builder.header, H::Calibration);
    // The counters are 3, 5, 7 in the first member and 2, 4 in the other, so the two interleave
    // without a tie.
    for (int k = 0; k < frames; ++k)
      builder.AddFrame(1, uint64_t(2 * k + frames), 0).Put<float>(F::IntegrationTime, 0.001f * frames);
    fs.Put(name, builder.Build());
  }
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec_1.ptw", OpenWithSiblings));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  const auto source = reduce::FindSourceInfo(objects, 0);
  // The slot of a preset is the member number less one: "_1" fills slot 0 and "_3" slot 2, and the
  // missing "_2" leaves a gap instead of moving the later member down.
  const bool present[8] = {true, false, true, false, false, false, false, false};
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(source->presets[i].enabled, present[i]) << i;
  EXPECT_EQ(source->presets[0].frameCount, 3u);
  EXPECT_EQ(source->presets[2].frameCount, 2u);
  // The rate is the inverse of the header's frame period: 1 / 0.01 s = 100.
  EXPECT_FLOAT_EQ(source->presets[2].frameRate, 100.0f);
  // The first frame of the member gives the integration time; the factory
  // calibration of a set member takes the member header's.
  EXPECT_NEAR(source->presets[2].integrationTime, 2.0, 1e-6);
  // 390 plus the two frames of this member.
  EXPECT_EQ(source->presets[2].rangeMax, 392.0);
  EXPECT_TRUE(source->splitStream);
  // With false as the last argument a missing object comes back as null instead of being created,
  // so these checks can't make the objects they look for.
  const auto calibration = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 2, false);
  ASSERT_NE(calibration, nullptr);
  // In microseconds, from the header's 0.005 s. The source info above has milliseconds, from the
  // frame's 0.002 s.
  EXPECT_FLOAT_EQ(calibration->integrationTime, 5000.0f);
  EXPECT_EQ(calibration->coefficients[6], 7.0f);
  // Per-frame objects of each present preset; the field table is declared.
  const auto info = objects.GetFrameInfoForStream(0, 2, false);
  ASSERT_NE(info, nullptr);
  // No frame has been read yet, so the fields have names and units but empty values.
  EXPECT_EQ(info->extraFields.GetCount(), 17u);
  EXPECT_EQ(info->GetFieldUnit("DetectorTemp"), "K");
  EXPECT_EQ(info->GetFieldValue("DetectorTemp"), "");
  EXPECT_NE(objects.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 2, false), nullptr);
  EXPECT_EQ(objects.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 1, false), nullptr);
  // The merge order: the lower upper limit first.
  const auto merge = objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  // Preset 2 ends at 392 and preset 0 at 393, so the merge order differs from the slot order.
  EXPECT_EQ(merge->mergeOrder[0], 2);
  EXPECT_EQ(merge->mergeOrder[1], 0);
}

TEST(PtwMetadata, SingleFilePresetsNeedAFrame)
{
  CPtwFileBuilder builder(2, 2);
  builder.SetPresetCount(3);
  // records[0] belongs to preset 1, because preset 0 has its calibration in the main header. The
  // two get the same limit on purpose, to leave the order to the integration times.
  MakeCalibration(2, 400.0f, 0.0f).WriteRecordOrder(builder.records[0], SPtwPresetRecord::Calibration);
  MakeCalibration(2, 400.0f, 0.0f).WriteHeaderOrder(builder.header, H::Calibration);
  // Equal upper limits: the longer integration time first.
  builder.AddFrame(1, 0, 0).Put<float>(F::IntegrationTime, 0.001f);
  // Preset byte 2 is preset 1. Its 2 ms against the 1 ms of preset 0 puts it first in the merge
  // order.
  builder.AddFrame(2, 1, 0).Put<float>(F::IntegrationTime, 0.002f);
  builder.AddFrame(1, 2, 0);
  CMemoryFileSystem fs;
  CPTWImagerFile file;
  ASSERT_TRUE(OpenBuilt(file, fs, builder));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  const auto source = reduce::FindSourceInfo(objects, 0);
  EXPECT_TRUE(source->presets[0].enabled);
  EXPECT_TRUE(source->presets[1].enabled);
  // Preset 2 has no frame.
  EXPECT_FALSE(source->presets[2].enabled);
  const auto merge = objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->mergeOrder[0], 1);
  EXPECT_EQ(merge->mergeOrder[1], 0);
  EXPECT_EQ(merge->mergeOrder[2], 2); // kept from the reset

  // A file of preset count 0 has no preset at all.
  builder.header.Put<uint16_t>(H::PresetCount, 0);
  fs.Put(L"/r.ptw", builder.Build());
  ASSERT_TRUE(file.Open(&fs, L"/r.ptw", 0));
  reduce::CReduceObjectSet none;
  ASSERT_TRUE(file.FillReduceObjects(none));
  for (const auto& range : reduce::FindSourceInfo(none, 0)->presets)
    EXPECT_FALSE(range.enabled);
}

TEST(PtwMetadata, StreamNumberPlacesTheObjects)
{
  CMemoryFileSystem fs;
  fs.Put(L"/r.ptw", OneFrameFile());
  fs.Put(L"/r.obxset", TextBytes("<settings/>"));
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/r.ptw", 0));
  // Set after the open and before the objects are filled; both the recording's objects and those
  // of a later frame read then go to stream 3.
  file.SetStreamNumber(3);
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  EXPECT_NE(reduce::FindSourceInfo(objects, 3), nullptr);
  EXPECT_EQ(reduce::FindSourceInfo(objects, 0), nullptr);
  // The display settings belong to the document: stream 0.
  EXPECT_EQ(objects.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false)->text, "<settings/>");
  // One count for each of the 2 x 2 pixels.
  std::vector<uint16_t> counts(4);
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrame(CountsView(counts, 2, 2), 0, preset, objects));
  EXPECT_NE(objects.GetFrameInfoForStream(3, 0, false), nullptr);
}

TEST(PtwMetadata, FieldOfViewNeedsBothTagsAsNumbers)
{
  // The two tags are taken together or not at all: a missing tag, an empty value, a word and a
  // number too large for a double (1e999) each discard the good value beside them.
  const std::pair<std::string, bool> cases[] = {
      {"HdSize auto\r\nIHFOV 500\r\nIVFOV 400.5\r\nDATA\r\n", true},
      {"HdSize auto\r\nIHFOV 500\r\nDATA\r\n", false},
      {"HdSize auto\r\nIHFOV 500\r\nIVFOV\r\nDATA\r\n", false},
      {"HdSize auto\r\nIHFOV abc\r\nIVFOV 1\r\nDATA\r\n", false},
      {"HdSize auto\r\nIHFOV 1e999\r\nIVFOV 1\r\nDATA\r\n", false},
      {"not a header", false},
  };
  for (const auto& [text, valid] : cases) {
    CMemoryFileSystem fs;
    fs.Put(L"/r.ptw", OneFrameFile());
    fs.Put(L"/r.inc", TextBytes(text));
    CPTWImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/r.ptw", 0));
    reduce::CReduceObjectSet objects;
    // A bad side file costs the field of view and nothing else: the recording still opens and its
    // objects are still filled.
    ASSERT_TRUE(file.FillReduceObjects(objects));
    const auto fov = objects.GetFOV(false);
    EXPECT_EQ(fov != nullptr, valid) << text;
    if (fov != nullptr) {
      EXPECT_EQ(fov->ihfov, 500.0);
      EXPECT_EQ(fov->ivfov, 400.5);
    }
  }
}

TEST(PtwMetadata, FieldOfViewSideFileKeepsOtherTags)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/rec_2.ptw", OneFrameFile());
  fs.Put(L"/d/rec.inc", TextBytes("HdSize auto\r\nAuthor someone\r\nIHFOV 1\r\nDATA\r\n"));
  CPTWImagerFile file;
  // A member opened on its own still has the set's side files.
  ASSERT_TRUE(file.Open(&fs, L"/d/rec_2.ptw", 0));
  // What can be saved depends on the class: the field of view and the display settings have a side
  // file, the source info has none.
  EXPECT_TRUE(file.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
  EXPECT_TRUE(file.CanSaveReduceObject(reduce::CWorkspaceReduceObject::ClassTypeId));
  EXPECT_FALSE(file.CanSaveReduceObject(reduce::CSourceInfoReduceObject::ClassTypeId));

  auto fov = std::make_shared<reduce::CFOVReduceObject>();
  fov->valid = true;
  fov->ihfov = 612.34567;
  fov->ivfov = 2.0;
  ASSERT_TRUE(file.SaveReduceObject(fov));
  CKeywordHeader header;
  ASSERT_TRUE(header.Load(&fs, L"/d/rec.inc"));
  // Values are written with four decimals: 612.34567 is rounded to 612.3457, and 2 is padded to
  // 2.0000.
  EXPECT_EQ(header["IHFOV"].GetValue(), "612.3457");
  EXPECT_EQ(header["IVFOV"].GetValue(), "2.0000");
  EXPECT_EQ(header["Author"].GetValue(), "someone");

  // Saving an object that is not valid removes its tags instead of writing values, and leaves the
  // rest of the header as it was.
  fov->valid = false;
  ASSERT_TRUE(file.SaveReduceObject(fov));
  ASSERT_TRUE(header.Load(&fs, L"/d/rec.inc"));
  EXPECT_FALSE(header["IHFOV"].Exists());
  EXPECT_EQ(header["Author"].GetValue(), "someone");

  // Puts the tags back, so that the removal below has something to remove.
  fov->valid = true;
  ASSERT_TRUE(file.SaveReduceObject(fov));
  ASSERT_TRUE(file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));
  ASSERT_TRUE(header.Load(&fs, L"/d/rec.inc"));
  EXPECT_FALSE(header["IHFOV"].Exists());
  EXPECT_FALSE(header["IVFOV"].Exists());
  EXPECT_EQ(header["Author"].GetValue(), "someone");
  // Nothing left to remove, and no file at all, are both fine.
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));
  fs.DeleteFile(L"/d/rec.inc");
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));
  // A side file that is not a header is left alone.
  fs.Put(L"/d/rec.inc", TextBytes("binary"));
  // Removal has to load the header to keep its other tags. When that fails it reports failure and
  // leaves the bytes alone, whereas a save starts a new header.
  EXPECT_FALSE(file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));
  EXPECT_EQ(TextOf(fs.BytesOf(L"/d/rec.inc")), "binary");
  // Saving replaces it.
  ASSERT_TRUE(file.SaveReduceObject(fov));
  ASSERT_TRUE(header.Load(&fs, L"/d/rec.inc"));
  EXPECT_EQ(header["IVFOV"].GetValue(), "2.0000");
}

TEST(PtwMetadata, DisplaySettingsSideFile)
{
  CMemoryFileSystem fs;
  fs.Put(L"/r.ptw", OneFrameFile());
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/r.ptw", 0));
  auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
  // The length of 9 keeps the zero in the middle. The text must pass through the file byte for
  // byte, so neither the save nor the load may stop at a terminator.
  workspace->text = std::string("<a>\0b</a>", 9);
  ASSERT_TRUE(file.SaveReduceObject(workspace));
  EXPECT_EQ(TextOf(fs.BytesOf(L"/r.obxset")), workspace->text);
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  EXPECT_EQ(objects.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false)->text, workspace->text);

  // An empty side file is not the same as a missing one: it gives an object whose text is empty.
  fs.Put(L"/r.obxset", Bytes());
  reduce::CReduceObjectSet empty;
  ASSERT_TRUE(file.FillReduceObjects(empty));
  const auto stored = empty.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->text, "");

  // Display settings have the file to themselves, so removal deletes it, unlike the field of view,
  // whose file may hold other tags. Removing what is already gone counts as success.
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
  EXPECT_FALSE(fs.Has(L"/r.obxset"));
  EXPECT_TRUE(file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
  EXPECT_FALSE(file.RemoveReduceObject(0, reduce::CSourceInfoReduceObject::ClassTypeId, -1));
  EXPECT_FALSE(file.SaveReduceObject(std::make_shared<reduce::CSourceInfoReduceObject>()));
}

TEST(PtwMetadata, BareFileHasNoSideFiles)
{
  const Bytes bytes = OneFrameFile();
  auto memory = std::make_unique<CMemFile>();
  // Nothing rewinds the memory file after this write, so the open must not rely on the position it
  // finds.
  memory->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::unique_ptr<IFile> held = std::move(memory);
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(held, 0));
  // Side file names are derived from the recording's path, and a reader given just an open file
  // has none. Saving and removing then fail, while filling the objects still succeeds without a
  // field of view.
  EXPECT_FALSE(file.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
  EXPECT_FALSE(file.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
  EXPECT_FALSE(file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  EXPECT_EQ(objects.GetFOV(false), nullptr);
}

TEST(PtwMetadata, LegacyFileIsOnePresetWithoutRecords)
{
  CPtwFileBuilder builder(2, 2, "5.12");
  builder.SetPresetCount(3); // not read from a legacy file
  builder.header.Put<float>(H::IntegrationTime, 0.004f);
  MakeCalibration(3, 410.0f, 2.0f).WriteHeaderOrder(builder.header, H::Calibration);
  // Preset byte 2 would mean preset 1 in a newer file; a legacy file reports preset 0 for the
  // frame all the same.
  builder.AddFrame(2, 0, 0).Put<float>(F::IntegrationTime, 0.001f);
  CMemoryFileSystem fs;
  fs.Put(L"/old.ptw", builder.Build());
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/old.ptw", 0));
  EXPECT_EQ(file.GetPresetOfFrame(0), 0u);
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  const auto source = reduce::FindSourceInfo(objects, 0);
  EXPECT_FALSE(source->superframeStream);
  EXPECT_TRUE(source->presets[0].enabled);
  EXPECT_FALSE(source->presets[1].enabled);
  EXPECT_EQ(source->presets[0].rangeMax, 410.0);
  const auto calibration = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false);
  ASSERT_NE(calibration, nullptr);
  // The main header's 0.004 s in microseconds, not the frame's 0.001 s: a legacy file takes this
  // time from the same place as a set member does.
  EXPECT_FLOAT_EQ(calibration->integrationTime, 4000.0f);
}

} // namespace
