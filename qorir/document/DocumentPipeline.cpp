// The image pipeline of one document: state, guards and forwarding.

#include "qorir/document/DocumentPipeline.h"

#include "core/file/IImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/pixels/ParallelChoice.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/Roi.h"
#include "qorir/document/DocumentRanges.h"


#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace qor::ir {

namespace {

// Sibling files of a recording stored one file per preset are always taken.
constexpr uint32_t kOpenFlagsAlways = file::EImagerOpenFlags::OpenWithSiblings;

// Compares bit patterns instead of values, so a NaN bound equals an identical NaN and counts as
// unchanged, while 0.0 and -0.0 differ.
bool SameBits(double a, double b)
{
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Index images are copied and compared in slices of this many bytes.
constexpr std::size_t kIndexSlice = std::size_t(1) << 18;

void CopyIndexes(const std::vector<uint8_t>& from, std::vector<uint8_t>& to)
{
  const std::size_t n = from.size();
  // Sized before the slices run, because they write straight into the buffer and none of them may
  // resize it.
  to.resize(n);
  static CParallelChoice choice;
  // The slice count is rounded up and the last slice cut at the end: 600000 bytes make 3 slices of
  // 262144, the third ending at 600000 and not at 786432. An empty image makes no slices.
  choice.Run((n + kIndexSlice - 1) / kIndexSlice, n, [&](uint64_t first, uint64_t last) {
    const std::size_t begin = std::size_t(first) * kIndexSlice;
    const std::size_t end = std::min(n, std::size_t(last) * kIndexSlice);
    std::memcpy(to.data() + begin, from.data() + begin, end - begin);
  });
}

bool SameIndexes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
  const std::size_t n = a.size();
  if (b.size() != n)
    return false;
  // Atomic because several slices may find a difference at the same time. Relaxed order is enough,
  // since the flag guards no other data and is read after Run returns.
  std::atomic<bool> differ{false};
  static CParallelChoice choice;
  choice.Run((n + kIndexSlice - 1) / kIndexSlice, n, [&](uint64_t first, uint64_t last) {
    const std::size_t begin = std::size_t(first) * kIndexSlice;
    const std::size_t end = std::min(n, std::size_t(last) * kIndexSlice);
    if (std::memcmp(a.data() + begin, b.data() + begin, end - begin) != 0)
      differ.store(true, std::memory_order_relaxed);
  });
  return !differ.load(std::memory_order_relaxed);
}

} // namespace

CDocumentPipeline::CDocumentPipeline()
{
  m_palette.LoadBuiltin("Grayscale");
  // Passes the member to its own setter, which skips the copy and hands the render colours to the
  // compositor.
  SetPalette(m_palette);
}

CDocumentPipeline::~CDocumentPipeline() = default;

// ---- Opening and closing ----

bool CDocumentPipeline::AfterOpen(bool opened)
{
  if (opened) {
    m_state = StateOpen;
    // The buffers now belong to the new recording; no frame of it is read yet.
    m_frameLoaded = false;
    m_rendered = false;
    m_rois.SetImageSize(m_frames.width, m_frames.height);
    // A cached visible picture would still belong to the previous recording.
    m_compositor.InvalidateVisibleCache();
    // An override outlives the opening, so whether the reset must remove the parameters object is
    // decided anew from this recording's set.
    if (m_override)
      m_parametersCreated = m_frames.reduceObjects.GetObjectParameters(false) == nullptr;
  } else if (!m_source.IsOpen()) {
    // The source dropped what it held: nothing is open any more.
    m_state = StateClosed;
    m_frameLoaded = false;
    m_frames.reduceObjects.Clear();
  }
  return opened;
}

bool CDocumentPipeline::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  return AfterOpen(m_source.Open(fileSystem, path, flags | kOpenFlagsAlways));
}

bool CDocumentPipeline::Open(const std::wstring& path, uint32_t flags)
{
  return Open(CFileSystem::GetInstance(), path, flags);
}

