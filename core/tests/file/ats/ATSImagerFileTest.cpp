// ATS recordings written by the project's writer and read back: decoded and
// raw frames, one and several streams, presets, user fields, sub-frames,
// "UInt16 PS", recordings whose writer never finished, the file's own bytes,
// finishing, renames and refused frames.

#include "core/file/ats/ATSImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/ats/AtsImageData.h"
#include "core/pixels/SimdLevel.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// One UInt16 frame is 6 x 4 = 24 pixels or 48 bytes; the sizes and offsets in the layout tests
// follow from this.
constexpr uint16_t kWidth = 6;
constexpr uint16_t kHeight = 4;

// Reads frame k of stream s (UInt16) and compares it with what was written.
void ExpectFrame(IImagerFileStream& stream, uint32_t k, uint8_t expectedPreset, reduce::CReduceObjectSet& set,
                 uint16_t width = kWidth, uint16_t height = kHeight)
{
  // The buffer starts as zeros and the preset as 99, outside the range 0 to 7, so a read that
  // returns true without setting its outputs is caught.
  std::vector<uint16_t> values(std::size_t(width) * height, 0);
  uint8_t preset = 99;
  ASSERT_TRUE(stream.ReadFrame(View16(values, width, height), k, preset, set)) << "frame " << k;
  EXPECT_EQ(preset, expectedPreset) << "frame " << k;
  EXPECT_EQ(values, FrameValues(width, height, k)) << "frame " << k;
}

// One form of recording to write and read back; presets are cycled over the frames, and the name
// becomes part of the test's name, so it may hold letters and digits only.
struct SDecodedCase
{
  const char* name;
  uint16_t streams;
  std::vector<int> presets;
};

class AtsDecodedRoundTrip : public testing::TestWithParam<SDecodedCase>
{
};

// Writes seven frames per stream and compares the bytes' chunk structure, the frames, and the
// per-preset counts. With presets {0, 2, 5}, frames 0, 3 and 6 have preset 0, frames 1 and 4
// preset 2, frames 2 and 5 preset 5, so the counts are 3, 2 and 2.
TEST_P(AtsDecodedRoundTrip, FramesPresetsTimesAndCountsReadBack)
{
  const SDecodedCase& c = GetParam();
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < c.streams; ++s) {
    auto source = AddSource(set, s, kWidth, static_cast<uint16_t>(kHeight + s), EElementType::UInt16, {});
    for (int p : c.presets)
      source->presets[p].enabled = true;
  }
  constexpr uint32_t kFrames = 7;
  {
    // The inner scope destroys the writer before the file is examined and opened for reading.
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/rec", set, CreateConversion));
    // Create adds the extension when the path has none.
    EXPECT_EQ(writer.GetFileName(), L"/rec.ats");
    // Frames of the streams interleaved, one by one.
    for (uint32_t k = 0; k < kFrames; ++k) {
      for (uint16_t s = 0; s < c.streams; ++s) {
        const auto preset = static_cast<uint8_t>(c.presets[k % c.presets.size()]);
        reduce::CReduceObjectSet frame;
        SetFrameInfo(frame, s, preset, FrameTime(k));
        // Each stream is one row taller than the one before, so mixing up streams shows in the
        // frame size.
        const auto height = static_cast<uint16_t>(kHeight + s);
        std::vector<uint16_t> values = FrameValues(kWidth, height, k);
        ASSERT_TRUE(writer.GetStream(s)->WriteFrame(View16(values, kWidth, height), preset, frame));
      }
    }
    EXPECT_EQ(writer.GetStream(0)->GetFrameCount(), kFrames);
    EXPECT_TRUE(writer.Finish());
  }

  const Bytes& bytes = fs.BytesOf(L"/rec.ats");
  const auto chunks = ChunksOf(bytes);
  // Several streams share one variable-size pixel chunk, while a single stream uses the fixed form
  // without it. The index chunks are separate, one for each stream number.
  EXPECT_EQ(FindChunk(chunks, kAtsVarPixelsChunkId) != nullptr, c.streams > 1);
  for (uint16_t s = 0; s < c.streams; ++s)
    EXPECT_NE(FindChunk(chunks, kAtsIndexChunkId, s), nullptr);
  // No chunk is left open-ended.
  EXPECT_FALSE(chunks.back().IsOpenEnded());

  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/rec.ats", 0));
  ASSERT_EQ(reader.GetStreamCount(), c.streams);
  // Filled before the frame loop and looked at after it: the counts in the source objects must be
  // right without a frame having been read.
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  for (uint16_t s = 0; s < c.streams; ++s) {
    IImagerFileStream& stream = *reader.GetStream(s);
    const auto height = static_cast<uint16_t>(kHeight + s);
    ASSERT_EQ(stream.GetFrameCount(), kFrames);
    EXPECT_EQ(stream.GetWidth(), kWidth);
    EXPECT_EQ(stream.GetHeight(), height);
    EXPECT_EQ(stream.GetPixelType(), EElementType::UInt16);
    std::array<uint32_t, 8> expectedCounts{};
    for (uint32_t k = 0; k < kFrames; ++k) {
      const auto preset = static_cast<uint8_t>(c.presets[k % c.presets.size()]);
      ++expectedCounts[preset];
      reduce::CReduceObjectSet frame;
      ExpectFrame(stream, k, preset, frame, kWidth, height);
      EXPECT_EQ(stream.GetPresetOfFrame(k), preset);
      EXPECT_EQ(stream.GetFrameTime(k), FrameTime(k));
      // Reading pixels also delivers the frame's information object, filed under this stream and
      // preset.
      const auto info = frame.GetFrameInfoForStream(s, preset, false);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->time, FrameTime(k));
    }
    // Every preset's count, presets 4 to 7 too, went into the source.
    const auto source = reduce::FindSourceInfo(objects, s);
    ASSERT_NE(source, nullptr);
    for (int p = 0; p < 8; ++p) {
      EXPECT_EQ(source->presets[p].frameCount, expectedCounts[p]) << "preset " << p;
      EXPECT_EQ(source->presets[p].enabled, expectedCounts[p] != 0) << "preset " << p;
    }
    // One past the last frame gives an all-ones result rather than a failure or the last preset.
    EXPECT_EQ(stream.GetPresetOfFrame(kFrames), 0xFFFFFFFFu);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AtsDecodedRoundTrip,
                         testing::Values(SDecodedCase{"OneStreamOnePreset", 1, {0}},
                                         SDecodedCase{"OneStreamPresets", 1, {0, 2, 5}},
                                         SDecodedCase{"ThreeStreams", 3, {1, 6}}),
                         [](const testing::TestParamInfo<SDecodedCase>& info) { return info.param.name; });

