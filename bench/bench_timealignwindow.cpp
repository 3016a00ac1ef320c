// The time alignment wizard in the application, on the offscreen platform
// with Qt Quick's software renderer and the player's own view engine, over
// pairs written by the document tests' writer:
//  - the wizard made and shown to the first rendered frame of its
//    configuration page (its recordings opened by the worker meanwhile);
//    peer, a bare window of the style of the same size. Goal 300 ms.
//  - aligned playback of a 640 x 512 infrared and a 1920 x 1080 visible
//    recording with the fused pane on, 5 s of playback: the pictures shown
//    per second (fused pictures that reached the page) and those that still
//    arrive in the second after the stop (requests piled up would). Goal at
//    least 15 per second; the peer is the fused playback tick alone
//    (bench_timealign's BM_TickFused).
//  - the aligned slider released over a 10,000-frame recording: the jump
//    to the new infrared picture shown. Goal 100 ms.

#include "BenchRenders.h"
#include "BenchWindow.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/alignment/TimeAlignmentModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

using qor::ir::TimeAlignmentModel;

qor::test::SRecordingSpec Spec(uint16_t width, uint16_t height, qor::EElementType type, uint32_t frames,
                               uint64_t counterBase)
{
  qor::test::SRecordingSpec spec;
  spec.width = width;
  spec.height = height;
  spec.type = type;
  spec.presets = std::vector<uint8_t>(frames, 0);
  spec.frameInfo = [counterBase](uint32_t k, qor::file::FrameInfo& info) {
    info.tlFrameCounter = counterBase + k;
    info.tlTimestamp = int64_t(counterBase + k) * 625000;
  };
  return spec;
}

// A container of an infrared and a visible recording; the URLs of the
// container and of the visible file, empty when not written.
struct SPairFiles
{
  QString container;
  QString visible;
};

SPairFiles WritePair(const QTemporaryDir& folder, const QString& name, uint16_t irWidth, uint16_t irHeight,
                     uint16_t visWidth, uint16_t visHeight, uint32_t frames)
{
  const QString ir = folder.filePath(name + QStringLiteral("-ir.ats"));
  const QString vis = folder.filePath(name + QStringLiteral("-vis.ats"));
  const QString container = folder.filePath(name + QStringLiteral(".obx"));
  qor::IFileSystem& fs = *qor::CFileSystem::GetInstance();
  if (!qor::test::WriteTestRecording(fs, qor::ToWide(ir.toStdString()),
                                     Spec(irWidth, irHeight, qor::EElementType::UInt16, frames, 1000)) ||
      !qor::test::WriteTestRecording(fs, qor::ToWide(vis.toStdString()),
                                     Spec(visWidth, visHeight, qor::EElementType::UInt8, frames, 1003)) ||
      !qor::WriteObxContainer(qor::ToWide(container.toStdString()),
                              {qor::ToWide(ir.toStdString()), qor::ToWide(vis.toStdString())},
                              (name + QStringLiteral("-ir.ats|") + name + QStringLiteral("-vis.ats")).toStdString(),
                              nullptr, 0, {}))
    return {};
  return {QUrl::fromLocalFile(container).toString(), QUrl::fromLocalFile(vis).toString()};
}

// A pair open in the application window, its alignment question declined.
struct SPairWindow
{
  QTemporaryDir folder;
  Backend* backend = NewBackend(1600, 1000);
  SShownRecording shown;

  SPairWindow(const QString& name, uint16_t irWidth, uint16_t irHeight, uint16_t visWidth, uint16_t visHeight,
              uint32_t frames)
  {
    const SPairFiles files = WritePair(folder, name, irWidth, irHeight, visWidth, visHeight, frames);
    if (files.container.isEmpty())
      return;
    shown = ShowRecording(backend, files.container, EShown::PictureStopped, files.visible);
    QQuickWindow* view = backend->windows()->at(0)->windowView();
    QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
    if (question && RunFor(5000, [&] { return question->property("visible").toBool(); }))
      QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
    QTest::qWait(200);
  }
  ~SPairWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SPairWindow(const SPairWindow&) = delete;
  SPairWindow& operator=(const SPairWindow&) = delete;

  bool ready() const { return shown.document != nullptr && shown.document->isDual(); }
  TimeAlignmentModel* model() const { return shown.document->timeAlignment(); }

  // The wizard made as the fusion tools make it, hidden.
  std::unique_ptr<QQuickWindow> MakeWizard() const
  {
    QQmlComponent component(&Application()->engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/windows/TimeAlignmentWindow.qml")));
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("documentModel"), QVariant::fromValue(static_cast<QObject*>(shown.document))},
         {QStringLiteral("backend"), QVariant::fromValue(static_cast<QObject*>(backend))},
         {QStringLiteral("imageryViewModuleModel"), QVariant::fromValue(static_cast<QObject*>(shown.module))}});
    return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow*>(made));
  }

  // Shown and on the offset page once its run started; null when not.
  std::unique_ptr<QQuickWindow> WizardOnOffsets() const
  {
    std::unique_ptr<QQuickWindow> wizard = MakeWizard();
    if (!wizard)
      return wizard;
    wizard->setVisible(true);
    TimeAlignmentModel* m = model();
    if (!RunFor(10000, [m] { return m->started() && !m->busy(); }))
      return nullptr;
    m->next();
    return wizard;
  }
};

