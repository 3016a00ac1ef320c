#pragma once

#include "core/base/Guid.h"
#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <array>
#include <cstdint>
#include <string>

namespace qor::reduce {

class CObjectParametersReduceObject;
class CReduceObjectSet;

// A radiometric converter: turns the values of a recording's frames from the
// recording's own unit and temperature scale (the source) into the unit and
// scale asked for (the target). Whole frames, lists of pixel positions and
// single values convert, and single values back again. Converters are made
// by CConverterFactory and owned by the frame pipeline, which alone calls
// them, from one thread at a time.
//
// Order of calls: Init once after creation; SetRangeMask before every frame;
// then any conversions. Regions with their own object parameters convert
// between PushObjectParameters and PopObjectParameters (pushes nest).
//
// Conventions of the arguments:
// - a range argument is 0-7, or 255 for the active range; converters with
//   one model per range resolve 255 to the active range, the defaults here
//   ignore it;
// - a range index map holds one range byte per frame pixel, indexed by the
//   pixel's position; any byte value may occur;
// - a pixel list holds uint32 positions into the source frame, in any order,
//   repeats allowed; element k of the destination and flag k belong to list
//   entry k;
// - flags are the per-pixel flag bytes, one per destination element; a null
//   flag pointer means no flags are written.
//
// Every operation that returns bool answers false when it did nothing, and
// then has written nothing.
class IConverter
{
public:
  virtual ~IConverter();

  // The name and GUID under which the class is registered.
  virtual std::string GetName() const = 0;
  virtual SGuid GetTypeId() const = 0;

  // Binds the converter to one conversion: copies the present flag of each
  // of the recording's eight ranges (from its source information, stream 0)
  // and stores the units and scales. False, nothing changed, when the set
  // holds no source information. The set is not kept.
  virtual bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
                    ETempType targetScale);
  // Refreshes the present flags, then enables the ranges flags[0 .. count-1]
  // (the rest disabled) and makes the lowest enabled range active (0 when
  // none is). False when the set holds no source information, or when count
  // exceeds 8 or the flags are missing (then only the present flags are
  // refreshed).
  virtual bool SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count);

  // Whether a region's own object parameters can be pushed; whether the value
  // of a count depends only on the count and its range (so that a table over
  // all counts may stand for the conversion); whether InvertValue and
  // FindRangeForValue give meaningful answers. Defaults: false.
  virtual bool SupportsObjectParameters() const;
  virtual bool SupportsCountTables() const;
  virtual bool IsInvertible() const;
  // Whether ConvertFrame looks every pixel up in a count table now (so that
  // the same call over other counts gives each count's value and flag with
  // the pixels' bits). Default: false.
  virtual bool ConvertsFramesByTable() const;

  // Saves the per-range models and rebuilds them with the given parameters;
  // restores the models of the most recent push. Defaults: false.
  virtual bool PushObjectParameters(const CObjectParametersReduceObject& parameters);
  virtual bool PopObjectParameters();

  // Counts first..last (last - first + 1 values and flags); one count; the
  // count that gives a value. Defaults: only from Counts to Counts, the
  // identity with flags 0 (first = last + 1 converts nothing and succeeds;
  // first above last + 1 fails); InvertToCount stores the low 16 bits of the
  // value truncated toward zero.
  virtual bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range);
  virtual bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range);
  virtual bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range);

  // The listed pixels, each with the range the map names for its position.
  // Default: ConvertPixels, the map unused.
  virtual bool ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices,
                                   uint32_t count, TypedPointer dst, uint8_t* flags);
  // The listed pixels in the active range.
  virtual bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                             uint8_t* flags) = 0;
  // count pixels, pixel i with range rangeIndices[i]. Default: ConvertFrame,
  // the map unused.
  virtual bool ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                                  uint32_t count);
  // count pixels in the active range. Default: between equal units only, the
  // temperature units changing scale (TypedPointer::TryConvertTempType), any
  // other unit converting the element type (TypedPointer::TryConvertFrom),
  // then the flags 0; false, nothing written, for an element type that
  // conversion cannot write.
  virtual bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count);

  // One value given in the source unit, and back. Defaults: between equal
  // units only; temperatures change scale (qor::ConvertTemperature on one
  // float), anything else is copied; flag 0.
  virtual bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range);
  virtual bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range);

  // The range best suited to a target-unit value. Default: 0.
  virtual uint8_t FindRangeForValue(float value);

  EUnit GetSourceUnit() const { return m_sourceUnit; }
  ETempType GetSourceScale() const { return m_sourceScale; }
  EUnit GetTargetUnit() const { return m_targetUnit; }
  ETempType GetTargetScale() const { return m_targetScale; }
  // False for a range above 7.
  bool IsRangeEnabled(uint8_t range) const { return range < kRanges && m_rangeEnabled[range]; }
  bool IsRangePresent(uint8_t range) const { return range < kRanges && m_rangePresent[range]; }
  uint8_t GetActiveRange() const { return m_activeRange; }

  static constexpr uint8_t kRanges = 8;
  // The range argument that stands for the active range.
  static constexpr uint8_t kActiveRange = 255;

