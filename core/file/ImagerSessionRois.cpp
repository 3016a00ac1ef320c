// ROI evaluation on the current values: statistics, area and length in
// object space, ROIs with their own emissivity or distance, and isotherms
// whose bounds are kept per value unit and carried across unit changes.

#include "core/file/ImagerSession.h"

#include "core/reduce/FOVReduceObject.h"
#include "core/roi/Stats.h"
#include "core/roi/ThresholdMask.h"

#include <cmath>

namespace qor::file {

using reduce::CObjectParametersReduceObject;
using reduce::ERoiType;
using reduce::EValueUnit;
using reduce::SRoi;
using reduce::SRoiPtr;

namespace {

// Relies on the temperature units lying side by side in EValueUnit. GetIsothermValues walks the
// same span.
bool IsTemperatureSlot(int32_t slot)
{
  return slot >= int32_t(EValueUnit::TemperatureC) && slot <= int32_t(EValueUnit::TemperatureR);
}

// Length of a line ROI's bounding box, one pixel counting as no extent. The
// x extent is scaled by the horizontal pixel size, the y extent by the
// vertical one (MultiLine below pairs them the same way).
double LineLength(const reduce::CStats& stats, double sizeX, double sizeY)
{
  // A box 4 pixels wide and 1 high counts as 4 by 0, so with sizeX at 0.5 the length is 2.
  const double ex = stats.boxWidth == 1 ? 0.0 : double(stats.boxWidth);
  const double ey = stats.boxHeight == 1 ? 0.0 : double(stats.boxHeight);
  return std::sqrt((ex * sizeX) * (ex * sizeX) + (ey * sizeY) * (ey * sizeY));
}

// Each segment counts both of its end pixels, so a shared corner counts twice: (0,0), (3,0), (3,4)
// with pixel sizes of 1 give 4 + 5 = 9. Fewer than two points give 0.
double PolylineLength(const std::vector<reduce::SRoiPoint>& points, double sizeX, double sizeY)
{
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    float dx = std::fabs(float(points[i].x - points[i - 1].x)) + 1.0f;
    float dy = std::fabs(float(points[i].y - points[i - 1].y)) + 1.0f;
    // A coordinate that does not change comes out as 1 after the added pixel. It is put back to 0
    // so that a horizontal or vertical segment gets no extent across its direction.
    if (dx <= 1.0001f)
      dx = 0.0f;
    if (dy <= 1.0001f)
      dy = 0.0f;
    length += std::sqrt((dx * sizeX) * (dx * sizeX) + (dy * sizeY) * (dy * sizeY));
  }
  return length;
}

// Needs finished statistics, since it reads the pixel count, the sum and the box. Without a valid
// field of view or valid parameters the results are zeroed, so none linger from an earlier
// evaluation, and fovValid tells such zeros from measured ones.
void SetGeometry(SRoi& roi, const reduce::CFOVReduceObject* fov, const CObjectParametersReduceObject* parameters,
                 bool withLength)
{
  reduce::CStats& stats = roi.stats;
  if (fov == nullptr || parameters == nullptr || !fov->valid || !parameters->valid) {
    stats.pixelArea = 0.0;
    stats.area = 0.0;
    stats.intensity = 0.0;
    stats.length = 0.0;
    stats.fovValid = false;
    return;
  }
  const double distance = roi.useDistance ? roi.distance : double(parameters->distance);
  // Field of view in micro-radians per pixel, distance in centimetres: the
  // pixel sizes are centimetres, the areas square centimetres.
  const double d = distance * 100.0;
  // At 2 m, d is 200; 1000 micro-radians give 200 * 1000 / 1000000 = 0.2 cm. With the same size
  // vertically a pixel covers 0.04 square centimetres, and 50 pixels cover 2.
  const double sizeX = d * fov->ihfov / 1000000.0;
  const double sizeY = d * fov->ivfov / 1000000.0;
  stats.pixelArea = sizeX * sizeY;
  stats.area = double(stats.numPixels) * stats.pixelArea;
  stats.intensity = stats.pixelArea * stats.sum;
  // Stays 0 for shapes other than lines and polylines, and for isotherms, whose caller asks for no
  // length.
  stats.length = 0.0;
  if (withLength && roi.type == ERoiType::Line)
    stats.length = LineLength(stats, sizeX, sizeY);
  else if (withLength && roi.type == ERoiType::MultiLine)
    stats.length = PolylineLength(roi.currentPoints, sizeX, sizeY);
  stats.fovValid = true;
}

} // namespace

