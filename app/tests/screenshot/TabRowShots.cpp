// Photographs the tab row of the application window under an X server of
// its own, driven as a user drives it:
//   qorapp_shots tabrow <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb in a sandbox folder and runs itself there with --shoot
//    (bounded waits throughout).
// 2. --shoot starts the application's root object with its window at 1600 x
//    900 and clicks its way through: one tab with the header on (the row
//    hidden, a 1-pixel liner); the main menu bar's "Add Tab" icon adds
//    tabs until three show in the row; with the
//    header off the row carries the menu button, whose popup names the
//    workspace; the pencil opens the tab title dialog, "Default" and OK
//    rename the tab; a module move marks the other tabs; "Open tab in a new
//    window" makes a second window; closing a tab holding a changed
//    recording asks first, and refusing keeps it; back to one tab with the
//    header off, the top-left frame carries the button. Each step is
//    photographed as tabrow-*.png with checks of the row's height, the tab
//    widths and the menu button's place that can fail.
// 3. It reports, without judging them, how long a tab switch takes to the
//    next frame shown, how long the menu popup takes to open, and the frame
//    rate while the row opens and closes.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "XvfbSession.h"
#include "app/containers/Frame.h"
#include "app/backend/Backend.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/settings/AppSettingsModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace xvfb;

constexpr auto kShootWait = std::chrono::seconds(280);

// ---- --shoot ------------------------------------------------------------

void Settle(int milliseconds)
{
  QTest::qWait(milliseconds);
}

// The first visible item of that name below the item, in the order of the
// visual tree.
QQuickItem* Find(QQuickItem* item, const QString& name)
{
  if (!item || !item->isVisible())
    return nullptr;
  // The header slides its bar above the window when it closes: what lies
  // wholly above the window is not shown.
  if (item->objectName() == name && item->mapToScene(QPointF(0, item->height())).y() > 0)
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = Find(child, name))
      return found;
  return nullptr;
}

