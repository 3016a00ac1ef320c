#pragma once

// The radiometric model of one calibration range of a Tamberlow camera:
// counts to radiance and temperature and back, with the atmosphere, the
// background of reflection, air and external optics, and the band and clamp
// limits that decide the per-pixel flag byte.
//
// Terms: the signal s(n) of a count n is the calibration's count polynomial;
// the radiance (unit "Radiance (Factory)") follows from it by the order code
// and is corrected for the atmosphere and the optics but not for emissivity;
// the object radiance is radiance / emissivity - background; the temperature
// is the Planck inversion of the object radiance, in kelvin until a scale is
// applied.
//
// Order codes (c0..c7 the coefficients; c7 the count offset of -1 and -2):
//   1..6  s = c0 + c1 n + ... + c_code n^code, radiance s * radianceScale
//   0     radiance n * radianceScale
//   -1    radiance (n - c7) c1 radianceScale + c0
//   -2    radiance ((n - c7) c1 + c0) radianceScale
// The inverse of the codes 2 and up starts from a polynomial fitted to the
// count polynomial (seven coefficients) and refines it by a binary search
// over the counts 0..16383. Any other code (the calibration comes from a
// file) makes the model unusable: see IsUsable.
//
// A plain value: no virtual operations, no owned memory, copied whole (the
// converter saves and restores its models by value). Conversions only read
// the model, so many threads may convert with one model while nobody sets it.

#include "core/convert/RadiometricFormulas.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>

namespace qor::reduce {

class CTamberlowFactoryCalReduceObject;

// The values of a CTamberlowFactoryCalReduceObject the model reads (its
// tables are not part of the model).
struct STamberlowCalibration
{
  int32_t order = 0;
  double coefficients[8] = {};
  double planckR = 0.0;
  double planckB = 0.0;
  double planckF = 0.0;
  double atmX = 0.0;
  double atmAlpha1 = 0.0;
  double atmAlpha2 = 0.0;
  double atmBeta1 = 0.0;
  double atmBeta2 = 0.0;
  float temperatureLow = 0.0f; // degrees Celsius
  float temperatureHigh = 0.0f;
  float radianceLow = 0.0f;
  float radianceHigh = 0.0f;
  uint16_t countLow = 0;
  uint16_t countHigh = 0;

  static STamberlowCalibration From(const CTamberlowFactoryCalReduceObject& object);
  // Exact; a value that is not a number makes two calibrations differ.
  bool operator==(const STamberlowCalibration&) const = default;
};

// The signal s(count) of the count polynomial, unscaled: the count itself
// for code 0, the polynomial for 1..7 (powers up to the fourth by products,
// higher ones by pow), 0 for any other code.
double EvaluateCountPolynomial(uint16_t count, int32_t order, const double* coefficients);

class CTamberlowRangeModel
{
public:
  // The lowest and highest order code the model can use.
  static constexpr int32_t kLowestOrder = -2;
  static constexpr int32_t kHighestOrder = 6;
  // The counts the inverse search runs over.
  static constexpr int32_t kSearchHigh = 16383;

  CTamberlowRangeModel() = default;

  // Takes the calibration and the object parameters and derives everything
  // that depends on them. The inverse polynomial is refitted only when the
  // order or c0..c6 changed (exactly; a value that is not a number counts as
  // a change) and the order is 2 or more.
  void SetParameters(const CTamberlowFactoryCalReduceObject& calibration,
                     const CObjectParametersReduceObject& objectParameters);
  void SetParameters(const STamberlowCalibration& calibration, const SObjectParameterValues& objectParameters);
  // Replaces the object parameters only (transmission, background and
  // radiance scale derived again); limits and inverse stay.
  void SetObjectParameters(const CObjectParametersReduceObject& objectParameters);
  void SetObjectParameters(const SObjectParameterValues& objectParameters);
  // Whether SetParameters with these would leave the model as it is.
  bool HoldsParameters(const STamberlowCalibration& calibration,
                       const SObjectParameterValues& objectParameters) const;

