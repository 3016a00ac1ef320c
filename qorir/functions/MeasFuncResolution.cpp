/*
 * Turns symbol words into codes, codes into units and values, and frame-information text into
 * numbers or truth values. The codes are the link: a word is looked up once, when a symbol is
 * bound, and later steps switch on the number, so tables and switches must agree. resolveSymbols
 * stands between compiling an expression and evaluating it and has the context fill the symbols'
 * slots. No state is kept here between calls.
 */
#include "qorir/functions/MeasFuncResolution.h"

#include "core/base/ValueText.h"

#include <array>
#include <charconv>
#include <string>
#include <system_error>

namespace qor::ir {

namespace {

struct SWord
{
  const char16_t* word;
  int code;
};

// The code is not the position: mean and value share code 0, so min sits at index 2 with code 1.
// Lookups must return the stored code.
constexpr std::array<SWord, 22> kRoiStatistics = {{
    {u"mean", 0},  {u"value", 0},   {u"min", 1},        {u"minx", 2},     {u"miny", 3},      {u"max", 4},
    {u"maxx", 5},  {u"maxy", 6},    {u"sum", 7},        {u"stddev", 8},   {u"numpixels", 9}, {u"emiss", 10},
    {u"dist", 11}, {u"area", 12},   {u"pixelarea", 13}, {u"isomin", 14},  {u"isomax", 15},   {u"x", 16},
    {u"y", 17},    {u"length", 18}, {u"center", 19},    {u"centerx", 20},
}};
constexpr SWord kCenterY = {u"centery", 21};

// Here code and position coincide, and they have to, because the code also indexes
// kObjectParameterSignals.
constexpr std::array<SWord, kObjectParameterCount> kObjectParameters = {{
    {u"emiss", 0},
    {u"dist", 1},
    {u"reflTemp", 2},
    {u"atmTemp", 3},
    {u"extopttemp", 4},
    {u"extopttrans", 5},
    {u"atmtrans", 6},
    {u"relhum", 7},
}};

// In the order of the codes above. These are plain strings, so the compiler does not notice when a
// signal is renamed and its entry here is not.
constexpr std::array<const char*, kObjectParameterCount> kObjectParameterSignals = {
    "emissivityChanged",
    "distanceChanged",
    "reflectedTempChanged",
    "atmosphereTempChanged",
    "externalOpticsTempChanged",
    "externalOpticsTransmissionChanged",
    "atmosphericTransmissionChanged",
    "relativeHumidityChanged",
};

bool Is(const QString& text, const char16_t* word)
{
  return QStringView(text).compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const QString& text)
{
  std::string utf8 = text.toStdString();
  size_t begin = 0;
  size_t end = utf8.size();
  while (begin < end && IsBlank(utf8[begin]))
    ++begin;
  while (end > begin && IsBlank(utf8[end - 1]))
    --end;
  return utf8.substr(begin, end - begin);
}

// The whole text as an unsigned integer of the base; false when it is empty,
// holds anything else or does not fit in 32 bits.
bool WholeUInt32(std::string_view text, int base, uint32_t& value)
{
  if (text.empty())
    return false;
  // With trailing characters from_chars still stores the leading number, so 12abc sets value to 12
  // although the result is false; callers must go by the result. Signs and a 0x prefix are not
  // accepted, which is why frameInfoValue cuts the prefix first.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

bool AllDecimalDigits(std::string_view text)
{
  if (text.empty())
    return false;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

} // namespace

int roiStatisticCode(const QString& word)
{
  for (const SWord& entry : kRoiStatistics) {
    if (Is(word, entry.word))
      return entry.code;
  }
  return Is(word, kCenterY.word) ? kCenterY.code : -1;
}

StandardUnit roiStatisticUnit(int code, StandardUnit documentUnit)
{
  switch (code) {
  case 0:
  case 1:
  case 4:
  case 7:
  case 8:
  case 14:
  case 15:
  case 19:
    return documentUnit;
  case 9:
    return StandardUnit::ImagePixels;
  case 11:
    return StandardUnit::Meters;
  case 12:
  case 13:
    return StandardUnit::SquareCentimeters;
  case 18:
    return StandardUnit::Centimeters;
  // Positions and emissivity carry no unit. Unknown codes end here too, so None does not mark an
  // invalid code.
  default:
    return StandardUnit::None;
  }
}

int objectParameterIndex(const QString& word)
{
  for (const SWord& entry : kObjectParameters) {
    if (Is(word, entry.word))
      return entry.code;
  }
  return -1;
}

StandardUnit objectParameterUnit(int index)
{
  switch (index) {
  case 1:
    return StandardUnit::Meters;
  case 2:
  case 3:
  case 4:
    return StandardUnit::Kelvin;
  case 7:
    return StandardUnit::Percent;
  default:
    return StandardUnit::None;
  }
}

const char* objectParameterSignal(int index)
{
  return index >= 0 && index < kObjectParameterCount ? kObjectParameterSignals[index] : nullptr;
}

bool roiStatisticValue(const MeasFuncRoiData& roi, int code, double documentEmissivity, double documentDistance,
                       double& value)
{
  // Covers every code, even emissivity and distance, which could be had from the document.
  if (!roi.statsValid)
    return false;
  const bool ownParameters = roi.type != kIsothermRoiType && roi.type != kImageRoiType;
  switch (code) {
  case 0:
    value = roi.mean;
    return true;
  case 1:
    value = roi.minValue;
    return true;
  case 2:
    value = roi.minPos.x();
    return true;
  case 3:
    value = roi.minPos.y();
    return true;
  case 4:
    value = roi.maxValue;
    return true;
  case 5:
    value = roi.maxPos.x();
    return true;
  case 6:
    value = roi.maxPos.y();
    return true;
  case 7:
    value = roi.sum;
    return true;
  case 8:
    value = roi.stdDev;
    return true;
  case 9:
    value = roi.numPixels;
    return true;
  case 10:
    value = ownParameters && roi.useEmissivity ? roi.emissivity : documentEmissivity;
    return true;
  case 11:
    value = ownParameters && roi.useDistance ? roi.distance : documentDistance;
    return true;
  case 12:
    // The value is written even when fovValid is false, so only the result tells whether it may be
    // used. Pixel area and length work the same way.
    value = roi.area;
    return roi.fovValid;
  case 13:
    value = roi.pixelArea;
    return roi.fovValid;
  case 14:
    value = roi.isothermMin;
    return true;
  case 15:
    value = roi.isothermMax;
    return true;
  case 16:
  case 20:
    value = roi.centerPos.x();
    return true;
  case 17:
  case 21:
    value = roi.centerPos.y();
    return true;
  case 18:
    value = roi.length;
    return roi.fovValid;
  case 19:
    value = roi.centerValue;
    return true;
  default:
    return false;
  }
}

MeasFuncValue frameInfoValue(const QString& valueText, const QString& typeText)
{
  // The string views below point into this copy, so it must live until the function returns.
  const std::string text = Trimmed(valueText);
  if (Is(typeText, u"bool")) {
    const QString word = QString::fromStdString(text);
    for (const char16_t* yes : {u"true", u"yes", u"T", u"Y"}) {
      if (Is(word, yes))
        return MeasFuncValue::fromBool(true);
    }
    for (const char16_t* no : {u"false", u"no", u"F", u"N"}) {
      if (Is(word, no))
        return MeasFuncValue::fromBool(false);
    }
    // 007 is true and 000 false. -1 and 1.5 are false as well, because a sign or a point is not a
    // digit. Length is not limited to 32 bits here.
    return MeasFuncValue::fromBool(AllDecimalDigits(text) && text.find_first_not_of('0') != std::string::npos);
  }
  if (Is(typeText, u"int")) {
    uint32_t value = 0;
    const std::string_view view(text);
    bool ok = false;
    // The order matters: 0x1F has to be caught before the octal test sees its leading 0. 017 reads
    // as 15, 08 is not octal and gives 0, and a lone 0 is too short for either prefix and is read
    // as decimal.
    if (view.size() >= 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X'))
      ok = WholeUInt32(view.substr(2), 16, value);
    else if (view.size() >= 2 && view[0] == '0')
      ok = WholeUInt32(view.substr(1), 8, value);
    else
      ok = WholeUInt32(view, 10, value);
    return MeasFuncValue::fromUInt32(ok ? value : 0);
  }
  // Decimal in the C locale; from_chars takes no leading "+".
  std::string_view view(text);
  if (!view.empty() && view[0] == '+') {
    view.remove_prefix(1);
    // Without this check +-3 would lose its plus and be read as -3.
    if (!view.empty() && view[0] == '-')
      return MeasFuncValue::fromNumber(0.0);
  }
  double value = 0.0;
  if (view.empty())
    return MeasFuncValue::fromNumber(0.0);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  // 1.5x stops early and ends here. 1e999 is consumed whole although it is out of range, with
  // value left unset, so it passes on to the range case below.
  if (end != view.data() + view.size())
    return MeasFuncValue::fromNumber(0.0);
  if (error == std::errc::result_out_of_range)
    value = ParseDouble(view); // an infinity or a zero of the right sign
  else if (error != std::errc())
    value = 0.0;
  return MeasFuncValue::fromNumber(value);
}

// Runs after compileExpression and before evaluateCode, on the same table; literal slots are not
// touched. After a failure the symbols before the failing one already have new values while later
// ones keep their old ones, so the table should not be evaluated.
bool resolveSymbols(IMeasFuncContext& context, const QList<MeasFuncSymbol>& symbols, QList<MeasFuncValue>& table)
{
  for (const MeasFuncSymbol& symbol : symbols) {
    if (symbol.slot < 0 || symbol.slot >= table.size())
      return false;
    if (!context.resolve(symbol, table[symbol.slot]))
      return false;
  }
  return true;
}

} // namespace qor::ir
