#include "core/roi/Stats.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using simd::TVec;

// Below 2^53 every integer is a double, so a sum of integers whose partial
// sums all stay below it is the same whatever the order of the additions.
constexpr double kExactIntegerLimit = 9007199254740992.0;

template <class T>
QOR_SIMD_INLINE double ValueAt(const T* values, uint64_t i)
{
  return static_cast<double>(simd::LoadElement<T>(values, i));
}

// What a scan has found so far. Places are linear pixel indices (images) or
// entry numbers (lists).
struct SScan
{
  bool anyRaw = false;
  double rawMin = 0.0;
  double rawMax = 0.0;
  uint64_t rawMinAt = 0;
  uint64_t rawMaxAt = 0;

  bool anyIncluded = false;
  double min = 0.0;
  double max = 0.0;
  uint64_t minAt = 0;
  uint64_t maxAt = 0;
  uint8_t minFlag = 0;
  uint8_t maxFlag = 0;

  uint64_t count = 0;
  double sum = 0.0;
  double sumSquares = 0.0;
  uint8_t flags = 0;

  bool anyBox = false;
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  // The first value seen sets an extreme; later ones replace it only when
  // strictly beyond it, so ties (and a leading NaN) keep the earliest.
  QOR_SIMD_INLINE void AddRaw(double v, uint64_t at)
  {
    if (!anyRaw) {
      anyRaw = true;
      rawMin = rawMax = v;
      rawMinAt = rawMaxAt = at;
      return;
    }
    if (v < rawMin) {
      rawMin = v;
      rawMinAt = at;
    }
    if (v > rawMax) {
      rawMax = v;
      rawMaxAt = at;
    }
  }

  QOR_SIMD_INLINE void AddIncluded(double v, uint64_t at, uint8_t flag)
  {
    flags |= flag;
    if (!anyIncluded) {
      anyIncluded = true;
      min = max = v;
      minAt = maxAt = at;
      minFlag = maxFlag = flag;
    } else {
      if (v < min) {
        min = v;
        minAt = at;
        minFlag = flag;
      }
      if (v > max) {
        max = v;
        maxAt = at;
        maxFlag = flag;
      }
    }
    sum += v;
    sumSquares += v * v;
    ++count;
  }

