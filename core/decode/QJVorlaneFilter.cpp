/*
 * Unpacks the header row of a 16-bit frame, one byte per word, and publishes it as frame
 * information, text fields and a frame stamp. Wider values, bit fields and nibbles are all built
 * on GetHeaderByte. ReadHeader joins the format check, the loading of the words and the parse, and
 * both Decode and GetFrameStamp go through it. Decode checks the caller's view before it reads the
 * header and copies the pixels last, so a failed call leaves the view's pixels as they were.
 */
#include "core/decode/QJVorlaneFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace qor::reduce {

namespace {

constexpr uint16_t kHeaderRecordWords = 128;
constexpr std::size_t kTimeBlock = 24;
// One count of the integration and frame-period counters, in nanoseconds.
constexpr double kCountNanoseconds = 156.25;

// Words 0x12, 0x34 give 0x3412 with lowFirst and 0x1234 without. At most four bytes may be asked
// for, since more would shift past the 32-bit result.
uint32_t GetHeaderValue(std::span<const uint16_t> words, std::size_t i, std::size_t bytes, bool lowFirst)
{
  uint32_t value = 0;
  for (std::size_t k = 0; k < bytes; ++k) {
    const uint32_t b = GetHeaderByte(words, i + k);
    value |= lowFirst ? b << (8 * k) : b << (8 * (bytes - 1 - k));
  }
  return value;
}

// Digits of a time-block word: tens (bits 4-7) and units.
uint32_t Bcd2(std::span<const uint16_t, 8> block, std::size_t i)
{
  // Digits above 9 are not rejected: 0x59 gives 59, but 0xFF gives 165.
  return uint32_t{block[i] >> 4 & 0x0Fu} * 10 + (block[i] & 0x0Fu);
}

// A 10-bit sensor value over 2.44 V.
float SensorVolts(uint16_t value)
{
  return static_cast<float>(value) / 1023.0f * 2.44f;
}

// A reading of 314 is about 0.749 V and so about 24.9 degrees.
float SensorCelsius(uint16_t value)
{
  return (SensorVolts(value) - 0.5f) * 100.0f;
}

// The header words of the raw data; false when it holds fewer than are read.
struct SWords
{
  std::array<uint16_t, kQJVorlaneHeaderWords> words{};

