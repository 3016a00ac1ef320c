/*
 * Turns the frame block's filtered frame into a palette-index image, a histogram, a scale table
 * and per-index status bits. Render takes a histogram counted earlier or counts one, finds the
 * range, hands both to the stage of the scale mode through RenderInRange, and folds the pixel
 * flags into the status last, because that pass reads the finished indexes. RenderAhead runs the
 * same path with the frame's own extremes and leaves Render to confirm or undo it. When a float
 * frame was converted from counted raw values, the histogram, the extremes, the PE stage and the
 * status can work per distinct value instead of per pixel.
 */
#include "core/render/FrameRenderer.h"

#include "core/kernels/plot/Histogram.h"
#include "core/pixels/FloatToInt.h"
#include "core/pixels/MinMax.h"
#include "core/pixels/ParallelChoice.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace qor::ir {

namespace {

// The largest value span x bin factor may reach: the bins run to 65535 and
// a computed factor puts the top of the range at 65534.
constexpr double kMaxBinnedSpan = 65534.0;

// Pixels per task of the status pass.
constexpr uint32_t kStatusChunk = 1u << 16;

} // namespace

// The KIVU stage refuses to render until SetUp has run, so the set-up is done here, before a frame
// can arrive. Linear starts with no ignored pixels and thus holds no lists.
CFrameRenderer::CFrameRenderer(SFrameBuffers* frames, reduce::CRoiList* rois, const SSegmentationRanges* segmentation)
    : m_frames(frames), m_rois(rois), m_segmentation(segmentation)
{
  m_pe.SetUp();
  m_pe.SetPlateau(2);
  m_kivu.SetUp();
  m_kivu.SetPlateau(2);
  m_kivu.SetSharpness(5);
  // The APE tables come with the first APE frame.
  m_ape.SetPlateauValue(2);
  m_linear.Init(0, 0);
}

// Key into the range tables, derived from the frame block at each call, so a manual range read or
// stored belongs to the unit of the frame now in the block. The bin factor goes by the block's own
// unit instead.
int32_t CFrameRenderer::ValueUnit() const
{
  return int32_t(reduce::ToValueUnit(m_frames->unit, m_frames->tempType));
}

double CFrameRenderer::GetManualMinimum() const
{
  double min = 0.0, max = 0.0;
  m_manualRanges.GetRange(ValueUnit(), min, max);
  return min;
}

double CFrameRenderer::GetManualMaximum() const
{
  double min = 0.0, max = 0.0;
  m_manualRanges.GetRange(ValueUnit(), min, max);
  return max;
}

// The table stores both ends together, so the other end is read first and written back: with 10 to
// 40 stored, a new minimum of 15 stores 15 to 40.
void CFrameRenderer::SetManualMinimum(double value)
{
  const int32_t unit = ValueUnit();
  double min = 0.0, max = 0.0;
  m_manualRanges.GetRange(unit, min, max);
  m_manualRanges.SetRange(unit, value, max, true);
}

void CFrameRenderer::SetManualMaximum(double value)
{
  const int32_t unit = ValueUnit();
  double min = 0.0, max = 0.0;
  m_manualRanges.GetRange(unit, min, max);
  m_manualRanges.SetRange(unit, min, value, true);
}

void CFrameRenderer::SetLockScale(bool lock)
{
  // A repeated lock must not copy again: that would replace a table given through SetScaleTable
  // since the lock was turned on.
  if (lock == m_lockScale)
    return;
  m_lockScale = lock;
  if (lock)
    CopyScaleTable(m_lockedScaleTable, m_currentScaleTable);
}

// Writing both tables makes the new one take effect at the next render in a locked scale as well
// as in custom mode. Turning the lock on later overwrites the locked copy only.
void CFrameRenderer::SetScaleTable(const TScaleTable& table)
{
  CopyScaleTable(m_lockedScaleTable, table);
  CopyScaleTable(m_customScaleTable, table);
}

