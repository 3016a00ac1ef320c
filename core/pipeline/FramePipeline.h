#pragma once

// The frame pipeline: turns one raw frame of a recording into values of the
// unit and temperature scale asked for. It binds the recording's reduce
// objects (source description, correction maps, correction and merge
// configuration), the radiometric converter chosen for the target and the
// per-pixel kernels of correction, range merge and typed gather.
//
// Per frame the owner calls, in this order: SetUnit when the target changed;
// SetRangeMask with the presets the frame carries; CorrectFrame (or
// CorrectFrameIfEnabled) for one range, or MergeRanges for several; then
// ConvertFrame or ConvertFrameRanged. Without a converter (the target is the
// source) frames pass through with an element-type conversion and flags 0,
// and the single-value operations return their input with flag 0.
//
// A region with its own object parameters converts its pixel list between
// PushObjectParameters and PopObjectParameters.
//
// The pipeline allocates no frame memory: every buffer is the caller's and
// comes with its element type and a separate pixel count. It is used by one
// thread at a time and takes no locks. Failures are false results; nothing is
// written then.

#include "core/convert/IConverter.h"
#include "core/convert/Unit.h"
#include "core/pipeline/MergeRanges.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::reduce {

class CAbateCfgReduceObject;
class CConverterFactory;
class CCorrectionCfgReduceObject;
class CCorrectionReduceObject;
class CObjectParametersReduceObject;
class CReduceObjectSet;

class CFramePipeline
{
public:
  static constexpr uint8_t kRanges = 8;

  // Converters come from the process-wide factory, or from the one given
  // (which must outlive the pipeline).
  CFramePipeline();
  explicit CFramePipeline(const CConverterFactory& factory);
  ~CFramePipeline();
  CFramePipeline(const CFramePipeline&) = delete;
  CFramePipeline& operator=(const CFramePipeline&) = delete;

  // The recording's reduce objects; not owned. Every other operation reads
  // them.
  void SetReduceObjectSet(CReduceObjectSet* set) { m_set = set; }

  // Chooses the converter for the target. Target equal to the source (for
  // the temperature units also in scale): no converter, true. Otherwise the
  // factory's first class that offers the unit, initialised for the target;
  // the converter held before is released in any case. False without a set
  // or source information (nothing changed), when no class offers the unit
  // or the converter's Init fails (the pipeline is then left without a
  // converter and keeps its previous target).
  bool SetUnit(EUnit unit, ETempType scale);
  int32_t GetUnit() const { return m_targetUnit; }
  // ToValueUnit of the target: what the pipeline produces.
  int32_t GetValueUnit() const;
  // Of the set's source information; 12 (none) and 4 (no scale) without one.
  int32_t GetSourceUnit() const;
  int32_t GetSourceTempType() const;
  // The units the registered converters reach for this recording
  // (CConverterFactory::GetAvailableUnits); false, units untouched, without
  // a set or source information.
  bool GetAvailableUnits(std::vector<int>& units) const;
  // What a user may choose: the source unit first, then the units the
  // converters reach from it, each unit once (the converters list the
  // source unit too). False, units untouched, without a set or source
  // information.
  bool GetSelectableUnits(std::vector<int>& units) const;
  bool HasConverter() const { return m_converter != nullptr; }

  // Enables ranges flags[0 .. count-1] (the rest disabled) and refreshes the
  // merge configuration, the correction configuration (both created in the
  // set when missing) and the eight ranges' correction objects from the set.
  // The active range is the lowest enabled one. False, nothing changed,
  // without a set or source information, for count above 8 or missing flags;
  // false, with range 0 active and the converter not told, when no range is
  // enabled; otherwise the converter's answer (true without one).
  bool SetRangeMask(const bool* flags, uint8_t count);
  // Set by any SetRangeMask that enables more than one range; never cleared.
  bool IsMultiRange() const { return m_multiRange; }
  uint8_t GetActiveRange() const { return m_activeRange; }
  // A correction configuration is held, it applies gain and offset or the
  // bad-pixel map, and an enabled range has a correction object.
  bool IsCorrectionEnabled() const;

