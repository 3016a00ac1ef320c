// Photographs the application settings dialog in the application window
// under an X server of its own, driven as a user drives it:
//   qorapp_shots settings <output folder> <keep-libraries library> [<leak suppressions>]
//
// A generated recording with a rectangle ROI, its label showing its name
// in the small size, its markers on. The icon bar's settings
// button, then "Application Settings":
// 1. settings-global.png: the dialog opens on Global; checks: the selected
//    tab carries the accent strip at its left edge, the other tabs none,
//    and the dialog lies centred inside the window.
// 2. settings-rois.png: the ROIs tab, the large text size chosen; checks: the strip moved to the ROIs tab, the preview's
//    label holds the name over the statistic, the blue marker's apex and
//    the red marker's apex are drawn in their colours.
// 3. settings-roi-labels-applied.png: the window after Save; checks: the
//    label on the picture is drawn more than 10 pixels taller than before.

#include "MemoryLimitStandIn.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/settings/AppSettingsModel.h"
#include "app/shell/StartupSteps.h"
#include "core/base/Log.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plugins/PluginManager.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);
const QColor kAccentBlue(0x18, 0xaa, 0xe2);

// The height of the first run of rows of the rectangle in which the two
// pictures differ, from the top: what one draws over the other there (the
// ROI's label above the ROI, with the marker at its corner), 0 when they
// agree.
int DifferingHeight(const QImage& a, const QImage& b, const QRect& rect)
{
  int run = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    bool differs = false;
    for (int x = rect.left(); x <= rect.right() && !differs; x += 2)
      differs = a.pixel(x, y) != b.pixel(x, y);
    if (differs)
      ++run;
    else if (run > 0)
      break;
  }
  return run;
}

// The window's picture once two grabs a moment apart agree (the markers
// and labels drawn after their statistics came).
QImage SettledGrab(CScene& scene)
{
  QImage last = scene.Grab();
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(150);
    QImage next = scene.Grab();
    if (next == last)
      return next;
    last = std::move(next);
  }
  return last;
}

// The settings dialog's tab buttons, top to bottom.
std::vector<QQuickItem*> TabButtons(CScene& scene)
{
  QQuickItem* list = scene.Item(QStringLiteral("settingsTabListView"));
  return list ? ShownItems(list, QStringLiteral("settingsKindButton")) : std::vector<QQuickItem*>{};
}

// The accent strip is drawn on the selected tab alone.
int CheckStrip(CScene& scene, const QImage& shot, int selected, const std::string& tag)
{
  const std::vector<QQuickItem*> buttons = TabButtons(scene);
  if (buttons.size() < 4)
    return Fail(tag + ": fewer than four tabs shown");
  int failures = 0;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    const QRectF rect = ItemSceneRect(buttons[i]);
    const QRect strip(int(rect.left()), int(rect.top()) + 4, 4, int(rect.height()) - 8);
    const int accent = PixelsNear(shot, strip, kAccentBlue, 30);
    const bool drawn = accent > strip.width() * strip.height() * 9 / 10;
    std::printf("%s: tab %d, %d of %d strip pixels in the accent\n", tag.c_str(), i, accent,
                strip.width() * strip.height());
    if (drawn != (i == selected))
      failures += Fail(tag + ": tab " + std::to_string(i) + (drawn ? " shows" : " lacks") + " the accent strip");
  }
  return failures;
}

QObject* OpenDialog(CScene& scene)
{
  QQuickItem* bar = scene.Item(QStringLiteral("mainMenuAppConfigIconsBar"));
  if (!scene.Click(bar ? FindVisibleItem(bar, QStringLiteral("settingsButton")) : nullptr))
    return nullptr;
  QQuickItem* row = nullptr;
  if (!QTest::qWaitFor([&] { return (row = scene.Item(QStringLiteral("appSettingsButton"))) != nullptr; }, 3000))
    return nullptr;
  QTest::qWait(200);
  scene.Click(row);
  QObject* dialog = PopupNamed(bar, QStringLiteral("appSettingsDialog"));
  if (!dialog)
    dialog = bar->property("appSettingsDialog").value<QObject*>();
  if (!WaitOpened(dialog))
    return nullptr;
  scene.MoveAway();
  return dialog;
}

bool ClickIn(CScene& scene, QObject* dialog, const char* name)
{
  QQuickItem* item = DialogItem(dialog, QString::fromLatin1(name));
  const bool clicked = scene.Click(item);
  if (clicked)
    QTest::qWait(150);
  return clicked;
}

