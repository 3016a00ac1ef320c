// The editor's symbol tree over stand-in documents: the nodes built for
// documents, ROIs of each shape, frame information and functions; the
// symbols (quoted names, read back by the splitter and bound by the list);
// the word filter; expanding and collapsing; and rebuilds that hand the old
// nodes to deferred deletion.

#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "FakeMeasFuncContext.h"
#include "FakeMeasFuncDocuments.h"
#include "qorir/functions/ExpressionParser.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <vector>

namespace qor::ir {
namespace {

using Node = MeasFuncVariablesNodeModel;
using test::FakeDocument;
using test::FakeMeasFuncDocuments;

QStringList Names(std::initializer_list<const char*> names)
{
  QStringList list;
  for (const char* name : names)
    list.append(QString::fromUtf8(name));
  return list;
}

QList<Node*> AllNodes(const MeasFuncVariablesTreeModel& tree)
{
  QList<Node*> nodes;
  for (QObject* item : tree.nodes()->items())
    nodes.append(qobject_cast<Node*>(item));
  return nodes;
}

// One row per node: depth, name, symbol, and "+" for an expanded node, "-"
// for a collapsed one (nothing for leaves); with `visibleOnly` the hidden
// rows are left out.
QStringList Rows(const MeasFuncVariablesTreeModel& tree, bool visibleOnly = true)
{
  QStringList rows;
  for (const Node* node : AllNodes(tree)) {
    if (visibleOnly && !node->visible())
      continue;
    QString row = QString::number(node->depth()) + u' ' + node->name();
    if (!node->symbol().isEmpty())
      row += u' ' + node->symbol();
    if (node->expandable())
      row += node->expanded() ? QStringLiteral(" +") : QStringLiteral(" -");
    rows.append(row);
  }
  return rows;
}

Node* Find(const MeasFuncVariablesTreeModel& tree, const QString& name, int depth)
{
  for (Node* node : AllNodes(tree)) {
    if (node->name() == name && node->depth() == depth)
      return node;
  }
  return nullptr;
}

class MeasFuncVariablesTreeModelTest : public ::testing::Test
{
protected:
  MeasurementFunctionModel* create(const char* name, const char* expression = "1")
  {
    return list.createFunction(QString::fromUtf8(name), QColor(), QString::fromUtf8(expression), StandardUnit::Error);
  }
  FakeDocument* open(const QString& name)
  {
    FakeDocument* document = documents.add(name);
    list.watchDocument(document);
    return document;
  }
  // IR 1 with a rectangle Spot 1, a cursor Cross and the frame field
  // Counter; functions F1 and F2.
  void standardScene()
  {
    FakeDocument* ir1 = open(QStringLiteral("IR 1"));
    ir1->addRoi(QStringLiteral("Spot 1"), 1.0, 1);
    ir1->addRoi(QStringLiteral("Cross"), 1.0, 3);
    ir1->frameInfo.rows.append({QStringLiteral("Counter"), QStringLiteral("1"), QStringLiteral("int"), QString()});
    create("F1");
    create("F2");
    QCoreApplication::processEvents();
  }

