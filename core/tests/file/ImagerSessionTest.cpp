/*
 * Drives CImagerSession against CSessionRecording, a recording made in memory whose fields each
 * test changes to provoke one behaviour. The usual path is attach, read a frame, look at the
 * buffers and statistics, then change a setting and call Reconvert. Expected pixel values follow
 * from the ramps given to AddRamp and, where a test passes one, from the linear converter factory.
 * Several tests keep one session through many steps, so later expectations depend on the state
 * left by earlier ones.
 */
#include "core/file/ImagerSession.h"

#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/tests/file/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qor::file {
namespace {

using test::CSessionRecording;

// Pixel i of a ramp holds start + i * step. With the 4 x 3 pixels of this recording, frame 0 runs
// from 100 to 111 and frame 1 from 200 to 222, so a value tells which frame it came from.
std::shared_ptr<CSessionRecording> MakeRecording()
{
  auto r = std::make_shared<CSessionRecording>();
  r->AddRamp(0, 100, 1);
  r->AddRamp(0, 200, 2);
  return r;
}

std::vector<double> Values(const std::shared_ptr<ITypedBuffer>& buffer)
{
  // A null buffer ends the loop before it starts and gives an empty vector, so comparing whole
  // vectors then fails as an ordinary expectation.
  std::vector<double> v;
  for (uint32_t i = 0; buffer != nullptr && i < buffer->GetCount(); ++i)
    v.push_back(buffer->GetValue(i));
  return v;
}

TEST(ImagerSession, AttachRefusals)
{
  struct SCase
  {
    const char* name;
    // Changes one property of an otherwise attachable recording, so the refusal can only come from
    // that property.
    std::function<void(CSessionRecording&)> spoil;
  };
  const SCase cases[] = {
      {"no preset", [](CSessionRecording& r) { r.presets.clear(); }},
      {"no source information", [](CSessionRecording& r) { r.withSourceInfo = false; }},
      {"reduce objects do not fill", [](CSessionRecording& r) { r.fillFails = true; }},
      {"no pixels", [](CSessionRecording& r) { r.width = 0; }},
      {"frame beyond the pixel budget", [](CSessionRecording& r) { r.width = r.height = 65535; }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto recording = MakeRecording();
    c.spoil(*recording);
    CImagerSession session;
    EXPECT_FALSE(session.AttachFile(recording));
    EXPECT_FALSE(session.IsOpen());
    // A refused attach must leave nothing of the recording behind: size, unit and reduce objects
    // read as in a session that holds no file.
    EXPECT_EQ(session.GetWidth(), 0);
    EXPECT_EQ(session.GetUnit(), UnitNone);
    EXPECT_EQ(session.GetReduceObjectSet().GetCount(), 0u);
  }
  // A session that never held a recording still has to answer its getters, with neutral values.
  CImagerSession session;
  EXPECT_FALSE(session.AttachFile(nullptr));
  EXPECT_FALSE(session.ReadFrame(0, true));
  EXPECT_EQ(session.GetPresetOfFrame(0), -1);
  EXPECT_EQ(session.GetPixelType(), EElementType::none);
}

TEST(ImagerSession, AttachPreparesCorrectionClamp)
{
  struct SCase
  {
    const char* name;
    EUnit unit;
    SGuid format;
    bool clamp;
  };
  const SCase cases[] = {
      {"16-bit counts", UnitCounts, kPixelFormatGrayscaleUInt16, true},
      {"another unit", UnitRadianceFactory, kPixelFormatGrayscaleUInt16, false},
      {"another pixel format", UnitCounts, kPixelFormatRgb24, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto recording = MakeRecording();
    recording->unit = c.unit;
    recording->pixelFormat = c.format;
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(recording));
    auto cfg = reduce::GetCorrectionCfg(session.GetReduceObjectSet(), false);
    ASSERT_NE(cfg, nullptr);
    EXPECT_TRUE(cfg->applyGainOffset);
    EXPECT_TRUE(cfg->applyBadPixels);
    // Clamping needs both conditions at once: the second case keeps the format and changes the
    // unit, the third does the reverse. Gain, offset and bad pixel correction are on in all three.
    EXPECT_EQ(cfg->clampOutput, c.clamp);
    if (c.clamp) {
      EXPECT_EQ(cfg->maxValue, 16383.0);
    }
  }
}

TEST(ImagerSession, LifecycleAndSingleRangeReading)
{
  auto recording = MakeRecording();
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  EXPECT_EQ(session.GetWidth(), 4);
  EXPECT_EQ(session.GetPixelCount(), 12u);
  EXPECT_EQ(session.GetFrameCount(), 2u);
  EXPECT_EQ(session.GetUnit(), UnitCounts);
  EXPECT_EQ(session.GetAvailableUnit(0), UnitCounts);
  // An index past the end of the unit list gives UnitNone, so callers can walk the list until they
  // meet it.
  EXPECT_EQ(session.GetAvailableUnit(99), UnitNone);
  EXPECT_EQ(session.GetPresetCycle(), std::vector<uint8_t>{0});
  EXPECT_EQ(session.GetRoiList().GetImageRoi()->currentWidth, 0); // the image ROI has no mask
  EXPECT_EQ(session.GetRoiList().imageWidth, 4u);
  // Nothing has been read yet, so there is no frame to convert.
  EXPECT_FALSE(session.Reconvert(true));

  // No converter: the values are the raw frame itself, flags 0.
  ASSERT_TRUE(session.ReadFrame(1, true));
  EXPECT_EQ(session.GetCurrentFrame(), 1);
  // These comparisons are of pointers, not contents: with neither a converter nor a correction to
  // apply, all three getters return the same buffer.
  EXPECT_EQ(session.GetCurrentValuesBuffer(), session.GetRawFrameBuffer());
  EXPECT_EQ(session.GetConversionInputBuffer(), session.GetRawFrameBuffer());
  // Pixel 3 of frame 1 is 200 + 3 * 2 = 206.
  EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[3], 206.0);
  EXPECT_EQ(Values(session.GetPixelFlagsBuffer()), std::vector<double>(12, 0.0));
  EXPECT_FALSE(session.IsMultiRangeFrame());
  EXPECT_TRUE(session.GetRangePresent(0));
  EXPECT_FALSE(session.GetRangePresent(8));
  // Whole-image statistics.
  EXPECT_EQ(session.GetRoiList().GetImageRoi()->stats.maxValue, 222.0);
  EXPECT_TRUE(session.GetRoiList().GetImageRoi()->statsValid);

  // Buffers are kept from frame to frame.
  const auto raw = session.GetRawFrameBuffer();
  ASSERT_TRUE(session.ReadFrame(0, false));
  // The same buffer now holds frame 0, so whoever keeps this pointer sees its contents change with
  // the next read.
  EXPECT_EQ(session.GetRawFrameBuffer(), raw);
  EXPECT_TRUE(session.Reconvert(false));

  // A failed read leaves no current frame: Reconvert cannot convert it.
  recording->failReadAt = 1;
  EXPECT_FALSE(session.ReadFrame(1, true));
  EXPECT_EQ(session.GetCurrentFrame(), -1);
  EXPECT_FALSE(session.HasCurrentFrame());
  EXPECT_FALSE(session.Reconvert(true));

  // Taken before Close so that the pointer can be compared afterwards.
  const auto flags = session.GetPixelFlagsBuffer();
  // Gives the session a temperature type other than Error, so the check after Close proves that it
  // was reset.
  ASSERT_TRUE(session.SetUnit(UnitCounts, ETempType::Kelvin));
  session.Close();
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(session.GetUnit(), UnitNone);
  EXPECT_EQ(session.GetTemperatureType(), ETempType::Error);
  EXPECT_EQ(session.GetRawFrameBuffer(), nullptr);
  EXPECT_EQ(session.GetPixelFlagsBuffer(), flags); // kept for the next recording
  EXPECT_EQ(session.GetCurrentFrame(), -1);
}

TEST(ImagerSession, UnitsThroughTheConverter)
{
  auto recording = MakeRecording();
  CImagerSession session(test::LinearFactory());
  ASSERT_TRUE(session.AttachFile(recording));
  EXPECT_TRUE(session.IsUnitAvailable(UnitRadianceFactory));
  EXPECT_FALSE(session.IsUnitAvailable(UnitTemperatureFactory));
  ASSERT_TRUE(session.ReadFrame(0, true));
  // The session starts in counts, where the converter leaves the raw value 100 + 1 unchanged.
  EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[1], 101.0);

