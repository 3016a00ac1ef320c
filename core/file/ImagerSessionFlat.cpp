/*
 * Turns calls on opaque handles into calls on a recording session, on the program's one file
 * factory and on a set of save-as options, so that a caller needs neither C++ references nor
 * exceptions from allocation here. Session calls go through one lookup that yields null for a null
 * handle or an empty one, and each then answers a fixed failure value or does nothing. Results
 * that outlive the call are put in heap objects that the caller must free with the matching
 * destroy function. The name lists and writer preferences need no session, since they work on the
 * factory instance. A progress callback is wrapped in a small cell that travels inside the
 * options.
 */
#include "core/file/ImagerSessionFlat.h"

#include "core/base/ExportString.h"
#include "core/file/ImagerFileFactory.h"

#include <new>

namespace qor::file {

namespace {

// Single place where a handle is resolved. Null covers two cases, no handle and a handle whose
// session could not be allocated, so callers need only one test.
CImagerSession* SessionOf(SImagerSessionHandle* handle)
{
  return handle != nullptr ? handle->session.get() : nullptr;
}

// Wraps the shared pointer returned by a getter without parameters in a new heap-held one, which
// adds a share in the buffer instead of copying pixels. A non-null result does not prove there is
// a buffer: the getter may return an empty pointer, and that is wrapped too.
TypedBufferHandle MakeHolder(SImagerSessionHandle* handle, std::shared_ptr<ITypedBuffer> (CImagerSession::*get)() const)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? new (std::nothrow) std::shared_ptr<ITypedBuffer>((session->*get)()) : nullptr;
}

// Calls the member on the handle's session, or answers `failure`.
template <class R, class... Params, class... Args>
R Forward(SImagerSessionHandle* handle, R failure, R (CImagerSession::*member)(Params...), Args&&... args)
{
  // R is deduced both from `failure` and from the member's return type, and the two must agree
  // exactly. That is why callers write uint16_t(0) or int32_t(-1): a plain 0 would deduce int and
  // fail to compile against a uint16_t getter. Params and Args are deduced separately, so
  // arguments may still convert to the parameter types.
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? (session->*member)(std::forward<Args>(args)...) : failure;
}

// Twin for const members: a pointer to a const member function is a different type and does not
// match the overload above. Keep both bodies the same.
template <class R, class... Params, class... Args>
R Forward(SImagerSessionHandle* handle, R failure, R (CImagerSession::*member)(Params...) const, Args&&... args)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? (session->*member)(std::forward<Args>(args)...) : failure;
}

NameList* MakeNameList(void (CImagerFileFactory::*get)(std::vector<std::string>&))
{
  // A null result means the list could not be allocated; a factory without names gives a non-null,
  // empty list.
  auto* names = new (std::nothrow) NameList();
  if (names != nullptr)
    (CImagerFileFactory::GetInstance().*get)(*names);
  return names;
}

// The caller's progress function with its data, owned by the options.
struct SProgressCell
{
  SaveAsProgressFunction function = nullptr;
  void* userData = nullptr;
};

// Adapter with the signature the options expect: it unpacks the cell and puts the caller's data
// last. The function is called unchecked because a cell is created only after its function was
// found non-null. The caller's bool goes back unchanged.
bool CallProgress(void* cell, uint32_t done, uint32_t total)
{
  const auto* c = static_cast<const SProgressCell*>(cell);
  return c->function(done, total, c->userData);
}

// The cast back to the real type is required, since deleting through a void pointer is undefined.
// Only the cell is freed; the caller's userData stays the caller's to release.
void ReleaseProgress(void* cell)
{
  delete static_cast<SProgressCell*>(cell);
}

} // namespace

// --- Session ---

SImagerSessionHandle* ImagerSession_Create()
{
  // Two allocations that can fail separately. If only the second fails, the caller gets a non-null
  // handle with no session: the calls on it answer their failure values, and it must still be
  // destroyed.
  auto* handle = new (std::nothrow) SImagerSessionHandle();
  if (handle != nullptr)
    handle->session.reset(new (std::nothrow) CImagerSession());
  return handle;
}

void ImagerSession_Destroy(SImagerSessionHandle* handle)
{
  delete handle;
}

