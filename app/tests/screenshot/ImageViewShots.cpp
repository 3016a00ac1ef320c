// Photographs the image view module in the application window under an X
// server of its own, as a user sees it:
//   qorapp_shots imagemodule <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording of moving frames through the root
//    object, as the file toolbar does, and reports how long the picture
//    took from the request to the screen. It plays the recording and
//    photographs it twice (imagemodule-playing-1/-2.png): picture pixels
//    inside the picture area, the left bar 68 wide at the module's left
//    edge, the two pictures different. A wheel step and a drag over the
//    picture are timed (wheel step to repaint, drag frame rate).
// 3. The module in a narrow and a short frame of two-frame layouts
//    (imagemodule-narrow.png: the ellipsis button in the bar; imagemodule-
//    short.png: the histogram strip gone), a message in its corner
//    (imagemodule-message.png) and a damaged recording behind the failure
//    overlay (imagemodule-failed.png: the panel 15 inside the module, its
//    orange border).
// 4. The scene imagemoduleframes (--frames, same arguments) steps a
//    recording through 1000 frames, each asked for once the one
//    before reached the image view, with the worker allowed no wait for a
//    picture buffer: every picture the image view gets must be one of the
//    worker's three pooled buffers (a wait would have given it a fresh
//    one). Then 30 frames of 1280 x 1024 the same way, for the frame rate
//    (imagemodule-stepped-*.png).
// 5. The scene scrubbar (--scrubbar, same arguments) photographs the scrub
//    bar under a recording of 100 frames whose times cross a change of
//    year, at 1280 wide: in frames with a narrowed range
//    (scrubbar-frames.png) and in absolute time with the range end's editor
//    open (scrubbar-times-editing.png: the year and six fraction digits in
//    the field, the quick buttons beside it). Label widths, the places of
//    the six labels and the slider, and colours at their places are
//    checked. Then the edit-playback dialog opened from the rate button, in
//    frames (edit-playback-frames.png) and in absolute time
//    (edit-playback-absolute.png), and on a recording whose times run
//    backwards with its zone shown converted (edit-playback-time-problem.png:
//    the warning frame at the left column's bottom, the long zone text
//    wrapped); both columns inside the dialog each time.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/settings/AppSettingsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace xvfb;

constexpr auto kShootWait = std::chrono::seconds(280);

// ---- --shoot ------------------------------------------------------------

