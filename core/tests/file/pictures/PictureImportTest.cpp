/*
 * Feeds the picture readers with files held in memory: output of the writers, PNG and TIFF files
 * assembled from a layout, and good files with a few bytes patched or cut off. The bytes are
 * wrapped in a memory file, a format test may probe it, and a reader then fills a view whose size,
 * stride and pixels are compared. Refusals are also judged by what they leave behind, such as a
 * null data pointer, untouched outputs or intact guard bytes. Where the file position is checked
 * after a call, it has to be 0 again, so that the next call starts at the beginning. The last test
 * checks that library messages stay off the terminal.
 */
#include "core/file/pictures/PictureImport.h"

#include "core/base/Log.h"
#include "core/file/pictures/MultiPageTiff.h"
#include "core/file/pictures/PictureExport.h"
#include "core/io/MemFile.h"
#include "core/tests/file/pictures/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace qor;
using namespace qor::test;

namespace {

// Overwrites four existing bytes and never grows the vector, so at + 3 must be inside it. The
// value 5000 is 0x1388 and is stored as 88 13 00 00.
void PutLittleEndian32(Bytes& bytes, size_t at, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

Bytes WriteWith(bool (*writer)(const TypedImageView&, IFile*, CKeyValueList), const TypedImageView& view,
                CKeyValueList options = {})
{
  CMemFile file;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failure the caller still gets whatever was written.
  EXPECT_TRUE(writer(view, &file, options));
  return Contents(file);
}

// ---------------------------------------------------------------------------
// BMP

TEST(ReadBmp, ReadsWhatWriteBmpWrote)
{
  for (EElementType type : {EElementType::RGB24, EElementType::UInt8}) {
    const STestPicture picture = MakePicture(type, 7, 5);
    auto file = MemFileOf(WriteWith(WriteBmp, picture.view));
    ASSERT_TRUE(IsBmp(*file));
    SReadPicture back;
    ASSERT_TRUE(ReadBmp(*file, back.view));
    EXPECT_EQ(back.view.type, EElementType::RGB24);
    EXPECT_EQ(back.view.width, 7u);
    EXPECT_EQ(back.view.height, 5u);
    // The view is packed: 7 * 3 = 21 bytes a row and 21 * 5 = 105 in all, although the file pads
    // its rows to 24 bytes in colour and to 8 in grey.
    EXPECT_EQ(back.view.stride, 21u);
    EXPECT_EQ(back.view.byteSize, 105u);
    for (uint64_t y = 0; y < 5; ++y)
      for (uint64_t x = 0; x < 7; ++x)
        for (uint64_t b = 0; b < 3; ++b)
          ASSERT_EQ(back.Pixel(x, y)[b],
                    type == EElementType::UInt8 ? picture.storage[y * 7 + x] : picture.storage[(y * 7 + x) * 3 + b]);
  }
}

TEST(ReadBmp, RefusesHeadersItDoesNotRead)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 3, 2);
  // The good file has two rows of 9 bytes padded to 12, so its image size field holds 24. This is
  // why 25 is the value that is off by one.
  const Bytes good = WriteWith(WriteBmp, picture.view);
  struct SCase
  {
    const char* what;
    size_t at;
    uint32_t value;
    int size; // 2 or 4 bytes
  };
  // Each case damages one field of an otherwise good header. As a signed number 0xFFFFFFFE is -2,
  // the top-down form of the true height 2. A width of 0x40000000 at 24 bits a pixel gives a row
  // whose bit count no longer fits 32 bits.
  const SCase cases[] = {
      {"image size 0", 34, 0, 4},
      {"version 4 info header", 14, 108, 4},
      {"planes 2", 26, 2, 2},
      {"16 bits", 28, 16, 2},
      {"compressed", 30, 1, 4},
      {"image size off by one", 34, 25, 4},
      {"top-down (negative) height", 22, 0xFFFFFFFE, 4},
      {"huge width", 18, 0x40000000, 4},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    // Two-byte fields are patched on their own, since four bytes would spill into the neighbour:
    // planes at 26 is directly followed by the bit count at 28.
    if (c.size == 4)
      PutLittleEndian32(bad, c.at, c.value);
    else
      bad[c.at] = static_cast<uint8_t>(c.value), bad[c.at + 1] = 0;
    auto file = MemFileOf(bad);
    SReadPicture back;
    EXPECT_FALSE(ReadBmp(*file, back.view));
    // After a refusal the view must hold no storage.
    EXPECT_EQ(back.view.data, nullptr);
  }
  // Shorter than its image-size field says.
  Bytes cut(good.begin(), good.end() - 1);
  auto file = MemFileOf(cut);
  SReadPicture back;
  EXPECT_FALSE(ReadBmp(*file, back.view));
}

