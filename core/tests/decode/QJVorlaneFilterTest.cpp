/*
 * Checks the QJVorlane header readers, the time decoding and the filter that uses them on whole
 * frames or on separate header records. A sample header with known bytes is placed in the row
 * before the image, decoded, and compared with typed values and with the text of the named fields.
 * The remaining tests cover shortened buffers, unsuitable views and other pixel formats, and check
 * that a refused call leaves both the object set and the output as they were.
 */
#include "core/decode/QJVorlaneFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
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

// Used when decoding and again when looking objects up, so both must name the same stream.
constexpr uint16_t kStream = 0;

// Header words with a high byte the filter must ignore.
std::vector<uint16_t> HeaderWords(const std::vector<std::pair<std::size_t, uint8_t>>& bytes)
{
  // Words not listed keep a low byte of 0, so their fields read as zero; a reader that let the
  // 0xC3 through would be noticed at once.
  std::vector<uint16_t> words(kQJVorlaneHeaderWords, 0xC300);
  for (const auto& [index, value] : bytes)
    words[index] = uint16_t(0xC300 | value);
  return words;
}

std::vector<std::pair<std::size_t, uint8_t>> SampleHeader()
{
  // Index and low byte of the header words. Byte order differs between fields: the frame counter
  // 0x12, 0x34, 0x56 has its high byte first, while the time block and the temperatures have the
  // low byte first. For example 0x0C, 0xFE is 0xFE0C, which is -500 as a signed number, or -5.00
  // in hundredths of a degree.
  std::vector<std::pair<std::size_t, uint8_t>> b = {
      {1, 0x06},                                     // preset 2
      {2, 0},     {3, 0},     {4, 0x01},  {5, 0x00}, // 256 counts
      {16, 0x12}, {17, 0x34}, {18, 0x56},            // frame counter
      {19, 0x01}, {20, 0x02},                        // saturation threshold 258
      {21, 0},    {22, 0x01}, {23, 0x00},            // 256 saturated pixels
      {24, 0x56}, {25, 0x34}, {26, 0x12}, {27, 0x09}, {28, 0x07},  {29, 0x13},  {30, 0x34},
      {31, 0x12}, {32, 1},    {33, 40},   {34, 99},                            // IRIG locked, humidity, pressure
      {35, 0x0C}, {36, 0xFE},                                                  // -5.00
      {43, 0xFF}, {44, 0x03},                                                  // 194.00
      {45, 0x00}, {46, 0x00},                                                  // -50.00
      {47, 0x00}, {48, 0x02},                                                  // 512
      {52, 0x40}, {53, 0x00},                                                  // gain 1.0
      {54, 0xFF}, {55, 0xFE},                                                  // offset -1.0
      {58, 14},   {59, 0x0F}, {60, 0xFF},                                      // 4095: 2.5 V
      {61, 0xFF}, {62, 0x03},                                                  // 2.44 V
      {67, 0xA5}, {68, 0x0B}, {69, 0},    {70, 0},    {71, 0xFA},  {72, 0x00}, // 64000: 100 frames per second
      {73, 0},    {74, 0},    {75, 0x01}, {76, 0x00},                          // 256
      {77, 1},    {117, 3},   {118, 9},   {119, 4},   {120, 0x01}, {121, 0x00}, {122, 0x02}, // 65538
      {123, 17},
  };
  // Words 6 to 15 receive the bytes 1 to 10, which come out in order as the control word text
  // 0x0102030405060708090A.
  for (uint8_t i = 0; i < 10; ++i)
    b.push_back({6u + i, uint8_t(i + 1)});
  return b;
}

