#pragma once

// The radiometric engine of one calibration range of the table converter: a
// plain record (no base, no virtual operations, no heap memory) with its five
// per-count tables, the parameter blocks copied from the recording, the
// values derived from them and the operations on them. The converter keeps
// its engines as one array of consecutive records, range index k selecting
// record k.
//
// Value kinds: a count is a raw detector count (0 marks an invalid pixel);
// a processed count is a count after the drift correction and the count
// correction; the scaled signal is processed count * signalScale -
// signalOffset (the object signal on the calibration's Planck curve); the
// corrected signal is the in-band radiance (3 to 5 micrometres) of a scaled
// signal through the signalToRadiance quadratic; temperatures are kelvin
// inside the engine, degrees Celsius in temperatureTable, and any scale on
// output.
//
// Flag byte of a conversion: 0x01 warning band (at or beyond a threshold,
// inside the clamps), 0x02 raised to minClamp, 0x04 lowered to maxClamp, 0x20
// count 0 (0x22 with the limits on); the limit bits only while the limits are
// on. Going back to a count: 0x02 and 0x04 mark saturation at 1 and 65535,
// 0x20 the invalid marker.
//
// Nothing here fails or reports: invalid input becomes flags, clamps and
// saturated counts. Every conversion only reads an engine and may run on any
// number of threads; set-up, re-set, the drift update and the setters write
// it and must not overlap a conversion on it.

#include "core/pixels/TempConvert.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::reduce {

// Entries of each per-count table: counts 0 to 16383.
inline constexpr size_t kOstrelTableSize = 16384;

// Count correction block: when mode is 2, a processed count x becomes
// (x - RBFOffset) * RBFGain; any other mode leaves it alone.
struct SOstrelCountCorrection
{
  int16_t mode = 0;
  float RBFGain = 0.0f;
  float RBFOffset = 0.0f;
};

// Detector drift model: TCPModel 1 turns the drift correction (driftGain,
// driftOffset of the engine, set by UpdateDrift) on, any other value off.
// The drift offset uses the Planck-form term TCPR / (exp(TCPB / T) - TCPF)
// and the seven coefficients TCP0 to TCP6; TCPGain and the value after the
// coefficients are carried along unused.
struct SOstrelDriftModel
{
  int32_t TCPModel = 0;
  float TCPGain = 0.0f;
  float TCPR = 0.0f;
  float TCPB = 0.0f;
  float TCPF = 0.0f;
  float TCP0 = 0.0f;
  float TCP1 = 0.0f;
  float TCP2 = 0.0f;
  float TCP3 = 0.0f;
  float TCP4 = 0.0f;
  float TCP5 = 0.0f;
  float TCP6 = 0.0f;
  float TCPExtra = 0.0f;
};

// Object and atmosphere parameters: temperatures in kelvin, distance in
// metres, relative humidity as a fraction (0.3 is 30 %), transmissions 0..1
// (an atmospheric transmission of 0 or less asks for the atmosphere model).
// The reserved words are carried along unused.
struct SOstrelObjectParams
{
  float emissivity = 0.0f;
  float reflectedTemp = 0.0f;
  float atmosphereTemp = 0.0f;
  float distance = 0.0f;
  float relativeHumidity = 0.0f;
  float atmosphericTransmission = 0.0f;
  float externalOpticsTemp = 0.0f;
  float externalOpticsTransmission = 0.0f;
  std::array<uint32_t, 4> reserved{};
};

// Factory calibration of the range: the Planck curve
// signal(T) = R / (exp(B / T) - F), T in kelvin; the atmosphere model's
// coefficients; the range's fit, warning and clip temperatures (kelvin); the
// lens constants of the drift gain.
struct SOstrelCalibration
{
  float R = 0.0f;
  float B = 0.0f;
  float F = 0.0f;
  float AtmA1 = 0.0f;
  float AtmA2 = 0.0f;
  float AtmB1 = 0.0f;
  float AtmB2 = 0.0f;
  float AtmX = 0.0f;
  float TMax = 0.0f;
  float TMaxWarn = 0.0f;
  float TMaxClip = 0.0f;
  float TMin = 0.0f;
  float TMinWarn = 0.0f;
  float TMinClip = 0.0f;
  float GLens = 0.0f;
  float GeThick = 0.0f;
  float GeAbs = 0.0f;
  float GeK = 0.0f;
};

