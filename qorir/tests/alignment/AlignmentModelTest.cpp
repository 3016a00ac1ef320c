// The image alignment wizard model: its own state and setters, and the
// wizard over a real document worker and a generated dual container whose
// visible recording is a known homography's view of the infrared scene.

#include "qorir/alignment/AlignmentModel.h"

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/alignment/AlignmentFixtures.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

using qor::ir::AlignmentModel;
using qor::ir::DocumentModel;

namespace {

// ---- The model alone ----

TEST(AlignmentModel, DefaultsOfANewModel)
{
  AlignmentModel model;
  EXPECT_EQ(model.step(), AlignmentModel::STEP_IR_WINDOW);
  EXPECT_EQ(model.method(), AlignmentModel::ALIGN_POINTS);
  EXPECT_EQ(model.numPoints(), 3);
  EXPECT_EQ(model.numDistances(), 1);
  EXPECT_EQ(model.distanceNumber(), 0);
  EXPECT_EQ(model.targetDistance(), 1.0);
  EXPECT_EQ(model.irPixelPitch(), 5.0);
  EXPECT_EQ(model.irFocalLength(), 50.0);
  EXPECT_EQ(model.visPixelPitch(), 5.0);
  EXPECT_EQ(model.visFocalLength(), 50.0);
  EXPECT_EQ(model.fusionMode(), AlignmentModel::FUSION_VISIBLE);
  EXPECT_EQ(model.fusionAlpha(), 2.0);
  EXPECT_EQ(model.fusionBlend(), 0.5);
  EXPECT_EQ(model.featureAlgorithm(), AlignmentModel::FEATURE_ALGORITHM_SIFT);
  EXPECT_EQ(model.featureThreshold(), 0.7);
  EXPECT_FALSE(model.busy());
  EXPECT_FALSE(model.started());
  EXPECT_FALSE(model.hasAlignment());
  EXPECT_FALSE(model.canApply());
  EXPECT_FALSE(model.isLive());
  EXPECT_TRUE(model.alignedImage().isNull());
  EXPECT_EQ(model.slotScale(0), 2);
  EXPECT_EQ(model.slotScale(1), 2);
  EXPECT_EQ(model.irDisplayName(), QStringLiteral("IR Source"));
  EXPECT_EQ(model.visDisplayName(), QStringLiteral("Visible Source"));
}

TEST(AlignmentModel, SettersStoreAndSignalOnChangeOnly)
{
  AlignmentModel model;
  QSignalSpy distance(&model, &AlignmentModel::targetDistanceChanged);
  model.setTargetDistance(1.0);
  EXPECT_EQ(distance.count(), 0);
  model.setTargetDistance(qQNaN());
  model.setTargetDistance(qQNaN());
  EXPECT_EQ(distance.count(), 2) << "a NaN on either side counts as a change";
  model.setTargetDistance(3.0);
  EXPECT_EQ(distance.count(), 3);

  QSignalSpy counts(&model, &AlignmentModel::numDistancesChanged);
  model.setNumDistances(3);
  model.setNumDistances(0);
  EXPECT_EQ(model.numDistances(), 1);
  model.setNumDistances(2);
  EXPECT_EQ(counts.count(), 1);

  // Each slot keeps its own distance and points.
  QSignalSpy slot(&model, &AlignmentModel::distanceNumberChanged);
  QSignalSpy points(&model, &AlignmentModel::irPointsChanged);
  model.setDistanceNumber(2);
  model.setDistanceNumber(-1);
  EXPECT_EQ(slot.count(), 0);
  model.setDistanceNumber(1);
  EXPECT_EQ(slot.count(), 1);
  EXPECT_EQ(points.count(), 1);
  EXPECT_EQ(model.targetDistance(), 1.0);
  model.setIrPoints({{1, 2}});
  model.setIrPoints({{1, 2}});
  EXPECT_EQ(points.count(), 2);
  model.setDistanceNumber(0);
  EXPECT_EQ(model.targetDistance(), 3.0);
  EXPECT_TRUE(model.irPoints().isEmpty());
  EXPECT_EQ(model.slotIrPoints(1), (QList<QPointF>{{1, 2}}));

  // The point lists from the worker write the slot they were made for.
  model.initIRPointsSelf({{7, 7}}, 1);
  EXPECT_TRUE(model.irPoints().isEmpty());
  EXPECT_EQ(model.slotIrPoints(1), (QList<QPointF>{{7, 7}}));
  model.initVisiblePointsSelf({{8, 8}}, 0);
  EXPECT_EQ(model.visiblePoints(), (QList<QPointF>{{8, 8}}));
  model.initVisiblePointsSelf({{9, 9}}, 5);
  EXPECT_EQ(model.visiblePoints(), (QList<QPointF>{{8, 8}}));

  QSignalSpy method(&model, &AlignmentModel::methodChanged);
  QSignalSpy has(&model, &AlignmentModel::hasAlignmentChanged);
  model.setMethod(AlignmentModel::ALIGN_GEOMETRIC);
  model.setMethod(AlignmentModel::ALIGN_GEOMETRIC);
  EXPECT_EQ(method.count(), 1);
  EXPECT_EQ(has.count(), 1);
  // calculateAlignmentGeometric leaves the method as it was.
  model.setMethod(AlignmentModel::ALIGN_FEATURES);
  model.calculateAlignmentGeometric();
  EXPECT_EQ(model.method(), AlignmentModel::ALIGN_FEATURES);
  EXPECT_FALSE(model.busy()) << "no document, no request";
}

TEST(AlignmentModel, ManufacturingModeIsASetting)
{
  QSettings().remove(QLatin1String(AlignmentModel::kMfgModeKey));
  AlignmentModel model;
  EXPECT_FALSE(model.mfgMode());
  QSignalSpy changed(&model, &AlignmentModel::mfgModeChanged);
  model.setMfgMode(true);
  model.setMfgMode(true);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(QSettings().value(QStringLiteral("ImageAlignmentMfgMode")).toBool());
  QSettings().setValue(QStringLiteral("ImageAlignmentMfgMode"), false);
  EXPECT_FALSE(model.mfgMode()) << "read from the settings each time";
}

TEST(AlignmentModel, EnumerationsReachTheViews)
{
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQml 2.15\nimport com.zylo.qorir 1.0\n"
                    "QtObject { property int preview: AlignmentModel.STEP_PREVIEW;\n"
                    "  property int features: AlignmentModel.ALIGN_FEATURES;\n"
                    "  property int orb: AlignmentModel.FEATURE_ALGORITHM_ORB;\n"
                    "  property int quvo: AlignmentModel.FUSION_QUVO }\n",
                    QUrl(QStringLiteral("qrc:/test/Alignment.qml")));
  std::unique_ptr<QObject> object(component.create());
  ASSERT_NE(object, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(object->property("preview").toInt(), 5);
  EXPECT_EQ(object->property("features").toInt(), 2);
  EXPECT_EQ(object->property("orb").toInt(), 2);
  EXPECT_EQ(object->property("quvo").toInt(), 1);
}

// ---- The wizard over a document ----

using namespace qor;
using namespace qor::ir::test;

// ThreadSanitizer runs the pictures' kernels many times slower (a detail
// preview takes seconds): its waits are longer.
#if defined(__SANITIZE_THREAD__)
constexpr int kWaitScale = 40;
#else
constexpr int kWaitScale = 1;
#endif
constexpr int kWait = 10000 * kWaitScale;

constexpr int kIrWidth = 320;
constexpr int kIrHeight = 256;
constexpr int kVisWidth = 640;
constexpr int kVisHeight = 512;

// A dual container: the infrared recording is the known homography's view
// of a textured scene (counts 1000 + 8 x grey), the visible recording the
// scene itself (8-bit).
QString TexturedPair(test::CContainerFolder& folder, const QString& name)
{
  static const SScenePair pair = ScenePair(false);
  test::SRecordingSpec ir = test::Frames(2, kIrWidth, kIrHeight);
  ir.fill = [](uint32_t, std::vector<uint8_t>& bytes) {
    for (int y = 0; y < kIrHeight; ++y)
      for (int x = 0; x < kIrWidth; ++x) {
        const uint16_t v = uint16_t(1000 + 8 * pair.ir.constScanLine(y)[x]);
        std::memcpy(bytes.data() + 2 * (size_t(y) * kIrWidth + size_t(x)), &v, 2);
      }
  };
  test::SRecordingSpec vis = test::Frames(2, kVisWidth, kVisHeight);
  vis.type = EElementType::UInt8;
  vis.fill = [](uint32_t, std::vector<uint8_t>& bytes) {
    for (int y = 0; y < kVisHeight; ++y)
      std::memcpy(bytes.data() + size_t(y) * kVisWidth, pair.vis.constScanLine(y), kVisWidth);
  };
  return folder.Pair(name, ir, vis);
}

// The visible corners mapped through the known homography.
std::vector<cv::Point2f> TrueCorners()
{
  std::vector<cv::Point2f> corners;
  ir::mapPoints(KnownHomography(), ir::imageCorners(QSize(kVisWidth, kVisHeight)), corners);
  return corners;
}

// The largest distance between the visible corners mapped through slot 0's
// transform and through the known homography; infinite when they do not map.
double CornerError(const AlignmentModel& model)
{
  const std::array<double, 9> t = model.slotTransform(0);
  const cv::Mat transform(model.slotTransformSize() == 9 ? 3 : 2, 3, CV_64F, const_cast<double*>(t.data()));
  std::vector<cv::Point2f> corners;
  if (!ir::mapPoints(transform, ir::imageCorners(QSize(kVisWidth, kVisHeight)), corners))
    return std::numeric_limits<double>::infinity();
  const std::vector<cv::Point2f> truth = TrueCorners();
  double worst = 0;
  for (size_t i = 0; i < 4; ++i)
    worst = std::max(worst, cv::norm(corners[i] - truth[i]));
  return worst;
}

// Point pairs on the known homography: visible points and their images.
void TruePairs(int count, QList<QPointF>& irPoints, QList<QPointF>& visPoints)
{
  const std::vector<cv::Point2f> vis = {{120, 100}, {500, 110}, {130, 420}, {520, 400}};
  std::vector<cv::Point2f> mapped;
  ir::mapPoints(KnownHomography(), vis, mapped);
  irPoints.clear();
  visPoints.clear();
  for (int i = 0; i < count; ++i) {
    visPoints.append(QPointF(vis[size_t(i)].x, vis[size_t(i)].y));
    irPoints.append(QPointF(mapped[size_t(i)].x, mapped[size_t(i)].y));
  }
}

class AlignmentWizard : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = TexturedPair(folder, QStringLiteral("pair"));
    ASSERT_FALSE(path.isEmpty());
    harness = std::make_unique<test::CDocumentHarness>();
    harness->document->setWorkerEndDeadline(kWait);
    Open();
  }

  void Open()
  {
    QSignalSpy opened(harness->player(), &ir::FilePlayerModel::openedChanged);
    harness->player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->player()->opened(); }, kWait));
    // One frame on show, the player stopped: the worker runs only what the
    // tests ask of it.
    harness->player()->setPlaySpeed(0);
    harness->player()->jumpToFirst();
    ASSERT_TRUE(harness->Drain(kWait));
  }

  AlignmentModel& model() { return *harness->document->alignment(); }
  DocumentModel& document() { return *harness->document; }

  // start() and its completion, with both pictures there.
  void Start()
  {
    model().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().started(); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document().irImage().isNull() && !document().visibleImage().isNull(); },
                                kWait));
  }

  // Alignment completions so far, and a wait until there are `total`
  // (a completion may run inside the call that posts, when the worker was
  // quicker than the attachment of the completion).
  struct SResults
  {
    explicit SResults(AlignmentModel* model)
        : done(model, &AlignmentModel::alignmentDone), failed(model, &AlignmentModel::alignmentFailed)
    {
    }
    qsizetype Total() const { return done.count() + failed.count(); }
    bool WaitFor(qsizetype total)
    {
      return QTest::qWaitFor([&] { return Total() >= total; }, 2 * kWait);
    }
    QSignalSpy done;
    QSignalSpy failed;
  };

  test::CContainerFolder folder;
  QString path;
  std::unique_ptr<test::CDocumentHarness> harness;
};

