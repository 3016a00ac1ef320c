// SEQ-ZFF recordings from the test generator: the chain of frame blocks,
// every frame coding in both byte orders, the frame header, the recording's
// metadata, and files that are damaged or hostile.

#include "core/file/seq/SEQZFFImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/seq/ZffLayout.h"
#include "core/file/seq/ZffMetadata.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor::file::test;
using qor::TypedImageView;
using qor::file::CSEQZFFImagerFile;
using qor::file::SCameraRecord;
using qor::reduce::CReduceObjectSet;

using Span = CSEQZFFImagerFile::SFrameSpan;

// Resizes the caller's vector and returns a tightly packed 16-bit view over it, so 8 x 6 samples
// give a stride of 16 bytes and a size of 96. The view borrows the vector's memory: it dangles as
// soon as the vector is resized or destroyed.
TypedImageView ViewOf(std::vector<uint16_t>& samples, uint64_t width, uint64_t height)
{
  // The fill value makes samples that a read leaves untouched show up as a mismatch against the
  // expected picture.
  samples.assign(width * height, 0xCDCD);
  return TypedImageView{qor::EElementType::UInt16, samples.data(), width, height, 1, width * 2, width * height * 2};
}

// A recording in an in-memory file system, opened by path.
struct SRecording
{
  // Declared before the file, so it is destroyed after it; the file may still hold a stream into
  // this file system.
  qor::test::CMemoryFileSystem fs;
  CSEQZFFImagerFile file;

  explicit SRecording(const Bytes& bytes) { fs.Put(L"rec.seq", bytes); }
  // May be called again after Close or DetachFile, since the bytes stay in the memory file system.
  bool Open() { return file.Open(&fs, L"rec.seq", 0); }

  // The samples of a frame, or empty when the read fails.
  std::vector<uint16_t> Read(uint32_t frame, CReduceObjectSet& set)
  {
    std::vector<uint16_t> samples;
    // Starts at a value other than the expected 0, so a read that succeeds without setting the
    // preset counts as a failure too.
    uint8_t preset = 7;
    // The view takes its size from the opened file, not from the frame's specification. A size the
    // file got wrong therefore shows up later, when the samples are compared.
    if (!file.ReadFrame(ViewOf(samples, file.GetWidth(), file.GetHeight()), frame, preset, set) || preset != 0)
      return {};
    return samples;
  }
  std::vector<uint16_t> Read(uint32_t frame)
  {
    // For tests that look at the samples alone; the objects the read fills go away with this set.
    CReduceObjectSet set;
    return Read(frame, set);
  }
};

// Looks an object up by its type in stream 0 and gives null when the set has none, which several
// tests rely on to prove that nothing was filled. Objects kept per preset, such as the factory
// calibration, are asked for with preset 0.
template <typename T>
std::shared_ptr<T> Find(CReduceObjectSet& set, int preset = qor::reduce::AnyPreset)
{
  return set.GetTyped<T>(0, preset, false);
}

TEST(SEQZFFImagerFile, OpensThroughTheRegistry)
{
  // Measured on its own to get the length of one block. The three frames share size and coding, so
  // this one length gives all the expected offsets.
  const Bytes block = BuildZffFrameBlock(MakeFrame(640, 480, 1));
  const Bytes recording = BuildSeqZff({MakeFrame(640, 480, 1), MakeFrame(640, 480, 2), MakeFrame(640, 480, 3)});
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"rec.seq", recording);
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  EXPECT_TRUE(registry.CanOpen(&fs, L"rec.seq", 0));
  std::shared_ptr<qor::file::IImagerFile> opened = registry.Open(&fs, L"rec.seq", 0);
  ASSERT_NE(opened, nullptr);
  EXPECT_STREQ(opened->GetTypeName(), "SEQ-ZFF");
  EXPECT_EQ(opened->GetFileName(), L"rec.seq");
  auto* seq = dynamic_cast<CSEQZFFImagerFile*>(opened.get());
  ASSERT_NE(seq, nullptr);
  const uint64_t length = block.size();
  // Blocks lie back to back, so the spans of offset and length start at 0, one length and two
  // lengths.
  EXPECT_EQ(seq->GetFrameTable(), (std::vector<Span>{{0, length}, {length, length}, {2 * length, length}}));
  // From here on the recording is used through the general interfaces, which have to agree with
  // the concrete class.
  qor::file::IImagerFileStream* stream = opened->GetStream(0);
  EXPECT_EQ(stream->GetFrameCount(), 3u);
  EXPECT_EQ(stream->GetWidth(), 640);
  EXPECT_EQ(stream->GetHeight(), 480);
  EXPECT_EQ(stream->GetPixelType(), qor::EElementType::UInt16);

  // By stream as well; the file is taken only on success.
  std::unique_ptr<qor::IFile> file = fs.OpenFile(L"rec.seq", qor::kOpenReadExisting);
  // The registry takes the pointer by reference: a successful open moves the stream out and leaves
  // the caller's pointer null, as checked below.
  std::shared_ptr<qor::file::IImagerFile> byStream = registry.Open(file, 0);
  ASSERT_NE(byStream, nullptr);
  EXPECT_STREQ(byStream->GetTypeName(), "SEQ-ZFF");
  EXPECT_EQ(file, nullptr);
}

// Writes the same picture once in each byte order for every case and compares both reads with the
// expected samples. The sizes include 33 x 7, an odd count of 231 samples, and 640 x 512 for
// frames far larger than the rest.
TEST(SEQZFFImagerFile, EveryCodingInBothByteOrders)
{
  struct SCase
  {
    EZffCoding coding;
    uint16_t width;
    uint16_t height;
  };
  const SCase cases[] = {
      {EZffCoding::Raw, 33, 7},    {EZffCoding::RawHalf, 32, 8},   {EZffCoding::RawHalf, 33, 7},
      {EZffCoding::Png, 20, 10},   {EZffCoding::PngHalf, 20, 10},  {EZffCoding::JpegLs, 24, 9},
      {EZffCoding::Raw, 640, 512}, {EZffCoding::JpegLs, 640, 512},
  };
  for (const SCase& c : cases) {
    std::vector<uint16_t> twin[2];
    for (const bool bigEndian : {false, true}) {
      SZffFrameSpec frame = MakeFrame(c.width, c.height, 17, c.coding);
      frame.bigEndian = bigEndian;
      SRecording recording(BuildSeqZff({frame}));
      ASSERT_TRUE(recording.Open()) << int(c.coding) << " " << bigEndian;
      // The bool serves as the index: little-endian goes to slot 0 and big-endian to slot 1.
      twin[bigEndian] = recording.Read(0);
      EXPECT_EQ(twin[bigEndian], ExpectedSamples(frame)) << int(c.coding) << " " << bigEndian;
    }
    // The expected samples are built from a specification that carries the byte order, so this
    // comparison is what shows that the order leaves the picture unchanged.
    EXPECT_EQ(twin[0], twin[1]);
  }
}

