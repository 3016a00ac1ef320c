/*
 * Decodes hand-built camera frames with the two Drovak filters and reads back pixels, frame
 * information and field of view. MakeHeader fills the header bytes, PutLens adds a lens block
 * where a test needs one, and tests then overwrite single words. Decode and DecodeHeader file
 * their metadata in an object set by stream and preset, so a test looks it up under the preset the
 * filter reported. The two filters share most header offsets but differ in record length, dating,
 * field names and the lens part.
 */
#include "core/decode/DrovakFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/decode/CameraFilterTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::FieldText;
using qor::test::PutAt;
using qor::test::SFieldText;
using qor::test::ViewOf;

namespace {

constexpr uint16_t kStream = 0;

// A header with distinct values in every field.
Bytes MakeHeader()
{
  // The zero fill matters: bytes not set below, such as the lens block from 96 on, read as zero.
  // The buffer must reach byte 131, the end of the last value written.
  Bytes h(kDrovakHeaderSize, 0);
  h[0] = 7;                                // header id
  h[1] = 2;                                // 8.88 MHz
  PutAt<uint16_t>(h, 2, 0x8000 | 45 << 2); // IRIG locked, day 45, hour bits 4-5 = 0
  // Hour, minute and second share a word: the hour's low four bits at bit 12, the minute at bit 6,
  // the second at bit 0. The hour's upper two bits sit at the bottom of the word before, so 13
  // fits here whole.
  PutAt<uint16_t>(h, 4, 13 << 12 | 7 << 6 | 9);
  // The microseconds of the second, split over two words: 123456 is 0x1E240, so 1 goes here and
  // 0xE240 into the next word. They read back as 123 ms and 456 us. Little-endian order puts the
  // year 23 at byte 7, which the time tests overwrite.
  PutAt<uint16_t>(h, 6, 0x1700 | (123456 >> 16)); // year byte 23
  PutAt<uint16_t>(h, 8, 123456 & 0xFFFF);
  PutAt<uint16_t>(h, 10, 0x0082 | 0x0014); // preset 2, GigE NUC off, video NUC on, CL NUC on
  // Temperatures are in hundredths of a kelvin: 30015 is 300.15 K, and less 273.15 that is 27.00
  // deg C.
  PutAt<uint16_t>(h, 12, 30015);           // 27.00 deg C
  PutAt<uint16_t>(h, 14, 29315);           // 20.00
  PutAt<uint16_t>(h, 16, 31315);           // 40.00
  PutAt<uint16_t>(h, 18, 30015);           // FPA
  // The top bit is set, so a signed 32-bit reading would come out negative; the expected text is
  // 2882400001.
  PutAt<uint32_t>(h, 20, 0xABCDEF01);      // frame counter
  PutAt<uint32_t>(h, 24, 8880);            // 1 ms at 8.88 MHz
  PutAt<uint16_t>(h, 30, 3);
  // The five words are shown as one hexadecimal text with four digits each, so the zero word must
  // keep its zeros: 0x0001ABCD000000FE1234.
  const uint16_t control[5] = {0x0001, 0xABCD, 0x0000, 0x00FE, 0x1234};
  for (int i = 0; i < 5; ++i)
    PutAt<uint16_t>(h, 34 + 2 * i, control[i]);
  PutAt<uint16_t>(h, 32, 0xFFFF); // never shown
  PutAt<uint16_t>(h, 44, 16000);
  // The top bit is the saturation flag and the low bits are the pixel count, here 16.
  PutAt<uint32_t>(h, 46, 0x80000000u | 16);
  // The frame period in clock ticks: 8880000 / 148000 = 60.
  PutAt<uint32_t>(h, 50, 148000); // 60 frames per second
  PutAt<uint16_t>(h, 54, 16383);
  // Signed, in halves: -3 reads back as -1.5.
  PutAt<int16_t>(h, 56, -3);
  h[58] = 3; // detector type
  h[59] = 9; // ROIC type: 15 um pitch
  h[60] = 4;
  h[61] = 5;
  // Signed millivolts: -1500 is shown as -1.500 V. The analog inputs at 72 to 76 are in millivolts
  // too, but unsigned, so 65535 is 65.535 V.
  PutAt<int16_t>(h, 62, -1500);
  PutAt<uint16_t>(h, 64, 27315); // 0.00
  PutAt<uint16_t>(h, 66, 27415);
  PutAt<uint16_t>(h, 68, 27515);
  PutAt<uint16_t>(h, 70, 28315); // 10.00
  PutAt<uint16_t>(h, 72, 2500);
  PutAt<uint16_t>(h, 74, 1);
  PutAt<uint16_t>(h, 76, 65535);
  // Above the signed 32-bit range, so the lock-in phase has to be printed as unsigned.
  PutAt<uint32_t>(h, 78, 4000000000u);
  PutAt<uint32_t>(h, 82, 12);
  PutAt<uint16_t>(h, 86, 13);
  h[88] = 0xA5;
  h[89] = 0x0F;
  PutAt<uint16_t>(h, 90, 14);
  PutAt<uint16_t>(h, 92, 4242);
  PutAt<uint16_t>(h, 94, 17);
  h[122] = 2;                     // FPA gain code
  h[123] = 1;                     // skimming
  PutAt<uint16_t>(h, 124, 1234);  // 12.34 V
  // Starts exactly where a 128-byte header record ends, so such a record shows this count as 0.
  PutAt<uint32_t>(h, 128, 99999); // DBMF pixels
  return h;
}

// Lens version 1 of the kind, focal length in tenths of a millimetre.
void PutLens(Bytes& h, uint8_t version, uint8_t kind, uint32_t focal)
{
  h[96] = kind;
  h[97] = version;
  // The focal length takes three bytes, low byte first: 250 tenths, or 25.0 mm, is stored as 0xFA,
  // 0, 0.
  for (int i = 0; i < 3; ++i)
    h[98 + i] = uint8_t(focal >> (8 * i));
  // 0xFFFFFE is -2 in 24 bits; a reader that did not extend the sign would show 16777214.
  h[101] = 0xFE; // FOV encoder -2 (s24)
  h[102] = 0xFF;
  h[103] = 0xFF;
  h[104] = 5; // focus encoder 5
  h[105] = 0;
  h[106] = 0;
  for (int i = 0; i < 5; ++i)
    PutAt<uint16_t>(h, 107 + 2 * i, uint16_t(200 + 10 * i)); // 20.0, 21.0 ... tenths of deg C
  // For kind 4 this byte is the expander flag. It is also the high byte of the loop's fourth
  // temperature, at 113, so it must be set after the loop, which would clear it again. The tests
  // of kind 4 read the first two temperatures, which it leaves alone.
  h[114] = kind == 4 ? 1 : h[114];
}

class DrovakFilterTest : public ::testing::Test
{
protected:
  // Fetches the factory before each test, though the tests construct their filters directly; the
  // call is here for its effect.
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(IFilter& filter, Bytes& raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView view,
              uint8_t& preset)
  {
    return filter.Decode(ByteSpan(raw), format, width, height, kStream, view, m_objects, preset);
  }

