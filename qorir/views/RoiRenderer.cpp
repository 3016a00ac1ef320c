/*
 * Draws regions of interest as outlines, label boxes and min/max markers, and for an export paints
 * the frame beneath them. An export copies the live ROI records into plain draw items first, then
 * paints the frame under a painter transform, and puts each ROI through mapping, outline and label
 * before the markers go on top. The frame is placed by that transform while ROI points go through
 * mapToItem, so both must apply the same turn, flips, fit and pan, or the outlines drift off the
 * picture. The drawing steps share just the painter: they take points already in output pixels,
 * which keeps lines and text the same size at every zoom.
 */
#include "qorir/views/RoiRenderer.h"

#include "core/roi/RoiList.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace qor::ir {

// The shape follows the code alone, not the angle of a turned ROI. Vertex indices (0 and up) and
// kHandleRotate have no case of their own and get the cross.
Qt::CursorShape RoiHandleCursor(int code)
{
  switch (code) {
  case kHandleTopLeft:
  case kHandleBottomRight: return Qt::SizeFDiagCursor;
  case kHandleTopRight:
  case kHandleBottomLeft: return Qt::SizeBDiagCursor;
  case kHandleLeft:
  case kHandleRight: return Qt::SizeHorCursor;
  case kHandleTop:
  case kHandleBottom: return Qt::SizeVerCursor;
  case kHandleWhole: return Qt::SizeAllCursor;
  default: return Qt::CrossCursor;
  }
}

namespace {

using reduce::ERoiStat;
using reduce::ERoiType;

// Control-point distance of a quarter ellipse as a share of the full side.
constexpr double kEllipseControl = 0.2761423749154;

// These types have their vertices moved to pixel centres by mapRoi, and they alone can show a
// length in statisticText.
bool IsLineType(ERoiType type)
{
  return type == ERoiType::Line || type == ERoiType::MultiLine;
}

// MeasurementCursor is not in this group, so it shows whichever statistic is chosen and may have
// min/max markers, while the two types here get a fixed value line and no markers.
bool IsPointType(ERoiType type)
{
  return type == ERoiType::Cursor || type == ERoiType::Crosshair;
}

// Also hands back the distance through length. Two equal points give length 0 and a null vector
// instead of a division by zero, and ellipsePath tests that length to turn such a shape down.
QPointF UnitVector(QPointF from, QPointF to, double& length)
{
  const QPointF d = to - from;
  length = std::hypot(d.x(), d.y());
  return length > 0.0 ? d / length : QPointF();
}

// The texts of this file, translated in the context "RoiImageView".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(RoiImageView)
};

// Three-pixel ticks outward from the middles of a square's sides.
void DrawSideTicks(QPainter& painter, const QRectF& square, double length)
{
  const QPointF c = square.center();
  painter.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), square.top() - length));
  painter.drawLine(QPointF(c.x(), square.bottom()), QPointF(c.x(), square.bottom() + length));
  painter.drawLine(QPointF(square.left(), c.y()), QPointF(square.left() - length, c.y()));
  painter.drawLine(QPointF(square.right(), c.y()), QPointF(square.right() + length, c.y()));
}

// From scale 1.5 up the square frames the magnified pixel with half an output pixel to spare: at
// scale 4 and anchor left 100 it runs from 99.5 to 104.5. Below that a pixel is too small to
// frame, so a fixed 2 x 2 square is centred on the anchor's top-left corner.
QRectF CursorSquare(const QRectF& anchor, double scale)
{
  if (scale >= 1.5)
    return QRectF(anchor.left() - 0.5, anchor.top() - 0.5, scale + 1.0, scale + 1.0);
  return QRectF(anchor.left() - 1.0, anchor.top() - 1.0, 2.0, 2.0);
}

// Building the colour from three components sets alpha to 255, so a translucent ROI colour still
// gives a solid line.
QColor Opaque(const QColor& c)
{
  return QColor(c.red(), c.green(), c.blue());
}

} // namespace

// ---- Options ----

RoiRenderOptions::RoiRenderOptions()
{
  ReadPrecisionSettings();
}

