// The statistics module's display list over fake documents: trackers per
// document, the delta group kept last, and the list kept consistent as
// ROIs are deleted and documents close.

#include "FakeToolDocument.h"
#include "app/modules/StatsColumns.h"
#include "app/modules/StatsModuleModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <set>
#include <string>

namespace {

// Drives the statistics module over two fake documents of three line ROIs each and compares its
// display list with short row codes such as TA and D2. The module asks for the open documents
// through a callback on the fixture's list, so the tests shape what it sees by editing that list.
// Rows leave the list at once while their objects are only queued for deletion. No event loop runs
// here, so a test that checks the deletion first flushes the queue with the helper below. Further
// tests hold the column table, the show flags and the name column's width to the model's rules.
void FlushDeletes()
{
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class StatsModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Gives A1 to A3 and B1 to B3, so index 0 is the ROI named with 1.
    for (FakeDocument* document : {&m_a, &m_b})
      for (int i = 1; i <= 3; ++i)
        document->rois().add(document->name() + QString::number(i), ToolRoi::kLine);
  }

  // The callback captures the fixture and reads its list at each call: later edits of the list
  // reach the module, and the module must not outlive the fixture.
  std::unique_ptr<StatsModuleModel> Make(ToolDocument* document, ToolRoi* roi, bool useAll)
  {
    return std::make_unique<StatsModuleModel>(nullptr, QStringLiteral("Statistics 1"), document, roi, useAll,
                                              [this]() { return m_open; });
  }

  // The index is a position in the current list, so it shifts down when an earlier ROI is removed.
  ToolRoi* Roi(FakeDocument& document, int index) { return document.rois().rois().at(index); }

  static StatsMixedDisplayModel* Item(StatsModuleModel& module, int row)
  {
    // The cast is unchecked: it relies on the display list holding no other type, and on the row
    // existing.
    return static_cast<StatsMixedDisplayModel*>(module.statsMixedDisplayListModel()->at(row));
  }
  // Null for the delta group's row, so callers must name a tracker row.
  static StatsRoiTrackerModel* Tracker(StatsModuleModel& module, int row) { return Item(module, row)->roiTrackerModel(); }
  // Also checks on each use that the views' list is as long as the tracker's own count. Empty when
  // the tracker uses all ROIs.
  static QList<QObject*> Tracked(StatsModuleModel& module, int row)
  {
    // Fake ROIs stand for no library ROI: the views' list holds them
    // themselves, in the tracked order.
    EXPECT_EQ(Tracker(module, row)->roisTracked()->size(), Tracker(module, row)->trackedCount());
    return Tracker(module, row)->roisTracked()->items();
  }
  // "T<document name>" or "D<number of deltas>" per row.
  static QStringList Rows(StatsModuleModel& module)
  {
    QStringList rows;
    for (int row = 0; row < module.statsMixedDisplayListModel()->size(); ++row) {
      StatsMixedDisplayModel* item = Item(module, row);
      // A row holds either a tracker or a delta list, so a row without a tracker is read as the
      // delta group.
      if (item->roiTrackerModel())
        rows << QStringLiteral("T") + (item->roiTrackerModel()->toolDocument()
                                           ? item->roiTrackerModel()->toolDocument()->name()
                                           : QStringLiteral("?"));
      else
        rows << QStringLiteral("D%1").arg(item->deltaListModel()->size());
    }
    return rows;
  }

  FakeDocument m_a{QStringLiteral("A")};
  FakeDocument m_b{QStringLiteral("B")};
  // The document indexes of addDeltaMeasurement count along this list: 0 is A, 1 is B.
  QList<ToolDocument*> m_open{&m_a, &m_b};
};

