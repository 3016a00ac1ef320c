#include "qorir/views/RoiImageView.h"

#include "core/roi/RoiList.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

using reduce::ERoiType;

// Control-point distance of a quarter ellipse as a share of the full side.
constexpr double kEllipseControl = 0.2761423749154;

bool IsLineType(ERoiType type)
{
  return type == ERoiType::Line || type == ERoiType::MultiLine;
}

QPointF UnitVector(QPointF from, QPointF to, double& length)
{
  const QPointF d = to - from;
  length = std::hypot(d.x(), d.y());
  return length > 0.0 ? d / length : QPointF();
}

// The ellipse inscribed in the (possibly turned) rectangle p0..p3 (top-left,
// top-right, bottom-right, bottom-left); false when a side has no length.
bool EllipsePath(const QPointF (&p)[4], QPainterPath& path)
{
  double w = 0.0;
  double h = 0.0;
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

// The fitted size of the image in the target (keeping its aspect ratio).
QSizeF FittedSize(const QSizeF& target, const QSizeF& image)
{
  double fitW = image.height() > 0 ? target.height() * image.width() / image.height() : 0.0;
  double fitH = image.width() > 0 ? target.width() * image.height() / image.width() : 0.0;
  if (target.width() < fitW)
    fitW = target.width();
  else
    fitH = std::min(target.height(), fitH);
  return {fitW, fitH};
}

struct SMapped
{
  std::vector<QPointF> points;
  QRectF anchor;
};

SMapped MapRoi(const RoiDrawItem& roi, const RoiRenderOptions& options)
{
  SMapped out;
  const double offset = IsLineType(roi.type) ? 0.5 : 0.0;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  for (std::size_t i = 0; i < roi.points.size(); ++i) {
    const QPointF q = options.mapToItem(roi.points[i] + QPointF(offset, offset));
    out.points.push_back(q);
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
  out.anchor = QRectF(minX, minY, maxX - minX + 1.0, maxY - minY + 1.0);
  return out;
}

// Three-pixel ticks outward from the middles of a square's sides.
void DrawSideTicks(QPainter& painter, const QRectF& square, double length)
{
  const QPointF c = square.center();
  painter.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), square.top() - length));
  painter.drawLine(QPointF(c.x(), square.bottom()), QPointF(c.x(), square.bottom() + length));
  painter.drawLine(QPointF(square.left(), c.y()), QPointF(square.left() - length, c.y()));
  painter.drawLine(QPointF(square.right(), c.y()), QPointF(square.right() + length, c.y()));
}

QRectF CursorSquare(const QRectF& anchor, double scale)
{
  if (scale >= 1.5)
    return QRectF(anchor.left() - 0.5, anchor.top() - 0.5, scale + 1.0, scale + 1.0);
  return QRectF(anchor.left() - 1.0, anchor.top() - 1.0, 2.0, 2.0);
}