TEST(ReadBmp, PixelsFollowTheShortPaletteWhateverTheOffsetSays)
{
  // 8 bits, 4 x 2, two palette colours, the pixel-data offset pointing nowhere.
  Bytes bmp(54, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The whole file is only 54 + 8 + 8 = 70 bytes long, so 5000 lies far beyond its end. The reader
  // has to find the pixels right behind the palette, at 54 + 2 * 4 = 62.
  PutLittleEndian32(bmp, 10, 5000);
  PutLittleEndian32(bmp, 14, 40);
  PutLittleEndian32(bmp, 18, 4);
  PutLittleEndian32(bmp, 22, 2);
  bmp[26] = 1;
  bmp[28] = 8;
  PutLittleEndian32(bmp, 34, 8);
  // The colours-used field: 2 entries instead of the 256 that 8 bits would allow.
  PutLittleEndian32(bmp, 46, 2);
  const Bytes palette = {10, 20, 30, 0, 40, 50, 60, 0}; // blue, green, red, 0
  bmp.insert(bmp.end(), palette.begin(), palette.end());
  const Bytes rows = {0, 1, 1, 0, 1, 1, 0, 7}; // bottom row first; index 7 is beyond the palette
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  auto file = MemFileOf(bmp);
  SReadPicture back;
  ASSERT_TRUE(ReadBmp(*file, back.view));
  const uint8_t first[3] = {30, 20, 10}, second[3] = {60, 50, 40}, none[3] = {0, 0, 0};
  // Listed top row first, the reverse of the file: the second stored row 1, 1, 0, 7 becomes
  // picture row 0. Palette bytes 10, 20, 30 come out as red 30, green 20, blue 10, and an index
  // beyond the palette gives black.
  const uint8_t* expected[2][4] = {{second, second, first, none}, {first, second, second, first}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(std::memcmp(back.Pixel(x, y), expected[y][x], 3), 0) << x << "," << y;
}

TEST(ReadImage, FirstAcceptingTestDecides)
{
  // "BM" followed by a PNG: the BMP reader refuses it and nothing else is tried.
  const STestPicture picture = MakePicture(EElementType::RGB24, 2, 2);
  Bytes bytes = {'B', 'M'};
  const Bytes png = WriteWith(WritePng, picture.view);
  bytes.insert(bytes.end(), png.begin(), png.end());
  auto file = MemFileOf(bytes);
  // The format test looks no further than the signature, so a file can count as an image and still
  // fail to read.
  EXPECT_TRUE(IsImageFile(*file));
  SReadPicture back;
  EXPECT_FALSE(ReadImage(*file, back.view));

  auto text = MemFileOf(Bytes{'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(IsImageFile(*text));
  EXPECT_FALSE(ReadImage(*text, back.view));
  // An empty file has no signature to test and must be refused like any unknown content.
  auto nothing = MemFileOf({});
  EXPECT_FALSE(ReadImage(*nothing, back.view));
}

TEST(ReadImage, ReplacesTheStorageTheViewHeld)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 3, 3);
  SReadPicture back;
  // The old block has 10 bytes while the 3 x 3 picture needs 27, so a reader that kept it would
  // write past its end.
  back.view.data = std::malloc(10); // freed by the reader (the sanitizer sees a leak otherwise)
  auto file = MemFileOf(WriteWith(WriteBmp, picture.view));
  ASSERT_TRUE(ReadImage(*file, back.view));
  EXPECT_EQ(PackedPixels(back.view), picture.storage);
}

// ---------------------------------------------------------------------------
// PNG

Bytes Pixels8(std::initializer_list<int> values)
{
  Bytes bytes;
  // Each value is cut to its low eight bits, so the lists should stay within 0 to 255.
  for (int value : values)
    bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

TEST(ReadPng, KindsOfPngBecomeRgb)
{
  struct SCase
  {
    const char* what;
    SPngLayout layout;
    Bytes expected; // RGB of each pixel
  };
  SPngLayout grey;
  grey.width = 3;
  grey.colourType = 0;
  grey.rows = Pixels8({0, 128, 255});
  SPngLayout grey2Bit = grey;
  grey2Bit.bitDepth = 2;
  // Pixels are packed from the high bits down: 00, 01, 10, and the last two bits lie beyond the
  // width of 3. Two bits scale by 255 / 3 = 85.
  grey2Bit.rows = Pixels8({0b00011011}); // 0, 1, 2 -> 0, 85, 170
  SPngLayout palette;
  palette.width = 3;
  palette.colourType = 3;
  palette.palette = Pixels8({1, 2, 3, 4, 5, 6});
  // The rows hold palette indices, so 1, 0, 1 selects the second, the first and again the second
  // colour.
  palette.rows = Pixels8({1, 0, 1});
  SPngLayout rgb16;
  rgb16.width = 2;
  rgb16.bitDepth = 16;
  // Samples are two bytes, most significant first, and come down to their high byte: 0x1234 gives
  // 0x12 and 0x8000 gives 0x80.
  rgb16.rows = Pixels8({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00});
  SPngLayout interlaced;
  // At 9 x 9 all seven interlacing passes hold pixels, and the picture reaches past the first 8 x
  // 8 block of the pattern.
  interlaced.width = 9;
  interlaced.height = 9;
  interlaced.interlaced = true;
  for (int i = 0; i < 9 * 9 * 3; ++i)
    interlaced.rows.push_back(static_cast<uint8_t>(i * 7));
  SPngLayout rgbaNoBackground;
  rgbaNoBackground.width = 2;
  rgbaNoBackground.colourType = 6;
  // With neither a file background nor an option the alpha is simply dropped, so even the fully
  // transparent pixel keeps its colour 10, 20, 30.
  rgbaNoBackground.rows = Pixels8({10, 20, 30, 0, 40, 50, 60, 255});
  SPngLayout greyTrns = grey;
  // For grey pictures this is one two-byte sample, so grey level 128 is marked transparent.
  // Without a background colour the pixel stays 128.
  greyTrns.transparency = Pixels8({0, 128});

  const SCase cases[] = {
      {"grey", grey, Pixels8({0, 0, 0, 128, 128, 128, 255, 255, 255})},
      {"2-bit grey", grey2Bit, Pixels8({0, 0, 0, 85, 85, 85, 170, 170, 170})},
      {"palette", palette, Pixels8({4, 5, 6, 1, 2, 3, 4, 5, 6})},
      {"16-bit colour", rgb16, Pixels8({0x12, 0x56, 0x9A, 0xFF, 0x00, 0x80})},
      {"interlaced", interlaced, interlaced.rows},
      {"alpha stripped", rgbaNoBackground, Pixels8({10, 20, 30, 40, 50, 60})},
      {"tRNS without bKGD", greyTrns, Pixels8({0, 0, 0, 128, 128, 128, 255, 255, 255})},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = MemFileOf(MakePng(c.layout));
    ASSERT_TRUE(IsPng(*file));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, {}, back.view));
    EXPECT_EQ(back.view.type, EElementType::RGB24);
    EXPECT_EQ(back.view.width, c.layout.width);
    EXPECT_EQ(back.view.height, c.layout.height);
    EXPECT_EQ(back.view.stride, c.layout.width * 3u);
    EXPECT_EQ(PackedPixels(back.view), c.expected);
  }
}

TEST(ReadPng, AlphaIsCompositedOntoTheBackground)
{
  // Pixel 0 fully transparent, pixel 1 opaque.
  SPngLayout rgba;
  rgba.width = 2;
  rgba.colourType = 6;
  rgba.rows = Pixels8({10, 20, 30, 0, 40, 50, 60, 255});
  SPngLayout greyAlpha;
  greyAlpha.width = 2;
  greyAlpha.colourType = 4;
  // Pairs of grey and alpha: level 10 fully transparent, level 90 opaque.
  greyAlpha.rows = Pixels8({10, 0, 90, 255});

  CKeyValueList options;
  options["BackgroundColor"] = 0x030201; // red 1, green 2, blue 3
  {
    auto file = MemFileOf(MakePng(rgba));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, options, back.view));
    // The transparent pixel shows only the background and the opaque one only its own colour, so
    // the result does not hang on any rounding in the blend.
    EXPECT_EQ(PackedPixels(back.view), Pixels8({1, 2, 3, 40, 50, 60}));
  }
  {
    // The file's own background wins over the option.
    SPngLayout withBackground = rgba;
    // PNG stores a background colour as two bytes per channel even for 8-bit pictures, which makes
    // these six bytes red 200, green 100 and blue 50.
    withBackground.background = Pixels8({0, 200, 0, 100, 0, 50});
    auto file = MemFileOf(MakePng(withBackground));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, options, back.view));
    EXPECT_EQ(PackedPixels(back.view), Pixels8({200, 100, 50, 40, 50, 60}));
  }
  {
    SPngLayout rgba16;
    rgba16.width = 2;
    rgba16.colourType = 6;
    rgba16.bitDepth = 16;
    // The same two pixels with two-byte samples. The 8-bit option colour has to survive
    // compositing at 16 bits and come out as 1, 2, 3 again.
    rgba16.rows = Pixels8({10, 0, 20, 0, 30, 0, 0, 0, 40, 0, 50, 0, 60, 0, 255, 255});
    auto file = MemFileOf(MakePng(rgba16));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, options, back.view));
    EXPECT_EQ(PackedPixels(back.view), Pixels8({1, 2, 3, 40, 50, 60}));
  }
  {
    CKeyValueList grey;
    // Equal channels, so the option can be met exactly by a picture that has only grey.
    grey["BackgroundColor"] = 0x505050;
    auto file = MemFileOf(MakePng(greyAlpha));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, grey, back.view));
    EXPECT_EQ(PackedPixels(back.view), Pixels8({0x50, 0x50, 0x50, 90, 90, 90}));
  }
  {
    SPngLayout withBackground = greyAlpha;
    // One two-byte grey sample. The options are empty here, so the 77 can only come from the file.
    withBackground.background = Pixels8({0, 77});
    auto file = MemFileOf(MakePng(withBackground));
    SReadPicture back;
    ASSERT_TRUE(ReadPng(*file, {}, back.view));
    EXPECT_EQ(PackedPixels(back.view), Pixels8({77, 77, 77, 90, 90, 90}));
  }
}

