// The root model with documents whose workers log their requests: creating,
// activating and ending documents (the order of activeDocumentChanged and
// closed), the settings it restores, the time zones it passes on, the
// measurement-function view models and the documents as the functions see
// them.

#include "qorir/root/CorvixModel.h"
#include "core/file/ImagerFileFactory.h"
#include "qorir/tests/player/DocumentModelFixture.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

using namespace qor;
using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::test::CRecordingWorker;
using qor::test::CSignalOrder;

// The fixture removes these keys around each test, and StoredSettingsAreRestored writes them. They
// have to match the keys the model reads when it is constructed, or the restore check fails and
// stale values survive the clean-up.
const QString kRecordCountKey = QStringLiteral("recordCount");
const QString kPreferAtsKey = QStringLiteral("preferAtsFormat");
const QString kPreferAtsOverSeqKey = QStringLiteral("preferAtsOverSeqFormat");

// Works on the default QSettings store, which outlives a test and the process. A record count of
// 42 left by one test would otherwise break the default of 1 that another expects. Removing a key
// that is not there does nothing.
void ClearSettings()
{
  QSettings settings;
  settings.remove(kRecordCountKey);
  settings.remove(kPreferAtsKey);
  settings.remove(kPreferAtsOverSeqKey);
  settings.remove(QStringLiteral("quickCollectionFiles"));
}

// A null receiver with the DeferredDelete type delivers the pending deleteLater() calls of all
// objects in this thread at once. The tests run no event loop of their own at this level, and a
// plain processEvents() would leave such deletions pending.
void DeleteDeferred()
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test a fresh model built from cleared settings. Tests may rebuild the model with
// MakeModel() or end it early with model.reset(); TearDown copes with a model that is already
// gone.
class CorvixModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Has to come before MakeModel(), because the model takes its stored values during
    // construction.
    ClearSettings();
    MakeModel();
  }
  void TearDown() override
  {
    // The settings are cleared last, so that anything written while the model and its documents
    // end is removed as well.
    model.reset();
    DeleteDeferred();
    ClearSettings();
  }

  // Ends the old model and runs its deferred deletions before building the next, so two models
  // never exist side by side. A test that changes the settings calls this again to have them read.
  void MakeModel()
  {
    model.reset();
    DeleteDeferred();
    model = std::make_unique<CorvixModel>();
    // Installed before the first document is created, so that the documents made through the model
    // get a recording worker.
    model->setWorkerFactory([] { return new CRecordingWorker(); });
  }

  // The path does not exist, so no recording is needed: the tests look at the bookkeeping of
  // documents, which does not depend on a successful open.
  DocumentModel* Create(const QString& name) { return model->createDocument(QStringLiteral("/no/such/") + name); }

  // The items come as plain QObject pointers in list order, hence the QList<QObject*> on the
  // expected side of the comparisons.
  QList<QObject*> Documents() const { return model->documentList()->items(); }

  std::unique_ptr<CorvixModel> model;
};

TEST_F(CorvixModelTest, ConstructionDefaultsAndChildren)
{
  EXPECT_EQ(model->globalRecordCount(), 1u);
  EXPECT_TRUE(model->showAllRois());
  EXPECT_TRUE(model->drawRoiNames());
  EXPECT_TRUE(model->drawMinMaxMarkers());
  EXPECT_TRUE(model->drawRoiOnImageStat());
  EXPECT_EQ(model->activeDocument(), nullptr);
  // The casts give the braced list one element type. Having the model as QObject parent means
  // these children are deleted with it.
  for (QObject* child :
       {static_cast<QObject*>(model->norx()), static_cast<QObject*>(model->palettes()),
        static_cast<QObject*>(model->quickCollection()), static_cast<QObject*>(model->recordMemoryLimit()),
        static_cast<QObject*>(model->measurementFunctions())}) {
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), model.get());
  }
  // An owning list deletes what is removed from it, so callers must not delete the items
  // themselves.
  for (ObjectListModel* list : {model->documentList(), model->lineProfiles(), model->histograms(),
                                model->temporalPlots(), model->functionViewListModel()}) {
    EXPECT_TRUE(list->owning());
    EXPECT_EQ(list->size(), 0);
  }
  // The functions get their documents through the model itself; LookupsByUuidAndModuleName
  // exercises that side.
  EXPECT_EQ(model->measurementFunctions()->documentSource(), model.get());
  EXPECT_TRUE(model->configDir().startsWith(QStringLiteral("file:///")));
}

