// The graph view's paint of a state: layout, ticks, labels, the checkered
// background with grid, zero and reference lines, then the series as lines,
// dense column strokes, markers or bars, and the frame. It reads the state
// only, so the interface thread and the picture worker paint alike.
//
// The state's ranges are finite with their high ends above their low ends
// (GraphView makes them so), tick counts are capped and non-finite samples
// are skipped, so a paint is bounded whatever the data and the view bounds
// hold.

#include "qorir/views/GraphViewPicture.h"

#include "qorir/views/GraphView.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

const QColor kTitleColor(250, 250, 250);
const QColor kYLabelColor(255, 224, 224);
const QColor kXLabelColor(224, 224, 255);
const QColor kCellColors[4] = {QColor(255, 255, 255), QColor(250, 250, 250), QColor(250, 250, 250),
                               QColor(245, 245, 245)};
const QColor kHorizontalGrid(234, 213, 213);
const QColor kVerticalGrid(210, 233, 255);
const QColor kXZeroLine(128, 192, 255);
const QColor kYZeroLine(255, 128, 192);

// A coordinate QPainter can take.
double Px(double v)
{
  return std::isfinite(v) ? std::clamp(v, -1e7, 1e7) : 0.0;
}

struct STicks
{
  double step = 1.0;
  int count = -1;
  double first = 0.0;
};

// Ticks over [lo, hi] with at most nMax labels, at multiples of res.
STicks Ticks(double lo, double hi, double nMax, double res, double minStep)
{
  STicks t;
  const double span = hi - lo;
  if (!(nMax >= 1) || !(res > 0) || !std::isfinite(res))
    return t;
  double step = std::ceil(span / nMax / res) * res;
  if (step < minStep)
    step = std::ceil(minStep / res) * res;
  // Never more lines than the cap, whatever the resolution.
  if (!(step > 0) || !std::isfinite(step) || span / step > GraphView::MaxTicks)
    step = span / GraphView::MaxTicks;
  if (!(step > 0) || !std::isfinite(step))
    return t;
  t.step = step;
  t.count = int(std::min(std::floor(span / step), double(GraphView::MaxTicks)));
  t.first = std::ceil(lo / step) * step;
  return t;
}

void DrawRotated(QPainter* painter, const QRectF& rect, double degrees, int flags, const QString& text)
{
  painter->save();
  const QPointF c = rect.center();
  QTransform transform;
  transform.translate(c.x(), c.y());
  transform.rotate(degrees);
  painter->setTransform(transform, true);
  // The rectangle as seen from the rotated painter.
  const bool quarter = std::fabs(std::fmod(std::fabs(degrees), 180.0) - 90.0) < 1e-9;
  const QSizeF size = quarter ? QSizeF(rect.height(), rect.width()) : rect.size();
  painter->drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), flags, text);
  painter->restore();
}

// A wide antialiased polyline is stroked into one outline, and Qt's
// rasteriser walks that whole outline again for every band of scanlines its
// small cell pool holds: a line zig-zagging over the whole plot needs
// hundreds of bands, and ten such lines take over 100 ms. Drawn in slices of
// pixel columns instead, each slice clipped to its columns and given only its
// stretch of the line (from the vertex before its left edge to the vertex
// after its right edge), every outline is short and fits in a few bands.
//
// The picture stays the same pixel for pixel. With x never decreasing, what a
// slice leaves out of the outline on either side, together with the end cap
// it draws instead, forms a closed path lying more than `margin` outside the
// slice's columns: it adds nothing to the winding, nor to the coverage the
// rasteriser sums (in whole subpixels) for a pixel of the slice. Each pixel
// is drawn by exactly one slice, so it is blended once, as in one stroke.
//
// Returns the slices drawn; 0 when the line does not qualify (x going back,
// coordinates far off the plot, a painter that scales, a line crossing its
// height fewer than kCrossingsToSlice times) and was not drawn.
constexpr double kCrossingsToSlice = 4;