// User fields of every kind travel with decoded frames, in the fixed form
// (User part) and the block form (VarUser part).
class AtsUserFields : public testing::TestWithParam<uint16_t>
{
};

// The parameter is the number of streams: 1 gives the fixed form and 2 the block form. Each frame
// carries the same field names with its own values, so a reader that mixed up frames would return
// the wrong text.
TEST_P(AtsUserFields, EveryKindReadsBack)
{
  const uint16_t streams = GetParam();
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  // Values are compared as text, so they are chosen to survive the trip through a number: 0.25 and
  // 1.5 have exact binary forms. Frame 1, for example, has Counter 1001, Offset -6, Gain 0.25 and
  // Shutter true.
  const auto fieldsOf = [](uint32_t k) {
    return std::vector<SField>{
        {"Counter", std::to_string(1000 + k), "Counter", ""}, {"Offset", std::to_string(-5 - int(k)), "", "int"},
        {"Gain", k % 2 ? "0.25" : "1.5", "", "float"},        {"Shutter", k % 2 ? "true" : "false", "Flag", ""},
        {"Label", "run-" + std::to_string(k), "", ""},        {"Trigger", "123:04:05:06.789000", "IRIG", ""},
    };
  };
  for (uint16_t s = 0; s < streams; ++s) {
    AddSource(set, s, kWidth, kHeight);
    // The set handed to Create already shows frame 0's fields; later frames bring their values in
    // sets of their own.
    SetFrameInfo(set, s, 0, FrameTime(0), fieldsOf(0));
  }
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/user.ats", set, CreateConversion));
    for (uint32_t k = 0; k < 3; ++k) {
      for (uint16_t s = 0; s < streams; ++s) {
        reduce::CReduceObjectSet frame;
        SetFrameInfo(frame, s, 0, FrameTime(k), fieldsOf(k));
        std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
        ASSERT_TRUE(writer.GetStream(s)->WriteFrame(View16(values, kWidth, kHeight), 0, frame));
      }
    }
    ASSERT_TRUE(writer.Finish());
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/user.ats", 0));
  for (uint16_t s = 0; s < streams; ++s) {
    for (uint32_t k = 0; k < 3; ++k) {
      reduce::CReduceObjectSet frame;
      uint8_t preset = 0;
      // The header read takes no pixel buffer, so the fields must be reachable without reading an
      // image.
      ASSERT_TRUE(reader.GetStream(s)->ReadFrameHeader(k, preset, frame));
      const auto info = frame.GetFrameInfoForStream(s, 0, false);
      ASSERT_NE(info, nullptr);
      for (const SField& field : fieldsOf(k)) {
        EXPECT_EQ(info->extraFields.GetValue(field.name), field.value) << field.name << " frame " << k;
        EXPECT_EQ(info->extraFields.GetUnit(field.name), field.unit) << field.name;
      }
    }
  }
  // The fields are declared for the recording's callers.
  reduce::CReduceObjectSet objects;
  // A fresh set, to show that the field names come from the recording as a whole and not from a
  // frame read earlier.
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  const auto declared = objects.GetFrameInfoForStream(0, 0, false);
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(declared->extraFields.GetCount(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Forms, AtsUserFields, testing::Values(uint16_t{1}, uint16_t{2}));

// Raw frames carry their frame records, optional values included.
class AtsRawRoundTrip : public testing::TestWithParam<uint16_t>
{
};

// Frames are passed as stored bytes together with a FrameInfo, without a conversion, and are read
// back both raw and decoded.
TEST_P(AtsRawRoundTrip, FramesAndFrameRecordsReadBack)
{
  const uint16_t streams = GetParam();
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s)
    AddSource(set, s, kWidth, kHeight, EElementType::UInt16, {0, 1});
  // Frames 0 and 2 have a camera counter, 40 and 42, while 1 and 3 have none; frame 1 alone has
  // the other optional values. The mix shows what happens when later records differ from the
  // first.
  const auto infoOf = [](uint32_t k) {
    FrameInfo info;
    info.time = FrameTime(k);
    if (k % 2 == 0)
      info.cameraFrameCounter = 40 + k;
    if (k == 1) {
      info.pcTimestamp = 123456789;
      info.cameraTime = CDateTime(SOrdinalDate(std::nullopt, 45), STimeOfDay(1, 2, 3, 4, 0), CDateTime::Unknown);
      info.tlTimestamp = -77;
    }
    return info;
  };
  {
    CATSImagerFile writer;
    // Conversion 0 makes a writer for raw frames; the decoded tests pass CreateConversion here
    // instead.
    ASSERT_TRUE(writer.Create(&fs, L"/raw.ats", set, 0));
    for (uint32_t k = 0; k < 4; ++k) {
      for (uint16_t s = 0; s < streams; ++s) {
        std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
        ASSERT_TRUE(writer.GetStream(s)->WriteRawFrame(reinterpret_cast<const uint8_t*>(values.data()),
                                                       values.size() * 2, static_cast<uint8_t>(k % 2), infoOf(k)));
      }
    }
    // A raw frame of the wrong size is refused in the fixed form.
    if (streams == 1) {
      // One byte short of a frame: 47 instead of 48. The refusal must leave the count at 4, so the
      // frames already written stay usable.
      std::vector<uint8_t> shortFrame(kWidth * kHeight * 2 - 1);
      EXPECT_FALSE(writer.GetStream(0)->WriteRawFrame(shortFrame.data(), shortFrame.size(), 0, infoOf(0)));
      EXPECT_EQ(writer.GetStream(0)->GetFrameCount(), 4u);
    }
    ASSERT_TRUE(writer.Finish());
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/raw.ats", 0));
  ASSERT_EQ(reader.GetStreamCount(), streams);
  for (uint16_t s = 0; s < streams; ++s) {
    IImagerFileStream& stream = *reader.GetStream(s);
    ASSERT_EQ(stream.GetFrameCount(), 4u);
    EXPECT_EQ(stream.GetRawFrameSize(), kWidth * kHeight * 2u);
    for (uint32_t k = 0; k < 4; ++k) {
      std::vector<uint16_t> values(kWidth * kHeight);
      // A value no frame has, so a preset left unset is noticed.
      uint8_t preset = 9;
      FrameInfo info;
      ASSERT_TRUE(stream.ReadRawFrame(k, reinterpret_cast<uint8_t*>(values.data()), values.size() * 2, preset, info));
      EXPECT_EQ(values, FrameValues(kWidth, kHeight, k));
      EXPECT_EQ(preset, k % 2);
      EXPECT_EQ(info.time, FrameTime(k));
      // The index header takes the presence flags of the first frame.
      EXPECT_EQ(info.cameraFrameCounter.has_value(), true);
      // Odd frames report a counter although they were written without one, because presence is
      // decided once for the whole index; its value is therefore not checked for them.
      if (k % 2 == 0) {
        EXPECT_EQ(*info.cameraFrameCounter, 40 + k);
      }
      ASSERT_TRUE(info.pcTimestamp.has_value());
      reduce::CReduceObjectSet frame;
      // The same frame read as pixels must give the same values, since the raw layout here is
      // plain UInt16.
      ExpectFrame(stream, k, static_cast<uint8_t>(k % 2), frame);
    }
    // Frame 4 is one past the end and yields an empty record.
    EXPECT_FALSE(stream.GetFrameInfo(4).pcTimestamp.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AtsRawRoundTrip, testing::Values(uint16_t{1}, uint16_t{2}));

// With a first frame that has each optional value, none may be dropped on the way back.
TEST(AtsRecording, FrameRecordOfTheFirstFrameSetsThePresenceOfEveryValue)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  FrameInfo info;
  info.time = FrameTime(3);
  info.pcTimestamp = 5;
  // A camera time without a year, day 45 only. It reads back with the day kept and the base year
  // filled in, which is why day and year are compared separately below.
  info.cameraTime = CDateTime(SOrdinalDate(std::nullopt, 45), STimeOfDay(1, 2, 3, 4, 0), CDateTime::Unknown);
  info.cameraFrameCounter = 6;
  info.tlFrameCounter = 7;
  info.tlTimestamp = -8;
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/values.ats", set, 0));
    std::vector<uint16_t> values = FrameValues(kWidth, kHeight, 0);
    ASSERT_TRUE(writer.GetStream(0)->WriteRawFrame(reinterpret_cast<const uint8_t*>(values.data()), values.size() * 2,
                                                   0, info));
    ASSERT_TRUE(writer.Finish());
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/values.ats", 0));
  const FrameInfo read = reader.GetStream(0)->GetFrameInfo(0);
  EXPECT_EQ(read.time, info.time);
  EXPECT_EQ(read.pcTimestamp, info.pcTimestamp);
  ASSERT_TRUE(read.cameraTime.has_value());
  EXPECT_EQ(read.cameraTime->GetDayOfYear(), 45);
  EXPECT_EQ(read.cameraTime->GetYear(), CDateTime::IrigBaseYear);
  EXPECT_EQ(read.cameraFrameCounter, info.cameraFrameCounter);
  EXPECT_EQ(read.tlFrameCounter, info.tlFrameCounter);
  EXPECT_EQ(read.tlTimestamp, info.tlTimestamp);
}

// In this pixel format the upper two bits of a stored value are the pixel's preset and the lower
// 14 bits its count. A dual read separates the two into an image and a preset map of the same
// size.
TEST(AtsRecording, UInt16PsFramesSplitIntoValuesAndPresets)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, kWidth, kHeight, EElementType::UInt16, {0, 1, 2, 3});
  source->pixelFormat = kPixelFormatUInt16Ps;
  source->dualReadStream = true;
  std::vector<uint16_t> stored = FrameValues(kWidth, kHeight, 0);
  // 0xC123 has both upper bits set, so it must split into preset 0xC123 >> 14 = 3 and value 0xC123
  // & 0x3FFF = 0x0123.
  stored[0] = 0xC123;
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/ps.ats", set, 0));
    FrameInfo info;
    info.time = FrameTime(0);
    ASSERT_TRUE(writer.GetStream(0)->WriteRawFrame(reinterpret_cast<const uint8_t*>(stored.data()), stored.size() * 2,
                                                   0, info));
    ASSERT_TRUE(writer.Finish());
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/ps.ats", 0));
  IImagerFileStream& stream = *reader.GetStream(0);
  EXPECT_TRUE(stream.IsDualReadStream());
  // The two masks differ here: the preset mask shows the preset the frame was written under, 0,
  // while the read mask also shows preset 3, which appears within the pixels.
  bool mask[8] = {};
  ASSERT_TRUE(stream.GetPresetMask(mask, 8));
  EXPECT_TRUE(mask[0]);
  EXPECT_FALSE(mask[1]);
  EXPECT_TRUE(stream.GetReadPresetMask(mask, 8));
  EXPECT_TRUE(mask[3]);
  std::vector<uint16_t> values(kWidth * kHeight);
  // Prefilled with a byte that two bits cannot produce, so a map entry that was not written fails
  // the comparison.
  std::vector<uint8_t> presets(kWidth * kHeight, 0xEE);
  reduce::CReduceObjectSet frame;
  ASSERT_TRUE(stream.ReadFrameDual(
      View16(values, kWidth, kHeight), 0,
      TypedImageView{EElementType::UInt8, presets.data(), kWidth, kHeight, 1, kWidth, uint64_t(kWidth) * kHeight},
      frame));
  EXPECT_EQ(values[0], 0x0123);
  EXPECT_EQ(presets[0], 3);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i], stored[i] & 0x3FFF);
    EXPECT_EQ(presets[i], stored[i] >> 14);
  }
  // A map of another element type is refused.
  EXPECT_FALSE(stream.ReadFrameDual(View16(values, kWidth, kHeight), 0, View16(values, kWidth, kHeight), frame));
}