  // Preset is part of the key: information filed under preset 2 is not what Info(1) asks for.
  std::shared_ptr<CFrameInfoReduceObject> Info(uint8_t preset)
  {
    return m_objects.GetFrameInfoForStream(kStream, preset, false);
  }

  // Googletest builds a new fixture for each test, so this starts empty there, but it keeps its
  // contents between the decodes of one test.
  CReduceObjectSet m_objects;
};

TEST_F(DrovakFilterTest, RsFrameGivesItsTypedAndNamedFields)
{
  // A row of 70 words is 140 bytes, enough for the whole header. The raw frame has four rows,
  // since the header row comes on top of the three image rows that h counts.
  const uint16_t w = 70, h = 3;
  const auto image = qor::test::RampCounts(size_t(w) * h, 1);
  Bytes raw = qor::test::HeaderRowFrame(MakeHeader(), w, image);
  Bytes out(image.size() * 2, 0);
  CDrovakFilterRS filter;
  uint8_t preset = 0;
  ASSERT_TRUE(Decode(filter, raw, kPixelFormatDrovakRS, w, h, ViewOf(out, EElementType::UInt16, w, h), preset));
  EXPECT_EQ(preset, 2);
  // Counts pass through unchanged, and the first output row is the first image row, not the header
  // row.
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), image);

  const auto info = Info(2);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frame, 0xABCDEF01u);
  EXPECT_EQ(info->preset, 2);
  EXPECT_EQ(info->timeSource, TimeSourceIRIG);
  EXPECT_EQ(info->time.GetType(), CDateTime::IrigNoYear);
  // The header carries year byte 23, but this filter leaves the year out: the time is of type
  // IrigNoYear, which reads as 1976.
  EXPECT_EQ(info->time.GetYear(), 1976);
  EXPECT_EQ(info->time.GetDayOfYear(), 45);
  EXPECT_EQ(info->time.GetHour(), 13);
  EXPECT_EQ(info->time.GetMinute(), 7);
  EXPECT_EQ(info->time.GetSecond(), 9);
  EXPECT_EQ(info->time.GetMillisecond(), 123);
  EXPECT_EQ(info->time.GetMicrosecond(), 456);
  EXPECT_EQ(info->time.GetTimeZone(), CDateTime::Unknown);
  EXPECT_FALSE(info->time.GetUtcOffset());

  // The order of the fields is part of the check, not just their presence.
  EXPECT_EQ(qor::test::FieldNames(*info),
            (std::vector<std::string>{
                "ActivePreset",    "FrameCounter",    "HeaderID",        "IRIGLocked",     "Trigger",
                "VideoNUCOn",      "GigENucOn",       "CameraLinkNUCOn", "FlagInFOV",      "ChassisTemp",
                "FPATemp",         "IntegrationTime", "FilterID",        "FPAControlWord", "SaturationThreshold",
                "SaturatedPixels", "SaturationFlag",  "FrameRate",       "DigitalGain",    "DigitalOffset",
                "DetectorType",    "AnalogOffset",    "MainBoardTemp",   "PowerBoardTemp", "DigitizerBoardTemp",
                "LensTemp",        "AnalogIn_1",      "AnalogIn_2",      "AnalogIn_3",     "LockinPhase",
                "LockinPeriod",    "LockinValue",     "DigitalIn",       "DigitalOut",     "ADResolution",
                "ROICType",        "CameraType",      "CameraSubType",   "CameraSN",       "LensID"}));
  // Units follow the field: the FPA temperature stays in kelvin for detector type 3, while the
  // chassis temperature, stored as the same 30015, is shown as 27.00 deg C.
  qor::test::ExpectFields(*info, {
                                     {"ActivePreset", {"2", "", "int"}},
                                     {"FrameCounter", {"2882400001", "", "int"}},
                                     {"IRIGLocked", {"T", "", "bool"}},
                                     {"Trigger", {"F", "", "bool"}},
                                     {"VideoNUCOn", {"T", "", "bool"}},
                                     {"GigENucOn", {"F", "", "bool"}},
                                     {"CameraLinkNUCOn", {"T", "", "bool"}},
                                     {"ChassisTemp", {"27.00", "deg C", "float"}},
                                     {"FPATemp", {"300.15", "K", "float"}},
                                     {"IntegrationTime", {"1.000000", "ms", "float"}},
                                     {"FPAControlWord", {"0x0001ABCD000000FE1234", "", "ascii"}},
                                     {"SaturationThreshold", {"16000", "cnt", "int"}},
                                     {"SaturatedPixels", {"16", "pixels", "int"}},
                                     {"SaturationFlag", {"T", "", "bool"}},
                                     {"FrameRate", {"60.00", "frames/second", "float"}},
                                     {"DigitalGain", {"1.000", "", "float"}},
                                     {"DigitalOffset", {"-1.5", "", "float"}},
                                     {"AnalogOffset", {"-1.500", "V", "float"}},
                                     {"MainBoardTemp", {"0.00", "deg C", "float"}},
                                     {"LensTemp", {"10.00", "deg C", "float"}},
                                     {"AnalogIn_1", {"2.500", "V", "float"}},
                                     {"AnalogIn_3", {"65.535", "V", "float"}},
                                     {"LockinPhase", {"4000000000", "", "int"}},
                                     {"DigitalIn", {"0xA5", "", "int"}},
                                     {"DigitalOut", {"0x0F", "", "int"}},
                                     {"ADResolution", {"14", "bits", "int"}},
                                     {"CameraSN", {"4242", "", "int"}},
                                 });
}