// A recording opened in a window that has its tab waits for the user to
// place its view: in the first frame.
void PlaceInFirstFrame(Backend* backend, Tab* tab)
{
  if (backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
}

// Waits for the next frame the window shows; its time in ms, or -1.
double WaitForFrame(QQuickWindow* view, const QElapsedTimer& since)
{
  bool shown = false;
  const QMetaObject::Connection swapped =
      QObject::connect(view, &QQuickWindow::frameSwapped, view, [&shown] { shown = true; });
  const bool ok = QTest::qWaitFor([&shown] { return shown; }, 5000);
  QObject::disconnect(swapped);
  return ok ? static_cast<double>(since.nsecsElapsed()) / 1e6 : -1;
}

double Median(std::vector<double> values)
{
  if (values.empty())
    return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The module view of the window's first frame.
QQuickItem* ModuleView(Tab* tab)
{
  Module* module = tab->frames()->at(0)->selectedModule();
  return module ? module->view() : nullptr;
}

bool IsBlack(QRgb pixel)
{
  return qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8;
}

// Pixels inside the picture area that are neither black nor of one colour.
int CheckPicture(const QImage& shot, QQuickItem* picture, const std::string& name)
{
  const QRectF area = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
  // The fitted picture is centred; a zoomed one fills the view.
  QRectF shown = area;
  if (picture->property("zoom").toDouble() == 0) {
    const QSize size = picture->property("adjustedImageSize").toSize();
    const double zoom = picture->property("actualZoom").toDouble();
    const double w = size.width() * zoom;
    const double h = size.height() * zoom;
    shown = QRectF(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
  }
  std::set<QRgb> colours;
  int black = 0;
  for (int i = 1; i < 10; ++i) {
    const QPoint at(int(shown.x() + shown.width() * i / 10), int(shown.y() + shown.height() / 2));
    const QRgb pixel = shot.pixel(at);
    colours.insert(pixel);
    black += IsBlack(pixel) ? 1 : 0;
  }
  if (black > 0 || colours.size() < 3)
    return Fail(name + ": the picture area shows no recording (" + std::to_string(colours.size()) + " colours, " +
                std::to_string(black) + " black)");
  return 0;
}

int CheckLeftBar(QQuickItem* moduleView, const std::string& name)
{
  QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("leftBarRectangle"));
  if (!bar || !bar->isVisible())
    return Fail(name + ": no left bar");
  const QPointF at = bar->mapToItem(moduleView, QPointF(0, 0));
  if (at.x() != 0 || bar->width() != 68)
    return Fail(name + ": the left bar at " + std::to_string(at.x()) + ", " + std::to_string(bar->width()) + " wide");
  return 0;
}

struct SStepRun
{
  int width;
  int height;
  int pictures;
  int timeLimitMs;
  // Each frame is asked for once the one before reached the screen;
  // otherwise as soon as its picture reached the image view.
  bool toScreen;
};

// Opens a recording of that size and steps it frame after frame, each
// frame asked for once the one before reached the screen, with the worker
// allowed no wait for a picture buffer: every picture the image view gets
// must be one of the worker's three pooled buffers (a buffer that does not
// come back at once gives the frame a fresh picture instead).
int StepFrames(CScene& scene, const SStepRun& run)
{
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  const std::string name = std::to_string(run.width) + " x " + std::to_string(run.height);
  const QString url = scene.WriteMoving(QStringLiteral("step%1").arg(run.width), 20, run.width, run.height);
  if (url.isEmpty())
    return 1;
  backend->closeAllOpenFiles();
  (void)QTest::qWaitFor([backend] { return backend->openFilesOverviewListModel()->size() == 0; }, 10000);
  backend->openFile(url);
  QQuickWindow* view = scene.view();
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return Fail("the " + name + " recording made no tab");
  PlaceInFirstFrame(backend, tab);
  auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 30000))
    return Fail("the " + name + " recording shows no picture");
  QTest::qWait(500);
  QQuickItem* picture = FindFirstItem(ModuleView(tab), QStringLiteral("imageryView"));
  if (!picture)
    return Fail("no picture item for the " + name + " recording");
  document->worker()->SetPoolWaitTimeout(std::chrono::milliseconds(0));
  std::set<const uchar*> buffers;
  int shown = 0;
  int pictures = 0;
  bool arrived = false;
  const QMetaObject::Connection onScreen = QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { ++shown; });
  const QMetaObject::Connection arriving = QObject::connect(document, &qor::ir::DocumentModel::imageChanged, view, [&] {
    ++pictures;
    const QImage image = picture->property("image").value<QImage>();
    if (!image.isNull())
      buffers.insert(image.constBits());
    arrived = true;
  });
  QElapsedTimer stepping;
  stepping.start();
  uint32_t next = 0;
  while (pictures < run.pictures && stepping.elapsed() < run.timeLimitMs) {
    arrived = false;
    next = (next + 1) % 20;
    document->filePlayer()->jumpTo(next);
    if (!QTest::qWaitFor([&arrived] { return arrived; }, 5000))
      break;
    if (run.toScreen) {
      const int before = shown;
      (void)QTest::qWaitFor([&] { return shown > before; }, 1000);
    }
  }
  const double seconds = static_cast<double>(stepping.nsecsElapsed()) / 1e9;
  QObject::disconnect(onScreen);
  QObject::disconnect(arriving);
  std::printf("%s frames stepped to the screen: %d pictures, %d frames shown in %.2f s: %.1f pictures per second; "
              "%zu distinct picture buffers\n",
              name.c_str(), pictures, shown, seconds, pictures / seconds, buffers.size());
  int failures = 0;
  if (pictures < run.pictures)
    failures += Fail("only " + std::to_string(pictures) + " of " + std::to_string(run.pictures) + " " + name +
                     " pictures arrived");
  if (buffers.size() > 3)
    failures += Fail("the worker had to wait for a picture buffer: " + std::to_string(buffers.size()) +
                     " distinct buffers");
  const QImage shot = scene.Shot(QStringLiteral("imagemodule-stepped-%1.png").arg(run.width));
  failures += CheckPicture(shot, picture, "imagemodule-stepped-" + std::to_string(run.width) + ".png");
  return failures;
}

// The colour bar's label column (the scale's left 48 pixels) on the bar's
// dark ground, as it is after the module moved to another frame.
int CheckColourBarLabels(const QImage& shot, QQuickItem* moduleView, const std::string& name)
{
  QQuickItem* scale = FindFirstItem(moduleView, QStringLiteral("colorBarHistogram"));
  if (!scale)
    return Fail(name + ": no colour bar");
  const QRect r = scale->mapRectToScene(QRectF(0, 0, 48, scale->height())).toRect().intersected(shot.rect());
  int light = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      light += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
  const double share = r.isEmpty() ? 0.0 : double(light) / (r.width() * r.height());
  std::printf("%s: %.1f %% of the colour bar's label column light\n", name.c_str(), 100.0 * share);
  return share > 0.25 ? Fail(name + ": the colour bar's labels are not on its dark ground") : 0;
}

// Runs the scene in the application: its root object's window shown at
// 1280 x 800; the scene's exit code.
template <typename Shots>
int InApplication(const QString& folder, const Shots& shots)
{
  CScene scene(folder);
  if (!scene.Show(1280, 800))
    return 1;
  return scene.Finish(shots(scene));
}