TEST_F(AlignmentWizard, StartTakesTheFramesAndBothPictures)
{
  EXPECT_FALSE(document().wantIR());
  QSignalSpy started(&model(), &AlignmentModel::startedChanged);
  QSignalSpy busy(&model(), &AlignmentModel::busyChanged);
  // The worker held: a quick one would finish inside the call.
  std::shared_ptr<QSemaphore> gate = harness->Gate();
  model().start();
  EXPECT_TRUE(model().busy());
  EXPECT_FALSE(model().started()) << "only the completion starts";
  EXPECT_EQ(model().step(), AlignmentModel::STEP_ALIGN_METHOD);
  EXPECT_TRUE(document().wantIR());
  EXPECT_TRUE(document().wantVisible());
  // A second start while busy does nothing.
  model().start();
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model().started(); }, kWait));
  EXPECT_FALSE(model().busy());
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(busy.count(), 2);
  EXPECT_EQ(model().irWindowCurrent(), QRect(0, 0, kIrWidth, kIrHeight));
  EXPECT_EQ(model().visWindowCurrent(), QRect(0, 0, kVisWidth, kVisHeight));
  EXPECT_EQ(model().irWindowMaxSize(), QSize(kIrWidth, kIrHeight));
  EXPECT_FALSE(model().canPrev()) << "the method step is a file's first";
  EXPECT_TRUE(model().canNext());

  // Finishing hands the pictures back.
  model().cancel();
  EXPECT_FALSE(model().started());
  EXPECT_EQ(model().step(), AlignmentModel::STEP_IR_WINDOW);
  EXPECT_FALSE(document().wantIR());
  EXPECT_FALSE(document().wantVisible());
}

