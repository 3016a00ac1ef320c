// The image view's processing popups in the application window, on the
// offscreen platform with Qt Quick's software renderer and the player's own
// view engine, over a generated 640 x 512 recording of a moving warm disc
// (playback stopped). "To the frame" is the window's next picture (a grab:
// one full render), as in bench_imageview; "to the picture" is the
// document's next published picture.
//  - a drag step of the image enhancement popup's sliders (plateau, blend
//    with a still picture attached, the fusion range's upper end), the
//    pointer held and moved between two places, to the picture; peer, the
//    same values written straight to the enhancement model. A second form
//    paces 30 steps at 60 Hz and counts the pictures published per step and
//    the requests of the kind the worker dropped as replaced (at most one
//    waits per kind, so the picture follows the pointer, not a queue);
//  - the filter chain popup opened by its button to the frame with 20
//    filters; peer, the empty chain;
//  - a reorder drag step (the held entry moved over its neighbour and back)
//    to the frame; a step inside its own place; peer, a frame with nothing
//    changed;
//  - the enhancement popup's value text by unit; peer, `LocaleUtil` alone.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorui/text/LocaleUtil.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

using qor::ir::DocumentModel;
using qor::ir::ImageEnhancementModel;

constexpr int kFrames = 12;

QString Recording()
{
  return MovingRecording(QStringLiteral("processed"), kFrames, 640, 512);
}

// A still picture of vertical stripes beside the recording, as a user's
// visible image.
QString StillPicture()
{
  static const QString url = [] {
    QImage picture(640, 512, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
      uchar* line = picture.scanLine(y);
      for (int x = 0; x < picture.width(); ++x)
        line[x] = (x / 16) % 2 == 0 ? 230 : 20;
    }
    const QString path = Sandbox().path() + QStringLiteral("/stripes.png");
    return picture.save(path, "PNG") ? QUrl::fromLocalFile(path).toString() : QString();
  }();
  return url;
}

QPoint CentreInWindow(QQuickItem* item)
{
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

struct SProcessingWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;

  SProcessingWindow()
  {
    const SShownRecording shown = ShowRecording(backend, Recording());
    module = shown.module;
    if (!module)
      return;
    moduleView = shown.moduleView;
    document = shown.document;
    document->filePlayer()->jumpTo(0);
    (void)RunFor(5000, [&] { return !document->imageEnhancement()->availableScaleModeStrings().isEmpty(); });
    QTest::qWait(300);
  }
  ~SProcessingWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SProcessingWindow(const SProcessingWindow&) = delete;
  SProcessingWindow& operator=(const SProcessingWindow&) = delete;

  bool ready() const { return document && moduleView; }
  QObject* object(const char* name) const { return moduleView->findChild<QObject*>(QLatin1String(name)); }
  QQuickItem* contentOf(QObject* popup) const { return popup->property("contentItem").value<QQuickItem*>(); }

  // Opens a popup as its bar button does.
  // The button opens the popup (and makes it, the first time).
  QObject* openByButton(const char* button, const char* popupName) const
  {
    QObject* opener = object(button);
    if (!opener)
      return nullptr;
    QMetaObject::invokeMethod(opener, "togglePopup");
    QObject* popup = object(popupName);
    return popup && RunFor(2000, [popup] { return popup->property("opened").toBool(); }) ? popup : nullptr;
  }
  void close(QObject* popup) const
  {
    QMetaObject::invokeMethod(popup, "close");
    (void)RunFor(2000, [popup] { return !popup->property("visible").toBool(); });
  }
  void addFilters(int count) const
  {
    qor::ir::FilterChainModel* chain = document->filterChain();
    // Cheap point filters and two small neighbourhoods, in turn.
    static const int kinds[] = {11, 12, 13, 15, 19};
    for (int i = 0; i < count; ++i)
      chain->addFilter(chain->createFilterByIndex(kinds[i % 5]));
    Settle(document);
  }
};

