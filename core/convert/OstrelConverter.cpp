/*
 * Configures one engine per range from that range's calibration record and the recording's scene,
 * then answers conversions with the engine method that fits the target unit. BuildModels has to
 * come first: it marks a range ready once its engine is configured, and count conversions refuse a
 * range without that mark. Whole tables are filled in parallel, while runs and single counts go
 * straight to the engine. A push or pop of object parameters moves emissivity and distance through
 * the saved state into the engines and leaves the rest of the scene as recorded.
 */
#include "core/convert/OstrelConverter.h"

#include "core/convert/RadiometricFormulas.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>

namespace qor::reduce {

namespace {

// Table rows per task.
constexpr uint32_t kTableChunk = 2048;

// Where the calibration record keeps the values the engine reads: valuesA
// holds the atmosphere model (alpha1, alpha2, beta1, beta2, X); wordA and
// valuesB the thirteen drift values (the drift mode first); valuesC the
// count gain and offset, the Planck R, B, F, the four gain-drift constants,
// the outer upper, inner upper, inner lower and outer lower limits, the fit
// upper and lower temperatures and the three drift temperatures.
enum EValuesC
{
  CountGain = 0,
  CountOffset = 1,
  PlanckR = 2,
  PlanckB = 3,
  PlanckF = 4,
  GainDrift0 = 5,
  OuterUpper = 9,
  InnerUpper = 10,
  InnerLower = 11,
  OuterLower = 12,
  FitUpper = 13,
  FitLower = 14,
  DriftTemperature0 = 15,
};

} // namespace

// A transmission above 0 reaches the engine as a fixed value; with 0 or less the engine computes
// one from its atmosphere model.
SOstrelObjectParams COstrelConverter::ObjectBlockOf(const SObjectParameterValues& p)
{
  SOstrelObjectParams block;
  block.emissivity = p.emissivity;
  block.reflectedTemp = p.reflectedTemp;
  block.atmosphereTemp = p.atmosphereTemp;
  block.distance = p.distance;
  block.relativeHumidity = p.relativeHumidity;
  block.atmosphericTransmission = p.atmosphericTransmission;
  block.externalOpticsTemp = p.extOpticsTemp;
  block.externalOpticsTransmission = p.extOpticsTransmission;
  return block;
}

namespace {

// ConvertByEngine and ConvertCount treat whatever is neither signal nor radiance as temperature,
// so this test has to precede them.
bool IsOstrelTarget(EUnit unit)
{
  return unit == UnitObjectSignal || unit == UnitRadianceFactory || unit == UnitTemperatureFactory;
}

} // namespace

// Mode 2 is what makes the engine apply the gain and offset: with offset 100 and gain 0.5, an
// input of 1100 becomes (1100 - 100) * 0.5 = 500.
SOstrelCountCorrection COstrelConverter::CountCorrectionOf(const COstrelFactoryCalReduceObject& cal)
{
  return {2, cal.valuesC[CountGain], cal.valuesC[CountOffset]};
}

// The engine corrects for drift only when TCPModel is 1; any other wordA leaves counts undrifted.
SOstrelDriftModel COstrelConverter::DriftModelOf(const COstrelFactoryCalReduceObject& cal)
{
  const float* d = cal.valuesB;
  SOstrelDriftModel m;
  m.TCPModel = static_cast<int32_t>(cal.wordA);
  m.TCPGain = d[0];
  m.TCPR = d[1];
  m.TCPB = d[2];
  m.TCPF = d[3];
  m.TCP0 = d[4];
  m.TCP1 = d[5];
  m.TCP2 = d[6];
  m.TCP3 = d[7];
  m.TCP4 = d[8];
  m.TCP5 = d[9];
  m.TCP6 = d[10];
  m.TCPExtra = d[11];
  return m;
}

// The fit pair becomes TMax and TMin, which bound the radiance fit and give RangeMiddle its
// midpoint; the outer pair clamps values and the inner pair only flags them.
SOstrelCalibration COstrelConverter::CalibrationOf(const COstrelFactoryCalReduceObject& cal)
{
  const float* c = cal.valuesC;
  SOstrelCalibration k;
  k.R = c[PlanckR];
  k.B = c[PlanckB];
  k.F = c[PlanckF];
  k.AtmA1 = cal.valuesA[0];
  k.AtmA2 = cal.valuesA[1];
  k.AtmB1 = cal.valuesA[2];
  k.AtmB2 = cal.valuesA[3];
  k.AtmX = cal.valuesA[4];
  k.TMax = c[FitUpper];
  k.TMin = c[FitLower];
  k.TMaxClip = c[OuterUpper];
  k.TMaxWarn = c[InnerUpper];
  k.TMinWarn = c[InnerLower];
  k.TMinClip = c[OuterLower];
  k.GLens = c[GainDrift0];
  k.GeThick = c[GainDrift0 + 1];
  k.GeAbs = c[GainDrift0 + 2];
  k.GeK = c[GainDrift0 + 3];
  return k;
}

SOstrelSensorTemps COstrelConverter::DriftTemperaturesOf(const COstrelFactoryCalReduceObject& cal)
{
  const float* t = cal.valuesC + DriftTemperature0;
  return {t[0], t[1], t[2]};
}

// With null blocks the engines hold no valid object parameters or calibration until BuildModels
// configures them.
COstrelConverter::COstrelConverter() : m_engines(std::make_unique<std::array<COstrelEngine, 4>>())
{
  for (COstrelEngine& engine : *m_engines)
    engine.Setup(nullptr, nullptr, nullptr, nullptr);
}

bool COstrelConverter::BuildModels(CReduceObjectSet* set)
{
  const std::shared_ptr<CObjectParametersReduceObject> recorded = set->GetObjectParameters(false);
  const SObjectParameterValues scene = recorded ? SObjectParameterValues::From(*recorded) : SObjectParameterValues{};
  const SOstrelObjectParams objectBlock = ObjectBlockOf(scene);
  bool complete = true;
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    // Ready only once configured: a range whose calibration is missing is
    // never converted with what its engine held before.
    m_ready[r] = false;
    // An absent range stays not ready but does not make the result false; only a present range
    // without calibration does.
    if (!IsRangePresent(r))
      continue;
    const auto cal = set->GetTyped<COstrelFactoryCalReduceObject>(0, r, false);
    if (!cal) {
      complete = false;
      continue;
    }
    const SOstrelCountCorrection counts = CountCorrectionOf(*cal);
    const SOstrelDriftModel drift = DriftModelOf(*cal);
    const SOstrelCalibration calibration = CalibrationOf(*cal);
    const SOstrelSensorTemps driftTemperatures = DriftTemperaturesOf(*cal);
    COstrelEngine& engine = (*m_engines)[r];
    // Reset must precede UpdateDrift: it puts the drift back to neutral and stores the calibration
    // and drift model from which UpdateDrift computes the new one.
    engine.Reset(&counts, &drift, &objectBlock, &calibration, true);
    engine.UpdateDrift(&driftTemperatures);
    m_ready[r] = true;
    if (recorded)
      recorded->atmosphericTransmissionUsed = static_cast<float>(engine.GetTransmission());
  }
  // Runs even when a range lacked its calibration, because the other engines have already changed
  // and older table entries no longer match them.
  InvalidateTables();
  // Records what the engines now hold, so that a later pop has the recording's own emissivity and
  // distance to return to.
  Models() = {scene.emissivity, scene.distance};
  return complete;
}

