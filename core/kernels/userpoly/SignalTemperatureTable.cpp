/*
 * Maps signals to temperatures, and single temperatures back to signals, by linear interpolation
 * between the rows of a table pair. Each value is first brought into the units of the table
 * searched, then a row is found by one of two bisections, and the interpolated result is brought
 * into the units asked for. The array forms go from run-time element types through a dispatcher to
 * typed kernels and on to one of two loops, for a single table pair or for a pair per range. Both
 * loops stop at the first element that fails, so the elements before it are already written. No
 * state outlives a call, and the tables are only read.
 */
#include "core/kernels/userpoly/SignalTemperatureTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace qor::reduce {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Applied last, after the interpolation in Celsius, so that one table serves the four scales. 100
// Celsius gives 212 Fahrenheit, 373.15 Kelvin and 671.67 Rankine. Rankine shifts to absolute zero
// before it scales, and ToCelsius undoes the two steps in the opposite order.
double FromCelsius(double t, ETempType tempType)
{
  switch (tempType) {
  case ETempType::Fahrenheit:
    return t * 1.8 + 32.0;
  case ETempType::Kelvin:
    return t + 273.15;
  case ETempType::Rankine:
    return (t + 273.15) * 1.8;
  default:
    return t;
  }
}

// Used before a search in the temperature table, whose rows are Celsius. Rankine 671.67 is divided
// to 373.15 first and then shifted to 100. Its cases must stay matched with those of FromCelsius,
// or a temperature converted to a signal and back would not return to its start.
double ToCelsius(double x, ETempType tempType)
{
  switch (tempType) {
  case ETempType::Fahrenheit:
    return (x - 32.0) / 1.8;
  case ETempType::Kelvin:
    return x - 273.15;
  case ETempType::Rankine:
    return x / 1.8 - 273.15;
  default:
    return x;
  }
}

// The row j, 1 <= j <= n - 1, with table[j - 1] <= v <= table[j], by
// bisection from row n / 2; 0 when there is none (v NaN, or a table that is
// not ascending). Every row read lies in 0 .. n - 1.
int32_t FindSegment(const double* table, int32_t n, double v)
{
  // For a v between the two end rows the bounds keep table[lower - 1] <= v <= table[upper], so a
  // table without NaN entries yields a segment even if its inner rows are out of order. With a
  // single row the range is empty from the start and the answer is 0.
  int32_t lower = 1;
  int32_t upper = n - 1;
  int32_t j = n / 2;
  while (lower <= upper) {
    // Both ends are inclusive, so a v equal to an inner row fits two segments and the probe order
    // picks one. In rows 10, 20, 30, 40, 50 the search starts at j = 2: v = 20 is taken there as
    // the lower end, v = 30 as the upper end.
    if (table[j - 1] <= v && v <= table[j])
      return j;
    // A NaN v fails this comparison too, so lower moves up until the range is empty and the loop
    // ends.
    if (table[j] > v)
      upper = j - 1;
    else
      lower = j + 1;
    j = lower + (upper - lower) / 2;
  }
  return 0;
}

// Between rows j - 1 and j. Two equal rows (the value on both) give the
// first row's result rather than 0/0.
double Interpolate(double v, const double* from, const double* to, int32_t j)
{
  const double span = from[j] - from[j - 1];
  if (span == 0.0)
    return to[j - 1];
  // Dividing first makes the fraction 0 at row j - 1, which returns that row's entry exactly. At
  // row j the fraction is 1, and subtracting and adding back to[j - 1] can round, so the segment
  // chosen for a value on a row can change the last bit. From 10 to 20 with entries 100 and 140, v
  // = 15 gives 0.5 * 40 + 100 = 120.
  return (v - from[j - 1]) / span * (to[j] - to[j - 1]) + to[j - 1];
}

