/*
 * Checks CTesmarFilter on frames of 14-bit counts whose first count carries the preset in its top
 * two bits. Behind the image may follow a NAVU tag with a record, a KORM trailer that is converted
 * into the same kind of record, or nothing. The helpers build these frames byte by byte, and the
 * tests compare the pixels, the frame info and the Quelta objects that Decode stores with the
 * values put in. The filter keeps state between frames, both for numbering frames without a
 * trailer and for widening the KORM counter, so the order of decodes on one filter matters.
 */
#include "core/decode/TesmarFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/CameraFilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::FieldText;
using qor::test::PutAt;
using qor::test::SFieldText;
using qor::test::ViewOf;
using R = qor::reduce::STesmarTrailer;

namespace {

constexpr uint16_t kStream = 1;
constexpr uint16_t kWidth = 8;
constexpr uint16_t kHeight = 3;
// 8 x 3 counts of two bytes make 48 bytes; the trailer's tag is expected at this offset.
constexpr std::size_t kImage = std::size_t(kWidth) * kHeight * 2;
// 2023-01-02 03:04:05.678901 in microseconds since 1601.
constexpr int64_t kClock = 13317102245LL * 1000000 + 678901;

// Counts with the preset in the top bits of the first one and noise in the
// top bits of the others.
std::vector<uint16_t> Image(uint8_t preset)
{
  auto counts = qor::test::RampCounts(size_t(kWidth) * kHeight, 0x0123, 0x4321);
  // Preset 3 turns 0x0123 into 0xC123, and the decode has to mask it back to 0x0123. The preset
  // must be 0 to 3, since higher bits are lost in the cast.
  counts[0] = uint16_t((counts[0] & 0x3FFF) | preset << 14);
  return counts;
}

// Builds a record with a distinct value in most fields, so that a field read from the wrong offset
// shows. irigFlags decides which of the two times in it, clock or IRIG, the filter takes.
R MakeRecord(uint8_t irigFlags)
{
  R r;
  // The record's length in bytes. With the four tag bytes before it, a NAVU trailer takes 113
  // bytes.
  r.Put<uint16_t>(R::SizeOffset, 109);
  r.Put<uint32_t>(R::ValidityOffset, 3);
  r.Put<int64_t>(R::ClockOffset, kClock);
  // Needs more than 32 bits, to tell the full counter from the frame number cut from it.
  r.Put<int64_t>(R::CounterOffset, 0x123456789ALL);
  r.Put<uint16_t>(R::PresetCountOffset, 4);
  r.Put<uint16_t>(R::VideoPresetOffset, 2);
  r.Put<uint16_t>(R::VideoUpperOffset, 5);
  r.Put<uint16_t>(R::PresetByteOffset, 3);
  r.Put<float>(R::DetectorTempOffset, 77.25f);
  for (int i = 0; i < 4; ++i)
    r.Put<float>(R::SensorTempOffset + 4 * i, 300.5f + i);
  r.Put<float>(R::MasterClockOffset, 1.0e7f);
  r.Put<float>(R::IntegrationOffset, 123.75f);
  r.Put<float>(R::FrameRateOffset, 50.0f);
  r.Put<uint8_t>(R::FilterPositionOffset, 2);
  r.Put<uint8_t>(R::ExternalTriggerOffset, 1);
  r.Put<uint8_t>(R::SignalGrabbedOffset, 1);
  r.Put<uint8_t>(R::TriggerInputOffset, 7);
  r.Put<uint8_t>(R::IrigFlagsOffset, irigFlags);
  r.Put<uint16_t>(R::IrigDayOffset, 45);
  r.Put<uint8_t>(R::IrigHourOffset, 13);
  r.Put<uint8_t>(R::IrigMinuteOffset, 7);
  r.Put<uint8_t>(R::IrigSecondOffset, 9);
  r.Put<uint32_t>(R::IrigMicrosecondsOffset, 123456);
  r.Put<uint8_t>(R::IrigYearOffset, 24);
  r.Put<uint32_t>(R::LockinPeriodOffset, 1000);
  r.Put<uint8_t>(R::LockinMaxOffset, 1);
  r.Put<uint8_t>(R::SignalNumberOffset, 6);
  // The last of the four lock-in means. 65535 shows whether a reader takes the word as signed or
  // unsigned.
  r.Put<uint16_t>(R::LockinMeansOffset + 6, 65535);
  return r;
}

Bytes NavuFrame(const R& record, uint8_t preset = 3)
{
  // The preset in the pixels and the one in the record are set separately; both are 3 by default.
  Bytes frame = qor::test::BytesOf(Image(preset));
  frame.insert(frame.end(), {'N', 'A', 'V', 'U'});
  frame.insert(frame.end(), record.bytes.begin(), record.bytes.end());
  return frame;
}

// A KORM trailer with a valid checksum.
Bytes KormTrailer(uint32_t counter, uint8_t flags = 0x02)
{
  Bytes t(96, 0);
  std::memcpy(t.data(), "KORM", 4);
  PutAt<uint16_t>(t, 4, 1);
  PutAt<uint16_t>(t, 6, 48);
  PutAt<int64_t>(t, 8, kClock);
  PutAt<uint32_t>(t, 16, counter);
  // Two values in one byte: the low half, 2, comes back as the video preset and the high half, 5,
  // as videoPresetHigh.
  t[20] = 0x52;
  t[21] = 4;
  t[22] = 6;
  t[23] = 1;
  for (int i = 0; i < 4; ++i)
    PutAt<float>(t, 24 + 4 * i, 280.0f + i);
  PutAt<float>(t, 40, 70.5f);
  PutAt<float>(t, 44, 1.0e7f);
  // Times are stored as ticks of the 10 MHz clock written just before. The 999 stands for 1000
  // ticks, which is 100 us of integration, and 100000 ticks from frame to frame make 100 frames a
  // second.
  PutAt<uint32_t>(t, 48, 999);
  PutAt<uint32_t>(t, 52, 100000);
  t[56] = 3;
  t[58] = flags;
  t[60] = 1;
  PutAt<uint16_t>(t, 72, 0xBEEF);
  PutAt<uint32_t>(t, 74, 11);
  PutAt<uint32_t>(t, 78, 12);
  // Binary 1101: bit 0 gives a lock-in minimum of 1, bit 1 a maximum of 0, and the bits above them
  // signal number 3.
  t[82] = 0x0D;
  PutAt<uint16_t>(t, 84, 21);
  // Adds up the 47 words before the last one, modulo 65536. This has to stay the final step,
  // because a field changed afterwards would no longer match the sum.
  uint16_t sum = 0;
  for (std::size_t at = 0; at < 94; at += 2)
    sum = uint16_t(sum + qor::test::GetAt<uint16_t>(t, at));
  PutAt<uint16_t>(t, 94, sum);
  return t;
}

Bytes KormFrame(const Bytes& trailer, uint8_t preset = 1)
{
  Bytes frame = qor::test::BytesOf(Image(preset));
  // No separate tag is inserted, as the trailer itself begins with KORM, at the same place where a
  // NAVU tag would stand.
  frame.insert(frame.end(), trailer.begin(), trailer.end());
  return frame;
}

class TesmarFilterTest : public ::testing::Test
{
protected:
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(Bytes& raw, TypedImageView view, uint8_t& preset)
  {
    return m_filter.Decode(ByteSpan(raw), kPixelFormatTesmar, kWidth, kHeight, kStream, view, m_objects, preset);
  }
  std::shared_ptr<CFrameInfoReduceObject> Info(uint8_t preset)
  {
    return m_objects.GetFrameInfoForStream(kStream, preset, false);
  }
  std::shared_ptr<CQueltaFrameInfoReduceObject> Quelta(uint8_t preset)
  {
    return m_objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, preset, false);
  }

