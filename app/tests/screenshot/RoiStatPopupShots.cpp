// Photographs the image view's ROI statistic popup in the application window
// under an X server of its own, reached as a user reaches it:
//   qorapp_shots roistatpopup <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated 20-frame recording, draws a rectangle and a
//    line, and opens the plot button's temporal plot, then the rectangle's
//    row: roi-stat-popup-temporal.png, the popup as large as its formula
//    says (233 x 216) inside its lighter border, every glyph box holding
//    white ink of a font that has the glyph, the mean's macron a stroke of
//    its own above the x.
// 3. The line profile of the same rectangle: roi-stat-popup-thick.png,
//    383 x 290 with five rows, each slice button's icon holding its arrow
//    and the rectangle's filled square.
// 4. Every shape of the slice-direction icon in both directions (and the
//    line, whose icon is the arrow alone) on a black strip over the window,
//    magnified four times: roi-slice-icons.png, each icon's arrow and shape
//    inked inside the icon, the line's shape cell empty.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using qor::ir::RoiModel;

constexpr auto kShootWait = std::chrono::seconds(240);

// Bright pixels (a glyph's white ink and its smoothed edge) in the rectangle.
int InkIn(const QImage& image, const QRect& rect)
{
  const QRect inside = rect.intersected(image.rect());
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      count += qGray(image.pixel(x, y)) > 128;
  return count;
}

// The statistic popup beside the chosen ROI's row, as the plot button, the
// plot kind and the row bring it up.
QObject* OpenStatPopup(CScene& scene, QQuickItem* moduleView, const char* plotButton, RoiModel* roi)
{
  QObject* plots = moduleView->findChild<QObject*>(QStringLiteral("imageryViewPlotActionsPopup"));
  QObject* chooser = moduleView->findChild<QObject*>(QStringLiteral("imageryViewGenericPlotRoisPopup"));
  if (!plots || !chooser)
    return nullptr;
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("plotActionsButton"))) || !WaitOpened(plots))
    return nullptr;
  if (!scene.Click(FindFirstItem(PopupContent(plots), QString::fromLatin1(plotButton))) || !WaitOpened(chooser))
    return nullptr;
  QTest::qWait(200);
  QQuickItem* row = nullptr;
  for (QQuickItem* candidate : FindItems(PopupContent(chooser), QStringLiteral("plotRoiButton")))
    if (candidate->property("roi").value<QObject*>() == roi)
      row = candidate;
  // The row's first hand-over makes the popup.
  const bool clicked = scene.Click(row);
  QObject* stat = moduleView->findChild<QObject*>(QStringLiteral("imageryViewGenericPlotRoisStatPopup"));
  if (!clicked || !WaitOpened(stat))
    return nullptr;
  scene.MoveAway();
  QTest::qWait(500);
  return stat;
}

// The popup's own size against its formula, and its lighter border drawn
// where that size puts it.
int CheckFrame(const QImage& shot, QObject* stat, const QString& name, int width, int height)
{
  int failures = 0;
  auto* background = stat->property("background").value<QQuickItem*>();
  const QRect frame = ItemSceneRect(background).toRect();
  std::printf("%s: popup %d x %d at (%d, %d)\n", qUtf8Printable(name), frame.width(), frame.height(), frame.x(),
              frame.y());
  if (stat->property("width").toInt() != width || stat->property("height").toInt() != height ||
      frame.width() != width || frame.height() != height)
    failures += Fail(qPrintable(name + QStringLiteral(": the popup is not %1 x %2").arg(width).arg(height)));
  const QColor border = QColor(0x27, 0x27, 0x27).lighter();
  const QRect left(frame.left(), frame.top() + 4, 1, frame.height() - 8);
  const QRect bottom(frame.left() + 4, frame.bottom(), frame.width() - 8, 1);
  if (PixelsNear(shot, left, border, 8) < left.height() - 2 || PixelsNear(shot, bottom, border, 8) < bottom.width() - 2)
    failures += Fail(qPrintable(name + QStringLiteral(": no border around the popup's size")));
  return failures;
}

