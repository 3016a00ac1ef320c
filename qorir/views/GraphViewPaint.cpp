// The graph view's paint: ranges (and their write-back under autoscale),
// layout, ticks, labels, the checkered background with grid, zero and
// reference lines, then the series as lines, dense column strokes, markers
// or bars, and the frame.
//
// Every range is made finite with its high end above its low end before
// anything is laid out, tick counts are capped and non-finite samples are
// skipped, so a paint is bounded whatever the data and the view bounds hold.

#include "qorir/views/GraphView.h"

#include "core/pixels/ElementType.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
// Ranges are kept within this, so that differences and scales stay finite.
constexpr double kRangeLimit = 1e300;

const QColor kTitleColor(250, 250, 250);
const QColor kYLabelColor(255, 224, 224);
const QColor kXLabelColor(224, 224, 255);
const QColor kCellColors[4] = {QColor(255, 255, 255), QColor(250, 250, 250), QColor(250, 250, 250),
                               QColor(245, 245, 245)};
const QColor kHorizontalGrid(234, 213, 213);
const QColor kVerticalGrid(210, 233, 255);
const QColor kXZeroLine(128, 192, 255);
const QColor kYZeroLine(255, 128, 192);

// A finite range with hi above lo: a non-finite end is replaced, an empty or
// inverted range is widened about its centre.
void MakeUsable(double& lo, double& hi, double widen)
{
  if (!std::isfinite(lo))
    lo = std::isfinite(hi) ? hi - 1.0 : 0.0;
  if (!std::isfinite(hi))
    hi = lo + 1.0;
  lo = std::clamp(lo, -kRangeLimit, kRangeLimit);
  hi = std::clamp(hi, -kRangeLimit, kRangeLimit);
  if (hi < lo)
    std::swap(lo, hi);
  if (!(hi > lo)) {
    // Wide enough to make a difference at this magnitude.
    const double half = std::max(widen, std::fabs(lo) * 1e-12);
    lo -= half;
    hi += half;
  }
}

// Converts a typed buffer into doubles (no sample is written back).
void ReadSamples(const QtTypedBuffer* buffer, std::vector<double>& out)
{
  out.clear();
  if (buffer == nullptr)
    return;
  const TypedPointer view = buffer->arrayView();
  const uint32_t count = buffer->size();
  if (view.data == nullptr)
    return;
  VisitNumericElementType(view.type, [&](auto type) {
    using T = typename decltype(type)::type;
    const T* values = static_cast<const T*>(view.data);
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i)
      out[i] = double(values[i]);
  });
}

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

} // namespace

struct GraphView::SPaint
{
  QList<GraphViewItem*> shown;
  bool left = false;
  bool right = false;
  double xLo = kMaxDouble, xHi = -kMaxDouble;
  double lLo = kMaxDouble, lHi = -kMaxDouble;
  double rLo = kMaxDouble, rHi = -kMaxDouble;
  double spacing = 0.0;
  quint64 minBase = 0;
  QRectF R;
  QFont tickFont, axisFont, titleFont;
  QSizeF T, LT, RT, XT, N, O, P;
  // The x labels, one per tick drawn, and the length of the longest as
  // drawn: the height the rotated labels take below the plot.
  QStringList xLabels;
  QList<double> xLabelPositions;
  double xLabelLength = 0.0;
  double sx = 1.0, sl = 1.0, sr = 1.0;
  STicks tx, tl, trr;
  QLocale locale;
  // The target of the plot area and where it sits on the item.
  QRectF A;
  QPointF offset;
};