TEST(SEQZFFImagerFile, MixedFramesInOneRecording)
{
  std::vector<SZffFrameSpec> frames = {MakeFrame(16, 8, 1, EZffCoding::Png), MakeFrame(16, 8, 2, EZffCoding::JpegLs),
                                       MakeFrame(16, 8, 3, EZffCoding::RawHalf), MakeFrame(16, 8, 4)};
  // One big-endian block among little-endian ones: the byte order has to be taken from each block,
  // not once for the whole recording.
  frames[2].bigEndian = true;
  SRecording recording(BuildSeqZff(frames));
  ASSERT_TRUE(recording.Open());
  ASSERT_EQ(recording.file.GetFrameCount(), 4u);
  // Out of order and repeated: each read selects its own block.
  for (uint32_t frame : {3u, 0u, 2u, 1u, 3u, 2u})
    EXPECT_EQ(recording.Read(frame), ExpectedSamples(frames[frame])) << frame;
}

TEST(SEQZFFImagerFile, FrameHeader)
{
  SZffFrameSpec frame = MakeFrame(8, 6, 0);
  frame.frameCounter = 4711;
  // One billion seconds after the Unix epoch falls in September 2001, far enough from a new year
  // that no time zone changes the year checked below.
  frame.seconds = 1'000'000'000;
  frame.milliseconds = 125;
  // Comes back as a UTC offset of -120: the stored value and the reported one have opposite signs.
  frame.timeZone = 120;
  frame.marksValid = 1;
  // Bits 0 and 4 are set. Mark and MarkStart then read T and MarkStop reads F.
  frame.markBits = 0x11;
  SZffFrameSpec unmarked = MakeFrame(8, 6, 1);
  // Mark bits without the marks-valid word, so they must be ignored although more of them are set
  // than in the first frame.
  unmarked.markBits = 0x31;
  for (const bool bigEndian : {false, true}) {
    // Changes the first frame alone; the second block keeps its byte order in both rounds.
    frame.bigEndian = bigEndian;
    SRecording recording(BuildSeqZff({frame, unmarked}));
    ASSERT_TRUE(recording.Open());
    // One set serves both reads of a round. The second read has to update the objects that are
    // already in it, not add new ones beside them.
    CReduceObjectSet set;
    // Starts away from 0, so the check below proves that the header read sets it.
    uint8_t preset = 5;
    ASSERT_TRUE(recording.file.ReadFrameHeader(0, preset, set));
    EXPECT_EQ(preset, 0);
    // This pointer is kept across the next read and shows the second frame's values at the end,
    // which proves that the object is refilled in place.
    auto info = set.GetFrameInfoForStream(0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->valid);
    EXPECT_EQ(info->frame, 4711u);
    EXPECT_EQ(info->preset, 0);
    EXPECT_EQ(info->time.GetYear(), 2001);
    EXPECT_EQ(info->time.GetMillisecond(), 125);
    EXPECT_EQ(info->time.GetUtcOffset(), -120);
    ASSERT_EQ(info->extraFields.GetCount(), 3u);
    EXPECT_EQ(info->extraFields.GetFields()[0], (qor::reduce::SFrameField{"Mark", "T", "", "bool", ""}));
    EXPECT_EQ(info->extraFields.GetValue("MarkStart"), "T");
    EXPECT_EQ(info->extraFields.GetValue("MarkStop"), "F");

    auto calibration = Find<qor::reduce::CBrenorFactoryCalReduceObject>(set, 0);
    ASSERT_NE(calibration, nullptr);
    EXPECT_TRUE(calibration->valid);
    EXPECT_EQ(calibration->detectorC, -776);
    auto parameters = set.GetObjectParametersForStream(0, false);
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->valid);
    EXPECT_TRUE(parameters->override);
    EXPECT_EQ(parameters->emissivity, 0.95f);
    auto information = Find<qor::reduce::CBrenorCameraInfoReduceObject>(set);
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->cameraBlock, MakeCameraRecord(frame).bytes) << "in host order";

    // Without the marks-valid word no mark fields; ReadFrame fills the same.
    ASSERT_FALSE(recording.Read(1, set).empty());
    EXPECT_EQ(info->extraFields.GetCount(), 0u);
    EXPECT_EQ(info->frame, 1u);
  }
}

// Each bad view differs from the good one in a single property, so a refusal can be put down to
// that property. The good view is used again at the end to show that the refusals did no harm to
// the open recording.
TEST(SEQZFFImagerFile, RefusesViewsAndFramesItCannotFill)
{
  SRecording recording(BuildSeqZff({MakeFrame(8, 6, 1), MakeFrame(8, 6, 2)}));
  ASSERT_TRUE(recording.Open());
  CReduceObjectSet set;
  uint8_t preset = 0;
  std::vector<uint16_t> samples;
  // The vector must not be resized after this, because this view and most of the ones derived from
  // it point into its memory.
  const TypedImageView good = ViewOf(samples, 8, 6);
  TypedImageView wrongType = good;
  wrongType.type = qor::EElementType::Int16;
  TypedImageView wrongWidth = good;
  wrongWidth.width = 7;
  // Rows of 18 bytes where 16 are needed. A view with gaps between its rows is refused even though
  // its size and memory would suffice.
  TypedImageView padded = good;
  padded.stride = 18;
  padded.byteSize = 18 * 6;
  // 100 samples are 200 bytes, more than the 108 the padded view claims, so a read that went ahead
  // by mistake would still stay inside the buffer.
  std::vector<uint16_t> larger(100);
  padded.data = larger.data();
  TypedImageView misaligned = good;
  // One byte longer than the frame, so that the view can start at an odd address and still end
  // inside the buffer.
  std::vector<uint8_t> bytes(8 * 6 * 2 + 1);
  misaligned.data = bytes.data() + 1;
  TypedImageView small = good;
  // 95 bytes where the frame needs 96.
  small.byteSize = 8 * 6 * 2 - 1;
  for (const TypedImageView& view : {wrongType, wrongWidth, padded, misaligned, small})
    EXPECT_FALSE(recording.file.ReadFrame(view, 0, preset, set));
  EXPECT_EQ(set.GetCount(), 0u) << "refused before anything is read";
  // Reading never appends a frame: the frame after the last is refused.
  EXPECT_FALSE(recording.file.ReadFrame(good, 2, preset, set));
  EXPECT_FALSE(recording.file.ReadFrameHeader(2, preset, set));
  // The last valid index, with a view that was never at fault.
  EXPECT_TRUE(recording.file.ReadFrame(good, 1, preset, set));
}

// The camera record stores the first and last column and the last row, so the width is last -
// first + 1. 2047 and 1535 give 2048 x 1536, the largest size that opens here; one more column or
// row is refused. First 10 and last 9 give a width of 0, first 11 gives -1, which unsigned
// arithmetic would turn into a huge width.
TEST(SEQZFFImagerFile, ImageSizeLimits)
{
  struct SCase
  {
    uint16_t lastColumn;
    uint16_t lastRow;
    uint16_t firstColumn;
    bool opens;
  };
  const SCase cases[] = {
      {2047, 1535, 0, true},  {2048, 1535, 0, false}, {2047, 1536, 0, false},
      {4095, 3071, 0, false}, {9, 9, 10, false}, // an empty valid area
      {9, 9, 11, false},                         // an inverted one
  };
  for (const SCase& c : cases) {
    SZffFrameSpec frame = MakeFrame(8, 6, 1);
    // Low byte first, matching the little-endian order of the frame that is patched.
    const auto word = [](uint16_t value) { return Bytes{uint8_t(value), uint8_t(value >> 8)}; };
    // Pairs of an offset in the camera record and the bytes to put there: first column at 10, last
    // column at 12, last row at 16. The pixel entry stays 8 x 6, so the case that opens also shows
    // that opening does not compare the pixels with the record.
    frame.recordPatches = {{10, word(c.firstColumn)}, {12, word(c.lastColumn)}, {16, word(c.lastRow)}};
    SRecording recording(BuildSeqZff({frame}));
    EXPECT_EQ(recording.Open(), c.opens) << c.lastColumn << " " << c.lastRow;
  }
}