// A glyph box: white ink inside its frame, from a font that has the
// glyph's characters (a missing glyph would be drawn from another font's
// box).
int CheckGlyph(const QImage& shot, QQuickItem* content, const QString& name, const QString& boxName,
               const QString& textName)
{
  QQuickItem* box = FindFirstItem(content, boxName);
  QQuickItem* text = FindFirstItem(content, textName);
  if (!box || !text)
    return Fail(qPrintable(name + QStringLiteral(": no glyph ") + boxName));
  const QRect inner = ItemSceneRect(box).toRect().adjusted(2, 2, -2, -2);
  const int ink = InkIn(shot, inner);
  const QFont font = text->property("font").value<QFont>();
  const QString glyph = text->property("text").toString();
  const QFontMetrics metrics(font);
  bool inFont = true;
  for (const char32_t c : glyph.toUcs4())
    inFont = inFont && metrics.inFontUcs4(c);
  std::printf("%s: %s %d ink pixels, family %s, %s\n", qUtf8Printable(name), qUtf8Printable(boxName), ink,
              qUtf8Printable(QFontInfo(font).family()), inFont ? "every character in the font" : "a missing glyph");
  int failures = 0;
  if (ink < 12)
    failures += Fail(qPrintable(name + QStringLiteral(": no ink in ") + boxName));
  if (!inFont)
    failures += Fail(qPrintable(name + QStringLiteral(": the font lacks a character of ") + textName));
  return failures;
}

// The mean's letter: two runs of inked rows, the macron's short one, a gap,
// then the x.
int CheckMacron(const QImage& shot, QQuickItem* content, const QString& name, const QString& boxName)
{
  QQuickItem* box = FindFirstItem(content, boxName);
  if (!box)
    return Fail(qPrintable(name + QStringLiteral(": no mean glyph")));
  const QRect inner = ItemSceneRect(box).toRect().adjusted(2, 2, -2, -2);
  std::vector<int> runs;
  bool inRun = false;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    const bool inked = InkIn(shot, QRect(inner.left(), y, inner.width(), 1)) > 0;
    if (inked && !inRun)
      runs.push_back(0);
    if (inked)
      ++runs.back();
    inRun = inked;
  }
  std::printf("%s: %s, %zu runs of inked rows, the first %d high\n", qUtf8Printable(name), qUtf8Printable(boxName),
              runs.size(), runs.empty() ? 0 : runs.front());
  if (runs.size() != 2 || runs.front() > 4)
    return Fail(qPrintable(name + QStringLiteral(": the macron is not a stroke of its own above the x")));
  return 0;
}

// The statistic popup of the plot kind opened on the ROI and photographed
// under the name: its frame against its size, each design's glyph with its
// text and the mean's macron checked; the failures, the popup and its
// content in `stat` and `content`.
int ShootStatPopup(CScene& scene, QQuickItem* moduleView, const char* plotButton, RoiModel* rect, const QString& name,
                   QSize size, const std::vector<std::pair<const char*, const char*>>& designs, const char* mean,
                   QObject*& stat, QQuickItem*& content, QImage& shot)
{
  stat = OpenStatPopup(scene, moduleView, plotButton, rect);
  if (!stat)
    return Fail(name.toStdString() + ": the statistic popup did not open");
  shot = scene.Shot(name);
  content = PopupContent(stat);
  int failures = CheckFrame(shot, stat, name, size.width(), size.height());
  for (const auto& [icon, text] : designs)
    failures += CheckGlyph(shot, content, name, QString::fromLatin1(icon), QString::fromLatin1(text));
  return failures + CheckMacron(shot, content, name, QString::fromLatin1(mean));
}

int ShootTemporal(CScene& scene, QQuickItem* moduleView, RoiModel* rect)
{
  QObject* stat = nullptr;
  QQuickItem* content = nullptr;
  QImage shot;
  int failures = ShootStatPopup(scene, moduleView, "openTemporalPlotButton", rect,
                                QStringLiteral("roi-stat-popup-temporal.png"), QSize(233, 60 + 40 * 4 - 4),
                                {{"minIconItem", "minText"}, {"maxIconItem", "maxText"}, {"meanIconItem", "meanText"},
                                 {"sumIconItem", "sumText"}},
                                "meanIconItem", stat, content, shot);
  if (!stat)
    return failures;
  QQuickItem* stdDev = FindFirstItem(content, QStringLiteral("plotStdDevStatButton"));
  if (!stdDev || stdDev->isVisible())
    failures += Fail("roi-stat-popup-temporal.png: a standard deviation for a temporal plot");
  QMetaObject::invokeMethod(moduleView, "closeActionAndPlotPopups");
  (void)WaitVisible(stat, false);
  return failures;
}