  QOR_SIMD_INLINE void AddToBox(int64_t x, int64_t y)
  {
    if (!anyBox) {
      anyBox = true;
      left = right = x;
      top = bottom = y;
      return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

// One row of an image in input order, element by element: the reference
// arithmetic. Raw extremes are tracked only with a flag image (without one
// they are copies of the included extremes), the box only with a mask.
template <class T, bool kMask, bool kFlags>
void ScanRowScalar(SScan& s, const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t width, uint32_t y,
                   uint64_t rowStart)
{
  for (uint32_t x = 0; x < width; ++x) {
    if constexpr (kMask) {
      if (maskRow[x] == 0)
        continue;
      s.AddToBox(x, y);
    }
    const double v = ValueAt(row, x);
    uint8_t flag = 0;
    if constexpr (kFlags) {
      s.AddRaw(v, rowStart + x);
      flag = flagRow[x];
      if ((flag & kStatsExcludeFlags) != 0)
        continue;
    }
    s.AddIncluded(v, rowStart + x, flag);
  }
}

// ---------------------------------------------------------------------------
// Packed rows for the 8- and 16-bit integer types. Their values, sums of
// values and (per row) sums of squares are exact in int32 lanes and double
// lanes, so a row can be summed in any order; its result enters the running
// sums exactly as long as these stay below 2^53, which the driver checks
// before it takes a packed row. The extremes are found per lane, and the
// row is searched for the first pixel holding a new extreme.

template <class T>
inline constexpr bool kPackable = std::is_integral_v<T> &&
                                  sizeof(T) <= 2; // int8, uint8, int16, uint16 (all exact in int32)

// Widest row the packed path takes: the int32 lane sums of a row cannot overflow.
constexpr uint32_t kMaxPackedWidth = 65536;

struct SRowSummary
{
  bool anyMasked = false;
  int32_t rawMin = 0;
  int32_t rawMax = 0;
  int32_t firstX = 0; // first and last masked column
  int32_t lastX = 0;
  uint32_t count = 0; // included pixels
  int64_t sum = 0;
  double sumSquares = 0.0;
  int32_t min = 0;
  int32_t max = 0;
  uint8_t flags = 0;
};

template <class S, size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> LoadWidened(const S* p)
{
  return __builtin_convertvector(simd::Load<S, N>(p), TVec<int32_t, N>);
}

template <size_t N, size_t... I>
QOR_SIMD_INLINE TVec<int32_t, N / 2> LowHalf(const TVec<int32_t, N>& v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, I...);
}

template <size_t N, size_t... I>
QOR_SIMD_INLINE TVec<int32_t, N / 2> HighHalf(const TVec<int32_t, N>& v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (I + N / 2)...);
}

// Lane-wise a = min(a, b) and a = max(a, b).
template <class V>
QOR_SIMD_INLINE void KeepMin(V& a, const V& b)
{
  a = b < a ? b : a;
}

template <class V>
QOR_SIMD_INLINE void KeepMax(V& a, const V& b)
{
  a = b > a ? b : a;
}

template <class Isa, class T, bool kMask, bool kFlags>
QOR_SIMD_INLINE SRowSummary SummariseRow(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t width)
{
  constexpr size_t N = Isa::kBytes / sizeof(int32_t);
  using V = TVec<int32_t, N>;
  using D = TVec<double, N / 2>;
  constexpr int32_t kHigh = INT32_MAX;
  constexpr int32_t kLow = INT32_MIN;
  const V high = simd::Splat<int32_t, N>(kHigh);
  const V low = simd::Splat<int32_t, N>(kLow);
  const V zero = simd::Splat<int32_t, N>(0);
  const V exclude = simd::Splat<int32_t, N>(kStatsExcludeFlags);

  V rawMin = high, rawMax = low, min = high, max = low, colMin = high, colMax = low;
  V count = zero, sum = zero, flags = zero;
  D squares0 = simd::Splat<double, N / 2>(0.0), squares1 = squares0;
  V column;
  for (size_t i = 0; i < N; ++i)
    column[i] = int32_t(i);
  const V step = simd::Splat<int32_t, N>(int32_t(N));

  uint32_t x = 0;
  for (; x + N <= width; x += N, column += step) {
    const V v = LoadWidened<T, N>(row + x);
    V masked = ~zero;
    if constexpr (kMask)
      masked = LoadWidened<uint8_t, N>(maskRow + x) != zero;
    V included = masked;
    V flag = zero;
    if constexpr (kFlags) {
      flag = LoadWidened<uint8_t, N>(flagRow + x);
      included = masked & ((flag & exclude) == zero);
      KeepMin(rawMin, V(masked ? v : high));
      KeepMax(rawMax, V(masked ? v : low));
      flags |= included & flag;
    }
    if constexpr (kMask) {
      KeepMin(colMin, V(masked ? column : high));
      KeepMax(colMax, V(masked ? column : low));
    }
    KeepMin(min, V(included ? v : high));
    KeepMax(max, V(included ? v : low));
    count -= included;
    const V kept = included & v;
    sum += kept;
    const D lo = __builtin_convertvector(LowHalf<N>(kept, std::make_index_sequence<N / 2>{}), D);
    const D hi = __builtin_convertvector(HighHalf<N>(kept, std::make_index_sequence<N / 2>{}), D);
    squares0 += lo * lo;
    squares1 += hi * hi;
  }

  SRowSummary r;
  int32_t sRawMin = kHigh, sRawMax = kLow, sMin = kHigh, sMax = kLow, sColMin = kHigh, sColMax = kLow;
  uint32_t sCount = 0;
  int64_t sSum = 0;
  double sSquares = 0.0;
  uint8_t sFlags = 0;
  for (size_t i = 0; i < N; ++i) {
    sRawMin = std::min(sRawMin, rawMin[i]);
    sRawMax = std::max(sRawMax, rawMax[i]);
    sMin = std::min(sMin, min[i]);
    sMax = std::max(sMax, max[i]);
    sColMin = std::min(sColMin, colMin[i]);
    sColMax = std::max(sColMax, colMax[i]);
    sCount += uint32_t(count[i]);
    sSum += sum[i];
    sFlags |= uint8_t(flags[i]);
  }
  for (size_t i = 0; i < N / 2; ++i)
    sSquares += squares0[i] + squares1[i];

  // The columns that do not fill a vector.
  for (; x < width; ++x) {
    if constexpr (kMask) {
      if (maskRow[x] == 0)
        continue;
      sColMin = std::min(sColMin, int32_t(x));
      sColMax = std::max(sColMax, int32_t(x));
    }
    const int32_t v = row[x];
    if constexpr (kFlags) {
      sRawMin = std::min(sRawMin, v);
      sRawMax = std::max(sRawMax, v);
      if ((flagRow[x] & kStatsExcludeFlags) != 0)
        continue;
      sFlags |= flagRow[x];
    }
    sMin = std::min(sMin, v);
    sMax = std::max(sMax, v);
    ++sCount;
    sSum += v;
    sSquares += double(v) * double(v);
  }

  r.anyMasked = kMask ? sColMax >= 0 : width > 0;
  r.firstX = kMask ? sColMin : 0;
  r.lastX = kMask ? sColMax : int32_t(width) - 1;
  r.rawMin = sRawMin;
  r.rawMax = sRawMax;
  r.count = sCount;
  r.sum = sSum;
  r.sumSquares = sSquares;
  r.min = sMin;
  r.max = sMax;
  r.flags = sFlags;
  return r;
}

template <class T, bool kMask, bool kFlags>
QOR_FLATTEN SRowSummary SummariseRowSse2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t width)
{
  return SummariseRow<simd::SIsaSse2, T, kMask, kFlags>(row, maskRow, flagRow, width);
}

