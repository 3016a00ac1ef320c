/*
 * Builds synthetic infrared, JPEG-LS and colour frames byte by byte, runs them through one filter
 * and checks the pixels, the stream objects and the frame queries that come back. Data goes from
 * the support builders into a raw buffer, through the fixture's Decode into an optional image view
 * and an object set, and is read back by the fixture's lookups. Filter and set live as long as one
 * test, so later expectations in a test depend on the frames decoded before them. The filter keeps
 * a 16-bit frame counter of its own, and many expected frame numbers follow from the order of
 * those calls.
 */
#include "core/decode/H512Filter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/FilterTestSupport.h"
#include "core/tests/decode/YuvTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::file::SCameraRecord;
using qor::test::Bytes;
using qor::test::ViewOf;

namespace {

constexpr uint16_t kStream = 3;

// GoogleTest makes a new fixture for each test, so every test starts with an empty object set and
// a filter whose own counter stands at 0. Within a test both carry over from one Decode to the
// next.
class H512FilterTest : public ::testing::Test
{
protected:
  // The returned reference is dropped: the call is made for the singleton itself, so that it
  // exists before a frame is decoded.
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(Bytes& raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView view)
  {
    // The preset starts at 4 so that the check for 0 proves the filter wrote it. The check also
    // runs for frames the filter refuses, so the preset must be reset before a refusal returns.
    uint8_t preset = 4;
    const bool ok = m_filter.Decode(ByteSpan(raw), format, width, height, kStream, view, m_objects, preset);
    EXPECT_EQ(preset, 0);
    return ok;
  }

  // The final false asks for an existing object; with true, as JpegLsFrames uses it, the lookup
  // creates a missing one. A helper that created objects would spoil the checks on what the filter
  // itself made.
  std::shared_ptr<CFrameInfoReduceObject> Info() { return m_objects.GetFrameInfoForStream(kStream, 0, false); }
  std::shared_ptr<CBrenorFactoryCalReduceObject> Calibration()
  {
    return m_objects.GetTyped<CBrenorFactoryCalReduceObject>(kStream, 0, false);
  }
  // The camera object is looked up under AnyPreset, while frame information and calibration are
  // filed under preset 0.
  std::shared_ptr<CBrenorCameraInfoReduceObject> Camera()
  {
    return m_objects.GetTyped<CBrenorCameraInfoReduceObject>(kStream, AnyPreset, false);
  }

  // The count of objects other than the frame information.
  std::size_t OtherObjects() const
  {
    // Frame information is left out of the count because a refused frame may still touch it; what
    // must stay at zero is everything else.
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_objects.GetCount(); ++i)
      if (m_objects.At(i)->GetTypeId() != CFrameInfoReduceObject::ClassTypeId)
        ++count;
    return count;
  }

  CH512Filter m_filter;
  CReduceObjectSet m_objects;
};

// Makes a ramp with a step of 1031 (0x0407), which changes both bytes of a count, so swapped or
// shifted bytes show up. From 100 it runs 100, 1131, 2162. Long ramps wrap at 16 bits: from 5,
// entry 64 is 5 + 65984 = 65989, stored as 453.
std::vector<uint16_t> Counts(std::size_t count, uint16_t first)
{
  std::vector<uint16_t> counts(count);
  for (std::size_t i = 0; i < count; ++i)
    counts[i] = uint16_t(first + 1031 * i);
  return counts;
}

std::string Field(const CFrameInfoReduceObject& info, const char* name)
{
  return info.extraFields.GetValue(name);
}