TEST(ReadPng, RefusesBrokenFiles)
{
  SPngLayout layout;
  layout.width = 4;
  layout.height = 4;
  // 4 x 4 pixels of three bytes are 48 bytes.
  layout.rows.assign(48, 9);
  const Bytes good = MakePng(layout);
  Bytes truncated(good.begin(), good.begin() + good.size() / 2);
  Bytes badCrc = good;
  // The signature takes 8 bytes, the chunk length and type 4 each and the IHDR payload 13, so the
  // CRC begins at 29.
  badCrc[29] ^= 1; // in the IHDR chunk's CRC
  // A valid 1 x 1 picture whose header claims 100000 x 100000 pixels.
  SPngLayout one;
  one.rows = {1, 2, 3};
  Bytes hugeFile = MakePng(one);
  hugeFile[18] = 0x01, hugeFile[19] = 0x86, hugeFile[20] = 0xA0; // width
  hugeFile[22] = 0x01, hugeFile[23] = 0x86, hugeFile[24] = 0xA0; // height
  // A chunk's CRC covers its type and payload but not its length: 4 + 13 = 17 bytes from offset
  // 12. It is stored most significant byte first.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, hugeFile.data() + 12, 17));
  for (int i = 0; i < 4; ++i)
    hugeFile[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  for (const Bytes& bytes : {truncated, badCrc, hugeFile, Bytes{0x89, 'P', 'N', 'G'}}) {
    auto file = MemFileOf(bytes);
    SReadPicture back;
    EXPECT_FALSE(ReadPng(*file, {}, back.view));
    EXPECT_EQ(back.view.data, nullptr);
  }
}

// Gives each test a fresh file whose samples encode their own position, so a wrong row, column or
// byte order shows up as a wrong value.
class Png16Test : public ::testing::Test
{
protected:
  // A grey 16-bit picture of 100 x 50 whose sample (x, y) is x * 100 + y.
  void SetUp() override
  {
    SPngLayout layout;
    layout.width = 100;
    layout.height = 50;
    layout.bitDepth = 16;
    layout.colourType = 0;
    for (uint32_t y = 0; y < 50; ++y)
      for (uint32_t x = 0; x < 100; ++x) {
        // The largest sample is 99 * 100 + 49 = 9949, so the value fits 16 bits and no two samples
        // are equal.
        const uint32_t value = x * 100 + y;
        layout.rows.push_back(static_cast<uint8_t>(value >> 8));
        layout.rows.push_back(static_cast<uint8_t>(value));
      }
    m_file = MemFileOf(MakePng(layout));
  }
  static uint16_t Sample(const std::vector<uint16_t>& values, size_t index)
  {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&values[index]);
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); // as stored: most significant byte first
  }
  std::unique_ptr<CMemFile> m_file;
};

