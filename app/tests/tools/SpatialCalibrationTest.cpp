// Spatial calibration: the methods' numbers, and the model against a fake
// document whose worker runs on its own thread and records every
// field-of-view request.

#include "FakeToolDocument.h"
#include "app/tools/SpatialCalibrationModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Model = SpatialCalibrationModel;

// The tolerance scales with the expected value: 1500 allows a deviation of 1.5e-9. For an expected
// 0 it would shrink to 0, so the tests compare zeros directly.
void ExpectRelative(double actual, double expected, const char* what)
{
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12) << what;
}

} // namespace

// The tests set values on the model, commit them, and the document's worker answers on its own
// thread by updating the field-of-view model. That model's change signal raises m_answers, which
// is how a test knows that a commit has arrived.
class SpatialCalibrationTest : public ::testing::Test
{
protected:
  // A recording with a valid field of view of 500 x 400 microradians.
  void SetUp() override
  {
    // A model built on this state opens with a manual entry of 500 and 400, the starting point
    // that many checks rely on.
    m_document.fov().state.valid = true;
    m_document.fov().state.ihFov = 500;
    m_document.fov().state.ivFov = 400;
  }

  // Waits until the worker has answered `count` requests in all.
  void WaitForAnswers(size_t count)
  {
    // qWaitFor() processes events while it waits, so signals queued from the worker's thread can
    // be delivered. The count is a running total and is never reset. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_answers >= count; }, 5000)) << m_answers;
  }

  std::unique_ptr<Model> MakeModel()
  {
    auto model = std::make_unique<Model>(&m_document, nullptr);
    // The counter hangs on the document, not on the returned model, so the connection outlives
    // that model. A second call in the same test makes each later signal count twice. Updates that
    // a test makes itself are counted as well as the worker's answers.
    QObject::connect(&m_document.fov(), &ToolFovModel::modelChanged, [this] { ++m_answers; });
    return model;
  }

  FakeDocument m_document;
  size_t m_answers = 0;
};