int ShootGlobal(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-global.png";
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  int failures = CheckStrip(scene, shot, 0, tag);
  QQuickItem* panel = DialogItem(dialog, QStringLiteral("globalSettingsScrollView"));
  failures += Check(panel && panel->isVisible(), tag + ": the Global panel is not shown");
  failures += Check(panel && PictureHasDetail(shot, ItemSceneRect(panel).toRect()), tag + ": the Global panel is empty");
  const QRectF box = PopupRect(dialog);
  const QRectF window = scene.root()->boundingRect();
  failures += Check(std::abs(box.center().x() - window.center().x()) < 2 && std::abs(box.center().y() - window.center().y()) < 2,
                    tag + ": the dialog is not centred in the window");
  return failures;
}

int ShootRois(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-rois.png";
  const std::vector<QQuickItem*> buttons = TabButtons(scene);
  if (buttons.size() < 4 || !scene.Click(buttons[3]))
    return Fail(tag + ": no ROIs tab");
  QTest::qWait(200);
  int failures = 0;
  failures += Check(ClickIn(scene, dialog, "largeTextSizeButton"), tag + ": no large size button");
  QQuickItem* names = DialogItem(dialog, QStringLiteral("drawRoiNamesSwitch"));
  failures += Check(names && names->property("checked").toBool(), tag + ": the names switch does not show the stored value");
  scene.MoveAway();
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  failures += CheckStrip(scene, shot, 3, tag);

  QQuickItem* preview = DialogItem(dialog, QStringLiteral("roiLabelSettingsPreview"));
  QQuickItem* label = preview ? FindFirstItem(preview, QStringLiteral("roiLabel")) : nullptr;
  const QString text = label ? label->property("text").toString() : QString();
  std::printf("%s: preview label \"%s\"\n", tag.c_str(), qPrintable(QString(text).replace('\n', " / ")));
  failures += Check(label && label->isVisible() && text.contains('\n'), tag + ": the preview shows no name over the statistic");

  QQuickItem* markers = preview ? FindFirstItem(preview, QStringLiteral("minMaxIndicators")) : nullptr;
  if (!markers || !markers->isVisible())
    return failures + Fail(tag + ": the preview shows no markers");
  auto at = [&](const char* x, const char* y, int dy) {
    return markers->mapToScene(QPointF(markers->property(x).toDouble(), markers->property(y).toDouble() + dy)).toPoint();
  };
  const QColor blue = shot.pixelColor(at("blueTopX", "blueTopY", 5));
  const QColor red = shot.pixelColor(at("redBottomX", "redBottomY", -5));
  std::printf("%s: blue apex %s, red apex %s\n", tag.c_str(), qPrintable(blue.name()), qPrintable(red.name()));
  failures += Check(blue.blue() > 150 && blue.red() < 80, tag + ": the blue marker's apex is not blue");
  failures += Check(red.red() > 180 && red.blue() < 80, tag + ": the red marker's apex is not red");
  return failures;
}

// Scrolls the panel that holds the item until the item shows, as a user
// scrolls a long panel.
void Reveal(CScene& scene, QQuickItem* item)
{
  for (QQuickItem* flick = item ? item->parentItem() : nullptr; flick; flick = flick->parentItem()) {
    if (!flick->property("contentY").isValid() || !flick->property("contentHeight").isValid())
      continue;
    auto* content = flick->property("contentItem").value<QQuickItem*>();
    const double top = item->mapToItem(content ? content : flick, QPointF(0, 0)).y();
    const double maxY = std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
    flick->setProperty("contentY", std::clamp(top - 40, 0.0, maxY));
    (void)scene.WaitForFrame();
    return;
  }
}

QQuickItem* TabButton(CScene& scene, const QString& text)
{
  for (QQuickItem* button : TabButtons(scene))
    if (button->property("text").toString() == text)
      return button;
  return nullptr;
}

// The colour's pixels within the rectangle.
int ColourPixels(const QImage& shot, const QRect& rect, const QColor& colour, int tolerance = 24)
{
  return PixelsNear(shot, rect.intersected(shot.rect()), colour, tolerance);
}

