// Writing PTW recordings and reading them back: one preset and several (with
// gaps in the source's presets), the bytes of the headers, the writer's score
// and file names, renames, failed writes reported when finishing, and the
// generic conversion through the registry.

#include "core/file/ptw/PTWImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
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

// A file system that refuses to write ".inc" files.
class CNoIncFileSystem : public CMemoryFileSystem
{
public:
  // Returning null from the open is how the failure is injected: it hits opens that ask for write
  // access on a path ending in ".inc" in exactly these letters. Reads and the recording itself
  // still go to the memory file system.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    if ((openFlags & AccessWrite) != 0 && path.ends_with(L".inc"))
      return nullptr;
    return CMemoryFileSystem::OpenFile(path, openFlags);
  }
};

// Checks one small recording from both ends: first the raw bytes at their offsets, then the same
// values through a second CPTWImagerFile. An error made alike in writing and reading would cancel
// out in the second half, and the first half catches it.
TEST(PtwWriter, OnePresetReadsBack)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  reduce::CReduceObjectSet written;
  ASSERT_TRUE(WriteRecording(fs, L"/rec.ptw", spec, {0, 0, 0}, written));

  const Bytes& bytes = fs.BytesOf(L"/rec.ptw");
  // The stride counts 16-bit units: 12 counts of a 4 x 3 frame plus 508 for the 1016-byte frame
  // header. A frame thus takes 2 * 520 = 1040 bytes, and three frames after the 3476-byte header
  // end at 6596.
  const uint32_t stride = 12 + 508;
  EXPECT_EQ(bytes.size(), 3476u + 3 * 2 * stride);
  // The explicit length 5 keeps the padding zeros in the comparison; a string built from the
  // pointer alone would end at the first zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 5), std::string("KOR\0\0", 5));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 5), 5), std::string("6.00\0", 5));
  EXPECT_EQ(bytes[10], 0x1A);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::HeaderSize), 3476u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::FrameHeaderSize), 1016u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::FrameStride), stride);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::PixelCount), 12u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::FrameCount), 3u);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, H::PresetCount), 1u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::PresetRecordSize), 0u);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, H::SignificantBits), 14u);
  // Stored as seconds per frame, so 50 frames per second become 0.02.
  EXPECT_EQ(ValueAt<float>(bytes, H::FramePeriod), 1.0f / 50.0f);
  EXPECT_EQ(ValueAt<float>(bytes, 245), 1.7822293f);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, 2077), 0x00FA321Eu);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, 1920), 0x01000001u);
  // The first frame of the preset describes it in the main header.
  EXPECT_EQ(ValueAt<float>(bytes, H::SensorTemp0), 300.5f);
  EXPECT_EQ(ValueAt<float>(bytes, H::SensorTemp1), 301.5f);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, H::PresetNumber), 1u);
  EXPECT_EQ(ValueAt<float>(bytes, H::MasterClock), 80.0f);
  // The header holds seconds. The 100 microseconds come from the first frame's objects, not from
  // the 0.5 ms that FillRecordingSet puts into the source's preset 0.
  EXPECT_EQ(ValueAt<float>(bytes, H::IntegrationTime), 100.0f / 1000000.0f);
  // The frames are dated 2021, so this year cannot have been taken from them. The check is a lower
  // bound and not one fixed year.
  EXPECT_GE(ValueAt<uint16_t>(bytes, H::Year), 2024u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::Calibration + 4), 52u);
  // Frame headers: the preset plus one, the frame's index, the fixed fields.
  const std::size_t frame1 = 3476 + 2 * stride;
  // Frame 1 begins at 3476 + 1040 = 4516. Its preset 0 is stored as 1.
  EXPECT_EQ(bytes[frame1 + F::PresetPlusOne], 1);
  EXPECT_EQ(ValueAt<uint64_t>(bytes, frame1 + F::FrameCounter), 1u);
  EXPECT_EQ(ValueAt<int32_t>(bytes, frame1 + F::Marker278), 1);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, frame1 + F::Width), 4u);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, frame1 + F::Height), 3u);

  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
  // This one set serves FillReduceObjects and then the frame reads in the loop below, so the later
  // checks see the state after the last frame.
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  const auto source = reduce::FindSourceInfo(objects, 0);
  ASSERT_NE(source, nullptr);
  // The reader spreads the camera texts over the source description: text1 is the camera name,
  // text5 the serial, text2 the lens and text3 the filter. The remaining text4 is checked on the
  // camera object further down.
  EXPECT_EQ(source->cameraName, "Model 7");
  EXPECT_EQ(source->cameraSerial, "SN12345");
  EXPECT_EQ(source->lensName, "Lens 25mm");
  EXPECT_EQ(source->filterName, "Filter A");
  EXPECT_EQ(source->adBits, 14);
  EXPECT_EQ(source->width, 4);
  EXPECT_EQ(source->superframeHeight, 3);
  EXPECT_FALSE(source->superframeStream);
  EXPECT_TRUE(source->presets[0].enabled);
  EXPECT_TRUE(source->presets[0].frameRateValid);
  EXPECT_FLOAT_EQ(source->presets[0].frameRate, 50.0f);
  // In milliseconds here: 0.0001 s from the header gives 0.1. The tolerance absorbs the rounding
  // of the stored single-precision value.
  EXPECT_NEAR(source->presets[0].integrationTime, 0.1, 1e-6);
  EXPECT_TRUE(source->presets[0].rangeValid);
  EXPECT_EQ(source->presets[0].rangeMax, 400.0);
  EXPECT_EQ(source->presets[0].frameCount, 3u);
  EXPECT_FALSE(source->presets[1].enabled);
  const auto camera = objects.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(camera, nullptr);
  EXPECT_STREQ(camera->text4, "Fourth");
  EXPECT_EQ(camera->value1, 1.5f);
  EXPECT_EQ(camera->word1, 77);
  EXPECT_EQ(camera->byte1, 6);
  EXPECT_EQ(camera->byte5, 1);
  const auto fov = objects.GetFOV(false);
  ASSERT_NE(fov, nullptr);
  EXPECT_TRUE(fov->valid);
  EXPECT_EQ(fov->ihfov, 612.5);
  EXPECT_EQ(fov->ivfov, 0.1);
  // The uncalibrated recording in AlternatingPresetsKeepTheirFrameIndexes expects 0 in this place.
  EXPECT_EQ(objects.GetObjectParameters(false)->editableMask, 333u);

  for (uint32_t k = 0; k < 3; ++k) {
    // 9 is no valid preset, so the check for 0 passes only if the read has set the variable.
    uint8_t preset = 9;
    // A failed read gives an empty vector, which cannot equal the 12 expected counts, so this line
    // also checks that the read succeeded.
    EXPECT_EQ(ReadFrameCounts(file, k, preset, objects), FrameCounts(spec, int(k))) << k;
    EXPECT_EQ(preset, 0);
    const auto info = objects.GetFrameInfoForStream(0, 0, false);
    EXPECT_EQ(info->time.Format("%H:%M:%S"), "10:11:12");
    EXPECT_EQ(info->time.GetMillisecond(), 345 + k);
    EXPECT_EQ(info->time.GetMicrosecond(), 678);
    // The lock-in limits are flags in text form: the 1 written as lockinMin reads "T" and the 0 of
    // lockinMax reads "F".
    EXPECT_EQ(info->GetFieldValue("LockinMin"), "T");
    EXPECT_EQ(info->GetFieldValue("LockinMax"), "F");
    EXPECT_EQ(info->GetFieldValue("LockinPeriod"), std::to_string(40 + k));
    // The frame information keeps microseconds, unlike the milliseconds of the source description
    // checked above.
    EXPECT_EQ(info->GetFieldValue("IntegrationTime"), "100");
    const auto values = objects.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, false);
    EXPECT_EQ(values->detectorTemp, 77.25f + k);
    EXPECT_EQ(values->lockinPhase, -1);
    EXPECT_EQ(values->lockinMeanValue[2], 1234);
    EXPECT_EQ(values->trailerWord, 0xBEEF);
    EXPECT_EQ(values->timeStamp, 132000000000000000LL + k);
    // SetFrameObjects never sets frameCounter, so this number does not come from the test's input:
    // it is the frame's index in the file.
    EXPECT_EQ(values->frameCounter, k);
  }
  const auto calibration = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false);
  // The set used for writing still holds the calibration from FillRecordingSet and serves as the
  // expected value.
  const auto original = written.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false);
  EXPECT_TRUE(calibration->valid);
  EXPECT_EQ(calibration->modelKind, original->modelKind);
  for (int i = 0; i < reduce::CQueltaFactoryCalReduceObject::CoefficientCount; ++i)
    EXPECT_EQ(calibration->coefficients[i], original->coefficients[i]) << i;
  EXPECT_EQ(calibration->lowCount, original->lowCount);
  EXPECT_EQ(calibration->highTemperature, original->highTemperature);
  // FillRecordingSet gives the calibration no integration time; 100 is the value of the frames, in
  // microseconds.
  EXPECT_EQ(calibration->integrationTime, 100.0f);
}

