/*
 * Checks the reader that presents still pictures as recordings. Pictures are built in memory,
 * opened directly or through the factory, and compared by shape, pixels and reduce objects. A
 * second group puts a recording inside a JPEG and checks that the reader passes calls on to it,
 * falls back to the picture when the recording cannot be used, and writes a changed recording
 * back. CEmbeddedRecording plays the inner format: it must be registered before such a JPEG is
 * opened, and its log is shared by the tests, which clear it or compare against an earlier count.
 */
#include "core/file/pictures/ImageImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PictureExport.h"
#include "core/file/pictures/PictureImport.h"
#include "core/file/pictures/RadiometricJpeg.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/StoredFileSystem.h"
#include "core/tests/file/pictures/PictureTestSupport.h"

#include <charls/charls.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qor::test {
namespace {

using file::CImageImagerFile;
using file::CImagerFileFactory;
using file::IImagerFile;
using file::IImagerFileStream;

// ---------------------------------------------------------------------------
// A recording format for the embedded mode: "QEMB", then any bytes. Saving a
// reduce object appends "SAVED:" and the object's name to the file it holds.

struct SEmbeddedLog
{
  // Runs on across tests, so a test compares it with the value it had before the call.
  int saves = 0;
  std::vector<uint16_t> streamNumbers;
};

// One log for all instances: the inner recording is created by the factory, and the tests have no
// direct hold on it.
SEmbeddedLog& EmbeddedLog()
{
  static SEmbeddedLog log;
  return log;
}

// File and stream in one object: both stream indices lead back to it, and the stream number tells
// which one is meant.
class CEmbeddedRecording : public IImagerFile, public IImagerFileStream
{
public:
  static constexpr const char* Name = "QorEmbeddedTest";

  // Reads four bytes from the current position and leaves the position behind them. A null or
  // shorter file is no match.
  static bool Probe(IFile* file, uint32_t)
  {
    char magic[4] = {};
    return file != nullptr && file->Read(magic, 4) == 4 && std::memcmp(magic, "QEMB", 4) == 0;
  }

  const char* GetTypeName() override { return Name; }
  std::wstring GetFileName() override { return L"embedded"; }
  uint32_t GetCapabilities() override { return 0x100; }
  // Takes the file out of the caller's pointer and accepts it without looking at the bytes; that
  // was the probe's part.
  bool Open(std::unique_ptr<IFile>& file, uint32_t) override
  {
    m_file = std::move(file);
    return true;
  }
  // Refuses paths, so this format can be opened only from a file that is already open.
  bool Open(IFileSystem*, const std::wstring&, uint32_t) override { return false; }
  uint16_t GetStreamNumber() override { return m_stream; }
  // Logs the number before storing it, even when it equals the present one. That lets a test see
  // which calls the outer reader passes on.
  void SetStreamNumber(uint16_t number) override
  {
    EmbeddedLog().streamNumbers.push_back(number);
    m_stream = number;
  }
  IFile* GetFile() override { return m_file.get(); }
  void Close() override {}
  uint16_t GetStreamCount() override { return 2; }
  IImagerFileStream* GetStream(uint16_t index) override { return index < 2 ? this : nullptr; }
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override
  {
    auto info = reduce::GetSourceInfoForStream(set, m_stream, true);
    info->cameraName = "embedded camera";
    return true;
  }
  // Adds its text at the end of the file it holds and leaves the position there. The original
  // bytes stay as a prefix, which is what WithSaved rebuilds for the comparison.
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override
  {
    ++EmbeddedLog().saves;
    m_file->SeekToEnd();
    return m_file->WriteText(std::string("SAVED:") + object->GetName());
  }
  bool CanSaveReduceObject(const SGuid&) override { return true; }

