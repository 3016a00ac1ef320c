// The engine record: set-up and re-set from the parameter blocks, the
// signal/radiance fit and its cache, the setters, and the per-count tables.

#include "core/convert/OstrelEngine.h"

#include "core/convert/SignalRadianceFit.h"
#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/tests/convert/OstrelTestSupport.h"
#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using qor::ETempType;
using qor::reduce::COstrelEngine;
using qor::reduce::kOstrelTableSize;
using qor::reduce::TQuadratic;
using namespace qor::test;

// Coefficients planted over a finished fit. If they are still there after a call, the cache
// answered; if they are gone, a new fit ran.
constexpr TQuadratic kMarker = {-7.0, -8.0, -9.0};

TEST(OstrelEngine, NewEngineCountsEverySlotAndPassesNoDrift)
{
  // The engine holds several whole tables by value, so the tests keep it on the heap instead of
  // the stack.
  const auto e = std::make_unique<COstrelEngine>();
  for (size_t i = 0; i < kOstrelTableSize; ++i)
    ASSERT_EQ(e->countTable[i], i);
  EXPECT_EQ(e->driftGain, 1.0);
  EXPECT_EQ(e->driftOffset, 0.0);
  EXPECT_TRUE(e->limitsEnabled);
  // Scale 0 means that no scaling has been derived yet.
  EXPECT_EQ(e->signalScale, 0.0);
  EXPECT_EQ(e->signalOffset, 0.0);
  // -1 stands for no override, in which case the ambient signals come from the object parameters
  // and the calibration.
  EXPECT_EQ(e->ambientSignalOverride, -1.0);
}

TEST(OstrelEngineSetup, WithoutBlocksClearsEverythingAndDerivesNothing)
{
  auto e = MakeBoundEngine(DriftModel());
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  // The fields are first moved away from their initial values, so that the checks below prove
  // Setup restores them and does not merely leave them alone.
  e->countTable[3] = 9;
  e->limitsEnabled = false;
  e->ambientSignalOverride = 4.0;
  const double clip = e->maxClipLimit;

  // Setup returns the engine itself. Each null block is cleared and its valid flag dropped, and
  // with no calibration or object parameters the derivation does not run.
  EXPECT_EQ(&e->Setup(nullptr, nullptr, nullptr, nullptr), e.get());
  EXPECT_EQ(e->countTable[3], 3);
  EXPECT_EQ(e->driftGain, 1.0);
  EXPECT_EQ(e->driftOffset, 0.0);
  EXPECT_EQ(e->ambientSignalOverride, -1.0);
  EXPECT_TRUE(e->limitsEnabled);
  EXPECT_FALSE(e->objectParamsValid);
  EXPECT_FALSE(e->calibrationValid);
  EXPECT_FALSE(e->radianceFitValid);
  EXPECT_EQ(e->signalScale, 0.0);
  EXPECT_EQ(e->signalOffset, 0.0);
  EXPECT_EQ(e->transmission, 0.0);
  EXPECT_EQ(e->maxClamp, 0.0);
  EXPECT_EQ(e->maxClipLimit, clip); // not derived
  EXPECT_EQ(e->countCorrection.mode, 0);
  EXPECT_EQ(e->driftModel.TCPModel, 0);
  EXPECT_EQ(e->calibration.R, 0.0f);
  EXPECT_EQ(e->objectParams.emissivity, 0.0f);
}