enum ESlider
{
  kPlateau = 0,
  kBlend = 1,
  kFusionRange = 2,
};

// The enhancement popup opened for the slider's kind (the still picture
// attached and the mode chosen for the blend and the range), the slider's
// handle, or null.
QQuickItem* PrepareSlider(const SProcessingWindow& window, ESlider kind, QObject*& popup)
{
  ImageEnhancementModel* enhancement = window.document->imageEnhancement();
  popup = window.openByButton("ImageEnhancementButton", "imageEnhancementPopup");
  if (!popup)
    return nullptr;
  QQuickItem* content = window.contentOf(popup);
  if (kind != kPlateau) {
    QObject* dialog = popup->property("visibleFileDialog").value<QObject*>();
    if (!dialog || StillPicture().isEmpty())
      return nullptr;
    QMetaObject::invokeMethod(dialog, "openFile", Q_ARG(QVariant, StillPicture()));
    if (!RunFor(10000, [&] { return enhancement->quvoFusionAvailable(); }))
      return nullptr;
    (void)RunFor(5000, [&] { return enhancement->quvoFusionModeIndex() == 1; });
    if (kind == kFusionRange) {
      const int fusion = int(enhancement->availableQUVOFusionModeStrings().indexOf(QStringLiteral("Fusion")));
      if (fusion < 0)
        return nullptr;
      enhancement->setQuvoFusionModeIndex(fusion);
    }
    Settle(window.document);
  }
  const char* name = kind == kPlateau ? "plateauSlider" : kind == kBlend ? "blendPercentageSlider" : "fusionRangeSlider";
  QQuickItem* slider = FindItem(content, QLatin1String(name));
  if (!slider || !RunFor(2000, [&] { return slider->isVisible() && slider->width() > 0; }))
    return nullptr;
  if (kind == kFusionRange) {
    auto* second = slider->property("second").value<QObject*>();
    return second ? second->property("handle").value<QQuickItem*>() : nullptr;
  }
  return slider->property("handle").value<QQuickItem*>();
}

// The two values the model takes at the pointer's two places (30 % and 70 %
// of the slider's travel), written the way each slider writes them.
void WriteStraight(ImageEnhancementModel* enhancement, ESlider kind, bool second)
{
  if (kind == kPlateau)
    enhancement->setPlateauP(second ? 140 : 61);
  else if (kind == kBlend)
    enhancement->setQuvoFusionBlend(second ? 0.3 : 0.7);
  else
    enhancement->setQuvoFusionLevelAndSpanMaxScaled(second ? 0.9 : 0.7);
}