// The single-value lookup of v in `from`, giving the matching `to` value;
// the result as the single-value forms answer it.
bool LookUp(double& result, double v, const double* from, const double* to, int32_t n, bool acceptClamped)
{
  // The ends are tested before the search and only strictly, so a value equal to the first or last
  // row is interpolated and counts as converted whatever acceptClamped says. The result is written
  // on each path, which lets the callers use it even when the answer is false.
  if (from[0] > v) {
    result = to[0];
    return acceptClamped;
  }
  if (v > from[n - 1]) {
    result = to[n - 1];
    return acceptClamped;
  }
  const int32_t j = FindSegment(from, n, v);
  // A NaN v passes both end tests, finds no segment and counts as converted to NaN. A number can
  // also end here if the table holds a NaN: rows 10, NaN, 30 have no segment for 20, and the
  // answer is then false.
  if (j == 0) {
    result = kNaN;
    return std::isnan(v);
  }
  result = Interpolate(v, from, to, j);
  return true;
}

// The first row j of n >= 1 with !(table[j] < v), n when there is none,
// by a bisection without branches on the data. On an ascending table the
// row before j lies below v; on any table j stays within 0 .. n.
int32_t FirstNotBelow(const double* table, int32_t n, double v)
{
  // The answer stays within base to base + length, the far end meaning that no remaining row
  // qualifies. The number of passes depends on n alone. For v = 35 in 10, 20, 30, 40, 50 base
  // moves to row 2, then to row 3, stays there, and the last comparison leaves 3. A NaN v fails
  // each comparison and gives 0.
  const double* base = table;
  int32_t length = n;
  while (length > 1) {
    const int32_t half = length / 2;
    // If the last row of the lower half is below v, the whole half is skipped. Otherwise base
    // stays and length still shrinks by only half, which keeps that row among the candidates, also
    // when length is odd.
    base += size_t(base[half - 1] < v) * size_t(half); // a flag times a step: no branch
    length -= half;
  }
  return static_cast<int32_t>(base - table) + (*base < v ? 1 : 0);
}

// The negated comparison rejects equal neighbours and also a NaN on either side, so a table that
// passes has distinct, comparable signals.
bool StrictlyAscending(const double* table, int32_t n)
{
  for (int32_t j = 1; j < n; ++j)
    if (!(table[j - 1] < table[j]))
      return false;
  return true;
}

// One table pair with its end rule, borrowed from the caller for the length of a conversion. The
// kernels fill it by position, and signals and temperatures have the same type, so swapping them
// would still compile.
struct SOneTable
{
  const double* signals;
  const double* temperatures;
  int32_t rows;
  bool acceptClamped;
  // Set when the signals strictly ascend: a value strictly between two
  // rows then lies in one segment only, which every search finds, so the
  // quick bisection gives the bisection's result. Values on a row, NaN and
  // other tables take the bisection itself, whose segment choice at a row
  // decides the last bit.
  bool ascending = false;

  // The Celsius temperature of signal s, or false where the frame forms stop.
  bool Convert(double s, double& t) const
  {
    if (ascending) {
      const int32_t j = FirstNotBelow(signals, rows, s);
      // The test s < signals[j] sends a value that sits on a row to the other search: with signals
      // 10, 20, 30 and s = 20, j is 1 but 20 < 20 fails. j = 0, for a value at or below the first
      // row or a NaN, falls through as well.
      if (j > 0 && j < rows && s < signals[j]) {
        t = Interpolate(s, signals, temperatures, j);
        return true;
      }
      // Beyond the last row the answer is known without a second search. A value equal to the last
      // signal has j = rows - 1 and does not come here.
      if (j == rows) {
        t = temperatures[rows - 1];
        return acceptClamped;
      }
    }
    // The segment search comes before the end tests, the reverse of LookUp. On ascending signals
    // the order makes no difference, but with signals 10, 30, 20 a value of 25 is interpolated
    // between the first two rows here, while LookUp gives it the last row's entry.
    const int32_t j = FindSegment(signals, rows, s);
    if (j != 0) {
      t = Interpolate(s, signals, temperatures, j);
      return true;
    }
    if (signals[0] > s) {
      t = temperatures[0];
      return acceptClamped;
    }
    if (s > signals[rows - 1]) {
      t = temperatures[rows - 1];
      return acceptClamped;
    }
    return false; // NaN
  }
};

