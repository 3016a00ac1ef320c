// The third start: the program started on the sample package again, step 13.
//
// 13. A generated infrared and visible pair opened through the menu's open
//    dialog and placed beside the sample; its alignment question declined,
//    the picture held; the fusion tools' image alignment wizard run to its
//    end with two points dragged on each picture, then its time alignment
//    wizard with the visible pane stepped twice and Set Offset (the offset
//    the frames between the two counters its value boxes show): the fused
//    picture changes after each (a process of its own, so that the
//    workspace of steps 1-12 stays as saved).

#include "SessionSupport.h"

#include "../WindowTestSupport.h"
#include "../qml/ImageViewTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/PlotModuleModels.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/player/DocumentModel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLineF>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace session {

using qor::ir::DocumentModel;

namespace {

// The visible item of that name whose text is `text`, below the root.
QQuickItem* ItemWithText(QQuickItem* root, const QString& text)
{
  if (!root)
    return nullptr;
  if (root->isVisible() && root->property("text").toString() == text)
    return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = ItemWithText(child, text))
      return found;
  return nullptr;
}

// The alignment question shown over the window, inside it, answered by the
// click of its button of that text; the failures, each printed.
int AnswerQuestion(QQuickWindow* view, const QString& answer, const std::string& what)
{
  QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
  if (!question || !QTest::qWaitFor([&] { return question->property("opened").toBool(); }, 10000))
    return Fail(what + " was not asked");
  int failures = InsideWindow(view, question, what);
  QQuickItem* footer = question->property("footer").value<QQuickItem*>();
  QQuickItem* button = ItemWithText(footer ? footer : PopupContent(question), answer);
  if (!ClickItem(view, button) || !QTest::qWaitFor([&] { return !question->property("visible").toBool(); }, 3000))
    failures += Fail(what + ": \"" + answer.toStdString() + "\" did not answer it");
  return failures;
}

// The wizard's picture, written beside the window's.
QImage WizardPicture(const QString& folder, QQuickWindow* wizard, const char* name)
{
  wizard->requestUpdate();
  QTest::qWait(400);
  const QImage image = wizard->grabWindow();
  image.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
  std::printf("%s: %d x %d\n", name, image.width(), image.height());
  return image;
}

// The generated pair's infrared frames are 32 x 24.
constexpr QSize kPairInfrared(32, 24);

// Points of the visible picture a little inside and outside the bright
// block's right and lower edges, as dark and bright pairs: the edges lie
// between pixels 23 and 24 (the column) and 19 and 20 (the row).
struct SEdgeSample
{
  QPointF dark;
  QPointF bright;
};
std::vector<SEdgeSample> EdgeSamples()
{
  const double column = ImageViewTestSupport::kEdgeColumn;
  const double row = ImageViewTestSupport::kEdgeRow;
  std::vector<SEdgeSample> samples;
  for (double y : {6.0, 10.0, 14.0})
    samples.push_back({{column + 2, y}, {column - 3, y}});
  for (double x : {8.0, 13.0, 18.0})
    samples.push_back({{x, row + 2}, {x, row - 3}});
  return samples;
}

// The affine map of the visible picture onto the infrared one that three
// point pairs give: a point's weights against the visible triangle carried
// over to the infrared one.
QPointF ThroughPairs(const QList<QPointF>& visible, const QList<QPointF>& infrared, QPointF p)
{
  const auto cross = [](QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); };
  const QPointF e1 = visible[1] - visible[0], e2 = visible[2] - visible[0], d = p - visible[0];
  const double det = cross(e1, e2);
  const double a = cross(d, e2) / det, b = cross(e1, d) / det;
  return infrared[0] + a * (infrared[1] - infrared[0]) + b * (infrared[2] - infrared[0]);
}

// The visible frame a blended pair picture shows at each edge sample: the
// contrast across the edge is the visible picture's alone (the infrared
// ground is flat there and cancels), bright block minus that frame's grey,
// weighted by the visible share of the blend. -1 where a sample's two
// points do not lie on either side of an edge. `place` gives a visible
// point's place in the composed picture, `pixel` that pixel's grey in the
// image read.
QList<int> FramesAtEdges(double blend, const std::function<QPointF(QPointF)>& place,
                         const std::function<int(QPoint)>& pixel)
{
  QList<int> frames;
  for (const SEdgeSample& sample : EdgeSamples()) {
    const QPointF dark = place(sample.dark), bright = place(sample.bright);
    const int d = pixel(QPoint(qRound(dark.x()), qRound(dark.y())));
    const int b = pixel(QPoint(qRound(bright.x()), qRound(bright.y())));
    const double grey = ImageViewTestSupport::kBrightGrey - (b - d) / (1.0 - blend);
    const int frame = qRound((grey - 20) / 20);
    frames.push_back(d < 0 || b < 0 || frame < 0 || frame > 11 ? -1 : frame);
  }
  return frames;
}