// Picks out the isotherms whose bounds have to follow a change of unit; the init, save and restore
// methods below skip other ROIs.
bool CImagerSession::IsByValueIsotherm(const SRoi& roi) const
{
  return roi.type == ERoiType::Isotherm && roi.trackMode == reduce::ETrackMode::ByValue;
}

// The order matters. ROI 0 is measured before UpdateIsothermRoi reads the image ROI's raw minimum
// and maximum. The first loop then prepares own pixel values and isotherm masks, and the second
// computes the statistics from them.
void CImagerSession::EvaluateAllRois()
{
  if (m_currentValues == nullptr)
    return;
  ComputeRoiStatistics(0);
  for (uint32_t i = 1; i < m_roiList.GetRoiCount(); ++i)
    ApplyRoiObjectParameters(i);
  for (uint32_t i = 1; i < m_roiList.GetRoiCount(); ++i)
    ComputeRoiStatistics(i);
}

// Chooses the source of the values: isotherms go to their own method, a ROI with own pixel values
// uses that list, and the rest read the shared image through their mask.
void CImagerSession::ComputeRoiStatistics(uint32_t index)
{
  const SRoiPtr roi = m_roiList.GetRoi(index);
  if (roi == nullptr || m_currentValues == nullptr)
    return;
  if (roi->type == ERoiType::Isotherm) {
    ComputeIsothermStatistics(index);
    return;
  }
  const auto fov = m_set.GetFOV(false);
  const auto parameters = m_set.GetObjectParameters(false);
  if (roi->hasOwnPixelValues) {
    // The own values form a single packed row of floats; pixelIndices says where in the frame they
    // belong.
    const auto count = uint32_t(roi->pixelValues.size());
    TypedImageView values{EElementType::Flt32,   roi->pixelValues.data(), count, 1, 1,
                          count * sizeof(float), count * sizeof(float)};
    // The shorter of the two lists sets the count, so neither is read past its end when their
    // sizes differ.
    reduce::ComputePixelListStats(roi->stats, values, roi->pixelFlags.data(), roi->pixelIndices.data(),
                                  uint32_t(std::min(roi->pixelIndices.size(), roi->pixelValues.size())),
                                  ViewOf(m_pixelFlags), m_width, m_height);
    roi->stats.centerValue = roi->pixelCenterValue;
    roi->stats.centerFlags = roi->pixelCenterFlag;
    roi->stats.centerPos = reduce::SPointF{float(roi->pixelCenterX), float(roi->pixelCenterY)};
  } else {
    reduce::ComputeImageStats(roi->stats, ViewOf(m_currentValues), roi->GetMaskView(), ViewOf(m_pixelFlags));
  }
  roi->statsValid = true;
  SetGeometry(*roi, fov.get(), parameters.get(), true);
}

// Measures through the mask, so UpdateIsothermRoi has to bring it up to date for the current
// values first, as EvaluateAllRois arranges.
void CImagerSession::ComputeIsothermStatistics(uint32_t index)
{
  const SRoiPtr roi = m_roiList.GetRoi(index);
  if (roi == nullptr || m_currentValues == nullptr)
    return;
  const auto fov = m_set.GetFOVForStream(m_streamIndex, false);
  const auto parameters = m_set.GetObjectParameters(false);
  reduce::ComputeImageStats(roi->stats, ViewOf(m_currentValues), roi->GetMaskView(), ViewOf(m_pixelFlags));
  roi->statsValid = true;
  SetGeometry(*roi, fov.get(), parameters.get(), false);
}

