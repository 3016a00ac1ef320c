#include "qorir/views/GraphView.h"

#include "core/pixels/ElementType.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QJSEngine>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

// The extents of the finite elements; false when there is none.
template <class T>
bool FiniteMinMax(const T* values, uint32_t count, double& min, double& max)
{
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

bool SameDouble(double a, double b)
{
  // A NaN is always a change.
  return a == b;
}

} // namespace

// ---- Series ----

GraphViewItem::GraphViewItem(QObject* ref) : QObject(nullptr), m_ref(ref)
{
  if (ref != nullptr)
    connect(ref, &QObject::destroyed, this, &GraphViewItem::refDestroyed);
}

bool GraphViewItem::drawable() const
{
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
  if (!hadBuffer && drawable())
    Q_EMIT drawableChanged();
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

GraphView::GraphView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
  QJSEngine::setObjectOwnership(&m_items, QJSEngine::CppOwnership);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
  setFocus(true);
}

GraphView::~GraphView() = default;

QList<GraphViewItem*> GraphView::series() const
{
  QList<GraphViewItem*> all;
  for (QObject* object : m_items.items()) {
    if (auto* item = qobject_cast<GraphViewItem*>(object))
      all.append(item);
  }
  return all;
}

GraphViewItem* GraphView::addLineItem(QObject* ref)
{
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
  update();
}

void GraphView::removeAllItems()
{
  m_items.removeAll();
  update();
}

void GraphView::moveItemByIndex(int fromIndex, int toIndex)
{
  const int size = m_items.size();
  if (fromIndex < 0 || fromIndex >= size || toIndex < 0 || toIndex >= size || fromIndex == toIndex)
    return;
  m_items.move(fromIndex, toIndex);
  update();
}

void GraphView::itemUpdated(GraphViewItem*)
{
  update();
  Q_EMIT itemsPopulatedButNoneVisibleChanged();
}

void GraphView::itemRequestRemove(GraphViewItem* item)
{
  if (item != nullptr && m_items.contains(item))
    m_items.remove(item);
  update();
  Q_EMIT itemsPopulatedButNoneVisibleChanged();
}

bool GraphView::itemsPopulatedButNoneVisible() const
{
  const QList<GraphViewItem*> all = series();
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
    update();                                             \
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
  if (m_showRefLine)
    update();
}

void GraphView::setRefLineColor(const QColor& color)
{
  if (color == m_refLineColor)
    return;
  m_refLineColor = color;
  Q_EMIT refLineColorChanged();
  if (m_showRefLine)
    update();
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
  update();
}

void GraphView::setFormat(int index, const QString& text)
{
  if (text == m_formatText[index])
    return;
  SAxisFormat format;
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
  update();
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
  update();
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
  for (int axis = 0; axis < 3; ++axis) {
    // A pan or zoom since the paint decides: the user's range stays.
    const bool on = axis == 0 ? m_xAutoScale : axis == 1 ? m_yLeftAutoScale : m_yRightAutoScale;
    if (!axes[axis] || !on)
      continue;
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
  const int dx = event->modifiers().testFlag(Qt::ControlModifier) ? 0 : m_pressPos.x() - pos.x();
  const int dy = event->modifiers().testFlag(Qt::ShiftModifier) ? 0 : m_pressPos.y() - pos.y();
  const double ddx = (m_view[1] - m_view[0]) / (w - 2) * dx;
  const double ddl = (m_view[3] - m_view[2]) / (h - 2) * dy;
  const double ddr = (m_view[5] - m_view[4]) / (h - 2) * dy;
  m_view[0] = m_dragStartView[0] + ddx;
  m_view[1] = m_dragStartView[1] + ddx;
  m_view[2] = m_dragStartView[2] - ddl;
  m_view[3] = m_dragStartView[3] - ddl;
  m_view[4] = m_dragStartView[4] - ddr;
  m_view[5] = m_dragStartView[5] - ddr;
  for (int k = 0; k < 6; ++k)
    emitViewBound(k);
  const bool allOn = autoScale();
  autoScaleOff(0);
  autoScaleOff(1);
  autoScaleOff(2);
  if (allOn)
    Q_EMIT autoScaleChanged();
  Q_EMIT edited();
  update();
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
  const auto scale = [r](double& lo, double& hi, double c) {
    lo = c + (lo - c) * r;
    hi = c + (hi - c) * r;
  };
  if (!ctrl) {
    const double c = m_view[0] + (m_view[1] - m_view[0]) / (w - 2) * (pos.x() - m_plotRect.left());
    scale(m_view[0], m_view[1], c);
  }
  if (!shift) {
    const double up = m_plotRect.bottom() - pos.y();
    scale(m_view[2], m_view[3], m_view[2] + (m_view[3] - m_view[2]) / (h - 2) * up);
    scale(m_view[4], m_view[5], m_view[4] + (m_view[5] - m_view[4]) / (h - 2) * up);
  }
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
  update();
}

} // namespace qor::ir
