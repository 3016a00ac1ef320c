#pragma once

// The plot of every chart: an item holding an owning list of series
// (GraphViewItem), each pointing at two typed buffers of a model item (x and
// y values) that it follows through their updated signal. The view draws
// lines (with markers, or one min/max stroke per pixel column when samples
// are dense) or bars against a left and a right y axis, labels its axes in a
// small printf-like format language, and is panned with the mouse and zoomed
// with the wheel. With autoscale on, painting fits the ranges to the data and
// writes them back into the view bounds.
//
// The picture is an image shown as a texture. Painted in the foreground (the
// default), it is made in the item's updatePaintNode on the render thread
// while the interface thread waits; it reads the series through guarded
// pointers (a buffer or series that went is not drawn), never writes a
// buffer, and hands what it writes back to the interface thread as a queued
// call. Painted in the background (paintInBackground), every change copies
// what the paint needs (SGraphState: the visible stretch of each series,
// styles, ranges, size) on the interface thread once the events of the
// moment are handled, and a pool thread paints the newest copy with the
// same code (CGraphPictureWorker); the item shows the newest finished
// picture and repaints once it arrives. pictureCurrent tells whether the
// picture shown is the view's present state; waitForPicture waits for it,
// and forceCurrentPicture has the next frame paint the present state on the
// spot if it is not, for grabs and exports that must never show a picture
// that is behind.
//
// Properties, series, pan and zoom: interface thread.

#include "qorir/plots/QtTypedBuffer.h"
#include "qorir/views/GraphViewFormat.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::ir {

class GraphViewItem : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* xData READ xData WRITE setXData NOTIFY xDataChaged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* yData READ yData WRITE setYData NOTIFY yDataChaged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(double yMin READ yMin WRITE setYMin NOTIFY yMinChanged)
  Q_PROPERTY(double yMax READ yMax WRITE setYMax NOTIFY yMaxChanged)
  Q_PROPERTY(double xMin READ xMin WRITE setXMin NOTIFY xMinChanged)
  Q_PROPERTY(double xMax READ xMax WRITE setXMax NOTIFY xMaxChanged)
  Q_PROPERTY(bool autoMinMax READ autoMinMax WRITE setAutoMinMax NOTIFY autoMinMaxChanged)
  Q_PROPERTY(QObject* ref READ ref CONSTANT)
  Q_PROPERTY(bool valid READ valid WRITE setValid NOTIFY validChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(bool drawable READ drawable NOTIFY drawableChanged)
  Q_PROPERTY(quint64 baseTime READ baseTime WRITE setBaseTime NOTIFY baseTimeChanged)

public:
  enum EAXIS
  {
    AXIS_LEFT = 0,
    AXIS_RIGHT = 1,
  };
  Q_ENUM(EAXIS)

  explicit GraphViewItem(QObject* ref = nullptr);

  int axis() const { return m_axis; }
  void setAxis(int axis);
  QtTypedBuffer* xData() const { return m_xData; }
  void setXData(QtTypedBuffer* data);
  QtTypedBuffer* yData() const { return m_yData; }
  void setYData(QtTypedBuffer* data);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  double yMin() const { return m_yMin; }
  void setYMin(double v);
  double yMax() const { return m_yMax; }
  void setYMax(double v);
  double xMin() const { return m_xMin; }
  void setXMin(double v);
  double xMax() const { return m_xMax; }
  void setXMax(double v);
  bool autoMinMax() const { return m_autoMinMax; }
  void setAutoMinMax(bool on);
  QObject* ref() const { return m_ref; }
  bool valid() const { return m_valid; }
  void setValid(bool valid);
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  bool drawable() const;
  quint64 baseTime() const { return m_baseTime; }
  void setBaseTime(quint64 t);
  // Keeps baseTime equal to the 64-bit "baseTime" property of `source` from
  // now on. A QML binding would carry the ticks as a double and lose the
  // lowest bits of a time of day; this copies them in C++.
  Q_INVOKABLE void followBaseTimeOf(QObject* source);

  // The extents of the finite samples of the buffers; 0 and 0 for a buffer
  // without one.
  Q_INVOKABLE void calcMinMax();
  Q_INVOKABLE void calcMinMaxX();
  Q_INVOKABLE void calcMinMaxY();

  // The offset of the series' x in the time modes (its base time after the
  // earliest of the shown series), written when the view takes its state.
  quint64 timeOffset = 0;

public Q_SLOTS:
  void refreshBaseTime();
  void xDataUpdated();
  void yDataUpdated();
  void refDestroyed();

Q_SIGNALS:
  void axisChanged();
  void xDataChaged();
  void yDataChaged();
  void colorChanged();
  void yMinChanged();
  void yMaxChanged();
  void xMinChanged();
  void xMaxChanged();
  void autoMinMaxChanged();
  void validChanged();
  void enabledChanged();
  void drawableChanged();
  void baseTimeChanged();
  void updated(qor::ir::GraphViewItem* item);
  void requestRemove(qor::ir::GraphViewItem* item);

private:
  void emitUpdatedIfDrawable();
  void setBuffer(QPointer<QtTypedBuffer>& slot, QtTypedBuffer* data, bool x);
  void calcExtent(const QtTypedBuffer* buffer, double& min, double& max, bool x);

  int m_axis = AXIS_LEFT;
  QPointer<QtTypedBuffer> m_xData;
  QPointer<QtTypedBuffer> m_yData;
  QColor m_color;
  double m_xMin = 0.0;
  double m_xMax = 0.0;
  double m_yMin = 0.0;
  double m_yMax = 0.0;
  bool m_autoMinMax = true;
  QPointer<QObject> m_ref;
  bool m_valid = false;
  bool m_enabled = true;
  quint64 m_baseTime = 0;
  QMetaObject::Connection m_baseTimeSource;
  QPointer<QObject> m_baseTimeSourceObject;
};

