/*
 * Converts raw counts to temperatures through one shared routine, ConvertCounts, which the three
 * entry points call with the same kind of temperature stage but a different way of supplying the
 * engine. The stage carries the requested ETempType; the engine argument wraps either a single
 * engine or an array of engines together with the index arrays that go with it. The closing macro
 * instantiates all three for each destination and source pair of the list.
 */
#include "core/kernels/tableengine/TableEngineBody.h"

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

using tableengine::ConvertCounts;
using tableengine::SIndexedEngines;
using tableengine::SOneEngine;
using tableengine::SRangeMapEngines;
using tableengine::STemperatureStage;

template <class TOut, class TIn>
void CountsToTemperature(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                         uint32_t count, ETempType tempType)
{
  ConvertCounts(STemperatureStage{tempType}, SOneEngine{engine}, destination, source, flags, count);
}

template <class TOut, class TIn>
void CountsToTemperatureByRange(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                const uint8_t* rangeIndex, uint8_t* flags, uint32_t count, ETempType tempType)
{
  ConvertCounts(STemperatureStage{tempType}, SRangeMapEngines{engines, rangeIndex}, destination, source, flags, count);
}

template <class TOut, class TIn>
void CountsToTemperatureByMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                              const uint32_t* pixelMap, const uint8_t* mapTable, uint8_t* flags, uint32_t count,
                              ETempType tempType)
{
  ConvertCounts(STemperatureStage{tempType}, SIndexedEngines{engines, pixelMap, mapTable}, destination, source, flags,
                count);
}

// The template bodies live in this unit, so a pair absent from QOR_TABLE_ENGINE_PAIRS gets no
// instantiation here. A changed parameter list above has to be repeated in this macro, or the
// instantiation no longer matches a template.
#define QOR_INSTANTIATE(D, S)                                                                                          \
  template void CountsToTemperature<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t, ETempType);          \
  template void CountsToTemperatureByRange<D, S>(const COstrelEngine*, D*, const S*, const uint8_t*, uint8_t*,         \
                                                 uint32_t, ETempType);                                                 \
  template void CountsToTemperatureByMap<D, S>(const COstrelEngine*, D*, const S*, const uint32_t*, const uint8_t*,    \
                                               uint8_t*, uint32_t, ETempType);
QOR_TABLE_ENGINE_PAIRS(QOR_INSTANTIATE)
#undef QOR_INSTANTIATE

} // namespace qor::reduce