// Frames stepped through the image view, the worker never waiting for a
// buffer: 1000 small ones, then 1280 x 1024 ones for the frame rate.
int ShootFrames(const QString& folder)
{
  return InApplication(folder, [](CScene& scene) {
    int failures = 0;
    for (const SStepRun& run : {SStepRun{160, 128, 1000, 240000, false}, SStepRun{1280, 1024, 30, 40000, true}})
      failures += StepFrames(scene, run);
    return failures;
  });
}

int ShootWindow(CScene& scene)
{
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  QQuickWindow* view = scene.view();

  int failures = 0;
  const QString url = scene.WriteMoving(QStringLiteral("moving"), 40, 320, 240);
  if (url.isEmpty())
    return 1;

  // Request to picture: the open, the view's creation, the first picture
  // on the screen.
  QElapsedTimer opening;
  opening.start();
  backend->openFile(url);
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return Fail("the open made no tab");
  auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document)
    return Fail("no image view for the recording");
  if (!QTest::qWaitFor([document] { return !document->image().isNull(); }, 20000))
    return Fail("the recording shows no picture");
  const double toImage = static_cast<double>(opening.nsecsElapsed()) / 1e6;
  const double toScreen = WaitForFrame(view, opening);
  std::printf("Open to picture: %.1f ms to the document's first picture, %.1f ms to the screen\n", toImage, toScreen);
  QQuickItem* moduleView = ModuleView(tab);
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  if (!moduleView || !picture)
    return Fail("no module view");
  QTest::qWait(400);

  // Playing.
  document->filePlayer()->setLoopPlayback(true);
  document->filePlayer()->setPlaySpeed(1);
  QTest::qWait(700);
  const QImage first = scene.Shot(QStringLiteral("imagemodule-playing-1.png"));
  QTest::qWait(1500);
  const QImage second = scene.Shot(QStringLiteral("imagemodule-playing-2.png"));
  std::printf("imagemodule-playing-1.png, imagemodule-playing-2.png: frame %u of %u\n",
              document->filePlayer()->frameNumber(), document->filePlayer()->numFrames());
  failures += CheckPicture(first, picture, "imagemodule-playing-1.png");
  failures += CheckPicture(second, picture, "imagemodule-playing-2.png");
  failures += CheckLeftBar(moduleView, "imagemodule-playing-1.png");
  const QRect area = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height())).toRect();
  if (first.copy(area) == second.copy(area))
    failures += Fail("the picture did not change while playing");
  QQuickItem* strip = FindFirstItem(moduleView, QStringLiteral("levelAndSpanHistogramRectangle"));
  if (!strip || !strip->isVisible())
    failures += Fail("no level-and-span histogram strip");
  document->filePlayer()->setPlaySpeed(0);
  QTest::qWait(300);

  // Wheel steps: the step to the repainted picture.
  const QPoint middle = picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2)).toPoint();
  std::vector<double> wheels;
  for (int i = 0; i < 8; ++i) {
    QElapsedTimer timer;
    timer.start();
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, i < 4 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    wheels.push_back(WaitForFrame(view, timer));
    QTest::qWait(60);
  }
  std::printf("Wheel step to repaint: median %.1f ms over %zu steps; zoom now %.3f, document %.3f\n", Median(wheels),
              wheels.size(), picture->property("zoom").toDouble(), document->imageViewZoom());
  if (std::abs(picture->property("zoom").toDouble() - document->imageViewZoom()) > 1e-9)
    failures += Fail("the document's zoom does not follow the wheel");

  // A drag of the zoomed picture for a second.
  document->setImageViewZoom(3);
  QTest::qWait(200);
  int frames = 0;
  const QMetaObject::Connection counted =
      QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { ++frames; });
  QTest::mousePress(view, Qt::LeftButton, {}, middle);
  QElapsedTimer dragging;
  dragging.start();
  for (int step = 1; dragging.elapsed() < 1000; ++step) {
    const int offset = (step % 20) * 4 - 40;
    scene.MoveTo(middle + QPoint(offset, offset / 2));
    QTest::qWait(16);
  }
  const double seconds = static_cast<double>(dragging.nsecsElapsed()) / 1e9;
  QTest::mouseRelease(view, Qt::LeftButton, {}, middle);
  QObject::disconnect(counted);
  std::printf("Pan drag of a 300 %% picture: %.1f frames per second with a move every 16 ms; pan %.0f, %.0f\n",
              frames / seconds, document->imageViewPan().x(), document->imageViewPan().y());
  scene.Shot(QStringLiteral("imagemodule-zoomed.png"));
  document->setImageViewZoom(0);
  QTest::qWait(300);

  // A message in the module's corner.
  QMetaObject::invokeMethod(moduleView, "showMessageEx", Q_ARG(QVariant, QStringLiteral("Exported 40 frames")),
                            Q_ARG(QVariant, 5000), Q_ARG(QVariant, QStringLiteral("#18aae2")));
  QTest::qWait(700);
  const QImage message = scene.Shot(QStringLiteral("imagemodule-message.png"));
  const QPointF moduleTopRight = moduleView->mapToScene(QPointF(moduleView->width(), 0));
  const QRgb boxPixel = message.pixel(int(moduleTopRight.x()) - 30 - 175, int(moduleTopRight.y()) + 30 + 100);
  if (qBlue(boxPixel) < 180 || qRed(boxPixel) > 80)
    failures += Fail("no blue message box 30 from the module's top-right corner");

  // A narrow and a short frame: the image view stays in the first frame of
  // a two-frame layout whose share is set small.
  QTest::qWait(5500);
  for (const int type : {6, 7}) {
    tab->setLayoutType(type);
    Frame* frame = tab->frames()->at(0);
    frame->setPercentageLayoutWidth(0.47);
    frame->setPercentageLayoutHeight(0.3);
    QTest::qWait(700);
    moduleView = ModuleView(tab);
    const QString shot = moduleView && moduleView->width() < 700
                             ? QStringLiteral("imagemodule-narrow.png")
                             : QStringLiteral("imagemodule-short.png");
    const QImage image = scene.Shot(shot);
    std::printf("%s: layout %d, module %.0f x %.0f\n", qUtf8Printable(shot), type, moduleView ? moduleView->width() : 0,
                moduleView ? moduleView->height() : 0);
    if (!moduleView)
      continue;
    QQuickItem* ellipsis = FindFirstItem(moduleView, QStringLiteral("horizontalEllipsisButton"));
    QQuickItem* histogram = FindFirstItem(moduleView, QStringLiteral("levelAndSpanHistogramRectangle"));
    if (moduleView->width() <= 646 && (!ellipsis || !ellipsis->isVisible()))
      failures += Fail(shot.toStdString() + ": no ellipsis button in a module " + std::to_string(moduleView->width()));
    if (moduleView->height() <= 293 && histogram && histogram->isVisible())
      failures += Fail(shot.toStdString() + ": the histogram strip shown in a module " +
                       std::to_string(moduleView->height()) + " high");
    failures += CheckPicture(image, FindFirstItem(moduleView, QStringLiteral("imageryView")), shot.toStdString());
    failures += CheckColourBarLabels(image, moduleView, shot.toStdString());
  }
  tab->setLayoutType(0);
  QTest::qWait(500);

  // A damaged recording behind the failure overlay.
  backend->closeAllOpenFiles();
  QTest::qWait(300);
  const QString damaged = scene.WriteMoving(QStringLiteral("damaged"), 2, 64, 48);
  {
    QFile file(QUrl(damaged).toLocalFile());
    if (file.open(QIODevice::ReadWrite) && file.size() > 64 && file.seek(64))
      file.write(QByteArray(int(file.size() - 64), '\x5a'));
  }
  backend->openFile(damaged);
  PlaceInFirstFrame(backend, tab);
  moduleView = nullptr;
  QQuickItem* overlay = nullptr;
  (void)QTest::qWaitFor([&] {
    moduleView = ModuleView(tab);
    overlay = FindFirstItem(moduleView, QStringLiteral("connectionOrFileFailedRectangle"));
    return overlay && overlay->isVisible();
  }, 20000);
  QTest::qWait(300);
  const QImage failed = scene.Shot(QStringLiteral("imagemodule-failed.png"));
  if (!overlay || !overlay->isVisible()) {
    failures += Fail("no failure overlay for the damaged recording");
  } else {
    QQuickItem* panel = FindFirstItem(moduleView, QStringLiteral("failurePanel"));
    const QPointF at = panel ? panel->mapToItem(moduleView, QPointF(0, 0)) : QPointF();
    if (!panel || at.x() != 15 || at.y() != 15 || panel->width() != moduleView->width() - 30)
      failures += Fail("the failure panel is not 15 inside the module");
    const QPointF edge = panel ? panel->mapToScene(QPointF(2, panel->height() / 2)) : QPointF();
    const QRgb border = failed.pixel(edge.toPoint());
    if (qRed(border) < 200 || qGreen(border) > 140 || qBlue(border) > 60)
      failures += Fail("the failure panel has no orange border");
    std::printf("imagemodule-failed.png: overlay over a module %.0f x %.0f\n", moduleView->width(), moduleView->height());
  }
  return failures;
}

