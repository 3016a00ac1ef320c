#pragma once

// The statistics kernels' templates (ImageStatsKernel, PixelListStatsKernel
// in Stats.h) and the helpers they share with the accumulator, for their
// sources only. The kernels of the nine element types are instantiated in
// the units in stats/, one type each, so that they compile in parallel (in
// one unit they took minutes at -O2); the declarations at the end keep
// every other includer from instantiating them again.

#include "core/roi/Stats.h"

#include "core/pixels/ByteBits.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace qor::reduce {

namespace roistats {

using simd::TVec;

// Below 2^53 every integer is a double, so a sum of integers whose partial
// sums all stay below it is the same whatever the order of the additions.
constexpr double kExactIntegerLimit = 9007199254740992.0;

template <class T>
QOR_SIMD_INLINE double ValueAt(const T* values, uint64_t i)
{
  return static_cast<double>(simd::LoadElement<T>(values, i));
}

// The extremes of a sequence of values with their places and flag bytes:
// the first value sets both; later ones replace one only when strictly
// beyond it, so ties (and a leading NaN) keep the earliest.
struct SExtremes
{
  bool any = false;
  double min = 0.0;
  double max = 0.0;
  uint64_t minAt = 0;
  uint64_t maxAt = 0;
  uint8_t minFlag = 0;
  uint8_t maxFlag = 0;

  QOR_SIMD_INLINE void Add(double v, uint64_t at, uint8_t flag)
  {
    if (!any) {
      any = true;
      min = max = v;
      minAt = maxAt = at;
      minFlag = maxFlag = flag;
      return;
    }
    if (v < min)
      SetMin(v, at, flag);
    if (v > max)
      SetMax(v, at, flag);
  }

  QOR_SIMD_INLINE void SetMin(double v, uint64_t at, uint8_t flag)
  {
    min = v;
    minAt = at;
    minFlag = flag;
  }

  QOR_SIMD_INLINE void SetMax(double v, uint64_t at, uint8_t flag)
  {
    max = v;
    maxAt = at;
    maxFlag = flag;
  }
};

// What a scan has found so far. Places are linear pixel indices (images) or
// entry numbers (lists).
struct SScan
{
  SExtremes raw;      // every pixel of the region
  SExtremes included; // the included pixels
  uint64_t count = 0;
  double sum = 0.0;
  double sumSquares = 0.0;
  uint8_t flags = 0;

  bool anyBox = false;
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  QOR_SIMD_INLINE void AddIncluded(double v, uint64_t at, uint8_t flag)
  {
    flags |= flag;
    included.Add(v, at, flag);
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
      s.raw.Add(v, rowStart + x, 0);
      flag = flagRow[x];
      if ((flag & kStatsExcludeFlags) != 0)
        continue;
    }
    s.AddIncluded(v, rowStart + x, flag);
  }
}

// ---------------------------------------------------------------------------
// Packed rows. A packed pass over one row finds what does not depend on the
// order of the pixels: the first and last masked column, the extremes (per
// lane, with strict comparisons, so NaN never enters a lane), the number of
// included pixels and their flag bits, and for the integer types of up to 16
// bits also the sum and the sum of squares, which are exact integers. The
// row is then folded into the scan: a new extreme is looked up in the row
// (its first pixel, as the element loop would keep it); the sums of the
// other types are added pixel by pixel in input order, as the element loop
// adds them.

// Integers whose sums within a row are exact in int32 (values) and uint64
// (squares) lanes.
template <class T>
inline constexpr bool kSmallInteger = std::is_integral_v<T> && sizeof(T) <= 2;
// Types with a packed pass: compared in their own type, which orders them as
// their doubles do (int64 does not: its doubles round).
template <class T>
inline constexpr bool kPackable = kSmallInteger<T> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                                  std::is_same_v<T, float> || std::is_same_v<T, double>;

// Widest row of a packed pass: its int32 lane sums cannot overflow.
constexpr uint32_t kMaxPackedWidth = 65536;

// The lane type of the packed pass: small integers widen to int32.
template <class T>
using TLane = std::conditional_t<kSmallInteger<T>, int32_t, T>;

template <class L>
constexpr L HighSentinel()
{
  if constexpr (std::is_floating_point_v<L>)
    return std::numeric_limits<L>::infinity();
  else
    return std::numeric_limits<L>::max();
}

template <class L>
constexpr L LowSentinel()
{
  if constexpr (std::is_floating_point_v<L>)
    return -std::numeric_limits<L>::infinity();
  else
    return std::numeric_limits<L>::lowest();
}

template <class T>
struct SRow
{
  using L = TLane<T>;
  bool anyMasked = false;
  int32_t firstX = 0; // first and last masked column
  int32_t lastX = 0;
  L rawMin = HighSentinel<L>();
  L rawMax = LowSentinel<L>();
  uint32_t count = 0; // included pixels
  L min = HighSentinel<L>();
  L max = LowSentinel<L>();
  // The first columns holding the extremes.
  int32_t rawMinX = 0, rawMaxX = 0, minX = 0, maxX = 0;
  uint8_t flags = 0;
  int64_t sum = 0;         // small integers only
  uint64_t sumSquares = 0; // small integers only
  // Floating point rows summarised for the split sums (SplitSums below):
  // the sums in any order, only to foresee where the running sums will be.
  double approxSum = 0.0;
  double approxSquares = 0.0;
};

// Lane-wise a = min(a, b) and a = max(a, b) (strict: NaN never enters).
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

// The same keeping the column of each lane's extreme: within a lane the
// columns grow, so a lane keeps the first column of its extreme.
template <class V, class M>
QOR_SIMD_INLINE void TrackMin(V& a, M& at, const V& b, const M& column)
{
  const auto less = b < a;
  a = less ? b : a;
  at = less ? column : at;
}

template <class V, class M>
QOR_SIMD_INLINE void TrackMax(V& a, M& at, const V& b, const M& column)
{
  const auto greater = b > a;
  a = greater ? b : a;
  at = greater ? column : at;
}

