/*
 * Exercises the string, double and float list models: edits, searches, roles, whole-list writes
 * and use from QML. The two numeric models run through the same typed tests, where NumericList
 * maps one set of names to the members of each model. Spies are made from signal signatures, so a
 * test can take the name of the list signal from those traits. They are mostly attached after the
 * starting values are set, which keeps the expected counts to the calls under test.
 */
#include "qorui/lists/ValueListModels.h"
#include "qorui/QoruiLibrary.h"
#include "qorui/tests/ModelTester.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace {

// A spy on a signal named by its signature, "sizeChanged()".
std::unique_ptr<QSignalSpy> Spy(QObject* object, const char* signature)
{
  // Qt's SIGNAL macro puts the code "2" in front of a signature, and the spy expects that form:
  // "sizeChanged()" becomes "2sizeChanged()". The temporary byte array lives until the spy has
  // been constructed.
  return std::make_unique<QSignalSpy>(object, (QByteArray("2") + signature).constData());
}

TEST(StringListModelTest, EditsKeepTheModelConsistent)
{
  StringListModel list;
  ModelTester tester(&list);
  const auto inserted = Spy(&list, "rowsInserted(QModelIndex,int,int)");
  const auto removed = Spy(&list, "rowsRemoved(QModelIndex,int,int)");
  const auto sizes = Spy(&list, "sizeChanged()");

  list.append(QStringLiteral("b"));
  list.prepend(QStringLiteral("a"));
  list.insertAt(9, QStringLiteral("d")); // beyond the end: appended
  list.insertAt(2, QStringLiteral("c"));
  // The list grows as b, then a b, then a b d, and the last insertion puts c at row 2 in front of
  // d.
  EXPECT_EQ(list.stringList(), QStringList({"a", "b", "c", "d"}));
  EXPECT_EQ(list.size(), 4);
  EXPECT_EQ(inserted->count(), 4);
  EXPECT_EQ(sizes->count(), 4);

  list.removeAt(0);
  EXPECT_EQ(list.stringList(), QStringList({"b", "c", "d"}));
  EXPECT_EQ(removed->count(), 1);
  // Four insertions and one removal, each with one size signal.
  EXPECT_EQ(sizes->count(), 5);
  EXPECT_EQ(list.at(1), "c");
}

TEST(StringListModelTest, SearchesAreExactAndRemoveTheFirstMatch)
{
  StringListModel list;
  ModelTester tester(&list);
  list.setStringList({"a", "b", "b"});
  const auto removed = Spy(&list, "rowsRemoved(QModelIndex,int,int)");
  const auto sizes = Spy(&list, "sizeChanged()");

  // The comparison is case-sensitive, so "B" matches nothing and the failed removal stays silent.
  EXPECT_FALSE(list.remove(QStringLiteral("B")));
  EXPECT_EQ(sizes->count(), 0);
  EXPECT_TRUE(list.remove(QStringLiteral("b")));
  EXPECT_EQ(list.stringList(), QStringList({"a", "b"}));
  ASSERT_EQ(removed->count(), 1);
  // The remaining strings would be the same whichever "b" went; only the row in the notification
  // shows that it was the first.
  EXPECT_EQ(removed->at(0).at(1).toInt(), 1);
  EXPECT_EQ(sizes->count(), 1);

  EXPECT_TRUE(list.contains(QStringLiteral("a")));
  EXPECT_FALSE(list.contains(QStringLiteral("A")));
  EXPECT_EQ(list.indexOf(QStringLiteral("b")), 1);
  EXPECT_EQ(list.indexOf(QStringLiteral("z")), -1);
}

TEST(StringListModelTest, ShowsItsValuesUnderTheDisplayAndEditRolesOnly)
{
  StringListModel list;
  list.setStringList({"x"});
  const QModelIndex index = list.index(0);
  EXPECT_EQ(list.data(index, Qt::DisplayRole).toString(), "x");
  EXPECT_EQ(list.data(index, Qt::EditRole).toString(), "x");
  // A role the list doesn't serve gives an invalid QVariant rather than an empty string.
  EXPECT_FALSE(list.data(index, Qt::UserRole + 1).isValid());
  const QHash<int, QByteArray> roles = list.roleNames();
  ASSERT_EQ(roles.size(), 1);
  // Delegates read the value under this name, as the Repeater in the QML test at the end does.
  EXPECT_EQ(roles.value(Qt::DisplayRole), "modelData");
}

// The two numeric lists share their design; each case runs on both.
template <class Model>
struct NumericList;

// Gives the typed tests one set of names for members that are called differently in each model. A
// further numeric list needs a specialisation like this and an entry in NumericModels.
template <>
struct NumericList<DoubleListModel>
{
  using Value = double;
  // The list signal is kept in two forms: as text for Spy and as a member pointer for
  // QObject::connect.
  static constexpr const char* kListSignal = "doubleListChanged()";
  static constexpr auto ListChanged = &DoubleListModel::doubleListChanged;
  static QList<double> Values(const DoubleListModel& m) { return m.doubleList(); }
  static void SetValues(DoubleListModel& m, const QList<double>& v) { m.setDoubleList(v); }
};

template <>
struct NumericList<FloatListModel>
{
  using Value = float;
  static constexpr const char* kListSignal = "floatListChanged()";
  static constexpr auto ListChanged = &FloatListModel::floatListChanged;
  static QList<float> Values(const FloatListModel& m) { return m.floatList(); }
  static void SetValues(FloatListModel& m, const QList<float>& v) { m.setFloatList(v); }
};

