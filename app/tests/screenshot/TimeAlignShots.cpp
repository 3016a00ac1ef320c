// Photographs the time alignment wizard under an X server of its own,
// driven as a user drives it:
//   qorapp_shots timealign <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A pair whose visible recording is two frames late, opened; its
//    alignment question declined; the fusion button, "Perform Time
//    Alignment". timealign-config.png: the banner's two states 384 wide and
//    the arrow 72, the file layout's choices.
// 2. Next, the visible pane stepped twice, Set Offset, the aligned data on.
//    timealign-offset-fused.png: three panes each 310 wide, their titles
//    whole, the aligned one showing the fused picture, the offsets with the
//    micro sign the font draws. The visible frames carry a bright block in
//    their top left corner over a ground that is flat in both recordings:
//    the fused picture, the model's and the one on the screen, is lighter
//    inside the block than right of it and below it.
// 3. The infrared pane maximised. timealign-offset-maximised.png: one pane
//    944 wide, the information row gone.
// 4. The wizard over the stand-in camera, the sync cable on, manufacturing
//    mode. timealign-live-config.png: the offsets grid's cells 200, 120 and
//    120 wide, the three question marks.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/alignment/TimeAlignmentModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QFontMetrics>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

QObject* ObjectProperty(QObject* object, const char* name)
{
  return object ? object->property(name).value<QObject*>() : nullptr;
}

QQuickItem* In(QQuickWindow* window, const char* name)
{
  return window ? FindVisibleItem(window->contentItem(), QString::fromLatin1(name)) : nullptr;
}

// The wizard's picture, saved in the folder.
QImage ShotOf(CScene& scene, QQuickWindow* window, const QString& name)
{
  QTest::qWait(300);
  const QImage image = window->grabWindow();
  if (image.isNull() || !image.save(scene.folder() + QLatin1Char('/') + name))
    Fail(name.toStdString() + ": not saved");
  std::printf("%s: %dx%d\n", name.toUtf8().constData(), image.width(), image.height());
  return image;
}

int ExpectWidth(QQuickWindow* window, const char* name, double width, const QString& shot)
{
  QQuickItem* item = In(window, name);
  const double actual = item ? item->width() : -1;
  std::printf("%s: %s %.0f wide\n", shot.toUtf8().constData(), name, actual);
  return actual == width ? 0 : Fail(shot.toStdString() + ": " + name + " is not " + std::to_string(int(width)) + " wide");
}

// The title of a pane's bar is drawn whole, not cut short.
int ExpectWholeTitle(QQuickWindow* window, const char* bar, const QString& shot)
{
  QQuickItem* title = FindVisibleItem(In(window, bar), QStringLiteral("titleLabel"));
  if (!title)
    return Fail(shot.toStdString() + ": " + bar + " shows no title");
  const QString text = title->property("text").toString();
  const double used = title->property("contentWidth").toDouble();
  std::printf("%s: %s title \"%s\" %.0f of %.0f wide\n", shot.toUtf8().constData(), bar, text.toUtf8().constData(),
              used, title->width());
  if (text.isEmpty() || title->property("truncated").toBool() || used > title->width())
    return Fail(shot.toStdString() + ": the title of " + bar + " is cut short");
  return 0;
}

// The micro sign of an offset text is a glyph of the label's font.
int ExpectMicroGlyph(QQuickWindow* window, const char* name, const QString& shot)
{
  QQuickItem* label = In(window, name);
  if (!label)
    return Fail(shot.toStdString() + ": no " + name);
  const QString text = label->property("text").toString();
  const QFont font = label->property("font").value<QFont>();
  std::printf("%s: %s \"%s\"\n", shot.toUtf8().constData(), name, text.toUtf8().constData());
  if (!text.contains(QChar(0x00B5)) || !QFontMetrics(font).inFont(QChar(0x00B5)))
    return Fail(shot.toStdString() + ": " + name + " draws no micro sign");
  return 0;
}

