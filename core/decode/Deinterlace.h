#pragma once

// Interlaced frames store their rows as two fields, one after the other:
// first the even rows, then the odd ones.

#include <cstdint>

namespace qor::reduce {

// Copies an interlaced image of height rows of width elements of
// elementSize bytes into progressive order: the first height / 2 source
// rows, one after the other at the source stride, become destination rows
// 0, 2, 4, ..., the next height / 2 become rows 1, 3, 5, .... Strides count
// bytes; -1 stands for width x elementSize (packed rows). Destination row j
// starts j x destinationStride bytes in. Writes nothing, answering false,
// when the height is odd or not positive, or the width or element size is
// not positive. Source and destination must not overlap.
bool DeinterlaceCopy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t elementSize,
                     int32_t sourceStride, int32_t destinationStride);

} // namespace qor::reduce