// Converts the ROI's pixels a second time with its own emissivity or distance and leaves
// m_currentValues untouched for the other ROIs. Isotherms get their bounds and mask refreshed
// instead.
void CImagerSession::ApplyRoiObjectParameters(uint32_t index)
{
  const SRoiPtr roi = m_roiList.GetRoi(index);
  if (roi == nullptr)
    return;
  if (roi->type == ERoiType::Isotherm) {
    UpdateIsothermRoi(index);
    return;
  }
  // Cleared before the checks, so a ROI whose own settings are off or cannot be applied falls back
  // to the image values and not to a list from an earlier frame.
  roi->hasOwnPixelValues = false;
  if (index == 0 || roi->type == ERoiType::Image || !(roi->useEmissivity || roi->useDistance) ||
      m_parametersInEffect == nullptr || !m_pipeline.SupportsObjectParameters() || m_conversionInput == nullptr)
    return;

  roi->hasOwnPixelValues = true;
  roi->UpdatePixelIndices(m_width, m_height);
  roi->AddCenterSamples(m_width, m_height);

  const CObjectParametersReduceObject& inEffect = *m_parametersInEffect;
  // Whatever the ROI does not set comes from the parameters in effect. If the frame uses
  // emissivity 0.95 at 2 m and the ROI sets just emissivity 0.8, its pixels are converted with 0.8
  // at 2 m.
  CObjectParametersReduceObject own;
  own.emissivity = roi->useEmissivity ? float(roi->emissivity) : inEffect.emissivity;
  own.distance = roi->useDistance ? float(roi->distance) : inEffect.distance;
  own.reflectedTemp = inEffect.reflectedTemp;
  own.atmosphereTemp = inEffect.atmosphereTemp;
  own.extOpticsTemp = inEffect.extOpticsTemp;
  own.extOpticsTransmission = inEffect.extOpticsTransmission;
  own.estAtmosphericTransmission = inEffect.estAtmosphericTransmission;
  own.relativeHumidity = inEffect.relativeHumidity;

  // Taken after UpdatePixelIndices and AddCenterSamples have run, so it matches the list as the
  // conversion will see it.
  const auto count = uint32_t(roi->pixelIndices.size());
  const TypedPointer values{roi->pixelValues.data(), EElementType::Flt32};
  // Push and pop must stay paired, with no return between them; otherwise later conversions would
  // run with this ROI's parameters.
  m_pipeline.PushObjectParameters(own);
  if (m_multiRangeFrame && m_rangeIndex != nullptr)
    m_pipeline.ConvertPixelsRanged(PointerOf(m_conversionInput), m_rangeIndex->GetDataAs<uint8_t>(),
                                   roi->pixelIndices.data(), count, values, roi->pixelFlags.data());
  else
    m_pipeline.ConvertPixels(PointerOf(m_conversionInput), roi->pixelIndices.data(), count, values,
                             roi->pixelFlags.data());
  m_pipeline.PopObjectParameters();
  roi->FinishCenterSamples();
}

// Keeps two forms of the bounds in step: values in the current unit and fractions of the image's
// raw range. Stale values are rebuilt from the fractions; after that the values lead, the mask is
// made from them and the fractions are recomputed.
void CImagerSession::UpdateIsothermRoi(uint32_t index)
{
  const SRoiPtr roi = m_roiList.GetRoi(index);
  const SRoiPtr image = m_roiList.GetImageRoi();
  if (roi == nullptr || image == nullptr || m_currentValues == nullptr)
    return;
  const EValueUnit unit = GetValueUnit();
  const auto k = std::size_t(unit);
  const double lo = image->stats.rawMinValue;
  const double hi = image->stats.rawMaxValue;
  const auto range = float(hi - lo);
  // For an image from 20 to 40, fractions of 0.25 and 0.75 give bounds of 25 and 35.
  if (roi->isothermValueStale[k]) {
    roi->isothermMin[k] = range * roi->minValueScaled + lo;
    roi->isothermMax[k] = range * roi->maxValueScaled + lo;
    roi->isothermValueStale[k] = false;
  }
  // A side that is not in use follows the image's extreme from frame to frame, replacing even a
  // bound that was just rebuilt.
  if (!roi->useMin)
    roi->isothermMin[k] = lo;
  if (!roi->useMax)
    roi->isothermMax[k] = hi;
  reduce::UpdateIsothermMask(ViewOf(m_currentValues), *roi, unit);
  // A uniform frame has no range to express the bounds in: the fractions
  // stay as they were rather than becoming NaN.
  if (range != 0.0f && std::isfinite(range)) {
    // If bounds of 25 and 35 are kept while the image now spans 15 to 55, the fractions become 10
    // / 40 = 0.25 and 20 / 40 = 0.5.
    roi->minValueScaled = (roi->isothermMin[k] - lo) / range;
    roi->maxValueScaled = (roi->isothermMax[k] - lo) / range;
  }
}

