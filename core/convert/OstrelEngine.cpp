/*
 * Converts raw counts to object signal, band radiance or temperature, and back. A count is first
 * corrected for drift and scaled into a processed count, which is clamped to limits, turned into
 * signal by a linear scale and offset, and then mapped to radiance by a fitted quadratic or to
 * kelvin by the inverted Planck formula. The inverse runs these steps backwards but saturates the
 * count instead of applying the limits. Scale, offset, limits and drift are derived state: scaling
 * has to be derived before the clamps that use it, and drift temperatures have to be supplied
 * after Setup or Reset. The conversions only read that state.
 */
#include "core/convert/OstrelEngine.h"

#include "core/convert/Rounding.h"
#include "core/convert/SignalRadianceFit.h"
#include "core/convert/Unit.h"
#include "core/kernels/tableengine/TableEngineKernels.h"

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

// The fixed limits of the processed count: the widest upper limit and the
// smallest lower one.
constexpr double kWideLimit = 100000.0;
// Keeps the lower clamp above 0, so the -1 that stands for count 0 lies below it.
constexpr double kNarrowLimit = 1e-6;
constexpr double kHighestCount = 65535.0;
// Below this, exp(B / T) is finite.
constexpr double kLargestExponent = 709.78;
// The band of the corrected signal, micrometres.
constexpr double kBandFirst = 3.0;
constexpr double kBandLast = 5.0;

// Raised means the value lay under the lower clamp and was lifted to it, lowered that it lay over
// the upper clamp and was cut; a warning leaves the value as it is.
constexpr uint8_t kFlagWarning = 0x01;
constexpr uint8_t kFlagRaised = 0x02;
constexpr uint8_t kFlagLowered = 0x04;
constexpr uint8_t kFlagInvalid = 0x20;

enum ELimitStatus : int32_t
{
  StatusInside = 1,
  StatusLowered = 2,
  StatusRaised = 3,
  StatusWarning = 4,
};

// The lower bound of the logarithm's argument in the Planck inversion.
double PlanckGuard(float F)
{
  // Exceeds both 1 and F, for positive F, so that exp(B / T) - F cannot reach 0 and the logarithm
  // stays positive. F = 1 gives 1.0002, F = 1.5 gives 1.5003.
  return F <= 1.0f ? 1.0002 : static_cast<double>(F) * 1.0002;
}

// A limit temperature in kelvin as whole degrees Celsius: the difference in
// double, narrowed to float, truncated toward zero. False for a value that
// is not finite or whose truncation is no 32-bit integer.
bool WholeDegreesCelsius(float kelvin, int32_t& degrees)
{
  // Truncation works on the stored float: 393.15f lies slightly under 393.15, so it gives 119
  // degrees, and 253.45 K gives -19.
  const auto celsius = static_cast<float>(static_cast<double>(kelvin) - 273.15);
  // Written as a negation so that NaN fails too; the bound is 2 to the 31st, beyond which the cast
  // would be undefined.
  if (!(std::fabs(celsius) < 2147483648.0f))
    return false;
  degrees = static_cast<int32_t>(celsius);
  return true;
}

// The count runs: values[i] and flags[i] of the count first + i.
template <class Value>
void ConvertCountRun(uint16_t first, uint16_t last, float* values, uint8_t* flags, Value&& value)
{
  if (last < first)
    return;
  // The counter is wider than the counts: a 16-bit one would wrap from 65535 to 0 and never end a
  // run whose last count is 65535.
  for (uint32_t count = first; count <= last; ++count) {
    const size_t i = count - first;
    uint8_t flag = 0;
    values[i] = static_cast<float>(value(static_cast<uint16_t>(count), flag));
    if (flags != nullptr)
      flags[i] = flag;
  }
}

} // namespace

// --- Set-up --------------------------------------------------------------------

