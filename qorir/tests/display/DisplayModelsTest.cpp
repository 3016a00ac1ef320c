// The document's segmentation, image-enhancement, field-of-view and filter
// chain models against a worker that logs the requests it runs: fractions
// of the image range, what a write posts, what a report announces.

#include "core/filter/ImageFilter.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/display/SegmentationModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/FovModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"

#include <QSignalSpy>

namespace {

using namespace qor;
using qor::ir::FilterChainModel;
using qor::ir::FovModel;
using qor::ir::ImageEnhancementModel;
using qor::ir::SegmentationModel;
using qor::test::CDocumentHarness;

// Checks both directions of the traffic between the document's models and its worker. A setter on
// a model posts a typed request, and the harness logs the types; reading the log with Posted()
// also empties it, so each check covers only the steps since the last read. In the other
// direction, tests emit the worker's signals or call the models' report methods directly, and
// expect announcements but no new request. Where the stored result matters, OnWorker reads it from
// the worker's pipeline instead of trusting the model's copy.
constexpr int kRequest = DocumentModelWorker::kTypeRequest;
constexpr int kSegmentation = DocumentModelWorker::kTypeSegmentation;
constexpr int kScaleOptions = DocumentModelWorker::kTypeScaleOptions;
constexpr int kLevelAndSpan = DocumentModelWorker::kTypeLevelAndSpan;
constexpr int kFusionOptions = DocumentModelWorker::kTypeFusionOptions;
constexpr int kFusionRange = DocumentModelWorker::kTypeFusionLevelAndSpan;
constexpr int kPip = DocumentModelWorker::kTypeFusionPipWindow;

// GoogleTest builds a new fixture for each test, so each one starts with its own document and
// worker, and no setting carries over.
class DisplayModels : public ::testing::Test
{
protected:
  // Drops what was logged while the harness was being set up, so the first check in a test sees
  // only that test's requests.
  void SetUp() override { h.Posted(); }

  // Runs a function on the worker and hands its result back to the test. It empties the whole log
  // on the way, so requests that a test wants to check must be read with Posted() before calling
  // it.
  template <class F>
  auto OnWorker(F&& f)
  {
    auto future = h.worker()->run(std::forward<F>(f));
    // The wait has to come before the clearing: otherwise the look could be logged after the log
    // was emptied and turn up in the next check.
    future.waitForFinished();
    // The look itself is no request of the models.
    h.recorder->Clear();
    return future.result();
  }

  // Gives what the pipeline really holds, so a test can tell a posted value from one that was only
  // stored in the model.
  std::tuple<bool, double, double> WorkerSegmentation()
  {
    return OnWorker([w = h.worker()] {
      bool enabled = false;
      double min = 0.0;
      double max = 0.0;
      w->GetPipeline().GetSegmentation(enabled, min, max);
      return std::make_tuple(enabled, min, max);
    });
  }

