/*
 * Checks that the owning and non-owning lists of windows, tabs, frames, modules and overviews keep
 * one contract for contents, signals and deletion. For each row of a call table, a typed fixture
 * makes five new items, puts the first three into a list, runs the call and compares the outcome
 * with the row. Items are watched through QPointer because an owning list deletes late:
 * RunDeferredDeletes() has to run before a deletion can be seen. Items that a list does not delete
 * are left to the tests, which detach or leave them out of the list first where a double deletion
 * would threaten.
 */
#include "ContainerTestSupport.h"

#include "app/containers/ContainerListModels.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <array>
#include <string>

namespace {

// Bundles the two lists and their item type, because a typed test receives a single type
// parameter.
template <class TOwning, class TNonOwning, class TItem>
struct SListKind
{
  using Owning = TOwning;
  using NonOwning = TNonOwning;
  using Item = TItem;
};

TEST(ContainerListModels, AKindOfListFixesItsOwningFlag)
{
  EXPECT_TRUE(OwningTabListModel().owning());
  EXPECT_FALSE(NonOwningTabListModel().owning());
  // The general list owns its items unless told otherwise, while the two named kinds leave no
  // choice.
  EXPECT_TRUE(TabListModel().owning());
  EXPECT_FALSE(TabListModel(false).owning());
}

// The pointer argument only selects the overload and is never read, since functions cannot be
// overloaded on their return type. The items get no parent, so nothing but a list or the test
// deletes them.
WindowModel* NewItem(WindowModel*)
{
  return new WindowModel(nullptr);
}

Tab* NewItem(Tab*)
{
  return new Tab(nullptr, QStringLiteral("t"), nullptr);
}

Frame* NewItem(Frame*)
{
  return new Frame(nullptr);
}

Module* NewItem(Module*)
{
  return new TestModule(QStringLiteral("m"));
}

OpenFilesOverviewModel* NewItem(OpenFilesOverviewModel*)
{
  return new OpenFilesOverviewModel(QStringLiteral("file:///a.seq"), QString(), nullptr);
}

// One value for each slot overload. A new one also needs a case in Apply(), or its table rows
// would run no call at all.
enum EOp
{
  Append,
  Prepend,
  PushFront,
  PushBack,
  InsertAt,
  AppendList,
  Remove,
  RemoveAt,
  RemoveRange,
  Detach,
  DetachAt,
  DetachRange,
  RemoveAll,
  DetachAll,
  Move,
};

// One slot call on a list holding A, B, C (D and E are in no list). Items
// are named by letter; `owning` and `nonOwning` are the contents afterwards,
// `deletedByOwning` what an owning list deletes.
struct SCall
{
  const char* name;
  EOp op;
  // The row for the calls that take one, the begin and the exclusive end for ranges, or the source
  // and target rows for a move; 0 where the call takes no number.
  int a;
  int b;
  const char* items;
  const char* owning;
  const char* nonOwning;
  const char* deletedByOwning;
};

// An owning list refuses a duplicate, since it would delete the item twice: appending "DAD" to
// "ABC" adds only the first D, while a non-owning list ends as "ABCDAD". Insertion positions are
// clamped to the list, but removals and moves with an invalid start do nothing. Only the end of a
// range is clipped, so 1 to 100 removes B and C.
constexpr SCall kCalls[] = {
    {"append", Append, 0, 0, "D", "ABCD", "ABCD", ""},
    {"prepend", Prepend, 0, 0, "D", "DABC", "DABC", ""},
    {"push_front", PushFront, 0, 0, "D", "DABC", "DABC", ""},
    {"push_back", PushBack, 0, 0, "D", "ABCD", "ABCD", ""},
    {"insertAt", InsertAt, 1, 0, "D", "ADBC", "ADBC", ""},
    {"insertAtBeyondTheEndAppends", InsertAt, 99, 0, "D", "ABCD", "ABCD", ""},
    {"insertAtBeforeTheStartPrepends", InsertAt, -5, 0, "D", "DABC", "DABC", ""},
    {"appendOfAListIsOneInsertion", AppendList, 0, 0, "DE", "ABCDE", "ABCDE", ""},
    {"appendOfNoItemsDoesNothing", AppendList, 0, 0, "", "ABC", "ABC", ""},
    {"anOwningListRefusesAnItemItHolds", Append, 0, 0, "B", "ABC", "ABCB", ""},
    {"anOwningListRefusesAnItemItHoldsAnywhere", InsertAt, 0, 0, "C", "ABC", "CABC", ""},
    {"anOwningListTakesEachItemOnce", AppendList, 0, 0, "DAD", "ABCD", "ABCDAD", ""},
    {"remove", Remove, 0, 0, "B", "AC", "AC", "B"},
    {"removeOfAnAbsentItem", Remove, 0, 0, "D", "ABC", "ABC", ""},
    {"removeAt", RemoveAt, 1, 0, "", "AC", "AC", "B"},
    {"removeAtTheSize", RemoveAt, 3, 0, "", "ABC", "ABC", ""},
    {"removeAtMinusOne", RemoveAt, -1, 0, "", "ABC", "ABC", ""},
    {"removeRangeClipsItsEnd", RemoveRange, 1, 100, "", "A", "A", "BC"},
    {"removeRangeOfNoRows", RemoveRange, 2, 2, "", "ABC", "ABC", ""},
    {"removeRangeEndingBeforeItsBegin", RemoveRange, 2, 1, "", "ABC", "ABC", ""},
    {"removeRangeFromANegativeBegin", RemoveRange, -1, 2, "", "ABC", "ABC", ""},
    {"removeRangeBeyondTheEnd", RemoveRange, 3, 5, "", "ABC", "ABC", ""},
    {"detach", Detach, 0, 0, "B", "AC", "AC", ""},
    {"detachAt", DetachAt, 0, 0, "", "BC", "BC", ""},
    {"detachRange", DetachRange, 0, 2, "", "C", "C", ""},
    {"removeAll", RemoveAll, 0, 0, "", "", "", "ABC"},
    {"detachAll", DetachAll, 0, 0, "", "", "", ""},
    {"moveDown", Move, 0, 2, "", "BCA", "BCA", ""},
    {"moveUp", Move, 2, 0, "", "CAB", "CAB", ""},
    {"moveToItself", Move, 1, 1, "", "ABC", "ABC", ""},
    {"moveBeyondTheEnd", Move, 0, 3, "", "ABC", "ABC", ""},
};

template <class TKind>
class ContainerListModelTest : public ::testing::Test
{
protected:
  using Item = typename TKind::Item;