// Runs the same split with each instruction-set limit and compares it with plain masks and shifts.
// The function changes the values in place, hence the saved copy.
TEST(AtsRecording, SplitKernelMatchesTheElementLoopAtEveryLevelAndLength)
{
  for (simd::ELevel level : {simd::ELevel::None, simd::ELevel::Sse2, simd::ELevel::Avx2}) {
    simd::SetLevelLimit(level);
    // The lengths lie around multiples of 8, so both full vector blocks and leftover elements are
    // met. With 0 the pointers may be null and nothing may be touched.
    for (std::size_t count : {0u, 1u, 7u, 8u, 9u, 17u, 33u}) {
      std::vector<uint16_t> values(count);
      // Steps of 4099 walk through the upper bits: from element 0, 4, 8 and 12 on, the preset is
      // 2, 3, 0 and 1. The cast wraps the sum at 16 bits, as at element 8, where 65560 becomes 24.
      for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<uint16_t>(i * 4099 + 0x8000);
      std::vector<uint16_t> expected = values;
      std::vector<uint8_t> presets(count);
      AtsSplitPresetPixels(values.data(), presets.data(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(values[i], expected[i] & 0x3FFF);
        EXPECT_EQ(presets[i], expected[i] >> 14);
      }
    }
  }
  // The limit outlives this test, so it is raised again for those that follow. The checks above
  // are EXPECTs, which do not return early, so this line is reached even when they fail.
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// A copy of the file taken before the writer finished opens with every
// frame that is in it whole.
class AtsUnfinished : public testing::TestWithParam<uint16_t>
{
};

// Stands for a recording interrupted while being written: the reader must find the frames without
// a finished index and ignore an incomplete tail.
TEST_P(AtsUnfinished, CopyBeforeCloseOpensWithItsCompleteFrames)
{
  const uint16_t streams = GetParam();
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s)
    AddSource(set, s, kWidth, kHeight);
  Bytes copy;
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/live.ats", set, CreateConversion));
    for (uint16_t s = 0; s < streams; ++s)
      ASSERT_TRUE(WriteDecoded(writer, s, kWidth, kHeight, 5));
    // Must happen inside this scope, because destroying the writer finishes the file. The
    // assignment copies the bytes, so what the writer does afterwards does not reach the copy.
    copy = fs.BytesOf(L"/live.ats");
  }
  // Half of a sixth frame follows.
  copy.resize(copy.size() + kWidth * kHeight, 0x5A);
  fs.Put(L"/copy.ats", copy);
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/copy.ats", 0));
  ASSERT_EQ(reader.GetStreamCount(), streams);
  for (uint16_t s = 0; s < streams; ++s) {
    IImagerFileStream& stream = *reader.GetStream(s);
    ASSERT_EQ(stream.GetFrameCount(), 5u) << "stream " << s;
    for (uint32_t k = 0; k < 5; ++k) {
      reduce::CReduceObjectSet frame;
      ExpectFrame(stream, k, 0, frame);
      EXPECT_EQ(stream.GetFrameTime(k), FrameTime(k));
      EXPECT_EQ(stream.GetPresetOfFrame(k), 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AtsUnfinished, testing::Values(uint16_t{1}, uint16_t{2}));

// A recording closed straight after Create still has its streams and their frame size, in both the
// fixed and the block form.
TEST(AtsRecording, DecodedRecordingWithoutFramesOpensAgain)
{
  for (uint16_t streams : {uint16_t{1}, uint16_t{2}}) {
    CMemoryFileSystem fs;
    reduce::CReduceObjectSet set;
    for (uint16_t s = 0; s < streams; ++s)
      AddSource(set, s, kWidth, kHeight);
    {
      CATSImagerFile writer;
      ASSERT_TRUE(writer.Create(&fs, L"/empty.ats", set, CreateConversion));
      // Closing finishes as well.
    }
    CATSImagerFile reader;
    ASSERT_TRUE(reader.Open(&fs, L"/empty.ats", 0)) << streams;
    ASSERT_EQ(reader.GetStreamCount(), streams);
    EXPECT_EQ(reader.GetStream(0)->GetFrameCount(), 0u);
    EXPECT_EQ(reader.GetStream(0)->GetWidth(), kWidth);
  }
}

// Without frames the pixel chunk holds just its description and the index chunk just its header,
// with no entries.
TEST(AtsRecording, RawRecordingWithoutFramesHasAnIndexHeaderOnly)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/raw0.ats", set, 0));
    ASSERT_TRUE(writer.Finish());
  }
  const auto chunks = ChunksOf(fs.BytesOf(L"/raw0.ats"));
  const SAtsChunkRecord* pixels = FindChunk(chunks, kAtsPixelsChunkId);
  const SAtsChunkRecord* index = FindChunk(chunks, kAtsIndexChunkId);
  ASSERT_NE(pixels, nullptr);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(pixels->payloadSize, kAtsPixelDescriptionSize);
  EXPECT_EQ(index->payloadSize, kAtsIndexHeaderSize);
  // No frame exists to supply a kind of time, so this header field must say UTC.
  EXPECT_EQ(ValueAt<uint32_t>(fs.BytesOf(L"/raw0.ats"), index->payloadOffset + 12), uint32_t(CDateTime::Utc));
}

// Pins the byte offsets of the fixed form so that a change in the writer is noticed even if the
// reader changes with it. An image is 48 bytes and its frame header 128, so a record is 176 bytes
// and the chunk's payload 512 + 2 x 176 = 864.
TEST(AtsRecording, FixedFormLayoutOfTheFirstDecodedFrame)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/fixed.ats", set, CreateConversion));
    ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 2, {0, 3}));
    ASSERT_TRUE(writer.Finish());
  }
  const Bytes& bytes = fs.BytesOf(L"/fixed.ats");
  const auto chunks = ChunksOf(bytes);
  // The file header's name as new files write it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 16), "ZYLO ATS-US File");
  const SAtsChunkRecord* pixels = FindChunk(chunks, kAtsPixelsChunkId);
  ASSERT_NE(pixels, nullptr);
  const std::size_t description = pixels->payloadOffset;
  const uint32_t image = kWidth * kHeight * 2;
  // The description gives its own length first; further on come the image size 48, the record size
  // 176 and the offset 128 of the image within the record, since the frame header comes first.
  EXPECT_EQ(ValueAt<uint32_t>(bytes, description), 512u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, description + 8), 512u);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, description + 44), image);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, description + 48), image + 128);
  EXPECT_EQ(ValueAt<uint32_t>(bytes, description + 52), 128u);
  EXPECT_EQ(ValueAt<SGuid>(bytes, description + 128), kAtsFrameInfoPartId);
  EXPECT_EQ(pixels->payloadSize, 512u + 2 * (image + 128));
  // Frame 1's frame-information header: preset 3, one frame before it, no
  // optional value.
  const std::size_t second = description + 512 + image + 128;
  EXPECT_EQ(bytes[second], 3);
  EXPECT_EQ(ValueAt<uint64_t>(bytes, second + 9), 1u);
  EXPECT_EQ(bytes[second + 21], 0);
  // The index: header, then entry n at 35 + 57 n, pointing at its record.
  const SAtsChunkRecord* index = FindChunk(chunks, kAtsIndexChunkId);
  ASSERT_NE(index, nullptr);
  // Two entries make 35 + 2 x 57 = 149 bytes. Entry 1 starts at 92 with its preset; the record
  // position 9 bytes further on is counted from the start of the pixel payload, so it is 688
  // again.
  EXPECT_EQ(index->payloadSize, 35u + 2 * 57);
  EXPECT_EQ(bytes[index->payloadOffset + 35 + 57], 3);
  EXPECT_EQ(ValueAt<uint64_t>(bytes, index->payloadOffset + 35 + 57 + 9), 512u + image + 128);
}

