#pragma once

// Histogram kernels: the values of an image, or of the pixels of an ROI
// mask over it, counted into equal-width classes. The histogram plots count
// ROI pixels with them; the frame renderer counts whole frames into 1024
// classes.
//
// One call:
// 1. The counted pixels: every pixel without a mask, else those whose mask
//    byte is not 0 (mask row y starts at mask + y x maskStride). The range:
//    the given one converted to float, or the minimum and maximum of the
//    counted values converted to float (the first counted value starts
//    both; a NaN never replaces them, a NaN first value stays).
// 2. With no counted pixel the counts are zeroed (the class values keep
//    what they held) and the call ends.
// 3. Class width w = (max - min) / classes in float; class value j =
//    j x w + min + w x 0.5 in float, in that order.
// 4. w == 0: every count is the number of counted pixels (a constant image
//    shows its full count in every class).
// 5. Otherwise each counted value goes to class (v - min) / w truncated: in
//    float (the double instance: the value in double, min and w widened);
//    NaN and quotients below 1 give class 0, quotients at or above
//    classes - 1 (+inf included) the last class.
//
// Instances for the element types 0-6, 8 and 9; the typed entry does
// nothing for any other code. 0 classes, or an image of more than
// 2^32 - 1 pixels, leave both outputs untouched. Images are width x height
// packed elements. Large images are counted in parallel chunks; the counts
// do not depend on the split.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor {

template <class T>
void ComputeHistogram(const T* data, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                      uint32_t* counts, float* classValues, bool useGivenRange, double rangeMin, double rangeMax,
                      uint16_t classes);

void ComputeHistogramTyped(const TypedPointer& data, uint32_t width, uint32_t height, const uint8_t* mask,
                           uint32_t maskStride, uint32_t* counts, float* classValues, bool useGivenRange,
                           double rangeMin, double rangeMax, uint16_t classes);

// ComputeHistogram<float> without a mask of a frame given by its distinct
// values: values[r] appears counts[r] times for r in [first, last] (those of
// count 0 are absent), pixels in all. The same outputs, provided no present
// value is NaN and values equal by == are the same bits (no zeros of both
// signs), so that the order of the pixels cannot show.
// The extremes of the present values (those of count not 0) of such a frame,
// as the scan of its pixels finds them; false, both untouched, when none is
// present.
bool ExtremesOfValues(const float* values, const uint32_t* counts, uint32_t first, uint32_t last, float& min,
                      float& max);
void ComputeHistogramOfValues(const float* values, const uint32_t* counts, uint32_t first, uint32_t last,
                              uint64_t pixels, uint32_t* classCounts, float* classValues, bool useGivenRange,
                              double rangeMin, double rangeMax, uint16_t classes);

} // namespace qor