TEST(SEQZFFImagerFile, ChainSkipsDamagedAndForeignBlocks)
{
  const Bytes a = BuildZffFrameBlock(MakeFrame(8, 6, 1));
  const Bytes b = BuildZffFrameBlock(MakeFrame(8, 6, 2));
  const Bytes c = BuildZffFrameBlock(MakeFrame(8, 6, 3));
  const Bytes other = BuildZffFrameBlock(MakeFrame(10, 6, 4));
  Bytes damaged = b;
  // Spoils the first byte of the block header and keeps the length, so the following block stays
  // where it was.
  damaged[0] = 'X';
  // A data end that cuts through the block's own entries.
  SZffFrameSpec overlapping = MakeFrame(8, 6, 2);
  overlapping.block.version = 101;
  // Used together with version 101, as in the test of the data end hint below.
  overlapping.block.word52 = 300;
  const Bytes cut = BuildZffFrameBlock(overlapping);
  // The expected offsets use one length for all blocks of 8 x 6, which holds only while the
  // generator gives them the same size.
  ASSERT_EQ(a.size(), b.size());
  const uint64_t l = a.size();
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct SCase
  {
    const char* what;
    Bytes bytes;
    std::vector<Span> frames;
  };
  // Frame numbers stay gapless: when the middle block is left out, frame 1 is the third block at
  // twice the length. The foreign 10 x 6 block has a length of its own, so the block after it
  // starts at l + other.size().
  const SCase cases[] = {
      {"one damaged block is stepped over", join({a, damaged, c}), {{0, l}, {2 * l, l}}},
      {"two in a row end the chain", join({a, damaged, damaged, c}), {{0, l}}},
      {"a block that ends inside its entries", join({a, cut, c}), {{0, l}, {2 * l, l}}},
      {"a block of another size is left out", join({a, other, c}), {{0, l}, {l + other.size(), l}}},
      {"garbage after the last block", join({a, b, Bytes(100, 0x55)}), {{0, l}, {l, l}}},
      {"a truncated last block", join({a, Bytes(b.begin(), b.end() - 10)}), {{0, l}}},
  };
  for (const SCase& test : cases) {
    SRecording recording(test.bytes);
    ASSERT_TRUE(recording.Open()) << test.what;
    EXPECT_EQ(recording.file.GetFrameTable(), test.frames) << test.what;
    EXPECT_EQ(recording.file.GetFrameCount(), test.frames.size()) << test.what;
    // Every span in the table must lead to a frame that decodes, not merely have the right
    // numbers.
    for (uint32_t frame = 0; frame < recording.file.GetFrameCount(); ++frame)
      EXPECT_FALSE(recording.Read(frame).empty()) << test.what << " " << frame;
  }
}

// Puts 24 bytes of padding between two blocks and names the true end in the header. A reader that
// took the end of the last entry as the start of the next block would look 24 bytes too early.
TEST(SEQZFFImagerFile, DataEndHintPlacesTheNextBlock)
{
  SZffFrameSpec first = MakeFrame(8, 6, 1);
  first.block.version = 101;
  // The block is measured before the hint and the padding are set, so the 24 bytes have to be
  // added by hand.
  const uint32_t length = static_cast<uint32_t>(BuildZffFrameBlock(first).size()) + 24;
  first.block.word52 = length;
  first.block.padding = 24;
  const SZffFrameSpec second = MakeFrame(8, 6, 2);
  SRecording recording(BuildSeqZff({first, second}));
  ASSERT_TRUE(recording.Open());
  ASSERT_EQ(recording.file.GetFrameCount(), 2u);
  EXPECT_EQ(recording.file.GetFrameTable()[1].offset, length);
  EXPECT_EQ(recording.Read(1), ExpectedSamples(second));
}

// Covers opening and both probes. A file passes only if it has a camera record as well as pixels;
// the empty file, zeros and a block cut after 300 bytes fail too.
TEST(SEQZFFImagerFile, RefusesFilesThatAreNoRecording)
{
  SZffFrameSpec noPixels = MakeFrame(8, 6, 1);
  // A single entry of the camera record's type, filled with zeros, and no pixel entry beside it.
  Bytes withoutPixels = BuildZffFile({{32, 0, 105, Bytes(2428, 0)}});
  // The reverse: an entry with the pixel type and no camera record.
  Bytes withoutRecord = BuildZffFile({{1, 2, 100, Bytes(128, 0)}});
  const Bytes good = BuildZffFrameBlock(noPixels);
  // A good first block does not save the recording. A later block that is intact but has no camera
  // record makes the open fail, whereas a block with a damaged header is stepped over.
  Bytes laterWithoutRecord = good;
  laterWithoutRecord.insert(laterWithoutRecord.end(), withoutRecord.begin(), withoutRecord.end());
  const Bytes cases[] = {Bytes(),       Bytes(100, 0),      withoutPixels,
                         withoutRecord, laterWithoutRecord, Bytes(good.begin(), good.begin() + 300)};
  for (const Bytes& bytes : cases) {
    SRecording recording(bytes);
    EXPECT_FALSE(recording.Open()) << bytes.size();
    // After a failed open the object must not hold on to the stream.
    EXPECT_EQ(recording.file.GetFile(), nullptr);
  }
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"x.seq", withoutPixels);
  EXPECT_FALSE(CSEQZFFImagerFile::ProbePath(&fs, L"x.seq", 0));
  fs.Put(L"y.seq", good);
  EXPECT_TRUE(CSEQZFFImagerFile::ProbePath(&fs, L"y.seq", 0));
  EXPECT_FALSE(CSEQZFFImagerFile::ProbePath(&fs, L"missing.seq", 0));
  // The probe gets a plain pointer, so the stream stays with the caller whatever the answer is.
  std::unique_ptr<qor::IFile> file = fs.OpenFile(L"y.seq", qor::kOpenReadExisting);
  EXPECT_TRUE(CSEQZFFImagerFile::ProbeFile(file.get(), 0));
  file = fs.OpenFile(L"x.seq", qor::kOpenReadExisting);
  EXPECT_FALSE(CSEQZFFImagerFile::ProbeFile(file.get(), 0));
}

