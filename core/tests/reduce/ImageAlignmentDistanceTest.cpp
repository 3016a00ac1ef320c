// The image-alignment object as an alignment in use: which records count as
// sound, and the transform it computes for an object distance.

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace qor;
using namespace qor::reduce;

namespace {

using CAlign = CImageAlignmentReduceObject;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Two affine entries of a camera pair whose horizontal parallax is 20 px at
// 1 m: x' = 0.5 x + 10 + 20 / d, y' = 0.5 y + 5.
std::shared_ptr<CAlign> Parallax(double d0, double d1)
{
  auto object = CAlign::CreateInstance(CReduceObjectFactory::GetInstance());
  object->numPoints = 3;
  object->numDistances = 2;
  object->irWindow = CRect(0, 0, 640, 512);
  object->visWindow = CRect(0, 0, 1280, 1024);
  const double distances[2] = {d0, d1};
  for (int i = 0; i < 2; ++i) {
    CAlign::SDistance& entry = object->distances[i];
    entry.scale = i + 1;
    entry.distance = distances[i];
    const double m[9] = {0.5, 0, 10 + 20 / distances[i], 0, 0.5, 5, 0, 0, 1};
    std::copy(std::begin(m), std::end(m), entry.transform);
  }
  return object;
}

// The tolerance is relative: the refit goes through single-precision
// positions.
void ExpectTransform(const CAlign& object, const double (&expected)[9], int count, double tolerance)
{
  for (int k = 0; k < count; ++k)
    EXPECT_NEAR(object.currentTransform[k], expected[k], tolerance * std::max(1.0, std::fabs(expected[k])))
        << "value " << k;
}

TEST(ImageAlignmentSoundness, RefusesHostileRecords)
{
  struct SCase
  {
    const char* name;
    std::function<void(CAlign&)> damage;
  };
  const SCase cases[] = {
      {"five points", [](CAlign& o) { o.numPoints = 5; }},
      {"no distances", [](CAlign& o) { o.numDistances = 0; }},
      {"three distances", [](CAlign& o) { o.numDistances = 3; }},
      {"scale 0", [](CAlign& o) { o.distances[1].scale = 0; }},
      {"scale 3", [](CAlign& o) { o.distances[0].scale = 3; }},
      {"distance 0", [](CAlign& o) { o.distances[0].distance = 0; }},
      {"negative distance", [](CAlign& o) { o.distances[1].distance = -2; }},
      {"NaN distance", [](CAlign& o) { o.distances[1].distance = kNaN; }},
      {"NaN transform", [](CAlign& o) { o.distances[1].transform[4] = kNaN; }},
      {"infinite point", [](CAlign& o) { o.distances[0].visPoints[2].y = kInf; }},
      {"pitch 0", [](CAlign& o) { o.irPixelPitch = 0; }},
      {"NaN focal length", [](CAlign& o) { o.visFocalLength = kNaN; }},
      {"empty window", [](CAlign& o) { o.visWindow = CRect(10, 10, 10, 20); }},
      {"inverted window", [](CAlign& o) { o.irWindow = CRect(10, 10, 5, 20); }},
      {"huge window", [](CAlign& o) { o.irWindow = CRect(-2000000000, 0, 2000000000, 10); }},
  };
  EXPECT_TRUE(Parallax(1, 10)->IsSound());
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto object = Parallax(1, 10);
    c.damage(*object);
    EXPECT_FALSE(object->IsSound());
    const double before = object->currentTransform[2];
    EXPECT_FALSE(object->UpdateTransformForDistance(5.0));
    EXPECT_EQ(object->currentDistance, CAlign::NoDistance);
    EXPECT_EQ(object->currentTransform[2], before);
  }

  // Values beyond the counts in use are not looked at.
  auto single = Parallax(1, 10);
  single->numDistances = 1;
  single->distances[1].scale = 7;
  single->distances[1].transform[0] = kNaN;
  EXPECT_TRUE(single->IsSound());
  single->numPoints = 3;
  single->distances[0].transform[6] = kNaN;
  EXPECT_TRUE(single->IsSound());
}