// Loads for the packed pass, per instruction set: N bytes widened to lanes
// of 4 or 8 bytes, N small integers widened to int32, and the squares of
// int32 lanes (|v| < 2^16) added to two uint64 accumulators.
struct SLoadSse2
{
  template <class I, size_t N>
  static QOR_SIMD_INLINE void Bytes(const uint8_t* p, TVec<I, N>& out)
  {
    const __m128i zero = _mm_setzero_si128();
    uint32_t word = 0;
    std::memcpy(&word, p, N);
    __m128i x = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(word)), zero), zero);
    if constexpr (sizeof(I) == 8)
      x = _mm_unpacklo_epi32(x, zero);
    static_assert(N * sizeof(I) == 16);
    out = __builtin_bit_cast(TVec<I, N>, x);
  }

  template <class S, size_t N>
  static QOR_SIMD_INLINE void Widen(const S* p, TVec<int32_t, N>& out)
  {
    static_assert(N == 4);
    uint64_t word = 0;
    std::memcpy(&word, p, N * sizeof(S));
    __m128i x = _mm_cvtsi64_si128(int64_t(word));
    if constexpr (sizeof(S) == 1)
      x = _mm_unpacklo_epi8(x, std::is_signed_v<S> ? x : _mm_setzero_si128());
    x = _mm_unpacklo_epi16(x, std::is_signed_v<S> ? x : _mm_setzero_si128());
    if constexpr (std::is_signed_v<S>)
      x = _mm_srai_epi32(x, 32 - 8 * int(sizeof(S)));
    out = __builtin_bit_cast(TVec<int32_t, N>, x);
  }

  static QOR_SIMD_INLINE void AddSquares(const TVec<int32_t, 4>& v, TVec<uint64_t, 2>& even, TVec<uint64_t, 2>& odd)
  {
    const __m128i x = __builtin_bit_cast(__m128i, v);
    const __m128i sign = _mm_srai_epi32(x, 31);
    const __m128i a = _mm_sub_epi32(_mm_xor_si128(x, sign), sign);
    even += __builtin_bit_cast(TVec<uint64_t, 2>, _mm_mul_epu32(a, a));
    const __m128i high = _mm_srli_epi64(a, 32);
    odd += __builtin_bit_cast(TVec<uint64_t, 2>, _mm_mul_epu32(high, high));
  }
};

struct SLoadAvx2
{
  template <class I, size_t N>
  QOR_TARGET_AVX2 static inline void Bytes(const uint8_t* p, TVec<I, N>& out)
  {
    static_assert(N * sizeof(I) == 32);
    if constexpr (sizeof(I) == 4) {
      out = __builtin_bit_cast(TVec<I, N>, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    } else {
      uint32_t word = 0;
      std::memcpy(&word, p, 4);
      out = __builtin_bit_cast(TVec<I, N>, _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(int(word))));
    }
  }

  template <class S, size_t N>
  QOR_TARGET_AVX2 static inline void Widen(const S* p, TVec<int32_t, N>& out)
  {
    static_assert(N == 8);
    if constexpr (sizeof(S) == 1) {
      const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
      out =
          __builtin_bit_cast(TVec<int32_t, N>, std::is_signed_v<S> ? _mm256_cvtepi8_epi32(x) : _mm256_cvtepu8_epi32(x));
    } else {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      out = __builtin_bit_cast(TVec<int32_t, N>,
                               std::is_signed_v<S> ? _mm256_cvtepi16_epi32(x) : _mm256_cvtepu16_epi32(x));
    }
  }

  QOR_TARGET_AVX2 static inline void AddSquares(const TVec<int32_t, 8>& v, TVec<uint64_t, 4>& even,
                                                TVec<uint64_t, 4>& odd)
  {
    const __m256i a = _mm256_abs_epi32(__builtin_bit_cast(__m256i, v));
    even += __builtin_bit_cast(TVec<uint64_t, 4>, _mm256_mul_epu32(a, a));
    const __m256i high = _mm256_srli_epi64(a, 32);
    odd += __builtin_bit_cast(TVec<uint64_t, 4>, _mm256_mul_epu32(high, high));
  }
};

template <class Isa>
using TLoad = std::conditional_t<std::is_same_v<Isa, simd::SIsaAvx2>, SLoadAvx2, SLoadSse2>;

// Positions of the extremes: tracked per lane for the types whose extremes
// change often along an image (floating point, 32-bit), looked up in the row
// for the small integers, whose extremes settle after a few rows.
template <class T>
inline constexpr bool kTrackPositions = !kSmallInteger<T>;

// Adds pixel x to the sums when it is included. An excluded pixel adds
// +0.0, which leaves both sums as they are (they start at +0.0 and so are
// never -0.0), and keeps the additions free of branches.
template <class T, bool kMask, bool kFlags>
QOR_SIMD_INLINE void AddInOrder(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t x, double& sum,
                                double& squares, uint32_t& count)
{
  const bool included = (!kMask || maskRow[x] != 0) & (!kFlags || (flagRow[x] & kStatsExcludeFlags) == 0);
  const uint64_t keep = uint64_t(0) - uint64_t(included);
  const double v = std::bit_cast<double>(std::bit_cast<uint64_t>(ValueAt(row, x)) & keep);
  sum += v;
  squares += v * v;
  count += uint32_t(included);
}