// The source's presets 0, 2 and 5 become the file's 0, 1 and 2. Everything read back must
// therefore be looked up by the file's number, and everything in the written set by the source's
// number.
TEST(PtwWriter, PresetsWithGapsAreNumberedInOrder)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  spec.presets = {0, 2, 5};
  reduce::CReduceObjectSet written;
  // The first frame belongs to preset 2 on purpose: numbering by first appearance would make it
  // the file's preset 0, while numbering by ascending source preset makes it 1.
  const std::vector<int> framePresets = {2, 0, 5, 2, 0, 5};
  ASSERT_TRUE(WriteRecording(fs, L"/rec.ptw", spec, framePresets, written));

  const Bytes& bytes = fs.BytesOf(L"/rec.ptw");
  // 3144 + 996 = 4140, which is also 3476 plus two records of 332: the first preset lives in the
  // main header and has no record of its own.
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::HeaderSize), 3144u + 3 * 332);
  EXPECT_EQ(ValueAt<uint16_t>(bytes, H::PresetCount), 3u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::PresetRecordSize), 332u);
  // Records of the file's presets 1 and 2 (the source's 2 and 5).
  EXPECT_EQ(ValueAt<float>(bytes, 3476 + 276), 1.5f / 1000.0f);
  // Source preset 5 has 0.5 * 6 = 3 ms, stored as 0.003 s. Its frames say 600 microseconds, so a
  // record follows the source description here, whereas the main header in OnePresetReadsBack
  // takes the frame's value.
  EXPECT_EQ(ValueAt<float>(bytes, 3476 + 332 + 276), 3.0f / 1000.0f);
  // Upper temperature of source preset 5: 400 - 10 * 5 = 350. It lies 20 bytes into the
  // calibration block, which starts at byte 280 of a record.
  EXPECT_EQ(ValueAt<float>(bytes, 3476 + 332 + 300), 350.0f);

  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
  std::array<bool, 8> mask{};
  EXPECT_TRUE(file.GetPresetMask(mask.data(), mask.size()));
  // The three initializers leave the other five entries false, so presets beyond the file's count
  // must not be reported.
  EXPECT_EQ(mask, (std::array<bool, 8>{true, true, true}));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  const auto source = reduce::FindSourceInfo(objects, 0);
  EXPECT_TRUE(source->superframeStream);
  // Indexed by the file's preset: 400 - 10 * p for the source's p = 0, 2, 5.
  const double upper[] = {400.0, 380.0, 350.0};
  for (int preset = 0; preset < 3; ++preset) {
    EXPECT_TRUE(source->presets[size_t(preset)].enabled) << preset;
    EXPECT_EQ(source->presets[size_t(preset)].rangeMax, upper[preset]) << preset;
  }
  EXPECT_FALSE(source->presets[3].enabled);
  // Ascending upper limits: the source's presets 5, 2, 0.
  const auto merge = objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_TRUE(merge->enabled);
  // The entries are the file's preset numbers. The upper limits 350, 380 and 400 belong to presets
  // 2, 1 and 0.
  EXPECT_EQ(merge->mergeOrder[0], 2);
  EXPECT_EQ(merge->mergeOrder[1], 1);
  EXPECT_EQ(merge->mergeOrder[2], 0);
  // The limits are indexed by place in the merge order, not by preset: place 0 is source preset 5
  // with low count 1000 + 5, and place 2 is source preset 0 with high count 15000.
  EXPECT_EQ(merge->lowerLimit[0], 1005);
  EXPECT_EQ(merge->upperLimit[2], 15000);

  // The frame list 2, 0, 5, 2, 0, 5 after renumbering 2 to 1 and 5 to 2.
  const uint8_t filePreset[] = {1, 0, 2, 1, 0, 2};
  for (uint32_t k = 0; k < framePresets.size(); ++k) {
    uint8_t preset = 9;
    EXPECT_EQ(ReadFrameCounts(file, k, preset, objects), FrameCounts(spec, int(k))) << k;
    EXPECT_EQ(preset, filePreset[k]) << k;
    // Every frame carries its own preset's calibration.
    const auto calibration = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, preset, false);
    const auto original = written.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, framePresets[k], false);
    ASSERT_NE(calibration, nullptr);
    EXPECT_TRUE(calibration->valid);
    EXPECT_EQ(calibration->highTemperature, original->highTemperature) << k;
    // Coefficient 6 is 10 * p + 7, so source presets 0, 2 and 5 give 7, 27 and 57 and a mixed-up
    // preset shows.
    EXPECT_EQ(calibration->coefficients[6], original->coefficients[6]) << k;
    // The frame's own value survives even where the preset's record differs: 300 microseconds for
    // source preset 2, whose record says 1.5 ms.
    EXPECT_EQ(objects.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, preset, false)->integrationTime,
              100.0f * (framePresets[k] + 1))
        << k;
  }
}

