// Grids, resampling, integrals, peak scaling, wavenumber conversion and
// Planck's law over wavelength.

#include "core/calibration/Curves.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace qor;

// Checks the numeric helpers for curves against values worked out by hand: building grids,
// resampling, integrating, scaling, converting wavenumbers, and Planck radiance. Exact comparisons
// are used where the result must be an exact double, and tolerances where rounding is allowed. The
// last tests hold CurveExp to the library's exp and require Planck curves to be bit for bit the
// same on each instruction set.
TEST(Curves, GridPointCounts)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct SCase
  {
    double a, b, step;
    int32_t points;
  };
  // The count is the span over the step, plus one for the end point, held between 10 and
  // kMaxGridPoints. Swapped bounds 5 and 3 with step 0.1 give 20 + 1 = 21.
  const SCase cases[] = {
      {3.0, 5.0, 0.001, 2001},         // 2 / 0.001 rounds to exactly 2000
      {3.0, 3.5, 0.1, 10},             // 6 points asked, 10 the fewest
      {3.0, 5.0, 0.0, 10},             // infinite count
      {3.0, 5.0, -0.1, 10},            // negative count
      {5.0, 3.0, 0.1, 21},             // bounds swapped
      {3.0, 5.0, nan, 10},             // NaN count
      {nan, 5.0, 0.1, 10},             // NaN bound
      {0.0, inf, 1.0, 10},             // infinite span
      {0.0, 1e300, 1e-300, 10},        // overflows to infinity: the fewest
      {0.0, 1e6, 0.5, kMaxGridPoints}, // finite and huge: capped
      {0.0, 1e9, 0.001, kMaxGridPoints},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.step);
    CurveList grid;
    MakeGrid(grid, c.a, c.b, c.step);
    // The count function and the grid builder must agree, or a buffer sized by one would not fit
    // the other.
    EXPECT_EQ(GridPointCount(c.a, c.b, c.step), c.points);
    EXPECT_EQ(grid.size(), static_cast<std::size_t>(c.points));
  }
}

TEST(Curves, LinspaceEndsExactlyAtItsBounds)
{
  CurveList list;
  // Bounds in the wrong order are swapped, and a count of 1 is raised to 2 so that both ends are
  // present.
  Linspace(list, 5.0, 3.0, 1);
  EXPECT_EQ(list, (CurveList{3.0, 5.0}));

  MakeGrid(list, 3.0, 5.0, 0.001);
  EXPECT_EQ(list.front(), 3.0);
  EXPECT_EQ(list.back(), 5.0);
  // Index 1000 is the middle of 2001 points, and it must be exactly 4.0. Adding the step 0.001 a
  // thousand times would gather rounding errors.
  EXPECT_EQ(list[1000], 4.0);
  // 0.1 + 0.2 is no exact decimal; the last point is b itself all the same.
  Linspace(list, 0.1, 0.3, 3);
  EXPECT_EQ(list.back(), 0.3);
  // Without the cap, 2^30 doubles would take 8 GiB.
  Linspace(list, 0.0, 1.0, 1 << 30);
  EXPECT_EQ(list.size(), static_cast<std::size_t>(kMaxGridPoints));
}

TEST(Curves, InterpolationFillsOutsideAndMatchesPointsWithinTolerance)
{
  const CurveList x = {1.0, 2.0, 3.0};
  const CurveList y = {10.0, 20.0, 40.0};
  CurveList out;
  // 2.5 lies halfway between 2 and 3, so it gives (20 + 40) / 2 = 30. The points 0.5 and 3.5 lie
  // outside and take the fill.
  InterpolateWithFill(x, y, {0.5, 1.0, 2.5, 3.5}, out, -1.0);
  EXPECT_EQ(out, (CurveList{-1.0, 10.0, 30.0, -1.0}));
  // 1.0 - 5e-9 is just below the range, yet it counts as the first point and not as outside. 3.0 -
  // 5e-9 gives 40 itself instead of a value interpolated slightly below it.
  InterpolateWithBounds(x, y, {0.5, 1.0 - 5e-9, 3.0 - 5e-9, 3.5}, out, -1.0, -2.0);
  EXPECT_EQ(out, (CurveList{-1.0, 10.0, 40.0, -2.0}));
  // A source of fewer y than x uses the points both hold.
  InterpolateWithFill(x, {10.0}, {1.0, 2.0}, out, 0.0);
  EXPECT_EQ(out, (CurveList{10.0, 0.0}));
  InterpolateWithFill({}, {}, {1.0}, out, 7.0);
  EXPECT_EQ(out, (CurveList{7.0}));
}

