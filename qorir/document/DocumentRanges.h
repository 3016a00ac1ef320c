#pragma once

// The per-unit range tables of a document (level and span, segmentation,
// fusion) carried across a change of display unit through the document's
// conversion-and-filter stage, so that the mappings include the active
// filters: a range is kept as the raw counts its ends correspond to before
// the change and converted forward after it; without such counts it comes
// from the recording's own unit, and without that from where the range lay
// inside the new value image's range.

#include "core/display/UnitRanges.h"

#include <cstdint>

namespace qor {
struct SFrameBuffers;
}

namespace qor::ir {

class CImageFilterChain;

// Before the change: the slot's range converted back to raw counts (with the
// calibration range of each end) and kept in the table. False, with nothing
// kept, when the chain cannot invert or the slot has no range.
bool CaptureRawAnchors(reduce::SUnitRanges& ranges, CImageFilterChain& chain, int32_t slot);
// After the change: a stale slot (and no valid temperature slot for a
// temperature one) gets its range from the kept counts, else from the
// recording's own unit, else from the relative positions within the value
// image's range. A range that equals the stored one from the first two
// sources leaves the slot stale. Ends that are not finite are never stored.
void ResolveStale(reduce::SUnitRanges& ranges, CImageFilterChain& chain, const SFrameBuffers& frames, int32_t slot);
// The recording's own-unit range converted into the slot; false without one.
bool SetFromSourceRange(reduce::SUnitRanges& ranges, CImageFilterChain& chain, const SFrameBuffers& frames,
                        int32_t slot);
// The relative positions follow the slot's range inside the image range;
// nothing when the slot has no range or the image range is empty or not
// finite (the positions stay usable numbers).
void UpdateRelativePositions(reduce::SUnitRanges& ranges, int32_t slot, double imageMin, double imageMax);
// The slot from the relative positions within the image range, when that
// range and the result are finite.
void ApplyRelativePositions(reduce::SUnitRanges& ranges, int32_t slot, double imageMin, double imageMax);
// Minimum and maximum of the value image's width x height values; false for
// an empty or unreadable image.
bool GetValueImageRange(const SFrameBuffers& frames, double& min, double& max);

} // namespace qor::ir
