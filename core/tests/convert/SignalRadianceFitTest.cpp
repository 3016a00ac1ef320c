// The signal model and the quadratic fits between signal and in-band
// radiance.

#include "core/convert/SignalRadianceFit.h"

#include "core/calibration/Polynomial.h"
#include "core/convert/Unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using qor::CurveList;
using qor::reduce::FitSignalRadianceMaps;
using qor::reduce::FitSignalToRadianceMap;
using qor::reduce::TQuadratic;

constexpr double kR = 520000.0;
constexpr double kB = 1480.0;
constexpr double kF = 1.0;
constexpr TQuadratic kMarker = {-7.0, -8.0, -9.0};

double Signal(double celsius)
{
  return kR / (std::exp(kB / (celsius + 273.15)) - kF);
}

TEST(SignalRadianceFit, FitsTheGridOfWholeDegrees)
{
  // Six points, 20 to 25 degrees.
  CurveList signals, radiances;
  for (int t = 20; t <= 25; ++t) {
    signals.push_back(Signal(t));
    radiances.push_back(qor::IntegrateBandRadiance(t, 3.0, 5.0, 1.0));
  }
  CurveList forward, backward;
  ASSERT_TRUE(qor::FitPolynomial(signals, radiances, 2, forward));
  ASSERT_TRUE(qor::FitPolynomial(radiances, signals, 2, backward));

  TQuadratic toRadiance = kMarker, toSignal = kMarker;
  ASSERT_TRUE(FitSignalRadianceMaps(20, 25, kR, kB, kF, 3.0, 5.0, toRadiance, toSignal));
  EXPECT_EQ(toRadiance, (TQuadratic{forward[0], forward[1], forward[2]})); // constant term first
  EXPECT_EQ(toSignal, (TQuadratic{backward[0], backward[1], backward[2]}));

  TQuadratic only = kMarker;
  ASSERT_TRUE(FitSignalToRadianceMap(20, 25, kR, kB, kF, 3.0, 5.0, only));
  EXPECT_EQ(only, toRadiance);

  // The quadratic follows the radiance closely over its range.
  const double s = Signal(22.5);
  const double fitted = (s * toRadiance[1] + toRadiance[0]) + (s * toRadiance[2]) * s;
  EXPECT_NEAR(fitted / qor::IntegrateBandRadiance(22.5, 3.0, 5.0, 1.0), 1.0, 1e-6);
}

TEST(SignalRadianceFit, RefusedRangesWriteNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct
  {
    int32_t lower, upper;
    double R, B, F;
  } cases[] = {
      {20, 20, kR, kB, kF},     // equal
      {25, 20, kR, kB, kF},     // reversed
      {-275, -200, kR, kB, kF}, // below -274
      {20, 21, kR, kB, kF},     // two points cannot fix a quadratic
      {0, 10001, kR, kB, kF},   // more than 10000 degrees
      {INT32_MIN, INT32_MAX, kR, kB, kF},
      {20, 30, nan, kB, kF},
      {20, 30, kR, inf, kF},
      {20, 30, kR, kB, -inf},
      {20, 30, kR, 0.0, 1.0}, // every signal infinite
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " " << c.R << " " << c.B << " " << c.F);
    TQuadratic toRadiance = kMarker, toSignal = kMarker;
    EXPECT_FALSE(FitSignalRadianceMaps(c.lower, c.upper, c.R, c.B, c.F, 3.0, 5.0, toRadiance, toSignal));
    EXPECT_FALSE(FitSignalToRadianceMap(c.lower, c.upper, c.R, c.B, c.F, 3.0, 5.0, toRadiance));
    EXPECT_EQ(toRadiance, kMarker);
    EXPECT_EQ(toSignal, kMarker);
  }
}

TEST(SignalRadianceFit, TheLowestDegreeIsAccepted)
{
  // -274 is one below absolute zero; the grid is sampled and fitted.
  TQuadratic toRadiance = kMarker, toSignal = kMarker;
  EXPECT_TRUE(FitSignalToRadianceMap(-274, 100, kR, kB, kF, 3.0, 5.0, toRadiance));
  EXPECT_NE(toRadiance, kMarker);
  EXPECT_TRUE(FitSignalRadianceMaps(0, 10000, kR, kB, kF, 3.0, 5.0, toRadiance, toSignal));
}

// An empty band gives radiance 0 everywhere: the forward quadratic is 0, the
// backward system singular. The pair is written only when both fit.
TEST(SignalRadianceFit, BothQuadraticsOrNeither)
{
  TQuadratic toRadiance = kMarker, toSignal = kMarker;
  EXPECT_FALSE(FitSignalRadianceMaps(20, 40, kR, kB, kF, 4.0, 4.0, toRadiance, toSignal));
  EXPECT_EQ(toRadiance, kMarker);
  EXPECT_EQ(toSignal, kMarker);
  EXPECT_TRUE(FitSignalToRadianceMap(20, 40, kR, kB, kF, 4.0, 4.0, toRadiance));
  EXPECT_EQ(toRadiance, TQuadratic{});
}

TEST(SignalRadianceFit, EvaluateSignalModel)
{
  CurveList signals = {1.0, 2.0, 3.0};
  qor::reduce::EvaluateSignalModel({}, signals, kR, kB, kF);
  EXPECT_TRUE(signals.empty());
  qor::reduce::EvaluateSignalModel({-20.0, 0.0, 37.5}, signals, kR, kB, kF);
  EXPECT_EQ(signals, (CurveList{Signal(-20.0), Signal(0.0), Signal(37.5)}));
}

} // namespace