void COstrelEngine::ClearDerived(bool enableLimits) noexcept
{
  // Gain 1 and offset 0 are the neutral drift, in force until UpdateDrift supplies another.
  driftGain = 1.0;
  // Any override that is not positive means none; DeriveScaling then computes the ambient signals
  // from the scene temperatures.
  ambientSignalOverride = -1.0;
  signalOffset = 0.0;
  signalScale = 0.0;
  transmission = 0.0;
  driftOffset = 0.0;
  limitsEnabled = enableLimits;
  objectParamsValid = false;
  calibrationValid = false;
  maxClamp = 0.0;
}

// A null block is replaced by a default one, so nothing of an earlier configuration remains. For
// object parameters and calibration the valid flags also remember that the block was missing.
void COstrelEngine::CopyBlocks(const SOstrelCountCorrection* countCorrectionBlock,
                               const SOstrelDriftModel* driftModelBlock, const SOstrelObjectParams* objectParamsBlock,
                               const SOstrelCalibration* calibrationBlock) noexcept
{
  countCorrection = countCorrectionBlock != nullptr ? *countCorrectionBlock : SOstrelCountCorrection{};
  driftModel = driftModelBlock != nullptr ? *driftModelBlock : SOstrelDriftModel{};
  objectParams = objectParamsBlock != nullptr ? *objectParamsBlock : SOstrelObjectParams{};
  objectParamsValid = objectParamsBlock != nullptr;
  calibration = calibrationBlock != nullptr ? *calibrationBlock : SOstrelCalibration{};
  calibrationValid = calibrationBlock != nullptr;
}

// Scaling waits for object parameters, while the radiance fit needs the calibration alone.
// DeriveScaling goes first because DeriveClamps reads its scale, offset and limits.
void COstrelEngine::DeriveAll() noexcept
{
  if (objectParamsValid) {
    DeriveScaling();
    DeriveClamps();
  }
  if (calibrationValid)
    EnsureRadianceFit(calibration.R, calibration.B, calibration.F);
}

COstrelEngine::COstrelEngine() noexcept
{
  countTable = detail::IdentityCounts();
}

// Starts afresh, unlike Reset: the count table returns to identity and the cached radiance fit is
// dropped, with limits enabled.
COstrelEngine& COstrelEngine::Setup(const SOstrelCountCorrection* countCorrectionBlock,
                                    const SOstrelDriftModel* driftModelBlock,
                                    const SOstrelObjectParams* objectParamsBlock,
                                    const SOstrelCalibration* calibrationBlock) noexcept
{
  countTable = detail::IdentityCounts();
  radianceFitValid = false;
  ClearDerived(true);
  CopyBlocks(countCorrectionBlock, driftModelBlock, objectParamsBlock, calibrationBlock);
  DeriveAll();
  return *this;
}

// Keeps the cached radiance fit, so configuring again with the same constants and fit degrees
// skips the fitting. Drift and ambient override are cleared and must be set again afterwards.
void COstrelEngine::Reset(const SOstrelCountCorrection* countCorrectionBlock, const SOstrelDriftModel* driftModelBlock,
                          const SOstrelObjectParams* objectParamsBlock, const SOstrelCalibration* calibrationBlock,
                          bool enableLimits) noexcept
{
  ClearDerived(enableLimits);
  CopyBlocks(countCorrectionBlock, driftModelBlock, objectParamsBlock, calibrationBlock);
  DeriveAll();
}