TEST(OstrelEngineSetup, WithBlocksDerivesAndFits)
{
  const auto calibration = RangeCalibration();
  const auto object = RoomObject();
  auto e = MakeBoundEngine(DriftModel());
  EXPECT_TRUE(e->objectParamsValid);
  EXPECT_TRUE(e->calibrationValid);
  EXPECT_EQ(e->driftModel.TCPModel, 1);
  EXPECT_EQ(e->transmission, RefModelTransmission(calibration, object));
  // The scale is the reciprocal of emissivity times the transmissions. With emissivity 0.95 and no
  // transmission above 1 it must exceed 1.
  EXPECT_GT(e->signalScale, 1.0);
  // The clamps lie outside the thresholds, which leaves a band on each side where a value is
  // flagged but not changed.
  EXPECT_GT(e->maxClamp, e->highThreshold);
  EXPECT_LT(e->minClamp, e->lowThreshold);

  // The fit over whole degrees: 253.15 K gives -20, 393.15 K (a float just
  // below) gives 119.
  ASSERT_TRUE(e->radianceFitValid);
  EXPECT_EQ(e->fitLow, -20);
  EXPECT_EQ(e->fitHigh, 119);
  EXPECT_EQ(e->fitR, double(calibration.R));
  TQuadratic forward{}, backward{};
  // Running the fit directly with the same whole degrees and constants must give identical
  // coefficients. The comparison is exact, so the engine may not alter them after the fit.
  ASSERT_TRUE(qor::reduce::FitSignalRadianceMaps(-20, 119, calibration.R, calibration.B, calibration.F, 3.0, 5.0,
                                                 forward, backward));
  EXPECT_EQ(e->signalToRadiance, forward);
  EXPECT_EQ(e->radianceToSignal, backward);
}

// Limits the fit refuses leave the cache as it was.
TEST(OstrelEngineSetup, RefusedRangesDoNotFit)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The first row truncates to 27 at both ends. Two whole degrees are still too few to determine
  // the three coefficients of a quadratic. The last row has to be refused before the conversion to
  // an integer, since casting a NaN or an out-of-range value to an integer is undefined in C++.
  const struct
  {
    float tMin;
    float tMax;
  } cases[] = {
      {300.2f, 300.9f},                                    // one whole degree
      {330.15f, 300.15f},                                  // reversed
      {300.15f, 301.15f},                                  // two degrees
      {0.0f, 12000.0f},                                    // more than 10000 degrees apart
      {nan, 300.0f},      {250.0f, inf}, {-1e30f, 300.0f}, // no 32-bit whole degree
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tMin << " " << c.tMax);
    auto calibration = RangeCalibration();
    calibration.TMin = c.tMin;
    calibration.TMax = c.tMax;
    auto e = MakeBoundEngine({}, UnitCountCorrection(), RoomObject(), calibration);
    // A refused fit does not make the calibration invalid. The engine keeps its scaling, while the
    // coefficients stay at zero because a new engine has no earlier fit to fall back on.
    EXPECT_FALSE(e->radianceFitValid);
    EXPECT_EQ(e->signalToRadiance, TQuadratic{});
    EXPECT_TRUE(e->calibrationValid);
  }

  // Non-finite Planck constants refuse the fit as well.
  auto calibration = RangeCalibration();
  calibration.R = nan;
  EXPECT_FALSE(MakeBoundEngine({}, UnitCountCorrection(), RoomObject(), calibration)->radianceFitValid);
  calibration = RangeCalibration();
  calibration.B = inf;
  EXPECT_FALSE(MakeBoundEngine({}, UnitCountCorrection(), RoomObject(), calibration)->radianceFitValid);
}

TEST(OstrelEngineSetup, TheLowestWholeDegreeTruncatesTowardZero)
{
  // 273.15f - 273.15 is about -6e-6, which truncates to 0, not -1.
  auto calibration = RangeCalibration();
  calibration.TMin = 273.15f;
  auto e = MakeBoundEngine({}, UnitCountCorrection(), RoomObject(), calibration);
  ASSERT_TRUE(e->radianceFitValid);
  EXPECT_EQ(e->fitLow, 0);
}

