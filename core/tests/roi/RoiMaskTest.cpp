/*
 * Checks which pixels a ROI's mask gets for each shape, and what is derived from the mask: its
 * bounds, the published snapshot, the pixel index list and the centre samples. Rasterised prepares
 * a ROI in the required order, sizing the mask before filling it, and SetPixels turns the result
 * into a set of (x, y) pairs. Fixed cases pin the edge rules; random polygons and ellipses are
 * then compared with separate calculations written here. Pixel (c, r) has its centre at (c + 0.5,
 * r + 0.5), and rectangle bounds exclude their right and bottom ends.
 */
#include "core/roi/RoiMask.h"

#include "core/roi/RoiGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace qor::reduce {
namespace {

using TPixels = std::set<std::pair<int, int>>; // (x, y)

// Rows are maskStride bytes apart, which can exceed maskWidth, so the padding at a row's end is
// skipped. Any value other than 0 counts as set.
TPixels SetPixels(const SRoi& roi)
{
  TPixels pixels;
  for (uint32_t r = 0; r < roi.maskHeight; ++r)
    for (uint32_t c = 0; c < roi.maskWidth; ++c)
      if (roi.mask[r * roi.maskStride + c] != 0)
        pixels.insert({int(c), int(r)});
  return pixels;
}

// Rows [r0, r1] x columns [c0, c1].
TPixels Block(int c0, int c1, int r0, int r1)
{
  TPixels pixels;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      pixels.insert({c, r});
  return pixels;
}

// Pixels present in several parts count once, so parts may overlap.
TPixels Union(std::initializer_list<TPixels> parts)
{
  TPixels all;
  for (const TPixels& p : parts)
    all.insert(p.begin(), p.end());
  return all;
}

// The ROI is a copy of the created one, and a copy has no published snapshot, so UpdateMask has to
// run on the copy itself. The mask needs its size first, as filling writes into the existing
// buffer.
SRoi Rasterised(ERoiType type, std::vector<SRoiPoint> vertices, uint32_t w = 12, uint32_t h = 10)
{
  SRoi roi = *CreateRoi("t", type, std::move(vertices));
  roi.ResizeMask(w, h);
  roi.UpdateMask();
  return roi;
}

TEST(RoiMask, ShapesInASmallImage)
{
  struct SCase
  {
    const char* what;
    ERoiType type;
    std::vector<SRoiPoint> vertices;
    TPixels pixels;
    CRect bounds;
  };
  // In the first case the lower side at y 7.2 lies above the centre of row 7, yet that row is set:
  // a horizontal side takes the next centre line at or below it, here 7.5. At y 7, on a row
  // border, the side adds nothing and row 6 is the last. Bounds can also exceed the pixels: the
  // triangle's include row 7, where the span from 4.71 to 5.29 holds no centre.
  const SCase cases[] = {
      {"rect below centres",
       ERoiType::Rect,
       {{2, 3.2}, {8, 3.2}, {8, 7.2}, {2, 7.2}},
       Block(2, 7, 3, 7),
       CRect(2, 3, 8, 8)},
      {"rect on borders", ERoiType::Rect, {{2, 3}, {8, 3}, {8, 7}, {2, 7}}, Block(2, 7, 3, 6), CRect(2, 3, 8, 7)},
      {"rect on centres",
       ERoiType::Square,
       {{2.5, 3.5}, {8.5, 3.5}, {8.5, 7.5}, {2.5, 7.5}},
       Block(2, 8, 3, 7),
       CRect(2, 3, 9, 8)},
      {"triangle",
       ERoiType::Polygon,
       {{1, 1}, {9, 1}, {5, 8}},
       Union({Block(1, 8, 1, 1), Block(2, 7, 2, 3), Block(3, 6, 4, 4), Block(4, 5, 5, 6)}),
       CRect(1, 1, 9, 8)},
      {"ellipse",
       ERoiType::Ellipse,
       {{2, 2}, {8, 2}, {8, 6}, {2, 6}},
       Union({Block(3, 6, 2, 2), Block(2, 7, 3, 4), Block(3, 6, 5, 5)}),
       CRect(2, 2, 8, 6)},
      {"ellipse of three vertices", ERoiType::Ellipse, {{2, 2}, {8, 2}, {8, 6}}, {}, CRect(0, 0, 12, 10)},
      {"line",
       ERoiType::Line,
       {{1.2, 1.4}, {6.7, 3.1}},
       {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 3}},
       CRect(1, 1, 8, 4)},
      {"line of one vertex", ERoiType::MultiLine, {{1, 1}}, {}, CRect(0, 0, 12, 10)},
      {"cursor outside", ERoiType::Cursor, {{11.6, 4.2}}, {}, CRect(0, 0, 0, 0)},
      {"cursor on a half", ERoiType::Crosshair, {{3.5, 4.5}}, {{4, 5}}, CRect(4, 5, 5, 6)},
      {"measurement cursor clipped", ERoiType::MeasurementCursor, {{0.2, 9.4}}, Block(0, 1, 8, 9), CRect(0, 8, 2, 10)},
      {"no vertices", ERoiType::Polygon, {}, {}, CRect(0, 0, 0, 0)},
      {"image type", ERoiType(42), {{1, 1}}, {}, CRect(0, 0, 12, 10)},
      {"partly outside", ERoiType::Rect, {{-3, -2}, {2, -2}, {2, 2}, {-3, 2}}, Block(0, 1, 0, 1), CRect(0, 0, 2, 2)},
  };
  // Lines and cursors round a vertex to a pixel index instead of testing centres: 6.7 gives column
  // 7 and (3.5, 4.5) gives (4, 5). Too few vertices for an ellipse or a line leave the bounds at
  // the whole image, whereas a polygon without vertices gets empty ones.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SRoi roi = Rasterised(c.type, c.vertices);
    EXPECT_EQ(SetPixels(roi), c.pixels);
    EXPECT_EQ(roi.maskBounds, c.bounds);
  }
}