TEST_F(Png16Test, CountChoosesSizeOrEnlargement)
{
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(GetPng16Size(*m_file, width, height));
  EXPECT_EQ(width, 100u);
  EXPECT_EQ(height, 50u);
  // The size query must put the position back, because the same file is read next without a
  // Rewind.
  EXPECT_EQ(m_file->Tell(), 0);

  std::vector<uint16_t> values(5000);
  ASSERT_TRUE(ReadPng16(*m_file, values.data(), 5000));
  EXPECT_EQ(Sample(values, 0), 0);
  // The last sample: index 4999 is column 99 of row 49.
  EXPECT_EQ(Sample(values, 99 + 49 * 100), 9949);

  // Four times the sample count asks for the picture at twice its width and height, 200 x 100,
  // with each sample repeated in a 2 x 2 block. Row 3, column 5 comes from sample (2, 1), which is
  // 201.
  std::vector<uint16_t> large(20000);
  ASSERT_TRUE(ReadPng16(*m_file, large.data(), 20000));
  for (size_t row = 0; row < 100; ++row)
    for (size_t column = 0; column < 200; ++column)
      ASSERT_EQ(Sample(large, row * 200 + column), static_cast<uint16_t>((column / 2) * 100 + row / 2));

  // Only the exact count and its fourfold are accepted; counts one beside them, and 0, are
  // refused.
  for (uint32_t count : {5001u, 4999u, 19999u, 0u}) {
    // One element more than asked for, so that even a count of 0 passes a real pointer and the
    // count alone causes the refusal.
    std::vector<uint16_t> other(count + 1);
    EXPECT_FALSE(ReadPng16(*m_file, other.data(), count)) << count;
  }
}

TEST(ReadPng16, OnlyGreySixteenBitPictures)
{
  SPngLayout rgb16;
  rgb16.width = 2;
  rgb16.bitDepth = 16;
  rgb16.rows.assign(12, 0x44);
  SPngLayout grey8;
  grey8.colourType = 0;
  grey8.rows = {5};
  for (const SPngLayout& layout : {rgb16, grey8}) {
    auto file = MemFileOf(MakePng(layout));
    // The 7 is a marker: a refused query must not touch its outputs.
    uint32_t width = 7, height = 7;
    EXPECT_FALSE(GetPng16Size(*file, width, height));
    EXPECT_EQ(width, 7u);
    uint16_t values[8] = {};
    // The count matches the picture's pixels, so the refusal is due to the kind of picture and not
    // to a wrong count.
    EXPECT_FALSE(ReadPng16(*file, values, layout.width * layout.height));
  }
  // The 16-bit colour picture still reads as an RGB picture.
  auto file = MemFileOf(MakePng(rgb16));
  SReadPicture back;
  ASSERT_TRUE(ReadPng(*file, {}, back.view));
  EXPECT_EQ(PackedPixels(back.view), Bytes(6, 0x44));
}

