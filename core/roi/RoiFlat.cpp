/*
 * Gives callers that hold only opaque handles plain functions for reading and changing ROIs and
 * object parameters. A ROI call resolves its handle to the record, then reads or writes a stored
 * field; object parameter calls also check the type of the object behind the handle. Getters
 * answer a missing object with a fallback value and setters ignore it, so neither reports an
 * error. Nothing is recalculated here: statistics come out as last stored, and a setter changes
 * its one field only.
 */
#include "core/roi/RoiFlat.h"

#include "core/base/ExportString.h"
#include "core/base/StringUtils.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <algorithm>

namespace qor::reduce {

namespace {

// Covers both a null handle and a handle whose shared pointer is empty. The result is borrowed and
// lasts only while some shared pointer still owns the ROI.
const SRoi* Roi(const SRoiPtr* handle)
{
  return handle != nullptr ? handle->get() : nullptr;
}

SRoi* Roi(SRoiPtr* handle)
{
  return handle != nullptr ? handle->get() : nullptr;
}

// A field of the ROI, or the failure value.
template <class T, class F>
T Read(const SRoiPtr* handle, F&& field, T failure = T())
{
  // Unless the caller passes a failure value, a missing ROI reads as T(), which is 0 for numbers
  // and false for flags.
  const SRoi* roi = Roi(handle);
  return roi != nullptr ? T(field(*roi)) : failure;
}

// Callers may pass null for a coordinate they do not want.
void Write(int32_t* out, int32_t value)
{
  if (out != nullptr)
    *out = value;
}

void Write(double* out, double value)
{
  if (out != nullptr)
    *out = value;
}

using CObjectParameters = CObjectParametersReduceObject;

// The cast yields null for an empty handle and for a reduce object of another class, so the
// callers need a single null test.
const CObjectParameters* Parameters(const SReduceObjectHandle* handle)
{
  return handle != nullptr ? dynamic_cast<const CObjectParameters*>(handle->object.get()) : nullptr;
}

CObjectParameters* Parameters(SReduceObjectHandle* handle)
{
  return handle != nullptr ? dynamic_cast<CObjectParameters*>(handle->object.get()) : nullptr;
}

// The member pointer lets one function serve all the float getters. The 0 for a missing object
// cannot be told from a stored 0.
float Get(const SReduceObjectHandle* handle, float CObjectParameters::*field)
{
  const CObjectParameters* p = Parameters(handle);
  return p != nullptr ? p->*field : 0.0f;
}

// Stores the value as given, without the clamping that RoiSetEmissivity and RoiSetDistance apply.
void Set(SReduceObjectHandle* handle, float CObjectParameters::*field, float value)
{
  if (CObjectParameters* p = Parameters(handle))
    p->*field = value;
}

} // namespace

// Deletes the heap-allocated shared pointer, not necessarily the ROI, which lives on while the
// list or another holder still shares it. The handle must not be used afterwards; null is allowed.
void RoiHandleRelease(SRoiPtr* roi)
{
  delete roi;
}

// The failure value is -1 because 0 is the code of Rect. A code outside the enumeration is passed
// on unchanged.
int32_t RoiGetType(const SRoiPtr* roi)
{
  return Read<int32_t>(
      roi, [](const SRoi& r) { return int32_t(r.type); }, -1);
}

// Returns the stored number whether or not it is switched on; RoiGetUseEmissivity tells that.
double RoiGetEmissivity(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.emissivity; });
}

bool RoiGetUseEmissivity(const SRoiPtr* roi)
{
  return Read<bool>(roi, [](const SRoi& r) { return r.useEmissivity; });
}

double RoiGetDistance(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.distance; });
}

bool RoiGetUseDistance(const SRoiPtr* roi)
{
  return Read<bool>(roi, [](const SRoi& r) { return r.useDistance; });
}

