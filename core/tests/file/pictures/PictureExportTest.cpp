/*
 * Runs the picture writers on small generated pictures and inspects what comes out: bytes at fixed
 * offsets, the start of a file on disk, or the pixels that the import functions read back. Tests
 * that need real files share a fixture whose temporary directory is created before and deleted
 * after each test. Refusals get as much attention as successes, since a refused picture must leave
 * the old target, its directory and the output file as they were. PNG, TIFF and BMP are compared
 * exactly, JPEG only within limits on its average and worst error.
 */
#include "core/file/pictures/PictureExport.h"

#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureImport.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/tests/file/pictures/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace qor;
using namespace qor::test;

namespace {

// Built from single bytes, so the result does not depend on the byte order or alignment rules of
// the host: 36 00 00 00 (hex) gives 54. The caller must make sure that at + 3 lies inside the
// vector.
uint32_t LittleEndian32(const Bytes& bytes, size_t at)
{
  // Each byte is widened to uint32_t before the shift; as a promoted int, a top byte of 0x80 or
  // more would not fit after shifting by 24.
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

uint16_t LittleEndian16(const Bytes& bytes, size_t at)
{
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The first value of the first quantisation table of a JPEG (8-bit tables).
int FirstQuantisationValue(const Bytes& jpeg)
{
  // Starts behind the two-byte start marker. After FF DB at i come two length bytes and one byte
  // for precision and table number, so the first value is at i + 5, which the loop bound keeps in
  // range.
  for (size_t i = 2; i + 5 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB)
      return jpeg[i + 5];
  }
  // No table value is negative, so -1 fails the caller's comparison instead of matching by chance.
  return -1;
}

class SaveImageTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qor-pic-XXXXXX";
    // mkdtemp fills in the X characters in place, so m_root can only be set afterwards. A fatal
    // failure here keeps the test body from running without a directory.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }

  std::wstring Path(const std::string& name) const { return ToWide(m_root + "/" + name); }
  // A missing file gives an empty result, not an error, so check the size before indexing.
  Bytes ReadDisk(const std::string& name) const
  {
    std::ifstream in(m_root + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteDisk(const std::string& name, const std::string& text) const
  {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the test goes on.
    std::ofstream(m_root + "/" + name, std::ios::binary) << text;
  }
  size_t CountEntries() const
  {
    // Does not descend into subdirectories. A temporary file left beside the target would raise
    // this count.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_root), {}));
  }
  static std::wstring ToWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

  std::string m_root;
};

TEST_F(SaveImageTest, ExtensionChoosesTheFormat)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 5, 4);
  struct SCase
  {
    const char* name;
    Bytes magic;
  };
  const Bytes png = {0x89, 'P', 'N', 'G'};
  const Bytes jpeg = {0xFF, 0xD8};
  const Bytes tiff = {'I', 'I', 42, 0};
  const Bytes bmp = {'B', 'M'};
  // The case of the extension must not matter, and a missing or unknown extension means BMP. In
  // the last name the dot belongs to the directory, not to the file.
  const SCase cases[] = {{"shot.PNG", png},   {"shot.Jpg", jpeg}, {"shot.jpeg", jpeg}, {"shot.TIF", tiff},
                         {"shot.tiff", tiff}, {"shot", bmp},      {"shot.gif", bmp},   {"photos.old/shot", bmp}};
  std::filesystem::create_directory(m_root + "/photos.old");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveImage(picture.view, CFileSystem::GetInstance(), Path(c.name)));
    const Bytes written = ReadDisk(c.name);
    // std::equal reads magic.size() bytes from written, so a shorter file has to stop the test
    // here.
    ASSERT_GE(written.size(), c.magic.size());
    EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), written.begin()));
    // Every written picture reads back.
    auto file = MemFileOf(written);
    SReadPicture back;
    EXPECT_TRUE(ReadImage(*file, back.view));
    EXPECT_EQ(back.view.width, 5u);
  }
}

