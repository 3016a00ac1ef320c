/*
 * Checks how Pradovi header words are parsed and written, and how the filter turns a frame into
 * pixels and reduce objects. Frames are built by hand as one header row followed by the image
 * rows, so a test can put a value in a chosen word and look for it in the result. The header tests
 * call the free parse and write functions; the fixture tests pass raw bytes to the filter and
 * inspect the object set, the output buffer or a view. Time and temperature words sit at different
 * positions for frames of 96 pixels or more and for narrower ones.
 */
#include "core/decode/PradoviFilter.h"

#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/CameraFilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::FieldText;
using qor::test::SFieldText;
using qor::test::ViewOf;

namespace {

// Decode files its objects under this stream and the lookups ask for the same one. Being nonzero,
// it also shows up a filter that ignores the argument and files under 0.
constexpr uint16_t kStream = 1;

// A frame of height + 1 rows of width words: the header words given (by
// index), everything else a ramp.
std::vector<uint16_t> FrameWords(uint16_t width, uint16_t height, const std::vector<std::pair<int, uint16_t>>& header)
{
  std::vector<uint16_t> words(size_t(width) * (height + 1));
  // The filler 0xAB00 has a zero low byte and a nonzero high byte, so a field not set by the test
  // reads as 0 only if the parser drops the high byte. The ramp makes neighbouring pixels differ,
  // which exposes a copy that starts at the wrong word.
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = i < width ? 0xAB00 : uint16_t(i);
  // Runs after the fill and stores the value whole, so an entry also replaces the 0xAB high byte.
  // If an index occurs twice, the later entry wins.
  for (const auto& [index, value] : header)
    words[size_t(index)] = value;
  return words;
}

// The time block 23:30:59.123456 on day 365 from word t on.
std::vector<std::pair<int, uint16_t>> TimeWords(int t)
{
  // Two decimal digits per word as BCD, least significant first: 0x12, 0x34, 0x56 read backwards
  // are the digits 123456, so 123 ms and 456 us. Seconds, minutes and hours follow, then the day
  // as 0x65 and 0x03, giving 0365.
  const uint16_t block[8] = {0x56, 0x34, 0x12, 0x59, 0x30, 0x23, 0x65, 0x03};
  std::vector<std::pair<int, uint16_t>> words;
  for (int i = 0; i < 8; ++i)
    words.push_back({t + i, block[i]});
  return words;
}

TEST(PradoviHeader, WordsParseAsTheCameraWritesThem)
{
  // One width for each header layout; the expected values are the same because only the word
  // positions move.
  for (const uint16_t width : {320, 64}) {
    SCOPED_TRACE(width);
    // The time block starts at word 69 or 24, and the six temperature words start 19 words later,
    // at 88 or 43.
    const int t = width >= 96 ? 69 : 24;
    const int u = width >= 96 ? 88 : 43;
    auto header = TimeWords(t);
    // Word 1 carries the preset in the upper half of its low byte, so 0xFF20 gives 2 and the 0xFF
    // is dropped. Word 21 is shared: in 0x8A the top bit is the saturation flag and the low nibble
    // 0xA is the highest digit of the count 0xABCDE, with 0xBC and 0xDE behind it.
    header.insert(header.end(), {{1, 0xFF20},
                                 {2, 0},
                                 {3, 0},
                                 {4, 0x27},
                                 {5, 0x10},
                                 {18, 0x12},
                                 {19, 0x34},
                                 {20, 14},
                                 {21, 0x8A},
                                 {22, 0xBC},
                                 {23, 0xDE},
                                 {6, 0xDE},
                                 {7, 0xAD},
                                 {8, 0xBE},
                                 {9, 0xEF},
                                 {u, 0x55},
                                 {u + 1, 0xF1}});
    const auto words = FrameWords(width, 1, header);
    SPradoviHeader h;
    ASSERT_TRUE(ParsePradoviHeader(h, words, width));
    EXPECT_EQ(h.preset, 2);
    EXPECT_EQ(h.integrationCount, 10000u);
    // The count 0x2710 is 10000, to which 93 is added before scaling by 80 ns, so 10093 * 8e-8 s
    // is 0.80744 ms.
    EXPECT_DOUBLE_EQ(h.GetIntegrationTime(), 10093 * 8e-8 * 1000);
    EXPECT_EQ(h.frameCounter, 0x1234);
    EXPECT_EQ(h.resolution, 14);
    EXPECT_TRUE(h.saturationFlag);
    EXPECT_EQ(h.saturationCount, 0xABCDEu);
    EXPECT_EQ(h.fpaControlWord, 0xDEADBEEFu);
    EXPECT_EQ(h.hour, 23);
    EXPECT_EQ(h.minute, 30);
    EXPECT_EQ(h.second, 59);
    EXPECT_EQ(h.millisecond, 123);
    EXPECT_EQ(h.microsecond, 456);
    EXPECT_EQ(h.dayOfYear, 365);
    // The low byte comes first and the upper nibble of 0xF1 is ignored, which leaves 0x155, or
    // 341. At 0.234375 degrees a step from -50 that is about 29.92.
    EXPECT_FLOAT_EQ(h.frontPanelTemp, 29.921877f);
    const CDateTime time = h.GetTime();
    EXPECT_EQ(time.GetType(), CDateTime::IrigNoYear);
    EXPECT_EQ(time.GetDayOfYear(), 365);
  }
  SPradoviHeader h;
  // 0x03 has bits only in the lower nibble, which is not part of the preset, so the result is 0.
  auto words = FrameWords(64, 1, {{1, 0x0003}});
  ASSERT_TRUE(ParsePradoviHeader(h, words, 64));
  EXPECT_EQ(h.preset, 0);

  // Days from 1234 on count from 1233; what remains above 999 is 999.
  const struct
  {
    uint16_t low, high;
    int32_t day;
  } days[] = {{0x00, 0x13, 67}, {0x34, 0x12, 1}, {0x33, 0x12, 999}, {0x99, 0x09, 999}, {0x01, 0x00, 1}};
  // Width 100 puts the time block at word 69, so the day is in words 75 and 76. BCD 1300 becomes
  // 1300 - 1233 = 67 and 1234 becomes 1, while 1233 is not yet shifted and is cut to 999.
  for (const auto& d : days) {
    words = FrameWords(100, 1, {{75, d.low}, {76, d.high}});
    ASSERT_TRUE(ParsePradoviHeader(h, words, 100));
    EXPECT_EQ(h.dayOfYear, d.day) << std::hex << d.high << d.low;
  }

  // Frames narrower than 49 pixels, and words short of the temperatures,
  // cannot hold the header.
  words = FrameWords(48, 3, {});
  EXPECT_FALSE(ParsePradoviHeader(h, words, 48));
  words = FrameWords(100, 1, {});
  // The last temperature word is 93 in the wide layout and 48 in the narrow one, so 94 and 49
  // words are the least that parse. One word fewer fails in both.
  EXPECT_FALSE(ParsePradoviHeader(h, std::span<const uint16_t>(words).first(93), 100));
  EXPECT_FALSE(ParsePradoviHeader(h, std::span<const uint16_t>(words).first(48), 60));
  EXPECT_TRUE(ParsePradoviHeader(h, std::span<const uint16_t>(words).first(49), 60));
}

TEST(PradoviHeader, WrittenHeadersParseBack)
{
  // 95 is the widest frame with the narrow layout, and 49 the narrowest frame that can hold a
  // header.
  for (const uint16_t width : {640, 95, 49}) {
    SCOPED_TRACE(width);
    SPradoviHeader h;
    h.preset = 3;
    // This count and the window word have their top bit set, so a byte that is sign-extended while
    // the parts are joined would change the value read back.
    h.integrationCount = 0x89ABCDEF;
    h.frameCounter = 0x1234;
    h.saturationFlag = true;
    h.saturationCount = 5;
    h.fpaControlWord = 0x01020304;
    h.fpaWindowWord = 0xF0E0D0C0;
    h.resolution = 14;
    h.dayOfYear = 366;
    h.hour = 23;
    h.minute = 59;
    h.second = 58;
    h.millisecond = 987;
    h.microsecond = 654;
    h.frontPanelTemp = 29.92f;
    h.airGapTemp = -10.0f;
    h.dewarTemp = 80.5f;
    // The 0x77 high bytes stand for data already in the row. The checks below show that the writer
    // replaces just the low byte of those words and leaves 0x77 in place.
    std::vector<uint16_t> words(GetPradoviHeaderWordCount(width), 0x7700);
    ASSERT_TRUE(WritePradoviHeader(h, words, width));
    EXPECT_EQ(words[1], 0x7730);
    EXPECT_EQ(words[18], 0x7712);
    EXPECT_EQ(words[19], 0x7734);
    // Flag and count share this word: 0x80 is the flag, and the low nibble is 0 because the count
    // 5 fits in word 23.
    EXPECT_EQ(words[21], 0x7780);
    EXPECT_EQ(words[22], 0x7700);
    EXPECT_EQ(words[23], 0x7705);
    const int t = width >= 96 ? 69 : 24;
    EXPECT_EQ(words[size_t(t) + 5], 0x0023); // time words are written whole
    EXPECT_EQ(words[size_t(t) + 11], 0x77C0);
    EXPECT_EQ(words[size_t(t) + 12], 0x770D);

    SPradoviHeader back;
    ASSERT_TRUE(ParsePradoviHeader(back, words, width));
    EXPECT_EQ(back.preset, h.preset);
    EXPECT_EQ(back.integrationCount, h.integrationCount);
    EXPECT_EQ(back.frameCounter, h.frameCounter);
    EXPECT_EQ(back.saturationFlag, h.saturationFlag);
    EXPECT_EQ(back.saturationCount, h.saturationCount);
    EXPECT_EQ(back.fpaControlWord, h.fpaControlWord);
    EXPECT_EQ(back.fpaWindowWord, h.fpaWindowWord);
    // Only the low byte is compared, so the 0x77 already in the buffer cannot affect the result.
    EXPECT_EQ(back.resolution & 0xFF, h.resolution);
    EXPECT_EQ(back.dayOfYear, h.dayOfYear);
    EXPECT_EQ(back.hour, h.hour);
    EXPECT_EQ(back.minute, h.minute);
    EXPECT_EQ(back.second, h.second);
    EXPECT_EQ(back.millisecond, h.millisecond);
    EXPECT_EQ(back.microsecond, h.microsecond);
    // One sensor step is 0.234375 degrees.
    EXPECT_NEAR(back.frontPanelTemp, h.frontPanelTemp, 0.235f);
    EXPECT_NEAR(back.airGapTemp, h.airGapTemp, 0.235f);
    EXPECT_NEAR(back.dewarTemp, h.dewarTemp, 0.235f);

    // The buffer had exactly the required length, so removing one word is enough to make the
    // writer refuse it.
    words.pop_back();
    EXPECT_FALSE(WritePradoviHeader(h, words, width));
  }
  std::vector<uint16_t> words(200);
  // 200 words are more than enough here, so it is the width of 48 that causes the refusal.
  EXPECT_FALSE(WritePradoviHeader(SPradoviHeader{}, words, 48));
}

// GoogleTest builds a new fixture for each test, so the object set starts empty and counts of
// objects belong to one test alone.
class PradoviFilterTest : public ::testing::Test
{
protected:
  // The returned instance is not used; the call is made so that the factory exists before the test
  // body runs.
  void SetUp() override { CFilterFactory::GetInstance(); }