// The cache is keyed on the constants and on the degrees: quadratics fitted
// over another temperature range are not reused.
bool COstrelEngine::EnsureRadianceFit(double R, double B, double F) noexcept
{
  int32_t low = 0;
  int32_t high = 0;
  const bool degrees = WholeDegreesCelsius(calibration.TMin, low) && WholeDegreesCelsius(calibration.TMax, high);
  // Exact comparisons: a NaN never matches.
  if (radianceFitValid && degrees && R == fitR && B == fitB && F == fitF && low == fitLow && high == fitHigh)
    return true;
  if (!calibrationValid || !degrees)
    return false;
  // Fitted into locals and stored together with their key only on success, so a failed fit leaves
  // the former quadratics and key matching each other.
  TQuadratic forward{};
  TQuadratic backward{};
  if (!FitSignalRadianceMaps(low, high, R, B, F, kBandFirst, kBandLast, forward, backward))
    return false;
  signalToRadiance = forward;
  radianceToSignal = backward;
  fitR = R;
  fitB = B;
  fitF = F;
  fitLow = low;
  fitHigh = high;
  radianceFitValid = true;
  return true;
}

// Null withdraws the block: until another is set, the other setters no longer derive scaling and
// clamps.
void COstrelEngine::SetObjectParams(const SOstrelObjectParams* params) noexcept
{
  if (params == nullptr) {
    objectParamsValid = false;
    objectParams = {};
    return;
  }
  objectParams = *params;
  objectParamsValid = true;
  DeriveScaling();
  DeriveClamps();
}

bool COstrelEngine::GetObjectParams(SOstrelObjectParams* out) const noexcept
{
  if (!objectParamsValid || out == nullptr)
    return false;
  *out = objectParams;
  return true;
}

// Null is ignored here, whereas SetObjectParams and SetCalibration take it as a withdrawal. The
// clamps must follow because the highest processed count depends on this gain and offset.
void COstrelEngine::SetCountCorrection(const SOstrelCountCorrection* correction) noexcept
{
  if (correction == nullptr)
    return;
  countCorrection = *correction;
  if (objectParamsValid) {
    DeriveScaling();
    DeriveClamps();
  }
}

// Refreshes scaling and clamps but not the radiance quadratics, which are EnsureRadianceFit's
// task.
void COstrelEngine::SetCalibration(const SOstrelCalibration* block) noexcept
{
  if (block == nullptr) {
    calibrationValid = false;
    calibration = {};
    return;
  }
  calibration = *block;
  calibrationValid = true;
  if (objectParamsValid) {
    DeriveScaling();
    DeriveClamps();
  }
}

// DeriveScaling has to run as well as DeriveClamps, since it chooses between the calibration's
// limits and the fixed wide ones.
bool COstrelEngine::SetLimitsEnabled(bool enable) noexcept
{
  limitsEnabled = enable;
  if (objectParamsValid) {
    DeriveScaling();
    DeriveClamps();
  }
  return true;
}

void COstrelEngine::SetDefaultObjectParams() noexcept
{
  SOstrelObjectParams params;
  params.emissivity = 1.0f;
  params.reflectedTemp = 293.15f;
  params.atmosphereTemp = 293.15f;
  params.externalOpticsTemp = 293.15f;
  params.externalOpticsTransmission = 1.0f;
  SetObjectParams(&params);
}

// Stores the value without deriving anything: it takes effect at the next DeriveScaling. The
// previous value is returned so that a caller can put it back.
double COstrelEngine::SetAmbientSignalOverride(double signal) noexcept
{
  const double previous = ambientSignalOverride;
  ambientSignalOverride = signal;
  return previous;
}

void COstrelEngine::FillTables() noexcept
{
  FillTableSlots(0, kOstrelTableSize);
}

void COstrelEngine::FillTableSlots(size_t first, size_t count) noexcept
{
  if (first >= kOstrelTableSize)
    return;
  // Cannot wrap, since first is below the table size here; a request reaching past the end is cut
  // to the slots that remain.
  count = std::min(count, kOstrelTableSize - first);
  std::fill_n(flagTable.begin() + first, count, uint8_t{0});
  ComputeSignalAndTemperature(*this, signalTable.data() + first, temperatureTable.data() + first,
                              countTable.data() + first, flagTable.data() + first, static_cast<uint32_t>(count));
  // Radiance is computed from the signal column, so this loop has to follow the kernel call.
  const auto& c = signalToRadiance;
  for (size_t i = first; i < first + count; ++i) {
    const double signal = signalTable[i];
    correctedSignalTable[i] = static_cast<float>(ApplyOutputCorrection(signal, c[0], c[1], c[2]));
  }
}

