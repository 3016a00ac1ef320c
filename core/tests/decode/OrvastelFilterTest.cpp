/*
 * Builds frames whose last row carries a 96-byte trailer marked KORM, decodes them and checks the
 * preset, the frame information, the calibration and the trailer values stored for the stream. A
 * tagged frame names its own preset, and its objects are filed under that preset. An untagged
 * frame goes to the preset that the same filter instance decoded last, so the order of decoding
 * matters. The stamp queries read a tagged frame directly and leave that memory alone, while
 * superframes are plain sequences of complete frames, each with its own trailer row.
 */
#include "core/decode/OrvastelFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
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

namespace {

constexpr uint16_t kStream = 2;
// The trailer is 96 bytes and a row of 48 counts is exactly 96 bytes, so this is the narrowest
// frame the filter accepts. A smaller width would make the tests fail for lack of room.
constexpr uint16_t kWidth = 48;
constexpr uint16_t kHeight = 3;
// 48 * 3 * 2 = 288 bytes of picture. It is also the offset of the trailer row, so raw[kImage + n]
// is trailer byte n.
constexpr std::size_t kImage = std::size_t(kWidth) * kHeight * 2;

// 2023-01-02 03:04:05.678901 in microseconds since 1601.
constexpr int64_t kClock = (13317102245LL * 1000000) + 678901;

// A KORM trailer with distinct values.
Bytes MakeTrailer(uint8_t presetByte)
{
  // Bytes not set below stay zero. The caller's byte 22 picks the preset by its low three bits:
  // 0x0B gives 3 and 0x05 gives 5.
  Bytes t(96, 0);
  std::memcpy(t.data(), "KORM", 4);
  PutAt<int64_t>(t, 8, kClock);
  PutAt<uint32_t>(t, 16, 3000000000u);
  t[20] = 0x52;
  t[21] = 4;
  t[22] = presetByte;
  t[23] = 6;
  // A coded temperature has 12 bits: bit 11 is the sign, the rest a magnitude in sixteenths of a
  // degree Celsius. 0x07FF is 2047 / 16 = 127.9375, plus 273.15 gives 401.0875 K; 0x0FFF is the
  // same amount below zero.
  PutAt<uint16_t>(t, 24, 0x0FFF); // sensor 1: 145.2125 K
  PutAt<uint16_t>(t, 28, 0x07FF); // sensor 0: 401.0875 K
  PutAt<float>(t, 40, 77.5f);
  // These three words give the times: the integration time is (7999 + 1) / 80 = 100 microseconds,
  // and the frame rate is 80 million / 800000 = 100 frames per second.
  PutAt<uint32_t>(t, 44, 80);
  PutAt<uint32_t>(t, 48, 7999);
  PutAt<uint32_t>(t, 52, 800000);
  t[56] = 1;
  t[57] = 9;
  t[58] = 0x0F;
  t[61] = 0x06;
  PutAt<uint16_t>(t, 62, 45);
  t[64] = 13;
  t[65] = 7;
  t[66] = 9;
  // The offset is odd, here and for the even but unaligned words at 74 and 78, so the fields
  // cannot be read through a plain aligned struct.
  PutAt<uint32_t>(t, 67, 123456);
  t[71] = 24;
  PutAt<uint16_t>(t, 72, 0x1234);
  PutAt<uint32_t>(t, 74, 1000);
  PutAt<uint32_t>(t, 78, 2000);
  // Bit 0 is the minimum flag, bit 1 the maximum flag, and the bits above them the signal number:
  // 0x16 has bit 0 clear and bit 1 set, and 0x16 >> 2 is 5.
  t[82] = 0x16; // max, signal 5
  for (int i = 0; i < 4; ++i)
    PutAt<uint16_t>(t, 84 + 2 * i, uint16_t(100 + i));
  return t;
}

// Appends the trailer as one more row behind the picture and pads it with zeros to the row's
// length. A trailer longer than the row is cut, which is what happens at a width of 47.
Bytes MakeFrame(const Bytes& trailer, uint16_t width = kWidth, uint16_t height = kHeight)
{
  Bytes frame = qor::test::BytesOf(qor::test::RampCounts(size_t(width) * height, 1));
  Bytes row(size_t(width) * 2, 0);
  std::copy_n(trailer.begin(), std::min(trailer.size(), row.size()), row.begin());
  frame.insert(frame.end(), row.begin(), row.end());
  return frame;
}

// The object set is shared within a test, but the filter is passed to Decode, so a test can start
// over with a new filter and keep the objects of the earlier ones.
class OrvastelFilterTest : public ::testing::Test
{
protected:
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(COrvastelFilter& filter, Bytes& raw, TypedImageView view, uint8_t& preset)
  {
    return filter.Decode(ByteSpan(raw), kPixelFormatOrvastel, kWidth, kHeight, kStream, view, m_objects, preset);
  }