TEST_F(AlignmentWizard, PickedPointsAlignAndPreview)
{
  Start();
  SResults results(&model());
  QSignalSpy& done = results.done;
  QSignalSpy& failed = results.failed;
  QSignalSpy preview(&model(), &AlignmentModel::alignedImageChanged);
  // Leaving the method step fills the default pattern and aligns it.
  std::shared_ptr<QSemaphore> gate = harness->Gate();
  model().next();
  EXPECT_EQ(model().step(), AlignmentModel::STEP_ALIGN);
  EXPECT_EQ(model().irPoints(), ir::referencePatternPoints(QSize(kIrWidth, kIrHeight), 3));
  EXPECT_EQ(model().visiblePoints(), ir::referencePatternPoints(QSize(kVisWidth, kVisHeight), 3));
  EXPECT_TRUE(model().busy());
  EXPECT_FALSE(model().canNext());
  gate->release();
  ASSERT_TRUE(results.WaitFor(1));
  EXPECT_EQ(done.count(), 1);
  EXPECT_TRUE(model().hasAlignment());
  EXPECT_TRUE(model().canNext());
  EXPECT_TRUE(model().canApply());

  // Four true pairs: a perspective transform that maps the corners as the
  // known homography does, and a preview at twice the infrared size.
  model().setNumPoints(4);
  QList<QPointF> irPoints, visPoints;
  TruePairs(4, irPoints, visPoints);
  model().setVisiblePoints(visPoints);
  model().setIrPoints(irPoints);
  ASSERT_TRUE(results.WaitFor(3));
  EXPECT_EQ(failed.count(), 1) << "three infrared points against four visible ones";
  EXPECT_EQ(done.count(), 2);
  EXPECT_EQ(model().slotTransformSize(), 9);
  const std::array<double, 9> t = model().slotTransform(0);
  EXPECT_LT(CornerError(model()), 0.5);
  EXPECT_EQ(model().slotScale(0), 2);
  EXPECT_TRUE(model().incompleteOverlap());
  ASSERT_TRUE(QTest::qWaitFor([&] { return model().alignedImageSize() == QSize(2 * kIrWidth, 2 * kIrHeight); }, kWait));
  EXPECT_EQ(model().alignedImage().format(), QImage::Format_Grayscale8) << "the visible mode shows the warp";

  // A fusion setting renders the preview again, in colour (a preview of the
  // earlier setting may still be on its way).
  const qsizetype before = preview.count();
  model().setFusionMode(AlignmentModel::FUSION_QUVO);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.count() > before; }, kWait));
  EXPECT_TRUE(QTest::qWaitFor([&] { return model().alignedImage().format() == QImage::Format_RGB888; }, kWait));

  // Mismatched lists fail; the slot keeps its last transform.
  model().setIrPoints({{1, 1}});
  ASSERT_TRUE(results.WaitFor(4));
  EXPECT_EQ(failed.count(), 2);
  EXPECT_FALSE(model().hasAlignment());
  EXPECT_EQ(model().slotTransform(0), t);
}

