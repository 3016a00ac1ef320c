/*
 * Checks how many digits and which number format the settings give for a unit type and field, and
 * for each function result unit. Edits made on the family and function models stay pending until
 * commitPrecisionChanges writes them to the store; a revert loads the stored values again and a
 * reset removes the keys. The tests read the store back as text, so they can tell a key that is
 * absent from one that holds the default. One test writes the store by hand and loads it with a
 * second model, and the last one checks the table of standard units directly.
 */
#include "app/settings/AppSettingsModel.h"
#include "app/tests/settings/SettingsTestSupport.h"
#include "qorir/functions/StandardUnits.h"
#include "qorir/functions/Utils.h"

#include <QSettings>
#include <QSignalSpy>

namespace {

using Fields = AppSettingsPrecisionModel;
using Entry = FunctionResultPrecisionModel;

class PrecisionTest : public SettingsTest
{
protected:
  Entry* Function(int unitId) { return m_model.functionPrecisionModel()->entry(unitId); }
  // Walks the list in its own order, so comparing the result with a QStringList checks the order
  // of the units as well as which ones the filter left visible.
  QStringList VisibleNames()
  {
    QStringList names;
    for (QObject* item : m_model.functionPrecisionModel()->precisionListModel()->items()) {
      // items() hands out plain QObject pointers and this cast is unchecked, so the list may hold
      // nothing but function entries.
      const auto* entry = static_cast<const Entry*>(item);
      if (entry->visible())
        names += entry->name();
    }
    return names;
  }

