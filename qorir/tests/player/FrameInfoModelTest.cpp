// The frame-information model: minimal row operations for a new frame's
// rows with namesChanged after growth, look-ups and roles; its filter's
// selection across frames, with the frame values passed to the output.

#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"

#include "qorir/tests/player/SignalLog.h"
#include "qorir/worker/FrameInfoCap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qor::ir {
namespace {

using test::SignalLog;

// Rows "name=value", type and unit derived from the name.
QList<FrameInfoItem> Rows(std::initializer_list<const char*> rows)
{
  QList<FrameInfoItem> list;
  for (const char* row : rows) {
    // A row without '=' has a single part. value(1) then gives an empty string, where parts[1]
    // would be out of range.
    const QStringList parts = QString::fromUtf8(row).split(u'=');
    // "Time=1" becomes {"Time", "1", "Time-type", "Time-unit"}. Type and unit follow the name, so
    // a row renamed through this helper differs in them as well.
    list.append({parts[0], parts.value(1), parts[0] + QStringLiteral("-type"), parts[0] + QStringLiteral("-unit")});
  }
  return list;
}

// Reads items() and not fields(), so it gives the names a view would show, in row order.
QStringList Names(const FrameInfoModel& model)
{
  QStringList names;
  for (const FrameInfoItem& item : model.items())
    names.append(item.name);
  return names;
}

// Each case updates a fresh model twice and looks at the second update only. The expected lists
// fix the order too: row signals first, then updated, then namesChanged if the sequence of names
// differs.
TEST(FrameInfoModel, ReplacesRowsByMinimalOperations)
{
  struct SCase
  {
    const char* what;
    QList<FrameInfoItem> before;
    QList<FrameInfoItem> after;
    QStringList signals;
  };
  const QList<FrameInfoItem> five = Rows({"Time=1", "FrameNumber=2", "Preset=0", "TimeSource=3", "Gain=4"});
  QList<FrameInfoItem> typeChanged = Rows({"Time=1", "FrameNumber=2"});
  // Only the unit of row 1 differs from the list before. The names stay alike, so its case expects
  // dataChanged without namesChanged.
  typeChanged[1].unit = QStringLiteral("frames");
  // Rows that stay equal are not announced: in "values change" row 1 keeps its value, so 0-0 and
  // 2-2 come as two signals and not as one range 0-2. A change of length touches only the surplus
  // rows: five to three removes 3-4, three to five inserts 3-4. The updated signal comes even
  // where nothing differs, as with two empty lists.
  const SCase cases[] = {
      {"same rows", Rows({"Time=1", "FrameNumber=2"}), Rows({"Time=1", "FrameNumber=2"}), {"updated"}},
      {"values change", Rows({"Time=1", "FrameNumber=2", "Preset=0"}), Rows({"Time=5", "FrameNumber=2", "Preset=1"}),
       {"dataChanged 0-0 roles", "dataChanged 2-2 roles", "updated"}},
      {"a unit changes", Rows({"Time=1", "FrameNumber=2"}), typeChanged, {"dataChanged 1-1 roles", "updated"}},
      {"five to three", five, Rows({"Time=1", "FrameNumber=2", "Preset=0"}),
       {"rowsRemoved 3-4", "updated", "namesChanged"}},
      {"three to five", Rows({"Time=1", "FrameNumber=2", "Preset=0"}), five,
       {"rowsInserted 3-4", "updated", "namesChanged"}},
      {"a name changes", Rows({"Time=1", "FrameNumber=2"}), Rows({"Time=1", "S0.FrameNumber=2"}),
       {"dataChanged 1-1 roles", "updated", "namesChanged"}},
      {"emptied", Rows({"Time=1"}), {}, {"rowsRemoved 0-0", "updated", "namesChanged"}},
      {"empty to empty", {}, {}, {"updated"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrameInfoModel model;
    model.update(c.before, 1, 2, 3);
    // Attached after the first update, so that the signals of filling the model stay out of the
    // log.
    SignalLog log(&model);
    // The numbers are the frame number, the timestamp and the preset. Each differs from the first
    // update's 1, 2 and 3, so a value left over would show even in the case with the same rows.
    model.update(c.after, 7, 8, 4);
    EXPECT_EQ(log.entries(), c.signals);
    EXPECT_EQ(model.items(), c.after);
    EXPECT_EQ(model.rowCount(), c.after.size());
    EXPECT_EQ(model.frameNumber(), 7u);
    EXPECT_EQ(model.timestamp(), 8u);
    EXPECT_EQ(model.preset(), 4);
  }
}

// The rows a view holds when it follows only the row signals: copied at
// insertion, dropped at removal, read again at a change.
class CRowMirror
{
public:
  // Starts with the model's present rows and from then on changes only when a signal comes. New
  // contents are read from items() by the announced row number, so the model must already hold a
  // row at its place when it announces it.
  explicit CRowMirror(const FrameInfoModel& model) : m_model(model), m_rows(model.items())
  {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, [this](const QModelIndex&, int a, int b) {
      // Rising order puts each new row behind the one before. With 1-2 inserted into A, D, row 1
      // goes in between them and row 2 follows it, giving A, B, C, D.
      for (int i = a; i <= b; ++i)
        m_rows.insert(i, m_model.items().at(i));
    });
    // Both ends belong to the range, hence the + 1: a removal of 2-3 drops two rows starting at 2.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                     [this](const QModelIndex&, int a, int b) { m_rows.remove(a, b - a + 1); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>&) {
                       // Takes the whole row, whatever roles are named. The row number must
                       // already fit the mirror, so a removal or insertion has to be announced
                       // before a change to a row that it moves.
                       for (int i = a.row(); i <= b.row(); ++i)
                         m_rows[i] = m_model.items().at(i);
                     });
  }
  const QList<FrameInfoItem>& rows() const { return m_rows; }

private:
  const FrameInfoModel& m_model;
  QList<FrameInfoItem> m_rows;
  // Receiver of the three connections. As the last member it is destroyed first, which cuts the
  // connections before m_rows goes, so no handler can run on a mirror half destroyed.
  QObject m_context;
};

