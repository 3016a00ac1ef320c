#include "core/kernels/plot/LineProfile.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace qor {
namespace {

struct SProfile
{
  std::vector<float> values;
  std::vector<float> positions;
};

// The pixels of a straight run from a to b, both included, one per step of
// the longer axis (the runs of the cases are horizontal, vertical or
// diagonal).
std::vector<CPoint> Run(CPoint a, CPoint b)
{
  const int32_t dx = b.x - a.x, dy = b.y - a.y;
  const int32_t n = std::max(std::abs(dx), std::abs(dy));
  std::vector<CPoint> points;
  for (int32_t i = 0; i <= n; ++i)
    points.push_back(CPoint(a.x + (n ? dx * i / n : 0), a.y + (n ? dy * i / n : 0)));
  return points;
}

// Points and counts of a polyline through the vertices: the first segment
// with its start, every later one without the joint.
void Polyline(const std::vector<CPoint>& vertices, std::vector<CPoint>& points, std::vector<uint32_t>& counts)
{
  for (std::size_t s = 0; s + 1 < vertices.size(); ++s) {
    std::vector<CPoint> run = Run(vertices[s], vertices[s + 1]);
    if (s > 0)
      run.erase(run.begin());
    points.insert(points.end(), run.begin(), run.end());
    counts.push_back(uint32_t(run.size()));
  }
}

SProfile Sample(const std::vector<float>& image, uint32_t w, uint32_t h, const std::vector<CPoint>& points,
                const std::vector<uint32_t>& counts, bool valid, double first, double second, double distance,
                SProfile before = {})
{
  SProfile r = std::move(before);
  SampleLineProfile(image.data(), w, h, points.data(), uint32_t(points.size()), counts.data(), uint32_t(counts.size()),
                    &r.values, &r.positions, valid, first, second, distance);
  return r;
}

void ExpectPositions(const std::vector<float>& got, const std::vector<double>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-3) << "position " << i;
}

// The worked segments: lengths per segment from the pixel spans, the next
// segment measured from the last counted point, scales crossed.
TEST(LineProfileTest, PositionsAlongSegments)
{
  struct SCase
  {
    const char* name;
    std::vector<CPoint> vertices;
    double first, second; // x distance 1
    std::vector<double> positions;
  };
  const double r2 = std::sqrt(2.0);
  const SCase cases[] = {
      {"one horizontal run", {{10, 5}, {20, 5}}, 7.0, 0.5, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}},
      {"continued downwards",
       {{10, 5}, {20, 5}, {20, 9}},
       0.5,
       0.5,
       {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7}},
      {"diagonal", {{0, 0}, {3, 3}}, 1.0, 1.0, {0, r2, 2 * r2, 3 * r2}},
      // Drawn towards smaller x or y, a run measures as its mirror image.
      {"leftward run", {{20, 5}, {10, 5}}, 7.0, 0.5, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}},
      {"upward diagonal", {{3, 3}, {0, 0}}, 1.0, 1.0, {0, r2, 2 * r2, 3 * r2}},
      {"single point", {{4, 4}, {4, 4}}, 1.0, 1.0, {0}},
  };
  const std::vector<float> image(30 * 12, 1.0f);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CPoint> points;
    std::vector<uint32_t> counts;
    Polyline(c.vertices, points, counts);
    const SProfile r = Sample(image, 30, 12, points, counts, true, c.first, c.second, 1.0);
    EXPECT_EQ(r.values.size(), points.size());
    ExpectPositions(r.positions, c.positions);
  }
  // Scale and distance multiply: twice the distance, twice the positions.
  std::vector<CPoint> points;
  std::vector<uint32_t> counts;
  Polyline({{10, 5}, {20, 5}}, points, counts);
  EXPECT_FLOAT_EQ(Sample(image, 30, 12, points, counts, true, 0, 0.25, 2.0).positions.back(), 5.0f);
}