// 4. settings-hotkeys.png: the Hotkeys tab; checks: the player's two
//    sections shown, the synchronized one not, and the rows' key column
//    aligned. 5. hotkey-editor-conflict.png: the edit button of "Step
//    Forward 1 Frame", then Space, which "Start/Stop Playback" has; checks:
//    the conflict line names it in the accent orange, Save disabled.
int ShootHotkeys(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-hotkeys.png";
  if (!scene.Click(TabButton(scene, QStringLiteral("Hotkeys"))))
    return Fail(tag + ": no Hotkeys tab");
  QTest::qWait(200);
  scene.MoveAway();
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  int failures = 0;
  for (const char* name : {"appWideHotkeysTitle", "frameHotkeysTitle"}) {
    QQuickItem* title = DialogItem(dialog, QString::fromLatin1(name));
    failures += Check(title && title->isVisible() && PictureHasDetail(shot, ItemSceneRect(title).toRect()),
                      tag + ": " + name + " is not shown");
  }
  QQuickItem* synced = DialogItem(dialog, QStringLiteral("allContextHotkeysTitle"));
  failures += Check(synced && !synced->isVisible(), tag + ": the player shows the synchronized section");
  QQuickItem* panel = DialogItem(dialog, QStringLiteral("hotkeysSettingsScrollView"));
  const std::vector<QQuickItem*> keys = ShownItems(panel, QStringLiteral("hotkeyKeysLabel"));
  double left = -1;
  for (QQuickItem* key : keys) {
    const double x = ItemSceneRect(key).left();
    failures += Check(left < 0 || std::abs(x - left) < 1, tag + ": the key column is not aligned");
    left = x;
  }
  failures += Check(keys.size() > 5, tag + ": no rows shown");

  const std::string conflictTag = "hotkey-editor-conflict.png";
  QQuickItem* edit = nullptr;
  for (QQuickItem* row : ShownItems(panel, QStringLiteral("frameHotkeyDelegate"))) {
    auto* hotkey = row->property("modelData").value<QObject*>();
    if (hotkey && hotkey->property("actionName").toString() == QLatin1String("Step Forward 1 Frame"))
      edit = FindFirstItem(row, QStringLiteral("editActiveFrameHotkeyButton"));
  }
  Reveal(scene, edit);
  QObject* editor = dialog->property("hotkeyEditorDialog").value<QObject*>();
  if (!scene.Click(edit) || !WaitOpened(editor))
    return failures + Fail(conflictTag + ": the hotkey editor did not open");
  scene.Key(Qt::Key_Space);
  scene.MoveAway();
  QTest::qWait(200);
  const QImage conflict = scene.Shot(QString::fromStdString(conflictTag));
  QQuickItem* line = DialogItem(editor, QStringLiteral("hotkeyEditorConflict"));
  const QString text = line ? line->property("text").toString() : QString();
  std::printf("%s: \"%s\"\n", conflictTag.c_str(), qPrintable(text));
  failures += Check(line && line->isVisible() && text == QLatin1String("Used by \"Start/Stop Playback\""),
                    conflictTag + ": the conflict line does not name the other action");
  const int orange = line ? ColourPixels(conflict, ItemSceneRect(line).toRect(), QColor(0xff, 0x6a, 0x00), 40) : 0;
  std::printf("%s: %d conflict-line pixels in the accent orange\n", conflictTag.c_str(), orange);
  failures += Check(orange > 30, conflictTag + ": the conflict line is not drawn in the accent orange");
  QQuickItem* save = DialogItem(editor, QStringLiteral("hotkeyEditorSaveButton"));
  failures += Check(save && !save->isEnabled(), conflictTag + ": Save is enabled over a conflict");
  scene.Click(DialogItem(editor, QStringLiteral("hotkeyEditorCancelButton")));
  failures += Check(WaitVisible(editor, false), conflictTag + ": Cancel left the editor open");
  return failures;
}

