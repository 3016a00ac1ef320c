/*
 * Writes small synthetic SEQ recordings into an in-memory file system and checks what the two
 * legacy readers make of them. The flow is to adjust a fixture struct, turn it into bytes, store
 * them under a path, open that path, then compare the results with numbers worked out from the
 * fixture. Opening comes before the size, header and frame checks, and one reduce object set
 * collects the metadata that FillReduceObjects and ReadFrame put out. The THV tests come first,
 * then the AIDI ones, and the last test reaches both readers through the factory. Expected values
 * depend on the fixture's offsets and defaults, so a change there must be carried over here.
 */
#include "core/file/ImagerFileFactory.h"
#include "core/file/seq/SEQAFFTHVImagerFile.h"
#include "core/file/seq/SEQAIDIImagerFile.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/LegacySeqFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qor::EElementType;
using qor::TypedImageView;
using qor::file::CSEQAFFTHVImagerFile;
using qor::file::CSEQAIDIImagerFile;
using namespace qor::file::test;

// Owns the samples a reader writes and the view handed to it. The view holds a raw pointer into
// the vector, so the vector must not be resized, and a copy of this struct would still point at
// the samples of the one it was copied from.
struct SFrameBuffer
{
  std::vector<uint16_t> samples;
  TypedImageView view;

  SFrameBuffer(uint32_t width, uint32_t height) : samples(std::size_t{width} * height)
  {
    // The last two numbers are bytes per row and bytes in total, with rows packed without padding:
    // a 4 x 3 buffer has 8 and 24. The width is widened to 64 bits before it is multiplied.
    view = TypedImageView{EElementType::UInt16,        samples.data(), width, height, 1, uint64_t{width} * 2,
                          uint64_t{width} * height * 2};
  }
};

// Gives times as text, so that one comparison covers date, time and milliseconds. The letters are
// those of CDateTime, not of strftime: here %D yields the day of the month and %T the three digits
// of milliseconds.
std::string TimeText(const qor::CDateTime& time)
{
  return time.Format("%Y-%m-%D %H:%M:%S.%T");
}

// ---- SEQ-AFF-THV ----

