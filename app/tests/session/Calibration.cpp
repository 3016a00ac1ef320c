// The fourth start: the program started on the sample package again,
// step 14.
//
// 14. The tests' stand-in camera switched on, a still scene (the one step
//    no user takes: cameras are not part of this program), its image view's correction
//    and calibration menu (Escape closes it) and "Perform New
//    Calibration...": the calibration window on the screen, its import
//    menu below its button (Escape closes it), a new calibration of four
//    presets; a calibration point typed into the editor's point dialog,
//    Cancel: the window goes, the editor holds nothing, the camera's
//    calibration, the spot meter's reading and the picture are as they
//    were; again, then Apply: the window stays, the editor keeps the
//    point as its calibration (a Cancel now returns to it) and the
//    workspace is marked changed; a graph added on the points page and
//    its picture exported to PNG through the save dialog (the file is the
//    graph's picture, of the usual mode); while the window is open, every
//    action of the menu is disabled (a process of its own).

#include "SessionSupport.h"

#include "../WindowTestSupport.h"
#include "../qml/ImageViewTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/PlotModuleModels.h"
#include "qorui/lists/ObjectListModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

namespace session {

namespace {

// What the calibration editor of the window holds, read only: its model's
// rows of calibration points, presets, whether it holds a calibration and
// unsaved edits.
struct SCalibrationState
{
  int rows = -1;
  int presets = -1;
  bool hasCal = false;
  bool dirty = false;
};

QObject* CalibrationModelOf(QQuickWindow* window)
{
  QObject* editor = window ? window->property("userCalConfigItem").value<QObject*>() : nullptr;
  return editor ? editor->property("model").value<QObject*>() : nullptr;
}

SCalibrationState CalibrationState(QQuickWindow* window)
{
  SCalibrationState state;
  if (QObject* model = CalibrationModelOf(window)) {
    auto* rows = model->property("rows").value<ObjectListModel*>();
    state.rows = rows ? rows->size() : -1;
    state.presets = model->property("numPages").toInt();
    state.hasCal = model->property("hasCal").toBool();
    state.dirty = model->property("dirty").toBool();
  }
  return state;
}

// A number typed into a field of the editor as a user does: a click into
// it, everything selected, the digits, Tab to finish the edit.
bool TypeIntoField(QQuickWindow* window, QQuickItem* field, const QString& digits)
{
  if (!ClickItem(window, field) || !QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 2000))
    return false;
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  TypeText(window, digits);
  QTest::keyClick(window, Qt::Key_Tab);
  QTest::qWait(100);
  return true;
}

// The menu's actions: the buttons it shows, by name.
std::map<QString, QQuickItem*> MenuActions(QObject* menu)
{
  std::map<QString, QQuickItem*> actions;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item || !item->isVisible())
      return;
    if (item->inherits("QQuickAbstractButton"))
      actions[item->objectName()] = item;
    for (QQuickItem* child : item->childItems())
      walk(child);
  };
  walk(PopupContent(menu));
  return actions;
}

} // namespace

