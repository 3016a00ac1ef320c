// The image alignment wizard of an infrared and visible pair in the
// application window, on the offscreen platform with Qt Quick's software
// renderer and the player's own view engine, over pairs written by the
// window tests' writer (three infrared frames of the row's size, three
// 64 x 48 visible ones, playback stopped). "To the frame" is the wizard's
// own window rendering (its frameSwapped) after the step, the platform's
// idle wait set to 0.
//  - the click on the fusion tools' image alignment row to the wizard shown
//    and rendered: the first (the window, its six pages and three dialogs
//    made; given up untimed after each) and a later one (the kept window
//    shown again); peer, a bare application window of the wizard's size
//    shown to its first frame;
//  - a point dropped on the points page (the infrared point list written
//    as a drop writes it) to the new aligned preview rendered, at 640 x 512
//    and 1920 x 1080; peer, the landed points computation and fused render
//    alone on the same pictures;
//  - 60 arrow-key nudges of the focused infrared view at 30 a second: the
//    computations still pending after 30 and after 60 (the queue must not
//    grow);
//  - one step of a drag of the preview page's blend slider (blending mode)
//    to the preview blended anew and drawn.

#include "BenchRenders.h"
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/qml/ImageViewTestSupport.h"
#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/FusedPreview.h"
#include "qorir/player/DocumentModel.h"

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

using qor::ir::AlignmentModel;
using qor::ir::DocumentModel;

QObject* ObjectProperty(QObject* object, const char* name)
{
  return object ? object->property(name).value<QObject*>() : nullptr;
}

bool Idle(QObject* alignment)
{
  return RunFor(20000, [&] { return !alignment->property("busy").toBool(); });
}

// A pair of that infrared size shown in the window, its alignment question
// declined; the fusion tools and the document's alignment model.
struct SWizardWindow
{
  Backend* backend = NewBackend(1600, 1000);
  ImageViewTestSupport support;
  QQuickItem* moduleView = nullptr;
  DocumentModel* document = nullptr;
  QObject* tools = nullptr;
  QObject* host = nullptr;
  QObject* alignment = nullptr;

  SWizardWindow(int width, int height)
  {
    const QString name = QStringLiteral("wizard-%1x%2").arg(width).arg(height);
    const QVariantMap urls = support.writePairRecording(name, 3, 3, width, height);
    const SShownRecording shown =
        ShowRecording(backend, urls.value(QStringLiteral("ir")).toString(), EShown::PictureStopped,
                      urls.value(QStringLiteral("visible")).toString());
    if (!shown.moduleView)
      return;
    QQuickWindow* view = backend->windows()->at(0)->windowView();
    QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
    if (question && RunFor(5000, [&] { return question->property("visible").toBool(); }))
      QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
    document = shown.document;
    Settle(document);
    moduleView = shown.moduleView;
    tools = moduleView->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
    host = moduleView->findChild<QObject*>(QStringLiteral("processingHost"));
    alignment = ObjectProperty(document, "alignment");
  }
  ~SWizardWindow()
  {
    if (QQuickWindow* made = window())
      QMetaObject::invokeMethod(made, "cancelAndClose");
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SWizardWindow(const SWizardWindow&) = delete;
  SWizardWindow& operator=(const SWizardWindow&) = delete;

  bool ready() const { return tools && host && alignment; }
  QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(ObjectProperty(tools, "imageAlignmentWindow")); }

  // The tools opened, their image alignment row.
  QQuickItem* row() const
  {
    QMetaObject::invokeMethod(tools, "open");
    (void)RunFor(3000, [&] { return tools->property("opened").toBool(); });
    return FindItem(tools->property("contentItem").value<QQuickItem*>(), QStringLiteral("imageAlignmentButton"));
  }

  // Shown and started, untimed; null when it did not show.
  QQuickWindow* open() const
  {
    QMetaObject::invokeMethod(row(), "clicked");
    QQuickWindow* made = nullptr;
    if (!RunFor(10000, [&] { return (made = window()) && made->isExposed(); }) || !Idle(alignment))
      return nullptr;
    return made;
  }

