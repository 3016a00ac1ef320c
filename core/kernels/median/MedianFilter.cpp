/*
 * Replaces each pixel by the median of its window, or, in the decision-based form, only those
 * pixels that are an extreme of their window and far enough from the median. Both public filters
 * fill one SMedianPass and go through RunMedianPass, which checks the sizes, picks a row function
 * once for the frame and runs rows in parallel. Square windows of 3 or 5 use sorting networks,
 * vectorised where the processor allows; other windows, and float frames holding NaN or negative
 * zero, use the sorted insertion window. Bands read the source while others write the destination,
 * so the two must not overlap.
 */
#include "core/kernels/median/MedianFilter.h"

#include "core/kernels/convolution/Convolution.h"
#include "core/kernels/median/MedianNetworks.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_reduce.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <type_traits>

// Vectors pass only between forced-inline helpers of this file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::ir {

// Keeps values[0..count) ascending by inserting one value. A value not below the last is appended
// at once, which covers equal values and also NaN, since comparisons with NaN are false. Nothing
// here checks the capacity, so the caller must bound the number of inserts.
template <class T>
void TSortedWindow<T>::Insert(T value)
{
  if (count == 0 || !(value < values[count - 1])) {
    values[count++] = value;
    return;
  }
  int32_t position = 0;
  // Binary search for the place, stopping early on an equal value. Inserting 6 into 2, 5, 9 tests
  // 5 (low becomes 2), then 9 (high becomes 1), and ends at position 2, so 9 moves up and the
  // result is 2, 5, 6, 9.
  if (!(value <= values[0])) {
    int32_t low = 0;
    int32_t high = count - 1;
    position = -1;
    while (low <= high) {
      const int32_t middle = (low + high) / 2;
      if (values[middle] == value) {
        position = middle;
        break;
      }
      if (values[middle] < value)
        low = middle + 1;
      else
        high = middle - 1;
    }
    if (position < 0)
      position = low;
  }
  for (int32_t i = count; i > position; --i)
    values[i] = values[i - 1];
  values[position] = value;
  ++count;
}

template struct TSortedWindow<uint16_t>;
template struct TSortedWindow<float>;