template <class T, bool kMask, bool kFlags>
QOR_TARGET_AVX2 QOR_FLATTEN SRowSummary SummariseRowAvx2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow,
                                                         uint32_t width)
{
  return SummariseRow<simd::SIsaAvx2, T, kMask, kFlags>(row, maskRow, flagRow, width);
}

// True when no byte of the row is set.
bool IsZeroRow(const uint8_t* bytes, uint32_t count)
{
  uint64_t any = 0;
  uint32_t i = 0;
  for (; i + 32 <= count; i += 32) {
    uint64_t words[4];
    std::memcpy(words, bytes + i, sizeof words);
    any |= words[0] | words[1] | words[2] | words[3];
    if (any != 0)
      return false;
  }
  for (; i < count; ++i)
    any |= bytes[i];
  return any == 0;
}

// The first column of the row whose pixel takes part (masked, or included
// when `included` is set) and holds the value.
template <class T, bool kMask, bool kFlags>
uint32_t FirstColumnWith(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t width, int32_t value,
                         bool included)
{
  for (uint32_t x = 0; x < width; ++x) {
    if constexpr (kMask) {
      if (maskRow[x] == 0)
        continue;
    }
    if constexpr (kFlags) {
      if (included && (flagRow[x] & kStatsExcludeFlags) != 0)
        continue;
    }
    if (int32_t(row[x]) == value)
      return x;
  }
  return 0; // not reached: the value came from this row
}

// Folds a packed row into the scan; the same result as ScanRowScalar.
template <class T, bool kMask, bool kFlags>
void MergeRow(SScan& s, const SRowSummary& r, const T* row, const uint8_t* maskRow, const uint8_t* flagRow,
              uint32_t width, uint32_t y, uint64_t rowStart)
{
  if (!r.anyMasked)
    return;
  if constexpr (kMask) {
    s.AddToBox(r.firstX, y);
    s.AddToBox(r.lastX, y);
  }
  if constexpr (kFlags) {
    const double rawMin = r.rawMin, rawMax = r.rawMax;
    const bool first = !s.anyRaw;
    if (first || rawMin < s.rawMin) {
      s.rawMin = rawMin;
      s.rawMinAt = rowStart + FirstColumnWith<T, kMask, kFlags>(row, maskRow, flagRow, width, r.rawMin, false);
    }
    if (first || rawMax > s.rawMax) {
      s.rawMax = rawMax;
      s.rawMaxAt = rowStart + FirstColumnWith<T, kMask, kFlags>(row, maskRow, flagRow, width, r.rawMax, false);
    }
    s.anyRaw = true;
  }
  if (r.count == 0)
    return;
  const double min = r.min, max = r.max;
  const bool first = !s.anyIncluded;
  if (first || min < s.min) {
    const uint32_t at = FirstColumnWith<T, kMask, kFlags>(row, maskRow, flagRow, width, r.min, true);
    s.min = min;
    s.minAt = rowStart + at;
    s.minFlag = kFlags ? flagRow[at] : 0;
  }
  if (first || max > s.max) {
    const uint32_t at = FirstColumnWith<T, kMask, kFlags>(row, maskRow, flagRow, width, r.max, true);
    s.max = max;
    s.maxAt = rowStart + at;
    s.maxFlag = kFlags ? flagRow[at] : 0;
  }
  s.anyIncluded = true;
  s.flags |= r.flags;
  s.count += r.count;
  s.sum += double(r.sum);
  s.sumSquares += r.sumSquares;
}