// --- Atmosphere, scaling, limits, drift ---------------------------------------------

double COstrelEngine::KelvinToSignal(double kelvin) const noexcept
{
  // The negated test also sends NaN to signal 0.
  if (!(kelvin > 0.0))
    return 0.0;
  const double y = static_cast<double>(calibration.B) / kelvin;
  if (!(y < kLargestExponent))
    return 0.0;
  const double guard = PlanckGuard(calibration.F);
  const double e = std::exp(y);
  // Replacing a small exponential by the guard keeps the signal finite at extreme temperatures:
  // with F = 1 and B = 1500, exp(B / 1e9) is below 1.0002, so the signal stops at R / 0.0002 =
  // 5000 R. DeriveClamps takes its upper bound from this.
  return static_cast<double>(calibration.R) / ((e > guard ? e : guard) - static_cast<double>(calibration.F));
}

double COstrelEngine::ModelTransmission() const noexcept
{
  const SOstrelObjectParams& p = objectParams;
  const SOstrelCalibration& c = calibration;
  // The square roots below have no value for negative inputs.
  const float distance = p.distance < 0.0f ? 0.0f : p.distance;
  const float humidity = p.relativeHumidity < 0.0f ? 0.0f : p.relativeHumidity;

  const auto d = static_cast<double>(std::sqrt(distance));
  // The temperature in degrees Celsius is held to -30..90 before it enters the cubic below.
  double t = static_cast<double>(p.atmosphereTemp) - 273.15;
  if (t < -30.0)
    t = -30.0;
  else if (t > 90.0)
    t = 90.0;
  const double t2 = t * t;
  const double water =
      std::exp(((t * 0.06939 + 1.5587) - t2 * 0.00027816) + t2 * 0.00000068455 * t) * static_cast<double>(humidity);
  double v = std::sqrt(water);
  if (v > 6.2365)
    v = 6.2365;

  // Two attenuation rates per square root of distance, weighted by X and 1 - X. At distance 0 both
  // exponentials are 1, so the transmission is 1 whatever X is.
  const double w1 = static_cast<double>(c.AtmA1) + static_cast<double>(c.AtmB1) * v;
  const double w2 = static_cast<double>(c.AtmA2) + static_cast<double>(c.AtmB2) * v;
  const auto x = static_cast<double>(c.AtmX);
  const double e1 = std::exp(-d * w1);
  const double e2 = std::exp(-d * w2);
  const double tau = e2 * (1.0 - x) + e1 * x;
  if (tau < 0.4)
    return 0.4;
  if (tau > 1.0) {
    // Growing without bound: look far away.
    const double far = (1.0 - x) * std::exp(-1000.0 * w2) + x * std::exp(-1000.0 * w1);
    return far > 1.0 ? 0.4 : 1.0;
  }
  // The derivative of tau with respect to the square root of distance. A positive value means
  // transmission would grow with distance, and the floor of 0.4 is used instead; at distance 0 the
  // test does not apply.
  const double slope = -(x * w1 * e1 + (1.0 - x) * w2 * e2);
  if (slope > 0.0 && distance > 0.0f)
    return 0.4;
  return tau;
}

// Undoes the losses between object and sensor: emissivity 0.8, transmission 0.5 and optics 1 give
// 1 / 0.4 = 2.5. A product that is not positive is returned as it is, which is why users of
// signalScale test for a value above 0.
double COstrelEngine::CalcSignalScale() const noexcept
{
  const double product = static_cast<double>(objectParams.emissivity) * transmission *
                         static_cast<double>(objectParams.externalOpticsTransmission);
  return product > 0.0 ? 1.0 / product : product;
}

