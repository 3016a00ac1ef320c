#include "core/decode/YuvToRgb24.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <immintrin.h>

namespace qor::reduce {

namespace {

// Where the four bytes of a pair lie. The 16-bit words of a pair hold one
// luma and one chroma byte each (U in the first word, V in the second);
// kLumaShift is the luma's bit position within its word.
struct SYuy2Layout
{
  static constexpr int kY0 = 0, kU = 1, kY1 = 2, kV = 3;
  static constexpr int kLumaShift = 0;
};

struct SUyvyLayout
{
  static constexpr int kU = 0, kY0 = 1, kV = 2, kY1 = 3;
  static constexpr int kLumaShift = 8;
};

uint8_t Clamp255(int32_t v)
{
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Writes the pixel of luma y with the pair's chroma terms.
QOR_SIMD_INLINE void PutPixel(uint8_t* d, int32_t y, int32_t redChroma, int32_t greenChroma, int32_t blueChroma)
{
  const int32_t luma = 298 * (y - 16) + 128;
  d[0] = Clamp255((luma + redChroma) >> 8);
  d[1] = Clamp255((luma + greenChroma) >> 8);
  d[2] = Clamp255((luma + blueChroma) >> 8);
}

// Pairs [first, last) of the run, one at a time.
template <class L>
QOR_SIMD_INLINE void ConvertPairs(uint8_t* dst, const uint8_t* src, int64_t first, int64_t last, int64_t pairs,
                                  bool reversed)
{
  for (int64_t i = first; i < last; ++i) {
    const uint8_t* s = src + 4 * i;
    const int32_t d = s[L::kU] - 128;
    const int32_t e = s[L::kV] - 128;
    const int32_t red = 409 * e;
    const int32_t green = -100 * d - 208 * e;
    const int32_t blue = 516 * d;
    if (!reversed) {
      PutPixel(dst + 6 * i, s[L::kY0], red, green, blue);
      PutPixel(dst + 6 * i + 3, s[L::kY1], red, green, blue);
    } else {
      uint8_t* out = dst + 6 * (pairs - 1 - i);
      PutPixel(out, s[L::kY1], red, green, blue);
      PutPixel(out + 3, s[L::kY0], red, green, blue);
    }
  }
}

// The byte shuffles that put the packed channels of one 128-bit half (four
// pairs, eight pixels) into RGB order: within the half, a holds the bytes
// R0 G0 B0 R1 and b the bytes G1 B1 (four each, one per pair), where pixel
// 2i of the half is (R0, G0, B0)[i] and pixel 2i + 1 is (R1, G1, B1)[i].
// Output bytes 0-15 are shuffle(a, lowFromA) | shuffle(b, lowFromB), bytes
// 16-23 the same with the high masks; -1 gives a zero to OR into.
struct SPixelShuffles
{
  int8_t lowFromA[16], lowFromB[16], highFromA[16], highFromB[16];
};

constexpr SPixelShuffles MakePixelShuffles(bool reversed)
{
  SPixelShuffles m{};
  for (int j = 0; j < 16; ++j)
    m.lowFromA[j] = m.lowFromB[j] = m.highFromA[j] = m.highFromB[j] = -1;
  for (int j = 0; j < 24; ++j) {
    const int pixel = reversed ? 7 - j / 3 : j / 3;
    const int channel = j % 3;
    const int pair = pixel / 2;
    const bool inA = pixel % 2 == 0 || channel == 0;
    const int index = pixel % 2 == 0 ? 4 * channel + pair : (channel == 0 ? 12 + pair : 4 * (channel - 1) + pair);
    int8_t* row = j < 16 ? (inA ? m.lowFromA : m.lowFromB) : (inA ? m.highFromA : m.highFromB);
    row[j % 16] = static_cast<int8_t>(index);
  }
  return m;
}

constexpr SPixelShuffles kForward = MakePixelShuffles(false);
constexpr SPixelShuffles kBackward = MakePixelShuffles(true);

QOR_TARGET_AVX2 inline __m256i BroadcastMask(const int8_t (&mask)[16])
{
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)));
}