  CDocumentHarness h;
  // Both accessors return references to models reached through the document, valid only as long as
  // the harness lives.
  SegmentationModel& seg() { return *h.document->segmentation(); }
  ImageEnhancementModel& ie() { return *h.document->imageEnhancement(); }
};

// ---- Segmentation ----

TEST_F(DisplayModels, SegmentationWritesPostTheBoundsAndFollowTheImageRange)
{
  // With an empty range every fraction maps onto the bound in force: it is
  // announced, not posted.
  QSignalSpy scaled(&seg(), &SegmentationModel::minValueScaledChanged);
  seg().setMinValueScaled(0.3);
  EXPECT_EQ(scaled.count(), 1);
  EXPECT_EQ(seg().minValue(), 0.0);
  EXPECT_TRUE(h.Posted().empty());

  QSignalSpy enabled(&seg(), &SegmentationModel::enabledChanged);
  // The first write changes the value and posts; the same value again neither posts nor announces.
  seg().setEnabled(true);
  EXPECT_EQ(h.Posted(), std::vector<int>{kSegmentation});
  seg().setEnabled(true);
  EXPECT_TRUE(h.Posted().empty());
  EXPECT_EQ(enabled.count(), 1);

  // With the range (0, 100) the bounds and the fractions follow each other.
  Q_EMIT h.worker()->imageRangeUpdated(0, 100);
  // The fraction is (25 - 0) / (100 - 0) = 0.25. In the other direction, a fraction of 0.5 gives 0
  // + 0.5 * 100 = 50.
  seg().setMinValue(25);
  EXPECT_EQ(seg().minValueScaled(), 0.25);
  EXPECT_EQ(h.Posted(), std::vector<int>{kSegmentation});
  seg().setMaxValueScaled(0.5);
  EXPECT_EQ(seg().maxValue(), 50);
  EXPECT_EQ(h.Posted(), std::vector<int>{kSegmentation});
  // The two bounds were posted separately, but the worker ends up with both and with the enabled
  // flag set earlier.
  EXPECT_EQ(WorkerSegmentation(), std::make_tuple(true, 25.0, 50.0));

  // A new range moves only the fractions.
  QSignalSpy minValue(&seg(), &SegmentationModel::minValueChanged);
  // The bounds stay at 25 and 50, so the fractions become 25 / 200 = 0.125 and 50 / 200 = 0.25.
  Q_EMIT h.worker()->imageRangeUpdated(0, 200);
  EXPECT_EQ(seg().minValueScaled(), 0.125);
  EXPECT_EQ(seg().maxValueScaled(), 0.25);
  EXPECT_EQ(minValue.count(), 0);
  // The same range again announces nothing.
  QSignalSpy all(&seg(), &SegmentationModel::maxValueScaledChanged);
  Q_EMIT h.worker()->imageRangeUpdated(0, 200);
  EXPECT_EQ(all.count(), 0);
  EXPECT_TRUE(h.Posted().empty());
}

TEST_F(DisplayModels, SegmentationOfAnEmptyRangeReadsZeroAndOne)
{
  // A range without width cannot be divided by, so the fractions take the fixed values 0 and 1
  // whatever the bounds are.
  seg().setMaxValue(30);
  EXPECT_EQ(seg().maxValueScaled(), 1.0);
  EXPECT_EQ(seg().minValueScaled(), 0.0);
  // Reports store what differs, in order, and post nothing.
  QStringList order;
  // The handlers write into one shared list because separate spies would count the signals but not
  // show their order relative to each other.
  QObject::connect(&seg(), &SegmentationModel::enabledChanged, [&] { order << "enabled"; });
  QObject::connect(&seg(), &SegmentationModel::minValueChanged, [&] { order << "min"; });
  QObject::connect(&seg(), &SegmentationModel::maxValueChanged, [&] { order << "max"; });
  QObject::connect(&seg(), &SegmentationModel::minValueScaledChanged, [&] { order << "minScaled"; });
  h.Posted();
  Q_EMIT h.worker()->imageRangeUpdated(10, 20);
  // The new range may itself announce a fraction, so the list is emptied to leave only what the
  // next report causes.
  order.clear();
  // The maximum is already 30, so "max" is missing from the expected order. With the range 10 to
  // 20, the maximum's fraction is (30 - 10) / 10 = 2, which lies outside 0 to 1.
  seg().initSegmentationWorker(true, 15, 30);
  EXPECT_EQ(order, (QStringList{"enabled", "min", "minScaled"}));
  EXPECT_EQ(seg().maxValueScaled(), 2.0) << "fractions are not clamped";
  EXPECT_TRUE(h.Posted().empty());
}

// ---- Image enhancement ----

TEST_F(DisplayModels, ScaleOptionWritesPostTheFiveValues)
{
  QSignalSpy mode(&ie(), &ImageEnhancementModel::scaleModeChanged);
  ie().setScaleMode(ImageEnhancementModel::SCALE_KIVU);
  // The repeated call must add nothing: the two calls together leave one request and one mode
  // signal.
  ie().setScaleMode(ImageEnhancementModel::SCALE_KIVU);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  ie().setPlateauP(40);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  ie().setKivuSharpness(3);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  ie().setLinearIgnore(9);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  ie().setUseLog(true);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  // The lock travels as a general request, not with the five scale options.
  ie().setLockScale(true);
  EXPECT_EQ(h.Posted(), std::vector<int>{kRequest});
  EXPECT_EQ(mode.count(), 1);
  // Reads all the options at once to show that later posts did not reset earlier ones. The 8-bit
  // value is widened to int so that it compares, and prints on failure, as a number.
  const auto state = OnWorker([w = h.worker()] {
    int32_t m = 0;
    uint32_t p = 0;
    uint8_t k = 0;
    int32_t l = 0;
    bool log = false;
    w->GetPipeline().GetScaleOptions(m, p, k, l, log);
    return std::make_tuple(m, p, int(k), l, log, w->GetPipeline().GetLockScale());
  });
  EXPECT_EQ(state, std::make_tuple(7, 40u, 3, 9, true, true));
  // Reports set the copy without posting.
  QSignalSpy plateau(&ie(), &ImageEnhancementModel::plateauPChanged);
  // Only the plateau differs from what the model holds (41 instead of 40), so only its signal is
  // expected and the mode count stays at 1.
  ie().initScaleOptionsWorker(ir::EScaleMode::KIVU, 41, 3, 9, true, true);
  EXPECT_EQ(plateau.count(), 1);
  EXPECT_EQ(mode.count(), 1);
  EXPECT_TRUE(h.Posted().empty());
}

TEST_F(DisplayModels, OfferedScaleModesLeaveOutCustom)
{
  QSignalSpy offered(&ie(), &ImageEnhancementModel::availableScaleModesChanged);
  QSignalSpy mode(&ie(), &ImageEnhancementModel::scaleModeChanged);
  using M = ir::EScaleMode;
  // Custom is offered but not listed, which leaves four entries with indices 0 to 3. The new list
  // also announces the mode, since the mode's index is a position in that list.
  ie().availableScaleModesChangedWorker({M::KIVU, M::APE, M::PE, M::Linear, M::Custom});
  EXPECT_EQ(ie().availableScaleModes(), (QList<int>{7, 8, 0, 1}));
  EXPECT_EQ(ie().availableScaleModeStrings(), (QStringList{"KIVU Scale", "APE Scale", "PE Scale", "Linear Scale"}));
  EXPECT_EQ(offered.count(), 1);
  EXPECT_EQ(mode.count(), 1);
  ie().availableScaleModesChangedWorker({M::KIVU, M::APE, M::PE, M::Linear, M::Custom});
  EXPECT_EQ(offered.count(), 1);
  // The test has set no mode yet: the current one is PE, third in the list.
  EXPECT_EQ(ie().scaleModeIndex(), 2);
  // Both indices lie just outside 0 to 3, and such writes are ignored instead of being moved to
  // the nearest entry.
  ie().setScaleModeIndex(-1);
  ie().setScaleModeIndex(4);
  EXPECT_TRUE(h.Posted().empty());
  ie().setScaleModeIndex(0);
  EXPECT_EQ(ie().scaleMode(), ImageEnhancementModel::SCALE_KIVU);
  EXPECT_EQ(h.Posted(), std::vector<int>{kScaleOptions});
  // A reported mode is accepted even when the list lacks it; the index then reads -1.
  ie().initScaleOptionsWorker(M::Custom, 2, 5, 0, false, false);
  EXPECT_EQ(ie().scaleModeIndex(), -1);
}

TEST_F(DisplayModels, TheManualRangeBelongsToTheModelOnlyInManual)
{
  QSignalSpy maxChanged(&ie(), &ImageEnhancementModel::levelAndSpanMaxChanged);
  // The write is still posted while the image gives the range; only the announcement is held back.
  ie().setLevelAndSpanMax(80);
  EXPECT_EQ(maxChanged.count(), 0) << "not announced while the image gives the range";
  // The worker answers with the range it rendered (none: no recording).
  EXPECT_EQ(h.Posted(), std::vector<int>{kLevelAndSpan});
  // Outside manual mode the worker's report replaces the model's range. Its minimum of 10 is the
  // one still expected further down.
  ie().levelAndSpanUpdatedWorker(10, 90);
  EXPECT_EQ(ie().levelAndSpanMax(), 90);
  ie().setLevelAndSpanIndex(ImageEnhancementModel::LS_MANUAL);
  EXPECT_EQ(h.Posted(), std::vector<int>{kLevelAndSpan});
  // Earlier reports and the switch to manual may have announced the maximum already, so the test
  // counts from here.
  const int before = int(maxChanged.count());
  ie().setLevelAndSpanMax(70);
  EXPECT_EQ(maxChanged.count(), before + 1);
  EXPECT_EQ(h.Posted(), std::vector<int>{kLevelAndSpan});
  EXPECT_EQ(OnWorker([w = h.worker()] { return w->GetPipeline().GetLevelAndSpanMode(); }), 2);
  // In manual mode the rendered range is ignored, which keeps a late report from overwriting what
  // the user entered: 10 and 70 remain.
  ie().levelAndSpanUpdatedWorker(0, 1);
  EXPECT_EQ(ie().levelAndSpanMin(), 10);
  EXPECT_EQ(ie().levelAndSpanMax(), 70);
  // The stored report of a restore is taken in any mode.
  ie().initLevelAndSpanWorker(1, 2);
  EXPECT_EQ(ie().levelAndSpanMax(), 2);
  EXPECT_TRUE(h.Posted().empty());
  EXPECT_EQ(ie().levelAndSpanStrings(), (QStringList{"From Image", "From Active ROI", "Manual"}));
}

TEST_F(DisplayModels, TheNearestScaleValue)
{
  ie().scaleUpdatedWorker({0, 10, 20, 30}, {}, {});
  // A value midway between two entries goes to the upper one, so 5 gives index 1 and 25 gives
  // index 3. Values beyond either end take the end's index, and an empty scale gives 0.
  const std::pair<double, int> cases[] = {{-5, 0}, {0, 0}, {5, 1}, {20, 2}, {25, 3}, {30, 3}, {99, 3}};
  for (const auto& [value, index] : cases)
    EXPECT_EQ(ie().findNearestScaleValueIndex(value), index) << value;
  ie().scaleUpdatedWorker({}, {}, {});
  EXPECT_EQ(ie().findNearestScaleValueIndex(5), 0);
}

TEST_F(DisplayModels, SegmentationBoundsSnapToScaleValues)
{
  ie().setSegmentationMaxScaledNearIndex(3);
  EXPECT_TRUE(h.Posted().empty()) << "nothing without scale values";
  QList<double> scale;
  // Makes 257 values from 0 to 512, where index i stands for 2 * i.
  for (int i = 0; i <= 256; ++i)
    scale.append(i * 2.0);
  ie().scaleUpdatedWorker(scale, {}, {});
  // Index 500 is past the last entry, 256, and is brought back to it, which gives 512.
  ie().setSegmentationMinScaledNearIndex(500);
  EXPECT_EQ(seg().minValue(), 512.0);
  // The maximum becomes 3 * 2 = 6 and is not held back by the minimum of 512 set just before.
  // Looking up the nearest entry for 6 leads back to index 3.
  ie().setSegmentationMaxScaledNearIndex(3);
  EXPECT_EQ(seg().maxValue(), 6.0);
  EXPECT_EQ(ie().segmentationMaxScaledNearIndex(), 3);
  EXPECT_FALSE(h.Posted().empty()) << "the segmentation model posted";
}

TEST_F(DisplayModels, FusionOptionsAndRange)
{
  ie().setQuvoFusionBlend(0.25);
  EXPECT_EQ(h.Posted(), std::vector<int>{kFusionOptions});
  ie().availableQUVOFusionModesChangedWorker({ir::EQuvoFusionMode::Thermal, ir::EQuvoFusionMode::PIP});
  EXPECT_EQ(ie().availableQUVOFusionModeStrings(), (QStringList{"Thermal", "PIP"}));
  // The index counts within the offered list, so 1 means PIP here; the pipeline reports that mode
  // as 3.
  ie().setQuvoFusionModeIndex(1);
  EXPECT_EQ(ie().quvoFusionMode(), ImageEnhancementModel::QUVO_FUSION_PICTURE_IN_PICTURE);
  EXPECT_EQ(h.Posted(), std::vector<int>{kFusionOptions});
  EXPECT_EQ(OnWorker([w = h.worker()] {
              return std::make_pair(w->GetPipeline().GetQuvoFusionMode(), w->GetPipeline().GetQuvoFusionBlend());
            }),
            std::make_pair(3, 0.25));
  // An empty image range: the minimum is stored, its fraction is 0, and
  // nothing is posted until the maximum lies above it.
  Q_EMIT h.worker()->imageRangeUpdated(0, 0);
  ie().setQuvoFusionLevelAndSpanMin(5);
  EXPECT_EQ(ie().quvoFusionLevelAndSpanMin(), 5);
  EXPECT_EQ(ie().quvoFusionLevelAndSpanMinScaled(), 0.0);
  // A maximum equal to the minimum is not enough. Only the write of 8 makes a range with a width,
  // and that one is posted.
  ie().setQuvoFusionLevelAndSpanMax(5);
  EXPECT_TRUE(h.Posted().empty());
  ie().setQuvoFusionLevelAndSpanMax(8);
  EXPECT_EQ(h.Posted(), std::vector<int>{kFusionRange});
  // Once there is a real range, the stored 8 reads as 8 / 10 = 0.8, and the fraction 0.1 written
  // next sets the minimum to 0 + 0.1 * 10 = 1.
  ie().imageRangeUpdatedWorker(0, 10);
  EXPECT_EQ(ie().quvoFusionLevelAndSpanMaxScaled(), 0.8);
  ie().setQuvoFusionLevelAndSpanMinScaled(0.1);
  EXPECT_EQ(ie().quvoFusionLevelAndSpanMin(), 1.0);
  EXPECT_EQ(h.Posted(), std::vector<int>{kFusionRange});
  // A window with a negative width is stored and posted normalised.
  ie().setQuvoFusionPIPWindow(QRect(QPoint(50, 10), QSize(-20, 30)));
  // The expected rectangle comes from Qt's own normalized(), so the test does not fix the corner
  // arithmetic itself.
  EXPECT_EQ(ie().quvoFusionPIPWindow(), QRect(QPoint(50, 10), QSize(-20, 30)).normalized());
  EXPECT_EQ(h.Posted(), std::vector<int>{kPip});
  // Writing back the stored window changes nothing, so no request may follow.
  ie().setQuvoFusionPIPWindow(ie().quvoFusionPIPWindow());
  EXPECT_TRUE(h.Posted().empty());
  // Views alone use this one.
  QSignalSpy typeins(&ie(), &ImageEnhancementModel::typeinsVisibleForFusionMinMaxChanged);
  ie().setTypeinsVisibleForFusionMinMax(true);
  EXPECT_EQ(typeins.count(), 1);
  EXPECT_TRUE(h.Posted().empty());
}

TEST_F(DisplayModels, ResetChoosesTheDefaultModeOfTheRecording)
{
  using M = ir::EScaleMode;
  struct SCase
  {
    QList<M> offered;
    ImageEnhancementModel::ESCALE_MODE expected;
  };
  // RGB or None is chosen when the recording offers it. Otherwise the default is PE, even when, as
  // in the last case, PE is not among the offered modes.
  const SCase cases[] = {{{M::KIVU, M::PE, M::RGB}, ImageEnhancementModel::SCALE_RGB},
                         {{M::KIVU, M::PE, M::None}, ImageEnhancementModel::SCALE_NONE},
                         {{M::KIVU, M::Linear}, ImageEnhancementModel::SCALE_PE}};
  for (const SCase& c : cases) {
    ie().availableScaleModesChangedWorker(c.offered);
    // Moves the mode, plateau and lock away from their defaults first, so that the reset has
    // something to undo; the log is then emptied of these writes.
    ie().setScaleMode(ImageEnhancementModel::SCALE_KIVU);
    ie().setPlateauP(9);
    ie().setLockScale(true);
    h.Posted();
    ie().reset();
    EXPECT_EQ(ie().scaleMode(), c.expected);
    EXPECT_EQ(ie().plateauP(), 2u);
    EXPECT_FALSE(ie().lockScale());
    h.Posted();
  }
  // The fusion mode goes back to the one last reported, posting only then.
  ie().quvoFusionModeChangedWorker(ir::EQuvoFusionMode::Blending);
  ie().reset();
  std::vector<int> posted = h.Posted();
  // A reset may post other kinds of request as well, so only the fusion ones are counted.
  EXPECT_EQ(std::count(posted.begin(), posted.end(), kFusionOptions), 0);
  // Leaves the reported mode, so this time the reset has to go back to blending and posts the
  // options once.
  ie().setQuvoFusionMode(ImageEnhancementModel::QUVO_FUSION_THERMAL_QUVO);
  h.Posted();
  ie().reset();
  EXPECT_EQ(ie().quvoFusionMode(), ImageEnhancementModel::QUVO_FUSION_THERMAL_BLENDING);
  posted = h.Posted();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), kFusionOptions), 1);
}