class CGraphPictureWorker;
struct SGraphPaintResult;
struct SGraphState;

class GraphView : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int plotType READ plotType WRITE setPlotType NOTIFY plotTypeChanged)
  Q_PROPERTY(QString plotTitle READ plotTitle WRITE setPlotTitle NOTIFY plotTitleChanged)
  Q_PROPERTY(QString xAxisTitle READ xAxisTitle WRITE setXAxisTitle NOTIFY xAxisTitleChanged)
  Q_PROPERTY(QString yAxisLeftTitle READ yAxisLeftTitle WRITE setYAxisLeftTitle NOTIFY yAxisLeftTitleChanged)
  Q_PROPERTY(QString yAxisRightTitle READ yAxisRightTitle WRITE setYAxisRightTitle NOTIFY yAxisRightTitleChanged)
  Q_PROPERTY(bool showMarkers READ showMarkers WRITE setShowMarkers NOTIFY showMarkersChanged)
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(QString xAxisFormat READ xAxisFormat WRITE setXAxisFormat NOTIFY xAxisFormatChanged)
  Q_PROPERTY(QString yAxisLeftFormat READ yAxisLeftFormat WRITE setYAxisLeftFormat NOTIFY yAxisLeftFormatChanged)
  Q_PROPERTY(
      QString yAxisRightFormat READ yAxisRightFormat WRITE setYAxisRightFormat NOTIFY yAxisRightFormatChanged)
  Q_PROPERTY(bool autoScale READ autoScale WRITE setAutoScale NOTIFY autoScaleChanged)
  Q_PROPERTY(int xAxisMode READ xAxisMode WRITE setXAxisMode NOTIFY xAxisModeChanged)
  Q_PROPERTY(bool xAutoScale READ xAutoScale WRITE setXAutoScale NOTIFY xAutoScaleChanged)
  Q_PROPERTY(bool yLeftAutoScale READ yLeftAutoScale WRITE setYLeftAutoScale NOTIFY yLeftAutoScaleChanged)
  Q_PROPERTY(bool yRightAutoScale READ yRightAutoScale WRITE setYRightAutoScale NOTIFY yRightAutoScaleChanged)
  Q_PROPERTY(double xViewMin READ xViewMin WRITE setXViewMin NOTIFY xViewMinChanged)
  Q_PROPERTY(double xViewMax READ xViewMax WRITE setXViewMax NOTIFY xViewMaxChanged)
  Q_PROPERTY(double yLeftViewMin READ yLeftViewMin WRITE setYLeftViewMin NOTIFY yLeftViewMinChanged)
  Q_PROPERTY(double yLeftViewMax READ yLeftViewMax WRITE setYLeftViewMax NOTIFY yLeftViewMaxChanged)
  Q_PROPERTY(double yRightViewMin READ yRightViewMin WRITE setYRightViewMin NOTIFY yRightViewMinChanged)
  Q_PROPERTY(double yRightViewMax READ yRightViewMax WRITE setYRightViewMax NOTIFY yRightViewMaxChanged)
  Q_PROPERTY(double refLinePos READ refLinePos WRITE setRefLinePos NOTIFY refLinePosChanged)
  Q_PROPERTY(QColor refLineColor READ refLineColor WRITE setRefLineColor NOTIFY refLineColorChanged)
  Q_PROPERTY(bool showRefLine READ showRefLine WRITE setShowRefLine NOTIFY showRefLineChanged)
  Q_PROPERTY(double xDisplayOffset READ xDisplayOffset WRITE setXDisplayOffset NOTIFY xDisplayOffsetChanged)
  Q_PROPERTY(bool itemsPopulatedButNoneVisible READ itemsPopulatedButNoneVisible NOTIFY
                 itemsPopulatedButNoneVisibleChanged)
  Q_PROPERTY(bool paintInBackground READ paintInBackground WRITE setPaintInBackground NOTIFY
                 paintInBackgroundChanged)
  Q_PROPERTY(bool pictureCurrent READ pictureCurrent NOTIFY pictureCurrentChanged)

