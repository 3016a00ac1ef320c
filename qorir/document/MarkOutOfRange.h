#pragma once

// Segmentation marking of the per-pixel flag image: a value above the
// maximum sets bit 0x08 of its flag byte, else a value below the minimum
// sets bit 0x10. A value equal to a limit, or not a number, marks nothing;
// the other bits are kept. Pixels so marked are left out of every ROI
// statistic.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::ir {

inline constexpr uint8_t kFlagAboveRange = 0x08;
inline constexpr uint8_t kFlagBelowRange = 0x10;

// Marks the flag image (UInt8) from the value image (element types 0-9, each
// value compared as a double). Both views are walked row by row with their
// own row strides. False, nothing marked, for another element type, views
// whose width or height differ, a null buffer, or a stride or byte size
// that does not cover the rows.
bool MarkOutOfRange(const TypedImageView& flags, const TypedImageView& values, double minimum, double maximum);

// The kernel of one element type: `valueStride` in elements, `flagStride` in bytes.
template <class T>
void MarkOutOfRangeKernel(uint8_t* flags, uint64_t flagStride, const T* values, uint64_t valueStride,
                          uint64_t width, uint64_t height, double minimum, double maximum);

} // namespace qor::ir