  // Type and size are chosen to differ from the JPEG around it, which is RGB24 and 20 x 10 by
  // default, so an answer shows whether it came from the recording or from the picture.
  EElementType GetPixelType() override { return EElementType::Flt32; }
  uint16_t GetWidth() override { return 7; }
  uint16_t GetHeight() override { return 5; }
  uint32_t GetFrameCount() override { return 4; }

private:
  std::unique_ptr<IFile> m_file;
  uint16_t m_stream = 0;
};

// Called by several tests, but the static runs the registration once per process; later calls just
// check its result again.
void RegisterEmbeddedFormat()
{
  static const bool registered = CImagerFileFactory::GetInstance().Register(
      CEmbeddedRecording::Name, [] { return static_cast<IImagerFile*>(new CEmbeddedRecording()); },
      [](IImagerFile* file) { delete dynamic_cast<CEmbeddedRecording*>(file); }, nullptr, &CEmbeddedRecording::Probe,
      nullptr, nullptr, nullptr);
  ASSERT_TRUE(registered);
}

// Size must be at least 4, because the mark is copied over the first four bytes of the pattern.
Bytes EmbeddedRecordingBytes(uint64_t size)
{
  Bytes bytes(size);
  for (uint64_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  std::memcpy(bytes.data(), "QEMB", 4);
  return bytes;
}

// Writes a picture with the given recording inside and returns the finished JPEG. The recording is
// not checked here, so tests can pass in bytes that no reader will take.
Bytes RadiometricJpeg(const Bytes& recording, uint64_t width = 20, uint64_t height = 10)
{
  STestPicture picture = MakePicture(EElementType::RGB24, width, height);
  CMemFile target;
  std::unique_ptr<CMemFile> source = MemFileOf(recording);
  EXPECT_TRUE(WriteRadiometricJpeg(picture.view, &target, source.get(), CKeyValueList()));
  return Contents(target);
}

// ---------------------------------------------------------------------------
// Picture fixtures

Bytes Values16(uint32_t count, uint16_t seed)
{
  // Steps of 2654 spread the values over the 16-bit range: with 24 values and seed 77 the last one
  // is 61119, so nothing wraps. High and low bytes both vary, which makes swapped bytes visible.
  Bytes bytes(count * 2);
  for (uint32_t i = 0; i < count; ++i) {
    const auto value = static_cast<uint16_t>(i * 2654 + seed);
    std::memcpy(&bytes[i * 2], &value, 2);
  }
  return bytes;
}

// The bytes must hold width * height 16-bit values in the machine's own byte order.
Bytes Png16(uint32_t width, uint32_t height, const Bytes& values)
{
  CMemFile file;
  EXPECT_TRUE(WritePng16(reinterpret_cast<const uint16_t*>(values.data()), width, height, &file));
  return Contents(file);
}

// One component, encoded with the encoder's lossless default, so the decoded samples can be
// compared bit for bit.
Bytes JpegLs(uint32_t width, uint32_t height, int bits, const Bytes& samples)
{
  const charls::frame_info frame{width, height, bits, 1};
  return charls::jpegls_encoder::encode(samples, frame);
}

// Takes the writer as a function pointer, so that BMP, PNG, JPEG and TIFF share one path into
// memory.
Bytes Written(bool (*writer)(const TypedImageView&, IFile*, CKeyValueList), const TypedImageView& picture)
{
  CMemFile file;
  EXPECT_TRUE(writer(picture, &file, CKeyValueList()));
  return Contents(file);
}

// Builds pages of equal shape whose bytes start 50 apart: page 0 begins with 0, page 2 with 100.
// Reading the wrong page therefore gives wrong bytes.
std::vector<STiffPageLayout> Pages(int count, uint32_t width, uint32_t height, uint16_t bits, uint16_t samples,
                                   uint16_t photometric, uint16_t format)
{
  std::vector<STiffPageLayout> pages;
  for (int page = 0; page < count; ++page) {
    // Starting with uint64_t keeps the product out of 32-bit arithmetic. A 5 x 3 page of one
    // 16-bit sample gives 5 * 3 * 16 / 8 = 30 bytes.
    const uint64_t size = uint64_t{width} * height * samples * bits / 8;
    Bytes data(size);
    for (uint64_t i = 0; i < size; ++i)
      data[i] = static_cast<uint8_t>(i * 3 + page * 50);
    pages.push_back(TiffPage(width, height, bits, samples, photometric, format, data));
  }
  return pages;
}

Bytes TiffPageData(const std::vector<STiffPageLayout>& pages, int page)
{
  return pages[page].data;
}

// Reads frame `frame` into a packed view of the stream's shape.
bool ReadPacked(IImagerFileStream& stream, uint32_t frame, Bytes& pixels, reduce::CReduceObjectSet& set)
{
  // The buffer is sized from what the stream says about itself, so a wrong width or type shows up
  // in the length as well as in the bytes.
  const uint64_t rowBytes = uint64_t{stream.GetWidth()} * GetElementSize(stream.GetPixelType());
  pixels.assign(rowBytes * stream.GetHeight(), 0);
  TypedImageView view{stream.GetPixelType(), pixels.data(), stream.GetWidth(), stream.GetHeight(), 1, rowBytes,
                      pixels.size()};
  // Starts at 9 to make the reset visible; it is checked after a successful read only.
  uint8_t preset = 9;
  const bool ok = stream.ReadFrame(view, frame, preset, set);
  if (ok) {
    EXPECT_EQ(preset, 0);
  }
  return ok;
}

std::shared_ptr<IImagerFile> OpenThroughRegistry(const Bytes& bytes)
{
  std::unique_ptr<IFile> file = MemFileOf(bytes);
  return CImagerFileFactory::GetInstance().Open(file, 0);
}

// ---------------------------------------------------------------------------

TEST(ImageImagerFile, PicturesOpenThroughTheRegistryAsFrames)
{
  const Bytes grey16 = Values16(6 * 4, 77);
  const std::vector<STiffPageLayout> tiff16 = Pages(1, 5, 3, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT);
  // The bytes are a pattern, not chosen numbers. The comparison is made on bytes, so it does not
  // matter which floats they form.
  const std::vector<STiffPageLayout> tiffFloat = Pages(1, 4, 2, 32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP);
  const std::vector<STiffPageLayout> tiffRgb3 = Pages(3, 4, 3, 8, 3, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT);
  STestPicture rgb = MakePicture(EElementType::RGB24, 9, 4, 3);
  Bytes expectedRgb = PackedPixels(rgb.view);

  struct SCase
  {
    const char* name;
    Bytes file;
    EElementType type;
    uint16_t width;
    uint16_t height;
    uint32_t frames;
    Bytes firstFrame; // empty: not compared (lossy)
  };
  const SCase cases[] = {
      {"16-bit PNG", Png16(6, 4, grey16), EElementType::UInt16, 6, 4, 1, grey16},
      {"16-bit JPEG-LS", JpegLs(6, 4, 16, grey16), EElementType::UInt16, 6, 4, 1, grey16},
      {"UInt16 TIFF", MakeTiff(tiff16), EElementType::UInt16, 5, 3, 1, TiffPageData(tiff16, 0)},
      {"Flt32 TIFF", MakeTiff(tiffFloat), EElementType::Flt32, 4, 2, 1, TiffPageData(tiffFloat, 0)},
      {"RGB TIFF", Written(WriteTiffRgb, rgb.view), EElementType::RGB24, 9, 4, 1, expectedRgb},
      {"three-page RGB TIFF", MakeTiff(tiffRgb3), EElementType::RGB24, 4, 3, 3, TiffPageData(tiffRgb3, 0)},
      {"BMP", Written(WriteBmp, rgb.view), EElementType::RGB24, 9, 4, 1, expectedRgb},
      {"8-bit PNG", Written(WritePng, rgb.view), EElementType::RGB24, 9, 4, 1, expectedRgb},
      {"JPEG", Written(WriteJpeg, rgb.view), EElementType::RGB24, 9, 4, 1, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<IImagerFile> recording = OpenThroughRegistry(c.file);
    ASSERT_NE(recording, nullptr);
    EXPECT_STREQ(recording->GetTypeName(), "Image");
    EXPECT_EQ(recording->GetFileName(), L"");
    EXPECT_EQ(recording->GetStreamCount(), 1);
    EXPECT_EQ(recording->GetCapabilities(), 0u);
    // A picture has one stream, and an index beyond it still gives that stream, not null.
    IImagerFileStream* stream = recording->GetStream(3);
    ASSERT_EQ(stream, recording->GetStream(0));
    EXPECT_EQ(stream->GetPixelType(), c.type);
    EXPECT_EQ(stream->GetUnit(), c.type == EElementType::RGB24 ? UnitRgb24 : UnitCounts);
    EXPECT_EQ(stream->GetWidth(), c.width);
    EXPECT_EQ(stream->GetHeight(), c.height);
    EXPECT_EQ(stream->GetFrameCount(), c.frames);
    reduce::CReduceObjectSet set;
    Bytes pixels;
    ASSERT_TRUE(ReadPacked(*stream, 0, pixels, set));
    if (!c.firstFrame.empty()) {
      EXPECT_EQ(pixels, c.firstFrame);
    }
    // The first index past the last frame is refused; for the three-page TIFF that is 3.
    EXPECT_FALSE(ReadPacked(*stream, c.frames, pixels, set));
  }
}

TEST(ImageImagerFile, FileNameFollowsTheWayOfOpening)
{
  CStoredFileSystem fileSystem;
  fileSystem.files[L"/a.png"] = Png16(2, 2, Values16(4, 1));
  CImageImagerFile reader;
  // The answers of a reader that has not opened anything yet.
  EXPECT_EQ(reader.GetFileName(), L"No File");
  EXPECT_EQ(reader.GetPixelType(), EElementType::none);
  ASSERT_TRUE(reader.Open(&fileSystem, L"/a.png", 0));
  EXPECT_EQ(reader.GetFileName(), L"/a.png");
  std::unique_ptr<IFile> file = MemFileOf(fileSystem.files[L"/a.png"]);
  ASSERT_TRUE(reader.Open(file, 0));
  // A successful open takes the file over and leaves the caller's pointer empty. The name goes
  // back to empty too, so the earlier path does not linger.
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(reader.GetFileName(), L"");
  EXPECT_FALSE(reader.Open(&fileSystem, L"/missing.png", 0));
  EXPECT_FALSE(reader.Open(nullptr, L"/a.png", 0));
}

TEST(ImageImagerFile, MultiPageTiffReadsPageByPage)
{
  const std::vector<STiffPageLayout> pages = Pages(3, 4, 2, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT);
  std::unique_ptr<IFile> file = MemFileOf(MakeTiff(pages));
  CImageImagerFile reader;
  ASSERT_TRUE(reader.Open(file, 0));
  EXPECT_EQ(reader.GetFrameCount(), 3u);
  reduce::CReduceObjectSet set;
  Bytes pixels;
  ASSERT_TRUE(ReadPacked(reader, 2, pixels, set));
  EXPECT_EQ(pixels, TiffPageData(pages, 2));
  auto info = set.GetFrameInfoForStream(0, 0, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->frame, 2u);
  EXPECT_TRUE(info->valid);
  uint8_t preset = 7;
  EXPECT_TRUE(reader.ReadFrameHeader(1, preset, set));
  // `info` was fetched once, before this call: the header read updates the same object in the set
  // and does not replace it.
  EXPECT_EQ(info->frame, 1u);
  EXPECT_FALSE(reader.ReadFrameHeader(3, preset, set));
  EXPECT_FALSE(ReadPacked(reader, 3, pixels, set));
}

// Opening reports the element type and the page count of signed pages, but reading a frame from
// them is refused.
TEST(ImageImagerFile, SignedMultiPageTiffOpensButNoFrameReads)
{
  const std::vector<STiffPageLayout> pages = Pages(3, 4, 2, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_INT);
  std::unique_ptr<IFile> file = MemFileOf(MakeTiff(pages));
  CImageImagerFile reader;
  ASSERT_TRUE(reader.Open(file, 0));
  EXPECT_EQ(reader.GetPixelType(), EElementType::Int16);
  EXPECT_EQ(reader.GetFrameCount(), 3u);
  reduce::CReduceObjectSet set;
  Bytes pixels;
  EXPECT_FALSE(ReadPacked(reader, 0, pixels, set));
}

TEST(ImageImagerFile, JpegLsOnlyOfSixteenBitsAndAtMostFourMiB)
{
  const Bytes samples8(6 * 4, 0x55);
  Bytes bigger = JpegLs(6, 4, 16, Values16(24, 3));
  // Zeros are added behind a good 16-bit stream until the file is one byte over the limit, so that
  // its size is the only thing against it.
  bigger.resize(file::kMaxJpegLsProbeSize + 1, 0);
  const Bytes cases[] = {JpegLs(6, 4, 8, samples8), bigger};
  for (const Bytes& bytes : cases) {
    std::unique_ptr<IFile> file = MemFileOf(bytes);
    CImageImagerFile reader;
    EXPECT_FALSE(reader.Open(file, 0));
    EXPECT_NE(file, nullptr) << "a refused file stays with the caller";
  }
  std::unique_ptr<IFile> file = MemFileOf(bigger);
  EXPECT_FALSE(IsJpegLs(*file));
  // One byte less is exactly the limit and passes, which shows that the limit is inclusive and
  // that the trailing zeros do no harm.
  std::unique_ptr<IFile> exact = MemFileOf(Bytes(bigger.begin(), bigger.end() - 1));
  EXPECT_TRUE(IsJpegLs(*exact));
  EXPECT_EQ(exact->Tell(), 0);
}

// The probe looks at the first byte before it reads a file whole; what the
// decoder accepts after fill bytes in front of the start marker stays
// accepted, and a stream that does not begin with a marker stays refused.
TEST(ImageImagerFile, JpegLsProbeDecidesByTheDecoder)
{
  // The case with two more 0xFF bytes in front is accepted, the one with 0x00 is not. A lone 0xFF
  // gets past a look at the first byte but holds nothing to decode. The position is back at 0
  // after each probe, accepted or not.
  const Bytes stream = JpegLs(6, 4, 16, Values16(24, 3));
  Bytes filled = {0xFF, 0xFF};
  filled.insert(filled.end(), stream.begin(), stream.end());
  Bytes shifted = {0x00};
  shifted.insert(shifted.end(), stream.begin(), stream.end());
  const struct
  {
    const char* name;
    Bytes bytes;
    bool accepted;
  } cases[] = {{"stream", stream, true},
               {"fill bytes first", filled, true},
               {"a byte in front", shifted, false},
               {"empty", Bytes(), false},
               {"marker byte alone", Bytes{0xFF}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IFile> file = MemFileOf(c.bytes);
    EXPECT_EQ(IsJpegLs(*file), c.accepted);
    EXPECT_EQ(file->Tell(), 0);
  }
}

TEST(ImageImagerFile, HostileSizesAreRefused)
{
  // A JPEG-LS header claiming 65535 x 65535 samples in a few bytes.
  Bytes huge = JpegLs(6, 4, 16, Values16(24, 3));
  // The bound i + 8 keeps the four writes below inside the buffer.
  for (size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xF7) { // start of frame (JPEG-LS)
      // After the two marker bytes, two length bytes and one for the precision come height and
      // width, two bytes each. Setting them to 0xFF claims 65535 x 65535 samples, about 8.6 GB at
      // 16 bits.
      huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
      break;
    }
  }
  // A 16-bit PNG wider than the stream's 16-bit size fields.
  SPngLayout wide;
  // Cut to 16 bits this width would become 4464 and look plausible, so the picture has to be
  // refused, not truncated.
  wide.width = 70000;
  wide.height = 1;
  wide.bitDepth = 16;
  wide.colourType = 0;
  wide.rows.assign(70000 * 2, 0);
  for (const Bytes& bytes : {huge, MakePng(wide)}) {
    std::unique_ptr<IFile> file = MemFileOf(bytes);
    CImageImagerFile reader;
    EXPECT_FALSE(reader.Open(file, 0));
  }
}

// Pins the order of steps inside ReadFrame: the frame info is filled in and the preset reset
// first, then the view is checked. A refused view thus still leaves a valid frame info.
TEST(ImageImagerFile, ReadFrameChecksTheViewAfterFillingTheFrameInfo)
{
  const Bytes values = Values16(3 * 2, 11);
  std::unique_ptr<IFile> file = MemFileOf(Png16(3, 2, values));
  CImageImagerFile reader;
  ASSERT_TRUE(reader.Open(file, 0));

  Bytes storage(64, 0xEE);
  // Rows of 3 values of 2 bytes, two of them: 12 bytes are needed and 64 are there, so writing too
  // far would disturb the 0xEE fill.
  const TypedImageView good{EElementType::UInt16, storage.data(), 3, 2, 1, 6, storage.size()};
  struct SCase
  {
    const char* name;
    TypedImageView view;
  };
  TypedImageView otherType = good;
  otherType.type = EElementType::Int16;
  TypedImageView otherWidth = good;
  otherWidth.width = 2;
  TypedImageView twoPlanes = good;
  twoPlanes.planes = 2;
  TypedImageView tooSmall = good;
  // One byte less than the 12 that two rows of 6 need.
  tooSmall.byteSize = 11;
  for (const SCase& c :
       {SCase{"type", otherType}, SCase{"width", otherWidth}, SCase{"planes", twoPlanes}, SCase{"storage", tooSmall}}) {
    SCOPED_TRACE(c.name);
    // A new set for each case, so the frame info found afterwards must come from this very call.
    reduce::CReduceObjectSet set;
    uint8_t preset = 5;
    EXPECT_FALSE(reader.ReadFrame(c.view, 0, preset, set));
    auto info = set.GetFrameInfoForStream(0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->valid);
    EXPECT_EQ(preset, 0);
  }

  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  TypedImageView packed = good;
  // Stands for rows without gaps, here 6 bytes each. The frame fills bytes 0 to 11, and byte 12
  // keeps its fill.
  packed.stride = file::kPackedStride;
  ASSERT_TRUE(reader.ReadFrame(packed, 0, preset, set));
  EXPECT_EQ(Bytes(storage.begin(), storage.begin() + 12), values);
  EXPECT_EQ(storage[12], 0xEE);

  std::fill(storage.begin(), storage.end(), 0xEE);
  TypedImageView padded = good;
  // Each row is followed by 4 bytes of padding: the rows land at 0 to 5 and 10 to 15, and bytes 6
  // to 9 must stay as they were.
  padded.stride = 10;
  ASSERT_TRUE(reader.ReadFrame(padded, 0, preset, set));
  EXPECT_EQ(Bytes(storage.begin(), storage.begin() + 6), Bytes(values.begin(), values.begin() + 6));
  EXPECT_EQ(Bytes(storage.begin() + 6, storage.begin() + 10), Bytes(4, 0xEE));
  EXPECT_EQ(Bytes(storage.begin() + 10, storage.begin() + 16), Bytes(values.begin() + 6, values.end()));
}

TEST(ImageImagerFile, SourceDescriptionByElementType)
{
  struct SCase
  {
    const char* name;
    Bytes file;
    int32_t bits;
    SGuid format;
    EUnit unit;
    EElementType type;
  };
  STestPicture rgb = MakePicture(EElementType::RGB24, 3, 2);
  // The bit count is that of one channel for RGB24, hence 8. Flt32 is described by 16 bits and the
  // default pixel format, not by a format of its own.
  const SCase cases[] = {
      {"UInt16", Png16(3, 2, Values16(6, 0)), 16, GetPixelFormatForElementType(EElementType::UInt16), UnitCounts,
       EElementType::UInt16},
      {"RGB24", Written(WriteBmp, rgb.view), 8, GetPixelFormatForElementType(EElementType::RGB24), UnitRgb24,
       EElementType::RGB24},
      {"Flt32", MakeTiff(Pages(1, 3, 2, 32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP)), 16,
       reduce::CSourceInfoReduceObject::DefaultPixelFormat, UnitCounts, EElementType::Flt32},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<IFile> file = MemFileOf(c.file);
    CImageImagerFile reader;
    ASSERT_TRUE(reader.Open(file, 0));
    // Set before the objects are filled in, because they are filed under the reader's stream
    // number; the lookups below ask for stream 2.
    reader.SetStreamNumber(2);
    reduce::CReduceObjectSet set;
    ASSERT_TRUE(reader.FillReduceObjects(set));
    // The source info and the frame info of that stream.
    EXPECT_EQ(set.GetCount(), 2u);
    auto info = reduce::FindSourceInfo(set, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->adBits, c.bits);
    EXPECT_EQ(info->pixelFormat, c.format);
    EXPECT_EQ(info->unit, c.unit);
    EXPECT_EQ(info->pixelType, c.type);
    EXPECT_EQ(info->cameraName, "Unknown Camera");
    EXPECT_EQ(info->width, 3);
    EXPECT_EQ(info->frameHeight, 2);
    EXPECT_NE(set.GetFrameInfoForStream(2, 0, false), nullptr);
  }
}

// ---------------------------------------------------------------------------
// Embedded recordings

TEST(ImageImagerFile, RadiometricJpegStandsInFrontOfItsRecording)
{
  RegisterEmbeddedFormat();
  const Bytes recording = EmbeddedRecordingBytes(5000);
  std::shared_ptr<IImagerFile> opened = OpenThroughRegistry(RadiometricJpeg(recording));
  ASSERT_NE(opened, nullptr);
  // Gets at the concrete reader, since IsEmbedded is asked on that class.
  auto* reader = dynamic_cast<CImageImagerFile*>(opened.get());
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->IsEmbedded());
  EXPECT_STREQ(reader->GetTypeName(), "Image");
  EXPECT_EQ(reader->GetCapabilities(), 0x100u);
  EXPECT_EQ(reader->GetStreamCount(), 2);
  IImagerFileStream* stream = reader->GetStream(1);
  ASSERT_NE(stream, nullptr);
  // The stream belongs to the inner recording; the reader does not hand out its own face in its
  // place.
  EXPECT_NE(stream, static_cast<IImagerFileStream*>(reader));
  EXPECT_EQ(stream->GetPixelType(), EElementType::Flt32);
  // The object's own face forwards too.
  EXPECT_EQ(reader->GetPixelType(), EElementType::Flt32);
  EXPECT_EQ(reader->GetFrameCount(), 4u);

  reduce::CReduceObjectSet set;
  EXPECT_TRUE(reader->FillReduceObjects(set));
  auto info = reduce::FindSourceInfo(set, 0);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cameraName, "embedded camera");

  // Opening may have set stream numbers already, so the log is emptied to see just the two calls
  // below.
  EmbeddedLog().streamNumbers.clear();
  reader->SetStreamNumber(0);
  // Setting the number it already has is not passed on to the recording.
  EXPECT_TRUE(EmbeddedLog().streamNumbers.empty());
  reader->SetStreamNumber(3);
  // The number 3 is passed on, though the recording has two streams.
  EXPECT_EQ(EmbeddedLog().streamNumbers, std::vector<uint16_t>{3});
  EXPECT_EQ(reader->GetStreamNumber(), 3);
}

TEST(ImageImagerFile, UnusableRecordingsOpenAsPictures)
{
  RegisterEmbeddedFormat();
  // A complete radiometric JPEG, used below as the recording of another one. It must not be opened
  // in turn, so the outer file counts as a picture.
  const Bytes inner = RadiometricJpeg(EmbeddedRecordingBytes(5000));
  Bytes unknown = EmbeddedRecordingBytes(5000);
  // Spoils the mark, so that the inner format's probe no longer claims the bytes.
  unknown[0] = 'X';
  struct SCase
  {
    const char* name;
    Bytes recording;
  };
  // The first case does begin with the right mark, so its length alone makes it unusable.
  const SCase cases[] = {
      {"too short", EmbeddedRecordingBytes(3864)},
      {"no reader", unknown},
      {"a radiometric JPEG inside", inner},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<IImagerFile> opened = OpenThroughRegistry(RadiometricJpeg(c.recording, 20, 10));
    ASSERT_NE(opened, nullptr);
    auto* reader = dynamic_cast<CImageImagerFile*>(opened.get());
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->IsEmbedded());
    // The picture answers now: RGB24 and 20 wide, where the recording would have said Flt32 and 7.
    EXPECT_EQ(reader->GetPixelType(), EElementType::RGB24);
    EXPECT_EQ(reader->GetWidth(), 20);
    EXPECT_EQ(reader->GetFrameCount(), 1u);
  }
}

