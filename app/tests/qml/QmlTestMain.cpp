// The Qt Quick tests of the application's views: each tst_*.qml file runs
// on the offscreen platform in a sandbox of its own (settings, data and
// temporary folders), with the style module chosen as the program chooses
// it and the application's view modules compiled into this program. The
// tests reach real window, tab and frame models, and root objects, through
// the singleton TestSupport of the module com.zylo.CorvixTest.

#include "QmlTestSupport.h"
#include "TestSandbox.h"
#include "app/backend/QorirLibrary.h"
#include "app/shell/BuildInfo.h"

#include <QApplication>
#include <QDir>
#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQuickTest>

extern void qml_register_types_com_zylo_Corvix();

class QmlTestSetup : public QObject
{
  Q_OBJECT

public Q_SLOTS:
  void qmlEngineAvailable(QQmlEngine* engine)
  {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(engine);
    static const bool registered = [] {
      qml_register_types_com_zylo_Corvix();
      qmlRegisterSingletonType<QmlTestSupport>("com.zylo.CorvixTest", 1, 0, "TestSupport",
                                               [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlTestSupport; });
      return true;
    }();
    Q_UNUSED(registered);
  }
};

int main(int argc, char** argv)
{
  const TestSandbox sandbox;
  sandbox.applyToThisProcess();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QCoreApplication::setOrganizationName(QLatin1String(buildinfo::kOrganizationName));
  QCoreApplication::setApplicationVersion(QLatin1String(buildinfo::kApplicationVersion));
  QCoreApplication::setApplicationName(QLatin1String(buildinfo::kApplicationName));
  // The test runner's own options stay for it: the application object gets
  // none of them.
  int applicationArgc = 1;
  QApplication application(applicationArgc, argv);
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  QmlTestSetup setup;
  return quick_test_main_with_setup(argc, argv, "qorapp_qml", nullptr, &setup);
}

#include "QmlTestMain.moc"
