#pragma once

// The rules by which a symbol of a measurement function gets its value,
// shared by every resolution context (the function list on the interface
// thread, a document worker for temporal plots), so that the same document
// data gives the same value on both threads: the ROI statistics and object
// parameters with their words, codes and units, and the reading of a
// frame-information value text by its type text.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncSymbol.h"
#include "qorir/functions/MeasFuncValue.h"
#include "qorir/functions/StandardUnits.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>

namespace qor::ir {

inline constexpr int kRoiStatisticCount = 22;
inline constexpr int kObjectParameterCount = 8;
// ROI types whose own emissivity and distance are never used.
inline constexpr int32_t kIsothermRoiType = 7;
inline constexpr int32_t kImageRoiType = 100;

// The statistic code of a word (compared without letter case): mean and
// value 0, min 1, minx 2, miny 3, max 4, maxx 5, maxy 6, sum 7, stddev 8,
// numpixels 9, emiss 10, dist 11, area 12, pixelarea 13, isomin 14,
// isomax 15, x 16, y 17, length 18, center 19, centerx 20, centery 21;
// -1 for any other word.
int roiStatisticCode(const QString& word);
// The unit a statistic carries, given the unit of the document's values.
StandardUnit roiStatisticUnit(int code, StandardUnit documentUnit);

// The index of an object-parameter word (without letter case): emiss 0,
// dist 1, reflTemp 2, atmTemp 3, extopttemp 4, extopttrans 5, atmtrans 6,
// relhum 7; -1 for any other word.
int objectParameterIndex(const QString& word);
StandardUnit objectParameterUnit(int index);
// The change signal of the parameter on the object-parameters model
// ("emissivityChanged" ...); null outside 0 to 7.
const char* objectParameterSignal(int index);

// What a ROI offers to the statistics.
struct MeasFuncRoiData
{
  bool statsValid = false;
  bool fovValid = false;
  int32_t type = 0;
  bool useEmissivity = false;
  bool useDistance = false;
  double emissivity = 0.0;
  double distance = 0.0;
  double mean = 0.0;
  double minValue = 0.0;
  double maxValue = 0.0;
  double sum = 0.0;
  double stdDev = 0.0;
  double numPixels = 0.0;
  double area = 0.0;
  double pixelArea = 0.0;
  double length = 0.0;
  double centerValue = 0.0;
  double isothermMin = 0.0;
  double isothermMax = 0.0;
  QPointF minPos;
  QPointF maxPos;
  QPointF centerPos;
};

// The statistic of the ROI; false while its statistics are not valid, for
// area, pixel area and length without a valid field of view, and for a code
// outside 0 to 21. Emissivity and distance are the ROI's own when it uses
// them and is neither an isotherm nor the image ROI, else the document's.
bool roiStatisticValue(const MeasFuncRoiData& roi, int code, double documentEmissivity, double documentDistance,
                       double& value);

// A frame-information value text read by its type text (type compared
// without letter case). "bool": true for "true", "yes", "T", "Y", false for
// "false", "no", "F", "N" (without letter case), else true when the text is
// a decimal unsigned integer other than 0. "int": an unsigned 32-bit
// integer, "0x" hexadecimal, a leading "0" octal, else decimal. Any other
// type: a decimal floating-point number in the C locale. The whole text must
// be the number (surrounding blanks aside): a text that is not, or an
// integer that does not fit, reads as 0.
MeasFuncValue frameInfoValue(const QString& valueText, const QString& typeText);

// Resolves the symbols in order into their slots, stopping at the first
// failure or at a slot outside the table.
bool resolveSymbols(IMeasFuncContext& context, const QList<MeasFuncSymbol>& symbols, QList<MeasFuncValue>& table);

} // namespace qor::ir