TEST(SeqAffThv, ReadsWindowAndMetadataInBothByteOrders)
{
  // The frame initialisers list byte order, stored row length, stored rows, first and last column,
  // then first and last row. Both window ends are inclusive, so columns 2 to 5 give a width of 4.
  struct SCase
  {
    const char* name;
    SThvFrame frame;
  };
  const SCase cases[] = {
      {"little-endian, whole rows", {false, 4, 3, 0, 3, 0, 2}},
      {"big-endian, whole rows", {true, 4, 3, 0, 3, 0, 2}},
      {"little-endian, window", {false, 8, 5, 2, 5, 1, 3}},
      {"big-endian, window", {true, 8, 5, 2, 5, 1, 3}},
      {"window of columns 10 to 329 in rows of 640", {false, 640, 2, 10, 329, 0, 1}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second frame keeps the window of the first but differs in samples, number and time, so
    // that a reader returning frame 0 for index 1 is caught.
    SThvFrame second = c.frame;
    second.base = 7;
    second.frameNumber = 12;
    second.seconds = 86400;
    second.milliseconds = 250;
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"rec.seq", MakeThvRecording({c.frame, second}));
    CSEQAFFTHVImagerFile reader;
    ASSERT_TRUE(CSEQAFFTHVImagerFile::ProbePath(&fs, L"rec.seq", 0));
    ASSERT_TRUE(reader.Open(&fs, L"rec.seq", 0));
    // The image size follows from the window, not from the stored rows: columns 10 to 329 give 320
    // pixels although each stored row has 640.
    const uint32_t width = c.frame.lastColumn - c.frame.firstColumn + 1;
    const uint32_t height = c.frame.lastRow - c.frame.firstRow + 1;
    ASSERT_EQ(reader.GetWidth(), width);
    ASSERT_EQ(reader.GetHeight(), height);
    ASSERT_EQ(reader.GetFrameCount(), 2u);
    EXPECT_EQ(reader.GetPixelType(), EElementType::UInt16);

    qor::reduce::CReduceObjectSet set;
    ASSERT_TRUE(reader.FillReduceObjects(set));
    auto source = qor::reduce::GetSourceInfoForStream(set, 0, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->adBits, 16);
    // The name fills its 21 bytes: it ends there, not in the next text.
    EXPECT_EQ(source->cameraName, "THV-Camera-Name-21chr");
    EXPECT_EQ(source->cameraCode, "second");
    EXPECT_EQ(source->cameraSerial, "SN123");
    EXPECT_EQ(source->lensName, "Lens 24deg");
    EXPECT_EQ(source->filterSerial, "filt3");
    EXPECT_TRUE(source->presets[0].enabled);
    EXPECT_EQ(source->presets[0].frameCount, 2u);
    EXPECT_DOUBLE_EQ(source->presets[0].rangeMin, 253.0);
    EXPECT_DOUBLE_EQ(source->presets[0].rangeMax, 393.0);
    EXPECT_FALSE(source->presets[1].enabled);
    EXPECT_EQ(source->width, width);
    // The start time is that of the first frame, whose seconds and milliseconds are zero, although
    // the second frame lies a day later.
    EXPECT_EQ(TimeText(source->startTime), "1970-01-01 00:00:00.000");

    SFrameBuffer buffer(width, height);
    // Starts at a value other than the expected 0, which shows that ReadFrame sets the preset
    // itself.
    uint8_t preset = 9;
    ASSERT_TRUE(reader.ReadFrame(buffer.view, 1, preset, set));
    EXPECT_EQ(preset, 0);
    // Stored coordinates are the view's plus the window's origin. With columns 2 to 5 and rows 1
    // to 3, the first sample is 7 + 1 * 100 + 2 = 109; a reader that ignored the window would
    // return 7.
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        ASSERT_EQ(buffer.samples[y * width + x], 7 + (y + c.frame.firstRow) * 100 + x + c.frame.firstColumn)
            << x << "," << y;
    auto frameInfo = set.GetFrameInfoForStream(0, 0, false);
    ASSERT_NE(frameInfo, nullptr);
    // The number comes from the frame's own header; the index asked for was 1.
    EXPECT_EQ(frameInfo->frame, 12u);
    EXPECT_EQ(TimeText(frameInfo->time), "1970-01-02 00:00:00.250");
    auto parameters = set.GetObjectParametersForStream(0, false);
    ASSERT_NE(parameters, nullptr);
    EXPECT_FLOAT_EQ(parameters->emissivity, 0.95f);
    EXPECT_FLOAT_EQ(parameters->distance, 3.5f);
    EXPECT_FLOAT_EQ(parameters->relativeHumidity, 0.4f);
    // The fixture writes no 0.92 into the object, so this value comes from the reader.
    EXPECT_FLOAT_EQ(parameters->extOpticsTransmission, 0.92f);
    EXPECT_TRUE(parameters->override);
    auto calibration = set.GetTyped<qor::reduce::CBrenorFactoryCalReduceObject>(0, 0, false);
    ASSERT_NE(calibration, nullptr);
    EXPECT_FLOAT_EQ(calibration->detectorA, 1.25f);
    // The fixture stores 0x1234FFFE in this field, so the result also shows that the upper 16 bits
    // are dropped.
    EXPECT_EQ(calibration->detectorB, -2); // 0xFFFE sign-extended
    EXPECT_EQ(calibration->detectorC, 20); // 41 x 0.5, truncated
    EXPECT_FLOAT_EQ(calibration->detectorD, 1.5f);
    EXPECT_EQ(calibration->detectorE, 1);
    EXPECT_EQ(calibration->detectorF, 6);
    EXPECT_EQ(calibration->detectorG, 7);
    EXPECT_FLOAT_EQ(calibration->constants[0], 10.0f);
    EXPECT_FLOAT_EQ(calibration->constants[8], 393.0f);
    EXPECT_FLOAT_EQ(calibration->constants[10], 253.0f);
    EXPECT_FLOAT_EQ(calibration->constants[13], 253.0f);

    // Two frames make 0 and 1 the valid indices; an index equal to the count must fail.
    EXPECT_FALSE(reader.ReadFrame(buffer.view, 2, preset, set));
  }
}