TEST_F(AlignmentWizard, GeometryAndFeaturesAlign)
{
  Start();
  SResults results(&model());
  QSignalSpy& done = results.done;
  QSignalSpy& failed = results.failed;
  QSignalSpy irPoints(&model(), &AlignmentModel::irPointsChanged);

  // Geometry: the predicted pairs arrive as the slot's points.
  model().setMethod(AlignmentModel::ALIGN_GEOMETRIC);
  model().setVisPixelPitch(2.5);
  ASSERT_TRUE(results.WaitFor(1));
  EXPECT_EQ(done.count(), 1);
  EXPECT_EQ(model().slotTransformSize(), 6);
  EXPECT_EQ(model().irPoints().size(), 3);
  EXPECT_GE(irPoints.count(), 1);

  // Features: SIFT finds the known homography.
  model().setMethod(AlignmentModel::ALIGN_FEATURES);
  model().setIrMaskRoi(QRect(0, 0, kIrWidth, kIrHeight));
  model().setVisMaskRoi(QRect(0, 0, kVisWidth, kVisHeight));
  model().calculateAlignment();
  ASSERT_TRUE(results.WaitFor(2));
  ASSERT_EQ(done.count(), 2);
  EXPECT_EQ(model().slotTransformSize(), 9);
  EXPECT_LT(CornerError(model()), 2.0);
  EXPECT_EQ(model().irPoints().size(), model().visiblePoints().size());
  EXPECT_GE(model().irPoints().size(), 4);

  // A mask without area finds nothing: a failure, and no keypoints of that
  // image; the other image's keypoints are thinned.
  model().setVisMaskRoi(QRect(10, 10, 0, 0));
  model().calculateAlignment();
  ASSERT_TRUE(results.WaitFor(3));
  EXPECT_EQ(failed.count(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return model().visiblePoints().isEmpty(); }, kWait));
  EXPECT_LE(model().irPoints().size(), ir::kMaxUnmatchedPoints);
}

