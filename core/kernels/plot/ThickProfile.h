#pragma once

// Thick profile statistics: an area ROI reduced column by column (type 0)
// or row by row (any other type) to one statistic per column or row that
// holds ROI pixels: 0 Min, 1 Max, 2 Mean, 3 Sum, 4 Std. Dev. The values go
// to one list, the running positions 1, 2, 3 ... (no gaps where columns or
// rows hold no ROI pixel) to the other.
//
// One call:
// 1. Image form: both lists are cleared; a statistic outside 0-4 ends the
//    call there. Pixel-list form: a statistic outside 0-4 leaves both lists
//    as they were; otherwise they are cleared.
// 2. The counted pixels: image form, every pixel without a mask, else those
//    whose mask byte is not 0 (mask row y starts at mask + y x maskStride;
//    the image is width x height packed elements); pixel-list form, every
//    (value, index) pair whose index lies below width x height (the bin of
//    an index: index % width for columns, index / width for rows). Values
//    are widened to double (int64 rounded to nearest).
// 3. Per bin, in row-major pixel order: Min and Max take the first value
//    and then any value below (above) the one held, so a NaN never replaces
//    the value held and a NaN that arrives first stays; Mean and Sum add
//    the values; Std. Dev. adds them, turns the sum into the mean and then
//    sums d = v - mean and d x d in a second pass.
// 4. Output, bins in order, those without a counted pixel skipped: the
//    result as float and the position k = 1, 2, ... as float. Mean is sum /
//    n, Std. Dev. sqrt((sumD2 - sumD x sumD / n) / (n - 1)): NaN for a bin
//    of one pixel (0 / 0) and for a negative argument from rounding.
//
// Width or height 0 gives empty lists; so does width 0 in the pixel-list
// form. Instances for the element types 0-6, 8 and 9; the typed entry does
// nothing for any other code (both lists keep what they held).
//
// ScaleThickProfilePositions turns the positions of a profile with a
// spatial calibration into distances: with the pixel size distance x
// fieldOfView (the horizontal field of view's value for columns, the
// vertical one's for rows), entry i of n becomes
// i x n x distance x fieldOfView / (n - 1), in double, so the positions run
// from 0 to the width of the profiled region; a profile of a single column
// or row gets 0 (not 0 / 0).

#include "core/pixels/ElementType.h"

#include <cstdint>
#include <vector>

namespace qor {

template <class T>
void ComputeThickProfile(const T* data, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                         std::vector<float>* values, std::vector<float>* positions, int32_t type, int32_t statistic);

void ComputeThickProfileFromPixels(const float* values, const uint32_t* pixelIndices, uint32_t count, uint32_t width,
                                   uint32_t height, std::vector<float>* valueList, std::vector<float>* positions,
                                   int32_t type, int32_t statistic);

void ComputeThickProfileTyped(const TypedPointer& data, uint32_t width, uint32_t height, const uint8_t* mask,
                              uint32_t maskStride, std::vector<float>* values, std::vector<float>* positions,
                              int32_t type, int32_t statistic);

void ScaleThickProfilePositions(std::vector<float>* positions, double distance, double fieldOfView);

} // namespace qor
