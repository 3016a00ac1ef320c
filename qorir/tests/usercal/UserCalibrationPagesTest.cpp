// Pages and rows of a user calibration: the automatic lookup range, the
// lookup table's bounds, orders and overrides, the check calculator with
// every order code both ways, the RBF form, rows grouped by their
// tolerances, pages added, removed and renumbered, and the settings that
// refuse what is not a number.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "qorir/tests/player/SignalLog.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationNucModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRadianceModels.h"
#include "qorir/usercal/UserCalibrationRowModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace qor::ir::test {
namespace {

using M = UserCalibrationModel;
// NaN compares unequal even to itself, so a result that should be NaN is tested with std::isnan,
// and a refused NaN is shown by the old value still being there.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Holds one calibration folder and one model at a time. The helpers read through the current
// model, so a test can compare what the page and row models report with what the calibration
// record holds.
class UserCalibrationPagesTest : public ::testing::Test
{
protected:
  // Settings are cleared before each test, so that a default stored by one test cannot decide the
  // outcome of the next.
  void SetUp() override { ClearCalibrationSettings(); }
  void TearDown() override
  {
    model.reset();
    // No event loop runs in these tests, so objects handed to deleteLater() would stay alive. The
    // deferred deletes are delivered by hand, after the model is gone, to include those its
    // destruction posts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Writes the calibration to c.cal and loads it into a new model. The previous model is destroyed
  // here, so page and row pointers taken before a second call are dangling afterwards.
  UserCalibrationPageModel* load(const CVemkFile& calibration)
  {
    model = std::make_unique<UserCalibrationModel>();
    // EXPECT is needed here because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(model->load(folder.writeCal("c.cal", calibration)));
    // A calibration without pages gives a null pointer; tests that use the result pass at least
    // one page.
    return model->numPages() > 0 ? model->pageAt(0) : nullptr;
  }
  // Refers to the model's own page record instead of a copy, so an edit made through a page or row
  // model can be read back here at once.
  const CVemkFile::SCalPage& record(int page) const { return *model->calibration().GetPage(std::size_t(page)); }
  // The index is the row's current place in the sorted list. Adding, removing or editing a row can
  // put another row at the same index, so the row is looked up again after such a step.
  UserCalibrationRowModel* row(int index) const
  {
    return qobject_cast<UserCalibrationRowModel*>(model->rows()->at(index));
  }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
};

TEST_F(UserCalibrationPagesTest, AutomaticLookupRange)
{
  struct SCase
  {
    std::vector<double> temperatures;
    double start, end, increment;
    // The row count includes both ends: (end - start) / increment + 1. For -50 to 550 in steps of
    // 3 that is 600 / 3 + 1 = 201, and for 20 to 60 in steps of 1 it is 41.
    std::size_t rows;
  } cases[] = {
      {{20, 80}, 10, 90, 1, 81},
      {{-40, 500}, -50, 550, 3, 201},
      {{50, 30, 40}, 20, 60, 1, 41},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.temperatures.front());
    UserCalibrationPageModel* page = load(MakeCalibration({LinearPage(c.temperatures)}));
    // The stored range 0..100 is not the automatic one: shown as hand-set.
    EXPECT_FALSE(page->lookupAutoRange());
    SignalLog log(page);
    page->setLookupAutoRange(true);
    // The three range signals come twice, once before and once after tempCoeffsChanged. The list
    // is compared in full, so a change in the order or number of signals fails here.
    EXPECT_EQ(log.take(), (QStringList{"lookupAutoRangeChanged", "lookupStartChanged", "lookupEndChanged",
                                       "lookupIncrementChanged", "tempCoeffsChanged", "lookupStartChanged",
                                       "lookupEndChanged", "lookupIncrementChanged"}));
    EXPECT_DOUBLE_EQ(page->lookupStart(), c.start);
    EXPECT_DOUBLE_EQ(page->lookupEnd(), c.end);
    EXPECT_DOUBLE_EQ(page->lookupIncrement(), c.increment);
    EXPECT_EQ(record(0).lookupRadiance.size(), c.rows);
    EXPECT_TRUE(model->dirty());
    // While automatic, the bounds are not written by hand.
    page->setLookupStart(-5);
    EXPECT_DOUBLE_EQ(page->lookupStart(), c.start);

    // Saved and loaded again, the automatic range is recognised.
    ASSERT_TRUE(model->save());
    // A second model reads the saved file, so the automatic state has to be recovered from the
    // file and cannot be left over from the first model's memory.
    UserCalibrationModel again;
    ASSERT_TRUE(again.load(folder.url("c.cal")));
    EXPECT_TRUE(again.pageAt(0)->lookupAutoRange());
  }
}

TEST_F(UserCalibrationPagesTest, LookupTableStaysBounded)
{
  UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 80})}));
  // The stored range 0..100 counts as hand-set, so the end can be written directly. Steps of 1
  // from 0 to 5 would give 6 rows; the table is held at 10 rows instead, which makes 9 intervals
  // of 5/9.
  page->setLookupEnd(5);
  EXPECT_EQ(record(0).lookupRadiance.size(), 10u); // the least table, 5/9 apart
  EXPECT_NEAR(record(0).lookupTemperature[1] - record(0).lookupTemperature[0], 5.0 / 9.0, 1e-12);

  // Restores the loaded range 0..100, which the checks after each refused value expect to find
  // untouched.
  page->setLookupEnd(100);
  // Increments that give no bounded table, and bounds that are no numbers,
  // are refused without a signal.
  struct SCase
  {
    // A pointer to the setter lets one loop put different properties through the same checks.
    void (UserCalibrationPageModel::*set)(double);
    double value;
  } refused[] = {
      {&UserCalibrationPageModel::setLookupIncrement, 0.0},
      {&UserCalibrationPageModel::setLookupIncrement, -1.0},
      {&UserCalibrationPageModel::setLookupIncrement, kNaN},
      {&UserCalibrationPageModel::setLookupIncrement, kInf},
      {&UserCalibrationPageModel::setLookupIncrement, 1e-4}, // a million rows
      {&UserCalibrationPageModel::setLookupStart, kNaN},
      {&UserCalibrationPageModel::setLookupEnd, -kInf},
      {&UserCalibrationPageModel::setLookupEnd, 1e12},
      {&UserCalibrationPageModel::setLookupEmissivity, kNaN},
  };
  for (const SCase& c : refused) {
    SCOPED_TRACE(c.value);
    // A new log per case ties a signal to the value just tried. The page itself is not reloaded,
    // so a value wrongly accepted would also show up in the cases after it.
    SignalLog log(page);
    (page->*c.set)(c.value);
    EXPECT_TRUE(log.entries().isEmpty()) << log.entries().join(' ').toStdString();
    EXPECT_DOUBLE_EQ(page->lookupStart(), 0.0);
    EXPECT_DOUBLE_EQ(page->lookupEnd(), 100.0);
    EXPECT_DOUBLE_EQ(page->lookupIncrement(), 1.0);
    EXPECT_DOUBLE_EQ(page->lookupEmissivity(), 1.0);
  }
}

