// The per-frame records (memory only) and the identity of every record class
// of the calibration and camera families in the factory.

#include "core/markup/Xml.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

// These tests fix what the record objects promise apart from their data: identity, constructed
// state, refusal to be stored, and which fields Clone and Reset carry over or clear. Objects come
// from the shared factory, either by type id through Create or by class through CreateInstance,
// and from a set that files them per preset. Within a test the order matters, because Clone is
// checked while the fields still hold marked values and Reset is then run on the same object. The
// record classes differ in what they do with version and preset, so an expectation from one test
// does not carry over to another.
template <typename T>
std::shared_ptr<T> New()
{
  return T::CreateInstance(CReduceObjectFactory::GetInstance());
}

// Runs one sequence of checks over a table with a row per class. The type id column is taken from
// the class itself, so the name and GUID text beside it are what catch a changed constant or a
// wrong factory registration.
TEST(CalibrationRecords, IdentityAndConstructedState)
{
  struct SIdentity
  {
    SGuid typeId;
    const char* name;
    const char* guidText;
    uint32_t version;
    // Only the AbateCfg row expects a fresh object to be valid already.
    bool valid;
    // False for the three per-frame records and true for the other rows.
    bool saveEnabled;
    // True only for the Ostrel and Tamberlow calibration rows.
    bool classFlag;
  };
  const SIdentity identities[] = {
      {CAbateCfgReduceObject::ClassTypeId, "AbateCfg", "{12C99632-E051-4922-B9A3-A7259271C94D}", 0x20000, true, true,
       false},
      {CPradoviFrameInfoReduceObject::ClassTypeId, "PradoviFrameInfo", "{CEE1192C-7D8C-4633-A143-F304E294AA57}",
       0x10000, false, false, false},
      {CFrameHeaderReduceObject::ClassTypeId, "FrameHeader", "{ABB88590-614E-41F8-9CE0-6ACA00BBA514}", 0x10000, false,
       false, false},
      {CQueltaCameraInfoReduceObject::ClassTypeId, "QueltaCameraInfo", "{B5C2E5E6-34B3-4171-9039-2270CEFEDB14}",
       0x10001, false, true, false},
      {CQueltaFactoryCalReduceObject::ClassTypeId, "QueltaFactoryCal", "{82ECA642-C98D-4083-8965-E92E386BA005}",
       0x10000, false, true, false},
      {CQueltaFrameInfoReduceObject::ClassTypeId, "QueltaFrameInfo", "{03873FE5-59D8-4BFC-A759-85BBB1B78A48}", 0x10000,
       false, false, false},
      {COstrelFactoryCalReduceObject::ClassTypeId, "OstrelFactoryCal", "{A2E5AE0D-AB11-489B-96C6-2B1C1A62F451}",
       0x10001, false, true, true},
      {CTamberlowFactoryCalReduceObject::ClassTypeId, "TamberlowFactoryCal", "{7ED232C7-2ECF-4552-BB67-D406D5E87E61}",
       0x10001, false, true, true},
      {CBrenorCameraInfoReduceObject::ClassTypeId, "BrenorCameraInfo", "{6471D16E-323A-4B50-92F9-5A76FAAA64FC}",
       0x10001, false, true, false},
      {CBrenorFactoryCalReduceObject::ClassTypeId, "BrenorFactoryCal", "{245A5CD5-2F58-4D08-90AC-FB6E78C7EC41}",
       0x10000, false, true, false},
      {CZentrikCameraInfoReduceObject::ClassTypeId, "ZentrikCameraInfo", "{84E9B7D2-502D-4473-17AF-E82144312F01}",
       0x10000, false, true, false},
  };
  const CReduceObjectFactory& factory = CReduceObjectFactory::GetInstance();
  for (const SIdentity& identity : identities) {
    SCOPED_TRACE(identity.name);
    EXPECT_EQ(GuidToString(identity.typeId), identity.guidText);
    EXPECT_EQ(factory.GetTypeName(identity.typeId), identity.name);
    const auto object = factory.Create(identity.typeId);
    // Fatal, because the following checks dereference the object.
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetTypeId(), identity.typeId);
    EXPECT_STREQ(object->GetName(), identity.name);
    EXPECT_EQ(object->version, identity.version);
    EXPECT_EQ(object->valid, identity.valid);
    EXPECT_EQ(object->saveEnabled, identity.saveEnabled);
    EXPECT_EQ(object->ClassFlag(), identity.classFlag);
    // A fresh object belongs to no frame and no preset, which is written as NoFrame and -1, while
    // its stream starts at 0.
    EXPECT_EQ(object->frame, NoFrame);
    EXPECT_EQ(object->preset, -1);
    EXPECT_EQ(object->stream, 0);
    // None of these records has an XML form: nothing is added to a document.
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFromString("<settings/>"));
    EXPECT_FALSE(object->SaveToXml(document));
    EXPECT_FALSE(object->LoadFromXml(document));
    EXPECT_EQ(document.GetCurrentNode()->GetChildCount(), 0u);
    const auto clone = object->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetTypeId(), identity.typeId);
    // The same type id at another address shows that Clone built a new object and did not hand
    // back the original.
    EXPECT_NE(clone.get(), object.get());
  }
}

