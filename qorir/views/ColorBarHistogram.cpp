/*
 * Draws a vertical colour bar with scale labels to its left and, on request, a histogram to its
 * right, and lets the mouse change the level limits. The limits, scale and counts live in the
 * document's enhancement object, which is reached by property name, as is the segmentation.
 * Signals of the document and of these objects call update(), after which updatePaintNode reads
 * the values again on the render thread and rebuilds only the pictures whose content differs from
 * the last pass. Mouse and wheel handlers write new limits back to the enhancement object after
 * switching it to manual mode; the repaint then follows from its signals.
 */
#include "qorir/views/ColorBarHistogram.h"

#include "qorir/display/PaletteListModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/views/RectanglePicture.h"
#include "qorir/views/RoiRenderer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSequentialIterable>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qor::ir {

namespace {

// Band j lies between scale values j and j + 1, so 256 bands need 257 values. The counts have one
// more entry at each end: 0 is below the scale, 1 to 256 are the bands and 257 is above it.
constexpr int kBands = 256;
constexpr int kScaleValues = 257;
constexpr int kScaleCounts = 258;
// Height in pixels of the zones at the top and bottom edge where a drag moves a single limit.
constexpr double kZone = 10.0;

// Frees a node tree of the render thread there.
class CDeleteNodeJob : public QRunnable
{
public:
  explicit CDeleteNodeJob(QSGNode* node) : m_node(node) {}
  void run() override { delete m_node; }

private:
  QSGNode* m_node;
};

// A numeric list property of any sequential form, as doubles.
std::vector<double> ToDoubles(const QVariant& value)
{
  std::vector<double> out;
  if (value.metaType() == QMetaType::fromType<QList<double>>()) {
    const QList<double> list = value.value<QList<double>>();
    out.assign(list.begin(), list.end());
    return out;
  }
  if (value.metaType() == QMetaType::fromType<QList<uint32_t>>()) {
    const QList<uint32_t> list = value.value<QList<uint32_t>>();
    out.assign(list.begin(), list.end());
    return out;
  }
  // A value that is no sequence gives an empty vector, whose length updatePaintNode then rejects.
  if (!value.canConvert<QSequentialIterable>())
    return out;
  const QSequentialIterable iterable = value.value<QSequentialIterable>();
  out.reserve(std::size_t(std::max<qsizetype>(iterable.size(), 0)));
  for (const QVariant& element : iterable)
    out.push_back(element.toDouble());
  return out;
}

QColor Blend(const QColor& a, const reduce::SRgb& b)
{
  // The mean of each channel, rounded down: 200 and 101 give 150.
  return QColor((a.red() + b.r) >> 1, (a.green() + b.g) >> 1, (a.blue() + b.b) >> 1);
}

// A bar's width: its share of the largest count, at least a pixel for a
// count that is not 0; 0 for all when nothing was counted.
double BarWidth(double count, double maxCount, double full, bool capped)
{
  if (!(maxCount > 0.0))
    return 0.0;
  // With 29 pixels for the largest count of 1000, a count of 5 would be 0.145 pixels wide and is
  // drawn as 1. Only the counts outside the scale need the cap: they are not part of the maximum
  // and can exceed it.
  double share = count / maxCount;
  if (capped)
    share = std::min(share, 1.0);
  double w = share * full;
  if (w < 1.0 && count != 0.0)
    w = 1.0;
  return w;
}

} // namespace

ColorBarHistogram::ColorBarHistogram(QQuickItem* parent) : QQuickItem(parent)
{
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  // Without this flag the scene graph does not call updatePaintNode.
  setFlag(ItemHasContents, true);
}

ColorBarHistogram::~ColorBarHistogram() = default;

// ---- Properties ----

void ColorBarHistogram::setDocument(DocumentModel* document)
{
  // A guarded pointer already reads null while its document is being
  // destroyed: the stored connections tell that a document was set.
  if (document == m_document && (document != nullptr || m_connections.isEmpty()))
    return;
  // The old connections go before the new document is stored; otherwise the later destruction of
  // the former document would reset this item to no document.
  for (const QMetaObject::Connection& c : std::as_const(m_connections))
    disconnect(c);
  m_connections.clear();
  m_document = document;
  Q_EMIT documentChanged();
  if (document != nullptr)
    connectDocument();
  update();
}

