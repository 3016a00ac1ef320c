#include "core/reduce/SourceInfoFlat.h"

#include "core/base/ExportString.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstring>
#include <string>

namespace qor::reduce {

namespace {

const CSourceInfoReduceObject* InfoOf(const SReduceObjectHandle* handle)
{
  return handle != nullptr ? dynamic_cast<const CSourceInfoReduceObject*>(handle->object.get()) : nullptr;
}

// The value `read` takes from the object, or the failure value.
template <typename R, typename F>
R Answer(const SReduceObjectHandle* handle, R failure, F read)
{
  const CSourceInfoReduceObject* info = InfoOf(handle);
  return info != nullptr ? read(*info) : failure;
}

char* Text(const SReduceObjectHandle* handle, std::string CSourceInfoReduceObject::*member)
{
  const CSourceInfoReduceObject* info = InfoOf(handle);
  return info != nullptr ? ExportString((info->*member).c_str()) : nullptr;
}

template <typename R, typename M>
R PresetMember(const SReduceObjectHandle* handle, int32_t preset, R failure, M SSourceRangeInfo::*member)
{
  const CSourceInfoReduceObject* info = InfoOf(handle);
  if (info == nullptr || preset < 0 || static_cast<std::size_t>(preset) >= CSourceInfoReduceObject::PresetCount)
    return failure;
  return static_cast<R>(info->presets[static_cast<std::size_t>(preset)].*member);
}

template <typename T>
void PutLittleEndian(uint8_t* record, std::size_t offset, T value)
{
  std::memcpy(record + offset, &value, sizeof(T));
}

} // namespace

SReduceObjectHandle* SourceInfoCreate()
{
  return MakeReduceObjectHandle(CReduceObjectFactory::GetInstance().Create(CSourceInfoReduceObject::ClassTypeId));
}

SReduceObjectHandle* ReduceObjectSetGetSourceInfo(CReduceObjectSet* set, bool create)
{
  if (set == nullptr)
    return nullptr;
  return MakeReduceObjectHandle(GetSourceInfo(*set, create));
}

SGuid SourceInfoGetTypeId(const SReduceObjectHandle* handle)
{
  return Answer(handle, NullGuid(), [](const CSourceInfoReduceObject& info) { return info.GetTypeId(); });
}

int32_t SourceInfoGetAdBits(const SReduceObjectHandle* handle)
{
  return Answer(handle, int32_t{0}, [](const CSourceInfoReduceObject& info) { return info.adBits; });
}

char* SourceInfoGetCameraName(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::cameraName);
}

bool SourceInfoIsSplitStream(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.splitStream; });
}

bool SourceInfoIsSuperframeStream(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.superframeStream; });
}

bool SourceInfoIsDualReadStream(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.dualReadStream; });
}

uint8_t SourceInfoGetAuxCode(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint8_t{0}, [](const CSourceInfoReduceObject& info) { return info.auxCode; });
}

EElementType SourceInfoGetPixelType(const SReduceObjectHandle* handle)
{
  return Answer(handle, EElementType::none, [](const CSourceInfoReduceObject& info) { return info.pixelType; });
}

uint16_t SourceInfoGetWidth(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.width; });
}

uint16_t SourceInfoGetHeight(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.height; });
}

CRect SourceInfoGetSourceRect(const SReduceObjectHandle* handle)
{
  return Answer(handle, CRect(), [](const CSourceInfoReduceObject& info) { return info.sourceRect; });
}

bool SourceInfoGetSourceRectFlag(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.sourceRectFlag; });
}

SGuid SourceInfoGetPixelFormat(const SReduceObjectHandle* handle)
{
  return Answer(handle, NullGuid(), [](const CSourceInfoReduceObject& info) { return info.pixelFormat; });
}

int32_t SourceInfoGetAuxValue(const SReduceObjectHandle* handle)
{
  return Answer(handle, int32_t{0}, [](const CSourceInfoReduceObject& info) { return info.auxValue; });
}

EUnit SourceInfoGetUnit(const SReduceObjectHandle* handle)
{
  return Answer(handle, UnitNone, [](const CSourceInfoReduceObject& info) { return info.unit; });
}

ETempType SourceInfoGetTempType(const SReduceObjectHandle* handle)
{
  return Answer(handle, ETempType::Error, [](const CSourceInfoReduceObject& info) { return info.tempType; });
}

uint16_t SourceInfoGetFrameWidth(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.frameWidth; });
}

uint16_t SourceInfoGetFrameHeight(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.frameHeight; });
}

uint16_t SourceInfoGetSuperframeWidth(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.superframeWidth; });
}

uint16_t SourceInfoGetSuperframeHeight(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.superframeHeight; });
}

uint16_t SourceInfoGetFramesPerSuperframe(const SReduceObjectHandle* handle)
{
  return Answer(handle, uint16_t{0}, [](const CSourceInfoReduceObject& info) { return info.framesPerSuperframe; });
}

SDateTimeParts SourceInfoGetStartTime(const SReduceObjectHandle* handle)
{
  return Answer(handle, SDateTimeParts{}, [](const CSourceInfoReduceObject& info) { return info.startTime.ToParts(); });
}

