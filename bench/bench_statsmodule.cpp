// The statistics module's table in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over a generated recording of a moving warm disc with its ROIs in
// one section of all of them. "To the frame" is the window's next picture (a
// grab: one full render), as in bench_imageview.
//  - one statistics update of the section (every ROI announcing new
//    statistics, the cells worked out again) with 20 and 500 ROIs; peer, the
//    same formatting calls alone (the root object's number texts, one per
//    shown cell of the rows in view);
//  - an expander drag step (the names column one pixel wider) to the frame,
//    with 50 rows; peer, a frame with nothing changed;
//  - a wheel step of the table to the frame over 200 rows; peer, likewise;
//  - a text-size change to the frame with 50 rows; peer, likewise;
//  - an empty module view made; peer, an empty item of the same engine;
//  - the resident memory of a section of 1,000 ROIs (counter, once).

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 12;

QString Recording()
{
  static const QString url = WriteTestContainer(Sandbox().path(), QStringLiteral("moving"), kFrames, 320, 256,
                                                MovingDiscPixels(320, 256, kFrames));
  return url;
}

double ResidentMegabytes()
{
  QFile file(QStringLiteral("/proc/self/statm"));
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> fields = file.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// A root object of its own whose window shows a statistics module of all
// the recording's ROIs in its first frame (over the image view it came
// from), closed and dropped at the end of the benchmark.
struct SStatsWindow
{
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  DocumentModel* document = nullptr;
  StatsModuleModel* stats = nullptr;
  QQuickItem* moduleView = nullptr;
  // Resident memory before and after the statistics module came.
  double rssWithoutTable = 0;
  double rssWithTable = 0;

  explicit SStatsWindow(int rois)
  {
    backend->openFile(Recording());
    Tab* tab = backend->windows()->at(0)->tabs()->size() > 0 ? backend->windows()->at(0)->tabs()->at(0) : nullptr;
    auto* image = tab ? qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule()) : nullptr;
    if (!image)
      return;
    (void)RunUntil([&] { return image->view() && image->documentModel()->filePlayer()->opened(); });
    document = image->documentModel();
    document->filePlayer()->setPlaySpeed(0);
    for (int i = 1; i < rois; ++i)
      document->rois()->createRoi(RoiModel::RECT)->setPoints(
          {QPointF(i % 300, 10), QPointF(i % 300 + 20, 10), QPointF(i % 300 + 20, 40), QPointF(i % 300, 40)});
    QTest::qWait(300);
    rssWithoutTable = ResidentMegabytes();
    stats = qobject_cast<StatsModuleModel*>(backend->newModule(ModuleKind::STATS, document, QString()));
    tab->frames()->at(0)->addModule(stats, true);
    (void)RunUntil([&] { return stats->view() && stats->view()->width() > 0; });
    moduleView = stats->view();
    QTest::qWait(300);
    rssWithTable = ResidentMegabytes();
  }
  ~SStatsWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SStatsWindow(const SStatsWindow&) = delete;
  SStatsWindow& operator=(const SStatsWindow&) = delete;

  bool ready() const { return document && moduleView; }
  QQuickItem* item(const char* name) const { return FindItem(moduleView, QLatin1String(name)); }
};

