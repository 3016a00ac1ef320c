/*
 * Builds the masks of isotherm ROIs, by palette index or by value, measures the ROIs through them,
 * and carries value limits across a change of unit. Limits are held per value unit with a stale
 * flag each; a computing pass clears the flag of the current unit and records the scale table and
 * unit it ran with. For a unit change, the limits are saved as raw values first, then the
 * isotherms are invalidated, and after the switch the limits are restored for the new unit.
 * Restoring prefers the raw values and falls back to the recorded scale table.
 */
#include "qorir/document/IsothermStage.h"

#include "core/filter/ImageFilterChain.h"
#include "core/pixels/MinMax.h"
#include "core/pixels/TempConvert.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/roi/ThresholdMask.h"
#include "qorir/document/ImageCompositor.h"
#include "qorir/document/RoiMeasurementStage.h"

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

using reduce::EValueUnit;

// Relies on the temperature units having consecutive codes; a unit of another kind placed between
// them would be converted as a temperature.
bool IsTemperatureUnit(EValueUnit unit)
{
  return int32_t(unit) >= int32_t(EValueUnit::TemperatureC) && int32_t(unit) <= int32_t(EValueUnit::TemperatureR);
}

// Guards the per-unit arrays of a ROI, so it has to pass before a unit is used as an index.
bool IsValueUnit(EValueUnit unit)
{
  return int32_t(unit) >= 0 && int32_t(unit) < reduce::kValueUnitCount;
}

bool IsValueIsotherm(const reduce::SRoi& roi)
{
  return roi.type == reduce::ERoiType::Isotherm && roi.trackMode == reduce::ETrackMode::ByValue;
}

// Minimum and maximum of the value image's width x height values.
bool ValueRange(const SFrameBuffers& frames, double& lo, double& hi)
{
  const TypedImageView& v = frames.valueImage;
  const uint64_t count = uint64_t(frames.width) * frames.height;
  // The values are scanned as one flat run of width x height elements, so padded rows are refused:
  // padding would be read as values and the last rows missed.
  if (v.data == nullptr || count == 0 || v.width != frames.width || v.height != frames.height ||
      v.stride != v.width * uint64_t(GetElementSize(v.type)))
    return false;
  return VisitNumericElementType(v.type, [&]<class T>(std::type_identity<T>) {
    GetMinMax(static_cast<const T*>(v.data), count, &lo, &hi);
  });
}

} // namespace

CIsothermStage::CIsothermStage(SFrameBuffers* frames, reduce::CRoiList* rois, const IRenderResult* render,
                               CImageFilterChain* chain)
    : m_frames(frames), m_rois(rois), m_render(render), m_chain(chain)
{
}

// Dereferences the frame block, so callers check m_frames for null first.
reduce::EValueUnit CIsothermStage::CurrentUnit() const
{
  return reduce::ToValueUnit(m_frames->unit, m_frames->tempType);
}

// Fills a mask that already exists at frame size and never allocates one; false means the ROI
// should not be measured from it.
bool CIsothermStage::BuildMask(reduce::SRoi& roi, reduce::EValueUnit unit)
{
  const uint32_t width = m_frames->width, height = m_frames->height;
  if (!roi.HasMask() || roi.maskWidth != width || roi.maskHeight != height || roi.maskStride < width || width == 0)
    return false;
  if (roi.trackMode == reduce::ETrackMode::ByColor) {
    // A bound that is switched off is overwritten with the end of the index range, so the stored
    // colour is lost.
    if (!roi.useMin)
      roi.minColor = 0;
    if (!roi.useMax)
      roi.maxColor = 255;
    if (m_render == nullptr || m_render->GetIndexImage().size() < uint64_t(width) * height)
      return false;
    const uint8_t* index = m_render->GetIndexImage().data();
    const uint8_t lo = roi.minColor, hi = roi.maxColor;
    for (uint32_t y = 0; y < height; ++y) {
      uint8_t* mask = roi.mask.get() + uint64_t(y) * roi.maskStride;
      const uint8_t* row = index + uint64_t(y) * width;
      // Both bounds are inclusive: with lo 100 and hi 120, indexes 100 and 120 give 1 and 121
      // gives 0. If lo exceeds hi the mask is empty.
      for (uint32_t x = 0; x < width; ++x)
        mask[x] = uint8_t(row[x] >= lo && row[x] <= hi);
    }
    return true;
  }
  if (!IsValueUnit(unit))
    return false;
  const std::size_t u = std::size_t(unit);
  const reduce::SRoiPtr image = m_rois->GetImageRoi();
  // An open limit follows the whole image's extreme, so the image ROI's statistics must already be
  // those of the current frame. Without an image ROI the held limit stays.
  if (!roi.useMin && image)
    roi.isothermMin[u] = image->stats.rawMinValue;
  if (!roi.useMax && image)
    roi.isothermMax[u] = image->stats.rawMaxValue;
  return reduce::UpdateIsothermMask(m_frames->valueImage, roi, unit);
}