  // Loads all words or none: a short frame is refused instead of being parsed with zeros in place
  // of the absent bytes.
  bool Read(ByteSpan raw)
  {
    if (!raw.Holds(0, sizeof words))
      return false;
    for (std::size_t i = 0; i < words.size(); ++i)
      words[i] = LoadLittle<uint16_t>(raw.data + 2 * i);
    return true;
  }
  std::span<const uint16_t> Span() const { return words; }
};

// Each lambda ties a kind of value to its type label; the hex texts go out as int too. The camera
// time and byte0 are not written here; the time reaches the frame information through
// StampFrameInfo.
void WriteFields(const SQJVorlaneHeader& h, CFrameFieldTable& fields)
{
  const auto number = [&](const char* name, uint64_t value, const char* unit = "") {
    fields.SetField(name, fmt::format("{}", value), unit, "int");
  };
  const auto hex = [&](const char* name, uint8_t value) {
    fields.SetField(name, fmt::format("{:02X}", value), "", "int");
  };
  const auto flag = [&](const char* name, bool value) { fields.SetField(name, FlagText(value), "", "bool"); };
  // Takes finished text because the number of decimals differs between fields.
  const auto real = [&](const char* name, const std::string& text, const char* unit = "") {
    fields.SetField(name, text, unit, "float");
  };
  const auto& c = h.fpaControlWord;
  number("QJ7400_ActivePreset", h.preset);
  real("QJ7400_IntegrationTime", fmt::format("{}", h.integration), "ns");
  fields.SetField("QJ7400_FPAControlWord",
                  fmt::format("0x{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}", c[0], c[1], c[2], c[3],
                              c[4], c[5], c[6], c[7], c[8], c[9]),
                  "", "ascii");
  number("QJ7400_FrameCounter", h.frameCounter);
  number("QJ7400_SaturationThreshold", h.saturationThreshold);
  number("QJ7400_SaturationPixelThreshold", h.saturationPixelThreshold);
  number("QJ7400_SaturatedPixels", h.saturatedPixels);
  flag("QJ7400_SaturationFlag", h.saturationFlag);
  flag("QJ7400_IRIGLocked", h.irigLocked);
  number("QJ7400_HumiditySensor", h.humiditySensor);
  number("QJ7400_PressureSensor", h.pressureSensor);
  real("QJ7400_TempSensor", fmt::format("{:0.2f}", h.tempSensor), "deg C");
  real("QJ7400_FrontPanelTemp", fmt::format("{:0.2f}", h.frontPanelTemp), "deg C");
  real("QJ7400_AirGapTemp", fmt::format("{:0.2f}", h.airGapTemp), "deg C");
  real("QJ7400_DewarTemp", fmt::format("{:0.2f}", h.dewarTemp), "deg C");
  real("QJ7400_DigitalGain", fmt::format("{:0.3f}", h.digitalGain));
  real("QJ7400_DigitalOffset", fmt::format("{:0.1f}", h.digitalOffset));
  number("QJ7400_ADResolution", h.adResolution, "bits");
  real("QJ7400_AnalogOffset", fmt::format("{:0.2f}", h.analogOffset), "V");
  real("QJ7400_AnalogIn1", fmt::format("{:0.2f}", h.analogIn[0]), "V");
  real("QJ7400_AnalogIn2", fmt::format("{:0.2f}", h.analogIn[1]), "V");
  real("QJ7400_AnalogIn3", fmt::format("{:0.2f}", h.analogIn[2]), "V");
  hex("QJ7400_DigitalIn", h.digitalIn);
  hex("QJ7400_DigitalOut", h.digitalOut);
  real("QJ7400_FrameRate", fmt::format("{:0.2f}", h.frameRate), "frames/second");
  number("QJ7400_DetectorType", h.detectorType);
  number("QJ7400_ROICType", h.roicType);
  number("QJ7400_CameraType", h.cameraType);
  number("QJ7400_CameraSN", h.cameraSn);
  number("QJ7400_LensID", h.lensId);
}

} // namespace

// Words past the end read as zero, which keeps the wider readers in bounds. A caller that must
// tell a missing byte from a zero has to check the length first, as ParseQJVorlaneHeader does.
uint8_t GetHeaderByte(std::span<const uint16_t> words, std::size_t i)
{
  return i < words.size() ? static_cast<uint8_t>(words[i]) : 0;
}

uint16_t GetHeaderUInt16(std::span<const uint16_t> words, std::size_t i, bool lowFirst)
{
  return static_cast<uint16_t>(GetHeaderValue(words, i, 2, lowFirst));
}

uint32_t GetHeaderUInt24(std::span<const uint16_t> words, std::size_t i, bool lowFirst)
{
  return GetHeaderValue(words, i, 3, lowFirst);
}

uint32_t GetHeaderUInt32(std::span<const uint16_t> words, std::size_t i, bool lowFirst)
{
  return GetHeaderValue(words, i, 4, lowFirst);
}

// Joins bytes i and i + 1, most significant first, and takes n bits starting o bits from the top.
// Bytes 0x12, 0x34 with o = 4 and n = 8 give 0x23. An offset above 7 or a length of zero gives 0,
// which looks the same as a field of zeros.
uint32_t GetHeaderBits(std::span<const uint16_t> words, std::size_t i, uint32_t o, uint32_t n)
{
  if (o > 7 || n == 0 || o + n > 16)
    return 0;
  const uint32_t pair = GetHeaderUInt16(words, i, false);
  return (pair >> (16 - o - n)) & ((1u << n) - 1);
}