// ---------------------------------------------------------------------------
// JPEG

// The JPEG with segments inserted after its APP0 segment.
Bytes InsertSegments(const Bytes& jpeg, const std::vector<Bytes>& segments)
{
  // APP0 has to follow the start marker directly. Its length at bytes 4 and 5 counts itself but
  // not the marker, so a usual length of 16 puts the end at 4 + 16 = 20.
  const size_t app0End = 4 + (jpeg[4] << 8 | jpeg[5]);
  Bytes result(jpeg.begin(), jpeg.begin() + app0End);
  for (const Bytes& segment : segments)
    result.insert(result.end(), segment.begin(), segment.end());
  result.insert(result.end(), jpeg.begin() + app0End, jpeg.end());
  return result;
}

Bytes App1(const std::string& data)
{
  // The length field counts its own two bytes but not the two marker bytes: 14 bytes of data give
  // a length of 16 and a segment of 18. As the field has 16 bits, data can be at most 65533 bytes
  // long.
  const size_t length = data.size() + 2;
  Bytes segment(data.size() + 4);
  segment[0] = 0xFF;
  segment[1] = 0xE1;
  segment[2] = static_cast<uint8_t>(length >> 8);
  segment[3] = static_cast<uint8_t>(length);
  std::copy(data.begin(), data.end(), segment.begin() + 4);
  return segment;
}

TEST(ReadJpeg, GreyPicturesComeOutAsRgb)
{
  const STestPicture picture = MakePicture(EElementType::UInt8, 16, 8);
  auto file = MemFileOf(WriteWith(WriteJpeg, picture.view));
  ASSERT_TRUE(IsJpeg(*file));
  EXPECT_EQ(file->Tell(), 0);
  SReadPicture back;
  ASSERT_TRUE(ReadJpeg(*file, back.view));
  for (uint64_t y = 0; y < 8; ++y)
    for (uint64_t x = 0; x < 16; ++x) {
      // Only the equality of the channels is checked, since JPEG does not keep the exact grey
      // levels.
      EXPECT_EQ(back.Pixel(x, y)[0], back.Pixel(x, y)[1]);
      EXPECT_EQ(back.Pixel(x, y)[0], back.Pixel(x, y)[2]);
    }
}

TEST(ReadJpeg, MissingEndOfImageStillDecodes)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 24, 16);
  Bytes jpeg = WriteWith(WriteJpeg, picture.view);
  ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
  // Removes the end marker FF D9 that was just confirmed; the image data before it stays complete.
  jpeg.resize(jpeg.size() - 2);
  auto file = MemFileOf(jpeg);
  SReadPicture back;
  ASSERT_TRUE(ReadJpeg(*file, back.view));
  EXPECT_EQ(back.view.width, 24u);
  EXPECT_EQ(back.view.height, 16u);
  std::vector<uint8_t> target(24 * 16 * 3);
  // The decoder that works from memory has to accept the same shortened data as the stream reader.
  EXPECT_TRUE(DecodeJpegMemory(target.data(), target.size(), jpeg.data(), jpeg.size()));
}

TEST(ReadJpeg, RecordingSegmentsGoToTheSink)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 8, 8);
  // The lengths are passed to std::string because the literals contain zero bytes that would end
  // them early. Only segments that start with the right identifier count; their payloads are
  // joined in file order without the eight header bytes, and the other two add nothing.
  const Bytes jpeg = InsertSegments(WriteWith(WriteJpeg, picture.view),
                                    {App1(std::string("ZYLO\0\1\0\1", 8) + "first "), App1("Exif\0\0other"),
                                     App1(std::string("ZYLO\1\1\1\1", 8) + "second"), App1("ZYL")});
  auto file = MemFileOf(jpeg);
  CMemFile sink;
  SReadPicture back;
  ASSERT_TRUE(ReadJpeg(*file, back.view, &sink));
  EXPECT_EQ(back.view.width, 8u);
  const Bytes recording = Contents(sink);
  EXPECT_EQ(std::string(recording.begin(), recording.end()), "first second");

  // Without segments the sink stays empty.
  auto plain = MemFileOf(WriteWith(WriteJpeg, picture.view));
  CMemFile empty;
  ASSERT_TRUE(ReadJpeg(*plain, back.view, &empty));
  EXPECT_EQ(empty.GetSize(), 0u);
}