// Frame numbers count the images inside a record, not the records: six images in records of two
// are six frames, with frame k in half k % 2 of record k / 2. Frame 5 is thus the second half of
// record 2.
TEST(AtsRecording, SubframesOfStoredFramesAreFramesOfTheirOwn)
{
  // A fixed-form recording whose every record holds two frames.
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, kWidth, kHeight);
  // The stored height covers both images, 8 rows, so the source's frame height of 4 must divide it
  // into framesPerSuperframe parts.
  source->superframeHeight = 2 * kHeight;
  source->framesPerSuperframe = 2;
  CMemFile file;
  ASSERT_TRUE(AtsWriteFileWithPixels(file, set, false));
  // The images are appended one after another, so two neighbours form a record. The test writes no
  // index and does not finish the file, so the reader has to get the count from the data.
  for (uint32_t k = 0; k < 6; ++k) {
    const std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
    ASSERT_TRUE(file.WriteBytes(values.data(), static_cast<uint32_t>(values.size() * 2)));
  }
  std::unique_ptr<IFile> holder = std::make_unique<CMemFile>(file);
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(holder, 0));
  IImagerFileStream& stream = *reader.GetStream(0);
  ASSERT_EQ(stream.GetFrameCount(), 6u);
  // The order steps back within record 0, jumps to record 2 and returns to record 1, so a result
  // that depended on the previously read frame would show up.
  for (uint32_t k : {1u, 0u, 5u, 2u, 3u}) {
    reduce::CReduceObjectSet frame;
    ExpectFrame(stream, k, 0, frame);
  }
}

