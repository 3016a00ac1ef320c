/*
 * Builds the triangle mesh of a filled rounded rectangle and hands it to the scene graph. The
 * setters store values and raise a dirty flag; updateGeometry does the work, so it must be called
 * after them. It turns radii into segment counts, derives exact vertex and index counts from
 * those, sizes the buffers, then writes centre, sides and corners through one CMeshWriter. That
 * order matters because later parts refer to vertex numbers of earlier ones.
 */
#include "qorir/views/RoundedRectangleNode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor::ir {

namespace {

constexpr double kPi = 3.14159265358979323846;
// About one segment per three pixels of arc.
constexpr double kSegmentsPerRadius = 0.5235987755982988; // pi / 6
// Bounds the mesh: four corners of 20 segments with the fringe give 2 * 80 + 8 + 4 = 172 vertices,
// well within 16-bit indices.
constexpr int kMaxSegments = 20;
// How far the transparent fringe lies outside the filled outline.
constexpr double kFringe = 1.0;

// Indexes radius, segments, arcCentre, fanCentre and corners in updateGeometry, so their entries
// must keep this clockwise order.
enum ECorner
{
  TopLeft,
  TopRight,
  BottomRight,
  BottomLeft
};

// Indexes straight, shapes and sides, whose entries must keep this order.
enum ESide
{
  Top,
  Bottom,
  Left,
  Right
};

// The two inner vertices of a side where the arcs meet it (one, at its
// middle, when the side has no straight part) and their fringe vertices.
struct SSideVertices
{
  int start = 0;
  int end = 0;
  int startFringe = 0;
  int endFringe = 0;
};

// Appends to a geometry's buffers, numbering vertices from 0. It takes the raw pointers once, so
// it must be made after Allocate, and the counts allocated there must cover everything written.
class CMeshWriter
{
public:
  CMeshWriter(QSGGeometry& geometry, const QColor& color)
      : m_vertices(geometry.vertexDataAsColoredPoint2D()), m_indices(geometry.indexDataAsUShort()),
        m_red(uchar(color.red())), m_green(uchar(color.green())), m_blue(uchar(color.blue())),
        m_alpha(uchar(color.alpha()))
  {
  }

  int Fill(double x, double y)
  {
    m_vertices[m_vertexCount].set(float(x), float(y), m_red, m_green, m_blue, m_alpha);
    return m_vertexCount++;
  }
  int Clear(double x, double y)
  {
    m_vertices[m_vertexCount].set(float(x), float(y), 0, 0, 0, 0);
    return m_vertexCount++;
  }
  void Move(int vertex, double x, double y)
  {
    m_vertices[vertex].x = float(x);
    m_vertices[vertex].y = float(y);
  }
  void Triangle(int a, int b, int c)
  {
    m_indices[m_indexCount++] = quint16(a);
    m_indices[m_indexCount++] = quint16(b);
    m_indices[m_indexCount++] = quint16(c);
  }
  // Two triangles joining the inner pair (a, b) to their fringe pair.
  void Fringe(int a, int b, int fringeA, int fringeB)
  {
    Triangle(a, b, fringeB);
    Triangle(fringeB, fringeA, a);
  }

private:
  QSGGeometry::ColoredPoint2D* m_vertices;
  quint16* m_indices;
  const uchar m_red;
  const uchar m_green;
  const uchar m_blue;
  const uchar m_alpha;
  int m_vertexCount = 0;
  int m_indexCount = 0;
};

// The negated test catches a NaN radius too. A non-zero result needs a limit of at least 0.5, so
// both sides are then at least 1 long and the half-pixel insets cannot turn the rectangle inside
// out.
double EffectiveRadius(qreal radius, double limit)
{
  if (!(radius > 0))
    return 0;
  const double r = std::min(limit, double(radius));
  return r < 0.5 ? 0 : r;
}

// Radius 10 gives 5.24, so 6 segments; radius 0.5 gives 1; radius 40 gives 21, cut to 20. Zero
// comes back only for radius 0, which updateGeometry reads as a square corner.
int SegmentsOf(double radius)
{
  if (radius == 0)
    return 0;
  return std::clamp(int(std::ceil(radius * kSegmentsPerRadius)), 1, kMaxSegments);
}

// When both counts match, as after a change of colour alone, the buffers stay and updateGeometry
// overwrites them in place.
void Allocate(QSGGeometry& geometry, int vertices, int indices)
{
  if (geometry.vertexCount() != vertices || geometry.indexCount() != indices)
    geometry.allocate(vertices, indices);
}

} // namespace

