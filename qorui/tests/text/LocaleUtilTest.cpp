// The number texts and validators follow the system locale. ctest runs these
// cases three times: as discovered (the build's own environment) and under
// LC_ALL=en_US.UTF-8 and LC_ALL=de_DE.UTF-8; the expected texts are written
// with "." and "-" and put into the running locale's forms.

#include "qorui/text/LocaleUtil.h"
#include "qorui/text/Validators.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace {

// A text written with C-locale punctuation in the system locale's forms.
QString localised(const char* text)
{
  const QLocale locale = QLocale::system();
  QString result;
  for (const char* c = text; *c; ++c) {
    // The minus in an exponent is replaced too, so "1.25e-01" follows the locale on both sides of
    // the "e"; a plus stays as written.
    if (*c == '.')
      result += locale.decimalPoint();
    else if (*c == '-')
      result += locale.negativeSign();
    else
      result += QLatin1Char(*c);
  }
  return result;
}

// The other cases build their expected texts from the same system locale that the code reads, so
// they would also pass if LC_ALL had no effect. This case compares with fixed characters and fails
// then.
TEST(LocaleUtilTest, RunsInTheLocaleTheEnvironmentNames)
{
  const QByteArray name = qgetenv("LC_ALL");
  if (name.startsWith("de_DE"))
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
  else if (name.startsWith("en_US"))
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral("."));
  else
    GTEST_SKIP() << "no locale named in LC_ALL";
}

// One number and its two texts. The precision counts the decimals in both forms, and in the
// exponential text these are the decimals of the mantissa.
struct SFixedCase
{
  double num;
  unsigned precision;
  const char* fixed;
  const char* exponential;
};

TEST(LocaleUtilTest, FixedTextsRoundHalfAwayFromZeroAndExponentialTextsDoNotPreRound)
{
  // 0.125 is exact in binary and so a true half: rounding to even would give 0.12, not 0.13. It
  // also tells the two forms apart: the exponential text keeps 1.25e-01, while rounding to 0.13
  // first would give 1.30e-01. In the same way -0.0004 is zero at 3 decimals but keeps its value
  // as an exponential text.
  const SFixedCase cases[] = {
      {2.5, 0, "3", "3e+00"},
      {-2.5, 0, "-3", "-3e+00"},
      {0.125, 2, "0.13", "1.25e-01"},
      {2.345, 2, "2.35", "2.35e+00"},
      {1234.5, 1, "1234.5", "1.2e+03"},
      {1234567.0, 0, "1234567", "1e+06"},
      {12345.0, 2, "12345.00", "1.23e+04"},
      // Rounds to a negative zero, written without its sign.
      {-0.0004, 3, "0.000", "-4.000e-04"},
  };
  const LocaleUtil util;
  for (const SFixedCase& c : cases) {
    SCOPED_TRACE(c.fixed);
    EXPECT_EQ(util.doubleToFixed(c.num, c.precision), localised(c.fixed));
    EXPECT_EQ(util.safeConvertFloatToLocaleString(c.num, c.precision), localised(c.fixed));
    EXPECT_EQ(util.doubleToExponential(c.num, c.precision), localised(c.exponential));
    EXPECT_EQ(util.safeConvertFloatToLocaleExponentialString(c.num, c.precision), localised(c.exponential));
  }
  // Too large to scale by the precision: written as it is, not as infinity.
  const QString large = util.doubleToFixed(1e300, 20);
  // Scaling 1e300 by 10 to the 20th would pass the largest double, about 1.8e308. The text still
  // has to carry its twenty decimals.
  EXPECT_TRUE(large.endsWith(localised(".00000000000000000000"))) << large.toStdString();
  EXPECT_EQ(QLocale::system().toDouble(large), 1e300);
}

TEST(LocaleUtilTest, NoTextCarriesAGroupSeparatorOrANegativeZero)
{
  const LocaleUtil util;
  // The numbers have seven or eight digits before the point, enough for a locale to group them:
  // 98765432 would become 98,765,432 in English. In German the separator is the point, which must
  // not turn up in a text read back with a decimal comma.
  const QString group = QLocale::system().groupSeparator();
  for (const QString& text :
       {util.doubleToFixed(98765432.25, 2), util.doubleToFixedRoundTrip(98765432.25),
        util.doubleToFixedWithPrecisionRange(98765432.25, 0), util.singleToFixedRoundTrip(8765432.0f)})
    EXPECT_FALSE(text.contains(group)) << text.toStdString();
  // Negative zero compares equal to zero but is normally printed with its sign, so a test with < 0
  // would not catch it.
  EXPECT_EQ(util.doubleToFixedRoundTrip(-0.0), QStringLiteral("0"));
  EXPECT_EQ(util.doubleToFixedWithPrecisionRange(-0.0, 2), localised("0.00"));
  EXPECT_EQ(util.singleToFixedRoundTrip(-0.0f), QStringLiteral("0"));
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(-0.0f, 1), localised("0.0"));
}