bool ImagerSession_Open(SImagerSessionHandle* handle, const char* path, int32_t flags)
{
  return Forward(handle, false, &CImagerSession::OpenPath, path, uint32_t(flags));
}

void ImagerSession_Close(SImagerSessionHandle* handle)
{
  if (CImagerSession* session = SessionOf(handle))
    session->Close();
}

bool ImagerSession_IsOpen(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::IsOpen);
}

// Written out instead of using Forward because options must be tested before it is dereferenced;
// as an argument to Forward it would be dereferenced first.
bool ImagerSession_SaveAs(SImagerSessionHandle* handle, const char* path, SSaveAsOptions* options)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && options != nullptr && session->SaveAsUtf8(path, *options);
}

bool ImagerSession_ReadFrame(SImagerSessionHandle* handle, uint32_t frame)
{
  // The fixed true is what asks for the ROI statistics; this interface offers no way to read
  // without them.
  return Forward(handle, false, &CImagerSession::ReadFrame, frame, true);
}

bool ImagerSession_ReadSuperframe(SImagerSessionHandle* handle, uint32_t frame)
{
  return Forward(handle, false, &CImagerSession::ReadSuperframe, frame, true);
}

bool ImagerSession_Reconvert(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::Reconvert, true);
}

// A 0 also stands for a missing session, so use ImagerSession_IsOpen to tell the cases apart. The
// same holds for the other size and count getters.
uint16_t ImagerSession_GetWidth(SImagerSessionHandle* handle)
{
  return Forward(handle, uint16_t(0), &CImagerSession::GetWidth);
}

uint16_t ImagerSession_GetHeight(SImagerSessionHandle* handle)
{
  return Forward(handle, uint16_t(0), &CImagerSession::GetHeight);
}

uint32_t ImagerSession_GetPixelCount(SImagerSessionHandle* handle)
{
  return Forward(handle, uint32_t(0), &CImagerSession::GetPixelCount);
}

uint32_t ImagerSession_GetFrameCount(SImagerSessionHandle* handle)
{
  return Forward(handle, uint32_t(0), &CImagerSession::GetFrameCount);
}

int32_t ImagerSession_GetPixelType(SImagerSessionHandle* handle)
{
  return int32_t(Forward(handle, EElementType::none, &CImagerSession::GetPixelType));
}

int32_t ImagerSession_GetStreamUnit(SImagerSessionHandle* handle)
{
  return Forward(handle, UnitNone, &CImagerSession::GetStreamUnit);
}

// Answers Celsius without a session, so the result alone does not reveal a failure.
// ImagerSession_GetUnitAndTemperatureType differs here and reports Error.
int32_t ImagerSession_GetStreamTemperatureType(SImagerSessionHandle* handle)
{
  return int32_t(Forward(handle, ETempType::Celsius, &CImagerSession::GetStreamTemperatureType));
}

int32_t ImagerSession_GetPresetOfFrame(SImagerSessionHandle* handle, uint32_t frame)
{
  return Forward(handle, int32_t(-1), &CImagerSession::GetPresetOfFrame, frame);
}

int32_t ImagerSession_GetStreamPreset(SImagerSessionHandle* handle)
{
  return Forward(handle, int32_t(-1), &CImagerSession::GetStreamPreset);
}

bool ImagerSession_IsDualReadStream(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::IsDualReadStream);
}

bool ImagerSession_IsSuperframeStream(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::IsSuperframeStream);
}

bool ImagerSession_GetReadPresetMask(SImagerSessionHandle* handle, bool* flags, uint32_t count)
{
  return Forward(handle, false, &CImagerSession::GetReadPresetMask, flags, std::size_t(count));
}

bool ImagerSession_GetRangeEnabled(SImagerSessionHandle* handle, bool* flags, uint32_t count)
{
  return Forward(handle, false, &CImagerSession::GetRangeEnabled, flags, count);
}

uint8_t ImagerSession_GetRangeCount(SImagerSessionHandle* handle)
{
  return Forward(handle, uint8_t(0), &CImagerSession::GetRangeCount);
}