// The pass over the columns [begin, end) of one row, all of them masked
// or not. For the types other than the small integers it also adds the
// included pixels to the running sums, in input order, unless kInOrder is
// false (floating point only): then the row's sums are gathered for the
// split sums instead and sumOut and squaresOut are left alone.
template <class Isa, class T, bool kMask, bool kFlags, bool kInOrder = true>
QOR_SIMD_INLINE SRow<T> SummariseRow(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                                     uint32_t end, double& sumOut, double& squaresOut)
{
  static_assert(kInOrder || std::is_floating_point_v<T>);
  constexpr bool kSplit = !kInOrder;
  using L = TLane<T>;
  using Load = TLoad<Isa>;
  constexpr size_t N = Isa::kBytes / sizeof(L);
  constexpr bool kTrack = kTrackPositions<T>;
  using V = TVec<L, N>;
  using I = std::conditional_t<sizeof(L) == 8, int64_t, int32_t>; // lane masks
  using M = TVec<I, N>;
  const V high = simd::Splat<L, N>(HighSentinel<L>()), low = simd::Splat<L, N>(LowSentinel<L>());
  const M zero = simd::Splat<I, N>(0), exclude = simd::Splat<I, N>(kStatsExcludeFlags);
  const M noColumn = simd::Splat<I, N>(std::numeric_limits<I>::max());

  V rawMin = high, rawMax = low, min = high, max = low;
  M rawMinAt = noColumn, rawMaxAt = noColumn, minAt = noColumn, maxAt = noColumn;
  M count = zero, flags = zero, sum = zero;
  constexpr size_t H = kSmallInteger<T> ? N / 2 : 1;
  TVec<uint64_t, H> even{}, odd{};
  M column;
  for (size_t i = 0; i < N; ++i)
    column[i] = I(begin + i);
  const M step = simd::Splat<I, N>(I(N));
  double runningSum = sumOut, runningSquares = squaresOut;
  uint32_t included1 = 0;
  V approxSum{}, approxSquares{};

  uint32_t x = begin;
  for (; x + N <= end; x += N) {
    V v;
    if constexpr (kSmallInteger<T>)
      Load::template Widen<T, N>(row + x, v);
    else
      v = simd::Load<T, N>(row + x);
    M masked = ~zero;
    if constexpr (kMask) {
      M bytes;
      Load::template Bytes<I, N>(maskRow + x, bytes);
      masked = bytes != zero;
    }
    M included = masked;
    if constexpr (kFlags) {
      M flag;
      Load::template Bytes<I, N>(flagRow + x, flag);
      included = masked & ((flag & exclude) == zero);
      if constexpr (kTrack) {
        TrackMin(rawMin, rawMinAt, V(masked ? v : high), column);
        TrackMax(rawMax, rawMaxAt, V(masked ? v : low), column);
      } else {
        KeepMin(rawMin, V(masked ? v : high));
        KeepMax(rawMax, V(masked ? v : low));
      }
      flags |= included & flag;
    }
    if constexpr (kTrack) {
      TrackMin(min, minAt, V(included ? v : high), column);
      TrackMax(max, maxAt, V(included ? v : low), column);
      column += step;
    } else {
      KeepMin(min, V(included ? v : high));
      KeepMax(max, V(included ? v : low));
    }
    if constexpr (kSmallInteger<T>) {
      count -= included;
      const M kept = included & v;
      sum += kept;
      Load::AddSquares(kept, even, odd);
    } else if constexpr (kSplit) {
      count -= included;
      const V kept = included ? v : V{};
      approxSum += kept;
      approxSquares += kept * kept;
    } else {
      // The sums in input order, pixel by pixel; the packed work above runs
      // in the shadow of their additions.
      for (size_t i = 0; i < N; ++i)
        AddInOrder<T, kMask, kFlags>(row, maskRow, flagRow, x + uint32_t(i), runningSum, runningSquares, included1);
    }
  }

  // Across the lanes: the extreme, at the first column among the lanes that
  // hold it (zeros of both signs alike).
  SRow<T> r;
  I rawMinX = std::numeric_limits<I>::max(), rawMaxX = rawMinX, minX = rawMinX, maxX = rawMinX;
  auto fold = [](L& best, I& bestAt, L value, I at, bool less) {
    if (less ? value < best : value > best) {
      best = value;
      bestAt = at;
    } else if (value == best && at < bestAt) {
      bestAt = at;
    }
  };
  for (size_t i = 0; i < N; ++i) {
    fold(r.rawMin, rawMinX, rawMin[i], rawMinAt[i], true);
    fold(r.rawMax, rawMaxX, rawMax[i], rawMaxAt[i], false);
    fold(r.min, minX, min[i], minAt[i], true);
    fold(r.max, maxX, max[i], maxAt[i], false);
    r.count += uint32_t(count[i]);
    r.flags |= uint8_t(flags[i]);
    r.sum += sum[i];
    if constexpr (kSplit) {
      r.approxSum += double(approxSum[i]);
      r.approxSquares += double(approxSquares[i]);
    }
  }
  for (size_t i = 0; i < H; ++i)
    r.sumSquares += even[i] + odd[i];

  // The columns that do not fill a vector.
  for (; x < end; ++x) {
    if (kMask && maskRow[x] == 0)
      continue;
    const L v = row[x];
    if constexpr (kFlags) {
      fold(r.rawMin, rawMinX, v, I(x), true);
      fold(r.rawMax, rawMaxX, v, I(x), false);
      if ((flagRow[x] & kStatsExcludeFlags) != 0)
        continue;
      r.flags |= flagRow[x];
    }
    fold(r.min, minX, v, I(x), true);
    fold(r.max, maxX, v, I(x), false);
    if constexpr (kSmallInteger<T>) {
      ++r.count;
      r.sum += v;
      r.sumSquares += uint64_t(int64_t(v) * v);
    } else if constexpr (kSplit) {
      ++r.count;
      r.approxSum += double(v);
      r.approxSquares += double(v) * double(v);
    } else {
      AddInOrder<T, kMask, kFlags>(row, maskRow, flagRow, x, runningSum, runningSquares, included1);
    }
  }
  if constexpr (!kSmallInteger<T> && !kSplit) {
    r.count = included1;
    sumOut = runningSum;
    squaresOut = runningSquares;
  }
  r.anyMasked = true;
  r.firstX = int32_t(begin);
  r.lastX = int32_t(end) - 1;
  r.rawMinX = int32_t(rawMinX);
  r.rawMaxX = int32_t(rawMaxX);
  r.minX = int32_t(minX);
  r.maxX = int32_t(maxX);
  return r;
}

template <class T, bool kMask, bool kFlags, bool kInOrder = true>
QOR_FLATTEN SRow<T> SummariseRowSse2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                                     uint32_t end, double& sum, double& squares)
{
  return SummariseRow<simd::SIsaSse2, T, kMask, kFlags, kInOrder>(row, maskRow, flagRow, begin, end, sum, squares);
}

template <class T, bool kMask, bool kFlags, bool kInOrder = true>
QOR_TARGET_AVX2 QOR_FLATTEN SRow<T> SummariseRowAvx2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow,
                                                     uint32_t begin, uint32_t end, double& sum, double& squares)
{
  return SummariseRow<simd::SIsaAvx2, T, kMask, kFlags, kInOrder>(row, maskRow, flagRow, begin, end, sum, squares);
}

// The summary on the instruction set chosen.
template <class T, bool kMask, bool kFlags, bool kInOrder = true>
inline SRow<T> SummariseRowOn(bool avx2, const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                              uint32_t end, double& sum, double& squares)
{
  return avx2 ? SummariseRowAvx2<T, kMask, kFlags, kInOrder>(row, maskRow, flagRow, begin, end, sum, squares)
              : SummariseRowSse2<T, kMask, kFlags, kInOrder>(row, maskRow, flagRow, begin, end, sum, squares);
}

// The first and one past the last set byte of a mask row; false when none is set.
inline bool MaskSpan(const uint8_t* bytes, uint32_t count, uint32_t& begin, uint32_t& end)
{
  uint32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (word != 0)
      break;
  }
  while (i < count && bytes[i] == 0)
    ++i;
  if (i == count)
    return false;
  begin = i;
  uint32_t j = count;
  while (j >= begin + 8) {
    uint64_t word;
    std::memcpy(&word, bytes + j - 8, 8);
    if (word != 0)
      break;
    j -= 8;
  }
  while (bytes[j - 1] == 0)
    --j;
  end = j;
  return true;
}