  CTesmarFilter m_filter;
  // Shared by the decodes of one test. Tests that need to see that nothing was stored use a fresh
  // set of their own.
  CReduceObjectSet m_objects;
};

TEST_F(TesmarFilterTest, NavuFrameDecodesFromItsRecord)
{
  Bytes raw = NavuFrame(MakeRecord(0));
  Bytes out(kImage, 0);
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(raw, ViewOf(out, EElementType::UInt16, kWidth, kHeight), preset));
  EXPECT_EQ(preset, 3);
  const auto counts = qor::test::ValuesOf<uint16_t>(out);
  EXPECT_EQ(counts[0], 0x0123);
  const auto image = Image(3);
  // The top two bits have to be gone from all counts, not just from the first, where they hold the
  // preset.
  for (std::size_t i = 0; i < counts.size(); ++i)
    EXPECT_EQ(counts[i], image[i] & 0x3FFF);

  const auto info = Info(3);
  ASSERT_TRUE(info);
  // The frame number is the low 32 bits of 0x123456789A; the Quelta object further down keeps the
  // counter whole.
  EXPECT_EQ(info->frame, 0x3456789Au);
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_EQ(info->time.GetYear(), 2023);
  // The clock's fraction of 678901 us splits into 678 ms and 901 us.
  EXPECT_EQ(info->time.GetMicrosecond(), 901);
  // Compared as a whole list, so a field added, dropped or moved makes this fail.
  EXPECT_EQ(
      qor::test::FieldNames(*info),
      (std::vector<std::string>{"IntegrationTime",    "FrameRate",         "VideoPreset",        "NumPresets",
                                "DetectorTemp",       "SensorTemp[0]",     "SensorTemp[1]",      "SensorTemp[2]",
                                "SensorTemp[3]",      "MasterClock",       "FilterPosition",     "ExternalTrigger",
                                "TriggerInput",       "DataDisable",       "PageIndex",          "LensChange",
                                "InputSignalGrabb",   "LockinPeriod",      "LockinPhase",        "LockinMin",
                                "LockinMax",          "SignalNumber",      "LockinMeanValue[0]", "LockinMeanValue[1]",
                                "LockinMeanValue[2]", "LockinMeanValue[3]"}));
  // The trigger input was stored as 7 and still reads T: a value other than 0 counts as true. The
  // lock-in mean is shown as unsigned here.
  qor::test::ExpectFields(*info, {
                                     {"IntegrationTime", {"123.75", "us", "float"}},
                                     {"FrameRate", {"50", "frames/second", "float"}},
                                     {"VideoPreset", {"2", "", "int"}},
                                     {"DetectorTemp", {"77.25", "K", "float"}},
                                     {"SensorTemp[3]", {"303.5", "K", "float"}},
                                     {"MasterClock", {"10000000", "Hz", "float"}},
                                     {"ExternalTrigger", {"T", "", "bool"}},
                                     {"TriggerInput", {"T", "", "bool"}},
                                     {"DataDisable", {"F", "", "bool"}},
                                     {"InputSignalGrabb", {"T", "", "bool"}},
                                     {"SignalNumber", {"6", "", "int"}},
                                     {"LockinMeanValue[3]", {"65535", "", "int"}},
                                 });

  const auto calibration = m_objects.GetTyped<CQueltaFactoryCalReduceObject>(kStream, 3, false);
  EXPECT_EQ(calibration->integrationTime, 123.75f);
  EXPECT_EQ(calibration->detectorTemp, 77.25f);
  const auto q = Quelta(3);
  EXPECT_EQ(q->frameCounter, 0x123456789A);
  EXPECT_EQ(q->presetNumber, 3);
  EXPECT_EQ(q->videoPreset, 2);
  EXPECT_EQ(q->videoPresetHigh, 5);
  // The fraction is dropped here, while the calibration object keeps 123.75.
  EXPECT_EQ(q->integrationTime, 123.0f);
  EXPECT_EQ(q->spareByte, 1);
  // The same 65535 that the text field shows, held as a signed 16-bit number.
  EXPECT_EQ(q->lockinMeanValue[3], -1);
}