void CFrameRenderer::SetUseLog(bool useLog)
{
  if (useLog == m_useLog)
    return;
  m_useLog = useLog;
  m_pe.SetUseLog(useLog);
  m_linear.SetUseLog(useLog);
  m_kivu.SetUseLog(useLog);
  m_ape.SetUseLog(useLog);
}

// Picks a first factor by unit, refuses one that is not finite and positive, then lowers it until
// span x factor fits the bins. The output may be written even when the result is false, so use it
// only after true.
bool CFrameRenderer::ComputeBinFactor(int32_t unit, EElementType rawType, double min, double max, bool fullRange,
                                      int32_t bitDepth, float& factor)
{
  const double span = max - min;
  switch (unit) {
  case UnitCounts:
    if (rawType != EElementType::UInt16)
      return false;
    factor = 1.0f;
    break;
  case UnitRadianceUser:
  case UnitRadianceFactory:
    // A span of 2 gives 8191 for a 14-bit source and 32767 with the full range. A zero span
    // divides to infinity and a reversed one gives a negative factor; both are refused below.
    factor = static_cast<float>((fullRange || bitDepth > 14 ? 65534.0 : 16382.0) / span);
    break;
  case UnitTemperatureUser:
  case UnitObjectSignal:
  case UnitTemperatureFactory:
    // A flat range gets factor 1 here, unlike radiance, where a zero span ends in false.
    if (max == min) {
      factor = 1.0f;
    } else {
      // A span of 100 gives r = 655.34 with a log10 of about 2.8, so p = 2 and the factor is 100:
      // the range then covers 10000 bins. INT32_MIN is taken as no usable exponent and leads to
      // factor 0, refused below.
      const float r = static_cast<float>(kMaxBinnedSpan / span);
      const int32_t p = TruncI32(std::floor(std::log10(r)));
      // A span beyond 65534 (p below 0) takes a power below 1; 10^p never
      // exceeds r, so the range still fits the bins.
      factor = p == INT32_MIN ? 0.0f : static_cast<float>(std::pow(10.0, p));
    }
    break;
  default:
    return false;
  }
  if (!std::isfinite(factor) || !(factor > 0.0f))
    return false;
  // Counts from 0 to 65535 at factor 1 would reach 65535, so the factor drops to about 0.99998.
  // The quotient is rounded to float and may land just above the limit; stepping to the next
  // smaller float brings it back under.
  if (std::isfinite(span) && span > 0.0 && span * factor > kMaxBinnedSpan) {
    factor = static_cast<float>(kMaxBinnedSpan / span);
    while (factor > 0.0f && span * factor > kMaxBinnedSpan)
      factor = std::nextafter(factor, 0.0f);
  }
  return factor > 0.0f;
}

// The stages live from frame to frame, so a factor that does not apply has to be cleared, or the
// previous frame's would still scale this one. The range is read from m_levelAndSpanMin and
// m_levelAndSpanMax, which must be stored before the call.
template <class Stage>
void CFrameRenderer::SetBinFactor(Stage& stage, bool filtered)
{
  const SFrameBuffers& fb = *m_frames;
  int32_t bitDepth = 16;
  // Without source information the depth stays 16, which selects the full 65534 for radiance.
  if (const auto info = reduce::FindSourceInfo(fb.reduceObjects, 0))
    bitDepth = info->adBits;
  float factor = 1.0f;
  const bool applies = !filtered && ComputeBinFactor(fb.unit, fb.elementType, m_levelAndSpanMin, m_levelAndSpanMax,
                                                     fb.superframe || fb.ownRangeMap, bitDepth, factor);
  if constexpr (std::is_same_v<Stage, CAPERenderer>) {
    if (applies)
      stage.SetScaleFactor(factor);
    else
      stage.ClearScaleFactor();
  } else {
    if (applies)
      stage.SetExternalScale(factor);
    else
      stage.ClearExternalScale();
  }
}

