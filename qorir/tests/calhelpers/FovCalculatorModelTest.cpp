// The field-of-view calculator in its user calibration: every method and
// unit against a double reference (relative 1e-12; the Part's rounded
// figures to 1e-4), results set only when computed now, the line ROIs of the
// calibration (stand-in ROI objects with the properties the calculator
// reads) with their tracking, the document's field of view (a stand-in FOV
// object) and cancel.

#include "qorir/calhelpers/FovCalculatorModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QRect>

#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

using test::SignalLog;
using F = FovCalculatorModel;

// What the calculator reads of a ROI model.
class CStandInRoi : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(int type READ type CONSTANT)
  Q_PROPERTY(QRect bounds READ bounds NOTIFY pointsChanged)

public:
  // Built without a parent; AddRoi hands it to the fixture's owner object afterwards.
  CStandInRoi(const QString& name, int type, QRect bounds) : m_name(name), m_type(type), m_bounds(bounds) {}

  QString name() const { return m_name; }
  int type() const { return m_type; }
  QRect bounds() const { return m_bounds; }
  // The new name is stored before the signal goes out, because slots on nameChanged read the
  // property back and must find the new value.
  void rename(const QString& name)
  {
    m_name = name;
    Q_EMIT nameChanged();
  }
  // Same order as rename: new bounds first, then the notify signal of the bounds property, which
  // is pointsChanged.
  void reshape(QRect bounds)
  {
    m_bounds = bounds;
    Q_EMIT pointsChanged();
  }

Q_SIGNALS:
  void nameChanged();
  void pointsChanged();

private:
  QString m_name;
  int m_type;
  QRect m_bounds;
};

// ROI type numbers as the calculator reads them from the type property; a ROI is offered for
// measuring by this number and not by its name.
constexpr int kLine = 2;
constexpr int kRect = 0;
// Degrees per radian, deliberately at this rounding. At a relative tolerance of 1e-12 the digits
// matter: 24 / 57.2958 / 640 * 1e6 gives 654.49824, while the full constant would give 654.49847.
constexpr double kDegrees = 57.2958;

// The tolerance scales with the expected value, so 680 may be off by 6.8e-10. An expected value of
// 0 would leave no tolerance at all.
void ExpectNear(double actual, double expected, double relative = 1e-12)
{
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << "expected " << expected;
}

// The tests share the calculator that belongs to the calibration; tables of cases build further
// calculators on the same calibration, so that no input leaks from one case into the next.
class FovCalculatorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The lambda looks at fovAvailable when it is called, so a test can take the FOV object away
    // later without installing a new source.
    calc().setFovSource([this](DocumentModel*) -> QObject* { return fovAvailable ? &fov : nullptr; });
    // Two different figures, so that a mix-up of the horizontal and vertical values would show.
    SetFov(true, 500.0, 400.0);
  }
  // No event loop runs between tests, so objects waiting in deleteLater are deleted here, while
  // the fixture's members still exist.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  FovCalculatorModel& calc() { return *calibration.fovCalculatorModel(); }
  CStandInRoi* AddRoi(const QString& name, int type, QRect bounds)
  {
    // The calibration's list refers to the document's ROIs without owning
    // them; here the fixture owns them.
    auto* roi = new CStandInRoi(name, type, bounds);
    // A ROI deleted by a test removes itself from its parent, so the owner does not delete it a
    // second time.
    roi->setParent(&roiOwner);
    calibration.rois()->append(roi);
    return roi;
  }
  // Writes plain dynamic properties, which emit no change signal. A test that changes them later
  // therefore calls fovUpdated() itself to have them read. With the default arguments the camera's
  // own values count as not offered.
  void SetFov(bool valid, double ih, double iv, bool autoValid = false, double autoIh = 0, double autoIv = 0,
              bool useAuto = false)
  {
    fov.setProperty("valid", valid);
    fov.setProperty("ihFov", ih);
    fov.setProperty("ivFov", iv);
    fov.setProperty("autoFovValid", autoValid);
    fov.setProperty("autoIhFov", autoIh);
    fov.setProperty("autoIvFov", autoIv);
    fov.setProperty("useAutoFov", useAuto);
  }

  // Declared before the calibration and so destroyed after it: the ROIs outlive the list that
  // refers to them.
  QObject roiOwner;
  UserCalibrationModel calibration;
  QObject fov; // the document's FOV model, by its properties
  bool fovAvailable = true;
};