// Follows one complete frame with a record and no camera block through Decode, then asks the same
// things of the query methods, which must agree with the stored objects.
TEST_F(H512FilterTest, InfraredFrameWithRecordFillsTheStreamObjects)
{
  const uint16_t w = 6, h = 4;
  const std::vector<uint16_t> counts = Counts(size_t(w) * h, 100);
  // The record claims a height of 11 while the frame has 4 rows. The difference lets the check on
  // the stored record tell a corrected height from a copied one.
  SCameraRecord record = qor::test::MakeRecord(w, h + 7, 0x2345);
  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, 0);
  record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, 0);
  record.Put<int16_t>(SCameraRecord::TimeZoneOffset, 60);
  // Bit 15 makes the status word count at all. The two lower bits set here give exactly two true
  // fields, DigitalIn1 and MarkStop; the other three must read F.
  record.Put<uint16_t>(SCameraRecord::MarkBitsOffset, 0x8000 | 0x40 | 0x20);
  Bytes raw = qor::test::BuildInfraredFrame(counts, qor::test::BuildZffTrailer(record));
  // The 0xEE fill makes bytes the decoder failed to write stand out in the comparison.
  Bytes out(size_t(w) * h * 2, 0xEE);
  ASSERT_TRUE(Decode(raw, kPixelFormatH512IrF7M0, w, h, ViewOf(out, EElementType::UInt16, w, h)));
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), counts);

  const auto info = Info();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frame, 0x2345u);
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_TRUE(info->valid);
  EXPECT_EQ(info->time.GetYear(), 1970);
  EXPECT_EQ(info->time.GetMonth(), 1);
  EXPECT_EQ(info->time.GetDay(), 1);
  // None of the four parts can be negative, so a sum of 0 proves that each is 0. It also shows
  // that the zone of 60 minutes does not shift the clock fields.
  EXPECT_EQ(info->time.GetHour() + info->time.GetMinute() + info->time.GetSecond() + info->time.GetMillisecond(), 0);
  EXPECT_EQ(info->time.GetTimeZone(), CDateTime::Utc);
  // The sign turns round on the way: a zone of 60 in the record becomes a UTC offset of -60.
  EXPECT_EQ(info->time.GetUtcOffset(), -60);
  EXPECT_EQ(Field(*info, "DigitalIn1"), "T");
  EXPECT_EQ(Field(*info, "DigitalIn2"), "F");
  EXPECT_EQ(Field(*info, "Mark"), "F");
  EXPECT_EQ(Field(*info, "MarkStart"), "F");
  EXPECT_EQ(Field(*info, "MarkStop"), "T");
  EXPECT_EQ(info->extraFields.GetType("Mark"), "bool");
  EXPECT_EQ(info->extraFields.GetFields().front().name, "DigitalIn1");

  const auto parameters = m_objects.GetObjectParametersForStream(kStream, false);
  ASSERT_TRUE(parameters);
  EXPECT_FLOAT_EQ(parameters->emissivity, 0.95f);
  EXPECT_FLOAT_EQ(parameters->relativeHumidity, 0.45f);
  EXPECT_FLOAT_EQ(parameters->estAtmosphericTransmission, 0.8f);
  EXPECT_TRUE(parameters->override);
  EXPECT_EQ(parameters->editableMask, 255u);
  const auto calibration = Calibration();
  ASSERT_TRUE(calibration);
  EXPECT_TRUE(calibration->valid);
  EXPECT_EQ(calibration->detectorB, 796000);
  EXPECT_EQ(calibration->detectorC, -776);
  EXPECT_EQ(calibration->detectorE, 788);
  EXPECT_FLOAT_EQ(calibration->constants[13], 148.25f);
  const auto camera = Camera();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->valid);
  EXPECT_TRUE(camera->blockValid);
  // The record follows the pixels directly, so there are no camera block bytes to keep: the flag
  // stays false and the 32 extra bytes stay zero.
  EXPECT_FALSE(camera->extraValid);
  EXPECT_EQ(camera->extraData, (std::array<uint8_t, 32>{}));
  // The stored record carries the frame's height.
  SCameraRecord stored;
  stored.bytes = camera->cameraBlock;
  // The filter rewrites the geometry in its stored copy: height 11 becomes 4 and the last row
  // becomes 4 - 1 = 3. The frame counter is kept as it came.
  EXPECT_EQ(stored.Get<uint16_t>(SCameraRecord::HeightOffset), h);
  EXPECT_EQ(stored.Get<uint16_t>(SCameraRecord::LastRowOffset), h - 1);
  EXPECT_EQ(stored.Get<uint16_t>(SCameraRecord::FrameCounterOffset), 0x2345);

  // Queries answer from the frame alone.
  uint8_t preset = 9;
  uint64_t id = 0;
  CDateTime time;
  EXPECT_TRUE(m_filter.GetFrameStamp(ByteSpan(raw), kPixelFormatH512IrF7M0, w, h, preset, id, time));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(id, 0x2345u);
  EXPECT_EQ(time.GetYear(), 1970);
  EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(raw), kPixelFormatH512IrF7M0, w, h, id));
  EXPECT_EQ(id, 0x2345u);
  EXPECT_TRUE(m_filter.GetFrameTime(ByteSpan(raw), kPixelFormatH512IrF7M0, w, h, time));
  EXPECT_EQ(time.GetUtcOffset(), -60);
  bool state = false;
  uint16_t subframe = 9;
  // The event number is an index into the list from GetEventNames: 0 DigitalIn1, 1 DigitalIn2, 2
  // Mark, 3 MarkStart, 4 MarkStop. So this asks for MarkStop, and the query further down for Mark.
  // The subframe starts at 9 to prove that 0 is written.
  EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrF7M0, w, h, 0, 4, state, subframe));
  EXPECT_TRUE(state);
  EXPECT_EQ(subframe, 0);
  EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrF7M0, w, h, 0, 2, state, subframe));
  EXPECT_FALSE(state);
}

