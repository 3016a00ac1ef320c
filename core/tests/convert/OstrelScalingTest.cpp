// The engine's derivations: Planck curve, atmosphere model, signal scale and
// offset, limits and clamps, drift correction.

#include "core/convert/OstrelEngine.h"

#include "core/tests/convert/OstrelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using qor::reduce::COstrelEngine;
using namespace qor::test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The equalities are exact, so the expected side widens the float coefficients to double before it
// computes. With B at 1480, a temperature of 300 K gives an exponent of about 4.93 and a signal of
// about 3770. Zero, negative and NaN temperatures give a signal of 0.
TEST(OstrelPlanckCurve, KelvinToSignal)
{
  auto e = MakeBoundEngine();
  const auto c = RangeCalibration();
  EXPECT_EQ(e->KelvinToSignal(0.0), 0.0);
  EXPECT_EQ(e->KelvinToSignal(-5.0), 0.0);
  EXPECT_EQ(e->KelvinToSignal(kNaN), 0.0);
  // exp(709) still fits into a double and exp(710) does not, so this line and the next bracket the
  // point where the curve is cut to 0.
  EXPECT_EQ(e->KelvinToSignal(double(c.B) / 710.0), 0.0); // B / T of 710
  EXPECT_GT(e->KelvinToSignal(double(c.B) / 709.0), 0.0);
  EXPECT_EQ(e->KelvinToSignal(300.0), double(c.R) / (std::exp(double(c.B) / 300.0) - 1.0));
  // Far above the range the guard holds the denominator.
  EXPECT_EQ(e->KelvinToSignal(1e9), double(c.R) / (1.0002 - 1.0));

  // F above 1 scales the guard.
  auto calibration = c;
  // With F at 2 the exponential is held at 2.0004 or more, which leaves a smallest denominator of
  // 0.0004. A guard still at 1.0002 would make the denominator negative.
  calibration.F = 2.0f;
  e->SetCalibration(&calibration);
  EXPECT_EQ(e->KelvinToSignal(1e9), double(c.R) / (2.0 * 1.0002 - 2.0));
  // With F at 2 the temperatures reach each branch of the reference: 1 K lies past the exponent
  // limit, 150 to 1000 K lie on the curve, and at 1e6 K exp(0.00148) falls under the guard.
  for (const double t : {1.0, 150.0, 300.0, 1000.0, 1e6})
    EXPECT_EQ(e->KelvinToSignal(t), RefKelvinToSignal(calibration, t)) << t;
}

struct STransmissionCase
{
  const char* name;
  float a1, a2, b1, b2, x;
  float distance, humidity, atmosphereTemp;
  double expected; // NaN: the reference formula
};

TEST(OstrelAtmosphere, ModelTransmission)
{
  // The rows with zero b terms can be traced by hand. "above 1 only near" has d = 2 and gives
  // about 1.014, but about 0.70 at d = 1000, hence 1. "rising" has d = 1 and gives about 0.985
  // with a slope of about +0.034, hence 0.4. "below 0.4" gives exp(-2), about 0.135, which is
  // raised to 0.4.
  const STransmissionCase cases[] = {
      // Falling with distance: the model's own value.
      {"falling", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, 2.0f, 0.5f, 295.15f, kNaN},
      {"far and humid", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, 400.0f, 0.9f, 305.15f, kNaN},
      {"distance 0", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, 0.0f, 0.5f, 295.15f, 1.0},
      {"negative distance counts as 0", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, -4.0f, 0.5f, 295.15f, 1.0},
      {"cold air clamped to -30 C", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, 2.0f, 0.5f, 200.0f, kNaN},
      {"hot air clamped to 90 C", 0.006f, 0.012f, -0.002f, -0.006f, 1.9f, 2.0f, 0.5f, 400.0f, kNaN},
      // Above 1 near, below 1 far away: 1.
      {"above 1 only near", 0.001f, 0.01f, 0.0f, 0.0f, 1.9f, 4.0f, 0.0f, 295.15f, 1.0},
      // Above 1 near and far: 0.4.
      {"above 1 everywhere", -0.001f, -0.002f, 0.0f, 0.0f, 0.5f, 4.0f, 0.0f, 295.15f, 0.4},
      // Rising with distance at a positive distance: 0.4.
      {"rising", -0.5f, 0.2f, 0.0f, 0.0f, 0.2f, 1.0f, 0.0f, 295.15f, 0.4},
      {"rising at distance 0", -0.5f, 0.2f, 0.0f, 0.0f, 0.2f, 0.0f, 0.0f, 295.15f, 1.0},
      {"below 0.4", 1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 4.0f, 0.0f, 295.15f, 0.4},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    auto c = RangeCalibration();
    c.AtmA1 = t.a1;
    c.AtmA2 = t.a2;
    c.AtmB1 = t.b1;
    c.AtmB2 = t.b2;
    c.AtmX = t.x;
    auto p = RoomObject();
    p.distance = t.distance;
    p.relativeHumidity = t.humidity;
    p.atmosphereTemp = t.atmosphereTemp;
    // RoomObject leaves the given transmission at 0, which selects the model, so the row's
    // distance, humidity and temperature decide the result.
    auto e = MakeBoundEngine({}, UnitCountCorrection(), p, c);
    const double tau = e->ModelTransmission();
    // NaN compares unequal to everything, itself included, so the marker has to be found with
    // isnan.
    EXPECT_EQ(tau, std::isnan(t.expected) ? RefModelTransmission(c, p) : t.expected);
    EXPECT_EQ(e->GetModelTransmission(), tau);
    EXPECT_EQ(e->transmission, tau);
    EXPECT_GE(tau, 0.4);
    EXPECT_LE(tau, 1.0);
  }
}

