/*
 * Draws a histogram with the level-and-span window over it, value labels below and an optional
 * colour bar with a strip of ranges, and lets the pointer and wheel change the window. Changes
 * call requestRepaint; updatePolish then reads the document's properties, fixes the axis and lays
 * everything out into m_scene on the interface thread, and updatePaintNode turns m_scene into
 * nodes on the render thread. Pointer events test against the areas of the last layout and write
 * to the document, whose change signals bring the next layout. The axis ends are shared: layout
 * maps values to positions through them, and drags map positions back.
 */
#include "qorir/views/LevelAndSpanHistogram.h"

#include "qorir/views/RectanglePicture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

// The value range is divided into this many equal bins. Both the counts and the colour indexes
// must have at least as many entries for bars to be drawn; further entries are not used.
constexpr int kBins = 1024;
constexpr double kColorBarHeight = 26;
constexpr double kLabelGap = 4;
constexpr double kAxisMargin = 0.1;
constexpr double kLabelPitch = 2.5;
constexpr int kMaxLabels = 200;
constexpr int kMaxPrecision = 17;
constexpr double kZoneWidth = 32;
// Qt reports wheel turns in eighths of a degree, and a usual mouse notch of 15 degrees gives 120.
constexpr double kWheelStep = 120;
// These two are values of the document's levelAndSpan property, so they must agree with what the
// document understands by them.
constexpr int kModeFromImage = 0;
constexpr int kModeManual = 2;

const QColor kBackgroundColor(242, 242, 242, 255);
const QColor kBandColor(224, 224, 224, 255);
const QColor kCapColor(64, 64, 64, 255);
const QColor kLabelColor(242, 242, 242, 255);
const QColor kColorBarBackground(242, 242, 242, 255);
const QColor kZoneHighlight(208, 208, 208, 255);
const QColor kBandHighlight(208, 208, 208, 128);

bool Finite(double v)
{
  return std::isfinite(v);
}

QSGRectangleNode* NewRectangle(QQuickWindow* window)
{
  return window->createRectangleNode();
}

// Setting only what differs spares the renderer work for rectangles that did not change since the
// last paint.
void SetRectangle(QSGRectangleNode* node, const QRectF& rect, const QColor& color)
{
  if (node->rect() != rect)
    node->setRect(rect);
  if (node->color() != color)
    node->setColor(color);
}

// The cast holds only for groups whose children all come from NewRectangle, such as the background
// group, where child 0 is the background and child 1 the band.
QSGRectangleNode* RectangleChild(QSGNode* parent, int index)
{
  return static_cast<QSGRectangleNode*>(parent->childAtIndex(index));
}

} // namespace

LevelAndSpanHistogram::LevelAndSpanHistogram(QQuickItem* parent)
    : QQuickItem(parent), m_clock([] { return Clock::now(); })
{
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setFlag(ItemHasContents, true);
  // Handle zones can reach past the item. With the window over the whole histogram the margin is a
  // twelfth of the width, 25 at a width of 300, while a zone is 32 wide.
  setClip(true);
  connect(this, &QQuickItem::widthChanged, this, [this] {
    m_rebuild = true;
    requestRepaint();
  });
  m_animationTimer.setInterval(20);
  connect(&m_animationTimer, &QTimer::timeout, this, &LevelAndSpanHistogram::animationTick);
  // One shot, started when the pointer leaves the item; leaving again restarts the full delay.
  m_collapseTimer.setSingleShot(true);
  m_collapseTimer.setInterval(1000);
  connect(&m_collapseTimer, &QTimer::timeout, this, &LevelAndSpanHistogram::collapseTimeout);
}

LevelAndSpanHistogram::~LevelAndSpanHistogram()
{
  // The base class's destruction calls only its own releaseResources: the
  // nodes this item keeps detached go to a render job here.
  std::vector<QSGNode*> owned;
  CollectOwnedNodes(owned);
  DisposeNodes(window(), std::move(owned));
}

// An empty function brings back the real clock, so m_clock can be called without a check.
void LevelAndSpanHistogram::setClock(std::function<Clock::time_point()> clock)
{
  m_clock = clock ? std::move(clock) : [] { return Clock::now(); };
}

// ---------------------------------------------------------------------------
// Properties

void LevelAndSpanHistogram::setDocument(QObject* document)
{
  if (document == m_document)
    return;
  // The old document's connections go first; otherwise its signals would go on asking for repaints
  // of a document no longer shown.
  m_documentConnections.DisconnectAll();
  m_document = document;
  ConnectDocument();
  Q_EMIT documentChanged();
  // The isotherms shown are the new document's from the start.
  rebuildIsotherms();
  requestRepaint();
}