void RoiRenderOptions::ReadPrecisionSettings()
{
  const QSettings settings;
  // The second argument of value() counts only when the key is missing. A stored text that is no
  // number converts to 0, and so gives precision 0 rather than the default.
  temperaturePrecision = RoiRenderer::clampPrecision(
      settings.value(QStringLiteral("temperatureImgViewRoiOnImageStat"), 2).toLongLong());
  radiancePrecision =
      RoiRenderer::clampPrecision(settings.value(QStringLiteral("radianceImgViewRoiOnImageStat"), 3).toLongLong());
  countsPrecision =
      RoiRenderer::clampPrecision(settings.value(QStringLiteral("countsImgViewRoiOnImageStat"), 0).toLongLong());
}

// The order matters: the transposition comes first and swaps the sizes too, so that the flips and
// scales after it work along output axes. Take ROI space 640 x 480, image 320 x 240, transposed
// with hFlip, zoom 2 and pan (10, 0). Point (100, 50) becomes (50, 100), flips to (430, 100),
// scales to (215, 50) and ends at (420, 100).
QPointF RoiRenderOptions::mapToItem(QPointF p) const
{
  double x = p.x();
  double y = p.y();
  double roiW = roiSpaceSize.width();
  double roiH = roiSpaceSize.height();
  double imageW = imageSize.width();
  double imageH = imageSize.height();
  if (transposed) {
    std::swap(x, y);
    std::swap(roiW, roiH);
    std::swap(imageW, imageH);
  }
  if (hFlip)
    x = roiW - x;
  if (vFlip)
    y = roiH - y;
  // ROI points may be given at another resolution than the drawn image. The tests for positive
  // sizes keep an unset ROI space from dividing by zero; the point then stays unscaled.
  if ((roiW != imageW || roiH != imageH) && roiW > 0 && roiH > 0) {
    x = x * imageW / roiW;
    y = y * imageH / roiH;
  }
  if (zoom != 0.0)
    return {zoom * x - pan.x(), zoom * y - pan.y()};
  // With no zoom and no image size there is nothing to fit, so the turned and flipped point is
  // returned as it is.
  if (!(imageW > 0) || !(imageH > 0))
    return {x, y};
  if (!preserveAspectRatio)
    return {x * target.width() / imageW, y * target.height() / imageH};
  // Must match the fit and centring in paintImageWithRois, which uses the same fittedSize on the
  // same turned image size.
  const QSizeF fit = RoiRenderer::fittedSize(target.size(), QSizeF(imageW, imageH));
  QPointF out(x * fit.width() / imageW, y * fit.height() / imageH);
  if (centerWhenStretched)
    out += QPointF((target.width() - fit.width()) / 2.0, (target.height() - fit.height()) / 2.0);
  return out;
}

// ---- Pieces shared with the editing ----

SDisplayFlags RoiRenderer::ResolveRotation(bool hFlip, bool vFlip, int angle)
{
  // The flags mean transpose first, then flip, so a clockwise quarter turn is a transposition plus
  // a horizontal flip, and a counter-clockwise one a transposition plus a vertical flip. Existing
  // flips are toggled, since they act on the turned picture: 90 degrees with hFlip already set
  // gives a bare transposition. Angles are not reduced, so 360 or 450 falls to the default.
  switch (angle) {
  case 90:
  case -270: return {!hFlip, vFlip, true};
  case 180:
  case -180: return {!hFlip, !vFlip, false};
  case 270:
  case -90: return {hFlip, !vFlip, true};
  default: return {hFlip, vFlip, false};
  }
}

QSizeF RoiRenderer::fittedSize(const QSizeF& target, const QSizeF& image)
{
  // fitW is the width the image would need at the target's full height, fitH the height at its
  // full width. For a 640 x 480 image, a 1000 x 600 target gives fitW 800, which fits, so the
  // result is 800 x 600. A 600 x 600 target is narrower than 800, so the result is 600 x 450. An
  // image with a zero side yields an empty size.
  double fitW = image.height() > 0 ? image.width() / image.height() * target.height() : 0.0;
  double fitH = image.width() > 0 ? image.height() / image.width() * target.width() : 0.0;
  if (target.width() < fitW)
    fitW = target.width();
  else
    fitH = std::min(target.height(), fitH);
  return {fitW, fitH};
}

int RoiRenderer::clampPrecision(long long value)
{
  return int(std::clamp<long long>(value, 0, 17));
}

int RoiRenderer::clampTextPixelSize(long long value)
{
  return int(std::clamp<long long>(value, 6, 200));
}

float RoiRenderer::clampTextOpacity(float value)
{
  // NaN needs its own test: every comparison with it is false, so std::clamp would hand it on to
  // the painter.
  if (std::isnan(value))
    return 0.5f;
  return std::clamp(value, 0.0f, 1.0f);
}