TEST_F(SaveImageTest, RefusedPictureLeavesTheTargetAlone)
{
  const STestPicture values = MakePicture(EElementType::UInt16, 4, 4);
  WriteDisk("old.png", "old picture");
  EXPECT_FALSE(SaveImage(values.view, CFileSystem::GetInstance(), Path("old.png")));
  EXPECT_FALSE(SaveImage(values.view, CFileSystem::GetInstance(), Path("new.bmp")));
  EXPECT_FALSE(SaveImage(values.view, nullptr, Path("new.bmp")));
  const Bytes old = ReadDisk("old.png");
  EXPECT_EQ(std::string(old.begin(), old.end()), "old picture");
  EXPECT_FALSE(std::filesystem::exists(m_root + "/new.bmp"));
  EXPECT_EQ(CountEntries(), 1u); // no temporary file left behind

  const STestPicture picture = MakePicture(EElementType::RGB24, 3, 2);
  // A picture that PNG can store does replace the existing file, and the entry count stays at 1
  // because the target is reused and nothing else remains.
  ASSERT_TRUE(SaveImage(picture.view, CFileSystem::GetInstance(), Path("old.png")));
  EXPECT_EQ(ReadDisk("old.png")[1], 'P');
  EXPECT_EQ(CountEntries(), 1u);
}

TEST(SaveImage, OtherFileSystemReceivesTheWholePicture)
{
  CPictureMemoryFileSystem fileSystem;
  const STestPicture picture = MakePicture(EElementType::UInt8, 6, 3);
  ASSERT_TRUE(SaveImage(picture.view, &fileSystem, L"/shot.bmp"));
  CMemFile direct;
  // Writing the same picture straight to memory gives the reference bytes for the file system's
  // copy.
  ASSERT_TRUE(WriteBmp(picture.view, &direct, {}));
  EXPECT_EQ(fileSystem.files[L"/shot.bmp"], Contents(direct));

  // A refused picture never opens the target.
  const STestPicture values = MakePicture(EElementType::Flt32, 2, 2);
  EXPECT_FALSE(SaveImage(values.view, &fileSystem, L"/values.png"));
  // The one open belongs to the successful save above; the refusal must not add a second.
  EXPECT_EQ(fileSystem.opens, 1);
}

TEST(WriteBmp, HeaderMatchesTheLayout)
{
  struct SCase
  {
    EElementType type;
    uint64_t width;
    uint64_t height;
    uint32_t rowSize;
    uint16_t bits;
    uint32_t offset;
  };
  // Rows are rounded up to a multiple of 4 bytes, so 5 grey pixels take 8. The offset 54 is a
  // 14-byte file header plus a 40-byte info header; grey adds 256 palette entries of 4 bytes, 54 +
  // 1024 = 1078.
  const SCase cases[] = {
      {EElementType::RGB24, 3, 5, 12, 24, 54}, // 9 bytes rounded up to 12
      {EElementType::RGB24, 4, 2, 12, 24, 54},
      {EElementType::UInt8, 5, 3, 8, 8, 1078},
      {EElementType::UInt8, 8, 1, 8, 8, 1078},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.width);
    const STestPicture picture = MakePicture(c.type, c.width, c.height);
    CMemFile file;
    ASSERT_TRUE(WriteBmp(picture.view, &file, {}));
    const Bytes bmp = Contents(file);
    const uint32_t imageSize = c.rowSize * static_cast<uint32_t>(c.height);
    // Asserted first because the checks below index without bounds. The first case gives 54 + 12 *
    // 5 = 114 bytes.
    ASSERT_EQ(bmp.size(), c.offset + imageSize);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(LittleEndian32(bmp, 2), c.offset + imageSize);
    EXPECT_EQ(LittleEndian32(bmp, 6), 0u);
    EXPECT_EQ(LittleEndian32(bmp, 10), c.offset);
    EXPECT_EQ(LittleEndian32(bmp, 14), 40u);
    EXPECT_EQ(LittleEndian32(bmp, 18), c.width);
    EXPECT_EQ(LittleEndian32(bmp, 22), c.height);
    EXPECT_EQ(LittleEndian16(bmp, 26), 1);
    EXPECT_EQ(LittleEndian16(bmp, 28), c.bits);
    EXPECT_EQ(LittleEndian32(bmp, 30), 0u);
    EXPECT_EQ(LittleEndian32(bmp, 34), imageSize);
    // The last four header fields, at 38, 42, 46 and 50: both resolutions, the colours used and
    // the important colours.
    for (size_t at = 38; at < 54; at += 4)
      EXPECT_EQ(LittleEndian32(bmp, at), 0u);
    if (c.type == EElementType::UInt8) {
      // Palette entry i is the grey level i with a zero fourth byte, so entry 5 reads as
      // 0x00050505.
      for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(LittleEndian32(bmp, 54 + 4 * i), i | i << 8 | i << 16);
    }
    // Stored row i is picture row height - 1 - i; colour pixels blue, green,
    // red; padding zero.
    const uint64_t elementSize = c.type == EElementType::UInt8 ? 1 : 3;
    for (uint64_t i = 0; i < c.height; ++i) {
      const uint8_t* stored = bmp.data() + c.offset + i * c.rowSize;
      const uint8_t* source = picture.storage.data() + (c.height - 1 - i) * picture.view.stride;
      for (uint64_t x = 0; x < c.width; ++x)
        for (uint64_t b = 0; b < elementSize; ++b)
          ASSERT_EQ(stored[x * elementSize + b], source[x * elementSize + (elementSize - 1 - b)]);
      for (uint64_t pad = c.width * elementSize; pad < c.rowSize; ++pad)
        ASSERT_EQ(stored[pad], 0);
    }
  }
}