void LevelAndSpanHistogram::ConnectDocument()
{
  // Signals are connected by name, so the document needs no particular class. The parts such as
  // the enhancement and the segmentation are looked up at this moment, and the connections belong
  // to the objects found then.
  QObject* document = m_document.data();
  if (document == nullptr)
    return;
  for (const char* signal : {"paletteIndexChanged", "unitChanged"})
    m_documentConnections.Connect(document, signal, this, "requestRepaint");
  m_documentConnections.Connect(document, "destroyed", this, "rebuildIsotherms");
  m_documentConnections.Connect(ObjectProperty(document, "palettes"), "paletteNamesChanged", this, "requestRepaint");
  for (const char* signal :
       {"histogramChanged", "levelAndSpanChanged", "levelAndSpanMinChanged", "levelAndSpanMaxChanged"})
    m_documentConnections.Connect(ImageEnhancement(), signal, this, "requestRepaint");
  for (const char* signal : {"enabledChanged", "minValueChanged", "maxValueChanged"})
    m_documentConnections.Connect(Segmentation(), signal, this, "requestRepaint");
  m_documentConnections.Connect(RoiList(), "roisChanged", this, "rebuildIsotherms");
}

QObject* LevelAndSpanHistogram::ImageEnhancement() const
{
  return ObjectProperty(m_document.data(), "imageEnhancement");
}

QObject* LevelAndSpanHistogram::Segmentation() const
{
  return ObjectProperty(m_document.data(), "segmentation");
}

QObject* LevelAndSpanHistogram::RoiList() const
{
  return ObjectProperty(m_document.data(), "rois");
}

void LevelAndSpanHistogram::setShowColorBar(bool show)
{
  if (show == m_showColorBar)
    return;
  m_showColorBar = show;
  Q_EMIT showColorBarChanged();
  if (!show) {
    // Hiding the bar collapses the strip at once, without an animation, and stops a running one so
    // that no later tick works on a hidden strip.
    m_expansion = Collapsed;
    m_animationStart.reset();
    m_animationTimer.stop();
    m_scrollPosition = 0;
    // With the strip gone, the handles and band can be hit again, so the target under a resting
    // pointer is found anew without waiting for a move.
    if (m_lastHover)
      HoverUpdate(*m_lastHover);
  } else {
    m_rebuild = true;
  }
  requestRepaint();
}

void LevelAndSpanHistogram::setKeepExpanded(bool keep)
{
  if (keep == m_keepExpanded)
    return;
  m_keepExpanded = keep;
  Q_EMIT keepExpandedChanged();
  if (keep)
    Expand();
  else
    Collapse();
}

void LevelAndSpanHistogram::setNumberFormat(const QString& format)
{
  // Only the first character counts, and an empty format means 'f'. Going from "g" to "g6"
  // therefore changes and announces nothing.
  const char value = format.isEmpty() ? 'f' : format.at(0).toLatin1();
  if (value == m_numberFormat)
    return;
  m_numberFormat = value;
  Q_EMIT numberFormatChanged();
  requestRepaint();
}

void LevelAndSpanHistogram::setNumberPrecision(int precision)
{
  if (precision == m_numberPrecision)
    return;
  m_numberPrecision = precision;
  Q_EMIT numberPrecisionChanged();
  requestRepaint();
}

// Both calls are needed: polish() brings updatePolish, which refreshes m_scene, and update()
// brings updatePaintNode, which shows it. With update() alone the old layout would be painted
// again.
void LevelAndSpanHistogram::requestRepaint()
{
  polish();
  update();
}

void LevelAndSpanHistogram::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size())
    requestRepaint();
}

LevelAndSpanHistogram::SState LevelAndSpanHistogram::state() const
{
  SState s;
  s.expansion = m_expansion;
  s.rowCount = m_rowCount;
  s.scrollPosition = m_scrollPosition;
  s.axisLow = m_axisLow;
  s.axisHigh = m_axisHigh;
  s.labelCount = m_labelCount;
  s.labelPicture = m_scene.labels.size();
  s.levelAndSpanBand = m_levelAndSpanBand;
  s.leftZone = m_leftZone;
  s.rightZone = m_rightZone;
  s.segmentationBand = m_segmentationBand;
  s.scrollThumb = m_scrollThumbRect;
  s.hover = m_hover;
  s.press = m_press;
  s.collapseTimerActive = m_collapseTimer.isActive();
  s.animationTimerActive = m_animationTimer.isActive();
  s.animationStarted = m_animationStart.has_value();
  for (const SIsothermEntry& entry : m_isotherms)
    s.isotherms.push_back({entry.roi.data(), entry.row, entry.shown, entry.displayed[RectBand], entry.collapsed[RectBand]});
  return s;
}

// ---------------------------------------------------------------------------
// Layout, on the interface thread