namespace {

using simd::TVec;

// |c - median| > threshold: exact in 32-bit integers for uint16, single
// precision for float.
inline bool Exceeds(uint16_t c, uint16_t median, uint16_t threshold)
{
  // Widened before subtracting, because the difference can be as low as -65535.
  const int32_t difference = int32_t(c) - int32_t(median);
  return (difference < 0 ? -difference : difference) > int32_t(threshold);
}

inline bool Exceeds(float c, float median, float threshold)
{
  return std::fabs(c - median) > threshold;
}

// A pixel is an impulse when it equals the window's minimum or maximum and is further than the
// threshold from the median. With low 10, high 4000, median 12 and threshold 100, a centre of 4000
// becomes 12, while a centre of 90 lies inside the range and stays. A NaN centre fails both range
// tests and is kept.
template <class T>
inline T Decide(T c, T low, T high, T median, T threshold)
{
  return (c <= low || c >= high) && Exceeds(c, median, threshold) ? median : c;
}

// The arguments every row of one call shares.
template <class T>
struct SMedianPass
{
  const T* source;
  T* destination;
  int32_t width;
  int32_t height;
  int32_t kernelWidth;
  int32_t kernelHeight;
  bool decide; // decision-based: replace impulses only
  T threshold;
};

// One row by the insertion rule.
template <class T>
void InsertionRow(const SMedianPass<T>& pass, int32_t y)
{
  const int32_t hw = pass.kernelWidth / 2;
  const int32_t hh = pass.kernelHeight / 2;
  const int32_t n = pass.kernelWidth * pass.kernelHeight;
  const T* rows[kMaxMedianSide];
  // Row pointers are mirrored once per output row; only the column index has to be mirrored for
  // each pixel.
  for (int32_t l = 0; l < pass.kernelHeight; ++l)
    rows[l] = pass.source + size_t(MirrorIndex(y - hh + l, pass.height)) * size_t(pass.width);
  const T* centre = pass.source + size_t(y) * size_t(pass.width);
  T* out = pass.destination + size_t(y) * size_t(pass.width);
  TSortedWindow<T> window;
  for (int32_t x = 0; x < pass.width; ++x) {
    // The window is rebuilt from nothing for each pixel. The scan order, row by row from the left,
    // is part of the result when NaN is present, because its place then depends on what was
    // inserted before it.
    window.Clear();
    for (int32_t l = 0; l < pass.kernelHeight; ++l)
      for (int32_t m = 0; m < pass.kernelWidth; ++m)
        window.Insert(rows[l][MirrorIndex(x - hw + m, pass.width)]);
    // For an even number of values this is the upper of the two middle ones: n = 4 takes index 2,
    // the third smallest.
    const T median = window.values[n / 2];
    out[x] = pass.decide ? Decide(centre[x], window.values[0], window.values[n - 1], median, pass.threshold) : median;
  }
}

// ---- Networks over sorted columns ----

template <int K, class V>
inline V MedianOfSortedColumns(const V* v)
{
  if constexpr (K == 3)
    return median::MedianOfSortedColumns3(v);
  else
    return median::MedianOfSortedColumns5(v);
}

template <int K, class V>
inline void SortColumn(V* v)
{
  if constexpr (K == 3)
    median::Sort3(v);
  else
    median::Sort5(v);
}

// The window's result from its sorted columns (v[K c + r]) and its centre.
template <int K, class T, class V>
inline V WindowResult(const V* v, V centre, bool decide, V threshold)
{
  using median::Max;
  using median::Min;
  const V med = MedianOfSortedColumns<K>(v);
  if (!decide)
    return med;
  V low = v[0];
  V high = v[K - 1];
#pragma GCC unroll 8
  for (int c = 1; c < K; ++c) {
    // Each column is already ascending, so the window's extremes are among the column ends: the
    // first elements for the minimum, the last for the maximum.
    low = Min(low, v[K * c]);
    high = Max(high, v[K * c + K - 1]);
  }
  if constexpr (std::is_arithmetic_v<V>) {
    return Decide(centre, low, high, med, threshold);
  } else {
    // Vector comparisons give a mask of all ones or all zeros per lane, so the tests are joined
    // with bitwise operators and the conditional selects lane by lane. This must stay equal to
    // Decide, which handles the border pixels of the same row.
    const auto outer = (centre <= low) | (centre >= high);
    if constexpr (std::is_same_v<T, float>) {
      const V difference = centre - med;
      using U = TVec<uint32_t, sizeof(V) / 4>;
      // Clearing the sign bit gives the absolute value, as std::fabs does in the scalar test.
      const V magnitude = __builtin_bit_cast(V, __builtin_bit_cast(U, difference) & 0x7FFFFFFFu);
      return (outer & (magnitude > threshold)) ? med : centre;
    } else {
      // Larger minus smaller stays within unsigned 16-bit lanes; a plain 12 - 4000 would wrap to
      // 61548 and pass thresholds it should not.
      const V difference = Max(centre, med) - Min(centre, med);
      return (outer & (difference > threshold)) ? med : centre;
    }
  }
}

// One pixel through the networks, its columns mirrored.
template <int K, class T>
inline T NetworkPixel(const SMedianPass<T>& pass, const T* const* rows, int32_t x)
{
  T v[K * K];
  for (int c = 0; c < K; ++c) {
    // Mirroring each column makes this valid at any x, so it serves the row ends where a vector
    // load would leave the row, and whole rows in the scalar version.
    const int32_t column = MirrorIndex(x - K / 2 + c, pass.width);
    for (int r = 0; r < K; ++r)
      v[K * c + r] = rows[r][column];
    SortColumn<K>(v + K * c);
  }
  return WindowResult<K, T>(v, rows[K / 2][x], pass.decide, pass.threshold);
}

// Output columns a chunk at a time; the chunk's source columns sorted once
// into local storage and shared by the K windows that read each of them.
constexpr int32_t kChunk = 256;

// Handles one row: mirrored border pixels singly, the interior in vectors. With uint16 in 8 lanes,
// K = 3 and width 100, pixel 0 is done alone, vectors cover 1 to 96, a last vector restarts at 91
// to finish 97 and 98, and pixel 99 is done alone. An interior narrower than one vector is left to
// the element loop at the end.
template <class Isa, int K, class T>
QOR_SIMD_INLINE void NetworkRowPacked(const SMedianPass<T>& pass, const T* const* rows, T* out)
{
  constexpr int32_t N = int32_t(Isa::kBytes / sizeof(T));
  constexpr int32_t R = K / 2;
  using V = TVec<T, N>;
  const int32_t width = pass.width;
  const V threshold = simd::Splat<T, N>(pass.threshold);
  // sorted[r][i]: the r-th smallest of source column x0 - R + i.
  T sorted[K][kChunk + 2 * R];
  int32_t x = 0;
  for (; x < std::min(R, width); ++x)
    out[x] = NetworkPixel<K>(pass, rows, x);
  const int32_t interiorEnd = width - R;
  while (x + N <= interiorEnd || (x < interiorEnd && interiorEnd - N >= R)) {
    // The last vector of a row ends at the interior's end, computing a few
    // pixels a second time rather than leaving them to the element loop.
    x = std::min(x, interiorEnd - N);
    const int32_t x0 = x;
    const int32_t x1 = std::min(interiorEnd, x0 + kChunk);
    // The R extra columns on each side are those the first and last windows reach. The last one
    // read is x1 + R - 1, at most width - 1, so no mirroring is needed here.
    const int32_t columns = x1 - x0 + 2 * R;
    int32_t i = 0;
    for (; i + N <= columns; i += N) {
      V v[K];
#pragma GCC unroll 8
      for (int r = 0; r < K; ++r)
        v[r] = simd::Load<T, N>(rows[r] + x0 - R + i);
      SortColumn<K>(v);
#pragma GCC unroll 8
      for (int r = 0; r < K; ++r)
        simd::Store<T, N>(&sorted[r][i], v[r]);
    }
    for (; i < columns; ++i) {
      T v[K];
      for (int r = 0; r < K; ++r)
        v[r] = rows[r][x0 - R + i];
      SortColumn<K>(v);
      for (int r = 0; r < K; ++r)
        sorted[r][i] = v[r];
    }
    for (; x + N <= x1; x += N) {
      V v[K * K];
#pragma GCC unroll 8
      // Window x needs source column x - R + c, stored at index x - x0 + c. One load therefore
      // brings the same column position for N neighbouring windows, each in its own lane.
      for (int c = 0; c < K; ++c)
#pragma GCC unroll 8
        for (int r = 0; r < K; ++r)
          v[K * c + r] = simd::Load<T, N>(&sorted[r][x - x0 + c]);
      simd::Store<T, N>(out + x, WindowResult<K, T>(v, simd::Load<T, N>(rows[R] + x), pass.decide, threshold));
    }
  }
  for (; x < width; ++x)
    out[x] = NetworkPixel<K>(pass, rows, x);
}

template <int K, class T>
void NetworkRowSse2(const SMedianPass<T>& pass, const T* const* rows, T* out)
{
  NetworkRowPacked<simd::SIsaSse2, K>(pass, rows, out);
}

// Must be called only when the level is Avx2, as ChooseNetworkRow ensures; the attributes let the
// shared body be compiled for AVX2 inside this function alone.
template <int K, class T>
QOR_TARGET_AVX2 QOR_FLATTEN void NetworkRowAvx2(const SMedianPass<T>& pass, const T* const* rows, T* out)
{
  NetworkRowPacked<simd::SIsaAvx2, K>(pass, rows, out);
}

template <int K, class T>
void NetworkRowScalar(const SMedianPass<T>& pass, const T* const* rows, T* out)
{
  for (int32_t x = 0; x < pass.width; ++x)
    out[x] = NetworkPixel<K>(pass, rows, x);
}

template <class T>
using NetworkRowFunction = void (*)(const SMedianPass<T>&, const T* const*, T*);

template <int K, class T>
NetworkRowFunction<T> ChooseNetworkRow()
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return &NetworkRowAvx2<K, T>;
  case simd::ELevel::Sse2:
    return &NetworkRowSse2<K, T>;
  default:
    return &NetworkRowScalar<K, T>;
  }
}