// The embedded recording of the JPEG bytes, or empty.
Bytes RecordingOf(const Bytes& jpeg)
{
  // If nothing can be extracted the result is empty, which no expected recording in these tests
  // equals, so a damaged JPEG fails the comparison.
  std::unique_ptr<CMemFile> file = MemFileOf(jpeg);
  CMemFile recording;
  return ExtractJpegRecording(*file, recording) ? Contents(recording) : Bytes{};
}

// Repeats on a copy what CEmbeddedRecording does to its file when an FOV object is saved.
Bytes WithSaved(Bytes recording)
{
  const std::string saved = std::string("SAVED:") + reduce::CFOVReduceObject::ClassName;
  recording.insert(recording.end(), saved.begin(), saved.end());
  return recording;
}

// Goes through the ways a reader can hold its file and checks for each whether saving is possible
// and what the file contains afterwards.
TEST(ImageImagerFile, SaveReduceObjectRewritesTheJpegWithTheChangedRecording)
{
  RegisterEmbeddedFormat();
  const Bytes recording = EmbeddedRecordingBytes(6000);
  const Bytes jpeg = RadiometricJpeg(recording);
  const SGuid fov = reduce::CFOVReduceObject::ClassTypeId;

  {
    SCOPED_TRACE("a picture");
    std::unique_ptr<IFile> file = MemFileOf(Png16(2, 2, Values16(4, 0)));
    CImageImagerFile reader;
    ASSERT_TRUE(reader.Open(file, 0));
    EXPECT_FALSE(reader.CanSaveReduceObject(fov));
    EXPECT_FALSE(reader.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
  }
  {
    SCOPED_TRACE("read-only open file");
    Bytes bytes = jpeg;
    auto file = std::make_unique<CMemFile>();
    // The file works on `bytes` directly, so the vector must outlive the reader, and the last
    // check can see whether any byte was changed.
    file->Attach(bytes.data(), bytes.size(), false);
    std::unique_ptr<IFile> holder = std::move(file);
    CImageImagerFile reader;
    ASSERT_TRUE(reader.Open(holder, 0));
    ASSERT_TRUE(reader.IsEmbedded());
    EXPECT_FALSE(reader.CanSaveReduceObject(fov));
    const int saves = EmbeddedLog().saves;
    EXPECT_FALSE(reader.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
    // The refusal must come before the inner recording is asked to save; otherwise its copy would
    // hold a change that never reaches the JPEG.
    EXPECT_EQ(EmbeddedLog().saves, saves) << "the recording is not touched";
    EXPECT_EQ(bytes, jpeg);
  }
  {
    SCOPED_TRACE("writable open file");
    std::unique_ptr<IFile> holder = MemFileOf(jpeg);
    // Open moves the file into the reader, so this plain pointer is the way to look at it later.
    // It is valid as long as the reader keeps the file.
    IFile* file = holder.get();
    CImageImagerFile reader;
    ASSERT_TRUE(reader.Open(holder, 0));
    EXPECT_TRUE(reader.CanSaveReduceObject(fov));
    ASSERT_TRUE(reader.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
    EXPECT_EQ(RecordingOf(Contents(*dynamic_cast<CMemFile*>(file))), WithSaved(recording));
    // Saving leaves the rewritten file at its start.
    EXPECT_EQ(file->Tell(), 0);
  }
  {
    SCOPED_TRACE("by path, on a file system that cannot rename");
    CStoredFileSystem fileSystem;
    fileSystem.files[L"/r.jpg"] = jpeg;
    CImageImagerFile reader;
    ASSERT_TRUE(reader.Open(&fileSystem, L"/r.jpg", 0));
    ASSERT_TRUE(reader.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
    EXPECT_EQ(RecordingOf(fileSystem.files[L"/r.jpg"]), WithSaved(recording));
  }
}

// On a disk the new JPEG takes the old one's place under the same name, and the old file is not
// written to. A handle opened earlier shows the difference.
TEST(ImageImagerFile, SaveReduceObjectReplacesADiskFileInsteadOfRewritingIt)
{
  RegisterEmbeddedFormat();
  CFileSystem& disk = *CFileSystem::GetInstance();
  const std::wstring directory = disk.CreateTempDirectory();
  ASSERT_FALSE(directory.empty());
  const std::wstring path = directory + L"/thermal.jpg";
  const Bytes recording = EmbeddedRecordingBytes(7000);
  const Bytes jpeg = RadiometricJpeg(recording);
  {
    std::unique_ptr<IFile> file = disk.OpenFile(path, kOpenCreateWrite);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->WriteBytes(jpeg.data(), static_cast<uint32_t>(jpeg.size())));
  }
  // A reader that holds the old file keeps seeing it whole.
  std::unique_ptr<IFile> old = disk.OpenFile(path, kOpenReadExisting);
  ASSERT_NE(old, nullptr);

  CImageImagerFile reader;
  ASSERT_TRUE(reader.Open(&disk, path, 0));
  ASSERT_TRUE(reader.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));

  Bytes oldBytes(old->GetSize());
  ASSERT_TRUE(old->ReadBytes(oldBytes.data(), static_cast<uint32_t>(oldBytes.size())));
  // The earlier handle still delivers the old bytes, while a fresh open by path below finds the
  // recording with the saved object.
  EXPECT_EQ(oldBytes, jpeg);
  std::unique_ptr<IFile> now = disk.OpenFile(path, kOpenReadExisting);
  ASSERT_NE(now, nullptr);
  Bytes newBytes(now->GetSize());
  ASSERT_TRUE(now->ReadBytes(newBytes.data(), static_cast<uint32_t>(newBytes.size())));
  EXPECT_EQ(RecordingOf(newBytes), WithSaved(recording));
  // The directory holds the JPEG and nothing else, so what was written on the way has been renamed
  // or removed.
  EXPECT_EQ(disk.Enumerate(directory, L"").entries.size(), 1u) << "no temporary file is left";
  // Gives up the test's own handles before the directory is removed with its contents.
  old.reset();
  now.reset();
  disk.RemoveDirectory(directory, true);
}

} // namespace
} // namespace qor::test
