/*
 * Converts between 16-bit counts and object signal, radiance or temperature. Forward, RawSignal
 * turns a count into a raw signal, which becomes an object signal as raw * m_gain - m_offset and
 * then the wanted quantity; the inverse calls run the same steps backwards and end in
 * CountOfRawSignal. Gain, offset and band limits are shared by both directions and come from
 * Derive, which Reset and SetObjectParameters run whenever they are given object parameters. The
 * conversions are const and just read that state.
 */
#include "core/convert/BrenorEngine.h"

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

// Raw-signal stand-ins where the model has nothing better: the signal of
// saturation and the least positive signal.
constexpr double kSaturatedSignal = 100000.0;
constexpr double kLeastSignal = 0.000001;

// 32-bit sums and differences wrap as the camera's arithmetic does (a
// calibration from a file may hold any offset).
int32_t WrapAdd(int32_t a, int32_t b)
{
  // Unsigned arithmetic makes the wrap well defined, where signed overflow would be undefined:
  // 2147483647 + 1 gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b)
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

void StoreFlag(uint8_t* flag, uint8_t value)
{
  if (flag != nullptr)
    *flag = value;
}

} // namespace

CBrenorEngine::CBrenorEngine()
{
  Reset(nullptr, nullptr, nullptr);
}

void CBrenorEngine::Reset(const SBrenorCountCalibration* countCalibration,
                          const SObjectParameterValues* objectParameters,
                          const SBrenorPlanckCalibration* planckCalibration)
{
  m_transmission = 0.0;
  m_gain = 0.0;
  m_offset = 0.0;
  m_upperClampSignal = m_upperBandSignal = m_lowerBandSignal = m_lowerClampSignal = 0.0;
  m_limits = SBandLimits{};
  m_objectParametersPresent = false;
  m_planckCalibrationPresent = false;

  if (countCalibration != nullptr) {
    m_count = *countCalibration;
  } else {
    m_count = SBrenorCountCalibration{};
    m_count.countScale = 1.0f;
    m_count.minCount = 1;
    m_count.maxCount = 65534;
  }
  if (objectParameters != nullptr) {
    m_objectParameters = *objectParameters;
    m_objectParametersPresent = true;
  } else {
    m_objectParameters = SObjectParameterValues{0, 0, 0, 0, 0, 0, 0, 0};
  }
  if (planckCalibration != nullptr) {
    m_planck = *planckCalibration;
    m_planckCalibrationPresent = true;
  } else {
    m_planck = SBrenorPlanckCalibration{};
  }
  // Must come last: Derive reads both calibrations as well as the object parameters. Without
  // parameters the gain, offset and signals stay at the zeros set above.
  if (m_objectParametersPresent)
    Derive();
}

bool CBrenorEngine::GetObjectParameters(SObjectParameterValues& out) const
{
  // On false, out is left untouched; PushObjectParameters relies on this to keep the defaults of
  // its own block.
  if (!m_objectParametersPresent)
    return false;
  out = m_objectParameters;
  return true;
}

void CBrenorEngine::SetObjectParameters(const SObjectParameterValues* objectParameters)
{
  if (objectParameters == nullptr) {
    m_objectParametersPresent = false;
    m_objectParameters = SObjectParameterValues{0, 0, 0, 0, 0, 0, 0, 0};
    return;
  }
  // The calibrations stay as Reset left them, so this is enough to move to another emissivity or
  // distance.
  m_objectParameters = *objectParameters;
  m_objectParametersPresent = true;
  Derive();
}

double CBrenorEngine::RawSignal(int32_t count) const
{
  // Count 0 skips offset and scale, and CountOfRawSignal maps 0.0 back to 0. Other counts are held
  // in 1..65535.
  if (count == 0)
    return 0.0;
  const int32_t c = std::clamp(count, 1, 65535);
  if (m_count.linearize == 0)
    return double(WrapAdd(c, m_count.countOffset)) * double(m_count.countScale);
  // Here countOffset is added to the finished signal, while in the plain branch it is added to the
  // count before scaling. With origin 100, gain 0.0001, scale 2 and offset 5, count 2100 gives x =
  // 2000, d = 0.8 and a signal of about 5005.
  const int32_t x = WrapSub(c, m_count.linearizeOrigin);
  const float p = float(x) * m_count.linearizeGain;
  const double d = 1.0 - double(p);
  // The linearisation saturates where its denominator vanishes.
  if (m_count.linearizeGain > 0.0f && d < 0.0001)
    return kSaturatedSignal;
  return double(x) * double(m_count.countScale) / d + double(m_count.countOffset);
}