// No NaN (magnitude bits above infinity's) and no negative zero among the
// float bit patterns [begin, end).
template <class Isa>
QOR_SIMD_INLINE bool OrderedPacked(const uint32_t* bits, size_t begin, size_t end)
{
  constexpr size_t N = Isa::kBytes / sizeof(uint32_t);
  using S = TVec<int32_t, N>;
  S found = simd::Splat<int32_t, N>(0);
  size_t i = begin;
  for (; i + N <= end; i += N) {
    const S v = simd::Load<int32_t, N>(bits + i);
    // The mask makes the lanes non-negative, so the signed comparison orders them properly.
    // Infinity equals 0x7F800000 and passes, larger patterns are NaN, and INT32_MIN is the bit
    // pattern of negative zero.
    found |= ((v & 0x7FFFFFFF) > 0x7F800000) | (v == INT32_MIN);
  }
  bool clean = true;
  for (size_t lane = 0; lane < N; ++lane)
    clean = clean && found[lane] == 0;
  for (; i < end; ++i)
    clean = clean && (bits[i] & 0x7FFFFFFFu) <= 0x7F800000u && bits[i] != 0x80000000u;
  return clean;
}

QOR_TARGET_AVX2 QOR_FLATTEN bool OrderedAvx2(const uint32_t* bits, size_t begin, size_t end)
{
  return OrderedPacked<simd::SIsaAvx2>(bits, begin, end);
}

