/*
 * Checks that the filter chain model's list and the worker's own chain stay equal, and that each
 * change of the list posts exactly the expected requests. A table of scripts edits the list while
 * the worker is held, compares the list and the log at once, then releases the worker and compares
 * its chain with the list. Every script runs twice, over the fake bodies and over the worker's
 * real ones. The remaining tests cover the model's own signals and flags, chains restored by the
 * worker, ownership, reference grabbing, and a model that posts straight to its document's worker.
 */
#include "qorir/tests/filters/FilterChainFixture.h"
#include "qorir/tests/player/SignalLog.h"

#include "core/filter/PointImageFilters.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

namespace {

using namespace qor;
using namespace qor::ir;
using qor::test::CChainHarness;

// ---- Scripts: the list and the worker's chain stay equal ----

struct SScript
{
  // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void(CChainHarness&)> run;
  QStringList listed;   // names in list order afterwards
  QStringList requests; // what was posted, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SScript. A failing row is then printed by its name.
void PrintTo(const SScript& script, std::ostream* out)
{
  *out << script.name;
}

class FilterChainScripts : public ::testing::TestWithParam<SScript>
{
};

// The order matters: the gate closes before the script runs, list and log are compared while
// nothing has reached the worker's chain, and the chain is read only after the release.
void RunScript(const SScript& script, qor::test::EChainBodies bodies)
{
  CChainHarness h(bodies);
  // The worker is held: every request waits in its queue, the list has
  // changed at once.
  auto gate = h.documents.Gate();
  script.run(h);
  EXPECT_EQ(h.ListedNames(), script.listed);
  EXPECT_EQ(h.standIn.TakeLog(), script.requests);
  gate->release();

  // Chain() queues behind the script's requests and so sees their combined result. The vectors
  // hold shared pointers, so this demands the very same filter objects in the same order, not just
  // equal names.
  EXPECT_EQ(h.standIn.Chain(), h.Listed());
  const int count = h.chain->filters()->size();
  // The move flags follow from the position alone: in a list of three they are down only, both, up
  // only, and a single filter has neither.
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(h.At(i)->canMoveUp(), i > 0) << i;
    EXPECT_EQ(h.At(i)->canMoveDown(), i < count - 1) << i;
    EXPECT_EQ(h.At(i)->parent(), h.chain) << i;
  }
}

TEST_P(FilterChainScripts, ListEqualsTheFakeChainOnceTheRequestsRan)
{
  RunScript(GetParam(), qor::test::EChainBodies::Fake);
}

TEST_P(FilterChainScripts, ListEqualsTheWorkersChainOnceItsRequestsRan)
{
  RunScript(GetParam(), qor::test::EChainBodies::Worker);
}

// Common start of most scripts: Gain at 0, Offset at 1, Median at 2. The indices in the scripts
// below count from this order.
void AddThree(CChainHarness& h)
{
  h.Add("Gain");
  h.Add("Offset");
  h.Add("Median");
}

const QString kAddGain = QStringLiteral("AddFilter Gain");
const QString kAddOffset = QStringLiteral("AddFilter Offset");
const QString kAddMedian = QStringLiteral("AddFilter Median");

// Each row gives the name, the script, the names listed afterwards and the requests in posting
// order. The lambda at the end turns the row's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FilterChainScripts,
    ::testing::Values(
        SScript{"AddThree", AddThree, {"Gain", "Offset", "Median"}, {kAddGain, kAddOffset, kAddMedian}},
        SScript{"DragForwardAndBack",
                [](CChainHarness& h) {
                  AddThree(h);
                  // A move is posted as swaps of neighbours, since the chain's form only swaps two
                  // positions. From Gain, Offset, Median, moving 0 to 2 posts 0 1 and 1 2 and
                  // gives Offset, Median, Gain; a single swap of 0 and 2 would give Median,
                  // Offset, Gain.
                  h.chain->moveFilterByIndex(0, 2);
                  h.chain->moveFilterByIndex(2, 0);
                  // A move onto its own position posts nothing, so the two requests after the drag
                  // back belong to the last move.
                  h.chain->moveFilterByIndex(1, 1);
                  h.chain->moveFilterByIndex(0, 2);
                },
                {"Offset", "Median", "Gain"},
                {kAddGain, kAddOffset, kAddMedian, "MoveFilterByIndex 0 1", "MoveFilterByIndex 1 2",
                 "MoveFilterByIndex 2 1", "MoveFilterByIndex 1 0", "MoveFilterByIndex 0 1", "MoveFilterByIndex 1 2"}},
        SScript{"LongDragBackwards",
                [](CChainHarness& h) {
                  AddThree(h);
                  h.Add("Power");
                  h.Add("Gaussian");
                  // Gaussian climbs from 4 to 1 by the swaps 4 3, 3 2 and 2 1, while Offset,
                  // Median and Power each slip down one place.
                  h.chain->moveFilterByIndex(4, 1);
                  // With five filters the valid positions are 0 to 4, so -1 as a source and 5 as a
                  // target leave both list and log unchanged.
                  h.chain->moveFilterByIndex(-1, 2);
                  h.chain->moveFilterByIndex(2, 5);
                },
                {"Gain", "Gaussian", "Offset", "Median", "Power"},
                {kAddGain, kAddOffset, kAddMedian, "AddFilter Power", "AddFilter Gaussian", "MoveFilterByIndex 4 3",
                 "MoveFilterByIndex 3 2", "MoveFilterByIndex 2 1"}},
        SScript{"MovesPastTheEndsDoNothing",
                [](CChainHarness& h) {
                  AddThree(h);
                  h.chain->moveFilter(h.At(0), -1);
                  h.chain->moveFilter(h.At(2), +1);
                  h.chain->moveFilter(h.At(1), 0);
                  h.chain->moveFilter(h.At(1), 2);
                  h.chain->moveFilter(nullptr, 1);
                  // The one accepted move of this script. It shows that the refused calls before
                  // it left Gain first and still movable.
                  h.chain->moveFilter(h.At(0), +1);
                },
                {"Offset", "Gain", "Median"},
                {kAddGain, kAddOffset, kAddMedian, "MoveFilter Gain 1"}},
        SScript{"ModelsMoveAndRemoveThemselves",
                [](CChainHarness& h) {
                  AddThree(h);
                  // Positions are looked up afresh for each call: Median moves up to give Gain,
                  // Median, Offset, then Gain moves down to give Median, Gain, Offset, so index 1
                  // is Gain when it is removed.
                  h.At(2)->moveUp();
                  h.At(0)->moveDown();
                  h.At(1)->remove();
                },
                {"Median", "Offset"},
                {kAddGain, kAddOffset, kAddMedian, "MoveFilter Median -1", "MoveFilter Gain 1",
                 "RemoveFilter Gain"}},
        SScript{"RemoveFirstOfThree",
                [](CChainHarness& h) {
                  AddThree(h);
                  h.chain->removeFilter(h.At(0));
                  h.chain->removeFilter(nullptr);
                },
                {"Offset", "Median"},
                {kAddGain, kAddOffset, kAddMedian, "RemoveFilter Gain"}},
        SScript{"RemoveAllFromTheLast",
                [](CChainHarness& h) {
                  AddThree(h);
                  // Posts one removal per filter, last to first, rather than a single clearing
                  // request. The addition that follows shows that the emptied chain still takes
                  // filters.
                  h.chain->removeAllFilters();
                  h.Add("Power");
                },
                {"Power"},
                {kAddGain, kAddOffset, kAddMedian, "RemoveFilter Median", "RemoveFilter Offset", "RemoveFilter Gain",
                 "AddFilter Power"}},
        SScript{"AddingAnAttachedModelAgainIsIgnored",
                [](CChainHarness& h) {
                  FilterModel* gain = h.Add("Gain");
                  h.chain->addFilter(gain);
                  h.chain->addFilter(nullptr);
                  // Taken out: deleted later, never back in.
                  gain->remove();
                  // The pointer is still valid here only because no events are processed after
                  // remove(); an event loop run in between could carry out the deferred deletion.
                  h.chain->addFilter(gain);
                },
                {},
                {kAddGain, "RemoveFilter Gain"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The chain model's own state ----

TEST(FilterChainModel, StartsEnabledAndEmptyWithTheTwentyNamesInTheirOrder)
{
  CChainHarness h;
  EXPECT_TRUE(h.chain->enabled());
  EXPECT_EQ(h.chain->filters()->size(), 0);
  EXPECT_FALSE(h.chain->filtersActive());
  EXPECT_FALSE(h.chain->atLeastOneFilterInChainIsActive());
  EXPECT_EQ(h.chain->filterNames(),
            QStringList({"Reference Frame Subtraction", "Decision Based Median", "Frame Average", "Sliding Subtraction",
                         "File Subtraction", "High Sensitivity Mode (HSM)", "Window Average", "Max - Continuous",
                         "Max - Frame Interval", "Min - Continuous", "Min - Frame Interval", "Gain", "Offset",
                         "Absolute Value", "Natural Log", "Power", "Square Root", "Exponential", "Gaussian",
                         "Median"}));
  // The list is reachable from scripts, and C++ ownership keeps the script engine's garbage
  // collector from deleting it under the chain model.
  EXPECT_EQ(QJSEngine::objectOwnership(h.chain->filters()), QJSEngine::CppOwnership);
}

TEST(FilterChainModel, CreatesDetachedModelsByNameAndIndex)
{
  CChainHarness h;
  EXPECT_EQ(h.chain->createFilterByIndex(-1), nullptr);
  EXPECT_EQ(h.chain->createFilterByIndex(20), nullptr);
  EXPECT_EQ(h.chain->createFilter(QStringLiteral("Blur")), nullptr);
  // The lower-case name still finds Gain, so case is ignored. A detached model has no parent,
  // which leaves the caller to delete it, hence the unique_ptr.
  std::unique_ptr<FilterModel> gain(h.chain->createFilter(QStringLiteral("gain")));
  ASSERT_NE(gain, nullptr);
  EXPECT_NE(qobject_cast<GainFilterModel*>(gain.get()), nullptr);
  EXPECT_TRUE(gain->isDetached());
  EXPECT_EQ(gain->parent(), nullptr);
  // The index is the row of filterNames.
  for (int i = 0; i < 20; ++i) {
    std::unique_ptr<FilterModel> model(h.chain->createFilterByIndex(i));
    ASSERT_NE(model, nullptr) << i;
    EXPECT_EQ(model->name(), h.chain->filterNames()[i]);
  }
  // Made and never added: nothing reaches the worker.
  EXPECT_TRUE(h.standIn.TakeLog().isEmpty());
  EXPECT_TRUE(h.standIn.Chain().empty());
}

TEST(FilterChainModel, MoveFlagsAnnounceOnlyTheFlagsThatChange)
{
  CChainHarness h;
  FilterModel* first = h.Add("Gain");
  EXPECT_FALSE(first->canMoveUp());
  EXPECT_FALSE(first->canMoveDown());
  // Attached after the first addition, so the log holds only what the second one causes: the first
  // filter gains a neighbour below and nothing above.
  qor::ir::test::SignalLog firstLog(first);
  FilterModel* second = h.Add("Offset");
  EXPECT_EQ(firstLog.take(), QStringList{"canMoveDownChanged"});
  EXPECT_TRUE(first->canMoveDown());
  EXPECT_TRUE(second->canMoveUp());
  EXPECT_FALSE(second->canMoveDown());
  FilterModel* third = h.Add("Median");
  // Attached after the third addition, which had already switched on canMoveDown for the second
  // filter. Removing the first then changes canMoveUp alone.
  qor::ir::test::SignalLog secondLog(second);
  h.chain->removeFilter(first);
  EXPECT_FALSE(second->canMoveUp());
  EXPECT_EQ(secondLog.take(), QStringList{"canMoveUpChanged"});
  EXPECT_TRUE(third->canMoveUp());
}

TEST(FilterChainModel, AtLeastOneActiveIsAnnouncedAfterEveryChangeEvenWhenItStays)
{
  CChainHarness h;
  QSignalSpy spy(h.chain, &FilterChainModel::atLeastOneFilterInChainIsActiveChanged);
  FilterModel* gain = h.Add("Gain");
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(h.chain->atLeastOneFilterInChainIsActive());
  FilterModel* offset = h.Add("Offset");
  EXPECT_EQ(spy.count(), 2);
  // Offset is still active, so the value stays true and yet the signal is counted again. Listeners
  // cannot take the signal as proof of a new value.
  gain->setActive(false);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_TRUE(h.chain->atLeastOneFilterInChainIsActive());
  offset->setActive(false);
  EXPECT_EQ(spy.count(), 4);
  EXPECT_FALSE(h.chain->atLeastOneFilterInChainIsActive());
  h.chain->removeFilter(offset);
  EXPECT_EQ(spy.count(), 5);
  h.chain->removeAllFilters();
  EXPECT_EQ(spy.count(), 6);
  // The worker's report of an empty chain is announced too, though the list is already empty. It
  // adds no entry to the log compared below.
  Q_EMIT h.documents.worker()->initFilterChain(true, {});
  EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() == 7; }, 5000));
  EXPECT_EQ(h.standIn.TakeLog(),
            QStringList({"AddFilter Gain", "AddFilter Offset", "SetFilterActive Gain 0", "SetFilterActive Offset 0",
                         "RemoveFilter Offset", "RemoveFilter Gain"}));
}

TEST(FilterChainModel, SwitchingTheChainKeepsEveryFiltersFlag)
{
  CChainHarness h;
  FilterModel* gain = h.Add("Gain");
  QSignalSpy enabled(h.chain, &FilterChainModel::enabledChanged);
  QSignalSpy reported(h.chain, &FilterChainModel::filtersActiveChanged);
  h.chain->setEnabled(false);
  // Repeating the same value is neither announced nor posted: the count stays at one and the log
  // ends with a single SetFiltersEnabled 0.
  h.chain->setEnabled(false);
  EXPECT_EQ(enabled.count(), 1);
  EXPECT_TRUE(gain->active());
  // ChainEnabled() waits for its turn in the worker's queue, so the posted switch has run by then.
  // The filter's own flag stays true although the chain is off.
  EXPECT_FALSE(h.standIn.ChainEnabled());
  // filtersActive is the worker's report alone.
  EXPECT_FALSE(h.chain->filtersActive());
  Q_EMIT h.documents.worker()->filtersActiveChanged(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reported.count() == 1; }, 5000));
  EXPECT_TRUE(h.chain->filtersActive());
  Q_EMIT h.documents.worker()->filtersActiveChanged(true);
  // There is no signal to wait for when nothing should happen, so the worker is drained and
  // pending events are processed first, giving a second announcement its chance to arrive.
  ASSERT_TRUE(h.documents.Drain());
  QCoreApplication::processEvents();
  EXPECT_EQ(reported.count(), 1);
  EXPECT_EQ(h.standIn.TakeLog(), QStringList({"AddFilter Gain", "SetFiltersEnabled 0"}));
}

