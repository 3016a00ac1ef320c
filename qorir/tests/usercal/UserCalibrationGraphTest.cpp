// Calibration graphs: the series each kind of curve computes, the curves a
// graph offers and the axes it derives, which curves a calibration change
// refreshes, the graph view it configures, its copy, the default graphs of
// the pages and the comma-separated file.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>

#include <cmath>
#include <map>
#include <set>

namespace qor::ir::test {
namespace {

using Item = UserCalibrationGraphItem;

// A graph view as far as the graphs use it: the properties they write land
// as dynamic properties, the line items are plain objects.
class FakeGraphView : public QQuickItem
{
  Q_OBJECT

public:
  Q_INVOKABLE void removeAllItems()
  {
    qDeleteAll(lines);
    lines.clear();
    ++removals;
  }
  Q_INVOKABLE QObject* addLineItem(QObject* reference)
  {
    auto* line = new QObject(this);
    line->setProperty("ref", QVariant::fromValue(reference));
    lines.push_back(line);
    return line;
  }

  std::vector<QObject*> lines;
  int removals = 0;
};

class UserCalibrationGraphTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearCalibrationSettings(); }
  void TearDown() override
  {
    graphs.clear();
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Page 0 with four points and the RBF fit as asked, page 1 with three,
  // page 2 with one (too few for its order-1 fit).
  void load(bool rbf = false, bool withModtran = true)
  {
    CVemkFile calibration =
        MakeCalibration({LinearPage({20, 40, 60, 80}), LinearPage({10, 30, 50}), LinearPage({25})});
    model = std::make_unique<UserCalibrationModel>();
    ASSERT_TRUE(model->load(folder.writeCal("c.cal", calibration)));
    // The RBF switch is the editor's, not the file's.
    model->calibration().GetPage(0)->SetPlanckFit(rbf);
    if (withModtran) {
      folder.writeText("m.tp7", ModtranFile());
      model->setModtranFile(folder.url("m.tp7"), true, true);
    }
    folder.writeText("lens.filter.txt", ResponseFile(2.5, 5.5, 0.8));
    ASSERT_NE(model->addAdditionalResponse(folder.url("lens.filter.txt")), nullptr);
  }
  UserCalibrationGraph* graph()
  {
    graphs.push_back(std::make_unique<UserCalibrationGraph>());
    graphs.back()->setCal(model.get());
    return graphs.back().get();
  }
  static std::vector<std::pair<int, int>> kinds(const ObjectListModel* list)
  {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < list->size(); ++i) {
      const auto* item = qobject_cast<const Item*>(list->at(i));
      out.emplace_back(int(item->type()), item->index());
    }
    return out;
  }
  std::size_t gridSize() const { return model->calibration().spectralResponse.gridWavelength.size(); }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
  std::vector<std::unique_ptr<UserCalibrationGraph>> graphs;
};

TEST_F(UserCalibrationGraphTest, SeriesLengthOfEveryKind)
{
  load(true);
  const std::size_t grid = gridSize();
  ASSERT_GT(grid, 2u);
  const std::size_t lookup = model->calibration().GetPage(0)->lookupRadiance.size();
  ASSERT_EQ(lookup, 101u);
  struct SCase
  {
    Item::EITEM_TYPE type;
    int index;
    std::size_t length;
  };
  const SCase cases[] = {
      {Item::TYPE_PLANCK, 0, grid},
      {Item::TYPE_PLANCK_FINAL, 0, grid},
      {Item::TYPE_COUNTS_VS_RADIANCE, 0, 4},
      {Item::TYPE_COUNTS_VS_RADIANCE, 1, 3},
      {Item::TYPE_COUNTS_VS_RADIANCE, 7, 0}, // no such page
      {Item::TYPE_COUNTS_VS_RADIANCE_FIT, 0, 1000},
      {Item::TYPE_RADIANCE_VS_TEMPERATURE, 0, lookup},
      {Item::TYPE_RADIANCE_VS_TEMPERATURE_FIT, 0, lookup},
      {Item::TYPE_RADIANCE_VS_TEMPERATURE_RBF, 0, lookup},
      {Item::TYPE_COUNTS_VS_TEMPERATURE, 0, 4},
      {Item::TYPE_COUNTS_VS_TEMPERATURE_FIT, 0, 1000},
      {Item::TYPE_COUNTS_VS_TEMPERATURE_RBF, 0, 1000},
      {Item::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP, 0, 1000},
      {Item::TYPE_SPECTRAL_RESPONSE, 0, grid},
      {Item::TYPE_SPECTRAL_RESPONSE_FINAL, 0, grid},
      {Item::TYPE_MODTRAN_PATH_TERMAL, 0, grid},
      {Item::TYPE_MODTRAN_TOTAL_TRANS, 0, grid},
      {Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE, 0, grid},
      {Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE, 1, 0},
      {Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE, -1, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.type << " index " << c.index);
    Item item;
    item.setCal(model.get());
    item.setType(c.type);
    item.setIndex(c.index);
    QSignalSpy xUpdated(item.xAxisData(), &QtTypedBuffer::updated);
    item.updateData();
    EXPECT_EQ(item.xAxisData()->size(), c.length);
    EXPECT_EQ(item.yAxisData()->size(), c.length);
    EXPECT_EQ(xUpdated.count(), 1);
    EXPECT_EQ(item.xAxisData()->type(), QtTypedBuffer::TYPE_FLT64);
  }
}