TEST(RoiMask, SpanEndBelowHalfAPixelSetsColumnZero)
{
  // The span arithmetic rounds (floor(2 xe) - 1) / 2 towards zero, so a span
  // ending in [0, 0.5) still takes column 0.
  const SRoi roi = Rasterised(ERoiType::Rect, {{-2, 1}, {0.3, 1}, {0.3, 3}, {-2, 3}});
  // For the end at 0.3, floor(0.6) is 0 and (0 - 1) / 2 truncates to 0, where rounding down would
  // give -1 and an empty span.
  EXPECT_EQ(SetPixels(roi), Block(0, 0, 1, 2));
}

TEST(RoiMask, IsothermsAndImagesAreNotRasterised)
{
  SRoi isotherm;
  isotherm.type = ERoiType::Isotherm;
  isotherm.ResizeMask(4, 4);
  // A byte set by hand shows whether UpdateMask touches the buffer: clearing or filling the mask
  // would lose an isotherm's pixels, which do not come from vertices.
  isotherm.mask[5] = 1;
  isotherm.UpdateMask();
  EXPECT_EQ(isotherm.mask[5], 1);

  SRoi image;
  image.type = ERoiType::Image;
  image.ResizeMask(4, 4);
  // An image ROI gets no buffer at all, even when a size is asked for.
  EXPECT_FALSE(image.HasMask());
  EXPECT_EQ(image.maskStride, 0u);
}

