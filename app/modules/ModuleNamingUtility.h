#pragma once

// The counters from which new modules of the numbered kinds are named
// ("Statistics 1", "Statistics 2", ...); the workspace file keeps them. A
// counter holds the number of the last module of its kind that was placed:
// asking for the next name changes nothing, placing the module counts it.
// Counters stay within 0 to kMaxCounter, whatever a workspace file holds.

#include "app/modules/ModuleKind.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

class ModuleNamingUtility : public QObject
{
  Q_OBJECT
  QML_ELEMENT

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

  static constexpr int kMaxCounter = 1000000;

  explicit ModuleNamingUtility(QObject* parent = nullptr) : QObject(parent) {}

  // The translated name of a kind; "Unknown" for the image view, the empty
  // kind and codes outside the enumeration.
  static QString moduleKindName(int kind);
  // The name the next module of the kind will bear: the kind name, and for
  // a numbered kind a blank and its counter plus one.
  QString getNextModuleName(int kind) const;
  // Counts a placed module of a numbered kind; other kinds are ignored.
  void incrementModuleNameSuffix(int kind);
  void resetModuleNumbering() { m_counters.fill(0); }

  int counter(ECounter which) const { return m_counters[which]; }
  void setCounter(ECounter which, int value);

  int statsSuffix() const { return m_counters[Stats]; }
  void setStatsSuffix(int value) { setCounter(Stats, value); }
  int temporalPlotSuffix() const { return m_counters[TemporalPlot]; }
  void setTemporalPlotSuffix(int value) { setCounter(TemporalPlot, value); }
  int lineProfileSuffix() const { return m_counters[LineProfile]; }
  void setLineProfileSuffix(int value) { setCounter(LineProfile, value); }
  int metadataSuffix() const { return m_counters[Metadata]; }
  void setMetadataSuffix(int value) { setCounter(Metadata, value); }
  int sourceInfoSuffix() const { return m_counters[SourceInfo]; }
  void setSourceInfoSuffix(int value) { setCounter(SourceInfo, value); }
  int recordInfoSuffix() const { return m_counters[RecordInfo]; }
  void setRecordInfoSuffix(int value) { setCounter(RecordInfo, value); }
  int measFuncSuffix() const { return m_counters[MeasurementFunctions]; }
  void setMeasFuncSuffix(int value) { setCounter(MeasurementFunctions, value); }
  int histogramSuffix() const { return m_counters[Histogram]; }
  void setHistogramSuffix(int value) { setCounter(Histogram, value); }

private:
  std::array<int, CounterCount> m_counters{};
};