// Null means there is no ROI, as distinct from a ROI with an empty name. The text is handed over
// as a C string, so it ends at the first zero byte.
char* RoiGetName(const SRoiPtr* roi)
{
  const SRoi* r = Roi(roi);
  return r != nullptr ? ExportString(r->name.c_str()) : nullptr;
}

// Like the other statistics getters, this returns the figure in the record's stats, and 0 also
// stands for a missing ROI.
double RoiGetMean(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.mean; });
}

double RoiGetSum(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.sum; });
}

double RoiGetStdDev(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.stdDev; });
}

double RoiGetMinValue(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.minValue; });
}

double RoiGetMaxValue(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.maxValue; });
}

// Each non-null output is written even without a ROI, then from a default point, so the caller's
// variables do not keep old contents.
void RoiGetMinPos(const SRoiPtr* roi, int32_t* x, int32_t* y)
{
  const CPoint p = Read<CPoint>(roi, [](const SRoi& r) { return r.stats.minPos; });
  Write(x, p.x);
  Write(y, p.y);
}

void RoiGetMaxPos(const SRoiPtr* roi, int32_t* x, int32_t* y)
{
  const CPoint p = Read<CPoint>(roi, [](const SRoi& r) { return r.stats.maxPos; });
  Write(x, p.x);
  Write(y, p.y);
}

uint32_t RoiGetNumPixels(const SRoiPtr* roi)
{
  return Read<uint32_t>(roi, [](const SRoi& r) { return r.stats.numPixels; });
}

double RoiGetPixelArea(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.pixelArea; });
}

double RoiGetArea(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.area; });
}

double RoiGetLength(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.length; });
}

double RoiGetCenterValue(const SRoiPtr* roi)
{
  return Read<double>(roi, [](const SRoi& r) { return r.stats.centerValue; });
}

void RoiGetCenterPos(const SRoiPtr* roi, double* x, double* y)
{
  const SPointF p = Read<SPointF>(roi, [](const SRoi& r) { return r.stats.centerPos; });
  Write(x, double(p.x));
  Write(y, double(p.y));
}

bool RoiGetFovValid(const SRoiPtr* roi)
{
  return Read<bool>(roi, [](const SRoi& r) { return r.stats.fovValid; });
}

// Only the open shapes qualify, and only with fovValid set; a Rect gives false whatever its
// statistics hold.
bool RoiHasLength(const SRoiPtr* roi)
{
  return Read<bool>(roi, [](const SRoi& r) {
    return (r.type == ERoiType::Line || r.type == ERoiType::MultiLine) && r.stats.fovValid;
  });
}

// Clamps to 0 to 1: -0.2 is stored as 0, 1.7 as 1, and 0.95 stays. The value takes no part until
// useEmissivity is set, which is a separate call.
void RoiSetEmissivity(SRoiPtr* roi, double emissivity)
{
  if (SRoi* r = Roi(roi))
    r->emissivity = emissivity <= 0.0 ? 0.0 : emissivity > 1.0 ? 1.0 : emissivity;
}

// The number itself is kept, so switching off and on again brings back the same emissivity.
void RoiSetUseEmissivity(SRoiPtr* roi, bool use)
{
  if (SRoi* r = Roi(roi))
    r->useEmissivity = use;
}

// Only the lower end is limited: -3 is stored as 0, while 250 stays.
void RoiSetDistance(SRoiPtr* roi, double distance)
{
  if (SRoi* r = Roi(roi))
    r->distance = distance < 0.0 ? 0.0 : distance;
}

void RoiSetUseDistance(SRoiPtr* roi, bool use)
{
  if (SRoi* r = Roi(roi))
    r->useDistance = use;
}

// The path is tested for null before it is converted. False covers a missing ROI or path, a ROI
// without a mask and a failed write alike.
bool RoiWriteMaskImage(const SRoiPtr* roi, const char* path)
{
  const SRoi* r = Roi(roi);
  return r != nullptr && path != nullptr && r->WriteMaskImage(ToWideFromCString(path));
}

