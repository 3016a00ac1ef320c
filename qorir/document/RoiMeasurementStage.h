#pragma once

// Measures every ROI of a document that is not an isotherm on the current
// frame: the statistics of the values under the ROI (pixels the segmentation
// marked, flag bits 0x18, left out), then pixel size, area, intensity and
// length from the field of view and the object distance.
//
// The frame block and the ROI list belong to the pipeline; the stage keeps
// pointers to them. Runs on the document's worker thread.

#include "core/roi/Roi.h"

#include <cstdint>

namespace qor {
struct SFrameBuffers;
} // namespace qor

namespace qor::reduce {
class CRoiList;
} // namespace qor::reduce

namespace qor::ir {

class CRoiMeasurementStage
{
public:
  // Neither is owned; both must outlive the stage. Either may be null: the
  // stage then measures nothing.
  CRoiMeasurementStage(SFrameBuffers* frames, reduce::CRoiList* rois);

  // Statistics and measures of ROI `index`; an isotherm, or an index that
  // names no ROI, is left alone.
  void Measure(uint32_t index);
  // Every ROI, when the value image has pixels; records the value unit,
  // the preset and whether the field-of-view measures were valid.
  void MeasureAll();

  reduce::EValueUnit GetValueUnit() const { return m_valueUnit; }
  uint8_t GetPreset() const { return m_preset; }
  bool AreFovMeasuresValid() const { return m_fovMeasuresValid; }

  // The value statistics of one ROI on the frame (mask, own values or the
  // whole image), statsValid set; shared with the isotherm stage.
  static void ComputeValueStatistics(reduce::SRoi& roi, const SFrameBuffers& frames, bool useOwnValues);
  // Pixel area, area, intensity and, with `withLength`, the length of the
  // stats from the frame block's field of view and object parameters;
  // returns fovValid.
  static bool ComputePhysicalMeasures(reduce::SRoi& roi, SFrameBuffers& frames, bool withLength);

private:
  SFrameBuffers* m_frames;
  reduce::CRoiList* m_rois;
  reduce::EValueUnit m_valueUnit = reduce::EValueUnit::Counts;
  uint8_t m_preset = 0;
  bool m_fovMeasuresValid = false;
};

} // namespace qor::ir