void ColorBarHistogram::connectDocument()
{
  DocumentModel* document = m_document;
  // A document that goes away leaves the bar without one: the render
  // thread must never read a dead document.
  m_connections.append(connect(document, &QObject::destroyed, this, [this] { setDocument(nullptr); }));
  m_connections.append(connect(document, &DocumentModel::paletteIndexChanged, this, &QQuickItem::update));
  m_connections.append(connect(document, &DocumentModel::unitChanged, this, &QQuickItem::update));
  // The two models are known only as QObject, so their signals are looked up by text and joined to
  // the update() slot through the meta-object.
  const QMetaMethod repaint = staticMetaObject.method(staticMetaObject.indexOfSlot("update()"));
  auto connectByName = [&](QObject* source, const char* signal) {
    if (source == nullptr)
      return;
    const int index = source->metaObject()->indexOfSignal(signal);
    // A model without the named signal is passed over; it just causes no repaint for it.
    if (index >= 0)
      m_connections.append(connect(source, source->metaObject()->method(index), this, repaint));
  };
  QObject* levels = enhancement();
  for (const char* signal :
       {"scaleChanged()", "levelAndSpanChanged()", "levelAndSpanMinChanged()", "levelAndSpanMaxChanged()"})
    connectByName(levels, signal);
  QObject* segments = segmentation();
  for (const char* signal : {"enabledChanged()", "minValueChanged()", "maxValueChanged()"})
    connectByName(segments, signal);
}

void ColorBarHistogram::setShowHistogram(bool show)
{
  if (show == m_showHistogram)
    return;
  m_showHistogram = show;
  Q_EMIT showHistogramChanged();
  update();
}

void ColorBarHistogram::setNumberFormatText(const QString& format)
{
  if (format.size() != 1)
    return;
  // A character outside Latin-1 becomes 0 and so matches none of the letters. The accepted letter
  // is later handed to QLocale::toString for the labels.
  const char letter = format.at(0).toLatin1();
  if (letter == 'e' || letter == 'E' || letter == 'f' || letter == 'g' || letter == 'G')
    setNumberFormat(letter);
}

void ColorBarHistogram::setNumberFormat(char format)
{
  if (format == m_numberFormat)
    return;
  m_numberFormat = format;
  Q_EMIT numberFormatChanged();
  update();
}

void ColorBarHistogram::setNumberPrecision(int precision)
{
  if (precision == m_numberPrecision)
    return;
  // Stored as given; it is clamped only when the labels are made.
  m_numberPrecision = precision;
  Q_EMIT numberPrecisionChanged();
  update();
}

void ColorBarHistogram::setMinColorBarValue(double value)
{
  if (value == m_minColorBarValue)
    return;
  // No repaint is asked for: the limit is not drawn, it only bounds what a drag or the wheel may
  // set. The same holds for the upper one.
  m_minColorBarValue = value;
  Q_EMIT minColorBarValueChanged();
}

void ColorBarHistogram::setMaxColorBarValue(double value)
{
  if (value == m_maxColorBarValue)
    return;
  m_maxColorBarValue = value;
  Q_EMIT maxColorBarValueChanged();
}

// ---- The document's models ----

QObject* ColorBarHistogram::enhancement() const
{
  return m_document != nullptr ? m_document->property("imageEnhancement").value<QObject*>() : nullptr;
}

QObject* ColorBarHistogram::segmentation() const
{
  return m_document != nullptr ? m_document->property("segmentation").value<QObject*>() : nullptr;
}

int ColorBarHistogram::levelAndSpanMode() const
{
  QObject* levels = enhancement();
  // Without an enhancement object the mode reads as taken from the image.
  return levels != nullptr ? levels->property("levelAndSpan").toInt() : kFromImage;
}

void ColorBarHistogram::setLevelAndSpanMode(int mode)
{
  if (QObject* levels = enhancement())
    levels->setProperty("levelAndSpan", mode);
}

