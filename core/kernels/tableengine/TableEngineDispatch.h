#pragma once

// Whole-frame conversions with the table converter's engines: the output
// and input buffers arrive as typed pointers, the two element type codes are
// read once, and the whole run goes to the kernel member of exactly that
// (output, input) pair (core/kernels/tableengine/TableEngineKernels.h).
//
// Three groups of four: scaled signal, corrected signal and temperature;
// within a group one engine, an engine per element through a range index
// parallel to the data (MultiRange), an engine per element through a list of
// frame positions and a frame-sized range map (Indexed), or a lookup in the
// precomputed tables of one engine (ByTable).
//
// An output or input code outside 0-9 (compared unsigned) converts nothing:
// the buffers keep their contents. Everything else is the kernels' contract:
// the caller guarantees count elements in each buffer, flags (may be null)
// of count bytes, range bytes that name existing engines, and index lists
// inside the range map. tempType passes through untested; codes outside
// 0-3 give kelvin.

#include "core/convert/OstrelEngine.h"
#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::reduce {

void ConvertFrameToSignal(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                          uint32_t count);
void ConvertFrameToSignalMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                    const uint8_t* rangeIndex, uint8_t* flags, uint32_t count);
void ConvertFrameToSignalIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                 const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags, uint32_t count);
void ConvertFrameToSignalByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                 uint32_t count);

void ConvertFrameToCorrectedSignal(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                   uint32_t count);
void ConvertFrameToCorrectedSignalMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                             const uint8_t* rangeIndex, uint8_t* flags, uint32_t count);
void ConvertFrameToCorrectedSignalIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                          const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                          uint32_t count);
void ConvertFrameToCorrectedSignalByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in,
                                          uint8_t* flags, uint32_t count);

void ConvertFrameToTemperature(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                               uint32_t count, ETempType tempType);
void ConvertFrameToTemperatureMultiRange(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                         const uint8_t* rangeIndex, uint8_t* flags, uint32_t count, ETempType tempType);
void ConvertFrameToTemperatureIndexed(const COstrelEngine* engines, TypedPointer out, TypedPointer in,
                                      const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                      uint32_t count, ETempType tempType);
void ConvertFrameToTemperatureByTable(const COstrelEngine& engine, TypedPointer out, TypedPointer in, uint8_t* flags,
                                      uint32_t count, ETempType tempType);

} // namespace qor::reduce