// A field switched off or on in a filter's selection is one removal or one
// insertion where it is, so the cells of the other fields stay with their
// values; other edits still leave a following view with every row in place.
TEST(FrameInfoModel, OneRowComingOrGoingIsOneOperationWhereItIs)
{
  struct SCase
  {
    const char* what;
    QList<FrameInfoItem> before;
    QList<FrameInfoItem> after;
    QStringList signals;
  };
  const QList<FrameInfoItem> four = Rows({"A=1", "B=2", "C=3", "D=4"});
  // The place of an operation fits a comparison of names from the front, then from the back. From
  // A, B, C, D to A, X, D the ends A and D match; B, C shrink to X, so row 2 is removed and row 1
  // announced as changed. From A, D to A, X, Y, D no middle row is there to reuse, so both go in
  // at 1-2. Of two names alike the front one is kept, and row 1 goes. Changes use the new row
  // numbers: D=6 is row 2 once B has gone.
  const SCase cases[] = {
      {"the first goes", four, Rows({"B=2", "C=3", "D=4"}), {"rowsRemoved 0-0", "updated", "namesChanged"}},
      {"a middle one goes", four, Rows({"A=1", "B=2", "D=4"}), {"rowsRemoved 2-2", "updated", "namesChanged"}},
      {"two together go", four, Rows({"A=1", "D=4"}), {"rowsRemoved 1-2", "updated", "namesChanged"}},
      {"the first comes back", Rows({"B=2", "C=3", "D=4"}), four, {"rowsInserted 0-0", "updated", "namesChanged"}},
      {"a middle one comes back", Rows({"A=1", "D=4"}), four, {"rowsInserted 1-2", "updated", "namesChanged"}},
      {"one goes while values change", four, Rows({"A=5", "C=3", "D=6"}),
       {"rowsRemoved 1-1", "dataChanged 0-0 roles", "dataChanged 2-2 roles", "updated", "namesChanged"}},
      {"one comes while values change", Rows({"A=1", "C=3"}), Rows({"A=1", "B=2", "C=9"}),
       {"rowsInserted 1-1", "dataChanged 2-2 roles", "updated", "namesChanged"}},
      {"a name of two alike goes", Rows({"T=1", "T=1", "G=2"}), Rows({"T=1", "G=2"}),
       {"rowsRemoved 1-1", "updated", "namesChanged"}},
      {"the middle renamed and shorter", four, Rows({"A=1", "X=2", "D=4"}),
       {"rowsRemoved 2-2", "dataChanged 1-1 roles", "updated", "namesChanged"}},
      {"the middle renamed and longer", Rows({"A=1", "D=4"}), Rows({"A=1", "X=2", "Y=3", "D=4"}),
       {"rowsInserted 1-2", "updated", "namesChanged"}},
      {"all renamed", four, Rows({"W=1", "X=2"}),
       {"rowsRemoved 2-3", "dataChanged 0-0 roles", "dataChanged 1-1 roles", "updated", "namesChanged"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrameInfoModel model;
    model.update(c.before, 1, 0, 0);
    // Made between the two updates, so it starts with the rows before and learns of the second
    // update by signals alone. If it ends equal to c.after, the announced operations describe the
    // whole change, in an order that a view can follow.
    const CRowMirror view(model);
    SignalLog log(&model);
    model.update(c.after, 2, 0, 0);
    EXPECT_EQ(log.entries(), c.signals);
    EXPECT_EQ(model.items(), c.after);
    EXPECT_EQ(view.rows(), c.after);
  }
}

// A changed row names only the roles that changed, so that the views lay
// out again just the texts of a new value while playing.
TEST(FrameInfoModel, AChangedRowAnnouncesOnlyItsChangedRoles)
{
  using M = FrameInfoModel;
  struct SCase
  {
    const char* what;
    FrameInfoItem after;
    QList<int> roles;
  };
  // None of the four texts is empty, so "all four" can change the unit by clearing it.
  const FrameInfoItem before{QStringLiteral("Gain"), QStringLiteral("1"), QStringLiteral("int"), QStringLiteral("dB")};
  // A new value names the tool tip role as well, because the tool tip shows the value. Lists
  // compare in order, so the order name, value, tool tip, type, unit is checked too.
  const SCase cases[] = {
      {"the value", {before.name, QStringLiteral("2"), before.type, before.unit}, {M::ROLE_VALUE, Qt::ToolTipRole}},
      {"the unit", {before.name, before.value, before.type, QStringLiteral("K")}, {M::kRoleUnit}},
      {"the type", {before.name, before.value, QStringLiteral("double"), before.unit}, {M::kRoleType}},
      {"the name", {QStringLiteral("Level"), before.value, before.type, before.unit}, {M::ROLE_NAME}},
      {"all four",
       {QStringLiteral("Level"), QStringLiteral("2"), QStringLiteral("double"), QString()},
       {M::ROLE_NAME, M::ROLE_VALUE, Qt::ToolTipRole, M::kRoleType, M::kRoleUnit}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrameInfoModel model;
    model.update({before}, 1, 0, 0);
    QList<QList<int>> announced;
    // Collects the roles of each signal instead of keeping the last, so that a row announced in
    // two parts would fail the size check below.
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) { announced.append(roles); });
    model.update({c.after}, 2, 0, 0);
    // An assertion and not an expectation: with an empty list, reading announced[0] would be out
    // of range.
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0], c.roles);
    EXPECT_EQ(model.items(), QList<FrameInfoItem>{c.after});
  }
}

