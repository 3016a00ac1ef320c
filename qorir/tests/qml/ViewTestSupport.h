#pragma once

// Stand-ins and probes for the tests and pictures of the scene-graph views.
//
// The stand-ins offer the properties and signals of the document that the
// views read and write, under the same names: a document with its palette
// index, unit and picture; its image-enhancement model (histogram lists,
// scale values, level and span with its mode); its segmentation model; its
// ROI list of isotherm ROIs. Writes through the views are logged in order.
//
// The probes: ThreadProbe counts the signals of an object that arrive off
// the interface thread and tells whether its window renders on a thread of
// its own; FakeClock drives a histogram's animation clock; ViewInspector
// reads what a histogram laid out and makes pictures.

#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <vector>

namespace qor::ir::test {

class StandInImageEnhancement : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QList<float> histogramValues READ histogramValues NOTIFY histogramChanged)
  Q_PROPERTY(QList<uint32_t> histogramCounts READ histogramCounts NOTIFY histogramChanged)
  Q_PROPERTY(QList<uint8_t> histogramColors READ histogramColors NOTIFY histogramChanged)
  Q_PROPERTY(QList<double> scaleValues READ scaleValues NOTIFY scaleChanged)
  Q_PROPERTY(int levelAndSpan READ levelAndSpan WRITE setLevelAndSpan NOTIFY levelAndSpanChanged)
  Q_PROPERTY(double levelAndSpanMin READ levelAndSpanMin WRITE setLevelAndSpanMin NOTIFY levelAndSpanMinChanged)
  Q_PROPERTY(double levelAndSpanMax READ levelAndSpanMax WRITE setLevelAndSpanMax NOTIFY levelAndSpanMaxChanged)
  Q_PROPERTY(QStringList writes READ writes NOTIFY writesChanged)

public:
  using QObject::QObject;

  QList<float> histogramValues() const { return m_values; }
  QList<uint32_t> histogramCounts() const { return m_counts; }
  QList<uint8_t> histogramColors() const { return m_colors; }
  QList<double> scaleValues() const { return m_scale; }
  int levelAndSpan() const { return m_mode; }
  void setLevelAndSpan(int mode);
  double levelAndSpanMin() const { return m_min; }
  void setLevelAndSpanMin(double value);
  double levelAndSpanMax() const { return m_max; }
  void setLevelAndSpanMax(double value);
  QStringList writes() const { return m_writes; }

  // A histogram of `bins` bins from `first` to `last` with `peaks` humps,
  // palette index bin * 256 / bins; the 257 scale boundaries from first to
  // last evenly.
  Q_INVOKABLE void setSyntheticHistogram(double first, double last, int peaks = 2, int bins = 1024);
  Q_INVOKABLE void setHistogramLists(const QVariantList& values, const QVariantList& counts,
                                     const QVariantList& colors);
  Q_INVOKABLE void setScaleValues(const QVariantList& values);
  // Level and span as the worker reports it, without a log entry.
  Q_INVOKABLE void report(double low, double high);
  Q_INVOKABLE void clearWrites();

Q_SIGNALS:
  void histogramChanged();
  void scaleChanged();
  void levelAndSpanChanged();
  void levelAndSpanMinChanged();
  void levelAndSpanMaxChanged();
  void writesChanged();

private:
  void Log(const QString& entry);

  QList<float> m_values;
  QList<uint32_t> m_counts;
  QList<uint8_t> m_colors;
  QList<double> m_scale;
  int m_mode = 0;
  double m_min = 0;
  double m_max = 0;
  QStringList m_writes;
};

class StandInSegmentation : public QObject
{
  Q_OBJECT
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(double minValue READ minValue WRITE setMinValue NOTIFY minValueChanged)
  Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue NOTIFY maxValueChanged)

public:
  using QObject::QObject;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  double minValue() const { return m_min; }
  void setMinValue(double value);
  double maxValue() const { return m_max; }
  void setMaxValue(double value);

