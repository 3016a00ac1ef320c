/*
 * Weaves the two stored fields of an interlaced image into progressive row order, with one memcpy
 * per source row.
 */
#include "core/decode/Deinterlace.h"

#include <cstddef>
#include <cstring>

namespace qor::reduce {

bool DeinterlaceCopy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, int32_t elementSize,
                     int32_t sourceStride, int32_t destinationStride)
{
  if (height <= 0 || height % 2 != 0 || width <= 0 || elementSize <= 0)
    return false;
  const size_t rowBytes = size_t(width) * size_t(elementSize);
  // Pointer-sized, so the row offsets below are not computed in 32 bits.
  const ptrdiff_t sourceStep = sourceStride == -1 ? ptrdiff_t(rowBytes) : ptrdiff_t(sourceStride);
  const ptrdiff_t destinationStep = destinationStride == -1 ? ptrdiff_t(rowBytes) : ptrdiff_t(destinationStride);
  const int32_t fieldRows = height / 2;
  for (int32_t k = 0; k < height; ++k) {
    // With height 6, source rows 0 to 5 go to rows 0, 2, 4, 1, 3, 5.
    const int32_t target = k < fieldRows ? 2 * k : 2 * (k - fieldRows) + 1;
    std::memcpy(destination + target * destinationStep, source + k * sourceStep, rowBytes);
  }
  return true;
}

} // namespace qor::reduce
