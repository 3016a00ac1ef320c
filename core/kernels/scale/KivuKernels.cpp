#include "core/kernels/scale/KivuKernels.h"

#include "core/kernels/bilateral/TwoStepBilateral.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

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

// The detail of one pixel added to its index, in the element loop's
// arithmetic.
template <class T>
inline uint8_t AddDetail(uint8_t index, T source, T base, double gain)
{
  const double detail = DetailOf(source, base) * gain;
  int32_t result;
  if (std::isnan(detail))
    result = 0;
  else if (detail >= 2147483648.0)
    result = 255;
  else if (detail <= -2147483649.0)
    result = 0;
  else
    result = int32_t(std::clamp<int64_t>(int64_t(index) + static_cast<int64_t>(detail), 0, 255));
  return static_cast<uint8_t>(result);
}

// The element types whose detail has a packed form: the difference is
// formed exactly as DetailOf forms it (in float for float, in 32 bits for
// the small integers, in double for double).
template <class T>
inline constexpr bool
    kPackedDetail = (std::is_integral_v<T> && sizeof(T) <= 2) || std::is_same_v<T, float> || std::is_same_v<T, double>;

// AddDetail over out[begin, end), four pixels at a time in AVX2 lanes: the
// detail in double as DetailOf x gain, then held within +-512 before the
// truncation (beyond that the clamp to 0..255 gives 0 or 255 either way, as
// the element loop's limits do), a NaN detail giving 0.
template <class T>
QOR_SIMD_INLINE void AddDetailPacked(uint8_t* out, const T* frame, const T* base, double gain, uint64_t begin,
                                     uint64_t end)
{
  using namespace simd;
  using VD = TVec<double, 4>;
  using VI = TVec<int32_t, 4>;
  const VD g = Splat<double, 4>(gain);
  const VD low = Splat<double, 4>(-512.0);
  const VD high = Splat<double, 4>(512.0);
  const VI zero = {};
  const VI top = Splat<int32_t, 4>(255);
  uint64_t i = begin;
  for (; i + 4 <= end; i += 4) {
    VD difference;
    if constexpr (std::is_same_v<T, float>) {
      SIsaAvx2::ToDouble(Load<float, 4>(frame + i) - Load<float, 4>(base + i), difference);
    } else if constexpr (std::is_same_v<T, double>) {
      difference = Load<double, 4>(frame + i) - Load<double, 4>(base + i);
    } else {
      const VI s = __builtin_convertvector(Load<T, 4>(frame + i), VI);
      const VI b = __builtin_convertvector(Load<T, 4>(base + i), VI);
      difference = __builtin_convertvector(s - b, VD);
    }
    const VD detail = difference * g;
    const VD held = detail < low ? low : (detail > high ? high : detail);
    VI t;
    SIsaAvx2::TruncI32(held, t);
    VI index = __builtin_convertvector(Load<uint8_t, 4>(out + i), VI) + t;
    index = index < zero ? zero : (index > top ? top : index);
    // Lanes of -1 where the detail is a number.
    const VI number = __builtin_convertvector(detail == detail, VI);
    Store<uint8_t, 4>(out + i, __builtin_convertvector(index & number, TVec<uint8_t, 4>));
  }
  for (; i < end; ++i)
    out[i] = AddDetail(out[i], frame[i], base[i], gain);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void AddDetailAvx2(uint8_t* out, const T* frame, const T* base, double gain, uint64_t begin,
                                               uint64_t end)
{
  AddDetailPacked(out, frame, base, gain, begin, end);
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
    const bool packed = simd::GetLevel() == simd::ELevel::Avx2;
    tbb::parallel_for(tbb::blocked_range<uint64_t>(0, n, 1u << 14), [&](const tbb::blocked_range<uint64_t>& r) {
      if constexpr (kPackedDetail<T>) {
        if (packed) {
          AddDetailAvx2(call.out, frame, base, gain, r.begin(), r.end());
          return;
        }
      }
      for (uint64_t i = r.begin(); i != r.end(); ++i)
        call.out[i] = AddDetail(call.out[i], frame[i], base[i], gain);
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
  BuildPlateauTable(tables, CountSlots(tables.histogram, tables.occupiedBits, n,
                                       [base, lo, top, M](uint64_t i) { return DirectBin(base[i], lo, top, M); }));
  FinishKivu<T, false>(
      tables, call, base, lo, hi, sharpness,
      [table = tables.indexTable, first = tables.first, last = tables.last, base, M](uint64_t i) {
        return table[std::clamp(ClampToBin(base[i], M), first, last)];
      },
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
  rescaler.Bins(base, n, bins);
  BuildPlateauTable(
      tables, CountSlots(tables.histogram, tables.occupiedBits, n, [bins](uint64_t i) { return uint32_t(bins[i]); }));
  FinishKivu<T, true>(
      tables, call, base, lo, hi, sharpness,
      [table = tables.indexTable, first = tables.first, last = tables.last, bins](uint64_t i) {
        return table[std::clamp<uint32_t>(bins[i], first, last)];
      },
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
