/*
 * Decodes 16-bit frames whose first row carries a camera header, and such headers cut out on their
 * own, for two filter variants. ReadHeader copies the header into a zero-filled buffer,
 * UnpackDrovakHeader turns it into values, and ChoosePreset selects the preset under which Decode
 * stores the frame information. Decode then stamps that information, lets the variant's
 * WriteFields fill the field table, and copies the image last. The unpacking functions check no
 * bounds themselves and rely on the full-size buffer from ReadHeader. The stamp and event queries
 * read just the few bytes they need.
 */
#include "core/decode/DrovakFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace qor::reduce {

namespace {

// A header record must hold the preset, time and frame counter.
constexpr std::size_t kShortestHeaderRecord = 24;
// This word holds the preset in its two lowest bits, the correction flags above them and the two
// event bits at the top. The full unpacking, the stamp query and the event query all find it
// through this constant.
constexpr std::size_t kFlagsOffset = 10;
constexpr uint16_t kTriggerBit = 0x8000;
constexpr uint16_t kRecordStartBit = 0x4000;

uint16_t U16(const uint8_t* header, std::size_t offset)
{
  return LoadLittle<uint16_t>(header + offset);
}

uint32_t U32(const uint8_t* header, std::size_t offset)
{
  return LoadLittle<uint32_t>(header + offset);
}

// Put together byte by byte, because a four-byte load would also take in the first byte of the
// next field. Bytes 01 02 03 give 0x030201.
uint32_t U24(const uint8_t* header, std::size_t offset)
{
  return uint32_t{header[offset]} | uint32_t{header[offset + 1]} << 8 | uint32_t{header[offset + 2]} << 16;
}

// Sign-extends 24 bits: flipping the sign bit and subtracting its weight maps 0xFFFFFF to 0x7FFFFF
// - 0x800000 = -1 and leaves 5 as 5.
int32_t S24(const uint8_t* header, std::size_t offset)
{
  const uint32_t v = U24(header, offset);
  return static_cast<int32_t>(v ^ 0x800000u) - 0x800000;
}

// Hundredths of a kelvin in degrees Celsius.
float CelsiusOfCount(uint16_t count)
{
  // A count of 29815 is 298.15 K, or 25 degrees.
  return static_cast<float>(count) / 100.0f - 273.15f;
}

// The clock in hertz for a select code. Codes not listed, 0 among them, give 6250000, so the
// result is never zero and UnpackDrovakHeader can divide by it.
uint32_t ClockFrequency(uint8_t select)
{
  switch (select) {
  case 1:
    return 11100000;
  case 2:
    return 8880000;
  case 3:
    return 7770000;
  case 4:
    return 6660000;
  case 5:
    return 11000000;
  default:
    return 6250000;
  }
}

// Writes the fields of a frame: numbers in decimal, flags as "T"/"F", values
// with a display pattern.
class CFieldWriter
{
public:
  explicit CFieldWriter(CFrameFieldTable& fields) : m_fields(fields) {}