// The row taken is the first whose signal is at or above s. A NaN signal stops the conversion: it has no temperature,
// and taken as beyond the table it would pass for the hottest one.
bool ConvertByRange(double s, double& t, const double* signals, const double* temperatures, int32_t rows,
                    bool acceptClamped)
{
  // FirstNotBelow answers 0 for a NaN, so without this test a NaN would take the first row's
  // temperature and, with acceptClamped, count as converted.
  if (std::isnan(s))
    return false;
  const int32_t j = FirstNotBelow(signals, rows, s);
  // Row 0 is also found for a signal equal to the first one, so such a value needs acceptClamped
  // here, unlike in the one-table forms. With a single row j is 0 or 1, both caught before the
  // interpolation, which therefore has a row on either side.
  if (j == 0) {
    t = temperatures[0];
    return acceptClamped;
  }
  if (j == rows) {
    t = temperatures[rows - 1];
    return acceptClamped;
  }
  t = Interpolate(s, signals, temperatures, j);
  return true;
}

// Shared by the whole-buffer and listed forms; null indices mean that element i reads source
// element i. Each source value is read before its destination is written, so whole-buffer
// conversion in place works. With a list, an entry may read an element that an earlier one has
// overwritten, as the list 1, 0 would.
template <class TOut, class TIn>
bool OneTableLoop(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count, const SOneTable& table,
                  double scale, ETempType tempType)
{
  if (table.rows < 2)
    return false;
  // Worth a look at the whole table only when there are enough values.
  SOneTable quick = table;
  // The check reads up to the whole table, so it is made only from one value per 16 rows on: 4096
  // rows need 256 values. The product is taken in 64 bits because count * 16 would wrap in 32 bits
  // from 2^28 values on. Skipping the check costs speed only, not accuracy.
  quick.ascending = uint64_t(count) * 16 >= uint64_t(table.rows) && StrictlyAscending(table.signals, table.rows);
  for (uint32_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(src[indices ? indices[i] : i]) / scale;
    double t;
    if (!quick.Convert(s, t))
      return false;
    dst[i] = static_cast<TOut>(FromCelsius(t, tempType));
  }
  return true;
}

// The list applies to the range map alone: entry i takes its range from rangeIndex[indices[i]] but
// its signal from src[i], as the source is already compact. OneTableLoop instead uses its list to
// read the source.
template <class TOut, class TIn>
bool RangeTableLoop(TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                    const double* const* signalTables, const double* const* temperatureTables,
                    const int32_t* tableSizes, bool acceptClamped, double scale, ETempType tempType)
{
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t r = rangeIndex[indices ? indices[i] : i];
    // The range is checked before it indexes the three arrays, and the row count before the table
    // pointers are fetched. Entries of ranges that do not occur are not read, and for a range
    // without rows only the count is.
    if (r >= kSignalTableRanges)
      return false;
    const int32_t rows = tableSizes[r];
    if (rows < 1)
      return false;
    const double s = static_cast<double>(src[i]) / scale;
    double t;
    if (!ConvertByRange(s, t, signalTables[r], temperatureTables[r], rows, acceptClamped))
      return false;
    dst[i] = static_cast<TOut>(FromCelsius(t, tempType));
  }
  return true;
}

bool IsFloatingPoint(EElementType type)
{
  return type == EElementType::Flt32 || type == EElementType::Flt64;
}