TEST(OstrelEngineFitCache, ResetWithTheSameConstantsAndDegreesKeepsTheFit)
{
  const auto counts = UnitCountCorrection();
  const auto object = RoomObject();
  auto calibration = RangeCalibration();
  auto e = MakeBoundEngine({}, counts, object, calibration);
  ASSERT_TRUE(e->radianceFitValid);
  // Marked coefficients show whether a fit ran.
  e->signalToRadiance = kMarker;
  // The cache is keyed on R, B, F and the two whole degrees. All five match here, so Reset leaves
  // the planted coefficients in place.
  e->Reset(&counts, nullptr, &object, &calibration, true);
  EXPECT_EQ(e->signalToRadiance, kMarker);

  // Another temperature inside the same whole degrees: still the cache.
  calibration.TMax = 392.9f;
  // 392.9 - 273.15 is 119.75, which truncates to the same 119 as before.
  e->Reset(&counts, nullptr, &object, &calibration, true);
  EXPECT_EQ(e->signalToRadiance, kMarker);
  // True means that usable coefficients are present, whether they were just fitted or were already
  // cached.
  EXPECT_TRUE(e->EnsureRadianceFit(calibration.R, calibration.B, calibration.F));
  EXPECT_EQ(e->signalToRadiance, kMarker);
}

TEST(OstrelEngineFitCache, OtherConstantsOrDegreesRefit)
{
  const auto counts = UnitCountCorrection();
  const auto object = RoomObject();
  const auto base = RangeCalibration();
  struct SChange
  {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The conversion
    // also fixes their auto parameter to the calibration type.
    void (*apply)(qor::reduce::SOstrelCalibration&);
  };
  // Each entry alters one part of the cache key. The temperature steps are at least a whole
  // degree, since a smaller one could truncate to the same number and leave the key unchanged:
  // TMin goes from -20 to -19, TMax from 119 to 114.
  const SChange changes[] = {
      {"R", [](auto& c) { c.R *= 1.01f; }},      {"B", [](auto& c) { c.B += 1.0f; }},
      {"F", [](auto& c) { c.F = 0.99f; }},       {"TMin", [](auto& c) { c.TMin += 1.0f; }},
      {"TMax", [](auto& c) { c.TMax -= 5.0f; }},
  };
  for (const SChange& change : changes) {
    SCOPED_TRACE(change.name);
    // A new engine for each entry keeps the changes from adding up, so a refit can be put down to
    // one member.
    auto e = MakeBoundEngine({}, counts, object, base);
    e->signalToRadiance = kMarker;
    // Both directions are marked, because a refit has to replace the two maps together. If only
    // one changed, a signal taken to radiance and back would no longer return to itself.
    e->radianceToSignal = kMarker;
    auto calibration = base;
    change.apply(calibration);
    e->Reset(&counts, nullptr, &object, &calibration, true);
    EXPECT_TRUE(e->radianceFitValid);
    EXPECT_NE(e->signalToRadiance, kMarker);
    EXPECT_NE(e->radianceToSignal, kMarker);
    EXPECT_EQ(e->fitR, double(calibration.R));
    EXPECT_EQ(e->fitF, double(calibration.F));
  }
}

TEST(OstrelEngineFitCache, SetupAlwaysRefits)
{
  const auto counts = UnitCountCorrection();
  const auto object = RoomObject();
  const auto calibration = RangeCalibration();
  auto e = MakeBoundEngine({}, counts, object, calibration);
  e->signalToRadiance = kMarker;
  // The blocks are the same ones the cached fit was made from, yet the marker disappears: Setup
  // drops the cache first, while Reset keeps it.
  e->Setup(&counts, nullptr, &object, &calibration);
  EXPECT_NE(e->signalToRadiance, kMarker);
}

