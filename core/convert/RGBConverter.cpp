/*
 * Reduces RGB pixels of 8 or 16 bits per component to one float each: a single channel or the mean
 * of the three. Frame and pixel-list calls meet in Extract, which checks the buffers and maps the
 * target unit to a channel. ExtractChannel turns that channel into a template argument, so the
 * loops below it carry no branch on it. Whole frames of 8-bit data may take an AVX2 path that must
 * give the same values as the scalar loop.
 */
#include "core/convert/RGBConverter.h"

#include "core/pixels/SimdLevel.h"

#include <immintrin.h>

#include <cstring>

namespace qor::reduce {

namespace {

enum class EChannel
{
  Red,
  Green,
  Blue,
  Average,
};

// A target other than the three channel units yields the average; nothing is rejected here.
EChannel ChannelOf(EUnit target)
{
  switch (target) {
  case UnitRedChannel:
    return EChannel::Red;
  case UnitGreenChannel:
    return EChannel::Green;
  case UnitBlueChannel:
    return EChannel::Blue;
  default:
    return EChannel::Average;
  }
}

// The value of one pixel of three components of type C.
template <EChannel Channel, class C>
inline float PixelValue(const C* pixel)
{
  // The average sums in 32 bits, as three 16-bit components reach 196605, and divides once at the
  // end: 10, 20 and 40 give 70 / 3 = 23.33.
  if constexpr (Channel == EChannel::Red)
    return static_cast<float>(pixel[0]);
  else if constexpr (Channel == EChannel::Green)
    return static_cast<float>(pixel[1]);
  else if constexpr (Channel == EChannel::Blue)
    return static_cast<float>(pixel[2]);
  else
    return static_cast<float>(int32_t(pixel[2]) + int32_t(pixel[1]) + int32_t(pixel[0])) / 3.0f;
}

// Both bounds are pixel indices into src and dst alike, which lets the AVX2 path hand over its
// tail without moving the pointers.
template <EChannel Channel, class C>
void ExtractLoop(const C* src, float* dst, size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i)
    dst[i] = PixelValue<Channel>(src + 3 * i);
}

// RGB24 eight pixels at a time: each 128-bit half takes four pixels (12 of
// 16 loaded bytes), and byte shuffles spread each channel into 32-bit lanes;
// the arithmetic is PixelValue's, lane by lane.
template <EChannel Channel>
__attribute__((target("avx2"))) void ExtractRgb24Avx2(const uint8_t* src, float* dst, size_t count)
{
  // The shuffle works inside each 128-bit half, hence the same indices twice. A -1 writes a zero
  // byte, which widens each component to an unsigned 32-bit value.
  const __m256i red = _mm256_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1, 0, -1, -1, -1, 3, -1,
                                       -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
  // Adding 1 or 2 per 32-bit lane changes only its lowest byte: 0, 3, 6, 9 become 1, 4, 7, 10 for
  // green, and the -1 bytes keep their zeroing effect.
  const __m256i green = _mm256_add_epi8(red, _mm256_set1_epi32(1));
  const __m256i blue = _mm256_add_epi8(red, _mm256_set1_epi32(2));
  // Those 28 bytes touch a tenth pixel, so ten must remain although eight are converted. For 20
  // pixels the loop runs at 0 and 8, and the scalar tail takes 16 to 19.
  size_t i = 0;
  // The second half's load ends 28 bytes after the first pixel's.
  for (; i + 10 <= count; i += 8) {
    const uint8_t* p = src + 3 * i;
    // Byte 12 is the start of the fifth pixel, so the halves hold pixels 0-3 and 4-7 and the
    // results are already in order.
    const __m256i v =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), 1);
    __m256 value;
    if constexpr (Channel == EChannel::Average) {
      const __m256i sum = _mm256_add_epi32(
          _mm256_add_epi32(_mm256_shuffle_epi8(v, blue), _mm256_shuffle_epi8(v, green)), _mm256_shuffle_epi8(v, red));
      // A true division, not a product with 1/3, which could round differently from the scalar
      // tail.
      value = _mm256_div_ps(_mm256_cvtepi32_ps(sum), _mm256_set1_ps(3.0f));
    } else {
      const __m256i mask = Channel == EChannel::Red ? red : (Channel == EChannel::Green ? green : blue);
      value = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, mask));
    }
    _mm256_storeu_ps(dst + i, value);
  }
  ExtractLoop<Channel>(src, dst, i, count);
}

