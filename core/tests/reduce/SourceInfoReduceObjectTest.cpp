// Stored forms, CRC, defaults, cloning and the position record of the source
// description.

#include "core/reduce/SourceInfoReduceObject.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/GpsRecord.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr SGuid kYuy2 = MakeGuid(0x30983C2C, 0x6406, 0x41A5, 0x83, 0xDE, 0xC5, 0x60, 0x7B, 0x7A, 0x23, 0xA5);
constexpr SGuid kRgb8 = MakeGuid(0xA62531FA, 0x1FB9, 0x4384, 0xA0, 0xB5, 0xE8, 0x8F, 0xE5, 0x9B, 0xB9, 0xB3);
// Its sixteen bytes all differ, so a GUID read in the wrong byte order cannot pass for the right
// one. It also differs from the default pixel format, which makes it show whether a format was
// really read or kept.
constexpr SGuid kSomeFormat = MakeGuid(0x01020304, 0x0506, 0x0708, 9, 10, 11, 12, 13, 14, 15, 16);

std::shared_ptr<CSourceInfoReduceObject> NewInfo()
{
  return CSourceInfoReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// Returns the stored form of an object as bytes. If nothing was written the result is empty, and
// no arithmetic is done on the data pointer of an empty file.
Bytes Written(const IReduceObject& object)
{
  CMemFile file;
  EXPECT_TRUE(object.Write(file, 0));
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

CMemFile FileOf(const Bytes& bytes, bool swap = false)
{
  CMemFile file;
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  // Set after the bytes are in place, so the flag is in force only for the reads that follow. The
  // bytes themselves are meant to stay exactly as given.
  file.SwapBytes = swap;
  return file;
}

// Reads a value in the byte order of the machine. Fields of the record are packed, with a GUID at
// offset 101 for instance, so memcpy is used instead of a cast to a possibly misaligned pointer.
// There is no range check: offset plus the size of T must lie within the bytes.
template <typename T>
T Get(const Bytes& bytes, std::size_t offset)
{
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Counterpart of Get, with the same need for an offset inside the bytes. It overwrites in place
// and does not grow the vector.
template <typename T>
void Put(Bytes& bytes, std::size_t offset, T value)
{
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Plain bit-by-bit CRC-32 as a second opinion on the result of CalcCrc32. The register starts with
// all bits set and is inverted at the end, so no input gives 0 and the text "123456789" gives
// 0xCBF43926.
uint32_t ReferenceCrc32(const Bytes& bytes)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    // Each step shifts out the lowest bit and mixes in the reflected polynomial if that bit was 1.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

// A description with every stored field away from its default.
void FillAll(CSourceInfoReduceObject& info)
{
  info.adBits = 14;
  info.cameraName = "Camera A";
  info.splitStream = true;
  info.superframeStream = true;
  info.dualReadStream = true;
  info.auxCode = 7;
  // Values grow with the index so that swapped or shifted presets show up. The fractions are
  // multiples of a quarter, which binary floating point holds exactly, so the tests can compare
  // with plain equality.
  for (std::size_t i = 0; i < CSourceInfoReduceObject::PresetCount; ++i) {
    SSourceRangeInfo& p = info.presets[i];
    p.enabled = i % 2 == 0;
    p.integrationTime = 0.25 * static_cast<double>(i + 1);
    p.integrationTimeValid = true;
    p.frameRate = 50.0f + static_cast<float>(i);
    // One flag differs from the rest, so a reader that takes it from the wrong preset is noticed.
    p.frameRateValid = i != 3;
    p.frameCount = 1000u + static_cast<uint32_t>(i);
    p.rangeValid = true;
    p.rangeMin = 250.5 + static_cast<double>(i);
    p.rangeMax = 400.25 + static_cast<double>(i);
  }
  info.pixelType = EElementType::Flt32;
  info.width = 640;
  info.height = 512;
  // A negative left edge checks that the coordinates are stored with their sign.
  info.sourceRect = CRect(-1, 2, 641, 514);
  info.sourceRectFlag = true;
  info.pixelFormat = kSomeFormat;
  info.auxValue = -3;
  info.unit = UnitTemperatureFactory;
  info.tempType = ETempType::Kelvin;
  info.frameWidth = 648;
  info.frameHeight = 516;
  info.superframeWidth = 1296;
  info.superframeHeight = 1032;
  info.framesPerSuperframe = 4;
  // Milliseconds and microseconds are both set, to show that the stored time keeps more than whole
  // milliseconds.
  info.startTime = CDateTime(SDate(2021, 6, 30), STimeOfDay(23, 59, 58, 123, 456), CDateTime::Utc);
  info.timeValid = true;
  info.cameraModel = "Model";
  info.cameraCode = "CC";
  info.cameraSerial = "S-1";
  info.lensName = "Lens 25 mm";
  info.lensCode = "LC";
  info.lensSerial = "LS";
  info.filterName = "Filter";
  info.filterCode = "FC";
  info.filterSerial = "FS";
  info.lensFilterName = "LF name";
  info.lensFilterCode = "LFC";
  info.lensFilterSerial = "LFS";
  info.cameraClass = "Class";
  info.extraRange1 = {1.5, 2.5, true};
  info.extraRange2 = {-4.0, 8.0, false};
}

// Compares what the record stores and leaves out valid, version, gps and hasVisualImage, which
// Read or Clone treat differently. A new stored field belongs both here and in FillAll, or its
// loss would go unnoticed. EXPECT instead of ASSERT lets one run report each field that differs.
void ExpectSameStoredFields(const CSourceInfoReduceObject& a, const CSourceInfoReduceObject& b)
{
  EXPECT_EQ(a.adBits, b.adBits);
  EXPECT_EQ(a.cameraName, b.cameraName);
  EXPECT_EQ(a.splitStream, b.splitStream);
  EXPECT_EQ(a.superframeStream, b.superframeStream);
  EXPECT_EQ(a.dualReadStream, b.dualReadStream);
  EXPECT_EQ(a.auxCode, b.auxCode);
  EXPECT_EQ(a.presets, b.presets);
  EXPECT_EQ(a.pixelType, b.pixelType);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.sourceRect, b.sourceRect);
  EXPECT_EQ(a.sourceRectFlag, b.sourceRectFlag);
  EXPECT_EQ(a.pixelFormat, b.pixelFormat);
  EXPECT_EQ(a.auxValue, b.auxValue);
  EXPECT_EQ(a.unit, b.unit);
  EXPECT_EQ(a.tempType, b.tempType);
  EXPECT_EQ(a.frameWidth, b.frameWidth);
  EXPECT_EQ(a.frameHeight, b.frameHeight);
  EXPECT_EQ(a.superframeWidth, b.superframeWidth);
  EXPECT_EQ(a.superframeHeight, b.superframeHeight);
  EXPECT_EQ(a.framesPerSuperframe, b.framesPerSuperframe);
  // Compared as file times, the form in which the record holds the moment.
  EXPECT_EQ(a.startTime.ToFileTime(), b.startTime.ToFileTime());
  EXPECT_EQ(a.timeValid, b.timeValid);
  EXPECT_EQ(a.cameraModel, b.cameraModel);
  EXPECT_EQ(a.cameraCode, b.cameraCode);
  EXPECT_EQ(a.cameraSerial, b.cameraSerial);
  EXPECT_EQ(a.lensName, b.lensName);
  EXPECT_EQ(a.lensCode, b.lensCode);
  EXPECT_EQ(a.lensSerial, b.lensSerial);
  EXPECT_EQ(a.filterName, b.filterName);
  EXPECT_EQ(a.filterCode, b.filterCode);
  EXPECT_EQ(a.filterSerial, b.filterSerial);
  EXPECT_EQ(a.lensFilterName, b.lensFilterName);
  EXPECT_EQ(a.lensFilterCode, b.lensFilterCode);
  EXPECT_EQ(a.lensFilterSerial, b.lensFilterSerial);
  EXPECT_EQ(a.cameraClass, b.cameraClass);
  EXPECT_EQ(a.extraRange1, b.extraRange1);
  EXPECT_EQ(a.extraRange2, b.extraRange2);
}

TEST(SourceInfoReduceObject, IsRegisteredUnderItsNameAndGuid)
{
  CReduceObjectFactory& factory = CReduceObjectFactory::GetInstance();
  EXPECT_EQ(factory.GetTypeName(CSourceInfoReduceObject::ClassTypeId), "SourceInfo");
  std::shared_ptr<IReduceObject> object = factory.CreateByName("SourceInfo");
  ASSERT_TRUE(object);
  // The factory hands out the interface, so only the cast proves which class the name leads to.
  EXPECT_NE(dynamic_cast<CSourceInfoReduceObject*>(object.get()), nullptr);
  EXPECT_EQ(GuidToString(object->GetTypeId()), "{344ED254-76DC-4B4C-B47B-3548A6837C26}");
}

TEST(SourceInfoReduceObject, NewObjectWritesTheDefaultRecord)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->valid);
  EXPECT_EQ(info->version, 0x20000u);
  EXPECT_EQ(info->preset, -1);
  EXPECT_FALSE(info->startTime.IsValid());

  const Bytes record = Written(*info);
  ASSERT_EQ(record.size(), 2048u);
  // The record begins with its own size and version, and the reader checks both fields.
  EXPECT_EQ(Get<uint32_t>(record, 0), 2048u);
  EXPECT_EQ(Get<uint32_t>(record, 4), 0x20000u);
  EXPECT_EQ(Get<int32_t>(record, 8), 16);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[12]), 14), "Unknown Camera");
  // The name field covers bytes 12 to 75. "Unknown Camera" takes 14 of them, so the zeros start at
  // 12 + 14 = 26.
  EXPECT_TRUE(std::all_of(record.begin() + 26, record.begin() + 76, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(record[79], 3) << "UInt16";
  EXPECT_EQ(Get<SGuid>(record, 101), CSourceInfoReduceObject::DefaultPixelFormat);
  EXPECT_EQ(Get<int64_t>(record, 133), -1) << "a cleared start time has no file time";
  EXPECT_EQ(record[464], 4);
  for (std::size_t i = 0; i < 8; ++i) {
    // Eight preset slots of 128 bytes follow the first 1024 bytes: slot 7 starts at 1920 and ends
    // at 2048, the size of the record. Only preset 0 is enabled by default, but the frame rate is
    // 1 in each slot.
    const std::size_t slot = 1024 + 128 * i;
    EXPECT_EQ(record[slot], i == 0 ? 1 : 0) << i;
    EXPECT_EQ(Get<float>(record, slot + 10), 1.0f) << i;
  }
  EXPECT_TRUE(std::all_of(record.begin() + 465, record.begin() + 1024, [](uint8_t b) { return b == 0; }));
}

TEST(SourceInfoReduceObject, CrcCoversExactlyTheStoredRecord)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  FillAll(*info);
  const Bytes record = Written(*info);
  uint32_t crc = 0;
  uint64_t size = 0;
  ASSERT_TRUE(info->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 2048u);
  // The CRC is taken over the same bytes that Write produces, including the size and version
  // fields at the front.
  EXPECT_EQ(crc, ReferenceCrc32(record));
  uint32_t again = 0;
  uint64_t againSize = 0;
  ASSERT_TRUE(info->CalcCrc32(again, againSize, 0x10));
  EXPECT_EQ(again, crc) << "the flags do not change the stored form";
  EXPECT_EQ(againSize, size);
}

