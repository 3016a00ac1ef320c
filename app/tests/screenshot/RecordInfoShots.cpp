// Photographs the record information item in the application window under
// an X server of its own, over the test-only stand-in camera document
// (cameras are not part of this program):
//   qorapp_shots recordinfo <output folder> <keep-libraries library> [<leak suppressions>]
//
// 0. A stand-in camera recording to disk for a number of frames: its
//    record information button opens the popup on the Dashboard, whose
//    memory and disk bars fill to the recording's figures (green and
//    blue), each stage's running marker right of its bar:
//    record-info-bars-standin.png.
// 1. A stand-in camera's image view: its record information button opens
//    the popup; the Settings Overview with long texts from the camera:
//    recordinfo-settings-overview.png, the boxes' edges lined up (the two
//    half boxes of a row with the full boxes), their borders drawn, no
//    header or trigger line cut, the long mode and file texts wrapped and
//    cut at the end, the long trigger text shrunk to fit, the next file's
//    name elided in its middle on one line.
// 0. Before that, the camera records: prepare, arm and record clicked on the
//    image view's own buttons, the popup opened on its Dashboard:
//    recordinfo-dashboard-recording.png (every stage green: the drawn
//    arrows' pixels in the colour Qt computes, the memory and disk bars
//    filled as wide as their values, each arrow ending at its icons), then
//    the stand-in filling its pre-trigger buffer between two periods:
//    recordinfo-dashboard-pretrigger.png (yellow), then a periodic
//    recording done, the page scrolled to its end over a memory budget of
//    the scene's own: recordinfo-dashboard-periodic.png (both period
//    columns, the legend's segments in their order).
// 2. The popup's third tab: recordinfo-showhide.png, the two switches and
//    their labels whole inside the popup.
// 3. The popup popped out and placed as a module, the workspace saved and
//    opened again: the module comes back without its camera and shows its
//    disconnected panel: recordinfo-disconnected.png, the panel's orange
//    border inside a 15-pixel band of the module's own ground, the name
//    and texts whole.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"
#include "app/workspace/Workspace.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Time limit handed to the scene registration at the end. The scene's own waits can run long: two
// wheel runs of up to 40 steps of 150 ms plus 3 s to settle, and up to 20 s for the restored
// module.
constexpr auto kShootWait = std::chrono::seconds(200);

QQuickItem* TabButton(QQuickItem* item, int index)
{
  // The button stays null when the list is not found or the view has no delegate at that index.
  // Callers pass the result straight to scene.Click and report a failed click as a missing tab.
  // Index 1 is the Settings Overview and 2 is Show/Hide.
  QQuickItem* list = FindFirstItem(item, QStringLiteral("tabButtonsListView"));
  QQuickItem* button = nullptr;
  if (list)
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, button), Q_ARG(int, index));
  return button;
}

bool Truncated(QQuickItem* label)
{
  // A missing label counts as cut, so a check for a whole text cannot pass on a label that is not
  // there. An item without a "truncated" property reads as not cut, because an invalid QVariant
  // converts to false.
  return !label || label->property("truncated").toBool();
}

