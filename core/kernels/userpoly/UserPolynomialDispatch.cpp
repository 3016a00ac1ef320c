/*
 * Connects buffers whose element type is known only at run time to the polynomial kernels, which
 * are templates over concrete pointer types. A one-model call tests its single order code, while a
 * per-range call first scans the ranges its pixels use. Both then go through Dispatch, which turns
 * the two type codes into typed pointers and hands them to a lambda holding the remaining
 * arguments. Refusals come before the kernel runs, so a false result means the destination and
 * flags are untouched. No state is kept between calls.
 */
#include "core/kernels/userpoly/UserPolynomialDispatch.h"

#include "core/kernels/userpoly/UserPolynomial.h"
#include "core/kernels/userpoly/UserPolynomialKernel.h"

#include <array>
#include <type_traits>

namespace qor::reduce {

namespace {

// The gate for type pairs: the result must be a floating-point type, and the source must be
// numbered no higher than Flt64 and not be UInt64. The later casts rely on this answer, so it has
// to stay in step with the types that Dispatch can instantiate.
bool HasKernel(const TypedPointer& destination, const TypedPointer& source)
{
  const bool output = destination.type == EElementType::Flt32 || destination.type == EElementType::Flt64;
  // The comparison depends on how the element codes are numbered. A new type with a code at or
  // below Flt64 would be accepted here without further change.
  return output && ElementCode(source.type) <= ElementCode(EElementType::Flt64) && source.type != EElementType::UInt64;
}

// Calls kernel(dst, src) once with the typed data pointers of the pair's
// instance; false, without calling, for a pair that has none.
template <class F>
bool Dispatch(const TypedPointer& destination, const TypedPointer& source, F&& kernel)
{
  // Must come before the casts below, since the final else treats every destination that is not
  // Flt32 as double.
  if (!HasKernel(destination, source))
    return false;
  // Resolves the second type once the first is fixed, so one generic kernel lambda is instantiated
  // for each pair of output and source type. The lambdas capture by reference, which holds because
  // the call finishes before Dispatch returns.
  const auto withOutput = [&](auto* dst) {
    VisitNumericElementType(source.type, [&](auto tag) {
      using TIn = typename decltype(tag)::type;
      // A compile-time test, so that no kernel is instantiated for a uint64_t source. Without it
      // the template would be built for a type that HasKernel refuses at run time anyway.
      if constexpr (!std::is_same_v<TIn, uint64_t>)
        kernel(dst, static_cast<const TIn*>(source.data));
    });
  };
  if (destination.type == EElementType::Flt32)
    withOutput(static_cast<float*>(destination.data));
  else
    withOutput(static_cast<double*>(destination.data));
  // Reports that the pair was accepted, not that elements were converted: a count of 0 also gets
  // here.
  return true;
}

// Whether every range that a pixel of a per-range call belongs to has an
// order code that computes a value. Reads the range bytes of the converted
// positions (the listed ones with an index list) and each range's order
// once.
bool RangeOrdersValid(const uint8_t* rangeIndex, const uint32_t* indices, uint32_t count, const int32_t* order)
{
  // One slot for each value a uint8_t can take, so a range byte cannot index past the end.
  std::array<bool, 256> seen{};
  for (uint32_t i = 0; i < count; ++i) {
    // With indices {7, 7, 2}, rangeIndex[7] = 3 and rangeIndex[2] = 0, only order[3] and order[0]
    // are read. Entries of ranges that no listed pixel uses may therefore hold any code.
    const uint8_t r = rangeIndex[indices ? indices[i] : i];
    if (seen[r])
      continue;
    seen[r] = true;
    if (order[r] < kMinUserPolynomialOrder)
      return false;
  }
  // Also the answer for a count of 0, where neither the range bytes nor the orders are read.
  return true;
}

// Refuses the whole call if one used range has an order below -2. The range kernel by itself would
// skip such elements and leave their old content in place, giving a partly converted result.
template <class F>
bool DispatchByRange(const TypedPointer& destination, const TypedPointer& source, const uint8_t* rangeIndex,
                     const uint32_t* indices, uint32_t count, const int32_t* order, F&& kernel)
{
  // The type test comes first, so an unsupported pair is turned down without scanning the range
  // bytes. Dispatch repeats that cheap test for its direct callers.
  if (!HasKernel(destination, source) || !RangeOrdersValid(rangeIndex, indices, count, order))
    return false;
  return Dispatch(destination, source, kernel);
}

} // namespace

// The map is read only for orders -1 and -2, at each pixel's own position; a null map then takes
// nothing off.
bool ConvertByPolynomial(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                         const double* coeffs, int32_t order, const double* backgroundMap, double scale)
{
  // The short circuit keeps an order below -2 from reaching Dispatch. The kernel would return
  // silently for it, and the caller would be told true with nothing written.
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomial(dst, src, count, coeffs, order, backgroundMap, scale);
         });
}

