// The measurement functions module's table in the application window, on
// the offscreen platform with Qt Quick's software renderer and the player's
// own view engine, over a generated recording of a moving warm disc whose
// functions read its whole-image statistics. "To the frame" is the window's
// next picture (a grab: one full render), as in bench_statsmodule.
//  - the module's view made over 100 functions, to the frame; peer, a plain
//    list view of 100 rows of one text each in the same window;
//  - a text-size change (small and medium in turn) with 100 functions, to
//    the frame; peer, a frame with nothing changed;
//  - a divider drag step (the name column one base pixel wider, then back)
//    with 100 functions, to the frame; peer, likewise;
//  - a reorder drag step (the lifted row moved over the next row, then
//    back: one move of the rows in view) in sort mode, to the frame; peer,
//    likewise;
//  - the values of 50 functions announced anew (one playback frame) with
//    their value texts worked out again; peer, the same 50 functions
//    evaluated and formatted alone;
//  - the preview of a 4,096-character expression (chips made, rich text
//    laid out); peer, the same expression laid out as plain text;
//  - a table scroll step over 100 functions, to the frame; peer, likewise.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

using qor::ir::DocumentModel;
using qor::ir::MeasurementFunctionModel;

constexpr int kFrames = 12;

// The table's rows made below the item (the list's delegates are its items'
// children, not its objects').
void CollectRows(QQuickItem* item, QList<QQuickItem*>& rows)
{
  if (!item)
    return;
  if (item->objectName() == QLatin1String("functionRow"))
    rows << item;
  for (QQuickItem* child : item->childItems())
    CollectRows(child, rows);
}

QString Recording()
{
  return MovingRecording(QStringLiteral("moving"), kFrames, 320, 256);
}

// A root object of its own whose window shows a functions module of that
// many functions in its first frame, over the recording's image view;
// closed and dropped at the end of the benchmark.
struct SFunctionsWindow
{
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  DocumentModel* document = nullptr;
  MeasurementFunctionsModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;
  Frame* frame = nullptr;