// 6. settings-precision.png: the Precision tab, the mean temperature field
//    cleared; checks: its frame red, Save disabled, the radiance field's
//    asterisk badge with square top-left and bottom-right corners, the
//    highlighted band unbroken across the Mean row. 7.
//    settings-precision-functions.png: "cel" in the function filter;
//    checks: one row shown, on the highlight grey.
int ShootPrecision(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-precision.png";
  if (!scene.Click(TabButton(scene, QStringLiteral("Precision"))))
    return Fail(tag + ": no Precision tab");
  QTest::qWait(200);
  int failures = 0;
  QQuickItem* mean = DialogItem(dialog, QStringLiteral("meanTemperatureTextField"));
  QQuickItem* radiance = DialogItem(dialog, QStringLiteral("meanRadianceTextField"));
  if (!mean || !radiance)
    return Fail(tag + ": no mean fields");
  Reveal(scene, mean);
  scene.Click(mean);
  scene.Key(Qt::Key_A, Qt::ControlModifier);
  scene.Key(Qt::Key_Delete);
  // The focus to the radiance field, so the red frame is not the focus's.
  scene.Click(radiance);
  scene.MoveAway();
  QTest::qWait(200);
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  const QRect meanRect = ItemSceneRect(mean).toRect();
  const int red = ColourPixels(shot, QRect(meanRect.left() + 6, meanRect.top(), meanRect.width() - 12, 1), Qt::red, 40);
  std::printf("%s: %d of %d top-edge pixels of the cleared field red\n", tag.c_str(), red, meanRect.width() - 12);
  failures += Check(red > (meanRect.width() - 12) * 8 / 10, tag + ": the cleared field's frame is not red");
  QQuickItem* save = DialogItem(dialog, QStringLiteral("okButton"));
  failures += Check(save && !save->isEnabled(), tag + ": Save is enabled with a cleared field");

  QQuickItem* badge = FindFirstItem(radiance, QStringLiteral("asteriskBackground"));
  if (!badge || !badge->isVisible())
    return failures + Fail(tag + ": the radiance field shows no asterisk");
  const QRect b = ItemSceneRect(badge).toRect();
  // The square corners carry the frame colour at their very pixel; the
  // rounded ones do not reach it.
  // The field's own frame colour, at the middle of its top edge.
  const QRect radianceRect = ItemSceneRect(radiance).toRect();
  const QColor frame = shot.pixelColor(radianceRect.center().x(), radianceRect.top());
  const QColor topLeft = shot.pixelColor(b.topLeft());
  const QColor bottomRight = shot.pixelColor(b.right(), b.bottom());
  const QColor bottomLeft = shot.pixelColor(b.left(), b.bottom());
  std::printf("%s: frame %s, badge corners top-left %s, bottom-right %s, bottom-left %s\n", tag.c_str(),
              qPrintable(frame.name()), qPrintable(topLeft.name()), qPrintable(bottomRight.name()), qPrintable(bottomLeft.name()));
  failures += Check(Near(topLeft.rgb(), frame.rgb(), 12) && Near(bottomRight.rgb(), frame.rgb(), 12),
                    tag + ": the badge's square corners are not drawn square");
  failures += Check(!Near(bottomLeft.rgb(), frame.rgb(), 12), tag + ": the badge's bottom-left corner is not rounded");

  // The band: the 3-pixel grey above the fields, from the label across the
  // three cells.
  QQuickItem* counts = DialogItem(dialog, QStringLiteral("meanCountsTextField"));
  QQuickItem* row = mean->parentItem();
  while (row && !row->objectName().startsWith(QLatin1String("precisionRow_")))
    row = row->parentItem();
  if (!row || !counts)
    return failures + Fail(tag + ": no Mean row");
  const QRectF rowRect = ItemSceneRect(row);
  const int y = int(rowRect.top()) + 1;
  const int right = int(ItemSceneRect(counts).right()) + 1;
  int grey = 0;
  int samples = 0;
  for (int x = int(rowRect.left()) + 1; x < right; ++x, ++samples)
    grey += Near(shot.pixel(x, y), QColor(0x33, 0x33, 0x33).rgb(), 6) ? 1 : 0;
  std::printf("%s: %d of %d band pixels grey along the Mean row\n", tag.c_str(), grey, samples);
  failures += Check(samples > 500 && grey == samples, tag + ": the highlighted band is broken across the Mean row");

  const std::string functionsTag = "settings-precision-functions.png";
  QQuickItem* filter = DialogItem(dialog, QStringLiteral("functionPrecisionFilterField"));
  if (!filter)
    return failures + Fail(functionsTag + ": no filter field");
  Reveal(scene, filter);
  scene.Click(filter);
  for (const char c : {'c', 'e', 'l'})
    scene.Key(c);
  scene.MoveAway();
  QTest::qWait(300);
  const QImage functions = scene.Shot(QString::fromStdString(functionsTag));
  QQuickItem* list = DialogItem(dialog, QStringLiteral("functionPrecisionListView"));
  const std::vector<QQuickItem*> rows = ShownItems(list, QStringLiteral("functionPrecisionDelegate"));
  failures += Check(rows.size() == 1, functionsTag + ": not one row shown for \"cel\"");
  if (!rows.empty()) {
    const QRect r = ItemSceneRect(rows.front()).toRect();
    failures += Check(ColourPixels(functions, QRect(r.left() + 2, r.top() + 1, 10, 3), QColor(0x33, 0x33, 0x33), 6) == 30,
                      functionsTag + ": the row is not on the highlight grey");
    // The row is a little wider than the tab's column, which clips it: the
    // grey ends at the column's right edge.
    QQuickItem* column = DialogItem(dialog, QStringLiteral("precisionColumnLayout"));
    const int edge = column ? int(ItemSceneRect(column).right() + 0.5) : 0;
    if (!column || edge + 2 >= r.right())
      failures += Fail(functionsTag + ": the row does not reach past the column");
    else
      failures += Check(ColourPixels(functions, QRect(edge - 3, r.top() + 10, 3, 10), QColor(0x33, 0x33, 0x33), 6) == 30 &&
                            ColourPixels(functions, QRect(edge, r.top() + 10, 2, 10), QColor(0x33, 0x33, 0x33), 6) == 0,
                        functionsTag + ": the row is not clipped at the column's right edge");
  }
  return failures;
}