// Folds a packed row into the scan; the same result as ScanRowScalar.
template <class T, bool kMask, bool kFlags>
void MergeRow(SScan& s, const SRow<T>& r, const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t y,
              uint64_t rowStart)
{
  if constexpr (kMask) {
    s.AddToBox(r.firstX, y);
    s.AddToBox(r.lastX, y);
  }
  auto takes = [&](uint32_t x, bool included) {
    return (!kMask || maskRow[x] != 0) && (!kFlags || !included || (flagRow[x] & kStatsExcludeFlags) == 0);
  };
  // The first column of the row that takes part and, when a value is given,
  // holds it (== treats zeros of both signs alike, as the element loop's <
  // does). Tracked columns are taken as they are.
  auto firstColumn = [&](bool included, const TLane<T>* value, int32_t tracked) {
    if (kTrackPositions<T> && value != nullptr)
      return uint32_t(tracked);
    for (uint32_t x = uint32_t(r.firstX);; ++x) {
      if (takes(x, included) && (value == nullptr || TLane<T>(row[x]) == *value))
        return x;
    }
  };
  auto flagAt = [&](uint32_t x) { return kFlags ? flagRow[x] : uint8_t(0); };

  if constexpr (kFlags) {
    if (!s.raw.any) {
      const uint32_t x = uint32_t(r.firstX);
      s.raw.Add(ValueAt(row, x), rowStart + x, 0);
    }
    if (double(r.rawMin) < s.raw.min) {
      const uint32_t x = firstColumn(false, &r.rawMin, r.rawMinX);
      s.raw.SetMin(ValueAt(row, x), rowStart + x, 0);
    }
    if (double(r.rawMax) > s.raw.max) {
      const uint32_t x = firstColumn(false, &r.rawMax, r.rawMaxX);
      s.raw.SetMax(ValueAt(row, x), rowStart + x, 0);
    }
  }
  if (r.count == 0)
    return;
  if (!s.included.any) {
    // The first included pixel sets both extremes (a NaN there stays).
    const uint32_t x = firstColumn(true, nullptr, 0);
    s.included.Add(ValueAt(row, x), rowStart + x, flagAt(x));
  }
  if (double(r.min) < s.included.min) {
    const uint32_t x = firstColumn(true, &r.min, r.minX);
    s.included.SetMin(ValueAt(row, x), rowStart + x, flagAt(x));
  }
  if (double(r.max) > s.included.max) {
    const uint32_t x = firstColumn(true, &r.max, r.maxX);
    s.included.SetMax(ValueAt(row, x), rowStart + x, flagAt(x));
  }
  s.flags |= r.flags;
  s.count += r.count;
}

// ---------------------------------------------------------------------------
// Split sums. The floating point sums must be the element loop's: each
// included value added to a running double in input order, r = fl(r + v),
// one dependent addition after another, which no split of the work gives in
// general. They are found here from work done a row at a time in any order.
//
// Every double r with 2^k <= |r| < 2^(k+1) (its binade) is a multiple of
// G = 2^(k-52), and so are the doubles around it up to the binade's edges.
// While r + v stays inside the binade, fl(r + v) is therefore r + round(v),
// v rounded to the nearest multiple of G; where v lies exactly halfway
// between two (a tie) the rounding goes to the even multiple of the sum, so
// it depends only on the parity of r / G, which the row's earlier roundings
// change by their own parities: a row is rounded for both parities of its
// start. The roundings of the row's values above zero and of those below
// are summed apart, in units of G (integers, exact in a double below 2^53):
// every partial sum of the row lies between r minus the second and r plus
// the first, so when both of those lie strictly inside r's binade, every
// partial sum stayed inside it and r plus their difference is exactly what
// the element loop reaches. Rows where that cannot be shown (the binade
// left or foreseen wrongly, a value beyond the binade, a non-finite value)
// are added again element by element.
// Binades double in width, so along an image the running sums leave theirs
// a few dozen times; nearly every row is taken whole.

constexpr int kNoBinade = INT_MIN;

// k with 2^k <= |r| < 2^(k+1), or kNoBinade for zero, non-finite values and
// exponents whose units would not be normal doubles.
inline int BinadeOf(double r)
{
  if (!std::isfinite(r) || r == 0.0)
    return kNoBinade;
  const int k = std::ilogb(r);
  return k < -960 || k > 1000 ? kNoBinade : k;
}

// A row's values in units of its foreseen grid: the sums of their
// roundings for a start of even and of odd parity (the values above zero
// and the magnitudes of those below apart), and whether every value could
// be rounded (below 2^52 units, not NaN).
struct SRowUnits
{
  double sumUp[2] = {0.0, 0.0};
  double sumDown[2] = {0.0, 0.0};
  double squares[2] = {0.0, 0.0};
  bool sumPlain = true;
  bool squaresPlain = true;
};

// (t + 2^52) - 2^52 rounds 0 <= t < 2^52 to whole units, ties to even (made
// by the additions near 2^52); the last bit of t + 2^52 is the rounding's
// parity.
constexpr double kUnitsShift = 4503599627370496.0; // 2^52

// Ties, value by value. Where a value lies halfway between two multiples
// of G, fl(r + v) takes the one that makes r / G even, so after a tie the
// parity of r / G is even whatever it was; before it, the parity is that
// of the row's start and of the roundings since the last tie. The packed
// pass rounds ties to the even neighbour of the value itself (which is
// right for an even sum) and counts the corrections here: +1 or -1 unit
// (towards the value) at a tie met with an odd sum. Until the row's first
// tie the two starts differ; after it they agree.
// The parity of the roundings since a point is that of their sum, and the
// packed pass sums them anyway: a tie is given the sum of the roundings of
// the row's values before it, in row order (whole units, exact in any
// order in every row that is taken), and compares its parity with that at
// the tie before. The tie's own rounding is even and moves no parity.
struct STies
{
  bool any = false;              // a tie met in the row
  int64_t lastParity = 0;        // of the sum before the last tie
  int64_t correction[2][2] = {}; // [value below zero][start]

  // The last bit of a whole number of units; 0 past 2^53, where no row is
  // taken anyway.
  static int64_t ParityOf(double units) { return std::fabs(units) < 9007199254740992.0 ? int64_t(units) & 1 : 0; }
  // A tie after roundings summing to `before` since the row's start, which
  // the packed pass rounded down (to below the value) or up.
  QOR_SIMD_INLINE void Tie(double before, bool below, bool roundedDown)
  {
    const int64_t p = ParityOf(before);
    for (int h = 0; h < 2; ++h) {
      if ((any ? p ^ lastParity : p ^ h) != 0)
        correction[below][h] += roundedDown ? 1 : -1;
    }
    any = true;
    lastParity = p;
  }
};