bool CDocumentPipeline::OpenPair(IFileSystem* fileSystem, const std::wstring& irPath, const std::wstring& visiblePath)
{
  return AfterOpen(m_source.OpenPair(fileSystem, irPath, visiblePath, kOpenFlagsAlways));
}

bool CDocumentPipeline::OpenPair(const std::wstring& irPath, const std::wstring& visiblePath)
{
  return OpenPair(CFileSystem::GetInstance(), irPath, visiblePath);
}

void CDocumentPipeline::Close()
{
  // Closing twice does nothing the second time. An override is not cleared here, so it is put in
  // force again on the frames of the next recording.
  if (m_state != StateOpen)
    return;
  m_source.Close();
  m_state = StateClosed;
  m_frameLoaded = false;
  m_frames.reduceObjects.Clear();
}

// ---- Reading ----

bool CDocumentPipeline::AfterRead(bool read)
{
  // The raw frame is new: its counts come with its conversion.
  m_frames.rawValues.Invalidate();
  // The override goes in again after every good read, before the frame can be converted with the
  // recording's own values.
  if (read && m_override)
    ReapplyObjectParameters();
  // A failed read may have overwritten part of the buffers: no frame is
  // loaded until the next good read.
  m_frameLoaded = read;
  return read;
}

bool CDocumentPipeline::ReadFrame(uint32_t index)
{
  if (!IsOpen())
    return false;
  return AfterRead(m_source.ReadFrame(index));
}

bool CDocumentPipeline::ReadSuperframe(uint32_t index)
{
  if (!IsOpen())
    return false;
  return AfterRead(m_source.ReadSuperframe(index));
}

void CDocumentPipeline::ReapplyObjectParameters()
{
  // The saved parameters are passed along with the override because they are what
  // ResetObjectParameters later puts back.
  if (m_override)
    m_frames.reduceObjects.TakeObjectParametersOverride(m_overrideParameters, m_savedParameters);
}

// ---- Conversion ----

bool CDocumentPipeline::ConvertFrame()
{
  return m_frameLoaded && m_chain.ConvertFrame();
}

bool CDocumentPipeline::ConvertFrameValues()
{
  return m_frameLoaded && m_chain.ConvertFrameValues();
}

int32_t CDocumentPipeline::GetSourceUnit() const
{
  const auto source = reduce::FindSourceInfo(m_frames.reduceObjects, 0);
  // Without source information the result is 0, which a caller cannot tell from a unit whose
  // number is 0.
  return source != nullptr ? static_cast<int32_t>(source->unit) : 0;
}

int32_t CDocumentPipeline::GetSourceTempType() const
{
  const auto source = reduce::FindSourceInfo(m_frames.reduceObjects, 0);
  return source != nullptr ? static_cast<int32_t>(source->tempType) : 0;
}

int32_t CDocumentPipeline::GetValueUnitSlot() const
{
  // The slot follows the unit and temperature type the chain has now. It picks the entry of the
  // range tables to work on, so callers fetch it afresh instead of keeping it across a change of
  // unit.
  return static_cast<int32_t>(
      reduce::ToValueUnit(static_cast<EUnit>(m_chain.GetUnit()), static_cast<ETempType>(m_chain.GetTempType())));
}

// ---- Correction maps ----

namespace {

// Returns one bit per preset whose correction on stream 0 has at least one of the given maps: maps
// on presets 0 and 2 give 1 + 4 = 5. The result has eight bits, so kPresetCount must not exceed 8.
uint8_t PresetsWithMap(const reduce::CReduceObjectSet& set, uint8_t mapFlags)
{
  uint8_t presets = 0;
  for (int preset = 0; preset < SFrameBuffers::kPresetCount; ++preset) {
    const auto correction = set.FindTyped<reduce::CCorrectionReduceObject>(0, preset);
    if (correction != nullptr && (correction->mapFlags & mapFlags) != 0)
      presets |= uint8_t(1u << preset);
  }
  return presets;
}

} // namespace

