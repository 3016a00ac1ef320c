// The correction object (maps in stored forms, map files and correction
// sets) and the user-calibration object.

#include "core/reduce/CorrectionReduceObject.h"
#include "core/base/ValueText.h"
#include "core/calibration/CorrectionMap.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/io/MemFile.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::test::CMemoryFileSystem;

namespace {

using Bytes = std::vector<uint8_t>;

// An empty file is handled apart, so no pointer arithmetic is done on the data pointer of a file
// that holds nothing.
Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// Uses EXPECT because the ASSERT macros need a function returning void. After a failed write the
// caller still gets whatever bytes reached the file.
Bytes Written(const IReduceObject& object)
{
  CMemFile file;
  EXPECT_TRUE(object.Write(file, 0));
  return Contents(file);
}

// Empties the file first, so that a shorter record loaded into a used file leaves no old bytes
// behind its end. The swap flag comes last and so concerns the reads that follow.
void Load(CMemFile& file, const Bytes& bytes, bool swap = false)
{
  file.SetSize(0);
  file.Rewind();
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  file.SwapBytes = swap;
}

// Appends the bytes of a value as they lie in memory, which is low byte first on the little-endian
// machines these expectations presume; bigEndian reverses them. The width follows from T, so the
// argument type decides how many bytes a field takes.
template <typename T>
void AppendValue(Bytes& bytes, T value, bool bigEndian = false)
{
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if (bigEndian)
    std::reverse(raw, raw + sizeof(T));
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// The current 32-byte header.
Bytes Header(uint32_t size, uint32_t layout, uint32_t width, uint32_t height, uint8_t flags)
{
  // Four 32-bit fields fill bytes 0 to 15, the flags are byte 16, and zeros pad the rest to 32.
  // The size field is an argument and does not follow the real length, so that a wrong header size
  // can be written too.
  Bytes bytes;
  AppendValue(bytes, size);
  AppendValue(bytes, layout);
  AppendValue(bytes, width);
  AppendValue(bytes, height);
  bytes.push_back(flags);
  bytes.resize(32, 0);
  return bytes;
}

// An object of 3 x 2 pixels for preset 2 with all three kinds filled with
// recognisable values.
CCorrectionReduceObject FullObject()
{
  CCorrectionReduceObject object;
  object.AllocateMaps(3, 2, 2, CCorrectionReduceObject::AllMapFlags);
  // Gains run from 1.0 to 3.5 and offsets from 100 down to -100, so a lost sign or a shifted pixel
  // changes the result.
  for (uint32_t i = 0; i < 6; ++i) {
    object.gainMap[i] = 1.0f + 0.5f * static_cast<float>(i);
    object.offsetMap[i] = static_cast<int16_t>(100 - 40 * static_cast<int>(i));
  }
  object.badPixelMap[4] = 1;
  // Pixel 4 is row 1, column 1 of the 3-wide image, and its replacement, pixel 1, lies directly
  // above it.
  object.EditReplacementMap()[4] = 1;
  return object;
}

// Compares the size, the flags and the four maps. Preset, stream, frame and the valid flag are not
// covered, so tests that care about them check them separately.
void ExpectSameMaps(const CCorrectionReduceObject& a, const CCorrectionReduceObject& b)
{
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.mapFlags, b.mapFlags);
  EXPECT_EQ(a.gainMap, b.gainMap);
  EXPECT_EQ(a.offsetMap, b.offsetMap);
  EXPECT_EQ(a.badPixelMap, b.badPixelMap);
  EXPECT_EQ(a.GetReplacementMap(), b.GetReplacementMap());
}

} // namespace