// Frame indexes run through the whole file and do not restart per preset. The recording is
// uncalibrated as well, to show what the reader makes of empty calibration blocks.
TEST(PtwWriter, AlternatingPresetsKeepTheirFrameIndexes)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  spec.presets = {0, 1};
  spec.calibrated = false;
  reduce::CReduceObjectSet written;
  ASSERT_TRUE(WriteRecording(fs, L"/rec.ptw", spec, {0, 1, 0, 1, 0}, written));
  const Bytes& bytes = fs.BytesOf(L"/rec.ptw");
  EXPECT_EQ(ValueAt<uint32_t>(bytes, H::FrameCount), 5u);
  // Without a calibration the blocks stay zero.
  EXPECT_EQ(std::count(bytes.begin() + H::Calibration, bytes.begin() + H::Calibration + 52, 0), 52);
  // The same 52 bytes for the second preset: the calibration fills the end of its record, from
  // byte 280 to 332.
  EXPECT_EQ(std::count(bytes.begin() + 3476 + 280, bytes.begin() + 3476 + 332, 0), 52);

  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
  for (uint32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(file.GetPresetOfFrame(k), k % 2) << k;
    // A fresh set in each round, so what is found in it was put there by this one header read and
    // not left by an earlier frame.
    reduce::CReduceObjectSet objects;
    uint8_t preset = 0;
    ASSERT_TRUE(file.ReadFrameHeader(k, preset, objects));
    // Frame 4 is the third frame of preset 0 and still reports 4.
    EXPECT_EQ(objects.GetFrameInfoForStream(0, preset, false)->frame, k);
    // The calibration object exists after the read but is marked not valid, so users must test the
    // flag and not just the pointer.
    EXPECT_FALSE(objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, preset, false)->valid);
  }
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  EXPECT_EQ(objects.GetObjectParameters(false)->editableMask, 0u);
  // Two presets alone bring no merge configuration; the calibrated recording with gaps above does
  // get one.
  EXPECT_EQ(objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false), nullptr);
}