double ColorBarHistogram::levelValue(const char* name) const
{
  QObject* levels = enhancement();
  return levels != nullptr ? levels->property(name).toDouble() : 0.0;
}

void ColorBarHistogram::setLevelValue(const char* name, double value)
{
  if (QObject* levels = enhancement())
    levels->setProperty(name, value);
}

// ---- Input ----

int ColorBarHistogram::zoneOf(double y) const
{
  const QRectF r = boundingRect();
  // Zone 1 moves the maximum, 3 the minimum and 2 both; 0 is kept for no zone. At a height of 200,
  // y = 5 is zone 1, y = 100 zone 2 and y = 195 zone 3. In an item lower than 20 pixels the top
  // zone wins where the two overlap.
  if (y < r.top() + kZone)
    return 1;
  if (y > r.bottom() - kZone)
    return 3;
  return 2;
}

void ColorBarHistogram::updateCursor()
{
  // The zone of a running drag goes before the hovered one, so the cursor keeps its shape when the
  // pointer leaves the zone where the drag began.
  const int zone = m_dragZone != 0 ? m_dragZone : m_hoverZone;
  if (zone == 1 || zone == 3)
    setCursor(Qt::SplitVCursor);
  else if (zone == 2)
    setCursor(Qt::OpenHandCursor);
  else
    unsetCursor();
}

void ColorBarHistogram::hoverEnterEvent(QHoverEvent* event)
{
  hoverMoveEvent(event);
}

void ColorBarHistogram::hoverMoveEvent(QHoverEvent* event)
{
  const int zone = zoneOf(event->position().y());
  if (zone != m_hoverZone) {
    m_hoverZone = zone;
    updateCursor();
  }
}

void ColorBarHistogram::hoverLeaveEvent(QHoverEvent*)
{
  if (m_hoverZone != 0) {
    m_hoverZone = 0;
    updateCursor();
  }
}

void ColorBarHistogram::mousePressEvent(QMouseEvent* event)
{
  event->accept();
  if (m_document == nullptr)
    return;
  // The position and both limits at the press are the base of the whole drag: each move is
  // computed from them and not from the move before, so rounding does not add up and a limit held
  // at a bound comes back when the pointer does.
  m_pressY = event->position().y();
  m_pressMin = levelValue("levelAndSpanMin");
  m_pressMax = levelValue("levelAndSpanMax");
  m_dragZone = zoneOf(m_pressY);
  forceActiveFocus(Qt::MouseFocusReason);
}

void ColorBarHistogram::mouseMoveEvent(QMouseEvent* event)
{
  event->accept();
  if (m_document == nullptr || m_dragZone == 0)
    return;
  const double bandHeight = height() - 2.0;
  if (!(bandHeight > 0.0))
    return;
  // Value per pixel times the way upward, the two pixels of frame left out. With limits 20 and 40
  // and a height of 202, moving up by 50 pixels gives 20 / 200 * 50 = 5: the maximum becomes 45 in
  // zone 1, the minimum 25 in zone 3, and in zone 2 the limits become 25 and 45.
  const double a = (m_pressMax - m_pressMin) / bandHeight * (m_pressY - event->position().y());
  if (!std::isfinite(a))
    return;
  // A limit that is not a number limits nothing.
  const double lower = std::isfinite(m_minColorBarValue) ? m_minColorBarValue : -std::numeric_limits<double>::infinity();
  const double upper = std::isfinite(m_maxColorBarValue) ? m_maxColorBarValue : std::numeric_limits<double>::infinity();
  // Read before the switch, so that the signal below is sent only when the mode was another one,
  // not on every move of a drag.
  const int before = levelAndSpanMode();
  setLevelAndSpanMode(kManual);
  if (m_dragZone == 1) {
    const double newMax = m_pressMax + a;
    // Held at the upper bound, and at the minimum of the press from below, so that pulling the
    // maximum down cannot take it past the minimum.
    setLevelValue("levelAndSpanMax", newMax > upper ? upper : std::max(newMax, m_pressMin));
  } else if (m_dragZone == 3) {
    const double newMin = m_pressMin + a;
    setLevelValue("levelAndSpanMin", newMin < lower ? lower : std::min(newMin, m_pressMax));
  } else {
    const double newMin = m_pressMin + a;
    // Both limits shift by the same amount, which keeps the span, as long as neither would pass
    // its bound. Otherwise only the limit that meets its bound is written.
    if (newMin < lower) {
      setLevelValue("levelAndSpanMin", lower);
    } else if (m_pressMax + a > upper) {
      setLevelValue("levelAndSpanMax", upper);
    } else {
      setLevelValue("levelAndSpanMax", m_pressMax + a);
      setLevelValue("levelAndSpanMin", newMin);
    }
  }
  if (before != kManual)
    Q_EMIT levelAndSpanSetToManual();
}