QFont RoiRenderer::labelFont(const QFont& base, int pixelSize)
{
  QFont font(base);
  // QFont accepts only pixel sizes above zero. drawLabel already passes 6 to 200, so the bound
  // matters for other callers.
  font.setPixelSize(std::max(1, pixelSize));
  font.setHintingPreference(QFont::PreferDefaultHinting);
  font.setWeight(QFont::Thin);
  font.setKerning(true);
  font.setBold(false);
  font.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  font.setStretch(100);
  return font;
}

QRectF RoiRenderer::labelRect(const QRectF& anchor, const QSizeF& textSize, int namePos)
{
  // The box is the text plus padding of 12 across and 4 down, and it keeps a gap of at least 2
  // pixels from the anchor. Text of 60 x 20 makes a box of 72 x 24; over an anchor with its top at
  // 50 it starts at 24 and ends at 48. Rounding goes away from the anchor, down for above and
  // left, up for below and right, so it never eats into that gap.
  const QSizeF s(textSize.width() + 12.0, textSize.height() + 4.0);
  const double above = std::floor(anchor.top() - (s.height() + 2.0));
  const double below = std::ceil(anchor.bottom() + 2.0);
  const double middleY = std::floor(anchor.center().y() - s.height() / 2.0);
  const double centreX = std::floor(anchor.center().x() - s.width() / 2.0);
  const double rightX = std::ceil(anchor.right() - s.width());
  double x = std::floor(anchor.left());
  double y = above;
  // x and y start as the top-left placement, which therefore also serves position codes without a
  // case here.
  switch (reduce::ENamePos(namePos)) {
  case reduce::ENamePos::Top: x = centreX; break;
  case reduce::ENamePos::TopRight: x = rightX; break;
  case reduce::ENamePos::Left:
    x = std::floor(anchor.left() - (s.width() + 2.0));
    y = middleY;
    break;
  case reduce::ENamePos::Right:
    x = std::ceil(anchor.right() + 2.0);
    y = middleY;
    break;
  case reduce::ENamePos::BottomLeft: y = below; break;
  case reduce::ENamePos::Bottom:
    x = centreX;
    y = below;
    break;
  case reduce::ENamePos::BottomRight:
    x = rightX;
    y = below;
    break;
  default: break;
  }
  return QRectF(QPointF(x, y), s);
}

QRectF RoiRenderer::rotateIconRect(const QRectF& anchor, int namePos)
{
  const QPointF c = anchor.center();
  // The icon takes the side opposite the label, 10 pixels off the anchor; the 26 is that gap plus
  // the icon's own 16. Every label position above the anchor, and any unknown one, puts the icon
  // below.
  switch (reduce::ENamePos(namePos)) {
  case reduce::ENamePos::Left: return QRectF(anchor.right() + 10.0, c.y() - 8.0, 16.0, 16.0);
  case reduce::ENamePos::Right: return QRectF(anchor.left() - 26.0, c.y() - 8.0, 16.0, 16.0);
  case reduce::ENamePos::BottomLeft:
  case reduce::ENamePos::Bottom:
  case reduce::ENamePos::BottomRight: return QRectF(c.x() - 8.0, anchor.top() - 26.0, 16.0, 16.0);
  default: return QRectF(c.x() - 8.0, anchor.bottom() + 10.0, 16.0, 16.0);
  }
}

std::vector<SRoiHandle> RoiRenderer::roiHandles(ERoiType type, const std::vector<QPointF>& points)
{
  std::vector<SRoiHandle> out;
  switch (type) {
  case ERoiType::Rect:
  case ERoiType::Ellipse:
  case ERoiType::Square:
  case ERoiType::Circle: {
    // The corners must come in the order top-left, top-right, bottom-right, bottom-left. With
    // fewer than four there are no handles at all, rather than a partial set. Side and centre
    // handles are averages of corners, so they stay on the shape when it is turned.
    if (points.size() < 4)
      break;
    const QPointF& p0 = points[0];
    const QPointF& p1 = points[1];
    const QPointF& p2 = points[2];
    const QPointF& p3 = points[3];
    out = {{kHandleTopLeft, p0},
           {kHandleTopRight, p1},
           {kHandleBottomRight, p2},
           {kHandleBottomLeft, p3},
           {kHandleTop, (p0 + p1) / 2.0},
           {kHandleLeft, (p3 + p0) / 2.0},
           {kHandleBottom, (p3 + p2) / 2.0},
           {kHandleRight, (p2 + p1) / 2.0},
           {kHandleWhole, (p0 + p1 + p2 + p3) / 4.0}};
    break;
  }
  case ERoiType::Freehand: break;
  default:
    // The code is the vertex index, zero or more, so it cannot clash with the negative codes for
    // sides, corners and the whole.
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      out.push_back({int(i), points[i]});
    break;
  }
  return out;
}