  CPradoviFilter m_filter;
  CReduceObjectSet m_objects;
};

TEST_F(PradoviFilterTest, DecodeFillsTheThreeObjectsAndTheImage)
{
  // Width 80 selects the narrow layout, hence the time block at word 24 and the temperatures from
  // word 43.
  const uint16_t w = 80, h = 2;
  auto header = TimeWords(24);
  header.insert(
      header.end(),
      {{1, 0x0010}, {5, 0x10}, {18, 0x01}, {19, 0x02}, {20, 14}, {43, 0x55}, {44, 0x01}, {47, 0xFF}, {48, 0x0F}});
  const auto words = FrameWords(w, h, header);
  Bytes raw = qor::test::BytesOf(words);
  Bytes out(size_t(w) * h * 2, 0);
  uint8_t preset = 0;
  ASSERT_TRUE(m_filter.Decode(ByteSpan(raw), kPixelFormatPradovi, w, h, kStream,
                              ViewOf(out, EElementType::UInt16, w, h), m_objects, preset));
  EXPECT_EQ(preset, 1);
  // The pixels start after one row of 80 words, at byte 160, and are copied unchanged.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), raw.begin() + 2 * w));

  const auto info = m_objects.GetFrameInfoForStream(kStream, 1, false);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frame, 0x0102u);
  EXPECT_EQ(info->timeSource, TimeSourceIRIG);
  EXPECT_EQ(info->time.GetHour(), 23);
  EXPECT_EQ(qor::test::FieldNames(*info),
            (std::vector<std::string>{"PV_ActivePreset", "PV_IntegrationTime", "PV_FrameCounter", "PV_SaturationFlag",
                                      "PV_Saturation", "PV_FPAControlWord", "PV_FPAWindowWord", "PV_Resolution",
                                      "PV_FrontPannelTemp", "PV_AirGapTemp", "PV_DewarTemp"}));
  EXPECT_EQ(FieldText(*info, "PV_ActivePreset"), (SFieldText{"1", "", "int"}));
  // (16 + 93) * 80 ns is 8720 ns, or 0.008720 ms.
  EXPECT_EQ(FieldText(*info, "PV_IntegrationTime"), (SFieldText{"0.008720", "ms", "float"}));
  EXPECT_EQ(FieldText(*info, "PV_FrameCounter"), (SFieldText{"258", "", "int"}));
  EXPECT_EQ(FieldText(*info, "PV_SaturationFlag"), (SFieldText{"F", "", "bool"}));
  EXPECT_EQ(FieldText(*info, "PV_FPAControlWord"), (SFieldText{"00000000", "", "ascii"}));
  EXPECT_EQ(FieldText(*info, "PV_Resolution"), (SFieldText{"14", "bits", "int"}));
  EXPECT_EQ(FieldText(*info, "PV_FrontPannelTemp"), (SFieldText{"29.921877", "deg C", "float"}));
  EXPECT_EQ(FieldText(*info, "PV_AirGapTemp"), (SFieldText{"-50.000000", "deg C", "float"}));

