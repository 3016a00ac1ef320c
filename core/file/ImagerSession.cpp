/*
 * Binds one recording to a reduce object set and a frame pipeline that works on that set, and
 * answers questions about the stream, units, corrections and buffers. The opening methods end in
 * Attach, which closes whatever was open, checks the declared frame size, fills the set and then
 * prepares everything that depends on it. Close undoes this and hands the emptied set to the
 * pipeline again. Stream queries fetch the stream anew through GetStream, so on a closed session
 * they fall back to fixed values. Unit changes and parameter overrides alter shared state only;
 * the frame buffers are not converted here.
 */
#include "core/file/ImagerSession.h"

#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <cmath>

namespace qor::file {

using reduce::CObjectParametersReduceObject;

// The pipeline holds a pointer to m_set, which is declared before it in the class and therefore
// outlives it during destruction. Keep that member order.
CImagerSession::CImagerSession()
{
  m_pipeline.SetReduceObjectSet(&m_set);
}

CImagerSession::CImagerSession(const reduce::CConverterFactory& factory) : m_pipeline(factory)
{
  m_pipeline.SetReduceObjectSet(&m_set);
}

CImagerSession::~CImagerSession()
{
  Close();
}

// --- Lifecycle ---

bool CImagerSession::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  // A null file system returns before Attach, so a recording that is already open stays open. When
  // the registry finds no format, Attach still runs with an empty pointer and closes the previous
  // recording.
  if (fileSystem == nullptr)
    return false;
  return Attach(CImagerFileFactory::GetInstance().Open(fileSystem, path, flags), 0);
}

bool CImagerSession::OpenFile(std::unique_ptr<IFile>& file, uint32_t flags)
{
  if (file == nullptr)
    return false;
  // The registry takes the file out of the holder once a format opens it. If Attach then refuses
  // the recording, the caller's holder is already empty.
  return Attach(CImagerFileFactory::GetInstance().Open(file, flags), 0);
}

bool CImagerSession::OpenPath(const char* path, uint32_t flags)
{
  if (path == nullptr)
    return false;
  // Only prefixes the program registered route a path elsewhere; the
  // registry never derives one from the path's content.
  std::wstring wide = ToWideFromCString(path);
  IFileSystem* fileSystem = ResolveFileSystem(GetFileSystemRegistry(), wide);
  if (fileSystem == nullptr)
    fileSystem = CFileSystem::GetInstance();
  // The lookup removes a matched prefix from the wide path, so this must pass on the path as it
  // stands after the lookup.
  return Open(fileSystem, wide, flags);
}

