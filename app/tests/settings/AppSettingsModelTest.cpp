/*
 * Checks AppSettingsModel against a real settings store: defaults, stored keys and texts, change
 * signals, ranges, and what a reset removes. The tests go in through the property system, the
 * setters, QSettings directly or raw file text, then look at the store, the model's getters and
 * the process-wide switches that some setters also drive. Most preferences are read from the store
 * at each call, so two models, or a model and a bare QSettings, see each other's writes, while a
 * few values live in the model and signal only on a change. Because the store, the singletons and
 * the environment outlast a model, the tests put back what they alter in the process.
 */
#include "app/settings/AppSettingsModel.h"
#include "app/settings/HotkeyModel.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/StartupSteps.h"
#include "app/tests/settings/SettingsTestSupport.h"
#include "core/base/Log.h"
#include "core/file/ImagerFileFactory.h"
#include "qorui/text/WideString.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {

// The fallback of the output folders. norxOutputDirectory gives it as a plain path, while the
// video and snapshot folders give it as the display text of a file URL, so their rows in the table
// wrap it.
QString Documents()
{
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// An unknown name gives index -1 and so an invalid QMetaProperty, which the caller must test with
// isValid() before relying on it.
QMetaProperty Property(const char* name)
{
  const QMetaObject& meta = AppSettingsModel::staticMetaObject;
  return meta.property(meta.indexOfProperty(name));
}

// One row of the round trip. Property and key are kept apart because they may differ:
// histogramInitialBins is stored as hpmInitialBins, and renaming a key would lose the values users
// have already saved.
struct SPreference
{
  const char* property;
  const char* key;
  QVariant fallback; // what the getter gives with an empty store
  // Differs from the fallback in every row; if they were equal, a setter that stored nothing would
  // still pass the read after the write.
  QVariant written;
  // Compared as text because the file's form is what later runs have to read. The opacity row
  // writes 0.25, which is exact in binary, so its text carries no rounding digits.
  const char* storedText; // the value's text in the settings file
};

// Every preference kept in the settings store.
const std::vector<SPreference>& Preferences()
{
  // Built at the first call, so Documents() is asked while a test is running and not during static
  // initialisation; the answer is then kept for the rest of the process.
  static const std::vector<SPreference> kPreferences = {
      {"checkForNewVersions", "checkForNewVersions", true, false, "false"},
      {"saveSettingsToFiles", "saveSettingsToFiles", 0, 2, "2"},
      {"saveSettingsToCamerasLocally", "saveSettingsToCamerasLocally", 1, 0, "0"},
      {"preferAtsFormat", "preferAtsFormat", true, false, "false"},
      {"preferAtsOverSeqFormat", "preferAtsOverSeqFormat", false, true, "true"},
      {"loadWhichWorkspaceWhenOpeningApp", "loadWhichWorkspaceWhenOpeningApp", 0, 2, "2"},
      {"saveWorkspaceWhenClosing", "saveWorkspaceWhenClosing", 1, 0, "0"},
      {"drawRoiNames", "drawRoiNames", true, false, "false"},
      {"drawRoiMaxMin", "drawRoiMaxMin", false, true, "true"},
      {"drawOnImageStat", "drawOnImageStat", true, false, "false"},
      {"serialTriggerEnabled", "serialTriggerEnabled", false, true, "true"},
      {"serialTriggerPort", "serialTriggerPort", QString(), QStringLiteral("/dev/ttyS1"), "/dev/ttyS1"},
      {"workspaceFilename", "workspaceFilename", QString(), QStringLiteral("file:///data/a b.obxwsp"),
       "file:///data/a b.obxwsp"},
      {"norxOutputDirectory", "norxOutputDirectory", Documents(), QStringLiteral("/data/norx"), "/data/norx"},
      {"sliderDisplayUnitDefault", "ivmPlaybackSliderDisplayUnit", 0, 2, "2"},
      {"recInfoShowWhenRecBegins", "ivmRecInfoShowWhenRecBegins", true, false, "false"},
      {"recInfoShowAsWhat", "ivmRecInfoShowAsWhat", 0, 3, "3"},
      {"recInfoHideWhenRecEnds", "ivmRecInfoHideWhenRecEnds", true, false, "false"},
      {"histogramInitialBins", "hpmInitialBins", 1024, 256, "256"},
      {"userCalShowTutorial", "userCalShowTutorial", true, false, "false"},
      {"roiLabelOpacity", "roiLabelOpacity", 0.7f, 0.25f, "0.25"},
      {"roiLabelPixelSize", "roiDefaultLabelPixelSize", 11u, 24u, "24"},
      {"defaultRoiLabelPosition", "roiDefaultLabelPosition", 0, 7, "7"},
      {"defaultRoiOnImageStat", "roiDefaultOnImageStat", 0, 14, "14"},
      {"logVerbose", "logVerbose", false, true, "true"},
      {"enableCameraEmulators", "enableCameraEmulators", false, true, "true"},
      {"enableNorxEmulator", "enableNorxEmulator", false, true, "true"},
      {"crashDumpType", "crashDumpType", 1, 2, "2"},
      {"overrideLanguage", "overrideLanguage", false, true, "true"},
      {"overrideLanguageTsFileCode", "overrideLanguageTsFileCode", QString(), QStringLiteral("de_DE"), "de_DE"},
      {"videoRecordingDir", "dirVideoRecording", QUrl::fromLocalFile(Documents()).toDisplayString(),
       QStringLiteral("file:///data/video"), "file:///data/video"},
      {"snapshotRecordingDir", "dirSnapshotRecording", QUrl::fromLocalFile(Documents()).toDisplayString(),
       QStringLiteral("file:///data/snap"), "file:///data/snap"},
      {"autoHideSingleTab", "autoHideSingleTab", true, false, "false"},
      {"alignmentPreviewFusionMode", "alignmentPreviewFusionMode", 0, 2, "2"},
      {"treatUnknownTimezoneAs", "treatUnknownTimezoneAs", 2, 0, "0"},
      {"displayTimezone", "displayTimezone", 2, 1, "1"},
      {"disableGigePacketResend", "disableGigePacketResend", false, true, "true"},
  };
  return kPreferences;
}

// Enumerations and numbers compare by value, whatever their variant type.
::testing::AssertionResult SameValue(const QVariant& actual, const QVariant& expected)
{
  bool same = false;
  // The expected value's type picks the comparison, so a row must hold the right type: 0.7f allows
  // a difference below 1e-6, whereas a plain integer would cut an actual 0.7 down to 0. A NaN read
  // back fails, since no comparison with it is true.
  if (expected.typeId() == QMetaType::Float)
    same = std::abs(actual.toFloat() - expected.toFloat()) < 1e-6f;
  else if (expected.typeId() == QMetaType::QString || expected.typeId() == QMetaType::Bool)
    same = actual.toString() == expected.toString();
  else
    same = actual.toLongLong() == expected.toLongLong();
  if (same)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.toString().toStdString() << " instead of "
                                       << expected.toString().toStdString();
}

class AppSettingsModelTest : public SettingsTest
{
protected:
  // Runs even when a test stopped at a failed ASSERT. The factory and the log are singletons, so
  // without this a setPreferAtsFormat(false) in one test would still hold in the next.
  void TearDown() override
  {
    // The process-wide switches the setters pass values to.
    qor::file::CImagerFileFactory::GetInstance().SetPreferAts(true);
    qor::file::CImagerFileFactory::GetInstance().SetPreferAtsOverSeq(false);
    qor::CLog::GetInstance().SetVerbose(false);
    SettingsTest::TearDown();
  }
};

TEST_F(AppSettingsModelTest, EveryPreferenceHasItsDefaultStoresItsKeyAndSignalsEveryWrite)
{
  // Pins the table's length, so that a row dropped by mistake is noticed; a new preference needs
  // its row and this number changed together.
  ASSERT_EQ(Preferences().size(), 37u); // with showManufacturingSettings, 38
  AppSettingsModel model;
  AppSettingsModel other;
  // The rows share one store and are not reset between turns: overrideLanguage, for instance, is
  // already true when the row of its language code is read. Each row must therefore use a key of
  // its own.
  for (const SPreference& p : Preferences()) {
    SCOPED_TRACE(p.property);
    const QMetaProperty property = Property(p.property);
    ASSERT_TRUE(property.isValid());
    // The spy below is built from this signal, so a property without one has to end the test here.
    ASSERT_TRUE(property.hasNotifySignal());
    EXPECT_TRUE(SameValue(property.read(&model), p.fallback));

    QSignalSpy changed(&model, property.notifySignal());
    ASSERT_TRUE(property.write(&model, p.written));
    // Only the property's own notify signal is counted. A setter that also sends another one, as
    // setOverrideLanguage does, still counts 1.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(SameValue(property.read(&model), p.written));
    EXPECT_EQ(StoredText(QLatin1String(p.key)), QLatin1String(p.storedText));
    // Nothing is cached: another object of the store reads what this one wrote.
    EXPECT_TRUE(SameValue(property.read(&other), p.written));

    // The same value again is stored again and signalled again.
    ASSERT_TRUE(property.write(&model, p.written));
    // These setters do not compare with the old value, so a handler that writes the same property
    // back would be called again without end.
    EXPECT_EQ(changed.count(), 2);
  }
}

TEST_F(AppSettingsModelTest, ValuesWrittenElsewhereAreSeenAtTheNextRead)
{
  AppSettingsModel model;
  AppSettingsModel other;
  QSignalSpy changed(&model, &AppSettingsModel::drawRoiNamesChanged);
  other.setDrawRoiNames(false);
  EXPECT_FALSE(model.drawRoiNames());
  // The signal belongs to the object whose setter was called. The first model reads the new value
  // but does not announce it, so whatever listens to that model alone is not told.
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(AppSettingsModelTest, SettersPassTheirValuesOnAfterStoring)
{
  AppSettingsModel model;
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  model.setPreferAtsFormat(false);
  EXPECT_FALSE(registry.GetPreferAts());
  model.setPreferAtsOverSeqFormat(true);
  EXPECT_TRUE(registry.GetPreferAtsOverSeq());
  model.setLogVerbose(true);
  EXPECT_TRUE(qor::CLog::GetInstance().IsVerbose());
  model.setLogVerbose(false);
  EXPECT_FALSE(qor::CLog::GetInstance().IsVerbose());

  // The language switch also tells the views that the effective code changed.
  QStringList order;
  // Both handlers append to one list, so the test checks the order of the two signals as well as
  // their number: the switch first, then the code.
  QObject::connect(&model, &AppSettingsModel::overrideLanguageChanged, [&] { order += QStringLiteral("switch"); });
  QObject::connect(&model, &AppSettingsModel::overrideLanguageTsFileCodeChanged,
                   [&] { order += QStringLiteral("code"); });
  model.setOverrideLanguage(true);
  EXPECT_EQ(order, (QStringList{QStringLiteral("switch"), QStringLiteral("code")}));
}

TEST_F(AppSettingsModelTest, ThePacketResendSwitchIsOnlyStoredWhileTheProgramRuns)
{
  const char* const variable = "QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE";
  // A text the program would not write itself: start-up sets "0" when resending is disabled, so
  // any write by the setter would show here.
  qputenv(variable, "inherited");
  AppSettingsModel model;
  model.setDisableGigePacketResend(true);
  EXPECT_EQ(qgetenv(variable), "inherited");
  EXPECT_TRUE(model.disableGigePacketResend());
  // The environment belongs to the whole process; a value left here would reach the tests that run
  // later.
  qunsetenv(variable);
}

TEST_F(AppSettingsModelTest, CachedAndMemoryValuesSignalOnlyChanges)
{
  // The store is changed on both sides of the constructor, true before and false after, so the
  // getter's answer tells when the value was read.
  QSettings().setValue(QStringLiteral("showManufacturingSettings"), true);
  AppSettingsModel model;
  QSettings().setValue(QStringLiteral("showManufacturingSettings"), false);
  // Read once, at construction.
  EXPECT_TRUE(model.showManufacturingSettings());
  QSignalSpy manufacturing(&model, &AppSettingsModel::showManufacturingSettingsChanged);
  // Equal to the cached true, so the setter returns without a signal and without storing. The
  // store keeps the false written behind the model's back, which shows that the comparison is with
  // the cache and not with the store.
  model.setShowManufacturingSettings(true);
  EXPECT_EQ(manufacturing.count(), 0);
  EXPECT_EQ(StoredText(QStringLiteral("showManufacturingSettings")), QStringLiteral("false"));
  model.setShowManufacturingSettings(false);
  EXPECT_EQ(manufacturing.count(), 1);
  model.setShowManufacturingSettings(true);
  EXPECT_EQ(manufacturing.count(), 2);
  EXPECT_EQ(StoredText(QStringLiteral("showManufacturingSettings")), QStringLiteral("true"));

  QSignalSpy limit(&model, &AppSettingsModel::recordMemoryLimitChanged);
  // Zero is the value a new model starts with, hence no signal.
  model.setRecordMemoryLimit(0);
  EXPECT_EQ(limit.count(), 0);
  // NaN is unequal to itself, so a plain comparison sees a change both times and the count reaches
  // 2. Of the two writes of 4.5 only the first is a change, which makes 3.
  model.setRecordMemoryLimit(std::numeric_limits<double>::quiet_NaN());
  model.setRecordMemoryLimit(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(limit.count(), 2);
  model.setRecordMemoryLimit(4.5);
  model.setRecordMemoryLimit(4.5);
  EXPECT_EQ(limit.count(), 3);
}

TEST_F(AppSettingsModelTest, ConstantsListsAndLanguages)
{
  AppSettingsModel model;
  // The same bounds that reading hpmInitialBins is held to: a stored 1 reads as 2 and a stored
  // 8193 as 8192.
  EXPECT_EQ(model.histogramBinsMinimum(), 2);
  EXPECT_EQ(model.histogramBinsMaximum(), 8192);
  EXPECT_TRUE(model.isWindows());
  EXPECT_EQ(model.qpainterDefaultFontFamily(), QGuiApplication::font().family());
  EXPECT_EQ(model.sliderDisplayUnitStringList(),
            (QStringList{QStringLiteral("Frame"), QStringLiteral("Relative Time"), QStringLiteral("Absolute Time")}));
  // Positions are stored as indices into this list, so 7 is the last valid one. Reordering the
  // list would change the meaning of saved settings.
  EXPECT_EQ(model.roiLabelPositionStringList().size(), 8);
  EXPECT_EQ(model.roiLabelPositionStringList().last(), QStringLiteral("Bottom Right"));
  EXPECT_EQ(model.roiOnImageStatStringList().size(), 15);
  EXPECT_EQ(model.roiOnImageStatStringList().at(8), QStringLiteral("Single Pixel Area"));
  EXPECT_EQ(model.roiOnImageValueStringList(), (QStringList{QStringLiteral("None"), QStringLiteral("Value")}));

  const QStringList names = model.languageNames();
  const QStringList codes = model.languageTsFileCodes();
  // An ASSERT, because the at() calls below need these sizes. Names and codes are two lists paired
  // by index: entry 7 is English and en_US, entry 15 Norwegian and nb_NO.
  ASSERT_EQ(names.size(), 22);
  ASSERT_EQ(codes.size(), 22);
  EXPECT_EQ(names.at(7), QStringLiteral("English"));
  EXPECT_EQ(codes.at(7), QStringLiteral("en_US"));
  EXPECT_EQ(names.at(15), QStringLiteral("Norwegian"));
  EXPECT_EQ(codes.at(15), QStringLiteral("nb_NO"));
  EXPECT_EQ(model.languageNames(), names);

  // Only an offered language is taken.
  QSignalSpy code(&model, &AppSettingsModel::overrideLanguageTsFileCodeChanged);
  // Refused before storing: no signal and no key in the store. The same kind of text already in
  // the file is refused at reading, as the hostile store test shows.
  model.setOverrideLanguageTsFileCode(QStringLiteral("../../x"));
  EXPECT_EQ(code.count(), 0);
  EXPECT_TRUE(StoredText(QStringLiteral("overrideLanguageTsFileCode")).isNull());
  // The empty code is accepted and signalled, although the value read before was empty too.
  model.setOverrideLanguageTsFileCode(QString());
  EXPECT_EQ(code.count(), 1);
}

TEST_F(AppSettingsModelTest, TheHistogramBinsAreStoredAsGivenAndReadWithinTheirRange)
{
  AppSettingsModel model;
  // The range is applied when reading and not when writing: 8193 is stored as "8193" and read as
  // 8192, -5 is stored as "-5" and read as 2. Only the first pair names its type; the others take
  // it from there.
  for (const auto& [written, read] : {std::pair{1, 2}, {2, 2}, {8192, 8192}, {8193, 8192}, {-5, 2}}) {
    model.setHistogramInitialBins(written);
    EXPECT_EQ(StoredText(QStringLiteral("hpmInitialBins")), QString::number(written));
    EXPECT_EQ(model.histogramInitialBins(), read) << written;
  }
  // A text that is no number gives the default 1024, not the lower bound 2.
  QSettings().setValue(QStringLiteral("hpmInitialBins"), QStringLiteral("abc"));
  EXPECT_EQ(model.histogramInitialBins(), 1024);
}

TEST_F(AppSettingsModelTest, TheRoiLabelSizeIsReadWithinTheSizesTheImageViewDraws)
{
  const AppSettingsModel model;
  // Sizes are held between 6 and 200. 4000000000 does not fit a signed 32-bit number and must give
  // the upper bound rather than wrap to a negative and give 6; "abc" gives the default 11.
  const struct
  {
    const char* stored;
    uint read;
  } cases[] = {{"24", 24u}, {"0", 6u}, {"5", 6u}, {"-5", 6u}, {"200", 200u}, {"4000000000", 200u}, {"abc", 11u}};
  for (const auto& c : cases) {
    QSettings().setValue(QStringLiteral("roiDefaultLabelPixelSize"), QString::fromLatin1(c.stored));
    EXPECT_EQ(model.roiLabelPixelSize(), c.read) << c.stored;
  }
}

// Hand-edited preferences: each reads within its range, a text that is no
// number as the default; a key without a value ("@Invalid()", an invalid
// variant) reads as a missing one.
TEST_F(AppSettingsModelTest, HandEditedValuesReadWithinTheirRangeOrAsTheDefault)
{
  const AppSettingsModel model;
  const QVariant none;
  // Out of range means two things here. Amounts are clamped: opacity "inf" reads 1 and "-0.5"
  // reads 0. Choices fall back to their default: crashDumpType 3 reads 1. 4294967297 is 2^32 + 1
  // and would wrap to 1, 4294967306 to 10, both valid values, so the expected 0 and 8192 show that
  // no wrapping took place. The -7 of recInfoShowAsWhat is passed through as it is.
  const struct
  {
    const char* property;
    const char* key;
    QVariant stored;
    QVariant read;
  } cases[] = {
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral("0.4"), 0.4f},
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral("abc"), 0.7f},
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral(""), 0.7f},
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral("nan"), 0.7f},
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral("inf"), 1.0f},
      {"roiLabelOpacity", "roiLabelOpacity", QStringLiteral("-0.5"), 0.0f},
      {"roiLabelOpacity", "roiLabelOpacity", none, 0.7f},
      // The settings page offers minimal, standard and full; the start-up
      // takes any other value as standard.
      {"crashDumpType", "crashDumpType", QStringLiteral("0"), 0},
      {"crashDumpType", "crashDumpType", QStringLiteral("2"), 2},
      {"crashDumpType", "crashDumpType", QStringLiteral("3"), 1},
      {"crashDumpType", "crashDumpType", QStringLiteral("-1"), 1},
      {"crashDumpType", "crashDumpType", QStringLiteral("abc"), 1},
      {"crashDumpType", "crashDumpType", QStringLiteral("99999999999"), 1},
      // Numbers beyond 32 bits are not wrapped around into the range.
      {"defaultRoiLabelPosition", "roiDefaultLabelPosition", QStringLiteral("4294967297"), 0},
      {"histogramInitialBins", "hpmInitialBins", QStringLiteral("4294967306"), 8192},
      {"recInfoShowAsWhat", "ivmRecInfoShowAsWhat", QStringLiteral("4294967297"), 0},
      {"recInfoShowAsWhat", "ivmRecInfoShowAsWhat", QStringLiteral("-7"), -7},
      {"drawRoiNames", "drawRoiNames", none, true},
      {"checkForNewVersions", "checkForNewVersions", none, true},
      {"videoRecordingDir", "dirVideoRecording", none, QUrl::fromLocalFile(Documents()).toDisplayString()},
  };
  for (const auto& c : cases) {
    // Rows with the same key overwrite each other, so each value has to be read before the next
    // row is stored.
    QSettings().setValue(QLatin1String(c.key), c.stored);
    EXPECT_TRUE(SameValue(Property(c.property).read(&model), c.read))
        << c.property << " " << c.stored.toString().toStdString();
  }
  // Shows that the rows without a value really went through the file in that form, and were not
  // simply removed as keys.
  EXPECT_TRUE(StoreText().contains(QLatin1String("@Invalid()"))) << StoreText().toStdString();
}