bool GraphView::paintRanges(SPaint& p)
{
  const QList<GraphViewItem*> all = series();
  bool anySpacing = false;
  bool anyBase = false;
  for (GraphViewItem* item : all) {
    if (!item->drawable() || !item->enabled())
      continue;
    p.shown.append(item);
    const auto take = [](double v, double& lo, double& hi) {
      if (std::isfinite(v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    };
    take(item->xMin(), p.xLo, p.xHi);
    take(item->xMax(), p.xLo, p.xHi);
    const double gap = (item->xMax() - item->xMin()) / item->xData()->size();
    if (std::isfinite(gap) && (!anySpacing || gap < p.spacing)) {
      p.spacing = gap;
      anySpacing = true;
    }
    if (!anyBase || item->baseTime() < p.minBase) {
      p.minBase = item->baseTime();
      anyBase = true;
    }
    if (item->axis() == GraphViewItem::AXIS_LEFT) {
      p.left = true;
      take(item->yMin(), p.lLo, p.lHi);
      take(item->yMax(), p.lLo, p.lHi);
    } else {
      p.right = true;
      take(item->yMin(), p.rLo, p.rHi);
      take(item->yMax(), p.rLo, p.rHi);
    }
  }
  if (p.shown.isEmpty())
    return false;
  if (m_xAxisMode != XAXIS_NORMAL) {
    p.xLo = kMaxDouble;
    p.xHi = -kMaxDouble;
    // Only the shown series: a hidden one with an earlier base would wrap
    // the unsigned difference into a huge range.
    for (GraphViewItem* item : all) {
      item->timeOffset = item->baseTime() >= p.minBase ? item->baseTime() - p.minBase : 0;
      if (!p.shown.contains(item))
        continue;
      const double off = double(item->timeOffset);
      if (std::isfinite(item->xMin()))
        p.xLo = std::min(p.xLo, off + item->xMin());
      if (std::isfinite(item->xMax()))
        p.xHi = std::max(p.xHi, off + item->xMax());
    }
  }
  if (!p.left) {
    p.lLo = p.rLo;
    p.lHi = p.rHi;
  }
  if (!p.right) {
    p.rLo = p.lLo;
    p.rHi = p.lHi;
  }
  if (!m_xAutoScale) {
    p.xLo = m_view[0];
    p.xHi = m_view[1];
  }
  if (!m_yLeftAutoScale) {
    p.lLo = m_view[2];
    p.lHi = m_view[3];
  }
  if (!m_yRightAutoScale) {
    p.rLo = m_view[4];
    p.rHi = m_view[5];
  }
  // A single sample or a one-class histogram has no x extent: it is shown
  // in the middle of a unit wide range.
  MakeUsable(p.xLo, p.xHi, 0.5);
  MakeUsable(p.lLo, p.lHi, 0.5);
  MakeUsable(p.rLo, p.rHi, 0.5);
  return true;
}

void GraphView::paintLayout(SPaint& p, QPainter* painter)
{
  p.locale = QLocale::system();
  p.tickFont = painter->font();
  p.tickFont.setPixelSize(14);
  p.axisFont = painter->font();
  p.axisFont.setWeight(QFont::Weight(600));
  p.axisFont.setPixelSize(14);
  p.titleFont = painter->font();
  p.titleFont.setWeight(QFont::Weight(600));
  p.titleFont.setPixelSize(15);
  // Measured on the device painted on: its metrics are the ones drawn.
  const QPaintDevice* device = painter->device();
  const QFontMetrics tick(p.tickFont, device);
  const QFontMetrics axis(p.axisFont, device);
  const QFontMetrics title(p.titleFont, device);
  const auto size = [](const QFontMetrics& m, const QString& text) { return QSizeF(m.boundingRect(text).size()); };

  QRectF& R = p.R;
  R = boundingRect().adjusted(4, 4, -4, -4);
  if (!m_plotTitle.isEmpty()) {
    p.T = size(title, m_plotTitle);
    R.setTop(R.top() + p.T.height() + 8);
  }
  if (p.left && !m_yAxisLeftTitle.isEmpty()) {
    p.LT = size(axis, m_yAxisLeftTitle);
    R.setLeft(R.left() + p.LT.height() + 8);
  }
  if (p.right && !m_yAxisRightTitle.isEmpty()) {
    p.RT = size(axis, m_yAxisRightTitle);
    R.setRight(R.right() - (p.RT.height() + 8));
  }
  if (!m_xAxisTitle.isEmpty()) {
    p.XT = size(axis, m_xAxisTitle);
    R.setBottom(R.bottom() - (p.XT.height() + 8));
  }
  const SAxisFormat& xf = m_format[0];
  QString xTemplate;
  if (m_xAxisMode == XAXIS_REL_TIME)
    xTemplate = labelWidthTemplate(p.locale, p.xLo * 1e-7, p.xHi * 1e-7, SAxisFormat::KindFixed, xf.precision);
  else if (m_xAxisMode == XAXIS_ABS_TIME)
    xTemplate = xf.precision <= 3 ? QStringLiteral("99:99:99.9999") : QStringLiteral("99:99:99.999999");
  else
    xTemplate = labelWidthTemplate(p.locale, p.xLo + m_xDisplayOffset, p.xHi + m_xDisplayOffset, xf.kind,
                                   xf.precision);
  p.N = size(tick, xTemplate);
  if (!p.left)
    R.setLeft(R.left() + int(p.N.height()) / 2);
  if (!p.right)
    R.setRight(R.right() - int(p.N.height()) / 2);
  if (p.left) {
    p.O = size(tick, labelWidthTemplate(p.locale, p.lLo, p.lHi, m_format[1].kind, m_format[1].precision));
    R.setLeft(R.left() + p.O.width() + 8);
  }
  if (p.right) {
    p.P = size(tick, labelWidthTemplate(p.locale, p.rLo, p.rHi, m_format[2].kind, m_format[2].precision));
    R.setRight(R.right() - (p.P.width() + 8));
  }
  p.sx = (R.width() - 2) / (p.xHi - p.xLo);
  // The x ticks need the width only; their labels, written upwards, then
  // decide the height kept below the plot: the template's or the longest
  // label's, whichever is longer, so that no label runs off the bottom.
  paintXTicks(p);
  p.xLabelLength = p.N.width();
  for (const QString& text : std::as_const(p.xLabels))
    p.xLabelLength = std::max(p.xLabelLength, double(tick.horizontalAdvance(text)));
  R.setBottom(R.bottom() - (p.xLabelLength + 8));
  p.sl = (R.height() - 2) / (p.lHi - p.lLo);
  p.sr = (R.height() - 2) / (p.rHi - p.rLo);
}

void GraphView::paintXTicks(SPaint& p)
{
  const QRectF& R = p.R;
  const SAxisFormat& xf = m_format[0];
  const double nx = p.N.height() > 0 ? std::floor((R.width() - 2 - p.N.height()) / (p.N.height() * 1.5)) : 0;
  p.tx = Ticks(p.xLo, p.xHi, nx, tickResolution(p.xLo, p.xHi, m_xAxisMode, xf.kind, xf.precision),
               0.5 * p.spacing);
  QLocale plain = p.locale;
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  for (int k = 0; k <= p.tx.count; ++k) {
    const double v = p.tx.first + k * p.tx.step;
    const double x = R.left() + 1 + (v - p.xLo) * p.sx;
    if (!(x >= R.left() && x <= R.right()))
      continue;
    QString text;
    if (m_xAxisMode == XAXIS_REL_TIME) {
      text = plain.toString(v * 1e-7, 'f', std::clamp(xf.precision, 0, SAxisFormat::MaxPrecision));
    } else if (m_xAxisMode == XAXIS_ABS_TIME) {
      const double ticks = double(p.minBase) + v;
      const uint64_t t = ticks <= 0 ? 0 : ticks >= 1.8e19 ? std::numeric_limits<uint64_t>::max() : uint64_t(ticks);
      const auto part = [t](uint64_t unit, uint64_t mod) { return int((t / unit) % mod); };
      if (xf.precision <= 3)
        text = QString::asprintf("%02d:%02d:%02d.%03d", part(36000000000ull, 24), part(600000000ull, 60),
                                 part(10000000ull, 60), part(10000ull, 1000));
      else
        text = QString::asprintf("%02d:%02d:%02d.%03d%03d", part(36000000000ull, 24), part(600000000ull, 60),
                                 part(10000000ull, 60), part(10000ull, 1000), part(10ull, 1000));
    } else {
      text = formatAxisValue(p.locale, xf.kind, v + m_xDisplayOffset, xf.precision);
    }
    p.xLabels.append(text);
    p.xLabelPositions.append(x);
  }
}

void GraphView::paintTicks(SPaint& p)
{
  const QRectF& R = p.R;
  const auto side = [&](double lo, double hi, const QSizeF& label, const SAxisFormat& f) {
    const double n = label.height() > 0 ? std::trunc(std::floor(R.height() - 2 - label.height()) /
                                                     (label.height() * 1.5))
                                        : 0;
    return Ticks(lo, hi, n, tickResolution(lo, hi, XAXIS_NORMAL, f.kind, f.precision), 0.0);
  };
  if (p.left)
    p.tl = side(p.lLo, p.lHi, p.O, m_format[1]);
  if (p.right)
    p.trr = side(p.rLo, p.rHi, p.P, m_format[2]);
  if (p.left && p.right && p.tl.count >= 0 && p.trr.count >= 0) {
    const double lSpan = p.lHi - p.lLo;
    const double rSpan = p.rHi - p.rLo;
    if (p.trr.count < p.tl.count) {
      p.tl.step = p.trr.step / rSpan * lSpan;
      p.tl.count = p.trr.count;
      p.tl.first = (p.trr.first - p.rLo) / rSpan * lSpan + p.lLo;
    } else {
      p.trr.step = p.tl.step / lSpan * rSpan;
      p.trr.count = p.tl.count;
      p.trr.first = (p.tl.first - p.lLo) / lSpan * rSpan + p.rLo;
    }
  }
}

void GraphView::paintTexts(SPaint& p, QPainter* painter)
{
  const QRectF& R = p.R;
  painter->setPen(kTitleColor);
  if (!m_plotTitle.isEmpty()) {
    painter->setFont(p.titleFont);
    painter->drawText(QRectF(R.left() + 1, R.top() + 1 - (p.T.height() + 8), R.width() - 2, p.T.height() + 8),
                      Qt::AlignHCenter | Qt::AlignVCenter, m_plotTitle);
  }
  painter->setFont(p.axisFont);
  if (!m_xAxisTitle.isEmpty())
    painter->drawText(QRectF(R.left() + 1, R.bottom() - 1 + p.xLabelLength + 8, R.width() - 2, p.XT.height() + 8),
                      Qt::AlignHCenter | Qt::AlignVCenter, m_xAxisTitle);
  if (p.left && !m_yAxisLeftTitle.isEmpty())
    DrawRotated(painter,
                QRectF(R.left() + 1 - (p.LT.height() + p.O.width() + 16), R.top() - 1, p.LT.height() + 8,
                       R.height() - 2),
                -90, Qt::AlignHCenter | Qt::AlignVCenter, m_yAxisLeftTitle);
  if (p.right && !m_yAxisRightTitle.isEmpty())
    DrawRotated(painter, QRectF(R.right() + 8 + p.P.width(), R.top() + 1, p.RT.height() + 8, R.height() - 2), 90,
                Qt::AlignHCenter | Qt::AlignVCenter, m_yAxisRightTitle);

  painter->setFont(p.tickFont);
  painter->setPen(kYLabelColor);
  m_yGridPositions.clear();
  const auto yLabels = [&](const STicks& t, double lo, double s, const SAxisFormat& f, const QSizeF& size,
                           double leftEdge, int align, bool grid) {
    for (int k = 0; k <= t.count; ++k) {
      const double v = t.first + k * t.step;
      const double y = R.bottom() - (v - lo) * s;
      if (!(y >= R.top() && y <= R.bottom()))
        continue;
      painter->drawText(QRectF(leftEdge, y - size.height() / 2, size.width() + 4, size.height()),
                        align | Qt::AlignVCenter, formatAxisValue(p.locale, f.kind, v, f.precision));
      if (grid)
        m_yGridPositions.append(y);
    }
  };
  if (p.left)
    yLabels(p.tl, p.lLo, p.sl, m_format[1], p.O, R.left() + 1 - (p.O.width() + 8), Qt::AlignRight, true);
  if (p.right)
    yLabels(p.trr, p.rLo, p.sr, m_format[2], p.P, R.right() + 3, Qt::AlignLeft, !p.left);

  painter->setPen(kXLabelColor);
  m_xGridPositions.clear();
  for (qsizetype k = 0; k < p.xLabels.size(); ++k) {
    const double x = p.xLabelPositions[k];
    // Written upwards, centred on the tick.
    DrawRotated(painter, QRectF(x - p.N.height() / 2, R.bottom() + 3, p.N.height(), p.xLabelLength + 4), -90,
                Qt::AlignRight | Qt::AlignVCenter, p.xLabels[k]);
    m_xGridPositions.append(x);
  }
}

void GraphView::paintBackground(SPaint& p, QPainter* target)
{
  const QRectF& R = p.R;
  const QRectF& A = p.A;
  const QPointF& o = p.offset;
  m_yGridPositions.prepend(R.bottom());
  m_yGridPositions.append(R.top());
  m_xGridPositions.prepend(R.left());
  m_xGridPositions.append(R.right());
  const bool useLeft = p.left;
  const double yLo = useLeft ? p.lLo : p.rLo;
  const double ys = useLeft ? p.sl : p.sr;
  const double yStep = useLeft ? p.tl.step : p.trr.step;
  target->setPen(Qt::NoPen);
  for (qsizetype r = 0; r + 1 < m_yGridPositions.size(); ++r) {
    for (qsizetype c = 0; c + 1 < m_xGridPositions.size(); ++c) {
      const QRectF cell = QRectF(QPointF(m_xGridPositions[c], m_yGridPositions[r + 1]),
                                 QPointF(m_xGridPositions[c + 1], m_yGridPositions[r]))
                              .normalized();
      const QPointF centre = cell.center();
      const double column = std::floor(((centre.x() - R.left()) / p.sx + p.xLo) / p.tx.step);
      const double row = std::floor(((R.bottom() - centre.y()) / ys + yLo) / yStep);
      const auto parity = [](double v) { return std::isfinite(v) ? int(std::fmod(std::fabs(v), 2.0)) : 0; };
      target->setBrush(kCellColors[parity(row) * 2 + parity(column)]);
      target->drawRect(cell.translated(-o));
    }
  }
  target->setBrush(Qt::NoBrush);
  target->setPen(QPen(kHorizontalGrid, 1, Qt::DotLine));
  for (double y : m_yGridPositions)
    target->drawLine(QLineF(int(A.left() + 1), int(y - o.y()), int(A.right() - 1), int(y - o.y())));
  target->setPen(QPen(kVerticalGrid, 1, Qt::DotLine));
  for (double x : m_xGridPositions)
    target->drawLine(QLineF(int(x - o.x()), int(A.top()), int(x - o.x()), int(A.bottom())));

  const double z = p.xLo + (m_xAxisMode == XAXIS_NORMAL ? m_xDisplayOffset : 0.0);
  const double px = std::trunc(A.left() + Px(std::round(-z * p.sx)));
  if (px >= A.left() && px < A.right()) {
    target->setPen(QPen(kXZeroLine, 1, Qt::DashLine));
    target->drawLine(QLineF(px, A.top(), px, A.bottom()));
  }
  target->setPen(QPen(kYZeroLine, 1, Qt::DashLine));
  const auto yZero = [&](double lo, double s) {
    const double py = std::trunc(A.bottom() - Px(std::round(-lo * s)));
    if (py >= A.top() && py < A.bottom())
      target->drawLine(QLineF(A.left(), py, A.right(), py));
  };
  if (p.left)
    yZero(p.lLo, p.sl);
  if (p.right)
    yZero(p.rLo, p.sr);
  if (m_showRefLine) {
    const double rx = std::trunc(Px(std::round(A.left() + (m_refLinePos - p.xLo) * p.sx)));
    if (rx >= A.left() && rx < A.right()) {
      target->setPen(QPen(m_refLineColor, 1, Qt::DashLine));
      target->drawLine(QLineF(rx, A.top(), rx, A.bottom()));
    }
  }
}

void GraphView::paintLines(SPaint& p, QPainter* target)
{
  const QRectF& A = p.A;
  for (GraphViewItem* item : p.shown) {
    ReadSamples(item->xData(), m_xs);
    ReadSamples(item->yData(), m_ys);
    const qsizetype count = qsizetype(std::min(m_xs.size(), m_ys.size()));
    if (count == 0)
      continue;
    const bool onLeft = item->axis() == GraphViewItem::AXIS_LEFT;
    const double lo = onLeft ? p.lLo : p.rLo;
    const double hi = onLeft ? p.lHi : p.rHi;
    const double sy = (A.height() - 2) / (hi - lo);
    const double off = m_xAxisMode != XAXIS_NORMAL ? double(item->timeOffset) : 0.0;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < count; ++i) {
      if (m_xs[size_t(i)] + off >= p.xLo) {
        first = i;
        break;
      }
    }
    for (qsizetype j = count - 1; j >= 0; --j) {
      if (m_xs[size_t(j)] + off <= p.xHi) {
        last = j;
        break;
      }
    }
    if (first < 0 || last < 0 || first > last + 1)
      continue;
    first = std::max<qsizetype>(0, first - 1);
    last = std::min(count - 1, last + 1);
    const double spanPx = (m_xs[size_t(last)] - m_xs[size_t(first)]) * p.sx;
    const double span = std::isfinite(spanPx) ? std::trunc(std::clamp(spanPx, -1e9, 1e9)) : 0.0;
    const qsizetype n = last - first + 1;
    const QColor color = item->color().isValid() ? item->color() : QColor(Qt::black);

    if (3 * span < double(n)) {
      // Dense: one stroke per pixel column from the column's smallest to its
      // largest sample; a column starts again at the last sample of the one
      // before, so the strokes join.
      QList<QLineF> strokes;
      const double width = A.width();
      const double x0 = m_xs[size_t(first)] + off;
      const double c0 = std::trunc(std::clamp((x0 - p.xLo) * p.sx, -2.0, width + 2));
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
        const double x = m_xs[size_t(i)] + off;
        const double y = m_ys[size_t(i)];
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

    const bool markers = m_showMarkers && span >= double(n);
    const bool wide = span * 0.5 >= double(n);
    target->setPen(QPen(color, wide ? 2 : 1));
    target->setBrush(color);
    target->setRenderHint(QPainter::Antialiasing, true);
    m_pointBuffer.clear();
    m_pointBuffer.reserve(n);
    QPointF lastMarker(0, 0);
    bool firstMarker = true;
    for (qsizetype i = first; i <= last; ++i) {
      const double x = m_xs[size_t(i)];
      const double y = m_ys[size_t(i)];
      if (!std::isfinite(x) || !std::isfinite(y))
        continue;
      const QPointF pos(Px(A.left() + 1 + (x + off - p.xLo) * p.sx), Px(A.bottom() - ((y - lo) * sy + 1)));
      if (markers) {
        if (y == item->yMax() || y == item->yMin()) {
          target->drawEllipse(pos, 4, 4);
        } else if (firstMarker || std::fabs(pos.x() - lastMarker.x()) > 6 || std::fabs(pos.y() - lastMarker.y()) > 6) {
          target->drawEllipse(pos, 2, 2);
          lastMarker = pos;
        }
        firstMarker = false;
      }
      m_pointBuffer.append(pos);
    }
    target->setBrush(Qt::NoBrush);
    const bool smooth = double(m_pointBuffer.size()) < 1.5 * p.R.width();
    target->setRenderHint(QPainter::Antialiasing, smooth);
    // A pen of one pixel takes Qt's fast line drawing; only wider smooth
    // lines go through the outline rasteriser that slices help.
    const int sliced = smooth && wide && m_slicedLines
                           ? DrawPolylineInSlices(target, m_pointBuffer.constData(), m_pointBuffer.size(), 2)
                           : 0;
    if (sliced == 0)
      target->drawPolyline(m_pointBuffer.constData(), int(m_pointBuffer.size()));
    m_slicesOfLastPaint += sliced;
  }
}

void GraphView::paintBars(SPaint& p, QPainter* target)
{
  const QRectF& A = p.A;
  const QRectF& R = p.R;
  target->setPen(Qt::NoPen);
  target->setRenderHint(QPainter::Antialiasing, false);
  const double xScale = (R.width() - 2) / (p.xHi - p.xLo);
  for (GraphViewItem* item : p.shown) {
    ReadSamples(item->xData(), m_xs);
    ReadSamples(item->yData(), m_ys);
    const size_t count = std::min(m_xs.size(), m_ys.size());
    if (count == 0)
      continue;
    const bool onLeft = item->axis() == GraphViewItem::AXIS_LEFT;
    const double lo = onLeft ? p.lLo : p.rLo;
    const double hi = onLeft ? p.lHi : p.rHi;
    double w = count == 1 ? R.width() - 2 : (m_xs[count - 1] - m_xs[0]) / double(count) * xScale;
    if (!std::isfinite(w))
      w = 1;
    w = std::clamp(w, 1.0, std::max(1.0, R.width()));
    const QColor color = item->color().isValid() ? item->color() : QColor(Qt::black);
    target->setBrush(color);
    const double sy = (R.height() - 2) / (hi - lo);
    // One call for all bars of the series.
    m_bars.clear();
    m_bars.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
      const double x = m_xs[i];
      const double y = m_ys[i];
      if (!std::isfinite(x) || !std::isfinite(y))
        continue;
      const double h = Px(sy * (y - lo) + 1);
      // Whole pixels (antialiasing is off anyway) take the raster engine's
      // fast fill.
      const double left = Px(A.left() + (x - p.xLo) * xScale + 1 - w / 2);
      const double top = Px(A.bottom() - h);
      const QRect bar(int(std::lround(left)), int(std::lround(top)), std::max(1, int(std::lround(w))),
                      std::max(1, int(std::lround(h))));
      // More classes than pixel columns: bars on the same column of one
      // colour draw as their union.
      if (!m_bars.isEmpty() && m_bars.last().left() == bar.left() && m_bars.last().width() == bar.width())
        m_bars.last() = m_bars.last().united(bar);
      else
        m_bars.append(bar);
    }
    target->drawRects(m_bars.constData(), int(m_bars.size()));
  }
}

void GraphView::paint(QPainter* painter)
{
  m_slicesOfLastPaint = 0;
  SPaint p;
  if (!paintRanges(p))
    return;
  paintLayout(p, painter);
  if (!(p.R.width() > 2) || !(p.R.height() > 2)) {
    // Too small for a plot: nothing to pan or zoom either.
    m_plotRect = QRectF();
    return;
  }
  paintTicks(p);
  painter->save();
  paintTexts(p, painter);

  // On a dense screen a large line plot is drawn at logical resolution and
  // scaled once.
  QPainter offscreen;
  QPainter* target = painter;
  p.A = p.R;
  const QQuickWindow* win = window();
  if (win != nullptr && win->devicePixelRatio() >= 1.25 && m_plotType == PLOT_LINE) {
    qsizetype total = 0;
    bool sparse = false;
    for (GraphViewItem* item : p.shown) {
      item->firstVisible = item->lastVisible = -1;
      ReadSamples(item->xData(), m_xs);
      const double off = m_xAxisMode != XAXIS_NORMAL ? double(item->timeOffset) : 0.0;
      const qsizetype count = qsizetype(m_xs.size());
      qsizetype i = 0;
      while (i < count && !(m_xs[size_t(i)] + off >= p.xLo))
        ++i;
      qsizetype j = count - 1;
      while (j >= 0 && !(m_xs[size_t(j)] + off <= p.xHi))
        --j;
      if (i >= count || j < 0)
        continue;
      item->firstVisible = int32_t(std::max<qsizetype>(0, i - 1));
      item->lastVisible = int32_t(std::min(count - 1, j + 1));
      const qsizetype n = item->lastVisible - item->firstVisible + 1;
      total += n;
      const double px = (m_xs[size_t(item->lastVisible)] - m_xs[size_t(item->firstVisible)]) * p.sx;
      if (std::isfinite(px) && double(n) <= 3 * std::trunc(px))
        sparse = true;
    }
    if (sparse && total > 512) {
      const QSize size(int(p.R.width()), int(p.R.height()));
      if (m_offscreenImage.size() != size)
        m_offscreenImage = QImage(size, QImage::Format_RGB32);
      m_offscreenImage.fill(Qt::white);
      offscreen.begin(&m_offscreenImage);
      target = &offscreen;
      p.A = QRectF(0, 0, size.width(), size.height());
      p.offset = p.R.topLeft();
    }
  }
  paintBackground(p, target);
  if (target == painter)
    painter->setClipRect(p.R, Qt::ReplaceClip);
  if (m_plotType == PLOT_BAR)
    paintBars(p, target);
  else
    paintLines(p, target);
  target->setRenderHint(QPainter::Antialiasing, false);
  if (target == painter) {
    painter->setClipping(false);
  } else {
    offscreen.end();
    painter->drawImage(p.R, m_offscreenImage);
  }
  painter->setPen(Qt::black);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(p.R);
  painter->restore();
  m_plotRect = p.R.adjusted(1, 1, -1, -1);

  // What was drawn becomes the view bounds of the autoscaled axes, on the
  // interface thread.
  const std::array<double, 6> bounds{p.xLo, p.xHi, p.lLo, p.lHi, p.rLo, p.rHi};
  const std::array<bool, 3> axes{m_xAutoScale, m_yLeftAutoScale, m_yRightAutoScale};
  QMetaObject::invokeMethod(
      this, [this, bounds, axes] { writeBack(bounds, axes); }, Qt::QueuedConnection);
}

} // namespace qor::ir