TEST(PictureWriters, RefuseOtherPictures)
{
  using Writer = bool (*)(const TypedImageView&, IFile*, CKeyValueList);
  const Writer writers[] = {WritePng, WriteJpeg, WriteTiffRgb, WriteBmp};
  const STestPicture values = MakePicture(EElementType::UInt16, 4, 3);
  STestPicture grey = MakePicture(EElementType::UInt8, 4, 3);
  TypedImageView noData = grey.view;
  noData.data = nullptr;
  TypedImageView overlapping = grey.view;
  // Four one-byte pixels do not fit into a stride of 3, so each row would run into the next.
  overlapping.stride = 3;
  TypedImageView empty = grey.view;
  empty.height = 0;
  for (Writer writer : writers) {
    for (const TypedImageView& view : {values.view, noData, overlapping, empty}) {
      CMemFile file;
      EXPECT_FALSE(writer(view, &file, {}));
      // A size of 0 shows that the view is checked before the first byte is written.
      EXPECT_EQ(file.GetSize(), 0u);
    }
    EXPECT_FALSE(writer(grey.view, nullptr, {}));
  }
  CMemFile file;
  EXPECT_FALSE(WriteTiffRgb(grey.view, &file, {})); // RGB only
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST(PictureWriters, ShortWriteIsAFailure)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 64, 64);
  using Writer = bool (*)(const TypedImageView&, IFile*, CKeyValueList);
  const Writer writers[] = {WritePng, WriteJpeg, WriteTiffRgb, WriteBmp};
  for (Writer writer : writers) {
    CMemFile whole;
    ASSERT_TRUE(writer(picture.view, &whole, {}));
    const uint64_t size = whole.GetSize();
    // The budgets fail a writer at once, early, halfway and on its very last byte; size - 1
    // catches a writer that ignores the result of its final write.
    for (uint64_t budget : {uint64_t{0}, uint64_t{10}, size / 2, size - 1}) {
      CShortFile file(budget);
      EXPECT_FALSE(writer(picture.view, &file, {})) << budget;
    }
    CShortFile roomy(size + 4096); // TIFF rewrites its header in place
    EXPECT_TRUE(writer(picture.view, &roomy, {}));
  }
  // WritePng16 takes raw samples and no options, so it does not fit the Writer type and is checked
  // apart.
  const std::vector<uint16_t> values(64 * 64, 7);
  CShortFile file(100);
  EXPECT_FALSE(WritePng16(values.data(), 64, 64, &file));
}

TEST(PictureWriters, StrideGapsAreNotWritten)
{
  const STestPicture padded = MakePicture(EElementType::RGB24, 7, 5, 5);
  const STestPicture packed = MakePicture(EElementType::RGB24, 7, 5);
  TypedImageView packedMarked = packed.view;
  packedMarked.stride = file::kPackedStride;
  // JPEG is left out because its loss rules out an exact comparison of pixels.
  for (auto writer : {WritePng, WriteTiffRgb, WriteBmp}) {
    for (const TypedImageView& view : {padded.view, packedMarked}) {
      CMemFile file;
      ASSERT_TRUE(writer(view, &file, {}));
      file.Rewind();
      SReadPicture back;
      ASSERT_TRUE(ReadImage(file, back.view));
      EXPECT_EQ(PackedPixels(back.view), packed.storage);
    }
  }
}

