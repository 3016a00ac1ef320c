/*
 * Converts the source description between its in-memory object and the bytes of a recording, and
 * finds the object in a set. Read picks one of three layouts by the stored version: two are images
 * of one fixed record with eight or four presets, the third is a run of separate values and texts.
 * Write produces just the eight-preset record, whichever layout was read. The offsets and the text
 * table serve both ReadRecord and Write, so a change there also changes how existing files are
 * read.
 */
#include "core/reduce/SourceInfoReduceObject.h"

#include "core/io/IFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/ReduceRecord.h"

namespace qor::reduce {

namespace {

using CRecord = TReduceRecord<CSourceInfoReduceObject::RecordSize>;

// Offsets in the stored record.
constexpr std::size_t kAdBits = 8;
// The name takes bytes 12 to 75, and the next field follows at 76. The fields are packed this way
// up to kAuxCode, so widening one would shift those after it and misread stored records.
constexpr std::size_t kCameraName = 12;
constexpr std::size_t kSplitStream = 76;
constexpr std::size_t kSuperframeStream = 77;
constexpr std::size_t kDualReadStream = CSourceInfoReduceObject::DualReadStreamOffset;
constexpr std::size_t kPixelType = 79;
constexpr std::size_t kWidth = 80;
constexpr std::size_t kHeight = 82;
constexpr std::size_t kSourceRect = 84; // left, top, right, bottom
constexpr std::size_t kSourceRectFlag = 100;
constexpr std::size_t kPixelFormat = 101;
constexpr std::size_t kAuxValue = 117;
constexpr std::size_t kUnit = 121;
constexpr std::size_t kTempType = 122;
constexpr std::size_t kFrameWidth = 123;
constexpr std::size_t kFrameHeight = 125;
constexpr std::size_t kSuperframeWidth = CSourceInfoReduceObject::SuperframeWidthOffset;
constexpr std::size_t kSuperframeHeight = CSourceInfoReduceObject::SuperframeHeightOffset;
constexpr std::size_t kFramesPerSuperframe = CSourceInfoReduceObject::FramesPerSuperframeOffset;
constexpr std::size_t kStartTime = 133;
constexpr std::size_t kTimeValid = 141;
constexpr std::size_t kExtraRange1 = 430; // low, high, valid
constexpr std::size_t kExtraRange2 = 447;
// The last field before the presets; no field here uses bytes 465 to 1023, and preset 0 starts at
// 1024.
constexpr std::size_t kAuxCode = 464;

// Offsets within a preset slot.
constexpr std::size_t kPresetEnabled = CSourceInfoReduceObject::PresetEnabledOffset;
// A double at an odd offset, as the slot is packed too. Its fields end at 28 + 8 = 36 of the 128
// bytes.
constexpr std::size_t kPresetIntegrationTime = 1;
constexpr std::size_t kPresetIntegrationTimeValid = 9;
constexpr std::size_t kPresetFrameRate = 10;
constexpr std::size_t kPresetFrameRateValid = 14;
constexpr std::size_t kPresetFrameCount = CSourceInfoReduceObject::PresetFrameCountOffset;
constexpr std::size_t kPresetRangeValid = 19;
constexpr std::size_t kPresetRangeMin = 20;
constexpr std::size_t kPresetRangeMax = 28;

// The auxiliary code the layouts before 0x20000 imply.
constexpr uint8_t kOlderAuxCode = 4;

// Preset 3 starts at 1024 + 128 * 3 = 1408 and ends at 1536, the length of the short record. The
// index is not checked here, so callers keep it below PresetCount.
constexpr std::size_t PresetSlot(std::size_t preset)
{
  return CSourceInfoReduceObject::PresetRecordsOffset + CSourceInfoReduceObject::PresetSlotSize * preset;
}

// The text fields of the record after the camera name, in stored order, with
// their widths.
struct STextField
{
  std::string CSourceInfoReduceObject::*member;
  std::size_t offset;
  std::size_t width;
};

// ReadRecord and Write use the offsets and widths, while ReadOldestForm uses just the order of the
// first twelve rows. Moving a row would therefore put the texts of old files into the wrong
// members, even with its offset unchanged. The last row ends at 398 + 32 = 430, where kExtraRange1
// begins.
constexpr STextField kTextFields[] = {
    {&CSourceInfoReduceObject::cameraModel, 142, 32},    {&CSourceInfoReduceObject::cameraCode, 174, 16},
    {&CSourceInfoReduceObject::cameraSerial, 190, 16},   {&CSourceInfoReduceObject::lensName, 206, 32},
    {&CSourceInfoReduceObject::lensCode, 238, 16},       {&CSourceInfoReduceObject::lensSerial, 254, 16},
    {&CSourceInfoReduceObject::filterName, 270, 32},     {&CSourceInfoReduceObject::filterCode, 302, 16},
    {&CSourceInfoReduceObject::filterSerial, 318, 16},   {&CSourceInfoReduceObject::lensFilterName, 334, 32},
    {&CSourceInfoReduceObject::lensFilterCode, 366, 16}, {&CSourceInfoReduceObject::lensFilterSerial, 382, 16},
    {&CSourceInfoReduceObject::cameraClass, 398, 32},
};
// The oldest form stores the same texts but the class text, in the same order.
constexpr std::size_t kOldestFormTextCount = 12;

// An element type code from a stored byte: the codes the system knows, and
// "none" for any other byte.
EElementType ElementTypeFromByte(uint8_t code)
{
  // The test relies on `none` having the highest code: a type numbered above it would be read as
  // `none`.
  return code <= ElementCode(EElementType::none) ? static_cast<EElementType>(code) : EElementType::none;
}

// A stored text ends at its first zero byte (a text of the oldest form may
// carry one inside).
std::string UpToZero(const std::string& text)
{
  return text.substr(0, text.find('\0'));
}

CDateTime TimeFromTicks(int64_t ticks)
{
  return CDateTime::FromFileTime(ticks, CDateTime::Utc);
}

// A range takes 17 bytes, with the flag at +16, so range 1 at 430 is followed by range 2 at 447.
SSourceExtraRange GetExtraRange(const CRecord& record, std::size_t offset)
{
  return {record.Get<double>(offset), record.Get<double>(offset + 8), record.GetBool(offset + 16)};
}

void PutExtraRange(CRecord& record, std::size_t offset, const SSourceExtraRange& range)
{
  record.Put<double>(offset, range.low);
  record.Put<double>(offset + 8, range.high);
  record.PutBool(offset + 16, range.valid);
}

// `slot` is a byte position from PresetSlot, not a preset number. PutPreset mirrors this function,
// so a new field needs the same offset and type in both.
SSourceRangeInfo GetPreset(const CRecord& record, std::size_t slot)
{
  SSourceRangeInfo info;
  info.enabled = record.GetBool(slot + kPresetEnabled);
  info.integrationTime = record.Get<double>(slot + kPresetIntegrationTime);
  info.integrationTimeValid = record.GetBool(slot + kPresetIntegrationTimeValid);
  info.frameRate = record.Get<float>(slot + kPresetFrameRate);
  info.frameRateValid = record.GetBool(slot + kPresetFrameRateValid);
  info.frameCount = record.Get<uint32_t>(slot + kPresetFrameCount);
  info.rangeValid = record.GetBool(slot + kPresetRangeValid);
  info.rangeMin = record.Get<double>(slot + kPresetRangeMin);
  info.rangeMax = record.Get<double>(slot + kPresetRangeMax);
  return info;
}

void PutPreset(CRecord& record, std::size_t slot, const SSourceRangeInfo& info)
{
  record.PutBool(slot + kPresetEnabled, info.enabled);
  record.Put<double>(slot + kPresetIntegrationTime, info.integrationTime);
  record.PutBool(slot + kPresetIntegrationTimeValid, info.integrationTimeValid);
  record.Put<float>(slot + kPresetFrameRate, info.frameRate);
  record.PutBool(slot + kPresetFrameRateValid, info.frameRateValid);
  record.Put<uint32_t>(slot + kPresetFrameCount, info.frameCount);
  record.PutBool(slot + kPresetRangeValid, info.rangeValid);
  record.Put<double>(slot + kPresetRangeMin, info.rangeMin);
  record.Put<double>(slot + kPresetRangeMax, info.rangeMax);
}

// One preset of the oldest form, field by field in the file's byte order.
bool ReadOldestPreset(IFile& file, SSourceRangeInfo& info)
{
  // The && chain fixes the reading order and stops at the first failed value; values read before
  // that stay in `info`.
  return file.ReadValue(info.enabled) && file.ReadValue(info.integrationTime) &&
         file.ReadValue(info.integrationTimeValid) && file.ReadValue(info.frameRate) &&
         file.ReadValue(info.frameRateValid) && file.ReadValue(info.frameCount) && file.ReadValue(info.rangeValid) &&
         file.ReadValue(info.rangeMin) && file.ReadValue(info.rangeMax);
}

} // namespace

// Gives `presets` its initial value. The empty braces apply the member defaults, so presets 1 to 7
// start disabled with a frame rate of 1.
std::array<SSourceRangeInfo, CSourceInfoReduceObject::PresetCount> CSourceInfoReduceObject::DefaultPresets()
{
  std::array<SSourceRangeInfo, PresetCount> defaults{};
  defaults[0].enabled = true;
  return defaults;
}

CSourceInfoReduceObject::CSourceInfoReduceObject()
{
  valid = true;
  version = CurrentVersion;
}

std::shared_ptr<IReduceObject> CSourceInfoReduceObject::Clone() const
{
  std::shared_ptr<IReduceObject> copy = TReduceObjectClass::Clone();
  // If the base returns an empty pointer, the cast gives null and the empty pointer is passed on
  // to the caller.
  if (auto* info = dynamic_cast<CSourceInfoReduceObject*>(copy.get()))
    info->hasVisualImage = false;
  return copy;
}

void CSourceInfoReduceObject::Reset()
{
  // Assigning a fresh object whole resets a newly added member without a change here; what must
  // survive is carried over first. An inherited field missing from this list would be overwritten.
  // The position also returns to its default.
  CSourceInfoReduceObject defaults;
  defaults.version = version;
  defaults.frame = frame;
  defaults.preset = preset;
  defaults.stream = stream;
  defaults.saveEnabled = saveEnabled;
  defaults.sourceRect = sourceRect;
  defaults.sourceRectFlag = sourceRectFlag;
  defaults.pixelFormat = pixelFormat;
  defaults.hasVisualImage = hasVisualImage;
  defaults.startTime = CDateTime::Now();
  *this = defaults;
}

bool CSourceInfoReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  // Version 0x20000 reads 2048 bytes, 0x10001 reads 1536, and 0x10000 goes to the oldest form. The
  // last argument is the first version refused in the record itself, so the upper limit is not
  // tested on storedVersion.
  if (storedVersion > 0x1FFFF)
    return ReadRecord(file, RecordSize, 0x30000);
  if (storedVersion > BaseVersion)
    return ReadRecord(file, ShortRecordSize, 0x20000);
  return ReadOldestForm(file, storedVersion);
}

