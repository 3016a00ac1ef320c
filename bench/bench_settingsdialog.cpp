// The application settings dialog of the window's configuration icon bar,
// in the application window on the offscreen platform:
// - BM_SettingsDialogCreation: the dialog made from its compiled component
//   with its two initial properties, and its row lists in the turns after
//   it (1), as each icon bar makes its own; the peer (0), a bare styled
//   Dialog of the same size. Counters: the longest making in one turn (the
//   component's own), resident megabytes of the window with one dialog and
//   with eight (eight icon bars' worth).
// - BM_SettingsDialogOpening: open() to the window's first picture with the
//   dialog fully loaded (1); the peer (0), the bare dialog opened the same
//   way.
// - BM_SettingsDialogTabSwitch: a click on the next tab to the window's next
//   picture (1); the peer (0), the picture with nothing changed.
// - BM_SettingsDialogSave: Save's click handler in the open dialog (1); the
//   peer (0), the same preference writes made directly on the settings
//   model.
// - BM_HotkeyEditorKeyPress: a key pressed in the open hotkey editor to its
//   text and conflict line (1); the peer (0), the model's merge and
//   conflict scan alone.
// - BM_HotkeyRevertWithRows: the hotkey list rebuilt (a revert; a reset
//   rebuilds it the same way) while the Hotkeys tab shows its rows (1); the
//   peer (0), the rebuild of a settings model no view shows.
// - BM_FunctionFilterKeystroke: a keystroke in the function list's filter
//   field (1); the peer (0), the same filter set on a model no view shows.
// - BM_SettingsDialogCancel: Cancel after hotkey, precision and function
//   row edits, its click handler (1); the peer (0), the same reverts on a
//   model no view shows.
// - BM_PrecisionTabFirstShowing: a click on the Precision tab of a freshly
//   opened dialog to the window's next picture (1); the peer (0), a click
//   on the Modules tab the same way.
// - BM_PluginManagerCreation: the plug-in manager made over an empty
//   plug-in folder and an empty producer folder (1); the peer (0), the two
//   folders listed with the manager's filters alone.
// - BM_PluginsTabFirstShowing: the other edition's freshly opened dialog,
//   a click on the Plugins tab to the window's next picture, its manager
//   made then (1); the peer (0), a click on the Logging tab the same way.
// - BM_SettingsFirstOpenLongestTurn: a fresh window, the icon bar's
//   settings button clicked, then "Application Settings" in its popup a
//   moment later, as a user does, until the dialog is open: the longest
//   turn of the interface thread on that way (1); the peer (0), the same
//   way on the second opening, everything made. Counters: the whole way's
//   time and the dialog's hotkey rows, which show that it opened whole.
// - BM_PerformanceSliderDragStep: one step of a drag of the Performance
//   tab's slider handle to the window's next picture, over a memory budget
//   of 32 GB (1); the peer (0), the same step of the pointer over the empty
//   part of the panel.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "MemoryLimitStandIn.h"
#include "app/settings/AppSettingsModel.h"
#include "qorir/plugins/PluginManager.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The items of that name under the item, top to bottom.
void Collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found)
{
  if (!item)
    return;
  if (item->objectName() == name)
    found.push_back(item);
  for (QQuickItem* child : item->childItems())
    Collect(child, name, found);
}

std::vector<QQuickItem*> ItemsNamed(QQuickItem* root, const QString& name)
{
  std::vector<QQuickItem*> found;
  Collect(root, name, found);
  std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  return found;
}

const char* const kDialogUrl = "qrc:/qt/qml/com/zylo/Corvix/dialogs/AppSettingsDialog.qml";