// Each refused call differs from the accepted one at the end in a single respect, and a refusal
// must leave the recording usable.
TEST(PtwWriter, FramesTheRecordingCannotTakeAreRefused)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  spec.presets = {1};
  reduce::CReduceObjectSet set;
  FillRecordingSet(set, spec);
  CPTWImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/rec.ptw", set, 0));
  std::vector<uint16_t> counts = FrameCounts(spec, 0);
  const TypedImageView view = CountsView(counts, spec.width, spec.height);
  // No per-frame objects yet.
  EXPECT_FALSE(writer.WriteFrame(view, 1, set));
  SetFrameObjects(set, 1, 0);
  // Preset 0 gets its objects too, so that its refusal below is due to the preset and not to
  // missing frame objects.
  SetFrameObjects(set, 0, 0);
  // A preset the source does not hold, a preset beyond 7, a view of another shape.
  EXPECT_FALSE(writer.WriteFrame(view, 0, set));
  EXPECT_FALSE(writer.WriteFrame(view, 8, set));
  TypedImageView narrow = view;
  // Only the width changes; pointer and stride still describe the full buffer.
  narrow.width = 3;
  EXPECT_FALSE(writer.WriteFrame(narrow, 1, set));
  TypedImageView floats = view;
  floats.type = EElementType::Flt32;
  EXPECT_FALSE(writer.WriteFrame(floats, 1, set));
  EXPECT_TRUE(writer.WriteFrame(view, 1, set));
  EXPECT_EQ(writer.GetFrameCount(), 1u);
  // Refusals are not failures of the file.
  EXPECT_TRUE(writer.Finish());
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
  EXPECT_EQ(file.GetFrameCount(), 1u);
  // The source's only preset, 1, is the file's preset 0.
  EXPECT_EQ(file.GetPresetOfFrame(0), 0u);
}