uint16_t CBrenorEngine::CountOfRawSignal(double raw, uint8_t* flag) const
{
  StoreFlag(flag, 0);
  if (raw == 0.0)
    return 0;
  if (std::isnan(raw)) {
    StoreFlag(flag, FlagInvalid);
    return 0;
  }
  double m = 0.0;
  if (m_count.linearize == 0) {
    if (m_count.countScale <= 0.0f)
      return 1;
    // Adding 0.5 before truncating rounds to the nearest count. With scale 2 and offset 10, count
    // 100 has the signal 220, and 220 / 2 - 10 + 0.5 = 100.5 gives 100 again.
    m = std::trunc(raw / double(m_count.countScale) - double(m_count.countOffset) + 0.5);
  } else {
    // Solves RawSignal's formula for the count. A signal of 5005 with the same offset 5, gain
    // 0.0001, scale 2 and origin 100 gives x = 5000, d = 2.5 and 2000 + 100 = 2100.
    const double x = raw - double(m_count.countOffset);
    const double d = double(m_count.linearizeGain) * x + double(m_count.countScale);
    if (d < 0.0001)
      return 1;
    m = std::trunc(x / d) + double(m_count.linearizeOrigin);
  }
  // Held in 1..65535 in double precision, before any integer sees it.
  if (std::isnan(m)) {
    StoreFlag(flag, FlagInvalid);
    return 0;
  }
  if (m < 1.0) {
    StoreFlag(flag, FlagBelow);
    return 1;
  }
  if (m > 65535.0) {
    StoreFlag(flag, FlagAbove);
    return 65535;
  }
  return static_cast<uint16_t>(m);
}

double CBrenorEngine::SignalOfTemperature(double kelvin) const
{
  return PlanckRadiance(kelvin, m_planck.planckR, m_planck.planckB, m_planck.planckF);
}

double CBrenorEngine::CalcTransmission() const
{
  const SObjectParameterValues& op = m_objectParameters;
  // This model rounds the air temperature in Celsius to single precision.
  const float celsius = static_cast<float>(double(op.atmosphereTemp) - 273.15);
  return CalcAtmosphericTransmissionCelsius(op.relativeHumidity, celsius, op.distance, m_planck.atmX,
                                            m_planck.atmAlpha1, m_planck.atmAlpha2, m_planck.atmBeta1,
                                            m_planck.atmBeta2);
}

// The raw signal is taken as the object's own signal weakened by emissivity, air and optics, plus
// what the surroundings, air and optics add. Dividing by g = e * tau * o isolates the object, so
// each background term in the offset carries that division too. With e = 0.5, tau = 0.8 and o = 1
// the gain is 2.5, the reflected signal has weight 1, the atmosphere 0.5 and the optics 0.
void CBrenorEngine::Derive()
{
  const SObjectParameterValues& op = m_objectParameters;
  m_transmission = op.atmosphericTransmission > 0.0f ? double(op.atmosphericTransmission) : CalcTransmission();
  const double e = op.emissivity;
  const double tau = m_transmission;
  const double o = op.extOpticsTransmission;
  const double g = e * tau * o;
  // A g that is not positive is stored as it is, so that later code can recognise the case by
  // testing m_gain > 0.
  m_gain = g > 0.0 ? 1.0 / g : g;

  const double reflectedSignal = SignalOfTemperature(op.reflectedTemp);
  const double atmosphereSignal = SignalOfTemperature(op.atmosphereTemp);
  const double opticsSignal = SignalOfTemperature(op.extOpticsTemp);
  if (e <= 0.0) {
    m_offset = 0.0;
  } else {
    const double reflected = (1.0 - e) / e * reflectedSignal;
    // The atmosphere and optics terms divide by tau, so with no transmission just the reflected
    // part is kept.
    if (tau <= 0.0) {
      m_offset = reflected;
    } else {
      const double atmosphere = (1.0 - tau) / (tau * e) * atmosphereSignal;
      const double optics = o > 0.0 && o < 1.0 ? (1.0 - o) / (o * tau * e) * opticsSignal : 0.0;
      m_offset = atmosphere + reflected + optics;
    }
  }

  if (m_planckCalibrationPresent) {
    // The inverse of raw * m_gain - m_offset, so gain and offset must be final by now. The margins
    // push the upper limits up and the lower limits down, which leaves a signal exactly at a
    // calibration temperature inside.
    auto rawOf = [this](float kelvin) { return (SignalOfTemperature(kelvin) + m_offset) / m_gain; };
    m_upperClampSignal = rawOf(m_planck.upperClampTemperature) + 1.01;
    m_upperBandSignal = rawOf(m_planck.upperBandTemperature) + 1.01;
    m_lowerBandSignal = rawOf(m_planck.lowerBandTemperature) - 0.01;
    m_lowerClampSignal = rawOf(m_planck.lowerClampTemperature) - 0.01;
  } else {
    m_upperClampSignal = m_upperBandSignal = kSaturatedSignal;
    m_lowerBandSignal = m_lowerClampSignal = kLeastSignal;
  }
  ComputeLimits();
}