// Looks up bounds without changing the ROI. A stale temperature slot is answered from the first
// temperature slot that is not stale, converted between the scales. Other units cannot be derived
// this way, as that takes the pipeline. On false the outputs are left as they were.
bool CImagerSession::GetIsothermValues(const SRoi& roi, EValueUnit unit, double& minimum, double& maximum)
{
  const auto k = int32_t(unit);
  if (k < 0 || k >= reduce::kValueUnitCount)
    return false;
  if (roi.isothermValueStale[std::size_t(k)] && IsTemperatureSlot(k)) {
    for (int32_t i = int32_t(EValueUnit::TemperatureC); i <= int32_t(EValueUnit::TemperatureR); ++i) {
      if (roi.isothermValueStale[std::size_t(i)])
        continue;
      double pair[2] = {roi.isothermMin[std::size_t(i)], roi.isothermMax[std::size_t(i)]};
      reduce::ConvertTemperatureValues(pair, 2, reduce::ValueUnitToTempType(EValueUnit(i)),
                                       reduce::ValueUnitToTempType(unit));
      minimum = pair[0];
      maximum = pair[1];
      return true;
    }
  }
  if (roi.isothermValueStale[std::size_t(k)])
    return false;
  minimum = roi.isothermMin[std::size_t(k)];
  maximum = roi.isothermMax[std::size_t(k)];
  return true;
}

// Turns the bounds into raw values, which can outlast a change of unit. The pipeline must still be
// set to the given unit, because the inversion uses its present setting. The two bounds may lie in
// different ranges, so a range is kept with each. On false, bounds may be partly written and must
// not be used.
bool CImagerSession::ParkRawBounds(const SRoi& roi, EValueUnit unit, SRawBounds& bounds)
{
  double minimum = 0.0;
  double maximum = 0.0;
  if (!m_pipeline.IsInvertible() || !GetIsothermValues(roi, unit, minimum, maximum))
    return false;
  bounds.minRange = m_pipeline.FindRangeForValue(float(minimum));
  bounds.maxRange = m_pipeline.FindRangeForValue(float(maximum));
  uint8_t flag = 0;
  return m_pipeline.InvertValue(float(minimum), &bounds.minRaw, &flag, bounds.minRange) &&
         m_pipeline.InvertValue(float(maximum), &bounds.maxRaw, &flag, bounds.maxRange);
}

// The way back from ParkRawBounds. The slot has to be that of the unit the pipeline converts to
// now. Both values are converted before either is stored, so a failure leaves the ROI unchanged.
bool CImagerSession::StoreConvertedBounds(SRoi& roi, std::size_t slot, const SRawBounds& raw)
{
  float low = 0.0f;
  float high = 0.0f;
  uint8_t flag = 0;
  if (!m_pipeline.ConvertValue(raw.minRaw, &low, &flag, raw.minRange) ||
      !m_pipeline.ConvertValue(raw.maxRaw, &high, &flag, raw.maxRange))
    return false;
  roi.isothermMin[slot] = low;
  roi.isothermMax[slot] = high;
  roi.isothermValueStale[slot] = false;
  return true;
}

