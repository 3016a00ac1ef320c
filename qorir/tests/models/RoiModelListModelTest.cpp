// The ROI model lists over stand-in items (plain QObjects: the lists read
// nothing of a ROI model): one insertion for a whole list, an owning list
// that holds an item once, and what each form deletes after moves, range
// removals and detaches, with the deferred deletions run (ASan sees any
// item deleted twice or used after its deletion).

#include "qorir/models/RoiModelListModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QMetaType>
#include <QPointer>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace qor::ir {
namespace {

class RoiModelListModelTest : public ::testing::Test
{
protected:
  ~RoiModelListModelTest() override
  {
    RunDeferredDeletes();
    for (const QPointer<QObject>& item : m_items)
      delete item.data();
  }

  QObject* Make(char name)
  {
    auto* item = new QObject;
    const QString text(QLatin1Char{name});
    item->setObjectName(text);
    QObject::connect(item, &QObject::destroyed, [this, text] { destroyed += text; });
    m_items.emplace_back(item);
    return item;
  }
  QList<QObject*> MakeAll(const char* names)
  {
    QList<QObject*> items;
    for (const char* p = names; *p != 0; ++p)
      items.append(Make(*p));
    return items;
  }

  static QString Names(const ObjectListModel& list)
  {
    QString names;
    for (QObject* item : list.items())
      names += item->objectName();
    return names;
  }

  static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QString destroyed;

private:
  std::vector<QPointer<QObject>> m_items;
};

TEST_F(RoiModelListModelTest, AppendsAWholeListInOneInsertion)
{
  RoiModelListModel list;
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy sizes(&list, &ObjectListModel::sizeChanged);
  list.append(QList<QObject*>{});
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(sizes.count(), 0);

  list.append(Make('A'));
  list.append(MakeAll("BCD"));
  EXPECT_EQ(Names(list), "ABCD");
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
  EXPECT_EQ(inserted.at(1).at(2).toInt(), 3);
  EXPECT_EQ(sizes.count(), 2);
  for (QObject* item : list.items())
    EXPECT_EQ(QJSEngine::objectOwnership(item), QJSEngine::CppOwnership);

  list.insertAt(-2, Make('E'));
  list.insertAt(99, Make('F'));
  EXPECT_EQ(Names(list), "EABCDF");
}

TEST_F(RoiModelListModelTest, AnOwningListHoldsAnItemOnce)
{
  OwningRoiModelListModel owning;
  NonOwningRoiModelListModel borrowing;
  EXPECT_TRUE(owning.owning());
  EXPECT_FALSE(borrowing.owning());
  EXPECT_TRUE(RoiModelListModel().owning());

  QObject* a = Make('A');
  QObject* b = Make('B');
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
  EXPECT_TRUE(destroyed.isEmpty());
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
  EXPECT_TRUE(destroyed.isEmpty()); // deferred until the event loop runs
  RunDeferredDeletes();
  EXPECT_EQ(destroyed, "cd");

  list->detachRange(0, 1); // f, never deleted
  list->removeAt(0);       // a
  RunDeferredDeletes();
  EXPECT_EQ(destroyed, "cda");
  EXPECT_EQ(Names(*list), "e");

  list.reset(); // still holds e
  RunDeferredDeletes();
  EXPECT_EQ(destroyed, "cdae");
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
