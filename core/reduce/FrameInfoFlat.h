#pragma once

#include "core/base/DateTime.h"
#include "core/reduce/ReduceObjectHandle.h"

#include <cstdint>

namespace qor::reduce {

// Flat interface of the frame information (CFrameInfoReduceObject) for
// callers that cannot use the class. A handle is an SReduceObjectHandle
// holding a frame-information object, as FrameInfoCreate and
// ReduceObjectSetGetFrameInfo return it.
//
// Every function checks its handle: a null handle, or one that holds no
// frame-information object, gives the failure value told with the function.
// Texts are new copies made by ExportString; the caller releases them with
// FreeExportedString.

// A new handle holding a new object from the factory; null when it cannot be made.
SReduceObjectHandle* FrameInfoCreate();
// Releases the share and frees the handle; null is ignored.
void FrameInfoDestroy(SReduceObjectHandle* handle);

// Field count; 0 on failure.
int32_t FrameInfoGetFieldCount(const SReduceObjectHandle* handle);
// Index of the named field; -1 when absent or on failure.
int32_t FrameInfoGetFieldIndex(const SReduceObjectHandle* handle, const char* name);
// Texts of the field at the index (empty texts for an index out of range);
// null on failure.
char* FrameInfoGetFieldName(const SReduceObjectHandle* handle, int32_t index);
char* FrameInfoGetFieldValue(const SReduceObjectHandle* handle, int32_t index);
char* FrameInfoGetFieldUnit(const SReduceObjectHandle* handle, int32_t index);
char* FrameInfoGetFieldType(const SReduceObjectHandle* handle, int32_t index);
// Texts of the named field; null on failure (a null name included).
char* FrameInfoGetFieldValueByName(const SReduceObjectHandle* handle, const char* name);
char* FrameInfoGetFieldUnitByName(const SReduceObjectHandle* handle, const char* name);
char* FrameInfoGetFieldTypeByName(const SReduceObjectHandle* handle, const char* name);
// `frame` as int64; -1 on failure.
int64_t FrameInfoGetFrameNumber(const SReduceObjectHandle* handle);
// `preset` as 0..255 (any reads 255); 255 on failure.
uint8_t FrameInfoGetPreset(const SReduceObjectHandle* handle);
// `timeSource` as a byte; 0 (Unknown) on failure.
uint8_t FrameInfoGetTimeSource(const SReduceObjectHandle* handle);
// The time's year, month, day, day of year, hour, minute, second,
// millisecond, microsecond; all 0 on failure.
SDateTimeParts FrameInfoGetTime(const SReduceObjectHandle* handle);

} // namespace qor::reduce