// Turns the wheel over the scroll view, as a user reads on, until its
// content ends; the content's last position.
double WheelToEnd(CScene& scene, QQuickItem* scroll, QQuickItem* flickable)
{
  const QPointF at = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
  // Worked out once, before the first turn, so the page must have its final height by then. With a
  // content of 900 in a view of 600 the end is 300. A content shorter than the view gives a
  // negative end and the loop does not turn the wheel.
  const double end = flickable->property("contentHeight").toDouble() - flickable->height();
  QElapsedTimer clock;
  clock.start();
  // Stops within one pixel of the end, since contentY may rest on a fraction. The limit of 40
  // turns keeps a page that does not move from hanging the scene.
  for (int step = 0; step < 40 && flickable->property("contentY").toDouble() < end - 1; ++step) {
    // An angle delta of -120 is one notch towards the user, which scrolls down. The event carries
    // no pixel delta and no scroll phase, as with a plain mouse wheel.
    QWheelEvent wheel(at, scene.view()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Stamped as a device stamps them: the view's wheel speed reads them.
    wheel.setTimestamp(quint64(clock.elapsed()));
    QCoreApplication::sendEvent(scene.view(), &wheel);
    // Runs the event loop between notches so that the view can move before contentY is read again.
    QTest::qWait(150);
  }
  (void)QTest::qWaitFor([&] { return !flickable->property("moving").toBool(); }, 3000);
  // This is the position aimed for, not the one reached. A caller that needs the page to be at its
  // end has to compare contentY with it, as ShootSettingsOverview does.
  return end;
}

int CheckWhole(QQuickItem* root, const char* name, const std::string& shot)
{
  // The result is added to a failure count, 0 meaning that the item exists, is visible and is not
  // cut. Visible here is the item's own flag: an item scrolled out of view still passes, so
  // pictures that depend on the scroll position need a separate check.
  QQuickItem* label = FindFirstItem(root, QLatin1String(name));
  if (!label || !label->isVisible())
    return Fail(shot + ": no " + name + " shown");
  if (Truncated(label))
    return Fail(shot + ": " + name + " is cut");
  return 0;
}

// The share of a drawn stripe in that colour: a part of the picture at an
// item's place (in the item's own coordinates).
int ColouredIn(const QImage& picture, QQuickItem* item, const QRectF& part, const QColor& colour)
{
  // toAlignedRect rounds outwards, so a part at a fractional place takes in some edge pixels, and
  // these count in the divisor too. The result is a whole percentage rounded down: for a 28 by 3
  // part, 76 of 84 pixels give 90 and 75 give 89. The lower bound of 1 avoids dividing by zero for
  // an empty part.
  const QRect r = item->mapRectToScene(part).toAlignedRect();
  return PixelsNear(picture, r, colour, 40) * 100 / std::max(1, r.width() * r.height());
}

// The fill of a bordered bar: its pixels of the colour along its middle row,
// against the width its value asks for.
int CheckBarFill(const QImage& picture, QQuickItem* bar, const QColor& colour, const std::string& what,
                 const std::string& shot)
{
  if (!bar || !bar->isVisible())
    return Fail(shot + ": no " + what + " shown");
  const QRectF r = ItemSceneRect(bar);
  // One row of pixels through the middle, leaving out the outermost pixel at both ends.
  const QRect row(int(r.left()) + 1, int(r.center().y()), int(r.width()) - 2, 1);
  const int filled = PixelsNear(picture, row, colour, 40);
  // The wanted width comes from the bar's own visualPosition, so this checks the drawing against
  // the bar and not the bar against the figure the scene set. The 4 pixels allow for a 2-pixel
  // border at both ends. A bar 200 wide at 0.5 wants 96, and 93 to 99 filled pixels pass.
  const double expected = bar->property("visualPosition").toDouble() * r.width() - 4;
  std::printf("%s: %s filled %d of %.0f (%.1f wanted)\n", shot.c_str(), what.c_str(), filled, r.width(), expected);
  return Check(std::abs(filled - expected) <= 3, shot + ": the " + what + " is not filled as wide as its value");
}

// Every arrow ends at its icons: the camera's between the camera and the
// computer on their centre line, the computer's pointing at the memory, the
// memory's standing between the memory and the disk.
int CheckArrowJoins(QQuickItem* dashboard, const std::string& shot)
{
  const auto rect = [dashboard](const char* name) { return ItemSceneRect(FindFirstItem(dashboard, QLatin1String(name))); };
  const QRectF camera = rect("cameraIconLabel"), right = rect("cameraToComputerRightArrow");
  const QRectF computer = rect("computerIconLabel"), upRight = rect("computerToMemoryUpRightArrow");
  const QRectF ram = rect("ramIconLabel"), down = rect("memoryToDiskDownArrow"), disk = rect("diskIconLabel");
  int failures = 0;
  std::printf("%s: camera arrow %.0f..%.0f between %.0f and %.0f; up arrow ends %.0f,%.0f by memory %.0f,%.0f; down arrow "
              "%.0f..%.0f between %.0f and %.0f\n",
              shot.c_str(), right.left(), right.right(), camera.right(), computer.left(), upRight.right(), upRight.top(),
              ram.left(), ram.bottom(), down.top(), down.bottom(), ram.bottom(), disk.top());
  // The arrow must start exactly 14 pixels right of the camera and end 0 to 16 pixels before the
  // computer. With the camera ending at 100 and the arrow spanning 114 to 154, the computer may
  // start from 154 to 170. Arrow and computer share the camera's centre line within half a pixel.
  if (right.left() - camera.right() != 14 || computer.left() - right.right() < 0 || computer.left() - right.right() > 16 ||
      std::abs(right.center().y() - camera.center().y()) > 0.5 ||
      std::abs(computer.center().y() - camera.center().y()) > 0.5)
    failures += Fail(shot + ": the camera's arrow does not join the camera and the computer");
  // The arrow's right end stops 0 to 8 pixels before the memory icon, and its top edge lies within
  // the icon's height, so the tip meets the icon's side and does not pass above or below it.
  if (ram.left() - upRight.right() < 0 || ram.left() - upRight.right() > 8 || upRight.top() < ram.top() ||
      upRight.top() > ram.bottom())
    failures += Fail(shot + ": the computer's arrow does not point at the memory");
  // Both gaps, memory to arrow and arrow to disk, may be 0 to 12 pixels. A negative gap would mean
  // overlapping items. The three centres must stand in one column within half a pixel.
  if (down.top() - ram.bottom() < 0 || down.top() - ram.bottom() > 12 || disk.top() - down.bottom() < 0 ||
      disk.top() - down.bottom() > 12 || std::abs(down.center().x() - ram.center().x()) > 0.5 ||
      std::abs(disk.center().x() - ram.center().x()) > 0.5)
    failures += Fail(shot + ": the memory's arrow does not stand between the memory and the disk");
  return failures;
}

// The three drawn arrows in the colours of their stages, by their shafts.
int CheckArrowColours(const QImage& picture, QQuickItem* dashboard, const QColor& camera, const QColor& toMemory,
                      const QColor& toDisk, const std::string& shot)
{
  int failures = 0;
  QQuickItem* right = FindFirstItem(dashboard, QStringLiteral("cameraToComputerRightArrow"));
  QQuickItem* upRight = FindFirstItem(dashboard, QStringLiteral("computerToMemoryUpRightArrow"));
  QQuickItem* down = FindFirstItem(dashboard, QStringLiteral("memoryToDiskDownArrow"));
  // The sampled parts are in the arrows' own coordinates and follow their drawn shape: a strip
  // along the horizontal shaft, a patch at the upper right end of the slanted arrow and a strip
  // down the vertical shaft. Changing an arrow's size or stroke in the QML means changing these
  // rectangles as well.
  const int rightShare = ColouredIn(picture, right, QRectF(4, 8, 28, 3), camera);
  const int headShare = ColouredIn(picture, upRight, QRectF(22, 1, 6, 3), toMemory);
  const int downShare = ColouredIn(picture, down, QRectF(11, 4, 2, 20), toDisk);
  std::printf("%s: arrows in their colours %d%%, %d%%, %d%%\n", shot.c_str(), rightShare, headShare, downShare);
  // A tenth of the part may miss the colour, which leaves room for smoothed edge pixels.
  if (rightShare < 90)
    failures += Fail(shot + ": the camera's arrow is not drawn in " + camera.name().toStdString());
  if (headShare < 90)
    failures += Fail(shot + ": the computer's arrow is not drawn in " + toMemory.name().toStdString());
  if (downShare < 90)
    failures += Fail(shot + ": the memory's arrow is not drawn in " + toDisk.name().toStdString());
  return failures;
}

// Takes one popup through three states in turn: recording, waiting between periods, and done. The
// later pictures build on properties set for the earlier ones, so the blocks cannot be reordered
// freely. It returns early where the following steps would have nothing to work on, and otherwise
// adds up the failures. The popup is left open for the functions that follow.
int ShootDashboard(CScene& scene, QQuickItem* moduleView, QObject* popup, LiveDocumentStandIn* document,
                   ImageViewTestSupport& support)
{
  int failures = 0;
  RecorderStandIn* recorder = document->recorder();
  RecordSettingsModel* settings = recorder->settingsModel();
  RecordStatusModel* status = recorder->statusModel();
  settings->setProperty("recordMode", RecordSettingsModel::TO_DISK);
  settings->setProperty("startCondition", RecordSettingsModel::START_REMOTE_TRIGGER);
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_NUM_FRAMES);
  // Two rates for two streams; the loop below reads entries 0 and 1 of the stream list.
  status->setStreamRates({60.0, 30.0});
  auto* streams = qobject_cast<ObjectListModel*>(status->streams());
  for (int i = 0; i < 2; ++i) {
    QObject* stream = streams->at(i);
    // The four rates differ slightly, so the picture shows which figure landed in which label.
    // Stream 0 measures 59.96 and stream 1 half of that, 29.98.
    stream->setProperty("measuredFrameRate", 59.96 / (i + 1));
    stream->setProperty("writeRate", 59.94 / (i + 1));
    stream->setProperty("frameRate", 59.9 / (i + 1));
    stream->setProperty("periodicFrameRate", 59.8 / (i + 1));
  }
  status->setProperty("filename", QStringLiteral("/data/runs/Stand-in camera 0001.obx"));
  // The buttons are clicked in the order a recording needs them, and the first one that cannot be
  // clicked ends the function.
  for (const char* button : {"prepareButton", "armButton", "recordButton"})
    if (!scene.Click(FindFirstItem(moduleView, QLatin1String(button))))
      return Fail(std::string("recordinfo-dashboard: no ") + button);
  // The scene has not set the status itself up to here, so RECORDING can only be the result of the
  // clicks. From here on it sets the status directly.
  if (status->m_status != RecordStatusModel::RECORDING)
    return Fail("recordinfo-dashboard: the record button did not start the recording");
  // Set once the recording runs: acquireProgress feeds the disk bar and queueFullPercent the
  // memory bar.
  status->setProperty("acquireProgress", 0.5);
  status->setProperty("queueFullPercent", 0.3);
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordInfoButton"))) || !WaitOpened(popup, 5000))
    return Fail("the record information button did not open its popup");
  QQuickItem* item = DialogItem(popup, QStringLiteral("recordInfoModuleItem"));
  if (!item)
    return Fail("the popup holds no record information");
  const QColor green(0x00, 0xcc, 0x00), yellow(0xfe, 0xfe, 0x00), white(0xff, 0xff, 0xff);

  {
    const std::string shot = "recordinfo-dashboard-recording.png";
    scene.MoveAway();
    QTest::qWait(300);
    // The checks below read this one picture but take the items' places from the live window, so
    // nothing may move between the shot and the checks.
    const QImage picture = scene.Shot(QString::fromStdString(shot));
    QQuickItem* statusLabel = FindFirstItem(item, QStringLiteral("cameraStatusLabel"));
    if (!statusLabel || statusLabel->property("text").toString() != QStringLiteral("Acquiring"))
      failures += Fail(shot + ": the status does not read Acquiring");
    failures += CheckArrowColours(picture, item, green, green, green, shot);
    failures += CheckArrowJoins(item, shot);
    failures += CheckBarFill(picture, FindFirstItem(item, QStringLiteral("diskProgressBar")), QColor(0x17, 0x80, 0xec),
                             "disk bar", shot);
    failures += CheckBarFill(picture, FindFirstItem(item, QStringLiteral("ramBorderedProgressBar")), green, "memory bar",
                             shot);
    failures += CheckWhole(item, "cameraFrameRatelabel", shot);
    failures += CheckWhole(item, "secondLineDiskDetailsLabel", shot);
  }
  {
    // Between two periods the buffer before the trigger fills.
    const std::string shot = "recordinfo-dashboard-pretrigger.png";
    settings->setProperty("pretriggerEnabled", true);
    settings->setProperty("periodic", true);
    // The recorder's flag and the status are separate properties. Both have to change to show the
    // state between two periods: the recorder not recording while the status waits.
    recorder->setProperty("recording", false);
    status->setProperty("pretriggerBufferFullPercent", 0.4);
    status->setProperty("status", RecordStatusModel::WAITING);
    scene.MoveAway();
    QTest::qWait(300);
    const QImage picture = scene.Shot(QString::fromStdString(shot));
    // Nothing goes to the disk while the buffer fills, so the memory's arrow is expected in white
    // while the two before it are yellow.
    failures += CheckArrowColours(picture, item, yellow, yellow, white, shot);
    // The same bar item as in the recording picture, now showing the pre-trigger buffer's figure
    // in yellow instead of the queue's in green.
    failures += CheckBarFill(picture, FindFirstItem(item, QStringLiteral("ramBorderedProgressBar")), yellow,
                             "pre-trigger bar", shot);
    QQuickItem* role = FindFirstItem(item, QStringLiteral("firstLineRamDetailsLabel"));
    if (!role || role->property("text").toString() != QStringLiteral("Pre-Trigger Buffer"))
      failures += Fail(shot + ": the memory does not name its pre-trigger buffer");
  }
  {
    // Done, over a budget whose figures draw every segment.
    const std::string shot = "recordinfo-dashboard-periodic.png";
    settings->setProperty("pretriggerEnabled", false);
    status->setProperty("pretriggerMemoryUsedGiB", 2.0);
    status->setProperty("expectedMemoryUsageGiB", 10.0);
    status->setProperty("expectedPosttriggerMemoryUsageGiB", 3.0);
    // The figures agree with one another: 90 seconds at 60 frames a second give 5400 frames, and
    // ten such periods give 54000. The times below fit too: 10:00:00 to 12:01:30 is the 02:01:30
    // of the whole series.
    status->setProperty("totalFramesAcquired", 5400);
    status->setProperty("periodicTotalFramesAcquired", 54000);
    status->setDroppedFramesText(QStringLiteral("3"));
    // The largest unsigned 64-bit number, 20 digits, puts the widest possible count into the
    // series column.
    status->setPeriodicDroppedFramesText(QStringLiteral("18446744073709551615"));
    status->setProperty("periodicSamplesAcquired", 10);
    status->setProperty("periodicNumSamples", 10);
    support.setStatusTimes(status, {{QStringLiteral("endTime"), QStringLiteral("2027-01-01T12:01:30.000")},
                                    {QStringLiteral("periodicStartTime"), QStringLiteral("2027-01-01T10:00:00.000")},
                                    {QStringLiteral("periodicEndTime"), QStringLiteral("2027-01-01T12:01:30.000")},
                                    {QStringLiteral("totalDuration"), QStringLiteral("00:01:30.000")},
                                    {QStringLiteral("periodicTotalDuration"), QStringLiteral("02:01:30.000")}});
    status->setProperty("status", RecordStatusModel::DONE);
    MemoryBudgetStandIn* budget = support.newMemoryBudget({{QStringLiteral("totalGiB"), 64.0},
                                                           {QStringLiteral("usableGiB"), 40.0},
                                                           {QStringLiteral("inUseGiB"), 16.0},
                                                           {QStringLiteral("safetyGiB"), 4.0}});
    QQuickItem* legend = FindFirstItem(item, QStringLiteral("memoryUsageGridLayout"));
    if (!legend)
      return failures + Fail(shot + ": no memory legend");
    // Fixed figures instead of the computer's own memory, so that the place of a segment on the
    // bar can be worked out below.
    legend->setProperty("memoryBudget", QVariant::fromValue<QObject*>(budget));
    QQuickItem* scroll = FindFirstItem(item, QStringLiteral("dashboardScrollView"));
    QQuickItem* flickable = scroll ? scroll->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!flickable)
      return failures + Fail(shot + ": the Dashboard does not scroll");
    // Lets the page take its new height from the period column and the legend before WheelToEnd
    // measures it.
    QTest::qWait(200);
    const double end = WheelToEnd(scene, scroll, flickable);
    std::printf("%s: scrolled to %.1f of %.1f\n", shot.c_str(), flickable->property("contentY").toDouble(), end);
    scene.MoveAway();
    QTest::qWait(300);
    const QImage picture = scene.Shot(QString::fromStdString(shot));
    for (const char* name : {"periodicHeaderGridLayout", "framesAcquiredPeriodicLabel", "periodCountPeriodicLabel",
                             "endTimePeriodicLabel", "safetyLegendLabel", "recordingLegendLabel"})
      failures += CheckWhole(item, name, shot);
    // From the left: pre-trigger, recording, post-trigger, usable, the track;
    // from the right: in use, safety.
    QQuickItem* bar = FindFirstItem(item, QStringLiteral("memoryBarItem"));
    // The picture shows just the part of the page inside the scroll view. Without this check, a
    // bar scrolled out of it would have its colours read from whatever else is drawn at that
    // place.
    if (!bar || !ItemSceneRect(scroll).contains(ItemSceneRect(bar)))
      return failures + Fail(shot + ": the memory bar is not on the page");
    // The places are GiB on the bar's scale of 64. The point 1 lies within the 2 of pre-trigger, 6
    // below the expected 10, and 10.5 within the 3 after it. 30 is below the usable 40. Counted
    // from the right, 16 in use begin at 48 and 4 of safety at 60, so 45 falls on the bare track,
    // 55 on in use and 62 on safety.
    const struct
    {
      double at;
      QColor colour;
      const char* name;
    } order[] = {{1, QColor(0xE0, 0x66, 0x66), "pre-trigger"}, {6, QColor(0x00, 0x9E, 0x0F), "recording"},
                 {10.5, QColor(0x2B, 0x78, 0xE4), "post-trigger"}, {30, QColor(0x43, 0x67, 0x43), "usable"},
                 {45, QColor(0x48, 0x48, 0x4F), "track"}, {55, QColor(0x99, 0x99, 0xFF), "in use"},
                 {62, QColor(0xFF, 0x99, 0x00), "safety"}};
    for (const auto& segment : order) {
      // On a bar 640 wide, the recording's point 6 lands 60 pixels from the left, halfway down the
      // bar.
      const QPointF p = bar->mapToScene(QPointF(bar->width() * segment.at / 64, bar->height() / 2));
      const QRect spot(int(p.x()) - 1, int(p.y()) - 1, 3, 3);
      // The whole 3 by 3 spot must match, so a point that touches a segment's edge fails.
      if (PixelsNear(picture, spot, segment.colour, 30) < 9)
        failures += Fail(shot + ": the " + segment.name + " segment is not in its place");
    }
  }
  // Back at rest for the overview.
  status->setProperty("status", RecordStatusModel::NOT_STARTED);
  // Together with the status this leaves a plain, unstarted recording for ShootRecordInfoBars,
  // which sets neither property back itself before its picture. The pre-trigger was already
  // switched off for the last picture.
  settings->setProperty("periodic", false);
  return failures;
}