// Every refusal after the first Close runs Close again, so no half-prepared set, unit list or size
// is left behind. The recording is taken by value, which keeps it alive through that first Close
// even when the caller passes the one this session already holds.
bool CImagerSession::Attach(std::shared_ptr<IImagerFile> recording, uint16_t streamIndex)
{
  Close();
  m_recording = std::move(recording);
  m_streamIndex = streamIndex;
  // The palette is reset here and not in Close, so a closed session keeps its last palette until
  // the next Attach, even one that fails.
  m_palette.Reset();
  if (m_recording == nullptr)
    return false;

  IImagerFileStream* stream = GetStream();
  // Every frame buffer is sized from what the file declares.
  const uint64_t pixels = stream != nullptr ? uint64_t(stream->GetWidth()) * stream->GetHeight() : 0;
  // A missing stream gives 0 pixels and is refused here, so the stream can be used unchecked
  // below. The limit itself is accepted: 8192 x 8192 is exactly 2^26 and passes. The size test
  // comes first, so an oversized recording is refused before its reduce objects are filled.
  if (pixels == 0 || pixels > kMaxPixels || !m_recording->FillReduceObjects(m_set)) {
    Close();
    return false;
  }
  m_width = stream->GetWidth();
  m_height = stream->GetHeight();

  // Only the correction settings are created when missing. Source information must come from the
  // recording, because the units and the clamping below depend on it, and a missing workspace just
  // means no stored settings.
  const auto correction = reduce::GetCorrectionCfgForStream(m_set, m_streamIndex, true);
  const auto source = reduce::GetSourceInfoForStream(m_set, m_streamIndex, false);
  const auto workspace = m_set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
  if (source == nullptr) {
    Close();
    return false;
  }

  if (correction != nullptr) {
    correction->applyGainOffset = true;
    correction->applyBadPixels = true;
    // Clamping applies only where values are still 16-bit counts, for which the bit depth gives a
    // meaningful upper limit. In any other unit that limit would cut off valid values.
    if (source->pixelFormat == kPixelFormatGrayscaleUInt16 && source->unit == UnitCounts) {
      correction->clampOutput = true;
      correction->minValue = 0.0;
      // A bit depth outside 0..63 would overflow the shift; such a file gets
      // the widest 16-bit range instead.
      const int32_t bits = source->adBits;
      // 14 bits give 2^14 - 1 = 16383, while -1 or 64 falls back to 65535.
      correction->maxValue = bits >= 0 && bits < 64 ? std::ldexp(1.0, bits) - 1.0 : 65535.0;
    } else {
      correction->clampOutput = false;
    }
  }

  m_availableUnits.assign(1, source->unit);
  m_pipeline.GetSelectableUnits(m_availableUnits);

  m_roiList.SetImageSize(m_width, m_height);
  m_scaler.Reset(stream->GetPixelType());

  // Applied after the palette, ROI list and scaler have been reset, so none of those resets can
  // discard what the settings put in place.
  if (workspace != nullptr && m_streamIndex == 0)
    ApplySettings(workspace->text);

  bool mask[kRanges] = {};
  if (!stream->GetPresetMask(mask, kRanges)) {
    Close();
    return false;
  }
  // The cycle lists the set presets in ascending order: a mask with presets 0 and 2 set gives {0,
  // 2}. An empty cycle is refused just below.
  m_presetCycle.clear();
  for (uint8_t i = 0; i < kRanges; ++i) {
    if (mask[i])
      m_presetCycle.push_back(i);
  }
  if (m_presetCycle.empty()) {
    Close();
    return false;
  }

  // This goes straight to the pipeline and leaves m_unitChosen alone, so without a choice made
  // through SetUnit, GetUnit keeps answering from the source information.
  m_pipeline.SetUnit(stream->GetUnit(), stream->GetTempType());
  return true;
}

// May be called in any state, including twice in a row. The buffer allocators are kept, so they
// also serve the next recording, whereas the parameter override and the render type are dropped.
// Buffers already handed out stay alive through their shared pointers.
void CImagerSession::Close()
{
  m_recording.reset();
  m_streamIndex = 0;
  m_width = 0;
  m_height = 0;
  m_roiList.ClearRois();
  m_overrideActive = false;
  m_scaler.Reset(EElementType::UInt16);
  m_availableUnits.clear();
  m_override.reset();
  m_parametersInEffect.reset();
  m_chosenUnit = UnitNone;
  m_chosenTempType = ETempType::Error;
  m_settingsUnit = UnitNone;
  m_settingsTempType = ETempType::Error;
  m_set.Clear();
  // The pipeline keeps pointers into the set: it learns the empty set again.
  m_pipeline.SetReduceObjectSet(&m_set);
  m_raw.reset();
  m_corrected.reset();
  m_conversionInput.reset();
  m_converted.reset();
  m_currentValues.reset();
  for (auto& subFrame : m_subFrames)
    subFrame.reset();
  m_rangeIndex.reset();
  m_render.reset();
  m_renderType = EElementType::none;
  m_unitChosen = false;
  m_multiRangeFrame = false;
  // -1 means no current frame, which also makes HasCurrentFrame false.
  m_currentFrame = -1;
  m_settingsText.clear();
  m_presetCycle.clear();
  // The map is keyed by ROI address. Entries kept after the ROIs are cleared could be matched to a
  // later ROI that happens to get the same address.
  m_isothermRaw.clear();
}

IImagerFileStream* CImagerSession::GetStream() const
{
  // Returns null both without a recording and when the recording has no stream at this index, so
  // callers test the stream and not just IsOpen.
  return m_recording != nullptr ? m_recording->GetStream(m_streamIndex) : nullptr;
}

// --- Stream facts ---

uint16_t CImagerSession::GetWidth() const
{
  return IsOpen() ? m_width : 0;
}