// The second argument of GetTyped is the preset and the third allows creation, so each preset gets
// its own object on first request.
TEST(CalibrationRecords, SetsCreateThemPerPreset)
{
  CReduceObjectSet set;
  const auto cal2 = set.GetTyped<CTamberlowFactoryCalReduceObject>(0, 2, true);
  const auto cal3 = set.GetTyped<CTamberlowFactoryCalReduceObject>(0, 3, true);
  ASSERT_TRUE(cal2);
  ASSERT_TRUE(cal3);
  EXPECT_NE(cal2, cal3);
  EXPECT_EQ(cal2->preset, 2);
  // Creation is switched off here, so the lookup can only succeed if the set kept the first
  // object, and making the one for preset 3 must not have replaced it.
  EXPECT_EQ(set.GetTyped<CTamberlowFactoryCalReduceObject>(0, 2, false), cal2);
  // Preset -1 stands for no particular preset and is accepted as a key like the others.
  const auto merge = set.GetTyped<CAbateCfgReduceObject>(0, -1, true);
  ASSERT_TRUE(merge);
  EXPECT_TRUE(merge->valid);
}

// ---- Memory-only records ----

TEST(FrameRecords, HaveNoStoredForm)
{
  const std::shared_ptr<IReduceObject> records[] = {
      New<CFrameHeaderReduceObject>(), New<CPradoviFrameInfoReduceObject>(), New<CQueltaFrameInfoReduceObject>()};
  for (const auto& record : records) {
    SCOPED_TRACE(record->GetName());
    // Zero, two single bits and all bits set: no flag value tried here may make a fresh record
    // count as valid.
    for (const uint32_t flags : {0u, 0x08u, 0x10u, 0xFFFFFFFFu}) {
      EXPECT_FALSE(record->IsValid(flags));
    }
    CMemFile file;
    EXPECT_FALSE(record->Write(file, 0));
    EXPECT_EQ(file.GetSize(), 0u);
    // The file now holds 300 bytes, so the refusal below cannot come from missing data, and the
    // position must still be 0 afterwards.
    Load(file, Bytes(300, 1));
    EXPECT_FALSE(record->Read(file, 0x10000, 0));
    EXPECT_EQ(file.Tell(), 0);
    // The start values are not zero, so a refusal that cleared its outputs would be noticed as
    // well as one that updated them.
    uint32_t crc = 7;
    uint64_t size = 9;
    EXPECT_FALSE(record->CalcCrc32(crc, size, 0));
    EXPECT_EQ(crc, 7u);
    EXPECT_EQ(size, 9u);
  }
}

TEST(FrameHeaderReduceObject, ResetEmptiesAndCloneCopiesTheVersion)
{
  const auto header = New<CFrameHeaderReduceObject>();
  EXPECT_EQ(header->headerFormat, SGuid{});
  EXPECT_TRUE(header->headerBytes.empty());

  header->valid = true;
  // The format, like the fields around it, gets a value unlike its default, so a field that Clone
  // skips or Reset forgets shows up.
  header->headerFormat = MakeGuid(0xE71E484F, 0x1C37, 0x4BB8, 0xB4, 0xE2, 0xEB, 0xF0, 0x72, 0x74, 0x02, 0xF9);
  header->headerBytes.assign(64, 0x5A);
  header->frame = 12;
  header->preset = 2;
  header->stream = 3;
  header->version = 0x10007;
  header->saveEnabled = true;

  const auto clone = std::dynamic_pointer_cast<CFrameHeaderReduceObject>(header->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->headerBytes, header->headerBytes);
  EXPECT_EQ(clone->headerFormat, header->headerFormat);
  // This class copies the version, whereas the two frame info classes below give their clones the
  // constructed 0x10000.
  EXPECT_EQ(clone->version, 0x10007u);
  EXPECT_EQ(clone->frame, 12u);
  EXPECT_TRUE(clone->saveEnabled);

  // Reset has to empty the vector without releasing its memory, so that refilling up to the old
  // size needs no new allocation. Replacing the vector with a new one would fail the capacity
  // check.
  const std::size_t capacity = header->headerBytes.capacity();
  header->Reset();
  EXPECT_FALSE(header->valid);
  EXPECT_TRUE(header->headerBytes.empty());
  EXPECT_EQ(header->headerBytes.capacity(), capacity);
  EXPECT_EQ(header->headerFormat, SGuid{});
  EXPECT_EQ(header->frame, NoFrame);
  EXPECT_EQ(header->preset, -1);
  // Reset keeps the stream but sets frame, preset, version and saveEnabled back to their
  // constructed values.
  EXPECT_EQ(header->stream, 3);
  EXPECT_EQ(header->version, 0x10000u);
  EXPECT_FALSE(header->saveEnabled);
  header->headerBytes.assign(32, 1);
  EXPECT_EQ(header->headerBytes.size(), 32u);
}

