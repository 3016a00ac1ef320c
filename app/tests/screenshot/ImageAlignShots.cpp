// The image alignment wizard of a 640 x 512 pair, reached as the user does:
// the fusion button, "Perform Image Alignment", the window on the method
// page (imagealign-method.png); Next, the points page with its three panes
// (imagealign-points.png), the infrared pane maximised
// (imagealign-points-maximised.png); Next, the preview page
// (imagealign-preview.png). Then the stand-in camera made a live pair of
// windowing cameras: the same road opens the wizard on the infrared window
// step with its editor (imagealign-live-irwindow.png). Checked: the window
// at its minimum size, the banner's in-progress mark under the current
// step, the point marks where the model has them, the panes and the
// preview drawn, the editor at the sensor's aspect over the camera's
// picture, no field clipped.

#include "SceneSupport.h"
#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QPainter>
#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

QQuickItem* ChildItem(QQuickWindow* window, const char* name)
{
  return window ? FindVisibleItem(window->contentItem(), QString::fromLatin1(name)) : nullptr;
}

bool WaitIdle(QObject* model)
{
  return QTest::qWaitFor([model] { return !model->property("busy").toBool(); }, 20000);
}

// The alignment window's picture, written beside the scene's others.
QImage ShotOf(CScene& scene, QQuickWindow* window, const QString& name)
{
  window->requestUpdate();
  QTest::qWait(400);
  const QImage image = window->grabWindow();
  image.save(scene.folder() + QLatin1Char('/') + name);
  std::printf("%s: %dx%d\n", name.toUtf8().constData(), image.width(), image.height());
  return image;
}

// The white in-progress bar under the step icon of that name.
int CheckInProgress(const QImage& shot, QQuickWindow* window, const char* icon, const std::string& tag)
{
  QQuickItem* item = ChildItem(window, icon);
  QQuickItem* bar = item ? FindVisibleItem(item, QStringLiteral("highlightBarRectangle")) : nullptr;
  if (!bar)
    return Fail(tag + ": no step icon " + icon);
  const QRect rect = ItemSceneRect(bar).toRect();
  if (PixelsNear(shot, rect, QColor(Qt::white), 40) < rect.width() * rect.height() / 2)
    return Fail(tag + ": " + icon + " shows no in-progress mark");
  return 0;
}

// A point mark drawn at each of the model's points: the picture around
// the point's place differs from the plain grey of the generated frame.
int CheckPointMarks(const QImage& shot, QQuickItem* view, const QList<QPointF>& points, const std::string& tag)
{
  if (!view || points.isEmpty())
    return Fail(tag + ": no image view with points");
  int failures = 0;
  for (const QPointF& point : points) {
    QPointF at;
    QMetaObject::invokeMethod(view, "mapFromSource", Q_RETURN_ARG(QPointF, at), Q_ARG(QPointF, point));
    const QPointF scene = view->mapToScene(at);
    const QRect around(int(scene.x()) - 6, int(scene.y()) - 6, 13, 13);
    if (!view->contains(at) || !PictureHasDetail(shot, around))
      failures += Fail(tag + ": no mark at a point");
  }
  return failures;
}

// The alignment window the fusion tools of that view open.
QQuickWindow* OpenWizard(CScene& scene, QQuickItem* moduleView)
{
  QObject* tools = moduleView->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
  if (!scene.Click(FusionButton(moduleView)) || !WaitOpened(tools, 3000)) {
    Fail("the fusion button did not open the fusion tools");
    return nullptr;
  }
  QQuickItem* content = tools->property("contentItem").value<QQuickItem*>();
  scene.Click(FindVisibleItem(content, QStringLiteral("imageAlignmentButton")));
  QQuickWindow* window = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            window = qobject_cast<QQuickWindow*>(tools->property("imageAlignmentWindow").value<QObject*>());
            return window && window->isExposed();
          },
          5000)) {
    Fail("the image alignment row showed no window");
    return nullptr;
  }
  return window;
}

// A camera picture with detail: a diagonal ramp with a bright disc.
QImage CameraPicture(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = (x + y) * 255 / (width + height);
      image.setPixel(x, y, qRgb(v, v, v));
    }
  QPainter painter(&image);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPoint(width / 3, height / 2), width / 8, width / 8);
  return image;
}

// A field that shows less than its text: its text is wider than the room
// inside its padding.
bool FieldClipped(QQuickItem* field)
{
  const qreal room = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
  return field->property("contentWidth").toReal() > room + 0.5;
}

