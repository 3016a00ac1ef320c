// The flat interface of the source description and the record patches.

#include "core/reduce/SourceInfoFlat.h"
#include "core/base/ExportString.h"
#include "core/io/MemFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

// Exported texts as std::string, released at once.
std::string Take(char* text)
{
  // A null pointer gets its own marker, so that a getter which fails can be told from one that
  // returns an empty text, as the camera class does below.
  if (text == nullptr)
    return "<null>";
  // The copy has to be made before the release, because the exported buffer belongs to the caller
  // only until FreeExportedString.
  std::string copy(text);
  FreeExportedString(text);
  return copy;
}

// Gives direct access to the object behind a handle, so tests can change fields the flat interface
// only reads. The handle must not be null, and an object of another class makes the reference cast
// throw std::bad_cast. The reference is good only while something still shares the object.
CSourceInfoReduceObject& InfoIn(SReduceObjectHandle* handle)
{
  return dynamic_cast<CSourceInfoReduceObject&>(*handle->object);
}

TEST(SourceInfoFlat, HandlesThatHoldNoDescriptionGiveTheFailureValues)
{
  SReduceObjectHandle* fov =
      MakeReduceObjectHandle(CReduceObjectFactory::GetInstance().Create(CFOVReduceObject::ClassTypeId));
  ASSERT_NE(fov, nullptr);
  // A null handle and a handle on a field-of-view object go through the same checks: a getter must
  // look at the class of the object, not just at the pointer.
  for (const SReduceObjectHandle* handle :
       {static_cast<const SReduceObjectHandle*>(nullptr), static_cast<const SReduceObjectHandle*>(fov)}) {
    EXPECT_EQ(SourceInfoGetTypeId(handle), NullGuid());
    EXPECT_EQ(SourceInfoGetAdBits(handle), 0);
    EXPECT_EQ(SourceInfoGetCameraName(handle), nullptr);
    EXPECT_EQ(SourceInfoGetLensSerial(handle), nullptr);
    EXPECT_EQ(SourceInfoGetMapDatum(handle), nullptr);
    EXPECT_FALSE(SourceInfoIsSplitStream(handle));
    EXPECT_EQ(SourceInfoGetPixelType(handle), EElementType::none);
    EXPECT_EQ(SourceInfoGetUnit(handle), UnitNone);
    EXPECT_EQ(SourceInfoGetTempType(handle), ETempType::Error);
    EXPECT_EQ(SourceInfoGetWidth(handle), 0);
    EXPECT_EQ(SourceInfoGetSourceRect(handle), CRect());
    EXPECT_EQ(SourceInfoGetPixelFormat(handle), NullGuid());
    EXPECT_EQ(SourceInfoGetStartTime(handle).year, 0);
    EXPECT_FALSE(SourceInfoIsGpsValid(handle));
    EXPECT_EQ(SourceInfoGetLatitude(handle), 0.0);
    EXPECT_FALSE(SourceInfoIsPresetEnabled(handle, 0));
    EXPECT_EQ(SourceInfoGetFrameRate(handle, 0), 0.0f);
    EXPECT_FALSE(SourceInfoGetExtraRange1(handle).valid);
  }
  ReduceObjectHandleRelease(fov);
  // Asking for creation does not help when there is no set to put the object in.
  EXPECT_EQ(ReduceObjectSetGetSourceInfo(nullptr, true), nullptr);
}

