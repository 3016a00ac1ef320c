#pragma once

// Per-pixel work on the 16-bit samples of SEQ-ZFF frames: the byte swap of
// big-endian frames and the 2 x 2 expansion of frames stored at half
// resolution. Packed paths (chosen at run time, core/pixels/SimdLevel.h)
// give exactly the results of the element loops.

#include <cstddef>
#include <cstdint>

namespace qor::file {

// Exchanges the two bytes of each of `count` samples in place.
void SwapSamples16(uint16_t* samples, std::size_t count);

// Expands, in place, a frame of width x height samples whose buffer starts
// with the image stored at half resolution: sample (x, y) becomes stored
// sample floor(width / 2) x floor(y / 2) + floor(x / 2), so that every stored
// sample fills a 2 x 2 block (an odd last column or row repeats once).
void ExpandHalfResolution(uint16_t* samples, uint32_t width, uint32_t height);
// The stored samples the expansion reads: the highest source index plus 1.
uint64_t GetHalfResolutionSampleCount(uint32_t width, uint32_t height);

// The expansion of rows [firstRow, endRow) alone, each row from its end.
// Rows at or after endRow must be done already. The rows of one wave,
// [GetExpansionWaveStart(end), end), touch no sample another row of the wave
// reads or a later wave still needs, so they may run concurrently; waves run
// from the last row down to row 0.
void ExpandHalfResolutionRows(uint16_t* samples, uint32_t width, uint32_t firstRow, uint32_t endRow);
uint32_t GetExpansionWaveStart(uint32_t endRow);

} // namespace qor::file
