/*
 * Checks how a recording is embedded in a JPEG as marker segments, taken out again and exchanged
 * for another. The tests build input with the production writer or byte by byte, run one operation
 * between memory streams, and then compare the resulting bytes, the parsed segment list or the
 * decoded pixels. The parsing helper here is independent of the production code, so the layout is
 * checked by more than a round trip. It stops at the start of scan; segments behind the scans are
 * seen only through extraction. Tests address segments by index: 0 is the start of image, 1 is
 * JFIF, and the recording normally starts at 2.
 */
#include "core/file/pictures/RadiometricJpeg.h"

#include "core/file/pictures/PictureImport.h"
#include "core/io/MemFile.h"
#include "core/tests/file/StoredFileSystem.h"
#include "core/tests/file/pictures/PictureTestSupport.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace qor::test {
namespace {

using file::kRecordingSegmentPayload;

// A recording whose bytes differ from their neighbours.
Bytes MakeRecording(uint64_t size, int seed = 0)
{
  Bytes bytes(size);
  // The step of 31 alone would repeat every 256 bytes; adding i / 251 shifts the pattern, so lost
  // or swapped blocks show up. With seed 0, byte 0 is 0 and byte 256 is 7936 + 1, which is 1 after
  // masking.
  for (uint64_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>((i * 31 + i / 251 + seed) & 0xFF);
  return bytes;
}

Bytes WriteJpegWith(const Bytes& recording, uint64_t width = 24, uint64_t height = 16)
{
  // Five padding bytes per row make the stride 77 instead of 72 at the default width, so the
  // writer has to step by stride and not by width.
  STestPicture picture = MakePicture(EElementType::RGB24, width, height, 5);
  CMemFile target;
  std::unique_ptr<CMemFile> source = MemFileOf(recording);
  EXPECT_TRUE(WriteRadiometricJpeg(picture.view, &target, source.get(), CKeyValueList()));
  return Contents(target);
}

// One marker segment as parsed from a JPEG. The start of image has no length field and is stored
// with empty data.
struct SSegment
{
  uint8_t marker;
  uint64_t offset; // of the 0xFF
  Bytes data;      // after the length field
};

// The segments from the start of image up to and including the start of scan.
std::vector<SSegment> HeaderSegments(const Bytes& jpeg)
{
  std::vector<SSegment> segments;
  // The first two bytes are taken to be the start of image without a check. It is pushed by hand
  // because the loop expects a length field behind each marker.
  uint64_t at = 2;
  segments.push_back({0xD8, 0, {}});
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const uint8_t marker = jpeg[at + 1];
    const uint32_t length = uint32_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    // The big-endian length counts its own two bytes but not the marker. A length of 16 therefore
    // means 14 data bytes, from at + 4 up to at + 18, where the next marker starts. The length is
    // used as read, so the input must have a well-formed header.
    segments.push_back({marker, at, Bytes(jpeg.begin() + at + 4, jpeg.begin() + at + 2 + length)});
    at += 2 + length;
    // Entropy-coded data without length fields follows the start of scan, so walking by length has
    // to end here.
    if (marker == 0xDA)
      break;
  }
  return segments;
}

// Exif uses the marker 0xE1 too, so the four letters decide. The byte after them is deliberately
// not looked at, so segments with a non-zero byte there count as well.
bool IsZylo(const SSegment& segment)
{
  return segment.marker == 0xE1 && segment.data.size() >= 4 && segment.data[0] == 'Z' && segment.data[1] == 'Y' &&
         segment.data[2] == 'L' && segment.data[3] == 'O';
}

std::vector<SSegment> ZyloSegments(const Bytes& jpeg)
{
  std::vector<SSegment> zylo;
  for (const SSegment& segment : HeaderSegments(jpeg))
    if (IsZylo(segment))
      zylo.push_back(segment);
  return zylo;
}

// Builds a complete segment: marker, big-endian length including its own two bytes, data. Nine
// data bytes give the length 00 0B. Data may be at most 65533 bytes, or the length no longer fits
// its 16 bits.
Bytes Segment(uint8_t marker, const Bytes& data)
{
  const auto length = static_cast<uint32_t>(data.size() + 2);
  Bytes bytes = {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// Inserts bytes at an offset.
Bytes InsertAt(Bytes jpeg, uint64_t offset, const Bytes& bytes)
{
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(offset), bytes.begin(), bytes.end());
  return jpeg;
}

// The recording is overwritten with whatever the target holds, on failure too, so callers can
// check that nothing was left behind. The position check holds extraction to leaving the target at
// its start in both outcomes.
bool Extract(const Bytes& jpeg, Bytes& recording)
{
  std::unique_ptr<CMemFile> source = MemFileOf(jpeg);
  CMemFile target;
  const bool ok = ExtractJpegRecording(*source, target);
  recording = Contents(target);
  EXPECT_EQ(target.Tell(), 0);
  return ok;
}

// The production call takes the new recording first and the picture second, the reverse of this
// helper's order.
bool Replace(const Bytes& jpeg, const Bytes& recording, Bytes& result)
{
  std::unique_ptr<CMemFile> source = MemFileOf(jpeg);
  std::unique_ptr<CMemFile> embedded = MemFileOf(recording);
  CMemFile target;
  const bool ok = ReplaceJpegRecording(*embedded, *source, target);
  result = Contents(target);
  return ok;
}

// Returns the pixels without row padding, so two pictures can be compared whatever stride the
// reader chose.
Bytes DecodedPixels(const Bytes& jpeg)
{
  std::unique_ptr<CMemFile> source = MemFileOf(jpeg);
  SReadPicture picture;
  EXPECT_TRUE(ReadJpeg(*source, picture.view));
  return PackedPixels(picture.view);
}

// A progressive JPEG of a test picture, made with the library directly (our
// writer makes baseline pictures only). Its decoder reads every scan, and the
// segments behind them, before it gives the first row.
Bytes WriteProgressiveJpeg(uint32_t width, uint32_t height)
{
  STestPicture picture = MakePicture(EElementType::RGB24, width, height);
  jpeg_compress_struct compressor{};
  jpeg_error_mgr error{};
  // The error handler has to be in place before the compressor is created, because creation
  // already reports its errors through it.
  compressor.err = jpeg_std_error(&error);
  jpeg_create_compress(&compressor);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = width;
  compressor.image_height = height;
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  // The scan script depends on the colour space and components, so this must come after the
  // defaults are set.
  jpeg_simple_progression(&compressor);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < height) {
    JSAMPROW row = picture.storage.data() + uint64_t{compressor.next_scanline} * picture.view.stride;
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  // The library allocated the buffer, and its size is final only after finishing the compression.
  // Destroying the compressor does not release it, hence the copy and the free.
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// ---------------------------------------------------------------------------

TEST(RadiometricJpeg, WritesSegmentsAfterTheHeaderAndGivesTheRecordingBack)
{
  struct SCase
  {
    uint64_t size;
    // This is the return value only; the bytes are compared in every case. At 3864 bytes the call
    // reports false although the target holds the complete recording, and at 3865 it reports true.
    bool extracted;
    // Recording bytes per segment, without the eight bytes in front of them. 196589 bytes split
    // into three full segments and one of 17.
    std::vector<uint32_t> payloads;
  };
  const SCase cases[] = {
      {0, false, {}},         {3864, false, {3864}},     {3865, true, {3865}},
      {65524, true, {65524}}, {65525, true, {65524, 1}}, {3 * 65524 + 17, true, {65524, 65524, 65524, 17}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes recording = MakeRecording(c.size);
    const Bytes jpeg = WriteJpegWith(recording);
    const std::vector<SSegment> segments = HeaderSegments(jpeg);
    ASSERT_GE(segments.size(), 3u);
    EXPECT_EQ(segments[1].marker, 0xE0); // JFIF
    ASSERT_GE(segments.size(), 3 + c.payloads.size());
    for (size_t i = 0; i < c.payloads.size(); ++i) {
      const SSegment& segment = segments[2 + i];
      ASSERT_TRUE(IsZylo(segment));
      // Eight bytes precede the payload: the four letters, 0, 1, the segment's index and the index
      // of the last segment. A full segment has a length field of 65524 + 8 + 2 = 65534, which
      // still fits 16 bits.
      ASSERT_EQ(segment.data.size(), c.payloads[i] + 8);
      EXPECT_EQ(segment.data[4], 0);
      EXPECT_EQ(segment.data[5], 1);
      EXPECT_EQ(segment.data[6], i);
      EXPECT_EQ(segment.data[7], c.payloads.size() - 1);
    }
    // The quantisation tables follow the recording.
    EXPECT_EQ(segments[2 + c.payloads.size()].marker, 0xDB);

    Bytes extracted;
    EXPECT_EQ(Extract(jpeg, extracted), c.extracted);
    EXPECT_EQ(extracted, recording);
  }
}

TEST(RadiometricJpeg, IndexBytesWrapAndExtractionJoinsEverySegment)
{
  // 257 full segments and one of 5 bytes make 258, more than the one-byte index can number.
  const Bytes recording = MakeRecording(257 * uint64_t{kRecordingSegmentPayload} + 5, 3);
  const Bytes jpeg = WriteJpegWith(recording, 8, 8);
  const std::vector<SSegment> zylo = ZyloSegments(jpeg);
  ASSERT_EQ(zylo.size(), 258u);
  EXPECT_EQ(zylo[255].data[6], 255);
  EXPECT_EQ(zylo[256].data[6], 0);
  EXPECT_EQ(zylo[257].data[6], 1);
  // The last-index byte reads 1 here, so an extraction that trusted it would stop after two
  // segments. It has to join segments in file order until there are no more.
  EXPECT_EQ(zylo[0].data[7], 1); // 258 - 1, modulo 256
  Bytes extracted;
  EXPECT_TRUE(Extract(jpeg, extracted));
  EXPECT_EQ(extracted, recording);
}

TEST(RadiometricJpeg, WriteRefusesBeforeWritingAnything)
{
  const Bytes recording = MakeRecording(5000);
  STestPicture grey = MakePicture(EElementType::UInt8, 8, 8);
  STestPicture rgb = MakePicture(EElementType::RGB24, 8, 8);
  {
    SCOPED_TRACE("grey picture");
    CMemFile target;
    std::unique_ptr<CMemFile> source = MemFileOf(recording);
    EXPECT_FALSE(WriteRadiometricJpeg(grey.view, &target, source.get(), CKeyValueList()));
    EXPECT_EQ(target.GetSize(), 0u);
  }
  {
    SCOPED_TRACE("recording not at its start");
    CMemFile target;
    std::unique_ptr<CMemFile> source = MemFileOf(recording);
    // Moves off the start: the writer must refuse this instead of embedding only the tail of the
    // recording.
    source->Seek(10, IFile::SeekBegin);
    EXPECT_FALSE(WriteRadiometricJpeg(rgb.view, &target, source.get(), CKeyValueList()));
    EXPECT_EQ(target.GetSize(), 0u);
  }
  {
    SCOPED_TRACE("recording of 2 GiB");
    // Only the reported size is overridden, so the refusal has to come from the size and no 2 GiB
    // are allocated. 1 << 31 is one more than a signed 32-bit integer holds.
    class CHugeFile : public CMemFile
    {
    public:
      uint64_t GetSize() const override { return uint64_t{1} << 31; }
    };
    CMemFile target;
    CHugeFile source;
    EXPECT_FALSE(WriteRadiometricJpeg(rgb.view, &target, &source, CKeyValueList()));
    EXPECT_EQ(target.GetSize(), 0u);
  }
  {
    SCOPED_TRACE("no recording");
    CMemFile target;
    EXPECT_FALSE(WriteRadiometricJpeg(rgb.view, &target, nullptr, CKeyValueList()));
  }
  {
    SCOPED_TRACE("target full");
    // Unlike the cases above, this one fails while writing. The target may already hold up to 100
    // bytes, so its size is not checked.
    CShortFile target(100);
    std::unique_ptr<CMemFile> source = MemFileOf(recording);
    EXPECT_FALSE(WriteRadiometricJpeg(rgb.view, &target, source.get(), CKeyValueList()));
  }
}

TEST(RadiometricJpeg, ReplaceKeepsExifDropsOldSegmentsAndInsertsBeforeTables)
{
  // 70000 bytes take two segments, 65524 + 4476, so the replacement has to drop more than one.
  const Bytes oldRecording = MakeRecording(70000, 1);
  const Bytes newRecording = MakeRecording(9000, 2);
  const Bytes plain = WriteJpegWith(oldRecording);
  // Shares the marker 0xE1 with the recording, so the replacement must tell them apart by their
  // data.
  const Bytes exif = Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0, 1, 2, 3});
  // SOI, APP0, Exif, old recording, tables ...
  const Bytes jpeg = InsertAt(plain, HeaderSegments(plain)[2].offset, exif);

  Bytes replaced;
  ASSERT_TRUE(Replace(jpeg, newRecording, replaced));
  const std::vector<SSegment> segments = HeaderSegments(replaced);
  ASSERT_GE(segments.size(), 5u);
  EXPECT_EQ(segments[1].marker, 0xE0);
  EXPECT_EQ(segments[2].marker, 0xE1);
  // Skips the marker and length, four bytes, to compare the data alone.
  EXPECT_EQ(segments[2].data, Bytes(exif.begin() + 4, exif.end()));
  ASSERT_TRUE(IsZylo(segments[3]));
  EXPECT_EQ(segments[3].data.size(), newRecording.size() + 8);
  EXPECT_EQ(segments[3].data[7], 0);
  EXPECT_EQ(segments[4].marker, 0xDB);
  EXPECT_EQ(ZyloSegments(replaced).size(), 1u);

  Bytes extracted;
  EXPECT_TRUE(Extract(replaced, extracted));
  EXPECT_EQ(extracted, newRecording);
  // Everything from the tables on went through unchanged.
  const uint64_t oldTables = HeaderSegments(jpeg)[2 + 1 + 2].offset;
  // In the input the tables are at index 5, behind start of image, JFIF, Exif and two old
  // segments; in the result they are at index 4. Equal bytes from there on show that the picture
  // was copied and not encoded again.
  EXPECT_EQ(Bytes(replaced.begin() + segments[4].offset, replaced.end()), Bytes(jpeg.begin() + oldTables, jpeg.end()));
  EXPECT_EQ(DecodedPixels(replaced), DecodedPixels(jpeg));
}

TEST(RadiometricJpeg, ReplaceWithEmptyRecordingDropsTheOldOne)
{
  const Bytes jpeg = WriteJpegWith(MakeRecording(8000));
  Bytes replaced;
  // An empty recording is valid input: the call succeeds and works as a removal.
  ASSERT_TRUE(Replace(jpeg, {}, replaced));
  EXPECT_TRUE(ZyloSegments(replaced).empty());
  Bytes extracted;
  EXPECT_FALSE(Extract(replaced, extracted));
  EXPECT_TRUE(extracted.empty());
  EXPECT_EQ(DecodedPixels(replaced), DecodedPixels(jpeg));
}

TEST(RadiometricJpeg, TagWithoutZeroByteIsExtractedButNotReplaced)
{
  const Bytes recording = MakeRecording(5000, 4);
  const Bytes plain = WriteJpegWith(recording);
  const Bytes foreignPayload = {'a', 'b', 'c'};
  // The byte after the letters is 7 instead of 0. Extraction goes by the letters alone and joins
  // this payload too, while replacement drops only segments with the zero byte.
  Bytes foreignData = {'Z', 'Y', 'L', 'O', 7, 1, 0, 0};
  foreignData.insert(foreignData.end(), foreignPayload.begin(), foreignPayload.end());
  const Bytes jpeg = InsertAt(plain, HeaderSegments(plain)[2].offset, Segment(0xE1, foreignData));

  Bytes extracted;
  ASSERT_TRUE(Extract(jpeg, extracted));
  // Segments are joined in file order, and the foreign one was inserted in front, so its three
  // bytes come first.
  Bytes expected = foreignPayload;
  expected.insert(expected.end(), recording.begin(), recording.end());
  EXPECT_EQ(extracted, expected);

  const Bytes newRecording = MakeRecording(4500, 5);
  Bytes replaced;
  ASSERT_TRUE(Replace(jpeg, newRecording, replaced));
  const std::vector<SSegment> zylo = ZyloSegments(replaced);
  // The foreign segment stays and the new recording goes in before the tables, therefore behind
  // it.
  ASSERT_EQ(zylo.size(), 2u);
  EXPECT_EQ(zylo[0].data, foreignData);
  ASSERT_TRUE(Extract(replaced, extracted));
  expected = foreignPayload;
  expected.insert(expected.end(), newRecording.begin(), newRecording.end());
  EXPECT_EQ(extracted, expected);
}

TEST(RadiometricJpeg, ReplaceRefusesBrokenSegmentsAndShortRecordings)
{
  const Bytes jpeg = WriteJpegWith(MakeRecording(4000));
  const uint64_t app0 = HeaderSegments(jpeg)[1].offset;
  struct SCase
  {
    const char* name;
    Bytes jpeg;
  };
  Bytes lengthTooShort = jpeg;
  // A length counts its own two bytes, so 1 is impossible.
  lengthTooShort[app0 + 2] = 0;
  lengthTooShort[app0 + 3] = 1;
  // Keeps the marker and length of the JFIF segment but none of the data it announces.
  Bytes lengthPastEnd = Bytes(jpeg.begin(), jpeg.begin() + app0 + 4);
  // Ends after the JFIF segment, so there is no table segment to insert in front of.
  const Bytes headerOnly = Bytes(jpeg.begin(), jpeg.begin() + HeaderSegments(jpeg)[2].offset);
  const SCase cases[] = {
      {"length below 2", lengthTooShort},
      {"segment past the end", lengthPastEnd},
      {"no place to insert", headerOnly},
      {"empty", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes replaced;
    EXPECT_FALSE(Replace(c.jpeg, MakeRecording(5000), replaced));
  }

  SCOPED_TRACE("recording not at its start");
  std::unique_ptr<CMemFile> source = MemFileOf(jpeg);
  std::unique_ptr<CMemFile> embedded = MemFileOf(MakeRecording(5000));
  embedded->Seek(1, IFile::SeekBegin);
  CMemFile target;
  EXPECT_FALSE(ReplaceJpegRecording(*embedded, *source, target));
  EXPECT_EQ(target.GetSize(), 0u);
}

TEST(RadiometricJpeg, ReplaceCopiesBytesAfterTheEndOfImage)
{
  Bytes jpeg = WriteJpegWith(MakeRecording(4000));
  // Looks like a recording segment that declares 255 bytes but has only five behind its length.
  // Replacement must not parse it, only copy it.
  const Bytes trailer = {0xFF, 0xE1, 0x00, 0xFF, 'Z', 'Y', 'L', 'O', 0};
  jpeg.insert(jpeg.end(), trailer.begin(), trailer.end());
  Bytes replaced;
  ASSERT_TRUE(Replace(jpeg, MakeRecording(4000, 9), replaced));
  ASSERT_GE(replaced.size(), trailer.size());
  EXPECT_EQ(Bytes(replaced.end() - static_cast<std::ptrdiff_t>(trailer.size()), replaced.end()), trailer);
}

TEST(RadiometricJpeg, ExtractRefusesWhatIsNoJpeg)
{
  Bytes extracted;
  EXPECT_FALSE(Extract(Bytes{}, extracted));
  // These bytes start with 0 and 31, not with a start of image.
  EXPECT_FALSE(Extract(MakeRecording(10000), extracted));
  // A truncated header is no JPEG the decoder accepts.
  const Bytes jpeg = WriteJpegWith(MakeRecording(5000));
  // The 5000-byte recording sits right behind the JFIF segment, so the cut at 3000 falls inside
  // it, before any table or scan.
  EXPECT_FALSE(Extract(Bytes(jpeg.begin(), jpeg.begin() + 3000), extracted));
}

TEST(RadiometricJpeg, SegmentCutShortByTheEndOfTheFileFailsTheExtraction)
{
  const Bytes picture = WriteProgressiveJpeg(16, 8);
  ASSERT_GE(picture.size(), 2u);
  ASSERT_EQ(picture[picture.size() - 2], 0xFF);
  ASSERT_EQ(picture[picture.size() - 1], 0xD9);
  // Removing the end of image lets segments be placed directly behind the last scan, where
  // extraction has to find them as well.
  const Bytes withoutEnd(picture.begin(), picture.end() - 2);
  const Bytes endOfImage = {0xFF, 0xD9};
  // 4000 bytes stay above the size from which extraction reports success, so a false result can
  // come only from the cut segment.
  const Bytes recording = MakeRecording(4000, 2);
  Bytes data = {'Z', 'Y', 'L', 'O', 0, 1, 0, 0};
  data.insert(data.end(), recording.begin(), recording.end());
  const Bytes whole = Segment(0xE1, data);
  // A segment that declares 5010 bytes; the file ends 7 bytes after its length.
  const Bytes cut = {0xFF, 0xE1, 0x13, 0x92, 'Z', 'Y', 'L', 'O', 0, 1, 0};

  struct SCase
  {
    const char* name;
    Bytes jpeg;
    bool extracted;
  };
  const auto join = [](Bytes a, const Bytes& b, const Bytes& c) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
  };
  // A missing end of image is accepted as long as the last segment is whole. One cut segment fails
  // the extraction even behind a whole one, and the target must then be empty instead of holding
  // the part already found.
  const SCase cases[] = {
      {"whole segment behind the scans", join(withoutEnd, whole, endOfImage), true},
      {"whole segment, then the file ends", join(withoutEnd, whole, {}), true},
      {"segment cut short", join(withoutEnd, cut, {}), false},
      {"whole segment, then one cut short", join(withoutEnd, whole, cut), false},
  };
  const Bytes pixels = DecodedPixels(picture);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes extracted;
    EXPECT_EQ(Extract(c.jpeg, extracted), c.extracted);
    if (c.extracted)
      EXPECT_EQ(extracted, recording);
    else
      EXPECT_TRUE(extracted.empty()) << extracted.size();
    // The picture itself still reads.
    EXPECT_EQ(DecodedPixels(c.jpeg), pixels);
  }
}

TEST(RadiometricJpeg, ExtractByPath)
{
  const Bytes recording = MakeRecording(6000);
  CStoredFileSystem fileSystem;
  fileSystem.files[L"/p/a.jpg"] = WriteJpegWith(recording);
  CMemFile target;
  EXPECT_TRUE(ExtractJpegRecording(&fileSystem, L"/p/a.jpg", target));
  EXPECT_EQ(Contents(target), recording);
  // Only the return value is checked for the null file system and the unknown path, since the
  // target was already filled by the call above.
  EXPECT_FALSE(ExtractJpegRecording(nullptr, L"/p/a.jpg", target));
  EXPECT_FALSE(ExtractJpegRecording(&fileSystem, L"/p/missing.jpg", target));
}

} // namespace
} // namespace qor::test