TEST(ReadJpeg, RefusesWhatItCannotHold)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 8, 8);
  const Bytes jpeg = WriteWith(WriteJpeg, picture.view);
  size_t frame = 0;
  // Looks for the baseline frame marker FF C0; the assertion below stops the test if none was
  // found, since 0 is no possible position.
  for (size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      frame = i;
      break;
    }
  ASSERT_NE(frame, 0u);
  // The frame header claims 60000 x 60000 pixels: beyond the picture budget.
  Bytes huge = jpeg;
  // Behind the marker come two length bytes and one precision byte, so the height is at +5 and +6
  // and the width at +7 and +8, most significant byte first. 60000 is 0xEA60.
  huge[frame + 5] = huge[frame + 7] = 0xEA;
  huge[frame + 6] = huge[frame + 8] = 0x60;
  // Four components (CMYK): would not fit three bytes per pixel.
  Bytes fourComponents = jpeg;
  // The component count follows the width, at +9.
  fourComponents[frame + 9] = 4;
  for (const Bytes& bytes : {huge, fourComponents, Bytes(jpeg.begin(), jpeg.begin() + 20), Bytes{0xFF, 0xD8}}) {
    auto file = MemFileOf(bytes);
    SReadPicture back;
    EXPECT_FALSE(ReadJpeg(*file, back.view));
    EXPECT_EQ(back.view.data, nullptr);
  }
  auto png = MemFileOf(MakePng([] {
    SPngLayout layout;
    layout.rows = {1, 2, 3};
    return layout;
  }()));
  EXPECT_FALSE(IsJpeg(*png));
  // A failed test must leave the position at the start too, so that another format can be tried.
  EXPECT_EQ(png->Tell(), 0);
}

TEST(DecodeJpegMemory, CapacityMustHoldEveryRow)
{
  for (EElementType type : {EElementType::RGB24, EElementType::UInt8}) {
    const uint64_t components = type == EElementType::UInt8 ? 1 : 3;
    const STestPicture picture = MakePicture(type, 13, 9);
    const Bytes jpeg = WriteWith(WriteJpeg, picture.view);
    const size_t needed = 13 * 9 * components;
    // One byte more than the picture needs. It keeps the value 0xAB unless the decoder writes past
    // the capacity it was given.
    std::vector<uint8_t> target(needed + 1, 0xAB);
    // A single missing byte is enough to refuse: 116 instead of 117 for grey, 350 instead of 351
    // for colour.
    EXPECT_FALSE(DecodeJpegMemory(target.data(), needed - 1, jpeg.data(), jpeg.size()));
    ASSERT_TRUE(DecodeJpegMemory(target.data(), needed, jpeg.data(), jpeg.size()));
    EXPECT_EQ(target[needed], 0xAB);
    // The same pixels as the stream reader (colour), or its grey channel.
    auto file = MemFileOf(jpeg);
    SReadPicture back;
    ASSERT_TRUE(ReadJpeg(*file, back.view));
    for (uint64_t i = 0; i < 13 * 9; ++i)
      for (uint64_t c = 0; c < components; ++c)
        ASSERT_EQ(target[i * components + c], static_cast<uint8_t*>(back.view.data)[i * 3 + c]);
  }
  const Bytes garbage = {1, 2, 3};
  uint8_t target[16];
  EXPECT_FALSE(DecodeJpegMemory(target, sizeof(target), garbage.data(), garbage.size()));
}

// ---------------------------------------------------------------------------
// TIFF

TEST(IsTiff, HeaderAndLibraryMustAgree)
{
  const STiffPageLayout page = TiffPage(1, 1, 8, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, {1});
  // The mode letter b makes the library write big-endian files, which start with MM.
  auto bigEndian = MemFileOf(MakeTiff({page}, "wb"));
  ASSERT_EQ(Contents(*bigEndian)[0], 'M');
  EXPECT_TRUE(IsTiff(*bigEndian));
  EXPECT_EQ(bigEndian->Tell(), 0);
  // The digit 8 selects BigTIFF, whose header has version 43 instead of 42.
  auto big = MemFileOf(MakeTiff({page}, "w8"));
  EXPECT_TRUE(IsTiff(*big));
  // A wrong version, headers cut after four bytes, an unknown byte order mark and a single byte:
  // short input has to be refused without moving the position.
  for (const Bytes& bytes : {Bytes{'I', 'I', 44, 0, 8, 0, 0, 0}, Bytes{'I', 'I', 42, 0}, Bytes{'M', 'M', 42, 0},
                             Bytes{'X', 'X', 42, 0, 8, 0, 0, 0}, Bytes{'I'}}) {
    auto file = MemFileOf(bytes);
    EXPECT_FALSE(IsTiff(*file));
    EXPECT_EQ(file->Tell(), 0);
  }
}

TEST(GetTiffInfo, ElementTypeFromTheTags)
{
  struct SCase
  {
    uint16_t bits;
    uint16_t samples;
    uint16_t photometric;
    uint16_t format;
    EElementType type;
  };
  // Grey samples with black at zero keep their own type. The 16-bit float page and the
  // white-at-zero page are reported as RGB24 instead, the same as the true colour page.
  const SCase cases[] = {
      {8, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, EElementType::UInt8},
      {8, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT, EElementType::Int8},
      {16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, EElementType::UInt16},
      {16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT, EElementType::Int16},
      {16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP, EElementType::RGB24},
      {32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT, EElementType::Int32},
      {32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP, EElementType::Flt32},
      {64, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, EElementType::UInt64},
      {64, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP, EElementType::Flt64},
      {16, 1, PHOTOMETRIC_MINISWHITE, SAMPLEFORMAT_UINT, EElementType::RGB24},
      {8, 3, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT, EElementType::RGB24},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, format " << c.format);
    const STiffPageLayout page = TiffPage(5, 3, c.bits, c.samples, c.photometric, c.format);
    // The page is stored twice so that the page count is tested with a value other than 1.
    auto file = MemFileOf(MakeTiff({page, page}));
    uint32_t width = 0, height = 0, pages = 0;
    EElementType type = EElementType::none;
    ASSERT_TRUE(GetTiffInfo(*file, width, height, type, pages));
    EXPECT_EQ(width, 5u);
    EXPECT_EQ(height, 3u);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(pages, 2u);
    EXPECT_EQ(file->Tell(), 0);
  }
}

