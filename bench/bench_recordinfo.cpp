// The record information item of a camera's image view in the application
// window, over the test-only stand-in camera document (cameras are not part
// of this program):
// - BM_RecordInfoItemCreation: the item made from its compiled component
//   with every page, hidden ones included, over the camera's document (1),
//   as its popup and its module view make it; the peer (0), an empty module
//   view made the same way.
// - BM_RecordInfoTabSwitch: a click on the other of two tabs of the open
//   popup, to the window's next picture (1); the peer (0), the picture with
//   nothing changed.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/qml/ImageViewTestSupport.h"

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

// A stand-in camera in the first frame of a fresh window, its record
// information popup loaded (and, when asked, open).
struct SRecordInfoWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageViewTestSupport support;
  ImageryViewModuleModel* camera = nullptr;
  QObject* popup = nullptr;

  explicit SRecordInfoWindow(bool open)
  {
    camera = support.addCameraView(backend, true, false, QStringLiteral("Bench camera 07"));
    if (!camera || !RunUntil([this] { return camera->view() && camera->allButtonsEnabled(); }))
      return;
    (void)RunUntil([this] { return camera->view()->property("recordInfoPopup").value<QObject*>() != nullptr; });
    popup = camera->view()->property("recordInfoPopup").value<QObject*>();
    if (popup && open) {
      QMetaObject::invokeMethod(popup, "open");
      if (!RunUntil([this] { return popup->property("opened").toBool(); }))
        popup = nullptr;
    }
    QTest::qWait(200);
  }
  ~SRecordInfoWindow()
  {
    if (popup && popup->property("visible").toBool()) {
      QMetaObject::invokeMethod(popup, "close");
      (void)RunUntil([this] { return !popup->property("visible").toBool(); });
    }
    WindowModel* window = backend->windows()->at(0);
    if (window->tabs()->size() > 0)
      window->tabs()->at(0)->frames()->at(0)->deleteAllModules();
    QTest::qWait(200);
    support.releaseDocuments();
    Drop(backend);
  }
  SRecordInfoWindow(const SRecordInfoWindow&) = delete;
  SRecordInfoWindow& operator=(const SRecordInfoWindow&) = delete;

  QQuickItem* Item(const char* name) const
  {
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return FindItem(content, QString::fromLatin1(name));
  }
};

void BM_RecordInfoItemCreation(benchmark::State& state)
{
  const SRecordInfoWindow window(false);
  if (!window.camera || !window.camera->view()) {
    state.SkipWithError("no camera view");
    return;
  }
  QQmlEngine* engine = qmlEngine(window.camera->view());
  QQmlComponent full(engine, QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModuleItem.qml")));
  QQmlComponent empty(engine);
  empty.setData("import QtQuick\nFocusScope { anchors.fill: parent }", QUrl());
  QQmlComponent& component = state.range(0) != 0 ? full : empty;
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  QQuickItem* host = window.camera->view();
  const QVariantMap properties{{QStringLiteral("documentModel"), QVariant::fromValue(window.camera->documentModel())},
                               {QStringLiteral("backend"), QVariant::fromValue(window.backend)},
                               {QStringLiteral("parent"), QVariant::fromValue(host)}};
  const QVariantMap emptyProperties{{QStringLiteral("parent"), QVariant::fromValue(host)}};
  for (auto _ : state) {
    QObject* made = component.createWithInitialProperties(state.range(0) != 0 ? properties : emptyProperties);
    if (!made) {
      state.SkipWithError("the item was not made");
      break;
    }
    state.PauseTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordInfoItemCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordInfoTabSwitch(benchmark::State& state)
{
  const SRecordInfoWindow window(true);
  QQuickItem* tabs[] = {window.Item("settingsKindButton0"), window.Item("settingsKindButton1")};
  if (!window.popup || !tabs[0] || !tabs[1]) {
    state.SkipWithError("no tabs");
    return;
  }
  const bool click = state.range(0) != 0;
  int next = 1;
  for (auto _ : state) {
    if (click) {
      const QPointF at = tabs[next]->mapToScene(QPointF(tabs[next]->width() / 2, tabs[next]->height() / 2));
      QMouseEvent press(QEvent::MouseButtonPress, at, window.view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, at, window.view->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(window.view, &press);
      QCoreApplication::sendEvent(window.view, &release);
      next = 1 - next;
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_RecordInfoTabSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(argc, argv);
}