LevelAndSpanHistogram::SInputs LevelAndSpanHistogram::ReadInputs() const
{
  // Only a run through to the end marks the inputs drawable. A missing document or enhancement, an
  // empty value list or an end that is not finite returns early, and updatePolish then lays out
  // nothing.
  SInputs in;
  const QObject* enhancement = ImageEnhancement();
  if (m_document == nullptr || enhancement == nullptr)
    return in;
  const std::vector<double> values = NumberList(enhancement->property("histogramValues"));
  if (values.empty())
    return in;
  // Of the value list only the two ends are used; LayOutHistogram spaces the bins evenly between
  // them.
  in.first = values.front();
  in.last = values.back();
  in.counts = NumberList(enhancement->property("histogramCounts"));
  in.colorIndexes = NumberList(enhancement->property("histogramColors"));
  in.levelAndSpanMin = DoubleProperty(enhancement, "levelAndSpanMin");
  in.levelAndSpanMax = DoubleProperty(enhancement, "levelAndSpanMax");
  if (!Finite(in.first) || !Finite(in.last) || !Finite(in.levelAndSpanMin) || !Finite(in.levelAndSpanMax))
    return in;

  // Black stands in for every colour when the document has no palette or the palette gives no
  // render colours.
  in.palette.fill(QColor(0, 0, 0, 255));
  reduce::SRenderColors colors;
  const std::shared_ptr<const reduce::CPalette> palette = DocumentPalette(m_document.data());
  if (palette != nullptr && palette->GetRenderColors(colors)) {
    for (size_t i = 0; i < in.palette.size(); ++i)
      in.palette[i] = QColor(colors.table[i].r, colors.table[i].g, colors.table[i].b, 255);
  }
  const QObject* segmentation = Segmentation();
  in.segmentationEnabled = BoolProperty(segmentation, "enabled");
  in.segmentationMin = DoubleProperty(segmentation, "minValue");
  in.segmentationMax = DoubleProperty(segmentation, "maxValue");
  in.drawable = true;
  return in;
}

// Maps a value to an x position in the item. On an axis from 10 to 30 and a width of 200, the
// value 15 lies at 50. Values outside the axis give positions outside the item. The ends must
// differ, which updatePolish checks before storing them.
double LevelAndSpanHistogram::X(double value) const
{
  return width() * (value - m_axisLow) / (m_axisHigh - m_axisLow);
}

void LevelAndSpanHistogram::updatePolish()
{
  const SInputs in = ReadInputs();
  ReadIsotherms();
  if (!in.drawable) {
    // updatePaintNode then hands back the old node tree untouched, so the last picture stays on
    // screen until there is something to draw again.
    m_scene.drawn = false;
    return;
  }

  // The axis: what the histogram and the window cover (and, on the colour
  // bar, the strip's ranges), with a margin; it only grows during a drag.
  double lo = std::min(in.levelAndSpanMin, in.first);
  double hi = std::max(in.levelAndSpanMax, in.last);
  if (m_showColorBar)
    WidenAxisForStrip(in, lo, hi);
  // The margin is a tenth of the range on each side: 20 to 40 becomes 18 to 42. A range of no
  // width takes a tenth of its value instead, so 50 alone gives 45 to 55, and zero alone gives -1
  // to 1.
  double margin = (hi - lo) * kAxisMargin;
  if (margin == 0)
    margin = std::max(std::abs(lo), std::abs(hi)) * kAxisMargin;
  if (margin == 0)
    margin = 1;
  double axisLow = lo - margin;
  double axisHigh = hi + margin;
  // If the axis shrank while the button is down, the value scale under the pointer would tighten
  // with the very window being dragged.
  if (m_press.kind != HitNone) {
    axisLow = std::min(axisLow, m_axisLow);
    axisHigh = std::max(axisHigh, m_axisHigh);
  }
  // The difference is tested as well as the ends, since two finite ends can be too far apart for a
  // double: -1e308 and 1e308 differ by infinity. X() divides by this difference.
  if (!Finite(axisLow) || !Finite(axisHigh) || !Finite(axisHigh - axisLow) || !(axisHigh > axisLow)) {
    m_scene.drawn = false;
    return;
  }
  const bool axisChanged = axisLow != m_axisLow || axisHigh != m_axisHigh;
  m_axisLow = axisLow;
  m_axisHigh = axisHigh;

  // The order matters. The axis is stored first because all three steps depend on it, and the
  // labels come first because their text height decides the histogram and colour bar areas that
  // the next step reads.
  LayOutLabels(width());
  LayOutHistogram(in);
  LayOutStrip(in, axisChanged);

  // The level-and-span highlight: on the zone or band pressed, or hovered
  // while nothing is pressed.
  const SHit& target = m_press.kind != HitNone ? m_press : m_hover;
  m_scene.highlightShown = false;
  if (target.kind == HitLevelAndSpan) {
    m_scene.highlightShown = true;
    if (target.part == PartLowHandle) {
      m_scene.highlight = m_leftZone;
      m_scene.highlightColor = kZoneHighlight;
    } else if (target.part == PartHighHandle) {
      m_scene.highlight = m_rightZone;
      m_scene.highlightColor = kZoneHighlight;
    } else {
      m_scene.highlight = m_levelAndSpanBand;
      m_scene.highlightColor = kBandHighlight;
    }
  }
  m_scene.drawn = true;
}

