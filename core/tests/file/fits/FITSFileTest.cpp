// The FITS format layer: the exact header the writer produces, frames read
// back for every element type it writes, the offset and scaling encodings a
// reader meets, hostile headers, and write failures.

#include "core/file/fits/FITSFile.h"

#include "core/io/FileSystem.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// One frame of w x h values of T with a recognisable pattern.
template <class T>
std::vector<T> Pattern(uint32_t width, uint32_t height, int frame)
{
  // The width is widened before multiplying, so the product is not formed in 32 bits.
  std::vector<T> values(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The float steps are multiples of a quarter, which binary floats hold exactly at this size.
    // Frame 3, element 14 is 3001.5 - 3.5 = 2998, so the tests can compare for equality.
    if constexpr (std::is_same_v<T, float>)
      values[i] = static_cast<float>(frame) * 1000.5f - static_cast<float>(i) * 0.25f;
    else if constexpr (std::is_same_v<T, uint16_t>)
      values[i] = static_cast<uint16_t>(65535 - frame * 4099 - i * 7); // crosses 32768
    else
      values[i] = static_cast<T>(frame * 31 + i * 3);
  }
  return values;
}

// The view points into the vector's buffer, so the vector must outlive the view and must not be
// resized meanwhile. The sizes come from the arguments, not from the vector, which lets tests
// describe a view that does not fit the file.
template <class T>
TypedImageView ViewOf(std::vector<T>& values, uint32_t width, uint32_t height)
{
  TypedImageView view;
  view.type = kElementTypeOf<T>;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.planes = 1;
  // Rows are packed without gaps: a 5 x 3 image of 16-bit values has a stride of 10 and 30 bytes
  // in all.
  view.stride = static_cast<uint64_t>(width) * sizeof(T);
  view.byteSize = view.stride * height;
  return view;
}

// Cards are counted from 0, so card 5 covers bytes 400 to 479. The caller must make sure that the
// bytes reach the end of the card, as no range is checked here.
std::string CardAt(const Bytes& bytes, int index)
{
  return std::string(bytes.begin() + index * 80, bytes.begin() + (index + 1) * 80);
}

// Fills with blanks up to the 80 characters of a card; longer text would be cut.
std::string Padded(std::string text)
{
  text.resize(80, ' ');
  return text;
}

TEST(FITSFileTest, WrittenHeaderIsExactAndFramesAreBigEndianWithOffset)
{
  CMemoryFileSystem fs;
  constexpr uint32_t width = 3;
  constexpr uint32_t height = 2;
  CFITSFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/a.fts", width, height, EElementType::UInt16));
  std::vector<std::vector<uint16_t>> frames;
  for (int f = 0; f < 5; ++f) {
    // The frames are kept for the comparison with the stored bytes at the end. Each view is used
    // up within its own statement, so later growth of the outer vector does no harm.
    frames.push_back(Pattern<uint16_t>(width, height, f));
    ASSERT_TRUE(writer.WriteFrame(ViewOf(frames.back(), width, height)));
  }
  // NAXIS3 is only rewritten at Close.
  EXPECT_EQ(CardAt(fs.BytesOf(L"/a.fts"), 5), Padded("NAXIS3  =                    0"));
  ASSERT_TRUE(writer.Close());

  const Bytes& bytes = fs.BytesOf(L"/a.fts");
  // One header block of 2880 bytes plus 5 frames of 3 x 2 two-byte values, 60 bytes, gives 2940.
  ASSERT_EQ(bytes.size(), 2880u + 5 * width * height * 2);
  const std::vector<std::string> expected = {
      Padded("SIMPLE  = T"),
      Padded("BITPIX  = 16"),
      Padded("NAXIS   =                    3"),
      Padded("NAXIS1  =                    3"),
      Padded("NAXIS2  =                    2"),
      Padded("NAXIS3  =                    5"),
      Padded("BZERO   =                32768"),
      Padded("BSCALE  =         1.000000e+00"),
      Padded("OBJECT  = ''"),
      Padded("OBSERVER= ''"),
      Padded("INSTRUME= ''"),
      Padded("DATE-OBS= ''"),
      Padded("XX-TOBS = ''"),
      Padded("INSTRUME= ''"),
      Padded("CREATOR = 'Wexo'"),
      Padded("HISTORY = 'written by Wexo'"),
      Padded("END"),
  };
  // A block holds 36 cards of 80 bytes. The first 17 are compared with the list and the other 19
  // must be blank.
  for (int card = 0; card < 36; ++card) {
    SCOPED_TRACE(card);
    EXPECT_EQ(CardAt(bytes, card), card < 17 ? expected[card] : std::string(80, ' '));
  }
  // value - 32768 as a big-endian signed 16-bit number.
  for (int f = 0; f < 5; ++f) {
    for (uint32_t i = 0; i < width * height; ++i) {
      // Frames follow each other without gaps: frame 1, element 2 is at 2880 + (6 + 2) * 2 = 2896.
      const std::size_t at = 2880 + (f * width * height + i) * 2;
      // The high byte comes first. The inner cast keeps the 16 bits and the outer one gives them a
      // sign, so 65535 is found as 0x7FFF, which is 65535 - 32768 = 32767.
      const auto stored = static_cast<int16_t>(static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]));
      EXPECT_EQ(stored, static_cast<int>(frames[f][i]) - 32768);
    }
  }
}

