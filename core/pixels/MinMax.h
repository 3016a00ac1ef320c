#pragma once

// Minimum and maximum of a typed array (TypedPointer::GetMinMax, declared in
// core/ElementType.h, and the generic scan behind it).
//
// Every element is first converted to the result type by the plain element
// conversion (core/ElementConvert.h, never saturating) and compared there:
// unsigned for UInt8, UInt16 and UInt32 results, signed for Int16, Int32 and
// Int64, ordered IEEE comparison for Flt32 and Flt64. Element 0 starts both
// extremes; each later element replaces the maximum when strictly greater,
// then the minimum when strictly less. So the first of equal values wins
// (visible for +0.0 and -0.0), a NaN never replaces an extreme, and a NaN as
// element 0 stays in both outputs.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor {

// The scan of count elements of S into results of R. Sources: the ten
// numeric types; results: UInt8, Int16, UInt16, Int32, UInt32, Flt32, Flt64,
// Int64. A count of 0 leaves both outputs as they were. min and max are two
// distinct variables outside the array.
template <class S, class R>
void GetMinMax(const S* values, uint64_t count, R* min, R* max);

} // namespace qor
