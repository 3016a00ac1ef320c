/*
 * Drives the object list model through insertions, range removals, moves, ownership and use from
 * QML. The fixture inherits the item helper, so the items outlive a list declared inside a test,
 * and destroyedOrder shows which of them were deleted. Removal by an owning list is deferred, so a
 * test calls RunDeferredDeletes before it reads destroyedOrder or expects a QPointer to be null.
 * Spies count the signals, and many tests attach a ModelTester to the list they edit.
 */
#include "qorui/lists/ObjectListModel.h"
#include "qorui/QoruiLibrary.h"
#include "qorui/tests/ModelTester.h"
#include "qorui/tests/lists/ObjectListItems.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

// Items named "A", "B", ... (ObjectListItems.h).
class ObjectListModelTest : public ::testing::Test, protected qor::test::CObjectListItems
{
};

TEST_F(ObjectListModelTest, InsertionsKeepTheModelConsistentAndTakeNativeOwnership)
{
  ObjectListModel list;
  ModelTester tester(&list, true);
  QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);

  list.append(Make("A"));
  list.prepend(Make("B"));
  list.insertAt(1, Make("C"));
  list.insertAt(10, Make("D")); // beyond the end: appended at row 3
  list.push_front(Make("E"));
  list.push_back(Make("F"));
  list.insertAt(-3, Make("G")); // before the start: prepended

  // The order grows as A, BA, BCA, BCAD, EBCAD, EBCADF and at last GEBCADF.
  EXPECT_EQ(Names(list), "GEBCADF");
  EXPECT_EQ(sizes.count(), 7);
  ASSERT_EQ(inserted.count(), 7);
  // rowsInserted carries the parent, the first and the last row, so argument 1 is the row where
  // the item landed. Entry 3 is the insertion of D, entry 6 that of G.
  EXPECT_EQ(inserted.at(3).at(1).toInt(), 3);
  EXPECT_EQ(inserted.at(6).at(1).toInt(), 0);
  EXPECT_EQ(list.size(), 7);
  EXPECT_EQ(list.rowCount(), 7);
  // Under CppOwnership the QML engine's garbage collector leaves an object alone. Without the mark
  // it could delete a parentless item that the list still holds.
  for (QObject* item : list.items())
    EXPECT_EQ(QJSEngine::objectOwnership(item), QJSEngine::CppOwnership);
}

TEST_F(ObjectListModelTest, QueriesAndTheOneRole)
{
  ObjectListModel list;
  // Each letter gets an object of its own, so rows 1 and 3 hold two objects that share the name B;
  // the lookups below go by pointer and find row 1.
  Fill(list, "ABCB");
  QObject* b = list.at(1);

  // Qt::UserRole is 256, so the one named role is UserRole + 1.
  EXPECT_EQ(list.roleNames(), (QHash<int, QByteArray>{{257, "item"}}));
  // The role is not looked at: the display role and the undeclared UserRole + 7 give the same
  // object as the named role.
  for (int role : {int(Qt::DisplayRole), Qt::UserRole + 1, Qt::UserRole + 7})
    EXPECT_EQ(list.data(list.index(1), role).value<QObject*>(), b) << role;
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(4), nullptr);
  EXPECT_EQ(list.indexOf(b), 1);
  EXPECT_TRUE(list.contains(b));
  QObject absent;
  EXPECT_EQ(list.indexOf(&absent), -1);
  EXPECT_FALSE(list.contains(&absent));

  // The first of two occurrences goes.
  EXPECT_TRUE(list.detach(b));
  EXPECT_EQ(Names(list), "ACB");
  EXPECT_FALSE(list.detach(&absent));
}

// One removeRange call and its expected outcome. The range is half open: {1, 3} takes rows 1 and
// 2, which are B and C, and the notification names the last removed row, 2, not the end.
struct SRangeCase
{
  int begin;
  int end;
  const char* left; // names left in the list of "ABCDE"
  int firstRow;     // of the one removal notification; -1 when none
  int lastRow;
};

class ObjectListRangeTest : public ObjectListModelTest, public ::testing::WithParamInterface<SRangeCase>
{
};