  // The active range's correction of src into dst when one applies (the
  // configuration's switches, the range's maps, clamp and limits), else the
  // plain element conversion. False, nothing written: without a correction
  // configuration, for count above INT32_MAX, missing data, maps that do not
  // hold exactly count entries, or element types the kernels do not handle.
  bool CorrectFrame(TypedPointer src, TypedPointer dst, uint32_t count);
  // As CorrectFrame, but only when a correction applies, into scratch;
  // result names the buffer that holds the frame to use next (scratch, or
  // src itself, nothing copied). result is left alone on failure.
  bool CorrectFrameIfEnabled(TypedPointer src, TypedPointer scratch, uint32_t count, TypedPointer& result);
  // Merges the enabled ranges' sub-frames (subFrames[r] for range r; those of
  // ranges beyond the range count are not read) into out, with each range's
  // correction, and writes the chosen range of each pixel into rangeIndices
  // (MergeRanges.h). out must be uint16 or Flt32, and every enabled range's
  // sub-frame of that type. False, nothing written, otherwise, without the
  // configurations, when no enabled range is in the merge order, for maps
  // that do not hold exactly count entries, or missing data.
  bool MergeRanges(const TypedPointer (&subFrames)[kRanges], uint32_t count, TypedPointer out, uint8_t* rangeIndices);

  // Conversions through the converter. Without one: frames convert their
  // element type (ConvertFrame's plain conversion; the range indices unread)
  // and pixel lists gather into the destination type, flags 0 where given;
  // false, nothing written, for element types that cannot be converted or
  // missing data.
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count);
  bool ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                          uint32_t count);
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst, uint8_t* flags);
  bool ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices, uint32_t count,
                           TypedPointer dst, uint8_t* flags);

  // Single values; range 0-7 or 255 for the active range. Without a
  // converter the input is returned with flag 0, FindRangeForValue gives the
  // active range and IsInvertible is true.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range);
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range);
  uint8_t FindRangeForValue(float value);
  bool IsInvertible() const;

  // A region's own object parameters; false without a converter.
  bool SupportsObjectParameters() const;
  // Whether the converter's frames are looked up in count tables
  // (IConverter::ConvertsFramesByTable); false without one.
  bool ConvertsFramesByTable() const;
  bool PushObjectParameters(const CObjectParametersReduceObject& parameters);
  bool PopObjectParameters();

private:
  // The maps of one range as the configuration applies them; null where
  // absent or not applied.
  struct SRangeMaps
  {
    const float* gain = nullptr;
    const int16_t* offset = nullptr;
    const uint32_t* indexMap = nullptr;
  };
  // The generation of the source-index map whose check passed last for a
  // range, and the frame size it was checked for, so that a map is scanned
  // once per change and not per frame (generation 0 is never given).
  struct SCheckedMap
  {
    uint64_t generation = 0;
    uint32_t count = 0;
  };

  // The range's maps for a frame of count pixels; false when the range's
  // correction object has maps in use that do not fit such a frame, or a
  // source-index map that names a pixel outside it.
  bool GetRangeMaps(uint8_t range, uint32_t count, SRangeMaps& maps);
  // Every entry of the range's source-index map lies below count; scans the
  // map only when it changed since the check that passed last.
  bool IsIndexMapSound(uint8_t range, uint32_t count);
  bool CorrectionApplies() const;

  const CConverterFactory* m_factory = nullptr;
  std::shared_ptr<IConverter> m_converter;
  std::shared_ptr<CAbateCfgReduceObject> m_mergeConfig;
  std::shared_ptr<CCorrectionCfgReduceObject> m_correctionConfig;
  std::array<std::shared_ptr<CCorrectionReduceObject>, kRanges> m_corrections;
  int32_t m_targetUnit = UnitNone;
  int32_t m_targetScale = static_cast<int32_t>(ETempType::Error);
  CReduceObjectSet* m_set = nullptr;
  bool m_rangeEnabled[kRanges] = {};
  uint8_t m_activeRange = 0;
  uint8_t m_rangeCount = 0;
  bool m_multiRange = false;
  std::array<SCheckedMap, kRanges> m_checkedMaps{};
};

} // namespace qor::reduce
