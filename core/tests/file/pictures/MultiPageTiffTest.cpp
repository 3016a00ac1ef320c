#include "core/file/pictures/MultiPageTiff.h"

#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureImport.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/tests/file/pictures/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace qor;
using namespace qor::test;

namespace {

// A memory stream that outlives the writer, so its bytes can be looked at
// after Close deleted the writer's own stream object.
class CSharedFile : public CMemFile
{
public:
  explicit CSharedFile(Bytes& out) : m_out(out) {}
  ~CSharedFile() override { m_out = Contents(*this); }

private:
  Bytes& m_out;
};

Bytes WritePages(EElementType type, bool bigTiff, const std::vector<STestPicture>& pages, uint32_t width,
                 uint32_t height)
{
  Bytes bytes;
  CMultiPageTiff tiff;
  std::unique_ptr<IFile> file = std::make_unique<CSharedFile>(bytes);
  EXPECT_TRUE(tiff.OpenWrite(file, width, height, type, bigTiff));
  EXPECT_FALSE(file);
  for (const STestPicture& page : pages)
    EXPECT_TRUE(tiff.WritePage(page.view));
  EXPECT_EQ(tiff.GetPageCount(), pages.size());
  EXPECT_TRUE(tiff.Close());
  EXPECT_FALSE(tiff.IsOpen());
  return bytes;
}

struct SPageCase
{
  EElementType type;
  bool bigTiff;
};

class MultiPageTiffRoundTrip : public ::testing::TestWithParam<SPageCase>
{
};

TEST_P(MultiPageTiffRoundTrip, PagesReadBackEqual)
{
  const auto [type, bigTiff] = GetParam();
  std::vector<STestPicture> pages;
  for (int i = 0; i < 3; ++i)
    pages.push_back(MakePicture(type, 11, 6, i == 1 ? 7 : 0, i * 50)); // page 1 with gaps between rows
  const Bytes bytes = WritePages(type, bigTiff, pages, 11, 6);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[2], bigTiff ? 43 : 42);

  CMultiPageTiff tiff;
  std::unique_ptr<IFile> file = MemFileOf(bytes);
  ASSERT_TRUE(tiff.OpenRead(file));
  EXPECT_FALSE(file);
  EXPECT_EQ(tiff.GetPageCount(), 3u);
  EXPECT_EQ(tiff.GetWidth(), 11u);
  EXPECT_EQ(tiff.GetHeight(), 6u);
  EXPECT_EQ(tiff.GetElementType(), type);
  // In order, backwards and again: every page reads back as written.
  for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 1u, 1u}) {
    SCOPED_TRACE(index);
    STestPicture back = MakePicture(type, 11, 6, 3);
    std::fill(back.storage.begin(), back.storage.end(), uint8_t{0});
    ASSERT_TRUE(tiff.ReadPage(index, back.view));
    EXPECT_EQ(PackedPixels(back.view), PackedPixels(pages[index].view));
  }
  STestPicture extra = MakePicture(type, 11, 6);
  EXPECT_FALSE(tiff.ReadPage(3, extra.view));
  EXPECT_TRUE(tiff.Close());
  // Size, type and page count stay after Close.
  EXPECT_EQ(tiff.GetPageCount(), 3u);
  EXPECT_EQ(tiff.GetElementType(), type);
  EXPECT_FALSE(tiff.ReadPage(0, extra.view));
}

INSTANTIATE_TEST_SUITE_P(Types, MultiPageTiffRoundTrip,
                         ::testing::Values(SPageCase{EElementType::UInt16, false},
                                           SPageCase{EElementType::UInt16, true},
                                           SPageCase{EElementType::UInt32, false},
                                           SPageCase{EElementType::Flt32, false}, SPageCase{EElementType::Flt32, true},
                                           SPageCase{EElementType::Flt64, true}, SPageCase{EElementType::RGB24, false},
                                           SPageCase{EElementType::RGB24, true}));