TEST_F(TesmarFilterTest, IrigFlagsChooseTheTime)
{
  const struct
  {
    uint8_t flags;
    int32_t source;
    int16_t year;
    CDateTime::ETimeType type;
  } cases[] = {{0x05, TimeSourceIRIG, 1976, CDateTime::IrigNoYear},
               {0x01, TimeSourceIRIG, 2024, CDateTime::System},
               {0x00, TimeSourceCamera, 2023, CDateTime::System}};
  for (const auto& c : cases) {
    Bytes raw = NavuFrame(MakeRecord(c.flags));
    uint8_t preset = 0;
    ASSERT_TRUE(Decode(raw, EmptyImageView(), preset));
    const auto info = Info(3);
    EXPECT_EQ(info->timeSource, c.source);
    EXPECT_EQ(info->time.GetYear(), c.year);
    EXPECT_EQ(info->time.GetType(), c.type);
    if (c.source == TimeSourceIRIG) {
      EXPECT_EQ(info->time.GetDayOfYear(), 45);
      // The record holds 123456 us, of which 123 are whole milliseconds.
      EXPECT_EQ(info->time.GetMillisecond(), 123);
    }
    CDateTime time;
    // The query has to choose the time by the same flags as Decode, so both results are compared
    // in full.
    ASSERT_TRUE(m_filter.GetFrameTime(ByteSpan(raw), kPixelFormatTesmar, kWidth, kHeight, time));
    EXPECT_EQ(time, info->time);
  }
}