QString FrameList(const QList<int>& frames)
{
  QStringList texts;
  for (int frame : frames)
    texts.push_back(QString::number(frame));
  return texts.join(QLatin1Char(' '));
}

// The frames a grab of the window shows at the edges, the composed picture
// fitted into the image view's item.
QList<int> FramesOnScreen(const QImage& shot, QQuickItem* picture, QSize composed, double blend,
                          const std::function<QPointF(QPointF)>& place)
{
  CTestWork work;
  return FramesAtEdges(blend, place, [&](QPoint p) {
    const QPoint at = ImageToScene(picture, composed, QPointF(p) + QPointF(0.5, 0.5));
    return shot.rect().contains(at) ? qGray(shot.pixel(at)) : -1;
  });
}

// The same read from the document's own picture.
QList<int> FramesInPicture(const QImage& image, double blend, const std::function<QPointF(QPointF)>& place)
{
  return FramesAtEdges(blend, place,
                       [&](QPoint p) { return image.rect().contains(p) ? qGray(image.pixel(p)) : -1; });
}

// Whether every edge sample shows that frame; printed.
int CheckFrames(const QList<int>& frames, int expected, const std::string& what)
{
  std::printf("%s: the visible frame at the edges %s (expected %d)\n", what.c_str(), qUtf8Printable(FrameList(frames)),
              expected);
  const bool all = !frames.isEmpty() && std::all_of(frames.begin(), frames.end(), [&](int f) { return f == expected; });
  return all ? 0 : Fail(what + ": the visible picture's edges are not where they belong, or show another frame");
}

} // namespace

