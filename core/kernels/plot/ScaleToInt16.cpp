#include "core/kernels/plot/ScaleToInt16.h"

#include "core/pixels/FloatToInt.h"
#include "core/pixels/SimdLevel.h"

#include <type_traits>

#define QOR_SCALE_INLINE __attribute__((always_inline)) inline

namespace qor {

namespace {

// The select-then-cast of TruncI32 keeps the loop free of branches, so it
// is packed like a plain conversion; the int16 cast keeps the low bits.
template <class T>
QOR_SCALE_INLINE void ScaleLoop(int16_t* __restrict output, const T* __restrict input, uint32_t count, float factor)
{
  if constexpr (std::is_same_v<T, double>) {
    const double f = factor;
    for (uint32_t i = 0; i < count; ++i)
      output[i] = static_cast<int16_t>(TruncI32(input[i] * f));
  } else {
    for (uint32_t i = 0; i < count; ++i)
      output[i] = static_cast<int16_t>(TruncI32(static_cast<float>(input[i]) * factor));
  }
}

// The same loop compiled for AVX2, chosen at run time where the processor
// has it; the arithmetic (one rounding per product, the truncation rule) is
// that of the baseline loop.
template <class T>
__attribute__((target("avx2"))) void ScaleLoopAvx2(int16_t* output, const T* input, uint32_t count, float factor)
{
  ScaleLoop(output, input, count, factor);
}

} // namespace

template <class T>
void ScaleToInt16(int16_t* output, const T* input, uint32_t count, float factor)
{
  if (simd::GetLevel() >= simd::ELevel::Avx2)
    ScaleLoopAvx2(output, input, count, factor);
  else
    ScaleLoop(output, input, count, factor);
}

#define QOR_SCALE_TO_INT16(T) template void ScaleToInt16<T>(int16_t*, const T*, uint32_t, float);
QOR_SCALE_TO_INT16(int8_t)
QOR_SCALE_TO_INT16(uint8_t)
QOR_SCALE_TO_INT16(int16_t)
QOR_SCALE_TO_INT16(uint16_t)
QOR_SCALE_TO_INT16(int32_t)
QOR_SCALE_TO_INT16(uint32_t)
QOR_SCALE_TO_INT16(int64_t)
QOR_SCALE_TO_INT16(float)
QOR_SCALE_TO_INT16(double)
#undef QOR_SCALE_TO_INT16

} // namespace qor