TEST_F(SpatialCalibrationTest, TheMethodsNumbers)
{
  FakeRoi* line = m_document.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine);
  // The line's length is the diagonal of its bounds, here 100 pixels.
  line->setBounds(QSize(100, 0));
  Model model(&m_document, nullptr);

  model.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOV);
  model.setFpaWidthInPixels(640);
  model.setHorizontalFov(75);
  model.setSelectedHorizontalFovUnitIndex(Model::SCM_HORIZ_FOV_DEGREES);
  // 75 degrees over 640 pixels, in microradians per pixel. The expected number corresponds to
  // 57.2958 degrees per radian: 75 / 57.2958 / 640 * 1e6. With the full precision of pi it would
  // be about 2045.3077, which this tolerance rejects.
  ExpectRelative(model.resultingIhFov(), 2045.306985852366, "fov in degrees");
  // Only a horizontal width is entered, so the vertical value is taken to be the same.
  ExpectRelative(model.resultingIvFov(), 2045.306985852366, "fov in degrees, vertical");
  EXPECT_TRUE(model.resultsAreSet());
  model.setSelectedHorizontalFovUnitIndex(Model::SCM_HORIZ_FOV_RADIANS);
  ExpectRelative(model.resultingIhFov(), 75.0 / 640 * 1e6, "fov in radians");

  model.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOCAL_LENGTH);
  model.setPixelPitchInMicrons(17);
  model.setFocalLengthInMillimeters(28);
  // 17 micrometres over 28 millimetres is 0.000607 radians, which is 607.14 microradians.
  ExpectRelative(model.resultingIhFov(), 607.1428571428571, "focal length");

  model.setSelectedMethodIndex(Model::SCM_ENTER_MANUALLY);
  model.setSelectedManualFovUnitIndex(Model::SCM_MANUAL_FOV_MILLIRADIANS);
  model.setManualIhFov(1.5);
  model.setManualIvFov(0.1);
  ExpectRelative(model.resultingIhFov(), 1500, "milliradians");
  ExpectRelative(model.resultingIvFov(), 100, "milliradians, vertical");
  model.setSelectedManualFovUnitIndex(Model::SCM_MANUAL_FOV_DEGREES);
  // Changing the unit reinterprets the number already entered and does not convert it: 0.1 is now
  // 0.1 degrees. The result again uses 57.2958 degrees per radian.
  ExpectRelative(model.resultingIvFov(), 1745.3286279273525, "degrees");
  model.setSelectedManualFovUnitIndex(Model::SCM_MANUAL_FOV_MICRORADIANS);
  ExpectRelative(model.resultingIhFov(), 1.5, "microradians");

  model.setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI);
  // The model picks up the document's line and selects the first one without being asked.
  ASSERT_EQ(model.lineRoiStringList(), QStringList{"Ln1"});
  ASSERT_EQ(model.selectedLineRoiIndex(), 0);
  model.setMeasuredLineRoiLength(1);
  model.setMeasuredDistance(10);
  // The angle per pixel is length / (pixels * distance). One metre over 100 pixels at 10 metres is
  // 0.001 radians, or 1000 microradians. The other rows scale the length: 1 / 3.28 metres for a
  // foot, a twelfth of that for an inch and 0.01 for a centimetre.
  const struct
  {
    int lengthUnit;
    double result;
  } lengths[] = {{Model::SCM_MEASURE_ROI_METERS, 1000},
                 {Model::SCM_MEASURE_ROI_FEET, 304.8780487804878},
                 {Model::SCM_MEASURE_ROI_INCHES, 25.40650406504065},
                 {Model::SCM_MEASURE_ROI_CENTIMETERS, 10}};
  for (const auto& l : lengths) {
    model.setSelectedLineRoiLengthUnitIndex(l.lengthUnit);
    ExpectRelative(model.resultingIhFov(), l.result, "line length");
    EXPECT_TRUE(model.resultsAreSet());
  }
  model.setSelectedLineRoiLengthUnitIndex(Model::SCM_MEASURE_ROI_METERS);
  model.setSelectedDistanceUnitIndex(Model::SCM_MEASURE_ROI_FEET);
  // Ten feet of distance are 3.048 metres. The 1e-6 in the divisor turns radians into
  // microradians, giving about 3280.84.
  ExpectRelative(model.resultingIhFov(), 1 / (100 * 1e-6 * 3.048), "distance in feet");
  // The ROI's points move: computed again.
  line->setBounds(QSize(60, 80));
  // The sides 60 and 80 have a diagonal of 100, so the result must not move. Using the width alone
  // would change it.
  ExpectRelative(model.resultingIhFov(), 1 / (100 * 1e-6 * 3.048), "same length");
  line->setBounds(QSize(200, 0));
  // The same real length now spans twice the pixels, so each pixel covers half the angle.
  ExpectRelative(model.resultingIhFov(), 1 / (200 * 1e-6 * 3.048), "twice as long");

  // Disabling the method clears the results instead of leaving the last computed pair standing.
  model.setSelectedMethodIndex(Model::SCM_DISABLED);
  EXPECT_EQ(model.resultingIhFov(), 0);
  EXPECT_EQ(model.resultingIvFov(), 0);
  EXPECT_FALSE(model.resultsAreSet());
}

// A field of view in a unit outside the list is in radians, a distance in
// metres, as in the user calibration's calculator; only a manual value needs
// one of its own units.
TEST_F(SpatialCalibrationTest, UnitsOutsideTheirListsAreRadiansAndMetres)
{
  FakeRoi* line = m_document.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine);
  line->setBounds(QSize(101, 1));
  auto model = MakeModel();
  model->setSelectedMethodIndex(Model::SCM_CALC_FROM_FOV);
  model->setFpaWidthInPixels(640);
  model->setHorizontalFov(0.5);
  ASSERT_TRUE(model->resultsAreSet());
  // Taken with the default unit: 0.5 over 640 pixels is 781.25 microradians. The exact comparison
  // after the change to index 5 shows that an unknown unit is computed just like the default.
  const double radians = model->resultingIhFov();
  model->setSelectedHorizontalFovUnitIndex(5);
  EXPECT_TRUE(model->resultsAreSet());
  EXPECT_EQ(model->resultingIhFov(), radians);

  model->setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI);
  model->setSelectedLineRoiIndex(0);
  model->setMeasuredDistance(10);
  ASSERT_TRUE(model->resultsAreSet());
  // Same scheme for the distance, with the result under the default unit as the reference for
  // index 9.
  const double metres = model->resultingIhFov();
  model->setSelectedDistanceUnitIndex(9);
  EXPECT_TRUE(model->resultsAreSet());
  EXPECT_EQ(model->resultingIhFov(), metres);
}

