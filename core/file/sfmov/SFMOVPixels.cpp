#include "core/file/sfmov/SFMOVPixels.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// Vectors pass by value only between forced-inline helpers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::file {

namespace {

using simd::TVec;

// Elements per band of the parallel forms: large enough that a band costs
// far more than its scheduling.
constexpr std::size_t kBandBytes = std::size_t{1} << 18;

// ---- Byte reversal ----

template <class T>
T SwapScalar(T value)
{
  if constexpr (sizeof(T) == 2)
    return __builtin_bswap16(value);
  else if constexpr (sizeof(T) == 4)
    return __builtin_bswap32(value);
  else
    return __builtin_bswap64(value);
}

// Every lane's bytes reversed: neighbouring bytes, then 16-bit halves, then
// 32-bit halves exchanged, as far as the lane reaches.
template <class T, std::size_t N>
QOR_SIMD_INLINE TVec<T, N> SwapLanes(TVec<T, N> v)
{
  using V = TVec<T, N>;
  if constexpr (sizeof(T) == 2) {
    return static_cast<V>((v << 8) | (v >> 8));
  } else {
    const T bytes = static_cast<T>(0x00FF00FF00FF00FFull);
    v = ((v >> 8) & bytes) | ((v & bytes) << 8);
    if constexpr (sizeof(T) == 4) {
      return (v >> 16) | (v << 16);
    } else {
      const T halves = static_cast<T>(0x0000FFFF0000FFFFull);
      v = ((v >> 16) & halves) | ((v & halves) << 16);
      return (v >> 32) | (v << 32);
    }
  }
}

template <class Isa, class T>
QOR_SIMD_INLINE void SwapPacked(uint8_t* data, std::size_t count)
{
  constexpr std::size_t lanes = Isa::kBytes / sizeof(T);
  std::size_t i = 0;
  // Two vectors a step keep two loads in flight.
  for (; i + 2 * lanes <= count; i += 2 * lanes) {
    uint8_t* const p = data + i * sizeof(T);
    const TVec<T, lanes> a = simd::Load<T, lanes>(p);
    const TVec<T, lanes> b = simd::Load<T, lanes>(p + Isa::kBytes);
    simd::Store<T, lanes>(p, SwapLanes<T, lanes>(a));
    simd::Store<T, lanes>(p + Isa::kBytes, SwapLanes<T, lanes>(b));
  }
  for (; i < count; ++i) {
    T value;
    std::memcpy(&value, data + i * sizeof(T), sizeof(T));
    value = SwapScalar(value);
    std::memcpy(data + i * sizeof(T), &value, sizeof(T));
  }
}

template <class T>
QOR_FLATTEN void SwapSse2(uint8_t* data, std::size_t count)
{
  SwapPacked<simd::SIsaSse2, T>(data, count);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void SwapAvx2(uint8_t* data, std::size_t count)
{
  SwapPacked<simd::SIsaAvx2, T>(data, count);
}

template <class T>
void SwapScalarLoop(uint8_t* data, std::size_t count)
{
  for (std::size_t i = 0; i < count; ++i) {
    T value;
    std::memcpy(&value, data + i * sizeof(T), sizeof(T));
    value = SwapScalar(value);
    std::memcpy(data + i * sizeof(T), &value, sizeof(T));
  }
}

template <class T>
void SwapWords(uint8_t* data, std::size_t count)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    SwapAvx2<T>(data, count);
    return;
  case simd::ELevel::Sse2:
    SwapSse2<T>(data, count);
    return;
  case simd::ELevel::None:
    break;
  }
  SwapScalarLoop<T>(data, count);
}

// RGB elements: the first and the last byte (RGB24), the three 16-bit
// channels in reverse order with their bytes reversed (RGB48).
void SwapRgb(uint8_t* data, std::size_t count, int size)
{
  for (std::size_t i = 0; i < count; ++i)
    std::reverse(data + i * size, data + (i + 1) * size);
}

// ---- Mask translation ----

// A code as the byte it matches, or none.
struct SByteCode
{
  uint8_t value = 0;
  bool used = false;
};