TEST(ReadTiffData, SamplesOfTheFirstPage)
{
  STiffPageLayout page = TiffPage(4, 3, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT);
  // 4 * 3 samples of two bytes are 24 bytes, and 23 * 11 = 253 still fits a byte, so all values
  // differ.
  for (int i = 0; i < 24; ++i)
    page.data.push_back(static_cast<uint8_t>(i * 11));
  auto file = MemFileOf(MakeTiff({page}));
  Bytes target(24);
  ASSERT_TRUE(ReadTiffData(*file, target.data(), 24));
  EXPECT_EQ(target, page.data);
  EXPECT_EQ(file->Tell(), 0);
  // The size has to match exactly. A larger buffer is refused as well as a smaller one; there is
  // no enlargement as in ReadPng16.
  EXPECT_FALSE(ReadTiffData(*file, target.data(), 23));
  EXPECT_FALSE(ReadTiffData(*file, target.data(), 48));
  EXPECT_EQ(file->Tell(), 0);

  // An RGBA page is RGB24 by its tags but stores four bytes a pixel: refused
  // rather than written past the row. So is a tiled page.
  const STiffPageLayout rgba = TiffPage(4, 3, 8, 4, PHOTOMETRIC_RGB);
  const STiffPageLayout tiled = TiffPage(32, 32, 8, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, {}, 16);
  for (const STiffPageLayout& refused : {rgba, tiled}) {
    auto other = MemFileOf(MakeTiff({refused}));
    uint32_t width = 0, height = 0, pages = 0;
    EElementType type = EElementType::none;
    ASSERT_TRUE(GetTiffInfo(*other, width, height, type, pages));
    // The last 16 bytes are a guard area that the size passed below leaves out. The RGBA page
    // stores 4 * 3 * 4 = 48 bytes where RGB24 accounts for only 36.
    Bytes out(uint64_t{width} * height * GetElementSize(type) + 16, 0x5A);
    EXPECT_FALSE(ReadTiffData(*other, out.data(), static_cast<uint32_t>(out.size() - 16)));
    EXPECT_EQ(out.back(), 0x5A);
  }
  // A colour page stored as three bytes a pixel reads as it is.
  const STiffPageLayout rgb =
      TiffPage(2, 2, 8, 3, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT, Pixels8({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  auto colour = MemFileOf(MakeTiff({rgb}));
  Bytes pixels(12);
  ASSERT_TRUE(ReadTiffData(*colour, pixels.data(), 12));
  EXPECT_EQ(pixels, rgb.data);
}

TEST(ReadTiffRgb, FirstPageAsRgb)
{
  const STestPicture picture = MakePicture(EElementType::RGB24, 9, 7);
  auto file = MemFileOf(WriteWith(WriteTiffRgb, picture.view));
  ASSERT_TRUE(IsTiff(*file));
  SReadPicture back;
  ASSERT_TRUE(ReadTiffRgb(*file, back.view));
  EXPECT_EQ(PackedPixels(back.view), picture.storage);
  EXPECT_EQ(file->Tell(), 0);

  // A 16-bit grey page through the RGBA reader: the high byte of each sample.
  const STiffPageLayout grey =
      TiffPage(2, 1, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, Pixels8({0x00, 0x80, 0xFF, 0xFF}));
  // The sample bytes 00 80 are 0x8000 on a little-endian host, and its high byte 0x80 fills all
  // three channels.
  auto greyFile = MemFileOf(MakeTiff({grey}));
  ASSERT_TRUE(ReadTiffRgb(*greyFile, back.view));
  EXPECT_EQ(PackedPixels(back.view), Pixels8({0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF}));
}

TEST(ReadTiffRgb, RefusesPagesBeyondThePictureBudget)
{
  // A page of 100000 x 100000 pixels whose strips are missing.
  Bytes bytes = MakeTiff({TiffPage(1, 1, 8, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, {0})});
  auto file = MemFileOf(bytes);
  {
    // Patch width and height in the directory (classic TIFF, 12-byte entries).
    const uint32_t directory = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
    const uint16_t entries = static_cast<uint16_t>(bytes[directory] | bytes[directory + 1] << 8);
    for (uint16_t i = 0; i < entries; ++i) {
      // An entry has a two-byte tag, a two-byte type, a four-byte count and the value at +8.
      const size_t at = directory + 2 + 12 * i;
      const uint16_t tag = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
      if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH) {
        // The type has to change along with the value, because 100000 does not fit a 16-bit SHORT.
        bytes[at + 2] = 4; // LONG
        bytes[at + 3] = 0;
        PutLittleEndian32(bytes, at + 8, 100000);
      }
    }
    file = MemFileOf(bytes);
  }
  uint32_t width = 0, height = 0, pages = 0;
  EElementType type = EElementType::none;
  // The query still succeeds, since it reports what the tags say; the limit takes effect when
  // pixels are requested.
  ASSERT_TRUE(GetTiffInfo(*file, width, height, type, pages));
  EXPECT_EQ(width, 100000u);
  EXPECT_EQ(height, 100000u);
  SReadPicture back;
  EXPECT_FALSE(ReadTiffRgb(*file, back.view));
  EXPECT_EQ(back.view.data, nullptr);
  EXPECT_FALSE(ReadImage(*file, back.view));
}

TEST(ReadTiff, UncompressedPagesMustStoreThePictureTheyDeclare)
{
  // A page within the picture budget (4000 x 4000 16-bit) whose one strip
  // holds two bytes: refused before a picture is allocated or converted.
  Bytes bytes = MakeTiff({TiffPage(1, 1, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT, {0, 0})});
  const uint32_t directory = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
  const uint16_t entries = static_cast<uint16_t>(bytes[directory] | bytes[directory + 1] << 8);
  for (uint16_t i = 0; i < entries; ++i) {
    const size_t at = directory + 2 + 12 * i;
    const uint16_t tag = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    // Rows per strip is patched as well, so that the single strip claims to cover all 4000 rows.
    if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH || tag == TIFFTAG_ROWSPERSTRIP) {
      bytes[at + 2] = 4; // LONG
      bytes[at + 3] = 0;
      PutLittleEndian32(bytes, at + 8, 4000);
    }
  }
  auto file = MemFileOf(bytes);
  uint32_t width = 0, height = 0, pages = 0;
  EElementType type = EElementType::none;
  ASSERT_TRUE(GetTiffInfo(*file, width, height, type, pages));
  ASSERT_EQ(width, 4000u);
  SReadPicture back;
  EXPECT_FALSE(ReadTiffRgb(*file, back.view));
  EXPECT_EQ(back.view.data, nullptr);
  // Exactly the declared size, 4000 * 4000 * 2 = 32000000 bytes, so the refusal cannot come from a
  // wrong target size.
  Bytes target(uint64_t{width} * height * 2);
  EXPECT_FALSE(ReadTiffData(*file, target.data(), static_cast<uint32_t>(target.size())));
  CMultiPageTiff reader;
  // OpenRead takes the pointer by reference to the base type, so a named std::unique_ptr<IFile> is
  // needed.
  std::unique_ptr<IFile> owned = MemFileOf(bytes);
  EXPECT_FALSE(reader.OpenRead(owned));
}

} // namespace