uint8_t CDocumentPipeline::GetNucMapPresets() const
{
  // Either map is enough: a preset with only a gain or only an offset map is reported too.
  return PresetsWithMap(m_frames.reduceObjects,
                        reduce::CCorrectionReduceObject::GainFlag | reduce::CCorrectionReduceObject::OffsetFlag);
}

uint8_t CDocumentPipeline::GetBadPixelMapPresets() const
{
  return PresetsWithMap(m_frames.reduceObjects, reduce::CCorrectionReduceObject::BadPixelFlag);
}

// ---- ROI stages and ranges ----

void CDocumentPipeline::UpdateAllRoiMeasurements()
{
  if (m_frameLoaded)
    m_measurements.MeasureAll();
}

void CDocumentPipeline::MeasureAndRender()
{
  if (!m_frameLoaded)
    return;
  // The ROI statistics add their sums in pixel order on one thread; beside
  // them the renderer counts its histogram and, where the range comes from
  // the image, renders ahead with the frame's extremes (Render keeps that
  // picture when the image ROI's extremes are those). Both forms are timed
  // whole, render included, so that the choice weighs the same work.
  static CParallelChoice choice;
  choice.Choose(
      uint64_t(m_frames.pixelCount),
      [&] {
        m_measurements.MeasureAll();
        m_renderer.CountHistogram();
        // Reads the image ROI's extremes, so it has to follow the measurements, and it comes
        // before Render so that the renderer finds its manual table up to date.
        UpdateRelativeRanges();
        Render();
      },
      [&] {
        // The two calls may overlap, so neither may write what the other reads. The steps after
        // them need the results of both.
        InvokeBeside([&] { m_measurements.MeasureAll(); }, [&] { m_renderer.RenderAhead(); });
        UpdateRelativeRanges();
        Render();
      });
}

bool CDocumentPipeline::MeasureRenderAndCompose(int32_t selector, const TypedImageView& view)
{
  if (!m_frameLoaded)
    return false;
  // Without a view to fill, the measurements, the render and the isotherms are still brought up to
  // date and the result is false. A compositor that needs more than the render has to wait for the
  // isotherms, so here the composition comes last.
  if (view.data == nullptr || !m_compositor.ComposesFromRenderAlone()) {
    MeasureAndRender();
    UpdateAllRoiStatistics(selector);
    return view.data != nullptr && ComposeImage(view);
  }
  // The picture reads the renderer's indexes and the frame alone, so it is
  // composed from the render ahead beside the measurements. Render keeps
  // that render exactly when it leaves the range the render ahead took, so
  // the picture stands when the render ahead changed the range (it
  // rendered) and Render left it so; when the render ahead left the range
  // as it was, the indexes it composed from are compared with Render's.
  // Both forms are timed whole, composition included.
  static CParallelChoice choice;
  bool composed = false;
  choice.Choose(
      uint64_t(m_frames.pixelCount),
      [&] {
        m_measurements.MeasureAll();
        m_renderer.CountHistogram();
        UpdateRelativeRanges();
        Render();
        UpdateAllRoiStatistics(selector);
        composed = ComposeImage(view);
      },
      [&] {
        // The range before the render ahead is noted, as comparing with it is the only way here to
        // tell whether that render changed it.
        const double minBefore = m_renderer.GetLevelAndSpanMin();
        const double maxBefore = m_renderer.GetLevelAndSpanMax();
        double minAhead = minBefore;
        double maxAhead = maxBefore;
        bool rangeKept = false;
        bool composedAhead = false;
        InvokeBeside([&] { m_measurements.MeasureAll(); },
                     [&] {
                       m_renderer.RenderAhead();
                       minAhead = m_renderer.GetLevelAndSpanMin();
                       maxAhead = m_renderer.GetLevelAndSpanMax();
                       rangeKept = SameBits(minAhead, minBefore) && SameBits(maxAhead, maxBefore);
                       // Render may overwrite the index image afterwards, so the indexes this
                       // composition reads are set aside for the comparison. With a changed range
                       // the bounds alone decide and the copy is saved.
                       if (rangeKept)
                         CopyIndexes(m_renderer.GetIndexImage(), m_aheadIndexes);
                       composedAhead = m_compositor.Compose(view);
                     });
        UpdateRelativeRanges();
        Render();
        UpdateAllRoiStatistics(selector);
        // Say the range was 10 to 40 and the render ahead made it 12 to 38. If Render leaves 12 to
        // 38, the picture stands without comparing indexes; if it ends at 12 to 37, the picture is
        // composed again. Had the render ahead left 10 to 40, both the final range and the indexes
        // would have to match.
        const bool stands = composedAhead && SameBits(m_renderer.GetLevelAndSpanMin(), minAhead) &&
                            SameBits(m_renderer.GetLevelAndSpanMax(), maxAhead) &&
                            (!rangeKept || SameIndexes(m_renderer.GetIndexImage(), m_aheadIndexes));
        // A second composition writes over the first in the same view; it also gives a composition
        // that failed ahead another try with the final render.
        composed = stands || ComposeImage(view);
      });
  return composed;
}

