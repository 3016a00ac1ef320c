// The application settings dialog of the window's configuration icon bar,
// in the application window on the offscreen platform:
// - BM_SettingsDialogCreation: the dialog made from its compiled component
//   with its two initial properties (1), as each icon bar makes its own; the
//   peer (0), a bare styled Dialog of the same size. Counters: resident
//   megabytes of the window with one dialog and with eight (eight icon
//   bars' worth).
// - BM_SettingsDialogOpening: open() to the window's first picture with the
//   dialog fully loaded (1); the peer (0), the bare dialog opened the same
//   way.
// - BM_SettingsDialogTabSwitch: a click on the next tab to the window's next
//   picture (1); the peer (0), the picture with nothing changed.
// - BM_SettingsDialogSave: a click on Save in the open dialog (1); the peer
//   (0), the same preference writes made directly on the settings model.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/settings/AppSettingsModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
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

double ResidentMegabytes()
{
  QFile file(QStringLiteral("/proc/self/statm"));
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> fields = file.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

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

  static bool Open(QObject* popup)
  {
    QMetaObject::invokeMethod(popup, "open");
    return RunUntil([popup] { return popup->property("opened").toBool(); });
  }
  static void Close(QObject* popup)
  {
    if (!popup || !popup->property("visible").toBool())
      return;
    QMetaObject::invokeMethod(popup, "close");
    (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
  }
  QQuickItem* Item(const char* name) const
  {
    for (const char* part : {"contentItem", "footer"})
      if (QQuickItem* found = FindItem(dialog->property(part).value<QQuickItem*>(), QString::fromLatin1(name)))
        return found;
    return nullptr;
  }
  void Click(QQuickItem* item) const
  {
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QCoreApplication::sendEvent(view, &release);
  }
};

// A bare styled dialog of the settings dialog's size, compiled once.
QQmlComponent& BareDialog(QQmlEngine* engine)
{
  static std::unique_ptr<QQmlComponent> component;
  if (!component) {
    component = std::make_unique<QQmlComponent>(engine);
    component->setData("import QtQuick\nimport QtQuick.Controls\nDialog { width: 1000; height: 700; modal: true }",
                       QUrl());
  }
  return *component;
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
  auto make = [&] {
    QObject* made = real ? component.createWithInitialProperties(properties) : component.create();
    if (made)
      made->setParent(window.iconBar);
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
  std::unique_ptr<QObject> bare;
  QObject* target = window.dialog;
  if (state.range(0) == 0) {
    bare.reset(BareDialog(qmlEngine(window.iconBar)).create());
    bare->setProperty("parent", QVariant::fromValue(window.view->contentItem()));
    target = bare.get();
  }
  for (auto _ : state) {
    QMetaObject::invokeMethod(target, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    (void)RunUntil([target] { return target->property("opened").toBool(); });
    SSettingsWindow::Close(target);
    state.ResumeTiming();
  }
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
  const bool click = state.range(0) != 0;
  std::size_t next = 1;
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
      window.Click(save);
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
        "Save, whole, against the same writes on the model"}});
}