bool CFrameRenderer::FindRange(int32_t valueUnit, double& min, double& max) const
{
  switch (ELevelAndSpan(m_levelAndSpanMode)) {
  case ELevelAndSpan::Manual:
    m_manualRanges.GetRange(valueUnit, min, max);
    return true;
  case ELevelAndSpan::FromSegmentation:
    if (m_segmentation && m_segmentation->enabled) {
      m_segmentation->ranges.GetRange(valueUnit, min, max);
      return true;
    }
    break;
  case ELevelAndSpan::FromActiveROI: {
    // ROI 0 standing in for the active ROI still gives minValue and maxValue here, not the raw
    // extremes that the automatic mode reads from the same ROI.
    reduce::SRoiPtr roi = m_rois ? m_rois->GetActiveRoi() : nullptr;
    if (!roi || roi->type == reduce::ERoiType::Isotherm)
      roi = m_rois ? m_rois->GetRoi(0) : nullptr;
    if (!roi)
      return false;
    min = roi->stats.minValue;
    max = roi->stats.maxValue;
    return true;
  }
  default:
    break;
  }
  const reduce::SRoiPtr image = m_rois ? m_rois->GetRoi(0) : nullptr;
  if (!image)
    return false;
  min = image->stats.rawMinValue;
  max = image->stats.rawMaxValue;
  return true;
}

// ORs each pixel's flag byte into the entry of its palette index: two pixels of index 7 with flags
// 1 and 4 give status 5. Missing or too short flags leave all entries 0.
void CFrameRenderer::UpdateStatus()
{
  m_scaleStatus.fill(0);
  const SFrameBuffers& fb = *m_frames;
  const uint32_t n = uint32_t(m_indexImage.size());
  const uint8_t* flags = static_cast<const uint8_t*>(fb.pixelFlags.data);
  const uint8_t* indexOfRaw = m_indexesOfRaw;
  // Taken once and cleared before the early returns; a pointer kept for the next frame would
  // describe the indexes of another picture.
  m_indexesOfRaw = nullptr;
  if (n == 0 || !flags || fb.pixelFlags.byteSize < n)
    return;
  const SRawValueCounts& raw = fb.rawValues;
  if (indexOfRaw != nullptr && raw.flagsStand && raw.valid && raw.pixels == n) {
    // Every pixel's index and flags follow from its raw value: OR-ing is
    // order-free, so once per present raw value gives the same bits.
    for (uint32_t r = raw.first; r <= raw.last && raw.first <= raw.last; ++r)
      if (raw.counts[r] != 0)
        m_scaleStatus[indexOfRaw[r]] |= raw.flags[r];
    return;
  }
  const uint8_t* index = m_indexImage.data();
  // Rounded up, so 100000 pixels make 2 chunks: 65536 pixels and the remaining 34464.
  const uint32_t chunks = (n + kStatusChunk - 1) / kStatusChunk;
  uint8_t* const status = m_scaleStatus.data();
  static CParallelChoice choice;
  choice.Run(chunks, n, [&](uint64_t first, uint64_t last) {
    // Four tables, so that runs of one index do not wait on each other's
    // updates; OR-ing is order-free, so the chunks merge in any order.
    uint8_t local[4 * kPaletteIndexes] = {};
    for (uint32_t c = uint32_t(first); c != uint32_t(last); ++c) {
      const uint32_t end = std::min(n, (c + 1) * kStatusChunk);
      uint32_t i = c * kStatusChunk;
      // Most flag bytes are 0 and change nothing: eight such pass at once.
      for (; i + 8 <= end; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, flags + i, 8);
        if (eight == 0)
          continue;
        for (uint32_t k = i; k < i + 8; ++k)
          local[(k & 3) * kPaletteIndexes + index[k]] |= flags[k];
      }
      for (; i < end; ++i)
        local[(i & 3) * kPaletteIndexes + index[i]] |= flags[i];
    }
    for (uint32_t k = 0; k < kPaletteIndexes; ++k) {
      const uint8_t bits = uint8_t(local[k] | local[kPaletteIndexes + k] | local[2 * kPaletteIndexes + k] |
                                   local[3 * kPaletteIndexes + k]);
      // Tasks running side by side may merge into the same byte, which needs the atomic OR.
      // Relaxed order is enough, because no other data is published through these bits.
      if (bits != 0)
        std::atomic_ref<uint8_t>(status[k]).fetch_or(bits, std::memory_order_relaxed);
    }
  });
}