TEST_F(CorvixModelTest, StoredSettingsAreRestored)
{
  // The factory is one instance for the whole process, so its two flags are saved here and put
  // back at the end for the tests that follow.
  auto& factory = qor::file::CImagerFileFactory::GetInstance();
  const bool ats = factory.GetPreferAts();
  const bool atsOverSeq = factory.GetPreferAtsOverSeq();
  {
    QSettings settings;
    // The flags are stored inverted, so the checks cannot pass merely because the factory kept its
    // current values.
    settings.setValue(kRecordCountKey, 42u);
    settings.setValue(kPreferAtsKey, !ats);
    settings.setValue(kPreferAtsOverSeqKey, !atsOverSeq);
  }
  // The model from SetUp was built before these values were stored, so a new one is needed to read
  // them.
  MakeModel();
  EXPECT_EQ(model->globalRecordCount(), 42u);
  EXPECT_EQ(factory.GetPreferAts(), !ats);
  EXPECT_EQ(factory.GetPreferAtsOverSeq(), !atsOverSeq);
  // The checks above are EXPECT and not ASSERT, so a failure there still reaches these two lines.
  factory.SetPreferAts(ats);
  factory.SetPreferAtsOverSeq(atsOverSeq);
}

TEST_F(CorvixModelTest, DisplayOptionsAnnounceChangesOnly)
{
  QSignalSpy showAll(model.get(), &CorvixModel::showAllRoisChanged);
  QSignalSpy names(model.get(), &CorvixModel::drawRoiNamesChanged);
  QSignalSpy markers(model.get(), &CorvixModel::drawMinMaxMarkersChanged);
  QSignalSpy stat(model.get(), &CorvixModel::drawRoiOnImageStatChanged);
  // All four options are already true by default, so these calls must stay silent. Only the change
  // to false below counts, which gives one signal each and not two.
  model->setShowAllRois(true);
  model->setDrawRoiNames(true);
  model->setDrawMinMaxMarkers(true);
  model->setDrawRoiOnImageStat(true);
  model->setShowAllRois(false);
  model->setDrawRoiNames(false);
  model->setDrawMinMaxMarkers(false);
  model->setDrawRoiOnImageStat(false);
  EXPECT_EQ(showAll.count(), 1);
  EXPECT_EQ(names.count(), 1);
  EXPECT_EQ(markers.count(), 1);
  EXPECT_EQ(stat.count(), 1);
  EXPECT_FALSE(model->showAllRois());
  EXPECT_FALSE(model->drawRoiOnImageStat());
}