TEST(Curves, Integrals)
{
  const CurveList x = {0.0, 1.0, 2.0};
  const CurveList y = {1.0, 2.0, 3.0};
  // With steps of 1 the right sum is 2 + 3, the trapezoids are 1.5 + 2.5 and the left sum is 1 +
  // 2.
  EXPECT_EQ(IntegrateRightSum(x, y), 5.0);
  EXPECT_EQ(IntegrateTrapezoid(x, y), 4.0);
  EXPECT_EQ(IntegrateLeftSum(x, y), 3.0);
  // No points, or fewer y than x, integrate to 0.
  for (const auto& [a, b] : {std::pair<CurveList, CurveList>{{}, {}}, {{0.0, 1.0}, {1.0}}}) {
    EXPECT_EQ(IntegrateRightSum(a, b), 0.0);
    EXPECT_EQ(IntegrateTrapezoid(a, b), 0.0);
    EXPECT_EQ(IntegrateLeftSum(a, b), 0.0);
  }
}

TEST(Curves, PeakScaling)
{
  CurveList list = {0.5, 2.0, 1.0};
  NormalizeToPeak(list);
  EXPECT_EQ(list, (CurveList{0.25, 1.0, 0.5}));
  list = {0.5, 1.0 + 5e-9};
  NormalizeToPeak(list);
  EXPECT_EQ(list[0], 0.5); // within the tolerance: left alone
  list = {1.0, 4.0};
  // The factor is the wanted peak over the present one, 2 / 4, so 1 becomes 0.5.
  ScaleToPeak(list, 2.0);
  EXPECT_EQ(list, (CurveList{0.5, 2.0}));
  list.clear();
  // An empty list has no peak to divide by and must pass through unchanged.
  NormalizeToPeak(list);
  ScaleToPeak(list, 2.0);
  EXPECT_TRUE(list.empty());
}

TEST(Curves, WavenumberConversion)
{
  CurveList x = {2000.0, 2500.0, 4000.0};
  CurveList y = {1.0, 1.0, 1.0};
  ASSERT_TRUE(ConvertSpectrumToWavelength(x, y));
  EXPECT_EQ(x, (CurveList{2.5, 4.0, 5.0}));
  // Each value is multiplied by its wavenumber squared / 10000, as 4000 * 4000 / 10000 = 1600,
  // because a density per wavenumber becomes one per wavelength. The lists are reversed together.
  EXPECT_EQ(y, (CurveList{1600.0, 625.0, 400.0}));

  CurveList axis = {4000.0, 2000.0};
  ASSERT_TRUE(ConvertAxisToWavelength(axis));
  // 4000 becomes 2.5 and 2000 becomes 5 in their own places. This descending axis ascends after
  // conversion without a reversal.
  EXPECT_EQ(axis, (CurveList{2.5, 5.0}));

  // A zero wavenumber stops the conversion; the entries before it stay
  // converted.
  x = {2000.0, 0.0, 4000.0};
  y = {1.0, 1.0, 1.0};
  EXPECT_FALSE(ConvertSpectrumToWavelength(x, y));
  // The reversal comes after the conversion, so a stopped run leaves the entries in their old
  // order, with just the first one converted.
  EXPECT_EQ(x, (CurveList{5.0, 0.0, 4000.0}));
  axis = {0.0};
  EXPECT_FALSE(ConvertAxisToWavelength(axis));
  x = {1.0};
  y = {};
  EXPECT_FALSE(ConvertSpectrumToWavelength(x, y));
  axis.clear();
  EXPECT_FALSE(ConvertAxisToWavelength(axis));
}

