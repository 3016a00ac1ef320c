// The isotherm and segmentation strip of the level-and-span histogram, on
// its colour bar: the segmentation range with its two ends below, every
// isotherm ROI as a band with handles above, stacked into rows when they
// overlap, with the rows' animation, scroll thumb, hit and crowd tests and
// drags. Part of LevelAndSpanHistogram; see its header.

#include "qorir/views/LevelAndSpanHistogram.h"

#include "qorui/lists/ObjectListModel.h"

#include <QQuickWindow>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qor::ir {

namespace {

// Turns the segmentation range and the isotherm ROIs into rectangles, paints and drag targets.
// ReadIsotherms copies the ROI properties into m_isotherms, and WidenAxisForStrip and LayOutStrip
// work from those copies, so it has to run before them. LayOutStrip leaves rectangles in the
// entries and paints in m_scene, which SyncStripNodes later carries into scene graph nodes on the
// render thread. Hit and crowd tests read the rectangles of the last layout. Drags write to the
// ROI or segmentation object, not to the entries; a changed isotherm limit comes back through
// isothermChanged, which sets m_rebuild so that the next layout assigns rows again.
constexpr int kIsothermRoiType = 7;
// Has to equal the height of the strip in LayOutIsothermRows, or the expanded rows would overlap
// or leave gaps.
constexpr double kRow = 12;
constexpr double kHandle = 8;
constexpr double kHandleGrowth = 2;
constexpr double kAnimationMs = 300;
constexpr double kCrowdHalf = 8;

// The numbers are those of the ROI's isothermType property. ReadIsotherms also accepts types by
// the range from the first to the last, so the values must stay contiguous.
enum EIsothermType
{
  AboveMinimum = 0,
  BelowMaximum = 1,
  Interval = 2,
  InvertedInterval = 3,
};

const QColor kSegmentationLow(0, 0, 255, 128);
const QColor kSegmentationHigh(255, 0, 0, 128);
const QColor kSegmentationLowHandle(0, 0, 255, 255);
const QColor kSegmentationBandHighlight(128, 255, 255, 192);
const QColor kSegmentationHighHandle(255, 0, 0, 255);

QColor WithAlpha(QColor color, int alpha)
{
  color.setAlpha(alpha);
  return color;
}

// Normalized, so limits in reverse order still give a positive width: from 80 to 20 becomes x 20,
// width 60.
QRectF Span(double from, double to, const QRectF& strip)
{
  return QRectF(QPointF(from, strip.top()), QPointF(to, strip.bottom())).normalized();
}

// The grown rectangle serves both painting and hit tests. For left 100 and a strip 12 high it runs
// from x 98 to 110 and is 16 high.
QRectF Handle(double left, const QRectF& strip)
{
  return QRectF(left, strip.top(), kHandle, strip.height())
      .adjusted(-kHandleGrowth, -kHandleGrowth, kHandleGrowth, kHandleGrowth);
}

// A null rectangle at one end means there is nothing to blend with, so the other end is returned
// as it is instead of a shape growing out of the origin.
QRectF Lerp(const QRectF& from, const QRectF& to, double e)
{
  if (from.isNull() || to.isNull())
    return to.isNull() ? from : to;
  return QRectF(from.x() + (to.x() - from.x()) * e, from.y() + (to.y() - from.y()) * e,
                from.width() + (to.width() - from.width()) * e, from.height() + (to.height() - from.height()) * e);
}

// Rectangles that only share an edge do not meet; LayOutIsothermRows widens the placed ones by a
// pixel for that reason.
bool Meets(const QRectF& a, const QRectF& b)
{
  return !a.isEmpty() && !b.isEmpty() && a.intersects(b);
}

} // namespace

// ---------------------------------------------------------------------------
// Interface thread

void LevelAndSpanHistogram::WidenAxisForStrip(const SInputs& in, double& lo, double& hi) const
{
  // One non-finite limit leaves the segmentation out altogether, since a NaN or infinity would
  // spoil the axis range.
  if (in.segmentationEnabled && std::isfinite(in.segmentationMin) && std::isfinite(in.segmentationMax)) {
    lo = std::min(lo, in.segmentationMin);
    hi = std::max(hi, in.segmentationMax);
  }
  for (const SIsothermEntry& entry : m_isotherms) {
    if (!entry.valid)
      continue;
    // Only limits the type uses may widen the axis: a BelowMaximum isotherm with high 40 can raise
    // hi to 40, but its low is ignored and may even be NaN.
    if (entry.type != BelowMaximum)
      lo = std::min(lo, entry.low);
    if (entry.type != AboveMinimum)
      hi = std::max(hi, entry.high);
  }
}