TEST_F(H512FilterTest, RecordStatusWordsAndByteOrder)
{
  const uint16_t w = 2, h = 2;
  // Without bit 15 the status yields no event fields; a non-zero word at
  // 1130 clears the status flag.
  SCameraRecord record = qor::test::MakeRecord(w, h, 5);
  record.Put<uint16_t>(SCameraRecord::MarkBitsOffset, 0x00FF);
  record.Put<uint16_t>(1130, 1);
  Bytes raw = qor::test::BuildInfraredFrame(Counts(4, 1), qor::test::BuildZffTrailer(record));
  // With an empty view the filter skips the pixels but still fills the stream objects and answers
  // true, which lets metadata be tested without an output buffer.
  ASSERT_TRUE(Decode(raw, kPixelFormatH512IrFNM0, w, h, EmptyImageView()));
  EXPECT_EQ(Info()->extraFields.GetCount(), 0u);
  EXPECT_FALSE(Info()->valid);
  // Starting from true shows that the query writes false itself. A status word without bit 15 is
  // no failure: the call succeeds and reports the event as not set.
  bool state = true;
  uint16_t subframe = 0;
  EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrFNM0, w, h, 0, 2, state, subframe));
  EXPECT_FALSE(state);

  // A big-endian record is converted before any field is read.
  SCameraRecord bigEndian = qor::test::MakeRecord(w, h, 0x0102);
  // The swap works in place on the record before it goes into the trailer. The counter 0x0102 has
  // two different bytes, so a record read without conversion would give 0x0201 instead.
  qor::file::SwapZffBasicData(bigEndian);
  Bytes swapped = qor::test::BuildInfraredFrame(Counts(4, 1), qor::test::BuildZffTrailer(bigEndian));
  ASSERT_TRUE(Decode(swapped, kPixelFormatH512IrF7M0, w, h, EmptyImageView()));
  EXPECT_EQ(Info()->frame, 0x0102u);
  // The earlier frame left this flag false in the same object, so true here also proves that each
  // decode sets it anew.
  EXPECT_TRUE(Info()->valid);
  EXPECT_FLOAT_EQ(m_objects.GetObjectParametersForStream(kStream, false)->distance, 3.5f);
  uint8_t preset = 0;
  uint64_t id = 0;
  CDateTime time;
  EXPECT_TRUE(m_filter.GetFrameStamp(ByteSpan(swapped), kPixelFormatH512IrF7M0, w, h, preset, id, time));
  EXPECT_EQ(id, 0x0102u);
}

// A flipped frame is turned by 180 degrees, not just mirrored top to bottom: rows {1, 2} and {3,
// 4} come out as {4, 3} and {2, 1}. Reversing the rows alone would give {3, 4, 1, 2}.
TEST_F(H512FilterTest, FlippedFramesAndSwappedCounts)
{
  const std::vector<uint16_t> counts{1, 2, 3, 4};
  const struct
  {
    const char* name;
    SGuid format;
    bool swapped;
    std::vector<uint16_t> expected;
  } cases[] = {
      {"flipped", kPixelFormatH512IrGigEFlipped, false, {4, 3, 2, 1}},
      {"flipped and swapped", kPixelFormatH512IrGigEFlipped, true, {0x0400, 0x0300, 0x0200, 0x0100}},
      {"swapped", kPixelFormatH512IrGigE, true, {0x0100, 0x0200, 0x0300, 0x0400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are the same in every case; the byte order is announced in the trailer alone.
    // With the swap announced, 4 is read from bytes 04 00 as 0x0400, and flipping and swapping
    // combine freely.
    Bytes raw =
        qor::test::BuildInfraredFrame(counts, qor::test::BuildZffTrailer(qor::test::MakeRecord(2, 2), c.swapped));
    Bytes out(8, 0xEE);
    ASSERT_TRUE(Decode(raw, c.format, 2, 2, ViewOf(out, EElementType::UInt16, 2, 2)));
    EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), c.expected);
  }
}

// A camera block between pixels and record takes over the counter and the events. Each row gives
// two event bytes, the three mark fields they lead to, and the status and mark words that the
// filter writes into its stored record. The third row shows the two outputs parting: the second
// event byte sets bits in the stored status, yet the mark fields stay F.
TEST_F(H512FilterTest, CameraBlockEvents)
{
  const struct
  {
    uint8_t events;
    uint8_t secondEvents;
    const char* mark;
    const char* markStart;
    const char* markStop;
    uint16_t status;
    uint32_t markWord;
  } cases[] = {
      {0x06, 0x00, "T", "T", "T", 0x8031, 1},
      {0x01, 0x00, "T", "F", "F", 0x8001, 1},
      {0x00, 0x04, "F", "F", "F", 0x8021, 1},
      {0x00, 0x00, "F", "F", "F", 0x8000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.events) << " " << int(c.secondEvents));
    const Bytes block = qor::test::MakeCameraBlock(c.events, c.secondEvents, 1, 0, 0xBEEF);
    // The record counts 77 and the block 0xBEEF, so the frame number shows which of the two was
    // used.
    Bytes raw =
        qor::test::BuildInfraredFrame(Counts(4, 7), qor::test::BuildZffTrailer(qor::test::MakeRecord(2, 2, 77)), block);
    ASSERT_TRUE(Decode(raw, kPixelFormatH512IrGigE, 2, 2, EmptyImageView()));
    const auto info = Info();
    EXPECT_EQ(info->frame, 0xBEEFu);
    EXPECT_EQ(info->timeSource, TimeSourcePC);
    EXPECT_EQ(Field(*info, "DigitalIn1"), "T");
    EXPECT_EQ(Field(*info, "DigitalIn2"), "F");
    EXPECT_EQ(Field(*info, "Mark"), c.mark);
    EXPECT_EQ(Field(*info, "MarkStart"), c.markStart);
    EXPECT_EQ(Field(*info, "MarkStop"), c.markStop);
    const auto camera = Camera();
    SCameraRecord stored;
    stored.bytes = camera->cameraBlock;
    EXPECT_EQ(stored.Get<uint16_t>(960), 1);
    // In the first row the event byte 0x06 has bit 0 clear, yet start and stop together also set
    // Mark, giving 0x8000 + 0x20 + 0x10 + 0x01 = 0x8031. The mark word at 968 is 1 in the rows
    // whose status has an event bit and 0 where only bit 15 is set.
    EXPECT_EQ(stored.Get<uint16_t>(964), c.status);
    EXPECT_EQ(stored.Get<uint32_t>(968), c.markWord);
    EXPECT_TRUE(camera->extraValid);
    // The block is kept byte for byte as extra data, apart from the values merged into the record.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), camera->extraData.begin()));

    uint8_t preset = 0;
    uint64_t id = 0;
    CDateTime time;
    EXPECT_TRUE(m_filter.GetFrameStamp(ByteSpan(raw), kPixelFormatH512IrGigE, 2, 2, preset, id, time));
    EXPECT_EQ(id, 0xBEEFu);
    bool state = false;
    uint16_t subframe = 0;
    EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrGigE, 2, 2, 0, 0, state, subframe));
    EXPECT_TRUE(state);
    EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrGigE, 2, 2, 0, 3, state, subframe));
    EXPECT_EQ(state, std::string(c.markStart) == "T");
    // Index 5 is one past the five event names. The query still answers true and reports the state
    // as false, so a caller cannot use the return value to detect a bad index.
    EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrGigE, 2, 2, 0, 5, state, subframe));
    EXPECT_FALSE(state);
  }
}

