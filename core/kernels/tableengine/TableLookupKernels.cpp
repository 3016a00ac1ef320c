#include "core/kernels/tableengine/TableEngineBody.h"

namespace qor::reduce {

namespace {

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
void LookupLoop(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    const uint16_t k = ClampCountToTableIndex(simd::LoadElement<S>(source, i));
    StoreEntry<D>(destination, i, table + k);
    if constexpr (kFlags)
      flags[i] = flagTable[k];
  }
}

template <class D, class S>
void LookupCounts(const float* table, const uint8_t* flagTable, D* destination, const S* source, uint8_t* flags,
                  uint32_t count)
{
  if (flags != nullptr)
    LookupLoop<true>(table, flagTable, destination, source, flags, count);
  else
    LookupLoop<false>(table, flagTable, destination, source, flags, count);
}

} // namespace

template <class TOut, class TIn>
void LookupScaledSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                        uint32_t count)
{
  LookupCounts(engine.signalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

template <class TOut, class TIn>
void LookupCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                           uint32_t count)
{
  LookupCounts(engine.correctedSignalTable.data(), engine.flagTable.data(), destination, source, flags, count);
}

#define QOR_INSTANTIATE(D, S)                                                                                          \
  template void LookupScaledSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);                      \
  template void LookupCorrectedSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);
QOR_TABLE_ENGINE_PAIRS(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

} // namespace qor::reduce