TEST_F(UserCalibrationPagesTest, OrdersAndOverrides)
{
  UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 40, 60})}));
  // Three points allow order 2 at most; 5 and 7 are out of range.
  page->setOrder(3);
  EXPECT_EQ(page->order(), 2);
  EXPECT_EQ(page->numCoeffs(), 3);
  page->setOrder(5);
  EXPECT_EQ(page->order(), 2);
  // The temperature fit has its own limit of 6. It does not depend on the three points, because
  // this order is above the 2 allowed for the counts fit.
  page->setTempOrder(7);
  EXPECT_EQ(page->tempOrder(), 6);

  // The first switch-on adopts the fitted order with zero coefficients.
  model->apply();
  // apply() has just cleared the dirty flag, so the flag checked below can come only from
  // switching the override on.
  SignalLog log(page);
  page->setOverrideCoeffs(true);
  EXPECT_EQ(log.take(), (QStringList{"overrideOrderChanged", "overrideCoeffsChanged"}));
  EXPECT_EQ(page->overrideOrder(), 2);
  EXPECT_EQ(page->numOverrideCoeffs(), 3);
  EXPECT_EQ(record(0).coeffsOverride.coeffs, (CurveList{0.0, 0.0, 0.0}));
  EXPECT_TRUE(model->dirty());

  // Coefficient writes: within the list and numbers only.
  page->setOverrideOrder(1);
  page->setOverrideCoeff1(2.5);
  page->setOverrideCoeff3(9.0);
  page->setOverrideCoeff0(kNaN);
  page->setOverrideCoeff0(kInf);
  EXPECT_EQ(record(0).coeffsOverride.coeffs, (CurveList{0.0, 2.5}));
  EXPECT_EQ(page->overrideCoeff3(), 0.0);

  // A fit that fails (no enabled point) keeps the user's coefficients.
  for (int i = 0; i < 3; ++i)
    row(i)->measurementAt(0)->setEnabled(false);
  // With all three points disabled there is nothing to fit. The call reports false and leaves {0,
  // 2.5} in place, so a failed fit does not cost the user their values.
  EXPECT_FALSE(page->calculateOverrideCoeffs());
  EXPECT_EQ(record(0).coeffsOverride.coeffs, (CurveList{0.0, 2.5}));
  for (int i = 0; i < 3; ++i)
    row(i)->measurementAt(0)->setEnabled(true);
  // Points linear in the radiance: the refit is exact to rounding.
  ASSERT_TRUE(page->calculateOverrideCoeffs());
  // Order 1 gives radiance = -1e-4 + 1e-7 * counts, so a point of radiance 0 would lie at 1000
  // counts. The tolerances are scaled to the size of each coefficient.
  EXPECT_NEAR(page->overrideCoeff0(), -1e-4, 1e-12);
  EXPECT_NEAR(page->overrideCoeff1(), 1e-7, 1e-15);

  // The temperature override adopts the temperature order.
  page->setTempOrder(3);
  page->setOverrideTempCoeffs(true);
  EXPECT_EQ(page->overrideTempOrder(), 3);
  // Order 3 needs four coefficients, so index 2, written next with NaN, is inside the list and the
  // refusal is due to the value alone.
  EXPECT_EQ(record(0).tempCoeffsOverride.coeffs.size(), 4u);
  page->setOverrideTempCoeff2(kNaN);
  EXPECT_EQ(record(0).tempCoeffsOverride.coeffs[2], 0.0);
  ASSERT_TRUE(page->calculateOverrideTempCoeffs());
  EXPECT_NE(record(0).tempCoeffsOverride.coeffs[1], 0.0);
}

