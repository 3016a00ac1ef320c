#pragma once

// The interface-thread face of one region of interest of a document: its
// shape kind, name, colour, vertices, own object parameters, isotherm
// settings, label options and the statistics the worker last measured.
// The authority is the ROI record the document's worker keeps in its list;
// the model holds the shared pointer of that record (only to name it in its
// requests: it never reads the record's fields, which the worker changes)
// and its own copy of the values. A write compares, stores, announces and
// posts the request that changes the record on the worker; the worker's
// results come back through the ROI list, which finds the model by the
// record and hands it new statistics, isotherm bounds or vertices.
//
// Every RoiModel belongs to the RoiListModel of its document, which is its
// QObject parent, creates and deletes it. Names are plain text: they are
// shown and stored as given, never read as markup.
//
// Interface thread only.

#ifndef Q_MOC_RUN
#include "core/roi/Roi.h"
#include "core/roi/Stats.h"
#endif

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

class DocumentModelWorker;

namespace qor::ir {

class DocumentModel;
class RoiListModel;

class RoiModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ETYPE type READ type CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(int paletteIndex READ paletteIndex WRITE setPaletteIndex NOTIFY paletteIndexChanged)
  Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
  Q_PROPERTY(double emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(bool useEmissivity READ useEmissivity WRITE setUseEmissivity NOTIFY useEmissivityChanged)
  Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
  Q_PROPERTY(bool useDistance READ useDistance WRITE setUseDistance NOTIFY useDistanceChanged)
  Q_PROPERTY(EISOTHERM_TYPE isothermType READ isothermType WRITE setIsothermType NOTIFY isothermTypeChanged)
  Q_PROPERTY(double isothermMin READ isothermMin WRITE setIsothermMin NOTIFY isothermMinChanged)
  Q_PROPERTY(double isothermMax READ isothermMax WRITE setIsothermMax NOTIFY isothermMaxChanged)
  Q_PROPERTY(double mean READ mean NOTIFY statsChanged)
  Q_PROPERTY(double sum READ sum NOTIFY statsChanged)
  Q_PROPERTY(double intensity READ intensity NOTIFY statsChanged)
  Q_PROPERTY(double stdDev READ stdDev NOTIFY statsChanged)
  Q_PROPERTY(double centerValue READ centerValue NOTIFY statsChanged)
  Q_PROPERTY(double minValue READ minValue NOTIFY statsChanged)
  Q_PROPERTY(double maxValue READ maxValue NOTIFY statsChanged)
  Q_PROPERTY(double rawMinValue READ rawMinValue NOTIFY statsChanged)
  Q_PROPERTY(double rawMaxValue READ rawMaxValue NOTIFY statsChanged)
  Q_PROPERTY(double pixelArea READ pixelArea NOTIFY statsChanged)
  Q_PROPERTY(double area READ area NOTIFY statsChanged)
  Q_PROPERTY(double length READ length NOTIFY statsChanged)
  Q_PROPERTY(QPointF centerPos READ centerPos NOTIFY statsChanged)
  Q_PROPERTY(QPoint minPos READ minPos NOTIFY statsChanged)
  Q_PROPERTY(QPoint maxPos READ maxPos NOTIFY statsChanged)
  Q_PROPERTY(uint numPixels READ numPixels NOTIFY statsChanged)
  Q_PROPERTY(QPoint topLeft READ topLeft NOTIFY statsChanged)
  Q_PROPERTY(QPoint topRight READ topRight NOTIFY statsChanged)
  Q_PROPERTY(QPoint bottomLeft READ bottomLeft NOTIFY statsChanged)
  Q_PROPERTY(QPoint bottomRight READ bottomRight NOTIFY statsChanged)
  Q_PROPERTY(bool fovValid READ fovValid NOTIFY fovValidChanged)
  Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
  Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
  Q_PROPERTY(bool isFilled READ isFilled NOTIFY isFilledChanged)
  Q_PROPERTY(QRect bounds READ bounds NOTIFY pointsChanged)
  Q_PROPERTY(bool drawName READ drawName WRITE setDrawName NOTIFY drawNameChanged)
  Q_PROPERTY(bool drawMinMaxMarkers READ drawMinMaxMarkers WRITE setDrawMinMaxMarkers NOTIFY drawMinMaxMarkersChanged)
  Q_PROPERTY(EON_IMAGE_STAT onImageStat READ onImageStat WRITE setOnImageStat NOTIFY onImageStatChanged)
  Q_PROPERTY(ENAME_POS namePos READ namePos WRITE setNamePos NOTIFY namePosChanged)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)
  Q_PROPERTY(bool statsValid READ statsValid NOTIFY statsValidChanged)

public:
  // The codes of the ROI record's shape kinds.
  enum ETYPE
  {
    RECT = 0,
    ELLIPSE = 1,
    LINE = 2,
    CURSOR = 3,
    MULTI_LINE = 4,
    POLYGON = 5,
    FREEHAND = 6,
    ISOTHERM = 7,
    MEASUREMENT_CURSOR = 8,
    SQUARE = 9,
    CIRCLE = 10,
    CROSSHAIR = 11,
    IMAGE = 100,
  };
  Q_ENUM(ETYPE)

