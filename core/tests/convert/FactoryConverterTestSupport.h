#pragma once

// Recordings of the families with a factory calibration: the source
// information names the ranges present, and chosen presets carry the
// family's factory calibration (the calibrations of RadiometricTestSupport.h
// and OstrelTestSupport.h, as the reduce objects hold them), with an
// optional scene in the object parameters.

#include "core/convert/BrenorConverter.h"
#include "core/convert/OstrelConverter.h"
#include "core/convert/QueltaConverter.h"
#include "core/convert/TamberlowConverter.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/convert/OstrelTestSupport.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace qor::test {

enum class EFamily
{
  Quelta,
  Ostrel,
  Tamberlow,
};

inline void FillQueltaCalibration(reduce::CQueltaFactoryCalReduceObject& object, const reduce::SQueltaCalibration& c)
{
  object.modelKind = static_cast<uint32_t>(c.curveKind);
  const float coefficients[] = {c.invTempOffset,  c.invTempSlope,  c.countOffset, c.intTimeOffset,
                                c.responseOffset, c.responseScale, c.responseQuad};
  std::copy(std::begin(coefficients), std::end(coefficients), object.coefficients);
  object.lowCount = c.minCount;
  object.highCount = c.maxCount;
  object.lowTemperature = c.minTemperature;
  object.highTemperature = c.maxTemperature;
  object.integrationTime = c.integrationTimeMicroseconds;
  object.valid = true;
}

// The engine blocks of an Ostrel range: a Planck curve near the 3 to 5
// micrometre band, so that the quadratics between signal and band radiance
// hold to a fraction of a count: -20 to 60 degrees Celsius over counts 500
// to 15000. `shift` moves the range's temperatures (kelvin), `gain` scales
// its counts.
struct SOstrelBlocks
{
  SOstrelCalibration calibration = RangeCalibration();
  SOstrelCountCorrection counts = UnitCountCorrection();
  SOstrelDriftModel drift;
  SOstrelSensorTemps temps = SensorTemps();
};

inline SOstrelBlocks OstrelBlocksOf(int preset, bool withDrift = false)
{
  SOstrelBlocks b;
  SOstrelCalibration& c = b.calibration;
  c.R = 7.5e8f;
  c.B = 3600.0f;
  c.TMax = 333.15f;
  c.TMaxWarn = 338.15f;
  c.TMaxClip = 343.15f;
  const float shift = 20.0f * float(preset);
  for (float* t : {&c.TMax, &c.TMaxWarn, &c.TMaxClip, &c.TMin, &c.TMinWarn, &c.TMinClip})
    *t += shift;
  b.counts.RBFGain = 1.0f + 0.1f * float(preset);
  if (withDrift)
    b.drift = DriftModel();
  return b;
}

// The record's layout as the converter reads it: the atmosphere model, the
// drift mode and twelve drift values, then count gain and offset, Planck
// constants, gain-drift constants, limits, fit span and the drift
// temperatures.
inline void FillOstrelCalibration(reduce::COstrelFactoryCalReduceObject& object, const SOstrelBlocks& b)
{
  const SOstrelCalibration& c = b.calibration;
  const SOstrelDriftModel& drift = b.drift;
  const float a[] = {c.AtmA1, c.AtmA2, c.AtmB1, c.AtmB2, c.AtmX};
  std::copy(std::begin(a), std::end(a), object.valuesA);
  object.wordA = static_cast<uint32_t>(drift.TCPModel);
  const float d[] = {drift.TCPGain, drift.TCPR, drift.TCPB, drift.TCPF, drift.TCP0, drift.TCP1,
                     drift.TCP2,    drift.TCP3, drift.TCP4, drift.TCP5, drift.TCP6, drift.TCPExtra};
  std::copy(std::begin(d), std::end(d), object.valuesB);
  const float v[] = {b.counts.RBFGain,
                     b.counts.RBFOffset,
                     c.R,
                     c.B,
                     c.F,
                     c.GLens,
                     c.GeThick,
                     c.GeAbs,
                     c.GeK,
                     c.TMaxClip,
                     c.TMaxWarn,
                     c.TMinWarn,
                     c.TMinClip,
                     c.TMax,
                     c.TMin,
                     b.temps.TSTemp0,
                     b.temps.TSTemp1,
                     b.temps.TSTemp2};
  std::copy(std::begin(v), std::end(v), object.valuesC);
  object.valid = true;
}

inline void FillTamberlowCalibration(reduce::CTamberlowFactoryCalReduceObject& object,
                                     const reduce::STamberlowCalibration& c)
{
  object.polyDegree = c.order;
  std::copy(std::begin(c.coefficients), std::end(c.coefficients), object.polyCoeff);
  object.planckR = c.planckR;
  object.planckB = c.planckB;
  object.planckF = c.planckF;
  const double atmosphere[] = {0.0, c.atmX, c.atmAlpha1, c.atmAlpha2, c.atmBeta1, c.atmBeta2};
  std::copy(std::begin(atmosphere), std::end(atmosphere), object.atmosphere);
  object.lowTemperature = c.temperatureLow;
  object.highTemperature = c.temperatureHigh;
  object.extraFloat1 = c.radianceLow;
  object.extraFloat2 = c.radianceHigh;
  object.lowCount = c.countLow;
  object.highCount = c.countHigh;
  object.valid = true;
}