TEST(PtwWriter, Score)
{
  // Each case changes a complete, writable set in one way, so a score other than 100 can be traced
  // to that change or to the flags.
  struct SCase
  {
    const char* what;
    std::function<void(reduce::CReduceObjectSet&)> change;
    uint32_t flags;
    int32_t score;
  };
  const SCase cases[] = {
      {"family recording", [](reduce::CReduceObjectSet&) {}, 0, 100},
      {"into a file", [](reduce::CReduceObjectSet&) {}, CreateIntoFile, 100},
      {"alternative form", [](reduce::CReduceObjectSet&) {}, CreateAlternativeForm, 0},
      {"valid correction",
       [](reduce::CReduceObjectSet& s) {
         // A valid correction lowers the score to 10 instead of 0: the recording can still be
         // written. The next case shows that the valid flag decides, not the presence of the
         // object.
         s.GetTyped<reduce::CCorrectionReduceObject>(0, reduce::AnyPreset, true)->valid = true;
       },
       0, 10},
      {"invalid correction",
       [](reduce::CReduceObjectSet& s) {
         s.GetTyped<reduce::CCorrectionReduceObject>(0, reduce::AnyPreset, true)->valid = false;
       },
       0, 100},
      {"temperatures",
       [](reduce::CReduceObjectSet& s) { reduce::GetSourceInfo(s, false)->unit = UnitTemperatureFactory; }, 0, 0},
      {"float pixels",
       [](reduce::CReduceObjectSet& s) { reduce::GetSourceInfo(s, false)->pixelType = EElementType::Flt32; }, 0, 0},
      {"two streams", [](reduce::CReduceObjectSet& s) { reduce::GetSourceInfoForStream(s, 1, true); }, 0, 0},
      {"camera information not valid",
       [](reduce::CReduceObjectSet& s) {
         // The object is already there from FillRecordingSet, so it is fetched without the create
         // flag.
         s.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, false)->valid = false;
       },
       0, 0},
      {"no source description",
       [](reduce::CReduceObjectSet& s) { s.RemoveAllOfType(reduce::CSourceInfoReduceObject::ClassTypeId); }, 0, 0},
  };
  for (const SCase& c : cases) {
    // Built anew for each case, because the changes would otherwise add up.
    reduce::CReduceObjectSet set;
    FillRecordingSet(set, SPtwRecordingSpec());
    c.change(set);
    EXPECT_EQ(CPTWImagerFile::GetWriterScore(set, c.flags), c.score) << c.what;
  }
  reduce::CReduceObjectSet set;
  EXPECT_EQ(CPTWImagerFile::GetWriterExtension(set, 0), L".ptw");
}