  // Lists destroyed at the end of a test body have only scheduled their deletions; running them
  // here keeps them out of the next test.
  void TearDown() override { RunDeferredDeletes(); }

  // Five items A to E.
  std::array<QPointer<Item>, 5> NewItems()
  {
    std::array<QPointer<Item>, 5> items;
    for (auto& item : items)
      item = NewItem(static_cast<Item*>(nullptr));
    return items;
  }

  // Turns the rows back into letters, so that the order can be compared as text. An item held
  // twice appears twice. It has to run before the deferred deletions, while each QPointer still
  // identifies its item.
  template <class TList>
  static std::string Letters(const TList& list, const std::array<QPointer<Item>, 5>& items)
  {
    std::string letters;
    for (int row = 0; row < list.size(); ++row) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == list.at(row))
          letters += static_cast<char>('A' + i);
      }
    }
    return letters;
  }

  // Translates the letters into items and makes the one call named by the table row.
  template <class TList>
  static void Apply(TList& list, const SCall& call, const std::array<QPointer<Item>, 5>& items)
  {
    QList<Item*> arguments;
    for (const char* letter = call.items; *letter; ++letter)
      arguments.append(items[*letter - 'A']);
    // Calls that work by position have no letters, and this pointer is then null and unused.
    Item* first = arguments.isEmpty() ? nullptr : arguments.first();
    switch (call.op) {
    case Append:
      list.append(first);
      break;
    case Prepend:
      list.prepend(first);
      break;
    case PushFront:
      list.push_front(first);
      break;
    case PushBack:
      list.push_back(first);
      break;
    case InsertAt:
      list.insertAt(call.a, first);
      break;
    case AppendList:
      list.append(arguments);
      break;
    case Remove:
      list.remove(first);
      break;
    case RemoveAt:
      list.removeAt(call.a);
      break;
    case RemoveRange:
      list.removeRange(call.a, call.b);
      break;
    case Detach:
      list.detach(first);
      break;
    case DetachAt:
      list.detachAt(call.a);
      break;
    case DetachRange:
      list.detachRange(call.a, call.b);
      break;
    case RemoveAll:
      list.removeAll();
      break;
    case DetachAll:
      list.detachAll();
      break;
    case Move:
      list.move(call.a, call.b);
      break;
    }
  }

  // Runs the whole table on new lists and items, so that no call sees what an earlier one left
  // behind.
  template <class TList>
  void RunCalls(bool owning)
  {
    for (const SCall& call : kCalls) {
      SCOPED_TRACE(call.name);
      std::array<QPointer<Item>, 5> items = NewItems();
      {
        TList list;
        // Declared after the list and therefore destroyed before it, so the checker never watches
        // a list that is gone.
        const ModelChecker checker(&list);
        list.append(QList<Item*>{items[0], items[1], items[2]});
        // Created after the first three items are in, so that filling the list is not counted.
        QSignalSpy sizeChanged(&list, &ObjectListModel::sizeChanged);
        Apply(list, call, items);
        const std::string after = owning ? call.owning : call.nonOwning;
        EXPECT_EQ(Letters(list, items), after);
        // After every change of the size, and only then.
        EXPECT_EQ(sizeChanged.count(), after.size() != 3 ? 1 : 0);
        // Deletion waits for the event loop.
        for (const auto& item : items)
          EXPECT_FALSE(item.isNull());
        RunDeferredDeletes();
        for (std::size_t i = 0; i < items.size(); ++i) {
          // Only an owning list may delete, and only the items named in the row. For "remove" that
          // is B, while "detach" takes B out and leaves it alive.
          const bool deleted = owning && std::string(call.deletedByOwning).find(char('A' + i)) != std::string::npos;
          EXPECT_EQ(items[i].isNull(), deleted) << char('A' + i);
        }
        // Releases what is left without deleting it, so that the loop after this block can delete
        // the items itself. The checker also sees this last change before its failures are read.
        list.detachAll();
        EXPECT_EQ(checker.failures(), QStringList());
      }
      // A QPointer to an item already deleted is null, and deleting null does nothing.
      for (const auto& item : items)
        delete item.data();
    }
  }
};