int DrawPolylineInSlices(QPainter* painter, const QPointF* points, qsizetype n, double penWidth)
{
  if (n < 3)
    return 0;
  const QTransform device = painter->deviceTransform();
  if (device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx()) ||
      device.dy() != std::round(device.dy()))
    return 0;
  double top = points[0].y();
  double bottom = top;
  double travel = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (!(std::fabs(points[i].x()) <= 1e6) || !(std::fabs(points[i].y()) <= 1e6))
      return 0;
    if (i > 0 && points[i].x() < points[i - 1].x())
      return 0;
    if (i > 0)
      travel += std::fabs(points[i].y() - points[i - 1].y());
    top = std::min(top, points[i].y());
    bottom = std::max(bottom, points[i].y());
  }
  // A line that crosses its height a few times only is no work for the
  // rasteriser in one stroke; slices would only add their overlap.
  if (travel < kCrossingsToSlice * (bottom - top + 1))
    return 0;
  // The stroke, its joins and its square caps reach half the pen's width
  // times the square root of two from a vertex; two pixels more cover the
  // cell a coordinate falls in and its rounding.
  const double margin = penWidth * 0.5 * std::sqrt(2.0) + 2;
  constexpr int kOpen = 1 << 24;
  constexpr qsizetype kSegmentsPerSlice = 4;
  int slices = 0;
  qsizetype first = 0;
  int left = -kOpen;
  const auto draw = [&](qsizetype last, int right) {
    painter->save();
    painter->setClipRect(QRect(left, -kOpen, right - left, 2 * kOpen), Qt::IntersectClip);
    painter->drawPolyline(points + first, int(last - first + 1));
    painter->restore();
    ++slices;
  };
  for (qsizetype k = 0; k + 1 < n; ++k) {
    const double a = points[k].x();
    const double b = points[k + 1].x();
    // A cut between vertices k and k + 1, on a whole column at least
    // `margin` from both, once the slice holds a few segments: each slice
    // draws a segment beyond either edge again, and a few segments per
    // slice drew fastest on lines crossing the plot's height.
    if (!(b - a >= 2 * margin + 2) || k - first < kSegmentsPerSlice)
      continue;
    const int cut = int(std::floor((a + b) / 2));
    draw(k + 1, cut);
    first = k;
    left = cut;
  }
  if (slices == 0)
    return 0;
  draw(n - 1, kOpen);
  return slices;
}

struct SPaint
{
  QRectF R;
  QSizeF T, LT, RT, XT, N, O, P;
  // The x labels, one per tick drawn, and the length of the longest as
  // drawn: the height the rotated labels take below the plot.
  QStringList xLabels;
  QList<double> xLabelPositions;
  double xLabelLength = 0.0;
  double sx = 1.0, sl = 1.0, sr = 1.0;
  STicks tx, tl, trr;
  // The target of the plot area and where it sits on the item.
  QRectF A;
  QPointF offset;
};

// One paint of a state: the steps in their order, reading the state only
// and writing the result.
class CGraphPainter
{
public:
  CGraphPainter(const SGraphState& state, SGraphPaintResult& out) : s(state), out(out) {}

  void Paint(QPainter* painter);

private:
  void Layout(QPainter* painter);
  void XTicks();
  void YTicks();
  void Texts(QPainter* painter);
  void Background(QPainter* target);
  void Lines(QPainter* target);
  void Bars(QPainter* target);

  const SGraphState& s;
  SGraphPaintResult& out;
  SPaint p;
};

