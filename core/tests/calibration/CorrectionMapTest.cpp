// Correction map files: header, planes, hostile sizes, and the choice of
// replacement pixels for bad ones.

#include "core/calibration/CorrectionMap.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/io/MemFile.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

using namespace qor;
using qor::test::CMemoryFileSystem;

namespace {

using Bytes = std::vector<uint8_t>;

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
  bytes.resize(version >= 2 ? SCorrectionMapHeader::Version2Size : SCorrectionMapHeader::Version1Size, 0);
  return bytes;
}

std::vector<uint32_t> Identity(std::size_t count)
{
  std::vector<uint32_t> plane(count);
  std::iota(plane.begin(), plane.end(), 0u);
  return plane;
}

std::vector<uint32_t> Replacement(const std::vector<uint8_t>& flags, uint16_t width, uint16_t height)
{
  std::vector<uint32_t> plane(flags.size(), 0xDEADBEEF);
  BuildReplacementMap(flags.data(), plane.data(), width, height);
  return plane;
}

} // namespace

TEST(CorrectionMap, WrittenFilesLoadBackWithTheirKindSizeAndValues)
{
  CMemoryFileSystem fs;
  const std::vector<float> gain = {1.0f, 1.5f, 0.25f, 2.0f, 3.0f, -1.0f};
  const std::vector<int16_t> offset = {0, -1, 32767, -32768, 5, 6};
  const std::vector<uint8_t> bad = {0, 1, 0, 0, 2, 0};
  const std::vector<uint32_t> replacement = {0, 0, 2, 3, 4, 5};
  ASSERT_TRUE(WriteGainMapFile(fs, L"m.scg", 3, 2, 4, gain.data()));
  ASSERT_TRUE(WriteOffsetMapFile(fs, L"m.sco", 3, 2, 4, offset.data()));
  ASSERT_TRUE(WriteBadPixelMapFile(fs, L"m.sbp", 3, 2, 4, bad.data(), replacement.data()));

  // The bad-pixel file holds the flags and the replacement plane twice.
  EXPECT_EQ(fs.BytesOf(L"m.sbp").size(), 419u + 9u * 6u);
  EXPECT_EQ(fs.BytesOf(L"m.scg").size(), 419u + 4u * 6u);
  const Bytes gainFile = fs.BytesOf(L"m.scg");
  EXPECT_EQ(gainFile[0], 2);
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
  EXPECT_EQ(map.GetOffsetData(), nullptr);
  EXPECT_EQ(map.GetBadPixelData().first, nullptr);

  ASSERT_TRUE(map.Load(fs, L"m.sco"));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::Offset);
  EXPECT_EQ(map.GetGainData(), nullptr);
  EXPECT_EQ(std::vector<int16_t>(map.GetOffsetData(), map.GetOffsetData() + 6), offset);

  ASSERT_TRUE(map.Load(fs, L"m.sbp"));
  EXPECT_EQ(map.GetKind(), ECorrectionMapKind::BadPixels);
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

  Bytes v1 = Header(1, 2, 2, 2);
  v1.insert(v1.end(), flags.begin(), flags.end());
  fs.Put(L"v1.sbp", v1);

  Bytes v2 = Header(2, 2, 2, 2);
  v2.insert(v2.end(), flags.begin(), flags.end());
  for (uint32_t index : {0u, 1u, 4u, 3u}) // 4 = one past the last pixel
    AppendValue(v2, index);
  fs.Put(L"v2.sbp", v2);

  Bytes kept = Header(2, 2, 2, 2);
  kept.insert(kept.end(), flags.begin(), flags.end());
  for (uint32_t index : {3u, 1u, 2u, 3u})
    AppendValue(kept, index);
  fs.Put(L"kept.sbp", kept);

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
  Bytes version3 = Header(2, 0, 1, 1);
  version3[0] = 3;
  AppendValue(version3, 1.0f);
  Bytes kind4 = Header(2, 4, 1, 1);
  AppendValue(kind4, 1.0f);
  Bytes shortPlane = Header(2, 0, 4, 4);
  AppendValue(shortPlane, 1.0f);
  // A header that asks for 65535 x 65535 floats in a file of a few bytes must
  // be refused before anything is allocated.
  Bytes huge = Header(2, 2, 0xFFFF, 0xFFFF);
  huge.resize(huge.size() + 64, 0);
  Bytes shortHeader = Header(2, 0, 1, 1);
  shortHeader.resize(100);
  const Bytes missingSecondPlane = [] {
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
  fs.nextWriteLimit = 0;
  const float gain[1] = {1.0f};
  EXPECT_FALSE(WriteGainMapFile(fs, L"a.scg", 1, 1, 0, gain));
  EXPECT_FALSE(WriteGainMapFile(fs, L"a.scg", 1, 1, 0, nullptr));
}

TEST(BuildReplacementMap, NeighbourOrderAndRingRules)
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
  EXPECT_EQ(Replacement(ring, 7, 7)[3 * 7 + 3], uint32_t(1 * 7 + 2));
}

TEST(NucCorrectionSet, AllocateSizesChosenPlanesAndInitialises)
{
  CNucCorrectionSet set;
  set.Allocate(3, 2, 5, true, true, false, true);
  EXPECT_EQ(set.GetPixelCount(), 6u);
  EXPECT_EQ(set.GetPreset(), 5);
  ASSERT_NE(set.GetGain(), nullptr);
  EXPECT_EQ(set.GetOffset(), nullptr);
  EXPECT_EQ(set.GetGain()[5], 1.0f);
  EXPECT_EQ(std::vector<uint32_t>(set.GetReplacement(), set.GetReplacement() + 6), Identity(6));

  set.GetGain()[0] = 7.0f;
  set.Allocate(3, 2, 5, false, true, true, false);
  EXPECT_EQ(set.GetGain()[0], 7.0f); // kept
  EXPECT_EQ(set.GetOffset()[0], 0);
  EXPECT_EQ(set.GetBadPixels(), nullptr);
  EXPECT_EQ(set.GetReplacement(), nullptr);

  set.Clear();
  EXPECT_EQ(set.GetPixelCount(), 0u);
  EXPECT_EQ(set.GetGain(), nullptr);
}