TEST(SourceInfoReduceObject, CurrentRecordRoundTrips)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  FillAll(*info);
  info->gps.SetValid(true);
  CMemFile file = FileOf(Written(*info));

  std::shared_ptr<CSourceInfoReduceObject> back = NewInfo();
  // The target gets values opposite to the defaults first. If Read touched valid or
  // hasVisualImage, the checks below would see the change.
  back->valid = false;
  back->hasVisualImage = true;
  ASSERT_TRUE(back->Read(file, 0x20000, 0));
  ExpectSameStoredFields(*info, *back);
  EXPECT_EQ(back->startTime.GetMicrosecond(), 456);
  EXPECT_FALSE(back->valid) << "Read leaves valid to the container";
  EXPECT_FALSE(back->gps.IsValid()) << "the position is not part of the stored form";
  EXPECT_TRUE(back->hasVisualImage);
  // Read must consume the whole record, because whatever the container stored next starts right
  // there.
  EXPECT_EQ(file.Tell(), 2048);
}

TEST(SourceInfoReduceObject, TextsAreCutAtTheirFieldWidth)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  // Exactly as long as the field, so there is no room for a terminating zero, and the reader has
  // to stop at the width instead of looking for one.
  const std::string name64(64, 'n');
  info->cameraName = name64;
  info->cameraCode = "0123456789abcdefXYZ"; // 19 bytes into 16
  info->lensName = std::string(40, 'l');
  Bytes record = Written(*info);
  EXPECT_EQ(record[12 + 63], 'n');
  // Byte 76 lies just past the name field (12 + 64). Its zero belongs to the next field, which is
  // false here, and does not end the name.
  EXPECT_EQ(record[76], 0) << "the next field follows without a terminator";

  std::shared_ptr<CSourceInfoReduceObject> back = NewInfo();
  CMemFile file = FileOf(record);
  ASSERT_TRUE(back->Read(file, 0x20000, 0));
  EXPECT_EQ(back->cameraName, name64);
  EXPECT_EQ(back->cameraCode, "0123456789abcdef");
  EXPECT_EQ(back->lensName, std::string(32, 'l'));

  // With 65 characters the last one is dropped, and the name reads back as the same 64.
  info->cameraName = name64 + "x";
  CMemFile longer = FileOf(Written(*info));
  ASSERT_TRUE(back->Read(longer, 0x20000, 0));
  EXPECT_EQ(back->cameraName, name64);

  // A text (of the oldest form) that holds a zero byte is stored up to it.
  info->cameraName = std::string("ab\0cd", 5);
  record = Written(*info);
  EXPECT_EQ(record[14], 0);
  // Offset 15 is where the "c" would be; zero shows that nothing behind the embedded zero is
  // stored.
  EXPECT_EQ(record[15], 0);
}

