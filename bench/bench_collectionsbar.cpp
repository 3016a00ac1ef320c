// The footer's collections bar in the player's window, offscreen with the
// software renderer:
// - BM_FolderPictures: twenty visible cells of 640 x 512 recordings, from
//   the folder being chosen to the first and to the last picture, with the
//   longest stall of the interface thread meanwhile (a 1 ms timer); peer:
//   one preview read on the calling thread (BM_PreviewPeerReadDirectly).
// - BM_WheelStep: one wheel notch over a row of 500 entries, rendered.
// - BM_RelistAfterBurst: a folder of 10,000 containers shown in the
//   window's footer, read again after a burst of changes (20 added, 20
//   removed) by the coalesced relist on the listing threads; the figure is
//   the interface thread's time from the burst to the rows shown, with its
//   longest stall; peers: a plain listing of the folder's names
//   (BM_ListFolderPeer) and the same relist run whole on the calling thread
//   (BM_RelistOnTheCallingThread), as it was before the listing threads.
// - BM_FirstListing: the folder of 10,000 containers chosen in the window,
//   from an empty one: the interface thread's time and its longest stall
//   until its rows show.
//   Both with argument 1 in the window's footer, with 0 on a collection no
//   view shows: the difference is the view's.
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
#include <QThread>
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

void WriteEmptyContainers(const QTemporaryDir& folder, int count)
{
  for (int i = 0; i < count; ++i) {
    QFile file(folder.filePath(QStringLiteral("rec%1.obx").arg(i)));
    (void)file.open(QIODevice::WriteOnly);
  }
}

// The interface thread's share of a listing of the footer's folder: the
// request (made by `request`), then every turn of its event loop until the
// listing is in and its rows are applied, rendering included; idle turns
// count too (a short sleep between turns keeps them few), so the figure is
// an upper bound.
struct SInterfaceShare
{
  double busyMs = 0;
  bool done = false;
};

SInterfaceShare ListingShare(QuickCollectionModel* model, const std::function<void()>& request,
                             const std::function<bool()>& shown)
{
  SInterfaceShare share;
  QElapsedTimer turn;
  turn.start();
  request();
  qint64 busy = turn.nsecsElapsed();
  QElapsedTimer deadline;
  deadline.start();
  while (deadline.elapsed() < 20000) {
    turn.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    busy += turn.nsecsElapsed();
    if (!model->isListingUserDefinedDirectory() && shown()) {
      share.done = true;
      break;
    }
    QThread::usleep(200);
  }
  share.busyMs = double(busy) / 1e6;
  return share;
}

// The collection of a window's footer (1), or one of its own that no view
// shows (0): the share of the rows' update that is the view's.
struct SCollectionUnderTest
{
  explicit SCollectionUnderTest(bool inWindow)
  {
    if (inWindow) {
      backend = NewBackend(1600, 900);
      model = QuickCollection(backend);
    } else {
      own = std::make_unique<QuickCollectionModel>();
      model = own.get();
    }
  }
  ~SCollectionUnderTest()
  {
    if (backend)
      Drop(backend);
  }
  Backend* backend = nullptr;
  std::unique_ptr<QuickCollectionModel> own;
  QuickCollectionModel* model = nullptr;
};

