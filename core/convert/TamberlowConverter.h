#pragma once

#include "core/convert/RangeTableConverter.h"
#include "core/convert/TamberlowRangeModel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qor::reduce {

// The converter of Tamberlow recordings ("TamberlowFactoryCal" per preset):
// counts to "Radiance (Factory)" (4) and "Temperature (Factory)" (5, any
// scale), and back. Each of the four ranges has a CTamberlowRangeModel built
// from its preset's calibration and the recording's object parameters; a
// range is ready when the recording has it and a calibration for it. Tables
// span the counts 0..16383 (larger counts take the last entry).
//
// Flags: the model's band rule (FlagOutsideBand, FlagBelow, FlagAbove,
// FlagInvalid); the sentinel FlagInvalid for a pixel whose range byte names
// no ready range.
class CTamberlowConverter
    : public TRangeTableConverter<CTamberlowConverter, std::array<CTamberlowRangeModel, 4>, 4, 16384>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0x3805B300, 0x1834, 0x4F64, {0xBC, 0x35, 0x1F, 0x7E, 0xD0, 0x90, 0xAF, 0x1F}};
  static constexpr const char* ClassName = "TamberlowConverter";
  // ConvertCountRange builds the tables for spans of more counts than this
  // (below the last table entry).
  static constexpr uint32_t kTableSpan = 8192;

  CTamberlowConverter() = default;

  // As the base; false besides when an enabled range is not ready.
  bool SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count) override;

  // Counts below the last table entry copy the tables when they are built
  // (building them first for a span of more than kTableSpan counts); other
  // spans convert through the model.
  bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range) override;
  bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range) override;

  // Offers 0, 4 and 5 (in that order) for source unit 0 when the set holds a
  // valid "TamberlowFactoryCal" on stream 0 and one of the ranges 0-3 that
  // the recording has carries a calibration: the ranges the converter can
  // convert.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

private:
  friend TRangeTableConverter;

  // Init and SetRangeMask: the models of ranges 0-3 rebuilt from the
  // calibrations found (their valid flag is not consulted; a calibration of
  // a range the recording does not have still sets its model, which is not
  // ready), the tables dropped when a model or the ready ranges changed.
  // Stores the transmission in use into the recording's object parameters,
  // when it has them (the last initialised range's).
  bool BuildModels(CReduceObjectSet* set);
  bool ConvertByModel(uint8_t range, uint16_t first, uint16_t last, float* values, uint8_t* flags) const;
  bool FillTable(uint8_t range, float* values, uint8_t* flags);
  void ApplyObjectParameters(const CObjectParametersReduceObject& parameters);
  void RestoreObjectParameters() {}
  // Celsius for temperatures, radiance unchanged.
  float ComparableValue(float value) const;
  float RangeMiddle(uint8_t range) const;
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterTamberlowConverter();

} // namespace qor::reduce