TEST(FITSFileTest, FloatAndByteHeadersUseTheExponentZero)
{
  for (const EElementType type : {EElementType::UInt8, EElementType::Flt32}) {
    CMemoryFileSystem fs;
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/b.fts", 2, 2, type));
    // Closing without a frame is allowed and leaves the header block alone.
    ASSERT_TRUE(writer.Close());
    const Bytes& bytes = fs.BytesOf(L"/b.fts");
    ASSERT_EQ(bytes.size(), 2880u);
    EXPECT_EQ(CardAt(bytes, 1), Padded(type == EElementType::UInt8 ? "BITPIX  = 8" : "BITPIX  = -32"));
    // These types need no offset, and their zero is written in exponent form, unlike the plain
    // integer 32768 of the 16-bit header.
    EXPECT_EQ(CardAt(bytes, 6), Padded("BZERO   =         0.000000e+00"));
  }
}

// A failed ASSERT leaves only this helper, so the calls for the other element types still run.
template <class T>
void RoundTrip(IFileSystem& fs, const std::wstring& path)
{
  // Width and height differ so that a mix-up of the two is noticed.
  constexpr uint32_t width = 5;
  constexpr uint32_t height = 3;
  CFITSFile writer;
  ASSERT_TRUE(writer.Create(&fs, path, width, height, kElementTypeOf<T>));
  std::vector<std::vector<T>> frames;
  for (int f = 0; f < 4; ++f) {
    frames.push_back(Pattern<T>(width, height, f));
    ASSERT_TRUE(writer.WriteFrame(ViewOf(frames.back(), width, height)));
  }
  // The frame count in the header is final only after Close, so the file is opened for reading
  // afterwards.
  ASSERT_TRUE(writer.Close());

  CFITSFile reader;
  ASSERT_TRUE(reader.OpenPath(&fs, path));
  EXPECT_EQ(reader.GetPixelType(), kElementTypeOf<T>);
  // For 16-bit values the offset of 32768 only encodes the unsigned type. It does not count as
  // scaling, and the values come back in their own type.
  EXPECT_FALSE(reader.IsScaled());
  EXPECT_EQ(reader.GetWidth(), width);
  EXPECT_EQ(reader.GetHeight(), height);
  ASSERT_EQ(reader.GetFrameCount(), 4u);
  EXPECT_EQ(reader.GetDataStart(), 2880);
  // Read out of order: every frame is found by its own offset.
  for (const int f : {3, 0, 2, 1}) {
    std::vector<T> read(width * height);
    ASSERT_TRUE(reader.ReadFrame(ViewOf(read, width, height), f));
    EXPECT_EQ(read, frames[f]) << "frame " << f;
  }
  // Valid indices run from 0 to 3, so 4 is the first one refused.
  std::vector<T> beyond(width * height);
  EXPECT_FALSE(reader.ReadFrame(ViewOf(beyond, width, height), 4));
}