// A handler of updated may read the new frame's values, here 41. The row signals come earlier,
// while frameNumber() still gives the value before, 0 for a fresh model, so a handler of row
// signals must not rely on the frame values.
TEST(FrameInfoModel, FrameValuesAreStoredBeforeUpdatedIsAnnounced)
{
  FrameInfoModel model;
  quint64 seen = 0;
  QObject::connect(&model, &FrameInfoModel::updated, [&] { seen = model.frameNumber(); });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { EXPECT_EQ(model.frameNumber(), 0u); });
  model.update(Rows({"Time=1"}), 41, 0, 0);
  EXPECT_EQ(seen, 41u);
}

TEST(FrameInfoModel, LooksUpRowsByNameIndexAndRole)
{
  FrameInfoModel model;
  model.update(Rows({"Time=a", "Time=b", "Gain=3"}), 0, 0, 0);
  // Of two equal names the first counts, for the index and for the value alike: row 0 with "a",
  // not row 1 with "b". The comparison minds upper and lower case.
  EXPECT_EQ(model.indexOf(QStringLiteral("Time")), 0);
  EXPECT_EQ(model.valueByName(QStringLiteral("Time")), QStringLiteral("a"));
  EXPECT_EQ(model.indexOf(QStringLiteral("time")), -1);
  // A missing name and an index outside 0 to 2 give an empty string. Qt compares a null and an
  // empty string as equal, so these checks do not tell the two apart.
  EXPECT_EQ(model.valueByName(QStringLiteral("Missing")), QString());
  EXPECT_EQ(model.valueAt(-1), QString());
  EXPECT_EQ(model.nameAt(3), QString());
  EXPECT_EQ(model.typeAt(2), QStringLiteral("Gain-type"));
  EXPECT_EQ(model.unitAt(2), QStringLiteral("Gain-unit"));
  EXPECT_EQ(model.unitAt(-5), QString());

  const QModelIndex row = model.index(2);
  // The roles are written as numbers, 257 being Qt::UserRole + 1, so a reordered enumeration fails
  // here even though code using the enumerators would still compile.
  EXPECT_EQ(model.data(row, 257).toString(), QStringLiteral("Gain"));
  EXPECT_EQ(model.data(row, 258).toString(), QStringLiteral("3"));
  EXPECT_EQ(model.data(row, 259).toString(), QStringLiteral("Gain-type"));
  EXPECT_EQ(model.data(row, 260).toString(), QStringLiteral("Gain-unit"));
  EXPECT_EQ(model.data(row, Qt::ToolTipRole).toString(), QStringLiteral("3"));
  EXPECT_FALSE(model.data(row, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.data(row, 261).isValid());
  // Three rows end at index 2, so index(3) is itself invalid, and data() must answer it with an
  // invalid variant.
  EXPECT_FALSE(model.data(model.index(3), 257).isValid());
  EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "name"}, {258, "value"}, {259, "type"}, {260, "unit"}}));
}