void CGraphPainter::Layout(QPainter* painter)
{
  // Measured on the device painted on: its metrics are the ones drawn.
  const QPaintDevice* device = painter->device();
  const QFontMetrics tick(s.tickFont, device);
  const QFontMetrics axis(s.axisFont, device);
  const QFontMetrics title(s.titleFont, device);
  const auto size = [](const QFontMetrics& m, const QString& text) { return QSizeF(m.boundingRect(text).size()); };

  QRectF& R = p.R;
  R = s.bounds.adjusted(4, 4, -4, -4);
  if (!s.plotTitle.isEmpty()) {
    p.T = size(title, s.plotTitle);
    R.setTop(R.top() + p.T.height() + 8);
  }
  if (s.left && !s.yAxisLeftTitle.isEmpty()) {
    p.LT = size(axis, s.yAxisLeftTitle);
    R.setLeft(R.left() + p.LT.height() + 8);
  }
  if (s.right && !s.yAxisRightTitle.isEmpty()) {
    p.RT = size(axis, s.yAxisRightTitle);
    R.setRight(R.right() - (p.RT.height() + 8));
  }
  if (!s.xAxisTitle.isEmpty()) {
    p.XT = size(axis, s.xAxisTitle);
    R.setBottom(R.bottom() - (p.XT.height() + 8));
  }
  const SAxisFormat& xf = s.format[0];
  QString xTemplate;
  if (s.xAxisMode == GraphView::XAXIS_REL_TIME)
    xTemplate = labelWidthTemplate(s.locale, s.xLo * 1e-7, s.xHi * 1e-7, SAxisFormat::KindFixed, xf.precision);
  else if (s.xAxisMode == GraphView::XAXIS_ABS_TIME)
    xTemplate = xf.precision <= 3 ? QStringLiteral("99:99:99.9999") : QStringLiteral("99:99:99.999999");
  else
    xTemplate = labelWidthTemplate(s.locale, s.xLo + s.xDisplayOffset, s.xHi + s.xDisplayOffset, xf.kind,
                                   xf.precision);
  p.N = size(tick, xTemplate);
  if (!s.left)
    R.setLeft(R.left() + int(p.N.height()) / 2);
  if (!s.right)
    R.setRight(R.right() - int(p.N.height()) / 2);
  if (s.left) {
    p.O = size(tick, labelWidthTemplate(s.locale, s.lLo, s.lHi, s.format[1].kind, s.format[1].precision));
    R.setLeft(R.left() + p.O.width() + 8);
  }
  if (s.right) {
    p.P = size(tick, labelWidthTemplate(s.locale, s.rLo, s.rHi, s.format[2].kind, s.format[2].precision));
    R.setRight(R.right() - (p.P.width() + 8));
  }
  p.sx = (R.width() - 2) / (s.xHi - s.xLo);
  // The x ticks need the width only; their labels, written upwards, then
  // decide the height kept below the plot: the template's or the longest
  // label's, whichever is longer, so that no label runs off the bottom.
  XTicks();
  p.xLabelLength = p.N.width();
  for (const QString& text : std::as_const(p.xLabels))
    p.xLabelLength = std::max(p.xLabelLength, double(tick.horizontalAdvance(text)));
  R.setBottom(R.bottom() - (p.xLabelLength + 8));
  p.sl = (R.height() - 2) / (s.lHi - s.lLo);
  p.sr = (R.height() - 2) / (s.rHi - s.rLo);
}

