// Correction sets by base name and as archives, calibration/correction
// packs, and the zip access under them with hostile archives.

#include "core/calibration/CorrectionPack.h"
#include "core/calibration/CorrectionMap.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/calibration/ZipArchive.h"
#include "core/io/MemFile.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>

using namespace qor;
using qor::test::Bytes;
using qor::test::CMemoryFileSystem;

namespace {

// Exercises how correction sets are stored: as separate map files sharing a base name, as one
// archive, and inside packs that also carry a calibration. MakeSet builds a set with known planes,
// a save or an archive helper turns it into bytes in a memory file system, and a load brings it
// back for ExpectSamePlanes to compare. The refusal tests start from such bytes too, but change
// chosen positions or cut the writing short before they load or save. Archives must be closed
// before their bytes are taken, and streams rewound before they are read.
CNucCorrectionSet MakeSet(uint16_t width, uint16_t height, bool gain, bool offset, bool badPixels)
{
  CNucCorrectionSet set;
  // The 5 is the preset that the archive round trip expects back. A pack loads the same kind of
  // set with its slot number instead, such as 2.
  set.Allocate(width, height, 5, true, gain, offset, badPixels);
  for (uint32_t i = 0; i < set.GetPixelCount(); ++i) {
    if (set.GetGain())
      set.GetGain()[i] = 1.0f + 0.001f * static_cast<float>(i);
    // For i = 0 the unsigned 0 * 3 - 7 wraps to 4294967289, and the cast to 16 bits turns that
    // into -7. Pixels 0 to 2 hold -7, -4 and -1 and pixel 3 holds 2, so both signs are stored.
    if (set.GetOffset())
      set.GetOffset()[i] = static_cast<int16_t>(i * 3 - 7);
  }
  if (set.GetBadPixels()) {
    // Pixel 1 must be marked before the replacements are computed from the flags. This needs a set
    // of at least two pixels.
    set.GetBadPixels()[1] = 1;
    ComputeReplacement(set.GetBadPixels(), set.GetReplacement(), width, height);
  }
  return set;
}

void ExpectSamePlanes(const CNucCorrectionSet& a, const CNucCorrectionSet& b)
{
  // The sizes are asserted first because n comes from a alone: with a smaller b, memcmp would read
  // past its planes. A failed ASSERT leaves just this helper, and the calling test goes on.
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  const uint32_t n = a.GetPixelCount();
  // Two missing planes count as equal, one missing plane as a difference. The comparison is by
  // bytes, so a float must come back bit for bit, and sizeof(*x) fits the count to the type of
  // each plane.
  const auto same = [n](const auto* x, const auto* y) {
    if (x == nullptr || y == nullptr)
      return x == nullptr && y == nullptr;
    return std::memcmp(x, y, n * sizeof(*x)) == 0;
  };
  EXPECT_TRUE(same(a.GetGain(), b.GetGain()));
  EXPECT_TRUE(same(a.GetOffset(), b.GetOffset()));
  EXPECT_TRUE(same(a.GetBadPixels(), b.GetBadPixels()));
  EXPECT_TRUE(same(a.GetReplacement(), b.GetReplacement()));
}

Bytes BytesOf(const CMemFile& file)
{
  // Copies the whole buffer whatever the stream position is, so the result outlives the file.
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// An archive of the members, each holding the given bytes.
Bytes Archive(const std::vector<std::pair<std::string, Bytes>>& members)
{
  CMemFile archive;
  const ZipWriter writer = OpenZipWriter(&archive, false);
  // EXPECT stands here because the ASSERT macros return without a value and so cannot be used in a
  // function that returns Bytes.
  EXPECT_NE(writer, nullptr);
  for (const auto& [name, bytes] : members) {
    CMemFile member;
    member.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(AddZipMember(writer, name, member));
  }
  // A ZIP file ends with its central directory, which is complete only after the close. Bytes
  // taken earlier would make no readable archive.
  EXPECT_TRUE(CloseZipWriter(writer));
  return BytesOf(archive);
}

Bytes MapBytes(const CNucCorrectionSet& set, int kind)
{
  // The three maps are written together and one is picked: 0 for gain, 1 for offset, any other
  // kind for bad pixels.
  CMemFile gain, offset, bad;
  EXPECT_TRUE(set.SaveToFiles(&gain, &offset, &bad));
  return BytesOf(kind == 0 ? gain : kind == 1 ? offset : bad);
}

// The central directory record of the first member.
std::size_t CentralRecord(const Bytes& archive)
{
  const uint8_t signature[] = {0x50, 0x4B, 0x01, 0x02};
  const auto found = std::search(archive.begin(), archive.end(), std::begin(signature), std::end(signature));
  // Gives archive.size() when the signature is absent, so a caller has to check the result before
  // using it as an index.
  return static_cast<std::size_t>(found - archive.begin());
}

} // namespace

TEST(CorrectionSet, ArchiveRoundTripAndMembers)
{
  const CNucCorrectionSet set = MakeSet(6, 4, true, true, true);
  CMemoryFileSystem fs;
  ASSERT_TRUE(set.Save(fs, L"set.xnuc"));
  CNucCorrectionSet loaded;
  ASSERT_TRUE(loaded.Load(fs, L"set.xnuc"));
  ExpectSamePlanes(loaded, set);
  EXPECT_EQ(loaded.GetPreset(), 5);

  // Only an offset member: the set has only that plane, and its size.
  CNucCorrectionSet offsetOnly;
  // The member name is in capitals while the lookup below asks in small letters: member names
  // match without regard to case.
  fs.Put(L"offset.xnuc", Archive({{"OFFSET.SCO", MapBytes(set, 1)}}));
  ASSERT_TRUE(offsetOnly.Load(fs, L"offset.xnuc"));
  EXPECT_EQ(offsetOnly.GetGain(), nullptr);
  ASSERT_NE(offsetOnly.GetOffset(), nullptr);
  EXPECT_EQ(offsetOnly.GetWidth(), 6);

  // A set without planes saves an archive without members, which loads as
  // nothing: false.
  CNucCorrectionSet none;
  ASSERT_TRUE(none.Save(fs, L"empty.xnuc"));
  const ZipReader empty = OpenZipReaderFile(fs, L"empty.xnuc");
  EXPECT_FALSE(HasZipMember(empty, "gain.scg"));
  CloseZipReader(empty);
  // offsetOnly held a loaded set before this call, and the result is still false: what an earlier
  // load left does not count.
  EXPECT_FALSE(offsetOnly.Load(fs, L"empty.xnuc"));
}

TEST(CorrectionSet, BaseNamesAndRefusedMaps)
{
  const CNucCorrectionSet set = MakeSet(3, 2, true, true, true);
  CMemoryFileSystem fs;
  // Two of the three maps exist under the base name d/m, so the loads below have to do with a
  // partial set.
  fs.Put(L"d/m.scg", MapBytes(set, 0));
  fs.Put(L"d/m.sbp", MapBytes(set, 2));
  CNucCorrectionSet loaded;
  ASSERT_TRUE(loaded.Load(fs, L"d/m.SCO")); // the offset file is missing
  EXPECT_NE(loaded.GetGain(), nullptr);
  EXPECT_EQ(loaded.GetOffset(), nullptr);
  EXPECT_NE(loaded.GetBadPixels(), nullptr);
  ASSERT_TRUE(loaded.Load(fs, L"d/m")); // no such file: a base name
  EXPECT_NE(loaded.GetGain(), nullptr);
  // No map at all under the base name is a failure, unlike one missing map among three.
  EXPECT_FALSE(loaded.Load(fs, L"d/none"));

  // Streams that hold no map of their kind take no map: false.
  CMemFile junk[3];
  for (CMemFile& file : junk)
    file.Write("garbage-garbage-garbage-garbage", 31);
  // Writing leaves the position at the end. Without the rewind the loader would meet empty streams
  // instead of the junk.
  for (CMemFile& file : junk)
    file.Rewind();
  EXPECT_FALSE(loaded.LoadFromFiles(&junk[0], &junk[1], &junk[2]));
  EXPECT_FALSE(loaded.LoadFromFiles(nullptr, nullptr, nullptr));

  // Maps of different sizes, a short plane, a version-1 bad-pixel map.
  const CNucCorrectionSet other = MakeSet(4, 2, true, true, false);
  const auto streams = [](const Bytes& a, const Bytes& b, const Bytes& c) {
    // The shared pointer lets several triples of streams stand in the initializer list below,
    // whose elements are copied, and keeps the streams alive while they are read. An empty Bytes
    // gives an empty stream, which counts as a missing map and is no error by itself.
    auto files = std::make_shared<std::array<CMemFile, 3>>();
    const Bytes* all[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      (*files)[i].Write(all[i]->data(), static_cast<uint32_t>(all[i]->size()));
      (*files)[i].Rewind();
    }
    return files;
  };
  Bytes shortGain = MapBytes(set, 0);
  // One byte less leaves the last float of the gain plane incomplete.
  shortGain.pop_back();
  Bytes version1 = {1, 2, 3, 0, 2, 0, 0, 0};
  version1.resize(26 + 6, 0);
  for (const auto& files :
       {streams(MapBytes(set, 0), MapBytes(other, 1), {}), streams(shortGain, {}, {}), streams({}, {}, version1)}) {
    // A new set for each case, so that no plane of an earlier case can affect the result.
    CNucCorrectionSet refused;
    EXPECT_FALSE(refused.LoadFromFiles(&(*files)[0], &(*files)[1], &(*files)[2]));
  }

  // A replacement plane naming a pixel outside is recomputed.
  Bytes outside = MapBytes(set, 2);
  // Four bytes of 0x7F make a 32-bit index of 2139062143, while the last pixel of a 3 by 2 map has
  // index 5.
  std::memset(outside.data() + 419 + 6, 0x7F, 4);
  auto files = streams({}, {}, outside);
  // The load succeeds in spite of the bad index, and the plane then equals the one
  // ComputeReplacement made in MakeSet.
  ASSERT_TRUE(loaded.LoadFromFiles(&(*files)[0], &(*files)[1], &(*files)[2]));
  EXPECT_EQ(std::vector<uint32_t>(loaded.GetReplacement(), loaded.GetReplacement() + 6),
            std::vector<uint32_t>(set.GetReplacement(), set.GetReplacement() + 6));
}

TEST(CorrectionPack, RoundTripAndRecognition)
{
  CCorrectionPack pack;
  // With false the getter only looks, with true it creates what is missing. Slot 8 stays null even
  // with true.
  EXPECT_EQ(pack.GetCalibration(false), nullptr);
  EXPECT_EQ(pack.GetCorrectionSet(8, true), nullptr);
  CVemkFile* cal = pack.GetCalibration(true);
  ASSERT_NE(cal, nullptr);
  cal->AddPage();
  cal->SetTag("name", "pack");
  *pack.GetCorrectionSet(2, true) = MakeSet(4, 3, true, false, true);
  *pack.GetCorrectionSet(6, true) = MakeSet(4, 3, false, true, false);
  CMemoryFileSystem fs;
  ASSERT_TRUE(pack.Save(fs, L"p.xcalpk"));
  EXPECT_TRUE(IsCorrectionPackFile(fs, L"p.xcalpk"));

  CCorrectionPack read;
  ASSERT_TRUE(read.Load(fs, L"p.xcalpk"));
  ASSERT_NE(read.GetCalibration(false), nullptr);
  EXPECT_EQ(read.GetCalibration(false)->GetPageCount(), 1u);
  EXPECT_EQ(read.GetCorrectionSet(0, false), nullptr);
  ASSERT_NE(read.GetCorrectionSet(2, false), nullptr);
  // MakeSet gave the set preset 5, but the slot it was saved under decides: it comes back as 2.
  EXPECT_EQ(read.GetCorrectionSet(2, false)->GetPreset(), 2);
  ExpectSamePlanes(*read.GetCorrectionSet(2, false), *pack.GetCorrectionSet(2, false));
  ExpectSamePlanes(*read.GetCorrectionSet(6, false), *pack.GetCorrectionSet(6, false));

  // Only the bad pixels of preset 3: a pack with that set alone.
  fs.Put(L"only3.xnucpk", Archive({{"ps3.sbp", MapBytes(MakeSet(2, 2, false, false, true), 2)}}));
  EXPECT_TRUE(IsCorrectionPackFile(fs, L"only3.xnucpk"));
  // read still holds the calibration and the presets 2 and 6 of the first pack. The checks below
  // show that a load replaces the former content instead of adding to it.
  ASSERT_TRUE(read.Load(fs, L"only3.xnucpk"));
  EXPECT_EQ(read.GetCalibration(false), nullptr);
  for (std::size_t n = 0; n < CCorrectionPack::kPresets; ++n)
    EXPECT_EQ(read.GetCorrectionSet(n, false) != nullptr, n == 3);
  EXPECT_EQ(read.GetCorrectionSet(3, false)->GetPreset(), 3);
  EXPECT_EQ(read.GetCorrectionSet(3, false)->GetGain(), nullptr);

  // A plain calibration file reads as the calibration alone.
  ASSERT_TRUE(cal->Save(fs, L"c.cal", 0));
  ASSERT_TRUE(read.Load(fs, L"c.cal"));
  EXPECT_NE(read.GetCalibration(false), nullptr);
  // Recognition is narrower than loading: Load takes this plain calibration file, yet it does not
  // count as a pack.
  EXPECT_FALSE(IsCorrectionPackFile(fs, L"c.cal"));
  fs.Put(L"other.zip", Archive({{"readme.txt", {'h', 'i'}}}));
  EXPECT_FALSE(IsCorrectionPackFile(fs, L"other.zip"));
  EXPECT_FALSE(read.Load(fs, L"missing.xcalpk"));

  // A pack written without calibration has no "cal.cal".
  CCorrectionPack noCalibration;
  *noCalibration.GetCorrectionSet(0, true) = MakeSet(2, 2, true, false, false);
  ASSERT_TRUE(noCalibration.Save(fs, L"n.xnucpk"));
  const ZipReader reader = OpenZipReaderFile(fs, L"n.xnucpk");
  EXPECT_FALSE(HasZipMember(reader, "cal.cal"));
  CloseZipReader(reader);
}

TEST(CorrectionPack, WriteFailuresAreReported)
{
  CCorrectionPack pack;
  pack.GetCalibration(true)->AddPage();
  *pack.GetCorrectionSet(1, true) = MakeSet(16, 16, true, true, true);
  CMemoryFileSystem fs;
  ASSERT_TRUE(pack.Save(fs, L"full.xcalpk"));
  const uint64_t size = fs.BytesOf(L"full.xcalpk").size();
  // (Map headers carry the time of writing, so sizes vary by a few bytes.)
  for (const uint64_t limit : {uint64_t{10}, size / 2, size - 64}) {
    SCOPED_TRACE(limit);
    // The limit is set again before each save. The last one, size - 64, falls among the closing
    // records of the archive, since one directory record and the end record already take 46 + 22 =
    // 68 bytes. A failure there must reach the result of Save too.
    fs.nextWriteLimit = limit;
    EXPECT_FALSE(pack.Save(fs, L"short.xcalpk"));
  }
}

TEST(ZipArchive, HostileArchivesAreRefused)
{
  const Bytes map = MapBytes(MakeSet(8, 8, true, false, false), 0);
  const Bytes good = Archive({{"gain.scg", map}});
  const std::size_t central = CentralRecord(good);
  // The changes below index from this position, so a missing record has to end the test here.
  ASSERT_LT(central, good.size());

  Bytes encrypted = good;
  // Bit 0 of the flags in the directory record marks a member as encrypted. The data itself stays
  // as it was.
  encrypted[central + 8] |= 1;
  Bytes larger = good; // the declared size passes the data
  larger[central + 24] += 1;
  Bytes expanded = good; // more than deflate makes of the compressed bytes
  // This is the third byte of the little-endian uncompressed size, so the member now claims at
  // least 0x7F0000 = 8323072 bytes. Deflate expands by about 1032 to 1 at the most.
  expanded[central + 24 + 2] = 0x7F;
  Bytes corrupt = good; // a changed byte inside the deflated data
  // The local header takes 30 bytes and the name "gain.scg" 8, so this hits the sixth byte after
  // them. XOR with a nonzero value is sure to change it.
  corrupt[30 + 8 + 5] ^= 0x5A;
  std::vector<std::pair<std::string, Bytes>> many;
  // Makes 65 members, m0 to m64. Their names differ, so the refusal cannot come from equal names.
  for (int i = 0; i <= 64; ++i)
    many.emplace_back("m" + std::to_string(i), Bytes{1});

  struct SCase
  {
    const char* name;
    Bytes archive;
    // Tells whether opening succeeds. Damage to a single member shows only when that member is
    // extracted, so those archives still open.
    bool opens;
  };
  const SCase cases[] = {
      {"good", good, true},
      {"encrypted", encrypted, true},
      {"declared size too large", larger, true},
      {"expansion beyond deflate", expanded, true},
      {"corrupt data", corrupt, true},
      {"names equal ignoring case", Archive({{"gain.scg", map}, {"GAIN.SCG", map}}), false},
      {"too many members", Archive(many), false},
      {"not an archive", Bytes(100, 0x41), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    file.Write(c.archive.data(), static_cast<uint32_t>(c.archive.size()));
    const ZipReader reader = OpenZipReader(&file, false);
    ASSERT_EQ(reader != nullptr, c.opens);
    if (reader == nullptr)
      continue;
    CMemFile target;
    const bool extracted = ExtractZipMember(reader, "Gain.Scg", target);
    EXPECT_EQ(extracted, std::string(c.name) == "good");
    // A failed extraction must leave the target empty, with no partial output for a caller to take
    // for data.
    EXPECT_EQ(target.GetSize(), extracted ? map.size() : 0u);
    if (extracted) {
      EXPECT_EQ(BytesOf(target), map);
    }
    // Into a stream that is no memory file, in pieces.
    CMemoryFileSystem fs;
    // This target takes the other way out of the extraction, and the result must agree with that
    // of the memory file.
    const std::unique_ptr<IFile> out = fs.OpenFile(L"out", kOpenCreateWrite);
    EXPECT_EQ(ExtractZipMember(reader, "gain.scg", *out), extracted);
    EXPECT_TRUE(CloseZipReader(reader));
  }

  // The budget of a caller bounds several members together.
  CMemFile file;
  const Bytes two = Archive({{"a", map}, {"b", map}});
  file.Write(two.data(), static_cast<uint32_t>(two.size()));
  const ZipReader reader = OpenZipReader(&file, false);
  // Either member fits alone. After "a" only 10 bytes of the budget are left, so "b" is refused
  // although its data is intact.
  uint64_t budget = map.size() + 10;
  CMemFile a, b;
  EXPECT_TRUE(ExtractZipMember(reader, "a", a, &budget));
  EXPECT_FALSE(ExtractZipMember(reader, "b", b, &budget));
  EXPECT_FALSE(ExtractZipMember(reader, "missing", b, &budget));
  CloseZipReader(reader);
}
