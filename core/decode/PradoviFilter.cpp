/*
 * Unpacks the header row of a 16-bit camera frame into numbers, text fields and instrument
 * temperatures, and can write such a header back. Raw bytes are first loaded into a small
 * zero-filled word buffer, which the parser unpacks after checking width and length. Parser and
 * writer share word positions that depend on the frame width, so a change to one must be matched
 * in the other. Decode looks up its three result objects by stream and parsed preset, so the
 * header has to be read before an object can be filled.
 */
#include "core/decode/PradoviFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/FloatToInt.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace qor::reduce {

namespace {

constexpr uint16_t kHeaderRecordWords = CPradoviFrameInfoReduceObject::MaxWords;
// Narrow frames keep the time block and the temperatures this much earlier.
constexpr uint16_t kNarrowWidth = 96;
constexpr uint16_t kNarrowShift = 45;
// The narrow layout ends with word 48, so a row of 49 words is the first that holds it.
constexpr uint16_t kNarrowestWidth = 49;
constexpr uint16_t kTimeWord = 69;
constexpr uint16_t kTemperatureWord = 88;
constexpr uint32_t kIntegrationOffset = 93;
constexpr float kSensorVolts = 0.00234375f; // 2.4 V over 1024 steps
// What the camera keeps in the words behind the time block.
constexpr uint8_t kTimeTail[5] = {0x00, 0x00, 0x00, 0xC0, 0x0D};

struct SBase
{
  uint16_t time;
  uint16_t temperatures;
};

// Parser, writer and word count take their positions from here, which keeps them in step. Width 95
// gives words 24 and 43, width 96 gives 69 and 88.
SBase BaseWords(uint16_t width)
{
  const uint16_t shift = width < kNarrowWidth ? kNarrowShift : 0;
  return {static_cast<uint16_t>(kTimeWord - shift), static_cast<uint16_t>(kTemperatureWord - shift)};
}

uint32_t Low(uint16_t word)
{
  return word & 0xFFu;
}

uint32_t High4(uint16_t word)
{
  return (word >> 4) & 0x0Fu;
}

uint32_t Low4(uint16_t word)
{
  return word & 0x0Fu;
}

// Two decimal digits packed in one byte, 0x59 giving 59. Nibbles above 9 are not rejected, so the
// result can reach 165.
uint32_t Bcd2(uint16_t word)
{
  return High4(word) * 10 + Low4(word);
}

// Four words' low bytes, most significant first.
uint32_t Value32(std::span<const uint16_t> w, std::size_t first)
{
  return Low(w[first]) << 24 | Low(w[first + 1]) << 16 | Low(w[first + 2]) << 8 | Low(w[first + 3]);
}

// Joins twelve bits, the low byte from the first word and the top four from the second, the
// reverse of Value32's order. A value of 320 is 0.75 V, and (0.75 - 0.5) x 100 gives 25 degrees.
float SensorCelsius(std::span<const uint16_t> w, std::size_t first)
{
  const uint32_t value = Low4(w[first + 1]) << 8 | Low(w[first]);
  return (static_cast<float>(value) * kSensorVolts - 0.5f) * 100.0f;
}

// Digit `place` (1, 10, 100, ...) of a value, as the writer takes it.
uint16_t Digit(int32_t value, uint32_t place)
{
  return static_cast<uint16_t>(static_cast<uint32_t>(value) / place % 10);
}

uint16_t Bcd(uint16_t high, uint16_t low)
{
  return static_cast<uint16_t>(high << 4 | low);
}

void PutLow(uint16_t& word, uint32_t byte)
{
  word = static_cast<uint16_t>((word & 0xFF00u) | (byte & 0xFFu));
}

void Put32(std::span<uint16_t> w, std::size_t first, uint32_t value)
{
  for (std::size_t i = 0; i < 4; ++i)
    PutLow(w[first + i], value >> (24 - 8 * i));
}

// Inverts SensorCelsius. The result is a whole count, so a temperature between two steps of about
// 0.23 degrees is not read back exactly.
void PutSensor(std::span<uint16_t> w, std::size_t first, float celsius)
{
  const int32_t value = TruncI32((static_cast<double>(celsius) / 100.0 + 0.5) / 2.4 * 1024.0);
  PutLow(w[first], static_cast<uint32_t>(value));
  PutLow(w[first + 1], static_cast<uint32_t>(value) >> 8);
}

// The header words the raw data holds, at most a header record's worth.
struct SWords
{
  std::array<uint16_t, kHeaderRecordWords> words{};
  std::size_t count = 0;

