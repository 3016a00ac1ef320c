// Photographs the record settings dialog of a camera's image view in the
// application window under an X server of its own, over the test-only
// stand-in camera document (cameras are not part of this program):
//   qorapp_shots recordsettings <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. The record settings button of the stand-in camera's view opens the
//    dialog; its File Handling page is scrolled to the two file-name
//    sections, both open, the video one warning that its name will not
//    change: recordsettings-filehandling.png. Checks: every tab's label
//    lies inside its button (the long ones wrapped or shrunk), the selected
//    tab's stripe is drawn blue, the warning's yellow frame shows.
// 2. "Lumora Sync Directory" picked for the videos: the client's state
//    message in orange in both destination blocks and Save disabled:
//    recordsettings-cloudsync.png. Checks: the message drawn, Save's face
//    fainter than Cancel's.
// 3. Back to "Custom Directory", the video actions button's popup:
//    recordsettings-actions-popup.png, the popup as wide as the page's
//    column, under its row and inside the window, the blue bar under its
//    button. Cancel then reverts the settings.
// 4. Opened again on "Start, Stop, & Periodic Options": one recording, a
//    remote-trigger start and a duration stop:
//    recordsettings-startstop-once.png. Then "Record periodically using
//    intervals", one file per recording, five intervals:
//    recordsettings-startstop-periodic.png. Checks: the arrows meet their
//    glyphs, the file text under the multiple-files icon, the diagram inside
//    its page with the scrolling column below it, the condition boxes'
//    texts not clipped, the total duration drawn in green.
// 5. Opened again with two streams at 30 and 9 Hz: "Pre-trigger Buffer",
//    its switch on, "Use a limited frame rate" and 20 typed:
//    recordsettings-pretrigger-invalid.png. Checks: orange on the tab's
//    border and the diagram's outline, the orange notice, Save disabled,
//    the diagram's texts inside their boxes. Then 8 typed and Save: the
//    settings keep the buffer. Opened again on "Post-trigger Buffer", which
//    is off: recordsettings-posttrigger-off.png, the cross line drawn under
//    the frame and the title "Post-trigger (Off)". Then "Performance" under
//    a manual stop: recordsettings-performance.png, record to memory
//    disabled with the gold note.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTime>

#include <chrono>
#include <cstdio>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

// The mean brightness (0 to 255) of the rectangle's pixels.
double MeanBrightness(const QImage& image, const QRect& rect)
{
  const QRect area = rect.intersected(image.rect());
  if (area.isEmpty())
    return 0.0;
  double sum = 0.0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      sum += qGray(image.pixel(x, y));
  return sum / (double(area.width()) * area.height());
}

// Scrolls the File Handling page so that the item's top lies `margin`
// pixels below the page's top (as far as the page goes).
void ScrollPageTo(QObject* dialog, QQuickItem* item, double margin)
{
  QQuickItem* page = DialogItem(dialog, QStringLiteral("fileOptionsScrollView"));
  auto* flick = page ? page->property("contentItem").value<QQuickItem*>() : nullptr;
  auto* content = flick ? flick->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!content || !item)
    return;
  const double y = item->mapToItem(content, QPointF(0, 0)).y() - margin;
  const double most = flick->property("contentHeight").toDouble() - flick->height();
  flick->setProperty("contentY", std::max(0.0, std::min(y, most)));
}

// Opens the combo box's list with a click and clicks its entry.
bool Pick(CScene& scene, QQuickItem* combo, int index)
{
  if (!scene.Click(combo))
    return false;
  auto* popup = combo->property("popup").value<QObject*>();
  if (!WaitOpened(popup, 3000))
    return false;
  auto* list = popup->property("contentItem").value<QQuickItem*>();
  QQuickItem* entry = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
            return entry != nullptr;
          },
          3000))
    return false;
  scene.WaitForFrame();
  return scene.Click(entry) && WaitVisible(popup, false, 3000);
}

// Whether the combo box's shown text fits its text area.
bool ComboTextFits(QQuickItem* combo)
{
  auto* text = combo ? combo->property("contentItem").value<QQuickItem*>() : nullptr;
  return text && text->implicitWidth() <= text->width() + 0.5;
}

bool Near(double a, double b)
{
  return std::abs(a - b) <= 1.0;
}

