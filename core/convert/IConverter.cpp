/*
 * Provides the basic converter, which works only where source and target units agree: counts pass
 * through as numbers, temperatures change scale, and other values are copied or change element
 * type. Init stores the units, scales and present ranges that the conversions read, so it has to
 * succeed first. SetRangeMask then selects the enabled ranges and the active one. Optional
 * abilities are refused here. Further helpers carry single float values through the count
 * conversions and settle the limit flags.
 */
#include "core/convert/IConverter.h"

#include "core/convert/RadiometricFormulas.h"
#include "core/pixels/FloatToInt.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qor::reduce {

namespace {

// The recording's source information on stream 0, never created here.
std::shared_ptr<CSourceInfoReduceObject> FindSource(CReduceObjectSet* set)
{
  return set != nullptr ? GetSourceInfo(*set, false) : nullptr;
}

void CopyPresent(const CSourceInfoReduceObject& info, std::array<bool, IConverter::kRanges>& present)
{
  for (std::size_t r = 0; r < present.size(); ++r)
    present[r] = info.presets[r].enabled;
}

} // namespace

IConverter::~IConverter() = default;

bool IConverter::Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
                      ETempType targetScale)
{
  // Looked up before anything is stored, so a failed Init leaves the earlier units, scales and
  // present ranges in force.
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(set);
  if (!info)
    return false;
  CopyPresent(*info, m_rangePresent);
  m_sourceUnit = sourceUnit;
  m_sourceScale = sourceScale;
  m_targetUnit = targetUnit;
  m_targetScale = targetScale;
  return true;
}

bool IConverter::SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count)
{
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(set);
  if (!info)
    return false;
  // Refreshed before the arguments are checked: a call refused for its flags still updates the
  // present ranges, but keeps the enabled ranges and the active one.
  CopyPresent(*info, m_rangePresent);
  if (count > kRanges || (count > 0 && flags == nullptr))
    return false;
  m_rangeEnabled.fill(false);
  std::copy(flags, flags + count, m_rangeEnabled.begin());
  // The lowest enabled range becomes active: flags false, false, true, true give 2. With none
  // enabled the result is also 0, so 0 alone does not prove that range 0 is enabled.
  const auto first = std::find(m_rangeEnabled.begin(), m_rangeEnabled.end(), true);
  m_activeRange = first != m_rangeEnabled.end() ? static_cast<uint8_t>(first - m_rangeEnabled.begin()) : 0;
  return true;
}

bool IConverter::SupportsObjectParameters() const
{
  return false;
}

bool IConverter::ConvertsFramesByTable() const
{
  return false;
}

bool IConverter::SupportsCountTables() const
{
  return false;
}

bool IConverter::IsInvertible() const
{
  return false;
}

bool IConverter::PushObjectParameters(const CObjectParametersReduceObject&)
{
  return false;
}

bool IConverter::PopObjectParameters()
{
  return false;
}

bool IConverter::CountRunLength(uint16_t first, uint16_t last, uint32_t& length)
{
  // Widened first, because 65535 + 1 would not fit 16 bits. A run 10..12 has length 3, 13..12 is
  // empty and succeeds, 14..12 is refused, and 0..65535 gives 65536.
  const uint32_t end = uint32_t(last) + 1;
  if (first > end)
    return false;
  length = end - first;
  return true;
}

bool IConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t)
{
  if (m_sourceUnit != UnitCounts || m_targetUnit != UnitCounts)
    return false;
  uint32_t n = 0;
  if (!CountRunLength(first, last, n))
    return false;
  // Tested before the output pointer, so an empty run succeeds even with null arrays.
  if (n == 0)
    return true;
  if (values == nullptr)
    return false;
  // Exact for every count, since a float holds all integers up to 2^24.
  for (uint32_t i = 0; i < n; ++i)
    values[i] = static_cast<float>(first + i);
  if (flags != nullptr)
    std::memset(flags, 0, n);
  return true;
}

bool IConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t)
{
  if (m_sourceUnit != UnitCounts || m_targetUnit != UnitCounts || value == nullptr)
    return false;
  *value = static_cast<float>(count);
  if (flag != nullptr)
    *flag = 0;
  return true;
}

bool IConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t)
{
  if (m_sourceUnit != UnitCounts || m_targetUnit != UnitCounts || count == nullptr)
    return false;
  *count = static_cast<uint16_t>(TruncI32(value));
  if (flag != nullptr)
    *flag = 0;
  return true;
}