TEST(FITSFileTest, EveryWrittenElementTypeReadsBackFrameForFrame)
{
  CMemoryFileSystem memory;
  RoundTrip<uint8_t>(memory, L"/u8.fts");
  RoundTrip<uint16_t>(memory, L"/u16.fts");
  RoundTrip<float>(memory, L"/f32.fts");

  // The same round trips run on the real file system, in a scratch directory that must exist
  // before its path is used.
  CScratchDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  RoundTrip<uint8_t>(*CFileSystem::GetInstance(), directory / L"u8.fts");
  RoundTrip<uint16_t>(*CFileSystem::GetInstance(), directory / L"u16.fts");
  RoundTrip<float>(*CFileSystem::GetInstance(), directory / L"f32.fts");
}

TEST(FITSFileTest, CreateRefusesWhatItCannotWriteWithoutMakingAFile)
{
  CMemoryFileSystem fs;
  CFITSFile writer;
  for (const EElementType type : {EElementType::Int8, EElementType::Int16, EElementType::Int32, EElementType::UInt32,
                                  EElementType::Flt64, EElementType::RGB24, EElementType::none}) {
    // One writer object serves all attempts, so a refused Create must leave it closed and usable
    // for the next one.
    EXPECT_FALSE(writer.Create(&fs, L"/x.fts", 4, 4, type));
    EXPECT_FALSE(fs.Has(L"/x.fts"));
  }
  EXPECT_FALSE(writer.Create(&fs, L"/x.fts", 0, 4, EElementType::UInt16));
  // 70000 is more than 65535, the largest size a 16-bit field can hold.
  EXPECT_FALSE(writer.Create(&fs, L"/x.fts", 4, 70000, EElementType::UInt16));
  EXPECT_FALSE(writer.Create(nullptr, L"/x.fts", 4, 4, EElementType::UInt16));
  EXPECT_FALSE(fs.Has(L"/x.fts"));
  EXPECT_EQ(writer.GetMode(), CFITSFile::ModeClosed);
}

TEST(FITSFileTest, WriteFailuresAreReported)
{
  constexpr uint32_t width = 8;
  constexpr uint32_t height = 8;
  std::vector<uint16_t> frame = Pattern<uint16_t>(width, height, 1);

  // The header itself does not fit: Create fails and leaves no file.
  {
    CMemoryFileSystem fs;
    // 1000 bytes are less than the 2880 of the header block.
    fs.nextWriteLimit = 1000;
    CFITSFile writer;
    EXPECT_FALSE(writer.Create(&fs, L"/h.fts", width, height, EElementType::UInt16));
    EXPECT_FALSE(fs.Has(L"/h.fts"));
  }
  // Room for the header and one frame: the second frame fails, is not
  // counted, and the recording is reported incomplete.
  {
    CMemoryFileSystem fs;
    // A frame takes 128 bytes, so the limit is 3018. The second frame would end at 3136 and fails
    // although ten of its bytes would fit.
    fs.nextWriteLimit = 2880 + width * height * 2 + 10;
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/f.fts", width, height, EElementType::UInt16));
    EXPECT_TRUE(writer.WriteFrame(ViewOf(frame, width, height)));
    EXPECT_FALSE(writer.WriteFrame(ViewOf(frame, width, height)));
    // An earlier write failure is remembered: Close returns false even though the first frame was
    // accepted.
    EXPECT_FALSE(writer.Close());
  }
  // A view that does not match writes nothing and does not spoil the file.
  {
    CMemoryFileSystem fs;
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/v.fts", width, height, EElementType::UInt16));
    EXPECT_FALSE(writer.WriteFrame(ViewOf(frame, width, height / 2)));
    // The size is right here but the elements are bytes, so the type alone causes the refusal.
    std::vector<uint8_t> bytes(width * height);
    EXPECT_FALSE(writer.WriteFrame(ViewOf(bytes, width, height)));
    TypedImageView shortStride = ViewOf(frame, width, height);
    // A row of eight 16-bit values needs 16 bytes; a stride of 14 would make rows overlap.
    shortStride.stride -= 2;
    EXPECT_FALSE(writer.WriteFrame(shortStride));
    // The header is on file since Create, and the three refused views have added nothing to it.
    // Because they were refused before writing, the next frame and Close still succeed.
    EXPECT_EQ(fs.BytesOf(L"/v.fts").size(), 2880u);
    EXPECT_TRUE(writer.WriteFrame(ViewOf(frame, width, height)));
    EXPECT_TRUE(writer.Close());
  }
}

