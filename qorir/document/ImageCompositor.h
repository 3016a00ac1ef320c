#pragma once

// The last stage of a document's image pipeline: turns the renderer's palette
// indexes (or, for direct colour display, the raw colour frame) into the RGB
// picture the views show. On the way it paints bad pixels and isotherm ROIs,
// blends the clip-warning, clip and segmentation colours into flagged pixels
// and, when the recording carries a visible-light image and a fusion mode is
// chosen, mixes infrared and visible (Thermal, Blending, Fusion, PIP, QUVO,
// Visible). It also decides the size of the picture it composes, which the
// render-buffer pool uses to size its RGB buffers.
//
// The frame block, the ROI list and the render result belong to the
// pipeline; the compositor keeps pointers to them and its own working
// images. Everything runs on the document's worker thread, without locks.
//
// Hostile input: the composed size is bounded before anything is allocated,
// visible pictures are used only when their element type (UInt8 or RGB24),
// size and strides are what they claim, the fusion scale and offsets and the
// alignment transform must be finite, and the picture-in-picture window is
// clipped to the picture. Anything else paints nothing rather than read or
// write outside a buffer.

#include "core/base/Geometry.h"
#include "core/display/UnitRanges.h"
#include "core/palette/Palette.h"
#include "core/pixels/ElementType.h"
#include "core/render/CustomScale.h"
#include "qorir/document/PaletteRows.h"

#include <cstdint>
#include <vector>

namespace qor {
struct SFrameBuffers;
} // namespace qor

namespace qor::reduce {
class CRoiList;
} // namespace qor::reduce

namespace qor::ir {

class CFrameRenderer;

// How the infrared picture is combined with the visible one.
enum class EQuvoFusionMode : int32_t
{
  Thermal = 0, // no fusion
  Blending = 1,
  Fusion = 2,
  PIP = 3,
  QUVO = 4,
  Visible = 5,
};

// What the compositor and the isotherm stage read of the last render: the
// scale mode, one palette index per pixel (frame width x height, rows
// packed) and the scale table. Implemented over the document's renderer by
// CRendererResult; tests provide their own.
class IRenderResult
{
public:
  virtual ~IRenderResult() = default;
  virtual int32_t GetScaleMode() const = 0;
  virtual const std::vector<uint8_t>& GetIndexImage() const = 0;
  virtual const TScaleTable& GetCurrentScaleTable() const = 0;
};

// IRenderResult over a CFrameRenderer (not owned).
class CRendererResult final : public IRenderResult
{
public:
  explicit CRendererResult(const CFrameRenderer* renderer) : m_renderer(renderer) {}
  int32_t GetScaleMode() const override;
  const std::vector<uint8_t>& GetIndexImage() const override;
  const TScaleTable& GetCurrentScaleTable() const override;

private:
  const CFrameRenderer* m_renderer;
};

class CImageCompositor
{
public:
  // Longest side and most pixels of a composed picture; a larger candidate
  // size falls back to the frame size.
  static constexpr int32_t kMaxComposedSide = 16384;
  static constexpr uint64_t kMaxComposedPixels = uint64_t{1} << 26;

  // None of the three is owned; each must outlive the compositor (or be
  // replaced through SetSources before it goes). Any may be null: the
  // compositor then composes what it can (nothing without a frame block).
  CImageCompositor(SFrameBuffers* frames, const reduce::CRoiList* rois, const IRenderResult* render);
  CImageCompositor(const CImageCompositor&) = delete;
  CImageCompositor& operator=(const CImageCompositor&) = delete;

  void SetSources(SFrameBuffers* frames, const reduce::CRoiList* rois, const IRenderResult* render);

  // Writes the picture of the current frame into `view` (RGB24, one plane,
  // of the composed size, rows of at least 3 x width bytes). False, the view
  // untouched, when the view does not match or no frame is there.
  bool Compose(const TypedImageView& view);
  // Whether Compose reads nothing that the ROI stages make: no isotherm ROI
  // is listed (their masks) and no fusion is composed (its range follows
  // the image range). Such a picture follows from the render, the flags,
  // the frame and the settings alone.
  bool ComposesFromRenderAlone() const;

  // Width and height of the picture Compose writes.
  CSize GetComposedSize() const;