TEST(SourceInfoReduceObject, ShortRecordHasFourPresetsAndTheOlderCode)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  FillAll(*info);
  Bytes record = Written(*info);
  // The short form ends after four presets: 1024 + 4 * 128 = 1536. Size and version fields have to
  // be changed along with the length, or Read would refuse the record.
  record.resize(1536);
  Put<uint32_t>(record, 0, 1536);
  Put<uint32_t>(record, 4, 0x10002);
  // This byte holds the auxCode of the current form. The short form must ignore the 9 and report 4
  // instead.
  record[464] = 9;

  std::shared_ptr<CSourceInfoReduceObject> back = NewInfo();
  // Filled beforehand, so that presets 4 to 7 hold old values which Read has to clear.
  FillAll(*back);
  CMemFile file = FileOf(record);
  ASSERT_TRUE(back->Read(file, 0x10002, 0));
  EXPECT_EQ(file.Tell(), 1536);
  EXPECT_EQ(back->auxCode, 4);
  EXPECT_EQ(back->cameraName, "Camera A");
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(back->presets[i], info->presets[i]) << i;
  for (std::size_t i = 4; i < 8; ++i) {
    EXPECT_FALSE(back->presets[i].enabled) << i;
    EXPECT_EQ(back->presets[i].frameCount, 0u) << i;
    // Clearing is not the same as going back to the defaults, where the frame rate would be 1.
    EXPECT_EQ(back->presets[i].frameRate, 0.0f) << "cleared records are all zero";
  }
}