  // The unit takes effect at Reconvert, without reading the file again.
  ASSERT_TRUE(session.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  // Remembered so that the next lines can prove that Reconvert works from the frame already in
  // memory.
  const int reads = recording->readCalls;
  ASSERT_TRUE(session.Reconvert(true));
  EXPECT_EQ(recording->readCalls, reads);
  EXPECT_EQ(session.GetCurrentValuesBuffer()->GetType(), EElementType::Flt32);
  // The test converter doubles raw values for this unit: 2 * 101 = 202.
  EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[1], 202.0);
  // Converted values go to a buffer of their own, which keeps the input intact for the next
  // Reconvert.
  EXPECT_NE(session.GetCurrentValuesBuffer(), session.GetConversionInputBuffer());
  // The statistics follow the converted values: the largest raw value of frame 0 is 111, doubled
  // 222.
  EXPECT_EQ(session.GetRoiList().GetImageRoi()->stats.maxValue, 222.0);

  // A unit no converter offers is refused; the previous one stays.
  EXPECT_FALSE(session.SetUnit(UnitTemperatureUser, ETempType::Celsius));
  EXPECT_EQ(session.GetUnit(), UnitRadianceFactory);
}

TEST(ImagerSession, DualReadAndSuperframePaths)
{
  {
    auto recording = std::make_shared<CSessionRecording>();
    recording->dualRead = true;
    recording->presets = {0, 1};
    recording->AddRamp(0, 10, 1);
    // One range index for each of the 12 pixels, alternating between 0 and 1; the last one is
    // deliberately outside 0 to 7.
    recording->frames[0].ranges = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 9};
    CImagerSession session(test::LinearFactory());
    ASSERT_TRUE(session.AttachFile(recording));
    ASSERT_TRUE(session.SetUnit(UnitRadianceFactory, ETempType::Celsius));
    ASSERT_TRUE(session.ReadFrame(0, true));
    EXPECT_TRUE(session.IsMultiRangeFrame());
    EXPECT_EQ(session.GetCurrentPreset(), 0);
    EXPECT_TRUE(session.GetRangePresent(1));
    const std::vector<double> v = Values(session.GetCurrentValuesBuffer());
    EXPECT_EQ(v[0], 20.0);
    // Pixel 1 has raw value 11 and range 1, where the converter also adds 1000: 2 * 11 + 1000 =
    // 1022. Pixel 0, in range 0, gives just 2 * 10 = 20.
    EXPECT_EQ(v[1], 1022.0);
    // A range beyond 7 in the plane is not used as one.
    EXPECT_EQ(v[11], 42.0);
    // Reconvert must use the range plane kept from the read; otherwise pixel 1 would lose its
    // 1000.
    EXPECT_TRUE(session.Reconvert(true));
    EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[1], 1022.0);
  }
  {
    auto recording = std::make_shared<CSessionRecording>();
    recording->superframes = true;
    recording->presets = {3};
    // The only sub-frame belongs to preset 3, so every pixel of the superframe has to come from
    // range 3.
    recording->AddRamp(3, 50, 1);
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(recording));
    ASSERT_TRUE(session.ReadSuperframe(0, true));
    EXPECT_EQ(session.GetCurrentPreset(), 3);
    for (uint32_t i = 0; i < 8; ++i)
      EXPECT_EQ(session.GetRangePresent(i), i == 3) << i;
    // A superframe counts as multi-range even when a single range is present.
    EXPECT_TRUE(session.IsMultiRangeFrame());
    EXPECT_EQ(Values(session.GetRawFrameBuffer())[2], 52.0);
    EXPECT_EQ(Values(session.GetRangeIndexBuffer())[2], 3.0);
    EXPECT_NE(session.GetSubFrameBuffer(3), nullptr);
    EXPECT_EQ(session.GetSubFrameBuffer(8), nullptr);
    EXPECT_TRUE(session.Reconvert(false));
    // Reconvert must leave the merged frame as it was: pixel 2 is still 50 + 2.
    EXPECT_EQ(Values(session.GetRawFrameBuffer())[2], 52.0);
  }
}