TEST_F(AppSettingsModelTest, AHostileStoreIsReadWithinBoundsAndQuickly)
{
  // The palette array claims a thousand million entries and holds one. Its keys stand in [General]
  // with the array's name in front, which QSettings reads as the same keys as a section of that
  // name.
  WriteStoreText("[General]\n"
                 "hpmInitialBins=1000000000\n"
                 "roiLabelOpacity=nan\n"
                 "overrideLanguage=true\n"
                 "overrideLanguageTsFileCode=../x\n"
                 "roiDefaultLabelPosition=99\n"
                 "roiDefaultOnImageStat=-1\n"
                 "ivmPlaybackSliderDisplayUnit=abc\n"
                 "treatUnknownTimezoneAs=3\n"
                 "displayTimezone=-2\n"
                 "saveWorkspaceWhenClosing=7\n"
                 "alignmentPreviewFusionMode=5\n"
                 "hotkeyActiveStartStop=abc\n"
                 "hotkeyActiveForwardFrame=0\n"
                 "temperatureStatsMean=4294967295\n"
                 "radianceStatsMean=-3\n"
                 "recentlyUsedPalettes\\size=1000000000\n"
                 "recentlyUsedPalettes\\1\\internalName=Iron\n"
                 "\n"
                 "[functionPrecision]\n"
                 "FuncPrecisionCelsiusResultRep=9\n"
                 "FuncPrecisionCelsiusResultPrec=100000\n");
  QElapsedTimer timer;
  timer.start();
  AppSettingsModel model;
  const QStringList palettes = AppSettingsModel::loadRecentlyUsedPalettes();
  // Covers the constructor and the palette read. The bound is generous for a capped read, but a
  // loop that trusted the stored size would not finish within it.
  EXPECT_LT(timer.elapsed(), 1000);

  EXPECT_EQ(model.histogramInitialBins(), 8192);
  EXPECT_FLOAT_EQ(model.roiLabelOpacity(), 0.7f);
  EXPECT_EQ(model.overrideLanguageTsFileCode(), QString());
  // Choices outside their list, such as 99 here or -1 below, go back to the default entry and are
  // not moved to the nearest one.
  EXPECT_EQ(model.defaultRoiLabelPosition(), 0);
  EXPECT_EQ(model.defaultRoiOnImageStat(), 0);
  EXPECT_EQ(model.sliderDisplayUnitDefault(), AppSettingsModel::SLIDER_DISPLAY_FRAME);
  EXPECT_EQ(model.treatUnknownTimezoneAs(), AppSettingsModel::TREAT_UNKNOWN_TIMEZONE_AS_UNKNOWN);
  EXPECT_EQ(model.displayTimezone(), AppSettingsModel::DISPLAY_TIMEZONE_DONT_CHANGE);
  EXPECT_EQ(model.saveWorkspaceWhenClosing(), AppSettingsModel::ALWAYS_SAVE_WORKSPACE);
  EXPECT_EQ(model.alignmentPreviewFusionMode(), 0);
  // Precisions are amounts and are clamped to 0 to 16: 4294967295 gives 16 and -3 gives 0.
  EXPECT_EQ(model.temperaturePrecisionModel()->statsMean(), 16u);
  EXPECT_EQ(model.radiancePrecisionModel()->statsMean(), 0u);
  const FunctionResultPrecisionModel* celsius = model.functionPrecisionModel()->entry(9);
  ASSERT_NE(celsius, nullptr);
  EXPECT_EQ(celsius->representation(), FunctionResultPrecisionModel::RR_EXPONENTIAL);
  EXPECT_EQ(celsius->precision(), 16u);
  // The claimed size is cut to the cap, and the entries without a stored name still count, so the
  // list is as long as the cap although only its first entry was written.
  ASSERT_EQ(palettes.size(), AppSettingsModel::kMaxRecentlyUsedPalettesRead);
  EXPECT_EQ(palettes.first(), QStringLiteral("Iron"));

  // Unreadable hotkeys have no key: a modifier pressed alone (code 0) must
  // not match them.
  EXPECT_EQ(model.hotkey(26)->keycode(), 0u);
  EXPECT_EQ(model.hotkey(27)->keycode(), 0u);
  // Plays the editor's calls for a modifier pressed and let go by itself. The check comes last
  // because it judges what the editor holds at that moment; had the two hotkeys without a key
  // counted as key 0, it would report a clash.
  model.prepHotkeyEditor(0);
  model.setHotkeyEditorModifiers(0x02000000);
  model.setHotkeyEditorKeycode(0x01000020);
  model.setHotkeyEditorModifiers(0);
  model.checkIfPotentialKeycodeIsAlreadyInUse();
  EXPECT_FALSE(model.keyAndModifiersAlreadyInUse());
}