  std::shared_ptr<CFrameInfoReduceObject> Info(uint8_t preset)
  {
    return m_objects.GetFrameInfoForStream(kStream, preset, false);
  }

  COrvastelFilter m_filter;
  CReduceObjectSet m_objects;
};

TEST_F(OrvastelFilterTest, TaggedFrameFillsFrameInformationCalibrationAndTrailerValues)
{
  Bytes raw = MakeFrame(MakeTrailer(0x0B));
  Bytes out(kImage, 0);
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(m_filter, raw, ViewOf(out, EElementType::UInt16, kWidth, kHeight), preset));
  EXPECT_EQ(preset, 3);
  // The counts must come out as they lie in the frame; the trailer row is not part of the picture.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), raw.begin()));

  const auto info = Info(3);
  ASSERT_TRUE(info);
  // The counter is above the largest signed 32-bit number, so treating it as signed on the way
  // would turn it negative.
  EXPECT_EQ(info->frame, 3000000000u);
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_EQ(info->time.GetYear(), 2023);
  EXPECT_EQ(info->time.GetMonth(), 1);
  EXPECT_EQ(info->time.GetDay(), 2);
  EXPECT_EQ(info->time.GetHour(), 3);
  // The 678901 microseconds of the clock are split into 678 milliseconds and 901 microseconds.
  EXPECT_EQ(info->time.GetMillisecond(), 678);
  EXPECT_EQ(info->time.GetMicrosecond(), 901);
  EXPECT_EQ(info->time.GetTimeZone(), CDateTime::Unknown);
  // The order of the fields is checked as well as their presence, so adding or moving a field in
  // the filter means changing this list.
  EXPECT_EQ(qor::test::FieldNames(*info),
            (std::vector<std::string>{
                "IntegrationTime",    "FrameRate",          "VideoPreset",       "NumPresets",     "DetectorTemp",
                "SensorTemp[0]",      "SensorTemp[1]",      "MasterClock",       "FilterPosition", "ExternalTrigger",
                "TriggerInput",       "DataDisable",        "PageIndex",         "LensChange",     "LockinPeriod",
                "LockinPhase",        "LockinMin",          "LockinMax",         "SignalNumber",   "LockinMeanValue[0]",
                "LockinMeanValue[1]", "LockinMeanValue[2]", "LockinMeanValue[3]"}));
  qor::test::ExpectFields(*info, {
                                     {"IntegrationTime", {"100", "us", "float"}},
                                     {"FrameRate", {"100", "frames/second", "float"}},
                                     {"VideoPreset", {"82", "", "int"}},
                                     {"NumPresets", {"4", "", "int"}},
                                     {"DetectorTemp", {"77.5", "", "float"}},
                                     {"SensorTemp[0]", {"401.0875", "K", "float"}},
                                     {"SensorTemp[1]", {"145.2125", "K", "float"}},
                                     {"MasterClock", {"80", "Hz", "float"}},
                                     {"FilterPosition", {"9", "", "int"}},
                                     {"ExternalTrigger", {"T", "", "bool"}},
                                     {"TriggerInput", {"T", "", "bool"}},
                                     {"DataDisable", {"T", "", "bool"}},
                                     {"PageIndex", {"6", "", "int"}},
                                     {"LensChange", {"T", "", "bool"}},
                                     {"LockinPeriod", {"1000", "", "int"}},
                                     {"LockinMin", {"F", "", "bool"}},
                                     {"LockinMax", {"T", "", "bool"}},
                                     {"SignalNumber", {"5", "", "int"}},
                                     {"LockinMeanValue[3]", {"103", "", "int"}},
                                 });

