// Binary forms, CRC and cloning of the reduce objects that are stored.

#include "core/io/MemFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using Bytes = std::vector<uint8_t>;

// The empty file is split off so that no byte range is built from its data pointer.
Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// Writes into a fresh memory file and returns the bytes that arrived. EXPECT is used because
// ASSERT cannot stand in a function that returns a value, so after a failed write the test goes on
// with whatever was stored.
Bytes Written(const IReduceObject& object, uint32_t flags = 0)
{
  CMemFile file;
  EXPECT_TRUE(object.Write(file, flags));
  return Contents(file);
}

// Read starts at the current position, so the file has to be rewound after the bytes are put in.
// The swap setting marks the content as being in the opposite byte order; the bytes themselves go
// in as given.
CMemFile FileOf(const Bytes& bytes, bool swap = false)
{
  CMemFile file;
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  file.SwapBytes = swap;
  return file;
}

// Overwrites bytes in host order at any offset, aligned or not, which memcpy permits. The vector
// is not grown, so offset + sizeof(T) must lie within its size.
template <typename T>
void Put(Bytes& bytes, std::size_t offset, T value)
{
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Adds the value at the end in the chosen byte order. The reversal assumes a little-endian host:
// the uint32_t 0x17 goes in as 17 00 00 00, or reversed as 00 00 00 17.
template <typename T>
void Append(Bytes& bytes, T value, bool bigEndian)
{
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if (bigEndian)
    std::reverse(raw, raw + sizeof(T));
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// The plain bitwise CRC-32 (reflected 0xEDB88320, initial and final all ones),
// independent of the table-driven one under test.
uint32_t ReferenceCrc32(const Bytes& bytes)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    // Eight rounds per byte: the lowest bit is shifted out and, if it was set, the polynomial is
    // mixed in. With no input the loops do nothing and the result is ~0xFFFFFFFF = 0.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

std::shared_ptr<CFOVReduceObject> NewFov()
{
  return CFOVReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

std::shared_ptr<CObjectParametersReduceObject> NewParams()
{
  return CObjectParametersReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// ---- Field of view ----

TEST(FOVReduceObject, DefaultsAndReset)
{
  const auto fov = NewFov();
  ASSERT_TRUE(fov);
  EXPECT_FALSE(fov->valid);
  EXPECT_EQ(fov->preset, -1);
  EXPECT_EQ(fov->frame, NoFrame);
  EXPECT_TRUE(fov->saveEnabled);
  EXPECT_EQ(fov->version, 0x10002u);
  EXPECT_TRUE(fov->autoUse);

  fov->valid = true;
  fov->ihfov = 3;
  fov->autoUse = false;
  fov->autoValid = true;
  // The stream number is changed as well, to show that Reset leaves it alone while valid and the
  // autoUse and autoValid flags go back to their defaults.
  fov->stream = 4;
  fov->Reset();
  EXPECT_FALSE(fov->valid);
  EXPECT_EQ(fov->ihfov, 0.0);
  EXPECT_TRUE(fov->autoUse);
  EXPECT_FALSE(fov->autoValid);
  EXPECT_EQ(fov->stream, 4);
}

// Fixes the 64-byte record: size at 0, version at 4, four doubles at 8, 16, 24 and 32, then
// autoValid at 40 and autoUse at 41. The expected buffer starts zeroed, so bytes 42 to 63 must be
// written as zeros too.
TEST(FOVReduceObject, RecordLayoutAndRoundTrip)
{
  const auto fov = NewFov();
  fov->ihfov = 1234.5;
  fov->ivfov = -0.25;
  fov->autoValid = true;
  fov->autoUse = false;
  fov->autoIhfov = 7.0;
  fov->autoIvfov = 8.5;
  const Bytes bytes = Written(*fov);
  ASSERT_EQ(bytes.size(), 64u);

  Bytes expected(64, 0);
  Put<uint32_t>(expected, 0, 64);
  Put<uint32_t>(expected, 4, 0x10002);
  Put<double>(expected, 8, 1234.5);
  Put<double>(expected, 16, -0.25);
  Put<double>(expected, 24, 7.0);
  Put<double>(expected, 32, 8.5);
  expected[40] = 1;
  expected[41] = 0;
  EXPECT_EQ(bytes, expected);

  const auto back = NewFov();
  CMemFile file = FileOf(bytes);
  // The version argument selects the layout to read; 0x10002 means the sized record, 0x10000 the
  // bare pair of doubles tested below.
  ASSERT_TRUE(back->Read(file, 0x10002, 0));
  EXPECT_EQ(back->ihfov, 1234.5);
  EXPECT_EQ(back->ivfov, -0.25);
  EXPECT_TRUE(back->autoValid);
  EXPECT_FALSE(back->autoUse);
  EXPECT_EQ(back->autoIhfov, 7.0);
  EXPECT_EQ(back->autoIvfov, 8.5);
  // Read leaves the base fields to the container.
  EXPECT_FALSE(back->valid);
  // Writing the copy again must give the same bytes, so a stored field that Read dropped would
  // show up here.
  EXPECT_EQ(Written(*back), bytes);
}

// The oldest layout has no size or version header, only ihfov and ivfov, so a reader depends on
// the caller for both the version and the byte order.
TEST(FOVReduceObject, OldestLayoutReadsTwoDoublesInTheFilesByteOrder)
{
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    Bytes bytes;
    Append<double>(bytes, 11.0, bigEndian);
    Append<double>(bytes, 22.0, bigEndian);
    bytes.push_back(0xEE); // not part of the record
    const auto fov = NewFov();
    // The auto fields are not part of this layout. They get non-default values first, so the
    // checks below prove that Read keeps them instead of resetting them.
    fov->autoIhfov = 5.0;
    fov->autoValid = true;
    CMemFile file = FileOf(bytes, bigEndian);
    ASSERT_TRUE(fov->Read(file, 0x10000, 0));
    // Two doubles take 2 * 8 = 16 bytes; the trailing 0xEE must stay unread.
    EXPECT_EQ(file.Tell(), 16);
    EXPECT_EQ(fov->ihfov, 11.0);
    EXPECT_EQ(fov->ivfov, 22.0);
    EXPECT_EQ(fov->autoIhfov, 5.0);
    EXPECT_TRUE(fov->autoValid);
  }
  // Too short for the second double.
  const auto fov = NewFov();
  Bytes bytes;
  Append<double>(bytes, 11.0, false);
  // Twelve bytes hold the first double and only four of the eight bytes of the second.
  bytes.resize(12);
  CMemFile file = FileOf(bytes);
  EXPECT_FALSE(fov->Read(file, 0x10000, 0));
}

// Each row patches the size and version fields of a good record and cuts it to a length. The size
// must be exactly 64, while the record's version may go up to and including 0x20000.
TEST(FOVReduceObject, DamagedRecordsAreRefused)
{
  const auto source = NewFov();
  source->ihfov = 42.0;
  const Bytes good = Written(*source);

  struct SCase
  {
    const char* what;
    uint32_t size;
    uint32_t recordVersion;
    std::size_t length;
    bool accepted;
  };
  const SCase cases[] = {
      {"current", 64, 0x10002, 64, true},
      {"size field 60", 60, 0x10002, 64, false},
      {"size field 65", 65, 0x10002, 64, false},
      {"record version 0x20000", 64, 0x20000, 64, true},
      {"record version 0x20001", 64, 0x20001, 64, false},
      {"truncated", 64, 0x10002, 63, false},
      {"empty", 64, 0x10002, 0, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    Put<uint32_t>(bytes, 0, c.size);
    Put<uint32_t>(bytes, 4, c.recordVersion);
    bytes.resize(c.length);
    const auto fov = NewFov();
    CMemFile file = FileOf(bytes);
    // The version argument stays at 0x10002 in every row, so a refusal comes from the record's own
    // fields or its length.
    EXPECT_EQ(fov->Read(file, 0x10002, 0), c.accepted);
    // A refused record changes nothing. In the 63-byte row the bytes of ihfov (8 to 15) are all
    // there, yet the field keeps its default of 0.0.
    EXPECT_EQ(fov->ihfov, c.accepted ? 42.0 : 0.0);
  }
}

// ---- Object parameters ----

TEST(ObjectParametersReduceObject, NewObjectIsValidWithUsableDefaults)
{
  const auto params = NewParams();
  ASSERT_TRUE(params);
  EXPECT_TRUE(params->valid);
  EXPECT_EQ(params->version, 0x10001u);
  EXPECT_FALSE(params->override);
  EXPECT_EQ(params->emissivity, 1.0f);
  EXPECT_EQ(params->distance, 2.0f);
  EXPECT_EQ(params->reflectedTemp, 293.15f);
  EXPECT_EQ(params->atmosphereTemp, 293.15f);
  EXPECT_EQ(params->extOpticsTemp, 293.15f);
  EXPECT_EQ(params->extOpticsTransmission, 1.0f);
  EXPECT_EQ(params->estAtmosphericTransmission, 0.0f);
  EXPECT_EQ(params->atmosphericTransmissionUsed, 1.0f);
  EXPECT_EQ(params->relativeHumidity, 0.3f);
  EXPECT_EQ(params->editableMask, 0xFFu);

  // Unlike the field-of-view object, this one counts as valid from the start, so Reset turns valid
  // back to true. The preset is not touched and stays 2.
  params->valid = false;
  params->emissivity = 0.1f;
  params->editableMask = 3;
  params->preset = 2;
  params->Reset();
  EXPECT_TRUE(params->valid);
  EXPECT_EQ(params->emissivity, 1.0f);
  EXPECT_EQ(params->editableMask, 0xFFu);
  EXPECT_EQ(params->preset, 2);
}

// The single override byte at 8 pushes the nine floats to offsets 9, 13 and so on up to 41, and
// the mask to 9 + 4 * 9 = 45. Code that handles this record must not assume aligned fields; the
// rest up to 96 is zero.
TEST(ObjectParametersReduceObject, RecordLayoutWithUnalignedFloats)
{
  const auto params = NewParams();
  params->emissivity = 0.95f;
  params->distance = 12.5f;
  params->reflectedTemp = 300.0f;
  params->atmosphereTemp = 280.0f;
  params->extOpticsTemp = 290.0f;
  params->extOpticsTransmission = 0.8f;
  params->estAtmosphericTransmission = 0.7f;
  params->atmosphericTransmissionUsed = 0.6f;
  params->relativeHumidity = 0.5f;
  // The mask uses a ninth bit, so storing it in a single byte would be noticed.
  params->editableMask = 0x1FF;
  const Bytes bytes = Written(*params);
  ASSERT_EQ(bytes.size(), 96u);

  Bytes expected(96, 0);
  Put<uint32_t>(expected, 0, 96);
  Put<uint32_t>(expected, 4, 0x10001);
  expected[8] = 0;
  const float floats[] = {0.95f, 12.5f, 300.0f, 280.0f, 290.0f, 0.8f, 0.7f, 0.6f, 0.5f};
  for (std::size_t i = 0; i < 9; ++i)
    Put<float>(expected, 9 + 4 * i, floats[i]);
  Put<uint32_t>(expected, 45, 0x1FF);
  EXPECT_EQ(bytes, expected);

  const auto back = NewParams();
  back->valid = false;
  CMemFile file = FileOf(bytes);
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_FALSE(back->valid); // not Read's to set
  EXPECT_EQ(back->distance, 12.5f);
  EXPECT_EQ(back->relativeHumidity, 0.5f);
  EXPECT_EQ(back->editableMask, 0x1FFu);
  EXPECT_EQ(Written(*back), bytes);
}

// With the flag, Write puts 1 at offset 8 whatever the object holds. The object itself keeps
// override false, and the next write without the flag stores 0 again.
TEST(ObjectParametersReduceObject, ForceOverrideFlagStoresTheByteOnly)
{
  const auto params = NewParams();
  const Bytes forced = Written(*params, ReduceWriteForceOverride);
  EXPECT_EQ(forced[8], 1);
  EXPECT_FALSE(params->override);
  EXPECT_EQ(Written(*params)[8], 0);

  const auto back = NewParams();
  CMemFile file = FileOf(forced);
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_TRUE(back->override);
}

TEST(ObjectParametersReduceObject, DamagedRecordsAreRefused)
{
  const Bytes good = Written(*NewParams());
  struct SCase
  {
    const char* what;
    uint32_t size;
    uint32_t recordVersion;
    std::size_t length;
    bool accepted;
  };
  // Here the upper version limit is exclusive: 0x1FFFF is accepted and 0x20000 refused, whereas
  // the field-of-view record still takes 0x20000. Keep the two limits apart when changing either
  // reader.
  const SCase cases[] = {
      {"current", 96, 0x10001, 96, true},
      {"record version 0x1FFFF", 96, 0x1FFFF, 96, true},
      {"record version 0x20000", 96, 0x20000, 96, false},
      {"size field 64", 64, 0x10001, 96, false},
      {"truncated", 96, 0x10001, 95, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    Put<uint32_t>(bytes, 0, c.size);
    Put<uint32_t>(bytes, 4, c.recordVersion);
    // Offset 13 is the second float (9 + 4 * 1), the distance. A refused record must leave it at
    // the default 2.0, even when only the last byte is missing.
    Put<float>(bytes, 13, 77.0f);
    bytes.resize(c.length);
    const auto params = NewParams();
    CMemFile file = FileOf(bytes);
    EXPECT_EQ(params->Read(file, 0x10001, 0), c.accepted);
    EXPECT_EQ(params->distance, c.accepted ? 77.0f : 2.0f);
  }
}

TEST(ObjectParametersReduceObject, OldestLayoutReadsFieldByFieldInTheFilesByteOrder)
{
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    Bytes bytes;
    bytes.push_back(1);
    const float floats[] = {0.9f, 3.0f, 301.0f, 281.0f, 291.0f, 0.85f, 0.75f, 0.65f, 0.45f};
    for (float value : floats)
      Append<float>(bytes, value, bigEndian);
    Append<uint32_t>(bytes, 0x17, bigEndian);
    // One override byte, nine floats and the mask: 1 + 9 * 4 + 4 = 41 bytes, with no header and no
    // padding.
    ASSERT_EQ(bytes.size(), 41u);

    const auto params = NewParams();
    CMemFile file = FileOf(bytes, bigEndian);
    ASSERT_TRUE(params->Read(file, 0x10000, 0));
    EXPECT_TRUE(params->override);
    EXPECT_EQ(params->emissivity, 0.9f);
    EXPECT_EQ(params->atmosphericTransmissionUsed, 0.65f);
    EXPECT_EQ(params->relativeHumidity, 0.45f);
    EXPECT_EQ(params->editableMask, 0x17u);
  }

  // Only a byte of 1 sets the flag; a short read keeps what came before it.
  Bytes bytes{2};
  Append<float>(bytes, 0.5f, false);
  Append<float>(bytes, 9.0f, false);
  const auto params = NewParams();
  // Set beforehand so that the byte of 2 is seen to clear the flag and not merely to leave it
  // unset.
  params->override = true;
  CMemFile file = FileOf(bytes);
  // Version 0 takes this layout as well. The 9 bytes cover override, emissivity and distance, then
  // run out at the third float. So this layout can fail half filled, unlike the sized record,
  // which is taken whole or not at all.
  EXPECT_FALSE(params->Read(file, 0, 0));
  EXPECT_FALSE(params->override);
  EXPECT_EQ(params->emissivity, 0.5f);
  EXPECT_EQ(params->distance, 9.0f);
  EXPECT_EQ(params->reflectedTemp, 293.15f);
}

// ---- What every stored object shares ----

TEST(StoredReduceObjects, CrcAndSizeDescribeExactlyWhatWriteProduces)
{
  const auto fov = NewFov();
  fov->ihfov = 17.25;
  const auto params = NewParams();
  params->distance = 4.0f;
  struct SCase
  {
    // Borrowed pointer; fov and params own the objects and outlive the table.
    const IReduceObject* object;
    uint32_t flags;
    uint64_t size;
  };
  const SCase cases[] = {{fov.get(), 0, 64}, {params.get(), 0, 96}, {params.get(), ReduceWriteForceOverride, 96}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.object->GetName());
    uint32_t crc = 0;
    uint64_t size = 0;
    ASSERT_TRUE(c.object->CalcCrc32(crc, size, c.flags));
    EXPECT_EQ(size, c.size);
    // The checksum has to match that of the bytes Write makes with the same flags, so a change to
    // the stored form must reach CalcCrc32 too.
    EXPECT_EQ(crc, ReferenceCrc32(Written(*c.object, c.flags)));
    // A second call must give the same result, which shows that no checksum state carries over
    // from one call to the next.
    uint32_t again = 0;
    uint64_t againSize = 0;
    ASSERT_TRUE(c.object->CalcCrc32(again, againSize, c.flags));
    EXPECT_EQ(again, crc);
    EXPECT_EQ(againSize, size);
  }
  // The forced override byte changes the checksum.
  uint32_t plain = 0, forced = 0;
  uint64_t size = 0;
  params->CalcCrc32(plain, size, 0);
  params->CalcCrc32(forced, size, ReduceWriteForceOverride);
  EXPECT_NE(plain, forced);
}

// A file that accepts only a few bytes.
class CShortFile : public CMemFile
{
public:
  explicit CShortFile(uint32_t room) : m_room(room) {}
  // Takes as many bytes as there is room for and returns that count, as a full disk might. With
  // room for 10, a 64-byte write stores 10 and reports 10; later calls return 0 without reaching
  // the base class.
  uint32_t Write(const void* data, uint32_t count) override
  {
    const uint32_t taken = count < m_room ? count : m_room;
    m_room -= taken;
    return taken == 0 ? 0 : CMemFile::Write(data, taken);
  }

private:
  uint32_t m_room;
};

TEST(StoredReduceObjects, ShortWritesAreReported)
{
  CShortFile file(10);
  EXPECT_FALSE(NewFov()->Write(file, 0));
  // 95 is one byte short of the 96-byte record, so losing just the last byte must also make Write
  // fail.
  CShortFile other(95);
  EXPECT_FALSE(NewParams()->Write(other, 0));
}

TEST(StoredReduceObjects, IsValidAnswersSaveEnabledForEveryFlag)
{
  const auto fov = NewFov();
  for (const uint32_t flags : {0u, 0x08u, 0x10u, 0xFFFFFFFFu}) {
    // Set again in each round, because the previous one ends with it false.
    fov->saveEnabled = true;
    EXPECT_TRUE(fov->IsValid(flags));
    fov->saveEnabled = false;
    EXPECT_FALSE(fov->IsValid(flags));
  }
}

TEST(StoredReduceObjects, CloneCopiesEverythingButTheVersion)
{
  const auto fov = NewFov();
  fov->valid = true;
  fov->frame = 12;
  fov->preset = 3;
  fov->stream = 2;
  fov->saveEnabled = false;
  // Differs from the 0x10002 of a new object, so the check below can tell a copied version from a
  // fresh one.
  fov->version = 0x10000;
  fov->ihfov = 1.0;
  fov->ivfov = 2.0;
  fov->autoValid = true;
  fov->autoUse = false;
  fov->autoIhfov = 3.0;
  fov->autoIvfov = 4.0;
  const auto clone = std::dynamic_pointer_cast<CFOVReduceObject>(fov->Clone());
  ASSERT_TRUE(clone);
  EXPECT_NE(clone, fov);
  EXPECT_EQ(clone->version, 0x10002u);
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->frame, 12u);
  EXPECT_EQ(clone->preset, 3);
  EXPECT_EQ(clone->stream, 2);
  EXPECT_FALSE(clone->saveEnabled);
  // Version and saveEnabled are made equal on both sides. The byte comparison then covers the
  // fields not checked singly above: the two angles, the auto values and their flags.
  clone->version = fov->version;
  clone->saveEnabled = true;
  fov->saveEnabled = true;
  EXPECT_EQ(Written(*clone), Written(*fov));

  const auto params = NewParams();
  params->version = 0x10000;
  params->override = true;
  params->relativeHumidity = 0.9f;
  const auto paramsClone = std::dynamic_pointer_cast<CObjectParametersReduceObject>(params->Clone());
  ASSERT_TRUE(paramsClone);
  // A new parameters object has version 0x10001; the clone shows that value and not the 0x10000
  // set on its source.
  EXPECT_EQ(paramsClone->version, 0x10001u);
  EXPECT_TRUE(paramsClone->override);
  EXPECT_EQ(paramsClone->relativeHumidity, 0.9f);
}

} // namespace