TEST(OstrelEngineFitCache, AFailedFitKeepsTheLastOne)
{
  const auto counts = UnitCountCorrection();
  const auto object = RoomObject();
  auto calibration = RangeCalibration();
  auto e = MakeBoundEngine({}, counts, object, calibration);
  const TQuadratic forward = e->signalToRadiance;
  const TQuadratic backward = e->radianceToSignal;
  // R changes so that the cache cannot answer, and equal temperature ends make the new fit fail.
  // Both are needed to reach the failure path.
  calibration.R = 1.0f;
  calibration.TMax = calibration.TMin; // refused
  e->Reset(&counts, nullptr, &object, &calibration, true);
  // The flag still says valid, but for the earlier constants. Read fitR, fitB and fitF to learn
  // which calibration the coefficients belong to.
  EXPECT_TRUE(e->radianceFitValid);
  EXPECT_EQ(e->fitR, double(RangeCalibration().R));
  EXPECT_EQ(e->signalToRadiance, forward);
  EXPECT_EQ(e->radianceToSignal, backward);
  // Without a calibration nothing is fitted, and no cache entry answers.
  e->SetCalibration(nullptr);
  // Even the exact cached constants get false here, because the check for a calibration comes
  // before the cache lookup.
  EXPECT_FALSE(e->EnsureRadianceFit(e->fitR, e->fitB, e->fitF));
}

TEST(OstrelEngineReset, KeepsTheCountTableAndTakesTheLimitsSwitch)
{
  const auto counts = UnitCountCorrection();
  const auto object = RoomObject();
  const auto calibration = RangeCalibration();
  const auto drift = DriftModel();
  auto e = MakeBoundEngine(drift);
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  e->countTable[7] = 70;
  e->ambientSignalOverride = 3.0;

  // The drift model is passed in again, but the drift itself falls back to gain 1 and offset 0.
  // UpdateDrift has to follow each Reset before counts are corrected for drift.
  e->Reset(&counts, &drift, &object, &calibration, false);
  // Reset leaves changed count table slots alone, whereas Setup puts every slot back to its own
  // index.
  EXPECT_EQ(e->countTable[7], 70);
  EXPECT_FALSE(e->limitsEnabled);
  EXPECT_EQ(e->driftGain, 1.0);
  EXPECT_EQ(e->driftOffset, 0.0);
  EXPECT_EQ(e->ambientSignalOverride, -1.0);
  // The fixed limits.
  EXPECT_EQ(e->maxClipLimit, 100000.0);
  EXPECT_EQ(e->maxWarnLimit, 100000.0);
  EXPECT_EQ(e->minWarnLimit, 1e-6);
  EXPECT_EQ(e->minClipLimit, 1e-6);
  EXPECT_EQ(e->minClamp, 1e-6);
  EXPECT_EQ(e->maxClamp, 65535.0); // the ceiling, below 100000
}

TEST(OstrelEngineSetters, ClearingTheCalibrationKeepsWhatWasDerived)
{
  auto e = MakeBoundEngine(DriftModel());
  const auto temps = SensorTemps();
  e->UpdateDrift(&temps);
  // The copy records the whole state before the call, so derived fields can be compared without
  // knowing their numbers.
  const auto before = std::make_unique<COstrelEngine>(*e);
  // Null clears the block and its valid flag, but the derivation is skipped. The scale, offset and
  // limits of the old calibration therefore stay in use.
  e->SetCalibration(nullptr);
  EXPECT_FALSE(e->calibrationValid);
  EXPECT_EQ(e->calibration.R, 0.0f);
  EXPECT_EQ(e->calibration.TMax, 0.0f);
  EXPECT_EQ(e->signalScale, before->signalScale);
  EXPECT_EQ(e->signalOffset, before->signalOffset);
  EXPECT_EQ(e->maxClamp, before->maxClamp);
  EXPECT_EQ(e->lowThreshold, before->lowThreshold);
  EXPECT_EQ(e->driftGain, before->driftGain);
  EXPECT_EQ(e->driftOffset, before->driftOffset);
  EXPECT_EQ(e->signalToRadiance, before->signalToRadiance);

  // A new calibration derives scaling and clamps, not the drift or the fit.
  auto other = RangeCalibration();
  other.R = 400000.0f;
  e->SetCalibration(&other);
  EXPECT_TRUE(e->calibrationValid);
  // The offset is built from ambient signals, which depend on R, so a different R has to move it.
  EXPECT_NE(e->signalOffset, before->signalOffset);
  EXPECT_EQ(e->driftGain, before->driftGain);
  // The coefficients still belong to the old R after SetCalibration. Reset is the call that brings
  // the fit up to date with a new calibration.
  EXPECT_EQ(e->fitR, before->fitR);
  EXPECT_EQ(e->signalToRadiance, before->signalToRadiance);
}

