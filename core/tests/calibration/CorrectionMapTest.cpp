// Correction map files: header, planes, hostile sizes, and the choice of
// replacement pixels for bad ones.

#include "core/calibration/CorrectionMap.h"
#include "core/base/DateTime.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/io/MemFile.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <vector>

using namespace qor;
using qor::test::CMemoryFileSystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the bytes of the value as they lie in memory, so sizeof(T) decides the width in the
// file: a float or a uint32_t index adds 4 bytes. Callers passing a plain int literal must name T,
// or they get the size of an int.
template <typename T>
void AppendValue(Bytes& bytes, T value)
{
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// A header of the given version (1: 26 bytes, 2: 419 bytes).
Bytes Header(uint8_t version, uint8_t kind, uint16_t width, uint16_t height, uint16_t preset = 0)
{
  Bytes bytes = {version, kind};
  AppendValue<uint16_t>(bytes, width);
  AppendValue<uint16_t>(bytes, height);
  AppendValue<uint16_t>(bytes, preset);
  // The fields set so far take 8 bytes (two single bytes, then three 16-bit values). The rest of
  // the header is filled with zeros up to the size its version calls for, so pixel data appended
  // afterwards starts at the right offset.
  bytes.resize(version >= 2 ? SCorrectionMapHeader::Version2Size : SCorrectionMapHeader::Version1Size, 0);
  return bytes;
}

// The plane in which each pixel is its own source, meaning that nothing is replaced.
std::vector<uint32_t> Identity(std::size_t count)
{
  std::vector<uint32_t> plane(count);
  std::iota(plane.begin(), plane.end(), 0u);
  return plane;
}

std::vector<uint32_t> Replacement(const std::vector<uint8_t>& flags, uint16_t width, uint16_t height)
{
  // The filler is no valid index for these sizes, so an entry that ComputeReplacement leaves
  // unwritten shows up as a mismatch. The flags must hold width * height values.
  std::vector<uint32_t> plane(flags.size(), 0xDEADBEEF);
  ComputeReplacement(flags.data(), plane.data(), width, height);
  return plane;
}

// The replacement choice written from the list of cells each ring tests,
// rather than as a walk.
std::vector<uint32_t> ReferenceReplacement(const std::vector<uint8_t>& flags, int w, int h)
{
  std::vector<uint32_t> plane(flags.size());
  // Starting from the identity covers the pixels that get no source: those with flag 0 or 2, and
  // bad ones for which no candidate is found.
  std::iota(plane.begin(), plane.end(), 0u);
  const auto flag = [&](int r, int c) { return flags[static_cast<std::size_t>(r * w + c)]; };
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (flag(row, col) != 1)
        continue;
      // The order is the priority: above, left, below, right, then the four diagonals. A good
      // diagonal pixel is taken only when none of the first four qualifies.
      std::vector<std::pair<int, int>> near = {{row - 1, col},     {row, col - 1},     {row + 1, col},
                                               {row, col + 1},     {row - 1, col - 1}, {row - 1, col + 1},
                                               {row + 1, col - 1}, {row + 1, col + 1}};
      bool found = false;
      // Direct neighbours may lie on the image border, unlike the ring cells further down. Only
      // flag 0 makes a pixel a source, and the first match wins.
      for (const auto& [r, c] : near)
        if (!found && r >= 0 && r < h && c >= 0 && c < w && flag(r, c) == 0) {
          plane[static_cast<std::size_t>(row * w + col)] = static_cast<uint32_t>(r * w + c);
          found = true;
        }
      if (found)
        continue;
      // The cells are listed in the order they are tested, clockwise from the top row: top, right
      // side, bottom, left side. For (3,3) and r = 2 that is row 1 from column 2 to 6, column 6
      // down to row 6, row 6 back to column 2, then column 2 at rows 5 and 4. Changing the order
      // changes which pixel is chosen.
      std::vector<std::pair<int, int>> rings;
      for (int r = 2; r <= 20; ++r) {
        for (int c = col - r + 1; c <= col + r + 1; ++c)
          rings.push_back({row - r, c});
        for (int q = row - r + 1; q <= row + r + 1; ++q)
          rings.push_back({q, col + r + 1});
        for (int c = col + r; c >= col - r + 1; --c)
          rings.push_back({row + r + 1, c});
        for (int q = row + r; q >= row - r + 3; --q)
          rings.push_back({q, col - r + 1});
      }
      // Ring cells must lie at least one pixel inside the image on every side. An image less than
      // 3 pixels wide or high therefore has no ring candidates, and a pixel without a good direct
      // neighbour keeps its own index.
      for (const auto& [r, c] : rings)
        if (!found && r >= 1 && r <= h - 2 && c >= 1 && c <= w - 2 && flag(r, c) == 0) {
          plane[static_cast<std::size_t>(row * w + col)] = static_cast<uint32_t>(r * w + c);
          found = true;
        }
    }
  }
  return plane;
}