// The picture reader walks the chain once and hands the pages' directory
// offsets over: pages then read in any order without a walk of their own.
TEST(MultiPageTiff, OpensWithTheOffsetsOfAnEarlierWalk)
{
  std::vector<STestPicture> pages;
  for (int i = 0; i < 4; ++i)
    pages.push_back(MakePicture(EElementType::UInt16, 7, 5, 0, i * 40));
  const Bytes bytes = WritePages(EElementType::UInt16, false, pages, 7, 5);
  std::unique_ptr<IFile> file = MemFileOf(bytes);
  uint32_t width = 0;
  uint32_t height = 0;
  EElementType type = EElementType::none;
  std::vector<uint64_t> offsets;
  ASSERT_TRUE(GetTiffInfo(*file, width, height, type, offsets));
  ASSERT_EQ(offsets.size(), 4u);

  CMultiPageTiff tiff;
  // Offsets that cannot be this stream's pages are refused; the stream stays.
  EXPECT_FALSE(tiff.OpenRead(file, {}));
  file->Rewind();
  EXPECT_FALSE(tiff.OpenRead(file, {offsets[1], offsets[2]}));
  ASSERT_TRUE(file);
  file->Rewind();
  ASSERT_TRUE(tiff.OpenRead(file, offsets));
  EXPECT_FALSE(file);
  EXPECT_EQ(tiff.GetPageCount(), 4u);
  for (uint32_t index : {3u, 0u, 2u, 1u, 3u, 3u, 0u, 1u, 2u}) {
    SCOPED_TRACE(index);
    STestPicture back = MakePicture(EElementType::UInt16, 7, 5);
    ASSERT_TRUE(tiff.ReadPage(index, back.view));
    EXPECT_EQ(PackedPixels(back.view), PackedPixels(pages[index].view));
  }
  EXPECT_EQ(tiff.GetPageCount(), 4u);
}