TEST_F(UserCalibrationGraphTest, SeriesValues)
{
  load();
  const auto series = [this](Item::EITEM_TYPE type, int index = 0) {
    auto item = std::make_unique<Item>();
    item->setCal(model.get());
    item->setType(type);
    item->setIndex(index);
    item->updateData();
    return item;
  };
  const CVemkFile::SCalPage& page = *model->calibration().GetPage(0);

  // Points: counts against radiance, in point order.
  auto points = series(Item::TYPE_COUNTS_VS_RADIANCE);
  for (uint i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(points->xAxisData()->getAt(i), page.points[i]->measurement);
    EXPECT_DOUBLE_EQ(points->yAxisData()->getAt(i), page.points[i]->radiance);
  }
  // The fit runs from the first to the last point's counts, the last exactly.
  auto fit = series(Item::TYPE_COUNTS_VS_RADIANCE_FIT);
  EXPECT_EQ(fit->xAxisData()->getAt(0), page.points.front()->measurement);
  EXPECT_EQ(fit->xAxisData()->getAt(999), page.points.back()->measurement);
  EXPECT_NEAR(fit->yAxisData()->getAt(999), page.points.back()->radiance, 1e-9);

  // Planck at 30 C, emissivity 1, at the first wavelength.
  auto planck = series(Item::TYPE_PLANCK);
  const double lambda = planck->xAxisData()->getAt(0);
  EXPECT_NEAR(planck->yAxisData()->getAt(0),
              11910.06 / std::pow(lambda, 5) / (std::exp(14388.3 / (lambda * 303.15)) - 1.0), 1e-12);

  // Switched off, path thermal is all zeros and total transmission all ones.
  model->setModtranFile(folder.url("m.tp7"), false, false);
  for (auto [type, value] : {std::pair{Item::TYPE_MODTRAN_PATH_TERMAL, 0.0}, {Item::TYPE_MODTRAN_TOTAL_TRANS, 1.0}}) {
    auto item = series(type);
    ASSERT_GT(item->yAxisData()->size(), 0u);
    for (uint i = 0; i < item->yAxisData()->size(); ++i)
      ASSERT_EQ(item->yAxisData()->getAt(i), value) << "kind " << type;
  }

  // By lookup: counts whose radiance lies outside the table are gaps, the
  // others temperatures within the table's range.
  model->pageAt(0)->setLookupAutoRange(false);
  model->pageAt(0)->setLookupStart(30.0);
  model->pageAt(0)->setLookupEnd(70.0);
  auto lut = series(Item::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP);
  ASSERT_EQ(lut->yAxisData()->size(), 1000u);
  EXPECT_TRUE(std::isnan(lut->yAxisData()->getAt(0)));   // 20 C
  EXPECT_TRUE(std::isnan(lut->yAxisData()->getAt(999))); // 80 C
  const double middle = lut->yAxisData()->getAt(500);
  EXPECT_GT(middle, 30.0);
  EXPECT_LT(middle, 70.0);

  // A page without enabled points has empty fit series.
  for (const auto& point : model->calibration().GetPage(1)->points)
    point->SetEnabled(false, true);
  EXPECT_EQ(series(Item::TYPE_COUNTS_VS_RADIANCE_FIT, 1)->xAxisData()->size(), 0u);
}