// The units of a row. The sums do not depend on the ties (a tie is rounded
// to the even neighbour of the value; the corrections are counted apart),
// so the lanes add freely, and the parities the ties need come from the
// lanes' sums. Ties are common (in a frame of about 300 kelvin, the square
// of a float whose last six bits are zero and seventh one is a tie at the
// grid of the later rows' sums of squares: about one value in 128), but
// most blocks of four vectors hold none: a block is checked once, and only
// one that holds a tie is gone through again vector by vector, the lanes
// of a vector with a tie one by one.
// The packed pass rounds each value's units with their sign (the lanes hold
// the units above zero and below zero summed together, and their
// magnitudes apart, which give the two sums at the end), and finds the ties
// of both sums from the larger of the two roundings' errors, which is one
// half exactly at a tie and below it elsewhere; a block with an error of a
// half or more is gone through again, vector by vector, and each error
// tested there on its own.
// A value beyond 2^50 units (or NaN) needs no test of its own: its packed
// rounding is at least 2^50 (or NaN), and so is any sum of magnitudes that
// holds it, which the plain tests refuse.
template <class Isa, class T, bool kMask, bool kFlags>
QOR_SIMD_INLINE SRowUnits RowUnits(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                                   uint32_t end, double sumScale, double squareScale)
{
  using Load = TLoad<Isa>;
  constexpr size_t N = Isa::kBytes / sizeof(double);
  constexpr uint32_t kBlock = 4 * N;
  using D = TVec<double, N>;
  using M = TVec<int64_t, N>;
  const D half = simd::Splat<double, N>(0.5);
  const D sumScales = simd::Splat<double, N>(sumScale), squareScales = simd::Splat<double, N>(squareScale);
  const M zero = simd::Splat<int64_t, N>(0);
  const M exclude = simd::Splat<int64_t, N>(kStatsExcludeFlags);
  const M magnitude = simd::Splat<int64_t, N>(std::numeric_limits<int64_t>::max());
  auto absolute = [&](D a) { return __builtin_bit_cast(D, __builtin_bit_cast(M, a) & magnitude); };
  D sumSigned{}, sumMagnitude{}, squareUnits{};
  STies sumTies, squareTies;
  auto lanesSum = [](const D& lanes) {
    double s = 0.0;
    for (size_t i = 0; i < N; ++i)
      s += lanes[i];
    return s;
  };

  // One vector's roundings.
  struct SStep
  {
    D t, n, q, m;
  };
  auto step = [&](uint32_t at) {
    D v;
    if constexpr (std::is_same_v<T, float>)
      Isa::ToDouble(simd::Load<float, N>(row + at), v);
    else
      v = simd::Load<double, N>(row + at);
    if constexpr (kMask || kFlags) {
      M included = ~zero;
      if constexpr (kMask) {
        M bytes;
        Load::template Bytes<int64_t, N>(maskRow + at, bytes);
        included = bytes != zero;
      }
      if constexpr (kFlags) {
        M flag;
        Load::template Bytes<int64_t, N>(flagRow + at, flag);
        included &= (flag & exclude) == zero;
      }
      v = included ? v : D{};
    }
    SStep o;
    o.t = v * sumScales;
    Isa::RoundSigned(o.t, o.n);
    o.q = (v * v) * squareScales;
    Isa::RoundUnsigned(o.q, o.m);
    return o;
  };
  // The vectors [x, x + length), length a multiple of N.
  auto block = [&](uint32_t x, uint32_t length) {
    const D sumsAtStart = sumSigned, squaresAtStart = squareUnits;
    D worst{};
    for (uint32_t at = x; at < x + length; at += N) {
      const SStep o = step(at);
      sumSigned += o.n;
      sumMagnitude += absolute(o.n);
      squareUnits += o.m;
      const D a = absolute(o.t - o.n), b = absolute(o.q - o.m);
      const D err = a > b ? a : b;
      worst = err > worst ? err : worst;
    }
    if (!Isa::AnyBit(M(worst >= half))) [[likely]]
      return;
    // Again, vector by vector, the ties in order (the sums are made).
    D sums = sumsAtStart, squares = squaresAtStart;
    for (uint32_t at = x; at < x + length; at += N) {
      const SStep o = step(at);
      const M sumTie = absolute(o.t - o.n) == half, squareTie = absolute(o.q - o.m) == half;
      if (Isa::AnyBit(M(sumTie | squareTie))) {
        double sumBefore = lanesSum(sums), squaresBefore = lanesSum(squares);
        for (size_t i = 0; i < N; ++i) {
          if (sumTie[i] != 0)
            sumTies.Tie(sumBefore, o.t[i] < 0.0, std::fabs(o.t[i]) > std::fabs(o.n[i]));
          if (squareTie[i] != 0)
            squareTies.Tie(squaresBefore, false, o.q[i] > o.m[i]);
          sumBefore += o.n[i];
          squaresBefore += o.m[i];
        }
      }
      sums += o.n;
      squares += o.m;
    }
  };
  uint32_t x = begin;
  for (; x + kBlock <= end; x += kBlock)
    block(x, kBlock);
  for (; x + N <= end; x += N)
    block(x, N);
  SRowUnits r;
  double signedUnits = lanesSum(sumSigned), magnitudeUnits = lanesSum(sumMagnitude);
  r.squares[0] = lanesSum(squareUnits);
  // Whole units below 2^50: both sums and their halves are exact.
  const bool packedPlain = magnitudeUnits < 0.25 * kUnitsShift;
  if (packedPlain) {
    r.sumUp[0] = (magnitudeUnits + signedUnits) * 0.5;
    r.sumDown[0] = (magnitudeUnits - signedUnits) * 0.5;
  }
  for (; x < end; ++x) {
    if ((kMask && maskRow[x] == 0) || (kFlags && (flagRow[x] & kStatsExcludeFlags) != 0))
      continue;
    const double v = ValueAt(row, x);
    const double t = std::fabs(v) * sumScale, q = (v * v) * squareScale;
    const double n = (t + kUnitsShift) - kUnitsShift, m = (q + kUnitsShift) - kUnitsShift;
    if (std::fabs(t - n) == 0.5)
      sumTies.Tie(signedUnits, v < 0.0, t > n);
    if (std::fabs(q - m) == 0.5)
      squareTies.Tie(r.squares[0], false, q > m);
    (v < 0.0 ? r.sumDown : r.sumUp)[0] += n;
    signedUnits += v < 0.0 ? -n : n;
    r.squares[0] += m;
  }
  // Sums of whole units below 2^52 are exact in any order; a row that
  // moves r by 2^52 units or more leaves r's binade anyway.
  r.sumPlain = packedPlain && r.sumUp[0] < kUnitsShift && r.sumDown[0] < kUnitsShift;
  r.squaresPlain = r.squares[0] < kUnitsShift;
  for (int h = 1; h >= 0; --h) {
    r.sumUp[h] = r.sumUp[0] + double(sumTies.correction[0][h]);
    r.sumDown[h] = r.sumDown[0] + double(sumTies.correction[1][h]);
    r.squares[h] = r.squares[0] + double(squareTies.correction[0][h]);
  }
  return r;
}

template <class T, bool kMask, bool kFlags>
QOR_FLATTEN SRowUnits RowUnitsSse2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                                   uint32_t end, double sumScale, double squareScale)
{
  return RowUnits<simd::SIsaSse2, T, kMask, kFlags>(row, maskRow, flagRow, begin, end, sumScale, squareScale);
}

template <class T, bool kMask, bool kFlags>
QOR_TARGET_AVX2 QOR_FLATTEN SRowUnits RowUnitsAvx2(const T* row, const uint8_t* maskRow, const uint8_t* flagRow,
                                                   uint32_t begin, uint32_t end, double sumScale, double squareScale)
{
  return RowUnits<simd::SIsaAvx2, T, kMask, kFlags>(row, maskRow, flagRow, begin, end, sumScale, squareScale);
}

// The units on the instruction set chosen.
template <class T, bool kMask, bool kFlags>
inline SRowUnits RowUnitsOn(bool avx2, const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin,
                            uint32_t end, double sumScale, double squareScale)
{
  return avx2 ? RowUnitsAvx2<T, kMask, kFlags>(row, maskRow, flagRow, begin, end, sumScale, squareScale)
              : RowUnitsSse2<T, kMask, kFlags>(row, maskRow, flagRow, begin, end, sumScale, squareScale);
}