  explicit SFunctionsWindow(int functions, bool place = true)
  {
    const SShownRecording shown = ShowRecording(backend, Recording(), EShown::ViewStopped);
    if (!shown.module)
      return;
    document = shown.document;
    frame = shown.tab->frames()->at(0);
    const QString name = document->moduleName();
    const char* const statistics[] = {"mean", "max", "min", "maxx", "stddev"};
    for (int i = 0; i < functions; ++i)
      backend->corvixModel()->createFunctionViewModel(
          QStringLiteral("f%1").arg(i), QColor(QStringLiteral("#e74c3c")),
          QStringLiteral("doc[\"%1\"].roi[\"Image\"].%2 + %3").arg(name, QLatin1String(statistics[i % 5])).arg(i),
          qor::ir::Enums::StandardUnit(i % 2 == 0 ? 0 : 4));
    module = qobject_cast<MeasurementFunctionsModuleModel*>(
        backend->newModule(ModuleKind::MEASUREMENT_FUNCTIONS, nullptr, QString()));
    if (!place || !module)
      return;
    frame->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    QTest::qWait(300);
  }
  ~SFunctionsWindow()
  {
    if (!moduleView)
      delete module;
    backend->corvixModel()->removeAllFunctionViewModels();
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SFunctionsWindow(const SFunctionsWindow&) = delete;
  SFunctionsWindow& operator=(const SFunctionsWindow&) = delete;

  bool ready() const { return document && moduleView; }
  QQuickItem* item(const char* name) const { return FindItem(moduleView, QLatin1String(name)); }
  QQmlEngine* engine() const { return qmlEngine(view->contentItem()); }
};

// Arg: 1 the module's view over 100 functions, 0 the peer: a plain list of
// as many text rows.
void BM_ViewWith100FunctionsToFrame(benchmark::State& state)
{
  SFunctionsWindow window(100, false);
  QQmlEngine* engine = window.engine();
  if (!window.module || !engine) {
    state.SkipWithError("no functions module");
    return;
  }
  const bool view = state.range(0) != 0;
  QQmlComponent component(engine);
  if (view)
    component.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MeasurementFunctionsModule.qml")));
  else
    component.setData("import QtQuick\n"
                      "ListView { anchors.fill: parent; spacing: 4; model: 100; cacheBuffer: 50\n"
                      "  delegate: Text { required property int index; width: 600; height: 22;"
                      " text: 'f' + index; color: 'white' } }\n",
                      QUrl(QStringLiteral("file:///bench/PlainList.qml")));
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  // A host the size of the first frame's module area.
  QQuickItem host(window.view->contentItem());
  host.setSize(QSizeF(900, 700));
  const QVariantMap properties{
      {QStringLiteral("model"), QVariant::fromValue<QObject*>(window.module)},
      {QStringLiteral("moduleModel"), QVariant::fromValue<QObject*>(window.module)},
      {QStringLiteral("backend"), QVariant::fromValue<QObject*>(window.backend)},
      {QStringLiteral("corvixModel"), QVariant::fromValue<QObject*>(window.backend->corvixModel())}};
  int rows = 0;
  for (auto _ : state) {
    QObject* made = view ? component.createWithInitialProperties(properties) : component.create();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item)
      item->setParentItem(&host);
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QList<QQuickItem*> shown;
    CollectRows(item, shown);
    rows = int(shown.size());
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["rowsMade"] = rows;
}
BENCHMARK(BM_ViewWith100FunctionsToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the text size between small and medium, 0 the peer.
void BM_TextSizeChangeWith100FunctionsToFrame(benchmark::State& state)
{
  const SFunctionsWindow window(100);
  if (!window.ready()) {
    state.SkipWithError("no functions module");
    return;
  }
  const bool change = state.range(0) != 0;
  bool medium = false;
  for (auto _ : state) {
    if (change) {
      medium = !medium;
      window.module->setPixelSize(medium ? 21 : 16);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_TextSizeChangeWith100FunctionsToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the name column one base pixel wider, then back (the divider's
// step: the width stored, every size worked out again), 0 the peer.
void BM_DividerDragStepToFrame(benchmark::State& state)
{
  const SFunctionsWindow window(100);
  if (!window.ready()) {
    state.SkipWithError("no functions module");
    return;
  }
  const bool drag = state.range(0) != 0;
  const int base = window.module->baseNameColumnWidth();
  bool wider = false;
  for (auto _ : state) {
    if (drag) {
      wider = !wider;
      window.module->setBaseNameColumnWidth(base + (wider ? 1 : 0));
      QMetaObject::invokeMethod(window.moduleView, "updateAllSizes");
      window.backend->setWorkspaceDirty(true);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DividerDragStepToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the lifted row dragged over the next row and back by the pointer,
// in sort mode, 0 the peer (the pointer still).
void BM_ReorderDragStepToFrame(benchmark::State& state)
{
  const SFunctionsWindow window(100);
  QQuickItem* toggle = window.ready() ? window.item("sortToggleButton") : nullptr;
  if (!toggle) {
    state.SkipWithError("no functions module");
    return;
  }
  QMetaObject::invokeMethod(window.moduleView, "toggleReordering");
  QTest::qWait(100);
  QQuickItem* row = nullptr;
  QList<QQuickItem*> rows;
  CollectRows(window.moduleView, rows);
  for (QQuickItem* candidate : rows)
    if (candidate->property("index").toInt() == 2)
      row = candidate;
  QQuickItem* value = row ? FindItem(row, QStringLiteral("valueDelegateLabel")) : nullptr;
  if (!value) {
    state.SkipWithError("no row");
    return;
  }
  const QPoint start = value->mapToScene(QPointF(value->width() / 2, value->height() / 2)).toPoint();
  const int pitch = int(row->height()) + 4;
  QTest::mousePress(window.view, Qt::LeftButton, {}, start);
  QTest::qWait(20);
  // Past the drag threshold first: the row follows the pointer from here.
  for (int dy = 0; dy <= 12; dy += 3)
    QTest::mouseMove(window.view, start + QPoint(0, dy));
  QTest::qWait(20);
  const bool held = row->property("held").toBool();
  const bool drag = state.range(0) != 0;
  bool down = false;
  for (auto _ : state) {
    if (drag) {
      down = !down;
      QTest::mouseMove(window.view, start + QPoint(0, down ? pitch + 12 : 12));
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  QTest::mouseRelease(window.view, Qt::LeftButton, {}, start);
  state.counters["held"] = held ? 1 : 0;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReorderDragStepToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 one playback frame's new values of 50 functions announced to the
// table (the value texts of the rows worked out again), 0 the peer: the
// same functions evaluated and formatted alone.
void BM_ValuesOf50Functions(benchmark::State& state)
{
  const SFunctionsWindow window(50);
  if (!window.ready()) {
    state.SkipWithError("no functions module");
    return;
  }
  QList<MeasurementFunctionModel*> functions;
  auto* list = window.backend->corvixModel()->functionViewListModel();
  for (int i = 0; i < list->size(); ++i)
    if (auto* view = qobject_cast<qor::ir::FunctionViewModel*>(list->at(i)))
      functions << view->func();
  const bool table = state.range(0) != 0;
  for (auto _ : state) {
    if (table) {
      for (MeasurementFunctionModel* f : functions)
        f->update();
      // The rows read their values while their bindings run again.
    } else {
      for (MeasurementFunctionModel* f : functions) {
        f->update();
        benchmark::DoNotOptimize(window.backend->safeConvertFloatToLocaleString(f->doubleValue(), 2));
      }
    }
  }
  state.counters["functions"] = double(functions.size());
}
BENCHMARK(BM_ValuesOf50Functions)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the preview of a 4,096-character expression (the module model's
// chips, then the rich text laid out at the module's width), 0 the peer: the
// same expression laid out as plain text.
void BM_PreviewOf4096CharacterExpression(benchmark::State& state)
{
  SFunctionsWindow window(2);
  if (!window.ready()) {
    state.SkipWithError("no functions module");
    return;
  }
  QString expression;
  const QString term = QStringLiteral("doc[\"%1\"].roi[\"Image\"].mean + ").arg(window.document->moduleName());
  while (expression.size() + term.size() < 4094)
    expression += term;
  expression += QStringLiteral("1");
  while (expression.size() < 4096)
    expression.prepend(QLatin1Char(' '));
  QQmlComponent component(window.engine());
  component.setData("import QtQuick\nText { width: 900; font.pixelSize: 16; wrapMode: Text.WrapAnywhere;"
                    " color: 'white' }\n",
                    QUrl(QStringLiteral("file:///bench/Preview.qml")));
  std::unique_ptr<QObject> text(component.create());
  auto* item = qobject_cast<QQuickItem*>(text.get());
  if (!item) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  item->setParentItem(window.moduleView);
  const bool rich = state.range(0) != 0;
  item->setProperty("textFormat", rich ? 1 : 0);
  bool flip = false;
  for (auto _ : state) {
    // A different text each time, so that no layout is kept.
    flip = !flip;
    const QString source = flip ? expression : expression.mid(1) + QLatin1Char(' ');
    item->setProperty("text", rich ? window.module->chipifyFunction(source) : source);
    benchmark::DoNotOptimize(item->property("implicitHeight").toDouble());
  }
  state.counters["characters"] = double(expression.size());
  state.counters["height"] = item->property("implicitHeight").toDouble();
}
BENCHMARK(BM_PreviewOf4096CharacterExpression)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the table a row further (down and up in turn) over 100 functions,
// 0 the peer.
void BM_TableScrollStepToFrame(benchmark::State& state)
{
  const SFunctionsWindow window(100);
  QQuickItem* bar = window.ready() ? window.item("verticalScrollBar") : nullptr;
  QQuickItem* list = window.ready() ? window.item("mainListView") : nullptr;
  if (!bar || !list) {
    state.SkipWithError("no functions module");
    return;
  }
  const bool scroll = state.range(0) != 0;
  const double step = 26.0 / std::max(1.0, list->property("contentHeight").toDouble());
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
BENCHMARK(BM_TableScrollStepToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