TEST_F(StatsModuleTest, ConstructionMakesOneTrackerOrNone)
{
  struct SCase
  {
    bool document;
    bool roi;
    bool useAll;
    QStringList rows;
    bool trackerUsesAll;
    int tracked;
  };
  // A ROI without a document makes no tracker, nor does a document with neither a ROI nor the
  // use-all flag. When both a ROI and the flag are given the flag wins, and nothing is listed
  // explicitly.
  const SCase cases[] = {
      {false, false, false, {}, false, 0},
      {false, true, true, {}, false, 0},
      {true, false, false, {}, false, 0},
      {true, false, true, {QStringLiteral("TA")}, true, 0},
      {true, true, true, {QStringLiteral("TA")}, true, 0},
      {true, true, false, {QStringLiteral("TA")}, false, 1},
  };
  for (const SCase& c : cases) {
    auto module = Make(c.document ? &m_a : nullptr, c.roi ? Roi(m_a, 1) : nullptr, c.useAll);
    SCOPED_TRACE(testing::Message() << c.document << c.roi << c.useAll);
    EXPECT_EQ(Rows(*module), c.rows);
    if (!c.rows.isEmpty()) {
      EXPECT_EQ(Tracker(*module, 0)->useAllRoisInDocument(), c.trackerUsesAll);
      EXPECT_EQ(Tracked(*module, 0).size(), c.tracked);
    }
    EXPECT_TRUE(module->roiAnalysisCanBeAdded());
    EXPECT_FALSE(module->analysisOnlyAcceptsDocsAndNoRois());
    EXPECT_EQ(module->kind(), ModuleKind::STATS);
  }
}

TEST_F(StatsModuleTest, ColumnsStartShownAndWritesOfTheSameValueEmitNothing)
{
  auto module = Make(nullptr, nullptr, false);
  const QMetaObject* meta = module->metaObject();
  int flags = 0;
  // Starting at the offset leaves out the properties inherited from base classes.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    if (!QByteArray(property.name()).startsWith("show"))
      continue;
    ++flags;
    SCOPED_TRACE(property.name());
    EXPECT_TRUE(property.read(module.get()).toBool());
    // Each property is watched through its own notify signal, so a flag wired to another flag's
    // signal would count 0 after the real change.
    QSignalSpy changed(module.get(), property.notifySignal());
    property.write(module.get(), true);
    EXPECT_EQ(changed.count(), 0);
    property.write(module.get(), false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(property.read(module.get()).toBool());
  }
  // Guards the loop above, which would pass without checking anything if no property matched. A
  // new show property has to raise this number.
  EXPECT_EQ(flags, 13);
  QSignalSpy width(module.get(), &StatsModuleModel::nameColumnWidthChanged);
  // 120 is the width a new module starts with, so writing it is no change.
  module->setNameColumnWidth(120);
  EXPECT_EQ(width.count(), 0);
  module->setNameColumnWidth(200);
  EXPECT_EQ(width.count(), 1);
}

// The column table names each flag by the property its accessors serve,
// once; its names are unique; the model's order holds every column once.
TEST_F(StatsModuleTest, TheColumnTableMatchesTheModelsFlags)
{
  auto module = Make(nullptr, nullptr, false);
  // One set serves all five strings of all columns, so a key that equals another column's cell
  // name fails too.
  std::set<std::string> names;
  for (const SStatsColumn& column : StatsColumns::all()) {
    SCOPED_TRACE(column.flag);
    for (const char* name : {column.key, column.flag, column.widthProperty, column.headerName, column.cellName})
      EXPECT_TRUE(names.insert(name).second) << name;
    (module.get()->*column.setShown)(false);
    // Written through the accessor and read through the named property, then the other way round,
    // so a flag paired with the wrong accessor shows up.
    EXPECT_FALSE(module->property(column.flag).toBool());
    EXPECT_FALSE((module.get()->*column.shown)());
    // Leaves the flag on again. The next column then starts with every other flag shown, and a
    // mismatch cannot hide behind one left off.
    module->setProperty(column.flag, true);
    EXPECT_TRUE((module.get()->*column.shown)());
  }
  // A repeated column would shrink the set below the count. A null entry could still make up the
  // number, hence the separate check for it.
  std::set<const SStatsColumn*> ordered(StatsColumns::inModelOrder().begin(), StatsColumns::inModelOrder().end());
  EXPECT_EQ(ordered.size(), StatsColumns::kCount);
  EXPECT_EQ(ordered.count(nullptr), 0u);
  // The model's order is its properties' order.
  QStringList declared;
  const QMetaObject* meta = module->metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    if (QByteArray(meta->property(i).name()).startsWith("show"))
      declared << QString::fromLatin1(meta->property(i).name());
  EXPECT_EQ(StatsColumns().flagsInModelOrder(), declared);
}