TEST(FilterChainModel, TheWorkersRestoredChainRebuildsTheListWithoutPostingAnything)
{
  CChainHarness h;
  FilterModel* old = h.Add("Median");
  QPointer<FilterModel> oldModel(old);
  // Drops the entry for Median, so that the empty logs checked later speak for the restored chains
  // alone.
  h.standIn.TakeLog();

  auto gain = CreateImageFilter("Gain");
  // A set gain and a switched-off reference filter show that the new models take their state from
  // the filters handed over.
  std::static_pointer_cast<CGainImageFilter>(gain)->SetGain(2.5f);
  auto reference = CreateImageFilter("Reference Frame Subtraction");
  reference->SetActive(false);
  QSignalSpy enabled(h.chain, &FilterChainModel::enabledChanged);
  QSignalSpy changed(h.chain, &FilterChainModel::filtersChanged);
  Q_EMIT h.documents.worker()->initFilterChain(false, {gain, reference});
  ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));

  EXPECT_EQ(enabled.count(), 1);
  EXPECT_FALSE(h.chain->enabled());
  ASSERT_EQ(h.chain->filters()->size(), 2);
  auto* gainModel = qobject_cast<GainFilterModel*>(h.At(0));
  ASSERT_NE(gainModel, nullptr);
  EXPECT_EQ(gainModel->gain(), 2.5f);
  EXPECT_FALSE(gainModel->isDetached());
  EXPECT_TRUE(gainModel->canMoveDown());
  auto* referenceModel = qobject_cast<ReferenceFrameSubtractionFilterModel*>(h.At(1));
  ASSERT_NE(referenceModel, nullptr);
  EXPECT_FALSE(referenceModel->active());
  // Gain is active and the reference filter is not, so one active filter is enough, even while the
  // chain as a whole is disabled.
  EXPECT_TRUE(h.chain->atLeastOneFilterInChainIsActive());
  // The replaced model goes later; nothing is sent back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return oldModel.isNull(); }, 5000));
  EXPECT_TRUE(h.standIn.TakeLog().isEmpty());

  // An empty restored chain empties the list, again without a request.
  Q_EMIT h.documents.worker()->initFilterChain(false, {});
  // This chain is reported as disabled like the one before, so filtersChanged fires a second time
  // while enabledChanged stays at one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 5000));
  EXPECT_EQ(h.chain->filters()->size(), 0);
  EXPECT_EQ(enabled.count(), 1);
  EXPECT_TRUE(h.standIn.TakeLog().isEmpty());
}