void LevelAndSpanHistogram::LayOutLabels(double labelRowWidth)
{
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Any precision may be set as a property; here it is held to 0 to 17 digits before it reaches
  // the number formatting.
  const int precision = std::clamp(m_numberPrecision, 0, kMaxPrecision);
  const auto text = [&](double value) { return locale.toString(value, m_numberFormat, precision); };
  const QFont font = QGuiApplication::font();
  const auto layOut = [&font](QTextLayout& layout) {
    layout.setFont(font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The line is made far wider than any label, so the text does not wrap and its natural width
    // measures the whole number.
    if (line.isValid())
      line.setLineWidth(1e6);
    layout.endLayout();
    return line;
  };

  // The two ends give the row's height and the label pitch.
  double rowHeight = 0;
  double widest = 0;
  for (double value : {m_axisLow, m_axisHigh}) {
    QTextLayout layout(text(value));
    const QTextLine line = layOut(layout);
    if (line.isValid()) {
      rowHeight = std::max(rowHeight, line.height());
      widest = std::max(widest, line.naturalTextWidth());
    }
  }
  const double colorBar = m_showColorBar ? kColorBarHeight : 0;
  // From top to bottom come the histogram, the colour bar, a gap and the label row. With height
  // 200, text height 16 and a colour bar of 26, the histogram gets 154, the bar reaches 180 and
  // the labels fill 184 to 200. An item too low for all this gets a histogram of height 0.
  const double histogramHeight = std::max(0.0, height() - (rowHeight + kLabelGap + colorBar));
  m_histogramArea = QRectF(0, 0, width(), histogramHeight);
  m_colorBarArea = QRectF(0, m_histogramArea.bottom(), width(), colorBar);
  m_labelRow = QRectF(0, m_histogramArea.bottom() + kLabelGap + colorBar, width(), rowHeight);

  // Each label gets two and a half times the width of the wider end text. With 40 as the widest,
  // the pitch is 100 and a row of 450 holds 4 labels, each centred in a slot of 112.5, the first
  // at 56.25.
  const double pitch = widest * kLabelPitch;
  const double count = pitch > 0 ? std::floor(m_labelRow.width() / pitch) : 0;
  // The count is limited while still a double, because converting a value beyond the range of int
  // is undefined.
  const int labels = Finite(count) ? int(std::clamp(count, 0.0, double(kMaxLabels))) : 0;
  m_labelCount = labels;
  std::vector<QString> texts;
  texts.reserve(size_t(labels));
  const double step = labels > 0 ? m_labelRow.width() / labels : 0;
  for (int k = 0; k < labels; ++k) {
    const double centre = k * step + step / 2;
    // The reverse of X(): the value whose position is the label's centre, so the text names the
    // point it stands under.
    texts.push_back(text(centre / m_labelRow.width() * (m_axisHigh - m_axisLow) + m_axisLow));
  }
  const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  // Laid out again only when a text, the width or the pixel ratio changed.
  if (texts == m_labelTexts && labelRowWidth == m_labelWidth && ratio == m_labelRatio &&
      m_scene.labelsRect.height() == rowHeight)
    return;
  m_labelTexts = texts;
  m_labelWidth = labelRowWidth;
  m_labelRatio = ratio;
  m_scene.labelsRect = m_labelRow;
  // The render side compares this number with its own and makes a new label texture only when they
  // differ.
  ++m_scene.labelsGeneration;
  // The picture is sized in device pixels and rounded up so that no edge is cut. At ratio 1.5 a
  // row of 300 needs 450 pixels; with the ratio set on the image, the painter still works in item
  // units from 0 to 300.
  const QSize pixels(int(std::ceil(m_labelRow.width() * ratio)), int(std::ceil(rowHeight * ratio)));
  if (labels == 0 || pixels.isEmpty()) {
    m_scene.labels = QImage();
    return;
  }
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(kLabelColor);
  for (int k = 0; k < labels; ++k) {
    QTextLayout layout(texts[size_t(k)]);
    const QTextLine line = layOut(layout);
    if (!line.isValid())
      continue;
    const double centre = k * step + step / 2;
    layout.draw(&painter, QPointF(centre - line.naturalTextWidth() / 2, 0));
  }
  painter.end();
  m_scene.labels = image;
}

void LevelAndSpanHistogram::LayOutHistogram(const SInputs& in)
{
  const QRectF& h = m_histogramArea;
  const QRectF& c = m_colorBarArea;
  const double firstX = X(in.first);
  const double lastX = X(in.last);
  const double w = (lastX - firstX) / kBins;
  // Both lists index every bin, or no bar is drawn.
  const bool bins = in.counts.size() >= size_t(kBins) && in.colorIndexes.size() >= size_t(kBins);
  const auto binColor = [&](int i) {
    const double index = in.colorIndexes[size_t(i)];
    // Fractions are cut, so 12.7 takes entry 12. An index outside the palette gives black, and so
    // does a NaN, for which both comparisons are false.
    return index >= 0 && index < 256 ? in.palette[size_t(index)] : QColor(0, 0, 0, 255);
  };

  const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  // Bars at the bottom of the histogram area, each capped by a dark row.
  CRectanglePicture bars(h, ratio);
  if (bins) {
    double maxCount = 0;
    for (int i = 0; i < kBins; ++i)
      maxCount = std::max(maxCount, in.counts[size_t(i)]);
    // When every bin is empty the largest count stays 0 and the loop does not run, which also
    // avoids dividing by it.
    for (int i = 0; maxCount > 0 && i < kBins; ++i) {
      const double count = in.counts[size_t(i)];
      // Written as a negation so that a NaN count is skipped along with zero and negative ones.
      if (!(count > 0))
        continue;
      const double left = firstX + i * w;
      // One unit is kept free above the fullest bar for its cap, and a bin with any count is at
      // least 1 high so that it stays visible. In an area 101 high with a maximum of 500, a count
      // of 250 gives 50, and a count of 1 gives 1 instead of 0.2.
      const double barHeight = std::max(1.0, count / maxCount * (h.height() - 1));
      bars.Fill(QRectF(left, h.bottom() - barHeight, w, barHeight), binColor(i));
      bars.Fill(QRectF(left, h.bottom() - barHeight - 1, w, 1), kCapColor);
    }
  }
  m_scene.bars = bars.Finish();
  m_scene.barsRect = bars.rect();

  m_scene.background = h;
  // Normalised because the document's minimum may lie above its maximum; the zones below rely on
  // left() being the left edge on screen.
  m_levelAndSpanBand =
      QRectF(QPointF(X(in.levelAndSpanMin), h.top()), QPointF(X(in.levelAndSpanMax), h.bottom())).normalized();
  m_scene.band = m_levelAndSpanBand;
  // The handle zones lie outside the band, one on each side, so that even a window of no width can
  // still be taken hold of and widened.
  m_leftZone = QRectF(m_levelAndSpanBand.left() - kZoneWidth, m_levelAndSpanBand.top(), kZoneWidth,
                      m_levelAndSpanBand.height());
  m_rightZone = QRectF(m_levelAndSpanBand.right(), m_levelAndSpanBand.top(), kZoneWidth, m_levelAndSpanBand.height());

  // The colour bar's cells: the first bin's colour up to the histogram, a
  // cell per bin, the last bin's colour beyond it.
  m_scene.colorBar = c;
  CRectanglePicture cells(m_showColorBar && bins ? c : QRectF(), ratio);
  if (m_showColorBar && bins) {
    // One unit of the bar's background stays visible above and below the cells, which leaves them
    // 24 of the bar's 26.
    const double top = c.top() + 1;
    const double cellHeight = std::max(0.0, c.height() - 2);
    cells.Fill(QRectF(QPointF(0, top), QPointF(firstX, top + cellHeight)).normalized(), binColor(0));
    for (int i = 0; i < kBins; ++i)
      cells.Fill(QRectF(firstX + i * w, top, w, cellHeight), binColor(i));
    cells.Fill(QRectF(QPointF(lastX, top), QPointF(width(), top + cellHeight)).normalized(), binColor(kBins - 1));
  }
  m_scene.colorBarCells = cells.Finish();
  m_scene.colorBarCellsRect = cells.rect();
  // Raised at each layout, so the bars and the colour bar cells are handed to the render side
  // again after every polish, unlike the labels.
  ++m_scene.picturesGeneration;
}

// ---------------------------------------------------------------------------
// Pointer

LevelAndSpanHistogram::SHit LevelAndSpanHistogram::HitTest(const QPointF& p, bool withExtensions) const
{
  // The thumb is tested first and counts only with more than two rows in a fully expanded strip;
  // during the animation it cannot be hit.
  if (m_rowCount > 2 && m_expansion == Expanded && m_scrollThumbRect.contains(p))
    return {HitScrollThumb, PartBand, -1};
  // While the strip is open, even partly, it takes the pointer in place of the window's handles
  // and band, which are then not tested at all.
  if (!(m_showColorBar && m_expansion != Collapsed)) {
    if (m_leftZone.contains(p))
      return {HitLevelAndSpan, PartLowHandle, -1};
    if (m_rightZone.contains(p))
      return {HitLevelAndSpan, PartHighHandle, -1};
    if (m_levelAndSpanBand.contains(p))
      return {HitLevelAndSpan, PartBand, -1};
  }
  if (!m_showColorBar)
    return {};
  return StripHitTest(p, withExtensions);
}

void LevelAndSpanHistogram::UpdateCursor()
{
  // A pressed target decides the cursor even after the pointer has left it, so the shape does not
  // flicker in the middle of a drag.
  const SHit& target = m_press.kind != HitNone ? m_press : m_hover;
  if (target.kind == HitLevelAndSpan)
    setCursor(target.part == PartBand ? Qt::OpenHandCursor : Qt::SplitHCursor);
  else
    unsetCursor();
}

void LevelAndSpanHistogram::HoverUpdate(const QPointF& p)
{
  if (m_showColorBar)
    StripHover(p);
  const SHit hit = HitTest(p, true);
  if (!(hit == m_hover)) {
    m_hover = hit;
    UpdateCursor();
    requestRepaint();
  }
  // Remembered so that the hover can be worked out again when the layout changes under a pointer
  // at rest, as setShowColorBar does.
  m_lastHover = p;
}

void LevelAndSpanHistogram::hoverEnterEvent(QHoverEvent* event)
{
  event->accept();
  if (!m_containsMouse) {
    m_containsMouse = true;
    Q_EMIT containsMouseChanged();
  }
  HoverUpdate(event->position());
}

void LevelAndSpanHistogram::hoverMoveEvent(QHoverEvent* event)
{
  event->accept();
  // During a drag the hover target stays frozen and only the position is noted.
  if (m_press.kind != HitNone)
    m_lastHover = event->position();
  else
    HoverUpdate(event->position());
}

void LevelAndSpanHistogram::hoverLeaveEvent(QHoverEvent* event)
{
  event->accept();
  // Only the hover is cleared. A press is kept, so a drag that runs out of the item goes on, and
  // UpdateCursor still shows the pressed target's cursor.
  if (!(m_hover == SHit{})) {
    m_hover = {};
    requestRepaint();
    UpdateCursor();
  }
  m_collapseTimer.start();
  m_lastHover.reset();
  if (m_containsMouse) {
    m_containsMouse = false;
    Q_EMIT containsMouseChanged();
  }
}

int LevelAndSpanHistogram::LevelAndSpanMode() const
{
  return IntProperty(ImageEnhancement(), "levelAndSpan", kModeFromImage);
}

void LevelAndSpanHistogram::SetManual()
{
  // Once the document is in manual mode this returns at once, so the many moves of one drag do not
  // announce the switch again.
  if (LevelAndSpanMode() == kModeManual)
    return;
  Q_EMIT levelAndSpanSetToManual();
  WriteProperty(ImageEnhancement(), "levelAndSpan", kModeManual);
}

void LevelAndSpanHistogram::mousePressEvent(QMouseEvent* event)
{
  // An ignored press is offered to the items below, and this item gets no moves for it.
  if (event->button() != Qt::LeftButton || m_document == nullptr) {
    event->ignore();
    return;
  }
  event->accept();
  const QPointF p = event->position();
  // A press that opens the strip ends here and does not begin a drag, so the moves after it find
  // no new target.
  if (m_showColorBar && StripPressStartsExpansion(p))
    return;
  const SHit hit = HitTest(p, false);
  const bool changed = !(hit == m_press);
  m_press = hit;
  if (hit.kind == HitNone) {
    if (changed)
      requestRepaint();
    if (m_showColorBar)
      StripPress(p);
    return;
  }
  // The scroll thumb is dragged up and down, everything else sideways, so one number is enough for
  // the starting point.
  m_pressCoordinate = hit.kind == HitScrollThumb ? p.y() : p.x();
  if (hit.kind == HitLevelAndSpan) {
    const QObject* enhancement = ImageEnhancement();
    // The moves add their whole offset to these starting values instead of to the current ones.
    // Rounding does not add up that way, and a handle pushed against its limit comes back when the
    // pointer does.
    m_pressLow = DoubleProperty(enhancement, "levelAndSpanMin");
    m_pressHigh = DoubleProperty(enhancement, "levelAndSpanMax");
  } else {
    StripPress(p);
  }
  if (changed)
    requestRepaint();
  UpdateCursor();
  forceActiveFocus(Qt::MouseFocusReason);
}

void LevelAndSpanHistogram::mouseMoveEvent(QMouseEvent* event)
{
  if (m_press.kind == HitNone || m_document == nullptr) {
    event->ignore();
    return;
  }
  event->accept();
  const QPointF p = event->position();
  // Too narrow an item moves nothing.
  const double span = width() - 2;
  // Pixels become value units: an axis spanning 240 in an item 402 wide gives 0.6 per pixel, so 10
  // pixels to the right add 6.
  const double offset = span > 0 ? (m_axisHigh - m_axisLow) / span * (p.x() - m_pressCoordinate) : 0.0;
  if (m_press.kind != HitLevelAndSpan) {
    StripMove(p, offset);
    return;
  }
  // The mode switches on a move, not on the press, so a plain click on a handle leaves it as it
  // was.
  SetManual();
  QObject* enhancement = ImageEnhancement();
  switch (m_press.part) {
  case PartLowHandle:
    // A handle stops at the other end as it was when pressed. With a window of 20 to 40, an offset
    // of 25 sets the minimum to 40, not 45.
    WriteProperty(enhancement, "levelAndSpanMin", std::min(m_pressLow + offset, m_pressHigh));
    break;
  case PartBand:
    // Both ends get the same offset without a limit, so the window keeps its width while it moves.
    WriteProperty(enhancement, "levelAndSpanMax", m_pressHigh + offset);
    WriteProperty(enhancement, "levelAndSpanMin", m_pressLow + offset);
    break;
  case PartHighHandle:
    WriteProperty(enhancement, "levelAndSpanMax", std::max(m_pressHigh + offset, m_pressLow));
    break;
  default:
    break;
  }
}

void LevelAndSpanHistogram::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  if (m_press.kind == HitNone)
    return;
  if (m_press.kind == HitIsotherm)
    m_rebuild = true;
  // With the press gone, updatePolish no longer holds the axis open, so the repaint below may
  // narrow it back to its contents.
  m_press = {};
  UpdateCursor();
  requestRepaint();
}