  // Which isotherm bounds apply: the lower for ABOVE, the upper for BELOW,
  // both for the intervals (inverted for INVERTED_INTERVAL).
  enum EISOTHERM_TYPE
  {
    ISO_ABOVE = 0,
    ISO_BELOW = 1,
    ISO_INTERVAL = 2,
    ISO_INVERTED_INTERVAL = 3,
  };
  Q_ENUM(EISOTHERM_TYPE)

  enum EON_IMAGE_STAT
  {
    STAT_NONE = 0,
    STAT_MEAN = 1,
    STAT_MINIMUM = 2,
    STAT_MAXIMUM = 3,
    STAT_SUM = 4,
    STAT_STD_DEV = 5,
    STAT_NUM_PIXELS = 6,
    STAT_AREA = 7,
    STAT_SINGLE_PIXEL_AREA = 8,
    STAT_LENGTH = 9,
    STAT_CENTER = 10,
    STAT_TOP_LEFT = 11,
    STAT_TOP_RIGHT = 12,
    STAT_BOTTOM_LEFT = 13,
    STAT_BOTTOM_RIGHT = 14,
  };
  Q_ENUM(EON_IMAGE_STAT)

  enum ENAME_POS
  {
    TOP_LEFT = 0,
    TOP = 1,
    TOP_RIGHT = 2,
    LEFT = 3,
    RIGHT = 4,
    BOTTOM_LEFT = 5,
    BOTTOM = 6,
    BOTTOM_RIGHT = 7,
  };
  Q_ENUM(ENAME_POS)

  // For the view engine's registration only: no record, nothing posted.
  explicit RoiModel(QObject* parent = nullptr);
#ifndef Q_MOC_RUN
  // Made by the list (its parent) from the shared record and a copy of its
  // values.
  RoiModel(RoiListModel* list, std::shared_ptr<reduce::SRoi> record, const reduce::SRoi& snapshot);
#endif

#ifndef Q_MOC_RUN
  std::shared_ptr<reduce::SRoi> sharedRoi() const { return m_sharedRoi; }
  const reduce::CStats& stats() const { return m_stats; }
#endif
  RoiListModel* list() const;
  DocumentModel* document() const;

  ETYPE type() const { return ETYPE(m_type); }
  // The shape code as the record holds it (also one outside ETYPE).
  int32_t typeCode() const { return m_type; }
  QString name() const { return m_name; }
  void setName(const QString& name);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  int paletteIndex() const { return m_paletteIndex; }
  void setPaletteIndex(int index);
  QList<QPointF> points() const { return m_points; }
  void setPoints(const QList<QPointF>& points);
  double emissivity() const { return m_emissivity; }
  void setEmissivity(double value);
  bool useEmissivity() const { return m_useEmissivity; }
  void setUseEmissivity(bool value);
  double distance() const { return m_distance; }
  void setDistance(double value);
  bool useDistance() const { return m_useDistance; }
  void setUseDistance(bool value);
  EISOTHERM_TYPE isothermType() const { return EISOTHERM_TYPE(m_isothermType); }
  void setIsothermType(int type);
  double isothermMin() const { return m_isothermMin; }
  void setIsothermMin(double value);
  double isothermMax() const { return m_isothermMax; }
  void setIsothermMax(double value);