// The camera's sensor temperatures of a recording (kelvin), for the drift
// update.
struct SOstrelSensorTemps
{
  float TSTemp0 = 0.0f;
  float TSTemp1 = 0.0f;
  float TSTemp2 = 0.0f;
};

namespace detail {

constexpr std::array<uint16_t, kOstrelTableSize> IdentityCounts()
{
  std::array<uint16_t, kOstrelTableSize> counts{};
  for (size_t i = 0; i < kOstrelTableSize; ++i)
    counts[i] = static_cast<uint16_t>(i);
  return counts;
}

} // namespace detail

// About 240 KB: keep engines on the heap. A new record is in the state that
// Setup without blocks leaves.
struct COstrelEngine
{
  // Per-count tables, entry i belonging to countTable[i].
  std::array<float, kOstrelTableSize> temperatureTable{}; // degrees Celsius
  std::array<float, kOstrelTableSize> correctedSignalTable{};
  std::array<float, kOstrelTableSize> signalTable{}; // scaled (object) signal
  std::array<uint8_t, kOstrelTableSize> flagTable{};
  std::array<uint16_t, kOstrelTableSize> countTable{}; // the identity from the constructor on

  // The quadratics below come from one successful fit with exactly fitR,
  // fitB, fitF over the whole degrees Celsius fitLow to fitHigh.
  bool radianceFitValid = false;
  double fitR = 0.0;
  double fitB = 0.0;
  double fitF = 0.0;
  int32_t fitLow = 0;
  int32_t fitHigh = 0;

  // c0, c1, c2: corrected signal = (s * c1 + c0) + (s * c2) * s of a scaled
  // signal s.
  std::array<double, 3> signalToRadiance{};
  // d0, d1, d2: scaled signal = (r * d1 + d0) + (r * d2) * r of a corrected
  // signal r.
  std::array<double, 3> radianceToSignal{};

  double transmission = 0.0; // atmospheric transmission in use
  // Scaled signal = processed count * signalScale - signalOffset.
  double signalScale = 0.0;
  double signalOffset = 0.0;
  // Drift correction x * driftGain + driftOffset, used when the drift
  // model's TCPModel is 1.
  double driftGain = 1.0;
  double driftOffset = 0.0;

  SOstrelCountCorrection countCorrection;
  SOstrelDriftModel driftModel;
  bool objectParamsValid = false;
  SOstrelObjectParams objectParams;
  bool calibrationValid = false;
  SOstrelCalibration calibration;

  // Limit check on the processed count: a value at or below lowThreshold or
  // at or above highThreshold is tested; above maxClamp it becomes maxClamp
  // (flag 4), else below minClamp it becomes minClamp (flag 2), else it
  // stays (flag 1).
  bool limitsEnabled = true;
  // Processed counts at the range's clip and warning temperatures.
  double maxClipLimit = 0.0;
  double maxWarnLimit = 0.0;
  double minWarnLimit = 0.0;
  double minClipLimit = 0.0;
  double maxClamp = 0.0;
  double minClamp = 0.0;
  double highThreshold = 0.0;
  double lowThreshold = 0.0;

  // When above 0 it stands for the reflected, atmosphere and external-optics
  // signals at the next scaling derivation.
  double ambientSignalOverride = -1.0;

  // --- Set-up -----------------------------------------------------------------

  // The identity count table, everything else as initialised above. Out of
  // line: the compiler spends minutes expanding the table's constant
  // initialiser wherever the constructor is inlined (an array of engines
  // value-initialised in place above all).
  COstrelEngine() noexcept;