void ColorBarHistogram::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  if (m_dragZone != 0) {
    // Zone 0 ends the drag, and the cursor follows the hovered zone again.
    m_dragZone = 0;
    updateCursor();
  }
}

void ColorBarHistogram::mouseDoubleClickEvent(QMouseEvent* event)
{
  event->accept();
  if (m_document == nullptr)
    return;
  const int before = levelAndSpanMode();
  setLevelAndSpanMode(kFromImage);
  if (before != kFromImage)
    Q_EMIT levelAndSpanSetToFromImage();
}

void ColorBarHistogram::wheelEvent(QWheelEvent* event)
{
  event->accept();
  if (m_document == nullptr)
    return;
  const double span = levelValue("levelAndSpanMax") - levelValue("levelAndSpanMin");
  const int before = levelAndSpanMode();
  setLevelAndSpanMode(kManual);
  // Qt reports 120 per wheel notch, and each notch moves both limits by a tenth of the span: 20 to
  // 40 becomes 18 to 42 for one notch away from the user. Ten notches toward the user would give
  // -20, are held at -8 by the line below, and leave 28 to 32.
  double a = span * (event->angleDelta().y() / 120.0) * 0.1;
  // Many notches toward the user in one event narrow the span to a fifth
  // at most: it never collapses or turns over.
  if (span > 0.0)
    a = std::max(a, -0.4 * span);
  if (std::isfinite(a)) {
    // Kept within the bar's limits as a drag is: notch after notch would
    // otherwise widen the span to infinity and the limits to NaN.
    const double lower = std::isfinite(m_minColorBarValue) ? m_minColorBarValue : -std::numeric_limits<double>::max();
    const double upper = std::isfinite(m_maxColorBarValue) ? m_maxColorBarValue : std::numeric_limits<double>::max();
    // The inner maximum keeps the range valid for std::clamp, which requires its low end not to
    // exceed its high end, even if the two bounds are crossed. Unlike in a drag, a missing bound
    // is the largest finite number, so that a sum that overflows is brought back to a finite
    // value.
    setLevelValue("levelAndSpanMax", std::clamp(levelValue("levelAndSpanMax") + a, lower, std::max(lower, upper)));
    setLevelValue("levelAndSpanMin", std::clamp(levelValue("levelAndSpanMin") - a, lower, std::max(lower, upper)));
  }
  if (before != kManual)
    Q_EMIT levelAndSpanSetToManual();
}

// ---- Painting (render thread) ----