// Moves r by a row whose values were up[p] units of the grid G of binade k
// above zero and down[p] below (p the parity of r / G), when that provably
// is the in-order result (see above); false, r untouched, otherwise.
inline bool AdvanceByUnits(double& r, int k, const double (&up)[2], const double (&down)[2], bool plain)
{
  if (k == kNoBinade || !plain || BinadeOf(r) != k)
    return false;
  // |r| / G is a whole number in [2^52, 2^53).
  const int parity = int(int64_t(std::fabs(r) * std::ldexp(1.0, 52 - k)) & 1);
  constexpr double kWhole = 9007199254740992.0; // 2^53
  if (!(up[parity] < kWhole && down[parity] < kWhole))
    return false;
  const double grid = std::ldexp(1.0, k - 52);
  const double low = std::ldexp(1.0, k), high = std::ldexp(1.0, k + 1);
  // The partial sums' bounds, rounded (rounding keeps them on their side of
  // the binade's edges, which are doubles).
  auto inside = [&](double bound) {
    return std::fabs(bound) > low && std::fabs(bound) < high && std::signbit(bound) == std::signbit(r);
  };
  if (!inside(r + up[parity] * grid) || !inside(r - down[parity] * grid))
    return false;
  // Exact: the difference is a whole number of units below 2^53 and the
  // end, between the bounds, a multiple of G inside the binade.
  r += (up[parity] - down[parity]) * grid;
  return true;
}

// The included values of a row added to the sums given, element by element.
template <class T, bool kMask, bool kFlags>
void AddRowInOrder(const T* row, const uint8_t* maskRow, const uint8_t* flagRow, uint32_t begin, uint32_t end,
                   double* sum, double* squares)
{
  for (uint32_t x = begin; x < end; ++x) {
    if ((kMask && maskRow[x] == 0) || (kFlags && (flagRow[x] & kStatsExcludeFlags) != 0))
      continue;
    const double v = ValueAt(row, x);
    if (sum != nullptr)
      *sum += v;
    if (squares != nullptr)
      *squares += v * v;
  }
}

// The scan of a floating point image with packed rows: the rows summarised
// in any order, split over the pool, folded in order, and their sums found
// as above.
template <class T, bool kMask, bool kFlags>
void ScanImageSplit(SScan& s, const T* image, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                    const uint8_t* flags, simd::ELevel level)
{
  struct SRowWork
  {
    SRow<T> row;
    uint32_t begin = 0;
    uint32_t end = 0;
    bool any = false;
    int sumBinade = kNoBinade;
    int squareBinade = kNoBinade;
    // The binades the row's units were made for in the first pass: the
    // previous scan's (a played recording's rows keep theirs frame after
    // frame), so that the second pass is left with the rows that moved.
    int unitsSumBinade = kNoBinade;
    int unitsSquareBinade = kNoBinade;
    bool unitsMade = false;
    SRowUnits units;
  };
  // Kept per thread, so that a frame after the first allocates nothing; the
  // rows' binades stay from one scan to the next.
  thread_local std::vector<SRowWork> kept;
  // Whether the first pass makes the units for the previous scan's binades:
  // only while that foresaw at least nine rows in ten of the scan before.
  thread_local bool foresee = true;
  if (kept.size() < height)
    kept.resize(height);
  // The pool's threads fill this thread's rows.
  std::vector<SRowWork>& work = kept;
  auto rowOf = [&](uint32_t y) { return image + uint64_t(y) * width; };
  auto maskOf = [&](uint32_t y) { return kMask ? mask + uint64_t(y) * maskStride : nullptr; };
  auto flagsOf = [&](uint32_t y) { return kFlags ? flags + uint64_t(y) * width : nullptr; };
  const uint64_t grain = std::max<uint64_t>(1, 16384 / width);
  const bool avx2 = level == simd::ELevel::Avx2;

  // The rows' own work is spread over the pool; the in-order folds between
  // its two passes stay on this thread.
  auto overRows = [&](auto&& body) {
    SplitInClaims(height, grain, [&](uint64_t first, uint64_t last) { body(uint32_t(first), uint32_t(last)); });
  };
  // A row's units for the sums' binades in w.unitsSumBinade and
  // w.unitsSquareBinade: the same bits whichever pass makes them.
  auto makeUnits = [&](uint32_t y, SRowWork& w) {
    const double sumScale = w.unitsSumBinade == kNoBinade ? 1.0 : std::ldexp(1.0, 52 - w.unitsSumBinade);
    const double squareScale = w.unitsSquareBinade == kNoBinade ? 1.0 : std::ldexp(1.0, 52 - w.unitsSquareBinade);
    // A whole row without an excluded pixel has the same units without its
    // flags, and they cost less.
    if (kFlags && !kMask && w.row.count == width) {
      w.units = RowUnitsOn<T, kMask, false>(avx2, rowOf(y), nullptr, nullptr, 0, width, sumScale, squareScale);
      return;
    }
    w.units =
        RowUnitsOn<T, kMask, kFlags>(avx2, rowOf(y), maskOf(y), flagsOf(y), w.begin, w.end, sumScale, squareScale);
  };
  const bool foreseeing = foresee;
  overRows([&](uint32_t first, uint32_t last) {
    for (uint32_t y = uint32_t(first); y < last; ++y) {
      SRowWork& w = work[y];
      w.begin = 0;
      w.end = width;
      w.any = !kMask || MaskSpan(maskOf(y), width, w.begin, w.end);
      if (!w.any)
        continue;
      double unused = 0.0;
      const uint8_t rowFlags = kFlags && !kMask ? BitsOfBytes(flagsOf(y), width) : uint8_t(0);
      if (kFlags && !kMask && (rowFlags & kStatsExcludeFlags) == 0) {
        // Every pixel included: the raw extremes are the included ones and
        // the row's flag bits all of its flags, so the flags need no pass.
        w.row = SummariseRowOn<T, false, false, false>(avx2, rowOf(y), nullptr, nullptr, 0, width, unused, unused);
        w.row.rawMin = w.row.min;
        w.row.rawMax = w.row.max;
        w.row.rawMinX = w.row.minX;
        w.row.rawMaxX = w.row.maxX;
        w.row.flags = rowFlags;
      } else {
        w.row = SummariseRowOn<T, kMask, kFlags, false>(avx2, rowOf(y), maskOf(y), flagsOf(y), w.begin, w.end, unused,
                                                        unused);
      }
      w.unitsSumBinade = w.sumBinade;
      w.unitsSquareBinade = w.squareBinade;
      w.unitsMade = foreseeing && w.row.count != 0 && (w.sumBinade != kNoBinade || w.squareBinade != kNoBinade);
      if (w.unitsMade)
        makeUnits(y, w);
    }
  });

  // In order: the extremes, the box and the counts, and where the running
  // sums are foreseen to be at each row.
  double sumAhead = 0.0, squaresAhead = 0.0;
  uint64_t planned = 0, foreseen = 0, missing = 0;
  for (uint32_t y = 0; y < height; ++y) {
    SRowWork& w = work[y];
    if (!w.any)
      continue;
    MergeRow<T, kMask, kFlags>(s, w.row, rowOf(y), maskOf(y), flagsOf(y), y, uint64_t(y) * width);
    const int sumFrom = BinadeOf(sumAhead), squaresFrom = BinadeOf(squaresAhead);
    sumAhead += w.row.approxSum;
    squaresAhead += w.row.approxSquares;
    w.sumBinade = sumFrom == BinadeOf(sumAhead) ? sumFrom : kNoBinade;
    w.squareBinade = squaresFrom == BinadeOf(squaresAhead) ? squaresFrom : kNoBinade;
    if (w.row.count == 0 || (w.sumBinade == kNoBinade && w.squareBinade == kNoBinade))
      continue;
    ++planned;
    if (w.unitsSumBinade == w.sumBinade && w.unitsSquareBinade == w.squareBinade) {
      ++foreseen;
      if (w.unitsMade)
        continue;
    }
    w.unitsMade = false;
    ++missing;
  }
  if (planned != 0)
    foresee = foreseen * 10 >= planned * 9;

  // The rows whose units are still to make: where the first pass foresaw
  // their binades wrongly, or made none.
  const auto unitsLeft = [&](uint32_t first, uint32_t last) {
    for (uint32_t y = uint32_t(first); y < last; ++y) {
      SRowWork& w = work[y];
      if (!w.any || w.row.count == 0 || (w.sumBinade == kNoBinade && w.squareBinade == kNoBinade) || w.unitsMade)
        continue;
      w.unitsSumBinade = w.sumBinade;
      w.unitsSquareBinade = w.squareBinade;
      makeUnits(y, w);
    }
  };
  // A few rows stay on this thread: handing them out costs more.
  if (missing * uint64_t(width) > 16384)
    overRows(unitsLeft);
  else if (missing != 0)
    unitsLeft(0, height);

  // In order: each row moves the sums whole where it provably may, and is
  // added element by element where not.
  double sum = 0.0, squares = 0.0;
  for (uint32_t y = 0; y < height; ++y) {
    const SRowWork& w = work[y];
    // A row without included values, or with only zeros (its included
    // extremes neither above nor below zero, no NaN), adds nothing.
    if (!w.any || w.row.count == 0 ||
        (!(w.row.max > 0) && !(w.row.min < 0) && std::isfinite(w.row.approxSum) && std::isfinite(w.row.approxSquares)))
      continue;
    const bool planned = w.sumBinade != kNoBinade || w.squareBinade != kNoBinade;
    constexpr double kNone[2] = {0.0, 0.0};
    const bool sumDone = planned && AdvanceByUnits(sum, w.sumBinade, w.units.sumUp, w.units.sumDown, w.units.sumPlain);
    const bool squaresDone =
        planned && AdvanceByUnits(squares, w.squareBinade, w.units.squares, kNone, w.units.squaresPlain);
    if (!sumDone || !squaresDone)
      AddRowInOrder<T, kMask, kFlags>(rowOf(y), maskOf(y), flagsOf(y), w.begin, w.end, sumDone ? nullptr : &sum,
                                      squaresDone ? nullptr : &squares);
  }
  s.sum = sum;
  s.sumSquares = squares;
}

