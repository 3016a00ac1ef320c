// Photographs the application window under an X server of its own, as a
// user sees it, with a tab in each of the eight frame layouts:
//   qorapp_shots layouts <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb on a display it chooses itself, in a sandbox folder that
//    holds the settings, data, cache and temporary folders, and runs itself
//    there with --shoot (bounded waits throughout).
// 2. --shoot starts the application's root object with its window, adds a
//    tab with one statistics module per frame, and for the window at 1600 x
//    900 and at its minimum, 1200 x 800, shows each layout type, lets the
//    curtain fade, and writes the window's picture as layout-<type>-<width>x
//    <height>.png. It checks the split handles: as many as the layout has,
//    5 pixels thick across the whole split view, and, the frames holding
//    their new shares of one half, within 4 pixels of the middle (the
//    layouts' allowances are 2, 3 and 6 pixels).
// 3. It drags the handle of the two-vertical layout by 150 pixels and checks
//    that the frames' shares follow; it drops a recording onto the window,
//    places its image view in the first frame and photographs it once the
//    document's worker has rendered its picture; it shows the window with
//    the update banner, and closes the window of a changed workspace, which
//    asks the save-on-close questions first (both photographed).
// 4. At 1920 x 1080 with four frames it reports, without judging them, how
//    long a layout change takes to the first frame shown and the frame rate
//    of a handle drag.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/player/DocumentModel.h"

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
#include <sys/wait.h>
#include <vector>