TEST(SourceInfoReduceObject, RecordsOfTheWrongSizeOrVersionAreRefused)
{
  struct SCase
  {
    const char* what;
    std::size_t bytes;      // bytes offered
    uint32_t sizeField;     // the record's size field
    uint32_t versionField;  // the record's version field
    uint32_t storedVersion; // the version the container names
    bool accepted;
  };
  // The version named by the container picks the layout, and the record's own size and version
  // must then fit that layout: 2048 bytes with 0x20000 to 0x2FFFF, or 1536 bytes with 0x10001 to
  // 0x1FFFF. A right size field does not help when fewer bytes follow, as the truncated case with
  // 2000 bytes shows.
  const SCase cases[] = {
      {"current record", 2048, 2048, 0x20000, 0x20000, true},
      {"highest current version", 2048, 2048, 0x2FFFF, 0x2FFFF, true},
      {"record version 0x30000", 2048, 2048, 0x30000, 0x20000, false},
      {"size field 2047", 2048, 2047, 0x20000, 0x20000, false},
      {"truncated record", 2000, 2048, 0x20000, 0x20000, false},
      {"short record as current", 1536, 1536, 0x20000, 0x20000, false},
      {"short record", 1536, 1536, 0x10001, 0x10001, true},
      {"highest short version", 1536, 1536, 0x1FFFF, 0x1FFFF, true},
      {"short record version 0x20000", 1536, 1536, 0x20000, 0x10001, false},
      {"current size in the short layout", 2048, 2048, 0x10001, 0x10001, false},
  };
  std::shared_ptr<CSourceInfoReduceObject> source = NewInfo();
  const Bytes full = Written(*source);
  for (const SCase& c : cases) {
    Bytes bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(std::min(c.bytes, full.size())));
    bytes.resize(c.bytes);
    Put<uint32_t>(bytes, 0, c.sizeField);
    Put<uint32_t>(bytes, 4, c.versionField);
    CMemFile file = FileOf(bytes);
    // A fresh object for each case, so nothing read earlier can influence the result.
    std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
    EXPECT_EQ(info->Read(file, c.storedVersion, 0), c.accepted) << c.what;
  }
}

