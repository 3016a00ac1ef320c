// The name-value list: minimal row operations for a replaced list, look-ups
// by name and index; its filter's selection across input updates.

#include "qorir/player/NameValuePairListModel.h"
#include "qorir/player/NameValuePairListModelFilter.h"

#include "qorir/tests/player/SignalLog.h"

#include <gtest/gtest.h>

#include <QMetaType>

#include <memory>

namespace qor::ir {
namespace {

using test::SignalLog;

// Keeps the order and repeated names, which the tests need for look-ups and selections with a name
// twice.
QList<StringPair> Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
  QList<StringPair> list;
  for (const auto& [name, value] : pairs)
    list.append({QString::fromUtf8(name), QString::fromUtf8(value)});
  return list;
}

// Rows are compared by position here, not matched by name: a new name in row 0 is a change of that
// row. The log is attached after the first list is set, so it holds the second call's signals
// only.
TEST(NameValuePairListModel, ReplacesByMinimalRowOperations)
{
  struct SCase
  {
    const char* what;
    QList<StringPair> before;
    QList<StringPair> after;
    QStringList signals;
  };
  // Surplus rows are removed before the changes are announced, but new rows are inserted after
  // them: A, B, C to A, B gives rowsRemoved 2-2 and then dataChanged 1-1, while A to X, B, C gives
  // dataChanged 0-0 and then rowsInserted 1-2. Setting an identical list still brings updated.
  const SCase cases[] = {
      {"shorter, one changed", Pairs({{"A", "1"}, {"B", "2"}, {"C", "3"}}), Pairs({{"A", "1"}, {"B", "9"}}),
       {"rowsRemoved 2-2", "dataChanged 1-1", "updated"}},
      {"identical", Pairs({{"A", "1"}, {"B", "2"}}), Pairs({{"A", "1"}, {"B", "2"}}), {"updated"}},
      {"longer, names changed", Pairs({{"A", "1"}}), Pairs({{"X", "1"}, {"B", "2"}, {"C", "3"}}),
       {"dataChanged 0-0", "rowsInserted 1-2", "updated"}},
      {"emptied", Pairs({{"A", "1"}, {"B", "2"}}), {}, {"rowsRemoved 0-1", "updated"}},
      {"empty to empty", {}, {}, {"updated"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    NameValuePairListModel model;
    model.setPairs(c.before);
    SignalLog log(&model);
    model.setPairs(c.after);
    EXPECT_EQ(log.entries(), c.signals);
    EXPECT_EQ(model.pairs(), c.after);
    ASSERT_EQ(model.rowCount(), c.after.size());
  }
}

TEST(NameValuePairListModel, LooksUpByNameAndIndex)
{
  NameValuePairListModel model;
  // Date comes twice, so the checks below show that the first one is found, with "a" as its value.
  model.setPairs(Pairs({{"Date", "a"}, {"Date", "b"}, {"Size", "640"}}));
  EXPECT_EQ(model.indexOf(QStringLiteral("Date")), 0);
  EXPECT_EQ(model.valueByName(QStringLiteral("Date")), QStringLiteral("a"));
  EXPECT_EQ(model.indexOf(QStringLiteral("date")), -1);
  EXPECT_EQ(model.valueByName(QStringLiteral("Missing")), QString());
  EXPECT_EQ(model.nameAt(-1), QString());
  EXPECT_EQ(model.valueAt(3), QString());
  EXPECT_EQ(model.nameAt(2), QStringLiteral("Size"));

  const QModelIndex row = model.index(2);
  EXPECT_EQ(model.data(row, NameValuePairListModel::ROLE_NAME).toString(), QStringLiteral("Size"));
  EXPECT_EQ(model.data(row, NameValuePairListModel::ROLE_VALUE).toString(), QStringLiteral("640"));
  EXPECT_EQ(model.data(row, Qt::ToolTipRole).toString(), QStringLiteral("640"));
  EXPECT_FALSE(model.data(row, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.data(model.index(3), NameValuePairListModel::ROLE_NAME).isValid());
  EXPECT_EQ(model.roleNames().value(257), QByteArray("name"));
  EXPECT_EQ(model.roleNames().value(258), QByteArray("value"));

  // Lists of pairs travel in queued signals under their own name.
  EXPECT_TRUE(QMetaType::fromName("QList<StringPair>").isValid());
}

// The filter is declared after its input and destroyed before it, so the input outlives it in each
// test that attaches this member.
class NameValueFilterTest : public ::testing::Test
{
protected:
  NameValuePairListModel input;
  NameValuePairListModelFilter filter;

  QStringList OutputNames() const
  {
    QStringList names;
    for (const StringPair& pair : filter.output()->pairs())
      names.append(pair.name);
    return names;
  }
};

TEST_F(NameValueFilterTest, SelectsEverythingAtTheInputsFirstUpdate)
{
  // Filled before it is attached. Attaching alone selects nothing, so the output stays empty until
  // the input's next update.
  input.setPairs(Pairs({{"Time", "1"}, {"Size", "2"}}));
  SignalLog log(&filter);
  filter.setInput(&input);
  EXPECT_EQ(log.take(), (QStringList{"inputChanged"}));
  EXPECT_TRUE(OutputNames().isEmpty());

  // The first update while attached selects each name it brings, repeats included: Time stands in
  // the selection twice and both of its rows pass.
  input.setPairs(Pairs({{"Time", "1"}, {"Size", "2"}, {"Time", "3"}}));
  EXPECT_EQ(log.take(), (QStringList{"filterChanged"}));
  EXPECT_EQ(filter.filter(), (QStringList{"Time", "Size", "Time"}));
  EXPECT_EQ(filter.output()->pairs(), input.pairs());

  // The selection now stays the user's: a new name is not added.
  input.setPairs(Pairs({{"Time", "1"}, {"Gain", "2"}, {"Size", "5"}}));
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(OutputNames(), (QStringList{"Time", "Size"}));
}

TEST_F(NameValueFilterTest, KeepsTheUsersSelectionAcrossUpdates)
{
  filter.setInput(&input);
  input.setPairs(Pairs({{"Time", "1"}, {"Size", "2"}}));
  SignalLog log(&filter);

  // An empty selection is a choice like any other: the next update must not fill it again.
  filter.unselectAll();
  input.setPairs(Pairs({{"Time", "4"}, {"Size", "5"}}));
  EXPECT_TRUE(OutputNames().isEmpty());

  filter.addToFilter(QStringLiteral("Time"));
  filter.addToFilter(QStringLiteral("Time")); // already there: nothing
  EXPECT_EQ(filter.output()->pairs(), Pairs({{"Time", "4"}}));

  // Size is written twice, so the one removal below leaves a copy and the row stays in the output.
  filter.setFilter({QStringLiteral("Size"), QStringLiteral("Size")});
  filter.removeFromFilter(QStringLiteral("Size"));
  EXPECT_TRUE(filter.isInFilter(QStringLiteral("Size")));
  EXPECT_EQ(OutputNames(), (QStringList{"Size"}));
  filter.removeFromFilter(QStringLiteral("Missing"));
  // Six edits, four signals: unselectAll, the first addToFilter, setFilter and the first removal
  // change the list. The second add and the removal of Missing do not, and neither do the input's
  // updates.
  EXPECT_EQ(log.take(), (QStringList{"filterChanged", "filterChanged", "filterChanged", "filterChanged"}));

  // Selects from the pairs the input holds now, so both names show at once.
  filter.selectAll();
  EXPECT_EQ(OutputNames(), (QStringList{"Time", "Size"}));
}

TEST_F(NameValueFilterTest, ResetWithoutInputWaitsForTheNextInput)
{
  filter.unselectAll();
  SignalLog log(&filter);
  filter.resetFilter();
  filter.selectAll(); // no input: nothing, reset still pending
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_TRUE(filter.selectAllPending());

  // Set before attaching, so it does not settle the waiting reset. The update after setInput does,
  // which is why filterChanged comes once and B is selected as well.
  input.setPairs(Pairs({{"A", "1"}}));
  filter.setInput(&input);
  input.setPairs(Pairs({{"A", "1"}, {"B", "2"}}));
  EXPECT_EQ(log.take(), (QStringList{"inputChanged", "filterChanged"}));
  EXPECT_EQ(OutputNames(), (QStringList{"A", "B"}));
}

TEST_F(NameValueFilterTest, OutputOutlivesADestroyedInput)
{
  auto owned = std::make_unique<NameValuePairListModel>();
  filter.setInput(owned.get());
  owned->setPairs(Pairs({{"A", "1"}}));
  SignalLog log(&filter);
  // The filter drops its pointer and announces it, but the output keeps the last pairs.
  owned.reset();
  EXPECT_EQ(log.take(), (QStringList{"inputChanged"}));
  EXPECT_EQ(filter.input(), nullptr);
  EXPECT_EQ(OutputNames(), (QStringList{"A"}));
  // Any edit that changes the selection builds the output again. Without an input there are no
  // pairs to choose from, so the A that was kept goes as well.
  filter.addToFilter(QStringLiteral("B")); // rebuilds from no input
  EXPECT_TRUE(OutputNames().isEmpty());
}

} // namespace
} // namespace qor::ir