void DrawShape(QPainter& painter, const RoiDrawItem& roi, const SMapped& mapped, const RoiRenderOptions& options,
               double scale)
{
  const QPen pen(QColor(roi.color.red(), roi.color.green(), roi.color.blue()), 1.0, Qt::SolidLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const std::vector<QPointF>& p = mapped.points;
  switch (roi.type) {
  case ERoiType::Ellipse:
  case ERoiType::Circle: {
    if (p.size() < 4)
      break;
    const QPointF corners[4] = {p[0], p[1], p[2], p[3]};
    QPainterPath path;
    if (EllipsePath(corners, path)) {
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
    const double w = options.roiSpaceSize.width();
    const double h = options.roiSpaceSize.height();
    const QPointF a = options.mapToItem(QPointF(0.0, 0.0));
    const QPointF b = scale >= 1.5 ? options.mapToItem(QPointF(w, h)) : options.mapToItem(QPointF(w - 1.0, h - 1.0));
    const QPointF c = square.center();
    painter.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), std::min(a.y(), b.y())));
    painter.drawLine(QPointF(c.x(), square.bottom()), QPointF(c.x(), std::max(a.y(), b.y())));
    painter.drawLine(QPointF(square.left(), c.y()), QPointF(std::min(a.x(), b.x()), c.y()));
    painter.drawLine(QPointF(square.right(), c.y()), QPointF(std::max(a.x(), b.x()), c.y()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    break;
  }
  case ERoiType::Isotherm:
  case ERoiType::Image:
    break;
  default:
    // Rectangles, squares, polygons, freehand outlines and shapes of codes
    // this renderer does not know: the polygon through the points.
    if (p.size() >= 2)
      painter.drawPolygon(p.data(), int(p.size()), Qt::OddEvenFill);
    break;
  }
}

void DrawLabel(QPainter& painter, const RoiDrawItem& roi, const SMapped& mapped, const RoiRenderOptions& options)
{
  if (!options.drawRoiNames || !roi.drawName || roi.name.isEmpty())
    return;
  const QFont font = RoiImageView::labelFont(painter.font(), options.textPixelSize);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QRectF nameBox = metrics.boundingRect(roi.name);
  const QSizeF textSize(nameBox.width(), nameBox.height() + 3.0);
  const QRectF box = RoiImageView::labelRect(mapped.anchor, textSize, int(roi.namePos));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const int alpha = int(options.textOpacity * 155.0f + 100.0f) & 0xFF;
  painter.setPen(QColor(255, 255, 255, alpha));
  painter.setBrush(Qt::NoBrush);
  painter.setOpacity(options.textOpacity);
  painter.drawRoundedRect(box, 4.0, 4.0, Qt::AbsoluteSize);
  painter.setOpacity(1.0);
  const QRectF inner = box.adjusted(6.0, 2.0, -3.0, -2.0);
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, roi.name);
  painter.setPen(QColor(roi.color.red(), roi.color.green(), roi.color.blue()));
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void DrawMarkers(QPainter& painter, const RoiDrawList& rois, const RoiRenderOptions& options)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setOpacity(0.75);
  painter.setPen(QColor(255, 255, 255));
  for (const RoiDrawItem& roi : rois) {
    if (!roi.drawMinMaxMarkers || !roi.hasStatistics || roi.type == ERoiType::Cursor ||
        roi.type == ERoiType::Crosshair)
      continue;
    const QPointF hot = options.mapToItem(roi.maxPos);
    const QPointF cold = options.mapToItem(roi.minPos);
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

} // namespace

RoiRenderOptions::RoiRenderOptions()
{
  ReadPrecisionSettings();
}

void RoiRenderOptions::ReadPrecisionSettings()
{
  const QSettings settings;
  temperaturePrecision = settings.value(QStringLiteral("temperatureImgViewRoiOnImageStat"), 2).toInt();
  radiancePrecision = settings.value(QStringLiteral("radianceImgViewRoiOnImageStat"), 3).toInt();
  countsPrecision = settings.value(QStringLiteral("countsImgViewRoiOnImageStat"), 0).toInt();
}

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
  if ((roiW != imageW || roiH != imageH) && roiW > 0 && roiH > 0) {
    x = x * imageW / roiW;
    y = y * imageH / roiH;
  }
  if (zoom != 0.0)
    return {zoom * x - pan.x(), zoom * y - pan.y()};
  if (!(imageW > 0) || !(imageH > 0))
    return {x, y};
  if (!preserveAspectRatio)
    return {x * target.width() / imageW, y * target.height() / imageH};
  const QSizeF fit = FittedSize(target.size(), QSizeF(imageW, imageH));
  QPointF out(x * fit.width() / imageW, y * fit.height() / imageH);
  if (centerWhenStretched)
    out += QPointF((target.width() - fit.width()) / 2.0, (target.height() - fit.height()) / 2.0);
  return out;
}