TEST(QJVorlaneHeader, ReadersOfTheHeaderWords)
{
  // The last argument of the integer readers selects low byte first: 0x12, 0x34 is 0x1234 without
  // it and 0x3412 with it. For the nibble reader it selects the upper half instead, so 0x34 gives
  // 3 or 4.
  const auto words = HeaderWords({{0, 0x12}, {1, 0x34}, {2, 0x56}, {3, 0x78}});
  EXPECT_EQ(GetHeaderByte(words, 0), 0x12);
  // Index 500 lies far beyond the last field of the header, and the reader answers 0 instead of
  // failing.
  EXPECT_EQ(GetHeaderByte(words, 500), 0);
  EXPECT_EQ(GetHeaderUInt16(words, 0, false), 0x1234);
  EXPECT_EQ(GetHeaderUInt16(words, 0, true), 0x3412);
  EXPECT_EQ(GetHeaderUInt24(words, 1, false), 0x345678u);
  EXPECT_EQ(GetHeaderUInt24(words, 1, true), 0x785634u);
  EXPECT_EQ(GetHeaderUInt32(words, 0, false), 0x12345678u);
  EXPECT_EQ(GetHeaderUInt32(words, 0, true), 0x78563412u);
  EXPECT_EQ(GetHeaderNibble(words, 1, true), 3);
  EXPECT_EQ(GetHeaderNibble(words, 1, false), 4);
  // Bits counted from bit 7 of b(i) downwards, into b(i + 1).
  EXPECT_EQ(GetHeaderBits(words, 0, 0, 4), 0x1u);
  // The two bytes 0x12 and 0x34 are 0001 0010 0011 0100 in bits. Eight bits from position 4 are
  // 0010 0011, or 0x23, and two bits from position 3 are 10, or 2.
  EXPECT_EQ(GetHeaderBits(words, 0, 4, 8), 0x23u);
  EXPECT_EQ(GetHeaderBits(words, 0, 3, 2), 0x2u);
  EXPECT_EQ(GetHeaderBits(words, 0, 8, 1), 0u);
  // Position 7 plus 10 bits would end at 17, past the 16 bits of the two bytes, so the result is 0
  // and not a shortened value.
  EXPECT_EQ(GetHeaderBits(words, 0, 7, 10), 0u);
}

TEST(QJVorlaneHeader, TimeBlockDigits)
{
  // The day is four BCD digits, low pair first. Values above 1233 are reduced by 1233, so 1234
  // gives 1 and 1300 gives 67. Unlike in the Pradovi header, 1233 is kept and not limited to 999.
  const struct
  {
    uint8_t low, high;
    uint16_t day;
  } days[] = {{0x34, 0x12, 1}, {0x33, 0x12, 1233}, {0x65, 0x03, 365}, {0x00, 0x13, 67}};
  for (const auto& d : days) {
    // 0x09 and 0x07 have a leading zero digit, and 0x13 must be read as decimal 13, not as 19.
    const std::array<uint16_t, 8> block = {0x56, 0x34, 0x12, 0x09, 0x07, 0x13, d.low, d.high};
    SQJVorlaneHeader h;
    DecodeQJVorlaneTime(block, h);
    EXPECT_EQ(h.dayOfYear, d.day);
    EXPECT_EQ(h.hour, 13);
    EXPECT_EQ(h.minute, 7);
    EXPECT_EQ(h.second, 9);
    EXPECT_EQ(h.millisecond, 123);
    EXPECT_EQ(h.microsecond, 456);
  }
}

// Each test gets a new filter and an empty object set, which the check for zero objects in the
// refusal test relies on.
class QJVorlaneFilterTest : public ::testing::Test
{
protected:
  // Called for its effect only: the factory has to exist before a test uses the filter, and its
  // return value is dropped.
  void SetUp() override { CFilterFactory::GetInstance(); }

  CQJVorlaneFilter m_filter;
  CReduceObjectSet m_objects;
};