// One offset for all pixels. With x = 110, background 10, c0 = 3, c1 = 2 and scale 0.5, order -1
// gives (100*2)*0.5 + 3 = 103, while order -2 gives (100*2 + 3)*0.5 = 101.5.
bool ConvertByPolynomial(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                         const double* coeffs, int32_t order, double background, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomial(dst, src, count, coeffs, order, background, scale);
         });
}

// The output is packed in list order while the source and map are addressed by frame position:
// with indices {5, 9}, dst[0] comes from src[5] and backgroundMap[5], dst[1] from src[9] and
// backgroundMap[9]. The destination must not overlap the source frame.
bool ConvertGatherByPolynomial(const TypedPointer& destination, const TypedPointer& source, const uint32_t* indices,
                               uint32_t count, const double* coeffs, int32_t order, const double* backgroundMap,
                               double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialAt(dst, src, indices, count, coeffs, order, backgroundMap, scale);
         });
}

bool ConvertGatherByPolynomial(const TypedPointer& destination, const TypedPointer& source, const uint32_t* indices,
                               uint32_t count, const double* coeffs, int32_t order, double background, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialAt(dst, src, indices, count, coeffs, order, background, scale);
         });
}

// Limits are tested on the value after rounding to the destination type, and the window decides
// first. With window 0 to 100 and clamp 5 to 90, 95 stays unflagged although it exceeds 90,
// whereas 120 becomes 90 with flag 4 and 0 becomes 5 with flag 2.
bool ConvertByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                uint32_t count, double windowLo, double windowHi, double clampLo, double clampHi,
                                const double* coeffs, int32_t order, const double* backgroundMap, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialClamped(dst, src, flags, count, windowLo, windowHi, clampLo, clampHi, coeffs, order,
                                  backgroundMap, scale);
         });
}

bool ConvertByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                uint32_t count, double windowLo, double windowHi, double clampLo, double clampHi,
                                const double* coeffs, int32_t order, double background, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialClamped(dst, src, flags, count, windowLo, windowHi, clampLo, clampHi, coeffs, order,
                                  background, scale);
         });
}

// Flags follow the packed output, not the frame: flags[i] belongs to dst[i], whose count was read
// at indices[i].
bool ConvertGatherByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                      const uint32_t* indices, uint32_t count, double windowLo, double windowHi,
                                      double clampLo, double clampHi, const double* coeffs, int32_t order,
                                      const double* backgroundMap, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialClampedAt(dst, src, flags, indices, count, windowLo, windowHi, clampLo, clampHi, coeffs,
                                    order, backgroundMap, scale);
         });
}

bool ConvertGatherByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                      const uint32_t* indices, uint32_t count, double windowLo, double windowHi,
                                      double clampLo, double clampHi, const double* coeffs, int32_t order,
                                      double background, double scale)
{
  return order >= kMinUserPolynomialOrder && Dispatch(destination, source, [&](auto* dst, auto* src) {
           ApplyPolynomialClampedAt(dst, src, flags, indices, count, windowLo, windowHi, clampLo, clampHi, coeffs,
                                    order, background, scale);
         });
}

