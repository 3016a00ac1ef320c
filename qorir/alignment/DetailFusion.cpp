#include "qorir/alignment/DetailFusion.h"

#include "core/kernels/convolution/Convolution.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/SimdLevel.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>

namespace qor::ir {

namespace {

constexpr int kBoxSide = 5;

inline int Truncate(double value)
{
  // The callers' values are bounded well inside the int range.
  return static_cast<int>(value);
}

inline uint8_t ToByte(int value)
{
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// The colour terms of one infrared pixel: its luma and its two chroma
// differences.
inline void ColourOf(const uint8_t* p, int32_t& y, int32_t& cr, int32_t& cb)
{
  const double r = p[0];
  const double g = p[1];
  const double b = p[2];
  y = Truncate(0.299 * r + 0.587 * g + 0.114 * b);
  cr = Truncate(0.5 * r - 0.41869 * g - 0.08131 * b + 128) - 128;
  cb = Truncate(-0.16874 * r - 0.33126 * g + 0.5 * b + 128) - 128;
}

constexpr int kLumaLow = 16;
constexpr int kLumaHigh = 235;

// One output pixel from its colour terms and detail.
inline void FusePixel(int32_t y, int32_t cr, int32_t cb, int d, double alpha, uint8_t* o)
{
  const int luma = std::clamp(Truncate(y + d * alpha), kLumaLow, kLumaHigh);
  o[0] = ToByte(Truncate(luma + 1.402 * cr));
  o[1] = ToByte(Truncate(luma - 0.34414 * cb - 0.71414 * cr));
  o[2] = ToByte(Truncate(luma + 1.772 * cb));
}

// Four lanes of trunc(double(p) + k x double(q)): the scalar formula's
// operations in the same order, two doubles at a time (SSE2, part of every
// x86-64 processor), so the bytes are the scalar loop's.
inline __m128i TruncAddMul(__m128i p, __m128i q, __m128d k)
{
  const __m128d lo = _mm_add_pd(_mm_cvtepi32_pd(p), _mm_mul_pd(_mm_cvtepi32_pd(q), k));
  const __m128d hi =
      _mm_add_pd(_mm_cvtepi32_pd(_mm_srli_si128(p, 8)), _mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(q, 8)), k));
  return _mm_unpacklo_epi64(_mm_cvttpd_epi32(lo), _mm_cvttpd_epi32(hi));
}

// Four lanes of trunc(double(l) - k1 x double(b) - k2 x double(r)).
inline __m128i TruncGreen(__m128i l, __m128i b, __m128i r, __m128d k1, __m128d k2)
{
  const auto half = [&](__m128i lv, __m128i bv, __m128i rv) {
    const __m128d t = _mm_sub_pd(_mm_cvtepi32_pd(lv), _mm_mul_pd(k1, _mm_cvtepi32_pd(bv)));
    return _mm_cvttpd_epi32(_mm_sub_pd(t, _mm_mul_pd(k2, _mm_cvtepi32_pd(rv))));
  };
  return _mm_unpacklo_epi64(half(l, b, r), half(_mm_srli_si128(l, 8), _mm_srli_si128(b, 8), _mm_srli_si128(r, 8)));
}

// Four int32 lanes whose values fit 16 bits, clamped, sign-extended back.
inline __m128i Clamp32(__m128i v, int16_t low, int16_t high)
{
  __m128i narrow = _mm_packs_epi32(v, v);
  narrow = _mm_min_epi16(_mm_max_epi16(narrow, _mm_set1_epi16(low)), _mm_set1_epi16(high));
  return _mm_srai_epi32(_mm_unpacklo_epi16(narrow, narrow), 16);
}

// Four lanes of the detail: grey minus box mean, clamped to -128 .. 127.
inline __m128i DetailLanes(const uint8_t* grey, const int16_t* mean)
{
  int32_t g4 = 0;
  int64_t m4 = 0;
  std::memcpy(&g4, grey, 4);
  std::memcpy(&m4, mean, 8);
  const __m128i g16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(g4), _mm_setzero_si128());
  const __m128i diff = _mm_sub_epi16(g16, _mm_cvtsi64_si128(m4));
  const __m128i limited = _mm_min_epi16(_mm_max_epi16(diff, _mm_set1_epi16(-128)), _mm_set1_epi16(127));
  return _mm_srai_epi32(_mm_unpacklo_epi16(limited, limited), 16);
}