TEST_F(TesmarFilterTest, KormTrailersAreCheckedAndConverted)
{
  Bytes raw = KormFrame(KormTrailer(77));
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(raw, EmptyImageView(), preset));
  // The preset comes from the first pixel. The 6 in the trailer ends up in presetNumber alone and
  // does not decide where the objects are stored.
  EXPECT_EQ(preset, 1);
  auto info = Info(1);
  EXPECT_EQ(info->extraFields.GetValue("IntegrationTime"), "100");
  EXPECT_EQ(info->extraFields.GetValue("FrameRate"), "100");
  EXPECT_EQ(info->extraFields.GetValue("VideoPreset"), "2");
  EXPECT_EQ(info->extraFields.GetValue("FilterPosition"), "3");
  EXPECT_EQ(info->extraFields.GetValue("TriggerInput"), "T");
  EXPECT_EQ(info->extraFields.GetValue("SignalNumber"), "3");
  EXPECT_EQ(info->frame, 77u);
  auto q = Quelta(1);
  // With lock-in values present the status is 3; the second frame below, with flags 0x00, gives 1.
  EXPECT_EQ(q->statusWord, 3);
  EXPECT_EQ(q->videoPresetHigh, 5);
  EXPECT_EQ(q->presetNumber, 6);
  EXPECT_EQ(q->trailerWord, 0xBEEF);
  EXPECT_EQ(q->lockinPhase, 12);
  EXPECT_EQ(q->lockinMin, 1);
  EXPECT_EQ(q->lockinMax, 0);
  EXPECT_EQ(q->lockinMeanValue[0], 21);
  EXPECT_FLOAT_EQ(q->sensorTemp[2], 282.0f);

  // Without lock-in values the record's lock-in block stays 0.
  raw = KormFrame(KormTrailer(78, 0x00));
  ASSERT_TRUE(Decode(raw, EmptyImageView(), preset));
  // The lock-in bytes are still in this trailer, 0xBEEF among them. The flag decides whether they
  // are taken over, not their contents.
  q = Quelta(1);
  EXPECT_EQ(q->statusWord, 1);
  EXPECT_EQ(q->trailerWord, 0);
  EXPECT_EQ(q->lockinPeriod, 0);
  EXPECT_EQ(q->signalNumber, 0);

  // A damaged trailer is refused by Decode, not by the stamp operations.
  const struct
  {
    std::size_t offset;
    uint16_t value;
  } damages[] = {{4, 2}, {6, 47}, {30, 0x1234}};
  for (const auto& d : damages) {
    Bytes trailer = KormTrailer(79);
    // One word is changed after the checksum was written, so the stored sum no longer fits in any
    // of the three cases. Offset 30 lies inside a sensor temperature.
    PutAt<uint16_t>(trailer, d.offset, d.value);
    Bytes damaged = KormFrame(trailer, 2);
    CReduceObjectSet objects;
    EXPECT_FALSE(m_filter.Decode(ByteSpan(damaged), kPixelFormatTesmar, kWidth, kHeight, kStream, EmptyImageView(),
                                 objects, preset));
    // The preset is handed out even though the decode fails, since it is read from the image and
    // not from the trailer. The object set stays empty.
    EXPECT_EQ(preset, 2);
    EXPECT_EQ(objects.GetCount(), 0u);
    CDateTime time;
    uint64_t id = 0;
    EXPECT_TRUE(m_filter.GetFrameTime(ByteSpan(damaged), kPixelFormatTesmar, kWidth, kHeight, time));
    EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(damaged), kPixelFormatTesmar, kWidth, kHeight, id));
    EXPECT_EQ(id, 79u);
  }

  STesmarTrailer record;
  const Bytes trailer = KormTrailer(5);
  EXPECT_FALSE(m_filter.ConvertKormTrailer(&record, trailer.data(), trailer.size())); // size word 0
  // The caller has to set the size word before converting. With 109 in place the last call
  // succeeds, and the refused calls in between do not spoil the record.
  record.Put<uint16_t>(R::SizeOffset, 109);
  EXPECT_FALSE(m_filter.ConvertKormTrailer(nullptr, trailer.data(), trailer.size()));
  EXPECT_FALSE(m_filter.ConvertKormTrailer(&record, nullptr, 96));
  EXPECT_FALSE(m_filter.ConvertKormTrailer(&record, trailer.data(), 95));
  EXPECT_TRUE(m_filter.ConvertKormTrailer(&record, trailer.data(), trailer.size()));
}

