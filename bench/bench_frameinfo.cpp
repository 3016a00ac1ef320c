// One frame-information update of 40 rows on the interface thread, as a
// document makes it for every shown frame: the frame-information model
// replaces its rows, and the document's filter (every name selected) passes
// them to its own output model. Cases: the same rows again (no row signal),
// every value changed (40 single-row announcements in both models, the
// playback case), and the rows of a recording with one more stream (names
// change, rows added). Beside them the peer: copying the 40 rows into a
// list, which any update does at the least. Goal: 0.1 ms per update.

#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace {

constexpr int kRows = 40;

// The rows of frame k: names fixed, the values of the counting fields change.
QList<FrameInfoItem> FrameRows(int frame, const QString& prefix = {})
{
  QList<FrameInfoItem> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    rows.append({prefix + QStringLiteral("Field%1").arg(i), QString::number(frame * 1000 + i),
                 QStringLiteral("uint32"), QStringLiteral("counts")});
  }
  return rows;
}

// Two sets of rows to alternate between, built before timing.
struct SFrames
{
  std::vector<QList<FrameInfoItem>> rows;
};

SFrames MakeFrames(int kind)
{
  SFrames frames;
  switch (kind) {
  case 0: // the same rows again
    frames.rows = {FrameRows(1), FrameRows(1)};
    break;
  case 1: // every value changes
    frames.rows = {FrameRows(1), FrameRows(2)};
    break;
  default: // the names change and rows come and go
    frames.rows = {FrameRows(1), FrameRows(1, QStringLiteral("S0.")) + FrameRows(1, QStringLiteral("S1.")).mid(0, 4)};
    break;
  }
  return frames;
}

void BM_FrameInfoUpdate(benchmark::State& state)
{
  const SFrames frames = MakeFrames(static_cast<int>(state.range(0)));
  qor::ir::FrameInfoModel model;
  qor::ir::FrameInfoModelFilter filter;
  filter.setInput(&model);
  model.update(frames.rows[0], 0, 0, 0); // selects every name
  std::size_t i = 1;
  for (auto _ : state) {
    const QList<FrameInfoItem>& rows = frames.rows[i % frames.rows.size()];
    model.update(rows, i, i, 0);
    benchmark::DoNotOptimize(filter.output()->rowCount());
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "same rows" : state.range(0) == 1 ? "values change" : "names change");
}
BENCHMARK(BM_FrameInfoUpdate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FrameInfoCopyPeer(benchmark::State& state)
{
  const SFrames frames = MakeFrames(1);
  QList<FrameInfoItem> target;
  std::size_t i = 0;
  for (auto _ : state) {
    const QList<FrameInfoItem>& rows = frames.rows[i % frames.rows.size()];
    target.resize(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
      target[r] = rows[r];
    benchmark::DoNotOptimize(target.data());
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("copy of the rows");
}
BENCHMARK(BM_FrameInfoCopyPeer)->Unit(benchmark::kMicrosecond);

// The metadata module's field choices on the document's filter, with 500
// and 5,000 fields: Select All from none, Unselect All from all, one field
// switched off and on in turn (the output rebuilt each time); peer, one
// `setFilter` of the final list (all fields, from none).
void BM_FieldSelection(benchmark::State& state)
{
  const int fields = int(state.range(0));
  const int op = int(state.range(1));
  QList<FrameInfoItem> rows;
  QStringList names;
  for (int i = 0; i < fields; ++i) {
    names.append(QStringLiteral("Field %1").arg(i, 4, 10, QLatin1Char('0')));
    rows.append({names.last(), QString::number(i * 3), QStringLiteral("uint32"), QStringLiteral("counts")});
  }
  qor::ir::FrameInfoModel model;
  qor::ir::FrameInfoModelFilter filter;
  filter.setInput(&model);
  model.update(rows, 0, 0, 0);
  const QString middle = names.at(fields / 2);
  bool on = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (op == 0 || op == 3)
      filter.unselectAll();
    else if (op == 1)
      filter.selectAll();
    state.ResumeTiming();
    switch (op) {
    case 0:
      filter.selectAll();
      break;
    case 1:
      filter.unselectAll();
      break;
    case 2:
      on = !on;
      if (on)
        filter.addToFilter(middle);
      else
        filter.removeFromFilter(middle);
      break;
    default:
      filter.setFilter(names);
      break;
    }
    benchmark::DoNotOptimize(filter.output()->rowCount());
  }
  static const char* const labels[] = {"select all", "unselect all", "one toggle", "setFilter of the list"};
  state.SetLabel(labels[op]);
}
BENCHMARK(BM_FieldSelection)
    ->ArgsProduct({{500, 5000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