TEST(PradoviFrameInfoReduceObject, CloneCopiesTheWordsPresent)
{
  const auto info = New<CPradoviFrameInfoReduceObject>();
  // Words run from 1000 to 1095, so a shifted copy and an uncopied zero word can both be told from
  // a correct one.
  for (int i = 0; i < 96; ++i)
    info->headerWords[i] = static_cast<uint16_t>(1000 + i);
  info->valid = true;
  info->preset = 4;
  info->version = 0x10009;
  struct SCase
  {
    uint16_t count;
    // The count the clone reports, limited to the 96 words the array holds.
    uint16_t clonedCount;
    int copied;
  };
  // A count of 40 copies words 0 to 39 as 1000 to 1039 and leaves words 40 to 95 at 0, although
  // the source has them filled. A count of 500 is cut to 96, which keeps the copy inside the
  // array.
  for (const SCase c : {SCase{96, 96, 96}, SCase{40, 40, 40}, SCase{0, 0, 0}, SCase{500, 96, 96}}) {
    SCOPED_TRACE(c.count);
    info->wordCount = c.count;
    const auto clone = std::dynamic_pointer_cast<CPradoviFrameInfoReduceObject>(info->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->wordCount, c.clonedCount);
    for (int i = 0; i < 96; ++i)
      EXPECT_EQ(clone->headerWords[i], i < c.copied ? 1000 + i : 0) << i;
    EXPECT_TRUE(clone->valid);
    EXPECT_EQ(clone->preset, 4);
    // The source says 0x10009, so the clone's version comes from construction and not from the
    // copy.
    EXPECT_EQ(clone->version, 0x10000u);
  }
  info->Reset();
  EXPECT_EQ(info->wordCount, 0);
  EXPECT_EQ(info->headerWords[95], 0);
  EXPECT_FALSE(info->valid);
  // The preset survives this Reset, unlike that of the frame header record.
  EXPECT_EQ(info->preset, 4);
}

TEST(QueltaFrameInfoReduceObject, CloneCopiesEveryFieldAndResetClearsThem)
{
  const auto info = New<CQueltaFrameInfoReduceObject>();
  info->statusWord = 3;
  info->timeStamp = -5;
  // Needs 41 bits, so a copy through a 32-bit variable would lose it.
  info->frameCounter = 1LL << 40;
  info->sensorTemp[3] = 300.0f;
  info->integrationTime = 125.0f;
  // Lies above 0x7FFF, so handling it as a signed 16-bit value would turn it negative.
  info->trailerWord = 0xBEEF;
  info->lockinMeanValue[2] = -7;
  info->irigYear = 26;
  info->irigMicroseconds = 999999;
  info->valid = true;
  info->stream = 2;
  info->version = 0x10003;
  const auto clone = std::dynamic_pointer_cast<CQueltaFrameInfoReduceObject>(info->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->statusWord, 3);
  EXPECT_EQ(clone->timeStamp, -5);
  EXPECT_EQ(clone->frameCounter, 1LL << 40);
  EXPECT_EQ(clone->sensorTemp[3], 300.0f);
  EXPECT_EQ(clone->integrationTime, 125.0f);
  EXPECT_EQ(clone->trailerWord, 0xBEEF);
  EXPECT_EQ(clone->lockinMeanValue[2], -7);
  EXPECT_EQ(clone->irigYear, 26);
  EXPECT_EQ(clone->irigMicroseconds, 999999);
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->stream, 2);
  EXPECT_EQ(clone->version, 0x10000u);

  info->Reset();
  EXPECT_FALSE(info->valid);
  EXPECT_EQ(info->timeStamp, 0);
  EXPECT_EQ(info->sensorTemp[3], 0.0f);
  EXPECT_EQ(info->lockinMeanValue[2], 0);
  EXPECT_EQ(info->irigMicroseconds, 0);
  EXPECT_EQ(info->stream, 2);
  // Reset leaves stream and version alone here, so the version is still the 0x10003 set above even
  // though the clone did not receive it.
  EXPECT_EQ(info->version, 0x10003u);
}

} // namespace