// The fixture holds no state; it only passes the traits and the matching QList type on to the
// tests, so an expected list is built with the element type of the model.
template <class Model>
class NumericListModelTest : public ::testing::Test
{
protected:
  using Traits = NumericList<Model>;
  using Values = QList<typename Traits::Value>;
};

using NumericModels = ::testing::Types<DoubleListModel, FloatListModel>;
TYPED_TEST_SUITE(NumericListModelTest, NumericModels);

TYPED_TEST(NumericListModelTest, EditsSignalTheSizeAndThenTheList)
{
  using Traits = typename TestFixture::Traits;
  TypeParam list;
  ModelTester tester(&list);
  QStringList order;
  // Both handlers write to the same list, which records the order between the two signals; two
  // separate spies would only give counts.
  QObject::connect(&list, &ValueListModel::sizeChanged, [&] { order << QStringLiteral("size"); });
  QObject::connect(&list, Traits::ListChanged, [&] { order << QStringLiteral("list"); });

  list.append(2);
  list.prepend(1);
  list.insertAt(9, 4); // beyond the end: appended
  list.insertAt(2, 3);
  list.removeAt(3);
  // The steps give 2, then 1 2, then 1 2 4, then 1 2 3 4, and removeAt(3) drops the 4.
  EXPECT_EQ(Traits::Values(list), (typename TestFixture::Values{1, 2, 3}));
  EXPECT_EQ(list.at(2), 3);
  QStringList expected;
  // One pair for each of the five edits, with the size first.
  for (int i = 0; i < 5; ++i)
    expected << QStringLiteral("size") << QStringLiteral("list");
  EXPECT_EQ(order, expected);
}

TYPED_TEST(NumericListModelTest, WholeListWritesAndEmptyingReset)
{
  using Traits = typename TestFixture::Traits;
  TypeParam list;
  ModelTester tester(&list);
  const auto resets = Spy(&list, "modelReset()");
  const auto sizes = Spy(&list, "sizeChanged()");
  const auto lists = Spy(&list, Traits::kListSignal);

  Traits::SetValues(list, {1, 2, 3, 4});
  EXPECT_EQ(list.size(), 4);
  EXPECT_EQ(resets->count(), 1);
  list.removeAll();
  list.removeAll(); // already empty: still a reset and the signals
  EXPECT_EQ(list.size(), 0);
  // One reset from the whole-list write and two from removeAll. Unlike the object list, these
  // models also signal when an empty list is emptied.
  EXPECT_EQ(resets->count(), 3);
  EXPECT_EQ(sizes->count(), 3);
  EXPECT_EQ(lists->count(), 3);
}

TYPED_TEST(NumericListModelTest, SetDataConvertsForTheValueRolesOnly)
{
  using Traits = typename TestFixture::Traits;
  TypeParam list;
  ModelTester tester(&list);
  // Set before the spies are made, so the reset and its signals stay out of the counts.
  Traits::SetValues(list, {1, 7});
  const auto changed = Spy(&list, "dataChanged(QModelIndex,QModelIndex,QList<int>)");
  const auto sizes = Spy(&list, "sizeChanged()");
  const auto lists = Spy(&list, Traits::kListSignal);

  EXPECT_TRUE(list.setData(list.index(0), QStringLiteral("2.5"), Qt::EditRole));
  // 2.5 has an exact binary form, so the comparison holds for float as well as double.
  EXPECT_EQ(list.at(0), 2.5);
  // A refused role returns false and leaves the 7 in place.
  EXPECT_FALSE(list.setData(list.index(1), 9.0, Qt::UserRole + 1));
  EXPECT_EQ(list.at(1), 7);
  // Text that can't be converted is not refused: the call succeeds and stores 0, which is why this
  // write counts in the signals below.
  EXPECT_TRUE(list.setData(list.index(1), QStringLiteral("not a number"), Qt::DisplayRole));
  EXPECT_EQ(list.at(1), 0);
  // Of the three writes two were accepted; each sends dataChanged and the list signal, but not
  // sizeChanged, since no row came or went.
  EXPECT_EQ(changed->count(), 2);
  EXPECT_EQ(lists->count(), 2);
  EXPECT_EQ(sizes->count(), 0);
  EXPECT_EQ(list.data(list.index(0), Qt::EditRole), list.data(list.index(0), Qt::DisplayRole));
  EXPECT_FALSE(list.data(list.index(0), Qt::UserRole + 1).isValid());
}

TEST(ValueListModelsTest, ViewsCreateAndFillThem)
{
  initQoruiLibrary(nullptr);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\n"
                    "import com.zylo.qorui\n"
                    "Item {\n"
                    "  property StringListModel texts: StringListModel { stringList: [\"a\", \"b\"] }\n"
                    "  property DoubleListModel doubles: DoubleListModel { doubleList: [0.5, 1.5] }\n"
                    "  property FloatListModel floats: FloatListModel { floatList: [2.5] }\n"
                    "  property real sum: doubles.at(0) + doubles.at(1) + floats.at(0)\n"
                    "  Repeater { id: repeater; model: texts; Item { property string text: modelData } }\n"
                    "  property string second: repeater.count === 2 ? repeater.itemAt(1).text : \"\"\n"
                    "}\n",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  // 0.5 + 1.5 + 2.5; all three values are exact in binary, so no tolerance is needed.
  EXPECT_EQ(root->property("sum").toDouble(), 4.5);
  // The Repeater creates one delegate for each string, and its second delegate received "b"
  // through modelData.
  EXPECT_EQ(root->property("second").toString(), "b");
}

} // namespace
