// Photographs the image view's command bar, colour bar and minimap in the
// application window under an X server of its own, driven as a user drives
// them:
//   qorapp_shots imageview <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated 640 x 512 recording of moving frames through
//    the root object, as the file toolbar does; it plays at once.
//    imageview-commandbar.png: the bar with its export button and seven
//    playback buttons, the forward glyph accent blue and no other speed
//    glyph blue; a click on stop then lights the stop glyph instead.
// 3. A click on the upper value of the colour bar opens its editor:
//    imageview-colorbar-edit.png, the field over the value button (4 inside
//    the bar's top right corner, the bar's width, 32 high, white border) and
//    the set and cancel buttons 6 left of it (a green check, a red cross);
//    a typed limit and Enter set the document's mode to manual.
// 4. The picture zoomed in, a press on the minimap and the pointer resting
//    over the picture: imageview-minimap-spotmeter.png, the minimap's green
//    frame inside the thumbnail and the spot meter 16 right of and below the
//    pointer, its text the pixel's value and place.
// 5. The module in the narrower frame of a two-frame layout:
//    imageview-colorbar-narrow.png, the colour bar's labels still on its
//    dark ground.
// 6. A recording that carries a user correction and a bad-pixel map:
//    correction-toggles.png with both toggles on (their icons green), then
//    correction-toggles-off.png after a click on each (their icons grey,
//    the picture changed).

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/containers/WindowModel.h"
#include "app/containers/Frame.h"
#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

QRect SceneRect(QQuickItem* item)
{
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
}