TEST(PtwWriter, PresetSuffixLeavesTheNameAndTargetNamesRename)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  reduce::CReduceObjectSet set;
  FillRecordingSet(set, spec);
  CPTWImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/rec-PS1.ptw", set, 0));
  // The "-PS1" ending is dropped from the recording's name, and the side file checked next follows
  // the shortened name. That side file is there before any frame is written or Finish is called.
  EXPECT_EQ(writer.GetFileName(), L"/d/rec.ptw");
  EXPECT_TRUE(fs.Has(L"/d/rec.inc"));
  // The same name in other letters renames nothing.
  EXPECT_TRUE(writer.SetTargetPath(L"/d/REC", false));
  EXPECT_TRUE(writer.Finish());
  EXPECT_TRUE(fs.Has(L"/d/rec.ptw"));
  EXPECT_FALSE(fs.Has(L"/d/REC.ptw"));

  // The same writer object starts another recording once Finish has ended the first.
  ASSERT_TRUE(writer.Create(&fs, L"/d/take.ptw", set, 0));
  SetFrameObjects(set, 0, 0);
  std::vector<uint16_t> counts = FrameCounts(spec, 0);
  ASSERT_TRUE(writer.WriteFrame(CountsView(counts, spec.width, spec.height), 0, set));
  // The new name comes without an extension; the recording and its side file each keep their own.
  EXPECT_TRUE(writer.SetTargetPath(L"/d/final", false));
  // Close without Finish also carries out the pending rename.
  writer.Close();
  EXPECT_FALSE(fs.Has(L"/d/take.ptw"));
  EXPECT_FALSE(fs.Has(L"/d/take.inc"));
  ASSERT_TRUE(fs.Has(L"/d/final.ptw"));
  EXPECT_TRUE(fs.Has(L"/d/final.inc"));
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/final.ptw", 0));
  EXPECT_EQ(file.GetFrameCount(), 1u);
}

TEST(PtwWriter, FailedWritesAreReportedWhenFinishing)
{
  SPtwRecordingSpec spec;
  spec.width = 64;
  spec.height = 64;
  {
    // The file stops taking bytes in the second frame.
    CMemoryFileSystem fs;
    // A frame takes 2 * (4096 + 508) = 9208 bytes, so the second one starts at 12684 and the limit
    // is 15684. Its 1016-byte header still fits, and writing breaks off within its 8192 bytes of
    // counts.
    fs.nextWriteLimit = 3476 + 2 * (64 * 64 + 508) + 3000;
    reduce::CReduceObjectSet set;
    FillRecordingSet(set, spec);
    CPTWImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/rec.ptw", set, 0));
    std::vector<uint16_t> counts = FrameCounts(spec, 0);
    SetFrameObjects(set, 0, 0);
    EXPECT_TRUE(writer.WriteFrame(CountsView(counts, 64, 64), 0, set));
    EXPECT_FALSE(writer.WriteFrame(CountsView(counts, 64, 64), 0, set));
    // The failure of the earlier write is remembered and reported again here.
    EXPECT_FALSE(writer.Finish());
    // What was written is described by its header.
    CPTWImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
    // The partly written second frame is not counted.
    EXPECT_EQ(file.GetFrameCount(), 1u);
  }
  {
    // A base header that cannot be written: nothing is created.
    CMemoryFileSystem fs;
    // Less than the 3476 bytes of the header, so Create itself must fail and leave no partial file
    // behind.
    fs.nextWriteLimit = 1000;
    reduce::CReduceObjectSet set;
    FillRecordingSet(set, spec);
    CPTWImagerFile writer;
    EXPECT_FALSE(writer.Create(&fs, L"/rec.ptw", set, 0));
    EXPECT_FALSE(fs.Has(L"/rec.ptw"));
  }
  {
    // The side file fails: reported, the recording itself is complete.
    CNoIncFileSystem fs;
    reduce::CReduceObjectSet set;
    FillRecordingSet(set, spec);
    CPTWImagerFile writer;
    // The refused side file does not make Create fail; the error is held until Finish.
    ASSERT_TRUE(writer.Create(&fs, L"/rec.ptw", set, 0));
    EXPECT_FALSE(writer.Finish());
    CPTWImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
    EXPECT_EQ(file.GetFrameCount(), 0u);
  }
}