uint8_t GetHeaderNibble(std::span<const uint16_t> words, std::size_t i, bool high)
{
  const uint8_t b = GetHeaderByte(words, i);
  return high ? static_cast<uint8_t>(b >> 4) : static_cast<uint8_t>(b & 0x0F);
}

CDateTime SQJVorlaneHeader::GetTime() const
{
  return CDateTime(SOrdinalDate(std::nullopt, dayOfYear), STimeOfDay(hour, minute, second, millisecond, microsecond),
                   CDateTime::Unknown);
}

// The fractions straddle word borders: 0x56, 0x34 and 0x12 in the first three words mean 123 ms
// and 456 us. Each later word holds two digits of one field.
void DecodeQJVorlaneTime(std::span<const uint16_t, 8> b, SQJVorlaneHeader& h)
{
  const auto digit = [&](std::size_t i, bool high) { return uint32_t{GetHeaderNibble(b, i, high)}; };
  h.microsecond = static_cast<uint16_t>(100 * digit(1, false) + 10 * digit(0, true) + digit(0, false));
  h.millisecond = static_cast<uint16_t>(100 * digit(2, true) + 10 * digit(2, false) + digit(1, true));
  h.second = static_cast<uint8_t>(Bcd2(b, 3));
  h.minute = static_cast<uint8_t>(Bcd2(b, 4));
  h.hour = static_cast<uint8_t>(Bcd2(b, 5));
  uint32_t day = Bcd2(b, 7) * 100 + Bcd2(b, 6);
  // Days from 1234 on are moved down, 1234 becoming day 1. Even the largest nibbles end at 15432,
  // which fits the 16-bit field.
  if (day >= 1234)
    day -= 1233;
  h.dayOfYear = static_cast<uint16_t>(day);
}

// Byte order changes from field to field: the sensor readings at 35, 43 to 47 and 61 to 65 come
// low byte first, the other multi-byte numbers high byte first. The flag passed to each reader
// must follow that. Too few words return false with the header untouched.
bool ParseQJVorlaneHeader(SQJVorlaneHeader& h, std::span<const uint16_t> w)
{
  if (w.size() < kQJVorlaneHeaderWords)
    return false;
  h.byte0 = GetHeaderByte(w, 0);
  h.preset = GetHeaderByte(w, 1) & 0x03;
  // 6400 counts make 1,000,000 ns, or 1 ms.
  h.integration = GetHeaderUInt32(w, 2, false) * kCountNanoseconds;
  for (std::size_t i = 0; i < h.fpaControlWord.size(); ++i)
    h.fpaControlWord[i] = GetHeaderByte(w, 6 + i);
  h.frameCounter = GetHeaderUInt24(w, 16, false);
  h.saturationThreshold = GetHeaderUInt16(w, 19, false);
  h.saturatedPixels = GetHeaderUInt24(w, 21, false);
  DecodeQJVorlaneTime(w.subspan<kTimeBlock, 8>(), h);
  h.irigLocked = GetHeaderByte(w, 32) != 0;
  h.humiditySensor = GetHeaderByte(w, 33);
  h.pressureSensor = GetHeaderByte(w, 34);
  h.tempSensor = static_cast<float>(static_cast<int16_t>(GetHeaderUInt16(w, 35, true))) / 100.0f;
  h.frontPanelTemp = SensorCelsius(GetHeaderUInt16(w, 43, true));
  h.airGapTemp = SensorCelsius(GetHeaderUInt16(w, 45, true));
  h.dewarTemp = SensorCelsius(GetHeaderUInt16(w, 47, true));
  // Fixed point with 14 fraction bits: 0x4000 is a gain of 1.0.
  h.digitalGain = static_cast<float>(GetHeaderUInt16(w, 52, false)) * (1.0f / 16384.0f);
  // Signed half steps: 0xFFFE is -2 and gives -1.0.
  h.digitalOffset = static_cast<float>(static_cast<int16_t>(GetHeaderUInt16(w, 54, false))) * 0.5f;
  h.adResolution = GetHeaderByte(w, 58);
  // Maps 0 to 4095 onto -2.5 V to 2.5 V.
  h.analogOffset = static_cast<float>(GetHeaderUInt16(w, 59, false)) / 4095.0f * 5.0f - 2.5f;
  for (std::size_t i = 0; i < h.analogIn.size(); ++i)
    h.analogIn[i] = SensorVolts(GetHeaderUInt16(w, 61 + 2 * i, true));
  h.digitalIn = GetHeaderByte(w, 67);
  h.digitalOut = GetHeaderByte(w, 68);
  // The count is the frame period: 64000 counts are 10 ms and give 100 frames per second. With
  // IEEE doubles a count of zero gives infinity.
  h.frameRate = 1000000000.0 / (GetHeaderUInt32(w, 69, false) * kCountNanoseconds);
  h.saturationPixelThreshold = GetHeaderUInt32(w, 73, false);
  h.saturationFlag = GetHeaderByte(w, 77) != 0;
  h.detectorType = GetHeaderByte(w, 117);
  h.roicType = GetHeaderByte(w, 118);
  h.cameraType = GetHeaderByte(w, 119);
  h.cameraSn = GetHeaderUInt24(w, 120, false);
  h.lensId = GetHeaderByte(w, 123);
  return true;
}