  template <class T>
  void Int(const char* name, T value, const char* unit = "")
  {
    // fmt prints a uint8_t as a number, not as a character, so the one-byte header fields need no
    // cast.
    m_fields.SetField(name, fmt::format("{}", value), unit, "int");
  }
  void Hex8(const char* name, uint8_t value) { m_fields.SetField(name, fmt::format("0x{:02X}", value), "", "int"); }
  void Flag(const char* name, bool value) { m_fields.SetField(name, FlagText(value), "", "bool"); }
  template <class T>
  void Float(const char* name, fmt::format_string<T> pattern, T value, const char* unit = "")
  {
    // T(value) is a temporary, so fmt deduces T rather than T&, which is the type the pattern was
    // checked against at compile time.
    m_fields.SetField(name, fmt::format(pattern, T(value)), unit, "float");
  }
  void Celsius(const char* name, float value) { Float(name, "{:0.2f}", value, "deg C"); }
  void Ascii(const char* name, const std::string& value) { m_fields.SetField(name, value, "", "ascii"); }

private:
  // Not owned: the table must outlive the writer.
  CFrameFieldTable& m_fields;
};

// The runs of fields both filters write, in their order.
void WritePresetToTrigger(CFieldWriter& w, const SDrovakHeader& h)
{
  w.Int("ActivePreset", h.activePreset);
  w.Int("FrameCounter", h.frameCounter);
  w.Int("HeaderID", h.headerId);
  w.Flag("IRIGLocked", h.time.irigLocked);
  w.Flag("Trigger", h.trigger);
}

void WriteNucFlags(CFieldWriter& w, const SDrovakHeader& h)
{
  w.Flag("VideoNUCOn", h.videoNucOn);
  w.Flag("GigENucOn", h.gigENucOn);
  w.Flag("CameraLinkNUCOn", h.cameraLinkNucOn);
  w.Flag("FlagInFOV", h.flagInFov);
}

void WriteIntegrationToBoards(CFieldWriter& w, const SDrovakHeader& h)
{
  w.Float("IntegrationTime", "{:f}", h.integrationTime, "ms");
  w.Int("FilterID", h.filterId);
  const auto& c = h.fpaControlWords;
  // The five words are joined, first word first, into one number of 20 hex digits. It is wider
  // than any built-in integer, hence text.
  w.Ascii("FPAControlWord", fmt::format("0x{:04X}{:04X}{:04X}{:04X}{:04X}", c[0], c[1], c[2], c[3], c[4]));
  w.Int("SaturationThreshold", h.saturationThreshold, "cnt");
  w.Int("SaturatedPixels", h.saturatedPixels, "pixels");
  w.Flag("SaturationFlag", h.saturationFlag);
  w.Float("FrameRate", "{:0.2f}", h.frameRate, "frames/second");
  w.Float("DigitalGain", "{:0.3f}", h.digitalGain);
  w.Float("DigitalOffset", "{:0.1f}", h.digitalOffset);
  w.Int("DetectorType", h.detectorType);
  w.Float("AnalogOffset", "{:0.3f}", h.analogOffset, "V");
  w.Celsius("MainBoardTemp", h.mainBoardTemp);
  w.Celsius("PowerBoardTemp", h.powerBoardTemp);
  w.Celsius("DigitizerBoardTemp", h.digitizerBoardTemp);
}

void WriteAnalogInToLens(CFieldWriter& w, const SDrovakHeader& h)
{
  w.Float("AnalogIn_1", "{:0.3f}", h.analogIn[0], "V");
  w.Float("AnalogIn_2", "{:0.3f}", h.analogIn[1], "V");
  w.Float("AnalogIn_3", "{:0.3f}", h.analogIn[2], "V");
  w.Int("LockinPhase", h.lockinPhase);
  w.Int("LockinPeriod", h.lockinPeriod);
  w.Int("LockinValue", h.lockinValue);
  w.Hex8("DigitalIn", h.digitalIn);
  w.Hex8("DigitalOut", h.digitalOut);
  w.Int("ADResolution", h.adResolution, "bits");
  w.Int("ROICType", h.roicType);
  w.Int("CameraType", h.cameraType);
  w.Int("CameraSubType", h.cameraSubType);
  w.Int("CameraSN", h.cameraSn);
  w.Int("LensID", h.lensId);
}

// The detector's pixel pitch in micrometres by ROIC type; 0 for none.
float PixelPitch(uint8_t roicType)
{
  switch (roicType) {
  case 3:
  case 4:
  case 5:
    return 18.0f;
  case 9:
    return 15.0f;
  case 11:
    return 25.0f;
  case 12:
  case 13:
  case 14:
    return 14.0f;
  case 16:
  case 17:
  case 18:
    return 12.0f;
  default:
    return 0.0f;
  }
}

// The meaning of the code depends on the ROIC type: code 2 reads "Low" for types 10, 19 and 20,
// and stays "2" for a type without names.
std::string FpaGainText(uint8_t code, uint8_t roicType)
{
  if (roicType == 10)
    return code == 0 ? "High" : "Low";
  if (roicType == 19 || roicType == 20)
    return code == 0 ? "High" : (code == 1 ? "Med" : "Low");
  return fmt::format("{}", code);
}

// The field of view from the lens's focal length and the detector's pitch.
void WriteFieldOfView(float pitch, float focalLength, CReduceObjectSet& objects, CFieldWriter& w)
{
  const std::shared_ptr<CFOVReduceObject> fov = objects.GetFOV(true);
  if (!fov)
    return;
  // Micrometres over millimetres give milliradians, and the factor 1000 makes them microradians: a
  // pitch of 15 and a focal length of 50 give 300.
  const double microradians = static_cast<double>(pitch / focalLength) * 1000.0;
  fov->valid = true;
  fov->autoValid = true;
  fov->autoIhfov = microradians;
  fov->autoIvfov = microradians;
  // The computed angles replace the ones in use only when autoUse is set. Otherwise the existing
  // angles stay, and those are what the two fields below show.
  if (fov->autoUse) {
    fov->ihfov = fov->autoIhfov;
    fov->ivfov = fov->autoIvfov;
  }
  w.Float("IHFOV", "{:0.3f}", fov->ihfov, "microradians");
  w.Float("IVFOV", "{:0.3f}", fov->ivfov, "microradians");
}

// Writes the lens fields for the block layouts that ParseDrovakLensBlock understands, then tries a
// version 2 block here, which yields only the focus position and, for kind 2, a temperature. Any
// other block writes no lens fields.
void WriteLens(const SDrovakHeader& h, const uint8_t* bytes, CReduceObjectSet& objects, CFieldWriter& w)
{
  constexpr std::size_t kLensKind = 96;
  constexpr std::size_t kLensVersion = 97;
  SDrovakLensInfo lens;
  if (ParseDrovakLensBlock(bytes, lens) == 0) {
    // Taken from the byte again because lens.kind keeps the unmasked value, in version 0 even the
    // whole 16-bit word.
    const uint8_t kind = bytes[kLensKind] & 0x07;
    w.Float("LensFocalLength", "{:0.2f}", lens.focalLength, "mm");
    w.Int("LensFOVEncoderPos", lens.fovEncoderPos);
    w.Int("LensFocusEncoderPos", lens.focusEncoderPos);
    if (kind == 4)
      w.Flag("LensExpander", lens.expander != 0);
    // Only kind 1 blocks carry these two temperatures and the third external one; for other kinds
    // the parser leaves them at their defaults.
    if (kind == 1) {
      w.Celsius("LensAnalogTemp", lens.analogTemp);
      w.Celsius("LensBoardTemp", lens.boardTemp);
    }
    w.Celsius("LensExtTemp1", lens.extTemp[0]);
    w.Celsius("LensExtTemp2", lens.extTemp[1]);
    if (kind == 1)
      w.Celsius("LensExtTemp3", lens.extTemp[2]);
    const float pitch = PixelPitch(h.roicType);
    if (pitch != 0.0f)
      WriteFieldOfView(pitch, lens.focalLength, objects, w);
    return;
  }
  const uint8_t kind = bytes[kLensKind];
  if (bytes[kLensVersion] != 2 || (kind != 1 && kind != 2))
    return;
  w.Int("LensFocusEncoderPos", U16(bytes, 98));
  // Hundredths of a kelvin here, whereas the parsed blocks above store their temperatures in
  // tenths that are shown as degrees Celsius without an offset.
  if (kind == 2)
    w.Celsius("LensTemp", CelsiusOfCount(U16(bytes, 101)));
}

} // namespace

