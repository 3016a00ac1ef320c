#pragma once

// The two-step bilateral filter: every element becomes the plain mean of
// the elements of its window whose values lie strictly within a tolerance
// of the element's own source value (compared in double), first along each
// row, then along each column. The windows are 2r + 1 wide, r = min(radius,
// 8), cut off at the frame's edges (never mirrored); the column step
// averages the row step's results but compares them with the source value.
// An element with no counting neighbour becomes 0; a frame narrower or
// lower than 2r + 1 is copied unchanged.
//
// Means are truncated toward zero for the integer types (sums never
// overflow: 64-bit integers are summed in 128 bits), computed in double for
// float (rounded once) and double. For the 64-bit integers the comparison
// rounds values beyond 2^53.
//
// Instances: element types 0-6, 8 and 9 (every numeric type but uint64).
// Frames are packed (row stride = width); destination and source must not
// overlap. The row step runs as a tbb::parallel_for over rows, the column
// step over blocks of columns; the call returns when both are done.

#include <cstdint>

namespace qor::ir {

inline constexpr uint16_t kMaxBilateralRadius = 8;

template <class T>
void TwoStepBilateral(T* destination, const T* source, uint16_t width, uint16_t height, double tolerance,
                      uint16_t radius);

} // namespace qor::ir