TEST(FilterChainModel, AModelOfAnotherChainIsNotTaken)
{
  CChainHarness first;
  CChainHarness second;
  FilterModel* gain = first.Add("Gain");
  // The model already belongs to the first chain. Taking it would put one model into two lists, so
  // the call leaves its parent, the second list and the second log as they were.
  second.chain->addFilter(gain);
  EXPECT_EQ(second.chain->filters()->size(), 0);
  EXPECT_EQ(gain->parent(), first.chain);
  EXPECT_TRUE(second.standIn.TakeLog().isEmpty());
}

TEST(FilterChainModel, AttachingAnnouncesTheStateChangeAndHandsOwnershipToTheList)
{
  CChainHarness h;
  FilterModel* model = h.chain->createFilter(QStringLiteral("Offset"));
  QSignalSpy detached(model, &FilterModel::isDetachedChanged);
  h.chain->addFilter(model);
  EXPECT_EQ(detached.count(), 1);
  EXPECT_FALSE(model->isDetached());
  // From now on the list holds the model, so the script engine must not collect it even when no
  // script refers to it any more.
  EXPECT_EQ(QJSEngine::objectOwnership(model), QJSEngine::CppOwnership);
}

// ---- Reference frame subtraction ----

TEST(FilterChainModel, AReferenceModelGrabsRightAfterItsAdditionWhenAsked)
{
  CChainHarness h;
  auto* grabbing = qobject_cast<ReferenceFrameSubtractionFilterModel*>(
      h.chain->createFilter(QStringLiteral("Reference Frame Subtraction")));
  ASSERT_NE(grabbing, nullptr);
  // The wish to grab is on by default and works once: adding the model posts the grab as a
  // SetFilterSettings request behind AddFilter, then clears the flag with one signal.
  EXPECT_TRUE(grabbing->grabInitialReference());
  QSignalSpy flag(grabbing, &ReferenceFrameSubtractionFilterModel::grabInitialReferenceChanged);
  h.chain->addFilter(grabbing);
  EXPECT_FALSE(grabbing->grabInitialReference());
  EXPECT_EQ(flag.count(), 1);
  EXPECT_EQ(h.standIn.TakeLog(), QStringList({"AddFilter Reference Frame Subtraction", "SetFilterSettings"}));

  auto* plain = qobject_cast<ReferenceFrameSubtractionFilterModel*>(
      h.chain->createFilter(QStringLiteral("Reference Frame Subtraction")));
  // Cleared before the addition, so only AddFilter is posted.
  plain->setGrabInitialReference(false);
  h.chain->addFilter(plain);
  EXPECT_EQ(h.standIn.TakeLog(), QStringList({"AddFilter Reference Frame Subtraction"}));
}

