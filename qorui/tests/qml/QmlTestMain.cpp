// The Qt Quick tests of the helper library and the style: each tst_*.qml
// file runs with the style module chosen as the controls style, as the
// program runs, and with the view modules compiled into this program.

#include "qorui/QoruiLibrary.h"

#include <QObject>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

class QmlTestSetup : public QObject
{
  Q_OBJECT

public Q_SLOTS:
  void applicationAvailable()
  {
    initQoruiLibrary(nullptr);
    QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  }
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(qorui_qml, QmlTestSetup)

#include "QmlTestMain.moc"
