/*
 * Holds the data series of a line or bar graph and turns them, with the view's settings and
 * ranges, into a picture shown as one image node. A setter or buffer signal on a series ends in
 * GraphView::changed(), which raises a generation number and asks for a frame or, in background
 * mode, queues one picture for a burst of changes. takeState() copies what the painter needs, and
 * takeResult() brings the plot rectangle and drawn ranges back for the mouse handlers. Bounds are
 * held as x, left y and right y pairs; a pan or zoom edits them and ends autoscaling.
 */
#include "qorir/views/GraphView.h"

#include "core/pixels/ElementType.h"
#include "qorir/views/GraphViewPicture.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QJSEngine>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qor::ir {

namespace {

// The extents of the finite elements; false when there is none.
template <class T>
bool FiniteMinMax(const T* values, uint32_t count, double& min, double& max)
{
  // The first finite value sets both ends, so after it a value can pass at most one of them and
  // the else-if chain is enough. NaN, 3, 1 gives 1 and 3. Without a finite value min and max are
  // left untouched.
  bool any = false;
  for (uint32_t i = 0; i < count; ++i) {
    const double v = double(values[i]);
    if (!std::isfinite(v))
      continue;
    if (!any) {
      min = max = v;
      any = true;
    } else if (v > max) {
      max = v;
    } else if (v < min) {
      min = v;
    }
  }
  return any;
}

constexpr double kMaxDouble = std::numeric_limits<double>::max();
// Ranges are kept within this, so that differences and scales stay finite.
constexpr double kRangeLimit = 1e300;

// A finite range with hi above lo: a non-finite end is replaced, an empty or
// inverted range is widened about its centre.
void MakeUsable(double& lo, double& hi, double widen)
{
  // Each end is repaired from the other if that one is finite, so a NaN lower end with 10 above
  // gives 9 to 10. With neither finite the range becomes 0 to 1.
  if (!std::isfinite(lo))
    lo = std::isfinite(hi) ? hi - 1.0 : 0.0;
  if (!std::isfinite(hi))
    hi = lo + 1.0;
  lo = std::clamp(lo, -kRangeLimit, kRangeLimit);
  hi = std::clamp(hi, -kRangeLimit, kRangeLimit);
  // Inverted ends are exchanged, 8 and 3 giving 3 to 8, so the widening below applies only to
  // equal ends.
  if (hi < lo)
    std::swap(lo, hi);
  if (!(hi > lo)) {
    // Wide enough to make a difference at this magnitude.
    const double half = std::max(widen, std::fabs(lo) * 1e-12);
    // 5 to 5 with widen 0.5 becomes 4.5 to 5.5. At 1e15 the relative term wins, 1e15 * 1e-12 =
    // 1000, because a fixed half would drown in rounding at large enough values.
    lo -= half;
    hi += half;
  }
}


// The samples of a typed buffer as doubles, from `first` to `last`.
void ReadSamples(const QtTypedBuffer* buffer, qsizetype first, qsizetype last, std::vector<double>& out)
{
  // Clearing comes first so that each early return leaves an empty vector, not the samples of an
  // earlier call.
  out.clear();
  if (buffer == nullptr || first > last)
    return;
  const TypedPointer view = buffer->arrayView();
  // A stretch that reaches past the end of the buffer is refused whole, not cut short.
  if (view.data == nullptr || last >= qsizetype(buffer->size()))
    return;
  VisitNumericElementType(view.type, [&](auto type) {
    using T = typename decltype(type)::type;
    const T* values = static_cast<const T*>(view.data);
    out.resize(size_t(last - first + 1));
    for (qsizetype i = first; i <= last; ++i)
      out[size_t(i - first)] = double(values[i]);
  });
}

// The first sample at or above lo and the last at or below hi (x plus the
// offset; a sample that is not a number is neither), -1 where none is.
void VisibleStretch(const QtTypedBuffer* buffer, double off, double lo, double hi, qsizetype& first, qsizetype& last)
{
  first = last = -1;
  if (buffer == nullptr)
    return;
  const TypedPointer view = buffer->arrayView();
  const qsizetype count = qsizetype(buffer->size());
  if (view.data == nullptr)
    return;
  VisitNumericElementType(view.type, [&](auto type) {
    using T = typename decltype(type)::type;
    const T* values = static_cast<const T*>(view.data);
    // Each search runs from its own end and they don't look at each other, so first can end up
    // above last: samples 0, 1, 2, 3 with the range 1.5 to 1.8 give first 2 and last 1. takeState
    // relies on this to find a line that crosses the range between two samples.
    for (qsizetype i = 0; i < count; ++i) {
      if (double(values[i]) + off >= lo) {
        first = i;
        break;
      }
    }
    for (qsizetype j = count - 1; j >= 0; --j) {
      if (double(values[j]) + off <= hi) {
        last = j;
        break;
      }
    }
  });
}

bool SameDouble(double a, double b)
{
  // A NaN is always a change.
  return a == b;
}

} // namespace

// ---- Series ----

