// Photographs every styled control in its states, as a user would see them:
//   qorui_gallery <output.png> [<leak suppressions>]
//
// 1. Starts Xvfb on a display it chooses itself (-displayfd), in a sandbox
//    folder that holds the settings, data, cache and temporary folders, and
//    runs itself there with --shoot (bounded waits throughout).
// 2. --shoot shows the gallery (Gallery.qml) in the style and photographs
//    it. The hovered and pressed columns are real: the pointer is put over,
//    or pressed on, each cell's probe in turn, and that cell is photographed
//    then. The picture is written as PNG.
// 3. Checks that every state the style gives a look of its own differs from
//    the normal one (an invisible state is a fault).
// 4. Drags a range slider handle and a window editor handle and reports the
//    frame times.
// Qt Quick renders with its software renderer unless QT_QUICK_BACKEND says
// otherwise (QT_QUICK_BACKEND=rhi: OpenGL, under Xvfb through Mesa's
// software rasteriser).

#include "qorui/QoruiLibrary.h"
#include "qorui/tests/SandboxFolders.h"
#include "qorui/tests/gallery/XvfbSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using qor::test::WaitFrame;

int Fail(const QString& message)
{
  std::fprintf(stderr, "qorui_gallery: %s\n", qPrintable(message));
  return 1;
}

struct SCell
{
  QQuickItem* item;
  QString control;
  int state;
  QRect area;
};

// The cells below an item, in the item tree (a loaded item's object parent
// may be none).
void CollectCells(QQuickItem* item, std::vector<SCell>& cells)
{
  const QVariant state = item->property("galleryState");
  if (state.isValid() && state.toInt() >= 0) {
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    cells.push_back({item, item->property("controlName").toString(), state.toInt(), area.toAlignedRect()});
    return;
  }
  for (QQuickItem* child : item->childItems())
    CollectCells(child, cells);
}

QQuickItem* Probe(QQuickItem* cell)
{
  QVariant probe;
  QMetaObject::invokeMethod(cell, "probeItem", Q_RETURN_ARG(QVariant, probe));
  return probe.value<QQuickItem*>();
}

QPoint ProbePoint(QQuickItem* cell, QQuickItem* probe)
{
  const QPointF local = cell->property("probePoint").toPointF();
  const QPointF point =
      cell->property("probe").value<QQuickItem*>() == probe ? local : QPointF(probe->width() / 2, probe->height() / 2);
  return probe->mapToScene(point).toPoint();
}

struct SFrameTimes
{
  double mean = 0, median = 0, p95 = 0, max = 0;
  int frames = 0;
};

// Presses at `start`, moves the pointer back and forth along x by up to
// `reach` pixels, one frame per move, and times the frames.
SFrameTimes DragFrames(QQuickWindow* window, QPoint start, int reach, int moves)
{
  std::vector<double> times;
  QTest::mouseMove(window, start);
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  WaitFrame(window);
  QElapsedTimer timer;
  QPoint previous = start;
  for (int i = 1; i <= moves; ++i) {
    const int phase = i % (4 * reach);
    const int offset = phase < 2 * reach ? phase - reach : 3 * reach - phase;
    const QPoint point(start.x() + offset, start.y());
    if (point == previous)
      continue;
    timer.start();
    QTest::mouseMove(window, point);
    if (!WaitFrame(window))
      break;
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    previous = point;
  }
  QTest::mouseRelease(window, Qt::LeftButton, {}, previous);
  SFrameTimes result;
  if (times.empty())
    return result;
  std::sort(times.begin(), times.end());
  result.frames = static_cast<int>(times.size());
  for (double t : times)
    result.mean += t / static_cast<double>(times.size());
  result.median = times[times.size() / 2];
  result.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  result.max = times.back();
  return result;
}

void Report(const char* what, const SFrameTimes& t)
{
  std::printf("Frame time while dragging %s: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, max %.2f ms "
              "(%d frames)\n",
              what, t.mean, t.median, t.p95, t.max, t.frames);
}

