#pragma once

// The radiometric engine of one calibration range of the table converter: a
// plain record (no base, no virtual operations, no heap memory) with its five
// per-count tables, the parameter blocks copied from the recording and the
// values derived from them. The converter keeps its engines as one array of
// consecutive records, range index k selecting record k.
//
// What is here is what the per-pixel kernels of core/kernels/tableengine/
// read, and the filling of the per-count tables. Every conversion only reads
// an engine; whatever writes it must not overlap a conversion on it.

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
// driftOffset of the engine) on, any other value off.
struct SOstrelDriftModel
{
  int32_t TCPModel = 0;
};

// Factory calibration of the range: the Planck curve
// signal(T) = R / (exp(B / T) - F), T in kelvin.
struct SOstrelCalibration
{
  float R = 0.0f;
  float B = 0.0f;
  float F = 0.0f;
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

// About 240 KB: keep engines on the heap.
struct COstrelEngine
{
  // Per-count tables, entry i belonging to countTable[i].
  std::array<float, kOstrelTableSize> temperatureTable{}; // degrees Celsius
  std::array<float, kOstrelTableSize> correctedSignalTable{};
  std::array<float, kOstrelTableSize> signalTable{}; // scaled (object) signal
  std::array<uint8_t, kOstrelTableSize> flagTable{};
  std::array<uint16_t, kOstrelTableSize> countTable = detail::IdentityCounts();

  // c0, c1, c2: corrected signal = (s * c1 + c0) + (s * c2) * s of a scaled
  // signal s (in-band radiance).
  std::array<double, 3> signalToRadiance{};

  // Scaled signal = processed count * signalScale - signalOffset.
  double signalScale = 0.0;
  double signalOffset = 0.0;
  // Drift correction x * driftGain + driftOffset, used when the drift
  // model's TCPModel is 1.
  double driftGain = 1.0;
  double driftOffset = 0.0;

  SOstrelCountCorrection countCorrection;
  SOstrelDriftModel driftModel;
  SOstrelCalibration calibration;

  // Limit check on the processed count: a value at or below lowThreshold or
  // at or above highThreshold is tested; above maxClamp it becomes maxClamp
  // (flag 4), else below minClamp it becomes minClamp (flag 2), else it
  // stays (flag 1).
  bool limitsEnabled = true;
  double maxClamp = 0.0;
  double minClamp = 0.0;
  double highThreshold = 0.0;
  double lowThreshold = 0.0;

  // Fills signalTable, temperatureTable and flagTable with the scaled
  // signal, the temperature in degrees Celsius and the flag byte of each
  // count of countTable, then correctedSignalTable from the stored
  // single-precision signal (so an entry can differ in its last bits from
  // the corrected signal computed from the count).
  void FillTables() noexcept;
};

} // namespace qor::reduce
