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

} // namespace
