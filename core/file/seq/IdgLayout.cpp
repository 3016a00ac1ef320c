/*
 * Maps the frame header of a SEQ-IDG recording to and from the calibration and object-parameter
 * objects, and derives counts, integration ticks and preset file names. One field table,
 * ForEachCalibrationField, drives both copy directions, so reading and writing cannot disagree
 * about an offset. MakeTemplate also sets words that table covers, such as the one at 618, so a
 * template has to be made before a calibration is copied over it, not after.
 */
#include "core/file/seq/IdgLayout.h"

#include "core/base/PathUtils.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qor::file {

namespace {

// Each number is a field's offset plus its width less one: the 32-byte text at 332 ends at 363,
// the 10-byte one at 438 at 447. A changed text field needs its entry here changed too.
constexpr std::size_t kTextEnds[] = {363, 379, 395, 401, 407, 417, 427, 437, 447,
                                     457, 467, 481, 491, 501, 533, 543, 553};

// Calls f(header offset, field bytes, size, part of the calibration values)
// for every field of the calibration block.
template <typename Calibration, typename F>
void ForEachCalibrationField(Calibration& cal, F&& f)
{
  // The pointer type is deduced, so the same table serves a const calibration as source and a
  // mutable one as target.
  const auto floats = [&f](std::size_t offset, auto* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      f(offset + 4 * i, &values[i], 4, true);
  };
  floats(140, &cal.valuesC[2], 3);  // R, B, F
  floats(252, &cal.valuesA[0], 5);  // atmosphere
  floats(296, &cal.valuesC[13], 1); // TMax
  floats(300, &cal.valuesC[10], 1); // TMaxWarn
  floats(304, &cal.valuesC[9], 1);  // TMaxClip
  f(308, &cal.valuesC[22], 4, false);
  floats(312, &cal.valuesC[14], 1); // TMin
  floats(316, &cal.valuesC[11], 1); // TMinWarn
  f(320, &cal.valuesC[23], 4, false);
  f(324, &cal.valuesC[24], 4, false);
  f(328, &cal.wordC, 2, false);
  f(332, cal.textA, sizeof(cal.textA), false);
  f(364, cal.textB, sizeof(cal.textB), false);
  f(380, cal.textC, sizeof(cal.textC), false);
  for (std::size_t i = 0; i < 3; ++i) {
    f(438 + 10 * i, cal.shortTexts[i], 10, false);
    f(472 + 10 * i, cal.shortTexts[3 + i], 10, false);
  }
  f(502, cal.textD, sizeof(cal.textD), false);
  floats(554, &cal.valuesC[12], 1); // TMinClip
  floats(558, &cal.valuesC[5], 4);  // lens and germanium values
  f(574, &cal.valueD, 4, false);
  f(618, &cal.wordB, 2, true);      // type of linear correction
  floats(622, &cal.valuesC[0], 2);  // RBF gain and offset
  f(698, &cal.wordA, 4, true);      // TCP model
  floats(702, &cal.valuesB[0], 12); // TCP gain, R, B, F, TCP0 to TCP6 and one more
  floats(906, &cal.valuesC[15], 7); // instrument temperatures
}

} // namespace

int32_t SIdgHeader::GetWidth() const
{
  // Both ends are inclusive: columns 0 to 639 give 640. Widening to a signed type first lets
  // swapped ends come out negative, so 5 to 2 gives -2.
  return int32_t{Get<uint16_t>(LastColumnOffset)} - Get<uint16_t>(FirstColumnOffset) + 1;
}

int32_t SIdgHeader::GetHeight() const
{
  return int32_t{Get<uint16_t>(LastRowOffset)} - Get<uint16_t>(FirstRowOffset) + 1;
}

std::string SIdgHeader::GetText(std::size_t offset, std::size_t width) const
{
  // Comparing the width with the remaining bytes avoids a sum that could wrap for a huge offset.
  if (offset > Size || width > Size - offset)
    return {};
  const auto* begin = reinterpret_cast<const char*>(bytes.data() + offset);
  return std::string(begin, strnlen(begin, width));
}

void SIdgHeader::TerminateTexts()
{
  // A text that fills its whole field loses its last character here.
  for (const std::size_t end : kTextEnds)
    bytes[end] = 0;
}