// The start and stop page in its two arrangements.
int ShootStartStop(CScene& scene, QObject* dialog, RecordSettingsModel* settings)
{
  int failures = 0;
  QQuickItem* tab = DialogItem(dialog, QStringLiteral("settingsKindButton1"));
  if (!scene.Click(tab) || !QTest::qWaitFor([dialog] { return DialogItem(dialog, QStringLiteral("startStopPage"))->isVisible(); }, 3000))
    return Fail("the start and stop tab did not show its page");
  settings->setProperty("startCondition", RecordSettingsModel::START_REMOTE_TRIGGER);
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_DURATION);
  settings->setProperty("duration", QTime(0, 0, 10));
  settings->setProperty("periodicInterval", QTime(0, 1, 0));
  settings->setProperty("periodicNumSamples", 5);
  settings->setProperty("periodicManualStop", false);
  QQuickItem* page = DialogItem(dialog, QStringLiteral("startStopPage"));
  QQuickItem* diagram = DialogItem(dialog, QStringLiteral("wpStartStopPeriodic"));
  QQuickItem* scroll = DialogItem(dialog, QStringLiteral("startStopScrollView"));
  QQuickItem* record = DialogItem(dialog, QStringLiteral("recordIcon"));
  // The shot, with the checks both arrangements share.
  const auto shoot = [&](const char* shot) {
    scene.MoveAway();
    QTest::qWait(400);
    const QImage image = scene.Shot(QString::fromLatin1(shot));
    failures += scene.CheckPopupsInside(QString::fromLatin1(shot), PopupName(dialog));
    const QRectF d = ItemSceneRect(diagram);
    const QRectF pg = ItemSceneRect(page);
    const QRectF sc = ItemSceneRect(scroll);
    std::printf("%s: diagram %.0f,%.0f %.0fx%.0f in page %.0f,%.0f %.0fx%.0f, column from %.0f\n", shot, d.x(), d.y(),
                d.width(), d.height(), pg.x(), pg.y(), pg.width(), pg.height(), sc.y());
    if (!pg.contains(d) || sc.y() < d.bottom() + 9)
      failures += Fail(std::string(shot) + ": the diagram leaves its page or the column lies under it");
    const QRect r = ItemSceneRect(record).toRect();
    const int red = PixelsNear(image, r, QColor(Qt::red), 40);
    std::printf("%s: record glyph %d red pixels\n", shot, red);
    if (red < r.width() * r.height() / 3)
      failures += Fail(std::string(shot) + ": no red record glyph");
    for (const char* name : {"startConditionCombo", "stopConditionCombo"}) {
      if (!ComboTextFits(DialogItem(dialog, QString::fromLatin1(name))))
        failures += Fail(std::string(shot) + ": clipped text in " + name);
    }
    return image;
  };

  {
    const char* shot = "recordsettings-startstop-once.png";
    const QImage once = shoot(shot);
    const QRectF down = ItemSceneRect(DialogItem(dialog, QStringLiteral("fromStartConditionToRecordDownArrow")));
    const QRectF right = ItemSceneRect(DialogItem(dialog, QStringLiteral("fromRecordToFileRightArrow")));
    const QRectF rec = ItemSceneRect(record);
    const QRectF file = ItemSceneRect(DialogItem(dialog, QStringLiteral("singleFileIcon")));
    const int arrowWhite = PixelsNear(once, right.toRect(), QColor(Qt::white), 30);
    std::printf("%s: down arrow ends %.0f over the glyph at %.0f; right arrow %.0f..%.0f to the file at %.0f, %d white\n",
                shot, down.bottom(), rec.top(), right.left(), right.right(), file.left(), arrowWhite);
    if (!Near(down.bottom() + 3, rec.top()) || right.right() > file.left() || right.left() > rec.right() + 40 ||
        arrowWhite < right.width() * 3)
      failures += Fail(std::string(shot) + ": the arrows do not meet their glyphs");
  }

  QQuickItem* periodic = DialogItem(dialog, QStringLiteral("recordPeriodicallyRadioButton"));
  if (!scene.Click(periodic) || !settings->property("periodic").toBool())
    return failures + Fail("the periodic choice was not taken");
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_DURATION);
  settings->setProperty("periodicSingleFile", false);
  {
    const char* shot = "recordsettings-startstop-periodic.png";
    const QImage image = shoot(shot);
    const QRectF elbow = ItemSceneRect(DialogItem(dialog, QStringLiteral("downRightElbowArrow")));
    const QRectF rec = ItemSceneRect(record);
    const QRectF files = ItemSceneRect(DialogItem(dialog, QStringLiteral("multipleFilesIcon")));
    QQuickItem* nameLabel = DialogItem(dialog, QStringLiteral("periodicFilenameLabel"));
    const QRectF name = ItemSceneRect(nameLabel);
    const QString text = nameLabel ? nameLabel->property("text").toString() : QString();
    std::printf("%s: elbow ends %.0f, glyph at %.0f; files icon %.0f,%.0f, its text at %.0f,%.0f \"%s\"\n", shot,
                elbow.right(), rec.left(), files.x(), files.bottom(), name.center().x(), name.top(),
                qPrintable(text.left(40)));
    if (!Near(elbow.right() + 3, rec.left()) || !Near(name.top(), files.bottom() + 5) ||
        !Near(name.center().x(), files.center().x()) || !text.startsWith(QStringLiteral("First file is\n")))
      failures += Fail(std::string(shot) + ": the elbow arrow or the file text is out of place");
    const int white = PixelsNear(image, files.toRect(), QColor(Qt::white), 30);
    if (white < 200)
      failures += Fail(std::string(shot) + ": the multiple-files icon is not drawn");
    QQuickItem* total = DialogItem(dialog, QStringLiteral("totalDurationLabel"));
    const QString totalText = total ? total->property("text").toString() : QString();
    const int green = PixelsNear(image, ItemSceneRect(total).toRect(), QColor(0x8d, 0xc6, 0x3f), 40);
    std::printf("%s: \"%s\", %d green pixels\n", shot, qPrintable(totalText), green);
    if (totalText != QStringLiteral("Duration for all intervals: 00:05:00") || green < 30)
      failures += Fail(std::string(shot) + ": the total duration is not drawn");
  }
  if (!scene.Click(DialogItem(dialog, QStringLiteral("cancelButton"))) || !WaitVisible(dialog, false, 3000))
    failures += Fail("Cancel did not close the dialog");
  return failures;
}