// Refreshes the limits, colour and validity of the entries already in the list; adding and
// removing entries is left to rebuildIsotherms. A missing type reads as -1 and a missing limit as
// NaN, and both make the entry invalid unless the type does not use that limit.
void LevelAndSpanHistogram::ReadIsotherms()
{
  for (SIsothermEntry& entry : m_isotherms) {
    const QObject* roi = entry.roi.data();
    entry.type = IntProperty(roi, "isothermType", -1);
    entry.low = DoubleProperty(roi, "isothermMin", std::nan(""));
    entry.high = DoubleProperty(roi, "isothermMax", std::nan(""));
    entry.color = roi != nullptr ? roi->property("color").value<QColor>() : QColor();
    // Limits from a ROI file may be anything: a band needs finite ones.
    const bool lowUsed = entry.type != BelowMaximum;
    const bool highUsed = entry.type != AboveMinimum;
    entry.valid = roi != nullptr && entry.type >= AboveMinimum && entry.type <= InvertedInterval &&
                  (!lowUsed || std::isfinite(entry.low)) && (!highUsed || std::isfinite(entry.high));
  }
}

// Works in a fixed order: segmentation, animation progress, rows if needed, displayed rectangles,
// then paints, each step reading what the earlier ones left. Without a colour bar everything is
// hidden and m_rebuild is left as it is, so a pending row layout still happens once the bar is
// back.
void LevelAndSpanHistogram::LayOutStrip(const SInputs& in, bool axisChanged)
{
  if (!m_showColorBar) {
    m_segmentationShown = false;
    m_segmentationBand = m_segmentationLowHandle = m_segmentationHighHandle = QRectF();
    m_scene.segmentationLow.shown = m_scene.segmentationHigh.shown = false;
    m_scene.handleHighlight.shown = m_scene.scrollThumb.shown = false;
    m_scrollThumbRect = QRectF();
    for (SIsothermEntry& entry : m_isotherms) {
      entry.shown = false;
      entry.bandPaint.shown = entry.extensionPaint.shown = false;
    }
    return;
  }
  const QRectF& c = m_colorBarArea;
  // The isotherm row takes the 12 pixels after the bar's first one, and this strip follows
  // directly. In a bar from 100 to 128 the row covers 101 to 113 and the segmentation 113 to 127,
  // leaving one pixel free at the bottom.
  const QRectF segmentationStrip(c.left(), c.top() + 13, c.width(), c.height() - 14);

  // 1. Segmentation.
  m_segmentationShown =
      in.segmentationEnabled && std::isfinite(in.segmentationMin) && std::isfinite(in.segmentationMax);
  if (m_segmentationShown) {
    const double lowX = X(in.segmentationMin);
    const double highX = X(in.segmentationMax);
    m_segmentationBand = Span(lowX, highX, segmentationStrip);
    // The paints cover what lies outside the range, from the strip's left end to the low limit and
    // from the high limit to its right end. The range itself stays unpainted until its highlight
    // is shown.
    m_scene.segmentationLow = {true, Span(segmentationStrip.left(), lowX, segmentationStrip), kSegmentationLow,
                               {0, 4, 4, 0}};
    m_scene.segmentationHigh = {true, Span(highX, segmentationStrip.right(), segmentationStrip),
                                kSegmentationHigh, {4, 0, 0, 4}};
    // Both handles stand outside the range, so even a very narrow range keeps two separate places
    // to grab. Their growth reaches 2 pixels into the band, which is why StripHitTest asks for the
    // handles first.
    m_segmentationLowHandle = Handle(lowX - kHandle, segmentationStrip);
    m_segmentationHighHandle = Handle(highX, segmentationStrip);
  } else {
    m_segmentationBand = m_segmentationLowHandle = m_segmentationHighHandle = QRectF();
    m_scene.segmentationLow.shown = m_scene.segmentationHigh.shown = false;
  }

  // 3. The animation's progress first: its end may ask for new rows.
  UpdateAnimation();
  // 2. Isotherm geometry and rows.
  if (m_rebuild || axisChanged) {
    m_rebuild = false;
    LayOutIsothermRows();
  }
  // The collapsed and expanded rectangles change only when rows are laid out, while the displayed
  // ones are derived from them at each layout. Painting and hit tests use the displayed ones and
  // so agree during the animation.
  for (SIsothermEntry& entry : m_isotherms) {
    for (size_t r = 0; r < entry.displayed.size(); ++r) {
      switch (m_expansion) {
      case Collapsed:
        entry.displayed[r] = entry.collapsed[r];
        break;
      case Expanded:
        entry.displayed[r] = entry.expanded[r];
        break;
      case Expanding:
        entry.displayed[r] = Lerp(entry.collapsed[r], entry.expanded[r], m_eased);
        break;
      // Collapsing: m_eased runs from 0 to 1 here too, so the two ends are swapped.
      default:
        entry.displayed[r] = Lerp(entry.expanded[r], entry.collapsed[r], m_eased);
        break;
      }
    }
  }
  LayOutStripPaints(in);
}

