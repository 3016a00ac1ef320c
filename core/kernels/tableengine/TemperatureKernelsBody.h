#pragma once

// The temperature kernels' templates (TableEngineKernels.h) and
// QOR_TEMPERATURE_KERNELS(D, S), their explicit instantiations for one pair,
// for the units in temperature/ only: each instantiates the pairs of one
// destination type, so that the hundred pairs compile in parallel (in one
// unit they took minutes at -O2).

#include "core/kernels/tableengine/TableEngineBody.h"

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

#define QOR_TEMPERATURE_KERNELS(D, S)                                                                                  \
  template void CountsToTemperature<D, S>(const COstrelEngine&, D*, const S*, uint8_t*, uint32_t, ETempType);          \
  template void CountsToTemperatureByRange<D, S>(const COstrelEngine*, D*, const S*, const uint8_t*, uint8_t*,         \
                                                 uint32_t, ETempType);                                                 \
  template void CountsToTemperatureByMap<D, S>(const COstrelEngine*, D*, const S*, const uint32_t*, const uint8_t*,    \
                                               uint8_t*, uint32_t, ETempType);

} // namespace qor::reduce
