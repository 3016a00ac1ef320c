#pragma once

// Signal to temperature and back through a user calibration's table: a
// pair of tables of one length, ascending signals and the Celsius
// temperatures that belong to them, interpolated linearly. Between table
// rows j - 1 and j (S the table searched, R the other):
//
//   (s - S[j-1]) / (S[j] - S[j-1]) * (R[j] - R[j-1]) + R[j-1]
//
// in double precision, in this order.
//
// `scale` divides a signal before the lookup (signal to temperature) and
// multiplies the interpolated signal (temperature to signal); the user
// converter passes the emissivity. `tempType` is the scale of the
// temperature side: Fahrenheit T*1.8+32, Kelvin T+273.15, Rankine
// (T+273.15)*1.8, and Celsius for 0 and every other code. `acceptClamped`
// decides whether a value beyond either end of the table, which takes that
// end's entry, counts as converted.
//
// Tables that are not ascending give values the interpolation makes of
// them, never a read outside the table.

#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>

namespace qor::reduce {

// The per-range forms accept the range numbers 0 to 7.
inline constexpr uint32_t kSignalTableRanges = 8;

// One signal to a temperature in the scale tempType. The one-table forms
// find rows by bisection, from row tableSize / 2 on.
//
// tableSize below 2: false, out not written. A signal below the first row
// or above the last: out = that end's temperature, result acceptClamped. A
// NaN signal: out NaN, true. Otherwise the interpolation, true.
[[nodiscard]] bool SignalToTemperatureByTable(double& out, double signal, const double* signalTable,
                                              const double* temperatureTable, int32_t tableSize, bool acceptClamped,
                                              double scale, ETempType tempType);

// One temperature in the scale tempType to a signal, searched in the
// temperature table (which must then ascend as well); as above otherwise.
[[nodiscard]] bool TemperatureToSignalByTable(double& out, double temperature, const double* signalTable,
                                              const double* temperatureTable, int32_t tableSize, bool acceptClamped,
                                              double scale, ETempType tempType);

// ---- Frames: float or double on each side ----
//
// Element i of the destination is the temperature of element i of the
// source (in place allowed: the same array), in the scale tempType, rounded
// once for a float destination. The conversion stops with false at the
// first element it cannot convert, leaving that element and all later ones
// as they were: with acceptClamped false an element beyond the table, and
// every NaN element. True when every element converted.

// One table pair; tableSize below 2 answers false without writing.
template <class TOut, class TIn>
[[nodiscard]] bool ConvertSignalToTemperatureByTableKernel(TOut* dst, const TIn* src, uint32_t count,
                                                           const double* signalTable, const double* temperatureTable,
                                                           int32_t tableSize, bool acceptClamped, double scale,
                                                           ETempType tempType);

// One table pair; the source is a whole frame read at the listed positions,
// the destination compact (element i for list entry i).
template <class TOut, class TIn>
[[nodiscard]] bool ConvertGatherSignalToTemperatureByTableKernel(TOut* dst, const TIn* src, const uint32_t* indices,
                                                                 uint32_t count, const double* signalTable,
                                                                 const double* temperatureTable, int32_t tableSize,
                                                                 bool acceptClamped, double scale, ETempType tempType);

// A table pair per range: the tables and row counts of range r at entry r
// of the three arrays, for r = rangeIndex[i]. A range number above 7 or a
// range of no rows stops the conversion there; one row serves every signal
// as that row's temperature when acceptClamped. The row taken is the first
// whose signal is at or above the value; a value at or below the first
// row's signal counts as beyond the table.
template <class TOut, class TIn>
[[nodiscard]] bool ConvertSignalToTemperatureByRangeTableKernel(TOut* dst, const TIn* src, const uint8_t* rangeIndex,
                                                                uint32_t count, const double* const* signalTables,
                                                                const double* const* temperatureTables,
                                                                const int32_t* tableSizes, bool acceptClamped,
                                                                double scale, ETempType tempType);

// As the range kernel for compact lists: source and destination element i
// belong to list entry i, whose range is rangeIndex[indices[i]].
template <class TOut, class TIn>
[[nodiscard]] bool ConvertGatherSignalToTemperatureByRangeTableKernel(
    TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
    const double* const* signalTables, const double* const* temperatureTables, const int32_t* tableSizes,
    bool acceptClamped, double scale, ETempType tempType);

// The kernels above for arrays typed at run time: destination and source
// each 8 (float) or 9 (double), any other pair false without writing.
[[nodiscard]] bool ConvertSignalToTemperatureByTable(const TypedPointer& destination, const TypedPointer& source,
                                                     uint32_t count, const double* signalTable,
                                                     const double* temperatureTable, int32_t tableSize,
                                                     bool acceptClamped, double scale, ETempType tempType);
[[nodiscard]] bool ConvertGatherSignalToTemperatureByTable(const TypedPointer& destination, const TypedPointer& source,
                                                           const uint32_t* indices, uint32_t count,
                                                           const double* signalTable, const double* temperatureTable,
                                                           int32_t tableSize, bool acceptClamped, double scale,
                                                           ETempType tempType);
[[nodiscard]] bool ConvertSignalToTemperatureByRangeTable(const TypedPointer& destination, const TypedPointer& source,
                                                          const uint8_t* rangeIndex, uint32_t count,
                                                          const double* const* signalTables,
                                                          const double* const* temperatureTables,
                                                          const int32_t* tableSizes, bool acceptClamped, double scale,
                                                          ETempType tempType);
[[nodiscard]] bool ConvertGatherSignalToTemperatureByRangeTable(
    const TypedPointer& destination, const TypedPointer& source, const uint32_t* indices, const uint8_t* rangeIndex,
    uint32_t count, const double* const* signalTables, const double* const* temperatureTables,
    const int32_t* tableSizes, bool acceptClamped, double scale, ETempType tempType);

} // namespace qor::reduce