TEST(FITSFileTest, OnDiskTheOldFileStaysUntilTheNewOneIsComplete)
{
  CScratchDirectory directory;
  CFileSystem& fs = *CFileSystem::GetInstance();
  const std::wstring path = directory / L"keep.fts";
  const Bytes old = {'o', 'l', 'd'};
  ASSERT_TRUE(WriteBytesToFile(fs, path, old));

  std::vector<uint8_t> frame = Pattern<uint8_t>(4, 4, 2);
  {
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, path, 4, 4, EElementType::UInt8));
    ASSERT_TRUE(writer.WriteFrame(ViewOf(frame, 4, 4)));
    // While the writer is open the path still gives the old contents; the new recording takes
    // their place by the time Close has returned.
    EXPECT_EQ(ReadFileBytes(fs, path), old);
    ASSERT_TRUE(writer.Close());
  }
  // The header block and 4 x 4 single bytes, 2896 in all.
  EXPECT_EQ(ReadFileBytes(fs, path).size(), 2880u + 16);
  // Only the target remains in the directory: no temporary file is left.
  EXPECT_EQ(fs.Enumerate(directory.Path(), L"").entries.size(), 1u);
}

// The stored type is that of the values in the file, with a sign-changing offset already taken
// into account. The pixel type is what a view passed to ReadFrame must have; the two differ only
// when the values are scaled.
struct SReadCase
{
  const char* name;
  std::vector<std::string> cards;
  EElementType storedType;
  EElementType pixelType;
  bool scaled;
};

