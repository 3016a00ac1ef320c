/*
 * Checks the statistics, geometry and isotherm bounds that a session computes for its ROIs against
 * values worked out by hand. A test attaches an in-memory ramp, adds ROIs to the session's list
 * and reads a frame; the read evaluates the ROIs, and the results are looked up in the ROI objects
 * that the test and the list share. A change made to a ROI afterwards takes effect with
 * Reconvert(true), without another read. Isotherm bounds are kept in one slot per unit, each with
 * a stale flag. The linear factory used in some tests makes a radiance twice the count.
 */
#include "core/file/ImagerSession.h"

#include "core/tests/file/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qor::file {
namespace {

using reduce::CreateIsothermRoi;
using reduce::ERoiType;
using reduce::EValueUnit;
using reduce::SRoiPoint;
using reduce::SRoiPtr;
using test::CSessionRecording;

// A 4 x 3 counts ramp 100, 101, ... 111.
std::shared_ptr<CSessionRecording> MakeRamp()
{
  // The arguments are the preset, the value of the first pixel and the step from one pixel to the
  // next.
  auto r = std::make_shared<CSessionRecording>();
  r->AddRamp(0, 100, 1);
  return r;
}

TEST(ImagerSessionRois, StatisticsInsideTheMask)
{
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(MakeRamp()));
  // The right and bottom bounds are exclusive: 1 to 3 means columns 1 and 2, and 0 to 2 means rows
  // 0 and 1.
  const SRoiPtr rect = session.GetRoiList().AddRectRoi(reduce::SRoiBounds(1, 0, 3, 2));
  ASSERT_TRUE(session.ReadFrame(0, true));
  // Columns 1-2 of rows 0-1: 101, 102, 105, 106.
  EXPECT_TRUE(rect->statsValid);
  EXPECT_EQ(rect->stats.numPixels, 4u);
  // The sum is 101 + 102 + 105 + 106 = 414, and 414 / 4 = 103.5.
  EXPECT_EQ(rect->stats.mean, 103.5);
  EXPECT_EQ(rect->stats.minValue, 101.0);
  EXPECT_EQ(rect->stats.maxValue, 106.0);
  // Without a field of view there is no geometry.
  EXPECT_FALSE(rect->stats.fovValid);
  // The area reads as zero when there is no geometry, so a caller has to look at fovValid to tell
  // this from a measured value.
  EXPECT_EQ(rect->stats.area, 0.0);
}

// Gives the pixels unequal sides, so that mixing up x and y would change the expected lengths. The
// ROIs are evaluated by a single read and compared in a loop.
TEST(ImagerSessionRois, AreasAndLengthsFromTheFieldOfView)
{
  auto recording = MakeRamp();
  recording->fov = 1000.0; // 1 cm per pixel at 10 m
  recording->distance = 10.0f;
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  // Vertical pixels twice as tall: x lengths scale by 1 cm, y lengths by 2 cm.
  session.GetReduceObjectSet().GetFOV(false)->ivfov = 2000.0;

  reduce::CRoiList& list = session.GetRoiList();
  struct SCase
  {
    const char* name;
    SRoiPtr roi;
    double length;
  };
  // Both end pixels of a line count. Four pixels across give 4 * 1 = 4 cm and three down give 3 *
  // 2 = 6 cm. The multiline adds its two segments to 10 cm, with the corner pixel in both, and the
  // drawing direction makes no difference. A rectangle has no length.
  const SCase cases[] = {
      {"horizontal line", list.AddLineRoi({0, 0}, {3, 0}), 4.0},
      {"vertical line one pixel wide", list.AddLineRoi({1, 0}, {1, 2}), 6.0},
      {"multiline", list.AddNewRoi(ERoiType::MultiLine, {{0, 0}, {3, 0}, {3, 2}}, nullptr), 10.0},
      {"multiline drawn backwards", list.AddNewRoi(ERoiType::MultiLine, {{3, 2}, {3, 0}, {0, 0}}, nullptr), 10.0},
      {"rectangle", list.AddRectRoi(reduce::SRoiBounds(1, 0, 3, 2)), 0.0},
  };
  ASSERT_TRUE(session.ReadFrame(0, true));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.roi->stats.fovValid);
    EXPECT_DOUBLE_EQ(c.roi->stats.length, c.length);
    // A pixel measures 1 cm by 2 cm, so its area is 2. For the rectangle with its four pixels this
    // makes an area of 8, and with the sum 414 an intensity of 828.
    EXPECT_DOUBLE_EQ(c.roi->stats.pixelArea, 2.0);
    EXPECT_DOUBLE_EQ(c.roi->stats.area, 2.0 * c.roi->stats.numPixels);
    EXPECT_DOUBLE_EQ(c.roi->stats.intensity, 2.0 * c.roi->stats.sum);
  }

  // A ROI's own distance scales its pixels.
  cases[4].roi->useDistance = true;
  // Twice the recording's 10 m doubles both sides of a pixel to 2 cm by 4 cm, which makes 8
  // instead of 2.
  cases[4].roi->distance = 20.0;
  ASSERT_TRUE(session.Reconvert(true));
  EXPECT_DOUBLE_EQ(cases[4].roi->stats.pixelArea, 8.0);
}