// ---- Field of view ----

TEST_F(DisplayModels, TheFieldOfViewCopiesEveryReport)
{
  FovModel& fov = *h.document->fovModel();
  EXPECT_FALSE(fov.valid());
  EXPECT_EQ(fov.ihFov(), 0.0);
  QSignalSpy changed(&fov, &FovModel::modelChanged);
  reduce::CFOVReduceObject object;
  object.valid = true;
  // The four angles differ, so a getter that returned a neighbouring field would be noticed.
  object.ihfov = 0.001;
  object.ivfov = 0.002;
  object.autoValid = true;
  object.autoUse = false;
  object.autoIhfov = 0.003;
  object.autoIvfov = 0.004;
  fov.updateFovWorker(object);
  fov.updateFovWorker(object);
  EXPECT_EQ(changed.count(), 2) << "every report, changed or not";
  EXPECT_TRUE(fov.valid());
  EXPECT_EQ(fov.ivFov(), 0.002);
  EXPECT_EQ(fov.autoIvFov(), 0.004);
  EXPECT_TRUE(fov.autoFovValid());
  EXPECT_FALSE(fov.useAutoFov());
  // A recording without field-of-view data.
  fov.updateFovWorker(reduce::CFOVReduceObject());
  EXPECT_FALSE(fov.valid());
  EXPECT_FALSE(fov.autoFovValid());
  EXPECT_TRUE(fov.useAutoFov());
}