// Segment lists that are not what the rasterisation gives: a segment of
// count 0 adds nothing, and counts that do not add up to the points give
// the ordinals, so positions always pair with values.
TEST(LineProfileTest, SegmentCountsOutsideTheContract)
{
  const std::vector<float> image(30 * 12, 2.0f);
  std::vector<CPoint> points;
  std::vector<uint32_t> counts;
  Polyline({{10, 5}, {20, 5}, {20, 9}}, points, counts);
  const std::vector<double> whole{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7};
  for (const std::vector<uint32_t>& withZeros :
       {std::vector<uint32_t>{0, 11, 4}, std::vector<uint32_t>{11, 0, 4}, std::vector<uint32_t>{11, 4, 0, 0}})
    ExpectPositions(Sample(image, 30, 12, points, withZeros, true, 0.5, 0.5, 1.0).positions, whole);

  const std::vector<double> ordinals{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (const std::vector<uint32_t>& bad : {std::vector<uint32_t>{11, 5}, std::vector<uint32_t>{11, 3},
                                           std::vector<uint32_t>{}, std::vector<uint32_t>{0xFFFFFFFFu, 16}}) {
    const SProfile r = Sample(image, 30, 12, points, bad, true, 0.5, 0.5, 1.0);
    EXPECT_EQ(r.values, std::vector<float>(15, 2.0f));
    ExpectPositions(r.positions, ordinals);
  }
}

TEST(LineProfileTest, SamplesAndOrdinals)
{
  // 4 x 3 image holding 10 * index.
  std::vector<float> image(12);
  for (int i = 0; i < 12; ++i)
    image[i] = float(10 * i);
  const std::vector<CPoint> points{{1, 0}, {4, 0}, {0, 3}, {-1, 2}, {3, 2}, {2, -1}};
  // Length not valid: the previous 8 positions become exactly 1..6.
  const SProfile r = Sample(image, 4, 3, points, {6}, false, 1, 1, 1, {{}, std::vector<float>(8, 9.0f)});
  EXPECT_EQ(r.values, (std::vector<float>{10, 0, 0, 0, 110, 0}));
  EXPECT_EQ(r.positions, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  // No points: both lists end empty.
  const SProfile e = Sample(image, 4, 3, {}, {}, true, 1, 1, 1, {{1, 2}, {3, 4}});
  EXPECT_TRUE(e.values.empty());
  EXPECT_TRUE(e.positions.empty());
}

TEST(LineProfileTest, ConversionsAndDispatch)
{
  const std::vector<CPoint> one{{0, 0}};
  const uint32_t count = 1;
  std::vector<float> values, positions;
  const auto sampleOne = [&](auto value) {
    SampleLineProfileTyped(TypedPointer{&value, kElementTypeOf<decltype(value)>}, 1, 1, one.data(), 1, &count, 1,
                           &values, &positions, false, 0, 0, 0);
    return values.at(0);
  };
  EXPECT_EQ(sampleOne(uint32_t(4000000000u)), 4.0e9f);
  EXPECT_EQ(sampleOne(int32_t(16777217)), 16777216.0f);
  EXPECT_EQ(sampleOne(int64_t(-(int64_t(1) << 40) - 1)), -1099511627776.0f);
  EXPECT_EQ(sampleOne(0.1), 0.1f);
  EXPECT_EQ(sampleOne(int8_t(-128)), -128.0f);
  // No image: every point samples 0.
  SampleLineProfile<float>(nullptr, 4, 4, one.data(), 1, &count, 1, &values, &positions, false, 0, 0, 0);
  EXPECT_EQ(values, std::vector<float>{0.0f});
  // Codes without an instance leave both lists alone.
  uint64_t big = 5;
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::none}) {
    values = {7.0f};
    positions = {8.0f, 9.0f};
    SampleLineProfileTyped(TypedPointer{&big, type}, 1, 1, one.data(), 1, &count, 1, &values, &positions, true, 1, 1,
                           1);
    EXPECT_EQ(values, std::vector<float>{7.0f});
    EXPECT_EQ(positions, (std::vector<float>{8.0f, 9.0f}));
  }
}

