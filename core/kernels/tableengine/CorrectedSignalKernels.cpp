#include "core/kernels/tableengine/TableEngineBody.h"

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

using tableengine::ConvertCounts;
using tableengine::SCorrectedStage;
using tableengine::SIndexedEngines;
using tableengine::SOneEngine;
using tableengine::SRangeMapEngines;

template <class TOut, class TIn>
void ConvertToCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                              uint32_t count)
{
  ConvertCounts(SCorrectedStage{}, SOneEngine{engine}, destination, source, flags, count);
}

template <class TOut, class TIn>
void ConvertToCorrectedSignalRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                      const uint8_t* rangeMap, uint8_t* flags, uint32_t count)
{
  ConvertCounts(SCorrectedStage{}, SRangeMapEngines{engines, rangeMap}, destination, source, flags, count);
}

template <class TOut, class TIn>
void ConvertToCorrectedSignalIndexedRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                             const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                             uint32_t count)
{
  ConvertCounts(SCorrectedStage{}, SIndexedEngines{engines, pixelIndex, rangeMap}, destination, source, flags, count);
}

#define QOR_INSTANTIATE(D, S)                                                                                          \
  template void ConvertToCorrectedSignal<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t);                \
  template void ConvertToCorrectedSignalRangeMap<D, S>(const COstrelEngine*, D*, const S*, const uint8_t*, uint8_t*,   \
                                                       uint32_t);                                                      \
  template void ConvertToCorrectedSignalIndexedRangeMap<D, S>(const COstrelEngine*, D*, const S*, const uint32_t*,     \
                                                              const uint8_t*, uint8_t*, uint32_t);
QOR_TABLE_ENGINE_PAIRS(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

} // namespace qor::reduce