bool RoiRenderer::ellipsePath(const QPointF (&p)[4], QPainterPath& path)
{
  double w = 0.0;
  double h = 0.0;
  // The control points lie along the shape's own side directions, so a turned rectangle gives a
  // turned ellipse. For corners (0,0), (100,0), (100,50), (0,50) the first curve runs from (0,25)
  // to (50,0) with control points near (0,11.2) and (22.4,0). The path is left untouched when the
  // result is false.
  const QPointF right = UnitVector(p[0], p[1], w);
  const QPointF down = UnitVector(p[1], p[2], h);
  if (!(w > 0.0) || !(h > 0.0))
    return false;
  const QPointF left = (p[3] + p[0]) / 2.0;
  const QPointF top = (p[0] + p[1]) / 2.0;
  const QPointF side = (p[1] + p[2]) / 2.0;
  const QPointF bottom = (p[2] + p[3]) / 2.0;
  const QPointF kw = right * (kEllipseControl * w);
  const QPointF kh = down * (kEllipseControl * h);
  path = QPainterPath(left);
  path.cubicTo(left - kh, top - kw, top);
  path.cubicTo(top + kw, side - kh, side);
  path.cubicTo(side + kh, bottom + kw, bottom);
  path.cubicTo(bottom - kw, left + kh, left);
  path.closeSubpath();
  return true;
}

// ---- Statistic texts ----

QString RoiRenderer::formatStatValue(int unit, double value, int temperaturePrecision, int radiancePrecision,
                                     int countsPrecision)
{
  // As the default locale writes numbers, its digit groups included: a sum
  // reads "1,234.50" in English, "1.234,50" in German, "1234.50" in C.
  const QLocale locale;
  // Precisions are limited here again, so callers may pass raw values. In exponent form the
  // precision counts the digits after the decimal mark: 3 gives four significant digits.
  switch (unit) {
  case 2:
  case 3:
  case 5: return locale.toString(value, 'f', clampPrecision(temperaturePrecision));
  case 1:
  case 4: return locale.toString(value, 'E', clampPrecision(radiancePrecision));
  default: return locale.toString(value, 'f', clampPrecision(countsPrecision));
  }
}

