/*
 * Turns numbers into text for the views. Doubles are written by QLocale, while finite floats are
 * written by std::to_chars and then put into the locale's characters. The range searches write a
 * candidate, parse it with the same locale copy and stop at the first one that compares equal to
 * the number. No state is kept between calls.
 */
#include "qorui/text/LocaleUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr unsigned kDoubleRangeLimit = 16;
constexpr unsigned kSingleRangeLimit = 7;
// Integer digits of the largest float, with room for the sign and the point.
constexpr std::size_t kFloatFixedOverhead = 48;

unsigned clampDecimals(unsigned decimals)
{
  return std::min(decimals, LocaleUtil::kMaxDecimals);
}

// C-locale digits, '-' and '.' from std::to_chars in the locale's forms.
QString localiseDigits(const QLocale& locale, const char* first, const char* last)
{
  // The zero digit is a string because some scripts have digits outside the 16-bit range, hence
  // the UTF-32 code. The other digits follow it in Unicode: with zero U+0660, '3' becomes U+0663.
  const QString zero = locale.zeroDigit();
  const char32_t zeroCode = zero.isEmpty() ? U'0' : zero.toUcs4().value(0, U'0');
  QString text;
  text.reserve(static_cast<qsizetype>(last - first));
  for (const char* c = first; c != last; ++c) {
    if (*c >= '0' && *c <= '9') {
      if (zeroCode == U'0') {
        text += QLatin1Char(*c);
      } else {
        const char32_t digit = zeroCode + static_cast<char32_t>(*c - '0');
        text += QString::fromUcs4(&digit, 1);
      }
    } else if (*c == '.') {
      text += locale.decimalPoint();
    } else if (*c == '-') {
      text += locale.negativeSign();
    } else {
      text += QLatin1Char(*c);
    }
  }
  return text;
}

// A float in fixed notation, from its own digits: the shortest round trip
// when decimals is negative, otherwise exactly that many decimals.
QString singleFixed(const QLocale& locale, float num, int decimals)
{
  // std::to_chars would write C names for infinity and not-a-number; the locale has its own.
  if (!std::isfinite(num))
    return locale.toString(static_cast<double>(num));
  // The shortest form of -1e-45 takes a sign, a 0, the point and 45 decimals, 48 characters in
  // all. No terminator is needed, because the end comes from result.ptr.
  std::string buffer(kFloatFixedOverhead + static_cast<std::size_t>(std::max(decimals, 0)), '\0');
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  const std::to_chars_result result = decimals < 0
                                          ? std::to_chars(first, last, num, std::chars_format::fixed)
                                          : std::to_chars(first, last, num, std::chars_format::fixed, decimals);
  if (result.ec != std::errc())
    return {};
  return localiseDigits(locale, first, result.ptr);
}

// Negative zero compares equal to 0.0 and is replaced by the positive one, which keeps a minus
// sign off a zero. Not-a-number compares unequal and passes through.
double positiveZero(double num)
{
  return num == 0.0 ? 0.0 : num;
}

float positiveZero(float num)
{
  return num == 0.0f ? 0.0f : num;
}

} // namespace

QLocale LocaleUtil::numberLocale()
{
  QLocale locale = QLocale::system();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

QString LocaleUtil::fixedText(double num, unsigned precision)
{
  precision = clampDecimals(precision);
  // Worked case: 0.125 with 2 decimals scales to 12.5, rounds to 13 and is written as 0.13. From
  // 309 decimals on, the factor itself overflows to infinity, and num is then formatted unscaled.
  const double factor = std::pow(10.0, static_cast<double>(precision));
  const double scaled = num * factor;
  // A value too large to scale has no fraction left to round.
  const double value = std::isfinite(scaled) && std::isfinite(factor) ? std::round(scaled) / factor : num;
  return numberLocale().toString(value, 'f', static_cast<int>(precision));
}

QString LocaleUtil::plainIntegerText(double num)
{
  if (!std::isfinite(num))
    return {};
  // std::round rounds halves away from zero; a negative zero is written "0".
  const double whole = std::round(num);
  return QString::number(whole == 0.0 ? 0.0 : whole, 'f', 0);
}

QString LocaleUtil::exponentialText(double num, unsigned precision)
{
  const QLocale locale = numberLocale();
  QString text = locale.toString(num, 'e', static_cast<int>(clampDecimals(precision)));
  // Most locales name the exponent with "E"; the views show the letter e.
  const QString exponent = locale.exponential();
  // The last match is the exponent, as it follows the mantissa. A locale may use several
  // characters for it, so the whole string is replaced. Texts of non-finite numbers have no
  // exponent and stay untouched.
  const qsizetype at = exponent.isEmpty() ? -1 : text.lastIndexOf(exponent);
  if (at >= 0 && std::isfinite(num))
    text.replace(at, exponent.size(), QLatin1Char('e'));
  return text;
}

QString LocaleUtil::doubleToFixedRoundTrip(double num) const
{
  return numberLocale().toString(positiveZero(num), 'f', QLocale::FloatingPointShortest);
}

QString LocaleUtil::doubleToFixedWithPrecisionRange(double num, unsigned minPrecision, unsigned maxPrecision) const
{
  const QLocale locale = numberLocale();
  num = positiveZero(num);
  const unsigned limit = clampDecimals(maxPrecision == 0 ? kDoubleRangeLimit : maxPrecision);
  QString text;
  // Not-a-number and the infinities never read back: the text at the limit.
  if (!std::isfinite(num))
    return clampDecimals(minPrecision) <= limit ? locale.toString(num, 'f', static_cast<int>(limit)) : text;
  // For 0.25 from 0 decimals, the texts with 0 and 1 decimals parse to other values and 0.25 ends
  // the loop. Without a match, text keeps the last candidate, the one with limit decimals.
  for (unsigned decimals = clampDecimals(minPrecision); decimals <= limit; ++decimals) {
    text = locale.toString(num, 'f', static_cast<int>(decimals));
    bool ok = false;
    if (locale.toDouble(text, &ok) == num && ok)
      break;
  }
  return text;
}

QString LocaleUtil::singleToFixedRoundTrip(float num) const
{
  // The negative count selects the shortest round-trip form in singleFixed.
  return singleFixed(numberLocale(), positiveZero(num), -1);
}

QString LocaleUtil::singleToFixedWithPrecisionRange(float num, unsigned minPrecision, unsigned maxPrecision) const
{
  const QLocale locale = numberLocale();
  num = positiveZero(num);
  const unsigned limit = clampDecimals(maxPrecision == 0 ? kSingleRangeLimit : maxPrecision);
  QString text;
  if (!std::isfinite(num))
    return clampDecimals(minPrecision) <= limit ? singleFixed(locale, num, static_cast<int>(limit)) : text;
  // The text is parsed as a float, so 0.1 already matches 0.1f, though the two differ as doubles.
  // 1e-8f finds no match within 7 decimals and comes out as a zero with 7 decimals.
  for (unsigned decimals = clampDecimals(minPrecision); decimals <= limit; ++decimals) {
    text = singleFixed(locale, num, static_cast<int>(decimals));
    bool ok = false;
    if (locale.toFloat(text, &ok) == num && ok)
      break;
  }
  return text;
}
