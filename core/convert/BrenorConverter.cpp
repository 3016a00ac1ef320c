#include "core/convert/BrenorConverter.h"

#include "core/kernels/lookup/LookupKernels.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace qor::reduce {

namespace {

// The engine's blocks from the calibration record, whose values are, in
// order: linearizeGain, linearizeOrigin, countOffset, countScale, linearize,
// minCount, maxCount, then the constants R, B, F, alpha1, alpha2, beta1,
// beta2, X, the upper clamp, upper band, lower band and lower clamp
// temperatures and two values the model does not use.
SBrenorCountCalibration CountCalibrationOf(const CBrenorFactoryCalReduceObject& cal)
{
  SBrenorCountCalibration c;
  c.linearizeGain = cal.detectorA;
  c.linearizeOrigin = cal.detectorB;
  c.countOffset = cal.detectorC;
  c.countScale = cal.detectorD;
  c.linearize = cal.detectorE;
  c.minCount = cal.detectorF;
  c.maxCount = cal.detectorG;
  return c;
}

SBrenorPlanckCalibration PlanckCalibrationOf(const CBrenorFactoryCalReduceObject& cal)
{
  const float* k = cal.constants;
  SBrenorPlanckCalibration p;
  p.planckR = k[0];
  p.planckB = k[1];
  p.planckF = k[2];
  p.atmAlpha1 = k[3];
  p.atmAlpha2 = k[4];
  p.atmBeta1 = k[5];
  p.atmBeta2 = k[6];
  p.atmX = k[7];
  p.upperClampTemperature = k[8];
  p.upperBandTemperature = k[9];
  p.lowerBandTemperature = k[10];
  p.lowerClampTemperature = k[11];
  return p;
}

template <class T>
bool Allocate(std::unique_ptr<T[]>& table)
{
  if (!table)
    table.reset(new (std::nothrow) T[CBrenorConverter::kTableEntries]);
  return table != nullptr;
}

} // namespace

bool CBrenorConverter::Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
                            ETempType targetScale)
{
  if (!IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale))
    return false;
  // The tables belong to the earlier unit and scale, even when the engine
  // cannot be rebuilt.
  m_state.tablesValid = false;
  return RebuildEngine(set);
}

bool CBrenorConverter::SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count)
{
  return IConverter::SetRangeMask(set, flags, count) && RebuildEngine(set);
}

bool CBrenorConverter::RebuildEngine(CReduceObjectSet* set)
{
  if (set == nullptr)
    return false;
  const std::shared_ptr<CObjectParametersReduceObject> parameters = set->GetObjectParameters(false);
  const auto cal = std::dynamic_pointer_cast<CBrenorFactoryCalReduceObject>(
      set->Get(CBrenorFactoryCalReduceObject::ClassTypeId, 0, false));
  if (!cal || !cal->valid)
    return false;
  const SBrenorCountCalibration count = CountCalibrationOf(*cal);
  const SBrenorPlanckCalibration planck = PlanckCalibrationOf(*cal);
  const SObjectParameterValues values =
      parameters ? SObjectParameterValues::From(*parameters) : SObjectParameterValues{};
  // Readers set the range mask before every frame; rebuilding the same
  // engine would refill both 65536-entry tables each time.
  const SBrenorConverterState::SInputs inputs{count, values, planck};
  if (m_state.builtFrom != inputs) {
    m_state.engine.Reset(&count, &values, &planck);
    m_state.builtFrom = inputs;
    m_state.tablesValid = false;
  }
  if (parameters)
    parameters->atmosphericTransmissionUsed = static_cast<float>(m_state.engine.GetTransmission());
  return true;
}

bool CBrenorConverter::IsTargetUnit() const
{
  return m_targetUnit == UnitObjectSignal || m_targetUnit == UnitRadianceFactory ||
         m_targetUnit == UnitTemperatureFactory;
}

bool CBrenorConverter::RangeUsable(uint8_t range) const
{
  return IsRangePresent(range == kActiveRange ? m_activeRange : range);
}

bool CBrenorConverter::ConvertRangeByEngine(uint16_t first, uint16_t last, float* values, uint8_t* flags) const
{
  const CBrenorEngine& engine = m_state.engine;
  switch (m_targetUnit) {
  case UnitObjectSignal:
    return engine.ConvertRangeToObjectSignal(first, last, values, flags);
  case UnitRadianceFactory:
    return engine.ConvertRangeToRadiance(first, last, values, flags);
  case UnitTemperatureFactory:
    return engine.ConvertRangeToTemperature(first, last, values, flags, m_targetScale);
  default:
    return false;
  }
}

bool CBrenorConverter::BuildTables()
{
  if (m_state.tablesValid)
    return true;
  if (!IsTargetUnit() || !Allocate(m_state.valueTable) || !Allocate(m_state.flagTable))
    return false;
  if (!ConvertRangeByEngine(0, 65535, m_state.valueTable.get(), m_state.flagTable.get()))
    return false;
  m_state.tablesValid = true;
  return true;
}