  FakeMeasFuncDocuments documents;
  MeasurementFunctionsModel list{&documents};
  MeasFuncVariablesTreeModel tree;
};

TEST_F(MeasFuncVariablesTreeModelTest, EmptyTrees)
{
  EXPECT_EQ(tree.nodes()->size(), 0);
  tree.update();
  EXPECT_EQ(tree.nodes()->size(), 0);

  // A list without documents or functions.
  tree.setMeasurementFunctions(&list);
  EXPECT_EQ(tree.nodes()->size(), 0);

  // Only the edited function: no group.
  MeasurementFunctionModel* edited = create("Edited");
  tree.setEditFunction(edited);
  EXPECT_EQ(tree.nodes()->size(), 0);

  // One other function: the group and the function, hidden until expanded.
  create("Other \"one\"");
  EXPECT_EQ(Rows(tree, false), Names({"0 Measurement Functions -", "1 Other \"one\" meas[\"Other \\\"one\\\"\"]"}));
  EXPECT_EQ(Rows(tree), Names({"0 Measurement Functions -"}));

  // Without a list the tree stays empty whatever else is set.
  tree.setMeasurementFunctions(nullptr);
  EXPECT_EQ(tree.nodes()->size(), 0);
  tree.setFilter(QStringLiteral("x"));
  tree.setEditFunction(nullptr);
  EXPECT_EQ(tree.nodes()->size(), 0);
}

TEST_F(MeasFuncVariablesTreeModelTest, DocumentWithoutRois)
{
  open(QStringLiteral("IR 1"));
  tree.setMeasurementFunctions(&list);
  EXPECT_EQ(Rows(tree, false), Names({
                                   "0 IR 1 -",
                                   "1 Object Parameters -",
                                   "2 Emissivity doc[\"IR 1\"].objPar.emiss",
                                   "2 Distance doc[\"IR 1\"].objPar.dist",
                                   "2 Reflected Temperature doc[\"IR 1\"].objPar.reflTemp",
                                   "2 Atmospheric Temperature doc[\"IR 1\"].objPar.atmTemp",
                                   "2 Atmospheric Transmission doc[\"IR 1\"].objPar.atmtrans",
                                   "2 Relative Humidity doc[\"IR 1\"].objPar.relhum",
                                   "2 Ext Optics Temperature doc[\"IR 1\"].objPar.extopttemp",
                                   "2 Ext Optics Transmission doc[\"IR 1\"].objPar.extopttrans",
                                   "1 Region of Interest -",
                                   "1 Frame Info -",
                               }));
  EXPECT_EQ(Rows(tree), Names({"0 IR 1 -"}));
  // Parents: the group's children list and parent node.
  Node* group = Find(tree, QStringLiteral("Object Parameters"), 1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->children()->size(), 8);
  EXPECT_EQ(group->parentNode(), Find(tree, QStringLiteral("IR 1"), 0));
  EXPECT_EQ(group->parent(), group->parentNode());
  EXPECT_EQ(Find(tree, QStringLiteral("Region of Interest"), 1)->children()->size(), 0);
}

TEST_F(MeasFuncVariablesTreeModelTest, StatisticsByRoiShape)
{
  const QStringList areas = Names({"Mean", "Minimum", "Minimum X Position", "Minimum Y Position", "Maximum",
                                   "Maximum X Position", "Maximum Y Position", "Sum", "Center", "Center X Position",
                                   "Center Y Position", "Standard Deviation", "Number of Pixels"});
  const QStringList points = Names({"Value", "X Position", "Y Position", "Area", "Emissivity", "Distance"});
  const QStringList rectangle = areas + Names({"Area", "Single Pixel Area", "Emissivity", "Distance"});
  const QStringList line = areas + Names({"Length", "Area", "Single Pixel Area", "Emissivity", "Distance"});
  const QStringList isotherm =
      areas + Names({"Isotherm Min", "Isotherm Max", "Area", "Single Pixel Area", "Emissivity", "Distance"});
  const struct
  {
    int32_t type;
    const QStringList& leaves;
  } cases[] = {
      {0, rectangle}, {1, rectangle}, {2, line},    {3, points},      {4, line},
      {5, rectangle}, {7, isotherm},  {11, points}, {100, rectangle},
  };
  FakeDocument* document = open(QStringLiteral("D"));
  for (const auto& row : cases)
    document->addRoi(QStringLiteral("R%1").arg(row.type), 1.0, row.type);
  tree.setMeasurementFunctions(&list);
  for (const auto& row : cases) {
    const Node* roi = Find(tree, QStringLiteral("R%1").arg(row.type), 2);
    ASSERT_NE(roi, nullptr) << row.type;
    QStringList leaves;
    for (QObject* child : roi->children()->items()) {
      const auto* leaf = qobject_cast<Node*>(child);
      leaves.append(leaf->name());
      EXPECT_EQ(leaf->depth(), 3);
      EXPECT_FALSE(leaf->expandable());
      // Every offered symbol binds.
      EXPECT_TRUE(list.isValidSymbolName(leaf->symbol())) << leaf->symbol().toStdString();
    }
    EXPECT_EQ(leaves, row.leaves) << row.type;
  }
}

// Names from files go into symbols quoted and substituted once, and read
// back unchanged.
TEST_F(MeasFuncVariablesTreeModelTest, SymbolsQuoteNames)
{
  const QString documentName = QStringLiteral("IR \"1\" %2 ' \\");
  const QString roiName = QStringLiteral("%1 <b>spot</b>\t]");
  const QString key = QStringLiteral("Key\r\n%1");
  FakeDocument* document = open(documentName);
  document->addRoi(roiName, 1.0, 3);
  document->frameInfo.rows.append({key, QStringLiteral("7"), QStringLiteral("int"), QString()});
  create("%1 and %2");
  tree.setMeasurementFunctions(&list);

  const Node* value = Find(tree, QStringLiteral("Value"), 3);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->symbol(), QStringLiteral("doc[\"IR \\\"1\\\" %2 \\' \\\\\"].roi[\"%1 <b>spot</b>\\t]\"].value"));
  EXPECT_EQ(Find(tree, roiName, 2)->name(), roiName);