void CDocumentPipeline::UpdateAllRoiStatistics(int32_t selector)
{
  if (m_frameLoaded)
    m_isotherms.ComputeIsotherms(selector);
}

void CDocumentPipeline::UpdateRoiStatistics(uint32_t roiIndex)
{
  if (m_frameLoaded)
    m_isotherms.ComputeIsotherm(roiIndex);
}

bool CDocumentPipeline::GetImageRange(double& min, double& max) const
{
  const reduce::SRoiPtr image = m_rois.GetImageRoi();
  // On false the outputs are left untouched, so the callers test the result before they use them.
  if (image == nullptr || !m_frameLoaded)
    return false;
  min = image->stats.rawMinValue;
  max = image->stats.rawMaxValue;
  return true;
}

// The one list of range tables that follow the image and the unit. The relative update, the raw
// capture and the restore all go through it, so a table added here takes part in all three.
template <class F>
void CDocumentPipeline::ForEachRangeTable(F&& f)
{
  f(m_segmentation.GetRanges());
  // In the other modes the manual table is passed over and keeps the anchors and positions of its
  // last pass.
  if (m_renderer.GetLevelAndSpanMode() == static_cast<int32_t>(ELevelAndSpan::Manual))
    f(m_renderer.GetManualRanges());
  f(m_compositor.GetFusionRanges());
}

void CDocumentPipeline::UpdateRelativeRanges()
{
  double imageMin = 0.0;
  double imageMax = 0.0;
  // Without a loaded frame or an image ROI there are no extremes to relate to, and the tables keep
  // their former positions.
  if (!GetImageRange(imageMin, imageMax))
    return;
  const int32_t slot = GetValueUnitSlot();
  ForEachRangeTable([&](reduce::SUnitRanges& ranges) { UpdateRelativePositions(ranges, slot, imageMin, imageMax); });
}

void CDocumentPipeline::SaveRangesAsRaw()
{
  // The first half of a pair with RestoreRangesFromRaw. The anchors are taken through the chain as
  // it stands, so this call belongs before a change to the conversion and the restore after it.
  const int32_t slot = GetValueUnitSlot();
  ForEachRangeTable([&](reduce::SUnitRanges& ranges) { CaptureRawAnchors(ranges, m_chain, slot); });
  m_isotherms.SaveValueIsothermLimits(static_cast<reduce::EValueUnit>(slot));
}

void CDocumentPipeline::RestoreRangesFromRaw()
{
  // Read again and not carried over from the capture, because the unit may have changed in
  // between.
  const int32_t slot = GetValueUnitSlot();
  ForEachRangeTable([&](reduce::SUnitRanges& ranges) { ResolveStale(ranges, m_chain, m_frames, slot); });
  m_isotherms.RestoreValueIsothermLimits(static_cast<reduce::EValueUnit>(slot));
}

