#pragma once

// The table lookups' templates (TableEngineKernels.h) and
// QOR_TABLE_LOOKUP_KERNELS(D, S), their explicit instantiations for one
// pair, for the units in lookup/ only: each instantiates the pairs of one
// destination type, so that the hundred pairs compile in parallel (in one
// unit they took minutes at -O2).

#include "core/kernels/lookup/LookupKernels.h"
#include "core/kernels/tableengine/TableEngineBody.h"

namespace qor::reduce {

namespace tablelookup {

using tableengine::FitsBlocks;

// How a table entry becomes the destination's value. Store writes element
// i from the entry; Lanes gives the eight destination elements of eight
// entries, with the same results.

// The entry itself: the plain element conversion, and the entry's own bits
// into a float destination (a NaN entry keeps its payload).
struct SEntryAsIs
{
  template <class D>
  static void Store(void* destination, size_t i, const float* entry)
  {
    if constexpr (std::is_same_v<D, float>)
      simd::StoreElement<uint32_t>(destination, i, simd::LoadElement<uint32_t>(entry, 0));
    else
      simd::StoreElement<D>(destination, i, ConvertElement<D>(*entry));
  }

  template <class Isa, class D>
  QOR_SIMD_INLINE static simd::TVec<D, 8> Lanes(simd::TVec<float, 8> entries)
  {
    if constexpr (std::is_same_v<D, float>) {
      return entries;
    } else {
      // Every float is exact in double: the conversion of the widened entry
      // is the entry's own.
      const auto low = simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 0, 1, 2, 3));
      const auto high = simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 4, 5, 6, 7));
      return tableengine::PairLanes<Isa, D, 4>(low, high);
    }
  }
};

// A Celsius entry t in another scale, in double precision, each operation
// rounded on its own: Fahrenheit t * 1.8 + 32, Kelvin t + 273.15, Rankine
// (t + 273.15) * 1.8. Destinations of 8 and 16 bits take the conversion of
// that value; every other one (double included) that of the value rounded
// to single precision first.
template <ETempType kScale>
struct SScaledEntry
{
  // V is double or a vector of doubles.
  template <class V>
  QOR_SIMD_INLINE static V Scale(V t)
  {
    if constexpr (kScale == ETempType::Fahrenheit)
      return t * 1.8 + 32.0;
    else if constexpr (kScale == ETempType::Rankine)
      return (t + 273.15) * 1.8;
    else
      return t + 273.15;
  }

  template <class D>
  static void Store(void* destination, size_t i, const float* entry)
  {
    const double v = Scale(static_cast<double>(*entry));
    if constexpr (sizeof(D) <= 2)
      simd::StoreElement<D>(destination, i, ConvertElement<D>(v));
    else
      simd::StoreElement<D>(destination, i, ConvertElement<D>(static_cast<float>(v)));
  }

  template <class Isa, size_t N>
  QOR_SIMD_INLINE static simd::TVec<double, N> SingleLanes(simd::TVec<double, N> v)
  {
    return simd::ToDouble<Isa, N>(__builtin_convertvector(v, simd::TVec<float, N>));
  }

  template <class Isa, class D>
  QOR_SIMD_INLINE static simd::TVec<D, 8> Lanes(simd::TVec<float, 8> entries)
  {
    auto low = Scale(simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 0, 1, 2, 3)));
    auto high = Scale(simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 4, 5, 6, 7)));
    if constexpr (sizeof(D) > 2) {
      low = SingleLanes<Isa, 4>(low);
      high = SingleLanes<Isa, 4>(high);
    }
    return tableengine::PairLanes<Isa, D, 4>(low, high);
  }
};

// Each pixel is finished (source read, entry and flag stored) before the next
// source element is read, so a destination over the source array itself
// converts correctly when its element is no wider.
template <class Entry, bool kFlags, class D, class S>
void LookupLoop(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
                size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i) {
    const uint16_t k = ClampCountToTableIndex(simd::LoadElement<S>(source, i));
    Entry::template Store<D>(destination, i, table + k);
    if constexpr (kFlags)
      flags[i] = flagTable[k];
  }
}