int Shoot(const QString& folder)
{
  return InApplication(folder, ShootWindow);
}


// ---- scrubbar ----------------------------------------------------------

// The item's rectangle in the window.
// Pixels of the shot inside the rectangle close to the colour.
int PixelsNear(const QImage& shot, const QRectF& rect, QRgb colour, int tolerance)
{
  int count = 0;
  const QRect area = rect.toAlignedRect().intersected(shot.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
        ++count;
    }
  }
  return count;
}

// Each named item of the bar shown, inside the bar, and left of the next.
int CheckRow(QQuickItem* bar, const std::vector<const char*>& names, const std::string& shot)
{
  int failures = 0;
  const QRectF whole = ItemSceneRect(bar);
  double right = whole.left();
  for (const char* name : names) {
    QQuickItem* item = FindFirstItem(bar, QString::fromLatin1(name));
    if (!item || !item->isVisible()) {
      failures += Fail(shot + ": " + name + " not shown");
      continue;
    }
    const QRectF rect = ItemSceneRect(item);
    if (rect.left() < right - 0.5 || rect.right() > whole.right() + 0.5 || rect.top() < whole.top() - 0.5 ||
        rect.bottom() > whole.bottom() + 0.5 || rect.width() < 1)
      failures += Fail(shot + ": " + name + " at " + std::to_string(rect.left()) + ".." +
                       std::to_string(rect.right()) + " overlaps or leaves the bar");
    right = rect.right();
  }
  return failures;
}