// Eight pairs (16 pixels, 32 source bytes, 48 destination bytes) per step,
// in 32-bit lanes of one pair each. The products are pairs of 16-bit words
// multiplied and added by vpmaddwd, exact in 32 bits; the packs saturate to
// 16 and then to 8 bits, which is the clamp to 0 ... 255 for every sum the
// formula can reach (-223 ... 481 after the shift).
template <class L, bool Reversed>
QOR_TARGET_AVX2 QOR_FLATTEN void ConvertPairsAvx2(uint8_t* dst, const uint8_t* src, int64_t pairs)
{
  constexpr const SPixelShuffles& kMasks = Reversed ? kBackward : kForward;
  const __m256i lowFromA = BroadcastMask(kMasks.lowFromA);
  const __m256i lowFromB = BroadcastMask(kMasks.lowFromB);
  const __m256i highFromA = BroadcastMask(kMasks.highFromA);
  const __m256i highFromB = BroadcastMask(kMasks.highFromB);
  const __m256i byteMask = _mm256_set1_epi16(0x00FF);
  const __m256i lumaOffset = _mm256_set1_epi16(16);
  const __m256i chromaOffset = _mm256_set1_epi16(128);
  const __m256i round = _mm256_set1_epi32(128);
  // The chroma words of a pair are (D, E); its luma words (C0, C1).
  const __m256i redWeights = _mm256_set1_epi32(409 << 16);
  const __m256i greenWeights = _mm256_set1_epi32(static_cast<int32_t>(0xFF30FF9Cu)); // (-100, -208)
  const __m256i blueWeights = _mm256_set1_epi32(516);
  const __m256i y0Weights = _mm256_set1_epi32(298);
  const __m256i y1Weights = _mm256_set1_epi32(298 << 16);

  int64_t i = 0;
  for (; i + 8 <= pairs; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * i));
    const __m256i luma = _mm256_sub_epi16(_mm256_and_si256(_mm256_srli_epi16(s, L::kLumaShift), byteMask), lumaOffset);
    const __m256i chroma =
        _mm256_sub_epi16(_mm256_and_si256(_mm256_srli_epi16(s, 8 - L::kLumaShift), byteMask), chromaOffset);
    const __m256i red = _mm256_add_epi32(_mm256_madd_epi16(chroma, redWeights), round);
    const __m256i green = _mm256_add_epi32(_mm256_madd_epi16(chroma, greenWeights), round);
    const __m256i blue = _mm256_add_epi32(_mm256_madd_epi16(chroma, blueWeights), round);
    const __m256i y0 = _mm256_madd_epi16(luma, y0Weights);
    const __m256i y1 = _mm256_madd_epi16(luma, y1Weights);
    const __m256i r0 = _mm256_srai_epi32(_mm256_add_epi32(y0, red), 8);
    const __m256i g0 = _mm256_srai_epi32(_mm256_add_epi32(y0, green), 8);
    const __m256i b0 = _mm256_srai_epi32(_mm256_add_epi32(y0, blue), 8);
    const __m256i r1 = _mm256_srai_epi32(_mm256_add_epi32(y1, red), 8);
    const __m256i g1 = _mm256_srai_epi32(_mm256_add_epi32(y1, green), 8);
    const __m256i b1 = _mm256_srai_epi32(_mm256_add_epi32(y1, blue), 8);
    const __m256i a = _mm256_packus_epi16(_mm256_packs_epi32(r0, g0), _mm256_packs_epi32(b0, r1));
    const __m256i gb = _mm256_packs_epi32(g1, b1);
    const __m256i b = _mm256_packus_epi16(gb, gb);
    const __m256i low = _mm256_or_si256(_mm256_shuffle_epi8(a, lowFromA), _mm256_shuffle_epi8(b, lowFromB));
    const __m256i high = _mm256_or_si256(_mm256_shuffle_epi8(a, highFromA), _mm256_shuffle_epi8(b, highFromB));
    // Forward, the first half's pixels come first; reversed, the block of
    // pairs i ... i + 7 lands at pixel 2(n - 8 - i) with the halves swapped.
    uint8_t* out = Reversed ? dst + 6 * (pairs - 8 - i) : dst + 6 * i;
    uint8_t* first = Reversed ? out + 24 : out;
    uint8_t* second = Reversed ? out : out + 24;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm256_castsi256_si128(low));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(first + 16), _mm256_castsi256_si128(high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm256_extracti128_si256(low, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(second + 16), _mm256_extracti128_si256(high, 1));
  }
  ConvertPairs<L>(dst, src, i, pairs, pairs, Reversed);
}

template <class L>
void ConvertRun(uint8_t* destination, const uint8_t* source, int32_t count, bool reversed)
{
  const int64_t pairs = count / 2;
  if (pairs <= 0)
    return;
  if (simd::GetLevel() == simd::ELevel::Avx2) {
    if (reversed)
      ConvertPairsAvx2<L, true>(destination, source, pairs);
    else
      ConvertPairsAvx2<L, false>(destination, source, pairs);
  } else {
    // The 3-byte pixel order needs byte shuffles, which baseline x86-64
    // lacks: below AVX2 the pairs go one at a time.
    ConvertPairs<L>(destination, source, 0, pairs, pairs, reversed);
  }
}

} // namespace

void ConvertYuy2ToRgb24(uint8_t* destination, const uint8_t* source, int32_t count, bool reversed)
{
  ConvertRun<SYuy2Layout>(destination, source, count, reversed);
}

void ConvertUyvyToRgb24(uint8_t* destination, const uint8_t* source, int32_t count, bool reversed)
{
  ConvertRun<SUyvyLayout>(destination, source, count, reversed);
}

namespace {

// Every run but the last is even, so the pairs continue across runs.
template <class Convert>
void ConvertFrame(Convert convert, uint8_t* destination, const uint8_t* source, uint64_t pixels)
{
  constexpr uint64_t kRun = uint64_t{1} << 30;
  for (uint64_t done = 0; done < pixels; done += kRun) {
    const uint64_t count = std::min(kRun, pixels - done);
    convert(destination + 3 * done, source + 2 * done, static_cast<int32_t>(count), false);
  }
}

} // namespace

void ConvertYuy2FrameToRgb24(uint8_t* destination, const uint8_t* source, uint64_t pixels)
{
  ConvertFrame(ConvertYuy2ToRgb24, destination, source, pixels);
}

void ConvertUyvyFrameToRgb24(uint8_t* destination, const uint8_t* source, uint64_t pixels)
{
  ConvertFrame(ConvertUyvyToRgb24, destination, source, pixels);
}

uint8_t Yuv422LumaToGrey(uint8_t y)
{
  return Clamp255((298 * (y - 16) + 128) >> 8);
}

} // namespace qor::reduce