TEST_F(AppSettingsModelTest, TheRecentPaletteArrayIsReplacedWhole)
{
  // The empty name in the middle must come back in its place: neither saving nor loading drops
  // empty entries.
  const QStringList five{QStringLiteral("Iron"), QStringLiteral("Rainbow"), QString(), QStringLiteral("Grey"),
                         QStringLiteral("Arctic")};
  AppSettingsModel::saveRecentlyUsedPalettes(five);
  EXPECT_EQ(AppSettingsModel::loadRecentlyUsedPalettes(), five);
  const QStringList two{QStringLiteral("Lava"), QStringLiteral("Iron")};
  // Shorter than the first list on purpose, since only then could old entries 3 to 5 be left
  // behind.
  AppSettingsModel::saveRecentlyUsedPalettes(two);
  EXPECT_EQ(AppSettingsModel::loadRecentlyUsedPalettes(), two);
  // The array is a section of its own; no stale entries above the new size.
  const QString text = StoreText();
  EXPECT_TRUE(
      text.contains(QLatin1String("[recentlyUsedPalettes]\n1\\internalName=Lava\n2\\internalName=Iron\nsize=2\n")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("3\\internalName"))) << text.toStdString();
}

TEST_F(AppSettingsModelTest, StartUpReadsWhatTheModelWrote)
{
  const char* const resend = "QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE";
  // Cleared first, so that the "0" found at the end can only come from applyCameraEnvironment.
  qunsetenv(resend);
  {
    // The model is gone before start-up's reading begins, so the values have to come from the
    // store and not from anything the model holds.
    AppSettingsModel model;
    model.setCrashDumpType(0);
    model.setLogVerbose(true);
    model.setEnableCameraEmulators(true);
    model.setEnableNorxEmulator(true);
    model.setDisableGigePacketResend(true);
    model.setOverrideLanguage(true);
    model.setOverrideLanguageTsFileCode(QStringLiteral("fr_FR"));
  }
  // What start-up does with a settings object of its own.
  const QSettings settings;
  // The default handed over, 1, is also what the model's getter gives for a missing key; the two
  // have to stay alike, or the settings page and start-up would disagree.
  EXPECT_EQ(crashDumpTypeFromSetting(settings.value(QStringLiteral("crashDumpType"), 1).toInt()), kCrashDumpMinimal);
  for (const char* key : {"logVerbose", "enableCameraEmulators", "enableNorxEmulator"})
    EXPECT_TRUE(settings.value(QLatin1String(key), false).toBool()) << key;
  EXPECT_EQ(translationLanguageCode(settings), QStringLiteral("fr_FR"));
  applyCameraEnvironment(settings);
  // The preference says "disable" and the variable "enable", so the stored true becomes "0".
  EXPECT_EQ(qgetenv(resend), "0");
  qunsetenv(resend);
}

