#include "core/kernels/scale/KivuKernels.h"

#include "core/kernels/bilateral/TwoStepBilateral.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <type_traits>

namespace qor::ir {

namespace {

// The base layer's tolerance: 1000 (232 for uint8) for the direct types, a
// fifth of the range in the working type for the others (the 64-bit
// integers truncated; their range difference formed without overflow).
template <class T>
double BaseTolerance(T lo, T hi)
{
  if constexpr (std::is_same_v<T, uint8_t>)
    return 232.0;
  else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
    return 1000.0;
  else if constexpr (std::is_integral_v<T>)
    return static_cast<double>(static_cast<int64_t>((static_cast<__int128>(hi) - lo) / 5));
  else
    return static_cast<double>((hi - lo) / T(5));
}

// Source minus base in the working type's arithmetic, as a double: 32-bit
// for the direct types (uint32 read as signed), 64-bit (exact) for int64.
template <class T>
double DetailOf(T s, T b)
{
  if constexpr (std::is_same_v<T, uint32_t>)
    return static_cast<double>(static_cast<int32_t>(s - b));
  else if constexpr (std::is_integral_v<T>)
    return static_cast<double>(static_cast<int64_t>(s) - static_cast<int64_t>(b));
  else
    return static_cast<double>(s - b);
}

// Steps 3 to 5 (the table is built): indexOf(i) gives pixel i's index.
template <class T, bool Rescaled, class IndexOf, class BinOfValue>
void FinishKivu(const SPlateauTables& tables, const SScaleCall& call, const T* base, T lo, T hi, uint8_t sharpness,
                IndexOf&& indexOf, BinOfValue&& binOfValue)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  double scratch[kScaleTableSize];
  double* legend = call.legend ? call.legend : scratch;
  std::fill(legend, legend + kScaleTableSize, call.lo);
  legend[kScaleTableSize - 1] = call.hi;
  if (call.counts)
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  bool used[kPaletteIndexes] = {};
  ScanPixels<double>(call, lo, hi, legend, used, indexOf);
  if constexpr (Rescaled) {
    legend[0] = call.lo;
    legend[kScaleTableSize - 1] = call.hi;
  }
  for (uint32_t k = 1; k < kPaletteIndexes; ++k)
    if (!used[k - 1])
      legend[k] = legend[k - 1];

  const double gain = 245.0 / (0.5 * (legend[250] + legend[251]) - 0.5 * (legend[5] + legend[6])) * sharpness;
  if (std::isfinite(gain)) {
    // Each pixel on its own: rows of pixels over tbb.
    tbb::parallel_for(tbb::blocked_range<uint64_t>(0, n, 1u << 14), [&](const tbb::blocked_range<uint64_t>& r) {
      for (uint64_t i = r.begin(); i != r.end(); ++i) {
        const double detail = DetailOf(frame[i], base[i]) * gain;
        int32_t index;
        if (std::isnan(detail))
          index = 0;
        else if (detail >= 2147483648.0)
          index = 255;
        else if (detail <= -2147483649.0)
          index = 0;
        else
          index = int32_t(std::clamp<int64_t>(int64_t(call.out[i]) + static_cast<int64_t>(detail), 0, 255));
        call.out[i] = static_cast<uint8_t>(index);
      }
    });
  }

  const std::vector<float>& values = *call.values;
  std::vector<uint8_t>& indexes = *call.valueIndexes;
  indexes.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    indexes[i] = tables.IndexOf(binOfValue(static_cast<double>(values[i])));
}

} // namespace

template <class T>
void RenderKivuDirect(SPlateauTables& tables, const SScaleCall& call, T* base, uint8_t sharpness)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint32_t M = tables.MaxBin();
  const T lo = SaturateCast<T>(call.lo);
  const T hi = SaturateCast<T>(call.hi);
  TwoStepBilateral(base, frame, uint16_t(call.width), uint16_t(call.height), BaseTolerance(lo, hi), kKivuRadius);
  const int64_t top = std::min<int64_t>(hi, M);
  SBinRange occupied;
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t bin = DirectBin(base[i], lo, top, M);
    tables.Count(bin, occupied);
  }
  BuildPlateauTable(tables, occupied);
  FinishKivu<T, false>(
      tables, call, base, lo, hi, sharpness, [&](uint64_t i) { return tables.IndexOf(ClampToBin(base[i], M)); },
      [M](double c) { return ClampToBin(SaturateCast<int64_t>(c), M); });
}

template <class T>
void RenderKivuRescaled(SPlateauTables& tables, const SScaleCall& call, T* base, uint8_t sharpness)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const T lo = LimitAs<T>(call.lo);
  const T hi = LimitAs<T>(call.hi);
  TwoStepBilateral(base, frame, uint16_t(call.width), uint16_t(call.height), BaseTolerance(lo, hi), kKivuRadius);
  const SRescaler<T> rescaler(tables.useLog, lo, hi, tables.MaxBin(), tables.hasExternalScale, tables.externalScale);
  uint16_t* bins = tables.binOfPixel;
  SBinRange occupied;
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t bin = rescaler.Bin(base[i]);
    bins[i] = static_cast<uint16_t>(bin);
    tables.Count(bin, occupied);
  }
  BuildPlateauTable(tables, occupied);
  FinishKivu<T, true>(
      tables, call, base, lo, hi, sharpness, [&](uint64_t i) { return tables.IndexOf(bins[i]); },
      [&](double c) { return rescaler.BinOfValue(c); });
}

#define QOR_KIVU_DIRECT(T) template void RenderKivuDirect<T>(SPlateauTables&, const SScaleCall&, T*, uint8_t);
QOR_KIVU_DIRECT(int8_t)
QOR_KIVU_DIRECT(uint8_t)
QOR_KIVU_DIRECT(int16_t)
QOR_KIVU_DIRECT(uint16_t)
QOR_KIVU_DIRECT(int32_t)
QOR_KIVU_DIRECT(uint32_t)
#undef QOR_KIVU_DIRECT
template void RenderKivuRescaled<int64_t>(SPlateauTables&, const SScaleCall&, int64_t*, uint8_t);
template void RenderKivuRescaled<float>(SPlateauTables&, const SScaleCall&, float*, uint8_t);
template void RenderKivuRescaled<double>(SPlateauTables&, const SScaleCall&, double*, uint8_t);

} // namespace qor::ir