// A fresh window whose icon bar has made its settings dialog (as its
// settings popup's first opening does).
struct SSettingsWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* iconBar = nullptr;
  QObject* dialog = nullptr;

  SSettingsWindow()
  {
    (void)RunUntil([this] { return (iconBar = FindItem(view->contentItem(), QStringLiteral("mainMenuAppConfigIconsBar"))); });
    if (!iconBar)
      return;
    QMetaObject::invokeMethod(iconBar, "ensureSettingsPopup");
    dialog = iconBar->property("appSettingsDialog").value<QObject*>();
    QTest::qWait(100);
  }
  ~SSettingsWindow()
  {
    Close(dialog);
    Drop(backend);
  }
  SSettingsWindow(const SSettingsWindow&) = delete;
  SSettingsWindow& operator=(const SSettingsWindow&) = delete;

  static bool Open(QObject* popup) { return OpenPopup(popup); }
  static void Close(QObject* popup) { ClosePopup(popup); }
  QQuickItem* Item(const char* name) const
  {
    for (const char* part : {"contentItem", "footer"})
      if (QQuickItem* found = FindItem(dialog->property(part).value<QQuickItem*>(), QString::fromLatin1(name)))
        return found;
    return nullptr;
  }
  // A press and release on the item's middle, through the window system
  // as a user's click comes.
  void Click(QQuickItem* item) const
  {
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at.toPoint());
  }
};

// A bare styled dialog of the settings dialog's size.
QQmlComponent& BareDialog(QQmlEngine* engine)
{
  return BareDialogComponent(engine, 1000, 700);
}