// Whether the networks give the insertion rule's results: every uint16
// frame; a float frame without NaN and without negative zero.
bool NetworksApply(const uint16_t*, size_t)
{
  return true;
}

// NaN makes the insertion order matter, and the two zeros compare equal though their bits differ,
// so a network could return other bits than the insertion rule. One such value anywhere sends the
// whole frame to the slower path.
bool NetworksApply(const float* values, size_t count)
{
  const auto bits = reinterpret_cast<const uint32_t*>(values);
  const bool avx2 = simd::GetLevel() >= simd::ELevel::Avx2;
  return tbb::parallel_reduce(
      tbb::blocked_range<size_t>(0, count, 65536), true,
      [bits, avx2](const tbb::blocked_range<size_t>& range, bool clean) {
        // A range already found unfit skips further scanning; the partial answers are joined by
        // logical and, with true as the neutral start.
        return clean && (avx2 ? OrderedAvx2(bits, range.begin(), range.end())
                              : OrderedPacked<simd::SIsaSse2>(bits, range.begin(), range.end()));
      },
      std::logical_and<bool>());
}

template <class T>
bool RunMedianPass(const SMedianPass<T>& pass)
{
  const int32_t kw = pass.kernelWidth;
  const int32_t kh = pass.kernelHeight;
  if (kw < 1 || kw > kMaxMedianSide || kh < 1 || kh > kMaxMedianSide || pass.width < 0 || pass.height < 0)
    return false;
  // An empty frame succeeds without touching the pointers. Returning here also keeps the division
  // by pass.width below from dividing by zero.
  if (pass.width == 0 || pass.height == 0)
    return true;
  const size_t count = size_t(pass.width) * size_t(pass.height);
  if (kw == 1 && kh == 1) {
    // A window of one value: its own median, never an impulse.
    std::copy(pass.source, pass.source + count, pass.destination);
    return true;
  }
  NetworkRowFunction<T> network = nullptr;
  // The size tests come first, so a float frame is scanned only when a network exists for its
  // window.
  if (kw == kh && (kw == 3 || kw == 5) && NetworksApply(pass.source, count))
    network = kw == 3 ? ChooseNetworkRow<3, T>() : ChooseNetworkRow<5, T>();
  // About 16384 pixels per band at least: a width of 1000 gives 16 rows, and a width above 16384
  // would give 0, which is raised to 1.
  const int32_t grain = std::max(1, 16384 / pass.width);
  tbb::parallel_for(tbb::blocked_range<int32_t>(0, pass.height, grain), [&](const tbb::blocked_range<int32_t>& band) {
    const T* rows[kMaxMedianSide];
    for (int32_t y = band.begin(); y < band.end(); ++y) {
      if (network == nullptr) {
        InsertionRow(pass, y);
        continue;
      }
      // A network is set only when kw equals kh, so kw also counts the rows here.
      for (int32_t l = 0; l < kw; ++l)
        rows[l] = pass.source + size_t(MirrorIndex(y - kh / 2 + l, pass.height)) * size_t(pass.width);
      network(pass, rows, pass.destination + size_t(y) * size_t(pass.width));
    }
  });
  return true;
}

} // namespace

template <class T>
bool MedianFilter(int32_t width, int32_t height, const T* source, T* destination, int32_t kernelWidth,
                  int32_t kernelHeight)
{
  // The threshold is a filler: with decide false it is not used in any result.
  return RunMedianPass(SMedianPass<T>{source, destination, width, height, kernelWidth, kernelHeight, false, T{}});
}

template <class T>
bool DbmfFilter(int32_t width, int32_t height, const T* source, T* destination, int32_t kernelWidth,
                int32_t kernelHeight, T threshold)
{
  return RunMedianPass(SMedianPass<T>{source, destination, width, height, kernelWidth, kernelHeight, true, threshold});
}

// The templates are defined in this source file, so other units can link only against the element
// types instantiated here.
template bool MedianFilter<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, int32_t, int32_t);
template bool MedianFilter<float>(int32_t, int32_t, const float*, float*, int32_t, int32_t);
template bool DbmfFilter<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, int32_t, int32_t, uint16_t);
template bool DbmfFilter<float>(int32_t, int32_t, const float*, float*, int32_t, int32_t, float);

} // namespace qor::ir