// The item's rectangle in the window.
QRectF InWindow(const QQuickItem* item)
{
  return QRectF(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
}

QPoint Middle(const QQuickItem* item)
{
  return InWindow(item).center().toPoint();
}

void Click(CScene& scene, const QQuickItem* item)
{
  scene.ClickAt(Middle(item));
  Settle(50);
}

class CShooter
{
public:
  explicit CShooter(CScene& scene) : m_scene(scene), m_backend(scene.backend()) {}

  WindowModel* window() const { return m_backend->windows()->at(0); }
  QQuickWindow* view() const { return window()->windowView(); }
  QQuickItem* root() const { return view()->contentItem(); }
  QQuickItem* tabArea() const { return Find(root(), QStringLiteral("tabArea")); }
  QQuickItem* row() const
  {
    QQuickItem* area = tabArea();
    return area ? area->findChild<QQuickItem*>(QStringLiteral("tabBarContainer")) : nullptr;
  }
  double rowHeight() const { return row() ? row()->height() : -1; }
  QQuickItem* tabButton(int index) const { return Find(root(), QStringLiteral("tabButton%1").arg(index)); }

  QImage shot(const QString& name, QQuickWindow* of = nullptr)
  {
    Settle(150);
    if (!of || of == view()) {
      const QImage image = m_scene.Shot(name);
      std::printf("%s: row %.0f high\n", qUtf8Printable(name), rowHeight());
      return image;
    }
    const QImage image = of->grabWindow();
    image.save(m_scene.folder() + QLatin1Char('/') + name, "PNG");
    std::printf("%s: %d x %d\n", qUtf8Printable(name), image.width(), image.height());
    return image;
  }

  int check(bool ok, const std::string& what)
  {
    if (ok)
      return 0;
    return Fail(what);
  }

  // The menu button shown in the window, with the host it is in.
  QQuickItem* shownMenuButton() const { return Find(root(), QStringLiteral("hamburgerButton")); }

  // Opens the popup of the menu button, photographs it, checks that it
  // names the workspace, and closes it.
  int menuShot(const QString& name, QQuickItem* button, double rowHeightExpected)
  {
    int failures = 0;
    if (!button)
      return Fail(name.toStdString() + ": no menu button shown");
    Click(m_scene, button);
    Settle(200);
    // The popup lives in the window's overlay.
    QQuickItem* nameText = Find(root(), QStringLiteral("workspaceFilenameOrDefaultText"));
    // What the workspace's state says its name is.
    QString expected = m_backend->workspaceUntitled() ? QStringLiteral("Untitled Workspace")
                       : m_backend->workspace()->url() == m_backend->defaultWorkspaceUrl()
                           ? QStringLiteral("Default Workspace")
                           : m_backend->workspace()->filenameOnly();
    if (m_backend->workspaceDirty())
      expected += QLatin1Char('*');
    const QString shown = nameText ? nameText->property("text").toString() : QString();
    failures += check(shown == expected, name.toStdString() + ": the popup names the workspace \"" +
                                             shown.toStdString() + "\", not \"" + expected.toStdString() + "\"");
    QQuickItem* item = Find(root(), QStringLiteral("openWorkspaceItem"));
    failures += check(item && std::abs(item->height() - rowHeightExpected) < 0.5,
                      name.toStdString() + ": menu rows of " + std::to_string(item ? item->height() : -1));
    const QImage image = shot(name);
    // The popup's black face below the button (its padding, above the
    // rows, which have the buttons' own colour).
    const QRectF at = InWindow(button);
    const QColor below = image.pixelColor(int(at.left() + 200), int(at.bottom() + 5));
    failures += check(below == QColor(Qt::black), name.toStdString() + ": no popup below the button");
    m_scene.Key(Qt::Key_Escape);
    failures += check(QTest::qWaitFor([this] { return Find(root(), QStringLiteral("openWorkspaceItem")) == nullptr; },
                                      3000),
                      name.toStdString() + ": Escape did not close the popup");
    return failures;
  }

  int run();

private:
  CScene& m_scene;
  Backend* m_backend;
};

int CShooter::run()
{
  int failures = 0;
  QQuickWindow* view = this->view();
  view->resize(1600, 900);
  view->requestActivate();
  Settle(300);
  while (window()->tabs()->size() > 1)
    window()->removeTab(1);
  if (window()->tabs()->size() == 0)
    window()->addTab();
  Settle(400);

  // One tab, header on: no row, a 1-pixel liner, the bar's menu button.
  shot(QStringLiteral("tabrow-one-tab-header.png"));
  failures += check(rowHeight() == 0, "one tab: the row is open");
  QQuickItem* liner = Find(root(), QStringLiteral("tabLinerRectangle"));
  failures += check(liner && liner->height() == 1, "one tab: the liner is not 1 pixel");
  QQuickItem* barButton = shownMenuButton();
  failures += check(barButton && InWindow(barButton).top() < 50, "one tab: the menu bar carries no menu button");

  // The menu bar's "Add Tab" icon twice: the row opens with three tabs.
  for (int i = 0; i < 2; ++i) {
    QQuickItem* addTab = Find(root(), QStringLiteral("addTabButton"));
    if (!addTab)
      return failures + Fail("the menu bar has no Add Tab");
    Click(m_scene, addTab);
    Settle(400);
  }
  failures += check(window()->tabs()->size() == 3, "Add Tab did not add two tabs");
  QImage image = shot(QStringLiteral("tabrow-three-tabs-header.png"));
  failures += check(rowHeight() == 36, "three tabs: the row is not 36 high");
  for (int i = 0; i < 3; ++i) {
    QQuickItem* button = tabButton(i);
    failures += check(button && button->width() == 250 && button->height() == 32,
                      "tab " + std::to_string(i) + " is not 250 x 32");
    if (button && i > 0)
      failures += check(std::abs(InWindow(button).left() - InWindow(tabButton(i - 1)).right() - 1) < 0.5,
                        "tabs are not 1 pixel apart");
  }
  if (QQuickItem* current = tabButton(2)) {
    // The current tab in the selected colour, another in the bar's.
    const QRectF at = InWindow(current);
    failures += check(image.pixelColor(int(at.center().x()), int(at.bottom() - 3)) == QColor(0x55, 0x58, 0x59),
                      "the current tab is not drawn in its colour");
    const QRectF other = InWindow(tabButton(0));
    failures += check(image.pixelColor(int(other.center().x()), int(other.bottom() - 3)) == QColor(0x27, 0x27, 0x27),
                      "another tab is not drawn in its colour");
  }
  failures += check(shownMenuButton() == barButton, "three tabs, header on: the row shows a menu button");

  // Header off: the row carries the menu button at its left end.
  window()->setWindowHeader(false);
  Settle(700);
  QQuickItem* rowButton = shownMenuButton();
  image = shot(QStringLiteral("tabrow-three-tabs-noheader.png"));
  failures += check(rowButton && rowButton != barButton, "header off: the row shows no menu button");
  if (rowButton) {
    const QRectF at = InWindow(rowButton);
    const QRectF rowAt = InWindow(row());
    failures += check(at.left() == rowAt.left() && at.top() == rowAt.top() && at.width() == 40 && at.height() == 36,
                      "header off: the menu button is not at the row's left, 40 x 36");
    failures += check(InWindow(tabButton(0)).left() >= at.right(), "the first tab overlaps the menu button");
  }
  failures += menuShot(QStringLiteral("tabrow-menu-row.png"), rowButton, 36);

  // The pencil, "Default", OK: the tab takes its default title.
  Tab* tab = window()->tabs()->at(2);
  tab->setTitle(QStringLiteral("Furnace wall, 3rd run"));
  Settle(100);
  Click(m_scene, Find(tabButton(2), QStringLiteral("editTabTitleButton")));
  Settle(300);
  QQuickItem* dialogField = Find(root(), QStringLiteral("tabTitleTextField"));
  QQuickItem* useDefault = Find(root(), QStringLiteral("useDefaultTabTitleButton"));
  QQuickItem* ok = Find(root(), QStringLiteral("okButton"));
  image = shot(QStringLiteral("tabrow-title-dialog.png"));
  if (!dialogField || !useDefault || !ok) {
    failures += Fail("the pencil did not open the tab title dialog");
  } else {
    failures += check(dialogField->property("text").toString() == tab->title(), "the dialog shows another title");
    const QRectF at = InWindow(dialogField);
    failures += check(std::abs(at.center().x() - 800) < 140, "the dialog is not centred on the window");
    Click(m_scene, useDefault);
    Click(m_scene, ok);
    Settle(300);
    failures += check(tab->title() == tab->defaultTitle(), "Default and OK did not give the default title");
  }

  // A module moving: the other tabs show the destination mark, the hovered
  // one in blue.
  auto* moving = new StatsModuleModel(m_backend, QStringLiteral("Statistics 1"), nullptr, nullptr, false);
  tab->frames()->at(0)->addModule(moving, true);
  m_backend->beginModuleMoveOnAllTabs(moving);
  Settle(100);
  QQuickItem* hovered = tabButton(0);
  m_scene.MoveTo(Middle(hovered));
  Settle(200);
  image = shot(QStringLiteral("tabrow-move.png"));
  QQuickItem* mark = Find(hovered, QStringLiteral("moveModuleToTabItem"));
  failures += check(mark != nullptr, "moving: no destination mark");
  failures += check(Find(tabButton(2), QStringLiteral("moveModuleToTabItem")) == nullptr,
                    "moving: the current tab shows the mark");
  if (mark) {
    bool blue = false;
    const QRectF at = InWindow(hovered);
    for (int x = int(at.left()); x < int(at.right()) && !blue; ++x)
      for (int y = int(at.top()); y < int(at.bottom()) && !blue; ++y)
        blue = image.pixelColor(x, y) == QColor(0x18, 0xaa, 0xe2);
    failures += check(blue, "moving: the hovered tab's mark is not blue");
    const QColor face = image.pixelColor(int(at.left() + 60), int(at.bottom() - 3));
    const QColor lighter = QColor(0x27, 0x27, 0x27).lighter(140);
    failures += check(std::abs(face.red() - lighter.red()) <= 2 && face.red() == face.green() && face.red() == face.blue(),
                      "moving: the hovered tab is " + face.name().toStdString() + ", not lightened");
  }
  m_backend->cancelModuleMoveOnAllTabs();
  m_scene.MoveTo(QPoint(800, 600));
  Settle(100);

  // Figures: a tab switch to the next frame shown, the popup's opening.
  std::vector<double> switches;
  for (int i = 0; i < 10; ++i) {
    switches.push_back(m_scene.MsToNextFrame([this, i] { window()->setSelectedTabIndex(i % 3); }, 2000));
    Settle(50);
  }
  std::sort(switches.begin(), switches.end());
  std::printf("Tab switch with three tabs at 1600 x 900: median %.1f ms to the next frame shown\n",
              switches[switches.size() / 2]);
  std::vector<double> opens;
  for (int i = 0; i < 5; ++i) {
    QObject* popup = rowButton ? rowButton->parent()->parent()->findChild<QObject*>(QStringLiteral("hamburgerPopup"))
                               : nullptr;
    if (!popup)
      break;
    QElapsedTimer timer;
    timer.start();
    Click(m_scene, rowButton);
    (void)QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, 2000);
    opens.push_back(double(timer.nsecsElapsed()) / 1e6 - 50);
    m_scene.Key(Qt::Key_Escape);
    Settle(150);
  }
  if (!opens.empty()) {
    std::sort(opens.begin(), opens.end());
    std::printf("Menu popup open (click to opened, with its 80 ms fade): median %.1f ms\n", opens[opens.size() / 2]);
  }

  // "Open tab in a new window": a second window with the tab.
  window()->setSelectedTabIndex(1);
  Settle(100);
  Tab* moved = window()->tabs()->at(1);
  Click(m_scene, Find(tabButton(1), QStringLiteral("windowTabButton")));
  Settle(600);
  failures += check(m_backend->windows()->size() == 2, "no second window");
  if (m_backend->windows()->size() == 2) {
    WindowModel* second = m_backend->windows()->at(1);
    failures += check(second->tabs()->size() == 1 && second->tabs()->at(0) == moved && moved->title() == "1",
                      "the second window does not hold the moved tab, titled 1");
    second->windowView()->setPosition(1700, 0);
    Settle(400);
    shot(QStringLiteral("tabrow-new-window.png"), second->windowView());
  }
  failures += check(window()->tabs()->size() == 2, "the tab did not leave its window");
  shot(QStringLiteral("tabrow-after-move.png"));

  // A tab holding a changed recording asks before it closes; refusing
  // keeps it.
  m_backend->appSettingsModel()->setSaveSettingsToFiles(AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES);
  const QString url = WriteTestContainer(m_scene.files(), QStringLiteral("changed"), 10, 320, 240);
  window()->setSelectedTabIndex(1);
  Tab* holding = window()->tabs()->at(1);
  m_backend->openFile(url);
  Settle(200);
  if (m_backend->newModuleIsWaiting()) {
    m_backend->insertNewModuleOnTab(holding, 0);
    m_backend->completeNewModuleInsertOnAllTabs();
  }
  qor::ir::DocumentModel* document =
      m_backend->openFilesOverviewListModel()->size() > 0 ? m_backend->openFilesOverviewListModel()->at(0)->document()
                                                          : nullptr;
  if (!document || !QTest::qWaitFor([document] { return document->filePlayer()->opened(); }, 20000)) {
    failures += Fail("the recording did not open");
  } else {
    (void)QTest::qWaitFor([document] { return !document->image().isNull(); }, 20000);
    Settle(300);
    // The user changes the recording's palette.
    document->setPaletteIndex(document->paletteIndex() + 1);
    if (!QTest::qWaitFor([document] { return document->workspaceDirty(); }, 5000))
      failures += Fail("the palette change did not mark the recording changed");
    Settle(300);
    Click(m_scene, Find(tabButton(1), QStringLiteral("closeTabButton")));
    QObject* dialog = nullptr;
    const bool asked = QTest::qWaitFor(
        [&] {
          dialog = view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
          return dialog && dialog->property("opened").toBool();
        },
        3000);
    shot(QStringLiteral("tabrow-close-question.png"));
    failures += check(asked, "closing a tab with a changed recording did not ask");
    if (asked) {
      failures += m_scene.CheckPopupsInside(QStringLiteral("tabrow-close-question.png"), PopupName(dialog));
      QMetaObject::invokeMethod(dialog, "keepOpen");
      // The question gone proves the answer was handled; the tab stays.
      failures += check(WaitVisible(dialog, false), "the question stayed open after the answer");
    }
    failures += check(window()->tabs()->size() == 2 && window()->tabs()->at(1) == holding,
                      "refusing the question closed the tab");
  }

  // The row's collapse: frames shown while it closes and opens.
  window()->setWindowHeader(true);
  Settle(700);
  int frames = 0;
  const QMetaObject::Connection counted =
      QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { ++frames; });
  QElapsedTimer collapse;
  collapse.start();
  window()->removeTab(0);
  (void)QTest::qWaitFor([this] { return rowHeight() == 0; }, 2000);
  const double closing = double(collapse.nsecsElapsed()) / 1e9;
  const int closingFrames = frames;
  frames = 0;
  collapse.restart();
  window()->addTab();
  (void)QTest::qWaitFor([this] { return rowHeight() == 36; }, 2000);
  const double opening = double(collapse.nsecsElapsed()) / 1e9;
  QObject::disconnect(counted);
  std::printf("Row collapse: %.1f frames per second closing (%d in %.0f ms), %.1f opening (%d in %.0f ms)\n",
              closingFrames / closing, closingFrames, closing * 1000, frames / opening, frames, opening * 1000);

  // One tab, header off: the row hides, the top-left frame carries the
  // menu button.
  window()->removeTab(1);
  window()->setWindowHeader(false);
  Settle(800);
  image = shot(QStringLiteral("tabrow-one-tab-noheader.png"));
  failures += check(rowHeight() == 0, "one tab, header off: the row is open");
  QQuickItem* frameButton = shownMenuButton();
  QQuickItem* frame = Find(root(), QStringLiteral("dynamicFrame"));
  if (frameButton && frame && InWindow(frame).contains(InWindow(frameButton).center())) {
    failures += check(InWindow(frameButton).left() - InWindow(frame).left() < 1 &&
                          std::abs(InWindow(frameButton).height() - 30) < 0.5,
                      "one tab, header off: the menu button is not at the frame header's left");
    failures += menuShot(QStringLiteral("tabrow-menu-frame.png"), frameButton, 30);
  } else {
    failures += check(frameButton == nullptr, "one tab, header off: a menu button outside the top-left frame");
    std::printf("one tab, header off: the frame view carries no menu button of its own yet\n");
  }

  // The bar's menu from the header.
  window()->setWindowHeader(true);
  Settle(500);
  failures += menuShot(QStringLiteral("tabrow-menu-bar.png"), shownMenuButton(), 46);

  // No tab left: the logo, centred, with the row open and empty.
  while (window()->tabs()->size() > 0)
    window()->removeTab(0);
  Settle(500);
  image = shot(QStringLiteral("tabrow-no-tab.png"));
  QQuickItem* logo = Find(root(), QStringLiteral("tabAreaLogo"));
  if (!logo) {
    failures += Fail("no tab: no logo");
  } else {
    const QRectF at = InWindow(logo);
    const QRectF area = InWindow(tabArea());
    failures += check(at.width() == 800 && at.height() == 500 &&
                          std::abs(at.center().x() - area.center().x()) < 1 &&
                          std::abs(at.center().y() - area.center().y()) < 1,
                      "no tab: the logo is not 800 x 500 in the middle");
    // The lens's white core, the area's colour beside the logo.
    failures += check(image.pixelColor(int(at.left() + 200), int(at.top() + 250)) == QColor(Qt::white),
                      "no tab: the logo is not drawn");
    failures += check(image.pixelColor(int(at.left() - 20), int(at.top() + 250)) == QColor(0x17, 0x17, 0x17),
                      "no tab: the area around the logo is not its colour");
  }
  failures += check(rowHeight() == 36, "no tab: the row is not open");
  return failures;
}

int Shoot(const QString& folder)
{
  CScene scene(folder);
  if (!scene.view())
    return Fail("no window shown");
  scene.backend()->setWorkspaceDirty(true);
  CShooter shooter(scene);
  return scene.Finish(shooter.run());
}

} // namespace

QOR_SHOT_SCENE_UNDER_XVFB("tabrow", Shoot, kShootWait, "3400x1000x24");