// First places each valid isotherm as if there were a single row, then assigns rows by overlap,
// and last shifts the rectangles up by row for the expanded state. Rows are counted even while
// collapsed, because the animation needs its target.
void LevelAndSpanHistogram::LayOutIsothermRows()
{
  const QRectF& c = m_colorBarArea;
  const QRectF strip(c.left(), c.top() + 1, c.width(), 12);
  for (SIsothermEntry& entry : m_isotherms) {
    // An invalid isotherm keeps null rectangles, which are neither drawn nor hit and take no room
    // in a row.
    entry.collapsed = {};
    if (!entry.valid)
      continue;
    // The 0 stands in for a limit the type does not use; the cases below do not read it.
    const double lowX = entry.type != BelowMaximum ? X(entry.low) : 0;
    const double highX = entry.type != AboveMinimum ? X(entry.high) : 0;
    switch (entry.type) {
    case AboveMinimum:
      entry.collapsed[RectBand] = Span(lowX, strip.right(), strip);
      // For the first three types the handles lie inside the band, at the limit they move.
      entry.collapsed[RectLowHandle] = Handle(lowX, strip);
      break;
    case BelowMaximum:
      entry.collapsed[RectBand] = Span(strip.left(), highX, strip);
      entry.collapsed[RectHighHandle] = Handle(highX - kHandle, strip);
      break;
    case Interval:
      entry.collapsed[RectBand] = Span(lowX, highX, strip);
      entry.collapsed[RectLowHandle] = Handle(lowX, strip);
      entry.collapsed[RectHighHandle] = Handle(highX - kHandle, strip);
      break;
    default:
      entry.collapsed[RectBand] = Span(lowX, highX, strip);
      // Here the coloured parts are the two extensions and the band is the gap between them, so
      // the handles lie outside the gap, on the extensions.
      entry.collapsed[RectLowHandle] = Handle(lowX - kHandle, strip);
      entry.collapsed[RectHighHandle] = Handle(highX, strip);
      entry.collapsed[RectLeftExtension] = Span(strip.left(), lowX, strip);
      entry.collapsed[RectRightExtension] = Span(highX, strip.right(), strip);
      break;
    }
  }

  // A drag in the collapsed rows takes its isotherm to the first row and,
  // where a later one overlaps it, shows the rows at once.
  const int dragged = m_press.kind == HitIsotherm ? m_press.index : -1;
  if (dragged >= 0 && dragged < int(m_isotherms.size()) && m_expansion == Collapsed) {
    // Set before the overlap test and kept below, where the dragged isotherm is skipped in the row
    // search. Otherwise it could jump between rows while its limits move.
    m_isotherms[size_t(dragged)].row = 0;
    if (OverlapsLaterEntry(dragged)) {
      m_expansion = Expanded;
      m_animationStart.reset();
    }
  }

  // Rows in list order: each isotherm one above the highest row it meets.
  std::vector<std::vector<QRectF>> rows;
  int rowCount = 0;
  // With bands 10 to 50, 40 to 80 and 70 to 90 the rows are 0, 1 and 2. The third would fit in row
  // 0, but it meets the second in row 1 and goes above that, so a later isotherm always lies
  // higher than the earlier ones it meets.
  for (int i = 0; i < int(m_isotherms.size()); ++i) {
    SIsothermEntry& entry = m_isotherms[size_t(i)];
    if (!entry.valid) {
      entry.row = 0;
      continue;
    }
    // Handles do not count as occupied room, only the band and the extensions do.
    const std::array<QRectF, 3> own = {entry.collapsed[RectBand], entry.collapsed[RectLeftExtension],
                                       entry.collapsed[RectRightExtension]};
    if (i != dragged) {
      int highest = -1;
      for (int r = int(rows.size()) - 1; r >= 0 && highest < 0; --r) {
        for (const QRectF& placed : rows[size_t(r)]) {
          if (std::any_of(own.begin(), own.end(), [&](const QRectF& rect) { return Meets(rect, placed); })) {
            highest = r;
            break;
          }
        }
      }
      entry.row = highest + 1;
    }
    // A dragged isotherm brings its row along, and that may be more than one beyond the rows
    // filled so far.
    if (entry.row >= int(rows.size()))
      rows.resize(size_t(entry.row) + 1);
    // The extra pixel on each side makes touching bands meet: one ending at 50 is stored as ending
    // at 51, so the next, starting at 50, goes a row higher.
    for (const QRectF& rect : own) {
      if (!rect.isNull())
        rows[size_t(entry.row)].push_back(rect.adjusted(-1, 0, 1, 0));
    }
    rowCount = std::max(rowCount, entry.row + 1);
  }
  SetRowCount(rowCount);
  ClampScroll();
  // Rounded so that rows move by whole steps. With s = 1, row 2 is shifted up by 12 pixels, row 1
  // stays in place and row 0 moves down by 12.
  const double s = std::round(m_scrollPosition);
  for (SIsothermEntry& entry : m_isotherms) {
    for (size_t r = 0; r < entry.collapsed.size(); ++r)
      entry.expanded[r] = entry.collapsed[r].isNull() ? QRectF() : entry.collapsed[r].translated(0, (s - entry.row) * kRow);
  }
}

// The state is taken before and after the change, so the signal goes out only when scrolling
// becomes possible or stops being so, not at each layout.
void LevelAndSpanHistogram::SetRowCount(int rows)
{
  const bool couldScroll = canScrollIsotherms();
  m_rowCount = rows;
  if (couldScroll != canScrollIsotherms())
    Q_EMIT canScrollIsothermsChanged();
}