// The fill of a bordered bar: how many pixels of its left half (inside
// its 2 px border) are near the colour.
int BarFill(const QImage& picture, QQuickItem* bar, const QColor& colour)
{
  const QRect r = ItemSceneRect(bar).toRect();
  // The strip is a quarter of the bar's width and three rows high, starting 3 pixels in to clear
  // the border. The highest possible count is therefore width / 4 * 3, which is 150 for a bar 200
  // wide. A figure below about a quarter would not fill it.
  return PixelsNear(picture, QRect(r.left() + 3, r.top() + r.height() / 2 - 1, r.width() / 4, 3), colour, 40);
}

// Sets the status directly instead of clicking the buttons, and uses fuller bars than
// ShootDashboard: 0.6 for memory and 0.8 for disk. Both are well past the quarter that BarFill
// samples. The popup must already be open on its Dashboard.
int ShootRecordInfoBars(CScene& scene, QObject* popup, QQuickItem* item, LiveDocumentStandIn* document)
{
  const std::string shot = "record-info-bars-standin.png";
  RecordSettingsModel* settings = document->recorder()->settingsModel();
  RecordStatusModel* status = document->recorder()->statusModel();
  settings->setProperty("recordMode", int(RecordSettingsModel::TO_DISK));
  settings->setProperty("stopCondition", int(RecordSettingsModel::STOP_NUM_FRAMES));
  status->setProperty("queueFullPercent", 0.6);
  status->setProperty("acquireProgress", 0.8);
  // The tag-like characters in the name let the picture show whether it is displayed as plain
  // text.
  status->setProperty("filename", QStringLiteral("/data/runs/<b>take<b> 0001.obx"));
  status->setProperty("status", int(RecordStatusModel::RECORDING));
  QQuickItem* ramBar = item ? FindVisibleItem(item, QStringLiteral("ramBorderedProgressBar")) : nullptr;
  QQuickItem* diskBar = item ? FindVisibleItem(item, QStringLiteral("diskProgressBar")) : nullptr;
  QQuickItem* ramIcon = item ? FindVisibleItem(item, QStringLiteral("ramStatusIcon")) : nullptr;
  QQuickItem* diskIcon = item ? FindVisibleItem(item, QStringLiteral("diskStatusIcon")) : nullptr;
  if (!ramBar || !diskBar || !ramIcon || !diskIcon)
    return Fail(shot + ": the Dashboard shows no bars and markers");
  scene.MoveAway();
  QTest::qWait(600);
  const QImage picture = scene.Shot(QString::fromStdString(shot));
  int failures = 0;
  // The same product as the pixel count of BarFill's strip, with the same integer rounding. It is
  // taken from the memory bar and used for both, so the two bars are expected to be equally wide.
  const int probe = ItemSceneRect(ramBar).toRect().width() / 4 * 3;
  const int green = BarFill(picture, ramBar, QColor(0x00, 0xcc, 0x00));
  const int blue = BarFill(picture, diskBar, QColor(0x17, 0x80, 0xec));
  std::printf("%s: memory bar %d/%d green, disk bar %d/%d blue\n", shot.c_str(), green, probe, blue, probe);
  if (green < probe * 9 / 10)
    failures += Fail(shot + ": the memory bar is not filled green");
  if (blue < probe * 9 / 10)
    failures += Fail(shot + ": the disk bar is not filled blue");
  // The fill stops at the figure: the bar's last tenth is the black well.
  const QRect disk = ItemSceneRect(diskBar).toRect();
  // On a disk bar 200 wide the strip covers pixels 179 to 188. A fill of 80% ends near 160, and
  // the border starts further right, so none of these pixels may be blue.
  const QRect tail(disk.right() - disk.width() / 10, disk.top() + disk.height() / 2 - 1, disk.width() / 20, 3);
  if (PixelsNear(picture, tail, QColor(0x17, 0x80, 0xec), 40) > 0)
    failures += Fail(shot + ": the disk bar is filled past 80%");
  for (QQuickItem* icon : {ramIcon, diskIcon}) {
    if (!FindVisibleItem(icon, QStringLiteral("progressDots")))
      failures += Fail(shot + ": a stage's marker shows no running dots");
    // The comparison pairs a marker with its own bar, the memory marker with the memory bar and
    // the disk marker with the disk bar. Touching is allowed, overlapping is not.
    if (ItemSceneRect(icon).left() < ItemSceneRect(icon == ramIcon ? ramBar : diskBar).right())
      failures += Fail(shot + ": a marker is not right of its bar");
  }
  if (!PopupRect(popup).contains(ItemSceneRect(diskIcon)))
    failures += Fail(shot + ": the disk marker is outside the popup");
  // Stops the running markers before the other tabs are photographed.
  status->setProperty("status", int(RecordStatusModel::NOT_STARTED));
  return failures;
}