// The ambient share, already divided by emissivity and transmission so that it can be subtracted
// after scaling. With emissivity 0.8, transmission 0.5, clear optics and ambient signals of 40,
// reflection adds 0.25 * 40 = 10 and the atmosphere 1.25 * 40 = 50, together 60. Optics with a
// transmission of 1 add nothing.
double COstrelEngine::CalcSignalOffset(double reflected, double atmosphere, double externalOptics) const noexcept
{
  const auto e = static_cast<double>(objectParams.emissivity);
  const double tau = transmission;
  const auto opticsTau = static_cast<double>(objectParams.externalOpticsTransmission);
  if (!(e > 0.0))
    return 0.0;
  const double refl = (1.0 - e) / e * reflected;
  const double atm = tau > 0.0 ? (1.0 - tau) / (tau * e) * atmosphere : 0.0;
  const double ext = tau > 0.0 && opticsTau > 0.0 && opticsTau < 1.0
                         ? (1.0 - opticsTau) / (opticsTau * tau * e) * externalOptics
                         : 0.0;
  return (atm + refl) + ext;
}

void COstrelEngine::DeriveScaling() noexcept
{
  const SOstrelObjectParams& p = objectParams;
  // Must come first, as both the scale and the offset read the transmission.
  transmission =
      p.atmosphericTransmission > 0.0f ? static_cast<double>(p.atmosphericTransmission) : ModelTransmission();
  signalScale = CalcSignalScale();

  double reflected = ambientSignalOverride;
  double atmosphere = ambientSignalOverride;
  double externalOptics = ambientSignalOverride;
  // A positive override stands for all three ambient signals at once.
  if (!(ambientSignalOverride > 0.0)) {
    externalOptics = KelvinToSignal(p.externalOpticsTemp);
    atmosphere = KelvinToSignal(p.atmosphereTemp);
    reflected = KelvinToSignal(p.reflectedTemp);
  }
  signalOffset = CalcSignalOffset(reflected, atmosphere, externalOptics);

  if (calibrationValid && limitsEnabled) {
    const SOstrelCalibration& c = calibration;
    // Limit temperatures become processed counts by the inverse of ProcessedToSignal, widened a
    // little outwards. With scale 2.5 and offset 60, signal 100 is (100 + 60) / 2.5 = 64, giving
    // 65.01 as an upper limit or 63.99 as a lower one.
    maxClipLimit = (KelvinToSignal(c.TMaxClip) + signalOffset) / signalScale + 1.01;
    maxWarnLimit = (KelvinToSignal(c.TMaxWarn) + signalOffset) / signalScale + 1.01;
    minWarnLimit = (KelvinToSignal(c.TMinWarn) + signalOffset) / signalScale - 0.01;
    minClipLimit = (KelvinToSignal(c.TMinClip) + signalOffset) / signalScale - 0.01;
  } else {
    maxClipLimit = kWideLimit;
    maxWarnLimit = kWideLimit;
    minWarnLimit = kNarrowLimit;
    minClipLimit = kNarrowLimit;
  }
}