  // The wizard shown on its points page with a first preview; null (the
  // row given up) when it did not get there.
  QQuickWindow* pointsPage(benchmark::State& state) const
  {
    QQuickWindow* made = ready() ? open() : nullptr;
    if (made && toStep(made, 3))
      return made;
    state.SkipWithError("no points page");
    return nullptr;
  }

  bool toStep(QQuickWindow* made, int step) const
  {
    QMetaObject::invokeMethod(made, "nextOrFinish");
    return RunFor(20000, [&] { return alignment->property("step").toInt() == step; }) && Idle(alignment) &&
           RunFor(20000, [&] { return alignment->property("alignedImageSize").toSize().width() > 0; });
  }
};

// Arg: 1 the first click (the window made), 0 a later click, 2 the peer (a
// bare application window of the wizard's size shown).
void BM_WizardShowToFrame(benchmark::State& state)
{
  const SWizardWindow wizard(320, 256);
  if (!wizard.ready()) {
    state.SkipWithError("no fusion tools");
    return;
  }
  const int kind = int(state.range(0));
  if (kind == 2) {
    QQmlComponent component(&Application()->engine);
    component.setData("import QtQuick\nimport com.zylo.ZyloStyle\nApplicationWindow { width: 1000; height: 768 }",
                      QUrl());
    std::unique_ptr<QObject> bare(component.create());
    auto* window = qobject_cast<QQuickWindow*>(bare.get());
    if (!window) {
      state.SkipWithError("no bare window");
      return;
    }
    for (auto _ : state) {
      const CRenders renders(window);
      window->show();
      if (!RunFor(10000, [&] { return window->isExposed() && renders.count() > 0; }))
        state.SkipWithError("not shown");
      state.PauseTiming();
      window->hide();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    return;
  }
  const bool first = kind == 1;
  const auto close = [&] {
    if (QQuickWindow* made = wizard.window()) {
      (void)Idle(wizard.alignment);
      QMetaObject::invokeMethod(made, "cancelAndClose");
      (void)RunFor(3000, [&] { return !made->isVisible(); });
    }
    (void)RunFor(3000, [&] { return !wizard.tools->property("visible").toBool(); });
    if (first)
      QMetaObject::invokeMethod(wizard.host, "destroyAlignmentWindows");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  if (!first) {
    (void)wizard.open();
    close();
  }
  for (auto _ : state) {
    state.PauseTiming();
    QQuickItem* row = wizard.row();
    state.ResumeTiming();
    QMetaObject::invokeMethod(row, "clicked");
    QQuickWindow* made = wizard.window();
    if (!made) {
      state.SkipWithError("no window");
      break;
    }
    const CRenders renders(made);
    if (!RunFor(10000, [&] { return made->isExposed() && renders.count() > 0; }))
      state.SkipWithError("not shown");
    state.PauseTiming();
    close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WizardShowToFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first infrared point one pixel right, then back, by turns.
QList<QPointF> Nudged(const QList<QPointF>& points, bool right)
{
  QList<QPointF> moved = points;
  if (!moved.isEmpty())
    moved[0].rx() += right ? 1 : -1;
  return moved;
}

// Args: the infrared size. A drop on the points page to the new preview in
// the wizard's frame.
void BM_PointDropToPreview(benchmark::State& state)
{
  const SWizardWindow wizard(int(state.range(0)), int(state.range(1)));
  QQuickWindow* made = wizard.pointsPage(state);
  if (!made)
    return;
  QObject* alignment = wizard.alignment;
  int previews = 0;
  const CRenders renders(made);
  bool right = false;
  for (auto _ : state) {
    right = !right;
    const QList<QPointF> points = alignment->property("irPoints").value<QList<QPointF>>();
    const qint64 old = alignment->property("alignedImage").value<QImage>().cacheKey();
    const int frames = renders.count();
    alignment->setProperty("irPoints", QVariant::fromValue(Nudged(points, right)));
    if (!Idle(alignment) ||
        !RunFor(10000, [&] { return alignment->property("alignedImage").value<QImage>().cacheKey() != old; }))
      state.SkipWithError("no new preview");
    made->update();
    if (!renders.WaitPast(frames))
      state.SkipWithError("no frame");
    ++previews;
  }
  state.counters["previews"] = previews;
}
BENCHMARK(BM_PointDropToPreview)
    ->Args({640, 512})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Args: the infrared size. The peer: the points computation and the fused
// render of the document's pictures alone, on this thread.
void BM_PointsComputeAndRender(benchmark::State& state)
{
  const SWizardWindow wizard(int(state.range(0)), int(state.range(1)));
  QQuickWindow* made = wizard.pointsPage(state);
  if (!made)
    return;
  QObject* alignment = wizard.alignment;
  qor::ir::SPointsAlignRequest request;
  request.irPoints = alignment->property("irPoints").value<QList<QPointF>>();
  request.visPoints = alignment->property("visiblePoints").value<QList<QPointF>>();
  request.irWindowCurrent = alignment->property("irWindowCurrent").toRect();
  request.visWindowCurrent = alignment->property("visWindowCurrent").toRect();
  request.irWindowIncrement = alignment->property("irWindowIncrement").toPoint();
  request.visWindowIncrement = alignment->property("visWindowIncrement").toPoint();
  const QImage ir = wizard.document->irImage();
  const QImage visible = wizard.document->visibleImage();
  const int mode = alignment->property("fusionMode").toInt();
  const double alpha = alignment->property("fusionAlpha").toDouble();
  const double blend = alignment->property("fusionBlend").toDouble();
  qor::ir::FusedPreview preview;
  const std::atomic_bool cancel{false};
  bool right = false;
  for (auto _ : state) {
    right = !right;
    qor::ir::SPointsAlignRequest nudged = request;
    nudged.irPoints = Nudged(request.irPoints, right);
    const qor::ir::SAlignOutcome outcome = qor::ir::alignByPointsBody(nudged, cancel);
    const QImage image =
        preview.render(ir, visible, outcome.currentTransform, outcome.result.scale, mode, alpha, blend);
    if (image.isNull())
      state.SkipWithError("no preview");
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PointsComputeAndRender)
    ->Args({640, 512})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 60 nudges of the focused infrared view by the right arrow held down (key
// repeats at 30 a second). Counters: the point writes the nudges made, and
// the computations still pending (writes not yet answered) after 30 and
// after 60 nudges, and their growth (goal: none).
void BM_HeldNudgesPending(benchmark::State& state)
{
  const SWizardWindow wizard(640, 512);
  QQuickWindow* made = wizard.pointsPage(state);
  if (!made)
    return;
  auto* alignment = qobject_cast<AlignmentModel*>(wizard.alignment);
  QQuickItem* view = FindItem(made->contentItem(), QStringLiteral("irImageView"));
  if (!alignment || !view) {
    state.SkipWithError("no infrared view");
    return;
  }
  int writes = 0;
  int answers = 0;
  const QMetaObject::Connection wrote =
      QObject::connect(alignment, &AlignmentModel::irPointsChanged, made, [&writes] { ++writes; });
  const QMetaObject::Connection done =
      QObject::connect(alignment, &AlignmentModel::alignmentDone, made, [&answers] { ++answers; });
  const QMetaObject::Connection failed =
      QObject::connect(alignment, &AlignmentModel::alignmentFailed, made, [&answers] { ++answers; });
  const auto key = [made](QEvent::Type type, int code, bool repeat) {
    QKeyEvent event(type, code, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(made, &event);
  };
  made->requestActivate();
  (void)RunFor(3000, [made] { return made->isActive(); });
  int writesMade = 0;
  int pendingAt30 = 0;
  int pendingAt60 = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    QTest::mouseClick(made, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    (void)Idle(alignment);
    // The first point selected, as Tab does.
    if (!view->hasActiveFocus())
      view->forceActiveFocus(Qt::MouseFocusReason);
    key(QEvent::KeyPress, Qt::Key_Tab, false);
    key(QEvent::KeyRelease, Qt::Key_Tab, false);
    writes = 0;
    answers = 0;
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) {
      key(QEvent::KeyPress, Qt::Key_Right, i > 0);
      QTest::qWait(33);
      if (i == 29)
        pendingAt30 = writes - answers;
    }
    pendingAt60 = writes - answers;
    key(QEvent::KeyRelease, Qt::Key_Right, false);
    writesMade = writes;
    state.PauseTiming();
    (void)Idle(alignment);
    state.ResumeTiming();
  }
  QObject::disconnect(wrote);
  QObject::disconnect(done);
  QObject::disconnect(failed);
  if (writesMade == 0)
    state.SkipWithError("no nudge moved the point");
  state.counters["nudgesWritten"] = writesMade;
  state.counters["pendingAt30"] = pendingAt30;
  state.counters["pendingAt60"] = pendingAt60;
  state.counters["pendingGrowth"] = pendingAt60 - pendingAt30;
}
BENCHMARK(BM_HeldNudgesPending)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of a drag of the blend slider on the preview page to the frame,
// by turns right and left.
void BM_BlendSliderDragStep(benchmark::State& state)
{
  const SWizardWindow wizard(640, 512);
  QQuickWindow* made = wizard.pointsPage(state);
  if (!made)
    return;
  if (!wizard.toStep(made, 5)) {
    state.SkipWithError("no preview page");
    return;
  }
  // The blend slider works in the blending mode.
  wizard.alignment->setProperty("fusionMode", int(AlignmentModel::FUSION_BLENDING));
  QCoreApplication::processEvents();
  QQuickItem* slider = FindItem(made->contentItem(), QStringLiteral("blendSlider"));
  if (!slider || !slider->isVisible() || !slider->isEnabled()) {
    state.SkipWithError("no blend slider");
    return;
  }
  const QPoint centre = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
  QObject* alignment = wizard.alignment;
  QTest::mousePress(made, Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseMove(made, centre + QPoint(20, 0));
  const CRenders renders(made);
  bool right = false;
  for (auto _ : state) {
    right = !right;
    const double before = alignment->property("fusionBlend").toDouble();
    const qint64 old = alignment->property("alignedImage").value<QImage>().cacheKey();
    const int frames = renders.count();
    QTest::mouseMove(made, centre + QPoint(right ? -20 : 20, 0));
    if (alignment->property("fusionBlend").toDouble() == before)
      state.SkipWithError("the drag did not move the slider");
    // The preview blended anew, then drawn.
    if (!RunFor(10000, [&] { return alignment->property("alignedImage").value<QImage>().cacheKey() != old; }))
      state.SkipWithError("no new preview");
    if (!renders.WaitPast(frames))
      state.SkipWithError("no frame");
  }
  QTest::mouseRelease(made, Qt::LeftButton, Qt::NoModifier, centre);
  state.counters["blend"] = wizard.alignment->property("fusionBlend").toDouble();
}
BENCHMARK(BM_BlendSliderDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_WizardShowToFrame/1", nullptr, SBenchGoal::AT_MOST_MS, 300, "first show from the row's click"},
       {"BM_WizardShowToFrame/0", "BM_WizardShowToFrame/2", SBenchGoal::EXCESS_AT_MOST, 16.7,
        "a later show: one frame over a bare window's"},
       {"BM_PointDropToPreview/640/512", "BM_PointsComputeAndRender/640/512", SBenchGoal::AT_MOST_MS, 100,
        "a point drop to the new preview, 640 x 512"},
       {"BM_PointDropToPreview/1920/1080", "BM_PointsComputeAndRender/1920/1080", SBenchGoal::AT_MOST_MS, 100,
        "a point drop to the new preview, 1920 x 1080"},
       {"BM_HeldNudgesPending", nullptr, SBenchGoal::AT_MOST_MS, 0, "pending computations growing while held",
        "pendingGrowth"},
       {"BM_BlendSliderDragStep", nullptr, SBenchGoal::AT_MOST_MS, 16, "a blend slider drag step"}});
}
