// Photographs the measurement function editor and the delete warning in the
// application window under an X server of its own:
//   qorapp_shots funceditor <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording of a moving disc with a rectangle,
//    a line and a cursor ROI, and shows a measurement functions module in
//    the window's first frame.
// 3. The editor for a new function, the tree filtered open on the
//    rectangle, two chips and operators in the formula:
//    funceditor-new.png; checks: each chip's grey body lies on its text line
//    inside the formula (none of it above or below the line), every key's
//    label is drawn inside its key (no label pixels in a band around it).
// 4. An invalid formula validated: funceditor-invalid.png; checks: the cross
//    and the orange "Invalid" badge are drawn.
// 5. The units switch off and the unit list open: funceditor-units.png;
//    checks: the list's popup shows rows below the chooser.
// 6. The delete warning of a function twenty others depend on:
//    function-delete-warning.png; checks: the list area is 500 high with its
//    vertical scroll bar drawn, and the dialog's height follows the rule.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

QRectF PositionRect(QQuickItem* editor, int position)
{
  QRectF rect;
  QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, position));
  return rect;
}

bool Open(QObject* popup)
{
  QMetaObject::invokeMethod(popup, "open");
  return WaitOpened(popup);
}

// Each chip of the formula (the characters at the positions) has its grey
// body on its line: its pixels between the line's top and bottom, none in
// the bands right above and below the line.
int CheckChips(const QImage& shot, QQuickItem* editor, const std::vector<int>& positions)
{
  int failures = 0;
  const QRectF area = ItemSceneRect(editor);
  for (int position : positions) {
    const QRectF before = PositionRect(editor, position);
    const QRectF after = PositionRect(editor, position + 1);
    const QPointF origin = editor->mapToScene(QPointF(0, 0));
    const QRect chip(int(origin.x() + before.x()), int(origin.y() + before.y()), int(after.x() - before.x()),
                     int(before.height()));
    const int inside = PixelsNear(shot, chip, QColor(0x48, 0x48, 0x4F), 6);
    const int above = PixelsNear(shot, QRect(chip.x(), chip.y() - 6, chip.width(), 6), QColor(0x48, 0x48, 0x4F), 6);
    const int below = PixelsNear(shot, QRect(chip.x(), chip.bottom() + 1, chip.width(), 6), QColor(0x48, 0x48, 0x4F), 6);
    std::printf("funceditor-new.png: chip at %d: %d x %d at (%d, %d), %d grey pixels, %d above, %d below\n", position,
                chip.width(), chip.height(), chip.x(), chip.y(), inside, above, below);
    if (chip.width() < 24 || !area.contains(QRectF(chip)))
      failures += Fail("a chip is not inside the formula");
    if (inside < chip.width() * 8 || above > 0 || below > 0)
      failures += Fail("a chip's body is not on its text line");
  }
  return failures;
}

// Every shown key's label is drawn inside it: light pixels in the key, none
// in a 3-pixel band around it (the dialog's dark background there).
int CheckKeys(const QImage& shot, QQuickItem* root)
{
  int failures = 0;
  int keys = 0;
  std::vector<QQuickItem*> all;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible())
      return;
    if (item->objectName().startsWith(QLatin1String("operatorKey:")))
      all.push_back(item);
    for (QQuickItem* child : item->childItems())
      walk(child);
  };
  walk(root);
  for (QQuickItem* key : all) {
    const QRect r = ItemSceneRect(key).toAlignedRect();
    const int label = PixelsNear(shot, r.adjusted(2, 2, -2, -2), QColor(0xFA, 0xFA, 0xFA), 60);
    int outside = 0;
    for (const QRect& band : {QRect(r.x(), r.y() - 3, r.width(), 3), QRect(r.x(), r.bottom() + 1, r.width(), 3),
                              QRect(r.x() - 3, r.y(), 3, r.height()), QRect(r.right() + 1, r.y(), 3, r.height())})
      outside += PixelsNear(shot, band, QColor(0xFA, 0xFA, 0xFA), 60);
    ++keys;
    if (label == 0 || outside > 0) {
      std::printf("funceditor-new.png: key %s at (%d, %d) %d x %d: %d label pixels, %d outside\n",
                  qPrintable(key->objectName()), r.x(), r.y(), r.width(), r.height(), label, outside);
      failures += Fail("a key's label is not inside its key");
    }
  }
  std::printf("funceditor-new.png: %d keys checked\n", keys);
  if (keys < 26)
    failures += Fail("fewer keys than the keypad and a panel hold");
  return failures;
}

