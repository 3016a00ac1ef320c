#pragma once

// Line profiles of one line-profile module: the model keeps one item per
// plotted (document, ROI, thick-profile type and statistic); each item holds
// the record its document's worker fills (LineProfileData) and a copy of the
// record's lists for the views, taken under the record's mutex whenever the
// worker reports it. The least form the root model and the worker need:
// plots are added, follow their document and ROI, copy their data and leave
// with their ROI or document; the axis units, length units and the CSV file
// come with the module.
//
// Interface thread only.

#include "qorir/models/QtTypedBuffer.h"
#include "qorir/plots/PlotData.h"
#include "qorir/plots/PlotItems.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

Q_MOC_INCLUDE("qorir/models/DocumentModel.h")
Q_MOC_INCLUDE("qorir/models/RoiModel.h")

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
  enum EAXIS
  {
    AXIS_LEFT = 0,
    AXIS_RIGHT = 1,
  };
  Q_ENUM(EAXIS)

  // For the view engine's registration only.
  explicit LineProfileItemModel(QObject* parent = nullptr);
  // A new record of the document for the ROI, posted with the settings.
  LineProfileItemModel(LineProfileModel* parent, DocumentModel* document, RoiModel* roi, int profileType,
                       int profileStat);

  DocumentModel* document() const { return m_document; }
  RoiModel* roi() const { return m_roi; }
  LineProfileDataPtr data() const { return m_data; }
  bool isThick() const { return m_isThick; }
  ETHICK_PROFILE_TYPE thickProfileType() const { return ETHICK_PROFILE_TYPE(m_type); }
  void setThickProfileType(int type);
  ETHICK_PROFILE_STAT thickProfileStat() const { return ETHICK_PROFILE_STAT(m_stat); }
  void setThickProfileStat(int stat);
  bool lengthValid() const { return m_lengthValid.value_or(false); }
  QtTypedBuffer* values() { return &m_valuesBuffer; }
  QtTypedBuffer* length() { return &m_lengthBuffer; }
  const QList<float>& valueList() const { return m_values; }
  const QList<float>& lengthList() const { return m_length; }
  int axis() const { return m_axis; }
  void setAxis(int axis);
  bool visible() const { return m_visible; }
  void setVisible(bool visible);

  // Copies the record's lists (under its mutex) and announces them.
  void updateFromData();

Q_SIGNALS:
  void thickProfileTypeChanged();
  void thickProfileStatChanged();
  void lengthValidChanged();
  void updated();
  void axisChanged();
  void visibleChanged();

private:
  void postSettings();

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
  int m_axis = AXIS_LEFT;
  bool m_visible = true;
};

class LineProfileModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)

public:
  explicit LineProfileModel(QObject* parent = nullptr);
  ~LineProfileModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<LineProfileItemModel*> plotItems() const { return m_plots.items(); }

  // Null for a null document or ROI, and for a plot that exists with the
  // same type and statistic. Types above 1 are taken as 1, statistics above
  // 4 as 2.
  Q_INVOKABLE qor::ir::LineProfileItemModel* addPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi,
                                                     int profileType, int profileStat);
  // The worker stops computing the plot's record.
  Q_INVOKABLE void removePlot(qor::ir::LineProfileItemModel* plot);
  Q_INVOKABLE void removeAllPlots();

public Q_SLOTS:
  void lineProfileUpdated(qor::ir::DocumentModel* doc, LineProfileDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();

private:
  // Takes the plot out: disconnects, withdraws its record, deletes it later.
  void takeOut(LineProfileItemModel* plot);

  TPlotItems<LineProfileItemModel> m_plots;
};

} // namespace qor::ir