bool SourceInfoIsTimeValid(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.timeValid; });
}

char* SourceInfoGetCameraModel(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::cameraModel);
}

char* SourceInfoGetCameraCode(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::cameraCode);
}

char* SourceInfoGetCameraSerial(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::cameraSerial);
}

char* SourceInfoGetLensName(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensName);
}

char* SourceInfoGetLensCode(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensCode);
}

char* SourceInfoGetLensSerial(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensSerial);
}

char* SourceInfoGetFilterName(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::filterName);
}

char* SourceInfoGetFilterCode(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::filterCode);
}

char* SourceInfoGetFilterSerial(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::filterSerial);
}

char* SourceInfoGetLensFilterName(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensFilterName);
}

char* SourceInfoGetLensFilterCode(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensFilterCode);
}

char* SourceInfoGetLensFilterSerial(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::lensFilterSerial);
}

char* SourceInfoGetCameraClass(const SReduceObjectHandle* handle)
{
  return Text(handle, &CSourceInfoReduceObject::cameraClass);
}

SSourceExtraRange SourceInfoGetExtraRange1(const SReduceObjectHandle* handle)
{
  return Answer(handle, SSourceExtraRange{}, [](const CSourceInfoReduceObject& info) { return info.extraRange1; });
}

SSourceExtraRange SourceInfoGetExtraRange2(const SReduceObjectHandle* handle)
{
  return Answer(handle, SSourceExtraRange{}, [](const CSourceInfoReduceObject& info) { return info.extraRange2; });
}

bool SourceInfoHasVisualImage(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.hasVisualImage; });
}

bool SourceInfoIsGpsValid(const SReduceObjectHandle* handle)
{
  return Answer(handle, false, [](const CSourceInfoReduceObject& info) { return info.gps.IsValid(); });
}

double SourceInfoGetLatitude(const SReduceObjectHandle* handle)
{
  return Answer(handle, 0.0, [](const CSourceInfoReduceObject& info) { return info.gps.GetSignedLatitude(); });
}

double SourceInfoGetLongitude(const SReduceObjectHandle* handle)
{
  return Answer(handle, 0.0, [](const CSourceInfoReduceObject& info) { return info.gps.GetSignedLongitude(); });
}

char* SourceInfoGetMapDatum(const SReduceObjectHandle* handle)
{
  const CSourceInfoReduceObject* info = InfoOf(handle);
  return info != nullptr ? ExportString(info->gps.GetMapDatum().c_str()) : nullptr;
}

bool SourceInfoIsPresetEnabled(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, false, &SSourceRangeInfo::enabled);
}

double SourceInfoGetIntegrationTime(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, 0.0, &SSourceRangeInfo::integrationTime);
}

bool SourceInfoIsIntegrationTimeValid(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, false, &SSourceRangeInfo::integrationTimeValid);
}

float SourceInfoGetFrameRate(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, 0.0f, &SSourceRangeInfo::frameRate);
}

bool SourceInfoIsFrameRateValid(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, false, &SSourceRangeInfo::frameRateValid);
}

uint32_t SourceInfoGetFrameCount(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, uint32_t{0}, &SSourceRangeInfo::frameCount);
}

bool SourceInfoIsRangeValid(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, false, &SSourceRangeInfo::rangeValid);
}

double SourceInfoGetRangeMin(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, 0.0, &SSourceRangeInfo::rangeMin);
}

double SourceInfoGetRangeMax(const SReduceObjectHandle* handle, int32_t preset)
{
  return PresetMember(handle, preset, 0.0, &SSourceRangeInfo::rangeMax);
}

bool SourceInfoRecordSetFrameCounts(uint8_t* record, std::size_t size, const uint32_t* values, std::size_t count)
{
  if (record == nullptr || size < CSourceInfoReduceObject::RecordSize || count > CSourceInfoReduceObject::PresetCount ||
      (values == nullptr && count > 0))
    return false;
  const bool dualRead = record[CSourceInfoReduceObject::DualReadStreamOffset] != 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t slot = CSourceInfoReduceObject::PresetRecordsOffset + CSourceInfoReduceObject::PresetSlotSize * i;
    PutLittleEndian<uint32_t>(record, slot + CSourceInfoReduceObject::PresetFrameCountOffset, values[i]);
    if (!dualRead)
      record[slot + CSourceInfoReduceObject::PresetEnabledOffset] = values[i] != 0 ? 1 : 0;
  }
  return true;
}

bool SourceInfoRecordSetSuperframe(uint8_t* record, std::size_t size, uint16_t width, uint16_t height, uint16_t frames)
{
  if (record == nullptr || size < CSourceInfoReduceObject::RecordSize)
    return false;
  PutLittleEndian<uint16_t>(record, CSourceInfoReduceObject::SuperframeWidthOffset, width);
  PutLittleEndian<uint16_t>(record, CSourceInfoReduceObject::SuperframeHeightOffset, height);
  PutLittleEndian<uint16_t>(record, CSourceInfoReduceObject::FramesPerSuperframeOffset, frames);
  return true;
}

} // namespace qor::reduce
