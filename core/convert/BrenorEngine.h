#pragma once

// The radiometric model of a Brenor camera: 16-bit counts to object signal,
// radiance and temperature and back.
//
// Quantities (n a count):
// - raw signal r(n): the camera's signal, from the count calibration (a
//   linear form, or a linearized one selected by `linearize`);
// - object signal: r * gain - offset, the object's own signal once
//   emissivity, atmosphere, external optics and background are taken out
//   (unit "Object Signal");
// - radiance: object signal / (10000 pi) (unit "Radiance (Factory)");
// - temperature: the Planck inversion of the object signal, kelvin.
//
// The transmission, gain, offset and four limits (band and clamp, in raw
// signal) are derived once per change of the object parameters. A plain
// record copied by value (the converter saves and restores whole engines);
// the conversions only read it.

#include "core/convert/RadiometricFormulas.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>

namespace qor::reduce {

// The count calibration.
struct SBrenorCountCalibration
{
  int32_t countOffset = 0; // added to the count (linear) or the result (linearized)
  float countScale = 0.0f; // raw signal per count
  uint16_t minCount = 0;   // lowest count the camera delivers
  uint16_t maxCount = 0;   // highest
  uint16_t linearize = 0;  // non-zero: the linearized form
  float linearizeGain = 0.0f;
  int32_t linearizeOrigin = 0;

  bool operator==(const SBrenorCountCalibration&) const = default;
};

// The Planck and atmosphere calibration; temperatures in kelvin.
struct SBrenorPlanckCalibration
{
  float planckR = 0.0f;
  float planckB = 0.0f;
  float planckF = 0.0f;
  float atmAlpha1 = 0.0f;
  float atmAlpha2 = 0.0f;
  float atmBeta1 = 0.0f;
  float atmBeta2 = 0.0f;
  float atmX = 0.0f;
  float upperClampTemperature = 0.0f;
  float lowerClampTemperature = 0.0f;
  float upperBandTemperature = 0.0f;
  float lowerBandTemperature = 0.0f;

  bool operator==(const SBrenorPlanckCalibration&) const = default;
};

class CBrenorEngine
{
public:
  // The divisor from object signal to radiance, 10000 pi.
  static constexpr double kRadianceDivisor = 31415.926535897932;

  // Reset(null, null, null).
  CBrenorEngine();

  // Takes the three blocks (a null count calibration means scale 1, offset
  // 0, counts 1..65534; a null block of another kind is zero and absent) and,
  // when object parameters are given, derives transmission, gain, offset and
  // limits.
  void Reset(const SBrenorCountCalibration* countCalibration, const SObjectParameterValues* objectParameters,
             const SBrenorPlanckCalibration* planckCalibration);
  // False, nothing written, when the engine has no object parameters.
  bool GetObjectParameters(SObjectParameterValues& out) const;
  // Takes the block and derives anew; null clears the block (the derived
  // values stay).
  void SetObjectParameters(const SObjectParameterValues* objectParameters);
  bool HasObjectParameters() const { return m_objectParametersPresent; }

  double GetTransmission() const { return m_transmission; }
  double GetGain() const { return m_gain; }
  double GetOffset() const { return m_offset; }
  // Raw-signal limits in force.
  const SBandLimits& GetLimits() const { return m_limits; }

  // Single counts, after the band rule on the raw signal (its flag stored
  // when flag is not null; a count of 0 has raw signal 0). Temperatures are
  // kelvin, 0 for an object signal of 0 or less.
  double ObjectSignalOf(int32_t count, uint8_t* flag) const;
  double RadianceOf(int32_t count, uint8_t* flag) const;
  double TemperatureOf(int32_t count, uint8_t* flag) const;

  // Counts first..last into last - first + 1 single-precision values. With a
  // flag array every count goes through the band rule (a count of 0 adds
  // FlagInvalid, so it ends with 0x22 at the lower clamp); without one
  // nothing is clamped. Temperatures in the scale; for a code outside 0-3
  // the values are not written (the flags are). False, nothing written, for
  // first > last + 1; first = last + 1 writes nothing and succeeds.
  bool ConvertRangeToObjectSignal(uint16_t first, uint16_t last, float* out, uint8_t* flags) const;
  bool ConvertRangeToRadiance(uint16_t first, uint16_t last, float* out, uint8_t* flags) const;
  bool ConvertRangeToTemperature(uint16_t first, uint16_t last, float* out, uint8_t* flags, ETempType scale) const;

  // The count of a value. Counts are held in 1..65535 (a raw signal of 0
  // gives 0); one held at a bound is flagged FlagBelow or FlagAbove, and a
  // value that is not a number gives 0 with FlagInvalid. Otherwise the flag
  // is 0. flag may be null.
  uint16_t CountOfObjectSignal(double value, uint8_t* flag) const;
  uint16_t CountOfRadiance(double value, uint8_t* flag) const;
  uint16_t CountOfTemperature(double kelvin, uint8_t* flag) const;

  // The helpers of the model: the raw signal of a count and its inverse, and
  // the Planck radiance of the calibration.
  double RawSignal(int32_t count) const;
  uint16_t CountOfRawSignal(double raw, uint8_t* flag) const;
  double SignalOfTemperature(double kelvin) const;

private:
  enum class EQuantity
  {
    ObjectSignal,
    Radiance,
    Temperature,
  };

  void Derive();
  double CalcTransmission() const;
  void ComputeLimits();
  double ValueOfSignal(double objectSignal, EQuantity quantity) const;
  double Single(int32_t count, uint8_t* flag, EQuantity quantity) const;
  bool ConvertRange(uint16_t first, uint16_t last, float* out, uint8_t* flags, EQuantity quantity,
                    ETempType scale) const;
  // The count of a raw signal derived from an object signal.
  uint16_t CountOfSignal(double objectSignal, uint8_t* flag) const;
  // Raw signal of a count held within the clamps, no flag.
  double LimitedRaw(int32_t count) const;

  double m_transmission = 0.0;
  double m_gain = 0.0;
  double m_offset = 0.0;
  SBrenorCountCalibration m_count;
  bool m_objectParametersPresent = false;
  SObjectParameterValues m_objectParameters;
  bool m_planckCalibrationPresent = false;
  SBrenorPlanckCalibration m_planck;
  double m_upperClampSignal = 0.0;
  double m_upperBandSignal = 0.0;
  double m_lowerBandSignal = 0.0;
  double m_lowerClampSignal = 0.0;
  SBandLimits m_limits;
};

} // namespace qor::reduce
