#pragma once

// The per-pixel corrections of the correction maps, in place, for the ten
// numeric element types (int8 ... double): bad-pixel replacement and the
// gain/offset step.

#include <cstdint>

namespace qor {

// For i from 0 to count - 1 in that order: data[i] = data[replacement[i]].
// A pixel may take a value replaced earlier in the pass (chains propagate).
// An entry not below count leaves its pixel as it is.
template <class T>
void ApplyBadPixelReplacement(T* data, uint32_t count, const uint32_t* replacement);

// Corrects count elements in place with a gain map (one float per pixel) and
// an offset map (one int16 per pixel), either of them null:
//  - with a gain: x * g (+ o) in single precision for 8- and 16-bit integers
//    and floats, in double precision for 32- and 64-bit integers and doubles
//    (single precision would lose the integer digits above 2^24);
//  - offset only: the exact sum for integers, x + o in the element's own
//    precision for floats;
//  - integer results are rounded half away from zero.
// The result is clamped to [lowest, highest]. An integer result that is not a
// number (a NaN gain) becomes lowest; a float one stays NaN.
template <class T>
void ApplyGainOffset(T* data, uint32_t count, const float* gain, const int16_t* offset, T lowest, T highest);

} // namespace qor