TEST_F(DrovakFilterTest, RsHeaderRecordsAndTheHeaderRow)
{
  CDrovakFilterRS filter;
  Bytes header = MakeHeader();
  PutAt<uint16_t>(header, 2, 45 << 2); // not locked: camera time
  PutAt<uint16_t>(header, 10, 0x8001); // preset 1, trigger
  // A record is the start of the header row without any pixels. Its 96 bytes end with the lens
  // identifier at 94, which is why LensID can still be read below.
  Bytes record(header.begin(), header.begin() + 96);
  uint8_t preset = 0;
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(record), kDrovakRSHeaderLayout, 640, 480, kStream, m_objects, preset));
  EXPECT_EQ(preset, 1);
  const auto info = Info(1);
  EXPECT_EQ(info->extraFields.GetCount(), 40u);
  EXPECT_EQ(info->timeSource, TimeSourceCamera);
  EXPECT_EQ(info->extraFields.GetValue("Trigger"), "T");
  EXPECT_EQ(info->extraFields.GetValue("LensID"), "17");

  // A record cut from a narrow frame reads zero beyond its end; one without
  // the typed fields is refused.
  Bytes narrow(header.begin(), header.begin() + 80);
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(narrow), kDrovakRSHeaderLayout, 40, 480, kStream, m_objects, preset));
  // The resolution lies at byte 90, past the 80 bytes given, so it reads 0 rather than the 14 in
  // the full header.
  EXPECT_EQ(Info(1)->extraFields.GetValue("ADResolution"), "0");
  // Twenty-three bytes end inside the frame counter, which takes bytes 20 to 23.
  Bytes tiny(header.begin(), header.begin() + 23);
  EXPECT_FALSE(filter.DecodeHeader(ByteSpan(tiny), kDrovakRSHeaderLayout, 8, 480, kStream, m_objects, preset));

  SGuid layout{};
  int32_t bytes = 0;
  ASSERT_TRUE(filter.GetFrameHeaderLayout(kPixelFormatDrovakRS, 640, 480, 0, layout, bytes));
  EXPECT_EQ(layout, kDrovakRSHeaderLayout);
  EXPECT_EQ(bytes, 96);
  // The record is cut to the row: 40 words give 80 bytes, while 640 words give 1280 and the limit
  // of 96 applies.
  ASSERT_TRUE(filter.GetFrameHeaderLayout(kPixelFormatDrovakRS, 40, 480, 0, layout, bytes));
  EXPECT_EQ(bytes, 80);
  // A header layout is not itself a frame format, so it has no layout of its own.
  EXPECT_FALSE(filter.GetFrameHeaderLayout(kDrovakRSHeaderLayout, 40, 480, 0, layout, bytes));
  EXPECT_FALSE(filter.HasFrameHeader(kPixelFormatGrayscaleUInt16));
  EXPECT_TRUE(filter.IsFrameHeaderLayout(kDrovakRSHeaderLayout));

  const uint16_t w = 70;
  Bytes raw = qor::test::HeaderRowFrame(header, w, qor::test::RampCounts(w, 5));
  // Four bytes longer than the record and filled with 0xEE, to show that the filter zeroes the
  // rest of the destination.
  Bytes cut(100, 0xEE);
  ASSERT_TRUE(filter.ExtractFrameHeader(ByteSpan(raw), kPixelFormatDrovakRS, w, 1, ByteSpan(cut)));
  EXPECT_TRUE(std::equal(cut.begin(), cut.begin() + 96, raw.begin()));
  EXPECT_EQ(cut[96], 0);
  EXPECT_EQ(cut[99], 0);

  bool state = false;
  // Starts at 9 so that the 0 expected below proves the filter wrote it.
  uint16_t subframe = 9;
  EXPECT_TRUE(filter.GetEventState(ByteSpan(raw), kPixelFormatDrovakRS, w, 1, 0, 0, state, subframe));
  EXPECT_TRUE(state);
  EXPECT_EQ(subframe, 0);
  // The last index selects the event. This filter names one event, so index 1 is refused, and so
  // is a bare header record in the next call.
  EXPECT_FALSE(filter.GetEventState(ByteSpan(raw), kPixelFormatDrovakRS, w, 1, 0, 1, state, subframe));
  EXPECT_FALSE(filter.GetEventState(ByteSpan(record), kDrovakRSHeaderLayout, w, 1, 0, 0, state, subframe));
  // The old entry must be gone afterwards: the list is replaced, not appended to.
  std::vector<std::string> names{"x"};
  EXPECT_TRUE(filter.GetEventNames(kPixelFormatDrovakRS, names));
  EXPECT_EQ(names, std::vector<std::string>{"Trigger"});
  EXPECT_TRUE(filter.ReservedFlag());
  EXPECT_EQ(filter.GetFrameIdMask(), 0xFFFFFFFFu);

  TypedImageView view;
  ASSERT_TRUE(filter.GetDirectView(ByteSpan(raw), kPixelFormatDrovakRS, w, 1, view));
  // The view points into the raw frame just past the header row, 140 bytes in, so it copies
  // nothing and lives only as long as the frame's bytes.
  EXPECT_EQ(view.data, raw.data() + 2 * w);
  // One image row is there but two are asked for. A direct view needs the full image, unlike
  // Decode, which copies what a short frame holds.
  EXPECT_FALSE(filter.GetDirectView(ByteSpan(raw), kPixelFormatDrovakRS, w, 2, view));
  EXPECT_FALSE(filter.GetDirectView(ByteSpan(raw), kDrovakRSHeaderLayout, w, 1, view));
}

