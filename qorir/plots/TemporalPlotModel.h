#pragma once

// Temporal plots of one temporal plot module: one curve (item) per plotted
// ROI statistic of a document, or per measurement function. Each curve
// holds the record its producer fills (TemporalPlotData: the document's
// worker, or, for a function over several documents, the workers of all of
// them through the measurement functions) and a copy of the record's
// samples for the views, taken under the record's mutex: only the samples
// that are new since the last copy, with the last one again (a live source
// replaces its last value), and all of them after the record was emptied.
//
// A curve of a file is filled by builds; the worker marks it dirty when its
// data no longer match the document's settings. The least form the root
// model and the workers need: the axes, the view window, unit conflicts
// and the CSV file come with the module.
//
// Interface thread only.

#include "qorir/models/QtTypedBuffer.h"
#include "qorir/plots/PlotData.h"
#include "qorir/plots/PlotItems.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

Q_MOC_INCLUDE("qorir/models/DocumentModel.h")
Q_MOC_INCLUDE("qorir/models/RoiModel.h")
Q_MOC_INCLUDE("qorir/functions/MeasurementFunctionModel.h")

namespace qor::ir {

class DocumentModel;
class MeasurementFunctionModel;
class MeasurementFunctionsModel;
class RoiModel;
class TemporalPlotModel;

class TemporalPlotItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)
  Q_PROPERTY(qor::ir::RoiModel* roi READ roi CONSTANT)
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* func READ func CONSTANT)
  Q_PROPERTY(ESTAT stat READ stat WRITE setStat NOTIFY statChanged)
  Q_PROPERTY(qor::ir::QtTypedBuffer* values READ values NOTIFY updated)
  Q_PROPERTY(qor::ir::QtTypedBuffer* times READ times NOTIFY updated)
  Q_PROPERTY(qor::ir::QtTypedBuffer* frameNumbers READ frameNumbers NOTIFY updated)
  Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
  Q_PROPERTY(bool building READ building WRITE setBuilding NOTIFY buildingChanged)
  Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)
  Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
  Q_PROPERTY(EALIGN align READ align NOTIFY alignChanged)

public:
  enum ESTAT
  {
    STAT_MIN = 0,
    STAT_MAX = 1,
    STAT_MEAN = 2,
    STAT_SUM = 3,
  };
  Q_ENUM(ESTAT)
  enum EALIGN
  {
    ALIGN_FRAME = 0,
    ALIGN_REL_TIME = 1,
    ALIGN_ABS_TIME = 2,
  };
  Q_ENUM(EALIGN)
  enum EAXIS_UNIT
  {
    AXIS_FRAME = 0,
    AXIS_REL_TIME = 1,
    AXIS_ABS_TIME = 2,
  };
  Q_ENUM(EAXIS_UNIT)
  enum EAXIS
  {
    AXIS_LEFT = 0,
    AXIS_RIGHT = 1,
  };
  Q_ENUM(EAXIS)

  explicit TemporalPlotItemModel(QObject* parent = nullptr);
  // A ROI statistic of a document: a new record of the document.
  TemporalPlotItemModel(TemporalPlotModel* parent, DocumentModel* document, RoiModel* roi, int axisUnit, int stat);
  // A measurement function: a new record of the functions' model.
  TemporalPlotItemModel(TemporalPlotModel* parent, MeasurementFunctionModel* func, int axisUnit, int align);

  DocumentModel* document() const { return m_document; }
  RoiModel* roi() const { return m_roi; }
  MeasurementFunctionModel* func() const { return m_func; }
  TemporalPlotDataPtr data() const { return m_data; }
  ESTAT stat() const { return ESTAT(m_stat); }
  // A ROI curve posts the new statistic to its worker.
  void setStat(int stat);
  QtTypedBuffer* values() { return &m_valuesBuffer; }
  QtTypedBuffer* times() { return &m_timesBuffer; }
  QtTypedBuffer* frameNumbers() { return &m_frameNumbersBuffer; }
  const QList<float>& valueList() const { return m_values; }
  const QList<uint64_t>& timeList() const { return m_times; }
  const QList<uint64_t>& frameNumberList() const { return m_frameNumbers; }
  bool dirty() const { return m_dirty; }
  void setDirty(bool dirty);
  bool building() const { return m_building; }
  void setBuilding(bool building);
  int axis() const { return m_axis; }
  void setAxis(int axis);
  bool visible() const { return m_visible; }
  void setVisible(bool visible);
  EALIGN align() const { return EALIGN(m_align); }
  // A new alignment of a function curve: its build stops and it is dirty.
  void setAlign(int align);
  uint64_t dataBaseTime() const { return m_dataBaseTime; }

  // Starts a build unless one runs.
  Q_INVOKABLE void build();
  // The producer stops at its next step.
  Q_INVOKABLE void cancelBuild();
  // Copies the record's new samples (under its mutex) and announces them.
  void updateFromData();
  // Stops the producer's work on the record: cancels a build and withdraws
  // the record (the model calls it when the curve goes).
  void withdraw();