// Serves both record sizes, because the fields before the presets have the same offsets in each.
// `size` may not exceed RecordSize, the length of the buffer; the short record fills just its
// first 1536 bytes.
bool CSourceInfoReduceObject::ReadRecord(IFile& file, uint32_t size, uint32_t firstRefusedVersion)
{
  CRecord record;
  // The checks come before the first member is set, so a refused record leaves the object as it
  // was. The size stated in the record must equal the size read.
  if (!file.ReadBytes(record.GetData(), size) || record.GetStoredSize() != size ||
      record.GetStoredVersion() >= firstRefusedVersion)
    return false;

  adBits = record.Get<int32_t>(kAdBits);
  cameraName = record.GetText(kCameraName, 64);
  splitStream = record.GetBool(kSplitStream);
  superframeStream = record.GetBool(kSuperframeStream);
  dualReadStream = record.GetBool(kDualReadStream);
  pixelType = ElementTypeFromByte(record.Get<uint8_t>(kPixelType));
  width = record.Get<uint16_t>(kWidth);
  height = record.Get<uint16_t>(kHeight);
  sourceRect.SetRect(record.Get<int32_t>(kSourceRect), record.Get<int32_t>(kSourceRect + 4),
                     record.Get<int32_t>(kSourceRect + 8), record.Get<int32_t>(kSourceRect + 12));
  sourceRectFlag = record.GetBool(kSourceRectFlag);
  pixelFormat = record.Get<SGuid>(kPixelFormat);
  auxValue = record.Get<int32_t>(kAuxValue);
  unit = static_cast<EUnit>(record.Get<uint8_t>(kUnit));
  tempType = static_cast<ETempType>(record.Get<uint8_t>(kTempType));
  frameWidth = record.Get<uint16_t>(kFrameWidth);
  frameHeight = record.Get<uint16_t>(kFrameHeight);
  superframeWidth = record.Get<uint16_t>(kSuperframeWidth);
  superframeHeight = record.Get<uint16_t>(kSuperframeHeight);
  framesPerSuperframe = record.Get<uint16_t>(kFramesPerSuperframe);
  startTime = TimeFromTicks(record.Get<int64_t>(kStartTime));
  timeValid = record.GetBool(kTimeValid);
  for (const STextField& field : kTextFields)
    this->*field.member = record.GetText(field.offset, field.width);
  extraRange1 = GetExtraRange(record, kExtraRange1);
  extraRange2 = GetExtraRange(record, kExtraRange2);

  // The short record ends after preset 3; the others become empty records.
  const std::size_t storedPresets = (size - PresetRecordsOffset) / PresetSlotSize;
  // The size gives (2048 - 1024) / 128 = 8 presets, or (1536 - 1024) / 128 = 4. Assigning the rest
  // as well removes presets left from an earlier read; their frame rate becomes 0, not the default
  // 1.
  for (std::size_t i = 0; i < PresetCount; ++i)
    presets[i] = i < storedPresets ? GetPreset(record, PresetSlot(i)) : SSourceRangeInfo{false, 0.0, false, 0.0f};
  // Byte 464 also lies inside the short record, but there it is ignored in favour of the code the
  // older layouts imply.
  auxCode = size == RecordSize ? record.Get<uint8_t>(kAuxCode) : kOlderAuxCode;
  return true;
}

