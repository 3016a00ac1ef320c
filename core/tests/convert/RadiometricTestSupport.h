/*
 * Supplies one fixed calibration for each model, and scenes for Brenor and Tamberlow, as plain
 * values without shared state. FillBrenorCalibration copies the results of the two Brenor makers
 * into a reduce object, so tests of the engine and of the converter work from the same numbers.
 * The constants depend on one another: changing a scale, a Planck constant or a temperature limit
 * can move the counts at which the band and the clamps are met.
 */
#pragma once

// Calibrations of the radiometric models for their tests and benchmarks,
// each spanning its models' band and both clamps over the counts, and a
// scene with every background term.

#include "core/convert/BrenorEngine.h"
#include "core/convert/QueltaRangeModel.h"
#include "core/convert/TamberlowRangeModel.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"

#include <cstring>

namespace qor::test {

// Brenor: a linear (or linearized) count form whose raw signal runs from
// below the lower clamp to above the upper clamp.
inline reduce::SBrenorCountCalibration MakeBrenorCounts(bool linearized = false)
{
  reduce::SBrenorCountCalibration c;
  // In the linear form raw signals run from (1 - 1000) * 0.5 = -499.5 to (65534 - 1000) * 0.5 =
  // 32267.
  c.countOffset = -1000;
  c.countScale = 0.5f;
  c.minCount = 1;
  c.maxCount = 65534;
  if (linearized) {
    c.linearize = 1;
    // The linearized form has its pole 100000 counts above the origin, at 102000, so no 16-bit
    // count reaches it.
    c.linearizeGain = 0.00001f;
    c.linearizeOrigin = 2000;
  }
  return c;
}

inline reduce::SBrenorPlanckCalibration MakeBrenorPlanck()
{
  reduce::SBrenorPlanckCalibration p;
  p.planckR = 300000.0f;
  p.planckB = 1400.0f;
  p.planckF = 1.0f;
  p.atmAlpha1 = 0.006f;
  p.atmAlpha2 = 0.012f;
  p.atmBeta1 = -0.002f;
  p.atmBeta2 = -0.003f;
  p.atmX = 0.7f;
  // These limits are in kelvin and nested: clamps 250 and 420 around the band 260 to 400.
  p.upperClampTemperature = 420.0f;
  p.lowerClampTemperature = 250.0f;
  p.upperBandTemperature = 400.0f;
  p.lowerBandTemperature = 260.0f;
  return p;
}

inline reduce::SObjectParameterValues MakeBrenorScene()
{
  reduce::SObjectParameterValues s;
  // Emissivity and optics transmission both lie below 1, so the reflected and the optics term each
  // contribute.
  s.emissivity = 0.92f;
  s.distance = 25.0f;
  s.reflectedTemp = 290.0f;
  s.atmosphereTemp = 295.0f;
  s.extOpticsTemp = 300.0f;
  s.extOpticsTransmission = 0.9f;
  s.relativeHumidity = 0.5f;
  return s;
}

// The same calibration as the converter reads it from its reduce object.
inline void FillBrenorCalibration(reduce::CBrenorFactoryCalReduceObject& cal, bool linearized = false)
{
  const reduce::SBrenorCountCalibration c = MakeBrenorCounts(linearized);
  const reduce::SBrenorPlanckCalibration p = MakeBrenorPlanck();
  cal.detectorA = c.linearizeGain;
  cal.detectorB = c.linearizeOrigin;
  cal.detectorC = c.countOffset;
  cal.detectorD = c.countScale;
  cal.detectorE = c.linearize;
  cal.detectorF = c.minCount;
  cal.detectorG = c.maxCount;
  // The values are positional. The limits stand as upper clamp, upper band, lower band, lower
  // clamp, which is not the order MakeBrenorPlanck sets them in, and the last two entries have no
  // counterpart in that struct.
  const float constants[reduce::CBrenorFactoryCalReduceObject::ConstantCount] = {p.planckR,
                                                                                 p.planckB,
                                                                                 p.planckF,
                                                                                 p.atmAlpha1,
                                                                                 p.atmAlpha2,
                                                                                 p.atmBeta1,
                                                                                 p.atmBeta2,
                                                                                 p.atmX,
                                                                                 p.upperClampTemperature,
                                                                                 p.upperBandTemperature,
                                                                                 p.lowerBandTemperature,
                                                                                 p.lowerClampTemperature,
                                                                                 11.0f,
                                                                                 12.0f};
  for (int i = 0; i < reduce::CBrenorFactoryCalReduceObject::ConstantCount; ++i)
    cal.constants[i] = constants[i];
  cal.valid = true;
}

// Tamberlow: radiance from below the lower clamp at count 0 to above the
// upper clamp near count 16383, for every order code -2..6.
inline reduce::STamberlowCalibration MakeTamberlowCalibration(int32_t order)
{
  reduce::STamberlowCalibration c;
  c.order = order;
  // Each higher term is small beside the linear one and positive, so the curve rises throughout.
  // At count 10000 the terms are 500, 10000, 100, 10 and 1, with the later ones smaller still.
  const double coefficients[8] = {500.0, 1.0, 1e-6, 1e-11, 1e-16, 1e-21, 1e-26, 0.0};
  std::memcpy(c.coefficients, coefficients, sizeof coefficients);
  // Negative orders use element 7 as an offset on the count: count 0 gives (0 + 150) * 1.05 =
  // 157.5 before c[0] is added.
  if (order < 0) {
    c.coefficients[0] = 300.0;
    c.coefficients[1] = 1.05;
    c.coefficients[7] = -150.0; // count offset
  }
  c.planckR = 500000.0;
  c.planckB = 1500.0;
  c.planckF = 1.0;
  c.atmX = 0.7;
  c.atmAlpha1 = 0.006;
  c.atmAlpha2 = 0.012;
  c.atmBeta1 = -0.002;
  c.atmBeta2 = -0.003;
  // These limits are in Celsius, while the temperatures of the scene are in kelvin.
  c.temperatureLow = -20.0f;
  c.temperatureHigh = 150.0f;
  c.radianceLow = 1000.0f;
  c.radianceHigh = 16000.0f;
  // The count span also sets where the reference places the points of its inverse fit.
  c.countLow = 1000;
  c.countHigh = 15000;
  return c;
}

inline reduce::SObjectParameterValues MakeTamberlowScene()
{
  reduce::SObjectParameterValues p;
  p.emissivity = 0.9f;
  p.distance = 10.0f;
  p.extOpticsTransmission = 0.95f;
  p.extOpticsTemp = 300.0f;
  p.reflectedTemp = 290.0f;
  return p;
}

// Quelta: about 270 K at count 2000 to 400 K at count 14000.
inline reduce::SQueltaCalibration MakeQueltaCalibration(int32_t kind)
{
  reduce::SQueltaCalibration c;
  c.curveKind = kind;
  // The slope is negative, so 1 / T falls as the response rises. Count 2000 gives 2012.5 / 0.001 /
  // 0.5 = 4025000, plus 1000; its logarithm of about 15.208 leads to 1 / 0.003697, about 270.5 K.
  c.invTempOffset = 0.01305f;
  c.invTempSlope = -0.000615f;
  c.countOffset = 12.5f;
  c.intTimeOffset = 0.0f;
  c.responseOffset = 1000.0f;
  c.responseScale = 0.5f;
  // Kind 3 adds a slight curvature: at a response of 4025000 the quadratic term is about 16200, or
  // 0.4 %.
  c.responseQuad = kind == 3 ? 1e-9f : 0.0f;
  c.minCount = 1500;
  c.maxCount = 15000;
  c.minTemperature = 260.0f;
  c.maxTemperature = 420.0f;
  c.integrationTimeMicroseconds = 1000.0f;
  return c;
}

} // namespace qor::test
