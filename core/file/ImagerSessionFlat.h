#pragma once

// Flat interface of the recording session, of the registry's name lists and
// of the save-as options, for a caller in another runtime: plain functions
// over opaque pointers, with scalars, UTF-8 texts, caller arrays, function
// pointers and heap-held holders crossing it.
//
// Ownership:
// - A session handle comes from ImagerSession_Create and is freed by
//   ImagerSession_Destroy (which closes the session first).
// - A buffer holder (TypedBufferHandle) is a new heap-held share of a session
//   buffer; the caller frees it with TypedBuffer_Destroy. It keeps the buffer
//   alive after the session replaced or dropped it, and may hold no buffer.
// - An object-parameter holder is a new SReduceObjectHandle; the caller
//   frees it with ReduceObjectHandleRelease and reads it with the
//   ObjectParameters* functions of RoiFlat.h.
// - The ROI list and the reduce-object set a session hands out stay owned by
//   the session and live as long as the handle.
// - A name list comes from an ImagerFactory_Get*Names function and is freed
//   by NameList_Destroy; NameList_GetName hands out copies freed by
//   FreeExportedString.
// - Save-as options come from SaveAsOptions_Create and are freed by
//   SaveAsOptions_Destroy; the writer name they hand out stays theirs.
//
// Every function checks its pointers: a null handle, options or list (or a
// handle without a session) gives the failure value of the operation (false,
// 0, -1, 12, 14 or null) and setters do nothing. Paths are UTF-8; a session
// opens through a prefix only when the program registered it, and saves to
// the disk.

#include "core/file/ImagerSession.h"
#include "core/file/SaveAsOptions.h"
#include "core/pixels/TypedBuffer.h"
#include "core/reduce/ReduceObjectHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::file {

struct SImagerSessionHandle
{
  std::unique_ptr<CImagerSession> session;
};

using NameList = std::vector<std::string>;

// --- Session ---

SImagerSessionHandle* ImagerSession_Create();
void ImagerSession_Destroy(SImagerSessionHandle* handle);
bool ImagerSession_Open(SImagerSessionHandle* handle, const char* path, int32_t flags);
void ImagerSession_Close(SImagerSessionHandle* handle);
bool ImagerSession_IsOpen(SImagerSessionHandle* handle);
bool ImagerSession_SaveAs(SImagerSessionHandle* handle, const char* path, SSaveAsOptions* options);

// Reads with ROI statistics.
bool ImagerSession_ReadFrame(SImagerSessionHandle* handle, uint32_t frame);
bool ImagerSession_ReadSuperframe(SImagerSessionHandle* handle, uint32_t frame);
bool ImagerSession_Reconvert(SImagerSessionHandle* handle);

uint16_t ImagerSession_GetWidth(SImagerSessionHandle* handle);
uint16_t ImagerSession_GetHeight(SImagerSessionHandle* handle);
uint32_t ImagerSession_GetPixelCount(SImagerSessionHandle* handle);
uint32_t ImagerSession_GetFrameCount(SImagerSessionHandle* handle);
int32_t ImagerSession_GetPixelType(SImagerSessionHandle* handle);
int32_t ImagerSession_GetStreamUnit(SImagerSessionHandle* handle);
int32_t ImagerSession_GetStreamTemperatureType(SImagerSessionHandle* handle);
int32_t ImagerSession_GetPresetOfFrame(SImagerSessionHandle* handle, uint32_t frame);
int32_t ImagerSession_GetStreamPreset(SImagerSessionHandle* handle);
bool ImagerSession_IsDualReadStream(SImagerSessionHandle* handle);
bool ImagerSession_IsSuperframeStream(SImagerSessionHandle* handle);
bool ImagerSession_GetReadPresetMask(SImagerSessionHandle* handle, bool* flags, uint32_t count);
bool ImagerSession_GetRangeEnabled(SImagerSessionHandle* handle, bool* flags, uint32_t count);
uint8_t ImagerSession_GetRangeCount(SImagerSessionHandle* handle);
bool ImagerSession_SetCorrectionEnabled(SImagerSessionHandle* handle, bool gainOffset, bool badPixels);
bool ImagerSession_HasBadPixelMap(SImagerSessionHandle* handle);
bool ImagerSession_HasGainOffsetMaps(SImagerSessionHandle* handle);

// Units and temperature types are EUnit and ETempType codes; both outputs
// 12 and 4 on failure (null outputs are skipped).
void ImagerSession_GetUnitAndTemperatureType(SImagerSessionHandle* handle, int32_t* unit, int32_t* scale);
bool ImagerSession_SetUnit(SImagerSessionHandle* handle, int32_t unit, int32_t scale);
bool ImagerSession_IsUnitAvailable(SImagerSessionHandle* handle, int32_t unit);
uint32_t ImagerSession_GetAvailableUnitCount(SImagerSessionHandle* handle);
int32_t ImagerSession_GetAvailableUnit(SImagerSessionHandle* handle, uint32_t index);

