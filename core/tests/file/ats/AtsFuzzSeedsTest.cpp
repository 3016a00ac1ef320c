// The seeds of the fuzz targets "ats", "atschunks" and "userheader", made by
// the project's writer: the recordings open with their frames. With
// QOR_WRITE_ATS_SEEDS set to the corpus folder (fuzz/corpus) they are also
// written there.

#include "core/decode/UserFrameHeaderFilter.h"
#include "core/decode/VariableUserFrameHeaderFilter.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/VectorFile.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Each recording is made in memory by the writer, copied out as bytes and opened again by the
// reader, which must report three frames before the bytes may go to disk. The header seeds take a
// second path: one filter object writes a definition and a block, joined behind a three-byte
// prefix. Both paths draw on the same field list. Disk output depends on the environment variable
// alone, so the checks run without it too.
constexpr uint16_t kWidth = 4;
constexpr uint16_t kHeight = 2;

const std::vector<SField>& Fields()
{
  static const std::vector<SField> fields = {{"Counter", "17", "Counter", ""},
                                             {"Gain", "0.5", "", "float"},
                                             {"Label", "seed", "", ""},
                                             {"Trigger", "010:01:02:03.000004", "IRIG", ""}};
  return fields;
}

// Three frames go to each stream, with presets 0, 1, 0. Decoded frames carry the fields with them,
// while raw frames bring only a time and a counter.
Bytes Recording(uint16_t streams, bool decoded, bool finish)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s) {
    AddSource(set, s, kWidth, kHeight, EElementType::UInt16, {0, 1});
    SetFrameInfo(set, s, 0, FrameTime(0), Fields());
  }
  // Declared outside the writer's scope so that an unfinished snapshot outlives the writer.
  Bytes bytes;
  {
    CATSImagerFile writer;
    writer.Create(&fs, L"/seed.ats", set, decoded ? CreateConversion : 0u);
    for (uint16_t s = 0; s < streams; ++s) {
      if (decoded) {
        WriteDecoded(writer, s, kWidth, kHeight, 3, {0, 1}, Fields());
        continue;
      }
      for (uint32_t k = 0; k < 3; ++k) {
        // A frame is 4 x 2 values of two bytes, so 16 bytes are passed on.
        std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
        FrameInfo info;
        info.time = FrameTime(k);
        info.cameraFrameCounter = k;
        writer.GetStream(s)->WriteRawFrame(reinterpret_cast<const uint8_t*>(values.data()), values.size() * 2,
                                           static_cast<uint8_t>(k % 2), info);
      }
    }
    // An unfinished recording is copied while the writer still exists. The finished one is read
    // below, after the writer's destructor has run.
    if (!finish)
      bytes = fs.BytesOf(L"/seed.ats");
  }
  return finish ? fs.BytesOf(L"/seed.ats") : bytes;
}

// The pack takes the differing number of size outputs of the two filters' BuildDefinition: two for
// one, one for the other.
template <class Filter, class... Out>
Bytes UserHeaderSeed(uint8_t kind, Out&... sizes)
{
  reduce::CReduceObjectSet set;
  auto info = SetFrameInfo(set, 0, 0, FrameTime(0), Fields());
  Filter filter;
  Bytes definition;
  CVectorFile out(definition);
  filter.BuildDefinition(0, set, out, sizes...);
  Bytes block;
  CVectorFile blockOut(block);
  filter.EncodeHeader(info, blockOut);
  // The definition length is stored low byte first: 300 bytes would give 0x2C, 0x01. Two bytes
  // limit it to 65535.
  Bytes seed = {kind, static_cast<uint8_t>(definition.size()), static_cast<uint8_t>(definition.size() >> 8)};
  seed.insert(seed.end(), definition.begin(), definition.end());
  seed.insert(seed.end(), block.begin(), block.end());
  return seed;
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this helper only, not the calling
// test.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes)
{
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

TEST(AtsFuzzSeeds, RecordingsOpenWithTheirFrames)
{
  const std::vector<std::pair<std::string, Bytes>> seeds = {
      {"seed-fixed-user", Recording(1, true, true)},
      {"seed-block-varuser", Recording(2, true, true)},
      {"seed-raw", Recording(1, false, true)},
      {"seed-block-unfinished", Recording(2, false, false)},
  };
  const char* folder = std::getenv("QOR_WRITE_ATS_SEEDS");
  for (const auto& [name, bytes] : seeds) {
    CMemoryFileSystem fs;
    fs.Put(L"/f.ats", bytes);
    CATSImagerFile reader;
    // A recording that does not open ends the test here, before it can be written to the corpus.
    ASSERT_TRUE(reader.Open(&fs, L"/f.ats", 0)) << name;
    EXPECT_EQ(reader.GetStream(0)->GetFrameCount(), 3u) << name;
    if (folder != nullptr) {
      WriteSeed(std::filesystem::path(folder) / "ats", name, bytes);
      WriteSeed(std::filesystem::path(folder) / "atschunks", name, bytes);
    }
  }
  uint32_t a = 0;
  uint32_t b = 0;
  const Bytes user = UserHeaderSeed<reduce::CUserFrameHeaderFilter>(0, a, b);
  const Bytes varUser = UserHeaderSeed<reduce::CVariableUserFrameHeaderFilter>(1, a);
  // Three bytes are the prefix alone, so more means that the filter produced something.
  EXPECT_GT(user.size(), 3u);
  EXPECT_GT(varUser.size(), 3u);
  if (folder != nullptr) {
    WriteSeed(std::filesystem::path(folder) / "userheader", "seed-user", user);
    WriteSeed(std::filesystem::path(folder) / "userheader", "seed-varuser", varUser);
  }
}

} // namespace