// The second argument plays no part here; the result is that of ConvertPixels.
bool IConverter::ConvertPixelsRanged(TypedPointer src, const uint8_t*, const uint32_t* pixelIndices, uint32_t count,
                                     TypedPointer dst, uint8_t* flags)
{
  return ConvertPixels(src, pixelIndices, count, dst, flags);
}

bool IConverter::ConvertFrameRanged(TypedPointer src, const uint8_t*, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  return ConvertFrame(src, dst, flags, count);
}

bool IConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  if (m_targetUnit != m_sourceUnit || !HasElements(src, count) || !HasElements(dst, count))
    return false;
  const bool converted = IsTemperatureUnit(m_sourceUnit)
                             ? ConvertTemperatureFrame(src, dst, count, m_sourceScale, m_targetScale)
                             : dst.TryConvertFrom(src, count);
  if (!converted)
    return false;
  // Cleared only after success, so a refused frame leaves the caller's flags untouched.
  ClearFlags(flags, count);
  return true;
}

bool IConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t)
{
  if (m_targetUnit != m_sourceUnit)
    return false;
  // Scales matter for temperatures only.
  const ETempType to = IsTemperatureUnit(m_sourceUnit) ? m_targetScale : m_sourceScale;
  return StoreValue(raw, value, flag, m_sourceScale, to);
}

bool IConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t)
{
  if (m_targetUnit != m_sourceUnit)
    return false;
  // The reverse of ConvertValue: temperatures go from target scale to source scale. For other
  // units both scales passed on are the same, which leaves nothing to convert.
  const ETempType to = IsTemperatureUnit(m_sourceUnit) ? m_sourceScale : m_targetScale;
  return StoreValue(value, raw, flag, m_targetScale, to);
}

uint8_t IConverter::FindRangeForValue(float)
{
  return 0;
}

bool IConverter::StoreValue(float in, float* out, uint8_t* flag, ETempType from, ETempType to)
{
  if (out == nullptr)
    return false;
  float v = in;
  ConvertTemperature(&v, 1, from, to);
  *out = v;
  if (flag != nullptr)
    *flag = 0;
  return true;
}

bool IConverter::ConvertTemperatureFrame(TypedPointer src, TypedPointer dst, uint32_t count, ETempType from,
                                         ETempType to)
{
  // A scale code outside 0-3 changes nothing, as for single values: the
  // elements only change type.
  return IsTempScale(from) && IsTempScale(to) ? dst.TryConvertTempType(src, count, from, to)
                                              : dst.TryConvertFrom(src, count);
}

uint8_t IConverter::CountOfValue(float value, uint16_t& count)
{
  // The fraction is dropped before the limits are tested: -0.4 gives 0 and 65535.7 gives 65535,
  // both unflagged, while -1 gives 0 with FlagBelow and 65536 gives 65535 with FlagAbove.
  // Not-a-number is taken out first because it has no defined conversion to an integer.
  const double whole = std::trunc(double(value));
  if (std::isnan(whole)) {
    count = 0;
    return FlagInvalid;
  }
  count = static_cast<uint16_t>(std::clamp(whole, 0.0, 65535.0));
  if (whole < 0.0)
    return FlagBelow;
  return whole > 65535.0 ? FlagAbove : 0;
}

bool IConverter::ConvertValueAsCount(float raw, float* value, uint8_t* flag, uint8_t range)
{
  uint16_t count = 0;
  // Held back in a local because ConvertCount writes its own flag; a limit flag replaces that one
  // afterwards. For not-a-number, count 0 is converted only as a placeholder and the value is then
  // overwritten. That write relies on ConvertCount refusing a null value pointer, as the one here
  // does.
  const uint8_t limitFlag = CountOfValue(raw, count);
  if (!ConvertCount(count, value, flag, range))
    return false;
  if (limitFlag == FlagInvalid)
    *value = std::numeric_limits<float>::quiet_NaN();
  if (limitFlag != 0 && flag != nullptr)
    *flag = limitFlag;
  return true;
}

bool IConverter::InvertValueToCount(float value, float* raw, uint8_t* flag, uint8_t range)
{
  uint16_t count = 0;
  // A null raw is refused before the inversion runs, so the flag is not touched in that case.
  if (raw == nullptr || !InvertToCount(value, &count, flag, range))
    return false;
  *raw = static_cast<float>(count);
  return true;
}

bool IConverter::HasElements(TypedPointer array, uint32_t count)
{
  // A null array is acceptable when there is nothing to read or write.
  return count == 0 || array.data != nullptr;
}

void IConverter::ClearFlags(uint8_t* flags, uint32_t count)
{
  if (flags != nullptr && count > 0)
    std::memset(flags, 0, count);
}

} // namespace qor::reduce
