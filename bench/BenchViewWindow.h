#pragma once

// A root object of its own for a benchmark of small views, its window at
// 1280 x 800 shown (so that canvases get their surfaces and paint), and
// views made from QML text on the window's content. Dropped at the end.

#include "BenchWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtCore/qtestsupport_core.h>
#include <QtGui/qtestsupport_gui.h>

#include <memory>
#include <string>

struct SBenchViewWindow
{
  Backend* backend = NewBackend(1280, 800);
  QQuickWindow* view = backend->windows()->at(0)->windowView();

  // `imports` head every view's text; `fileName` names the views' source
  // in the sandbox (for the engine's messages).
  SBenchViewWindow(QByteArray imports, QString fileName) : m_imports(std::move(imports)), m_fileName(std::move(fileName))
  {
    view->show();
    (void)QTest::qWaitForWindowExposed(view);
    QTest::qWait(300);
  }
  ~SBenchViewWindow()
  {
    QTest::qWait(100);
    Drop(backend);
  }
  SBenchViewWindow(const SBenchViewWindow&) = delete;
  SBenchViewWindow& operator=(const SBenchViewWindow&) = delete;

  // The view made from the text, on the window's content; null (and the
  // error in `error`) when it does not build.
  std::unique_ptr<QQuickItem> make(const QByteArray& text, std::string& error) const
  {
    QQmlComponent component(&Application()->engine);
    component.setData(m_imports + text, QUrl::fromLocalFile(Sandbox().filePath(m_fileName)));
    std::unique_ptr<QObject> made(component.create());
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) {
      error = component.errorString().toStdString();
      return nullptr;
    }
    made.release();
    item->setParentItem(view->contentItem());
    return std::unique_ptr<QQuickItem>(item);
  }

private:
  QByteArray m_imports;
  QString m_fileName;
};