TEST_F(StatsModuleTest, DroppingWhatIsTrackedAlreadyShowsAMessageAndChangesNothing)
{
  auto all = Make(&m_a, nullptr, true);
  all->attach(&m_a, Roi(m_a, 0));
  EXPECT_EQ(all->displayMessage(), QStringLiteral("All ROIs are already being tracked for this imagery source."));
  EXPECT_EQ(Rows(*all), QStringList{QStringLiteral("TA")});
  EXPECT_TRUE(Tracked(*all, 0).isEmpty());

  auto one = Make(&m_a, Roi(m_a, 0), false);
  // Same document, so the ROI joins the existing tracker instead of adding a row.
  one->attach(&m_a, Roi(m_a, 2));
  EXPECT_TRUE(one->displayMessage().isEmpty());
  one->attach(&m_a, Roi(m_a, 2));
  EXPECT_EQ(one->displayMessage(), QStringLiteral("This ROI is already being tracked"));
  EXPECT_EQ(Tracked(*one, 0), (QList<QObject*>{Roi(m_a, 0), Roi(m_a, 2)}));

  // The whole document dropped on a tracker of two ROIs tracks them all.
  one->attach(&m_a, nullptr);
  EXPECT_TRUE(Tracker(*one, 0)->useAllRoisInDocument());
  // Switching to all ROIs empties the explicit list; the flag alone now says what is tracked.
  EXPECT_TRUE(Tracked(*one, 0).isEmpty());
  EXPECT_EQ(Rows(*one), QStringList{QStringLiteral("TA")});
}

TEST_F(StatsModuleTest, RemovingRoisLeavesTheRestInDocumentOrderAndDropsAnEmptyTracker)
{
  auto module = Make(&m_a, nullptr, true);
  QSignalSpy useAll(Tracker(*module, 0), &StatsRoiTrackerModel::useAllRoisInDocumentChanged);
  // Taking A2 out of an all-ROIs tracker turns the flag off and lists the rest explicitly, A1 and
  // A3.
  module->removeRoiFromStats(Tracker(*module, 0), Roi(m_a, 1));
  EXPECT_EQ(useAll.count(), 1);
  EXPECT_FALSE(Tracker(*module, 0)->useAllRoisInDocument());
  EXPECT_EQ(Tracked(*module, 0), (QList<QObject*>{Roi(m_a, 0), Roi(m_a, 2)}));

  module->removeRoiFromStats(Tracker(*module, 0), Roi(m_a, 0));
  // Both pointers are taken before the last ROI goes, since row 0 no longer exists afterwards.
  QPointer<StatsMixedDisplayModel> item = Item(*module, 0);
  QPointer<StatsRoiTrackerModel> tracker = Tracker(*module, 0);
  QSignalSpy document(tracker.data(), &StatsRoiTrackerModel::documentModelChanged);
  module->removeRoiFromStats(tracker, Roi(m_a, 2));
  // The tracker lets go of its document right away, before the deferred deletion.
  EXPECT_EQ(document.count(), 1);
  EXPECT_TRUE(Rows(*module).isEmpty());
  EXPECT_TRUE(item) << "deleted later, not at once";
  FlushDeletes();
  EXPECT_FALSE(item);
  // Its ROIs were never deleted; a close no longer reaches the module.
  EXPECT_EQ(m_a.rois().rois().size(), 3);
  Q_EMIT m_a.closed();
  EXPECT_TRUE(Rows(*module).isEmpty());
}