QString RoiRenderer::statisticText(const RoiDrawItem& roi, int unit, int temperaturePrecision, int radiancePrecision,
                                   int countsPrecision, bool view)
{
  if (roi.onImageStat == ERoiStat::None)
    return {};
  const reduce::CStats& s = roi.stats;
  // Before its first statistics a ROI has no values to show: "N/A" in
  // their place, never a made-up zero.
  auto v = [&](double x) {
    return roi.hasStatistics ? formatStatValue(unit, x, temperaturePrecision, radiancePrecision, countsPrecision)
                             : SText::tr("N/A", "statistic");
  };
  // Coordinates and pixel counts bypass the locale, so column 1024 reads "1024" even where values
  // are written with digit groups.
  auto n = [](int x) { return QString::number(x); };
  auto fixed1 = [](double x) { return QString::number(x, 'f', 1); };
  // Point types ignore which statistic was chosen, as long as it is not None, and show their mean
  // with minPos as the position.
  if (IsPointType(roi.type))
    return SText::tr("Value: %1 (%2, %3)").arg(v(s.mean), n(roi.minPos.x()), n(roi.minPos.y()));
  switch (roi.onImageStat) {
  case ERoiStat::Mean: return SText::tr("Mean: %1").arg(v(s.mean));
  case ERoiStat::Minimum: return SText::tr("Min: %1 (%2, %3)").arg(v(s.minValue), n(roi.minPos.x()), n(roi.minPos.y()));
  case ERoiStat::Maximum: return SText::tr("Max: %1 (%2, %3)").arg(v(s.maxValue), n(roi.maxPos.x()), n(roi.maxPos.y()));
  case ERoiStat::Sum: return SText::tr("Sum: %1").arg(v(s.sum));
  case ERoiStat::StdDev: return SText::tr("Std. Dev.: %1").arg(v(s.stdDev));
  case ERoiStat::NumPixels: return SText::tr("Num Pixels: %1").arg(QString::number(s.numPixels));
  case ERoiStat::Area:
    // Areas and lengths depend on fovValid rather than on hasStatistics. The two "N/A" texts
    // differ only in their disambiguation, which lets a translation word them differently for the
    // view and the export.
    return SText::tr("Area: %1")
        .arg(s.fovValid ? fixed1(s.area) : view ? SText::tr("N/A", "physical area") : SText::tr("N/A", "area"));
  case ERoiStat::SinglePixelArea:
    return SText::tr("Pixel Area: %1").arg(s.fovValid ? fixed1(s.pixelArea) : SText::tr("N/A", "pixel area"));
  case ERoiStat::Length:
    return SText::tr("Length: %1")
        .arg(s.fovValid && IsLineType(roi.type) ? fixed1(s.length) : SText::tr("N/A", "length"));
  case ERoiStat::Center:
    return SText::tr("Center: %1 (%2, %3)").arg(v(s.centerValue), fixed1(s.centerPos.x), fixed1(s.centerPos.y));
  case ERoiStat::TopLeft: return SText::tr("Top Left: (%1, %2)").arg(n(s.topLeft.x), n(s.topLeft.y));
  // Only two corners are stored; the other two are put together from them. With topLeft (10, 20)
  // and bottomRight (50, 60), the top right is (50, 20) and the bottom left (10, 60).
  case ERoiStat::TopRight: return SText::tr("Top Right: (%1, %2)").arg(n(s.bottomRight.x), n(s.topLeft.y));
  case ERoiStat::BottomLeft: return SText::tr("Bottom Left: (%1, %2)").arg(n(s.topLeft.x), n(s.bottomRight.y));
  case ERoiStat::BottomRight:
    return SText::tr("Bottom Right: (%1, %2)").arg(n(s.bottomRight.x), n(s.bottomRight.y));
  default: return {};
  }
}

// ---- Drawing steps ----

RoiRenderer::SMappedRoi RoiRenderer::mapRoi(const RoiDrawItem& roi, const PointMapping& map, QSize roiSpace,
                                             double scale)
{
  SMappedRoi out;
  // A line vertex names a pixel, and the half moves it to that pixel's centre: vertex (10, 20) at
  // zoom 4 without pan or flips lands on (42, 82). Other types map their points as they stand.
  const double offset = IsLineType(roi.type) ? 0.5 : 0.0;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  out.points.reserve(roi.points.size());
  for (std::size_t i = 0; i < roi.points.size(); ++i) {
    const QPointF q = map(roi.points[i] + QPointF(offset, offset));
    out.points.push_back(q);
    // The first point seeds the extremes; starting from zero would stretch the anchor to the
    // output's origin. They are taken after mapping, so flips and turns still give a proper
    // rectangle.
    if (i == 0) {
      minX = maxX = q.x();
      minY = maxY = q.y();
    } else {
      minX = std::min(minX, q.x());
      maxX = std::max(maxX, q.x());
      minY = std::min(minY, q.y());
      maxY = std::max(maxY, q.y());
    }
  }
  // The added pixel gives a single-point ROI an anchor of 1 x 1 instead of an empty one.
  out.anchor = QRectF(minX, minY, maxX - minX + 1.0, maxY - minY + 1.0);
  if (roi.type == ERoiType::Crosshair) {
    const double w = roiSpace.width();
    const double h = roiSpace.height();
    out.imageStart = map(QPointF(0.0, 0.0));
    // Magnified, the arms run to the outer edge of the picture; otherwise to the start of its last
    // pixel, (639, 479) for 640 x 480. Other types leave both corners null.
    out.imageEnd = scale >= 1.5 ? map(QPointF(w, h)) : map(QPointF(w - 1.0, h - 1.0));
  }
  return out;
}