TEST_F(AppSettingsModelTest, ResetClearsTheStoreAndTheDataFolderButNoValueInMemory)
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  ASSERT_TRUE(QDir().mkpath(folder));
  // A file inside makes the folder non-empty, so the reset has to delete its contents too.
  QFile marker(folder + QStringLiteral("/marker.txt"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  const QString logPath = folder + QStringLiteral("/Corvix.log");
  // Puts the open log file in the folder about to be deleted, the case in which the log must let
  // go of it.
  ASSERT_TRUE(qor::CLog::GetInstance().SetLogFile(toWideString(logPath)));

  AppSettingsModel model;
  model.setDrawRoiNames(false);
  model.temperaturePrecisionModel()->setStatsMean(5);
  model.commitPrecisionChanges();
  model.setShowManufacturingSettings(true);

  EXPECT_TRUE(model.resetAllSettings());
  EXPECT_FALSE(QFileInfo::exists(folder));
  // The log let go of its file and keeps its lines in memory.
  EXPECT_TRUE(qor::CLog::GetInstance().GetLogFilePath().empty());
  // Read from the store at each call, so the cleared store gives the default true again. The
  // precision 5 and the manufacturing switch below are held in memory and outlast the reset.
  EXPECT_TRUE(model.drawRoiNames());
  EXPECT_EQ(StoredText(QStringLiteral("temperatureStatsMean")), QString());
  EXPECT_EQ(model.temperaturePrecisionModel()->statsMean(), 5u);
  EXPECT_TRUE(model.showManufacturingSettings());
  // Made again because the tests share it: the next one expects the folder to exist and does not
  // create it itself.
  QDir().mkpath(folder);
}

TEST_F(AppSettingsModelTest, ResetRefusesAFolderThatIsNotPlainlyTheApplicationsOwn)
{
  const QString name = QCoreApplication::applicationName();
  const QString ownFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // The data folder's path is derived from the application's name, so the new name leads
  // resetAllSettings to a folder other than the application's own, which it must refuse and leave
  // in place.
  QCoreApplication::setApplicationName(QStringLiteral("Elsewhere"));
  const QString otherFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(otherFolder);
  AppSettingsModel model;
  EXPECT_FALSE(model.resetAllSettings());
  EXPECT_TRUE(QFileInfo::exists(otherFolder));
  QDir(otherFolder).removeRecursively();
  // The name is restored for the tests that follow, whose data folder depends on it. Only EXPECT
  // checks stand before this line, so a failed one does not skip it.
  QCoreApplication::setApplicationName(name);
  EXPECT_TRUE(QFileInfo::exists(ownFolder));
}

} // namespace
