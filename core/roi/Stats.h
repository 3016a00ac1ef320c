#pragma once

// Statistics of one region of a typed image: pixel count, sum, mean,
// population variance and standard deviation, the extremes with their pixel,
// their place in the input and their flag byte (over the included pixels and
// over every pixel of the region), the bounding box, its centre and the value
// there.
//
// A pixel of the region is included when its flag byte has neither 0x08 nor
// 0x10 set (segmented out above or below); the other flag bits only reach
// `flags`, `minFlags`, `maxFlags` and `centerFlags`. Values are converted to
// double before they are compared or summed; sums are one-pass and in input
// order, the extremes keep the earliest pixel on ties (strict comparisons, so
// a leading NaN stays an extreme). A record is reused from frame to frame: a
// field an operation does not write keeps its value.

#include "core/base/Geometry.h"
#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::reduce {

// A position in single precision.
struct SPointF
{
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(const SPointF&, const SPointF&) = default;
};

// The statistics record; all zeros when new. Positions are pixels (x, y).
struct CStats
{
  double mean = 0.0;
  double sum = 0.0;
  // Population variance (divisor numPixels), never below 0.
  double variance = 0.0;
  double stdDev = 0.0;
  double minValue = 0.0;
  double maxValue = 0.0;
  CPoint minPos;
  CPoint maxPos;
  // Places of the extremes in the input sequence: y x width + x for an
  // image, the entry number for a list, the Add number for the accumulator.
  int32_t minIndex = 0;
  int32_t maxIndex = 0;
  // Extremes over every pixel of the region, flag bytes ignored.
  double rawMinValue = 0.0;
  double rawMaxValue = 0.0;
  CPoint rawMinPos;
  CPoint rawMaxPos;
  int32_t rawMinIndex = 0;
  int32_t rawMaxIndex = 0;
  uint32_t numPixels = 0;
  // Set by the ROI statistics stage (field of view), never here.
  double area = 0.0;
  double length = 0.0;
  double intensity = 0.0;
  double centerValue = 0.0;
  bool fovValid = false;
  SPointF centerPos;
  double pixelArea = 0.0;
  // Bounding box, corners inclusive.
  CPoint topLeft;
  CPoint bottomRight;
  int32_t topLeftIndex = 0;
  int32_t bottomRightIndex = 0;
  int32_t boxWidth = 0;
  int32_t boxHeight = 0;
  uint8_t flags = 0;
  uint8_t minFlags = 0;
  uint8_t maxFlags = 0;
  uint8_t centerFlags = 0;
};

// The flag bits that exclude a pixel.
inline constexpr uint8_t kStatsExcludeFlags = 0x18;

// Statistics of a whole image, or of the pixels whose mask byte is not 0,
// with an optional flag image (one byte per pixel) that excludes pixels.
// Handles element types 0-6, 8 and 9; any other type, an image without
// pixels, a mask view whose width, height and planes are all non-zero but
// whose size is not the image's, or a mask whose row stride is below the
// image width leave the record unchanged. Image values and flag bytes are
// read as dense rows of width x height elements; only the mask is addressed
// with its own stride. A view with a null data pointer stands for no mask or
// no flag image.
void ComputeImageStats(CStats& stats, const TypedImageView& image, const TypedImageView& mask,
                       const TypedImageView& flags);

// Statistics of a list of pixels given by linear index (y x width + x), with
// one value (of the view's element type, count elements) and one flag byte
// per entry; `flagImage` holds the frame's flag bytes (width x height,
// addressed by linear index) or has a null data pointer. A width or height
// of 0, an index outside the image or an element type without an instance
// leave the record unchanged. Writes no centre value: the caller sets it
// from the ROI's centre samples.
void ComputePixelListStats(CStats& stats, const TypedImageView& pixelValues, const uint8_t* pixelFlags,
                           const uint32_t* pixelIndices, uint32_t count, const TypedImageView& flagImage,
                           uint16_t width, uint16_t height);

// The per-type kernels behind the two dispatchers, for T among int8, uint8,
// int16, uint16, int32, uint32, int64, float and double. `mask` (rows of
// maskStride bytes) and `flags` may be null.
template <class T>
void ImageStatsKernel(CStats& stats, const T* image, uint32_t width, uint32_t height, const uint8_t* mask,
                      uint32_t maskStride, const uint8_t* flags);
template <class T>
void PixelListStatsKernel(CStats& stats, const T* values, const uint8_t* pixelFlags, const uint32_t* pixelIndices,
                          uint32_t count, const uint8_t* flagImage, uint16_t width, uint16_t height);

// Statistics of values fed one at a time, in input order: construct on the
// record, Reset, Add every value with its flag byte and pixel, Finish.
// Finish writes the moments, boxWidth/boxHeight and centerPos; it leaves
// topLeftIndex, bottomRightIndex, centerValue and centerFlags as they were.
class CStatsAccumulator
{
public:
  explicit CStatsAccumulator(CStats* stats) : m_stats(stats) {}

  void Reset();
  void Add(double value, uint8_t flag, int32_t x, int32_t y);
  void Finish();

private:
  CStats* m_stats;
  double m_sumSquares = 0.0;
  uint32_t m_index = 0; // number of the next Add
};

} // namespace qor::reduce