void CIsothermStage::Measure(reduce::SRoi& roi)
{
  CRoiMeasurementStage::ComputeValueStatistics(roi, *m_frames, false);
  CRoiMeasurementStage::ComputePhysicalMeasures(roi, *m_frames, false);
}

void CIsothermStage::ComputeIsotherm(uint32_t index)
{
  if (m_frames == nullptr || m_rois == nullptr)
    return;
  const reduce::SRoiPtr roi = m_rois->GetRoi(index);
  if (!roi || roi->type != reduce::ERoiType::Isotherm)
    return;
  // When no mask could be built, the earlier measurements stay in place.
  if (BuildMask(*roi, CurrentUnit()))
    Measure(*roi);
}

void CIsothermStage::ComputeIsotherms(int32_t selector)
{
  if (m_frames == nullptr || m_rois == nullptr)
    return;
  const EValueUnit unit = CurrentUnit();
  static const TScaleTable kNoTable{};
  const TScaleTable& table = m_render != nullptr ? m_render->GetCurrentScaleTable() : kNoTable;
  for (uint32_t i = 0; i < m_rois->GetRoiCount(); ++i) {
    const reduce::SRoiPtr roi = m_rois->GetRoi(i);
    if (!roi || roi->type != reduce::ERoiType::Isotherm)
      continue;
    // A selector outside these three admits no ROI, yet the snapshot below is still taken.
    const bool admitted = selector == kAllIsotherms ||
                          (selector == kColorIsotherms && roi->trackMode == reduce::ETrackMode::ByColor) ||
                          (selector == kValueIsotherms && roi->trackMode == reduce::ETrackMode::ByValue);
    if (!admitted)
      continue;
    const bool built = BuildMask(*roi, unit);
    // Done after BuildMask, which may have replaced open limits with the image's extremes; the
    // scale positions must come from the final limits. It does not depend on the mask having been
    // built.
    if (IsValueUnit(unit)) {
      const std::size_t u = std::size_t(unit);
      roi->isothermValueStale[u] = false;
      if (m_render != nullptr) {
        roi->minValueScaled = ScaleValueToIndex(roi->isothermMin[u], table);
        roi->maxValueScaled = ScaleValueToIndex(roi->isothermMax[u], table);
      }
    }
    if (built)
      Measure(*roi);
  }
  m_invalidated = false;
  m_snapshotTempType = int32_t(m_frames->tempType);
  m_snapshotUnit = int32_t(m_frames->unit);
  m_scaleSnapshot = table;
  m_snapshotValid = true;
}

// For a stale temperature unit, the first temperature unit that is still fresh is converted
// instead; with only TemperatureC fresh, a request for TemperatureR converts the TemperatureC
// limits. Otherwise the held limits are handed out even if stale, and false tells the caller so.
// An invalid unit leaves both outputs untouched.
bool CIsothermStage::GetValueIsothermLimits(const reduce::SRoi& roi, reduce::EValueUnit unit, double& low,
                                            double& high) const
{
  if (!IsValueUnit(unit))
    return false;
  const std::size_t u = std::size_t(unit);
  if (roi.isothermValueStale[u] && IsTemperatureUnit(unit)) {
    for (int32_t t = int32_t(EValueUnit::TemperatureC); t <= int32_t(EValueUnit::TemperatureR); ++t) {
      if (roi.isothermValueStale[std::size_t(t)])
        continue;
      double values[2] = {roi.isothermMin[std::size_t(t)], roi.isothermMax[std::size_t(t)]};
      reduce::ConvertTemperatureValues(values, 2, reduce::ValueUnitToTempType(EValueUnit(t)),
                               reduce::ValueUnitToTempType(unit));
      low = values[0];
      high = values[1];
      return true;
    }
  }
  low = roi.isothermMin[u];
  high = roi.isothermMax[u];
  return !roi.isothermValueStale[u];
}