// Counts to radiance and back for every order code, with a transmission
// factor and a background, through the check calculator.
TEST_F(UserCalibrationPagesTest, CheckCalculatorForEveryOrderCode)
{
  struct SCase
  {
    int32_t code;
    CurveList coeffs;
    // With c0 = 1, c1 = 2, gain 0.5, background 100 and 150 counts, code -1 gives 1 + 2 * 50 * 0.5
    // = 51 and code -2 gives (1 + 2 * 50) * 0.5 = 50.5. Code 1 leaves the background out: (1 + 2 *
    // 150) * 0.5 = 150.5.
    double gain, background, counts, radiance;
  } cases[] = {
      {-1, {0.0, 2.0}, 1.0, 100.0, 150.0, 100.0},
      {-1, {1.0, 2.0}, 0.5, 100.0, 150.0, 51.0},
      {-2, {1.0, 2.0}, 0.5, 100.0, 150.0, 50.5},
      {1, {1.0, 2.0}, 0.5, 100.0, 150.0, 150.5},
      {1, {-3.0, 0.5}, 1.0, 0.0, 10.0, 2.0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.gain);
    UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 40, 60})}));
    // The code is chosen before the override is switched on, and the coefficients are written
    // last, because a first switch-on can fill the list with zeros.
    page->setOverrideOrder(c.code);
    page->setOverrideCoeffs(true);
    page->setOverrideCoeff0(c.coeffs[0]);
    page->setOverrideCoeff1(c.coeffs[1]);
    // A gain of 1 runs with the factor marked as not valid, so the cases cover the calculation
    // both with and without a transmission factor.
    page->setTpFactValid(c.gain != 1.0);
    page->setTpFact(c.gain);
    page->setBackgroundValue(c.background);

    SignalLog log(page);
    page->setCheckCounts(c.counts);
    // The values follow the order of the calculation: counts give the radiance, and the radiance
    // gives the temperature.
    EXPECT_EQ(log.take(), (QStringList{"checkCountsChanged", "checkRadianceChanged", "checkTemperatureChanged"}));
    EXPECT_NEAR(page->checkRadiance(), c.radiance, 1e-12);
    // Entering the radiance runs the same formula backwards. For code 1 with gain 0.5 that is
    // (150.5 / 0.5 - 1) / 2 = 150 counts.
    page->setCheckRadiance(c.radiance);
    EXPECT_NEAR(page->checkCounts(), c.counts, 1e-9);
    double temperature = 0.0;
    // The made-up coefficients can give a radiance that has no temperature on this page. The
    // conversion then returns false and the comparison is left out.
    if (page->radianceToTemperature(c.radiance, temperature)) {
      EXPECT_DOUBLE_EQ(page->checkTemperature(), temperature);
    }
  }

  // Higher codes go back through the inverse fit of the points.
  UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 40, 60})}));
  // Order 2 has no simple linear inverse as the codes above do, so the way back to counts is a
  // separate fit and agrees only to about 1e-3.
  page->setOrder(2);
  page->setCheckTemperature(40.0);
  // The fixture's counts for a single 40-degree point serve as the reference for what the inverse
  // fit should return.
  EXPECT_NEAR(page->checkCounts(), LinearPage({40})[0].counts, 1e-3);
  page->setCheckCounts(page->checkCounts());
  EXPECT_NEAR(page->checkTemperature(), 40.0, 1e-3);
}