TEST(FITSFileTest, OffsetAndScaleEncodingsAreRecognised)
{
  // Offsets of 32768, -128 and 2147483648 switch the signedness of 16-, 8- and 32-bit values and
  // keep the integer type. Other factors and offsets turn the pixels into floats, as with offset
  // 100 and factor 2. With a factor of 3 the offset -128 no longer means Int8, so the stored type
  // remains UInt8. The flt64 case shows that lower case, quotes and missing blanks are accepted.
  const std::vector<SReadCase> cases = {
      {"int16",
       {"SIMPLE  = T", "BITPIX  = 16", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO   = 0"},
       EElementType::Int16,
       EElementType::Int16,
       false},
      {"uint16",
       {"SIMPLE  = T", "BITPIX  = 16", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO   = 32768"},
       EElementType::UInt16,
       EElementType::UInt16,
       false},
      {"int8",
       {"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO   = -128"},
       EElementType::Int8,
       EElementType::Int8,
       false},
      {"uint32",
       {"SIMPLE  = T", "BITPIX  = 32", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO   = 2147483648"},
       EElementType::UInt32,
       EElementType::UInt32,
       false},
      {"flt64",
       {"simple= t", "bitpix = '-64'", "naxis1 = 2", "naxis2 = 1"},
       EElementType::Flt64,
       EElementType::Flt64,
       false},
      {"scaled int16",
       {"SIMPLE  = T", "BITPIX  = 16", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO   = 100", "BSCALE  = 2"},
       EElementType::Int16,
       EElementType::Flt32,
       true},
      {"scaled uint8 with offset",
       {"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 1", "BZERO = -128", "BSCALE = 3"},
       EElementType::UInt8,
       EElementType::Flt32,
       true},
      {"unknown bitpix keeps the earlier one",
       {"SIMPLE  = T", "BITPIX  = 32", "BITPIX  = 12", "NAXIS1  = 2", "NAXIS2  = 1"},
       EElementType::Int32,
       EElementType::Int32,
       false},
  };
  for (const SReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFileSystem fs;
    Bytes bytes = MakeFitsHeader(c.cards);
    // Two pixels of at most eight bytes need 16 bytes. Narrower types leave some of them unused,
    // yet the count must stay at one.
    bytes.resize(bytes.size() + 2 * 8, 0); // room for a frame of any type
    fs.Put(L"/c.fts", bytes);
    CFITSFile reader;
    ASSERT_TRUE(reader.OpenPath(&fs, L"/c.fts"));
    EXPECT_EQ(reader.GetElementType(), c.storedType);
    EXPECT_EQ(reader.GetPixelType(), c.pixelType);
    EXPECT_EQ(reader.IsScaled(), c.scaled);
    EXPECT_EQ(reader.GetFrameCount(), 1u); // no NAXIS3: one frame
  }
}

TEST(FITSFileTest, DecodedValuesOfEachEncoding)
{
  // The data follows the padded header directly. Every case stores its file under the same path,
  // so each reader sees the bytes put there last.
  auto open = [](CMemoryFileSystem& fs, const std::vector<std::string>& cards, const Bytes& data, CFITSFile& reader) {
    Bytes bytes = MakeFitsHeader(cards);
    bytes.insert(bytes.end(), data.begin(), data.end());
    fs.Put(L"/d.fts", bytes);
    return reader.OpenPath(&fs, L"/d.fts");
  };
  CMemoryFileSystem fs;
  {
    // Scaled Int16: 2 x v + 100.
    CFITSFile reader;
    ASSERT_TRUE(open(fs, {"SIMPLE = T", "BITPIX = 16", "NAXIS1 = 2", "NAXIS2 = 1", "BZERO = 100", "BSCALE = 2"},
                     {0xFF, 0xFE, 0x01, 0x00}, reader));
    std::vector<float> values(2);
    ASSERT_TRUE(reader.ReadFrame(ViewOf(values, 2, 1), 0));
    // 0xFFFE is -2 and gives 2 * -2 + 100 = 96; 0x0100 is 256 and gives 612.
    EXPECT_EQ(values, (std::vector<float>{96.0f, 612.0f}));
    // A scaled file is read as Flt32 only; a view of the stored type Int16 is refused.
    std::vector<int16_t> wrongType(2);
    EXPECT_FALSE(reader.ReadFrame(ViewOf(wrongType, 2, 1), 0));
  }
  {
    CFITSFile reader;
    ASSERT_TRUE(
        open(fs, {"SIMPLE = T", "BITPIX = 8", "NAXIS1 = 2", "NAXIS2 = 1", "BZERO = -128"}, {0x00, 0xFF}, reader));
    std::vector<int8_t> values(2);
    ASSERT_TRUE(reader.ReadFrame(ViewOf(values, 2, 1), 0));
    // The stored bytes are unsigned and the offset shifts them: 0 - 128 = -128 and 255 - 128 =
    // 127.
    EXPECT_EQ(values, (std::vector<int8_t>{-128, 127}));
  }
  {
    CFITSFile reader;
    ASSERT_TRUE(open(fs, {"SIMPLE = T", "BITPIX = 32", "NAXIS1 = 1", "NAXIS2 = 1", "BZERO = 2147483648"},
                     {0x00, 0x00, 0x00, 0x05}, reader));
    std::vector<uint32_t> values(1);
    ASSERT_TRUE(reader.ReadFrame(ViewOf(values, 1, 1), 0));
    // Adding 2147483648, which is 0x80000000, to the stored 5 sets the top bit.
    EXPECT_EQ(values[0], 0x80000005u);
  }
  {
    // -2.5 has an exact binary form, so equality can be expected after the byte order has been
    // turned twice.
    const double stored = -2.5;
    Bytes data;
    AppendBigEndian(data, &stored, sizeof(stored));
    CFITSFile reader;
    ASSERT_TRUE(open(fs, {"SIMPLE = T", "BITPIX = -64", "NAXIS1 = 1", "NAXIS2 = 1"}, data, reader));
    std::vector<double> values(1);
    ASSERT_TRUE(reader.ReadFrame(ViewOf(values, 1, 1), 0));
    EXPECT_EQ(values[0], -2.5);
  }
}

TEST(FITSFileTest, ReadFrameChecksTheView)
{
  CMemoryFileSystem fs;
  {
    CFITSFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/v.fts", 4, 3, EElementType::UInt16));
    std::vector<uint16_t> frame = Pattern<uint16_t>(4, 3, 0);
    ASSERT_TRUE(writer.WriteFrame(ViewOf(frame, 4, 3)));
    ASSERT_TRUE(writer.Close());
  }
  CFITSFile reader;
  ASSERT_TRUE(reader.OpenPath(&fs, L"/v.fts"));
  std::vector<uint16_t> values(4 * 3);
  TypedImageView view = ViewOf(values, 4, 3);
  EXPECT_TRUE(reader.ReadFrame(view, 0));

  // Each refusal below starts from a fresh copy of the accepted view and alters one field, so no
  // other field can be the cause.
  TypedImageView bad = view;
  bad.width = 3;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));
  bad = view;
  bad.planes = 2;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));
  bad = view;
  // Four 16-bit values need 8 bytes per row, so a stride of 6 is too short.
  bad.stride = 6;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));
  bad = view;
  // The frame needs 4 x 3 x 2 = 24 bytes; 23 are refused although only the last byte is lacking.
  bad.byteSize -= 1;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));
  bad = view;
  bad.data = nullptr;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));
  bad = view;
  // Int16 has the same width as UInt16, but the type must match exactly, not just in size.
  bad.type = EElementType::Int16;
  EXPECT_FALSE(reader.ReadFrame(bad, 0));

  // A wider stride is filled row by row.
  std::vector<uint16_t> wide(6 * 3, 0xABCD);
  TypedImageView padded = ViewOf(wide, 4, 3);
  // A stride of 12 bytes is six values: four pixels and two of padding. The whole buffer is then
  // 36 bytes.
  padded.stride = 12;
  padded.byteSize = wide.size() * 2;
  ASSERT_TRUE(reader.ReadFrame(padded, 0));
  const std::vector<uint16_t> expected = Pattern<uint16_t>(4, 3, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(wide[y * 6 + x], expected[y * 4 + x]);
    // The first padding value of each row must keep its marker, which shows that a row's copy
    // stops after four pixels.
    EXPECT_EQ(wide[y * 6 + 4], 0xABCD);
  }
}

