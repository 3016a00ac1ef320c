#pragma once

// One opened recording read as calibrated values: the recording, its reduce
// objects, the frame pipeline that corrects and converts its frames, the
// palette and the ROI list evaluated on the values, and the buffers of the
// current frame. The file-subtraction filter, the time alignment, user
// calibration and the document worker each own one; ImagerSessionFlat.h
// offers it to callers outside the library.
//
// States: closed (no recording) -> attached (current frame -1) -> attached
// with a frame. Close, run at the start of every Attach, returns to closed
// from any state; a failed Attach always ends closed. A failed read also
// drops the current frame (-1), so that Reconvert cannot convert a half-read
// buffer.
//
// The session takes no locks: one thread uses it at a time. Failures are
// results (false, -1, 0, 12, 14, empty pointers); nothing is logged.

#include "core/convert/Unit.h"
#include "core/display/DisplayScaler.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/palette/Palette.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/TypedBuffer.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/roi/RoiList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qor::file {

class CImagerSession
{
public:
  // Makes every buffer of the session; an empty result is a failed buffer.
  using BufferAllocator = std::function<std::shared_ptr<ITypedBuffer>(EElementType type, uint32_t count)>;
  // A maker of another runtime: hands back a heap-held shared pointer that
  // the session copies and then deletes (null: no buffer).
  using ExternalAllocator = std::shared_ptr<ITypedBuffer>* (*)(EElementType type, uint32_t count);

  // The largest frame (width x height) a session takes: the buffers of a
  // frame are sized from what the file declares.
  static constexpr uint64_t kMaxPixels = uint64_t(1) << 26;
  static constexpr uint8_t kRanges = 8;

  // Converters come from the process-wide factory, or from the one given
  // (which must outlive the session).
  CImagerSession();
  explicit CImagerSession(const reduce::CConverterFactory& factory);
  ~CImagerSession();
  CImagerSession(const CImagerSession&) = delete;
  CImagerSession& operator=(const CImagerSession&) = delete;

  // --- Lifecycle ---

  // Through the registry of formats, then Attach with stream 0.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  bool OpenFile(std::unique_ptr<IFile>& file, uint32_t flags);
  // A UTF-8 path; a prefix the program registered chooses its file system
  // (and is removed), any other path goes to the disk.
  bool OpenPath(const char* path, uint32_t flags);
  bool AttachFile(std::shared_ptr<IImagerFile> recording) { return Attach(std::move(recording), 0); }
  // Fills the reduce objects, prepares corrections, units, ROI list and
  // palette, applies the stored settings (stream 0 only) and learns the
  // preset cycle. False, closed, without a recording or stream, for a frame
  // size of 0 or above kMaxPixels, when the reduce objects do not fill,
  // without source information and without any preset.
  bool Attach(std::shared_ptr<IImagerFile> recording, uint16_t streamIndex);
  void Close();
  bool IsOpen() const { return m_recording != nullptr; }
  IImagerFileStream* GetStream() const;
  uint16_t GetStreamIndex() const { return m_streamIndex; }
  std::shared_ptr<IImagerFile> GetFile() const { return m_recording; }

  // --- Stream facts (the bracketed value without a recording) ---

  uint16_t GetWidth() const;                      // [0]
  uint16_t GetHeight() const;                     // [0]
  uint32_t GetPixelCount() const;                 // [0]
  uint32_t GetFrameCount() const;                 // [0]
  EElementType GetPixelType() const;              // [none]
  EUnit GetStreamUnit() const;                    // [12]
  ETempType GetStreamTemperatureType() const;     // [Celsius]
  int32_t GetPresetOfFrame(uint32_t frame) const; // [-1]
  int32_t GetStreamPreset() const;                // [-1]
  bool IsDualReadStream() const;
  bool IsSuperframeStream() const;
  bool GetReadPresetMask(bool* flags, std::size_t count) const;

  // --- Units ---