int Shoot(CScene& scene)
{
  constexpr int kFrames = 30;
  Backend* backend = scene.backend();
  ImageryViewModuleModel* image = scene.OpenMoving(QStringLiteral("walk"), kFrames, 320, 256);
  if (!image)
    return 1;
  qor::ir::DocumentModel* document = image->documentModel();
  using qor::ir::RoiModel;
  RoiModel* rect = document->rois()->createRoi(RoiModel::RECT);
  rect->setPoints({{20, 80}, {300, 80}, {300, 180}, {20, 180}});
  document->rois()->createRoi(RoiModel::LINE)->setPoints({QPointF(30, 220), QPointF(280, 240)});
  document->rois()->createRoi(RoiModel::CURSOR)->setPoints({QPointF(100, 100)});

  auto* module = scene.AddModule<MeasurementFunctionsModuleModel>(ModuleKind::MEASUREMENT_FUNCTIONS, document);
  if (!module)
    return 1;
  qor::ir::CorvixModel* root = backend->corvixModel();
  root->createFunctionViewModel(QStringLiteral("Hot Spot"), QColor(QStringLiteral("#ff9900")),
                                QStringLiteral("1"), qor::ir::Enums::StandardUnit::Error);

  // 3. A new function: the tree filtered open, chips in the formula. The
  // module makes its editor when the add button first asks for it.
  if (!scene.Click(FindVisibleItem(module->view(), QStringLiteral("addButton"))))
    return Fail("no add button");
  QObject* editorDialog = module->view()->findChild<QObject*>(QStringLiteral("addEditFunctionDialog"));
  if (!editorDialog || !WaitOpened(editorDialog))
    return Fail("the editor did not open");
  QQuickItem* filter = DialogItem(editorDialog, "filterTextField");
  QQuickItem* editor = DialogItem(editorDialog, "measFuncExpression");
  if (!filter || !editor)
    return Fail("no filter or formula");
  filter->setProperty("text", rect->name() + QStringLiteral(" m"));
  const QString docName = document->moduleName();
  auto symbol = [&](const QString& roi, const char* stat) {
    return QStringLiteral("doc[\"%1\"].roi[\"%2\"].%3").arg(docName, roi, QLatin1String(stat));
  };
  const QString expression = QStringLiteral("(") + symbol(rect->name(), "max") + QStringLiteral(" - ") +
                             symbol(rect->name(), "mean") + QStringLiteral(") * 2");
  editor->setProperty("text", module->chipifyFunction(expression));
  scene.MoveAway();
  QTest::qWait(600);
  int failures = 0;
  const QImage created = scene.Shot(QStringLiteral("funceditor-new.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("funceditor-new.png"), QStringLiteral("addEditFunctionDialog"));
  // "(" is position 0: the chips stand at 1 and 5 ("(", chip, " - ", chip).
  failures += CheckChips(created, editor, {1, 5});
  failures += CheckKeys(created, qvariant_cast<QQuickItem*>(editorDialog->property("contentItem")));

  // 4. Invalid.
  editor->setProperty("text", QStringLiteral("1 + "));
  QMetaObject::invokeMethod(DialogItem(editorDialog, "validateButton"), "validate");
  QTest::qWait(400);
  const QImage invalid = scene.Shot(QStringLiteral("funceditor-invalid.png"));
  QQuickItem* cross = DialogItem(editorDialog, "measFuncXIconLabel");
  QQuickItem* badge = DialogItem(editorDialog, "expressionIsInvalidLabel");
  const int red = cross ? PixelsNear(invalid, ItemSceneRect(cross).toAlignedRect(), QColor(0xff, 0, 0), 40) : 0;
  const int orange = badge ? PixelsNear(invalid, ItemSceneRect(badge).toAlignedRect(), QColor(0xff, 0x6a, 0), 30) : 0;
  std::printf("funceditor-invalid.png: %d cross pixels, %d badge pixels\n", red, orange);
  if (!cross || !cross->isVisible() || red < 20 || !badge || !badge->isVisible() || orange < 200)
    failures += Fail("funceditor-invalid.png: no cross or no orange badge");

  // 5. The units chosen by hand, the list open.
  editor->setProperty("text", QStringLiteral("2"));
  QQuickItem* automatic = DialogItem(editorDialog, "determineUnitsAutomaticallySwitch");
  QQuickItem* units = DialogItem(editorDialog, "unitsOverrideComboBox");
  if (!automatic || !units)
    return failures + Fail("no unit switch or list");
  scene.Click(automatic);
  QTest::qWait(200);
  units->setProperty("currentIndex", 9);
  QObject* unitsPopup = qvariant_cast<QObject*>(units->property("popup"));
  if (!unitsPopup || !Open(unitsPopup))
    return failures + Fail("the unit list did not open");
  QTest::qWait(400);
  const QImage listed = scene.Shot(QStringLiteral("funceditor-units.png"));
  auto* popupItem = qvariant_cast<QQuickItem*>(unitsPopup->property("contentItem"));
  const QRectF popupRect = popupItem ? ItemSceneRect(popupItem) : QRectF();
  const int rows = PixelsNear(listed, popupRect.toAlignedRect(), QColor(0xFA, 0xFA, 0xFA), 60);
  std::printf("funceditor-units.png: switch %s, list %.0f x %.0f at (%.0f, %.0f), %d text pixels\n",
              automatic->property("checked").toBool() ? "on" : "off", popupRect.width(), popupRect.height(),
              popupRect.x(), popupRect.y(), rows);
  if (automatic->property("checked").toBool() || popupRect.height() < 96 || rows < 200)
    failures += Fail("funceditor-units.png: the switch is on or the list shows no rows");
  QMetaObject::invokeMethod(unitsPopup, "close");
  QMetaObject::invokeMethod(editorDialog, "reject");
  if (!WaitVisible(editorDialog, false))
    failures += Fail("the editor did not close");

  // 6. Twenty functions on one, more than the warning's list shows.
  QString previous = QStringLiteral("Hot Spot");
  for (int i = 1; i <= 20; ++i) {
    const QString name = QStringLiteral("Dependant %1").arg(i);
    root->createFunctionViewModel(name, QColor(QStringLiteral("#3366ff")),
                                  QStringLiteral("meas[\"%1\"] + 1").arg(previous), qor::ir::Enums::StandardUnit::Error);
    previous = name;
  }
  // The row's delete asks first: the warning is made then.
  QQuickItem* hotSpot = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        for (QQuickItem* row : FindItems(module->view(), QStringLiteral("functionRow"))) {
          QQuickItem* name = FindFirstItem(row, QStringLiteral("nameDelegateText"));
          if (row->isVisible() && name && name->property("text").toString() == QLatin1String("Hot Spot"))
            hotSpot = row;
        }
        return hotSpot != nullptr;
      },
      3000);
  if (!hotSpot || !scene.Click(FindFirstItem(hotSpot, QStringLiteral("deleteDelegateButton"))))
    return failures + Fail("no delete button on the row of Hot Spot");
  QObject* warning = module->view()->findChild<QObject*>(QStringLiteral("functionDeleteWarningDialog"));
  if (!warning || !WaitOpened(warning))
    return failures + Fail("the warning did not open");
  QTest::qWait(400);
  const QImage warned = scene.Shot(QStringLiteral("function-delete-warning.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("function-delete-warning.png"),
                                      QStringLiteral("functionDeleteWarningDialog"));
  QQuickItem* scroll = DialogItem(warning, "warningListScrollView");
  auto* header = qvariant_cast<QQuickItem*>(warning->property("header"));
  if (!scroll || !header)
    return failures + Fail("no list area or header");
  QQuickItem* bar = nullptr;
  for (QQuickItem* child : scroll->childItems())
    if (child->inherits("QQuickScrollBar") && child->property("orientation").toInt() == Qt::Vertical)
      bar = child;
  const double height = warning->property("height").toDouble();
  const double expected = header->implicitHeight() + 44 + 20 + 500 + 24;
  const QRect barRect = bar ? ItemSceneRect(bar).toAlignedRect() : QRect();
  const bool barDetail = bar && PictureHasDetail(warned, barRect);
  std::printf("function-delete-warning.png: list %.0f high, dialog %.0f (rule %.0f), bar %s %d x %d%s\n",
              scroll->height(), height, expected, bar && bar->isVisible() ? "shown" : "hidden", barRect.width(),
              barRect.height(), barDetail ? ", drawn" : "");
  if (scroll->height() != 500 || height != expected || !bar || !bar->isVisible() || !barDetail)
    failures += Fail("function-delete-warning.png: the list area, its scroll bar or the height rule is off");
  QMetaObject::invokeMethod(warning, "reject");
  (void)WaitVisible(warning, false);

  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("funceditor", Shoot, 1600, 900, kShootWait);