// Requests held on the worker: busy counts them, the slot is the one of the
// posting, previews coalesce.
TEST_F(AlignmentWizard, HeldRequestsCountAndKeepTheirSlot)
{
  Start();
  model().setMethod(AlignmentModel::ALIGN_GEOMETRIC);
  model().setNumDistances(2);
  SResults results(&model());
  QSignalSpy& done = results.done;
  // A mount offset makes the prediction depend on the distance.
  model().setMountOffsetX(40.0);
  ASSERT_TRUE(results.WaitFor(1));
  QSignalSpy busy(&model(), &AlignmentModel::busyChanged);

  std::shared_ptr<QSemaphore> gate = harness->Gate();
  // Slot 1 (the switch itself calculates), a second gate, another
  // distance, then back to slot 0.
  model().setDistanceNumber(1);
  auto second = std::make_shared<QSemaphore>(0);
  harness->worker()->run([second] { second->acquire(); });
  model().setTargetDistance(20.0);
  model().setDistanceNumber(0);
  EXPECT_TRUE(model().busy());
  EXPECT_EQ(busy.count(), 1);
  // Three fusion changes while held: one preview refresh runs.
  harness->recorder->Clear();
  model().setFusionMode(AlignmentModel::FUSION_BLENDING);
  model().setFusionBlend(0.25);
  model().setFusionAlpha(3.0);
  gate->release();

  ASSERT_TRUE(results.WaitFor(2));
  EXPECT_TRUE(model().busy()) << "two requests still in flight";
  second->release();
  ASSERT_TRUE(results.WaitFor(4));
  EXPECT_FALSE(model().busy());
  EXPECT_EQ(busy.count(), 2);
  EXPECT_EQ(done.count(), 4);
  EXPECT_TRUE(model().slotHasAlignment(0));
  EXPECT_TRUE(model().slotHasAlignment(1));
  // Slot 1 was predicted at 20 m, slot 0 at 1 m: different points.
  EXPECT_EQ(model().slotIrPoints(1).size(), 3);
  EXPECT_NE(model().slotVisiblePoints(0), model().slotVisiblePoints(1));
  EXPECT_NE(model().slotTransform(0), model().slotTransform(1));
  const std::vector<int> types = harness->Posted();
  EXPECT_EQ(std::count(types.begin(), types.end(), int(DocumentModelWorker::kTypeAlignmentPreview)), 1);
}