int ShootLiveFirstStep(CScene& scene)
{
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, QStringLiteral("Stand-in pair"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return Fail("no stand-in camera view");
  ImageViewTestSupport::PairUp(document, {{QStringLiteral("maxWidth"), 640}, {QStringLiteral("maxHeight"), 512}},
                               {{QStringLiteral("maxWidth"), 640}, {QStringLiteral("maxHeight"), 480}});
  document->canImageAlignChangedWorker(true);
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0; }, 10000))
    return Fail("the stand-in camera's view is not ready");
  QTest::qWait(400);
  QQuickWindow* window = OpenWizard(scene, module->view());
  if (!window)
    return 1;
  // The camera's picture, as its source delivers one once the wizard asks.
  document->irImageWorker(CameraPicture(640, 512));
  int failures = 0;
  if (window->width() != 1000 || window->height() != 768)
    failures += Fail("imagealign-live-irwindow.png: the window is not at its minimum size 1000 x 768");
  QTest::qWait(600);
  const QImage shot = ShotOf(scene, window, QStringLiteral("imagealign-live-irwindow.png"));
  failures += CheckInProgress(shot, window, "irWindowState", "imagealign-live-irwindow.png");
  QQuickItem* editor = ChildItem(window, "windowEditor");
  if (!editor || editor->width() < 100)
    return failures + Fail("imagealign-live-irwindow.png: no window editor");
  if (std::abs(editor->width() / editor->height() - 640.0 / 512.0) > 0.01)
    failures += Fail("imagealign-live-irwindow.png: the editor is not at the sensor's aspect");
  const QRectF editorRect = ItemSceneRect(editor);
  if (!PictureHasDetail(shot, editorRect.toRect()) || editorRect.right() > window->width() + 0.5 ||
      editorRect.bottom() > window->height() + 0.5)
    failures += Fail("imagealign-live-irwindow.png: the editor is not drawn inside the window");
  for (const char* name : {"widthField", "heightField", "xOffsetField", "yOffsetField"}) {
    QQuickItem* field = FindFirstItem(window->contentItem(), QString::fromLatin1(name));
    if (!field || FieldClipped(field))
      failures += Fail(std::string("imagealign-live-irwindow.png: ") + name + " is missing or clipped");
  }
  QMetaObject::invokeMethod(window, "cancelAndClose");
  return failures;
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = OpenStillPair(scene, QStringLiteral("aligned"), 6, 640, 512);
  if (!module)
    return 1;
  QQuickWindow* window = OpenWizard(scene, module->view());
  if (!window)
    return 1;
  QObject* model = module->documentModel()->property("alignment").value<QObject*>();
  int failures = 0;
  if (!WaitIdle(model))
    return Fail("the alignment did not start");
  if (window->width() != 1000 || window->height() != 768)
    failures += Fail("the window is not at its minimum size 1000 x 768");

  const QImage method = ShotOf(scene, window, QStringLiteral("imagealign-method.png"));
  failures += CheckInProgress(method, window, "alignMethodState", "imagealign-method.png");
  QQuickItem* card = ChildItem(window, "threePointCard");
  if (!card || !PictureHasDetail(method, ItemSceneRect(card).toRect()))
    failures += Fail("imagealign-method.png: the three-point card is not drawn");

  QMetaObject::invokeMethod(window, "nextOrFinish");
  if (!QTest::qWaitFor([model] { return model->property("step").toInt() == 3; }, 20000) || !WaitIdle(model) ||
      !QTest::qWaitFor([model] { return model->property("alignedImageSize").toSize().width() > 0; }, 20000))
    return failures + Fail("no points page with a preview");
  QTest::qWait(600);
  const QImage points = ShotOf(scene, window, QStringLiteral("imagealign-points.png"));
  failures += CheckInProgress(points, window, "alignPointsState", "imagealign-points.png");
  failures += CheckPointMarks(points, ChildItem(window, "irImageView"),
                              model->property("irPoints").value<QList<QPointF>>(), "imagealign-points.png infrared");
  failures += CheckPointMarks(points, ChildItem(window, "visibleImageView"),
                              model->property("visiblePoints").value<QList<QPointF>>(),
                              "imagealign-points.png visible");
  QQuickItem* aligned = ChildItem(window, "alignedImageView");
  if (!aligned || !aligned->isVisible() || !PictureHasDetail(points, ItemSceneRect(aligned).toRect()))
    failures += Fail("imagealign-points.png: the aligned preview is not drawn");

  QObject* form = ChildItem(window, "alignmentPointsForm");
  if (!form)
    return failures + Fail("no points page");
  form->setProperty("irAlignWindowMaximized", true);
  QTest::qWait(300);
  const QImage maximised = ShotOf(scene, window, QStringLiteral("imagealign-points-maximised.png"));
  if (ChildItem(window, "buttonRow") || ChildItem(window, "visAlignWindow"))
    failures += Fail("imagealign-points-maximised.png: the other panes or the buttons still show");
  failures += CheckPointMarks(maximised, ChildItem(window, "irImageView"),
                              model->property("irPoints").value<QList<QPointF>>(), "imagealign-points-maximised.png");
  form->setProperty("irAlignWindowMaximized", false);

  QMetaObject::invokeMethod(window, "nextOrFinish");
  if (!QTest::qWaitFor([model] { return model->property("step").toInt() == 5; }, 20000) || !WaitIdle(model))
    return failures + Fail("no preview page");
  QTest::qWait(600);
  const QImage preview = ShotOf(scene, window, QStringLiteral("imagealign-preview.png"));
  failures += CheckInProgress(preview, window, "previewState", "imagealign-preview.png");
  QQuickItem* previewView = ChildItem(window, "previewImageView");
  if (!previewView || previewView->width() < 100 || !PictureHasDetail(preview, ItemSceneRect(previewView).toRect()))
    failures += Fail("imagealign-preview.png: the preview is not drawn");
  for (const char* name : {"previewNavBar", "windowRectangle", "previewImageView"}) {
    QQuickItem* part = ChildItem(window, name);
    if (!part || ItemSceneRect(part).right() > window->width() + 0.5)
      failures += Fail(std::string("imagealign-preview.png: ") + name + " runs past the window's edge");
  }

  QMetaObject::invokeMethod(window, "cancelAndClose");
  WaitIdle(model);
  return failures + ShootLiveFirstStep(scene);
}

} // namespace

QOR_SHOT_WINDOW_SCENE("imagealign", Shoot, 1600, 1000, kShootWait);