TEST(OstrelAtmosphere, TemperatureAndHumidityBounds)
{
  auto p = RoomObject();
  // The lambda changes the shared p and builds a new engine per call, so no derived value carries
  // over from one comparison to the next.
  auto transmission = [&](float temperature, float humidity) {
    p.atmosphereTemp = temperature;
    p.relativeHumidity = humidity;
    return MakeBoundEngine({}, UnitCountCorrection(), p)->ModelTransmission();
  };
  // 200 K and 150 K both lie below -30 C, and 400 K and 1000 K both above 90 C, so each pair meets
  // at its bound. 300 K lies between the bounds and must differ.
  EXPECT_EQ(transmission(200.0f, 0.5f), transmission(150.0f, 0.5f));
  EXPECT_EQ(transmission(400.0f, 0.5f), transmission(1000.0f, 0.5f));
  EXPECT_NE(transmission(400.0f, 0.5f), transmission(300.0f, 0.5f));
  EXPECT_EQ(transmission(295.15f, -0.3f), transmission(295.15f, 0.0f)); // negative humidity counts as 0
  // In the reference formula the root of a negative water content would be NaN; holding the
  // humidity at 0 prevents that.
  EXPECT_TRUE(std::isfinite(transmission(295.15f, -0.3f)));
}

TEST(OstrelScaling, GivenTransmissionIsUsedAsItIs)
{
  auto p = RoomObject();
  // A positive transmission replaces the model; 0 and -1 both select it. Here the scale is 1 /
  // (0.95 * 0.8 * 1), about 1.316.
  p.atmosphericTransmission = 0.8f;
  auto e = MakeBoundEngine({}, UnitCountCorrection(), p);
  EXPECT_EQ(e->transmission, double(0.8f));
  EXPECT_EQ(e->GetTransmission(), double(0.8f));
  EXPECT_EQ(e->signalScale, 1.0 / (double(0.95f) * double(0.8f) * 1.0));
  p.atmosphericTransmission = -1.0f; // the model
  e->SetObjectParams(&p);
  EXPECT_EQ(e->transmission, RefModelTransmission(RangeCalibration(), p));
}

// Each ambient source adds its signal weighted by its share of what the camera receives. For
// emissivity 0.95 the reflected weight is 0.05 / 0.95, about 0.053. With an optics transmission of
// 1 the optics add nothing, whatever their temperature.
TEST(OstrelScaling, OffsetFromTheAmbientSignals)
{
  const auto c = RangeCalibration();
  for (const float opticsTau : {1.0f, 0.9f}) {
    SCOPED_TRACE(opticsTau);
    auto p = RoomObject();
    p.externalOpticsTransmission = opticsTau;
    p.externalOpticsTemp = 310.0f;
    auto e = MakeBoundEngine({}, UnitCountCorrection(), p);
    const double eps = p.emissivity;
    const double tau = e->transmission;
    const double refl = (1.0 - eps) / eps * RefKelvinToSignal(c, p.reflectedTemp);
    const double atm = (1.0 - tau) / (tau * eps) * RefKelvinToSignal(c, p.atmosphereTemp);
    double ext = 0.0;
    if (opticsTau < 1.0f)
      ext = (1.0 - double(opticsTau)) / (double(opticsTau) * tau * eps) * RefKelvinToSignal(c, p.externalOpticsTemp);
    // The terms are added in this order because floating-point sums depend on it and the
    // comparison is exact.
    EXPECT_EQ(e->signalOffset, (atm + refl) + ext);
    EXPECT_EQ(e->signalScale, 1.0 / (eps * tau * double(opticsTau)));
    EXPECT_EQ(e->CalcSignalScale(), e->signalScale);
  }
}