void CGraphPainter::XTicks()
{
  const QRectF& R = p.R;
  const SAxisFormat& xf = s.format[0];
  const double nx = p.N.height() > 0 ? std::floor((R.width() - 2 - p.N.height()) / (p.N.height() * 1.5)) : 0;
  p.tx = Ticks(s.xLo, s.xHi, nx, tickResolution(s.xLo, s.xHi, s.xAxisMode, xf.kind, xf.precision),
               0.5 * s.spacing);
  QLocale plain = s.locale;
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  for (int k = 0; k <= p.tx.count; ++k) {
    const double v = p.tx.first + k * p.tx.step;
    const double x = R.left() + 1 + (v - s.xLo) * p.sx;
    if (!(x >= R.left() && x <= R.right()))
      continue;
    QString text;
    if (s.xAxisMode == GraphView::XAXIS_REL_TIME) {
      text = plain.toString(v * 1e-7, 'f', std::clamp(xf.precision, 0, SAxisFormat::MaxPrecision));
    } else if (s.xAxisMode == GraphView::XAXIS_ABS_TIME) {
      const double ticks = double(s.minBase) + v;
      const uint64_t t = ticks <= 0 ? 0 : ticks >= 1.8e19 ? std::numeric_limits<uint64_t>::max() : uint64_t(ticks);
      const auto part = [t](uint64_t unit, uint64_t mod) { return int((t / unit) % mod); };
      if (xf.precision <= 3)
        text = QString::asprintf("%02d:%02d:%02d.%03d", part(36000000000ull, 24), part(600000000ull, 60),
                                 part(10000000ull, 60), part(10000ull, 1000));
      else
        text = QString::asprintf("%02d:%02d:%02d.%03d%03d", part(36000000000ull, 24), part(600000000ull, 60),
                                 part(10000000ull, 60), part(10000ull, 1000), part(10ull, 1000));
    } else {
      text = formatAxisValue(s.locale, xf.kind, v + s.xDisplayOffset, xf.precision);
    }
    p.xLabels.append(text);
    p.xLabelPositions.append(x);
  }
}

void CGraphPainter::YTicks()
{
  const QRectF& R = p.R;
  const auto side = [&](double lo, double hi, const QSizeF& label, const SAxisFormat& f) {
    const double n = label.height() > 0 ? std::trunc(std::floor(R.height() - 2 - label.height()) /
                                                     (label.height() * 1.5))
                                        : 0;
    return Ticks(lo, hi, n, tickResolution(lo, hi, GraphView::XAXIS_NORMAL, f.kind, f.precision), 0.0);
  };
  if (s.left)
    p.tl = side(s.lLo, s.lHi, p.O, s.format[1]);
  if (s.right)
    p.trr = side(s.rLo, s.rHi, p.P, s.format[2]);
  if (s.left && s.right && p.tl.count >= 0 && p.trr.count >= 0) {
    const double lSpan = s.lHi - s.lLo;
    const double rSpan = s.rHi - s.rLo;
    if (p.trr.count < p.tl.count) {
      p.tl.step = p.trr.step / rSpan * lSpan;
      p.tl.count = p.trr.count;
      p.tl.first = (p.trr.first - s.rLo) / rSpan * lSpan + s.lLo;
    } else {
      p.trr.step = p.tl.step / lSpan * rSpan;
      p.trr.count = p.tl.count;
      p.trr.first = (p.tl.first - s.lLo) / lSpan * rSpan + s.rLo;
    }
  }
}