SByteCode ByteCode(int64_t code)
{
  if (code < 0 || code > 255)
    return {};
  return {static_cast<uint8_t>(code), true};
}

struct SMaskBytes
{
  SByteCode first;  // M + 1
  SByteCode last;   // M + 2
  SByteCode repeat; // M + 3
  uint8_t firstValue = 0;
  uint8_t lastValue = 0;
};

SMaskBytes MakeMaskBytes(const SSubframeMaskCodes& codes)
{
  SMaskBytes bytes;
  bytes.first = ByteCode(int64_t{codes.highest} + 1);
  bytes.last = ByteCode(int64_t{codes.highest} + 2);
  bytes.repeat = ByteCode(int64_t{codes.highest} + 3);
  bytes.firstValue = static_cast<uint8_t>(codes.first);
  bytes.lastValue = static_cast<uint8_t>(codes.last);
  return bytes;
}

uint8_t TranslateScalar(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  for (std::size_t i = 0; i < count; ++i) {
    uint8_t b = bytes[i];
    if (m.first.used && b == m.first.value)
      b = m.firstValue;
    else if (m.last.used && b == m.last.value)
      b = m.lastValue;
    else if (m.repeat.used && b == m.repeat.value)
      b = previous;
    bytes[i] = b;
    previous = b;
  }
  return previous;
}

// The lanes of v moved up by S lanes; the lanes below S taken from fill.
template <std::size_t S, std::size_t N, std::size_t... I>
QOR_SIMD_INLINE TVec<uint8_t, N> ShiftUp(TVec<uint8_t, N> v, TVec<uint8_t, N> fill, std::index_sequence<I...>)
{
  return __builtin_shufflevector(fill, v, (I < S ? I : I - S + N)...);
}

// Every lane flagged in `repeat` takes the value of the nearest lane below it
// that is not flagged, or `previous` (a lane below lane 0) when there is
// none: steps of doubling reach, the last one (S = N) from every lane.
template <std::size_t S, std::size_t N>
QOR_SIMD_INLINE void FillRepeats(TVec<uint8_t, N>& out, TVec<uint8_t, N>& repeat, TVec<uint8_t, N> previous)
{
  if constexpr (S <= N) {
    const TVec<uint8_t, N> none = {};
    const TVec<uint8_t, N> value = ShiftUp<S, N>(out, previous, std::make_index_sequence<N>());
    const TVec<uint8_t, N> flagged = ShiftUp<S, N>(repeat, none, std::make_index_sequence<N>());
    out = (repeat & value) | (~repeat & out);
    repeat &= flagged;
    FillRepeats<2 * S, N>(out, repeat, previous);
  }
}

template <std::size_t N>
QOR_SIMD_INLINE bool AnyLane(TVec<uint8_t, N> v)
{
  uint64_t words[N / 8];
  std::memcpy(words, &v, N);
  uint64_t any = 0;
  for (std::size_t i = 0; i < N / 8; ++i)
    any |= words[i];
  return any != 0;
}

template <class Isa>
QOR_SIMD_INLINE uint8_t TranslatePacked(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  constexpr std::size_t N = Isa::kBytes;
  using V = TVec<uint8_t, N>;
  const auto lanesOf = [](const SByteCode& code) { return simd::Splat<uint8_t, N>(code.value); };
  const auto usedOf = [](const SByteCode& code) { return simd::Splat<uint8_t, N>(code.used ? 0xFF : 0); };
  const V firstCode = lanesOf(m.first);
  const V lastCode = lanesOf(m.last);
  const V repeatCode = lanesOf(m.repeat);
  const V firstUsed = usedOf(m.first);
  const V lastUsed = usedOf(m.last);
  const V repeatUsed = usedOf(m.repeat);
  const V firstValue = simd::Splat<uint8_t, N>(m.firstValue);
  const V lastValue = simd::Splat<uint8_t, N>(m.lastValue);
  std::size_t i = 0;
  for (; i + N <= count; i += N) {
    const V b = simd::Load<uint8_t, N>(bytes + i);
    const V isFirst = reinterpret_cast<V>(b == firstCode) & firstUsed;
    const V isLast = reinterpret_cast<V>(b == lastCode) & lastUsed & ~isFirst;
    V repeat = reinterpret_cast<V>(b == repeatCode) & repeatUsed & ~isFirst & ~isLast;
    V out = (isFirst & firstValue) | (isLast & lastValue) | (~(isFirst | isLast | repeat) & b);
    if (AnyLane<N>(repeat))
      FillRepeats<1, N>(out, repeat, simd::Splat<uint8_t, N>(previous));
    simd::Store<uint8_t, N>(bytes + i, out);
    previous = out[N - 1];
  }
  return TranslateScalar(bytes + i, count - i, m, previous);
}

