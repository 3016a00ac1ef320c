#pragma once

// The four lookup families' templates, one member per (source,
// destination) pair, declared only: LookupKernels.cpp takes their
// addresses for the four tables, and the units in pairs/ define them by
// explicit instantiation (LookupBody.h), one source type each, so that the
// hundred pairs compile in parallel (in one unit they took minutes at -O2).

#include "core/kernels/lookup/LookupKernels.h"

#include <cstdint>

namespace qor::reduce {

// A: a LookupFrameKernel.
template <class S, class D>
void ConvertByLut(const void* src, void* dst, uint8_t* flags, int32_t count, const float* valueLut,
                  const uint8_t* flagLut, uint16_t lo, uint16_t hi);
// B: a LookupPixelsKernel.
template <class S, class D>
void ConvertGatherByLut(const void* src, void* dst, uint8_t* flags, const uint32_t* indexList, int32_t count,
                        const float* valueLut, const uint8_t* flagLut, uint16_t lo, uint16_t hi);
// C: a LookupFrameRangedKernel.
template <class S, class D>
void ConvertByRangeLut(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags, int32_t count,
                       const TRangeValueLuts& valueLuts, const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi);
// D: a LookupPixelsRangedKernel.
template <class S, class D>
void ConvertGatherByRangeLut(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags,
                             const uint32_t* indexList, int32_t count, const TRangeValueLuts& valueLuts,
                             const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi);

// The explicit instantiations of the four families for one pair.
#define QOR_LOOKUP_FAMILIES(S, D)                                                                                      \
  template void ConvertByLut<S, D>(const void*, void*, uint8_t*, int32_t, const float*, const uint8_t*, uint16_t,      \
                                   uint16_t);                                                                          \
  template void ConvertGatherByLut<S, D>(const void*, void*, uint8_t*, const uint32_t*, int32_t, const float*,         \
                                         const uint8_t*, uint16_t, uint16_t);                                          \
  template void ConvertByRangeLut<S, D>(const void*, const uint8_t*, void*, uint8_t*, int32_t, const TRangeValueLuts&, \
                                        const TRangeFlagLuts&, uint16_t, uint16_t);                                    \
  template void ConvertGatherByRangeLut<S, D>(const void*, const uint8_t*, void*, uint8_t*, const uint32_t*, int32_t,  \
                                              const TRangeValueLuts&, const TRangeFlagLuts&, uint16_t, uint16_t);

} // namespace qor::reduce