TEST_F(CorvixModelTest, CreatingTwoDocumentsMakesTheSecondActive)
{
  QSignalSpy active(model.get(), &CorvixModel::activeDocumentChanged);
  QSignalSpy created(model.get(), &CorvixModel::documentCreated);
  DocumentModel* first = Create(QStringLiteral("a.seq"));
  DocumentModel* second = model->createDualDocument(QStringLiteral("/no/such/b.seq"), QStringLiteral("/no/such/b.jpg"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Documents(), (QList<QObject*>{first, second}));
  EXPECT_EQ(first->parent(), model.get());
  EXPECT_EQ(model->activeDocument(), second);
  EXPECT_FALSE(first->isActive());
  EXPECT_TRUE(second->isActive());
  // Each new document becomes the active one at once, so two creations give two announcements:
  // first, then second.
  ASSERT_EQ(active.count(), 2);
  EXPECT_EQ(active.at(0).at(0).value<DocumentModel*>(), first);
  EXPECT_EQ(active.at(1).at(0).value<DocumentModel*>(), second);
  ASSERT_EQ(created.count(), 2);
  EXPECT_EQ(created.at(1).at(0).value<DocumentModel*>(), second);
  // A file that cannot be opened still leaves its document in the list.
  EXPECT_EQ(model->documentList()->size(), 2);
}

TEST_F(CorvixModelTest, CallbackRunsOnTheActiveDocumentBeforeItOpens)
{
  // The signals and the callback append to the same list, so their relative order can be compared
  // as a whole.
  CSignalOrder order;
  order.Watch(model.get(), &CorvixModel::activeDocumentChanged, "active");
  order.Watch(model.get(), &CorvixModel::documentCreated, "created");
  // Starts as true so that a callback that never runs fails the check below.
  bool openingSeen = true;
  DocumentModel* seen = nullptr;
  DocumentModel* doc = model->createDocument(QStringLiteral("/no/such/c.seq"), [&](DocumentModel* d) {
    seen = d;
    openingSeen = d->filePlayer()->opening();
    order.order.append(QStringLiteral("callback"));
    EXPECT_EQ(model->activeDocument(), d);
  });
  EXPECT_EQ(seen, doc);
  EXPECT_FALSE(openingSeen);
  // The path cannot be opened, yet the player still reports opening on return: createDocument does
  // not wait for the outcome.
  EXPECT_TRUE(doc->filePlayer()->opening());
  EXPECT_EQ(order.order, (QStringList{"active", "callback", "created"}));
  // The empty callback is skipped.
  EXPECT_NE(model->createDualDocument(QStringLiteral("/no/such/d.seq"), QString(), {}), nullptr);
}

TEST_F(CorvixModelTest, ActiveDocumentWriteRule)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  DocumentModel* b = Create(QStringLiteral("b.seq"));
  QSignalSpy active(model.get(), &CorvixModel::activeDocumentChanged);
  // The document created last is already active, so setting it again announces nothing.
  model->setActiveDocument(b);
  EXPECT_EQ(active.count(), 0);
  model->setActiveDocument(a);
  EXPECT_TRUE(a->isActive());
  EXPECT_FALSE(b->isActive());
  // Null is a valid value: it deactivates the current document and is announced like any other
  // change, making two signals with the one for a.
  model->setActiveDocument(nullptr);
  EXPECT_FALSE(a->isActive());
  EXPECT_EQ(model->activeDocument(), nullptr);
  ASSERT_EQ(active.count(), 2);
  EXPECT_EQ(active.at(1).at(0).value<DocumentModel*>(), nullptr);
}

TEST_F(CorvixModelTest, DeletingDocumentsMovesTheActiveOneInOrder)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  DocumentModel* b = Create(QStringLiteral("b.seq"));
  DocumentModel* c = Create(QStringLiteral("c.seq"));
  QSignalSpy active(model.get(), &CorvixModel::activeDocumentChanged);

  // Not the active one: the active document stays, nothing announced.
  QSignalSpy bClosed(b, &DocumentModel::closed);
  // The list is a, b, c with c active, since it was created last.
  model->deleteDocument(b);
  EXPECT_EQ(model->activeDocument(), c);
  EXPECT_EQ(active.count(), 0);
  ASSERT_EQ(bClosed.count(), 1);
  EXPECT_EQ(bClosed.at(0).at(0).value<DocumentModel*>(), b);
  EXPECT_EQ(Documents(), (QList<QObject*>{a, c}));

  // The active one: the first of the list takes over.
  model->deleteDocument(c);
  EXPECT_EQ(model->activeDocument(), a);
  EXPECT_TRUE(a->isActive());
  ASSERT_EQ(active.count(), 1);
  EXPECT_EQ(active.at(0).at(0).value<DocumentModel*>(), a);

  // The last one: null is announced before the document closes.
  CSignalOrder order;
  order.Watch(model.get(), &CorvixModel::activeDocumentChanged, "active");
  order.Watch(a, &DocumentModel::closed, "closed");
  model->deleteDocument(a);
  EXPECT_EQ(order.order, (QStringList{"active", "closed"}));
  EXPECT_EQ(model->activeDocument(), nullptr);
  // The document has left the list but not been destroyed yet, so it can still be read here.
  EXPECT_FALSE(a->isActive());
  EXPECT_EQ(model->documentList()->size(), 0);

  // Ended documents go with the deferred deletion; their threads end.
  QPointer<DocumentModel> gone(a);
  DeleteDeferred();
  EXPECT_TRUE(gone.isNull());
}