GraphViewItem::GraphViewItem(QObject* ref) : QObject(nullptr), m_ref(ref)
{
  // The series lives no longer than the object it stands for: its destruction leads through
  // refDestroyed and requestRemove to the view, which takes the series out of its list.
  if (ref != nullptr)
    connect(ref, &QObject::destroyed, this, &GraphViewItem::refDestroyed);
}

bool GraphViewItem::drawable() const
{
  // x and y arrive through separate setters and signals, so their lengths can differ for a while.
  // Requiring equal, non-zero sizes holds the updates back until both fit, and lets takeState
  // divide by the size.
  return m_valid && m_xData && m_yData && m_xData->size() == m_yData->size() && m_xData->size() != 0;
}

void GraphViewItem::emitUpdatedIfDrawable()
{
  if (drawable())
    Q_EMIT updated(this);
}

void GraphViewItem::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
  emitUpdatedIfDrawable();
}

void GraphViewItem::setColor(const QColor& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Q_EMIT colorChanged();
  emitUpdatedIfDrawable();
}

// The comparison ends binding loops, since writing back the same value emits nothing. A NaN
// differs from itself, so writing one emits each time.
#define QOR_GRAPH_ITEM_DOUBLE_SETTER(Name, member, signal) \
  void GraphViewItem::Name(double v)                       \
  {                                                        \
    if (SameDouble(v, member))                             \
      return;                                              \
    member = v;                                            \
    Q_EMIT signal();                                       \
    emitUpdatedIfDrawable();                               \
  }
QOR_GRAPH_ITEM_DOUBLE_SETTER(setXMin, m_xMin, xMinChanged)
QOR_GRAPH_ITEM_DOUBLE_SETTER(setXMax, m_xMax, xMaxChanged)
QOR_GRAPH_ITEM_DOUBLE_SETTER(setYMin, m_yMin, yMinChanged)
QOR_GRAPH_ITEM_DOUBLE_SETTER(setYMax, m_yMax, yMaxChanged)
#undef QOR_GRAPH_ITEM_DOUBLE_SETTER

void GraphViewItem::setAutoMinMax(bool on)
{
  if (on == m_autoMinMax)
    return;
  m_autoMinMax = on;
  Q_EMIT autoMinMaxChanged();
  emitUpdatedIfDrawable();
}

void GraphViewItem::setBaseTime(quint64 t)
{
  if (t == m_baseTime)
    return;
  m_baseTime = t;
  Q_EMIT baseTimeChanged();
  emitUpdatedIfDrawable();
}

void GraphViewItem::followBaseTimeOf(QObject* source)
{
  // The previous source is let go before the new one is looked at, so a null source or one without
  // the property leaves no old connection behind.
  disconnect(m_baseTimeSource);
  m_baseTimeSource = {};
  m_baseTimeSourceObject = source;
  if (source == nullptr)
    return;
  const QMetaObject* meta = source->metaObject();
  const int index = meta->indexOfProperty("baseTime");
  if (index < 0) {
    m_baseTimeSourceObject = nullptr;
    return;
  }
  // The source is known only as a QObject, so property and signal are found by name at run time.
  // The slot is looked up by its text as well: renaming refreshBaseTime() would still compile but
  // break the connection. A property without a notify signal is read just once, by the call below.
  const QMetaProperty property = meta->property(index);
  if (property.hasNotifySignal()) {
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("refreshBaseTime()"));
    m_baseTimeSource = connect(source, property.notifySignal(), this, slot);
  }
  refreshBaseTime();
}

void GraphViewItem::refreshBaseTime()
{
  if (m_baseTimeSourceObject)
    setBaseTime(m_baseTimeSourceObject->property("baseTime").toULongLong());
}

void GraphViewItem::setValid(bool valid)
{
  if (valid == m_valid)
    return;
  m_valid = valid;
  Q_EMIT validChanged();
  if (drawable()) {
    Q_EMIT drawableChanged();
    Q_EMIT updated(this);
  }
}

void GraphViewItem::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
  if (drawable()) {
    Q_EMIT drawableChanged();
    Q_EMIT updated(this);
  }
}

void GraphViewItem::setBuffer(QPointer<QtTypedBuffer>& slot, QtTypedBuffer* data, bool x)
{
  if (slot == data)
    return;
  const bool hadBuffer = !slot.isNull();
  if (slot)
    disconnect(slot, &QtTypedBuffer::updated, this, nullptr);
  slot = data;
  if (data != nullptr)
    connect(data, &QtTypedBuffer::updated, this, x ? &GraphViewItem::xDataUpdated : &GraphViewItem::yDataUpdated);
  if (x)
    Q_EMIT xDataChaged();
  else
    Q_EMIT yDataChaged();
  // Only a buffer put into an empty slot is announced here, and only once the other buffer is
  // there with the same size.
  if (!hadBuffer && drawable())
    Q_EMIT drawableChanged();
  // The extents are brought up to date before the final update signal, so a picture made in answer
  // to it already uses the new range.
  if (data != nullptr && m_autoMinMax) {
    if (x)
      calcMinMaxX();
    else
      calcMinMaxY();
  }
  emitUpdatedIfDrawable();
}

void GraphViewItem::setXData(QtTypedBuffer* data)
{
  setBuffer(m_xData, data, true);
}

