/*
 * Copies 16-bit camera counts with their bytes swapped, their order reversed or a mask applied,
 * and turns bottom-up BGR frames into top-down RGB. Each public function asks simd::GetLevel() for
 * the processor's level and hands the whole run to a kernel built for it. The copy kernels are one
 * template instantiated with different lane counts, so the wide loop and the element loop that
 * finishes the tail use the same index arithmetic; a lane count of 1 leaves only the element loop.
 * Nothing is kept between calls.
 */
#include "core/decode/CameraPixels.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Vectors pass by value only between forced-inline helpers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using simd::TVec;

template <size_t N, size_t... I>
QOR_SIMD_INLINE TVec<uint16_t, N> Reverse(TVec<uint16_t, N> v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (N - 1 - I)...);
}

// Swap is a template argument, so the choice is settled at compile time and costs nothing inside
// the loops. With it 0x1234 becomes 0x3412.
template <bool Swap>
QOR_SIMD_INLINE uint16_t CountAt(const uint8_t* source, uint64_t i)
{
  const uint16_t v = simd::LoadElement<uint16_t>(source, size_t(i));
  return Swap ? __builtin_bswap16(v) : v;
}

// N lanes per step (1: the element loop).
template <size_t N, bool Swap, bool Reversed>
QOR_SIMD_INLINE void CopyRun(uint16_t* destination, const uint8_t* source, uint64_t count)
{
  uint64_t i = 0;
  if constexpr (N > 1) {
    using V = TVec<uint16_t, N>;
    for (; i + N <= count; i += N) {
      // Reversed runs load whole vectors from the end of the source. With count 20 and N 8 the
      // steps load counts 12 to 19, then 4 to 11, and the element loop takes counts 3 down to 0.
      // The loop condition keeps count - N - i from wrapping below zero.
      V v = simd::Load<uint16_t, N>(source + 2 * (Reversed ? count - N - i : i));
      if constexpr (Reversed)
        v = Reverse<N>(v, std::make_index_sequence<N>{});
      // The lanes stay 16 bits wide, so the shifts drop the bits that leave them: 0x1234 gives
      // 0x3400 | 0x0012.
      if constexpr (Swap)
        v = static_cast<V>((v << 8) | (v >> 8));
      simd::Store<uint16_t, N>(destination + i, v);
    }
  }
  for (; i < count; ++i)
    destination[i] = CountAt<Swap>(source, Reversed ? count - 1 - i : i);
}

// At least one of the flags must be set: the last branch takes "not swapped" to mean "reversed".
// CopyCounts16 keeps to this by handling the plain copy itself.
template <size_t N>
QOR_SIMD_INLINE void CopyCountsAt(uint16_t* destination, const uint8_t* source, uint64_t count, bool swapBytes,
                                  bool reversed)
{
  if (swapBytes && reversed)
    CopyRun<N, true, true>(destination, source, count);
  else if (swapBytes)
    CopyRun<N, true, false>(destination, source, count);
  else
    CopyRun<N, false, true>(destination, source, count);
}

QOR_FLATTEN void CopyCountsScalar(uint16_t* destination, const uint8_t* source, uint64_t count, bool swapBytes,
                                  bool reversed)
{
  CopyCountsAt<1>(destination, source, count, swapBytes, reversed);
}

QOR_FLATTEN void CopyCountsSse2(uint16_t* destination, const uint8_t* source, uint64_t count, bool swapBytes,
                                bool reversed)
{
  CopyCountsAt<simd::SIsaSse2::kBytes / 2>(destination, source, count, swapBytes, reversed);
}

// Run this only after GetLevel() has answered Avx2; the instructions fault on a processor without
// them.
QOR_TARGET_AVX2 QOR_FLATTEN void CopyCountsAvx2(uint16_t* destination, const uint8_t* source, uint64_t count,
                                                bool swapBytes, bool reversed)
{
  CopyCountsAt<simd::SIsaAvx2::kBytes / 2>(destination, source, count, swapBytes, reversed);
}

template <size_t N>
QOR_SIMD_INLINE void MaskRun(uint16_t* destination, const uint8_t* source, uint64_t count, uint16_t mask)
{
  uint64_t i = 0;
  if constexpr (N > 1) {
    using V = TVec<uint16_t, N>;
    // Subtracting a zero vector from the scalar spreads the mask over the lanes.
    const V m = mask - V{};
    for (; i + N <= count; i += N)
      simd::Store<uint16_t, N>(destination + i, simd::Load<uint16_t, N>(source + 2 * i) & m);
  }
  for (; i < count; ++i)
    destination[i] = simd::LoadElement<uint16_t>(source, size_t(i)) & mask;
}

QOR_FLATTEN void MaskCountsScalar(uint16_t* destination, const uint8_t* source, uint64_t count, uint16_t mask)
{
  MaskRun<1>(destination, source, count, mask);
}

QOR_FLATTEN void MaskCountsSse2(uint16_t* destination, const uint8_t* source, uint64_t count, uint16_t mask)
{
  MaskRun<simd::SIsaSse2::kBytes / 2>(destination, source, count, mask);
}

// Runs this long go past the caches: their stores stream to memory, so
// that the destination is not read in first (what a large memcpy does too).
constexpr uint64_t kStreamingCounts = uint64_t{1} << 19;