bool CBrenorConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range)
{
  if (!RangeUsable(range) || !IsTargetUnit())
    return false;
  uint32_t n = 0;
  if (!CountSpan(first, last, n))
    return false;
  if (n > 0 && values == nullptr)
    return false;
  if (!m_state.tablesValid && n > kTableSpan + 1)
    BuildTables();
  if (!m_state.tablesValid)
    return ConvertRangeByEngine(first, last, values, flags);
  std::copy_n(m_state.valueTable.get() + first, n, values);
  if (flags != nullptr)
    std::copy_n(m_state.flagTable.get() + first, n, flags);
  return true;
}

bool CBrenorConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  if (!RangeUsable(range) || value == nullptr)
    return false;
  const CBrenorEngine& engine = m_state.engine;
  switch (m_targetUnit) {
  case UnitObjectSignal:
    *value = static_cast<float>(engine.ObjectSignalOf(count, flag));
    return true;
  case UnitRadianceFactory:
    *value = static_cast<float>(engine.RadianceOf(count, flag));
    return true;
  case UnitTemperatureFactory: {
    double t = engine.TemperatureOf(count, flag);
    ConvertTemperature(&t, 1, ETempType::Kelvin, m_targetScale);
    *value = static_cast<float>(t);
    return true;
  }
  default:
    return false;
  }
}

bool CBrenorConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range)
{
  if (!RangeUsable(range) || count == nullptr)
    return false;
  if (flag != nullptr)
    *flag = 0;
  const CBrenorEngine& engine = m_state.engine;
  switch (m_targetUnit) {
  case UnitObjectSignal:
    *count = engine.CountOfObjectSignal(value, flag);
    return true;
  case UnitRadianceFactory:
    *count = engine.CountOfRadiance(value, flag);
    return true;
  case UnitTemperatureFactory: {
    float kelvin = value;
    ConvertTemperature(&kelvin, 1, m_targetScale, ETempType::Kelvin);
    *count = engine.CountOfTemperature(kelvin, flag);
    return true;
  }
  default:
    return false;
  }
}

bool CBrenorConverter::ReadyForLookup(TypedPointer src, TypedPointer dst, uint32_t count)
{
  std::size_t member = 0;
  return GetLookupMember(src.type, dst.type, member) && HasElements(src, count) && HasElements(dst, count) &&
         BuildTables();
}

bool CBrenorConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  if (!ReadyForLookup(src, dst, count))
    return false;
  return LookupFrame(src, dst, flags, count, m_state.valueTable.get(), m_state.flagTable.get(), 0, 65535);
}

bool CBrenorConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                     uint8_t* flags)
{
  if ((count > 0 && pixelIndices == nullptr) || !ReadyForLookup(src, dst, count))
    return false;
  return LookupPixels(src, dst, flags, pixelIndices, count, m_state.valueTable.get(), m_state.flagTable.get(), 0,
                      65535);
}

bool CBrenorConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range)
{
  return ConvertValueAsCount(raw, value, flag, range);
}

bool CBrenorConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t range)
{
  return InvertValueToCount(value, raw, flag, range);
}

bool CBrenorConverter::PushObjectParameters(const CObjectParametersReduceObject& parameters)
{
  m_saved.push_back(std::move(m_state));
  m_state.valueTable.reset();
  m_state.flagTable.reset();
  m_state.engine = m_saved.back().engine;
  if (!m_setAside.empty()) {
    m_state.valueTable = std::move(m_setAside.back().valueTable);
    m_state.flagTable = std::move(m_setAside.back().flagTable);
    m_setAside.pop_back();
  }
  // An engine never initialised starts from the parameters of a new object.
  SObjectParameterValues block;
  m_state.engine.GetObjectParameters(block);
  block.emissivity = parameters.emissivity;
  block.distance = parameters.distance;
  m_state.engine.SetObjectParameters(&block);
  m_state.builtFrom.reset();
  m_state.tablesValid = false;
  return true;
}

bool CBrenorConverter::PopObjectParameters()
{
  if (m_saved.empty())
    return false;
  m_setAside.push_back(std::move(m_state));
  m_state = std::move(m_saved.back());
  m_saved.pop_back();
  return true;
}

bool CBrenorConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set)
{
  if (sourceUnit != UnitCounts || set == nullptr || !set->Contains(CBrenorFactoryCalReduceObject::ClassTypeId, true))
    return false;
  units.insert(units.end(), {UnitCounts, UnitRadianceFactory, UnitObjectSignal, UnitTemperatureFactory});
  return true;
}

bool RegisterBrenorConverter()
{
  return CBrenorConverter::RegisterDefault();
}

} // namespace qor::reduce
