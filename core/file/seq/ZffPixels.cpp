#include "core/file/seq/ZffPixels.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

// Vectors pass by value only between forced-inline helpers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::file {

namespace {

using simd::TVec;

template <class Isa>
QOR_SIMD_INLINE void SwapPacked(uint16_t* samples, std::size_t count)
{
  constexpr std::size_t lanes = Isa::kBytes / sizeof(uint16_t);
  using V = TVec<uint16_t, lanes>;
  std::size_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    const V v = simd::Load<uint16_t, lanes>(samples + i);
    simd::Store<uint16_t, lanes>(samples + i, static_cast<V>((v << 8) | (v >> 8)));
  }
  for (; i < count; ++i)
    samples[i] = __builtin_bswap16(samples[i]);
}

QOR_FLATTEN void SwapSse2(uint16_t* samples, std::size_t count)
{
  SwapPacked<simd::SIsaSse2>(samples, count);
}

QOR_TARGET_AVX2 QOR_FLATTEN void SwapAvx2(uint16_t* samples, std::size_t count)
{
  SwapPacked<simd::SIsaAvx2>(samples, count);
}

// Every lane of the source twice: lanes 0 0 1 1 ... of the first half, then
// of the second half.
template <std::size_t N, std::size_t... I>
QOR_SIMD_INLINE TVec<uint16_t, N> DoubleLow(TVec<uint16_t, N> v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (I / 2)...);
}

template <std::size_t N, std::size_t... I>
QOR_SIMD_INLINE TVec<uint16_t, N> DoubleHigh(TVec<uint16_t, N> v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (N / 2 + I / 2)...);
}

// One row: target[x] = source[x / 2] for x from the end down to 0. The
// target may start at the source (row 0): every block loads its source
// before it stores, and the sources of the blocks still to come lie below
// everything stored so far.
template <class Isa>
QOR_SIMD_INLINE void ExpandRow(uint16_t* target, const uint16_t* source, uint32_t width)
{
  constexpr std::size_t lanes = Isa::kBytes / sizeof(uint16_t);
  using V = TVec<uint16_t, lanes>;
  const std::size_t blocks = width / (2 * lanes);
  for (std::size_t x = width; x-- > blocks * 2 * lanes;)
    target[x] = source[x / 2];
  for (std::size_t block = blocks; block-- > 0;) {
    const std::size_t x = block * 2 * lanes;
    const V v = simd::Load<uint16_t, lanes>(source + x / 2);
    const V low = DoubleLow<lanes>(v, std::make_index_sequence<lanes>());
    const V high = DoubleHigh<lanes>(v, std::make_index_sequence<lanes>());
    simd::Store<uint16_t, lanes>(target + x, low);
    simd::Store<uint16_t, lanes>(target + x + lanes, high);
  }
}

void ExpandRowScalar(uint16_t* target, const uint16_t* source, uint32_t width)
{
  for (std::size_t x = width; x-- > 0;)
    target[x] = source[x / 2];
}

template <class Isa>
QOR_SIMD_INLINE void ExpandRowsPacked(uint16_t* samples, uint32_t width, uint32_t firstRow, uint32_t endRow)
{
  const std::size_t halfWidth = width / 2;
  for (std::size_t y = endRow; y-- > firstRow;)
    ExpandRow<Isa>(samples + y * width, samples + halfWidth * (y / 2), width);
}

QOR_FLATTEN void ExpandRowsSse2(uint16_t* samples, uint32_t width, uint32_t firstRow, uint32_t endRow)
{
  ExpandRowsPacked<simd::SIsaSse2>(samples, width, firstRow, endRow);
}

QOR_TARGET_AVX2 QOR_FLATTEN void ExpandRowsAvx2(uint16_t* samples, uint32_t width, uint32_t firstRow, uint32_t endRow)
{
  ExpandRowsPacked<simd::SIsaAvx2>(samples, width, firstRow, endRow);
}

} // namespace

void SwapSamples16(uint16_t* samples, std::size_t count)
{
  if (samples == nullptr)
    return;
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    SwapAvx2(samples, count);
    return;
  case simd::ELevel::Sse2:
    SwapSse2(samples, count);
    return;
  case simd::ELevel::None:
    break;
  }
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = __builtin_bswap16(samples[i]);
}

uint64_t GetHalfResolutionSampleCount(uint32_t width, uint32_t height)
{
  if (width == 0 || height == 0)
    return 0;
  return uint64_t{width / 2} * ((height - 1) / 2) + (width - 1) / 2 + 1;
}

void ExpandHalfResolutionRows(uint16_t* samples, uint32_t width, uint32_t firstRow, uint32_t endRow)
{
  if (samples == nullptr || width == 0 || firstRow >= endRow)
    return;
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    ExpandRowsAvx2(samples, width, firstRow, endRow);
    return;
  case simd::ELevel::Sse2:
    ExpandRowsSse2(samples, width, firstRow, endRow);
    return;
  case simd::ELevel::None:
    break;
  }
  const std::size_t halfWidth = width / 2;
  for (std::size_t y = endRow; y-- > firstRow;)
    ExpandRowScalar(samples + y * width, samples + halfWidth * (y / 2), width);
}

uint32_t GetExpansionWaveStart(uint32_t endRow)
{
  // Row y writes from y x width on and reads below
  // floor(width / 2) x floor(y / 2) + width / 2 <= width x (y + 1) / 4, so
  // rows from floor((end + 1) / 4) + 1 on write above all the wave reads.
  return endRow <= 1 ? 0 : (endRow + 1) / 4 + 1;
}

void ExpandHalfResolution(uint16_t* samples, uint32_t width, uint32_t height)
{
  ExpandHalfResolutionRows(samples, width, 0, height);
}

} // namespace qor::file