int Shoot(CScene& scene)
{
  AppSettingsModel* settings = scene.backend()->appSettingsModel();
  settings->setDrawRoiNames(false);
  settings->setDrawOnImageStat(true);
  settings->setDrawRoiMaxMin(true);
  settings->setRoiLabelPixelSize(11);
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("labels"), 4, 320, 240, 0);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  qor::ir::RoiModel* roi = document->rois()->createRoi(qor::ir::RoiModel::RECT);
  roi->setPoints({{80, 120}, {240, 120}, {240, 200}, {80, 200}});
  QQuickItem* picture = FindFirstItem(module->view(), QStringLiteral("imageryView"));
  if (!picture)
    return Fail("no image view");
  const QRect pictureRect = ItemSceneRect(picture).toRect().intersected(QRect(QPoint(0, 0), scene.view()->size()));
  // The picture without the label, then with the name at the small size.
  const QImage bare = SettledGrab(scene);
  settings->setDrawRoiNames(true);
  (void)QTest::qWaitFor([&] { return DifferingHeight(bare, scene.Grab(), pictureRect) > 0; }, 5000);
  const QImage small = SettledGrab(scene);
  const int smallHeight = DifferingHeight(bare, small, pictureRect);
  if (smallHeight <= 0)
    return Fail("no label on the picture");

  QObject* dialog = OpenDialog(scene);
  if (!dialog)
    return Fail("the settings dialog did not open");
  int failures = ShootGlobal(scene, dialog);
  failures += ShootHotkeys(scene, dialog);
  failures += ShootPrecision(scene, dialog);
  // The precision edits dropped, the ROIs tab edited and saved.
  scene.Click(DialogItem(dialog, QStringLiteral("cancelButton")));
  if (!WaitVisible(dialog, false) || !(dialog = OpenDialog(scene)))
    return failures + Fail("the settings dialog did not open again after Cancel");
  failures += ShootRois(scene, dialog);

  const std::string tag = "settings-roi-labels-applied.png";
  if (!ClickIn(scene, dialog, "okButton") || !WaitVisible(dialog, false))
    return failures + Fail(tag + ": Save did not close the dialog");
  scene.MoveAway();
  (void)QTest::qWaitFor([&] { return DifferingHeight(bare, scene.Grab(), pictureRect) > smallHeight + 10; }, 5000);
  const int largeHeight = DifferingHeight(bare, SettledGrab(scene), pictureRect);
  scene.Shot(QString::fromStdString(tag));
  std::printf("%s: label height %d before Save, %d after (%u px text, names %s)\n", tag.c_str(), smallHeight,
              largeHeight, settings->roiLabelPixelSize(), settings->drawRoiNames() ? "on" : "off");
  failures += Check(settings->roiLabelPixelSize() == 21 && settings->drawRoiNames(), tag + ": Save did not store the label");
  failures += Check(largeHeight > smallHeight + 10, tag + ": the label on the picture did not grow");
  return failures;
}