// Returns whatever was written even if Write reports failure, so a test can inspect the partial
// output. The result of Write goes to the optional flag.
Bytes Serialized(const CCorrectionMap& map, bool* written = nullptr)
{
  CMemFile file;
  const bool ok = map.Write(file);
  if (written != nullptr)
    *written = ok;
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

} // namespace

TEST(CorrectionMap, WrittenFilesLoadBackWithTheirKindSizeAndValues)
{
  CMemoryFileSystem fs;
  const std::vector<float> gain = {1.0f, 1.5f, 0.25f, 2.0f, 3.0f, -1.0f};
  const std::vector<int16_t> offset = {0, -1, 32767, -32768, 5, 6};
  // Pixel 1 is bad and names pixel 0 as its source. Pixel 4 has flag 2 and keeps its own index.
  const std::vector<uint8_t> bad = {0, 1, 0, 0, 2, 0};
  const std::vector<uint32_t> replacement = {0, 0, 2, 3, 4, 5};
  ASSERT_TRUE(WriteGainMap(fs, L"m.scg", 3, 2, 4, gain.data()));
  ASSERT_TRUE(WriteOffsetMap(fs, L"m.sco", 3, 2, 4, offset.data()));
  ASSERT_TRUE(WriteBadPixelMap(fs, L"m.sbp", 3, 2, 4, bad.data(), replacement.data()));

  // The bad-pixel file holds the flags and the replacement plane twice.
  EXPECT_EQ(fs.BytesOf(L"m.sbp").size(), 419u + 9u * 6u);
  // Gain takes one 4-byte float per pixel. The 9 bytes per pixel of the bad-pixel file are 1 flag
  // byte plus two 4-byte indices.
  EXPECT_EQ(fs.BytesOf(L"m.scg").size(), 419u + 4u * 6u);
  const Bytes gainFile = fs.BytesOf(L"m.scg");
  EXPECT_EQ(gainFile[0], 2);
  // Offset 26 is the first byte past the end of a version-1 header, so these two checks look at
  // the part that only version 2 has.
  EXPECT_EQ(gainFile[26], 3);
  EXPECT_EQ(gainFile[29], 10);

  CCorrectionMap map;
  ASSERT_TRUE(map.Load(fs, L"m.scg"));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::Gain);
  EXPECT_EQ(map.GetWidth(), 3);
  EXPECT_EQ(map.GetHeight(), 2);
  EXPECT_EQ(map.GetPreset(), 4);
  ASSERT_NE(map.GetGainData(), nullptr);
  EXPECT_EQ(std::vector<float>(map.GetGainData(), map.GetGainData() + 6), gain);
  // Only the plane of the loaded kind is available; the getters for the others return null.
  EXPECT_EQ(map.GetOffsetData(), nullptr);
  EXPECT_EQ(map.GetBadPixelData().first, nullptr);

  // The same object is loaded again on purpose: the gain plane of the previous file must be gone
  // afterwards.
  ASSERT_TRUE(map.Load(fs, L"m.sco"));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::Offset);
  EXPECT_EQ(map.GetGainData(), nullptr);
  EXPECT_EQ(std::vector<int16_t>(map.GetOffsetData(), map.GetOffsetData() + 6), offset);

  ASSERT_TRUE(map.Load(fs, L"m.sbp"));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::BadPixels);
  // The pointers refer to data held by the map, so they are compared before Clear is called.
  const auto [flags, plane] = map.GetBadPixelData();
  EXPECT_EQ(std::vector<uint8_t>(flags, flags + 6), bad);
  EXPECT_EQ(std::vector<uint32_t>(plane, plane + 6), replacement);

  map.Clear();
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::None);
  EXPECT_FALSE(map.Load(fs, L"missing.scg"));
}