bool ImagerSession_SetCorrectionEnabled(SImagerSessionHandle* handle, bool gainOffset, bool badPixels)
{
  return Forward(handle, false, &CImagerSession::SetCorrectionEnabled, gainOffset, badPixels);
}

bool ImagerSession_HasBadPixelMap(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::HasBadPixelMap);
}

bool ImagerSession_HasGainOffsetMaps(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::HasGainOffsetMaps);
}

void ImagerSession_GetUnitAndTemperatureType(SImagerSessionHandle* handle, int32_t* unit, int32_t* scale)
{
  // Preset to the failure values, because the session call returns nothing and is skipped without
  // a session. The outputs are written in either case, and a caller wanting just one may pass null
  // for the other.
  EUnit u = UnitNone;
  ETempType t = ETempType::Error;
  if (CImagerSession* session = SessionOf(handle))
    session->GetUnitAndTemperatureType(u, t);
  if (unit != nullptr)
    *unit = u;
  if (scale != nullptr)
    *scale = int32_t(t);
}

bool ImagerSession_SetUnit(SImagerSessionHandle* handle, int32_t unit, int32_t scale)
{
  return Forward(handle, false, &CImagerSession::SetUnit, EUnit(unit), ETempType(scale));
}

bool ImagerSession_IsUnitAvailable(SImagerSessionHandle* handle, int32_t unit)
{
  return Forward(handle, false, &CImagerSession::IsUnitAvailable, EUnit(unit));
}

uint32_t ImagerSession_GetAvailableUnitCount(SImagerSessionHandle* handle)
{
  return Forward(handle, uint32_t(0), &CImagerSession::GetAvailableUnitCount);
}

int32_t ImagerSession_GetAvailableUnit(SImagerSessionHandle* handle, uint32_t index)
{
  return Forward(handle, UnitNone, &CImagerSession::GetAvailableUnit, index);
}

// Null reaches the session both for a null holder and for a holder with no object inside, so both
// have the same effect.
void ImagerSession_SetObjectParametersOverride(SImagerSessionHandle* handle, const reduce::SReduceObjectHandle* values)
{
  if (CImagerSession* session = SessionOf(handle))
    session->SetObjectParametersOverrideFrom(values != nullptr ? values->object.get() : nullptr);
}

void ImagerSession_ClearObjectParametersOverride(SImagerSessionHandle* handle)
{
  if (CImagerSession* session = SessionOf(handle))
    session->ClearObjectParametersOverride();
}

reduce::SReduceObjectHandle* ImagerSession_GetObjectParameters(SImagerSessionHandle* handle)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? reduce::MakeReduceObjectHandle(session->GetObjectParameters(false)) : nullptr;
}

bool ImagerSession_SupportsObjectParameters(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::SupportsObjectParameters);
}

// The session takes the outputs by reference, so the pointers are checked first and the && chain
// stops before any dereference. False therefore covers a bad argument as well as the session's own
// negative answer. The next three searches follow the same pattern.
bool ImagerSession_FindFirstFrame(SImagerSessionHandle* handle, int32_t selector, uint32_t* index, bool* end,
                                  uint32_t maxSteps)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && index != nullptr && end != nullptr &&
         session->FindFirstFrame(selector, *index, *end, maxSteps);
}

bool ImagerSession_FindLastFrame(SImagerSessionHandle* handle, int32_t selector, uint32_t* index, bool* end,
                                 uint32_t maxSteps)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && index != nullptr && end != nullptr &&
         session->FindLastFrame(selector, *index, *end, maxSteps);
}

bool ImagerSession_FindNextFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                 bool* end, uint32_t maxSteps)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && index != nullptr && end != nullptr &&
         session->FindNextFrame(from, selector, *index, *end, maxSteps);
}

bool ImagerSession_FindPreviousFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                     bool* end, uint32_t maxSteps)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && index != nullptr && end != nullptr &&
         session->FindPreviousFrame(from, selector, *index, *end, maxSteps);
}

// Unlike the other searches it has no end output, so only index is checked.
bool ImagerSession_FindNearestFrame(SImagerSessionHandle* handle, uint32_t from, int32_t selector, uint32_t* index,
                                    uint32_t maxSteps)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr && index != nullptr && session->FindNearestFrame(from, selector, *index, maxSteps);
}