using Kinds = ::testing::Types<
    SListKind<OwningWindowModelListModel, NonOwningWindowModelListModel, WindowModel>,
    SListKind<OwningTabListModel, NonOwningTabListModel, Tab>,
    SListKind<OwningFrameListModel, NonOwningFrameListModel, Frame>,
    SListKind<OwningModuleListModel, NonOwningModuleListModel, Module>,
    SListKind<OwningOpenFilesOverviewModelListModel, NonOwningOpenFilesOverviewModelListModel, OpenFilesOverviewModel>>;
TYPED_TEST_SUITE(ContainerListModelTest, Kinds);

TYPED_TEST(ContainerListModelTest, OwningListsRunEverySlotConsistently)
{
  // The "template" keyword is needed because the fixture depends on the type parameter; without it
  // the "<" would be parsed as a comparison.
  this->template RunCalls<typename TypeParam::Owning>(true);
}

TYPED_TEST(ContainerListModelTest, NonOwningListsRunEverySlotConsistently)
{
  this->template RunCalls<typename TypeParam::NonOwning>(false);
}

TYPED_TEST(ContainerListModelTest, ViewsReadItemsThroughOneRoleAndTheInvokables)
{
  auto items = this->NewItems();
  typename TypeParam::Owning list;
  list.append(QList<typename TypeParam::Item*>{items[0], items[1]});
  // 257 is Qt::UserRole + 1, the only role, and it is named "item". The display role is answered
  // with the same object.
  EXPECT_EQ(list.roleNames(), (QHash<int, QByteArray>{{257, QByteArrayLiteral("item")}}));
  EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).template value<QObject*>(), items[1].data());
  EXPECT_EQ(list.data(list.index(1), 257).template value<QObject*>(), items[1].data());
  EXPECT_FALSE(list.data(list.index(2), 257).isValid());
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(2), nullptr);
  EXPECT_EQ(list.at(1), items[1].data());
  EXPECT_EQ(list.indexOf(items[2]), -1);
  EXPECT_TRUE(list.contains(items[0]));
  EXPECT_FALSE(list.contains(items[2]));
  // The list owns the first two items and deletes them itself, so only the other three are deleted
  // here.
  for (std::size_t i = 2; i < items.size(); ++i)
    delete items[i].data();
}

TYPED_TEST(ContainerListModelTest, MovesAnnounceTheirDestinationRow)
{
  auto items = this->NewItems();
  typename TypeParam::NonOwning list;
  list.append(QList<typename TypeParam::Item*>{items[0], items[1], items[2]});
  QSignalSpy moving(&list, &QAbstractItemModel::rowsAboutToBeMoved);
  list.move(0, 2);
  list.move(2, 0);
  ASSERT_EQ(moving.count(), 2);
  // Qt gives the destination as the row before which the item goes, counted before the move.
  // Moving row 0 to row 2 therefore announces 3, whereas moving up to row 0 announces 0.
  EXPECT_EQ(moving.at(0).at(4).toInt(), 3);
  EXPECT_EQ(moving.at(1).at(4).toInt(), 0);
  list.detachAll();
  for (const auto& item : items)
    delete item.data();
}

TYPED_TEST(ContainerListModelTest, AnOwningListDeletesWhatItHoldsWhenItGoes)
{
  auto items = this->NewItems();
  {
    // The inner scope ends both lists while the items are still being watched.
    typename TypeParam::Owning owning;
    owning.append(items[0].data());
    typename TypeParam::NonOwning other;
    other.append(items[1].data());
  }
  RunDeferredDeletes();
  EXPECT_TRUE(items[0].isNull());
  EXPECT_FALSE(items[1].isNull());
  for (const auto& item : items)
    delete item.data();
}

// A list that allows duplicates must remove one occurrence per call: a, b, a becomes b, a.
TEST(ContainerListModels, RemovingAnItemHeldTwiceTakesItsFirstRow)
{
  NonOwningModuleListModel list;
  TestModule a(QStringLiteral("a"));
  TestModule b(QStringLiteral("b"));
  list.append(QList<Module*>{&a, &b, &a});
  EXPECT_TRUE(list.remove(&a));
  EXPECT_EQ(list.at(0), &b);
  EXPECT_EQ(list.at(1), &a);
  // The modules are declared after the list and so are destroyed before it. Emptying the list
  // first keeps it from holding pointers to them.
  list.detachAll();
}

} // namespace
