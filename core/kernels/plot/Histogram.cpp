#include "core/kernels/plot/Histogram.h"

#include "core/pixels/MinMax.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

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
// Classes up to which a run of pixels is counted into four sets (pixel k of
// a block in set k & 3, so that runs of one class do not wait on each
// other's increments), and pixels whose classes are found at once.
constexpr uint32_t kSetClasses = 1024;
constexpr uint32_t kBlock = 256;

// The class of a value: in float (the double instance: the value in
// double, min and w widened).
template <class T>
inline uint32_t ClassOfValue(T v, float min, float w, uint32_t lastClass)
{
  if constexpr (std::is_same_v<T, double>)
    return ClassOf((v - static_cast<double>(min)) / static_cast<double>(w), lastClass);
  else
    return ClassOf((static_cast<float>(v) - min) / w, lastClass);
}

// The types whose classes have packed AVX2 forms: their conversion to float
// (double for double) in lanes is the scalar one.
template <class T>
inline constexpr bool kPackedClasses = std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                       std::is_same_v<T, int32_t> || (std::is_integral_v<T> && sizeof(T) <= 2);

// The classes of count values (ClassOfValue per element), eight (four for
// double) at a time: the quotient in lanes with the scalar operations in
// their order, then the same selects.
template <class T>
QOR_SIMD_INLINE void ClassesPacked(const T* v, uint32_t count, float min, float w, uint32_t lastClass, uint32_t* out)
{
  using namespace simd;
  uint32_t i = 0;
  if constexpr (std::is_same_v<T, double>) {
    using VD = TVec<double, 4>;
    using VI = TVec<int32_t, 4>;
    const VD vmin = Splat<double, 4>(static_cast<double>(min));
    const VD vw = Splat<double, 4>(static_cast<double>(w));
    const VD one = Splat<double, 4>(1.0);
    const VD last = Splat<double, 4>(static_cast<double>(lastClass));
    const VI lastI = Splat<int32_t, 4>(int32_t(lastClass));
    for (; i + 4 <= count; i += 4) {
      const VD q = (Load<double, 4>(v + i) - vmin) / vw;
      VI t;
      SIsaAvx2::TruncI32(q, t);
      const VI atLeastOne = __builtin_convertvector(q >= one, VI);
      const VI atLast = __builtin_convertvector(q >= last, VI);
      const VI c = atLeastOne & (atLast ? lastI : t);
      Store<int32_t, 4>(out + i, c);
    }
  } else {
    using VF = TVec<float, 8>;
    using VI = TVec<int32_t, 8>;
    const VF vmin = Splat<float, 8>(min);
    const VF vw = Splat<float, 8>(w);
    const VF one = Splat<float, 8>(1.0f);
    const VF last = Splat<float, 8>(static_cast<float>(lastClass));
    const VI lastI = Splat<int32_t, 8>(int32_t(lastClass));
    for (; i + 8 <= count; i += 8) {
      VF f;
      if constexpr (std::is_same_v<T, float>) {
        f = Load<float, 8>(v + i);
      } else if constexpr (std::is_same_v<T, int32_t>) {
        f = __builtin_convertvector(Load<int32_t, 8>(v + i), VF);
      } else {
        VI wide;
        SIsaAvx2::WidenToI32(Load<T, 8>(v + i), wide);
        f = __builtin_convertvector(wide, VF);
      }
      const VF q = (f - vmin) / vw;
      VI t;
      SIsaAvx2::TruncI32(q, t);
      const VI c = (q >= one) & ((q >= last) ? lastI : t);
      Store<int32_t, 8>(out + i, c);
    }
  }
  for (; i < count; ++i)
    out[i] = ClassOfValue(v[i], min, w, lastClass);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void ClassesAvx2(const T* v, uint32_t count, float min, float w, uint32_t lastClass,
                                             uint32_t* out)
{
  ClassesPacked(v, count, min, w, lastClass, out);
}

// Adds the classes of rows [y0, y1) (mask bytes not 0 only, with a mask)
// to counts: into local sets first, added to counts at the end (atomically
// when `shared`, as parallel chunks do; integer sums, so the order does not
// matter).
template <class T>
void CountRows(const T* data, uint32_t width, uint32_t y0, uint32_t y1, const uint8_t* mask, uint32_t maskStride,
               float min, float w, uint32_t classes, uint32_t* counts, bool shared, bool packed)
{
  const uint32_t lastClass = classes - 1u;
  const bool sets = classes <= kSetClasses;
  const uint32_t setCount = sets ? 4u : 1u;
  uint32_t local[4 * kSetClasses];
  std::memset(local, 0, sizeof(uint32_t) * setCount * classes);
  uint32_t block[kBlock];
  for (uint32_t y = y0; y < y1; ++y) {
    const T* row = data + std::size_t(y) * width;
    if (mask) {
      const uint8_t* m = mask + std::size_t(y) * maskStride;
      for (uint32_t x = 0; x < width; ++x)
        if (m[x] != 0)
          ++local[ClassOfValue(row[x], min, w, lastClass)];
      continue;
    }
    for (uint32_t x = 0; x < width; x += kBlock) {
      const uint32_t count = std::min(kBlock, width - x);
      if constexpr (kPackedClasses<T>) {
        if (packed) {
          ClassesAvx2(row + x, count, min, w, lastClass, block);
        } else {
          for (uint32_t k = 0; k < count; ++k)
            block[k] = ClassOfValue(row[x + k], min, w, lastClass);
        }
      } else {
        for (uint32_t k = 0; k < count; ++k)
          block[k] = ClassOfValue(row[x + k], min, w, lastClass);
      }
      if (sets) {
        uint32_t k = 0;
        for (; k + 4 <= count; k += 4) {
          ++local[block[k]];
          ++local[classes + block[k + 1]];
          ++local[2 * classes + block[k + 2]];
          ++local[3 * classes + block[k + 3]];
        }
        for (; k < count; ++k)
          ++local[block[k]];
      } else {
        for (uint32_t k = 0; k < count; ++k)
          ++local[block[k]];
      }
    }
  }
  for (uint32_t j = 0; j < classes; ++j) {
    uint32_t sum = local[j];
    if (sets)
      sum += local[classes + j] + local[2 * classes + j] + local[3 * classes + j];
    if (sum == 0)
      continue;
    if (shared)
      std::atomic_ref<uint32_t>(counts[j]).fetch_add(sum, std::memory_order_relaxed);
    else
      counts[j] += sum;
  }
}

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
  const bool packed = simd::GetLevel() == simd::ELevel::Avx2;
  if (classes > kMaxParallelClasses) {
    // Too many classes for counts of its own per chunk: one pass.
    const uint32_t lastClass = classes - 1u;
    for (uint32_t y = 0; y < height; ++y) {
      const T* row = data + std::size_t(y) * width;
      const uint8_t* m = mask ? maskRow(y) : nullptr;
      for (uint32_t x = 0; x < width; ++x)
        if (!m || m[x] != 0)
          ++counts[ClassOfValue(row[x], min, w, lastClass)];
    }
    return;
  }
  if (pixels < kParallelPixels || height < 2) {
    CountRows(data, width, 0, height, mask, maskStride, min, w, classes, counts, false, packed);
    return;
  }
  const uint32_t chunks = std::min<uint32_t>(kMaxChunks, height);
  static CParallelChoice choice;
  choice.Run(chunks, pixels, [&](uint64_t first, uint64_t last) {
    for (uint32_t c = uint32_t(first); c != uint32_t(last); ++c)
      CountRows(data, width, uint32_t(uint64_t(height) * c / chunks), uint32_t(uint64_t(height) * (c + 1) / chunks),
                mask, maskStride, min, w, classes, counts, true, packed);
  });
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

bool ExtremesOfValues(const float* values, const uint32_t* counts, uint32_t first, uint32_t last, float& min,
                      float& max)
{
  bool found = false;
  for (uint32_t r = first; r <= last && first <= last; ++r) {
    if (counts[r] == 0)
      continue;
    const float v = values[r];
    if (!found) {
      min = max = v;
      found = true;
    } else {
      max = v > max ? v : max;
      min = v < min ? v : min;
    }
  }
  return found;
}

void ComputeHistogramOfValues(const float* values, const uint32_t* counts, uint32_t first, uint32_t last,
                              uint64_t pixels, uint32_t* classCounts, float* classValues, bool useGivenRange,
                              double rangeMin, double rangeMax, uint16_t classes)
{
  if (classes == 0 || pixels > UINT32_MAX)
    return;
  const uint32_t counted = static_cast<uint32_t>(pixels);
  float min = 0.0f;
  float max = 0.0f;
  if (useGivenRange) {
    min = static_cast<float>(rangeMin);
    max = static_cast<float>(rangeMax);
  } else {
    ExtremesOfValues(values, counts, first, last, min, max);
  }
  if (counted == 0) {
    std::fill(classCounts, classCounts + classes, 0u);
    return;
  }
  const float w = (max - min) / static_cast<float>(classes);
  for (uint32_t j = 0; j < classes; ++j) {
    classCounts[j] = 0;
    classValues[j] = static_cast<float>(j) * w + min + w * 0.5f;
  }
  if (w == 0.0f) {
    std::fill(classCounts, classCounts + classes, counted);
    return;
  }
  const uint32_t lastClass = classes - 1u;
  for (uint32_t r = first; r <= last && first <= last; ++r)
    if (counts[r] != 0)
      classCounts[ClassOfValue(values[r], min, w, lastClass)] += counts[r];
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