// ---- Segmentation ----

void CDocumentPipeline::SetSegmentation(bool enabled, double min, double max)
{
  // Stores the settings only; marking the pixels is a separate step in ApplySegmentation.
  m_segmentation.SetEnabled(enabled);
  m_segmentation.SetMin(min);
  m_segmentation.SetMax(max);
  double imageMin = 0.0;
  double imageMax = 0.0;
  if (GetImageRange(imageMin, imageMax))
    UpdateRelativePositions(m_segmentation.GetRanges(), GetValueUnitSlot(), imageMin, imageMax);
}

void CDocumentPipeline::GetSegmentation(bool& enabled, double& min, double& max) const
{
  enabled = m_segmentation.IsEnabled();
  min = m_segmentation.GetMin();
  max = m_segmentation.GetMax();
}

void CDocumentPipeline::ApplySegmentation()
{
  if (!m_frameLoaded)
    return;
  // Marked pixels' flags are no longer those of their raw values.
  if (m_segmentation.GetState().enabled)
    m_frames.rawValues.flagsStand = false;
  // Called with segmentation off as well, in which case flagsStand keeps its value.
  m_segmentation.Apply();
}

void CDocumentPipeline::ClearSegmentationFlags()
{
  m_frames.rawValues.flagsStand = false;
  // Takes away the two segmentation bits only, so pixels keep their other flags.
  ClearFlagBits(m_frames.pixelFlags, CDocumentSegmentation::kAboveFlag | CDocumentSegmentation::kBelowFlag);
}

// ---- Rendering ----

void CDocumentPipeline::Render()
{
  if (!m_frameLoaded)
    return;
  m_renderer.Render();
  m_rendered = true;
}

void CDocumentPipeline::SetScaleOptions(int32_t mode, uint32_t plateau, uint8_t sharpness, int32_t linearIgnore,
                                        bool useLog)
{
  // One plateau goes to three stages and one ignore value to both ends of the linear stage,
  // whichever mode is chosen, so a later change of mode finds its stage already set.
  m_renderer.SetScaleMode(mode);
  m_renderer.GetPEStage().SetPlateau(plateau);
  m_renderer.GetAPEStage().SetPlateauValue(plateau);
  m_renderer.GetKivuStage().SetPlateau(plateau);
  m_renderer.GetKivuStage().SetSharpness(sharpness);
  m_renderer.GetLinearStage().SetIgnoreHigh(linearIgnore);
  m_renderer.GetLinearStage().SetIgnoreLow(linearIgnore);
  m_renderer.SetUseLog(useLog);
}

void CDocumentPipeline::GetScaleOptions(int32_t& mode, uint32_t& plateau, uint8_t& sharpness, int32_t& linearIgnore,
                                        bool& useLog) const
{
  // The stage accessors are not const, hence the cast; nothing but getters is called through it.
  CFrameRenderer& renderer = const_cast<CFrameRenderer&>(m_renderer);
  mode = renderer.GetScaleMode();
  // One stage answers for all, because SetScaleOptions gives them the same plateau. In the same
  // way the high end answers for both ends of the linear stage.
  plateau = renderer.GetPEStage().GetPlateau();
  sharpness = renderer.GetKivuStage().GetSharpness();
  linearIgnore = renderer.GetLinearStage().GetIgnoreHigh();
  useLog = renderer.GetUseLog();
}

void CDocumentPipeline::SetLevelAndSpan(int32_t mode, double min, double max)
{
  // Set before the bounds are checked, so a call with a NaN or infinite bound still changes the
  // mode and leaves the manual range alone.
  m_renderer.SetLevelAndSpanMode(mode);
  if (!std::isfinite(min) || !std::isfinite(max))
    return;
  const int32_t slot = GetValueUnitSlot();
  reduce::SUnitRanges& ranges = m_renderer.GetManualRanges();
  ranges.SetRange(slot, min, max, true);
  double imageMin = 0.0;
  double imageMax = 0.0;
  if (GetImageRange(imageMin, imageMax))
    UpdateRelativePositions(ranges, slot, imageMin, imageMax);
}