// A frame with more fields than a view is handed: the views get the first
// rows, the look-ups (what the functions and the function editor read) see
// every field, and a field past the rows that comes, goes or is renamed
// says namesChanged, without a row signal.
TEST(FrameInfoModel, TheViewsGetTheFirstRowsTheLookUpsEveryField)
{
  constexpr int kRows = kMaxFrameInfoRows;
  // Field i is named F<i> and has the value i, but the last one takes the given name: fields(3,
  // "Last") gives F0, F1, Last. Lists of different length thus agree up to their ends.
  const auto fields = [](int count, const QString& last) {
    QList<FrameInfoItem> list;
    for (int i = 0; i < count; ++i)
      list.append({i + 1 == count ? last : QStringLiteral("F%1").arg(i), QString::number(i), QStringLiteral("int"),
                   QString()});
    return list;
  };
  FrameInfoModel model;
  const QList<FrameInfoItem> many = fields(kRows + 100, QStringLiteral("Last"));
  model.update(many, 1, 0, 0);
  EXPECT_EQ(model.rowCount(), kRows);
  EXPECT_EQ(model.items(), many.first(kRows));
  EXPECT_EQ(model.fields(), many);
  // With kRows + 100 fields the last index is kRows + 99, well past the rows of a view, and the
  // look-up still finds it.
  EXPECT_EQ(model.indexOf(QStringLiteral("Last")), kRows + 99);
  EXPECT_EQ(model.valueByName(QStringLiteral("Last")), QString::number(kRows + 99));
  EXPECT_EQ(model.nameAt(kRows + 50), QStringLiteral("F%1").arg(kRows + 50));
  // kRows is one past the last row. The views' way through index() and data() ends here, while
  // nameAt() above answers for kRows + 50.
  EXPECT_FALSE(model.data(model.index(kRows), FrameInfoModel::ROLE_NAME).isValid());

  struct SCase
  {
    const char* what;
    QList<FrameInfoItem> next;
    QStringList signals;
  };
  QList<FrameInfoItem> newValue = many;
  newValue[kRows + 10].value = QStringLiteral("changed");
  // The names F499 and F498 are what fields() would give the last field anyway if kRows is 500.
  // With another limit they would rename a row inside the views' range and bring a dataChanged, so
  // they must follow a change of kMaxFrameInfoRows. In "one field more" the old last field becomes
  // F<kRows + 99> and Last moves behind it, all past the rows.
  const SCase cases[] = {
      {"the same list again", many, {"updated"}},
      {"a value past the rows", newValue, {"updated"}},
      {"a name past the rows", fields(kRows + 100, QStringLiteral("Renamed")), {"updated", "namesChanged"}},
      {"one field more", fields(kRows + 101, QStringLiteral("Last")), {"updated", "namesChanged"}},
      {"down to the rows", fields(kRows, QStringLiteral("F499")), {"updated", "namesChanged"}},
      {"fewer than the rows", fields(kRows - 1, QStringLiteral("F498")),
       {QStringLiteral("rowsRemoved %1-%1").arg(kRows - 1), "updated", "namesChanged"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One model serves all cases. Going back to the full list before the log is attached gives
    // each case the same start.
    model.update(many, 1, 0, 0);
    SignalLog log(&model);
    model.update(c.next, 2, 0, 0);
    EXPECT_EQ(log.entries(), c.signals);
    EXPECT_EQ(model.fields(), c.next);
    // first(n) needs n to be no more than the size, and the last case has only kRows - 1 fields.
    // The type is named because size() and kRows differ in theirs.
    EXPECT_EQ(model.items(), c.next.first(std::min<qsizetype>(c.next.size(), kRows)));
  }
}

// The input is declared first and so destroyed last: it is still alive when the filter goes. Each
// test attaches it itself, since what the filter selects depends on when that happens.
class FrameInfoFilterTest : public ::testing::Test
{
protected:
  FrameInfoModel input;
  FrameInfoModelFilter filter;
};

TEST_F(FrameInfoFilterTest, ShowsTheSelectionInInputOrderWithTheFrameValues)
{
  filter.setInput(&input);
  EXPECT_EQ(filter.output()->rowCount(), 0);
  input.update(Rows({"Time=1", "FrameNumber=2", "Preset=0"}), 10, 20, 1);
  // The first frame selects every name.
  EXPECT_EQ(filter.filter(), (QStringList{"Time", "FrameNumber", "Preset"}));
  EXPECT_EQ(filter.output()->items(), input.items());

  // The written order differs from the input's and has no effect on the output, which still gives
  // Time before Preset. Missing matches no row now but stays selected.
  filter.setFilter({QStringLiteral("Preset"), QStringLiteral("Time"), QStringLiteral("Missing")});
  SignalLog log(filter.output());
  // Gain is new and not selected, so it stays out. FrameNumber changes too, but it is not in the
  // output and brings no signal there; the output's names stay the same, hence no namesChanged.
  input.update(Rows({"Time=5", "FrameNumber=6", "Preset=1", "Gain=2"}), 11, 21, 2);
  EXPECT_EQ(Names(*filter.output()), (QStringList{"Time", "Preset"}));
  EXPECT_EQ(log.take(), (QStringList{"dataChanged 0-0 roles", "dataChanged 1-1 roles", "updated"}));
  EXPECT_EQ(filter.output()->frameNumber(), 11u);
  EXPECT_EQ(filter.output()->timestamp(), 21u);
  EXPECT_EQ(filter.output()->preset(), 2);

  // A selected name comes back with the frame that brings it.
  input.update(Rows({"Missing=9", "Time=5"}), 12, 22, 0);
  EXPECT_EQ(Names(*filter.output()), (QStringList{"Missing", "Time"}));
}

TEST_F(FrameInfoFilterTest, KeepsItsSelectionForTheNextInput)
{
  // Held by pointer so that the test can destroy the input while it is still attached.
  auto first = std::make_unique<FrameInfoModel>();
  filter.setInput(first.get());
  first->update(Rows({"Time=1", "Gain=2"}), 1, 1, 1);
  filter.removeFromFilter(QStringLiteral("Gain"));
  SignalLog log(&filter);
  // The filter has to notice the destruction by itself: input() turns null and inputChanged comes,
  // while the output keeps its last rows.
  first.reset();
  EXPECT_EQ(log.take(), (QStringList{"inputChanged"}));
  EXPECT_EQ(filter.input(), nullptr);
  EXPECT_EQ(Names(*filter.output()), (QStringList{"Time"}));

  input.update(Rows({"Gain=3", "Time=4", "Offset=5"}), 2, 2, 2);
  // This input got its frame before it was attached. The kept selection is applied to that frame
  // at once, so Time=4 shows without a further update, and the names not selected, Gain and
  // Offset, stay out.
  filter.setInput(&input);
  EXPECT_EQ(log.take(), (QStringList{"inputChanged"}));
  EXPECT_EQ(filter.output()->items(), Rows({"Time=4"}));
  EXPECT_EQ(filter.output()->frameNumber(), 2u);

  // Detaching on purpose empties the output and sets its frame number back to 0, unlike the
  // destruction above, which left the rows standing.
  filter.setInput(nullptr);
  EXPECT_EQ(filter.output()->rowCount(), 0);
  EXPECT_EQ(filter.output()->frameNumber(), 0u);
}

TEST_F(FrameInfoFilterTest, ResetWithoutInputSelectsAllAtTheFirstFrame)
{
  filter.unselectAll();
  // With no input there are no names to take, so the request to select all is only noted and
  // waits.
  filter.resetFilter();
  EXPECT_TRUE(filter.selectAllPending());
  input.update(Rows({"A=1"}), 0, 0, 0);
  filter.setInput(&input);
  // Attaching applies the (empty) selection; the next frame selects all.
  EXPECT_EQ(filter.output()->rowCount(), 0);
  // An update that arrives while attached settles the waiting request with that frame's own names,
  // so B, which the frame before did not have, is selected too.
  input.update(Rows({"A=1", "B=2"}), 0, 0, 0);
  EXPECT_EQ(Names(*filter.output()), (QStringList{"A", "B"}));
  EXPECT_FALSE(filter.selectAllPending());
}

// The selection written with a name twice keeps that name until its last
// copy is removed; adds and removes show at once in the output.
TEST_F(FrameInfoFilterTest, EditsKeepTheWrittenListAndItsLookupsTogether)
{
  filter.setInput(&input);
  input.update(Rows({"A=1", "B=2", "C=3"}), 0, 0, 0);
  // setFilter keeps the list as written, both copies of A included, so A takes two removals to go.
  filter.setFilter({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
  filter.removeFromFilter(QStringLiteral("A"));
  EXPECT_TRUE(filter.isInFilter(QStringLiteral("A")));
  EXPECT_EQ(Names(*filter.output()), (QStringList{"A", "B"}));
  filter.removeFromFilter(QStringLiteral("A"));
  EXPECT_FALSE(filter.isInFilter(QStringLiteral("A")));
  EXPECT_EQ(Names(*filter.output()), (QStringList{"B"}));
  // A is no longer selected, so this third removal must leave the list alone.
  filter.removeFromFilter(QStringLiteral("A"));
  EXPECT_EQ(filter.filter(), (QStringList{"B"}));

  filter.addToFilter(QStringLiteral("C"));
  // Adding skips a name that is already there, unlike setFilter, so the list becomes B, C and not
  // B, C, C.
  filter.addToFilter(QStringLiteral("C"));
  EXPECT_EQ(filter.filter(), (QStringList{"B", "C"}));
  EXPECT_EQ(Names(*filter.output()), (QStringList{"B", "C"}));
  filter.unselectAll();
  EXPECT_FALSE(filter.isInFilter(QStringLiteral("B")));
  EXPECT_EQ(filter.output()->rowCount(), 0);
  // Takes the names from the input's current frame, without waiting for the next one as a reset
  // with no input does.
  filter.selectAll();
  EXPECT_TRUE(filter.isInFilter(QStringLiteral("C")));
  EXPECT_EQ(Names(*filter.output()), (QStringList{"A", "B", "C"}));
}

// The filter's output follows one toggle with one row operation, and a view
// of it keeps every other field with its own value.
TEST_F(FrameInfoFilterTest, ATogglePassesOneRowOperationToTheOutput)
{
  QList<FrameInfoItem> rows;
  QStringList names;
  for (int i = 0; i < 50; ++i) {
    names.append(QStringLiteral("Field %1").arg(i));
    // The values are 0, 7, 14 and so on, all different, so a view whose rows slipped by one would
    // not compare equal.
    rows.append({names.last(), QString::number(i * 7), QStringLiteral("uint32"), QStringLiteral("counts")});
  }
  filter.setInput(&input);
  input.update(rows, 0, 0, 0);
  const CRowMirror view(*filter.output());
  // The first, a middle and the last row: at 0 no equal name precedes the toggled row, at 49 none
  // follows it.
  for (const int at : {0, 23, 49}) {
    SCOPED_TRACE(at);
    SignalLog log(filter.output());
    filter.removeFromFilter(names[at]);
    // One arg() fills both places of %1: for 23 the text is "rowsRemoved 23-23".
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("rowsRemoved %1-%1").arg(at), "updated", "namesChanged"}));
    QList<FrameInfoItem> without = rows;
    without.removeAt(at);
    EXPECT_EQ(view.rows(), without);
    // The row returns to its old place although its name was added to the selection anew, because
    // the output follows the input's order.
    filter.addToFilter(names[at]);
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("rowsInserted %1-%1").arg(at), "updated", "namesChanged"}));
    EXPECT_EQ(view.rows(), rows);
  }
}

} // namespace
} // namespace qor::ir