// The frame of a diagram: the number of pixels near `colour` along its top
// border, right of the title tab.
int TopBorderPixels(const QImage& image, QQuickItem* diagram, const QColor& colour)
{
  QQuickItem* frame = FindFirstItem(diagram, QStringLiteral("topRectangle"));
  const QRect r = ItemSceneRect(frame).toRect();
  return PixelsNear(image, QRect(r.x() + 160, r.y(), r.width() - 170, 3), colour, 40);
}

// The label's text fits its box (a shrinking label shrinks inside it, an
// own-sized one stays inside the diagram's frame).
int CheckLabelFits(QQuickItem* diagram, const char* name, const std::string& shot)
{
  QQuickItem* label = FindFirstItem(diagram, QString::fromLatin1(name));
  QQuickItem* frame = FindFirstItem(diagram, QStringLiteral("topRectangle"));
  if (!label || !frame || !label->isVisible())
    return Fail(shot + ": no " + name);
  const double w = label->property("contentWidth").toDouble();
  const double h = label->property("contentHeight").toDouble();
  const QRectF box = ItemSceneRect(label);
  const QRectF f = ItemSceneRect(frame);
  // The text sits at the box's bottom and is centred in it.
  const QRectF text(box.center().x() - w / 2, box.bottom() - h, w, h);
  std::printf("%s: %s text %.0fx%.0f in %.0fx%.0f, from %.0f,%.0f in the frame from %.0f,%.0f\n", shot.c_str(), name, w,
              h, box.width(), box.height(), text.x(), text.y(), f.x(), f.y());
  if (w > box.width() + 0.5 || h > box.height() + 0.5 || !f.adjusted(2, 2, -2, -2).contains(text))
    return Fail(shot + ": the text of " + name + " is clipped or leaves the frame");
  return 0;
}

