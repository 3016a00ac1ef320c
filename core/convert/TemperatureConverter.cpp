/*
 * Changes pixels, whole frames and single values from m_sourceScale to m_targetScale. Pixel lists
 * go to a kernel chosen by the pair of element types, frames to ConvertTemperatureFrame and single
 * values to StoreValue. Both buffer forms test types and pointers before they touch the
 * destination or the flags.
 */
#include "core/convert/TemperatureConverter.h"

#include "core/convert/TemperatureKernels.h"
#include "core/pixels/ElementPairTable.h"

namespace qor::reduce {

bool CTemperatureConverter::IsInvertible() const
{
  return true;
}

bool CTemperatureConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count,
                                          TypedPointer dst, uint8_t* flags)
{
  std::size_t member = 0;
  // Refuses a type pair without a kernel and otherwise yields its place in the table: source code
  // 8 with destination code 9 gives 89.
  if (!GetElementPairMember(src.type, dst.type, member))
    return false;
  // Null pointers are refused only when there is something to convert; an empty list succeeds.
  if (count > 0 && (pixelIndices == nullptr || src.data == nullptr || dst.data == nullptr))
    return false;
  ClearFlags(flags, count);
  IndexedTemperatureKernels[member](src.data, dst.data, pixelIndices, count, m_sourceScale, m_targetScale);
  return true;
}

bool CTemperatureConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  if (!HasElements(src, count) || !HasElements(dst, count))
    return false;
  if (!ConvertTemperatureFrame(src, dst, count, m_sourceScale, m_targetScale))
    return false;
  ClearFlags(flags, count);
  return true;
}

bool CTemperatureConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t)
{
  return StoreValue(raw, value, flag, m_sourceScale, m_targetScale);
}

bool CTemperatureConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t)
{
  // Swapping the two scales is the whole inverse.
  return StoreValue(value, raw, flag, m_targetScale, m_sourceScale);
}

bool CTemperatureConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet*)
{
  if (!IsTemperatureUnit(sourceUnit))
    return false;
  units.push_back(sourceUnit);
  return true;
}

bool RegisterTemperatureConverter()
{
  return CTemperatureConverter::RegisterDefault();
}

} // namespace qor::reduce
