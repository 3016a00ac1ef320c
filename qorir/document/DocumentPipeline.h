#pragma once

// The image pipeline of one open document: every frame buffer of the
// document and the stages that turn one frame of a recording into converted
// values, ROI results and a composed RGB picture. It owns its parts, keeps
// the open/closed state, the frame-loaded flag and the object-parameter
// override, and guards each stage so that it runs only when a recording is
// open or a frame is loaded. The worker calls the stages one by one, in
// this order for a new frame: ReadFrame (or ReadSuperframe), ConvertFrame,
// ApplySegmentation, UpdateAllRoiMeasurements, UpdateRelativeRanges, Render,
// UpdateAllRoiStatistics, ComposeImage.
//
// Plain C++; used on its document's worker thread only, without locks.

#include "core/base/Geometry.h"
#include "core/filter/ImageFilterChain.h"
#include "core/palette/Palette.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/render/FrameRenderer.h"
#include "core/roi/RoiList.h"
#include "qorir/document/DocumentSegmentation.h"
#include "qorir/document/DocumentSource.h"
#include "qorir/document/ImageCompositor.h"
#include "qorir/document/IsothermStage.h"
#include "qorir/document/RoiMeasurementStage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::ir {

class CDocumentPipeline
{
public:
  enum EState : int32_t
  {
    StateClosed = 0,
    StateOpen = 1,
    StateLive = 2,
  };

  CDocumentPipeline();
  ~CDocumentPipeline();
  CDocumentPipeline(const CDocumentPipeline&) = delete;
  CDocumentPipeline& operator=(const CDocumentPipeline&) = delete;

  // ---- Opening and closing ----