void GraphViewItem::setYData(QtTypedBuffer* data)
{
  setBuffer(m_yData, data, false);
}

void GraphViewItem::xDataUpdated()
{
  if (m_xData && m_autoMinMax)
    calcMinMaxX();
  emitUpdatedIfDrawable();
}

void GraphViewItem::yDataUpdated()
{
  if (m_yData && m_autoMinMax)
    calcMinMaxY();
  emitUpdatedIfDrawable();
}

void GraphViewItem::refDestroyed()
{
  Q_EMIT requestRemove(this);
}

void GraphViewItem::calcExtent(const QtTypedBuffer* buffer, double& min, double& max, bool x)
{
  if (buffer == nullptr)
    return;
  // Not-a-number and infinite samples bound nothing; a buffer without a
  // finite sample gives 0 and 0.
  double lo = 0.0;
  double hi = 0.0;
  const TypedPointer view = buffer->arrayView();
  const uint32_t count = buffer->size();
  if (view.data != nullptr) {
    VisitNumericElementType(view.type, [&](auto type) {
      using T = typename decltype(type)::type;
      if (!FiniteMinMax(static_cast<const T*>(view.data), count, lo, hi))
        lo = hi = 0.0;
    });
  }
  // min and max are references to the series' own members, so the signals follow the stored
  // values. Each changed end asks for an update of its own; in background mode the view folds them
  // into one picture.
  if (!SameDouble(lo, min)) {
    min = lo;
    Q_EMIT x ? xMinChanged() : yMinChanged();
    emitUpdatedIfDrawable();
  }
  if (!SameDouble(hi, max)) {
    max = hi;
    Q_EMIT x ? xMaxChanged() : yMaxChanged();
    emitUpdatedIfDrawable();
  }
}

void GraphViewItem::calcMinMaxX()
{
  calcExtent(m_xData, m_xMin, m_xMax, true);
}

void GraphViewItem::calcMinMaxY()
{
  calcExtent(m_yData, m_yMin, m_yMax, false);
}

void GraphViewItem::calcMinMax()
{
  calcMinMaxX();
  calcMinMaxY();
}

// ---- View: series ----

GraphView::GraphView(QQuickItem* parent) : QQuickItem(parent)
{
  setFlag(ItemHasContents, true);
  // The list is a member of the view, so the JavaScript engine must not take ownership and try to
  // delete it. The same is set for each series in addLineItem, as the list owns those.
  QJSEngine::setObjectOwnership(&m_items, QJSEngine::CppOwnership);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
  setFocus(true);
}

GraphView::~GraphView()
{
  // A job painting now finishes into nobody's slot.
  m_worker.reset();
}

QList<GraphViewItem*> GraphView::series() const
{
  // The list holds plain QObjects; an entry that is not a series is passed over, so positions in
  // the result need not match those in m_items.
  QList<GraphViewItem*> all;
  for (QObject* object : m_items.items()) {
    if (auto* item = qobject_cast<GraphViewItem*>(object))
      all.append(item);
  }
  return all;
}

GraphViewItem* GraphView::addLineItem(QObject* ref)
{
  // No check is made for a second series with the same ref; itemWithRef returns the first in list
  // order. No picture is requested either, because a series without buffers is not drawable, and
  // its first update comes through the connection below.
  auto* item = new GraphViewItem(ref);
  QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
  connect(item, &GraphViewItem::updated, this, &GraphView::itemUpdated);
  connect(item, &GraphViewItem::requestRemove, this, &GraphView::itemRequestRemove);
  m_items.push_back(item);
  return item;
}

GraphViewItem* GraphView::itemWithRef(QObject* ref) const
{
  for (GraphViewItem* item : series()) {
    if (item->ref() == ref)
      return item;
  }
  return nullptr;
}

void GraphView::removeItem(GraphViewItem* item)
{
  if (item == nullptr || !m_items.contains(item))
    return;
  // The owning list deletes it later.
  m_items.remove(item);
  changed();
}

void GraphView::removeAllItems()
{
  m_items.removeAll();
  changed();
}

void GraphView::moveItemByIndex(int fromIndex, int toIndex)
{
  const int size = m_items.size();
  // Both indexes must name existing entries. The order matters beyond the list itself, as
  // takeState lays out the lines in it.
  if (fromIndex < 0 || fromIndex >= size || toIndex < 0 || toIndex >= size || fromIndex == toIndex)
    return;
  m_items.move(fromIndex, toIndex);
  changed();
}

void GraphView::itemUpdated(GraphViewItem*)
{
  changed();
  Q_EMIT itemsPopulatedButNoneVisibleChanged();
}

void GraphView::itemRequestRemove(GraphViewItem* item)
{
  // This runs inside the series' own signal, so the list's deferred deletion is needed: deleting
  // the series at once would destroy the sender while it is still emitting.
  if (item != nullptr && m_items.contains(item))
    m_items.remove(item);
  changed();
  Q_EMIT itemsPopulatedButNoneVisibleChanged();
}