void CGraphPainter::Texts(QPainter* painter)
{
  const QRectF& R = p.R;
  painter->setPen(kTitleColor);
  if (!s.plotTitle.isEmpty()) {
    painter->setFont(s.titleFont);
    painter->drawText(QRectF(R.left() + 1, R.top() + 1 - (p.T.height() + 8), R.width() - 2, p.T.height() + 8),
                      Qt::AlignHCenter | Qt::AlignVCenter, s.plotTitle);
  }
  painter->setFont(s.axisFont);
  if (!s.xAxisTitle.isEmpty())
    painter->drawText(QRectF(R.left() + 1, R.bottom() - 1 + p.xLabelLength + 8, R.width() - 2, p.XT.height() + 8),
                      Qt::AlignHCenter | Qt::AlignVCenter, s.xAxisTitle);
  if (s.left && !s.yAxisLeftTitle.isEmpty())
    DrawRotated(painter,
                QRectF(R.left() + 1 - (p.LT.height() + p.O.width() + 16), R.top() - 1, p.LT.height() + 8,
                       R.height() - 2),
                -90, Qt::AlignHCenter | Qt::AlignVCenter, s.yAxisLeftTitle);
  if (s.right && !s.yAxisRightTitle.isEmpty())
    DrawRotated(painter, QRectF(R.right() + 8 + p.P.width(), R.top() + 1, p.RT.height() + 8, R.height() - 2), 90,
                Qt::AlignHCenter | Qt::AlignVCenter, s.yAxisRightTitle);

  painter->setFont(s.tickFont);
  painter->setPen(kYLabelColor);
  QList<double>& yGrid = out.yGridPositions;
  yGrid.clear();
  const auto yLabels = [&](const STicks& t, double lo, double sy, const SAxisFormat& f, const QSizeF& size,
                           double leftEdge, int align, bool grid) {
    for (int k = 0; k <= t.count; ++k) {
      const double v = t.first + k * t.step;
      const double y = R.bottom() - (v - lo) * sy;
      if (!(y >= R.top() && y <= R.bottom()))
        continue;
      painter->drawText(QRectF(leftEdge, y - size.height() / 2, size.width() + 4, size.height()),
                        align | Qt::AlignVCenter, formatAxisValue(s.locale, f.kind, v, f.precision));
      if (grid)
        yGrid.append(y);
    }
  };
  if (s.left)
    yLabels(p.tl, s.lLo, p.sl, s.format[1], p.O, R.left() + 1 - (p.O.width() + 8), Qt::AlignRight, true);
  if (s.right)
    yLabels(p.trr, s.rLo, p.sr, s.format[2], p.P, R.right() + 3, Qt::AlignLeft, !s.left);

  painter->setPen(kXLabelColor);
  out.xGridPositions.clear();
  for (qsizetype k = 0; k < p.xLabels.size(); ++k) {
    const double x = p.xLabelPositions[k];
    // Written upwards, centred on the tick.
    DrawRotated(painter, QRectF(x - p.N.height() / 2, R.bottom() + 3, p.N.height(), p.xLabelLength + 4), -90,
                Qt::AlignRight | Qt::AlignVCenter, p.xLabels[k]);
    out.xGridPositions.append(x);
  }
}

void CGraphPainter::Background(QPainter* target)
{
  const QRectF& R = p.R;
  const QRectF& A = p.A;
  const QPointF& o = p.offset;
  QList<double>& xGrid = out.xGridPositions;
  QList<double>& yGrid = out.yGridPositions;
  yGrid.prepend(R.bottom());
  yGrid.append(R.top());
  xGrid.prepend(R.left());
  xGrid.append(R.right());
  const bool useLeft = s.left;
  const double yLo = useLeft ? s.lLo : s.rLo;
  const double ys = useLeft ? p.sl : p.sr;
  const double yStep = useLeft ? p.tl.step : p.trr.step;
  target->setPen(Qt::NoPen);
  for (qsizetype r = 0; r + 1 < yGrid.size(); ++r) {
    for (qsizetype c = 0; c + 1 < xGrid.size(); ++c) {
      const QRectF cell = QRectF(QPointF(xGrid[c], yGrid[r + 1]), QPointF(xGrid[c + 1], yGrid[r])).normalized();
      const QPointF centre = cell.center();
      const double column = std::floor(((centre.x() - R.left()) / p.sx + s.xLo) / p.tx.step);
      const double row = std::floor(((R.bottom() - centre.y()) / ys + yLo) / yStep);
      const auto parity = [](double v) { return std::isfinite(v) ? int(std::fmod(std::fabs(v), 2.0)) : 0; };
      target->setBrush(kCellColors[parity(row) * 2 + parity(column)]);
      target->drawRect(cell.translated(-o));
    }
  }
  target->setBrush(Qt::NoBrush);
  target->setPen(QPen(kHorizontalGrid, 1, Qt::DotLine));
  for (double y : std::as_const(yGrid))
    target->drawLine(QLineF(int(A.left() + 1), int(y - o.y()), int(A.right() - 1), int(y - o.y())));
  target->setPen(QPen(kVerticalGrid, 1, Qt::DotLine));
  for (double x : std::as_const(xGrid))
    target->drawLine(QLineF(int(x - o.x()), int(A.top()), int(x - o.x()), int(A.bottom())));

  const double z = s.xLo + (s.xAxisMode == GraphView::XAXIS_NORMAL ? s.xDisplayOffset : 0.0);
  const double px = std::trunc(A.left() + Px(std::round(-z * p.sx)));
  if (px >= A.left() && px < A.right()) {
    target->setPen(QPen(kXZeroLine, 1, Qt::DashLine));
    target->drawLine(QLineF(px, A.top(), px, A.bottom()));
  }
  target->setPen(QPen(kYZeroLine, 1, Qt::DashLine));
  const auto yZero = [&](double lo, double sy) {
    const double py = std::trunc(A.bottom() - Px(std::round(-lo * sy)));
    if (py >= A.top() && py < A.bottom())
      target->drawLine(QLineF(A.left(), py, A.right(), py));
  };
  if (s.left)
    yZero(s.lLo, p.sl);
  if (s.right)
    yZero(s.rLo, p.sr);
  if (s.showRefLine) {
    const double rx = std::trunc(Px(std::round(A.left() + (s.refLinePos - s.xLo) * p.sx)));
    if (rx >= A.left() && rx < A.right()) {
      target->setPen(QPen(s.refLineColor, 1, Qt::DashLine));
      target->drawLine(QLineF(rx, A.top(), rx, A.bottom()));
    }
  }
}

