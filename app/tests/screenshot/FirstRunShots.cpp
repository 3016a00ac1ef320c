// A first run as a new user makes it, under an X server of its own:
//   qorapp_shots firstrun <output folder> <sample generator> <packer>
//                        <keep-libraries library> [<leak suppressions>]
//
// 1. The sample generator writes the SEQ sample: its package and the plain
//    recording the project's SEQ writer made.
// 2. The packer packs that plain recording, as a user packs a camera's own
//    file, into a package beside it.
// 3. Each package is opened as the program's start file, as the command
//    line gives it (a run of this program of its own, in the sandbox): the
//    window shows the recording in its image view and plays it. Two
//    pictures a few frames apart are taken; the warm object must have moved
//    in the document's picture and in the window's, the window's changes
//    must lie inside the image view module, and the recording must show degrees
//    Celsius, with the object's temperature under the cursor warmer than the
//    background's. The window as it plays is written to first-run-sample.png
//    and first-run-packed.png.

#include "SceneSupport.h"
#include "ShotScenes.h"
#include "XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/samples/SampleRecordings.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace xvfb;
using qor::ir::DocumentModel;

constexpr auto kProgramWait = std::chrono::seconds(240);
constexpr uint32_t kFrames = 90;

int Drive(const QString& folder, const std::string& samples, const std::string& packer,
          const std::string& keepLibraries, const std::string& suppressions)
{
  QDir().mkpath(folder);
  return RunStepsUnderDisplay("1600x1000x24", keepLibraries, suppressions, [&](const QString& sandbox) {
    const std::string written = QDir(sandbox).filePath(QStringLiteral("samples")).toStdString();
    const std::string recording = written + "/recordings/seq/sample.seq";
    const std::string packed = written + "/recordings/seq/sample.obx";
    return std::vector<SProgramStep>{
        {"the sample generator",
         {samples, written, "--frames", std::to_string(kFrames), "--only", "seq", "--recordings"}},
        {"the packer", {packer, recording}},
        {"the sample's run",
         shots::SelfCommand({"--open", written + "/sample-seq.obx", folder.toStdString() + "/first-run-sample.png"})},
        {"the packed recording's run",
         shots::SelfCommand({"--open", packed, folder.toStdString() + "/first-run-packed.png"})},
    };
  });
}

// ---- the run of the player on one package -----------------------------------

QQuickItem* FindItem(QQuickItem* item, const char* className)
{
  if (!item)
    return nullptr;
  if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String(className)))
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = FindItem(child, className))
      return found;
  return nullptr;
}

