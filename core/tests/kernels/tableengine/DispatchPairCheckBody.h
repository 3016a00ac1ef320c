/*
 * Runs one operation twice on the same 37 source values, once through the typed kernels and once
 * through the runtime-typed dispatch, and demands identical bytes. CheckPairsInto walks the source
 * types for one destination type D and hands each to CheckPair, which draws the source, fills both
 * pairs of buffers alike and calls Direct, then Dispatch. The pairs draw from one generator, so
 * the values a pair sees depend on the pairs run before it.
 */
#pragma once

// The body of the pair check of DispatchPairCheck.h, for the units in pairs/
// only: each instantiates it for its destination types.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/DispatchPairCheck.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace qor::test::dispatchcheck {

// Mirrors Dispatch case by case with the same arguments, so a new EOp needs its case in both. D
// and S pick the kernel here, where Dispatch has only the element tags to go by.
template <class D, class S>
void Direct(EOp op, const SArgs& a, D* out, const S* in, uint8_t* flags, uint32_t n)
{
  using namespace qor::reduce;
  const auto& [one, all, range, index, map, tempType] = a;
  switch (op) {
  case EOp::Signal:
    return ConvertToScaledSignal(one, out, in, flags, n);
  case EOp::SignalMultiRange:
    return ConvertToScaledSignalRangeMap(all, out, in, range, flags, n);
  case EOp::SignalIndexed:
    return ConvertToScaledSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EOp::SignalByTable:
    return LookupScaledSignal(one, out, in, flags, n);
  case EOp::Corrected:
    return ConvertToCorrectedSignal(one, out, in, flags, n);
  case EOp::CorrectedMultiRange:
    return ConvertToCorrectedSignalRangeMap(all, out, in, range, flags, n);
  case EOp::CorrectedIndexed:
    return ConvertToCorrectedSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EOp::CorrectedByTable:
    return LookupCorrectedSignal(one, out, in, flags, n);
  case EOp::Temperature:
    return CountsToTemperature(one, out, in, flags, n, tempType);
  case EOp::TemperatureMultiRange:
    return CountsToTemperatureByRange(all, out, in, range, flags, n, tempType);
  case EOp::TemperatureIndexed:
    return CountsToTemperatureByMap(all, out, in, index, map, flags, n, tempType);
  case EOp::TemperatureByTable:
    return LookupTemperature(one, out, in, flags, n, tempType);
  }
}

// Sources whose values read differently in every type: edge values mixed
// with counts of the table's range.
template <class S>
std::vector<S> Sources(std::mt19937_64& rng)
{
  std::vector<S> values = EdgeValues<S>(kCount, rng);
  // Positions 0, 3, 6 and so on take a count below 16000; a narrow integer keeps only its low
  // bits, so 300 becomes 44 in an unsigned byte.
  for (size_t i = 0; i < values.size(); i += 3)
    values[i] = S(rng() % 16000);
  return values;
}

template <class D, class S>
void CheckPair(EOp op, const SFrames& f, std::mt19937_64& rng)
{
  SCOPED_TRACE(TypeName<D>() + " <- " + TypeName<S>());
  const std::vector<S> source = Sources<S>(rng);
  std::vector<D> expected(kCount + 1), got(kCount + 1);
  std::vector<uint8_t> expectedFlags(kCount + 1, 0xEE), flags(kCount + 1, 0xEE);
  // Both buffers start with the same bytes, so the comparison can cover the extra element too: a
  // write there by one side alone breaks its 0x5A pattern.
  std::memset(static_cast<void*>(expected.data()), 0x5A, expected.size() * sizeof(D));
  std::memset(static_cast<void*>(got.data()), 0x5A, got.size() * sizeof(D));
  Direct(op, SArgs(f), expected.data(), source.data(), expectedFlags.data(), kCount);
  Dispatch(op, f, TypedPointer{got.data(), qor::kElementTypeOf<D>},
           TypedPointer{const_cast<S*>(source.data()), qor::kElementTypeOf<S>}, flags.data(), kCount);
  // Comparing bytes rather than values lets identical NaNs match and tells 0.0 from -0.0.
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(D)), 0);
  EXPECT_EQ(flags, expectedFlags); // the byte past the run untouched in both
}

template <class D>
void CheckPairsInto(EOp op, const SFrames& f, std::mt19937_64& rng)
{
  ForEachType<TNumericTypes>([&](auto s) { CheckPair<D, typename decltype(s)::type>(op, f, rng); });
}

} // namespace qor::test::dispatchcheck