  // Constructs the engine: identity counts, no fit, drift gain 1 and offset
  // 0, limits on, the blocks copied (an absent block is zeroed, and the
  // object parameters and calibration marked invalid); with object
  // parameters the scaling and clamp derivations, with a calibration the
  // signal/radiance fit.
  COstrelEngine& Setup(const SOstrelCountCorrection* countCorrection, const SOstrelDriftModel* driftModel,
                       const SOstrelObjectParams* objectParams, const SOstrelCalibration* calibration) noexcept;
  // As Setup, but keeps the count table and the cached fit, and sets the
  // limits as asked.
  void Reset(const SOstrelCountCorrection* countCorrection, const SOstrelDriftModel* driftModel,
             const SOstrelObjectParams* objectParams, const SOstrelCalibration* calibration,
             bool enableLimits) noexcept;

  // Fits the signal/radiance quadratics for R, B, F over the calibration's
  // TMin to TMax in whole degrees Celsius, unless the last successful fit
  // had exactly these constants and degrees (then true at once). False, with
  // nothing changed, without a valid calibration, for limits that are not
  // finite, and when the fit refuses the range or fails
  // (core/convert/SignalRadianceFit.h: at least three degrees, at most
  // kMaxSignalFitSpan apart).
  bool EnsureRadianceFit(double R, double B, double F) noexcept;

  // Null clears the object parameters (nothing is derived again); otherwise
  // they are copied and scaling and clamps derived.
  void SetObjectParams(const SOstrelObjectParams* params) noexcept;
  // Copies the object parameters out when they are valid; false otherwise,
  // leaving out untouched.
  bool GetObjectParams(SOstrelObjectParams* out) const noexcept;
  // Replaces the count correction (null changes nothing) and, with valid
  // object parameters, derives scaling and clamps.
  void SetCountCorrection(const SOstrelCountCorrection* correction) noexcept;
  // Null clears the calibration (nothing is derived again); otherwise it is
  // copied and, with valid object parameters, scaling and clamps derived.
  // Neither refits the quadratics nor touches the drift correction.
  void SetCalibration(const SOstrelCalibration* calibration) noexcept;
  // Always true.
  bool SetLimitsEnabled(bool enable) noexcept;
  // Emissivity 1, 293.15 K for the three temperatures, distance and
  // humidity 0, the atmosphere model, external-optics transmission 1.
  void SetDefaultObjectParams() noexcept;
  // Returns the previous value; takes effect at the next scaling derivation.
  double SetAmbientSignalOverride(double signal) noexcept;
  double GetAmbientSignalOverride() const noexcept { return ambientSignalOverride; }
  bool GetLimitsEnabled() const noexcept { return limitsEnabled; }
  double GetTransmission() const noexcept { return transmission; }

  // Fills signalTable, temperatureTable and flagTable with the scaled
  // signal, the temperature in degrees Celsius and the flag byte of each
  // count of countTable, then correctedSignalTable from the stored
  // single-precision signal (so an entry can differ in its last bits from
  // the corrected signal computed from the count).
  void FillTables() noexcept;
  // The same for the slots first to first + count - 1 only (a range beyond
  // the tables is cut at their end). Calls over disjoint slots may run at the
  // same time.
  void FillTableSlots(size_t first, size_t count) noexcept;

  // --- Atmosphere, scaling, limits, drift ---------------------------------------

  // Planck curve of the calibration: R / (max(g, exp(B / T)) - F), g the
  // guard 1.0002 (F * 1.0002 when F exceeds 1); 0 for T not above 0 and for
  // B / T not below 709.78.
  double KelvinToSignal(double kelvin) const noexcept;
  // The calibration's atmosphere model at the object parameters' distance,
  // atmosphere temperature and humidity: a transmission in [0.4, 1] for
  // finite inputs. A negative distance or humidity counts as 0.
  double ModelTransmission() const noexcept;
  double GetModelTransmission() const noexcept { return ModelTransmission(); }
  // 1 / (emissivity * transmission * external-optics transmission), the
  // product itself when it is not above 0.
  double CalcSignalScale() const noexcept;
  // The ambient signal offset of reflected, atmosphere and external-optics
  // signals with the current transmission.
  double CalcSignalOffset(double reflected, double atmosphere, double externalOptics) const noexcept;
  // Sets transmission, signalScale, signalOffset and the four clip and
  // warning limits.
  void DeriveScaling() noexcept;
  // Sets maxClamp, minClamp, highThreshold and lowThreshold from the limits
  // and the current drift and count correction.
  void DeriveClamps() noexcept;
  // Sets driftGain and driftOffset from the sensor temperatures (gain 1 and
  // offset 0 without a calibration, without drift model 1, or for
  // temperatures and lens factors that are not above 0), then derives the
  // clamps again when the object parameters are valid, so that the highest
  // count follows the new drift correction.
  void UpdateDrift(const SOstrelSensorTemps* temps) noexcept;