// The scan of an image row after row, the sums in input order as it goes.
template <class T, bool kMask, bool kFlags>
void ScanImageInOrder(SScan& s, const T* image, uint32_t width, uint32_t height, const uint8_t* mask,
                      uint32_t maskStride, const uint8_t* flags, simd::ELevel level)
{
  // For the small integers: a bound of |sum| and the sum of squares so far;
  // while both stay below 2^53 a row's exact sums are the element loop's.
  constexpr double kMaxMagnitude = std::is_integral_v<T> ? double(std::numeric_limits<T>::max()) + 1.0 : 0.0;
  double sumBound = 0.0;
  bool exact = true;

  for (uint32_t y = 0; y < height; ++y) {
    const uint64_t rowStart = uint64_t(y) * width;
    const T* row = image + rowStart;
    const uint8_t* maskRow = kMask ? mask + uint64_t(y) * maskStride : nullptr;
    const uint8_t* flagRow = kFlags ? flags + rowStart : nullptr;
    // The columns that can hold masked pixels.
    uint32_t begin = 0, end = width;
    if constexpr (kMask) {
      if (!MaskSpan(maskRow, width, begin, end))
        continue;
    }
    if constexpr (kPackable<T>) {
      if (level != simd::ELevel::None && exact) {
        // The small integers leave s.sum and s.sumSquares alone here.
        const SRow<T> r = SummariseRowOn<T, kMask, kFlags>(level == simd::ELevel::Avx2, row, maskRow, flagRow, begin,
                                                           end, s.sum, s.sumSquares);
        if constexpr (kSmallInteger<T>) {
          sumBound += kMaxMagnitude * (end - begin);
          const double squares = double(r.sumSquares);
          if (!(sumBound < kExactIntegerLimit && s.sumSquares + squares < kExactIntegerLimit)) {
            exact = false;
            ScanRowScalar<T, kMask, kFlags>(s, row, maskRow, flagRow, width, y, rowStart);
            continue;
          }
          s.sum += double(r.sum);
          s.sumSquares += squares;
        }
        MergeRow<T, kMask, kFlags>(s, r, row, maskRow, flagRow, y, rowStart);
        continue;
      }
    }
    ScanRowScalar<T, kMask, kFlags>(s, row, maskRow, flagRow, width, y, rowStart);
  }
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
  if constexpr (std::is_floating_point_v<T>) {
    // On one thread the in-order scan is the faster (one pass, its additions
    // in the shadow of the packed work); the split form does more work but
    // spreads it over the pool, which pays for large frames only. Both give
    // the same bits; the choice times them.
    if (level != simd::ELevel::None) {
      static CParallelChoice split;
      split.Choose(
          uint64_t(width) * height,
          [&] { ScanImageInOrder<T, kMask, kFlags>(s, image, width, height, mask, maskStride, flags, level); },
          [&] { ScanImageSplit<T, kMask, kFlags>(s, image, width, height, mask, maskStride, flags, level); });
      return;
    }
  }
  ScanImageInOrder<T, kMask, kFlags>(s, image, width, height, mask, maskStride, flags, level);
}

inline CPoint PixelOf(uint64_t index, uint64_t width)
{
  return CPoint(int32_t(uint32_t(index % width)), int32_t(uint32_t(index / width)));
}

// y x width + x with the wrap of 32-bit arithmetic.
inline int32_t IndexOf(const CPoint& p, uint64_t width)
{
  return int32_t(uint32_t(uint64_t(int64_t(p.y)) * width + uint64_t(int64_t(p.x))));
}