TEST_F(CorvixModelTest, DeletingTwiceOrAStrangerDoesNothing)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  DocumentModel* b = Create(QStringLiteral("b.seq"));
  // This removes b from the list, but its deferred deletion has not run. The second call below
  // therefore gets a valid pointer that the list no longer holds.
  model->deleteDocument(b);
  QSignalSpy active(model.get(), &CorvixModel::activeDocumentChanged);
  // Watched only from here on, so the closing by the first call is not counted.
  QSignalSpy closed(b, &DocumentModel::closed);
  model->deleteDocument(b);
  model->deleteDocument(nullptr);
  // Lives on the stack and was never in the list. The model must neither close it nor schedule its
  // deletion.
  DocumentModel stranger;
  QSignalSpy strangerClosed(&stranger, &DocumentModel::closed);
  model->deleteDocument(&stranger);
  EXPECT_EQ(active.count(), 0);
  EXPECT_EQ(closed.count(), 0);
  EXPECT_EQ(strangerClosed.count(), 0);
  EXPECT_EQ(Documents(), QList<QObject*>{a});
  EXPECT_EQ(model->activeDocument(), a);
}

TEST_F(CorvixModelTest, ClosingADocumentReachesTheFunctions)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  QSignalSpy names(model->measurementFunctions(), &qor::ir::MeasurementFunctionsModel::availableVariableNamesChanged);
  model->deleteDocument(a);
  // At least one, because the number of announcements per closed document is not part of the rule.
  EXPECT_GE(names.count(), 1);
}

TEST_F(CorvixModelTest, LookupsByUuidAndModuleName)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  DocumentModel* b = Create(QStringLiteral("b.seq"));
  // The two names differ only in case. The lookup is case-sensitive, so each spelling finds its
  // own document and a third spelling finds none.
  a->setModuleName(QStringLiteral("Left"));
  b->setModuleName(QStringLiteral("left"));
  EXPECT_EQ(model->documentFromModuleName(QStringLiteral("left")), b);
  EXPECT_EQ(model->documentFromModuleName(QStringLiteral("Left")), a);
  EXPECT_EQ(model->documentFromModuleName(QStringLiteral("LEFT")), nullptr);
  EXPECT_EQ(model->documentFromUuid(a->uuid()), a);
  EXPECT_EQ(model->documentFromUuid(QUuid::createUuid()), nullptr);

  // The same documents as the functions see them.
  EXPECT_EQ(model->documents(), (QList<QObject*>{a, b}));
  EXPECT_EQ(model->moduleName(b), QStringLiteral("left"));
  EXPECT_EQ(model->documentIdentity(a), a->uuid());
  // For a document outside the list the queries answer with neutral values: an empty name, a null
  // id, not a file. A null document has the unit None.
  DocumentModel stranger;
  EXPECT_TRUE(model->moduleName(&stranger).isEmpty());
  EXPECT_TRUE(model->documentIdentity(&stranger).isNull());
  EXPECT_FALSE(model->documentIsFile(&stranger));
  EXPECT_EQ(model->documentUnit(nullptr), qor::ir::StandardUnit::None);
}

TEST_F(CorvixModelTest, TimeZoneHandlingReachesEveryDocument)
{
  QSignalSpy announced(model.get(), &CorvixModel::timeZoneHandlingChanged);
  model->setTimezoneHandling(0, 0);
  EXPECT_EQ(announced.count(), 1);
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  DocumentModel* b = Create(QStringLiteral("b.seq"));
  // a and b were created under the first setting, so they show that existing documents are updated
  // too.
  model->setTimezoneHandling(1, 2);
  EXPECT_EQ(announced.count(), 2);
  // A document created later starts with the settings in force.
  DocumentModel* c = Create(QStringLiteral("c.seq"));
  for (DocumentModel* doc : {a, b, c}) {
    EXPECT_EQ(doc->treatUnknownTimezoneAs(), DocumentModel::Local);
    EXPECT_EQ(doc->displayTimezone(), DocumentModel::Unknown);
  }
  // With the display set to Unknown, the text names the zone that unknown times are treated as,
  // here Local.
  EXPECT_EQ(c->filePlayer()->times()->timeZoneTypeExplanationString(),
            QStringLiteral("Displayed and treated as Local, Stored As Unknown"));
}

TEST_F(CorvixModelTest, ADocumentEndedWhileExportingIsToldToStopFirst)
{
  DocumentModel* a = Create(QStringLiteral("a.seq"));
  // A busy worker keeps the export from finishing.
  auto gate = qor::test::HoldWorker(a->worker());
  a->exportRadiometricJpeg(QStringLiteral("file:///no/such/frame.jpg"));
  ASSERT_TRUE(a->isExporting());
  bool stopRequestedWhenClosed = false;
  // The handler runs inside deleteDocument, so it captures the stop flag at the moment of closing.
  // Reading the flag after the call would not show which came first.
  QObject::connect(a, &DocumentModel::closed, a,
                   [&stopRequestedWhenClosed, a] { stopRequestedWhenClosed = a->worker()->IsExportStopRequested(); });
  model->deleteDocument(a);
  EXPECT_TRUE(stopRequestedWhenClosed);
  // The worker is let go before the deferred deletion below, which ends the document and its
  // thread.
  gate->release();
  QPointer<DocumentModel> gone(a);
  DeleteDeferred();
  EXPECT_TRUE(gone.isNull());
}