// The snapshot other threads read: the same pixels as the mask, unchanged
// while the mask is rebuilt, none for a copy, carried along by a move.
TEST(RoiMask, PublishedSnapshotIsACopyThatStays)
{
  SRoi roi = Rasterised(ERoiType::Rect, {{2, 3}, {8, 3}, {8, 7}, {2, 7}});
  const std::shared_ptr<const SRoiMaskSnapshot> first = roi.publishedMask.Get();
  ASSERT_NE(first, nullptr);
  const TPixels before = SetPixels(roi);
  TPixels seen;
  // The loops run past the 12 x 10 mask on all sides, so At must answer false outside it instead
  // of reading beyond the buffer.
  for (int y = -2; y < 14; ++y)
    for (int x = -2; x < 16; ++x)
      if (first->At(x, y))
        seen.insert({x, y});
  EXPECT_EQ(seen, before);
  // The first box covers the mask's corner pixel (2, 3); the second begins at column 9, past the
  // last set column, 7.
  EXPECT_TRUE(first->AnyIn(0, 0, 3, 4));
  EXPECT_FALSE(first->AnyIn(9, 0, 12, 10));
  // Extreme coordinates must not overflow into a valid offset.
  EXPECT_FALSE(first->At(INT64_MAX, INT64_MIN));

  // UpdateMask works from currentPoints, so changing them has no effect on the mask until it is
  // called. The new rectangle sets columns 5 to 10 and rows 5 to 8, which makes (10, 8) new and
  // (2, 3) part of the old snapshot only.
  roi.currentPoints = {{5, 5}, {11, 5}, {11, 9}, {5, 9}};
  roi.UpdateMask();
  const std::shared_ptr<const SRoiMaskSnapshot> second = roi.publishedMask.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->At(10, 8));
  EXPECT_FALSE(first->At(10, 8)) << "a snapshot taken stays as it was";
  EXPECT_TRUE(first->At(2, 3));

  const SRoi copy = roi;
  EXPECT_EQ(copy.publishedMask.Get(), nullptr);
  SRoi moved = std::move(roi);
  EXPECT_EQ(moved.publishedMask.Get(), second);
}

TEST(RoiMask, ResizeKeepsAnEqualSize)
{
  SRoi roi;
  roi.ResizeMask(13, 5);
  // Strides are rounded up to a multiple of 4: 13 becomes 16, while 12 stays 12.
  EXPECT_EQ(roi.maskStride, 16u);
  const uint8_t* buffer = roi.mask.get();
  roi.ResizeMask(13, 5);
  // Asking for the same size again keeps the buffer, so pointers into it stay valid; a different
  // size gives no such promise.
  EXPECT_EQ(roi.mask.get(), buffer);
  roi.ResizeMask(12, 5);
  EXPECT_EQ(roi.maskStride, 12u);
  roi.ReleaseMask();
  EXPECT_FALSE(roi.HasMask());
  EXPECT_EQ(roi.maskWidth, 0u);
}

TEST(RoiMask, PixelIndices)
{
  SRoi roi = Rasterised(ERoiType::Rect, {{2, 3}, {4, 3}, {4, 5}, {2, 5}});
  roi.UpdatePixelIndices(12, 10);
  // An index is row * image width + column, so (2, 3) gives 3 * 12 + 2 = 38. Values and flags are
  // sized to match, one entry per index.
  EXPECT_EQ(roi.pixelIndices, (std::vector<uint32_t>{38, 39, 50, 51}));
  EXPECT_EQ(roi.pixelValues.size(), 4u);
  EXPECT_EQ(roi.pixelFlags.size(), 4u);

  // A line pixel on the right bound is listed.
  SRoi line = Rasterised(ERoiType::Line, {{1, 1}, {3.5, 1}});
  // The right bound of 4 is exclusive, yet the line's last pixel is in column 4, at index 1 * 12 +
  // 4 = 16. Stopping the listing at the bound would lose it.
  ASSERT_EQ(line.maskBounds, CRect(1, 1, 4, 2));
  line.UpdatePixelIndices(12, 10);
  EXPECT_EQ(line.pixelIndices, (std::vector<uint32_t>{13, 14, 15, 16}));

  SRoi unsized;
  // Without a mask every pixel of the given image is listed.
  unsized.UpdatePixelIndices(3, 2);
  EXPECT_EQ(unsized.pixelIndices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // Long runs: every set byte of a wide mask, in order.
  SRoi wide = Rasterised(ERoiType::Rect, {{0, 0}, {77, 0}, {77, 2}, {0, 2}}, 80, 3);
  // The mask is edited after filling to put a gap inside a long run and a value other than 1 into
  // another. The gap must be left out and the 7 must count as set.
  wide.mask[1 * wide.maskStride + 40] = 0;
  wide.mask[0 * wide.maskStride + 3] = 7;
  wide.UpdatePixelIndices(80, 3);
  std::vector<uint32_t> expected;
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 77; ++c)
      if (!(r == 1 && c == 40))
        expected.push_back(r * 80 + c);
  EXPECT_EQ(wide.pixelIndices, expected);
}

