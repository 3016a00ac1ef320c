// The colour bar's isotherm buttons laid out again for 50 isotherm ROIs, as
// on every limit change of any ROI (twice per change: the ROI's own signal
// and the forwarded selection change), so a limit drag must stay well under
// a frame; the goal is 0.5 ms per layout.
//  - the placement alone (sort keys, ordering, overlap tests), on the
//    limits' scale indexes;
//  - the model's whole recalculation: scale indexes looked up, connections
//    kept unique, the column lists rebuilt (the old ones are deleted later,
//    by the event loop, outside the timing).
// The mix of kinds and ranges fills all three columns.

#include "app/tests/tools/FakeToolDocument.h"
#include "app/tools/IsothermButtonLayout.h"
#include "app/tools/IsothermsModel.h"
#include "bench/BenchSandbox.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <vector>

namespace {

constexpr int kIsotherms = 50;

void EnsureApplication()
{
  EnsureSandboxedCoreApplication("bench_isotherms");
}

SIsothermButton Button(int i)
{
  const int kind = i % 4;
  const int lo = (i * 37) % 200;
  return {kind, lo, lo + 10 + (i * 13) % 50};
}

void BM_PlaceIsothermButtons(benchmark::State& state)
{
  std::vector<SIsothermButton> buttons;
  for (int i = 0; i < kIsotherms; ++i)
    buttons.push_back(Button(i));
  for (auto _ : state) {
    SIsothermButtonColumns columns = IsothermButtonLayout::Place(buttons);
    benchmark::DoNotOptimize(columns);
  }
}
BENCHMARK(BM_PlaceIsothermButtons)->Unit(benchmark::kMicrosecond);

void BM_RecalculateIsothermColumns(benchmark::State& state)
{
  EnsureApplication();
  FakeDocument document;
  for (int i = 0; i < kIsotherms; ++i) {
    const SIsothermButton button = Button(i);
    document.rois().addIsotherm(QStringLiteral("Iso%1").arg(i), button.kind, button.lo, button.hi);
  }
  IsothermsModel model(&document, nullptr);
  for (auto _ : state) {
    model.recalcColorBarIsoButtonColumns();
    // The replaced column lists go at the next turn of the event loop, here
    // a nested one outside the timing: flushing the posted events without a
    // loop leaves the queue growing, and each flush walks all of it.
    state.PauseTiming();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    state.ResumeTiming();
  }
  state.counters["columns"] = model.colorBarIsoButtonColumns()->size();
}
BENCHMARK(BM_RecalculateIsothermColumns)->Unit(benchmark::kMicrosecond);

} // namespace
