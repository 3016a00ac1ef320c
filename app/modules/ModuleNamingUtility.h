#pragma once

// The counters from which new modules of the numbered kinds are named; the
// workspace file keeps them. Least form: the counters only.

#include <QObject>

#include <array>

class ModuleNamingUtility : public QObject
{
  Q_OBJECT

public:
  // The numbered kinds, in the order the workspace file lists their counters.
  enum ECounter
  {
    Stats,
    TemporalPlot,
    LineProfile,
    Metadata,
    SourceInfo,
    RecordInfo,
    MeasurementFunctions,
    Histogram,
    CounterCount,
  };

  explicit ModuleNamingUtility(QObject* parent = nullptr) : QObject(parent) {}

  int counter(ECounter which) const { return m_counters[which]; }
  // Negative values are stored as 0.
  void setCounter(ECounter which, int value) { m_counters[which] = value < 0 ? 0 : value; }
  void reset() { m_counters.fill(0); }

private:
  std::array<int, CounterCount> m_counters{};
};