// Opening and reading the header must succeed for each case while reading the pixels fails, so
// damage inside a picture costs that picture and not the recording.
TEST(SEQZFFImagerFile, FramesThatDoNotDecodeFail)
{
  struct SCase
  {
    const char* what;
    EZffCoding coding;
    uint32_t cut;             // bytes taken off the pixel entry's size
    std::size_t flip;         // a byte changed this far behind the entry header (0: none)
    uint16_t lastColumn = 15; // the record's width - 1; the pixels stay 16 x 8
  };
  // The last three cases leave the data intact and change the record instead: a last column of 17
  // claims a width of 18 while the coded picture is 16 wide. The decoded size has to be compared
  // with the record, or the copy would not fit the view.
  const SCase cases[] = {
      {"raw frame one byte short", EZffCoding::Raw, 1, 0},
      {"half frame short of its samples", EZffCoding::RawHalf, 3, 0},
      {"PNG cut short", EZffCoding::Png, 20, 0},
      {"PNG damaged", EZffCoding::Png, 0, 40},
      {"JPEG-LS cut short", EZffCoding::JpegLs, 30, 0},
      {"JPEG-LS header damaged", EZffCoding::JpegLs, 0, 3},
      {"PNG of another size", EZffCoding::Png, 0, 0, 17},
      {"half PNG of another size", EZffCoding::PngHalf, 0, 0, 16},
      {"JPEG-LS of another size", EZffCoding::JpegLs, 0, 0, 17},
  };
  // Slot 1 (the pixel entry) of a block with four slots, and its data.
  constexpr std::size_t sizeWord = 64 + 32 + 16;
  // The data starts behind the header and the four slots, with the camera record first and the
  // pixel entry right after it.
  constexpr std::size_t pixelData = 64 + 4 * 32 + SCameraRecord::Size;
  for (const SCase& c : cases) {
    SZffFrameSpec frame = MakeFrame(16, 8, 3, c.coding);
    // Overwrites the last column in the record. The default of 15 writes the value that a width of
    // 16 has anyway, so cases that leave it out are not changed.
    frame.recordPatches = {{12, Bytes{uint8_t(c.lastColumn), 0}}};
    Bytes block = BuildZffFrameBlock(frame);
    uint32_t size = 0;
    // Copied instead of read through a cast pointer, because the block is a plain byte array. The
    // size is edited in the finished block, so the bytes themselves stay and only the claim about
    // them shrinks.
    std::memcpy(&size, block.data() + sizeWord, 4);
    size -= c.cut;
    std::memcpy(block.data() + sizeWord, &size, 4);
    if (c.flip != 0)
      block[pixelData + 32 + c.flip] ^= 0xFF;
    SRecording recording(block);
    ASSERT_TRUE(recording.Open()) << c.what;
    EXPECT_TRUE(recording.Read(0).empty()) << c.what;
    // The header alone still reads.
    CReduceObjectSet set;
    uint8_t preset = 0;
    EXPECT_TRUE(recording.file.ReadFrameHeader(0, preset, set)) << c.what;
  }
}

// The visible image is an extra to the thermal frame: if it cannot be used, the frame still reads
// and the object is present but marked invalid, with its header words filled and its image empty.
TEST(SEQZFFImagerFile, VisibleImage)
{
  // 4 x 3 pixels of three bytes with the values 1 to 36. No value occurs twice, so swapped
  // channels, rows or pixels would be noticed.
  const Bytes rgb = [] {
    Bytes pixels(4 * 3 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<uint8_t>(i + 1);
    return pixels;
  }();
  SZffEntrySpec offByOne = MakeVisualRgbEntry(4, 3, rgb);
  // 37 bytes where 4 x 3 pixels need 36. The size has to match exactly; surplus bytes are not
  // ignored.
  offByOne.data.push_back(0);
  struct SCase
  {
    const char* what;
    SZffEntrySpec entry;
    bool valid;
    uint64_t width;
    uint16_t header; // the first word of the entry
  };
  // The last entry consists of bytes of value 7, so its first word reads 0x0707. The header words
  // are taken over even when the image behind them is refused.
  const SCase cases[] = {
      {"raw RGB", MakeVisualRgbEntry(4, 3, rgb), true, 4, 3},
      {"raw RGB one byte off", offByOne, false, 0, 3},
      {"JPEG", MakeVisualJpegEntry(16, 8), true, 16, 3},
      {"an image that does not decode", {14, 5, 101, Bytes(100, 7)}, false, 0, 0x0707},
  };
  for (const SCase& c : cases) {
    SZffFrameSpec frame = MakeFrame(8, 6, 1);
    frame.extras = {c.entry};
    SRecording recording(BuildSeqZff({frame}));
    ASSERT_TRUE(recording.Open()) << c.what;
    CReduceObjectSet set;
    ASSERT_FALSE(recording.Read(0, set).empty()) << c.what;
    auto visual = Find<qor::reduce::CVisualPixelDataReduceObject>(set);
    ASSERT_NE(visual, nullptr) << c.what;
    EXPECT_EQ(visual->valid, c.valid) << c.what;
    EXPECT_EQ(visual->geometry[0], c.header) << c.what;
    EXPECT_EQ(visual->image.width, c.width) << c.what;
    if (c.valid) {
      EXPECT_EQ(visual->image.type, qor::EElementType::RGB24) << c.what;
    }
    // Among the cases just the raw image has a width of 4. The JPEG is left out of the byte
    // comparison because its coding is lossy.
    if (c.width == 4) {
      const auto* pixels = static_cast<const uint8_t*>(visual->image.data);
      EXPECT_EQ(Bytes(pixels, pixels + 36), rgb);
    }
  }
}

// Spreads the metadata over three blocks to show which block supplies what: the camera data, the
// start time, the position and the field of view come from the first, the stored workspace from
// the last.
TEST(SEQZFFImagerFile, RecordingMetadata)
{
  std::array<uint8_t, 73> fusion{};
  fusion[60] = 2;
  // The last of the 73 bytes, set so that a record copied one byte short would differ.
  fusion[72] = 0x77;
  SZffFrameSpec first = MakeFrame(8, 6, 1);
  first.seconds = 1'000'000'000;
  first.frameRate = 30;
  // The field of view has invalid manual values and valid automatic ones. The last entry has the
  // type of a user calibration but unusable content, and must not make the fill fail.
  first.extras = {MakeFusionEntry(fusion), MakeVisualRgbEntry(1, 1, Bytes{1, 2, 3}), MakePositionEntry(48.5, true),
                  MakeFovEntry(1.5, 2.5, false, 24.5, 18.4, true), SZffEntrySpec{3843, 0, 100, Bytes(50, 9)}};
  SZffFrameSpec last = MakeFrame(8, 6, 2);
  last.extras = {MakeWorkspaceEntry("<workspaceFileSettings/>")};
  for (const bool bigEndian : {false, true}) {
    // The last block, which holds the workspace, keeps its byte order in both rounds.
    first.bigEndian = bigEndian;
    SRecording recording(BuildSeqZff({first, MakeFrame(8, 6, 3), last}));
    ASSERT_TRUE(recording.Open());
    CReduceObjectSet set;
    ASSERT_TRUE(recording.file.FillReduceObjects(set));

    auto source = qor::reduce::FindSourceInfo(set);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->adBits, 16);
    // Derived from the camera model by the type table that is tested further down: "QorCam H512W"
    // contains "H512W".
    EXPECT_EQ(source->cameraName, "H512W");
    EXPECT_EQ(source->cameraModel, "QorCam H512W");
    EXPECT_EQ(source->cameraCode, "PN-12");
    EXPECT_EQ(source->cameraSerial, "SN-0042");
    EXPECT_EQ(source->lensName, "Lens 25");
    EXPECT_EQ(source->lensCode, "L-PN");
    EXPECT_EQ(source->lensSerial, "L-SN");
    EXPECT_EQ(source->filterName, "Filter NB");
    EXPECT_EQ(source->filterSerial, "F-SN");
    EXPECT_TRUE(source->presets[0].enabled);
    EXPECT_EQ(source->presets[0].frameRate, 30.0f);
    // The number of blocks in the frame table.
    EXPECT_EQ(source->presets[0].frameCount, 3u);
    EXPECT_TRUE(source->presets[0].rangeValid);
    EXPECT_EQ(source->presets[0].rangeMin, 148.25);
    EXPECT_EQ(source->presets[0].rangeMax, 144.25);
    EXPECT_FALSE(source->presets[1].enabled);
    EXPECT_EQ(source->width, 8);
    EXPECT_EQ(source->superframeHeight, 6);
    EXPECT_EQ(source->pixelFormat, qor::kPixelFormatGrayscaleUInt16);
    EXPECT_EQ(source->unit, qor::UnitCounts);
    EXPECT_TRUE(source->timeValid);
    EXPECT_EQ(source->startTime.GetYear(), 2001);
    EXPECT_TRUE(source->hasVisualImage);
    EXPECT_EQ(source->gps.GetLatitude(), 48.5) << "a big-endian position record";

    auto calibration = Find<qor::reduce::CBrenorFactoryCalReduceObject>(set, 0);
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(calibration->constants[0], 88.25f);
    ASSERT_NE(set.GetFrameInfoForStream(0, 0, false), nullptr);
    ASSERT_NE(Find<qor::reduce::CBrenorCameraInfoReduceObject>(set), nullptr);

    auto fov = set.GetFOVForStream(0, false);
    ASSERT_NE(fov, nullptr);
    // One valid pair is enough for the object to exist. The invalid manual values are handed over
    // as well, with their flag cleared.
    EXPECT_FALSE(fov->valid);
    EXPECT_TRUE(fov->autoValid);
    EXPECT_EQ(fov->autoIhfov, 24.5);
    EXPECT_EQ(fov->autoIvfov, 18.4);
    EXPECT_EQ(fov->ihfov, 1.5);

    auto fusionObject = Find<qor::reduce::CFusionReduceObject>(set);
    ASSERT_NE(fusionObject, nullptr);
    EXPECT_TRUE(fusionObject->valid);
    EXPECT_EQ(fusionObject->record, fusion);

    auto workspace = Find<qor::reduce::CWorkspaceReduceObject>(set);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->text, "<workspaceFileSettings/>");
  }
}