TEST(OstrelScaling, AmbientOverrideReplacesTheThreeSignals)
{
  auto e = MakeBoundEngine();
  e->SetAmbientSignalOverride(2.5);
  const auto p = RoomObject();
  // Passing the object parameters again after the override makes the checked offset one that was
  // derived with the override in place.
  e->SetObjectParams(&p);
  EXPECT_EQ(e->signalOffset, e->CalcSignalOffset(2.5, 2.5, 2.5));
  EXPECT_NE(e->signalOffset, MakeBoundEngine()->signalOffset);
}

// The reciprocal is taken only of a positive product of emissivity and transmissions. At 0 it
// would be infinite, so scale and offset are both 0 and every count tested gives a signal of 0.
TEST(OstrelScaling, EmissivityZeroOrNegative)
{
  auto p = RoomObject();
  p.emissivity = 0.0f;
  auto e = MakeBoundEngine({}, UnitCountCorrection(), p);
  EXPECT_EQ(e->signalScale, 0.0);
  EXPECT_EQ(e->signalOffset, 0.0);
  e->SetLimitsEnabled(false);
  for (const uint16_t count : {1, 500, 16383})
    EXPECT_EQ(e->CountToSignal(count, nullptr), 0.0);
  // A negative product is the scale itself.
  p.emissivity = -0.5f;
  e->SetObjectParams(&p);
  EXPECT_EQ(e->signalScale, -0.5 * e->transmission * 1.0);
  EXPECT_EQ(e->signalOffset, 0.0);
}

// A limit is the count whose object signal belongs to the limit temperature: signal plus offset,
// divided by scale. For the upper clip temperature of 413.15 K that is roughly 14200 counts. The
// upper limits are widened by 1.01 and the lower ones by 0.01.
TEST(OstrelScaling, LimitsAndClampsOfABoundRange)
{
  const auto c = RangeCalibration();
  auto e = MakeBoundEngine();
  const double scale = e->signalScale;
  const double offset = e->signalOffset;
  EXPECT_EQ(e->maxClipLimit, (RefKelvinToSignal(c, c.TMaxClip) + offset) / scale + 1.01);
  EXPECT_EQ(e->maxWarnLimit, (RefKelvinToSignal(c, c.TMaxWarn) + offset) / scale + 1.01);
  EXPECT_EQ(e->minWarnLimit, (RefKelvinToSignal(c, c.TMinWarn) + offset) / scale - 0.01);
  EXPECT_EQ(e->minClipLimit, (RefKelvinToSignal(c, c.TMinClip) + offset) / scale - 0.01);
  // The Planck ceiling lies above the clip limit, the signal-0 count below
  // the lower one: the clip limits bound the clamps.
  EXPECT_EQ(e->maxClamp, e->maxClipLimit);
  EXPECT_EQ(e->minClamp, e->minClipLimit);
  EXPECT_EQ(e->highThreshold, e->maxWarnLimit);
  EXPECT_EQ(e->lowThreshold, e->minWarnLimit);
  EXPECT_LT(e->minClamp, e->lowThreshold);
  EXPECT_LT(e->lowThreshold, e->highThreshold);
  EXPECT_LT(e->highThreshold, e->maxClamp);
}

// The largest raw count, 65535, becomes (65535 - 100) * 0.1, about 6543, after this correction.
// That lies below both upper limits, so it sets the clamp and also pulls the high threshold down.
TEST(OstrelScaling, TheHighestCountBoundsTheUpperClamp)
{
  auto e = MakeBoundEngine();
  const qor::reduce::SOstrelCountCorrection steep{2, 0.1f, 100.0f};
  e->SetCountCorrection(&steep);
  const double ceiling = (65535.0 - 100.0) * double(0.1f);
  EXPECT_EQ(e->maxClamp, ceiling);
  EXPECT_EQ(e->highThreshold, std::min(e->maxWarnLimit, ceiling));
}

// --- Drift ---------------------------------------------------------------------------

