/*
 * Converts a typed image with padded rows into a packed vector of 16-bit levels or floats. Both
 * image functions first check the element type and that the rows fit the buffer, and only then
 * resize the output. The 16-bit path picks the element type once per image, then goes row by row
 * through ScaleToUInt16Clamped, which chooses between an AVX2 and a baseline build of the same
 * loop.
 */
#include "qorir/export/ExportValues.h"

#include "core/pixels/SimdLevel.h"

#include <cstring>
#include <type_traits>

// Inlining has to be forced: only a body inlined into ScaleLoopAvx2 is compiled with that
// function's AVX2 target, while an ordinary call would run baseline code.
#define QOR_EXPORT_INLINE __attribute__((always_inline)) inline

namespace qor::ir {

namespace {

// Select-then-convert keeps the loop free of branches for the vectoriser;
// NaN fails the first comparison and stores 0.
template <class P>
QOR_EXPORT_INLINE uint16_t ClampLevel(P p)
{
  // The clamp must precede the integer cast, because casting a float outside the integer's range
  // is undefined. -3.2 gives 0, 12.9 gives 12 and 70000 gives 65535.
  const P low = p > P(0) ? p : P(0);
  const P clamped = low < P(65535) ? low : P(65535);
  return static_cast<uint16_t>(static_cast<int32_t>(clamped));
}

// Double input is multiplied in double precision. Other types pass through float, which rounds
// integers above 2^24, but with factor 1 such values are far past the clamp anyway.
template <class T>
QOR_EXPORT_INLINE void ScaleLoop(uint16_t* __restrict output, const T* __restrict input, uint32_t count, float factor)
{
  if constexpr (std::is_same_v<T, double>) {
    const double f = factor;
    for (uint32_t i = 0; i < count; ++i)
      output[i] = ClampLevel(input[i] * f);
  } else {
    for (uint32_t i = 0; i < count; ++i)
      output[i] = ClampLevel(static_cast<float>(input[i]) * factor);
  }
}

// May run only on a processor with AVX2; ScaleToUInt16Clamped checks the level before calling it.
template <class T>
__attribute__((target("avx2"))) void ScaleLoopAvx2(uint16_t* output, const T* input, uint32_t count, float factor)
{
  ScaleLoop(output, input, count, factor);
}

bool RowsFit(const TypedImageView& view, uint64_t elementSize)
{
  // Ruling out height 0 here keeps height - 1 below from wrapping around, and the width limit lets
  // callers pass the width as uint32_t.
  if (view.data == nullptr || view.width == 0 || view.height == 0 || view.width > 0xFFFFFFFFu)
    return false;
  if (view.stride < view.width * elementSize)
    return false;
  return view.byteSize >= (view.height - 1) * view.stride + view.width * elementSize;
}

template <class T>
void ScaleRows(const TypedImageView& view, float factor, uint16_t* out)
{
  for (uint64_t r = 0; r < view.height; ++r) {
    const auto* row = reinterpret_cast<const T*>(static_cast<const uint8_t*>(view.data) + r * view.stride);
    // Input rows advance by the stride in bytes, output rows by the width in elements, so padding
    // is dropped.
    ScaleToUInt16Clamped(out + r * view.width, row, uint32_t(view.width), factor);
  }
}

} // namespace

template <class T>
void ScaleToUInt16Clamped(uint16_t* output, const T* input, uint32_t count, float factor)
{
  if (simd::GetLevel() >= simd::ELevel::Avx2)
    ScaleLoopAvx2(output, input, count, factor);
  else
    ScaleLoop(output, input, count, factor);
}

// The template's body is visible only in this source file, so other callers can link just the
// types instantiated here; a new element type needs a line of its own.
#define QOR_SCALE_TO_UINT16(T) template void ScaleToUInt16Clamped<T>(uint16_t*, const T*, uint32_t, float);
QOR_SCALE_TO_UINT16(int8_t)
QOR_SCALE_TO_UINT16(uint8_t)
QOR_SCALE_TO_UINT16(int16_t)
QOR_SCALE_TO_UINT16(uint16_t)
QOR_SCALE_TO_UINT16(int32_t)
QOR_SCALE_TO_UINT16(uint32_t)
QOR_SCALE_TO_UINT16(int64_t)
QOR_SCALE_TO_UINT16(uint64_t)
QOR_SCALE_TO_UINT16(float)
QOR_SCALE_TO_UINT16(double)
#undef QOR_SCALE_TO_UINT16

bool ScaleImageToUInt16(const TypedImageView& view, float factor, std::vector<uint16_t>& out)
{
  const uint64_t size = GetElementSize(view.type);
  // The unsigned comparison also rejects negative type values. On this return the output vector is
  // left as it was.
  if (uint32_t(view.type) > uint32_t(EElementType::Flt64) || size == 0 || !RowsFit(view, size))
    return false;
  out.resize(std::size_t(view.width * view.height));
  uint16_t* o = out.data();
  switch (view.type) {
  case EElementType::Int8: ScaleRows<int8_t>(view, factor, o); break;
  case EElementType::UInt8: ScaleRows<uint8_t>(view, factor, o); break;
  case EElementType::Int16: ScaleRows<int16_t>(view, factor, o); break;
  case EElementType::UInt16: ScaleRows<uint16_t>(view, factor, o); break;
  case EElementType::Int32: ScaleRows<int32_t>(view, factor, o); break;
  case EElementType::UInt32: ScaleRows<uint32_t>(view, factor, o); break;
  case EElementType::Int64: ScaleRows<int64_t>(view, factor, o); break;
  case EElementType::UInt64: ScaleRows<uint64_t>(view, factor, o); break;
  case EElementType::Flt32: ScaleRows<float>(view, factor, o); break;
  case EElementType::Flt64: ScaleRows<double>(view, factor, o); break;
  default: return false;
  }
  return true;
}

bool ConvertImageToFloat(const TypedImageView& view, std::vector<float>& out)
{
  const uint64_t size = GetElementSize(view.type);
  if (uint32_t(view.type) > uint32_t(EElementType::Flt64) || size == 0 || !RowsFit(view, size))
    return false;
  out.resize(std::size_t(view.width * view.height));
  for (uint64_t r = 0; r < view.height; ++r) {
    const TypedPointer source{static_cast<uint8_t*>(view.data) + r * view.stride, view.type};
    const TypedPointer target{out.data() + r * view.width, EElementType::Flt32};
    // A refused conversion returns after the resize, so the vector may hold some converted rows;
    // the caller must not use it after false.
    if (!target.TryConvertFrom(source, uint32_t(view.width)))
      return false;
  }
  return true;
}

} // namespace qor::ir
