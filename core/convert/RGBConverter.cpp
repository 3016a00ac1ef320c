#include "core/convert/RGBConverter.h"

#include "core/convert/ConverterFactory.h"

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
  if constexpr (Channel == EChannel::Red)
    return static_cast<float>(pixel[0]);
  else if constexpr (Channel == EChannel::Green)
    return static_cast<float>(pixel[1]);
  else if constexpr (Channel == EChannel::Blue)
    return static_cast<float>(pixel[2]);
  else
    return static_cast<float>(int32_t(pixel[2]) + int32_t(pixel[1]) + int32_t(pixel[0])) / 3.0f;
}

// A frame in blocks of fixed length on arrays that do not overlap, which
// the compiler turns into packed code; the rest pixel by pixel.
template <EChannel Channel, class C>
void ExtractFrame(const C* __restrict src, float* __restrict dst, size_t count)
{
  constexpr size_t kBlock = 64;
  size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    const C* __restrict s = src + 3 * i;
    float* __restrict d = dst + i;
    for (size_t j = 0; j < kBlock; ++j)
      d[j] = PixelValue<Channel>(s + 3 * j);
  }
  for (; i < count; ++i)
    dst[i] = PixelValue<Channel>(src + 3 * i);
}

template <EChannel Channel, class C>
void ExtractPixels(const C* src, float* dst, const uint32_t* pixelIndices, size_t count)
{
  for (size_t k = 0; k < count; ++k)
    dst[k] = PixelValue<Channel>(src + 3 * size_t(pixelIndices[k]));
}

template <class C>
void ExtractChannel(EChannel channel, const C* src, float* dst, const uint32_t* pixelIndices, size_t count)
{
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

std::string CRGBConverter::GetName() const
{
  return ClassName;
}

SGuid CRGBConverter::GetTypeId() const
{
  return ClassTypeId;
}

bool CRGBConverter::ConvertPixelsRanged(TypedPointer src, const uint8_t*, const uint32_t* pixelIndices, uint32_t count,
                                        TypedPointer dst, uint8_t* flags)
{
  return ConvertPixels(src, pixelIndices, count, dst, flags);
}

bool CRGBConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                  uint8_t* flags)
{
  if (count > 0 && pixelIndices == nullptr)
    return false;
  return Extract(src, pixelIndices, count, dst, flags);
}

bool CRGBConverter::ConvertFrameRanged(TypedPointer src, const uint8_t*, TypedPointer dst, uint8_t* flags,
                                       uint32_t count)
{
  return ConvertFrame(src, dst, flags, count);
}

bool CRGBConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  return Extract(src, nullptr, count, dst, flags);
}

bool CRGBConverter::Extract(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                            uint8_t* flags) const
{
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

bool CRGBConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t)
{
  if (value == nullptr)
    return false;
  *value = raw;
  if (flag != nullptr)
    *flag = 0;
  return true;
}

bool CRGBConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t)
{
  return ConvertValue(value, raw, flag, 0);
}

bool CRGBConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet*)
{
  if (sourceUnit != UnitRgb24 && sourceUnit != UnitRgb48)
    return false;
  units.insert(units.end(), {UnitRedChannel, UnitGreenChannel, UnitBlueChannel, UnitRgbAverage});
  return true;
}

IConverter* CRGBConverter::Create()
{
  return new CRGBConverter();
}

void CRGBConverter::Destroy(IConverter* converter)
{
  delete dynamic_cast<CRGBConverter*>(converter);
}

bool RegisterRGBConverter()
{
  return CConverterFactory::GetInstance().Register(CRGBConverter::ClassName, CRGBConverter::ClassTypeId,
                                                   &CRGBConverter::Probe, &CRGBConverter::Create,
                                                   &CRGBConverter::Destroy);
}

} // namespace qor::reduce
