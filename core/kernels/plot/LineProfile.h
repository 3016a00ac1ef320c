#pragma once

// Line profile sampling: the values met along a line or multi-line ROI, one
// per pixel point of its rasterised segments, with a position per value:
// the ordinals 1, 2, 3 ... or, with a spatial calibration, the distance in
// centimetres from the start of the line.
//
// Inputs: the points in drawing order (x then y), and one count per segment
// (consecutive vertex pair): the points that segment contributed. The first
// segment's count includes its start point, a later one leaves out the
// joint it shares with the one before, and a segment wholly outside the
// image contributes 0 points; so the counts add up to the point count.
//
// One call:
// 1. values is cleared; with no point the call ends.
// 2. Every point is sampled in order:
//    - image form: element y x width + x when x < width and y < height as
//      unsigned numbers (a negative coordinate fails), converted to float
//      (integers rounded to nearest, double rounded); 0 otherwise;
//    - pixel-list form: the ROI value at the first position whose pixel
//      index is y x width + x; 0 when no index is that, and 0 for a point
//      outside the width (such a point would otherwise alias a pixel of
//      another row). The lookup goes through an index built once per call.
// 3. positions gets exactly one entry per value. Without a calibration
//    (lengthValid false), or when the segment counts do not add up to the
//    point count, they are 1, 2, 3 ... Otherwise per segment, with n its
//    count, start the point where the previous segment's measurement ended
//    (0 first) and end = start + n - 1:
//    X = |x(end) - x(start)| + 1 and Y = |y(end) - y(start)| + 1, each
//    rounded to float and 0 when <= 1.00001 (a run within one column has no
//    x extent); L = sqrt((X sx)^2 + (Y sy)^2) with sx = secondScale x
//    distance and sy = firstScale x distance (the horizontal extent goes
//    with the vertical field of view's value and the reverse, as the ROI
//    length statistic pairs them); point i of the segment gets
//    float((L / n) i + sum); then sum += L and start = end.
//    A segment measures the same in either direction, and a segment of
//    count 0 adds neither positions nor length.
//
// Instances for the element types 0-6, 8 and 9; the typed entry does
// nothing for any other code (both lists keep what they held).

#include "core/base/Geometry.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <vector>

namespace qor {

template <class T>
void SampleLineProfile(const T* data, uint32_t width, uint32_t height, const CPoint* points, uint32_t pointCount,
                       const uint32_t* segmentCounts, uint32_t segmentCount, std::vector<float>* values,
                       std::vector<float>* positions, bool lengthValid, double firstScale, double secondScale,
                       double distance);

void SampleLineProfileFromPixels(const float* roiValues, const uint32_t* pixelIndices, uint32_t count, uint32_t width,
                                 const CPoint* points, uint32_t pointCount, const uint32_t* segmentCounts,
                                 uint32_t segmentCount, std::vector<float>* values, std::vector<float>* positions,
                                 bool lengthValid, double firstScale, double secondScale, double distance);

void SampleLineProfileTyped(const TypedPointer& data, uint32_t width, uint32_t height, const CPoint* points,
                            uint32_t pointCount, const uint32_t* segmentCounts, uint32_t segmentCount,
                            std::vector<float>* values, std::vector<float>* positions, bool lengthValid,
                            double firstScale, double secondScale, double distance);

} // namespace qor
