// The window's configuration icon bar in the application window on the
// offscreen platform, a generated recording in two image views of the tab:
// - BM_LayoutDialogOpening: a click on the main menu's "Change Layout" to the
//   window's first picture with the dialog shown, its fade in begun (1);
//   the peer (0), a bare styled dialog of its size opened the same way.
// - BM_LayoutChangeByOk: a layout picked and OK clicked in the open dialog
//   to the window's picture of the new layout (1); the peer (0), the same
//   change written to the tab's layoutType directly.
// - BM_WindowOfTenTabs: a new window of ten tabs (1) or none (0) built to
//   its first picture; counter owned_dialogs, the icon bars' dialogs and
//   popups made by then (none: they are made on first use).
// - BM_FoldingFrameResize: the window narrowed and widened a step at a time
//   across the width where the top frame's bar folds, each step to its
//   picture (1); the peer (0), the same steps with the bar in the main menu,
//   where it never folds. Counter fps.

#include "BenchRenders.h"
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

QObject* Owned(QQuickItem* bar, const char* name)
{
  return bar ? bar->property(name).value<QObject*>() : nullptr;
}

// A window of 1700 x 900 showing a recording in two image views, one frame
// above the other.
struct SIconBarWindow
{
  Backend* backend = NewBackend(1700, 900);
  WindowModel* window = backend->windows()->at(0);
  QQuickWindow* view = window->windowView();
  QQuickItem* bar = nullptr;
  Tab* tab = nullptr;

  SIconBarWindow()
  {
    const SShownRecording shown = ShowRecording(backend, MovingRecording(QStringLiteral("iconbar"), 10, 320, 256));
    tab = shown.tab;
    if (!tab)
      return;
    tab->setLayoutType(6);
    backend->beginNewModuleInsertOnAllTabs(1, shown.document, QString());
    if (backend->newModuleIsWaiting()) {
      backend->insertNewModuleOnTab(tab, 1);
      backend->completeNewModuleInsertOnAllTabs();
    }
    (void)RunUntil([this] { return (bar = FindItem(view->contentItem(), QStringLiteral("mainMenuAppConfigIconsBar"))); });
    QTest::qWait(200);
  }
  ~SIconBarWindow() { Drop(backend); }
  SIconBarWindow(const SIconBarWindow&) = delete;
  SIconBarWindow& operator=(const SIconBarWindow&) = delete;

  void Click(QQuickItem* item) const
  {
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at.toPoint());
  }
  QObject* Dialog() const { return Owned(bar, "changeLayoutDialog"); }
  QQuickItem* DialogItem(const char* name) const
  {
    QObject* dialog = Dialog();
    for (const char* part : {"contentItem", "footer"})
      if (QQuickItem* found =
              FindItem(dialog ? dialog->property(part).value<QQuickItem*>() : nullptr, QString::fromLatin1(name)))
        return found;
    return nullptr;
  }
  static void Close(QObject* popup)
  {
    if (!popup || !popup->property("visible").toBool())
      return;
    QMetaObject::invokeMethod(popup, "close");
    (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
  }
};

QQmlComponent& BareDialog(QQmlEngine* engine)
{
  static std::unique_ptr<QQmlComponent> component;
  if (!component) {
    component = std::make_unique<QQmlComponent>(engine);
    component->setData("import QtQuick\nimport QtQuick.Controls\nDialog { width: 640; height: 320; modal: true }",
                       QUrl());
  }
  return *component;
}