TEST(CorrectionMap, ReplacementPlaneIsBuiltForVersion1AndRebuiltWhenOutOfRange)
{
  // 2 x 2, pixel 0 bad: its upper neighbour is outside, the left one too,
  // so it takes the pixel below (index 2).
  const std::vector<uint8_t> flags = {1, 0, 0, 0};
  CMemoryFileSystem fs;

  // A version-1 file ends after the flags, so the plane can only come from a computation at load
  // time.
  Bytes v1 = Header(1, 2, 2, 2);
  v1.insert(v1.end(), flags.begin(), flags.end());
  fs.Put(L"v1.sbp", v1);

  // Here and in the next file just one copy of the plane is appended, so loading must not depend
  // on the second copy.
  Bytes v2 = Header(2, 2, 2, 2);
  v2.insert(v2.end(), flags.begin(), flags.end());
  for (uint32_t index : {0u, 1u, 4u, 3u}) // 4 = one past the last pixel
    AppendValue(v2, index);
  fs.Put(L"v2.sbp", v2);

  // Index 3 for pixel 0 is in range but differs from the computed choice, 2. This tells a plane
  // kept as stored from one that was rebuilt.
  Bytes kept = Header(2, 2, 2, 2);
  kept.insert(kept.end(), flags.begin(), flags.end());
  for (uint32_t index : {3u, 1u, 2u, 3u})
    AppendValue(kept, index);
  fs.Put(L"kept.sbp", kept);

  // One index out of range discards the whole plane, not just that entry: pixel 0 was stored as 0,
  // which is in range, yet it must come out as 2.
  const std::vector<uint32_t> built = {2, 1, 2, 3};
  const std::pair<const wchar_t*, std::vector<uint32_t>> cases[] = {
      {L"v1.sbp", built}, {L"v2.sbp", built}, {L"kept.sbp", {3, 1, 2, 3}}};
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(testing::Message() << std::string(path, path + wcslen(path)));
    CCorrectionMap map;
    ASSERT_TRUE(map.Load(fs, path));
    const uint32_t* plane = map.GetBadPixelData().second;
    EXPECT_EQ(std::vector<uint32_t>(plane, plane + 4), expected);
  }
}

TEST(CorrectionMap, RefusedFilesLeaveTheMapEmpty)
{
  // The value for the single pixel is present, so the version byte is the only reason left to
  // refuse this file. The next case does the same for the kind.
  Bytes version3 = Header(2, 0, 1, 1);
  version3[0] = 3;
  AppendValue(version3, 1.0f);
  Bytes kind4 = Header(2, 4, 1, 1);
  AppendValue(kind4, 1.0f);
  // One 4-byte value for 16 pixels is too little even at one byte per pixel.
  Bytes shortPlane = Header(2, 0, 4, 4);
  AppendValue(shortPlane, 1.0f);
  // A header that asks for 65535 x 65535 floats in a file of a few bytes must
  // be refused before anything is allocated.
  Bytes huge = Header(2, 2, 0xFFFF, 0xFFFF);
  // 65535 * 65535 is 4294836225 pixels, which still fits in 32 bits, but a size in bytes at 4 per
  // pixel does not. The size check has to hold for such products too.
  huge.resize(huge.size() + 64, 0);
  Bytes shortHeader = Header(2, 0, 1, 1);
  // 100 bytes would be enough for a version-1 header but not for the 419 bytes that version 2
  // needs.
  shortHeader.resize(100);
  const Bytes missingSecondPlane = [] {
    // For 2 x 1 pixels the flags take the first 2 bytes. Only 3 bytes are left for a replacement
    // plane that needs 8.
    Bytes bytes = Header(2, 2, 2, 1);
    bytes.insert(bytes.end(), {0, 1, 0, 0, 0});
    return bytes;
  }();

  const std::pair<const char*, Bytes> cases[] = {{"version 3", version3},
                                                 {"kind 4", kind4},
                                                 {"short plane", shortPlane},
                                                 {"huge", huge},
                                                 {"short header", shortHeader},
                                                 {"short replacement", missingSecondPlane},
                                                 {"empty", {}}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    CMemFile file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Without this, Read would start behind the bytes just written and each case would fail for
    // the wrong reason.
    file.Rewind();
    CCorrectionMap map;
    EXPECT_FALSE(map.Read(file));
    EXPECT_EQ(map.GetKind(), ECorrectionMapKind::None);
    EXPECT_EQ(map.GetGainData(), nullptr);
  }
}