// Runs on the real file system, where the recording must not touch an existing target before it is
// complete.
TEST(PtwWriter, DiskRecordingReplacesItsTargetOnlyWhenFinished)
{
  CScratchDirectory directory;
  CFileSystem disk;
  const std::wstring path = directory / L"rec.ptw";
  // Three known bytes stand in the target's place, so any early overwrite is visible.
  ASSERT_TRUE(WriteBytesToFile(disk, path, Bytes{'o', 'l', 'd'}));

  SPtwRecordingSpec spec;
  reduce::CReduceObjectSet set;
  FillRecordingSet(set, spec);
  CPTWImagerFile writer;
  ASSERT_TRUE(writer.Create(&disk, path, set, 0));
  SetFrameObjects(set, 0, 0);
  std::vector<uint16_t> counts = FrameCounts(spec, 0);
  ASSERT_TRUE(writer.WriteFrame(CountsView(counts, spec.width, spec.height), 0, set));
  // A frame has been written, yet the path still gives the old bytes: until Finish, the new data
  // is kept apart from the target.
  EXPECT_EQ(ReadFileBytes(disk, path), (Bytes{'o', 'l', 'd'}));
  EXPECT_TRUE(writer.SetTargetPath(directory / L"final", false));
  EXPECT_TRUE(writer.Finish());
  // Put in place, then renamed with its side file.
  EXPECT_FALSE(disk.IsFile(path));
  EXPECT_FALSE(disk.IsFile(directory / L"rec.inc"));
  EXPECT_TRUE(disk.IsFile(directory / L"final.inc"));
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&disk, directory / L"final.ptw", 0));
  reduce::CReduceObjectSet objects;
  uint8_t preset = 0;
  EXPECT_EQ(ReadFrameCounts(file, 0, preset, objects), counts);
  // Lets go of final.ptw, so an open reader cannot be the reason for the refused rename below.
  file.Close();

  // A rename never replaces a file that is there.
  ASSERT_TRUE(writer.Create(&disk, path, set, 0));
  // Accepted although the name is taken; the conflict shows when Finish tries the rename.
  EXPECT_TRUE(writer.SetTargetPath(directory / L"final", false));
  EXPECT_FALSE(writer.Finish());
  // The finished recording stays under the name it was created with.
  EXPECT_TRUE(disk.IsFile(path));
  ASSERT_TRUE(file.Open(&disk, directory / L"final.ptw", 0));
  // The second recording has no frames, so a count of 1 proves that final.ptw is still the first
  // one.
  EXPECT_EQ(file.GetFrameCount(), 1u);
}

// A period of 1 / 0 would be infinite. Zero is stored instead, and the reader takes it as a frame
// rate that is not valid.
TEST(PtwWriter, ZeroFrameRateIsNoPeriod)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  spec.frameRate = 0.0f;
  reduce::CReduceObjectSet written;
  ASSERT_TRUE(WriteRecording(fs, L"/rec.ptw", spec, {0}, written));
  EXPECT_EQ(ValueAt<float>(fs.BytesOf(L"/rec.ptw"), H::FramePeriod), 0.0f);
  CPTWImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/rec.ptw", 0));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(file.FillReduceObjects(objects));
  EXPECT_FALSE(reduce::FindSourceInfo(objects, 0)->presets[0].frameRateValid);
}