void CBrenorEngine::ComputeLimits()
{
  // The raw signals of the hottest possible object and of a zero object signal.
  double up = m_gain > 0.0 ? (SignalOfTemperature(1000000000.0) + m_offset) / m_gain : kSaturatedSignal;
  double lo = m_gain > 0.0 ? m_offset / m_gain : kSaturatedSignal;
  up = std::min(up, m_upperClampSignal);
  lo = std::max(lo, m_lowerClampSignal);
  lo = std::min(lo, kSaturatedSignal);
  lo = std::max(lo, kLeastSignal);
  up = std::max(up, kLeastSignal);
  m_limits.lowerClamp = std::max(RawSignal(m_count.minCount), lo);
  m_limits.upperClamp = std::min(RawSignal(m_count.maxCount), std::min(up, kSaturatedSignal));
  // The bands are set after the clamps and cut to them, so a band limit does not lie beyond the
  // clamp on its own side.
  m_limits.upperBand = std::min(m_upperBandSignal, m_limits.upperClamp);
  m_limits.lowerBand = std::max(m_lowerBandSignal, m_limits.lowerClamp);
}

double CBrenorEngine::ValueOfSignal(double objectSignal, EQuantity quantity) const
{
  switch (quantity) {
  case EQuantity::ObjectSignal:
    return objectSignal;
  case EQuantity::Radiance:
    return objectSignal / kRadianceDivisor;
  case EQuantity::Temperature:
    break;
  }
  // Planck's formula has no temperature for a signal of zero or less; such a signal is given as 0
  // kelvin.
  if (objectSignal <= 0.0)
    return 0.0;
  return PlanckTemperature(objectSignal, m_planck.planckR, m_planck.planckB, m_planck.planckF);
}

double CBrenorEngine::Single(int32_t count, uint8_t* flag, EQuantity quantity) const
{
  double r = RawSignal(count);
  StoreFlag(flag, ApplyBandRule(r, m_limits));
  return ValueOfSignal(r * m_gain - m_offset, quantity);
}

double CBrenorEngine::ObjectSignalOf(int32_t count, uint8_t* flag) const
{
  return Single(count, flag, EQuantity::ObjectSignal);
}

double CBrenorEngine::RadianceOf(int32_t count, uint8_t* flag) const
{
  return Single(count, flag, EQuantity::Radiance);
}

double CBrenorEngine::TemperatureOf(int32_t count, uint8_t* flag) const
{
  return Single(count, flag, EQuantity::Temperature);
}

