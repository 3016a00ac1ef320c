/*
 * Turns counts into temperatures and back for one calibration range. SetCalibration stores the
 * constants and derives the flag limits by running the forward conversion on the two end counts;
 * SetObjectParameters then runs the inverse on two scene temperatures to get the signals that
 * ObjectSignal subtracts. Both forward paths go through ObjectSignal, IsUsable and KelvinOfSignal,
 * and InverseCounts undoes those steps in reverse order. A change to the formula on one side
 * therefore needs its mirror on the other.
 */
#include "core/convert/QueltaRangeModel.h"

#include "core/convert/RadiometricFormulas.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"

#include <cmath>

namespace qor::reduce {

namespace {

// The flag of a temperature against the limits (kelvin, brought to the
// temperature's scale in single precision).
uint8_t LimitFlag(float temperature, float lowerKelvin, float upperKelvin, ETempType scale)
{
  // A NaN compares false with both limits and would otherwise leave with flag 0, so it is caught
  // first.
  if (std::isnan(temperature))
    return FlagInvalid;
  float lower = lowerKelvin;
  float upper = upperKelvin;
  ConvertTemperature(&lower, 1, ETempType::Kelvin, scale);
  ConvertTemperature(&upper, 1, ETempType::Kelvin, scale);
  // The limits themselves are inside: a temperature equal to either one gets flag 0.
  if (lower > temperature)
    return FlagBelow;
  if (temperature > upper)
    return FlagAbove;
  return 0;
}

} // namespace

// The position in coefficients gives each value its meaning, so this order has to match the one
// the calibration object is filled in.
SQueltaCalibration SQueltaCalibration::From(const CQueltaFactoryCalReduceObject& object)
{
  SQueltaCalibration c;
  c.curveKind = static_cast<int32_t>(object.modelKind);
  c.invTempOffset = object.coefficients[0];
  c.invTempSlope = object.coefficients[1];
  c.countOffset = object.coefficients[2];
  c.intTimeOffset = object.coefficients[3];
  c.responseOffset = object.coefficients[4];
  c.responseScale = object.coefficients[5];
  c.responseQuad = object.coefficients[6];
  c.minCount = static_cast<uint16_t>(object.lowCount);
  c.maxCount = static_cast<uint16_t>(object.highCount);
  c.minTemperature = object.lowTemperature;
  c.maxTemperature = object.highTemperature;
  c.integrationTimeMicroseconds = object.integrationTime;
  return c;
}

void CQueltaRangeModel::SetCalibration(const CQueltaFactoryCalReduceObject& calibration)
{
  SetCalibration(SQueltaCalibration::From(calibration));
}

void CQueltaRangeModel::SetCalibration(const SQueltaCalibration& calibration)
{
  m_curveKind = calibration.curveKind;
  m_invTempOffset = calibration.invTempOffset;
  m_invTempSlope = calibration.invTempSlope;
  m_countOffset = calibration.countOffset;
  m_intTimeOffset = calibration.intTimeOffset;
  m_responseOffset = calibration.responseOffset;
  m_responseScale = calibration.responseScale;
  m_responseQuad = calibration.responseQuad;
  m_minCount = calibration.minCount;
  m_maxCount = calibration.maxCount;
  m_minTemperature = calibration.minTemperature;
  m_maxTemperature = calibration.maxTemperature;
  // Seconds, the unit of m_intTimeOffset, since IsUsable adds the two. It has to be set before the
  // limits below, whose conversions already need the exposure.
  m_integrationTime = calibration.integrationTimeMicroseconds * 1e-6f;

  float t = 0.0f;
  uint8_t unused = 0;
  // Object parameters are left out, so the limits depend on the calibration alone and stay valid
  // when the scene's parameters change. The flag is dropped because it was judged against the
  // limits still being replaced.
  m_lowerLimit = CountsToTemperature(float(m_minCount), &t, &unused, ETempType::Kelvin, false) ? t : m_minTemperature;
  m_upperLimit = CountsToTemperature(float(m_maxCount), &t, &unused, ETempType::Kelvin, false) ? t : m_maxTemperature;
  // The narrower bound wins on each side: calibrated temperatures of 300 to 600 K with end counts
  // giving 290 and 580 K leave limits of 300 to 580 K.
  if (m_minTemperature > m_lowerLimit)
    m_lowerLimit = m_minTemperature;
  if (m_upperLimit > m_maxTemperature)
    m_upperLimit = m_maxTemperature;
}

void CQueltaRangeModel::SetObjectParameters(const CObjectParametersReduceObject& objectParameters)
{
  SetObjectParameters(objectParameters.emissivity, objectParameters.reflectedTemp,
                      objectParameters.estAtmosphericTransmission, objectParameters.atmosphereTemp);
}

void CQueltaRangeModel::SetObjectParameters(float emissivity, float reflectedTemp, float transmission,
                                            float atmosphereTemp)
{
  m_emissivity = emissivity;
  m_reflectedTemp = reflectedTemp;
  m_transmission = transmission;
  m_atmosphereTemp = atmosphereTemp;
  // ObjectSignal divides by both values, so a zero becomes 1, which means no correction.
  if (m_transmission == 0.0f)
    m_transmission = 1.0f;
  if (m_emissivity == 0.0f)
    m_emissivity = 1.0f;
  // InverseCounts runs without object parameters here, as that correction would read the very
  // signals being derived. The results are not held within 0..65535; only TemperatureToCounts
  // applies that bound.
  float counts = 0.0f;
  m_atmosphereSignal = InverseCounts(m_atmosphereTemp, false, counts) ? counts : 0.0f;
  m_reflectedSignal = InverseCounts(m_reflectedTemp, false, counts) ? counts : 0.0f;
}

bool CQueltaRangeModel::IsUsable(double& exposure) const
{
  if (m_curveKind != 2 && m_curveKind != 3)
    return false;
  if (m_responseScale < 0.0f || m_responseScale > 1.0f)
    return false;
  if (m_invTempSlope == 0.0f)
    return false;
  // The sum is made in single precision and only then widened.
  exposure = static_cast<double>(m_integrationTime + m_intTimeOffset);
  return !(exposure <= 0.0);
}

// Removes the atmosphere's share, then the reflected share, then scales up by the emissivity. With
// t = 0.8, e = 0.5, atmosphere signal 1000 and reflected signal 2000, a count of 5000 gives 6250 -
// 250 - 1000 = 5000, and divided by e, 10000. With t and e both 1 the count comes back unchanged.
float CQueltaRangeModel::ObjectSignal(float counts) const
{
  const float t = m_transmission;
  const float e = m_emissivity;
  return ((counts / t - ((1.0f - t) * m_atmosphereSignal) / t) - (1.0f - e) * m_reflectedSignal) / e;
}

bool CQueltaRangeModel::KelvinOfSignal(double x, double& kelvin) const
{
  const double y = m_curveKind == 2 ? double(m_responseOffset) + x
                                    : ((double(m_responseQuad) * x) * x + x) + double(m_responseOffset);
  // The logarithm needs a positive response. At y = 1 it is zero and the result is 1 / A: an
  // offset of 0.0025 gives 400 K.
  if (y <= 0.0)
    return false;
  kelvin = 1.0 / (std::log(y) * double(m_invTempSlope) + double(m_invTempOffset));
  return true;
}

bool CQueltaRangeModel::CountsToTemperature(float counts, float* temperature, uint8_t* flags, ETempType scale,
                                            bool applyObjectParameters) const
{
  if (applyObjectParameters)
    counts = ObjectSignal(counts);
  // Outputs are cleared before the checks, so a false return leaves zeros and not the caller's old
  // values.
  if (flags != nullptr)
    *flags = 0;
  if (temperature != nullptr)
    *temperature = 0.0f;
  double exposure = 0.0;
  if (!IsUsable(exposure))
    return false;
  // The count offset is added in single precision here, unlike in the table, so the two can differ
  // in the last digits for the same count.
  const double x = double(counts + m_countOffset) / exposure / double(m_responseScale);
  double kelvin = 0.0;
  if (!KelvinOfSignal(x, kelvin))
    return false;
  ConvertTemperature(&kelvin, 1, ETempType::Kelvin, scale);
  const float t = static_cast<float>(kelvin);
  if (temperature != nullptr)
    *temperature = t;
  if (flags != nullptr)
    *flags = LimitFlag(t, m_lowerLimit, m_upperLimit, scale);
  return true;
}

bool CQueltaRangeModel::CountsToTemperatureTable(uint16_t first, uint16_t last, float* temperatures, uint8_t* flags,
                                                 ETempType scale) const
{
  uint32_t n = 0;
  double exposure = 0.0;
  if (!CountSpan(first, last, n) || !IsUsable(exposure))
    return false;
  if (n > 0 && temperatures == nullptr)
    return false;
  // The limits are brought to the scale once for the whole table; LimitFlag would convert them
  // again for each count.
  float lower = m_lowerLimit;
  float upper = m_upperLimit;
  ConvertTemperature(&lower, 1, ETempType::Kelvin, scale);
  ConvertTemperature(&upper, 1, ETempType::Kelvin, scale);
  for (uint32_t j = 0; j < n; ++j) {
    // 32 bits wide, so a table that ends at 65535 neither wraps the count nor loops forever.
    const uint32_t c = first + j;
    uint8_t flag = 0;
    // Judged on the raw count, before the object correction, as minCount and maxCount are raw
    // counts too.
    if (c < m_minCount)
      flag |= FlagBelow;
    else if (c > m_maxCount)
      flag |= FlagAbove;
    // Stays in place when the response is 0 or less and no temperature follows.
    temperatures[j] = 0.0f;
    const float signal = ObjectSignal(float(c));
    // Here the count offset is added in double precision.
    const double x = (double(signal) + double(m_countOffset)) / exposure / double(m_responseScale);
    double kelvin = 0.0;
    if (KelvinOfSignal(x, kelvin)) {
      // The formulas of ConvertTemperature, inline in the loop; a code
      // outside 0-3 keeps kelvin, as there.
      double inScale = kelvin;
      KelvinToScale(kelvin, scale, inScale);
      const float t = static_cast<float>(inScale);
      temperatures[j] = t;
      if (std::isnan(t))
        flag |= FlagInvalid;
      else if (lower > t)
        flag |= FlagBelow;
      else if (t > upper)
        flag |= FlagAbove;
    }
    if (flags != nullptr)
      flags[j] = flag;
  }
  return true;
}

bool CQueltaRangeModel::InverseCounts(float kelvin, bool applyObjectParameters, float& counts) const
{
  counts = 0.0f;
  double exposure = 0.0;
  // A NaN temperature is not below 0 and passes on; it ends as NaN counts, which
  // TemperatureToCounts flags.
  if (kelvin < 0.0f || !IsUsable(exposure))
    return false;
  // Solves the temperature formula for the response: y = exp((1/T - A) / B).
  const double h = std::exp((double(1.0f / kelvin) - double(m_invTempOffset)) / double(m_invTempSlope));
  const double k = m_responseOffset;
  double m = h - k;
  if (m_curveKind == 3) {
    const float q4 = 4.0f * m_responseQuad;
    // This is the radicand below taken at h = 0. One that turns negative only for the actual h
    // gives a NaN instead of a false return.
    if (1.0f - q4 * m_responseOffset < 0.0f)
      return false;
    const float r = m_responseQuad + m_responseQuad;
    // The root of Q m² + m + K - h = 0 that approaches the linear h - K as Q shrinks. With Q =
    // 0.25, K = 1 and h = 4 it is (sqrt(4) - 1) / 0.5 = 2, and 0.25 * 4 + 2 + 1 is 4 again. A zero
    // Q would divide by zero, so the linear value is kept.
    if (r != 0.0f)
      m = (std::sqrt(1.0 - (k - h) * double(q4)) - 1.0) / double(r);
  }
  counts = static_cast<float>(double(m_responseScale) * m * exposure - double(m_countOffset));
  // Exact mirror of ObjectSignal: its example runs back as (1000 + 5000 - 1000) * 0.8 + 1000 =
  // 5000.
  if (applyObjectParameters) {
    const float e = m_emissivity;
    counts =
        (((1.0f - e) * m_reflectedSignal) + (e * counts - m_atmosphereSignal)) * m_transmission + m_atmosphereSignal;
  }
  return true;
}

bool CQueltaRangeModel::TemperatureToCounts(float temperature, float* counts, uint8_t* flags, ETempType scale,
                                            bool applyObjectParameters) const
{
  if (counts != nullptr)
    *counts = 0.0f;
  if (flags != nullptr)
    *flags = 0;
  float kelvin = temperature;
  ConvertTemperature(&kelvin, 1, scale, ETempType::Kelvin);
  float c = 0.0f;
  if (!InverseCounts(kelvin, applyObjectParameters, c))
    return false;
  // Counts are 16-bit: hold the answer at the bound it passes.
  uint8_t flag = 0;
  // NaN first, since neither bound check would catch it. Otherwise -12.5 becomes 0 with FlagBelow
  // and 70000 becomes 65535 with FlagAbove.
  if (std::isnan(c)) {
    c = 0.0f;
    flag = FlagInvalid;
  } else if (c < 0.0f) {
    c = 0.0f;
    flag = FlagBelow;
  } else if (c > 65535.0f) {
    c = 65535.0f;
    flag = FlagAbove;
  }
  if (counts != nullptr)
    *counts = c;
  if (flags != nullptr)
    *flags = flag;
  return true;
}

} // namespace qor::reduce
