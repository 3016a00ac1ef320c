// The common dialogs of the application window on the offscreen platform;
// each row's peer (0) is the same window with nothing opened, doing the
// same pass of its event loop or drawing the same frame:
// - BM_MessageDialogOpening: the message dialog's show() to the window's
//   first picture (1); the peer (0), the picture alone.
// - BM_SaveOnCloseOpening: the save-on-close dialog's lists filled with
//   every open file and the dialog opened to the window's first picture,
//   with 10, 300 and 500 recordings open; the peer (0), the picture alone.
//   BM_SaveOnCloseOpeningCollected, the same with the view engine's
//   collector run (untimed) before each opening: the difference is the
//   collector's share. Counters split each opening into the lists' fill,
//   the open() call and the first picture, and count the objects made per
//   listed file. 500 image views take about 13 GB.
// - BM_ProgressPollingTick: one polling tick of the workspace progress
//   dialog (1); the peer (0), one pass of the event loop.
// - BM_ProgressLogAppend: one line appended to a 10,000-line log with the
//   dialog's shown part brought up to date (1); the peer (0), the pass of
//   the event loop alone.
// - BM_CommitWorkspace: the save-on-close commit with the workspace chosen,
//   writing a workspace file of about 1 MB (1, measurement functions make
//   the size); the peer (0), the same commit of the workspace with nothing.
// - BM_IdleBatchMarkers: the share of one core the window's process takes
//   while it shows 500 batch markers of entries that wait (1); the peer (0),
//   the window alone. Their dot cycle runs although no dot is shown.

#include "BenchSandbox.h"
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "app/workspace/Workspace.h"
#include "app/workspace/WorkspaceProgressModel.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <ctime>

