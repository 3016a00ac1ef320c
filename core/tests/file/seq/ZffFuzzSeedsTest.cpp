// The seeds of the fuzz targets "seqzff" and "zffindex", made by the test
// generator: they must open as what they stand for. With QOR_WRITE_ZFF_SEEDS
// set to the corpus folder (fuzz/corpus) they are also written there.

#include "core/file/seq/IndexFile.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/io/MemFile.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qor::file::test;

// Replaces a seed of the same name, so repeated runs refresh the corpus. Binary mode keeps newline
// bytes from being translated on platforms that do so. A failed assertion leaves only this
// function, and the caller goes on with the next seed.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes)
{
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

// Builds the recordings in memory, first one for each pixel coding and then combinations of
// metadata, damaged chains and measurements. The names become file names in the corpus, so they
// must stay unique within the list.
std::vector<std::pair<std::string, Bytes>> RecordingSeeds()
{
  std::vector<std::pair<std::string, Bytes>> seeds;
  seeds.emplace_back("seed-raw", BuildSeqZff({MakeFrame(8, 6, 1), MakeFrame(8, 6, 2)}));
  SZffFrameSpec bigEndian = MakeFrame(8, 6, 3);
  bigEndian.bigEndian = true;
  bigEndian.marksValid = 1;
  bigEndian.markBits = 0x31;
  seeds.emplace_back("seed-raw-big-endian", BuildSeqZff({bigEndian}));
  seeds.emplace_back("seed-raw-half", BuildSeqZff({MakeFrame(9, 7, 4, EZffCoding::RawHalf)}));
  seeds.emplace_back("seed-png", BuildSeqZff({MakeFrame(8, 6, 5, EZffCoding::Png)}));
  seeds.emplace_back("seed-png-half", BuildSeqZff({MakeFrame(8, 6, 6, EZffCoding::PngHalf)}));
  seeds.emplace_back("seed-jpegls", BuildSeqZff({MakeFrame(8, 6, 7, EZffCoding::JpegLs)}));

  std::array<uint8_t, 73> fusion{};
  fusion[60] = 1;
  fusion[61] = 7;
  SZffFrameSpec first = MakeFrame(8, 6, 8);
  first.extras = {MakeFusionEntry(fusion), MakeVisualRgbEntry(2, 2, Bytes(12, 0x40)), MakePositionEntry(12.5, true),
                  MakeFovEntry(1.0, 2.0, true, 3.0, 4.0, true), SZffEntrySpec{3843, 0, 100, Bytes(16, 1)}};
  SZffFrameSpec last = MakeFrame(8, 6, 9, EZffCoding::JpegLs);
  last.extras = {MakeWorkspaceEntry("<workspaceFileSettings/>"), MakeVisualJpegEntry(8, 8)};
  seeds.emplace_back("seed-metadata", BuildSeqZff({first, last}));

  SZffFrameSpec hinted = MakeFrame(8, 6, 10);
  hinted.block.version = 101;
  hinted.block.padding = 16;
  // The hint is the length of the same frame block without padding, plus the 16 bytes of padding
  // set above. The frame is built a second time to measure it, so a change to its size, coding or
  // padding must be made in both places.
  hinted.block.word52 = static_cast<uint32_t>(BuildZffFrameBlock(MakeFrame(8, 6, 10)).size()) + 16;
  Bytes chain = BuildSeqZff({hinted, MakeFrame(8, 6, 11)});
  Bytes damaged = BuildZffFrameBlock(MakeFrame(8, 6, 12));
  // Spoils the second byte of an otherwise complete block. An intact block is appended after it,
  // so a reader meets good data behind the damage.
  damaged[1] = 'X';
  chain.insert(chain.end(), damaged.begin(), damaged.end());
  const Bytes tail = BuildZffFrameBlock(MakeFrame(8, 6, 13));
  chain.insert(chain.end(), tail.begin(), tail.end());
  seeds.emplace_back("seed-chain", chain);

  // Correction maps and a user calibration in the first block; measurement
  // objects of every shape, big-endian, and fusion in the last.
  constexpr uint16_t w = 8;
  constexpr uint16_t h = 6;
  // Maps each of the 48 pixels to its own index, to go with the bad pixel map that marks index 3.
  std::vector<uint32_t> identity(std::size_t{w} * h);
  for (std::size_t i = 0; i < identity.size(); ++i)
    identity[i] = uint32_t(i);
  Bytes badPixels(identity.size(), 0);
  badPixels[3] = 1;
  SZffFrameSpec maps = MakeFrame(w, h, 14);
  maps.extras = {MakeGainMapEntry(w, h, std::vector<float>(identity.size(), 1.5f)),
                 MakeOffsetMapEntry(w, h, std::vector<int16_t>(identity.size(), -3)),
                 MakeBadPixelMapEntry(w, h, badPixels, identity), MakeUserCalibrationEntry(MakeUserCalibration(1, 3)),
                 MakeFusionEntry(fusion)};
  SZffFrameSpec measured = MakeFrame(w, h, 15);
  // The first isotherm carries float bits, 0x43A00000 for 320 and 0x43960000 for 300, while the
  // second carries the plain integers 900 and 100. Both ways of storing the limits are thus in the
  // seed.
  measured.extras = {MakeMeasurementEntry(
                         {MakeSpotObject(1, 2, 3), MakeBoxObject(2, 1, 1, 4, 3), MakeEllipseObject(3, 4, 3, 6, 3, 4, 4),
                          MakeLineObject(4, 0, 0, 7, 5), MakeIsothermObject(5, 2, 1, 0x43A00000, 0x43960000),
                          MakeIsothermObject(6, 0, 0, 900, 100), MakePointListObject(9, 7, {{0, 0}, {3, 4}, {7, 1}}),
                          MakePointListObject(10, 8, {{1, 1}, {6, 1}, {4, 5}}, 8, 12)},
                         {.bigEndian = true}),
                     MakeFusionEntry(fusion)};
  seeds.emplace_back("seed-maps-measurements", BuildSeqZff({maps, measured}));
  // The same frame once more on its own, so that measurement objects also occur in a recording's
  // first block.
  seeds.emplace_back("seed-measurements", BuildSeqZff({measured}));
  return seeds;
}

std::vector<std::pair<std::string, Bytes>> IndexSeeds()
{
  std::vector<std::pair<std::string, Bytes>> seeds;
  seeds.emplace_back("seed-empty", BuildZffFile({}));
  // The third entry has no data, which covers an entry of length zero.
  const std::vector<SZffEntrySpec> entries = {{32, 0, 105, Bytes(40, 1)}, {1, 2, 100, Bytes(24, 2)}, {9, 3, 7, {}}};
  seeds.emplace_back("seed-little-endian", BuildZffFile(entries));
  SZffBlockOptions options;
  options.bigEndian = true;
  options.leadingEmptySlots = 2;
  seeds.emplace_back("seed-big-endian", BuildZffFile(entries, options));
  // Starts from defaults again, so the byte order and the empty slots of the previous seed do not
  // carry over.
  options = SZffBlockOptions();
  options.version = 101;
  options.padding = 40;
  // The hint lies 20 bytes past the unpadded length, only half of the 40 bytes of padding. In the
  // recording chain it covers the padding in full.
  options.word52 = static_cast<uint32_t>(BuildZffFile(entries).size()) + 20;
  seeds.emplace_back("seed-hint", BuildZffFile(entries, options));
  // An AFF file: the same layout with its own signature, big-endian.
  options = SZffBlockOptions();
  options.bigEndian = true;
  Bytes aff = BuildZffFile(entries, options);
  aff[0] = 'A';
  seeds.emplace_back("seed-aff", aff);
  return seeds;
}

TEST(ZffFuzzSeeds, OpenAndAreWrittenWhenAsked)
{
  for (const auto& [name, bytes] : RecordingSeeds()) {
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"seed.seq", bytes);
    qor::file::CSEQZFFImagerFile recording;
    // A recording that does not open ends the whole test here, before anything is written. The
    // other checks only record a failure, so seeds are still written after them.
    ASSERT_TRUE(recording.Open(&fs, L"seed.seq", 0)) << name;
    qor::reduce::CReduceObjectSet set;
    EXPECT_TRUE(recording.FillReduceObjects(set)) << name;
  }
  for (const auto& [name, bytes] : IndexSeeds()) {
    std::unique_ptr<qor::IFile> file = std::make_unique<qor::CMemFile>();
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The first byte selects the class to open with, since the AFF seed differs from the ZFF
    // layout in its signature.
    if (bytes[0] == 'A') {
      qor::CAFFFile aff;
      EXPECT_TRUE(aff.Open(file)) << name;
    } else {
      qor::CZFFFile zff;
      EXPECT_TRUE(zff.Open(file, true)) << name;
    }
  }

  // Without the variable the test touches no disk. With it, each list goes into the subfolder
  // named after its fuzz target.
  const char* folder = std::getenv("QOR_WRITE_ZFF_SEEDS");
  if (folder == nullptr)
    return;
  const std::filesystem::path corpus(folder);
  for (const auto& [name, bytes] : RecordingSeeds())
    WriteSeed(corpus / "seqzff", name, bytes);
  for (const auto& [name, bytes] : IndexSeeds())
    WriteSeed(corpus / "zffindex", name, bytes);
}

} // namespace