TEST(SourceInfoReduceObject, StoredBytesOutsideTheKnownCodesAreNoElementType)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  Bytes record = Written(*info);
  // An unknown code does not make Read fail; it only yields none. The object is reused on purpose:
  // after 9 has set Flt64, code 14 must replace it and not leave the old type standing.
  for (const auto& [stored, expected] : {std::pair<uint8_t, EElementType>{9, EElementType::Flt64},
                                         {14, EElementType::none},
                                         {15, EElementType::none},
                                         {200, EElementType::none}}) {
    record[79] = stored;
    CMemFile file = FileOf(record);
    ASSERT_TRUE(info->Read(file, 0x20000, 0));
    EXPECT_EQ(info->pixelType, expected) << int(stored);
  }
}

// The oldest stored form, built field by field in either byte order.
class COldestForm
{
public:
  // The byte order is fixed before the first write, since one order has to hold for the whole
  // form.
  explicit COldestForm(bool bigEndian) { m_file.SwapBytes = bigEndian; }

  // The type decides how many bytes are stored, so callers name it where the literal would
  // mislead: Value<uint16_t>(320) writes two bytes, while a plain Value(320) would write an int.
  // Returning the object allows the calls to be chained in stored order.
  template <typename T>
  COldestForm& Value(T value)
  {
    EXPECT_TRUE(m_file.WriteValue(value));
    return *this;
  }
  COldestForm& Text(const std::string& text)
  {
    EXPECT_TRUE(m_file.WriteString(text));
    return *this;
  }
  // For bytes without a byte order, such as a four-character code, which has to look the same in
  // both variants of the form.
  COldestForm& Raw(const char* bytes, uint32_t count)
  {
    EXPECT_TRUE(m_file.WriteBytes(bytes, count));
    return *this;
  }
  Bytes Get() const { return Bytes(m_file.GetData(), m_file.GetData() + m_file.GetSize()); }

private:
  CMemFile m_file;
};

// Builds a complete stored form for version 0 or 0x10000. The order of the calls is the format
// itself: moving one shifts each field after it. The values match the expectations of the test
// that reads them back.
Bytes OldestForm(uint32_t version, bool bigEndian, const char* fourCC = "UI16")
{
  COldestForm form(bigEndian);
  form.Value<int32_t>(12).Text("Old camera").Value(true).Value(false);
  form.Value<uint8_t>(2).Value<uint16_t>(320).Value<uint16_t>(240);
  form.Value<int32_t>(1).Value<int32_t>(2).Value<int32_t>(3).Value<int32_t>(4).Value(true); // top left bottom right
  // Version 0 names the pixel format by four characters, later versions of this form by a full
  // GUID. This is the only place where the two differ here.
  if (version == 0)
    form.Raw(fourCC, 4);
  else
    form.Value(kSomeFormat);
  form.Value<int32_t>(-9).Value<uint8_t>(4).Value<uint8_t>(1);
  form.Value<uint16_t>(330).Value<uint16_t>(250).Value<uint16_t>(660).Value<uint16_t>(500).Value<uint16_t>(2);
  const CDateTime time(SDate(2003, 2, 1), STimeOfDay(4, 5, 6, 7, 8), CDateTime::Utc);
  // The cast changes the type only; the eight stored bytes are those of the signed file time.
  form.Value<uint64_t>(static_cast<uint64_t>(time.ToFileTime())).Value(true);
  const char* texts[] = {"model",  "code",  "serial",  "lens", "lcode",  "lserial",
                         "filter", "fcode", "fserial", "lf",   "lfcode", "lfserial"};
  for (const char* text : texts)
    form.Text(text);
  // The form has four presets. For i = 3 the values are 4.5, 28, 103, 203 and 303, which the
  // reading test checks; only preset 1 is disabled.
  for (int i = 0; i < 4; ++i) {
    form.Value(i != 1).Value(1.5 * i).Value(true).Value(25.0f + static_cast<float>(i)).Value(false);
    form.Value<uint32_t>(100u + static_cast<uint32_t>(i)).Value(true).Value(200.0 + i).Value(300.0 + i);
  }
  return form.Get();
}

