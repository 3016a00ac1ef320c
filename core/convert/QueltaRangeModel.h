#pragma once

// The radiometric model of one calibration range of a Quelta camera: the
// counts, corrected for the scene's object parameters and normalised by the
// integration time, give a response y, and the temperature is
// T = 1 / (B ln(y) + A). Converts counts to temperature (one value or a
// table of consecutive counts) and temperatures to counts.
//
// Every temperature the model stores is in kelvin; the conversions take and
// give temperatures in a caller's scale. The precision of each step (single
// or double) is part of the model and fixed in the source.
//
// A plain value: no virtual operations, no owned memory, no allocation;
// copying it copies the whole state. Conversions only read the model.
//
// Order of set-up: SetCalibration, then SetObjectParameters (the object
// signals are derived with the calibration in force and are not recomputed
// by a later SetCalibration).

#include "core/pixels/TempConvert.h"

#include <cstdint>

namespace qor::reduce {

class CObjectParametersReduceObject;
class CQueltaFactoryCalReduceObject;

// The calibration values of one range, as CQueltaFactoryCalReduceObject
// carries them (its integration time in microseconds).
struct SQueltaCalibration
{
  int32_t curveKind = 0;       // 2 linear response, 3 quadratic; anything else is unusable
  float invTempOffset = 0.0f;  // A, 1/K
  float invTempSlope = 0.0f;   // B, 1/K; 0 is unusable
  float countOffset = 0.0f;    // added to the signal before normalisation
  float intTimeOffset = 0.0f;  // seconds, added to the integration time
  float responseOffset = 0.0f; // K, constant term of the response
  float responseScale = 0.0f;  // G, divisor of the normalised signal, in [0, 1]
  float responseQuad = 0.0f;   // Q, quadratic term (curve kind 3)
  uint16_t minCount = 0;
  uint16_t maxCount = 0;
  float minTemperature = 0.0f; // kelvin
  float maxTemperature = 0.0f;
  float integrationTimeMicroseconds = 0.0f;

  static SQueltaCalibration From(const CQueltaFactoryCalReduceObject& object);
};

class CQueltaRangeModel
{
public:
  CQueltaRangeModel() = default;

  // Takes the calibration (integration time kept in seconds, as the
  // single-precision product with the float nearest 1e-6) and derives the
  // temperature limits: those of the lowest and highest calibrated counts,
  // kept within the calibrated temperatures (which stand in when a count
  // cannot be converted).
  void SetCalibration(const CQueltaFactoryCalReduceObject& calibration);
  void SetCalibration(const SQueltaCalibration& calibration);
  // Takes emissivity, reflected and atmosphere temperatures and the given
  // atmospheric transmission (estAtmosphericTransmission; 0 stored as 1, as
  // is an emissivity of 0) and derives the counts those two temperatures
  // produce (0 when a temperature cannot be converted).
  void SetObjectParameters(const CObjectParametersReduceObject& objectParameters);
  void SetObjectParameters(float emissivity, float reflectedTemp, float transmission, float atmosphereTemp);

  // One count value (single precision, any value) to temperature in the
  // scale. With applyObjectParameters the counts are first taken as the
  // object's signal. Flags: FlagBelow below the lower limit, FlagAbove above
  // the upper one (the limits in the same scale), FlagInvalid for a result
  // that is not a number. False for an unusable calibration or a response
  // of 0 or less; then temperature 0 and flag 0. Null outputs are skipped.
  bool CountsToTemperature(float counts, float* temperature, uint8_t* flags, ETempType scale,
                           bool applyObjectParameters) const;
  // The counts first..last (last - first + 1 entries), object parameters
  // always applied. A flag starts at FlagBelow for a count below minCount or
  // FlagAbove above maxCount; a count whose response is 0 or less gets
  // temperature 0 and only that flag; otherwise the temperature's own flag
  // (as in CountsToTemperature) is added, so both bits can be set. flags may
  // be null. False, nothing written, for an unusable calibration and for
  // first > last + 1; first = last + 1 writes nothing and succeeds.
  bool CountsToTemperatureTable(uint16_t first, uint16_t last, float* temperatures, uint8_t* flags,
                                ETempType scale) const;
  // The inverse of CountsToTemperature. Counts outside 0..65535 are held at
  // that bound with FlagBelow or FlagAbove; counts that are not a number
  // (a temperature that is not one, a negative radicand of kind 3) give 0
  // with FlagInvalid. False, counts 0 and flag 0, for a temperature below
  // 0 K, an unusable calibration and, for kind 3, 1 - 4 Q K < 0.
  bool TemperatureToCounts(float temperature, float* counts, uint8_t* flags, ETempType scale,
                           bool applyObjectParameters) const;

  // The calibrated temperatures, kelvin.
  float GetMinTemperature() const { return m_minTemperature; }
  float GetMaxTemperature() const { return m_maxTemperature; }
  // The limits of the flags, kelvin.
  float GetLowerLimit() const { return m_lowerLimit; }
  float GetUpperLimit() const { return m_upperLimit; }
  // The counts the atmosphere and the reflected temperature produce.
  float GetAtmosphereSignal() const { return m_atmosphereSignal; }
  float GetReflectedSignal() const { return m_reflectedSignal; }
  float GetEmissivity() const { return m_emissivity; }
  float GetTransmission() const { return m_transmission; }

  // Exact, every value the model holds; one that is not a number makes two
  // models differ.
  bool operator==(const CQueltaRangeModel&) const = default;

private:
  bool IsUsable(double& exposure) const;
  float ObjectSignal(float counts) const;
  // The temperature in kelvin of a response, false for one of 0 or less.
  bool KelvinOfSignal(double x, double& kelvin) const;
  // Counts of a temperature in kelvin, without the bound.
  bool InverseCounts(float kelvin, bool applyObjectParameters, float& counts) const;

  int32_t m_curveKind = 0;
  float m_invTempOffset = 0.0f;
  float m_invTempSlope = 0.0f;
  float m_countOffset = 0.0f;
  float m_intTimeOffset = 0.0f;
  float m_responseOffset = 0.0f;
  float m_responseScale = 0.0f;
  float m_responseQuad = 0.0f;
  uint32_t m_maxCount = 0;
  uint32_t m_minCount = 0;
  float m_minTemperature = 0.0f;
  float m_maxTemperature = 0.0f;
  float m_integrationTime = 0.0f; // seconds
  float m_emissivity = 1.0f;
  float m_reflectedTemp = 0.0f;
  float m_transmission = 1.0f;
  float m_atmosphereTemp = 0.0f;
  float m_atmosphereSignal = 0.0f;
  float m_reflectedSignal = 0.0f;
  float m_upperLimit = 0.0f;
  float m_lowerLimit = 0.0f;
};

} // namespace qor::reduce