template <class T, bool kMask, bool kFlags>
void ScanImage(SScan& s, const T* image, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
               const uint8_t* flags)
{
  simd::ELevel level = simd::ELevel::None;
  if constexpr (kPackable<T>) {
    if (width >= 16 && width <= kMaxPackedWidth)
      level = simd::GetLevel();
  }
  // Bound of |sum| and the sum of squares so far; while both stay below 2^53
  // a packed row gives the very sums of the element loop.
  constexpr double kMaxMagnitude = std::is_integral_v<T> ? double(std::numeric_limits<T>::max()) + 1.0 : 0.0;
  double sumBound = 0.0;
  bool exact = true;

  for (uint32_t y = 0; y < height; ++y) {
    const uint64_t rowStart = uint64_t(y) * width;
    const T* row = image + rowStart;
    const uint8_t* maskRow = kMask ? mask + uint64_t(y) * maskStride : nullptr;
    const uint8_t* flagRow = kFlags ? flags + rowStart : nullptr;
    if constexpr (kMask) {
      if (IsZeroRow(maskRow, width))
        continue;
    }
    if (level != simd::ELevel::None && exact) {
      sumBound += kMaxMagnitude * width;
      const SRowSummary r = level == simd::ELevel::Avx2
                                ? SummariseRowAvx2<T, kMask, kFlags>(row, maskRow, flagRow, width)
                                : SummariseRowSse2<T, kMask, kFlags>(row, maskRow, flagRow, width);
      if (sumBound < kExactIntegerLimit && s.sumSquares + r.sumSquares < kExactIntegerLimit) {
        MergeRow<T, kMask, kFlags>(s, r, row, maskRow, flagRow, width, y, rowStart);
        continue;
      }
      exact = false;
    }
    ScanRowScalar<T, kMask, kFlags>(s, row, maskRow, flagRow, width, y, rowStart);
  }
}

CPoint PixelOf(uint64_t index, uint64_t width)
{
  return CPoint(int32_t(uint32_t(index % width)), int32_t(uint32_t(index / width)));
}

// y x width + x with the wrap of 32-bit arithmetic.
int32_t IndexOf(const CPoint& p, uint64_t width)
{
  return int32_t(uint32_t(uint64_t(int64_t(p.y)) * width + uint64_t(int64_t(p.x))));
}

// Moments from the one-pass sums (population form) and the box centre.
void FinishMoments(CStats& stats, double sumSquares)
{
  const uint32_t n = stats.numPixels;
  if (n > 0)
    stats.mean = stats.sum / n;
  if (n > 1) {
    stats.variance = sumSquares / n - stats.mean * stats.mean;
    // Rounding can leave the difference slightly below 0.
    if (stats.variance < 0.0)
      stats.variance = 0.0;
    stats.stdDev = std::sqrt(stats.variance);
  } else {
    stats.variance = 0.0;
    stats.stdDev = 0.0;
  }
  stats.centerPos.x = static_cast<float>(int64_t(stats.topLeft.x) + stats.bottomRight.x) * 0.5f;
  stats.centerPos.y = static_cast<float>(int64_t(stats.topLeft.y) + stats.bottomRight.y) * 0.5f;
}

