/*
 * Turns a kind code into a display name and numbers the modules of a kind. Asking for the next
 * name and counting a placed module both go through CounterOf, so they agree on which kinds are
 * numbered. The name is asked for before the module is counted; counting first would skip a
 * number.
 */
#include "app/modules/ModuleNamingUtility.h"

#include <algorithm>

namespace {

// The counter of a numbered kind, or CounterCount.
ModuleNamingUtility::ECounter CounterOf(int kind)
{
  // A cast would not do, since the two enumerations are ordered differently: METADATA has code 2
  // but counter index 3, STATS code 3 but index 0.
  switch (kind) {
  case ModuleKind::STATS:
    return ModuleNamingUtility::Stats;
  case ModuleKind::TEMPORAL_PLOT:
    return ModuleNamingUtility::TemporalPlot;
  case ModuleKind::LINE_PROFILE_PLOT:
    return ModuleNamingUtility::LineProfile;
  case ModuleKind::METADATA:
    return ModuleNamingUtility::Metadata;
  case ModuleKind::SOURCE_INFO:
    return ModuleNamingUtility::SourceInfo;
  case ModuleKind::RECORD_INFO:
    return ModuleNamingUtility::RecordInfo;
  case ModuleKind::MEASUREMENT_FUNCTIONS:
    return ModuleNamingUtility::MeasurementFunctions;
  case ModuleKind::HISTOGRAM_PLOT:
    return ModuleNamingUtility::Histogram;
  default:
    return ModuleNamingUtility::CounterCount;
  }
}

} // namespace

QString ModuleNamingUtility::moduleKindName(int kind)
{
  switch (kind) {
  case ModuleKind::METADATA:
    return tr("Metadata");
  case ModuleKind::STATS:
    return tr("Statistics");
  case ModuleKind::TEMPORAL_PLOT:
    return tr("Temporal Plot");
  case ModuleKind::LINE_PROFILE_PLOT:
    return tr("Line Profile Plot");
  case ModuleKind::SOURCE_INFO:
    return tr("Source Info");
  case ModuleKind::RECORD_INFO:
    return tr("Record Info");
  case ModuleKind::MEASUREMENT_FUNCTIONS:
    return tr("Measurement Functions");
  case ModuleKind::CAMERA_CONTROLLER:
    return tr("Camera Controller");
  case ModuleKind::MONITOR:
    return tr("Monitor");
  case ModuleKind::HISTOGRAM_PLOT:
    return tr("Histogram Plot");
  default:
    return tr("Unknown", "kind of module");
  }
}

QString ModuleNamingUtility::getNextModuleName(int kind) const
{
  const ECounter which = CounterOf(kind);
  // Counters are never negative, so 0 can only mean an unnumbered kind. With the Statistics
  // counter at 2 the name is "Statistics 3"; a Monitor stays plain "Monitor".
  const int number = which == CounterCount ? 0 : m_counters[which] + 1;
  return number > 0 ? moduleKindName(kind) + QLatin1Char(' ') + QString::number(number) : moduleKindName(kind);
}

void ModuleNamingUtility::incrementModuleNameSuffix(int kind)
{
  const ECounter which = CounterOf(kind);
  if (which != CounterCount)
    setCounter(which, m_counters[which] + 1);
}

void ModuleNamingUtility::setCounter(ECounter which, int value)
{
  // The index is not checked, so CounterCount must be filtered out beforehand. A value of -5 is
  // stored as 0.
  m_counters[which] = std::clamp(value, 0, kMaxCounter);
}