TEST_F(QJVorlaneFilterTest, FrameGivesTypedFieldsAndThirtyNamedOnes)
{
  // A row of 130 words is long enough for the last header field in word 123, so the header does
  // not run into the image.
  const uint16_t w = 130, h = 2;
  const auto header = HeaderWords(SampleHeader());
  const auto image = qor::test::RampCounts(size_t(w) * h, 3);
  Bytes raw = qor::test::HeaderRowFrame(qor::test::BytesOf(header), w, image);
  Bytes out(image.size() * 2, 0);
  uint8_t preset = 0;
  ASSERT_TRUE(m_filter.Decode(ByteSpan(raw), kPixelFormatQJVorlane, w, h, kStream,
                              ViewOf(out, EElementType::UInt16, w, h), m_objects, preset));
  EXPECT_EQ(preset, 2);
  // Equal counts show that decoding skipped the header row and left the pixel values unchanged.
  EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), image);

  const auto info = m_objects.GetFrameInfoForStream(kStream, 2, false);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frame, 0x123456u);
  EXPECT_EQ(info->timeSource, TimeSourceIRIG);
  EXPECT_EQ(info->time.GetType(), CDateTime::IrigNoYear);
  // The sample day 1234 is reduced by 1233, which leaves 1.
  EXPECT_EQ(info->time.GetDayOfYear(), 1);
  EXPECT_EQ(info->time.GetHour(), 13);
  EXPECT_EQ(info->time.GetMicrosecond(), 456);
  const std::vector<std::string> names = qor::test::FieldNames(*info);
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names.front(), "QJ7400_ActivePreset");
  EXPECT_EQ(names.back(), "QJ7400_LensID");
  // The texts fix units, digits and scaling. 256 counts give 40000 ns, so a count is 156.25 ns;
  // 64000 of these make 10 ms, hence 100.00 frames per second. The raw temperatures 0, 512 and
  // 1023 give -50.00, 72.12 and 194.00, which fits a range of 244 degrees over 1023 steps. The
  // offset bytes 0xFF, 0xFE are -2 in half units, so -1.0, and the serial number 0x010002 is
  // 65538. The digital inputs and outputs appear as two hex digits.
  qor::test::ExpectFields(*info, {
                                     {"QJ7400_ActivePreset", {"2", "", "int"}},
                                     {"QJ7400_IntegrationTime", {"40000", "ns", "float"}},
                                     {"QJ7400_FPAControlWord", {"0x0102030405060708090A", "", "ascii"}},
                                     {"QJ7400_FrameCounter", {"1193046", "", "int"}},
                                     {"QJ7400_SaturationThreshold", {"258", "", "int"}},
                                     {"QJ7400_SaturationPixelThreshold", {"256", "", "int"}},
                                     {"QJ7400_SaturatedPixels", {"256", "", "int"}},
                                     {"QJ7400_SaturationFlag", {"T", "", "bool"}},
                                     {"QJ7400_IRIGLocked", {"T", "", "bool"}},
                                     {"QJ7400_HumiditySensor", {"40", "", "int"}},
                                     {"QJ7400_PressureSensor", {"99", "", "int"}},
                                     {"QJ7400_TempSensor", {"-5.00", "deg C", "float"}},
                                     {"QJ7400_FrontPanelTemp", {"194.00", "deg C", "float"}},
                                     {"QJ7400_AirGapTemp", {"-50.00", "deg C", "float"}},
                                     {"QJ7400_DewarTemp", {"72.12", "deg C", "float"}},
                                     {"QJ7400_DigitalGain", {"1.000", "", "float"}},
                                     {"QJ7400_DigitalOffset", {"-1.0", "", "float"}},
                                     {"QJ7400_ADResolution", {"14", "bits", "int"}},
                                     {"QJ7400_AnalogOffset", {"2.50", "V", "float"}},
                                     {"QJ7400_AnalogIn1", {"2.44", "V", "float"}},
                                     {"QJ7400_AnalogIn2", {"0.00", "V", "float"}},
                                     {"QJ7400_DigitalIn", {"A5", "", "int"}},
                                     {"QJ7400_DigitalOut", {"0B", "", "int"}},
                                     {"QJ7400_FrameRate", {"100.00", "frames/second", "float"}},
                                     {"QJ7400_DetectorType", {"3", "", "int"}},
                                     {"QJ7400_ROICType", {"9", "", "int"}},
                                     {"QJ7400_CameraType", {"4", "", "int"}},
                                     {"QJ7400_CameraSN", {"65538", "", "int"}},
                                     {"QJ7400_LensID", {"17", "", "int"}},
                                 });

  // The header record gives the same fields; an unlocked clock is camera time.
  Bytes record(raw.begin(), raw.begin() + 256);
  // Byte 64 is the low byte of word 32, the flag for a locked IRIG clock. Clearing it changes the
  // time source to the camera, while the time itself is still read from the same block.
  record[64] = 0;
  CReduceObjectSet objects;
  ASSERT_TRUE(m_filter.DecodeHeader(ByteSpan(record), kQJVorlaneHeaderLayout, w, h, kStream, objects, preset));
  const auto fromRecord = objects.GetFrameInfoForStream(kStream, 2, false);
  EXPECT_EQ(fromRecord->timeSource, TimeSourceCamera);
  EXPECT_EQ(fromRecord->time, info->time);
  EXPECT_EQ(fromRecord->extraFields.GetCount(), 30u);

  uint64_t id = 0;
  CDateTime time;
  ASSERT_TRUE(m_filter.GetFrameStamp(ByteSpan(raw), kPixelFormatGrayscaleUInt16, w, h, preset, id, time));
  EXPECT_EQ(preset, 2);
  EXPECT_EQ(id, 0x123456u);
  EXPECT_EQ(time, info->time);
  // The counter has three bytes, so frame ids wrap to 0 after 0xFFFFFF and have to be compared
  // under this mask.
  EXPECT_EQ(m_filter.GetFrameIdMask(), 0xFFFFFFu);
}