  // An odd last byte is ignored and words the data lacks stay zero. The count records how many
  // were loaded, and Span exposes no more than those.
  explicit SWords(ByteSpan raw)
  {
    count = std::min<uint64_t>(raw.size / 2, words.size());
    for (std::size_t i = 0; i < count; ++i)
      words[i] = LoadLittle<uint16_t>(raw.data + 2 * i);
  }
  std::span<const uint16_t> Span() const { return {words.data(), count}; }
};

} // namespace

// The conversion to double comes before the addition, so the sum cannot overflow. A count of 12407
// gives 12500 x 80 ns, which is 1 ms.
double SPradoviHeader::GetIntegrationTime() const
{
  return (static_cast<double>(static_cast<int32_t>(integrationCount)) + kIntegrationOffset) * 8e-8 * 1000.0;
}

// The narrowing casts lose nothing after a parse: two BCD digits reach at most 165, milliseconds
// and microseconds at most 1665, and the day is capped at 999.
CDateTime SPradoviHeader::GetTime() const
{
  const STimeOfDay clock(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second),
                         static_cast<uint16_t>(millisecond), static_cast<uint16_t>(microsecond));
  return CDateTime(SOrdinalDate(std::nullopt, static_cast<uint16_t>(dayOfYear)), clock, CDateTime::Unknown);
}

uint16_t GetPradoviHeaderWordCount(uint16_t width)
{
  return static_cast<uint16_t>(BaseWords(width).temperatures + 6);
}

bool ParsePradoviHeader(SPradoviHeader& h, std::span<const uint16_t> w, uint16_t width)
{
  // A refusal leaves the header untouched. Past this test the highest index used below, the second
  // dewar word, is inside the span.
  if (width < kNarrowestWidth || w.size() < GetPradoviHeaderWordCount(width))
    return false;
  const SBase base = BaseWords(width);
  h.preset = static_cast<uint8_t>((w[1] >> 4) & 0x03);
  h.integrationCount = Value32(w, 2);
  h.fpaControlWord = Value32(w, 6);
  h.fpaWindowWord = Value32(w, 10);
  h.frameCounter = static_cast<uint16_t>(Low(w[18]) << 8 | Low(w[19]));
  h.resolution = w[20];
  h.saturationFlag = (w[21] & 0x80) != 0;
  h.saturationCount = Low4(w[21]) << 16 | Low(w[22]) << 8 | Low(w[23]);

  const uint16_t t = base.time;
  // The digits straddle word borders: 0x56, 0x34 and 0x12 in the first three words mean 123 ms and
  // 456 us.
  h.microsecond = static_cast<int32_t>(100 * Low4(w[t + 1]) + 10 * High4(w[t]) + Low4(w[t]));
  h.millisecond = static_cast<int32_t>(100 * High4(w[t + 2]) + 10 * Low4(w[t + 2]) + High4(w[t + 1]));
  h.second = static_cast<int32_t>(Bcd2(w[t + 3]));
  h.minute = static_cast<int32_t>(Bcd2(w[t + 4]));
  h.hour = static_cast<int32_t>(Bcd2(w[t + 5]));
  int32_t day = static_cast<int32_t>(Bcd2(w[t + 7]) * 100 + Bcd2(w[t + 6]));
  // Values from 1234 on are moved down, 1234 becoming day 1 and 1300 day 67. Whatever is still
  // above 999 is then capped.
  if (day >= 1234)
    day -= 1233;
  h.dayOfYear = std::min(day, 999);

  const uint16_t u = base.temperatures;
  h.frontPanelTemp = SensorCelsius(w, u);
  h.airGapTemp = SensorCelsius(w, u + 2);
  h.dewarTemp = SensorCelsius(w, u + 4);
  return true;
}