public:
  enum EPLOT_TYPE
  {
    PLOT_LINE = 0,
    PLOT_BAR = 1,
  };
  Q_ENUM(EPLOT_TYPE)
  enum EXAXIS_MODE
  {
    XAXIS_NORMAL = 0,
    XAXIS_REL_TIME = 1,
    XAXIS_ABS_TIME = 2,
  };
  Q_ENUM(EXAXIS_MODE)

  // Labels and grid lines per axis, whatever the ranges: a paint stays
  // bounded on any data.
  static constexpr int MaxTicks = 1000;
  // One wheel event never flips or collapses a range.
  static constexpr double MinWheelFactor = 0.1;
  static constexpr double MaxWheelFactor = 1.9;

  explicit GraphView(QQuickItem* parent = nullptr);
  ~GraphView() override;

  int plotType() const { return m_plotType; }
  void setPlotType(int type);
  QString plotTitle() const { return m_plotTitle; }
  void setPlotTitle(const QString& title);
  QString xAxisTitle() const { return m_xAxisTitle; }
  void setXAxisTitle(const QString& title);
  QString yAxisLeftTitle() const { return m_yAxisLeftTitle; }
  void setYAxisLeftTitle(const QString& title);
  QString yAxisRightTitle() const { return m_yAxisRightTitle; }
  void setYAxisRightTitle(const QString& title);
  bool showMarkers() const { return m_showMarkers; }
  void setShowMarkers(bool on);
  ObjectListModel* items() { return &m_items; }
  QString xAxisFormat() const { return m_formatText[0]; }
  void setXAxisFormat(const QString& text);
  QString yAxisLeftFormat() const { return m_formatText[1]; }
  void setYAxisLeftFormat(const QString& text);
  QString yAxisRightFormat() const { return m_formatText[2]; }
  void setYAxisRightFormat(const QString& text);
  SAxisFormat xFormat() const { return m_format[0]; }
  SAxisFormat yLeftFormat() const { return m_format[1]; }
  SAxisFormat yRightFormat() const { return m_format[2]; }
  bool autoScale() const { return m_xAutoScale && m_yLeftAutoScale && m_yRightAutoScale; }
  void setAutoScale(bool on);
  int xAxisMode() const { return m_xAxisMode; }
  void setXAxisMode(int mode);
  bool xAutoScale() const { return m_xAutoScale; }
  void setXAutoScale(bool on);
  bool yLeftAutoScale() const { return m_yLeftAutoScale; }
  void setYLeftAutoScale(bool on);
  bool yRightAutoScale() const { return m_yRightAutoScale; }
  void setYRightAutoScale(bool on);
  double xViewMin() const { return m_view[0]; }
  void setXViewMin(double v) { setViewBound(0, v); }
  double xViewMax() const { return m_view[1]; }
  void setXViewMax(double v) { setViewBound(1, v); }
  double yLeftViewMin() const { return m_view[2]; }
  void setYLeftViewMin(double v) { setViewBound(2, v); }
  double yLeftViewMax() const { return m_view[3]; }
  void setYLeftViewMax(double v) { setViewBound(3, v); }
  double yRightViewMin() const { return m_view[4]; }
  void setYRightViewMin(double v) { setViewBound(4, v); }
  double yRightViewMax() const { return m_view[5]; }
  void setYRightViewMax(double v) { setViewBound(5, v); }
  double refLinePos() const { return m_refLinePos; }
  void setRefLinePos(double pos);
  QColor refLineColor() const { return m_refLineColor; }
  void setRefLineColor(const QColor& color);
  bool showRefLine() const { return m_showRefLine; }
  void setShowRefLine(bool on);
  double xDisplayOffset() const { return m_xDisplayOffset; }
  void setXDisplayOffset(double offset);
  bool itemsPopulatedButNoneVisible() const;
  bool paintInBackground() const { return m_paintInBackground; }
  void setPaintInBackground(bool on);
  // Whether the picture handed to the scene graph shows the present state
  // (always in the foreground).
  bool pictureCurrent() const;
  // Waits until the worker has painted the present state and hands that
  // picture to the next frame; false if it did not within the time. In the
  // foreground, true at once.
  Q_INVOKABLE bool waitForPicture(int timeoutMs = 5000);
  // The next frame shows the present state, painted on the spot if the
  // newest picture is behind it: before a grab or an export.
  Q_INVOKABLE void forceCurrentPicture();
  // forceCurrentPicture on every graph view in the tree of `root`.
  static void forceCurrentPictures(QQuickItem* root);
  // The newest picture handed to the scene graph in the background (null
  // before the first).
  QImage picture() const { return m_picture; }
  // The time the worker took for its last picture.
  double lastWorkerPaintMs() const { return m_lastWorkerPaintMs; }
  // The interface thread's time taking the last worker's picture in (plot,
  // grid and the write-back of the fitted ranges with what follows it).
  double lastPictureTakenMs() const { return m_lastPictureTakenMs; }

  // The inner plot rectangle of the last paint (null before the first).
  QRectF plotRect() const { return m_plotRect; }
  const QList<double>& xGridPositions() const { return m_xGridPositions; }
  const QList<double>& yGridPositions() const { return m_yGridPositions; }
  // Wide antialiased lines are drawn slice by slice of pixel columns (the
  // same pixels, far less work for the rasteriser); off, each goes in one
  // stroke. For comparing the two pictures and timing them.
  void setSlicedLines(bool on) { m_slicedLines = on; }
  // The slices the last paint drew its lines in (0: every line in one stroke).
  int slicesOfLastPaint() const { return m_slicesOfLastPaint; }

  Q_INVOKABLE qor::ir::GraphViewItem* addLineItem(QObject* ref);
  Q_INVOKABLE qor::ir::GraphViewItem* itemWithRef(QObject* ref) const;
  Q_INVOKABLE void removeItem(qor::ir::GraphViewItem* item);
  Q_INVOKABLE void removeAllItems();
  Q_INVOKABLE void moveItemByIndex(int fromIndex, int toIndex);

  // Paints the present state onto `painter` on the calling thread, as the
  // item's picture is painted.
  void paint(QPainter* painter);