TEST(OstrelEngineSetters, ObjectParametersInAndOut)
{
  auto e = MakeBoundEngine();
  qor::reduce::SOstrelObjectParams out;
  // The reserved words start out different from those of the input, so a copy that skipped them
  // would fail the byte comparison.
  out.reserved = {1, 2, 3, 4};
  auto object = RoomObject();
  object.reserved = {9, 8, 7, 6};
  object.emissivity = 0.5f;
  e->SetObjectParams(&object);
  ASSERT_TRUE(e->GetObjectParams(&out));
  EXPECT_EQ(std::memcmp(&out, &object, sizeof out), 0); // the reserved words too
  const double scale = e->signalScale;
  // Halving the emissivity doubles the scale: with a transmission of 1, emissivity 0.5 would give
  // 2.
  EXPECT_EQ(scale, 1.0 / (0.5 * e->transmission * 1.0));

  // Cleared: nothing derived again, nothing copied out.
  e->SetObjectParams(nullptr);
  EXPECT_FALSE(e->objectParamsValid);
  EXPECT_EQ(e->objectParams.emissivity, 0.0f);
  EXPECT_EQ(e->signalScale, scale);
  // A value that differs from both the old and the cleared emissivity shows that a refused read
  // leaves the caller's structure untouched.
  out.emissivity = 0.25f;
  EXPECT_FALSE(e->GetObjectParams(&out));
  EXPECT_EQ(out.emissivity, 0.25f);
  EXPECT_FALSE(e->GetObjectParams(nullptr));
}

TEST(OstrelEngineSetters, DefaultObjectParameters)
{
  auto e = MakeBoundEngine();
  // Cleared first, so that the valid flag checked next can only come from setting the defaults.
  e->SetObjectParams(nullptr);
  e->SetDefaultObjectParams();
  ASSERT_TRUE(e->objectParamsValid);
  const auto& p = e->objectParams;
  EXPECT_EQ(p.emissivity, 1.0f);
  EXPECT_EQ(p.reflectedTemp, 293.15f);
  EXPECT_EQ(p.atmosphereTemp, 293.15f);
  EXPECT_EQ(p.distance, 0.0f);
  EXPECT_EQ(p.relativeHumidity, 0.0f);
  // Transmission 0 means that no fixed value is given and the atmosphere model works it out from
  // the distance and the other parameters.
  EXPECT_EQ(p.atmosphericTransmission, 0.0f);
  EXPECT_EQ(p.externalOpticsTemp, 293.15f);
  EXPECT_EQ(p.externalOpticsTransmission, 1.0f);
  EXPECT_EQ(p.reserved, (std::array<uint32_t, 4>{}));
  // Distance 0: the model gives 1, emissivity 1: no ambient offset.
  EXPECT_EQ(e->transmission, 1.0);
  EXPECT_EQ(e->signalScale, 1.0);
  EXPECT_EQ(e->signalOffset, 0.0);
}

