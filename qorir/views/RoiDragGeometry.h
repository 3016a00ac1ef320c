#pragma once

// One step of dragging a handle of the active ROI in the image view (or of
// shaping a new rectangle-like ROI while its creating press is held): the
// points the ROI gets for a pointer position and the modifier keys held,
// computed from the state at the start of the drag alone, so that every
// step starts again from the points at the press.
//
// Rectangles, squares, ellipses and circles are four corners p0 top-left,
// p1 top-right, p2 bottom-right, p3 bottom-left, possibly turned: resizing
// in the editing mode keeps each side parallel to its direction at the
// press, the square constraint (squares and circles, or Shift) keeps the
// aspect ratio, Ctrl allows only horizontal and Alt only vertical
// movement, and the ROI cannot leave the image. Coordinates are real-image
// pixels.

#ifndef Q_MOC_RUN
#include "core/roi/Roi.h"
#endif

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

namespace qor::ir {

struct SRoiDragStart
{
  // True in the editing mode; false in the modes that create a ROI by
  // dragging (there corners and sides move along the image axes).
  bool editing = true;
  reduce::ERoiType type = reduce::ERoiType::Rect;
  // The grabbed handle: a vertex index, or -1 the whole ROI, -2 to -5 the
  // top, left, bottom and right sides, -6 to -9 the top-left, top-right,
  // bottom-left and bottom-right corners.
  int handle = -1;
  QPoint pressPos;      // where the drag started
  QRect boundsAtPress;  // the ROI's bounding box then
  QList<QPointF> points; // its points then
  QSize realSize;       // the image the ROI lives on
};

// The ROI's points after a drag to imagePos with the modifiers held; none
// when the step gives a point that is not finite (a degenerate shape), so
// that the caller drops the step.
std::optional<QList<QPointF>> DragActiveRoi(const SRoiDragStart& start, QPoint imagePos,
                                            Qt::KeyboardModifiers modifiers);

} // namespace qor::ir