TEST(SEQZFFImagerFile, MetadataLeavesOutWhatIsNotThere)
{
  SZffFrameSpec frame = MakeFrame(8, 6, 1);
  // Neither the manual nor the automatic pair is valid, so no field of view object may appear
  // although the entry is there.
  frame.extras = {MakeFovEntry(1.5, 2.5, false, 3.5, 4.5, false)};
  SZffFrameSpec last = MakeFrame(8, 6, 2);
  SRecording recording(BuildSeqZff({frame, last}));
  ASSERT_TRUE(recording.Open());
  CReduceObjectSet set;
  ASSERT_TRUE(recording.file.FillReduceObjects(set));
  EXPECT_EQ(set.GetFOVForStream(0, false), nullptr);
  EXPECT_EQ(Find<qor::reduce::CFusionReduceObject>(set), nullptr);
  EXPECT_EQ(Find<qor::reduce::CCorrectionReduceObject>(set, 0), nullptr);
  EXPECT_EQ(Find<qor::reduce::CVemkReduceObject>(set), nullptr);
  auto source = qor::reduce::FindSourceInfo(set);
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->hasVisualImage);
  EXPECT_FALSE(source->gps.IsValid());
  // Without a stored workspace the settings hold the whole-image ROI alone.
  auto workspace = Find<qor::reduce::CWorkspaceReduceObject>(set);
  ASSERT_NE(workspace, nullptr);
  EXPECT_TRUE(workspace->valid);
  qor::CXmlDocument settings;
  ASSERT_TRUE(settings.LoadFromString(workspace->text));
  const qor::CXmlNode* root = settings.GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->m_strName, "workspaceFileSettings");
  const qor::CXmlNode* list = root->m_pFirstChild;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_strName, "roiList");
  // No sibling follows the ROI list, so there are no fusion options either.
  EXPECT_EQ(list->m_pNext, nullptr);
  ASSERT_NE(list->FindChild("rois"), nullptr);
  EXPECT_FALSE(list->FindChild("rois")->HasChildren());
}

// The settings document of a recording's workspace object.
struct SWorkspaceSettings
{
  // Owns the nodes that the two pointers below refer to, so they are valid only as long as this
  // object lives.
  qor::CXmlDocument document;
  const qor::CXmlNode* rois = nullptr;
  const qor::CXmlNode* fusion = nullptr;

  // Leaves both pointers null when the text does not parse or has another root element, so a test
  // has to check them before use.
  explicit SWorkspaceSettings(const std::string& text)
  {
    if (!document.LoadFromString(text) || document.GetFirstNode() == nullptr ||
        document.GetFirstNode()->m_strName != "workspaceFileSettings")
      return;
    const qor::CXmlNode* list = document.GetFirstNode()->FindChild("roiList");
    rois = list != nullptr ? list->FindChild("rois") : nullptr;
    fusion = document.GetFirstNode()->FindChild("quvoFusionOptions");
  }

  // Names in document order. Without an ROI list the result is empty, and an ROI without a name
  // gives an empty string.
  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    for (const qor::CXmlNode* roi = rois != nullptr ? rois->m_pFirstChild : nullptr; roi != nullptr; roi = roi->m_pNext)
      names.push_back(roi->GetAttributeOr("name", ""));
    return names;
  }
};