// An item of the dialog's content or footer by its object name.
QQuickItem* FindDialogItem(QObject* dialog, const char* name)
{
  if (!dialog)
    return nullptr;
  for (const char* part : {"contentItem", "footer"}) {
    auto* item = dialog->property(part).value<QQuickItem*>();
    if (item && item->objectName() == QLatin1String(name))
      return item;
    if (QQuickItem* found = item ? FindFirstItem(item, QString::fromLatin1(name)) : nullptr)
      return found;
  }
  return nullptr;
}

void CloseDialog(CScene& scene, QObject* dialog)
{
  if (QQuickItem* cancel = FindDialogItem(dialog, "cancelButton"))
    scene.ClickAt(ItemSceneRect(cancel).center().toPoint());
  (void)WaitVisible(dialog, false);
}

// Photographs the open dialog: both columns inside it and apart, the
// warning frame (with a time problem) at the left column's bottom, the
// zone text wrapped within its cell when it is long, the dialog's dark
// face and the white texts of the information column.
int ShootDialogShown(CScene& scene, QObject* dialog, const QString& name, bool problem)
{
  QQuickWindow* view = scene.view();
  const std::string shot = name.toStdString();
  QQuickItem* popupItem = PopupItem(dialog);
  if (!popupItem || !popupItem->isVisible())
    return Fail(shot + ": the dialog is not shown");
  const QImage image = scene.Shot(name);
  int failures = scene.CheckPopupsInside(name, PopupName(dialog));
  const QRectF whole = ItemSceneRect(popupItem);
  QQuickItem* left = FindDialogItem(dialog, "leftColumn");
  QQuickItem* right = FindDialogItem(dialog, "informationColumn");
  if (!left || !right)
    return Fail(shot + ": a column is missing");
  const QRectF l = ItemSceneRect(left);
  const QRectF r = ItemSceneRect(right);
  if (!whole.contains(l) || !whole.contains(r) || l.right() > r.left() + 0.5 || l.width() < 300 || r.width() < 300)
    failures += Fail(shot + ": the columns leave the dialog or overlap");
  if (std::abs(whole.width() - 950) > 0.5 || std::abs(whole.height() - 600) > 0.5 ||
      std::abs(whole.center().x() - view->width() / 2.0) > 1 || std::abs(whole.center().y() - view->height() / 2.0) > 1)
    failures += Fail(shot + ": the dialog is not 950 x 600 in the window's middle");
  if (PixelsNear(image, QRectF(l.left(), l.bottom() - 40, l.width(), 30), qRgb(0x11, 0x11, 0x11), 3) < 500 &&
      !problem)
    failures += Fail(shot + ": no dark dialog face under the left column");
  if (PixelsNear(image, r, qRgb(0xff, 0xff, 0xff), 40) < 300)
    failures += Fail(shot + ": no white text in the information column");
  QQuickItem* warning = FindDialogItem(dialog, "warningFrame");
  if (problem) {
    if (!warning || !warning->isVisible() || std::abs(ItemSceneRect(warning).bottom() - l.bottom()) > 1)
      failures += Fail(shot + ": the warning frame is not at the column's bottom");
    else if (PixelsNear(image, ItemSceneRect(warning), qRgb(0xff, 0x6a, 0x00), 40) < 300)
      failures += Fail(shot + ": the warning frame shows no orange");
  } else if (warning && warning->isVisible()) {
    failures += Fail(shot + ": a warning frame without a time problem");
  }
  QQuickItem* zone = FindDialogItem(dialog, "timeZoneTypeText");
  const QRectF z = ItemSceneRect(zone);
  const int lines = zone ? zone->property("lineCount").toInt() : 0;
  if (!zone || z.right() > r.right() + 0.5 || (problem && lines < 2))
    failures += Fail(shot + ": the zone text \"" + (zone ? zone->property("text").toString().toStdString() : "") +
                     "\" leaves its column or is not wrapped");
  std::printf("%s: dialog %.0f x %.0f at %.0f,%.0f; columns %.0f and %.0f wide; zone text %d lines\n", shot.c_str(),
              whole.width(), whole.height(), whole.left(), whole.top(), l.width(), r.width(), lines);
  return failures;
}

