#pragma once

// Rasterising ROI shapes into byte masks (one byte per pixel, rows of
// `stride` bytes, 1 inside). Filled shapes take the pixels whose centres lie
// inside (half-open top and bottom on slanted sides; a horizontal side adds
// its own extent on the first centre line at or below it), lines the pixels
// of the line walk, cursors the nearest pixel, measurement cursors a 3 x 3
// block. Each rasteriser writes only inside the bounds it finds and returns
// them (right and bottom exclusive, clamped to the image). The mask members
// of SRoi (ResizeMask, UpdateMask, GetPixelIndices, the centre samples) are
// built on these.

#include "core/base/Geometry.h"
#include "core/roi/Roi.h"

#include <cstdint>
#include <span>

namespace qor::reduce {

// A mask buffer and its layout.
struct SMaskTarget
{
  uint8_t* data = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
};

// Clamps the bounds (values below 1 become 0; left and right at most the
// width, top and bottom at most the height, sizes taken as 16-bit), writes
// them back and sets every mask byte inside them.
void FillMaskBounds(CRect& bounds, uint8_t* mask, uint32_t width, uint32_t height, uint32_t stride);

// Rect, Square, Polygon, Freehand: any number of vertices, closed.
void RasterizePolygon(std::span<const SRoiPoint> vertices, const SMaskTarget& target, CRect& bounds);
// Ellipse, Circle: exactly four corners (any other count sets nothing).
void RasterizeEllipse(std::span<const SRoiPoint> corners, const SMaskTarget& target, CRect& bounds);
// Line, MultiLine: two vertices or more (fewer set nothing).
void RasterizePolyline(std::span<const SRoiPoint> vertices, const SMaskTarget& target, CRect& bounds);
// Cursor, Crosshair: the pixel nearest the first vertex, when inside.
void RasterizeCursor(const SRoiPoint& point, const SMaskTarget& target, CRect& bounds);
// MeasurementCursor: the 3 x 3 block around the nearest pixel, clipped.
void RasterizeMeasurementCursor(const SRoiPoint& point, const SMaskTarget& target, CRect& bounds);

} // namespace qor::reduce