  // The source opens with the caller's flags plus sibling files (2); on
  // success the state is Open and the ROI list takes the frame size.
  bool Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags);
  bool Open(const std::wstring& path, uint32_t flags);
  bool OpenPair(IFileSystem* fileSystem, const std::wstring& irPath, const std::wstring& visiblePath);
  bool OpenPair(const std::wstring& irPath, const std::wstring& visiblePath);
  // Only when open: the recording goes, the reduce objects are emptied and
  // no frame is loaded; buffers, ROIs, filters, palette and settings stay.
  void Close();
  bool IsOpen() const { return m_state == StateOpen; }
  bool IsLive() const { return m_state == StateLive; }
  bool IsFrameLoaded() const { return m_frameLoaded; }

  // ---- Reading ----

  // False unless open. A failed read leaves no frame loaded: the buffers
  // may hold a part of the failed frame, which no stage may show as the
  // current one.
  bool ReadFrame(uint32_t index);
  bool ReadSuperframe(uint32_t index);
  void ReapplyObjectParameters();

  // ---- Navigation (forwarded to the source) ----

  bool JumpToFirst(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper, uint32_t steps,
                   bool* discarded = nullptr)
  {
    return m_source.JumpToFirst(selector, index, hitEnd, lower, upper, steps, discarded);
  }
  bool JumpToLast(int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper, uint32_t steps,
                  bool* discarded = nullptr)
  {
    return m_source.JumpToLast(selector, index, hitEnd, lower, upper, steps, discarded);
  }
  bool JumpTo(uint32_t requested, int32_t selector, uint32_t& index, uint32_t lower, uint32_t upper, uint32_t steps,
              bool* discarded = nullptr)
  {
    return m_source.JumpTo(requested, selector, index, lower, upper, steps, discarded);
  }
  bool Step(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
            uint32_t steps, bool* discarded = nullptr)
  {
    return m_source.Step(current, selector, index, hitEnd, lower, upper, steps, discarded);
  }
  bool StepBack(uint32_t current, int32_t selector, uint32_t& index, bool& hitEnd, uint32_t lower, uint32_t upper,
                uint32_t steps, bool* discarded = nullptr)
  {
    return m_source.StepBack(current, selector, index, hitEnd, lower, upper, steps, discarded);
  }
  uint32_t GetFrameCount() { return m_source.GetFrameCount(); }
  const CDateTime& GetCurrentFrameTime() const { return m_source.GetCurrentFrameTime(); }
  CDocumentSource& GetSource() { return m_source; }

  // ---- Conversion and filters ----

  bool ConvertFrame();
  bool ConvertFrameValues();
  void ApplyRoiObjectParameters(int32_t roiIndex) { m_chain.ApplyRoiObjectParameters(roiIndex); }
  void ApplyAllRoiObjectParameters() { m_chain.ApplyAllRoiObjectParameters(); }
  void RunFilters() { m_chain.Apply(); }
  bool ConvertValue(float raw, float& value, uint8_t& flag, uint8_t range)
  {
    return m_chain.ConvertValue(raw, value, flag, range);
  }
  uint8_t InvertValue(float value) { return m_chain.GetRangeForValue(value); }
  bool InvertValueToRaw(float value, float& raw, uint8_t& flag, uint8_t range)
  {
    return m_chain.InvertValueToRaw(value, raw, flag, range);
  }
  bool CalculateEmissivity(uint32_t roiIndex, float target, float& emissivity, float& value)
  {
    return m_chain.CalculateEmissivity(roiIndex, target, emissivity, value);
  }
  bool GetAvailableUnits(std::vector<int32_t>& units) { return m_chain.GetAvailableUnits(units); }
  bool AreFiltersInvertible() const { return m_chain.IsInvertible(); }
  void SetUnit(int32_t unit) { m_chain.SetUnit(unit); }
  int32_t GetUnit() const { return m_chain.GetUnit(); }
  void SetTempType(int32_t tempType) { m_chain.SetTempType(tempType); }
  int32_t GetTempType() const { return m_chain.GetTempType(); }
  int32_t GetSourceUnit() const;
  int32_t GetSourceTempType() const;
  // The value-unit slot of the display unit and scale.
  int32_t GetValueUnitSlot() const;

  void AddFilter(ImageFilterPtr filter) { m_chain.AddFilter(std::move(filter)); }
  void RemoveFilter(const ImageFilterPtr& filter) { m_chain.RemoveFilter(filter); }
  void MoveFilter(const ImageFilterPtr& filter, int32_t offset) { m_chain.MoveFilter(filter, offset); }
  void SwapFilters(int32_t i, int32_t j) { m_chain.MoveFilterByIndex(i, j); }
  ImageFilterPtr GetFilter(uint32_t i) const { return m_chain.GetFilter(i); }
  uint32_t GetFilterCount() const { return m_chain.GetFilterCount(); }
  int32_t GetFilterStatus() const { return m_chain.GetStatus(); }
  bool IsAnyFilterActive() const { return m_chain.HasActiveFilter(); }
  bool IsFilterChainEnabled() const { return m_chain.IsEnabled(); }
  void SetFilterChainEnabled(bool enabled) { m_chain.SetEnabled(enabled); }
  CImageFilterChain& GetFilterChain() { return m_chain; }

  // ---- Correction switches and maps ----

  bool GetApplyNuc() { return m_chain.GetApplyNUC(); }
  void SetApplyNuc(bool apply) { m_chain.SetApplyNUC(apply); }
  bool GetApplyBadPixels() { return m_chain.GetApplyBP(); }
  void SetApplyBadPixels(bool apply) { m_chain.SetApplyBP(apply); }
  bool HasNucMap() const { return GetNucMapPresets() != 0; }
  uint8_t GetNucMapPresets() const;
  bool HasBadPixelMap() const { return GetBadPixelMapPresets() != 0; }
  uint8_t GetBadPixelMapPresets() const;

  // ---- ROI stages and ranges ----

  void UpdateAllRoiMeasurements();
  // UpdateAllRoiMeasurements, UpdateRelativeRanges and Render in one: the
  // renderer's histogram, which reads the values alone, is counted beside
  // the measurements (on the pool where that measures faster).
  void MeasureAndRender();
  // MeasureAndRender, UpdateAllRoiStatistics(selector) and ComposeImage(view)
  // in turn, with their results and ComposeImage's answer (false, nothing
  // composed, for an empty view). Where the picture reads nothing the ROI
  // stages make (CImageCompositor::ComposesFromRenderAlone), it is composed
  // from the render ahead beside the measurements, and composed again after
  // Render unless Render kept that render's indexes.
  bool MeasureRenderAndCompose(int32_t selector, const TypedImageView& view);
  void UpdateRoiMeasurements(uint32_t roiIndex) { m_measurements.Measure(roiIndex); }
  void UpdateAllRoiStatistics(int32_t selector);
  void UpdateRoiStatistics(uint32_t roiIndex);
  bool GetImageRange(double& min, double& max) const;
  void UpdateRelativeRanges();
  void SaveRangesAsRaw();
  void RestoreRangesFromRaw();

  // ---- Segmentation ----

  void SetSegmentation(bool enabled, double min, double max);
  void GetSegmentation(bool& enabled, double& min, double& max) const;
  void ApplySegmentation();
  void ClearSegmentationFlags();
  CDocumentSegmentation& GetSegmentationPart() { return m_segmentation; }

  // ---- Rendering ----

  void Render();
  bool HasRenderedFrame() const { return m_rendered; }
  void SetScaleOptions(int32_t mode, uint32_t plateau, uint8_t sharpness, int32_t linearIgnore, bool useLog);
  void GetScaleOptions(int32_t& mode, uint32_t& plateau, uint8_t& sharpness, int32_t& linearIgnore,
                       bool& useLog) const;
  void SetLevelAndSpan(int32_t mode, double min, double max);
  void GetLevelAndSpan(double& min, double& max) const;
  int32_t GetLevelAndSpanMode() const { return m_renderer.GetLevelAndSpanMode(); }
  const reduce::SUnitRanges& GetLevelAndSpanRanges() const { return m_renderer.GetManualRanges(); }
  void SetLockScale(bool lock) { m_renderer.SetLockScale(lock); }
  bool GetLockScale() const { return m_renderer.GetLockScale(); }
  void GetScaleState(TScaleTable& values, std::array<uint8_t, kPaletteIndexes>& status,
                     std::array<int32_t, kScaleCountsSize>& counts) const;
  void SetScaleState(const TScaleTable& values) { m_renderer.SetScaleTable(values); }
  void GetScaleHistogram(std::vector<float>& values, std::vector<uint32_t>& counts, std::vector<uint8_t>& colours) const;
  // An 8-bit view over the renderer's palette indexes (empty before the
  // first render).
  TypedImageView GetPaletteIndexImage() const;
  void SetPalette(const reduce::CPalette& palette);
  const reduce::CPalette& GetPalette() const { return m_palette; }
  CFrameRenderer& GetRenderer() { return m_renderer; }

  // ---- Compositing and fusion ----

  bool ComposeImage(const TypedImageView& view);
  CSize GetComposedImageSize() const { return m_compositor.GetComposedSize(); }
  void SetShowSaturationColors(bool show);
  bool GetShowSaturationColors() const { return m_compositor.GetShowSaturationColors(); }
  void SetQuvoFusionMode(int32_t mode) { m_compositor.SetFusionMode(mode); }
  int32_t GetQuvoFusionMode() const { return m_compositor.GetFusionMode(); }
  void SetQuvoFusionBlend(double blend) { m_compositor.SetBlend(blend); }
  double GetQuvoFusionBlend() const { return m_compositor.GetBlend(); }
  void SetQuvoFusionHcfAlpha(double alpha) { m_compositor.SetHcfAlpha(alpha); }
  double GetQuvoFusionHcfAlpha() const { return m_compositor.GetHcfAlpha(); }
  // Stored normalised (left <= right, top <= bottom).
  void SetQuvoFusionPipWindow(const CRect& window);
  CRect GetQuvoFusionPipWindow() const { return m_compositor.GetPipWindow(); }
  void SetFusionLevelAndSpan(double min, double max);
  void GetFusionLevelAndSpan(double& min, double& max);
  reduce::SUnitRanges& GetFusionRanges() { return m_compositor.GetFusionRanges(); }
  CImageCompositor& GetCompositor() { return m_compositor; }

  // ---- Object parameters ----

  void SetObjectParameters(const reduce::CObjectParametersReduceObject& values);
  void ResetObjectParameters();
  bool IsObjectParametersOverridden() const { return m_override; }

  // ---- Buffers and plain getters ----

  SFrameBuffers& GetFrameBuffers() { return m_frames; }
  reduce::CReduceObjectSet& GetReduceObjects() { return m_frames.reduceObjects; }
  reduce::CRoiList& GetRoiList() { return m_rois; }
  uint16_t GetWidth() const { return m_frames.width; }
  uint16_t GetHeight() const { return m_frames.height; }
  uint32_t GetPixelCount() const { return m_frames.pixelCount; }
  EElementType GetRawElementType() const { return m_frames.elementType; }
  uint8_t GetCurrentPreset() const { return m_frames.activePreset; }
  uint64_t GetCurrentFrameIndex() const { return m_frames.frameIndex; }
  bool IsSuperframe() const { return m_frames.superframe; }
  bool IsPresetInSuperframe(uint32_t preset) const
  {
    return preset < SFrameBuffers::kPresetCount && m_frames.rangePresent[preset];
  }
  TypedImageView GetPresetImageView(uint32_t preset) const
  {
    return preset < SFrameBuffers::kPresetCount ? m_frames.presetFrames[preset] : TypedImageView{};
  }
  TypedImageView GetValueImageView() const { return m_frames.valueImage; }
  TypedImageView GetVisibleImageView() const { return m_frames.visibleImage; }
  bool HasVisibleImage() const;