// Four pixels saturated to bytes and stored as RGB triples.
inline void StoreLanes(__m128i red, __m128i green, __m128i blue, uint8_t* o)
{
  // Red in bytes 0-3, green 4-7, blue 8-11.
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(red, green), _mm_packs_epi32(blue, blue));
  alignas(16) uint8_t lanes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), bytes);
  for (int i = 0; i < 4; ++i) {
    o[3 * i] = lanes[i];
    o[3 * i + 1] = lanes[4 + i];
    o[3 * i + 2] = lanes[8 + i];
  }
}

// One row's pixels from x on, four at a time; returns where it stopped.
size_t FuseSpanSse2(const int32_t* ys, const int32_t* crs, const int32_t* cbs, const uint8_t* grey, const int16_t* mean,
                    uint8_t* o, size_t width, double alpha)
{
  const __m128d alphaLanes = _mm_set1_pd(alpha);
  const __m128d kRed = _mm_set1_pd(1.402);
  const __m128d kGreenCb = _mm_set1_pd(0.34414);
  const __m128d kGreenCr = _mm_set1_pd(0.71414);
  const __m128d kBlue = _mm_set1_pd(1.772);
  size_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i d = mean == nullptr ? _mm_setzero_si128() : DetailLanes(grey + x, mean + x);
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + x));
    const __m128i cr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(crs + x));
    const __m128i cb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbs + x));
    const __m128i luma = Clamp32(TruncAddMul(y, d, alphaLanes), kLumaLow, kLumaHigh);
    StoreLanes(TruncAddMul(luma, cr, kRed), TruncGreen(luma, cb, cr, kGreenCb, kGreenCr), TruncAddMul(luma, cb, kBlue),
               o + 3 * x);
  }
  return x;
}

// The same four lanes in one AVX operation each (the same double
// operations in the same order).
__attribute__((target("avx2"))) inline __m128i TruncAddMulAvx2(__m128i p, __m128i q, __m256d k)
{
  return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_cvtepi32_pd(p), _mm256_mul_pd(_mm256_cvtepi32_pd(q), k)));
}

__attribute__((target("avx2"))) inline __m128i TruncGreenAvx2(__m128i l, __m128i b, __m128i r, __m256d k1, __m256d k2)
{
  const __m256d t = _mm256_sub_pd(_mm256_cvtepi32_pd(l), _mm256_mul_pd(k1, _mm256_cvtepi32_pd(b)));
  return _mm256_cvttpd_epi32(_mm256_sub_pd(t, _mm256_mul_pd(k2, _mm256_cvtepi32_pd(r))));
}

__attribute__((target("avx2"))) size_t FuseSpanAvx2(const int32_t* ys, const int32_t* crs, const int32_t* cbs,
                                                    const uint8_t* grey, const int16_t* mean, uint8_t* o, size_t width,
                                                    double alpha)
{
  const __m256d alphaLanes = _mm256_set1_pd(alpha);
  const __m256d kRed = _mm256_set1_pd(1.402);
  const __m256d kGreenCb = _mm256_set1_pd(0.34414);
  const __m256d kGreenCr = _mm256_set1_pd(0.71414);
  const __m256d kBlue = _mm256_set1_pd(1.772);
  size_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i d = mean == nullptr ? _mm_setzero_si128() : DetailLanes(grey + x, mean + x);
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + x));
    const __m128i cr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(crs + x));
    const __m128i cb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cbs + x));
    const __m128i luma = Clamp32(TruncAddMulAvx2(y, d, alphaLanes), kLumaLow, kLumaHigh);
    StoreLanes(TruncAddMulAvx2(luma, cr, kRed), TruncGreenAvx2(luma, cb, cr, kGreenCb, kGreenCr),
               TruncAddMulAvx2(luma, cb, kBlue), o + 3 * x);
  }
  return x;
}

