/*
 * Supplies the input blocks, a ready engine and the expected values for the engine tests.
 * MakeBoundEngine passes the count correction, drift model, object and calibration to one Setup
 * call, and a test replaces just the block it is about. The reference functions take the same
 * blocks and repeat the arithmetic with the same widths, order and branches, since a different
 * rounding step would break an exact comparison. RefBandRadiance35 stands apart and needs only a
 * temperature.
 */
#pragma once

// Parameter blocks of a plausible calibration range for the engine tests,
// and plain references of the engine's formulas, written out step by step
// so that the engine can be compared with them bit for bit.

#include "core/convert/OstrelEngine.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace qor::test {

using reduce::COstrelEngine;
using reduce::SOstrelCalibration;
using reduce::SOstrelCountCorrection;
using reduce::SOstrelDriftModel;
using reduce::SOstrelObjectParams;
using reduce::SOstrelSensorTemps;

// A range from -20 to 120 degrees Celsius whose warning and clip bands lie
// inside the 14-bit counts.
inline SOstrelCalibration RangeCalibration()
{
  SOstrelCalibration c;
  c.R = 520000.0f;
  c.B = 1480.0f;
  c.F = 1.0f;
  c.AtmA1 = 0.006f;
  c.AtmA2 = 0.012f;
  c.AtmB1 = -0.002f;
  c.AtmB2 = -0.006f;
  c.AtmX = 1.9f;
  // The temperatures must keep their order from TMinClip up to TMaxClip. The warning bounds lie 10
  // K above and 5 K below the range, the clip bounds 20 K above and 10 K below.
  c.TMax = 393.15f;
  c.TMaxWarn = 403.15f;
  c.TMaxClip = 413.15f;
  c.TMin = 253.15f;
  c.TMinWarn = 248.15f;
  c.TMinClip = 243.15f;
  c.GLens = 1.02f;
  c.GeThick = 0.05f;
  c.GeAbs = 0.01f;
  c.GeK = 300.0f;
  return c;
}

inline SOstrelObjectParams RoomObject()
{
  SOstrelObjectParams p;
  p.emissivity = 0.95f;
  p.reflectedTemp = 293.15f;
  p.atmosphereTemp = 295.15f;
  p.distance = 2.0f;
  p.relativeHumidity = 0.5f;
  p.atmosphericTransmission = 0.0f; // the model
  p.externalOpticsTemp = 293.15f;
  p.externalOpticsTransmission = 1.0f;
  return p;
}

inline SOstrelCountCorrection UnitCountCorrection()
{
  // Gain 1 and offset 0 leave a count unchanged, so limits derived with this block can be read
  // directly as counts.
  return {2, 1.0f, 0.0f};
}

inline SOstrelDriftModel DriftModel()
{
  SOstrelDriftModel m;
  m.TCPModel = 1;
  m.TCPR = 30000.0f;
  m.TCPB = 1400.0f;
  m.TCPF = 1.0f;
  m.TCP0 = 2.5f;
  m.TCP1 = 0.004f;
  m.TCP2 = -1.0f;
  m.TCP3 = 0.003f;
  m.TCP4 = 0.5f;
  m.TCP5 = 0.25f;
  m.TCP6 = 300.0f;
  return m;
}

inline SOstrelSensorTemps SensorTemps()
{
  return {305.0f, 310.0f, 302.0f};
}

// An engine set up from the four blocks (the drift model as given).
inline std::unique_ptr<COstrelEngine> MakeBoundEngine(const SOstrelDriftModel& drift = {},
                                                      const SOstrelCountCorrection& counts = UnitCountCorrection(),
                                                      const SOstrelObjectParams& object = RoomObject(),
                                                      const SOstrelCalibration& calibration = RangeCalibration())
{
  // The default arguments are temporaries that end with the calling expression, so Setup must take
  // what it needs from them before it returns.
  auto e = std::make_unique<COstrelEngine>();
  e->Setup(&counts, &drift, &object, &calibration);
  return e;
}

// --- References -------------------------------------------------------------------

inline double RefGuard(float F)
{
  // The guard stays above F, so the denominator cannot reach 0: it is at least 0.0002 for F = 1
  // and 0.0004 for F = 2.
  if (F <= 1.0f)
    return 1.0002;
  return double(F) * 1.0002;
}

inline double RefKelvinToSignal(const SOstrelCalibration& c, double t)
{
  // NaN fails every ordered comparison, so it needs its own test.
  if (t <= 0.0 || std::isnan(t))
    return 0.0;
  const double y = double(c.B) / t;
  // Just above 709.78 exp overflows a double; the signal is negligible there and is returned as 0.
  if (y >= 709.78 || std::isnan(y))
    return 0.0;
  double e = std::exp(y);
  if (e < RefGuard(c.F))
    e = RefGuard(c.F);
  const double denominator = e - double(c.F);
  return double(c.R) / denominator;
}

inline double RefModelTransmission(const SOstrelCalibration& c, const SOstrelObjectParams& p)
{
  const float distance = std::fmax(p.distance, 0.0f);
  // The root is taken in single precision and widened afterwards.
  const double d = double(std::sqrt(distance));
  double t = double(p.atmosphereTemp) - 273.15;
  t = std::fmin(std::fmax(t, -30.0), 90.0);
  const double square = t * t;
  double exponent = t * 0.06939;
  exponent = exponent + 1.5587;
  exponent = exponent - square * 0.00027816;
  const double cubic = square * 0.00000068455;
  exponent = exponent + cubic * t;
  const double water = std::exp(exponent) * double(std::fmax(p.relativeHumidity, 0.0f));
  // At 90 C and a humidity of 0.5 the root is about 14.6, so the cap decides v.
  const double v = std::fmin(std::sqrt(water), 6.2365);
  const double w1 = double(c.AtmA1) + double(c.AtmB1) * v;
  const double w2 = double(c.AtmA2) + double(c.AtmB2) * v;
  const double x = c.AtmX;
  const double e1 = std::exp(-d * w1);
  const double e2 = std::exp(-d * w2);
  const double tau = e2 * (1.0 - x) + e1 * x;
  if (tau < 0.4)
    return 0.4;
  if (tau > 1.0) {
    // A value above 1 is judged again at d = 1000, the root of a distance of 1e6: still above 1
    // gives 0.4, otherwise 1.
    const double far = (1.0 - x) * std::exp(-1000.0 * w2) + x * std::exp(-1000.0 * w1);
    return far > 1.0 ? 0.4 : 1.0;
  }
  // This is the derivative of tau with respect to d. A positive slope means transmission growing
  // with distance, which is replaced by 0.4.
  const double slope = -(x * w1 * e1 + (1.0 - x) * w2 * e2);
  return slope > 0.0 && distance > 0.0f ? 0.4 : tau;
}

// The band integral of 3 to 5 micrometres: 201 samples 0.01 apart.
inline double RefBandRadiance35(double celsius)
{
  const double t = celsius + 273.15;
  double sum = 0.0;
  double previous = 0.0;
  for (int i = 0; i <= 200; ++i) {
    // Computing lambda from the index keeps rounding errors from piling up over the 200 steps of
    // the trapezoid rule.
    const double lambda = i * 0.01 + 3.0;
    const double l = 11910.7 / ((std::exp(14388.4 / (lambda * t)) - 1.0) * std::pow(lambda, 5.0));
    if (i > 0)
      sum += (previous + l) * 0.5 * 0.01;
    previous = l;
  }
  return sum;
}

} // namespace qor::test