// The resulting value reads 1.0 before anything has been computed, so resultsAreSet() has to be
// asked to tell a real result from this initial one.
TEST_F(FovCalculatorTest, StartsWithItsDefaultsAndTexts)
{
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_ENTER_MANUALLY);
  EXPECT_EQ(calc().methodStringList(),
            (QStringList{"Calculate from FOV", "Calculate from Focal Length", "Enter Manually", "Measure from ROI",
                         "Automatically Read from Camera"}));
  EXPECT_EQ(calc().horizontalFovUnitStringList(), (QStringList{"radians", "degrees"}));
  EXPECT_EQ(calc().manualFovUnitStringList(), (QStringList{"milliradians", "microradians", "degrees"}));
  EXPECT_EQ(calc().measureUnitStringList(), (QStringList{"meters", "centimeters", "feet", "inches"}));
  EXPECT_EQ(calc().resultingIhFov(), 1.0);
  EXPECT_FALSE(calc().resultsAreSet());
  EXPECT_EQ(calc().selectedLineRoiIndex(), -1);
  EXPECT_FALSE(calc().destinationExpectsDocModel());
  calc().setCalcDestination(F::VEMK_USER_CAL_FOV);
  EXPECT_FALSE(calc().destinationExpectsDocModel());
  calc().setCalcDestination(F::OBX_USER_CAL_FOV);
  EXPECT_TRUE(calc().destinationExpectsDocModel());
}