// The second scene, settingsmore: the Logging and Manufacturing tabs of
// the player, then the other edition's Hardware, Performance and Plugins
// tabs over stand-ins, the same dialog switched to that edition:
//   qorapp_shots settingsmore <output folder> <keep-libraries library> [<leak suppressions>]
// 1. settings-logging.png: checks: the path shown is the log the program
//    writes, its label wholly inside the panel with the whole text drawn.
// 2. settings-manufacturing.png: Ctrl+Shift+M, then Manufacturing; checks:
//    the version row and the three buttons drawn inside the panel, the
//    emulator switches not shown.
// 3. settings-full-hardware.png: no serial port; checks: the warning row
//    with its orange icon.
// 4. settings-full-performance.png: 32 GB, 4 safety, 6 in use, limit 8;
//    checks: along the bar's middle every pixel is one of the four bands'
//    colours (no gap), each band's colour present.
// 5. settings-full-plugins.png: a folder of three plug-ins and two
//    producers; checks: the plug-in rows alternate between "#22222b" and
//    the panel's own colour.

bool ClickTab(CScene& scene, const QString& text)
{
  const bool clicked = scene.Click(TabButton(scene, text));
  if (clicked) {
    QTest::qWait(200);
    scene.MoveAway();
  }
  return clicked;
}

