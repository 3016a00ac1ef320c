// The second start: the program started on the workspace the first start
// saved, step 12.
//
// 12. Started again on the file: the workspace progress dialog shows its
//    four phases done together and goes by itself; windows, tabs, layout,
//    frames, modules, ROIs (the new name too), isotherms, plot curves, the
//    histogram's and line profile's ROIs, the function and display settings
//    as saved, the settings of step 9 as saved; the function computes again
//    the means' difference, the histogram and line profile fill again.

#include "SessionSupport.h"

#include "../WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/PlotModuleModels.h"
#include "app/settings/AppSettingsModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace session {

using qor::ir::RoiModel;

// Runs the work each time the sender emits the signal (named as SIGNAL()
// names it), while the hook lives: what a view shows at the moment one of
// its signals fires, read then.
class CSignalHook : public QObject
{
  Q_OBJECT

public:
  CSignalHook(QObject* sender, const char* signal, std::function<void()> work) : m_work(std::move(work))
  {
    m_connected = sender && connect(sender, signal, this, SLOT(Emitted()));
  }
  bool Connected() const { return m_connected; }

private Q_SLOTS:
  void Emitted() { m_work(); }

private:
  std::function<void()> m_work;
  bool m_connected = false;
};

int Reopen(const QString& folder, const QString& work)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  const QString workspace = work + QStringLiteral("/session.obxwsp");
  CSessionStart start(workspace);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("step 12: reopen the workspace");
  monitor.Resume();
  QElapsedTimer made;
  made.start();
  Backend* backend = application.createBackend();
  std::printf("step 12: the root object and its window made in %lld ms\n", static_cast<long long>(made.elapsed()));
  int failures = 0;
  // The workspace progress dialog over the restore: each phase's text and
  // marker as it shows them, then gone by itself, as nothing failed.
  QQuickWindow* shown = backend && backend->windows()->size() > 0 ? backend->windows()->at(0)->windowView() : nullptr;
  QObject* progress = shown ? shown->property("openWorkspaceProgressDialog").value<QObject*>() : nullptr;
  const bool progressShown = QTest::qWaitFor([&] { return progress && progress->property("visible").toBool(); }, 5000);
  failures += progressShown ? 0 : Fail("step 12: the reopen shows no workspace progress dialog");
  // Each phase's text and marker as the dialog last showed them; once all
  // four were shown done together, as they stood then.
  std::map<QString, QString> phases;
  bool phasesDone = false;
  bool progressInside = false;
  bool progressPictured = false;
  const char* rows[] = {"workspaceFileRow", "tabsAndLayoutsRow", "filesRow", "analysisModulesRow"};
  const auto readPhases = [&] {
    if (phasesDone || !progress->property("visible").toBool())
      return;
    QQuickItem* content = PopupContent(progress);
    bool done = content != nullptr;
    for (const char* row : rows) {
      QQuickItem* item = FindFirstItem(content, QLatin1String(row));
      QQuickItem* marker = item ? FindFirstItem(item, QStringLiteral("marker")) : nullptr;
      const bool rowDone = marker && marker->property("done").toBool();
      done = done && rowDone;
      phases[QLatin1String(row)] =
          item ? item->property("text").toString() + (rowDone ? QStringLiteral(" [done]") : QString()) : QString();
    }
    phasesDone = done;
  };
  if (progressShown) {
    ShowActive(shown, kWidth, kHeight);
    // The dialog goes by itself once the restore is over: what it shows as
    // it begins to go is read then too, so that a quick fade cannot hide
    // the last phase's marker from the test.
    const CSignalHook atHide(progress, SIGNAL(aboutToHide()), readPhases);
    if (!atHide.Connected())
      failures += Fail("step 12: the progress dialog's closing cannot be followed");
    (void)QTest::qWaitFor(
        [&] {
          if (!progressPictured && progress->property("opened").toBool()) {
            CTestWork work;
            const QImage picture = shown->grabWindow();
            picture.save(folder + QStringLiteral("/step-12-workspace-progress.png"), "PNG");
            progressPictured = true;
            QQuickItem* frame = PopupContent(progress) ? PopupContent(progress)->parentItem() : nullptr;
            const QRectF r = frame ? ItemSceneRect(frame) : QRectF();
            progressInside = !r.isEmpty() && QRectF(0, 0, shown->width(), shown->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
            std::printf("step-12-workspace-progress.png: the dialog at %.0f, %.0f, %.0f x %.0f\n", r.x(), r.y(),
                        r.width(), r.height());
          }
          readPhases();
          return (phasesDone && progressPictured) || !progress->property("visible").toBool();
        },
        30000);
    std::printf("step 12: the progress dialog %s its phases done together\n", phasesDone ? "showed" : "never showed");
    for (const char* row : rows) {
      const QString& phase = phases[QLatin1String(row)];
      std::printf("step 12: progress %s: \"%s\"\n", row, qUtf8Printable(phase));
      if (!phase.endsWith(QStringLiteral(" [done]")))
        failures += Fail(std::string("step 12: the progress dialog did not show its phase ") + row + " done");
    }
    failures += phasesDone ? 0 : Fail("step 12: the progress dialog went before it showed every phase done");
    failures += progressPictured && progressInside ? 0 : Fail("step 12: the progress dialog is not seen inside the window");
    failures += phases[QStringLiteral("filesRow")].contains(QStringLiteral("(1 / 1)"))
                    ? 0
                    : Fail("step 12: the progress dialog does not count the recording");
    failures += QTest::qWaitFor([&] { return !progress->property("visible").toBool(); }, 10000)
                    ? 0
                    : Fail("step 12: the progress dialog stays after a restore without errors");
  }
  // The settings saved in step 9 hold in the new process.
  QFile savedSettings(work + QStringLiteral("/saved-settings.txt"));
  const QStringList settingsBefore =
      savedSettings.open(QIODevice::ReadOnly) ? QString::fromUtf8(savedSettings.readAll()).split(QLatin1Char('\n')) : QStringList();
  std::printf("step 12: colour bar digits %d, the step hotkey %s; saved %s, %s\n", ColourBarDigits(backend),
              qUtf8Printable(HotkeyOf(backend)), qUtf8Printable(settingsBefore.value(0)), qUtf8Printable(settingsBefore.value(1)));
  failures += settingsBefore.value(0) == QString::number(ColourBarDigits(backend)) &&
                      settingsBefore.value(1) == HotkeyOf(backend) &&
                      backend->appSettingsModel()->saveWorkspaceWhenClosing() == AppSettingsModel::ASK_TO_SAVE_WORKSPACE
                  ? 0
                  : Fail("step 12: the settings saved in step 9 did not hold");
  ImageryViewModuleModel* view = backend ? WaitForPicture(backend) : nullptr;
  std::printf("step 12: the first picture %lld ms into the run\n", static_cast<long long>(monitor.Now()));
  if (!view) {
    application.releaseBackends();
    return Fail("step 12: the workspace shows no picture");
  }
  const QString log = backend->workspace()->progressModel()->errorLog();
  failures += log.isEmpty() ? 0 : Fail("step 12: the open reported: " + log.toStdString());
  QQuickWindow* window = backend->windows()->at(0)->windowView();
  ShowActive(window, kWidth, kHeight);
  // Every module's view made, the plot's curves built again.
  Tab* tab = backend->windows()->at(0)->tabs()->at(0);
  (void)QTest::qWaitFor(
      [&] {
        for (int f = 0; f < tab->frames()->size(); ++f)
          if (!tab->frames()->at(f)->selectedModule() || !tab->frames()->at(f)->selectedModule()->view())
            return false;
        return true;
      },
      20000);
  QTest::qWait(2500);
  monitor.Pause();
  const long memory = ResidentKilobytes();
  const QImage shot = window->grabWindow();
  shot.save(folder + QStringLiteral("/step-12-reopened.png"), "PNG");
  std::printf("step-12-reopened.png: %d x %d\n", shot.width(), shot.height());

  QFile saved(work + QStringLiteral("/saved-state.txt"));
  saved.open(QIODevice::ReadOnly);
  const QStringList before = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList after = Describe(backend);
  for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
    const QString a = before.value(i);
    const QString b = after.value(i);
    if (a != b)
      failures += Fail("step 12: saved \"" + a.toStdString() + "\", reopened \"" + b.toStdString() + "\"");
  }
  std::printf("step 12: %lld facts of the saved workspace compared\n", static_cast<long long>(before.size()));
  // The function computes again on the reopened ROIs, the histogram and the
  // line profile fill again.
  ObjectListModel* rois = view->documentModel()->rois()->rois();
  RoiModel* renamed = nullptr;
  RoiModel* rectangle = nullptr;
  for (int i = 0; i < rois->size(); ++i) {
    auto* roi = qobject_cast<RoiModel*>(rois->at(i));
    if (roi && roi->name() == kRenamed)
      renamed = roi;
    else if (roi && roi->type() == RoiModel::RECT && !rectangle)
      rectangle = roi;
  }
  const QList<qor::ir::MeasurementFunctionModel*> functions =
      backend->corvixModel()->measurementFunctions()->functions();
  qor::ir::MeasurementFunctionModel* function = functions.isEmpty() ? nullptr : functions.front();
  const auto agrees = [&] {
    return function && renamed && rectangle && function->hasValue() &&
           std::abs(function->doubleValue() - (rectangle->mean() - renamed->mean())) <=
               1e-9 * std::max(1.0, std::abs(function->doubleValue()));
  };
  failures += QTest::qWaitFor(agrees, 10000) ? 0 : Fail("step 12: the reopened function is not the means' difference");
  if (function && renamed && rectangle)
    std::printf("step 12: the reopened function %.9g, the means' difference %.9g\n", function->doubleValue(),
                rectangle->mean() - renamed->mean());
  bool histogramFilled = false;
  bool profileFilled = false;
  for (int f = 0; f < tab->frames()->size(); ++f)
    for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m) {
      Module* module = tab->frames()->at(f)->modules()->at(m);
      if (auto* histogram = qobject_cast<HistogramModuleModel*>(module))
        histogramFilled = QTest::qWaitFor(
            [&] {
              const QList<qor::ir::HistogramItemModel*> items = histogram->histogramModel()->plotItems();
              return !items.isEmpty() && std::all_of(items.begin(), items.end(), [&](auto* item) {
                return item->countList().size() == histogram->histogramModel()->numClasses();
              });
            },
            10000);
      if (auto* profile = qobject_cast<LineProfilePlotModuleModel*>(module))
        profileFilled = QTest::qWaitFor(
            [&] {
              const QList<qor::ir::LineProfileItemModel*> items = profile->lineProfileModel()->plotItems();
              return items.size() == 1 && items.front()->values()->size() >= 2;
            },
            10000);
    }
  failures += histogramFilled ? 0 : Fail("step 12: the reopened histogram is not filled");
  failures += profileFilled ? 0 : Fail("step 12: the reopened line profile is not filled");
  QQuickItem* picture = FindFirstItem(view->view(), QStringLiteral("imageryView"));
  failures += picture && HasDetail(shot, PictureRect(picture))
                  ? 0
                  : Fail("step-12-reopened.png: the image view shows no picture");
  QFile first(work + QStringLiteral("/first-memory.txt"));
  first.open(QIODevice::ReadOnly);
  const long startMemory = first.readAll().toLong();
  const double grown = startMemory > 0 ? double(memory) / double(startMemory) : 0.0;
  std::printf("Memory after reopening: %ld kB against %ld kB after the first start (%.2f times)\n", memory,
              startMemory, grown);
  QFile sessionFigure(work + QStringLiteral("/session-memory.txt"));
  const long sessionMemory = sessionFigure.open(QIODevice::ReadOnly) ? sessionFigure.readAll().toLong() : 0;
  std::printf("Memory after reopening against the first start's before its save, the same modules made: %.2f times\n",
              sessionMemory > 0 ? double(memory) / double(sessionMemory) : 0.0);
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  std::printf("Goal: memory after reopening at most 1.1 times the first start: read on the release build "
              "(this build's %.2f holds the sanitizer's quarantine)\n",
              grown);
