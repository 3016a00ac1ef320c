#pragma once

#include "core/convert/QueltaRangeModel.h"
#include "core/convert/RangeTableConverter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor::reduce {

class CQueltaConverter;

// The converter of Quelta recordings ("QueltaFactoryCal" per preset): counts
// to "Temperature (Factory)" (5) in any scale, and back. Each of the eight
// ranges has a CQueltaRangeModel built from its preset's calibration and the
// recording's object parameters; a range is ready when the recording has it
// and its calibration is valid. Tables span the counts 0..65535.
//
// Flags: those of the model (FlagBelow / FlagAbove for counts outside the
// calibrated counts and for temperatures outside the range's limits, both
// possible at once); the sentinel FlagInvalid for a pixel whose range byte
// names no ready range.
class CQueltaConverter : public TRangeTableConverter<CQueltaConverter, std::array<CQueltaRangeModel, 8>, 8, 65536>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0x621CF47D, 0x1EAE, 0x4D68, {0xA3, 0xE5, 0x37, 0x9F, 0x1A, 0xD7, 0x6F, 0x62}};
  static constexpr const char* ClassName = "QueltaConverter";

  CQueltaConverter() = default;

  // Target unit 5 only; the range ready. The inverse truncates the model's
  // count toward zero (the model holds it within 0..65535, flagged).
  bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range) override;
  bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range) override;

  // Offers 0 and 5 (in that order) for source unit 0 when the set holds a
  // valid "QueltaFactoryCal" on stream 0.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

private:
  friend TRangeTableConverter;

  // Init and SetRangeMask: the models of the ready ranges rebuilt from the
  // recording. True also when no range is ready (nothing converts then).
  bool BuildModels(CReduceObjectSet* set);
  bool FillTable(uint8_t range, float* values, uint8_t* flags);
  void ApplyObjectParameters(const CObjectParametersReduceObject& parameters);
  void RestoreObjectParameters() {}
  // Kelvin, as the models' limits.
  float ComparableValue(float value) const;
  float RangeMiddle(uint8_t range) const;
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterQueltaConverter();

} // namespace qor::reduce