namespace {

using namespace xvfb;

constexpr auto kShootWait = std::chrono::seconds(240);
// The handles each layout type shows.
constexpr int kHandles[Tab::kLayoutCount] = {0, 2, 3, 2, 2, 2, 1, 1};
// The frames each layout type shows.
constexpr int kFrames[Tab::kLayoutCount] = {1, 3, 4, 3, 3, 3, 2, 2};

// ---- --shoot ------------------------------------------------------------

void Settle(int milliseconds)
{
  QTest::qWait(milliseconds);
}

void CollectHandles(QQuickItem* item, std::vector<QQuickItem*>& handles)
{
  if (!item->isVisible())
    return;
  const QString name = item->objectName();
  if (name == QLatin1String("splitViewLeftRightHandle") || name == QLatin1String("splitViewUpDownHandle"))
    handles.push_back(item);
  for (QQuickItem* child : item->childItems())
    CollectHandles(child, handles);
}

QQuickItem* SplitViewOf(QQuickItem* handle)
{
  for (QQuickItem* item = handle->parentItem(); item; item = item->parentItem()) {
    if (item->inherits("QQuickSplitView"))
      return item;
  }
  return nullptr;
}

// The tab's frames each hold one module, named after the frame.
void RefillFrames(Backend* backend, Tab* tab)
{
  for (int f = 0; f < Tab::kFrameCount; ++f) {
    Frame* frame = tab->frames()->at(f);
    frame->deleteAllModules();
    frame->setPercentageLayoutWidth(0.5);
    frame->setPercentageLayoutHeight(0.5);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int f = 0; f < kFrames[tab->layoutType()]; ++f)
    tab->frames()->at(f)->addModule(
        new StatsModuleModel(backend, QStringLiteral("Frame %1").arg(f + 1), nullptr, nullptr, false), true);
}

int CheckHandles(CScene& scene, int type, const QString& shot)
{
  std::vector<QQuickItem*> handles;
  CollectHandles(scene.root(), handles);
  int failures = 0;
  if (static_cast<int>(handles.size()) != kHandles[type])
    failures += Fail(shot.toStdString() + ": " + std::to_string(handles.size()) + " handles, expected " +
                     std::to_string(kHandles[type]));
  for (QQuickItem* handle : handles) {
    QQuickItem* split = SplitViewOf(handle);
    if (!split) {
      failures += Fail(shot.toStdString() + ": a handle outside a split view");
      continue;
    }
    const bool leftRight = handle->objectName() == QLatin1String("splitViewLeftRightHandle");
    const QPointF at = handle->mapToItem(split, QPointF(0, 0));
    const double position = leftRight ? at.x() : at.y();
    const double thickness = leftRight ? handle->width() : handle->height();
    const double span = leftRight ? handle->height() : handle->width();
    const double length = leftRight ? split->width() : split->height();
    const double across = leftRight ? split->height() : split->width();
    const QPointF inWindow = handle->mapToScene(QPointF(0, 0));
    std::printf("  %s handle at %.0f of %.0f in its split view (window %.0f, %.0f)\n", leftRight ? "left-right" : "up-down",
                position, length, inWindow.x(), inWindow.y());
    if (thickness != 5 || span != across)
      failures += Fail(shot.toStdString() + ": a handle of " + std::to_string(thickness) + " x " + std::to_string(span));
    if (std::abs(position + thickness / 2 - length / 2) > 4)
      failures += Fail(shot.toStdString() + ": a handle at " + std::to_string(position) + " of " +
                       std::to_string(length) + ", not in the middle");
  }
  return failures;
}

QQuickItem* FirstHandle(const CScene& scene)
{
  std::vector<QQuickItem*> handles;
  CollectHandles(scene.root(), handles);
  return handles.empty() ? nullptr : handles.front();
}

// Time from a layout change to the next frame shown, and the frames shown
// per second while a handle is dragged for a second.
void ReportFigures(CScene& scene, Backend* backend, Tab* tab)
{
  QQuickWindow* view = scene.view();
  view->resize(1920, 1080);
  tab->setLayoutType(2);
  RefillFrames(backend, tab);
  Settle(500);
  std::vector<double> changes;
  for (int i = 0; i < 10; ++i) {
    double rebuilt = 0;
    const double shown = scene.MsToNextFrame(
        [&] {
          QElapsedTimer timer;
          timer.start();
          tab->setLayoutType(i % 2 == 0 ? 1 : 2);
          rebuilt = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        },
        5000);
    if (shown < 0)
      std::printf("Layout change %d: no frame shown\n", i + 1);
    changes.push_back(shown);
    std::printf("Layout change %d: rebuilt in %.1f ms, shown after %.1f ms\n", i + 1, rebuilt, shown);
    Settle(350);
  }
  std::printf("Layout change with four frames at 1920 x 1080: median %.1f ms to the first frame shown\n",
              Median(changes));

  tab->setLayoutType(2);
  Settle(400);
  QQuickItem* handle = FirstHandle(scene);
  if (!handle)
    return;
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  const bool leftRight = handle->objectName() == QLatin1String("splitViewLeftRightHandle");
  // Moves back and forth by up to 40 pixels for a second, `pacing` ms apart.
  const auto drag = [&](int pacing) {
    int frames = 0;
    const QMetaObject::Connection counted =
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { ++frames; });
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QElapsedTimer timer;
    timer.start();
    for (int step = 1; timer.elapsed() < 1000; ++step) {
      const int offset = (step % 20) * 4 - 40;
      scene.MoveTo(start + (leftRight ? QPoint(offset, 0) : QPoint(0, offset)));
      QTest::qWait(pacing);
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QTest::mouseRelease(view, Qt::LeftButton, {}, start);
    QObject::disconnect(counted);
    return frames / seconds;
  };
  const double paced = drag(16);
  const double fastest = drag(1);
  std::printf("Handle drag with four frames at 1920 x 1080: %.1f frames per second with a move every 16 ms, "
              "%.1f frames per second with moves as fast as they come\n",
              paced, fastest);
}

// A recording dropped onto the window opens; the user places its image view
// in the first frame, which then shows the frame the worker rendered.
int ShootDroppedRecording(CScene& scene, Backend* backend, Tab* tab)
{
  QQuickWindow* view = scene.view();
  const QString url = WriteTestContainer(scene.files(), QStringLiteral("dropped"), 30, 320, 240);
  if (url.isEmpty())
    return Fail("no recording to drop");
  if (!DropUrlsOnto(view, {QUrl(url)}))
    return Fail("the window did not take the dragged recording");
  Settle(100);
  if (!backend->isFileUrlOpen(url))
    return Fail("the dropped recording did not open");
  if (backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  auto* imageView = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* document = imageView ? imageView->documentModel() : nullptr;
  if (!document)
    return Fail("the dropped recording has no image view in the first frame");
  if (!QTest::qWaitFor([document] { return !document->image().isNull(); }, 20000))
    return Fail("the dropped recording shows no picture");
  Settle(300);
  scene.Shot(QStringLiteral("dropped-recording.png"));
  std::printf("dropped-recording.png: %s, %u frames\n", qUtf8Printable(imageView->name()),
              document->filePlayer()->numFrames());
  return 0;
}

int Shoot(const QString& folder)
{
  CScene scene(folder);
  if (!scene.view())
    return Fail("no window shown");
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  QQuickWindow* view = scene.view();
  Tab* tab = window->addTab();

  int failures = 0;
  for (const QSize size : {QSize(1600, 900), QSize(1200, 800)}) {
    view->resize(size);
    for (int type = 0; type < Tab::kLayoutCount; ++type) {
      tab->setLayoutType(type);
      RefillFrames(backend, tab);
      // The curtain fades in 300 ms.
      Settle(450);
      const QString shot = QStringLiteral("layout-%1-%2x%3.png").arg(type).arg(size.width()).arg(size.height());
      const QImage image = scene.Shot(shot);
      if (image.size() != size)
        failures += Fail(shot.toStdString() + ": the window is " + std::to_string(image.width()) + " x " +
                         std::to_string(image.height()));
      failures += CheckHandles(scene, type, shot);
    }
  }

  // A drag moves the handle and the frames' shares follow.
  view->resize(1600, 900);
  tab->setLayoutType(7);
  RefillFrames(backend, tab);
  Settle(450);
  if (QQuickItem* handle = FirstHandle(scene)) {
    const QPoint start = handle->mapToScene(QPointF(2, handle->height() / 2)).toPoint();
    const double layoutWidth = SplitViewOf(handle)->width();
    const double before = handle->mapToItem(SplitViewOf(handle), QPointF(0, 0)).x();
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 15; ++step)
      scene.MoveTo(start + QPoint(10 * step, 0), 20);
    QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(150, 0));
    Settle(100);
    const double after = handle->mapToItem(SplitViewOf(handle), QPointF(0, 0)).x();
    const double share = tab->frames()->at(0)->percentageLayoutWidth();
    std::printf("Drag: handle from %.0f to %.0f, frame 1's share %.4f\n", before, after, share);
    if (std::abs(after - before - 150) > 1 || std::abs(share - after / layoutWidth) > 2 / layoutWidth)
      failures += Fail("the drag did not move the handle and the share by 150 pixels");
    scene.Shot(QStringLiteral("layout-7-1600x900-dragged.png"));
  } else {
    failures += Fail("no handle to drag");
  }