TEST_F(DrovakFilterTest, RsRefusals)
{
  CDrovakFilterRS filter;
  const uint16_t w = 70, h = 2;
  Bytes raw = qor::test::HeaderRowFrame(MakeHeader(), w, qor::test::RampCounts(size_t(w) * h, 5));
  Bytes out(size_t(w) * h * 2, 0xEE);
  uint8_t preset = 0;
  // The view is checked after the metadata is written.
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatDrovakRS, w, h, ViewOf(out, EElementType::UInt8, w, h), preset));
  EXPECT_TRUE(Info(2));
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatDrovakRS, w, h, ViewOf(out, EElementType::UInt16, w, h + 1), preset));
  // Neither a wrong element type nor a view one row too high lets a byte be written.
  EXPECT_EQ(out, Bytes(out.size(), 0xEE));

  // One byte short of the pixel count at 128 to 131, the last value MakeHeader writes. Such a
  // frame is refused before any metadata is filed.
  Bytes shortFrame(raw.begin(), raw.begin() + 131);
  // A fresh set, because m_objects already holds what the refused decodes above filed.
  CReduceObjectSet objects;
  EXPECT_FALSE(
      filter.Decode(ByteSpan(shortFrame), kPixelFormatDrovakRS, w, h, kStream, EmptyImageView(), objects, preset));
  EXPECT_EQ(objects.GetCount(), 0u);
  EXPECT_FALSE(filter.GetPreset(ByteSpan(shortFrame), kPixelFormatGrayscaleUInt16, w, h, preset));
  // Shorter than its own header row: the metadata but no pixels.
  Bytes headerOnly(raw.begin(), raw.begin() + 135);
  EXPECT_FALSE(Decode(filter, headerOnly, kPixelFormatDrovakRS, w, h, ViewOf(out, EElementType::UInt16, w, h), preset));
  EXPECT_FALSE(Decode(filter, raw, kPixelFormatDrovakQJ, w, h, EmptyImageView(), preset));

  // A frame shorter than the image copies the rows it holds.
  Bytes partial(raw.begin(), raw.end() - 10);
  ASSERT_TRUE(Decode(filter, partial, kPixelFormatDrovakRS, w, h, ViewOf(out, EElementType::UInt16, w, h), preset));
  EXPECT_TRUE(std::equal(out.begin(), out.end() - 10, raw.begin() + 2 * w));
  EXPECT_EQ(out.back(), 0xEE);
}