TEST(ImagerSession, CorrectionsFromTheCorrectionObject)
{
  auto recording = MakeRecording();
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  // The object is edited in place inside the session's own set, which is how the following calls
  // get to see the map.
  auto correction = reduce::GetCorrection(session.GetReduceObjectSet(), 0, true);
  correction->width = 4;
  correction->height = 3;
  correction->gainMap.assign(12, 2.0f);
  // Only the gain flag is set, hence the bad pixel map is reported as absent.
  correction->mapFlags = reduce::CCorrectionReduceObject::GainFlag;
  EXPECT_TRUE(session.HasGainOffsetMaps());
  EXPECT_FALSE(session.HasBadPixelMap());

  ASSERT_TRUE(session.ReadFrame(0, false));
  EXPECT_EQ(session.GetConversionInputBuffer(), session.GetCorrectedFrameBuffer());
  // No converter is involved here, so the doubling from 101 to 202 comes from the gain alone.
  EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[1], 202.0);

  ASSERT_TRUE(session.SetCorrectionEnabled(false, false));
  ASSERT_TRUE(session.Reconvert(false));
  // With correction off the raw frame is the input again, and its 101 shows that the gain was
  // never written into it.
  EXPECT_EQ(session.GetConversionInputBuffer(), session.GetRawFrameBuffer());
  EXPECT_EQ(Values(session.GetCurrentValuesBuffer())[1], 101.0);
}