uint16_t CImagerSession::GetHeight() const
{
  return IsOpen() ? m_height : 0;
}

uint32_t CImagerSession::GetPixelCount() const
{
  // The cast keeps the product out of signed int, which 65535 x 65535 would overflow; the result
  // still fits in 32 unsigned bits.
  return uint32_t(GetWidth()) * GetHeight();
}

uint32_t CImagerSession::GetFrameCount() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? stream->GetFrameCount() : 0;
}

EElementType CImagerSession::GetPixelType() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? stream->GetPixelType() : EElementType::none;
}

EUnit CImagerSession::GetStreamUnit() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? stream->GetUnit() : UnitNone;
}

ETempType CImagerSession::GetStreamTemperatureType() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? stream->GetTempType() : ETempType::Celsius;
}

int32_t CImagerSession::GetPresetOfFrame(uint32_t frame) const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? int32_t(stream->GetPresetOfFrame(frame)) : -1;
}

int32_t CImagerSession::GetStreamPreset() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr ? int32_t(stream->GetStreamPreset()) : -1;
}

bool CImagerSession::IsDualReadStream() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->IsDualReadStream();
}

bool CImagerSession::IsSuperframeStream() const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->IsSuperframeStream();
}

bool CImagerSession::GetReadPresetMask(bool* flags, std::size_t count) const
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && flags != nullptr && stream->GetReadPresetMask(flags, count);
}

// --- Units ---

EUnit CImagerSession::GetUnit() const
{
  // The flag decides, not the stored value, so a choice made through SetUnit wins over the source
  // information until Close.
  if (m_unitChosen)
    return m_chosenUnit;
  // The set is not const-correct; looking up without creating changes nothing.
  auto& set = const_cast<reduce::CReduceObjectSet&>(m_set);
  const auto source = reduce::GetSourceInfoForStream(set, m_streamIndex, false);
  return source != nullptr ? source->unit : UnitNone;
}

ETempType CImagerSession::GetTemperatureType() const
{
  if (m_unitChosen)
    return m_chosenTempType;
  auto& set = const_cast<reduce::CReduceObjectSet&>(m_set);
  const auto source = reduce::GetSourceInfoForStream(set, m_streamIndex, false);
  return source != nullptr ? source->tempType : ETempType::Error;
}

void CImagerSession::GetUnitAndTemperatureType(EUnit& unit, ETempType& scale) const
{
  unit = GetUnit();
  scale = GetTemperatureType();
}

// The order matters: read the old unit, park the isotherm bounds while the pipeline is still set
// to it, switch the pipeline, record the choice, then restore the bounds in the new unit. The
// choice is recorded only after the pipeline accepts it, so GetUnit does not report a unit that
// was refused.
bool CImagerSession::SetUnit(EUnit unit, ETempType scale)
{
  const EUnit currentUnit = GetUnit();
  const ETempType currentScale = GetTemperatureType();
  const bool changed = unit != currentUnit || scale != currentScale;
  if (changed)
    SaveIsothermValues(reduce::ToValueUnit(currentUnit, currentScale));
  // Called even when unit and scale are unchanged; only the isotherm steps are skipped then.
  if (!m_pipeline.SetUnit(unit, scale))
    return false;
  m_chosenUnit = unit;
  m_chosenTempType = scale;
  m_unitChosen = true;
  if (changed)
    RestoreIsothermValues(reduce::ToValueUnit(unit, scale));
  return true;
}

bool CImagerSession::GetAvailableUnits(std::vector<int32_t>& units) const
{
  units = m_availableUnits;
  return true;
}

EUnit CImagerSession::GetAvailableUnit(uint32_t index) const
{
  return index < m_availableUnits.size() ? EUnit(m_availableUnits[index]) : UnitNone;
}

bool CImagerSession::IsUnitAvailable(EUnit unit) const
{
  return std::find(m_availableUnits.begin(), m_availableUnits.end(), int32_t(unit)) != m_availableUnits.end();
}

EUnit CImagerSession::GetSettingsUnit() const
{
  // The unit and the temperature type fall back separately, so one may come from the stored
  // settings and the other from the current choice.
  return m_settingsUnit != UnitNone ? m_settingsUnit : GetUnit();
}