// Step 13, a process of its own so that the saved workspace of steps 1-12
// stays as it was: a pair opened through the open dialog, its images
// aligned by the wizard with two point pairs dragged, its time by the
// time wizard; the fused picture follows each.
int PairStep(const QString& folder, const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  ImageViewTestSupport support;
  // A visible recording two frames late, each of its frames its own grey
  // around a bright block whose edges show where the visible picture lies.
  const QVariantMap urls = support.writeEdgedPairRecording(QStringLiteral("session-pair"), 6, 8, 2);
  const QString pair = urls.value(QStringLiteral("ir")).toString();
  if (pair.isEmpty())
    return Fail("step 13: no pair written");
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("the third start");
  monitor.Resume();
  Backend* backend = application.createBackend();
  ImageryViewModuleModel* first = backend ? WaitForPicture(backend) : nullptr;
  if (!first) {
    application.releaseBackends();
    return Fail("step 13: the sample shows no picture");
  }
  WindowModel* windowModel = backend->windows()->at(0);
  QQuickWindow* view = windowModel->windowView();
  ShowActive(view, kWidth, kHeight);
  QTest::qWait(500);
  int failures = 0;
  const auto picture = [&](const char* name) {
    // The pointer off the pictures, so that no hover label covers them.
    QTest::mouseMove(view, QPoint(view->width() / 2, view->height() - 8));
    return SavePicture(monitor, view, folder, name);
  };

  // The pair's container through the menu's open dialog, placed right of
  // the sample's view.
  std::printf("---- step 13: open a pair, align its images and its time\n");
  monitor.SetStep("step 13: a pair opened and aligned");
  // One click opens the menu, also while the start's progress dialog
  // still fades out.
  QQuickItem* openFile = nullptr;
  ClickItem(view, FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton")));
  (void)QTest::qWaitFor(
      [&] { return (openFile = FindVisibleItem(view->contentItem(), QStringLiteral("openFileButton"))) != nullptr; },
      3000);
  if (!ClickItem(view, openFile) ||
      !QTest::qWaitFor([&] { return AcceptShownFileDialog(pair); }, 5000)) {
    picture("step-13-open-failed.png");
    std::printf("step 13: the menu's open row %s\n", openFile ? "clicked" : "not found");
    application.releaseBackends();
    return Fail("step 13: the menu's Open File... showed no open dialog");
  }
  if (QTest::qWaitFor([&] { return backend->newModuleIsWaiting(); }, 5000)) {
    QTest::qWait(400);
    if (!ClickItem(view, FindVisibleItem(FrameViewOf(view, first), QStringLiteral("placeModuleAsNewOnRightButton"))))
      failures += Fail("step 13: the frame offers no place for the pair");
  }
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        Tab* tab = windowModel->tabs()->at(windowModel->selectedTabIndex());
        for (int f = 0; tab && f < tab->frames()->size(); ++f)
          if (auto* shown = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(f)->selectedModule()))
            if (shown->documentModel() && shown->documentModel()->isDual() && shown->view() &&
                shown->documentModel()->filePlayer()->opened() && !shown->documentModel()->image().isNull()) {
              module = shown;
              document = shown->documentModel();
            }
        return module != nullptr;
      },
      30000);
  if (!opened) {
    picture("step-13-pair-failed.png");
    application.releaseBackends();
    return failures + Fail("step 13: the pair shows no picture");
  }
  QQuickItem* pairPicture = FindFirstItem(module->view(), QStringLiteral("imageryView"));
  // The pair asks to be aligned; declined here, so that the picture is held
  // still first and the fusion tools open the wizard.
  failures += AnswerQuestion(view, QStringLiteral("Don't Align"), "step 13: the pair's question to be aligned");
  if (!ClickItem(view, FindFirstItem(module->view(), QStringLiteral("stopButton"))) ||
      !QTest::qWaitFor([&] { return document->filePlayer()->playSpeed() == 0; }, 3000))
    failures += Fail("step 13: the pair's stop button did not stop it");
  QTest::qWait(600);
  picture("step-13-pair-opened.png");
  const uint opening = document->filePlayer()->frameNumber();

  // The fused picture as the pair opens, unaligned: "Blend" chosen in the
  // image enhancement, the visible picture laid over the whole infrared one
  // frame for frame.
  qor::ir::ImageEnhancementModel* enhancement = document->imageEnhancement();
  QQuickItem* enhancementButton = FindVisibleItem(module->view(), QStringLiteral("ImageEnhancementButton"));
  ClickItem(view, enhancementButton);
  QObject* enhancementPopup = nullptr;
  (void)QTest::qWaitFor(
      [&] { return (enhancementPopup = PopupIn(module->view(), "imageEnhancementPopup")) && WaitOpened(enhancementPopup, true, 0); },
      4000);
  if (!enhancementPopup)
    failures += Fail("step 13: the image enhancement did not open");
  else {
    failures += InsideWindow(view, enhancementPopup, "step 13: the image enhancement");
    failures += Check0(ChooseText(view, FindVisibleItem(PopupContent(enhancementPopup), QStringLiteral("fusionModeCombo")),
                                  QStringLiteral("Blend")),
                       "step 13: the image enhancement offers no blend");
    QTest::keyClick(view, Qt::Key_Escape);
    failures += Check0(WaitOpened(enhancementPopup, false), "step 13: Escape did not close the image enhancement");
  }
  const QSize visibleSize(64, 48);
  failures += Check0(QTest::qWaitFor([&] { return document->image().size() == visibleSize; }, 5000),
                     "step 13: the blended pair is not composed at the visible picture's size");
  QTest::qWait(400);
  const QImage before = picture("step-13-pair-blended.png");
  const auto unaligned = [](QPointF p) { return p; };
  failures += CheckFrames(FramesOnScreen(before, pairPicture, visibleSize, enhancement->quvoFusionBlend(), unaligned),
                          int(opening), "step-13-pair-blended.png");

  // The fusion button, "Perform Image Alignment".
  QObject* tools = PopupIn(module->view(), "blixActionsPopup");
  QObject* alignment = document->property("alignment").value<QObject*>();
  QQuickItem* row = FindFirstItem(module->view(), QStringLiteral("perceptionButtonsRowLayout"));
  QQuickItem* fusion = nullptr;
  for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>())
    if (child->property("hasStaticBlixVisibleFile").isValid() && child->isVisible())
      fusion = child;
  if (!ClickItem(view, fusion) || !WaitOpened(tools))
    failures += Fail("step 13: the fusion button did not open the fusion tools");
  QTest::qWait(200);
  failures += InsideWindow(view, tools, "step 13: the fusion tools");
  picture("step-13-fusion-tools.png");
  if (!ClickItem(view, FindFirstItem(PopupContent(tools), QStringLiteral("imageAlignmentButton"))))
    failures += Fail("step 13: the fusion tools have no image alignment row");
  // A wizard of the fusion tools is ready once its window shows and its
  // model has started and is idle.
  const auto shownWizard = [&](const char* window, QObject* model) {
    QQuickWindow* shown = nullptr;
    const bool ready = QTest::qWaitFor(
        [&] {
          shown = qobject_cast<QQuickWindow*>(tools->property(window).value<QObject*>());
          return shown && shown->isExposed() && model->property("started").toBool() && !model->property("busy").toBool();
        },
        20000);
    return ready ? shown : nullptr;
  };
  QQuickWindow* wizard = shownWizard("imageAlignmentWindow", alignment);
  if (!wizard) {
    application.releaseBackends();
    return failures + Fail("step 13: no image alignment window");
  }
  const auto idle = [&] { return QTest::qWaitFor([&] { return !alignment->property("busy").toBool(); }, 20000); };
  WizardPicture(folder, wizard, "step-13-image-alignment-method.png");
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return alignment->property("step").toInt() == 3 && alignment->property("hasAlignment").toBool(); }, 20000) && idle()
                  ? 0
                  : Fail("step 13: Next did not reach the points page");
  // Two point pairs moved with the mouse: the first two points on each
  // picture dragged a little way.
  for (const char* name : {"irImageView", "visibleImageView"}) {
    const char* property = name[0] == 'i' ? "irPoints" : "visiblePoints";
    QQuickItem* pane = WizardItem(wizard, name);
    for (int p = 0; p < 2 && pane; ++p) {
      const QList<QPointF> points = alignment->property(property).value<QList<QPointF>>();
      if (points.size() <= p)
        break;
      QPointF at;
      QMetaObject::invokeMethod(pane, "mapFromSource", Q_RETURN_ARG(QPointF, at), Q_ARG(QPointF, points.at(p)));
      const QPoint from = pane->mapToScene(at).toPoint();
      // Unlike ways on the two pictures, so that the visible picture is
      // laid elsewhere than where it lay.
      Drag(wizard, from, from + (name[0] == 'i' ? QPoint(30, 20) : QPoint(-10, -6)), 6);
      failures += QTest::qWaitFor([&] { return alignment->property(property).value<QList<QPointF>>().value(p) != points.at(p); }, 5000) && idle()
                      ? 0
                      : Fail(std::string("step 13: a drag did not move a point on ") + name);
    }
  }
  WizardPicture(folder, wizard, "step-13-image-alignment-points.png");
  const QList<QPointF> irPoints = alignment->property("irPoints").value<QList<QPointF>>();
  const QList<QPointF> visiblePoints = alignment->property("visiblePoints").value<QList<QPointF>>();
  for (int p = 0; p < irPoints.size() && p < visiblePoints.size(); ++p)
    std::printf("step 13: point pair %d: infrared %.2f, %.2f, visible %.2f, %.2f\n", p, irPoints[p].x(), irPoints[p].y(),
                visiblePoints[p].x(), visiblePoints[p].y());
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return alignment->property("step").toInt() == 5 && alignment->property("canFinish").toBool(); }, 20000) && idle()
                  ? 0
                  : Fail("step 13: Next did not reach the preview page");
  WizardPicture(folder, wizard, "step-13-image-alignment-preview.png");
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return !wizard->isVisible() && document->property("hasImageAlign").toBool(); }, 20000)
                  ? 0
                  : Fail("step 13: Finish did not store the image alignment");
  // The time question that follows waits while the picture is judged.
  failures += AnswerQuestion(view, QStringLiteral("Don't Align"), "step 13: the question of the time alignment");
  // One frame back with the scrub bar's button: the frame both pictures
  // below are judged on.
  const auto stepTo = [&](const char* button, uint frame) {
    ClickItem(view, FindFirstItem(module->view(), QLatin1String(button)));
    return QTest::qWaitFor([&] { return document->filePlayer()->frameNumber() == frame; }, 5000);
  };
  const uint shown = document->filePlayer()->frameNumber();
  const uint judged = shown > 0 ? shown - 1 : shown + 1;
  failures += Check0(stepTo(shown > 0 ? "goToPreviousFrameButton" : "goToNextFrameButton", judged),
                     "step 13: the pair did not step to the frame judged");
  QTest::qWait(800);
  const QImage aligned = picture("step-13-images-aligned.png");
  const QRect rect = PictureRect(pairPicture);
  std::printf("step-13-images-aligned.png: %.1f %% of the pair's picture changed\n", 100 * ChangedShare(before, aligned, rect));
  failures += Check0(ChangedShare(before, aligned, rect) > 0.01, "step-13-images-aligned.png: the fused picture did not follow the image alignment");
  // The aligned picture is the infrared one enlarged (the wizard's preview
  // scale); each visible point lies where the three point pairs carry it.
  const QSize composed = document->image().size();
  const double scale = double(composed.width()) / kPairInfrared.width();
  const bool threePairs = irPoints.size() == 3 && visiblePoints.size() == 3;
  failures += Check0(threePairs, "step 13: the wizard did not align by three point pairs");
  const auto alignedPlace = [&](QPointF p) {
    return threePairs ? scale * ThroughPairs(visiblePoints, irPoints, p) : p;
  };
  double moved = 0;
  for (const SEdgeSample& sample : EdgeSamples())
    moved = std::max(moved, QLineF(alignedPlace(sample.dark), sample.dark).length());
  std::printf("step 13: the aligned picture %d x %d; the edges move up to %.1f pixels\n", composed.width(),
              composed.height(), moved);
  // Less than that would leave the points on their sides unaligned too.
  failures += Check0(moved >= 4, "step 13: the dragged points barely move the visible picture");
  failures += CheckFrames(FramesOnScreen(aligned, pairPicture, composed, enhancement->quvoFusionBlend(), alignedPlace),
                          int(judged), "step-13-images-aligned.png");

  // Then the time: "Perform Time Alignment", the visible pane stepped until its frame
  // matches, "Set Offset", Finish.
  QObject* timeAlignment = document->property("timeAlignment").value<QObject*>();
  if (!ClickItem(view, fusion) || !WaitOpened(tools) ||
      !ClickItem(view, FindFirstItem(PopupContent(tools), QStringLiteral("timeAlignmentButton"))))
    failures += Fail("step 13: the fusion tools did not open the time alignment");
  QQuickWindow* timeWizard = shownWizard("timeAlignmentWindow", timeAlignment);
  if (!timeWizard) {
    application.releaseBackends();
    return failures + Fail("step 13: no time alignment window");
  }
  ClickItem(timeWizard, WizardItem(timeWizard, "frameSyncRadioButton"));
  ClickItem(timeWizard, WizardItem(timeWizard, "nextButton"));
  failures += Check0(QTest::qWaitFor([&] { return WizardItem(timeWizard, "adjustConfirmOffsetForm") != nullptr; }, 5000),
                     "step 13: Next did not reach the offset page");
  QQuickItem* stepRow = WizardItem(timeWizard, "visStepRow");
  QQuickItem* forward = stepRow ? FindVisibleItem(stepRow, QStringLiteral("stepForwardButton")) : nullptr;
  // The transport layer frame counters the two value boxes show, once both
  // show one (right after the page starts they read "N/A").
  const auto counterShown = [&](const char* box, qint64& counter) {
    QQuickItem* value = WizardItem(timeWizard, box);
    bool ok = false;
    counter = value ? value->property("text").toString().trimmed().toLongLong(&ok) : 0;
    return ok;
  };
  qint64 irCounter = 0;
  qint64 visCounter = 0;
  failures += Check0(QTest::qWaitFor([&] { return counterShown("irTlFrameValue", irCounter) &&
                                                  counterShown("visTlFrameValue", visCounter); }, 5000),
                     "step 13: the offset page shows no frame counters");
  const qint64 irBefore = irCounter;
  const qint64 visBefore = visCounter;
  // The visible recording is two frames late: stepped twice, its frame
  // shows the moment of the infrared one.
  for (int i = 0; i < 2; ++i) {
    const int was = timeAlignment->property("visFrameNumber").toInt();
    ClickItem(timeWizard, forward);
    failures += Check0(QTest::qWaitFor([&] { return timeAlignment->property("visFrameNumber").toInt() == was + 1; }, 3000),
                       "step 13: the visible pane did not step");
  }
  failures += Check0(QTest::qWaitFor([&] { return counterShown("visTlFrameValue", visCounter) && visCounter == visBefore + 2 &&
                                                  counterShown("irTlFrameValue", irCounter); }, 5000) &&
                         irCounter == irBefore,
                     "step 13: the value boxes do not follow the visible pane's two steps");
  std::printf("step 13: the frame counters shown: infrared %lld to %lld, visible %lld to %lld\n",
              static_cast<long long>(irBefore), static_cast<long long>(irCounter), static_cast<long long>(visBefore),
              static_cast<long long>(visCounter));
  QTest::qWait(500);
  ClickItem(timeWizard, WizardItem(timeWizard, "setOffsetButton"));
  QQuickItem* offset = WizardItem(timeWizard, "tlFrameOffsetText");
  failures += Check0(QTest::qWaitFor([&] { return timeAlignment->property("tlFrameOffsetValid").toBool(); }, 5000),
                     "step 13: Set Offset gave no offset");
  // The offset is the visible frame's counter less the infrared one's, as
  // the two boxes show them.
  const QString offsetShown = offset ? offset->property("text").toString() : QString();
  const QString offsetExpected = QStringLiteral("%1 frames").arg(visCounter - irCounter);
  std::printf("step 13: the offset \"%s\" (expected \"%s\")\n", qUtf8Printable(offsetShown),
              qUtf8Printable(offsetExpected));
  failures += Check0(offsetShown == offsetExpected &&
                         timeAlignment->property("tlFrameOffset").toLongLong() == visCounter - irCounter,
                     "step 13: Set Offset does not give the frames between the two shown counters");
  WizardPicture(folder, timeWizard, "step-13-time-alignment-offset.png");
  ClickItem(timeWizard, WizardItem(timeWizard, "finishButton"));
  failures += Check0(QTest::qWaitFor([&] { return !timeWizard->isVisible() && document->property("hasTimeAlign").toBool(); }, 10000),
                     "step 13: Finish did not store the time offset");
  // The held picture shows the stored offset at once: infrared frame k now
  // with visible frame k + 2.
  const int offsetFrame = int(judged) + 2;
  const double blend = enhancement->quvoFusionBlend();
  const bool redrawn = QTest::qWaitFor(
      [&] {
        const QList<int> frames = FramesInPicture(document->image(), blend, alignedPlace);
        return std::all_of(frames.begin(), frames.end(), [&](int f) { return f == offsetFrame; });
      },
      5000);
  QTest::qWait(400);
  const QImage held = picture("step-13-time-aligned-held.png");
  failures += Check0(redrawn, "step 13: the held pair picture did not take the stored time offset");
  failures += CheckFrames(FramesOnScreen(held, pairPicture, composed, blend, alignedPlace), offsetFrame,
                          "step-13-time-aligned-held.png");
  // The judged frame again, shown with the offset.
  if (document->filePlayer()->frameNumber() == judged)
    failures += Check0(stepTo("goToNextFrameButton", judged + 1), "step 13: the pair did not step on");
  failures += Check0(stepTo("goToPreviousFrameButton", judged), "step 13: the pair did not step back to its frame");
  QTest::qWait(800);
  const QImage timed = picture("step-13-time-aligned.png");
  std::printf("step-13-time-aligned.png: %.1f %% of the pair's picture changed\n", 100 * ChangedShare(aligned, timed, rect, 2));
  failures += Check0(ChangedShare(aligned, timed, rect, 2) > 0.3, "step-13-time-aligned.png: the fused picture did not follow the time offset");
  failures += CheckFrames(FramesOnScreen(timed, pairPicture, composed, blend, alignedPlace), offsetFrame,
                          "step-13-time-aligned.png");

  monitor.Pause();
  monitor.Report();
  monitor.ReportGoal();
  std::printf("The third start took %lld ms\n", static_cast<long long>(clock.elapsed()));
  // Exit: the question about the changed workspace answered "Save None".
  QPointer<QObject> question = view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
  const QPointer<QQuickWindow> window = view;
  QQuickItem* menu = FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton"));
  ClickItem(view, menu);
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor([&] { return (exit = FindVisibleItem(view->contentItem(), QStringLiteral("quitCorvixButton"))) != nullptr; }, 3000);
  ClickItem(view, exit);
  (void)QTest::qWaitFor([&] { return !window || !window->isVisible() || (question && question->property("opened").toBool()); }, 5000);
  if (window && question && question->property("opened").toBool()) {
    QQuickItem* footer = question->property("footer").value<QQuickItem*>();
    QQuickItem* none = FindFirstItem(footer, QStringLiteral("saveNoneButton"));
    ClickItem(view, none ? none : FindFirstItem(PopupContent(question), QStringLiteral("saveNoneButton")));
  }
  failures += Check0(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 15000), "step 13: Exit did not close the window");
  application.releaseBackends();
  failures += ScriptErrorFailures("the third start");
  return failures == 0 ? 0 : 1;
}

} // namespace session
