// Writes the application's own icon font, zylo-custom.ttf (family
// "ZyloCustom"): the glyphs the views pick by code point, drawn here as
// outlines in font units (1024 to the em, y up from the baseline):
//   qor_iconfontgen <output.ttf>
//
// Each glyph is built as a painter path (shapes, strokes, holes), merged
// into non-crossing contours and flattened to straight segments; contours
// at an even nesting depth run clockwise and holes counter-clockwise, as
// TrueType's non-zero fill expects.

#include <QByteArray>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kUnitsPerEm = 1024;
constexpr int kAscender = 896;
constexpr int kDescender = -128;

struct SGlyph
{
  uint16_t code;
  int advance;
  QPainterPath path;
};

// Icons are drawn in the square 0..1024 wide, centred on the line box's
// middle (y 384), about 800 units high.
constexpr double kMidY = 384;

QPainterPath Stroke(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::MiterJoin);
  return stroker.createStroke(path);
}

QPainterPath Polygon(std::initializer_list<QPointF> points, bool closed = true)
{
  QPainterPath path;
  auto it = points.begin();
  path.moveTo(*it);
  for (++it; it != points.end(); ++it)
    path.lineTo(*it);
  if (closed)
    path.closeSubpath();
  return path;
}

QPainterPath Rect(double x, double y, double w, double h, double radius = 0)
{
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  else
    path.addRect(QRectF(x, y, w, h));
  return path;
}

QPainterPath Plus(double cx, double cy, double arm, double thickness)
{
  return Rect(cx - arm, cy - thickness / 2, 2 * arm, thickness)
      .united(Rect(cx - thickness / 2, cy - arm, thickness, 2 * arm));
}

// A page with its top-right corner cut off.
QPainterPath Page()
{
  return Polygon({{272, kMidY - 400}, {752, kMidY - 400}, {752, kMidY + 240}, {592, kMidY + 400}, {272, kMidY + 400}});
}

QPainterPath PageOutline()
{
  QPainterPath outline =
      Stroke(Page(), 56)
          .united(Stroke(Polygon({{592, kMidY + 400}, {592, kMidY + 240}, {752, kMidY + 240}}, false), 48));
  // Only what lies on the page: the stroke's outer half goes.
  return outline.intersected(Page());
}

// A pencil lying along the x axis from its end (left) to its point (right),
// turned about the icon's centre to point down to the left.
QTransform PencilTurn(double scale)
{
  QTransform turn;
  turn.translate(512, kMidY);
  turn.rotate(-135);
  turn.scale(scale, scale);
  return turn;
}

QPainterPath PencilBody()
{
  return Polygon({{-300, -90}, {220, -90}, {380, 0}, {220, 90}, {-300, 90}});
}

QPainterPath Pencil(double scale = 1.3)
{
  return PencilTurn(scale).map(PencilBody());
}

// The outline with the collar of the point and the band of the end.
QPainterPath PencilOutline()
{
  QPainterPath lines = Stroke(PencilBody(), 44);
  lines = lines.united(Stroke(Polygon({{220, -90}, {220, 90}}, false), 36));
  lines = lines.united(Stroke(Polygon({{-200, -90}, {-200, 90}}, false), 36));
  return PencilTurn(1.3).map(lines).intersected(Pencil());
}

QPainterPath CameraBody()
{
  return Rect(112, kMidY - 300, 800, 520, 80).united(Rect(352, kMidY + 160, 320, 160, 40));
}

// The window frame of the header and footer icons: a rounded outline on an
// advance of 458 units, centred on x 229.
QPainterPath WindowFrame()
{
  return Rect(-221, -92, 900, 898, 160).subtracted(Rect(-162, -41, 783, 797, 95));
}

QPainterPath WindowOpening()
{
  return Rect(-162, -41, 783, 797, 95);
}