TEST(FITSFileTest, HostileHeadersAreRefused)
{
  struct SCase
  {
    const char* name;
    Bytes bytes;
  };
  // Enough data for the small images, so that these cases are not refused merely for lacking a
  // frame. A 2 x 2 image of bytes needs only four.
  const Bytes frames(1024, 0);
  auto withFrames = [&frames](Bytes header) {
    header.insert(header.end(), frames.begin(), frames.end());
    return header;
  };
  // The first card must have the value T and nothing after it, so even a trailing comment is
  // refused. A known BITPIX, an END card and both sizes between 1 and 65535 are required as well.
  // A number too large for its type must not wrap round into that range.
  const std::vector<SCase> cases = {
      {"empty file", {}},
      {"short first card", Bytes{'S', 'I', 'M', 'P', 'L', 'E', ' ', '=', ' ', 'T'}},
      {"comment after T", withFrames(MakeFitsHeader({"SIMPLE  =                    T / conforms", "BITPIX  = 8",
                                                     "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"not SIMPLE", withFrames(MakeFitsHeader({"XTENSION= 'IMAGE'", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"SIMPLE = F", withFrames(MakeFitsHeader({"SIMPLE  = F", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"SIMPLE without =", withFrames(MakeFitsHeader({"SIMPLE    T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"no BITPIX", withFrames(MakeFitsHeader({"SIMPLE  = T", "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"BITPIX 64", withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 64", "NAXIS1  = 2", "NAXIS2  = 2"}))},
      {"no END", withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 2"}, false))},
      {"no width", withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS2  = 2"}))},
      {"zero height", withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = 0"}))},
      {"width beyond 16 bits",
       withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 65536", "NAXIS2  = 1"}))},
      {"negative height", withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 2", "NAXIS2  = -2"}))},
      {"saturating width",
       withFrames(MakeFitsHeader({"SIMPLE  = T", "BITPIX  = 8", "NAXIS1  = 99999999999999", "NAXIS2  = 2"}))},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFileSystem fs;
    fs.Put(L"/h.fts", c.bytes);
    // A new reader for each case, so the closed mode checked below is the result of this refusal
    // alone.
    CFITSFile reader;
    EXPECT_FALSE(reader.OpenPath(&fs, L"/h.fts"));
    EXPECT_EQ(reader.GetMode(), CFITSFile::ModeClosed);
  }
}

TEST(FITSFileTest, FrameCountNeverExceedsTheFramesInTheFile)
{
  CMemoryFileSystem fs;
  // The largest frame the fields allow and a billion frames claimed, over a
  // file that holds the header alone: opens with no frames, allocates nothing.
  fs.Put(L"/big.fts",
         MakeFitsHeader({"SIMPLE = T", "BITPIX = -64", "NAXIS1 = 65535", "NAXIS2 = 65535", "NAXIS3 = 1000000000"}));
  CFITSFile reader;
  // One frame would be 65535 x 65535 x 8 = 34358689800 bytes, and a billion of them exceed 64
  // bits. The file still opens, since the count follows the data present, which is none.
  ASSERT_TRUE(reader.OpenPath(&fs, L"/big.fts"));
  EXPECT_EQ(reader.GetFrameCount(), 0u);
  std::vector<double> one(1);
  // With no frames, even index 0 is out of range.
  EXPECT_FALSE(reader.ReadFrame(ViewOf(one, 1, 1), 0));

  // Two and a half frames present, ten claimed: two frames.
  Bytes bytes = MakeFitsHeader({"SIMPLE = T", "BITPIX = 8", "NAXIS1 = 4", "NAXIS2 = 4", "NAXIS3 = 10"});
  // A frame is 16 bytes, so 40 bytes hold two whole frames and a remainder of eight that is not
  // counted.
  bytes.resize(bytes.size() + 40, 7);
  fs.Put(L"/cut.fts", bytes);
  // The reader is still open on the previous file; opening another replaces its size, type and
  // frame count.
  ASSERT_TRUE(reader.OpenPath(&fs, L"/cut.fts"));
  EXPECT_EQ(reader.GetFrameCount(), 2u);
  std::vector<uint8_t> frame(16);
  EXPECT_TRUE(reader.ReadFrame(ViewOf(frame, 4, 4), 1));
  // Index 2 is the cut-off frame: the header claims it, but it cannot be read.
  EXPECT_FALSE(reader.ReadFrame(ViewOf(frame, 4, 4), 2));
}

TEST(FITSFileTest, HeadersOfSeveralBlocksAndCardsThatAreSkipped)
{
  std::vector<std::string> cards = {"SIMPLE  = T", "NAXIS   = 3"};
  // These cards contain an equals sign, but not as the value mark of a keyword, so they must be
  // passed over. There are enough of them to push BITPIX and the sizes, from card 42 on, into the
  // second block.
  for (int i = 0; i < 40; ++i)
    cards.push_back("COMMENT card " + std::to_string(i) + " = ignored");
  cards.push_back("BITPIX  = 8");
  cards.push_back("NAXIS1  = 3");
  cards.push_back("NAXIS2  = 2");
  cards.push_back("NAXIS3  = 2");
  cards.push_back("DATE-OBS= '2020-01-01'");
  Bytes bytes = MakeFitsHeader(cards);
  // 47 cards and END make 48, more than the 36 of one block, so the header is padded to two
  // blocks, 5760 bytes.
  ASSERT_EQ(bytes.size(), 2 * 2880u);
  for (int i = 0; i < 12; ++i)
    bytes.push_back(static_cast<uint8_t>(i));
  CMemoryFileSystem fs;
  fs.Put(L"/m.fts", bytes);
  CFITSFile reader;
  ASSERT_TRUE(reader.OpenPath(&fs, L"/m.fts"));
  EXPECT_EQ(reader.GetDataStart(), 2 * 2880);
  ASSERT_EQ(reader.GetFrameCount(), 2u);
  std::vector<uint8_t> frame(6);
  ASSERT_TRUE(reader.ReadFrame(ViewOf(frame, 3, 2), 1));
  // Frame 1 starts six bytes after the header, at 5766, so it holds the values 6 to 11. Data taken
  // from the end of the first block would not match.
  EXPECT_EQ(frame, (std::vector<uint8_t>{6, 7, 8, 9, 10, 11}));
}

} // namespace