void LevelAndSpanHistogram::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (m_document == nullptr) {
    event->ignore();
    return;
  }
  event->accept();
  // When the window already follows the image, nothing is written and no signal is sent.
  if (LevelAndSpanMode() == kModeFromImage)
    return;
  Q_EMIT levelAndSpanSetToFromImage();
  WriteProperty(ImageEnhancement(), "levelAndSpan", kModeFromImage);
}

void LevelAndSpanHistogram::wheelEvent(QWheelEvent* event)
{
  if (m_document == nullptr) {
    event->ignore();
    return;
  }
  event->accept();
  // Fractions of a notch count too (touchpads).
  const double notches = event->angleDelta().y() / kWheelStep;
  if (notches == 0)
    return;
  if (m_expansion != Collapsed) {
    StripWheel(notches);
    return;
  }
  QObject* enhancement = ImageEnhancement();
  const double low = DoubleProperty(enhancement, "levelAndSpanMin");
  const double high = DoubleProperty(enhancement, "levelAndSpanMax");
  // Each end moves by a tenth of the width per notch and the centre stays. With 20 to 40, one
  // notch up gives 18 to 42 and one notch down gives 22 to 38.
  const double step = (high - low) * notches * 0.1;
  // Checked before SetManual, so limits that cannot be used do not switch the mode either.
  if (!Finite(step))
    return;
  SetManual();
  WriteProperty(enhancement, "levelAndSpanMax", high + step);
  WriteProperty(enhancement, "levelAndSpanMin", low - step);
}