// Calls kernel(dst, src) with the typed data pointers; false for a pair
// other than float or double on each side.
template <class F>
bool Dispatch(const TypedPointer& destination, const TypedPointer& source, F&& kernel)
{
  // Both types are checked before a pointer is cast, so below this line whatever is not Flt32 must
  // be Flt64.
  if (!IsFloatingPoint(destination.type) || !IsFloatingPoint(source.type))
    return false;
  const auto withOutput = [&](auto* dst) {
    if (source.type == EElementType::Flt32)
      return kernel(dst, static_cast<const float*>(source.data));
    return kernel(dst, static_cast<const double*>(source.data));
  };
  if (destination.type == EElementType::Flt32)
    return withOutput(static_cast<float*>(destination.data));
  return withOutput(static_cast<double*>(destination.data));
}

} // namespace

// Unlike the array forms, this writes out even when it answers false for a value beyond the table.
// With signals 10 and 20, temperatures 0 and 100 and scale 0.5, a signal of 7.5 is looked up as 15
// and gives 50 Celsius, or 122 in Fahrenheit.
bool SignalToTemperatureByTable(double& out, double signal, const double* signalTable, const double* temperatureTable,
                                int32_t tableSize, bool acceptClamped, double scale, ETempType tempType)
{
  if (tableSize < 2)
    return false;
  double t;
  const bool result = LookUp(t, signal / scale, signalTable, temperatureTable, tableSize, acceptClamped);
  out = FromCelsius(t, tempType);
  return result;
}

// The same lookup with the two tables exchanged, so the temperatures are searched and
// acceptClamped refers to their ends. In the example above 122 Fahrenheit becomes 50 Celsius,
// finds signal 15 and is multiplied by 0.5 to 7.5.
bool TemperatureToSignalByTable(double& out, double temperature, const double* signalTable,
                                const double* temperatureTable, int32_t tableSize, bool acceptClamped, double scale,
                                ETempType tempType)
{
  if (tableSize < 2)
    return false;
  double signal;
  const bool result =
      LookUp(signal, ToCelsius(temperature, tempType), temperatureTable, signalTable, tableSize, acceptClamped);
  out = signal * scale;
  return result;
}

template <class TOut, class TIn>
bool ConvertSignalToTemperatureByTableKernel(TOut* dst, const TIn* src, uint32_t count, const double* signalTable,
                                             const double* temperatureTable, int32_t tableSize, bool acceptClamped,
                                             double scale, ETempType tempType)
{
  return OneTableLoop(dst, src, nullptr, count, SOneTable{signalTable, temperatureTable, tableSize, acceptClamped},
                      scale, tempType);
}

template <class TOut, class TIn>
bool ConvertGatherSignalToTemperatureByTableKernel(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count,
                                                   const double* signalTable, const double* temperatureTable,
                                                   int32_t tableSize, bool acceptClamped, double scale,
                                                   ETempType tempType)
{
  return OneTableLoop(dst, src, indices, count, SOneTable{signalTable, temperatureTable, tableSize, acceptClamped},
                      scale, tempType);
}

template <class TOut, class TIn>
bool ConvertSignalToTemperatureByRangeTableKernel(TOut* dst, const TIn* src, const uint8_t* rangeIndex, uint32_t count,
                                                  const double* const* signalTables,
                                                  const double* const* temperatureTables, const int32_t* tableSizes,
                                                  bool acceptClamped, double scale, ETempType tempType)
{
  return RangeTableLoop(dst, src, nullptr, rangeIndex, count, signalTables, temperatureTables, tableSizes,
                        acceptClamped, scale, tempType);
}

template <class TOut, class TIn>
bool ConvertGatherSignalToTemperatureByRangeTableKernel(TOut* dst, const TIn* src, const uint32_t* indices,
                                                        const uint8_t* rangeIndex, uint32_t count,
                                                        const double* const* signalTables,
                                                        const double* const* temperatureTables,
                                                        const int32_t* tableSizes, bool acceptClamped, double scale,
                                                        ETempType tempType)
{
  return RangeTableLoop(dst, src, indices, rangeIndex, count, signalTables, temperatureTables, tableSizes,
                        acceptClamped, scale, tempType);
}

