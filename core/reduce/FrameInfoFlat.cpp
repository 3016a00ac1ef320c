/*
 * Lets callers without access to the C++ class create, query and release frame information through
 * an opaque handle. Each getter first has FromHandle turn the handle into a typed pointer, then
 * asks the object, or answers its fixed failure value when that pointer is null. Texts leave
 * through Export as separate copies, so they do not depend on the object's later life. Nothing
 * here changes the fields of an existing object.
 */
#include "core/reduce/FrameInfoFlat.h"

#include "core/base/ExportString.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <string>

namespace qor::reduce {

namespace {

// The cast yields null both for an empty handle and for an object of another class, so callers
// need just one null test.
const CFrameInfoReduceObject* FromHandle(const SReduceObjectHandle* handle)
{
  return handle != nullptr ? dynamic_cast<const CFrameInfoReduceObject*>(handle->object.get()) : nullptr;
}

// Only a C string is handed on, so a text with an embedded zero character ends there.
char* Export(const std::string& text)
{
  return ExportString(text.c_str());
}

} // namespace

SReduceObjectHandle* FrameInfoCreate()
{
  return MakeReduceObjectHandle(CFrameInfoReduceObject::CreateInstance(CReduceObjectFactory::GetInstance()));
}

void FrameInfoDestroy(SReduceObjectHandle* handle)
{
  ReduceObjectHandleRelease(handle);
}

int32_t FrameInfoGetFieldCount(const SReduceObjectHandle* handle)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? static_cast<int32_t>(info->GetFieldCount()) : 0;
}

int32_t FrameInfoGetFieldIndex(const SReduceObjectHandle* handle, const char* name)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  // The null test on the name has to come first, because building a std::string_view from a null
  // pointer is undefined behaviour. The by-name getters below test for the same reason.
  return info != nullptr && name != nullptr ? info->FindFieldIndex(name) : -1;
}

char* FrameInfoGetFieldName(const SReduceObjectHandle* handle, int32_t index)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? Export(info->GetFieldName(index)) : nullptr;
}

char* FrameInfoGetFieldValue(const SReduceObjectHandle* handle, int32_t index)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? Export(info->GetFieldValue(index)) : nullptr;
}

char* FrameInfoGetFieldUnit(const SReduceObjectHandle* handle, int32_t index)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? Export(info->GetFieldUnit(index)) : nullptr;
}

char* FrameInfoGetFieldType(const SReduceObjectHandle* handle, int32_t index)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? Export(info->GetFieldType(index)) : nullptr;
}

char* FrameInfoGetFieldValueByName(const SReduceObjectHandle* handle, const char* name)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr && name != nullptr ? Export(info->GetFieldValue(std::string_view(name))) : nullptr;
}

char* FrameInfoGetFieldUnitByName(const SReduceObjectHandle* handle, const char* name)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr && name != nullptr ? Export(info->GetFieldUnit(std::string_view(name))) : nullptr;
}

char* FrameInfoGetFieldTypeByName(const SReduceObjectHandle* handle, const char* name)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr && name != nullptr ? Export(info->GetFieldType(std::string_view(name))) : nullptr;
}

int64_t FrameInfoGetFrameNumber(const SReduceObjectHandle* handle)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  // The unsigned number is reinterpreted as signed: the largest 64-bit value comes out as -1 and
  // cannot be told from a failure.
  return info != nullptr ? static_cast<int64_t>(info->frame) : -1;
}

uint8_t FrameInfoGetPreset(const SReduceObjectHandle* handle)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  // A preset of -1, meaning any, wraps to 255 in the cast, the same value a failure gives.
  return info != nullptr ? static_cast<uint8_t>(info->preset) : 255;
}

uint8_t FrameInfoGetTimeSource(const SReduceObjectHandle* handle)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  return info != nullptr ? static_cast<uint8_t>(info->timeSource) : 0;
}

SDateTimeParts FrameInfoGetTime(const SReduceObjectHandle* handle)
{
  const CFrameInfoReduceObject* info = FromHandle(handle);
  // The braces value-initialise the parts, which makes them zero on failure.
  return info != nullptr ? info->time.ToParts() : SDateTimeParts{};
}

} // namespace qor::reduce