// Answers -1 without a session, whereas ImagerSession_GetCurrentPreset answers 0.
int32_t ImagerSession_GetCurrentFrame(SImagerSessionHandle* handle)
{
  return Forward(handle, int32_t(-1), &CImagerSession::GetCurrentFrame);
}

bool ImagerSession_HasCurrentFrame(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::HasCurrentFrame);
}

uint8_t ImagerSession_GetCurrentPreset(SImagerSessionHandle* handle)
{
  return Forward(handle, uint8_t(0), &CImagerSession::GetCurrentPreset);
}

bool ImagerSession_IsMultiRangeFrame(SImagerSessionHandle* handle)
{
  return Forward(handle, false, &CImagerSession::IsMultiRangeFrame);
}

TypedBufferHandle ImagerSession_GetRawFrameBuffer(SImagerSessionHandle* handle)
{
  return MakeHolder(handle, &CImagerSession::GetRawFrameBuffer);
}

TypedBufferHandle ImagerSession_GetConversionInputBuffer(SImagerSessionHandle* handle)
{
  return MakeHolder(handle, &CImagerSession::GetConversionInputBuffer);
}

TypedBufferHandle ImagerSession_GetCurrentValuesBuffer(SImagerSessionHandle* handle)
{
  return MakeHolder(handle, &CImagerSession::GetCurrentValuesBuffer);
}

TypedBufferHandle ImagerSession_GetPixelFlagsBuffer(SImagerSessionHandle* handle)
{
  return MakeHolder(handle, &CImagerSession::GetPixelFlagsBuffer);
}

TypedBufferHandle ImagerSession_GetRangeIndexBuffer(SImagerSessionHandle* handle)
{
  return MakeHolder(handle, &CImagerSession::GetRangeIndexBuffer);
}

TypedBufferHandle ImagerSession_GetSubFrameBuffer(SImagerSessionHandle* handle, uint32_t index)
{
  // Built by hand because MakeHolder accepts only getters without parameters. The mask drops the
  // higher bits before the session sees the index: 259 (0x103) selects sub-frame 3, and 256
  // selects 0.
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? new (std::nothrow) std::shared_ptr<ITypedBuffer>(session->GetSubFrameBuffer(index & 0xFF))
                            : nullptr;
}

void ImagerSession_SetExternalAllocator(SImagerSessionHandle* handle, CImagerSession::ExternalAllocator allocator)
{
  if (CImagerSession* session = SessionOf(handle))
    session->SetExternalAllocator(allocator);
}

// Gives the address of the session's own object, not a share, so nothing may be freed through it
// and it must not be used after ImagerSession_Destroy. Null means there was no session.
reduce::CReduceObjectSet* ImagerSession_GetReduceObjectSet(SImagerSessionHandle* handle)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? &session->GetReduceObjectSet() : nullptr;
}

reduce::CRoiList* ImagerSession_GetRoiList(SImagerSessionHandle* handle)
{
  CImagerSession* session = SessionOf(handle);
  return session != nullptr ? &session->GetRoiList() : nullptr;
}

// --- Registry name lists ---

NameList* ImagerFactory_GetReaderNames()
{
  return MakeNameList(&CImagerFileFactory::GetNames);
}

NameList* ImagerFactory_GetWriterNames()
{
  return MakeNameList(&CImagerFileFactory::GetWriterNames);
}

NameList* ImagerFactory_GetPreferredWriterNames()
{
  return MakeNameList(&CImagerFileFactory::GetPreferredWriters);
}

// Changes the factory instance, so the setting is not tied to any session handle. A null list
// leaves the current preference as it is; pass an empty list to hand over no names.
void ImagerFactory_SetPreferredWriterNames(const NameList* names)
{
  if (names != nullptr)
    CImagerFileFactory::GetInstance().SetPreferredWriters(*names);
}

bool ImagerFactory_GetPreferAts()
{
  return CImagerFileFactory::GetInstance().GetPreferAts();
}

void ImagerFactory_SetPreferAts(uint32_t prefer)
{
  // Only the low byte decides, so the upper bits may hold anything: 1 gives true, while 256
  // (0x100) gives false.
  CImagerFileFactory::GetInstance().SetPreferAts((prefer & 0xFF) != 0);
}