TEST_F(H512FilterTest, RecordRightBehindThePixelsWinsOverACameraBlock)
{
  // The trailer's bytes 32 to 35 also read "ZFF\0": as a frame it has no
  // camera block, while the event query takes its first 32 bytes as one.
  Bytes trailer = qor::test::BuildZffTrailer(qor::test::MakeRecord(2, 2, 42));
  // Four bytes are copied from a three-letter literal, so its terminating zero completes the
  // magic.
  std::memcpy(trailer.data() + 32, "ZFF", 4);
  trailer[10] = 1; // DigitalIn1 as a camera block
  Bytes raw = qor::test::BuildInfraredFrame(Counts(4, 7), trailer);
  ASSERT_TRUE(Decode(raw, kPixelFormatH512IrF7M0, 2, 2, EmptyImageView()));
  // Decode looks for the record directly behind the pixels first, and having found it there
  // neither reads a counter from a block nor marks the extra data valid.
  EXPECT_EQ(Info()->frame, 42u);
  EXPECT_FALSE(Camera()->extraValid);
  bool state = false;
  uint16_t subframe = 0;
  EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatH512IrF7M0, 2, 2, 0, 0, state, subframe));
  EXPECT_TRUE(state);
}

// The option lives in the factory singleton, not in the filter. With it on, both counters appear
// as separate fields: 9 from the record and 300 from the camera block.
TEST_F(H512FilterTest, ExtraFieldsOption)
{
  CFilterFactory& factory = CFilterFactory::GetInstance();
  factory.SetExtraFields(1);
  Bytes raw = qor::test::BuildInfraredFrame(Counts(4, 7), qor::test::BuildZffTrailer(qor::test::MakeRecord(2, 2, 9)),
                                            qor::test::MakeCameraBlock(0, 0, 0, 0, 300));
  const bool ok = Decode(raw, kPixelFormatH512IrGigE, 2, 2, EmptyImageView());
  // The option is put back before the result is asserted. A failing ASSERT leaves the test at once
  // and would otherwise leave the option on for the tests that run after it in the same process.
  factory.SetExtraFields(0);
  ASSERT_TRUE(ok);
  const auto info = Info();
  EXPECT_EQ(Field(*info, "CamFrameCounter"), "9");
  EXPECT_EQ(info->extraFields.GetUnit("CamFrameCounter"), "counter");
  EXPECT_EQ(Field(*info, "ExtraFrameCounter"), "300");
  EXPECT_EQ(info->extraFields.GetType("CamTime"), "ascii");
  EXPECT_FALSE(Field(*info, "CamTime").empty());
}