// The 32-bit counter of KORM trailers widens across a wrap-around when it
// steps forward over it, and a jump back over it undoes that, so numbers
// stay those of a sequential read.
TEST_F(TesmarFilterTest, CounterWideningFollowsTheCounterAcrossTheWrap)
{
  // Going from 0xFFFFFFF0 to 5 is a short step forward across the wrap, so 0x100000000 is added.
  // Going from 0x70000000 to 0x10 is shorter backwards and adds nothing. In the last run 0x2 to
  // 0xFFFFFFFF steps back over the wrap and takes the addition away, until 0x3 brings it back.
  const struct
  {
    std::vector<uint32_t> counters;
    std::vector<int64_t> widened;
  } runs[] = {
      {{0xFFFFFFF0, 0x00000005}, {0xFFFFFFF0, 0x100000005}},
      {{0x70000000, 0x00000010}, {0x70000000, 0x10}},
      // A jump back within the recording counts no wrap.
      {{0x90000000, 0x80000000, 0x90000001}, {0x90000000, 0x80000000, 0x90000001}},
      // Reading on, back across the wrap and forward again.
      {{0xFFFFFFFE, 0x1, 0x2, 0xFFFFFFFF, 0x3}, {0xFFFFFFFE, 0x100000001, 0x100000002, 0xFFFFFFFF, 0x100000003}},
  };
  for (const auto& run : runs) {
    // Widening depends on the counters seen before, so each run needs a filter without a past.
    CTesmarFilter filter;
    for (std::size_t i = 0; i < run.counters.size(); ++i) {
      Bytes raw = KormFrame(KormTrailer(run.counters[i]));
      uint8_t preset = 0;
      // A new set for each frame, so the lookup cannot return what the previous frame left behind.
      CReduceObjectSet objects;
      ASSERT_TRUE(filter.Decode(ByteSpan(raw), kPixelFormatTesmar, kWidth, kHeight, kStream, EmptyImageView(), objects,
                                preset));
      EXPECT_EQ(objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, 1, false)->frameCounter, run.widened[i])
          << std::hex << run.counters[i];
      // The frame number stays the 32-bit counter; the widened value goes into the Quelta object
      // alone.
      EXPECT_EQ(objects.GetFrameInfoForStream(kStream, 1, false)->frame, run.counters[i]);
      // The stamp operations read the counter as it is.
      uint64_t id = 0;
      // Asked between two decodes, this must not disturb the widening either: the next frame's
      // expected value would show it.
      ASSERT_TRUE(filter.GetFrameId(ByteSpan(raw), kPixelFormatTesmar, kWidth, kHeight, id));
      EXPECT_EQ(id, run.counters[i]);
    }
  }
}