TEST(CorrectionMap, FailedWriteReportsFalse)
{
  CMemoryFileSystem fs;
  // With a limit of 0 not even the header can be stored, and the writer must pass that failure on
  // to its caller.
  fs.nextWriteLimit = 0;
  const float gain[1] = {1.0f};
  EXPECT_FALSE(WriteGainMap(fs, L"a.scg", 1, 1, 0, gain));
  EXPECT_FALSE(WriteGainMap(fs, L"a.scg", 1, 1, 0, nullptr));
}

TEST(ComputeReplacement, NeighbourOrderAndRingRules)
{
  struct SCase
  {
    const char* name;
    uint16_t width;
    uint16_t height;
    std::vector<uint8_t> flags;
    std::vector<uint32_t> expected;
  };
  const SCase cases[] = {
      // Pixel 4 (centre of 3 x 3) is bad: above (1) wins over left (3).
      {"above before left", 3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 2, 3, 1, 5, 6, 7, 8}},
      // Pixel 0 bad, below bad: the right neighbour (1) is taken.
      {"right when below is bad", 2, 2, {1, 0, 1, 0}, {1, 1, 3, 3}},
      // Every pixel bad: nothing qualifies.
      {"all bad", 2, 2, {1, 1, 1, 1}, {0, 1, 2, 3}},
      // A flag of 2 is neither replaced nor a source; pixel 0 then takes the
      // diagonal good pixel 3.
      {"flag 2", 2, 2, {1, 2, 2, 0}, {3, 1, 2, 3}},
  };
  // Flags and expected planes are in row order, so in a 2 x 2 case index 2 is the pixel below
  // index 0.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Replacement(c.flags, c.width, c.height), c.expected);
  }

  // 5 x 5 with the inner 3 x 3 bad: the centre finds no candidate (ring cells
  // must lie strictly inside the image); the others take a border pixel.
  std::vector<uint8_t> flags(25, 0);
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col)
      flags[row * 5 + col] = 1;
  const std::vector<uint32_t> plane = Replacement(flags, 5, 5);
  // For the centre (2,2), the only cell of ring 2 inside rows and columns 1 to 3 is (3,1), and it
  // is bad. Larger rings lie wholly outside that area, so the pixel keeps index 12.
  EXPECT_EQ(plane[12], 12u);
  EXPECT_EQ(plane[6], 1u);   // (1,1): above
  EXPECT_EQ(plane[8], 3u);   // (1,3): above
  EXPECT_EQ(plane[11], 10u); // (2,1): left
  EXPECT_EQ(plane[13], 14u); // (2,3): right
  EXPECT_EQ(plane[16], 15u); // (3,1): left
  EXPECT_EQ(plane[17], 22u); // (3,2): below

  // A bad pixel whose neighbours are all bad finds a ring candidate: 7 x 7
  // with a bad 3 x 3 block around (3,3); ring 2 starts on row 1 at column 2.
  std::vector<uint8_t> ring(49, 0);
  for (int row = 2; row <= 4; ++row)
    for (int col = 2; col <= 4; ++col)
      ring[row * 7 + col] = 1;
  // Pixel 24 takes index 9. Row 1 is the first row a ring may use, so the very first cell tested
  // already qualifies.
  EXPECT_EQ(Replacement(ring, 7, 7)[3 * 7 + 3], uint32_t(1 * 7 + 2));
}