// Opens the bar's dialog with a click on its rate button and photographs
// it; the rate field and the frame fields as loaded.
int ShootEditPlaybackDialog(CScene& scene, QQuickItem* bar, const QString& name, bool problem)
{
  QQuickWindow* view = scene.view();
  const std::string shot = name.toStdString();
  QQuickItem* button = nullptr;
  // The dialog is a popup, an object of the bar but no item of it, made in
  // an idle turn after the bar (a busy machine reaches it later).
  QObject* dialog = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            button = FindFirstItem(bar, QStringLiteral("editPlaybackButton"));
            dialog = bar->findChild<QObject*>(QStringLiteral("editPlaybackDialog"));
            return button && dialog;
          },
          30000))
    return Fail(shot + ": no rate button or dialog");
  // From the click to the first frame on screen with the dialog in it.
  QElapsedTimer since;
  double firstFrame = -1;
  const QMetaObject::Connection swapped = QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] {
    if (firstFrame < 0 && dialog->property("visible").toBool())
      firstFrame = since.nsecsElapsed() / 1e6;
  });
  since.start();
  scene.ClickAt(ItemSceneRect(button).center().toPoint());
  const double handled = since.nsecsElapsed() / 1e6;
  const bool opened = QTest::qWaitFor([&] { return dialog->property("opened").toBool() && firstFrame >= 0; }, 30000);
  QObject::disconnect(swapped);
  if (!opened)
    return Fail(shot + ": the rate button opened no dialog");
  std::printf("%s: click handled in %.1f ms, first frame with the dialog after %.1f ms\n", shot.c_str(), handled,
              firstFrame);
  QTest::qWait(400);
  int failures = ShootDialogShown(scene, dialog, name, problem);
  QQuickItem* rate = FindDialogItem(dialog, "targetDisplayRateTextField");
  if (!rate || rate->property("text").toString() != QStringLiteral("16.00"))
    failures += Fail(shot + ": the rate field does not hold 16.00");
  QQuickItem* start = FindDialogItem(dialog, "startFrameTextField");
  if (!problem && (!start || !start->isVisible() || start->property("text").toString() != QStringLiteral("11")))
    failures += Fail(shot + ": the start field does not show frame 11");
  if (problem) {
    CloseDialog(scene, dialog);
  } else if (start && start->isVisible()) {
    // Keystrokes in the range start: every bound and the Save rule follow.
    scene.ClickAt(ItemSceneRect(start).center().toPoint());
    scene.Key(Qt::Key_End);
    QElapsedTimer typing;
    typing.start();
    constexpr int kStrokes = 100;
    for (int i = 0; i < kStrokes; ++i)
      scene.Key(i % 2 == 0 ? Qt::Key_Backspace : Qt::Key_1);
    std::printf("%s: one keystroke in the range start %.3f ms\n", shot.c_str(), typing.nsecsElapsed() / 1e6 / kStrokes);
    if (start->property("text").toString() != QStringLiteral("11"))
      failures += Fail(shot + ": typing left \"" + start->property("text").toString().toStdString() + "\"");
  }
  return failures;
}