// The drift correction in single precision, as the Part writes it.
void RefDrift(const qor::reduce::SOstrelCalibration& c, const qor::reduce::SOstrelDriftModel& m,
              const qor::reduce::SOstrelSensorTemps& s, double& gain, double& offset)
{
  // For the test blocks the lens factor is (1 - exp(0.05)) * 0.05 + 1.02, about 1.0174, which
  // gives a gain of about 0.983. The offset comes to about 0.25.
  const float lensTerm = std::exp((s.TSTemp0 - c.GeK) * c.GeAbs);
  const float lens = (1.0f - lensTerm) * c.GeThick + c.GLens;
  const float p1 = m.TCPR / (std::exp(m.TCPB / s.TSTemp1) - m.TCPF);
  const float p0 = m.TCPR / (std::exp(m.TCPB / s.TSTemp0) - m.TCPF);
  // The sum is built one float step at a time; another order, or a double in between, could round
  // differently and break the exact comparison.
  float sum = m.TCP0 - m.TCP1 * p1;
  sum = sum + m.TCP2;
  sum = sum - m.TCP3 * p0;
  sum = sum + m.TCP4;
  sum = sum + (s.TSTemp2 - m.TCP6) * m.TCP5;
  gain = 1.0 / double(lens);
  offset = sum;
}

TEST(OstrelDrift, FromTheSensorTemperatures)
{
  auto e = MakeBoundEngine(DriftModel());
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  double gain = 0.0;
  double offset = 0.0;
  RefDrift(RangeCalibration(), DriftModel(), temps, gain, offset);
  EXPECT_EQ(e->driftGain, gain);
  EXPECT_EQ(e->driftOffset, offset);
  // A gain of 1 and an offset of 0 are the fallback values, so these two checks rule out that the
  // fallback was compared with itself.
  EXPECT_NE(gain, 1.0);
  EXPECT_NE(offset, 0.0);
}

TEST(OstrelDrift, FallsBackToNoCorrection)
{
  const auto temps = SensorTemps();
  auto calibration = RangeCalibration();
  struct SCase
  {
    const char* name;
    int32_t model;
    qor::reduce::SOstrelSensorTemps temps;
    float lens;
    bool withCalibration;
  } cases[] = {
      {"model 0", 0, temps, 1.02f, true},
      {"model 2", 2, temps, 1.02f, true},
      {"no calibration", 1, temps, 1.02f, false},
      {"sensor 1 at 0", 1, {305.0f, 0.0f, 302.0f}, 1.02f, true},
      {"sensor 0 below 0", 1, {-1.0f, 310.0f, 302.0f}, 1.02f, true},
      {"lens factor not above 0", 1, temps, -5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto drift = DriftModel();
    drift.TCPModel = c.model;
    calibration.GLens = c.lens;
    auto e = MakeBoundEngine(drift, UnitCountCorrection(), RoomObject(), calibration);
    // The preset values show that a fallback writes 1 and 0 and does not merely leave the old
    // correction in place.
    e->driftGain = 3.0;
    e->driftOffset = 4.0;
    if (!c.withCalibration)
      e->SetCalibration(nullptr);
    e->UpdateDrift(&c.temps);
    EXPECT_EQ(e->driftGain, 1.0);
    EXPECT_EQ(e->driftOffset, 0.0);
  }
  auto e = MakeBoundEngine(DriftModel());
  e->driftGain = 3.0;
  e->UpdateDrift(nullptr);
  EXPECT_EQ(e->driftGain, 1.0);
}

// The clamps follow the new drift correction at once: the highest count
// taken through a strong drift gain lies below the clip limit.
TEST(OstrelDrift, ClampsFollowTheDriftCorrection)
{
  auto calibration = RangeCalibration();
  // A lens gain of 8 makes the drift gain about 0.125, so the highest count arrives at about 8195,
  // well below the upper clip limit of roughly 14200.
  calibration.GLens = 8.0f;
  auto e = MakeBoundEngine(DriftModel(), UnitCountCorrection(), RoomObject(), calibration);
  EXPECT_EQ(e->maxClamp, e->maxClipLimit);
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  const double ceiling = 65535.0 * e->driftGain + e->driftOffset;
  ASSERT_LT(ceiling, e->maxClipLimit);
  EXPECT_EQ(e->maxClamp, ceiling);
  EXPECT_EQ(e->highThreshold, std::min(e->maxWarnLimit, ceiling));

  // Without object parameters nothing is derived.
  e->SetObjectParams(nullptr);
  // The value 1.0 is a marker: a new derivation inside UpdateDrift would overwrite it.
  e->maxClamp = 1.0;
  e->UpdateDrift(&temps);
  EXPECT_EQ(e->maxClamp, 1.0);
}

} // namespace
