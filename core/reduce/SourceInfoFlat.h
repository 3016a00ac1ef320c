#pragma once

#include "core/base/DateTime.h"
#include "core/base/Geometry.h"
#include "core/base/Guid.h"
#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ReduceObjectHandle.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstddef>
#include <cstdint>

namespace qor::reduce {

// Flat interface of the source description (CSourceInfoReduceObject) for
// callers that cannot use the class. A handle is an SReduceObjectHandle
// holding a source-description object, as SourceInfoCreate and
// ReduceObjectSetGetSourceInfo return it; the caller releases it with
// ReduceObjectHandleRelease.
//
// Every function checks its handle: a null handle, or one that holds no
// source-description object, gives the failure value told with the function
// (0, false, null, or the value named). The per-preset getters give the same
// failure value for a preset outside 0 to 7. Texts are new copies made by
// ExportString; the caller releases them with FreeExportedString.

// A new handle holding a new object from the factory; null when it cannot be made.
SReduceObjectHandle* SourceInfoCreate();
// The source description of stream 0 (preset -1) of a set, created when
// missing and `create` is set; null for a null set or when there is none.
SReduceObjectHandle* ReduceObjectSetGetSourceInfo(CReduceObjectSet* set, bool create);

// The object's type GUID; all zero on failure.
SGuid SourceInfoGetTypeId(const SReduceObjectHandle* handle);

int32_t SourceInfoGetAdBits(const SReduceObjectHandle* handle);
char* SourceInfoGetCameraName(const SReduceObjectHandle* handle);
bool SourceInfoIsSplitStream(const SReduceObjectHandle* handle);
bool SourceInfoIsSuperframeStream(const SReduceObjectHandle* handle);
bool SourceInfoIsDualReadStream(const SReduceObjectHandle* handle);
uint8_t SourceInfoGetAuxCode(const SReduceObjectHandle* handle);
// EElementType::none on failure.
EElementType SourceInfoGetPixelType(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetWidth(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetHeight(const SReduceObjectHandle* handle);
// A copy; all zero on failure.
CRect SourceInfoGetSourceRect(const SReduceObjectHandle* handle);
bool SourceInfoGetSourceRectFlag(const SReduceObjectHandle* handle);
// A copy; all zero on failure.
SGuid SourceInfoGetPixelFormat(const SReduceObjectHandle* handle);
int32_t SourceInfoGetAuxValue(const SReduceObjectHandle* handle);
// UnitNone on failure.
EUnit SourceInfoGetUnit(const SReduceObjectHandle* handle);
// ETempType::Error on failure.
ETempType SourceInfoGetTempType(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetFrameWidth(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetFrameHeight(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetSuperframeWidth(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetSuperframeHeight(const SReduceObjectHandle* handle);
uint16_t SourceInfoGetFramesPerSuperframe(const SReduceObjectHandle* handle);
// The start time's year, month, day, day of year, hour, minute, second,
// millisecond, microsecond; all 0 on failure.
SDateTimeParts SourceInfoGetStartTime(const SReduceObjectHandle* handle);
bool SourceInfoIsTimeValid(const SReduceObjectHandle* handle);
char* SourceInfoGetCameraModel(const SReduceObjectHandle* handle);
char* SourceInfoGetCameraCode(const SReduceObjectHandle* handle);
char* SourceInfoGetCameraSerial(const SReduceObjectHandle* handle);
char* SourceInfoGetLensName(const SReduceObjectHandle* handle);
char* SourceInfoGetLensCode(const SReduceObjectHandle* handle);
char* SourceInfoGetLensSerial(const SReduceObjectHandle* handle);
char* SourceInfoGetFilterName(const SReduceObjectHandle* handle);
char* SourceInfoGetFilterCode(const SReduceObjectHandle* handle);
char* SourceInfoGetFilterSerial(const SReduceObjectHandle* handle);
char* SourceInfoGetLensFilterName(const SReduceObjectHandle* handle);
char* SourceInfoGetLensFilterCode(const SReduceObjectHandle* handle);
char* SourceInfoGetLensFilterSerial(const SReduceObjectHandle* handle);
char* SourceInfoGetCameraClass(const SReduceObjectHandle* handle);
// Copies; an empty range on failure.
SSourceExtraRange SourceInfoGetExtraRange1(const SReduceObjectHandle* handle);
SSourceExtraRange SourceInfoGetExtraRange2(const SReduceObjectHandle* handle);
bool SourceInfoHasVisualImage(const SReduceObjectHandle* handle);

// The position: its valid flag, the coordinates with south and west negative,
// the map datum.
bool SourceInfoIsGpsValid(const SReduceObjectHandle* handle);
double SourceInfoGetLatitude(const SReduceObjectHandle* handle);
double SourceInfoGetLongitude(const SReduceObjectHandle* handle);
char* SourceInfoGetMapDatum(const SReduceObjectHandle* handle);

// Members of the record of one preset (0 to 7).
bool SourceInfoIsPresetEnabled(const SReduceObjectHandle* handle, int32_t preset);
double SourceInfoGetIntegrationTime(const SReduceObjectHandle* handle, int32_t preset);
bool SourceInfoIsIntegrationTimeValid(const SReduceObjectHandle* handle, int32_t preset);
float SourceInfoGetFrameRate(const SReduceObjectHandle* handle, int32_t preset);
bool SourceInfoIsFrameRateValid(const SReduceObjectHandle* handle, int32_t preset);
uint32_t SourceInfoGetFrameCount(const SReduceObjectHandle* handle, int32_t preset);
bool SourceInfoIsRangeValid(const SReduceObjectHandle* handle, int32_t preset);
double SourceInfoGetRangeMin(const SReduceObjectHandle* handle, int32_t preset);
double SourceInfoGetRangeMax(const SReduceObjectHandle* handle, int32_t preset);

// Patches of the 2048-byte stored record that a container makes when it
// finalises a recording in place. Both do nothing and answer false for a null
// record or one shorter than 2048 bytes.
//
// For each preset i below count: the frame count becomes values[i] and,
// unless the record's dual-read flag is set, the preset's enabled byte
// becomes values[i] != 0. Also false for more than 8 values or null values
// with a count above 0.
bool SourceInfoRecordSetFrameCounts(uint8_t* record, std::size_t size, const uint32_t* values, std::size_t count);
// Sets the superframe block's width, height and frame count.
bool SourceInfoRecordSetSuperframe(uint8_t* record, std::size_t size, uint16_t width, uint16_t height, uint16_t frames);

} // namespace qor::reduce
