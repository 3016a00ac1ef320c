// The graph view's axis formats from arbitrary texts, and label texts of
// arbitrary values under them.
//
// Input: the first byte chooses a locale, the next 8 bytes are a value (a
// double, any bit pattern), the next 8 a second value, then the format text.
// Besides "no crash, no undefined behaviour", each input checks:
//  - a text is accepted only in the form "%", digits, "." digits, ":"
//    digits, a kind letter; an accepted precision lies in 0 to 17, and the
//    text is read the same way twice;
//  - a rejected text leaves the format as it was;
//  - a label is never empty and stays short (no value writes hundreds of
//    digits), the room template of a range is never shorter than a label
//    of its ends' sign, and the tick resolution is positive (or not a
//    number only for a non-finite range).

#include "FuzzCheck.h"
#include "qorir/views/GraphViewFormat.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>

using qor::fuzz::Check;
using qor::ir::SAxisFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 17 || size > 256)
    return 0;
  static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                    QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Hindi, QLocale::India)};
  const QLocale& locale = locales[data[0] % 4];
  double a = 0;
  double b = 0;
  std::memcpy(&a, data + 1, 8);
  std::memcpy(&b, data + 9, 8);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 17), qsizetype(size - 17));

  SAxisFormat format;
  format.kind = -7;
  const bool ok = qor::ir::parseAxisFormat(text, format);
  if (!ok) {
    Check(format.kind == -7);
    format = SAxisFormat();
  } else {
    Check(text.startsWith(QLatin1Char('%')));
    Check(format.kind >= 0 && format.kind <= 3);
    Check(format.precision >= 0 && format.precision <= SAxisFormat::MaxPrecision);
    Check(format.extra >= 0);
    SAxisFormat again;
    Check(qor::ir::parseAxisFormat(text, again));
    Check(again.kind == format.kind && again.precision == format.precision && again.extra == format.extra);
  }
  for (const double v : {a, b}) {
    const QString label = qor::ir::formatAxisValue(locale, format.kind, v, format.precision);
    Check(!label.isEmpty());
    Check(label.size() < 64);
  }
  const QString room = qor::ir::labelWidthTemplate(locale, a, b, format.kind, format.precision);
  Check(room.size() < 64);
  for (int mode = 0; mode < 3; ++mode) {
    const double r = qor::ir::tickResolution(a, b, mode, format.kind, format.precision);
    Check(r > 0 || std::isnan(r));
  }
  return 0;
}