TEST_F(FovCalculatorTest, EveryMethodAndUnitAgainstTheReference)
{
  // The two lines become entries 0 and 1 of the offered list, which the cases below select by
  // index. The offset of the second one plays no part in the reference, which takes width and
  // height alone.
  AddRoi(QStringLiteral("wide"), kLine, QRect(0, 0, 101, 1));
  AddRoi(QStringLiteral("narrow"), kLine, QRect(5, 5, 100, 1));
  qor::test::CDocumentHarness h;
  calc().setDocModel(h.document.get());
  // The camera's figures differ from the document's 1 and 1, so the last case shows which pair was
  // read.
  SetFov(true, 1, 1, true, 812.5, 790.25, true);

  // The function makes the inputs on a fresh calculator and leaves the rest at their defaults; ih
  // and iv are the expected results in microradians.
  struct SCase
  {
    const char* what;
    std::function<void(F&)> set;
    double ih;
    double iv;
  };
  // Length over distance times the pixel diagonal. The factor k is 1e-12 times the square of the
  // length units in a metre: 3.28 feet give 1.07584e-11, 100 centimetres 1e-8 and 39.36 inches
  // 1.5492096e-9. The distance is brought to metres separately, with 0.0254 for an inch, so the
  // two inch factors are not exact inverses and both have to stay.
  const auto roi = [](double w, double h, double length, double distance, double k, double metres) {
    const double d = distance * metres;
    return std::sqrt(length * length / (w * w * k * d * d + h * h * k * d * d));
  };
  const SCase cases[] = {
      {"FOV 24 degrees over 640",
       [](F& f) {
         f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOV);
         f.setSelectedHorizontalFovUnitIndex(F::SCM_HORIZ_FOV_DEGREES);
         f.setHorizontalFov(24);
         f.setFpaWidthInPixels(640);
       },
       24 / kDegrees / 640 * 1e6, 24 / kDegrees / 640 * 1e6},
      {"FOV 0.5 radians over 500",
       [](F& f) {
         // The unit is left at its default, radians: 0.5 / 500 is 0.001 radians per pixel, or 1000
         // microradians.
         f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOV);
         f.setHorizontalFov(0.5);
         f.setFpaWidthInPixels(500);
       },
       1000, 1000},
      {"pitch 17 over 25 mm",
       [](F& f) {
         // 17e-6 m over 25e-3 m is 6.8e-4 radians, or 680 microradians, for both directions.
         f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH);
         f.setPixelPitchInMicrons(17);
         f.setFocalLengthInMillimeters(25);
       },
       680, 680},
      {"manual 0.039 degrees",
       [](F& f) {
         // The method is not set here, since entering by hand is the default; 0.039 degrees come
         // to about 680.7 microradians.
         f.setSelectedManualFovUnitIndex(F::SCM_MANUAL_FOV_DEGREES);
         f.setManualIhFov(0.039);
         f.setManualIvFov(0.039);
       },
       0.039 / kDegrees * 1e6, 0.039 / kDegrees * 1e6},
      {"manual milliradians",
       [](F& f) {
         // Relies on milliradians still being the manual unit, although a document is set:
         // setDocModel alone does not take over the document's field of view.
         f.setManualIhFov(0.68);
         f.setManualIvFov(0.5);
       },
       680, 500},
      {"manual microradians",
       [](F& f) {
         f.setSelectedManualFovUnitIndex(F::SCM_MANUAL_FOV_MICRORADIANS);
         f.setManualIhFov(512);
         f.setManualIvFov(640);
       },
       512, 640},
      {"ROI 101 x 1, 1 m at 10 m",
       [](F& f) {
         // Length stays at its default of 1 metre: 1 / (1e-6 * 10 * sqrt(101 * 101 + 1)) is about
         // 990.05.
         f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
         f.setSelectedLineRoiIndex(0);
         f.setMeasuredDistance(10);
       },
       roi(101, 1, 1, 10, 1e-12, 1), roi(101, 1, 1, 10, 1e-12, 1)},
      {"ROI 100 x 1, 3.28 ft at 10 m",
       [](F& f) {
         // 3.28 feet are one metre by this factor, so the result is 1e5 / sqrt(10001), about
         // 999.95.
         f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
         f.setSelectedLineRoiIndex(1);
         f.setMeasuredDistance(10);
         f.setMeasuredLineRoiLength(3.28);
         f.setSelectedLineRoiLengthUnitIndex(F::SCM_MEASURE_ROI_FEET);
       },
       roi(100, 1, 3.28, 10, 1.07584e-11, 1), roi(100, 1, 3.28, 10, 1.07584e-11, 1)},
      {"ROI in centimetres at 20 inches",
       [](F& f) {
         // Length and distance have separate units: 50 cm seen at 20 * 0.0254 = 0.508 m, about
         // 9745 microradians.
         f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
         f.setSelectedLineRoiIndex(0);
         f.setMeasuredDistance(20);
         f.setSelectedDistanceUnitIndex(F::SCM_MEASURE_ROI_INCHES);
         f.setMeasuredLineRoiLength(50);
         f.setSelectedLineRoiLengthUnitIndex(F::SCM_MEASURE_ROI_CENTIMETERS);
       },
       roi(101, 1, 50, 20, 1e-8, 0.0254), roi(101, 1, 50, 20, 1e-8, 0.0254)},
      {"ROI in inches at 300 cm",
       [](F& f) {
         f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
         f.setSelectedLineRoiIndex(1);
         f.setMeasuredDistance(300);
         f.setSelectedDistanceUnitIndex(F::SCM_MEASURE_ROI_CENTIMETERS);
         f.setMeasuredLineRoiLength(12);
         f.setSelectedLineRoiLengthUnitIndex(F::SCM_MEASURE_ROI_INCHES);
       },
       roi(100, 1, 12, 300, 1.5492096e-9, 0.01), roi(100, 1, 12, 300, 1.5492096e-9, 0.01)},
      {"read from the camera", [](F& f) { f.setSelectedMethodIndex(F::SCM_AUTO_READ_FROM_CAMERA); }, 812.5, 790.25},
  };
  // Source and document are in place before the case sets its inputs, because the camera case
  // needs both to have a result.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    FovCalculatorModel f(&calibration);
    f.setFovSource([this](DocumentModel*) { return &fov; });
    f.setDocModel(h.document.get());
    c.set(f);
    EXPECT_TRUE(f.resultsAreSet());
    ExpectNear(f.resultingIhFov(), c.ih);
    ExpectNear(f.resultingIvFov(), c.iv);
  }

  // The figures as rounded in the calibration tool's manual.
  FovCalculatorModel f(&calibration);
  // From here one calculator goes through several methods, so inputs carry over from step to step.
  f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOV);
  f.setSelectedHorizontalFovUnitIndex(F::SCM_HORIZ_FOV_DEGREES);
  f.setHorizontalFov(24);
  f.setFpaWidthInPixels(640);
  ExpectNear(f.resultingIhFov(), 654.4982354727572);
  f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
  f.setSelectedLineRoiIndex(0);
  f.setMeasuredDistance(10);
  EXPECT_NEAR(f.resultingIhFov(), 990.0505, 1e-4);
  // The distance of 10 m still holds; the ROI, the length and its unit change one after the other,
  // and the check waits until all three are in.
  f.setSelectedLineRoiIndex(1);
  f.setMeasuredLineRoiLength(3.28);
  f.setSelectedLineRoiLengthUnitIndex(F::SCM_MEASURE_ROI_FEET);
  EXPECT_NEAR(f.resultingIhFov(), 999.9500, 1e-4);
}