bool ClickIn(CScene& scene, QQuickWindow* window, const char* name)
{
  QQuickItem* item = In(window, name);
  if (!item || !item->isEnabled())
    return Fail(std::string("no ") + name + " to click") == 0;
  scene.Click(item);
  QTest::qWait(150);
  return true;
}

// Patches of the fused picture, their middles as parts of its width and
// height: inside the visible frames' bright block, and right of it and
// below it, away from the infrared frames' warm block too.
struct SFusedPatches
{
  QPointF inside{0.19, 0.21};
  QPointF right{0.56, 0.21};
  QPointF below{0.19, 0.62};
  // Half a patch's side, as a part of the picture's width and height.
  double half = 0.06;
};

// How much lighter the fused picture is inside the block than right of it
// and below it (the smaller of the two), each patch's mean grey read
// through `grey`, which gets the middle of a pixel of the picture.
int BlockContrast(QSize size, const std::function<int(QPointF)>& grey)
{
  const SFusedPatches patches;
  const auto mean = [&](QPointF middle) {
    const int x0 = int((middle.x() - patches.half) * size.width()),
              x1 = int((middle.x() + patches.half) * size.width());
    const int y0 = int((middle.y() - patches.half) * size.height()),
              y1 = int((middle.y() + patches.half) * size.height());
    int sum = 0, count = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        sum += grey(QPointF(x + 0.5, y + 0.5));
        ++count;
      }
    return count > 0 ? sum / count : -1000;
  };
  const int inside = mean(patches.inside);
  return std::min(inside - mean(patches.right), inside - mean(patches.below));
}