bool Near(const QColor& a, const QColor& b, int tolerance)
{
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int ShootLogging(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-logging.png";
  if (!ClickTab(scene, QStringLiteral("Logging")))
    return Fail(tag + ": no Logging tab");
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  QQuickItem* panel = DialogItem(dialog, QStringLiteral("loggingSettingsScrollView"));
  QQuickItem* label = DialogItem(dialog, QStringLiteral("logFileLocationLabel"));
  if (!panel || !label)
    return Fail(tag + ": no log path");
  const QString path = label->property("text").toString();
  const QString log = QString::fromStdWString(qor::CLog::GetInstance().GetLogFilePath());
  std::printf("%s: \"%s\"\n", tag.c_str(), qPrintable(path));
  int failures = Check(!path.isEmpty() && path == log, tag + ": the path shown is not the log's");
  const QRectF inPanel = ItemSceneRect(panel);
  const QRectF box = ItemSceneRect(label);
  failures += Check(inPanel.contains(box), tag + ": the path label reaches outside the panel");
  failures += Check(label->property("implicitHeight").toDouble() <= label->height() + 0.5 &&
                        label->property("truncated").toBool() == false,
                    tag + ": the path is clipped");
  failures += Check(PictureHasDetail(shot, box.toRect()), tag + ": the path is not drawn");
  return failures;
}

int ShootManufacturing(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-manufacturing.png";
  scene.Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::qWait(200);
  if (!ClickTab(scene, QStringLiteral("Manufacturing")))
    return Fail(tag + ": Ctrl+Shift+M listed no Manufacturing tab");
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  QQuickItem* panel = DialogItem(dialog, QStringLiteral("manufacturingSettingsScrollView"));
  if (!panel)
    return Fail(tag + ": no panel");
  const QRectF inPanel = ItemSceneRect(panel);
  int failures = 0;
  for (const char* name : {"lastSeenVersionRow", "setLastSeenVersionButton", "resetLastSeenVersionButton",
                           "exportZezTagsButton", "resetAllSettingsButton", "resetPrereleaseNoticeButton"}) {
    QQuickItem* item = DialogItem(dialog, QString::fromLatin1(name));
    const QRectF box = item ? ItemSceneRect(item) : QRectF();
    failures += Check(item && item->isVisible() && inPanel.contains(box) && PictureHasDetail(shot, box.toRect()),
                      tag + ": " + name + " is not drawn inside the panel");
  }
  QQuickItem* build = DialogItem(dialog, QStringLiteral("buildLabel"));
  failures += Check(build && !build->property("truncated").toBool(), tag + ": \"Build\" is cut");
  for (const char* name : {"enableCameraEmulatorsSwitch", "enableNorxEmulatorSwitch"}) {
    QQuickItem* item = DialogItem(dialog, QString::fromLatin1(name));
    failures += Check(item && !item->isVisible(), tag + ": the player shows " + name);
  }
  return failures;
}

int ShootHardware(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-full-hardware.png";
  if (!ClickTab(scene, QStringLiteral("Hardware")))
    return Fail(tag + ": no Hardware tab");
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  QQuickItem* warning = DialogItem(dialog, QStringLiteral("noSerialPortsWarning"));
  QQuickItem* icon = DialogItem(dialog, QStringLiteral("noSerialPortsIcon"));
  if (!warning || !warning->isVisible() || !icon)
    return Fail(tag + ": no warning row without ports");
  const int orange = PixelsNear(shot, ItemSceneRect(icon).toRect().intersected(shot.rect()), QColor(0xff, 0x6a, 0x00), 30);
  std::printf("%s: %d warning-icon pixels in the accent orange\n", tag.c_str(), orange);
  int failures = Check(orange > 40, tag + ": the warning icon is not drawn in the accent orange");
  failures += Check(PictureHasDetail(shot, ItemSceneRect(warning).toRect()), tag + ": the warning row is empty");
  return failures;
}

int ShootPerformance(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-full-performance.png";
  if (!ClickTab(scene, QStringLiteral("Performance")))
    return Fail(tag + ": no Performance tab");
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  QQuickItem* bands = DialogItem(dialog, QStringLiteral("memoryBands"));
  if (!bands)
    return Fail(tag + ": no bands");
  const QRect bar = ItemSceneRect(bands).toRect();
  const QColor colours[] = {QColor(0x48, 0x48, 0x4f), QColor(0x2b, 0x78, 0xe4), QColor(0x99, 0x99, 0xff),
                            QColor(0xff, 0x99, 0x00)};
  int seen[4] = {0, 0, 0, 0};
  int gaps = 0;
  const int y = bar.top() + bar.height() / 2;
  // The handle lies over the bar at the limit: its own pixels are skipped.
  QQuickItem* slider = DialogItem(dialog, QStringLiteral("memoryLimitSlider"));
  auto* handle = slider ? slider->property("handle").value<QQuickItem*>() : nullptr;
  const QRect handleRect = handle ? ItemSceneRect(handle).toRect().adjusted(-2, 0, 2, 0) : QRect();
  for (int x = bar.left() + 5; x < bar.right() - 5; ++x) {
    if (handleRect.contains(x, y))
      continue;
    const QColor c = shot.pixelColor(x, y);
    int which = -1;
    for (int i = 0; i < 4 && which < 0; ++i)
      which = Near(c, colours[i], 10) ? i : -1;
    if (which >= 0) {
      ++seen[which];
      continue;
    }
    // Where two bands meet the edge pixel blends them; anything else is
    // the panel showing through.
    const QColor left = shot.pixelColor(x - 1, y);
    const QColor right = shot.pixelColor(x + 1, y);
    bool blend = false;
    for (int i = 0; i < 4 && !blend; ++i)
      for (int j = 0; j < 4 && !blend; ++j)
        blend = i != j && Near(left, colours[i], 10) && Near(right, colours[j], 10);
    std::printf("%s: x %d %s between %s and %s\n", tag.c_str(), x, qPrintable(c.name()), qPrintable(left.name()),
                qPrintable(right.name()));
    gaps += blend ? 0 : 1;
  }
  std::printf("%s: bar %d px: available %d, limit %d, in use %d, safety %d, other %d\n", tag.c_str(), bar.width(),
              seen[0], seen[1], seen[2], seen[3], gaps);
  int failures = Check(gaps == 0, tag + ": the bands leave a gap");
  for (int i = 0; i < 4; ++i)
    failures += Check(seen[i] > 10, tag + ": band " + std::to_string(i) + " is not drawn");
  // Their widths as the amounts give them: safety 4 of 32, in use 6 of 32
  // with the safety over its right end, the limit 8 of 32.
  const double unit = bar.width() / 32.0;
  failures += Check(std::abs(seen[3] - 4 * unit) < 8, tag + ": the safety band's width");
  failures += Check(std::abs(seen[2] - 2 * unit) < 8, tag + ": the in-use band's width");
  QQuickItem* field = DialogItem(dialog, QStringLiteral("memoryLimitTextField"));
  failures += Check(field && field->property("text").toString() == QLatin1String("8.0"), tag + ": the field");
  return failures;
}

int ShootPlugins(CScene& scene, QObject* dialog)
{
  const std::string tag = "settings-full-plugins.png";
  if (!ClickTab(scene, QStringLiteral("Plugins")))
    return Fail(tag + ": no Plugins tab");
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  QQuickItem* list = DialogItem(dialog, QStringLiteral("pluginListView"));
  const std::vector<QQuickItem*> rows = list ? ShownItems(list, QStringLiteral("pluginDelegate")) : std::vector<QQuickItem*>{};
  if (rows.size() != 3)
    return Fail(tag + ": not three plug-in rows");
  QQuickItem* panel = DialogItem(dialog, QStringLiteral("pluginSettings"));
  // The panel's own colour, right of the lists.
  const QRect panelRect = ItemSceneRect(panel).toRect();
  const QColor background = shot.pixelColor(panelRect.right() - 3, panelRect.bottom() - 70);
  int failures = 0;
  for (int i = 0; i < 3; ++i) {
    const QRect r = ItemSceneRect(rows[i]).toRect();
    // Inside the border, left of the switch: the row's own background.
    const QColor c = shot.pixelColor(r.left() + 3, r.center().y());
    std::printf("%s: row %d %s (panel %s)\n", tag.c_str(), i, qPrintable(c.name()), qPrintable(background.name()));
    failures += Check(Near(c, i % 2 == 0 ? QColor(0x22, 0x22, 0x2b) : background, 3),
                      tag + ": row " + std::to_string(i) + " has the wrong background");
    failures += Check(PictureHasDetail(shot, r), tag + ": row " + std::to_string(i) + " is empty");
  }
  failures += Check(!Near(QColor(0x22, 0x22, 0x2b), background, 3), tag + ": the rows cannot be told apart");
  QQuickItem* producers = DialogItem(dialog, QStringLiteral("ctiListView"));
  failures += Check(producers && ShownItems(producers, QStringLiteral("ctiDelegate")).size() == 2,
                    tag + ": not two producer rows");
  return failures;
}

// Empty files of the names in a new folder; false when one was not made.
bool EmptyFiles(const QString& folder, std::initializer_list<const char*> names)
{
  if (!QDir().mkpath(folder))
    return false;
  for (const char* name : names) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly))
      return false;
  }
  return true;
}