namespace {

// The window's dialog whose type name starts with the name.
QObject* DialogOfType(QQuickWindow* view, const char* type)
{
  for (QObject* child : view->findChildren<QObject*>())
    if (QByteArray(child->metaObject()->className()).startsWith(type))
      return child;
  return nullptr;
}

void Close(QObject* dialog)
{
  QMetaObject::invokeMethod(dialog, "close");
  (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
}

void BM_MessageDialogOpening(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QObject* dialog = view->findChild<QObject*>(QStringLiteral("genericMessageDialog"));
  if (!dialog) {
    state.SkipWithError("no message dialog");
    Drop(backend);
    return;
  }
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    if (real)
      QMetaObject::invokeMethod(dialog, "show", Q_ARG(QVariant, QVariant(QStringLiteral("The file is already open."))));
    benchmark::DoNotOptimize(view->grabWindow());
    state.PauseTiming();
    if (real) {
      (void)RunUntil([dialog] { return dialog->property("opened").toBool(); });
      Close(dialog);
    }
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_MessageDialogOpening)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

// The objects under the item, the item included: its object children and
// its child items (a view's delegates have no object parent).
int ObjectsUnder(QObject* root)
{
  QSet<QObject*> seen;
  QList<QObject*> next{root};
  while (!next.isEmpty()) {
    QObject* object = next.takeLast();
    if (!object || seen.contains(object))
      continue;
    seen.insert(object);
    next.append(object->children());
    if (auto* item = qobject_cast<QQuickItem*>(object))
      for (QQuickItem* child : item->childItems())
        next.append(child);
  }
  return int(seen.size());
}

// The save-on-close dialog's opening with the files listed; with
// `collectFirst` the view engine's collector runs, untimed, before each
// opening, so that the difference to the plain row is the collector's share.
// Counters split each opening: the lists' fill (`fill_ms`), the open()
// call (`open_ms`), the first picture (`picture_ms`), and the objects the
// opened dialog holds beyond its empty form, per listed file
// (`objects_per_row`).
void SaveOnCloseOpening(benchmark::State& state, bool collectFirst)
{
  const int files = int(state.range(1));
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QObject* dialog = view->findChild<QObject*>(QStringLiteral("confirmationComplexSettingsSaveDialog"));
  QQmlEngine* engine = dialog ? qmlEngine(dialog) : nullptr;
  // Only changed recordings are listed: each is opened, settles clean,
  // and then has its palette changed as a user would.
  QList<qor::ir::DocumentModel*> documents;
  for (int i = 0; i < files; ++i)
    if (ImageryViewModuleModel* module =
            OpenImageView(backend, MovingRecording(QStringLiteral("gate%1").arg(i), 2, 16, 16)))
      documents.append(module->documentModel());
  (void)RunUntil([&documents] {
    for (const qor::ir::DocumentModel* document : documents)
      if (!document->filePlayer()->opened() || document->workspaceDirty())
        return false;
    return true;
  });
  for (qor::ir::DocumentModel* document : documents)
    document->setPaletteIndex(document->paletteIndex() + 1);
  (void)RunUntil([&documents] {
    for (const qor::ir::DocumentModel* document : documents)
      if (!document->workspaceDirty())
        return false;
    return true;
  });
  ComplexSettingsSaveModel* model = backend->complexSettingsSaveModel();
  model->populateListsWithAllFiles();
  const int listed = model->fileListModel()->rowCount(QModelIndex());
  model->clean();
  if (!dialog || !engine || listed < files) {
    state.SkipWithError("the files were not listed");
    Drop(backend);
    return;
  }
  state.counters["files"] = listed;
  const bool real = state.range(0) != 0;
  const double bare = double(ObjectsUnder(qvariant_cast<QQuickItem*>(dialog->property("contentItem"))));
  double fill = 0;
  double open = 0;
  double picture = 0;
  double objects = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    if (collectFirst) {
      state.PauseTiming();
      engine->collectGarbage();
      state.ResumeTiming();
    }
    clock.start();
    if (real) {
      model->populateListsWithAllFiles();
      fill += double(clock.nsecsElapsed()) * 1e-6;
      clock.start();
      QMetaObject::invokeMethod(dialog, "open");
      open += double(clock.nsecsElapsed()) * 1e-6;
      clock.start();
    }
    benchmark::DoNotOptimize(view->grabWindow());
    picture += double(clock.nsecsElapsed()) * 1e-6;
    state.PauseTiming();
    if (real) {
      (void)RunUntil([dialog] { return dialog->property("opened").toBool(); });
      objects = double(ObjectsUnder(qvariant_cast<QQuickItem*>(dialog->property("contentItem")))) - bare;
      Close(dialog);
      model->clean();
    }
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["fill_ms"] = fill / n;
  state.counters["open_ms"] = open / n;
  state.counters["picture_ms"] = picture / n;
  state.counters["objects_per_row"] = objects / double(listed);
  Drop(backend);
}

void BM_SaveOnCloseOpening(benchmark::State& state)
{
  SaveOnCloseOpening(state, false);
}
BENCHMARK(BM_SaveOnCloseOpening)
    ->Args({1, 10})
    ->Args({0, 10})
    ->Args({1, 300})
    ->Args({0, 300})
    ->Args({1, 500})
    ->Args({0, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The same opening with the collector run before it.
void BM_SaveOnCloseOpeningCollected(benchmark::State& state)
{
  SaveOnCloseOpening(state, true);
}
BENCHMARK(BM_SaveOnCloseOpeningCollected)
    ->Args({1, 300})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_ProgressPollingTick(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QObject* dialog = DialogOfType(view, "OpenWorkspaceProgressDialog");
  if (!dialog) {
    state.SkipWithError("no progress dialog");
    Drop(backend);
    return;
  }
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    if (real)
      QMetaObject::invokeMethod(dialog, "poll");
    QCoreApplication::processEvents();
  }
  Drop(backend);
}
BENCHMARK(BM_ProgressPollingTick)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ProgressLogAppend(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  WorkspaceProgressModel* progress = backend->workspace()->progressModel();
  if (!DialogOfType(view, "OpenWorkspaceProgressDialog") || !progress) {
    state.SkipWithError("no progress dialog");
    Drop(backend);
    return;
  }
  QString log;
  for (int i = 0; i < 10000; ++i)
    log += QStringLiteral("Could not open /data/recordings/sample%1.qor\n").arg(i);
  progress->setErrorLog(log);
  QCoreApplication::processEvents();
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    if (real)
      progress->appendToErrorLog(QStringLiteral("Could not open /data/recordings/one-more.qor"));
    QCoreApplication::processEvents();
  }
  progress->reset();
  Drop(backend);
}
BENCHMARK(BM_ProgressLogAppend)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_CommitWorkspace(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  if (state.range(0) != 0) {
    // About 1 KB of expression per function.
    QString expression = QStringLiteral("1");
    while (expression.size() < 1000)
      expression += QStringLiteral(" + 1");
    for (int i = 0; i < 1000; ++i)
      (void)backend->corvixModel()->createFunctionViewModel(QStringLiteral("f%1").arg(i), QColor(Qt::green),
                                                            expression, qor::ir::Enums::StandardUnit(0));
  }
  const QString path = Sandbox().filePath(QStringLiteral("commit%1.obxwsp").arg(state.range(0)));
  Workspace* workspace = backend->workspace();
  if (!workspace->save(path, false)) {
    state.SkipWithError("the workspace was not saved");
    Drop(backend);
    return;
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
  ComplexSettingsSaveModel* model = backend->complexSettingsSaveModel();
  for (auto _ : state) {
    state.PauseTiming();
    model->populateListsWithWorkspace();
    model->setSaveWorkspace(true);
    state.ResumeTiming();
    if (!model->commitSaveSettings())
      state.SkipWithError("the commit failed");
    state.PauseTiming();
    model->clean();
    state.ResumeTiming();
  }
  backend->corvixModel()->removeAllFunctionViewModels();
  Drop(backend);
}
// The peer first: the functions stay with the application.
BENCHMARK(BM_CommitWorkspace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

double ProcessCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_IdleBatchMarkers(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQmlEngine* engine = qmlEngine(view);
  for (QQuickItem* child : view->contentItem()->childItems())
    if (!engine)
      engine = qmlEngine(child);
  if (!engine) {
    state.SkipWithError("no engine");
    Drop(backend);
    return;
  }
  QQmlComponent component(engine);
  component.setData(state.range(0) != 0 ? QByteArrayLiteral(
                        "import QtQuick\nimport com.zylo.Corvix\n"
                        "Grid { columns: 25; Repeater { model: 500; BatchExtractProgressItemIcon { status: 0 } } }")
                                        : QByteArrayLiteral("import QtQuick\nItem {}"),
                    QUrl());
  auto* markers = qobject_cast<QQuickItem*>(component.create());
  if (!markers) {
    state.SkipWithError(qPrintable(component.errorString()));
    Drop(backend);
    return;
  }
  markers->setParentItem(view->contentItem());
  markers->setZ(1000);
  (void)RunFor(500, [] { return false; });
  double share = 0;
  for (auto _ : state) {
    const double cpu = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // The loop sleeps while nothing is due, so the time it takes is what
    // the window's timers and animations ask for.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    share = (ProcessCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) * 1e-9);
  }
  state.counters["cpu_share"] = share;
  delete markers;
  Drop(backend);
}
BENCHMARK(BM_IdleBatchMarkers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_MessageDialogOpening/1", "BM_MessageDialogOpening/0", SBenchGoal::AT_MOST_MS, 50,
        "the message dialog's show() to its first painted frame"},
       {"BM_SaveOnCloseOpening/1/10", "BM_SaveOnCloseOpening/0/10", SBenchGoal::AT_MOST_MS, 150,
        "save-on-close lists filled and opened, 10 files"},
       {"BM_SaveOnCloseOpening/1/500", "BM_SaveOnCloseOpening/0/500", SBenchGoal::AT_MOST_MS, 150,
        "save-on-close lists filled and opened, 500 files"},
       {"BM_SaveOnCloseOpening/1/300", "BM_SaveOnCloseOpening/0/300", SBenchGoal::REPORTED, 0,
        "save-on-close lists filled and opened, 300 files"},
       {"BM_SaveOnCloseOpeningCollected/1/300", "BM_SaveOnCloseOpening/1/300", SBenchGoal::REPORTED, 0,
        "the same, 300 files, the collector run first (peer: without)"},
       {"BM_SaveOnCloseOpeningCollected/1/500", "BM_SaveOnCloseOpening/1/500", SBenchGoal::REPORTED, 0,
        "the same, 500 files, the collector run first (peer: without)"},
       {"BM_ProgressPollingTick/1", "BM_ProgressPollingTick/0", SBenchGoal::AT_MOST_MS, 1,
        "one polling tick of the workspace progress dialog"},
       {"BM_ProgressLogAppend/1", "BM_ProgressLogAppend/0", SBenchGoal::AT_MOST_MS, 5,
        "one line appended to a 10,000-line log"},
       {"BM_CommitWorkspace/1", "BM_CommitWorkspace/0", SBenchGoal::AT_MOST_MS, 100,
        "the save-on-close commit of a 1 MB workspace"},
       {"BM_IdleBatchMarkers/1", "BM_IdleBatchMarkers/0", SBenchGoal::REPORTED, 0,
        "the process's share of a core with 500 idle batch markers", "cpu_share"}});
}
