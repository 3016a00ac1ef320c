// The stand-in camera's user correction process as the views use it: the
// limits refuse a text they cannot take and keep their value, every write
// is logged in order, the sources follow the run, and each preset's
// counts follow the options and limits when the run computes.

#include "app/camera/UserCorrectionModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <climits>

namespace {

// Builds one entry of the write log: the member's name, the value exactly as it was written, and
// whether the model took it.
QVariantList Write(const char* name, const QVariant& value, bool taken)
{
  return QVariantList{QLatin1String(name), value, taken};
}

TEST(UserCorrectionModelTest, LimitsTakeNumbersAndNumberTextAndRefuseTheRest)
{
  struct SCase
  {
    const char* member;
    QVariant written;
    bool taken;
    QVariant kept;
  };
  // The rows share one model, so a refused write must show the value kept from the last accepted
  // one. Whole-number limits refuse fractions, signs, booleans, grouping commas and numbers above
  // INT_MAX, but allow spaces around the digits. Gains need a point as the decimal sign and a
  // finite result: "1e999" overflows and "nan" is no number. The 16000 and the 1.5 are the
  // defaults of limits not yet written.
  const SCase cases[] = {
    {"adMin", 250, true, 250},
    {"adMin", QStringLiteral("300"), true, 300},
    {"adMin", QStringLiteral(" 310 "), true, 310},
    {"adMin", QStringLiteral(""), false, 310},
    {"adMin", QStringLiteral("12a"), false, 310},
    {"adMin", QStringLiteral("-1"), false, 310},
    {"adMin", -5, false, 310},
    {"adMin", 2.5, false, 310},
    {"adMin", QStringLiteral("1,000"), false, 310},
    {"adMin", double(INT_MAX) + 1, false, 310},
    {"adMin", double(INT_MAX), true, INT_MAX},
    {"adMin", true, false, INT_MAX},
    {"adMax", QStringLiteral("9999999999"), false, 16000},
    {"twinklingPixelDelta", 0, true, 0},
    {"gainMin", QStringLiteral("0.25"), true, 0.25},
    {"gainMin", QStringLiteral("0,25"), false, 0.25},
    {"gainMin", QStringLiteral("1e300"), true, 1e300},
    {"gainMin", QStringLiteral("1e999"), false, 1e300},
    {"gainMax", QStringLiteral("nan"), false, 1.5},
    {"gainMax", 2.75, true, 2.75},
  };
  UserCorrectionModel model;
  QVariantList expected;
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " <- " + c.written.toString().toStdString());
    QSignalSpy changes(&model, &UserCorrectionModel::optionsChanged);
    const QVariant before = model.property(c.member);
    // setProperty() reports success for a refused text too, because the property exists and its
    // setter ran. The refusal shows only in the kept value and in the log.
    ASSERT_TRUE(model.setProperty(c.member, c.written));
    EXPECT_EQ(model.property(c.member).toDouble(), c.kept.toDouble());
    // A refused or equal value must not signal, so the expected count is derived from the value
    // before the write.
    EXPECT_EQ(changes.count(), c.kept.toDouble() != before.toDouble() ? 1 : 0);
    // The entry is wrapped in a QVariant because appending a QVariantList directly would add its
    // three values one by one instead of one nested entry.
    expected.append(QVariant(Write(c.member, c.written, c.taken)));
  }
  EXPECT_EQ(model.writes(), expected);
}

TEST(UserCorrectionModelTest, EveryWrittenMemberIsLoggedInOrder)
{
  UserCorrectionModel model;
  QSignalSpy logged(&model, &UserCorrectionModel::writesChanged);
  model.setProperty("detectADBadPixels", true);
  model.setProperty("useFactoryBadPixels", false); // unchanged, still a write
  model.setProperty("numFrames", 40);
  model.setProperty("twinklerNumFrames", 300);
  model.setProperty("nucType", int(UserCorrectionModel::BAD_PIXEL_DETECTION));
  model.setProperty("detectTwinklingPixels", true);
  const QVariantList expected{
    QVariant(Write("detectADBadPixels", true, true)),
    QVariant(Write("useFactoryBadPixels", false, true)),
    QVariant(Write("numFrames", 40, true)),
    QVariant(Write("twinklerNumFrames", 300, true)),
    QVariant(Write("nucType", int(UserCorrectionModel::BAD_PIXEL_DETECTION), true)),
    QVariant(Write("detectTwinklingPixels", true, true)),
  };
  EXPECT_EQ(model.writes(), expected);
  // One signal for each of the six writes, including the one that changed nothing.
  EXPECT_EQ(logged.count(), int(expected.size()));
  EXPECT_EQ(model.nucType(), UserCorrectionModel::BAD_PIXEL_DETECTION);
  model.clearWrites();
  EXPECT_TRUE(model.writes().isEmpty());
}

TEST(UserCorrectionModelTest, TestCountsBelongToTheirRowOnly)
{
  UserCorrectionModel model;
  model.setPresetsForTest({1, 3});
  // The first argument is a row, not a preset number: presets 1 and 3 sit in rows 0 and 1, so row
  // 2 is refused.
  EXPECT_FALSE(model.setCountsForTest(2, {{QStringLiteral("numBadPixels"), 7}}));
  EXPECT_FALSE(model.setCountsForTest(-1, {{QStringLiteral("numBadPixels"), 7}}));
  ASSERT_TRUE(model.setCountsForTest(1, {{QStringLiteral("numBadPixels"), 7}, {QStringLiteral("numTwinklingPixels"), 2}}));
  auto* second = model.nucPresets()->entry(1);
  EXPECT_EQ(second->numBadPixels(), 7);
  EXPECT_EQ(second->numTwinklingPixels(), 2);
  // A count missing from the map reads as 0.
  EXPECT_EQ(second->numNewBadPixels(), 0);
  EXPECT_EQ(model.nucPresets()->entry(0)->numBadPixels(), 0);
  // The frame size never falls below one pixel.
  model.setNumPixelsForTest(0);
  EXPECT_EQ(model.numPixels(), 1);
}

