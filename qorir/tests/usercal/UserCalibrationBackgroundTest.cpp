// Background correction of a page: what c0 and the background become for
// each kind and source, and the inputs that leave the page unchanged.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "core/pixels/TypedBuffer.h"
#include "qorir/usercal/UserCalibrationBackgroundCorrectionModel.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace qor::ir::test {
namespace {

using B = UserCalibrationBackgroundCorrectionModel;

// Fixture that keeps one calibration model per case. A test calls load, sets inputs on the page's
// background correction, runs apply, then reads the stored result through record. Since load
// replaces the model, one test can go through a whole table of cases, each starting from a clean
// page.
class UserCalibrationBackgroundTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearCalibrationSettings(); }
  void TearDown() override
  {
    // The model goes first, so that deletions its destructor defers are also pending when the next
    // line delivers them.
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // One page of three points whose override is the offset form of the
  // order given, c0 0.5 and c1 2e-7, switched off.
  UserCalibrationPageModel* load(int32_t order = -1)
  {
    CVemkFile calibration = MakeCalibration({LinearPage({20, 40, 60})});
    const double coeffs[] = {0.5, 2e-7};
    // The override is stored but switched off, so a later valid flag shows that apply switched it
    // on.
    calibration.SetCoeffsOverride(0, order, coeffs, false);
    // This destroys the model of the previous load, so page, row and point pointers taken from it
    // must not be used afterwards.
    model = std::make_unique<UserCalibrationModel>();
    EXPECT_TRUE(model->load(folder.writeCal("c.cal", calibration)));
    return model->pageAt(0);
  }
  // A recording whose first frame is 512 everywhere.
  QString uniformRecording()
  {
    qor::test::SRecordingSpec spec;
    spec.presets = {0};
    // 512 differs from the 1000 counts the tests enter, so the stored background tells which
    // source was used.
    spec.pixel = [](uint32_t, std::size_t) { return uint16_t(512); };
    EXPECT_TRUE(qor::test::WriteTestRecording(folder.disk(), folder.wide("bg.ats"), spec));
    return folder.url("bg.ats");
  }
  // Looks the page up again on each call, so it shows the state after apply. It needs a loaded
  // model.
  const CVemkFile::SCalPage& record() const { return *model->calibration().GetPage(0); }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
};

// Runs both kinds against the three sources, for orders -1 and -2. Contrast expects c0 to be 0
// from every source. Absolute expects the band radiance for a new value or a file, and keeps the
// loaded 0.5 for an existing point.
TEST_F(UserCalibrationBackgroundTest, KindTimesSource)
{
  struct SCase
  {
    B::ETYPE type;
    B::EREFERENCE reference;
    bool bandC0; // c0 the band radiance of the reference (else as stated)
    double c0;
    int32_t backgroundType;
    double background; // NaN: the point's counts minus 100
  };
  const double fromPoint = std::numeric_limits<double>::quiet_NaN();
  const SCase cases[] = {
      {B::Absolute, B::NewValue, true, 0, BackgroundValue, 1000},
      {B::Absolute, B::UseFile, true, 0, BackgroundFile, 512},
      {B::Absolute, B::ExistingPoint, false, 0.5, BackgroundValue, fromPoint},
      {B::Contrast, B::NewValue, false, 0, BackgroundValue, 1000},
      {B::Contrast, B::UseFile, false, 0, BackgroundFile, 512},
      {B::Contrast, B::ExistingPoint, false, 0, BackgroundValue, fromPoint},
  };
  const QString recording = uniformRecording();
  for (int32_t order : {-1, -2})
    for (const SCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "order " << order << " type " << c.type << " reference " << c.reference);
      UserCalibrationPageModel* page = load(order);
      B* correction = page->backgroundCorrection();
      correction->setType(c.type);
      correction->setReference(c.reference);
      correction->setTemperature(35.0);
      correction->setEmissivity(0.9);
      // For an existing point the counts are subtracted from the point's value, hence the expected
      // value minus 100. For a new value they are the background itself, 1000. With a file they
      // stay at 1000 although 512 is expected, which shows that the file's mean wins.
      correction->setCounts(c.reference == B::ExistingPoint ? 100.0 : 1000.0);
      correction->setFileUrl(recording);
      auto* row = qobject_cast<UserCalibrationRowModel*>(model->rows()->at(1));
      UserCalibrationMeasurementModel* point = row->measurementAt(0);
      correction->setPoint(point);
      QSignalSpy c0Changed(page, &UserCalibrationPageModel::overrideCoeff0Changed);
      // Both spies start after the inputs are set, so they count only what apply emits.
      QSignalSpy dirty(model.get(), &UserCalibrationModel::dirtyChanged);

      ASSERT_TRUE(correction->apply());
      const double c0 = c.bandC0 ? model->calibration().CalcBandRadiance(35.0, 0.9) : c.c0;
      EXPECT_TRUE(record().coeffsOverride.valid);
      EXPECT_EQ(record().coeffsOverride.order, order);
      EXPECT_DOUBLE_EQ(record().coeffsOverride.coeffs[0], c0);
      EXPECT_EQ(record().coeffsOverride.coeffs[1], 2e-7);
      EXPECT_EQ(record().background.type, c.backgroundType);
      // NaN compares unequal even to itself, so the marker has to be found with isnan.
      EXPECT_DOUBLE_EQ(record().background.value, std::isnan(c.background) ? point->value() - 100.0 : c.background);
      EXPECT_EQ(record().backgroundFiles.size(), c.reference == B::UseFile ? 1u : 0u);
      if (c.reference == B::UseFile) {
        EXPECT_EQ(record().backgroundFiles[0].width, 8);
        EXPECT_EQ(record().backgroundFiles[0].height, 6);
      }
      EXPECT_GE(c0Changed.count(), 1);
      EXPECT_TRUE(model->dirty());
      // Apply changes both the override and the background, but the change to dirty must be
      // signalled once.
      EXPECT_EQ(dirty.count(), 1);
    }
}