Q_SIGNALS:
  void enabledChanged();
  void minValueChanged();
  void maxValueChanged();

private:
  bool m_enabled = false;
  double m_min = 0;
  double m_max = 0;
};

class StandInRoi : public QObject
{
  Q_OBJECT
  Q_PROPERTY(int type READ type CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(int isothermType READ isothermType WRITE setIsothermType NOTIFY isothermTypeChanged)
  Q_PROPERTY(double isothermMin READ isothermMin WRITE setIsothermMin NOTIFY isothermMinChanged)
  Q_PROPERTY(double isothermMax READ isothermMax WRITE setIsothermMax NOTIFY isothermMaxChanged)
  Q_PROPERTY(QStringList writes READ writes NOTIFY writesChanged)

public:
  StandInRoi(int type, QString name, QObject* parent = nullptr);

  int type() const { return m_type; }
  QString name() const { return m_name; }
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  int isothermType() const { return m_isothermType; }
  void setIsothermType(int type);
  double isothermMin() const { return m_min; }
  void setIsothermMin(double value);
  double isothermMax() const { return m_max; }
  void setIsothermMax(double value);
  QStringList writes() const { return m_writes; }

  // Both bounds at once, as the document's ROI offers it.
  Q_INVOKABLE void setIsothermRange(double low, double high);
  Q_INVOKABLE void clearWrites();

Q_SIGNALS:
  void colorChanged();
  void isothermTypeChanged();
  void isothermMinChanged();
  void isothermMaxChanged();
  void writesChanged();

private:
  void Log(const QString& entry);

  const int m_type;
  const QString m_name;
  QColor m_color = Qt::magenta;
  int m_isothermType = 0;
  double m_min = 0;
  double m_max = 0;
  QStringList m_writes;
};

class StandInRoiList : public QObject
{
  Q_OBJECT
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(QObject* activeRoi READ activeRoi WRITE setActiveRoi NOTIFY activeRoiChanged)

public:
  explicit StandInRoiList(QObject* parent = nullptr);

  ObjectListModel* rois() { return &m_rois; }
  QObject* activeRoi() const { return m_active; }
  void setActiveRoi(QObject* roi);

  // An isotherm ROI (type 7) of the isotherm type and limits.
  Q_INVOKABLE QObject* addIsotherm(int isothermType, double low, double high, const QColor& color);
  // Another kind of ROI, which the strip leaves out.
  Q_INVOKABLE QObject* addRoi(int type);
  Q_INVOKABLE void removeAt(int index);
  Q_INVOKABLE void clear();

Q_SIGNALS:
  void roisChanged();
  void activeRoiChanged();

private:
  ObjectListModel m_rois{true};
  QPointer<QObject> m_active;
};

class StandInDocument : public QObject
{
  Q_OBJECT
  Q_PROPERTY(int paletteIndex READ paletteIndex WRITE setPaletteIndex NOTIFY paletteIndexChanged)
  Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY unitChanged)
  Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
  Q_PROPERTY(QObject* imageEnhancement READ imageEnhancement CONSTANT)
  Q_PROPERTY(QObject* segmentation READ segmentation CONSTANT)
  Q_PROPERTY(QObject* rois READ rois CONSTANT)

public:
  explicit StandInDocument(QObject* parent = nullptr);

  int paletteIndex() const { return m_paletteIndex; }
  void setPaletteIndex(int index);
  int unit() const { return m_unit; }
  void setUnit(int unit);
  QImage image() const { return m_image; }
  void setImage(const QImage& image);
  QObject* imageEnhancement() { return &m_imageEnhancement; }
  QObject* segmentation() { return &m_segmentation; }
  QObject* rois() { return &m_rois; }

  // The index of the process-wide palette list's palette of that title.
  Q_INVOKABLE bool usePalette(const QString& title);

Q_SIGNALS:
  void paletteIndexChanged();
  void unitChanged();
  void imageChanged();

private:
  int m_paletteIndex = -1;
  int m_unit = 0;
  QImage m_image;
  StandInImageEnhancement m_imageEnhancement;
  StandInSegmentation m_segmentation;
  StandInRoiList m_rois;
};