struct SRangeCase
{
  double num;
  unsigned minPrecision;
  // Zero means the default limit, not "no decimals": {0.1, 0, 0} still gives one decimal.
  unsigned maxPrecision;
  const char* text;
};

TEST(LocaleUtilTest, DoublePrecisionRangeStopsAtTheFirstExactReadBack)
{
  // The search adds decimals from the minimum until the text reads back as the same number. One
  // third doesn't do so within 4 decimals, so it ends at the limit with 0.3333; with the default
  // limit it gets there at 16. 2.0 reads back at once but keeps the minimum of 3. A minimum above
  // the maximum gives an empty text.
  const SRangeCase cases[] = {
      {0.1, 0, 0, "0.1"}, {1.0 / 3.0, 2, 4, "0.3333"}, {1.0 / 3.0, 0, 0, "0.3333333333333333"}, {2.0, 3, 6, "2.000"},
      {0.1, 5, 3, ""},    {-1.25, 0, 0, "-1.25"},
  };
  const LocaleUtil util;
  for (const SRangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(util.doubleToFixedWithPrecisionRange(c.num, c.minPrecision, c.maxPrecision), localised(c.text));
  }
  EXPECT_EQ(util.doubleToFixedRoundTrip(0.1), localised("0.1"));
  // A fixed text has no exponent, however large the number.
  EXPECT_EQ(util.doubleToFixedRoundTrip(1e21), QStringLiteral("1000000000000000000000"));
}

TEST(LocaleUtilTest, SingleTextsUseTheFloatsOwnDigits)
{
  const LocaleUtil util;
  // Widened to double, 0.1f is about 0.10000000149. The read-back has to be compared as float, or
  // the text would carry those extra digits.
  EXPECT_EQ(util.singleToFixedRoundTrip(0.1f), localised("0.1"));
  EXPECT_EQ(util.singleToFixedRoundTrip(-3.4028235e38f), localised("-340282346638528859811704183484516925440"));
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(0.1f, 0), localised("0.1"));
  // 0.5 would read back with one decimal, but the search starts at the minimum of 3.
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(0.5f, 3, 5), localised("0.500"));
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(0.5f, 8, 7), QString());
  // No float needs more than 7 decimals at the default limit, even one
  // that never reads back at 7.
  const QString third = util.singleToFixedWithPrecisionRange(1.0f / 3.0f, 0);
  EXPECT_EQ(third, localised("0.3333333"));
  // The number is smaller than 7 decimals can show, so the text at the limit is all zeros.
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(1e-10f, 0), localised("0.0000000"));
}

TEST(LocaleUtilTest, HugeDecimalCountsAreBounded)
{
  const LocaleUtil util;
  const unsigned huge = std::numeric_limits<unsigned>::max();
  // The leading "1" and the decimal point make the 2; the rest are the decimals, cut from the huge
  // request to kMaxDecimals.
  EXPECT_EQ(util.doubleToFixed(1.5, huge).size(), 2 + qsizetype(LocaleUtil::kMaxDecimals));
  // "1." and "e+00" take six characters, so the bound of 8 leaves some room and only the number of
  // decimals matters.
  EXPECT_LE(util.doubleToExponential(1.5, huge).size(), 8 + qsizetype(LocaleUtil::kMaxDecimals));
  // Not-a-number never reads back: the search ends at the bounded limit.
  EXPECT_EQ(util.doubleToFixedWithPrecisionRange(std::nan(""), 0, huge), QStringLiteral("nan"));
  EXPECT_EQ(util.singleToFixedWithPrecisionRange(std::nanf(""), 0, huge), QStringLiteral("nan"));
  EXPECT_EQ(util.doubleToFixedWithPrecisionRange(-std::numeric_limits<double>::infinity(), 3),
            QLocale::system().toString(-std::numeric_limits<double>::infinity()));
  // The crossed range is decided before the number is looked at: it gives an empty text, not
  // "nan".
  EXPECT_EQ(util.doubleToFixedWithPrecisionRange(std::nan(""), 9, 8), QString());
  const QString tiny = util.doubleToFixedWithPrecisionRange(5e-324, 0, huge);
  // This is the smallest positive double. Its first nonzero digit is the 324th decimal, so the
  // text is "0." and 324 digits, and the bound on decimals has to allow at least that many.
  EXPECT_EQ(tiny.size(), 2 + 324);
  EXPECT_EQ(QLocale::system().toDouble(tiny), 5e-324);
}

