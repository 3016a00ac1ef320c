// The Qt Quick tests of the document library's views: each tst_*.qml file
// runs with the style module as the controls style, as the program runs,
// the library's view module and the views' test stand-ins (module
// QorirViewTests, with the ROI view's test document and the user calibration
// editor's test files) registered, a FilterPanelFixture as the context property
// "fixture", and test-mode settings and folders so that no test reads or
// writes the user's own.

#include "qorir/root/QorirLibrary.h"
#include "qorir/tests/qml/FilterPanelFixture.h"
#include "qorir/tests/qml/RoiTestDocument.h"
#include "qorir/tests/qml/UserCalTestFiles.h"
#include "qorir/tests/qml/UserCalViewsFixture.h"
#include "qorir/tests/qml/ViewTestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQuickTest>

#include <memory>

class QmlTestSetup : public QObject
{
  Q_OBJECT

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
  }
  // The fixture's document ends its worker before the application goes.
  void cleanupTestCase() { m_fixture.reset(); }

private:
  std::unique_ptr<FilterPanelFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(qorir_qml, QmlTestSetup)

#include "QmlTestMain.moc"
