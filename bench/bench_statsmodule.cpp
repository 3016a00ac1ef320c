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
//  - the resident memory of a section of 1,000 ROIs (counter, once);
//  - the delta section's update with 20 deltas; peer, 20 ROI rows';
//  - the columns dialog's first and later openings to the frame; peer, a
//    frame with nothing changed;
//  - the add-delta dialog's source pick over 200 ROIs to the frame; peer,
//    the ROI list reset alone;
//  - the metadata fields dialog's opening, Select All and Cancel with 500
//    and 5,000 fields to the frame; peer, one `setFilter` of the final list;
//    one switch toggled with the grid's rebuild; peer, likewise.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tools/StatsDeltaModels.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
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
  return MovingRecording(QStringLiteral("moving"), kFrames, 320, 256);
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
    const SShownRecording shown = ShowRecording(backend, Recording(), EShown::ViewStopped);
    if (!shown.module)
      return;
    Tab* tab = shown.tab;
    document = shown.document;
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

// ---- deltas, the bar's dialogs, the metadata fields ---------------------

// The delta section of the module, or null.
ObjectListModel* DeltaList(const SStatsWindow& window)
{
  ObjectListModel* sections = window.stats->statsMixedDisplayListModel();
  for (int i = 0; i < sections->rowCount(); ++i)
    if (auto* section = qobject_cast<StatsMixedDisplayModel*>(sections->at(i)); section && section->useDeltaListModel())
      return section->deltaListModel();
  return nullptr;
}