TEST(MultiPageTiff, EveryPageCarriesTheSameTags)
{
  const Bytes bytes = WritePages(EElementType::Flt32, false,
                                 {MakePicture(EElementType::Flt32, 4, 2), MakePicture(EElementType::Flt32, 4, 2),
                                  MakePicture(EElementType::Flt32, 4, 2)},
                                 4, 2);
  CMemFile file;
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  file::TiffHandle tiff = file::OpenTiffStream(file, "r");
  ASSERT_TRUE(tiff);
  int directories = 0;
  do {
    ++directories;
    file::STiffPageTags tags;
    ASSERT_TRUE(file::ReadTiffPageTags(tiff.get(), tags));
    EXPECT_EQ(tags, (file::STiffPageTags{4, 2, 32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP}));
    char* software = nullptr;
    ASSERT_EQ(TIFFGetField(tiff.get(), TIFFTAG_SOFTWARE, &software), 1);
    EXPECT_STREQ(software, "Zylo Orbanel");
    uint16_t orientation = 0, planar = 0;
    TIFFGetField(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    TIFFGetField(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
    EXPECT_EQ(orientation, ORIENTATION_TOPLEFT);
    EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
  } while (TIFFReadDirectory(tiff.get()) == 1);
  EXPECT_EQ(directories, 3);
}

TEST(MultiPageTiff, RefusesOtherTypesAndPages)
{
  CMultiPageTiff tiff;
  for (EElementType type : {EElementType::Int16, EElementType::UInt8, EElementType::none}) {
    std::unique_ptr<IFile> file = std::make_unique<CMemFile>();
    EXPECT_FALSE(tiff.OpenWrite(file, 4, 4, type, false));
    EXPECT_TRUE(file); // not taken
    EXPECT_FALSE(tiff.IsOpen());
  }

  Bytes bytes;
  std::unique_ptr<IFile> file = std::make_unique<CSharedFile>(bytes);
  IFile* stream = file.get();
  ASSERT_TRUE(tiff.OpenWrite(file, 4, 3, EElementType::UInt16, false));
  ASSERT_TRUE(tiff.WritePage(MakePicture(EElementType::UInt16, 4, 3).view));
  const uint64_t size = stream->GetSize();
  EXPECT_FALSE(tiff.WritePage(MakePicture(EElementType::UInt16, 5, 3).view));
  EXPECT_FALSE(tiff.WritePage(MakePicture(EElementType::UInt16, 4, 2).view));
  EXPECT_FALSE(tiff.WritePage(MakePicture(EElementType::Flt32, 4, 3).view));
  EXPECT_EQ(stream->GetSize(), size); // nothing written
  EXPECT_EQ(tiff.GetPageCount(), 1u);
  STestPicture page = MakePicture(EElementType::UInt16, 4, 3);
  EXPECT_FALSE(tiff.ReadPage(0, page.view)); // not while writing
  EXPECT_TRUE(tiff.Close());

  CMultiPageTiff reader;
  std::unique_ptr<IFile> garbage = MemFileOf(Bytes(64, 0x41));
  EXPECT_FALSE(reader.OpenRead(garbage));
  EXPECT_TRUE(garbage);
  EXPECT_FALSE(reader.WritePage(page.view));
}

TEST(MultiPageTiff, PageOfAnotherSizeIsRefused)
{
  const Bytes bytes = MakeTiff({TiffPage(4, 3, 16), TiffPage(4, 5, 16), TiffPage(4, 3, 16)});
  CMultiPageTiff tiff;
  std::unique_ptr<IFile> file = MemFileOf(bytes);
  ASSERT_TRUE(tiff.OpenRead(file));
  EXPECT_EQ(tiff.GetPageCount(), 3u);
  STestPicture page = MakePicture(EElementType::UInt16, 4, 3);
  EXPECT_TRUE(tiff.ReadPage(0, page.view));
  EXPECT_FALSE(tiff.ReadPage(1, page.view));
  EXPECT_TRUE(tiff.ReadPage(2, page.view));
  STestPicture tall = MakePicture(EElementType::UInt16, 4, 5);
  EXPECT_FALSE(tiff.ReadPage(1, tall.view));
}

TEST(MultiPageTiff, ReadTypesAndTheRgbaReader)
{
  struct SCase
  {
    uint16_t bits;
    uint16_t format;
    EElementType type;
  };
  const SCase cases[] = {
      {8, SAMPLEFORMAT_UINT, EElementType::UInt8},    {16, SAMPLEFORMAT_UINT, EElementType::UInt16},
      {32, SAMPLEFORMAT_UINT, EElementType::UInt32},  {32, SAMPLEFORMAT_IEEEFP, EElementType::Flt32},
      {64, SAMPLEFORMAT_IEEEFP, EElementType::Flt64}, {16, SAMPLEFORMAT_INT, EElementType::RGB24},
      {8, SAMPLEFORMAT_INT, EElementType::RGB24},     {64, SAMPLEFORMAT_UINT, EElementType::RGB24},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, format " << c.format);
    EXPECT_EQ(file::TiffPageElementType(c.bits, 1, PHOTOMETRIC_MINISBLACK, c.format), c.type);
  }
  EXPECT_EQ(file::TiffPageElementType(16, 1, PHOTOMETRIC_MINISWHITE, SAMPLEFORMAT_UINT), EElementType::RGB24);
  EXPECT_EQ(file::TiffPageElementType(8, 3, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT), EElementType::RGB24);

  // 16-bit signed samples go through the RGBA reader: grey RGB pixels.
  const Bytes samples = {0x00, 0x10, 0x00, 0x70, 0xFF, 0x7F};
  std::unique_ptr<IFile> file =
      MemFileOf(MakeTiff({TiffPage(3, 1, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT, samples)}));
  CMultiPageTiff tiff;
  ASSERT_TRUE(tiff.OpenRead(file));
  ASSERT_EQ(tiff.GetElementType(), EElementType::RGB24);
  STestPicture page = MakePicture(EElementType::RGB24, 3, 1);
  ASSERT_TRUE(tiff.ReadPage(0, page.view));
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(page.storage[3 * x], page.storage[3 * x + 1]);
    EXPECT_EQ(page.storage[3 * x], page.storage[3 * x + 2]);
  }
  EXPECT_LT(page.storage[0], page.storage[3]);
}

TEST(MultiPageTiff, PagesStoredOtherwiseAreRefused)
{
  // A tiled UInt16 page: rows cannot be read one by one.
  std::unique_ptr<IFile> file =
      MemFileOf(MakeTiff({TiffPage(32, 32, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, {}, 16)}));
  CMultiPageTiff tiff;
  ASSERT_TRUE(tiff.OpenRead(file));
  STestPicture page = MakePicture(EElementType::UInt16, 32, 32);
  EXPECT_FALSE(tiff.ReadPage(0, page.view));
}

class MultiPageTiffPath : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qor-tiff-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }
  std::wstring Path(const std::string& name) const
  {
    const std::string path = m_root + "/" + name;
    return std::wstring(path.begin(), path.end());
  }
  Bytes ReadDisk(const std::string& name) const
  {
    std::ifstream in(m_root + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  size_t CountEntries() const
  {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_root), {}));
  }
  std::string m_root;
};