TEST_F(UserCalibrationPagesTest, NoSlopeOrNoTransmissionGivesNoCheckValue)
{
  struct SCase
  {
    const char* what;
    // Going back from radiance to counts is (radiance / gain - c0) / c1, so a zero in either of
    // these two fields leads to a division by zero.
    double c1, gain;
  } cases[] = {{"zero slope", 0.0, 1.0}, {"zero transmission", 2.0, 0.0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 40})}));
    page->setOverrideOrder(1);
    page->setOverrideCoeffs(true);
    page->setOverrideCoeff0(1.0);
    page->setOverrideCoeff1(c.c1);
    // The factor is marked valid in both cases, otherwise the zero gain would not enter the
    // calculation.
    page->setTpFactValid(true);
    page->setTpFact(c.gain);
    page->setCheckRadiance(3.0);
    // The entered radiance is kept although no counts can be derived from it; NaN marks just the
    // value that could not be computed.
    EXPECT_DOUBLE_EQ(page->checkRadiance(), 3.0);
    EXPECT_TRUE(std::isnan(page->checkCounts()));
    // A value that can be computed again clears the mark.
    page->setTpFact(1.0);
    // Both divisors are made usable whichever case is running, and the result is (3 / 1 - 1) / 2 =
    // 1.
    page->setOverrideCoeff1(2.0);
    page->setCheckRadiance(3.0);
    EXPECT_DOUBLE_EQ(page->checkCounts(), 1.0);
  }
  UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 40})}));
  // These setters refuse what is not finite and keep the loaded values: factor 1, background 0 and
  // check counts 0.
  page->setTpFact(kNaN);
  page->setTpFact(kInf);
  page->setBackgroundValue(kNaN);
  page->setCheckCounts(kNaN);
  page->setRangeMinCounts(kNaN);
  EXPECT_DOUBLE_EQ(page->tpFact(), 1.0);
  EXPECT_DOUBLE_EQ(page->backgroundValue(), 0.0);
  EXPECT_DOUBLE_EQ(record(0).check.counts, 0.0);
  EXPECT_TRUE(std::isfinite(page->rangeMinCounts()));
}

TEST_F(UserCalibrationPagesTest, RbfFormFitsTheLookupTable)
{
  // No edit switches the form on; a page record may carry it.
  UserCalibrationPageModel* page = load(MakeCalibration({LinearPage({20, 80})}));
  // Writing to the record directly goes past the page model, so nothing is recomputed until the
  // next setter rebuilds the table.
  page->page()->planckFit = true;
  page->setLookupIncrement(0.5); // the table is rebuilt and refitted
  // The reference is taken after the rebuild; 0 to 100 in steps of 0.5 makes 201 rows to compare.
  const CVemkFile::SCalPage& p = record(0);
  ASSERT_TRUE(p.planckFit);
  // A top-hat band of 3 to 5 micrometres: the form fits a 0..100 degree
  // table closely, with R and B near the band's start values.
  EXPECT_GT(p.planckR2, 0.9999);
  const double centre = 4.0;
  // 14388.3 / 4 is about 3597, so with 20 percent either way B may lie between about 2878 and
  // 4317.
  EXPECT_NEAR(p.planckB, 14388.3 / centre, 0.2 * 14388.3 / centre);
  EXPECT_GT(p.planckR, 0.0);
  EXPECT_DOUBLE_EQ(p.planckF, 1.0);
  // Keeps the largest error over the whole table, because a good R2 alone could hide one badly
  // fitted end.
  double worst = 0.0;
  for (std::size_t i = 0; i < p.lookupRadiance.size(); ++i) {
    double temperature = 0.0;
    ASSERT_TRUE(page->radianceToTemperature(p.lookupRadiance[i], temperature));
    worst = std::max(worst, std::fabs(temperature - p.lookupTemperature[i]));
  }
  EXPECT_LT(worst, 0.5);
  // Temperature to radiance is the form's exact inverse.
  double radiance = 0.0, back = 0.0;
  ASSERT_TRUE(page->temperatureToRadiance(37.0, radiance));
  ASSERT_TRUE(page->radianceToTemperature(radiance, back));
  EXPECT_NEAR(back, 37.0, 1e-9);
}