// Frames the infrared path refuses: nothing but the frame information is
// touched and the counter stays.
TEST_F(H512FilterTest, RefusedInfraredFrames)
{
  const uint16_t w = 4, h = 2;
  const std::vector<uint16_t> counts = Counts(8, 1);
  const Bytes good = qor::test::BuildInfraredFrame(counts, qor::test::BuildZffTrailer(qor::test::MakeRecord(w, h, 17)));
  // The pixels take 2 * 4 * 2 = 16 bytes, so offsets passed to the helper below count from byte 16
  // of the frame.
  const std::size_t trailerAt = 2 * w * h;
  // Returns a copy of the good frame with one 32-bit trailer word replaced, so each case differs
  // from a valid frame in a single respect.
  const auto patched = [&](std::size_t offset, uint32_t value) {
    Bytes raw = good;
    std::memcpy(raw.data() + trailerAt + offset, &value, 4);
    return raw;
  };
  Bytes out(2 * w * h, 0xEE);
  Bytes small(2 * w * h - 2, 0xEE);
  // The first two cases cut the frame at 1 and at 90 trailer bytes. The offset 0xFFFFFF00 is large
  // enough that adding 2428 in 32 bits wraps to 2172, so the bounds check must not be done that
  // way; 193 instead starts inside the frame and ends past it. The words at 64 and 96 belong to
  // two directory entries 32 bytes apart. In the last two cases the frame is good and the view is
  // wrong.
  const struct
  {
    const char* name;
    Bytes raw;
    TypedImageView view;
  } cases[] = {
      {"no magic", Bytes(good.begin(), good.begin() + trailerAt + 1), EmptyImageView()},
      {"header cut", Bytes(good.begin(), good.begin() + trailerAt + 90), EmptyImageView()},
      {"record beyond the frame", patched(qor::test::kTrailerRecordOffsetWord, 0xFFFFFF00u), EmptyImageView()},
      {"record reaching past the frame", patched(qor::test::kTrailerRecordOffsetWord, 193), EmptyImageView()},
      {"first entry not basic data", patched(64, 33), EmptyImageView()},
      {"second entry not pixels", patched(96, 2), EmptyImageView()},
      {"UInt8 view", good, ViewOf(out, EElementType::UInt8, w, h)},
      {"view too small", good, ViewOf(small, EElementType::UInt16, w - 1, h)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes raw = c.raw;
    EXPECT_FALSE(Decode(raw, kPixelFormatH512IrF7M0, w, h, c.view));
    EXPECT_EQ(OtherObjects(), 0u);
    uint64_t id = 0;
    // For a colour format this query returns the filter's own counter without needing any frame
    // bytes, which makes it a way to look at the counter. Still 0 means the refused frame did not
    // advance it.
    EXPECT_TRUE(m_filter.GetFrameId({}, kPixelFormatH512Uyvy, w, h, id));
    EXPECT_EQ(id, 0u);
  }
  // Both buffers keep their fill, so a refusal for a wrong view comes before the first pixel is
  // written.
  EXPECT_EQ(out, Bytes(out.size(), 0xEE));
  EXPECT_EQ(small, Bytes(small.size(), 0xEE));

  // A record shorter than 2428 bytes is read over zeros (the counter at 24
  // is cut away).
  Bytes shortRecord = patched(qor::test::kTrailerRecordSizeWord, 24);
  // With the size word at 24 the record supplies bytes 0 to 23, so its counter of 17 is never
  // reached and 0 is read from the zeros. The frame is accepted all the same.
  EXPECT_TRUE(Decode(shortRecord, kPixelFormatH512IrF7M0, w, h, EmptyImageView()));
  EXPECT_EQ(Info()->frame, 0u);

  // The queries refuse short and unknown frames as well.
  Bytes cut(good.begin(), good.begin() + trailerAt + 63);
  uint8_t preset = 0;
  uint64_t id = 0;
  CDateTime time;
  EXPECT_FALSE(m_filter.GetFrameStamp(ByteSpan(cut), kPixelFormatH512IrF7M0, w, h, preset, id, time));
  EXPECT_FALSE(m_filter.GetFrameTime(ByteSpan(cut), kPixelFormatH512IrF7M0, w, h, time));
  Bytes beyond = patched(qor::test::kTrailerRecordOffsetWord, 0xFFFFFF00u);
  EXPECT_FALSE(m_filter.GetFrameStamp(ByteSpan(beyond), kPixelFormatH512IrF7M0, w, h, preset, id, time));
  TypedImageView direct;
  // The direct view needs the pixels and no trailer. With 52 rows it would take 416 bytes of a
  // 79-byte buffer and is refused; with 2 rows the same cut frame passes, although the stamp
  // queries above refuse it.
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(cut), kPixelFormatH512IrF7M0, w, h + 50, direct));
  ASSERT_TRUE(m_filter.GetDirectView(ByteSpan(cut), kPixelFormatH512IrF7M0, w, h, direct));
  // The view points into the caller's buffer and copies nothing, so it is usable just as long as
  // that buffer lives.
  EXPECT_EQ(direct.data, cut.data());
  EXPECT_EQ(direct.byteSize, 2u * w * h);
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(cut), kPixelFormatH512Uyvy, w, h, direct));
  Bytes anything(64);
  // A pixel format that is not one of this filter's own is refused, whatever the frame holds.
  EXPECT_FALSE(Decode(anything, kPixelFormatF7M0, 2, 2, EmptyImageView()));
}