  // The unit chosen with SetUnit, else the source's, else 12 (4 for the scale).
  EUnit GetUnit() const;
  ETempType GetTemperatureType() const;
  void GetUnitAndTemperatureType(EUnit& unit, ETempType& scale) const;
  // Chooses the unit the values come in from the next read or Reconvert on;
  // isotherm bounds are carried into the new unit. False, nothing changed,
  // when the pipeline has no converter for it.
  bool SetUnit(EUnit unit, ETempType scale);
  bool GetAvailableUnits(std::vector<int32_t>& units) const;
  uint32_t GetAvailableUnitCount() const { return uint32_t(m_availableUnits.size()); }
  EUnit GetAvailableUnit(uint32_t index) const;
  bool IsUnitAvailable(EUnit unit) const;
  // The unit named in the recording's stored settings, else GetUnit.
  EUnit GetSettingsUnit() const;
  ETempType GetSettingsTemperatureType() const;
  bool HasSettingsUnit() const { return m_settingsUnit != UnitNone; }

  // --- Object parameters ---

  // Values imposed on the conversion instead of the recording's, from the
  // next read or Reconvert on; null switches the override off (the
  // recording's values already displaced stay displaced until
  // ClearObjectParametersOverride).
  void SetObjectParametersOverride(std::shared_ptr<reduce::CObjectParametersReduceObject> values);
  // A clone of the object when it is object parameters, else switches off.
  void SetObjectParametersOverrideFrom(const reduce::IReduceObject* object);
  // Off, and the recording's displaced values back into the set.
  void ClearObjectParametersOverride();
  // The override's values into the set now.
  void ApplyObjectParametersOverride();
  bool HasObjectParametersOverride() const { return m_overrideActive; }
  // A copy of the override (with the transmission in use filled in), else a
  // copy of the set's object parameters (created first with `create`).
  std::shared_ptr<reduce::CObjectParametersReduceObject> GetObjectParameters(bool create);
  std::shared_ptr<reduce::CObjectParametersReduceObject> GetObjectParametersInEffect() const
  {
    return m_parametersInEffect;
  }
  bool SupportsObjectParameters() const { return m_pipeline.SupportsObjectParameters(); }

  // --- Corrections and ranges ---

  bool SetCorrectionEnabled(bool gainOffset, bool badPixels);
  bool HasBadPixelMap();
  bool HasGainOffsetMaps();
  // The source's enabled presets into flags[0 .. count-1] (zeros past 8).
  bool GetRangeEnabled(bool* flags, uint32_t count);
  uint8_t GetRangeCount();

  // --- Saving ---

  bool SaveAs(IFile* file, SSaveAsOptions& options);
  bool SaveAsPath(IFileSystem* fileSystem, const std::wstring& path, SSaveAsOptions& options);
  // Clears the cancel flag first; to the disk.
  bool SaveAsUtf8(const char* path, SSaveAsOptions& options);

  // --- Stored settings (ImagerSessionSettings.cpp) ---

  // The "workspaceFileSettings" tree into the workspace object's text
  // (the object created when missing). False, nothing changed, when a present
  // text does not parse or lacks the root.
  bool BuildSettings();
  // Builds and, when the text changed since it was read or saved, stores
  // the workspace object through the recording.
  bool SaveSettings();
  const std::string& GetSettingsText() const { return m_settingsText; }

  // --- Frames (ImagerSessionRead.cpp) ---