TEST(SourceInfoReduceObject, OldestFormReadsInEitherByteOrder)
{
  struct SCase
  {
    uint32_t version;
    bool bigEndian;
    SGuid expectedFormat;
  };
  for (const SCase& c : {SCase{0, false, CSourceInfoReduceObject::DefaultPixelFormat},
                         SCase{0, true, CSourceInfoReduceObject::DefaultPixelFormat},
                         SCase{0x10000, false, kSomeFormat}, SCase{0x10000, true, kSomeFormat}}) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << (c.bigEndian ? " big-endian" : ""));
    std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
    // These fields have no place in the oldest form. Setting them first shows which ones Read puts
    // to a default (auxCode and cameraClass) and which it leaves alone.
    info->auxCode = 9;
    info->cameraClass = "kept?";
    info->dualReadStream = true;
    info->presets[6].frameCount = 66;
    info->extraRange2 = {1, 2, true};
    const Bytes bytes = OldestForm(c.version, c.bigEndian);
    // The same flag is used for building and for reading, so values are swapped twice and come out
    // as they went in.
    CMemFile file = FileOf(bytes, c.bigEndian);
    ASSERT_TRUE(info->Read(file, c.version, 0));
    // Ending exactly at the last byte shows that no field was skipped or read with the wrong
    // width.
    EXPECT_EQ(static_cast<uint64_t>(file.Tell()), bytes.size());

    EXPECT_EQ(info->adBits, 12);
    EXPECT_EQ(info->cameraName, "Old camera");
    EXPECT_TRUE(info->splitStream);
    EXPECT_FALSE(info->superframeStream);
    EXPECT_EQ(info->pixelType, EElementType::Int16);
    EXPECT_EQ(info->width, 320);
    EXPECT_EQ(info->height, 240);
    // The stored numbers 1, 2, 3, 4 are top, left, bottom, right, while CRect takes left, top,
    // right, bottom.
    EXPECT_EQ(info->sourceRect, CRect(2, 1, 4, 3)) << "stored as top, left, bottom, right";
    EXPECT_TRUE(info->sourceRectFlag);
    EXPECT_EQ(info->pixelFormat, c.expectedFormat);
    EXPECT_EQ(info->auxValue, -9);
    EXPECT_EQ(info->unit, UnitRadianceFactory);
    EXPECT_EQ(info->tempType, ETempType::Fahrenheit);
    EXPECT_EQ(info->frameWidth, 330);
    EXPECT_EQ(info->frameHeight, 250);
    EXPECT_EQ(info->superframeWidth, 660);
    EXPECT_EQ(info->superframeHeight, 500);
    EXPECT_EQ(info->framesPerSuperframe, 2);
    EXPECT_EQ(info->startTime.GetYear(), 2003);
    EXPECT_EQ(info->startTime.GetMicrosecond(), 8);
    EXPECT_TRUE(info->timeValid);
    EXPECT_EQ(info->cameraModel, "model");
    EXPECT_EQ(info->lensFilterSerial, "lfserial");
    EXPECT_FALSE(info->presets[1].enabled);
    EXPECT_EQ(info->presets[3].integrationTime, 4.5);
    EXPECT_EQ(info->presets[3].frameRate, 28.0f);
    EXPECT_EQ(info->presets[3].frameCount, 103u);
    EXPECT_EQ(info->presets[3].rangeMax, 303.0);
    EXPECT_EQ(info->auxCode, 4);
    EXPECT_EQ(info->cameraClass, "");
    EXPECT_TRUE(info->dualReadStream) << "not in the oldest form";
    EXPECT_EQ(info->presets[6].frameCount, 66u);
    EXPECT_TRUE(info->extraRange2.valid);
  }
}

TEST(SourceInfoReduceObject, FourCharacterCodesOfTheFirstVersion)
{
  // Codes are compared with their case, so "ui16" is as unknown as "ABCD". An unknown code gives
  // the null GUID, but the object is still read.
  for (const auto& [code, format] : {std::pair<const char*, SGuid>{"YUY2", kYuy2},
                                     {"UI16", CSourceInfoReduceObject::DefaultPixelFormat},
                                     {"RGB8", kRgb8},
                                     {"ui16", NullGuid()},
                                     {"ABCD", NullGuid()}}) {
    std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
    CMemFile file = FileOf(OldestForm(0, false, code));
    ASSERT_TRUE(info->Read(file, 0, 0)) << code;
    EXPECT_EQ(info->pixelFormat, format) << code;
  }
}

TEST(SourceInfoReduceObject, DamagedOldestFormFailsWhereItEnds)
{
  const Bytes full = OldestForm(0x10000, false);
  // Tries each possible length short of the full one, so a cut inside any field is covered and
  // must make Read return false.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
    CMemFile file = FileOf(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    ASSERT_FALSE(info->Read(file, 0x10000, 0)) << "cut at " << cut;
    // The first field is a four-byte integer, so from a cut at 4 on it has been read completely
    // and replaced the default of 16.
    if (cut >= 4) {
      EXPECT_EQ(info->adBits, 12) << "fields read before the damage stay changed";
    }
    EXPECT_EQ(info->auxCode, 4);
  }

  // A text length beyond the file is refused before anything is allocated.
  Bytes hostile = full;
  // Offset 4 holds the length of the camera name, right behind adBits. Almost 4 GiB is claimed,
  // far beyond the end of the file, and the name must keep its default.
  Put<uint32_t>(hostile, 4, 0xFFFFFFF0u);
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  CMemFile file = FileOf(hostile);
  EXPECT_FALSE(info->Read(file, 0x10000, 0));
  EXPECT_EQ(info->cameraName, "Unknown Camera");
}