// An input without a usable result clears the flag but leaves the last figures standing, so a
// reader of the results has to look at resultsAreSet() first.
TEST_F(FovCalculatorTest, ResultsAreSetOnlyWhenComputedNow)
{
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The first function must leave a computed result and the second must take it away with a single
  // change; otherwise the case would prove nothing.
  struct SCase
  {
    const char* what;
    std::function<void(F&)> prepare; // a method with a result
    std::function<void(F&)> spoil;   // the input that gives none
  };
  const auto none = [](F&) {};
  const SCase cases[] = {
      {"width 0", [](F& f) { f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOV); },
       [](F& f) { f.setFpaWidthInPixels(0); }},
      {"field of view not a number", [](F& f) { f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOV); },
       [kNaN](F& f) { f.setHorizontalFov(kNaN); }},
      {"focal length 0", [](F& f) { f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH); },
       [](F& f) { f.setFocalLengthInMillimeters(0); }},
      {"pitch not a number", [](F& f) { f.setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH); },
       [kNaN](F& f) { f.setPixelPitchInMicrons(kNaN); }},
      {"manual value 0", none, [](F& f) { f.setManualIhFov(0); }},
      {"manual unit outside the list", none, [](F& f) { f.setSelectedManualFovUnitIndex(7); }},
      {"measure without a line ROI", none, [](F& f) { f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI); }},
      {"camera without a document", none, [](F& f) { f.setSelectedMethodIndex(F::SCM_AUTO_READ_FROM_CAMERA); }},
      {"no such method", none, [](F& f) { f.setSelectedMethodIndex(9); }},
  };
  // Stands in the calibration during the loop under a misleading name, so the case without a line
  // ROI also proves that the type decides. The real line is added after the loop for the same
  // reason.
  AddRoi(QStringLiteral("line"), kRect, QRect(0, 0, 3, 3)); // not a line: never offered
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    FovCalculatorModel f(&calibration);
    // A fresh calculator has no results yet. This computes the first one by hand, 2 milliradians,
    // which the cases without a preparation of their own rely on.
    f.setManualIhFov(2);
    c.prepare(f);
    // Without this the check after the spoiling step could pass on a calculator that never had a
    // result.
    ASSERT_TRUE(f.resultsAreSet());
    const double ih = f.resultingIhFov();
    const double iv = f.resultingIvFov();
    c.spoil(f);
    EXPECT_FALSE(f.resultsAreSet());
    // Compared exactly, since the figures must be left untouched and not computed again.
    EXPECT_EQ(f.resultingIhFov(), ih); // the last results stand
    EXPECT_EQ(f.resultingIvFov(), iv);
  }

  // Measuring from a line ROI whose distance gives nothing.
  AddRoi(QStringLiteral("L"), kLine, QRect(0, 0, 11, 1));
  FovCalculatorModel f(&calibration);
  f.setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
  f.setSelectedLineRoiIndex(0);
  ASSERT_TRUE(f.resultsAreSet());
  // The distance is a divisor, so 0 yields no result even with a line ROI chosen.
  f.setMeasuredDistance(0);
  EXPECT_FALSE(f.resultsAreSet());
  // A distance in a unit outside the list is in metres, as in the image
  // view's calibration.
  f.setMeasuredDistance(2);
  // One usable input is enough to recover from the failed calculation.
  ASSERT_TRUE(f.resultsAreSet());
  const double metres = f.resultingIhFov();
  // Differs from the manual unit, where an index outside the list gives no result.
  f.setSelectedDistanceUnitIndex(9);
  EXPECT_TRUE(f.resultsAreSet());
  EXPECT_EQ(f.resultingIhFov(), metres);
}

