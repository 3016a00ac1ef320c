// The Qt Quick tests of the document library's views: each tst_*.qml file
// runs with the style module as the controls style, as the program runs,
// the library's view module and the views' test stand-ins (module
// QorirViewTests, with the ROI view's test document and the user calibration
// editor's test files) registered, a FilterPanelFixture as the context property
// "fixture", and test-mode settings in a sandbox of the file's own (home,
// user folders, XDG and temporary folders, sealed before the runner makes
// the application object) so that no test reads or writes the user's own.
//
// Once a file's cases have ended, its window is hidden and the render thread
// given a moment to rest before the runner destroys the window. The software
// adaptation's threaded render loop of this Qt deadlocks when the window is
// destroyed while its render thread is still awake after a last frame: the
// thread takes the hide and the release in one pass and then sleeps for good,
// while the runner waits for it to end. Hidden and asleep first, it takes the
// release in its sleep and ends.

#include "qorir/root/QorirLibrary.h"
#include "qorir/tests/qml/FilterPanelFixture.h"
#include "qorir/tests/qml/RoiTestDocument.h"
#include "qorir/tests/qml/UserCalTestFiles.h"
#include "qorir/tests/qml/UserCalViewsFixture.h"
#include "qorir/tests/qml/ViewTestSupport.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

class QmlTestSetup : public QObject
{
  Q_OBJECT

public:
  // Made before the runner makes the application object.
  QmlTestSetup()
  {
    if (!m_sandbox.isSealed()) {
      std::fprintf(stderr, "qorir_qml: the sandbox folders could not be made\n");
      std::exit(1);
    }
  }

public Q_SLOTS:
  void applicationAvailable()
  {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("QorTests"));
    QCoreApplication::setApplicationName(QStringLiteral("qorir_qmltests"));
    initQorirLibrary(nullptr);
    qor::ir::test::RegisterViewTestTypes();
    qmlRegisterType<qor::test::RoiTestDocument>("QorirViewTests", 1, 0, "RoiTestDocument");
    qmlRegisterType<qor::test::UserCalTestFiles>("QorirViewTests", 1, 0, "UserCalTestFiles");
    qmlRegisterType<qor::test::UserCalViewsFixture>("QorirViewTests", 1, 0, "UserCalViewsFixture");
    QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  }
  void qmlEngineAvailable(QQmlEngine* engine)
  {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(engine);
    m_fixture = std::make_unique<FilterPanelFixture>();
    engine->rootContext()->setContextProperty(QStringLiteral("fixture"), m_fixture.get());
    connect(engine, &QQmlEngine::quit, this, &QmlTestSetup::restRenderThreads);
  }
  // The fixture's document ends its worker before the application goes.
  void cleanupTestCase() { m_fixture.reset(); }

private:
  // Hides every Qt Quick window (the render loop waits until its thread has
  // let the window go) and lets the threads fall asleep.
  static void restRenderThreads()
  {
    bool hidden = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (qobject_cast<QQuickWindow*>(window) != nullptr && window->isVisible()) {
        window->hide();
        hidden = true;
      }
    }
    if (hidden)
      QThread::msleep(20);
  }

  const qor::test::CSealedSandbox m_sandbox;
  std::unique_ptr<FilterPanelFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(qorir_qml, QmlTestSetup)

#include "QmlTestMain.moc"