// Two rows fit without scrolling, so five rows allow positions 0 to 3. Fewer than two are handled
// apart because std::clamp needs a lower bound no greater than the upper.
void LevelAndSpanHistogram::ClampScroll()
{
  m_scrollPosition = m_rowCount >= 2 ? std::clamp(m_scrollPosition, 0.0, double(m_rowCount - 2)) : 0.0;
}

double LevelAndSpanHistogram::ElapsedMs() const
{
  if (!m_animationStart)
    return 0;
  return std::chrono::duration<double, std::milli>(m_clock() - *m_animationStart).count();
}

// Advances m_eased and ends the animation. The start time is stamped at the first layout rather
// than at the request, so a late first frame does not swallow part of the movement.
void LevelAndSpanHistogram::UpdateAnimation()
{
  if (m_expansion != Expanding && m_expansion != Collapsing)
    return;
  if (!m_animationStart)
    m_animationStart = m_clock();
  const double elapsed = ElapsedMs();
  if (elapsed < kAnimationMs) {
    const double t = std::max(0.0, elapsed / kAnimationMs);
    // Speeds up over the first half and slows down over the second: t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875. The curve is symmetric about its middle, and MirrorStart relies on that.
    m_eased = t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    return;
  }
  if (m_expansion == Collapsing) {
    m_expansion = Collapsed;
    // The expanded rectangles were shifted by the old scroll position, so they must be laid out
    // again; LayOutStrip checks m_rebuild right after this call.
    m_scrollPosition = 0;
    m_rebuild = true;
  } else {
    m_expansion = Expanded;
  }
  m_animationStart.reset();
  m_eased = 1;
}

void LevelAndSpanHistogram::LayOutStripPaints(const SInputs&)
{
  const QRectF& h = m_histogramArea;
  const QRectF& c = m_colorBarArea;
  for (int i = 0; i < int(m_isotherms.size()); ++i) {
    SIsothermEntry& entry = m_isotherms[size_t(i)];
    const SIsothermRects& d = entry.displayed;
    const double bottom = d[RectBand].bottom();
    // Rows scrolled below the colour bar or stacked above the histogram's top are hidden.
    // StripHitTest checks the same flag, so they cannot be grabbed either.
    entry.shown = entry.valid && !d[RectBand].isNull() && bottom >= h.top() && bottom <= c.bottom() - 1;
    entry.bandPaint.shown = entry.extensionPaint.shown = false;
    if (!entry.shown)
      continue;
    // An inverted interval needs two paints, one for each extension; its band is painted only as a
    // highlight.
    if (entry.type == InvertedInterval) {
      entry.bandPaint = {true, d[RectLeftExtension], WithAlpha(entry.color, 128), {0, 3, 3, 0}};
      entry.extensionPaint = {true, d[RectRightExtension], WithAlpha(entry.color, 128), {3, 0, 0, 3}};
    } else {
      // While anything is pressed, hover is ignored, so a drag passing over other isotherms does
      // not light them up.
      const bool highlighted = (m_press.kind == HitIsotherm && m_press.index == i) ||
                               (m_press.kind == HitNone && m_hover.kind == HitIsotherm && m_hover.index == i);
      entry.bandPaint = {true, d[RectBand], highlighted ? entry.color : WithAlpha(entry.color, 128), {3, 3, 3, 3}};
    }
  }

  // The handle highlight: the segmentation part or isotherm part pressed,
  // or hovered while nothing is pressed.
  SRoundedPaint& highlight = m_scene.handleHighlight;
  highlight.shown = false;
  const bool pressed = m_press.kind != HitNone;
  const SHit& target = pressed ? m_press : m_hover;
  if (target.kind == HitSegmentation && m_segmentationShown) {
    if (target.part == PartLowHandle)
      highlight = {true, m_segmentationLowHandle, kSegmentationLowHandle, {4, 4, 4, 4}};
    else if (target.part == PartBand)
      highlight = {true, m_segmentationBand, kSegmentationBandHighlight, {2, 2, 2, 2}};
    else if (target.part == PartHighHandle)
      highlight = {true, m_segmentationHighHandle, kSegmentationHighHandle, {4, 4, 4, 4}};
  } else if (target.kind == HitIsotherm && target.index >= 0 && target.index < int(m_isotherms.size()) &&
             m_isotherms[size_t(target.index)].shown) {
    const SIsothermEntry& entry = m_isotherms[size_t(target.index)];
    const SIsothermRects& d = entry.displayed;
    switch (target.part) {
    case PartLeftExtension:
    case PartRightExtension:
      // Extensions cannot be dragged, so they light up under the pointer only, not under a press.
      if (!pressed)
        highlight = {true, d[target.part == PartLeftExtension ? RectLeftExtension : RectRightExtension],
                     WithAlpha(entry.color, 192), {3, 3, 3, 3}};
      break;
    case PartLowHandle:
    case PartHighHandle:
      highlight = {true, d[target.part == PartLowHandle ? RectLowHandle : RectHighHandle], entry.color, {4, 4, 4, 4}};
      break;
    case PartBand:
      // For the other types the band's own paint already becomes opaque when highlighted.
      if (entry.type == InvertedInterval)
        highlight = {true, d[RectBand], pressed ? entry.color : WithAlpha(entry.color, 64), {2, 2, 2, 2}};
      break;
    default:
      break;
    }
  }

  // The scroll thumb, beside the rows while they are shown.
  m_scene.scrollThumb.shown = false;
  m_scrollThumbRect = QRectF();
  // The track stands for one row more than there are, and the thumb for three of them. With 5 rows
  // and a track of 120 the thumb is 60 high; at scroll 0 it rests on the bottom, and at the
  // maximum of 3 it reaches exactly the top.
  if (m_rowCount > 2 && m_expansion == Expanded) {
    const QRectF track(h.right() - 10, h.top() + 2, 8, h.height() - 4);
    const double rows = m_rowCount + 1;
    const double thumbHeight = track.height() * 3 / rows;
    const double s = std::round(m_scrollPosition);
    const double top = track.bottom() - (track.height() * s / rows + thumbHeight);
    m_scrollThumbRect = QRectF(track.left(), top, 8, thumbHeight);
    const int grey = m_press.kind == HitScrollThumb ? 96 : m_hover.kind == HitScrollThumb ? 128 : 150;
    m_scene.scrollThumb = {true, m_scrollThumbRect, QColor(grey, grey, grey, 255), {3, 3, 3, 3}};
  }
}