bool WritePradoviHeader(const SPradoviHeader& h, std::span<uint16_t> w, uint16_t width)
{
  if (width < kNarrowestWidth || w.size() < GetPradoviHeaderWordCount(width))
    return false;
  const SBase base = BaseWords(width);
  PutLow(w[1], uint32_t{h.preset} << 4);
  Put32(w, 2, h.integrationCount);
  Put32(w, 6, h.fpaControlWord);
  Put32(w, 10, h.fpaWindowWord);
  PutLow(w[18], h.frameCounter >> 8);
  PutLow(w[19], h.frameCounter);
  PutLow(w[20], h.resolution);
  // The flag goes into bit 23, which lands in bit 7 of word 21. The count has to fit 20 bits, or
  // it would run into the bits beside it and the flag.
  const uint32_t saturation = h.saturationCount | (h.saturationFlag ? 0x800000u : 0u);
  PutLow(w[21], saturation >> 16);
  PutLow(w[22], saturation >> 8);
  PutLow(w[23], saturation);

  const uint16_t t = base.time;
  w[t] = Bcd(Digit(h.microsecond, 10), Digit(h.microsecond, 1));
  w[t + 1] = Bcd(Digit(h.millisecond, 1), Digit(h.microsecond, 100));
  w[t + 2] = Bcd(Digit(h.millisecond, 100), Digit(h.millisecond, 10));
  w[t + 3] = Bcd(Digit(h.second, 10), Digit(h.second, 1));
  w[t + 4] = Bcd(Digit(h.minute, 10), Digit(h.minute, 1));
  w[t + 5] = Bcd(Digit(h.hour, 10), Digit(h.hour, 1));
  w[t + 6] = Bcd(Digit(h.dayOfYear, 10), Digit(h.dayOfYear, 1));
  // A day below 1000 leaves the upper digit 0 and so stays under the 1234 at which the parser
  // starts to subtract.
  w[t + 7] = Bcd(Digit(h.dayOfYear, 1000), Digit(h.dayOfYear, 100));
  // The tail ends at word 81, or 36 in narrow frames, and so stays clear of the temperatures at 88
  // or 43.
  for (std::size_t i = 0; i < std::size(kTimeTail); ++i)
    PutLow(w[t + 8 + i], kTimeTail[i]);

  const uint16_t u = base.temperatures;
  PutSensor(w, u, h.frontPanelTemp);
  PutSensor(w, u + 2, h.airGapTemp);
  PutSensor(w, u + 4, h.dewarTemp);
  return true;
}

CPradoviFilter::CPradoviFilter() : CHeaderRowFilter(kPixelFormatPradovi, kPradoviHeaderLayout, kHeaderRecordWords) {}

// The temporary word buffer lives until the end of this expression, which covers the parse.
// Keeping its span for longer would leave it dangling.
bool CPradoviFilter::ReadHeader(ByteSpan raw, const SGuid& format, uint16_t width, SPradoviHeader& header) const
{
  return Accepts(format) && ParsePradoviHeader(header, SWords(raw).Span(), width);
}

const char* CPradoviFilter::GetName() const
{
  return "QJ5200";
}