TEST_F(DrovakFilterTest, QjTimeCarriesItsYear)
{
  CDrovakFilterQJ filter;
  Bytes header = MakeHeader();
  // Day 100 with the lock bit clear. In 2023 the first three months have 90 days, so day 100 is 10
  // April.
  PutAt<uint16_t>(header, 2, 100 << 2);
  CDateTime time;
  // A 66 x 1 frame has a 132-byte header row, so the bare header can stand in for a frame in calls
  // that read no pixels.
  ASSERT_TRUE(filter.GetFrameTime(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, time));
  EXPECT_EQ(time.GetType(), CDateTime::System);
  EXPECT_EQ(time.GetYear(), 2023);
  EXPECT_EQ(time.GetMonth(), 4);
  EXPECT_EQ(time.GetDay(), 10);
  EXPECT_EQ(time.GetHour(), 13);
  // Year byte 0 means no year, and the time falls back to the undated IRIG type.
  header[7] = 0;
  ASSERT_TRUE(filter.GetFrameTime(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, time));
  EXPECT_EQ(time.GetType(), CDateTime::IrigNoYear);
  EXPECT_EQ(time.GetYear(), 1976);
  // The RS filter never dates its frames.
  header[7] = 23;
  CDrovakFilterRS rs;
  ASSERT_TRUE(rs.GetFrameTime(ByteSpan(header), kPixelFormatDrovakRS, 66, 1, time));
  EXPECT_EQ(time.GetYear(), 1976);

  uint8_t preset = 0;
  uint64_t id = 0;
  // The stamp gives preset, frame counter and time in one call, here from a header layout. It must
  // come before the control word is replaced below, since that word also holds the preset.
  ASSERT_TRUE(filter.GetFrameStamp(ByteSpan(header), kDrovakQJHeaderLayout, 66, 1, preset, id, time));
  EXPECT_EQ(preset, 2);
  EXPECT_EQ(id, 0xABCDEF01u);
  bool state = true;
  uint16_t subframe = 0;
  // Bit 14 is RecordStart and bit 15 the trigger, so this word sets event 1 and clears event 0.
  PutAt<uint16_t>(header, 10, 0x4000);
  ASSERT_TRUE(filter.GetEventState(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, 0, 1, state, subframe));
  EXPECT_TRUE(state);
  ASSERT_TRUE(filter.GetEventState(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, 0, 0, state, subframe));
  EXPECT_FALSE(state);
  EXPECT_FALSE(filter.GetEventState(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, 0, 2, state, subframe));
  std::vector<std::string> names;
  filter.GetEventNames(kPixelFormatDrovakQJ, names);
  EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "RecordStart"}));
  SGuid layout{};
  int32_t bytes = 0;
  ASSERT_TRUE(filter.GetFrameHeaderLayout(kPixelFormatDrovakQJ, 640, 480, 0, layout, bytes));
  EXPECT_EQ(layout, kDrovakQJHeaderLayout);
  // This filter's record is 32 bytes longer than the RS one, which takes in the lens block and the
  // gain and skimming values.
  EXPECT_EQ(bytes, 128);
}