TEST_F(AlignmentWizard, StepsThroughTwoDistances)
{
  Start();
  model().setNumDistances(2);
  SResults results(&model());
  // Four picked points of slot 0 stay; slot 1 gets the pattern.
  model().setNumPoints(4);
  QList<QPointF> irPoints, visPoints;
  TruePairs(4, irPoints, visPoints);
  model().setMethod(AlignmentModel::ALIGN_FEATURES); // no calculation from the setters
  model().setIrPoints(irPoints);
  model().setVisiblePoints(visPoints);
  model().setMethod(AlignmentModel::ALIGN_POINTS);
  model().next();
  EXPECT_EQ(model().irPoints(), irPoints);
  EXPECT_EQ(model().slotIrPoints(1), ir::referencePatternPoints(QSize(kIrWidth, kIrHeight), 4));
  ASSERT_TRUE(results.WaitFor(1));
  EXPECT_FALSE(model().canApply()) << "slot 1 has no alignment yet";
  model().next();
  EXPECT_EQ(model().step(), AlignmentModel::STEP_ALIGN);
  EXPECT_EQ(model().distanceNumber(), 1);
  ASSERT_TRUE(results.WaitFor(2));
  EXPECT_TRUE(model().canApply());
  model().prev();
  EXPECT_EQ(model().distanceNumber(), 0);
  EXPECT_EQ(model().step(), AlignmentModel::STEP_ALIGN);
  ASSERT_TRUE(results.WaitFor(3));
  model().next();
  ASSERT_TRUE(results.WaitFor(4));
  model().next();
  EXPECT_EQ(model().step(), AlignmentModel::STEP_PREVIEW);
  EXPECT_TRUE(model().canFinish());
  EXPECT_FALSE(model().canNext());
  model().prev();
  EXPECT_EQ(model().step(), AlignmentModel::STEP_ALIGN) << "a file goes straight back to the points";
  // Changing the method drops both alignments.
  model().setMethod(AlignmentModel::ALIGN_GEOMETRIC);
  EXPECT_FALSE(model().canApply());
  EXPECT_FALSE(model().canNext());
}

// Finishing applies and stores: the document shows the alignment (the
// picture at twice the infrared size) and finds it again after reopening;
// a clear removes it from the recording too.
TEST_F(AlignmentWizard, FinishAppliesStoresAndReopens)
{
  // The document shows the visible picture alone, on the infrared grid
  // (set on the pipeline itself, as the fusion request does).
  DocumentModelWorker* worker = harness->worker();
  worker->run([worker] { worker->GetPipeline().SetQuvoFusionMode(int32_t(ir::EQuvoFusionMode::Visible)); });
  Start();
  SResults results(&model());
  QSignalSpy applyFailed(&model(), &AlignmentModel::applyFailed);
  QSignalSpy saveFailed(&model(), &AlignmentModel::saveFailed);
  model().setNumPoints(4);
  QList<QPointF> irPoints, visPoints;
  TruePairs(4, irPoints, visPoints);
  model().setIrPoints(irPoints);
  model().setVisiblePoints(visPoints);
  ASSERT_TRUE(results.WaitFor(2));
  model().next();
  ASSERT_TRUE(results.WaitFor(3));
  model().next();
  ASSERT_EQ(model().step(), AlignmentModel::STEP_PREVIEW);
  model().finish();
  EXPECT_FALSE(model().started());
  EXPECT_EQ(model().step(), AlignmentModel::STEP_IR_WINDOW);
  ASSERT_TRUE(QTest::qWaitFor([&] { return document().hasImageAlign(); }, kWait));
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_EQ(applyFailed.count(), 0);
  EXPECT_EQ(harness->worker()->GetPublishedImageSize(), QSize(2 * kIrWidth, 2 * kIrHeight))
      << "the document fuses at the alignment's scale";
  // The document's picture is the wizard's preview (the pipeline's own
  // resampler: other rounding than OpenCV's warp).
  ASSERT_TRUE(QTest::qWaitFor([&] { return document().image().size() == model().alignedImageSize(); }, kWait));
  const QImage shown = document().image().convertToFormat(QImage::Format_Grayscale8);
  const QImage preview = model().alignedImage();
  double difference = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      difference += std::abs(int(shown.constScanLine(y)[x]) - int(preview.constScanLine(y)[x]));
  EXPECT_LT(difference / (shown.width() * shown.height()), 1.0);

  EXPECT_EQ(saveFailed.count(), 0);

  // Reopened, the document has it, and the wizard starts from it.
  harness->player()->close();
  ASSERT_TRUE(harness->Drain(kWait));
  Open();
  EXPECT_TRUE(document().hasImageAlign());
  model().setNumPoints(3);
  Start();
  EXPECT_EQ(model().numPoints(), 4);
  EXPECT_EQ(model().irPoints(), irPoints);
  EXPECT_EQ(model().visiblePoints(), visPoints);
  model().cancel();

  // Cleared, it is gone from the recording as well.
  model().clear();
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_FALSE(document().hasImageAlign());
  EXPECT_EQ(saveFailed.count(), 0);
  harness->player()->close();
  ASSERT_TRUE(harness->Drain(kWait));
  Open();
  EXPECT_FALSE(document().hasImageAlign());
}