TEST_F(UserCalibrationGraphTest, DefaultNames)
{
  load();
  struct SCase
  {
    Item::EITEM_TYPE type;
    int index;
    double temperature;
    double emissivity;
    const char* name;
  };
  const SCase cases[] = {
      {Item::TYPE_PLANCK, 0, 30.0, 1.0, "Planck (30.0C 1.00)"},
      {Item::TYPE_PLANCK_FINAL, 0, 21.24, 0.955, "Planck (Final 21.2C 0.95)"},
      {Item::TYPE_COUNTS_VS_RADIANCE, 0, 30, 1, "Radiance vs. Counts PS0"},
      {Item::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP, 3, 30, 1, "Temperature vs. Counts (Lut) PS3"},
      {Item::TYPE_RADIANCE_VS_TEMPERATURE_RBF, 1, 30, 1, "Temperature vs. Radiance (RBF) PS1"},
      {Item::TYPE_MODTRAN_PATH_TERMAL, 0, 30, 1, "Path Thermal"},
      {Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE, 0, 30, 1, "lens"},
  };
  for (const SCase& c : cases) {
    Item item;
    item.setCal(model.get());
    item.setType(c.type);
    item.setIndex(c.index);
    item.setTemperature(c.temperature);
    item.setEmissivity(c.emissivity);
    EXPECT_EQ(item.defaultName(), QString::fromUtf8(c.name));
  }
  Item fresh;
  EXPECT_EQ(fresh.defaultName(), "Planck (30.0C 1.00)");
}

TEST_F(UserCalibrationGraphTest, OfferedCurvesFollowAxesAndPage)
{
  load(false);
  UserCalibrationGraph* g = graph();
  QAbstractItemModelTester tester(g->availableItems());
  // Page 0 without its RBF fit: kinds 2 to 10 but 6 and 9, the four
  // wavelength curves and one per additional response, sorted by kind.
  const std::vector<std::pair<int, int>> fresh = {{2, 0},  {3, 0},  {4, 0},  {5, 0},  {7, 0}, {8, 0},
                                                   {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}};
  EXPECT_EQ(kinds(g->availableItems()), fresh);
  EXPECT_TRUE(g->canAddPlanckItem());

  QSignalSpy plank(g, &UserCalibrationGraph::canAddPlankItemChanged);
  g->addItemByType(Item::TYPE_COUNTS_VS_RADIANCE);
  EXPECT_EQ(g->xAxisType(), Item::AXIS_COUNTS);
  EXPECT_EQ(g->yAxisLeftType(), Item::AXIS_RADIANCE);
  EXPECT_EQ(g->yAxisRightType(), Item::AXIS_UNDEFINED);
  EXPECT_EQ(kinds(g->availableItems()), (std::vector<std::pair<int, int>>{{3, 0}, {7, 0}, {8, 0}, {10, 0}}));
  EXPECT_FALSE(g->canAddPlanckItem());
  EXPECT_GE(plank.count(), 1);

  // A temperature curve takes the right axis; then only counts curves of
  // those two y types remain.
  g->addItemByTypeAndIndex(Item::TYPE_COUNTS_VS_TEMPERATURE, 0);
  EXPECT_EQ(g->yAxisRightType(), Item::AXIS_TEMPERATURE);
  EXPECT_EQ(g->yAxisLeftTypeString(), Item::axisTitle(Item::AXIS_RADIANCE));
  EXPECT_EQ(g->yAxisRightTypeString(), Item::axisTitle(Item::AXIS_TEMPERATURE));
  EXPECT_FALSE(g->canAddItem(Item::TYPE_SPECTRAL_RESPONSE));
  EXPECT_TRUE(g->canAddItem(Item::TYPE_COUNTS_VS_TEMPERATURE_FIT));

  // After a swap the left axis keeps temperature when another temperature
  // curve comes.
  g->swapYAxis();
  g->addItemByType(Item::TYPE_COUNTS_VS_TEMPERATURE_FIT);
  EXPECT_EQ(g->yAxisLeftType(), Item::AXIS_TEMPERATURE);
  EXPECT_EQ(g->yAxisRightType(), Item::AXIS_RADIANCE);

  // Another page offers its own curves; page 2 has too few points for any.
  g->removeAllItems();
  EXPECT_EQ(g->xAxisType(), Item::AXIS_UNDEFINED);
  g->setFilterPage(1);
  EXPECT_EQ(kinds(g->availableItems()).front(), (std::pair<int, int>{2, 1}));
  g->setFilterPage(2);
  EXPECT_EQ(kinds(g->availableItems()).front(), (std::pair<int, int>{11, 0}));
  // Nothing happens for a curve that is not offered.
  g->addItemByTypeAndIndex(Item::TYPE_COUNTS_VS_RADIANCE, 2);
  EXPECT_EQ(g->items()->size(), 0);

  // With the RBF fit on, its two curves are offered as well.
  load(true);
  EXPECT_EQ(kinds(graph()->availableItems()).size(), fresh.size() + 2);
}