  const auto calibration = m_objects.GetTyped<CQueltaFactoryCalReduceObject>(kStream, 3, false);
  ASSERT_TRUE(calibration);
  // The calibration takes the integration time computed from the trailer, not the raw word 7999.
  EXPECT_EQ(calibration->integrationTime, 100.0f);
  EXPECT_EQ(calibration->detectorTemp, 77.5f);

  const auto q = m_objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, 3, false);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->statusWord, 3);
  EXPECT_EQ(q->timeStamp, kClock);
  EXPECT_EQ(q->frameCounter, 3000000000);
  EXPECT_EQ(q->numPresets, 4);
  EXPECT_EQ(q->videoPreset, 3);
  // The high four bits of byte 20, which is 0x52; the text field VideoPreset above shows the whole
  // byte, 82.
  EXPECT_EQ(q->videoPresetHigh, 5);
  EXPECT_EQ(q->presetNumber, 12);
  EXPECT_FLOAT_EQ(q->sensorTemp[0], 401.0875f);
  EXPECT_FLOAT_EQ(q->sensorTemp[1], 145.2125f);
  // The trailer supplies two sensors; the third entry keeps its zero.
  EXPECT_EQ(q->sensorTemp[2], 0.0f);
  EXPECT_EQ(q->integrationTime, 100.0f);
  EXPECT_EQ(q->triggerInput, 1);
  EXPECT_EQ(q->trailerWord, 0x1234);
  EXPECT_EQ(q->lockinPhase, 2000);
  EXPECT_EQ(q->signalNumber, 5);
  EXPECT_EQ(q->lockinMeanValue[1], 101);
  EXPECT_EQ(q->irigStatus, 0x06); // no IRIG time: bit 0 clear
  EXPECT_EQ(q->irigDay, 45);
  EXPECT_EQ(q->irigMicroseconds, 123456);
  EXPECT_EQ(q->irigYear, 24);
}

TEST_F(OrvastelFilterTest, CodedTemperaturesAndCounterEdges)
{
  // 0x0800 is a negative zero and must give 273.15 like 0x0000. In 0xF010 the four bits above the
  // code are ignored, leaving 16 / 16 = 1 degree, or 274.15 K.
  const struct
  {
    uint16_t coded;
    float kelvin;
  } temperatures[] = {
      {0x07FF, 401.0875f}, {0x0FFF, 145.2125f}, {0x0800, 273.15f}, {0x0000, 273.15f}, {0xF010, 274.15f}};
  for (const auto& t : temperatures) {
    Bytes trailer = MakeTrailer(0);
    PutAt<uint16_t>(trailer, 28, t.coded);
    // Adding 1 to 0xFFFFFFFF wraps to 0 in 32 bits, so the integration time is expected to be 0,
    // not some 53 million microseconds.
    PutAt<uint32_t>(trailer, 48, 0xFFFFFFFF);
    Bytes raw = MakeFrame(trailer);
    uint8_t preset = 0;
    ASSERT_TRUE(Decode(m_filter, raw, EmptyImageView(), preset));
    const auto q = m_objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, 0, false);
    EXPECT_FLOAT_EQ(q->sensorTemp[0], t.kelvin) << t.coded;
    EXPECT_EQ(q->integrationTime, 0.0f);
    EXPECT_EQ(Info(0)->extraFields.GetValue("IntegrationTime"), "0");
  }
}