int ShootFilePair(CScene& scene, ImageViewTestSupport& support)
{
  const QVariantMap urls = support.writeEdgedPairRecording(QStringLiteral("late"), 6, 8, 2);
  const QString ir = urls.value(QStringLiteral("ir")).toString();
  if (ir.isEmpty())
    return Fail("no pair written");
  scene.backend()->openFile(ir, urls.value(QStringLiteral("visible")).toString());
  Frame* first = scene.FrameAt(0, scene.window()->selectedTabIndex());
  auto* module = first ? qobject_cast<ImageryViewModuleModel*>(first->selectedModule()) : nullptr;
  qor::ir::DocumentModel* pair = module ? module->documentModel() : nullptr;
  if (!pair || !QTest::qWaitFor([pair] { return pair->filePlayer()->opened() && !pair->image().isNull(); }, 30000) ||
      !QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0; }, 5000))
    return Fail("the pair shows no picture");
  pair->filePlayer()->setPlaySpeed(0);
  QObject* question = scene.view()->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
  if (question && QTest::qWaitFor([question] { return question->property("visible").toBool(); }, 5000)) {
    QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
    WaitVisible(question, false);
  }
  // The fusion tools are made by their loader after the view, or by the
  // first click on the fusion button.
  QQuickItem* fusionButton = nullptr;
  if (!QTest::qWaitFor([&] { return (fusionButton = FusionButton(module->view())) != nullptr; }, 5000) ||
      !scene.Click(fusionButton))
    return Fail("the pair's view shows no fusion button");
  QObject* tools = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            tools = module->view()->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
            return tools && tools->property("opened").toBool();
          },
          5000))
    return Fail("the fusion button did not open the fusion tools");
  scene.Click(FindVisibleItem(PopupContent(tools), QStringLiteral("timeAlignmentButton")));
  QQuickWindow* wizard = nullptr;
  qor::ir::TimeAlignmentModel* model = pair->timeAlignment();
  if (!QTest::qWaitFor(
          [&] {
            wizard = qobject_cast<QQuickWindow*>(ObjectProperty(tools, "timeAlignmentWindow"));
            return wizard && wizard->isExposed() && model->started() && !model->busy();
          },
          10000))
    return Fail("\"Perform Time Alignment\" showed no wizard");
  if (!QTest::qWaitFor([wizard] { return wizard->isActive(); }, 2000))
    return Fail("the time alignment wizard did not become active");

  QString name = QStringLiteral("timealign-config.png");
  QImage shot = ShotOf(scene, wizard, name);
  int failures = ExpectWidth(wizard, "configurationState", 384, name);
  failures += ExpectWidth(wizard, "adjustConfirmOffsetState", 384, name);
  failures += ExpectWidth(wizard, "stepsArrow", 72, name);
  // The state icons are the wizards' shared ones: drawn once they are part
  // of the build.
  QQuickItem* configState = In(wizard, "configurationState");
  if (configState && configState->property("status").toInt() == 1 /* Loader.Ready */) {
    if (!PictureHasDetail(shot, ItemSceneRect(configState).toRect()))
      failures += Fail(name.toStdString() + ": the configuration state is not drawn");
  } else {
    std::printf("%s: the shared state icons are not in this build; their places are kept\n",
                name.toUtf8().constData());
  }
  QQuickItem* frameSync = In(wizard, "frameSyncRadioButton");
  if (!frameSync || !PictureHasDetail(shot, ItemSceneRect(frameSync).toRect()))
    failures += Fail(name.toStdString() + ": the choices are not drawn");

  if (!ClickIn(scene, wizard, "nextButton") ||
      !QTest::qWaitFor([model] { return model->step() == qor::ir::TimeAlignmentModel::STEP_ALIGN_MANUAL; }, 3000))
    return failures + Fail("Next did not lead to the offsets");
  QQuickItem* visRow = In(wizard, "visStepRow");
  for (int i = 0; i < 2; ++i)
    scene.Click(FindVisibleItem(visRow, QStringLiteral("stepForwardButton")));
  if (!QTest::qWaitFor([model] { return model->visFrameInfo()->tlFrameCounter() == 7002; }, 5000))
    failures += Fail("the visible pane did not step to its third frame");
  ClickIn(scene, wizard, "setOffsetButton");
  ClickIn(scene, wizard, "showAlignedDataSwitch");
  if (!QTest::qWaitFor([model] { return model->wantFused() && !model->fusedImage().isNull(); }, 5000))
    failures += Fail("no fused picture");
  QTest::qWait(400);
  name = QStringLiteral("timealign-offset-fused.png");
  shot = ShotOf(scene, wizard, name);
  for (const char* bar : {"irNavBar", "visNavBar", "alignedNavBar"}) {
    failures += ExpectWidth(wizard, bar, 310, name);
    failures += ExpectWholeTitle(wizard, bar, name);
  }
  QQuickItem* fused = In(wizard, "alignedImageView");
  if (!fused || !PictureHasDetail(shot, ItemSceneRect(fused).toRect()))
    failures += Fail(name.toStdString() + ": the aligned pane shows nothing");
  // The visible picture's block in the fused one: in the model's picture
  // and where the aligned pane draws it.
  const QImage picture = model->fusedImage();
  const int modelContrast = BlockContrast(picture.size(), [&](QPointF p) {
    const QPoint at{int(p.x()), int(p.y())};
    return picture.rect().contains(at) ? qGray(picture.pixel(at)) : -1000;
  });
  const int shotContrast =
      fused ? BlockContrast(picture.size(),
                            [&](QPointF p) {
                              QPointF item;
                              QMetaObject::invokeMethod(fused, "mapFromSource", Q_RETURN_ARG(QPointF, item),
                                                        Q_ARG(QPointF, p));
                              const QPoint at = fused->mapToScene(item).toPoint();
                              return shot.rect().contains(at) ? qGray(shot.pixel(at)) : -1000;
                            })
            : -1000;
  std::printf("%s: the fused picture %dx%d is %d lighter inside the visible block, %d on the screen\n",
              name.toUtf8().constData(), picture.width(), picture.height(), modelContrast, shotContrast);
  if (modelContrast < 40 || shotContrast < 40)
    failures += Fail(name.toStdString() + ": the fused picture does not show the visible picture's block");
  failures += ExpectMicroGlyph(wizard, "tlTimeOffsetText", name);
  failures += ExpectMicroGlyph(wizard, "pcTimeOffsetText", name);

  QQuickItem* irBar = In(wizard, "irNavBar");
  scene.Click(FindVisibleItem(irBar, QStringLiteral("maximizeRestoreButton")));
  if (!QTest::qWaitFor([irBar] { return irBar->property("maximized").toBool(); }, 2000))
    failures += Fail("the infrared pane's maximise button did not maximise it");
  QTest::qWait(300);
  name = QStringLiteral("timealign-offset-maximised.png");
  ShotOf(scene, wizard, name);
  failures += ExpectWidth(wizard, "irNavBar", 944, name);
  if (In(wizard, "visAlignWindow") || In(wizard, "alignedAlignWindow") || In(wizard, "informationRow"))
    failures += Fail(name.toStdString() + ": other panes or the information row still show");
  scene.Click(FindVisibleItem(irBar, QStringLiteral("maximizeRestoreButton")));
  ClickIn(scene, wizard, "cancelButton");
  WaitVisible(wizard, false);
  return failures;
}

