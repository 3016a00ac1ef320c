// The Qt Quick tests of the document library's views: each tst_*.qml file
// runs with the style module as the controls style, as the program runs,
// the library's view module registered and a FilterPanelFixture as the
// context property "fixture".

#include "qorir/models/QorirLibrary.h"
#include "qorir/tests/qml/FilterPanelFixture.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include <memory>

class QmlTestSetup : public QObject
{
  Q_OBJECT

public Q_SLOTS:
  void applicationAvailable()
  {
    initQorirLibrary(nullptr);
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
