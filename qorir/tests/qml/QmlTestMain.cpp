// The Qt Quick tests of the document library's scene-graph views: each
// tst_*.qml file runs with the library's view module and the views' test
// stand-ins (module QorirViewTests), with test-mode settings and folders so
// that no test reads or writes the user's own.

#include "qorir/models/QorirLibrary.h"
#include "qorir/tests/qml/ViewTestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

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
  }
  void qmlEngineAvailable(QQmlEngine* engine)
  {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(engine);
  }
};

QUICK_TEST_MAIN_WITH_SETUP(qorir_qml, QmlTestSetup)

#include "QmlTestMain.moc"