TEST(PtwWriter, IntoAnOpenFileWithoutSideFiles)
{
  SPtwRecordingSpec spec;
  reduce::CReduceObjectSet set;
  FillRecordingSet(set, spec);
  std::unique_ptr<IFile> target = std::make_unique<CMemFile>();
  CPTWImagerFile writer;
  ASSERT_TRUE(writer.Create(target, set, 0));
  // Create takes over the file and leaves the caller's pointer empty.
  EXPECT_EQ(target, nullptr);
  // The set does hold a field of view, but with no path there is no side file to keep it in.
  EXPECT_FALSE(writer.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
  SetFrameObjects(set, 0, 0);
  std::vector<uint16_t> counts = FrameCounts(spec, 0);
  ASSERT_TRUE(writer.WriteFrame(CountsView(counts, spec.width, spec.height), 0, set));
  ASSERT_TRUE(writer.Finish());
  // Finishing closed the file: nothing comes back.
  EXPECT_EQ(writer.DetachFile(), nullptr);

  // The conversion lends its file to the writer and keeps it.
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet written;
  ASSERT_TRUE(WriteRecording(fs, L"/a.ptw", spec, {0, 0}, written));
  CPTWImagerFile source;
  ASSERT_TRUE(source.Open(&fs, L"/a.ptw", 0));
  CMemFile copy;
  SSaveAsOptions options;
  // Passed by plain pointer: the memory file stays with the test and can be inspected after the
  // conversion.
  ASSERT_TRUE(source.ConvertTo(&copy, options));
  // 3476 + 2 * 1040 = 5556 bytes: the copy has the same layout as a recording written directly.
  EXPECT_EQ(copy.GetSize(), 3476u + 2 * 2 * 520);
  EXPECT_EQ(ValueAt<uint32_t>(Bytes(copy.GetData(), copy.GetData() + copy.GetSize()), H::FrameCount), 2u);
  // Passes when the side file is missing or has content; an existing but empty one fails.
  EXPECT_FALSE(fs.Has(L"/a.inc") && fs.BytesOf(L"/a.inc").empty());
}

TEST(PtwWriter, ConversionThroughTheRegistry)
{
  CMemoryFileSystem fs;
  SPtwRecordingSpec spec;
  // The first recording already turns 0 and 3 into 0 and 1, so the conversion starts from presets
  // without a gap and must keep their numbers.
  spec.presets = {0, 3};
  reduce::CReduceObjectSet written;
  ASSERT_TRUE(WriteRecording(fs, L"/a.ptw", spec, {0, 3, 0, 3}, written));

  CPTWImagerFile source;
  ASSERT_TRUE(source.Open(&fs, L"/a.ptw", 0));
  SSaveAsOptions options;
  // The target has no extension; the copy is opened below as "/b.ptw".
  ASSERT_TRUE(source.ConvertTo(&fs, L"/b", options));
  EXPECT_TRUE(options.done);

  CPTWImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/b.ptw", 0));
  ASSERT_EQ(copy.GetFrameCount(), 4u);
  // Separate sets keep the objects of the two files apart, so a value missing from the copy cannot
  // be covered by one from the source.
  reduce::CReduceObjectSet a;
  reduce::CReduceObjectSet b;
  for (uint32_t k = 0; k < 4; ++k) {
    uint8_t presetA = 0;
    uint8_t presetB = 0;
    // The order in which the two reads run is not fixed by the language; each has its own preset
    // variable and set, so it does not matter.
    EXPECT_EQ(ReadFrameCounts(copy, k, presetB, b), ReadFrameCounts(source, k, presetA, a)) << k;
    EXPECT_EQ(presetA, presetB);
    const auto calibrationA = a.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, presetA, false);
    const auto calibrationB = b.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, presetB, false);
    EXPECT_EQ(calibrationA->highTemperature, calibrationB->highTemperature);
    // 7 for the file's preset 0 and 37 for preset 1, which was 3 in the first source: a
    // calibration attached to the wrong preset would differ.
    EXPECT_EQ(calibrationA->coefficients[6], calibrationB->coefficients[6]);
    EXPECT_EQ(a.GetFrameInfoForStream(0, presetA, false)->GetFieldValue("LockinPeriod"),
              b.GetFrameInfoForStream(0, presetB, false)->GetFieldValue("LockinPeriod"));
  }
}

} // namespace