TEST(Curves, PlanckCurve)
{
  const CurveList wavelengths = {3.0, 10.0};
  CurveList out;
  // The temperature is in degrees Celsius: 26.85 + 273.15 = 300 K, the value used in the expected
  // formula below.
  PlanckCurve(wavelengths, out, 26.85, 2.0);
  ASSERT_EQ(out.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const double l = wavelengths[i];
    // expm1 computes e^x - 1 without the loss of digits that a separate subtraction brings for
    // small x.
    const double expected = 2.0 * 11910.06 / std::pow(l, 5) / std::expm1(14388.3 / (l * 300.0));
    EXPECT_NEAR(out[i], expected, 1e-12 * expected);
  }
  // About 9.92e-4 at 10 um and 300 K per unit factor.
  EXPECT_NEAR(out[1] / 2.0, 9.92e-4, 1e-6);
}

TEST(Curves, CopiesAndReversals)
{
  CurveList x = {1.0, 2.0, 3.0};
  CurveList y = {4.0, 5.0, 6.0};
  CurveList copy;
  CopyCurve(x, copy);
  EXPECT_EQ(copy, x);
  UnitCurve(x, copy);
  EXPECT_EQ(copy, (CurveList{1.0, 1.0, 1.0}));
  ReverseCurves(x, y);
  EXPECT_EQ(x, (CurveList{3.0, 2.0, 1.0}));
  EXPECT_EQ(y, (CurveList{6.0, 5.0, 4.0}));
  EXPECT_EQ(WavenumberToWavelength(2000.0), 5.0);
}

TEST(Curves, ExpStaysWithinTwoUnitsInTheLastPlace)
{
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(3);
  // Covers nearly the whole range in which exp gives a finite result above 0. The second
  // distribution adds many values around 0, which this wide one would seldom hit.
  std::uniform_real_distribution<double> spread(-745.0, 709.7);
  std::uniform_real_distribution<double> near(-2.0, 2.0);
  for (int i = 0; i < 200000; ++i) {
    const double x = i % 2 == 0 ? spread(random) : near(random);
    const double expected = std::exp(x);
    const double ours = CurveExp(x);
    // Below the normal range the spacing of doubles is fixed.
    const double unit =
        std::max(std::nextafter(expected, INFINITY) - expected, std::numeric_limits<double>::denorm_min());
    ASSERT_LE(std::fabs(ours - expected), 2.0 * unit) << "x = " << x;
  }
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CurveExp(0.0), 1.0);
  EXPECT_NEAR(CurveExp(1.0), 2.718281828459045, 5e-16);
  // The logarithm of the largest double is about 709.783, so 709.79 overflows.
  EXPECT_EQ(CurveExp(709.79), inf);
  EXPECT_EQ(CurveExp(1e300), inf);
  EXPECT_EQ(CurveExp(inf), inf);
  // The smallest subnormal is about e^-744.4, and results below half of it, under about e^-745.1,
  // round to 0. So -746 gives 0, while -745 still gives a positive number.
  EXPECT_EQ(CurveExp(-746.0), 0.0);
  EXPECT_EQ(CurveExp(-inf), 0.0);
  EXPECT_GT(CurveExp(-745.0), 0.0); // subnormal
  EXPECT_TRUE(std::isnan(CurveExp(std::numeric_limits<double>::quiet_NaN())));
}

// Adds nothing to its base. It gives the suite a name of its own and access to ForEachLevel.
class CurvesSimd : public qor::test::AllSimdLevels
{
};

TEST_F(CurvesSimd, PlanckCurveIsTheSameOnEveryInstructionSet)
{
  CurveList grid;
  Linspace(grid, 0.5, 25.0, 1001); // an odd count: the packed loop leaves a rest
  grid.push_back(0.0);             // e^inf: radiance 0
  grid.push_back(-1.0);
  ForEachLevel([&] {
    // -273.15 C is 0 K, where the exponent divides by zero. That edge must also come out alike on
    // each path.
    for (const double t : {-40.0, 25.0, 1500.0, -273.15}) {
      CurveList out;
      PlanckCurve(grid, out, t, 1.5);
      ASSERT_EQ(out.size(), grid.size());
      for (std::size_t i = 0; i < grid.size(); ++i) {
        const double single = PlanckRadiance(grid[i], t, 1.5);
        // Compares bits, since == would take 0.0 and -0.0 for equal and would fail for two
        // identical NaNs.
        ASSERT_EQ(std::memcmp(&out[i], &single, sizeof(double)), 0) << grid[i] << " um, " << t << " C";
      }
    }
  });
}