// The expected texts are written out with a comma rather than built by localised(), so this case
// doesn't depend on that helper.
TEST(LocaleUtilTest, DecimalCommaLocaleWritesAComma)
{
  if (QLocale::system().decimalPoint() != QStringLiteral(","))
    GTEST_SKIP() << "needs a locale with a decimal comma";
  const LocaleUtil util;
  EXPECT_EQ(util.doubleToFixed(1234.5, 1), QStringLiteral("1234,5"));
  EXPECT_EQ(util.singleToFixedRoundTrip(0.25f), QStringLiteral("0,25"));
}

struct SIntCase
{
  const char* input;
  QValidator::State state;
};

TEST(LocaleUtilTest, PlainIntegerTextsRoundHalvesAwayAndNeverUseAnExponentOrTheLocale)
{
  struct SCase
  {
    double num;
    const char* text;
  };
  // The -0.4 row rounds to zero and must lose its sign. Not-a-number and both infinities have no
  // integer text and give an empty one.
  const SCase cases[] = {
      {2.5, "3"},          {-2.5, "-3"},       {1234.5, "1235"},  {-0.4, "0"},
      {1e21, "1000000000000000000000"},       {-1234567.5, "-1234568"},
      {std::numeric_limits<double>::quiet_NaN(), ""}, {std::numeric_limits<double>::infinity(), ""},
      {-std::numeric_limits<double>::infinity(), ""},
  };
  // The expected text is not passed through localised(), because this function keeps to plain
  // digits and "-" in any locale.
  for (const SCase& c : cases)
    EXPECT_EQ(LocaleUtil::plainIntegerText(c.num), QString::fromLatin1(c.text)) << c.num;
}

TEST(IntValidatorExTest, AcceptsOnlyMultiplesOfTheIncrementCountedFromZero)
{
  struct SStepCase
  {
    int bottom;
    const char* input;
    QValidator::State state;
  };
  // 10 leaves a remainder of 2 by 4, yet it is Intermediate and not Invalid, since one more digit
  // can make it 100. In the same way -6 can become -60.
  const SStepCase cases[] = {
      {0, "8", QValidator::Acceptable},       {0, "10", QValidator::Intermediate},
      {0, "640", QValidator::Acceptable},     {0, "0", QValidator::Acceptable},
      {-640, "8", QValidator::Acceptable},    {-640, "10", QValidator::Intermediate},
      {-640, "-4", QValidator::Acceptable},   {-640, "-6", QValidator::Intermediate},
      {-640, "0", QValidator::Acceptable},    {-640, "", QValidator::Intermediate},
  };
  for (const SStepCase& c : cases) {
    IntValidatorEx validator(c.bottom, 640, 4);
    QString text = localised(c.input);
    // validate takes the text and the cursor by reference, so both have to be variables.
    int position = 0;
    EXPECT_EQ(validator.validate(text, position), c.state) << c.bottom << "..640: " << c.input;
  }
  IntValidatorEx validator(-640, 640, 4);
  int position = 0;
  // An increment of 0 switches the step check off, so 10 passes; it must not be used as a divisor.
  validator.setIncrement(0);
  QString ten = QStringLiteral("10");
  EXPECT_EQ(validator.validate(ten, position), QValidator::Acceptable);
}

// Outside the range the step adds nothing: every text gets the plain
// validator's verdict, so a number past the top that has no more digits than
// the top stays Intermediate and can be typed on.
TEST(IntValidatorExTest, KeepsThePlainVerdictOutsideTheRange)
{
  struct SOutsideCase
  {
    int bottom;
    int top;
    int increment;
    const char* input;
    QValidator::State state;
  };
  // With a top of 640, 700 has no more digits than the top and stays Intermediate, while 7000 has
  // more and is Invalid. A minus is Invalid when the bottom is 0, and so is -700 below a bottom of
  // -640.
  const SOutsideCase cases[] = {
      {0, 640, 4, "700", QValidator::Intermediate},    {0, 640, 4, "641", QValidator::Intermediate},
      {0, 640, 4, "999", QValidator::Intermediate},    {0, 640, 4, "7000", QValidator::Invalid},
      {0, 640, 4, "-4", QValidator::Invalid},          {0, 640, 0, "700", QValidator::Intermediate},
      {-640, 640, 4, "-700", QValidator::Invalid},    {2, 8192, 1, "9000", QValidator::Intermediate},
      {2, 8192, 1, "1", QValidator::Intermediate},     {2, 8192, 1, "", QValidator::Intermediate},
  };
  for (const SOutsideCase& c : cases) {
    IntValidatorEx validator(c.bottom, c.top, c.increment);
    // A plain validator with the same range judges the same text, so the step can't have changed
    // the verdict even where the table alone would not show it.
    QIntValidator plain(c.bottom, c.top);
    QString text = localised(c.input);
    // A validator may change the text and the cursor it is given, so each of the two gets its own
    // copies.
    QString same = text;
    int position = text.size();
    int samePosition = same.size();
    const QValidator::State state = validator.validate(text, position);
    EXPECT_EQ(state, c.state) << c.bottom << ".." << c.top << " by " << c.increment << ": " << c.input;
    EXPECT_EQ(state, plain.validate(same, samePosition)) << c.bottom << ".." << c.top << ": " << c.input;
  }
}