void COstrelEngine::DeriveClamps() noexcept
{
  double upper = kWideLimit;
  double lower = kNarrowLimit;
  if (limitsEnabled) {
    upper = kWideLimit;
    lower = kWideLimit;
    if (signalScale > 0.0) {
      // The processed count of the largest signal the Planck formula yields; the clip limits below
      // can only narrow the span.
      upper = (KelvinToSignal(1e9) + signalOffset) / signalScale;
      lower = signalOffset / signalScale; // the processed count of signal 0
    }
    if (upper > maxClipLimit)
      upper = maxClipLimit;
    if (lower < minClipLimit)
      lower = minClipLimit;
  }
  if (lower > kWideLimit)
    lower = kWideLimit;
  minClamp = lower < kNarrowLimit ? kNarrowLimit : lower;
  if (upper < kNarrowLimit)
    upper = kNarrowLimit;
  if (upper > kWideLimit)
    upper = kWideLimit;

  // The largest raw count, corrected as a count is.
  double ceiling = kHighestCount;
  // Same order as in CountToProcessed, drift before scaling. Without drift, offset 100 and gain
  // 0.5 turn 65535 into 32717.5, and no upper clamp may exceed that.
  if (driftModel.TCPModel == 1)
    ceiling = ceiling * driftGain + driftOffset;
  if (countCorrection.mode == 2)
    ceiling = (ceiling - static_cast<double>(countCorrection.RBFOffset)) * static_cast<double>(countCorrection.RBFGain);
  maxClamp = ceiling < upper ? ceiling : upper;
  // Warning limits are drawn inside the clamps, so ClampToLimits can pass ordinary values after
  // testing these two thresholds.
  highThreshold = maxWarnLimit < maxClamp ? maxWarnLimit : maxClamp;
  lowThreshold = minWarnLimit > minClamp ? minWarnLimit : minClamp;
}

void COstrelEngine::UpdateDrift(const SOstrelSensorTemps* temps) noexcept
{
  // Starts from the neutral drift, which stays in force when temperatures or calibration are
  // missing, the model is not 1 or an input below is not positive.
  driftGain = 1.0;
  driftOffset = 0.0;
  if (temps != nullptr && calibrationValid && driftModel.TCPModel == 1) {
    // Single precision throughout, as the camera computes it.
    const SOstrelCalibration& c = calibration;
    const SOstrelDriftModel& m = driftModel;
    const float t0 = temps->TSTemp0;
    const float t1 = temps->TSTemp1;
    const float t2 = temps->TSTemp2;
    const float lens = (1.0f - std::exp((t0 - c.GeK) * c.GeAbs)) * c.GeThick + c.GLens;
    // lens becomes a divisor, and so do t0 and t1 inside planck, hence the tests for positive
    // values.
    if (lens > 0.0f && t0 > 0.0f && t1 > 0.0f) {
      const auto planck = [&m](float t) { return m.TCPR / (std::exp(m.TCPB / t) - m.TCPF); };
      const float offset =
          ((((m.TCP0 - m.TCP1 * planck(t1)) + m.TCP2) - m.TCP3 * planck(t0)) + m.TCP4) + (t2 - m.TCP6) * m.TCP5;
      driftGain = 1.0 / static_cast<double>(lens);
      driftOffset = static_cast<double>(offset);
    }
  }
  // The highest processed count depends on the drift correction.
  if (objectParamsValid)
    DeriveClamps();
}

// --- Value conversions ---------------------------------------------------------

double COstrelEngine::ClampToLimits(double processed, int32_t* status) const noexcept
{
  int32_t result = StatusInside;
  // Reaching a threshold already counts as leaving the inner band. With clamps 10 and 1000 and
  // thresholds 20 and 900, 5 becomes 10 (raised), 15 stays 15 with a warning, 500 is inside and
  // 1200 becomes 1000 (lowered).
  if (limitsEnabled && (processed <= lowThreshold || processed >= highThreshold)) {
    if (processed > maxClamp) {
      processed = maxClamp;
      result = StatusLowered;
    } else if (processed < minClamp) {
      processed = minClamp;
      result = StatusRaised;
    } else {
      result = StatusWarning;
    }
  }
  if (status != nullptr)
    *status = result;
  return processed;
}

// Clamp bits are added to the invalid bit, not put in its place: with limits enabled and a
// positive maxClamp, count 0 enters as -1, is raised to minClamp and carries 0x20 | 0x02 = 0x22.
double COstrelEngine::ProcessCount(uint16_t count, uint8_t& flag) const noexcept
{
  double x = -1.0;
  flag = kFlagInvalid;
  if (count != 0) {
    x = CountToProcessed(count);
    flag = 0;
  }
  int32_t status = StatusInside;
  x = ClampToLimits(x, &status);
  switch (status) {
  case StatusLowered:
    flag |= kFlagLowered;
    break;
  case StatusRaised:
    flag |= kFlagRaised;
    break;
  case StatusWarning:
    flag |= kFlagWarning;
    break;
  default:
    break;
  }
  return x;
}

