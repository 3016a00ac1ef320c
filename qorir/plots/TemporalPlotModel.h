#pragma once

// The curves of one temporal plot module (TemporalPlotItemModel, one per
// ROI statistic of a document or per measurement function) with their
// shared axis system: the x unit (frames, relative or absolute time), the
// range the data cover, the visible window (also as fractions for the range
// slider), the reference line at the current frame of the target document,
// the three view modes (follow with a manual span, fit everything, manual),
// a remembered span, and the units and unit conflicts of both y axes.
//
// On a time axis the curves are put on one time line: each curve's sample
// times count from its own base time, so they are shifted by that base time
// minus the earliest one of all curves.
//
// The parent is the root model: without it there is no active document and
// no measurement functions, so function curves are refused.
//
// Interface thread only; the samples arrive as queued reports and are copied
// under their record's mutex by the curves.

#include "qorir/functions/StandardUnits.h"
#include "qorir/plots/PlotItems.h"
#include "qorir/plots/TemporalPlotItemModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace qor::ir {

class CCsvWriter;

class TemporalPlotModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* items READ items CONSTANT)
  Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
  Q_PROPERTY(QStringList axisUnitStrings READ axisUnitStrings CONSTANT)
  Q_PROPERTY(qor::ir::TemporalPlotItemModel::EAXIS_UNIT axisUnit READ axisUnitEnum WRITE setAxisUnitEnum NOTIFY
                 axisUnitChanged)
  Q_PROPERTY(int axisUnitIndex READ axisUnit WRITE setAxisUnit NOTIFY axisUnitChanged)
  Q_PROPERTY(EVIEW_MODE viewModeIndex READ viewModeIndex WRITE setViewModeIndexEnum NOTIFY viewModeIndexChanged)
  Q_PROPERTY(double xDataMin READ xDataMin NOTIFY xDataMinChanged)
  Q_PROPERTY(double xDataMax READ xDataMax NOTIFY xDataMaxChanged)
  Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
  Q_PROPERTY(bool autoScale READ autoScale WRITE setAutoScale NOTIFY autoScaleChanged)
  Q_PROPERTY(bool xAutoScale READ xAutoScale WRITE setXAutoScale NOTIFY xAutoScaleChanged)
  Q_PROPERTY(bool yLeftAutoScale READ yLeftAutoScale WRITE setYLeftAutoScale NOTIFY yLeftAutoScaleChanged)
  Q_PROPERTY(bool yRightAutoScale READ yRightAutoScale WRITE setYRightAutoScale NOTIFY yRightAutoScaleChanged)
  Q_PROPERTY(double xViewMin READ xViewMin WRITE setXViewMin NOTIFY xViewMinChanged)
  Q_PROPERTY(double xViewMax READ xViewMax WRITE setXViewMax NOTIFY xViewMaxChanged)
  Q_PROPERTY(bool canBuildAll READ canBuildAll NOTIFY canBuildAllChanged)
  Q_PROPERTY(bool canClearLiveDataOnAll READ canClearLiveDataOnAll NOTIFY canClearLiveDataOnAllChanged)
  Q_PROPERTY(double xTarget READ xTarget NOTIFY xTargetChanged)
  Q_PROPERTY(qor::ir::Enums::StandardUnit leftUnit READ leftUnit NOTIFY leftUnitChanged)
  Q_PROPERTY(bool leftUnitConflict READ leftUnitConflict NOTIFY leftUnitConflictChanged)
  Q_PROPERTY(qor::ir::Enums::StandardUnit rightUnit READ rightUnit NOTIFY rightUnitChanged)
  Q_PROPERTY(bool rightUnitConflict READ rightUnitConflict NOTIFY rightUnitConflictChanged)
  Q_PROPERTY(uint frameCountViewSpan READ frameCountViewSpan WRITE setFrameCountViewSpan NOTIFY xViewSpanChanged)
  Q_PROPERTY(double timeViewSpanInSeconds READ timeViewSpanInSeconds WRITE setTimeViewSpanInSeconds NOTIFY
                 xViewSpanChanged)
  Q_PROPERTY(double xViewMinScaled READ xViewMinScaled WRITE setXViewMinScaled NOTIFY xViewMinScaledChanged)
  Q_PROPERTY(double xViewMaxScaled READ xViewMaxScaled WRITE setXViewMaxScaled NOTIFY xViewMaxScaledChanged)
  Q_PROPERTY(double xViewSpan READ xViewSpan WRITE setXViewSpan NOTIFY xViewSpanChanged)
  Q_PROPERTY(QString leftAxisLabel READ leftAxisLabel NOTIFY leftUnitChanged)
  Q_PROPERTY(QString leftNumberFormat READ leftNumberFormat NOTIFY leftUnitChanged)
  Q_PROPERTY(QString rightAxisLabel READ rightAxisLabel NOTIFY rightUnitChanged)
  Q_PROPERTY(QString rightNumberFormat READ rightNumberFormat NOTIFY rightUnitChanged)