TEST(ImageAlignmentDistance, InterpolatesBetweenAndBeyondBothDistances)
{
  for (const double d : {1.0, 10.0, 2.5, 0.5, 40.0}) {
    SCOPED_TRACE(d);
    auto object = Parallax(1, 10);
    ASSERT_TRUE(object->UpdateTransformForDistance(d));
    const double expected[9] = {0.5, 0, 10 + 20 / d, 0, 0.5, 5, 0, 0, 1};
    ExpectTransform(*object, expected, 9, 1e-3);
    EXPECT_EQ(object->currentDistance, d);
    EXPECT_EQ(object->currentScale, 2);
  }
}

TEST(ImageAlignmentDistance, SameDistanceAgainChangesNothing)
{
  auto object = Parallax(1, 10);
  ASSERT_TRUE(object->UpdateTransformForDistance(4));
  object->currentTransform[0] = 123; // marks the cache
  EXPECT_TRUE(object->UpdateTransformForDistance(4));
  EXPECT_EQ(object->currentTransform[0], 123);
  EXPECT_TRUE(object->UpdateTransformForDistance(5));
  EXPECT_NEAR(object->currentTransform[0], 0.5, 1e-6);
}

TEST(ImageAlignmentDistance, OneDistanceOrTwoEqualOnesCopyTheFirstEntry)
{
  auto single = Parallax(3, 10);
  single->numDistances = 1;
  ASSERT_TRUE(single->UpdateTransformForDistance(50));
  EXPECT_EQ(single->currentDistance, 3);
  EXPECT_EQ(single->currentScale, 1);
  const double entry0[9] = {0.5, 0, 10 + 20 / 3.0, 0, 0.5, 5, 0, 0, 1};
  ExpectTransform(*single, entry0, 9, 0);
  // The distance asked is not used with one distance, so not checked either.
  EXPECT_TRUE(single->UpdateTransformForDistance(kNaN));
  // Values past an affine entry's six are not the entry's own.
  single->distances[0].transform[7] = kNaN;
  ASSERT_TRUE(single->UpdateTransformForDistance(1));
  ExpectTransform(*single, entry0, 9, 0);

  auto equal = Parallax(3, 3);
  ASSERT_TRUE(equal->UpdateTransformForDistance(7));
  EXPECT_EQ(equal->currentDistance, 3);
  ExpectTransform(*equal, entry0, 9, 0);
  for (int k = 0; k < 9; ++k)
    EXPECT_TRUE(std::isfinite(equal->currentTransform[k]));
}

TEST(ImageAlignmentDistance, RefusesDistancesThatCannotBeInterpolated)
{
  for (const double d : {0.0, -1.0, kNaN, kInf}) {
    SCOPED_TRACE(d);
    auto object = Parallax(1, 10);
    EXPECT_FALSE(object->UpdateTransformForDistance(d));
    EXPECT_EQ(object->currentDistance, CAlign::NoDistance);
  }
}

// A homography with a non-zero last row: the reference points must be
// divided by w, or the transform at the calibration distance is not the
// entry's own.
TEST(ImageAlignmentDistance, PerspectiveEntriesAreDividedByW)
{
  auto object = Parallax(2, 8);
  object->numPoints = 4;
  const double h0[9] = {0.6, 0.02, 15, -0.01, 0.55, 8, 1e-4, 2e-4, 1};
  const double h1[9] = {0.6, 0.02, 12, -0.01, 0.55, 8, 1e-4, 2e-4, 1};
  std::copy(std::begin(h0), std::end(h0), object->distances[0].transform);
  std::copy(std::begin(h1), std::end(h1), object->distances[1].transform);
  ASSERT_TRUE(object->UpdateTransformForDistance(2));
  ExpectTransform(*object, h0, 9, 1e-5);
  ASSERT_TRUE(object->UpdateTransformForDistance(8));
  ExpectTransform(*object, h1, 9, 1e-5);

  // A reference point behind the horizon of an entry fails the update.
  object->distances[1].transform[8] = -1;
  object->currentDistance = CAlign::NoDistance;
  EXPECT_FALSE(object->UpdateTransformForDistance(5));
  EXPECT_EQ(object->currentDistance, CAlign::NoDistance);
}

} // namespace