// ---- The requests reach the document's worker ----

TEST(FilterChainModel, WithoutAStandInTheRequestsGoToTheDocumentsWorkerInOrder)
{
  qor::test::CDocumentHarness documents;
  FilterChainModel* chain = documents.document->filterChain();
  // Takes away what was posted while the document was set up, so that the later call returns only
  // this test's requests.
  documents.Posted();
  QSignalSpy busy(documents.document.get(), &DocumentModel::filterStatusChanged);
  auto gate = documents.Gate();
  FilterModel* gain = chain->createFilter(QStringLiteral("Gain"));
  chain->addFilter(gain);
  // The cast relies on the name Gain producing a GainFilterModel. The setter posts a settings
  // request of its own, one of the five counted below.
  static_cast<GainFilterModel*>(gain)->setGain(3.0f);
  gain->setActive(false);
  chain->setEnabled(false);
  chain->removeFilter(gain);
  // The first pending request makes the chain busy at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return documents.document->filterStatus() == DocumentModel::FILTER_BUSY; }, 5000));
  // Released only after busy was seen: a free worker could finish all the requests before the
  // status is looked at.
  gate->release();
  // Six entries are expected: the gate, then the addition, the gain, the active flag, the chain's
  // switch and the removal.
  const std::vector<int> posted = documents.Posted();
  // The gate's own request first, then one never-dropped request each.
  EXPECT_EQ(posted, std::vector<int>(6, DocumentModelWorker::kTypeRequest));
  EXPECT_GE(busy.count(), 1);
}

} // namespace