TEST_F(StatsModuleTest, TrackersGoBeforeTheDeltaGroupWhichStaysLast)
{
  auto module = Make(&m_a, Roi(m_a, 0), false);
  // Arguments are document and ROI index of the first side, then of the second: this is A1 - B3,
  // the next one B2 - A3.
  module->addDeltaMeasurement(0, 0, 1, 2, false);
  module->addDeltaMeasurement(1, 1, 0, 2, true);
  // Both deltas share one group row, so the second call adds to the group and not to the display
  // list.
  EXPECT_EQ(Rows(*module), (QStringList{QStringLiteral("TA"), QStringLiteral("D2")}));
  EXPECT_EQ(module->deltaDocuments(), (QList<ToolDocument*>{&m_a, &m_b}));
  module->attach(&m_b, nullptr);
  // The new tracker goes in before the group, which moves from row 1 to row 2.
  EXPECT_EQ(Rows(*module), (QStringList{QStringLiteral("TA"), QStringLiteral("TB"), QStringLiteral("D2")}));
  // The same document twice is listed once.
  module->addDeltaMeasurement(0, 0, 0, 1, false);
  EXPECT_EQ(module->deltaDocuments().size(), 2);
}

TEST_F(StatsModuleTest, DeltaIndexesOutsideTheListsAddNothing)
{
  // Valid document indexes are 0 and 1, valid ROI indexes 0 to 2. Each case breaks exactly one of
  // the four, by -1 or by one past the end, so every index is checked on its own.
  const int cases[][4] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 3}, {2, 0, 0, 0}, {0, 3, 1, 0}};
  for (const auto& c : cases) {
    auto module = Make(nullptr, nullptr, false);
    module->addDeltaMeasurement(c[0], c[1], c[2], c[3], false);
    EXPECT_TRUE(Rows(*module).isEmpty()) << c[0] << c[1] << c[2] << c[3];
    EXPECT_TRUE(module->deltaDocuments().isEmpty());
  }
  // No open documents at all: nothing either.
  StatsModuleModel bare(nullptr, QStringLiteral("Statistics 2"), nullptr, nullptr, false);
  // This module was made without the callback for open documents, so even index 0 finds nothing.
  bare.addDeltaMeasurement(0, 0, 0, 0, false);
  EXPECT_TRUE(Rows(bare).isEmpty());
}

TEST_F(StatsModuleTest, RemovingTheLastDeltaRemovesTheGroupAndForgetsItsDocuments)
{
  auto module = Make(nullptr, nullptr, false);
  // A1 - B1, followed by A2 - A3, which needs only document A.
  module->addDeltaMeasurement(0, 0, 1, 0, false);
  module->addDeltaMeasurement(0, 1, 0, 2, false);
  auto* deltas = Item(*module, 0)->deltaListModel();
  module->removeDeltaFromStats(static_cast<StatsDeltaModel*>(deltas->at(0)));
  EXPECT_EQ(Rows(*module), QStringList{QStringLiteral("D1")});
  // The remaining delta lies within A, so B is no longer in use and is dropped from the list.
  EXPECT_EQ(module->deltaDocuments(), QList<ToolDocument*>{&m_a});
  // Index 0 again: the second delta moved up when the first was removed. The list pointer still
  // holds because its group stays until its last delta goes.
  module->removeDeltaFromStats(static_cast<StatsDeltaModel*>(deltas->at(0)));
  EXPECT_TRUE(Rows(*module).isEmpty());
  EXPECT_TRUE(module->deltaDocuments().isEmpty());
  FlushDeletes();
  // A ROI-list change of a forgotten document reaches nothing.
  m_b.rois().removeRoi(Roi(m_b, 0));
  EXPECT_TRUE(Rows(*module).isEmpty());
}

TEST_F(StatsModuleTest, DeletedRoisLeaveTrackersAndDeltas)
{
  auto module = Make(&m_a, Roi(m_a, 0), false);
  module->attach(&m_a, Roi(m_a, 1));
  // The tracker has A1 and A2; the deltas are A1 - B1 and A3 - B2.
  module->addDeltaMeasurement(0, 0, 1, 0, false);
  module->addDeltaMeasurement(0, 2, 1, 1, false);

  // The ROI list's change prunes the delta that used the deleted ROI.
  m_b.rois().removeRoi(Roi(m_b, 0));
  // B1 is gone and takes A1 - B1 with it. The tracker is untouched, as it follows document A.
  EXPECT_EQ(Rows(*module), (QStringList{QStringLiteral("TA"), QStringLiteral("D1")}));

  // The tracker and the other delta lose the ROI; the tracker keeps the
  // other one.
  m_a.rois().removeRoi(Roi(m_a, 0));
  // A2 is left in the tracker, and A3 has moved from index 2 to 1 in its document.
  EXPECT_EQ(Tracked(*module, 0).size(), 1);
  m_a.rois().removeRoi(Roi(m_a, 1)); // was index 2: the last delta's first ROI
  // The group's row goes together with its last delta.
  EXPECT_EQ(Rows(*module), QStringList{QStringLiteral("TA")});
  m_a.rois().removeRoi(Roi(m_a, 0)); // the tracker's last ROI
  EXPECT_TRUE(Rows(*module).isEmpty());
  FlushDeletes();
  EXPECT_EQ(module->deltaDocuments().size(), 0);
}

