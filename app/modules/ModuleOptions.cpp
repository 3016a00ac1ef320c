/*
 * Holds a set of plot options as pairs of a flag and the values it governs, and tells bound views
 * about changes. The single setters signal only on a real change, while the bulk operations, clear
 * and copyFrom, write the fields directly and signal regardless. Flags and values are independent
 * here: setting one never touches the other, so whoever fills the set has to set both. A new
 * option needs a line in each bulk operation besides its own setter.
 */
#include "app/modules/ModuleOptions.h"

#include "qorui/PropertyUtil.h"

void ModuleOptions::setHasStatistic(bool value)
{
  if (assignIfChanged(m_hasStatistic, value))
    Q_EMIT hasStatisticChanged();
}

void ModuleOptions::setStatistic(qor::ir::TemporalPlotItemModel::ESTAT value)
{
  // Leaves the flag alone: after this call hasStatistic may still be false, and a reader that goes
  // by the flag would then ignore the value.
  if (assignIfChanged(m_statistic, value))
    Q_EMIT statisticChanged();
}

void ModuleOptions::setHasThickProfileType(bool value)
{
  if (assignIfChanged(m_hasThickProfileType, value))
    Q_EMIT hasThickProfileTypeChanged();
}

void ModuleOptions::setThickProfileType(qor::ir::LineProfileItemModel::ETHICK_PROFILE_TYPE value)
{
  if (assignIfChanged(m_thickProfileType, value))
    Q_EMIT thickProfileTypeChanged();
}

void ModuleOptions::setHasThickProfileStatistic(bool value)
{
  if (assignIfChanged(m_hasThickProfileStatistic, value))
    Q_EMIT hasThickProfileStatisticChanged();
}

void ModuleOptions::setThickProfileStatistic(qor::ir::LineProfileItemModel::ETHICK_PROFILE_STAT value)
{
  if (assignIfChanged(m_thickProfileStatistic, value))
    Q_EMIT thickProfileStatisticChanged();
}

void ModuleOptions::setHasTemporalAlignment(bool value)
{
  if (assignIfChanged(m_hasTemporalAlignment, value))
    Q_EMIT hasTemporalAlignmentChanged();
}

void ModuleOptions::setTemporalAlignment(qor::ir::TemporalPlotItemModel::EALIGN value)
{
  if (assignIfChanged(m_temporalAlignment, value))
    Q_EMIT temporalAlignmentChanged();
}

void ModuleOptions::setHasPlotOptions(bool value)
{
  if (assignIfChanged(m_hasPlotOptions, value))
    Q_EMIT hasPlotOptionsChanged();
}

void ModuleOptions::setPlotAllRois(bool value)
{
  if (assignIfChanged(m_plotAllRois, value))
    Q_EMIT plotAllRoisChanged();
}

void ModuleOptions::setPlotAllRoisIncludesImageRoi(bool value)
{
  if (assignIfChanged(m_plotAllRoisIncludesImageRoi, value))
    Q_EMIT plotAllRoisIncludesImageRoiChanged();
}

void ModuleOptions::setHasSliderDisplayUnit(bool value)
{
  if (assignIfChanged(m_hasSliderDisplayUnit, value))
    Q_EMIT hasSliderDisplayUnitChanged();
}

void ModuleOptions::setSliderDisplayUnit(int value)
{
  if (assignIfChanged(m_sliderDisplayUnit, value))
    Q_EMIT sliderDisplayUnitChanged();
}

void ModuleOptions::clear()
{
  // A fresh object supplies the defaults, so they are written down once, in the header's member
  // initialisers. The fields are copied one by one because a QObject cannot be assigned.
  const ModuleOptions defaults;
  // All the fields are reset before the first signal goes out, so a slot that reads several
  // options never meets a mix of old and default values.
  m_hasStatistic = defaults.m_hasStatistic;
  m_hasThickProfileType = defaults.m_hasThickProfileType;
  m_thickProfileType = defaults.m_thickProfileType;
  m_hasThickProfileStatistic = defaults.m_hasThickProfileStatistic;
  m_thickProfileStatistic = defaults.m_thickProfileStatistic;
  m_hasTemporalAlignment = defaults.m_hasTemporalAlignment;
  m_temporalAlignment = defaults.m_temporalAlignment;
  m_hasPlotOptions = defaults.m_hasPlotOptions;
  m_plotAllRois = defaults.m_plotAllRois;
  m_plotAllRoisIncludesImageRoi = defaults.m_plotAllRoisIncludesImageRoi;
  m_hasSliderDisplayUnit = defaults.m_hasSliderDisplayUnit;
  m_sliderDisplayUnit = defaults.m_sliderDisplayUnit;
  // The flags first, then the values; the order views were written for.
  Q_EMIT hasStatisticChanged();
  Q_EMIT hasThickProfileTypeChanged();
  Q_EMIT hasThickProfileStatisticChanged();
  Q_EMIT hasTemporalAlignmentChanged();
  Q_EMIT hasSliderDisplayUnitChanged();
  Q_EMIT thickProfileTypeChanged();
  Q_EMIT thickProfileStatisticChanged();
  Q_EMIT temporalAlignmentChanged();
  Q_EMIT hasPlotOptionsChanged();
  Q_EMIT plotAllRoisChanged();
  Q_EMIT plotAllRoisIncludesImageRoiChanged();
  Q_EMIT sliderDisplayUnitChanged();
}

void ModuleOptions::copyFrom(const ModuleOptions* other)
{
  if (!other)
    return;
  // Flag and value are both stored before either is signalled, so a slot on hasStatisticChanged
  // already reads the matching statistic. The later groups still hold their old values at that
  // moment, so a slot should read only options of its own group.
  m_hasStatistic = other->m_hasStatistic;
  m_statistic = other->m_statistic;
  Q_EMIT hasStatisticChanged();
  Q_EMIT statisticChanged();
  m_hasThickProfileType = other->m_hasThickProfileType;
  m_thickProfileType = other->m_thickProfileType;
  Q_EMIT hasThickProfileTypeChanged();
  Q_EMIT thickProfileTypeChanged();
  m_hasThickProfileStatistic = other->m_hasThickProfileStatistic;
  m_thickProfileStatistic = other->m_thickProfileStatistic;
  Q_EMIT hasThickProfileStatisticChanged();
  Q_EMIT thickProfileStatisticChanged();
  m_hasTemporalAlignment = other->m_hasTemporalAlignment;
  m_temporalAlignment = other->m_temporalAlignment;
  Q_EMIT hasTemporalAlignmentChanged();
  Q_EMIT temporalAlignmentChanged();
  // One flag governs two values here, so three fields are stored before the three signals.
  m_hasPlotOptions = other->m_hasPlotOptions;
  m_plotAllRois = other->m_plotAllRois;
  m_plotAllRoisIncludesImageRoi = other->m_plotAllRoisIncludesImageRoi;
  Q_EMIT hasPlotOptionsChanged();
  Q_EMIT plotAllRoisChanged();
  Q_EMIT plotAllRoisIncludesImageRoiChanged();
  // Only after this last group does the whole set equal the other one; sliderDisplayUnitChanged is
  // the signal that finds the copy complete.
  m_hasSliderDisplayUnit = other->m_hasSliderDisplayUnit;
  m_sliderDisplayUnit = other->m_sliderDisplayUnit;
  Q_EMIT hasSliderDisplayUnitChanged();
  Q_EMIT sliderDisplayUnitChanged();
}
