#include "core/file/sfmov/SFMOVPixels.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

// Vectors pass by value only between forced-inline helpers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::file {

namespace {

using simd::TVec;

// Bytes per band of the parallel forms: about a 32nd of the data, large
// enough that a band costs far more than its scheduling.
std::size_t BandBytes(std::size_t total)
{
  return std::clamp<std::size_t>(total / 32, std::size_t{1} << 14, std::size_t{1} << 20);
}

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

// The reversal of every element of a vector per instruction set: shifts on
// the baseline, one byte shuffle with AVX2.
// Vectors travel by reference: a function compiled for AVX2 takes and gives
// none by value to code that is not.
struct SSwapSse2 : simd::SIsaSse2
{
  template <class T>
  static inline void Swap(const TVec<T, 16 / sizeof(T)>& v, TVec<T, 16 / sizeof(T)>& r)
  {
    r = SwapLanes<T, 16 / sizeof(T)>(v);
  }
};

struct SSwapAvx2 : simd::SIsaAvx2
{
  template <class T>
  QOR_TARGET_AVX2 static inline void Swap(const TVec<T, 32 / sizeof(T)>& v, TVec<T, 32 / sizeof(T)>& r)
  {
    // Byte k of an element comes from byte sizeof(T) - 1 - k.
    alignas(32) static constexpr auto kOrder = [] {
      std::array<uint8_t, 32> order{};
      for (std::size_t i = 0; i < 32; ++i)
        order[i] = static_cast<uint8_t>((i % 16) / sizeof(T) * sizeof(T) + sizeof(T) - 1 - i % sizeof(T));
      return order;
    }();
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kOrder.data()));
    r = __builtin_bit_cast(TVec<T, 32 / sizeof(T)>, _mm256_shuffle_epi8(__builtin_bit_cast(__m256i, v), order));
  }
};