// Each method from start to finish over the same recording: aligned,
// previewed, stored, and found again in the recording after reopening, the
// document fusing at the stored scale.
class AlignmentByEachMethod : public AlignmentWizard,
                              public ::testing::WithParamInterface<AlignmentModel::EALIGN_METHOD>
{
};

TEST_P(AlignmentByEachMethod, IsPreviewedStoredAndFoundAgain)
{
  const AlignmentModel::EALIGN_METHOD method = GetParam();
  // The document shows the visible picture alone, on the infrared grid at
  // the alignment's scale.
  DocumentModelWorker* w = harness->worker();
  const auto showVisible = [w] {
    w->run([w] { w->GetPipeline().SetQuvoFusionMode(int32_t(ir::EQuvoFusionMode::Visible)); });
  };
  showVisible();
  Start();
  QSignalSpy applyFailed(&model(), &AlignmentModel::applyFailed);
  QSignalSpy saveFailed(&model(), &AlignmentModel::saveFailed);
  model().setMethod(method);
  if (method == AlignmentModel::ALIGN_POINTS) {
    model().setNumPoints(4);
    QList<QPointF> irPoints, visPoints;
    TruePairs(4, irPoints, visPoints);
    model().setIrPoints(irPoints);
    model().setVisiblePoints(visPoints);
  }
  model().next(); // the points and the geometry calculate on leaving the method step
  ASSERT_EQ(model().step(), AlignmentModel::STEP_ALIGN);
  if (method == AlignmentModel::ALIGN_FEATURES) {
    model().setIrMaskRoi(QRect(0, 0, kIrWidth, kIrHeight));
    model().setVisMaskRoi(QRect(0, 0, kVisWidth, kVisHeight));
    model().calculateAlignment();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model().busy(); }, 2 * kWait));
  ASSERT_TRUE(model().hasAlignment());
  const int scale = model().slotScale(0);
  ASSERT_TRUE(scale == 1 || scale == 2);
  const QSize aligned(scale * kIrWidth, scale * kIrHeight);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model().alignedImageSize() == aligned; }, kWait)) << "the preview";
  if (method != AlignmentModel::ALIGN_GEOMETRIC) {
    EXPECT_LT(CornerError(model()), 2.0); // the geometry knows nothing of the homography
  }
  const std::array<double, 9> transform = model().slotTransform(0);
  const int entries = model().slotTransformSize();
  const int points = method == AlignmentModel::ALIGN_GEOMETRIC ? 3 : 4;

  model().next();
  ASSERT_EQ(model().step(), AlignmentModel::STEP_PREVIEW);
  model().finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return document().hasImageAlign(); }, kWait));
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_EQ(applyFailed.count(), 0);
  EXPECT_EQ(saveFailed.count(), 0);
  EXPECT_EQ(harness->worker()->GetPublishedImageSize(), aligned);

  harness->player()->close();
  ASSERT_TRUE(harness->Drain(kWait));
  Open();
  EXPECT_TRUE(document().hasImageAlign());
  showVisible();
  harness->player()->jumpToLast();
  ASSERT_TRUE(harness->Drain(kWait));
  EXPECT_EQ(harness->worker()->GetPublishedImageSize(), aligned) << "the reopened document fuses at the stored scale";
  QFuture<ir::AlignRefreshData> stored = w->run([w] { return w->ImageAlignmentStart(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored.isFinished(); }, kWait));
  const ir::AlignRefreshData data = stored.result();
  ASSERT_TRUE(data.savedAlignment) << "the recording holds a sound record";
  EXPECT_EQ(data.numPoints, points);
  EXPECT_EQ(data.numDistances, 1);
  EXPECT_EQ(data.distances[0].scale, scale);
  for (int i = 0; i < entries; ++i)
    EXPECT_DOUBLE_EQ(data.savedAlignment->distances[0].transform[i], transform[size_t(i)]) << "entry " << i;
  Start();
  EXPECT_EQ(model().numPoints(), points);
  model().cancel();
}

INSTANTIATE_TEST_SUITE_P(Methods, AlignmentByEachMethod,
                         ::testing::Values(AlignmentModel::ALIGN_POINTS, AlignmentModel::ALIGN_GEOMETRIC,
                                           AlignmentModel::ALIGN_FEATURES),
                         [](const ::testing::TestParamInfo<AlignmentModel::EALIGN_METHOD>& info) {
                           switch (info.param) {
                           case AlignmentModel::ALIGN_POINTS:
                             return std::string("Points");
                           case AlignmentModel::ALIGN_GEOMETRIC:
                             return std::string("Geometry");
                           default:
                             return std::string("Features");
                           }
                         });