// Each y axis is titled by the first curve drawn against it, whatever the
// order the curves were added in: two curves of the left axis leave the
// right one untitled, and a third of another type titles it.
TEST_F(UserCalibrationGraphTest, AxisTitlesFollowTheCurvesOfEachAxis)
{
  load();
  const QString temperature = Item::axisTitle(Item::AXIS_TEMPERATURE);
  const QString radiance = Item::axisTitle(Item::AXIS_RADIANCE);
  struct SCase
  {
    std::vector<Item::EITEM_TYPE> types;
    QString left, right;
  };
  const SCase cases[] = {
      {{Item::TYPE_COUNTS_VS_TEMPERATURE, Item::TYPE_COUNTS_VS_TEMPERATURE_FIT}, temperature, QString()},
      {{Item::TYPE_COUNTS_VS_TEMPERATURE, Item::TYPE_COUNTS_VS_TEMPERATURE_FIT, Item::TYPE_COUNTS_VS_RADIANCE},
       temperature, radiance},
      {{Item::TYPE_COUNTS_VS_RADIANCE, Item::TYPE_COUNTS_VS_RADIANCE_FIT, Item::TYPE_COUNTS_VS_TEMPERATURE},
       radiance, temperature},
  };
  for (const SCase& c : cases) {
    UserCalibrationGraph* g = graph();
    for (Item::EITEM_TYPE type : c.types)
      g->addItemByType(type);
    ASSERT_EQ(g->items()->size(), int(c.types.size()));
    EXPECT_EQ(g->yAxisLeftTypeString(), c.left);
    EXPECT_EQ(g->yAxisRightTypeString(), c.right);
    if (c.right.isEmpty())
      continue;
    // Swapped, the titles go with their axes.
    QSignalSpy leftChanged(g, &UserCalibrationGraph::yAxisLeftTypeChanged);
    g->swapYAxis();
    EXPECT_EQ(g->yAxisLeftTypeString(), c.right);
    EXPECT_EQ(g->yAxisRightTypeString(), c.left);
    EXPECT_GE(leftChanged.count(), 1);
  }
}

