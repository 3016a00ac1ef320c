// The model part of a layout change in a tab that holds 12 modules: the
// modules move between frames (leaving one, re-parented to and adopted by
// another, with their selection), and the four frames get the merge,
// collapse and popup flags of the new layout. The views' rebuild is not part
// of it. Two changes:
//  - two by two (3 modules in each frame) to two plus one vertical and back,
//    each way exchanging two frames' modules through the fourth frame;
//  - two by two to a single frame: all 12 modules into the first frame (the
//    four frames are refilled outside the timing).
// A module change of frame is what costs; a change that moves no module only
// re-computes the flags.

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/StatsModuleModel.h"
#include "bench/BenchSandbox.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int kModules = 12;

// An application object for deferred deletions.
void EnsureApplication()
{
  EnsureSandboxedCoreApplication("bench_containers");
}

// A tab of layout 2 whose four frames hold three modules each.
std::unique_ptr<Tab> NewTab()
{
  auto tab = std::make_unique<Tab>(nullptr, QStringLiteral("1"), nullptr);
  tab->setLayoutType(2);
  for (int m = 0; m < kModules; ++m)
    tab->frames()->at(m % 4)->addModule(
        new StatsModuleModel(nullptr, QStringLiteral("Statistics %1").arg(m + 1), nullptr, nullptr, false), true);
  return tab;
}

void BM_LayoutChangeExchangingFrames(benchmark::State& state)
{
  EnsureApplication();
  const std::unique_ptr<Tab> tab = NewTab();
  int layout = 2;
  for (auto _ : state) {
    layout = layout == 2 ? 4 : 2;
    tab->setLayoutType(layout);
  }
  benchmark::DoNotOptimize(tab->frames()->at(1)->selectedModule());
}
BENCHMARK(BM_LayoutChangeExchangingFrames)->Unit(benchmark::kMicrosecond);

void BM_LayoutChangeIntoOneFrame(benchmark::State& state)
{
  EnsureApplication();
  const std::unique_ptr<Tab> tab = NewTab();
  for (auto _ : state) {
    tab->setLayoutType(0);
    state.PauseTiming();
    tab->setLayoutType(2);
    const QList<Module*> modules = tab->frames()->at(0)->takeAllModules();
    for (int m = 0; m < modules.size(); ++m)
      tab->frames()->at(m % 4)->addModule(modules[m], true);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(tab->frames()->at(0)->selectedModule());
}
BENCHMARK(BM_LayoutChangeIntoOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