TEST(RoiMask, CentreSamples)
{
  SRoi roi = Rasterised(ERoiType::Rect, {{2, 3}, {8, 3}, {8, 7}, {2, 7}});
  roi.UpdatePixelIndices(12, 10);
  const std::size_t listed = roi.pixelIndices.size();
  // Four samples are appended behind the listed pixels, so the list has to be built first. The
  // rectangle's middle is (5, 5), and the sample position is one less on both axes. At the whole
  // position (4, 4) all four fall on index 4 * 12 + 4 = 52.
  roi.AddCenterSamples(12, 10);
  EXPECT_EQ(roi.pixelCenterX, 4.0);
  EXPECT_EQ(roi.pixelCenterY, 4.0);
  ASSERT_EQ(roi.pixelIndices.size(), listed + 4);
  for (std::size_t i = listed; i < listed + 4; ++i)
    EXPECT_EQ(roi.pixelIndices[i], 52u);

  roi.pixelValues[listed] = 1.0f;
  roi.pixelValues[listed + 1] = 2.0f;
  roi.pixelValues[listed + 2] = 3.0f;
  roi.pixelValues[listed + 3] = 4.5f;
  roi.pixelFlags[listed] = 1;
  roi.pixelFlags[listed + 3] = 0x20;
  // Takes the four last entries off again, after their values have been filled in. The centre
  // value is their mean, 10.5 / 4 = 2.625, and the flags are combined with OR, so 0x01 and 0x20
  // give 0x21.
  roi.FinishCenterSamples();
  EXPECT_EQ(roi.pixelCenterValue, 2.625);
  EXPECT_EQ(roi.pixelCenterFlag, 0x21);
  EXPECT_EQ(roi.pixelValues.size(), listed);
  EXPECT_EQ(roi.pixelIndices.size(), listed);

  // Between pixels the four samples differ; near the border they clamp.
  SRoi cursor = *CreateCursorRoi("c", {0.5, 9.75});
  std::vector<uint32_t> indices;
  // This overload appends to a list of the caller's and returns the position. At x -0.5 the
  // neighbours are columns -1 and 0, both clamped to 0; at y 8.75 they are rows 8 and 9, which
  // gives 96 and 108, each twice.
  const SRoiPoint centre = cursor.AddCenterSamples(12, 10, indices);
  EXPECT_EQ(centre.x, -0.5);
  EXPECT_EQ(centre.y, 8.75);
  EXPECT_EQ(indices, (std::vector<uint32_t>{96, 96, 108, 108}));

  SRoi few;
  few.pixelValues = {1, 2, 3};
  // With fewer than four values there are no samples to take off, and the list is left as it is.
  few.FinishCenterSamples();
  EXPECT_EQ(few.pixelValues.size(), 3u);
}

TEST(RoiMask, FillBounds)
{
  std::vector<uint8_t> mask(8 * 4, 0);
  CRect bounds(-3, 1, 20, 9);
  // The bounds are clipped in place to the 6 x 4 image before filling. Column 6 is row padding
  // within the stride of 8 and must stay 0.
  FillMaskBounds(bounds, mask.data(), 6, 4, 8);
  EXPECT_EQ(bounds, CRect(0, 1, 6, 4));
  EXPECT_EQ(mask[1 * 8 + 0], 1);
  EXPECT_EQ(mask[3 * 8 + 5], 1);
  EXPECT_EQ(mask[3 * 8 + 6], 0);
  EXPECT_EQ(mask[0 * 8 + 2], 0);
}

// ---------------------------------------------------------------------------
// The fills against the rules evaluated per row: each side's crossing of a
// centre line found for that row alone, the crossings sorted and paired.