bool CPradoviFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                            TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  if (view.type != EElementType::UInt16 && view.type != EElementType::none)
    return false;
  // Held as a local instead of going through ReadHeader, because the raw words are needed again
  // for the frame information below.
  const SWords words(raw);
  SPradoviHeader h;
  if (!Accepts(format) || !ParsePradoviHeader(h, words.Span(), width))
    return false;
  const auto calibration = objects.GetTyped<COstrelFactoryCalReduceObject>(stream, h.preset, true);
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, h.preset, true);
  const auto pradovi = objects.GetTyped<CPradoviFrameInfoReduceObject>(stream, h.preset, true);
  if (!calibration || !info || !pradovi)
    return false;

  calibration->valuesC[COstrelFactoryCalReduceObject::FrontPanelTempIndex] =
      static_cast<float>(static_cast<double>(h.frontPanelTemp) + 273.15);
  calibration->valuesC[COstrelFactoryCalReduceObject::AirGapTempIndex] =
      static_cast<float>(static_cast<double>(h.airGapTemp) + 273.15);
  calibration->valuesC[COstrelFactoryCalReduceObject::DewarTempIndex] =
      static_cast<float>(static_cast<double>(h.dewarTemp) + 273.15);

  // Cleared first, so that a short frame leaves no words of an earlier one behind.
  std::fill(std::begin(pradovi->headerWords), std::end(pradovi->headerWords), uint16_t{0});
  std::copy_n(words.words.begin(), words.count, std::begin(pradovi->headerWords));
  // In a frame narrower than the record, the copied words run on into the image; this count marks
  // where the header row ends.
  pradovi->wordCount = std::min(width, kHeaderRecordWords);
  pradovi->valid = true;
  pradovi->preset = static_cast<int8_t>(h.preset);
  pradovi->frame = h.frameCounter;

  StampFrameInfo(*info, h.preset, h.frameCounter, h.GetTime(), TimeSourceIRIG);
  CFrameFieldTable& fields = info->extraFields;
  fields.SetField("PV_ActivePreset", fmt::format("{}", h.preset), "", "int");
  fields.SetField("PV_IntegrationTime", fmt::format("{:f}", h.GetIntegrationTime()), "ms", "float");
  fields.SetField("PV_FrameCounter", fmt::format("{}", h.frameCounter), "", "int");
  fields.SetField("PV_SaturationFlag", FlagText(h.saturationFlag), "", "bool");
  fields.SetField("PV_Saturation", fmt::format("{}", h.saturationCount), "", "int");
  fields.SetField("PV_FPAControlWord", fmt::format("{:08X}", h.fpaControlWord), "", "ascii");
  fields.SetField("PV_FPAWindowWord", fmt::format("{:08X}", h.fpaWindowWord), "", "ascii");
  fields.SetField("PV_Resolution", fmt::format("{}", h.resolution), "bits", "int");
  fields.SetField("PV_FrontPannelTemp", fmt::format("{:f}", h.frontPanelTemp), "deg C", "float");
  fields.SetField("PV_AirGapTemp", fmt::format("{:f}", h.airGapTemp), "deg C", "float");
  fields.SetField("PV_DewarTemp", fmt::format("{:f}", h.dewarTemp), "deg C", "float");

  if (IsViewPresent(view))
    CopyImageBelowHeaderRow(raw, width, height, view);
  preset = h.preset;
  return true;
}

// Needs no object set, unlike Decode. The outputs are assigned after the header has parsed, so a
// false result leaves them unchanged.
bool CPradoviFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t, uint8_t& preset,
                                   uint64_t& id, CDateTime& time)
{
  SPradoviHeader h;
  if (!ReadHeader(raw, format, width, h))
    return false;
  preset = h.preset;
  id = h.frameCounter;
  time = h.GetTime();
  return true;
}

// Both formats lead to the same filter, but the frame format alone is also registered as a pixel
// format.
bool RegisterPradoviFilter()
{
  CFilterFactory::GetInstance().Register(CPradoviFilter::ClassName, {kPixelFormatPradovi, kPradoviHeaderLayout},
                                         &CreateFilterOf<CPradoviFilter>, &DestroyFilterOf<CPradoviFilter>);
  RegisterPixelFormat(kPixelFormatPradovi, "ZODA", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace qor::reduce