TEST(NucCorrectionSet, AllocateSizesChosenPlanesAndInitialises)
{
  CNucCorrectionSet set;
  // The second switch asks for the gain plane and the third for the offset plane; the first and
  // last cover the bad pixels and the replacement.
  set.Allocate(3, 2, 5, true, true, false, true);
  EXPECT_EQ(set.GetPixelCount(), 6u);
  EXPECT_EQ(set.GetPreset(), 5);
  ASSERT_NE(set.GetGain(), nullptr);
  EXPECT_EQ(set.GetOffset(), nullptr);
  // New planes start out neutral: gain 1, offset 0 and the identity as replacement.
  EXPECT_EQ(set.GetGain()[5], 1.0f);
  EXPECT_EQ(std::vector<uint32_t>(set.GetReplacement(), set.GetReplacement() + 6), Identity(6));

  set.GetGain()[0] = 7.0f;
  // Gain is asked for again at the same size, so its values must survive. The replacement plane is
  // no longer asked for and must be dropped, while offset is added.
  set.Allocate(3, 2, 5, false, true, true, false);
  EXPECT_EQ(set.GetGain()[0], 7.0f); // kept
  EXPECT_EQ(set.GetOffset()[0], 0);
  EXPECT_EQ(set.GetBadPixels(), nullptr);
  EXPECT_EQ(set.GetReplacement(), nullptr);

  set.Clear();
  EXPECT_EQ(set.GetPixelCount(), 0u);
  EXPECT_EQ(set.GetGain(), nullptr);
}

TEST(CorrectionMap, CreateWriteReadRoundTripsEveryKindAndVersion)
{
  for (const ECorrectionMapKind kind :
       {ECorrectionMapKind::Gain, ECorrectionMapKind::Offset, ECorrectionMapKind::BadPixels}) {
    SCOPED_TRACE(static_cast<int>(kind));
    CCorrectionMap map;
    // The arguments after the size are the preset, param1, param4 and param5. Create takes no
    // value for param2 and param3, which must come out as 1.
    ASSERT_TRUE(map.Create(kind, 4, 3, 7, 9, 11, 0.25f));
    EXPECT_EQ(map.GetVersion(), 2);
    EXPECT_EQ(map.GetParam1(), 9);
    EXPECT_EQ(map.GetParam4(), 11);
    EXPECT_EQ(map.GetParam5(), 0.25f);
    EXPECT_EQ(map.GetHeader().param2, 1);
    EXPECT_EQ(map.GetHeader().param3, 1);
    // The identity values, then some of our own.
    if (float* gain = map.GetGainData()) {
      // Index 11 is the last of the 4 x 3 pixels, so this shows that the plane was filled to its
      // end.
      EXPECT_EQ(gain[11], 1.0f);
      gain[5] = -2.5f;
    }
    if (int16_t* offset = map.GetOffsetData()) {
      EXPECT_EQ(offset[11], 0);
      offset[5] = -300;
    }
    // The getters return null for the other kinds, so just one of these three blocks runs in each
    // pass of the loop.
    if (auto [flags, replacement] = map.GetBadPixelData(); flags != nullptr) {
      EXPECT_EQ(std::vector<uint32_t>(replacement, replacement + 12), Identity(12));
      flags[5] = 1;
      flags[6] = 2;
      EXPECT_TRUE(map.RecomputeReplacement());
      // Pixel 5 is (1,1) in a map 4 wide, and index 1 lies above it. The pointer was fetched
      // before RecomputeReplacement, so the plane must have been updated in place.
      EXPECT_EQ(replacement[5], 1u);
    }

    bool written = false;
    const Bytes bytes = Serialized(map, &written);
    EXPECT_TRUE(written);
    // Bytes per pixel: 1 + 2 * 4 for flags and both copies of the plane, 4 for a float, 2 for an
    // int16_t.
    const std::size_t planes = kind == ECorrectionMapKind::BadPixels ? 9 : kind == ECorrectionMapKind::Gain ? 4 : 2;
    EXPECT_EQ(bytes.size(), 419 + planes * 12);

    CMemFile file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Rewind();
    CCorrectionMap again;
    ASSERT_TRUE(again.Read(file));
    EXPECT_EQ(again.GetKind(), kind);
    EXPECT_EQ(again.GetPreset(), 7);
    EXPECT_EQ(again.GetParam5(), 0.25f);
    // Equal bytes mean that the whole header survives reading, including the time, which must not
    // be set afresh when the map is written again.
    EXPECT_EQ(Serialized(again), bytes);
    // 18 bytes are the 17 characters of the time and the terminating zero.
    EXPECT_EQ(std::memcmp(again.GetHeader().timeText, map.GetHeader().timeText, 18), 0);

    CMemoryFileSystem fs;
    ASSERT_TRUE(map.Save(fs, L"saved.map"));
    EXPECT_EQ(fs.BytesOf(L"saved.map"), bytes);
  }

  // A version-1 map is written back as version 1: 26-byte header, flags only.
  Bytes v1 = Header(1, 2, 3, 1, 5);
  v1.insert(v1.end(), {0, 1, 0});
  CMemFile file;
  file.Write(v1.data(), static_cast<uint32_t>(v1.size()));
  file.Rewind();
  CCorrectionMap map;
  ASSERT_TRUE(map.Read(file));
  // Although loading computes a replacement plane, it must not reach the file: the output stays at
  // 26 + 3 bytes.
  EXPECT_EQ(Serialized(map), v1);
  // In a single row nothing lies above pixel 1, so its left neighbour is next in order and is
  // good.
  EXPECT_EQ(map.GetBadPixelData().second[1], 0u);

  // A refused Create also empties the map, which still held the version-1 data at this point.
  EXPECT_FALSE(map.Create(ECorrectionMapKind::None, 2, 2, 0, 3, 10, 0.5f));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::None);
}