template <class Isa, class T>
QOR_SIMD_INLINE void SwapPacked(uint8_t* data, std::size_t count)
{
  constexpr std::size_t lanes = Isa::kBytes / sizeof(T);
  std::size_t i = 0;
  // Two vectors a step keep two loads in flight.
  for (; i + 2 * lanes <= count; i += 2 * lanes) {
    uint8_t* const p = data + i * sizeof(T);
    TVec<T, lanes> a = simd::Load<T, lanes>(p);
    TVec<T, lanes> b = simd::Load<T, lanes>(p + Isa::kBytes);
    Isa::template Swap<T>(a, a);
    Isa::template Swap<T>(b, b);
    simd::Store<T, lanes>(p, a);
    simd::Store<T, lanes>(p + Isa::kBytes, b);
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
  SwapPacked<SSwapSse2, T>(data, count);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void SwapAvx2(uint8_t* data, std::size_t count)
{
  SwapPacked<SSwapAvx2, T>(data, count);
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
  if (count == 0)
    return previous;
  // Per byte its translation, or 0x100 for a repeat: then the result is
  // the previous byte, chosen without a branch.
  uint16_t table[256];
  for (unsigned b = 0; b < 256; ++b)
    table[b] = static_cast<uint16_t>(b);
  if (m.repeat.used)
    table[m.repeat.value] = 0x100;
  if (m.last.used)
    table[m.last.value] = m.lastValue;
  if (m.first.used)
    table[m.first.value] = m.firstValue;
  unsigned last = previous;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned entry = table[bytes[i]];
    last = (entry | (last & (0u - (entry >> 8)))) & 0xFFu;
    bytes[i] = static_cast<uint8_t>(last);
  }
  return static_cast<uint8_t>(last);
}

// The byte operations of the mask translation per instruction set: whether
// any byte is set, and the bytes moved up by S lanes (towards the end) with
// zeros below.
struct SMaskSse2 : simd::SIsaSse2
{
  using V = TVec<uint8_t, 16>;
  static inline bool Any(const V& v) { return _mm_movemask_epi8(__builtin_bit_cast(__m128i, v)) != 0; }
  static inline void Broadcast(uint8_t value, V& r)
  {
    r = __builtin_bit_cast(V, _mm_set1_epi8(static_cast<char>(value)));
  }
  template <int S>
  static inline void ShiftUp(const V& v, V& r)
  {
    r = __builtin_bit_cast(V, _mm_slli_si128(__builtin_bit_cast(__m128i, v), S));
  }
};

struct SMaskAvx2 : simd::SIsaAvx2
{
  using V = TVec<uint8_t, 32>;
  QOR_TARGET_AVX2 static inline bool Any(const V& v)
  {
    return _mm256_movemask_epi8(__builtin_bit_cast(__m256i, v)) != 0;
  }
  QOR_TARGET_AVX2 static inline void Broadcast(uint8_t value, V& r)
  {
    r = __builtin_bit_cast(V, _mm256_set1_epi8(static_cast<char>(value)));
  }
  template <int S>
  QOR_TARGET_AVX2 static inline void ShiftUp(const V& v, V& r)
  {
    const __m256i x = __builtin_bit_cast(__m256i, v);
    // Low half zero, high half the low half of x.
    const __m256i carried = _mm256_permute2x128_si256(x, x, 0x08);
    if constexpr (S == 16)
      r = __builtin_bit_cast(V, carried);
    else
      r = __builtin_bit_cast(V, _mm256_alignr_epi8(x, carried, 16 - S));
  }
};

// Every lane flagged in `repeat` takes the value of the nearest lane below it
// that is not flagged; steps of doubling reach (1 + 2 + ... + N / 2 = N - 1
// lanes). Lanes below the vector count as flagged, so the lanes of a run of
// repeats that opens the vector stay flagged: they take the value before the
// vector, which only then has to be known.
template <class Isa, int S>
QOR_SIMD_INLINE void FillRepeats(typename Isa::V& out, typename Isa::V& repeat)
{
  using V = typename Isa::V;
  if constexpr (S < int(Isa::kBytes)) {
    // 0xFF in the lanes below S.
    alignas(32) static constexpr uint8_t kBelow[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const V below = simd::Load<uint8_t, Isa::kBytes>(kBelow + 32 - S);
    V value;
    V flagged;
    Isa::template ShiftUp<S>(out, value);
    Isa::template ShiftUp<S>(repeat, flagged);
    flagged |= below;
    out = (repeat & value) | (~repeat & out);
    repeat &= flagged;
    FillRepeats<Isa, 2 * S>(out, repeat);
  }
}

template <class Isa>
QOR_SIMD_INLINE uint8_t TranslatePacked(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  constexpr std::size_t N = Isa::kBytes;
  using V = typename Isa::V;
  V firstCode;
  V lastCode;
  V repeatCode;
  V firstUsed;
  V lastUsed;
  V repeatUsed;
  V firstValue;
  V lastValue;
  Isa::Broadcast(m.first.value, firstCode);
  Isa::Broadcast(m.last.value, lastCode);
  Isa::Broadcast(m.repeat.value, repeatCode);
  Isa::Broadcast(m.first.used ? 0xFF : 0, firstUsed);
  Isa::Broadcast(m.last.used ? 0xFF : 0, lastUsed);
  Isa::Broadcast(m.repeat.used ? 0xFF : 0, repeatUsed);
  Isa::Broadcast(m.firstValue, firstValue);
  Isa::Broadcast(m.lastValue, lastValue);
  std::size_t i = 0;
  for (; i + N <= count; i += N) {
    const V b = simd::Load<uint8_t, N>(bytes + i);
    const V isFirst = reinterpret_cast<V>(b == firstCode) & firstUsed;
    const V isLast = reinterpret_cast<V>(b == lastCode) & lastUsed & ~isFirst;
    V repeat = reinterpret_cast<V>(b == repeatCode) & repeatUsed & ~isFirst & ~isLast;
    V out = (isFirst & firstValue) | (isLast & lastValue) | (~(isFirst | isLast | repeat) & b);
    if (Isa::Any(repeat)) {
      FillRepeats<Isa, 1>(out, repeat);
      V before;
      Isa::Broadcast(previous, before);
      out = (repeat & before) | (~repeat & out);
    }
    simd::Store<uint8_t, N>(bytes + i, out);
    previous = out[N - 1];
  }
  return TranslateScalar(bytes + i, count - i, m, previous);
}

QOR_FLATTEN uint8_t TranslateSse2(uint8_t* bytes, std::size_t count, const SMaskBytes& m, uint8_t previous)
{
  return TranslatePacked<SMaskSse2>(bytes, count, m, previous);
}

QOR_TARGET_AVX2 QOR_FLATTEN uint8_t TranslateAvx2(uint8_t* bytes, std::size_t count, const SMaskBytes& m,
                                                  uint8_t previous)
{
  return TranslatePacked<SMaskAvx2>(bytes, count, m, previous);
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
  const std::size_t band = std::max<std::size_t>(1, BandBytes(count * size) / size);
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
  const std::size_t bandBytes = BandBytes(count);
  const std::size_t bands = (count + bandBytes - 1) / bandBytes;
  // Per band: how many repeat codes open it (counted before the band is
  // translated) and its last byte once translated from 0.
  std::vector<std::size_t> leading(bands, 0);
  std::vector<uint8_t> lastByte(bands, 0);
  tbb::parallel_for(std::size_t{0}, bands, [&](std::size_t band) {
    uint8_t* const start = bytes + band * bandBytes;
    const std::size_t size = std::min(bandBytes, count - band * bandBytes);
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
    const std::size_t size = std::min(bandBytes, count - band * bandBytes);
    std::memset(bytes + band * bandBytes, carry, leading[band]);
    if (leading[band] == size)
      lastByte[band] = carry;
  }
}

} // namespace qor::file
