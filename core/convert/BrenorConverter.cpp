/*
 * Turns Brenor counts into object signal, factory radiance or factory temperature and back, by
 * feeding a recording's calibration to a CBrenorEngine. Init and SetRangeMask read the recording
 * and rebuild the engine in the current state of m_states. Frames, pixel lists and long count
 * spans then go through tables filled by that engine on first need, while single values ask the
 * engine directly. Whatever changes the engine or the target must therefore also drop the tables.
 */
#include "core/convert/BrenorConverter.h"

#include "core/kernels/lookup/LookupKernels.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

} // namespace

bool CBrenorConverter::Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
                            ETempType targetScale)
{
  if (!IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale))
    return false;
  // The tables belong to the earlier unit and scale, even when the engine
  // cannot be rebuilt; so do those of the states saved by pushes.
  m_states.InvalidateAll();
  // RebuildEngine alone would not drop the tables here: after a change of just the target unit or
  // scale its inputs are equal to builtFrom, and it would keep tables holding values of the old
  // unit.
  return RebuildEngine(set);
}

// The engine is looked at only after the base class has accepted the mask; with an unchanged
// recording RebuildEngine then keeps both engine and tables.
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
  // No state has been changed up to here, so a missing or invalid calibration leaves the earlier
  // engine in place.
  if (!cal || !cal->valid)
    return false;
  const SBrenorCountCalibration count = CountCalibrationOf(*cal);
  const SBrenorPlanckCalibration planck = PlanckCalibrationOf(*cal);
  const SObjectParameterValues values =
      parameters ? SObjectParameterValues::From(*parameters) : SObjectParameterValues{};
  // Readers set the range mask before every frame; rebuilding the same
  // engine would refill both 65536-entry tables each time.
  const SBrenorConverterState::SInputs inputs{count, values, planck};
  SBrenorConverterState& state = m_states.Payload();
  // An empty builtFrom, as after a push, differs from any inputs and forces the rebuild. The
  // comparison is by value, so a NaN among the inputs also counts as a change each time.
  if (state.builtFrom != inputs) {
    state.engine.Reset(&count, &values, &planck);
    state.builtFrom = inputs;
    m_states.Tables().Invalidate(0);
  }
  // Done even when the engine was kept, since the parameter object may be a new one with equal
  // values.
  if (parameters)
    parameters->atmosphericTransmissionUsed = static_cast<float>(state.engine.GetTransmission());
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

// Serves both BuildTables and the direct path of ConvertCountRange. A new target unit has to be
// added here and in IsTargetUnit, ConvertCount and InvertToCount.
bool CBrenorConverter::ConvertRangeByEngine(uint16_t first, uint16_t last, float* values, uint8_t* flags) const
{
  const CBrenorEngine& engine = GetEngine();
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
  if (!HasTables() && !IsTargetUnit())
    return false;
  // The whole span is written in one call, so entry i belongs to count i; ConvertCountRange relies
  // on that when it copies from offset first.
  return m_states.Tables().Build(
      0, [&](float* values, uint8_t* flags) { return ConvertRangeByEngine(0, 65535, values, flags); });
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
  // A request for 40000 counts builds the tables; one for 1000 does not, but copies from them if
  // they exist. The result can be ignored, because without tables the engine computes the span
  // directly.
  if (!HasTables() && n > kTableSpan + 1)
    BuildTables();
  if (!HasTables())
    return ConvertRangeByEngine(first, last, values, flags);
  std::copy_n(GetValueTable() + first, n, values);
  if (flags != nullptr)
    std::copy_n(GetFlagTable() + first, n, flags);
  return true;
}

// Asks the engine even when tables exist. A count of 0 does not get the FlagInvalid that the
// tables add.
bool CBrenorConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  if (!RangeUsable(range) || value == nullptr)
    return false;
  const CBrenorEngine& engine = GetEngine();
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
  // Cleared first, so that a target unit refused below still leaves a defined flag.
  if (flag != nullptr)
    *flag = 0;
  const CBrenorEngine& engine = GetEngine();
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

// BuildTables stands last in the chain, so a call refused for its types or arrays does not pay for
// filling 65536 entries.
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
  // The table pointers may be fetched only after ReadyForLookup, as they are null until the tables
  // are built.
  return LookupFrame(src, dst, flags, count, GetValueTable(), GetFlagTable(), 0, 65535);
}

bool CBrenorConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                     uint8_t* flags)
{
  if ((count > 0 && pixelIndices == nullptr) || !ReadyForLookup(src, dst, count))
    return false;
  return LookupPixels(src, dst, flags, pixelIndices, count, GetValueTable(), GetFlagTable(), 0, 65535);
}

bool CBrenorConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range)
{
  return ConvertValueAsCount(raw, value, flag, range);
}

bool CBrenorConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t range)
{
  return InvertValueToCount(value, raw, flag, range);
}

// Push comes before Payload, so that the changes go to the new state and not the saved one. A
// positive atmosphericTransmission in the block takes precedence in the engine, and the region's
// distance then has no effect.
bool CBrenorConverter::PushObjectParameters(const CObjectParametersReduceObject& parameters)
{
  m_states.Push();
  SBrenorConverterState& state = m_states.Payload();
  // An engine never initialised starts from the parameters of a new object.
  SObjectParameterValues block;
  state.engine.GetObjectParameters(block);
  block.emissivity = parameters.emissivity;
  block.distance = parameters.distance;
  state.engine.SetObjectParameters(&block);
  // Otherwise a SetRangeMask between push and pop could find equal inputs and keep the region's
  // values in place of the recording's.
  state.builtFrom.reset();
  return true;
}

bool CBrenorConverter::PopObjectParameters()
{
  return m_states.Pop();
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
