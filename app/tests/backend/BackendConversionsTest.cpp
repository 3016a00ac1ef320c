// The root object's conversions for the views. The number cases run as
// discovered and again under LC_ALL=en_US.UTF-8 and LC_ALL=de_DE.UTF-8; the
// expected texts are written with "." and "-" and put into the running
// locale's forms.

#include "app/backend/Backend.h"
#include "app/camera/RecordStatusModel.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Turns an expected text into the running locale's form character by character: "." becomes the
// decimal point and every "-" the negative sign, including the one in an exponent. With a decimal
// comma, "1.230e-04" becomes "1,230e-04". Other characters, among them "+" and "e", pass through
// unchanged, and no group separators are added.
QString localised(const char* text)
{
  const QLocale locale = QLocale::system();
  QString result;
  for (const char* c = text; *c; ++c) {
    if (*c == '.')
      result += locale.decimalPoint();
    else if (*c == '-')
      result += locale.negativeSign();
    else
      result += QLatin1Char(*c);
  }
  return result;
}

// One root object for the whole suite: the conversions keep no state.
class BackendConversionsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // Stored settings and the default.obxwsp file have to go before the constructor runs, so that
    // nothing left by an earlier run can influence the new Backend.
    QSettings().clear();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/default.obxwsp");
    s_backend = new Backend;
  }
  static void TearDownTestSuite()
  {
    delete s_backend;
    s_backend = nullptr;
    // Objects released with deleteLater() during the destruction are freed only when their
    // deferred-delete events are delivered. The null receiver delivers them for all objects of
    // this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Static because googletest builds a new fixture object for each test. Settings changed through
  // it stay changed for the tests that run later, as the precision test does.
  static Backend* s_backend;
};

Backend* BackendConversionsTest::s_backend = nullptr;

TEST_F(BackendConversionsTest, NumbersRoundHalfAwayFromZeroWithoutGroupSeparators)
{
  // Halves move away from zero on both sides: -2.5 gives -3, where rounding up would give -2.
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleString(-2.5, 0), localised("-3"));
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleString(2.5, 0), localised("3"));
  // 0.125 is exact in binary and therefore a true tie. Rounding half to even would give 0.12.
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleString(0.125, 2), localised("0.13"));
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleString(2.345, 2), localised("2.35"));
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleString(1234567.0, 0), localised("1234567"));
  EXPECT_EQ(s_backend->safeConvertFloatToLocaleExponentialString(12345.0, 2), localised("1.23e+04"));
}

struct SPrecisionCase
{
  int unit;
  int field;
  double value;
  const char* text;
};

TEST_F(BackendConversionsTest, PrecisionComesFromTheUnitsModelAndTheField)
{
  AppSettingsModel* settings = s_backend->appSettingsModel();
  // Each model gets its own number of decimals, so the length of a result tells which model was
  // read: one for counts and colors, three for radiance, four for temperature.
  for (int field = 0; field < AppSettingsPrecisionModel::kFieldCount; ++field) {
    settings->countsAndColorsPrecisionModel()->setValue(field, 1);
    settings->radiancePrecisionModel()->setValue(field, 3);
    settings->temperaturePrecisionModel()->setValue(field, 4);
  }
  // Has to follow the loop, which would otherwise overwrite it with 4. The differing value proves
  // that the field selects the entry: a temperature mean shows five decimals, a minimum four.
  settings->temperaturePrecisionModel()->setValue(AppSettingsPrecisionModel::STATS_MEAN, 5);

  // The same radiance of 0.000123 appears as "1.230e-04" for the mean and as "0.000" for the area,
  // because the area is a plain field. Fields outside the models, down to the smallest int, must
  // fall back to two decimals instead of being used as an index; radiance stays exponential even
  // then.
  const SPrecisionCase cases[] = {
      {qor::UnitCounts, AppSettingsPrecisionModel::BASE, 1.25, "1.3"},
      {qor::UnitRedChannel, AppSettingsPrecisionModel::STATS_MAX, 2.0, "2.0"},
      {qor::UnitRgbAverage, AppSettingsPrecisionModel::STATS_INTENSITY, -0.05, "-0.1"},
      {qor::UnitTemperatureUser, AppSettingsPrecisionModel::STATS_MEAN, 1.0, "1.00000"},
      {qor::UnitObjectSignal, AppSettingsPrecisionModel::STATS_MIN, 1.0, "1.0000"},
      {qor::UnitTemperatureFactory, AppSettingsPrecisionModel::STATS_MEAN, -2.5, "-2.50000"},
      // Radiance: whole numbers plainly, plain fields fixed, others exponential.
      {qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_MEAN, 5.0, "5"},
      {qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_MEAN, 0.000123, "1.230e-04"},
      {qor::UnitRadianceFactory, AppSettingsPrecisionModel::STATS_AREA, 0.000123, "0.000"},
      {qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_NUM_PIXELS, 1.5, "1.500"},
      {qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_DISTANCE, 1.5, "1.500"},
      {qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_CENTER, 1.5, "1.500e+00"},
      {qor::UnitRadianceFactory, AppSettingsPrecisionModel::IMG_VIEW_GENERAL, 1.5, "1.500e+00"},
      // A field no model knows: two decimals.
      {qor::UnitCounts, 17, 1.0, "1.00"},
      {qor::UnitRadianceUser, -1, 1.5, "1.50e+00"},
      {qor::UnitTemperatureUser, std::numeric_limits<int>::max(), 1.0, "1.00"},
      {qor::UnitRadianceFactory, std::numeric_limits<int>::min(), 1.5, "1.50e+00"},
  };
  for (const SPrecisionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.field));
    EXPECT_EQ(s_backend->precisionByUnitTypeAndField(c.unit, c.field, c.value), localised(c.text));
  }
  // A unit outside the known ones gives this fixed text in place of a number, even with a valid
  // field and value. It is compared without localising.
  for (int unit : {6, 7, 12, 13, -1, 1000}) {
    EXPECT_EQ(s_backend->precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel::BASE, 1.0), "Unit error") << unit;
  }
  // NaN must not be taken for a whole radiance number. Just the presence of "nan" in either case
  // is checked, which leaves the exact spelling open.
  const QString notANumber = s_backend->precisionByUnitTypeAndField(
      qor::UnitRadianceUser, AppSettingsPrecisionModel::STATS_MEAN, std::nan(""));
  EXPECT_TRUE(notANumber.contains("nan", Qt::CaseInsensitive)) << notANumber.toStdString();
}