TEST_F(DrovakFilterTest, QjFieldsLensAndFieldOfView)
{
  CDrovakFilterQJ filter;
  Bytes header = MakeHeader();
  // Kind 4 brings the expander flag and two external temperatures. The focal length of 25.0 mm
  // also feeds the field of view.
  PutLens(header, 1, 4, 250);
  uint8_t preset = 0;
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, kStream, m_objects, preset));
  const auto info = Info(2);
  const std::vector<std::string> names = qor::test::FieldNames(*info);
  // First 48 header fields, then six for the lens, then the two view angles. The next test counts
  // on that 48. Some words shared with the RS filter carry other names here: the one at 12 is
  // FrontPanelTemp instead of ChassisTemp, the one at 70 NUCFlagTemp instead of LensTemp.
  const std::vector<std::string> expected = {"ClockFrequency",
                                             "ActivePreset",
                                             "FrameCounter",
                                             "HeaderID",
                                             "IRIGLocked",
                                             "Trigger",
                                             "RecordStart",
                                             "VideoNUCOn",
                                             "GigENucOn",
                                             "CameraLinkNUCOn",
                                             "FlagInFOV",
                                             "FrontPanelTemp",
                                             "AirGapTemp",
                                             "InternalTemp",
                                             "FPATemp",
                                             "IntegrationTime",
                                             "FilterID",
                                             "FPAControlWord",
                                             "SaturationThreshold",
                                             "SaturatedPixels",
                                             "SaturationFlag",
                                             "FrameRate",
                                             "DigitalGain",
                                             "DigitalOffset",
                                             "DetectorType",
                                             "AnalogOffset",
                                             "MainBoardTemp",
                                             "PowerBoardTemp",
                                             "DigitizerBoardTemp",
                                             "NUCFlagTemp",
                                             "AnalogIn_1",
                                             "AnalogIn_2",
                                             "AnalogIn_3",
                                             "LockinPhase",
                                             "LockinPeriod",
                                             "LockinValue",
                                             "DigitalIn",
                                             "DigitalOut",
                                             "ADResolution",
                                             "ROICType",
                                             "CameraType",
                                             "CameraSubType",
                                             "CameraSN",
                                             "LensID",
                                             "SkimmingEnabled",
                                             "SkimmingVoltage",
                                             "DBMFPixelCount",
                                             "FPAGain",
                                             "LensFocalLength",
                                             "LensFOVEncoderPos",
                                             "LensFocusEncoderPos",
                                             "LensExpander",
                                             "LensExtTemp1",
                                             "LensExtTemp2",
                                             "IHFOV",
                                             "IVFOV"};
  EXPECT_EQ(names, expected);
  qor::test::ExpectFields(*info, {
                                     {"ClockFrequency", {"8880000", "Hz", "int"}},
                                     {"FrontPanelTemp", {"27.00", "deg C", "float"}},
                                     {"AirGapTemp", {"20.00", "deg C", "float"}},
                                     {"InternalTemp", {"40.00", "deg C", "float"}},
                                     {"FPATemp", {"300.15", "K", "float"}},
                                     {"NUCFlagTemp", {"10.00", "deg C", "float"}},
                                     {"SkimmingEnabled", {"T", "", "bool"}},
                                     {"SkimmingVoltage", {"12.340", "V", "float"}},
                                     {"DBMFPixelCount", {"99999", "pixels", "int"}},
                                     {"FPAGain", {"2", "", "ascii"}},
                                     {"LensFocalLength", {"25.00", "mm", "float"}},
                                     {"LensFOVEncoderPos", {"-2", "", "int"}},
                                     {"LensFocusEncoderPos", {"5", "", "int"}},
                                     {"LensExpander", {"T", "", "bool"}},
                                     {"LensExtTemp1", {"20.00", "deg C", "float"}},
                                     {"LensExtTemp2", {"21.00", "deg C", "float"}},
                                     {"IHFOV", {"600.000", "microradians", "float"}},
                                 });
  const auto fov = m_objects.GetFOV(false);
  ASSERT_TRUE(fov);
  EXPECT_TRUE(fov->valid);
  EXPECT_TRUE(fov->autoValid);
  // Pixel pitch over focal length: 15 um / 25 mm = 600 microradians.
  EXPECT_NEAR(fov->autoIhfov, 600.0, 1e-4);
  EXPECT_EQ(fov->ihfov, fov->autoIhfov);

  // Without automatic use the object keeps its current values.
  fov->autoUse = false;
  fov->ihfov = 1.5;
  fov->ivfov = 2.5;
  header[59] = 11; // 25 um
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, kStream, m_objects, preset));
  // 25 um / 25 mm = 1000 microradians. The automatic value still follows the header, while the
  // frame's fields show the current values of 1.5 and 2.5.
  EXPECT_NEAR(fov->autoIvfov, 1000.0, 1e-4);
  EXPECT_EQ(Info(2)->extraFields.GetValue("IHFOV"), "1.500");
  EXPECT_EQ(Info(2)->extraFields.GetValue("IVFOV"), "2.500");
}