// Compares the displayed rectangles, that is, those of the last layout, and leaves out the
// handles. Only entries after the index are tested, so an overlap with an earlier one gives false.
bool LevelAndSpanHistogram::OverlapsLaterEntry(int index) const
{
  const SIsothermRects& own = m_isotherms[size_t(index)].displayed;
  const std::array<QRectF, 3> mine = {own[RectBand], own[RectLeftExtension], own[RectRightExtension]};
  for (size_t j = size_t(index) + 1; j < m_isotherms.size(); ++j) {
    const SIsothermRects& other = m_isotherms[j].displayed;
    for (const QRectF& theirs : {other[RectBand], other[RectLeftExtension], other[RectRightExtension]}) {
      if (std::any_of(mine.begin(), mine.end(), [&](const QRectF& rect) { return Meets(rect, theirs); }))
        return true;
    }
  }
  return false;
}

LevelAndSpanHistogram::SHit LevelAndSpanHistogram::StripHitTest(const QPointF& p, bool withExtensions) const
{
  // Scrolling moves the lower rows down over the segmentation strip, so it takes hits only at
  // scroll position 0.
  if (m_segmentationShown && m_scrollPosition == 0) {
    if (m_segmentationLowHandle.contains(p))
      return {HitSegmentation, PartLowHandle, -1};
    if (m_segmentationHighHandle.contains(p))
      return {HitSegmentation, PartHighHandle, -1};
    if (m_segmentationBand.contains(p))
      return {HitSegmentation, PartBand, -1};
  }
  // Backwards, because later isotherms are drawn over earlier ones and the topmost must win.
  // Within one isotherm the handles come before the band they overlap.
  for (int i = int(m_isotherms.size()) - 1; i >= 0; --i) {
    const SIsothermEntry& entry = m_isotherms[size_t(i)];
    if (!entry.shown)
      continue;
    const SIsothermRects& d = entry.displayed;
    if (entry.type != BelowMaximum && d[RectLowHandle].contains(p))
      return {HitIsotherm, PartLowHandle, i};
    if (entry.type != AboveMinimum && d[RectHighHandle].contains(p))
      return {HitIsotherm, PartHighHandle, i};
    // A type with a single limit has no band to drag as a whole; only its handle can be hit.
    if ((entry.type == Interval || entry.type == InvertedInterval) && d[RectBand].contains(p))
      return {HitIsotherm, PartBand, i};
    if (withExtensions && d[RectLeftExtension].contains(p))
      return {HitIsotherm, PartLeftExtension, i};
    if (withExtensions && d[RectRightExtension].contains(p))
      return {HitIsotherm, PartRightExtension, i};
  }
  return {};
}

// Tells whether isotherms lie so close to the point that the rows should open, or stay open. At
// (100, 50) the area spans x 92 to 108 and y 42 to 58, but only down to 50 while collapsed, so
// that the pointer below the row does not open it.
bool LevelAndSpanHistogram::CrowdTest(const QPointF& p) const
{
  const QRectF area(p.x() - kCrowdHalf, p.y() - kCrowdHalf, 2 * kCrowdHalf,
                    m_expansion != Collapsed ? 2 * kCrowdHalf : kCrowdHalf);
  int counted = 0;
  for (int i = int(m_isotherms.size()) - 1; i >= 0; --i) {
    const SIsothermEntry& entry = m_isotherms[size_t(i)];
    if (!entry.valid)
      continue;
    const auto meets = [&](const SIsothermRects& rects) {
      return Meets(rects[RectBand], area) || Meets(rects[RectLowHandle], area) || Meets(rects[RectHighHandle], area);
    };
    if (meets(entry.displayed)) {
      ++counted;
      // In the open rows a single isotherm above the first row is enough, or the rows would close
      // under a pointer that has moved up to reach it.
      if (m_expansion != Collapsed && entry.row != 0)
        return true;
    } else if (meets(entry.collapsed)) {
      // An isotherm whose row has moved away still counts at its collapsed place, so the pointer
      // resting where the rows opened keeps them open. The else keeps one isotherm from counting
      // twice.
      ++counted;
    }
  }
  return counted > 1;
}