void FinishBox(CStats& stats, uint64_t width)
{
  stats.topLeftIndex = IndexOf(stats.topLeft, width);
  stats.bottomRightIndex = IndexOf(stats.bottomRight, width);
  stats.boxWidth = int32_t(uint32_t(stats.bottomRight.x) - uint32_t(stats.topLeft.x) + 1u);
  stats.boxHeight = int32_t(uint32_t(stats.bottomRight.y) - uint32_t(stats.topLeft.y) + 1u);
}

int64_t ClampTo(double v, uint32_t size)
{
  // v is a float made of int32 sums, so it is finite and well inside int64.
  return std::clamp<int64_t>(int64_t(v), 0, int64_t(size) - 1);
}

// The value at the centre of the box: one, two or four pixels around it.
template <class T>
void FinishCenterValue(CStats& stats, const T* image, uint32_t width, uint32_t height, const uint8_t* flags)
{
  const int64_t x0 = ClampTo(std::floor(stats.centerPos.x), width);
  const int64_t x1 = ClampTo(std::ceil(stats.centerPos.x), width);
  const int64_t y0 = ClampTo(std::floor(stats.centerPos.y), height);
  const int64_t y1 = ClampTo(std::ceil(stats.centerPos.y), height);
  auto at = [&](int64_t x, int64_t y) { return uint64_t(y) * width + uint64_t(x); };
  auto flagAt = [&](int64_t x, int64_t y) { return flags != nullptr ? flags[at(x, y)] : uint8_t(0); };
  if (x0 == x1 && y0 == y1) {
    stats.centerValue = ValueAt(image, at(x0, y0));
    stats.centerFlags = flagAt(x0, y0);
  } else if (x0 == x1) {
    stats.centerValue = (ValueAt(image, at(x0, y0)) + ValueAt(image, at(x0, y1))) * 0.5;
    stats.centerFlags = flagAt(x0, y0) | flagAt(x0, y1);
  } else {
    stats.centerValue = (ValueAt(image, at(x0, y0)) + ValueAt(image, at(x1, y0)) + ValueAt(image, at(x0, y1)) +
                         ValueAt(image, at(x1, y1))) *
                        0.25;
    stats.centerFlags = flagAt(x0, y0) | flagAt(x1, y0) | flagAt(x0, y1) | flagAt(x1, y1);
  }
}

template <class T, bool kMask, bool kFlags>
void ImageStats(CStats& stats, const T* image, uint32_t width, uint32_t height, const uint8_t* mask,
                uint32_t maskStride, const uint8_t* flags)
{
  SScan s;
  ScanImage<T, kMask, kFlags>(s, image, width, height, mask, maskStride, flags);

  stats.sum = s.sum;
  stats.flags = s.flags;
  stats.minFlags = s.minFlag;
  stats.maxFlags = s.maxFlag;
  stats.centerFlags = 0;

  if constexpr (kMask) {
    // The box of the masked pixels; without any it keeps its place.
    if (s.anyBox) {
      stats.topLeft = CPoint(int32_t(s.left), int32_t(s.top));
      stats.bottomRight = CPoint(int32_t(s.right), int32_t(s.bottom));
    }
    stats.numPixels = uint32_t(s.count);
    if (s.anyIncluded) {
      stats.minValue = s.min;
      stats.maxValue = s.max;
      stats.minPos = PixelOf(s.minAt, width);
      stats.maxPos = PixelOf(s.maxAt, width);
    } else {
      stats.minValue = stats.maxValue = 0.0;
    }
    if constexpr (kFlags) {
      if (s.anyRaw) {
        stats.rawMinValue = s.rawMin;
        stats.rawMaxValue = s.rawMax;
        stats.rawMinPos = PixelOf(s.rawMinAt, width);
        stats.rawMaxPos = PixelOf(s.rawMaxAt, width);
      }
    } else {
      stats.rawMinValue = stats.minValue;
      stats.rawMaxValue = stats.maxValue;
      stats.rawMinPos = stats.minPos;
      stats.rawMaxPos = stats.maxPos;
    }
    stats.minIndex = IndexOf(stats.minPos, width);
    stats.maxIndex = IndexOf(stats.maxPos, width);
    stats.rawMinIndex = IndexOf(stats.rawMinPos, width);
    stats.rawMaxIndex = IndexOf(stats.rawMaxPos, width);
  } else {
    stats.topLeft = CPoint(0, 0);
    stats.bottomRight = CPoint(int32_t(width - 1), int32_t(height - 1));
    stats.numPixels = uint32_t(s.count);
    if (s.anyIncluded) {
      stats.minValue = s.min;
      stats.maxValue = s.max;
      stats.minIndex = int32_t(uint32_t(s.minAt));
      stats.maxIndex = int32_t(uint32_t(s.maxAt));
      stats.minPos = PixelOf(s.minAt, width);
      stats.maxPos = PixelOf(s.maxAt, width);
    }
    if constexpr (kFlags) {
      stats.rawMinValue = s.rawMin;
      stats.rawMaxValue = s.rawMax;
      stats.rawMinIndex = int32_t(uint32_t(s.rawMinAt));
      stats.rawMaxIndex = int32_t(uint32_t(s.rawMaxAt));
      stats.rawMinPos = PixelOf(s.rawMinAt, width);
      stats.rawMaxPos = PixelOf(s.rawMaxAt, width);
    } else {
      stats.rawMinValue = stats.minValue;
      stats.rawMaxValue = stats.maxValue;
      stats.rawMinIndex = stats.minIndex;
      stats.rawMaxIndex = stats.maxIndex;
      stats.rawMinPos = stats.minPos;
      stats.rawMaxPos = stats.maxPos;
    }
  }

  FinishBox(stats, width);
  FinishMoments(stats, s.sumSquares);
  FinishCenterValue(stats, image, width, height, flags);
}