TEST(OstrelEngineSetters, AmbientOverrideWaitsForTheNextDerivation)
{
  auto e = std::make_unique<COstrelEngine>();
  e->Setup(nullptr, nullptr, nullptr, nullptr);
  // The setter returns the previous override and stores the new one without deriving anything, so
  // the offset stays 0 until a later setter triggers the derivation.
  EXPECT_EQ(e->SetAmbientSignalOverride(5.0), -1.0);
  EXPECT_EQ(e->GetAmbientSignalOverride(), 5.0);
  EXPECT_EQ(e->signalOffset, 0.0);
  const auto calibration = RangeCalibration();
  e->SetCalibration(&calibration);
  EXPECT_EQ(e->signalOffset, 0.0); // no object parameters: nothing derived
  auto object = RoomObject();
  // A transmission above 0 is used as it stands in place of the model's result, which makes the
  // expected offset easy to work out.
  object.atmosphericTransmission = 0.8f;
  e->SetObjectParams(&object);
  // All three ambient signals are 5.
  const double eps = 0.95f;
  const double tau = 0.8f;
  // The atmosphere adds 0.2 / 0.76 * 5, about 1.316, and the reflection 0.05 / 0.95 * 5, about
  // 0.263, so the offset is about 1.579. The third ambient signal adds nothing here.
  EXPECT_EQ(e->signalOffset, (1.0 - tau) / (tau * eps) * 5.0 + (1.0 - eps) / eps * 5.0);
}

TEST(OstrelEngineSetters, LimitsSwitchAndCountCorrectionDeriveAgain)
{
  auto e = MakeBoundEngine();
  EXPECT_TRUE(e->GetLimitsEnabled());
  EXPECT_TRUE(e->SetLimitsEnabled(false));
  EXPECT_FALSE(e->GetLimitsEnabled());
  // Switching the limits off does not remove the limit fields. They are derived again at once as
  // the fixed wide values, and the high clamp is still held to the largest processed count.
  EXPECT_EQ(e->maxWarnLimit, 100000.0);
  EXPECT_EQ(e->minClamp, 1e-6);
  EXPECT_EQ(e->maxClamp, 65535.0);

  const qor::reduce::SOstrelCountCorrection half{2, 0.5f, 35.0f};
  e->SetCountCorrection(&half);
  EXPECT_EQ(e->countCorrection.mode, 2);
  // The ceiling is the largest count after correction: (65535 - 35) * 0.5 = 32750. It has to
  // follow the correction, or the clamp would sit at a value that no count can reach.
  EXPECT_EQ(e->maxClamp, (65535.0 - 35.0) * 0.5);
  // Null means no change here, unlike in SetCalibration and SetObjectParams, where it clears the
  // block.
  e->SetCountCorrection(nullptr); // ignored
  EXPECT_EQ(e->countCorrection.RBFGain, 0.5f);
}

// --- Tables ----------------------------------------------------------------------

TEST(OstrelEngineTables, FillTablesFromTheCountTable)
{
  auto e = MakeEngine();
  e->calibration = {500000.0f, 1500.0f, 1.0f};
  e->signalScale = 0.75;
  e->signalOffset = 3.0;
  e->signalToRadiance = {0.1, 0.9, 1.3e-4};
  SetLimits(*e, 1e-6, 12000, 1e-6, 15000);
  // Filled with ones so that flags merely ORed into the old bytes would show up.
  e->flagTable.fill(0xFF); // cleared first
  e->FillTables();

  // Slot 0 is the invalid count raised to the low clamp.
  EXPECT_EQ(e->flagTable[0], 0x22);
  for (size_t i = 0; i < kOstrelTableSize; ++i) {
    const auto p = RefScaledSignal(*e, uint16_t(i));
    ASSERT_EQ(e->signalTable[i], float(p.value)) << i;
    ASSERT_EQ(e->flagTable[i], p.flag) << i;
    ASSERT_EQ(e->temperatureTable[i], float(RefTableCelsius(*e, p.value))) << i;
    // The corrected table starts from the stored single-precision signal.
    const double x = e->signalTable[i];
    const double corrected = (x * 0.9 + 0.1) + (x * 1.3e-4) * x;
    ASSERT_EQ(e->correctedSignalTable[i], float(corrected)) << i;
  }
  // The slot sits exactly on the high threshold, which counts as reached. The last slot, 16383,
  // lies above the high clamp of 15000 and takes that value instead.
  EXPECT_EQ(e->flagTable[12000], 0x01);
  EXPECT_EQ(e->flagTable[16383], 0x04);
}