namespace {

// The frame the stages render: the filtered frame when it holds the block's
// pixels (a frame that does not is rendered by no stage).
TypedPointer FrameToRender(const SFrameBuffers& fb)
{
  // The stride must equal the row's bytes exactly: the stages get a bare pointer with width and
  // height, so padding would shift the rows after the first.
  const TypedImageView& view = fb.filteredFrame;
  const bool covers = view.data && view.width == fb.width && view.height == fb.height && view.planes >= 1 &&
                      view.stride == fb.width * uint64_t(GetElementSize(view.type)) &&
                      view.byteSize >= view.stride * fb.height;
  return TypedPointer{covers ? view.data : nullptr, covers ? view.type : EElementType::none};
}

// The frame block's raw value counts when they stand for the frame to render
// (a float frame converted from them, nothing between), are plain and hold
// no more values than the frame has pixels; else null (the per-pixel road).
const SRawValueCounts* RawValuesOf(const SFrameBuffers& fb, const TypedPointer& frame)
{
  const SRawValueCounts& counts = fb.rawValues;
  // For 160 x 120 = 19200 pixels, raw values from 0 to 19199 pass the last test below, while 0 to
  // 19200 is one value too many.
  const uint32_t n = uint32_t(fb.width) * fb.height;
  if (!UsesRawValues() || frame.type != EElementType::Flt32 || fb.filteredFrame.data != fb.convertedFrame.data ||
      !counts.StandsFor(frame.data, n) || counts.raw == nullptr || counts.first > counts.last ||
      counts.last - counts.first >= n)
    return nullptr;
  return &counts;
}

SRawValueFrame ViewOf(const SRawValueCounts& counts)
{
  return SRawValueFrame{counts.raw, counts.counts.get(), counts.values.get(), counts.first, counts.last};
}

// One switch for all renderers of the process; relaxed access suffices since it guards no other
// data.
std::atomic<bool> g_useRawValues{true};

} // namespace

void SetUseRawValues(bool use) noexcept
{
  g_useRawValues.store(use, std::memory_order_relaxed);
}

bool UsesRawValues() noexcept
{
  return g_useRawValues.load(std::memory_order_relaxed);
}

void CFrameRenderer::CountHistogram()
{
  const SFrameBuffers& fb = *m_frames;
  const TypedPointer frame = FrameToRender(fb);
  if (const SRawValueCounts* raw = RawValuesOf(fb, frame))
    ComputeHistogramOfValues(raw->values.get(), raw->counts.get(), raw->first, raw->last, raw->pixels,
                             m_histogramCounts.data(), m_histogramValues.data(), false, 0.0, 0.0, kHistogramClasses);
  else
    ComputeHistogramTyped(frame, fb.width, fb.height, nullptr, 0, m_histogramCounts.data(), m_histogramValues.data(),
                          false, 0.0, 0.0, kHistogramClasses);
  // Lets the next Render skip its own count. Render clears the flag again, so one count serves one
  // frame.
  m_histogramCounted = true;
}