// Does not touch m_animationStart; UpdateAnimation stamps it at the next layout if it is empty.
void LevelAndSpanHistogram::StartExpanding()
{
  m_expansion = Expanding;
  m_animationTimer.start();
  requestRepaint();
}

// Opens the rows at once but closes them only through the timer, so a short slip off them does no
// harm. Hovering during the animation changes nothing here; animationTick repeats the hover as the
// rows move.
void LevelAndSpanHistogram::StripHover(const QPointF& p)
{
  if (m_expansion == Collapsed) {
    if (CrowdTest(p))
      StartExpanding();
  } else if (m_expansion == Expanded) {
    const bool crowded = CrowdTest(p);
    if (m_press.kind != HitIsotherm && !crowded)
      m_collapseTimer.start();
    else if (m_collapseTimer.isActive() && crowded)
      m_collapseTimer.stop();
  }
}

// True means that the press has set the rows opening. Rows already opening or open give false.
bool LevelAndSpanHistogram::StripPressStartsExpansion(const QPointF& p)
{
  if ((m_expansion != Collapsed && m_expansion != Collapsing) || !CrowdTest(p))
    return false;
  StartExpanding();
  return true;
}

void LevelAndSpanHistogram::SetActiveRoi(QObject* roi)
{
  if (roi != nullptr)
    WriteProperty(RoiList(), "activeRoi", QVariant::fromValue(roi));
}

// Expects m_press to hold the hit already. The limits or scroll position at the press are stored,
// and StripMove applies the whole offset to them each time, so rounding or clamping in one move
// does not build up in the next.
void LevelAndSpanHistogram::StripPress(const QPointF& p)
{
  switch (m_press.kind) {
  case HitNone: {
    // A press that grabbed nothing may still lie on an extension; it then makes that ROI the
    // active one without starting a drag.
    const SHit hit = HitTest(p, true);
    if (hit.kind == HitIsotherm)
      SetActiveRoi(m_isotherms[size_t(hit.index)].roi.data());
    break;
  }
  case HitSegmentation: {
    const QObject* segmentation = Segmentation();
    m_pressLow = DoubleProperty(segmentation, "minValue");
    m_pressHigh = DoubleProperty(segmentation, "maxValue");
    break;
  }
  case HitIsotherm: {
    SIsothermEntry& entry = m_isotherms[size_t(m_press.index)];
    SetActiveRoi(entry.roi.data());
    // The unused limit is set out of reach so that the clamps in StripMove leave the other free.
    // AboveMinimum at 20 dragged by 15 gives min(35, DBL_MAX) = 35, while an interval from 20 to
    // 30 stops its low limit at 30.
    m_pressHigh = entry.type == AboveMinimum ? DBL_MAX : entry.high;
    m_pressLow = entry.type == BelowMaximum ? -DBL_MAX : entry.low;
    if (m_expansion == Collapsed) {
      entry.row = 0;
      if (OverlapsLaterEntry(m_press.index)) {
        // Straight to the end state with no animation, as the bands must not slide away under a
        // drag that has begun.
        m_expansion = Expanded;
        m_animationStart.reset();
      }
      m_rebuild = true;
    }
    break;
  }
  case HitScrollThumb:
    m_pressScroll = m_scrollPosition;
    break;
  default:
    break;
  }
}