TEST(WriteJpeg, QualityOption)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 16, 16);
  // Quality 50 keeps the standard luminance table (first value 16); the
  // library's default quality 75 halves it.
  struct SCase
  {
    const char* quality; // null: no entry
    int firstValue;
  };
  // Values outside the range and text that is no number fall back to the default. Quality 100
  // scales the table to 0, which the library raises to 1, the smallest value allowed.
  const SCase cases[] = {{nullptr, 8}, {"50", 16}, {"101", 8}, {"-5", 8}, {"high", 8}, {"100", 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.quality ? c.quality : "none");
    CKeyValueList options;
    if (c.quality != nullptr)
      options["quality"] = c.quality;
    CMemFile file;
    ASSERT_TRUE(WriteJpeg(picture.view, &file, options));
    EXPECT_EQ(FirstQuantisationValue(Contents(file)), c.firstValue);
  }
}

TEST(WriteJpeg, ReadsBackWithinTheLossOfJpeg)
{
  // A smooth picture: JPEG keeps it within a few grey levels.
  for (EElementType type : {EElementType::RGB24, EElementType::UInt8}) {
    const uint64_t elementSize = type == EElementType::UInt8 ? 1 : 3;
    STestPicture picture = MakePicture(type, 40, 24);
    // The largest value is 20 + 39 * 2 + 23 * 2 + 2 * 30 = 204, so the cast to a byte never wraps
    // and the picture stays smooth.
    for (uint64_t y = 0; y < 24; ++y)
      for (uint64_t x = 0; x < 40; ++x)
        for (uint64_t b = 0; b < elementSize; ++b)
          picture.storage[(y * 40 + x) * elementSize + b] = static_cast<uint8_t>(20 + x * 2 + y * 2 + b * 30);
    CKeyValueList options;
    options["quality"] = "95";
    CMemFile file;
    ASSERT_TRUE(WriteJpeg(picture.view, &file, options));
    file.Rewind();
    SReadPicture back;
    ASSERT_TRUE(ReadJpeg(file, back.view));
    ASSERT_EQ(back.view.width, 40u);
    ASSERT_EQ(back.view.height, 24u);
    double error = 0;
    int worst = 0;
    for (uint64_t y = 0; y < 24; ++y)
      for (uint64_t x = 0; x < 40; ++x)
        for (uint64_t b = 0; b < 3; ++b) {
          // The reader returns RGB even for a grey file, so the one grey source value is compared
          // with all three channels.
          const int expected = picture.storage[(y * 40 + x) * elementSize + (elementSize == 1 ? 0 : b)];
          const int diff = std::abs(back.Pixel(x, y)[b] - expected);
          error += diff;
          worst = std::max(worst, diff);
        }
    // The channels lie 30 apart, so swapped red and blue would be off by 60 and break both limits.
    EXPECT_LT(error / (40 * 24 * 3), 2.0);
    EXPECT_LE(worst, 12);
  }
}

TEST(WritePng16, StoresMostSignificantByteFirstAndReadsBack)
{
  const uint16_t values[] = {0x1234, 0xABCD, 0x0000, 0xFFFF, 0x00FF, 0xFF00};
  CMemFile file;
  ASSERT_TRUE(WritePng16(values, 3, 2, &file));
  uint32_t width = 0, height = 0;
  // There is no Rewind between the write and these reads, so both must find the picture from
  // wherever the write left the file.
  ASSERT_TRUE(GetPng16Size(file, width, height));
  EXPECT_EQ(width, 3u);
  EXPECT_EQ(height, 2u);
  uint16_t back[6] = {};
  ASSERT_TRUE(ReadPng16(file, back, 6));
  // ReadPng16 leaves the samples in file order. Looking at bytes keeps the check valid on a
  // little-endian host, where back[0] itself would be 0x3412.
  const auto* bytes = reinterpret_cast<const uint8_t*>(back);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0xAB);
  EXPECT_EQ(bytes[3], 0xCD);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]), values[i]);

  EXPECT_FALSE(WritePng16(nullptr, 3, 2, &file));
  EXPECT_FALSE(WritePng16(values, 0, 2, &file));
}

} // namespace