// Checks nothing itself: the caller has settled that the range is a ready engine index, the target
// is an Ostrel unit and values has room for the run.
void COstrelConverter::ConvertByEngine(uint8_t range, uint16_t first, uint16_t last, float* values,
                                       uint8_t* flags) const
{
  const COstrelEngine& engine = (*m_engines)[range];
  if (m_targetUnit == UnitObjectSignal)
    engine.CountRangeToSignal(first, last, values, flags);
  else if (m_targetUnit == UnitRadianceFactory)
    engine.CountRangeToCorrectedSignal(first, last, values, flags);
  else
    engine.CountRangeToTemperature(first, last, values, flags, m_targetScale);
}

bool COstrelConverter::FillTable(uint8_t range, float* values, uint8_t* flags)
{
  if (!IsOstrelTarget(m_targetUnit))
    return false;
  // Conversions only read the engine: the chunks run side by side.
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, kTableEntries, kTableChunk),
                    [&](const tbb::blocked_range<uint32_t>& chunk) {
                      // The chunk's end is exclusive and the engine's last count inclusive: rows
                      // 2048 to 4096 become counts 2048..4095.
                      const auto first = static_cast<uint16_t>(chunk.begin());
                      const auto last = static_cast<uint16_t>(chunk.end() - 1);
                      // The engine writes from index 0 of what it is given, so the pointers move
                      // on by first; chunks never overlap and need no lock.
                      ConvertByEngine(range, first, last, values + first, flags + first);
                    });
  return true;
}