// A ROI with its own emissivity gets its pixels converted separately, while the rest of the image
// keeps the values of the recording. Switching the emissivity off must bring the common values
// back.
TEST(ImagerSessionRois, OwnEmissivityConvertsTheRoiPixelsAgain)
{
  auto recording = MakeRamp();
  recording->distance = 2.0f; // object parameters present
  CImagerSession session(test::LinearFactory());
  ASSERT_TRUE(session.AttachFile(recording));
  // The emissivity has an effect only on a converted unit, so the session leaves counts before the
  // frame is read.
  ASSERT_TRUE(session.SetUnit(UnitRadianceFactory, ETempType::Celsius));
  ASSERT_TRUE(session.SupportsObjectParameters());
  const SRoiPtr rect = session.GetRoiList().AddRectRoi(reduce::SRoiBounds(1, 0, 3, 2));
  rect->useEmissivity = true;
  rect->emissivity = 0.5;
  // The same setting is made on the whole-image ROI, where it has to be ignored.
  const SRoiPtr image = session.GetRoiList().GetImageRoi();
  image->useEmissivity = true;
  image->emissivity = 0.25;

  ASSERT_TRUE(session.ReadFrame(0, true));
  EXPECT_TRUE(rect->hasOwnPixelValues);
  EXPECT_EQ(rect->stats.numPixels, 4u);
  // The plain radiance mean is 2 * 103.5 = 207, and the ROI's emissivity of 0.5 halves it.
  EXPECT_EQ(rect->stats.mean, 103.5); // 2 x count x 0.5
  EXPECT_EQ(rect->stats.centerValue, rect->pixelCenterValue);
  // The whole-image ROI keeps the recording's parameters.
  EXPECT_FALSE(image->hasOwnPixelValues);
  // The largest count is 111, so the maximum stays at 2 * 111 = 222; an emissivity of 0.25 would
  // have given 55.5.
  EXPECT_EQ(image->stats.maxValue, 222.0);

  rect->useEmissivity = false;
  // The flag alone changes nothing in the stored statistics; they follow when the frame is
  // evaluated again.
  ASSERT_TRUE(session.Reconvert(true));
  EXPECT_FALSE(rect->hasOwnPixelValues);
  EXPECT_EQ(rect->stats.mean, 207.0);
}

