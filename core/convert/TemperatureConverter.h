#pragma once

#include "core/convert/ConverterClass.h"

#include <vector>

namespace qor::reduce {

// Shows a temperature recording (unit "Temperature (User)" or "Temperature
// (Factory)") in another scale: every value is rewritten from the source
// scale to the target scale; the unit never changes and every calibration
// range is treated alike. Registered as "TemperatureConverter"; its probe
// offers the source unit itself, for the two temperature units only.
class CTemperatureConverter : public TConverterClass<CTemperatureConverter>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0xDC1FAB38, 0x0521, 0x4ABB, {0x8E, 0xA1, 0x7E, 0xD6, 0xB6, 0xB8, 0x35, 0x92}};
  static constexpr const char* ClassName = "TemperatureConverter";

  bool IsInvertible() const override;

  // Each listed pixel changes scale in its source element type and is stored
  // into the destination type (IndexedTemperatureKernels); flags 0. False,
  // nothing written, for element type codes above 9. The ranged forms are the
  // interface's: the range index map is not used.
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override;
  // The whole frame by TypedPointer::TryConvertTempType; flags 0. False,
  // nothing written (flags included), for element types that conversion does
  // not handle (UInt64, codes above 9).
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override;
  // One Flt32 value between the scales (qor::ConvertTemperature); flag 0;
  // whatever the units and the range.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override;

  // For source unit 2 or 5 appends that unit and answers true; otherwise
  // appends nothing and answers false. The set is not looked at.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterTemperatureConverter();

} // namespace qor::reduce
