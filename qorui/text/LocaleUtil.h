#pragma once

// Numbers as the views show them: in the system locale (its decimal
// separator, minus sign and digits), never with a group separator. Fixed
// texts are rounded half away from zero to the decimals asked for;
// exponential texts are not rounded first; the round-trip forms give the
// shortest text that reads back as the same value, either unbounded or
// searched between a smallest and a largest number of decimals.
//
// Single-precision values are written from their own shortest digits, not
// widened to double first (0.1f shows as 0.1). Decimal counts above
// kMaxDecimals count as kMaxDecimals: no double has more decimals than that,
// and a count from a view (an unsigned argument fed -1) must not ask for
// gigabytes of zeros.
//
// The static forms are the ones the application's root object shares.

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocaleUtil : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  // The exact decimal expansion of any double ends within this many decimals.
  static constexpr unsigned kMaxDecimals = 1074;

  explicit LocaleUtil(QObject* parent = nullptr) : QObject(parent) {}

  // A fresh copy of the system locale without group separators.
  static QLocale numberLocale();
  // num rounded half away from zero to precision decimals, in fixed notation
  // with exactly that many decimals.
  static QString fixedText(double num, unsigned precision);
  // num in exponential notation with precision decimals in the mantissa and
  // the letter e before the exponent, whatever letter the locale uses.
  static QString exponentialText(double num, unsigned precision);

  Q_INVOKABLE QString safeConvertFloatToLocaleString(double num, unsigned precision) const
  {
    return fixedText(num, precision);
  }
  Q_INVOKABLE QString safeConvertFloatToLocaleExponentialString(double num, unsigned precision) const
  {
    return exponentialText(num, precision);
  }
  // num rounded half away from zero to a whole number, in plain C digits
  // with a leading "-" when negative: no locale, no group separator, never an
  // exponent (1e21 is written out). Empty for a value that is not finite.
  static QString plainIntegerText(double num);
  Q_INVOKABLE QString roundedIntegerText(double num) const { return plainIntegerText(num); }
  Q_INVOKABLE QString doubleToFixed(double num, unsigned precision) const { return fixedText(num, precision); }
  Q_INVOKABLE QString doubleToExponential(double num, unsigned precision) const
  {
    return exponentialText(num, precision);
  }
  // The shortest fixed text that reads back as num; never a negative zero.
  Q_INVOKABLE QString doubleToFixedRoundTrip(double num) const;
  // The first of minPrecision..maxPrecision decimals (16 when maxPrecision
  // is 0) whose text reads back as num, else the text at the limit; empty
  // when minPrecision exceeds the limit.
  Q_INVOKABLE QString doubleToFixedWithPrecisionRange(double num, unsigned minPrecision,
                                                      unsigned maxPrecision = 0) const;
  Q_INVOKABLE QString singleToFixedRoundTrip(float num) const;
  // As the double form; the limit is 7 decimals when maxPrecision is 0.
  Q_INVOKABLE QString singleToFixedWithPrecisionRange(float num, unsigned minPrecision,
                                                      unsigned maxPrecision = 0) const;
};
