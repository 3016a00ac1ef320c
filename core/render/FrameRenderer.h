#pragma once

// The frame renderer of a document: turns the filtered frame of the frame
// block (core/render/FrameBuffers.h) into one palette index per pixel, with
// the colour-scale data the views show: the scale table (the value at each
// of the 257 index boundaries), the counts (below the range, per index,
// above), the status bytes (the flag bytes of each index's pixels ORed)
// and a 1024-class histogram of the frame with the index of every class.
//
// Per frame (Render):
// 1. the frame's histogram (core/kernels/plot/Histogram.h, the range from
//    the frame);
// 2. while the scale is locked, the frame maps through the locked table
//    (counts and range stay) and the status follows;
// 3. otherwise the range by the level-and-span mode: the whole-image ROI's
//    raw extremes (FromImage, and FromSegmentation while the segmentation
//    is off), the active ROI's statistics extremes (an isotherm, or an
//    active index that names no ROI, stands for the whole-image ROI), the
//    stored manual range of the value unit, or the segmentation's range of
//    the value unit. An automatic range is stored as the unit's manual
//    range and makes the other units' ranges stale;
// 4. the bin factor of the PE, KIVU and APE stages for int64, float and
//    double frames of counts (from 16-bit raw frames), radiance,
//    temperature and object signal whose values no filter replaced: 1 for
//    counts, 65534 or 16382 over the span for radiance, a power of ten for
//    the others; always at most 65534 over the span, so no value passes the
//    stages' bins;
// 5. the stage of the scale mode: PE (0), custom table (2), KIVU (7), APE
//    (8; its 20 MB of tables come with the first APE frame), the linear
//    stage for every other code;
// 6. the status pass.
//
// A frame whose element type no stage handles (uint64, colour, none) leaves
// the index image (zeros when it was just sized), the histogram, the scale
// table and the counts as they were; the status is still recomputed.
//
// The record of the segmentation it reads (switch and range table) belongs
// to the document; the frame block and the ROI list too. Everything runs on
// the document's worker thread; the renderer takes no lock of its own.

#include "core/display/UnitRanges.h"
#include "core/render/APERenderer.h"
#include "core/render/CustomScale.h"
#include "core/render/KivuRenderer.h"
#include "core/render/LinearRenderer.h"
#include "core/render/PERenderer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor {
struct SFrameBuffers;
}

namespace qor::reduce {
class CRoiList;
}

namespace qor::ir {

enum class EScaleMode : int32_t
{
  PE = 0,
  Linear = 1,
  Custom = 2,
  Red = 3,
  Green = 4,
  Blue = 5,
  RGB = 6,
  KIVU = 7,
  APE = 8,
  None = 9,
};

enum class ELevelAndSpan : int32_t
{
  FromImage = 0,
  FromActiveROI = 1,
  Manual = 2,
  FromSegmentation = 3,
};

// What the renderer reads of a document's segmentation: its switch and its
// range per value unit.
struct SSegmentationRanges
{
  bool enabled = false;
  reduce::SUnitRanges ranges;
};

// Whether frames converted from counted raw values (SFrameBuffers::
// rawValues) render once per present raw value (the default) or pixel by
// pixel; both give the same bytes. For tests and benchmarks.
void SetUseRawValues(bool use) noexcept;
bool UsesRawValues() noexcept;

class CFrameRenderer
{
public:
  static constexpr uint32_t kHistogramClasses = 1024;

  // None of the three is owned; all must outlive the renderer.
  CFrameRenderer(SFrameBuffers* frames, reduce::CRoiList* rois, const SSegmentationRanges* segmentation);
  CFrameRenderer(const CFrameRenderer&) = delete;
  CFrameRenderer& operator=(const CFrameRenderer&) = delete;

  // Renders the frame block's current frame.
  void Render();
  // Counts the histogram of the frame the next Render draws, so that a
  // caller may count it beside other work on the frame (it reads the
  // filtered frame alone); that Render then takes it instead of counting.
  // The caller must not change the frame in between.
  void CountHistogram();
  // CountHistogram, and where the range comes from the image (FromImage, PE
  // or Linear, which keep nothing from frame to frame, the scale not locked,
  // the whole-image ROI listed) the frame rendered ahead with its own raw
  // extremes as that range: the extremes the histogram scans for anyway,
  // which the whole-image ROI's statistics find again. It reads no ROI
  // statistics, so it may run beside the ROI measurements. The next Render
  // keeps that picture when the range it would take is the one rendered with,
  // bit for bit, and otherwise puts back what the render ahead changed and
  // renders as always; either way the result is Render's.
  void RenderAhead();

  // --- Settings ---

