// Photographs the document library's scene-graph views in a real window and
// times their paints:
//   qorir_views_shot <output.png> [<leak suppressions>]
//
// 1. Starts Xvfb on a display it chooses itself (-displayfd), in a sandbox
//    folder that holds the settings, data, cache and temporary folders, and
//    runs itself there with --shoot (bounded waits throughout).
// 2. --shoot writes a recording with the project's own writer (a bright L at
//    the top-left, a dark square at the top-right, brighter to the right),
//    packs it into a container, renders its preview and shows it in
//    ViewsShot.qml: the minimap at four angles with mirrors, the 72-pixel
//    strip without isotherms, collapsed, expanded, scrolled and with the
//    segmentation, the segmented palette view, palette gradients and the
//    preview provider's picture of the same container. The strips are
//    brought into their states by the pointer and the wheel, as a user
//    would; the picture is written as PNG.
// 3. Times, in a second window, the paint of the minimap's texture for a new
//    1280 x 1024 frame each frame, and the paint of the level-and-span
//    histogram for a new histogram and level each frame (the render
//    thread's updatePaintNode, and the frame from the change to the swap).
// Qt Quick renders through OpenGL (under Xvfb Mesa's software rasteriser)
// unless QT_QUICK_BACKEND says otherwise: the software renderer draws no
// geometry nodes of the views' own (the strip's rounded rectangles), so its
// pictures lack them.

#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/root/QorirLibrary.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/tests/qml/ViewTestSupport.h"
#include "qorir/views/ImageView.h"
#include "qorir/views/LevelAndSpanHistogram.h"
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
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

// Libraries are never unloaded in this program: the OpenGL driver unloads
// itself at exit, before LeakSanitizer looks for leaks; the pointers its data
// held are then gone with it, and what they pointed to would be reported as
// leaked.
extern "C" int dlclose(void* /*handle*/)
{
  return 0;
}

namespace {

using qor::test::WaitFrame;

int Fail(const QString& message)
{
  std::fprintf(stderr, "qorir_views_shot: %s\n", qPrintable(message));
  return 1;
}

// The durations of an item's paints on the render thread, in milliseconds.
class CPaintTimes
{
public:
  void Add(double ms)
  {
    std::lock_guard lock(m_mutex);
    m_times.push_back(ms);
  }
  std::vector<double> Take()
  {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_times, {});
  }

private:
  std::mutex m_mutex;
  std::vector<double> m_times;
};

// Times a paint of the view it runs.
class CPaintTimer
{
public:
  explicit CPaintTimer(CPaintTimes& times) : m_times(times) { m_timer.start(); }
  ~CPaintTimer() { m_times.Add(double(m_timer.nsecsElapsed()) / 1e6); }

private:
  CPaintTimes& m_times;
  QElapsedTimer m_timer;
};

class TimedImageView : public qor::ir::ImageView
{
  Q_OBJECT

public:
  using ImageView::ImageView;
  CPaintTimes paints;

protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
  {
    const CPaintTimer timer(paints);
    return ImageView::updatePaintNode(oldNode, data);
  }
};

class TimedHistogram : public qor::ir::LevelAndSpanHistogram
{
  Q_OBJECT

public:
  using LevelAndSpanHistogram::LevelAndSpanHistogram;
  CPaintTimes paints;

protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
  {
    const CPaintTimer timer(paints);
    return LevelAndSpanHistogram::updatePaintNode(oldNode, data);
  }
};

bool WaitUntil(const std::function<bool()>& done, int ms = 5000)
{
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QTest::qWait(20);
  }
  return true;
}

// The recording the minimap and the preview show: 320 x 256, brighter to the
// right, a bright L at the top-left, a dark square at the top-right.
QString WriteRecording(const QTemporaryDir& folder)
{
  qor::test::SRecordingSpec spec;
  spec.width = 320;
  spec.height = 256;
  spec.presets = {0, 0};
  spec.pixel = [](uint32_t, std::size_t i) -> uint16_t {
    const std::size_t x = i % 320;
    const std::size_t y = i / 320;
    const bool l = (x >= 16 && x < 40 && y >= 16 && y < 140) || (x >= 16 && x < 110 && y >= 116 && y < 140);
    const bool square = x >= 230 && x < 300 && y >= 16 && y < 86;
    if (l)
      return 60000;
    if (square)
      return 2000;
    return uint16_t(16000 + x * 60 + y * 10);
  };
  const QString recording = folder.filePath(QStringLiteral("views.ats"));
  const QString container = folder.filePath(QStringLiteral("views.obx"));
  if (!qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), qor::ToWide(recording.toStdString()), spec))
    return {};
  if (!qor::WriteObxContainer(qor::ToWide(container.toStdString()), {qor::ToWide(recording.toStdString())},
                              "views.ats", nullptr, 0, {}))
    return {};
  return container;
}