void RoiRenderer::drawShape(QPainter& painter, const RoiDrawItem& roi, const SMappedRoi& mapped, double scale, bool view)
{
  // The cases below that turn antialiasing on turn it off again, so that the next ROI's plain
  // polygon is drawn without it.
  painter.setPen(QPen(Opaque(roi.color), 1.0, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  const std::vector<QPointF>& p = mapped.points;
  switch (roi.type) {
  case ERoiType::Ellipse:
  case ERoiType::Circle: {
    if (p.size() < 4)
      break;
    const QPointF corners[4] = {p[0], p[1], p[2], p[3]};
    QPainterPath path;
    if (ellipsePath(corners, path)) {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.drawPath(path);
      painter.setRenderHint(QPainter::Antialiasing, false);
    }
    break;
  }
  case ERoiType::Line:
  case ERoiType::MultiLine:
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPolyline(p.data(), int(p.size()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    break;
  case ERoiType::Cursor: {
    const QRectF square = CursorSquare(mapped.anchor, scale);
    painter.setRenderHint(QPainter::Antialiasing, scale >= 1.5);
    painter.drawRect(square);
    DrawSideTicks(painter, square, 3.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    break;
  }
  case ERoiType::MeasurementCursor: {
    if (view && scale >= 1.5) {
      // The 3 x 3 pixels of the measurement, with ticks one pixel long.
      const double x0 = mapped.anchor.left() - scale;
      // One pixel is stepped back from the measured pixel on both axes, which puts it in the
      // middle. At scale 4 with anchor left 100 the square spans 96 to 108, and its ticks sit on
      // the centre line at 102.
      const double y0 = mapped.anchor.top() - scale;
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.drawRect(QRectF(x0, y0, 3.0 * scale, 3.0 * scale));
      const double mid = 1.5 * scale;
      painter.drawLine(QPointF(x0 + mid, y0), QPointF(x0 + mid, y0 - scale));
      painter.drawLine(QPointF(x0 + mid, y0 + 3.0 * scale), QPointF(x0 + mid, y0 + 4.0 * scale));
      painter.drawLine(QPointF(x0, y0 + mid), QPointF(x0 - scale, y0 + mid));
      painter.drawLine(QPointF(x0 + 3.0 * scale, y0 + mid), QPointF(x0 + 4.0 * scale, y0 + mid));
      painter.setRenderHint(QPainter::Antialiasing, false);
      break;
    }
    // The export, and the view below scale 1.5, use a fixed size: a 4 x 4 square around the mapped
    // point, with short ticks from 3 to 4 pixels away.
    const QRectF square(mapped.anchor.left() - 2.0, mapped.anchor.top() - 2.0, 4.0, 4.0);
    painter.drawRect(square);
    const QPointF c = p.empty() ? square.center() : p.front();
    painter.drawLine(QPointF(c.x(), c.y() + 3), QPointF(c.x(), c.y() + 4));
    painter.drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x(), c.y() - 4));
    painter.drawLine(QPointF(c.x() + 3, c.y()), QPointF(c.x() + 4, c.y()));
    painter.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() - 4, c.y()));
    break;
  }
  case ERoiType::Crosshair: {
    const QRectF square = CursorSquare(mapped.anchor, scale);
    painter.setRenderHint(QPainter::Antialiasing, scale >= 1.5);
    painter.drawRect(square);
    const QPointF a = mapped.imageStart;
    const QPointF b = mapped.imageEnd;
    const QPointF c = square.center();
    // Flips can swap the two mapped image corners, hence the min and max. Each arm starts at the
    // square's edge, which leaves the marked pixel uncovered.
    painter.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), std::min(a.y(), b.y())));
    painter.drawLine(QPointF(c.x(), square.bottom()), QPointF(c.x(), std::max(a.y(), b.y())));
    painter.drawLine(QPointF(square.left(), c.y()), QPointF(std::min(a.x(), b.x()), c.y()));
    painter.drawLine(QPointF(square.right(), c.y()), QPointF(std::max(a.x(), b.x()), c.y()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    break;
  }
  // Neither type has an outline here. An isotherm can still get its label from paintImageWithRois,
  // which skips image entries before this step.
  case ERoiType::Isotherm:
  case ERoiType::Image: break;
  default:
    // Rectangles, squares, polygons, freehand outlines and shapes of codes
    // this renderer does not know: the polygon through the points.
    if (p.size() >= 2)
      painter.drawPolygon(p.data(), int(p.size()), Qt::OddEvenFill);
    break;
  }
}