void BM_RelistAfterBurst(benchmark::State& state)
{
  const QTemporaryDir folder;
  WriteEmptyContainers(folder, 10000);
  const SCollectionUnderTest collection(state.range(0) != 0);
  QuickCollectionModel* model = collection.model;
  StringListModel* list = model->userDefinedDirectoryItems();
  model->setUserDefinedDirectory(QUrl::fromLocalFile(folder.path()).toString());
  if (!QTest::qWaitFor([&] { return list->size() == 10000 && !model->isListingUserDefinedDirectory(); }, 20000)) {
    state.SkipWithError("the folder was not listed");
    return;
  }
  double longestBusy = 0;
  double totalBusy = 0;
  double longestStall = 0;
  int round = 0;
  for (auto _ : state) {
    const int relists = model->relistCount();
    const QString added = QUrl::fromLocalFile(QDir(folder.path()).canonicalPath() +
                                              QStringLiteral("/new%1_19.obx").arg(round))
                              .toString();
    for (int i = 0; i < 20; ++i) {
      QFile::remove(folder.filePath(QStringLiteral("rec%1.obx").arg(round * 20 + i)));
      QFile file(folder.filePath(QStringLiteral("new%1_%2.obx").arg(round).arg(i)));
      (void)file.open(QIODevice::WriteOnly);
    }
    ++round;
    auto stalls = std::make_unique<CStallMeter>(longestStall);
    // The watcher's notices and the coalescing delay come first: the
    // relist runs once the burst has settled.
    const SInterfaceShare share = ListingShare(
        model, [] {}, [&] { return model->relistCount() > relists && list->contains(added); });
    stalls.reset();
    if (!share.done) {
      state.SkipWithError("the relist did not show");
      break;
    }
    longestBusy = std::max(longestBusy, share.busyMs);
    totalBusy += share.busyMs;
  }
  state.counters["interface_ms"] = round > 0 ? totalBusy / round : 0;
  state.counters["interface_ms_most"] = longestBusy;
  state.counters["longest_stall_ms"] = longestStall;
  state.counters["rows"] = list->size();
}
BENCHMARK(BM_RelistAfterBurst)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RelistOnTheCallingThread(benchmark::State& state)
{
  const QTemporaryDir folder;
  WriteEmptyContainers(folder, 10000);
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
BENCHMARK(BM_RelistOnTheCallingThread)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstListing(benchmark::State& state)
{
  const QTemporaryDir folder;
  WriteEmptyContainers(folder, 10000);
  const QTemporaryDir empty;
  const SCollectionUnderTest collection(state.range(0) != 0);
  QuickCollectionModel* model = collection.model;
  StringListModel* list = model->userDefinedDirectoryItems();
  double longestStall = 0;
  double longestBusy = 0;
  for (auto _ : state) {
    model->setUserDefinedDirectory(QUrl::fromLocalFile(empty.path()).toString());
    if (!QTest::qWaitFor([&] { return list->size() == 0 && !model->isListingUserDefinedDirectory(); }, 20000)) {
      state.SkipWithError("the empty folder was not listed");
      break;
    }
    auto stalls = std::make_unique<CStallMeter>(longestStall);
    const SInterfaceShare share = ListingShare(
        model, [&] { model->setUserDefinedDirectory(QUrl::fromLocalFile(folder.path()).toString()); },
        [&] { return list->size() == 10000; });
    stalls.reset();
    if (!share.done) {
      state.SkipWithError("the folder's rows did not show");
      break;
    }
    longestBusy = std::max(longestBusy, share.busyMs);
  }
  state.counters["interface_ms_most"] = longestBusy;
  state.counters["longest_stall_ms"] = longestStall;
}
BENCHMARK(BM_FirstListing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ListFolderPeer(benchmark::State& state)
{
  const QTemporaryDir folder;
  WriteEmptyContainers(folder, 10000);
  QElapsedTimer clock;
  clock.start();
  int rounds = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QDir(folder.path()).entryList({QStringLiteral("*.obx")}, QDir::Files));
    ++rounds;
  }
  // All of it on the calling thread: its interface-thread time, were it
  // run there, for the rows that compare against that.
  state.counters["interface_ms"] = rounds > 0 ? double(clock.nsecsElapsed()) / 1e6 / rounds : 0;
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
          {"BM_RelistAfterBurst/1", "BM_ListFolderPeer", G::AT_MOST_MS, 50,
           "interface-thread time of a relist of 10,000 files after a burst", "interface_ms"},
          {"BM_RelistAfterBurst/1", nullptr, G::AT_MOST_MS, 16,
           "longest interface-thread stall during the relist", "longest_stall_ms"},
          {"BM_RelistAfterBurst/0", "BM_ListFolderPeer", G::REPORTED, 0,
           "the same relist, no view: interface-thread time", "interface_ms"},
          {"BM_RelistAfterBurst/0", nullptr, G::REPORTED, 0, "the same relist, no view: longest stall",
           "longest_stall_ms"},
          {"BM_RelistOnTheCallingThread", "BM_ListFolderPeer", G::REPORTED, 0,
           "the same relist whole on the calling thread"},
          {"BM_FirstListing/1", nullptr, G::AT_MOST_MS, 16,
           "longest interface-thread stall listing 10,000 files", "longest_stall_ms"},
          {"BM_FirstListing/0", nullptr, G::REPORTED, 0, "the same, no view: longest stall",
           "longest_stall_ms"},
          {"BM_FooterSlide", nullptr, G::AT_MOST_MS, 1000.0 / 60, "footer slide frame over four image views",
           "ms_per_frame"},
      });
}