void BM_LayoutDialogOpening(benchmark::State& state)
{
  const SIconBarWindow window;
  QQuickItem* button = window.bar ? FindItem(window.bar, QStringLiteral("changeLayoutButton")) : nullptr;
  if (!button) {
    state.SkipWithError("no layout button");
    return;
  }
  const bool real = state.range(0) != 0;
  std::unique_ptr<QObject> bare;
  if (!real) {
    bare.reset(BareDialog(qmlEngine(window.bar)).create());
    bare->setProperty("parent", QVariant::fromValue(window.view->contentItem()));
  }
  const CRenders renders(window.view);
  for (auto _ : state) {
    const int before = renders.count();
    if (real)
      window.Click(button);
    else
      QMetaObject::invokeMethod(bare.get(), "open");
    QObject* dialog = real ? nullptr : bare.get();
    if (!RunUntil([&] {
          if (!dialog)
            dialog = window.Dialog();
          // Its first picture, the fade in begun.
          return dialog && dialog->property("visible").toBool() && renders.count() > before;
        })) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    state.PauseTiming();
    SIconBarWindow::Close(dialog);
    QTest::qWait(20);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayoutDialogOpening)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_LayoutChangeByOk(benchmark::State& state)
{
  const SIconBarWindow window;
  QQuickItem* button = window.bar ? FindItem(window.bar, QStringLiteral("changeLayoutButton")) : nullptr;
  if (!button || !window.tab) {
    state.SkipWithError("no layout button");
    return;
  }
  const bool real = state.range(0) != 0;
  const CRenders renders(window.view);
  bool stacked = true;
  for (auto _ : state) {
    state.PauseTiming();
    // Two frames side by side, or one above the other, in turn.
    const int next = stacked ? 7 : 6;
    const char* layout = stacked ? "twoVerticalLayoutButton" : "twoHorizontalLayoutButton";
    QQuickItem* pick = nullptr;
    QQuickItem* ok = nullptr;
    if (real) {
      window.Click(button);
      (void)RunUntil([&] { return window.Dialog() && window.Dialog()->property("opened").toBool(); });
      pick = window.DialogItem(layout);
      ok = window.DialogItem("okButton");
      if (!pick || !ok) {
        state.SkipWithError("the dialog's buttons are missing");
        return;
      }
      window.Click(pick);
      QTest::qWait(20);
    }
    const int before = renders.count();
    state.ResumeTiming();
    if (real)
      window.Click(ok);
    else
      window.tab->setLayoutType(next);
    if (!RunUntil([&] { return window.tab->layoutType() == next && renders.count() > before; })) {
      state.SkipWithError("the layout did not change");
      return;
    }
    state.PauseTiming();
    SIconBarWindow::Close(window.Dialog());
    stacked = !stacked;
    QTest::qWait(20);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LayoutChangeByOk)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

// The icon bars' dialogs and popups made under the window's view.
int OwnedDialogs(QQuickWindow* view)
{
  int made = 0;
  for (QQuickItem* bar : view->contentItem()->findChildren<QQuickItem*>()) {
    if (!bar->objectName().endsWith(QLatin1String("AppConfigIconsBar")))
      continue;
    for (const char* name : {"settingsPopup", "appSettingsDialog", "gatherInformationDialog", "appUpdateDialog",
                             "changeLayoutDialog"})
      made += Owned(bar, name) ? 1 : 0;
  }
  return made;
}

void BM_WindowOfTenTabs(benchmark::State& state)
{
  const SIconBarWindow window;
  const int tabs = state.range(0) != 0 ? 10 : 0;
  int owned = 0;
  for (auto _ : state) {
    WindowModel* made = window.backend->newWindow(false, false);
    for (int i = 0; i < tabs; ++i)
      made->addTab();
    QQuickWindow* view = made->createView();
    if (!view) {
      state.SkipWithError("no window view");
      return;
    }
    view->setVisible(true);
    const CRenders renders(view);
    if (!renders.WaitPast(0)) {
      state.SkipWithError("the window did not draw");
      return;
    }
    state.PauseTiming();
    owned = OwnedDialogs(view);
    window.backend->removeWindow(made);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);
    state.ResumeTiming();
  }
  state.counters["owned_dialogs"] = owned;
}
BENCHMARK(BM_WindowOfTenTabs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_FoldingFrameResize(benchmark::State& state)
{
  SIconBarWindow window;
  if (!window.tab) {
    state.SkipWithError("no tab");
    return;
  }
  const bool folding = state.range(0) != 0;
  window.window->setWindowHeader(!folding);
  QTest::qWait(300);
  const CRenders renders(window.view);
  // Two frames side by side; steps of 8 pixels between 1300 and 1700 wide:
  // the bar of the right frame folds and unfolds on the way.
  window.tab->setLayoutType(7);
  QTest::qWait(300);
  int width = 1700;
  int step = -8;
  for (auto _ : state) {
    width += step;
    if (width <= 1300 || width >= 1700)
      step = -step;
    const int before = renders.count();
    window.view->resize(width, 900);
    if (!renders.WaitPast(before)) {
      state.SkipWithError("no picture");
      return;
    }
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FoldingFrameResize)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(150)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_LayoutDialogOpening/1", "BM_LayoutDialogOpening/0", SBenchGoal::AT_MOST_MS, 50,
        "the layout dialog's opening to its first painted frame"},
       {"BM_LayoutChangeByOk/1", "BM_LayoutChangeByOk/0", SBenchGoal::AT_MOST_MS, 150,
        "OK to the new layout drawn with two image views"},
       {"BM_WindowOfTenTabs/1", "BM_WindowOfTenTabs/0", SBenchGoal::REPORTED, 0,
        "a window of ten tabs to its first picture, no owned dialog made"},
       {"BM_FoldingFrameResize/1", "BM_FoldingFrameResize/0", SBenchGoal::AT_MOST_MS, 1000.0 / 55,
        "a resize step with a folding frame bar to its picture (55 frames/s)"}});
}