TEST(SourceInfoReduceObject, CloneAndReset)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  FillAll(*info);
  // A version other than the current one, to tell apart Clone, which gives the copy 0x20000, and
  // Reset, which keeps 0x20005.
  info->version = 0x20005;
  info->hasVisualImage = true;
  info->stream = 3;
  info->frame = 17;
  info->gps.SetLatitude(48.5, 'N');

  std::shared_ptr<IReduceObject> copy = info->Clone();
  auto* clone = dynamic_cast<CSourceInfoReduceObject*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ExpectSameStoredFields(*info, *clone);
  EXPECT_EQ(clone->version, 0x20000u);
  // The copy does not take over the visual image flag, although stream, frame and position are
  // copied.
  EXPECT_FALSE(clone->hasVisualImage);
  EXPECT_EQ(clone->stream, 3);
  EXPECT_EQ(clone->frame, 17u);
  EXPECT_EQ(clone->gps, info->gps);

  info->valid = false;
  // Taken before the call, so the time stamped by Reset can only be equal or later.
  const CDateTime before = CDateTime::Now();
  info->Reset();
  EXPECT_TRUE(info->valid);
  EXPECT_EQ(info->adBits, 16);
  EXPECT_EQ(info->cameraName, "Unknown Camera");
  EXPECT_EQ(info->cameraModel, "");
  EXPECT_EQ(info->presets, CSourceInfoReduceObject::DefaultPresets());
  EXPECT_EQ(info->pixelType, EElementType::UInt16);
  EXPECT_EQ(info->auxCode, 4);
  EXPECT_EQ(info->gps, SGpsRecord());
  EXPECT_GE(info->startTime, before) << "Reset stamps the current time";
  // Reset stamps a time without declaring it valid.
  EXPECT_FALSE(info->timeValid);
  EXPECT_EQ(info->pixelFormat, kSomeFormat) << "kept by Reset";
  // Reset does not restore everything: pixel format, source rectangle, visual image flag, stream
  // and version survive it. Code that needs a fully default object has to create a new one.
  EXPECT_EQ(info->sourceRect, CRect(-1, 2, 641, 514));
  EXPECT_TRUE(info->sourceRectFlag);
  EXPECT_TRUE(info->hasVisualImage);
  EXPECT_EQ(info->stream, 3);
  EXPECT_EQ(info->version, 0x20005u);
}

TEST(SourceInfoReduceObject, HasNoXmlForm)
{
  std::shared_ptr<CSourceInfoReduceObject> info = NewInfo();
  CXmlDocument document;
  EXPECT_FALSE(info->SaveToXml(document));
  // Refusing must leave the document untouched, so it still has no node.
  EXPECT_EQ(document.GetCurrentNode(), nullptr);
  EXPECT_FALSE(info->LoadFromXml(document));
}

TEST(SourceInfoReduceObject, SetGettersUsePresetMinusOne)
{
  CReduceObjectSet set;
  EXPECT_FALSE(GetSourceInfo(set, false));
  std::shared_ptr<CSourceInfoReduceObject> created = GetSourceInfo(set, true);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->preset, -1);
  EXPECT_EQ(created->stream, 0);
  // The same object is returned, not an equal copy, so changes through one pointer are seen by the
  // other.
  EXPECT_EQ(GetSourceInfo(set, false), created);
  EXPECT_EQ(FindSourceInfo(set), created);
  // Streams are kept apart: the description of stream 0 does not answer for stream 1.
  EXPECT_FALSE(FindSourceInfo(set, 1));

  std::shared_ptr<CSourceInfoReduceObject> second = GetSourceInfoForStream(set, 1, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->stream, 1);
  EXPECT_EQ(FindSourceInfo(set, 1), second);

  // An object of another class stored under the type stays in the set but is no description.
  CReduceObjectSet odd;
  std::shared_ptr<IReduceObject> fov = CReduceObjectFactory::GetInstance().Create(CFOVReduceObject::ClassTypeId);
  odd.Add(fov);
  EXPECT_FALSE(FindSourceInfo(odd));
}