// The offset is the distance from the press in axis values, not the step since the last move.
// Scroll drags ignore it and use the point itself.
void LevelAndSpanHistogram::StripMove(const QPointF& p, double offset)
{
  switch (m_press.kind) {
  case HitSegmentation: {
    QObject* segmentation = Segmentation();
    if (m_press.part == PartLowHandle) {
      WriteProperty(segmentation, "minValue", std::min(m_pressLow + offset, m_pressHigh));
    } else if (m_press.part == PartBand) {
      WriteProperty(segmentation, "maxValue", m_pressHigh + offset);
      WriteProperty(segmentation, "minValue", m_pressLow + offset);
    } else if (m_press.part == PartHighHandle) {
      WriteProperty(segmentation, "maxValue", std::max(m_pressHigh + offset, m_pressLow));
    }
    break;
  }
  case HitIsotherm: {
    if (m_press.index < 0 || m_press.index >= int(m_isotherms.size()))
      break;
    QObject* roi = m_isotherms[size_t(m_press.index)].roi.data();
    // The ROI may have been deleted during the drag.
    if (roi == nullptr)
      break;
    if (m_press.part == PartLowHandle) {
      WriteProperty(roi, "isothermMin", std::min(m_pressLow + offset, m_pressHigh));
    } else if (m_press.part == PartHighHandle) {
      WriteProperty(roi, "isothermMax", std::max(m_pressHigh + offset, m_pressLow));
    } else if (m_press.part == PartBand) {
      // Both bounds at once where the ROI offers it, so that the worker
      // hears of one change.
      const double low = m_pressLow + offset;
      const double high = m_pressHigh + offset;
      if (roi->metaObject()->indexOfMethod("setIsothermRange(double,double)") >= 0) {
        QMetaObject::invokeMethod(roi, "setIsothermRange", Q_ARG(double, low), Q_ARG(double, high));
      } else {
        WriteProperty(roi, "isothermMax", high);
        WriteProperty(roi, "isothermMin", low);
      }
    }
    break;
  }
  case HitScrollThumb: {
    if (m_rowCount < 2)
      break;
    // The thumb moves by a row per track height / (rows + 1); dragging up
    // scrolls towards the higher rows.
    const double track = std::max(1.0, m_histogramArea.height() - 4);
    const double perRow = track / (m_rowCount + 1);
    // With a track of 120 and 5 rows, one row is 20 pixels; dragging up by 40 gives a difference
    // of -40 and so raises the position by 2. It stays fractional here, and the layout rounds it.
    m_scrollPosition = std::clamp(m_pressScroll - (p.y() - m_pressCoordinate) / perRow, 0.0, double(m_rowCount - 2));
    m_rebuild = true;
    requestRepaint();
    break;
  }
  default:
    break;
  }
}

void LevelAndSpanHistogram::StripWheel(double notches)
{
  if (m_rowCount <= 2)
    return;
  // Fractions of a notch add up: two steps of 0.4 give 0.8, which the layout rounds to row 1.
  m_scrollPosition = std::clamp(m_scrollPosition + notches, 0.0, double(m_rowCount - 2));
  m_rebuild = true;
  requestRepaint();
}

// Moves the start time so that the reversed animation begins at the place now shown. After 100 of
// 300 ms the start becomes 200 ms ago: progress 0.22 one way and 0.78 the other are the same
// position. If the time has run out, the start is cleared and the reverse runs in full.
void LevelAndSpanHistogram::MirrorStart()
{
  if (!m_animationStart)
    return;
  const double elapsed = ElapsedMs();
  if (elapsed > kAnimationMs) {
    m_animationStart.reset();
    return;
  }
  m_animationStart = m_clock() - std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double, std::milli>(kAnimationMs - elapsed));
}

void LevelAndSpanHistogram::Expand()
{
  if (m_expansion == Expanded)
    return;
  m_collapseTimer.stop();
  bool expanding = false;
  if (m_expansion == Collapsed) {
    m_expansion = Expanding;
    expanding = true;
  } else if (m_expansion == Collapsing) {
    // No frame of the collapse has been laid out yet, so the rows still stand open and there is
    // nothing to animate.
    if (!m_animationStart) {
      m_expansion = Expanded;
      m_rebuild = true;
      requestRepaint();
    } else {
      MirrorStart();
      m_expansion = Expanding;
      expanding = true;
    }
  }
  if (expanding) {
    m_animationTimer.start();
    requestRepaint();
  }
}

// The counterpart of Expand. An opening that has no start time yet goes straight back to
// Collapsed, with the scroll position reset as at the end of an animation.
void LevelAndSpanHistogram::Collapse()
{
  if (m_expansion == Collapsed)
    return;
  m_collapseTimer.stop();
  bool collapsing = false;
  if (m_expansion == Expanded) {
    m_expansion = Collapsing;
    collapsing = true;
  } else if (m_expansion == Expanding) {
    if (!m_animationStart) {
      m_expansion = Collapsed;
      m_rebuild = true;
      m_scrollPosition = 0;
      requestRepaint();
    } else {
      MirrorStart();
      m_expansion = Collapsing;
      collapsing = true;
    }
  }
  if (collapsing) {
    m_animationTimer.start();
    requestRepaint();
  }
}

void LevelAndSpanHistogram::animationTick()
{
  // The timer stops itself on the first tick after the state has settled. The hover is repeated
  // below because rows move under a pointer that stands still.
  if (m_expansion == Expanding || m_expansion == Collapsing)
    requestRepaint();
  else
    m_animationTimer.stop();
  if (m_lastHover)
    HoverUpdate(*m_lastHover);
}

void LevelAndSpanHistogram::collapseTimeout()
{
  // Tested again when the timer fires, since the state or the press may have changed since it was
  // started.
  if (m_expansion == Expanded && !m_keepExpanded && m_press.kind != HitScrollThumb)
    Collapse();
}

void LevelAndSpanHistogram::isothermChanged()
{
  m_rebuild = true;
  requestRepaint();
}

