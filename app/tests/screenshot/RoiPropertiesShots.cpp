// Photographs the ROI properties dialog and the emissivity calculator in the
// application window under an X server of its own, driven as a user drives
// them:
//   qorapp_shots roiproperties <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Opens a generated calibrated 320 x 256 recording (degrees Celsius),
//    in a palette of colours, draws a rectangle ROI, makes it the ROI
//    selection toolbar's choice and opens its properties through the
//    toolbar's button; the palette colour button
//    opens the colour picker. roi-properties-rect.png; checks: the picker's
//    top-left corner sits at the button's bottom-left corner, the strip's
//    pixels are the "palettes" provider's image of the document's palette,
//    and the strip is framed in the ROI's colour.
// 2. An isotherm ROI, its properties opened the same way, its lower limit
//    typed equal to the upper one. roi-properties-isotherm.png; checks: both
//    limit fields have red borders and the arrows are drawn red.
// 3. The rectangle's properties again, Calculate, a known temperature 3
//    degrees above its mean, the calculator's Calculate.
//    emissivity-calculator.png; checks: the calculator is centred in the
//    window, the answer is shown (not "N/A") with green status glyphs.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qml/MeasureTestSupport.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

QQuickItem* Inside(QQuickItem* container, const QString& name)
{
  return container ? FindVisibleItem(container, name) : nullptr;
}


// Picks the ROI in the selection toolbar and clicks its properties button.
bool OpenProperties(CScene& scene, QQuickItem* menu, qor::ir::DocumentModel* document, qor::ir::RoiModel* roi)
{
  document->rois()->setActiveRoi(roi);
  QTest::qWait(300);
  QQuickItem* bar = FindFirstItem(menu, QStringLiteral("roiSelectionToolbar"));
  if (!scene.Click(bar ? FindVisibleItem(bar, QStringLiteral("editRoiPropertiesButton")) : nullptr))
    return false;
  return QTest::qWaitFor([&scene] { return Inside(scene.root(), QStringLiteral("roiNameTextField")) != nullptr; },
                         3000) &&
         (QTest::qWait(400), true);
}

int ShootRect(CScene& scene, QQuickItem* menu, qor::ir::DocumentModel* document, qor::ir::RoiModel* rect)
{
  const std::string picture = "roi-properties-rect.png";
  if (!OpenProperties(scene, menu, document, rect))
    return Fail(picture + ": the properties dialog did not open");
  QQuickItem* overlay = scene.root();
  QQuickItem* button = Inside(overlay, QStringLiteral("paletteColorButton"));
  scene.Click(button);
  QTest::qWait(500);
  const QImage shot = scene.Shot(QString::fromStdString(picture));
  int failures = 0;

  // The picker under the button of the chosen colour source.
  QQuickItem* picker = PopupOf(Inside(overlay, QStringLiteral("swatch0")));
  if (!picker || !button)
    return Fail(picture + ": no colour picker shown");
  const QRectF pickerRect = ItemSceneRect(picker);
  const QRectF buttonRect = ItemSceneRect(button);
  std::printf("%s: button at %.0f,%.0f %.0fx%.0f, picker at %.0f,%.0f %.0fx%.0f\n", picture.c_str(), buttonRect.x(),
              buttonRect.y(), buttonRect.width(), buttonRect.height(), pickerRect.x(), pickerRect.y(),
              pickerRect.width(), pickerRect.height());
  if (std::abs(pickerRect.left() - buttonRect.left()) > 1 || std::abs(pickerRect.top() - buttonRect.bottom()) > 1)
    failures += Fail(picture + ": the picker is not at the button's bottom-left corner");

  // The strip is the provider's picture of the document's palette.
  QQuickItem* strip = Inside(overlay, QStringLiteral("previewImage"));
  QQmlEngine* engine = qmlEngine(menu);
  auto* provider = engine ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(QStringLiteral("palettes")))
                          : nullptr;
  const QString paletteName = document->palettes()->paletteNames().value(document->paletteIndex());
  if (!strip || !provider || paletteName.isEmpty())
    return failures + Fail(picture + ": no strip, provider or palette name");
  QSize size;
  const QImage expected = provider->requestImage(paletteName, &size, QSize(368, 30));
  const QRect stripRect = ItemSceneRect(strip).toRect();
  int matches = 0;
  int samples = 0;
  for (int i = 4; i < stripRect.width() - 4; i += 6) {
    const int sx = std::clamp(int((i + 0.5) * expected.width() / stripRect.width()), 0, expected.width() - 1);
    const QRgb want = expected.pixel(sx, expected.height() / 4);
    const QRgb got = shot.pixel(stripRect.left() + i, stripRect.top() + stripRect.height() / 4);
    ++samples;
    if (Near(want, got, 24))
      ++matches;
  }
  std::printf("%s: palette \"%s\", %d of %d strip samples match the provider\n", picture.c_str(),
              qPrintable(paletteName), matches, samples);
  if (matches < samples * 9 / 10)
    failures += Fail(picture + ": the strip is not the palette's picture");
  if (paletteName.compare(QStringLiteral("Grayscale"), Qt::CaseInsensitive) == 0)
    failures += Fail(picture + ": no palette of colours to compare the strip with");

  // The frame in the ROI's colour.
  QQuickItem* frame = Inside(overlay, QStringLiteral("previewFrame"));
  const QColor roiColour = rect->color();
  const QRect frameRect = frame ? ItemSceneRect(frame).toRect() : QRect();
  int framePixels = 0;
  for (int y = frameRect.top() + 2; y < frameRect.bottom() - 2; ++y)
    framePixels += Near(shot.pixel(frameRect.left(), y), roiColour.rgb(), 16) ? 1 : 0;
  std::printf("%s: %d of %d frame pixels in the ROI colour %s\n", picture.c_str(), framePixels,
              frameRect.height() - 4, qPrintable(roiColour.name()));
  if (framePixels < (frameRect.height() - 4) * 9 / 10)
    failures += Fail(picture + ": the strip is not framed in the ROI's colour");

  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  scene.Click(Inside(overlay, QStringLiteral("cancelButton")));
  QTest::qWait(400);
  return failures;
}