// Counts only the histogram when the coming range cannot be foreseen or the stage may carry state
// from frame to frame, since a discarded picture would then leave its mark on the next one.
void CFrameRenderer::RenderAhead()
{
  m_renderedAhead = false;
  const SFrameBuffers& fb = *m_frames;
  const uint32_t width = fb.width;
  const uint32_t height = fb.height;
  const uint32_t n = width * height;
  const TypedPointer frame = FrameToRender(fb);
  const bool stateless = m_scaleMode == int32_t(EScaleMode::PE) || m_scaleMode == int32_t(EScaleMode::Linear);
  if (m_lockScale || !stateless || m_levelAndSpanMode != int32_t(ELevelAndSpan::FromImage) || m_rois == nullptr ||
      m_rois->GetRoi(0) == nullptr || frame.data == nullptr || n == 0) {
    CountHistogram();
    return;
  }
  // The frame's extremes, scanned as the histogram scans them when it finds
  // its range itself; the histogram then takes them as given.
  float lo = 0.0f;
  float hi = 0.0f;
  bool scanned = false;
  const SRawValueCounts* raw = RawValuesOf(fb, frame);
  if (raw != nullptr) {
    // Plain values: the extremes of the present values are the scan's.
    scanned = ExtremesOfValues(raw->values.get(), raw->counts.get(), raw->first, raw->last, lo, hi);
  } else VisitNumericElementType(frame.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    // No stage renders uint64 frames, so they stay unscanned and get the histogram alone.
    if constexpr (!std::is_same_v<T, uint64_t>) {
      GetMinMax<T, float>(static_cast<const T*>(frame.data), n, &lo, &hi);
      scanned = true;
    }
  });
  if (!scanned) {
    CountHistogram();
    return;
  }
  // RenderInRange writes through the image's data pointer without sizing it, so the size is
  // settled first.
  if (m_indexImage.size() != n)
    m_indexImage.assign(n, 0);
  if (raw != nullptr)
    ComputeHistogramOfValues(raw->values.get(), raw->counts.get(), raw->first, raw->last, raw->pixels,
                             m_histogramCounts.data(), m_histogramValues.data(), true, double(lo), double(hi),
                             kHistogramClasses);
  else
    ComputeHistogramTyped(frame, width, height, nullptr, 0, m_histogramCounts.data(), m_histogramValues.data(), true,
                          double(lo), double(hi), kHistogramClasses);
  // A Render that keeps the picture returns before it would clear this flag, so true would carry
  // over to the following frame and suppress its count.
  m_histogramCounted = false;
  // Saved before RenderInRange overwrites them. The old range is Render's fallback when no ROI
  // gives one, so a discarded picture must leave no trace in it.
  m_levelAndSpanMinBefore = m_levelAndSpanMin;
  m_levelAndSpanMaxBefore = m_levelAndSpanMax;
  m_manualRangesBefore = m_manualRanges;
  RenderInRange(ValueUnit(), double(lo), double(hi), true);
  m_renderedAhead = true;
}

void CFrameRenderer::Render()
{
  if (m_renderedAhead) {
    m_renderedAhead = false;
    double min = 0.0;
    double max = 0.0;
    // Bits are compared rather than values, so 0.0 and -0.0 count as different and a NaN matches
    // an identical NaN.
    if (FindRange(ValueUnit(), min, max) && std::bit_cast<uint64_t>(min) == std::bit_cast<uint64_t>(m_levelAndSpanMin) &&
        std::bit_cast<uint64_t>(max) == std::bit_cast<uint64_t>(m_levelAndSpanMax))
      return;
    m_levelAndSpanMin = m_levelAndSpanMinBefore;
    m_levelAndSpanMax = m_levelAndSpanMaxBefore;
    m_manualRanges = m_manualRangesBefore;
  }
  const SFrameBuffers& fb = *m_frames;
  const uint32_t width = fb.width;
  const uint32_t height = fb.height;
  const uint32_t n = width * height;
  const TypedPointer frame = FrameToRender(fb);

  if (m_indexImage.size() != n)
    m_indexImage.assign(n, 0);
  uint8_t* out = m_indexImage.data();

  // The stages read the class values to fill m_histogramColors, so the histogram has to be ready
  // before them.
  if (!m_histogramCounted)
    CountHistogram();
  m_histogramCounted = false;

  if (m_lockScale) {
    BuildCustomScaleIndexes(m_lockedScaleTable, out, frame, width, height, m_histogramValues, m_histogramColors,
                            &m_currentScaleTable, nullptr);
    UpdateStatus();
    return;
  }

  const int32_t valueUnit = ValueUnit();
  // Starting from the last range means that a failed search renders with that range again.
  double min = m_levelAndSpanMin, max = m_levelAndSpanMax;
  const bool haveRange = FindRange(valueUnit, min, max);
  RenderInRange(valueUnit, min, max, haveRange);
}