// ---- Filter chain ----

TEST_F(DisplayModels, TheFilterChainPostsEachChangeInOrder)
{
  FilterChainModel& chain = *h.document->filterChain();
  EXPECT_EQ(chain.filterNames().size(), 20);
  EXPECT_EQ(chain.filterNames().front(), QStringLiteral("Reference Frame Subtraction"));
  ir::FilterModel* a = chain.createFilter(QStringLiteral("Gain"));
  // Names are matched without regard to case; the filter still carries its proper name, "Offset",
  // as the worker's list below shows. An unknown name gives null.
  ir::FilterModel* b = chain.createFilter(QStringLiteral("offset"));
  ir::FilterModel* c = chain.createFilter(QStringLiteral("Median"));
  EXPECT_EQ(chain.createFilter(QStringLiteral("nonsense")), nullptr);
  // Seven requests come from three additions, one step of c to the left, two steps for the drag
  // and the switch-off. The order goes from a, b, c to a, c, b, then c, a, b and finally c, b, a.
  // The second addition of c, the move past the front, the two-place move and the target index 5
  // change nothing and post nothing.
  chain.addFilter(a);
  chain.addFilter(b);
  chain.addFilter(c);
  chain.addFilter(c); // in the chain already
  chain.moveFilter(a, -1); // at the front
  chain.moveFilter(c, 2);  // only one place at a time
  chain.moveFilter(c, -1);
  chain.moveFilterByIndex(0, 5);
  chain.moveFilterByIndex(0, 2); // a drag: two moves between neighbours
  chain.setEnabled(false);
  QList<QObject*> listed;
  for (QObject* item : chain.filters()->items())
    listed.append(item);
  EXPECT_EQ(listed, (QList<QObject*>{c, b, a}));
  EXPECT_EQ(h.Posted(), std::vector<int>(7, kRequest));
  const auto names = OnWorker([w = h.worker()] {
    QStringList list;
    for (uint32_t i = 0; i < w->GetPipeline().GetFilterCount(); ++i)
      list << QString::fromStdString(w->GetPipeline().GetFilter(i)->GetName());
    return std::make_pair(list, w->GetPipeline().IsFilterChainEnabled());
  });
  EXPECT_EQ(names, std::make_pair(QStringList{"Median", "Offset", "Gain"}, false));
  // The filters are removed one by one, hence three requests for three filters.
  chain.removeAllFilters();
  EXPECT_EQ(chain.filters()->size(), 0);
  EXPECT_EQ(h.Posted(), std::vector<int>(3, kRequest));
  EXPECT_EQ(OnWorker([w = h.worker()] { return w->GetPipeline().GetFilterCount(); }), 0u);
}