// A compressed frame is a 4-byte length, the JPEG-LS stream and then the trailer. Its frame number
// is not the record's 1234 but the filter's counter, so the expected numbers below follow the
// calls: decodes take 0, 1 and 2, and the queries take none.
TEST_F(H512FilterTest, JpegLsFrames)
{
  const uint16_t w = 16, h = 8;
  const std::vector<uint16_t> counts = Counts(size_t(w) * h, 5);
  const Bytes stream = qor::test::EncodeJpegLs(qor::test::BytesOf(counts), w, h, 16);
  SCameraRecord record = qor::test::MakeRecord(w, h, 1234);
  // 86400 seconds are exactly one day after the epoch, so the expected day is 2.
  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, 86400);
  record.Put<uint16_t>(SCameraRecord::MarkBitsOffset, 0x8001);
  Bytes raw = qor::test::BuildJpegLsFrame(stream, qor::test::BuildZffTrailer(record));
  // A stored override value replaces the record's float at 1116.
  auto camera = m_objects.GetTyped<CBrenorCameraInfoReduceObject>(kStream, AnyPreset, true);
  camera->extraValue = 12.5;

  Bytes out(size_t(w) * h * 2, 0xEE);
  ASSERT_TRUE(Decode(raw, kPixelFormatZ9xIrMjls, w, h, ViewOf(out, EElementType::UInt16, w, h)));
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), counts);
  auto info = Info();
  EXPECT_EQ(info->frame, 0u); // the filter's own counter
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_EQ(info->time.GetDay(), 2);
  EXPECT_EQ(Field(*info, "Mark"), "T");
  SCameraRecord stored;
  stored.bytes = Camera()->cameraBlock;
  EXPECT_FLOAT_EQ(stored.Get<float>(1116), 12.5f);
  EXPECT_FALSE(Camera()->extraValid);
  EXPECT_TRUE(Calibration()->valid);

  // The same bytes under the no-time format are stamped by the computer's clock, although the
  // record still holds a time.
  ASSERT_TRUE(Decode(raw, kPixelFormatZ9xIrMjlsNoTime, w, h, EmptyImageView()));
  info = Info();
  EXPECT_EQ(info->frame, 1u);
  EXPECT_EQ(info->timeSource, TimeSourcePC);

  uint8_t preset = 0;
  uint64_t id = 0;
  CDateTime time;
  EXPECT_TRUE(m_filter.GetFrameStamp(ByteSpan(raw), kPixelFormatZ9xIrMjls, w, h, preset, id, time));
  // After two decodes the stamp query gives 2, the number the next frame will get, and does not
  // use it up: the broken frame decoded below is stored as number 2.
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(time.GetDay(), 2);
  EXPECT_TRUE(m_filter.GetFrameTime(ByteSpan(raw), kPixelFormatZ9xIrMjls, w, h, time));
  EXPECT_EQ(time.GetDay(), 2);
  bool state = false;
  uint16_t subframe = 0;
  EXPECT_TRUE(m_filter.GetEventState(ByteSpan(raw), kPixelFormatZ9xIrMjls, w, h, 0, 2, state, subframe));
  EXPECT_TRUE(state);

  // A stream that does not decode: the metadata is written, the counter
  // advanced, the answer false.
  Bytes broken = raw;
  // The length and the first 30 bytes of the stream stay intact, so the frame still splits into
  // its parts and its trailer is found; the failure comes from decoding the stream.
  std::fill(broken.begin() + 4 + 30, broken.begin() + 4 + long(stream.size()), 0xFF);
  EXPECT_FALSE(Decode(broken, kPixelFormatZ9xIrMjls, w, h, ViewOf(out, EElementType::UInt16, w, h)));
  EXPECT_EQ(Info()->frame, 2u);
  // A stream of another size is not decoded.
  const Bytes other = qor::test::EncodeJpegLs(qor::test::BytesOf(Counts(size_t(w) * h, 5)), h, w, 16);
  Bytes turned = qor::test::BuildJpegLsFrame(other, qor::test::BuildZffTrailer(record));
  EXPECT_FALSE(Decode(turned, kPixelFormatZ9xIrMjls, w, h, ViewOf(out, EElementType::UInt16, w, h)));

  // A length that points beyond the frame is refused before anything else.
  Bytes longer = raw;
  // Byte 0 is the highest byte of the length, so 0x7F raises it above two billion, far past the
  // end of the buffer.
  longer[0] = 0x7F;
  const uint16_t before = uint16_t(Info()->frame);
  EXPECT_FALSE(Decode(longer, kPixelFormatZ9xIrMjls, w, h, EmptyImageView()));
  EXPECT_EQ(Info()->frame, before);
  EXPECT_FALSE(m_filter.GetFrameStamp(ByteSpan(longer), kPixelFormatZ9xIrMjls, w, h, preset, id, time));
  EXPECT_FALSE(m_filter.GetEventState(ByteSpan(longer), kPixelFormatZ9xIrMjls, w, h, 0, 2, state, subframe));
  // Two bytes cannot even hold the 4-byte length, so the length itself must not be read before the
  // size is checked.
  Bytes tiny{0, 0};
  EXPECT_FALSE(m_filter.GetFrameTime(ByteSpan(tiny), kPixelFormatZ9xIrMjlsNoTime, w, h, time));
}