  // --- Value conversions ---------------------------------------------------------

  // One count through drift and count correction, the limit check and the
  // scaling: the scaled signal, the corrected signal, or the temperature in
  // a scale (scales outside 0-3 give kelvin). The flag byte is stored when
  // flag is not null.
  double CountToSignal(uint16_t count, uint8_t* flag) const noexcept;
  double CountToCorrectedSignal(uint16_t count, uint8_t* flag) const noexcept;
  double CountToTemperature(uint16_t count, uint8_t* flag, ETempType scale) const noexcept;

  // The counts first to last into values[0 .. last - first] (narrowed to
  // float) and, when given, their flag bytes. Nothing is written when last is
  // below first.
  void CountRangeToSignal(uint16_t first, uint16_t last, float* values, uint8_t* flags) const noexcept;
  void CountRangeToCorrectedSignal(uint16_t first, uint16_t last, float* values, uint8_t* flags) const noexcept;
  void CountRangeToTemperature(uint16_t first, uint16_t last, float* values, uint8_t* flags,
                               ETempType scale) const noexcept;

  // Status variants. Status 1: no limit action; 2 lowered to maxClamp; 3
  // raised to minClamp; 4 warning band. Count 0 is the processed count -1.
  double CountToProcessed(int32_t count) const noexcept;
  double ClampToLimits(double processed, int32_t* status) const noexcept;
  double CountToSignalStatus(int32_t count, int32_t* status) const noexcept;
  double CountToKelvinStatus(int32_t count, int32_t* status) const noexcept;

  double ProcessedToSignal(double processed) const noexcept;
  // 100000 when signalScale is not above 0.
  double SignalToProcessed(double signal) const noexcept;
  // Planck inversion of a scaled signal; 0 K for a signal not above 0.
  double SignalToKelvin(double signal) const noexcept;

  // Back to a count: the processed count through the reversed count and
  // drift corrections, rounded, saturated to 1 (flag 0x02) and 65535 (flag
  // 0x04; also for NaN); a value on the invalid marker gives 0 with flag
  // 0x20.
  uint16_t SignalToCount(double signal, uint8_t* flag) const noexcept;
  uint16_t CorrectedSignalToCount(double corrected, uint8_t* flag) const noexcept;
  uint16_t TemperatureToCount(double temperature, uint8_t* flag, ETempType scale) const noexcept;
  // Without flags, rounding by truncation of x + 0.5.
  uint16_t ProcessedToCount(double processed) const noexcept;
  uint16_t KelvinToCount(double kelvin) const noexcept;

  // Kelvin into a scale: Celsius, Fahrenheit, Rankine; kelvin for every
  // other code.
  static double KelvinToScale(double kelvin, ETempType scale) noexcept;
  static double RoundHalfAway(double value) noexcept;
  // In-band radiance (3 to 5 micrometres) of a blackbody at the temperature,
  // on the scale of the corrected signal.
  float KelvinToBandRadiance(float kelvin) const noexcept;

private:
  // Steps 1 and 2 of a count: the processed count after the limit check,
  // and its flag byte.
  double ProcessCount(uint16_t count, uint8_t& flag) const noexcept;
  // The reverse corrections, rounding and saturation of a processed count.
  uint16_t ProcessedToSaturatedCount(double processed, uint8_t& flag, bool halfAway) const noexcept;
  void ClearDerived(bool enableLimits) noexcept;
  void CopyBlocks(const SOstrelCountCorrection* countCorrection, const SOstrelDriftModel* driftModel,
                  const SOstrelObjectParams* objectParams, const SOstrelCalibration* calibration) noexcept;
  void DeriveAll() noexcept;
};

} // namespace qor::reduce