TEST_F(OrvastelFilterTest, IrigTimeWhenTheCameraSaysSo)
{
  // The choice of clock comes from the camera object, not from the frame, so that object has to be
  // in the set before the first decode.
  const auto camera = m_objects.GetTyped<CQueltaCameraInfoReduceObject>(kStream, AnyPreset, true);
  camera->irigTime = true;
  Bytes trailer = MakeTrailer(1);
  Bytes raw = MakeFrame(trailer);
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(m_filter, raw, EmptyImageView(), preset));
  auto info = Info(1);
  EXPECT_EQ(info->timeSource, TimeSourceIRIG);
  // The trailer's status 0x06 has bit 2 set, and the time then has no year and is given as a day
  // of the year.
  EXPECT_EQ(info->time.GetType(), CDateTime::IrigNoYear);
  EXPECT_EQ(info->time.GetDayOfYear(), 45);
  EXPECT_EQ(info->time.GetHour(), 13);
  EXPECT_EQ(info->time.GetMillisecond(), 123);
  EXPECT_EQ(info->time.GetMicrosecond(), 456);
  // The trailer holds 0x06; the filter adds bit 0 to record that the IRIG time was used.
  EXPECT_EQ(m_objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, 1, false)->irigStatus, 0x07);

  // Status 0x02 has bit 2 clear, so the year byte 24 now counts and the time becomes a full date
  // in 2000 + 24.
  raw[kImage + 61] = 0x02;
  ASSERT_TRUE(Decode(m_filter, raw, EmptyImageView(), preset));
  EXPECT_EQ(Info(1)->time.GetType(), CDateTime::System);
  EXPECT_EQ(Info(1)->time.GetYear(), 2024);

  // The stamp operations always take the camera clock.
  CDateTime time;
  ASSERT_TRUE(m_filter.GetFrameTime(ByteSpan(raw), kPixelFormatOrvastel, kWidth, kHeight, time));
  EXPECT_EQ(time.GetYear(), 2023);
}

