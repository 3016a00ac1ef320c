/*
 * Supplies one set of calibration numbers in two shapes: as the plain structures a Brenor engine
 * is reset with, and as the reduce object a converter reads. The second shape is filled from the
 * first, so a changed constant reaches both and results from the two paths stay comparable. The
 * caller has to pass the same linearized flag to each.
 */
#pragma once

// A Brenor calibration for the engine and converter tests: a linear count
// form whose raw signal runs from below the lower clamp to above the upper
// clamp over the 16-bit counts, and a scene with every background term.

#include "core/convert/BrenorEngine.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"

namespace qor::test {

// The raw signal is (count - 1000) * 0.5, so count 1 gives -499.5 and count 65535 gives 32267.5.
// The linearized form sets its three fields and leaves the linear ones in place.
inline reduce::SBrenorCountCalibration MakeBrenorCounts(bool linearized = false)
{
  reduce::SBrenorCountCalibration c;
  c.countOffset = -1000;
  c.countScale = 0.5f;
  c.minCount = 1;
  c.maxCount = 65534;
  if (linearized) {
    c.linearize = 1;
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
  // The limits nest as 250 < 260 < 400 < 420, the clamps around the band, which leaves a zone on
  // each side that is outside the band but not clamped.
  p.upperClampTemperature = 420.0f;
  p.lowerClampTemperature = 250.0f;
  p.upperBandTemperature = 400.0f;
  p.lowerBandTemperature = 260.0f;
  return p;
}

inline reduce::SObjectParameterValues MakeBrenorScene()
{
  reduce::SObjectParameterValues s;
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
  // The array is positional: upper clamp, upper band, lower band, lower clamp, which is not the
  // order in which MakeBrenorPlanck sets them. The last two numbers have no counterpart among the
  // values set there.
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

} // namespace qor::test