TEST_F(SpatialCalibrationTest, UnusableInputsGiveNoResultAndPostNothing)
{
  FakeRoi* line = m_document.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine);
  auto model = MakeModel();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each row spoils an input on a new model whose other inputs keep their defaults. The setters
  // accept the bad value, and the refusal shows only in the result and in the commit.
  const struct
  {
    const char* what;
    std::function<void(Model&)> set;
  } cases[] = {
      {"zero width", [](Model& m) { m.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOV), m.setFpaWidthInPixels(0); }},
      {"nan field of view",
       [nan](Model& m) { m.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOV), m.setHorizontalFov(nan); }},
      {"zero focal length",
       [](Model& m) { m.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOCAL_LENGTH), m.setFocalLengthInMillimeters(0); }},
      {"negative pitch",
       [](Model& m) { m.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOCAL_LENGTH), m.setPixelPitchInMicrons(-1); }},
      {"infinite manual value",
       [inf](Model& m) { m.setSelectedMethodIndex(Model::SCM_ENTER_MANUALLY), m.setManualIvFov(inf); }},
      {"unknown manual unit",
       [](Model& m) { m.setSelectedMethodIndex(Model::SCM_ENTER_MANUALLY), m.setSelectedManualFovUnitIndex(7); }},
      {"zero distance",
       [](Model& m) { m.setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI), m.setMeasuredDistance(0); }},
      {"line of no size", [](Model& m) { m.setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI); }},
      {"no line selected",
       [line](Model& m) {
         // The line belongs to the document that all rows share, so it keeps this size from here
         // on. The row with a line of no size must therefore come earlier, and in this row only
         // the missing selection can prevent a result.
         line->setBounds(QSize(10, 10));
         m.setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI), m.setSelectedLineRoiIndex(-1);
       }},
      {"unknown method", [](Model& m) { m.setSelectedMethodIndex(17); }},
  };
  for (const auto& c : cases) {
    // A new model for each row keeps one bad input from hiding the effect of the next.
    auto fresh = std::make_unique<Model>(&m_document, nullptr);
    c.set(*fresh);
    EXPECT_FALSE(fresh->resultsAreSet()) << c.what;
    EXPECT_FALSE(fresh->commitToDocModel(true)) << c.what;
  }
  // Whatever a refused commit had posted has run on the worker by now.
  m_document.worker().waitForPosted();
  // An empty list is proof only after the wait above, since a request posted by mistake would
  // otherwise still be on its way.
  EXPECT_TRUE(m_document.worker().requests().empty());
}