RoundedRectangleNode::RoundedRectangleNode()
    : m_geometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
{
  m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
  // Geometry and material are members and no ownership flag is set, so the base node does not
  // delete them.
  setGeometry(&m_geometry);
  setMaterial(&m_material);
}

RoundedRectangleNode::~RoundedRectangleNode() = default;

bool RoundedRectangleNode::setColor(const QColor& color)
{
  if (color == m_color)
    return false;
  m_color = color;
  // The colour is written into the vertices, not the material, so a new one needs a rebuild.
  m_dirty = true;
  return true;
}

void RoundedRectangleNode::setRect(const QRectF& rect)
{
  if (rect.topLeft() == m_rect.topLeft() && rect.size() == m_rect.size())
    return;
  m_rect = rect;
  m_dirty = true;
}

void RoundedRectangleNode::setRadiusMember(qreal& member, qreal radius)
{
  if (member == radius)
    return;
  member = radius;
  m_dirty = true;
}

void RoundedRectangleNode::setRadius(qreal radius)
{
  setRadius(radius, radius, radius, radius);
}

void RoundedRectangleNode::setRadius(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
  setRadiusMember(m_topLeft, topLeft);
  setRadiusMember(m_topRight, topRight);
  setRadiusMember(m_bottomRight, bottomRight);
  setRadiusMember(m_bottomLeft, bottomLeft);
}

void RoundedRectangleNode::setBottomLeftRadius(qreal radius)
{
  setRadiusMember(m_bottomLeft, radius);
}

void RoundedRectangleNode::setBottomRightRadius(qreal radius)
{
  setRadiusMember(m_bottomRight, radius);
}