void RoiRenderer::drawLabel(QPainter& painter, const RoiDrawItem& roi, const QRectF& anchor, bool hasName,
                            const QString& nameLine, bool hasStat, const QString& statLine, const SLabelStyle& style)
{
  if (!hasName && !hasStat)
    return;
  const QFont font = labelFont(painter.font(), clampTextPixelSize(style.textPixelSize));
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QRectF nameBox = hasName ? metrics.boundingRect(nameLine) : QRectF();
  const QRectF statBox = hasStat ? metrics.boundingRect(statLine) : QRectF();
  // The box is as wide as its wider line, and an absent line adds no height. A name of 40 x 14
  // over a statistic of 70 x 14 gives 70 x 31, which labelRect pads to 82 x 35.
  const QSizeF textSize(std::max(nameBox.width(), statBox.width()), nameBox.height() + statBox.height() + 3.0);
  const QRectF box = labelRect(anchor, textSize, int(roi.namePos));
  const float opacity = clampTextOpacity(style.textOpacity);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (style.fill)
    painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The opacity maps to an alpha of 100 to 255, so 0.5 gives 177 and the text stays readable even
  // at 0. The box is dimmed further by the painter's opacity, which goes back to 1 before the text
  // is drawn.
  painter.setPen(QColor(255, 255, 255, int(opacity * 155.0f + 100.0f) & 0xFF));
  painter.setBrush(style.fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  painter.setOpacity(opacity);
  painter.drawRoundedRect(box, 4.0, 4.0, Qt::AbsoluteSize);
  painter.setOpacity(1.0);
  painter.setBrush(Qt::NoBrush);
  const QRectF inner = box.adjusted(6.0, 2.0, -3.0, -2.0);
  if (hasName)
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, nameLine);
  // Without a name the name box has no height, so the statistic moves up to the first line.
  if (hasStat)
    painter.drawText(inner.translated(0.0, nameBox.height()), Qt::AlignLeft | Qt::AlignTop, statLine);
  painter.setPen(Opaque(roi.color));
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void RoiRenderer::drawMarkers(QPainter& painter, const RoiDrawList& rois, const std::function<QPointF(QPoint)>& map)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setOpacity(0.75);
  painter.setPen(QColor(255, 255, 255));
  for (const RoiDrawItem& roi : rois) {
    if (!roi.drawMinMaxMarkers || !roi.hasStatistics || IsPointType(roi.type))
      continue;
    // Each triangle has its tip on the pixel: the hot one stands above it, pointing down, the cold
    // one hangs below, pointing up. A hottest pixel mapped to (100, 50) gets its base from (96,
    // 42) to (104, 42).
    const QPointF hot = map(roi.maxPos);
    const QPointF cold = map(roi.minPos);
    painter.setBrush(QColor(255, 0, 0));
    const QPointF down[3] = {hot, hot + QPointF(-4, -8), hot + QPointF(4, -8)};
    painter.drawConvexPolygon(down, 3);
    painter.setBrush(QColor(0, 0, 255));
    const QPointF up[3] = {cold, cold + QPointF(-4, 8), cold + QPointF(4, 8)};
    painter.drawConvexPolygon(up, 3);
  }
  painter.setOpacity(1.0);
  painter.restore();
}

// ---- The export renderer ----

RoiDrawList RoiRenderer::takeRoiSnapshot(const reduce::CRoiList& rois)
{
  RoiDrawList out;
  out.reserve(rois.GetRoiCount());
  for (const reduce::SRoiPtr& roi : rois.rois) {
    RoiDrawItem item;
    if (roi) {
      item.type = roi->type;
      item.points.reserve(roi->currentPoints.size());
      for (const reduce::SRoiPoint& p : roi->currentPoints)
        item.points.emplace_back(p.x, p.y);
      // Red is in the lowest byte and blue in the third: 0x204080 gives red 0x80, green 0x40 and
      // blue 0x20. The top byte is ignored.
      item.color = QColor(int(roi->color & 0xFF), int((roi->color >> 8) & 0xFF), int((roi->color >> 16) & 0xFF));
      item.name = QString::fromUtf8(roi->name.data(), qsizetype(roi->name.size()));
      item.drawName = roi->drawName;
      item.drawMinMaxMarkers = roi->drawMinMaxMarkers;
      item.namePos = roi->namePos;
      item.onImageStat = roi->onImageStat;
      item.hasStatistics = roi->statsValid;
      item.stats = roi->stats;
      item.minPos = QPoint(roi->stats.minPos.x, roi->stats.minPos.y);
      item.maxPos = QPoint(roi->stats.maxPos.x, roi->stats.maxPos.y);
    } else {
      // An empty entry still takes its place, so that indices match the list and entry 0 keeps its
      // meaning. The image type makes the painting loop skip it.
      item.type = ERoiType::Image;
      item.drawName = false;
      item.drawMinMaxMarkers = false;
    }
    out.push_back(std::move(item));
  }
  return out;
}

