#pragma once

// The recording session's display scaler: turns the frame the session has
// read and converted into 256 display levels, and those into 8-bit levels or
// palette colours, in nine modes (Linear, PE, KIVU, APE and the colour
// channels). Per frame the session calls Prepare with its counts image, its
// converted image and its ROI list, then one render call with the view
// Prepare returned. Prepare also fills the 257-entry scale table in display
// units (the values the colour bar prints), keeps the per-unit display
// ranges and honours a locked custom scale. The settings travel with a
// recording as the XML elements "scaleOptions" and "levelAndSpan".
//
// A frame the pass cannot take (an element type it does not scale, a view
// whose sizes do not hold its pixels, a LUT mode on colour pixels) gives an
// empty view from Prepare, and the render calls then clear the output: the
// previous picture is never shown as the current one.
//
// Used by one thread at a time; no locks.

#include "core/display/ScaleEngines.h"
#include "core/display/UnitRanges.h"
#include "core/pixels/ElementType.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qor {
class CXmlDocument;
}

namespace qor::reduce {

class CFramePipeline;
class CRoiList;

enum class EDisplayScaleMode : int32_t
{
  Linear = 0,
  PE = 1,
  KIVU = 2,
  APE = 3,
  Red = 4,
  Green = 5,
  Blue = 6,
  RGB = 7,
  None = 8,
};

enum class ELevelAndSpanMode : int32_t
{
  FromImage = 0,
  FromActiveROI = 1,
  Manual = 2,
};

// The names of the enumerations; "Error" for any other code.
const char* GetDisplayScaleModeName(int32_t mode);
const char* GetLevelAndSpanModeName(int32_t mode);
// Exact, case-sensitive names; any other text ("Custom" and "Error"
// included) gives PE, and FromImage for the level-and-span modes.
int32_t ParseDisplayScaleMode(std::string_view text);
int32_t ParseLevelAndSpanMode(std::string_view text);

// sat16: 65535 at or above 65535, 0 at or below 0 and for NaN, otherwise
// truncated.
uint16_t Saturate16(double value);

class CDisplayScaler
{
public:
  // The pipeline is not owned; null scales as a pipeline without converter
  // whose values are counts.
  explicit CDisplayScaler(CFramePipeline* pipeline);
  CDisplayScaler(const CDisplayScaler&) = delete;
  CDisplayScaler& operator=(const CDisplayScaler&) = delete;

  static bool IsChannelMode(int32_t mode) { return uint32_t(mode) - 4u < 5u; }

  // With the element type of the opened stream's pixels (3 when closed):
  // engine settings and locks to their defaults, FromImage, and the mode RGB
  // for RGB24 and RGB48, None for UInt8, else PE. Scale table, range table
  // and internal image are kept.
  void Reset(EElementType elementType);

  // --- Settings (plain, no validation) ---

  int32_t GetScaleMode() const { return m_mode; }
  void SetScaleMode(int32_t mode) { m_mode = mode; }
  int32_t GetLevelAndSpanMode() const { return m_levelAndSpanMode; }
  void SetLevelAndSpanMode(int32_t mode) { m_levelAndSpanMode = mode; }
  bool GetLockScale() const { return m_lockScale; }
  // Also locks or unlocks the four engines.
  void SetLockScale(bool lock);
  // The PE engine's plateau; set writes that of PE, KIVU and APE.
  uint32_t GetPlateau() const { return m_pe.GetPlateau(); }
  void SetPlateau(uint32_t plateau);
  int32_t GetLinearIgnore() const { return m_linear.GetIgnore(); }
  void SetLinearIgnore(int32_t ignore) { m_linear.SetIgnore(ignore); }
  uint8_t GetKivuSharpness() const { return m_kivu.GetSharpness(); }
  void SetKivuSharpness(uint8_t sharpness) { m_kivu.SetSharpness(sharpness); }
  // The range of the pipeline's current value unit.
  float GetLevelAndSpanMin() const;
  float GetLevelAndSpanMax() const;
  void SetLevelAndSpanMin(float value);
  void SetLevelAndSpanMax(float value);
  // The display-unit value at each of the 257 level boundaries; the custom
  // scale while the scale is locked. All zeros until the first frame pass or
  // a read custom scale.
  const std::array<float, kScaleBoundaries>& GetScaleValues() const { return m_scaleValues; }
  std::array<float, kScaleBoundaries>& GetScaleValues() { return m_scaleValues; }
  SUnitRanges& GetUnitRanges() { return m_ranges; }
  const SUnitRanges& GetUnitRanges() const { return m_ranges; }