int ShootIsotherm(CScene& scene, QQuickItem* menu, qor::ir::DocumentModel* document, qor::ir::RoiModel* iso)
{
  const std::string picture = "roi-properties-isotherm.png";
  if (!OpenProperties(scene, menu, document, iso))
    return Fail(picture + ": the properties dialog did not open");
  QQuickItem* overlay = scene.root();
  QQuickItem* lower = Inside(overlay, QStringLiteral("minimumTextField"));
  QQuickItem* upper = Inside(overlay, QStringLiteral("maximumTextField"));
  if (!lower || !upper)
    return Fail(picture + ": no limit fields shown");
  scene.TypeInto(lower, upper->property("text").toString());
  scene.Click(Inside(overlay, QStringLiteral("nameLabel")));
  QTest::qWait(300);
  const QImage shot = scene.Shot(QString::fromStdString(picture));
  int failures = 0;
  for (QQuickItem* field : {lower, upper}) {
    const int red = PixelsNear(shot, ItemSceneRect(field).toRect(), QColor("red"), 40);
    std::printf("%s: %d red pixels on %s\n", picture.c_str(), red, qPrintable(field->objectName()));
    if (red < 20)
      failures += Fail(picture + ": no red border on " + field->objectName().toStdString());
  }
  QQuickItem* arrow = Inside(overlay, QStringLiteral("minimumRowFirstArrow"));
  const int redArrow = arrow ? PixelsNear(shot, ItemSceneRect(arrow).toRect(), QColor("red"), 40) : 0;
  std::printf("%s: %d red arrow pixels\n", picture.c_str(), redArrow);
  if (redArrow < 20)
    failures += Fail(picture + ": the arrow is not red");
  QQuickItem* ok = Inside(overlay, QStringLiteral("okButton"));
  if (ok && ok->isEnabled())
    failures += Fail(picture + ": Save is enabled with equal limits");
  scene.Click(Inside(overlay, QStringLiteral("cancelButton")));
  QTest::qWait(400);
  return failures;
}