SIdgHeader SIdgHeader::MakeTemplate(uint16_t width, uint16_t height, uint16_t frameRate)
{
  SIdgHeader header;
  // Four bytes, so the NUL behind the three letters is written too.
  std::memcpy(header.bytes.data(), "ZF2", 4);
  header.Put<uint32_t>(4, 2);
  header.Put<uint32_t>(8, 0x00090008);
  header.Put<uint16_t>(36, 2);
  header.Put(WidthOffset, width);
  header.Put(HeightOffset, height);
  header.Put<uint16_t>(FirstColumnOffset, 0);
  // The cast keeps the field two bytes wide, as width - 1 is an int.
  header.Put(LastColumnOffset, static_cast<uint16_t>(width - 1));
  // Image rows count from 1 because row 0 is the camera-header row; a height of 480 gives rows 1
  // to 480, and HasCameraRow answers true.
  header.Put<uint16_t>(FirstRowOffset, 1);
  header.Put(LastRowOffset, height);
  header.Put<uint16_t>(BitDepthOffset, 14);
  // Same order as IdgHeaderToObjectParameters reads: emissivity, reflected and atmosphere
  // temperature, distance, humidity, atmospheric transmission, then optics temperature and
  // transmission.
  IdgSetHeaderObjectParameters(header, {1.0f, 293.15f, 293.15f, 0.0f, 0.0f, 1.0f, 293.15f, 1.0f});
  header.Put<uint32_t>(132, 2);
  header.Put<uint32_t>(248, 1);
  header.Put<uint16_t>(618, 2);
  header.Put<float>(750, 1.0f);
  header.Put<float>(754, 1.0f);
  header.Put(FrameRateOffset, frameRate);
  return header;
}

SIdgPresetInfo SIdgPresetInfo::Cleared()
{
  SIdgPresetInfo info;
  info.Put<uint32_t>(ReservedOffset, 1);
  return info;
}

void IdgHeaderToCalibration(const SIdgHeader& header, reduce::COstrelFactoryCalReduceObject& calibration, bool all)
{
  // Copied bytewise because offsets such as 622 are not multiples of four; nothing is swapped, so
  // the host must share the payload's little-endian order.
  ForEachCalibrationField(calibration, [&header, all](std::size_t offset, void* field, std::size_t size, bool value) {
    if (all || value)
      std::memcpy(field, header.bytes.data() + offset, size);
  });
  calibration.valid = true;
}

void IdgCalibrationToHeader(const reduce::COstrelFactoryCalReduceObject& calibration, SIdgHeader& header)
{
  ForEachCalibrationField(calibration, [&header](std::size_t offset, const void* field, std::size_t size, bool) {
    std::memcpy(header.bytes.data() + offset, field, size);
  });
}

void IdgHeaderToObjectParameters(const SIdgHeader& header, reduce::CObjectParametersReduceObject& parameters)
{
  const auto value = [&header](std::size_t index) {
    return header.Get<float>(SIdgHeader::ParametersOffset + 4 * index);
  };
  parameters.emissivity = value(0);
  parameters.reflectedTemp = value(1);
  parameters.atmosphereTemp = value(2);
  parameters.distance = value(3);
  parameters.relativeHumidity = value(4);
  parameters.estAtmosphericTransmission = value(5);
  parameters.extOpticsTemp = value(6);
  parameters.extOpticsTransmission = value(7);
  parameters.valid = true;
  parameters.override = true;
  parameters.editableMask = 0xFF;
}

void IdgSetHeaderObjectParameters(SIdgHeader& header, const float (&values)[8])
{
  for (std::size_t i = 0; i < 8; ++i)
    header.Put(SIdgHeader::ParametersOffset + 4 * i, values[i]);
}

uint16_t IdgTemperatureToCounts(const SIdgHeader& header, float kelvin)
{
  const float r = header.Get<float>(SIdgHeader::ROffset);
  const float b = header.Get<float>(SIdgHeader::BOffset);
  const float f = header.Get<float>(SIdgHeader::FOffset);
  const float gain = header.Get<float>(SIdgHeader::RbfGainOffset);
  const float offset = header.Get<float>(SIdgHeader::RbfOffsetOffset);
  // With R 1000, B 0, F 0, gain 2 and offset 10 this gives 1000 / 1 / 2 + 10 = 510.
  const float counts = (r / (std::exp(b / kelvin) - f)) / gain + offset;
  // Not a number, or outside 16 bits: clamped before the conversion.
  if (!(counts > 0.0f))
    return 0;
  if (counts >= 65535.0f)
    return 65535;
  return static_cast<uint16_t>(counts);
}

int32_t IdgIntegrationTicks(double milliseconds)
{
  // 0.0101 ms is 126.25 periods of 80 ns, less 93 leaves 33.25, returned as 33; a time of 0 gives
  // -93.
  const double ticks = milliseconds / 1000.0 / 8e-08 - 93.0;
  // Tested first, since a NaN would fail both range checks and reach a cast that is undefined for
  // it.
  if (std::isnan(ticks))
    return 0;
  if (ticks <= double{std::numeric_limits<int32_t>::min()})
    return std::numeric_limits<int32_t>::min();
  if (ticks >= double{std::numeric_limits<int32_t>::max()})
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(ticks);
}

std::wstring IdgPresetFileName(const std::wstring& member, std::size_t preset)
{
  const std::wstring extension = GetFileExtension(member);
  std::wstring stem = RemoveFileExtension(member);
  // Exactly one character is dropped, whatever it is, so "rec-PS0.seq" with preset 2 becomes
  // "rec-PS2.seq". An empty stem is left alone because pop_back on it is undefined.
  if (!stem.empty())
    stem.pop_back();
  return stem + std::to_wstring(preset) + extension;
}

} // namespace qor::file