// Coefficients, order, map and scale are arrays indexed by the pixel's range byte, so each must
// reach the highest range in use. A null map for one range means no offset for that range alone.
bool ConvertByRangePolynomial(const TypedPointer& destination, const TypedPointer& source, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffs, const int32_t* order,
                              const double* const* backgroundMap, const double* scale)
{
  // The null index list makes the order scan read range bytes 0 to count - 1, the same positions
  // the kernel converts.
  return DispatchByRange(destination, source, rangeIndex, nullptr, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRange(dst, src, rangeIndex, count, coeffs, order, backgroundMap, scale);
  });
}

bool ConvertByRangePolynomial(const TypedPointer& destination, const TypedPointer& source, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffs, const int32_t* order,
                              const double* background, const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, nullptr, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRange(dst, src, rangeIndex, count, coeffs, order, background, scale);
  });
}

// The range byte is looked up at the listed frame position, as the source count is, so rangeIndex
// covers the frame rather than the list.
bool ConvertGatherByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                    const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                    const double* const* coeffs, const int32_t* order,
                                    const double* const* backgroundMap, const double* scale)
{
  // Passing the same index list to the scan and to the kernel matters: checking other positions
  // could miss a range the kernel then meets.
  return DispatchByRange(destination, source, rangeIndex, indices, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeAt(dst, src, indices, rangeIndex, count, coeffs, order, backgroundMap, scale);
  });
}

bool ConvertGatherByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                    const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                    const double* const* coeffs, const int32_t* order, const double* background,
                                    const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, indices, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeAt(dst, src, indices, rangeIndex, count, coeffs, order, background, scale);
  });
}

// Window and clamp bounds are per-range arrays too, picked by the same range byte as the model.
// The flags pointer must be real here, because the range kernel offsets it without a null test.
bool ConvertByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                     const uint8_t* rangeIndex, uint32_t count, const double* windowLo,
                                     const double* windowHi, const double* clampLo, const double* clampHi,
                                     const double* const* coeffs, const int32_t* order, const double* background,
                                     const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, nullptr, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeClamped(dst, src, flags, rangeIndex, count, windowLo, windowHi, clampLo, clampHi, coeffs,
                                  order, background, scale);
  });
}

bool ConvertByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                     const uint8_t* rangeIndex, uint32_t count, const double* windowLo,
                                     const double* windowHi, const double* clampLo, const double* clampHi,
                                     const double* const* coeffs, const int32_t* order,
                                     const double* const* backgroundMap, const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, nullptr, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeClamped(dst, src, flags, rangeIndex, count, windowLo, windowHi, clampLo, clampHi, coeffs,
                                  order, backgroundMap, scale);
  });
}

// Combines both addressings: dst and flags advance with the list, while the range byte and the
// count come from the listed position. The background is one value per range, not per pixel.
bool ConvertGatherByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                           const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                           const double* windowLo, const double* windowHi, const double* clampLo,
                                           const double* clampHi, const double* const* coeffs, const int32_t* order,
                                           const double* background, const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, indices, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeClampedAt(dst, src, flags, indices, rangeIndex, count, windowLo, windowHi, clampLo, clampHi,
                                    coeffs, order, background, scale);
  });
}

// Here the offset takes two lookups, first the map of the pixel's range, then the entry at its
// frame position.
bool ConvertGatherByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source, uint8_t* flags,
                                           const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                           const double* windowLo, const double* windowHi, const double* clampLo,
                                           const double* clampHi, const double* const* coeffs, const int32_t* order,
                                           const double* const* backgroundMap, const double* scale)
{
  return DispatchByRange(destination, source, rangeIndex, indices, count, order, [&](auto* dst, auto* src) {
    ApplyPolynomialByRangeClampedAt(dst, src, flags, indices, rangeIndex, count, windowLo, windowHi, clampLo, clampHi,
                                    coeffs, order, backgroundMap, scale);
  });
}

} // namespace qor::reduce
