// The IRIG range validator: typed texts against the three layouts, their
// fields, the range and the flags; never Invalid.

#include "app/tools/IrigRangeValidator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using qor::CDateTime;

// Builds a UTC time from a day of the year, counted from 1. The microseconds are those of the
// whole second, 0 to 999999, and are split for the two fields: 1500 becomes 1 ms and 500 us. The
// casts narrow without a check, so callers have to stay in range.
CDateTime At(int year, int dayOfYear, int hour, int minute, int second, int microsecond = 0)
{
  return CDateTime(qor::SOrdinalDate(static_cast<int16_t>(year), static_cast<uint16_t>(dayOfYear)),
                   qor::STimeOfDay(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute),
                                   static_cast<uint8_t>(second), static_cast<uint16_t>(microsecond / 1000),
                                   static_cast<uint16_t>(microsecond % 1000)),
                   CDateTime::Utc);
}

enum EFlags
{
  kMicro = 1,
  kYear = 2,
  kRelative = 4,
  kUnderADay = 8,
};

// When acceptable is false the expected state is Intermediate, as the validator is not to answer
// Invalid for any text.
struct SCase
{
  const char* text;
  int flags;
  bool acceptable;
};

} // namespace

// Bounds 2024 day 100 00:00 .. day 130 12:00:00; the file from day 123
// 10:00:00 to day 124 10:00:00.
class IrigRangeValidatorTest : public ::testing::Test
{
protected:
  // Absolute texts are held against the earliest and latest time, relative ones against the length
  // of the file, which is exactly 24 hours here.
  void SetUp() override
  {
    m_validator.setEarliest(At(2024, 100, 0, 0, 0));
    m_validator.setLatest(At(2024, 130, 12, 0, 0));
    m_validator.setFileFirstTime(At(2024, 123, 10, 0, 0));
    m_validator.setFileLastTime(At(2024, 124, 10, 0, 0));
  }

  // Writes all four flags on each call, so a case does not inherit the layout of the one before
  // it.
  QValidator::State Validate(const char* text, int flags)
  {
    m_validator.setInputHasMicrosecondPrecision((flags & kMicro) != 0);
    m_validator.setInputHasYear((flags & kYear) != 0);
    m_validator.setInputHasRelativeTime((flags & kRelative) != 0);
    m_validator.setDurationIsLessThanADay((flags & kUnderADay) != 0);
    QString input = QString::fromUtf8(text);
    const QString before = input;
    // validate gets the text and the cursor by reference and could change both. Comparing them
    // afterwards shows that it only judges; the position is set to a value other than 0 so that a
    // reset would show.
    int position = 3;
    const QValidator::State state = m_validator.validate(input, position);
    EXPECT_EQ(input, before);
    EXPECT_EQ(position, 3);
    // A Qt text field refuses a keystroke that makes its text Invalid, which would keep the user
    // from passing through unfinished texts.
    EXPECT_NE(state, QValidator::Invalid) << text;
    return state;
  }

  IrigRangeValidator m_validator;
};

TEST_F(IrigRangeValidatorTest, TextsFlagsAndBounds)
{
  // Both bounds belong to the range: 130:12:00:00.000000 is the latest time itself and passes, one
  // microsecond more does not, and 099:23:59:59.999999 is one microsecond too early. For relative
  // texts the limit is last minus first frame, 24 hours, so 001:00:00:00.000000 is the last one
  // accepted. The precision flag fixes the number of decimals, six or three, and a text with the
  // other number is not accepted even if its time lies in the range.
  const SCase cases[] = {
      // Absolute, no year: compared without the year.
      {"123:10:20:30.000000", kMicro, true},
      {"123:10:20:30.000", kMicro, false},
      {"123:10:20:30.000", 0, true},
      {"123:10:20:30.000000", 0, false},
      {"000:10:20:30.000000", kMicro, false},
      {"123:24:00:00.000000", kMicro, false},
      {"123:10:60:00.000000", kMicro, false},
      {"123:10:00:60.000000", kMicro, false},
      {"367:00:00:00.000000", kMicro, false},
      {"099:23:59:59.999999", kMicro, false},
      {"100:00:00:00.000000", kMicro, true},
      {"130:12:00:00.000000", kMicro, true},
      {"130:12:00:00.000001", kMicro, false},
      // Separators at their places.
      {"123-10:20:30.000000", kMicro, false},
      {"123:10:20:30,000000", kMicro, false},
      {"12:310:20:30.000000", kMicro, false},
      // With a year.
      {"2024:123:10:20:30.000000", kMicro | kYear, true},
      {"2023:123:10:20:30.000000", kMicro | kYear, false},
      {"2024:123:10:20:30.000", kYear, true},
      {"2024-123:10:20:30.000000", kMicro | kYear, false},
      {"123:10:20:30.000000", kMicro | kYear, false},
      // Relative to the file's first frame.
      {"000:10:20:30.000000", kMicro | kRelative, true},
      {"001:00:00:01.000000", kMicro | kRelative, false},
      {"000:00:20:30.000000", kMicro | kRelative, true},
      {"000:23:59:59.999999", kMicro | kRelative, true},
      {"001:00:00:00.000000", kMicro | kRelative, true},
      {"001:00:00:00.000001", kMicro | kRelative, false},
      {"00:00:01.500000", kMicro | kRelative | kUnderADay, true},
      {"00:00:01.500000", kMicro | kRelative, false},
      {"00:00:01.500", kRelative | kUnderADay, true},
      {"24:00:01.500", kRelative | kUnderADay, false},
      // A year without a day field has no layout.
      {"2024:00:00:01.500000", kMicro | kYear | kRelative | kUnderADay, false},
      {"", kMicro, false},
  };
  // The flags are part of the failure message because the same text occurs under several flags
  // with different results.
  for (const SCase& c : cases)
    EXPECT_EQ(Validate(c.text, c.flags), c.acceptable ? QValidator::Acceptable : QValidator::Intermediate)
        << c.text << " flags " << c.flags;
}