int ShootThick(CScene& scene, QQuickItem* moduleView, RoiModel* rect)
{
  QObject* stat = nullptr;
  QQuickItem* content = nullptr;
  QImage shot;
  const QString name = QStringLiteral("roi-stat-popup-thick.png");
  int failures = ShootStatPopup(scene, moduleView, "openLineProfilePlotButton", rect, name, QSize(383, 60 + 46 * 5),
                                {{"minFilledIconItem", "minFilledText"},
                                 {"maxFilledIconItem", "maxFilledText"},
                                 {"meanFilledIconItem", "meanFilledText"},
                                 {"sumFilledIconItem", "sumFilledText"},
                                 {"stdDevFilledIconItem", "stdDevFilledText"}},
                                "meanFilledIconItem", stat, content, shot);
  if (!stat)
    return failures;
  const char* buttons[] = {"verticalPlotMinFilledButton",    "horizontalPlotMinFilledButton",
                           "verticalPlotMaxFilledButton",    "horizontalPlotMaxFilledButton",
                           "verticalPlotMeanFilledButton",   "horizontalPlotMeanFilledButton",
                           "verticalPlotSumStatFilledButton", "horizontalPlotSumFilledButton",
                           "plotStdDevStatFilledVerticalButton", "horizontalPlotStdDevFilledButton"};
  int iconsSeen = 0;
  for (const char* button : buttons) {
    QQuickItem* item = FindFirstItem(content, QString::fromLatin1(button));
    QQuickItem* icon = item ? item->property("contentItem").value<QQuickItem*>() : nullptr;
    const bool vertical = QByteArray(button).contains("ertical");
    const QString prefix = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    QQuickItem* arrow = icon ? FindFirstItem(icon, prefix + QStringLiteral("Arrow")) : nullptr;
    QQuickItem* square = icon ? FindFirstItem(icon, prefix + QStringLiteral("FilledSquare")) : nullptr;
    if (!item || !item->isVisible() || !arrow || !square || !square->isVisible()) {
      failures += Fail(std::string("roi-stat-popup-thick.png: no rectangle icon in ") + button);
      continue;
    }
    const int arrowInk = InkIn(shot, ItemSceneRect(arrow).toRect());
    const int squareInk = PixelsNear(shot, ItemSceneRect(square).toRect(), Qt::white, 8);
    if (arrowInk < 8 || squareInk < 300)
      failures += Fail(std::string("roi-stat-popup-thick.png: arrow or square not drawn in ") + button);
    else
      ++iconsSeen;
  }
  std::printf("roi-stat-popup-thick.png: %d of 10 slice icons drawn\n", iconsSeen);
  QMetaObject::invokeMethod(moduleView, "closeActionAndPlotPopups");
  WaitVisible(stat, false);
  return failures;
}

// Twelve shapes and the line, vertical in the upper row, horizontal below.
constexpr char kIconStrip[] = R"(
import QtQuick
import com.zylo.Corvix
import com.zylo.qorir
Rectangle {
    id: strip
    readonly property var types: [RoiModel.IMAGE, RoiModel.RECT, RoiModel.ELLIPSE, RoiModel.MULTI_LINE,
                                  RoiModel.CIRCLE, RoiModel.SQUARE, RoiModel.FREEHAND, RoiModel.POLYGON,
                                  RoiModel.ISOTHERM, RoiModel.ISOTHERM, RoiModel.ISOTHERM, RoiModel.ISOTHERM,
                                  RoiModel.LINE]
    readonly property var isoTypes: [2, 2, 2, 2, 2, 2, 2, 2, RoiModel.ISO_ABOVE, RoiModel.ISO_BELOW,
                                     RoiModel.ISO_INTERVAL, RoiModel.ISO_INVERTED_INTERVAL, 2]
    color: "black"
    width: 13 * 48 + 8
    height: 2 * 48 + 8
    z: 1000
    Grid {
        x: 8
        y: 8
        columns: 13
        spacing: 12
        Repeater {
            model: 26
            RoiShapeSliceDirectionIcon {
                required property int index
                objectName: "sliceIcon" + index
                roiType: strip.types[index % 13]
                roiIsoType: strip.isoTypes[index % 13]
                sliceDirectionVertical: index < 13
            }
        }
    }
}
)";