// The year stays empty when the caller does not want it or the year byte is 0, and the date is
// then just a day of the year. A byte of 24 means 2024.
CDateTime SDrovakTime::ToDateTime(bool withYear) const
{
  std::optional<int16_t> year;
  if (withYear && yearByte != 0)
    year = static_cast<int16_t>(2000 + yearByte);
  return CDateTime(SOrdinalDate(year, dayOfYear), STimeOfDay(hour, minute, second, millisecond, microsecond),
                   CDateTime::Unknown);
}

SDrovakTime UnpackDrovakTime(const uint8_t* header)
{
  const uint16_t dayWord = U16(header, 2);
  const uint16_t clockWord = U16(header, 4);
  // The microseconds of the second are a 20-bit number: its top four bits are the low bits of byte
  // 6, the rest is the word at 8. The mask keeps out byte 7, which holds the year. For 123456
  // (0x1E240) the parts are 1 and 0xE240, giving 123 ms and 456 us.
  const uint32_t u = (uint32_t{U16(header, 6)} & 0x000F) << 16 | U16(header, 8);
  SDrovakTime time;
  time.dayOfYear = static_cast<uint16_t>((dayWord >> 2) & 0x1FF);
  // The hour straddles two words: its upper two bits are the lowest of byte 2, its lower four the
  // highest of the clock word. Hour 21 is stored as 1 and 5, since 1 x 16 + 5 = 21.
  time.hour = static_cast<uint8_t>((header[2] & 0x03) << 4 | clockWord >> 12);
  time.minute = static_cast<uint8_t>((clockWord >> 6) & 0x3F);
  time.second = static_cast<uint8_t>(clockWord & 0x3F);
  time.millisecond = static_cast<uint16_t>(u / 1000);
  time.microsecond = static_cast<uint16_t>(u % 1000);
  time.irigLocked = (dayWord & 0x8000) != 0;
  time.yearByte = header[7];
  return time;
}