// Without a stored workspace the settings are built from the recording: the ROIs from the last
// block's measurement objects, the fusion options from the first block's record, and these only if
// the last block has a fusion entry with content too.
TEST(SEQZFFImagerFile, WorkspaceFromMeasurementObjectsAndFusion)
{
  std::array<uint8_t, 73> fusion{};
  fusion[60] = 1;
  fusion[61] = 7;
  const uint32_t level = 1000;
  const uint32_t span = 200;
  // Level 1000 and span 200 give the range 1000 - 100 to 1000 + 100, the 900 and 1100 expected
  // below.
  std::memcpy(fusion.data() + 52, &level, 4);
  std::memcpy(fusion.data() + 56, &span, 4);
  std::array<uint8_t, 73> other{};
  // Would give the mode PIP. The first case expects Fusion, which proves that the last block's
  // record is not the one used.
  other[60] = 2;
  const SZffEntrySpec measurements = MakeMeasurementEntry(
      {MakeSpotObject(2, 3, 4), MakeBoxObject(1, 1, 1, 4, 3), MakeIsothermObject(1, 2, 0, 900, 100)});
  // A big-endian measurement list inside a little-endian block. In the first case it sits in the
  // first block, where its "Li9" must not show up in the result.
  const SZffEntrySpec moreMeasurements = MakeMeasurementEntry({MakeLineObject(9, 0, 0, 7, 5)}, {.bigEndian = true});
  struct SCase
  {
    const char* what;
    std::vector<SZffEntrySpec> first;
    std::vector<SZffEntrySpec> last;
    std::vector<std::string> names;
    const char* mode; // null: no fusion options
  };
  // The names are made of two letters for the kind of object and the number passed to the
  // generator, so spot 2 becomes "Sp2". They are expected in stored order.
  const SCase cases[] = {
      {"objects of the last block, fusion of the first",
       {MakeFusionEntry(fusion), moreMeasurements},
       {measurements, MakeFusionEntry(other)},
       {"Sp2", "Bx1", "Is1"},
       "Fusion"},
      {"the last block has no fusion entry", {MakeFusionEntry(fusion)}, {measurements}, {"Sp2", "Bx1", "Is1"}, nullptr},
      {"an empty fusion entry", {MakeFusionEntry(fusion)}, {SZffEntrySpec{42, 1, 101, {}}}, {}, nullptr},
      {"no fusion record to use", {}, {moreMeasurements, MakeFusionEntry(other)}, {"Li9"}, nullptr},
      {"a stored workspace wins", {MakeFusionEntry(fusion)}, {measurements, MakeWorkspaceEntry("stored")}, {}, nullptr},
  };
  for (const SCase& c : cases) {
    SZffFrameSpec first = MakeFrame(8, 6, 1);
    first.extras = c.first;
    SZffFrameSpec last = MakeFrame(8, 6, 2);
    last.extras = c.last;
    SRecording recording(BuildSeqZff({first, last}));
    ASSERT_TRUE(recording.Open()) << c.what;
    CReduceObjectSet set;
    ASSERT_TRUE(recording.file.FillReduceObjects(set)) << c.what;
    auto workspace = Find<qor::reduce::CWorkspaceReduceObject>(set);
    ASSERT_NE(workspace, nullptr) << c.what;
    // 3846 is the type of a stored workspace entry. Its text is passed on as it is, even though
    // "stored" is no XML, so this case must not reach the parser below.
    if (c.last.back().type == 3846) {
      EXPECT_EQ(workspace->text, "stored") << c.what;
      continue;
    }
    const SWorkspaceSettings settings(workspace->text);
    ASSERT_NE(settings.rois, nullptr) << c.what;
    EXPECT_EQ(settings.Names(), c.names) << c.what;
    if (c.mode == nullptr) {
      EXPECT_EQ(settings.fusion, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(settings.fusion, nullptr) << c.what;
    EXPECT_EQ(settings.fusion->GetAttributeOr("mode", ""), c.mode);
    const qor::CXmlNode* range = settings.fusion->FindChild("levelAndSpanValues")->FindChild("levelAndSpanValue");
    EXPECT_EQ(range->GetAttributeOr("min", ""), "900");
    EXPECT_EQ(range->GetAttributeOr("max", ""), "1100");
    // The ROIs are those of the recording's image.
    const qor::CXmlNode* spot = settings.rois->m_pFirstChild;
    EXPECT_EQ(spot->GetAttributeOr("imageWidth", ""), "8");
    EXPECT_EQ(spot->GetAttributeOr("imageHeight", ""), "6");
    EXPECT_EQ(spot->GetAttributeOr("paletteIndex", ""), "0");
  }
}

// Maps count only if type, subtype, width and length fit, and one map that does not fit discards
// the whole object, even when another map is good. The rest of the metadata is filled regardless.
TEST(SEQZFFImagerFile, CorrectionMaps)
{
  constexpr uint16_t w = 8;
  constexpr uint16_t h = 6;
  constexpr std::size_t n = std::size_t{w} * h;
  std::vector<float> gain(n);
  std::vector<int16_t> offset(n);
  Bytes flags(n, 0);
  std::vector<uint32_t> replacement(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Multiples of 1/64 are exact in a float, so the maps can be compared for equality.
    gain[i] = 1.0f + float(i) / 64.0f;
    offset[i] = int16_t(int(i) - 20);
    replacement[i] = uint32_t(i);
  }
  // Sample 9 is column 1 of row 1 in a picture 8 wide. It is marked bad and points to sample 10,
  // its right neighbour; the others refer to themselves.
  flags[9] = 1;
  replacement[9] = 10;
  SZffEntrySpec narrow = MakeGainMapEntry(w - 1, h, gain);
  // Two rows more than the image, 64 values in all. The first 48 are kept and the rest is dropped.
  SZffEntrySpec taller = MakeOffsetMapEntry(w, h + 2, std::vector<int16_t>(n + 2 * w, 7));
  SZffEntrySpec cut = MakeGainMapEntry(w, h, gain);
  cut.data.resize(cut.data.size() - 1);
  SZffEntrySpec otherSubtype = MakeGainMapEntry(w, h, gain);
  otherSubtype.subtype = 1;
  SZffEntrySpec wrongKind = MakeOffsetMapEntry(w, h, offset);
  // The content stays an offset map while the entry claims another type.
  wrongKind.type = 3840;
  struct SCase
  {
    const char* what;
    std::vector<SZffEntrySpec> entries;
    bool present;
    uint8_t mapFlags;
  };
  // In the flags 1 stands for the gain map, 2 for the offset map and 4 for the bad pixels, so 7
  // means all three. The case with another width has a good offset map in front of the narrow gain
  // map and still expects no object.
  const SCase cases[] = {
      {"all three maps",
       {MakeGainMapEntry(w, h, gain), MakeOffsetMapEntry(w, h, offset), MakeBadPixelMapEntry(w, h, flags, replacement)},
       true,
       7},
      {"only bad pixels", {MakeBadPixelMapEntry(w, h, flags, replacement)}, true, 4},
      {"a map with more rows", {taller}, true, 2},
      {"a map of another width", {MakeOffsetMapEntry(w, h, offset), narrow}, false, 0},
      {"a map cut short", {cut}, false, 0},
      {"a map of another kind", {wrongKind}, false, 0},
      {"a map of another subtype", {otherSubtype}, false, 0},
  };
  for (const SCase& c : cases) {
    SZffFrameSpec frame = MakeFrame(w, h, 1);
    frame.extras = c.entries;
    // Comes after the maps, so a field of view in the set proves that a refused map does not stop
    // the fill.
    frame.extras.push_back(MakeFovEntry(1.5, 2.5, true, 0, 0, false));
    SRecording recording(BuildSeqZff({frame}));
    ASSERT_TRUE(recording.Open()) << c.what;
    CReduceObjectSet set;
    ASSERT_TRUE(recording.file.FillReduceObjects(set)) << c.what;
    ASSERT_NE(set.GetFOVForStream(0, false), nullptr) << "the rest is filled: " << c.what;
    auto correction = Find<qor::reduce::CCorrectionReduceObject>(set, 0);
    ASSERT_EQ(correction != nullptr, c.present) << c.what;
    if (!c.present)
      continue;
    EXPECT_TRUE(correction->valid);
    EXPECT_EQ(correction->width, w);
    EXPECT_EQ(correction->height, h);
    EXPECT_EQ(correction->preset, 0);
    EXPECT_EQ(correction->mapFlags, c.mapFlags) << c.what;
    EXPECT_EQ(correction->gainMap, (c.mapFlags & 1) ? gain : std::vector<float>{}) << c.what;
    // Just the case with more rows has the flags 2, so it can expect 48 values of 7 in place of
    // the usual offsets.
    if (c.mapFlags == 2)
      EXPECT_EQ(correction->offsetMap, std::vector<int16_t>(n, 7)) << "the first rows";
    else
      EXPECT_EQ(correction->offsetMap, (c.mapFlags & 2) ? offset : std::vector<int16_t>{}) << c.what;
    EXPECT_EQ(correction->badPixelMap, (c.mapFlags & 4) ? flags : Bytes{}) << c.what;
    EXPECT_EQ(correction->GetReplacementMap(), (c.mapFlags & 4) ? replacement : std::vector<uint32_t>{}) << c.what;
  }
}

// The object appears only if the first page has at least one point. An empty calibration, an
// unreadable one and one of another subtype all leave it out without making the fill fail.
TEST(SEQZFFImagerFile, UserCalibration)
{
  struct SCase
  {
    const char* what;
    SZffEntrySpec entry;
    std::size_t pages; // 0: no object
  };
  SZffEntrySpec otherSubtype = MakeUserCalibrationEntry(MakeUserCalibration(1, 2));
  otherSubtype.subtype = 3;
  const SCase cases[] = {
      {"one page with points", MakeUserCalibrationEntry(MakeUserCalibration(1, 3)), 1},
      {"two pages", MakeUserCalibrationEntry(MakeUserCalibration(2, 2)), 2},
      {"no page", MakeUserCalibrationEntry(MakeUserCalibration(0, 0)), 0},
      {"a first page without points", MakeUserCalibrationEntry(MakeUserCalibration(2, 0)), 0},
      {"no calibration", {3843, 0, 100, Bytes(64, 9)}, 0},
      {"another subtype", otherSubtype, 0},
  };
  for (const SCase& c : cases) {
    SZffFrameSpec frame = MakeFrame(8, 6, 1);
    frame.extras = {c.entry};
    // The second block has no calibration, so the one in the first block must be enough.
    SRecording recording(BuildSeqZff({frame, MakeFrame(8, 6, 2)}));
    ASSERT_TRUE(recording.Open()) << c.what;
    CReduceObjectSet set;
    ASSERT_TRUE(recording.file.FillReduceObjects(set)) << c.what;
    auto object = Find<qor::reduce::CVemkReduceObject>(set);
    ASSERT_EQ(object != nullptr, c.pages != 0) << c.what;
    if (object == nullptr)
      continue;
    EXPECT_TRUE(object->valid);
    ASSERT_EQ(object->calibration.GetPageCount(), c.pages) << c.what;
    EXPECT_EQ(object->calibration.GetPage(0)->GetCalPointCount(),
              recording.file.GetUserCalibration().GetPage(0)->GetCalPointCount());
    // Pages are held by pointer, so copying the pointers alone would let a change in one
    // calibration reach the other.
    EXPECT_NE(object->calibration.GetPage(0).get(), recording.file.GetUserCalibration().GetPage(0).get())
        << "a copy of its own";
  }
}

TEST(SEQZFFImagerFile, WorkspaceThatDoesNotReadLeavesTheRestFilled)
{
  SZffFrameSpec frame = MakeFrame(8, 6, 1);
  SZffEntrySpec workspace = MakeWorkspaceEntry("abc");
  // The first data byte belongs to the length of the text, which now claims 200 characters or more
  // where three are stored. The result is an object with empty text, not the default settings that
  // a recording without such an entry gets.
  workspace.data[0] = 200; // longer than the entry
  frame.extras = {workspace};
  SRecording recording(BuildSeqZff({frame}));
  ASSERT_TRUE(recording.Open());
  CReduceObjectSet set;
  EXPECT_TRUE(recording.file.FillReduceObjects(set));
  auto object = Find<qor::reduce::CWorkspaceReduceObject>(set);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->text.empty());
}

TEST(SEQZFFImagerFile, StreamNumberOfTheObjects)
{
  SRecording recording(BuildSeqZff({MakeFrame(8, 6, 1)}));
  ASSERT_TRUE(recording.Open());
  // Set after opening: the number is applied when objects are filed, by the fill as well as by
  // reading a frame.
  recording.file.SetStreamNumber(2);
  EXPECT_EQ(recording.file.GetStreamNumber(), 2);
  CReduceObjectSet set;
  ASSERT_TRUE(recording.file.FillReduceObjects(set));
  EXPECT_NE(qor::reduce::FindSourceInfo(set, 2), nullptr);
  EXPECT_EQ(qor::reduce::FindSourceInfo(set, 0), nullptr);
  ASSERT_FALSE(recording.Read(0, set).empty());
  EXPECT_NE(set.GetFrameInfoForStream(2, 0, false), nullptr);
}

TEST(SEQZFFImagerFile, CloseDetachAndReopen)
{
  const std::vector<SZffFrameSpec> frames = {MakeFrame(8, 6, 1), MakeFrame(8, 6, 2)};
  SRecording recording(BuildSeqZff(frames));
  ASSERT_TRUE(recording.Open());
  // Releases the stream and the frame table but keeps the size, the frame count and the name. A
  // frame count above zero is thus no sign that frames can be read.
  recording.file.Close();
  EXPECT_EQ(recording.file.GetFile(), nullptr);
  EXPECT_EQ(recording.file.GetFrameCount(), 2u) << "kept after Close";
  EXPECT_EQ(recording.file.GetWidth(), 8);
  EXPECT_EQ(recording.file.GetFileName(), L"rec.seq");
  EXPECT_TRUE(recording.file.GetFrameTable().empty());
  // The kept size still gives a proper view, so it is the closed file that makes this read fail.
  EXPECT_TRUE(recording.Read(0).empty());

  ASSERT_TRUE(recording.Open());
  // Hands the stream over to the caller, who can open it again without going through the path.
  std::unique_ptr<qor::IFile> file = recording.file.DetachFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(recording.file.GetFile(), nullptr);
  ASSERT_TRUE(recording.file.Open(file, 0));
  EXPECT_EQ(recording.Read(1), ExpectedSamples(frames[1]));
}

TEST(SEQZFFImagerFile, ReadingLeavesTheFileAsItWas)
{
  // A writable stream of a little-endian recording: reading must not turn
  // its headers big-endian or drop anything.
  SZffFrameSpec first = MakeFrame(8, 6, 1);
  // Adds an unused slot in front of the real entries, which a writer tidying up the header might
  // drop.
  first.block.leadingEmptySlots = 1;
  first.block.version = 101;
  const Bytes original = BuildSeqZff({first, MakeFrame(8, 6, 2)});
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"rec.seq", original);
  // Opened for writing, because a stream that cannot be written would hide an unwanted change.
  std::unique_ptr<qor::IFile> file = fs.OpenFile(L"rec.seq", qor::kOpenReadWriteExisting);
  CSEQZFFImagerFile reader;
  ASSERT_TRUE(reader.Open(file, 0));
  CReduceObjectSet set;
  std::vector<uint16_t> samples;
  uint8_t preset = 0;
  ASSERT_TRUE(reader.FillReduceObjects(set));
  for (uint32_t frame = 0; frame < 2; ++frame) {
    ASSERT_TRUE(reader.ReadFrame(ViewOf(samples, 8, 6), frame, preset, set));
    ASSERT_TRUE(reader.ReadFrameHeader(frame, preset, set));
  }
  // Closed before the comparison, so that anything written as late as on closing would be caught
  // as well.
  reader.Close();
  EXPECT_EQ(fs.BytesOf(L"rec.seq"), original);
}