int ShootLive(CScene& scene, ImageViewTestSupport& support)
{
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, QStringLiteral("Bench Cam"));
  if (!module)
    return Fail("no camera view");
  QQmlEngine* engine = qmlEngine(scene.root());
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/windows/TimeAlignmentWindow.qml")));
  std::unique_ptr<QObject> made(component.createWithInitialProperties(
      {{QStringLiteral("documentModel"), QVariant::fromValue(static_cast<QObject*>(module->documentModel()))},
       {QStringLiteral("backend"), QVariant::fromValue(static_cast<QObject*>(scene.backend()))},
       {QStringLiteral("imageryViewModuleModel"), QVariant::fromValue(static_cast<QObject*>(module))}}));
  auto* wizard = qobject_cast<QQuickWindow*>(made.get());
  if (!wizard)
    return Fail("the wizard did not load: " + component.errorString().toStdString());
  wizard->setVisible(true);
  if (!QTest::qWaitForWindowExposed(wizard))
    return Fail("the live wizard is not shown");
  wizard->requestActivate();
  if (!QTest::qWaitFor([wizard] { return wizard->isActive(); }, 2000))
    return Fail("the live wizard did not become active");
  int failures = 0;
  ClickIn(scene, wizard, "syncCableSwitch");
  module->documentModel()->alignment()->setProperty("mfgMode", true);
  QTest::qWait(300);
  const QString name = QStringLiteral("timealign-live-config.png");
  const QImage shot = ShotOf(scene, wizard, name);
  failures += ExpectWidth(wizard, "headerItemCell", 200, name);
  failures += ExpectWidth(wizard, "headerOffsetCell", 120, name);
  failures += ExpectWidth(wizard, "headerJitterCell", 120, name);
  failures += ExpectWidth(wizard, "tlTimeOffsetCell", 120, name);
  for (const char* mark : {"syncCableQuestionMark", "transportLayerTimeQuestionMark", "ptpQuestionMark"}) {
    QQuickItem* item = In(wizard, mark);
    if (!item || !PictureHasDetail(shot, ItemSceneRect(item).toRect()))
      failures += Fail(name.toStdString() + ": " + mark + " is not drawn");
  }
  QQuickItem* grid = In(wizard, "offsetsGrid");
  if (!grid || !PictureHasDetail(shot, ItemSceneRect(grid).toRect()))
    failures += Fail(name.toStdString() + ": the offsets grid is not drawn");
  failures += ExpectMicroGlyph(wizard, "tlTimeOffsetCell", name);
  module->documentModel()->alignment()->setProperty("mfgMode", false);
  wizard->setVisible(false);
  made.reset();
  scene.FrameAt(0, scene.window()->selectedTabIndex())->deleteAllModules();
  (void)scene.WaitForFrame();
  support.releaseDocuments();
  return failures;
}

int Shoot(CScene& scene)
{
  // Keeps the recordings written and the camera document made.
  ImageViewTestSupport support;
  int failures = ShootFilePair(scene, support);
  failures += ShootLive(scene, support);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("timealign", Shoot, 1600, 1000, kShootWait);