bool GraphView::itemsPopulatedButNoneVisible() const
{
  const QList<GraphViewItem*> all = series();
  // An empty graph is not the case meant here: the answer is true only when there are series and
  // each is either disabled or not drawable.
  if (all.isEmpty())
    return false;
  return std::none_of(all.begin(), all.end(), [](const GraphViewItem* i) { return i->drawable() && i->enabled(); });
}

// ---- View: properties ----

#define QOR_GRAPH_VIEW_SETTER(Name, Type, member, signal) \
  void GraphView::Name(Type v)                            \
  {                                                       \
    if (v == member)                                      \
      return;                                             \
    member = v;                                           \
    Q_EMIT signal();                                      \
    changed();                                            \
  }
QOR_GRAPH_VIEW_SETTER(setPlotType, int, m_plotType, plotTypeChanged)
QOR_GRAPH_VIEW_SETTER(setPlotTitle, const QString&, m_plotTitle, plotTitleChanged)
QOR_GRAPH_VIEW_SETTER(setXAxisTitle, const QString&, m_xAxisTitle, xAxisTitleChanged)
QOR_GRAPH_VIEW_SETTER(setYAxisLeftTitle, const QString&, m_yAxisLeftTitle, yAxisLeftTitleChanged)
QOR_GRAPH_VIEW_SETTER(setYAxisRightTitle, const QString&, m_yAxisRightTitle, yAxisRightTitleChanged)
QOR_GRAPH_VIEW_SETTER(setShowMarkers, bool, m_showMarkers, showMarkersChanged)
QOR_GRAPH_VIEW_SETTER(setShowRefLine, bool, m_showRefLine, showRefLineChanged)
QOR_GRAPH_VIEW_SETTER(setXAxisMode, int, m_xAxisMode, xAxisModeChanged)
#undef QOR_GRAPH_VIEW_SETTER

void GraphView::setRefLinePos(double pos)
{
  if (SameDouble(pos, m_refLinePos))
    return;
  m_refLinePos = pos;
  Q_EMIT refLinePosChanged();
  // While the line is hidden its position and colour don't show, so no picture is requested.
  // setShowRefLine requests one when it is turned on.
  if (m_showRefLine)
    changed();
}

void GraphView::setRefLineColor(const QColor& color)
{
  if (color == m_refLineColor)
    return;
  m_refLineColor = color;
  Q_EMIT refLineColorChanged();
  if (m_showRefLine)
    changed();
}

void GraphView::setXDisplayOffset(double offset)
{
  if (SameDouble(offset, m_xDisplayOffset))
    return;
  m_xDisplayOffset = offset;
  Q_EMIT xDisplayOffsetChanged();
}

void GraphView::emitViewBound(int index)
{
  // The index is the position in m_view: 0 and 1 are the x bounds, 2 and 3 those of the left axis,
  // 4 and 5 those of the right, lower bound first. writeBack and takeState count on the same
  // order.
  switch (index) {
  case 0:
    Q_EMIT xViewMinChanged();
    break;
  case 1:
    Q_EMIT xViewMaxChanged();
    break;
  case 2:
    Q_EMIT yLeftViewMinChanged();
    break;
  case 3:
    Q_EMIT yLeftViewMaxChanged();
    break;
  case 4:
    Q_EMIT yRightViewMinChanged();
    break;
  default:
    Q_EMIT yRightViewMaxChanged();
    break;
  }
}

void GraphView::setViewBound(int index, double v)
{
  if (SameDouble(v, m_view[index]))
    return;
  m_view[index] = v;
  emitViewBound(index);
  // An autoscaled axis draws the data's range, whatever its bounds say
  // (its own write-back coming back through a binding, say).
  const bool autoScaled = index < 2 ? m_xAutoScale : index < 4 ? m_yLeftAutoScale : m_yRightAutoScale;
  if (!autoScaled)
    changed();
}

void GraphView::setFormat(int index, const QString& text)
{
  if (text == m_formatText[index])
    return;
  SAxisFormat format;
  // Text that can't be parsed is dropped without a signal and the previous format stays, so the
  // stored text and the parsed form belong together.
  if (!parseAxisFormat(text, format))
    return;
  m_formatText[index] = text;
  m_format[index] = format;
  if (index == 0)
    Q_EMIT xAxisFormatChanged();
  else if (index == 1)
    Q_EMIT yAxisLeftFormatChanged();
  else
    Q_EMIT yAxisRightFormatChanged();
  changed();
}

void GraphView::setXAxisFormat(const QString& text)
{
  setFormat(0, text);
}

void GraphView::setYAxisLeftFormat(const QString& text)
{
  setFormat(1, text);
}

void GraphView::setYAxisRightFormat(const QString& text)
{
  setFormat(2, text);
}

void GraphView::setAutoScaleFlag(int index, bool on)
{
  bool& flag = index == 0 ? m_xAutoScale : index == 1 ? m_yLeftAutoScale : m_yRightAutoScale;
  if (flag == on)
    return;
  flag = on;
  if (index == 0)
    Q_EMIT xAutoScaleChanged();
  else if (index == 1)
    Q_EMIT yLeftAutoScaleChanged();
  else
    Q_EMIT yRightAutoScaleChanged();
  Q_EMIT autoScaleChanged();
  changed();
}