TEST(CorrectionMap, EmptyMapsAndShortWritesFail)
{
  CCorrectionMap empty;
  // Starts as true so that the expected false can only come from the call.
  bool written = true;
  const Bytes header = Serialized(empty, &written);
  EXPECT_FALSE(written);
  EXPECT_EQ(header.size(), 419u); // the header is written all the same
  CMemoryFileSystem fs;
  EXPECT_FALSE(empty.Save(fs, L"empty.scg"));
  // Save must not leave a file behind for an empty map, whereas Write above still puts out a
  // header.
  EXPECT_FALSE(fs.Has(L"empty.scg"));

  CCorrectionMap map;
  ASSERT_TRUE(map.Create(ECorrectionMapKind::BadPixels, 4, 4, 0, 3, 10, 0.5f));
  // 563 bytes in all: the header ends at 419, the flags at 435, the first copy of the plane at 499
  // and the second at 563. The computed limits below are 429 (in the flags), 496 (in the first
  // copy) and 562 (one byte short of the end).
  const std::size_t full = 419 + 9 * 16;
  // Limits inside the header, the flags and each copy of the plane.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{100}, std::size_t{419}, std::size_t{430},
                                  full - 9 * 16 + 10, full - 4 * 16 - 3, full - 1}) {
    SCOPED_TRACE(limit);
    // The limit stays in force until it is set again and counts for each file separately, so it
    // applies to all three files written in this pass.
    fs.nextWriteLimit = limit;
    EXPECT_FALSE(map.Save(fs, L"short.sbp"));
    const auto [flags, replacement] = map.GetBadPixelData();
    EXPECT_FALSE(WriteBadPixelMap(fs, L"short.sbp", 4, 4, 0, flags, replacement));
    const std::unique_ptr<IFile> file = fs.OpenFile(L"header.sbp", kOpenCreateWrite);
    // The header writer is tested alone here: it needs exactly 419 bytes, so it succeeds at that
    // limit even though the two full writes above fail.
    EXPECT_EQ(WriteCorrectionMapHeader(*file, map.GetHeader()), limit >= 419);
  }
  fs.nextWriteLimit = UINT64_MAX;
  EXPECT_TRUE(map.Save(fs, L"short.sbp"));
  EXPECT_EQ(fs.BytesOf(L"short.sbp").size(), full);
}

TEST(CorrectionMap, TimeText)
{
  const CDateTime time(SDate(2024, 2, 3), STimeOfDay(4, 5, 6, 9, 0), CDateTime::Local);
  // 3 February is day 34 of the year, written with three digits. The last field is the 9 padded to
  // four digits.
  EXPECT_EQ(FormatCorrectionMapTime(time), "034:04:05:06.0009");
  const SCorrectionMapHeader header = MakeCorrectionMapHeader(ECorrectionMapKind::Offset, 1, 2, 3);
  // No time is passed in, so only the shape can be checked: 17 characters, with the dot at index
  // 12 after "ddd:hh:mm:ss".
  EXPECT_EQ(std::strlen(header.timeText), 17u);
  EXPECT_EQ(header.timeText[12], '.');
  EXPECT_EQ(header.version, 2);
  EXPECT_EQ(header.param4, 10);
  EXPECT_EQ(header.param5, 0.5f);
}

