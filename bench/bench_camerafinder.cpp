// The camera finder's listing in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over the tests' camera stack (the bar's loader switched on):
//  - the listing opened with 20 and with 200 available cameras to its first
//    frame rendered, every card of the list made on the way (the finder is
//    loaded afresh before each opening, so that no card is left from the
//    one before; its fade left out); peer, the same opening with no camera
//    (the empty panel);
//  - one refresh of the connected times with 20 connected cards shown: each
//    entry's time moved on, as the stack's refresh does, and the window
//    rendered (three texts per card); peer, a render with nothing changed.
//
// The settings store, data and temporary folders point into a temporary
// folder before the application object exists.

#include "BenchWindow.h"
#include "app/tests/qml/ImageViewTestSupport.h"

#include <benchmark/benchmark.h>

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

namespace {

struct SFinder
{
  Backend* backend = nullptr;
  CameraStackStandIn* stack = nullptr;
  QQuickWindow* view = nullptr;
  QQuickItem* loader = nullptr;
};

QVariantMap Camera(int i, bool connected)
{
  QVariantMap camera{{QStringLiteral("identity"), QStringLiteral("Camera %1").arg(i)},
                     {QStringLiteral("interface"), QStringLiteral("GigE Vision 10.0.0.%1").arg(i % 250)},
                     {QStringLiteral("visible"), i % 3 == 0}};
  if (connected)
    camera.insert(QStringLiteral("document"), QStringLiteral("connected"));
  return camera;
}

SFinder Finder(ImageViewTestSupport& support, int cameras, bool connected)
{
  SFinder f;
  f.backend = NewBackend(1920, 1080);
  f.view = f.backend->windows()->at(0)->windowView();
  f.stack = support.installCameraStack(f.backend);
  for (int i = 0; i < cameras; ++i) {
    if (connected)
      f.stack->add(CameraStack::CONNECTED, Camera(i, true));
    else
      f.stack->addAvailable(Camera(i, false));
  }
  f.loader = FindItem(f.view->contentItem(), QStringLiteral("cameraFinderControlPanelAndPopupLoader"));
  return f;
}

// The finder loaded afresh; its listing popup without its fades.
QObject* Reload(const SFinder& f)
{
  f.loader->setProperty("active", false);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.loader->setProperty("active", true);
  QCoreApplication::processEvents();
  auto* finder = f.loader->property("item").value<QQuickItem*>();
  QObject* popup = finder ? finder->findChild<QObject*>(QStringLiteral("cameraListingPopup")) : nullptr;
  if (popup) {
    QQmlProperty::write(popup, QStringLiteral("enter"), QVariant::fromValue<QObject*>(nullptr));
    QQmlProperty::write(popup, QStringLiteral("exit"), QVariant::fromValue<QObject*>(nullptr));
  }
  return popup;
}

int CardsMade(QObject* popup)
{
  auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
  int cards = 0;
  std::function<void(QQuickItem*)> count = [&](QQuickItem* item) {
    if (item->objectName() == QLatin1String("cameraDelegate"))
      ++cards;
    for (QQuickItem* child : item->childItems())
      count(child);
  };
  if (content)
    count(content);
  return cards;
}

void BM_ListingOpenRendered(benchmark::State& state)
{
  const int cameras = int(state.range(0));
  ImageViewTestSupport support;
  SFinder f = Finder(support, cameras, false);
  if (!f.loader) {
    state.SkipWithError("no finder loader");
    Drop(f.backend);
    return;
  }
  int made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QObject* popup = Reload(f);
    state.ResumeTiming();
    QMetaObject::invokeMethod(popup, "open");
    benchmark::DoNotOptimize(f.view->grabWindow());
    state.PauseTiming();
    made = CardsMade(popup);
    QMetaObject::invokeMethod(popup, "close");
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (made != cameras)
    state.SkipWithError("not every card was made");
  state.counters["cards"] = made;
  Drop(f.backend);
}
// 20 and 200 cameras; 0: the peer, the opening on the empty panel.
BENCHMARK(BM_ListingOpenRendered)->Arg(20)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond);

// 1: the connected times of 20 cards moved on and the window rendered; 0:
// the peer, the render alone.
void BM_DurationTickRendered(benchmark::State& state)
{
  ImageViewTestSupport support;
  SFinder f = Finder(support, 20, true);
  QObject* popup = f.loader ? Reload(f) : nullptr;
  if (!popup) {
    state.SkipWithError("no listing");
    Drop(f.backend);
    return;
  }
  QMetaObject::invokeMethod(popup, "open");
  QCoreApplication::processEvents();
  (void)f.view->grabWindow();
  if (CardsMade(popup) != 20) {
    state.SkipWithError("not every card was made");
    Drop(f.backend);
    return;
  }
  ObjectListModel* connected = f.stack->list(CameraStack::CONNECTED);
  const bool tick = state.range(0) != 0;
  int seconds = 0;
  for (auto _ : state) {
    if (tick) {
      ++seconds;
      for (int row = 0; row < connected->size(); ++row)
        f.stack->setConnectedTime(qobject_cast<CameraOverviewModel*>(connected->at(row)), seconds / 3600,
                                  (seconds / 60) % 60, seconds % 60);
    }
    benchmark::DoNotOptimize(f.view->grabWindow());
  }
  Drop(f.backend);
}
BENCHMARK(BM_DurationTickRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_ListingOpenRendered/20", "BM_ListingOpenRendered/0", SBenchGoal::AT_MOST_MS, 100,
        "the listing opened with 20 cameras, every card made, to its first frame"},
       {"BM_ListingOpenRendered/200", "BM_ListingOpenRendered/0", SBenchGoal::REPORTED, 0,
        "the same with 200 cameras"},
       {"BM_DurationTickRendered/1", "BM_DurationTickRendered/0", SBenchGoal::AT_MOST_MS, 2,
        "the connected times of 20 cards moved on, rendered"}});
}