TEST(ImagerSessionRois, IsothermMaskFollowsTheBounds)
{
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(MakeRamp()));
  // Each bound comes with a flag that says whether it is in use. Both bounds are inclusive, so 103
  // to 106 selects the four pixels 103, 104, 105 and 106.
  const SRoiPtr iso = CreateIsothermRoi("Iso", UnitCounts, ETempType::Celsius, true, 103, true, 106, false);
  session.GetRoiList().AddRoi(iso);
  ASSERT_TRUE(session.ReadFrame(0, true));
  EXPECT_EQ(iso->stats.numPixels, 4u);
  EXPECT_EQ(iso->stats.minValue, 103.0);
  // The scaled bounds are positions within the image's range of 100 to 111: (103 - 100) / 11 and
  // (106 - 100) / 11.
  EXPECT_DOUBLE_EQ(iso->minValueScaled, 3.0 / 11.0);
  EXPECT_DOUBLE_EQ(iso->maxValueScaled, 6.0 / 11.0);

  // Without the lower bound the isotherm starts at the image minimum.
  iso->useMin = false;
  // The pixels 100 to 106 now match, which makes seven. The unused bound is not left at 103 but is
  // overwritten with the image minimum.
  ASSERT_TRUE(session.Reconvert(true));
  EXPECT_EQ(iso->stats.numPixels, 7u);
  EXPECT_EQ(iso->isothermMin[std::size_t(EValueUnit::Counts)], 100.0);
}

TEST(ImagerSessionRois, UniformFrameKeepsTheIsothermFractions)
{
  auto recording = std::make_shared<CSessionRecording>();
  // With a step of 0 all twelve pixels hold 50, so the image's range has no width and a position
  // within it can't be computed by division.
  recording->AddRamp(0, 50, 0);
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  const SRoiPtr iso = CreateIsothermRoi("Iso", UnitCounts, ETempType::Celsius, true, 40, true, 60, false);
  session.GetRoiList().AddRoi(iso);
  ASSERT_TRUE(session.ReadFrame(0, true));
  EXPECT_EQ(iso->stats.numPixels, 12u);
  EXPECT_FALSE(std::isnan(iso->minValueScaled));
  EXPECT_FALSE(std::isnan(iso->maxValueScaled));
  // The fraction stays at 0.1 instead of taking the result of a division by zero, which would
  // spoil later calculations with it.
  EXPECT_EQ(iso->minValueScaled, 0.1);
}

// Follows one isotherm through a change of temperature scale, then asks the static lookup for a
// unit that has no stored bounds of its own.
TEST(ImagerSessionRois, IsothermBoundsAcrossTemperatureScales)
{
  auto recording = std::make_shared<CSessionRecording>();
  recording->pixelType = EElementType::Flt32;
  recording->unit = UnitTemperatureFactory;
  recording->AddRamp(0, 20, 1);
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(recording));
  const SRoiPtr iso = CreateIsothermRoi("Iso", UnitTemperatureFactory, ETempType::Celsius, true, 22, true, 25, false);
  session.GetRoiList().AddRoi(iso);
  ASSERT_TRUE(session.ReadFrame(0, true));

  // The same pair keeps the bounds as they are.
  ASSERT_TRUE(session.SetUnit(UnitTemperatureFactory, ETempType::Celsius));
  // Choosing the unit already in use converts nothing, so the Kelvin slot is still marked stale.
  EXPECT_TRUE(iso->isothermValueStale[std::size_t(EValueUnit::TemperatureK)]);

  ASSERT_TRUE(session.SetUnit(UnitTemperatureFactory, ETempType::Kelvin));
  EXPECT_FALSE(iso->isothermValueStale[std::size_t(EValueUnit::TemperatureK)]);
  // Adding 273.15 turns 22 and 25 degrees Celsius into 295.15 and 298.15 Kelvin.
  EXPECT_NEAR(iso->isothermMin[std::size_t(EValueUnit::TemperatureK)], 295.15, 1e-4);
  EXPECT_NEAR(iso->isothermMax[std::size_t(EValueUnit::TemperatureK)], 298.15, 1e-4);
  ASSERT_TRUE(session.Reconvert(true));
  // Pixels and bounds moved to Kelvin together, so the isotherm still selects the same 22, 23, 24
  // and 25 degrees.
  EXPECT_EQ(iso->stats.numPixels, 4u);

  // Kelvin only, asked in Fahrenheit: converted, the Fahrenheit slot stays stale.
  reduce::SRoi kelvinOnly;
  // All slots are marked stale first, and then just the Kelvin slot is made valid, so the lookup
  // has a single source to convert from.
  kelvinOnly.isothermValueStale.fill(true);
  kelvinOnly.isothermValueStale[std::size_t(EValueUnit::TemperatureK)] = false;
  kelvinOnly.isothermMin[std::size_t(EValueUnit::TemperatureK)] = 273.15;
  kelvinOnly.isothermMax[std::size_t(EValueUnit::TemperatureK)] = 373.15;
  double lo = 0.0;
  double hi = 0.0;
  // The freezing and boiling points of water serve as bounds: 273.15 K is 32 and 373.15 K is 212
  // degrees Fahrenheit.
  ASSERT_TRUE(CImagerSession::GetIsothermValues(kelvinOnly, EValueUnit::TemperatureF, lo, hi));
  EXPECT_NEAR(lo, 32.0, 1e-9);
  EXPECT_NEAR(hi, 212.0, 1e-9);
  EXPECT_TRUE(kelvinOnly.isothermValueStale[std::size_t(EValueUnit::TemperatureF)]);
  // Counts can't be derived from a temperature by arithmetic on the scale alone, so the lookup
  // fails instead of returning a guess.
  EXPECT_FALSE(CImagerSession::GetIsothermValues(kelvinOnly, EValueUnit::Counts, lo, hi));
}