TEST_F(FovCalculatorTest, UnchangedInputsAnnounceAndRecalculateNothing)
{
  // Sets the value before the log starts, so that the same call below changes nothing. The width
  // of 1 and the index of -1 further down are likewise the values already held.
  calc().setManualIhFov(3);
  SignalLog log(&calc());
  calc().setManualIhFov(3);
  calc().setSelectedMethodIndex(F::SCM_ENTER_MANUALLY);
  calc().setFpaWidthInPixels(1);
  calc().setSelectedLineRoiIndex(-1);
  EXPECT_TRUE(log.take().isEmpty());
  // The flag is announced on both sides of the new results: it drops before the calculation and
  // returns once the figures are in place.
  calc().setManualIvFov(4);
  EXPECT_EQ(log.take(), (QStringList{"manualIvFovChanged", "resultsAreSetChanged", "resultsChanged",
                                     "resultsAreSetChanged"}));
  // A value that is not a number always counts as changed.
  calc().setHorizontalFov(std::numeric_limits<double>::quiet_NaN());
  // NaN compares unequal to itself, so the test for an unchanged value does not stop the second
  // call.
  calc().setHorizontalFov(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(log.take().count(QStringLiteral("horizontalFovChanged")), 2);
}

TEST_F(FovCalculatorTest, OffersTheCalibrationsLineRoisAndKeepsTheChoiceByName)
{
  SignalLog log(&calc());
  CStandInRoi* a = AddRoi(QStringLiteral("A"), kLine, QRect(0, 0, 10, 1));
  EXPECT_EQ(log.take(),
            (QStringList{"lineRoiStringListChanged", "lineRoiStringListChanged", "selectedLineRoiIndexChanged"}));
  EXPECT_EQ(calc().lineRoiStringList(), (QStringList{"A"}));
  EXPECT_EQ(calc().selectedLineRoiIndex(), 0); // nothing was chosen: the first

  // The box is left out of the offered list, so B gets index 1 although it is third in the
  // calibration. The index counts line ROIs, not all ROIs.
  AddRoi(QStringLiteral("box"), kRect, QRect(0, 0, 5, 5));
  CStandInRoi* b = AddRoi(QStringLiteral("B"), kLine, QRect(0, 0, 20, 1));
  calc().setSelectedLineRoiIndex(1);
  log.take();
  // Renaming another ROI rebuilds the list. The index ends at 1 again, yet a change of the index
  // is announced, and before any other signal.
  a->rename(QStringLiteral("A2")); // the choice follows its name
  EXPECT_EQ(calc().lineRoiStringList(), (QStringList{"A2", "B"}));
  EXPECT_EQ(calc().selectedLineRoiIndex(), 1);
  EXPECT_EQ(log.take().first(), QStringLiteral("selectedLineRoiIndexChanged"));

  // The choice is kept by name, so renaming the chosen ROI itself loses it, even though the object
  // is still there.
  b->rename(QStringLiteral("C")); // the chosen name is gone
  EXPECT_EQ(calc().selectedLineRoiIndex(), -1);
  a->rename(QStringLiteral("A3")); // nothing chosen: the first again
  EXPECT_EQ(calc().selectedLineRoiIndex(), 0);

  calibration.rois()->removeAll();
  EXPECT_TRUE(calc().lineRoiStringList().isEmpty());
  EXPECT_EQ(calc().selectedLineRoiIndex(), -1);
}

TEST_F(FovCalculatorTest, TracksTheChosenLineRoi)
{
  qor::test::CDocumentHarness h;
  calc().setDocModel(h.document.get());
  CStandInRoi* roi = AddRoi(QStringLiteral("L"), kLine, QRect(0, 0, 101, 1));
  // No ROI is selected by hand: with nothing chosen before, the newly added line became the
  // choice.
  calc().setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
  calc().setMeasuredDistance(10);
  const double before = calc().resultingIhFov();
  // Only the ROI's own signal can bring the calculator to recompute. The diagonal falls from about
  // 101 to 51 pixels, so the result rises by a factor of about 1.98.
  roi->reshape(QRect(0, 0, 51, 1));
  EXPECT_GT(calc().resultingIhFov(), before * 1.9);

  // Deleting it falls back to the document's values by hand.
  SignalLog log(&calc());
  // Detached first because the list merely refers to the ROI; the delete that follows is the
  // fixture's business.
  EXPECT_TRUE(calibration.rois()->detach(roi));
  delete roi;
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_ENTER_MANUALLY);
  // The document's values are in microradians, so the manual unit has to switch with them; 400
  // left in milliradians would come out as 400000.
  EXPECT_EQ(calc().selectedManualFovUnitIndex(), F::SCM_MANUAL_FOV_MICRORADIANS);
  EXPECT_EQ(calc().manualIhFov(), 500.0);
  EXPECT_EQ(calc().manualIvFov(), 400.0);
  EXPECT_TRUE(calc().resultsAreSet());
  EXPECT_EQ(calc().resultingIvFov(), 400.0);
  EXPECT_TRUE(log.entries().contains(QStringLiteral("manualIhFovChanged")));

  // Without a document: 1 and 1.
  fovAvailable = false;
  // The document is still set here; what has gone is its FOV object, as the source now returns
  // nullptr. The values fall back to 1 instead of keeping 500 and 400.
  CStandInRoi* other = AddRoi(QStringLiteral("M"), kLine, QRect(0, 0, 9, 1));
  calc().setSelectedMethodIndex(F::SCM_MEASURE_FROM_ROI);
  calibration.rois()->detach(other);
  delete other;
  EXPECT_EQ(calc().manualIhFov(), 1.0);
  EXPECT_EQ(calc().manualIvFov(), 1.0);
}