CQJVorlaneFilter::CQJVorlaneFilter()
    : CHeaderRowFilter(kPixelFormatQJVorlane, kQJVorlaneHeaderLayout, kHeaderRecordWords)
{
}

// The conditions run left to right, so a foreign format costs no loading and the parser sees fully
// loaded words. The buffer must outlive the parse, because the span points into it.
bool CQJVorlaneFilter::ReadHeader(ByteSpan raw, const SGuid& format, SQJVorlaneHeader& header) const
{
  SWords words;
  return Accepts(format) && words.Read(raw) && ParseQJVorlaneHeader(header, words.Span());
}

bool CQJVorlaneFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                              TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  const bool present = IsViewPresent(view);
  TypedImageView image;
  // A present view has to match the frame's size exactly. Without one these tests are skipped and
  // the header alone is decoded.
  if (present &&
      (view.width != width || view.height != height || !CanHoldImage(view, EElementType::UInt16, width, height) ||
       !GetImageBelowHeaderRow(raw, width, height, image)))
    return false;
  SQJVorlaneHeader h;
  if (!ReadHeader(raw, format, h))
    return false;
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, h.preset, true);
  if (!info)
    return false;
  StampFrameInfo(*info, h.preset, h.frameCounter, h.GetTime(), h.irigLocked ? TimeSourceIRIG : TimeSourceCamera);
  WriteFields(h, info->extraFields);
  preset = h.preset;
  // The tests above showed that the view can take a UInt16 image of this size, which is what
  // bounds the copy.
  if (present)
    std::memcpy(view.data, image.data, image.byteSize);
  return true;
}

// Width and height go unused because the header fields keep the same positions for any frame size.
bool CQJVorlaneFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t, uint16_t, uint8_t& preset,
                                     uint64_t& id, CDateTime& time)
{
  SQJVorlaneHeader h;
  if (!ReadHeader(raw, format, h))
    return false;
  preset = h.preset;
  id = h.frameCounter;
  time = h.GetTime();
  return true;
}

// The id is built from three header bytes, so it has 24 bits.
uint32_t CQJVorlaneFilter::GetFrameIdMask() const
{
  return 0xFFFFFF;
}

bool RegisterQJVorlaneFilter()
{
  CFilterFactory::GetInstance().Register(CQJVorlaneFilter::ClassName, {kPixelFormatQJVorlane, kQJVorlaneHeaderLayout},
                                         &CreateFilterOf<CQJVorlaneFilter>, &DestroyFilterOf<CQJVorlaneFilter>);
  RegisterPixelFormat(kPixelFormatQJVorlane, "QJV", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace qor::reduce
