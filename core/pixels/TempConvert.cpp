#include "core/pixels/TempConvert.h"

#include "core/base/StringUtils.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/pixels/TempFormula.h"

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

ETempType ParseTempType(const char* text)
{
  if (text == nullptr)
    return ETempType::Error;
  const ETempType scales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};
  for (ETempType scale : scales) {
    if (EqualsNoCase(text, GetTempTypeName(scale)))
      return scale;
  }
  return ETempType::Error;
}

const char* GetTempTypeName(ETempType type)
{
  switch (type) {
  case ETempType::Celsius:
    return "Celsius";
  case ETempType::Fahrenheit:
    return "Fahrenheit";
  case ETempType::Kelvin:
    return "Kelvin";
  case ETempType::Rankine:
    return "Rankine";
  default:
    return "Error";
  }
}

namespace {

using simd::TVec;

// A Flt32 source truncates into 8- and 16-bit destinations directly;
// every other pair passes the result through the source type.
template <class D, class S>
inline constexpr bool kTruncatesDirectly = std::is_same_v<S, float>&& std::is_integral_v<D> && sizeof(D) < 4;

template <class D, class S>
QOR_SIMD_INLINE D StoredResult(double r)
{
  if constexpr (kTruncatesDirectly<D, S>)
    return static_cast<D>(TruncI32(r));
  else
    return ConvertElement<D>(ConvertElement<S>(r));
}

template <class Isa, class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, N> StoredResult(TVec<double, N> r)
{
  if constexpr (kTruncatesDirectly<D, S>)
    return __builtin_convertvector(simd::TruncI32<Isa, double, N>(r), TVec<D, N>);
  else
    return simd::Convert<Isa, D, S, N>(simd::Convert<Isa, S, double, N>(r));
}

// Ascending element order, each element read before its own result is
// written: correct in place for equal element types.
template <ETempFormula F, class D, class S>
QOR_SIMD_INLINE void TempLoop(void* dst, const void* src, size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i) {
    const double x = ConvertElement<double>(simd::LoadElement<S>(src, i));
    simd::StoreElement<D>(dst, i, StoredResult<D, S>(ApplyTempFormula<F>(x)));
  }
}

template <class Isa, ETempFormula F, class D, class S>
QOR_SIMD_INLINE void TempPacked(D* dst, const S* src, size_t count)
{
  constexpr size_t N = Isa::kBytes / sizeof(double);
  size_t i = 0;
  for (; i + 2 * N <= count; i += 2 * N) {
    const auto a = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i));
    const auto b = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i + N));
    const auto ra = StoredResult<Isa, D, S, N>(ApplyTempFormula<F>(a));
    const auto rb = StoredResult<Isa, D, S, N>(ApplyTempFormula<F>(b));
    if constexpr (sizeof(D) < sizeof(double)) {
      // Narrower results fill one vector together.
      simd::Store<D, 2 * N>(dst + i, simd::Concat<Isa, D, N>(ra, rb));
    } else {
      simd::Store<D, N>(dst + i, ra);
      simd::Store<D, N>(dst + i + N, rb);
    }
  }
  TempLoop<F, D, S>(dst, src, i, count);
}

template <ETempFormula F, class D, class S>
QOR_FLATTEN void TempPackedSse2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaSse2, F>(dst, src, count);
}

template <ETempFormula F, class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void TempPackedAvx2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaAvx2, F>(dst, src, count);
}

// Disjoint arrays of at least 8 elements.
template <ETempFormula F, class D, class S>
void ConvertPacked(D* dst, const S* src, size_t count)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return TempPackedAvx2<F>(dst, src, count);
  case simd::ELevel::Sse2:
    return TempPackedSse2<F>(dst, src, count);
  case simd::ELevel::None:
    break;
  }
  TempLoop<F, D, S>(dst, src, 0, count);
}

// Temperature images are Flt32 or Flt64, so those four pairs get packed
// paths; the other pairs take the element loop, which keeps the code (and
// build time) of 81 kernels x 12 formulas in bounds.
template <class D, class S>
inline constexpr bool kHasPackedTemp = std::is_floating_point_v<D>&& std::is_floating_point_v<S>;

// One formula over the arrays: packed only for at least 8 elements on
// arrays that share no byte.
template <ETempFormula F, class D, class S>
void ConvertWith(D* dst, const S* src, size_t count)
{
  if constexpr (kHasPackedTemp<D, S>) {
    // In place on the very same elements is as safe as disjoint arrays: each
    // packed step reads its elements before it stores them.
    const bool samePlace = static_cast<const void*>(dst) == static_cast<const void*>(src);
    if (count >= 8 && (samePlace || simd::Disjoint(dst, count * sizeof(D), src, count * sizeof(S))))
      return ConvertPacked<F>(dst, src, count);
  }
  TempLoop<F, D, S>(dst, src, 0, count);
}

constexpr bool HasTempKernels(EElementType type)
{
  return ElementCode(type) <= ElementCode(EElementType::Flt64) && type != EElementType::UInt64;
}

} // namespace

// The kernel of one (destination, source) pair.
template <class D, class S>
void ConvertTempTypeArray(D* dst, const S* src, uint32_t count, ETempType from, ETempType to)
{
  if (from == to) {
    // Equal codes, scales or not: no arithmetic.
    if (static_cast<const void*>(dst) == static_cast<const void*>(src))
      return;
    TypedPointer{dst, kElementTypeOf<D>}.ConvertFrom(TypedPointer{const_cast<S*>(src), kElementTypeOf<S>}, count);
    return;
  }
  VisitTempFormula(from, to, [&](auto formula) { ConvertWith<decltype(formula)::value>(dst, src, size_t(count)); });
}

template <class T>
requires kIsNumericElement<T>
void ConvertTemperature(T* data, uint32_t count, ETempType from, ETempType to)
{
  VisitTempFormula(from, to, [&](auto formula) { ConvertWith<decltype(formula)::value>(data, data, size_t(count)); });
}

template void ConvertTemperature(int8_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint8_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int16_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint16_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int32_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint32_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(int64_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(uint64_t*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(float*, uint32_t, ETempType, ETempType);
template void ConvertTemperature(double*, uint32_t, ETempType, ETempType);

bool TypedPointer::TryConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const
{
  if (!HasTempKernels(type) || !HasTempKernels(source.type))
    return false;
  if (from != to && (!IsTempScale(from) || !IsTempScale(to)))
    return false;
  VisitNumericElementType(type, [&](auto dstTag) {
    using D = typename decltype(dstTag)::type;
    VisitNumericElementType(source.type, [&](auto srcTag) {
      using S = typename decltype(srcTag)::type;
      if constexpr (!std::is_same_v<D, uint64_t> && !std::is_same_v<S, uint64_t>)
        ConvertTempTypeArray<D, S>(static_cast<D*>(data), static_cast<const S*>(source.data), count, from, to);
    });
  });
  return true;
}

void TypedPointer::ConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const
{
  (void)TryConvertTempType(source, count, from, to);
}

} // namespace qor