TEST_F(UserCalibrationGraphTest, AddRemoveMoveAndPlanck)
{
  load();
  UserCalibrationGraph* g = graph();
  g->addItemPlanck(false, 30.0, 1.0);
  g->addItemByType(Item::TYPE_SPECTRAL_RESPONSE);
  g->addItemPlanck(true, 50.0, 0.5);
  ASSERT_EQ(g->items()->size(), 3);
  EXPECT_EQ(g->itemAt(0)->name(), "Planck (30.0C 1.00)");
  EXPECT_EQ(g->yAxisLeftTypeString(), QString::fromUtf8("Planck  (W/sr/cm²/μm)"));
  EXPECT_EQ(g->yAxisRightType(), Item::AXIS_NORMALIZED);
  const auto flags = [g] {
    std::vector<std::pair<bool, bool>> out;
    for (int i = 0; i < g->items()->size(); ++i)
      out.emplace_back(g->itemAt(i)->canMoveUp(), g->itemAt(i)->canMoveDown());
    return out;
  };
  using Flags = std::vector<std::pair<bool, bool>>;
  EXPECT_EQ(flags(), (Flags{{false, true}, {true, true}, {true, false}}));

  Item* first = g->itemAt(0);
  Item* last = g->itemAt(2);
  g->moveItemUp(first);
  g->moveItemDown(last);
  EXPECT_EQ(g->itemAt(0), first);
  EXPECT_EQ(g->itemAt(2), last);
  g->moveItemDown(first);
  EXPECT_EQ(g->itemAt(1), first);
  EXPECT_EQ(flags(), (Flags{{false, true}, {true, true}, {true, false}}));
  // Moves keep the axes.
  EXPECT_EQ(g->yAxisLeftType(), Item::AXIS_RADIANCE);

  // A removed curve is deleted; the spectral response is offered again.
  QPointer<Item> removed = g->itemAt(0);
  g->removeItem(removed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(removed.isNull());
  EXPECT_EQ(g->items()->size(), 2);
  EXPECT_EQ(flags(), (Flags{{false, true}, {true, false}}));
}

TEST_F(UserCalibrationGraphTest, RefreshMasks)
{
  load(true);
  UserCalibrationGraph* g = graph();
  // One displayed curve of every kind, per-page ones of page 1, and the
  // points of page 0; the axes do not matter for the refresh.
  std::vector<Item*> items;
  for (int kind = 0; kind <= Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE; ++kind) {
    auto* item = new Item();
    item->setCal(model.get());
    item->setType(Item::EITEM_TYPE(kind));
    item->setIndex(Item::isPerPage(item->type()) ? 1 : 0);
    g->addItem(item);
    items.push_back(item);
  }
  auto* page0 = new Item();
  page0->setCal(model.get());
  page0->setType(Item::TYPE_COUNTS_VS_RADIANCE);
  g->addItem(page0);
  items.push_back(page0);
  const int kPage0 = 16;

  struct SCase
  {
    uint flags;
    int page;
    std::set<int> refreshed;
  };
  const SCase cases[] = {
      {0x001, -1, {0, 1, 11, 12, 13, 14, 15}},
      {0x002, -1, {1, 12, 14}},
      {0x004, -1, {1, 13}},
      {0x008, -1, {1, 12}},
      {0x010, 1, {2}},
      {0x010, 0, {kPage0}},
      {0x020, 1, {3}},
      {0x040, 1, {7}},
      {0x080, 1, {8, 9}},
      {0x100, 1, {10}},
      {0x200, 1, {4}},
      {0x400, 1, {5, 6}},
      {0x7F0, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {0x7F0, 3, {}},
      {0x480, 1, {5, 6, 8, 9}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "flags 0x" << c.flags << " page " << c.page);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Item* item : items)
      spies.push_back(std::make_unique<QSignalSpy>(item->yAxisData(), &QtTypedBuffer::updated));
    Q_EMIT model->updateGraph(c.flags, c.page);
    std::set<int> refreshed;
    for (std::size_t i = 0; i < spies.size(); ++i)
      if (spies[i]->count() > 0)
        refreshed.insert(int(i));
    EXPECT_EQ(refreshed, c.refreshed);
  }
}

TEST_F(UserCalibrationGraphTest, ConfigureGraphView)
{
  load();
  UserCalibrationGraph* g = graph();
  g->addItemByType(Item::TYPE_SPECTRAL_RESPONSE);
  g->addItemPlanck(false, 30.0, 1.0);
  FakeGraphView view;
  view.addLineItem(nullptr);
  g->configureGraphView(&view);
  EXPECT_EQ(view.removals, 1);
  ASSERT_EQ(view.lines.size(), 2u);
  EXPECT_EQ(view.property("xAxisTitle").toString(), QString::fromUtf8("Wavelength  (μm)"));
  EXPECT_EQ(view.property("xAxisFormat").toString(), "%0.1f");
  EXPECT_EQ(view.property("yAxisLeftTitle").toString(), "Spectral Response");
  EXPECT_EQ(view.property("yAxisRightFormat").toString(), "%0.4:2e");
  // The normalised left axis is fixed from 0 to 1.1, the rest scales.
  EXPECT_TRUE(view.property("xAutoScale").toBool());
  EXPECT_FALSE(view.property("yLeftAutoScale").toBool());
  EXPECT_EQ(view.property("yLeftViewMax").toDouble(), 1.1);
  EXPECT_TRUE(view.property("yRightAutoScale").toBool());
  EXPECT_FALSE(view.property("autoScale").isValid());

  EXPECT_EQ(view.lines[0]->property("ref").value<QObject*>(), g->itemAt(0));
  EXPECT_EQ(view.lines[0]->property("axis").toInt(), 0);
  EXPECT_EQ(view.lines[1]->property("axis").toInt(), 1);
  EXPECT_EQ(view.lines[1]->property("yData").value<QtTypedBuffer*>(), g->itemAt(1)->yAxisData());
  EXPECT_TRUE(view.lines[1]->property("valid").toBool());

  // The fixed colours when the safe palette is off.
  g->setUseColorBlindSafePalette(false);
  g->configureGraphView(&view);
  EXPECT_EQ(view.lines[0]->property("color").value<QColor>(), QColor("#00ff00"));
  EXPECT_EQ(view.lines[1]->property("color").value<QColor>(), QColor("#ff0000"));
  EXPECT_EQ(UserCalibrationGraph::fixedColor(8), QColor(0, 0xEA, 0));
  EXPECT_EQ(UserCalibrationGraph::fixedColor(109), QColor(0x03, 0, 0));
  EXPECT_EQ(UserCalibrationGraph::fixedColor(110), QColor("#00ff00"));
}

TEST_F(UserCalibrationGraphTest, CloneIsDeepAndBound)
{
  load();
  UserCalibrationGraph* g = graph();
  g->setName("Mine");
  g->addItemByType(Item::TYPE_COUNTS_VS_RADIANCE);
  g->addItemByType(Item::TYPE_COUNTS_VS_TEMPERATURE);
  g->swapYAxis();
  std::unique_ptr<UserCalibrationGraph> copy(g->clone());
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->name(), "Mine");
  EXPECT_EQ(copy->cal(), model.get());
  EXPECT_EQ(copy->yAxisLeftType(), Item::AXIS_TEMPERATURE);
  ASSERT_EQ(copy->items()->size(), 2);
  EXPECT_NE(copy->itemAt(0), g->itemAt(0));
  EXPECT_EQ(copy->itemAt(0)->xAxisData()->size(), 4u);
  EXPECT_TRUE(copy->itemAt(0)->canMoveDown());
  EXPECT_EQ(kinds(copy->availableItems()), kinds(g->availableItems()));
  // The copy follows the calibration on its own.
  QSignalSpy updated(copy->itemAt(0)->yAxisData(), &QtTypedBuffer::updated);
  Q_EMIT model->updateGraph(0x10, 0);
  EXPECT_EQ(updated.count(), 1);
}

