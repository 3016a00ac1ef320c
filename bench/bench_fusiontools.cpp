// The views of an infrared and visible pair in the application window, on
// the offscreen platform with Qt Quick's software renderer and the player's
// own view engine, over a pair written by the window tests' writer (six
// 320 x 256 infrared frames and six visible ones, playback stopped).
// "To the frame" is the window's own render loop rendering the window (its
// frameSwapped) after the step, the platform's idle wait set to 0.
//  - the other edition's pair dialog opened to its first rendered frame;
//    peer, a bare dialog of the same size and parent;
//  - the fusion tools opened by the fusion button's toggle to the frame;
//    peer, a bare popup of the same size and parent;
//  (the click on the image alignment row to the wizard shown is timed with
//  the wizard, bench_imagealignwizard.cpp);
//  - a click on the navigation bar's zoom in or out (by turns) to the frame
//    of its window; peer, the view's zoom written straight.

#include "BenchRenders.h"
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/qml/ImageViewTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using qor::ir::DocumentModel;

QObject* ObjectProperty(QObject* object, const char* name)
{
  return object ? object->property(name).value<QObject*>() : nullptr;
}

bool WaitVisible(QObject* popup, bool visible)
{
  return RunFor(3000, [&] { return popup->property(visible ? "opened" : "visible").toBool() == visible; });
}

// An object made from QML text in the application's view engine, its
// visual parent the item.
QObject* Make(const QByteArray& qml, QQuickItem* parent)
{
  QQmlComponent component(&Application()->engine);
  component.setData(qml, QUrl());
  QObject* object = component.create();
  if (object)
    object->setProperty("parent", QVariant::fromValue(parent));
  return object;
}

struct SFusionWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;

  SFusionWindow()
  {
    const QVariantMap urls = support.writePairRecording(QStringLiteral("bench"), 6, 6, 320, 256);
    const SShownRecording shown =
        ShowRecording(backend, urls.value(QStringLiteral("ir")).toString(), EShown::PictureStopped,
                      urls.value(QStringLiteral("visible")).toString());
    module = shown.module;
    if (!module)
      return;
    moduleView = shown.moduleView;
    DocumentModel* document = shown.document;
    QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
    if (question && RunFor(5000, [&] { return question->property("visible").toBool(); }))
      QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
    Settle(document);
    QTest::qWait(300);
  }
  ~SFusionWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SFusionWindow(const SFusionWindow&) = delete;
  SFusionWindow& operator=(const SFusionWindow&) = delete;

  bool ready() const { return moduleView != nullptr; }
  QObject* object(const char* name) const { return moduleView->findChild<QObject*>(QLatin1String(name)); }
};

// The fusion button of the image view's analysis row.
QObject* FusionButton(QQuickItem* moduleView)
{
  QQuickItem* row = FindItem(moduleView, QStringLiteral("perceptionButtonsRowLayout"));
  for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>())
    if (child->property("hasStaticBlixVisibleFile").isValid() && child->isVisible())
      return child;
  return nullptr;
}

// Opens the popup by `open`, to the frame; closed untimed.
void OpenToFrame(benchmark::State& state, const SFusionWindow& window, QObject* popup,
                 const std::function<void()>& open)
{
  const CRenders renders(window.view);
  for (auto _ : state) {
    const int before = renders.count();
    open();
    // A frame asked for also when the step itself asks for none.
    window.view->update();
    if (!renders.WaitPast(before))
      state.SkipWithError("no frame");
    state.PauseTiming();
    if (!popup->property("visible").toBool())
      state.SkipWithError("not opened");
    QMetaObject::invokeMethod(popup, "close");
    (void)WaitVisible(popup, false);
    state.ResumeTiming();
  }
}

