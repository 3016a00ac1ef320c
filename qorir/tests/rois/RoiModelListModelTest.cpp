// The ROI model lists over stand-in items (plain QObjects: the lists read
// nothing of a ROI model): one insertion for a whole list, an owning list
// that holds an item once, and what each form deletes after moves, range
// removals and detaches, with the deferred deletions run (ASan sees any
// item deleted twice or used after its deletion).

#include "qorir/rois/RoiModelListModel.h"

#include "qorui/tests/lists/ObjectListItems.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QMetaType>
#include <QSignalSpy>

#include <memory>

namespace qor::ir {
namespace {

class RoiModelListModelTest : public ::testing::Test, protected qor::test::CObjectListItems
{
};

TEST_F(RoiModelListModelTest, AppendsAWholeListInOneInsertion)
{
  RoiModelListModel list;
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);
  list.append(QList<QObject*>{});
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(sizes.count(), 0);

  list.append(Make("A"));
  list.append(MakeAll("BCD"));
  EXPECT_EQ(Names(list), "ABCD");
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
  EXPECT_EQ(inserted.at(1).at(2).toInt(), 3);
  EXPECT_EQ(sizes.count(), 2);
  for (QObject* item : list.items())
    EXPECT_EQ(QJSEngine::objectOwnership(item), QJSEngine::CppOwnership);

  list.insertAt(-2, Make("E"));
  list.insertAt(99, Make("F"));
  EXPECT_EQ(Names(list), "EABCDF");
}

TEST_F(RoiModelListModelTest, AnOwningListHoldsAnItemOnce)
{
  OwningRoiModelListModel owning;
  NonOwningRoiModelListModel borrowing;
  EXPECT_TRUE(owning.owning());
  EXPECT_FALSE(borrowing.owning());
  EXPECT_TRUE(RoiModelListModel().owning());

  QObject* a = Make("A");
  QObject* b = Make("B");
  for (RoiModelListModel* list : {static_cast<RoiModelListModel*>(&owning), static_cast<RoiModelListModel*>(&borrowing)}) {
    list->append(a);
    list->push_front(a);
    list->prepend(b);
    list->push_back(b);
    list->insertAt(1, a);
    list->append(QList<QObject*>{a, b, b});
  }
  EXPECT_EQ(Names(owning), "BA");
  EXPECT_EQ(Names(borrowing), "BAAABABB");

  // The non-owning list removes the first of several occurrences.
  EXPECT_TRUE(borrowing.remove(a));
  EXPECT_EQ(Names(borrowing), "BAABABB");
  borrowing.removeAll();
  RunDeferredDeletes();
  EXPECT_TRUE(destroyedOrder.isEmpty());
}

TEST_F(RoiModelListModelTest, OwningListsDeleteWhatTheyRemoveAfterTheRowsAreGone)
{
  auto list = std::make_unique<RoiModelListModel>();
  list->append(MakeAll("abcdef"));
  list->move(0, 3); // bcdaef
  list->move(5, 0); // fbcdae
  EXPECT_EQ(Names(*list), "fbcdae");

  QSignalSpy removed(list.get(), &QAbstractItemModel::rowsRemoved);
  QObject* kept = list->at(1);
  EXPECT_TRUE(list->detach(kept));
  list->removeRange(1, 3); // c, d
  EXPECT_EQ(removed.count(), 2);
  EXPECT_TRUE(destroyedOrder.isEmpty()); // deferred until the event loop runs
  RunDeferredDeletes();
  EXPECT_EQ(destroyedOrder, "cd");

  list->detachRange(0, 1); // f, never deleted
  list->removeAt(0);       // a
  RunDeferredDeletes();
  EXPECT_EQ(destroyedOrder, "cda");
  EXPECT_EQ(Names(*list), "e");

  list.reset(); // still holds e
  RunDeferredDeletes();
  EXPECT_EQ(destroyedOrder, "cdae");
  EXPECT_EQ(kept->objectName(), QStringLiteral("b"));
}

TEST_F(RoiModelListModelTest, ListClassesAreKnownToTheMetaTypeSystem)
{
  NonOwningRoiModelListModel list;
  for (const char* name : {"qor::ir::RoiModelListModel*", "qor::ir::OwningRoiModelListModel*",
                           "qor::ir::NonOwningRoiModelListModel*"})
    EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

} // namespace
} // namespace qor::ir
