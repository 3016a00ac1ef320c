#pragma once

// The conversion-and-filter stage of a document's image pipeline. Per frame
// it turns the recording's counts in the frame block (core/render/
// FrameBuffers.h) into values of the display unit through a frame pipeline
// (correction, merge of calibration ranges, conversion), then runs the
// ordered list of image filters over them; the value image of the frame
// block is the result. It also re-converts regions that carry their own
// emissivity or distance, maps single values through the conversion and the
// filters both ways, searches the emissivity that brings a region's mean to
// a target, and stores the filter list as a "filterChain" element.
//
// Everything runs on the document's worker thread; the chain holds no lock.
// Filters are shared with their other owners; a removed filter lives until
// the end of the next run of the filters.

#include "core/convert/Unit.h"
#include "core/filter/ImageFilter.h"
#include "core/pipeline/FramePipeline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
struct SFrameBuffers;
class CXmlDocument;
} // namespace qor

namespace qor::reduce {
class CConverterFactory;
class CRoiList;
} // namespace qor::reduce

namespace qor::ir {

class CImageFilterChain
{
public:
  // Settings come from recordings: a stored chain is cut at this many
  // filters, and a filter whose history would take the chain past this many
  // bytes per pixel is refused (each refusal logged).
  static constexpr size_t kMaxFilters = 32;
  static constexpr uint64_t kMaxHistoryBytesPerPixel = 512;

  // Neither is owned; both outlive the chain. The frame pipeline works on
  // the block's reduce objects with the process-wide converter factory, or
  // with the one given (which must outlive the chain).
  CImageFilterChain(SFrameBuffers* buffers, reduce::CRoiList* rois);
  CImageFilterChain(SFrameBuffers* buffers, reduce::CRoiList* rois, const reduce::CConverterFactory& factory);
  ~CImageFilterChain();
  CImageFilterChain(const CImageFilterChain&) = delete;
  CImageFilterChain& operator=(const CImageFilterChain&) = delete;

  // ---- The filter list (every change sets the status busy) ----

  void AddFilter(ImageFilterPtr filter);
  // The entry that holds the same object moves to the removed list; an
  // absent filter changes nothing.
  void RemoveFilter(const ImageFilterPtr& filter);
  // Swaps the filter with the one offset places away when that is an index
  // of the list; otherwise nothing changes.
  void MoveFilter(const ImageFilterPtr& filter, int32_t offset);
  // Swaps two entries when both indexes are valid (equal ones: only busy).
  void MoveFilterByIndex(int32_t first, int32_t second);
  uint32_t GetFilterCount() const { return uint32_t(m_filters.size()); }
  // Empty for an index past the end.
  ImageFilterPtr GetFilter(uint32_t index) const;

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, with at least one active filter.
  bool HasActiveFilter() const;
  // EFilterStatus: the highest of the active filters' after the last run,
  // busy after a change of the list.
  int32_t GetStatus() const { return m_status; }

  // The target of the conversion; takes effect at the next conversion.
  int32_t GetUnit() const { return m_unit; }
  void SetUnit(int32_t unit) { m_unit = unit; }
  int32_t GetTempType() const { return m_tempType; }
  void SetTempType(int32_t tempType) { m_tempType = tempType; }

  // The bad-pixel and non-uniformity switches of the recording's correction
  // configuration (created when absent).
  bool GetApplyBP();
  void SetApplyBP(bool apply);
  bool GetApplyNUC();
  void SetApplyNUC(bool apply);

  // ---- Per frame ----

  // Converts the frame block's raw frame (or its preset frames) into the
  // converted frame and runs the filters. False, without running them, when
  // the unit must change but cannot, when the calibration range is refused,
  // or when correction or conversion fails; the frame then stands as counts
  // with every flag "not converted" (0), and the value image shows them.
  bool ConvertFrameValues();
  // ConvertFrameValues, then, when it succeeded, the region pass.
  bool ConvertFrame();
  // Runs the active filters over the converted frame; the value image
  // becomes their result (the converted frame when none ran).
  void Apply();
  // Re-converts the pixels of region `index` with its own emissivity or
  // distance, when it has one, is no isotherm, the converter takes object
  // parameters and no filter replaced the converted frame. False for an
  // index that names no region, or when the region is not re-converted.
  bool ApplyRoiObjectParameters(int32_t index);
  // Regions 1 to count - 1 (region 0, the whole image, never).
  void ApplyAllRoiObjectParameters();

  // ---- Single values ----

  // A raw value through the converter (range 0-7, 255 for the active one)
  // and forward through every active filter.
  bool ConvertValue(float raw, float& value, uint8_t& flag, uint8_t range);
  // A display value back through the active filters that have an inverse,
  // then the converter's range for it.
  uint8_t GetRangeForValue(float value);
  // The same inverse pass, then the converter's inverse.
  bool InvertValueToRaw(float value, float& raw, uint8_t& flag, uint8_t range);
  // Whether display values map back exactly: the converter inverts, and
  // (when the chain is enabled) every active filter has an inverse.
  bool IsInvertible() const;
  // The recording's source unit, then the units reachable from it, each
  // once; false, units untouched, without source information.
  bool GetAvailableUnits(std::vector<int32_t>& units);
  // The emissivity (0.0001 to 1, and the region's start value) whose
  // converted mean of region `index` comes closest to the target, found by
  // bisection; the filters are not applied. False, outputs untouched, for
  // region 0, an index past the end, an isotherm, a recording without source
  // information, or a conversion that cannot be set up.
  bool CalculateEmissivity(uint32_t index, float target, float& emissivity, float& value);

  // ---- Settings ----

  // Adds "filterChain" (attribute "enabled") with a "filters" child holding
  // every filter's element, at the document's cursor; the cursor ends on
  // "filterChain". Always true.
  bool Save(CXmlDocument& document, std::wstring basePath);
  // Reads the "filterChain" element at the cursor: "enabled", then appends a
  // filter per known "filter" element (unknown names skipped, at most
  // kMaxFilters in the chain and the history bound). Always true.
  bool Load(CXmlDocument& document, std::wstring basePath);

private:
  // Sets the frame block's views to the counts (raw frame) with every flag
  // 0, after a conversion that could not be done.
  void MarkNotConverted();
  // Whether an uncorrected conversion of the frame block's 16-bit frame by
  // a converter whose values depend on the count alone is followed by the
  // frame's raw value counts (SFrameBuffers::rawValues).
  bool CountsRawValues() const;
  // After the counts: the value and flag of every present raw value, and
  // the counts made valid.
  void ConvertPresentRawValues();
  bool SetRangeMask(const bool (&mask)[reduce::CFramePipeline::kRanges]);
  uint64_t GetHistoryBytesPerPixel() const;

  reduce::CFramePipeline m_framePipeline;
  const reduce::CConverterFactory* m_factory = nullptr;
  SFrameBuffers* m_buffers;
  reduce::CRoiList* m_rois;
  int32_t m_unit = UnitNone;
  int32_t m_tempType = 0;
  std::vector<ImageFilterPtr> m_filters;
  bool m_enabled = true;
  std::vector<ImageFilterPtr> m_removed;
  int32_t m_status = FilterReady;
};

} // namespace qor::ir