void Wheel(QQuickWindow* window, QPointF at, int delta)
{
  QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window, &event);
}

struct SStats
{
  double mean = 0, median = 0, p95 = 0, max = 0;
  int count = 0;
};

SStats Stats(std::vector<double> times)
{
  SStats s;
  if (times.empty())
    return s;
  std::sort(times.begin(), times.end());
  s.count = int(times.size());
  for (double t : times)
    s.mean += t / double(times.size());
  s.median = times[times.size() / 2];
  s.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  s.max = times.back();
  return s;
}

void Report(const char* what, const SStats& s)
{
  std::printf("%s: mean %.3f ms, median %.3f ms, 95th percentile %.3f ms, max %.3f ms (%d frames)\n", what, s.mean,
              s.median, s.p95, s.max, s.count);
}

// Changes something each frame and times the item's paints and the frames.
template <typename TItem>
bool Measure(QQuickWindow* window, TItem* item, int frames, const std::function<void(int)>& change,
             const char* paintName, const char* frameName)
{
  WaitFrame(window);
  item->paints.Take();
  std::vector<double> frameTimes;
  QElapsedTimer timer;
  for (int i = 0; i < frames; ++i) {
    timer.start();
    change(i);
    if (!WaitFrame(window))
      return false;
    frameTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  Report(paintName, Stats(item->paints.Take()));
  Report(frameName, Stats(frameTimes));
  return true;
}

int Shoot(int argc, char** argv)
{
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // In the sandbox of the first run.
  qor::test::SealIntoInheritedSandbox("qorir_views_shot");
  QGuiApplication app(argc, argv);
  const QString output = QString::fromLocal8Bit(argv[2]);
  QCoreApplication::setOrganizationName(QStringLiteral("QorTests"));
  QCoreApplication::setApplicationName(QStringLiteral("qorir_views_shot"));
  initQorirLibrary(nullptr);
  qor::ir::test::RegisterViewTestTypes();
  qmlRegisterType<TimedImageView>("QorirViewShot", 1, 0, "TimedImageView");
  qmlRegisterType<TimedHistogram>("QorirViewShot", 1, 0, "TimedHistogram");

  QTemporaryDir folder;
  const QString container = folder.isValid() ? WriteRecording(folder) : QString();
  if (container.isEmpty())
    return Fail(QStringLiteral("the recording could not be written"));
  const QImage frame = qor::ir::CorvixModel::generateFilePreview(container);
  if (frame.isNull())
    return Fail(QStringLiteral("the recording's preview is empty"));
  std::printf("Recording %s: preview %d x %d\n", qPrintable(container), frame.width(), frame.height());

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  initQorirLibrary(&engine);
  engine.load(QUrl(QStringLiteral("qrc:/viewsshot/ViewsShot.qml")));
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (!window)
    return Fail(QStringLiteral("the views did not load"));
  window->setProperty("frame", frame);
  window->setProperty("paletteNames", qor::ir::PaletteListModel::instance()->paletteNames());
  window->setProperty("previewSource", QStringLiteral("image://preview/") + QUrl::fromLocalFile(container).toString());
  if (!QTest::qWaitForWindowExposed(window, 60000) || !WaitFrame(window) || !WaitFrame(window))
    return Fail(QStringLiteral("the views were not shown"));
  std::printf("Graphics: %d (QSGRendererInterface::GraphicsApi), window %d x %d\n",
              int(window->rendererInterface()->graphicsApi()), window->width(), window->height());

  // The strips, in the order of the window's list.
  std::vector<qor::ir::LevelAndSpanHistogram*> strips;
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    if (auto* histogram = qobject_cast<qor::ir::LevelAndSpanHistogram*>(item))
      strips.push_back(histogram);
    for (QQuickItem* child : item->childItems())
      collect(child);
  };
  collect(window->contentItem());
  std::sort(strips.begin(), strips.end(), [](QQuickItem* a, QQuickItem* b) {
    return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
  });
  if (strips.size() != 5)
    return Fail(QStringLiteral("%1 strips instead of 5").arg(strips.size()));
  const auto state = [&](int i) { return strips[std::size_t(i)]->state(); };
  // Expanded and scrolled keep their rows (keepExpanded); the scrolled one
  // moves by one row under the wheel.
  if (!WaitUntil([&] { return state(2).expansion == qor::ir::LevelAndSpanHistogram::Expanded; }) ||
      !WaitUntil([&] { return state(3).expansion == qor::ir::LevelAndSpanHistogram::Expanded; }))
    return Fail(QStringLiteral("the strips did not expand"));
  QQuickItem* scrolled = strips[3];
  Wheel(window, scrolled->mapToScene(QPointF(scrolled->width() / 2, 10)), 120);
  if (!WaitUntil([&] { return state(3).scrollPosition == 1; }))
    return Fail(QStringLiteral("the strip did not scroll"));
  const bool previewShown = WaitUntil([&] { return window->property("previewReady").toBool(); }, 20000);
  if (!previewShown)
    std::printf("The preview provider's picture did not arrive.\n");
  // The pointer away from every strip, so that none shows a hover.
  QTest::mouseMove(window, QPoint(window->width() - 4, window->height() - 4));
  WaitFrame(window);
  WaitFrame(window);
  for (int i = 0; i < 5; ++i)
    if (state(i).labelCount == 0 || state(i).labelPicture.isEmpty())
      return Fail(QStringLiteral("strip %1 shows no labels").arg(i));
  for (int i = 0; i < 5; ++i)
    std::printf("Strip %d: expansion %d, rows %d, scroll %.1f, labels %d, isotherms %d\n", i, state(i).expansion,
                state(i).rowCount, state(i).scrollPosition, state(i).labelCount, int(state(i).isotherms.size()));

  QImage picture = window->grabWindow();
  if (picture.isNull())
    return Fail(QStringLiteral("the window could not be photographed"));
  QDir().mkpath(QFileInfo(output).absolutePath());
  if (!picture.convertToFormat(QImage::Format_RGB32).save(output, "PNG"))
    return Fail(QStringLiteral("cannot write ") + output);
  std::printf("Views picture: %s (%d x %d)\n", qPrintable(output), picture.width(), picture.height());
  // The strips again, at twice their size, to look at their rows closely.
  QRectF stripArea;
  for (QQuickItem* strip : strips)
    stripArea |= strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
  const qreal ratio = picture.devicePixelRatio();
  const QRect crop(stripArea.topLeft().toPoint() * ratio, stripArea.size().toSize() * ratio);
  const QImage closeUp = picture.copy(crop).scaled(crop.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QString closeUpPath = output;
  closeUpPath.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral("-strips.png"));
  if (closeUpPath == output || !closeUp.save(closeUpPath, "PNG"))
    return Fail(QStringLiteral("cannot write the strips' close-up"));
  int result = previewShown ? 0 : 1;

  // Paint times in a window of their own.
  auto* measure = window->property("measureWindow").value<QQuickWindow*>();
  if (!measure)
    return Fail(QStringLiteral("no window for the paint times"));
  measure->show();
  if (!QTest::qWaitForWindowExposed(measure, 60000) || !WaitFrame(measure))
    return Fail(QStringLiteral("the paint time window was not shown"));
  auto* minimap = measure->property("minimap").value<TimedImageView*>();
  auto* histogram = measure->property("histogram").value<TimedHistogram*>();
  auto* document = measure->property("document").value<qor::ir::test::StandInDocument*>();
  if (!minimap || !histogram || !document)
    return Fail(QStringLiteral("the paint time window lacks its items"));
  std::vector<QImage> frames;
  for (int k = 0; k < 2; ++k) {
    QImage image(1280, 1024, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
      uchar* line = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x) {
        line[3 * x] = uchar((x + 40 * k) & 0xff);
        line[3 * x + 1] = uchar(y & 0xff);
        line[3 * x + 2] = uchar((x ^ y) & 0xff);
      }
    }
    frames.push_back(image);
  }
  if (!Measure(measure, minimap, 200, [&](int i) { minimap->setImage(frames[std::size_t(i % 2)]); },
               "Minimap updatePaintNode, new 1280 x 1024 frame", "Minimap frame, new 1280 x 1024 frame"))
    result = Fail(QStringLiteral("the minimap's frames stopped"));
  auto* enhancement = qobject_cast<qor::ir::test::StandInImageEnhancement*>(document->imageEnhancement());
  if (!Measure(measure, histogram, 200,
               [&](int i) {
                 const double shift = (i % 20) * 0.25;
                 enhancement->setSyntheticHistogram(18 + shift, 42 + shift, 2 + i % 3);
                 enhancement->report(22 + shift, 36 + shift);
               },
               "Histogram updatePaintNode, new histogram and level", "Histogram frame, new histogram and level"))
    result = Fail(QStringLiteral("the histogram's frames stopped"));
  measure->close();
  return result;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && qstrcmp(argv[1], "--shoot") == 0)
    return Shoot(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: qorir_views_shot <output.png> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the shots run in a sandbox of their own.
  const qor::test::CSealedSandbox sandbox("qorir_views_shot");
  QCoreApplication app(argc, argv);
  return qor::test::RunUnderXvfb({QStringLiteral("qorir_views_shot"),
                                  {QStringLiteral("--shoot"), QString::fromLocal8Bit(argv[1])},
                                  argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString(),
                                  QStringLiteral("rhi")});
}

#include "ViewsShot.moc"