template <class T>
void PixelListStats(CStats& stats, const T* values, const uint8_t* pixelFlags, const uint32_t* indices, uint32_t count,
                    const uint8_t* flagImage, uint16_t width, uint16_t height)
{
  SScan s;
  for (uint32_t i = 0; i < count; ++i) {
    const double v = ValueAt(values, i);
    const uint8_t flag = pixelFlags != nullptr ? pixelFlags[i] : uint8_t(0);
    s.AddToBox(indices[i] % width, indices[i] / width);
    if (flagImage != nullptr) {
      s.AddRaw(v, i);
      if ((flagImage[indices[i]] & kStatsExcludeFlags) != 0)
        continue;
    }
    s.AddIncluded(v, i, flag);
  }

  stats.sum = s.sum;
  stats.flags = s.flags;
  stats.numPixels = uint32_t(s.count);
  if (s.anyIncluded) {
    stats.minValue = s.min;
    stats.maxValue = s.max;
    stats.minIndex = int32_t(s.minAt);
    stats.maxIndex = int32_t(s.maxAt);
    stats.minPos = PixelOf(indices[s.minAt], width);
    stats.maxPos = PixelOf(indices[s.maxAt], width);
  }
  stats.minFlags = s.minFlag;
  stats.maxFlags = s.maxFlag;
  if (flagImage != nullptr) {
    if (s.anyRaw) {
      stats.rawMinValue = s.rawMin;
      stats.rawMaxValue = s.rawMax;
      stats.rawMinIndex = int32_t(s.rawMinAt);
      stats.rawMaxIndex = int32_t(s.rawMaxAt);
      stats.rawMinPos = PixelOf(indices[s.rawMinAt], width);
      stats.rawMaxPos = PixelOf(indices[s.rawMaxAt], width);
    }
  } else {
    stats.rawMinValue = stats.minValue;
    stats.rawMaxValue = stats.maxValue;
    stats.rawMinIndex = stats.minIndex;
    stats.rawMaxIndex = stats.maxIndex;
    stats.rawMinPos = stats.minPos;
    stats.rawMaxPos = stats.maxPos;
  }

  if (s.anyBox) {
    stats.topLeft = CPoint(int32_t(s.left), int32_t(s.top));
    stats.bottomRight = CPoint(int32_t(s.right), int32_t(s.bottom));
  } else {
    stats.topLeft = CPoint(0, 0);
    stats.bottomRight = CPoint(width - 1, height - 1);
  }
  FinishBox(stats, width);
  if (count == 0)
    stats.boxWidth = stats.boxHeight = 0;
  FinishMoments(stats, s.sumSquares);
}

} // namespace