// Each slider dragged, then its peer.
void SliderRows(benchmark::internal::Benchmark* rows)
{
  for (const int kind : {kPlateau, kBlend, kFusionRange})
    rows->Args({kind, 1})->Args({kind, 0});
  rows->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Arg 0: the slider; arg 1: 1 the pointer dragged on it, 0 the peer (the
// model written straight), each step to the document's next picture.
void BM_SliderStepToPicture(benchmark::State& state)
{
  const SProcessingWindow window;
  const auto kind = ESlider(state.range(0));
  QObject* popup = nullptr;
  QQuickItem* handle = window.ready() ? PrepareSlider(window, kind, popup) : nullptr;
  if (!handle) {
    state.SkipWithError("no slider");
    return;
  }
  QQuickItem* slider = handle->parentItem();
  while (slider && !slider->inherits("QQuickControl"))
    slider = slider->parentItem();
  const bool drag = state.range(1) != 0;
  const QPoint start = CentreInWindow(handle);
  // The fusion range's upper end travels from 90 % to 70 %; the others
  // between 30 % and 70 % of their width.
  const double width = slider ? slider->width() : 100;
  const QPoint left = slider ? slider->mapToScene(QPointF(width * (kind == kFusionRange ? 0.7 : 0.3), 0)).toPoint()
                             : start;
  const QPoint right = slider ? slider->mapToScene(QPointF(width * (kind == kFusionRange ? 0.9 : 0.7), 0)).toPoint()
                              : start;
  if (drag) {
    QTest::mousePress(window.view, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window.view, QPoint(left.x(), start.y()));
  }
  Settle(window.document);
  QCoreApplication::processEvents();
  bool second = false;
  int missed = 0;
  for (auto _ : state) {
    second = !second;
    const qint64 before = window.document->image().cacheKey();
    if (drag)
      QTest::mouseMove(window.view, QPoint((second ? right : left).x(), start.y()));
    else
      WriteStraight(window.document->imageEnhancement(), kind, second);
    if (!RunFor(2000, [&] { return window.document->image().cacheKey() != before; }))
      ++missed;
  }
  if (drag)
    QTest::mouseRelease(window.view, Qt::LeftButton, Qt::NoModifier, QPoint(left.x(), start.y()));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["missed"] = missed;
  window.close(popup);
}
BENCHMARK(BM_SliderStepToPicture)->Apply(SliderRows);

// Arg 0: the slider; arg 1 as above. Thirty steps paced at 60 Hz (the loop
// runs between them, as the window's), then the worker settled: the time is
// the run's, "picturesPerStep" the pictures published per step and "lagMs"
// the wait after the last step for its picture.
void BM_SliderDrag60Hz(benchmark::State& state)
{
  const SProcessingWindow window;
  const auto kind = ESlider(state.range(0));
  QObject* popup = nullptr;
  QQuickItem* handle = window.ready() ? PrepareSlider(window, kind, popup) : nullptr;
  if (!handle) {
    state.SkipWithError("no slider");
    return;
  }
  QQuickItem* slider = handle->parentItem();
  while (slider && !slider->inherits("QQuickControl"))
    slider = slider->parentItem();
  const bool drag = state.range(1) != 0;
  const QPoint start = CentreInWindow(handle);
  const double width = slider ? slider->width() : 100;
  const double from = kind == kFusionRange ? 0.7 : 0.3;
  const double to = kind == kFusionRange ? 0.9 : 0.7;
  constexpr int kSteps = 30;
  double pictures = 0;
  double lag = 0;
  double runs = 0;
  for (auto _ : state) {
    int published = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window.document, &DocumentModel::imageChanged, [&published] { ++published; });
    if (drag)
      QTest::mousePress(window.view, Qt::LeftButton, Qt::NoModifier, start);
    QElapsedTimer paced;
    paced.start();
    for (int i = 0; i < kSteps; ++i) {
      const double t = from + (to - from) * (i % 2 == 0 ? double(i) / kSteps : 1.0 - double(i) / kSteps);
      if (drag) {
        const QPointF at = slider ? slider->mapToScene(QPointF(width * t, 0)) : QPointF(start);
        QTest::mouseMove(window.view, QPoint(int(at.x()), start.y()));
      } else {
        WriteStraight(window.document->imageEnhancement(), kind, i % 2 != 0);
      }
      const qint64 due = (i + 1) * 1000 / 60;
      while (paced.elapsed() < due)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QElapsedTimer tail;
    tail.start();
    Settle(window.document);
    QCoreApplication::processEvents();
    lag += double(tail.nsecsElapsed()) / 1e6;
    if (drag)
      QTest::mouseRelease(window.view, Qt::LeftButton, Qt::NoModifier, start);
    QObject::disconnect(counting);
    pictures += double(published) / kSteps;
    runs += 1;
  }
  state.counters["picturesPerStep"] = runs > 0 ? pictures / runs : 0;
  state.counters["lagMs"] = runs > 0 ? lag / runs : 0;
  window.close(popup);
}
BENCHMARK(BM_SliderDrag60Hz)->Apply(SliderRows);

// Arg: the filters in the chain (20, or 0: the peer). The popup opened by
// its button to the frame, closed untimed.
void BM_FilterPopupOpenToFrame(benchmark::State& state)
{
  const SProcessingWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  window.addFilters(int(state.range(0)));
  QObject* popup = window.object("imageryViewManageFiltersPopup");
  QObject* button = window.object("FiltersButton");
  if (!popup || !button) {
    state.SkipWithError("no filter chain popup");
    return;
  }
  for (auto _ : state) {
    QMetaObject::invokeMethod(button, "togglePopup");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    if (!popup->property("visible").toBool())
      state.SkipWithError("not opened");
    window.close(popup);
    state.ResumeTiming();
  }
  state.counters["filters"] = double(window.document->filterChain()->filters()->rowCount());
}
BENCHMARK(BM_FilterPopupOpenToFrame)->Arg(20)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: the held entry moved over its neighbour (and back the next step),
// the list showing the new order, to the frame; 2: a step of a few pixels
// inside its own place; 0: the peer, a frame with nothing changed.
void BM_ReorderDragStepToFrame(benchmark::State& state)
{
  const SProcessingWindow window;
  if (!window.ready()) {
    state.SkipWithError("no image view");
    return;
  }
  window.addFilters(4);
  QObject* popup = window.openByButton("FiltersButton", "imageryViewManageFiltersPopup");
  QQuickItem* content = popup ? window.contentOf(popup) : nullptr;
  QQuickItem* reorder = content ? FindItem(content, QStringLiteral("reorderButton")) : nullptr;
  QQuickItem* first = content ? FindItem(content, QStringLiteral("filterEntry0")) : nullptr;
  if (!reorder || !first) {
    state.SkipWithError("no filter entries");
    return;
  }
  QTest::mouseClick(window.view, Qt::LeftButton, Qt::NoModifier, CentreInWindow(reorder));
  if (!RunFor(2000, [&] { return popup->property("reorderingActive").toBool(); })) {
    state.SkipWithError("no reordering");
    return;
  }
  const QPoint start = CentreInWindow(first);
  const int rowStep = int(first->height()) + 2;
  QTest::mousePress(window.view, Qt::LeftButton, Qt::NoModifier, start);
  if (!RunFor(2000, [&] { return first->property("held").toBool(); })) {
    state.SkipWithError("not held");
    return;
  }
  // Past the drag threshold first, so that every timed step moves it.
  for (int i = 1; i <= 4; ++i)
    QTest::mouseMove(window.view, start + QPoint(0, 3 * i));
  (void)window.view->grabWindow();
  const int mode = int(state.range(0));
  bool down = false;
  for (auto _ : state) {
    down = !down;
    if (mode == 1)
      QTest::mouseMove(window.view, start + QPoint(0, down ? rowStep : 12));
    else if (mode == 2)
      QTest::mouseMove(window.view, start + QPoint(0, down ? 15 : 12));
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  QTest::mouseRelease(window.view, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 12));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  window.close(popup);
}
BENCHMARK(BM_ReorderDragStepToFrame)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: the enhancement popup's value text by the document's unit; 0: the
// peer, `LocaleUtil` alone at the same precision.
void BM_ValueText(benchmark::State& state)
{
  const SProcessingWindow window;
  QObject* popup = window.ready() ? window.openByButton("ImageEnhancementButton", "imageEnhancementPopup") : nullptr;
  if (!popup) {
    state.SkipWithError("no enhancement popup");
    return;
  }
  const LocaleUtil util;
  const bool popupText = state.range(0) != 0;
  double value = 21.375;
  for (auto _ : state) {
    value += 0.25;
    if (popupText) {
      QVariant text;
      QMetaObject::invokeMethod(popup, "safeConvertFloatToLocaleStringBasedOnUnit", Q_RETURN_ARG(QVariant, text),
                                Q_ARG(QVariant, value));
      benchmark::DoNotOptimize(text);
    } else {
      benchmark::DoNotOptimize(util.safeConvertFloatToLocaleString(value, 1));
    }
  }
  window.close(popup);
}
BENCHMARK(BM_ValueText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