template <EChannel Channel, class C>
void ExtractFrame(const C* src, float* dst, size_t count)
{
  // The level is asked at run time because the AVX2 function holds instructions a lesser processor
  // cannot execute. 16-bit components use the scalar loop.
  if constexpr (std::is_same_v<C, uint8_t>) {
    if (simd::GetLevel() == simd::ELevel::Avx2)
      return ExtractRgb24Avx2<Channel>(src, dst, count);
  }
  ExtractLoop<Channel>(src, dst, 0, count);
}

// Results are packed in list order, and a repeated index repeats its value. The index is widened
// before the multiplication: 1431655766 * 3 would wrap to 2 in 32 bits.
template <EChannel Channel, class C>
void ExtractPixels(const C* src, float* dst, const uint32_t* pixelIndices, size_t count)
{
  for (size_t k = 0; k < count; ++k)
    dst[k] = PixelValue<Channel>(src + 3 * size_t(pixelIndices[k]));
}

template <class C>
void ExtractChannel(EChannel channel, const C* src, float* dst, const uint32_t* pixelIndices, size_t count)
{
  // The tag carries the channel in its type, so the switch below decides once per call and not
  // once per pixel.
  auto run = [&](auto tag) {
    constexpr EChannel kChannel = decltype(tag)::value;
    if (pixelIndices != nullptr)
      ExtractPixels<kChannel>(src, dst, pixelIndices, count);
    else
      ExtractFrame<kChannel>(src, dst, count);
  };
  switch (channel) {
  case EChannel::Red:
    return run(std::integral_constant<EChannel, EChannel::Red>{});
  case EChannel::Green:
    return run(std::integral_constant<EChannel, EChannel::Green>{});
  case EChannel::Blue:
    return run(std::integral_constant<EChannel, EChannel::Blue>{});
  case EChannel::Average:
    return run(std::integral_constant<EChannel, EChannel::Average>{});
  }
}

} // namespace

bool CRGBConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                  uint8_t* flags)
{
  // Extract reads a null list as a whole frame and would convert the first count pixels instead of
  // failing.
  if (count > 0 && pixelIndices == nullptr)
    return false;
  return Extract(src, pixelIndices, count, dst, flags);
}

bool CRGBConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  return Extract(src, nullptr, count, dst, flags);
}

bool CRGBConverter::Extract(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                            uint8_t* flags) const
{
  // The casts further down rely on these element types. Both checks come before ClearFlags, so a
  // refused call leaves the flags as they were.
  if ((src.type != EElementType::RGB24 && src.type != EElementType::RGB48) || dst.type != EElementType::Flt32)
    return false;
  if (!HasElements(src, count) || !HasElements(dst, count))
    return false;
  ClearFlags(flags, count);
  const EChannel channel = ChannelOf(m_targetUnit);
  auto* out = static_cast<float*>(dst.data);
  if (src.type == EElementType::RGB24)
    ExtractChannel(channel, static_cast<const uint8_t*>(src.data), out, pixelIndices, count);
  else
    ExtractChannel(channel, static_cast<const uint16_t*>(src.data), out, pixelIndices, count);
  return true;
}

// A lone number has no components to choose from, so this and InvertValue pass it to StoreValue
// alike, whatever the target channel, and ignore the range.
bool CRGBConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t)
{
  return StoreValue(raw, value, flag, ETempType::Error, ETempType::Error);
}

bool CRGBConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t)
{
  return StoreValue(value, raw, flag, ETempType::Error, ETempType::Error);
}

// Decides on the source unit alone. The four units are appended behind those already listed, and a
// refusal leaves the list untouched.
bool CRGBConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet*)
{
  if (sourceUnit != UnitRgb24 && sourceUnit != UnitRgb48)
    return false;
  units.insert(units.end(), {UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage});
  return true;
}

bool RegisterRGBConverter()
{
  return CRGBConverter::RegisterDefault();
}

} // namespace qor::reduce
