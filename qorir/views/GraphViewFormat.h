#pragma once

// The number formats of the graph view's axes and the label rules that go
// with them: parsing a format text, writing a value, the room labels need
// and the smallest tick step worth labelling. Plain Qt Core: also built
// where there is no Qt Quick.

#include <QLocale>
#include <QString>

#include <cstdint>

namespace qor::ir {

// A parsed axis number format: "%", optional digits, optional "." and
// digits, optional ":" and digits, then the kind letter d, f, e or g.
struct SAxisFormat
{
  enum EKind : int32_t
  {
    KindInteger = 0,
    KindFixed = 1,
    KindScientific = 2,
    KindGeneral = 3,
  };
  int32_t kind = KindInteger;
  int32_t precision = 4;
  int32_t extra = 2;

  // Precisions above this are refused: a double has no more digits.
  static constexpr int32_t MaxPrecision = 17;
};

// False, leaving format unchanged, for a text that is not a format.
bool parseAxisFormat(const QString& text, SAxisFormat& format);
// The label text of a value; locale is used with OmitGroupSeparator.
QString formatAxisValue(const QLocale& locale, int32_t kind, double value, int32_t precision);
// The longest label of twenty values spread over [min, max], every digit
// replaced by 9: the room labels need.
QString labelWidthTemplate(const QLocale& locale, double min, double max, int32_t kind, int32_t precision);
// The smallest step worth labelling (xAxisMode for the x axis, 0 for y).
double tickResolution(double min, double max, int xAxisMode, int32_t kind, int32_t precision);

} // namespace qor::ir