void CGraphPainter::Lines(QPainter* target)
{
  const QRectF& A = p.A;
  QList<QPointF> points;
  for (const SGraphLine& line : s.lines) {
    const std::vector<double>& xs = line.x;
    const std::vector<double>& ys = line.y;
    const qsizetype n = qsizetype(std::min(xs.size(), ys.size()));
    if (!line.drawn || n == 0)
      continue;
    const bool onLeft = line.axis == GraphViewItem::AXIS_LEFT;
    const double lo = onLeft ? s.lLo : s.rLo;
    const double hi = onLeft ? s.lHi : s.rHi;
    const double sy = (A.height() - 2) / (hi - lo);
    const double off = line.offset;
    const qsizetype first = 0;
    const qsizetype last = n - 1;
    const double spanPx = (xs[size_t(last)] - xs[size_t(first)]) * p.sx;
    const double span = std::isfinite(spanPx) ? std::trunc(std::clamp(spanPx, -1e9, 1e9)) : 0.0;
    const QColor color = line.color.isValid() ? line.color : QColor(Qt::black);

    if (3 * span < double(n)) {
      // Dense: one stroke per pixel column from the column's smallest to its
      // largest sample; a column starts again at the last sample of the one
      // before, so the strokes join.
      QList<QLineF> strokes;
      const double width = A.width();
      const double x0 = xs[size_t(first)] + off;
      const double c0 = std::trunc(std::clamp((x0 - s.xLo) * p.sx, -2.0, width + 2));
      double colMin = std::numeric_limits<double>::infinity();
      double colMax = -colMin;
      double lastY = std::numeric_limits<double>::quiet_NaN();
      qsizetype column = 0;
      const auto flush = [&](qsizetype col) {
        if (!(colMax >= colMin))
          return;
        const double x = A.left() + 1 + c0 + double(col);
        if (x < A.left() - 1 || x > A.right() + 1)
          return;
        double top = (colMax - lo) * sy;
        double bottom = (colMin - lo) * sy;
        if (top - bottom < 1) {
          const double half = (1 - (top - bottom)) / 2;
          top += half;
          bottom -= half;
        }
        strokes.append(QLineF(x, Px(A.bottom() - (bottom + 1)), x, Px(A.bottom() - (top + 1))));
      };
      for (qsizetype i = first; i <= last; ++i) {
        const double x = xs[size_t(i)] + off;
        const double y = ys[size_t(i)];
        if (!std::isfinite(x) || !std::isfinite(y))
          continue;
        // The column whose limit x[first] + (k + 1) / sx this sample does
        // not exceed.
        const double k = std::ceil((x - x0) * p.sx) - 1;
        const qsizetype col = qsizetype(std::clamp(k, 0.0, width + 4));
        if (col != column) {
          flush(column);
          column = col;
          colMin = colMax = lastY;
          if (!std::isfinite(lastY)) {
            colMin = std::numeric_limits<double>::infinity();
            colMax = -colMin;
          }
        }
        colMin = std::min(colMin, y);
        colMax = std::max(colMax, y);
        lastY = y;
      }
      flush(column);
      target->setRenderHint(QPainter::Antialiasing, false);
      target->setPen(QPen(color, 1));
      target->drawLines(strokes);
      continue;
    }

    const bool markers = s.showMarkers && span >= double(n);
    const bool wide = span * 0.5 >= double(n);
    target->setPen(QPen(color, wide ? 2 : 1));
    target->setBrush(color);
    target->setRenderHint(QPainter::Antialiasing, true);
    points.clear();
    points.reserve(n);
    QPointF lastMarker(0, 0);
    bool firstMarker = true;
    for (qsizetype i = first; i <= last; ++i) {
      const double x = xs[size_t(i)];
      const double y = ys[size_t(i)];
      if (!std::isfinite(x) || !std::isfinite(y))
        continue;
      const QPointF pos(Px(A.left() + 1 + (x + off - s.xLo) * p.sx), Px(A.bottom() - ((y - lo) * sy + 1)));
      if (markers) {
        if (y == line.yMax || y == line.yMin) {
          target->drawEllipse(pos, 4, 4);
        } else if (firstMarker || std::fabs(pos.x() - lastMarker.x()) > 6 || std::fabs(pos.y() - lastMarker.y()) > 6) {
          target->drawEllipse(pos, 2, 2);
          lastMarker = pos;
        }
        firstMarker = false;
      }
      points.append(pos);
    }
    target->setBrush(Qt::NoBrush);
    const bool smooth = double(points.size()) < 1.5 * p.R.width();
    target->setRenderHint(QPainter::Antialiasing, smooth);
    // A pen of one pixel takes Qt's fast line drawing; only wider smooth
    // lines go through the outline rasteriser that slices help.
    const int sliced =
        smooth && wide && s.slicedLines ? DrawPolylineInSlices(target, points.constData(), points.size(), 2) : 0;
    if (sliced == 0)
      target->drawPolyline(points.constData(), int(points.size()));
    out.slices += sliced;
  }
}

