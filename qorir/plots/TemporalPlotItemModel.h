#pragma once

// One curve of a temporal plot module: one statistic of one ROI of a
// document, or one measurement function. The curve holds the record its
// producer fills (TemporalPlotData: the document's worker, or, for a
// function over several documents, the workers of all of them through the
// measurement functions) and a copy of the record's samples for the views,
// taken under the record's mutex: only the samples that are new since the
// last copy, with the last one again (a live source replaces its last
// value), and all of them after the record was emptied (its generation
// count moved).
//
// The base time shown on an absolute axis is the record's first-sample time
// read with the time-zone settings of the curve's document (for a function,
// of the active document): an unknown zone taken as UTC or as local time,
// then shown in UTC or in local time, each conversion with the zone rules in
// force at that instant.
//
// Interface thread only.

#include "qorir/plots/PlotData.h"
#include "qorir/plots/QtTypedBuffer.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")
Q_MOC_INCLUDE("qorir/rois/RoiModel.h")
Q_MOC_INCLUDE("qorir/functions/MeasurementFunctionModel.h")

namespace qor::ir {

class CorvixModel;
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
  Q_PROPERTY(ESTAT stat READ stat WRITE setStat NOTIFY statChanged)
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* func READ func CONSTANT)
  Q_PROPERTY(qor::ir::QtTypedBuffer* values READ values CONSTANT)
  Q_PROPERTY(qor::ir::QtTypedBuffer* times READ times CONSTANT)
  Q_PROPERTY(qor::ir::QtTypedBuffer* frameNumbers READ frameNumbers CONSTANT)
  Q_PROPERTY(qor::ir::QtTypedBuffer* xData READ xData NOTIFY xDataChanged)
  Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
  Q_PROPERTY(bool building READ building WRITE setBuilding NOTIFY buildingChanged)
  Q_PROPERTY(QStringList statStrings READ statStrings CONSTANT)
  Q_PROPERTY(int statIndex READ statIndex WRITE setStatIndex NOTIFY statChanged)
  Q_PROPERTY(qulonglong baseTime READ baseTime NOTIFY baseTimeChanged)
  Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)
  Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
  Q_PROPERTY(bool isFile READ isFile NOTIFY isFileChanged)
  Q_PROPERTY(EALIGN align READ align WRITE setAlign NOTIFY alignChanged)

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

  // The stored forms of outside values: a statistic outside 0-3 is the mean,
  // an axis other than 0 the right one, an alignment outside 0-2 by frame.
  static int LimitStat(int stat) { return uint32_t(stat) <= STAT_SUM ? stat : STAT_MEAN; }
  static int LimitAxis(int axis) { return axis == AXIS_LEFT ? AXIS_LEFT : AXIS_RIGHT; }
  static int LimitAlign(int align) { return uint32_t(align) <= ALIGN_ABS_TIME ? align : ALIGN_FRAME; }

  // What the view registration needs; holds no record.
  explicit TemporalPlotItemModel(QObject* parent = nullptr);
  // A ROI statistic of a document: a new record of the document.
  TemporalPlotItemModel(TemporalPlotModel* parent, DocumentModel* document, RoiModel* roi, int axisUnit, int stat);
  // A measurement function: a new record of the functions' model; none
  // without a root model.
  TemporalPlotItemModel(TemporalPlotModel* parent, MeasurementFunctionModel* func, int axisUnit, int align);

  DocumentModel* document() const { return m_document; }
  RoiModel* roi() const { return m_roi; }
  MeasurementFunctionModel* func() const { return m_func; }
  TemporalPlotDataPtr data() const { return m_data; }
  ESTAT stat() const { return ESTAT(m_stat); }
  // A ROI curve posts the new statistic to its worker; a function curve only
  // stores it.
  void setStat(int stat);
  int statIndex() const { return m_stat; }
  void setStatIndex(int stat) { setStat(stat); }
  QStringList statStrings() const;
  QtTypedBuffer* values() { return &m_valuesBuffer; }
  QtTypedBuffer* times() { return &m_timesBuffer; }
  QtTypedBuffer* frameNumbers() { return &m_frameNumbersBuffer; }
  // The frame numbers on a frame axis, the times on a time axis.
  QtTypedBuffer* xData() { return m_axisUnit == AXIS_FRAME ? &m_frameNumbersBuffer : &m_timesBuffer; }
  const QList<float>& valueList() const { return m_values; }
  const QList<uint64_t>& timeList() const { return m_times; }
  const QList<uint64_t>& frameNumberList() const { return m_frameNumbers; }
  const QList<uint64_t>& xList() const { return m_axisUnit == AXIS_FRAME ? m_frameNumbers : m_times; }
  int axisUnit() const { return m_axisUnit; }
  // The model's x unit; announces the switch of xData.
  void setAxisUnit(int unit);
  bool dirty() const { return m_dirty; }
  void setDirty(bool dirty);
  bool building() const { return m_building; }
  void setBuilding(bool building);
  int axis() const { return m_axis; }
  void setAxis(int axis);
  bool visible() const { return m_visible; }
  void setVisible(bool visible);
  // The document's isFile; without one the function's; else false.
  bool isFile() const;
  EALIGN align() const { return EALIGN(m_align); }
  // A new alignment stops the producer's build and marks the curve dirty.
  void setAlign(int align);
  uint64_t dataBaseTime() const { return m_dataBaseTime; }
  // The first sample's time as an absolute axis shows it (FILETIME ticks).
  qulonglong baseTime();
  // The curve's standard unit (Enums::StandardUnit): the document's, the
  // function's, 0 without either.
  int yUnit() const;
  // The function's result exists to be evaluated (true for a ROI curve).
  bool functionValid() const;

  // Starts a build unless one runs (a function curve only when its function
  // is valid).
  Q_INVOKABLE void build();
  // Empties the curve and its record.
  Q_INVOKABLE void reset();
  // The producer stops at its next step; the curve stays building until the
  // producer reports the end.
  Q_INVOKABLE void cancelBuild();
  // Copies the record's new samples (under its mutex) and announces them.
  void updateFromData();
  // Withdraws the record from its producer (the model calls it when the
  // curve goes).
  void withdraw();
  // Empties the record's samples under its mutex, then copies the empty
  // record (emitting as after any copy).
  void clearData();

public Q_SLOTS:
  void temporalPlotDirtyWorker(TemporalPlotDataPtr data);
  void temporalPlotBuiltWorker(TemporalPlotDataPtr data, bool success);
  void temporalPlotDirtyFunc();
  void invalidatedFunc();
  void timeZoneHandlingChanged();

Q_SIGNALS:
  void statChanged();
  void updated();
  void dirtyChanged();
  void buildingChanged();
  void baseTimeChanged();
  void axisChanged();
  void visibleChanged();
  void xDataChanged();
  void isFileChanged();
  void alignChanged();

private:
  TemporalPlotModel* model() const;
  CorvixModel* root() const;
  MeasurementFunctionsModel* functions() const;
  void computeDisplayBaseTime();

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
  uint64_t m_displayBaseTime = 0;
  bool m_displayBaseTimeValid = false;
  int m_axis = AXIS_LEFT;
  bool m_visible = true;
  int m_align = ALIGN_FRAME;
};

} // namespace qor::ir
