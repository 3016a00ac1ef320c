// The footer's collections bar in the player's window, offscreen with the
// software renderer:
// - BM_FolderPictures: twenty visible cells of 640 x 512 recordings, from
//   the folder being chosen to the first and to the last picture, with the
//   longest stall of the interface thread meanwhile (a 1 ms timer); peer:
//   one preview read on the calling thread (BM_PreviewPeerReadDirectly).
// - BM_WheelStep: one wheel notch over a row of 500 entries, rendered.
// - BM_RelistAfterBurst: a folder of 10,000 containers read again after a
//   burst of changes (20 added, 20 removed), as the coalesced relist does;
//   peer: a plain listing of the folder's names.
// - BM_FooterSlide: the footer's slide shut and open with four image views
//   open, its frames rendered; the figure is milliseconds per frame.

#include "BenchContainer.h"
#include "BenchWindow.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/root/QuickCollectionModel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using qor::ir::QuickCollectionModel;

qor::ir::QuickCollectionModel* QuickCollection(Backend* backend)
{
  return backend->corvixModel()->quickCollection();
}

int ReadyCells(QQuickItem* bar)
{
  int ready = 0;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (item->objectName() == QLatin1String("thumbnailCell") && item->isVisible() &&
        item->property("imageStatus").toInt() == 1)
      ++ready;
    for (QQuickItem* child : item->childItems())
      walk(child);
  };
  walk(bar);
  return ready;
}

void BM_FolderPictures(benchmark::State& state)
{
  const QTemporaryDir folder;
  for (int i = 0; i < 20; ++i)
    if (WriteBenchContainer(folder, QStringLiteral("rec%1").arg(i), 640, 512, 4).isEmpty()) {
      state.SkipWithError("the recordings could not be written");
      return;
    }
  const QTemporaryDir empty;
  Backend* backend = NewBackend(3100, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* bar = FindItem(view->contentItem(), QStringLiteral("directoryThumbnailBar"));
  double first = 0;
  double all = 0;
  double longestStall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QuickCollection(backend)->setUserDefinedDirectory(QUrl::fromLocalFile(empty.path()).toString());
    QTest::qWait(50);
    state.ResumeTiming();
    auto stalls = std::make_unique<CStallMeter>(longestStall);
    QuickCollection(backend)->setUserDefinedDirectory(QUrl::fromLocalFile(folder.path()).toString());
    double firstAt = -1;
    const bool done = QTest::qWaitFor(
        [&] {
          const int ready = bar ? ReadyCells(bar) : 0;
          if (ready > 0 && firstAt < 0)
            firstAt = stalls->elapsed();
          return ready == 20;
        },
        20000);
    const double took = stalls->elapsed();
    stalls.reset();
    if (!done) {
      state.SkipWithError("the twenty pictures did not show");
      break;
    }
    first = std::max(first, firstAt);
    all = std::max(all, took);
  }
  state.counters["first_picture_ms"] = first;
  state.counters["all_pictures_ms"] = all;
  state.counters["longest_stall_ms"] = longestStall;
  Drop(backend);
}
BENCHMARK(BM_FolderPictures)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PreviewPeerReadDirectly(benchmark::State& state)
{
  const QTemporaryDir folder;
  const QString path = WriteBenchContainer(folder, QStringLiteral("preview"), 640, 512, 4);
  for (auto _ : state)
    benchmark::DoNotOptimize(qor::ir::CorvixModel::generateFilePreview(path));
}
BENCHMARK(BM_PreviewPeerReadDirectly)->Unit(benchmark::kMillisecond);

void BM_WheelStep(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  StringListModel* list = QuickCollection(backend)->userDefinedDirectoryItems();
  QStringList entries;
  for (int i = 0; i < 500; ++i)
    entries.append(QStringLiteral("file:///nowhere/entry%1.obx").arg(i));
  list->setStringList(entries);
  QQuickItem* bar = FindItem(view->contentItem(), QStringLiteral("directoryThumbnailBar"));
  QTest::qWait(200);
  if (!bar) {
    state.SkipWithError("no folder bar");
    Drop(backend);
    return;
  }
  const QPointF at = bar->mapToScene(QPointF(300, 40));
  int step = 0;
  for (auto _ : state) {
    // Back and forth, so the row never rests at an end.
    const int delta = (step++ / 100) % 2 == 0 ? -120 : 120;
    QWheelEvent wheel(at, view->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    benchmark::DoNotOptimize(view->grabWindow());
  }
  Drop(backend);
}
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMillisecond);

