// The standard unit table, its look-ups, unit combination and the name
// lists the unit choosers show.

#include "qorir/functions/StandardUnits.h"
#include "qorir/functions/Utils.h"

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QVariant>

#include <cstring>

namespace qor::ir {
namespace {

TEST(StandardUnitsTest, TableRowsAreTheirCodesAndRoundTripKeyAndSymbol)
{
  const QMetaEnum meta = QMetaEnum::fromType<Enums::StandardUnit>();
  for (int code = 0; code < kStandardUnitCount; ++code) {
    const StandardUnitInfo& row = standardUnitInfo(code);
    // Adds the row's key to each failure message in this pass, since the loop's checks would
    // otherwise not say which unit failed.
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.code, code);
    EXPECT_EQ(meta.keyToValue(row.key), code);
    EXPECT_EQ(unitFromKey(QString::fromLatin1(row.key)), static_cast<StandardUnit>(code));
    const QString symbol = QString::fromUtf8(row.asciiSymbol);
    // The first row with the symbol wins; every symbol names its own row.
    if (!symbol.isEmpty()) {
      // The reverse look-up can return only one row per symbol, so this fails as soon as two rows
      // share a non-empty symbol. Rows without one are skipped, because an empty text reads back
      // as None.
      EXPECT_EQ(unitFromSymbolText(symbol), static_cast<StandardUnit>(code));
    }
    const std::string format = row.numberFormat;
    EXPECT_TRUE(format == "%d" || format == "%0.2f" || format == "%0.2:1e") << format;
  }
  // Radiance is a second key for the value 31, so keys and values do not run in step. Key index 32
  // is "Radiance" with value 31, while code 32 is another unit. A unit code must therefore be
  // turned into a key by value, never used as a key index.
  EXPECT_EQ(meta.keyCount(), 60);
  EXPECT_EQ(meta.keyToValue("Radiance"), 31);
  EXPECT_EQ(StandardUnit::Radiance, StandardUnit::InBandRadiance);
  EXPECT_STREQ(meta.key(32), "Radiance");
}

TEST(StandardUnitsTest, NamedRowsAndLookups)
{
  // The ASCII text is what the symbol look-up reads back, and the symbol is what is displayed.
  // They are separate because a unit can have the first without the second, such as "pixels" for
  // ImagePixels.
  struct SRow
  {
    StandardUnit unit;
    const char* display;
    const char* ascii;
    const char* symbol;
  };
  const SRow rows[] = {
      {StandardUnit::Fahrenheit, "Fahrenheit", "deg F", "\u00b0F"},
      {StandardUnit::Celsius, "Celsius", "deg C", "\u00b0C"},
      {StandardUnit::Kelvin, "Kelvin", "K", "K"},
      {StandardUnit::SquareCentimeters, "Square Centimeters", "cm^2", "cm\u00b2"},
      {StandardUnit::InBandRadiance, "In-Band Radiance", "W/(sr cm^2)", "W/(sr\u00b7cm\u00b2)"},
      {StandardUnit::ImagePixels, "Image Pixels", "pixels", ""},
      {StandardUnit::Counts, "Counts", "cnt", ""},
      {StandardUnit::PartsPerMillion, "Parts per Million", "parts/milion", "ppm"},
      {StandardUnit::ObjectSignal, "Object Signal", "objsig", ""},
      {StandardUnit::Error, "Error", "", ""},
  };
  for (const SRow& row : rows) {
    const StandardUnitInfo& info = standardUnitInfo(row.unit);
    EXPECT_STREQ(info.displayName, row.display);
    EXPECT_STREQ(info.asciiSymbol, row.ascii);
    EXPECT_STREQ(info.symbol, row.symbol);
    EXPECT_EQ(Utils::instance()->standardUnitToSymbol(row.unit), QString::fromUtf8(row.symbol));
  }
  // Hostile codes: the Error row, no symbol.
  for (const int64_t code : {int64_t{-1}, int64_t{59}, int64_t{1} << 40}) {
    EXPECT_STREQ(standardUnitInfo(code).key, "Error");
    EXPECT_EQ(standardUnitFromCode(code), StandardUnit::Error);
    EXPECT_EQ(Utils::instance()->standardUnitToSymbol(static_cast<StandardUnit>(code)), QString());
  }
  // Look-ups are case-sensitive, and they fail differently: an unknown symbol gives None, an
  // unknown key gives Error. Callers have to test for the one that fits.
  EXPECT_EQ(unitFromSymbolText(QStringLiteral("deg c")), StandardUnit::None);
  EXPECT_EQ(unitFromSymbolText(QString()), StandardUnit::None);
  EXPECT_EQ(unitFromKey(QStringLiteral("celsius")), StandardUnit::Error);
  EXPECT_EQ(unitSymbolText(StandardUnit::Celsius), QStringLiteral("deg C"));
}

TEST(StandardUnitsTest, CombineUnits)
{
  using U = StandardUnit;
  struct SCase
  {
    U a, b, expected;
  };
  // Equal units stay as they are, even Error. ImagePixels, Percent, UserDefined and None give way
  // to a real unit, so ImagePixels with Kelvin is Kelvin. Two different real units, or two
  // different ones that give way, end as None.
  const SCase cases[] = {
      {U::Celsius, U::Celsius, U::Celsius},   {U::Celsius, U::None, U::Celsius},
      {U::ImagePixels, U::Kelvin, U::Kelvin}, {U::Percent, U::Meters, U::Meters},
      {U::UserDefined, U::Counts, U::Counts}, {U::Celsius, U::Kelvin, U::None},
      {U::ImagePixels, U::None, U::None},     {U::ImagePixels, U::ImagePixels, U::ImagePixels},
      {U::Percent, U::UserDefined, U::None},  {U::Error, U::Error, U::Error},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(combineUnits(c.a, c.b), c.expected) << int(c.a) << " " << int(c.b);
    // The swapped call must agree, so the unit of an expression does not depend on the order of
    // its operands.
    EXPECT_EQ(combineUnits(c.b, c.a), c.expected) << int(c.b) << " " << int(c.a);
  }
}

TEST(StandardUnitsTest, DocumentUnits)
{
  using U = StandardUnit;
  // The temperature type matters only for the temperature units; counts, radiance and object
  // signal ignore it. An Error temperature type falls back to Celsius, and a document unit outside
  // the enumeration, such as -7, becomes None.
  EXPECT_EQ(toStandardUnit(UnitCounts, ETempType::Celsius), U::Counts);
  EXPECT_EQ(toStandardUnit(UnitRgbAverage, ETempType::Celsius), U::Counts);
  EXPECT_EQ(toStandardUnit(UnitRadianceFactory, ETempType::Kelvin), U::InBandRadiance);
  EXPECT_EQ(toStandardUnit(UnitTemperatureUser, ETempType::Fahrenheit), U::Fahrenheit);
  EXPECT_EQ(toStandardUnit(UnitTemperatureFactory, ETempType::Kelvin), U::Kelvin);
  EXPECT_EQ(toStandardUnit(UnitTemperatureFactory, ETempType::Rankine), U::Rankine);
  EXPECT_EQ(toStandardUnit(UnitTemperatureFactory, ETempType::Error), U::Celsius);
  EXPECT_EQ(toStandardUnit(UnitObjectSignal, ETempType::Celsius), U::ObjectSignal);
  EXPECT_EQ(toStandardUnit(UnitNone, ETempType::Celsius), U::None);
  EXPECT_EQ(toStandardUnit(static_cast<EUnit>(-7), ETempType::Celsius), U::None);
}

TEST(UtilsTest, NameListsAndTranslation)
{
  Utils* utils = Utils::instance();
  EXPECT_EQ(utils, Utils::instance());
  const QStringList names = utils->standardUnitNames();
  // Stops the test when the size is wrong, since the fixed indexes below would otherwise read past
  // the end. Positions follow the unit codes: In-Band Radiance is code 31 and entry 31.
  ASSERT_EQ(names.size(), 58);
  EXPECT_EQ(names[0], QStringLiteral("None"));
  EXPECT_EQ(names[4], QStringLiteral("Counts"));
  EXPECT_EQ(names[5], QStringLiteral("Volts [ V ]"));
  // The display symbol follows in brackets where a unit has one; Counts and Object Signal have
  // none and stand alone. The symbol also tells apart entries 32 and 36, whose names are the same.
  EXPECT_EQ(names[8], QStringLiteral("Fahrenheit [ \u00b0F ]"));
  EXPECT_EQ(names[31], QStringLiteral("In-Band Radiance [ W/(sr\u00b7cm\u00b2) ]"));
  EXPECT_EQ(names[32], QStringLiteral("Spectral Radiant Intensity [ W/(sr\u00b7um) ]"));
  EXPECT_EQ(names[36], QStringLiteral("Spectral Radiant Intensity [ W/(sr\u00b7nm) ]"));
  EXPECT_EQ(names[57], QStringLiteral("Object Signal"));
  // No translator installed in the tests.
  EXPECT_EQ(utils->standardUnitTranslatedNames(), names);
  EXPECT_EQ(utils->translateFromContext(QStringLiteral("Nothing known")), QStringLiteral("Nothing known"));
  EXPECT_EQ(utils->translateFromContext(QString()), QString());
  // A QString may hold a NUL, but a translation look-up works on C strings and would stop at "a".
  // Text without a translation has to come back whole, with all three characters.
  const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
  EXPECT_EQ(utils->translateFromContext(withNul), withNul);
  EXPECT_TRUE(utils->isPlayer());
  // Read through the meta-object system, as QML does, to check that the properties give the same
  // answers as the C++ calls.
  EXPECT_TRUE(utils->property("isPlayer").toBool());
  EXPECT_EQ(utils->property("standardUnitNames").toStringList(), names);
}

} // namespace
} // namespace qor::ir