// Expects the index image sized and the histogram counted. The range is stored before the stage is
// chosen, because SetBinFactor and the stage calls take it from the members.
void CFrameRenderer::RenderInRange(int32_t valueUnit, double min, double max, bool haveRange)
{
  const SFrameBuffers& fb = *m_frames;
  const uint32_t width = fb.width;
  const uint32_t height = fb.height;
  const TypedPointer frame = FrameToRender(fb);
  uint8_t* out = m_indexImage.data();
  if (haveRange) {
    m_levelAndSpanMin = min;
    m_levelAndSpanMax = max;
    // Storing an automatic range lets a switch to Manual start from what was last shown. In Manual
    // mode the range came from this table, so writing it back would only make the other units
    // stale.
    if (m_levelAndSpanMode != int32_t(ELevelAndSpan::Manual))
      m_manualRanges.SetRange(valueUnit, min, max, true);
  }

  // The two views share one buffer while no filter has replaced the values; with different
  // pointers SetBinFactor clears the factor.
  const bool filtered = fb.filteredFrame.data != fb.convertedFrame.data;
  double* legend = m_currentScaleTable.data();
  int32_t* counts = m_scaleCounts.data();
  const double lo = m_levelAndSpanMin;
  const double hi = m_levelAndSpanMax;
  switch (EScaleMode(m_scaleMode)) {
  case EScaleMode::PE:
    SetBinFactor(m_pe, filtered);
    if (const SRawValueCounts* raw = RawValuesOf(fb, frame)) {
      // The index table comes from the PE stage and is passed on only after success; UpdateStatus
      // uses it up before that stage renders again.
      if (m_pe.RenderRawValues(out, frame, ViewOf(*raw), width, height, m_histogramValues, m_histogramColors, lo, hi,
                               legend, counts))
        m_indexesOfRaw = m_pe.GetRawValueIndexes();
    } else
      m_pe.Render(out, frame, width, height, m_histogramValues, m_histogramColors, lo, hi, legend, counts);
    break;
  case EScaleMode::KIVU:
    SetBinFactor(m_kivu, filtered);
    m_kivu.Render(out, frame, width, height, m_histogramValues, m_histogramColors, lo, hi, legend, counts);
    break;
  case EScaleMode::APE:
    SetBinFactor(m_ape, filtered);
    // If the first allocation fails, the index image stays as it was and the status pass still
    // runs.
    if (m_ape.IsAllocated() || m_ape.Allocate())
      m_ape.BuildPaletteIndexes(out, frame, width, height, m_histogramValues, m_histogramColors, true, lo, hi, legend,
                                counts);
    break;
  case EScaleMode::Custom:
    BuildCustomScaleIndexes(m_customScaleTable, out, frame, width, height, m_histogramValues, m_histogramColors,
                            &m_currentScaleTable, counts);
    break;
  default:
    m_linear.Render(out, frame, width, height, m_histogramValues, m_histogramColors, lo, hi, legend, counts);
    break;
  }
  UpdateStatus();
}

} // namespace qor::ir
