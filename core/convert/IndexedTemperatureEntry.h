#pragma once

// The members of IndexedTemperatureKernels, declared only:
// TemperatureKernels.cpp takes their addresses, and the units in
// indexedtemp/ define them by explicit instantiation
// (IndexedTemperatureBody.h), one source type each, so that the hundred
// pairs compile in parallel.

#include "core/convert/TemperatureKernels.h"

#include <cstdint>

namespace qor::reduce {

// An IndexedTemperatureKernel for one (source, destination) pair.
template <class S, class D>
void ConvertTemperatureIndexed(const void* src, void* dst, const uint32_t* pixelIndices, uint32_t count, ETempType from,
                               ETempType to);

// Its explicit instantiation for one pair.
#define QOR_INDEXED_TEMPERATURE_KERNEL(S, D)                                                                           \
  template void ConvertTemperatureIndexed<S, D>(const void*, void*, const uint32_t*, uint32_t, ETempType, ETempType);

} // namespace qor::reduce