// Checks the writing side against the entry the generator builds on its own, then the reading side
// with a record that ends early.
TEST(ZffLayout, FieldOfViewRecordRoundTrip)
{
  qor::file::SZffFovRecord record;
  record.horizontal = 1.25;
  record.vertical = 2.5;
  record.valid = 1;
  record.autoHorizontal = 24.5;
  record.autoVertical = 18.4;
  const auto bytes = record.ToBytes();
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), MakeFovEntry(1.25, 2.5, true, 24.5, 18.4, false).data);
  qor::CMemFile file;
  // 40 bytes reach past the valid flag but not to the automatic values. The file is not rewound
  // here, so the read has to find the start by itself.
  file.Write(bytes.data(), 40); // a short record: the rest reads as zero
  const qor::file::SZffFovRecord read = qor::file::SZffFovRecord::Read(file);
  EXPECT_EQ(read.word12, 1u);
  EXPECT_EQ(read.vertical, 2.5);
  EXPECT_EQ(read.valid, 1u);
  EXPECT_EQ(read.autoHorizontal, 0.0);
}

// The type is looked for anywhere in the model name, and "H512W" has to win over the shorter
// "H512". Trailing characters are cut, so "QJ4305" gives "QJ430". Case matters: "cam U19" matches
// nothing and comes back whole, as does any other unknown name.
TEST(ZffMetadata, CameraTypeTable)
{
  struct SCase
  {
    const char* model;
    const char* type;
  };
  const SCase cases[] = {
      {"QorCam H512W", "H512W"}, {"H512 Pro", "H512"},   {"H517", "H517"},   {"QJ4305", "QJ430"},
      {"cam u19", "u19"},        {"cam U19", "cam U19"}, {"Plain", "Plain"}, {"", ""},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(qor::file::GetZffCameraType(c.model), c.type) << c.model;
}

// Byte 60 is the kind, 61 the sub-kind and 19 the blending. The blending decides only for kind 1
// with sub-kind 0; sub-kind 7 gives Fusion even with a blending of 9. Kinds 2 and 3 have a mode of
// their own, and the combinations left over read as Thermal.
TEST(ZffMetadata, FusionModes)
{
  struct SCase
  {
    uint8_t kind, subKind, blending;
    const char* mode;
  };
  const SCase cases[] = {
      {1, 0, 1, "Blending"}, {1, 0, 0, "Visible"}, {1, 0, 2, "Thermal"}, {1, 7, 9, "Fusion"},
      {1, 3, 1, "Thermal"},  {2, 7, 1, "PIP"},     {3, 0, 0, "QUVO"},    {0, 0, 1, "Thermal"},
  };
  for (const SCase& c : cases) {
    std::array<uint8_t, 73> record{};
    record[60] = c.kind;
    record[61] = c.subKind;
    record[19] = c.blending;
    EXPECT_STREQ(qor::file::GetZffFusionModeText(record), c.mode);
  }
}

TEST(ZffMetadata, FusionOptionsElement)
{
  std::array<uint8_t, 73> record{};
  // Copies the value at its own size in host order, so the argument's type decides how many bytes
  // are written. The braces at the calls fix that type.
  const auto put = [&record](std::size_t offset, auto value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
  };
  record[60] = 1;
  record[61] = 7;
  // The next four words are left, right, top and bottom, each inclusive. The element has exclusive
  // ends, so right 109 becomes 110 and bottom 99 becomes 100.
  put(8, int16_t{10});
  put(10, int16_t{109});
  put(12, int16_t{20});
  put(14, int16_t{99});
  // 0.5 here and 0.25 below are exact in binary, so their text has no rounding digits.
  put(24, 0.5f);
  put(52, uint32_t{1000});
  put(56, uint32_t{200});
  put(68, 0.25f);
  // The function returns a node that the caller owns, hence the smart pointer.
  std::unique_ptr<qor::CXmlNode> options(qor::file::MakeZffFusionOptions(record));
  EXPECT_EQ(options->m_strName, "quvoFusionOptions");
  EXPECT_EQ(options->GetAttributeOr("mode", ""), "Fusion");
  EXPECT_EQ(options->GetAttributeOr("blend", ""), "0.5");
  EXPECT_EQ(options->GetAttributeOr("hcfAlpha", ""), "0.25");
  const qor::CXmlNode* ranges = options->FindChild("levelAndSpanValues");
  ASSERT_NE(ranges, nullptr);
  EXPECT_EQ(ranges->GetAttributeOr("scaledMin", ""), "0");
  EXPECT_EQ(ranges->GetAttributeOr("scaledMax", ""), "1");
  const qor::CXmlNode* range = ranges->FindChild("levelAndSpanValue");
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetAttributeOr("unit", ""), "Counts");
  EXPECT_EQ(range->GetAttributeOr("min", ""), "900");
  EXPECT_EQ(range->GetAttributeOr("max", ""), "1100");
  const qor::CXmlNode* pip = options->FindChild("pip");
  ASSERT_NE(pip, nullptr);
  EXPECT_EQ(ranges->m_pNext, pip) << "the range comes first";
  // Compared by position, not by name, so the order in which the attributes are written is fixed
  // as well.
  EXPECT_EQ(pip->m_attributes.At(0), (qor::STextPair{"top", "20"}));
  EXPECT_EQ(pip->m_attributes.At(1), (qor::STextPair{"left", "10"}));
  EXPECT_EQ(pip->m_attributes.At(2), (qor::STextPair{"bottom", "100"}));
  EXPECT_EQ(pip->m_attributes.At(3), (qor::STextPair{"right", "110"}));

  // Half the span above the level wraps in 32 bits; other sub-kinds have no range.
  put(52, uint32_t{10});
  // Level 10 less half of the span 100 is -40, which as an unsigned 32-bit number is 4294967296 -
  // 40 = 4294967256.
  put(56, uint32_t{100});
  // Frees the first tree; the node pointers taken from it above must not be used from here on.
  options.reset(qor::file::MakeZffFusionOptions(record));
  EXPECT_EQ(options->FindChild("levelAndSpanValues")->FindChild("levelAndSpanValue")->GetAttributeOr("min", ""),
            "4294967256");
  // With sub-kind 0 the blending byte decides the mode. It is still 0 in this record, which gives
  // Visible.
  record[61] = 0;
  options.reset(qor::file::MakeZffFusionOptions(record));
  EXPECT_EQ(options->FindChild("levelAndSpanValues"), nullptr);
  EXPECT_EQ(options->GetAttributeOr("mode", ""), "Visible");
}

} // namespace