// The rows of one band. The colour terms of an infrared row are computed
// once per row, and once per run of equal pixels (an enlarged infrared
// image repeats each pixel and each row); the pixels then go four at a
// time at the packed level in force, the rest one by one.
void FuseRows(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, const int16_t* mean,
              uint8_t* out, size_t outStride, int width, int begin, int end, double alpha)
{
  const size_t w = static_cast<size_t>(width);
  std::vector<int32_t> ys(w), crs(w), cbs(w);
  const uint8_t* previousRow = nullptr;
  const simd::ELevel level = simd::GetLevel();
  for (int row = begin; row < end; ++row) {
    const uint8_t* irRow = ir + row * irStride;
    if (previousRow == nullptr || std::memcmp(previousRow, irRow, 3 * w) != 0) {
      for (size_t x = 0; x < w; ++x) {
        const uint8_t* p = irRow + 3 * x;
        if (x > 0 && p[-3] == p[0] && p[-2] == p[1] && p[-1] == p[2]) {
          ys[x] = ys[x - 1];
          crs[x] = crs[x - 1];
          cbs[x] = cbs[x - 1];
        } else {
          ColourOf(p, ys[x], crs[x], cbs[x]);
        }
      }
      previousRow = irRow;
    }
    const uint8_t* greyRow = grey + row * greyStride;
    const int16_t* meanRow = mean == nullptr ? nullptr : mean + static_cast<size_t>(row) * w;
    uint8_t* o = out + row * outStride;
    size_t x = 0;
    if (level == simd::ELevel::Avx2)
      x = FuseSpanAvx2(ys.data(), crs.data(), cbs.data(), greyRow, meanRow, o, w, alpha);
    else if (level == simd::ELevel::Sse2)
      x = FuseSpanSse2(ys.data(), crs.data(), cbs.data(), greyRow, meanRow, o, w, alpha);
    for (; x < w; ++x) {
      const int d = meanRow == nullptr ? 0 : std::clamp(int{greyRow[x]} - int{meanRow[x]}, -128, 127);
      FusePixel(ys[x], crs[x], cbs[x], d, alpha, o + 3 * x);
    }
  }
}

TypedImageView Int16View(std::vector<int16_t>& data, int width, int height)
{
  TypedImageView view;
  view.type = EElementType::Int16;
  view.data = data.data();
  view.width = static_cast<uint64_t>(width);
  view.height = static_cast<uint64_t>(height);
  view.stride = static_cast<uint64_t>(width) * sizeof(int16_t);
  view.byteSize = view.stride * view.height;
  return view;
}

} // namespace

double clampFusionAlpha(double alpha)
{
  return std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, kMaxFusionAlpha);
}

double clampFusionBlend(double blend)
{
  return std::isnan(blend) ? 0.5 : std::clamp(blend, 0.0, 1.0);
}

bool fuseDetail(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, uint8_t* out,
                size_t outStride, int width, int height, double alpha, SDetailFusionBuffers& buffers, bool parallelRows)
{
  if (width < 0 || height < 0)
    return false;
  const size_t w = static_cast<size_t>(width);
  if (irStride < 3 * w || outStride < 3 * w || greyStride < w)
    return false;
  if (width == 0 || height == 0)
    return true;
  alpha = clampFusionAlpha(alpha);

  const bool detail = width >= kBoxSide && height >= kBoxSide;
  if (detail) {
    const size_t count = w * static_cast<size_t>(height);
    buffers.grey.resize(count);
    buffers.mean.resize(count);
    for (int y = 0; y < height; ++y)
      std::copy(grey + y * greyStride, grey + y * greyStride + w, buffers.grey.begin() + y * w);
    TypedImageView source = Int16View(buffers.grey, width, height);
    TypedImageView mean = Int16View(buffers.mean, width, height);
    if (!BoxFilter(mean, source, kBoxSide))
      return false;
  }
  const int16_t* const mean = detail ? buffers.mean.data() : nullptr;
  const auto rows = [&](int begin, int end) {
    FuseRows(ir, irStride, grey, greyStride, mean, out, outStride, width, begin, end, alpha);
  };
  if (parallelRows)
    tbb::parallel_for(tbb::blocked_range<int>(0, height),
                      [&](const tbb::blocked_range<int>& range) { rows(range.begin(), range.end()); });
  else
    rows(0, height);
  return true;
}

} // namespace qor::ir