// Up to the first 32-byte boundary of the destination, then whole vectors
// stored aligned (streamed for long runs), then the rest.
QOR_TARGET_AVX2 QOR_FLATTEN void MaskCountsAvx2(uint16_t* destination, const uint8_t* source, uint64_t count,
                                                uint16_t mask)
{
  // Steps of two bytes never bring an odd address to a 32-byte boundary, so such a destination
  // cannot use the aligned stores below.
  if (reinterpret_cast<uintptr_t>(destination) % 2 != 0) {
    MaskRun<simd::SIsaAvx2::kBytes / 2>(destination, source, count, mask);
    return;
  }
  // An address 10 bytes past a boundary leaves 22 bytes, a head of 11 counts. The outer % 32 turns
  // a full 32 into 0 for an address already aligned, and the minimum keeps short runs inside
  // count.
  const uint64_t head = std::min<uint64_t>(count, (32 - reinterpret_cast<uintptr_t>(destination) % 32) % 32 / 2);
  MaskRun<1>(destination, source, head, mask);
  const __m256i m = _mm256_set1_epi16(static_cast<short>(mask));
  uint64_t i = head;
  if (count >= kStreamingCounts) {
    for (; i + 16 <= count; i += 16) {
      // Only the destination was aligned, so the source still needs unaligned loads.
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 2 * i));
      _mm256_stream_si256(reinterpret_cast<__m256i*>(destination + i), _mm256_and_si256(v, m));
    }
    // Streamed stores are weakly ordered. The fence puts them before later stores, such as a flag
    // telling another thread that the pixels are ready.
    _mm_sfence();
  } else {
    for (; i + 16 <= count; i += 16) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 2 * i));
      _mm256_store_si256(reinterpret_cast<__m256i*>(destination + i), _mm256_and_si256(v, m));
    }
  }
  MaskRun<1>(destination + i, source + 2 * i, count - i, mask);
}

QOR_SIMD_INLINE void SwapPixelBytes(uint8_t* d, const uint8_t* s)
{
  d[0] = s[2];
  d[1] = s[1];
  d[2] = s[0];
}

// Both from and rowBytes must be multiples of 3, or the exchange would mix bytes of neighbouring
// pixels.
void FlipRowScalar(uint8_t* d, const uint8_t* s, uint64_t rowBytes, uint64_t from)
{
  for (uint64_t c = from; c < rowBytes; c += 3)
    SwapPixelBytes(d + c, s + c);
}

// Five pixels per 16-byte step; the sixteenth byte written is the first of
// the next pixel, which the next step (or the element loop) writes again.
// Steps stay inside the row, so rows may be written by different threads.
QOR_TARGET_AVX2 void FlipRowsAvx2(uint8_t* destination, const uint8_t* source, uint64_t rowBytes, uint32_t height)
{
  const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  for (uint32_t r = 0; r < height; ++r) {
    const uint8_t* s = source + uint64_t(height - 1 - r) * rowBytes;
    uint8_t* d = destination + uint64_t(r) * rowBytes;
    uint64_t c = 0;
    // The test asks for 16 bytes although a step advances 15, so at least one pixel always remains
    // to overwrite the stray sixteenth byte. A row of 7 pixels has 21 bytes: one step writes
    // pixels 0 to 4, and the element loop writes 5 and 6.
    for (; c + 16 <= rowBytes; c += 15) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + c));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c), _mm_shuffle_epi8(v, order));
    }
    FlipRowScalar(d, s, rowBytes, c);
  }
}

} // namespace

void CopyCounts16(uint16_t* destination, const uint8_t* source, uint64_t count, bool swapBytes, bool reversed)
{
  if (count == 0)
    return;
  if (!swapBytes && !reversed) {
    std::memcpy(destination, source, count * 2);
    return;
  }
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    CopyCountsAvx2(destination, source, count, swapBytes, reversed);
    break;
  case simd::ELevel::Sse2:
    CopyCountsSse2(destination, source, count, swapBytes, reversed);
    break;
  case simd::ELevel::None:
    CopyCountsScalar(destination, source, count, swapBytes, reversed);
    break;
  }
}

void MaskCounts16(uint16_t* destination, const uint8_t* source, uint64_t count, uint16_t mask)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    MaskCountsAvx2(destination, source, count, mask);
    break;
  case simd::ELevel::Sse2:
    MaskCountsSse2(destination, source, count, mask);
    break;
  case simd::ELevel::None:
    MaskCountsScalar(destination, source, count, mask);
    break;
  }
}

void FlipBgrToRgb24(uint8_t* destination, const uint8_t* source, uint32_t width, uint32_t height)
{
  // Widened before multiplying, since three times a large 32-bit width would wrap.
  const uint64_t rowBytes = uint64_t(width) * 3;
  if (rowBytes == 0 || height == 0)
    return;
  if (simd::GetLevel() == simd::ELevel::Avx2) {
    FlipRowsAvx2(destination, source, rowBytes, height);
    return;
  }
  // Byte shuffles need more than baseline x86-64: below AVX2 the pixels go
  // one at a time.
  for (uint32_t r = 0; r < height; ++r)
    FlipRowScalar(destination + uint64_t(r) * rowBytes, source + uint64_t(height - 1 - r) * rowBytes, rowBytes, 0);
}

} // namespace qor::reduce