  const auto calibration = m_objects.GetTyped<COstrelFactoryCalReduceObject>(kStream, 1, false);
  ASSERT_TRUE(calibration);
  // The calibration object holds kelvin where the text fields hold degrees Celsius: 29.9219 +
  // 273.15 is 303.0719, and -50 becomes 223.15.
  EXPECT_NEAR(calibration->valuesC[COstrelFactoryCalReduceObject::FrontPanelTempIndex], 303.0719f, 1e-4f);
  EXPECT_FLOAT_EQ(calibration->valuesC[COstrelFactoryCalReduceObject::AirGapTempIndex], 223.15f);

  const auto pradovi = m_objects.GetTyped<CPradoviFrameInfoReduceObject>(kStream, 1, false);
  ASSERT_TRUE(pradovi);
  EXPECT_TRUE(pradovi->valid);
  EXPECT_EQ(pradovi->wordCount, 80);
  EXPECT_EQ(pradovi->frame, 0x0102u);
  // 96 words are kept although the row has 80, so the last 16 come from the first image row.
  EXPECT_TRUE(std::equal(words.begin(), words.begin() + 96, std::begin(pradovi->headerWords)));

  SGuid layout{};
  int32_t bytes = 0;
  ASSERT_TRUE(m_filter.GetFrameHeaderLayout(kPixelFormatPradovi, w, h, 0, layout, bytes));
  EXPECT_EQ(layout, kPradoviHeaderLayout);
  EXPECT_EQ(bytes, 160);
  EXPECT_STREQ(m_filter.GetName(), "QJ5200");