std::vector<SGlyph> Glyphs()
{
  std::vector<SGlyph> glyphs;
  // Outlined and filled page.
  glyphs.push_back({0xFF00, 1024, PageOutline()});
  glyphs.push_back({0xFF01, 1024, Page()});
  // Pencil, outlined and solid.
  glyphs.push_back({0xFF15, 1024, PencilOutline()});
  glyphs.push_back({0xFF1A, 1024, Pencil()});
  // Open in a new window: a box open at its top-right, an arrow out of it.
  {
    QPainterPath box = Stroke(
        Polygon({{480, kMidY + 320}, {152, kMidY + 320}, {152, kMidY - 352}, {824, kMidY - 352}, {824, kMidY - 24}},
                false),
        72);
    QPainterPath arrow = Stroke(Polygon({{400, kMidY - 72}, {840, kMidY + 368}}, false), 72);
    arrow = arrow.united(Polygon({{600, kMidY + 432}, {904, kMidY + 432}, {904, kMidY + 128}}));
    glyphs.push_back({0xFF1E, 1024, box.united(arrow)});
  }
  // The bottom and top bars of the window frame, and the frame itself.
  glyphs.push_back({0xFF42, 458, WindowOpening().intersected(Rect(-162, -41, 783, 151))});
  glyphs.push_back({0xFF43, 458, WindowOpening().intersected(Rect(-162, 605, 783, 151))});
  glyphs.push_back({0xFF44, 458, WindowFrame()});
  // Close tab: a cross.
  glyphs.push_back({0xFF4A, 1024,
                    Stroke(Polygon({{232, kMidY - 280}, {792, kMidY + 280}}, false), 104)
                        .united(Stroke(Polygon({{232, kMidY + 280}, {792, kMidY - 280}}, false), 104))});
  // Add tab: a tab with a plus in it.
  {
    const QPainterPath tab = Polygon({{96, kMidY - 320},
                                      {928, kMidY - 320},
                                      {928, kMidY + 176},
                                      {560, kMidY + 176},
                                      {496, kMidY + 320},
                                      {96, kMidY + 320}});
    glyphs.push_back({0xFF4B, 1024, Stroke(tab, 64).intersected(tab).united(Plus(512, kMidY - 72, 152, 72))});
  }
  // Camera body, outlined and filled.
  glyphs.push_back({0xFF93, 1024, Stroke(CameraBody(), 64).intersected(CameraBody())});
  glyphs.push_back({0xFF94, 1024, CameraBody()});
  // New window: a window with a title bar and a plus.
  {
    const QPainterPath window = Rect(96, kMidY - 352, 832, 704, 64);
    QPainterPath drawn =
        Stroke(window, 64).intersected(window).united(Rect(96, kMidY + 192, 832, 160, 64).intersected(window));
    glyphs.push_back({0xFF96, 1024, drawn.united(Plus(512, kMidY - 96, 168, 72))});
  }
  // Playback details: a pencil over a line it has drawn.
  glyphs.push_back({0xFF9D, 1024, Pencil(1.05).translated(72, 40).united(Rect(128, kMidY - 400, 768, 64))});
  // Change layout: a two-by-two grid.
  glyphs.push_back({0xFFA0, 1024,
                    Rect(128, kMidY + 32, 352, 352, 32)
                        .united(Rect(544, kMidY + 32, 352, 352, 32))
                        .united(Rect(128, kMidY - 384, 352, 352, 32))
                        .united(Rect(544, kMidY - 384, 352, 352, 32))});
  // Folded bar: three square dots in a row.
  glyphs.push_back({0xFFA2, 1024,
                    Rect(112, kMidY - 80, 160, 160)
                        .united(Rect(432, kMidY - 80, 160, 160))
                        .united(Rect(752, kMidY - 80, 160, 160))});
  std::sort(glyphs.begin(), glyphs.end(), [](const SGlyph& a, const SGlyph& b) { return a.code < b.code; });
  return glyphs;
}

// Big-endian table writing.
class CWriter
{
public:
  void U8(uint8_t v) { m_data.append(static_cast<char>(v)); }
  void U16(uint16_t v)
  {
    U8(static_cast<uint8_t>(v >> 8));
    U8(static_cast<uint8_t>(v));
  }
  void S16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
  void U32(uint32_t v)
  {
    U16(static_cast<uint16_t>(v >> 16));
    U16(static_cast<uint16_t>(v));
  }
  void Tag(const char* tag) { m_data.append(tag, 4); }
  void Bytes(const QByteArray& bytes) { m_data.append(bytes); }
  void Pad4()
  {
    while (m_data.size() % 4)
      U8(0);
  }
  void Put32(qsizetype at, uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      m_data[at + i] = static_cast<char>(v >> (24 - 8 * i));
  }
  qsizetype Size() const { return m_data.size(); }
  const QByteArray& Data() const { return m_data; }

private:
  QByteArray m_data;
};

