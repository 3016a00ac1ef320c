/*
 * Picks the statistics kernel for an element type known only at run time, and gathers similar
 * statistics from values fed one at a time. The dispatchers settle view sizes and types; null
 * pointers and short mask strides are left to the kernels. The accumulator works directly in the
 * caller's record, so between Reset and Finish that record holds partial results. Both routes end
 * in FinishMoments.
 */
#include "core/roi/Stats.h"

#include "core/roi/StatsBody.h"

namespace qor::reduce {

using namespace roistats;

void ComputeImageStats(CStats& stats, const TypedImageView& image, const TypedImageView& mask,
                       const TypedImageView& flags)
{
  if (mask.width != 0 && mask.height != 0 && mask.planes != 0 &&
      (mask.width != image.width || mask.height != image.height))
    return;
  // Must precede the narrowing casts: a width of 2^32 would otherwise become 0.
  if (image.width > UINT32_MAX || image.height > UINT32_MAX || mask.stride > UINT32_MAX)
    return;
  const uint32_t width = uint32_t(image.width);
  const uint32_t height = uint32_t(image.height);
  const auto* maskData = static_cast<const uint8_t*>(mask.data);
  const auto* flagData = static_cast<const uint8_t*>(flags.data);
  const uint32_t maskStride = uint32_t(mask.stride);
  VisitNumericElementType(image.type, [&]<class T>(std::type_identity<T>) {
    // The uint64_t branch is dropped at compile time, so such an image leaves the record
    // unchanged.
    if constexpr (!std::is_same_v<T, uint64_t>)
      ImageStatsKernel<T>(stats, static_cast<const T*>(image.data), width, height, maskData, maskStride, flagData);
  });
}

void ComputePixelListStats(CStats& stats, const TypedImageView& pixelValues, const uint8_t* pixelFlags,
                           const uint32_t* pixelIndices, uint32_t count, const TypedImageView& flagImage,
                           uint16_t width, uint16_t height)
{
  const auto* flagData = static_cast<const uint8_t*>(flagImage.data);
  // The kernel excludes entries by flagData at their linear index; pixelFlags only feed the
  // record's flag fields.
  VisitNumericElementType(pixelValues.type, [&]<class T>(std::type_identity<T>) {
    if constexpr (!std::is_same_v<T, uint64_t>)
      PixelListStatsKernel<T>(stats, static_cast<const T*>(pixelValues.data), pixelFlags, pixelIndices, count, flagData,
                              width, height);
  });
}

// ---------------------------------------------------------------------------

void CStatsAccumulator::Reset()
{
  CStats& s = *m_stats;
  s.sum = 0.0;
  m_sumSquares = 0.0;
  s.numPixels = 0;
  s.flags = s.minFlags = s.maxFlags = 0;
  s.rawMinIndex = s.rawMaxIndex = -1;
  m_index = 0;
}

void CStatsAccumulator::Add(double value, uint8_t flag, int32_t x, int32_t y)
{
  CStats& s = *m_stats;
  const CPoint at(x, y);
  // m_index counts every Add, numPixels only the included ones, so each set of extremes starts at
  // its own first value. Fed 9 (flag 0x08), 7, 3: the raw maximum is 9 at 0, the included one 7 at
  // 1.
  if (m_index == 0) {
    s.rawMinValue = s.rawMaxValue = value;
    s.rawMinIndex = s.rawMaxIndex = 0;
    s.rawMinPos = s.rawMaxPos = at;
    s.topLeft = s.bottomRight = at;
  } else {
    if (value < s.rawMinValue) {
      s.rawMinValue = value;
      s.rawMinIndex = int32_t(m_index);
      s.rawMinPos = at;
    }
    if (value > s.rawMaxValue) {
      s.rawMaxValue = value;
      s.rawMaxIndex = int32_t(m_index);
      s.rawMaxPos = at;
    }
    // Runs before the flag test, so excluded pixels widen the box too.
    s.topLeft = CPoint(std::min(s.topLeft.x, x), std::min(s.topLeft.y, y));
    s.bottomRight = CPoint(std::max(s.bottomRight.x, x), std::max(s.bottomRight.y, y));
  }
  if ((flag & kStatsExcludeFlags) == 0) {
    s.flags |= flag;
    if (s.numPixels == 0) {
      s.minValue = s.maxValue = value;
      s.minIndex = s.maxIndex = int32_t(m_index);
      s.minPos = s.maxPos = at;
      s.minFlags = s.maxFlags = flag;
    } else {
      if (value > s.maxValue) {
        s.maxValue = value;
        s.maxIndex = int32_t(m_index);
        s.maxPos = at;
        s.maxFlags = flag;
      }
      if (value < s.minValue) {
        s.minValue = value;
        s.minIndex = int32_t(m_index);
        s.minPos = at;
        s.minFlags = flag;
      }
    }
    s.sum += value;
    m_sumSquares += value * value;
    ++s.numPixels;
  }
  ++m_index;
}

void CStatsAccumulator::Finish()
{
  CStats& s = *m_stats;
  // Without an included pixel the size is 0, even if excluded ones moved the corners. Corners are
  // inclusive: x from 3 to 7 gives 5.
  if (s.numPixels > 0) {
    s.boxWidth = int32_t(uint32_t(s.bottomRight.x) - uint32_t(s.topLeft.x) + 1u);
    s.boxHeight = int32_t(uint32_t(s.bottomRight.y) - uint32_t(s.topLeft.y) + 1u);
  } else {
    s.boxWidth = s.boxHeight = 0;
  }
  // Values 2 and 4 give sum 6, squares 20, mean 3 and variance 20 / 2 - 9 = 1. With numPixels 0
  // the mean keeps its earlier value.
  FinishMoments(s, m_sumSquares);
}

} // namespace qor::reduce