int ShootIcons(CScene& scene, QQuickItem* moduleView)
{
  QQmlEngine* engine = qmlEngine(moduleView);
  if (!engine)
    return Fail("roi-slice-icons.png: no view engine");
  QQmlComponent component(engine);
  component.setData(QByteArray(kIconStrip), QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/IconStrip.qml")));
  std::unique_ptr<QObject> object(component.create());
  auto* strip = qobject_cast<QQuickItem*>(object.get());
  if (!strip)
    return Fail("roi-slice-icons.png: the strip was not made: " + component.errorString().toStdString());
  strip->setParentItem(scene.root());
  strip->setPosition(QPointF(40, 80));
  QTest::qWait(600);
  const QImage window = scene.Grab();
  const QRect area = ItemSceneRect(strip).toRect();
  const QImage crop = window.copy(area);
  crop.scaled(crop.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .save(scene.folder() + QStringLiteral("/roi-slice-icons.png"), "PNG");
  std::printf("roi-slice-icons.png: %d x %d, magnified 4 times\n", crop.width() * 4, crop.height() * 4);
  int failures = 0;
  int drawn = 0;
  for (int i = 0; i < 26; ++i) {
    QQuickItem* icon = FindFirstItem(strip, QStringLiteral("sliceIcon%1").arg(i));
    if (!icon)
      return failures + Fail("roi-slice-icons.png: an icon is missing");
    const bool vertical = i < 13;
    const QString prefix = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    QQuickItem* layout = FindFirstItem(icon, prefix + QStringLiteral("Layout"));
    QQuickItem* arrow = FindFirstItem(icon, prefix + QStringLiteral("Arrow"));
    QQuickItem* shape = nullptr;
    for (QQuickItem* child : layout ? layout->childItems() : QList<QQuickItem*>())
      if (child != arrow && child->isVisible())
        shape = child;
    const QRect iconRect = ItemSceneRect(icon).toRect().adjusted(-2, -2, 2, 2);
    const QRect arrowRect = ItemSceneRect(arrow).toRect();
    const int arrowInk = InkIn(window, arrowRect.intersected(iconRect));
    const bool isLine = i % 13 == 12;
    int shapeInk = 0;
    if (shape) {
      // The shape's own part of its cell: beside the arrow or above it.
      QRect r = ItemSceneRect(shape).toRect().intersected(iconRect);
      if (vertical)
        r.setLeft(std::max(r.left(), arrowRect.right() + 1));
      else
        r.setBottom(std::min(r.bottom(), arrowRect.top() - 1));
      shapeInk = InkIn(window, r);
    } else {
      // The arrow alone: nothing beside or above it in the icon.
      QRect r = iconRect;
      if (vertical)
        r.setLeft(arrowRect.right() + 2);
      else
        r.setBottom(arrowRect.top() - 2);
      shapeInk = InkIn(window, r);
    }
    std::printf("roi-slice-icons.png: icon %d (%s) arrow %d, %s %d\n", i, vertical ? "vertical" : "horizontal",
                arrowInk, shape ? qUtf8Printable(shape->objectName()) : "no shape", shapeInk);
    if (arrowInk < 8)
      failures += Fail(qPrintable(QStringLiteral("roi-slice-icons.png: icon %1 has no arrow").arg(i)));
    if (isLine != (shape == nullptr))
      failures += Fail(qPrintable(QStringLiteral("roi-slice-icons.png: icon %1 shows the wrong shape").arg(i)));
    else if (shape && shapeInk < 12)
      failures += Fail(qPrintable(QStringLiteral("roi-slice-icons.png: icon %1's shape is not drawn").arg(i)));
    else if (!shape && shapeInk > 0)
      failures += Fail(qPrintable(QStringLiteral("roi-slice-icons.png: the line's icon is not the arrow alone")));
    else
      ++drawn;
  }
  std::printf("roi-slice-icons.png: %d of 26 icons as they should be\n", drawn);
  return failures;
}

int Shoot(CScene& scene)
{
  constexpr int kFrames = 20;
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), kFrames, 320, 256);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  RoiModel* rect = document->rois()->createRoi(RoiModel::RECT);
  document->rois()->createRoi(RoiModel::LINE);
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  if (!moduleView || !rect)
    return Fail("no module view or ROI");
  int failures = ShootTemporal(scene, moduleView, rect);
  failures += ShootThick(scene, moduleView, rect);
  failures += ShootIcons(scene, moduleView);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("roistatpopup", Shoot, 1280, 800, kShootWait);