  AppSettingsModel m_model;
};

// Unit and field decide together: unit 1 gives its base value 3 digits in 'e' but its area 2
// digits in 'f'. Units 6, 7, 12 and 99 give 2 digits in 'g'. The families below list 17 values,
// for codes 0 to 16, so field 17 lies past them and gives 2 digits in 'f', as 1000 does for unit
// 2.
TEST_F(PrecisionTest, UnitAndFieldGiveDigitsAndFormat)
{
  struct SCase
  {
    uint unit;
    uint field;
    uint digits;
    // A format letter as Qt's number conversion takes it: 'f' fixed, 'e' exponential, 'g'
    // whichever of the two is more concise.
    char format;
  };
  const SCase cases[] = {
      {0, Fields::BASE, 0, 'f'},
      {0, Fields::STATS_MEAN, 2, 'f'},
      {0, Fields::IMG_VIEW_GENERAL, 0, 'f'},
      {0, Fields::STATS_INTENSITY, 4, 'f'},
      {0, 17, 2, 'f'},
      {8, Fields::IMG_VIEW_COLOR_BAR, 0, 'f'},
      {11, Fields::STATS_PIXEL_AREA, 4, 'f'},
      {1, Fields::BASE, 3, 'e'},
      {1, Fields::STATS_AREA, 2, 'f'},
      {1, Fields::STATS_NUM_PIXELS, 0, 'f'},
      {1, Fields::STATS_DISTANCE, 2, 'f'},
      {1, Fields::IMG_VIEW_GENERAL, 3, 'e'},
      {4, Fields::STATS_MEAN, 3, 'e'},
      {4, Fields::STATS_SUM, 2, 'e'},
      {2, Fields::BASE, 2, 'f'},
      {3, Fields::STATS_INTENSITY, 4, 'f'},
      {5, Fields::STATS_MEAN, 2, 'f'},
      {5, Fields::STATS_NUM_PIXELS, 0, 'f'},
      {6, Fields::BASE, 2, 'g'},
      {7, Fields::STATS_MAX, 2, 'g'},
      {12, Fields::BASE, 2, 'g'},
      {99, Fields::BASE, 2, 'g'},
      {2, 1000, 2, 'f'},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(m_model.getPrecisionForUnitTypeAndField(c.unit, c.field), c.digits) << c.unit << "/" << c.field;
    EXPECT_EQ(m_model.getFormatForUnitTypeAndField(c.unit, c.field), QLatin1Char(c.format)) << c.unit << "/" << c.field;
  }
  // The families' models answer with their current, not their stored, values.
  m_model.temperaturePrecisionModel()->setStatsMean(7);
  EXPECT_EQ(m_model.getPrecisionForUnitTypeAndField(3, Fields::STATS_MEAN), 7u);
}

TEST_F(PrecisionTest, EachFamilyStartsWithItsColumnAndKeys)
{
  const struct
  {
    AppSettingsPrecisionModel* model;
    // Only labels a failure; the stored keys are spelled out after the loop.
    const char* prefix;
    const char* title;
    // The position is the field code, so the order has to follow the field constants. Radiance has
    // a single 0, at position 6, which is the pixel count expected as 0 digits for unit 1 above.
    AppSettingsPrecisionModel::Values byCode;
  } families[] = {
      {m_model.countsAndColorsPrecisionModel(),
       "counts",
       "Counts and RGB Color Precision",
       {0, 2, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2, 0, 0, 0, 2, 4}},
      {m_model.radiancePrecisionModel(),
       "radiance",
       "Radiance Precision",
       {3, 3, 3, 3, 3, 3, 0, 4, 2, 2, 2, 2, 3, 3, 3, 2, 4}},
      {m_model.temperaturePrecisionModel(),
       "temperature",
       "Temperature Precision",
       {2, 2, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2, 2, 2, 2, 2, 4}},
  };
  for (const auto& family : families) {
    EXPECT_EQ(family.model->title(), QLatin1String(family.title));
    for (int field = 0; field < Fields::kFieldCount; ++field) {
      EXPECT_EQ(family.model->value(field), family.byCode[field]) << family.prefix << " " << field;
      // With nothing stored, the current and the default value agree; a stored key or an edit is
      // what sets them apart.
      EXPECT_EQ(family.model->defaultValue(field), family.byCode[field]);
    }
  }
  // The base field's key has its own form, "PrecisionBaseUnit" after the prefix, where the other
  // two are the prefix followed by the field's name.
  EXPECT_EQ(m_model.countsAndColorsPrecisionModel()->key(Fields::BASE), QStringLiteral("countsPrecisionBaseUnit"));
  EXPECT_EQ(m_model.radiancePrecisionModel()->key(Fields::STATS_MEAN), QStringLiteral("radianceStatsMean"));
  EXPECT_EQ(m_model.temperaturePrecisionModel()->key(Fields::IMG_VIEW_ROI_ON_IMAGE_STAT),
            QStringLiteral("temperatureImgViewRoiOnImageStat"));

  // A model on its own carries the built-in defaults from the start.
  const AppSettingsPrecisionModel alone(QStringLiteral("x"), QString());
  // The base of 2 is what temperature starts with too, whereas counts starts at 0 and radiance at
  // 3, so those two families differ from the built-in defaults.
  EXPECT_EQ(alone.statsNumPixels(), 0u);
  EXPECT_EQ(alone.statsPixelArea(), 4u);
  EXPECT_EQ(alone.precisionBase(), 2u);
}

TEST_F(PrecisionTest, CommitKeepsOnlyDifferencesRevertReloadsResetRemoves)
{
  AppSettingsPrecisionModel* temperature = m_model.temperaturePrecisionModel();
  // Fires once per commit, revert or reset, not per edit: two commits, one revert and one reset
  // make the 4 expected at the end.
  QSignalSpy changed(&m_model, &AppSettingsModel::precisionChanged);
  temperature->setStatsMean(3);
  m_model.countsAndColorsPrecisionModel()->setImgViewGeneral(7);
  m_model.commitPrecisionChanges();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(StoredText(QStringLiteral("temperatureStatsMean")), QStringLiteral("3"));
  EXPECT_EQ(StoredText(QStringLiteral("countsImgViewGeneral")), QStringLiteral("7"));
  // This field was never edited, so the commit leaves it out. A null string from StoredText stands
  // for a missing key.
  EXPECT_TRUE(StoredText(QStringLiteral("temperatureStatsStdDev")).isNull());

  // 2 is the default here, so the commit has to remove the key written before instead of storing
  // "2". The counts key still differs from its default and stays.
  temperature->setStatsMean(2);
  m_model.commitPrecisionChanges();
  EXPECT_TRUE(StoredText(QStringLiteral("temperatureStatsMean")).isNull());
  EXPECT_EQ(StoredText(QStringLiteral("countsImgViewGeneral")), QStringLiteral("7"));

  // Revert: pending edits go, every field's signal fires.
  temperature->setStatsSum(9);
  // Both spies start after the edit above, so the signals they count come from the revert. The
  // mean has no pending edit and is still announced.
  QSignalSpy sum(temperature, &AppSettingsPrecisionModel::statsSumChanged);
  QSignalSpy mean(temperature, &AppSettingsPrecisionModel::statsMeanChanged);
  m_model.revertPrecisionChanges();
  EXPECT_EQ(temperature->statsSum(), 2u);
  EXPECT_EQ(sum.count(), 1);
  EXPECT_EQ(mean.count(), 1);
  EXPECT_EQ(changed.count(), 3);

  // Reset: every key goes, also without a commit.
  temperature->setStatsArea(1);
  m_model.resetAllPrecisionToFactoryDefaults();
  EXPECT_EQ(m_model.countsAndColorsPrecisionModel()->imgViewGeneral(), 0u);
  EXPECT_EQ(temperature->statsArea(), 2u);
  // The search respects case, so it finds any key with the "counts" prefix, including the one
  // committed above.
  EXPECT_FALSE(StoreText().contains(QLatin1String("counts"))) << StoreText().toStdString();
  EXPECT_EQ(changed.count(), 4);
}

TEST_F(PrecisionTest, FunctionResultsTakeTheirUnitsNumberFormat)
{
  const auto* list = m_model.functionPrecisionModel()->precisionListModel();
  // One entry per unit, with IDs 0 to 57.
  ASSERT_EQ(list->size(), 58);
  struct SCase
  {
    int unitId;
    const char* key;
    Entry::ResultRepresentation representation;
    uint precision;
  };
  const SCase cases[] = {
      {0, "None", Entry::RR_FIXED_POINT, 2},
      {1, "GenericInteger", Entry::RR_INTEGER, 0},
      {3, "GenericScientific", Entry::RR_EXPONENTIAL, 2},
      {4, "Counts", Entry::RR_INTEGER, 0},
      {9, "Celsius", Entry::RR_FIXED_POINT, 2},
      {31, "InBandRadiance", Entry::RR_EXPONENTIAL, 2},
      {39, "ImagePixels", Entry::RR_INTEGER, 0},
      {50, "MonthDayYear", Entry::RR_INTEGER, 0},
      {57, "ObjectSignal", Entry::RR_FIXED_POINT, 2},
  };
  for (const SCase& c : cases) {
    const Entry* entry = Function(c.unitId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->unitId(), c.unitId);
    EXPECT_EQ(entry->key(), QLatin1String(c.key));
    EXPECT_EQ(entry->representation(), c.representation) << c.key;
    EXPECT_EQ(entry->precision(), c.precision) << c.key;
    EXPECT_TRUE(entry->visible());
    // Shading counts visible rows from 1. With no filter set, unit 0 is row 1, so the even IDs are
    // the highlighted ones.
    EXPECT_EQ(entry->oddRowHighlight(), c.unitId % 2 == 0);
  }
  EXPECT_EQ(Function(8)->name(), QStringLiteral("Fahrenheit [ \u00b0F ]"));
  EXPECT_EQ(Function(4)->name(), QStringLiteral("Counts"));
  EXPECT_EQ(Function(36)->translatedName(), QStringLiteral("Spectral Radiant Intensity [ W/(sr\u00b7nm) ]"));
  EXPECT_EQ(m_model.functionPrecisionModel()->resultRepresentationStrings(),
            (QStringList{QStringLiteral("Integer"), QStringLiteral("Fixed Point"), QStringLiteral("Exponential")}));
  // "%x" ends as fixed point with 0 digits, a pair that none of the units above has.
  EXPECT_EQ(AppSettingsFunctionPrecisionModel::defaultsForNumberFormat("%x").precision, 0u);
  EXPECT_EQ(AppSettingsFunctionPrecisionModel::defaultsForNumberFormat("%x").representation, Entry::RR_FIXED_POINT);
}

// A key without a value ("@Invalid()" written by hand) reads as a missing
// one; text that is no number is no digits; a number too large for 32 bits
// is too large, not wrapped around.
TEST_F(PrecisionTest, HandEditedPrecisionsReadAsMissingNoneOrTheMost)
{
  QSettings settings;
  settings.setValue(QStringLiteral("radianceStatsMean"), QVariant());
  settings.setValue(QStringLiteral("temperatureStatsMean"), QStringLiteral("abc"));
  settings.setValue(AppSettingsFunctionPrecisionModel::representationKey(QStringLiteral("InBandRadiance")), QVariant());
  settings.setValue(AppSettingsFunctionPrecisionModel::precisionKey(QStringLiteral("InBandRadiance")), QVariant());
  settings.setValue(AppSettingsFunctionPrecisionModel::precisionKey(QStringLiteral("Celsius")), QStringLiteral("x"));
  // A number 2^32 higher than 1 is no small count.
  settings.setValue(QStringLiteral("countsStatsMean"), QStringLiteral("4294967297"));
  // 2^32 has only zeros in its low 32 bits, so cutting it down would give 0. The expected result
  // is the exponential representation instead, the one stored as 2.
  settings.setValue(AppSettingsFunctionPrecisionModel::representationKey(QStringLiteral("Celsius")),
                    QStringLiteral("4294967296"));
  settings.sync();
  // m_model was built before these values were written, so it takes a new model to load them.
  AppSettingsModel model;
  // The missing value falls back to the radiance default of 3, while the text "abc" gives 0 and
  // not the temperature default of 2.
  EXPECT_EQ(model.radiancePrecisionModel()->statsMean(), 3u);
  EXPECT_EQ(model.temperaturePrecisionModel()->statsMean(), 0u);
  const Entry* radiance = model.functionPrecisionModel()->entry(31);
  ASSERT_NE(radiance, nullptr);
  EXPECT_EQ(radiance->representation(), Entry::RR_EXPONENTIAL);
  EXPECT_EQ(radiance->precision(), 2u);
  EXPECT_EQ(model.functionPrecisionModel()->entry(9)->precision(), 0u);
  EXPECT_EQ(model.countsAndColorsPrecisionModel()->statsMean(), AppSettingsPrecisionModel::kMaxStoredPrecision);
  EXPECT_EQ(model.functionPrecisionModel()->entry(9)->representation(), Entry::RR_EXPONENTIAL);
}

TEST_F(PrecisionTest, FunctionResultsStoreOnlyWhatDiffers)
{
  Entry* celsius = Function(9);
  celsius->setRepresentation(Entry::RR_EXPONENTIAL);
  m_model.commitPrecisionChanges();
  // The representation is stored as its number. Representation and precision are compared with
  // their defaults separately, so the untouched precision gets no key.
  EXPECT_EQ(StoredText(QStringLiteral("FuncPrecisionCelsiusResultRep")), QStringLiteral("2"));
  EXPECT_TRUE(StoredText(QStringLiteral("FuncPrecisionCelsiusResultPrec")).isNull());
  EXPECT_TRUE(StoreText().contains(QLatin1String("[functionPrecision]")));
  // Reads by the full path to show that the key sits inside the functionPrecision group.
  EXPECT_EQ(QSettings().value(QStringLiteral("functionPrecision/FuncPrecisionCelsiusResultRep")).toInt(), 2);

  celsius->setRepresentation(Entry::RR_FIXED_POINT);
  Function(4)->setPrecision(3);
  m_model.commitPrecisionChanges();
  EXPECT_TRUE(StoredText(QStringLiteral("FuncPrecisionCelsiusResultRep")).isNull());
  EXPECT_EQ(StoredText(QStringLiteral("FuncPrecisionCountsResultPrec")), QStringLiteral("3"));

  // Revert signals only what changes.
  Function(4)->setPrecision(1);
  QSignalSpy precision(Function(4), &Entry::precisionChanged);
  QSignalSpy representation(Function(4), &Entry::representationChanged);
  m_model.revertPrecisionChanges();
  EXPECT_EQ(Function(4)->precision(), 3u);
  EXPECT_EQ(precision.count(), 1);
  // Unlike the family models, which announce every field on a revert, an entry stays silent about
  // a value that did not change.
  EXPECT_EQ(representation.count(), 0);

  // Reset removes the keys and brings the defaults back.
  m_model.resetAllPrecisionToFactoryDefaults();
  EXPECT_EQ(Function(4)->precision(), 0u);
  EXPECT_EQ(precision.count(), 2);
  EXPECT_FALSE(StoreText().contains(QLatin1String("FuncPrecision")));
}

TEST_F(PrecisionTest, TheFilterShowsMatchingUnitsWithFreshShading)
{
  AppSettingsFunctionPrecisionModel* functions = m_model.functionPrecisionModel();
  QSignalSpy filter(functions, &AppSettingsFunctionPrecisionModel::filterChanged);
  QSignalSpy results(functions, &AppSettingsFunctionPrecisionModel::filterHasResultsChanged);

  // Matching ignores case and accepts part of a name.
  functions->setFilter(QStringLiteral("CELS"));
  EXPECT_EQ(VisibleNames(), QStringList{QStringLiteral("Celsius [ \u00b0C ]")});
  // Celsius is unshaded in the full list because its ID is odd; as the only visible row it becomes
  // row 1 and is highlighted.
  EXPECT_TRUE(Function(9)->oddRowHighlight());

  functions->setFilter(QStringLiteral("spectral ir"));
  EXPECT_EQ(VisibleNames(), (QStringList{QStringLiteral("Spectral Irradiance [ W/(cm\u00b2\u00b7um) ]"),
                                         QStringLiteral("Spectral Irradiance [ W/(cm\u00b2\u00b7nm) ]")}));
  EXPECT_TRUE(Function(33)->oddRowHighlight());
  EXPECT_FALSE(Function(37)->oddRowHighlight());
  EXPECT_EQ(filter.count(), 2);

  // Setting the same filter again gives no signal.
  functions->setFilter(QStringLiteral("spectral ir"));
  EXPECT_EQ(filter.count(), 2);

  functions->setFilter(QStringLiteral("no such unit"));
  EXPECT_TRUE(VisibleNames().isEmpty());
  EXPECT_FALSE(functions->filterHasResults());
  // Signals only when the answer flips; the first two filters both had matches.
  EXPECT_EQ(results.count(), 1);
  // A hidden entry keeps its shading.
  EXPECT_FALSE(Function(37)->oddRowHighlight());

  functions->clearFilter();
  functions->clearFilter();
  // clearFilter signals even when the filter is already empty: three different filters and two
  // clears make 5.
  EXPECT_EQ(filter.count(), 5);
  EXPECT_EQ(VisibleNames().size(), 58);
  EXPECT_TRUE(functions->filterHasResults());
  EXPECT_EQ(results.count(), 2);
  EXPECT_TRUE(Function(36)->oddRowHighlight());
  EXPECT_FALSE(Function(37)->oddRowHighlight());
}

TEST(StandardUnitsTest, NamesCarryTheirSymbolsAndCodesOutsideTheTableGiveTheErrorRow)
{
  using namespace qor::ir;
  const Utils& utils = *Utils::instance();
  ASSERT_EQ(utils.standardUnitNames().size(), 58);
  EXPECT_EQ(utils.standardUnitTranslatedNames(), utils.standardUnitNames());
  EXPECT_EQ(utils.standardUnitNames().at(31), QStringLiteral("In-Band Radiance [ W/(sr\u00b7cm\u00b2) ]"));
  EXPECT_EQ(utils.standardUnitNames().at(57), QStringLiteral("Object Signal"));
  // Each row's code equals its position, so a code can serve as an index into the table.
  for (int code = 0; code < kStandardUnitCount; ++code)
    EXPECT_EQ(standardUnitInfo(code).code, code);
  // A code past either end gives a row with its own key rather than null.
  EXPECT_STREQ(standardUnitInfo(59).key, "Error");
  EXPECT_STREQ(standardUnitInfo(-1).key, "Error");
}

} // namespace