// A refusal must be complete: apply returns false and neither the override, the background, its
// files nor the dirty flag has changed. Each case has one defect; the order cases get a point and
// valid counts, so only the order can cause the refusal.
TEST_F(UserCalibrationBackgroundTest, RefusedInputsLeaveThePage)
{
  struct SCase
  {
    const char* what;
    int32_t order;
    B::EREFERENCE reference;
    bool withPoint;
    const char* file;
  };
  const SCase cases[] = {
      {"polynomial order", 1, B::NewValue, true, ""},
      {"order of three coefficients", 2, B::NewValue, true, ""},
      {"no point", -1, B::ExistingPoint, false, ""},
      {"missing recording", -1, B::UseFile, true, "missing.ats"},
      {"not a recording", -1, B::UseFile, true, "text.ats"},
  };
  folder.writeText("text.ats", "not a recording\n");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    UserCalibrationPageModel* page = load(c.order);
    const auto overrideBefore = record().coeffsOverride.coeffs;
    B* correction = page->backgroundCorrection();
    correction->setReference(c.reference);
    correction->setCounts(1000.0);
    correction->setFileUrl(folder.url(QString::fromUtf8(c.file)));
    if (c.withPoint)
      correction->setPoint(qobject_cast<UserCalibrationRowModel*>(model->rows()->at(0))->measurementAt(0));
    EXPECT_FALSE(correction->apply());
    EXPECT_FALSE(record().coeffsOverride.valid);
    EXPECT_EQ(record().coeffsOverride.coeffs, overrideBefore);
    EXPECT_EQ(record().background.type, BackgroundNotSet);
    EXPECT_TRUE(record().backgroundFiles.empty());
    EXPECT_FALSE(model->dirty());
  }
}

TEST(UserCalibrationFrameMean, ThreadedMatchesPlainForEveryType)
{
  // Past a few blocks, with a partial last block.
  const uint32_t count = uint32_t(kFrameMeanBlock) * 5 + 123;
  for (EElementType type : {EElementType::Int8, EElementType::UInt16, EElementType::Int32, EElementType::Flt32,
                            EElementType::Flt64}) {
    const std::shared_ptr<ITypedBuffer> frame = CreateTypedBuffer(type, count);
    double reference = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
      frame->SetValue(i, double(i % 97) - 40.0);
      // Sums what the buffer returns, not what was written, because an unsigned type cannot hold
      // the negative values of the pattern, which runs from -40 to 56.
      reference += frame->GetValue(i);
    }
    const double plain = FrameMean(*frame, false);
    EXPECT_NEAR(plain, reference / count, 1e-12) << int(type);
    // Exact equality is reasonable here: the stored values are whole numbers whose sums a double
    // holds without rounding, so the order in which blocks are added does not matter.
    EXPECT_EQ(FrameMean(*frame, true), plain) << int(type);
  }
  const std::shared_ptr<ITypedBuffer> empty = CreateTypedBuffer(EElementType::UInt16, 0);
  // A frame without elements has no mean, and NaN keeps that apart from a real mean of 0.
  EXPECT_TRUE(std::isnan(FrameMean(*empty, false)));
}

} // namespace
} // namespace qor::ir::test