// Isotherm and Image ROIs also give false, since MakeSvg draws nothing for them.
bool RoiWriteSvg(const SRoiPtr* roi, const char* path)
{
  const SRoi* r = Roi(roi);
  return r != nullptr && path != nullptr && r->WriteSvg(ToWideFromCString(path));
}

// ---------------------------------------------------------------------------

uint8_t* ObjectParametersGetTypeId(uint8_t* buffer)
{
  // The buffer must have room for 16 bytes; it is also the return value, so null comes back for
  // null.
  if (buffer == nullptr)
    return nullptr;
  const SGuid& id = CObjectParameters::ClassTypeId;
  // Shifting fixes the byte order as little-endian on every platform: a Data1 of 0x11223344 is
  // stored as 44 33 22 11. Data4 is a byte array and keeps its order.
  const uint8_t head[8] = {uint8_t(id.Data1), uint8_t(id.Data1 >> 8), uint8_t(id.Data1 >> 16), uint8_t(id.Data1 >> 24),
                           uint8_t(id.Data2), uint8_t(id.Data2 >> 8), uint8_t(id.Data3),       uint8_t(id.Data3 >> 8)};
  std::copy(std::begin(head), std::end(head), buffer);
  std::copy(std::begin(id.Data4), std::end(id.Data4), buffer + 8);
  return buffer;
}

SReduceObjectHandle* ObjectParametersCreate()
{
  // The caller gets a handle in every case and must give it back through ObjectParametersRelease.
  auto* handle = new SReduceObjectHandle;
  handle->object = CReduceObjectFactory::GetInstance().Create(CObjectParameters::ClassTypeId);
  // If the factory yields nothing or an object of another class, the handle is left empty. Getters
  // on it then return 0 and setters do nothing.
  if (Parameters(handle) == nullptr)
    handle->object.reset();
  return handle;
}

void ObjectParametersRelease(SReduceObjectHandle* handle)
{
  ReduceObjectHandleRelease(handle);
}

// clang-format off
float ObjectParametersGetEmissivity(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::emissivity); }
float ObjectParametersGetDistance(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::distance); }
float ObjectParametersGetReflectedTemp(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::reflectedTemp); }
float ObjectParametersGetAtmosphereTemp(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::atmosphereTemp); }
float ObjectParametersGetExtOpticsTemp(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::extOpticsTemp); }
float ObjectParametersGetExtOpticsTransmission(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::extOpticsTransmission); }
float ObjectParametersGetEstAtmosphericTransmission(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::estAtmosphericTransmission); }
// This field has a getter but no setter in this interface.
float ObjectParametersGetAtmosphericTransmissionUsed(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::atmosphericTransmissionUsed); }
float ObjectParametersGetRelativeHumidity(const SReduceObjectHandle* h) { return Get(h, &CObjectParameters::relativeHumidity); }

// The setters go through Set, so a null or empty handle makes them do nothing.
void ObjectParametersSetEmissivity(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::emissivity, v); }
void ObjectParametersSetDistance(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::distance, v); }
void ObjectParametersSetReflectedTemp(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::reflectedTemp, v); }
void ObjectParametersSetAtmosphereTemp(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::atmosphereTemp, v); }
void ObjectParametersSetExtOpticsTemp(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::extOpticsTemp, v); }
void ObjectParametersSetExtOpticsTransmission(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::extOpticsTransmission, v); }
void ObjectParametersSetEstAtmosphericTransmission(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::estAtmosphericTransmission, v); }
void ObjectParametersSetRelativeHumidity(SReduceObjectHandle* h, float v) { Set(h, &CObjectParameters::relativeHumidity, v); }
// clang-format on

int32_t ObjectParametersGetOverride(const SReduceObjectHandle* handle)
{
  // The flag goes out as an int32_t of exactly 1 or 0; 0 also stands for a missing object.
  const CObjectParameters* p = Parameters(handle);
  return p != nullptr && p->override ? 1 : 0;
}

} // namespace qor::reduce