  failures += ShootDroppedRecording(scene, backend, tab);

  // The window with its update banner.
  backend->appUpdateModel()->setShowBanner(true);
  Settle(200);
  const QImage withBanner = scene.Shot(QStringLiteral("window-with-banner.png"));
  // The banner's blue at its left end, the main menu bar's filler below it.
  if (withBanner.pixelColor(5, 20) != QColor(0x00, 0x2f, 0x86) ||
      withBanner.pixelColor(withBanner.width() / 2, 63) != QColor(0x27, 0x27, 0x27))
    failures += Fail("the banner is not above the main menu");
  backend->appUpdateModel()->setShowBanner(false);

  // Closing the window of a changed workspace asks first.
  backend->appSettingsModel()->setSaveWorkspaceWhenClosing(AppSettingsModel::ASK_TO_SAVE_WORKSPACE);
  backend->setWorkspaceDirty(true);
  view->close();
  QObject* dialog = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        dialog = view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
        return dialog && dialog->property("opened").toBool();
      },
      3000);
  if (!dialog || !dialog->property("visible").toBool() || backend->windows()->size() != 1)
    failures += Fail("closing a changed workspace did not ask");
  scene.Shot(QStringLiteral("save-on-close.png"));
  if (dialog)
    failures += scene.CheckPopupsInside(QStringLiteral("save-on-close.png"), PopupName(dialog));
  // The question gone proves the answer was handled; the window stays.
  if (dialog)
    QMetaObject::invokeMethod(dialog, "keepOpen");
  if (!WaitVisible(dialog, false))
    failures += Fail("keeping the workspace open left the question open");
  if (backend->windows()->size() != 1)
    failures += Fail("keeping the workspace open closed the window");

  ReportFigures(scene, backend, tab);
  return scene.Finish(failures);
}

} // namespace

QOR_SHOT_SCENE_UNDER_XVFB("layouts", Shoot, kShootWait);
