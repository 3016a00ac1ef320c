// Sessions over recordings of the landed formats, written by their own
// writers or builders, driven through the class and the flat interface.

#include "core/file/ImagerSession.h"
#include "core/file/ImagerSessionFlat.h"

#include "core/base/ExportString.h"
#include "core/base/StringUtils.h"
#include "core/file/fits/FITSImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/RoiFlat.h"
#include "core/roi/RoiListFlat.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/ptw/PTWTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qor::file {
namespace {

using test::CScratchDirectory;

// Six by four makes 24 pixels a frame, few enough to work out each expected value by hand: the
// last pixel of frame 2 holds 2 * 1000 + 23 = 2023.
constexpr uint16_t kWidth = 6;
constexpr uint16_t kHeight = 4;

// A three-frame UInt16 FITS recording; pixel i of frame f holds 1000 f + i.
void WriteFits(const std::wstring& path)
{
  // The stream's size and pixel type are filled in before Create receives the set, so the
  // recording is described before its first frame is written.
  reduce::CReduceObjectSet description;
  auto info = reduce::GetSourceInfoForStream(description, 0, true);
  info->pixelType = EElementType::UInt16;
  info->width = kWidth;
  info->height = kHeight;
  info->pixelFormat = kPixelFormatGrayscaleUInt16;
  CFITSImagerFile writer;
  // A failed ASSERT leaves just this helper, not the test that called it; the test then goes on
  // and meets the failure again when it uses the recording.
  ASSERT_TRUE(writer.Create(CFileSystem::GetInstance(), path, description, 0));
  reduce::CReduceObjectSet perFrame;
  for (uint16_t f = 0; f < 3; ++f) {
    std::vector<uint16_t> pixels(kWidth * kHeight);
    for (uint16_t i = 0; i < pixels.size(); ++i)
      pixels[i] = uint16_t(1000 * f + i);
    // A pixel takes two bytes, so a row has 6 * 2 = 12 bytes and the frame 12 * 4 = 48. The view
    // points into the vector above, which must outlive the WriteFrame call.
    TypedImageView view{EElementType::UInt16, pixels.data(), kWidth, kHeight, 1, kWidth * 2u, kWidth * 2u * kHeight};
    ASSERT_TRUE(writer.GetStream(0)->WriteFrame(view, 0, perFrame));
  }
  // Finishing explicitly lets a failure to complete the recording show up here, before a test
  // opens it for reading.
  ASSERT_TRUE(writer.Finish());
}

// Hands the raw handle of the flat interface to a unique_ptr, so a test that stops early at a
// failed ASSERT still destroys its session.
struct SHandleDeleter
{
  void operator()(SImagerSessionHandle* handle) const { ImagerSession_Destroy(handle); }
};
using HandleHolder = std::unique_ptr<SImagerSessionHandle, SHandleDeleter>;

// Takes one handle through its whole life: a failed open, a good one, queries, reads, searches and
// Close. The order matters, because later checks depend on which frame was read last.
TEST(ImagerSessionFormats, FlatInterfaceDrivesAFitsRecording)
{
  CScratchDirectory scratch;
  const std::wstring path = scratch / L"frames.fts";
  WriteFits(path);

  HandleHolder handle(ImagerSession_Create());
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(ImagerSession_IsOpen(handle.get()));
  // A failed open must leave the handle usable, since the next line opens the real recording with
  // the same one.
  EXPECT_FALSE(ImagerSession_Open(handle.get(), ToNarrow(scratch / L"missing.fts").c_str(), 0));
  ASSERT_TRUE(ImagerSession_Open(handle.get(), ToNarrow(path).c_str(), 0));
  EXPECT_EQ(ImagerSession_GetWidth(handle.get()), kWidth);
  EXPECT_EQ(ImagerSession_GetHeight(handle.get()), kHeight);
  EXPECT_EQ(ImagerSession_GetFrameCount(handle.get()), 3u);
  EXPECT_EQ(ImagerSession_GetPixelType(handle.get()), int32_t(EElementType::UInt16));
  EXPECT_EQ(ImagerSession_GetPresetOfFrame(handle.get(), 1), 0);
  // The start value -5 is no expected result, so the unit check below passes only if the call has
  // written its output.
  int32_t unit = -5;
  int32_t scale = -5;
  ImagerSession_GetUnitAndTemperatureType(handle.get(), &unit, &scale);
  EXPECT_EQ(unit, UnitCounts);
  EXPECT_GE(ImagerSession_GetAvailableUnitCount(handle.get()), 1u);
  EXPECT_EQ(ImagerSession_GetAvailableUnit(handle.get(), 0), UnitCounts);

  // A ROI added through the session's list is evaluated by the read.
  reduce::CRoiList* list = ImagerSession_GetRoiList(handle.get());
  ASSERT_NE(list, nullptr);
  // The rectangle covers the first two pixels of row 0. It has to be in the list before the read,
  // because reading is what evaluates the ROIs.
  reduce::SRoiPtr* rect = reduce::RoiListAddRect(list, 0, 0, 2, 1);
  ASSERT_NE(rect, nullptr);
  ASSERT_TRUE(ImagerSession_ReadFrame(handle.get(), 2));
  EXPECT_EQ(ImagerSession_GetCurrentFrame(handle.get()), 2);
  // Pixels 0 and 1 of frame 2 hold 2000 and 2001, so their mean is 2000.5; the image ROI spans the
  // whole frame and finds the maximum 2023.
  EXPECT_EQ((*rect)->stats.mean, 2000.5);
  EXPECT_EQ(list->GetImageRoi()->stats.maxValue, 2023.0);
  // The handle from RoiListAddRect is given back by the caller, and only after the last look at
  // the statistics through it.
  reduce::RoiHandleRelease(rect);

  // This handle is kept on purpose across the following reads and Close; the end of the test looks
  // at the buffer through it again.
  TypedBufferHandle values = ImagerSession_GetCurrentValuesBuffer(handle.get());
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(TypedBuffer_GetCount(values), 24u);
  EXPECT_EQ(TypedBuffer_GetValue(values, 5), 2005.0);
  TypedBufferHandle subFrame = ImagerSession_GetSubFrameBuffer(handle.get(), 8);
  // Without a sub-frame the call still returns a handle, but an empty one. Callers must test the
  // content as well as the handle, and must destroy the handle in either case.
  ASSERT_NE(subFrame, nullptr);
  EXPECT_EQ(*subFrame, nullptr);
  TypedBuffer_Destroy(subFrame);

  // Reading frame 0 overwrites the shared value buffer, so element 5 changes from 2005 to 5 for
  // the holder above too.
  ASSERT_TRUE(ImagerSession_ReadFrame(handle.get(), 0));
  EXPECT_TRUE(ImagerSession_Reconvert(handle.get()));
  // The valid frames are 0 to 2. A read past the end fails and also drops the current frame, so a
  // caller can't go on using the earlier one by mistake.
  EXPECT_FALSE(ImagerSession_ReadFrame(handle.get(), 3));
  EXPECT_FALSE(ImagerSession_HasCurrentFrame(handle.get()));

  // Search through the flat interface.
  uint32_t index = 0;
  bool end = false;
  // Selector -1 accepts a frame of any preset, so the last frame of the recording, index 2, is
  // found at once.
  EXPECT_TRUE(ImagerSession_FindLastFrame(handle.get(), -1, &index, &end, 10));
  EXPECT_EQ(index, 2u);
  // No frame follows frame 2. The end flag tells this case apart from a search that merely used up
  // its steps.
  EXPECT_FALSE(ImagerSession_FindNextFrame(handle.get(), 2, 0, &index, &end, 10));
  EXPECT_TRUE(end);
  // A missing output pointer makes the search fail instead of being written through.
  EXPECT_FALSE(ImagerSession_FindNextFrame(handle.get(), 2, 0, nullptr, &end, 10));

  // A holder shares the buffer the session reuses (it now holds frame 0) and
  // keeps it after the session dropped it.
  ImagerSession_Close(handle.get());
  EXPECT_EQ(TypedBuffer_GetValue(values, 5), 5.0);
  TypedBuffer_Destroy(values);
  // With neither an open recording nor an override there are no object parameters, so the result
  // is null and there is no handle to release.
  EXPECT_EQ(ImagerSession_GetObjectParameters(handle.get()), nullptr);
}

// Converts a recording through the flat interface and opens the result in a second session, so the
// copied frames are checked from the file and not from the memory of the first session.
TEST(ImagerSessionFormats, SaveAsAndRanges)
{
  CScratchDirectory scratch;
  const std::wstring path = scratch / L"frames.fts";
  WriteFits(path);
  HandleHolder handle(ImagerSession_Create());
  ASSERT_TRUE(ImagerSession_Open(handle.get(), ToNarrow(path).c_str(), 0));

  // The source's presets, and zeros past the eight of them.
  bool flags[12];
  // The array starts out all true, so the false entries past the eighth must have been written by
  // the call.
  std::fill(std::begin(flags), std::end(flags), true);
  ASSERT_TRUE(ImagerSession_GetRangeEnabled(handle.get(), flags, 12));
  // The range count must agree with the number of flags set among the first eight entries.
  EXPECT_EQ(ImagerSession_GetRangeCount(handle.get()), std::count(flags, flags + 8, true));
  EXPECT_FALSE(flags[8] || flags[9] || flags[10] || flags[11]);

  // A conversion clears the cancel flag set before it and copies the frames
  // (into the registry's preferred writer, which adds its extension).
  SSaveAsOptions* options = SaveAsOptions_Create();
  SaveAsOptions_Cancel(options);
  const std::wstring copy = scratch / L"copy";
  ASSERT_TRUE(ImagerSession_SaveAs(handle.get(), ToNarrow(copy).c_str(), options));
  // The options still belong to the caller after the conversion: the done flag is read from them
  // before they are destroyed.
  EXPECT_TRUE(options->done);
  SaveAsOptions_Destroy(options);

  HandleHolder reopened(ImagerSession_Create());
  // The path given to SaveAs had no extension, so the copy is opened under the name with the one
  // the writer added.
  ASSERT_TRUE(ImagerSession_Open(reopened.get(), ToNarrow(copy + L".ats").c_str(), 0));
  EXPECT_EQ(ImagerSession_GetFrameCount(reopened.get()), 3u);
  ASSERT_TRUE(ImagerSession_ReadFrame(reopened.get(), 1));
  TypedBufferHandle values = ImagerSession_GetCurrentValuesBuffer(reopened.get());
  // Pixel 7 of frame 1 holds 1000 + 7 = 1007, which shows that both the frame order and the pixel
  // order survived the conversion.
  EXPECT_EQ(TypedBuffer_GetValue(values, 7), 1007.0);
  TypedBuffer_Destroy(values);
}

// Passes null to the flat functions. Queries answer with a neutral value such as 0, -1, a none
// constant or null, and functions without a result simply have to return.
TEST(ImagerSessionFormats, FlatFunctionsCheckTheirPointers)
{
  EXPECT_FALSE(ImagerSession_Open(nullptr, "x", 0));
  EXPECT_FALSE(ImagerSession_ReadFrame(nullptr, 0));
  EXPECT_FALSE(ImagerSession_Reconvert(nullptr));
  EXPECT_FALSE(ImagerSession_SaveAs(nullptr, "x", nullptr));
  EXPECT_EQ(ImagerSession_GetWidth(nullptr), 0);
  EXPECT_EQ(ImagerSession_GetPixelType(nullptr), int32_t(EElementType::none));
  EXPECT_EQ(ImagerSession_GetStreamUnit(nullptr), UnitNone);
  EXPECT_EQ(ImagerSession_GetPresetOfFrame(nullptr, 0), -1);
  EXPECT_EQ(ImagerSession_GetCurrentFrame(nullptr), -1);
  EXPECT_EQ(ImagerSession_GetAvailableUnit(nullptr, 0), UnitNone);
  EXPECT_EQ(ImagerSession_GetRawFrameBuffer(nullptr), nullptr);
  EXPECT_EQ(ImagerSession_GetSubFrameBuffer(nullptr, 0), nullptr);
  EXPECT_EQ(ImagerSession_GetObjectParameters(nullptr), nullptr);
  EXPECT_EQ(ImagerSession_GetRoiList(nullptr), nullptr);
  EXPECT_EQ(ImagerSession_GetReduceObjectSet(nullptr), nullptr);
  // The value 7 must still be there afterwards: a search on a null handle fails without touching
  // its outputs.
  uint32_t index = 7;
  bool end = false;
  EXPECT_FALSE(ImagerSession_FindFirstFrame(nullptr, -1, &index, &end, 0));
  EXPECT_EQ(index, 7u);
  int32_t unit = 0;
  int32_t scale = 0;
  // Unlike the search, this function does fill its outputs for a null handle, with the values that
  // stand for no unit and no valid scale.
  ImagerSession_GetUnitAndTemperatureType(nullptr, &unit, &scale);
  EXPECT_EQ(unit, UnitNone);
  EXPECT_EQ(scale, int32_t(ETempType::Error));
  // Null outputs are accepted as well, so a caller may leave out what it doesn't need.
  ImagerSession_GetUnitAndTemperatureType(nullptr, nullptr, nullptr);
  ImagerSession_Close(nullptr);
  ImagerSession_SetObjectParametersOverride(nullptr, nullptr);
  ImagerSession_ClearObjectParametersOverride(nullptr);
  ImagerSession_SetExternalAllocator(nullptr, nullptr);
  ImagerSession_Destroy(nullptr);

  HandleHolder handle(ImagerSession_Create());
  // From here on the handle is valid but has no recording open. A null path and a conversion
  // without a source both have to fail.
  EXPECT_FALSE(ImagerSession_Open(handle.get(), nullptr, 0));
  EXPECT_FALSE(ImagerSession_SaveAs(handle.get(), "x", nullptr));
  // The override from a holder of object parameters, and its copy back.
  reduce::SReduceObjectHandle* values = reduce::ObjectParametersCreate();
  reduce::ObjectParametersSetDistance(values, 7.0f);
  // The override belongs to the session and not to a recording, so it can be set and read back
  // while nothing is open.
  ImagerSession_SetObjectParametersOverride(handle.get(), values);
  reduce::SReduceObjectHandle* copy = ImagerSession_GetObjectParameters(handle.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(reduce::ObjectParametersGetDistance(copy), 7.0f);
  // The getter hands out a separate object with equal contents, so editing the returned parameters
  // doesn't alter the ones the caller passed in. Each of the two handles needs its own release.
  EXPECT_NE(copy->object, values->object);
  reduce::ReduceObjectHandleRelease(copy);
  reduce::ReduceObjectHandleRelease(values);
  // Passing null removes the override, after which this closed session has nothing left to return.
  ImagerSession_SetObjectParametersOverride(handle.get(), nullptr);
  EXPECT_EQ(ImagerSession_GetObjectParameters(handle.get()), nullptr);
}

// Checks the defaults, setters and callback of the conversion options without converting anything,
// then the ownership rules of the name lists.
TEST(ImagerSessionFormats, SaveAsOptionsAndNameLists)
{
  SSaveAsOptions* options = SaveAsOptions_Create();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(SaveAsOptions_GetPreset(options), -1);
  // The default last frame is the largest 32-bit number, so together with step 1 the defaults
  // leave out no frame at the end of a recording.
  EXPECT_EQ(SaveAsOptions_GetLastFrame(options), 0xFFFFFFFFu);
  EXPECT_EQ(SaveAsOptions_GetStep(options), 1u);
  SaveAsOptions_SetPreset(options, 2);
  SaveAsOptions_SetFirstFrame(options, 3);
  SaveAsOptions_SetLastFrame(options, 9);
  SaveAsOptions_SetStep(options, 4);
  EXPECT_EQ(SaveAsOptions_GetPreset(options), 2);
  EXPECT_EQ(SaveAsOptions_GetFirstFrame(options), 3u);
  EXPECT_EQ(SaveAsOptions_GetLastFrame(options), 9u);
  EXPECT_EQ(SaveAsOptions_GetStep(options), 4u);
  EXPECT_EQ(SaveAsOptions_GetWriterName(options), nullptr);
  SaveAsOptions_SetWriterName(options, "FITS");
  EXPECT_STREQ(SaveAsOptions_GetWriterName(options), "FITS");
  // A null name takes back the choice of a writer, and the getter then returns null again instead
  // of an empty string.
  SaveAsOptions_SetWriterName(options, nullptr);
  EXPECT_EQ(SaveAsOptions_GetWriterName(options), nullptr);
  // Cancel returns the state of the flag before the call: false the first time, and true the
  // second time because the flag is already set.
  EXPECT_FALSE(SaveAsOptions_Cancel(options));
  EXPECT_TRUE(SaveAsOptions_Cancel(options));

  // The progress cell reaches the caller's function with its data, and is
  // released when replaced.
  static int calls = 0;
  // The callback is a lambda without captures and can't reach the test's local variables, so it
  // records what it saw in statics.
  static void* seen = nullptr;
  int token = 0;
  SaveAsOptions_SetProgressCallback(
      options,
      [](uint32_t done, uint32_t total, void* user) {
        ++calls;
        seen = user;
        return done == total;
      },
      &token);
  ASSERT_NE(options->progress, nullptr);
  // The stored function is called with the stored user data, as a conversion would do it. The
  // callback's answer comes back unchanged: 1 of 2 gives false, 2 of 2 gives true.
  EXPECT_FALSE(options->progress(options->userData, 1, 2));
  EXPECT_TRUE(options->progress(options->userData, 2, 2));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, &token);
  SaveAsOptions_SetProgressCallback(options, nullptr, nullptr);
  EXPECT_EQ(options->progress, nullptr);
  // A callback is installed once more so that Destroy runs while one is still in place.
  SaveAsOptions_SetProgressCallback(
      options, [](uint32_t, uint32_t, void*) { return false; }, nullptr);
  SaveAsOptions_Destroy(options);
  SaveAsOptions_Destroy(nullptr);
  EXPECT_EQ(SaveAsOptions_GetPreset(nullptr), -1);
  EXPECT_FALSE(SaveAsOptions_Cancel(nullptr));

  NameList* readers = ImagerFactory_GetReaderNames();
  ASSERT_NE(readers, nullptr);
  ASSERT_GT(NameList_GetCount(readers), 0u);
  bool hasFits = false;
  for (uint32_t i = 0; i < NameList_GetCount(readers); ++i) {
    // Each name is a separate exported string that the caller has to free. The loop doesn't stop
    // at the match, so the remaining names are fetched and freed as well.
    char* name = NameList_GetName(readers, i);
    hasFits = hasFits || std::string(name) == "FITS";
    FreeExportedString(name);
  }
  EXPECT_TRUE(hasFits);
  // The count itself is the first index out of range; it gives null, and so there is no string to
  // free.
  EXPECT_EQ(NameList_GetName(readers, NameList_GetCount(readers)), nullptr);
  NameList_Destroy(readers);
  NameList* writers = ImagerFactory_GetWriterNames();
  EXPECT_GT(NameList_GetCount(writers), 0u);
  NameList_Destroy(writers);
  EXPECT_EQ(NameList_GetCount(nullptr), 0u);
  NameList_Destroy(nullptr);
}

// Saves a ROI and a palette with a recording held in memory and finds them again in a second
// session on the same file system.
TEST(ImagerSessionFormats, SettingsTravelWithAPtwRecording)
{
  test::CMemoryFileSystem fs;
  test::CPtwFileBuilder builder(kWidth, kHeight);
  // The third argument ends up as the pixel value: reading frame 1 below gives a minimum of 200.
  builder.AddFrame(1, 1, 100);
  builder.AddFrame(1, 2, 200);
  fs.Put(L"/r.ptw", builder.Build());
  {
    // The inner block destroys the first session before the second one opens, so the settings
    // found later can only have come from the file system.
    CImagerSession session;
    ASSERT_TRUE(session.Open(&fs, L"/r.ptw", 0));
    EXPECT_STREQ(session.GetFile()->GetTypeName(), "PTW");
    ASSERT_TRUE(session.ReadFrame(1, true));
    EXPECT_EQ(session.GetRoiList().GetImageRoi()->stats.minValue, 200.0);
    // The line runs between opposite corners of the 6 x 4 frame, where the last column is 5 and
    // the last row 3.
    session.GetRoiList().AddLineRoi({0, 0}, {5, 3});
    ASSERT_TRUE(session.GetPalette().LoadBuiltin("Arctic"));
    ASSERT_TRUE(session.SaveSettings());
  }
  CImagerSession session;
  ASSERT_TRUE(session.Open(&fs, L"/r.ptw", 0));
  // The list counts the whole-image ROI at index 0, which is there without being added, so the
  // stored line is number 1 of 2.
  ASSERT_EQ(session.GetRoiList().GetRoiCount(), 2u);
  EXPECT_EQ(session.GetRoiList().GetRoi(1)->type, reduce::ERoiType::Line);
  EXPECT_EQ(session.GetPalette().GetTitle(), "Arctic");
  EXPECT_EQ(session.GetSettingsUnit(), UnitCounts);
  // Unchanged settings are not written again.
  EXPECT_TRUE(session.SaveSettings());
}

} // namespace
} // namespace qor::file