TEST_F(SpatialCalibrationTest, ApplySaveAndCancelAfterApply)
{
  auto model = MakeModel();
  // The recording's field of view shows as a manual entry in microradians.
  EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_ENTER_MANUALLY);
  EXPECT_EQ(model->selectedManualFovUnitIndex(), Model::SCM_MANUAL_FOV_MICRORADIANS);
  EXPECT_EQ(model->manualIhFov(), 500);
  EXPECT_EQ(model->manualIvFov(), 400);
  EXPECT_TRUE(model->resultsAreSet());
  EXPECT_FALSE(model->userMadeChanges());

  // Showing the window marks the state that cancel() returns to, so it has to happen before the
  // edits.
  model->setWindowVisible(true);
  model->setUserMadeChanges(true);
  model->setSelectedMethodIndex(Model::SCM_CALC_FROM_FOCAL_LENGTH);
  model->setPixelPitchInMicrons(17);
  model->setFocalLengthInMillimeters(28);
  // With false the values are applied to the document but not saved. The session stays open, and
  // the changes still count as unsaved afterwards.
  ASSERT_TRUE(model->commitToDocModel(false));
  // The worker changes the state on another thread, so reading it before the answer would be too
  // early.
  WaitForAnswers(1);
  EXPECT_NEAR(m_document.fov().state.ihFov, 607.1428571428571, 1e-9);
  EXPECT_TRUE(model->userMadeChanges());

  // The inputs are back at once, but the document still holds the applied 607.14. Cancelling
  // therefore has to post a request of its own with the old 500 and 400.
  model->cancel();
  EXPECT_FALSE(model->userMadeChanges());
  EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_ENTER_MANUALLY);
  EXPECT_EQ(model->pixelPitchInMicrons(), 1.0);
  EXPECT_EQ(model->focalLengthInMillimeters(), 28.0);
  // Two answers in all: the applied values and their reversal.
  WaitForAnswers(2);
  EXPECT_EQ(m_document.fov().state.ihFov, 500);
  EXPECT_EQ(m_document.fov().state.ivFov, 400);
  model->setWindowVisible(false);

  model->setWindowVisible(true);
  model->setManualIhFov(650);
  ASSERT_TRUE(model->commitToDocModel(true));
  // A saving commit clears the flag immediately, without waiting for the worker's answer.
  EXPECT_FALSE(model->userMadeChanges());
  WaitForAnswers(3);

  // The requests appear in the order of the steps: applied, taken back, saved. The one from
  // cancel() must not be a saving one, as it only undoes what was applied temporarily.
  const std::vector<SFovRequest> requests = m_document.worker().requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[0].valid);
  EXPECT_NEAR(requests[0].ihFov, 607.1428571428571, 1e-9);
  EXPECT_FALSE(requests[0].useAutoFov);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(requests[1].ihFov, 500);
  EXPECT_EQ(requests[1].ivFov, 400);
  EXPECT_FALSE(requests[1].save);
  EXPECT_EQ(requests[2].ihFov, 650);
  // Only the horizontal value was edited, so the vertical one goes out unchanged with it.
  EXPECT_EQ(requests[2].ivFov, 400);
  EXPECT_TRUE(requests[2].save);
  EXPECT_EQ(model->manualIhFov(), 650);
}

TEST_F(SpatialCalibrationTest, TheRecordingsStateChoosesTheMethod)
{
  auto model = MakeModel();
  FakeFovModel::SState state = m_document.fov().state;
  state.valid = false;
  m_document.fov().update(state);
  // A recording without a valid field of view switches the method off, replacing the manual entry
  // the model opened with.
  EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_DISABLED);

  // The last two numbers are the camera's pair. They differ from the recording's 500 and 400 so
  // that the checks can tell which pair the model shows.
  state = {true, 500, 400, true, true, 321, 123};
  m_document.fov().update(state);
  EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_AUTO_READ_FROM_CAMERA);
  EXPECT_EQ(model->manualIhFov(), 321);
  EXPECT_EQ(model->manualIvFov(), 123);
  EXPECT_EQ(model->selectedManualFovUnitIndex(), Model::SCM_MANUAL_FOV_MICRORADIANS);
  EXPECT_EQ(model->resultingIhFov(), 321);
  ASSERT_TRUE(model->commitToDocModel(false));
  // The two updates made by the test count as well, so the answer to the single commit is the
  // third.
  WaitForAnswers(3);
  ASSERT_EQ(m_document.worker().requests().size(), 1u);
  // The request tells the worker to use the camera's values, not merely to store the numbers 321
  // and 123.
  EXPECT_TRUE(m_document.worker().requests()[0].useAutoFov);
}

// The camera's pair comes from the recording: one that is no field of view
// reads as no result and is never posted, whatever asks for the commit.
TEST_F(SpatialCalibrationTest, CameraValuesThatAreNoFieldOfViewAreNeitherShownNorPosted)
{
  auto model = MakeModel();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // In each row one value of the pair is bad and the other is usable, so both have to be checked.
  // 6.3e6 microradians are 6.3 radians, just above a full turn of about 6.283.
  const struct
  {
    const char* what;
    double ih;
    double iv;
  } cases[] = {
      {"not a number", nan, 400},      {"infinite", 500, inf}, {"negative", -500, 400},
      {"zero", 500, 0},                {"huge", 1e300, 400},   {"more than a full turn", 500, 6.3e6},
  };
  for (const auto& c : cases) {
    // The recording's own 500 and 400 stay valid, so the refusal can come only from the camera's
    // pair.
    m_document.fov().update({true, 500, 400, true, true, c.ih, c.iv});
    // The camera method is still selected. The bad pair leads to a missing result, not to another
    // method.
    EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_AUTO_READ_FROM_CAMERA) << c.what;
    EXPECT_FALSE(model->resultsAreSet()) << c.what;
    EXPECT_FALSE(model->commitToDocModel(false)) << c.what;
    EXPECT_FALSE(model->commitToDocModel(true)) << c.what;
  }
  // Whatever a refused commit had posted has run on the worker by now.
  m_document.worker().waitForPosted();
  EXPECT_TRUE(m_document.worker().requests().empty());

  // The accepted counterpart: 6.2 radians lie just below a full turn, and a very small positive
  // value is allowed.
  m_document.fov().update({true, 500, 400, true, true, 6.2e6, 1e-3});
  EXPECT_TRUE(model->resultsAreSet());
  EXPECT_EQ(model->resultingIhFov(), 6.2e6);
  EXPECT_TRUE(model->commitToDocModel(false));
  // The wait is relative to the present count, because the updates above have already raised it.
  WaitForAnswers(m_answers + 1);
  ASSERT_EQ(m_document.worker().requests().size(), 1u);
  EXPECT_EQ(m_document.worker().requests()[0].ivFov, 1e-3);
}

