// Photographs the measurement functions module in the application window
// under an X server of its own:
//   qorapp_shots functions <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens two generated recordings of a moving warm disc and shows
//    a functions module in the window's first frame.
// 3. Five functions at the large text size: functions-table.png; checks:
//    every value text fits inside the value column under its title and is
//    drawn there in its light colour, and the header's divider and every
//    row's divider stand in one vertical line, drawn in their colour.
// 4. Sort mode, the first row picked up and dragged over the third:
//    functions-reordering.png; checks: the lifted row is drawn above the
//    list (its parent is the module, it overlaps the row beneath) in the
//    lifted colour; after the release the list's order is the new one.
// 5. The plot button of a function over both recordings opens the aligned
//    plot popup, expounded: functions-aligned-plot.png; checks: 372 x 320,
//    inside the window, the three descriptions shown.
// 6. A row of a test view model holding three recording conditions,
//    expanded: functions-conditions.png; checks: three condition lines
//    below the row, each a childLineHeight high, the red start mark drawn.

#include "../qml/FunctionsTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

// The rows the table shows, top to bottom.
std::vector<QQuickItem*> Rows(QQuickItem* moduleView)
{
  return ShownItems(moduleView, QStringLiteral("functionRow"));
}

QString RowName(QQuickItem* row)
{
  auto* view = qvariant_cast<qor::ir::FunctionViewModel*>(row->property("modelData"));
  return view && view->func() ? view->func()->name() : QString();
}

QStringList ListNames(Backend* backend)
{
  QStringList names;
  auto* list = backend->corvixModel()->functionViewListModel();
  for (int i = 0; i < list->size(); ++i)
    if (auto* view = qobject_cast<qor::ir::FunctionViewModel*>(list->at(i)); view && view->func())
      names << view->func()->name();
  return names;
}

// The table's checks: value texts inside the value column, header and row
// dividers in one line.
int CheckTable(const QImage& shot, QQuickItem* moduleView, const char* tag)
{
  int failures = 0;
  const QRectF title = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("valueHeaderText")));
  const QRectF headerLine = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("headerDividerLine")));
  const std::vector<QQuickItem*> rows = Rows(moduleView);
  std::printf("%s: %zu rows, value title at %.0f (%.0f wide), header divider at %.0f\n", tag, rows.size(), title.x(),
              title.width(), headerLine.x());
  if (rows.size() != 5 || title.width() <= 0 || headerLine.width() <= 0)
    return Fail(std::string(tag) + ": not five rows under a header");
  for (QQuickItem* row : rows) {
    QQuickItem* label = FindFirstItem(row, QStringLiteral("valueDelegateLabel"));
    const QRectF r = ItemSceneRect(label);
    const double textWidth = label->property("contentWidth").toDouble() + label->property("leftPadding").toDouble() +
                             label->property("rightPadding").toDouble();
    const QString text = label->property("text").toString();
    const int light = PixelsNear(shot, r.toRect(), QColor(0xFA, 0xFA, 0xFA), 90);
    std::printf("%s: \"%s\" at %.0f..%.0f needs %.1f, %d light pixels\n", tag, qPrintable(text), r.x(), r.right(),
                textWidth, light);
    if (r.x() < title.x() - 0.5 || r.right() > title.right() + 0.5 || textWidth > r.width() + 0.5)
      failures += Fail(std::string(tag) + ": a value text leaves its column");
    if (light < 10)
      failures += Fail(std::string(tag) + ": a value text is not drawn");
    const QRectF line = ItemSceneRect(FindFirstItem(row, QStringLiteral("rowDividerLine")));
    if (std::abs(line.x() - headerLine.x()) > 0.01 || std::abs(line.width() - headerLine.width()) > 0.01)
      failures += Fail(std::string(tag) + ": a row's divider is not under the header's");
  }
  // The dividers' column of pixels, from the header to the last row: drawn
  // in the divider colour all the way (the spacing between rows excepted).
  const int x = int(headerLine.x() + headerLine.width() / 2);
  const QRectF last = ItemSceneRect(rows.back());
  int drawn = 0;
  int rowsPixels = 0;
  for (QQuickItem* row : rows) {
    const QRectF line = ItemSceneRect(FindFirstItem(row, QStringLiteral("rowDividerLine")));
    for (int y = int(line.y()) + 1; y < int(line.bottom()) - 1; ++y) {
      ++rowsPixels;
      const QColor c = shot.pixelColor(x, y);
      const QColor want = FindFirstItem(row, QStringLiteral("rowDividerLine"))->property("color").value<QColor>();
      if (std::abs(c.red() - want.red()) < 30 && std::abs(c.green() - want.green()) < 30 &&
          std::abs(c.blue() - want.blue()) < 30)
        ++drawn;
    }
  }
  std::printf("%s: divider column x %d: %d of %d row pixels in its colour, last row ends at %.0f\n", tag, x, drawn,
              rowsPixels, last.bottom());
  if (rowsPixels == 0 || drawn < rowsPixels * 9 / 10)
    failures += Fail(std::string(tag) + ": the rows' dividers are not drawn in one line");
  return failures;
}