// Without a flag image every pixel of the region is included: the raw
// extremes are the included ones.
inline void CopyIncludedToRaw(CStats& stats)
{
  stats.rawMinValue = stats.minValue;
  stats.rawMaxValue = stats.maxValue;
  stats.rawMinIndex = stats.minIndex;
  stats.rawMaxIndex = stats.maxIndex;
  stats.rawMinPos = stats.minPos;
  stats.rawMaxPos = stats.maxPos;
}

// Moments from the one-pass sums (population form) and the box centre.
inline void FinishMoments(CStats& stats, double sumSquares)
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

inline void FinishBox(CStats& stats, uint64_t width)
{
  stats.topLeftIndex = IndexOf(stats.topLeft, width);
  stats.bottomRightIndex = IndexOf(stats.bottomRight, width);
  stats.boxWidth = int32_t(uint32_t(stats.bottomRight.x) - uint32_t(stats.topLeft.x) + 1u);
  stats.boxHeight = int32_t(uint32_t(stats.bottomRight.y) - uint32_t(stats.topLeft.y) + 1u);
}

inline int64_t ClampTo(double v, uint32_t size)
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
  stats.minFlags = s.included.minFlag;
  stats.maxFlags = s.included.maxFlag;
  stats.centerFlags = 0;

  if constexpr (kMask) {
    // The box of the masked pixels; without any it keeps its place.
    if (s.anyBox) {
      stats.topLeft = CPoint(int32_t(s.left), int32_t(s.top));
      stats.bottomRight = CPoint(int32_t(s.right), int32_t(s.bottom));
    }
    stats.numPixels = uint32_t(s.count);
    if (s.included.any) {
      stats.minValue = s.included.min;
      stats.maxValue = s.included.max;
      stats.minPos = PixelOf(s.included.minAt, width);
      stats.maxPos = PixelOf(s.included.maxAt, width);
    } else {
      stats.minValue = stats.maxValue = 0.0;
    }
    if constexpr (kFlags) {
      if (s.raw.any) {
        stats.rawMinValue = s.raw.min;
        stats.rawMaxValue = s.raw.max;
        stats.rawMinPos = PixelOf(s.raw.minAt, width);
        stats.rawMaxPos = PixelOf(s.raw.maxAt, width);
      }
    } else {
      CopyIncludedToRaw(stats);
    }
    stats.minIndex = IndexOf(stats.minPos, width);
    stats.maxIndex = IndexOf(stats.maxPos, width);
    stats.rawMinIndex = IndexOf(stats.rawMinPos, width);
    stats.rawMaxIndex = IndexOf(stats.rawMaxPos, width);
  } else {
    stats.topLeft = CPoint(0, 0);
    stats.bottomRight = CPoint(int32_t(width - 1), int32_t(height - 1));
    stats.numPixels = uint32_t(s.count);
    if (s.included.any) {
      stats.minValue = s.included.min;
      stats.maxValue = s.included.max;
      stats.minIndex = int32_t(uint32_t(s.included.minAt));
      stats.maxIndex = int32_t(uint32_t(s.included.maxAt));
      stats.minPos = PixelOf(s.included.minAt, width);
      stats.maxPos = PixelOf(s.included.maxAt, width);
    }
    if constexpr (kFlags) {
      stats.rawMinValue = s.raw.min;
      stats.rawMaxValue = s.raw.max;
      stats.rawMinIndex = int32_t(uint32_t(s.raw.minAt));
      stats.rawMaxIndex = int32_t(uint32_t(s.raw.maxAt));
      stats.rawMinPos = PixelOf(s.raw.minAt, width);
      stats.rawMaxPos = PixelOf(s.raw.maxAt, width);
    } else {
      CopyIncludedToRaw(stats);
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
      s.raw.Add(v, i, 0);
      if ((flagImage[indices[i]] & kStatsExcludeFlags) != 0)
        continue;
    }
    s.AddIncluded(v, i, flag);
  }

  stats.sum = s.sum;
  stats.flags = s.flags;
  stats.numPixels = uint32_t(s.count);
  if (s.included.any) {
    stats.minValue = s.included.min;
    stats.maxValue = s.included.max;
    stats.minIndex = int32_t(s.included.minAt);
    stats.maxIndex = int32_t(s.included.maxAt);
    stats.minPos = PixelOf(indices[s.included.minAt], width);
    stats.maxPos = PixelOf(indices[s.included.maxAt], width);
  }
  stats.minFlags = s.included.minFlag;
  stats.maxFlags = s.included.maxFlag;
  if (flagImage != nullptr) {
    if (s.raw.any) {
      stats.rawMinValue = s.raw.min;
      stats.rawMaxValue = s.raw.max;
      stats.rawMinIndex = int32_t(s.raw.minAt);
      stats.rawMaxIndex = int32_t(s.raw.maxAt);
      stats.rawMinPos = PixelOf(indices[s.raw.minAt], width);
      stats.rawMaxPos = PixelOf(indices[s.raw.maxAt], width);
    }
  } else {
    CopyIncludedToRaw(stats);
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

} // namespace roistats

template <class T>
void ImageStatsKernel(CStats& stats, const T* image, uint32_t width, uint32_t height, const uint8_t* mask,
                      uint32_t maskStride, const uint8_t* flags)
{
  // Without a pixel there is no centre to read; the record stays as it was.
  if (image == nullptr || width == 0 || height == 0 || (mask != nullptr && maskStride < width))
    return;
  if (mask != nullptr) {
    if (flags != nullptr)
      roistats::ImageStats<T, true, true>(stats, image, width, height, mask, maskStride, flags);
    else
      roistats::ImageStats<T, true, false>(stats, image, width, height, mask, maskStride, flags);
  } else {
    if (flags != nullptr)
      roistats::ImageStats<T, false, true>(stats, image, width, height, mask, maskStride, flags);
    else
      roistats::ImageStats<T, false, false>(stats, image, width, height, mask, maskStride, flags);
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
  roistats::PixelListStats(stats, values, pixelFlags, pixelIndices, count, flagImage, width, height);
}

// The kernels of one element type, and every type but UInt64.
// clang-format off
#define QOR_STATS_KERNELS(Prefix, T)                                                                                   \
  Prefix void ImageStatsKernel<T>(CStats&, const T*, uint32_t, uint32_t, const uint8_t*, uint32_t, const uint8_t*);    \
  Prefix void PixelListStatsKernel<T>(CStats&, const T*, const uint8_t*, const uint32_t*, uint32_t, const uint8_t*,    \
                                      uint16_t, uint16_t);
#define QOR_STATS_TYPES(X, Prefix)                                                                                     \
  X(Prefix, int8_t) X(Prefix, uint8_t) X(Prefix, int16_t) X(Prefix, uint16_t) X(Prefix, int32_t) X(Prefix, uint32_t)   \
  X(Prefix, int64_t) X(Prefix, float) X(Prefix, double)
// clang-format on

QOR_STATS_TYPES(QOR_STATS_KERNELS, extern template)

} // namespace qor::reduce
