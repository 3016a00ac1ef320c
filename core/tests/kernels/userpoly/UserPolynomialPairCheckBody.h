/*
 * Generates random calls for one source and output type and holds three results against each
 * other: a plain loop over the reference formula, the kernel called directly, and the dispatcher
 * called with run-time element types. CheckPair builds the source, indices and ranges once per
 * count, then draws fresh models and starting output for each order and form. The three paths
 * start from equal copies of that output, because elements and flag bits that a call leaves alone
 * are compared too. A call the dispatcher must refuse has to leave values and flags as they were.
 * One generator runs through it all, so the inputs depend on the order of the draws.
 */
#pragma once

// The body of the pair check of UserPolynomialPairCheck.h, for the units in
// pairs/ only: each instantiates it for its source types.

#include "core/kernels/userpoly/UserPolynomialDispatch.h"
#include "core/kernels/userpoly/UserPolynomialKernel.h"

#include "core/tests/kernels/userpoly/UserPolynomialPairCheck.h"

#include <gtest/gtest.h>

namespace qor::test::userpolycheck {

using namespace qor::reduce;

// Works out the expected result in place: dst and flags come in with the starting contents, and
// whatever the rules leave unwritten keeps them.
template <class TOut, class TIn>
void Reference(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dst, std::vector<uint8_t>& flags)
{
  // With a single model an order below -2 ends the call before any write, so even a clamped form
  // leaves values and flags alone. By range, such an order only skips the value of its own pixels.
  if (!form.perRange && in.models[0].order < -2)
    return;
  for (uint32_t i = 0; i < in.count; ++i) {
    // Output and flags are counted by i, but source, ranges and offset map by the source position
    // k. With indices {4, 0}, output 0 takes src[4], ranges[4] and map[4].
    const size_t k = form.indexed ? in.indices[i] : i;
    const SModel& m = form.perRange ? in.models[in.ranges[k]] : in.models[0];
    if (m.order >= -2) {
      // A map form whose model has no map runs without an offset, whatever m.offset holds. A value
      // form uses m.offset even if the model also carries a map.
      const bool hasOffset = !form.offsetMap || !m.map.empty();
      const double offset = form.offsetMap ? (m.map.empty() ? 0.0 : m.map[k]) : m.offset;
      // The model is evaluated in double and rounded once to TOut on storing. The limit test below
      // then sees the stored value: as float, 16777217 is tested as 16777216.
      dst[i] = static_cast<TOut>(
          ReferencePolynomial(static_cast<double>(in.src[k]), m.Coeffs(), m.order, hasOffset, offset, m.scale));
    }
    // This stands outside the order test on purpose of the rule: by range, a pixel whose order is
    // below -2 still has its old value tested. With limits of -1 and 0 for both window and clamp,
    // an old -37.5 becomes -1 and a flag of 0x20 becomes 0x22.
    if (form.clamped)
      ReferenceLimits(dst[i], flags[i], m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh);
  }
}

// Maps the run-time form to one of the sixteen kernel calls. TOut and TIn are fixed here at
// compile time, and flags are passed to the clamped kernels only.
template <class TOut, class TIn>
void RunKernel(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dstVector,
               std::vector<uint8_t>& flagVector)
{
  TOut* dst = dstVector.data();
  uint8_t* flags = flagVector.data();
  const TIn* src = in.src.data();
  const uint32_t* idx = in.indices.data();
  const uint8_t* ri = in.ranges.data();
  const uint32_t n = in.count;
  if (!form.perRange) {
    const SModel& m = in.models[0];
    const double* c = m.Coeffs();
    if (!form.clamped && !form.indexed) {
      // The type of the offset argument picks the overload: a pointer for the map, a double for
      // the value. Map() is null for an empty map and still picks the map overload, so that kernel
      // also meets models without a map.
      if (form.offsetMap)
        ApplyPolynomial(dst, src, n, c, m.order, m.Map(), m.scale);
      else
        ApplyPolynomial(dst, src, n, c, m.order, m.offset, m.scale);
    } else if (!form.clamped) {
      if (form.offsetMap)
        ApplyPolynomialAt(dst, src, idx, n, c, m.order, m.Map(), m.scale);
      else
        ApplyPolynomialAt(dst, src, idx, n, c, m.order, m.offset, m.scale);
    } else if (!form.indexed) {
      if (form.offsetMap)
        ApplyPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                               m.Map(), m.scale);
      else
        ApplyPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                               m.offset, m.scale);
    } else {
      if (form.offsetMap)
        ApplyPolynomialClampedAt(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                                 m.Map(), m.scale);
      else
        ApplyPolynomialClampedAt(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh, m.clampLow, m.clampHigh, c, m.order,
                                 m.offset, m.scale);
    }
    return;
  }
  // The tables hold pointers into the vectors of in.models, so the models must stay unchanged
  // until the kernel returns. A range without a map or coefficients has a null entry.
  const SRangeTables t(in.models);
  if (!form.clamped && !form.indexed) {
    if (form.offsetMap)
      ApplyPolynomialByRange(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRange(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.offsets.data(), t.scales.data());
  } else if (!form.clamped) {
    if (form.offsetMap)
      ApplyPolynomialByRangeAt(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRangeAt(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(), t.offsets.data(),
                               t.scales.data());
  } else if (!form.indexed) {
    if (form.offsetMap)
      ApplyPolynomialByRangeClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(), t.clampLow.data(),
                                    t.clampHigh.data(), t.coeffs.data(), t.orders.data(), t.maps.data(),
                                    t.scales.data());
    else
      ApplyPolynomialByRangeClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(), t.clampLow.data(),
                                    t.clampHigh.data(), t.coeffs.data(), t.orders.data(), t.offsets.data(),
                                    t.scales.data());
  } else {
    if (form.offsetMap)
      ApplyPolynomialByRangeClampedAt(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                      t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(), t.orders.data(),
                                      t.maps.data(), t.scales.data());
    else
      ApplyPolynomialByRangeClampedAt(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                      t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(), t.orders.data(),
                                      t.offsets.data(), t.scales.data());
  }
}