bool CBrenorEngine::ConvertRange(uint16_t first, uint16_t last, float* out, uint8_t* flags, EQuantity quantity,
                                 ETempType scale) const
{
  uint32_t n = 0;
  if (!CountSpan(first, last, n))
    return false;
  if (n > 0 && out == nullptr)
    return false;
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t count = int32_t(first + i);
    double r = RawSignal(count);
    // Without a flag array the band rule is not run at all, unlike in Single, which runs it even
    // when its flag is null.
    if (flags != nullptr) {
      const uint8_t countFlag = count == 0 ? FlagInvalid : 0;
      flags[i] = countFlag | ApplyBandRule(r, m_limits);
    }
    const double value = ValueOfSignal(r * m_gain - m_offset, quantity);
    if (quantity != EQuantity::Temperature) {
      out[i] = static_cast<float>(value);
      continue;
    }
    double scaled = 0.0;
    // When the scale is refused, out[i] keeps what the caller had there.
    if (KelvinToScale(value, scale, scaled))
      out[i] = static_cast<float>(scaled);
  }
  return true;
}

bool CBrenorEngine::ConvertRangeToObjectSignal(uint16_t first, uint16_t last, float* out, uint8_t* flags) const
{
  return ConvertRange(first, last, out, flags, EQuantity::ObjectSignal, ETempType::Kelvin);
}

bool CBrenorEngine::ConvertRangeToRadiance(uint16_t first, uint16_t last, float* out, uint8_t* flags) const
{
  return ConvertRange(first, last, out, flags, EQuantity::Radiance, ETempType::Kelvin);
}

bool CBrenorEngine::ConvertRangeToTemperature(uint16_t first, uint16_t last, float* out, uint8_t* flags,
                                              ETempType scale) const
{
  return ConvertRange(first, last, out, flags, EQuantity::Temperature, scale);
}

uint16_t CBrenorEngine::CountOfSignal(double objectSignal, uint8_t* flag) const
{
  return CountOfRawSignal(m_gain > 0.0 ? (objectSignal + m_offset) / m_gain : kSaturatedSignal, flag);
}

uint16_t CBrenorEngine::CountOfObjectSignal(double value, uint8_t* flag) const
{
  // Tested here because CountOfSignal ignores its argument when the gain is not positive, and a
  // NaN would then go unnoticed.
  if (std::isnan(value)) {
    StoreFlag(flag, FlagInvalid);
    return 0;
  }
  return CountOfSignal(value, flag);
}

uint16_t CBrenorEngine::CountOfTemperature(double kelvin, uint8_t* flag) const
{
  if (std::isnan(kelvin)) {
    StoreFlag(flag, FlagInvalid);
    return 0;
  }
  return CountOfSignal(SignalOfTemperature(kelvin), flag);
}

// With clamps at 100 and 900, a raw signal of 950 gives 900, 50 gives 100 and 500 stays.
double CBrenorEngine::LimitedRaw(int32_t count) const
{
  const double r = RawSignal(count);
  if (m_limits.lowerBand < r && r < m_limits.upperBand)
    return r;
  return r > m_limits.upperClamp ? m_limits.upperClamp : std::max(m_limits.lowerClamp, r);
}

uint16_t CBrenorEngine::CountOfRadiance(double value, uint8_t* flag) const
{
  if (std::isnan(value)) {
    StoreFlag(flag, FlagInvalid);
    return 0;
  }
  auto radianceOf = [this](int32_t count) { return (m_gain * LimitedRaw(count) - m_offset) / kRadianceDivisor; };
  // The estimate, then a binary search for the nearest radiance from it.
  const int32_t start = CountOfSignal(value * kRadianceDivisor, nullptr);
  int32_t best = start;
  double bestValue = radianceOf(start);
  int32_t lo = 0;
  int32_t hi = 65535;
  int32_t mid = start;
  // Relies on radiance not falling as the count rises. The first probe is the estimate, but the
  // bounds span all counts, so a poor estimate costs time and not accuracy: if 5000 is too high,
  // hi becomes 4999 and the next probe is 2499. On a tie the earlier candidate stays.
  while (lo <= hi) {
    const double v = radianceOf(mid);
    if (std::fabs(bestValue - value) > std::fabs(v - value)) {
      best = mid;
      bestValue = v;
    }
    if (v > value)
      hi = mid - 1;
    else
      lo = mid + 1;
    mid = (lo + hi) / 2;
  }
  // The winner goes back through the inverse path instead of being returned directly, so the flag
  // is set there and a count beyond a clamp comes back as the count at that clamp.
  return CountOfSignal(LimitedRaw(best) * m_gain - m_offset, flag);
}

} // namespace qor::reduce
