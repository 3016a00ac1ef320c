// The rounded rectangle node's mesh: vertex and index counts by shape, the
// inset outline and its transparent fringe, straight colour bytes, the area
// the fill covers, and that a mesh is rebuilt only after a change and
// reallocated only when its counts change.

#include "qorir/views/RoundedRectangleNode.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace qor::ir {
namespace {

constexpr double kPi = 3.14159265358979323846;

const QSGGeometry::ColoredPoint2D* Vertices(RoundedRectangleNode& node)
{
  return node.geometry()->vertexDataAsColoredPoint2D();
}

bool IsFringe(const QSGGeometry::ColoredPoint2D& v)
{
  return v.r == 0 && v.g == 0 && v.b == 0 && v.a == 0;
}

// The area of the triangles whose three vertices are all filled ones.
double FilledArea(RoundedRectangleNode& node)
{
  const QSGGeometry* g = node.geometry();
  const auto* v = g->vertexDataAsColoredPoint2D();
  const quint16* index = g->indexDataAsUShort();
  double area = 0;
  for (int i = 0; i + 2 < g->indexCount(); i += 3) {
    const auto& a = v[index[i]];
    const auto& b = v[index[i + 1]];
    const auto& c = v[index[i + 2]];
    if (IsFringe(a) || IsFringe(b) || IsFringe(c))
      continue;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(RoundedRectangleNode, VertexAndIndexCountsByShape)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct SCase
  {
    const char* what;
    QRectF rect;
    std::array<qreal, 4> radii; // clockwise from the top-left
    int vertices;
    int indices;
  };
  const std::vector<SCase> cases = {
      // Radii cut to 2 (half the height), two segments each; the top and
      // bottom are straight, the left and right are not.
      {"10 x 4, radii 5", QRectF(0, 0, 10, 4), {5, 5, 5, 5}, 24, 102},
      {"square corners", QRectF(3, 4, 50, 20), {0, 0, 0, 0}, 4, 6},
      {"radius below 0.5", QRectF(3, 4, 50, 20), {0.4, 0.4, 0.4, 0.4}, 4, 6},
      {"radius not a number", QRectF(3, 4, 50, 20), {nan, nan, nan, nan}, 4, 6},
      {"negative radius", QRectF(3, 4, 50, 20), {-3, -3, -3, -3}, 4, 6},
      // 20 segments per corner (ceil(52.4) clamped), every side straight.
      {"radius 100", QRectF(0, 0, 400, 400), {100, 100, 100, 100}, 172, 774},
      // A circle: no straight part, one centre, four midpoints, four fans
      // of six segments.
      {"circle", QRectF(0, 0, 20, 20), {10, 10, 10, 10}, 49, 216},
      {"one rounded corner", QRectF(0, 0, 20, 10), {5, 0, 0, 0}, 24, 81},
      {"two rounded corners", QRectF(0, 0, 30, 12), {0, 4, 4, 0}, 28, 108},
      {"no area", QRectF(0, 0, 0, 10), {3, 3, 3, 3}, 4, 6},
      {"not finite", QRectF(0, 0, nan, 10), {3, 3, 3, 3}, 4, 6},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    RoundedRectangleNode node;
    node.setColor(QColor(10, 20, 30, 40));
    node.setRect(c.rect);
    node.setRadius(c.radii[0], c.radii[1], c.radii[2], c.radii[3]);
    node.updateGeometry();
    const QSGGeometry* g = node.geometry();
    EXPECT_EQ(g->vertexCount(), c.vertices);
    EXPECT_EQ(g->indexCount(), c.indices);
    EXPECT_EQ(g->drawingMode(), QSGGeometry::DrawTriangles);
    EXPECT_EQ(g->indexType(), QSGGeometry::UnsignedShortType);
    for (int i = 0; i < g->indexCount(); ++i)
      ASSERT_LT(g->indexDataAsUShort()[i], g->vertexCount()) << i;
    EXPECT_FALSE(node.isDirty());
  }
}

TEST(RoundedRectangleNode, FillInsetHalfAPixelAndTransparentFringeOutside)
{
  RoundedRectangleNode node;
  node.setColor(QColor(255, 0, 0, 128));
  const QRectF rect(10, 20, 60, 30);
  node.setRect(rect);
  node.setRadius(0, 6, 6, 0);
  node.updateGeometry();
  const QSGGeometry* g = node.geometry();
  const QRectF inset = rect.adjusted(0.5, 0.5, -0.5, -0.5);
  const QRectF outer = rect.adjusted(-0.5, -0.5, 0.5, 0.5);
  int fringe = 0;
  bool reachesOuter = false;
  for (int i = 0; i < g->vertexCount(); ++i) {
    const auto& v = Vertices(node)[i];
    const QPointF p(v.x, v.y);
    if (IsFringe(v)) {
      ++fringe;
      EXPECT_TRUE(outer.adjusted(-1e-4, -1e-4, 1e-4, 1e-4).contains(p)) << i;
      reachesOuter |= std::abs(v.x - outer.left()) < 1e-4 || std::abs(v.x - outer.right()) < 1e-4;
    } else {
      // The colour's bytes as they are, not premultiplied.
      EXPECT_EQ(v.r, 255);
      EXPECT_EQ(v.g, 0);
      EXPECT_EQ(v.b, 0);
      EXPECT_EQ(v.a, 128);
      EXPECT_TRUE(inset.adjusted(-1e-4, -1e-4, 1e-4, 1e-4).contains(p)) << i;
    }
  }
  EXPECT_TRUE(reachesOuter);
  // Inner quad (4) aside, every other vertex has its fringe twin.
  EXPECT_EQ(fringe * 2 + 4, g->vertexCount());

  // The fill covers the inset rectangle less what the two rounded corners
  // cut away (their arcs as polygons of n segments).
  const double r = 6;
  const int n = int(std::ceil(r * kPi / 6));
  const double corner = r * r - n * 0.5 * r * r * std::sin((kPi / 2) / n);
  EXPECT_NEAR(FilledArea(node), inset.width() * inset.height() - 2 * corner, 1e-3);

  // Square corners: the rectangle itself, neither inset nor fringe.
  node.setRadius(0);
  node.updateGeometry();
  EXPECT_EQ(node.geometry()->vertexCount(), 4);
  EXPECT_EQ(QPointF(Vertices(node)[0].x, Vertices(node)[0].y), rect.topLeft());
  EXPECT_EQ(QPointF(Vertices(node)[2].x, Vertices(node)[2].y), rect.bottomRight());
  EXPECT_NEAR(FilledArea(node), rect.width() * rect.height(), 1e-3);
}

TEST(RoundedRectangleNode, RebuiltOnlyAfterAChangeAndReallocatedOnlyForNewCounts)
{
  RoundedRectangleNode node;
  EXPECT_TRUE(node.isDirty());
  node.setRect(0, 0, 40, 12);
  node.setRadius(4);
  EXPECT_TRUE(node.setColor(Qt::blue));
  EXPECT_FALSE(node.setColor(Qt::blue));
  node.updateGeometry();
  EXPECT_FALSE(node.isDirty());
  const void* data = node.geometry()->vertexData();
  const int count = node.geometry()->vertexCount();
  const std::vector<char> before(static_cast<const char*>(data),
                                 static_cast<const char*>(data) + count * sizeof(QSGGeometry::ColoredPoint2D));

  // A second call without a change leaves everything as it was.
  node.updateGeometry();
  EXPECT_EQ(node.geometry()->vertexData(), data);
  EXPECT_EQ(std::memcmp(node.geometry()->vertexData(), before.data(), before.size()), 0);

  // Equal values change nothing; a fuzzy-equal rectangle neither.
  node.setRect(QRectF(0, 0, 40, 12 + 1e-13));
  node.setRadius(4);
  EXPECT_FALSE(node.isDirty());

  // New colour and position, the same counts: rebuilt in place.
  node.setColor(Qt::red);
  node.setRect(5, 5, 40, 12);
  EXPECT_TRUE(node.isDirty());
  node.updateGeometry();
  EXPECT_EQ(node.geometry()->vertexData(), data);
  EXPECT_EQ(node.geometry()->vertexCount(), count);
  EXPECT_NE(std::memcmp(node.geometry()->vertexData(), before.data(), before.size()), 0);
  EXPECT_EQ(Vertices(node)[0].r, 255);

  // A radius that is not a number always counts as a change.
  node.setBottomLeftRadius(std::numeric_limits<qreal>::quiet_NaN());
  EXPECT_TRUE(node.isDirty());
  node.updateGeometry();
  node.setBottomLeftRadius(std::numeric_limits<qreal>::quiet_NaN());
  EXPECT_TRUE(node.isDirty());

  // Other counts: a new allocation of exactly those counts.
  node.setRadius(0);
  node.updateGeometry();
  EXPECT_EQ(node.geometry()->vertexCount(), 4);
  EXPECT_EQ(node.geometry()->indexCount(), 6);
  EXPECT_EQ(node.bottomLeftRadius(), 0);
  node.setBottomRightRadius(3);
  EXPECT_EQ(node.bottomRightRadius(), 3);
}

} // namespace
} // namespace qor::ir