// The pixel-list form takes the first listed value of a point's pixel, 0
// for a pixel the list lacks and for a point beyond the width (which would
// otherwise alias a pixel of the next row).
TEST(LineProfileTest, PixelListLookup)
{
  const uint32_t width = 10;
  const std::vector<float> roi{1, 2, 3, 4, 5};
  const std::vector<uint32_t> indices{23, 24, 23, 25, 3};
  const std::vector<CPoint> points{{3, 2}, {4, 2}, {5, 2}, {6, 2}, {3, 0}, {13, 1}, {-7, 3}, {3, -1}, {3, 500000000}};
  const std::vector<uint32_t> counts{uint32_t(points.size())};
  SProfile r;
  SampleLineProfileFromPixels(roi.data(), indices.data(), uint32_t(roi.size()), width, points.data(),
                              uint32_t(points.size()), counts.data(), 1, &r.values, &r.positions, false, 0, 0, 0);
  EXPECT_EQ(r.values, (std::vector<float>{1, 2, 4, 0, 5, 0, 0, 0, 0}));
  EXPECT_EQ(r.positions.size(), points.size());
  // Width 0 and an empty list find nothing.
  SampleLineProfileFromPixels(roi.data(), indices.data(), 0, width, points.data(), 2, counts.data(), 0, &r.values,
                              &r.positions, false, 0, 0, 0);
  EXPECT_EQ(r.values, (std::vector<float>{0, 0}));
  SampleLineProfileFromPixels(roi.data(), indices.data(), 5, 0, points.data(), 2, counts.data(), 0, &r.values,
                              &r.positions, false, 0, 0, 0);
  EXPECT_EQ(r.values, (std::vector<float>{0, 0}));
}

template <class T>
class LineProfileTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(LineProfileTyped, ir::test::RenderTypes);

// Random polylines (inside, across and outside the image) over random
// images of every type against a sample-by-sample reference, and the
// pixel-list form against the linear search over a list with repeats.
TYPED_TEST(LineProfileTyped, MatchesTheNaiveSampling)
{
  using T = TypeParam;
  std::mt19937 rng(11);
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{8, 8}, {37, 19}, {64, 64}}) {
    const std::vector<T> image = ir::test::RandomFrame<T>(w, h, -1e12, 1e12, w * h, true);
    std::uniform_int_distribution<int32_t> cx(-3, int32_t(w) + 2), cy(-3, int32_t(h) + 2);
    std::vector<CPoint> vertices;
    for (int i = 0; i < 6; ++i)
      vertices.push_back(CPoint(cx(rng), cy(rng)));
    std::vector<CPoint> points;
    std::vector<uint32_t> counts;
    Polyline(vertices, points, counts);

    std::vector<float> values, positions{1, 2, 3};
    SampleLineProfileTyped(TypedPointer{const_cast<T*>(image.data()), kElementTypeOf<T>}, w, h, points.data(),
                           uint32_t(points.size()), counts.data(), uint32_t(counts.size()), &values, &positions, false,
                           0, 0, 0);
    ASSERT_EQ(values.size(), points.size());
    ASSERT_EQ(positions.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const CPoint p = points[i];
      const bool inside = p.x >= 0 && p.y >= 0 && uint32_t(p.x) < w && uint32_t(p.y) < h;
      const float want = inside ? static_cast<float>(image[std::size_t(p.y) * w + p.x]) : 0.0f;
      EXPECT_TRUE(std::isnan(want) ? std::isnan(values[i]) : values[i] == want) << i;
      EXPECT_EQ(positions[i], float(i + 1));
    }

    // The ROI's own values: a random index list (pixels inside the image,
    // some twice) with values of their own.
    std::uniform_int_distribution<uint32_t> index(0, w * h - 1);
    std::vector<uint32_t> indices(w * h / 2);
    std::vector<float> roi(indices.size());
    for (std::size_t j = 0; j < indices.size(); ++j) {
      indices[j] = index(rng);
      roi[j] = float(j);
    }
    SampleLineProfileFromPixels(roi.data(), indices.data(), uint32_t(roi.size()), w, points.data(),
                                uint32_t(points.size()), counts.data(), uint32_t(counts.size()), &values, &positions,
                                false, 0, 0, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const CPoint p = points[i];
      float want = 0.0f;
      if (p.x >= 0 && p.y >= 0 && uint32_t(p.x) < w)
        for (std::size_t j = 0; j < indices.size(); ++j)
          if (indices[j] == uint32_t(p.y) * w + uint32_t(p.x)) {
            want = roi[j];
            break;
          }
      EXPECT_EQ(values[i], want) << i;
    }
  }
}

} // namespace
} // namespace qor