// Fills the overview with texts of chosen lengths, some that must fit and some that must be cut,
// then measures boxes, borders and labels on the page scrolled to its end. It needs the open popup
// and leaves it on this tab.
int ShootSettingsOverview(CScene& scene, QQuickItem* popupItem, RecordSettingsModel* settings)
{
  const std::string shot = "recordinfo-settings-overview.png";
  int failures = 0;
  settings->setProperty("periodic", true);
  settings->setProperty("periodicNumSamples", 12);
  settings->setProperty("pretriggerEnabled", true);
  // The mode text is too long for its box and must end cut, while the long pre-trigger text must
  // shrink to its line. The short ones must stay whole. The tags in the start condition are there
  // to be seen in the picture as they are drawn.
  settings->setDescriptions(
      {{QStringLiteral("recordModeString"),
        QStringLiteral("To memory first, then to disk, with every frame of both streams kept until the buffer is "
                       "written out at the end of each period of the series, whatever the disk's speed")},
       {QStringLiteral("startConditionDetailsString"), QStringLiteral("<b>remote</b> input 2, rising edge")},
       {QStringLiteral("stopConditionDetailsString"), QStringLiteral("after 00:01:30")},
       {QStringLiteral("pretriggerString"),
        QStringLiteral("5 seconds of frames at the full camera rate of one hundred and twenty hertz")},
       {QStringLiteral("pretriggerDetailsString"), QStringLiteral("600 frames")},
       {QStringLiteral("posttriggerString"), QStringLiteral("Off")}});
  settings->setProperty("startCondition", 2);
  settings->setProperty("stopCondition", 2);
  // The texts the root's refreshes would write: a recorded file of a long
  // name, and a next file's name wider than its cell.
  QQuickItem* last = FindFirstItem(popupItem, QStringLiteral("lastFilenameLabel"));
  QQuickItem* video = FindFirstItem(popupItem, QStringLiteral("recordingFilenamePreviewLabel"));
  if (!last || !video)
    return Fail(shot + ": no file name labels");
  // Written straight into the labels, after the settings have changed, so that a refresh caused by
  // those changes does not replace the texts.
  last->setProperty("text", QStringLiteral("Stand-in camera 2027-01-01 12-00-00 series of twelve periods with both "
                                           "streams, first take of the afternoon, kept for the long run.obx + "
                                           "Stand-in camera visible.obx"));
  video->setProperty("text", QStringLiteral("Standin_camera_20270101_120000_0001_with_a_long_suffix_end"));

  if (!scene.Click(TabButton(popupItem, 1)))
    return Fail(shot + ": no Settings Overview tab");
  scene.MoveAway();
  QTest::qWait(300);
  // The page's top is kept as a picture to look at; the checks below use the second one, taken at
  // the end of the page.
  scene.Shot(QStringLiteral("recordinfo-settings-overview-top.png"));
  // Scrolled to its end with the wheel, as a user reads the file names.
  QQuickItem* scroll = FindFirstItem(popupItem, QStringLiteral("settingsOverviewScrollView"));
  QQuickItem* flickable = scroll ? scroll->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!flickable)
    return Fail(shot + ": the overview does not scroll");
  const double end = WheelToEnd(scene, scroll, flickable);
  // Here reaching the end is itself a check, since the file names stand at the bottom of the page.
  if (std::abs(flickable->property("contentY").toDouble() - end) >= 1)
    failures += Fail(shot + ": the wheel did not scroll the overview to its end");
  std::printf("%s: scrolled to %.1f of %.1f (content %.1f, grid %.1f high)\n", shot.c_str(),
              flickable->property("contentY").toDouble(), end, flickable->property("contentHeight").toDouble(),
              FindFirstItem(popupItem, QStringLiteral("settingsOverviewGridLayout"))->height());
  scene.MoveAway();
  QTest::qWait(300);
  const QImage picture = scene.Shot(QString::fromStdString(shot));

  const QRect mode = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("modeSection"))).toRect();
  const QRect start = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("startConditionSection"))).toRect();
  const QRect stop = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("stopConditionSection"))).toRect();
  const QRect pre = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("preTriggerSection"))).toRect();
  const QRect post = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("postTriggerSection"))).toRect();
  const QRect previous = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("previousFileSection"))).toRect();
  {
    const QRectF m = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("modeSection")));
    const QRectF g = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("settingsOverviewGridLayout")));
    const QRectF a = ItemSceneRect(FindFirstItem(popupItem, QStringLiteral("recordInfoPanelArea")));
    std::printf("%s: mode at %.2f,%.2f; grid at %.2f,%.2f; panel area at %.2f,%.2f\n", shot.c_str(), m.x(), m.y(),
                g.x(), g.y(), a.x(), a.y());
  }
  std::printf("%s: mode %d..%d, start %d..%d, stop %d..%d, pre %d..%d (h %d), post %d..%d\n", shot.c_str(), mode.left(),
              mode.right(), start.left(), start.right(), stop.left(), stop.right(), pre.left(), pre.right(),
              pre.height(), post.left(), post.right());
  // Two half boxes of 285 and a gap of 5 make up the full 575. The widths must be exact, while the
  // edges may differ by one pixel because the rectangles are rounded from fractional places.
  if (mode.width() != 575 || start.width() != 285 || std::abs(start.left() - mode.left()) > 1 ||
      std::abs(stop.right() - mode.right()) > 1 || std::abs(pre.left() - mode.left()) > 1 ||
      std::abs(post.right() - mode.right()) > 1 || std::abs(previous.left() - mode.left()) > 1)
    failures += Fail(shot + ": the boxes' edges do not line up");
  if (pre.height() != 130 || post.height() != 130)
    failures += Fail(shot + ": the trigger boxes are not 130 high");
  // Each box's left border drawn in its grey, down its middle third.
  const char* const boxNames[] = {"mode",        "start condition", "stop condition",
                                  "pre-trigger", "post-trigger",    "previous file"};
  int boxIndex = 0;
  const QRect shown = ItemSceneRect(scroll).toRect();
  for (const QRect& box : {mode, start, stop, pre, post, previous}) {
    // A box partly outside the scroll view is not whole in the picture, so its border is not
    // judged. The index still has to move on, or the following boxes would be reported under the
    // wrong names.
    if (!shown.contains(box)) {
      ++boxIndex;
      continue;
    }
    // One pixel wide and a third of the box high, which keeps clear of the corners. For a box 130
    // high that is 43 pixels, of which 32 must be grey. The tolerance of 10 is tighter than
    // elsewhere, because a dark grey is easily taken for a dark ground.
    const QRect edge(box.left(), box.top() + box.height() / 3, 1, box.height() / 3);
    const int grey = PixelsNear(picture, edge, QColor(0x33, 0x33, 0x33), 10);
    if (grey < edge.height() * 3 / 4)
      failures += Fail(shot + ": the " + boxNames[boxIndex] + " box's border is not drawn (" + std::to_string(grey) +
                       " of " + std::to_string(edge.height()) + ")");
    ++boxIndex;
  }
  for (const char* name :
       {"sectionHeader", "startConditionLabel", "startConditionDetailsLabel", "stopConditionDetailsLabel",
        "lineOneOfPeriodicLabel", "lineTwoOfPeriodicLabel", "preTrigLabel", "preTrigDetailsLabel", "postTrigLabel"})
    failures += CheckWhole(popupItem, name, shot);
  QQuickItem* preLabel = FindFirstItem(popupItem, QStringLiteral("preTrigLabel"));
  QQuickItem* modeLabel = FindFirstItem(popupItem, QStringLiteral("modeLabel"));
  std::printf("%s: mode cut %d, previous file cut %d, next video file cut %d, pre-trigger line %.1f px high\n",
              shot.c_str(), Truncated(modeLabel), Truncated(last), Truncated(video),
              preLabel ? preLabel->property("paintedHeight").toDouble() : -1.0);
  // The reverse of CheckWhole: these texts are longer than their space, so one that is not cut
  // means that the label has grown or runs over its box.
  if (!Truncated(modeLabel) || !Truncated(last))
    failures += Fail(shot + ": the long mode and file texts are not cut at their end");
  // The truncated flag alone would also hold for a name wrapped over several lines and then cut,
  // so the line count is checked as well.
  if (!Truncated(video) || video->property("lineCount").toInt() != 1)
    failures += Fail(shot + ": the next file's name is not one elided line");
  // The painted height is that of the drawn text, which can exceed the label's own height without
  // the label being marked as cut. Together with the CheckWhole above, this shows that the text
  // was shrunk to fit.
  if (preLabel && preLabel->property("paintedHeight").toDouble() > preLabel->height() + 0.5)
    failures += Fail(shot + ": the pre-trigger text does not fit its line");
  return failures;
}