// Eight pixels at a time with the processor's gathers; only for outputs that
// cannot change a source element before it is read. Plain stores: streaming
// stores beside the gathers stalled whole cores on large outputs.
template <class Entry, bool kFlags, class D, class S>
QOR_SIMD_INLINE void LookupGathered(const float* table, const uint8_t* flagTable, D* destination, const S* source,
                                    uint8_t* flags, size_t n)
{
  using Isa = simd::SIsaAvx2;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const auto k = tableengine::TableIndexInt32<Isa, S, 8>(source + i);
    simd::TVec<float, 8> entries;
    Isa::Gather(table, k, entries);
    simd::Store<D, 8>(destination + i, Entry::template Lanes<Isa, D>(entries));
    if constexpr (kFlags) {
      simd::TVec<uint8_t, 8> bytes;
      Isa::GatherBytes(flagTable, k, bytes);
      simd::Store<uint8_t, 8>(flags + i, bytes);
    }
  }
  LookupLoop<Entry, kFlags>(table, flagTable, destination, source, flags, i, n);
}

template <class Entry, bool kFlags, class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void LookupAvx2(const float* table, const uint8_t* flagTable, D* destination,
                                            const S* source, uint8_t* flags, size_t n)
{
  LookupGathered<Entry, kFlags>(table, flagTable, destination, source, flags, n);
}

// The gathers where the level allows them and they measure faster than the
// element loop here (the lookup kernels' choice).
template <class Entry, bool kFlags, class D, class S>
void LookupCounts(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
                  size_t n)
{
  if constexpr (tableengine::kHasInt32Index<S>) {
    if (simd::GetLevel() == simd::ELevel::Avx2 && PackedGathersChosen() &&
        FitsBlocks(destination, source, flags, n)) {
      LookupAvx2<Entry, kFlags>(table, flagTable, destination, source, flags, n);
      return;
    }
  }
  LookupLoop<Entry, kFlags>(table, flagTable, destination, source, flags, 0, n);
}

template <class Entry = SEntryAsIs, class D, class S>
void Lookup(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
            uint32_t count)
{
  if (count == 0)
    return;
  if (flags != nullptr)
    LookupCounts<Entry, true>(table, flagTable, destination, source, flags, count);
  else
    LookupCounts<Entry, false>(table, flagTable, destination, source, flags, count);
}

} // namespace tablelookup

template <class TOut, class TIn>
void LookupScaledSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                        uint32_t count)
{
  tablelookup::Lookup(engine.signalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

template <class TOut, class TIn>
void LookupCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                           uint32_t count)
{
  tablelookup::Lookup(engine.correctedSignalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

template <class TOut, class TIn>
void LookupTemperature(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                       uint32_t count, ETempType tempType)
{
  const float* table = engine.temperatureTable.data();
  const uint8_t* flagTable = engine.flagTable.data();
  switch (tempType) {
  case ETempType::Celsius:
    return tablelookup::Lookup<tablelookup::SEntryAsIs>(table, flagTable, destination, source, flags, count);
  case ETempType::Fahrenheit:
    return tablelookup::Lookup<tablelookup::SScaledEntry<ETempType::Fahrenheit>>(table, flagTable, destination, source,
                                                                                 flags, count);
  case ETempType::Rankine:
    return tablelookup::Lookup<tablelookup::SScaledEntry<ETempType::Rankine>>(table, flagTable, destination, source,
                                                                              flags, count);
  default:
    return tablelookup::Lookup<tablelookup::SScaledEntry<ETempType::Kelvin>>(table, flagTable, destination, source,
                                                                             flags, count);
  }
}

#define QOR_TABLE_LOOKUP_KERNELS(D, S)                                                                                 \
  template void LookupScaledSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);                      \
  template void LookupCorrectedSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);                   \
  template void LookupTemperature<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t, ETempType);

} // namespace qor::reduce