TEST_P(ObjectListRangeTest, RemovesOneClampedRangeAndDeletesItInRowOrder)
{
  const SRangeCase& c = GetParam();
  for (bool owning : {true, false}) {
    RunDeferredDeletes(); // what the list of the round before left
    // Clearing has to follow the deferred deletes, because these still append names through the
    // destroyed connection. In the other order the names of the first round would turn up in the
    // second.
    destroyedOrder.clear();
    ObjectListModel list(owning);
    Fill(list, "ABCDE");
    ModelTester tester(&list, true);
    // The spies start after Fill, so they count only what removeRange sends.
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);
    const QString before = Names(list);

    list.removeRange(c.begin, c.end);

    EXPECT_EQ(Names(list), QString::fromLatin1(c.left));
    if (c.firstRow < 0) {
      EXPECT_EQ(removed.count(), 0);
      EXPECT_EQ(sizes.count(), 0);
      continue;
    }
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), c.firstRow);
    EXPECT_EQ(removed.at(0).at(2).toInt(), c.lastRow);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_TRUE(destroyedOrder.isEmpty()); // deferred
    RunDeferredDeletes();
    // For {2, 100} the notification covers rows 2 to 4, so mid(2, 3) expects "CDE" from the owning
    // list. The borrowing list must delete nothing.
    EXPECT_EQ(destroyedOrder, owning ? before.mid(c.firstRow, c.lastRow - c.firstRow + 1) : QString());
  }
}

// Only an end past the last row is clamped: 100 becomes 5. An empty range, a begin at or past the
// size, a negative begin and a reversed range leave the list untouched and send no signal.
INSTANTIATE_TEST_SUITE_P(Ranges, ObjectListRangeTest,
                         ::testing::Values(SRangeCase{2, 100, "AB", 2, 4}, SRangeCase{1, 3, "ADE", 1, 2},
                                           SRangeCase{3, 3, "ABCDE", -1, -1}, SRangeCase{5, 7, "ABCDE", -1, -1},
                                           SRangeCase{-1, 2, "ABCDE", -1, -1}, SRangeCase{4, 1, "ABCDE", -1, -1}));

TEST_F(ObjectListModelTest, DetachRangeNeverDeletes)
{
  ObjectListModel list;
  Fill(list, "ABCDE");
  // A list made without arguments owns its items, so removeRange would have deleted B, C and D
  // here.
  list.detachRange(1, 4);
  RunDeferredDeletes();
  EXPECT_EQ(Names(list), "AE");
  EXPECT_TRUE(destroyedOrder.isEmpty());
}

// One move and its announced row. Qt counts the destination before the moved row is taken out, so
// a move down announces to + 1: {0, 2} gives 3. A move up announces the target itself: {2, 0}
// gives 0.
struct SMoveCase
{
  int from;
  int to;
  const char* result;
  int destination; // announced destination row; -1 when nothing moves
};

class ObjectListMoveTest : public ObjectListModelTest, public ::testing::WithParamInterface<SMoveCase>
{
};

TEST_P(ObjectListMoveTest, MovesOneRowWithTheModelConvention)
{
  const SMoveCase& c = GetParam();
  ObjectListModel list;
  Fill(list, "ABC");
  ModelTester tester(&list, true);
  QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
  QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);

  list.move(c.from, c.to);

  EXPECT_EQ(Names(list), QString::fromLatin1(c.result));
  EXPECT_EQ(sizes.count(), 0);
  if (c.destination < 0) {
    EXPECT_EQ(moved.count(), 0);
  } else {
    ASSERT_EQ(moved.count(), 1);
    // Argument 4 of rowsMoved is the destination row, after the source parent, first and last
    // source row and destination parent.
    EXPECT_EQ(moved.at(0).at(4).toInt(), c.destination);
  }
}

// A target equal to the size, as in {0, 3}, is out of range and not read as "move to the end".
INSTANTIATE_TEST_SUITE_P(Moves, ObjectListMoveTest,
                         ::testing::Values(SMoveCase{0, 2, "BCA", 3}, SMoveCase{2, 0, "CAB", 0},
                                           SMoveCase{0, 1, "BAC", 2}, SMoveCase{1, 1, "ABC", -1},
                                           SMoveCase{0, 3, "ABC", -1}, SMoveCase{-1, 0, "ABC", -1}));