// Builds a file by hand with the short description, which has no length field of its own, no frame
// headers and no index. The reader must fall back to images stored back to back.
TEST(AtsRecording, OlderPixelDescriptionOf44Bytes)
{
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CMemFile file;
  ASSERT_TRUE(AtsWriteReduceObjects(file, set, 16));
  // The chunk is open-ended, so its size says nothing; the three frames follow from the 3 x 48 =
  // 144 bytes after the description.
  ASSERT_TRUE(
      AtsWriteChunkHeader(file, AtsMakeDataChunkRecord("Pixels", kAtsPixelsChunkId, 0x10000, 0, kAtsOpenEnded)));
  Bytes old(44, 0);
  const uint32_t image = kWidth * kHeight * 2;
  PutAt(old, 0, kPixelFormatGrayscaleUInt16);
  PutAt<uint16_t>(old, 16, 2);
  // Three pairs of width and height at offsets 26, 30 and 34, each pair giving the full frame.
  for (int i = 0; i < 6; ++i)
    PutAt<uint16_t>(old, 26 + 2 * i, i % 2 == 0 ? kWidth : kHeight);
  // The image size, 48 bytes, ends the description at 40 + 4 = 44.
  PutAt<uint32_t>(old, 40, image);
  ASSERT_TRUE(file.WriteBytes(old.data(), 44));
  for (uint32_t k = 0; k < 3; ++k) {
    const std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
    ASSERT_TRUE(file.WriteBytes(values.data(), image));
  }
  std::unique_ptr<IFile> holder = std::make_unique<CMemFile>(file);
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(holder, 0));
  ASSERT_EQ(reader.GetStream(0)->GetFrameCount(), 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    reduce::CReduceObjectSet frame;
    ExpectFrame(*reader.GetStream(0), k, 0, frame);
  }
}

