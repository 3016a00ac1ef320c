#pragma once

// Value-range masks: the mask of an isotherm ROI marks the pixels whose
// values lie in [low, high] (or outside it, inverted).

#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"
#include "core/roi/Roi.h"

#include <cstdint>

namespace qor::reduce {

// Writes one byte per source pixel into the destination: 1 when
// low <= value <= high (the value taken as double, so NaN is outside), else
// 0; inverted, the other way round. Source pixel (r, c) is element
// r x (stride / element size) + c; it goes to byte r x (destination stride)
// + c. Handles element types 0-6, 8 and 9. False, writing nothing, for any
// other type, a null buffer, a source whose rows overlap, a destination
// smaller than the source (width, height or stride) or a view whose byte
// size (when given) does not cover its rows.
bool ThresholdMask(const TypedImageView& source, const TypedImageView& destination, double low, double high,
                   bool invert);

// The kernel of one element type: `sourceStride` in elements, `destinationStride` in bytes.
template <class T>
void ThresholdMaskKernel(const T* source, uint64_t sourceStride, uint8_t* destination, uint64_t destinationStride,
                         uint32_t width, uint32_t height, double low, double high, bool invert);

// ThresholdMask from the source into the ROI's mask with the bounds of the
// value unit's slot and the ROI's invert flag (bounds that do not apply and
// stale slots are the caller's to settle first). False without a mask, for a
// unit outside 0-7 or when ThresholdMask refuses.
bool UpdateIsothermMask(const TypedImageView& source, SRoi& roi, EValueUnit unit);
bool UpdateIsothermMask(const TypedImageView& source, SRoi& roi, EUnit unit, ETempType scale);

} // namespace qor::reduce