void CGraphPainter::Bars(QPainter* target)
{
  const QRectF& A = p.A;
  const QRectF& R = p.R;
  target->setPen(Qt::NoPen);
  target->setRenderHint(QPainter::Antialiasing, false);
  const double xScale = (R.width() - 2) / (s.xHi - s.xLo);
  QList<QRect> bars;
  for (const SGraphLine& line : s.lines) {
    const std::vector<double>& xs = line.x;
    const std::vector<double>& ys = line.y;
    const size_t count = std::min(xs.size(), ys.size());
    if (count == 0)
      continue;
    const bool onLeft = line.axis == GraphViewItem::AXIS_LEFT;
    const double lo = onLeft ? s.lLo : s.rLo;
    const double hi = onLeft ? s.lHi : s.rHi;
    double w = count == 1 ? R.width() - 2 : (xs[count - 1] - xs[0]) / double(count) * xScale;
    if (!std::isfinite(w))
      w = 1;
    w = std::clamp(w, 1.0, std::max(1.0, R.width()));
    const QColor color = line.color.isValid() ? line.color : QColor(Qt::black);
    target->setBrush(color);
    const double sy = (R.height() - 2) / (hi - lo);
    // One call for all bars of the series.
    bars.clear();
    bars.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
      const double x = xs[i];
      const double y = ys[i];
      if (!std::isfinite(x) || !std::isfinite(y))
        continue;
      const double h = Px(sy * (y - lo) + 1);
      // Whole pixels (antialiasing is off anyway) take the raster engine's
      // fast fill.
      const double left = Px(A.left() + (x - s.xLo) * xScale + 1 - w / 2);
      const double top = Px(A.bottom() - h);
      const QRect bar(int(std::lround(left)), int(std::lround(top)), std::max(1, int(std::lround(w))),
                      std::max(1, int(std::lround(h))));
      // More classes than pixel columns: bars on the same column of one
      // colour draw as their union.
      if (!bars.isEmpty() && bars.last().left() == bar.left() && bars.last().width() == bar.width())
        bars.last() = bars.last().united(bar);
      else
        bars.append(bar);
    }
    target->drawRects(bars.constData(), int(bars.size()));
  }
}