TEST_F(DrovakFilterTest, QjLensBlockVersionsAndGainTexts)
{
  CDrovakFilterQJ filter;
  // The lens fields (after the 48 header fields) and the frame information.
  const auto fieldsAfter = [&](Bytes header) {
    uint8_t preset = 0;
    CReduceObjectSet objects;
    EXPECT_TRUE(filter.DecodeHeader(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, kStream, objects, preset));
    const auto info = objects.GetFrameInfoForStream(kStream, preset, false);
    const auto names = qor::test::FieldNames(*info);
    return std::make_pair(std::vector<std::string>(names.begin() + 48, names.end()), info);
  };
  Bytes header = MakeHeader();
  // Without this the pitch of type 9 would add IHFOV and IVFOV to the lists compared below.
  header[59] = 7; // no pitch: no field of view

  // Version 0, kind 1: every temperature, at the version-0 places.
  header[96] = 1;
  header[97] = 0;
  PutAt<uint32_t>(header, 98, 500);
  // Version 0 keeps its temperatures from byte 110 on, version 1 from 107. The values are 10.0 to
  // 50.0 in tenths of a degree, so the fifth, LensExtTemp3, shows 50.00.
  for (int i = 0; i < 5; ++i)
    PutAt<uint16_t>(header, 110 + 2 * i, uint16_t(100 * (i + 1)));
  auto [names, info] = fieldsAfter(header);
  EXPECT_EQ(names,
            (std::vector<std::string>{"LensFocalLength", "LensFOVEncoderPos", "LensFocusEncoderPos", "LensAnalogTemp",
                                      "LensBoardTemp", "LensExtTemp1", "LensExtTemp2", "LensExtTemp3"}));
  EXPECT_EQ(info->extraFields.GetValue("LensFocalLength"), "50.00");
  EXPECT_EQ(info->extraFields.GetValue("LensExtTemp3"), "50.00");

  // Version 1, kind 3: two external temperatures; version 2, kind 2: the
  // focus position and one temperature; unknown blocks: nothing.
  PutLens(header, 1, 3, 100);
  std::tie(names, info) = fieldsAfter(header);
  EXPECT_EQ(names, (std::vector<std::string>{"LensFocalLength", "LensFOVEncoderPos", "LensFocusEncoderPos",
                                             "LensExtTemp1", "LensExtTemp2"}));
  header[96] = 2;
  header[97] = 2;
  PutAt<uint16_t>(header, 98, 777);
  // This version gives the temperature in hundredths of a kelvin, not in tenths of a degree
  // Celsius: 298.15 K is 25.00 deg C.
  PutAt<uint16_t>(header, 101, 29815);
  std::tie(names, info) = fieldsAfter(header);
  EXPECT_EQ(names, (std::vector<std::string>{"LensFocusEncoderPos", "LensTemp"}));
  EXPECT_EQ(info->extraFields.GetValue("LensFocusEncoderPos"), "777");
  EXPECT_EQ(FieldText(*info, "LensTemp"), (SFieldText{"25.00", "deg C", "float"}));
  // Kind 3 is known in version 1 but not in version 2, so kind and version are matched as a pair.
  header[96] = 3;
  EXPECT_TRUE(fieldsAfter(header).first.empty());
  header[97] = 5;
  EXPECT_TRUE(fieldsAfter(header).first.empty());

  // The text for a gain code depends on the ROIC type: code 2 is "Low" for type 10, but type 7 has
  // no texts and shows the number itself. For type 20 code 5 is "Low" as well.
  const struct
  {
    uint8_t roic;
    uint8_t code;
    const char* text;
  } gains[] = {{10, 0, "High"}, {10, 2, "Low"}, {19, 1, "Med"}, {20, 0, "High"}, {20, 5, "Low"}, {7, 2, "2"}};
  for (const auto& g : gains) {
    header[59] = g.roic;
    header[122] = g.code;
    EXPECT_EQ(fieldsAfter(header).second->extraFields.GetValue("FPAGain"), g.text);
  }

  // Detector types 1 and 2 show the FPA in degrees Celsius.
  header[58] = 2;
  EXPECT_EQ(FieldText(*fieldsAfter(header).second, "FPATemp"), (SFieldText{"27.00", "deg C", "float"}));
}