void BM_RelistAfterBurst(benchmark::State& state)
{
  const QTemporaryDir folder;
  for (int i = 0; i < 10000; ++i) {
    QFile file(folder.filePath(QStringLiteral("rec%1.obx").arg(i)));
    (void)file.open(QIODevice::WriteOnly);
  }
  StringListModel list;
  QuickCollectionModel::refreshDirectoryItems(folder.path(), list);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 20; ++i) {
      QFile::remove(folder.filePath(QStringLiteral("rec%1.obx").arg(round * 20 + i)));
      QFile file(folder.filePath(QStringLiteral("new%1_%2.obx").arg(round).arg(i)));
      (void)file.open(QIODevice::WriteOnly);
    }
    ++round;
    state.ResumeTiming();
    QuickCollectionModel::refreshDirectoryItems(folder.path(), list);
  }
  state.counters["rows"] = list.size();
}
BENCHMARK(BM_RelistAfterBurst)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ListFolderPeer(benchmark::State& state)
{
  const QTemporaryDir folder;
  for (int i = 0; i < 10000; ++i) {
    QFile file(folder.filePath(QStringLiteral("rec%1.obx").arg(i)));
    (void)file.open(QIODevice::WriteOnly);
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(QDir(folder.path()).entryList({QStringLiteral("*.obx")}, QDir::Files));
}
BENCHMARK(BM_ListFolderPeer)->Unit(benchmark::kMillisecond);

void BM_FooterSlide(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 900);
  WindowModel* window = backend->windows()->at(0);
  QQuickWindow* view = window->windowView();
  for (int i = 0; i < 4; ++i)
    ShowRecording(backend, MovingRecording(QStringLiteral("slide%1").arg(i), 20, 320, 240));
  QQuickItem* footer = FindItem(view->contentItem(), QStringLiteral("collectionsBar"));
  footer = footer ? footer->parentItem() : nullptr;
  if (!footer) {
    state.SkipWithError("no footer");
    Drop(backend);
    return;
  }
  double frames = 0;
  double elapsed = 0;
  for (auto _ : state) {
    window->setWindowFooter(!window->windowFooter());
    const double target = window->windowFooter() ? 115 : 0;
    QElapsedTimer clock;
    clock.start();
    while (std::abs(footer->height() - target) > 0.5 && clock.elapsed() < 2000) {
      benchmark::DoNotOptimize(view->grabWindow());
      QCoreApplication::processEvents();
      ++frames;
    }
    elapsed += clock.elapsed();
  }
  state.counters["ms_per_frame"] = frames > 0 ? elapsed / frames : 0;
  Drop(backend);
}
BENCHMARK(BM_FooterSlide)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
  using G = SBenchGoal;
  return RunWindowBenchmarks(
      argc, argv,
      {
          {"BM_FolderPictures", nullptr, G::AT_MOST_MS, 300, "first of twenty pictures", "first_picture_ms"},
          {"BM_FolderPictures", nullptr, G::AT_MOST_MS, 2000, "all twenty pictures", "all_pictures_ms"},
          {"BM_FolderPictures", nullptr, G::AT_MOST_MS, 16, "longest interface-thread stall", "longest_stall_ms"},
          {"BM_WheelStep", nullptr, G::AT_MOST_MS, 1000.0 / 55, "wheel notch over 500 entries, rendered"},
          {"BM_RelistAfterBurst", "BM_ListFolderPeer", G::AT_MOST_MS, 50, "relist of 10,000 files after a burst"},
          {"BM_FooterSlide", nullptr, G::AT_MOST_MS, 1000.0 / 60, "footer slide frame over four image views",
           "ms_per_frame"},
      });
}