  double mean() const;
  double sum() const;
  double intensity() const;
  double stdDev() const;
  double centerValue() const;
  double minValue() const;
  double maxValue() const;
  double rawMinValue() const;
  double rawMaxValue() const;
  double pixelArea() const;
  double area() const;
  double length() const;
  QPointF centerPos() const;
  QPoint minPos() const;
  QPoint maxPos() const;
  uint numPixels() const;
  QPoint topLeft() const;
  QPoint topRight() const;
  QPoint bottomLeft() const;
  QPoint bottomRight() const;
  bool fovValid() const;

  bool isActive() const { return m_isActive; }
  // True asks the list to make this ROI its active one; false does nothing.
  void setIsActive(bool active);
  bool isSelected() const { return m_isSelected; }
  void setIsSelected(bool selected);
  bool isFilled() const { return m_type != LINE && m_type != MULTI_LINE; }
  QRect bounds() const { return m_bounds; }
  bool drawName() const { return m_drawName; }
  void setDrawName(bool value);
  bool drawMinMaxMarkers() const { return m_drawMinMaxMarkers; }
  void setDrawMinMaxMarkers(bool value);
  EON_IMAGE_STAT onImageStat() const { return EON_IMAGE_STAT(m_onImageStat); }
  void setOnImageStat(int stat);
  ENAME_POS namePos() const { return ENAME_POS(m_namePos); }
  void setNamePos(int pos);
  bool statsValid() const { return m_statsValid; }

  // Writes this one ROI as a ROI list file (a file URL or a local path).
  Q_INVOKABLE void save(const QString& url);

  // Dragging both isotherm bounds: one request for both.
  void setIsothermMinMax(double min, double max);
  // Results of the worker, through the list: nothing is posted.
#ifndef Q_MOC_RUN
  void setStats(const reduce::CStats& stats);
#endif
  void setIsothermValues(double min, double max);
  // Stores the vertices and their bounding box and announces them.
  void replacePoints(const QList<QPointF>& points);
  // A colour the list's palette gives: posted when it changes.
  void applyPaletteColor(const QColor& color);
  void markActive(bool active);

  // The isotherm flags of a kind: lower bound used, upper bound used,
  // inverted.
  static void isothermFlags(int type, bool& useMin, bool& useMax, bool& inverted);

Q_SIGNALS:
  void nameChanged();
  void colorChanged();
  void paletteIndexChanged();
  void isFilledChanged();
  void pointsChanged();
  void emissivityChanged();
  void useEmissivityChanged();
  void distanceChanged();
  void useDistanceChanged();
  void isothermTypeChanged();
  void isothermMinChanged();
  void isothermMaxChanged();
  void statsChanged();
  void fovValidChanged();
  void removed(qor::ir::RoiModel* roi);
  void isActiveChanged();
  void isSelectedChanged();
  void minCountChanged();
  void maxCountChanged();
  void drawMinMaxMarkersChanged();
  void drawNameChanged();
  void onImageStatChanged();
  void namePosChanged();
  void objParChanged();
  void isothermChanged();
  void statsValidChanged();

private:
  DocumentModelWorker* worker() const;
  void redraw();
  void postColor();
  void objParWritten(void (RoiModel::*signal)());
  void postObjPar();
  void isothermWritten(void (RoiModel::*signal)());
  void postIsotherm();
  void postOptions();

#ifndef Q_MOC_RUN
  std::shared_ptr<reduce::SRoi> m_sharedRoi;
  reduce::CStats m_stats;
#endif
  QString m_name;
  int32_t m_paletteIndex = 0;
  QColor m_color;
  QList<QPointF> m_points;
  double m_emissivity = 0.0;
  bool m_useEmissivity = false;
  double m_distance = 0.0;
  bool m_useDistance = false;
  int32_t m_type = 0;
  int32_t m_isothermType = 0;
  double m_isothermMin = 0.0;
  double m_isothermMax = 0.0;
  bool m_isActive = false;
  bool m_isSelected = false;
  QRect m_bounds;
  bool m_drawName = false;
  bool m_drawMinMaxMarkers = false;
  int32_t m_onImageStat = 0;
  int32_t m_namePos = 0;
  bool m_statsValid = false;
};

} // namespace qor::ir
