#pragma once

// A stand-in camera (the image view tests' camera document) in the first
// frame of a fresh window, one of its image view's popups or dialogs (by
// the view's property) loaded and, when asked, open; at the end the popup
// closed by its closing method, the camera's view and document gone. And
// the measure both popups' tab benchmarks share: a click on the other of
// two tabs, to the window's next picture, or the picture alone.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/qml/ImageViewTestSupport.h"

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

struct SCameraPopupWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageViewTestSupport support;
  ImageryViewModuleModel* camera = nullptr;
  QObject* popup = nullptr;
  const char* closing;

  // The popup by the view's property of that name, or by its object name
  // when `byName`.
  SCameraPopupWindow(const char* property, bool open, const char* closingMethod, bool byName = false)
      : closing(closingMethod)
  {
    camera = support.addCameraView(backend, true, false, QStringLiteral("Bench camera 07"));
    if (!camera || !RunUntil([this] { return camera->view() && camera->allButtonsEnabled(); }))
      return;
    // A part the view makes on its first use, made by its first-use
    // loader ("<name>Loader") as its opener does.
    if (byName)
      if (QObject* loader = camera->view()->findChild<QObject*>(QLatin1String(property) + QLatin1String("Loader"));
          loader && loader->property("makeWhenIdle").isValid())
        QMetaObject::invokeMethod(loader, "make");
    const auto find = [this, property, byName]() -> QObject* {
      QQuickItem* moduleView = camera->view();
      return byName ? moduleView->findChild<QObject*>(QLatin1String(property))
                    : moduleView->property(property).value<QObject*>();
    };
    (void)RunUntil([&find] { return find() != nullptr; });
    popup = find();
    if (popup && open) {
      QMetaObject::invokeMethod(popup, "open");
      if (!RunUntil([this] { return popup->property("opened").toBool(); }))
        popup = nullptr;
    }
    QTest::qWait(200);
  }
  ~SCameraPopupWindow()
  {
    if (popup && popup->property("visible").toBool()) {
      QMetaObject::invokeMethod(popup, closing);
      (void)RunUntil([this] { return !popup->property("visible").toBool(); });
    }
    WindowModel* window = backend->windows()->at(0);
    if (window->tabs()->size() > 0)
      window->tabs()->at(0)->frames()->at(0)->deleteAllModules();
    QTest::qWait(200);
    support.releaseDocuments();
    Drop(backend);
  }
  SCameraPopupWindow(const SCameraPopupWindow&) = delete;
  SCameraPopupWindow& operator=(const SCameraPopupWindow&) = delete;

  // An item of the open popup by its object name.
  QQuickItem* Item(const char* name) const
  {
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return FindItem(content, QString::fromLatin1(name));
  }
};

// With range(0) 1 each pass clicks the other of the two tabs and takes the
// window's picture; with 0 it takes the picture alone.
inline void MeasureTabSwitch(benchmark::State& state, const SCameraPopupWindow& window, QQuickItem* first,
                             QQuickItem* second)
{
  if (!window.popup || !first || !second) {
    state.SkipWithError("no tabs");
    return;
  }
  QQuickItem* tabs[] = {first, second};
  const bool click = state.range(0) != 0;
  int next = 1;
  for (auto _ : state) {
    if (click) {
      const QPointF at = tabs[next]->mapToScene(QPointF(tabs[next]->width() / 2, tabs[next]->height() / 2));
      QMouseEvent press(QEvent::MouseButtonPress, at, window.view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QMouseEvent release(QEvent::MouseButtonRelease, at, window.view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(window.view, &press);
      QCoreApplication::sendEvent(window.view, &release);
      next = 1 - next;
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