// Preset p's calibration values; presets differ (the span moves up with p).
inline reduce::SQueltaCalibration QueltaCalibrationOf(int preset)
{
  reduce::SQueltaCalibration c = MakeQueltaCalibration(preset % 2 == 0 ? 2 : 3);
  c.invTempOffset += 0.0002f * float(preset);
  c.minTemperature += 10.0f * float(preset);
  c.maxTemperature += 10.0f * float(preset);
  return c;
}

inline reduce::STamberlowCalibration TamberlowCalibrationOf(int preset)
{
  reduce::STamberlowCalibration c = MakeTamberlowCalibration(preset % 2 == 0 ? 3 : -1);
  c.coefficients[1] *= 1.0 + 0.1 * preset;
  c.temperatureLow += 30.0f * float(preset);
  c.temperatureHigh += 30.0f * float(preset);
  c.radianceLow += 1000.0f * float(preset);
  c.radianceHigh += 1000.0f * float(preset);
  return c;
}

// Preset p's calibration of the family; presets differ (the span moves up
// with p) so that their tables differ.
inline std::shared_ptr<reduce::IReduceObject> MakeFamilyCalibration(EFamily family, int preset)
{
  std::shared_ptr<reduce::IReduceObject> object;
  switch (family) {
  case EFamily::Quelta: {
    auto cal = std::make_shared<reduce::CQueltaFactoryCalReduceObject>();
    FillQueltaCalibration(*cal, QueltaCalibrationOf(preset));
    object = cal;
    break;
  }
  case EFamily::Ostrel: {
    auto cal = std::make_shared<reduce::COstrelFactoryCalReduceObject>();
    FillOstrelCalibration(*cal, OstrelBlocksOf(preset));
    object = cal;
    break;
  }
  case EFamily::Tamberlow: {
    auto cal = std::make_shared<reduce::CTamberlowFactoryCalReduceObject>();
    FillTamberlowCalibration(*cal, TamberlowCalibrationOf(preset));
    object = cal;
    break;
  }
  }
  object->preset = static_cast<int8_t>(preset);
  return object;
}

// A scene with every background term and a given transmission.
inline void FillScene(reduce::CObjectParametersReduceObject& op)
{
  op.emissivity = 0.9f;
  op.distance = 10.0f;
  op.reflectedTemp = 290.0f;
  op.atmosphereTemp = 295.0f;
  op.extOpticsTemp = 300.0f;
  op.extOpticsTransmission = 0.95f;
  op.estAtmosphericTransmission = 0.85f;
  op.relativeHumidity = 0.5f;
}

inline std::unique_ptr<reduce::CReduceObjectSet> MakeFamilyRecording(EFamily family, std::initializer_list<int> present,
                                                                     std::initializer_list<int> calibrated,
                                                                     bool withScene = true)
{
  auto set = MakeRecording(UnitCounts, ETempType::Celsius, present);
  for (int preset : calibrated)
    set->Add(MakeFamilyCalibration(family, preset));
  if (withScene)
    FillScene(*set->GetObjectParameters(true));
  return set;
}

// Adds a valid Brenor calibration for preset 0 and, optionally, its scene as
// object parameters; the calibration.
inline std::shared_ptr<reduce::CBrenorFactoryCalReduceObject> AddBrenorCalibration(reduce::CReduceObjectSet& set,
                                                                                   bool withParameters = true)
{
  auto cal = std::make_shared<reduce::CBrenorFactoryCalReduceObject>();
  cal->preset = 0;
  FillBrenorCalibration(*cal);
  set.Add(cal);
  if (withParameters) {
    auto op = set.GetObjectParameters(true);
    const reduce::SObjectParameterValues scene = MakeBrenorScene();
    op->emissivity = scene.emissivity;
    op->distance = scene.distance;
    op->reflectedTemp = scene.reflectedTemp;
    op->atmosphereTemp = scene.atmosphereTemp;
    op->extOpticsTemp = scene.extOpticsTemp;
    op->extOpticsTransmission = scene.extOpticsTransmission;
    op->relativeHumidity = scene.relativeHumidity;
  }
  return cal;
}

// A Brenor recording of ranges 0 and 1 with a valid calibration for preset 0
// and, optionally, object parameters.
inline std::unique_ptr<reduce::CReduceObjectSet> MakeBrenorRecording(bool withParameters = true)
{
  auto set = MakeRecording(UnitCounts, ETempType::Celsius, {0, 1});
  AddBrenorCalibration(*set, withParameters);
  return set;
}

} // namespace qor::test