TEST_F(DisplayModels, TheFilterChainTakesTheRestoredChain)
{
  FilterChainModel& chain = *h.document->filterChain();
  QSignalSpy filters(&chain, &FilterChainModel::filtersChanged);
  QSignalSpy active(&chain, &FilterChainModel::filtersActiveChanged);
  // The restored chain arrives as a list of filters made outside the model, which must wrap these
  // same objects instead of creating its own.
  const QList<ir::IImageFilterPtr> restored{ir::CreateImageFilter("Gain")};
  Q_EMIT h.worker()->initFilterChain(false, restored);
  // The second, equal report must not be announced again.
  Q_EMIT h.worker()->filtersActiveChanged(true);
  Q_EMIT h.worker()->filtersActiveChanged(true);
  ASSERT_EQ(chain.filters()->size(), 1);
  EXPECT_EQ(qobject_cast<ir::FilterModel*>(chain.filters()->at(0))->filter(), restored.front());
  EXPECT_FALSE(chain.enabled());
  EXPECT_EQ(filters.count(), 1);
  EXPECT_EQ(active.count(), 1);
  EXPECT_TRUE(chain.filtersActive());
  // A restored chain comes from the worker, so posting it back would only repeat what the worker
  // already has.
  EXPECT_TRUE(h.Posted().empty());
}

// ---- The document ----

TEST_F(DisplayModels, TheDocumentFollowsTheDirtyReportAndTellsOfAFailedSave)
{
  // A new document counts as having unsaved changes until the worker reports otherwise.
  EXPECT_TRUE(h.document->workspaceDirty());
  QSignalSpy dirty(h.document.get(), &ir::DocumentModel::workspaceDirtyChanged);
  QSignalSpy message(h.document.get(), &ir::DocumentModel::sendMessageToUser);
  Q_EMIT h.worker()->workspaceDirtyChanged(false);
  Q_EMIT h.worker()->workspaceDirtyChanged(false);
  EXPECT_FALSE(h.document->workspaceDirty());
  EXPECT_EQ(dirty.count(), 1);
  Q_EMIT h.worker()->workspaceSaveFailed(QStringLiteral("no"));
  ASSERT_EQ(message.count(), 1);
  // The first argument is false for the failed save, and the second carries the worker's text
  // unchanged.
  EXPECT_EQ(message[0][0].toBool(), false);
  EXPECT_EQ(message[0][1].toString(), QStringLiteral("no"));
}

} // namespace