// Counts the signals of `target` that arrive off the interface thread, and
// notes whether the window of `target` (an item) renders on another thread.
class ThreadProbe : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(int signalCount READ signalCount NOTIFY countsChanged)
  Q_PROPERTY(int offThreadSignals READ offThreadSignals NOTIFY countsChanged)
  Q_PROPERTY(bool rendersOnOwnThread READ rendersOnOwnThread NOTIFY countsChanged)
  Q_PROPERTY(int framesRendered READ framesRendered NOTIFY countsChanged)

public:
  using QObject::QObject;

  QObject* target() const { return m_target; }
  void setTarget(QObject* target);
  int signalCount() const { return m_signals.load(); }
  int offThreadSignals() const { return m_offThread.load(); }
  bool rendersOnOwnThread() const { return m_ownThread.load(); }
  int framesRendered() const { return m_frames.load(); }

Q_SIGNALS:
  void targetChanged();
  void countsChanged();

private Q_SLOTS:
  void heard();

private:
  QPointer<QObject> m_target;
  std::vector<QMetaObject::Connection> m_connections;
  std::atomic<int> m_signals{0};
  std::atomic<int> m_offThread{0};
  std::atomic<bool> m_ownThread{false};
  std::atomic<int> m_frames{0};
};

// The animation clock of a histogram, moved on by hand.
class FakeClock : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(double milliseconds READ milliseconds WRITE setMilliseconds NOTIFY millisecondsChanged)

public:
  using QObject::QObject;
  ~FakeClock() override;

  QObject* target() const { return m_target; }
  void setTarget(QObject* target);
  double milliseconds() const { return m_ms.load(); }
  void setMilliseconds(double ms);
  Q_INVOKABLE void advance(double ms) { setMilliseconds(milliseconds() + ms); }

Q_SIGNALS:
  void targetChanged();
  void millisecondsChanged();

private:
  QPointer<QObject> m_target;
  std::atomic<double> m_ms{1000};
};

// What a histogram laid out, pictures for the views, the palette list.
class ViewInspector : public QObject
{
  Q_OBJECT

public:
  using QObject::QObject;

  // A LevelAndSpanHistogram's state as a map: expansion, rowCount,
  // scrollPosition, axisLow, axisHigh, labelCount, labelPicture (its size), band, leftZone,
  // rightZone, segmentationBand, scrollThumb (rects), hoverKind/Part/Index,
  // pressKind/Part/Index, collapseTimerActive, animationTimerActive and
  // isotherms (a list of maps: row, shown, band, collapsedBand).
  Q_INVOKABLE QVariantMap histogramState(QObject* item) const;
  // A picture w x h: four quadrants red, green, blue, white (top-left,
  // top-right, bottom-left, bottom-right) in 24-bit RGB, as the worker
  // renders.
  Q_INVOKABLE QImage quadrantImage(int width, int height) const;
  // The null picture.
  Q_INVOKABLE QImage emptyImage() const { return {}; }
  // The colour of a pixel of a picture.
  Q_INVOKABLE QColor pixel(const QImage& image, int x, int y) const;
  // A SegmentedPaletteView's strip (1 x 256, entry 0 at the bottom).
  Q_INVOKABLE QImage segmentedStrip(QObject* item) const;
  // The render colours of a palette of the process-wide list: "table" (256
  // colours), "below", "above".
  Q_INVOKABLE QVariantMap paletteColors(const QString& title) const;
  // The scene graph's render loop asked for (QSG_RENDER_LOOP), "" for the
  // default.
  Q_INVOKABLE QString renderLoop() const;
};

// Registers the types above in the view module "QorirViewTests" 1.0 and
// makes sure a process-wide palette list exists.
void RegisterViewTestTypes();

} // namespace qor::ir::test