uint32_t Checksum(const QByteArray& data)
{
  uint32_t sum = 0;
  for (qsizetype i = 0; i < data.size(); i += 4) {
    uint32_t word = 0;
    for (int j = 0; j < 4; ++j)
      word = (word << 8) | static_cast<uint8_t>(i + j < data.size() ? data[i + j] : 0);
    sum += word;
  }
  return sum;
}

struct SOutline
{
  std::vector<std::vector<QPoint>> contours;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int points = 0;
};

double SignedArea(const std::vector<QPoint>& contour)
{
  double area = 0;
  for (size_t i = 0; i < contour.size(); ++i) {
    const QPoint& a = contour[i];
    const QPoint& b = contour[(i + 1) % contour.size()];
    area += static_cast<double>(a.x()) * b.y() - static_cast<double>(b.x()) * a.y();
  }
  return area / 2;
}

SOutline Flatten(const QPainterPath& path)
{
  SOutline outline;
  const QList<QPolygonF> polygons = path.simplified().toSubpathPolygons();
  std::vector<QPolygonF> kept;
  for (const QPolygonF& polygon : polygons) {
    std::vector<QPoint> contour;
    for (const QPointF& p : polygon) {
      const QPoint q(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
      if (contour.empty() || contour.back() != q)
        contour.push_back(q);
    }
    while (contour.size() > 1 && contour.front() == contour.back())
      contour.pop_back();
    if (contour.size() < 3 || std::abs(SignedArea(contour)) < 1)
      continue;
    outline.contours.push_back(contour);
    kept.push_back(polygon);
  }
  // Even depth: filled, clockwise; odd depth: a hole, counter-clockwise.
  for (size_t i = 0; i < outline.contours.size(); ++i) {
    int depth = 0;
    const QPointF probe = kept[i].first();
    for (size_t j = 0; j < kept.size(); ++j) {
      if (j != i && kept[j].containsPoint(probe, Qt::OddEvenFill))
        ++depth;
    }
    const bool clockwise = SignedArea(outline.contours[i]) < 0;
    if (clockwise != (depth % 2 == 0))
      std::reverse(outline.contours[i].begin(), outline.contours[i].end());
  }
  bool first = true;
  for (const auto& contour : outline.contours) {
    for (const QPoint& p : contour) {
      outline.xMin = first ? p.x() : std::min(outline.xMin, p.x());
      outline.yMin = first ? p.y() : std::min(outline.yMin, p.y());
      outline.xMax = first ? p.x() : std::max(outline.xMax, p.x());
      outline.yMax = first ? p.y() : std::max(outline.yMax, p.y());
      first = false;
      ++outline.points;
    }
  }
  return outline;
}

QByteArray GlyphData(const SOutline& outline)
{
  CWriter w;
  if (outline.contours.empty())
    return {};
  w.S16(static_cast<int>(outline.contours.size()));
  w.S16(outline.xMin);
  w.S16(outline.yMin);
  w.S16(outline.xMax);
  w.S16(outline.yMax);
  int end = -1;
  for (const auto& contour : outline.contours) {
    end += static_cast<int>(contour.size());
    w.U16(static_cast<uint16_t>(end));
  }
  w.U16(0); // no instructions
  for (int i = 0; i < outline.points; ++i)
    w.U8(0x01); // on the curve, both coordinates as 16-bit deltas
  QPoint previous(0, 0);
  std::vector<QPoint> all;
  for (const auto& contour : outline.contours)
    all.insert(all.end(), contour.begin(), contour.end());
  for (const QPoint& p : all) {
    w.S16(p.x() - previous.x());
    previous.setX(p.x());
  }
  previous = QPoint(0, 0);
  for (const QPoint& p : all) {
    w.S16(p.y() - previous.y());
    previous.setY(p.y());
  }
  w.Pad4();
  return w.Data();
}

QByteArray NameTable()
{
  const std::vector<std::pair<int, QString>> names = {
      {1, QStringLiteral("ZyloCustom")}, {2, QStringLiteral("Regular")},     {3, QStringLiteral("ZyloCustom Regular")},
      {4, QStringLiteral("ZyloCustom")}, {5, QStringLiteral("Version 1.0")}, {6, QStringLiteral("ZyloCustom")}};
  CWriter w;
  QByteArray strings;
  w.U16(0);
  w.U16(static_cast<uint16_t>(names.size()));
  w.U16(static_cast<uint16_t>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    for (QChar c : text) {
      utf16.append(static_cast<char>(c.unicode() >> 8));
      utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    w.U16(3);     // Windows
    w.U16(1);     // Unicode BMP
    w.U16(0x409); // English
    w.U16(static_cast<uint16_t>(id));
    w.U16(static_cast<uint16_t>(utf16.size()));
    w.U16(static_cast<uint16_t>(strings.size()));
    strings.append(utf16);
  }
  w.Bytes(strings);
  return w.Data();
}

// Format 4 with one segment per glyph and the closing segment.
QByteArray CmapTable(const std::vector<SGlyph>& glyphs)
{
  const int segments = static_cast<int>(glyphs.size()) + 1;
  int searchRange = 2, entrySelector = 0;
  while (searchRange * 2 <= segments * 2) {
    searchRange *= 2;
    ++entrySelector;
  }
  CWriter sub;
  sub.U16(4);
  sub.U16(static_cast<uint16_t>(16 + 8 * segments));
  sub.U16(0);
  sub.U16(static_cast<uint16_t>(segments * 2));
  sub.U16(static_cast<uint16_t>(searchRange));
  sub.U16(static_cast<uint16_t>(entrySelector));
  sub.U16(static_cast<uint16_t>(segments * 2 - searchRange));
  for (const SGlyph& g : glyphs)
    sub.U16(g.code);
  sub.U16(0xFFFF);
  sub.U16(0); // reserved
  for (const SGlyph& g : glyphs)
    sub.U16(g.code);
  sub.U16(0xFFFF);
  for (size_t i = 0; i < glyphs.size(); ++i)
    sub.U16(static_cast<uint16_t>(i + 1 - glyphs[i].code)); // glyph i + 1; 0 is .notdef
  sub.U16(1);
  for (int i = 0; i < segments; ++i)
    sub.U16(0);

  CWriter w;
  w.U16(0);
  w.U16(1);
  w.U16(3);
  w.U16(1);
  w.U32(12);
  w.Bytes(sub.Data());
  return w.Data();
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_iconfontgen <output.ttf>\n");
    return 2;
  }
  const std::vector<SGlyph> glyphs = Glyphs();
  const int glyphCount = static_cast<int>(glyphs.size()) + 1;

  // glyf and loca; glyph 0 (.notdef) is empty.
  QByteArray glyf;
  std::vector<uint32_t> offsets = {0, 0};
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0, maxAdvance = 0, minLsb = 0, minRsb = 0,
      maxExtent = 0;
  std::vector<std::pair<int, int>> metrics = {{kUnitsPerEm / 2, 0}};
  for (const SGlyph& g : glyphs) {
    const SOutline outline = Flatten(g.path);
    if (outline.contours.empty()) {
      std::fprintf(stderr, "qor_iconfontgen: glyph U+%04X has no outline\n", g.code);
      return 1;
    }
    glyf.append(GlyphData(outline));
    offsets.push_back(static_cast<uint32_t>(glyf.size()));
    xMin = std::min(xMin, outline.xMin);
    yMin = std::min(yMin, outline.yMin);
    xMax = std::max(xMax, outline.xMax);
    yMax = std::max(yMax, outline.yMax);
    maxPoints = std::max(maxPoints, outline.points);
    maxContours = std::max(maxContours, static_cast<int>(outline.contours.size()));
    maxAdvance = std::max(maxAdvance, g.advance);
    minLsb = std::min(minLsb, outline.xMin);
    minRsb = std::min(minRsb, g.advance - outline.xMax);
    maxExtent = std::max(maxExtent, outline.xMax);
    metrics.emplace_back(g.advance, outline.xMin);
  }
  CWriter loca;
  for (uint32_t offset : offsets)
    loca.U32(offset);

  std::map<QByteArray, QByteArray> tables;
  {
    CWriter w;
    w.U32(0x00010000);
    w.U32(0x00010000);
    w.U32(0); // checksum adjustment, filled in below
    w.U32(0x5F0F3CF5);
    w.U16(0x000B);
    w.U16(kUnitsPerEm);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.S16(xMin);
    w.S16(yMin);
    w.S16(xMax);
    w.S16(yMax);
    w.U16(0);
    w.U16(8);
    w.S16(2);
    w.S16(1); // long loca offsets
    w.S16(0);
    tables["head"] = w.Data();
  }
  {
    CWriter w;
    w.U32(0x00010000);
    w.S16(kAscender);
    w.S16(kDescender);
    w.S16(0);
    w.U16(static_cast<uint16_t>(maxAdvance));
    w.S16(minLsb);
    w.S16(minRsb);
    w.S16(maxExtent);
    w.S16(1);
    w.S16(0);
    w.S16(0);
    for (int i = 0; i < 5; ++i)
      w.S16(0);
    w.U16(static_cast<uint16_t>(glyphCount));
    tables["hhea"] = w.Data();
  }
  {
    CWriter w;
    w.U32(0x00010000);
    w.U16(static_cast<uint16_t>(glyphCount));
    w.U16(static_cast<uint16_t>(maxPoints));
    w.U16(static_cast<uint16_t>(maxContours));
    w.U16(0);
    w.U16(0);
    w.U16(2);
    for (int i = 0; i < 8; ++i)
      w.U16(0);
    tables["maxp"] = w.Data();
  }
  {
    CWriter w;
    w.U16(4);
    w.S16(kUnitsPerEm / 2); // average width
    w.U16(400);
    w.U16(5);
    w.U16(0); // installable
    for (int i = 0; i < 10; ++i)
      w.S16(i < 8 ? 300 : 50); // sub- and superscript sizes and offsets, strikeout
    w.S16(0);                  // family class
    for (int i = 0; i < 10; ++i)
      w.U8(0); // PANOSE
    w.U32(0);
    w.U32(0);
    w.U32(0x18); // Arabic presentation forms B, half- and full-width forms
    w.U32(0);
    w.Tag("ZYLO");
    w.U16(0x40); // regular
    w.U16(glyphs.front().code);
    w.U16(glyphs.back().code);
    w.S16(kAscender);
    w.S16(kDescender);
    w.S16(0);
    w.U16(static_cast<uint16_t>(std::max(kAscender, yMax)));
    w.U16(static_cast<uint16_t>(std::max(-kDescender, -yMin)));
    w.U32(1);
    w.U32(0);
    w.S16(512);
    w.S16(700);
    w.U16(0);
    w.U16(0x20);
    w.U16(1);
    tables["OS/2"] = w.Data();
  }
  {
    CWriter w;
    for (const auto& [advance, lsb] : metrics) {
      w.U16(static_cast<uint16_t>(advance));
      w.S16(lsb);
    }
    tables["hmtx"] = w.Data();
  }
  {
    CWriter w;
    w.U32(0x00030000);
    for (int i = 0; i < 7; ++i)
      w.U32(0);
    tables["post"] = w.Data();
  }
  tables["cmap"] = CmapTable(glyphs);
  tables["glyf"] = glyf;
  tables["loca"] = loca.Data();
  tables["name"] = NameTable();

  // The table directory, tags in order, each table on a 4-byte boundary.
  const auto count = static_cast<uint16_t>(tables.size());
  uint16_t searchRange = 1, entrySelector = 0;
  while (searchRange * 2 <= count) {
    searchRange *= 2;
    ++entrySelector;
  }
  searchRange *= 16;
  CWriter font;
  font.U32(0x00010000);
  font.U16(count);
  font.U16(searchRange);
  font.U16(entrySelector);
  font.U16(static_cast<uint16_t>(count * 16 - searchRange));
  uint32_t offset = 12 + 16 * count;
  qsizetype headOffset = 0;
  for (const auto& [tag, data] : tables) {
    font.Tag(tag.constData());
    font.U32(Checksum(data));
    font.U32(offset);
    font.U32(static_cast<uint32_t>(data.size()));
    if (tag == "head")
      headOffset = offset;
    offset += static_cast<uint32_t>((data.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) {
    font.Bytes(data);
    font.Pad4();
  }
  CWriter finished = font;
  finished.Put32(headOffset + 8, 0xB1B0AFBA - Checksum(font.Data()));

  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(finished.Data()) != finished.Size() || !file.commit()) {
    std::fprintf(stderr, "qor_iconfontgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