// The remembered preset is that of the last tagged frame decoded, so an
// untagged frame is filed by the order of decoding.
TEST_F(OrvastelFilterTest, UntaggedFramesFollowTheLastTaggedOneDecoded)
{
  Bytes tagged3 = MakeFrame(MakeTrailer(0x0B));
  Bytes tagged5 = MakeFrame(MakeTrailer(0x05));
  // A row filled with 0x5A has no KORM at its start, which makes the frame untagged but still
  // valid.
  Bytes untagged = MakeFrame(Bytes(96, 0x5A));
  uint8_t preset = 9;

  COrvastelFilter fresh;
  // A filter that has not yet decoded a tagged frame falls back to preset 0, replacing the 9 set
  // above.
  ASSERT_TRUE(Decode(fresh, untagged, EmptyImageView(), preset));
  EXPECT_EQ(preset, 0);

  const struct
  {
    Bytes* first;
    Bytes* second;
    uint8_t expected;
  } orders[] = {{&tagged3, &tagged5, 5}, {&tagged5, &tagged3, 3}};
  for (const auto& o : orders) {
    // The preset memory belongs to the filter, so each order needs a new one. The object set is
    // kept, and the checks behind the loop see what the second order left in it.
    COrvastelFilter filter;
    ASSERT_TRUE(Decode(filter, *o.first, EmptyImageView(), preset));
    ASSERT_TRUE(Decode(filter, *o.second, EmptyImageView(), preset));
    ASSERT_TRUE(Decode(filter, untagged, EmptyImageView(), preset));
    EXPECT_EQ(preset, o.expected);
    // Asking for the preset of an untagged frame gives the remembered one, just as decoding does.
    ASSERT_TRUE(filter.GetPreset(ByteSpan(untagged), kPixelFormatOrvastel, kWidth, kHeight, preset));
    EXPECT_EQ(preset, o.expected);
  }

  // The untagged frame gives nothing from its trailer: the filter's counter,
  // the computer's clock, no fields; the calibration stays.
  const auto info = Info(3);
  EXPECT_EQ(info->timeSource, TimeSourcePC);
  // Each filter counts tagged frames too, so the untagged third frame of the second order is
  // number 2, although the tagged ones showed 3000000000.
  EXPECT_EQ(info->frame, 2u);
  EXPECT_TRUE(info->extraFields.GetFields().empty());
  // The trailer values of the tagged frame stay in the set but are marked invalid, so they cannot
  // pass for those of the later frame. The calibration is kept because it still describes the
  // preset.
  EXPECT_FALSE(m_objects.GetTyped<CQueltaFrameInfoReduceObject>(kStream, 3, false)->valid);
  EXPECT_EQ(m_objects.GetTyped<CQueltaFactoryCalReduceObject>(kStream, 3, false)->integrationTime, 100.0f);

  // The stamp of a tagged frame neither reads nor changes the remembered
  // preset; untagged frames have no stamp.
  uint64_t id = 0;
  CDateTime time;
  COrvastelFilter filter;
  ASSERT_TRUE(filter.GetFrameStamp(ByteSpan(tagged3), kPixelFormatOrvastel, kWidth, kHeight, preset, id, time));
  EXPECT_EQ(preset, 3);
  EXPECT_EQ(id, 3000000000u);
  // Still 0 after the stamp of a frame with preset 3: had the stamp changed the memory, this would
  // give 3.
  ASSERT_TRUE(filter.GetPreset(ByteSpan(untagged), kPixelFormatOrvastel, kWidth, kHeight, preset));
  EXPECT_EQ(preset, 0);
  EXPECT_FALSE(filter.GetFrameStamp(ByteSpan(untagged), kPixelFormatOrvastel, kWidth, kHeight, preset, id, time));
  EXPECT_FALSE(filter.GetFrameId(ByteSpan(untagged), kPixelFormatOrvastel, kWidth, kHeight, id));
  EXPECT_FALSE(filter.GetFrameTime(ByteSpan(untagged), kPixelFormatOrvastel, kWidth, kHeight, time));
}

TEST_F(OrvastelFilterTest, FramesAndViewsItRefuses)
{
  Bytes raw = MakeFrame(MakeTrailer(2));
  Bytes out(kImage, 0xEE);
  uint8_t preset = 0;
  // One row too few in the view. The size must match exactly, and a signed view of the right size
  // is refused below as well, with no byte written in either case.
  EXPECT_FALSE(Decode(m_filter, raw, ViewOf(out, EElementType::UInt16, kWidth, kHeight - 1), preset));
  EXPECT_TRUE(Info(2)); // the metadata is written first
  EXPECT_FALSE(Decode(m_filter, raw, ViewOf(out, EElementType::Int16, kWidth, kHeight), preset));
  EXPECT_EQ(out, Bytes(kImage, 0xEE));

  // Unlike a wrong view, a frame one byte short is refused before any metadata is written. A
  // separate set is used because the fixture's already holds objects from above.
  Bytes shortRaw(raw.begin(), raw.end() - 1);
  CReduceObjectSet objects;
  EXPECT_FALSE(m_filter.Decode(ByteSpan(shortRaw), kPixelFormatOrvastel, kWidth, kHeight, kStream, EmptyImageView(),
                               objects, preset));
  EXPECT_FALSE(m_filter.GetPreset(ByteSpan(shortRaw), kPixelFormatOrvastel, kWidth, kHeight, preset));
  // Narrower than 48 pixels the trailer row cannot hold the trailer.
  Bytes narrow = MakeFrame(MakeTrailer(2), 47, 4);
  // The extra 200 bytes make sure the buffer is long enough, so the width of 47 is the reason for
  // the refusal.
  narrow.resize(narrow.size() + 200);
  EXPECT_FALSE(
      m_filter.Decode(ByteSpan(narrow), kPixelFormatOrvastel, 47, 4, kStream, EmptyImageView(), objects, preset));
  EXPECT_EQ(objects.GetCount(), 0u);
  EXPECT_FALSE(
      m_filter.Decode(ByteSpan(raw), kPixelFormatInt16, kWidth, kHeight, kStream, EmptyImageView(), objects, preset));
}

