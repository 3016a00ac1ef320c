// The Qt Quick tests of the helper library and the style: each tst_*.qml
// file runs with the style module chosen as the controls style, as the
// program runs, and with the view modules compiled into this program, in a
// sandbox of the file's own (home, user folders, XDG and temporary folders,
// sealed before the runner makes the application object).

#include "qorui/QoruiLibrary.h"
#include "qorui/tests/SandboxFolders.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>

class QmlTestSetup : public QObject
{
  Q_OBJECT

public:
  // Made before the runner makes the application object.
  QmlTestSetup()
  {
    if (!m_sandbox.isSealed()) {
      std::fprintf(stderr, "qorui_qml: the sandbox folders could not be made\n");
      std::exit(1);
    }
  }

public Q_SLOTS:
  void applicationAvailable()
  {
    initQoruiLibrary(nullptr);
    QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  }
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }

private:
  const qor::test::CSealedSandbox m_sandbox;
};

QUICK_TEST_MAIN_WITH_SETUP(qorui_qml, QmlTestSetup)

#include "QmlTestMain.moc"