TEST_F(CorvixModelTest, RecordCountFromAnyWorkerIsAnnouncedEvenWhenUnchanged)
{
  QSignalSpy changed(model.get(), &CorvixModel::globalRecordCountChanged);
  // The count is already 1 by default, and the signal is still expected.
  model->someDocumentModelWorkerUpdatedTheGlobalRecordCount(1);
  EXPECT_EQ(changed.count(), 1);
  DocumentModel* doc = Create(QStringLiteral("a.seq"));
  Q_EMIT doc->worker()->recordCountChanged(17);
  // Waits with events being processed for up to five seconds, so the check holds whether the
  // report is delivered directly or through the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&changed] { return changed.count() == 2; }, 5000)) << changed.count();
  EXPECT_EQ(model->globalRecordCount(), 17u);
}

TEST_F(CorvixModelTest, RecordedFilesReachTheSharedQuickCollection)
{
  DocumentModel* doc = Create(QStringLiteral("a.seq"));
  const QString recorded = QStringLiteral("/no/such/recorded.seq");
  doc->fileRecordedWorker(recorded);
  EXPECT_TRUE(model->quickCollection()->recentItems()->contains(QUrl::fromLocalFile(recorded).toString()));
}

TEST_F(CorvixModelTest, FunctionViewModelsFollowTheirFunctions)
{
  auto* functions = model->measurementFunctions();
  auto* views = model->functionViewListModel();
  const auto unit = qor::ir::Enums::StandardUnit::None;
  // One call adds both a function and its view model; the two lists are checked against each other
  // from here on.
  qor::ir::FunctionViewModel* one = model->createFunctionViewModel(QStringLiteral("One"), Qt::red, "1", unit);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->func(), functions->getByName(QStringLiteral("One")));
  // A taken name changes neither list.
  EXPECT_EQ(model->createFunctionViewModel(QStringLiteral("One"), Qt::blue, "2", unit), nullptr);
  EXPECT_EQ(views->size(), 1);
  EXPECT_EQ(functions->functions().size(), 1);
  EXPECT_EQ(model->createFunctionViewModelForFunction(nullptr), nullptr);

  qor::ir::FunctionViewModel* two = model->createFunctionViewModel(QStringLiteral("Two"), Qt::red, "2", unit);
  ASSERT_NE(two, nullptr);
  // A view model the list does not hold takes no function with it.
  qor::ir::FunctionViewModel stranger(two->func(), model->documentList());
  model->removeFunctionViewModel(&stranger);
  model->removeFunctionViewModel(nullptr);
  EXPECT_EQ(functions->functions().size(), 2);

  model->removeFunctionViewModel(one);
  EXPECT_EQ(views->items(), QList<QObject*>{two});
  EXPECT_EQ(functions->getByName(QStringLiteral("One")), nullptr);
  // Removal clears the function of the view model, which is itself still readable because its
  // deletion is deferred.
  EXPECT_EQ(one->func(), nullptr);

  // Lets go of Two before all functions are removed, so this view model does not keep referring to
  // it.
  stranger.setFunc(nullptr);
  // Gives removeAllFunctionViewModels two entries to remove, Two and Three.
  model->createFunctionViewModel(QStringLiteral("Three"), Qt::red, "3", unit);
  model->removeAllFunctionViewModels();
  EXPECT_EQ(views->size(), 0);
  EXPECT_TRUE(functions->functions().isEmpty());
}

TEST_F(CorvixModelTest, EndingTheModelEndsItsDocuments)
{
  QPointer<DocumentModel> a(Create(QStringLiteral("a.seq")));
  QPointer<DocumentModel> b(Create(QStringLiteral("b.seq")));
  // Covers both states at the end of the model: a is still in the list, while b has been closed
  // and waits for its deferred deletion.
  model->deleteDocument(b);
  model.reset();
  DeleteDeferred();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
}

} // namespace