public Q_SLOTS:
  void temporalPlotDirtyWorker(TemporalPlotDataPtr data);
  void temporalPlotBuiltWorker(TemporalPlotDataPtr data, bool success);

Q_SIGNALS:
  void statChanged();
  void updated();
  void dirtyChanged();
  void buildingChanged();
  void axisChanged();
  void visibleChanged();
  void alignChanged();

private:
  MeasurementFunctionsModel* functions() const;

  DocumentModel* m_document = nullptr;
  RoiModel* m_roi = nullptr;
  MeasurementFunctionModel* m_func = nullptr;
  TemporalPlotDataPtr m_data;
  int m_stat = STAT_MEAN;
  QList<float> m_values;
  QList<uint64_t> m_times;
  QList<uint64_t> m_frameNumbers;
  QtTypedBuffer m_valuesBuffer{&m_values};
  QtTypedBuffer m_timesBuffer{&m_times};
  QtTypedBuffer m_frameNumbersBuffer{&m_frameNumbers};
  // The record's emptying count at the last copy.
  uint64_t m_generation = 0;
  bool m_dirty = false;
  bool m_building = false;
  int m_axisUnit = AXIS_REL_TIME;
  uint64_t m_dataBaseTime = 0;
  int m_axis = AXIS_LEFT;
  bool m_visible = true;
  int m_align = ALIGN_FRAME;
};

class TemporalPlotModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
  Q_PROPERTY(int axisUnit READ axisUnit WRITE setAxisUnit NOTIFY axisUnitChanged)

public:
  // The parent is the root model, whose measurement functions the function
  // curves use.
  explicit TemporalPlotModel(QObject* parent = nullptr);
  ~TemporalPlotModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<TemporalPlotItemModel*> plotItems() const { return m_plots.items(); }
  bool dirty() const;
  int axisUnit() const { return m_axisUnit; }
  // 0 frame, 1 relative time, 2 absolute time; other values are ignored.
  void setAxisUnit(int unit);
  // The functions' model of the root model; null without a root.
  MeasurementFunctionsModel* functions() const;

  // Null when the curve exists (same document, ROI and statistic) or for a
  // null argument; statistics outside 0-3 are taken as 2. A curve of a file
  // starts building.
  Q_INVOKABLE qor::ir::TemporalPlotItemModel* addPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi, int stat);
  // The existing curve of the function (with the alignment given), or a new
  // one; null without a function or a root model.
  Q_INVOKABLE qor::ir::TemporalPlotItemModel* addPlotForFunction(qor::ir::MeasurementFunctionModel* func, int align);
  Q_INVOKABLE void removePlot(qor::ir::TemporalPlotItemModel* plot);
  Q_INVOKABLE void removeAllPlots();
  // Builds every curve that is not building: the ROI curves of one document
  // in one build.
  Q_INVOKABLE void buildAll();

public Q_SLOTS:
  void temporalPlotUpdated(qor::ir::DocumentModel* doc, TemporalPlotDataPtr data);
  void temporalPlotUpdatedFunc(TemporalPlotDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);
  void funcRemoved(qor::ir::MeasurementFunctionModel* func);

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();
  void dirtyChanged();
  void axisUnitChanged();

private:
  void takeOut(TemporalPlotItemModel* plot);

  TPlotItems<TemporalPlotItemModel> m_plots;
  int m_axisUnit = TemporalPlotItemModel::AXIS_REL_TIME;
};

} // namespace qor::ir
