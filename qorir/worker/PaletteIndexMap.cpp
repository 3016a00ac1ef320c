/*
 * Looks each index up in the colour table and writes three bytes per pixel. Small pictures run on
 * the calling thread, large ones as row ranges in parallel; either way the call returns when every
 * row is written. Ranges share no output row, so they need no lock.
 */
#include "qorir/worker/PaletteIndexMap.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstring>

namespace qor::ir {

namespace {

// Maps rows first to last - 1. The table needs an entry for every index value that occurs, since
// none is checked.
void MapRows(const uint8_t* indexes, uint64_t indexStride, uint64_t width, uint64_t first, uint64_t last,
             const reduce::SRgb* table, uint8_t* rgb, uint64_t rgbStride)
{
  for (uint64_t y = first; y < last; ++y) {
    const uint8_t* src = indexes + y * indexStride;
    uint8_t* dst = rgb + y * rgbStride;
    for (uint64_t x = 0; x < width; ++x) {
      const reduce::SRgb& c = table[src[x]];
      dst[0] = c.r;
      dst[1] = c.g;
      dst[2] = c.b;
      dst += 3;
    }
  }
}

} // namespace

void MapPaletteIndexes(const uint8_t* indexes, uint64_t indexStride, uint64_t width, uint64_t height,
                       const reduce::SRgb* table, uint8_t* rgb, uint64_t rgbStride)
{
  if (indexes == nullptr || rgb == nullptr || table == nullptr || width == 0 || height == 0)
    return;
  // 256 x 255 pixels stay on this thread; 256 x 256 reach the limit.
  if (width * height < kPaletteMapParallelPixels) {
    MapRows(indexes, indexStride, width, 0, height, table, rgb, rgbStride);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, height, 8), [&](const tbb::blocked_range<uint64_t>& rows) {
    MapRows(indexes, indexStride, width, rows.begin(), rows.end(), table, rgb, rgbStride);
  });
}

} // namespace qor::ir