TEST(SourceInfoFlat, GettersReadTheObject)
{
  SReduceObjectHandle* handle = SourceInfoCreate();
  ASSERT_NE(handle, nullptr);
  CSourceInfoReduceObject& info = InfoIn(handle);
  EXPECT_EQ(SourceInfoGetTypeId(handle), CSourceInfoReduceObject::ClassTypeId);
  EXPECT_EQ(Take(SourceInfoGetCameraName(handle)), "Unknown Camera");
  EXPECT_EQ(Take(SourceInfoGetCameraClass(handle)), "");
  EXPECT_EQ(Take(SourceInfoGetMapDatum(handle)), "WGS84");
  EXPECT_EQ(SourceInfoGetPixelType(handle), EElementType::UInt16);
  EXPECT_EQ(SourceInfoGetUnit(handle), UnitCounts);
  EXPECT_TRUE(SourceInfoIsPresetEnabled(handle, 0));
  // Preset 7 is not enabled by default, but its frame rate still reads 1, so the getter does not
  // depend on the enabled flag.
  EXPECT_EQ(SourceInfoGetFrameRate(handle, 7), 1.0f);

  info.adBits = 14;
  info.lensName = "Lens";
  info.filterCode = "F-7";
  info.width = 320;
  info.framesPerSuperframe = 4;
  info.sourceRect = CRect(1, 2, 3, 4);
  info.tempType = ETempType::Rankine;
  info.startTime = CDateTime(SDate(2020, 2, 29), STimeOfDay(1, 2, 3, 4, 5), CDateTime::Utc);
  // The order is enabled, integration time and its flag, frame rate and its flag, frame count,
  // then the range flag with minimum and maximum.
  info.presets[5] = {true, 2.5, true, 30.0f, true, 99, true, 270.0, 320.0};
  info.gps.SetValid(true);
  info.gps.SetLatitude(10.0, 'S');
  info.gps.SetLongitude(20.0, 'W');
  info.extraRange2 = {1.0, 2.0, true};
  info.hasVisualImage = true;

  EXPECT_EQ(SourceInfoGetAdBits(handle), 14);
  EXPECT_EQ(Take(SourceInfoGetLensName(handle)), "Lens");
  EXPECT_EQ(Take(SourceInfoGetFilterCode(handle)), "F-7");
  EXPECT_EQ(SourceInfoGetWidth(handle), 320);
  EXPECT_EQ(SourceInfoGetFramesPerSuperframe(handle), 4);
  EXPECT_EQ(SourceInfoGetSourceRect(handle), CRect(1, 2, 3, 4));
  EXPECT_EQ(SourceInfoGetTempType(handle), ETempType::Rankine);
  const SDateTimeParts parts = SourceInfoGetStartTime(handle);
  EXPECT_EQ(parts.year, 2020);
  // Days count from 1: 31 in January plus 29 in February of the leap year 2020 give 60.
  EXPECT_EQ(parts.dayOfYear, 60);
  EXPECT_EQ(parts.microsecond, 5);
  EXPECT_TRUE(SourceInfoIsPresetEnabled(handle, 5));
  EXPECT_EQ(SourceInfoGetIntegrationTime(handle, 5), 2.5);
  EXPECT_EQ(SourceInfoGetFrameCount(handle, 5), 99u);
  EXPECT_EQ(SourceInfoGetRangeMax(handle, 5), 320.0);
  EXPECT_TRUE(SourceInfoIsGpsValid(handle));
  // The flat getters return signed degrees, so 10 with the letter S reads -10 and 20 with W reads
  // -20.
  EXPECT_EQ(SourceInfoGetLatitude(handle), -10.0);
  EXPECT_EQ(SourceInfoGetLongitude(handle), -20.0);
  EXPECT_EQ(SourceInfoGetExtraRange2(handle), (SSourceExtraRange{1.0, 2.0, true}));
  EXPECT_TRUE(SourceInfoHasVisualImage(handle));
  // Valid presets are 0 to 7. The values -1 and 8 lie just outside on either side and must give
  // the failure value instead of reaching past the array.
  for (int32_t preset : {-1, 8, 1000}) {
    EXPECT_FALSE(SourceInfoIsPresetEnabled(handle, preset));
    EXPECT_EQ(SourceInfoGetFrameCount(handle, preset), 0u);
    EXPECT_EQ(SourceInfoGetRangeMax(handle, preset), 0.0);
  }
  ReduceObjectHandleRelease(handle);
}

TEST(SourceInfoFlat, SetGetterSharesTheSetsObject)
{
  CReduceObjectSet* set = ReduceObjectSetCreate();
  ASSERT_NE(set, nullptr);
  // Without the create flag an empty set stays empty and the result is null; with it, the new
  // object is also added to the set, hence the count of 1.
  EXPECT_EQ(ReduceObjectSetGetSourceInfo(set, false), nullptr);
  SReduceObjectHandle* handle = ReduceObjectSetGetSourceInfo(set, true);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(set->GetCount(), 1u);
  InfoIn(handle).height = 77;
  // Set and handle share ownership of the object. Destroying the set drops one share only, so the
  // handle still has to be released on its own.
  ReduceObjectSetDestroy(set);
  EXPECT_EQ(SourceInfoGetHeight(handle), 77) << "the handle keeps its share after the set is gone";
  ReduceObjectHandleRelease(handle);
}