TEST(SeqAffThv, PixelEntriesAndProbe)
{
  SThvFrame frame;
  qor::test::CMemoryFileSystem fs;
  // Object count 0 still holds one frame.
  fs.Put(L"zero.seq", MakeThvRecording({frame}, 3, 0));
  CSEQAFFTHVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"zero.seq", 0));
  EXPECT_EQ(reader.GetFrameCount(), 1u);

  // Subtype 3 is taken before subtype 0, wherever it stands.
  SAffEntry zero{1, 0, 100, 568 + 24, 1, MakeThvFrameObject(SThvFrame{false, 4, 3, 0, 3, 0, 2, 0, 0, 0, 500})};
  // The size word is the 568-byte header plus 24 bytes for 4 x 3 samples of two bytes. The last
  // initialiser is the base, 500 in one entry and 900 in the other, so the first sample tells
  // which entry was read.
  SAffEntry three{1, 3, 100, 568 + 24, 1, MakeThvFrameObject(SThvFrame{false, 4, 3, 0, 3, 0, 2, 0, 0, 0, 900})};
  fs.Put(L"both.seq", MakeAffFile({zero, three}));
  ASSERT_TRUE(reader.Open(&fs, L"both.seq", 0));
  SFrameBuffer buffer(4, 3);
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(reader.ReadFrame(buffer.view, 0, preset, set));
  EXPECT_EQ(buffer.samples[0], 900);

  // The probe wants version 100 or more; opening takes any version.
  SAffEntry old = zero;
  old.version = 99;
  fs.Put(L"old.seq", MakeAffFile({old}));
  EXPECT_FALSE(CSEQAFFTHVImagerFile::ProbePath(&fs, L"old.seq", 0));
  EXPECT_TRUE(reader.Open(&fs, L"old.seq", 0));
  SAffEntry other = zero;
  other.subtype = 2;
  fs.Put(L"other.seq", MakeAffFile({other}));
  EXPECT_FALSE(CSEQAFFTHVImagerFile::ProbePath(&fs, L"other.seq", 0));
  EXPECT_FALSE(reader.Open(&fs, L"other.seq", 0));
  // The same reader had just opened old.seq with success, so a count of 0 shows that a failed open
  // leaves nothing of the earlier recording behind.
  EXPECT_EQ(reader.GetFrameCount(), 0u);

  std::vector<std::wstring> files;
  EXPECT_TRUE(CSEQAFFTHVImagerFile::CollectFileSet(files, &fs, L"both.seq", 0));
  EXPECT_EQ(files, std::vector<std::wstring>{L"both.seq"});
}

