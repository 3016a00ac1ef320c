/*
 * Checks how the Nemtra and QJ430 filters decode infrared and colour frames, where an infrared
 * frame carries a camera trailer directly behind its counts. The helpers build such a frame in
 * memory: a record is timed, cut to trailer length in either byte order and appended to a ramp of
 * counts. The fixture passes the buffer through Decode and then reads back what was stored in its
 * reduce object set. Decode changes the trailer inside the raw buffer and the filters keep a frame
 * counter, so the order of calls matters for both.
 */
#include "core/decode/NemtraFilter.h"
#include "core/decode/QJ430Filter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/CameraFilterTestSupport.h"
#include "core/tests/decode/YuvTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qor;
using namespace qor::reduce;
using qor::file::SCameraRecord;
using qor::test::Bytes;
using qor::test::GetAt;
using qor::test::ViewOf;

namespace {

constexpr uint16_t kStream = 1;
constexpr std::size_t kTrailer = kShortCameraTrailerSize;

// The first 1148 bytes of a camera record, in the camera's byte order when
// big-endian.
Bytes ShortTrailer(SCameraRecord record, bool bigEndian)
{
  // record is taken by value, so the swap does not reach the caller's copy. It comes before the
  // cut because it works on a whole record.
  if (bigEndian)
    file::SwapZffBasicData(record);
  return Bytes(record.bytes.begin(), record.bytes.begin() + kTrailer);
}

SCameraRecord TimedRecord(uint16_t width, uint16_t height, uint16_t counter)
{
  SCameraRecord record = qor::test::MakeRecord(width, height, counter);
  // 90000 seconds are one day and one hour, which the tests read back as day 2, hour 1. The zone
  // of -120 comes back with its sign turned, as a UTC offset of 120.
  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, 86400 + 3600);
  record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, 250);
  record.Put<int16_t>(SCameraRecord::TimeZoneOffset, -120);
  // A non-zero filler, so that the clearing of word 22 by a decode can be seen.
  record.Put<uint16_t>(22, 0x5555);
  return record;
}

Bytes UyvyReference(const Bytes& pairs, std::size_t pixels)
{
  // UYVY packs two pixels into four bytes, so pairs has to hold 2 * pixels bytes, while the RGB
  // result takes three bytes a pixel.
  Bytes out(3 * pixels, 0);
  qor::test::ReferenceYuvRun(out, 0, pairs.data(), pixels, false, qor::test::kUyvyPairs);
  return out;
}

Bytes InfraredFrame(const std::vector<uint16_t>& counts, const Bytes& trailer)
{
  Bytes frame = qor::test::BytesOf(counts);
  // There is no gap between the two parts: the trailer starts at byte 2 * counts.size(), which is
  // where the tests look for it.
  frame.insert(frame.end(), trailer.begin(), trailer.end());
  return frame;
}

class ShortTrailerFilterTest : public ::testing::Test
{
protected:
  // The returned instance is dropped. The call makes sure the factory has been asked for before a
  // test uses a filter that it builds itself.
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(IFilter& filter, Bytes& raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView view)
  {
    // Starts away from 0, so the check below shows that a successful Decode wrote the preset.
    // After a refusal the value is not looked at.
    uint8_t preset = 6;
    const bool ok = filter.Decode(ByteSpan(raw), format, width, height, kStream, view, m_objects, preset);
    if (ok) {
      EXPECT_EQ(preset, 0);
    }
    return ok;
  }

  std::shared_ptr<CFrameInfoReduceObject> Info() { return m_objects.GetFrameInfoForStream(kStream, 0, false); }
  std::shared_ptr<CBrenorFactoryCalReduceObject> Calibration()
  {
    return m_objects.GetTyped<CBrenorFactoryCalReduceObject>(kStream, 0, false);
  }
  // Looked up under AnyPreset, unlike the frame info and the calibration, which are asked for
  // under preset 0.
  std::shared_ptr<CBrenorCameraInfoReduceObject> Camera()
  {
    return m_objects.GetTyped<CBrenorCameraInfoReduceObject>(kStream, AnyPreset, false);
  }

  // Lives as long as one test, so a later frame meets the objects that an earlier one stored. The
  // tests for a withdrawn calibration depend on this.
  CReduceObjectSet m_objects;
};