TEST(GpsRecord, DefaultsAndMarker)
{
  const SGpsRecord gps;
  EXPECT_FALSE(gps.IsValid());
  EXPECT_EQ(gps.GetMarker(), 53);
  // A position that was never set reads -1, not 0, in both coordinates.
  EXPECT_EQ(gps.GetLatitude(), -1.0);
  EXPECT_EQ(gps.GetLongitude(), -1.0);
  EXPECT_EQ(gps.Get<float>(32), -1.0f);
  EXPECT_EQ(gps.Get<double>(128), -1.0);
  EXPECT_EQ(gps.Get<float>(140), -1.0f);
  EXPECT_EQ(gps.Get<uint32_t>(36), 0u);
  EXPECT_EQ(gps.GetMapDatum(), "WGS84");
  EXPECT_EQ(gps.bytes[93], 0);
}

// The same record as a big-endian machine stores it.
SGpsRecord BigEndianCopy(const SGpsRecord& native)
{
  SGpsRecord swapped = native;
  // Each list holds the offsets of numbers of one width: four, eight and two bytes. Bytes outside
  // these ranges, such as texts, have no byte order and stay in place. The lists are written out
  // here apart from the repair code, so a field left out on either side shows up as a difference.
  for (std::size_t offset : {0, 32, 36, 64, 76, 80, 84, 116, 136, 140, 180})
    std::reverse(swapped.bytes.begin() + offset, swapped.bytes.begin() + offset + 4);
  for (std::size_t offset : {16, 24, 120, 128})
    std::reverse(swapped.bytes.begin() + offset, swapped.bytes.begin() + offset + 8);
  for (std::size_t offset : {74, 176, 178})
    std::reverse(swapped.bytes.begin() + offset, swapped.bytes.begin() + offset + 2);
  return swapped;
}

TEST(GpsRecord, BigEndianRecordIsRepaired)
{
  SGpsRecord native;
  native.SetValid(true);
  native.SetLatitude(52.25, 'N');
  native.SetLongitude(13.5, 'E');
  native.Put<float>(64, 12.5f);
  native.Put<uint16_t>(74, 0x1234);
  native.Put<uint32_t>(180, 0xA1B2C3D4u);
  // These two bytes lie outside the numeric fields, so the repair must not move them.
  native.bytes[40] = 0x77;
  native.bytes[150] = 0x88;

  const SGpsRecord stored = BigEndianCopy(native);
  // The marker reveals the byte order: 53 is 0x0035 in two bytes and reads 0x3500 when they are
  // reversed. Assign uses this to decide on the repair.
  EXPECT_EQ(stored.GetMarker(), 0x3500);
  SGpsRecord copy;
  ASSERT_TRUE(copy.Assign(stored.bytes.data(), stored.bytes.size()));
  EXPECT_EQ(copy, native);
  EXPECT_EQ(copy.GetMarker(), 53);
  EXPECT_EQ(copy.GetLatitude(), 52.25);

  SGpsRecord again = native;
  // Repairing is decided by the marker, so a second call on a repaired record changes nothing and
  // returns false instead of swapping the fields back.
  EXPECT_FALSE(again.RepairByteOrder()) << "a native record stays as it is";
  EXPECT_EQ(again, native);
  // The record is 184 bytes long; one byte less is refused.
  EXPECT_FALSE(copy.Assign(stored.bytes.data(), 183));
  EXPECT_FALSE(copy.Assign(nullptr, 184));
}

TEST(GpsRecord, SouthAndWestAreNegative)
{
  struct SCase
  {
    double value;
    char reference;
    double latitude;  // as a latitude with that letter
    double longitude; // as a longitude with that letter
  };
  // Each letter is tried on both coordinates: only S counts for a latitude and only W for a
  // longitude, in either case. The letter makes the value negative instead of flipping its sign,
  // so -3 with W stays -3. Without a matching letter the value keeps its own sign.
  const SCase cases[] = {
      {12.5, 's', -12.5, 12.5}, {12.5, 'S', -12.5, 12.5}, {-3.0, 'W', -3.0, -3.0}, {3.0, 'W', 3.0, -3.0},
      {3.0, 'w', 3.0, -3.0},    {3.0, 'N', 3.0, 3.0},     {0.0, 'S', 0.0, 0.0},    {7.0, '\0', 7.0, 7.0},
  };
  for (const SCase& c : cases) {
    SGpsRecord gps;
    gps.SetLatitude(c.value, c.reference);
    gps.SetLongitude(c.value, c.reference);
    EXPECT_EQ(gps.GetSignedLatitude(), c.latitude) << c.value << c.reference;
    EXPECT_EQ(gps.GetSignedLongitude(), c.longitude) << c.value << c.reference;
  }
}

} // namespace