int ShootShowHide(CScene& scene, QObject* popup, QQuickItem* popupItem)
{
  const std::string shot = "recordinfo-showhide.png";
  int failures = 0;
  if (!scene.Click(TabButton(popupItem, 2)))
    return Fail(shot + ": no Show/Hide tab");
  scene.MoveAway();
  QTest::qWait(300);
  scene.Shot(QString::fromStdString(shot));
  // Switches and labels must lie wholly within the popup's rectangle. The labels are then also
  // checked for cut text, which their place alone does not show.
  const QRectF inside = PopupRect(popup);
  for (const char* name :
       {"showWhenRecBeginsSwitch", "hideWhenRecEndsSwitch", "showWhenRecBeginsLabel", "hideWhenRecEndsLabel"}) {
    QQuickItem* item = FindFirstItem(popupItem, QLatin1String(name));
    const QRectF r = ItemSceneRect(item);
    if (!item || !item->isVisible() || !inside.contains(r))
      failures += Fail(shot + ": " + name + " is not whole inside the popup");
  }
  failures += CheckWhole(popupItem, "showWhenRecBeginsLabel", shot);
  failures += CheckWhole(popupItem, "hideWhenRecEndsLabel", shot);
  return failures;
}

int ShootDisconnected(CScene& scene, ImageryViewModuleModel* ivModule, QObject* popup)
{
  const std::string shot = "recordinfo-disconnected.png";
  QQuickItem* popOut = DialogItem(popup, QStringLiteral("recordInfoPopOutButton"));
  // A successful pop-out puts the backend into framing, the state in which a new module waits for
  // its place. Checking this tells a click that did nothing from one that worked.
  if (!scene.Click(popOut) || !scene.backend()->newModuleFramingInProgress())
    return Fail(shot + ": the popup did not pop out");
  WaitVisible(popup, false);
  QQuickItem* right = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // The placing button may appear some time after framing begins, so it is looked up again
        // until it is found or 3 seconds have passed.
        right = scene.Item(QStringLiteral("placeModuleAsNewOnRightButton"));
        return right != nullptr;
      },
      3000);
  if (!scene.Click(right) || scene.backend()->newModuleFramingInProgress())
    return Fail(shot + ": the module was not placed");
  (void)ivModule;

  const QString path = QDir(scene.files()).filePath(QStringLiteral("recordinfo.obxwsp"));
  Workspace* workspace = scene.backend()->workspace();
  if (!workspace->save(path))
    return Fail(shot + ": the workspace was not saved");
  // Empties the window before the file is opened, so that a module found afterwards comes from the
  // saved workspace and is not the one just placed.
  workspace->newUntitled();
  QTest::qWait(300);
  if (!workspace->open(path, false))
    return Fail(shot + ": the workspace did not open");
  RecordInfoModuleModel* restored = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // Goes through the modules of the frames until FrameAt returns null. A module counts once
        // it has a view, and the wait goes on until that view has a width, because the
        // measurements below need a laid-out panel.
        Frame* frame = nullptr;
        for (int f = 0; (frame = scene.FrameAt(f)) != nullptr; ++f)
          for (int m = 0; m < frame->modules()->size(); ++m)
            if (auto* r = qobject_cast<RecordInfoModuleModel*>(frame->modules()->at(m)); r && r->view())
              restored = r;
        return restored != nullptr && restored->view()->width() > 0;
      },
      20000);
  if (!restored)
    return Fail(shot + ": the record information module did not come back");
  QQuickItem* moduleView = restored->view();
  QQuickItem* overlay = FindFirstItem(moduleView, QStringLiteral("connectionFailedRectangle"));
  QQuickItem* panel = FindFirstItem(moduleView, QStringLiteral("connectionFailedPanel"));
  if (!overlay || !overlay->isVisible() || !panel)
    return Fail(shot + ": the restored module shows no disconnected panel");
  scene.MoveAway();
  QTest::qWait(400);
  const QImage picture = scene.Shot(QString::fromStdString(shot));
  int failures = 0;
  const QRect view = ItemSceneRect(moduleView).toRect();
  const QRect p = ItemSceneRect(panel).toRect();
  std::printf("%s: module %d,%d %dx%d, panel %d,%d %dx%d\n", shot.c_str(), view.x(), view.y(), view.width(),
              view.height(), p.x(), p.y(), p.width(), p.height());
  // QRect's right and bottom are the last pixels inside, which cancels out when both sides use
  // them. In a module 800 wide, from 0 to 799, the panel must run from 15 to 784.
  if (p.left() - view.left() != 15 || p.top() - view.top() != 15 || view.right() - p.right() != 15 ||
      view.bottom() - p.bottom() != 15)
    failures += Fail(shot + ": the panel does not leave a 15-pixel band");
  // The orange border on every side, none of it in the band outside.
  const QColor orange(0xff, 0x6a, 0x00);
  const int along = p.height() / 2;
  const QRect leftBorder(p.left() + 1, p.top() + p.height() / 4, 3, along);
  const QRect topBorder(p.left() + p.width() / 4, p.top() + 1, p.width() / 2, 3);
  // Ten pixels wide from 2 pixels inside the module, so it covers 2 to 11 of the 15-pixel band and
  // touches neither the module's edge nor the panel's border.
  const QRect band(view.left() + 2, view.top() + view.height() / 4, 10, along);
  const int leftOrange = PixelsNear(picture, leftBorder, orange, 30);
  const int topOrange = PixelsNear(picture, topBorder, orange, 30);
  // A wider tolerance than for the border itself, so that a fainter orange spilling into the band
  // is found too.
  const int bandOrange = PixelsNear(picture, band, orange, 60);
  std::printf("%s: orange %d/%d left, %d/%d top, %d in the band\n", shot.c_str(), leftOrange,
              leftBorder.width() * leftBorder.height(), topOrange, topBorder.width() * topBorder.height(), bandOrange);
  if (leftOrange < leftBorder.width() * leftBorder.height() * 9 / 10 ||
      topOrange < topBorder.width() * topBorder.height() * 9 / 10 || bandOrange > 0)
    failures += Fail(shot + ": the orange border is not inside its band");
  QQuickItem* name = FindFirstItem(moduleView, QStringLiteral("connectionFailedModuleNameText"));
  if (!name || name->property("text").toString() != restored->name())
    failures += Fail(shot + ": the panel does not name the module");
  for (const char* text :
       {"connectionFailedModuleNameText", "typeOfSourceErrorMessageText", "connectionFailedHintText"})
    failures += CheckWhole(moduleView, text, shot);
  QQuickItem* close = FindFirstItem(moduleView, QStringLiteral("connectionFailedCloseModuleButton"));
  if (!close || !close->isVisible() || !p.contains(ItemSceneRect(close).toRect()))
    failures += Fail(shot + ": Close Module is not on the panel");
  return failures;
}

