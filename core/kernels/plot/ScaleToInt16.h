#pragma once

// Scaled 16-bit conversion: output[i] = the low 16 bits of the product
// input[i] x factor truncated toward zero to a 32-bit integer. The product
// is float(x) x factor in single precision for every element type but
// double, whose product is x x double(factor). There is no saturation: a
// result outside -32768..32767 wraps modulo 65536, and a NaN product or one
// whose truncation lies outside the 32-bit range stores 0 (the low bits of
// the processor's "integer indefinite" INT32_MIN).
//
// Instances for the element types 0-6, 8 and 9.

#include <cstdint>

namespace qor {

template <class T>
void ScaleToInt16(int16_t* output, const T* input, uint32_t count, float factor);

} // namespace qor