// The values follow one another without offsets, so the order of the reads is the format. One-byte
// codes go through locals because their members are enums.
bool CSourceInfoReduceObject::ReadOldestForm(IFile& file, uint32_t storedVersion)
{
  uint8_t pixelTypeCode = 0;
  if (!file.ReadValue(adBits) || !file.ReadString(cameraName) || !file.ReadValue(splitStream) ||
      !file.ReadValue(superframeStream) || !file.ReadValue(pixelTypeCode))
    return false;
  pixelType = ElementTypeFromByte(pixelTypeCode);
  if (!file.ReadValue(width) || !file.ReadValue(height))
    return false;
  // The rectangle comes in the order top, left, bottom, right.
  if (!file.ReadValue(sourceRect.top) || !file.ReadValue(sourceRect.left) || !file.ReadValue(sourceRect.bottom) ||
      !file.ReadValue(sourceRect.right) || !file.ReadValue(sourceRectFlag))
    return false;

  if (storedVersion == 0) {
    // The first version named the pixel format by a four-character code.
    // Its four bytes are characters, the first one lowest, whatever the
    // byte order of the file.
    uint8_t code[4] = {};
    if (!file.ReadBytes(code, 4))
      return false;
    // The bytes 41 42 43 44 (hexadecimal) give 0x44434241. Widening each byte first keeps the
    // shift by 24 out of the sign bit of an int.
    pixelFormat = GetPixelFormatForFourCC(uint32_t{code[0]} | uint32_t{code[1]} << 8 | uint32_t{code[2]} << 16 |
                                          uint32_t{code[3]} << 24);
  } else if (!file.ReadValue(pixelFormat)) {
    return false;
  }

  uint8_t unitCode = 0;
  uint8_t tempTypeCode = 0;
  if (!file.ReadValue(auxValue) || !file.ReadValue(unitCode))
    return false;
  unit = static_cast<EUnit>(unitCode);
  if (!file.ReadValue(tempTypeCode))
    return false;
  tempType = static_cast<ETempType>(tempTypeCode);
  if (!file.ReadValue(frameWidth) || !file.ReadValue(frameHeight) || !file.ReadValue(superframeWidth) ||
      !file.ReadValue(superframeHeight) || !file.ReadValue(framesPerSuperframe))
    return false;

  uint64_t ticks = 0;
  if (!file.ReadValue(ticks))
    return false;
  startTime = TimeFromTicks(static_cast<int64_t>(ticks));
  if (!file.ReadValue(timeValid))
    return false;

  // The table supplies the members in file order; its offsets play no part here. Stopping at
  // twelve leaves out `cameraClass`, which is cleared below so that no earlier text remains.
  for (std::size_t i = 0; i < kOldestFormTextCount; ++i) {
    if (!file.ReadString(this->*kTextFields[i].member))
      return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (!ReadOldestPreset(file, presets[i]))
      return false;
  }
  auxCode = kOlderAuxCode;
  cameraClass.clear();
  return true;
}

