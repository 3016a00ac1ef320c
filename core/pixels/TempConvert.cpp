/*
 * Maps scale names to codes and back, and converts temperature arrays by turning run-time codes
 * into template arguments. The in-place form resolves only the formula, while the TypedPointer
 * form first rejects unsupported input, then resolves both element types. For two different scales
 * both end in ConvertWith.
 */
#include "core/pixels/TempConvert.h"

#include "core/base/StringUtils.h"
#include "core/pixels/TempConvertBody.h"

namespace qor {

ETempType ParseTempType(const char* text)
{
  if (text == nullptr)
    return ETempType::Error;
  const ETempType scales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};
  for (ETempType scale : scales) {
    if (EqualsNoCase(text, GetTempTypeName(scale)))
      return scale;
  }
  return ETempType::Error;
}

const char* GetTempTypeName(ETempType type)
{
  switch (type) {
  case ETempType::Celsius:
    return "Celsius";
  case ETempType::Fahrenheit:
    return "Fahrenheit";
  case ETempType::Kelvin:
    return "Kelvin";
  case ETempType::Rankine:
    return "Rankine";
  default:
    return "Error";
  }
}

namespace {

constexpr bool HasTempKernels(EElementType type)
{
  return ElementCode(type) <= ElementCode(EElementType::Flt64) && type != EElementType::UInt64;
}

} // namespace

template <class T>
requires kIsNumericElement<T>
void ConvertTemperature(T* data, uint32_t count, ETempType from, ETempType to)
{
  // The visitor makes no call for equal or unknown scales, which leaves data untouched. Int8 100
  // from Celsius to Fahrenheit gives 212 and is stored as -44.
  VisitTempFormula(
      from, to, [&](auto formula) { tempconvert::ConvertWith<decltype(formula)::value>(data, data, size_t(count)); });
}

template void ConvertTemperature(int8_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint8_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int16_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint16_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int32_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint32_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int64_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint64_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(float*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(double*, uint32_t, ETempType, ETempType);

bool TypedPointer::TryConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const
{
  if (!HasTempKernels(type) || !HasTempKernels(source.type))
    return false;
  // Checked here because the kernel would skip unknown scales silently and the answer would still
  // be true. Equal codes pass even outside 0-3, since they need no formula.
  if (from != to && (!IsTempScale(from) || !IsTempScale(to)))
    return false;
  VisitNumericElementType(type, [&](auto dstTag) {
    using D = typename decltype(dstTag)::type;
    VisitNumericElementType(source.type, [&](auto srcTag) {
      using S = typename decltype(srcTag)::type;
      // The visitors instantiate this body for UInt64 too, which has no kernel; the run-time check
      // above already keeps such calls away.
      if constexpr (!std::is_same_v<D, uint64_t> && !std::is_same_v<S, uint64_t>)
        tempconvert::ConvertTempTypeArray<D, S>(static_cast<D*>(data), static_cast<const S*>(source.data), count, from,
                                                to);
    });
  });
  return true;
}

// A refused conversion goes unreported here and leaves the destination as it was.
void TypedPointer::ConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const
{
  (void)TryConvertTempType(source, count, from, to);
}

} // namespace qor