  bool ReadFrame(uint32_t frame, bool computeStatistics);
  bool ReadSuperframe(uint32_t frame, bool computeStatistics);
  // Converts the current frame again (after a unit, correction or object
  // parameter change); false without a current frame.
  bool Reconvert(bool computeStatistics);
  // Into the caller's views, no conversion, no session buffer touched.
  bool ReadFrameInto(TypedImageView view, uint32_t frame, uint8_t& preset);
  bool ReadDualInto(TypedImageView view, uint32_t frame, TypedImageView second);
  bool ReadSuperframeInto(TypedImageView* views, uint32_t frame, bool* present);
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset);

  // --- Buffers ---

  // Null restores the typed-buffer factory; either way the external
  // allocator is dropped.
  void SetBufferAllocator(BufferAllocator allocator);
  // Null drops it (the typed-buffer factory again); otherwise it replaces
  // the buffer allocator.
  void SetExternalAllocator(ExternalAllocator allocator);
  std::shared_ptr<ITypedBuffer> GetRawFrameBuffer() const { return m_raw; }
  std::shared_ptr<ITypedBuffer> GetCorrectedFrameBuffer() const { return m_corrected; }
  std::shared_ptr<ITypedBuffer> GetConversionInputBuffer() const { return m_conversionInput; }
  std::shared_ptr<ITypedBuffer> GetCurrentValuesBuffer() const { return m_currentValues; }
  std::shared_ptr<ITypedBuffer> GetRangeIndexBuffer() const { return m_rangeIndex; }
  std::shared_ptr<ITypedBuffer> GetPixelFlagsBuffer() const { return m_pixelFlags; }
  // Empty for an index of 8 or more.
  std::shared_ptr<ITypedBuffer> GetSubFrameBuffer(uint32_t index) const;
  bool GetRangePresent(uint32_t index) const { return index < kRanges && m_rangesPresent[index]; }
  uint8_t GetCurrentPreset() const { return m_currentPreset; }
  int32_t GetCurrentFrame() const { return m_currentFrame; }
  bool HasCurrentFrame() const { return m_currentFrame != -1; }
  bool IsMultiRangeFrame() const { return m_multiRangeFrame; }

  reduce::CFramePipeline& GetFramePipeline() { return m_pipeline; }
  reduce::CReduceObjectSet& GetReduceObjectSet() { return m_set; }
  reduce::CRoiList& GetRoiList() { return m_roiList; }
  reduce::CPalette& GetPalette() { return m_palette; }
  reduce::CDisplayScaler& GetDisplayScaler() { return m_scaler; }
  const std::vector<uint8_t>& GetPresetCycle() const { return m_presetCycle; }

  // --- Rendering (ImagerSessionRead.cpp) ---

  // Draws the current values into the caller's view through the display
  // scaler and the palette: grey levels into UInt8, palette colours into
  // RGB24, 32-bit palette colours into UInt32 and RGBA32; any other element
  // type is left untouched. False when nothing was drawn.
  bool Render(const TypedImageView& view);
  // The session's own picture, redrawn after every read and reconversion:
  // UInt8, RGB24, RGBA32, or none (14, no picture). Other types are ignored;
  // a new type drops the picture, which is made again at the next redraw.
  void SetRenderType(EElementType type);
  EElementType GetRenderType() const { return m_renderType; }
  std::shared_ptr<ITypedBuffer> GetRenderBuffer() const { return m_render; }

  // --- ROIs and isotherms (ImagerSessionRois.cpp) ---

  // Statistics of the whole image first (isotherms take its range), then
  // each ROI's own object parameters, then the statistics of each ROI.
  void EvaluateAllRois();
  void ComputeRoiStatistics(uint32_t index);
  void ComputeIsothermStatistics(uint32_t index);
  void ApplyRoiObjectParameters(uint32_t index);
  void UpdateIsothermRoi(uint32_t index);
  // Run by the first read after Attach: gives every isotherm whose bounds are
  // stored in another unit bounds in the session's unit.
  void InitIsothermValues();
  // Around a unit change: the bounds of the unit left are parked as raw
  // values and brought into the new unit.
  void SaveIsothermValues(reduce::EValueUnit unit);
  bool RestoreIsothermValues(reduce::EValueUnit unit);
  // The ROI's bounds in that unit, or, for a temperature unit whose slot is
  // stale, converted from the first valid temperature slot.
  static bool GetIsothermValues(const reduce::SRoi& roi, reduce::EValueUnit unit, double& minimum, double& maximum);
  reduce::EValueUnit GetValueUnit() const { return reduce::ToValueUnit(GetUnit(), GetTemperatureType()); }

  // --- Frame search (ImagerSessionSearch.cpp) ---
  //
  // Selector: a preset 0-7, -1 any frame, -2 superframe boundaries, -3 the
  // first frame of a complete preset cycle. At most maxSteps + 1 candidates
  // are looked at in each direction; `end` tells that the search ran into the
  // first or last frame.

  bool FindFirstFrame(int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps);
  bool FindLastFrame(int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps);
  bool FindNextFrame(uint32_t from, int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps);
  bool FindPreviousFrame(uint32_t from, int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps);
  bool FindNearestFrame(uint32_t from, int32_t selector, uint32_t& index, uint32_t maxSteps);