TEST_F(BackendConversionsTest, DateAndTimeTexts)
{
  // Every time part is a single digit, so missing zero padding would show, above all in the
  // three-digit milliseconds.
  const QDateTime moment(QDate(2024, 3, 7), QTime(9, 5, 3, 7));
  EXPECT_EQ(s_backend->convertDateTimeToLocaleTimeString(moment), "09:05:03.007");
  // The order of day, month and year is fixed; only the short month name follows the locale.
  EXPECT_EQ(s_backend->convertDateTimeToLocaleDateString(moment),
            "07 " + QLocale::system().monthName(3, QLocale::ShortFormat) + " 2024");
  // The expectation above takes its month from QLocale too. This literal pins the complete text
  // independently for the one locale where it is known.
  if (qgetenv("LC_ALL").startsWith("en_US")) {
    EXPECT_EQ(s_backend->convertDateTimeToLocaleDateString(moment), "07 Mar 2024");
  }
  EXPECT_EQ(s_backend->convertDateTimeToLocaleTimeString(QDateTime()), "");

  // 23 * 3600 + 59 * 60 + 59 = 86399; the 999 ms are cut off, not rounded up to a full day. An
  // invalid time counts as 0.
  EXPECT_EQ(s_backend->secsSinceStartOfDay(QTime(23, 59, 59, 999)), 86399u);
  EXPECT_EQ(s_backend->secsSinceStartOfDay(QTime()), 0u);
}

struct SFriendlyCase
{
  QTime time;
  bool msec;
  const char* text;
};

TEST_F(BackendConversionsTest, FriendlyTimesStartAtTheFirstNonZeroPart)
{
  // Once a part is shown, all smaller ones follow even when zero: one hour gives "01 h 00 min 00
  // s". A text that starts below the hours keeps a leading space. 5 ms without the milliseconds
  // part leaves nothing to show, so the text is empty, as for midnight and an invalid time.
  const SFriendlyCase cases[] = {
      {QTime(0, 0, 7, 40), true, " 07 s 040 msec"},
      {QTime(0, 0, 7, 40), false, " 07 s"},
      {QTime(1, 0), false, "01 h 00 min 00 s"},
      {QTime(1, 0), true, "01 h 00 min 00 s 000 msec"},
      {QTime(0, 2, 0), false, " 02 min 00 s"},
      {QTime(0, 0, 0, 5), true, " 005 msec"},
      {QTime(0, 0, 0, 5), false, ""},
      {QTime(0, 0), true, ""},
      {QTime(), true, ""},
  };
  for (const SFriendlyCase& c : cases)
    EXPECT_EQ(s_backend->convertTimeToFriendlyString(c.time, c.msec), c.text) << c.text;
}

struct SDurationCase
{
  QTime interval;
  uint count;
  const char* text;
};