  // The header record decodes on its own.
  Bytes record(raw.begin(), raw.begin() + bytes);
  CReduceObjectSet objects;
  ASSERT_TRUE(m_filter.DecodeHeader(ByteSpan(record), kPradoviHeaderLayout, w, h, kStream, objects, preset));
  // The record ends after 80 words, so the entry behind it stays 0 here, unlike in the full frame
  // above.
  EXPECT_EQ(objects.GetTyped<CPradoviFrameInfoReduceObject>(kStream, 1, false)->headerWords[80], 0);
  uint64_t id = 0;
  CDateTime time;
  ASSERT_TRUE(m_filter.GetFrameStamp(ByteSpan(record), kPradoviHeaderLayout, w, h, preset, id, time));
  EXPECT_EQ(id, 0x0102u);
  EXPECT_EQ(time.GetSecond(), 59);
}

TEST_F(PradoviFilterTest, ViewsAndFramesItRefuses)
{
  const uint16_t w = 100, h = 2;
  Bytes raw = qor::test::BytesOf(FrameWords(w, h, {}));
  Bytes out(size_t(w) * h * 2, 0xEE);
  uint8_t preset = 0;
  // An 8-bit view cannot take 16-bit pixels. The refusal must come before objects are added, as
  // the count of 0 shows.
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), kPixelFormatPradovi, w, h, kStream,
                               ViewOf(out, EElementType::UInt8, w, h), m_objects, preset));
  EXPECT_EQ(m_objects.GetCount(), 0u);
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), kPixelFormatInt16, w, h, kStream, EmptyImageView(), m_objects, preset));
  // The plain 16-bit grayscale format is accepted as well, and an empty view asks for the objects
  // without the pixels.
  ASSERT_TRUE(
      m_filter.Decode(ByteSpan(raw), kPixelFormatGrayscaleUInt16, w, h, kStream, EmptyImageView(), m_objects, preset));
  EXPECT_EQ(m_objects.GetCount(), 3u);
  EXPECT_EQ(m_objects.GetFrameInfoForStream(kStream, 0, false)->extraFields.GetCount(), 11u);

  // A view smaller than the image takes what it holds.
  ASSERT_TRUE(m_filter.Decode(ByteSpan(raw), kPixelFormatPradovi, w, h, kStream,
                              ViewOf(out, EElementType::UInt16, w, 1), m_objects, preset));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * w, raw.begin() + 2 * w));
  // The first byte of the second row still has its fill value, so the copy stopped at the end of
  // the view.
  EXPECT_EQ(out[2 * w], 0xEE);

  Bytes narrow = qor::test::BytesOf(FrameWords(48, 4, {}));
  EXPECT_FALSE(m_filter.GetPreset(ByteSpan(narrow), kPixelFormatPradovi, 48, 4, preset));
  // 187 bytes hold 93 whole words, one short of the 94 that width 100 needs.
  Bytes shortHeader(raw.begin(), raw.begin() + 187);
  EXPECT_FALSE(m_filter.GetPreset(ByteSpan(shortHeader), kPixelFormatPradovi, w, h, preset));
  TypedImageView view;
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(shortHeader), kPixelFormatPradovi, w, h, view));
  ASSERT_TRUE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatPradovi, w, h, view));
  // The view points into the raw buffer instead of a copy, so it is valid only as long as that
  // buffer.
  EXPECT_EQ(view.data, raw.data() + 2 * w);
}

} // namespace