  int leaves = 0;
  for (const Node* node : AllNodes(tree)) {
    if (node->symbol().isEmpty())
      continue;
    ++leaves;
    SSymbolParts parts;
    ASSERT_TRUE(splitSymbol(node->symbol(), parts)) << node->symbol().toStdString();
    if (parts.kind == QStringLiteral("meas")) {
      EXPECT_EQ(parts.name, QStringLiteral("%1 and %2"));
    } else {
      EXPECT_EQ(parts.document, documentName);
      if (parts.kind == QStringLiteral("roi")) {
        EXPECT_EQ(parts.roi, roiName);
      }
      if (parts.kind == QStringLiteral("frameInfo")) {
        EXPECT_EQ(parts.name, key);
      }
    }
    uint32_t root = 0;
    ExpressionParser parser;
    EXPECT_TRUE(parser.parse(node->symbol(), root)) << node->symbol().toStdString();
    EXPECT_TRUE(list.isValidSymbolName(node->symbol())) << node->symbol().toStdString();
  }
  EXPECT_EQ(leaves, 8 + 6 + 1 + 1);
}

TEST_F(MeasFuncVariablesTreeModelTest, EditFunctionIsNotOffered)
{
  MeasurementFunctionModel* f1 = create("F1");
  create("F2");
  tree.setMeasurementFunctions(&list);
  QSignalSpy spy(&tree, &MeasFuncVariablesTreeModel::editFunctionChanged);
  tree.setEditFunction(f1);
  tree.setEditFunction(f1);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(Rows(tree, false), Names({"0 Measurement Functions -", "1 F2 meas[\"F2\"]"}));
}

TEST_F(MeasFuncVariablesTreeModelTest, Filter)
{
  standardScene();
  tree.setMeasurementFunctions(&list);
  const struct
  {
    const char* filter;
    QStringList rows;
  } cases[] = {
      {"emiss", Names({"0 IR 1 +", "1 Object Parameters +", "2 Emissivity doc[\"IR 1\"].objPar.emiss",
                       "1 Region of Interest +", "2 Spot 1 +", "3 Emissivity doc[\"IR 1\"].roi[\"Spot 1\"].emiss",
                       "2 Cross +", "3 Emissivity doc[\"IR 1\"].roi[\"Cross\"].emiss"})},
      {"region  mean",
       Names({"0 IR 1 +", "1 Region of Interest +", "2 Spot 1 +", "3 Mean doc[\"IR 1\"].roi[\"Spot 1\"].mean"})},
      {"MEAN",
       Names({"0 IR 1 +", "1 Region of Interest +", "2 Spot 1 +", "3 Mean doc[\"IR 1\"].roi[\"Spot 1\"].mean"})},
      {"f1", Names({"0 Measurement Functions +", "1 F1 meas[\"F1\"]"})},
      {"cross", Names({"0 IR 1 +", "1 Region of Interest +", "2 Cross +", "3 Value doc[\"IR 1\"].roi[\"Cross\"].value",
                       "3 X Position doc[\"IR 1\"].roi[\"Cross\"].x", "3 Y Position doc[\"IR 1\"].roi[\"Cross\"].y",
                       "3 Area doc[\"IR 1\"].roi[\"Cross\"].area", "3 Emissivity doc[\"IR 1\"].roi[\"Cross\"].emiss",
                       "3 Distance doc[\"IR 1\"].roi[\"Cross\"].dist"})},
      {"nowhere", {}},
      // Only spaces separate words: a tab is part of the word.
      {"region\tmean", {}},
  };
  for (const auto& row : cases) {
    tree.setFilter(QString::fromUtf8(row.filter));
    EXPECT_EQ(Rows(tree), row.rows) << row.filter;
  }

  // Spaces only: no words, so every node shows and every inner node opens.
  tree.setFilter(QStringLiteral("   "));
  const QStringList all = Rows(tree, false);
  EXPECT_EQ(Rows(tree), all);
  for (const Node* node : AllNodes(tree))
    EXPECT_EQ(node->expanded(), node->expandable());
  EXPECT_EQ(all.size(), 1 + 9 + 1 + 1 + 17 + 1 + 6 + 2 + 1 + 2);
}

TEST_F(MeasFuncVariablesTreeModelTest, FilterSignals)
{
  standardScene();
  tree.setMeasurementFunctions(&list);
  QSignalSpy filterChanged(&tree, &MeasFuncVariablesTreeModel::filterChanged);
  const QObject* first = tree.nodes()->at(0);
  tree.setFilter(QString());
  EXPECT_EQ(filterChanged.count(), 0);
  EXPECT_EQ(tree.nodes()->at(0), first);
  tree.setFilter(QStringLiteral("mean"));
  tree.setFilter(QStringLiteral("mean"));
  EXPECT_EQ(filterChanged.count(), 1);
  EXPECT_NE(tree.nodes()->at(0), first);
}

TEST_F(MeasFuncVariablesTreeModelTest, ExpandAndCollapse)
{
  standardScene();
  tree.setMeasurementFunctions(&list);
  Node* document = Find(tree, QStringLiteral("IR 1"), 0);
  Node* rois = Find(tree, QStringLiteral("Region of Interest"), 1);
  Node* spot = Find(tree, QStringLiteral("Spot 1"), 2);
  QSignalSpy expanded(document, &Node::expandedChanged);
  QSignalSpy roisVisible(rois, &Node::visibleChanged);

  document->setExpanded(true);
  document->setExpanded(true);
  EXPECT_EQ(expanded.count(), 1);
  EXPECT_EQ(roisVisible.count(), 1);
  EXPECT_EQ(Rows(tree).mid(0, 4),
            Names({"0 IR 1 +", "1 Object Parameters -", "1 Region of Interest -", "1 Frame Info -"}));
  rois->setExpanded(true);
  spot->setExpanded(true);
  EXPECT_EQ(Rows(tree).size(), 4 + 2 + 17 + 1);

  // Collapsing the group hides the ROIs and their leaves; opening it again
  // shows the still expanded ROI's leaves too.
  rois->setExpanded(false);
  EXPECT_EQ(Rows(tree).size(), 4 + 1);
  EXPECT_TRUE(spot->expanded());
  rois->setExpanded(true);
  EXPECT_EQ(Rows(tree).size(), 4 + 2 + 17 + 1);
  // Collapsing the document hides everything below it.
  document->setExpanded(false);
  EXPECT_EQ(Rows(tree), Names({"0 IR 1 -", "0 Measurement Functions -"}));

  // After a filter, reopening shows only what passed it.
  tree.setFilter(QStringLiteral("mean"));
  rois = Find(tree, QStringLiteral("Region of Interest"), 1);
  rois->setExpanded(false);
  EXPECT_EQ(Rows(tree), Names({"0 IR 1 +", "1 Region of Interest -"}));
  rois->setExpanded(true);
  EXPECT_EQ(Rows(tree),
            Names({"0 IR 1 +", "1 Region of Interest +", "2 Spot 1 +", "3 Mean doc[\"IR 1\"].roi[\"Spot 1\"].mean"}));
}

// The shown list is the visible nodes in the tree's order after every
// change, and an expansion or collapse touches only the rows below the node.
TEST_F(MeasFuncVariablesTreeModelTest, ShownNodesFollowVisibility)
{
  standardScene();
  open(QStringLiteral("IR 2"))->addRoi(QStringLiteral("Line A"), 1.0, 2);
  QCoreApplication::processEvents();
  tree.setMeasurementFunctions(&list);
  // As vectors: comparing two empty QLists trips the undefined-behaviour
  // sanitizer in Qt 6.4.
  const auto rows = [](const QList<QObject*>& items) { return std::vector<QObject*>(items.begin(), items.end()); };
  const auto visibleNodes = [this] {
    std::vector<QObject*> visible;
    for (Node* node : AllNodes(tree)) {
      if (node->visible())
        visible.push_back(node);
    }
    return visible;
  };
  const auto node = [this](const char* name, int depth, int nth = 0) {
    Node* found = nullptr;
    for (Node* at : AllNodes(tree)) {
      if (at->name() == QString::fromUtf8(name) && at->depth() == depth && nth-- == 0) {
        found = at;
        break;
      }
    }
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  ObjectListModel* shown = tree.shownNodes();
  EXPECT_EQ(rows(shown->items()), visibleNodes());
  EXPECT_EQ(shown->size(), 3);

  const struct
  {
    const char* name;
    int depth;
    int nth;
    bool expanded;
    // Whether the Cross's "Value" shows after the step (-1: not checked).
    int crossValueShown = -1;
  } steps[] = {
      {"IR 1", 0, 0, true},
      {"Region of Interest", 1, 0, true},
      {"Spot 1", 2, 0, true},
      {"IR 2", 0, 0, true},
      {"Region of Interest", 1, 1, true},
      {"Line A", 2, 0, true},
      // Collapsing a group above open ones, and opening it again.
      {"Region of Interest", 1, 0, false},
      {"Region of Interest", 1, 0, true},
      {"IR 1", 0, 0, false},
      // A node below a closed one opens, but nothing of it shows until its
      // ancestors do.
      {"Cross", 2, 0, true, 0},
      {"IR 1", 0, 0, true, 1},
      {"Measurement Functions", 0, 0, true},
      {"IR 2", 0, 0, false},
  };
  for (const auto& step : steps) {
    Node* at = node(step.name, step.depth, step.nth);
    if (at == nullptr)
      continue;
    const int ownRow = static_cast<int>(shown->items().indexOf(at));
    QSignalSpy inserted(shown, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(shown, &QAbstractItemModel::rowsRemoved);
    at->setExpanded(step.expanded);
    EXPECT_EQ(rows(shown->items()), visibleNodes()) << step.name << ' ' << step.expanded;
    if (step.crossValueShown >= 0) {
      EXPECT_EQ(node("Value", 3)->visible(), step.crossValueShown == 1) << step.name;
    }
    EXPECT_EQ(shown->items().indexOf(at), ownRow) << step.name;
    EXPECT_LE(inserted.count(), step.expanded ? 1 : 0) << step.name;
    EXPECT_LE(removed.count(), step.expanded ? 0 : 1) << step.name;
    for (const QList<QVariant>& change : inserted)
      EXPECT_GT(change.at(1).toInt(), ownRow) << step.name;
    for (const QList<QVariant>& change : removed)
      EXPECT_GT(change.at(1).toInt(), ownRow) << step.name;
  }

  // Rebuilds: filtered, open everywhere, back to closed.
  for (const char* filter : {"mean", "   ", "nowhere", ""}) {
    tree.setFilter(QString::fromUtf8(filter));
    EXPECT_EQ(rows(shown->items()), visibleNodes()) << filter;
  }
  tree.setFilter(QStringLiteral("spot"));
  const QStringList filtered = Rows(tree);
  node("Spot 1", 2)->setExpanded(false);
  EXPECT_EQ(rows(shown->items()), visibleNodes());
  node("Spot 1", 2)->setExpanded(true);
  EXPECT_EQ(Rows(tree), filtered);
  EXPECT_EQ(rows(shown->items()), visibleNodes());

  // A node the tree has let go of no longer reaches the shown list.
  Node* old = node("IR 1", 0);
  tree.setFilter(QString());
  const QList<QObject*> after = shown->items();
  old->setExpanded(!old->expanded());
  EXPECT_EQ(rows(shown->items()), rows(after));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each name once, in the tree's order, hidden nodes' names included.
TEST_F(MeasFuncVariablesTreeModelTest, NamesForMeasuring)
{
  standardScene();
  tree.setMeasurementFunctions(&list);
  const QStringList names = tree.names();
  QStringList expected;
  for (const Node* node : AllNodes(tree)) {
    if (!expected.contains(node->name()))
      expected.append(node->name());
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names.mid(0, 3), Names({"IR 1", "Object Parameters", "Emissivity"}));
  EXPECT_TRUE(names.contains(QStringLiteral("Counter")));
  EXPECT_EQ(names.count(QStringLiteral("Emissivity")), 1);
  EXPECT_EQ(names.last(), QStringLiteral("F2"));
}

TEST_F(MeasFuncVariablesTreeModelTest, RebuildsFollowTheList)
{
  standardScene();
  tree.setMeasurementFunctions(&list);
  QPointer<QObject> old = tree.nodes()->at(0);
  QPointer<QObject> oldLeaf = tree.nodes()->at(3);
  const int before = tree.nodes()->size();

  // The list announces new names: the tree rebuilds.
  list.removeFunction(list.getByName(QStringLiteral("F2")));
  EXPECT_EQ(tree.nodes()->size(), before - 1);
  // Old nodes live until deferred deletes run.
  EXPECT_FALSE(old.isNull());
  EXPECT_FALSE(oldLeaf.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  EXPECT_TRUE(oldLeaf.isNull());

  // Many rebuilds, with and without a filter, with and without flushing.
  for (int i = 0; i < 20; ++i) {
    tree.setFilter(i % 2 == 0 ? QStringLiteral("spot") : QString());
    Find(tree, QStringLiteral("IR 1"), 0)->setExpanded(i % 3 == 0);
    if (i % 4 == 0)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Another list: the old one no longer rebuilds the tree.
  MeasurementFunctionsModel other(&documents);
  tree.setMeasurementFunctions(&other);
  const QObject* first = tree.nodes()->at(0);
  create("F3");
  EXPECT_EQ(tree.nodes()->at(0), first);
  other.createFunction(QStringLiteral("G"), QColor(), QString(), StandardUnit::Error);
  EXPECT_NE(tree.nodes()->at(0), first);
}

} // namespace
} // namespace qor::ir
