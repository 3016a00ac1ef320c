// The camera stack of this build: empty lists that never reset, no scan,
// every call accepted and ignored; a scan asked for while one runs is not
// started again; the pair flag follows the connected and recent lists;
// entries let go of a document that is deleted. The root object passes
// every member on to its one stack, which a test may replace.

#include "app/camera/CameraStack.h"
#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/root/CorvixModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

namespace {

// A stack whose scans run until the test ends them, and which counts what
// reaches it.
class CountingStack : public CameraStack
{
public:
  // Plain public members, so a test reads them directly after driving the stack.
  int scansStarted = 0;
  int durationUpdates = 0;
  int connects = 0;
  // Null until the first connectToCamera(); it keeps the second argument of the latest call, so
  // the root object's test can tell that the two arguments were not swapped.
  CameraOverviewModel* lastVisible = nullptr;

  using CameraStack::discard;
  using CameraStack::insert;
  using CameraStack::newOverview;
  using CameraStack::setScanning;
  using CameraStack::takeOut;

  // Counts and does nothing else, so a test can prove that a call arrived without any camera
  // changing.
  void updateConnectedCameraDurations() override { ++durationUpdates; }
  void connectToCamera(CameraOverviewModel* /*overview*/, CameraOverviewModel* visibleOverview) override
  {
    ++connects;
    lastVisible = visibleOverview;
  }

  // The entry returned is in no list yet; the test inserts it where it needs it. Two descriptions
  // are what make an entry a pair.
  CameraOverviewModel* Pair()
  {
    CameraOverviewModel* overview = newOverview();
    overview->setCameras(new CameraDescription, new CameraDescription, false);
    return overview;
  }

  // A missing second description makes this a single camera, and the flag passed in is what
  // isVisible() reports later.
  CameraOverviewModel* Single(bool visible)
  {
    CameraOverviewModel* overview = newOverview();
    overview->setCameras(new CameraDescription, nullptr, visible);
    return overview;
  }

protected:
  // Reached through scan() when no scan runs. It has to set the scanning state itself: without
  // that, a second scan() would see nothing running and would start another.
  void startScan() override
  {
    ++scansStarted;
    setScanning(true);
  }
};

// A list added to the stack belongs here too, or the check for empty lists below passes it over.
const CameraStack::EList kLists[] = {CameraStack::CONNECTED, CameraStack::RECENT, CameraStack::AVAILABLE,
                                     CameraStack::AVAILABLE_IR, CameraStack::AVAILABLE_VISIBLE};

} // namespace

TEST(CameraStackTest, ThisBuildsStackIsEmptyDoesNotScanAndIgnoresEveryCall)
{
  // The base class itself, not CountingStack, because its own default behaviour is what is tested
  // here.
  CameraStack stack;
  QSignalSpy scanning(&stack, &CameraStack::scanningChanged);
  for (CameraStack::EList which : kLists) {
    // Asserted rather than expected, since the next line dereferences the list.
    ASSERT_NE(stack.list(which), nullptr);
    EXPECT_EQ(stack.list(which)->size(), 0);
  }
  // Values on either side of the valid range, 5 just past the five lists and -1 below them, must
  // give null instead of some list.
  EXPECT_EQ(stack.list(CameraStack::EList(5)), nullptr);
  EXPECT_EQ(stack.list(CameraStack::EList(-1)), nullptr);
  stack.scan();
  stack.updateConnectedCameraDurations();
  // Null entries are passed on purpose: these calls have to accept them without touching them.
  stack.connectToCamera(nullptr, nullptr);
  stack.removeAndForgetCameraOverview(nullptr);
  stack.forgetAllDisconnectedCameras();
  stack.connectToCustomCamera(nullptr, nullptr);
  EXPECT_FALSE(stack.scanning());
  // A count of zero also rules out a scan that began and ended at once, which the final state
  // alone would not show.
  EXPECT_EQ(scanning.count(), 0);
  EXPECT_FALSE(stack.firstScanOfSessionHasOccurred());
  EXPECT_FALSE(stack.anyConnectedOrRecentCamerasAreDual());
}

TEST(CameraStackTest, AScanAskedForWhileOneRunsIsNotStartedAndTheFirstEndIsNotedOnce)
{
  CountingStack stack;
  QSignalSpy firstScan(&stack, &CameraStack::firstScanOfSessionHasOccurredChanged);
  stack.scan();
  // The first scan is still running because CountingStack never ends one by itself, so this call
  // must leave scansStarted at 1.
  stack.scan();
  EXPECT_EQ(stack.scansStarted, 1);
  EXPECT_TRUE(stack.scanning());
  // The session flag marks the end of the first scan, not its start.
  EXPECT_FALSE(stack.firstScanOfSessionHasOccurred());
  // The test plays the part of the scan that finishes.
  stack.setScanning(false);
  EXPECT_TRUE(stack.firstScanOfSessionHasOccurred());
  stack.scan();
  EXPECT_EQ(stack.scansStarted, 2);
  stack.setScanning(false);
  // Two scans have ended by now, yet the flag changed only with the first, so there is one signal.
  EXPECT_EQ(firstScan.count(), 1);
}