QPoint SceneCentre(QQuickItem* item)
{
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool Near(QRgb pixel, QColor colour, int tolerance)
{
  return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
         std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Pixels of that colour in the rectangle of the shot.
int CountColour(const QImage& shot, const QRect& area, QColor colour, int tolerance = 40)
{
  int count = 0;
  const QRect inside = area.intersected(shot.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      count += Near(shot.pixel(x, y), colour, tolerance) ? 1 : 0;
  return count;
}

const QColor kAccentBlue(0x18, 0xaa, 0xe2);

// The glyph of a bar button: its area above the selected strip.
QRect GlyphArea(QQuickItem* button)
{
  const QRect r = SceneRect(button);
  return QRect(r.left(), r.top(), r.width(), r.height() - 6);
}

// Of the five speed buttons only `lit` shows a blue glyph.
int CheckLitGlyph(const QImage& shot, QQuickItem* moduleView, const QString& lit, const std::string& name)
{
  int failures = 0;
  for (const char* button : {"fastReversePlayButton", "reversePlayButton", "stopButton", "forwardPlayButton",
                             "fastForwardPlayButton"}) {
    QQuickItem* item = FindFirstItem(moduleView, QLatin1String(button));
    if (!item || !item->isVisible()) {
      failures += Fail(name + ": no " + button);
      continue;
    }
    const int blue = CountColour(shot, GlyphArea(item), kAccentBlue);
    const bool expected = lit == QLatin1String(button);
    std::printf("%s: %s %d accent blue glyph pixels\n", name.c_str(), button, blue);
    if (expected && blue < 20)
      failures += Fail(name + ": the " + button + " glyph is not accent blue");
    if (!expected && blue > 0)
      failures += Fail(name + ": the " + button + " glyph is blue while not lit");
  }
  return failures;
}

const QColor kIconGreen(0x00, 0x9e, 0x0f);
const QColor kIconGrey(0xcc, 0xcc, 0xcc);

// Pixels of the icon's colour along the top of the toggle's icon: its
// outer frame line.
int IconLinePixels(const QImage& shot, QQuickItem* icon, QColor colour)
{
  const QRect r = SceneRect(icon);
  return CountColour(shot, QRect(r.left(), r.top(), r.width(), 3), colour, 12);
}

int CheckToggleIcons(const QImage& shot, QQuickItem* nucIcon, QQuickItem* bpIcon, QColor colour,
                     const std::string& name)
{
  int failures = 0;
  for (QQuickItem* icon : {nucIcon, bpIcon}) {
    const int on = IconLinePixels(shot, icon, colour);
    const int other = IconLinePixels(shot, icon, colour == kIconGreen ? kIconGrey : kIconGreen);
    std::printf("%s: %s %d pixels of its colour, %d of the other\n", name.c_str(),
                qUtf8Printable(icon->objectName()), on, other);
    if (on < 20 || other > 0)
      failures += Fail(name + ": the " + icon->objectName().toStdString() + " is not drawn in its state's colour");
  }
  return failures;
}

// Both toggles of a corrected recording, on and then switched off by a
// click each.
int ShootCorrectionToggles(CScene& scene)
{
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(300);
  const QString url = WriteCorrectedContainer(scene.files(), QStringLiteral("corrected"), 4, 640, 512, 1, 1);
  if (url.isEmpty())
    return Fail("the corrected recording was not written");
  // The window keeps its tab: the new view waits to be placed, in the
  // first frame as a user places it.
  Backend* backend = scene.backend();
  backend->openFile(url);
  Tab* tab = scene.window()->tabs()->size() > 0 ? scene.window()->tabs()->at(0) : nullptr;
  if (tab && backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  auto* module = tab ? qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule()) : nullptr;
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document ||
      !QTest::qWaitFor([document] { return !document->image().isNull() && document->filePlayer()->opened(); }, 30000))
    return Fail("correction-toggles.png: the corrected recording shows no picture");
  document->filePlayer()->setPlaySpeed(0);
  QQuickItem* moduleView = module->view();
  QQuickItem* nuc = FindFirstItem(moduleView, QStringLiteral("nucToggleButton"));
  QQuickItem* bp = FindFirstItem(moduleView, QStringLiteral("badPixelsToggleButton"));
  QQuickItem* nucIcon = nuc ? FindFirstItem(nuc, QStringLiteral("nucIcon")) : nullptr;
  QQuickItem* bpIcon = bp ? FindFirstItem(bp, QStringLiteral("bpIcon")) : nullptr;
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  if (!nucIcon || !bpIcon || !picture)
    return Fail("correction-toggles.png: no toggles or no picture");
  const auto ready = [](QQuickItem* icon) { return icon->property("status").toInt() == 1; };
  if (!QTest::qWaitFor([&] { return nuc->isEnabled() && bp->isEnabled() && ready(nucIcon) && ready(bpIcon); }, 10000))
    return Fail("correction-toggles.png: the toggles are not enabled with their icons loaded");
  scene.MoveAway();
  QTest::qWait(400);
  int failures = 0;
  const QImage on = scene.Shot(QStringLiteral("correction-toggles.png"));
  failures += CheckToggleIcons(on, nucIcon, bpIcon, kIconGreen, "correction-toggles.png");

  const QImage before = document->image();
  scene.Click(nuc);
  scene.Click(bp);
  if (document->applyNuc() || document->applyBP())
    failures += Fail("correction-toggles-off.png: a click did not switch a correction off");
  if (!QTest::qWaitFor([&] { return document->image() != before && ready(nucIcon) && ready(bpIcon); }, 10000))
    failures += Fail("correction-toggles-off.png: no new picture after the clicks");
  scene.MoveAway();
  QTest::qWait(600);
  const QImage off = scene.Shot(QStringLiteral("correction-toggles-off.png"));
  failures += CheckToggleIcons(off, nucIcon, bpIcon, kIconGrey, "correction-toggles-off.png");
  const int changed = DifferingPixels(on, off, SceneRect(picture));
  std::printf("correction-toggles-off.png: %d picture pixels changed\n", changed);
  if (changed < 1000)
    failures += Fail("correction-toggles-off.png: the picture did not change with the corrections");
  // Back on: the first picture returns.
  scene.Click(nuc);
  scene.Click(bp);
  if (!QTest::qWaitFor([&] { return document->applyNuc() && document->applyBP() && document->image() == before; },
                       10000))
    failures += Fail("correction-toggles.png: the corrected picture does not come back");
  return failures;
}

int ShootBar(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenMoving(QStringLiteral("moving"), 60, 640, 512);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  Tab* tab = scene.window()->tabs()->at(0);
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  int failures = 0;

  // ---- the command bar while playing --------------------------------------
  document->filePlayer()->setLoopPlayback(true);
  if (document->filePlayer()->playSpeed() != 1)
    failures += Fail("the recording does not play forwards once open");
  QTest::qWait(500);
  const QImage playing = scene.Shot(QStringLiteral("imageview-commandbar.png"));
  failures += CheckLitGlyph(playing, moduleView, QStringLiteral("forwardPlayButton"), "imageview-commandbar.png");
  QQuickItem* exportButton = FindFirstItem(moduleView, QStringLiteral("exportActionsButton"));
  QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("primaryButtonBarRectangle"));
  if (!exportButton || !bar || SceneRect(exportButton).left() != SceneRect(bar).left())
    failures += Fail("imageview-commandbar.png: the export button is not at the bar's left end");
  else if (CountColour(playing, GlyphArea(exportButton), QColor(0xcc, 0xcc, 0xcc), 30) < 10)
    failures += Fail("imageview-commandbar.png: no export glyph");
  QQuickItem* group = FindFirstItem(moduleView, QStringLiteral("playbackButtonsRowLayout"));
  if (!group || group->width() != 196)
    failures += Fail("imageview-commandbar.png: the playback group is not 196 wide");
  // A click on stop: the stop glyph lit, playback stopped.
  QQuickItem* stop = FindFirstItem(moduleView, QStringLiteral("stopButton"));
  if (stop) {
    scene.ClickAt(SceneCentre(stop));
    if (!QTest::qWaitFor([document] { return document->filePlayer()->playSpeed() == 0; }, 3000))
      failures += Fail("the stop button did not stop playback");
    const QImage stopped = scene.Shot(QStringLiteral("imageview-commandbar-stopped.png"));
    failures += CheckLitGlyph(stopped, moduleView, QStringLiteral("stopButton"), "imageview-commandbar-stopped.png");
  }
  scene.MoveTo(SceneCentre(moduleView) + QPoint(0, -200));

  // ---- the colour bar's upper editor ----------------------------------------
  QQuickItem* colorBar = FindFirstItem(moduleView, QStringLiteral("colorBar"));
  QQuickItem* valueButton = FindFirstItem(moduleView, QStringLiteral("maxEditButton"));
  if (!colorBar || !valueButton)
    return failures + Fail("no colour bar");
  scene.ClickAt(SceneCentre(valueButton));
  QTest::qWait(400);
  const QImage editing = scene.Shot(QStringLiteral("imageview-colorbar-edit.png"));
  QQuickItem* field = FindFirstItem(moduleView, QStringLiteral("maxLevelAndSpanTextField"));
  QQuickItem* row = FindFirstItem(moduleView, QStringLiteral("setMaxButtonsRowLayout"));
  QQuickItem* setButton = FindFirstItem(moduleView, QStringLiteral("setMaxButton"));
  QQuickItem* cancelButton = FindFirstItem(moduleView, QStringLiteral("cancelMaxButton"));
  if (!field || !row || !setButton || !cancelButton) {
    failures += Fail("imageview-colorbar-edit.png: the editor did not open");
  } else {
    const QRect barRect = SceneRect(colorBar);
    const QRect fieldRect = SceneRect(field);
    const QRect rowRect = SceneRect(row);
    std::printf("imageview-colorbar-edit.png: colour bar %d,%d %dx%d; field %d,%d %dx%d; set/cancel row %d,%d %dx%d\n",
                barRect.x(), barRect.y(), barRect.width(), barRect.height(), fieldRect.x(), fieldRect.y(),
                fieldRect.width(), fieldRect.height(), rowRect.x(), rowRect.y(), rowRect.width(), rowRect.height());
    if (fieldRect.right() != barRect.right() - 4 || fieldRect.top() != barRect.top() + 4 || fieldRect.height() != 32 ||
        fieldRect.width() != int(colorBar->width()))
      failures += Fail("imageview-colorbar-edit.png: the field is not 4 inside the bar's top right corner");
    if (rowRect.right() != fieldRect.left() - 7 || rowRect.top() != barRect.top() + 4 || rowRect.height() != 32)
      failures += Fail("imageview-colorbar-edit.png: the set and cancel row is not 6 left of the field");
    if (CountColour(editing, SceneRect(setButton), QColor(0, 255, 0), 60) < 10)
      failures += Fail("imageview-colorbar-edit.png: no green check on the set button");
    if (CountColour(editing, SceneRect(cancelButton), QColor(255, 0, 0), 60) < 10)
      failures += Fail("imageview-colorbar-edit.png: no red cross on the cancel button");
    if (CountColour(editing, QRect(fieldRect.left(), fieldRect.top() + 8, 2, 16), QColor(255, 255, 255), 90) < 4)
      failures += Fail("imageview-colorbar-edit.png: the field has no white border");
    if (module->allButtonsEnabled())
      failures += Fail("the module's buttons stay on during the edit");
    // A typed upper limit and Enter.
    const double low = document->imageEnhancement()->levelAndSpanMin();
    const double wanted = std::floor(low) + 1500.5;
    scene.Key(Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QString::number(wanted, 'f', 1))
      scene.Key(c.toLatin1());
    scene.Key(Qt::Key_Return);
    QTest::qWait(600);
    if (document->imageEnhancement()->levelAndSpanIndex() != 2 ||
        std::abs(document->imageEnhancement()->levelAndSpanMax() - wanted) > 1e-9)
      failures += Fail("the typed limit did not reach the document: mode " +
                       std::to_string(document->imageEnhancement()->levelAndSpanIndex()) + ", maximum " +
                       std::to_string(document->imageEnhancement()->levelAndSpanMax()));
    scene.Shot(QStringLiteral("imageview-colorbar-typed.png"));
  }

  // ---- minimap and spot meter ------------------------------------------------
  document->setImageViewZoom(4);
  QTest::qWait(500);
  QQuickItem* minimap = FindFirstItem(moduleView, QStringLiteral("minimap"));
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  QQuickItem* frame = FindFirstItem(moduleView, QStringLiteral("minimapFrame"));
  QQuickItem* meter = FindFirstItem(moduleView, QStringLiteral("spotMeter"));
  if (!minimap || !picture) {
    failures += Fail("no minimap");
  } else {
    scene.ClickAt(SceneRect(minimap).topLeft() + QPoint(2, 2));
    QTest::qWait(300);
    const QPoint pointer = SceneCentre(picture);
    scene.MoveTo(pointer);
    QTest::qWait(100);
    scene.MoveTo(pointer + QPoint(1, 1));
    QTest::qWait(500);
    const QImage mapped = scene.Shot(QStringLiteral("imageview-minimap-spotmeter.png"));
    frame = FindFirstItem(moduleView, QStringLiteral("minimapFrame"));
    if (!frame) {
      failures += Fail("imageview-minimap-spotmeter.png: no frame on the minimap");
    } else {
      const QRect frameRect = SceneRect(frame);
      const QRect mapRect = SceneRect(minimap);
      std::printf("imageview-minimap-spotmeter.png: minimap %d,%d %dx%d, frame %d,%d %dx%d; pan %.1f, %.1f\n",
                  mapRect.x(), mapRect.y(), mapRect.width(), mapRect.height(), frameRect.x(), frameRect.y(),
                  frameRect.width(), frameRect.height(), document->imageViewPan().x(), document->imageViewPan().y());
      if (!mapRect.contains(frameRect))
        failures += Fail("imageview-minimap-spotmeter.png: the frame is not inside the minimap");
      if (CountColour(mapped, QRect(frameRect.left(), frameRect.top(), 1, frameRect.height()), QColor(0x36, 0xb0, 0x51),
                      40) < frameRect.height() / 2)
        failures += Fail("imageview-minimap-spotmeter.png: the frame's left edge is not green");
      if (document->imageViewPan().x() > 1.0 || document->imageViewPan().y() > 1.0)
        failures += Fail("the press near the minimap's top left did not pan there");
    }
    // The meter is a popup: found among the window's items by its text.
    QObject* meterObject = moduleView->findChild<QObject*>(QStringLiteral("spotMeter"));
    const QString text = meterObject ? meterObject->property("text").toString() : QString();
    const bool shown = meterObject && meterObject->property("visible").toBool();
    const double meterX = meterObject ? meterObject->property("x").toDouble() : 0;
    const double meterY = meterObject ? meterObject->property("y").toDouble() : 0;
    std::printf("imageview-minimap-spotmeter.png: spot meter %s at %.0f, %.0f: \"%s\"\n", shown ? "shown" : "hidden",
                meterX, meterY, qUtf8Printable(QString(text).replace(QLatin1Char('\n'), QLatin1String(" / "))));
    const QPoint inModule = moduleView->mapFromScene(QPointF(pointer + QPoint(1, 1))).toPoint();
    if (!shown || std::abs(meterX - (inModule.x() + 16)) > 1 || std::abs(meterY - (inModule.y() + 16)) > 1)
      failures += Fail("imageview-minimap-spotmeter.png: the spot meter is not 16 right of and below the pointer");
    const QPoint cursor = document->cursorPos();
    if (!text.endsWith(QStringLiteral("(%1, %2)").arg(cursor.x()).arg(cursor.y())))
      failures += Fail("imageview-minimap-spotmeter.png: the spot meter does not name the pixel");
    const QPoint meterScene = moduleView->mapToScene(QPointF(meterX + 4, meterY + 4)).toPoint();
    if (!Near(mapped.pixel(meterScene), QColor(0x22, 0x22, 0x2b), 12))
      failures += Fail("imageview-minimap-spotmeter.png: no spot meter drawn beside the pointer");
  }
  (void)meter;

  // ---- the colour bar after the module moved to a narrower frame -------------
  // The label column stays on the bar's dark ground (a layer of the scale
  // has been seen to turn white there).
  document->setImageViewZoom(0);
  QTest::qWait(3200);
  // A short frame first, then a narrow one, as a user tries layouts.
  tab->setLayoutType(6);
  tab->frames()->at(0)->setPercentageLayoutHeight(0.3);
  QTest::qWait(700);
  tab->setLayoutType(7);
  tab->frames()->at(0)->setPercentageLayoutWidth(0.47);
  QTest::qWait(900);
  Module* moved = tab->frames()->at(0)->selectedModule();
  if (QQuickItem* movedView = moved ? moved->view() : nullptr) {
    const QImage narrow = scene.Shot(QStringLiteral("imageview-colorbar-narrow.png"));
    QQuickItem* scale = FindFirstItem(movedView, QStringLiteral("colorBarHistogram"));
    if (!scale) {
      failures += Fail("imageview-colorbar-narrow.png: no colour bar");
    } else {
      // The label column: the scale's left part, 48 pixels wide.
      const QRect r = SceneRect(scale);
      const QRect labels(r.left(), r.top(), 48, r.height());
      int light = 0;
      for (int y = labels.top(); y <= labels.bottom(); ++y)
        for (int x = labels.left(); x <= labels.right(); ++x)
          light += qGray(narrow.pixel(x, y)) > 200 ? 1 : 0;
      const double share = double(light) / (labels.width() * labels.height());
      std::printf("imageview-colorbar-narrow.png: module %.0f wide, %.1f %% of the label column light\n",
                  movedView->width(), 100.0 * share);
      if (share > 0.25)
        failures += Fail("imageview-colorbar-narrow.png: the colour bar's label column is not on its dark ground");
    }
  }
  tab->setLayoutType(0);
  QTest::qWait(300);
  failures += ShootCorrectionToggles(scene);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("imageview", ShootBar, 1280, 800, kShootWait);