TEST(ImagerSession, ObjectParametersOverride)
{
  auto recording = MakeRecording();
  recording->distance = 5.0f;
  CImagerSession session(test::LinearFactory());
  ASSERT_TRUE(session.AttachFile(recording));
  EXPECT_EQ(session.GetObjectParameters(false)->distance, 5.0f);
  auto stored = session.GetReduceObjectSet().GetObjectParameters(false);
  // Set beforehand to check that clearing the session's override brings back the stored object's
  // own flag as well as its distance.
  stored->override = true;

  auto values = std::make_shared<reduce::CObjectParametersReduceObject>();
  values->distance = 9.0f;
  values->estAtmosphericTransmission = 0.5f;
  session.SetObjectParametersOverride(values);
  EXPECT_TRUE(session.HasObjectParametersOverride());
  auto shown = session.GetObjectParameters(false);
  EXPECT_EQ(shown->distance, 9.0f);
  // The estimated transmission of the override shows up as the one in use.
  EXPECT_EQ(shown->atmosphericTransmissionUsed, 0.5f);
  ASSERT_TRUE(session.ReadFrame(0, false));
  // Once the frame is read, the stored object itself carries the override's 9, so the original 5
  // must be kept elsewhere for ClearObjectParametersOverride.
  EXPECT_EQ(stored->distance, 9.0f);
  EXPECT_EQ(session.GetObjectParametersInEffect()->distance, 9.0f);

  session.ClearObjectParametersOverride();
  EXPECT_FALSE(session.HasObjectParametersOverride());
  EXPECT_EQ(stored->distance, 5.0f);
  EXPECT_TRUE(stored->override);

  // Another kind of object switches the override off.
  session.SetObjectParametersOverride(values);
  reduce::CFOVReduceObject fov;
  session.SetObjectParametersOverrideFrom(&fov);
  EXPECT_FALSE(session.HasObjectParametersOverride());
}

TEST(ImagerSession, ExternalAllocatorAnswersAreChecked)
{
  // Static because the allocator is passed as a plain function pointer and its lambda cannot
  // capture. Statics outlive a run of the test, so the counter is set to zero before use.
  static int made = 0;
  static bool lie = false;
  made = 0;
  // The unary plus turns the lambda into a function pointer.
  auto allocator = +[](EElementType type, uint32_t count) -> std::shared_ptr<ITypedBuffer>* {
    ++made;
    return new std::shared_ptr<ITypedBuffer>(CreateTypedBuffer(type, lie ? count / 2 : count));
  };
  auto recording = MakeRecording();
  CImagerSession session;
  session.SetExternalAllocator(allocator);
  ASSERT_TRUE(session.AttachFile(recording));
  ASSERT_TRUE(session.ReadFrame(0, false));
  EXPECT_GT(made, 0);
  // Close drops the raw frame buffer, so the next read has to ask the allocator again and meets
  // the short answer.
  session.Close();
  lie = true;
  ASSERT_TRUE(session.AttachFile(recording));
  EXPECT_FALSE(session.ReadFrame(0, false)); // a buffer too small is not taken
  lie = false;
  session.SetExternalAllocator(nullptr);
  // The attached recording survives the failed read: once the external allocator is removed, the
  // same session can read the frame.
  EXPECT_TRUE(session.ReadFrame(0, false));
}

} // namespace
} // namespace qor::file