  // --- Settings ---

  // The colour table: 256 palette colours, then segmentationBelow,
  // segmentationAbove, clipUnderflow, clipOverflow, clipWarning. A new
  // compositor holds the grey ramp and the special colours' defaults.
  void SetRenderColors(const reduce::SRenderColors& colors);
  const reduce::SRenderColors& GetRenderColors() const { return m_renderColors; }

  // The picture-in-picture window in infrared pixels (left, top, right,
  // bottom as the pipeline passes them); the window-set flag stays set once
  // a window was stored.
  void SetPipWindow(const CRect& window);
  CRect GetPipWindow() const { return m_pipWindow; }
  bool IsPipWindowSet() const { return m_pipWindowSet; }
  // Both at once; returns the window-set flag.
  bool GetPipWindow(CRect& window) const
  {
    window = m_pipWindow;
    return m_pipWindowSet;
  }

  void SetShowBadPixels(bool show) { m_showBadPixels = show; }
  bool GetShowBadPixels() const { return m_showBadPixels; }

  void SetShowSaturationColors(bool show) { m_showSaturationColors = show; }
  bool GetShowSaturationColors() const { return m_showSaturationColors; }

  // Any code is stored; codes other than 1-5 compose no fusion.
  void SetFusionMode(int32_t mode) { m_fusionMode = mode; }
  int32_t GetFusionMode() const { return m_fusionMode; }
  // Weight of the infrared picture in Blending mode, limited to 0 .. 1; a
  // weight that is no number leaves the one held.
  void SetBlend(double blend);
  double GetBlend() const { return m_blend; }
  // Gain of the visible detail in QUVO mode; a negative or non-finite gain
  // paints nothing.
  void SetHcfAlpha(double alpha) { m_hcfAlpha = alpha; }
  double GetHcfAlpha() const { return m_hcfAlpha; }

  // The value range per value unit inside which Fusion mode shows infrared.
  reduce::SUnitRanges& GetFusionRanges() { return m_fusionRanges; }
  const reduce::SUnitRanges& GetFusionRanges() const { return m_fusionRanges; }

  // The next composition prepares the visible picture again.
  void InvalidateVisibleCache() { m_visibleValid = false; }
  bool IsVisibleCacheValid() const { return m_visibleValid; }

private:
  struct SOwnedImage
  {
    std::vector<uint8_t> bytes;
    TypedImageView view;
    // Sized to width x height of type (packed); false when too large.
    bool Ensure(EElementType type, int32_t width, int32_t height);
  };

  // The base colours and overlays of the frame into the target's top-left
  // corner; with blackOutside the rest of the target is cleared. False,
  // nothing written, when the frame's colour source is missing.
  bool ComposeBase(const TypedImageView& target, bool blackOutside);
  void ComposeFusion(const TypedImageView& view);
  bool PrepareVisible(const CSize& composed);
  bool ComposedFromFrame() const;

  SFrameBuffers* m_frames;
  const reduce::CRoiList* m_rois;
  const IRenderResult* m_render;

  bool m_showSaturationColors = true;
  int32_t m_fusionMode = 0;
  CRect m_pipWindow;
  bool m_pipWindowSet = false;
  double m_blend = 0.5;
  double m_hcfAlpha = 2.0;
  bool m_showBadPixels = false;
  reduce::SRenderColors m_renderColors{};
  // The palette rows' tables, made again when the colours change.
  CPaletteRows m_paletteRows;
  reduce::SUnitRanges m_fusionRanges;

  SOwnedImage m_infraredColor;  // RGB24 at frame size
  SOwnedImage m_scaledInfrared; // RGB24 at composed size
  SOwnedImage m_visibleGrey;    // Int16 at composed size
  SOwnedImage m_visibleSmooth;
  SOwnedImage m_visibleDetail;
  uint64_t m_detailFrame = 0;
  bool m_detailValid = false;
  SOwnedImage m_preparedVisible; // UInt8 or RGB24 at composed size
  uint64_t m_visibleFrame = 0;
  bool m_visibleValid = false;
  // The alignment warp the prepared visible picture was made with.
  double m_visibleWarp[9] = {};
};

} // namespace qor::ir