template <class T>
void ImageStatsKernel(CStats& stats, const T* image, uint32_t width, uint32_t height, const uint8_t* mask,
                      uint32_t maskStride, const uint8_t* flags)
{
  // Without a pixel there is no centre to read; the record stays as it was.
  if (image == nullptr || width == 0 || height == 0 || (mask != nullptr && maskStride < width))
    return;
  if (mask != nullptr) {
    if (flags != nullptr)
      ImageStats<T, true, true>(stats, image, width, height, mask, maskStride, flags);
    else
      ImageStats<T, true, false>(stats, image, width, height, mask, maskStride, flags);
  } else {
    if (flags != nullptr)
      ImageStats<T, false, true>(stats, image, width, height, mask, maskStride, flags);
    else
      ImageStats<T, false, false>(stats, image, width, height, mask, maskStride, flags);
  }
}

template <class T>
void PixelListStatsKernel(CStats& stats, const T* values, const uint8_t* pixelFlags, const uint32_t* pixelIndices,
                          uint32_t count, const uint8_t* flagImage, uint16_t width, uint16_t height)
{
  if (width == 0 || height == 0)
    return;
  if (count > 0 && (values == nullptr || pixelIndices == nullptr))
    return;
  const uint32_t pixels = uint32_t(width) * height;
  for (uint32_t i = 0; i < count; ++i) {
    if (pixelIndices[i] >= pixels)
      return;
  }
  PixelListStats(stats, values, pixelFlags, pixelIndices, count, flagImage, width, height);
}

void ComputeImageStats(CStats& stats, const TypedImageView& image, const TypedImageView& mask,
                       const TypedImageView& flags)
{
  if (mask.width != 0 && mask.height != 0 && mask.planes != 0 &&
      (mask.width != image.width || mask.height != image.height))
    return;
  if (image.width > UINT32_MAX || image.height > UINT32_MAX || mask.stride > UINT32_MAX)
    return;
  const uint32_t width = uint32_t(image.width);
  const uint32_t height = uint32_t(image.height);
  const auto* maskData = static_cast<const uint8_t*>(mask.data);
  const auto* flagData = static_cast<const uint8_t*>(flags.data);
  const uint32_t maskStride = uint32_t(mask.stride);
  VisitNumericElementType(image.type, [&]<class T>(std::type_identity<T>) {
    if constexpr (!std::is_same_v<T, uint64_t>)
      ImageStatsKernel<T>(stats, static_cast<const T*>(image.data), width, height, maskData, maskStride, flagData);
  });
}

void ComputePixelListStats(CStats& stats, const TypedImageView& pixelValues, const uint8_t* pixelFlags,
                           const uint32_t* pixelIndices, uint32_t count, const TypedImageView& flagImage,
                           uint16_t width, uint16_t height)
{
  const auto* flagData = static_cast<const uint8_t*>(flagImage.data);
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
  if (s.numPixels > 0) {
    s.boxWidth = int32_t(uint32_t(s.bottomRight.x) - uint32_t(s.topLeft.x) + 1u);
    s.boxHeight = int32_t(uint32_t(s.bottomRight.y) - uint32_t(s.topLeft.y) + 1u);
  } else {
    s.boxWidth = s.boxHeight = 0;
  }
  FinishMoments(s, m_sumSquares);
}

// The nine instances of each kernel.
#define QOR_STATS_INSTANCES(T)                                                                                         \
  template void ImageStatsKernel<T>(CStats&, const T*, uint32_t, uint32_t, const uint8_t*, uint32_t, const uint8_t*);  \
  template void PixelListStatsKernel<T>(CStats&, const T*, const uint8_t*, const uint32_t*, uint32_t, const uint8_t*,  \
                                        uint16_t, uint16_t);
QOR_STATS_INSTANCES(int8_t)
QOR_STATS_INSTANCES(uint8_t)
QOR_STATS_INSTANCES(int16_t)
QOR_STATS_INSTANCES(uint16_t)
QOR_STATS_INSTANCES(int32_t)
QOR_STATS_INSTANCES(uint32_t)
QOR_STATS_INSTANCES(int64_t)
QOR_STATS_INSTANCES(float)
QOR_STATS_INSTANCES(double)
#undef QOR_STATS_INSTANCES

} // namespace qor::reduce