// Covers both directions, from the recording's unit to a converted one and back. The work is tied
// to the first frame read after attaching.
TEST(ImagerSessionRois, FirstFrameBringsStoredBoundsIntoTheUnit)
{
  // Bounds stored in the recording's own unit, shown in another: one
  // conversion of each bound.
  {
    CImagerSession session(test::LinearFactory());
    ASSERT_TRUE(session.AttachFile(MakeRamp()));
    ASSERT_TRUE(session.SetUnit(UnitRadianceFactory, ETempType::Celsius));
    const SRoiPtr iso = CreateIsothermRoi("Iso", UnitCounts, ETempType::Celsius, true, 103, true, 106, false);
    session.GetRoiList().AddRoi(iso);
    ASSERT_TRUE(session.ReadFrame(0, true));
    // The linear factory doubles the bounds, 103 to 206 and 106 to 212, and the pixels alike, so
    // four of them still match.
    EXPECT_EQ(iso->isothermMin[std::size_t(EValueUnit::Radiance)], 206.0);
    EXPECT_EQ(iso->isothermMax[std::size_t(EValueUnit::Radiance)], 212.0);
    EXPECT_EQ(iso->stats.numPixels, 4u);
    // A second read does not run it again.
    iso->isothermValueStale[std::size_t(EValueUnit::Radiance)] = true;
    ASSERT_TRUE(session.ReadFrame(0, false));
    EXPECT_TRUE(iso->isothermValueStale[std::size_t(EValueUnit::Radiance)]);
  }
  // Bounds stored in a unit the session reaches only through a converter:
  // inverted to raw values there and converted into the session's unit.
  {
    CImagerSession session(test::LinearFactory());
    ASSERT_TRUE(session.AttachFile(MakeRamp()));
    const SRoiPtr iso = CreateIsothermRoi("Iso", UnitRadianceFactory, ETempType::Celsius, true, 206, true, 212, false);
    session.GetRoiList().AddRoi(iso);
    ASSERT_TRUE(session.ReadFrame(0, true));
    EXPECT_FALSE(iso->isothermValueStale[std::size_t(EValueUnit::Counts)]);
    // The inversion halves the bounds: 206 / 2 = 103 and 212 / 2 = 106.
    EXPECT_EQ(iso->isothermMin[std::size_t(EValueUnit::Counts)], 103.0);
    EXPECT_EQ(iso->isothermMax[std::size_t(EValueUnit::Counts)], 106.0);
    EXPECT_EQ(session.GetFramePipeline().HasConverter(), false); // the session's unit is back
  }
}

} // namespace
} // namespace qor::file