// A store that fails (another program spoilt the container's settings
// while the document was open) is reported; the document keeps showing the
// alignment it took.
TEST_F(AlignmentWizard, AStoreThatFailsIsReported)
{
  Start();
  SResults results(&model());
  QSignalSpy applyFailed(&model(), &AlignmentModel::applyFailed);
  QSignalSpy saveFailed(&model(), &AlignmentModel::saveFailed);
  model().next();
  ASSERT_TRUE(results.WaitFor(1));
  model().next();
  ASSERT_EQ(model().step(), AlignmentModel::STEP_PREVIEW);
  {
    QFile container(path);
    ASSERT_TRUE(container.open(QIODevice::Append));
    ASSERT_EQ(container.write("<<not settings"), 14);
  }
  model().finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return saveFailed.count() == 1; }, kWait));
  // The document hears of the alignment it took in reports of their own.
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_EQ(applyFailed.count(), 0);
  EXPECT_TRUE(document().hasImageAlign());
}

TEST_F(AlignmentWizard, CancelPutsBackWhatStartFoundAndClearRemoves)
{
  // An alignment applied (not stored) before the wizard runs again.
  Start();
  SResults results(&model());
  model().next();
  ASSERT_TRUE(results.WaitFor(1));
  model().apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return document().hasImageAlign(); }, kWait));
  model().cancel();
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_FALSE(document().hasImageAlign()) << "cancel puts back the state at start: none";

  model().apply();
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  Start();
  EXPECT_EQ(model().numPoints(), 3) << "start finds the applied alignment";
  // Another alignment applied, then the wizard canceled: the first is back.
  model().setNumPoints(4);
  QList<QPointF> irPoints, visPoints;
  TruePairs(4, irPoints, visPoints);
  model().setIrPoints(irPoints);
  model().setVisiblePoints(visPoints);
  ASSERT_TRUE(results.WaitFor(3));
  model().apply();
  model().cancel();
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_TRUE(document().hasImageAlign());
  Start();
  EXPECT_EQ(model().numPoints(), 3);
  model().cancel();

  model().clear();
  ASSERT_TRUE(harness->Drain(kWait));
  QCoreApplication::processEvents();
  EXPECT_FALSE(document().hasImageAlign());
  EXPECT_EQ(harness->worker()->GetPublishedImageSize(), QSize(kIrWidth, kIrHeight));
}

TEST_F(AlignmentWizard, ApplyOfAnUnusableAlignmentIsRefused)
{
  Start();
  QSignalSpy applyFailed(&model(), &AlignmentModel::applyFailed);
  model().setNumPoints(5);
  model().apply(); // no alignment yet and five points: not a sound record
  ASSERT_TRUE(QTest::qWaitFor([&] { return applyFailed.count() == 1; }, kWait));
  EXPECT_FALSE(document().hasImageAlign());
}

TEST_F(AlignmentWizard, TestSweepWritesItsFile)
{
  Start();
  QSignalSpy finished(&model(), &AlignmentModel::testFinished);
  model().runTest();
  EXPECT_TRUE(model().busy());
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWait));
  EXPECT_FALSE(model().busy());
  EXPECT_TRUE(finished.at(0).at(0).toBool());
  const QString file = finished.at(0).at(1).toString();
  EXPECT_TRUE(file.startsWith(ir::diagnosticsFolder()));
  QFile text(file);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_EQ(text.readAll().count('\n'), 100);
}

// The recording closed, or the document gone, while requests wait.
TEST_F(AlignmentWizard, DocumentClosedWhileRequestsWait)
{
  std::shared_ptr<QSemaphore> gate = harness->Gate();
  harness->player()->close();
  model().start();
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model().started(); }, kWait));
  EXPECT_FALSE(model().busy());
  EXPECT_EQ(model().irWindowCurrent(), QRect()) << "no frames, no windows";
  model().cancel();

  Open();
  Start();
  SResults results(&model());
  model().setMethod(AlignmentModel::ALIGN_FEATURES);
  gate = harness->Gate();
  model().calculateAlignment();
  model().calculateAlignment();
  model().start();
  // The document ends while its worker holds the requests: they are
  // dropped, their completions never run.
  std::thread release([gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate->release();
  });
  harness->document.reset();
  release.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(results.Total(), 0);
}

} // namespace