void RoundedRectangleNode::updateGeometry()
{
  if (!m_dirty)
    return;
  m_dirty = false;
  markDirty(QSGNode::DirtyGeometry);

  const double x = m_rect.x();
  const double y = m_rect.y();
  const double width = m_rect.width();
  const double height = m_rect.height();
  const bool drawable = std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) &&
                        width > 0 && height > 0;
  // An undrawable rectangle gets limit 0, so all radii and segment counts become 0 and it takes
  // the square branch below, with its four vertices at the origin.
  const double limit = drawable ? std::min(width / 2, height / 2) : 0;
  const std::array<double, 4> radius = {EffectiveRadius(m_topLeft, limit), EffectiveRadius(m_topRight, limit),
                                        EffectiveRadius(m_bottomRight, limit), EffectiveRadius(m_bottomLeft, limit)};
  std::array<int, 4> segments{};
  for (int c = 0; c < 4; ++c)
    segments[c] = SegmentsOf(radius[c]);

  // Square corners only (or nothing to cover): the rectangle itself, no
  // inset and no fringe.
  if (segments == std::array<int, 4>{}) {
    Allocate(m_geometry, 4, 6);
    CMeshWriter mesh(m_geometry, m_color);
    const double left = drawable ? x : 0;
    const double top = drawable ? y : 0;
    const double right = drawable ? x + width : 0;
    const double bottom = drawable ? y + height : 0;
    mesh.Fill(left, top);
    mesh.Fill(right, top);
    mesh.Fill(right, bottom);
    mesh.Fill(left, bottom);
    mesh.Triangle(0, 1, 2);
    mesh.Triangle(2, 3, 0);
    return;
  }

  const double rTL = radius[TopLeft];
  const double rTR = radius[TopRight];
  const double rBR = radius[BottomRight];
  const double rBL = radius[BottomLeft];
  // A side loses its straight part only when its two radii use up its whole length: at 100 x 40
  // with radius 20, left and right do (40 > 40 is false), top and bottom do not. A side beside a
  // square corner is always straight, since the other radius covers at most half of it.
  const std::array<bool, 4> straight = {width > rTL + rTR, width > rBR + rBL, height > rBL + rTL,
                                        height > rBR + rTR};
  const int straightSides = int(std::count(straight.begin(), straight.end(), true));
  const bool innerQuad = straightSides > 0;
  const bool aa = m_antialiased;

  int sumAtLeastOne = 0;
  int sumSegments = 0;
  for (int n : segments) {
    sumAtLeastOne += std::max(n, 1);
    sumSegments += n;
  }
  // A corner adds n - 1 vertices, as its arc's ends belong to the sides; a square one adds none,
  // hence the count of at least one. A side adds two, or one without a straight part. The fringe
  // doubles the outline. At 100 x 40 with radius 10, four corners of 6 segments give 2 * 24 + 8 +
  // 4 = 60.
  int vertexCount = aa ? 2 * sumAtLeastOne + 8 : sumAtLeastOne + 4;
  vertexCount -= (4 - straightSides) * (aa ? 2 : 1);
  vertexCount += innerQuad ? 4 : 1;
  // With the fringe, a segment takes three triangles and a straight side four. The same example
  // gives 9 * 24 + 12 * 4 + 6 = 270.
  const int indexCount = (aa ? 9 : 3) * sumSegments + (aa ? 12 : 6) * straightSides + (innerQuad ? 6 : 0);
  Allocate(m_geometry, vertexCount, indexCount);
  CMeshWriter mesh(m_geometry, m_color);

  // Half a pixel of inset centres the one-pixel fade on the true edge: for x = 10 the fill is full
  // from 10.5 and gone at 9.5.
  const double inset = aa ? 0.5 : 0.0;
  const double f = kFringe;
  const double L = x + inset;
  const double T = y + inset;
  const double R = x + width - inset;
  const double B = y + height - inset;
  const std::array<QPointF, 4> arcCentre = {QPointF(L + rTL, T + rTL), QPointF(R - rTR, T + rTR),
                                            QPointF(R - rBR, B - rBR), QPointF(L + rBL, B - rBL)};

  // 1. Centre: the four arc centres joined as a quad, or one vertex that
  // every fan shares.
  std::array<int, 4> fanCentre{};
  if (innerQuad) {
    for (int c = 0; c < 4; ++c)
      fanCentre[c] = mesh.Fill(arcCentre[c].x(), arcCentre[c].y());
    // The centres are the first vertices written, so their numbers are 0 to 3.
    mesh.Triangle(0, 1, 2);
    mesh.Triangle(2, 3, 0);
  } else {
    const int centre = mesh.Fill((L + R) / 2, (T + B) / 2);
    fanCentre.fill(centre);
  }

  // 2. Sides: top, bottom, left, right, each from where the arc before it
  // ends to where the arc after it starts, with the two arc centres beside
  // it, and the fringe moved out perpendicular to it.
  struct SSideShape
  {
    QPointF start;
    QPointF end;
    QPointF middle;
    QPointF outward;
    ECorner startCorner;
    ECorner endCorner;
  };
  // Every side runs clockwise, so the bottom goes right to left and the left side upwards. Corners
  // rely on this to join one side's end to the next side's start.
  const std::array<SSideShape, 4> shapes = {
      SSideShape{{L + rTL, T}, {R - rTR, T}, {(L + R) / 2, T}, {0, -f}, TopLeft, TopRight},
      SSideShape{{R - rBR, B}, {L + rBL, B}, {(L + R) / 2, B}, {0, f}, BottomRight, BottomLeft},
      SSideShape{{L, B - rBL}, {L, T + rTL}, {L, (T + B) / 2}, {-f, 0}, BottomLeft, TopLeft},
      SSideShape{{R, T + rTR}, {R, B - rBR}, {R, (T + B) / 2}, {f, 0}, TopRight, BottomRight},
  };
  std::array<SSideVertices, 4> sides{};
  for (int s = 0; s < 4; ++s) {
    const SSideShape& shape = shapes[s];
    SSideVertices& side = sides[s];
    if (straight[s]) {
      side.start = mesh.Fill(shape.start.x(), shape.start.y());
      side.end = mesh.Fill(shape.end.x(), shape.end.y());
      mesh.Triangle(side.start, side.end, fanCentre[shape.endCorner]);
      mesh.Triangle(fanCentre[shape.endCorner], fanCentre[shape.startCorner], side.start);
      if (aa) {
        side.startFringe = mesh.Clear(shape.start.x() + shape.outward.x(), shape.start.y() + shape.outward.y());
        side.endFringe = mesh.Clear(shape.end.x() + shape.outward.x(), shape.end.y() + shape.outward.y());
        mesh.Fringe(side.start, side.end, side.startFringe, side.endFringe);
      }
    } else {
      side.start = side.end = mesh.Fill(shape.middle.x(), shape.middle.y());
      if (aa)
        side.startFringe = side.endFringe =
            mesh.Clear(shape.middle.x() + shape.outward.x(), shape.middle.y() + shape.outward.y());
    }
  }

  // 3. Corners: top-left, top-right, bottom-right, bottom-left, each a fan
  // along its quarter arc from the side before it to the side after it.
  struct SCornerShape
  {
    ESide previous;
    ESide next;
    double startAngle;
    QPointF outerCorner;
  };
  // Angles decrease along each arc, and y is negated in use because it grows downwards. Top-left
  // goes from pi, the point (L, T + r) where the left side ends, to pi / 2, the point (L + r, T)
  // where the top side starts.
  const std::array<SCornerShape, 4> corners = {
      SCornerShape{Left, Top, kPi, {L - f, T - f}},
      SCornerShape{Top, Right, kPi / 2, {R + f, T - f}},
      SCornerShape{Right, Bottom, 0.0, {R + f, B + f}},
      SCornerShape{Bottom, Left, -kPi / 2, {L - f, B + f}},
  };
  for (int c = 0; c < 4; ++c) {
    const SCornerShape& corner = corners[c];
    const SSideVertices& before = sides[corner.previous];
    const SSideVertices& after = sides[corner.next];
    const int n = segments[c];
    if (n == 0) {
      // A square corner: the two sides already meet at the corner point;
      // their fringes meet at the outer one.
      if (aa) {
        mesh.Move(before.endFringe, corner.outerCorner.x(), corner.outerCorner.y());
        mesh.Move(after.startFringe, corner.outerCorner.x(), corner.outerCorner.y());
      }
      continue;
    }
    const double r = radius[c];
    const QPointF centre = arcCentre[c];
    const double step = (kPi / 2) / n;
    int previous = before.end;
    int previousFringe = before.endFringe;
    for (int k = 1; k <= n; ++k) {
      // The last segment ends on the next side's existing vertex, which closes the outline without
      // a duplicate and keeps the vertex count exact.
      int vertex = after.start;
      int fringe = after.startFringe;
      if (k < n) {
        const double t = corner.startAngle - k * step;
        vertex = mesh.Fill(centre.x() + r * std::cos(t), centre.y() - r * std::sin(t));
        if (aa)
          fringe = mesh.Clear(centre.x() + (r + f) * std::cos(t), centre.y() - (r + f) * std::sin(t));
      }
      mesh.Triangle(previous, vertex, fanCentre[c]);
      if (aa)
        mesh.Fringe(previous, vertex, previousFringe, fringe);
      previous = vertex;
      previousFringe = fringe;
    }
  }
}

} // namespace qor::ir