void CGraphPainter::Paint(QPainter* painter)
{
  out = SGraphPaintResult();
  if (!s.any)
    return;
  Layout(painter);
  if (!(p.R.width() > 2) || !(p.R.height() > 2)) {
    // Too small for a plot: nothing to pan or zoom either.
    out.kind = SGraphPaintResult::TOO_SMALL;
    return;
  }
  YTicks();
  painter->save();
  Texts(painter);

  // On a dense screen a large line plot is drawn at logical resolution and
  // scaled once.
  QPainter offscreen;
  QImage offscreenImage;
  QPainter* target = painter;
  p.A = p.R;
  if (s.devicePixelRatio >= 1.25 && s.plotType == GraphView::PLOT_LINE) {
    qsizetype total = 0;
    bool sparse = false;
    for (const SGraphLine& line : s.lines) {
      if (!line.inRange || line.x.empty())
        continue;
      const qsizetype n = qsizetype(line.x.size());
      total += n;
      const double px = (line.x.back() - line.x.front()) * p.sx;
      if (std::isfinite(px) && double(n) <= 3 * std::trunc(px))
        sparse = true;
    }
    if (sparse && total > 512) {
      const QSize size(int(p.R.width()), int(p.R.height()));
      offscreenImage = QImage(size, QImage::Format_RGB32);
      offscreenImage.fill(Qt::white);
      offscreen.begin(&offscreenImage);
      target = &offscreen;
      p.A = QRectF(0, 0, size.width(), size.height());
      p.offset = p.R.topLeft();
    }
  }
  Background(target);
  if (target == painter)
    painter->setClipRect(p.R, Qt::ReplaceClip);
  if (s.plotType == GraphView::PLOT_BAR)
    Bars(target);
  else
    Lines(target);
  target->setRenderHint(QPainter::Antialiasing, false);
  if (target == painter) {
    painter->setClipping(false);
  } else {
    offscreen.end();
    painter->drawImage(p.R, offscreenImage);
  }
  painter->setPen(Qt::black);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(p.R);
  painter->restore();
  out.kind = SGraphPaintResult::DRAWN;
  out.plotRect = p.R.adjusted(1, 1, -1, -1);
  out.bounds = {s.xLo, s.xHi, s.lLo, s.lHi, s.rLo, s.rHi};
  out.axes = s.autoScale;
}

} // namespace

SGraphPaintResult PaintGraph(const SGraphState& state, QPainter* painter)
{
  SGraphPaintResult result;
  CGraphPainter(state, result).Paint(painter);
  return result;
}

QImage PaintGraphImage(const SGraphState& state, SGraphPaintResult& result)
{
  const QSize size = state.bounds.toAlignedRect().size();
  const double dpr = state.devicePixelRatio > 0 ? state.devicePixelRatio : 1.0;
  const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
  if (pixels.isEmpty()) {
    result = SGraphPaintResult();
    return {};
  }
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    if (dpr != 1.0)
      painter.scale(dpr, dpr);
    result = PaintGraph(state, &painter);
  }
  image.setDevicePixelRatio(dpr);
  return image;
}

} // namespace qor::ir