  // False when the order code lies outside -2..6, or when the last refit of
  // the inverse failed or gave a coefficient that is not finite. An unusable
  // model converts every count to radiance 0 (then the band rule), inverts
  // every value to count 0 and its run conversions write nothing.
  bool IsUsable() const;

  // Radiance of a count, rounded to single precision, after the band rule;
  // the rule's flag is stored when flag is not null.
  float CountToRadiance(uint16_t count, uint8_t* flag) const;
  // The count whose radiance is nearest: the band rule on the radiance (its
  // flag is the answer's), then the estimate of the order code, refined by
  // the search for codes 2 and up. An estimate outside 0..65535 is held at
  // that bound and flagged FlagBelow or FlagAbove when it is the answer; a
  // radiance that is not a number gives count 0 with FlagInvalid.
  uint16_t RadianceToCount(float radiance, uint8_t* flag) const;
  // Temperature of a count in the scale (kelvin for a code outside 0-3),
  // the kelvin value rounded to single precision before the scale changes.
  float CountToTemperature(uint16_t count, uint8_t* flag, ETempType scale) const;
  // The count of a temperature given in the scale: RadianceToCount of its
  // radiance; a temperature that is not a number gives count 0 with
  // FlagInvalid.
  uint16_t TemperatureToCount(float temperature, uint8_t* flag, ETempType scale) const;

  // Runs of counts first..last (last - first + 1 values, and flags when the
  // array is given), each element exactly as CountToRadiance gives it; the
  // temperature differs from CountToTemperature only in rounding (the scale
  // formula applies to the double kelvin value) and in taking a code outside
  // 0-3 as Celsius. Elements run in parallel on the oneTBB pool (one element
  // on the calling thread); the result does not depend on the partition.
  // False, nothing written, for first > last + 1 and for an unusable model;
  // first = last + 1 writes nothing and succeeds.
  bool ConvertRangeToRadiance(uint16_t first, uint16_t last, float* out, uint8_t* flags) const;
  bool ConvertRangeToTemperature(uint16_t first, uint16_t last, float* out, uint8_t* flags, ETempType scale) const;

  double GetTransmission() const { return m_transmission; }
  // The calibrated span, degrees Celsius, and its radiances.
  float GetTemperatureLow() const { return m_calibration.temperatureLow; }
  float GetTemperatureHigh() const { return m_calibration.temperatureHigh; }
  float GetRadianceLow() const { return m_calibration.radianceLow; }
  float GetRadianceHigh() const { return m_calibration.radianceHigh; }

  // Derived values, for callers that show or check them.
  const STamberlowCalibration& GetCalibration() const { return m_calibration; }
  const SObjectParameterValues& GetObjectParameters() const { return m_objectParameters; }
  double GetBackground() const { return m_background; }
  double GetRadianceScale() const { return m_radianceScale; }
  const SBandLimits& GetLimits() const { return m_limits; }
  // Kelvin: lower clamp, lower band, upper band, upper clamp.
  double GetLowerClampTemperature() const { return m_lowerClampTemperature; }
  double GetLowerBandTemperature() const { return m_lowerBandTemperature; }
  double GetUpperBandTemperature() const { return m_upperBandTemperature; }
  double GetUpperClampTemperature() const { return m_upperClampTemperature; }
  const double* GetInverseCoefficients() const { return m_inverse; }

private:
  void DeriveObjectTerms();
  void DeriveLimits();
  void FitInverse();
  bool OrderUsable() const;

  STamberlowCalibration m_calibration;
  SObjectParameterValues m_objectParameters;
  double m_background = 0.0;
  double m_transmission = 1.0;
  double m_radianceScale = 1.0;
  double m_upperBandTemperature = 0.0;
  double m_upperClampTemperature = 0.0;
  double m_lowerBandTemperature = 0.0;
  double m_lowerClampTemperature = 0.0;
  SBandLimits m_limits;
  double m_inverse[7] = {};
  bool m_fitUsable = true;
};

} // namespace qor::reduce