ETempType CImagerSession::GetSettingsTemperatureType() const
{
  return m_settingsTempType != ETempType::Error ? m_settingsTempType : GetTemperatureType();
}

// --- Object parameters ---

void CImagerSession::SetObjectParametersOverride(std::shared_ptr<CObjectParametersReduceObject> values)
{
  m_override = std::move(values);
  // Only remembers the values; the set is not touched until the override step runs.
  m_overrideActive = m_override != nullptr;
}

void CImagerSession::SetObjectParametersOverrideFrom(const reduce::IReduceObject* object)
{
  std::shared_ptr<CObjectParametersReduceObject> clone;
  if (object != nullptr)
    clone = std::dynamic_pointer_cast<CObjectParametersReduceObject>(object->Clone());
  SetObjectParametersOverride(std::move(clone));
}

void CImagerSession::ClearObjectParametersOverride()
{
  // The override object itself is kept but ignored while the flag is false.
  m_overrideActive = false;
  m_set.ApplyObjectParametersOverride(m_savedParameters);
}

void CImagerSession::ApplyObjectParametersOverride()
{
  ApplyOverrideStep();
}

std::shared_ptr<CObjectParametersReduceObject> CImagerSession::GetObjectParameters(bool create)
{
  if (m_overrideActive && m_override != nullptr) {
    auto copy = std::dynamic_pointer_cast<CObjectParametersReduceObject>(m_override->Clone());
    if (copy == nullptr)
      return copy;
    // An estimate of 0 means none was given. An estimate of 0.9 is reported as the transmission in
    // use; with 0, the value in the set is taken, or the copy keeps its own when the set has no
    // parameters. NaN counts as given and is passed on.
    const float estimated = copy->estAtmosphericTransmission;
    if (estimated != 0.0f || std::isnan(estimated))
      copy->atmosphericTransmissionUsed = estimated;
    else if (const auto stored = m_set.GetObjectParameters(-1, false))
      copy->atmosphericTransmissionUsed = stored->atmosphericTransmissionUsed;
    return copy;
  }
  const auto stored = m_set.GetObjectParameters(-1, create);
  // Returns a clone, so a caller that edits the result does not change the set behind the
  // pipeline's back.
  return stored != nullptr ? std::dynamic_pointer_cast<CObjectParametersReduceObject>(stored->Clone()) : nullptr;
}

// --- Corrections and ranges ---

bool CImagerSession::SetCorrectionEnabled(bool gainOffset, bool badPixels)
{
  // Creates the settings when missing. The flags are only stored here, so the current frame keeps
  // its values until Reconvert or the next read.
  if (const auto correction = reduce::GetCorrectionCfgForStream(m_set, m_streamIndex, true)) {
    correction->applyGainOffset = gainOffset;
    correction->applyBadPixels = badPixels;
  }
  return true;
}

bool CImagerSession::HasBadPixelMap()
{
  for (uint8_t preset = 0; preset < kRanges; ++preset) {
    // Looks up without creating, so asking does not add empty corrections to the set. One preset
    // with a map is enough.
    const auto correction = reduce::GetCorrectionForStream(m_set, m_streamIndex, preset, false);
    if (correction != nullptr && (correction->mapFlags & reduce::CCorrectionReduceObject::BadPixelFlag) != 0)
      return true;
  }
  return false;
}

bool CImagerSession::HasGainOffsetMaps()
{
  constexpr uint8_t kGainOffset =
      reduce::CCorrectionReduceObject::GainFlag | reduce::CCorrectionReduceObject::OffsetFlag;
  for (uint8_t preset = 0; preset < kRanges; ++preset) {
    const auto correction = reduce::GetCorrectionForStream(m_set, m_streamIndex, preset, false);
    // Either map is enough: a preset with only an offset map counts too.
    if (correction != nullptr && (correction->mapFlags & kGainOffset) != 0)
      return true;
  }
  return false;
}