// Turns an object into the raw bytes that the patch functions work on.
std::vector<uint8_t> StoredRecord(const CSourceInfoReduceObject& info)
{
  CMemFile file;
  EXPECT_TRUE(info.Write(file, 0));
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

CSourceInfoReduceObject ReadBack(const std::vector<uint8_t>& record)
{
  CMemFile file;
  file.Write(record.data(), static_cast<uint32_t>(record.size()));
  // Writing leaves the position at the end of the file; without the rewind, Read would find
  // nothing.
  file.Rewind();
  CSourceInfoReduceObject info;
  EXPECT_TRUE(info.Read(file, 0x20000, 0));
  return info;
}

TEST(SourceInfoFlat, RecordPatchesSetFrameCountsAndSuperframe)
{
  CSourceInfoReduceObject info;
  std::vector<uint8_t> record = StoredRecord(info);
  // A count above zero also enables its preset and a zero disables it. With three counts, presets
  // 0 to 2 are touched and preset 3 keeps its stored state.
  const uint32_t counts[] = {10, 0, 30};
  ASSERT_TRUE(SourceInfoRecordSetFrameCounts(record.data(), record.size(), counts, 3));
  ASSERT_TRUE(SourceInfoRecordSetSuperframe(record.data(), record.size(), 1280, 1024, 4));
  CSourceInfoReduceObject patched = ReadBack(record);
  EXPECT_TRUE(patched.presets[0].enabled);
  EXPECT_EQ(patched.presets[0].frameCount, 10u);
  EXPECT_FALSE(patched.presets[1].enabled);
  EXPECT_TRUE(patched.presets[2].enabled);
  EXPECT_EQ(patched.presets[2].frameCount, 30u);
  EXPECT_FALSE(patched.presets[3].enabled) << "beyond the count nothing changes";
  EXPECT_EQ(patched.superframeWidth, 1280);
  EXPECT_EQ(patched.superframeHeight, 1024);
  EXPECT_EQ(patched.framesPerSuperframe, 4);

  // With the dual-read flag the enabled bytes stay as they are.
  info.dualReadStream = true;
  record = StoredRecord(info);
  ASSERT_TRUE(SourceInfoRecordSetFrameCounts(record.data(), record.size(), counts, 3));
  patched = ReadBack(record);
  EXPECT_TRUE(patched.presets[0].enabled);
  // The count of 30 is still written, but preset 2 stays disabled as it was stored; only preset 0
  // is enabled, by default.
  EXPECT_FALSE(patched.presets[2].enabled);
  EXPECT_EQ(patched.presets[2].frameCount, 30u);
}

TEST(SourceInfoFlat, RecordPatchesRefuseWhatTheyCannotPatch)
{
  std::vector<uint8_t> record = StoredRecord(CSourceInfoReduceObject());
  const std::vector<uint8_t> original = record;
  // One count more than the eight presets a record holds.
  const uint32_t nine[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(SourceInfoRecordSetFrameCounts(nullptr, 2048, nine, 1));
  EXPECT_FALSE(SourceInfoRecordSetFrameCounts(record.data(), 2047, nine, 1));
  EXPECT_FALSE(SourceInfoRecordSetFrameCounts(record.data(), record.size(), nine, 9));
  EXPECT_FALSE(SourceInfoRecordSetFrameCounts(record.data(), record.size(), nullptr, 1));
  EXPECT_FALSE(SourceInfoRecordSetSuperframe(nullptr, 2048, 1, 1, 1));
  EXPECT_FALSE(SourceInfoRecordSetSuperframe(record.data(), 1536, 1, 1, 1));
  // A refused patch must not have changed a single byte, not even part of the fields before the
  // refusal.
  EXPECT_EQ(record, original);
  // Eight counts are the upper limit and still accepted.
  EXPECT_TRUE(SourceInfoRecordSetFrameCounts(record.data(), record.size(), nine, 8));
}

} // namespace
