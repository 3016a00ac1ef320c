#pragma once

// Temperature scales, their names, and the conversion of arrays of
// temperatures between scales for every pair of numeric element types
// (TypedPointer::ConvertTempType, declared in core/ElementType.h).
//
// The conversion reads each source element as a double x, applies the
// pair's formula in double precision in the order written, with the double
// constants 1.8, 32, 273.15 and 459.67 and no fused operations:
//
//   C->F x*1.8+32      C->K x+273.15        C->R (x+273.15)*1.8
//   F->C (x-32)/1.8    F->K (x+459.67)/1.8  F->R x+459.67
//   K->C x-273.15      K->F x*1.8-459.67    K->R x*1.8
//   R->C x/1.8-273.15  R->F x-459.67        R->K x/1.8
//
// and stores the result converted first to the source element type and then
// to the destination type by the plain element conversion (so integer
// results wrap to the source's width), except that a Flt32 source truncates
// the result directly into 8- and 16-bit destinations. Equal scales (any
// equal codes) give the plain element conversion, and nothing at all when
// destination and source are the same address. Different scales with a
// code outside 0-3 leave the destination unchanged.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor {

enum class ETempType : int32_t
{
  Celsius = 0,
  Fahrenheit = 1,
  Kelvin = 2,
  Rankine = 3,
  Error = 4, // no scale: an unknown name, or a scale not yet set
};

// True for the four scales 0-3 (compared unsigned).
constexpr bool IsTempScale(ETempType type)
{
  return static_cast<uint32_t>(type) <= static_cast<uint32_t>(ETempType::Rankine);
}

// "Celsius", "Fahrenheit", "Kelvin" or "Rankine" compared whole and ASCII
// case-insensitively; any other text (blanks around the word included, and a
// null pointer) gives Error.
ETempType ParseTempType(const char* text);

// The scale's name, or "Error" for any code outside 0-3. The text is static.
const char* GetTempTypeName(ETempType type);

// Changes the scale of count elements in place, for each of the ten numeric
// element types: x is the element as a double (Int64 and UInt64 rounded to
// nearest), the pair's formula applies, and the result is stored back by the
// plain element conversion (integers truncate toward zero and keep their low
// bits, never saturating; UInt64 results from 2^63 up arrive exactly; Flt32
// rounds to nearest). Equal scales, or a code outside 0-3, change nothing, not
// even by rounding.
template <class T>
requires kIsNumericElement<T>
void ConvertTemperature(T* data, uint32_t count, ETempType from, ETempType to);

} // namespace qor