TEST_F(SpatialCalibrationTest, ARestoredMethodStaysOnlyWithinTheTolerance)
{
  // The result of 75 degrees over 640 pixels, the inputs that each restored model gets below.
  const double restored = 2045.306985852366;
  // The rows bracket the tolerance in microradians: a difference of 0.00009 keeps the restored
  // method and 0.0002 drops it, in both directions.
  const struct
  {
    double recording;
    int method;
  } cases[] = {
      {restored, Model::SCM_CALC_FROM_FOV},
      {restored + 0.00005, Model::SCM_CALC_FROM_FOV},
      {restored - 0.00009, Model::SCM_CALC_FROM_FOV},
      {restored + 0.0002, Model::SCM_ENTER_MANUALLY},
      {restored - 0.0002, Model::SCM_ENTER_MANUALLY},
  };
  for (const auto& c : cases) {
    auto model = MakeModel();
    model->setSelectedMethodIndex(Model::SCM_CALC_FROM_FOV);
    model->setSelectedHorizontalFovUnitIndex(Model::SCM_HORIZ_FOV_DEGREES);
    model->setFpaWidthInPixels(640);
    model->setHorizontalFov(75);
    // Marks the method as restored, so the next update of the recording's state compares the
    // results before deciding whether to keep it.
    model->setRestoredMethodIndex(model->selectedMethodIndex());
    // The comparison needs results computed from the restored inputs, so they are calculated
    // before the update arrives.
    model->calculateResults();
    // Both values carry the same number because this method yields equal horizontal and vertical
    // results.
    m_document.fov().update({true, c.recording, c.recording, false, false, 0, 0});
    EXPECT_EQ(model->selectedMethodIndex(), c.method) << c.recording;
    if (c.method == Model::SCM_ENTER_MANUALLY) {
      // The fallback shows what the recording holds, not the slightly different number from the
      // restored inputs.
      EXPECT_EQ(model->manualIhFov(), c.recording);
      EXPECT_EQ(model->selectedManualFovUnitIndex(), Model::SCM_MANUAL_FOV_MICRORADIANS);
    }
  }
}

TEST_F(SpatialCalibrationTest, ARestoredLineRoiIsFoundByNameOrFallsBack)
{
  // "Ln2" is added first, so "Ln1" sits at index 1. A model that simply took the first line would
  // select the wrong one.
  FakeRoi* line = m_document.rois().add(QStringLiteral("Ln2"), ToolRoi::kLine);
  line->setBounds(QSize(100, 0));
  m_document.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine)->setBounds(QSize(50, 0));
  for (const char* pending : {"Ln1", "Gone"}) {
    auto model = MakeModel();
    model->setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI);
    model->setSelectedLineRoiIndex(-1);
    // The name is held until the update below, when it is looked up among the document's lines.
    // The selection is cleared beforehand so that an index cannot stand in for it.
    model->setPendingLineRoiName(QLatin1String(pending));
    // One metre at 10 metres gives 2000 microradians over the 50 pixels of "Ln1", but 1000 over
    // the 100 pixels of "Ln2".
    model->setMeasuredLineRoiLength(1);
    model->setMeasuredDistance(10);
    model->setRestoredMethodIndex(Model::SCM_MEASURE_FROM_ROI);
    // Ln1 gives 2000: the recording holds just that.
    m_document.fov().update({true, 2000, 2000, false, false, 0, 0});
    if (QLatin1String(pending) == QLatin1String("Ln1")) {
      EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_MEASURE_FROM_ROI);
      EXPECT_EQ(model->selectedLineRoiIndex(), 1);
      EXPECT_DOUBLE_EQ(model->resultingIhFov(), 2000);
    } else {
      // With the named line missing there is no result that could match, so the recording's value
      // is shown as a manual entry.
      EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_ENTER_MANUALLY);
      EXPECT_EQ(model->manualIhFov(), 2000);
    }
  }
}

