#pragma once

// Shared by the table-engine kernel tests: engines on the heap, and a scalar
// reference of every step written out as plainly as possible, against which
// the kernels are compared bit for bit.

#include "core/convert/OstrelEngine.h"
#include "core/pixels/TempConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace qor::test {

using reduce::COstrelEngine;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// An engine that passes counts through: no drift, no count correction, no
// limit check, scale 1, offset 0, identity output correction.
inline std::unique_ptr<COstrelEngine> MakeEngine()
{
  auto engine = std::make_unique<COstrelEngine>();
  engine->limitsEnabled = false;
  engine->signalScale = 1.0;
  engine->signalOffset = 0.0;
  engine->signalToRadiance = {0.0, 1.0, 0.0};
  return engine;
}

// Four consecutive engines, as the converter holds them.
inline std::unique_ptr<COstrelEngine[]> MakeEngines(size_t count = 4)
{
  auto engines = std::make_unique<COstrelEngine[]>(count);
  for (size_t i = 0; i < count; ++i)
    engines[i] = *MakeEngine();
  return engines;
}

// Limit check as in the worked examples.
inline void SetLimits(COstrelEngine& e, double lowThreshold, double highThreshold, double minClamp, double maxClamp)
{
  e.limitsEnabled = true;
  e.lowThreshold = lowThreshold;
  e.highThreshold = highThreshold;
  e.minClamp = minClamp;
  e.maxClamp = maxClamp;
}

// --- Reference -------------------------------------------------------------

// The table index of a count by the rule of its type.
template <class S>
uint16_t RefTableIndex(S c)
{
  if constexpr (std::is_floating_point_v<S>) {
    if (std::isnan(c) || c < S(1))
      return 0;
    if (c >= S(16383))
      return 16383;
    return static_cast<uint16_t>(std::trunc(c));
  } else if constexpr (std::is_signed_v<S>) {
    if (c <= 0)
      return 0;
    return c >= S(16383) && sizeof(S) > 1 ? 16383 : static_cast<uint16_t>(c);
  } else {
    if (c == 0)
      return 0;
    return c >= S(16383) && sizeof(S) > 1 ? 16383 : static_cast<uint16_t>(c);
  }
}

struct SRefPixel
{
  double value = 0.0;
  uint8_t flag = 0;
};

// Steps 1 to 5 from the table index.
inline SRefPixel RefScaledSignal(const COstrelEngine& e, uint16_t k)
{
  SRefPixel r;
  double v;
  if (k == 0) {
    v = -1.0;
    r.flag = 0x20;
  } else {
    v = k;
    if (e.driftModel.TCPModel == 1) {
      v = v * e.driftGain;
      v = v + e.driftOffset;
    }
    if (e.countCorrection.mode == 2) {
      v = v - double(e.countCorrection.RBFOffset);
      v = v * double(e.countCorrection.RBFGain);
    }
  }
  if (e.limitsEnabled && (v <= e.lowThreshold || v >= e.highThreshold)) {
    if (v > e.maxClamp) {
      v = e.maxClamp;
      r.flag |= 4;
    } else if (v < e.minClamp) {
      v = e.minClamp;
      r.flag |= 2;
    } else {
      r.flag |= 1;
    }
  }
  v = v * e.signalScale;
  r.value = v - e.signalOffset;
  return r;
}

// The output correction in the single-range form's order: t before u, t + u.
inline double RefCorrected(const COstrelEngine& e, double s)
{
  const double p = s * e.signalToRadiance[2];
  const double t = p * s;
  const double q = s * e.signalToRadiance[1];
  const double u = q + e.signalToRadiance[0];
  return t + u;
}

inline double RefGuard(const COstrelEngine& e)
{
  return e.calibration.F <= 1.0f ? 1.0002 : double(e.calibration.F) * 1.0002;
}