TEST_F(TesmarFilterTest, FramesWithoutTrailerAndFramesTooShort)
{
  // Without a tag the frame decodes with the filter's counter and the
  // computer's clock.
  Bytes bare = qor::test::BytesOf(Image(2));
  Bytes out(kImage, 0);
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(bare, ViewOf(out, EElementType::UInt16, kWidth, kHeight), preset));
  // Decoded a second time so that the filter's counter moves from 0 to 1, the number checked
  // below.
  ASSERT_TRUE(Decode(bare, EmptyImageView(), preset));
  EXPECT_EQ(preset, 2);
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out)[0], Image(2)[0] & 0x3FFF);
  EXPECT_EQ(Info(2)->frame, 1u);
  EXPECT_EQ(Info(2)->timeSource, TimeSourcePC);
  EXPECT_TRUE(Info(2)->extraFields.GetFields().empty());
  EXPECT_FALSE(Quelta(2)->valid);
  CDateTime time;
  // Without a trailer there is no time to read, so the query fails although Decode fell back to
  // the computer's clock.
  EXPECT_FALSE(m_filter.GetFrameTime(ByteSpan(bare), kPixelFormatTesmar, kWidth, kHeight, time));

  // A trailer the raw frame does not hold whole, or an unfit view: false,
  // nothing written.
  CReduceObjectSet objects;
  Bytes navu = NavuFrame(MakeRecord(0));
  // The tag is still there while the last byte is missing. Such a frame is refused and not taken
  // for one without a trailer, which would decode.
  navu.pop_back();
  Bytes korm = KormFrame(KormTrailer(1));
  korm.pop_back();
  for (Bytes* raw : {&navu, &korm}) {
    EXPECT_FALSE(m_filter.Decode(ByteSpan(*raw), kPixelFormatTesmar, kWidth, kHeight, kStream, EmptyImageView(),
                                 objects, preset));
    EXPECT_FALSE(m_filter.GetFrameTime(ByteSpan(*raw), kPixelFormatTesmar, kWidth, kHeight, time));
  }
  Bytes full = NavuFrame(MakeRecord(0));
  // Two bytes short of the image. The view states the full width and height, so its byte size
  // alone gives it away.
  Bytes small(kImage - 2, 0xEE);
  const TypedImageView smallView{EElementType::UInt16, small.data(), kWidth, kHeight, 1, 2 * kWidth, small.size()};
  EXPECT_FALSE(
      m_filter.Decode(ByteSpan(full), kPixelFormatTesmar, kWidth, kHeight, kStream, smallView, objects, preset));
  // Int16 is as wide as UInt16, but the element type has to match exactly.
  EXPECT_FALSE(m_filter.Decode(ByteSpan(full), kPixelFormatTesmar, kWidth, kHeight, kStream,
                               ViewOf(out, EElementType::Int16, kWidth, kHeight), objects, preset));
  Bytes shortImage(bare.begin(), bare.end() - 1);
  EXPECT_FALSE(m_filter.Decode(ByteSpan(shortImage), kPixelFormatTesmar, kWidth, kHeight, kStream, EmptyImageView(),
                               objects, preset));
  EXPECT_FALSE(
      m_filter.Decode(ByteSpan(full), kPixelFormatInt16, kWidth, kHeight, kStream, EmptyImageView(), objects, preset));
  // None of the refused decodes may have stored an object, and the filler bytes of the small view
  // must be untouched.
  EXPECT_EQ(objects.GetCount(), 0u);
  EXPECT_EQ(small, Bytes(kImage - 2, 0xEE));
}