private:
  bool AfterOpen(bool opened);
  bool AfterRead(bool read);
  // The tables UpdateRelativeRanges, SaveRangesAsRaw and RestoreRangesFromRaw
  // work on: segmentation, the renderer's while Manual, fusion.
  template <class F>
  void ForEachRangeTable(F&& f);

  SFrameBuffers m_frames;
  reduce::CRoiList m_rois;
  CDocumentSource m_source{&m_frames};
  CImageFilterChain m_chain{&m_frames, &m_rois};
  CDocumentSegmentation m_segmentation{&m_frames, &m_chain};
  CRoiMeasurementStage m_measurements{&m_frames, &m_rois};
  CFrameRenderer m_renderer{&m_frames, &m_rois, &m_segmentation.GetState()};
  CRendererResult m_renderResult{&m_renderer};
  CIsothermStage m_isotherms{&m_frames, &m_rois, &m_renderResult, &m_chain};
  CImageCompositor m_compositor{&m_frames, &m_rois, &m_renderResult};
  int32_t m_state = StateClosed;
  reduce::CObjectParametersReduceObject m_savedParameters;
  reduce::CObjectParametersReduceObject m_overrideParameters;
  bool m_override = false;
  bool m_parametersCreated = false;
  bool m_frameLoaded = false;
  bool m_rendered = false;
  reduce::CPalette m_palette;
  // The indexes of the render ahead, kept while it is not plain whether
  // Render keeps them (MeasureRenderAndCompose).
  std::vector<uint8_t> m_aheadIndexes;
};

} // namespace qor::ir