// ---------------------------------------------------------------------------
// Nodes, on the render thread

void LevelAndSpanHistogram::CollectOwnedNodes(std::vector<QSGNode*>& owned)
{
  // Afterwards the item knows no node at all: detached ones are in `owned` for the caller to
  // delete, and attached ones are left to the tree that owns them. Clearing m_tree drops pointers
  // without deleting anything.
  m_highlightNode.Release(owned);
  m_segmentationLowNode.Release(owned);
  m_segmentationHighNode.Release(owned);
  m_handleHighlightNode.Release(owned);
  m_scrollThumbNode.Release(owned);
  for (SIsothermEntry& entry : m_isotherms) {
    entry.bandNode.Release(owned);
    entry.extensionNode.Release(owned);
  }
  for (TKeptNode<RoundedRectangleNode>& node : m_droppedNodes)
    node.Release(owned);
  m_droppedNodes.clear();
  m_tree = {};
}

void LevelAndSpanHistogram::releaseResources()
{
  QQuickItem::releaseResources();
  if (window() == nullptr)
    return;
  std::vector<QSGNode*> owned;
  // This runs on the interface thread, where nodes must not be deleted, so the detached ones go to
  // a render job.
  CollectOwnedNodes(owned);
  DisposeNodes(window(), std::move(owned));
}

