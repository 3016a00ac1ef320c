#include "core/pixels/ElementConvert.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cstring>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

namespace {

// Pairs whose conversion copies the bits.
template <class D, class S>
inline constexpr bool kIsBitCopy = std::is_same_v<D, S> ||
                                   (std::is_integral_v<D> && std::is_integral_v<S> && sizeof(D) == sizeof(S));

template <size_t Bytes>
using TBits =
    std::conditional_t<Bytes == 1, uint8_t,
                       std::conditional_t<Bytes == 2, uint16_t, std::conditional_t<Bytes == 4, uint32_t, uint64_t>>>;

// The reference order: element begin, then begin + 1, ..., each read before
// its own result is stored. Correct for any overlap of the two arrays.
template <class D, class S>
QOR_SIMD_INLINE void ConvertLoop(void* dst, const void* src, size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i)
    simd::StoreElement<D>(dst, i, ConvertElement<D>(simd::LoadElement<S>(src, i)));
}

// Disjoint arrays only. Two packed forms, chosen per pair by which the
// compiler serves better:
//
// - explicit vectors (simd::Convert): four vectors of the wider type per
//   step, joined in twos into vectors of the narrower type when the pair
//   narrows. Used
//   for the floating-point sources into floating point and into 16- and
//   32-bit integers (the processor's truncation is exactly the element
//   conversion's), and for 16- and 32-bit integers into Flt32;
// - blocks of 64 elements on non-overlapping (restrict) arrays, which the
//   compiler vectorises from the element conversion itself, with the
//   extension, narrowing and integer-to-float instructions of the target.
//   Used for every other pair.
//
// Either way the rest after the last whole step goes element by element.
template <class D, class S>
inline constexpr bool kUsesExplicitVectors = std::is_floating_point_v<S>
                                                 ? (std::is_floating_point_v<D> || sizeof(D) == 2 ||
                                                    std::is_same_v<D, int32_t>)
                                                 : (std::is_same_v<D, float> && (sizeof(S) == 2 || sizeof(S) == 4));

template <class Isa, class D, class S>
QOR_SIMD_INLINE void ConvertVectors(D* dst, const S* src, size_t count)
{
  constexpr size_t N = simd::kLanes<Isa::kBytes, D, S>;
  size_t i = 0;
  for (; i + 4 * N <= count; i += 4 * N) {
    const auto a = simd::Load<S, N>(src + i);
    const auto b = simd::Load<S, N>(src + i + N);
    const auto c = simd::Load<S, N>(src + i + 2 * N);
    const auto e = simd::Load<S, N>(src + i + 3 * N);
    if constexpr (sizeof(D) < sizeof(S)) {
      simd::Store<D, 2 * N>(dst + i, simd::ConvertPair<Isa, D, S, N>(a, b));
      simd::Store<D, 2 * N>(dst + i + 2 * N, simd::ConvertPair<Isa, D, S, N>(c, e));
    } else {
      simd::Store<D, N>(dst + i, simd::Convert<Isa, D, S, N>(a));
      simd::Store<D, N>(dst + i + N, simd::Convert<Isa, D, S, N>(b));
      simd::Store<D, N>(dst + i + 2 * N, simd::Convert<Isa, D, S, N>(c));
      simd::Store<D, N>(dst + i + 3 * N, simd::Convert<Isa, D, S, N>(e));
    }
  }
  ConvertLoop<D, S>(dst, src, i, count);
}

template <class D, class S>
QOR_SIMD_INLINE void ConvertBlocks(D* __restrict dst, const S* __restrict src, size_t count)
{
  constexpr size_t kBlock = 64;
  size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    auto* __restrict d = reinterpret_cast<unsigned char*>(dst + i);
    const auto* __restrict s = reinterpret_cast<const unsigned char*>(src + i);
    for (size_t j = 0; j < kBlock; ++j)
      simd::StoreElement<D>(d, j, ConvertElement<D>(simd::LoadElement<S>(s, j)));
  }
  ConvertLoop<D, S>(dst, src, i, count);
}

// Pairs without a packed instruction for their conversion (Flt32 and Flt64
// into UInt32 and Int64 through a 64-bit intermediate, Int64 into floating
// point) gain nothing from either form.
template <class D, class S>
inline constexpr bool kHasPackedPath =
    !(std::is_floating_point_v<S> && (std::is_same_v<D, uint32_t> || std::is_same_v<D, int64_t>)) &&
    !(std::is_same_v<S, int64_t> && std::is_floating_point_v<D>);

template <class Isa, class D, class S>
QOR_SIMD_INLINE void ConvertPacked(D* dst, const S* src, size_t count)
{
  if constexpr (kUsesExplicitVectors<D, S>)
    ConvertVectors<Isa>(dst, src, count);
  else
    ConvertBlocks(dst, src, count);
}

template <class D, class S>
QOR_FLATTEN void ConvertPackedSse2(D* __restrict dst, const S* __restrict src, size_t count)
{
  ConvertPacked<simd::SIsaSse2>(dst, src, count);
}

template <class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void ConvertPackedAvx2(D* __restrict dst, const S* __restrict src, size_t count)
{
  ConvertPacked<simd::SIsaAvx2>(dst, src, count);
}

constexpr bool HasConversionKernels(EElementType type)
{
  return ElementCode(type) <= ElementCode(EElementType::Flt64) && type != EElementType::UInt64;
}

} // namespace

// The kernel of one (destination, source) pair.
template <class D, class S>
void ConvertElements(D* dst, const S* src, uint32_t count)
{
  const size_t n = count;
  if (n == 0)
    return;
  const bool disjoint = simd::Disjoint(dst, n * sizeof(D), src, n * sizeof(S));
  if constexpr (kIsBitCopy<D, S>) {
    if (static_cast<const void*>(dst) == static_cast<const void*>(src))
      return; // every element would be copied onto itself
    if (disjoint && n * sizeof(S) >= 16) {
      std::memcpy(dst, src, n * sizeof(S));
      return;
    }
    // Copied as integers, so that no floating-point register touches a NaN.
    using B = TBits<sizeof(S)>;
    ConvertLoop<B, B>(dst, src, 0, n);
  } else {
    if constexpr (kHasPackedPath<D, S>) {
      if (disjoint) {
        switch (simd::GetLevel()) {
        case simd::ELevel::Avx2:
          ConvertPackedAvx2(dst, src, n);
          return;
        case simd::ELevel::Sse2:
          ConvertPackedSse2(dst, src, n);
          return;
        case simd::ELevel::None:
          break;
        }
      }
    }
    ConvertLoop<D, S>(dst, src, 0, n);
  }
}

bool TypedPointer::TryConvertFrom(const TypedPointer& source, uint32_t count) const
{
  if (!HasConversionKernels(type) || !HasConversionKernels(source.type))
    return false;
  VisitNumericElementType(type, [&](auto dstTag) {
    using D = typename decltype(dstTag)::type;
    VisitNumericElementType(source.type, [&](auto srcTag) {
      using S = typename decltype(srcTag)::type;
      if constexpr (!std::is_same_v<D, uint64_t> && !std::is_same_v<S, uint64_t>)
        ConvertElements<D, S>(static_cast<D*>(data), static_cast<const S*>(source.data), count);
    });
  });
  return true;
}

void TypedPointer::ConvertFrom(const TypedPointer& source, uint32_t count) const
{
  (void)TryConvertFrom(source, count);
}

} // namespace qor
