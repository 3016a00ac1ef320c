// Signal/temperature tables and the user polynomial table builder on
// arbitrary numbers.
//
// The first byte picks the part. Tables: arbitrary rows (any bits, any
// order, sizes from negative to 23) and arbitrary signals go through the
// single-value, frame, gathered and per-range forms. Besides "no crash, no
// read outside a table", the float and double destinations agree, the
// gathered form agrees with the contiguous one, and on strictly ascending
// tables the frame forms agree with the single-value form and the per-range
// forms with a walk from the first row.
//
// Builder: arbitrary coefficients, offsets, limits and order codes -4 to
// 12 over runs of up to 1024 counts. It answers false exactly for orders
// below -2 and reversed bounds, writing nothing then; otherwise every entry
// is the model value rounded to float, clamped and flagged by the limit
// rule, the same at every SIMD level.

#include "core/kernels/userpoly/SignalTemperatureTable.h"
#include "core/kernels/userpoly/UserPolynomial.h"
#include "core/pixels/SimdLevel.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using qor::fuzz::Check;

namespace {

using namespace qor::reduce;
using qor::ETempType;
using qor::TypedPointer;

using CReader = qor::fuzz::CByteReader;

bool Same(double a, double b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool Same(float a, float b)
{
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool StrictlyAscending(const std::vector<double>& v, size_t n)
{
  for (size_t j = 0; j < n; ++j)
    if (!std::isfinite(v[j]) || (j > 0 && !(v[j - 1] < v[j])))
      return false;
  return true;
}

void CheckTables(CReader& in)
{
  const auto sizeByte = in.Take<uint8_t>();
  const auto options = in.Take<uint8_t>();
  const int32_t rows = (sizeByte & 0x80) ? -int32_t(sizeByte & 0x7F) : int32_t(sizeByte % 24);
  const bool acceptClamped = options & 1;
  const auto tempType = ETempType((options >> 1) % 6);
  const bool ascend = options & 0x10;
  const double scale = (options & 0x20) ? in.Take<double>() : 1.0;
  const size_t n = size_t(std::max(rows, 0));
  std::vector<double> signals(std::max<size_t>(n, 1)), temperatures(std::max<size_t>(n, 1));
  for (size_t j = 0; j < n; ++j) {
    signals[j] = in.Take<double>();
    temperatures[j] = in.Take<double>();
  }
  if (ascend) {
    // Rising rows from the magnitudes given.
    double s = 0;
    for (size_t j = 0; j < n; ++j) {
      const double step = std::fabs(signals[j]);
      s += std::isfinite(step) ? std::fmod(step, 1e6) + 1e-3 : 1.0;
      signals[j] = s;
    }
  }
  std::vector<double> values;
  std::vector<uint8_t> ranges;
  while (in.Size() > 0 && values.size() < 64) {
    values.push_back(in.Take<double>());
    ranges.push_back(uint8_t(in.Take<uint8_t>() % 10));
  }
  const auto count = uint32_t(values.size());

  for (const double v : values) {
    double out = -7;
    const bool ok =
        SignalToTemperatureByTable(out, v, signals.data(), temperatures.data(), rows, acceptClamped, scale, tempType);
    Check(rows >= 2 || (!ok && out == -7));
    double back = -7;
    (void)TemperatureToSignalByTable(back, v, signals.data(), temperatures.data(), rows, acceptClamped, scale,
                                     tempType);
  }

  // One table: double and float destinations agree, gathered agrees.
  std::vector<double> asDouble(count, -1);
  std::vector<float> asFloat(count, -1);
  const bool okDouble = ConvertSignalToTemperatureByTableKernel(
      asDouble.data(), values.data(), count, signals.data(), temperatures.data(), rows, acceptClamped, scale, tempType);
  const bool okFloat = ConvertSignalToTemperatureByTableKernel(
      asFloat.data(), values.data(), count, signals.data(), temperatures.data(), rows, acceptClamped, scale, tempType);
  Check(okDouble == okFloat);
  for (uint32_t i = 0; i < count; ++i)
    Check(Same(asFloat[i], static_cast<float>(asDouble[i])));
  std::vector<uint32_t> indices(count);
  for (uint32_t i = 0; i < count; ++i)
    indices[i] = count - 1 - i;
  std::vector<double> gathered(count, -1);
  const bool okGathered = ConvertGatherSignalToTemperatureByTable(
      TypedPointer{gathered.data(), qor::EElementType::Flt64}, TypedPointer{values.data(), qor::EElementType::Flt64},
      indices.data(), count, signals.data(), temperatures.data(), rows, acceptClamped, scale, tempType);
  if (okDouble) {
    Check(okGathered);
    for (uint32_t i = 0; i < count; ++i)
      Check(Same(gathered[i], asDouble[indices[i]]));
  }
  if (rows >= 2 && StrictlyAscending(signals, n) && okDouble)
    for (uint32_t i = 0; i < count; ++i) {
      double single;
      Check(SignalToTemperatureByTable(single, values[i], signals.data(), temperatures.data(), rows, true, scale,
                                       tempType));
      Check(Same(single, asDouble[i]));
    }

  // Per range: range r has the first rows - r rows (at least none); the
  // range bytes 8 and 9 have no tables and must stop the conversion.
  std::vector<const double*> signalTables(kSignalTableRanges, signals.data());
  std::vector<const double*> temperatureTables(kSignalTableRanges, temperatures.data());
  std::vector<int32_t> sizes(kSignalTableRanges);
  for (int32_t r = 0; r < int32_t(kSignalTableRanges); ++r)
    sizes[size_t(r)] = std::max(rows - r, 0);
  std::vector<double> byRange(count, -1);
  const bool okRange = ConvertSignalToTemperatureByRangeTableKernel(byRange.data(), values.data(), ranges.data(), count,
                                                                    signalTables.data(), temperatureTables.data(),
                                                                    sizes.data(), acceptClamped, scale, tempType);
  std::vector<double> byRangeGathered(count, -1);
  std::vector<uint8_t> frameRanges(count);
  for (uint32_t i = 0; i < count; ++i)
    frameRanges[indices[i]] = ranges[i];
  const bool okRangeGathered = ConvertGatherSignalToTemperatureByRangeTableKernel(
      byRangeGathered.data(), values.data(), indices.data(), frameRanges.data(), count, signalTables.data(),
      temperatureTables.data(), sizes.data(), acceptClamped, scale, tempType);
  Check(okRange == okRangeGathered);
  for (uint32_t i = 0; i < count; ++i)
    Check(Same(byRange[i], byRangeGathered[i]));
  if (StrictlyAscending(signals, n) && okRange)
    for (uint32_t i = 0; i < count; ++i) {
      const double* S = signals.data();
      const double* R = temperatures.data();
      const auto m = size_t(sizes[ranges[i]]);
      const double s = values[i] / scale;
      size_t j = 0;
      while (j < m && !(S[j] >= s))
        ++j;
      double t = j == 0 ? R[0] : j == m ? R[m - 1] : (s - S[j - 1]) / (S[j] - S[j - 1]) * (R[j] - R[j - 1]) + R[j - 1];
      switch (tempType) {
      case ETempType::Fahrenheit:
        t = t * 1.8 + 32.0;
        break;
      case ETempType::Kelvin:
        t = t + 273.15;
        break;
      case ETempType::Rankine:
        t = (t + 273.15) * 1.8;
        break;
      default:
        break;
      }
      Check(Same(t, byRange[i]));
    }
}

void CheckBuilder(CReader& in)
{
  const auto lo = in.Take<uint16_t>();
  const auto length = in.Take<uint16_t>();
  const auto options = in.Take<uint8_t>();
  const int32_t order = int32_t(in.Take<uint8_t>() % 17) - 4;
  const bool clamp = options & 1;
  const bool withFlags = options & 2;
  const bool reversed = (options & 4) && lo > 0;
  const uint16_t hi = reversed ? uint16_t(lo - 1 - length % lo) : uint16_t(std::min(65535, lo + length % 1024));
  double coeffs[13];
  for (double& c : coeffs)
    c = in.Take<double>();
  const auto background = in.Take<double>();
  const auto scale = in.Take<double>();
  const auto windowLo = in.Take<double>();
  const auto windowHi = in.Take<double>();
  const auto clampLo = in.Take<double>();
  const auto clampHi = in.Take<double>();

  const size_t n = reversed ? 1 : size_t(hi) - lo + 1;
  std::vector<float> values(n, -3.0f);
  std::vector<uint8_t> flags(n, 0x77);
  const bool built = BuildUserPolynomialLut(lo, hi, values.data(), withFlags ? flags.data() : nullptr, clamp, windowLo,
                                            windowHi, clampLo, clampHi, coeffs, order, background, scale);
  Check(built == (order >= -2 && !reversed));
  if (!built) {
    Check(std::all_of(values.begin(), values.end(), [](float v) { return v == -3.0f; }));
    Check(std::all_of(flags.begin(), flags.end(), [](uint8_t f) { return f == 0x77; }));
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    float v = static_cast<float>(EvaluateUserPolynomial(double(lo + i), coeffs, order, background, scale));
    uint8_t flag = 0;
    const double w = v;
    if (clamp && (w <= windowLo || w >= windowHi)) {
      if (w > clampHi) {
        v = static_cast<float>(clampHi);
        flag = 4;
      } else if (w < clampLo) {
        v = static_cast<float>(clampLo);
        flag = 2;
      } else {
        flag = 1;
      }
    }
    Check(Same(v, values[i]));
    Check(flags[i] == (withFlags ? flag : 0x77));
  }
  // The element loops give the same bits as the packed ones.
  std::vector<float> plain(n);
  qor::simd::SetLevelLimit(qor::simd::ELevel::None);
  Check(BuildUserPolynomialLut(lo, hi, plain.data(), nullptr, clamp, windowLo, windowHi, clampLo, clampHi, coeffs,
                               order, background, scale));
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
  for (size_t i = 0; i < n; ++i)
    Check(Same(plain[i], values[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  CReader in(data + 1, size - 1);
  if (data[0] % 2 == 0)
    CheckTables(in);
  else
    CheckBuilder(in);
  return 0;
}