double COstrelEngine::CountToSignal(uint16_t count, uint8_t* flag) const noexcept
{
  uint8_t f = 0;
  const double signal = ProcessedToSignal(ProcessCount(count, f));
  if (flag != nullptr)
    *flag = f;
  return signal;
}

double COstrelEngine::CountToCorrectedSignal(uint16_t count, uint8_t* flag) const noexcept
{
  const auto& c = signalToRadiance;
  return ApplyOutputCorrection(CountToSignal(count, flag), c[0], c[1], c[2]);
}

// A signal that is not positive gives 0 K, which is then expressed in the requested scale, for
// instance -273.15 in Celsius.
double COstrelEngine::CountToTemperature(uint16_t count, uint8_t* flag, ETempType scale) const noexcept
{
  return KelvinToScale(SignalToKelvin(CountToSignal(count, flag)), scale);
}

void COstrelEngine::CountRangeToSignal(uint16_t first, uint16_t last, float* values, uint8_t* flags) const noexcept
{
  ConvertCountRun(first, last, values, flags, [this](uint16_t c, uint8_t& f) { return CountToSignal(c, &f); });
}

void COstrelEngine::CountRangeToCorrectedSignal(uint16_t first, uint16_t last, float* values,
                                                uint8_t* flags) const noexcept
{
  ConvertCountRun(first, last, values, flags, [this](uint16_t c, uint8_t& f) { return CountToCorrectedSignal(c, &f); });
}

void COstrelEngine::CountRangeToTemperature(uint16_t first, uint16_t last, float* values, uint8_t* flags,
                                            ETempType scale) const noexcept
{
  ConvertCountRun(first, last, values, flags,
                  [this, scale](uint16_t c, uint8_t& f) { return CountToTemperature(c, &f, scale); });
}

double COstrelEngine::CountToProcessed(int32_t count) const noexcept
{
  if (count == 0)
    return -1.0;
  double x = static_cast<double>(std::clamp(count, int32_t{1}, int32_t{65535}));
  if (driftModel.TCPModel == 1)
    x = x * driftGain + driftOffset;
  if (countCorrection.mode == 2)
    x = (x - static_cast<double>(countCorrection.RBFOffset)) * static_cast<double>(countCorrection.RBFGain);
  return x;
}

// Reports the limit status alone: count 0 has no invalid state here and goes through the clamp as
// -1.
double COstrelEngine::CountToSignalStatus(int32_t count, int32_t* status) const noexcept
{
  return ProcessedToSignal(ClampToLimits(CountToProcessed(count), status));
}

double COstrelEngine::CountToKelvinStatus(int32_t count, int32_t* status) const noexcept
{
  return SignalToKelvin(CountToSignalStatus(count, status));
}

double COstrelEngine::ProcessedToSignal(double processed) const noexcept
{
  return processed * signalScale - signalOffset;
}

double COstrelEngine::SignalToProcessed(double signal) const noexcept
{
  // Without a positive scale there is no inverse, and the wide limit stands in for the result.
  return signalScale > 0.0 ? (signal + signalOffset) / signalScale : kWideLimit;
}

double COstrelEngine::SignalToKelvin(double signal) const noexcept
{
  if (!(signal > 0.0))
    return 0.0;
  // The Planck formula solved for temperature: R = 15000, B = 1500, F = 1 and signal 100 give 1500
  // / ln(151), about 299 K. The guard bounds the result for very large signals.
  const double a = static_cast<double>(calibration.R) / signal + static_cast<double>(calibration.F);
  const double guard = PlanckGuard(calibration.F);
  return static_cast<double>(calibration.B) / std::log(a >= guard ? a : guard);
}