void CDocumentPipeline::GetLevelAndSpan(double& min, double& max) const
{
  min = m_renderer.GetLevelAndSpanMin();
  max = m_renderer.GetLevelAndSpanMax();
}

void CDocumentPipeline::GetScaleState(TScaleTable& values, std::array<uint8_t, kPaletteIndexes>& status,
                                      std::array<int32_t, kScaleCountsSize>& counts) const
{
  values = m_renderer.GetCurrentScaleTable();
  status = m_renderer.GetScaleStatus();
  counts = m_renderer.GetScaleCounts();
}

void CDocumentPipeline::GetScaleHistogram(std::vector<float>& values, std::vector<uint32_t>& counts,
                                          std::vector<uint8_t>& colours) const
{
  // The vectors are copied, so the caller's histogram does not change with the next render.
  values = m_renderer.GetHistogramValues();
  counts = m_renderer.GetHistogramCounts();
  colours = m_renderer.GetHistogramColors();
}

TypedImageView CDocumentPipeline::GetPaletteIndexImage() const
{
  const std::vector<uint8_t>& indexes = m_renderer.GetIndexImage();
  // The index image can be empty, or still have the size of an earlier recording. A view with the
  // present width and height would then reach past its end, so an empty view is returned.
  if (indexes.empty() || indexes.size() != m_frames.pixelCount)
    return TypedImageView{};
  // The view borrows the renderer's buffer and is valid only until that buffer is next rewritten
  // or resized. The view type takes a mutable pointer, hence the cast; the pixels are meant for
  // reading. With one byte per pixel the row length equals the width.
  return TypedImageView{EElementType::UInt8, const_cast<uint8_t*>(indexes.data()), m_frames.width, m_frames.height,
                        1, m_frames.width, indexes.size()};
}

void CDocumentPipeline::SetPalette(const reduce::CPalette& palette)
{
  // The constructor passes the member itself, which needs no copy.
  if (&palette != &m_palette)
    m_palette = palette;
  reduce::SRenderColors colors{};
  // If the palette yields no render colours, the new palette is kept while the compositor goes on
  // with its former colours.
  if (m_palette.GetRenderColors(colors))
    m_compositor.SetRenderColors(colors);
}

// ---- Compositing ----

bool CDocumentPipeline::ComposeImage(const TypedImageView& view)
{
  return m_frameLoaded && m_compositor.Compose(view);
}

void CDocumentPipeline::SetShowSaturationColors(bool show)
{
  // Repeating the present value does not reach the compositor.
  if (m_compositor.GetShowSaturationColors() != show)
    m_compositor.SetShowSaturationColors(show);
}

void CDocumentPipeline::SetQuvoFusionPipWindow(const CRect& window)
{
  // The corners may come in any order: left 200 and right 50 become left 50 and right 200, and top
  // and bottom likewise.
  m_compositor.SetPipWindow(CRect(std::min(window.left, window.right), std::min(window.top, window.bottom),
                                  std::max(window.left, window.right), std::max(window.top, window.bottom)));
}

void CDocumentPipeline::SetFusionLevelAndSpan(double min, double max)
{
  // A bound that is not finite drops the whole call, and the stored range stays.
  if (!std::isfinite(min) || !std::isfinite(max))
    return;
  const int32_t slot = GetValueUnitSlot();
  reduce::SUnitRanges& ranges = m_compositor.GetFusionRanges();
  ranges.SetRange(slot, min, max, true);
  double imageMin = 0.0;
  double imageMax = 0.0;
  if (GetImageRange(imageMin, imageMax))
    UpdateRelativePositions(ranges, slot, imageMin, imageMax);
}