// The performance page and the two buffer pages, reached as the user
// reaches them, with two streams at 30 and 9 Hz.
int ShootBuffers(CScene& scene, QQuickItem* moduleView, QObject* dialog, RecordSettingsModel* settings,
                 RecordStatusModel* status)
{
  int failures = 0;
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordSettingsButton"))) || !WaitOpened(dialog, 5000))
    return Fail("the record settings button did not open the dialog for the buffers");
  const QColor orange(0xff, 0x6a, 0x00);
  const auto take = [&](const std::string& shot) {
    scene.MoveAway();
    QTest::qWait(400);
    const QImage image = scene.Shot(QString::fromStdString(shot));
    failures += scene.CheckPopupsInside(QString::fromStdString(shot), PopupName(dialog));
    return image;
  };
  status->setStreamRates({30.0, 9.0});
  const auto showTab = [&](int index, const char* page) {
    return scene.Click(DialogItem(dialog, QStringLiteral("settingsKindButton%1").arg(index))) &&
           QTest::qWaitFor([&] { return DialogItem(dialog, QString::fromLatin1(page))->isVisible(); }, 3000);
  };

  // ---- The pre-trigger buffer with a limited rate above the slower stream.
  if (!showTab(3, "pretriggerPage"))
    return Fail("the pre-trigger tab did not show its page");
  if (!scene.Click(DialogItem(dialog, QStringLiteral("pretriggerEnabledSwitch"))) ||
      !scene.Click(DialogItem(dialog, QStringLiteral("pretriggerLimitedRateRadioButton"))))
    return failures + Fail("the pre-trigger switch or its limited rate could not be clicked");
  QQuickItem* rateField = DialogItem(dialog, QStringLiteral("pretriggerLimitedRateTextField"));
  scene.TypeInto(rateField, QStringLiteral("20"));
  QQuickItem* save = DialogItem(dialog, QStringLiteral("okButton"));
  {
    const std::string shot = "recordsettings-pretrigger-invalid.png";
    const QImage image = take(shot);
    QQuickItem* diagram = DialogItem(dialog, QStringLiteral("pretriggerPreview"));
    QQuickItem* tab = DialogItem(dialog, QStringLiteral("settingsKindButton3"));
    const QRect t = ItemSceneRect(tab).toRect();
    const int tabBorder = PixelsNear(image, QRect(t.x() + 8, t.bottom(), t.width() - 16, 1), orange, 40) +
                          PixelsNear(image, QRect(t.right(), t.y() + 4, 1, t.height() - 8), orange, 40);
    const int outline = TopBorderPixels(image, diagram, orange);
    QQuickItem* notice = DialogItem(dialog, QStringLiteral("pretriggerLimitRateInvalidLabel"));
    const int noticeOrange = PixelsNear(image, ItemSceneRect(notice).toRect(), orange, 60);
    std::printf("%s: rate %.1f, tab border %d orange, outline %d orange, notice %d orange, Save %s\n", shot.c_str(),
                settings->property("pretriggerRecordRate").toDouble(), tabBorder, outline, noticeOrange,
                save->isEnabled() ? "enabled" : "disabled");
    if (settings->property("pretriggerRecordRate").toDouble() != 20.0 || save->isEnabled())
      failures += Fail(shot + ": the typed rate was not taken or Save stays enabled");
    if (tabBorder < t.width() / 2 || outline < 300 || !notice->isVisible() || noticeOrange < 40)
      failures += Fail(shot + ": the tab's border, the diagram's outline or the notice is not orange");
    failures += CheckLabelFits(diagram, "pretriggerBehaviorLabel", shot);
    failures += CheckLabelFits(diagram, "startConditionLabel", shot);
  }
  // A rate the slower stream keeps up with, then Save.
  scene.TypeInto(rateField, QStringLiteral("8"));
  if (!save->isEnabled())
    failures += Fail("a valid limited rate leaves Save disabled");
  if (!scene.Click(save) || !WaitVisible(dialog, false, 3000))
    return failures + Fail("Save did not close the dialog");
  if (!settings->savedValue(QStringLiteral("pretriggerEnabled")).toBool() ||
      settings->savedValue(QStringLiteral("pretriggerRecordRate")).toDouble() != 8.0)
    failures += Fail("Save did not keep the pre-trigger buffer");

  // ---- Opened again: the post-trigger buffer off.
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordSettingsButton"))) || !WaitOpened(dialog, 5000))
    return failures + Fail("the record settings button did not open the dialog again");
  if (!showTab(4, "posttriggerPage"))
    return failures + Fail("the post-trigger tab did not show its page");
  {
    const std::string shot = "recordsettings-posttrigger-off.png";
    const QImage image = take(shot);
    QQuickItem* diagram = DialogItem(dialog, QStringLiteral("posttriggerPreview"));
    QQuickItem* canvas = FindFirstItem(diagram, QStringLiteral("posttriggerIsOffCanvas"));
    QQuickItem* frame = FindFirstItem(diagram, QStringLiteral("topRectangle"));
    QQuickItem* title = FindFirstItem(diagram, QStringLiteral("posttriggerTitleLabel"));
    const QRectF f = ItemSceneRect(frame);
    // The line from (0, H - 2) to (W, 2): white around its middle, and its
    // ends under the frame, which is drawn after it.
    const QPoint middle = f.center().toPoint();
    const int lineWhite = PixelsNear(image, QRect(middle.x() - 3, middle.y() - 3, 7, 7), QColor(Qt::white), 40);
    const auto children = diagram->childItems();
    const bool under = canvas && children.indexOf(canvas) >= 0 && children.indexOf(canvas) < children.indexOf(frame) &&
                       canvas->z() <= frame->z();
    const QString titleText = title ? title->property("text").toString() : QString();
    std::printf("%s: \"%s\", cross line %d white pixels at the middle, drawn %s the frame, main line %s\n",
                shot.c_str(), qPrintable(titleText), lineWhite, under ? "under" : "over",
                FindFirstItem(diagram, QStringLiteral("recordIcon"))->isVisible() ? "shown" : "hidden");
    if (!canvas || !canvas->isVisible() || lineWhite < 12 || !under ||
        titleText != QStringLiteral("Post-trigger (Off)") ||
        FindFirstItem(diagram, QStringLiteral("recordIcon"))->isVisible())
      failures += Fail(shot + ": the diagram is not crossed out under its frame");
  }

  // ---- The performance page under a manual stop.
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_MANUAL);
  if (!showTab(2, "performancePage"))
    return failures + Fail("the performance tab did not show its page");
  {
    const std::string shot = "recordsettings-performance.png";
    const QImage image = take(shot);
    QQuickItem* note = DialogItem(dialog, QStringLiteral("recordToMemoryNote"));
    QQuickItem* memorySwitch = DialogItem(dialog, QStringLiteral("recordToMemorySwitch"));
    const QRect n = ItemSceneRect(note).toRect();
    const int gold = PixelsNear(image, n, QColor(0xff, 0xa3, 0x00), 60);
    std::printf("%s: note %d,%d %dx%d with %d gold pixels; record to memory %s\n", shot.c_str(), n.x(), n.y(),
                n.width(), n.height(), gold, memorySwitch->isEnabled() ? "enabled" : "disabled");
    if (!note->isVisible() || gold < 40 || memorySwitch->isEnabled())
      failures += Fail(shot + ": no gold note, or record to memory is not disabled under a manual stop");
    const QRectF page = ItemSceneRect(DialogItem(dialog, QStringLiteral("performancePage")));
    for (const char* name : {"maxFramesPossibleLabel", "recordToMemoryNote", "displayRateTextField2"}) {
      if (!page.contains(ItemSceneRect(DialogItem(dialog, QString::fromLatin1(name)))))
        failures += Fail(shot + ": " + name + " leaves its page");
    }
  }
  if (!scene.Click(DialogItem(dialog, QStringLiteral("cancelButton"))) || !WaitVisible(dialog, false, 3000))
    failures += Fail("Cancel did not close the dialog");
  return failures;
}