uint16_t COstrelEngine::ProcessedToSaturatedCount(double processed, uint8_t& flag, bool halfAway) const noexcept
{
  double x = processed;
  if (countCorrection.mode == 2)
    x = x / static_cast<double>(countCorrection.RBFGain) + static_cast<double>(countCorrection.RBFOffset);
  if (driftModel.TCPModel == 1)
    x = (x - driftOffset) / driftGain;
  // NaN would pass both range tests below and reach the integer cast, which is undefined for it.
  if (std::isnan(x)) {
    flag |= kFlagLowered;
    return 65535;
  }
  // Bounds are tested after rounding: 65535.4 becomes 65535 without a flag, while 0.4 rounds to 0
  // and is raised to 1. Count 0 is thus never produced here and stays reserved for invalid.
  const double rounded = halfAway ? RoundHalfAway(x) : std::trunc(x + 0.5);
  if (rounded > kHighestCount) {
    flag |= kFlagLowered;
    return 65535;
  }
  if (rounded < 1.0) {
    flag |= kFlagRaised;
    return 1;
  }
  return static_cast<uint16_t>(rounded);
}

uint16_t COstrelEngine::SignalToCount(double signal, uint8_t* flag) const noexcept
{
  uint8_t f = 0;
  uint16_t count = 0;
  double x = kWideLimit;
  if (signalScale > 0.0)
    x = (signal + signalOffset) / signalScale;
  // A processed value of exactly -1 is the marker for count 0, so it goes back to 0 with the
  // invalid flag instead of being raised to 1.
  if (signalScale > 0.0 && x == -1.0)
    f = kFlagInvalid;
  else
    count = ProcessedToSaturatedCount(x, f, true);
  if (flag != nullptr)
    *flag = f;
  return count;
}

uint16_t COstrelEngine::CorrectedSignalToCount(double corrected, uint8_t* flag) const noexcept
{
  // A separately fitted quadratic, not the exact inverse of signalToRadiance, so a trip to
  // radiance and back is approximate.
  const auto& d = radianceToSignal;
  return SignalToCount(ApplyOutputCorrection(corrected, d[0], d[1], d[2]), flag);
}

uint16_t COstrelEngine::TemperatureToCount(double temperature, uint8_t* flag, ETempType scale) const noexcept
{
  double kelvin = temperature;
  ConvertTemperature(&kelvin, 1, scale, ETempType::Kelvin);
  return SignalToCount(KelvinToSignal(kelvin), flag);
}

// Recognises the same -1 marker as SignalToCount, but rounds by adding 0.5 and truncating, and
// drops the saturation flag.
uint16_t COstrelEngine::ProcessedToCount(double processed) const noexcept
{
  if (processed == -1.0)
    return 0;
  uint8_t flag = 0;
  return ProcessedToSaturatedCount(processed, flag, false);
}

uint16_t COstrelEngine::KelvinToCount(double kelvin) const noexcept
{
  return ProcessedToCount(SignalToProcessed(KelvinToSignal(kelvin)));
}

double COstrelEngine::KelvinToScale(double kelvin, ETempType scale) noexcept
{
  double value = kelvin;
  ConvertTemperature(&value, 1, ETempType::Kelvin, scale);
  return value;
}

double COstrelEngine::RoundHalfAway(double value) noexcept
{
  return RoundHalfAwayFromZero(value);
}

// Integrates over the band directly instead of using the fitted quadratic, so it needs neither a
// fit nor object parameters. The integral takes degrees Celsius, hence the subtraction.
float COstrelEngine::KelvinToBandRadiance(float kelvin) const noexcept
{
  return static_cast<float>(IntegrateBandRadiance(static_cast<double>(kelvin) - 273.15, kBandFirst, kBandLast, 1.0));
}

} // namespace qor::reduce