// Arg 1: the wizard; 0: the peer, a bare window of the style of its size.
void BM_FirstShowToConfigurationFrame(benchmark::State& state)
{
  const SPairWindow pair(QStringLiteral("show"), 640, 512, 1280, 720, 16);
  if (!pair.ready()) {
    state.SkipWithError("no pair");
    return;
  }
  const bool wizard = state.range(0) == 1;
  for (auto _ : state) {
    std::unique_ptr<QQuickWindow> window;
    if (wizard) {
      window = pair.MakeWizard();
    } else {
      QQmlComponent component(&Application()->engine);
      component.setData("import QtQuick\nimport com.zylo.ZyloStyle\nApplicationWindow { width: 960; height: 768 }",
                        QUrl());
      window.reset(qobject_cast<QQuickWindow*>(component.create()));
    }
    if (!window) {
      state.SkipWithError("no window made");
      return;
    }
    const CRenders renders(window.get());
    window->setVisible(true);
    if (!renders.WaitPast(0))
      state.SkipWithError("no frame");
    state.PauseTiming();
    TimeAlignmentModel* m = pair.model();
    if (wizard && !RunFor(10000, [m] { return !m->busy(); }))
      state.SkipWithError("the run did not start");
    window->close();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstShowToConfigurationFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pair's wizard on its offset page; null, the run skipped, when the
// pair or the wizard is missing.
std::unique_ptr<QQuickWindow> WizardOnOffsetsOrSkip(benchmark::State& state, const SPairWindow& pair)
{
  std::unique_ptr<QQuickWindow> wizard = pair.ready() ? pair.WizardOnOffsets() : nullptr;
  if (!wizard)
    state.SkipWithError(pair.ready() ? "no wizard" : "no pair");
  return wizard;
}

// 5 s of fused aligned playback a run: the fused pictures that reached the
// page per second, and those that still arrive after the stop.
void BM_FusedPlaybackPicturesPerSecond(benchmark::State& state)
{
  const SPairWindow pair(QStringLiteral("play"), 640, 512, 1920, 1080, 200);
  std::unique_ptr<QQuickWindow> wizard = WizardOnOffsetsOrSkip(state, pair);
  if (!wizard)
    return;
  TimeAlignmentModel* m = pair.model();
  m->setWantFused(true);
  RunFor(5000, [m] { return !m->fusedImage().isNull(); });
  int pictures = 0;
  QObject::connect(m, &TimeAlignmentModel::fusedImageChanged, wizard.get(), [&pictures] { ++pictures; });
  double seconds = 0;
  int shown = 0;
  int late = 0;
  for (auto _ : state) {
    m->alignedJumpTo(0);
    QTest::qWait(200);
    pictures = 0;
    QElapsedTimer clock;
    clock.start();
    m->play();
    while (clock.elapsed() < 5000 && m->playing())
      QTest::qWait(10);
    seconds = clock.elapsed() / 1000.0;
    shown = pictures;
    m->stop();
    state.SetIterationTime(seconds);
    // Requests that piled up would go on arriving after the stop.
    QTest::qWait(1000);
    late = pictures - shown;
  }
  state.counters["pictures_per_s"] = shown / seconds;
  state.counters["pictures_after_stop"] = late;
  m->setWantFused(false);
  wizard->close();
}
BENCHMARK(BM_FusedPlaybackPicturesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The aligned slider released at a frame across a 10,000-frame recording
// (its move handler's call): the new infrared picture arrived and drawn.
void BM_SliderReleaseToPicture(benchmark::State& state)
{
  const SPairWindow pair(QStringLiteral("long"), 32, 24, 32, 24, 10000);
  std::unique_ptr<QQuickWindow> wizard = WizardOnOffsetsOrSkip(state, pair);
  if (!wizard)
    return;
  TimeAlignmentModel* m = pair.model();
  const CRenders renders(wizard.get());
  int images = 0;
  QObject::connect(m, &TimeAlignmentModel::irImageChanged, wizard.get(), [&images] { ++images; });
  uint32_t frame = 0;
  for (auto _ : state) {
    frame = (frame + 3331) % 10000;
    const int before = images;
    m->alignedJumpTo(frame);
    if (!RunFor(5000, [&] { return images > before; }))
      state.SkipWithError("no picture");
    const int drawn = renders.count();
    wizard->update();
    if (!renders.WaitPast(drawn))
      state.SkipWithError("no frame");
  }
  wizard->close();
}
BENCHMARK(BM_SliderReleaseToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_FirstShowToConfigurationFrame/1", "BM_FirstShowToConfigurationFrame/0", SBenchGoal::AT_MOST_MS, 300,
        "the wizard's first show to its configuration page drawn"},
       {"BM_SliderReleaseToPicture", nullptr, SBenchGoal::AT_MOST_MS, 100,
        "the slider released over 10,000 frames to the picture drawn"}});
}