TEST_F(StatsModuleTest, ClosingADocumentRemovesItsTrackerAndTheDeltasThatUseIt)
{
  auto module = Make(&m_a, nullptr, true);
  module->attach(&m_b, Roi(m_b, 0));
  // A1 - B1 spans both documents, while the next delta, B2 - B3, stays within B and has to survive
  // the closing of A.
  module->addDeltaMeasurement(0, 0, 1, 0, false);
  module->addDeltaMeasurement(1, 1, 1, 2, false);
  EXPECT_EQ(Rows(*module), (QStringList{QStringLiteral("TA"), QStringLiteral("TB"), QStringLiteral("D2")}));

  // Taken while the row still exists, to see later that its object was really deleted.
  QPointer<StatsMixedDisplayModel> tracker = Item(*module, 0);
  m_open.removeOne(&m_a);
  Q_EMIT m_a.closed();
  // A's tracker and the delta that used A are gone; B's tracker and B2 - B3 remain in their order.
  EXPECT_EQ(Rows(*module), (QStringList{QStringLiteral("TB"), QStringLiteral("D1")}));
  EXPECT_EQ(module->deltaDocuments(), QList<ToolDocument*>{&m_b});
  FlushDeletes();
  EXPECT_FALSE(tracker);

  m_open.removeOne(&m_b);
  Q_EMIT m_b.closed();
  EXPECT_TRUE(Rows(*module).isEmpty());
  EXPECT_TRUE(module->deltaDocuments().isEmpty());
}

TEST_F(StatsModuleTest, ADeltaOfADestroyedDocumentIsPrunedAndTheDocumentForgotten)
{
  auto document = std::make_unique<FakeDocument>(QStringLiteral("C"));
  document->rois().add(QStringLiteral("C1"), ToolRoi::kLine);
  m_open.append(document.get());
  auto module = Make(nullptr, nullptr, false);
  // C has index 2 in the open list: this is C1 - A1, and the next delta is A2 - A1.
  module->addDeltaMeasurement(2, 0, 0, 0, false);
  module->addDeltaMeasurement(0, 1, 0, 0, false);
  // Taken out before the document is destroyed, or the callback would hand the module a dangling
  // pointer.
  m_open.removeLast();
  document.reset();
  // The test emits no close signal for C, so it asks for the pruning itself. C1 - A1 goes as its
  // first side is gone, and A2 - A1 stays.
  module->pruneDeltas();
  EXPECT_EQ(Rows(*module), QStringList{QStringLiteral("D1")});
  EXPECT_EQ(module->deltaDocuments(), QList<ToolDocument*>{&m_a});
  FlushDeletes();
}

// A workspace's names-column width reaches the view only within what the
// view can show: every width a view can leave (a new module's, or any the
// expanders reach) passes unchanged.
TEST(StatsModuleWidthTest, ARestoredNameColumnWidthIsClamped)
{
  // The range is 120 to 1200 with both ends included: 119 is raised to 120, 1201 lowered to 1200.
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, and its
  // negation would have a wider type.
  const std::pair<int, int> cases[] = {{-5, 120},  {0, 120},     {119, 120},  {120, 120},          {132, 132},
                                       {660, 660}, {1200, 1200}, {1201, 1200}, {2147483647, 1200}, {-2147483647 - 1, 120}};
  for (const auto& [read, shown] : cases)
    EXPECT_EQ(StatsModuleModel::restorableNameColumnWidth(read), shown) << read;
}
