#pragma once

// Flat interface of ROI records and object parameters for callers that
// cannot use the classes.
//
// A ROI handle is a heap-held SRoiPtr owned by the caller (the ROI lives on
// in its list); RoiHandleRelease frees one. An object-parameters handle is
// an SReduceObjectHandle holding a CObjectParametersReduceObject. Every
// function checks its handle: a null handle, or one that holds no record,
// gives 0, false or null, and setters do nothing. Texts are new copies made
// by ExportString, released with FreeExportedString.

#include "core/reduce/ReduceObjectHandle.h"
#include "core/roi/Roi.h"

#include <cstdint>

namespace qor::reduce {

// --- ROI records ---

void RoiHandleRelease(SRoiPtr* roi);

// The type code; -1 on failure.
int32_t RoiGetType(const SRoiPtr* roi);
double RoiGetEmissivity(const SRoiPtr* roi);
bool RoiGetUseEmissivity(const SRoiPtr* roi);
double RoiGetDistance(const SRoiPtr* roi);
bool RoiGetUseDistance(const SRoiPtr* roi);
char* RoiGetName(const SRoiPtr* roi);

// From the ROI's statistics.
double RoiGetMean(const SRoiPtr* roi);
double RoiGetSum(const SRoiPtr* roi);
double RoiGetStdDev(const SRoiPtr* roi);
double RoiGetMinValue(const SRoiPtr* roi);
double RoiGetMaxValue(const SRoiPtr* roi);
// Pixel positions; both outputs 0 on failure (null outputs are skipped).
void RoiGetMinPos(const SRoiPtr* roi, int32_t* x, int32_t* y);
void RoiGetMaxPos(const SRoiPtr* roi, int32_t* x, int32_t* y);
uint32_t RoiGetNumPixels(const SRoiPtr* roi);
double RoiGetPixelArea(const SRoiPtr* roi);
double RoiGetArea(const SRoiPtr* roi);
double RoiGetLength(const SRoiPtr* roi);
double RoiGetCenterValue(const SRoiPtr* roi);
// The centre position widened to doubles.
void RoiGetCenterPos(const SRoiPtr* roi, double* x, double* y);
bool RoiGetFovValid(const SRoiPtr* roi);
// A Line or MultiLine ROI with a valid field of view.
bool RoiHasLength(const SRoiPtr* roi);

// Emissivity limited to [0, 1], distance to values >= 0.
void RoiSetEmissivity(SRoiPtr* roi, double emissivity);
void RoiSetUseEmissivity(SRoiPtr* roi, bool use);
void RoiSetDistance(SRoiPtr* roi, double distance);
void RoiSetUseDistance(SRoiPtr* roi, bool use);

// SRoi::WriteMaskImage and SRoi::WriteSvg with a UTF-8 path.
bool RoiWriteMaskImage(const SRoiPtr* roi, const char* path);
bool RoiWriteSvg(const SRoiPtr* roi, const char* path);

// --- Object parameters ---

// Writes the record class's 16-byte type id (the GUID's stored bytes) into
// the buffer and returns it; null for a null buffer.
uint8_t* ObjectParametersGetTypeId(uint8_t* buffer);
// A new handle holding a new record from the reduce-object factory (its
// pointer empty when the factory makes none).
SReduceObjectHandle* ObjectParametersCreate();
void ObjectParametersRelease(SReduceObjectHandle* handle);

// The stored single-precision fields, unchanged.
float ObjectParametersGetEmissivity(const SReduceObjectHandle* handle);
float ObjectParametersGetDistance(const SReduceObjectHandle* handle);
float ObjectParametersGetReflectedTemp(const SReduceObjectHandle* handle);
float ObjectParametersGetAtmosphereTemp(const SReduceObjectHandle* handle);
float ObjectParametersGetExtOpticsTemp(const SReduceObjectHandle* handle);
float ObjectParametersGetExtOpticsTransmission(const SReduceObjectHandle* handle);
float ObjectParametersGetEstAtmosphericTransmission(const SReduceObjectHandle* handle);
float ObjectParametersGetAtmosphericTransmissionUsed(const SReduceObjectHandle* handle);
float ObjectParametersGetRelativeHumidity(const SReduceObjectHandle* handle);
// 1 when the record overrides the recording's parameters, else 0.
int32_t ObjectParametersGetOverride(const SReduceObjectHandle* handle);

// Store the argument unchanged (no limits).
void ObjectParametersSetEmissivity(SReduceObjectHandle* handle, float value);
void ObjectParametersSetDistance(SReduceObjectHandle* handle, float value);
void ObjectParametersSetReflectedTemp(SReduceObjectHandle* handle, float value);
void ObjectParametersSetAtmosphereTemp(SReduceObjectHandle* handle, float value);
void ObjectParametersSetExtOpticsTemp(SReduceObjectHandle* handle, float value);
void ObjectParametersSetExtOpticsTransmission(SReduceObjectHandle* handle, float value);
void ObjectParametersSetEstAtmosphericTransmission(SReduceObjectHandle* handle, float value);
void ObjectParametersSetRelativeHumidity(SReduceObjectHandle* handle, float value);

} // namespace qor::reduce