public:
  enum EVIEW_MODE
  {
    VIEW_FOLLOW = 0,
    VIEW_FIT = 1,
    VIEW_MANUAL = 2,
  };
  Q_ENUM(EVIEW_MODE)

  explicit TemporalPlotModel(QObject* parent = nullptr);
  ~TemporalPlotModel() override;

  ObjectListModel* items() { return m_plots.list(); }
  QList<TemporalPlotItemModel*> plotItems() const { return m_plots.items(); }
  // The functions' model of the root model; null without a root.
  MeasurementFunctionsModel* functions() const;

  bool dirty() const;
  bool canBuildAll() const;
  bool canClearLiveDataOnAll() const;
  QStringList axisUnitStrings() const;
  int axisUnit() const { return m_axisUnit; }
  TemporalPlotItemModel::EAXIS_UNIT axisUnitEnum() const { return TemporalPlotItemModel::EAXIS_UNIT(m_axisUnit); }
  // 0 frame, 1 relative time, 2 absolute time; other values are ignored.
  void setAxisUnit(int unit);
  void setAxisUnitEnum(TemporalPlotItemModel::EAXIS_UNIT unit) { setAxisUnit(int(unit)); }
  EVIEW_MODE viewModeIndex() const { return EVIEW_MODE(m_viewModeIndex); }
  // Any value other than 0 and 1 is the manual mode.
  void setViewModeIndex(int mode);
  void setViewModeIndexEnum(EVIEW_MODE mode) { setViewModeIndex(int(mode)); }
  double xDataMin() const { return m_xDataMin; }
  double xDataMax() const { return m_xDataMax; }
  bool follow() const { return m_follow; }
  void setFollow(bool follow);
  bool autoScale() const { return m_autoScale; }
  void setAutoScale(bool autoScale);
  bool xAutoScale() const { return m_xAutoScale; }
  void setXAutoScale(bool value);
  bool yLeftAutoScale() const { return m_yLeftAutoScale; }
  void setYLeftAutoScale(bool value);
  bool yRightAutoScale() const { return m_yRightAutoScale; }
  void setYRightAutoScale(bool value);
  double xViewMin() const { return m_xViewMin; }
  void setXViewMin(double x);
  double xViewMax() const { return m_xViewMax; }
  void setXViewMax(double x);
  double xViewMinScaled() const { return scaled(m_xViewMin); }
  void setXViewMinScaled(double f);
  double xViewMaxScaled() const { return scaled(m_xViewMax); }
  void setXViewMaxScaled(double f);
  double xViewSpan() const { return m_xViewMax - m_xViewMin; }
  void setXViewSpan(double span);
  uint frameCountViewSpan() const;
  void setFrameCountViewSpan(uint frames) { setXViewSpan(double(frames)); }
  double timeViewSpanInSeconds() const { return xViewSpan() / m_ticksPerSecond; }
  void setTimeViewSpanInSeconds(double seconds) { setXViewSpan(seconds * m_ticksPerSecond); }
  double xTarget() const { return m_xTarget; }
  Enums::StandardUnit leftUnit() const { return m_leftUnit; }
  bool leftUnitConflict() const { return m_leftUnitConflict; }
  Enums::StandardUnit rightUnit() const { return m_rightUnit; }
  bool rightUnitConflict() const { return m_rightUnitConflict; }
  QString leftAxisLabel() const { return axisLabel(m_leftUnit, m_leftUnitConflict); }
  QString leftNumberFormat() const;
  QString rightAxisLabel() const { return axisLabel(m_rightUnit, m_rightUnitConflict); }
  QString rightNumberFormat() const;
  bool userViewChanged() const { return m_userViewChanged; }

  // Null when the curve exists (same document, ROI and statistic) or for a
  // null argument; statistics outside 0-3 are taken as 2. A curve of a file
  // starts building.
  Q_INVOKABLE qor::ir::TemporalPlotItemModel* addPlot(qor::ir::DocumentModel* doc, qor::ir::RoiModel* roi, int stat);
  // The existing curve of the function (now with the alignment given), or a
  // new one; null without a function or without the root model.
  Q_INVOKABLE qor::ir::TemporalPlotItemModel* addPlotForFunction(qor::ir::MeasurementFunctionModel* func, int align);
  Q_INVOKABLE void removePlot(qor::ir::TemporalPlotItemModel* plot);
  Q_INVOKABLE void removeAllPlots();
  // Builds every file curve that is not building: the ROI curves of one
  // document in one pass over its recording.
  Q_INVOKABLE void buildAll();
  // Empties the live curves and shows all their data for a while.
  Q_INVOKABLE void clearLiveDataOnAll();
  Q_INVOKABLE void resetView();
  Q_INVOKABLE void panViewXScaled(double minValue, double maxValue);
  Q_INVOKABLE void stashSpan();
  Q_INVOKABLE void restoreSpan();
  // Writes the curves as CSV, merged on their absolute sample times, to the
  // file the URL or path names; false when it could not be written.
  Q_INVOKABLE bool save(const QString& fname);
  // The CSV text into `out`; false once a write failed.
  bool writeCsv(CCsvWriter& out) const;