TEST(OstrelEngineTables, FillTablesReadsTheCountTable)
{
  auto e = MakeEngine();
  // The count stored in a slot decides its result, not the slot's index. A remapped slot 5
  // therefore carries the invalid marker, as count 0 would.
  e->countTable[5] = 0; // an invalid count in slot 5
  e->countTable[6] = 40000;
  e->FillTables();
  EXPECT_EQ(e->signalTable[5], -1.0f);
  EXPECT_EQ(e->flagTable[5], 0x20);
  // The stored 40000 does not come through as it is: the signal of this slot ends at 16383.
  EXPECT_EQ(e->signalTable[6], 16383.0f);
}

// A bound engine's tables hold what the per-count conversions give.
TEST(OstrelEngineTables, AgreeWithThePerCountConversions)
{
  for (const bool limits : {true, false}) {
    SCOPED_TRACE(limits);
    auto e = MakeBoundEngine(DriftModel());
    const auto temps = SensorTemps();
    e->UpdateDrift(&temps);
    e->SetLimitsEnabled(limits);
    // The tables are a snapshot of the engine's state, so they are filled only after the drift and
    // the limits are in place. A later change to either needs another fill.
    e->FillTables();
    EXPECT_EQ(e->flagTable[0], limits ? 0x22 : 0x20);
    for (size_t i = 0; i < kOstrelTableSize; ++i) {
      uint8_t flag = 0xEE;
      const double signal = e->CountToSignal(uint16_t(i), &flag);
      ASSERT_EQ(e->signalTable[i], float(signal)) << i;
      ASSERT_EQ(e->flagTable[i], flag) << i;
      ASSERT_EQ(e->temperatureTable[i], float(e->CountToTemperature(uint16_t(i), nullptr, ETempType::Celsius))) << i;
      const auto& c = e->signalToRadiance;
      // The corrected table is worked out from the rounded float in the signal table, so it may
      // differ in the last bits from CountToCorrectedSignal, which goes on from the double.
      const double s = e->signalTable[i];
      ASSERT_EQ(e->correctedSignalTable[i], float((s * c[1] + c[0]) + (s * c[2]) * s)) << i;
    }
  }
}

TEST(OstrelEngineTables, SlotsFilledInPiecesEqualTheWholeFill)
{
  auto whole = MakeBoundEngine(DriftModel());
  // Copied before the first fill, so both engines start from the same state and any difference
  // comes from the way the slots are filled.
  auto pieces = std::make_unique<COstrelEngine>(*whole);
  whole->FillTables();
  pieces->FillTableSlots(0, 1000);
  // The second argument is a number of slots, not an end index: 1000 and 9000 cover slots 1000 to
  // 9999, and the next call goes on at 10000.
  pieces->FillTableSlots(1000, 9000);
  pieces->FillTableSlots(10000, 100000); // cut at the end
  pieces->FillTableSlots(20000, 5);      // beyond: nothing
  // Comparing bytes is stricter than comparing floats: it tells 0.0 from -0.0, and it would accept
  // identical NaNs.
  EXPECT_EQ(std::memcmp(whole->signalTable.data(), pieces->signalTable.data(), sizeof whole->signalTable), 0);
  EXPECT_EQ(
      std::memcmp(whole->temperatureTable.data(), pieces->temperatureTable.data(), sizeof whole->temperatureTable), 0);
  EXPECT_EQ(std::memcmp(whole->correctedSignalTable.data(), pieces->correctedSignalTable.data(),
                        sizeof whole->correctedSignalTable),
            0);
  EXPECT_EQ(whole->flagTable, pieces->flagTable);
}

} // namespace