// Step 14, a process of its own: the stand-in camera's image view, its
// correction and calibration menu, "Perform New Calibration...", a point
// added in the calibration window's editor and cancelled (nothing
// changes), then again and applied.
int CalibrationStep(const QString& folder, const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  ImageViewTestSupport support;
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("the fourth start");
  monitor.Resume();
  Backend* backend = application.createBackend();
  if (!backend || !WaitForPicture(backend)) {
    application.releaseBackends();
    return Fail("step 14: the sample shows no picture");
  }
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ShowActive(view, kWidth, kHeight);
  QTest::qWait(500);
  int failures = 0;
  const auto picture = [&](QQuickWindow* window, const char* name) {
    return SavePicture(monitor, window, folder, name, [window] {
      window->requestUpdate();
      QTest::qWait(150);
    });
  };
  std::printf("---- step 14: the user calibration window of a camera's image view\n");
  monitor.SetStep("step 14: the stand-in camera switched on (set-up)");

  // The one step no user takes: cameras are not part of this program, so
  // the tests' stand-in camera is switched on here, as the camera stack
  // would make a connected camera's document and image view: its still
  // scene is the generated sample's (values, units and calibration read
  // from it, its frames held), its presets as a camera reports them.
  // Everything after it is done by clicks and keys.
  ImageryViewModuleModel* module = support.addCameraView(backend, true, false, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document) {
    application.releaseBackends();
    return Fail("step 14: no stand-in camera view");
  }
  // A copy under a name of its own: the camera's scene is not the file
  // the window already shows.
  QTemporaryDir sceneFolder;
  const QString scene = sceneFolder.filePath(QStringLiteral("stand-in-scene.obx"));
  if (!QFile::copy(package, scene)) {
    application.releaseBackends();
    return Fail("step 14: no copy of the sample for the stand-in camera's scene");
  }
  document->filePlayer()->open(QUrl::fromLocalFile(scene).toString());
  if (!QTest::qWaitFor([&] { return document->filePlayer()->opened() && !document->image().isNull(); }, 20000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera shows no frames");
  }
  document->filePlayer()->setPlaySpeed(0);
  if (!QTest::qWaitFor([&] { return document->filePlayer()->playSpeed() == 0; }, 5000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera's scene did not hold still");
  }
  document->worker()->SetLiveSource(true);
  support.reportPresets(document, 0x0f, false, false, 0);
  if (!QTest::qWaitFor([&] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled(); },
                       10000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera's view is not ready");
  }
  QTest::qWait(500);
  monitor.SetStep("step 14: the menu, the calibration window's first showing");
  QQuickItem* moduleView = module->view();
  QQuickItem* pictureItem = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  const QRect pictureRect = PictureRect(pictureItem);
  // What the user reads of the picture: the spot meter beside the pointer
  // at a point of the picture, and the picture itself.
  auto* spotMeter = moduleView->findChild<QObject*>(QStringLiteral("spotMeter"));
  const auto reading = [&] {
    QTest::mouseMove(view, pictureRect.center() + QPoint(-20, 10));
    const bool shown = QTest::qWaitFor([&] { return spotMeter && spotMeter->property("visible").toBool(); }, 2000);
    QTest::qWait(150);
    const QString text = shown ? spotMeter->property("text").toString() : QString();
    QTest::mouseMove(view, QPoint(view->width() / 2, view->height() - 8));
    return text;
  };
  const QString readBefore = reading();
  const bool calBefore = document->hasUserCal();
  const QStringList unitsBefore = document->availableUnitStrings();
  const bool workspaceBefore = backend->workspaceDirty();
  const QImage before = picture(view, "step-14-camera-view.png");
  std::printf("step 14: the spot meter reads \"%s\", the camera's user calibration %s\n",
              qUtf8Printable(QString(readBefore).replace(QLatin1Char('\n'), QLatin1Char(' '))),
              calBefore ? "on" : "off");
  failures += Check0(HasDetail(before, pictureRect), "step-14-camera-view.png: the camera's picture is not drawn");
  failures += Check0(!readBefore.isEmpty(), "step 14: the spot meter did not show over the camera's picture");

  // The correction and calibration menu from the view's tool button, which
  // makes it on its first click, "Perform New Calibration..." (no
  // calibration to replace: no question).
  QObject* coca = nullptr;
  QQuickItem* cocaButton = FindVisibleItem(moduleView, QStringLiteral("cocaButton"));
  QQuickWindow* window = nullptr;
  // The menu's actions as it first offers them, before any calibration.
  std::map<QString, QQuickItem*> actions;
  const auto openMenu = [&] {
    if (!ClickItem(view, cocaButton))
      return false;
    coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
    return WaitOpened(coca, 5000);
  };
  const auto openNew = [&](const char* shot) {
    if (!openMenu())
      return Fail("step 14: the correction button did not open its menu");
    QTest::qWait(300);
    int failed = InsideWindow(view, coca, "step 14: the correction and calibration menu");
    if (shot) {
      actions = MenuActions(coca);
      picture(view, shot);
      // Escape closes the menu; the button opens it again.
      QTest::keyClick(view, Qt::Key_Escape);
      failed += Check0(QTest::qWaitFor([&] { return !coca->property("visible").toBool(); }, 3000),
                       "step 14: Escape did not close the correction and calibration menu");
      if (!openMenu())
        return failed + Fail("step 14: the correction button did not open its menu again");
      QTest::qWait(300);
    }
    if (!ClickItem(view, coca->findChild<QQuickItem*>(QStringLiteral("newCalButton"))))
      return failed + Fail("step 14: the menu has no \"Perform New Calibration...\"");
    if (!QTest::qWaitFor(
            [&] {
              window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCalibrationWindow"));
              QObject* loader = window ? window->findChild<QObject*>(QStringLiteral("userCalConfigItemLoader")) : nullptr;
              return window && window->isExposed() && loader && loader->property("status").toInt() == 1 &&
                     !coca->property("visible").toBool();
            },
            20000))
      return failed + Fail("step 14: the calibration window did not show its editor");
    // Keys go to the active window; the test's server runs no window
    // manager to activate the new window on the user's first click.
    window->requestActivate();
    if (!QTest::qWaitFor([&] { return window->isActive(); }, 3000))
      failed += Fail("step 14: the calibration window did not become active");
    QTest::qWait(500);
    return failed;
  };
  // A calibration point added on the editor's "Calibration Points" page:
  // the temperature and preset 0's counts typed into the point dialog, Add.
  const auto addPoint = [&](const QString& temperature, const QString& counts, const char* shot) {
    if (!ClickItem(window, WizardItem(window, "tab4")))
      return Fail("step 14: the editor has no \"Calibration Points\" page");
    QQuickItem* add = nullptr;
    if (!QTest::qWaitFor([&] { return (add = WizardItem(window, "noPointsAddButton")) != nullptr; }, 3000) ||
        !ClickItem(window, add))
      return Fail("step 14: the empty calibration offers no \"Add Point\"");
    auto* dialog = window->findChild<QObject*>(QStringLiteral("rowDialog"));
    if (!WaitOpened(dialog, 4000))
      return Fail("step 14: \"Add Point\" opened no point dialog");
    int failed = InsideWindow(window, dialog, "step 14: the point dialog");
    QTest::qWait(250);
    QQuickItem* content = PopupContent(dialog);
    QQuickItem* firstLine = FindVisibleItem(content, QStringLiteral("measurementLine0"));
    if (!TypeIntoField(window, FindVisibleItem(content, QStringLiteral("temperatureField")), temperature) ||
        !TypeIntoField(window, FindVisibleItem(firstLine, QStringLiteral("countsField")), counts))
      return failed + Fail("step 14: the point dialog's fields took no typing");
    if (shot)
      picture(window, shot);
    QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
    // Gone once its fading out has ended: until then its dimming takes the
    // clicks meant for the window.
    if (!ClickItem(window, FindVisibleItem(footer, QStringLiteral("saveButton"))) ||
        !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 4000))
      return failed + Fail("step 14: Add did not close the point dialog");
    return failed + Check0(QTest::qWaitFor([&] { return CalibrationState(window).rows == 1; }, 3000),
                           "step 14: Add made no calibration point row");
  };

  failures += openNew("step-14-correction-menu.png");
  if (!window) {
    application.releaseBackends();
    return failures;
  }
  // The window: designed size, on the application window's screen, its
  // bars inside it; a new calibration of four presets without points.
  {
    const QImage shot = picture(window, "step-14-calibration-window.png");
    const QRect screen = view->screen()->geometry();
    std::printf("step 14: the calibration window %d,%d %dx%d on the screen %dx%d\n", window->x(), window->y(),
                window->width(), window->height(), screen.width(), screen.height());
    failures += Check0(window->width() >= 1100 && window->height() >= 700 && screen.contains(window->geometry()),
                       "step-14-calibration-window.png: the window is not 1100 x 700 on the screen");
    for (const char* bar : {"topButtonBarRowLayout", "buttonBarRowLayout"}) {
      const QRect r = ItemSceneRect(WizardItem(window, bar)).toRect();
      failures += Check0(!r.isEmpty() && QRect(0, 0, window->width(), window->height()).contains(r),
                         std::string("step-14-calibration-window.png: ") + bar + " is not inside the window");
    }
    const QRect editor = ItemSceneRect(WizardItem(window, "userCalConfigItemLoader")).toRect();
    failures += Check0(HasDetail(shot, editor), "step-14-calibration-window.png: the editor is empty");
    const SCalibrationState state = CalibrationState(window);
    failures += Check0(state.presets == 4 && state.rows == 0 && state.hasCal && !state.dirty,
                       "step 14: the new calibration is not four presets without points");
    // The top bar's import menu: below its button, inside the window;
    // Escape closes it.
    auto* importMenu = window->findChild<QObject*>(QStringLiteral("userCalLoadMenuPopup"));
    if (!ClickItem(window, WizardItem(window, "importMenuButton")) || !WaitOpened(importMenu, 4000)) {
      failures += Fail("step 14: the import button opened no menu");
    } else {
      QTest::qWait(200);
      const QRect menu = ItemSceneRect(importMenu->property("background").value<QQuickItem*>()).toRect();
      const QRect button = ItemSceneRect(WizardItem(window, "importMenuButton")).toRect();
      picture(window, "step-14-import-menu.png");
      std::printf("step 14: the import menu at %d,%d %dx%d, its button's bottom %d\n", menu.x(), menu.y(), menu.width(),
                  menu.height(), button.bottom());
      failures += Check0(menu.top() > button.bottom() && menu.left() < button.left() + 8 &&
                             QRect(0, 0, window->width(), window->height()).contains(menu),
                         "step-14-import-menu.png: the import menu is not below its button inside the window");
      QTest::keyClick(window, Qt::Key_Escape);
      failures += Check0(QTest::qWaitFor([&] { return !importMenu->property("visible").toBool(); }, 3000),
                         "step 14: Escape did not close the import menu");
    }
    const QString title = window->title();
    std::printf("step 14: the window's title \"%s\"\n", qUtf8Printable(title));
    failures += Check0(title.contains(QLatin1String("Stand-in camera")), "step 14: the title does not name the camera");
  }

  // Edited, then Cancel: the window goes, the editor holds nothing, and
  // neither the camera's calibration nor what the picture reads changed.
  monitor.SetStep("step 14: a point added, Cancel");
  failures += addPoint(QStringLiteral("30"), QStringLiteral("1000"), "step-14-point-dialog.png");
  {
    QObject* model = CalibrationModelOf(window);
    auto* rows = model ? model->property("rows").value<ObjectListModel*>() : nullptr;
    QObject* row = rows && rows->size() > 0 ? rows->at(0) : nullptr;
    const double temperature = row ? row->property("temperature").toDouble() : -1;
    std::printf("step 14: the point's temperature %.2f, the editor %s\n", temperature,
                CalibrationState(window).dirty ? "changed" : "unchanged");
    failures += Check0(std::abs(temperature - 30.0) < 1e-9 && CalibrationState(window).dirty,
                       "step 14: the typed point is not the editor's");
    picture(window, "step-14-edited.png");
  }
  if (!ClickItem(window, WizardItem(window, "calCancelButton")) ||
      !QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("step 14: Cancel did not close the calibration window");
  {
    const SCalibrationState state = CalibrationState(window);
    failures += Check0(state.rows == 0 && !state.dirty && !module->userCalibrationWindowModel()->windowVisible(),
                       "step 14: Cancel left the edit in the editor");
    const QString readCancelled = reading();
    const QImage cancelled = picture(view, "step-14-cancelled.png");
    const double share = ChangedShare(before, cancelled, pictureRect, 2);
    std::printf("step 14: after Cancel the spot meter reads \"%s\", %.1f %% of the picture changed\n",
                qUtf8Printable(QString(readCancelled).replace(QLatin1Char('\n'), QLatin1Char(' '))), 100 * share);
    failures += Check0(readCancelled == readBefore && share == 0.0 && document->hasUserCal() == calBefore &&
                           backend->workspaceDirty() == workspaceBefore,
                       "step 14: Cancel changed the camera's calibration, its picture or the workspace");
  }

  // Edited again and applied: the point is the calibration the editor
  // keeps (a Cancel now returns to it), the workspace is marked changed.
  monitor.SetStep("step 14: the window again, a point added, Apply, Cancel");
  failures += openNew(nullptr);
  failures += addPoint(QStringLiteral("45"), QStringLiteral("2500"), nullptr);
  if (!ClickItem(window, WizardItem(window, "calApplyButton")) ||
      !QTest::qWaitFor([&] { return !CalibrationState(window).dirty && backend->workspaceDirty(); }, 5000))
    failures += Fail("step 14: Apply did not take the calibration");
  failures += Check0(window->isVisible(), "step 14: Apply closed the calibration window");
  picture(window, "step-14-applied.png");
  // The graph's picture exported from the points page as a user does it:
  // a graph added through its dialog (a new calibration has none), the
  // graph's export button, "Export image to PNG", the save dialog. The file
  // is the graph's picture, with the usual mode of a new file.
  monitor.SetStep("step 14: a graph added, its picture exported to PNG");
  {
    const QString png = QDir::tempPath() + QStringLiteral("/calibration-graph.png");
    QFile::remove(png);
    QQuickItem* form = WizardItem(window, "calPointsConfig");
    QObject* graphDialog = nullptr;
    if (!form || !ClickItem(window, WizardItem(window, "addGraphButton")) ||
        !QTest::qWaitFor([&] { return (graphDialog = form->property("graphDialog").value<QObject*>()) != nullptr; },
                         4000) ||
        !WaitOpened(graphDialog, 4000)) {
      failures += Fail("step 14: \"Add Graph\" opened no graph dialog");
    } else {
      failures += InsideWindow(window, graphDialog, "step 14: the graph dialog");
      // The first curve the dialog offers, then OK.
      QQuickItem* offered = FindVisibleItem(PopupContent(graphDialog), QStringLiteral("availableList"));
      QQuickItem* addCurve = nullptr;
      if (!QTest::qWaitFor([&] { return (addCurve = FindVisibleItem(offered, QStringLiteral("addButton"))) != nullptr; },
                           3000) ||
          !ClickItem(window, addCurve))
        failures += Fail("step 14: the graph dialog offers no curve");
      QQuickItem* footer = graphDialog->property("footer").value<QQuickItem*>();
      if (!ClickItem(window, FindVisibleItem(footer, QStringLiteral("okButton"))) ||
          !QTest::qWaitFor([&] { return !graphDialog->property("visible").toBool() &&
                                        form->property("graphCount").toInt() == 1; }, 4000))
        failures += Fail("step 14: OK in the graph dialog added no graph");
    }
    QQuickItem* exportPng = nullptr;
    if (!ClickItem(window, WizardItem(window, "exportGraphButton")) ||
        !QTest::qWaitFor([&] { return (exportPng = WizardItem(window, "exportPngButton")) != nullptr; }, 4000)) {
      failures += Fail("step 14: the graph's export button opened no popup");
    } else if (!ClickItem(window, exportPng) ||
               !QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(png).toString()); }, 5000)) {
      failures += Fail("step 14: \"Export image to PNG\" showed no save dialog");
    } else if (!QTest::qWaitFor([&] { return QFileInfo(png).size() > 0; }, 10000)) {
      failures += Fail("step 14: the graph's picture was not written");
    } else {
      const QImage graph(png);
      const QQuickItem* area = WizardItem(window, "graphArea");
      const QSize shown = area ? area->size().toSize() : QSize();
      const mode_t mask = ::umask(0);
      ::umask(mask);
      struct stat status = {};
      const bool stated = ::stat(QFile::encodeName(png).constData(), &status) == 0;
      std::printf("step 14: the graph's picture %dx%d (the graph %dx%d), mode %03o\n", graph.width(), graph.height(),
                  shown.width(), shown.height(), stated ? unsigned(status.st_mode & 0777) : 0u);
      // The grab takes the graph's size in whole pixels.
      failures += Check0(!graph.isNull() && std::abs(graph.width() - shown.width()) <= 1 &&
                             std::abs(graph.height() - shown.height()) <= 1 && HasDetail(graph, graph.rect()),
                         "step 14: the graph's PNG is not the graph's picture");
      failures += Check0(stated && (status.st_mode & 0777) == (0666 & ~mask),
                         "step 14: the graph's PNG has not the usual mode of a new file");
      picture(window, "step-14-graph-exported.png");
      QFile::remove(folder + QStringLiteral("/step-14-graph.png"));
      QFile::copy(png, folder + QStringLiteral("/step-14-graph.png"));
      // The editor says so, for a moment; the page is the user's again
      // once the message has gone.
      QObject* message = window->findChild<QObject*>(QStringLiteral("messagePopup"));
      failures += Check0(message && message->property("message").toString() == QLatin1String("Export successful"),
                         "step 14: the editor did not say the graph's picture was exported");
      failures += Check0(message && QTest::qWaitFor([&] { return !message->property("visible").toBool(); }, 10000),
                         "step 14: the export's message did not go");
    }
  }
  // The "Coefficients" page: the first preset's fields, then preset 2's
  // chosen from the preset list, drawn in its place.
  {
    QQuickItem* page = nullptr;
    QQuickItem* presets = nullptr;
    if (!ClickItem(window, WizardItem(window, "tab5")) ||
        !QTest::qWaitFor([&] { return (page = WizardItem(window, "coefficientsConfig")) &&
                                      (presets = FindVisibleItem(page, QStringLiteral("presetBox"))); }, 3000)) {
      failures += Fail("step 14: the editor has no \"Coefficients\" page");
    } else {
      const auto shownFields = [&](const char* block) {
        QQuickItem* item = FindVisibleItem(page, QLatin1String(block));
        return item ? FindVisibleItem(item, QStringLiteral("radianceSection")) : nullptr;
      };
      failures += Check0(QTest::qWaitFor([&] { return shownFields("pageBlock0") != nullptr; }, 3000),
                         "step 14: the Coefficients page shows no fields of preset 0");
      failures += Check0(ChooseText(window, presets, QStringLiteral("Preset 2")),
                         "step 14: the Coefficients page's preset list offers no \"Preset 2\"");
      QQuickItem* fields = nullptr;
      failures += Check0(QTest::qWaitFor([&] { return (fields = shownFields("pageBlock2")) != nullptr; }, 3000) &&
                             !FindVisibleItem(page, QStringLiteral("pageBlock0")),
                         "step 14: the Coefficients page does not show preset 2's fields alone");
      QTest::qWait(200);
      const QImage shot = picture(window, "step-14-coefficients-preset-2.png");
      const QRect drawn = ItemSceneRect(fields).toRect();
      std::printf("step 14: preset 2's fields at %d,%d %dx%d\n", drawn.x(), drawn.y(), drawn.width(), drawn.height());
      failures += Check0(fields && HasDetail(shot, drawn) &&
                             QRect(0, 0, window->width(), window->height()).contains(drawn.topLeft()),
                         "step-14-coefficients-preset-2.png: preset 2's fields are not drawn");
    }
  }
  // While the window is open the menu says a calibration is under way:
  // its status orange, no new calibration offered; a press outside closes it.
  if (!openMenu()) {
    failures += Fail("step 14: the correction button did not open its menu beside the calibration window");
  } else {
    QTest::qWait(300);
    QQuickItem* status = coca->findChild<QQuickItem*>(QStringLiteral("calibrationStatus"));
    QQuickItem* newCal = coca->findChild<QQuickItem*>(QStringLiteral("newCalButton"));
    const QImage shot = picture(view, "step-14-menu-while-calibrating.png");
    // The text's part above the in-progress overlay, whose frame is orange too.
    QRect text = ItemSceneRect(status).toRect();
    const QRect overlay = ItemSceneRect(coca->findChild<QQuickItem*>(QStringLiteral("calibrationInProgressRectangle"))).toRect();
    std::printf("step 14: the calibration status %d to %d, the in-progress overlay from %d\n", text.top(), text.bottom(),
                overlay.top());
    failures += Check0(!text.isEmpty() && !overlay.isEmpty() && text.bottom() < overlay.top(),
                       "step-14-menu-while-calibrating.png: the in-progress overlay covers the calibration status");
    if (!overlay.isEmpty())
      text.setBottom(std::min(text.bottom(), overlay.top() - 1));
    const int orange = Near(shot, text, QColor(0xff, 0x6a, 0x00), 40);
    std::printf("step 14: the calibration status \"%s\", %d orange pixels; \"Perform New Calibration...\" %s\n",
                status ? qUtf8Printable(status->property("text").toString()) : "", orange,
                newCal && newCal->isEnabled() ? "enabled" : "disabled");
    failures += Check0(orange > 20 && newCal && !newCal->isEnabled(),
                       "step-14-menu-while-calibrating.png: the menu does not show the calibration under way");
    // Every action the menu offered before is there and disabled, and it
    // offers no other.
    const std::map<QString, QQuickItem*> now = MenuActions(coca);
    QStringList enabled;
    for (const auto& action : actions)
      if (!now.count(action.first))
        failures += Fail("step 14: the menu no longer shows its action " + action.first.toStdString());
    for (const auto& action : now) {
      if (!actions.count(action.first))
        failures += Fail("step 14: the menu shows a new action " + action.first.toStdString() + " while calibrating");
      if (action.second->isEnabled())
        enabled << action.first;
    }
    std::printf("step 14: %zu actions in the menu while the calibration window is open, enabled: %s\n", now.size(),
                enabled.isEmpty() ? "none" : qUtf8Printable(enabled.join(QStringLiteral(", "))));
    failures += Check0(!actions.empty() && actions.count(QStringLiteral("newCalButton")) && enabled.isEmpty(),
                       "step 14: the menu's actions are not all disabled while the calibration window is open");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(pictureRect.left() + 30, pictureRect.top() + 30));
    failures += Check0(QTest::qWaitFor([&] { return !coca->property("visible").toBool(); }, 3000),
                       "step 14: a press outside did not close the menu");
  }
  const QString readApplied = reading();
  const QImage applied = picture(view, "step-14-applied-view.png");
  std::printf("step 14: after Apply the spot meter reads \"%s\", %.1f %% of the picture changed, the camera's user "
              "calibration %s\n",
              qUtf8Printable(QString(readApplied).replace(QLatin1Char('\n'), QLatin1Char(' '))),
              100 * ChangedShare(before, applied, pictureRect, 2), document->hasUserCal() ? "on" : "off");
  std::printf("step 14: the units offered before \"%s\", after Apply \"%s\"\n", qUtf8Printable(unitsBefore.join(", ")),
              qUtf8Printable(document->availableUnitStrings().join(", ")));
  if (!ClickItem(window, WizardItem(window, "calCancelButton")) ||
      !QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("step 14: Cancel after Apply did not close the window");
  {
    const SCalibrationState state = CalibrationState(window);
    QObject* model = CalibrationModelOf(window);
    auto* rows = model ? model->property("rows").value<ObjectListModel*>() : nullptr;
    QObject* row = rows && rows->size() > 0 ? rows->at(0) : nullptr;
    failures += Check0(state.rows == 1 && !state.dirty && row && std::abs(row->property("temperature").toDouble() - 45.0) < 1e-9,
                       "step 14: Cancel after Apply did not keep the applied calibration");
  }

  monitor.Pause();
  monitor.Report();
  monitor.ReportGoal();
  std::printf("The fourth start took %lld ms\n", static_cast<long long>(clock.elapsed()));
  application.releaseBackends();
  support.releaseDocuments();
  failures += ScriptErrorFailures("the fourth start");
  return failures == 0 ? 0 : 1;
}

} // namespace session