public Q_SLOTS:
  void temporalPlotUpdated(qor::ir::DocumentModel* doc, TemporalPlotDataPtr data);
  void temporalPlotUpdatedFunc(TemporalPlotDataPtr data);
  void documentClosed(qor::ir::DocumentModel* doc);
  void roiRemoved(qor::ir::RoiModel* roi);
  void funcRemoved(qor::ir::MeasurementFunctionModel* func);
  void updatedFrameInfo();
  void updateTarget();
  void unitChangedDocument();
  double clampToXDataMinMax(double value) const;

Q_SIGNALS:
  void updated();
  void allPlotsRemoved();
  void dirtyChanged();
  void axisUnitChanged();
  void xDataMinChanged();
  void xDataMaxChanged();
  void viewModeIndexChanged();
  void followChanged();
  void xAutoScaleChanged();
  void autoScaleChanged();
  void yLeftAutoScaleChanged();
  void yRightAutoScaleChanged();
  void xViewMinChanged();
  void xViewMaxChanged();
  void canBuildAllChanged();
  void canClearLiveDataOnAllChanged();
  void xTargetChanged();
  void leftUnitChanged();
  void leftUnitConflictChanged();
  void rightUnitChanged();
  void rightUnitConflictChanged();
  void xViewMinScaledChanged();
  void xViewMaxScaledChanged();
  void xViewSpanChanged();

private:
  // The window [min, max] of span w around c inside the data range.
  struct SWindow
  {
    double min = 0.0;
    double max = 0.0;
  };

  DocumentModel* targetDocument() const;
  // The x of the target document's current frame; B is the earliest display
  // base time of the curves that hold x values.
  double targetX(DocumentModel* target, uint64_t base) const;
  // The earliest display base time of the curves with at least `minPoints`
  // x values; 0 without such a curve.
  uint64_t earliestBaseTime(qsizetype minPoints) const;
  SWindow place(double centre, double span) const;
  double scaled(double x) const;
  void updateXDataRange(bool quiet);
  void emitWindowChanged();
  void takeOut(TemporalPlotItemModel* plot, bool cancel);
  void removalTail(bool fromRemovePlot);
  void disconnectDocument(DocumentModel* doc);
  void connectFrameInfo(DocumentModel* doc);
  bool documentReadByFunction(DocumentModel* doc) const;
  static QString axisLabel(Enums::StandardUnit unit, bool conflict);

  TPlotItems<TemporalPlotItemModel> m_plots;
  // Each ROI curve's own connection to its ROI's removal.
  QHash<TemporalPlotItemModel*, QMetaObject::Connection> m_roiConnections;
  int m_axisUnit = TemporalPlotItemModel::AXIS_REL_TIME;
  double m_xDataMin = 0.0;
  double m_xDataMax = 0.0;
  int m_viewModeIndex = VIEW_FOLLOW;
  bool m_follow = true;
  bool m_autoScale = false;
  bool m_xAutoScale = false;
  bool m_yLeftAutoScale = true;
  bool m_yRightAutoScale = true;
  double m_xViewMin = 0.0;
  double m_xViewMax = 0.0;
  double m_xTarget = 0.0;
  Enums::StandardUnit m_leftUnit = Enums::StandardUnit::Error;
  Enums::StandardUnit m_rightUnit = Enums::StandardUnit::Error;
  bool m_leftUnitConflict = false;
  bool m_rightUnitConflict = false;
  bool m_userViewChanged = false;
  double m_ticksPerSecond = 1.0e7;
  int m_stashedAxisUnit = TemporalPlotItemModel::AXIS_REL_TIME;
  double m_stashedSpan = 0.0;
  double m_stashedSpanFraction = 0.0;
  bool m_stashValid = false;
  bool m_fitPending = false;
  int m_fitCountdown = 0;
  int m_fitUpdatesAfterClear = 50;
};

} // namespace qor::ir
