// Photographs every filter settings panel as the add-filter dialog and the
// filter popup show it, in the style the program uses:
//   qorir_panelshots <output.png>
// Run under an X server (ctest starts it with xvfb-run); Qt Quick renders
// with its software renderer unless QT_QUICK_BACKEND says otherwise. Fails
// when a panel does not load or has no size.

#include "qorir/root/QorirLibrary.h"
#include "qorir/tests/qml/FilterPanelFixture.h"
#include "qorui/tests/SandboxFolders.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

int Fail(const char* message)
{
  std::fprintf(stderr, "qorir_panelshots: %s\n", message);
  return 1;
}

// Asks for a repaint and runs a local event loop until the window swaps a frame or ten seconds
// pass; the result tells which came first.
bool WaitFrame(QQuickWindow* window)
{
  QEventLoop loop;
  bool swapped = false;
  // With the loop as context object, the connection ends with this call, so a later frame cannot
  // write to the dead local flag.
  QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  window->update();
  loop.exec();
  return swapped;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorir_panelshots <output.png>\n");
    return 2;
  }
  // The scene graph backend is read from the environment, so it must be set before the first
  // window is made.
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
    qputenv("QT_QUICK_BACKEND", "software");
  const qor::test::CSealedSandbox sandbox;
  if (!sandbox.isSealed()) {
    std::fprintf(stderr, "qorir_panelshots: the sandbox folders could not be made\n");
    return 1;
  }
  QGuiApplication app(argc, argv);
  const QString output = QString::fromLocal8Bit(argv[1]);
  initQorirLibrary(nullptr);
  // The controls style has to be chosen before any QML that imports Qt Quick Controls is loaded.
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  int result = 0;
  {
    // Declared before the engine and so destroyed after it: the QML never outlives the context
    // property it reads. The block ends both before the application object goes.
    FilterPanelFixture fixture;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("fixture"), &fixture);
    engine.load(QUrl(QStringLiteral("qrc:/panelshots/FilterPanelsShot.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window == nullptr)
      return Fail("the panels did not load");
    // Two further swaps are awaited after exposure, each with its own time limit; the first
    // failure skips the rest.
    if (!QTest::qWaitForWindowExposed(window, 60000) || !WaitFrame(window) || !WaitFrame(window))
      return Fail("the panels were not shown");
    const QVariantList loaders = window->property("loaders").toList();
    // A bad panel sets the exit code but does not end the loop, so one run names each failing
    // source and still writes the picture.
    for (const QVariant& entry : loaders) {
      auto* loader = entry.value<QQuickItem*>();
      auto* panel = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
      if (panel == nullptr || panel->height() <= 0 || panel->width() <= 0) {
        std::fprintf(stderr, "qorir_panelshots: a panel did not load: %s\n",
                     loader != nullptr ? qPrintable(loader->property("source").toString()) : "?");
        result = 1;
      }
    }
    const QImage picture = window->grabWindow();
    if (picture.isNull())
      return Fail("the window could not be photographed");
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!picture.save(output, "PNG"))
      return Fail("the picture could not be written");
    std::printf("Filter panels: %s (%d x %d, %d panels)\n", qPrintable(output), picture.width(), picture.height(),
                int(loaders.size()));
  }
  return result;
}