QPoint CentreOf(QQuickItem* item)
{
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Runs the loop until cond holds or two seconds passed.
template <class Cond>
bool RunBriefly(Cond cond)
{
  return RunFor(2000, cond);
}

// One statistics update of the delta section: arg 1, twenty deltas (each
// between two ROIs of the recording) announcing new values, the cells
// worked out again; 0, the peer: twenty ROI rows announcing theirs, in a
// module without deltas.
void BM_DeltaSectionUpdate(benchmark::State& state)
{
  const SStatsWindow window(21);
  if (!window.ready()) {
    state.SkipWithError("no statistics module");
    return;
  }
  const bool deltas = state.range(0) != 0;
  QList<QObject*> announcers;
  if (deltas) {
    for (int i = 1; i <= 20; ++i)
      window.stats->addDeltaMeasurement(0, i, 0, i % 20 + 1, false);
    ObjectListModel* list = nullptr;
    (void)RunBriefly([&] { return (list = DeltaList(window)) && list->rowCount() == 20; });
    QTest::qWait(300);
    for (int i = 0; list && i < list->rowCount(); ++i)
      announcers.append(list->at(i));
  } else {
    const QList<RoiModel*> rois = window.document->rois()->roiModels();
    for (int i = 1; i <= 20 && i < rois.size(); ++i)
      announcers.append(rois.at(i));
  }
  if (announcers.size() != 20) {
    state.SkipWithError("no twenty rows");
    return;
  }
  for (auto _ : state) {
    for (QObject* announcer : std::as_const(announcers)) {
      if (deltas)
        Q_EMIT static_cast<StatsDeltaModel*>(announcer)->deltasChanged();
      else
        Q_EMIT static_cast<RoiModel*>(announcer)->statsChanged();
    }
  }
  state.counters["rows"] = double(announcers.size());
}
BENCHMARK(BM_DeltaSectionUpdate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The columns dialog opened by the cog to the frame: arg 1, its first
// opening in a module just made (the module made untimed); 2, an opening
// after the first; 0, the peer, a frame with nothing changed.
void BM_ColumnsDialogOpenToFrame(benchmark::State& state)
{
  const int mode = int(state.range(0));
  std::unique_ptr<SStatsWindow> window;
  // The module makes the dialog the first time the cog opens it.
  auto dialogOf = [&window] { return window->moduleView->findChild<QObject*>(QStringLiteral("statsConfigDialog")); };
  for (auto _ : state) {
    state.PauseTiming();
    if (!window || mode == 1) {
      window.reset();
      window = std::make_unique<SStatsWindow>(50);
    }
    QQuickItem* cog = window->ready() ? window->item("statsConfigButton") : nullptr;
    if (!cog) {
      state.SkipWithError("no statistics module");
      break;
    }
    (void)window->view->grabWindow();
    const QPoint at = CentreOf(cog);
    state.ResumeTiming();
    if (mode != 0)
      QTest::mouseClick(window->view, Qt::LeftButton, Qt::NoModifier, at);
    benchmark::DoNotOptimize(window->view->grabWindow());
    state.PauseTiming();
    if (mode != 0) {
      QObject* dialog = dialogOf();
      if (!dialog || !dialog->property("visible").toBool()) {
        state.SkipWithError("the cog opened no columns dialog");
        break;
      }
      (void)RunBriefly([dialog] { return dialog->property("opened").toBool(); });
      QMetaObject::invokeMethod(dialog, "reject");
      (void)RunBriefly([dialog] { return !dialog->property("visible").toBool(); });
    }
    state.ResumeTiming();
  }
  window.reset();
}
BENCHMARK(BM_ColumnsDialogOpenToFrame)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColumnsDialogOpenToFrame)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second recording of 200 ROIs beside the first, opened in the same root
// object.
QString SecondRecording()
{
  return MovingRecording(QStringLiteral("second"), kFrames, 320, 256);
}

// The add-delta dialog's second source picked between two recordings of 200
// ROIs each, its ROI list following, to the frame. Arg 1: the source picked
// (its index written as the combo box's activation writes it); 0: the peer,
// the ROI list reset alone (the ROI combo box's list written straight).
void BM_AddDeltaSourcePick(benchmark::State& state)
{
  const SStatsWindow window(200);
  DocumentModel* second = window.ready() ? window.backend->corvixModel()->createDocument(SecondRecording()) : nullptr;
  if (!second || !RunUntil([second] { return second->filePlayer()->opened(); })) {
    state.SkipWithError("no two recordings");
    return;
  }
  for (int i = 1; i < 200; ++i)
    second->rois()->createRoi(RoiModel::RECT)->setPoints(
        {QPointF(i % 300, 50), QPointF(i % 300 + 20, 50), QPointF(i % 300 + 20, 80), QPointF(i % 300, 80)});
  QTest::qWait(300);
  QQuickItem* add = window.item("addDeltaButton");
  QObject* dialog = window.moduleView->findChild<QObject*>(QStringLiteral("statsAddDeltaDialog"));
  if (!add || !dialog) {
    state.SkipWithError("no add-delta dialog");
    return;
  }
  QTest::mouseClick(window.view, Qt::LeftButton, Qt::NoModifier, CentreOf(add));
  if (!RunBriefly([dialog] { return dialog->property("opened").toBool(); })) {
    state.SkipWithError("not opened");
    return;
  }
  QQuickItem* roiCombo = FindItem(dialog->property("contentItem").value<QQuickItem*>(),
                                  QStringLiteral("secondRoiComboBox"));
  if (!roiCombo) {
    state.SkipWithError("no ROI combo box");
    return;
  }
  QObject* lists[2] = {window.document->rois()->rois(), second->rois()->rois()};
  const bool pick = state.range(0) != 0;
  int source = 0;
  for (auto _ : state) {
    source = 1 - source;
    if (pick)
      dialog->setProperty("secondDocIndex", source);
    else
      roiCombo->setProperty("model", QVariant::fromValue(lists[source]));
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["rois"] = roiCombo->property("count").toDouble();
  QMetaObject::invokeMethod(dialog, "reject");
  (void)RunBriefly([dialog] { return !dialog->property("visible").toBool(); });
}
BENCHMARK(BM_AddDeltaSourcePick)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A root object of its own whose window shows a metadata module of the
// recording, the document's frame information replaced by `fields` fields
// (as a recording with that many gives them), every one shown.
struct SMetadataWindow
{
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;
  QObject* dialog = nullptr;
  QStringList names;

  explicit SMetadataWindow(int fields)
  {
    const SShownRecording shown = ShowRecording(backend, Recording(), EShown::ViewStopped);
    if (!shown.module)
      return;
    Tab* tab = shown.tab;
    document = shown.document;
    Settle(document);
    QList<FrameInfoItem> rows;
    for (int i = 0; i < fields; ++i) {
      names.append(QStringLiteral("Field %1").arg(i, 4, 10, QLatin1Char('0')));
      rows.append({names.last(), QString::number(i * 3), QStringLiteral("uint32"), QStringLiteral("counts")});
    }
    document->frameInfo()->update(rows, 0, 0, 0);
    document->frameInfoFilter()->setFilter(names);
    Module* module = backend->newModule(ModuleKind::METADATA, document, QString());
    tab->frames()->at(0)->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    dialog = moduleView ? moduleView->findChild<QObject*>(QStringLiteral("metadataConfigDialog")) : nullptr;
    QTest::qWait(300);
  }
  ~SMetadataWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SMetadataWindow(const SMetadataWindow&) = delete;
  SMetadataWindow& operator=(const SMetadataWindow&) = delete;

  bool ready() const { return dialog != nullptr && document->frameInfo()->rowCount() == names.size(); }
  void open() const
  {
    dialog->setProperty("document", QVariant::fromValue<QObject*>(document));
    QMetaObject::invokeMethod(dialog, "open");
  }
  void waitOpened() const { (void)RunBriefly([this] { return dialog->property("opened").toBool(); }); }
  void waitClosed() const { (void)RunBriefly([this] { return !dialog->property("visible").toBool(); }); }
};

// Arg 0: the fields; arg 1: 0 the fields dialog opened, 1 Select All, 2
// Cancel (every field switched off before it, which Cancel restores), each
// to the frame, the module's grid following; 3 the peer, one `setFilter` of
// the final list (all fields, from none) to the frame.
void BM_MetadataFieldsDialog(benchmark::State& state)
{
  const SMetadataWindow window(int(state.range(0)));
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  qor::ir::FrameInfoModelFilter* filter = window.document->frameInfoFilter();
  const int step = int(state.range(1));
  if (step == 1 || step == 2) {
    window.open();
    window.waitOpened();
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (step == 1 || step == 3)
      filter->unselectAll();
    if (step == 2) {
      window.open();
      window.waitOpened();
      QMetaObject::invokeMethod(window.dialog, "selectAll", Q_ARG(QVariant, false));
    }
    (void)window.view->grabWindow();
    state.ResumeTiming();
    if (step == 0)
      window.open();
    else if (step == 1)
      QMetaObject::invokeMethod(window.dialog, "selectAll", Q_ARG(QVariant, true));
    else if (step == 2)
      QMetaObject::invokeMethod(window.dialog, "reject");
    else
      filter->setFilter(window.names);
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    if (step == 0) {
      window.waitOpened();
      QMetaObject::invokeMethod(window.dialog, "reject");
    }
    if (step == 0 || step == 2)
      window.waitClosed();
    if (!filter->isInFilter(window.names.last()))
      state.SkipWithError("the fields are not all shown");
    state.ResumeTiming();
  }
  if (window.dialog->property("visible").toBool()) {
    QMetaObject::invokeMethod(window.dialog, "reject");
    window.waitClosed();
  }
}
BENCHMARK(BM_MetadataFieldsDialog)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({500, 2})
    ->Args({500, 3})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Args({5000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arg 1: one field's switch clicked in the open dialog (off and on in turn),
// the module's grid rebuilt, to the frame; 0: the peer, a frame with nothing
// changed. 500 fields.
void BM_MetadataFieldToggle(benchmark::State& state)
{
  const SMetadataWindow window(500);
  if (!window.ready()) {
    state.SkipWithError("no metadata module");
    return;
  }
  window.open();
  window.waitOpened();
  QQuickItem* toggle = FindItem(window.dialog->property("contentItem").value<QQuickItem*>(),
                                QStringLiteral("frameInfoSwitch"));
  if (!toggle) {
    state.SkipWithError("no switch");
    return;
  }
  (void)window.view->grabWindow();
  const QPoint at = CentreOf(toggle);
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    if (click)
      QTest::mouseClick(window.view, Qt::LeftButton, Qt::NoModifier, at);
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["shown"] = double(window.document->frameInfoFilter()->output()->rowCount());
  QMetaObject::invokeMethod(window.dialog, "reject");
  window.waitClosed();
}
BENCHMARK(BM_MetadataFieldToggle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