// Covers the formats that carry no record. They get the computer's clock, the filter's counter and
// no extra fields, and the one object set shows how they act on a stream that had infrared frames
// before.
TEST_F(H512FilterTest, ColourFrames)
{
  const uint16_t w = 4, h = 3;
  // BGR bottom-up: output row r is stored row h - 1 - r, each pixel reversed.
  Bytes bgr(size_t(w) * h * 3);
  std::iota(bgr.begin(), bgr.end(), uint8_t(0));
  Bytes expected;
  // Each byte of the source equals its index, so the result can be worked out by hand: the first
  // output pixel comes from row 2, column 0, at index 3 * (2 * 4 + 0) = 24, and reads 26, 25, 24.
  for (int r = h - 1; r >= 0; --r)
    for (int c = 0; c < w; ++c)
      for (int k : {2, 1, 0})
        expected.push_back(bgr[size_t(3 * (r * w + c) + k)]);
  Bytes out(bgr.size(), 0xEE);

  // A stream whose infrared frames made the calibration valid loses it.
  Bytes ir =
      qor::test::BuildInfraredFrame(Counts(size_t(w) * h, 1), qor::test::BuildZffTrailer(qor::test::MakeRecord(w, h)));
  ASSERT_TRUE(Decode(ir, kPixelFormatH512IrF7M0, w, h, EmptyImageView()));
  ASSERT_TRUE(Calibration()->valid);
  ASSERT_TRUE(Decode(bgr, kPixelFormatH512Bgr, w, h, ViewOf(out, EElementType::RGB24, w, h)));
  EXPECT_EQ(out, expected);
  // The objects stay in the set and just lose their valid flag, so users of the stream must test
  // the flag and not the pointer.
  EXPECT_FALSE(Calibration()->valid);
  EXPECT_FALSE(Camera()->valid);
  // The infrared frame before this one took number 0 from the filter's counter, even though its
  // own information showed the record's number.
  EXPECT_EQ(Info()->frame, 1u);
  EXPECT_EQ(Info()->timeSource, TimeSourcePC);
  EXPECT_EQ(Info()->extraFields.GetCount(), 0u);

  // UYVY and YUY2 by the integer conversion.
  Bytes pairs(size_t(w) * h * 2);
  for (std::size_t i = 0; i < pairs.size(); ++i)
    pairs[i] = uint8_t(i * 37 + 16);
  for (const auto& [format, layout] : {std::pair{kPixelFormatH512Uyvy, qor::test::kUyvyPairs},
                                       std::pair{kPixelFormatH512Yuy2, qor::test::kYuy2Pairs}}) {
    Bytes reference(size_t(w) * h * 3);
    qor::test::ReferenceYuvRun(reference, 0, pairs.data(), size_t(w) * h, false, layout);
    ASSERT_TRUE(Decode(pairs, format, w, h, ViewOf(out, EElementType::RGB24, w, h)));
    EXPECT_EQ(out, reference);
  }
  // UYVY took number 2 and YUY2 number 3.
  EXPECT_EQ(Info()->frame, 3u);

  // Motion JPEG through the codec.
  Bytes flat(size_t(w) * h * 3, 200);
  Bytes jpeg = qor::test::EncodeJpeg(flat, EElementType::RGB24, w, h);
  ASSERT_TRUE(Decode(jpeg, kPixelFormatZ9xScreenMjpg, w, h, ViewOf(out, EElementType::RGB24, w, h)));
  // JPEG is lossy, so even a flat picture of 200 is allowed to differ by 2.
  for (uint8_t b : out)
    ASSERT_NEAR(b, 200, 2);

  // Refused: a short frame, a view of another type; a stream without
  // calibration gets none.
  CReduceObjectSet fresh;
  // One byte short: 35 of the 36 bytes that 4 by 3 pixels need.
  Bytes cut(bgr.begin(), bgr.end() - 1);
  uint8_t preset = 0;
  EXPECT_FALSE(m_filter.Decode(ByteSpan(cut), kPixelFormatH512Bgr, w, h, 0, ViewOf(out, EElementType::RGB24, w, h),
                               fresh, preset));
  EXPECT_FALSE(m_filter.Decode(ByteSpan(bgr), kPixelFormatH512Bgr, w, h, 0, ViewOf(out, EElementType::UInt16, w, h),
                               fresh, preset));
  EXPECT_TRUE(m_filter.Decode(ByteSpan(bgr), kPixelFormatH512Bgr, w, h, 0, EmptyImageView(), fresh, preset));
  // A colour frame invalidates calibration and camera objects that exist but does not create
  // missing ones, so the count stays at 1.
  EXPECT_EQ(fresh.GetCount(), 1u); // the frame information only
}