TEST_F(ObjectListModelTest, RemoveDeletesLaterOnlyWhenOwning)
{
  ObjectListModel owning(true);
  ObjectListModel borrowing(false);
  ModelTester tester(&owning, true);
  Fill(owning, "ABC");
  Fill(borrowing, "DE");
  // A QPointer turns null when its object is deleted, so it can be asked safely after the deletes
  // have run.
  QPointer<QObject> a = owning.at(0);
  QPointer<QObject> b = owning.at(1);
  QPointer<QObject> c = owning.at(2);
  QPointer<QObject> d = borrowing.at(0);
  QPointer<QObject> e = borrowing.at(1);

  EXPECT_TRUE(owning.remove(a));
  // The object still exists at this point, but its row is gone, so a second removal finds nothing.
  EXPECT_FALSE(owning.remove(a));
  EXPECT_TRUE(owning.detach(b));
  owning.removeAt(0); // c
  owning.removeAt(0); // empty: nothing
  EXPECT_TRUE(borrowing.remove(d));
  borrowing.removeAt(0);
  EXPECT_FALSE(a.isNull()); // still valid until the event loop runs
  EXPECT_FALSE(c.isNull());

  RunDeferredDeletes();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(c.isNull());
  EXPECT_FALSE(b.isNull());
  EXPECT_FALSE(d.isNull());
  EXPECT_FALSE(e.isNull());
}

TEST_F(ObjectListModelTest, EmptyingAnEmptyListSignalsNothing)
{
  ObjectListModel list;
  QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);
  QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
  list.removeAll();
  list.detachAll();
  EXPECT_EQ(sizes.count(), 0);
  EXPECT_EQ(removed.count(), 0);

  Fill(list, "AB");
  // Fill sent two size signals that must not count below. The removal spy needs no clearing, since
  // Fill only inserts.
  sizes.clear();
  list.detachAll();
  EXPECT_EQ(sizes.count(), 1);
  // Both rows leave in one notification, not one for each item.
  ASSERT_EQ(removed.count(), 1);
  RunDeferredDeletes();
  EXPECT_TRUE(destroyedOrder.isEmpty());
}

TEST_F(ObjectListModelTest, DestroyingAListDeletesWhatItOwns)
{
  {
    OwningObjectListModel owning;
    Fill(owning, "AB");
    owning.removeAll();
    Fill(owning, "CD");
    NonOwningObjectListModel borrowing;
    Fill(borrowing, "EF");
    EXPECT_TRUE(owning.owning());
    EXPECT_FALSE(borrowing.owning());
    // The class name comes from the dynamic meta-object, so each of the two subclasses must have
    // its own instead of showing that of the base.
    EXPECT_STREQ(owning.metaObject()->className(), "OwningObjectListModel");
    EXPECT_STREQ(borrowing.metaObject()->className(), "NonOwningObjectListModel");
  }
  RunDeferredDeletes();
  // A and B were scheduled by removeAll, C and D by the list's destructor. Had the destructor
  // deleted at once, the order would be CDAB. E and F are missing because their list only borrows.
  EXPECT_EQ(destroyedOrder, "ABCD");
}

TEST_F(ObjectListModelTest, AViewDeclaresAnOwningListThatKeepsWhatViewCodeMadeAlive)
{
  initQoruiLibrary(nullptr);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QQmlComponent component(&engine);
  component.setData("import QtQml\n"
                    "import com.zylo.qorui\n"
                    "QtObject {\n"
                    "  property ObjectListModel list: ObjectListModel {}\n"
                    "  property Component maker: Component { QtObject {} }\n"
                    "  function addOne() { list.append(maker.createObject(null)) }\n"
                    "}\n",
                    QUrl(QStringLiteral("qrc:/test.qml")));
  // Declared after the engine, so the QML objects are destroyed before the engine they depend on.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto* list = root->property("list").value<ObjectListModel*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->owning());

  QMetaObject::invokeMethod(root.get(), "addOne");
  ASSERT_EQ(list->size(), 1);
  QPointer<QObject> made = list->at(0);
  // The object was made in QML without a parent and no script variable refers to it, so the
  // collector could take it. It survives because append moved it to C++ ownership.
  engine.collectGarbage();
  // A collected object might still be waiting for its deferred delete; running these first keeps
  // the check from passing too early.
  RunDeferredDeletes();
  EXPECT_FALSE(made.isNull());
}

} // namespace