// Arg 0: ROIs in the section; arg 1: 1 the update, 0 the peer.
void BM_StatisticsUpdate(benchmark::State& state)
{
  const SStatsWindow window(int(state.range(0)));
  if (!window.ready()) {
    state.SkipWithError("no statistics module");
    return;
  }
  const QList<RoiModel*> rois = window.document->rois()->roiModels();
  // The rows in view and their twelve formatted cells (the pixel count is
  // written plainly).
  const int rowsInView = std::min(int(rois.size()), int(window.item("rightSideListView")->height() / 24) + 4);
  const bool update = state.range(1) != 0;
  double value = 1.25;
  for (auto _ : state) {
    if (update) {
      for (RoiModel* roi : rois)
        Q_EMIT roi->statsChanged();
    } else {
      for (int row = 0; row < rowsInView * 12; ++row)
        benchmark::DoNotOptimize(window.backend->safeConvertFloatToLocaleString(value += 0.5, 2));
    }
  }
  state.counters["rois"] = double(rois.size());
  state.counters["rowsInView"] = rowsInView;
}
BENCHMARK(BM_StatisticsUpdate)
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arg: 1 the names column one pixel wider (then back), 0 the peer.
void BM_ExpanderDragToFrame(benchmark::State& state)
{
  const SStatsWindow window(50);
  if (!window.ready()) {
    state.SkipWithError("no statistics module");
    return;
  }
  const bool drag = state.range(0) != 0;
  int step = 1;
  for (auto _ : state) {
    if (drag) {
      QMetaObject::invokeMethod(window.moduleView, "updateNameColumnWidth", Q_ARG(QVariant, double(step)));
      step = -step;
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpanderDragToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the table a wheel step further (up and down in turn), 0 the peer.
void BM_WheelScrollToFrame(benchmark::State& state)
{
  const SStatsWindow window(200);
  QQuickItem* bar = window.ready() ? window.item("verticalScrollBar") : nullptr;
  if (!bar) {
    state.SkipWithError("no statistics module");
    return;
  }
  const bool scroll = state.range(0) != 0;
  const double step = 120.0 / std::max(1.0, window.item("rightSideListView")->property("contentHeight").toDouble());
  double position = 0.3;
  double direction = 1;
  for (auto _ : state) {
    if (scroll) {
      position += direction * step;
      if (position > 0.6 || position < 0.3)
        direction = -direction;
      bar->setProperty("position", position);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WheelScrollToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the text size between small and medium, 0 the peer.
void BM_TextSizeChangeToFrame(benchmark::State& state)
{
  const SStatsWindow window(50);
  if (!window.ready()) {
    state.SkipWithError("no statistics module");
    return;
  }
  const bool change = state.range(0) != 0;
  bool medium = false;
  for (auto _ : state) {
    if (change) {
      medium = !medium;
      window.stats->setPixelSize(medium ? 21 : 16);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_TextSizeChangeToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 an empty module's view made and destroyed, 0 the peer: an empty item.
void BM_EmptyViewCreation(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 900);
  QQmlEngine* engine = qmlEngine(backend->windows()->at(0)->windowView()->contentItem());
  if (!engine)
    engine = &Application()->engine;
  std::unique_ptr<Module> module(backend->newModule(ModuleKind::STATS, nullptr, QString()));
  const bool view = state.range(0) != 0;
  QQmlComponent component(engine);
  if (view)
    component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/StatsModule.qml")));
  else
    component.setData("import QtQuick\nItem {}\n", QUrl(QStringLiteral("file:///bench/EmptyItem.qml")));
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    Drop(backend);
    return;
  }
  const QVariantMap properties{{QStringLiteral("model"), QVariant::fromValue<QObject*>(module.get())},
                               {QStringLiteral("moduleModel"), QVariant::fromValue<QObject*>(module.get())},
                               {QStringLiteral("backend"), QVariant::fromValue<QObject*>(backend)},
                               {QStringLiteral("corvixModel"), QVariant::fromValue<QObject*>(backend->corvixModel())}};
  for (auto _ : state) {
    QObject* made = view ? component.createWithInitialProperties(properties) : component.create();
    benchmark::DoNotOptimize(made);
    delete made;
  }
  module.reset();
  Drop(backend);
}
BENCHMARK(BM_EmptyViewCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resident memory of 1,000 ROIs, once: all of it (the window, the
// document and its ROIs, the table) and what the statistics module's table
// of them adds.
void BM_ResidentMemoryOf1000Rois(benchmark::State& state)
{
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    const SStatsWindow window(1000);
    state.counters["rssMB"] = window.rssWithTable - before;
    state.counters["tableMB"] = window.rssWithTable - window.rssWithoutTable;
  }
}
BENCHMARK(BM_ResidentMemoryOf1000Rois)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