QSGNode* LevelAndSpanHistogram::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
  if (oldNode == nullptr && m_tree.root != nullptr) {
    // The scene graph deleted the tree, and the attached kept nodes with it.
    std::vector<QSGNode*> owned;
    // Unlike in releaseResources, the nodes can be deleted directly, because this is already the
    // render thread.
    CollectOwnedNodes(owned);
    for (QSGNode* node : owned)
      delete node;
  }
  // Isotherms that left the list: out of the tree, then deleted.
  for (TKeptNode<RoundedRectangleNode>& kept : m_droppedNodes) {
    std::vector<QSGNode*> owned;
    // With a tree present the node may still hang in it and has to be taken out before it is
    // deleted. Without one, only a detached node is left to delete.
    if (oldNode != nullptr)
      kept.Drop(owned);
    else
      kept.Release(owned);
    for (QSGNode* node : owned)
      delete node;
  }
  m_droppedNodes.clear();

  if (!m_scene.drawn)
    return oldNode;
  if (oldNode == nullptr) {
    oldNode = new QSGNode();
    BuildTree(oldNode);
  }
  SyncNodes();
  return m_tree.root;
}

// The order of the children is the drawing order: background and band, bars, labels, then the
// overlay with the highlight. SyncNodes appends the colour bar and the strip later, so they are
// drawn above these.
void LevelAndSpanHistogram::BuildTree(QSGNode* root)
{
  QQuickWindow* w = window();
  m_tree = {};
  m_tree.root = root;
  m_tree.background = new QSGNode();
  m_tree.background->appendChildNode(NewRectangle(w));
  m_tree.background->appendChildNode(NewRectangle(w));
  root->appendChildNode(m_tree.background);
  m_tree.bars = new QSGNode();
  root->appendChildNode(m_tree.bars);
  m_tree.labels = new QSGNode();
  root->appendChildNode(m_tree.labels);
  m_tree.overlay = new QSGNode();
  root->appendChildNode(m_tree.overlay);
}