void GraphView::setXAutoScale(bool on)
{
  setAutoScaleFlag(0, on);
}

void GraphView::setYLeftAutoScale(bool on)
{
  setAutoScaleFlag(1, on);
}

void GraphView::setYRightAutoScale(bool on)
{
  setAutoScaleFlag(2, on);
}

void GraphView::setAutoScale(bool on)
{
  const bool before = autoScale();
  if (m_xAutoScale == on && m_yLeftAutoScale == on && m_yRightAutoScale == on)
    return;
  setAutoScaleFlag(0, on);
  setAutoScaleFlag(1, on);
  setAutoScaleFlag(2, on);
  if (on != before)
    Q_EMIT autoScaleChanged();
}

void GraphView::autoScaleOff(int index)
{
  setAutoScaleFlag(index, false);
}

void GraphView::writeBack(std::array<double, 6> bounds, std::array<bool, 3> axes)
{
  // Bounds are stored directly and without changed(), since they describe what has just been
  // drawn. With them in m_view, a pan or zoom starts from the range on screen even if the axis was
  // autoscaled until then.
  for (int axis = 0; axis < 3; ++axis) {
    // A pan or zoom since the paint decides: the user's range stays.
    const bool on = axis == 0 ? m_xAutoScale : axis == 1 ? m_yLeftAutoScale : m_yRightAutoScale;
    if (!axes[axis] || !on)
      continue;
    // Axis 0 covers the bounds 0 and 1, axis 1 covers 2 and 3, axis 2 covers 4 and 5.
    for (int k = axis * 2; k < axis * 2 + 2; ++k) {
      if (SameDouble(bounds[k], m_view[k]))
        continue;
      m_view[k] = bounds[k];
      emitViewBound(k);
    }
  }
}

// ---- View: pan and zoom ----

void GraphView::mousePressEvent(QMouseEvent* event)
{
  event->accept();
  forceActiveFocus();
  const QPoint pos = event->position().toPoint();
  // A plot of 2 pixels or less has no scale to pan by.
  if (m_plotRect.width() <= 2 || m_plotRect.height() <= 2 || !m_plotRect.contains(pos))
    return;
  m_dragging = true;
  // Moves are measured from this copy and the press position, not from the previous move, so
  // rounding does not add up over a long drag.
  m_dragStartView = m_view;
  m_pressPos = pos;
}

void GraphView::mouseMoveEvent(QMouseEvent* event)
{
  event->accept();
  if (!m_dragging)
    return;
  const QPoint pos = event->position().toPoint();
  const double w = m_plotRect.width();
  const double h = m_plotRect.height();
  if (w <= 2 || h <= 2)
    return;
  // Control holds x still and Shift holds y still, as they do for the wheel.
  const int dx = event->modifiers().testFlag(Qt::ControlModifier) ? 0 : m_pressPos.x() - pos.x();
  const int dy = event->modifiers().testFlag(Qt::ShiftModifier) ? 0 : m_pressPos.y() - pos.y();
  // The pixel distance is turned into axis units by the current range, whose width a pan does not
  // change. With a plot 102 wide, a view of 0 to 50 and a drag of 20 to the right, dx is -20 and
  // ddx is 50 / 100 * -20 = -10, so the view becomes -10 to 40 and the curve follows the pointer.
  const double ddx = (m_view[1] - m_view[0]) / (w - 2) * dx;
  const double ddl = (m_view[3] - m_view[2]) / (h - 2) * dy;
  const double ddr = (m_view[5] - m_view[4]) / (h - 2) * dy;
  m_view[0] = m_dragStartView[0] + ddx;
  m_view[1] = m_dragStartView[1] + ddx;
  // Subtracted where x is added, because screen y grows downwards while the axis values grow
  // upwards.
  m_view[2] = m_dragStartView[2] - ddl;
  m_view[3] = m_dragStartView[3] - ddl;
  m_view[4] = m_dragStartView[4] - ddr;
  m_view[5] = m_dragStartView[5] - ddr;
  for (int k = 0; k < 6; ++k)
    emitViewBound(k);
  // All three axes leave autoscaling, also one that a modifier holds still. Otherwise takeState
  // would take the data's range in place of m_view and the pan would not show.
  const bool allOn = autoScale();
  autoScaleOff(0);
  autoScaleOff(1);
  autoScaleOff(2);
  if (allOn)
    Q_EMIT autoScaleChanged();
  Q_EMIT edited();
  changed();
}

void GraphView::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  m_dragging = false;
}

