#include "core/kernels/plot/Histogram.h"

#include "core/pixels/MinMax.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace qor {

namespace {

// The class of a quotient: NaN and quotients below 1 give 0, quotients at
// or above the last class give the last, the others are truncated.
template <class F>
inline uint32_t ClassOf(F quotient, uint32_t lastClass)
{
  if (!(quotient >= F(1)))
    return 0;
  if (quotient >= static_cast<F>(lastClass))
    return lastClass;
  return static_cast<uint32_t>(quotient);
}

// Pixels below which one task counts the whole image, and the most chunks
// an image is split into (each with its own counts).
constexpr uint64_t kParallelPixels = 1u << 18;
constexpr uint32_t kMaxChunks = 32;
// Classes above which the per-chunk counts cost more than they save.
constexpr uint32_t kMaxParallelClasses = 4096;

} // namespace

template <class T>
void ComputeHistogram(const T* data, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                      uint32_t* counts, float* classValues, bool useGivenRange, double rangeMin, double rangeMax,
                      uint16_t classes)
{
  const uint64_t pixels = uint64_t(width) * height;
  if (classes == 0 || pixels > UINT32_MAX)
    return;
  const auto maskRow = [&](uint32_t y) { return mask + std::size_t(y) * maskStride; };

  // 1. Counted pixels and range.
  uint32_t counted = 0;
  float min = 0.0f;
  float max = 0.0f;
  if (useGivenRange) {
    min = static_cast<float>(rangeMin);
    max = static_cast<float>(rangeMax);
  }
  if (!mask) {
    counted = static_cast<uint32_t>(pixels);
    if (!useGivenRange && counted != 0)
      GetMinMax<T, float>(data, counted, &min, &max);
  } else {
    bool first = true;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* m = maskRow(y);
      const T* row = data + std::size_t(y) * width;
      for (uint32_t x = 0; x < width; ++x) {
        if (m[x] == 0)
          continue;
        ++counted;
        if (useGivenRange)
          continue;
        const float v = static_cast<float>(row[x]);
        if (first) {
          min = max = v;
          first = false;
        } else {
          if (v < min)
            min = v;
          if (v > max)
            max = v;
        }
      }
    }
  }
  // 2. Nothing counted: no class holds a pixel.
  if (counted == 0) {
    std::fill(counts, counts + classes, 0u);
    return;
  }
  // 3. and 4.
  const float w = (max - min) / static_cast<float>(classes);
  for (uint32_t j = 0; j < classes; ++j) {
    counts[j] = 0;
    classValues[j] = static_cast<float>(j) * w + min + w * 0.5f;
  }
  if (w == 0.0f) {
    std::fill(counts, counts + classes, counted);
    return;
  }
  // 5.
  const uint32_t lastClass = classes - 1u;
  const auto classOf = [min, w, lastClass](T v) {
    if constexpr (std::is_same_v<T, double>)
      return ClassOf((v - static_cast<double>(min)) / static_cast<double>(w), lastClass);
    else
      return ClassOf((static_cast<float>(v) - min) / w, lastClass);
  };
  const auto countRows = [&](uint32_t y0, uint32_t y1, uint32_t* into) {
    for (uint32_t y = y0; y < y1; ++y) {
      const T* row = data + std::size_t(y) * width;
      if (mask) {
        const uint8_t* m = maskRow(y);
        for (uint32_t x = 0; x < width; ++x)
          if (m[x] != 0)
            ++into[classOf(row[x])];
      } else {
        for (uint32_t x = 0; x < width; ++x)
          ++into[classOf(row[x])];
      }
    }
  };
  if (pixels < kParallelPixels || classes > kMaxParallelClasses || height < 2) {
    countRows(0, height, counts);
    return;
  }
  const uint32_t chunks = std::min<uint32_t>(kMaxChunks, height);
  std::vector<uint32_t> partial(std::size_t(chunks) * classes, 0u);
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, chunks, 1), [&](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t c = r.begin(); c != r.end(); ++c)
      countRows(uint32_t(uint64_t(height) * c / chunks), uint32_t(uint64_t(height) * (c + 1) / chunks),
                partial.data() + std::size_t(c) * classes);
  });
  for (uint32_t c = 0; c < chunks; ++c)
    for (uint32_t j = 0; j < classes; ++j)
      counts[j] += partial[std::size_t(c) * classes + j];
}

void ComputeHistogramTyped(const TypedPointer& data, uint32_t width, uint32_t height, const uint8_t* mask,
                           uint32_t maskStride, uint32_t* counts, float* classValues, bool useGivenRange,
                           double rangeMin, double rangeMax, uint16_t classes)
{
  VisitNumericElementType(data.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      ComputeHistogram<T>(static_cast<const T*>(data.data), width, height, mask, maskStride, counts, classValues,
                          useGivenRange, rangeMin, rangeMax, classes);
  });
}

#define QOR_HISTOGRAM(T)                                                                                              \
  template void ComputeHistogram<T>(const T*, uint32_t, uint32_t, const uint8_t*, uint32_t, uint32_t*, float*, bool, \
                                    double, double, uint16_t);
QOR_HISTOGRAM(int8_t)
QOR_HISTOGRAM(uint8_t)
QOR_HISTOGRAM(int16_t)
QOR_HISTOGRAM(uint16_t)
QOR_HISTOGRAM(int32_t)
QOR_HISTOGRAM(uint32_t)
QOR_HISTOGRAM(int64_t)
QOR_HISTOGRAM(float)
QOR_HISTOGRAM(double)
#undef QOR_HISTOGRAM

} // namespace qor