// The recorder's unsigned counts in exact digits: the neighbour of the
// no-count value is a count (as a double the two are one number), the
// no-count value and anything but an unsigned count give no text.
TEST_F(BackendConversionsTest, DroppedFrameCountsInExactDigits)
{
  RecordStatusModel status;
  // 18446744073709551615 is the largest unsigned 64-bit number and stands for no count.
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
  // double would end in 2. Zero is a real count and must stay distinct from the empty text.
  const struct
  {
    const char* digits;
    const char* text;
  } cases[] = {{"18446744073709551614", "18446744073709551614"},
               {"18446744073709551615", ""},
               {"9007199254740993", "9007199254740993"},
               {"0", "0"}};
  for (const auto& c : cases) {
    status.setDroppedFramesText(QString::fromLatin1(c.digits));
    EXPECT_EQ(s_backend->recordDroppedFramesText(&status, QStringLiteral("droppedFrames")), QLatin1String(c.text))
        << c.digits;
  }
  status.setPeriodicDroppedFramesText(QStringLiteral("12"));
  EXPECT_EQ(s_backend->recordDroppedFramesText(&status, QStringLiteral("periodicDroppedFrames")), QStringLiteral("12"));
  QObject other;
  // The type decides, not the value: 12 is refused as a double and, below, as a signed 64-bit
  // integer, although both could be converted without loss.
  other.setProperty("droppedFrames", 12.0);
  EXPECT_EQ(s_backend->recordDroppedFramesText(&other, QStringLiteral("droppedFrames")), QString());
  other.setProperty("droppedFrames", QVariant::fromValue(qint64(12)));
  EXPECT_EQ(s_backend->recordDroppedFramesText(&other, QStringLiteral("droppedFrames")), QString());
  EXPECT_EQ(s_backend->recordDroppedFramesText(nullptr, QStringLiteral("droppedFrames")), QString());
}

TEST_F(BackendConversionsTest, IntervalSumsMultiplyInsteadOfAdding)
{
  // Days appear only when there are some, without padding: 30 * 1 h = 30 h gives "1:06:00:00".
  // Milliseconds are cut after multiplying, so 2 * 999 ms = 1998 ms counts as one second. The
  // largest case is 4294967295 days less 4294967295 ms (49 days 17:02:47.295), about 3.7e17 ms,
  // which fits 64 bits but not 32.
  const SDurationCase cases[] = {
      {QTime(0, 20), 3, "01:00:00"},
      {QTime(1, 0), 30, "1:06:00:00"},
      {QTime(23, 59, 59), 2, "1:23:59:58"},
      {QTime(0, 0, 0, 999), 2, "00:00:01"},
      {QTime(1, 0), 0, "00:00:00"},
      {QTime(), 5, "00:00:00"},
      // The largest count: returns at once, and nothing overflows.
      {QTime(23, 59, 59, 999), std::numeric_limits<uint>::max(), "4294967245:06:57:12"},
  };
  for (const SDurationCase& c : cases)
    EXPECT_EQ(s_backend->sumIntervalDuration(c.interval, c.count), c.text) << c.text;
}

TEST_F(BackendConversionsTest, PairTextsFromEncodedUrlsSplitOnlyBetweenFiles)
{
  // The "|" inside the name is encoded as %7C, so a bare "|" in a pair text can only be the
  // separator. Decoding before splitting would break this name in two.
  const QString infrared = s_backend->encodeUrl(QUrl::fromLocalFile("/d/a|b #1 100%.seq"));
  const QString visible = s_backend->encodeUrl(QUrl::fromLocalFile("/d/v.avi"));
  EXPECT_EQ(infrared, "file:///d/a%7Cb%20%231%20100%25.seq");
  const QString pair = infrared + "|" + visible;
  EXPECT_EQ(s_backend->fileNameFromFullPath(pair), "a|b #1 100%.seq + v.avi");
  EXPECT_EQ(s_backend->localPathAndFileFromQmlPath(pair), "/d/a|b #1 100%.seq\n/d/v.avi");
  EXPECT_EQ(s_backend->directoryFromFullPath(visible), "file:///d/");
  // Plain paths with backslashes are accepted as well as URLs.
  EXPECT_EQ(s_backend->fileNameFromFullPath("C:\\data\\run.seq"), "run.seq");
}

TEST_F(BackendConversionsTest, ExtensionIsTheLastDotPartOfTheFileName)
{
  // A dot in a directory name does not count, as "C:\d.x\noext" shows, and a pair yields the
  // extension of its last file.
  const std::pair<const char*, const char*> cases[] = {
      {"file:///d/run.tar.gz", "gz"}, {"C:\\d.x\\noext", ""}, {"file:///d/a.seq|file:///d/b.avi", "avi"},
      {"/d/.hidden", "hidden"},       {"file:///d/dot.", ""}, {"", ""},
  };
  for (const auto& [path, extension] : cases)
    EXPECT_EQ(s_backend->extensionFromFullPath(path), extension) << path;
}

TEST_F(BackendConversionsTest, ClipboardAndMetadataTranslation)
{
  s_backend->copyToClipboard("42.5 °C");
  EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "42.5 °C");
  // No translation: the text itself.
  EXPECT_EQ(s_backend->translateFromMetadataModuleContext("Lens serial number"), "Lens serial number");
}

} // namespace