TEST_F(IrigRangeValidatorTest, EveryFieldTakesAsciiDigitsOnly)
{
  // Each text has the full length of its layout, so length alone cannot refuse it. A lenient
  // number parser would read +23 as 23, +0 as 0 and a padded 9 as 9, and a Unicode digit test
  // would let the Arabic-Indic digits through; most of these texts would then name a time in the
  // range.
  const SCase cases[] = {
      {"+23:10:20:30.000000", kMicro, false},  {"123:+0:20:30.000000", kMicro, false},
      {"123:-1:20:30.000000", kMicro, false},  {"123: 9:20:30.000000", kMicro, false},
      {"123:10:20:30. 00000", kMicro, false},  {"123:10:20:30.000-00", kMicro, false},
      {"123:10:20:30.00000 ", kMicro, false},  {" 123:10:20:30.00000", kMicro, false},
      {"+024:123:10:20:30.000000", kMicro | kYear, false},
      {"2\u0661\u0662\u0663:123:10:20:30.000000", kMicro | kYear, false},
      {"123:\u0661\u0660:20:30.000000", kMicro, false}, {"-0:00:01.500000", kMicro | kRelative | kUnderADay, false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(Validate(c.text, c.flags), QValidator::Intermediate) << c.text;
}

TEST_F(IrigRangeValidatorTest, ARangeAcrossNewYearNeedsTheYear)
{
  // These replace the bounds from SetUp. 2023 is not a leap year, so its day 365 is 31 December
  // and the range covers two days around midnight of New Year.
  m_validator.setEarliest(At(2023, 365, 0, 0, 0));
  m_validator.setLatest(At(2024, 2, 0, 0, 0));
  EXPECT_EQ(Validate("2023:365:12:00:00.000000", kMicro | kYear), QValidator::Acceptable);
  EXPECT_EQ(Validate("2024:001:12:00:00.000000", kMicro | kYear), QValidator::Acceptable);
  // Without the year the range runs from day 365 back to day 2: empty.
  EXPECT_EQ(Validate("001:12:00:00.000000", kMicro), QValidator::Intermediate);
}

TEST_F(IrigRangeValidatorTest, EveryChangeAsksTheFieldToValidateAgain)
{
  QSignalSpy changed(&m_validator, &QValidator::changed);
  QSignalSpy flag(&m_validator, &IrigRangeValidator::durationIsLessThanADayChanged);
  m_validator.setDurationIsLessThanADay(true);
  // The second write is equal and has to stay silent, hence one signal of each kind below.
  m_validator.setDurationIsLessThanADay(true);
  EXPECT_EQ(flag.count(), 1);
  EXPECT_EQ(changed.count(), 1);

  QSignalSpy latest(&m_validator, &IrigRangeValidator::latestChanged);
  m_validator.setLatest(At(2024, 130, 12, 0, 0)); // equal
  CDateTime sameInOtherZone = At(2024, 130, 12, 0, 0);
  // Changes the zone of the copy and leaves its clock fields alone, so the zone is the only
  // difference from the stored bound.
  sameInOtherZone.SetTimeZone(CDateTime::Local);
  m_validator.setLatest(sameInOtherZone); // the zone is not compared
  EXPECT_EQ(latest.count(), 0);
  m_validator.setLatest(At(2024, 130, 12, 0, 1));
  EXPECT_EQ(latest.count(), 1);
  // One for the duration flag and one for the later bound; the two equal writes in between added
  // none.
  EXPECT_EQ(changed.count(), 2);

  // The fixture's validator has been given bounds already, so the defaults are read from an
  // untouched one. They select the layout without a year and with six decimals.
  IrigRangeValidator fresh;
  EXPECT_EQ(fresh.earliest().ToFileTime(), 0);
  EXPECT_EQ(fresh.earliest().GetTimeZone(), CDateTime::Unknown);
  EXPECT_TRUE(fresh.inputHasMicrosecondPrecision());
  EXPECT_FALSE(fresh.inputHasYear());
}