// A whole bad-pixel run on the timer: the sources it acquired, then the
// counts that follow the options.
TEST(UserCorrectionModelTest, RunAcquiresItsSourcesAndCountsByTheOptions)
{
  UserCorrectionModel model;
  model.setNucType(UserCorrectionModel::BAD_PIXEL_DETECTION);
  // Preset 2 is in row 1, which is the entry read after the run.
  model.setPresetsForTest({0, 2});
  model.setNumFrames(3);
  model.setTwinklerNumFrames(3);
  model.setDetectADBadPixels(true);
  model.setDetectTwinklingPixels(true);
  model.setUseFactoryBadPixels(true);
  model.setAdMin(1000);
  model.setAdMax(15535);
  model.setTwinklingPixelDelta(40);
  model.init();
  model.start();
  model.next();
  // next() only starts the acquisition. The source arrives on a timer, so it cannot be there
  // before the event loop has run.
  EXPECT_FALSE(model.haveSourceOne());
  // qWaitFor() keeps the event loop going for up to ten seconds. The assertion stops the test if
  // the run never finishes, since the counts below mean nothing before DONE.
  ASSERT_TRUE(QTest::qWaitFor([&model] { return model.nucState() == UserCorrectionModel::DONE; }, 10000))
      << "state " << int(model.nucState());
  EXPECT_TRUE(model.haveSourceOne());
  EXPECT_FALSE(model.haveSourceTwo()) << "no gain detection: one source";
  EXPECT_TRUE(model.haveTwinklerSource());
  auto* preset2 = model.nucPresets()->entry(1);
  ASSERT_NE(preset2, nullptr);
  EXPECT_EQ(preset2->numPixelsBelowADMinSrc1(), 1000 / 50 + 2);
  // The 50000 is the distance from the limit of 15535 up to 65535, which gives 102 pixels.
  EXPECT_EQ(preset2->numPixelsAboveADMaxSrc1(), 50000 / 500 + 2);
  EXPECT_EQ(preset2->numPixelsBelowADMinSrc2(), 0);
  EXPECT_EQ(preset2->numPixelsBelowGainMin(), 0);
  EXPECT_EQ(preset2->numTwinklingPixels(), 200 / 40 + 2);
  EXPECT_EQ(preset2->numFactoryBadPixels(), 22);
  // The new bad pixels are the sum of the three detections that are on, 22 + 102 + 7 = 131. The
  // total adds the 22 factory ones and comes to 153.
  EXPECT_EQ(preset2->numNewBadPixels(), 22 + 102 + 7);
  EXPECT_EQ(preset2->numBadPixels(), 22 + 102 + 7 + 22);

  // A stricter limit, computed again from the same frames.
  QSignalSpy counts(preset2, &UserCorrectionBadPixelStatusModel::countsChanged);
  model.setAdMin(2000);
  model.recompute();
  // recompute() leaves DONE at once, before the event loop runs. Without that, the wait below
  // would return immediately with the old counts.
  EXPECT_EQ(model.nucState(), UserCorrectionModel::COMPUTING_COEFFS);
  ASSERT_TRUE(QTest::qWaitFor([&model] { return model.nucState() == UserCorrectionModel::DONE; }, 10000))
      << "state " << int(model.nucState());
  // The spy was set up before the limit was changed, so one signal for both steps shows that the
  // counts are published once, by the computation.
  EXPECT_EQ(counts.count(), 1);
  EXPECT_EQ(preset2->numPixelsBelowADMinSrc1(), 2000 / 50 + 2);
  EXPECT_TRUE(model.haveSourceOne()) << "recomputing keeps the frames";

  // Starting over drops the acquired frames, unlike recomputing.
  model.init();
  EXPECT_FALSE(model.haveSourceOne());
  EXPECT_FALSE(model.haveTwinklerSource());
}

TEST(UserCorrectionModelTest, CountsStayWithinTheFrame)
{
  UserCorrectionModel model;
  model.setNumPixelsForTest(10);
  // Supplying the sources and the DONE state directly replaces a whole acquisition, leaving only
  // the computation to wait for.
  model.setSourcesForTest(true, true, true);
  model.setDetectADBadPixels(true);
  model.setDetectGainBadPixels(true);
  model.setDetectTwinklingPixels(true);
  // The limits are contradictory on purpose, to push each count as high as it goes. The twinkling
  // count grows as its delta shrinks, and the delta of 0 must still give a bounded number.
  model.setAdMin(INT_MAX);
  model.setAdMax(0);
  model.setGainMin(1e300);
  model.setGainMax(-1e300);
  model.setTwinklingPixelDelta(0);
  model.setStateForTest(UserCorrectionModel::DONE);
  model.recompute();
  ASSERT_TRUE(QTest::qWaitFor([&model] { return model.nucState() == UserCorrectionModel::DONE; }, 10000))
      << "state " << int(model.nucState());
  const auto& c = model.nucPresets()->entry(0)->counts();
  for (int count : {c.bad, c.newBad, c.belowADMinSrc1, c.aboveADMaxSrc1, c.belowADMinSrc2, c.aboveADMaxSrc2,
                    c.belowGainMin, c.aboveGainMax, c.twinkling}) {
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 10);
  }
  // The parts together exceed the ten pixels of the frame, so the total has to stop at exactly 10.
  EXPECT_EQ(c.bad, 10);
}

} // namespace
