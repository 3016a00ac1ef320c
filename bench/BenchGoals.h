#pragma once

// A benchmark's goals, printed after its rows: each goal names a row, its
// peer and a ceiling (an absolute time, a ratio to the peer, or the row's
// excess over the peer); the table gives both figures of this run, the
// ratio and whether the goal is met. With --benchmark_repetitions the
// medians are compared. A row's counter can stand for its time (memory
// rows report megabytes in a counter).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

struct SBenchGoal
{
  enum EKind
  {
    AT_MOST_MS,      // the row's figure at most `limit`
    AT_MOST_RATIO,   // the row's figure at most `limit` times the peer's
    EXCESS_AT_MOST,  // the row's figure less the peer's at most `limit`
    REPORTED,        // no ceiling set: the figures and their ratio printed
  };
  const char* row;
  const char* peer; // may be null for AT_MOST_MS
  EKind kind;
  double limit;
  const char* what;
  const char* counter = nullptr; // the figure read from this counter
  double alsoAtMostMs = 0;       // AT_MOST_RATIO: also at most this many ms
};

class CGoalReporter : public benchmark::ConsoleReporter
{
public:
  explicit CGoalReporter(std::vector<SBenchGoal> goals)
      : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), m_goals(std::move(goals))
  {
  }

  void ReportRuns(const std::vector<Run>& runs) override
  {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median)
        continue;
      std::string key = run.run_name.function_name;
      if (!run.run_name.args.empty())
        key += "/" + run.run_name.args;
      SFigure& figure = m_figures[key];
      if (figure.median && !median)
        continue;
      // Repetitions without aggregates: the last one.
      figure.median = median;
      figure.ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [name, counter] : run.counters)
        figure.counters[name] = counter.value;
    }
  }

  void Finalize() override
  {
    benchmark::ConsoleReporter::Finalize();
    if (m_goals.empty())
      return;
    std::printf("\n%-46s %10s  %-46s %10s %8s  %-22s %s\n", "Goal row", "figure", "peer", "figure", "ratio",
                "goal", "met");
    for (const SBenchGoal& goal : m_goals) {
      const double row = Figure(goal.row, goal.counter);
      const double peer = goal.peer ? Figure(goal.peer, goal.counter) : -1;
      const double ratio = row >= 0 && peer > 0 ? row / peer : -1;
      char ceiling[64];
      bool met = false;
      switch (goal.kind) {
      case SBenchGoal::AT_MOST_MS:
        std::snprintf(ceiling, sizeof ceiling, "<= %g ms", goal.limit);
        met = row >= 0 && row <= goal.limit;
        break;
      case SBenchGoal::AT_MOST_RATIO:
        if (goal.alsoAtMostMs > 0)
          std::snprintf(ceiling, sizeof ceiling, "<= %gx, <= %g ms", goal.limit, goal.alsoAtMostMs);
        else
          std::snprintf(ceiling, sizeof ceiling, "<= %gx", goal.limit);
        met = ratio >= 0 && ratio <= goal.limit && (goal.alsoAtMostMs <= 0 || row <= goal.alsoAtMostMs);
        break;
      case SBenchGoal::EXCESS_AT_MOST:
        std::snprintf(ceiling, sizeof ceiling, "excess <= %g ms (%.3g)", goal.limit, row - peer);
        met = row >= 0 && peer >= 0 && row - peer <= goal.limit;
        break;
      case SBenchGoal::REPORTED:
        std::snprintf(ceiling, sizeof ceiling, "none set");
        break;
      }
      const char* verdict = row < 0 || (goal.peer && peer < 0) ? "not run"
                            : goal.kind == SBenchGoal::REPORTED ? "-"
                            : met                             ? "yes"
                                                              : "NO";
      char peerFigure[32] = "-";
      char ratioFigure[32] = "-";
      if (goal.peer)
        std::snprintf(peerFigure, sizeof peerFigure, "%.3f", peer);
      if (ratio >= 0)
        std::snprintf(ratioFigure, sizeof ratioFigure, "%.2f", ratio);
      std::printf("%-46s %10.3f  %-46s %10s %8s  %-22s %s  (%s%s%s)\n", goal.row, row, goal.peer ? goal.peer : "-",
                  peerFigure, ratioFigure, ceiling, verdict, goal.what, goal.counter ? ", counter " : "",
                  goal.counter ? goal.counter : "");
    }
    std::printf("(figures in ms, or the counter's unit; medians where repetitions were asked for)\n");
    std::fflush(stdout);
  }

private:
  struct SFigure
  {
    double ms = -1;
    bool median = false;
    std::map<std::string, double> counters;
  };

  double Figure(const char* row, const char* counter) const
  {
    const auto found = m_figures.find(row);
    if (found == m_figures.end())
      return -1;
    if (!counter)
      return found->second.ms;
    const auto value = found->second.counters.find(counter);
    return value == found->second.counters.end() ? -1 : value->second;
  }

  std::vector<SBenchGoal> m_goals;
  std::map<std::string, SFigure> m_figures;
};