int ShootMore(CScene& scene)
{
  // The log the program writes from its start.
  if (qor::CLog::GetInstance().GetLogFilePath().empty() && !openLogFile())
    return Fail("the log could not be opened");
  qor::LogLine("settingsmore: the scene starts");
  if (!scene.OpenPaused(QStringLiteral("logging"), 4, 320, 240, 0))
    return 1;
  QObject* dialog = OpenDialog(scene);
  if (!dialog)
    return Fail("the settings dialog did not open");
  int failures = ShootLogging(scene, dialog);
  failures += ShootManufacturing(scene, dialog);
  scene.Click(DialogItem(dialog, QStringLiteral("cancelButton")));
  if (!WaitVisible(dialog, false))
    return failures + Fail("Cancel left the dialog open");

  // The same dialog in the other edition over stand-ins: no serial port, a
  // memory budget with amounts, a plug-in manager over a folder of its own.
  // The manufacturing tabs stay listed.
  MemoryLimitStandIn memory;
  memory.setAmounts(32, 4, 6);
  scene.backend()->appSettingsModel()->setRecordMemoryLimit(8);
  const QString plugins = scene.files() + QStringLiteral("/application");
  const QString producers = scene.files() + QStringLiteral("/producers");
  if (!EmptyFiles(plugins, {"qorcamGenTL.dll", "qorcamGEV.dll", "qorcamLocalTest.dll", "qorcamui.dll"}) ||
      !EmptyFiles(producers, {"alpha.cti", "gigelink.cti"}))
    return failures + Fail("the plug-in folder could not be made");
  qputenv("GENICAM_GENTL64_PATH", QFile::encodeName(producers));
  qor::ir::PluginManager manager(plugins, nullptr);
  dialog->setProperty("isPlayer", false);
  dialog->setProperty("remoteStart", QVariant::fromValue<QObject*>(nullptr));
  dialog->setProperty("memoryLimit", QVariant::fromValue<QObject*>(&memory));
  QQuickItem* pluginPanel = DialogItem(dialog, QStringLiteral("pluginSettings"));
  if (!pluginPanel)
    return failures + Fail("no Plugins panel");
  pluginPanel->setProperty("pluginManager", QVariant::fromValue<QObject*>(&manager));
  QMetaObject::invokeMethod(dialog, "open");
  if (!WaitOpened(dialog))
    return failures + Fail("the other edition's dialog did not open");
  scene.MoveAway();
  failures += ShootHardware(scene, dialog);
  failures += ShootPerformance(scene, dialog);
  failures += ShootPlugins(scene, dialog);
  scene.Click(DialogItem(dialog, QStringLiteral("cancelButton")));
  failures += Check(WaitVisible(dialog, false), "Cancel left the other edition's dialog open");
  failures += Check(memory.limitGiB() == 8, "Cancel did not restore the stored limit");
  // The stand-ins go before the dialog that shows them.
  pluginPanel->setProperty("pluginManager", QVariant());
  dialog->setProperty("memoryLimit", QVariant::fromValue<QObject*>(nullptr));
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("settings", Shoot, 1400, 900, kShootWait);
QOR_SHOT_WINDOW_SCENE("settingsmore", ShootMore, 1400, 900, kShootWait);