  // Before the display unit changes, with the old value unit: its range is
  // cached in counts. After the pipeline switched, with the new one: a unit
  // without a range gets the cached one converted. (SUnitRanges.)
  bool CacheUnitRangeInCounts(CFramePipeline& pipeline, int32_t unit);
  bool RefreshUnitRange(CFramePipeline& pipeline, int32_t unit);

  // --- Frame pass ---

  // Whether Prepare scales the counts image: in the channel modes, or for a
  // UInt16 counts image outside Linear mode with a single calibration range.
  bool UsesCountsView(EElementType countsType) const;
  // Chooses the view, prepares the engines on it and fills the scale table;
  // returns the view to pass to the render call of the same frame (16-bit in
  // the LUT modes, 8-bit or RGB24 in the channel modes), or an empty view
  // (element type none) when the frame cannot be scaled.
  TypedImageView Prepare(const TypedImageView& counts, const TypedImageView& converted, const CRoiList& rois);
  // The work Prepare does on the chosen view; the same result.
  TypedImageView PrepareView(const TypedImageView& view, const CRoiList& rois);

  // Render the source Prepare returned into out, of the same width and
  // height with rows stepped by out's stride: RenderIndexes one byte per
  // pixel (UInt8 output), RenderRgb three (RGB24), RenderColors32 four
  // (UInt32 or RGBA32, bytes red, green, blue, 255). True when the frame was
  // written. An output whose sizes cannot hold the frame is left untouched
  // (false); a source the mode cannot render (an empty view, another element
  // type or size) clears the output to zero bytes (false).
  bool RenderIndexes(const TypedImageView& source, const TypedImageView& out) const;
  bool RenderRgb(const TypedImageView& source, const TypedImageView& out, const SRgb* palette) const;
  bool RenderColors32(const TypedImageView& source, const TypedImageView& out, const uint32_t* palette32) const;

  // --- Settings as XML, below the document's current element ---

  bool ReadXml(CXmlDocument& document);
  bool WriteXml(CXmlDocument& document) const;

  // The engines, for inspection.
  const CLinearScaleEngine& GetLinearEngine() const { return m_linear; }
  const CPeScaleEngine& GetPeEngine() const { return m_pe; }
  const CKivuScaleEngine& GetKivuEngine() const { return m_kivu; }
  const CApeScaleEngine& GetApeEngine() const { return m_ape; }

private:
  int32_t CurrentValueUnit() const;
  // Stores one end of the current unit's range, the other as it reads.
  void SetLevelAndSpanEnd(bool high, float value);
  int32_t EffectiveMode(uint32_t width, uint32_t height) const;
  bool Render(const TypedImageView& source, const TypedImageView& out, int kind, const SRgb* palette,
              const uint32_t* palette32) const;

  CFramePipeline* m_pipeline = nullptr;
  SUnitRanges m_ranges;
  int32_t m_mode = int32_t(EDisplayScaleMode::PE);
  int32_t m_levelAndSpanMode = int32_t(ELevelAndSpanMode::FromImage);
  bool m_lockScale = false;
  CLinearScaleEngine m_linear;
  CPeScaleEngine m_pe;
  CKivuScaleEngine m_kivu;
  CApeScaleEngine m_ape;
  std::array<float, kScaleBoundaries> m_scaleValues{};
  // 16-bit form of a frame that is not packed 16-bit, and the RGB24 form of
  // an RGB48 frame.
  std::vector<uint16_t> m_internal;
  std::vector<uint8_t> m_internalColor;
  bool m_preparedOnce = false;
  int32_t m_cachedUnit = 0;
  bool m_cachedUnitValid = false;
};

} // namespace qor::reduce