QSGNode* ColorBarHistogram::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
  // Qt calls this while the GUI thread is blocked, which is what allows the document and its
  // models to be read from the render thread. Returning the old node leaves the last picture in
  // place.
  QObject* levels = enhancement();
  if (m_document == nullptr || levels == nullptr || window() == nullptr)
    return oldNode;
  const std::vector<double> scale = ToDoubles(levels->property("scaleValues"));
  const std::vector<double> counts = ToDoubles(levels->property("scaleCounts"));
  // A scale of another length is not one this bar can show.
  if (scale.size() != std::size_t(kScaleValues) || counts.size() != std::size_t(kScaleCounts))
    return oldNode;

  // Colours of the bar (blended where the segmentation leaves a band out)
  // and of the histogram (always plain).
  std::array<QColor, kBands> barColour;
  std::array<QColor, kBands> histColour;
  // Black stays when no palette is selected or it yields no colours.
  barColour.fill(QColor(0, 0, 0));
  histColour.fill(QColor(0, 0, 0));
  const int paletteIndex = m_document->paletteIndex();
  std::shared_ptr<const reduce::CPalette> palette;
  if (paletteIndex >= 0) {
    if (PaletteListModel* list = m_document->palettes())
      palette = list->paletteAt(paletteIndex);
  }
  reduce::SRenderColors colours{};
  if (palette != nullptr && palette->GetRenderColors(colours)) {
    QObject* segments = segmentation();
    const bool segmented = segments != nullptr && segments->property("enabled").toBool();
    const double segMin = segments != nullptr ? segments->property("minValue").toDouble() : 0.0;
    const double segMax = segments != nullptr ? segments->property("maxValue").toDouble() : 0.0;
    for (int j = 0; j < kBands; ++j) {
      const reduce::SRgb& c = colours.table[std::size_t(j)];
      histColour[std::size_t(j)] = barColour[std::size_t(j)] = QColor(c.r, c.g, c.b);
      if (!segmented)
        continue;
      // Only a band that lies wholly outside the segment is blended: its upper edge is below the
      // minimum, or its lower edge above the maximum. With a minimum of 25, a band from 24.9 to 25
      // keeps its plain colour and one from 24.8 to 24.9 does not.
      if (segMin > scale[std::size_t(j) + 1])
        barColour[std::size_t(j)] = Blend(barColour[std::size_t(j)], colours.slots[0]);
      else if (segMax < scale[std::size_t(j)])
        barColour[std::size_t(j)] = Blend(barColour[std::size_t(j)], colours.slots[1]);
    }
  }

  QQuickWindow* win = window();
  QSGNode* root = oldNode;
  if (root == nullptr) {
    // The children are found by position below: 0 holds the labels, 1 is the frame of the bar, 2
    // the histogram's background if shown. A new tree has no pictures, so what is remembered of
    // the last ones is dropped to have them painted again.
    root = new QSGNode();
    root->appendChildNode(new QSGNode());
    root->appendChildNode(win->createRectangleNode());
    m_labelTexts.clear();
    m_labelSize = QSizeF();
    m_bandsPainted = false;
  }
  // Being the last child, the histogram can come and go without moving the other two.
  if (m_showHistogram && root->childCount() < 3) {
    root->appendChildNode(win->createRectangleNode());
    m_rowsPainted = false;
  } else if (!m_showHistogram && root->childCount() >= 3) {
    QSGNode* background = root->childAtIndex(2);
    // Taken out of the tree first, so that the job deletes nodes the scene no longer reaches; the
    // picture node below it goes with it.
    root->removeChildNode(background);
    win->scheduleRenderJob(new CDeleteNodeJob(background), QQuickWindow::BeforeSynchronizingStage);
    // Jobs of that stage run when the window next renders.
    win->update();
  }

  // Layout.
  const QRectF r = boundingRect();
  // Laid out from the right edge: 30 pixels of histogram if shown, 18 of bar, the rest for labels.
  // A width of 100 gives labels from 0 to 52, the bar to 70 and the histogram to 100; without the
  // histogram the bar takes 82 to 100.
  const double g = m_showHistogram ? 30.0 : 0.0;
  const QRectF hist(r.right() - g, r.top(), 30.0, r.height());
  const QRectF bar(r.right() - (g + 18.0), r.top(), 18.0, r.height());
  const QRectF lab(r.left(), r.top(), r.width() - (g + 18.0), r.height());
  SDrawn next;
  next.frame = bar;
  next.histogram = m_showHistogram;
  if (m_showHistogram)
    next.background = hist;

  // The first band, one pixel inside the bar so that the white frame shows around all bands. At a
  // height of 258 each band is exactly one pixel high; other heights give fractions.
  QRectF m = bar.adjusted(1.0, 1.0, -1.0, -1.0);
  const double t = m.height() / kBands;
  m.setHeight(t);
  QRectF o = hist.adjusted(0.0, 1.0, -1.0, -1.0);
  o.setHeight(t);
  // Counts 0 and 257, outside the scale, are left out: many values beyond the limits would
  // otherwise shrink every bar within them.
  double maxCount = 0.0;
  for (int k = 1; k <= kBands; ++k)
    maxCount = std::max(maxCount, counts[std::size_t(k)]);
  const double full = hist.width() - 1.0;
  const QColor tick(64, 64, 64);
  for (int b = 0; b < kBands; ++b) {
    // Bands are placed from the top down while scale and palette run upward: b = 0 takes colour
    // 255 and count 256, b = 255 takes colour 0 and count 1.
    const int j = 255 - b;
    const int k = 256 - b;
    next.bandColors[std::size_t(b)] = barColour[std::size_t(j)];
    next.bands[std::size_t(b)] = m;
    m.translate(0.0, t);
    if (!m_showHistogram)
      continue;
    const double count = counts[std::size_t(k)];
    const double w = BarWidth(count, maxCount, full, false);
    // Two entries per band, the bar and the dark tick at its end, from 2 and 3 for the top band to
    // 512 and 513 for the bottom one. Entries 0 and 1 are for the count above the scale, 514 and
    // 515 for the one below.
    next.rowColors[std::size_t(2 + 2 * b)] = histColour[std::size_t(j)];
    next.rows[std::size_t(2 + 2 * b)] = QRectF(o.left(), o.top(), w, t);
    next.rowColors[std::size_t(3 + 2 * b)] = tick;
    next.rows[std::size_t(3 + 2 * b)] = QRectF(o.left() + w, o.top(), count != 0.0 ? 1.0 : 0.0, t);
    o.translate(0.0, t);
  }
  if (m_showHistogram) {
    // The counts beyond the scale become lines one pixel high at the top and bottom edge, in the
    // colour of the nearest band. Five times the largest band count still fills just the 29
    // pixels.
    const double above = counts[257];
    const double below = counts[0];
    const double wAbove = BarWidth(above, maxCount, full, true);
    const double wBelow = BarWidth(below, maxCount, full, true);
    next.rowColors[0] = histColour[255];
    next.rows[0] = QRectF(hist.left(), hist.top(), wAbove, 1.0);
    next.rowColors[1] = tick;
    next.rows[1] = QRectF(hist.left() + wAbove, hist.top(), above != 0.0 ? 1.0 : 0.0, t);
    next.rowColors[514] = histColour[0];
    next.rows[514] = QRectF(hist.left(), hist.bottom() - 1.0, wBelow, 1.0);
    next.rowColors[515] = tick;
    next.rows[515] = QRectF(hist.left() + wBelow, hist.bottom() - 1.0, below != 0.0 ? 1.0 : 0.0, t);
  }

  // The pictures, painted again only when what they show changed.
  const qreal ratio = win->effectiveDevicePixelRatio();
  auto* frame = static_cast<QSGRectangleNode*>(root->childAtIndex(1));
  frame->setRect(bar);
  frame->setColor(QColor(255, 255, 255));
  // The flag covers a new tree, whose frame is empty even if bands and colours equal the ones
  // remembered.
  const bool bandsChanged = !m_bandsPainted || next.bands != m_drawn.bands || next.bandColors != m_drawn.bandColors;
  if (bandsChanged) {
    CRectanglePicture bands(bar.adjusted(1.0, 1.0, -1.0, -1.0), ratio);
    for (int b = 0; b < kBands; ++b)
      bands.Fill(next.bands[std::size_t(b)], next.bandColors[std::size_t(b)]);
    const QRectF at = bands.rect();
    const QImage picture = bands.Finish();
    const bool added = frame->childCount() == 0;
    auto* image = added ? win->createImageNode() : static_cast<QSGImageNode*>(frame->firstChild());
    // A new node enters the tree with its texture.
    ShowRectanglePicture(win, image, picture, at);
    if (added)
      frame->appendChildNode(image);
    m_bandsPainted = true;
  }
  if (m_showHistogram) {
    auto* background = static_cast<QSGRectangleNode*>(root->childAtIndex(2));
    background->setRect(hist);
    background->setColor(QColor(242, 242, 242));
    // The flag is cleared whenever the background node is made anew, so a histogram switched on
    // again is painted even if its rows did not change.
    if (!m_rowsPainted || next.rows != m_drawn.rows || next.rowColors != m_drawn.rowColors) {
      CRectanglePicture rows(hist, ratio);
      for (std::size_t i = 0; i < next.rows.size(); ++i)
        rows.Fill(next.rows[i], next.rowColors[i]);
      const QRectF at = rows.rect();
      const QImage picture = rows.Finish();
      const bool added = background->childCount() == 0;
      auto* image = added ? win->createImageNode() : static_cast<QSGImageNode*>(background->firstChild());
      ShowRectanglePicture(win, image, picture, at);
      if (added)
        background->appendChildNode(image);
      m_rowsPainted = true;
    }
  }
  m_drawn = next;

  // Labels: one per 30 pixels of height, each the scale value at its slot's
  // centre, right-aligned four pixels left of the bar.
  const int n = int(std::clamp(std::floor(r.height() / 30.0), 0.0, 256.0));
  QStringList texts;
  std::vector<double> centres;
  QLocale locale;
  // A value such as 12345 is printed without a separator between its thousands.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  const int precision = RoiRenderer::clampPrecision(m_numberPrecision);
  for (int i = 0; i < n; ++i) {
    const double slot = lab.height() / n;
    const double c = slot * i + slot * 0.5;
    // At a height of 300 there are ten slots of 30 pixels; the first centre, 15, gives 12.8,
    // rounded to 13, and so scale value 243. The index is turned round because the scale's largest
    // value is at the top.
    int index = int(std::clamp(std::round(c / lab.height() * 256.0), 0.0, 256.0));
    if (index < 1)
      index = 0;
    // A value that is not a number gets no label (the locale would print
    // "nan" or "inf").
    const double value = scale[std::size_t(256 - index)];
    // An empty text holds the place, so that texts and centres keep the same index.
    texts.append(std::isfinite(value) ? locale.toString(value, m_numberFormat, precision) : QString());
    centres.push_back(c);
  }
  QSGNode* labels = root->childAtIndex(0);
  if (texts != m_labelTexts || lab.size() != m_labelSize || labels->childCount() == 0) {
    m_labelTexts = texts;
    m_labelSize = lab.size();
    QImage picture;
    const qreal dpr = win->effectiveDevicePixelRatio();
    // Rounded up to whole device pixels and at least one: a width of 52.5 at a ratio of 1.25 is
    // 65.625 and becomes 66.
    const QSize pixels(std::max(1, int(std::ceil(lab.width() * dpr))), std::max(1, int(std::ceil(lab.height() * dpr))));
    if (lab.width() > 0.0 && lab.height() > 0.0) {
      picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      // With the ratio set, the painter works in the item's coordinates, and the centres from
      // above can be used as they are.
      picture.setDevicePixelRatio(dpr);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      painter.setPen(QColor(242, 242, 242));
      const QFont font = QGuiApplication::font();
      for (int i = 0; i < n; ++i) {
        QTextLayout layout(texts[i], font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // As many columns as the text has characters, so that it stays on one line.
        if (line.isValid())
          line.setNumColumns(int(texts[i].size()));
        layout.endLayout();
        if (!line.isValid())
          continue;
        // In a label area 52 wide, a text of 20 starts at 28 and ends four pixels before the bar;
        // half the line's height is taken off to centre it on its slot.
        const QPointF at(lab.width() - (line.naturalTextWidth() + 4.0), centres[std::size_t(i)] - line.height() / 2.0);
        layout.draw(&painter, at);
      }
      // The painter has to let go of the image before a texture is made from it.
      painter.end();
    }
    // One node whose texture is replaced, as the bar's and the histogram's:
    // a new node put in the place of a deleted one at the same spot leaves
    // the old labels on the screen under the software renderer (the scale
    // in the former unit after a unit switch, until something else moves).
    const bool added = labels->childCount() == 0;
    auto* image = added ? win->createImageNode() : static_cast<QSGImageNode*>(labels->firstChild());
    ShowRectanglePicture(win, image, picture, lab);
    if (added)
      labels->appendChildNode(image);
  } else if (auto* image = static_cast<QSGImageNode*>(labels->firstChild())) {
    image->setRect(lab);
  }
  return root;
}

} // namespace qor::ir