// A view must match the stream in type and size and describe memory that really covers the frame.
// Refused calls must not count or write a frame, which the final read confirms by finding exactly
// the one accepted frame.
TEST(AtsRecording, WriteFrameRefusesViewsOfAnotherTypeSizeOrStride)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CATSImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/views.ats", set, CreateConversion));
  IImagerFileStream& stream = *writer.GetStream(0);
  reduce::CReduceObjectSet frame;
  SetFrameInfo(frame, 0, 0, FrameTime(0));
  std::vector<uint16_t> values = FrameValues(kWidth, kHeight, 0);
  TypedImageView view = View16(values, kWidth, kHeight);
  struct SBadView
  {
    const char* what;
    TypedImageView view;
  };
  // Each entry starts from the good view and spoils one property, so a failure names the check
  // that is missing.
  std::vector<SBadView> bad;
  bad.push_back({"type", view});
  bad.back().view.type = EElementType::Int16;
  bad.push_back({"width", view});
  bad.back().view.width = kWidth + 1;
  bad.push_back({"stride", view});
  // The stride is in bytes: a row of six UInt16 needs 12, so 6 would make rows overlap.
  bad.back().view.stride = kWidth;
  bad.push_back({"bytes", view});
  // 47 bytes, so the last pixel would lie partly outside the buffer.
  bad.back().view.byteSize -= 1;
  bad.push_back({"data", view});
  bad.back().view.data = nullptr;
  for (const SBadView& b : bad)
    EXPECT_FALSE(stream.WriteFrame(b.view, 0, frame)) << b.what;
  // Presets run from 0 to 7, so 8 is the first one refused. The call after it fails because its
  // set holds no frame information.
  EXPECT_FALSE(stream.WriteFrame(view, 8, frame));
  reduce::CReduceObjectSet withoutInfo;
  EXPECT_FALSE(stream.WriteFrame(view, 0, withoutInfo));
  EXPECT_EQ(stream.GetFrameCount(), 0u);
  // A padded stride is fine.
  std::vector<uint16_t> padded(std::size_t(kWidth + 2) * kHeight);
  // Rows of 6 pixels are placed 8 apart, giving a stride of 16 bytes; the two extra pixels per row
  // must not end up in the file.
  for (uint16_t y = 0; y < kHeight; ++y)
    std::copy_n(values.begin() + y * kWidth, kWidth, padded.begin() + y * (kWidth + 2));
  TypedImageView paddedView = view;
  paddedView.data = padded.data();
  paddedView.stride = 2u * (kWidth + 2);
  paddedView.byteSize = padded.size() * 2;
  EXPECT_TRUE(stream.WriteFrame(paddedView, 0, frame));
  ASSERT_TRUE(writer.Finish());
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/views.ats", 0));
  ASSERT_EQ(reader.GetStream(0)->GetFrameCount(), 1u);
  reduce::CReduceObjectSet read;
  ExpectFrame(*reader.GetStream(0), 0, 0, read);
}