protected:
  IConverter() = default;
  IConverter(const IConverter&) = default;
  IConverter& operator=(const IConverter&) = default;

  // Units 2 and 5, the only ones whose scales matter.
  static bool IsTemperatureUnit(EUnit unit) { return unit == UnitTemperatureUser || unit == UnitTemperatureFactory; }
  // A frame of temperatures from one scale into another by
  // TypedPointer::TryConvertTempType; a scale code outside 0-3 changes no
  // value, only the element type. False, nothing written, for an element type
  // the conversion cannot write.
  static bool ConvertTemperatureFrame(TypedPointer src, TypedPointer dst, uint32_t count, ETempType from, ETempType to);
  // The count a single value stands for, and the flag it earns: within
  // 0..65535 the value truncated toward zero, flag 0; beyond, the nearest
  // bound with FlagBelow or FlagAbove; not a number, count 0 with
  // FlagInvalid (no value reaches an integer conversion unchecked).
  static uint8_t CountOfValue(float value, uint16_t& count);
  // ConvertValue and InvertValue of converters whose source values are
  // counts: ConvertCount of CountOfValue's count (a value that is not a
  // number converts count 0 and gives NaN), its flag replaced by
  // CountOfValue's when that is not 0; InvertToCount, the count as a float.
  bool ConvertValueAsCount(float raw, float* value, uint8_t* flag, uint8_t range);
  bool InvertValueToCount(float value, float* raw, uint8_t* flag, uint8_t range);
  // True when an array of count elements has data (or count is 0).
  static bool HasElements(TypedPointer array, uint32_t count);
  // count flag bytes 0, when there are flags.
  static void ClearFlags(uint8_t* flags, uint32_t count);
  // The number of counts first..last: first = last + 1 is the empty run; a
  // larger first is no run at all (its count would wrap): false.
  static bool CountRunLength(uint16_t first, uint16_t last, uint32_t& length);
  // *out = in changed from scale `from` to `to` (qor::ConvertTemperature on
  // one Flt32; unchanged for equal scales or codes outside 0-3), flag 0.
  // False when out is null.
  static bool StoreValue(float in, float* out, uint8_t* flag, ETempType from, ETempType to);

  EUnit m_sourceUnit = UnitNone;
  ETempType m_sourceScale = ETempType::Error;
  EUnit m_targetUnit = UnitNone;
  ETempType m_targetScale = ETempType::Error;
  std::array<bool, kRanges> m_rangeEnabled{};
  std::array<bool, kRanges> m_rangePresent{};
  uint8_t m_activeRange = 0;
};

} // namespace qor::reduce