// Reads fixed offsets up to byte 131, so b must point to a buffer of the full header size. For a
// shorter header record the bytes past its end are zeros from ReadHeader, and the fields there are
// computed from 0.
void UnpackDrovakHeader(const uint8_t* b, SDrovakHeader& h)
{
  h.headerId = b[0];
  h.clockFrequency = ClockFrequency(b[1]);
  h.time = UnpackDrovakTime(b);
  const uint16_t flags = U16(b, kFlagsOffset);
  h.activePreset = static_cast<uint8_t>(flags & 0x03);
  h.cameraLinkNucOn = (flags & 0x0004) != 0;
  h.gigENucOn = (flags & 0x0008) != 0;
  h.videoNucOn = (flags & 0x0010) != 0;
  h.flagInFov = (flags & 0x0020) != 0;
  h.recordStart = (flags & kRecordStartBit) != 0;
  h.trigger = (flags & kTriggerBit) != 0;
  h.frontPanelTemp = CelsiusOfCount(U16(b, 12));
  h.airGapTemp = CelsiusOfCount(U16(b, 14));
  h.internalTemp = CelsiusOfCount(U16(b, 16));
  h.fpaTempK = static_cast<float>(U16(b, 18)) / 100.0f;
  h.frameCounter = U32(b, 20);
  // A double, so that the divisions below keep their fractions. It needs the clock frequency set
  // above, because integration time and frame rate are stored in clock ticks.
  const double clock = h.clockFrequency;
  // Ticks over ticks per millisecond: 62500 ticks at 6250000 Hz are 10 ms.
  h.integrationTime = static_cast<double>(U32(b, 24)) / (clock / 1000.0);
  h.filterId = U16(b, 30);
  for (std::size_t i = 0; i < h.fpaControlWords.size(); ++i)
    h.fpaControlWords[i] = U16(b, 34 + 2 * i);
  h.saturationThreshold = U16(b, 44);
  // One word holds both values, the flag in bit 31 and the pixel count below it: 0x80000005 means
  // flag set, 5 pixels.
  const uint32_t saturation = U32(b, 46);
  h.saturatedPixels = saturation & 0x7FFFFFFF;
  h.saturationFlag = (saturation & 0x80000000u) != 0;
  // The header stores the frame period, so the rate is its inverse: 62500 ticks at 6250000 Hz last
  // 0.01 s, which is 100 frames per second.
  h.frameRate = 1.0 / (static_cast<double>(U32(b, 50)) / clock);
  // A stored 16383 is a gain of 1.0.
  h.digitalGain = static_cast<float>(U16(b, 54)) / 16383.0f;
  // Signed, in steps of one half: -3 stands for -1.5.
  h.digitalOffset = static_cast<float>(LoadLittle<int16_t>(b + 56)) * 0.5f;
  h.detectorType = b[58];
  h.roicType = b[59];
  h.cameraType = b[60];
  h.cameraSubType = b[61];
  h.analogOffset = static_cast<float>(LoadLittle<int16_t>(b + 62)) / 1000.0f;
  h.mainBoardTemp = CelsiusOfCount(U16(b, 64));
  h.powerBoardTemp = CelsiusOfCount(U16(b, 66));
  h.digitizerBoardTemp = CelsiusOfCount(U16(b, 68));
  h.nucFlagTemp = CelsiusOfCount(U16(b, 70));
  for (std::size_t i = 0; i < h.analogIn.size(); ++i)
    h.analogIn[i] = static_cast<float>(U16(b, 72 + 2 * i)) / 1000.0f;
  h.lockinPhase = U32(b, 78);
  h.lockinPeriod = U32(b, 82);
  h.lockinValue = U16(b, 86);
  h.digitalIn = b[88];
  h.digitalOut = b[89];
  h.adResolution = U16(b, 90);
  h.cameraSn = U16(b, 92);
  h.lensId = U16(b, 94);
  h.fpaGainCode = b[122];
  h.skimmingEnabled = (b[123] & 0x01) != 0;
  h.skimmingVoltage = U16(b, 124);
  h.dbmfPixelCount = U32(b, 128);
}

