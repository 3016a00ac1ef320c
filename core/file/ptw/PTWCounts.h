#pragma once

// The counts of a frame of a single-file PTW recording are 14-bit values; the
// two bits above them are not part of the count and are cleared on reading.

#include <cstddef>
#include <cstdint>

namespace qor {
class IFile;
}

namespace qor::file {

// The mask every count of a single-file recording is read through.
inline constexpr uint16_t kPtwCountMask = 0x3FFF;

// Keeps the low 14 bits of `count` values in place. Packed (SSE2, or AVX2
// where the processor has it); the result is that of the element loop.
void MaskPtwCounts(uint16_t* counts, std::size_t count);

// Reads `count` counts from the file's position into `counts`, masking them
// block by block while each block is still in the cache when `mask` is set.
// False when fewer bytes arrived; what did arrive stays in `counts`.
bool ReadPtwCounts(IFile& file, uint16_t* counts, uint64_t count, bool mask);

} // namespace qor::file