QOR_FLATTEN uint8_t TranslateSse2(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  return TranslatePacked<simd::SIsaSse2>(bytes, count, m, previous);
}

QOR_TARGET_AVX2 QOR_FLATTEN uint8_t TranslateAvx2(uint8_t* bytes, std::size_t count, const SMaskBytes& m,
                                                  uint8_t previous)
{
  return TranslatePacked<simd::SIsaAvx2>(bytes, count, m, previous);
}

uint8_t Translate(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return TranslateAvx2(bytes, count, m, previous);
  case simd::ELevel::Sse2:
    return TranslateSse2(bytes, count, m, previous);
  case simd::ELevel::None:
    break;
  }
  return TranslateScalar(bytes, count, m, previous);
}

} // namespace

void SwapSFMOVElements(void* data, std::size_t count, int elementSize)
{
  auto* const bytes = static_cast<uint8_t*>(data);
  if (bytes == nullptr)
    return;
  switch (elementSize) {
  case 2:
    SwapWords<uint16_t>(bytes, count);
    break;
  case 4:
    SwapWords<uint32_t>(bytes, count);
    break;
  case 8:
    SwapWords<uint64_t>(bytes, count);
    break;
  case 3:
  case 6:
    SwapRgb(bytes, count, elementSize);
    break;
  default:
    break;
  }
}

void SwapSFMOVElementsParallel(void* data, std::size_t count, int elementSize)
{
  auto* const bytes = static_cast<uint8_t*>(data);
  if (bytes == nullptr || elementSize <= 0)
    return;
  const std::size_t size = static_cast<std::size_t>(elementSize);
  const std::size_t band = std::max<std::size_t>(1, kBandBytes / size);
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, band), [&](const tbb::blocked_range<std::size_t>& r) {
    SwapSFMOVElements(bytes + r.begin() * size, r.size(), elementSize);
  });
}

uint8_t TranslateSubframeMask(uint8_t* bytes, std::size_t count, const SSubframeMaskCodes& codes, uint8_t previous)
{
  if (bytes == nullptr)
    return previous;
  return Translate(bytes, count, MakeMaskBytes(codes), previous);
}

void TranslateSubframeMaskParallel(uint8_t* bytes, std::size_t count, const SSubframeMaskCodes& codes)
{
  if (bytes == nullptr || count == 0)
    return;
  const SMaskBytes m = MakeMaskBytes(codes);
  const std::size_t bands = (count + kBandBytes - 1) / kBandBytes;
  // Per band: how many repeat codes open it (counted before the band is
  // translated) and its last byte once translated from 0.
  std::vector<std::size_t> leading(bands, 0);
  std::vector<uint8_t> lastByte(bands, 0);
  tbb::parallel_for(std::size_t{0}, bands, [&](std::size_t band) {
    uint8_t* const start = bytes + band * kBandBytes;
    const std::size_t size = std::min(kBandBytes, count - band * kBandBytes);
    std::size_t run = 0;
    if (m.repeat.used) {
      while (run < size && start[run] == m.repeat.value)
        ++run;
    }
    leading[band] = run;
    lastByte[band] = Translate(start, size, m, 0);
  });
  // The opening repeats of each band take the last byte of the band before,
  // which is final by then.
  for (std::size_t band = 1; band < bands; ++band) {
    const uint8_t carry = lastByte[band - 1];
    const std::size_t size = std::min(kBandBytes, count - band * kBandBytes);
    std::memset(bytes + band * kBandBytes, carry, leading[band]);
    if (leading[band] == size)
      lastByte[band] = carry;
  }
}

} // namespace qor::file