void GraphView::wheelEvent(QWheelEvent* event)
{
  event->accept();
  const QPointF pos = event->position();
  const double w = m_plotRect.width();
  const double h = m_plotRect.height();
  if (w <= 2 || h <= 2 || !m_plotRect.contains(pos))
    return;
  // A large delta (a fast touchpad flick) would otherwise flip or collapse
  // the ranges.
  const double r = std::clamp(1.0 - (event->angleDelta().y() / 120.0) * 0.1, MinWheelFactor, MaxWheelFactor);
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  // Scales a range about c, which keeps its place on screen. One notch of 120 gives r = 0.9 before
  // the clamp; 0 to 100 about 25 then becomes 2.5 to 92.5.
  const auto scale = [r](double& lo, double& hi, double c) {
    lo = c + (lo - c) * r;
    hi = c + (hi - c) * r;
  };
  if (!ctrl) {
    // The axis value under the pointer, so that the point being looked at stays put during the
    // zoom.
    const double c = m_view[0] + (m_view[1] - m_view[0]) / (w - 2) * (pos.x() - m_plotRect.left());
    scale(m_view[0], m_view[1], c);
  }
  if (!shift) {
    // The distance is taken from the bottom edge, where the y ranges begin. Each y axis is scaled
    // about its own value at that height, which keeps the left and right curves in step.
    const double up = m_plotRect.bottom() - pos.y();
    scale(m_view[2], m_view[3], m_view[2] + (m_view[3] - m_view[2]) / (h - 2) * up);
    scale(m_view[4], m_view[5], m_view[4] + (m_view[5] - m_view[4]) / (h - 2) * up);
  }
  // A zoomed axis has to leave autoscaling, or takeState would draw the data's range and a
  // writeBack still queued would replace the zoomed bounds. Unlike in a pan, an axis held by a
  // modifier keeps its setting.
  if (!ctrl) {
    autoScaleOff(0);
    emitViewBound(0);
    emitViewBound(1);
  }
  if (!shift) {
    autoScaleOff(1);
    emitViewBound(2);
    emitViewBound(3);
    autoScaleOff(2);
    emitViewBound(4);
    emitViewBound(5);
  }
  Q_EMIT edited();
  changed();
}

// ---- View: the picture ----

