#pragma once

// Isotherm ROIs of a document: builds each isotherm's mask from a range of
// values (ByValue) or of palette indexes of the last render (ByColor),
// measures it, records where its limits lie on the display scale, and keeps
// value isotherms at the same raw counts when the display unit changes.
//
// Limits are kept as scale positions (0 to 256 across the scale table of the
// render, as ScaleValueToIndex gives them); a limit that cannot be carried
// through the raw counts is restored through ScaleIndexToValue of the table
// stored with the positions. Runs on the document's worker thread after the
// render.

#include "core/render/CustomScale.h"
#include "core/roi/Roi.h"

#include <cstdint>
#include <unordered_map>

namespace qor {
struct SFrameBuffers;
} // namespace qor

namespace qor::reduce {
class CRoiList;
} // namespace qor::reduce

namespace qor::ir {

class CImageFilterChain;
class IRenderResult;

// A value isotherm's limits as raw detector counts with their calibration range.
struct SIsothermRawLimits
{
  uint8_t lowRange = 0;
  uint8_t highRange = 0;
  float lowRaw = 0.0f;
  float highRaw = 0.0f;
  bool valid = false;
};

class CIsothermStage
{
public:
  // Selectors of ComputeIsotherms.
  static constexpr int32_t kAllIsotherms = 0;
  static constexpr int32_t kColorIsotherms = 1;
  static constexpr int32_t kValueIsotherms = 2;

  // None is owned. The filter chain may be null (limits are then not
  // carried through raw counts).
  CIsothermStage(SFrameBuffers* frames, reduce::CRoiList* rois, const IRenderResult* render,
                 CImageFilterChain* chain);

  // Mask and statistics of ROI `index` when it is an isotherm.
  void ComputeIsotherm(uint32_t index);
  // Mask, scale positions and statistics of the isotherms the selector
  // admits; then the snapshot of unit, scale and scale table.
  void ComputeIsotherms(int32_t selector);

  // The two halves of a display-unit change.
  void SaveValueIsothermLimits(reduce::EValueUnit unit);
  void RestoreValueIsothermLimits(reduce::EValueUnit unit);
  // The limits of a value isotherm in the unit; a stale temperature unit is
  // answered from the first valid temperature unit. True when valid.
  bool GetValueIsothermLimits(const reduce::SRoi& roi, reduce::EValueUnit unit, double& low, double& high) const;

  // Every isotherm's limits become stale in every unit.
  void InvalidateIsotherms();

  bool IsSnapshotValid() const { return m_snapshotValid; }
  bool IsInvalidated() const { return m_invalidated; }
  const TScaleTable& GetScaleSnapshot() const { return m_scaleSnapshot; }

private:
  // Mask of the isotherm for the unit; false when it cannot be built.
  bool BuildMask(reduce::SRoi& roi, reduce::EValueUnit unit);
  void Measure(reduce::SRoi& roi);
  reduce::EValueUnit CurrentUnit() const;

  SFrameBuffers* m_frames;
  reduce::CRoiList* m_rois;
  const IRenderResult* m_render;
  CImageFilterChain* m_chain;
  int32_t m_snapshotTempType = 0;
  int32_t m_snapshotUnit = 0;
  bool m_snapshotValid = false;
  TScaleTable m_scaleSnapshot{};
  bool m_invalidated = false;
  std::unordered_map<const reduce::SRoi*, SIsothermRawLimits> m_savedLimits;
};

} // namespace qor::ir