// The same call through the dispatcher of the form.
template <class TOut, class TIn>
bool RunDispatcher(const SForm& form, const SInputs<TIn>& in, std::vector<TOut>& dstVector,
                   std::vector<uint8_t>& flagVector)
{
  // From here the types travel as run-time tags beside the pointers, so the dispatcher has to find
  // the pair itself. The cast below only lets the const source fit the same pointer type as the
  // destination.
  const TypedPointer dst{dstVector.data(), qor::kElementTypeOf<TOut>};
  const TypedPointer src{const_cast<TIn*>(in.src.data()), qor::kElementTypeOf<TIn>};
  uint8_t* flags = flagVector.data();
  const uint32_t* idx = in.indices.data();
  const uint8_t* ri = in.ranges.data();
  const uint32_t n = in.count;
  // Each branch returns, so the tests narrow the form step by step: once the plain form is gone,
  // not clamped means gather, and after that not indexed means clamped without indices.
  if (!form.perRange) {
    const SModel& m = in.models[0];
    const double* c = m.Coeffs();
    if (!form.clamped && !form.indexed)
      return form.offsetMap ? ConvertByPolynomial(dst, src, n, c, m.order, m.Map(), m.scale)
                            : ConvertByPolynomial(dst, src, n, c, m.order, m.offset, m.scale);
    if (!form.clamped)
      return form.offsetMap ? ConvertGatherByPolynomial(dst, src, idx, n, c, m.order, m.Map(), m.scale)
                            : ConvertGatherByPolynomial(dst, src, idx, n, c, m.order, m.offset, m.scale);
    if (!form.indexed)
      return form.offsetMap ? ConvertByPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow,
                                                         m.clampHigh, c, m.order, m.Map(), m.scale)
                            : ConvertByPolynomialClamped(dst, src, flags, n, m.rangeLow, m.rangeHigh, m.clampLow,
                                                         m.clampHigh, c, m.order, m.offset, m.scale);
    return form.offsetMap ? ConvertGatherByPolynomialClamped(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh,
                                                             m.clampLow, m.clampHigh, c, m.order, m.Map(), m.scale)
                          : ConvertGatherByPolynomialClamped(dst, src, flags, idx, n, m.rangeLow, m.rangeHigh,
                                                             m.clampLow, m.clampHigh, c, m.order, m.offset, m.scale);
  }
  const SRangeTables t(in.models);
  if (!form.clamped && !form.indexed)
    return form.offsetMap ? ConvertByRangePolynomial(dst, src, ri, n, t.coeffs.data(), t.orders.data(), t.maps.data(),
                                                     t.scales.data())
                          : ConvertByRangePolynomial(dst, src, ri, n, t.coeffs.data(), t.orders.data(),
                                                     t.offsets.data(), t.scales.data());
  if (!form.clamped)
    return form.offsetMap ? ConvertGatherByRangePolynomial(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(),
                                                           t.maps.data(), t.scales.data())
                          : ConvertGatherByRangePolynomial(dst, src, idx, ri, n, t.coeffs.data(), t.orders.data(),
                                                           t.offsets.data(), t.scales.data());
  if (!form.indexed)
    return form.offsetMap
               ? ConvertByRangePolynomialClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                 t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                 t.orders.data(), t.maps.data(), t.scales.data())
               : ConvertByRangePolynomialClamped(dst, src, flags, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                 t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                 t.orders.data(), t.offsets.data(), t.scales.data());
  return form.offsetMap
             ? ConvertGatherByRangePolynomialClamped(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                     t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                     t.orders.data(), t.maps.data(), t.scales.data())
             : ConvertGatherByRangePolynomialClamped(dst, src, flags, idx, ri, n, t.rangeLow.data(), t.rangeHigh.data(),
                                                     t.clampLow.data(), t.clampHigh.data(), t.coeffs.data(),
                                                     t.orders.data(), t.offsets.data(), t.scales.data());
}

