#include "core/calibration/BadPixelReplacement.h"

#include "core/calibration/CorrectionMap.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstddef>

namespace qor {

namespace {

// Below this many pixels a plane is filled on the calling thread: handing
// bands to the pool costs more than the fill.
constexpr std::size_t kParallelPixels = std::size_t{1} << 16;
// Rows per band: enough work per task to hide the scheduling.
constexpr int kRowsPerBand = 16;

} // namespace

void BuildBadPixelReplacementMap(const uint8_t* badPixelMap, uint32_t* replacementPlane, uint16_t width,
                                 uint16_t height)
{
  if (badPixelMap == nullptr || replacementPlane == nullptr || width == 0 || height == 0)
    return;
  if (std::size_t{width} * height < kParallelPixels) {
    ComputeReplacementRows(badPixelMap, replacementPlane, width, height, 0, height);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<int>(0, height, kRowsPerBand), [&](const tbb::blocked_range<int>& rows) {
    ComputeReplacementRows(badPixelMap, replacementPlane, width, height, static_cast<uint16_t>(rows.begin()),
                           static_cast<uint16_t>(rows.end()));
  });
}

} // namespace qor