// Must run while the chain still converts to the old unit and before InvalidateIsotherms: once all
// units are stale there are no limits to invert.
void CIsothermStage::SaveValueIsothermLimits(reduce::EValueUnit unit)
{
  m_savedLimits.clear();
  if (m_rois == nullptr)
    return;
  for (const reduce::SRoiPtr& roi : m_rois->rois) {
    if (!roi || !IsValueIsotherm(*roi))
      continue;
    SIsothermRawLimits limits;
    double low = 0.0, high = 0.0;
    if (m_chain != nullptr && m_chain->IsInvertible() && GetValueIsothermLimits(*roi, unit, low, high)) {
      uint8_t flag = 0;
      const float lowValue = float(low), highValue = float(high);
      // The range is kept beside the raw value because the way back through ConvertValue needs the
      // same one.
      limits.lowRange = m_chain->GetRangeForValue(lowValue);
      limits.highRange = m_chain->GetRangeForValue(highValue);
      const bool lowOk = m_chain->InvertValueToRaw(lowValue, limits.lowRaw, flag, limits.lowRange);
      const bool highOk = m_chain->InvertValueToRaw(highValue, limits.highRaw, flag, limits.highRange);
      limits.valid = lowOk && highOk && std::isfinite(limits.lowRaw) && std::isfinite(limits.highRaw);
    }
    m_savedLimits[roi.get()] = limits;
  }
}

// Touches only value isotherms whose limits for this unit are stale, so it takes effect after
// InvalidateIsotherms. The saved limits are used up by one call, even one that returns early.
void CIsothermStage::RestoreValueIsothermLimits(reduce::EValueUnit unit)
{
  if (m_rois == nullptr || m_frames == nullptr || !IsValueUnit(unit)) {
    m_savedLimits.clear();
    return;
  }
  const std::size_t u = std::size_t(unit);
  const EValueUnit snapshotUnit =
      reduce::ToValueUnit(EUnit(m_snapshotUnit), ETempType(m_snapshotTempType));
  for (const reduce::SRoiPtr& roi : m_rois->rois) {
    if (!roi || !IsValueIsotherm(*roi) || !roi->isothermValueStale[u])
      continue;
    const auto saved = m_savedLimits.find(roi.get());
    bool restored = false;
    if (saved != m_savedLimits.end() && saved->second.valid && m_chain != nullptr) {
      const SIsothermRawLimits& limits = saved->second;
      float low = 0.0f, high = 0.0f;
      uint8_t flag = 0;
      // Both limits must convert before either is stored, so a ROI never gets one new and one old
      // limit.
      if (m_chain->ConvertValue(limits.lowRaw, low, flag, limits.lowRange) &&
          m_chain->ConvertValue(limits.highRaw, high, flag, limits.highRange)) {
        roi->isothermMin[u] = low;
        roi->isothermMax[u] = high;
        restored = true;
      }
    }
    if (!restored && m_snapshotValid) {
      // The stored scale positions on the table they were taken from.
      double values[2] = {ScaleIndexToValue(roi->minValueScaled, m_scaleSnapshot),
                          ScaleIndexToValue(roi->maxValueScaled, m_scaleSnapshot)};
      if (snapshotUnit == unit) {
        restored = true;
      } else if (IsTemperatureUnit(snapshotUnit) && IsTemperatureUnit(unit)) {
        reduce::ConvertTemperatureValues(values, 2, reduce::ValueUnitToTempType(snapshotUnit),
                                 reduce::ValueUnitToTempType(unit));
        restored = true;
      } else {
        // Another kind of unit: the same places relative to the old scale,
        // laid over the new frame's value range.
        const double first = m_scaleSnapshot[0], span = m_scaleSnapshot[kScaleTableSize - 1] - first;
        double lo = 0.0, hi = 0.0;
        // A zero span would divide by zero below.
        if (span != 0.0 && std::isfinite(span) && ValueRange(*m_frames, lo, hi)) {
          // With an old scale from 20 to 40, a limit of 25 lies a quarter of the way up; over new
          // values from 1000 to 5000 it becomes 1000 + 4000 * 0.25 = 2000.
          for (double& v : values)
            v = lo + (hi - lo) * ((v - first) / span);
          restored = true;
        }
      }
      if (restored) {
        roi->isothermMin[u] = values[0];
        roi->isothermMax[u] = values[1];
      }
    }
    roi->isothermValueStale[u] = false;
  }
  m_savedLimits.clear();
}

// Only the flags change: the limit numbers and scale positions remain for a later restore. Colour
// isotherms are marked too, and m_invalidated holds until the next ComputeIsotherms pass.
void CIsothermStage::InvalidateIsotherms()
{
  if (m_rois != nullptr)
    for (const reduce::SRoiPtr& roi : m_rois->rois)
      if (roi && roi->type == reduce::ERoiType::Isotherm)
        roi->isothermValueStale.fill(true);
  m_invalidated = true;
}

} // namespace qor::ir