// Whether the dispatcher must refuse: an order below -2 for one model, or
// for the range of a converted pixel.
template <class TIn>
bool OrderRefused(const SForm& form, const SInputs<TIn>& in)
{
  // The single model is judged even when count is 0, whereas by range an empty call has no pixel
  // that could cause a refusal.
  if (!form.perRange)
    return in.models[0].order < -2;
  // Only ranges reached by a converted pixel count. If range 5 has order -3 but no selected source
  // element lies in range 5, the call must go through.
  for (uint32_t i = 0; i < in.count; ++i)
    if (in.models[in.ranges[form.indexed ? in.indices[i] : i]].order < -2)
      return true;
  return false;
}

// The fields are indexed, perRange, clamped, offsetMap, and the rows cover all sixteen
// combinations. For example {true, false, true, true} is the form named "ClampedAt map".
constexpr SForm kForms[] = {
    {false, false, false, true}, {false, false, false, false}, {true, false, false, true}, {true, false, false, false},
    {false, false, true, true},  {false, false, true, false},  {true, false, true, true},  {true, false, true, false},
    {false, true, false, true},  {false, true, false, false},  {true, true, false, true},  {true, true, false, false},
    {false, true, true, true},   {false, true, true, false},   {true, true, true, true},   {true, true, true, false},
};