int ShootRecordSettings(CScene& scene)
{
  int failures = 0;
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = AddReadyCameraView(scene, support, QStringLiteral("Stand-in camera 07"));
  if (!module)
    return 1;
  auto* document = qobject_cast<LiveDocumentStandIn*>(module->documentModel());
  QQuickItem* moduleView = module->view();
  QObject* dialog = LoadedViewPopup(moduleView, "recordSettingsDialog");
  if (!dialog)
    return 1;
  RecordSettingsModel* settings = document->recorder()->settingsModel();
  // A name that will not change between recordings.
  settings->setProperty("filenameUseOverwriteProtection", false);
  settings->setProperty("filenameUseCount", false);
  settings->setProperty("filenameUseTime", false);
  settings->setProperty("filenameUsePrefix", true);
  settings->setProperty("filenamePrefix", QStringLiteral("Furnace wall"));

  // ---- 1. File Handling ------------------------------------------------------
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordSettingsButton"))) || !WaitOpened(dialog, 5000))
    return failures + Fail("the record settings button did not open the dialog");
  QQuickItem* videoHeader = DialogItem(dialog, QStringLiteral("videoFilenamesSectionButton"));
  ScrollPageTo(dialog, videoHeader, 8);
  scene.MoveAway();
  QTest::qWait(400);
  const QImage fileHandling = scene.Shot(QStringLiteral("recordsettings-filehandling.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("recordsettings-filehandling.png"), PopupName(dialog));
  {
    const char* shot = "recordsettings-filehandling.png";
    for (int i = 0; i < 5; ++i) {
      QQuickItem* button = DialogItem(dialog, QStringLiteral("settingsKindButton%1").arg(i));
      QQuickItem* label = button ? FindFirstItem(button, QStringLiteral("settingsKindLabel")) : nullptr;
      if (!label) {
        failures += Fail(std::string(shot) + ": a tab has no label");
        continue;
      }
      const double width = label->property("contentWidth").toDouble();
      const double height = label->property("contentHeight").toDouble();
      const int lines = label->property("lineCount").toInt();
      std::printf("%s: tab %d label %.0fx%.0f in %.0fx%.0f, %d line(s), \"%s\"\n", shot, i, width, height,
                  button->width(), button->height(), lines, qPrintable(label->property("text").toString()));
      if (width > button->width() - 12 + 0.5 || height > button->height() - 12 + 0.5)
        failures += Fail(std::string(shot) + ": a tab's label passes its button");
      if (i == 1 && lines < 2)
        failures += Fail(std::string(shot) + ": the long tab's label is not wrapped");
    }
    QQuickItem* stripe = FindFirstItem(DialogItem(dialog, QStringLiteral("settingsKindButton0")),
                                       QStringLiteral("settingsKindStripe"));
    const QRect stripeRect = ItemSceneRect(stripe).toRect().adjusted(1, 2, -1, -2);
    const int blue = PixelsNear(fileHandling, stripeRect, QColor(0x18, 0xaa, 0xe2), 16);
    std::printf("%s: %d of %d stripe pixels blue\n", shot, blue, stripeRect.width() * stripeRect.height());
    if (!stripe || !stripe->isVisible() || blue < stripeRect.width() * stripeRect.height() * 9 / 10)
      failures += Fail(std::string(shot) + ": the selected tab's stripe is not drawn blue");
    QQuickItem* warning = DialogItem(dialog, QStringLiteral("warningVideoFilenameWillNotChangeLabel"));
    const QRect warningRect = ItemSceneRect(warning).toRect();
    const int yellow = PixelsNear(fileHandling, warningRect, QColor(Qt::yellow), 40);
    std::printf("%s: warning %d,%d %dx%d, %d yellow pixels\n", shot, warningRect.x(), warningRect.y(),
                warningRect.width(), warningRect.height(), yellow);
    if (!warning || !warning->isVisible() || yellow < warningRect.width())
      failures += Fail(std::string(shot) + ": the will-not-change warning is not drawn");
    QQuickItem* page = DialogItem(dialog, QStringLiteral("fileOptionsScrollView"));
    QQuickItem* snapshotHeader = DialogItem(dialog, QStringLiteral("snapshotFilenamesSectionButton"));
    const QRectF pageRect = ItemSceneRect(page);
    if (!pageRect.contains(ItemSceneRect(videoHeader)) || !pageRect.intersects(ItemSceneRect(snapshotHeader)) ||
        !DialogItem(dialog, QStringLiteral("videoFilenamesColumnLayout"))->isVisible() ||
        !DialogItem(dialog, QStringLiteral("snapshotFilenamesColumnLayout"))->isVisible())
      failures += Fail(std::string(shot) + ": the two file-name sections are not shown open");
  }

  // ---- 2. The cloud-sync folder chosen ------------------------------------
  QQuickItem* videoCombo = DialogItem(dialog, QStringLiteral("videoDestinationComboBox"));
  ScrollPageTo(dialog, videoCombo, 200);
  scene.WaitForFrame();
  if (!Pick(scene, videoCombo, 2))
    failures += Fail("the video destination list did not take the cloud-sync folder");
  scene.MoveAway();
  QTest::qWait(400);
  const QImage cloud = scene.Shot(QStringLiteral("recordsettings-cloudsync.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("recordsettings-cloudsync.png"), PopupName(dialog));
  {
    const char* shot = "recordsettings-cloudsync.png";
    QQuickItem* message = DialogItem(dialog, QStringLiteral("videoDestinationStateLabel"));
    QQuickItem* save = DialogItem(dialog, QStringLiteral("okButton"));
    QQuickItem* cancel = DialogItem(dialog, QStringLiteral("cancelButton"));
    const QRect messageRect = ItemSceneRect(message).toRect();
    const int orange = PixelsNear(cloud, messageRect, QColor(0xff, 0x6a, 0x00), 60);
    const double saveFace = MeanBrightness(cloud, ItemSceneRect(save).toRect().adjusted(3, 3, -3, -3));
    const double cancelFace = MeanBrightness(cloud, ItemSceneRect(cancel).toRect().adjusted(3, 3, -3, -3));
    std::printf("%s: \"%s\", %d orange pixels; Save face %.1f, Cancel face %.1f\n", shot,
                message ? qPrintable(message->property("text").toString()) : "", orange, saveFace, cancelFace);
    if (!message || !message->isVisible() || orange < 20 ||
        !DialogItem(dialog, QStringLiteral("snapshotDestinationStateLabel"))->isVisible())
      failures += Fail(std::string(shot) + ": the cloud-sync state is not shown in both blocks");
    if (!save || save->isEnabled() || !cancel || !cancel->isEnabled() || saveFace >= cancelFace - 5)
      failures += Fail(std::string(shot) + ": Save does not look disabled");
  }

  // ---- 3. The actions popup -------------------------------------------------
  if (!Pick(scene, videoCombo, 0))
    failures += Fail("the video destination list did not take the custom folder");
  QQuickItem* ellipsis = DialogItem(dialog, QStringLiteral("videoDirectoryEllipsisButton"));
  auto* popup = dialog ? dialog->property("videoDirectoryActionsPopup").value<QObject*>() : nullptr;
  scene.WaitForFrame();
  if (!scene.Click(ellipsis) || !WaitOpened(popup, 3000))
    return failures + Fail("the actions button did not open its popup");
  scene.MoveAway();
  QTest::qWait(400);
  const QImage actions = scene.Shot(QStringLiteral("recordsettings-actions-popup.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("recordsettings-actions-popup.png"), PopupName(popup));
  {
    const char* shot = "recordsettings-actions-popup.png";
    const QRectF p = PopupRect(popup);
    const QRectF column = ItemSceneRect(DialogItem(dialog, QStringLiteral("fileOptionsColumnLayout")));
    const QRectF button = ItemSceneRect(ellipsis);
    std::printf("%s: popup %.0f,%.0f %.0fx%.0f, column left %.0f width %.0f, button top %.0f\n", shot, p.x(), p.y(),
                p.width(), p.height(), column.x(), column.width(), button.y());
    if (std::abs(p.x() - column.x()) > 1 || std::abs(p.width() - column.width()) > 1 ||
        std::abs(p.y() - (button.y() + 32)) > 1)
      failures += Fail(std::string(shot) + ": the popup is not under its row, as wide as the column");
    QQuickItem* bar = DialogItem(dialog, QStringLiteral("videoDirectoryActionsBar"));
    const QRect barRect = ItemSceneRect(bar).toRect().adjusted(2, 1, -2, -1);
    if (!bar || !bar->isVisible() ||
        PixelsNear(actions, barRect, QColor(0x18, 0xaa, 0xe2), 16) < barRect.width() * barRect.height() / 2)
      failures += Fail(std::string(shot) + ": no blue bar under the actions button");
  }
  QMetaObject::invokeMethod(popup, "close");
  WaitVisible(popup, false, 3000);
  if (!scene.Click(DialogItem(dialog, QStringLiteral("cancelButton"))) || !WaitVisible(dialog, false, 3000))
    failures += Fail("Cancel did not close the dialog");
  if (settings->revertCount() != 1 || settings->hasUnappliedEdits())
    failures += Fail("Cancel did not revert the record settings");

  // ---- 4. Start, Stop, & Periodic Options ------------------------------------
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordSettingsButton"))) || !WaitOpened(dialog, 5000))
    return failures + Fail("the record settings button did not open the dialog again");
  failures += ShootStartStop(scene, dialog, settings);
  failures += ShootBuffers(scene, moduleView, dialog, settings, document->recorder()->statusModel());
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(300);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("recordsettings", ShootRecordSettings, 1600, 1000, kShootWait);