// Each case breaks one rule on an otherwise small object. The default object has 568 + 24 = 592
// bytes; a last row of 3 would need 568 + 4 * 8 = 600. The huge row length comes with no stored
// rows, so the object is the bare header and the window has no samples behind it.
TEST(SeqAffThv, RefusesHostileWindows)
{
  struct SCase
  {
    const char* name;
    SThvFrame frame;
    uint32_t sizeWord; // 0: the object's own size
  };
  const SCase cases[] = {
      {"inverted columns", {false, 4, 3, 3, 1, 0, 2}, 0},
      {"inverted rows", {false, 4, 3, 0, 3, 2, 0}, 0},
      {"last column past the row", {false, 4, 3, 0, 4, 0, 2}, 0},
      {"last row past the object", {false, 4, 3, 0, 3, 0, 3}, 0},
      {"huge row length", {false, 0xFFFF, 0, 0, 3, 0, 2}, 0},
      {"object smaller than the header", {false, 4, 3, 0, 3, 0, 2}, 500},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SAffEntry entry;
    entry.data = MakeThvFrameObject(c.frame);
    entry.sizeWord = c.sizeWord != 0 ? c.sizeWord : static_cast<uint32_t>(entry.data.size());
    entry.objectCount = 1;
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"bad.seq", MakeAffFile({entry}));
    CSEQAFFTHVImagerFile reader;
    EXPECT_FALSE(reader.Open(&fs, L"bad.seq", 0));
  }

  // More frames than the entry's data: the index refuses the block.
  SAffEntry many;
  many.data = MakeThvFrameObject(SThvFrame{});
  many.sizeWord = static_cast<uint32_t>(many.data.size());
  // The index claims 1000 objects of 592 bytes, 592000 in all, while the entry's data holds one.
  many.objectCount = 1000;
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"many.seq", MakeAffFile({many}));
  CSEQAFFTHVImagerFile reader;
  EXPECT_FALSE(reader.Open(&fs, L"many.seq", 0));

  // A later frame naming another window fails alone.
  SThvFrame good;
  // Only the last column differs, so both objects have the same size and the recording still opens
  // with the first frame's 4 x 3 window. The second frame's window is 2 x 3, and both ReadFrame
  // and ReadFrameHeader must notice that.
  SThvFrame smaller{false, 4, 3, 0, 1, 0, 2};
  fs.Put(L"mixed.seq", MakeThvRecording({good, smaller}));
  ASSERT_TRUE(reader.Open(&fs, L"mixed.seq", 0));
  SFrameBuffer buffer(4, 3);
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  EXPECT_TRUE(reader.ReadFrame(buffer.view, 0, preset, set));
  EXPECT_FALSE(reader.ReadFrame(buffer.view, 1, preset, set));
  EXPECT_FALSE(reader.ReadFrameHeader(1, preset, set));
  // A view of another size is refused.
  SFrameBuffer wrong(3, 4);
  EXPECT_FALSE(reader.ReadFrame(wrong.view, 0, preset, set));
}

TEST(SeqAffThv, TimeOfHalfASecond)
{
  SThvFrame frame;
  frame.milliseconds = 500;
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"t.seq", MakeThvRecording({frame}));
  CSEQAFFTHVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"t.seq", 0));
  // The header of the first frame is available right after opening, without a call to ReadFrame.
  EXPECT_EQ(TimeText(reader.GetCurrentHeader().time), "1970-01-01 00:00:00.500");
}

// ---- SEQ-AIDI ----