// Every form, kernel and dispatcher, against the reference for one pair.
template <class TOut, class TIn>
void CheckPair(std::mt19937_64& rng)
{
  const std::string pair = qor::test::TypeName<TOut>() + " <- " + qor::test::TypeName<TIn>();
  // Besides the empty call, these lengths give a loop working in blocks of 4 or 8 both whole
  // blocks (8, 16) and leftovers (9 and 33 leave one). Twelve counts, twelve orders and sixteen
  // forms make 2304 cases per pair.
  const uint32_t counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 33};
  for (const uint32_t count : counts) {
    SInputs<TIn> in;
    in.count = count;
    // Six elements more than are converted, so the source is never empty and indices can point
    // past count. For count 0 the positions run from 0 to 5.
    in.src = RandomCounts<TIn>(count + 6, rng);
    std::uniform_int_distribution<uint32_t> position(0, uint32_t(in.src.size() - 1));
    // Positions are drawn independently, so they may repeat and come in any order.
    for (uint32_t i = 0; i < count; ++i)
      in.indices.push_back(position(rng));
    // One range per source element, not per output, since the indexed forms look the range up at
    // the source position.
    for (size_t k = 0; k < in.src.size(); ++k)
      in.ranges.push_back(uint8_t(rng() % kRanges));
    for (int32_t order = -3; order <= 8; ++order)
      for (const SForm& form : kForms) {
        // About one case in five puts NaN, infinities, signed zeros or 1e300 into the models; by
        // range the choice holds for all eight.
        const bool special = rng() % 5 == 0;
        // Source, indices and ranges are reused for the whole count; only the models change from
        // case to case.
        in.models.clear();
        // By range the other slots get random orders from -3 to 8, so valid and refused orders mix
        // within one call.
        if (form.perRange) {
          for (size_t r = 0; r < kRanges; ++r)
            in.models.push_back(RandomModel<TOut>(int32_t(rng() % 12) - 3, in.src, rng, special));
          // Every order meets the first pixel.
          in.models[in.ranges[0]] = RandomModel<TOut>(order, in.src, rng, special);
        } else {
          in.models.push_back(RandomModel<TOut>(order, in.src, rng, special));
        }
        const std::string what =
            pair + " " + form.Name() + " order " + std::to_string(order) + " count " + std::to_string(count);
        // Random old contents make a skipped or surplus write visible, and they are the values
        // that the limit test sees where the order gives none.
        std::vector<TOut> before(count);
        for (TOut& v : before)
          v = static_cast<TOut>(std::uniform_real_distribution<double>(-500.0, 500.0)(rng));
        // Some flags start with 0x20 set, a bit the limit test does not use, so a kernel that
        // overwrites the flag instead of adding its bit fails.
        std::vector<uint8_t> flagsBefore(count);
        for (uint8_t& f : flagsBefore)
          f = uint8_t(rng() % 2 ? 0x20 : 0);

        std::vector<TOut> expected = before;
        std::vector<uint8_t> expectedFlags = flagsBefore;
        Reference(form, in, expected, expectedFlags);

        std::vector<TOut> dst = before;
        std::vector<uint8_t> flags = flagsBefore;
        // The kernel is also called with orders the dispatcher refuses; Reference says what it
        // must leave or limit then.
        RunKernel(form, in, dst, flags);
        ExpectSameValues(expected, dst, what);
        // A flag mismatch ends the check of this pair, while a value mismatch is reported and the
        // loop goes on.
        ASSERT_EQ(expectedFlags, flags) << what;

        // Back to the starting contents, otherwise the results of the direct call would hide a
        // dispatcher that writes nothing.
        dst = before;
        flags = flagsBefore;
        const bool refused = OrderRefused(form, in);
        EXPECT_EQ(!refused, RunDispatcher(form, in, dst, flags)) << what;
        // A refusal covers the whole call: pixels of valid ranges must stay unwritten too,
        // although the direct kernel converts them.
        ExpectSameValues(refused ? before : expected, dst, what + " dispatched");
        ASSERT_EQ(refused ? flagsBefore : expectedFlags, flags) << what << " dispatched";
      }
  }
}

template <class TIn>
void CheckPairsFrom(std::mt19937_64& rng)
{
  // Both pairs draw from the same generator, so the inputs of the double pair depend on how many
  // draws the float pair made.
  CheckPair<float, TIn>(rng);
  CheckPair<double, TIn>(rng);
}

} // namespace qor::test::userpolycheck
