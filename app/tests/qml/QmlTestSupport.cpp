#include "QmlTestSupport.h"

#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/shell/CorvixApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

QmlTestSupport::QmlTestSupport() = default;

QmlTestSupport::~QmlTestSupport()
{
  release();
}

WindowModel* QmlTestSupport::newWindowModel()
{
  auto& window = m_windows.emplace_back(std::make_unique<WindowModel>(nullptr));
  QJSEngine::setObjectOwnership(window.get(), QJSEngine::CppOwnership);
  return window.get();
}

Tab* QmlTestSupport::newTab(int layoutType)
{
  Tab* tab = newWindowModel()->addTab();
  tab->setLayoutType(layoutType);
  return tab;
}

Backend* QmlTestSupport::newBackend()
{
  Backend* backend = CorvixApplication::instance()->createBackend();
  m_backends.emplace_back(backend);
  return backend;
}

Module* QmlTestSupport::addModule(Frame* frame, const QString& name)
{
  if (!frame)
    return nullptr;
  auto* module = new StatsModuleModel(frame->backend(), name, nullptr, nullptr, false);
  frame->addModule(module, true);
  return module;
}

void QmlTestSupport::resetStore()
{
  QSettings().clear();
  QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                QStringLiteral("/default.obxwsp"));
}

void QmlTestSupport::release()
{
  m_windows.clear();
  for (const QPointer<Backend>& backend : m_backends) {
    if (backend)
      CorvixApplication::instance()->removeBackend(backend);
  }
  m_backends.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString QmlTestSupport::writeRecording(const QString& name, int frames)
{
  return m_recordings.isValid() ? WriteTestContainer(m_recordings.path(), name, frames) : QString();
}

bool QmlTestSupport::acceptFileDialog(const QString& fileUrl)
{
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog || !dialog->isVisible())
      continue;
    dialog->selectFile(QUrl(fileUrl).toLocalFile());
    static_cast<QDialog*>(dialog)->accept();
    return true;
  }
  return false;
}

bool QmlTestSupport::dropUrls(QQuickWindow* window, const QStringList& urls)
{
  QList<QUrl> list;
  for (const QString& url : urls)
    list.append(QUrl(url));
  return DropUrlsOnto(window, list);
}