namespace {

TEST(PictureReaders, LibraryMessagesNeverReachTheTerminal)
{
  // A PNG whose gAMA chunk has a bad CRC (a warning), a JPEG cut short (a
  // warning, then a fake end of image), a TIFF with an unknown tag (a
  // warning) and one cut inside its directory (errors).
  SPngLayout gamma;
  gamma.rows = {1, 2, 3};
  gamma.gamma = 45455;
  Bytes png = MakePng(gamma);
  // Offset 33 is where the chunk after IHDR begins: 8 signature bytes plus 25 for the IHDR chunk.
  // After this change the stored CRC no longer matches the chunk.
  png[33 + 8 + 4] ^= 0xFF; // first byte of the gAMA payload
  const STestPicture picture = MakePicture(EElementType::RGB24, 16, 16);
  const Bytes jpeg = WriteWith(WriteJpeg, picture.view);
  const Bytes shortJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3);
  CMemFile tagged;
  {
    // The handle lives in its own block because closing it writes the directory; the bytes can be
    // taken only after that.
    file::TiffHandle tiff = file::OpenTiffStream(tagged, "w");
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, 1);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    const uint8_t pixel = 9;
    TIFFWriteScanline(tiff.get(), const_cast<uint8_t*>(&pixel), 0, 0);
  }
  Bytes unknownTag = Contents(tagged);
  // Two bytes of the offset are enough, since this one-pixel file is far smaller than 64 KiB.
  const uint32_t directory = unknownTag[4] | unknownTag[5] << 8;
  unknownTag[directory + 2] = 0x99; // first entry's tag number becomes unknown
  unknownTag[directory + 3] = 0xC0;
  // Keeps the two-byte entry count and only the first four bytes of the first entry.
  const Bytes cutTiff(unknownTag.begin(), unknownTag.begin() + directory + 6);

  // Capturing starts after the files are built, so only output from the readers is judged.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (const Bytes& bytes : {png, shortJpeg, unknownTag, cutTiff}) {
    auto file = MemFileOf(bytes);
    SReadPicture back;
    // The result is ignored on purpose: some of these files may read and others not, and only the
    // silence matters here.
    ReadImage(*file, back.view);
    uint32_t width = 0, height = 0, pages = 0;
    EElementType type = EElementType::none;
    // ReadImage may have moved the position, and the TIFF query should see the file from its
    // start.
    file->Rewind();
    GetTiffInfo(*file, width, height, type, pages);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // PNG warnings go to the process log instead.
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find("gAMA: CRC error"), std::string::npos);
}

} // namespace