TEST_F(MultiPageTiffPath, FileReplacesTheOldOneOnlyWhenComplete)
{
  std::ofstream(m_root + "/frames.tif") << "old";
  const STestPicture page = MakePicture(EElementType::UInt16, 8, 4);
  {
    CMultiPageTiff tiff;
    EXPECT_FALSE(tiff.OpenWrite(Path("frames.tif"), 8, 4, EElementType::Int16, true));
    EXPECT_EQ(CountEntries(), 1u);
    ASSERT_TRUE(tiff.OpenWrite(Path("frames.tif"), 8, 4, EElementType::UInt16, true));
    ASSERT_TRUE(tiff.WritePage(page.view));
    ASSERT_TRUE(tiff.WritePage(page.view));
    EXPECT_EQ(ReadDisk("frames.tif"), Bytes({'o', 'l', 'd'})); // not yet
    EXPECT_TRUE(tiff.Close());
  }
  EXPECT_EQ(CountEntries(), 1u);
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(Path("frames.tif"), kOpenReadExisting);
  ASSERT_TRUE(file);
  uint32_t width = 0, height = 0, pages = 0;
  EElementType type = EElementType::none;
  ASSERT_TRUE(GetTiffInfo(*file, width, height, type, pages));
  EXPECT_EQ(pages, 2u);
  EXPECT_EQ(type, EElementType::UInt16);

  // No page written: the file would be no TIFF, so the old one stays.
  {
    CMultiPageTiff tiff;
    ASSERT_TRUE(tiff.OpenWrite(Path("frames.tif"), 8, 4, EElementType::UInt16, false));
    EXPECT_FALSE(tiff.Close());
  }
  EXPECT_EQ(CountEntries(), 1u);
  file = CFileSystem::GetInstance()->OpenFile(Path("frames.tif"), kOpenReadExisting);
  ASSERT_TRUE(GetTiffInfo(*file, width, height, type, pages));
  EXPECT_EQ(pages, 2u);

  // Destruction closes (and completes) the file like Close.
  {
    CMultiPageTiff tiff;
    ASSERT_TRUE(tiff.OpenWrite(Path("single.tif"), 8, 4, EElementType::UInt16, false));
    ASSERT_TRUE(tiff.WritePage(page.view));
  }
  file = CFileSystem::GetInstance()->OpenFile(Path("single.tif"), kOpenReadExisting);
  ASSERT_TRUE(file);
  std::vector<uint8_t> data(8 * 4 * 2);
  ASSERT_TRUE(ReadTiffData(*file, data.data(), static_cast<uint32_t>(data.size())));
  EXPECT_EQ(data, page.storage);

  EXPECT_FALSE(CMultiPageTiff().OpenWrite(Path("missing/x.tif"), 8, 4, EElementType::UInt16, false));
}

} // namespace