TEST(CorrectionMap, BufferReadersTakeTheRowsAskedFor)
{
  constexpr uint16_t w = 640;
  constexpr uint16_t h = 512;
  std::vector<float> gain(std::size_t{w} * h);
  for (std::size_t i = 0; i < gain.size(); ++i)
    gain[i] = static_cast<float>(i) * 0.5f;
  std::vector<int16_t> offset(gain.size());
  // The product leaves the int16_t range from i = 4682 on (32774 becomes -32762), so the plane
  // holds negative values as well.
  for (std::size_t i = 0; i < offset.size(); ++i)
    offset[i] = static_cast<int16_t>(i * 7);
  CMemoryFileSystem fs;
  ASSERT_TRUE(WriteGainMap(fs, L"g.scg", w, h, 2, gain.data()));
  ASSERT_TRUE(WriteOffsetMap(fs, L"o.sco", w, h, 2, offset.data()));

  // The buffer has room for 520 rows, more than the 512 stored, so the oversized request below
  // stays inside it. No gain value is negative, which makes -1 a reliable mark for untouched
  // elements.
  std::vector<float> rows(std::size_t{w} * 520, -1.0f);
  EXPECT_TRUE(ReadGainMap(fs, L"g.scg", w, 480, rows.data()));
  EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + w * 480, gain.begin()));
  // The first element after the 480 rows asked for must be left alone.
  EXPECT_EQ(rows[std::size_t{w} * 480], -1.0f);
  std::fill(rows.begin(), rows.end(), -1.0f);
  // Refused: more rows than stored, another width, another kind, no file.
  EXPECT_FALSE(ReadGainMap(fs, L"g.scg", w, 520, rows.data()));
  EXPECT_FALSE(ReadGainMap(fs, L"g.scg", w - 1, 10, rows.data()));
  EXPECT_FALSE(ReadGainMap(fs, L"o.sco", w, 10, rows.data()));
  EXPECT_FALSE(ReadGainMap(fs, L"missing.scg", w, 10, rows.data()));
  // None of the refused calls may have written to the buffer.
  EXPECT_EQ(rows.front(), -1.0f);

  std::vector<int16_t> offsets(std::size_t{w} * 3);
  EXPECT_TRUE(ReadOffsetMap(fs, L"o.sco", w, 3, offsets.data()));
  EXPECT_TRUE(std::equal(offsets.begin(), offsets.end(), offset.begin()));

  // A file cut inside the asked rows fails before touching the buffer.
  Bytes cut = fs.BytesOf(L"g.scg");
  // The tenth row lacks its last byte while nine rows are complete. The header still names 512
  // rows, so reading nine succeeds only if the length is checked against the rows asked for.
  cut.resize(419 + 4 * w * 10 - 1);
  fs.Put(L"cut.scg", cut);
  std::fill(rows.begin(), rows.end(), -1.0f);
  EXPECT_FALSE(ReadGainMap(fs, L"cut.scg", w, 10, rows.data()));
  EXPECT_TRUE(ReadGainMap(fs, L"cut.scg", w, 9, rows.data()));
}