// Brings by-value bounds into the current unit by the cheapest way that works: as they are or
// between temperature scales, then by converting from the recording's own unit, and last through
// raw values, with the pipeline switched to other units for a while.
void CImagerSession::InitIsothermValues()
{
  const EValueUnit current = GetValueUnit();
  const auto d = std::size_t(current);
  IImagerFileStream* stream = GetStream();
  const EValueUnit native = stream != nullptr ? reduce::ToValueUnit(stream->GetUnit(), stream->GetTempType())
                                              : reduce::ToValueUnit(UnitNone, ETempType::Celsius);

  // Slots 0-3 count ROIs holding bounds in that value unit, slot 4 those
  // holding bounds in any temperature unit.
  uint32_t counts[5] = {};
  bool slowPath = false;
  for (uint32_t i = 1; i < m_roiList.GetRoiCount(); ++i) {
    const SRoiPtr roi = m_roiList.GetRoi(i);
    if (roi == nullptr || !IsByValueIsotherm(*roi))
      continue;
    double minimum = 0.0;
    double maximum = 0.0;
    if (GetIsothermValues(*roi, current, minimum, maximum))
      continue;
    if (GetIsothermValues(*roi, native, minimum, maximum)) {
      // Values of the recording's own unit are what the pipeline converts.
      StoreConvertedBounds(*roi, d, SRawBounds{255, 255, float(minimum), float(maximum)});
      continue;
    }
    // This ROI has bounds in neither the current nor the native unit. Counting the units it does
    // have lets the loop further down start with the most useful one: bounds in slots 1 and 5 add
    // one to counts[1] and one to counts[4].
    slowPath = true;
    for (std::size_t k = 0; k < 4; ++k)
      counts[k] += roi->isothermValueStale[k] ? 0 : 1;
    bool anyTemperature = false;
    // The temperature slots count as one because GetIsothermValues converts between them, so a
    // single switch of the pipeline covers the four.
    for (std::size_t k = 4; k < 8; ++k)
      anyTemperature = anyTemperature || !roi->isothermValueStale[k];
    counts[4] += anyTemperature ? 1 : 0;
  }
  if (!slowPath)
    return;

  std::vector<EUnit> available;
  for (int32_t unit : m_availableUnits)
    available.push_back(EUnit(unit));
  const bool preferUser = PrefersUserUnits(GetUnit());
  EUnit units[5] = {};
  ETempType scales[5] = {};
  // A value unit with no match among the available units gets a count of 0 and is not tried.
  for (std::size_t k = 0; k < 5; ++k) {
    if (!reduce::FindUnitForValueUnit(EValueUnit(k), units[k], scales[k], available, preferUser))
      counts[k] = 0;
  }

  RawBoundsMap parked;
  // Each pass takes the highest count, the lower slot on a tie, and zeroes it, so a unit is tried
  // once at most and the loop must end. With counts 0, 2, 0, 0, 1, slot 1 goes first, and slot 4
  // follows if a ROI is still without raw bounds.
  for (;;) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < 5; ++k) {
      if (counts[k] > counts[best])
        best = k;
    }
    if (counts[best] == 0)
      break;
    counts[best] = 0;
    if (!m_pipeline.SetUnit(units[best], ETempType::Celsius))
      continue;
    const EValueUnit from = reduce::ToValueUnit(units[best], ETempType::Celsius);
    // Stays true if no ROI failed in this pass. Those already parked are passed over, so a later
    // unit fills just the gaps.
    bool complete = true;
    for (uint32_t i = 1; i < m_roiList.GetRoiCount(); ++i) {
      const SRoiPtr roi = m_roiList.GetRoi(i);
      double minimum = 0.0;
      double maximum = 0.0;
      if (roi == nullptr || !IsByValueIsotherm(*roi) || GetIsothermValues(*roi, current, minimum, maximum) ||
          parked.count(roi.get()) != 0)
        continue;
      SRawBounds bounds;
      if (ParkRawBounds(*roi, from, bounds))
        parked[roi.get()] = bounds;
      else
        complete = false;
    }
    if (complete)
      break;
  }

  // The session's unit must be back before the parked bounds are stored, since they are converted
  // with the pipeline's present unit and slot d belongs to that one.
  m_pipeline.SetUnit(GetUnit(), GetTemperatureType());
  m_pipeline.SetRangeMask(m_rangesPresent.data(), kRanges);
  for (uint32_t i = 1; i < m_roiList.GetRoiCount(); ++i) {
    const SRoiPtr roi = m_roiList.GetRoi(i);
    const auto entry = roi != nullptr ? parked.find(roi.get()) : parked.end();
    if (entry == parked.end())
      continue;
    StoreConvertedBounds(*roi, d, entry->second);
  }
}

// First half of a unit change, to be run while the pipeline still converts to the old unit, the
// one passed in. ROIs whose bounds cannot be inverted get no entry. The keys are addresses used
// for lookup.
void CImagerSession::SaveIsothermValues(EValueUnit unit)
{
  m_isothermRaw.clear();
  for (uint32_t i = 0; i < m_roiList.GetRoiCount(); ++i) {
    const SRoiPtr roi = m_roiList.GetRoi(i);
    SRawBounds bounds;
    if (roi != nullptr && IsByValueIsotherm(*roi) && ParkRawBounds(*roi, unit, bounds))
      m_isothermRaw[roi.get()] = bounds;
  }
  m_scaler.CacheUnitRangeInCounts(m_pipeline, int32_t(unit));
}

// Second half, to be run once the pipeline converts to the new unit. Slots that are not stale keep
// their values and skip the detour through raw. The map is emptied on both ways out, so one save
// serves one restore.
bool CImagerSession::RestoreIsothermValues(EValueUnit unit)
{
  const auto k = std::size_t(unit);
  // A negative unit becomes a huge index in the cast and is turned away by the same test.
  if (k >= std::size_t(reduce::kValueUnitCount)) {
    m_isothermRaw.clear();
    return false;
  }
  for (uint32_t i = 0; i < m_roiList.GetRoiCount(); ++i) {
    const SRoiPtr roi = m_roiList.GetRoi(i);
    if (roi == nullptr || !IsByValueIsotherm(*roi) || !roi->isothermValueStale[k])
      continue;
    const auto entry = m_isothermRaw.find(roi.get());
    if (entry == m_isothermRaw.end())
      continue;
    StoreConvertedBounds(*roi, k, entry->second);
  }
  m_isothermRaw.clear();
  return m_scaler.RefreshUnitRange(m_pipeline, int32_t(unit));
}

} // namespace qor::file