// Fills the whole record in memory, then passes it to the file in one call whose result is
// returned. Each Put matches a Get in ReadRecord by offset and type.
bool CSourceInfoReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  CRecord record(version);
  record.Put<int32_t>(kAdBits, adBits);
  record.PutText(kCameraName, 64, UpToZero(cameraName));
  record.PutBool(kSplitStream, splitStream);
  record.PutBool(kSuperframeStream, superframeStream);
  record.PutBool(kDualReadStream, dualReadStream);
  record.Put<uint8_t>(kPixelType, static_cast<uint8_t>(static_cast<int32_t>(pixelType)));
  record.Put<uint16_t>(kWidth, width);
  record.Put<uint16_t>(kHeight, height);
  record.Put<int32_t>(kSourceRect, sourceRect.left);
  record.Put<int32_t>(kSourceRect + 4, sourceRect.top);
  record.Put<int32_t>(kSourceRect + 8, sourceRect.right);
  record.Put<int32_t>(kSourceRect + 12, sourceRect.bottom);
  record.PutBool(kSourceRectFlag, sourceRectFlag);
  record.Put<SGuid>(kPixelFormat, pixelFormat);
  record.Put<int32_t>(kAuxValue, auxValue);
  record.Put<uint8_t>(kUnit, static_cast<uint8_t>(unit));
  record.Put<uint8_t>(kTempType, static_cast<uint8_t>(static_cast<int32_t>(tempType)));
  record.Put<uint16_t>(kFrameWidth, frameWidth);
  record.Put<uint16_t>(kFrameHeight, frameHeight);
  record.Put<uint16_t>(kSuperframeWidth, superframeWidth);
  record.Put<uint16_t>(kSuperframeHeight, superframeHeight);
  record.Put<uint16_t>(kFramesPerSuperframe, framesPerSuperframe);
  record.Put<int64_t>(kStartTime, startTime.ToFileTime());
  record.PutBool(kTimeValid, timeValid);
  for (const STextField& field : kTextFields)
    record.PutText(field.offset, field.width, UpToZero(this->*field.member));
  PutExtraRange(record, kExtraRange1, extraRange1);
  PutExtraRange(record, kExtraRange2, extraRange2);
  // An object read from an older layout holds 4 here, so writing it makes the implied code
  // explicit.
  record.Put<uint8_t>(kAuxCode, auxCode);
  // Disabled presets are written too, so each slot has a frame count and an enabled byte that can
  // be patched in place later.
  for (std::size_t i = 0; i < PresetCount; ++i)
    PutPreset(record, PresetSlot(i), presets[i]);
  return record.WriteTo(file);
}

std::shared_ptr<CSourceInfoReduceObject> GetSourceInfo(CReduceObjectSet& set, bool create)
{
  return GetSourceInfoForStream(set, 0, create);
}

std::shared_ptr<CSourceInfoReduceObject> GetSourceInfoForStream(CReduceObjectSet& set, uint16_t stream, bool create)
{
  return set.GetTyped<CSourceInfoReduceObject>(stream, AnyPreset, create);
}

std::shared_ptr<CSourceInfoReduceObject> FindSourceInfo(const CReduceObjectSet& set, uint16_t stream)
{
  // As GetForStream without creation: preset -1 matches only objects stored
  // with preset -1, and the first of them wins.
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    std::shared_ptr<IReduceObject> object = set.At(i);
    // Empty entries are passed over. The first match ends the search even if the cast then gives
    // an empty pointer, so later objects are not tried.
    if (object && object->GetTypeId() == CSourceInfoReduceObject::ClassTypeId && object->stream == stream &&
        object->preset == AnyPreset)
      return std::dynamic_pointer_cast<CSourceInfoReduceObject>(object);
  }
  return {};
}

} // namespace qor::reduce