// The lists insert and remove rows and never reset, so that a list view's
// current row stays on its camera.
TEST(CameraStackTest, ListsInsertAndRemoveRowsAndNeverReset)
{
  CountingStack stack;
  ObjectListModel* list = stack.list(CameraStack::AVAILABLE_IR);
  // The three spies together show how the list changed: rows may come and go, but a reset would
  // make a view lose its current row.
  QSignalSpy resets(list, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(list, &QAbstractItemModel::rowsInserted);
  QSignalSpy removals(list, &QAbstractItemModel::rowsRemoved);
  CameraOverviewModel* a = stack.Single(false);
  CameraOverviewModel* b = stack.Single(false);
  stack.insert(CameraStack::AVAILABLE_IR, a);
  // Position 0 puts b ahead of a, so the order is b, a.
  stack.insert(CameraStack::AVAILABLE_IR, b, 0);
  // The entry is already in the list, so this adds no row and emits no signal; the insert count
  // stays at 2.
  stack.insert(CameraStack::AVAILABLE_IR, a);
  ASSERT_EQ(list->size(), 2) << "an entry at most once in a list";
  EXPECT_EQ(list->at(0), b);
  stack.takeOut(b);
  // The guarded pointer turns null when the object is destroyed, which lets the test see the
  // moment of deletion.
  QPointer<CameraOverviewModel> gone = a;
  stack.discard(a);
  EXPECT_EQ(list->size(), 0);
  EXPECT_EQ(inserts.count(), 2);
  EXPECT_EQ(removals.count(), 2);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_FALSE(gone.isNull()) << "deleted once the views have been told";
  // Deferred deletions wait for an event loop, and this test runs none, so they are delivered by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  // takeOut() removes the row but keeps the entry alive under the stack; discard() removes the row
  // and deletes the entry as well.
  EXPECT_EQ(b->parent(), &stack) << "taken out, still the stack's";
}

TEST(CameraStackTest, ThePairFlagFollowsTheConnectedAndRecentLists)
{
  CountingStack stack;
  QSignalSpy changes(&stack, &CameraStack::anyConnectedOrRecentCamerasAreDualChanged);
  CameraOverviewModel* pair = stack.Pair();
  stack.insert(CameraStack::AVAILABLE, pair);
  EXPECT_FALSE(stack.anyConnectedOrRecentCamerasAreDual()) << "an available pair does not count";
  stack.insert(CameraStack::RECENT, pair);
  EXPECT_TRUE(stack.anyConnectedOrRecentCamerasAreDual());
  // No list is named: the pair leaves the lists it is in, and the flag falls with it.
  stack.takeOut(pair);
  EXPECT_FALSE(stack.anyConnectedOrRecentCamerasAreDual());
  // A single camera that becomes a pair while connected.
  CameraOverviewModel* single = stack.Single(false);
  stack.insert(CameraStack::CONNECTED, single);
  EXPECT_FALSE(stack.anyConnectedOrRecentCamerasAreDual());
  // No row is inserted or removed here, so the flag can only follow if the stack also notices a
  // change within an entry it already lists.
  single->setCameras(new CameraDescription, new CameraDescription, false);
  EXPECT_TRUE(stack.anyConnectedOrRecentCamerasAreDual());
  // The three changes are true on entering RECENT, false on takeOut(), and true when the connected
  // camera becomes a pair. The insert into AVAILABLE announces nothing.
  EXPECT_EQ(changes.count(), 3);
}

TEST(CameraStackTest, AnEntryLetsGoOfADeletedDocumentAndOfReplacedDescriptions)
{
  CountingStack stack;
  CameraOverviewModel* overview = stack.Single(true);
  EXPECT_TRUE(overview->isVisible());
  EXPECT_FALSE(overview->isDual());
  QPointer<CameraDescription> first = overview->cameraInfo();
  overview->setCameras(new CameraDescription, nullptr, false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "the description replaced goes";
  // Created without a parent, so the test owns it and can delete it while the entry still points
  // to it.
  auto* document = new qor::ir::DocumentModel(nullptr);
  QSignalSpy documentChanges(overview, &CameraOverviewModel::documentModelChanged);
  overview->setDocumentModel(document);
  // Setting the same document again is no change and must stay silent.
  overview->setDocumentModel(document);
  EXPECT_EQ(documentChanges.count(), 1);
  delete document;
  EXPECT_EQ(overview->documentModel(), nullptr);
  // The deletion counts as a change too, so views learn that the document is gone: one signal for
  // setting it, one for losing it.
  EXPECT_EQ(documentChanges.count(), 2);
  // Written by the views; each change announced once.
  QSignalSpy recent(overview, &CameraOverviewModel::wasRecentChanged);
  overview->setWasRecent(true);
  overview->setWasRecent(true);
  EXPECT_EQ(recent.count(), 1);
}

TEST(CameraStackTest, ADescriptionsPictureExistsWhenItHasAnAddress)
{
  CameraDescription description;
  QSignalSpy changes(&description, &CameraDescription::changed);
  EXPECT_FALSE(description.iconExists());
  description.setIcon(QUrl(QStringLiteral("image://cameras/1")));
  EXPECT_TRUE(description.iconExists());
  description.setIcon(QUrl());
  EXPECT_FALSE(description.iconExists());
  description.setError(QStringLiteral("a"), QStringLiteral("b"));
  description.setError(QStringLiteral("a"), QStringLiteral("b"));
  // Setting the icon, clearing it and the first setError() make three; the repeated error with
  // equal texts adds none.
  EXPECT_EQ(changes.count(), 3);
}

class BackendCameraStackTest : public BackendFixture
{
};

TEST_F(BackendCameraStackTest, TheRootObjectPassesEverythingOnToItsOneStackWhichATestMayReplace)
{
  Backend& backend = *m_backend;
  CameraStack* original = backend.cameraStack();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(backend.corvixModel()->cameraFinder(), original);
  // The same list object is handed out, not a copy, so views bound through either side see the
  // same rows.
  EXPECT_EQ(backend.connectedCameras(), original->connectedCameras());

  QSignalSpy stackChanges(&backend, &Backend::cameraStackChanged);
  QSignalSpy finderChanges(backend.corvixModel(), &qor::ir::CorvixModel::cameraFinderChanged);
  QSignalSpy firstScan(&backend, &Backend::firstScanOfSessionHasOccurredChanged);
  QSignalSpy pairs(&backend, &Backend::anyConnectedOrRecentCamerasAreDualChanged);
  QSignalSpy connected(&backend, &Backend::numConnectedCamerasChanged);
  backend.replaceCameraStack(nullptr);
  EXPECT_EQ(backend.cameraStack(), original) << "a null stack is not taken";

  auto replacement = std::make_unique<CountingStack>();
  // The raw pointer is taken before ownership moves into the backend, because the test goes on
  // driving the stack.
  CountingStack* stack = replacement.get();
  QPointer<CameraStack> previous = original;
  backend.replaceCameraStack(std::move(replacement));
  EXPECT_EQ(stackChanges.count(), 1);
  EXPECT_EQ(finderChanges.count(), 1);
  EXPECT_EQ(backend.corvixModel()->cameraFinder(), stack);
  EXPECT_EQ(backend.availableVisibleCameras(), stack->availableVisibleCameras());
  // The old stack must outlive the switch, since views may still hold its lists while the change
  // signals are delivered.
  EXPECT_FALSE(previous.isNull()) << "the views move over first";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(previous.isNull());

  // The calls and the flags of the new stack.
  const int before = firstScan.count();
  backend.updateConnectedCameraDurations();
  CameraOverviewModel* visible = stack->Single(true);
  backend.connectToCamera(stack->Single(false), visible);
  EXPECT_EQ(stack->durationUpdates, 1);
  EXPECT_EQ(stack->connects, 1);
  EXPECT_EQ(stack->lastVisible, visible);
  // Called on the stack, not on the backend, to show that the backend relays what its new stack
  // announces.
  stack->scan();
  stack->setScanning(false);
  EXPECT_TRUE(backend.firstScanOfSessionHasOccurred());
  // Compared with the count taken after the replacement, because the switch itself may have
  // announced the flag.
  EXPECT_EQ(firstScan.count(), before + 1);
  const int pairsBefore = pairs.count();
  const int connectedBefore = connected.count();
  // One insert drives two flags at once: the connected list grows, and the new entry is a pair.
  stack->insert(CameraStack::CONNECTED, stack->Pair());
  EXPECT_TRUE(backend.anyConnectedOrRecentCamerasAreDual());
  EXPECT_EQ(pairs.count(), pairsBefore + 1);
  EXPECT_EQ(connected.count(), connectedBefore + 1);
}