void NameList_Destroy(NameList* names)
{
  delete names;
}

// 0 stands for a null list as well as an empty one, so a loop up to the count needs no separate
// null check.
uint32_t NameList_GetCount(const NameList* names)
{
  return names != nullptr ? uint32_t(names->size()) : 0;
}

char* NameList_GetName(const NameList* names, uint32_t index)
{
  // The null test must come before size(). With three names, index 2 gives the last one and index
  // 3 gives null.
  return names != nullptr && index < names->size() ? ExportString((*names)[index].c_str()) : nullptr;
}

// --- Save-as options ---

SSaveAsOptions* SaveAsOptions_Create()
{
  return new (std::nothrow) SSaveAsOptions();
}

void SaveAsOptions_Destroy(SSaveAsOptions* options)
{
  delete options;
}

// Null options answer -1 here, but 0 in the frame and step getters below.
int32_t SaveAsOptions_GetPreset(const SSaveAsOptions* options)
{
  return options != nullptr ? options->preset : -1;
}

void SaveAsOptions_SetPreset(SSaveAsOptions* options, int32_t preset)
{
  if (options != nullptr)
    options->preset = preset;
}

uint32_t SaveAsOptions_GetFirstFrame(const SSaveAsOptions* options)
{
  return options != nullptr ? options->firstFrame : 0;
}

void SaveAsOptions_SetFirstFrame(SSaveAsOptions* options, uint32_t frame)
{
  if (options != nullptr)
    options->firstFrame = frame;
}

uint32_t SaveAsOptions_GetLastFrame(const SSaveAsOptions* options)
{
  return options != nullptr ? options->lastFrame : 0;
}

void SaveAsOptions_SetLastFrame(SSaveAsOptions* options, uint32_t frame)
{
  if (options != nullptr)
    options->lastFrame = frame;
}

uint32_t SaveAsOptions_GetStep(const SSaveAsOptions* options)
{
  return options != nullptr ? options->step : 0;
}

void SaveAsOptions_SetStep(SSaveAsOptions* options, uint32_t step)
{
  if (options != nullptr)
    options->step = step;
}

const char* SaveAsOptions_GetWriterName(const SSaveAsOptions* options)
{
  // An empty stored name is reported as null, so the caller tests only for null.
  return options != nullptr && !options->writerName.empty() ? options->writerName.c_str() : nullptr;
}

void SaveAsOptions_SetWriterName(SSaveAsOptions* options, const char* name)
{
  // A std::string must not be assigned from a null pointer, so null is replaced before the
  // assignment.
  if (options != nullptr)
    options->writerName = name != nullptr ? name : "";
}

bool SaveAsOptions_Cancel(SSaveAsOptions* options)
{
  // Sets the flag and fetches its former value in one step: the first call answers false and a
  // repeated one true. False is thus no sign that the request failed. Nothing here sets the flag
  // back.
  return options != nullptr && options->cancel.exchange(true);
}

void SaveAsOptions_SetProgressCallback(SSaveAsOptions* options, SaveAsProgressFunction function, void* userData)
{
  if (options == nullptr)
    return;
  // The old cell goes first, through its own deleter, while userData still points to it;
  // overwriting the fields earlier would leak it.
  if (options->userDataDeleter != nullptr)
    options->userDataDeleter(options->userData);
  // Cleared before either early return, so that a null function or a failed allocation leaves no
  // pointer to the freed cell and no second release of it later.
  options->progress = nullptr;
  options->userData = nullptr;
  options->userDataDeleter = nullptr;
  if (function == nullptr)
    return;
  // If this allocation fails, the options simply stay without a progress callback; the caller is
  // not told.
  auto* cell = new (std::nothrow) SProgressCell{function, userData};
  if (cell == nullptr)
    return;
  // These three belong together: CallProgress and ReleaseProgress both treat userData as an
  // SProgressCell, so none may be changed alone.
  options->progress = &CallProgress;
  options->userData = cell;
  options->userDataDeleter = &ReleaseProgress;
}

} // namespace qor::file