TEST_F(TesmarFilterTest, SuperframesInBothLayouts)
{
  // NAVU: the images, the tag once, then one record per frame.
  const uint16_t count = 3;
  Bytes super;
  for (uint16_t k = 0; k < count; ++k) {
    // The fill byte names the frame: 0x10, 0x20 and 0x30 for frames 0 to 2.
    const Bytes image(kImage, uint8_t(0x10 * (k + 1)));
    super.insert(super.end(), image.begin(), image.end());
  }
  super.insert(super.end(), {'N', 'A', 'V', 'U'});
  for (uint16_t k = 0; k < count; ++k) {
    R record = MakeRecord(0);
    record.Put<int64_t>(R::CounterOffset, 100 + k);
    // Only the last frame has its trigger set, so GetEventState has to search the records and
    // report subframe 2.
    record.Put<uint8_t>(R::TriggerInputOffset, k == 2 ? 1 : 0);
    super.insert(super.end(), record.bytes.begin(), record.bytes.end());
  }
  // A single frame again has its image, the tag and its own record. For frame 1 these come from
  // bytes 48, 144 and 257 of the superframe, and the result must be readable by the ordinary
  // queries.
  Bytes frame(kImage + 113, 0);
  ASSERT_TRUE(
      m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count, 1, ByteSpan(frame)));
  EXPECT_EQ(frame[0], 0x20);
  EXPECT_EQ(std::string(frame.begin() + kImage, frame.begin() + kImage + 4), "NAVU");
  uint64_t id = 0;
  ASSERT_TRUE(m_filter.GetFrameId(ByteSpan(frame), kPixelFormatTesmar, kWidth, kHeight, id));
  EXPECT_EQ(id, 101u);
  bool state = false;
  uint16_t subframe = 0;
  ASSERT_TRUE(m_filter.GetEventState(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count, 0, state, subframe));
  EXPECT_TRUE(state);
  EXPECT_EQ(subframe, 2);
  // A count of 4 asks for more images and records than the buffer holds.
  EXPECT_FALSE(
      m_filter.GetEventState(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count + 1, 0, state, subframe));

  // Sets the data-disable byte in the record of frame 1, which makes the extraction of that frame
  // fail where it succeeded before.
  super[kImage * count + 4 + 109 + R::DataDisableOffset] = 1;
  EXPECT_FALSE(
      m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count, 1, ByteSpan(frame)));
  EXPECT_FALSE(
      m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count, count, ByteSpan(frame)));
  // One byte less than the 113 the trailer needs. Frame 0 is used because its record is not
  // disabled, so the refusal comes from the size.
  Bytes small(kImage + 112);
  EXPECT_FALSE(
      m_filter.ExtractSubframe(ByteSpan(super), kPixelFormatTesmar, kWidth, kHeight, count, 0, ByteSpan(small)));

  // KORM: frames with their trailers padded to whole rows; 32 pixels wide
  // pad to two rows.
  const uint16_t w = 32, h = 2;
  // A row takes 64 bytes, so the 96-byte trailer needs two rows, 128 bytes. With two image rows a
  // frame is 256 bytes long.
  const std::size_t f = std::size_t(h + 2) * w * 2;
  Bytes korm;
  for (uint16_t k = 0; k < 2; ++k) {
    Bytes one(f, uint8_t(k + 1));
    const Bytes trailer = KormTrailer(k);
    std::copy(trailer.begin(), trailer.end(), one.begin() + std::size_t(w) * h * 2);
    korm.insert(korm.end(), one.begin(), one.end());
  }
  Bytes kormFrame(f, 0);
  // The count is given as 0 and frame 1 is still found, while index 2, past the two frames in the
  // buffer, is refused. The comparison covers the padding behind the trailer as well.
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(korm), kPixelFormatTesmar, w, h, 0, 1, ByteSpan(kormFrame)));
  EXPECT_TRUE(std::equal(kormFrame.begin(), kormFrame.end(), korm.begin() + f));
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(korm), kPixelFormatTesmar, w, h, 0, 2, ByteSpan(kormFrame)));
}

} // namespace