private:
  // Raw values of an isotherm's bounds parked across a unit change.
  struct SRawBounds
  {
    uint8_t minRange = 0;
    uint8_t maxRange = 0;
    float minRaw = 0.0f;
    float maxRaw = 0.0f;
  };
  using RawBoundsMap = std::unordered_map<const reduce::SRoi*, SRawBounds>;

  std::shared_ptr<ITypedBuffer> MakeBuffer(EElementType type, uint32_t count);
  bool EnsureBuffer(std::shared_ptr<ITypedBuffer>& buffer, EElementType type, uint32_t count);
  TypedImageView ViewOf(const std::shared_ptr<ITypedBuffer>& buffer) const;
  TypedPointer PointerOf(const std::shared_ptr<ITypedBuffer>& buffer) const;

  void ApplyOverrideStep();
  void TakeParametersInEffect();
  void ConvertMultiRange(uint32_t count);
  void CorrectAndConvertSingle(uint32_t count);
  bool FinishRead(int32_t previous, uint32_t frame, bool computeStatistics);
  void Redraw();

  void ApplySettings(const std::string& text);
  bool ParkRawBounds(const reduce::SRoi& roi, reduce::EValueUnit unit, SRawBounds& bounds);
  bool IsByValueIsotherm(const reduce::SRoi& roi) const;

  bool IsCycleAt(uint32_t frame);
  bool MatchesPreset(uint32_t frame, int32_t selector);
  // Frames first, first + 1, ... up to maxSteps + 1 of them; `end` when the
  // search ran past the last frame.
  bool SearchUp(uint64_t first, uint32_t frameCount, int32_t selector, uint32_t& index, bool& end, uint32_t maxSteps);
  // The superframe indices of a frame; false when the stream cannot tell.
  bool SuperframeLength(uint32_t frame, bool backward, uint8_t& count);
  // Raw bounds converted into the unit's slot, which becomes valid; false,
  // the slot unchanged, when a conversion fails.
  bool StoreConvertedBounds(reduce::SRoi& roi, std::size_t slot, const SRawBounds& raw);
  // Merges the kept sub-frames into the raw frame and records each pixel's range.
  void MergeSubFrames(uint32_t count);
  // previous = the current frame, which is dropped until the read succeeds;
  // the raw frame and the pixel flags ensured. False without a stream or
  // buffer.
  IImagerFileStream* StartRead(uint32_t frame, int32_t& previous);

  std::shared_ptr<ITypedBuffer> m_raw;
  std::shared_ptr<ITypedBuffer> m_corrected;
  std::shared_ptr<ITypedBuffer> m_conversionInput;
  std::shared_ptr<ITypedBuffer> m_converted;
  std::shared_ptr<ITypedBuffer> m_currentValues;
  std::array<std::shared_ptr<ITypedBuffer>, kRanges> m_subFrames;
  std::array<bool, kRanges> m_rangesPresent{};
  std::shared_ptr<ITypedBuffer> m_rangeIndex;
  std::shared_ptr<ITypedBuffer> m_pixelFlags;
  uint8_t m_currentPreset = 0;
  EElementType m_renderType = EElementType::none;
  std::shared_ptr<ITypedBuffer> m_render;
  std::shared_ptr<IImagerFile> m_recording;
  reduce::CReduceObjectSet m_set;
  reduce::CFramePipeline m_pipeline;
  std::vector<int32_t> m_availableUnits;
  reduce::CObjectParametersReduceObject m_savedParameters;
  std::shared_ptr<reduce::CObjectParametersReduceObject> m_override;
  std::shared_ptr<reduce::CObjectParametersReduceObject> m_parametersInEffect;
  bool m_overrideActive = false;
  EUnit m_chosenUnit = UnitNone;
  ETempType m_chosenTempType = ETempType::Error;
  bool m_unitChosen = false;
  bool m_multiRangeFrame = false;
  int32_t m_currentFrame = -1;
  BufferAllocator m_allocator;
  ExternalAllocator m_externalAllocator = nullptr;
  reduce::CRoiList m_roiList;
  std::vector<uint8_t> m_presetCycle;
  reduce::CDisplayScaler m_scaler{&m_pipeline};
  RawBoundsMap m_isothermRaw;
  reduce::CPalette m_palette;
  EUnit m_settingsUnit = UnitNone;
  ETempType m_settingsTempType = ETempType::Error;
  std::string m_settingsText;
  uint16_t m_streamIndex = 0;
  uint16_t m_width = 0;
  uint16_t m_height = 0;
};

} // namespace qor::file