bool CImagerSession::GetRangeEnabled(bool* flags, uint32_t count)
{
  const auto source = reduce::GetSourceInfoForStream(m_set, m_streamIndex, false);
  if (source == nullptr || flags == nullptr)
    return false;
  const uint32_t n = count & 0xFF;
  // The index test comes first, so presets is not read at 8 or above and those flags become false.
  for (uint32_t i = 0; i < n; ++i)
    flags[i] = i < kRanges && source->presets[i].enabled;
  return true;
}

uint8_t CImagerSession::GetRangeCount()
{
  bool flags[kRanges] = {};
  if (!GetRangeEnabled(flags, kRanges))
    return 0;
  return uint8_t(std::count(std::begin(flags), std::end(flags), true));
}

// --- Saving ---

bool CImagerSession::SaveAs(IFile* file, SSaveAsOptions& options)
{
  return m_recording != nullptr && file != nullptr && m_recording->SaveAs(file, options);
}

bool CImagerSession::SaveAsPath(IFileSystem* fileSystem, const std::wstring& path, SSaveAsOptions& options)
{
  return m_recording != nullptr && fileSystem != nullptr && m_recording->SaveAs(fileSystem, path, options);
}

bool CImagerSession::SaveAsUtf8(const char* path, SSaveAsOptions& options)
{
  // Cleared before the checks, so a cancel request left from an earlier save is gone even when
  // this call returns false.
  options.cancel.exchange(false);
  if (m_recording == nullptr || path == nullptr)
    return false;
  return m_recording->SaveAs(CFileSystem::GetInstance(), ToWideFromCString(path), options);
}

// --- Buffers ---

void CImagerSession::SetBufferAllocator(BufferAllocator allocator)
{
  m_allocator = std::move(allocator);
  // At most one of the two allocators is set at a time; both setters keep it so, and MakeBuffer
  // relies on it. Buffers that already exist are not remade.
  m_externalAllocator = nullptr;
}

void CImagerSession::SetExternalAllocator(ExternalAllocator allocator)
{
  m_externalAllocator = allocator;
  if (allocator != nullptr)
    m_allocator = nullptr;
}

std::shared_ptr<ITypedBuffer> CImagerSession::GetSubFrameBuffer(uint32_t index) const
{
  return index < kRanges ? m_subFrames[index] : nullptr;
}

std::shared_ptr<ITypedBuffer> CImagerSession::MakeBuffer(EElementType type, uint32_t count)
{
  std::shared_ptr<ITypedBuffer> buffer;
  if (m_allocator) {
    buffer = m_allocator(type, count);
  } else if (m_externalAllocator != nullptr) {
    // The holder is a heap object owned by the session from here on. The shared pointer is copied
    // out before the delete, so the buffer survives its holder.
    std::shared_ptr<ITypedBuffer>* holder = m_externalAllocator(type, count);
    if (holder != nullptr) {
      buffer = *holder;
      delete holder;
    }
  } else {
    buffer = CreateTypedBuffer(type, count);
  }
  // A maker of another runtime is not trusted to answer what was asked.
  if (buffer != nullptr &&
      (buffer->GetType() != type || buffer->GetCount() != count || (count != 0 && buffer->GetData() == nullptr)))
    buffer.reset();
  return buffer;
}

bool CImagerSession::EnsureBuffer(std::shared_ptr<ITypedBuffer>& buffer, EElementType type, uint32_t count)
{
  // A buffer of the right type and count is reused with its old contents, so the caller must
  // overwrite it. When a replacement cannot be made, the old buffer is dropped as well and the
  // pointer ends up empty.
  if (buffer == nullptr || buffer->GetType() != type || buffer->GetCount() != count)
    buffer = MakeBuffer(type, count);
  return buffer != nullptr;
}

TypedImageView CImagerSession::ViewOf(const std::shared_ptr<ITypedBuffer>& buffer) const
{
  // The view takes its dimensions from the session, not from the buffer, so it fits only buffers
  // made for the current frame size.
  return buffer != nullptr ? buffer->GetImageView(m_width, m_height) : TypedImageView{};
}

TypedPointer CImagerSession::PointerOf(const std::shared_ptr<ITypedBuffer>& buffer) const
{
  return buffer != nullptr ? TypedPointer{buffer->GetData(), buffer->GetType()} : TypedPointer{};
}

} // namespace qor::file
