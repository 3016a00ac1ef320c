// The metadata module in the application window, on the offscreen platform
// with Qt Quick's software renderer and the player's own view engine, over
// documents of generated recordings whose frame information the benchmark
// hands over as their workers do.
//  - a new frame information (every value new, same names) for each of 4
//    documents of 60 fields while the module shows them, per document, with
//    the events that follow (layout and the window's picture; Arg 1) and the
//    update alone (the cells' texts worked out and laid out; Arg 2); peer,
//    the same updates with no module showing them (Arg 0);
//  - a document of N fields attached to a shown module until its table holds
//    every row and the window's next picture (a grab, which makes the cells
//    the list shows) is made; 500 (the most a worker hands over) and 4096
//    (what a header can carry), peer 10;
//  - the text size switched between small and large with 4 tables of 200
//    cells, to the frame; peer, a frame with nothing changed;
//  - the document list scrolled one step, to the frame (frames per second);
//    peer, a frame with nothing changed.
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/SourceModuleModels.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/WorkerTypes.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <vector>

namespace {

using qor::ir::DocumentModel;

QString Recording(int index)
{
  return WriteTestContainer(Sandbox().path(), QStringLiteral("tracked %1").arg(index), 3, 64, 48,
                            MovingDiscPixels(64, 48, 3));
}

QList<FrameInfoItem> Fields(int count, int frame)
{
  QList<FrameInfoItem> items;
  for (int i = 0; i < count; ++i)
    items.append({QStringLiteral("Field %1").arg(i), QString::number(frame * 1000 + i), QStringLiteral("double"),
                  i % 2 ? QStringLiteral("K") : QString()});
  return items;
}

// The cells the module's tables have made (those of the rows in view).
int Cells(QQuickItem* moduleView)
{
  int cells = 0;
  std::vector<QQuickItem*> stack{moduleView};
  while (!stack.empty()) {
    QQuickItem* item = stack.back();
    stack.pop_back();
    if (item->objectName() == QLatin1String("metadataCell"))
      ++cells;
    for (QQuickItem* child : item->childItems())
      stack.push_back(child);
  }
  return cells;
}

// A root object of its own whose window shows a metadata module in its
// first frame (over the image view of the first recording), and `documents`
// paused documents of `fields` fields each, tracked by the module when
// `track` says so.
struct STableWindow
{
  Backend* backend = nullptr;
  QQuickWindow* view = nullptr;
  MetadataModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;
  std::vector<DocumentModel*> documents;

  STableWindow(int count, int fields, bool track)
  {
    backend = NewBackend(1600, 900);
    view = backend->windows()->at(0)->windowView();
    // Stopped with the others below, once its frame information came.
    const SShownRecording shown = ShowRecording(backend, Recording(0), EShown::ViewPlaying);
    if (!shown.module)
      return;
    Tab* tab = shown.tab;
    for (int i = 0; i < count; ++i) {
      DocumentModel* document = i == 0 ? shown.document : backend->corvixModel()->createDocument(Recording(i));
      (void)RunUntil([&] { return document->filePlayer()->opened() && document->frameInfo()->rowCount() > 0; });
      document->filePlayer()->setPlaySpeed(0);
      Settle(document);
      documents.push_back(document);
    }
    module = qobject_cast<MetadataModuleModel*>(backend->newModule(ModuleKind::METADATA, nullptr, QString()));
    tab->frames()->at(0)->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    for (DocumentModel* document : documents) {
      if (track) {
        module->setDocumentModelToBeAdded(document);
        (void)RunUntil([&] { return module->documentTrackerListModel()->contains(document); });
        QTest::qWait(50);
      }
      document->frameInfo()->update(Fields(fields, 1), 1, 0, 0);
      // Every field shown, as a table makes it on the names' change.
      document->frameInfoFilter()->resetFilter();
      QCoreApplication::processEvents();
    }
    QTest::qWait(200);
  }
  ~STableWindow()
  {
    for (std::size_t i = 1; i < documents.size(); ++i)
      backend->corvixModel()->deleteDocument(documents[i]);
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  STableWindow(const STableWindow&) = delete;
  STableWindow& operator=(const STableWindow&) = delete;
  bool ready() const { return moduleView != nullptr; }
};

// Arg: 1 the module shows the documents, 2 likewise without the events
// that follow timed, 0 the peer. Time per document.
void BM_FrameInfoWhilePlaying(benchmark::State& state)
{
  const STableWindow window(4, 60, state.range(0) != 0);
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  const bool untimedEvents = state.range(0) == 2;
  int frame = 2;
  for (auto _ : state) {
    for (DocumentModel* document : window.documents)
      document->frameInfo()->update(Fields(60, frame), frame, 0, 0);
    if (untimedEvents)
      state.PauseTiming();
    QCoreApplication::processEvents();
    if (untimedEvents)
      state.ResumeTiming();
    ++frame;
  }
  state.counters["cells"] = Cells(window.moduleView);
  state.counters["secondsPerDocument"] =
      benchmark::Counter(double(state.iterations() * window.documents.size()), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameInfoWhilePlaying)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: the fields of the document attached to the shown module.
void BM_ViewOfADocument(benchmark::State& state)
{
  const STableWindow window(2, int(state.range(0)), false);
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  DocumentModel* document = window.documents[1];
  const int fields = int(state.range(0));
  const auto holdsEveryRow = [&] {
    QQuickItem* table = FindItem(window.moduleView, QStringLiteral("metadataFrameInfoListView"));
    return table && table->property("count").toInt() == fields && Cells(window.moduleView) > 0;
  };
  for (auto _ : state) {
    window.module->setDocumentModelToBeAdded(document);
    (void)RunUntil(holdsEveryRow);
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    window.module->removeDocument(document);
    (void)RunUntil([&] { return Cells(window.moduleView) == 0; });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewOfADocument)->Arg(500)->Arg(4096)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the text size switched, 0 the peer.
void BM_TextSizeChange(benchmark::State& state)
{
  const STableWindow window(4, 200, true);
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  const bool change = state.range(0) != 0;
  bool large = false;
  for (auto _ : state) {
    if (change) {
      large = !large;
      window.module->setPixelSize(large ? 26 : 16);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["cells"] = Cells(window.moduleView);
}
BENCHMARK(BM_TextSizeChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the list scrolled one step, 0 the peer.
void BM_ListScroll(benchmark::State& state)
{
  const STableWindow window(4, 60, true);
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  QQuickItem* list = FindItem(window.moduleView, QStringLiteral("documentsListView"));
  if (!list) {
    state.SkipWithError("no document list");
    return;
  }
  const bool scroll = state.range(0) != 0;
  const double room = list->property("contentHeight").toDouble() - list->height();
  double y = 0;
  double step = 24;
  for (auto _ : state) {
    if (scroll) {
      if (y + step > room || y + step < 0)
        step = -step;
      y += step;
      list->setProperty("contentY", y);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["room"] = room;
}
BENCHMARK(BM_ListScroll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