int ShootScrubBarWindow(CScene& scene)
{
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  const QString recordings = scene.files();
  // 100 frames two seconds apart from 23:58:20 on the last day of 2024.
  std::vector<int64_t> times;
  for (int k = 0; k < 100; ++k)
    times.push_back(292LL * 86400000 + 43100000 + 2000LL * k);
  const QString url = WriteTestContainer(recordings, QStringLiteral("newyear"), 320, 240, times);
  if (url.isEmpty())
    return Fail("no recording written");
  backend->openFile(url);
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return Fail("the recording made no tab");
  PlaceInFirstFrame(backend, tab);
  auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 30000))
    return Fail("the recording shows no picture");
  qor::ir::FilePlayerModel* player = document->filePlayer();
  player->setPlaySpeed(0);
  player->setBoundStart(10);
  player->setBoundEnd(89);
  player->jumpTo(41);
  if (!QTest::qWaitFor([player] { return player->frameNumber() == 41; }, 10000))
    return Fail("the jump to frame 42 did not arrive");
  QTest::qWait(500);
  QQuickItem* moduleView = ModuleView(tab);
  QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("scrubBar"));
  if (!bar || !bar->isVisible())
    return Fail("no scrub bar under the picture");

  int failures = 0;
  // Frames.
  const QImage frames = scene.Shot(QStringLiteral("scrubbar-frames.png"));
  if (bar->height() != 72)
    failures += Fail("scrubbar-frames.png: the bar is " + std::to_string(bar->height()) + " high");
  failures += CheckRow(bar, {"goToPreviousFrameButton", "currentFrameClickToEditLabel", "goToNextFrameButton",
                             "playbackSlider", "editPlaybackButton"}, "scrubbar-frames.png");
  failures += CheckRow(bar, {"boundStartClickToEditLabel", "boundsSlider", "boundEndClickToEditLabel"},
                       "scrubbar-frames.png");
  const std::vector<std::pair<const char*, const char*>> counts = {
      {"currentFrameClickToEditLabel", "42"}, {"boundStartClickToEditLabel", "11"}, {"boundEndClickToEditLabel", "90"}};
  for (const auto& [name, text] : counts) {
    QQuickItem* item = FindFirstItem(bar, QString::fromLatin1(name));
    QQuickItem* shown = item ? FindFirstItem(item, QStringLiteral("frameNumberText")) : nullptr;
    if (!shown || shown->property("text").toString() != QString::fromLatin1(text) || item->width() != 90)
      failures += Fail(std::string("scrubbar-frames.png: ") + name + " does not show " + text + " 90 wide");
  }
  // The current frame in accent blue on its dark box; the range handles in
  // their grey.
  QQuickItem* current = FindFirstItem(bar, QStringLiteral("currentFrameClickToEditLabel"));
  if (PixelsNear(frames, ItemSceneRect(current), qRgb(0x18, 0xaa, 0xe2), 40) < 20)
    failures += Fail("scrubbar-frames.png: no blue frame number");
  if (PixelsNear(frames, ItemSceneRect(FindFirstItem(bar, QStringLiteral("firstHandle"))), qRgb(0xd2, 0xd2, 0xd1), 8) < 60)
    failures += Fail("scrubbar-frames.png: no start handle");
  QQuickItem* rate = FindFirstItem(bar, QStringLiteral("rateText"));
  if (!rate || rate->property("text").toString() != QStringLiteral("16 Hz"))
    failures += Fail("scrubbar-frames.png: the rate is not 16 Hz");
  std::printf("scrubbar-frames.png: bar %.0f x %.0f, slider %.0f wide\n", bar->width(), bar->height(),
              FindFirstItem(bar, QStringLiteral("boundsSlider"))->width());

  // Absolute times with the range end's editor open.
  module->setSliderDisplayUnit(AppSettingsModel::SLIDER_DISPLAY_ABS_TIME);
  QTest::qWait(300);
  QQuickItem* end = FindFirstItem(bar, QStringLiteral("boundEndTimeClickToEditLabel"));
  QQuickItem* endText = end ? FindFirstItem(end, QStringLiteral("frameTimeText")) : nullptr;
  if (!endText || !endText->isVisible())
    return failures + Fail("no range end time shown");
  const QPointF at = ItemSceneRect(endText).center();
  scene.ClickAt(at.toPoint());
  QQuickItem* editor = FindFirstItem(end, QStringLiteral("frameTimeEditor"));
  if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 3000))
    return failures + Fail("the click opened no editor");
  QTest::qWait(400);
  const QImage editing = scene.Shot(QStringLiteral("scrubbar-times-editing.png"));
  QQuickItem* field = FindFirstItem(end, QStringLiteral("frameTimeTextField"));
  const QString text = field ? field->property("text").toString() : QString();
  if (text.size() != 24 || !text.startsWith(QStringLiteral("2025:")) || text.mid(17, 1) != QStringLiteral("."))
    failures += Fail("scrubbar-times-editing.png: the field holds \"" + text.toStdString() +
                     "\", not a time with its year and six fraction digits");
  if (!field || field->width() != 210 || !field->property("acceptableInput").toBool())
    failures += Fail("scrubbar-times-editing.png: the field is not 210 wide with an acceptable time");
  else if (field->property("contentWidth").toDouble() > field->width() - 16)
    failures += Fail("scrubbar-times-editing.png: the time does not fit its field");
  failures += CheckRow(bar, {"boundStartTimeClickToEditLabel", "boundsSlider", "boundEndTimeClickToEditLabel"},
                       "scrubbar-times-editing.png");
  failures += CheckRow(end, {"frameTimeTextField", "setFrameTimeButton", "cancelFrameTimeButton",
                             "setEndFromCurrentButton", "resetToLastButton"}, "scrubbar-times-editing.png");
  if (ItemSceneRect(end).right() > ItemSceneRect(bar).right() - 9.5)
    failures += Fail("scrubbar-times-editing.png: the editor runs into the bar's right margin");
  // The field's black box and the green apply mark.
  if (PixelsNear(editing, ItemSceneRect(field).adjusted(4, 6, -4, -4), qRgb(0, 0, 0), 4) < 200)
    failures += Fail("scrubbar-times-editing.png: the field is not black");
  if (PixelsNear(editing, ItemSceneRect(FindFirstItem(end, QStringLiteral("setFrameTimeButton"))), qRgb(0, 255, 0), 60) < 10)
    failures += Fail("scrubbar-times-editing.png: no green apply mark");
  // The shown times keep their widths and are drawn whole.
  for (const char* name : {"frameTimeClickToEditLabel", "boundStartTimeClickToEditLabel"}) {
    QQuickItem* shown = FindFirstItem(FindFirstItem(bar, QString::fromLatin1(name)), QStringLiteral("frameTimeText"));
    if (!shown || shown->property("truncated").toBool() || shown->property("text").toString().size() != 24)
      failures += Fail(std::string("scrubbar-times-editing.png: ") + name + " is cut or holds no time with its year");
  }
  QQuickItem* frameTime = FindFirstItem(bar, QStringLiteral("frameTimeClickToEditLabel"));
  if (!frameTime || frameTime->width() != 210)
    failures += Fail("scrubbar-times-editing.png: the current time is not 210 wide");
  QQuickItem* startTime = FindFirstItem(bar, QStringLiteral("boundStartTimeClickToEditLabel"));
  if (!startTime || startTime->width() != 182)
    failures += Fail("scrubbar-times-editing.png: the range start time is not 182 wide");
  std::printf("scrubbar-times-editing.png: \"%s\" in a field %.0f wide, editor %.0f wide\n", text.toStdString().c_str(),
              field ? field->width() : 0.0, end->width());
  if (QQuickItem* cancel = FindFirstItem(end, QStringLiteral("cancelFrameTimeButton")))
    scene.ClickAt(ItemSceneRect(cancel).center().toPoint());
  QTest::qWait(300);

  // The edit-playback dialog from the rate button, in frames and then in
  // absolute time; first the file information it reads, alone.
  {
    QElapsedTimer reading;
    reading.start();
    constexpr int kReads = 20;
    for (int i = 0; i < kReads; ++i)
      (void)backend->getFileInfo(player->filename());
    std::printf("getFileInfo: %.2f ms a read\n", reading.nsecsElapsed() / 1e6 / kReads);
  }
  module->setSliderDisplayUnit(AppSettingsModel::SLIDER_DISPLAY_FRAME);
  QTest::qWait(300);
  failures += ShootEditPlaybackDialog(scene, bar, QStringLiteral("edit-playback-frames.png"), false);
  // The dialog is a popup, an object of the bar but no item of it.
  QObject* dialog = bar->findChild<QObject*>(QStringLiteral("editPlaybackDialog"));
  if (QQuickItem* absolute = FindDialogItem(dialog, "absTimeUnitRadioButton")) {
    scene.ClickAt(ItemSceneRect(absolute).center().toPoint());
    QTest::qWait(400);
  }
  failures += ShootDialogShown(scene, dialog, QStringLiteral("edit-playback-absolute.png"), false);
  QQuickItem* start = FindDialogItem(dialog, "startTimeField");
  const QString startText = start ? start->property("text").toString() : QString();
  if (!start || !start->isVisible() || startText.size() != 24 || !startText.startsWith(QStringLiteral("2024:")) ||
      !start->property("acceptableInput").toBool())
    failures += Fail("edit-playback-absolute.png: the start field holds \"" + startText.toStdString() +
                     "\", not an acceptable time with its year");
  else if (start->property("contentWidth").toDouble() > start->width() - 16)
    failures += Fail("edit-playback-absolute.png: the start time does not fit its field");
  CloseDialog(scene, dialog);

  // A recording whose times run backwards, its zone stored as unknown and
  // shown as local: the warning frame and a long zone text.
  backend->closeAllOpenFiles();
  QTest::qWait(300);
  backend->appSettingsModel()->setTreatUnknownTimezoneAs(AppSettingsModel::TREAT_UNKNOWN_TIMEZONE_AS_UTC);
  backend->appSettingsModel()->setDisplayTimezone(AppSettingsModel::DISPLAY_TIMEZONE_CONVERT_TO_LOCAL);
  std::vector<int64_t> backwards;
  for (int k = 0; k < 20; ++k)
    backwards.push_back(100000 - 5000LL * k);
  const QString problemUrl = WriteTestContainer(recordings, QStringLiteral("backwards"), 320, 240, backwards, true);
  backend->openFile(problemUrl);
  PlaceInFirstFrame(backend, tab);
  auto* problemModule = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* problemDocument = problemModule ? problemModule->documentModel() : nullptr;
  if (!problemDocument || !QTest::qWaitFor([problemDocument] { return !problemDocument->image().isNull(); }, 30000))
    return failures + Fail("the backwards recording shows no picture");
  QTest::qWait(500);
  QQuickItem* problemBar = FindFirstItem(ModuleView(tab), QStringLiteral("scrubBar"));
  if (!problemBar)
    return failures + Fail("no scrub bar under the backwards recording");
  failures += ShootEditPlaybackDialog(scene, problemBar, QStringLiteral("edit-playback-time-problem.png"), true);
  return failures;
}

int ShootScrubBar(const QString& folder)
{
  qputenv("TZ", "UTC");
  return InApplication(folder, ShootScrubBarWindow);
}
} // namespace

QOR_SHOT_SCENE_UNDER_XVFB("imagemodule", Shoot, kShootWait);
QOR_SHOT_SCENE_UNDER_XVFB("imagemoduleframes", ShootFrames, kShootWait, "2560x1600x24", "--frames");
QOR_SHOT_SCENE_UNDER_XVFB("scrubbar", ShootScrubBar, kShootWait, "2560x1600x24", "--scrubbar");
