// The Qt Quick tests of the application's views: each tst_*.qml file runs
// on the offscreen platform in a sandbox of its own (home, user folders,
// settings, data and temporary folders), under the player's application object with its view
// engine prepared as the player prepares it, and the style module chosen as
// the program chooses it. The tests reach real window, tab and frame models,
// and root objects with their window views, through the singleton
// TestSupport of the module com.zylo.CorvixTest. One root object stays for
// the whole run, so that a test that removes every window of its own root
// object does not end the application.

#include "FooterTestSupport.h"
#include "FunctionsTestSupport.h"
#include "ImageViewTestSupport.h"
#include "MemoryLimitStandIn.h"
#include "MeasureTestSupport.h"
#include "QmlTestSupport.h"
#include "RecorderTestSupport.h"
#include "UpdateTestSupport.h"
#include "TestApplication.h"
#include "TestSandbox.h"
#include "app/modules/FunctionChipImageProvider.h"
#include "app/containers/WindowModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/OfflineNetworkAccess.h"
#include "qorir/root/QorirLibrary.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <cstdio>

class QmlTestSetup : public QObject
{
  Q_OBJECT

public Q_SLOTS:
  void qmlEngineAvailable(QQmlEngine* engine)
  {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(engine);
    engine->setNetworkAccessManagerFactory(OfflineNetworkAccessFactory::instance());
    engine->addImageProvider(QStringLiteral("function_chip"), new FunctionChipImageProvider);
    engine->addImageProvider(QStringLiteral("countingpreview"), new CountingPreviewProvider);
    static const bool registered = [] {
      qmlRegisterSingletonType<QmlTestSupport>("com.zylo.CorvixTest", 1, 0, "TestSupport",
                                               [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlTestSupport; });
      qmlRegisterSingletonType<ImageViewTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "ImageViewSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new ImageViewTestSupport; });
      qmlRegisterSingletonType<MeasureTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "MeasureSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new MeasureTestSupport; });
      qmlRegisterSingletonType<FunctionsTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "FunctionsSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new FunctionsTestSupport; });
      qmlRegisterSingletonType<FooterTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "FooterSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new FooterTestSupport; });
      qmlRegisterType<RemoteStartStandIn>("com.zylo.CorvixTest", 1, 0, "RemoteStartStandIn");
      qmlRegisterType<MemoryLimitStandIn>("com.zylo.CorvixTest", 1, 0, "MemoryLimitStandIn");
      qmlRegisterSingletonType<UpdateTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "UpdateSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new UpdateTestSupport; });
      qmlRegisterSingletonType<RecorderTestSupport>(
          "com.zylo.CorvixTest", 1, 0, "RecorderSupport",
          [](QQmlEngine*, QJSEngine*) -> QObject* { return new RecorderTestSupport; });
      return true;
    }();
    Q_UNUSED(registered);
  }
};

int main(int argc, char** argv)
{
  const TestSandbox sandbox;
  // Never in the user's own folders.
  if (!sandbox.isValid()) {
    std::fprintf(stderr, "qorapp_qml: the sandbox folders could not be made\n");
    return 1;
  }
  sandbox.applyToThisProcess();
  PrepareTestProcess();
  // The test runner's own options stay for it: the application object gets
  // none of them.
  int applicationArgc = 1;
  CorvixApplication application(applicationArgc, argv);
  PrepareTestApplication(application);
  application.createBackend();
  QmlTestSetup setup;
  const int result = quick_test_main_with_setup(argc, argv, "qorapp_qml", nullptr, &setup);
  application.releaseBackends();
  // A window view that failed to load asks the program to end, which the
  // test runner's own loop does not heed: its tests may pass on what did
  // load, so the run fails here.
  if (result == 0 && WindowModel::ViewLoadFailures() > 0) {
    std::fprintf(stderr, "qorapp_qml: %d window view(s) failed to load\n", WindowModel::ViewLoadFailures());
    return 1;
  }
  return result;
}

#include "QmlTestMain.moc"