void RoiRenderer::paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                     const reduce::CRoiList& rois, int unit)
{
  // The snapshot is complete before the first painting step runs, and it lives until the call
  // returns.
  paintImageWithRois(painter, frame, options, takeRoiSnapshot(rois), unit);
}

void RoiRenderer::paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                     const RoiDrawList& rois, int unit)
{
  if (painter == nullptr || !painter->isActive())
    return;
  QSizeF image(options.imageSize);
  if (options.transposed)
    image.transpose();
  const double targetW = options.target.width();
  const double targetH = options.target.height();

  // Two nested states: the outer one keeps the origin at the target's top-left, which mapToItem
  // counts from; the inner one holds the frame's transform. ROIs are drawn after the inner
  // restore, as their points already include zoom and flips and would otherwise get them twice.
  painter->save();
  painter->translate(options.target.topLeft());
  painter->save();
  double scale = options.zoom;
  if (options.zoom != 0.0) {
    // The pan is in zoomed pixels, so it must come before the scaling; the other way round it
    // would be multiplied by the zoom.
    painter->translate(-options.pan);
    painter->scale(options.zoom, options.zoom);
  } else if (image.width() > 0 && image.height() > 0) {
    double sx = targetW / image.width();
    double sy = targetH / image.height();
    if (options.preserveAspectRatio) {
      const QSizeF fit = RoiRenderer::fittedSize(options.target.size(), image);
      if (options.centerWhenStretched)
        painter->translate((targetW - fit.width()) / 2.0, (targetH - fit.height()) / 2.0);
      sx = fit.width() / image.width();
      sy = fit.height() / image.height();
    }
    painter->scale(sx, sy);
    // A stretched frame can have two different scales. Their mean only decides which cursor and
    // crosshair forms are used, not where points land.
    scale = (sx + sy) / 2.0;
  }
  if (options.hFlip || options.vFlip || options.transposed) {
    painter->translate(float(image.width()) * 0.5f, float(image.height()) * 0.5f);
    // A quarter turn alone is not a transposition; it also needs a horizontal mirror. That mirror
    // cancels against hFlip, so x is mirrored only when exactly one of the two is set.
    const double fx = options.hFlip != options.transposed ? -1.0 : 1.0;
    const double fy = options.vFlip ? -1.0 : 1.0;
    if (fx < 0 || fy < 0)
      painter->scale(fx, fy);
    if (options.transposed)
      painter->rotate(90.0);
    // The frame's own size is used here, while the centre above came from the turned size, because
    // the painter applies this step first, before the rotation.
    painter->translate(-frame.width() * 0.5, -frame.height() * 0.5);
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(QRectF(0, 0, frame.width(), frame.height()), frame);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->restore();

  if (options.showRois) {
    const PointMapping map = [&options](QPointF p) { return options.mapToItem(p); };
    const SLabelStyle style{options.textOpacity, options.textPixelSize, false};
    // Entry 0 stands for the whole image and gets no outline or label; drawMarkers below still
    // receives the full list.
    for (std::size_t i = 1; i < rois.size(); ++i) {
      const RoiDrawItem& roi = rois[i];
      if (roi.points.empty() || roi.type == ERoiType::Image)
        continue;
      const SMappedRoi mapped = mapRoi(roi, map, options.roiSpaceSize, scale);
      drawShape(*painter, roi, mapped, scale, false);
      const bool hasName = options.drawRoiNames && roi.drawName;
      const QString stat = options.drawOnImageStat
                               ? statisticText(roi, unit, options.temperaturePrecision, options.radiancePrecision,
                                               options.countsPrecision, false)
                               : QString();
      drawLabel(*painter, roi, mapped.anchor, hasName, roi.name, !stat.isEmpty(), stat, style);
    }
    // Markers come after the loop so that no later outline or label covers them. This option and
    // the ROI's own flag must both be set.
    if (options.drawMinMaxMarkers)
      drawMarkers(*painter, rois, [&options](QPoint p) { return options.mapToItem(p); });
  }
  painter->restore();
}

} // namespace qor::ir
