#pragma once

#include "core/convert/ConverterClass.h"

#include <vector>

namespace qor::reduce {

// Turns colour frames ("RGB (24-bit)" and "RGB (48-bit)") into one Flt32
// value per pixel: the red, green or blue component ("Red Channel", "Green
// Channel", "Blue Channel") or, for any other target unit, the mean of the
// three ("RGB Average"), so that colour recordings can be measured, scaled
// and rendered like single-channel frames. Components are stored unscaled
// (0-255 or 0-65535). No calibration, no ranges, not invertible. Registered
// as "RGBConverter".
class CRGBConverter : public TConverterClass<CRGBConverter>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0x40AB4741, 0xC1C8, 0x4EC4, {0xBC, 0x94, 0xCA, 0x31, 0x31, 0xE3, 0xDC, 0xF6}};
  static constexpr const char* ClassName = "RGBConverter";

  // Channel extraction of the listed pixels, or of the first count pixels,
  // with flags 0. Sources RGB24 and RGB48 only, into Flt32 only; anything
  // else is refused (false, nothing written, flags included). The mean is
  // the three components summed as an integer, converted to Flt32 and divided
  // by 3 in Flt32. The ranged forms are the interface's: the range index map
  // is not used.
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override;
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override;
  // The value itself with flag 0, whatever the units and the range.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override;

  // For source unit 6 or 7 appends 8, 9, 10 and 11 and answers true;
  // otherwise appends nothing and answers false. The set is not looked at.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

private:
  bool Extract(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst, uint8_t* flags) const;
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterRGBConverter();

} // namespace qor::reduce