TEST_F(OrvastelFilterTest, SuperframesAndTriggerEvents)
{
  // One complete frame with its trailer row is 288 + 96 = 384 bytes, the stride from one subframe
  // to the next.
  const std::size_t f = kImage + 2 * kWidth;
  Bytes super;
  // Any trigger value other than 0 counts as set. Frames 1 and 2 both have one, and the search
  // must stop at the first.
  for (uint8_t trigger : {0, 5, 1}) {
    Bytes trailer = MakeTrailer(0);
    trailer[56] = trigger;
    trailer[16] = trigger;
    const Bytes frame = MakeFrame(trailer);
    super.insert(super.end(), frame.begin(), frame.end());
  }
  bool state = false;
  uint16_t subframe = 9;
  ASSERT_TRUE(m_filter.GetEventState(ByteSpan(super), kPixelFormatOrvastel, kWidth, kHeight, 3, 0, state, subframe));
  EXPECT_TRUE(state);
  EXPECT_EQ(subframe, 1);
  // With a count of 1 the search ends after frame 0, whose trigger is 0. It then answers true with
  // the state false and the subframe 0.
  ASSERT_TRUE(m_filter.GetEventState(ByteSpan(super), kPixelFormatOrvastel, kWidth, kHeight, 1, 0, state, subframe));
  EXPECT_FALSE(state);
  EXPECT_EQ(subframe, 0);
  // A count of 0 is treated as one frame.
  ASSERT_TRUE(m_filter.GetEventState(ByteSpan(super), kPixelFormatOrvastel, kWidth, kHeight, 0, 0, state, subframe));
  EXPECT_FALSE(state);
  // Four frames are claimed and three are there, so the length is checked against the count.
  EXPECT_FALSE(m_filter.GetEventState(ByteSpan(super), kPixelFormatOrvastel, kWidth, kHeight, 4, 0, state, subframe));
  // Shorter than one frame: refused with any count, no trigger byte read.
  for (const std::size_t size : {std::size_t{0}, f - 1}) {
    for (const uint16_t count : {0, 1}) {
      SCOPED_TRACE(testing::Message() << size << " bytes, count " << count);
      Bytes part(super.begin(), super.begin() + std::ptrdiff_t(size));
      EXPECT_FALSE(
          m_filter.GetEventState(ByteSpan(part), kPixelFormatOrvastel, kWidth, kHeight, count, 0, state, subframe));
    }
  }

  Bytes frame(f, 0);
  // The format is left empty: extraction relies on the geometry alone and copies the frame
  // together with its trailer row.
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(super), {}, kWidth, kHeight, 3, 2, ByteSpan(frame)));
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), super.begin() + 2 * f));
  ASSERT_TRUE(m_filter.ExtractSubframe(ByteSpan(super), {}, kWidth, kHeight, 0, 0, ByteSpan(frame)));
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), super.begin()));
  // Since a count of 0 means one frame, index 1 is already out of range; the next call fails
  // because four frames do not fit.
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(super), {}, kWidth, kHeight, 0, 1, ByteSpan(frame)));
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(super), {}, kWidth, kHeight, 4, 0, ByteSpan(frame)));
  Bytes small(f - 1);
  // The target must hold the trailer row too, and here it is one byte short of a full frame.
  EXPECT_FALSE(m_filter.ExtractSubframe(ByteSpan(super), {}, kWidth, kHeight, 3, 0, ByteSpan(small)));
}

} // namespace