// The order matters. The Dashboard comes first because it clicks the image view's buttons and
// opens the popup that the next three functions use. The disconnected picture comes last because
// it turns the popup into a module and replaces the workspace.
int ShootRecordInfo(CScene& scene)
{
  int failures = 0;
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = AddReadyCameraView(scene, support, QStringLiteral("Stand-in camera"));
  if (!module)
    return 1;
  auto* document = qobject_cast<LiveDocumentStandIn*>(module->documentModel());
  QQuickItem* moduleView = module->view();
  QObject* popup = LoadedViewPopup(moduleView, "recordInfoPopup");
  if (!popup)
    return 1;
  failures += ShootDashboard(scene, moduleView, popup, document, support);
  // The popup should still be open from ShootDashboard, so a short wait is enough. This also ends
  // the scene when that function returned before opening it.
  if (!WaitOpened(popup, 100))
    return failures + Fail("the record information popup is not open");
  QQuickItem* popupItem = DialogItem(popup, QStringLiteral("recordInfoModuleItem"));
  if (!popupItem)
    return Fail("the popup holds no record information");
  failures += ShootRecordInfoBars(scene, popup, popupItem, document);
  failures += ShootSettingsOverview(scene, popupItem, document->recorder()->settingsModel());
  failures += ShootShowHide(scene, popup, popupItem);
  failures += ShootDisconnected(scene, module, popup);
  // The camera's views go before its document.
  scene.backend()->workspace()->newUntitled();
  // Runs the event loop so that views marked for later deletion are gone before support is
  // destroyed on return.
  QTest::qWait(300);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("recordinfo", ShootRecordInfo, 1600, 1000, kShootWait);