int ColourDistance(QRgb a, QRgb b)
{
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QPoint ObjectAt(uint32_t frame)
{
  qor::samples::SSceneSpec spec;
  spec.frames = kFrames;
  double x = 0.0;
  double y = 0.0;
  qor::samples::ObjectCentre(spec, frame, x, y);
  return {int(x), int(y)};
}

// The document's temperature under the cursor at the point.
bool TemperatureAt(DocumentModel* document, const QPoint& point, double& value)
{
  QSignalSpy reported(document, &DocumentModel::cursorValueChanged);
  document->setCursorPos(point);
  if (!reported.wait(10000))
    return false;
  // A report for the cursor before may come first; the answer follows.
  QTest::qWait(300);
  value = document->cursorValue();
  return true;
}

int Open(const QString& package, const QString& picture)
{
  CScene scene(QFileInfo(picture).absolutePath(), package);
  const std::string what = QDir(package).dirName().toStdString() + ": ";

  int failures = 0;
  ImageryViewModuleModel* view = scene.WaitForStart();
  DocumentModel* document = view ? view->documentModel() : nullptr;
  WindowModel* window = scene.window();
  QQuickItem* imageItem = FindItem(scene.root(), "RoiImageView");
  if (!document || !window || !imageItem)
    return Fail(what + "the window shows no image view with the recording");
  qor::ir::FilePlayerModel* player = document->filePlayer();
  if (player->numFrames() != kFrames)
    failures += Fail(what + "the window holds " + std::to_string(player->numFrames()) + " frames");
  // Opened, it plays on its own.
  const uint first = player->frameNumber();
  if (!QTest::qWaitFor([&] { return (player->frameNumber() + kFrames - first) % kFrames >= 3; }, 60000))
    failures += Fail(what + "the recording does not play");
  const uint frameA = player->frameNumber();
  const QImage pictureA = document->image();
  const QImage windowA = GrabWindow(window);
  if (!QTest::qWaitFor([&] { return (player->frameNumber() + kFrames - frameA) % kFrames >= 20; }, 60000))
    failures += Fail(what + "the recording stopped playing");
  const uint frameB = player->frameNumber();
  const QImage pictureB = document->image();
  const QImage windowB = GrabWindow(window);
  if (!windowB.save(picture, "PNG"))
    failures += Fail(what + "no picture of the window");
  std::printf("%s%s: %d x %d, frames %u and %u\n", what.c_str(), qUtf8Printable(QDir(picture).dirName()),
              windowB.width(), windowB.height(), frameA, frameB);

  // The document's pictures: the object stands out from the background and
  // has moved between them.
  const QPoint atA = ObjectAt(frameA);
  const QPoint middle(320, 256); // never crossed by the object's path
  if (pictureA.size() != QSize(640, 512) || pictureB.size() != QSize(640, 512)) {
    failures += Fail(what + "the document's picture is not 640 x 512");
  } else {
    const int standsOut = ColourDistance(pictureA.pixel(atA), pictureA.pixel(middle));
    const int moved = ColourDistance(pictureA.pixel(atA), pictureB.pixel(atA));
    std::printf("%sobject against background %d, object gone from its place %d\n", what.c_str(), standsOut, moved);
    if (standsOut < 60)
      failures += Fail(what + "the warm object does not stand out from the background");
    if (moved < 60)
      failures += Fail(what + "the object did not move");
  }

  // The window's pictures change where the image view module is (its
  // picture, colour bar, histogram and playback bar), and only there.
  QQuickItem* moduleItem = view->view() ? view->view() : imageItem;
  const QRectF area = moduleItem->mapRectToScene(QRectF(0, 0, moduleItem->width(), moduleItem->height()));
  const qreal scale = windowA.isNull() ? 1.0 : windowA.width() / window->windowView()->width();
  const QRect inside = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect();
  if (windowA.isNull() || windowA.size() != windowB.size()) {
    failures += Fail(what + "no pictures of the window");
  } else {
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < windowA.height(); ++y)
      for (int x = 0; x < windowA.width(); ++x)
        if (ColourDistance(windowA.pixel(x, y), windowB.pixel(x, y)) > 30)
          ++(inside.contains(x, y) ? changedInside : changedOutside);
    std::printf("%simage view at %d,%d %dx%d: %d pixels changed inside, %d outside\n", what.c_str(), inside.x(),
                inside.y(), inside.width(), inside.height(), changedInside, changedOutside);
    if (inside.width() < 300 || inside.height() < 200)
      failures += Fail(what + "the image view is too small");
    if (changedInside < 1000)
      failures += Fail(what + "the window's picture does not play");
    if (changedOutside > 0)
      failures += Fail(what + "the window changed outside the image view");
  }

  // Degrees Celsius, the object warmer than the background under the cursor.
  player->setPlaySpeed(0);
  // Frames already on their way may still arrive; then it holds still.
  uint held = player->frameNumber();
  QElapsedTimer still;
  still.start();
  const bool stopped = QTest::qWaitFor([&] {
    if (player->frameNumber() != held) {
      held = player->frameNumber();
      still.restart();
    }
    return still.elapsed() >= 300;
  }, 3000);
  if (!stopped)
    failures += Fail(what + "playback does not stop");
  double object = 0.0;
  double background = 0.0;
  if (document->unit() != DocumentModel::TEMPERATURE_FACTORY || document->tempUnits() != QStringLiteral("\u00B0C"))
    failures +=
        Fail(what + "the recording is not shown in degrees Celsius but in " + document->tempUnits().toStdString());
  if (!TemperatureAt(document, ObjectAt(player->frameNumber()), object) ||
      !TemperatureAt(document, QPoint(4, 256), background))
    failures += Fail(what + "no temperature under the cursor");
  std::printf("%sobject %.2f %s, background at the cool edge %.2f %s\n", what.c_str(), object,
              qUtf8Printable(document->tempUnits()), background, qUtf8Printable(document->tempUnits()));
  if (std::fabs(object - 52.0) > 2.0 || std::fabs(background - 16.0) > 1.5)
    failures += Fail(what + "implausible temperatures");

  return scene.Finish(failures);
}

} // namespace

int FirstRunShotsMain(int argc, char** argv)
{
  if (argc == 4 && std::string(argv[1]) == "--open")
    return Open(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 5 || argc > 6) {
    std::fprintf(stderr, "usage: qorapp_shots firstrun <output folder> <sample generator> <packer> "
                         "<keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the runs are processes of their own.
  // Its own folders lie in a sandbox too.
  const qor::test::CSealedSandbox sandbox("qorapp_shots");
  QCoreApplication self(argc, argv);
  return Drive(QString::fromLocal8Bit(argv[1]), argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "");
}

QOR_SHOT_SCENE("firstrun", FirstRunShotsMain);