void BM_SettingsDialogCreation(benchmark::State& state)
{
  const SSettingsWindow window;
  if (!window.dialog) {
    state.SkipWithError("no settings dialog made");
    return;
  }
  QQmlEngine* engine = qmlEngine(window.iconBar);
  QQmlComponent full(engine, QUrl(QString::fromLatin1(kDialogUrl)));
  const bool real = state.range(0) != 0;
  QQmlComponent& component = real ? full : BareDialog(engine);
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  const QVariantMap properties{{QStringLiteral("backend"), QVariant::fromValue(window.backend)},
                               {QStringLiteral("windowModel"), QVariant::fromValue(window.backend->windows()->at(0))}};
  // The dialog's long row lists come in the turns after it: made whole
  // once they are all there.
  double firstTurn = 0;
  auto make = [&] {
    QElapsedTimer clock;
    clock.start();
    QObject* made = real ? component.createWithInitialProperties(properties) : component.create();
    firstTurn = std::max(firstTurn, clock.nsecsElapsed() / 1e6);
    if (made) {
      made->setParent(window.iconBar);
      if (real)
        (void)RunUntil([made] { return made->property("whole").toBool(); });
    }
    return made;
  };
  for (auto _ : state) {
    QObject* made = make();
    if (!made) {
      state.SkipWithError("the dialog was not made");
      return;
    }
    state.PauseTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  if (!real)
    return;
  state.counters["first_turn_ms"] = firstTurn;
  // The window with the bar's one dialog, then with seven more.
  QTest::qWait(50);
  state.counters["rss_one_mb"] = ResidentMegabytes();
  std::vector<std::unique_ptr<QObject>> more;
  for (int i = 0; i < 7; ++i)
    more.emplace_back(make());
  QTest::qWait(50);
  state.counters["rss_eight_mb"] = ResidentMegabytes();
  more.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SettingsDialogCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SettingsDialogOpening(benchmark::State& state)
{
  const SSettingsWindow window;
  if (!window.dialog) {
    state.SkipWithError("no settings dialog made");
    return;
  }
  TimeDialogOpeningAgainstBare(state, window.view, window.dialog, 1000, 700);
}
BENCHMARK(BM_SettingsDialogOpening)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SettingsDialogTabSwitch(benchmark::State& state)
{
  const SSettingsWindow window;
  if (!window.dialog || !SSettingsWindow::Open(window.dialog)) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  auto* list = qobject_cast<QQuickItem*>(window.dialog->property("tabListView").value<QObject*>());
  const std::vector<QQuickItem*> tabs = ItemsNamed(list, QStringLiteral("settingsKindButton"));
  if (tabs.size() < 4) {
    state.SkipWithError("no tabs");
    return;
  }
  QObject* column = window.dialog->property("appSettingsColumnLayout").value<QObject*>();
  window.Click(tabs[1]);
  if (!column || column->property("selectedListViewTabIndex").toInt() != 1) {
    state.SkipWithError("a click does not switch the tab");
    return;
  }
  const bool click = state.range(0) != 0;
  std::size_t next = 2;
  for (auto _ : state) {
    if (click) {
      window.Click(tabs[next]);
      next = (next + 1) % 4;
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_SettingsDialogTabSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the dialog's Save writes, straight on the model.
void WriteDirectly(Backend* backend)
{
  AppSettingsModel* model = backend->appSettingsModel();
  for (const char* name :
       {"checkForNewVersions", "saveSettingsToFiles", "saveSettingsToCamerasLocally", "sliderDisplayUnitDefault",
        "histogramInitialBins", "preferAtsFormat", "preferAtsOverSeqFormat", "loadWhichWorkspaceWhenOpeningApp",
        "saveWorkspaceWhenClosing", "roiLabelOpacity", "roiLabelPixelSize", "drawRoiNames", "drawRoiMaxMin",
        "drawOnImageStat", "recordMemoryLimit", "logVerbose", "treatUnknownTimezoneAs", "displayTimezone"})
    model->setProperty(name, model->property(name));
  model->commitHotkeyChanges();
  model->commitPrecisionChanges();
  backend->setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
}

// Emits the button's click, as a press and release on it do.
void ClickHandler(QQuickItem* button)
{
  QMetaObject::invokeMethod(button, "clicked");
}

void BM_SettingsDialogSave(benchmark::State& state)
{
  const SSettingsWindow window;
  QQuickItem* save = window.dialog ? window.Item("okButton") : nullptr;
  if (!save) {
    state.SkipWithError("no settings dialog made");
    return;
  }
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (real && !SSettingsWindow::Open(window.dialog)) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    state.ResumeTiming();
    if (real)
      ClickHandler(save);
    else
      WriteDirectly(window.backend);
    state.PauseTiming();
    if (real && !RunUntil([&] { return !window.dialog->property("visible").toBool(); })) {
      state.SkipWithError("Save did not close the dialog");
      return;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SettingsDialogSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

// The dialog open on the tab of that name.
bool ShowTab(const SSettingsWindow& window, const QString& name)
{
  auto* list = qobject_cast<QQuickItem*>(window.dialog->property("tabListView").value<QObject*>());
  for (QQuickItem* tab : ItemsNamed(list, QStringLiteral("settingsKindButton")))
    if (tab->property("text").toString() == name) {
      window.Click(tab);
      QCoreApplication::processEvents();
      return true;
    }
  return false;
}

void BM_HotkeyEditorKeyPress(benchmark::State& state)
{
  const SSettingsWindow window;
  AppSettingsModel* model = window.backend->appSettingsModel();
  QObject* editor = window.dialog ? window.dialog->property("hotkeyEditorDialog").value<QObject*>() : nullptr;
  if (!editor || !SSettingsWindow::Open(window.dialog) || !ShowTab(window, QStringLiteral("Hotkeys"))) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  model->prepHotkeyEditor(39);
  if (!SSettingsWindow::Open(editor)) {
    state.SkipWithError("the editor did not open");
    return;
  }
  const bool real = state.range(0) != 0;
  // Two combinations in turn, one free and one in use.
  const Qt::Key keys[] = {Qt::Key_F11, Qt::Key_Space};
  const Qt::KeyboardModifiers modifiers[] = {Qt::ControlModifier | Qt::ShiftModifier, Qt::NoModifier};
  int next = 0;
  for (auto _ : state) {
    if (real) {
      QTest::keyClick(window.view, keys[next], modifiers[next]);
    } else {
      model->setHotkeyEditorModifiers(uint(modifiers[next].toInt()));
      model->setHotkeyEditorKeycode(uint(keys[next]));
      model->checkIfPotentialKeycodeIsAlreadyInUse();
    }
    next = 1 - next;
  }
  if (real && model->hotkeyEditorKeycodeHumanReadable().isEmpty())
    state.SkipWithError("the editor took no key");
  SSettingsWindow::Close(editor);
}
BENCHMARK(BM_HotkeyEditorKeyPress)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_HotkeyRevertWithRows(benchmark::State& state)
{
  const SSettingsWindow window;
  if (!window.dialog || !SSettingsWindow::Open(window.dialog) || !ShowTab(window, QStringLiteral("Hotkeys"))) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  AppSettingsModel alone;
  AppSettingsModel* model = state.range(0) != 0 ? window.backend->appSettingsModel() : &alone;
  for (auto _ : state) {
    model->revertHotkeyChanges();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HotkeyRevertWithRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FunctionFilterKeystroke(benchmark::State& state)
{
  const SSettingsWindow window;
  QQuickItem* field = window.dialog ? window.Item("functionPrecisionFilterField") : nullptr;
  if (!field || !SSettingsWindow::Open(window.dialog) || !ShowTab(window, QStringLiteral("Precision"))) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  AppSettingsModel alone;
  const bool real = state.range(0) != 0;
  field->forceActiveFocus();
  bool typed = false;
  for (auto _ : state) {
    // "c", then its removal: all rows, then those with a c.
    if (real)
      QTest::keyClick(window.view, typed ? Qt::Key_Backspace : Qt::Key_C);
    else
      alone.functionPrecisionModel()->setFilter(typed ? QString() : QStringLiteral("c"));
    typed = !typed;
  }
  window.backend->appSettingsModel()->functionPrecisionModel()->clearFilter();
}
BENCHMARK(BM_FunctionFilterKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Edits of every staged kind: a hotkey, a precision, a function row.
void EditEverything(AppSettingsModel* model)
{
  model->prepHotkeyEditor(39);
  model->setHotkeyEditorModifiers(uint((Qt::ControlModifier | Qt::ShiftModifier).toInt()));
  model->setHotkeyEditorKeycode(Qt::Key_F11);
  model->setHotkeyAndMarkAsModified();
  model->temperaturePrecisionModel()->setProperty("statsMean", 4);
  model->functionPrecisionModel()->entry(9)->setProperty("precision", 4);
}

void BM_SettingsDialogCancel(benchmark::State& state)
{
  const SSettingsWindow window;
  QQuickItem* cancel = window.dialog ? window.Item("cancelButton") : nullptr;
  if (!cancel) {
    state.SkipWithError("no settings dialog made");
    return;
  }
  AppSettingsModel alone;
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (real && (!SSettingsWindow::Open(window.dialog) || !ShowTab(window, QStringLiteral("Hotkeys")))) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    EditEverything(real ? window.backend->appSettingsModel() : &alone);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    if (real) {
      ClickHandler(cancel);
    } else {
      alone.revertHotkeyChanges();
      alone.revertPrecisionChanges();
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (real && !RunUntil([&] { return !window.dialog->property("visible").toBool(); })) {
      state.SkipWithError("Cancel did not close the dialog");
      return;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SettingsDialogCancel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PrecisionTabFirstShowing(benchmark::State& state)
{
  const QString tab = state.range(0) != 0 ? QStringLiteral("Precision") : QStringLiteral("Modules");
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<SSettingsWindow>();
    if (!window->dialog || !SSettingsWindow::Open(window->dialog)) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    benchmark::DoNotOptimize(window->view->grabWindow());
    state.ResumeTiming();
    ShowTab(*window, tab);
    benchmark::DoNotOptimize(window->view->grabWindow());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrecisionTabFirstShowing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two empty folders: the plug-ins' and, named by the producer path, the
// producers'.
struct SEmptyPluginFolders
{
  QTemporaryDir plugins;
  QTemporaryDir producers;
  SEmptyPluginFolders() { qputenv("GENICAM_GENTL64_PATH", QFile::encodeName(producers.path())); }
};

void BM_PluginManagerCreation(benchmark::State& state)
{
  const SEmptyPluginFolders folders;
  const bool real = state.range(0) != 0;
  for (auto _ : state) {
    if (real) {
      qor::ir::PluginManager manager(folders.plugins.path(), nullptr);
      benchmark::DoNotOptimize(manager.plugins());
    } else {
      benchmark::DoNotOptimize(QDir(folders.plugins.path())
                                   .entryInfoList({QStringLiteral("qorcam*.dll")}, QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase));
      benchmark::DoNotOptimize(QDir(folders.producers.path())
                                   .entryInfoList({QStringLiteral("*.cti")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
  }
}
BENCHMARK(BM_PluginManagerCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The other edition's dialog with the manufacturing tabs, opened and drawn.
bool OpenFullEdition(SSettingsWindow& window, QObject* memory = nullptr)
{
  if (!window.dialog)
    return false;
  window.backend->appSettingsModel()->setShowManufacturingSettings(true);
  window.dialog->setProperty("isPlayer", false);
  if (memory)
    window.dialog->setProperty("memoryLimit", QVariant::fromValue(memory));
  if (!SSettingsWindow::Open(window.dialog))
    return false;
  benchmark::DoNotOptimize(window.view->grabWindow());
  return true;
}

void BM_PluginsTabFirstShowing(benchmark::State& state)
{
  const SEmptyPluginFolders folders;
  const QString tab = state.range(0) != 0 ? QStringLiteral("Plugins") : QStringLiteral("Logging");
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<SSettingsWindow>();
    if (!OpenFullEdition(*window)) {
      state.SkipWithError("the dialog did not open");
      return;
    }
    state.ResumeTiming();
    ShowTab(*window, tab);
    benchmark::DoNotOptimize(window->view->grabWindow());
    state.PauseTiming();
    window->backend->appSettingsModel()->setShowManufacturingSettings(false);
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PluginsTabFirstShowing)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// The way to the open dialog through the window: the settings button, then
// the popup's "Application Settings" a moment after the popup shows. The
// longest turn of the interface thread on it raises `longest`; false when
// a step did not come.
bool OpenThroughIconBar(QQuickWindow* view, QQuickItem* iconBar, double& longest, double& took)
{
  QQuickItem* button = FindItem(iconBar, QStringLiteral("settingsButton"));
  if (!button)
    return false;
  auto stalls = std::make_unique<CStallMeter>(longest);
  auto click = [view](QQuickItem* item) {
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at.toPoint());
  };
  click(button);
  QObject* popup = nullptr;
  if (!RunUntil([&] {
        popup = iconBar->property("settingsPopup").value<QObject*>();
        return popup && popup->property("opened").toBool();
      }))
    return false;
  // A user's pointer takes this long at least to reach the entry.
  QTest::qWait(200);
  QQuickItem* entry = FindItem(popup->property("contentItem").value<QQuickItem*>(), QStringLiteral("appSettingsButton"));
  if (!entry)
    return false;
  click(entry);
  QObject* dialog = nullptr;
  const bool opened = RunUntil([&] {
    dialog = iconBar->property("appSettingsDialog").value<QObject*>();
    return dialog && dialog->property("opened").toBool();
  });
  took = double(stalls->elapsed());
  return opened;
}

// The hotkey rows the open dialog holds.
int HotkeyRows(QObject* dialog)
{
  auto* panel = qobject_cast<QQuickItem*>(dialog->property("hotkeysSettingsScrollView").value<QObject*>());
  int rows = 0;
  for (const char* name : {"appWideHotkeyDelegate", "allContextHotkeyDelegate", "frameHotkeyDelegate"})
    rows += int(ItemsNamed(panel, QString::fromLatin1(name)).size());
  return rows;
}

void BM_SettingsFirstOpenLongestTurn(benchmark::State& state)
{
  const bool first = state.range(0) != 0;
  double longestWay = 0;
  int rows = 0;
  for (auto _ : state) {
    Backend* backend = NewBackend(1600, 1000);
    QQuickWindow* view = backend->windows()->at(0)->windowView();
    QQuickItem* iconBar = nullptr;
    (void)RunUntil([&] { return (iconBar = FindItem(view->contentItem(), QStringLiteral("mainMenuAppConfigIconsBar"))); });
    // The start's own turns are over before the click.
    QTest::qWait(300);
    double longest = 0;
    double took = 0;
    double unused = 0;
    bool opened = iconBar != nullptr;
    if (opened && !first) {
      opened = OpenThroughIconBar(view, iconBar, unused, took);
      if (opened)
        ClosePopup(iconBar->property("appSettingsDialog").value<QObject*>());
      QTest::qWait(100);
    }
    opened = opened && OpenThroughIconBar(view, iconBar, longest, took);
    QObject* dialog = iconBar ? iconBar->property("appSettingsDialog").value<QObject*>() : nullptr;
    if (opened)
      rows = HotkeyRows(dialog);
    ClosePopup(dialog);
    Drop(backend);
    if (!opened) {
      state.SkipWithError("the settings dialog did not open");
      return;
    }
    state.SetIterationTime(longest / 1000.0);
    longestWay = std::max(longestWay, took);
  }
  state.counters["way_ms"] = longestWay;
  state.counters["hotkey_rows"] = rows;
}
BENCHMARK(BM_SettingsFirstOpenLongestTurn)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PerformanceSliderDragStep(benchmark::State& state)
{
  MemoryLimitStandIn memory;
  memory.setAmounts(32, 4, 6);
  SSettingsWindow window;
  if (!OpenFullEdition(window, &memory) || !ShowTab(window, QStringLiteral("Performance"))) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  QQuickItem* slider = window.Item("memoryLimitSlider");
  QQuickItem* panel = window.Item("performanceSettingsScrollView");
  if (!slider || !panel) {
    state.SkipWithError("no slider");
    return;
  }
  benchmark::DoNotOptimize(window.view->grabWindow());
  const bool real = state.range(0) != 0;
  // The handle at the left end; the drag goes right and back in steps of a
  // fortieth of the slider.
  const QPointF start = slider->mapToScene(QPointF(slider->property("leftPadding").toDouble() + 4, slider->height() / 2));
  const QPointF idle = panel->mapToScene(QPointF(panel->width() / 2, panel->height() - 40));
  const QPointF origin = real ? start : idle;
  const double step = slider->width() / 40;
  QTest::mousePress(window.view, Qt::LeftButton, Qt::NoModifier, origin.toPoint());
  int at = 0;
  int direction = 1;
  for (auto _ : state) {
    at += direction;
    if (at == 30 || at == 0)
      direction = -direction;
    QTest::mouseMove(window.view, (origin + QPointF(at * step, 0)).toPoint());
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  QTest::mouseRelease(window.view, Qt::LeftButton, Qt::NoModifier, (origin + QPointF(at * step, 0)).toPoint());
  if (real && memory.limitWrites() == 0)
    state.SkipWithError("the drag did not move the limit");
  SSettingsWindow::Close(window.dialog);
  window.dialog->setProperty("memoryLimit", QVariant::fromValue<QObject*>(nullptr));
  window.backend->appSettingsModel()->setShowManufacturingSettings(false);
}
BENCHMARK(BM_PerformanceSliderDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_SettingsDialogCreation/1", "BM_SettingsDialogCreation/0", SBenchGoal::AT_MOST_MS, 150,
        "the settings dialog made for one icon bar"},
       {"BM_SettingsDialogOpening/1", "BM_SettingsDialogOpening/0", SBenchGoal::AT_MOST_MS, 100,
        "the settings dialog's opening to its first painted frame"},
       {"BM_SettingsDialogTabSwitch/1", "BM_SettingsDialogTabSwitch/0", SBenchGoal::AT_MOST_MS, 16,
        "a tab click to the next painted frame"},
       {"BM_SettingsDialogSave/1", "BM_SettingsDialogSave/0", SBenchGoal::AT_MOST_MS, 100,
        "Save, whole, against the same writes on the model"},
       {"BM_HotkeyEditorKeyPress/1", "BM_HotkeyEditorKeyPress/0", SBenchGoal::AT_MOST_MS, 5,
        "a key in the hotkey editor to its text and conflict line"},
       {"BM_HotkeyRevertWithRows/1", "BM_HotkeyRevertWithRows/0", SBenchGoal::AT_MOST_MS, 50,
        "the hotkey list rebuilt with the tab's rows"},
       {"BM_FunctionFilterKeystroke/1", "BM_FunctionFilterKeystroke/0", SBenchGoal::AT_MOST_MS, 2,
        "a keystroke in the function list's filter"},
       {"BM_SettingsDialogCancel/1", "BM_SettingsDialogCancel/0", SBenchGoal::AT_MOST_MS, 60,
        "Cancel reverting hotkeys, precisions and function rows"},
       {"BM_PrecisionTabFirstShowing/1", "BM_PrecisionTabFirstShowing/0", SBenchGoal::AT_MOST_MS, 16,
        "the Precision tab's first showing"},
       {"BM_PluginManagerCreation/1", "BM_PluginManagerCreation/0", SBenchGoal::AT_MOST_MS, 5,
        "the plug-in manager made over empty folders"},
       {"BM_PluginsTabFirstShowing/1", "BM_PluginsTabFirstShowing/0", SBenchGoal::AT_MOST_MS, 16,
        "the Plugins tab's first showing, its manager made"},
       {"BM_SettingsFirstOpenLongestTurn/1", "BM_SettingsFirstOpenLongestTurn/0", SBenchGoal::AT_MOST_MS, 50,
        "the longest turn from the settings button to the dialog's first opening"},
       {"BM_PerformanceSliderDragStep/1", "BM_PerformanceSliderDragStep/0", SBenchGoal::AT_MOST_MS, 16,
        "a step of the memory slider's drag to the next painted frame"}});
}
