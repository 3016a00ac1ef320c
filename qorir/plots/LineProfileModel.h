#pragma once

// Line profiles of one line-profile module: the model keeps one item per
// plotted (document, ROI, thick-profile type and statistic); each item holds
// the record its document's worker fills (LineProfileData) and a copy of the
// record's lists for the views, taken under the record's mutex whenever the
// worker reports it, converted to the model's length unit. The model keeps
// the units of both Y axes (a conflict when the plots of one axis show
// different quantities), the length-unit conflict (some plots have a spatial
// calibration and others not, under a physical unit) and writes the CSV
// file.
//
// Interface thread only.

#include "qorir/plots/PlotData.h"
#include "qorir/plots/PlotItems.h"
#include "qorir/plots/QtTypedBuffer.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")
Q_MOC_INCLUDE("qorir/rois/RoiModel.h")

namespace qor::ir {

class DocumentModel;
class LineProfileModel;
class RoiModel;

class LineProfileItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)
  Q_PROPERTY(qor::ir::RoiModel* roi READ roi CONSTANT)
  Q_PROPERTY(bool isThick READ isThick CONSTANT)
  Q_PROPERTY(ETHICK_PROFILE_TYPE thickProfileType READ thickProfileType WRITE setThickProfileType NOTIFY
                 thickProfileTypeChanged)
  Q_PROPERTY(ETHICK_PROFILE_STAT thickProfileStat READ thickProfileStat WRITE setThickProfileStat NOTIFY
                 thickProfileStatChanged)
  Q_PROPERTY(QStringList thickProfileTypeStrings READ thickProfileTypeStrings CONSTANT)
  Q_PROPERTY(int thickProfileTypeIndex READ thickProfileTypeIndex WRITE setThickProfileTypeIndex NOTIFY
                 thickProfileTypeChanged)
  Q_PROPERTY(QStringList thickProfileStatStrings READ thickProfileStatStrings CONSTANT)
  Q_PROPERTY(int thickProfileStatIndex READ thickProfileStatIndex WRITE setThickProfileStatIndex NOTIFY
                 thickProfileStatChanged)
  Q_PROPERTY(bool lengthValid READ lengthValid NOTIFY lengthValidChanged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* values READ values NOTIFY updated)
  Q_PROPERTY(qor::ir::QtTypedBuffer* length READ length NOTIFY updated)
  Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)
  Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)

public:
  enum ETHICK_PROFILE_TYPE
  {
    TYPE_HORZ = 0,
    TYPE_VERT = 1,
  };
  Q_ENUM(ETHICK_PROFILE_TYPE)
  enum ETHICK_PROFILE_STAT
  {
    STAT_MIN = 0,
    STAT_MAX = 1,
    STAT_MEAN = 2,
    STAT_SUM = 3,
    STAT_STD_DEV = 4,
  };
  Q_ENUM(ETHICK_PROFILE_STAT)
  enum ELENGTH_UNIT
  {
    LENGTH_PIXEL = 0,
    LENGTH_METERS = 1,
    LENGTH_CENTIMETERS = 2,
    LENGTH_FEET = 3,
    LENGTH_INCHES = 4,
  };
  Q_ENUM(ELENGTH_UNIT)
  enum EAXIS
  {
    AXIS_LEFT = 0,
    AXIS_RIGHT = 1,
  };
  Q_ENUM(EAXIS)

  // For the view engine's registration only.
  explicit LineProfileItemModel(QObject* parent = nullptr);
  // A new record of the document for the ROI, posted with the settings.
  LineProfileItemModel(LineProfileModel* parent, DocumentModel* document, RoiModel* roi, int lengthUnit,
                       int profileType, int profileStat);

  DocumentModel* document() const { return m_document; }
  RoiModel* roi() const { return m_roi; }
  LineProfileDataPtr data() const { return m_data; }
  bool isThick() const { return m_isThick; }
  ETHICK_PROFILE_TYPE thickProfileType() const { return ETHICK_PROFILE_TYPE(m_type); }
  // Values outside the enumeration are taken as addPlot takes them: a type
  // as TYPE_VERT, a statistic as STAT_MEAN.
  void setThickProfileType(int type);
  ETHICK_PROFILE_STAT thickProfileStat() const { return ETHICK_PROFILE_STAT(m_stat); }
  void setThickProfileStat(int stat);
  QStringList thickProfileTypeStrings() const;
  int thickProfileTypeIndex() const { return m_type; }
  void setThickProfileTypeIndex(int type) { setThickProfileType(type); }
  QStringList thickProfileStatStrings() const;
  int thickProfileStatIndex() const { return m_stat; }
  void setThickProfileStatIndex(int stat) { setThickProfileStat(stat); }
  bool lengthValid() const { return m_lengthValid.value_or(false); }
  bool lengthValidSet() const { return m_lengthValid.has_value(); }
  int lengthUnit() const { return m_lengthUnit; }
  // Converts the copied positions to the unit.
  void setLengthUnit(int unit);
  QtTypedBuffer* values() { return &m_valuesBuffer; }
  QtTypedBuffer* length() { return &m_lengthBuffer; }
  const QList<float>& valueList() const { return m_values; }
  const QList<float>& lengthList() const { return m_length; }
  int axis() const { return m_axis; }
  void setAxis(int axis);
  bool visible() const { return m_visible; }
  void setVisible(bool visible);

  // Copies the record's lists (under its mutex), converts the positions to
  // the length unit and announces them.
  void updateFromData();

  static int LimitedType(int type) { return uint32_t(type) <= TYPE_VERT ? type : TYPE_VERT; }
  static int LimitedStat(int stat) { return uint32_t(stat) <= STAT_STD_DEV ? stat : STAT_MEAN; }