TEST(CorrectionReduceObject, IdentityAndConstruction)
{
  CCorrectionReduceObject correction;
  EXPECT_EQ(GuidToString(correction.GetTypeId()), "{4AD3EFCE-D157-4203-BFC2-3979EE047FE4}");
  EXPECT_STREQ(correction.GetName(), "Correction");
  EXPECT_EQ(correction.version, 0x10001u);
  EXPECT_FALSE(correction.valid);
  EXPECT_EQ(correction.preset, -1);
  EXPECT_EQ(correction.frame, NoFrame);
  EXPECT_TRUE(correction.saveEnabled);

  CVemkReduceObject vemk;
  EXPECT_EQ(GuidToString(vemk.GetTypeId()), "{E5D7371A-BD64-448F-8240-6FDFA6FC0110}");
  EXPECT_STREQ(vemk.GetName(), "Vemk");
  EXPECT_EQ(vemk.version, 0x10000u);
  EXPECT_FALSE(vemk.valid);

  // Both are made by the factory; the set finds corrections per preset.
  CReduceObjectFactory& factory = CReduceObjectFactory::GetInstance();
  EXPECT_NE(std::dynamic_pointer_cast<CCorrectionReduceObject>(factory.CreateByName("Correction")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<CVemkReduceObject>(factory.Create(CVemkReduceObject::ClassTypeId)), nullptr);
  CReduceObjectSet set;
  EXPECT_EQ(GetCorrectionForStream(set, 1, 3, false), nullptr);
  const auto made = GetCorrectionForStream(set, 1, 3, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->stream, 1);
  EXPECT_EQ(made->preset, 3);
  EXPECT_EQ(GetCorrectionForStream(set, 1, 3, false), made);
  // Leaving out the stream does not find the correction made for stream 1, even though the preset
  // matches.
  EXPECT_EQ(GetCorrection(set, 3, false), nullptr);
}

TEST(CorrectionReduceObject, GainOnlyObjectWritesHeaderAndOneMap)
{
  CCorrectionReduceObject object;
  object.AllocateMaps(4, 2, 0, CCorrectionReduceObject::GainFlag);
  std::iota(object.gainMap.begin(), object.gainMap.end(), 0.5f);
  const Bytes bytes = Written(object);
  // 32 bytes of header, then 4 x 2 gains of 4 bytes each.
  ASSERT_EQ(bytes.size(), 32u + 32u);
  Bytes expectedHeader = Header(32, 0x10001, 4, 2, 1);
  EXPECT_TRUE(std::equal(expectedHeader.begin(), expectedHeader.end(), bytes.begin()));

  CMemFile file;
  Load(file, bytes);
  CCorrectionReduceObject back;
  // The reader is given the writer's preset by hand before Read; ExpectSameMaps does not compare
  // it.
  back.preset = 0;
  ASSERT_TRUE(back.Read(file, 0x10001, 0));
  // A successful Read does not make the object valid, in contrast to LoadFromFiles.
  EXPECT_FALSE(back.valid);
  ExpectSameMaps(back, object);
  EXPECT_TRUE(back.offsetMap.empty());
  EXPECT_TRUE(back.badPixelMap.empty());
  EXPECT_TRUE(back.GetReplacementMap().empty());

  uint32_t crc = 0;
  uint64_t size = 0;
  EXPECT_TRUE(object.CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 64u);
}

TEST(CorrectionReduceObject, AllMapsRoundTrip)
{
  const CCorrectionReduceObject object = FullObject();
  const Bytes bytes = Written(object);
  // Each pixel takes 11 bytes: a gain of 4, an offset of 2, a bad pixel mark of 1 and a
  // replacement index of 4. Six pixels and the header come to 98 bytes. The last two maps share
  // one flag.
  EXPECT_EQ(bytes.size(), 32u + 6u * (4 + 2 + 1 + 4));
  CMemFile file;
  Load(file, bytes);
  CCorrectionReduceObject back;
  back.preset = 2;
  ASSERT_TRUE(back.Read(file, 0x10001, 0));
  ExpectSameMaps(back, object);
  EXPECT_EQ(Written(back), bytes);
}

TEST(CorrectionReduceObject, OlderLayoutReadsSizesInTheFileByteOrder)
{
  for (const bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    Bytes bytes;
    // This layout has 9 bytes before the maps: width, height and one flag byte. Just the two sizes
    // follow the byte order; a size of 2 read the wrong way round would be 33554432 and the record
    // would be refused.
    AppendValue<uint32_t>(bytes, 2, swap);
    AppendValue<uint32_t>(bytes, 2, swap);
    bytes.push_back(4);
    bytes.insert(bytes.end(), {0, 1, 0, 0});
    for (uint32_t index : {0u, 0u, 2u, 3u})
      AppendValue(bytes, index); // maps stay raw little-endian
    ASSERT_EQ(bytes.size(), 9u + 4u + 16u);

    CMemFile file;
    Load(file, bytes, swap);
    CCorrectionReduceObject object;
    ASSERT_TRUE(object.Read(file, 0x10000, 0));
    EXPECT_EQ(object.width, 2u);
    EXPECT_EQ(object.height, 2u);
    EXPECT_EQ(object.mapFlags, CCorrectionReduceObject::BadPixelFlag);
    EXPECT_EQ(object.badPixelMap, (std::vector<uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(object.GetReplacementMap(), (std::vector<uint32_t>{0, 0, 2, 3}));
    // Read must stop exactly at the end of the record, neither short of it nor beyond.
    EXPECT_EQ(file.Tell(), static_cast<int64_t>(bytes.size()));
  }
}

TEST(CorrectionReduceObject, ReplacementOutsideTheImageIsRebuilt)
{
  // 2 x 2, pixel 1 bad: rebuilt, it takes its left neighbour (0); a map
  // whose indices all lie inside the image is kept as stored.
  for (const auto& [stored, expected] :
       {std::pair<std::vector<uint32_t>, std::vector<uint32_t>>{{0, 4, 2, 3}, {0, 0, 2, 3}},
        std::pair<std::vector<uint32_t>, std::vector<uint32_t>>{{0, 3, 2, 3}, {0, 3, 2, 3}}}) {
    // With 4 pixels the indices 0 to 3 are inside, so the stored 4 is the first one outside. In
    // the second case a rebuild would turn the 3 of pixel 1 into 0, so finding 3 proves that the
    // stored map was used.
    Bytes bytes = Header(32, 0x10001, 2, 2, 4);
    bytes.insert(bytes.end(), {0, 1, 0, 0});
    for (uint32_t index : stored)
      AppendValue(bytes, index);
    CMemFile file;
    Load(file, bytes);
    CCorrectionReduceObject object;
    ASSERT_TRUE(object.Read(file, 0x10001, 0));
    EXPECT_EQ(object.GetReplacementMap(), expected);
  }
}

TEST(CorrectionReduceObject, RefusedAndHostileRecords)
{
  // A complete record for one pixel with all kinds, 32 + 11 = 43 bytes. It serves twice: without
  // its last byte it must be refused, and whole it must be accepted.
  Bytes fourMaps = Header(32, 0x10001, 1, 1, 7);
  fourMaps.resize(32 + 4 + 2 + 1 + 4, 0);
  struct SCase
  {
    const char* name;
    Bytes bytes;
    uint32_t version;
  };
  // The sizes are chosen to get past simple checks. 0x10000 x 0x10000 is 2^32, which wraps to 0 in
  // 32 bits and would seem to need no map data. The row with width 0x10000 has no flags, so no map
  // data is missing and the width itself must be the reason for refusal. 0xFFFF x 0xFFFF fits 16
  // bits per side but would take about 47 GB at 11 bytes a pixel.
  const SCase cases[] = {
      {"header size 31", Header(31, 0x10001, 1, 1, 1), 0x10001},
      {"layout 0x20000", Header(32, 0x20000, 1, 1, 1), 0x10001},
      {"short header", Bytes(20, 0), 0x10001},
      {"short maps", Bytes(fourMaps.begin(), fourMaps.end() - 1), 0x10001},
      // Sizes that would ask for gigabytes from a record of a few bytes.
      {"huge", Header(32, 0x10001, 0xFFFF, 0xFFFF, 7), 0x10001},
      {"wider than 16 bits", Header(32, 0x10001, 0x10000, 1, 0), 0x10001},
      {"overflowing product", Header(32, 0x10001, 0x10000, 0x10000, 1), 0x10001},
      {"short older header", Bytes(8, 0), 0x10000},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Load(file, c.bytes);
    CCorrectionReduceObject object;
    EXPECT_FALSE(object.Read(file, c.version, 0));
    EXPECT_TRUE(object.gainMap.empty());
  }

  // The counterpart of the short maps case: with the last byte present the same record is read, so
  // the missing byte was what made it fail.
  CMemFile file;
  Load(file, fourMaps);
  CCorrectionReduceObject object;
  EXPECT_TRUE(object.Read(file, 0x10001, 0));
}

TEST(CorrectionReduceObject, AllocateAndResetMaps)
{
  CCorrectionReduceObject object;
  // A zero side gives no maps at all, and the flags stay 0 although all kinds were asked for.
  object.AllocateMaps(0, 100, 1, CCorrectionReduceObject::AllMapFlags);
  EXPECT_EQ(object.mapFlags, 0);
  EXPECT_TRUE(object.gainMap.empty());

  object.AllocateMaps(2, 3, 1, CCorrectionReduceObject::GainFlag);
  ASSERT_EQ(object.gainMap.size(), 6u);
  EXPECT_EQ(object.preset, 1);
  // A value that differs from the identity gain of 1, so that a map allocated anew would be
  // noticed.
  object.gainMap[2] = 5.0f;
  // Same size and preset: the gain map and its contents stay, the new kinds
  // are added with their identity values.
  object.AllocateMaps(2, 3, 1, CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::BadPixelFlag);
  EXPECT_EQ(object.gainMap[2], 5.0f);
  EXPECT_EQ(object.mapFlags, CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::BadPixelFlag);
  EXPECT_EQ(object.badPixelMap, std::vector<uint8_t>(6, 0));
  // The identity replacement map sends each pixel to itself.
  EXPECT_EQ(object.GetReplacementMap(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // Spoils one entry of each bad pixel map first, so that the checks after ResetMaps can tell a
  // real reset from untouched data.
  object.badPixelMap[1] = 1;
  object.EditReplacementMap()[1] = 0;
  object.ResetMaps(CCorrectionReduceObject::AllMapFlags);
  EXPECT_EQ(object.gainMap[2], 1.0f);
  EXPECT_EQ(object.badPixelMap[1], 0);
  EXPECT_EQ(object.GetReplacementMap()[1], 1u);
  EXPECT_TRUE(object.offsetMap.empty()); // a missing kind is not created

  // Another preset discards every map first.
  object.valid = true;
  object.AllocateMaps(2, 3, 4, CCorrectionReduceObject::OffsetFlag);
  EXPECT_FALSE(object.valid);
  EXPECT_EQ(object.preset, 4);
  EXPECT_TRUE(object.gainMap.empty());
  EXPECT_EQ(object.offsetMap.size(), 6u);
  EXPECT_EQ(object.mapFlags, CCorrectionReduceObject::OffsetFlag);

  object.Reset();
  EXPECT_EQ(object.width, 0u);
  EXPECT_EQ(object.mapFlags, 0);
  EXPECT_TRUE(object.offsetMap.empty());
  // Reset drops the size, the flags and the maps but keeps the preset, so the object still belongs
  // to preset 4.
  EXPECT_EQ(object.preset, 4);
}

TEST(CorrectionReduceObject, CorrectionSetsInAndOut)
{
  CCorrectionReduceObject empty;
  CNucCorrectionSet set;
  // An object without maps has nothing to hand over, and the caller learns this from the result.
  EXPECT_FALSE(empty.CopyToCorrectionSet(set));

  const CCorrectionReduceObject object = FullObject();
  ASSERT_TRUE(object.CopyToCorrectionSet(set));
  EXPECT_EQ(set.GetWidth(), 3);
  EXPECT_EQ(set.GetHeight(), 2);
  EXPECT_EQ(set.GetPreset(), 2);
  EXPECT_EQ(std::vector<float>(set.GetGain(), set.GetGain() + 6), object.gainMap);
  EXPECT_EQ(std::vector<uint32_t>(set.GetReplacement(), set.GetReplacement() + 6), object.GetReplacementMap());

  CCorrectionReduceObject copy;
  // The copy starts with preset -1 and takes preset 2 from the set, but it is not marked valid.
  copy.CopyFromCorrectionSet(set);
  EXPECT_EQ(copy.preset, 2);
  EXPECT_FALSE(copy.valid);
  ExpectSameMaps(copy, object);

  // A set without an offset plane takes the object's offset map away.
  set.Allocate(3, 2, 2, false, true, false, true);
  // The size and preset match what the copy already holds, yet the offset map goes: the set
  // replaces all kinds. LoadFromFiles differs here and keeps a kind that has no file.
  copy.CopyFromCorrectionSet(set);
  EXPECT_TRUE(copy.offsetMap.empty());
  EXPECT_EQ(copy.mapFlags, CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::BadPixelFlag);

  // An empty set changes nothing.
  CNucCorrectionSet none;
  copy.CopyFromCorrectionSet(none);
  EXPECT_EQ(copy.width, 3u);
}

TEST(CorrectionReduceObject, MapFileNames)
{
  using Names = std::vector<std::wstring>;
  // The names come in the order gain, offset, bad pixels. One of these three extensions is
  // stripped first, whatever its case, while another one such as .bin counts as part of the name
  // and stays.
  EXPECT_EQ(CCorrectionReduceObject::MapFileNames(L"dir/corr.SBP"),
            (Names{L"dir/corr.scg", L"dir/corr.sco", L"dir/corr.sbp"}));
  EXPECT_EQ(CCorrectionReduceObject::MapFileNames(L"dir/corr"),
            (Names{L"dir/corr.scg", L"dir/corr.sco", L"dir/corr.sbp"}));
  EXPECT_EQ(CCorrectionReduceObject::MapFileNames(L"corr.bin"),
            (Names{L"corr.bin.scg", L"corr.bin.sco", L"corr.bin.sbp"}));
}

TEST(CorrectionReduceObject, SaveToFilesAndLoadFromFiles)
{
  CMemoryFileSystem fs;
  const CCorrectionReduceObject object = FullObject();
  ASSERT_TRUE(object.SaveToFiles(fs, L"base"));
  EXPECT_TRUE(fs.Has(L"base.scg"));
  EXPECT_TRUE(fs.Has(L"base.sco"));
  EXPECT_TRUE(fs.Has(L"base.sbp"));

  CCorrectionReduceObject back;
  back.preset = 2;
  // The name of one map file, even in upper case, stands for the whole group, so all three files
  // are read.
  ASSERT_TRUE(back.LoadFromFiles(fs, L"base.SCO"));
  EXPECT_TRUE(back.valid);
  ExpectSameMaps(back, object);

  // Only a gain file: the maps held at the same size and preset stay.
  fs.DeleteFile(L"base.sco");
  fs.DeleteFile(L"base.sbp");
  // 77 is in no file, so it survives only if the load leaves the held offset map alone instead of
  // allocating it again.
  back.offsetMap[0] = 77;
  ASSERT_TRUE(back.LoadFromFiles(fs, L"base"));
  EXPECT_EQ(back.offsetMap[0], 77);
  EXPECT_EQ(back.gainMap, object.gainMap);

  // Nothing to save is a success; a write that fails is not.
  CCorrectionReduceObject none;
  EXPECT_TRUE(none.SaveToFiles(fs, L"other"));
  CMemoryFileSystem readOnly;
  // The limit of 0 makes the write fail, so SaveToFiles has to pass the failure on.
  readOnly.nextWriteLimit = 0;
  EXPECT_FALSE(object.SaveToFiles(readOnly, L"base"));
}

TEST(CorrectionReduceObject, LoadFromFilesRefusesMismatchesWithoutChanges)
{
  // The lambdas below capture these arrays by reference, so they must stay in scope until the loop
  // has run.
  const float gain[2] = {2.0f, 3.0f};
  const int16_t offset[2] = {1, 2};
  const int16_t offsetWide[3] = {1, 2, 3};

  struct SCase
  {
    const char* name;
    std::function<void(CMemoryFileSystem&)> make;
  };
  // In the second case the content of the file decides, not its extension. In the third the gain
  // file is good by itself, and the conflict of 2 x 1 with 3 x 1 shows only once the offset file
  // is read as well, so nothing may be taken over before all files are checked.
  const SCase cases[] = {
      {"no file", [](CMemoryFileSystem&) {}},
      {"offset map in the gain file",
       [&](CMemoryFileSystem& fs) { ASSERT_TRUE(WriteOffsetMap(fs, L"c.scg", 2, 1, 0, offset)); }},
      {"sizes disagree",
       [&](CMemoryFileSystem& fs) {
         ASSERT_TRUE(WriteGainMap(fs, L"c.scg", 2, 1, 0, gain));
         ASSERT_TRUE(WriteOffsetMap(fs, L"c.sco", 3, 1, 0, offsetWide));
       }},
  };
  // The ASSERT inside a lambda leaves that lambda alone, so after a failed setup the load below
  // still runs.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFileSystem fs;
    c.make(fs);
    // Starts from a filled object, so that a refused load that had replaced or cleared even one
    // map would differ from a fresh FullObject.
    CCorrectionReduceObject object = FullObject();
    EXPECT_FALSE(object.LoadFromFiles(fs, L"c"));
    EXPECT_FALSE(object.valid);
    ExpectSameMaps(object, FullObject());
  }
}

TEST(CorrectionReduceObject, CloneCopiesMapsIntoNewMemory)
{
  CCorrectionReduceObject object = FullObject();
  object.valid = true;
  object.stream = 3;
  object.frame = 9;
  // Differs from the version of the class, which is what the clone is expected to have; stream,
  // frame, preset and the valid flag are copied.
  object.version = 0x10000;
  const auto clone = std::dynamic_pointer_cast<CCorrectionReduceObject>(object.Clone());
  ASSERT_NE(clone, nullptr);
  ExpectSameMaps(*clone, object);
  // Equal contents at different addresses: editing the maps of the clone must not reach the
  // original.
  EXPECT_NE(clone->gainMap.data(), object.gainMap.data());
  EXPECT_NE(clone->GetReplacementMap().data(), object.GetReplacementMap().data());
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->stream, 3);
  EXPECT_EQ(clone->frame, 9u);
  EXPECT_EQ(clone->preset, 2);
  EXPECT_EQ(clone->version, 0x10001u);
}

TEST(VemkReduceObject, CarriesTheCalibrationInItsBinaryForm)
{
  CVemkFile model;
  ASSERT_TRUE(model.SetTopHatResponse(3.0, 5.0, 0.01));
  model.AddPage()->AddCalPoint(20.0, 1.0, 1000.0, true);
  model.pages[0]->AddCalPoint(40.0, 1.0, 2000.0, true);
  CMemFile stored;
  ASSERT_TRUE(model.Write(stored, 0));
  const Bytes binary(stored.GetData(), stored.GetData() + stored.GetSize());
  const std::string xmlText = "<vemk revision=\"8\">\r\n\t<bandpass low=\"7.5\" high=\"13\"/>\r\n</vemk>\r\n";

  {
    CMemFile file;
    Load(file, binary);
    CVemkReduceObject object;
    // The odd version argument is deliberate: this object does not judge it, and the stored
    // calibration is refused on its own version, as the altered byte 8 further down shows.
    ASSERT_TRUE(object.Read(file, 0x12345, 0x10));
    EXPECT_FALSE(object.valid);
    EXPECT_EQ(object.calibration.GetPageCount(), 1u);
    EXPECT_EQ(Written(object), binary);
    const auto clone = std::dynamic_pointer_cast<CVemkReduceObject>(object.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Written(*clone), binary);
    // The pages are held by pointer, so a plain copy of the pointers would leave both objects
    // editing the same page.
    EXPECT_NE(clone->calibration.pages[0].get(), object.calibration.pages[0].get());
    object.valid = true;
    object.Reset();
    EXPECT_FALSE(object.valid);
    EXPECT_EQ(object.calibration.GetPageCount(), 0u);
  }
  {
    // The XML form is read too; the object writes the binary form.
    CMemFile file;
    Load(file, Bytes(xmlText.begin(), xmlText.end()));
    CVemkReduceObject object;
    // The same Read call takes both forms, so the content decides which one it is.
    ASSERT_TRUE(object.Read(file, 0x10000, 0));
    EXPECT_EQ(object.calibration.bandpass.low, 7.5);
    CMemFile written;
    ASSERT_TRUE(object.Write(written, 0));
    // Write leaves the position at the end of the data, so without this the read would find
    // nothing.
    written.Rewind();
    CVemkFile again;
    ASSERT_TRUE(again.Read(written, 0));
    EXPECT_EQ(again.bandpass.high, 13.0);
  }

  Bytes wrongVersion = binary;
  wrongVersion[8] = 1;
  const std::string noRoot = "<calibration/>";
  // Four kinds of bad input: a changed version byte, XML with another root element, no bytes at
  // all, and text that breaks off inside a tag.
  for (const Bytes& bad : {wrongVersion, Bytes(noRoot.begin(), noRoot.end()), Bytes{}, Bytes{'<', 'v'}}) {
    CMemFile file;
    Load(file, bad);
    CVemkReduceObject object;
    // One page is put in beforehand, so that a refused Read that cleared the calibration would be
    // seen. The fusion calibration behaves differently and goes to zero when its version is
    // refused.
    object.calibration.AddPage();
    EXPECT_FALSE(object.Read(file, 0x10000, 0));
    EXPECT_EQ(object.calibration.GetPageCount(), 1u); // left as it was
  }
}