TPixels ReferencePolygon(const std::vector<SRoiPoint>& v, int w, int h)
{
  TPixels pixels;
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const SRoiPoint& p : v) {
    // Corners are narrowed to float before rounding outwards, which can move a bound when a
    // coordinate lies very close to a whole number.
    left = std::min<int64_t>(left, int64_t(std::floor(float(p.x))));
    top = std::min<int64_t>(top, int64_t(std::floor(float(p.y))));
    right = std::max<int64_t>(right, int64_t(std::ceil(float(p.x))));
    bottom = std::max<int64_t>(bottom, int64_t(std::ceil(float(p.y))));
  }
  auto clamp = [](int64_t x, int64_t limit) { return x < 1 ? 0 : std::min(x, limit); };
  left = clamp(left, w), right = clamp(right, w), top = clamp(top, h), bottom = clamp(bottom, h);
  for (int64_t r = top; r < bottom; ++r) {
    const int64_t s = 2 * r + 1;
    // Horizontal sides are kept apart because both their ends form one span. Sorted in with the
    // other crossings, they would be paired with the wrong partners.
    std::vector<double> slanted, flat;
    for (std::size_t i = 0; i < v.size(); ++i) {
      SRoiPoint a = v[i], b = v[(i + 1) % v.size()];
      if (v.size() == 1)
        break;
      if (a.y > b.y)
        std::swap(a, b);
      int64_t first = int64_t(std::ceil(2 * a.y)), last = int64_t(std::floor(2 * b.y));
      // Such a side reaches only a row border and no centre. A horizontal side at y 3, for
      // example, gives 6 for both.
      if (first == last && first % 2 == 0)
        continue;
      if (first != last && first % 2 == 0)
        ++first;
      // The last line is exclusive. A side ending at y 7.7 gives 15 and has passed the centre at
      // 7.5, so it is raised to 16. One ending exactly at 7.5 stays at 15, which leaves that row
      // to the side starting there and avoids counting the shared vertex twice.
      if (b.y - std::floor(b.y) != 0.5 && (last & 1))
        ++last;
      if (std::abs(b.y - a.y) < 2.220446049250313e-16) {
        if (s == first) {
          flat.push_back(std::min(a.x, b.x));
          flat.push_back(std::max(a.x, b.x));
        }
        continue;
      }
      if (s < first || s >= last)
        continue;
      // x steps from scanline to scanline (from the top line when the side
      // starts above it), as the fill accumulates it.
      const double step = (b.x - a.x) / (2 * (b.y - a.y));
      // The step is the change of x per scanline, half a row. The first crossing is moved from the
      // vertex to the first scanline by the fraction between them.
      double x = (double(first) - 2 * a.y) * step + a.x;
      if (first < 2 * top) {
        x += double(2 * top - first) * step;
        first = 2 * top;
      }
      // Repeated addition instead of one multiplication gives the same accumulated rounding as the
      // fill; a product could land on the other side of a pixel centre.
      for (int64_t k = first; k < s; ++k)
        x += step;
      slanted.push_back(x);
    }
    std::sort(slanted.begin(), slanted.end());
    slanted.insert(slanted.end(), flat.begin(), flat.end());
    // Crossings are taken in pairs from left to right, so overlapping parts of the outline follow
    // the even-odd rule. A last one without a partner is ignored.
    for (std::size_t k = 0; k + 1 < slanted.size(); k += 2) {
      // The columns whose centres lie in [xs, xe], in the fill's arithmetic:
      // the end rounded in single precision, the halves truncated (so a span
      // ending in [0, 0.5) takes column 0).
      const int64_t cs = int64_t(std::ceil(2 * slanted[k])) / 2;
      const int64_t ce = (int64_t(std::floor(float(2 * slanted[k + 1]))) - 1) / 2;
      for (int64_t c = std::max(left, cs); c <= std::min(right - 1, ce); ++c)
        pixels.insert({int(c), int(r)});
    }
  }
  return pixels;
}