bool ConvertSignalToTemperatureByTable(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                                       const double* signalTable, const double* temperatureTable, int32_t tableSize,
                                       bool acceptClamped, double scale, ETempType tempType)
{
  return Dispatch(destination, source, [&](auto* dst, auto* src) {
    return ConvertSignalToTemperatureByTableKernel(dst, src, count, signalTable, temperatureTable, tableSize,
                                                   acceptClamped, scale, tempType);
  });
}

bool ConvertGatherSignalToTemperatureByTable(const TypedPointer& destination, const TypedPointer& source,
                                             const uint32_t* indices, uint32_t count, const double* signalTable,
                                             const double* temperatureTable, int32_t tableSize, bool acceptClamped,
                                             double scale, ETempType tempType)
{
  return Dispatch(destination, source, [&](auto* dst, auto* src) {
    return ConvertGatherSignalToTemperatureByTableKernel(dst, src, indices, count, signalTable, temperatureTable,
                                                         tableSize, acceptClamped, scale, tempType);
  });
}

bool ConvertSignalToTemperatureByRangeTable(const TypedPointer& destination, const TypedPointer& source,
                                            const uint8_t* rangeIndex, uint32_t count,
                                            const double* const* signalTables, const double* const* temperatureTables,
                                            const int32_t* tableSizes, bool acceptClamped, double scale,
                                            ETempType tempType)
{
  return Dispatch(destination, source, [&](auto* dst, auto* src) {
    return ConvertSignalToTemperatureByRangeTableKernel(dst, src, rangeIndex, count, signalTables, temperatureTables,
                                                        tableSizes, acceptClamped, scale, tempType);
  });
}

bool ConvertGatherSignalToTemperatureByRangeTable(const TypedPointer& destination, const TypedPointer& source,
                                                  const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                                  const double* const* signalTables,
                                                  const double* const* temperatureTables, const int32_t* tableSizes,
                                                  bool acceptClamped, double scale, ETempType tempType)
{
  return Dispatch(destination, source, [&](auto* dst, auto* src) {
    return ConvertGatherSignalToTemperatureByRangeTableKernel(dst, src, indices, rangeIndex, count, signalTables,
                                                              temperatureTables, tableSizes, acceptClamped, scale,
                                                              tempType);
  });
}

// The header only declares the kernel templates, so other translation units link against the
// instances made here. The parameter lists must match the definitions exactly.
#define QOR_SIGNAL_TABLE_KERNELS(TOut, TIn)                                                                            \
  template bool ConvertSignalToTemperatureByTableKernel<TOut, TIn>(TOut*, const TIn*, uint32_t, const double*,         \
                                                                   const double*, int32_t, bool, double, ETempType);   \
  template bool ConvertGatherSignalToTemperatureByTableKernel<TOut, TIn>(                                              \
      TOut*, const TIn*, const uint32_t*, uint32_t, const double*, const double*, int32_t, bool, double, ETempType);   \
  template bool ConvertSignalToTemperatureByRangeTableKernel<TOut, TIn>(TOut*, const TIn*, const uint8_t*, uint32_t,   \
                                                                        const double* const*, const double* const*,    \
                                                                        const int32_t*, bool, double, ETempType);      \
  template bool ConvertGatherSignalToTemperatureByRangeTableKernel<TOut, TIn>(                                         \
      TOut*, const TIn*, const uint32_t*, const uint8_t*, uint32_t, const double* const*, const double* const*,        \
      const int32_t*, bool, double, ETempType);

// The four pairs are those Dispatch can produce. A further element type would need its instances
// here as well as a branch in Dispatch.
QOR_SIGNAL_TABLE_KERNELS(float, float)
QOR_SIGNAL_TABLE_KERNELS(float, double)
QOR_SIGNAL_TABLE_KERNELS(double, float)
QOR_SIGNAL_TABLE_KERNELS(double, double)

#undef QOR_SIGNAL_TABLE_KERNELS

} // namespace qor::reduce