void LevelAndSpanHistogram::SyncNodes()
{
  QQuickWindow* w = window();
  SetRectangle(RectangleChild(m_tree.background, 0), m_scene.background, kBackgroundColor);
  SetRectangle(RectangleChild(m_tree.background, 1), m_scene.band, kBandColor);
  const bool newPictures = m_tree.picturesGeneration != m_scene.picturesGeneration;
  m_tree.picturesGeneration = m_scene.picturesGeneration;
  if (m_tree.barsImage == nullptr) {
    // A new node enters the tree with its texture (below).
    m_tree.barsImage = w->createImageNode();
    ShowRectanglePicture(w, m_tree.barsImage, m_scene.bars, m_scene.barsRect);
    m_tree.bars->appendChildNode(m_tree.barsImage);
  } else if (newPictures) {
    ShowRectanglePicture(w, m_tree.barsImage, m_scene.bars, m_scene.barsRect);
  }

  if (m_tree.labelsGeneration != m_scene.labelsGeneration) {
    m_tree.labelsGeneration = m_scene.labelsGeneration;
    // With no label picture the node is removed altogether, since an image node may not stay in
    // the tree without a texture.
    if (m_scene.labels.isNull()) {
      if (m_tree.labelImage != nullptr) {
        m_tree.labels->removeChildNode(m_tree.labelImage);
        delete m_tree.labelImage;
        m_tree.labelImage = nullptr;
      }
    } else {
      // A new node enters the tree with its texture: the software renderer
      // reads the texture of every node it is told about.
      const bool added = m_tree.labelImage == nullptr;
      if (added)
        m_tree.labelImage = w->createImageNode();
      m_tree.labelImage->setTexture(w->createTextureFromImage(m_scene.labels, QQuickWindow::TextureHasAlphaChannel));
      // The node then deletes its old texture when it gets the next one; otherwise each new set of
      // labels would leave one behind.
      m_tree.labelImage->setOwnsTexture(true);
      m_tree.labelImage->setRect(m_scene.labelsRect);
      if (added)
        m_tree.labels->appendChildNode(m_tree.labelImage);
    }
  }

  if (m_scene.highlightShown) {
    QSGRectangleNode* highlight = m_highlightNode.Attach(m_tree.overlay, [w] { return NewRectangle(w); });
    SetRectangle(highlight, m_scene.highlight, m_scene.highlightColor);
  } else {
    m_highlightNode.Detach();
  }

  if (m_showColorBar) {
    // The bar's nodes are made when it is first shown. The cell picture is a child of the bar's
    // rectangle and so is drawn over its background.
    if (m_tree.colorBar == nullptr) {
      m_tree.colorBar = NewRectangle(w);
      m_tree.colorBarImage = w->createImageNode();
      ShowRectanglePicture(w, m_tree.colorBarImage, m_scene.colorBarCells, m_scene.colorBarCellsRect);
      m_tree.colorBar->appendChildNode(m_tree.colorBarImage);
      m_tree.root->appendChildNode(m_tree.colorBar);
      m_tree.strip = new QSGNode();
      m_tree.root->appendChildNode(m_tree.strip);
    } else if (newPictures) {
      ShowRectanglePicture(w, m_tree.colorBarImage, m_scene.colorBarCells, m_scene.colorBarCellsRect);
    }
    SetRectangle(m_tree.colorBar, m_scene.colorBar, kColorBarBackground);
  } else if (m_tree.colorBar != nullptr) {
    // The kept nodes leave the strip group first: the group goes with only
    // its own nodes.
    m_segmentationLowNode.Detach();
    m_segmentationHighNode.Detach();
    m_handleHighlightNode.Detach();
    for (SIsothermEntry& entry : m_isotherms) {
      entry.bandNode.Detach();
      entry.extensionNode.Detach();
    }
    m_tree.root->removeChildNode(m_tree.colorBar);
    m_tree.root->removeChildNode(m_tree.strip);
    // Deleting the bar also deletes the cell picture, its child, which is why that pointer is only
    // cleared below.
    delete m_tree.colorBar;
    delete m_tree.strip;
    m_tree.colorBar = nullptr;
    m_tree.colorBarImage = nullptr;
    m_tree.strip = nullptr;
  }
  // Called whether or not the bar is shown; while it is hidden, m_tree.strip is null.
  SyncStripNodes();
}

} // namespace qor::ir