// Goes through the outcomes of reading the field of view in turn. The steps build on each other:
// methods, values and ROIs left by one are the starting point of the next.
TEST_F(FovCalculatorTest, TakesTheDocumentsFieldOfView)
{
  qor::test::CDocumentHarness h;
  // Configured with a valid FOV: its values as manual microradians.
  calibration.setDocument(h.document.get());
  // The calibration passes its document on to its calculator and has the field of view read, with
  // no call of fovUpdated() here.
  EXPECT_EQ(calc().docModel(), h.document.get());
  EXPECT_EQ(calc().selectedManualFovUnitIndex(), F::SCM_MANUAL_FOV_MICRORADIANS);
  EXPECT_EQ(calc().resultingIhFov(), 500.0);
  EXPECT_EQ(calc().resultingIvFov(), 400.0);

  // The camera's own values, when it offers them and they are to be used.
  SetFov(true, 500, 400, true, 610, 620, true);
  calc().fovUpdated();
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_AUTO_READ_FROM_CAMERA);
  // The camera's figures also go into the manual fields, although the method is not the manual
  // one.
  EXPECT_EQ(calc().manualIhFov(), 610.0);
  EXPECT_EQ(calc().resultingIvFov(), 620.0);

  // Otherwise a line ROI is chosen and the method stays.
  AddRoi(QStringLiteral("L"), kLine, QRect(0, 0, 10, 1));
  // Adding the line may already have chosen it; clearing the choice makes sure that fovUpdated()
  // is what selects it.
  calc().setSelectedLineRoiIndex(-1);
  SetFov(true, 300, 200);
  calc().fovUpdated();
  EXPECT_EQ(calc().selectedLineRoiIndex(), 0);
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_AUTO_READ_FROM_CAMERA);

  // Without line ROIs the document's values are entered by hand.
  calibration.rois()->removeAll();
  SignalLog log(&calc());
  calc().fovUpdated();
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_ENTER_MANUALLY);
  EXPECT_EQ(calc().resultingIhFov(), 300.0);
  // Both values and their unit are in place before the method changes, which is announced twice.
  // Only the first five signals are compared; those of the results that follow are left open.
  EXPECT_EQ(log.take().mid(0, 5), (QStringList{"manualIhFovChanged", "manualIvFovChanged",
                                               "selectedManualFovUnitIndexChanged", "selectedMethodIndexChanged",
                                               "selectedMethodIndexChanged"}));

  // An invalid FOV: by hand, values kept.
  SetFov(false, 1, 1);
  // Moves away from manual entry first, so that the return to it can be seen. The 1 and 1 of the
  // invalid field of view would show up if they were taken.
  calc().setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH);
  calc().fovUpdated();
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_ENTER_MANUALLY);
  EXPECT_EQ(calc().manualIhFov(), 300.0);

  // No FOV model at all: nothing happens.
  fovAvailable = false;
  calc().setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH);
  calc().fovUpdated();
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_CALC_FROM_FOCAL_LENGTH);
}