// Returns 0 for a block it can read and 2 for any other version or kind. The result is reset
// first, so fields that a kind lacks, and the whole result on failure, hold their defaults instead
// of values from an earlier frame.
int ParseDrovakLensBlock(const uint8_t* b, SDrovakLensInfo& lens)
{
  const uint8_t version = b[97];
  const uint8_t kind = b[96] & 0x07;
  lens = SDrovakLensInfo{};
  if (version == 0 && kind == 1) {
    lens.kind = U16(b, 96);
    // Tenths of a millimetre: 500 is 50 mm. Version 0 uses four bytes here and version 1 three,
    // which is why the offsets after it differ between the two.
    lens.focalLength = static_cast<float>(U32(b, 98)) / 10.0f;
    lens.fovEncoderPos = S24(b, 102);
    lens.focusEncoderPos = S24(b, 106);
    lens.analogTemp = static_cast<float>(U16(b, 110)) / 10.0f;
    lens.boardTemp = static_cast<float>(U16(b, 112)) / 10.0f;
    for (std::size_t i = 0; i < lens.extTemp.size(); ++i)
      lens.extTemp[i] = static_cast<float>(U16(b, 114 + 2 * i)) / 10.0f;
    lens.spare = U16(b, 120);
    return 0;
  }
  if (version != 1 || (kind != 1 && kind != 3 && kind != 4))
    return 2;
  lens.kind = b[96];
  lens.focalLength = static_cast<float>(U24(b, 98)) / 10.0f;
  lens.fovEncoderPos = S24(b, 101);
  lens.focusEncoderPos = S24(b, 104);
  if (kind == 1) {
    lens.analogTemp = static_cast<float>(U16(b, 107)) / 10.0f;
    lens.boardTemp = static_cast<float>(U16(b, 109)) / 10.0f;
    for (std::size_t i = 0; i < lens.extTemp.size(); ++i)
      lens.extTemp[i] = static_cast<float>(U16(b, 111 + 2 * i)) / 10.0f;
    lens.spare = b[117];
  } else {
    // Kinds 3 and 4 have no lens board temperatures; their two external ones lie where kind 1
    // keeps those.
    lens.extTemp[0] = static_cast<float>(U16(b, 107)) / 10.0f;
    lens.extTemp[1] = static_cast<float>(U16(b, 109)) / 10.0f;
    if (kind == 4)
      lens.expander = b[114];
  }
  return 0;
}

bool CDrovakFilter::ReadHeader(ByteSpan raw, const SGuid& format, std::array<uint8_t, kDrovakHeaderSize>& bytes) const
{
  if (!Accepts(format))
    return false;
  // A header record cut out of a frame may end early, as long as it reaches byte 23, the last of
  // the frame counter. A frame must hold the complete header.
  const uint64_t shortest = IsHeaderLayout(format) ? kShortestHeaderRecord : kDrovakHeaderSize;
  if (raw.size < shortest)
    return false;
  // Cleared before the copy, so that fields beyond the end of a short record read as 0 and not as
  // leftover stack bytes.
  bytes.fill(0);
  std::memcpy(bytes.data(), raw.data, std::min<uint64_t>(raw.size, kDrovakHeaderSize));
  return true;
}

