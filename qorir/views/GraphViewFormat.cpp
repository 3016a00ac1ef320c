#include "qorir/views/GraphViewFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

// Reads decimal digits at pos into value; false when the number does not
// fit (a hostile text of many digits).
bool ReadNumber(const QByteArray& text, qsizetype& pos, int32_t& value, bool& any)
{
  any = false;
  int64_t v = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    v = v * 10 + (text[pos] - '0');
    if (v > std::numeric_limits<int32_t>::max())
      return false;
    any = true;
    ++pos;
  }
  value = int32_t(v);
  return true;
}

} // namespace

bool parseAxisFormat(const QString& text, SAxisFormat& format)
{
  const QByteArray utf8 = text.toUtf8();
  qsizetype pos = 0;
  if (utf8.isEmpty() || utf8[0] != '%')
    return false;
  ++pos;
  SAxisFormat parsed;
  bool any = false;
  int32_t number = 0;
  if (!ReadNumber(utf8, pos, number, any))
    return false;
  parsed.precision = any ? number : 4;
  if (pos < utf8.size() && utf8[pos] == '.') {
    ++pos;
    if (!ReadNumber(utf8, pos, number, any))
      return false;
    parsed.precision = any ? number : 4;
  }
  parsed.extra = 3;
  if (pos < utf8.size() && utf8[pos] == ':') {
    ++pos;
    if (!ReadNumber(utf8, pos, number, any))
      return false;
    if (any)
      parsed.extra = number;
  }
  if (pos + 1 != utf8.size())
    return false;
  switch (utf8[pos]) {
  case 'd':
    parsed.kind = SAxisFormat::KindInteger;
    break;
  case 'f':
    parsed.kind = SAxisFormat::KindFixed;
    break;
  case 'e':
    parsed.kind = SAxisFormat::KindScientific;
    break;
  case 'g':
    parsed.kind = SAxisFormat::KindGeneral;
    break;
  default:
    return false;
  }
  if (parsed.precision > SAxisFormat::MaxPrecision)
    return false;
  format = parsed;
  return true;
}

QString formatAxisValue(const QLocale& base, int32_t kind, double value, int32_t precision)
{
  QLocale locale = base;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  precision = std::clamp(precision, 0, SAxisFormat::MaxPrecision);
  switch (kind) {
  case SAxisFormat::KindFixed:
    // Fixed notation of a value beyond the digits a double holds would be
    // hundreds of characters: such a label is written in exponent notation.
    if (std::fabs(value) >= 1e18)
      return locale.toString(value, 'e', precision);
    return locale.toString(value, 'f', precision);
  case SAxisFormat::KindScientific:
    return locale.toString(value, 'e', precision);
  case SAxisFormat::KindGeneral:
    return locale.toString(value, 'g', precision);
  default:
    break;
  }
  // Rounded half away from zero; a value no 64-bit integer holds (or not a
  // number at all) is never converted: it is written in general notation,
  // which keeps its label as short as any other.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
    return locale.toString(value, 'g', 6);
  return locale.toString(qlonglong(std::llround(value)));
}

QString labelWidthTemplate(const QLocale& locale, double min, double max, int32_t kind, int32_t precision)
{
  QString longest;
  for (int i = 0; i < 20; ++i) {
    double v = min + i * (max - min) / 19;
    if (v > 0)
      v = -v;
    const QString text = formatAxisValue(locale, kind, v, precision);
    if (text.size() > longest.size())
      longest = text;
  }
  for (QChar& c : longest) {
    if (c.isDigit())
      c = QLatin1Char('9');
  }
  return longest;
}

double tickResolution(double min, double max, int xAxisMode, int32_t kind, int32_t precision)
{
  precision = std::clamp(precision, 0, SAxisFormat::MaxPrecision);
  if (xAxisMode == 1)
    return std::pow(10.0, 7 - precision);
  if (xAxisMode == 2)
    return precision <= 3 ? 10000.0 : 10.0;
  switch (kind) {
  case SAxisFormat::KindFixed:
    return std::pow(10.0, -precision);
  case SAxisFormat::KindScientific:
  case SAxisFormat::KindGeneral: {
    const auto magnitude = [](double v) {
      return v == 0.0 || !std::isfinite(v) ? 0.0 : std::floor(std::log10(std::fabs(v)));
    };
    // Never 0, even below the smallest normal magnitude.
    return std::max(std::pow(10.0, std::min(magnitude(min), magnitude(max)) - precision),
                    std::numeric_limits<double>::min());
  }
  default:
    return 1.0;
  }
}

} // namespace qor::ir