// When the medium is full, a write must report it, the count must keep to frames written
// completely, and Finish must not report success.
TEST(AtsRecording, FailedWritesAreReportedAndNotCounted)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  // Room for the start of the file and about two frames.
  fs.nextWriteLimit = 77 * 3 + 2048 + 512 + 2 * (kWidth * kHeight * 2 + 128) + 40;
  CATSImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/full.ats", set, CreateConversion));
  EXPECT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 2));
  EXPECT_FALSE(WriteDecoded(writer, 0, kWidth, kHeight, 3));
  EXPECT_EQ(writer.GetStream(0)->GetFrameCount(), 2u);
  EXPECT_FALSE(writer.Finish());
}

// The file is written under the name given to Create and takes the target name at Finish, with the
// extension added if needed; the old name is then gone.
TEST(AtsRecording, TargetNameIsTakenWhenFinished)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/data/tmp.ats", set, CreateConversion));
    ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 1));
    EXPECT_TRUE(writer.SetTargetPath(L"/data/run7", false));
    ASSERT_TRUE(writer.Finish());
  }
  EXPECT_FALSE(fs.Has(L"/data/tmp.ats"));
  ASSERT_TRUE(fs.Has(L"/data/run7.ats"));
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/data/same.ats", set, CreateConversion));
    // Target and current name are the same once the extension is added. The rename must then leave
    // the file where it is and not delete it as an existing target.
    EXPECT_TRUE(writer.SetTargetPath(L"/data/same", false));
    ASSERT_TRUE(writer.Finish());
  }
  EXPECT_TRUE(fs.Has(L"/data/same.ats"));
}

// Create moves the file out of the caller's pointer, leaving it null, and DetachFile gives it
// back. Finish is not called here, so the index chunk found at the end shows that detaching
// completes the file.
TEST(AtsRecording, DetachHandsBackAFinishedFile)
{
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CATSImagerFile writer;
  std::unique_ptr<IFile> file = std::make_unique<CMemFile>();
  ASSERT_TRUE(writer.Create(file, set, CreateConversion));
  EXPECT_EQ(file, nullptr);
  ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 3));
  writer.SetTargetPath(L"/elsewhere", false);
  std::unique_ptr<IFile> detached = writer.DetachFile();
  ASSERT_NE(detached, nullptr);
  CATSImagerFile reader;
  // Writing left the position elsewhere, so the file is rewound before it is opened again.
  detached->Seek(0, IFile::SeekBegin);
  ASSERT_TRUE(reader.Open(detached, 0));
  EXPECT_EQ(reader.GetStream(0)->GetFrameCount(), 3u);
  EXPECT_NE(FindChunk(reader.GetChunks(), kAtsIndexChunkId), nullptr);
}

// Covers calls past the last frame, mask arrays of unusual length and a changed stream number.
// Frame 0 has preset 2 and frame 1 preset 0.
TEST(AtsRecording, ReaderQueriesOutsideTheRecording)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight, EElementType::UInt16, {0, 2});
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/q.ats", set, CreateConversion));
    ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 2, {2, 0}));
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/q.ats", 0));
  IImagerFileStream& stream = *reader.GetStream(0);
  // The stream's preset is that of its first frame, not the lowest one in use.
  EXPECT_EQ(stream.GetStreamPreset(), 2u);
  const FrameInfo empty = stream.GetFrameInfo(2);
  EXPECT_EQ(empty.time, CDateTime());
  EXPECT_FALSE(empty.pcTimestamp.has_value());
  // Value 1 is always there: the frame's file time.
  EXPECT_EQ(stream.GetFrameInfo(1).pcTimestamp, FrameTime(1).ToFileTime());
  // An array of three cannot hold eight presets, so the call fails and leaves the entries as they
  // were; presetting them to true makes a partial clear visible.
  bool three[3] = {true, true, true};
  EXPECT_FALSE(stream.GetPresetMask(three, 3));
  EXPECT_TRUE(three[0] && three[1] && three[2]);
  // Left uninitialised on purpose of the check: a longer array must be written to its end, with
  // false in entries 8 and 9, which are no presets.
  bool ten[10];
  ASSERT_TRUE(stream.GetPresetMask(ten, 10));
  EXPECT_TRUE(ten[0] && ten[2]);
  EXPECT_FALSE(ten[1] || ten[8] || ten[9]);
  EXPECT_EQ(reader.GetStream(1), nullptr);
  // Renumbers the single stream. The old number then finds nothing, and the reduce objects are
  // handed out under 5 as well.
  reader.SetStreamNumber(5);
  EXPECT_EQ(reader.GetStream(0), nullptr);
  ASSERT_NE(reader.GetStream(5), nullptr);
  reduce::CReduceObjectSet objects;
  reader.FillReduceObjects(objects);
  EXPECT_NE(reduce::FindSourceInfo(objects, 5), nullptr);
}

// The probe and Open must accept the header name in capitals and in mixed case, but not with
// another first letter.
TEST(AtsRecording, ProbesAcceptTheHeaderNameInEitherCase)
{
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CMemFile file;
  ASSERT_TRUE(AtsWriteFileWithPixels(file, set, true));
  file.Seek(0, IFile::SeekBegin);
  EXPECT_TRUE(CATSImagerFile::ProbeFile(&file, 0));
  std::memcpy(file.GetData(), "Zylo", 4);
  file.Seek(0, IFile::SeekBegin);
  EXPECT_TRUE(CATSImagerFile::ProbeFile(&file, 0));
  // The reader gets its own copy of the file, made before the header is damaged below.
  std::unique_ptr<IFile> holder = std::make_unique<CMemFile>(file);
  CATSImagerFile reader;
  EXPECT_TRUE(reader.Open(holder, 0));
  file.GetData()[0] = 'X';
  file.Seek(0, IFile::SeekBegin);
  EXPECT_FALSE(CATSImagerFile::ProbeFile(&file, 0));
}