// Feeds the same record once in host order and once big-endian and expects equal results, so the
// byte order must be found from the trailer itself.
TEST_F(ShortTrailerFilterTest, NemtraInfraredFramesTakeCounterTimeAndCalibrationFromTheTrailer)
{
  const uint16_t w = 4, h = 3;
  const auto counts = qor::test::RampCounts(size_t(w) * h, 3);
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    CNemtraFilter filter;
    Bytes raw = InfraredFrame(counts, ShortTrailer(TimedRecord(w, h, 0x1234), bigEndian));
    Bytes out(size_t(w) * h * 2, 0);
    ASSERT_TRUE(Decode(filter, raw, kPixelFormatNemtraIr, w, h, ViewOf(out, EElementType::UInt16, w, h)));
    EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), counts);

    // The trailer is left in host order with its word 22 cleared; a second
    // Decode finds it so and does not convert it back.
    const std::size_t t = out.size();
    // With 4 x 3 counts of two bytes the trailer starts at byte 24. Its first word reads 2 in host
    // order; left unswapped, it would read 0x0200.
    EXPECT_EQ(GetAt<uint16_t>(raw, t), 2);
    EXPECT_EQ(GetAt<uint16_t>(raw, t + 22), 0);
    EXPECT_EQ(GetAt<uint16_t>(raw, t + 24), 0x1234);
    ASSERT_TRUE(Decode(filter, raw, kPixelFormatNemtraIr, w, h, EmptyImageView()));

    const auto info = Info();
    // The second Decode has run by now, on a trailer already in host order. Had it swapped again,
    // the counter would read 0x3412 instead of 0x1234.
    EXPECT_EQ(info->frame, 0x1234u);
    EXPECT_EQ(info->timeSource, TimeSourceCamera);
    EXPECT_EQ(info->time.GetDay(), 2);
    EXPECT_EQ(info->time.GetHour(), 1);
    EXPECT_EQ(info->time.GetMillisecond(), 250);
    EXPECT_EQ(info->time.GetUtcOffset(), 120);
    EXPECT_TRUE(info->extraFields.GetFields().empty());
    EXPECT_TRUE(Calibration()->valid);
    EXPECT_FLOAT_EQ(Calibration()->detectorA, 792.25f);
    EXPECT_FLOAT_EQ(m_objects.GetObjectParametersForStream(kStream, false)->emissivity, 0.95f);
    const auto camera = Camera();
    EXPECT_TRUE(camera->valid);
    EXPECT_FALSE(camera->blockValid);
    EXPECT_FALSE(camera->extraValid);
    // The stored block matches the raw trailer as it stands now, in host order and with word 22
    // cleared. The trailer is shorter than the block, so the remainder has to be 0 and blockValid
    // stays false.
    EXPECT_TRUE(std::equal(camera->cameraBlock.begin(), camera->cameraBlock.begin() + kTrailer, raw.begin() + t));
    EXPECT_TRUE(std::all_of(camera->cameraBlock.begin() + kTrailer, camera->cameraBlock.end(),
                            [](uint8_t b) { return b == 0; }));
  }
}

// Colour frames have no trailer, so their number comes from the filter and their time from the
// computer. Infrared frames in between do not use up a number: the order infrared, colour,
// infrared, colour gives the colour frames 0 and 1, while the infrared frame keeps its 77.
TEST_F(ShortTrailerFilterTest, NemtraColourFramesNumberThemselvesAndWithdrawTheCalibration)
{
  const uint16_t w = 4, h = 2;
  CNemtraFilter filter;
  Bytes ir = InfraredFrame(qor::test::RampCounts(size_t(w) * h, 1), ShortTrailer(TimedRecord(w, h, 77), true));
  Bytes colour(size_t(w) * h * 2);
  for (std::size_t i = 0; i < colour.size(); ++i)
    colour[i] = uint8_t(16 + 13 * i);
  const Bytes expected = UyvyReference(colour, size_t(w) * h);
  Bytes rgb(size_t(w) * h * 3, 0);

  // Decoded first so that a valid calibration is in the set; otherwise the colour frame would have
  // nothing to withdraw.
  ASSERT_TRUE(Decode(filter, ir, kPixelFormatNemtraIr, w, h, EmptyImageView()));
  ASSERT_TRUE(Decode(filter, colour, kPixelFormatNemtraUyvy, w, h, ViewOf(rgb, EElementType::RGB24, w, h)));
  EXPECT_EQ(rgb, expected);
  EXPECT_FALSE(Calibration()->valid);
  EXPECT_FALSE(Camera()->valid);
  EXPECT_EQ(Info()->frame, 0u);
  EXPECT_EQ(Info()->timeSource, TimeSourcePC);
  ASSERT_TRUE(Decode(filter, ir, kPixelFormatNemtraIr, w, h, EmptyImageView()));
  EXPECT_TRUE(Calibration()->valid);
  EXPECT_EQ(Info()->frame, 77u);
  ASSERT_TRUE(Decode(filter, colour, kPixelFormatNemtraUyvy, w, h, EmptyImageView()));
  EXPECT_EQ(Info()->frame, 1u);

  uint8_t preset = 1;
  uint64_t id = 9;
  CDateTime time;
  // For a colour frame the stamp reports id 0, whatever the counter holds, while GetFrameId
  // answers with the number the next frame would get, here 2.
  EXPECT_TRUE(filter.GetFrameStamp(ByteSpan(colour), kPixelFormatNemtraUyvy, w, h, preset, id, time));
  EXPECT_EQ(id, 0u);
  EXPECT_TRUE(filter.GetFrameId(ByteSpan(colour), kPixelFormatNemtraUyvy, w, h, id));
  EXPECT_EQ(id, 2u);
}