// The holder's object parameters become the override (another kind of
// object, or a null holder, switches it off).
void ImagerSession_SetObjectParametersOverride(SImagerSessionHandle* handle, const reduce::SReduceObjectHandle* values);
void ImagerSession_ClearObjectParametersOverride(SImagerSessionHandle* handle);
// A copy of the parameters in use; null when the recording has none.
reduce::SReduceObjectHandle* ImagerSession_GetObjectParameters(SImagerSessionHandle* handle);
bool ImagerSession_SupportsObjectParameters(SImagerSessionHandle* handle);

// Searches; outputs are left alone on a null handle (null outputs are
// refused: false).
bool ImagerSession_FindFirstFrame(SImagerSessionHandle* handle, int32_t selector, uint32_t* index, bool* end,
                                  uint32_t maxSteps);
bool ImagerSession_FindLastFrame(SImagerSessionHandle* handle, int32_t selector, uint32_t* index, bool* end,
                                 uint32_t maxSteps);
bool ImagerSession_FindNextFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                 bool* end, uint32_t maxSteps);
bool ImagerSession_FindPreviousFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                     bool* end, uint32_t maxSteps);
bool ImagerSession_FindNearestFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                    uint32_t maxSteps);

int32_t ImagerSession_GetCurrentFrame(SImagerSessionHandle* handle);
bool ImagerSession_HasCurrentFrame(SImagerSessionHandle* handle);
uint8_t ImagerSession_GetCurrentPreset(SImagerSessionHandle* handle);
bool ImagerSession_IsMultiRangeFrame(SImagerSessionHandle* handle);

// Buffer holders (see above); null only for a null handle or when the holder
// cannot be allocated.
TypedBufferHandle ImagerSession_GetRawFrameBuffer(SImagerSessionHandle* handle);
TypedBufferHandle ImagerSession_GetConversionInputBuffer(SImagerSessionHandle* handle);
TypedBufferHandle ImagerSession_GetCurrentValuesBuffer(SImagerSessionHandle* handle);
TypedBufferHandle ImagerSession_GetPixelFlagsBuffer(SImagerSessionHandle* handle);
TypedBufferHandle ImagerSession_GetRangeIndexBuffer(SImagerSessionHandle* handle);
// A holder without a buffer for an index of 8 or more (the low byte is used).
TypedBufferHandle ImagerSession_GetSubFrameBuffer(SImagerSessionHandle* handle, uint32_t index);
// Buffers of the session from the caller's allocator (null: the library's).
void ImagerSession_SetExternalAllocator(SImagerSessionHandle* handle, CImagerSession::ExternalAllocator allocator);

reduce::CReduceObjectSet* ImagerSession_GetReduceObjectSet(SImagerSessionHandle* handle);
reduce::CRoiList* ImagerSession_GetRoiList(SImagerSessionHandle* handle);

// --- Registry name lists ---

NameList* ImagerFactory_GetReaderNames();
NameList* ImagerFactory_GetWriterNames();
NameList* ImagerFactory_GetPreferredWriterNames();
void ImagerFactory_SetPreferredWriterNames(const NameList* names);
bool ImagerFactory_GetPreferAts();
void ImagerFactory_SetPreferAts(uint32_t prefer);

void NameList_Destroy(NameList* names);
uint32_t NameList_GetCount(const NameList* names);
// A copy (FreeExportedString); null past the end.
char* NameList_GetName(const NameList* names, uint32_t index);

// --- Save-as options ---

using SaveAsProgressFunction = bool (*)(uint32_t done, uint32_t total, void* userData);

SSaveAsOptions* SaveAsOptions_Create();
// Releases the progress cell, then frees the options; null is ignored.
void SaveAsOptions_Destroy(SSaveAsOptions* options);
int32_t SaveAsOptions_GetPreset(const SSaveAsOptions* options);
void SaveAsOptions_SetPreset(SSaveAsOptions* options, int32_t preset);
uint32_t SaveAsOptions_GetFirstFrame(const SSaveAsOptions* options);
void SaveAsOptions_SetFirstFrame(SSaveAsOptions* options, uint32_t frame);
uint32_t SaveAsOptions_GetLastFrame(const SSaveAsOptions* options);
void SaveAsOptions_SetLastFrame(SSaveAsOptions* options, uint32_t frame);
uint32_t SaveAsOptions_GetStep(const SSaveAsOptions* options);
void SaveAsOptions_SetStep(SSaveAsOptions* options, uint32_t step);
// Null when the name is empty; the text stays owned by the options and
// changes with the next SetWriterName.
const char* SaveAsOptions_GetWriterName(const SSaveAsOptions* options);
void SaveAsOptions_SetWriterName(SSaveAsOptions* options, const char* name);
// Sets the cancel flag; the previous value (false for null options).
bool SaveAsOptions_Cancel(SSaveAsOptions* options);
// Null function: no progress report (the previous cell released).
void SaveAsOptions_SetProgressCallback(SSaveAsOptions* options, SaveAsProgressFunction function, void* userData);

} // namespace qor::file