// Goes through the factory instead of the class: the writer is chosen by name, the reader by the
// file, and the score tells whether a set can be written at all. A set without a source scores 0.
TEST(AtsRecording, WriterScoreAndConversionThroughTheRegistry)
{
  reduce::CReduceObjectSet none;
  EXPECT_EQ(CATSImagerFile::GetWriterScore(none, 0), 0);
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  EXPECT_EQ(CATSImagerFile::GetWriterScore(set, 0), 100);

  CMemoryFileSystem fs;
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  {
    std::shared_ptr<IImagerFile> writer = factory.CreateWriter(&fs, L"/conv", set, CreateConversion, "ATS");
    ASSERT_NE(writer, nullptr);
    EXPECT_STREQ(writer->GetTypeName(), "ATS");
    // WriteDecoded takes the concrete class, so the cast relies on the factory having made an ATS
    // writer for that name.
    ASSERT_TRUE(WriteDecoded(static_cast<CATSImagerFile&>(*writer), 0, kWidth, kHeight, 2));
    EXPECT_TRUE(writer->Finish());
  }
  std::shared_ptr<IImagerFile> opened = factory.Open(&fs, L"/conv.ats", 0);
  ASSERT_NE(opened, nullptr);
  EXPECT_STREQ(opened->GetTypeName(), "ATS");
  EXPECT_EQ(opened->GetStream(0)->GetFrameCount(), 2u);
  // ATS recordings convert to other formats through the generic conversion.
  SSaveAsOptions options;
  options.writerName = "ATS";
  ASSERT_TRUE(opened->ConvertTo(&fs, L"/again", options));
  CATSImagerFile again;
  ASSERT_TRUE(again.Open(&fs, L"/again.ats", 0));
  ASSERT_EQ(again.GetStream(0)->GetFrameCount(), 2u);
  reduce::CReduceObjectSet frame;
  ExpectFrame(*again.GetStream(0), 1, 0, frame);
}

// An existing file keeps its old contents until Finish, so an aborted recording does not cost the
// user the previous one. This runs on the real file system.
TEST(AtsRecording, DiskFileReplacesAnExistingOneOnlyWhenFinished)
{
  // Declared first and so destroyed last, after the readers and writers whose files lie in it.
  CScratchDirectory scratch;
  const std::wstring path = scratch / L"disk.ats";
  CFileSystem& fs = *CFileSystem::GetInstance();
  ASSERT_TRUE(WriteBytesToFile(fs, path, Bytes{'o', 'l', 'd'}));
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, path, set, CreateConversion));
    ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 2));
    EXPECT_EQ(ReadFileBytes(fs, path), (Bytes{'o', 'l', 'd'}));
    ASSERT_TRUE(writer.Finish());
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, path, 0));
  EXPECT_EQ(reader.GetStream(0)->GetFrameCount(), 2u);
  // Closed before the next part, so the reader no longer holds its file.
  reader.Close();
  // A new file is written in place.
  const std::wstring fresh = scratch / L"fresh.ats";
  CATSImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, fresh, set, CreateConversion));
  ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 1));
  EXPECT_TRUE(fs.IsFile(fresh));
}

} // namespace

namespace {

// Frames of consecutive presets form a superframe: with presets {0, 1, 2}, frames 0 to 2 are one
// and 3 to 5 the next. A superframe is read into one view per preset.
TEST(AtsRecording, SuperframesOfCycledPresetsReadTogether)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, kWidth, kHeight, EElementType::UInt16, {0, 1, 2});
  source->superframeStream = true;
  {
    CATSImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/super.ats", set, CreateConversion));
    ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 6, {0, 1, 2}));
  }
  CATSImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/super.ats", 0));
  IImagerFileStream& stream = *reader.GetStream(0);
  EXPECT_TRUE(stream.IsSuperframeStream());
  uint32_t indices[8] = {};
  uint8_t count = 0;
  // Starting at frame 3, the indices are 3, 4 and 5, stored in preset order, and the count is the
  // number of presets in the cycle.
  ASSERT_TRUE(stream.GetSuperframeIndices(3, indices, count, false));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(indices[0], 3u);
  EXPECT_EQ(indices[2], 5u);
  std::array<std::vector<uint16_t>, 8> buffers;
  std::array<TypedImageView, 8> views{};
  // Views are indexed by preset and offered for all eight. The flags tell which were used, so
  // entry 3 must stay false although a buffer was there for it.
  for (std::size_t p = 0; p < 8; ++p) {
    buffers[p].assign(std::size_t(kWidth) * kHeight, 0);
    views[p] = View16(buffers[p], kWidth, kHeight);
  }
  bool filled[8] = {};
  reduce::CReduceObjectSet frame;
  ASSERT_TRUE(stream.ReadSuperframe(views.data(), 3, filled, frame));
  for (uint32_t p = 0; p < 3; ++p) {
    EXPECT_TRUE(filled[p]);
    EXPECT_EQ(buffers[p], FrameValues(kWidth, kHeight, 3 + p));
  }
  EXPECT_FALSE(filled[3]);
}

} // namespace
