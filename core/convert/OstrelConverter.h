#pragma once

#include "core/convert/OstrelEngine.h"
#include "core/convert/RadiometricFormulas.h"
#include "core/convert/RangeTableConverter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::reduce {

class COstrelFactoryCalReduceObject;

// The emissivity and distance in force in the engines; part of each saved
// state, so that a pop hands the engines back those of the enclosing level.
struct SOstrelSceneState
{
  float emissivity = 1.0f;
  float distance = 2.0f;
};

// The converter of Ostrel recordings ("OstrelFactoryCal" per preset): counts
// to "Object Signal" (3), "Radiance (Factory)" (4) and "Temperature
// (Factory)" (5, any scale), and back for 4 and 5. Each of the four ranges
// has a COstrelEngine configured from its preset's calibration and the
// recording's object parameters; a range is ready once its engine is
// configured. Tables span the counts 0..16383 (larger counts take the last
// entry).
//
// Flags: the engine's (0 inside the inner limits, FlagOutsideBand between an
// inner and an outer limit, FlagBelow / FlagAbove clamped to an outer limit,
// FlagInvalid with count 0); the sentinel FlagInvalid for a pixel whose range
// byte names no ready range.
//
// The engines are not part of the saved states: a push changes their
// emissivity and distance, a pop sets those of the restored state again.
class COstrelConverter : public TRangeTableConverter<COstrelConverter, SOstrelSceneState, 4, 16384>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0x1DB97A6E, 0x888B, 0x45D3, {0xB2, 0x8D, 0x9C, 0x29, 0x58, 0x2E, 0x75, 0xE2}};
  static constexpr const char* ClassName = "OstrelConverter";

  COstrelConverter();

  // Computed by the engine directly, not from the tables.
  bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range) override;
  bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range) override;
  // Radiance and temperature only (object signal has no inverse). The count
  // is saturated to 1 (FlagBelow) and 65535 (FlagAbove); a value that is not
  // a number gives 0 with FlagInvalid.
  bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range) override;

  // Offers 0, 4, 3 and 5 (in that order) for source unit 0 when the set holds
  // a valid "OstrelFactoryCal" on stream 0.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

  const COstrelEngine& GetEngine(uint8_t range) const { return (*m_engines)[range < 4 ? range : 0]; }

  // The engine blocks of one calibration record: the count scaling (mode 2,
  // the record's count gain and offset), the drift model (its thirteen drift
  // values), the calibration (Planck constants, atmosphere model, fit and
  // limit temperatures, gain-drift constants) and the three drift
  // temperatures.
  static SOstrelCountCorrection CountCorrectionOf(const COstrelFactoryCalReduceObject& cal);
  static SOstrelDriftModel DriftModelOf(const COstrelFactoryCalReduceObject& cal);
  static SOstrelCalibration CalibrationOf(const COstrelFactoryCalReduceObject& cal);
  static SOstrelSensorTemps DriftTemperaturesOf(const COstrelFactoryCalReduceObject& cal);
  // The engine's object-parameter block of a scene.
  static SOstrelObjectParams ObjectBlockOf(const SObjectParameterValues& scene);

private:
  friend TRangeTableConverter;

  // Init and SetRangeMask: every present range's engine configured from its
  // calibration (its valid flag is not consulted). False when a present
  // range has none: that range is not ready, the others are configured all
  // the same. Stores the transmission in use into the recording's object
  // parameters, when it has them (the last configured range's).
  bool BuildModels(CReduceObjectSet* set);
  // The counts first..last by the range's engine in the target unit.
  void ConvertByEngine(uint8_t range, uint16_t first, uint16_t last, float* values, uint8_t* flags) const;
  bool FillTable(uint8_t range, float* values, uint8_t* flags);
  void ApplyObjectParameters(const CObjectParametersReduceObject& parameters);
  void RestoreObjectParameters();
  // The state's emissivity and distance into the engines of the ready ranges.
  void SetSceneOfEngines();
  // Kelvin for temperatures, else the target unit.
  float ComparableValue(float value) const;
  float RangeMiddle(uint8_t range) const;

  // About a megabyte: on the heap.
  std::unique_ptr<std::array<COstrelEngine, 4>> m_engines;
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterOstrelConverter();

} // namespace qor::reduce
