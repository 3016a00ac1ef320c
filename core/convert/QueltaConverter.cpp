#include "core/convert/QueltaConverter.h"

#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>

namespace qor::reduce {

namespace {

// Table rows per task: a few thousand logarithms each.
constexpr uint32_t kTableChunk = 4096;

} // namespace

bool CQueltaConverter::BuildModels(CReduceObjectSet* set)
{
  // The recording's object parameters, those of a new object without them.
  const std::shared_ptr<CObjectParametersReduceObject> recorded = set->GetObjectParameters(false);
  const CObjectParametersReduceObject defaults;
  const CObjectParametersReduceObject& parameters = recorded ? *recorded : defaults;
  // Readers set the range mask before every frame: the tables are made
  // again only when a model or the ready ranges changed (a model is its
  // values alone; Init drops the tables for its unit and scale).
  const auto modelsBefore = Models();
  const auto readyBefore = m_ready;
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    const auto cal = set->GetTyped<CQueltaFactoryCalReduceObject>(0, r, false);
    m_ready[r] = IsRangePresent(r) && cal && cal->valid;
    if (!m_ready[r])
      continue;
    Models()[r].SetCalibration(*cal);
    Models()[r].SetObjectParameters(parameters);
  }
  if (!(Models() == modelsBefore) || m_ready != readyBefore)
    InvalidateTables();
  return true;
}

bool CQueltaConverter::FillTable(uint8_t range, float* values, uint8_t* flags)
{
  if (m_targetUnit != UnitTemperatureFactory)
    return false;
  const CQueltaRangeModel& model = Models()[range];
  bool filled = true;
  // The model only reads itself: the chunks run side by side.
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, kTableEntries, kTableChunk),
                    [&](const tbb::blocked_range<uint32_t>& chunk) {
                      const auto first = static_cast<uint16_t>(chunk.begin());
                      const auto last = static_cast<uint16_t>(chunk.end() - 1);
                      if (!model.CountsToTemperatureTable(first, last, values + first, flags + first, m_targetScale))
                        filled = false;
                    });
  return filled;
}

bool CQueltaConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range)
{
  uint32_t n = 0;
  if (!ResolveReady(range) || m_targetUnit != UnitTemperatureFactory || !CountSpan(first, last, n) ||
      (n > 0 && values == nullptr))
    return false;
  return Models()[range].CountsToTemperatureTable(first, last, values, flags, m_targetScale);
}

bool CQueltaConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || m_targetUnit != UnitTemperatureFactory || value == nullptr)
    return false;
  float t = 0.0f;
  uint8_t f = 0;
  if (!Models()[range].CountsToTemperature(float(count), &t, &f, m_targetScale, true))
    return false;
  *value = t;
  if (flag != nullptr)
    *flag = f;
  return true;
}

bool CQueltaConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || m_targetUnit != UnitTemperatureFactory || count == nullptr)
    return false;
  float c = 0.0f;
  uint8_t f = 0;
  if (!Models()[range].TemperatureToCounts(value, &c, &f, m_targetScale, true))
    return false;
  // 0..65535 by the model's bound; the check keeps any other value from the
  // conversion.
  *count = c >= 0.0f && c <= 65535.0f ? static_cast<uint16_t>(c) : 0;
  if (flag != nullptr)
    *flag = f;
  return true;
}

void CQueltaConverter::ApplyObjectParameters(const CObjectParametersReduceObject& parameters)
{
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    if (m_ready[r])
      Models()[r].SetObjectParameters(parameters);
  }
}

float CQueltaConverter::ComparableValue(float value) const
{
  ConvertTemperature(&value, 1, m_targetScale, ETempType::Kelvin);
  return value;
}

float CQueltaConverter::RangeMiddle(uint8_t range) const
{
  const CQueltaRangeModel& model = Models()[range];
  return (model.GetMinTemperature() + model.GetMaxTemperature()) * 0.5f;
}

bool CQueltaConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set)
{
  if (sourceUnit != UnitCounts || set == nullptr || !set->Contains(CQueltaFactoryCalReduceObject::ClassTypeId, true))
    return false;
  units.insert(units.end(), {UnitCounts, UnitTemperatureFactory});
  return true;
}

bool RegisterQueltaConverter()
{
  return CQueltaConverter::RegisterDefault();
}

} // namespace qor::reduce