// The range is used as an engine index only after ResolveReady has accepted it. When CountSpan
// gives n = 0 the call succeeds without touching values, which may then be null.
bool COstrelConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range)
{
  uint32_t n = 0;
  if (!ResolveReady(range) || !IsOstrelTarget(m_targetUnit) || !CountSpan(first, last, n) ||
      (n > 0 && values == nullptr))
    return false;
  if (n > 0)
    ConvertByEngine(range, first, last, values, flags);
  return true;
}

// Takes the same engine functions as ConvertCountRange and narrows to float in the same way, so a
// count gives the same value alone or in a run. A null flag is accepted.
bool COstrelConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || !IsOstrelTarget(m_targetUnit) || value == nullptr)
    return false;
  const COstrelEngine& engine = (*m_engines)[range];
  double v = 0.0;
  if (m_targetUnit == UnitObjectSignal)
    v = engine.CountToSignal(count, flag);
  else if (m_targetUnit == UnitRadianceFactory)
    v = engine.CountToCorrectedSignal(count, flag);
  else
    v = engine.CountToTemperature(count, flag, m_targetScale);
  *value = static_cast<float>(v);
  return true;
}

bool COstrelConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range)
{
  if (!ResolveReady(range) || count == nullptr ||
      (m_targetUnit != UnitRadianceFactory && m_targetUnit != UnitTemperatureFactory))
    return false;
  // Caught before the engine, where a NaN would look like a measurement: as radiance it would end
  // as count 65535 flagged as too high, and as temperature KelvinToSignal would turn it into
  // signal 0.
  if (std::isnan(value)) {
    *count = 0;
    if (flag != nullptr)
      *flag = FlagInvalid;
    return true;
  }
  const COstrelEngine& engine = (*m_engines)[range];
  *count = m_targetUnit == UnitRadianceFactory ? engine.CorrectedSignalToCount(value, flag)
                                               : engine.TemperatureToCount(value, flag, m_targetScale);
  return true;
}

// The state is written first because SetSceneOfEngines reads it from there.
void COstrelConverter::ApplyObjectParameters(const CObjectParametersReduceObject& parameters)
{
  Models() = {parameters.emissivity, parameters.distance};
  SetSceneOfEngines();
}

// Expects Models() to hold the restored level already; the engines keep no history of their own.
void COstrelConverter::RestoreObjectParameters()
{
  SetSceneOfEngines();
}

// Reads each ready engine's block, replaces two fields and sets it again, so the other scene
// values survive. SetObjectParams then derives scaling and limits anew, while the drift correction
// stays. With a fixed transmission above 0 the distance has no effect.
void COstrelConverter::SetSceneOfEngines()
{
  for (uint8_t r = 0; r < kModelRanges; ++r) {
    COstrelEngine& engine = (*m_engines)[r];
    SOstrelObjectParams block;
    if (!m_ready[r] || !engine.GetObjectParams(&block))
      continue;
    block.emissivity = Models().emissivity;
    block.distance = Models().distance;
    engine.SetObjectParams(&block);
  }
}

// Brings a temperature to the kelvin that RangeMiddle answers in, so 26.85 degrees Celsius
// compares as 300; the conversion works in place on the local copy.
float COstrelConverter::ComparableValue(float value) const
{
  if (m_targetUnit == UnitTemperatureFactory)
    ConvertTemperature(&value, 1, m_targetScale, ETempType::Kelvin);
  return value;
}

// The midpoint is taken in kelvin and then mapped to the target unit: fit limits of 253.15 and
// 393.15 give 323.15 K. For signal and radiance it is therefore not the mean of the two converted
// limits.
float COstrelConverter::RangeMiddle(uint8_t range) const
{
  const COstrelEngine& engine = (*m_engines)[range];
  const float middle = (engine.calibration.TMax + engine.calibration.TMin) * 0.5f;
  if (m_targetUnit == UnitObjectSignal)
    return static_cast<float>(engine.KelvinToSignal(middle));
  if (m_targetUnit == UnitRadianceFactory)
    return engine.KelvinToBandRadiance(middle);
  return middle;
}

// Appends to units without clearing them, and leaves them as they were when it answers false.
bool COstrelConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set)
{
  if (sourceUnit != UnitCounts || set == nullptr || !set->Contains(COstrelFactoryCalReduceObject::ClassTypeId, true))
    return false;
  units.insert(units.end(), {UnitCounts, UnitRadianceFactory, UnitObjectSignal, UnitTemperatureFactory});
  return true;
}

bool RegisterOstrelConverter()
{
  return COstrelConverter::RegisterDefault();
}

} // namespace qor::reduce