uint8_t CDrovakFilter::ChoosePreset(const SDrovakHeader& header, const SGuid&, uint16_t, CReduceObjectSet&) const
{
  return header.activePreset;
}

bool CDrovakFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                           TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  std::array<uint8_t, kDrovakHeaderSize> bytes;
  if (!ReadHeader(raw, format, bytes))
    return false;
  SDrovakHeader header;
  UnpackDrovakHeader(bytes.data(), header);
  const uint8_t framePreset = ChoosePreset(header, format, stream, objects);
  // Set before the lookup, so the caller has the frame's preset even when no frame information is
  // available and the answer is false.
  preset = framePreset;
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, framePreset, true);
  if (!info)
    return false;
  StampFrameInfo(*info, framePreset, header.frameCounter, header.time.ToDateTime(m_withYear),
                 header.time.irigLocked ? TimeSourceIRIG : TimeSourceCamera);
  // Must follow StampFrameInfo, which clears the extra fields.
  WriteFields(header, bytes.data(), objects, info->extraFields);

  // Without a view only the header is wanted, and that part has succeeded.
  if (!IsViewPresent(view))
    return true;
  // A view that does not fit, or a raw frame without a complete first row, fails the call, but the
  // frame information written above stays. An image cut short behind the header row still
  // succeeds, with only the bytes present copied.
  if (view.width != width || view.height != height || view.type != EElementType::UInt16 ||
      raw.size < uint64_t{width} * 2)
    return false;
  CopyImageBelowHeaderRow(raw, width, height, view);
  return true;
}

bool CDrovakFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t, uint16_t, uint8_t& preset, uint64_t& id,
                                  CDateTime& time)
{
  std::array<uint8_t, kDrovakHeaderSize> bytes;
  if (!ReadHeader(raw, format, bytes))
    return false;
  // The low byte of the flag word comes first, so one byte is enough. ChoosePreset is not
  // consulted: this is the preset stored in the header.
  preset = bytes[kFlagsOffset] & 0x03;
  id = U32(bytes.data(), 20);
  time = UnpackDrovakTime(bytes.data()).ToDateTime(m_withYear);
  return true;
}

bool CDrovakFilter::GetEventState(ByteSpan raw, const SGuid& format, uint16_t, uint16_t, uint16_t, uint8_t eventIndex,
                                  bool& state, uint16_t& subframe)
{
  // The flag word is read straight from the raw bytes, so header records need the full size here
  // too. The list of names bounds the index: a filter that names one event answers only for index
  // 0.
  if (!Accepts(format) || raw.size < kDrovakHeaderSize || eventIndex >= m_eventNames.size())
    return false;
  const uint16_t flags = LoadLittle<uint16_t>(raw.data + kFlagsOffset);
  state = (flags & (eventIndex == 0 ? kTriggerBit : kRecordStartBit)) != 0;
  subframe = 0;
  return true;
}

bool CDrovakFilter::ReservedFlag() const
{
  return true;
}

uint32_t CDrovakFilter::GetFrameIdMask() const
{
  // The frame counter is a full 32-bit field, so all its bits count.
  return 0xFFFFFFFF;
}

bool CDrovakFilter::GetEventNames(const SGuid&, std::vector<std::string>& names) const
{
  names = m_eventNames;
  return true;
}

CDrovakFilterRS::CDrovakFilterRS() : CDrovakFilter(kPixelFormatDrovakRS, kDrovakRSHeaderLayout, 48, false, {"Trigger"})
{
}

void CDrovakFilterRS::WriteFields(const SDrovakHeader& h, const uint8_t*, CReduceObjectSet&,
                                  CFrameFieldTable& fields) const
{
  CFieldWriter w(fields);
  WritePresetToTrigger(w, h);
  WriteNucFlags(w, h);
  // The same header value that CDrovakFilterQJ writes as FrontPanelTemp.
  w.Celsius("ChassisTemp", h.frontPanelTemp);
  w.Float("FPATemp", "{:0.2f}", h.fpaTempK, "K");
  WriteIntegrationToBoards(w, h);
  // This filter reports the word at byte 70 as the lens temperature; CDrovakFilterQJ writes it as
  // NUCFlagTemp.
  w.Celsius("LensTemp", h.nucFlagTemp);
  WriteAnalogInToLens(w, h);
}

