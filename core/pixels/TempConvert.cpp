#include "core/pixels/TempConvert.h"

#include "core/base/StringUtils.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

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

enum class EFormula
{
  CelsiusToFahrenheit,
  CelsiusToKelvin,
  CelsiusToRankine,
  FahrenheitToCelsius,
  FahrenheitToKelvin,
  FahrenheitToRankine,
  KelvinToCelsius,
  KelvinToFahrenheit,
  KelvinToRankine,
  RankineToCelsius,
  RankineToFahrenheit,
  RankineToKelvin,
};

constexpr double kScale = 1.8;
constexpr double kFreezing = 32.0;
constexpr double kKelvinOffset = 273.15;
constexpr double kRankineOffset = 459.67;

// The formula on a double or on a vector of doubles, one rounded operation
// at a time in the order written (the build forbids contraction into fused
// multiply-adds).
template <EFormula F, class T>
QOR_SIMD_INLINE T Apply(T x)
{
  switch (F) {
  case EFormula::CelsiusToFahrenheit:
    return x * kScale + kFreezing;
  case EFormula::CelsiusToKelvin:
    return x + kKelvinOffset;
  case EFormula::CelsiusToRankine:
    return (x + kKelvinOffset) * kScale;
  case EFormula::FahrenheitToCelsius:
    return (x - kFreezing) / kScale;
  case EFormula::FahrenheitToKelvin:
    return (x + kRankineOffset) / kScale;
  case EFormula::FahrenheitToRankine:
    return x + kRankineOffset;
  case EFormula::KelvinToCelsius:
    return x - kKelvinOffset;
  case EFormula::KelvinToFahrenheit:
    return x * kScale - kRankineOffset;
  case EFormula::KelvinToRankine:
    return x * kScale;
  case EFormula::RankineToCelsius:
    return x / kScale - kKelvinOffset;
  case EFormula::RankineToFahrenheit:
    return x - kRankineOffset;
  case EFormula::RankineToKelvin:
    return x / kScale;
  }
  return x;
}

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
template <EFormula F, class D, class S>
QOR_SIMD_INLINE void TempLoop(void* dst, const void* src, size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i) {
    const double x = ConvertElement<double>(simd::LoadElement<S>(src, i));
    simd::StoreElement<D>(dst, i, StoredResult<D, S>(Apply<F>(x)));
  }
}

template <class Isa, EFormula F, class D, class S>
QOR_SIMD_INLINE void TempPacked(D* dst, const S* src, size_t count)
{
  constexpr size_t N = Isa::kBytes / sizeof(double);
  size_t i = 0;
  for (; i + 2 * N <= count; i += 2 * N) {
    const auto a = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i));
    const auto b = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i + N));
    const auto ra = StoredResult<Isa, D, S, N>(Apply<F>(a));
    const auto rb = StoredResult<Isa, D, S, N>(Apply<F>(b));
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

template <EFormula F, class D, class S>
QOR_FLATTEN void TempPackedSse2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaSse2, F>(dst, src, count);
}

template <EFormula F, class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void TempPackedAvx2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaAvx2, F>(dst, src, count);
}

// Disjoint arrays of at least 8 elements.
template <EFormula F, class D, class S>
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
template <EFormula F, class D, class S>
void ConvertWith(D* dst, const S* src, size_t count)
{
  if constexpr (kHasPackedTemp<D, S>) {
    if (count >= 8 && simd::Disjoint(dst, count * sizeof(D), src, count * sizeof(S)))
      return ConvertPacked<F>(dst, src, count);
  }
  TempLoop<F, D, S>(dst, src, 0, count);
}

constexpr bool HasTempKernels(EElementType type)
{
  return ElementCode(type) <= ElementCode(EElementType::Flt64) && type != EElementType::UInt64;
}

constexpr bool IsScale(ETempType type)
{
  return static_cast<uint32_t>(type) <= static_cast<uint32_t>(ETempType::Rankine);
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
  if (!IsScale(from) || !IsScale(to))
    return;
  const size_t n = count;
  using T = ETempType;
  switch (int(from) * 4 + int(to)) {
  case int(T::Celsius) * 4 + int(T::Fahrenheit):
    return ConvertWith<EFormula::CelsiusToFahrenheit>(dst, src, n);
  case int(T::Celsius) * 4 + int(T::Kelvin):
    return ConvertWith<EFormula::CelsiusToKelvin>(dst, src, n);
  case int(T::Celsius) * 4 + int(T::Rankine):
    return ConvertWith<EFormula::CelsiusToRankine>(dst, src, n);
  case int(T::Fahrenheit) * 4 + int(T::Celsius):
    return ConvertWith<EFormula::FahrenheitToCelsius>(dst, src, n);
  case int(T::Fahrenheit) * 4 + int(T::Kelvin):
    return ConvertWith<EFormula::FahrenheitToKelvin>(dst, src, n);
  case int(T::Fahrenheit) * 4 + int(T::Rankine):
    return ConvertWith<EFormula::FahrenheitToRankine>(dst, src, n);
  case int(T::Kelvin) * 4 + int(T::Celsius):
    return ConvertWith<EFormula::KelvinToCelsius>(dst, src, n);
  case int(T::Kelvin) * 4 + int(T::Fahrenheit):
    return ConvertWith<EFormula::KelvinToFahrenheit>(dst, src, n);
  case int(T::Kelvin) * 4 + int(T::Rankine):
    return ConvertWith<EFormula::KelvinToRankine>(dst, src, n);
  case int(T::Rankine) * 4 + int(T::Celsius):
    return ConvertWith<EFormula::RankineToCelsius>(dst, src, n);
  case int(T::Rankine) * 4 + int(T::Fahrenheit):
    return ConvertWith<EFormula::RankineToFahrenheit>(dst, src, n);
  case int(T::Rankine) * 4 + int(T::Kelvin):
    return ConvertWith<EFormula::RankineToKelvin>(dst, src, n);
  default:
    return;
  }
}

bool TypedPointer::TryConvertTempType(const TypedPointer& source, uint32_t count, ETempType from, ETempType to) const
{
  if (!HasTempKernels(type) || !HasTempKernels(source.type))
    return false;
  if (from != to && (!IsScale(from) || !IsScale(to)))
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