// Points of two pages join one row only within the tolerances.
TEST_F(UserCalibrationPagesTest, RowsGroupWithinTolerances)
{
  // Each case starts from one of three points and changes one property, so a split into two rows
  // can be traced to that property.
  const SPoint base{40.0, 2000.0, true, 0.9, ReflectedNone};
  SPoint constant = base;
  constant.reflectedType = ReflectedConstant;
  constant.reflectedConstant = 1.0;
  SPoint calculated = base;
  calculated.reflectedType = ReflectedCalculate;
  calculated.reflectedTemperature = 25.0;
  calculated.reflectedEmissivity = 0.8;

  using Change = std::function<void(SPoint&)>;
  struct SCase
  {
    const char* what;
    SPoint first;
    // Applied to the second point only. The offsets sit on either side of a limit, such as 0.9e-5
    // and 2e-5, or 0.5e-8 and 2e-8 for the constant. None sits on the limit itself, where rounding
    // would decide the result.
    Change change;
    int rows;
  } cases[] = {
      {"equal", base, [](SPoint&) {}, 1},
      {"temperature within", base, [](SPoint& p) { p.temperature += 0.9e-5; }, 1},
      {"temperature beyond", base, [](SPoint& p) { p.temperature += 2e-5; }, 2},
      {"emissivity within", base, [](SPoint& p) { p.emissivity += 0.9e-5; }, 1},
      {"emissivity beyond", base, [](SPoint& p) { p.emissivity += 2e-5; }, 2},
      {"another reflected type", base, [](SPoint& p) { p.reflectedType = ReflectedConstant; }, 2},
      {"constant within", constant, [](SPoint& p) { p.reflectedConstant += 0.5e-8; }, 1},
      {"constant beyond", constant, [](SPoint& p) { p.reflectedConstant += 2e-8; }, 2},
      {"reflected temperature beyond", calculated, [](SPoint& p) { p.reflectedTemperature += 2e-5; }, 2},
      {"reflected emissivity within", calculated, [](SPoint& p) { p.reflectedEmissivity += 0.9e-5; }, 1},
      {"reflected emissivity beyond", calculated, [](SPoint& p) { p.reflectedEmissivity += 2e-5; }, 2},
      // Without a calculated reflection its temperature does not count.
      {"unused reflected temperature", base, [](SPoint& p) { p.reflectedTemperature = 99.0; }, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SPoint second = c.first;
    // The counts differ in every case, also where one row is expected, which shows that they play
    // no part in the grouping.
    second.counts = 3000.0;
    c.change(second);
    // One point on each of two pages. Two points that match become the two measurements of one
    // row; otherwise each gets a row of its own.
    load(MakeCalibration({{c.first}, {second}}));
    ASSERT_EQ(model->rows()->size(), c.rows);
    const bool together = c.rows == 1;
    EXPECT_TRUE(row(0)->measurementAt(0)->exists());
    EXPECT_EQ(row(0)->measurementAt(1)->exists(), together);
    EXPECT_EQ(row(0)->points().size(), together ? 2u : 1u);
  }
}

TEST_F(UserCalibrationPagesTest, RowsOfThreePagesAndTheirOrder)
{
  // Four points make three rows because the two at 60 degrees share one. The rows are sorted by
  // temperature although page 0 lists 60 before 20.
  load(MakeCalibration({LinearPage({60, 20}), LinearPage({40, 60}), LinearPage({})}));
  ASSERT_EQ(model->rows()->size(), 3);
  EXPECT_EQ(row(0)->temperature(), 20.0);
  EXPECT_EQ(row(1)->temperature(), 40.0);
  EXPECT_EQ(row(2)->temperature(), 60.0);
  EXPECT_FALSE(row(1)->measurementAt(0)->exists());
  EXPECT_TRUE(row(1)->measurementAt(1)->exists());
  EXPECT_TRUE(row(2)->measurementAt(0)->exists());
  EXPECT_TRUE(row(2)->measurementAt(1)->exists());
  // A row has a measurement for each page, also for a page without points; exists() tells whether
  // a point stands behind it.
  EXPECT_FALSE(row(2)->measurementAt(2)->exists());
  EXPECT_EQ(model->pageAt(0)->points()->size(), 2);

  // A row added on pages 0 and 2 only: two points, refreshing those pages.
  std::unique_ptr<UserCalibrationRowModel> added(model->createRow());
  added->setTemperature(30.0);
  added->measurementAt(0)->setExists(true);
  added->measurementAt(0)->setValue(1500.0);
  added->measurementAt(0)->setEnabled(true);
  added->measurementAt(2)->setExists(true);
  added->measurementAt(2)->setEnabled(true);
  added->measurementAt(2)->setValue(1600.0);
  QSignalSpy graphs(model.get(), &M::updateGraph);
  // Clears the dirty flag, so that the check after addRow() sees the effect of that call alone.
  model->apply();
  model->addRow(added.get());
  ASSERT_EQ(model->rows()->size(), 4);
  EXPECT_EQ(row(1)->temperature(), 30.0);
  EXPECT_EQ(record(0).GetCalPointCount(), 3u);
  EXPECT_EQ(record(1).GetCalPointCount(), 2u);
  EXPECT_EQ(record(2).GetCalPointCount(), 1u);
  QList<int> refreshed;
  // updateGraph is also sent with other masks, so only calls with the mask 0x7F0 are collected;
  // their second argument is the page. Page 1 got no point and must be missing from the list.
  for (const QList<QVariant>& call : graphs)
    if (call[0].toUInt() == 0x7F0)
      refreshed.append(call[1].toInt());
  EXPECT_EQ(refreshed, (QList<int>{0, 2}));
  EXPECT_TRUE(model->dirty());
  EXPECT_TRUE(model->atLeastOneRowExistsAndAllHavePoints());

  // Two rows of one key keep the order they came in.
  added->measurementAt(2)->setValue(1700.0);
  model->addRow(added.get());
  // The second row goes in behind its equal: 1600 stays at index 1 and 1700 follows at index 2.
  // Changing the caller's row to 1700 did not reach the row added earlier.
  EXPECT_EQ(row(1)->measurementAt(2)->value(), 1600.0);
  EXPECT_EQ(row(2)->measurementAt(2)->value(), 1700.0);

  // A row whose measurements exist nowhere adds nothing.
  std::unique_ptr<UserCalibrationRowModel> empty(model->createRow());
  model->apply();
  model->addRow(empty.get());
  EXPECT_EQ(model->rows()->size(), 5);
  EXPECT_FALSE(model->dirty());

  // Page 0 held four points, at 20, 30, 30 and 60 degrees; removing the 20-degree row leaves
  // three.
  model->removeRow(row(0));
  EXPECT_EQ(record(0).GetCalPointCount(), 3u);
  model->removeAllRows();
  EXPECT_EQ(model->rows()->size(), 0);
  EXPECT_EQ(record(1).GetCalPointCount(), 0u);
  // With no rows the answer is false, although the condition that all rows have points would hold
  // for an empty list.
  EXPECT_FALSE(model->atLeastOneRowExistsAndAllHavePoints());
}

TEST_F(UserCalibrationPagesTest, RemovingAPageRenumbersAndMovesCorrections)
{
  load(MakeCalibration({LinearPage({20, 40}), LinearPage({40}), LinearPage({20})}));
  ASSERT_TRUE(model->convertToPack());
  CNucCorrectionSet set = MakeCorrection(0);
  ASSERT_TRUE(set.Save(folder.disk(), folder.wide("one.xnuc")));
  // The altered gain marks the second correction, so the test can tell which one ends up in a
  // slot. The first file has to be saved before this change.
  set.GetGain()[0] = 9.0f;
  ASSERT_TRUE(set.Save(folder.disk(), folder.wide("two.xnuc")));
  ASSERT_TRUE(model->loadNuc(1, folder.url("one.xnuc")));
  ASSERT_TRUE(model->loadNuc(2, folder.url("two.xnuc")));

  // The pointers are taken before the removal to show that the remaining page models are kept and
  // renumbered, not created anew.
  UserCalibrationPageModel* second = model->pageAt(1);
  UserCalibrationPageModel* third = model->pageAt(2);
  QSignalSpy secondIndex(second, &UserCalibrationPageModel::indexChanged);
  QSignalSpy thirdIndex(third, &UserCalibrationPageModel::indexChanged);
  // This measurement belongs to page 2 and should move to page 1 with a single signal.
  QSignalSpy measurementIndex(row(0)->measurementAt(2), &UserCalibrationMeasurementModel::pageIndexChanged);
  model->removePage(0);

  EXPECT_EQ(model->numPages(), 2);
  EXPECT_EQ(model->pageAt(0), second);
  EXPECT_EQ(second->index(), 0);
  EXPECT_EQ(third->index(), 1);
  EXPECT_EQ(secondIndex.count(), 1);
  EXPECT_EQ(thirdIndex.count(), 1);
  EXPECT_EQ(measurementIndex.count(), 1);
  for (QObject* item : model->rows()->items()) {
    auto* r = static_cast<UserCalibrationRowModel*>(item);
    // Both rows survive because each still has a point on another page, but their measurement for
    // the removed page is gone and the rest are numbered from 0 again.
    ASSERT_EQ(r->measurementCount(), 2);
    EXPECT_EQ(r->measurementAt(0)->pageIndex(), 0);
    EXPECT_EQ(r->measurementAt(1)->pageIndex(), 1);
  }
  // The 20-degree row lost its page-0 point and keeps the one of page 2.
  EXPECT_TRUE(row(0)->measurementAt(1)->exists());
  EXPECT_FALSE(row(0)->measurementAt(0)->exists());
  // Corrections follow their pages down; nothing is left beyond.
  EXPECT_TRUE(model->nucAt(0)->loaded());
  EXPECT_TRUE(model->nucAt(1)->loaded());
  // The gain of 9 was loaded for page 2 and is now found at slot 1, so the data moved along with
  // the loaded state.
  EXPECT_EQ(model->nucSet(1).GetGain()[0], 9.0f);
  EXPECT_FALSE(model->nucAt(2)->loaded());
  EXPECT_FALSE(model->nucAt(2)->available());
  EXPECT_EQ(model->nucSet(2).GetPixelCount(), 0u);
  EXPECT_TRUE(model->dirty());
}

TEST_F(UserCalibrationPagesTest, NumberOfPagesGrowsAndShrinksAtTheEnd)
{
  model = std::make_unique<UserCalibrationModel>();
  model->create();
  std::vector<UserCalibrationPageModel*> pages;
  for (int i = 0; i < 4; ++i)
    pages.push_back(model->pageAt(i));
  // Pages are removed one at a time from the end, so going from four to two emits the signal
  // twice.
  QSignalSpy count(model.get(), &M::numPagesChanged);
  model->setNumPages(2);
  EXPECT_EQ(model->numPages(), 2);
  EXPECT_EQ(count.count(), 2); // page 3, then page 2
  EXPECT_EQ(model->pageAt(0), pages[0]);
  EXPECT_EQ(model->pageAt(1), pages[1]);
  EXPECT_EQ(model->calibration().GetPageCount(), 2u);
  // The correction slot can still be asked for after its page is gone; it then reports that it is
  // not available.
  EXPECT_FALSE(model->nucAt(2)->available());

  // Numbers out of range are ignored and not brought to the nearest limit: 9 leaves two pages,
  // whereas 8 is accepted just below. Zero is a valid number of pages too.
  for (int n : {9, -1})
    model->setNumPages(n);
  EXPECT_EQ(model->numPages(), 2);
  model->setNumPages(8);
  EXPECT_EQ(model->numPages(), 8);
  EXPECT_TRUE(model->nucAt(7)->available());
  model->setNumPages(0);
  EXPECT_EQ(model->calibration().GetPageCount(), 0u);
}

TEST_F(UserCalibrationPagesTest, RowEditsRefuseWhatIsNoNumber)
{
  load(MakeCalibration({LinearPage({20, 40})}));
  UserCalibrationRowModel* first = row(0);
  for (double bad : {kNaN, kInf, -kInf}) {
    first->setTemperature(bad);
    first->setEmissivity(bad);
    first->measurementAt(0)->setValue(bad);
    model->setDefaultEmissivity(bad);
  }
  EXPECT_EQ(first->temperature(), 20.0);
  EXPECT_EQ(first->emissivity(), 1.0);
  // The record is compared as well as the row model, so a bad value cannot reach the stored point
  // while the row still shows the old one.
  EXPECT_EQ(record(0).points[0]->measurement, LinearPage({20})[0].counts);
  // Only finiteness is checked, as the default emissivity comes from the settings and not from the
  // loaded calibration.
  EXPECT_TRUE(std::isfinite(model->defaultEmissivity()));
  EXPECT_TRUE(IsSoundCalibration(model->calibration()));

  // An edit that is a number is taken, and the row's page follows.
  SignalLog log(model->pageAt(0));
  // The edit passes through the row into the page's point and leads to a new fit, which the page
  // model reports as coeffsChanged.
  first->setTemperature(25.0);
  EXPECT_EQ(record(0).points[0]->temperature, 25.0);
  EXPECT_TRUE(log.entries().contains(QStringLiteral("coeffsChanged")));
}

TEST_F(UserCalibrationPagesTest, RowAssignCopiesOneSignalEach)
{
  load(MakeCalibration({LinearPage({20, 40})}));
  std::unique_ptr<UserCalibrationRowModel> edited(row(0)->clone());
  edited->setTemperature(30.0);
  edited->setEmissivity(0.95);
  edited->measurementAt(0)->setValue(1234.0);
  // The log starts after the clone has been edited, so the signals counted come from assign()
  // alone.
  SignalLog log(row(0));
  row(0)->assign(edited.get());
  const QStringList entries = log.take();
  EXPECT_EQ(entries.count(QStringLiteral("temperatureChanged")), 1);
  EXPECT_EQ(entries.count(QStringLiteral("emissivityChanged")), 1);
  // The radiance is reported once although temperature and emissivity both changed, so listeners
  // do not see a value worked out from one new and one old input.
  EXPECT_EQ(entries.count(QStringLiteral("radianceChanged")), 1);
  EXPECT_EQ(record(0).points[0]->temperature, 30.0);
  EXPECT_EQ(record(0).points[0]->emissivity, 0.95);
  EXPECT_EQ(record(0).points[0]->measurement, 1234.0);
  // The rows stay sorted: 30 still lies below 40.
  EXPECT_EQ(row(1)->temperature(), 40.0);
}

TEST_F(UserCalibrationPagesTest, AtmosphereAndBand)
{
  model = std::make_unique<UserCalibrationModel>();
  model->create(1);
  folder.writeText("atm.tp7", ModtranFile());
  QSignalSpy failed(model.get(), &M::loadModtranFailed);
  model->setModtranUrl(folder.url("atm.tp7"));
  EXPECT_EQ(model->modtranStatus(), M::Okay);
  EXPECT_EQ(failed.count(), 0);
  // Unloading is no failure.
  model->setModtranUrl(QString());
  // An empty URL unloads the atmosphere and sets NotLoaded without the failure signal; a file that
  // is absent does raise it.
  EXPECT_EQ(model->modtranStatus(), M::NotLoaded);
  EXPECT_EQ(failed.count(), 0);
  model->setModtranUrl(folder.url("absent.tp7"));
  EXPECT_EQ(failed.count(), 1);

  QSignalSpy band(model.get(), &M::bandpassChanged);
  model->setBandpassOverrideLow(3.5);
  model->setBandpassOverrideHigh(4.5);
  // The limits are written before the switch, so the band goes straight to 3.5..4.5 when the
  // override takes effect.
  model->setBandpassOverride(true);
  // At least one signal is required; the exact number is left open, since three setters are called
  // here.
  EXPECT_GE(band.count(), 1);
  EXPECT_DOUBLE_EQ(model->bandpassLow(), 3.5);
  EXPECT_DOUBLE_EQ(model->bandpassHigh(), 4.5);
  model->setBandpassOverrideLow(kNaN);
  EXPECT_DOUBLE_EQ(model->bandpassOverrideLow(), 3.5);
}

} // namespace
} // namespace qor::ir::test