TEST_F(ShortTrailerFilterTest, NemtraQueriesAndRefusals)
{
  const uint16_t w = 3, h = 2;
  CNemtraFilter filter;
  // The counter 0x0102 has two different bytes, so a read in the wrong order would give 0x0201.
  Bytes raw = InfraredFrame(qor::test::RampCounts(size_t(w) * h, 1), ShortTrailer(TimedRecord(w, h, 0x0102), true));
  // The id of a trailer in camera order reads big-endian, in host order as
  // it stands after a decode.
  uint64_t id = 0;
  ASSERT_TRUE(filter.GetFrameId(ByteSpan(raw), kPixelFormatNemtraIr, w, h, id));
  EXPECT_EQ(id, 0x0102u);
  CDateTime time;
  uint8_t preset = 3;
  ASSERT_TRUE(filter.GetFrameStamp(ByteSpan(raw), kPixelFormatNemtraIr, w, h, preset, id, time));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(id, 0x0102u);
  EXPECT_EQ(time.GetHour(), 1);
  // Asked again after the stamp read, to show that the stamp read leaves the buffer in a state
  // from which the id still comes out right.
  ASSERT_TRUE(filter.GetFrameId(ByteSpan(raw), kPixelFormatNemtraIr, w, h, id));
  EXPECT_EQ(id, 0x0102u);

  Bytes out(size_t(w) * h * 2);
  // One byte short, so the trailer is no longer whole. The short colour frame further down lacks
  // one byte in the same way, 11 instead of 12.
  Bytes shortRaw(raw.begin(), raw.end() - 1);
  EXPECT_FALSE(Decode(filter, shortRaw, kPixelFormatNemtraIr, w, h, EmptyImageView()));
  EXPECT_FALSE(filter.GetFrameTime(ByteSpan(shortRaw), kPixelFormatNemtraIr, w, h, time));
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatNemtraIr, w, h, ViewOf(out, EElementType::RGB24, 1, 1)));
  // The element type is right here, but the view is one row too low: it has to match the frame's
  // size.
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatNemtraIr, w, h, ViewOf(out, EElementType::UInt16, w, h - 1)));
  Bytes shortColour(size_t(w) * h * 2 - 1);
  Bytes rgb(size_t(w) * h * 3);
  EXPECT_FALSE(Decode(filter, shortColour, kPixelFormatNemtraUyvy, w, h, ViewOf(rgb, EElementType::RGB24, w, h)));
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatQJ430Ir, w, h, EmptyImageView()));
}

