#pragma once

// The options a new plot module is created with. The views fill the root
// object's own set before they ask for a plot module; the module copies them
// into its own set and the root object clears its set after every new
// module. Six flags say whether an option was chosen, each followed by the
// value or values it governs.

#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModuleOptions : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasStatistic READ hasStatistic WRITE setHasStatistic NOTIFY hasStatisticChanged)
  Q_PROPERTY(qor::ir::TemporalPlotItemModel::ESTAT statistic READ statistic WRITE setStatistic NOTIFY statisticChanged)
  Q_PROPERTY(
      bool hasThickProfileType READ hasThickProfileType WRITE setHasThickProfileType NOTIFY hasThickProfileTypeChanged)
  Q_PROPERTY(qor::ir::LineProfileItemModel::ETHICK_PROFILE_TYPE thickProfileType READ thickProfileType WRITE setThickProfileType
                 NOTIFY thickProfileTypeChanged)
  Q_PROPERTY(bool hasThickProfileStatistic READ hasThickProfileStatistic WRITE setHasThickProfileStatistic NOTIFY
                 hasThickProfileStatisticChanged)
  Q_PROPERTY(qor::ir::LineProfileItemModel::ETHICK_PROFILE_STAT thickProfileStatistic READ thickProfileStatistic WRITE
                 setThickProfileStatistic NOTIFY thickProfileStatisticChanged)
  Q_PROPERTY(bool hasTemporalAlignment READ hasTemporalAlignment WRITE setHasTemporalAlignment NOTIFY
                 hasTemporalAlignmentChanged)
  Q_PROPERTY(qor::ir::TemporalPlotItemModel::EALIGN temporalAlignment READ temporalAlignment WRITE setTemporalAlignment NOTIFY
                 temporalAlignmentChanged)
  Q_PROPERTY(bool hasPlotOptions READ hasPlotOptions WRITE setHasPlotOptions NOTIFY hasPlotOptionsChanged)
  Q_PROPERTY(bool plotAllRois READ plotAllRois WRITE setPlotAllRois NOTIFY plotAllRoisChanged)
  Q_PROPERTY(bool plotAllRoisIncludesImageRoi READ plotAllRoisIncludesImageRoi WRITE setPlotAllRoisIncludesImageRoi
                 NOTIFY plotAllRoisIncludesImageRoiChanged)
  Q_PROPERTY(bool hasSliderDisplayUnit READ hasSliderDisplayUnit WRITE setHasSliderDisplayUnit NOTIFY
                 hasSliderDisplayUnitChanged)
  // A playback slider unit of the settings: 0 frame, 1 relative time, 2
  // absolute time.
  Q_PROPERTY(int sliderDisplayUnit READ sliderDisplayUnit WRITE setSliderDisplayUnit NOTIFY sliderDisplayUnitChanged)

public:
  explicit ModuleOptions(QObject* parent = nullptr) : QObject(parent) {}

  bool hasStatistic() const { return m_hasStatistic; }
  void setHasStatistic(bool value);
  qor::ir::TemporalPlotItemModel::ESTAT statistic() const { return m_statistic; }
  void setStatistic(qor::ir::TemporalPlotItemModel::ESTAT value);
  bool hasThickProfileType() const { return m_hasThickProfileType; }
  void setHasThickProfileType(bool value);
  qor::ir::LineProfileItemModel::ETHICK_PROFILE_TYPE thickProfileType() const { return m_thickProfileType; }
  void setThickProfileType(qor::ir::LineProfileItemModel::ETHICK_PROFILE_TYPE value);
  bool hasThickProfileStatistic() const { return m_hasThickProfileStatistic; }
  void setHasThickProfileStatistic(bool value);
  qor::ir::LineProfileItemModel::ETHICK_PROFILE_STAT thickProfileStatistic() const { return m_thickProfileStatistic; }
  void setThickProfileStatistic(qor::ir::LineProfileItemModel::ETHICK_PROFILE_STAT value);
  bool hasTemporalAlignment() const { return m_hasTemporalAlignment; }
  void setHasTemporalAlignment(bool value);
  qor::ir::TemporalPlotItemModel::EALIGN temporalAlignment() const { return m_temporalAlignment; }
  void setTemporalAlignment(qor::ir::TemporalPlotItemModel::EALIGN value);
  bool hasPlotOptions() const { return m_hasPlotOptions; }
  void setHasPlotOptions(bool value);
  bool plotAllRois() const { return m_plotAllRois; }
  void setPlotAllRois(bool value);
  bool plotAllRoisIncludesImageRoi() const { return m_plotAllRoisIncludesImageRoi; }
  void setPlotAllRoisIncludesImageRoi(bool value);
  bool hasSliderDisplayUnit() const { return m_hasSliderDisplayUnit; }
  void setHasSliderDisplayUnit(bool value);
  int sliderDisplayUnit() const { return m_sliderDisplayUnit; }
  void setSliderDisplayUnit(int value);

  // Every value but `statistic` back to its default; then the change signal
  // of every value reset, changed or not.
  Q_INVOKABLE void clear();
  // All values of the other set, group by group, each group's change
  // signals emitted after it, changed or not. Nothing for null.
  void copyFrom(const ModuleOptions* other);

Q_SIGNALS:
  void hasStatisticChanged();
  void statisticChanged();
  void hasThickProfileTypeChanged();
  void thickProfileTypeChanged();
  void hasThickProfileStatisticChanged();
  void thickProfileStatisticChanged();
  void hasTemporalAlignmentChanged();
  void temporalAlignmentChanged();
  void hasPlotOptionsChanged();
  void plotAllRoisChanged();
  void plotAllRoisIncludesImageRoiChanged();
  void hasSliderDisplayUnitChanged();
  void sliderDisplayUnitChanged();

private:
  bool m_hasStatistic = false;
  qor::ir::TemporalPlotItemModel::ESTAT m_statistic = qor::ir::TemporalPlotItemModel::STAT_MEAN;
  bool m_hasThickProfileType = false;
  qor::ir::LineProfileItemModel::ETHICK_PROFILE_TYPE m_thickProfileType = qor::ir::LineProfileItemModel::TYPE_VERT;
  bool m_hasThickProfileStatistic = false;
  qor::ir::LineProfileItemModel::ETHICK_PROFILE_STAT m_thickProfileStatistic = qor::ir::LineProfileItemModel::STAT_MEAN;
  bool m_hasTemporalAlignment = false;
  qor::ir::TemporalPlotItemModel::EALIGN m_temporalAlignment = qor::ir::TemporalPlotItemModel::ALIGN_REL_TIME;
  bool m_hasPlotOptions = false;
  bool m_plotAllRois = false;
  bool m_plotAllRoisIncludesImageRoi = false;
  bool m_hasSliderDisplayUnit = false;
  int m_sliderDisplayUnit = 0;
};