#else
  std::printf("Goal: memory after reopening at most 1.1 times the first start: %.2f: %s\n", grown,
              grown > 0 && grown <= 1.1 ? "met" : "NOT met");
#endif
  // Neither the play state nor the frame is kept in a workspace: the
  // recording opens as any recording does, playing forwards, at a frame of
  // the play range it was saved with.
  qor::ir::FilePlayerModel* player = view->documentModel()->filePlayer();
  const bool playing = QTest::qWaitFor([&] { return player->playSpeed() == 1; }, 3000);
  std::printf("step 12: the reopened recording plays at speed %d, frame %u of the range %u to %u\n",
              player->playSpeed(), player->frameNumber(), player->boundStart(), player->boundEnd());
  failures += playing ? 0 : Fail("step 12: the reopened recording does not play as an opened one does");
  failures += player->frameNumber() >= player->boundStart() && player->frameNumber() <= player->boundEnd()
                  ? 0
                  : Fail("step 12: the reopened recording shows a frame outside its play range");
  monitor.Report();
  std::printf("The reopening took %lld ms\n", static_cast<long long>(clock.elapsed()));
  // The user ends the player again from its menu.
  failures += ExitFromMenu(window, folder + QStringLiteral("/step-12-reopened-exit-failed.png"));
  application.releaseBackends();
  failures += ScriptErrorFailures("the second start");
  return failures == 0 ? 0 : 1;
}

} // namespace session

#include "Reopen.moc"