TEST(IntValidatorExTest, WithoutAStepEveryNumberInTheRangeIsAcceptable)
{
  IntValidatorEx validator(0, 640, 0);
  // 3, 10 and 639 are not multiples of 4, the step used in the cases above, and pass here because
  // no step is set.
  for (const char* input : {"0", "3", "10", "639", "640"}) {
    QString text = localised(input);
    int position = text.size();
    EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable) << input;
  }
}

// A number past the range is refused at the keystroke once no further
// keystroke can bring it back; one that more digits or a sign can still
// bring into the range may stand while typing.
TEST(CappedIntValidatorTest, RefusesWhatNoKeystrokeBringsBackIntoTheRange)
{
  struct SRangeCase
  {
    int bottom;
    int top;
    const char* input;
    QValidator::State state;
  };
  // 9000 only grows with more digits, so it is refused. In -1000..640 the text 700 may stand,
  // since a minus in front makes it -700; in -640..640 that is out of range too. In -100..-10,
  // "-5" can become -50, and in 10..20 a 1 in front turns "5" into 15.
  const SRangeCase cases[] = {
      {2, 8192, "9000", QValidator::Invalid},          {2, 8192, "8193", QValidator::Invalid},
      {2, 8192, "8192", QValidator::Acceptable},       {2, 8192, "2", QValidator::Acceptable},
      {2, 8192, "1", QValidator::Intermediate},        {2, 8192, "0", QValidator::Intermediate},
      {2, 8192, "", QValidator::Intermediate},         {2, 8192, "81920", QValidator::Invalid},
      {2, 8192, "12a", QValidator::Invalid},
      {-640, 640, "700", QValidator::Invalid},         {-640, 640, "-700", QValidator::Invalid},
      {-640, 640, "-640", QValidator::Acceptable},     {-1000, 640, "700", QValidator::Intermediate},
      {-100, -10, "-5", QValidator::Intermediate},     {-100, -10, "5", QValidator::Intermediate},
      {10, 20, "5", QValidator::Intermediate},         {10, 20, "25", QValidator::Invalid},
  };
  for (const SRangeCase& c : cases) {
    CappedIntValidator validator(c.bottom, c.top);
    QString text = localised(c.input);
    int position = text.size();
    EXPECT_EQ(validator.validate(text, position), c.state) << c.bottom << ".." << c.top << " " << c.input;
  }
  // The plain validator lets the first of them stand: the reason for this
  // one.
  QIntValidator base(2, 8192);
  QString nineThousand = QStringLiteral("9000");
  int position = 4;
  // 9000 has four digits like the top, 8192, and that is all the plain validator looks at here.
  EXPECT_EQ(base.validate(nineThousand, position), QValidator::Intermediate);
  // Without a range given, every int is in it.
  CappedIntValidator whole;
  EXPECT_EQ(whole.bottom(), std::numeric_limits<int>::min());
  EXPECT_EQ(whole.top(), std::numeric_limits<int>::max());
  // The smallest int has no positive counterpart in int, so a check that negates the number or
  // takes its absolute value must not do so in int.
  QString smallest = localised("-2147483648");
  position = smallest.size();
  EXPECT_EQ(whole.validate(smallest, position), QValidator::Acceptable);
}

TEST(IntValidatorExTest, SmallestIntWithIncrementMinusOneIsAcceptable)
{
  IntValidatorEx validator;
  EXPECT_EQ(validator.bottom(), std::numeric_limits<int>::min());
  EXPECT_EQ(validator.top(), std::numeric_limits<int>::max());
  EXPECT_EQ(validator.increment(), 1);
  // The remainder of the smallest int by -1 is undefined in int arithmetic, as the quotient
  // 2147483648 does not fit, and on common processors the division traps. The step check has to
  // avoid it.
  validator.setIncrement(-1);
  QString text = localised("-2147483648");
  int position = 0;
  EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable);
}