TEST(RoiMask, PolygonFillMatchesTheRules)
{
  // The fixed seed repeats the same polygons on every run with one standard library, so a reported
  // polygon number can be looked up again.
  std::mt19937_64 rng(11);
  // Vertices reach 4 pixels beyond the 40 x 30 image on each side to include clipping. The grid
  // values are halved later and cover the same range, with y capped at 68 / 2 = 34.
  std::uniform_real_distribution<double> x(-4.0, 44.0), y(-4.0, 34.0);
  std::uniform_int_distribution<int> grid(-8, 88);
  for (int i = 0; i < 400; ++i) {
    std::vector<SRoiPoint> v(3 + rng() % 8);
    for (SRoiPoint& p : v) {
      // Random polygons, and ones on the half-pixel grid with horizontal sides.
      p = i % 2 == 0 ? SRoiPoint{x(rng), y(rng)} : SRoiPoint{grid(rng) / 2.0, std::min(grid(rng), 68) / 2.0};
    }
    // Random vertices seldom share a height, so one horizontal side is forced; its ends must not
    // be mistaken for ordinary crossings.
    if (i % 2 == 1 && v.size() > 3)
      v[1].y = v[0].y;
    const SRoi roi = Rasterised(ERoiType::Polygon, v, 40, 30);
    ASSERT_EQ(SetPixels(roi), ReferencePolygon(v, 40, 30)) << "polygon " << i;
  }
}

TEST(RoiMask, EllipseFillMatchesCentresInside)
{
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> centre(10.0, 30.0), radius(0.5, 9.0), angle(-3.2, 3.2);
  for (int i = 0; i < 300; ++i) {
    // Centres keep at least 10 pixels from the border and radii stay at 9 or less, so no ellipse
    // is clipped.
    const double cx = centre(rng), cy = centre(rng), a = radius(rng), b = radius(rng);
    // Rotated rectangles; every tenth has its first side (nearly) vertical.
    const double t = i % 10 == 0 ? 1.5707963267948966 + (i % 20 == 0 ? 0.0 : 1e-5) : angle(rng);
    const double ux = std::cos(t), uy = std::sin(t), vx = -uy, vy = ux;
    // The order matters: corners 0 and 1 span the first axis, corners 0 and 3 the second, and the
    // radii below are half of those distances.
    const std::vector<SRoiPoint> corners = {{cx - a * ux - b * vx, cy - a * uy - b * vy},
                                            {cx + a * ux - b * vx, cy + a * uy - b * vy},
                                            {cx + a * ux + b * vx, cy + a * uy + b * vy},
                                            {cx - a * ux + b * vx, cy - a * uy + b * vy}};
    const SRoi roi = Rasterised(ERoiType::Ellipse, corners, 40, 40);
    const float fa = float(Distance(corners[0], corners[1]) / 2), fb = float(Distance(corners[0], corners[3]) / 2);
    // Pixels clearly inside or outside (away from the outline) must agree.
    for (int r = roi.maskBounds.top; r < roi.maskBounds.bottom; ++r) {
      for (int c = roi.maskBounds.left; c < roi.maskBounds.right; ++c) {
        // Turns the pixel centre into the ellipse's own axes, where q is 1 on the outline and
        // smaller inside. Centres within 1e-6 of it are skipped, since rounding may put them on
        // either side.
        const double dx = c + 0.5 - cx, dy = r + 0.5 - cy;
        const double u = dx * ux + dy * uy, w = dx * vx + dy * vy;
        const double q = Square(u / fa) + Square(w / fb);
        if (std::abs(q - 1.0) < 1e-6)
          continue;
        ASSERT_EQ(roi.mask[r * roi.maskStride + c] != 0, q < 1.0)
            << "ellipse " << i << " pixel " << c << "," << r << " q " << q;
      }
    }
  }
}

TEST(RoiMask, HugeVerticesStayDefined)
{
  // No exact pixels are expected for the first two shapes. They have to finish with bounds inside
  // the image although such coordinates do not fit an integer and NaN fails every ordered
  // comparison.
  const SRoi polygon = Rasterised(ERoiType::Polygon, {{-1e300, 2}, {1e300, 3}, {5, 1e300}, {std::nan(""), 4}}, 16, 12);
  EXPECT_LE(polygon.maskBounds.right, 16);
  const SRoi line = Rasterised(ERoiType::MultiLine, {{-1e20, 5}, {1e20, 5}, {std::nan(""), 1}}, 16, 12);
  EXPECT_LE(line.maskBounds.bottom, 12);
  // A position far outside must not wrap around into the image, so no pixel may be set.
  const SRoi cursor = Rasterised(ERoiType::MeasurementCursor, {{1e40, -1e40}}, 16, 12);
  EXPECT_EQ(SetPixels(cursor), TPixels{});
}

} // namespace
} // namespace qor::reduce