// Arg: 1 the pair dialog, 0 the peer (a bare dialog of its size).
void BM_PairDialogOpenToFrame(benchmark::State& state)
{
  const SFusionWindow window;
  QObject* menu = ObjectProperty(ObjectProperty(window.view, "mainMenu"), "hamburgerIconAndPopup");
  if (!window.ready() || !menu) {
    state.SkipWithError("no window");
    return;
  }
  menu->setProperty("isPlayer", false);
  QObject* dialog = ObjectProperty(menu, "openTwoFilesWithBlixDialog");
  if (!dialog) {
    state.SkipWithError("no pair dialog");
    return;
  }
  std::unique_ptr<QObject> bare;
  QObject* popup = dialog;
  if (state.range(0) == 0) {
    QMetaObject::invokeMethod(dialog, "open");
    (void)WaitVisible(dialog, true);
    const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nDialog { modal: true; width: 700; height: " +
                           QByteArray::number(dialog->property("height").toInt()) +
                           "; title: \"Open Two Videos With BLIX\" }";
    QMetaObject::invokeMethod(dialog, "close");
    (void)WaitVisible(dialog, false);
    bare.reset(Make(qml, dialog->property("parent").value<QQuickItem*>()));
    popup = bare.get();
  }
  OpenToFrame(state, window, popup, [popup] { QMetaObject::invokeMethod(popup, "open"); });
}
BENCHMARK(BM_PairDialogOpenToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the fusion tools by their button, 0 the peer (a bare popup of
// their size on the same overlay).
void BM_ToolsToggleToFrame(benchmark::State& state)
{
  const SFusionWindow window;
  QObject* tools = window.ready() ? window.object("blixActionsPopup") : nullptr;
  QObject* button = window.ready() ? FusionButton(window.moduleView) : nullptr;
  if (!tools || !button) {
    state.SkipWithError("no fusion tools");
    return;
  }
  if (state.range(0) == 1) {
    OpenToFrame(state, window, tools, [button] { QMetaObject::invokeMethod(button, "togglePopup"); });
    return;
  }
  std::unique_ptr<QObject> bare(Make("import QtQuick\nimport QtQuick.Controls\nPopup { width: 350; height: 260 }",
                                     tools->property("parent").value<QQuickItem*>()));
  QObject* popup = bare.get();
  OpenToFrame(state, window, popup, [popup] { QMetaObject::invokeMethod(popup, "open"); });
}
BENCHMARK(BM_ToolsToggleToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 a click on the bar's zoom in or out, by turns, 0 the peer (the
// view's zoom written straight to the same values).
void BM_ZoomClickToFrame(benchmark::State& state)
{
  const QByteArray qml = "import QtQuick\nimport QtQuick.Layouts\nimport com.zylo.Corvix\nimport com.zylo.qorir\n"
                         "Window {\n  width: 700; height: 560; visible: true\n"
                         "  property alias bar: bar\n  property alias view: view\n"
                         "  ColumnLayout { anchors.fill: parent; spacing: 0\n"
                         "    AlignmentImageViewNavBar { id: bar; Layout.fillWidth: true; Layout.preferredHeight: 32\n"
                         "      imageView: view; name: \"Aligned Data\"; alignWindowWidth: 700; maximizedWidth: 700\n"
                         "      topButtonWidth: 26; topButtonHeight: 26; iconPixelSize: 20 }\n"
                         "    AlignmentImageView { id: view; Layout.fillWidth: true; Layout.fillHeight: true } } }";
  QQmlComponent component(&Application()->engine);
  component.setData(qml, QUrl());
  std::unique_ptr<QObject> made(component.create());
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  if (!window) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  QObject* view = ObjectProperty(window, "view");
  QQuickItem* bar = qobject_cast<QQuickItem*>(ObjectProperty(window, "bar"));
  ImageViewTestSupport support;
  view->setProperty("image", QVariant::fromValue(support.plainImage(640, 512)));
  view->setProperty("zoom", 1.0);
  QQuickItem* plus = FindItem(bar, QStringLiteral("plusButton"));
  QQuickItem* minus = FindItem(bar, QStringLiteral("minusButton"));
  const CRenders renders(window);
  (void)RunFor(3000, [&] { return window->isExposed() && renders.count() > 0; });
  const bool click = state.range(0) == 1;
  const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, 12)).toPoint(); };
  bool in = false;
  for (auto _ : state) {
    in = !in;
    const int before = renders.count();
    if (click)
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre(in ? plus : minus));
    else
      view->setProperty("zoom", in ? 1.1 : 0.99);
    window->update();
    if (!renders.WaitPast(before))
      state.SkipWithError("no frame");
  }
  state.counters["zoom"] = view->property("zoom").toDouble();
}
BENCHMARK(BM_ZoomClickToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_PairDialogOpenToFrame/1", "BM_PairDialogOpenToFrame/0", SBenchGoal::AT_MOST_MS, 50,
        "the pair dialog opened, to its first frame"},
       {"BM_ToolsToggleToFrame/1", "BM_ToolsToggleToFrame/0", SBenchGoal::AT_MOST_MS, 16,
        "the fusion tools toggled open, to the frame"},
       {"BM_ZoomClickToFrame/1", "BM_ZoomClickToFrame/0", SBenchGoal::REPORTED, 0,
        "a zoom click on the navigation bar, to the frame"}});
}