// Matches the entries against the document's ROI list. Known ones are moved across with their
// connections and nodes, new ones are connected, and whatever remains in m_isotherms is gone.
// Without a document or list the loop does not run and all entries are dropped.
void LevelAndSpanHistogram::rebuildIsotherms()
{
  std::vector<SIsothermEntry> next;
  bool changed = false;
  const auto* rois = qobject_cast<const ObjectListModel*>(ObjectProperty(RoiList(), "rois"));
  for (int i = 0; m_document != nullptr && rois != nullptr && i < rois->size(); ++i) {
    QObject* roi = rois->at(i);
    if (roi == nullptr || IntProperty(roi, "type", -1) != kIsothermRoiType)
      continue;
    const auto kept = std::find_if(m_isotherms.begin(), m_isotherms.end(),
                                   [roi](const SIsothermEntry& entry) { return entry.roi == roi; });
    if (kept != m_isotherms.end()) {
      next.push_back(std::move(*kept));
      // Taken out so that only the vanished isotherms are left for the loop below.
      m_isotherms.erase(kept);
      continue;
    }
    SIsothermEntry entry;
    entry.roi = roi;
    entry.connections = std::make_unique<CNamedConnections>();
    for (const char* signal : {"isothermMinChanged", "isothermMaxChanged", "isothermTypeChanged"})
      entry.connections->Connect(roi, signal, this, "isothermChanged");
    // Colour does not affect geometry, so a repaint is enough and the rows are not laid out again.
    entry.connections->Connect(roi, "colorChanged", this, "requestRepaint");
    next.push_back(std::move(entry));
    changed = true;
  }
  // Those left over are gone from the list: their nodes leave the tree and
  // are deleted at the next paint, on the render thread.
  for (SIsothermEntry& gone : m_isotherms) {
    m_droppedNodes.push_back(std::move(gone.bandNode));
    m_droppedNodes.push_back(std::move(gone.extensionNode));
    changed = true;
  }
  m_isotherms = std::move(next);
  if (!changed)
    return;
  // The press and hover hold indices into the old list, which may now name another isotherm or
  // none; a running drag ends here.
  if (m_press.kind == HitIsotherm)
    m_press = {};
  if (m_hover.kind == HitIsotherm)
    m_hover = {};
  m_rebuild = true;
  requestRepaint();
}

// ---------------------------------------------------------------------------
// Render thread

void LevelAndSpanHistogram::SyncStripNodes()
{
  // May be null; the strip's nodes are then all detached and none is attached.
  QSGNode* strip = m_tree.strip;
  struct SWanted
  {
    TKeptNode<RoundedRectangleNode>* kept;
    const SRoundedPaint* paint;
  };
  std::vector<SWanted> wanted;
  std::vector<TKeptNode<RoundedRectangleNode>*> all;
  // Collects the nodes in drawing order, so the order of the calls below decides what lies on top.
  const auto consider = [&](TKeptNode<RoundedRectangleNode>& kept, const SRoundedPaint& paint) {
    all.push_back(&kept);
    if (strip != nullptr && paint.shown)
      wanted.push_back({&kept, &paint});
    else
      kept.Detach();
  };
  consider(m_segmentationLowNode, m_scene.segmentationLow);
  consider(m_segmentationHighNode, m_scene.segmentationHigh);
  for (SIsothermEntry& entry : m_isotherms) {
    consider(entry.bandNode, entry.bandPaint);
    consider(entry.extensionNode, entry.extensionPaint);
  }
  consider(m_handleHighlightNode, m_scene.handleHighlight);

  if (strip != nullptr) {
    // Drawn in this order, the highlight last: attached again only when the
    // order changed.
    bool inOrder = true;
    QSGNode* child = strip->firstChild();
    for (const SWanted& w : wanted) {
      if (child == nullptr || child != w.kept->node() || !w.kept->attached()) {
        inOrder = false;
        break;
      }
      child = child->nextSibling();
    }
    // A child left over after the wanted ones also means the tree does not match. All nodes are
    // detached before any is attached, since attaching puts them in order only from an empty
    // strip.
    if (!inOrder || child != nullptr) {
      for (TKeptNode<RoundedRectangleNode>* kept : all)
        kept->Detach();
      for (const SWanted& w : wanted)
        w.kept->Attach(strip, [] { return new RoundedRectangleNode(); });
    }
    for (const SWanted& w : wanted) {
      RoundedRectangleNode* node = w.kept->node();
      node->setRect(w.paint->rect);
      node->setColor(w.paint->color);
      node->setRadius(w.paint->radii[0], w.paint->radii[1], w.paint->radii[2], w.paint->radii[3]);
      node->updateGeometry();
    }
  }

  // The thumb goes into the overlay, not the strip, and so takes no part in the order check above.
  if (m_scene.scrollThumb.shown && m_tree.overlay != nullptr) {
    RoundedRectangleNode* thumb = m_scrollThumbNode.Attach(m_tree.overlay, [] { return new RoundedRectangleNode(); });
    const SRoundedPaint& paint = m_scene.scrollThumb;
    thumb->setRect(paint.rect);
    thumb->setColor(paint.color);
    thumb->setRadius(paint.radii[0], paint.radii[1], paint.radii[2], paint.radii[3]);
    thumb->updateGeometry();
  } else {
    m_scrollThumbNode.Detach();
  }
}

} // namespace qor::ir