int Shoot(int argc, char** argv)
{
  // Lines reach the test log as they are written.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // In the sandbox of the first run.
  qor::test::SealIntoInheritedSandbox("qorui_gallery");
  QGuiApplication app(argc, argv);
  const QString output = QString::fromLocal8Bit(argv[2]);
  initQoruiLibrary(nullptr);
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (!window)
    return Fail(QStringLiteral("the gallery did not load"));
  if (!QTest::qWaitForWindowExposed(window, 60000) || !WaitFrame(window) || !WaitFrame(window))
    return Fail(QStringLiteral("the gallery was not shown"));
  // Focus looks need the window to be the active one; without a window
  // manager it is activated here.
  window->requestActivate();
  if (!QTest::qWaitForWindowActive(window, 10000))
    std::printf("The window did not become active; focus looks may be missing.\n");
  std::printf("Graphics: %d (QSGRendererInterface::GraphicsApi), window %d x %d\n",
              static_cast<int>(window->rendererInterface()->graphicsApi()), window->width(), window->height());

  QImage picture = window->grabWindow();
  if (picture.isNull())
    return Fail(QStringLiteral("the window could not be photographed"));
  picture = picture.convertToFormat(QImage::Format_RGB32);
  const qreal ratio = picture.devicePixelRatio();
  const QPoint away(window->width() - 4, window->height() - 4);

  std::vector<SCell> cells;
  CollectCells(window->contentItem(), cells);
  int result = 0;
  for (SCell& cell : cells) {
    if (cell.state != 1 && cell.state != 2)
      continue;
    QQuickItem* probe = Probe(cell.item);
    if (!probe) {
      if (cell.item->property(cell.state == 1 ? "hoverLook" : "pressLook").toBool())
        result = Fail(
            QStringLiteral("%1: no probe for the %2 state").arg(cell.control, cell.state == 1 ? "hovered" : "pressed"));
      continue;
    }
    const QPoint point = ProbePoint(cell.item, probe);
    QTest::mouseMove(window, point);
    if (cell.state == 2)
      QTest::mousePress(window, Qt::LeftButton, {}, point);
    WaitFrame(window);
    // A hover tool tip takes a moment to show.
    QTest::qWait(60);
    WaitFrame(window);
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    const QRect source(cell.area.topLeft() * ratio, cell.area.size() * ratio);
    painter.drawImage(source.topLeft(), shot, source);
    painter.end();
    // Away without a click: the press ends outside the control.
    QTest::mouseMove(window, away);
    if (cell.state == 2)
      QTest::mouseRelease(window, Qt::LeftButton, {}, away);
    WaitFrame(window);
  }

  // Every look the style gives a state must show.
  std::map<QString, std::map<int, QImage>> crops;
  std::map<QString, QQuickItem*> rows;
  for (const SCell& cell : cells) {
    crops[cell.control][cell.state] = picture.copy(QRect(cell.area.topLeft() * ratio, cell.area.size() * ratio));
    rows[cell.control] = cell.item;
  }
  for (const auto& [control, states] : crops) {
    const char* const looks[] = {nullptr, "hoverLook", "pressLook", "disabledLook"};
    const char* const names[] = {nullptr, "hovered", "pressed", "disabled"};
    for (int state = 1; state <= 3; ++state) {
      if (!rows[control]->property(looks[state]).toBool())
        continue;
      if (states.count(0) == 0 || states.count(state) == 0 || states.at(0) == states.at(state))
        result = Fail(QStringLiteral("%1: the %2 state looks like the normal one").arg(control, names[state]));
    }
  }

  QDir().mkpath(QFileInfo(output).absolutePath());
  if (!picture.save(output, "PNG"))
    return Fail(QStringLiteral("cannot write ") + output);
  std::printf("Gallery picture: %s (%d x %d, %d controls)\n", qPrintable(output), picture.width(), picture.height(),
              static_cast<int>(crops.size()));

  // Frame times, in a window of the main window's smallest size: the first
  // handle of the range slider, the right edge of the window editor's window.
  auto* measure = window->property("measureWindow").value<QQuickWindow*>();
  if (!measure)
    return Fail(QStringLiteral("no window for the frame times"));
  measure->show();
  measure->requestActivate();
  if (!QTest::qWaitForWindowExposed(measure, 60000) || !WaitFrame(measure))
    return Fail(QStringLiteral("the frame time window was not shown"));
  auto* slider = measure->property("rangeSlider").value<QQuickItem*>();
  auto* editor = measure->property("windowEditor").value<QQuickItem*>();
  auto* first = slider ? slider->property("first").value<QObject*>() : nullptr;
  auto* handle = first ? first->property("handle").value<QQuickItem*>() : nullptr;
  if (!handle || !editor)
    return Fail(QStringLiteral("the frame time window lacks its controls"));
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  Report("the range slider", DragFrames(measure, start, 40, 240));
  const QRect sensorWindow = editor->property("window").toRect();
  const QSizeF sensor = editor->property("maxSize").toSizeF();
  const QPointF edge((sensorWindow.x() + sensorWindow.width()) * editor->width() / sensor.width(),
                     (sensorWindow.y() + sensorWindow.height() / 2.0) * editor->height() / sensor.height());
  Report("the window editor's edge", DragFrames(measure, editor->mapToScene(edge).toPoint(), 40, 240));
  return result;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && qstrcmp(argv[1], "--shoot") == 0)
    return Shoot(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: qorui_gallery <output.png> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the shots run in a sandbox of their own.
  const qor::test::CSealedSandbox sandbox("qorui_gallery");
  QCoreApplication app(argc, argv);
  // Qt Quick's software renderer unless the caller chose a backend: no
  // OpenGL driver is loaded, which would unload itself at exit and leave
  // what it held to be reported as leaked.
  return qor::test::RunUnderXvfb({QStringLiteral("qorui_gallery"),
                                  {QStringLiteral("--shoot"), QString::fromLocal8Bit(argv[1])},
                                  argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString(),
                                  QStringLiteral("software")});
}