public Q_SLOTS:
  void itemUpdated(qor::ir::GraphViewItem* item);
  void itemRequestRemove(qor::ir::GraphViewItem* item);

Q_SIGNALS:
  void plotTypeChanged();
  void plotTitleChanged();
  void xAxisTitleChanged();
  void yAxisLeftTitleChanged();
  void yAxisRightTitleChanged();
  void showMarkersChanged();
  void xAxisFormatChanged();
  void yAxisLeftFormatChanged();
  void yAxisRightFormatChanged();
  void autoScaleChanged();
  void xAxisModeChanged();
  void xAutoScaleChanged();
  void yLeftAutoScaleChanged();
  void yRightAutoScaleChanged();
  void xViewMinChanged();
  void xViewMaxChanged();
  void yLeftViewMinChanged();
  void yLeftViewMaxChanged();
  void yRightViewMinChanged();
  void yRightViewMaxChanged();
  void refLinePosChanged();
  void refLineColorChanged();
  void showRefLineChanged();
  void xDisplayOffsetChanged();
  void itemsPopulatedButNoneVisibleChanged();
  void paintInBackgroundChanged();
  void pictureCurrentChanged();
  // The user panned or zoomed.
  void edited();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
  // The worker finished a picture.
  void pictureFinished();
  // Something drawn changed: a new picture is due.
  void changed();
  // Copies what a paint of the present state needs, with its ranges.
  std::shared_ptr<SGraphState> takeState();
  // Stores what a paint left for pan, zoom and the tests; the write-back
  // of the fitted ranges follows queued or at once.
  void takeResult(const SGraphPaintResult& result, bool queuedWriteBack);
  // Hands the present state to the worker.
  void startPicture();
  void notifyPictureCurrent();

  void setViewBound(int index, double v);
  void emitViewBound(int index);
  void setFormat(int index, const QString& text);
  // Switches one axis' autoscale (0 x, 1 left, 2 right) off when on.
  void autoScaleOff(int index);
  void setAutoScaleFlag(int index, bool on);
  // Stores what a paint fitted (interface thread).
  void writeBack(std::array<double, 6> bounds, std::array<bool, 3> axes);
  QList<GraphViewItem*> series() const;
  int m_plotType = PLOT_LINE;
  QString m_plotTitle;
  QString m_xAxisTitle;
  QString m_yAxisLeftTitle;
  QString m_yAxisRightTitle;
  bool m_showMarkers = true;
  ObjectListModel m_items{true};
  // x, left, right.
  std::array<QString, 3> m_formatText{QStringLiteral("%d"), QStringLiteral("%d"), QStringLiteral("%d")};
  std::array<SAxisFormat, 3> m_format{};
  int m_xAxisMode = XAXIS_NORMAL;
  bool m_xAutoScale = true;
  bool m_yLeftAutoScale = true;
  bool m_yRightAutoScale = true;
  bool m_dragging = false;
  QPoint m_pressPos;
  // x min, x max, left min, left max, right min, right max.
  std::array<double, 6> m_view{};
  std::array<double, 6> m_dragStartView{};
  bool m_showRefLine = false;
  double m_refLinePos = 0.0;
  QColor m_refLineColor{192, 192, 192, 255};
  QList<double> m_xGridPositions;
  QList<double> m_yGridPositions;
  double m_xDisplayOffset = 0.0;
  QRectF m_plotRect;
  bool m_slicedLines = true;
  int m_slicesOfLastPaint = 0;
  // The picture: the state's generation (one more for every change), the
  // newest picture handed to the scene graph and its generation.
  bool m_paintInBackground = false;
  quint64 m_generation = 1;
  bool m_pictureDue = false;
  bool m_forceCurrent = false;
  bool m_notifiedCurrent = true;
  QImage m_picture;
  quint64 m_pictureGeneration = 0;
  qint64 m_textureKey = 0;
  double m_lastWorkerPaintMs = 0.0;
  double m_lastPictureTakenMs = 0.0;
  std::unique_ptr<CGraphPictureWorker> m_worker;
};

} // namespace qor::ir