TEST(SeqAidi, ReadsFramesAndMetadataInBothByteOrders)
{
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "AI01" : "DI01");
    SAidiFrame first;
    first.bigEndian = bigEndian;
    first.milliseconds = 500;
    SAidiFrame second = first;
    second.base = 1000;
    second.seconds = 21600 + 3600;
    // Blocks in another order and the picture before them.
    second.pixelOffset = 512;
    second.block1 = 512 + 24;
    second.block2 = 512 + 24 + 4096;
    second.block3 = 512 + 24 + 4096 + 502;
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"rec.seq", MakeAidiRecording({first, second}));
    ASSERT_TRUE(CSEQAIDIImagerFile::ProbePath(&fs, L"rec.seq", 0));
    CSEQAIDIImagerFile reader;
    ASSERT_TRUE(reader.Open(&fs, L"rec.seq", 0));
    EXPECT_EQ(reader.IsBigEndian(), bigEndian);
    ASSERT_EQ(reader.GetWidth(), 4);
    ASSERT_EQ(reader.GetHeight(), 3);
    ASSERT_EQ(reader.GetFrameCount(), 2u);

    qor::reduce::CReduceObjectSet set;
    ASSERT_TRUE(reader.FillReduceObjects(set));
    auto source = qor::reduce::GetSourceInfoForStream(set, 0, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->adBits, 12);
    EXPECT_EQ(source->cameraName, "AIDI camera");
    EXPECT_EQ(source->cameraCode, "");
    EXPECT_EQ(source->cameraSerial, "S-42");
    EXPECT_EQ(source->lensSerial, "L3");
    EXPECT_EQ(source->filterName, "Filter B");
    // The fixture numbers its float words upwards from 100, so the maximum is below the minimum
    // here. The check is about which word goes to which limit, not about a sensible range.
    EXPECT_DOUBLE_EQ(source->presets[0].rangeMax, 110.0);
    EXPECT_DOUBLE_EQ(source->presets[0].rangeMin, 111.0);
    EXPECT_EQ(TimeText(source->startTime), "1970-01-01 00:00:00.500");

    SFrameBuffer buffer(4, 3);
    uint8_t preset = 5;
    for (uint32_t frame = 0; frame < 2; ++frame) {
      ASSERT_TRUE(reader.ReadFrame(buffer.view, frame, preset, set));
      EXPECT_EQ(preset, 0);
      for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        ASSERT_EQ(buffer.samples[i], (frame == 0 ? 0 : 1000) + i);
      // The fixture stores no frame number in an AIDI frame, so the reported number is the index
      // asked for.
      EXPECT_EQ(set.GetFrameInfoForStream(0, 0, false)->frame, frame);
    }
    // The set now holds the second frame, read last. Its 25200 seconds less 21600 give one hour.
    // The fixture also fills the upper half of the milliseconds word with 0xABCD, which must not
    // reach the time.
    EXPECT_EQ(TimeText(set.GetFrameInfoForStream(0, 0, false)->time), "1970-01-01 01:00:00.500");
    auto parameters = set.GetObjectParametersForStream(0, false);
    // These values come from the second frame, whose blocks were moved, so they are right only if
    // the reader follows that frame's own offsets.
    EXPECT_FLOAT_EQ(parameters->atmosphereTemp, 296.0f);
    EXPECT_FLOAT_EQ(parameters->reflectedTemp, 291.0f);
    EXPECT_FLOAT_EQ(parameters->emissivity, 0.9f);
    EXPECT_FLOAT_EQ(parameters->distance, 12.0f);
    EXPECT_FLOAT_EQ(parameters->estAtmosphericTransmission, 0.8f);
    EXPECT_FLOAT_EQ(parameters->relativeHumidity, 0.55f);
    EXPECT_FLOAT_EQ(parameters->extOpticsTransmission, 1.0f);
    auto calibration = set.GetTyped<qor::reduce::CBrenorFactoryCalReduceObject>(0, 0, false);
    EXPECT_EQ(calibration->detectorC, -7);
    EXPECT_FLOAT_EQ(calibration->detectorD, 1.0f);
    EXPECT_EQ(calibration->detectorG, 4095);
    // Words 8 to 10, then 11 to 15 from 190 on, then the range limits.
    EXPECT_FLOAT_EQ(calibration->constants[2], 102.0f);
    EXPECT_FLOAT_EQ(calibration->constants[3], 105.0f);
    EXPECT_FLOAT_EQ(calibration->constants[7], 109.0f);
    EXPECT_FLOAT_EQ(calibration->constants[8], 110.0f);
    EXPECT_FLOAT_EQ(calibration->constants[9], 110.0f);
    EXPECT_FLOAT_EQ(calibration->constants[10], 111.0f);
  }
}

