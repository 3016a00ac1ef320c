/*
 * Converts raw counts to factory temperature or radiance, and back, with one model per calibration
 * range. BuildModels loads the models from the recording's calibrations and object parameters and
 * decides which ranges are ready. The base class's lookups then take their tables from FillTable,
 * while ConvertCountRange, ConvertCount and InvertToCount can ask a model directly. These three
 * call ResolveReady first, because it turns 255 into the active range and keeps the index within
 * the model slots.
 */
#include "core/convert/TamberlowConverter.h"

#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"

#include <algorithm>

namespace qor::reduce {

// Stricter than Init: an enabled range without a usable model makes the answer false, though the
// base call has already rebuilt the models by then. Indices from kModelRanges up are never ready,
// so enabling one fails too.
bool CTamberlowConverter::SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count)
{
  if (!TRangeTableConverter::SetRangeMask(set, flags, count))
    return false;
  for (uint8_t r = 0; r < kRanges; ++r) {
    if (IsRangeEnabled(r) && !IsReady(r))
      return false;
  }
  return true;
}

bool CTamberlowConverter::BuildModels(CReduceObjectSet* set)
{
  const std::shared_ptr<CObjectParametersReduceObject> recorded = set->GetObjectParameters(false);
  // Without recorded parameters the defaults apply, such as emissivity 1 and a distance of 2 m.
  const SObjectParameterValues scene = recorded ? SObjectParameterValues::From(*recorded) : SObjectParameterValues{};
  // Readers set the range mask before every frame: the tables are made
  // again only when a model or the ready ranges change (Init drops them for
  // its unit and scale).
  bool changed = false;
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    const auto cal = set->GetTyped<CTamberlowFactoryCalReduceObject>(0, r, false);
    const bool ready = IsRangePresent(r) && cal;
    changed = changed || ready != m_ready[r];
    m_ready[r] = ready;
    // The slot keeps its earlier model, which m_ready now bars from use.
    if (!cal)
      continue;
    const STamberlowCalibration calibration = STamberlowCalibration::From(*cal);
    if (!Models()[r].HoldsParameters(calibration, scene)) {
      Models()[r].SetParameters(calibration, scene);
      changed = true;
    }
    // Read after SetParameters, so that it belongs to the current scene; each calibrated range
    // overwrites the one before.
    if (recorded)
      recorded->atmosphericTransmissionUsed = static_cast<float>(Models()[r].GetTransmission());
  }
  if (changed)
    InvalidateTables();
  // True even when no range is ready; the conversions then refuse by themselves.
  return true;
}

// Does not test the range: callers must pass a ready slot, never 255.
bool CTamberlowConverter::ConvertByModel(uint8_t range, uint16_t first, uint16_t last, float* values,
                                         uint8_t* flags) const
{
  const CTamberlowRangeModel& model = Models()[range];
  if (m_targetUnit == UnitTemperatureFactory)
    return model.ConvertRangeToTemperature(first, last, values, flags, m_targetScale);
  if (m_targetUnit == UnitRadianceFactory)
    return model.ConvertRangeToRadiance(first, last, values, flags);
  return false;
}

bool CTamberlowConverter::FillTable(uint8_t range, float* values, uint8_t* flags)
{
  return ConvertByModel(range, 0, kHighestIndex, values, flags);
}

bool CTamberlowConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range)
{
  uint32_t n = 0;
  if (!ResolveReady(range) || !CountSpan(first, last, n) || (n > 0 && values == nullptr))
    return false;
  // Tested before the empty span, so an unsupported target is refused even for no counts.
  if (m_targetUnit != UnitTemperatureFactory && m_targetUnit != UnitRadianceFactory)
    return false;
  // Must precede the n - 1 below, which would wrap for 0. First 5 with last 4 ends here; first 6
  // with last 4 was already refused by CountSpan.
  if (n == 0)
    return true;
  // Spans reaching kHighestIndex or beyond go to the model as a whole.
  if (first < kHighestIndex && last < kHighestIndex) {
    // A failed build is no error: IsBuilt stays false and the model converts the span.
    if (!IsBuilt(range) && n - 1 > kTableSpan)
      BuildTables(range);
    if (IsBuilt(range)) {
      std::copy_n(GetValueTable(range) + first, n, values);
      if (flags != nullptr)
        std::copy_n(GetFlagTable(range) + first, n, flags);
      return true;
    }
  }
  return ConvertByModel(range, first, last, values, flags);
}

bool CTamberlowConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || value == nullptr)
    return false;
  const CTamberlowRangeModel& model = Models()[range];
  if (m_targetUnit == UnitTemperatureFactory)
    *value = model.CountToTemperature(count, flag, m_targetScale);
  else if (m_targetUnit == UnitRadianceFactory)
    *value = model.CountToRadiance(count, flag);
  else
    return false;
  return true;
}

bool CTamberlowConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || count == nullptr)
    return false;
  const CTamberlowRangeModel& model = Models()[range];
  if (m_targetUnit == UnitTemperatureFactory)
    *count = model.TemperatureToCount(value, flag, m_targetScale);
  else if (m_targetUnit == UnitRadianceFactory)
    *count = model.RadianceToCount(value, flag);
  else
    return false;
  return true;
}

// Runs after the push has saved the previous state, so only the current models change.
void CTamberlowConverter::ApplyObjectParameters(const CObjectParametersReduceObject& parameters)
{
  const SObjectParameterValues scene = SObjectParameterValues::From(parameters);
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    if (IsReady(r))
      Models()[r].SetObjectParameters(scene);
  }
}

// Temperatures are compared in Celsius whatever the target scale: 300 K becomes 26.85.
float CTamberlowConverter::ComparableValue(float value) const
{
  if (m_targetUnit == UnitTemperatureFactory)
    ConvertTemperature(&value, 1, m_targetScale, ETempType::Celsius);
  return value;
}

// With spans of -20 to 120 and 0 to 350 the middles are 50 and 175, so FindRangeForValue gives 100
// to the first (50 away against 75).
float CTamberlowConverter::RangeMiddle(uint8_t range) const
{
  const CTamberlowRangeModel& model = Models()[range];
  if (m_targetUnit == UnitRadianceFactory)
    return (model.GetRadianceLow() + model.GetRadianceHigh()) * 0.5f;
  return (model.GetTemperatureLow() + model.GetTemperatureHigh()) * 0.5f;
}

bool CTamberlowConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set)
{
  if (sourceUnit != UnitCounts || set == nullptr || !set->Contains(CTamberlowFactoryCalReduceObject::ClassTypeId, true))
    return false;
  const std::shared_ptr<CSourceInfoReduceObject> info = GetSourceInfo(*set, false);
  if (!info)
    return false;
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    // The preset and the calibration must share an index; one such range is enough, and returning
    // at once appends the units a single time.
    if (info->presets[r].enabled && set->GetTyped<CTamberlowFactoryCalReduceObject>(0, r, false)) {
      units.insert(units.end(), {UnitCounts, UnitRadianceFactory, UnitTemperatureFactory});
      return true;
    }
  }
  return false;
}

bool RegisterTamberlowConverter()
{
  return CTamberlowConverter::RegisterDefault();
}

} // namespace qor::reduce