// A superframe is all its images in a row, followed by one camera block and one record. Extracting
// a frame has to join its image to a copy of that shared tail, so that the result can be read as a
// normal frame.
TEST_F(H512FilterTest, SuperframesShareTheirTrailer)
{
  const uint16_t w = 2, h = 1;
  const Bytes block = qor::test::MakeCameraBlock(0, 0, 0, 0, 0x1234);
  const Bytes trailer = qor::test::BuildZffTrailer(qor::test::MakeRecord(w, h));
  // Two frames of two counts, then the block and the record.
  Bytes super = qor::test::BytesOf(std::vector<uint16_t>{1, 2, 3, 4});
  super.insert(super.end(), block.begin(), block.end());
  super.insert(super.end(), trailer.begin(), trailer.end());
  const std::size_t tail = block.size() + trailer.size();

  Bytes frame(4 + tail, 0);
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatH512IrF7M0, w, h, 2, 1, ByteSpan(frame)));
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(Bytes(frame.begin(), frame.begin() + 4)), (std::vector<uint16_t>{3, 4}));
  // The block's counter is at bytes 12 and 13, high byte first. For two frames it is doubled and
  // the index added, so that neighbours get different numbers: 0x1234 * 2 + 1 = 0x2469.
  EXPECT_EQ(frame[4 + 12], 0x24);
  EXPECT_EQ(frame[4 + 13], 0x69);
  // The record behind the 32-byte block is copied unchanged.
  EXPECT_TRUE(std::equal(trailer.begin(), trailer.end(), frame.begin() + 4 + 32));

  // Other counts keep the counter; formats outside the three keep it too.
  Bytes three = qor::test::BytesOf(std::vector<uint16_t>{1, 2, 3, 4, 5, 6});
  three.insert(three.end(), block.begin(), block.end());
  three.insert(three.end(), trailer.begin(), trailer.end());
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(three), kPixelFormatH512IrF7M0, w, h, 3, 2, ByteSpan(frame)));
  // Frame 2 of three starts at byte 8, where the count 5 is stored.
  EXPECT_EQ(frame[0], 5);
  EXPECT_EQ(frame[4 + 12], 0x12);
  EXPECT_EQ(frame[4 + 13], 0x34);
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatH512IrFNM0, w, h, 2, 1, ByteSpan(frame)));
  EXPECT_EQ(frame[4 + 13], 0x34);

  // Refused: a buffer without room for the trailer, a frame beyond the
  // superframe, a superframe shorter than its frames.
  Bytes tight(4 + tail - 1);
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatH512IrF7M0, w, h, 2, 1, ByteSpan(tight)));
  // Frame indices start at 0, so with two frames index 2 is already out of range.
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatH512IrF7M0, w, h, 2, 2, ByteSpan(frame)));
  Bytes shortSuper(7);
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(shortSuper), kPixelFormatH512IrF7M0, w, h, 2, 0, ByteSpan(frame)));
  // Without a trailer magic the copy is made but not answered true.
  Bytes bare = qor::test::BytesOf(std::vector<uint16_t>{1, 2, 3, 4, 0, 0});
  // The return value therefore does not tell whether the target was written: after false its
  // contents may have changed.
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(bare), kPixelFormatH512IrGigE, w, h, 2, 0, ByteSpan(frame)));
  // One frame per block: the plain copy.
  Bytes one(3, 0);
  // With one frame no trailer is looked for and the target's size limits the copy. Three bytes
  // take the count 1 (01 00) and the low byte of the count 2.
  EXPECT_TRUE(m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatH512IrF7M0, w, h, 1, 0, ByteSpan(one)));
  EXPECT_EQ(one, (Bytes{1, 0, 2}));
}

// These answers depend on the format alone. They have to match what decoding does: formats stamped
// by the computer's clock report no frame time, and formats numbered by the filter's counter
// report no frame id.
TEST_F(H512FilterTest, FormatQueries)
{
  EXPECT_STREQ(m_filter.GetName(), "H512");
  // The old entry proves that the list is cleared first. A format without events is no error: the
  // call answers true with an empty list.
  std::vector<std::string> names{"stale"};
  EXPECT_TRUE(m_filter.GetEventNames(kPixelFormatH512Uyvy, names));
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(m_filter.GetEventNames(kPixelFormatZ9xIrMjls, names));
  EXPECT_EQ(names, (std::vector<std::string>{"DigitalIn1", "DigitalIn2", "Mark", "MarkStart", "MarkStop"}));

  const struct
  {
    SGuid format;
    bool directView, frameTime, frameId, compressed;
  } cases[] = {
      {kPixelFormatH512IrF7M0, true, true, true, false},      {kPixelFormatH512IrFNM0, true, true, true, false},
      {kPixelFormatH512IrGigE, true, false, true, false},     {kPixelFormatH512IrGigEFlipped, true, false, true, false},
      {kPixelFormatH512Uyvy, false, false, false, false},     {kPixelFormatH512Bgr, false, false, false, false},
      {kPixelFormatZ9xIrMjls, false, true, false, true},      {kPixelFormatZ9xIrMjlsNoTime, false, false, false, true},
      {kPixelFormatZ9xScreenMjpg, false, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_filter.HasDirectView(c.format), c.directView);
    EXPECT_EQ(m_filter.HasFrameTime(c.format), c.frameTime);
    EXPECT_EQ(m_filter.HasFrameId(c.format), c.frameId);
    EXPECT_EQ(m_filter.IsCompressed(c.format), c.compressed);
    // Compressed formats are exactly those whose frame size varies, so one expected column serves
    // both queries.
    EXPECT_EQ(m_filter.HasVariableFrameSize(c.format), c.compressed);
  }
  EXPECT_EQ(m_filter.GetFrameIdMask(), 0xFFFFu);

  // The counter wraps after 65535; queries on other formats read it.
  Bytes colour(2 * 2 * 2);
  // 65536 decodes use up the numbers 0 to 65535. The last frame is stored as 65535 and the counter
  // then stands at 0 again, which the query below reads. Frames of 8 bytes and an empty view keep
  // the loop cheap.
  for (int i = 0; i < 65536; ++i)
    ASSERT_TRUE(Decode(colour, kPixelFormatH512Yuy2, 2, 2, EmptyImageView()));
  EXPECT_EQ(Info()->frame, 65535u);
  uint64_t id = 1;
  EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(colour), kPixelFormatH512Yuy2, 2, 2, id));
  EXPECT_EQ(id, 0u);
}

} // namespace