Q_SIGNALS:
  void thickProfileTypeChanged();
  void thickProfileStatChanged();
  void lengthValidChanged();
  void updated();
  void axisChanged();
  void visibleChanged();

private:
  void postSettings();
  LineProfileModel* model() const;

  DocumentModel* m_document = nullptr;
  RoiModel* m_roi = nullptr;
  LineProfileDataPtr m_data;
  int m_type = TYPE_HORZ;
  int m_stat = STAT_MEAN;
  bool m_isThick = false;
  std::optional<bool> m_lengthValid;
  QList<float> m_values;
  QList<float> m_length;
  QtTypedBuffer m_valuesBuffer{&m_values};
  QtTypedBuffer m_lengthBuffer{&m_length};
  int m_lengthUnit = LENGTH_PIXEL;
  int m_axis = AXIS_LEFT;
  bool m_visible = true;
};

class LineProfileModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(QStringList lengthUnitStrings READ lengthUnitStrings CONSTANT)
  Q_PROPERTY(qor::ir::LineProfileItemModel::ELENGTH_UNIT lengthUnit READ lengthUnit WRITE setLengthUnit NOTIFY
                 lengthUnitChanged)
  Q_PROPERTY(int lengthUnitIndex READ lengthUnitIndex WRITE setLengthUnitIndex NOTIFY lengthUnitChanged)
  Q_PROPERTY(bool lengthValid READ lengthValid NOTIFY lengthValidChanged)
  Q_PROPERTY(bool lengthUnitConflict READ lengthUnitConflict NOTIFY lengthUnitConflictChanged)
  Q_PROPERTY(int leftUnit READ leftUnit NOTIFY leftUnitChanged)
  Q_PROPERTY(bool leftUnitConflict READ leftUnitConflict NOTIFY leftUnitConflictChanged)
  Q_PROPERTY(int leftTempType READ leftTempType NOTIFY leftTempTypeChanged)
  Q_PROPERTY(int rightUnit READ rightUnit NOTIFY rightUnitChanged)
  Q_PROPERTY(bool rightUnitConflict READ rightUnitConflict NOTIFY rightUnitConflictChanged)
  Q_PROPERTY(int rightTempType READ rightTempType NOTIFY rightTempTypeChanged)
  Q_PROPERTY(bool autoScale READ autoScale WRITE setAutoScale NOTIFY autoScaleChanged)

public:
  explicit LineProfileModel(QObject* parent = nullptr);
  ~LineProfileModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<LineProfileItemModel*> plotItems() const { return m_plots.items(); }
  QStringList lengthUnitStrings() const;
  LineProfileItemModel::ELENGTH_UNIT lengthUnit() const { return LineProfileItemModel::ELENGTH_UNIT(m_lengthUnit); }
  // Units outside the enumeration are taken as pixels.
  void setLengthUnit(int unit);
  int lengthUnitIndex() const { return m_lengthUnit; }
  void setLengthUnitIndex(int unit) { setLengthUnit(unit); }
  bool lengthValid() const;
  bool lengthUnitConflict() const { return m_lengthUnitConflict; }
  int leftUnit() const { return m_left.unit; }
  bool leftUnitConflict() const { return m_left.conflict; }
  int leftTempType() const { return m_left.tempType; }
  int rightUnit() const { return m_right.unit; }
  bool rightUnitConflict() const { return m_right.conflict; }
  int rightTempType() const { return m_right.tempType; }
  bool autoScale() const { return m_autoScale; }
  void setAutoScale(bool autoScale);

  // Null for a null document or ROI, and for a plot that exists with the
  // same type and statistic. Types above 1 are taken as 1, statistics above
  // 4 as 2.
  Q_INVOKABLE qor::ir::LineProfileItemModel* addPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi,
                                                     int profileType, int profileStat);
  // The worker stops computing the plot's record.
  Q_INVOKABLE void removePlot(qor::ir::LineProfileItemModel* plot);
  Q_INVOKABLE void removeAllPlots();
  // Writes every profile into one CSV file; false when nothing was written.
  Q_INVOKABLE bool save(const QString& fname) const;
  // The view's X range (x minimum, y maximum) in one length unit, as the
  // same stretch of the profiles in another.
  Q_INVOKABLE QPointF rescaleView(int oldUnit, QPointF oldScale, int newUnit) const;

public Q_SLOTS:
  void lineProfileUpdated(qor::ir::DocumentModel* doc, LineProfileDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);
  // Recomputes the units of both Y axes.
  void unitChangedDocument();
  void recalculateLengthUnitConflict();

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();
  void lengthUnitChanged();
  void lengthValidChanged();
  void lengthUnitConflictChanged();
  void leftUnitChanged();
  void leftUnitConflictChanged();
  void leftTempTypeChanged();
  void rightUnitChanged();
  void rightUnitConflictChanged();
  void rightTempTypeChanged();
  void autoScaleChanged();

private:
  struct SAxisUnit
  {
    int unit = 12;
    int tempType = 0;
    bool conflict = false;
  };

  // Takes the plot out: disconnects, withdraws its record, deletes it later.
  void takeOut(LineProfileItemModel* plot);
  void afterRemoval();

  TPlotItems<LineProfileItemModel> m_plots;
  int m_lengthUnit = LineProfileItemModel::LENGTH_PIXEL;
  bool m_lengthUnitConflict = false;
  SAxisUnit m_left;
  SAxisUnit m_right;
  bool m_autoScale = true;
};

} // namespace qor::ir
