#pragma once

// The value images of the 16-bit and floating-point exports: a frame of any
// numeric element type as 16-bit grey levels (counts saturated, or scaled by
// a factor) or as single-precision values, packed rows.
//
// Scaled levels: the product is that of qor::ScaleToInt16 (float(x) x
// factor in single precision; x x double(factor) for double input), but it
// is clamped to 0-65535 before it is truncated, so that a value beyond the
// range is stored as the nearest level instead of wrapping; a NaN product
// stores 0. Counts are the same with the factor 1, which for every element
// type is the saturating conversion (the float product is exact wherever it
// is not clamped).

#include "core/pixels/ElementType.h"

#include <cstdint>
#include <vector>

namespace qor::ir {

template <class T>
void ScaleToUInt16Clamped(uint16_t* output, const T* input, uint32_t count, float factor);

// The view's values into out (resized to width x height); false for an
// element type outside 0-9 or a view whose rows do not fit its bytes.
bool ScaleImageToUInt16(const TypedImageView& view, float factor, std::vector<uint16_t>& out);
// The view's values as floats (the plain numeric conversion).
bool ConvertImageToFloat(const TypedImageView& view, std::vector<float>& out);

} // namespace qor::ir