TEST_F(QJVorlaneFilterTest, HeaderRecordsAndRefusals)
{
  SGuid layout{};
  int32_t bytes = 0;
  // The record is at most 256 bytes. A row of 200 pixels has 400 bytes and is cut to that, while a
  // row of 64 pixels gives just its own 128.
  ASSERT_TRUE(m_filter.GetFrameHeaderLayout(kPixelFormatQJVorlane, 200, 2, 12345, layout, bytes));
  EXPECT_EQ(layout, kQJVorlaneHeaderLayout);
  EXPECT_EQ(bytes, 256);
  ASSERT_TRUE(m_filter.GetFrameHeaderLayout(kPixelFormatQJVorlane, 64, 2, 0, layout, bytes));
  EXPECT_EQ(bytes, 128);

  const uint16_t w = 200, h = 2;
  Bytes raw = qor::test::HeaderRowFrame(qor::test::BytesOf(HeaderWords(SampleHeader())), w,
                                        qor::test::RampCounts(size_t(w) * h, 1));
  Bytes header(100, 0xEE);
  // The target is smaller than the record, and the call succeeds by filling the 100 bytes it has.
  ASSERT_TRUE(m_filter.ExtractFrameHeader(ByteSpan(raw), kPixelFormatQJVorlane, w, h, ByteSpan(header)));
  EXPECT_TRUE(std::equal(header.begin(), header.end(), raw.begin()));
  // Extraction refuses the plain grayscale format, although GetFrameStamp accepts it for the same
  // kind of frame.
  EXPECT_FALSE(m_filter.ExtractFrameHeader(ByteSpan(raw), kPixelFormatGrayscaleUInt16, w, h, ByteSpan(header)));

  // The header needs 248 bytes; pixels need the whole frame and a fitting
  // view. Nothing is written when either is missing.
  uint8_t preset = 0;
  // The last field is in word 123, so 124 words or 248 bytes are needed and 247 are one too few.
  Bytes shortHeader(raw.begin(), raw.begin() + 247);
  EXPECT_FALSE(m_filter.DecodeHeader(ByteSpan(shortHeader), kQJVorlaneHeaderLayout, w, h, kStream, m_objects, preset));
  EXPECT_FALSE(m_filter.GetPreset(ByteSpan(shortHeader), kQJVorlaneHeaderLayout, w, h, preset));
  Bytes out(size_t(w) * h * 2, 0xEE);
  // Without its last byte the frame still has a complete header, so the refusal here is about the
  // pixels.
  Bytes shortFrame(raw.begin(), raw.end() - 1);
  EXPECT_FALSE(m_filter.Decode(ByteSpan(shortFrame), kPixelFormatQJVorlane, w, h, kStream,
                               ViewOf(out, EElementType::UInt16, w, h), m_objects, preset));
  // A view one row short is refused outright, where the Pradovi filter would copy the rows that
  // fit. The next call has the right size but signed elements, which do not match either.
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), kPixelFormatQJVorlane, w, h, kStream,
                               ViewOf(out, EElementType::UInt16, w, h - 1), m_objects, preset));
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), kPixelFormatQJVorlane, w, h, kStream,
                               ViewOf(out, EElementType::Int16, w, h), m_objects, preset));
  EXPECT_FALSE(m_filter.Decode(ByteSpan(raw), kPixelFormatInt16, w, h, kStream, EmptyImageView(), m_objects, preset));
  // The refused calls above share the object set and the output buffer, so one check at the end
  // covers them. It requires that a call finds out it must refuse before it adds an object or
  // writes a pixel.
  EXPECT_EQ(m_objects.GetCount(), 0u);
  EXPECT_EQ(out, Bytes(out.size(), 0xEE));

  TypedImageView view;
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(shortFrame), kPixelFormatQJVorlane, w, h, view));
  ASSERT_TRUE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatQJVorlane, w, h, view));
  // The view starts one row of 200 words into the raw buffer and owns no pixels, so the buffer has
  // to outlive it.
  EXPECT_EQ(view.data, raw.data() + 2 * w);
}

} // namespace