// Cancel restores inputs only. The results keep the figure from before the call, and neither they
// nor their flag are announced.
TEST_F(FovCalculatorTest, CancelPutsBackTheSavedInputsWithoutRecalculating)
{
  calc().setManualIhFov(5);
  // The saved state holds manual entry with the value 5; the edits after this line are the ones to
  // be undone.
  calc().saveInputs();
  calc().setSelectedMethodIndex(F::SCM_CALC_FROM_FOCAL_LENGTH);
  calc().setPixelPitchInMicrons(17);
  calc().setUserMadeChanges(true);
  // Taken with the focal length method active. The restored manual 5 would give 5000 microradians
  // if cancel calculated.
  const double result = calc().resultingIhFov();

  SignalLog log(&calc());
  calc().cancel();
  // Unlike the setters, cancel announces every input, including those that kept their value, such
  // as the width. The mark of user changes is cleared first.
  EXPECT_EQ(log.take(),
            (QStringList{"userMadeChangesChanged", "selectedMethodIndexChanged", "selectedHorizontalFovUnitIndexChanged",
                         "fpaWidthInPixelsChanged", "horizontalFovChanged", "pixelPitchInMicronsChanged",
                         "focalLengthInMillimetersChanged", "selectedManualFovUnitIndexChanged", "manualIhFovChanged",
                         "manualIvFovChanged", "selectedDistanceUnitIndexChanged",
                         "selectedLineRoiLengthUnitIndexChanged", "selectedLineRoiIndexChanged",
                         "measuredDistanceChanged", "measuredLineRoiLengthChanged"}));
  EXPECT_FALSE(calc().userMadeChanges());
  EXPECT_EQ(calc().selectedMethodIndex(), F::SCM_ENTER_MANUALLY);
  EXPECT_EQ(calc().pixelPitchInMicrons(), 1.0);
  EXPECT_EQ(calc().manualIhFov(), 5.0);
  EXPECT_EQ(calc().resultingIhFov(), result);
}

} // namespace
} // namespace qor::ir

#include "FovCalculatorModelTest.moc"