TEST_F(UserCalibrationGraphTest, DefaultGraphsOncePerPage)
{
  load();
  QAbstractItemModelTester tester(model->graphs());
  // Pages 0 and 1 have the points for their fit, page 2 does not.
  ASSERT_EQ(model->graphs()->size(), 2);
  auto* first = qobject_cast<UserCalibrationGraph*>(model->graphs()->at(0));
  EXPECT_EQ(first->name(), "Cal Curve PS0");
  EXPECT_EQ(model->graphs()->data(model->graphs()->index(1), 258).toString(), "Cal Curve PS1");
  EXPECT_EQ(kinds(first->items()), (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}}));
  model->createDefaultGraphs();
  EXPECT_EQ(model->graphs()->size(), 2);
}

TEST_F(UserCalibrationGraphTest, CsvPairsEveryCurveWithItsOwnX)
{
  load();
  UserCalibrationGraph* g = graph();
  g->addItemByType(Item::TYPE_COUNTS_VS_RADIANCE);
  g->addItemByType(Item::TYPE_COUNTS_VS_RADIANCE_FIT);
  g->itemAt(1)->setName("fit, \"smooth\"");
  ASSERT_TRUE(g->exportToCsv(QUrl::fromLocalFile(folder.path("g.csv"))));
  const QList<QByteArray> lines = folder.read("g.csv").split('\n');
  ASSERT_EQ(lines.size(), 1002); // header, 1000 rows, the empty rest
  EXPECT_EQ(lines[0], QString::fromUtf8("Counts,Radiance vs. Counts PS0[In-band Radiance  (W/sr/cm²)],Counts,"
                                        "\"fit, \"\"smooth\"\"[In-band Radiance  (W/sr/cm²)]\"")
                          .toUtf8());
  const auto number = [](double v) { return QByteArray::number(v, 'g', 6); };
  const Item* points = g->itemAt(0);
  const Item* fit = g->itemAt(1);
  EXPECT_EQ(lines[1], number(points->xValues()[0]) + ',' + number(points->yValues()[0]) + ',' +
                          number(fit->xValues()[0]) + ',' + number(fit->yValues()[0]));
  // Past the four points their cells are blank.
  EXPECT_EQ(lines[5], ",," + number(fit->xValues()[4]) + ',' + number(fit->yValues()[4]));
  EXPECT_EQ(lines[1001], "");

  // No curve: the empty header line only; an unwritable place fails.
  g->removeAllItems();
  ASSERT_TRUE(g->exportToCsv(QUrl::fromLocalFile(folder.path("empty.csv"))));
  EXPECT_EQ(folder.read("empty.csv"), "\n");
  EXPECT_FALSE(g->exportToCsv(QUrl::fromLocalFile(folder.path("missing/dir/g.csv"))));
}

} // namespace
} // namespace qor::ir::test

#include "UserCalibrationGraphTest.moc"
