/*
 * Answers questions about units from one constant table: a code, key or symbol text becomes a
 * unit, and a unit becomes its row or symbol. standardUnitInfo indexes the table directly, so the
 * row at position n must carry code n, and the enumeration, the rows and kStandardUnitCount have
 * to change together. The two text lookups scan the rows in order and turn the code of the first
 * match into the unit. combineUnits and toStandardUnit work on the enumeration alone. Nothing here
 * keeps state between calls.
 */
#include "qorir/functions/StandardUnits.h"

#include <QCoreApplication>

namespace qor::ir {

namespace {

// Display names are marked for the translation context "Utils".
constexpr StandardUnitInfo kUnits[kStandardUnitCount] = {
    {0, "None", QT_TRANSLATE_NOOP("Utils", "None"), "", "", "%0.2f"},
    {1, "GenericInteger", QT_TRANSLATE_NOOP("Utils", "None (Integer)"), "", "", "%d"},
    {2, "GenericFixed", QT_TRANSLATE_NOOP("Utils", "None (Fixed)"), "", "", "%0.2f"},
    {3, "GenericScientific", QT_TRANSLATE_NOOP("Utils", "None (Scientific)"), "", "", "%0.2:1e"},
    {4, "Counts", QT_TRANSLATE_NOOP("Utils", "Counts"), "cnt", "", "%d"},
    {5, "Volts", QT_TRANSLATE_NOOP("Utils", "Volts"), "V", "V", "%0.2f"},
    {6, "Amperes", QT_TRANSLATE_NOOP("Utils", "Amperes"), "A", "A", "%0.2f"},
    {7, "Watts", QT_TRANSLATE_NOOP("Utils", "Watts"), "W", "W", "%0.2f"},
    {8, "Fahrenheit", QT_TRANSLATE_NOOP("Utils", "Fahrenheit"), "deg F", "\u00b0F", "%0.2f"},
    {9, "Celsius", QT_TRANSLATE_NOOP("Utils", "Celsius"), "deg C", "\u00b0C", "%0.2f"},
    {10, "Rankine", QT_TRANSLATE_NOOP("Utils", "Rankine"), "deg R", "\u00b0R", "%0.2f"},
    {11, "Kelvin", QT_TRANSLATE_NOOP("Utils", "Kelvin"), "K", "K", "%0.2f"},
    {12, "Kilometers", QT_TRANSLATE_NOOP("Utils", "Kilometers"), "km", "km", "%0.2f"},
    {13, "Meters", QT_TRANSLATE_NOOP("Utils", "Meters"), "m", "m", "%0.2f"},
    {14, "Centimeters", QT_TRANSLATE_NOOP("Utils", "Centimeters"), "cm", "cm", "%0.2f"},
    {15, "Millimeters", QT_TRANSLATE_NOOP("Utils", "Millimeters"), "mm", "mm", "%0.2f"},
    {16, "Micrometers", QT_TRANSLATE_NOOP("Utils", "Micrometers"), "um", "\u00b5m", "%0.2f"},
    {17, "Nanometers", QT_TRANSLATE_NOOP("Utils", "Nanometers"), "nm", "nm", "%0.2f"},
    {18, "SquareMeters", QT_TRANSLATE_NOOP("Utils", "Square Meters"), "m^2", "m\u00b2", "%0.2f"},
    {19, "SquareCentimeters", QT_TRANSLATE_NOOP("Utils", "Square Centimeters"), "cm^2", "cm\u00b2", "%0.2f"},
    {20, "Year", QT_TRANSLATE_NOOP("Utils", "Year"), "year", "", "%d"},
    {21, "Day", QT_TRANSLATE_NOOP("Utils", "Day"), "day", "d", "%d"},
    {22, "Hours", QT_TRANSLATE_NOOP("Utils", "Hours"), "hour", "h", "%d"},
    {23, "Minutes", QT_TRANSLATE_NOOP("Utils", "Minutes"), "min", "min", "%d"},
    {24, "Seconds", QT_TRANSLATE_NOOP("Utils", "Seconds"), "sec", "s", "%0.2f"},
    {25, "Milliseconds", QT_TRANSLATE_NOOP("Utils", "Milliseconds"), "ms", "ms", "%0.2f"},
    {26, "Microseconds", QT_TRANSLATE_NOOP("Utils", "Microseconds"), "us", "\u00b5s", "%0.2f"},
    {27, "Nanoseconds", QT_TRANSLATE_NOOP("Utils", "Nanoseconds"), "ns", "ns", "%0.2f"},
    {28, "Steradians", QT_TRANSLATE_NOOP("Utils", "Steradians"), "sr", "sr", "%0.2f"},
    {29, "InBandRadiantIntensity", QT_TRANSLATE_NOOP("Utils", "In-Band Radiant Intensity"), "W/sr", "W/sr", "%0.2:1e"},
    {30, "InBandIrradiance", QT_TRANSLATE_NOOP("Utils", "In-Band Irradiance"), "W/cm^2", "W/cm\u00b2", "%0.2:1e"},
    {31, "InBandRadiance", QT_TRANSLATE_NOOP("Utils", "In-Band Radiance"), "W/(sr cm^2)", "W/(sr\u00b7cm\u00b2)",
     "%0.2:1e"},
    {32, "RadianceIntensityWavelength", QT_TRANSLATE_NOOP("Utils", "Spectral Radiant Intensity"), "W/(sr um)",
     "W/(sr\u00b7um)", "%0.2:1e"},
    {33, "IrradianceWavelength", QT_TRANSLATE_NOOP("Utils", "Spectral Irradiance"), "W/(cm^2 um)",
     "W/(cm\u00b2\u00b7um)", "%0.2:1e"},
    {34, "RadianceWavelength", QT_TRANSLATE_NOOP("Utils", "Spectral Radiance"), "W/(sr cm^2 um)",
     "W/(sr\u00b7cm\u00b2\u00b7um)", "%0.2:1e"},
    {35, "StationRadiance", QT_TRANSLATE_NOOP("Utils", "Station Radiance"), "W/(sr cm)", "W/(sr\u00b7cm)", "%0.2:1e"},
    {36, "SpectralRadianceIntensity", QT_TRANSLATE_NOOP("Utils", "Spectral Radiant Intensity"), "W/(sr nm)",
     "W/(sr\u00b7nm)", "%0.2:1e"},
    {37, "SpectralIrradiance", QT_TRANSLATE_NOOP("Utils", "Spectral Irradiance"), "W/(cm^2 nm)", "W/(cm\u00b2\u00b7nm)",
     "%0.2:1e"},
    {38, "SpectralRadiance", QT_TRANSLATE_NOOP("Utils", "Spectral Radiance"), "W/(sr cm^2 nm)",
     "W/(sr\u00b7cm\u00b2\u00b7nm)", "%0.2:1e"},
    {39, "ImagePixels", QT_TRANSLATE_NOOP("Utils", "Image Pixels"), "pixels", "", "%d"},
    {40, "UserDefined", QT_TRANSLATE_NOOP("Utils", "User Defined"), "user defined", "", "%0.2f"},
    {41, "Percent", QT_TRANSLATE_NOOP("Utils", "Percent"), "%", "%", "%0.2f"},
    {42, "Gigahertz", QT_TRANSLATE_NOOP("Utils", "Gigahertz"), "GHz", "GHz", "%0.2f"},
    {43, "Megahertz", QT_TRANSLATE_NOOP("Utils", "Megahertz"), "MHz", "MHz", "%0.2f"},
    {44, "Kilohertz", QT_TRANSLATE_NOOP("Utils", "Kilohertz"), "kHz", "kHz", "%0.2f"},
    {45, "Hertz", QT_TRANSLATE_NOOP("Utils", "Hertz"), "Hz", "Hz", "%0.2f"},
    {46, "Radians", QT_TRANSLATE_NOOP("Utils", "Radians"), "rad", "rad", "%0.2f"},
    {47, "Microradians", QT_TRANSLATE_NOOP("Utils", "Microradians"), "microradians", "\u00b5rad", "%0.2f"},
    {48, "DegreesAngle", QT_TRANSLATE_NOOP("Utils", "Degrees"), "deg", "\u00b0", "%0.2f"},
    {49, "Bytes", QT_TRANSLATE_NOOP("Utils", "Bytes"), "bytes", "", "%d"},
    {50, "MonthDayYear", QT_TRANSLATE_NOOP("Utils", "Date"), "MM/DD/YYYY", "", "%d"},
    {51, "MetersPerSecond", QT_TRANSLATE_NOOP("Utils", "Meters per Second"), "m/sec", "m/s", "%0.2f"},
    {52, "KilopoundsForce", QT_TRANSLATE_NOOP("Utils", "Kilopounds Force"), "Klbf", "klbf", "%0.2f"},
    {53, "Millibars", QT_TRANSLATE_NOOP("Utils", "Millibars"), "millibar", "mbar", "%0.2f"},
    {54, "FramesPerSecond", QT_TRANSLATE_NOOP("Utils", "Frames per Second"), "frames/second", "fps", "%0.2f"},
    {55, "GramsPerCubicMeter", QT_TRANSLATE_NOOP("Utils", "Grams per Cubic Meter"), "g/cubic meter", "g/m\u00b3",
     "%0.2f"},
    {56, "PartsPerMillion", QT_TRANSLATE_NOOP("Utils", "Parts per Million"), "parts/milion", "ppm", "%0.2f"},
    {57, "ObjectSignal", QT_TRANSLATE_NOOP("Utils", "Object Signal"), "objsig", "", "%0.2f"},
    {58, "Error", QT_TRANSLATE_NOOP("Utils", "Error"), "", "", "%0.2f"},
};

// The units that yield to another one in combineUnits. The generic number units (codes 1 to 3) and
// Error are not among them, so they win over a neutral unit: None with GenericFixed gives
// GenericFixed.
bool IsNeutral(StandardUnit unit)
{
  return unit == StandardUnit::None || unit == StandardUnit::ImagePixels || unit == StandardUnit::UserDefined ||
         unit == StandardUnit::Percent;
}

} // namespace

// The reference points into static storage, so callers may keep it. The overload taking a
// StandardUnit comes through here too, so an enumeration value cast from a number outside the
// table is also caught.
const StandardUnitInfo& standardUnitInfo(int64_t code)
{
  // The bounds are tested before the index is used: -1 and 59 both read row 58, while 58 itself is
  // in range and reads the same row. This holds only while Error stays inside the table.
  return kUnits[code >= 0 && code < kStandardUnitCount ? code : static_cast<int64_t>(StandardUnit::Error)];
}

StandardUnit standardUnitFromCode(int64_t code)
{
  // The range is tested at 64 bits, before the value is narrowed to the 32 bits of the
  // enumeration; a cast alone would cut 4294967301 down to 5, which is Volts.
  return code >= 0 && code < kStandardUnitCount ? static_cast<StandardUnit>(code) : StandardUnit::Error;
}

// Only the ASCII column is searched: "um" gives Micrometers, but the display form with the micro
// sign gives None, and so does "k", since Kelvin is written "K". A result of None therefore does
// not tell an unknown text from an empty one.
StandardUnit unitFromSymbolText(const QString& text)
{
  // Codes 0 to 3 and 58 have an empty symbol. The scan would stop at row 0 for an empty text and
  // give None as well; returning here spares it and keeps the answer independent of the row order.
  if (text.isEmpty())
    return StandardUnit::None;
  const QByteArray utf8 = text.toUtf8();
  for (const StandardUnitInfo& row : kUnits) {
    // QByteArray compares its bytes with the contents of the C string, not with the pointer. The
    // non-empty symbols are all distinct, so order decides nothing among them; a later row
    // repeating a symbol would never be found.
    if (utf8 == row.asciiSymbol)
      return static_cast<StandardUnit>(row.code);
  }
  return StandardUnit::None;
}

// Keys are matched, not display names or enumeration aliases: "DegreesAngle" gives code 48, while
// "Degrees" and "Radiance" give Error because no row has either key. An empty text is a miss too.
// Unlike in the symbol lookup, a miss differs from None, which has a key of its own.
StandardUnit unitFromKey(const QString& text)
{
  const QByteArray utf8 = text.toUtf8();
  for (const StandardUnitInfo& row : kUnits) {
    if (utf8 == row.key)
      return static_cast<StandardUnit>(row.code);
  }
  return StandardUnit::Error;
}

// unitFromSymbolText leads back to the same unit wherever the symbol is not empty; GenericInteger,
// GenericFixed, GenericScientific and Error have an empty one and come back as None.
QString unitSymbolText(StandardUnit unit)
{
  return QString::fromUtf8(standardUnitInfo(unit).asciiSymbol);
}

// Symmetric in its arguments but not associative, since a conflict leaves no trace: Meters with
// Seconds gives None, and that None with Volts gives Volts, whereas Seconds with Volts first and
// then Meters gives Meters. The order matters when more than two units are folded.
StandardUnit combineUnits(StandardUnit a, StandardUnit b)
{
  // Has to come first: two Percent units are both neutral and would otherwise fall through to
  // None.
  if (a == b)
    return a;
  const bool neutralA = IsNeutral(a);
  const bool neutralB = IsNeutral(b);
  // Exactly one of the two is neutral here, so the other is the answer: for Meters with Percent,
  // neutralA is false and neutralB true, which gives a, Meters.
  if (neutralA != neutralB)
    return neutralA ? b : a;
  return StandardUnit::None;
}

// tempType matters for the two temperature units alone. The user and factory variants of a
// quantity share one result, so the unit cannot be mapped back to the variant it came from.
StandardUnit toStandardUnit(EUnit unit, ETempType tempType)
{
  switch (unit) {
  case UnitCounts:
  case UnitRedChannel:
  case UnitGreenChannel:
  case UnitBlueChannel:
  case UnitRgbAverage:
    return StandardUnit::Counts;
  case UnitRadianceUser:
  case UnitRadianceFactory:
    return StandardUnit::InBandRadiance;
  case UnitTemperatureUser:
  case UnitTemperatureFactory:
    switch (tempType) {
    case ETempType::Fahrenheit:
      return StandardUnit::Fahrenheit;
    case ETempType::Kelvin:
      return StandardUnit::Kelvin;
    case ETempType::Rankine:
      return StandardUnit::Rankine;
    // Celsius has no case of its own, so a scale added to ETempType is reported as Celsius until
    // it gets a case here.
    default:
      return StandardUnit::Celsius;
    }
  case UnitObjectSignal:
    return StandardUnit::ObjectSignal;
  // A value added to EUnit lands here until it is listed, and the None it gets is neutral in
  // combineUnits.
  default:
    return StandardUnit::None;
  }
}

} // namespace qor::ir