TEST(IntValidatorExTest, IncrementSignalsOnlyAChangeThenRevalidation)
{
  IntValidatorEx validator(0, 640, 4);
  QStringList order;
  // Both signals write to one list, so it shows that incrementChanged comes before changed, the
  // signal on which an input field validates its text again.
  QObject::connect(&validator, &IntValidatorEx::incrementChanged, [&] { order << "increment"; });
  QObject::connect(&validator, &QValidator::changed, [&] { order << "changed"; });
  QSignalSpy top(&validator, &QIntValidator::topChanged);

  validator.setIncrement(4);
  EXPECT_TRUE(order.isEmpty());
  validator.setIncrement(8);
  EXPECT_EQ(order, QStringList({"increment", "changed"}));

  order.clear();
  // Only the top changes, from 640 to 320, since the increment is 8 already; its signal must
  // therefore stay out.
  validator.setRangeEx(0, 320, 8);
  EXPECT_EQ(top.count(), 1);
  EXPECT_FALSE(order.contains("increment"));
  // Here the range stays and only the increment changes; changed must still come last.
  validator.setRangeEx(0, 320, 16);
  EXPECT_EQ(order.last(), QStringLiteral("changed"));
  EXPECT_EQ(validator.increment(), 16);
}

TEST(DoubleValidatorExTest, EmptyTextIsAcceptableOnlyWhenAllowed)
{
  DoubleValidatorEx validator;
  EXPECT_EQ(validator.bottom(), std::numeric_limits<double>::lowest());
  EXPECT_EQ(validator.top(), std::numeric_limits<double>::max());
  // In Qt -1 means no limit on the decimals, so the nine decimals below are acceptable.
  EXPECT_EQ(validator.decimals(), -1);
  QString many = localised("1.234567891");
  int position = 0;
  EXPECT_EQ(validator.validate(many, position), QValidator::Acceptable);

  QString empty;
  QDoubleValidator base;
  QString baseEmpty;
  // While an empty text is not allowed, the verdict is left to Qt, so the test compares with a
  // plain QDoubleValidator instead of naming a state.
  EXPECT_EQ(validator.validate(empty, position), base.validate(baseEmpty, position));

  QSignalSpy canBeEmpty(&validator, &DoubleValidatorEx::canBeEmptyChanged);
  QSignalSpy changed(&validator, &QValidator::changed);
  validator.setCanBeEmpty(true);
  validator.setCanBeEmpty(true);
  // The second call sets the same value and must send neither signal.
  EXPECT_EQ(canBeEmpty.count(), 1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(validator.validate(empty, position), QValidator::Acceptable);

  DoubleValidatorEx ranged(0.0, 10.0, 2);
  QString inRange = localised("2.5");
  EXPECT_EQ(ranged.validate(inRange, position), QValidator::Acceptable);
  QString tooManyDecimals = localised("2.555");
  // Three decimals where two are allowed: the number lies in the range, but the text is refused.
  EXPECT_EQ(ranged.validate(tooManyDecimals, position), QValidator::Invalid);
}

// Qt's fix-up clamps a number past the range into it; without it the text
// stays as typed and stays unacceptable.
TEST(DoubleValidatorExTest, FixUpLeavesAnOutOfRangeNumberWhenSwitchedOff)
{
  DoubleValidatorEx validator(0.1, 100.0, 1);
  QSignalSpy fixesUp(&validator, &DoubleValidatorEx::fixesUpChanged);
  QString clamped = localised("100.1");
  validator.fixup(clamped);
  // Only the fact that the text changed is checked, not the form in which Qt writes the clamped
  // number.
  EXPECT_NE(clamped, localised("100.1"));
  validator.setFixesUp(false);
  validator.setFixesUp(false);
  EXPECT_EQ(fixesUp.count(), 1);
  // One number above the top of 100 and two below the bottom of 0.1, so neither end may be
  // clamped.
  for (const char* typed : {"100.1", "0.05", "0"}) {
    QString text = localised(typed);
    validator.fixup(text);
    EXPECT_EQ(text, localised(typed)) << typed;
    int position = 0;
    // Which refusing state comes back is left open; what counts is that switching the fix-up off
    // doesn't make the text acceptable.
    EXPECT_NE(validator.validate(text, position), QValidator::Acceptable) << typed;
  }
}

} // namespace