TEST_F(DrovakFilterTest, QjHeaderRecordOfADualReadStreamIsFiledUnderPresetZero)
{
  CDrovakFilterQJ filter;
  Bytes header = MakeHeader();
  Bytes record(header.begin(), header.begin() + 128);
  // The mark is on the stream's source information, so it has to be set before the record is
  // decoded.
  GetSourceInfoForStream(m_objects, kStream, true)->dualReadStream = true;
  // Starts at 5 so that the 0 below proves the filter set it.
  uint8_t preset = 5;
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(record), kDrovakQJHeaderLayout, 640, 1, kStream, m_objects, preset));
  EXPECT_EQ(preset, 0);
  ASSERT_TRUE(Info(0));
  // Only the filing changes: the field still shows the preset found in the header.
  EXPECT_EQ(Info(0)->extraFields.GetValue("ActivePreset"), "2");
  EXPECT_EQ(Info(0)->extraFields.GetValue("DBMFPixelCount"), "0"); // not in a 128-byte record
  // The same stream with the full frame format goes back to the header's preset 2, so the rule
  // concerns header records, not the stream as a whole.
  ASSERT_TRUE(filter.DecodeHeader(ByteSpan(header), kPixelFormatDrovakQJ, 66, 1, kStream, m_objects, preset));
  EXPECT_EQ(preset, 2);
}

} // namespace