TEST_F(ShortTrailerFilterTest, QJ430InfraredFramesGetTheirGeometryAndTheFilterCounter)
{
  const uint16_t w = 5, h = 2;
  CQJ430Filter filter;
  SCameraRecord record = TimedRecord(w, h, 999);
  // Wrong on purpose: the trailer claims a width of 1, and the decode has to overwrite that with
  // the geometry passed by the caller.
  record.Put<uint16_t>(SCameraRecord::WidthOffset, 1);
  record.Put<uint16_t>(1130, 1);
  Bytes raw = InfraredFrame(qor::test::RampCounts(size_t(w) * h, 11), ShortTrailer(record, true));
  Bytes out(size_t(w) * h * 2);
  ASSERT_TRUE(Decode(filter, raw, kPixelFormatQJ430Ir, w, h, ViewOf(out, EElementType::UInt16, w, h)));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), raw.begin()));
  const std::size_t t = out.size();
  EXPECT_EQ(GetAt<uint16_t>(raw, t + 2), w);
  EXPECT_EQ(GetAt<uint16_t>(raw, t + 4), h);
  // The words at 12 and 16 hold the last column and row, counted from 0: 4 and 1 for a 5 x 2
  // frame.
  EXPECT_EQ(GetAt<uint16_t>(raw, t + 12), w - 1);
  EXPECT_EQ(GetAt<uint16_t>(raw, t + 16), h - 1);
  const auto info = Info();
  // The record's own counter of 999 is ignored; the first frame gets the filter's 0, and the info
  // is marked not valid although its time comes from the camera.
  EXPECT_EQ(info->frame, 0u);
  EXPECT_FALSE(info->valid);
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_EQ(info->time.GetMillisecond(), 250);
  // The stored block carries the corrected width too, not the 1 that was put in.
  EXPECT_EQ(GetAt<uint16_t>(Bytes(Camera()->cameraBlock.begin(), Camera()->cameraBlock.end()), 2), w);

  // The screen format is UYVY as well; every frame advances the counter.
  Bytes colour(size_t(w) * h * 2);
  for (std::size_t i = 0; i < colour.size(); ++i)
    colour[i] = uint8_t(200 - 7 * i);
  Bytes rgb(size_t(w) * h * 3);
  for (const SGuid& format : {kPixelFormatQJ430Screen, kPixelFormatQJ430Uyvy}) {
    ASSERT_TRUE(Decode(filter, colour, format, w, h, ViewOf(rgb, EElementType::RGB24, w, h)));
    // Rows are 5 pixels wide, yet the reference converts all 10 pixels as one run, so the last
    // pixel of the first row shares its colour pair with the first pixel of the second.
    EXPECT_EQ(rgb, UyvyReference(colour, size_t(w) * h));
    EXPECT_FALSE(Calibration()->valid);
  }
  // The infrared frame took 0, the screen frame 1 and the UYVY frame 2. GetFrameId then answers 3,
  // although HasFrameId says that the frame itself holds no id.
  EXPECT_EQ(Info()->frame, 2u);
  uint64_t id = 0;
  EXPECT_TRUE(filter.GetFrameId(ByteSpan(raw), kPixelFormatQJ430Ir, w, h, id));
  EXPECT_EQ(id, 3u);
  EXPECT_FALSE(filter.HasFrameId(kPixelFormatQJ430Ir));
  EXPECT_TRUE(filter.HasFrameTime(kPixelFormatQJ430Ir));
}

// Frames of a superframe share one trailer; each copy's milliseconds step by
// 33 / count per frame, big-endian.
TEST_F(ShortTrailerFilterTest, QJ430SuperframeTimeStepping)
{
  const uint16_t w = 2, h = 2;
  const std::size_t f = size_t(w) * h * 2;
  CQJ430Filter filter;
  // The step is index times 33 / count in whole numbers: for 4 frames 33 / 4 is 8, so index 3
  // gives 24; for 2 frames it is 16. Index 0 leaves the time unchanged.
  const struct
  {
    uint16_t count;
    uint16_t index;
    uint32_t step;
  } cases[] = {{4, 3, 24}, {3, 2, 22}, {3, 1, 11}, {2, 1, 16}, {2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.index);
    SCameraRecord record = TimedRecord(w, h, 5);
    // Different bytes show a mistake in byte order, and the low byte of 0 takes the largest step,
    // 24, without a carry.
    record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, 0x01020300);
    Bytes super;
    // Frame k starts with the byte 16 * k, which tells below which image was copied.
    for (uint16_t k = 0; k < c.count; ++k)
      for (std::size_t i = 0; i < f; ++i)
        super.push_back(uint8_t(16 * k + i));
    const Bytes trailer = ShortTrailer(record, true);
    super.insert(super.end(), trailer.begin(), trailer.end());
    Bytes frame(f + kTrailer, 0);
    ASSERT_TRUE(filter.ExtractSubframe(ByteSpan(super), kPixelFormatQJ430Ir, w, h, c.count, c.index, ByteSpan(frame)));
    EXPECT_EQ(frame[0], 16 * c.index);
    const uint8_t* ms = frame.data() + f + SCameraRecord::TimeMillisecondsOffset;
    EXPECT_EQ(uint32_t(ms[0]) << 24 | ms[1] << 16 | ms[2] << 8 | ms[3], 0x01020300u + c.step);

    // The target needs room for image and trailer, and one byte less is refused. An index equal to
    // count lies past the last frame and is refused as well.
    Bytes small(f + kTrailer - 1);
    EXPECT_FALSE(filter.ExtractSubframe(ByteSpan(super), kPixelFormatQJ430Ir, w, h, c.count, c.index, ByteSpan(small)));
    EXPECT_FALSE(filter.ExtractSubframe(ByteSpan(super), kPixelFormatQJ430Ir, w, h, c.count, c.count, ByteSpan(frame)));
  }
  // Without a trailer that holds the time field there is nothing to step.
  Bytes bare(2 * f + 900);
  Bytes frame(bare.size());
  EXPECT_FALSE(filter.ExtractSubframe(ByteSpan(bare), kPixelFormatQJ430Ir, w, h, 2, 1, ByteSpan(frame)));
  // A single frame is copied as it is.
  EXPECT_TRUE(filter.ExtractSubframe(ByteSpan(bare), kPixelFormatQJ430Ir, w, h, 1, 0, ByteSpan(frame)));
}

} // namespace