void CDocumentPipeline::GetFusionLevelAndSpan(double& min, double& max)
{
  const int32_t slot = GetValueUnitSlot();
  reduce::SUnitRanges& ranges = m_compositor.GetFusionRanges();
  // The first of three sources: a range already stored for this unit wins, then the recording's
  // fusion object, then the image's extremes. What the later two yield is written to the table,
  // which is why this getter is not const.
  if (ranges.GetRange(slot, min, max))
    return;
  if (const auto fusion = m_frames.reduceObjects.FindTyped<reduce::CFusionReduceObject>(0, std::nullopt)) {
    // Level and span are raw numbers, so the two ends are worked out first and then converted to
    // the present unit. Level 12000 with span 3001 gives a half of 1500 by integer division, and
    // so 10500 and 13500.
    const uint32_t centre = fusion->GetLevel();
    const uint32_t half = fusion->GetSpan() / 2;
    float low = 0.0f;
    float high = 0.0f;
    uint8_t flag = 0;
    m_chain.ConvertValue(static_cast<float>(uint32_t(centre - half)), low, flag, 0);
    m_chain.ConvertValue(static_cast<float>(uint32_t(centre + half)), high, flag, 0);
    min = low;
    max = high;
    // Bounds that do not convert to finite numbers are still returned but not stored, so the next
    // call works them out again.
    if (std::isfinite(min) && std::isfinite(max))
      ranges.SetRange(slot, min, max, false);
    return;
  }
  double imageMin = 0.0;
  double imageMax = 0.0;
  // With neither a stored range nor a fusion object, the table's relative positions are turned
  // into bounds within the image's extremes, which needs a loaded frame.
  if (GetImageRange(imageMin, imageMax))
    ApplyRelativePositions(ranges, slot, imageMin, imageMax);
  ranges.GetRange(slot, min, max);
}

// ---- Object parameters ----

void CDocumentPipeline::SetObjectParameters(const reduce::CObjectParametersReduceObject& values)
{
  // Only these eight values are taken over; the stream and preset of the given object are ignored.
  m_overrideParameters.emissivity = values.emissivity;
  m_overrideParameters.distance = values.distance;
  m_overrideParameters.reflectedTemp = values.reflectedTemp;
  m_overrideParameters.atmosphereTemp = values.atmosphereTemp;
  m_overrideParameters.extOpticsTemp = values.extOpticsTemp;
  m_overrideParameters.extOpticsTransmission = values.extOpticsTransmission;
  m_overrideParameters.estAtmosphericTransmission = values.estAtmosphericTransmission;
  m_overrideParameters.relativeHumidity = values.relativeHumidity;
  // A recording without object parameters of its own gets an object for
  // the override; the reset takes it away again.
  if (!m_override)
    m_parametersCreated = m_frames.reduceObjects.GetObjectParameters(false) == nullptr;
  // From here on a further call skips the check above. By then the set holds the override's
  // object, which would pass for the recording's own and keep the reset from removing it.
  m_override = true;
  // Changes the parameters only; the picture follows once the frame is converted and rendered
  // again.
  m_frames.reduceObjects.TakeObjectParametersOverride(m_overrideParameters, m_savedParameters);
}

void CDocumentPipeline::ResetObjectParameters()
{
  // Without an override the recording's own values are in force already.
  if (!m_override)
    return;
  // Cleared so that the following reads no longer put the override in force.
  m_override = false;
  // An object made for the override is removed whole, since there are no earlier values to go back
  // to; otherwise the saved values return to the recording's object.
  if (m_parametersCreated)
    m_frames.reduceObjects.RemoveAllOfType(reduce::CObjectParametersReduceObject::ClassTypeId);
  else
    m_frames.reduceObjects.ApplyObjectParametersOverride(m_savedParameters);
  m_parametersCreated = false;
}

bool CDocumentPipeline::HasVisibleImage() const
{
  const auto source = reduce::FindSourceInfo(m_frames.reduceObjects, 0);
  // Reports what the source information of stream 0 states, and false when there is none; no
  // picture is looked up.
  return source != nullptr && source->hasVisualImage;
}

} // namespace qor::ir