TEST(SeqAidi, SignaturesAndSizes)
{
  SAidiFrame frame;
  frame.width = 320;
  frame.height = 240;
  const LegacyBytes one = MakeAidiFrame(frame);
  // 5120 bytes before the picture plus 320 * 240 * 2 = 153600 bytes of samples. The offsets in the
  // cases below rely on this total.
  ASSERT_EQ(one.size(), 158720u);
  LegacyBytes three;
  for (int i = 0; i < 3; ++i)
    three.insert(three.end(), one.begin(), one.end());

  struct SCase
  {
    const char* name;
    LegacyBytes bytes;
    bool opens;
  };
  LegacyBytes extra = three;
  // The file size must be a whole multiple of the frame size; a single byte left over refuses the
  // recording.
  extra.push_back(0);
  LegacyBytes space = three;
  space[4] = ' ';
  LegacyBytes other = three;
  other[0] = 'X';
  SAidiFrame empty = frame;
  empty.width = 0;
  SAidiFrame blockOutside = frame;
  // Block 1 spans 4096 bytes, so starting 4095 before the end puts its last byte just outside the
  // frame.
  blockOutside.block1 = 158720 - 4095;
  SAidiFrame pictureOutside = frame;
  // One more than the default offset: 5121 + 153600 = 158721, a byte past the frame.
  pictureOutside.pixelOffset = 5121;
  SAidiFrame offsetWraps = frame;
  // In 32 bits, 0xFFFFFFF0 + 502 wraps to 486 and would seem to lie inside the frame, so the
  // bounds check has to be done in a wider type or by subtraction.
  offsetWraps.block2 = 0xFFFFFFF0;
  const SCase cases[] = {
      {"three frames", three, true},
      {"one byte more", extra, false},
      {"signature followed by a space", space, false},
      {"other signature", other, false},
      {"shorter than a main header", LegacyBytes(three.begin(), three.begin() + 100), false},
      {"no pixels", MakeAidiFrame(empty), false},
      {"block past the frame", MakeAidiFrame(blockOutside), false},
      {"picture past the frame", MakeAidiFrame(pictureOutside), false},
      {"offset near 2^32", MakeAidiFrame(offsetWraps), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"a.seq", c.bytes);
    CSEQAIDIImagerFile reader;
    EXPECT_EQ(reader.Open(&fs, L"a.seq", 0), c.opens);
    if (c.opens)
      EXPECT_EQ(reader.GetFrameCount(), 3u);
    else
      EXPECT_EQ(reader.GetFrameCount(), 0u);
  }
}

TEST(SeqAidi, FrameOfAnotherSizeFailsAlone)
{
  SAidiFrame first;
  SAidiFrame second;
  second.width = 2;
  second.height = 6; // the same byte count, another image
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"a.seq", MakeAidiRecording({first, second}));
  CSEQAIDIImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"a.seq", 0));
  ASSERT_EQ(reader.GetFrameCount(), 2u);
  SFrameBuffer buffer(4, 3);
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  EXPECT_TRUE(reader.ReadFrame(buffer.view, 0, preset, set));
  EXPECT_FALSE(reader.ReadFrame(buffer.view, 1, preset, set));
  // Index 2 is past the end of a two-frame recording.
  EXPECT_FALSE(reader.ReadFrameHeader(2, preset, set));
}

TEST(SeqAidi, RecordingTimes)
{
  struct SCase
  {
    uint32_t seconds;
    uint32_t milliseconds;
    const char* expected;
  };
  // Stored seconds run 21600, or six hours, ahead of the expected time. Zero seconds therefore
  // wraps in unsigned 32-bit arithmetic to 4294945696, which is the date in 2106, rather than
  // giving a time before 1970.
  for (const SCase& c : {SCase{21600, 500, "1970-01-01 00:00:00.500"}, SCase{0, 0, "2106-02-07 00:28:16.000"}}) {
    SAidiFrame frame;
    frame.seconds = c.seconds;
    frame.milliseconds = c.milliseconds;
    qor::test::CMemoryFileSystem fs;
    fs.Put(L"a.seq", MakeAidiFrame(frame));
    CSEQAIDIImagerFile reader;
    ASSERT_TRUE(reader.Open(&fs, L"a.seq", 0));
    EXPECT_EQ(TimeText(reader.GetCurrentHeader().time), c.expected);
  }
}

} // namespace

namespace {

// Both paths end in .seq, so the extension cannot tell the variants apart; the type name shows
// which reader the factory chose. Frames are counted through stream 0 of the common interface.
TEST(LegacySeq, TheRegistryOpensBothVariants)
{
  using namespace qor::file::test;
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"thv.seq", MakeThvRecording({SThvFrame{}}));
  fs.Put(L"aidi.seq", MakeAidiRecording({SAidiFrame{}}));
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  for (const auto& [path, name] : {std::pair{L"thv.seq", "SEQ-AFF-THV"}, std::pair{L"aidi.seq", "SEQ-AIDI"}}) {
    std::shared_ptr<qor::file::IImagerFile> recording = registry.Open(&fs, path, 0);
    ASSERT_NE(recording, nullptr) << name;
    EXPECT_STREQ(recording->GetTypeName(), name);
    EXPECT_EQ(recording->GetStream(0)->GetFrameCount(), 1u);
  }
}

} // namespace
