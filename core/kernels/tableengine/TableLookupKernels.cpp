#include "core/kernels/tableengine/TableEngineBody.h"

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using tableengine::FitsBlocks;

// A table entry into the destination: the plain element conversion, and the
// entry's own bits into a float destination (a NaN entry keeps its payload).
template <class D>
inline void StoreEntry(void* destination, size_t i, const float* entry)
{
  if constexpr (std::is_same_v<D, float>)
    simd::StoreElement<uint32_t>(destination, i, simd::LoadElement<uint32_t>(entry, 0));
  else
    simd::StoreElement<D>(destination, i, ConvertElement<D>(*entry));
}

// Each pixel is finished (source read, entry and flag stored) before the next
// source element is read, so a destination over the source array itself
// converts correctly when its element is no wider.
template <bool kFlags, class D, class S>
void LookupLoop(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
                size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i) {
    const uint16_t k = ClampCountToTableIndex(simd::LoadElement<S>(source, i));
    StoreEntry<D>(destination, i, table + k);
    if constexpr (kFlags)
      flags[i] = flagTable[k];
  }
}

// Eight pixels at a time with the processor's gathers; only for outputs that
// cannot change a source element before it is read.
template <bool kFlags, class D, class S>
QOR_SIMD_INLINE void LookupGathered(const float* table, const uint8_t* flagTable, D* destination, const S* source,
                                    uint8_t* flags, size_t n)
{
  using Isa = simd::SIsaAvx2;
  using tableengine::SAvx2Ops;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const auto k = tableengine::TableIndexInt32<Isa, S, 8>(source + i);
    simd::TVec<float, 8> entries;
    SAvx2Ops::Gather(table, k, entries);
    if constexpr (std::is_same_v<D, float>) {
      simd::Store<float, 8>(destination + i, entries);
    } else {
      // Every float is exact in double: the conversion of the widened entry
      // is the entry's own.
      const auto low = simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 0, 1, 2, 3));
      const auto high = simd::ToDouble<Isa, 4>(__builtin_shufflevector(entries, entries, 4, 5, 6, 7));
      tableengine::StorePair<Isa, D, 4>(destination + i, low, high);
    }
    if constexpr (kFlags)
      SAvx2Ops::GatherBytes(flagTable, k, flags + i);
  }
  LookupLoop<kFlags>(table, flagTable, destination, source, flags, i, n);
}

template <bool kFlags, class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void LookupAvx2(const float* table, const uint8_t* flagTable, D* destination,
                                            const S* source, uint8_t* flags, size_t n)
{
  LookupGathered<kFlags>(table, flagTable, destination, source, flags, n);
}

template <bool kFlags, class D, class S>
void LookupCounts(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
                  size_t n)
{
  if constexpr (tableengine::kHasInt32Index<S>) {
    if (simd::GetLevel() == simd::ELevel::Avx2 && FitsBlocks(destination, source, flags, n)) {
      LookupAvx2<kFlags>(table, flagTable, destination, source, flags, n);
      return;
    }
  }
  LookupLoop<kFlags>(table, flagTable, destination, source, flags, 0, n);
}

template <class D, class S>
void Lookup(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
            uint32_t count)
{
  if (count == 0)
    return;
  if (flags != nullptr)
    LookupCounts<true>(table, flagTable, destination, source, flags, count);
  else
    LookupCounts<false>(table, flagTable, destination, source, flags, count);
}

} // namespace

template <class TOut, class TIn>
void LookupScaledSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                        uint32_t count)
{
  Lookup(engine.signalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

template <class TOut, class TIn>
void LookupCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                           uint32_t count)
{
  Lookup(engine.correctedSignalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

#define QOR_INSTANTIATE(D, S)                                                                                          \
  template void LookupScaledSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);                      \
  template void LookupCorrectedSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);
QOR_TABLE_ENGINE_PAIRS(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

} // namespace qor::reduce