int ShootCalculator(CScene& scene, QQuickItem* menu, qor::ir::DocumentModel* document, qor::ir::RoiModel* rect)
{
  QQuickWindow* view = scene.view();
  const std::string picture = "emissivity-calculator.png";
  if (!OpenProperties(scene, menu, document, rect))
    return Fail(picture + ": the properties dialog did not open");
  QQuickItem* overlay = scene.root();
  scene.Click(Inside(overlay, QStringLiteral("calculateEmissivityButton")));
  QTest::qWait(500);
  QQuickItem* field = Inside(overlay, QStringLiteral("knownTempTextField"));
  if (!field)
    return Fail(picture + ": the calculator did not open");
  const int target = int(std::lround(rect->mean() + 3));
  scene.TypeInto(field, QString::number(target));
  scene.Click(Inside(overlay, QStringLiteral("calculateButton")));
  QQuickItem* result = Inside(overlay, QStringLiteral("calculatedEmissivityText"));
  (void)QTest::qWaitFor([result] { return result && result->property("text").toString() != QStringLiteral("N/A"); },
                        10000);
  QTest::qWait(300);
  const QImage shot = scene.Shot(QString::fromStdString(picture));
  int failures = 0;
  std::printf("%s: known %d, mean %.2f, answer %s\n", picture.c_str(), target, rect->mean(),
              result ? qPrintable(result->property("text").toString()) : "none");
  if (!result || result->property("text").toString() == QStringLiteral("N/A"))
    failures += Fail(picture + ": no answer shown");
  QQuickItem* dialog = PopupOf(field);
  const QRectF rectOf = ItemSceneRect(dialog);
  if (std::abs(rectOf.center().x() - view->width() / 2.0) > 2 || std::abs(rectOf.center().y() - view->height() / 2.0) > 2)
    failures += Fail(picture + ": the calculator is not centred");
  // The values in use are drawn, not squeezed away.
  for (const char* name : {"shownTemperatureText", "currentEmissivityText"}) {
    QQuickItem* value = Inside(overlay, QString::fromLatin1(name));
    const QRect valueRect = value ? ItemSceneRect(value).toRect() : QRect();
    if (valueRect.width() < 20 || !PictureHasDetail(shot, valueRect))
      failures += Fail(picture + ": " + name + " is not drawn");
  }
  QQuickItem* glyph = Inside(overlay, QStringLiteral("calcEmissivityIndicator"));
  const int green = glyph ? PixelsNear(shot, ItemSceneRect(glyph).toRect(), QColor("green"), 40) : 0;
  std::printf("%s: %d green glyph pixels\n", picture.c_str(), green);
  if (green < 30)
    failures += Fail(picture + ": the status glyph is not green");
  scene.Click(Inside(overlay, QStringLiteral("useCalculationButton")));
  QTest::qWait(600);
  if (!rect->useEmissivity())
    failures += Fail(picture + ": Use did not set the ROI's own emissivity");
  scene.Click(FindVisibleItem(overlay, QStringLiteral("cancelButton")));
  QTest::qWait(400);
  return failures;
}

int Shoot(CScene& scene)
{
  QQuickWindow* view = scene.view();
  MeasureTestSupport support;
  ImageryViewModuleModel* module =
      scene.Open(support.writeCalibratedRecording(QStringLiteral("roiproperties"), 10, 320, 256));
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  document->filePlayer()->setPlaySpeed(0);
  auto* menu = view->property("mainMenu").value<QQuickItem*>();
  if (!menu)
    return Fail("no main menu");
  qor::ir::RoiModel* rect = document->rois()->createRoi(qor::ir::RoiModel::RECT);
  rect->setPoints({QPointF(40, 40), QPointF(200, 40), QPointF(200, 180), QPointF(40, 180)});
  rect->setName(QStringLiteral("Probe"));
  qor::ir::RoiModel* iso = document->rois()->createIsothermRoi(QStringLiteral("Warm"), qor::ir::RoiModel::ISO_INTERVAL,
                                                               30, 40, true, 2, QColor());
  if (!QTest::qWaitFor([rect] { return rect->statsValid(); }, 10000))
    return Fail("the rectangle has no statistics");
  // A palette of colours, so that the strip's check tells one palette from
  // another (the grey ramp matches many pictures).
  const QStringList names = document->palettes()->paletteNames();
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).compare(QStringLiteral("Grayscale"), Qt::CaseInsensitive) != 0) {
      document->setPaletteIndex(i);
      break;
    }
  QTest::qWait(500);
  int failures = ShootRect(scene, menu, document, rect);
  failures += ShootIsotherm(scene, menu, document, iso);
  failures += ShootCalculator(scene, menu, document, rect);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("roiproperties", Shoot, 1600, 900, kShootWait);