TEST_F(SpatialCalibrationTest, LineRoisFollowTheListAndADeletedOneFallsBack)
{
  FakeRoi* first = m_document.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine);
  FakeRoi* second = m_document.rois().add(QStringLiteral("Ln2"), ToolRoi::kLine);
  first->setBounds(QSize(100, 0));
  second->setBounds(QSize(10, 0));
  auto model = MakeModel();
  EXPECT_EQ(model->selectedLineRoiIndex(), 0);
  model->setWindowVisible(true);
  model->setSelectedMethodIndex(Model::SCM_MEASURE_FROM_ROI);
  model->setSelectedLineRoiIndex(1);
  model->setMeasuredDistance(10);
  // The second line is 10 pixels long: 1 / (10 * 10) is 0.01 radians, or 10000 microradians. The
  // first line would give 1000.
  EXPECT_DOUBLE_EQ(model->resultingIhFov(), 10000);

  // Kept by name when others come and go.
  m_document.rois().removeRoi(first);
  // The new line goes to the end of the list, which follows the order of adding and not the names.
  m_document.rois().add(QStringLiteral("Ln0"), ToolRoi::kLine);
  EXPECT_EQ(model->lineRoiStringList(), (QStringList{"Ln2", "Ln0"}));
  // The selected "Ln2" moved from index 1 to 0 when "Ln1" went. Keeping the number would have
  // selected "Ln0".
  EXPECT_EQ(model->selectedLineRoiIndex(), 0);

  m_document.rois().removeRoi(second);
  // When the selected line itself goes, the model does not move on to "Ln0", which would silently
  // measure another object. It returns to the recording's 500 and 400.
  EXPECT_EQ(model->selectedMethodIndex(), Model::SCM_ENTER_MANUALLY);
  EXPECT_EQ(model->manualIhFov(), 500);
  EXPECT_EQ(model->manualIvFov(), 400);
  EXPECT_EQ(model->selectedManualFovUnitIndex(), Model::SCM_MANUAL_FOV_MICRORADIANS);
  EXPECT_TRUE(model->resultsAreSet());
}

TEST_F(SpatialCalibrationTest, WithoutADocumentNothingIsReadOrPosted)
{
  auto document = std::make_unique<FakeDocument>();
  Model model(document.get(), nullptr);
  // The document goes first while the model lives on, so each call below must cope without it.
  document.reset();
  model.setSelectedMethodIndex(Model::SCM_CALC_FROM_FOCAL_LENGTH);
  // Pitch and focal length are plain numbers in the model, and their defaults suffice for a
  // result. Only the commit needs a document.
  EXPECT_TRUE(model.resultsAreSet());
  EXPECT_FALSE(model.commitToDocModel(false));
  model.setSelectedMethodIndex(Model::SCM_AUTO_READ_FROM_CAMERA);
  // The camera's pair is read from the document, so this method has nothing to show.
  EXPECT_FALSE(model.resultsAreSet());
  // Called directly, as a late notification would do. This and cancel() only have to return
  // without touching the document that is gone.
  model.fovUpdated();
  model.cancel();
  EXPECT_TRUE(model.lineRoiStringList().isEmpty());

  // A model constructed without arguments never had a document. Its lists of methods and units
  // must still be filled, while a commit is refused.
  Model engineMade;
  EXPECT_EQ(engineMade.methodStringList().size(), 6);
  EXPECT_EQ(engineMade.measureUnitStringList(), (QStringList{"meters", "centimeters", "feet", "inches"}));
  EXPECT_FALSE(engineMade.commitToDocModel(true));
}