std::shared_ptr<SGraphState> GraphView::takeState()
{
  // Settings and samples are copied, not referred to, so that the worker can paint while the
  // interface thread goes on changing the view and its buffers.
  auto state = std::make_shared<SGraphState>();
  SGraphState& p = *state;
  // The stamp ties the picture to the moment of the copy: comparing it with m_generation later
  // tells whether anything has changed since.
  p.generation = m_generation;
  p.plotType = m_plotType;
  p.plotTitle = m_plotTitle;
  p.xAxisTitle = m_xAxisTitle;
  p.yAxisLeftTitle = m_yAxisLeftTitle;
  p.yAxisRightTitle = m_yAxisRightTitle;
  p.showMarkers = m_showMarkers;
  p.format = m_format;
  p.xAxisMode = m_xAxisMode;
  p.xDisplayOffset = m_xDisplayOffset;
  p.showRefLine = m_showRefLine;
  p.refLinePos = m_refLinePos;
  p.refLineColor = m_refLineColor;
  p.slicedLines = m_slicedLines;
  p.autoScale = {m_xAutoScale, m_yLeftAutoScale, m_yRightAutoScale};
  p.bounds = boundingRect();
  const QQuickWindow* win = window();
  p.devicePixelRatio = win != nullptr ? win->devicePixelRatio() : 1.0;
  // The painter's own font, made here: each state owns its fonts.
  const QFont base;
  p.tickFont = base;
  p.tickFont.setPixelSize(14);
  p.axisFont = base;
  p.axisFont.setWeight(QFont::Weight(600));
  p.axisFont.setPixelSize(14);
  p.titleFont = base;
  p.titleFont.setWeight(QFont::Weight(600));
  p.titleFont.setPixelSize(15);
  p.locale = QLocale::system();

  // The ranges.
  const QList<GraphViewItem*> all = series();
  QList<GraphViewItem*> shown;
  // The ranges start inverted, so the first finite extent replaces both ends. take() skips NaN and
  // infinite extents, which would otherwise spoil the range for the other series.
  p.xLo = p.lLo = p.rLo = kMaxDouble;
  p.xHi = p.lHi = p.rHi = -kMaxDouble;
  bool anySpacing = false;
  bool anyBase = false;
  for (GraphViewItem* item : all) {
    if (!item->drawable() || !item->enabled())
      continue;
    shown.append(item);
    const auto take = [](double v, double& lo, double& hi) {
      if (std::isfinite(v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    };
    take(item->xMin(), p.xLo, p.xHi);
    take(item->xMax(), p.xLo, p.xHi);
    // Extent divided by sample count, so 0 to 8 in 4 samples gives 2. The smallest value among the
    // shown series is kept; the size can't be zero in a drawable one.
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
  // With no series shown the ranges are still the inverted start values and hold no meaning; the
  // state goes out without lines and before any is set.
  if (shown.isEmpty())
    return state;
  p.any = true;
  // In the other modes each series is shifted by how much later its base time is than the earliest
  // shown one. Bases 1000 and 1500 with x from 0 to 10 in both give offsets 0 and 500 and a range
  // of 0 to 510. The plain extents gathered above don't apply then and are started afresh.
  if (m_xAxisMode != XAXIS_NORMAL) {
    p.xLo = kMaxDouble;
    p.xHi = -kMaxDouble;
    // Only the shown series: a hidden one with an earlier base would wrap
    // the unsigned difference into a huge range.
    for (GraphViewItem* item : all) {
      item->timeOffset = item->baseTime() >= p.minBase ? item->baseTime() - p.minBase : 0;
      if (!shown.contains(item))
        continue;
      const double off = double(item->timeOffset);
      if (std::isfinite(item->xMin()))
        p.xLo = std::min(p.xLo, off + item->xMin());
      if (std::isfinite(item->xMax()))
        p.xHi = std::max(p.xHi, off + item->xMax());
    }
  }
  // An axis without series borrows the range of the other one. At least one of them has a series
  // here, as the empty case returned above.
  if (!p.left) {
    p.lLo = p.rLo;
    p.lHi = p.rHi;
  }
  if (!p.right) {
    p.rLo = p.lLo;
    p.rHi = p.lHi;
  }
  // Fixed bounds come after the borrowing: an autoscaled right axis without series takes the
  // extent of the left data, not the fixed bounds of the left axis.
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

  // The samples: lines need the stretch inside the x range with one more on
  // either side, bars all of them.
  p.lines.reserve(size_t(shown.size()));
  for (GraphViewItem* item : std::as_const(shown)) {
    SGraphLine& line = p.lines.emplace_back();
    line.axis = item->axis();
    line.color = item->color();
    line.yMin = item->yMin();
    line.yMax = item->yMax();
    // Reads the offset stored in the series by the loop above, so that loop has to run first. In
    // the normal mode the stored value may be left from an earlier mode and is not used.
    line.offset = m_xAxisMode != XAXIS_NORMAL ? double(item->timeOffset) : 0.0;
    const qsizetype count = qsizetype(std::min(item->xData()->size(), item->yData()->size()));
    if (m_plotType == PLOT_BAR) {
      ReadSamples(item->xData(), 0, count - 1, line.x);
      ReadSamples(item->yData(), 0, count - 1, line.y);
      continue;
    }
    qsizetype first = -1;
    qsizetype last = -1;
    VisibleStretch(item->xData(), line.offset, p.xLo, p.xHi, first, last);
    if (first >= count)
      first = -1;
    last = std::min(last, count - 1);
    // False when the samples all lie on one side of the range: with all below it no first is
    // found, with all above it no last. The line then stays in the list without samples.
    line.inRange = first >= 0 && last >= 0;
    if (!line.inRange)
      continue;
    // first may be one above last: for 0, 1, 2, 3 and the range 1.5 to 1.8 they are 2 and 1, and
    // the segment from 1 to 2 still crosses the plot. A larger gap needs NaN samples in between,
    // as in 1, NaN, 4 with the range 2 to 3, and there is no segment to draw.
    line.drawn = first <= last + 1;
    // One more sample on each side lets the line run on to the plot's edges. In the example above
    // this turns 2 and 1 into 1 and 2, which puts them in the order ReadSamples requires.
    first = std::max<qsizetype>(0, first - 1);
    last = std::min(count - 1, last + 1);
    ReadSamples(item->xData(), first, last, line.x);
    ReadSamples(item->yData(), first, last, line.y);
  }
  return state;
}

void GraphView::takeResult(const SGraphPaintResult& result, bool queuedWriteBack)
{
  m_slicesOfLastPaint = result.slices;
  if (result.kind == SGraphPaintResult::NOTHING)
    return;
  // An empty plot rectangle makes the press and wheel handlers return early, so a graph too small
  // to draw can't be panned or zoomed.
  if (result.kind == SGraphPaintResult::TOO_SMALL) {
    m_plotRect = QRectF();
    return;
  }
  m_plotRect = result.plotRect;
  m_xGridPositions = result.xGridPositions;
  m_yGridPositions = result.yGridPositions;
  // What was drawn becomes the view bounds of the autoscaled axes, on the
  // interface thread.
  const std::array<double, 6> bounds = result.bounds;
  const std::array<bool, 3> axes = result.axes;
  // updatePaintNode may be on the render thread, where the change signals must not reach QML
  // bindings, so the call is posted. With the view as its context it is dropped if the view is
  // destroyed first.
  if (queuedWriteBack)
    QMetaObject::invokeMethod(
        this, [this, bounds, axes] { writeBack(bounds, axes); }, Qt::QueuedConnection);
  else
    writeBack(bounds, axes);
}

void GraphView::paint(QPainter* painter)
{
  const std::shared_ptr<SGraphState> state = takeState();
  takeResult(PaintGraph(*state, painter), true);
}

void GraphView::changed()
{
  // Raised on each change, even while a picture is pending, so a picture whose copy was made
  // earlier is known to be behind.
  ++m_generation;
  if (!m_paintInBackground) {
    update();
    return;
  }
  notifyPictureCurrent();
  if (m_pictureDue)
    return;
  // Once the events of the moment are handled: one state for a burst of
  // changes.
  m_pictureDue = true;
  QMetaObject::invokeMethod(this, &GraphView::startPicture, Qt::QueuedConnection);
}

void GraphView::startPicture()
{
  // waitForPicture may have called this directly before the queued call arrives, or background
  // painting may have been switched off meanwhile; in both cases there is nothing left to do.
  if (!m_pictureDue || !m_paintInBackground)
    return;
  m_pictureDue = false;
  // A frame painted the present state on the spot already.
  if (pictureCurrent())
    return;
  if (!m_worker)
    m_worker = std::make_unique<CGraphPictureWorker>(this, [this] { pictureFinished(); });
  m_worker->Submit(takeState());
}

void GraphView::pictureFinished()
{
  if (!m_worker)
    return;
  std::optional<CGraphPictureWorker::SPicture> picture = m_worker->TakeFinished();
  // A picture behind the one shown (a frame painted the present state on
  // the spot) is not shown.
  if (!picture || picture->generation < m_pictureGeneration)
    return;
  QElapsedTimer taken;
  taken.start();
  m_picture = std::move(picture->image);
  m_pictureGeneration = picture->generation;
  m_lastWorkerPaintMs = picture->paintSeconds * 1000;
  takeResult(picture->result, false);
  update();
  notifyPictureCurrent();
  m_lastPictureTakenMs = double(taken.nsecsElapsed()) * 1e-6;
}

bool GraphView::pictureCurrent() const
{
  return !m_paintInBackground || m_pictureGeneration == m_generation;
}

void GraphView::notifyPictureCurrent()
{
  // Compared with the last value announced, so a burst of changes emits the signal once and not
  // for each of them.
  const bool current = pictureCurrent();
  if (current == m_notifiedCurrent)
    return;
  m_notifiedCurrent = current;
  Q_EMIT pictureCurrentChanged();
}

void GraphView::setPaintInBackground(bool on)
{
  if (on == m_paintInBackground)
    return;
  m_paintInBackground = on;
  Q_EMIT paintInBackgroundChanged();
  changed();
  // When background painting goes off, changed() returns before its own notification, so the
  // picture becoming current has to be announced here.
  notifyPictureCurrent();
}

bool GraphView::waitForPicture(int timeoutMs)
{
  if (!m_paintInBackground)
    return true;
  if (pictureCurrent())
    return true;
  // Starts a picture that is due without waiting for the event loop; if none is due this does
  // nothing and the wait is for a job already running. The result is taken over here, and a
  // timeout returns false unless the picture is current by then.
  startPicture();
  if (m_worker && m_worker->WaitIdle(timeoutMs))
    pictureFinished();
  return pictureCurrent();
}

void GraphView::forceCurrentPicture()
{
  if (pictureCurrent())
    return;
  // Lasts for one frame: updatePaintNode paints the present state on the spot and clears the flag.
  m_forceCurrent = true;
  update();
}

void GraphView::forceCurrentPictures(QQuickItem* root)
{
  if (root == nullptr)
    return;
  if (auto* view = qobject_cast<GraphView*>(root))
    view->forceCurrentPicture();
  const QList<QQuickItem*> children = root->childItems();
  for (QQuickItem* child : children)
    forceCurrentPictures(child);
}

QSGNode* GraphView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
  // Render thread (or the interface thread in a single-threaded loop),
  // while the interface thread waits.
  QImage picture;
  // Painting happens inside the frame when there is no worker mode or when a current picture was
  // demanded and the stored one is behind. Otherwise the last stored picture is shown, even if it
  // is out of date.
  if (!m_paintInBackground || (m_forceCurrent && !pictureCurrent())) {
    const std::shared_ptr<SGraphState> state = takeState();
    SGraphPaintResult result;
    picture = PaintGraphImage(*state, result);
    takeResult(result, true);
    if (m_paintInBackground) {
      // The picture is kept under its generation, so an older one still coming from the worker is
      // dropped in pictureFinished and a queued startPicture finds nothing to do.
      m_picture = picture;
      m_pictureGeneration = state->generation;
      QMetaObject::invokeMethod(this, &GraphView::notifyPictureCurrent, Qt::QueuedConnection);
    }
  } else {
    picture = m_picture;
  }
  m_forceCurrent = false;
  QQuickWindow* win = window();
  // The old node has to be deleted here, since returning null hands the scene graph no node in its
  // place. The key is reset because the texture goes with the node.
  if (picture.isNull() || win == nullptr) {
    delete old;
    m_textureKey = 0;
    return nullptr;
  }
  auto* node = static_cast<QSGImageNode*>(old);
  if (node == nullptr) {
    node = win->createImageNode();
    // The node frees its texture when another replaces it or when it is deleted itself.
    node->setOwnsTexture(true);
    m_textureKey = 0;
  }
  // The cache key changes with the image's contents, so a frame that shows the same picture again
  // skips the upload.
  if (m_textureKey != picture.cacheKey() || node->texture() == nullptr) {
    node->setTexture(win->createTextureFromImage(picture));
    m_textureKey = picture.cacheKey();
  }
  // The target is in item units and the source in pixels: a picture of 400 by 200 at a ratio of 2
  // covers 200 by 100 in the item.
  node->setRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()));
  node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
  node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  return node;
}

void GraphView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // A mere move keeps the picture, since the scene graph only places the node elsewhere.
  if (newGeometry.size() != oldGeometry.size())
    changed();
}

void GraphView::itemChange(ItemChange change, const ItemChangeData& value)
{
  QQuickItem::itemChange(change, value);
  // The picture is painted for one pixel ratio, so a new ratio or a new window calls for another.
  // Leaving a window passes null and needs none.
  if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window != nullptr))
    changed();
}

} // namespace qor::ir
