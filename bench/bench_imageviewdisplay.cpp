// How an image view shows its recording, in the application window on the
// offscreen platform with Qt Quick's software renderer and the player's own
// view engine, over a generated 640 x 512 recording of a moving warm disc:
//  - the palette popup made alone (its component created, opened, to the
//    window's next frame); peer, the zoom popup made the same way;
//  - a palette written to the document (as resting on a palette button
//    writes it) to the published picture in that palette; peer, a jump to
//    another frame to its published picture;
//  - a sweep over 20 palettes written back to back, to the picture of the
//    last: the counter "stale" is the pictures published in between;
//  - a zoom keystroke's write (`imageViewZoom`) to its posted request; peer,
//    the rotation's write, the same request.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

using qor::ir::DocumentModel;

constexpr int kFrames = 12;

QString Recording()
{
  return MovingRecording(QStringLiteral("moving"), kFrames, 640, 512);
}

struct SDisplayWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;

  SDisplayWindow()
  {
    const SShownRecording shown = ShowRecording(backend, Recording());
    module = shown.module;
    if (!module)
      return;
    moduleView = shown.moduleView;
    document = shown.document;
    QTest::qWait(300);
  }
  ~SDisplayWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SDisplayWindow(const SDisplayWindow&) = delete;
  SDisplayWindow& operator=(const SDisplayWindow&) = delete;

  bool ready() const { return document && moduleView; }
};

// Arg 1: the palette popup, 0: the zoom popup, each created alone over the
// module's models, opened and drawn.
void BM_PopupFirstOpen(benchmark::State& state)
{
  const SDisplayWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  QQmlEngine* engine = qmlEngine(window.moduleView);
  const bool palettes = state.range(0) != 0;
  const QUrl url(palettes ? QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/popups/PalettePopup.qml")
                          : QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/popups/imageryView/ZoomActionsPopup.qml"));
  QQuickItem* overlay = window.view->contentItem();
  QQuickItem* picture = FindItem(window.moduleView, QStringLiteral("imageryView"));
  for (auto _ : state) {
    QQmlComponent component(engine, url);
    QVariantMap properties{{QStringLiteral("backend"), QVariant::fromValue<QObject*>(window.backend)}};
    if (palettes) {
      properties.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(window.module));
    } else {
      properties.insert(QStringLiteral("documentModel"), QVariant::fromValue<QObject*>(window.document));
      properties.insert(QStringLiteral("imageryViewModuleModel"), QVariant::fromValue<QObject*>(window.module));
      properties.insert(QStringLiteral("roiImageView"), QVariant::fromValue<QObject*>(picture));
    }
    properties.insert(QStringLiteral("parent"), QVariant::fromValue<QObject*>(overlay));
    std::unique_ptr<QObject> popup(component.createWithInitialProperties(properties));
    if (!popup) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    QMetaObject::invokeMethod(popup.get(), "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(popup.get(), "close");
    (void)RunUntil([&] { return !popup->property("visible").toBool(); });
    popup.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PopupFirstOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: a palette written to the published picture in it; 0: a jump to
// another frame to its picture.
void BM_PaletteToPicture(benchmark::State& state)
{
  const SDisplayWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  const int count = int(window.backend->corvixModel()->palettes()->paletteNames().size());
  const bool palette = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    const qint64 before = window.document->image().cacheKey();
    if (palette)
      window.document->setPaletteIndex(step % count);
    else
      window.document->filePlayer()->jumpTo(uint(step % kFrames));
    (void)RunUntil([&] { return window.document->image().cacheKey() != before; });
  }
}
BENCHMARK(BM_PaletteToPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Twenty palettes written back to back, as a pointer swept over them, to
// the picture of the last; "stale" counts the pictures published before it.
void BM_PaletteSweep(benchmark::State& state)
{
  const SDisplayWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  const int count = int(window.backend->corvixModel()->palettes()->paletteNames().size());
  double stale = 0;
  double sweeps = 0;
  int start = 0;
  for (auto _ : state) {
    int published = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window.document, &DocumentModel::imageChanged, [&published] { ++published; });
    for (int i = 0; i < 20; ++i)
      window.document->setPaletteIndex((start + i) % count);
    // Every request handled, then the pictures it published delivered.
    Settle(window.document);
    QCoreApplication::processEvents();
    QObject::disconnect(counting);
    stale += published > 0 ? published - 1 : 0;
    sweeps += 1;
    start += 20;
  }
  state.counters["stale"] = sweeps > 0 ? stale / sweeps : 0;
}
BENCHMARK(BM_PaletteSweep)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: a zoom written as a keystroke of the zoom field writes it; 0: the
// rotation written, the same image-view request.
void BM_ZoomWriteToRequest(benchmark::State& state)
{
  const SDisplayWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  const bool zoom = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    ++step;
    if (zoom)
      window.document->setImageViewZoom(step % 2 ? 2.5 : 0.25);
    else
      window.document->setImageViewAngle(step % 2 ? -90 : 0);
  }
  window.document->setImageViewAngle(0);
}
BENCHMARK(BM_ZoomWriteToRequest)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