int Shoot(CScene& scene)
{
  QQuickWindow* view = scene.view();
  constexpr int kFrames = 40;
  Backend* backend = scene.backend();
  ImageryViewModuleModel* image = scene.OpenMoving(QStringLiteral("first"), kFrames, 320, 256);
  qor::ir::DocumentModel* second =
      image ? scene.OpenDocument(scene.WriteMoving(QStringLiteral("second"), kFrames, 320, 256)) : nullptr;
  if (!second)
    return 1;
  qor::ir::DocumentModel* first = image->documentModel();
  first->filePlayer()->setPlaySpeed(0);
  first->filePlayer()->jumpTo(12);

  qor::ir::CorvixModel* root = backend->corvixModel();
  using Unit = qor::ir::Enums::StandardUnit;
  const QString a = first->moduleName();
  const QString b = second->moduleName();
  struct SFunction
  {
    const char* name;
    const char* colour;
    QString expression;
    Unit unit;
  };
  const SFunction functions[] = {
      {"Disc peak x", "#e74c3c", QStringLiteral("doc[\"%1\"].roi[\"Image\"].maxx").arg(a), Unit(0)},
      {"Both means", "#3498db",
       QStringLiteral("doc[\"%1\"].roi[\"Image\"].mean + doc[\"%2\"].roi[\"Image\"].mean").arg(a, b), Unit(4)},
      {"Room", "#2ecc71", QStringLiteral("23.456"), Unit(9)},
      {"Is warm", "#f1c40f", QStringLiteral("1 < 2"), Unit(0)},
      {"A rather long function name that the column elides", "#9b59b6", QStringLiteral("1234567.891"), Unit(0)},
  };
  for (const SFunction& f : functions)
    if (!root->createFunctionViewModel(QLatin1String(f.name), QColor(QLatin1String(f.colour)), f.expression, f.unit))
      return Fail(std::string("function not made: ") + f.name);

  auto* functionsModule =
      scene.AddModule<MeasurementFunctionsModuleModel>(ModuleKind::MEASUREMENT_FUNCTIONS, nullptr);
  if (!functionsModule)
    return 1;
  QQuickItem* moduleView = functionsModule->view();
  if (!QTest::qWaitFor([moduleView] { return Rows(moduleView).size() == 5; }, 5000))
    return Fail("the table does not show five rows");
  int failures = 0;

  // 3. The table at the large size.
  functionsModule->setPixelSize(26);
  scene.MoveAway();
  QTest::qWait(600);
  {
    const QImage shot = scene.Shot(QStringLiteral("functions-table.png"));
    failures += CheckTable(shot, moduleView, "functions-table.png");
  }

  // 4. Sort mode, the first row dragged over the third, photographed
  // before the release.
  functionsModule->setPixelSize(16);
  QTest::qWait(300);
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("sortToggleButton"))))
    return failures + Fail("no sort toggle");
  QTest::qWait(200);
  {
    const std::vector<QQuickItem*> rows = Rows(moduleView);
    const QString lifted = RowName(rows[0]);
    const QRectF valueCell = ItemSceneRect(FindFirstItem(rows[0], QStringLiteral("valueDelegateLabel")));
    const QPoint start = valueCell.center().toPoint();
    const int target = int(ItemSceneRect(rows[2]).center().y());
    // Held over the third row: the picture is taken before the release.
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::qWait(50);
    for (int y = start.y(); y <= target; y += 3) {
      scene.MoveTo(QPoint(start.x(), y));
      QTest::qWait(10);
    }
    scene.MoveTo(QPoint(start.x(), target + 2));
    QTest::qWait(300);
    // The lifted content left its row for the module itself.
    QQuickItem* liftedContent = nullptr;
    for (QQuickItem* item : FindItems(moduleView, QStringLiteral("functionRowContent")))
      if (item->parentItem() == moduleView)
        liftedContent = item;
    if (FindFirstItem(rows[0], QStringLiteral("functionRowContent")))
      failures += Fail("functions-reordering.png: the lifted row's content is still in its slot");
    const QImage shot = scene.Shot(QStringLiteral("functions-reordering.png"));
    const bool held = rows[0]->property("held").toBool();
    if (!liftedContent || !held) {
      failures += Fail("functions-reordering.png: the row is not lifted into the module");
    } else {
      const QRectF r = ItemSceneRect(liftedContent);
      const QColor colour = liftedContent->property("color").value<QColor>();
      const QRect inside = r.adjusted(2, 2, -2, -2).toRect();
      const int near = PixelsNear(shot, inside, colour, 20);
      // The rows the lifted one floats over.
      int covered = 0;
      for (QQuickItem* row : Rows(moduleView))
        if (row != rows[0] && ItemSceneRect(row).intersects(r))
          ++covered;
      std::printf("functions-reordering.png: lifted \"%s\" at %.0f,%.0f %.0fx%.0f over %d rows, z %.0f, %d of %d "
                  "pixels in %s\n",
                  qPrintable(lifted), r.x(), r.y(), r.width(), r.height(), covered, liftedContent->z(), near,
                  inside.width() * inside.height(), qPrintable(colour.name()));
      if (covered < 1)
        failures += Fail("functions-reordering.png: the lifted row floats over no row");
      if (near < inside.width() * inside.height() / 2)
        failures += Fail("functions-reordering.png: the lifted row is not drawn above the list");
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(start.x(), target + 2));
    QTest::qWait(300);
    const QStringList names = ListNames(backend);
    std::printf("functions-reordering.png: order after the release: %s\n", qPrintable(names.join(QStringLiteral(", "))));
    if (names.value(2) != lifted)
      failures += Fail("functions-reordering.png: the row did not move to the third place");
    QStringList onScreen;
    for (QQuickItem* row : Rows(moduleView))
      onScreen << RowName(row);
    if (onScreen != names)
      failures += Fail("functions-reordering.png: the screen's order is not the list's");
  }
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("sortToggleButton"))))
    return failures + Fail("no sort toggle");
  QTest::qWait(300);

  // 5. The aligned plot popup of the function over both recordings.
  {
    QQuickItem* row = nullptr;
    for (QQuickItem* r : Rows(moduleView))
      if (RowName(r) == QLatin1String("Both means"))
        row = r;
    QQuickItem* button = row ? FindFirstItem(row, QStringLiteral("temporalPlotButton")) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, 5000) || !scene.Click(button))
      return failures + Fail("no plot button for the function over both recordings");
    QObject* popup = moduleView->findChild<QObject*>(QStringLiteral("addAlignedPlotFromFunctionPopup"));
    if (!popup || !WaitOpened(popup))
      return failures + Fail("the aligned plot popup did not open");
    QQuickItem* popupRoot = scene.root();
    if (!scene.Click(FindVisibleItem(popupRoot, QStringLiteral("expoundButton"))))
      return failures + Fail("no expound button");
    scene.MoveAway();
    QTest::qWait(500);
    scene.Shot(QStringLiteral("functions-aligned-plot.png"));
    failures += scene.CheckPopupsInside(QStringLiteral("functions-aligned-plot.png"),
                                        QStringLiteral("addAlignedPlotFromFunctionPopup"));
    const double x = popup->property("x").toDouble();
    const double y = popup->property("y").toDouble();
    const double w = popup->property("width").toDouble();
    const double h = popup->property("height").toDouble();
    int descriptions = 0;
    for (const char* name : {"absTimeDescriptionText", "relTimeDescriptionText", "frmTimeDescriptionText"})
      descriptions += FindVisibleItem(popupRoot, QLatin1String(name)) ? 1 : 0;
    std::printf("functions-aligned-plot.png: %.0fx%.0f at %.0f,%.0f in %dx%d, %d descriptions\n", w, h, x, y,
                view->width(), view->height(), descriptions);
    if (w != 372 || h != 320 || x < 0 || y < 0 || x + w > view->width() || y + h > view->height())
      failures += Fail("functions-aligned-plot.png: not 372 x 320 inside the window");
    if (descriptions != 3)
      failures += Fail("functions-aligned-plot.png: not every alignment is described");
    QMetaObject::invokeMethod(popup, "close");
    (void)WaitVisible(popup, false);
  }

  // 6. A row holding three recording conditions, expanded.
  {
    FunctionsTestSupport support;
    const QVariantList conditions{
        QVariantMap{{QStringLiteral("identity"), QStringLiteral("Camera A + lens 25 mm + filter 2")},
                    {QStringLiteral("start"), true}},
        QVariantMap{{QStringLiteral("identity"), QStringLiteral("Camera B")},
                    {QStringLiteral("start"), true},
                    {QStringLiteral("inverted"), true}},
        QVariantMap{{QStringLiteral("identity"), QStringLiteral("Camera C")}, {QStringLiteral("stop"), true}},
    };
    if (!support.addConditionedFunction(root, QStringLiteral("Trigger"), QStringLiteral("1 < 2"), true, true,
                                        conditions))
      return failures + Fail("no conditioned function");
    QQuickItem* row = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QQuickItem* r : Rows(moduleView))
            if (RowName(r) == QLatin1String("Trigger"))
              row = r;
          return row != nullptr;
        },
        5000);
    if (!row || !scene.Click(FindFirstItem(row, QStringLiteral("caretExpanderDelegateButton"))))
      return failures + Fail("no caret on the conditioned row");
    scene.MoveAway();
    QTest::qWait(500);
    const QImage shot = scene.Shot(QStringLiteral("functions-conditions.png"));
    const std::vector<QQuickItem*> lines = ShownItems(row, QStringLiteral("conditionLine"));
    const int childLine = moduleView->property("childLineHeight").toInt();
    const QRectF rowRect = ItemSceneRect(row);
    const QRectF info = ItemSceneRect(FindFirstItem(row, QStringLiteral("nameDelegateItem")));
    std::printf("functions-conditions.png: row %.0f high at %.0f, %zu condition lines of %d\n", rowRect.height(),
                rowRect.y(), lines.size(), childLine);
    if (lines.size() != 3)
      failures += Fail("functions-conditions.png: not three condition lines");
    for (QQuickItem* line : lines) {
      const QRectF l = ItemSceneRect(line);
      if (l.y() < info.bottom() - 0.5 || l.bottom() > rowRect.bottom() + 0.5 || std::abs(l.height() - childLine) > 0.5)
        failures += Fail("functions-conditions.png: a condition line is not inside its row below the name");
    }
    QQuickItem* start = FindVisibleItem(row, QStringLiteral("startConditionLabel"));
    const int red = start ? PixelsNear(shot, ItemSceneRect(start).toRect(), QColor(QStringLiteral("#ff0000")), 70) : 0;
    std::printf("functions-conditions.png: %d red pixels in the start mark\n", red);
    if (red < 5)
      failures += Fail("functions-conditions.png: the start mark is not drawn");
  }

  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("functions", Shoot, 1600, 900, kShootWait);