// The order of the names matters: GetEventState takes index 0 as the trigger bit and index 1 as
// the record start bit.
CDrovakFilterQJ::CDrovakFilterQJ()
    : CDrovakFilter(kPixelFormatDrovakQJ, kDrovakQJHeaderLayout, 64, true, {"Trigger", "RecordStart"})
{
}

uint8_t CDrovakFilterQJ::ChoosePreset(const SDrovakHeader& header, const SGuid& format, uint16_t stream,
                                      CReduceObjectSet& objects) const
{
  // Only header records of a source marked as a dual read stream are forced to preset 0. Whole
  // frames, and streams without source information, keep the preset from the header.
  if (format == kDrovakQJHeaderLayout) {
    const auto source = FindSourceInfo(objects, stream);
    if (source && source->dualReadStream)
      return 0;
  }
  return header.activePreset;
}

void CDrovakFilterQJ::WriteFields(const SDrovakHeader& h, const uint8_t* bytes, CReduceObjectSet& objects,
                                  CFrameFieldTable& fields) const
{
  CFieldWriter w(fields);
  w.Int("ClockFrequency", h.clockFrequency, "Hz");
  WritePresetToTrigger(w, h);
  w.Flag("RecordStart", h.recordStart);
  WriteNucFlags(w, h);
  w.Celsius("FrontPanelTemp", h.frontPanelTemp);
  w.Celsius("AirGapTemp", h.airGapTemp);
  w.Celsius("InternalTemp", h.internalTemp);
  // Detector types 1 and 2 show this temperature in degrees Celsius, the others in kelvin, so
  // readers of the field must look at its unit: 300 K appears as 26.85 or 300.00.
  if (h.detectorType == 1 || h.detectorType == 2)
    w.Celsius("FPATemp", h.fpaTempK - 273.15f);
  else
    w.Float("FPATemp", "{:0.2f}", h.fpaTempK, "K");
  WriteIntegrationToBoards(w, h);
  w.Celsius("NUCFlagTemp", h.nucFlagTemp);
  WriteAnalogInToLens(w, h);
  w.Flag("SkimmingEnabled", h.skimmingEnabled);
  w.Float("SkimmingVoltage", "{:0.3f}", static_cast<float>(h.skimmingVoltage) / 100.0f, "V");
  w.Int("DBMFPixelCount", h.dbmfPixelCount, "pixels");
  w.Ascii("FPAGain", FpaGainText(h.fpaGainCode, h.roicType));
  // Takes the raw header bytes as well, since the lens block is not part of SDrovakHeader.
  WriteLens(h, bytes, objects, w);
}

namespace {

// Both layouts lead to the same filter, but only the frame format is registered as a pixel format,
// with 2 bytes per pixel. create and destroy must belong to the same filter class.
bool RegisterDrovak(const char* name, const SGuid& frameFormat, const SGuid& headerLayout, FilterCreateFunction create,
                    FilterDestroyFunction destroy)
{
  CFilterFactory::GetInstance().Register(name, {frameFormat, headerLayout}, create, destroy);
  RegisterPixelFormat(frameFormat, name, 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace

bool RegisterDrovakFilterRS()
{
  return RegisterDrovak(CDrovakFilterRS::ClassName, kPixelFormatDrovakRS, kDrovakRSHeaderLayout,
                        &CreateFilterOf<CDrovakFilterRS>, &DestroyFilterOf<CDrovakFilterRS>);
}

bool RegisterDrovakFilterQJ()
{
  return RegisterDrovak(CDrovakFilterQJ::ClassName, kPixelFormatDrovakQJ, kDrovakQJHeaderLayout,
                        &CreateFilterOf<CDrovakFilterQJ>, &DestroyFilterOf<CDrovakFilterQJ>);
}

} // namespace qor::reduce