RoiDrawList RoiImageView::takeRoiSnapshot(const reduce::CRoiList& rois)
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
      item.color = QColor(int(roi->color & 0xFF), int((roi->color >> 8) & 0xFF), int((roi->color >> 16) & 0xFF));
      item.name = QString::fromUtf8(roi->name.data(), qsizetype(roi->name.size()));
      item.drawName = roi->drawName;
      item.drawMinMaxMarkers = roi->drawMinMaxMarkers;
      item.namePos = roi->namePos;
      item.hasStatistics = roi->statsValid;
      item.minPos = QPoint(roi->stats.minPos.x, roi->stats.minPos.y);
      item.maxPos = QPoint(roi->stats.maxPos.x, roi->stats.maxPos.y);
    } else {
      item.type = ERoiType::Image;
      item.drawName = false;
      item.drawMinMaxMarkers = false;
    }
    out.push_back(std::move(item));
  }
  return out;
}

void RoiImageView::paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                      const reduce::CRoiList& rois, int unit)
{
  paintImageWithRois(painter, frame, options, takeRoiSnapshot(rois), unit);
}

void RoiImageView::paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                      const RoiDrawList& rois, int unit)
{
  (void)unit; // the on-image statistics, which need it, are not drawn yet
  if (painter == nullptr || !painter->isActive())
    return;
  QSizeF image(options.imageSize);
  if (options.transposed)
    image.transpose();
  const double targetW = options.target.width();
  const double targetH = options.target.height();

  painter->save();
  painter->translate(options.target.topLeft());
  painter->save();
  double scale = options.zoom;
  if (options.zoom != 0.0) {
    painter->translate(-options.pan);
    painter->scale(options.zoom, options.zoom);
  } else if (image.width() > 0 && image.height() > 0) {
    double sx = targetW / image.width();
    double sy = targetH / image.height();
    if (options.preserveAspectRatio) {
      const QSizeF fit = FittedSize(options.target.size(), image);
      if (options.centerWhenStretched)
        painter->translate((targetW - fit.width()) / 2.0, (targetH - fit.height()) / 2.0);
      sx = fit.width() / image.width();
      sy = fit.height() / image.height();
    }
    painter->scale(sx, sy);
    scale = (sx + sy) / 2.0;
  }
  if (options.hFlip || options.vFlip || options.transposed) {
    painter->translate(float(image.width()) * 0.5f, float(image.height()) * 0.5f);
    const double fx = options.hFlip != options.transposed ? -1.0 : 1.0;
    const double fy = options.vFlip ? -1.0 : 1.0;
    if (fx < 0 || fy < 0)
      painter->scale(fx, fy);
    if (options.transposed)
      painter->rotate(90.0);
    painter->translate(-frame.width() * 0.5, -frame.height() * 0.5);
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->drawImage(QRectF(0, 0, frame.width(), frame.height()), frame);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->restore();

  if (options.showRois) {
    for (std::size_t i = 1; i < rois.size(); ++i) {
      const RoiDrawItem& roi = rois[i];
      if (roi.points.empty() || roi.type == ERoiType::Image)
        continue;
      const SMapped mapped = MapRoi(roi, options);
      DrawShape(*painter, roi, mapped, options, scale);
      DrawLabel(*painter, roi, mapped, options);
    }
    if (options.drawMinMaxMarkers)
      DrawMarkers(*painter, rois, options);
  }
  painter->restore();
}

QFont RoiImageView::labelFont(const QFont& base, int pixelSize)
{
  QFont font(base);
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

QRectF RoiImageView::labelRect(const QRectF& anchor, const QSizeF& textSize, int namePos)
{
  const QSizeF s(textSize.width() + 12.0, textSize.height() + 4.0);
  const double above = std::floor(anchor.top() - (s.height() + 2.0));
  const double below = std::ceil(anchor.bottom() + 2.0);
  const double middleY = std::floor(anchor.center().y() - s.height() / 2.0);
  const double centreX = std::floor(anchor.center().x() - s.width() / 2.0);
  const double rightX = std::ceil(anchor.right() - s.width());
  double x = std::floor(anchor.left());
  double y = above;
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

} // namespace qor::ir