  // Any code is stored; codes outside 0-9 render as Linear.
  int32_t GetScaleMode() const { return m_scaleMode; }
  void SetScaleMode(int32_t mode) { m_scaleMode = mode; }
  // Any code is stored; codes outside 0-3 take the range as FromImage.
  int32_t GetLevelAndSpanMode() const { return m_levelAndSpanMode; }
  void SetLevelAndSpanMode(int32_t mode) { m_levelAndSpanMode = mode; }
  // The stored range of the frame's value unit (a stale temperature unit
  // answered from another one); setting one end stores the pair and makes
  // the other units stale.
  double GetManualMinimum() const;
  double GetManualMaximum() const;
  void SetManualMinimum(double value);
  void SetManualMaximum(double value);
  bool GetLockScale() const { return m_lockScale; }
  // Turning the lock on keeps the scale table of the last render.
  void SetLockScale(bool lock);
  // The table of the custom scale mode, and of a locked scale.
  void SetScaleTable(const TScaleTable& table);
  bool GetUseLog() const { return m_useLog; }
  // Passed to the PE, linear, KIVU and APE stages.
  void SetUseLog(bool useLog);

  CPERenderer& GetPEStage() { return m_pe; }
  CAPERenderer& GetAPEStage() { return m_ape; }
  CLinearRenderer& GetLinearStage() { return m_linear; }
  CKivuRenderer& GetKivuStage() { return m_kivu; }

  // --- Results of the last render ---

  const std::vector<uint8_t>& GetIndexImage() const { return m_indexImage; }
  const std::vector<uint32_t>& GetHistogramCounts() const { return m_histogramCounts; }
  const std::vector<float>& GetHistogramValues() const { return m_histogramValues; }
  const std::vector<uint8_t>& GetHistogramColors() const { return m_histogramColors; }
  const TScaleTable& GetCurrentScaleTable() const { return m_currentScaleTable; }
  const TScaleTable& GetLockedScaleTable() const { return m_lockedScaleTable; }
  const TScaleTable& GetCustomScaleTable() const { return m_customScaleTable; }
  const std::array<uint8_t, kPaletteIndexes>& GetScaleStatus() const { return m_scaleStatus; }
  const std::array<int32_t, kScaleCountsSize>& GetScaleCounts() const { return m_scaleCounts; }
  double GetLevelAndSpanMin() const { return m_levelAndSpanMin; }
  double GetLevelAndSpanMax() const { return m_levelAndSpanMax; }
  const reduce::SUnitRanges& GetManualRanges() const { return m_manualRanges; }
  // The document keeps this table across unit changes with its other range
  // tables (level and span travels through raw counts like them).
  reduce::SUnitRanges& GetManualRanges() { return m_manualRanges; }

  // The bin factor for a frame of the unit (EUnit), the raw frame's
  // element type and the range, with the bit depth of the source and
  // whether the frame came with a range map or as a superframe; false when
  // no factor applies.
  static bool ComputeBinFactor(int32_t unit, EElementType rawType, double min, double max, bool fullRange,
                               int32_t bitDepth, float& factor);

private:
  int32_t ValueUnit() const;
  // Step 3; false (range unchanged) when the ROI it needs is missing.
  bool FindRange(int32_t valueUnit, double& min, double& max) const;
  // Step 4 for the stage that renders.
  template <class Stage>
  void SetBinFactor(Stage& stage, bool filtered);
  void UpdateStatus();
  // Render after the range is found: the locked or the ranged scale.
  void RenderInRange(int32_t valueUnit, double min, double max, bool haveRange);

  SFrameBuffers* m_frames;
  reduce::CRoiList* m_rois;
  const SSegmentationRanges* m_segmentation;
  int32_t m_scaleMode = int32_t(EScaleMode::PE);
  int32_t m_levelAndSpanMode = int32_t(ELevelAndSpan::FromImage);
  bool m_lockScale = false;
  TScaleTable m_lockedScaleTable{};
  bool m_useLog = false;
  std::vector<uint8_t> m_indexImage;
  // The histogram of the frame to render is counted already (CountHistogram).
  bool m_histogramCounted = false;
  CPERenderer m_pe;
  CAPERenderer m_ape;
  CLinearRenderer m_linear;
  CKivuRenderer m_kivu;
  TScaleTable m_customScaleTable{};
  std::vector<uint32_t> m_histogramCounts = std::vector<uint32_t>(kHistogramClasses, 0u);
  std::vector<float> m_histogramValues = std::vector<float>(kHistogramClasses, 0.0f);
  std::vector<uint8_t> m_histogramColors = std::vector<uint8_t>(kHistogramClasses, 0);
  TScaleTable m_currentScaleTable{};
  std::array<uint8_t, kPaletteIndexes> m_scaleStatus{};
  std::array<int32_t, kScaleCountsSize> m_scaleCounts{};
  double m_levelAndSpanMin = 0.0;
  double m_levelAndSpanMax = 0.0;
  reduce::SUnitRanges m_manualRanges;
  // The palette index of each present raw value, when the stage rendered
  // the frame through them (read and cleared by the status pass).
  const uint8_t* m_indexesOfRaw = nullptr;
  // The frame is rendered ahead (RenderAhead), with what it changed as it was.
  bool m_renderedAhead = false;
  double m_levelAndSpanMinBefore = 0.0;
  double m_levelAndSpanMaxBefore = 0.0;
  reduce::SUnitRanges m_manualRangesBefore;
};

} // namespace qor::ir