TEST(CorrectionMap, BadPixelBufferReader)
{
  // 3 x 3: pixel 4 (centre) bad. Stored plane: identity except 4 -> 1 (the
  // pixel above), and pixel 8 -> 7.
  const std::vector<uint8_t> flags = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  std::vector<uint32_t> stored = Identity(9);
  stored[4] = 1;
  // Pixel 8 is good, so a computed plane would hold 8 there. The 7 shows that the stored plane was
  // used.
  stored[8] = 7;
  CMemoryFileSystem fs;
  ASSERT_TRUE(WriteBadPixelMap(fs, L"b.sbp", 3, 3, 0, flags.data(), stored.data()));

  std::vector<uint8_t> readFlags(9, 0xEE);
  std::vector<uint32_t> plane(9, 0xEEEEEEEE);
  ASSERT_TRUE(ReadBadPixelMap(fs, L"b.sbp", 3, 3, readFlags.data(), plane.data()));
  EXPECT_EQ(readFlags, flags);
  EXPECT_EQ(plane, stored);

  // Two rows: the rest of the flags is skipped, the first six entries of the
  // plane are read and kept (all lie inside the rows read).
  std::fill(plane.begin(), plane.end(), 0xEEEEEEEE);
  ASSERT_TRUE(ReadBadPixelMap(fs, L"b.sbp", 3, 2, readFlags.data(), plane.data()));
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(std::vector<uint32_t>(plane.begin(), plane.begin() + 6), (std::vector<uint32_t>{0, 1, 2, 3, 1, 5}));
  EXPECT_EQ(plane[6], 0xEEEEEEEEu);

  // An entry naming a pixel beyond the rows read: the plane is computed for
  // them (pixel 4's neighbour above is good).
  stored[2] = 7;
  // With two rows read the valid indices are 0 to 5, so the 7 at entry 2 is out of range. The
  // expected plane has 2 there again, since all six entries are computed anew.
  ASSERT_TRUE(WriteBadPixelMap(fs, L"far.sbp", 3, 3, 0, flags.data(), stored.data()));
  ASSERT_TRUE(ReadBadPixelMap(fs, L"far.sbp", 3, 2, readFlags.data(), plane.data()));
  EXPECT_EQ(std::vector<uint32_t>(plane.begin(), plane.begin() + 6), (std::vector<uint32_t>{0, 1, 2, 3, 1, 5}));

  // Version 1: the plane is computed.
  Bytes v1 = Header(1, 2, 3, 3);
  v1.insert(v1.end(), flags.begin(), flags.end());
  fs.Put(L"v1.sbp", v1);
  std::fill(plane.begin(), plane.end(), 0xEEEEEEEE);
  ASSERT_TRUE(ReadBadPixelMap(fs, L"v1.sbp", 3, 3, readFlags.data(), plane.data()));
  EXPECT_EQ(plane[4], 1u);
  // 8 and not the 7 of the stored plane above: this one was computed.
  EXPECT_EQ(plane[8], 8u);

  // A plane cut short fails.
  Bytes cut = fs.BytesOf(L"b.sbp");
  // The first copy of the plane lacks its last byte, so there is no complete copy to read.
  cut.resize(419 + 9 + 4 * 9 - 1);
  fs.Put(L"cut.sbp", cut);
  EXPECT_FALSE(ReadBadPixelMap(fs, L"cut.sbp", 3, 3, readFlags.data(), plane.data()));
  EXPECT_FALSE(ReadBadPixelMap(fs, L"b.sbp", 3, 3, nullptr, plane.data()));
}

TEST(ComputeReplacement, MatchesTheReferenceOnRandomMaps)
{
  // A fixed seed makes a failing map come up again on the next run.
  std::mt19937 random(1234);
  struct SCase
  {
    uint16_t width, height;
    double badShare;
  };
  // From sparse defects to nearly all bad, where the rings are searched far.
  // The last plane is large enough (8 MiB) to be written with streaming stores.
  const SCase cases[] = {{64, 48, 0.02}, {37, 29, 0.3}, {50, 40, 0.9},      {45, 45, 0.99},
                         {1, 30, 0.5},   {30, 1, 0.5},  {2048, 1030, 0.002}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.badShare);
    std::bernoulli_distribution bad(c.badShare);
    std::uniform_int_distribution<int> other(0, 99);
    std::vector<uint8_t> flags(std::size_t{c.width} * c.height);
    // About one pixel in a hundred gets flag 2, whatever the share of bad ones. The others are bad
    // with the probability of the case.
    for (uint8_t& flag : flags)
      flag = other(random) == 0 ? 2 : bad(random) ? 1 : 0;
    // The large case has 2048 * 1030 entries of 4 bytes, 8437760 bytes, which is just above 8 MiB.
    EXPECT_EQ(Replacement(flags, c.width, c.height), ReferenceReplacement(flags, c.width, c.height));

    // Rows computed apart give the same plane.
    std::vector<uint32_t> byRows(flags.size());
    // Each call gets the complete flags and the full height, because sources may lie outside its
    // own rows. The end row is exclusive and capped: with 48 rows the last call covers 42 to 47.
    for (uint16_t row = 0; row < c.height; row += 7)
      ComputeReplacementRows(flags.data(), byRows.data(), c.width, c.height, row,
                             static_cast<uint16_t>(std::min<int>(row + 7, c.height)));
    EXPECT_EQ(byRows, Replacement(flags, c.width, c.height));
  }
}