// Planck inversion of the temperature kernels, in a scale.
inline double RefTemperature(const COstrelEngine& e, double d, ETempType tempType)
{
  double t = 0.0;
  if (d > 0) {
    double a = double(e.calibration.R) / d;
    a = a + double(e.calibration.F);
    const double g = RefGuard(e);
    const double largest = a >= g ? a : g;
    t = double(e.calibration.B) / std::log(largest);
  }
  switch (tempType) {
  case ETempType::Celsius:
    return t - 273.15;
  case ETempType::Fahrenheit:
    return t * 1.8 - 459.67;
  case ETempType::Rankine:
    return t * 1.8;
  default:
    return t;
  }
}

// Planck inversion of the per-count table kernel, in Celsius.
inline double RefTableCelsius(const COstrelEngine& e, double s)
{
  double t = 0.0;
  if (s > 0) {
    double x = double(e.calibration.R) / s;
    x = x + double(e.calibration.F);
    const double g = RefGuard(e);
    const double l = g > x ? g : x;
    t = double(e.calibration.B) / std::log(l);
  }
  return t - 273.15;
}

// The result conversion, row by row of its table.
template <class D>
D RefStore(double v)
{
  constexpr double kTwo31 = 2147483648.0;
  constexpr double kTwo63 = 9223372036854775808.0;
  if constexpr (std::is_same_v<D, double>) {
    return v;
  } else if constexpr (std::is_same_v<D, float>) {
    return static_cast<float>(v);
  } else if constexpr (sizeof(D) <= 2 || std::is_same_v<D, int32_t>) {
    // Truncation into int32, then its low bits.
    if (!(v > -kTwo31 - 1.0 && v < kTwo31))
      return std::is_same_v<D, int32_t> ? D(INT32_MIN) : D(0);
    const auto t = static_cast<int32_t>(std::trunc(v));
    return static_cast<D>(t);
  } else if constexpr (std::is_same_v<D, uint64_t>) {
    if (v >= kTwo63 && v < 2 * kTwo63)
      return static_cast<uint64_t>(static_cast<int64_t>(std::trunc(v - kTwo63))) + (uint64_t{1} << 63);
    if (!(v >= -kTwo63 && v < kTwo63))
      return uint64_t{1} << 63;
    return static_cast<uint64_t>(static_cast<int64_t>(std::trunc(v)));
  } else {
    // UInt32 and Int64: truncation into int64, then its low bits.
    if (!(v >= -kTwo63 && v < kTwo63))
      return std::is_same_v<D, int64_t> ? D(INT64_MIN) : D(0);
    return static_cast<D>(static_cast<int64_t>(std::trunc(v)));
  }
}

// A table entry stored: a float destination receives the entry's bits.
template <class D>
D RefStoreEntry(float e)
{
  if constexpr (std::is_same_v<D, float>)
    return e;
  else
    return RefStore<D>(double(e));
}

// A temperature table entry (degrees Celsius) looked up in a scale: Celsius
// stores the entry as the other lookups do; the other scales compute v in
// double, and destinations of 8 and 16 bits truncate v itself, every other
// one v rounded to single precision.
template <class D>
D RefLookupTemperature(float t, ETempType scale)
{
  if (scale == ETempType::Celsius)
    return RefStoreEntry<D>(t);
  double v = t;
  if (scale == ETempType::Fahrenheit) {
    v = v * 1.8;
    v = v + 32.0;
  } else if (scale == ETempType::Rankine) {
    v = v + 273.15;
    v = v * 1.8;
  } else {
    v = v + 273.15; // Kelvin, and every code outside 0-3
  }
  if constexpr (sizeof(D) <= 2)
    return RefStore<D>(v);
  else
    return RefStore<D>(double(float(v)));
}

// Equal bits, any NaN matching any NaN (the kernels promise "a NaN", not a
// payload, where two NaNs meet).
template <class T>
bool SameValue(T a, T b)
{
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) && std::isnan(b))
      return true;
  }
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The flag bytes a computing kernel may write.
inline bool IsKernelFlag(uint8_t flag)
{
  switch (flag) {
  case 0x00:
  case 0x01:
  case 0x02:
  case 0x04:
  case 0x20:
  case 0x21:
  case 0x22:
  case 0x24:
    return true;
  default:
    return false;
  }
}

} // namespace qor::test
