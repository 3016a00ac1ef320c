// The ROI image view's input: ROI creation and editing with mouse and keys,
// hit tests and cursors, the bad-pixel picker and the picture-in-picture
// window editor. Every ROI change goes through RoiListModel and RoiModel.

#include "qorir/views/RoiImageView.h"

#include "qorir/rois/RoiListModel.h"
#include "qorir/views/RoiDragGeometry.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor::ir {

namespace {

using reduce::ERoiType;

constexpr char32_t kRotateGlyph = 0xF01E;

bool IsRectLike(int type)
{
  return type == RoiModel::RECT || type == RoiModel::ELLIPSE || type == RoiModel::SQUARE ||
         type == RoiModel::CIRCLE;
}

bool IsLineType(int type)
{
  return type == RoiModel::LINE || type == RoiModel::MULTI_LINE;
}

bool IsPointType(int type)
{
  return type == RoiModel::CURSOR || type == RoiModel::CROSSHAIR;
}

// The modes that shape a new ROI while the creating press is held.
bool IsDragCreateMode(int mode)
{
  // Multi-line, polygon and freehand are left out because they grow point by point in
  // continueCreation and end by rules of their own in endOperation and finishMultiPointCreation.
  switch (mode) {
  case RoiImageView::ADD_RECT:
  case RoiImageView::ADD_ELLIPSE:
  case RoiImageView::ADD_LINE:
  case RoiImageView::ADD_CURSOR:
  case RoiImageView::ADD_MEASUREMENT_CURSOR:
  case RoiImageView::ADD_SQUARE:
  case RoiImageView::ADD_CIRCLE:
  case RoiImageView::ADD_CROSSHAIR: return true;
  default: return false;
  }
}

// Relies on the numeric order of EMODE: the creation modes run without a gap from ADD_RECT (1) to
// ADD_CROSSHAIR (11), with EDIT (0) below and ADD_REMOVE_POINT (12), ROTATE and SELECT above. A
// mode inserted in that range counts as a creation mode.
bool IsCreateMode(int mode)
{
  return mode >= RoiImageView::ADD_RECT && mode <= RoiImageView::ADD_CROSSHAIR;
}

// Ask IsCreateMode first: a mode that creates nothing falls into the default and comes back as
// CROSSHAIR.
RoiModel::ETYPE TypeForMode(int mode)
{
  switch (mode) {
  case RoiImageView::ADD_RECT: return RoiModel::RECT;
  case RoiImageView::ADD_ELLIPSE: return RoiModel::ELLIPSE;
  case RoiImageView::ADD_LINE: return RoiModel::LINE;
  case RoiImageView::ADD_CURSOR: return RoiModel::CURSOR;
  case RoiImageView::ADD_MULTI_LINE: return RoiModel::MULTI_LINE;
  case RoiImageView::ADD_POLYGON: return RoiModel::POLYGON;
  case RoiImageView::ADD_FREEHAND: return RoiModel::FREEHAND;
  case RoiImageView::ADD_MEASUREMENT_CURSOR: return RoiModel::MEASUREMENT_CURSOR;
  case RoiImageView::ADD_SQUARE: return RoiModel::SQUARE;
  case RoiImageView::ADD_CIRCLE: return RoiModel::CIRCLE;
  default: return RoiModel::CROSSHAIR;
  }
}

// Event modifiers are masked with this before they are compared with NoModifier. Qt also reports
// KeypadModifier, for instance for arrow keys on macOS, and without the mask such a key would be
// taken for a modified one.
constexpr Qt::KeyboardModifiers kModifierKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

Qt::KeyboardModifier ModifierOfKey(int key)
{
  switch (key) {
  case Qt::Key_Shift: return Qt::ShiftModifier;
  case Qt::Key_Control: return Qt::ControlModifier;
  case Qt::Key_Alt: return Qt::AltModifier;
  default: return Qt::NoModifier;
  }
}

// The angle of a point around a centre in [0, 2π), y pointing down; none
// within half a pixel of the centre, where it has no direction.
std::optional<double> AngleAround(double cx, double cy, QPointF m)
{
  const double dx = m.x() - cx;
  const double dy = m.y() - cy;
  if (std::hypot(dx, dy) < 0.5)
    return std::nullopt;
  // dy is negated because image y grows downward, so the angle grows counter-clockwise as seen. A
  // point straight above the centre gives atan2(10, 0) = π/2; one straight below gives -π/2, which
  // the next step turns into 3π/2.
  double a = std::atan2(-dy, dx);
  if (a < 0.0)
    a += 2.0 * std::numbers::pi;
  return a;
}

// One step of 45° clockwise round the eight handles. A code that is not one of the eight, such as
// kHandleWhole or kHandleRotate, comes back unchanged, and cursorForRoiHandle depends on that.
int RotateHandle45(int code)
{
  switch (code) {
  case kHandleTop: return kHandleTopRight;
  case kHandleTopRight: return kHandleRight;
  case kHandleRight: return kHandleBottomRight;
  case kHandleBottomRight: return kHandleBottom;
  case kHandleBottom: return kHandleBottomLeft;
  case kHandleBottomLeft: return kHandleLeft;
  case kHandleLeft: return kHandleTopLeft;
  case kHandleTopLeft: return kHandleTop;
  default: return code;
  }
}

// A quarter turn clockwise, the same as two steps of RotateHandle45, again with other codes
// unchanged.
int RotateHandle90(int code)
{
  switch (code) {
  case kHandleTop: return kHandleRight;
  case kHandleRight: return kHandleBottom;
  case kHandleBottom: return kHandleLeft;
  case kHandleLeft: return kHandleTop;
  case kHandleTopLeft: return kHandleTopRight;
  case kHandleTopRight: return kHandleBottomRight;
  case kHandleBottomRight: return kHandleBottomLeft;
  case kHandleBottomLeft: return kHandleTopLeft;
  default: return code;
  }
}

// The eighths of a turn (clockwise on the image) of a rectangle-like ROI's
// top side.
int EighthsOfTurn(const QList<QPointF>& p)
{
  // The direction of the side from the first to the second point; with y down, a positive angle is
  // clockwise. The caller must have checked that there are at least two points.
  const double theta = std::atan2(p[1].y() - p[0].y(), p[1].x() - p[0].x());
  // Half a sector, 22.5°. Each result covers 45° centred on a multiple of 45°: a side from (0, 0)
  // to (10, 10) has 45°, which lies between 22.5° and 67.5° and gives 1.
  const double e = std::numbers::pi / 8.0;
  if (std::abs(theta) <= e)
    return 0;
  if (theta > 0.0) {
    if (theta <= 3 * e)
      return 1;
    if (theta <= 5 * e)
      return 2;
    if (theta <= 7 * e)
      return 3;
    return 4;
  }
  // Counter-clockwise angles count down from 8: -45° gives 7, -90° gives 6 and -135° gives 5. Past
  // 157.5° either way the side points backward, and both branches give 4.
  if (theta >= -3 * e)
    return 7;
  if (theta >= -5 * e)
    return 6;
  if (theta >= -7 * e)
    return 5;
  return 4;
}

Qt::CursorShape ShapeForHandle(int code)
{
  return RoiHandleCursor(code);
}

std::vector<QPointF> ToVector(const QList<QPointF>& points)
{
  return std::vector<QPointF>(points.begin(), points.end());
}

// The image pixels a handle's box covers, from the pixels under two of its
// opposite item corners. Flips and turns can bring either corner's pixel
// first, and a QRect spanned from a larger to a smaller pixel is empty
// (normalizing does not mend one of no width), so the box is made from the
// smaller and the larger of each coordinate.
QRect HandleBox(QPoint a, QPoint b)
{
  // Both corners are inclusive in a QRect made from two points: (12, 5) and (7, 9) give the box
  // from (7, 5) to (12, 9), 6 by 5 pixels. Two equal pixels still give a box of one pixel.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The rotate cursor of the process, released before the application object
// goes (a cursor holds a pixmap, which must not outlive it).
struct SRotateCursorHolder
{
  bool tried = false;
  QCursor* cursor = nullptr;
};

SRotateCursorHolder& RotateCursorHolder()
{
  static SRotateCursorHolder holder;
  return holder;
}

void ReleaseRotateCursor()
{
  SRotateCursorHolder& holder = RotateCursorHolder();
  // Clearing `tried` along with the pointer lets rotateCursor build a new cursor should another
  // application object be made later in the same process.
  delete holder.cursor;
  holder.cursor = nullptr;
  holder.tried = false;
}

// Alpha of a glyph's alpha map, whatever its 8-bit form.
int AlphaAt(const QImage& image, int x, int y)
{
  switch (image.format()) {
  case QImage::Format_Alpha8:
  case QImage::Format_Grayscale8:
  case QImage::Format_Indexed8: return image.constScanLine(y)[x];
  default: return qAlpha(image.pixel(x, y));
  }
}

} // namespace

// ---- The rotate cursor ----

QPixmap RoiImageView::rotateCursorPixmap()
{
  // An empty pixmap comes back at every step that can fail (resource, font, glyph, alpha map).
  // rotateCursor takes it as "no cursor" and cursorForRoiHandle then shows a cross.
  QFile file(QStringLiteral(":/fonts/fontawesome-webfont.ttf"));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QRawFont font(file.readAll(), 16.0);
  if (!font.isValid() || !font.supportsCharacter(kRotateGlyph))
    return {};
  const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&kRotateGlyph, 1));
  if (glyphs.isEmpty())
    return {};
  const QImage glyph = font.alphaMapForGlyph(glyphs.first(), QRawFont::PixelAntialiasing);
  if (glyph.isNull())
    return {};
  const int gw = glyph.width();
  const int gh = glyph.height();
  // Dilated by two pixels: every glyph pixel raises its 3 x 3 neighbourhood.
  const int dw = gw + 2;
  const int dh = gh + 2;
  // The enlarged map has a border of one pixel round the glyph, so glyph pixel (x, y) sits at (x +
  // 1, y + 1) here. Glyph pixel (0, 0) raises cells 0 to 2 in both directions, centred on cell (1,
  // 1).
  std::vector<int> dilated(std::size_t(dw) * std::size_t(dh), 0);
  for (int y = 0; y < gh; ++y) {
    for (int x = 0; x < gw; ++x) {
      const int a = AlphaAt(glyph, x, y);
      for (int j = y; j <= y + 2; ++j)
        for (int i = x; i <= x + 2; ++i)
          dilated[std::size_t(j) * std::size_t(dw) + std::size_t(i)] =
              std::max(dilated[std::size_t(j) * std::size_t(dw) + std::size_t(i)], a);
    }
  }
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  // The mask starts white, which means hidden; the loops below blacken each pixel that the outline
  // or the glyph covers.
  QImage mask(16, 16, QImage::Format_RGB32);
  mask.fill(Qt::white);
  // Centres the enlarged map in the 16 x 16 picture. A map wider than that gives a negative
  // offset, for example (16 - 20) / 2 = -2, and `inside` then drops the pixels that stick out on
  // each side.
  const int ox = (16 - dw) / 2;
  const int oy = (16 - dh) / 2;
  auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < 16 && y < 16; };
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      const int a = dilated[std::size_t(y) * std::size_t(dw) + std::size_t(x)];
      if (!inside(ox + x, oy + y))
        continue;
      picture.setPixel(ox + x, oy + y, qRgba(0, 0, 0, a));
      if (a != 0)
        mask.setPixel(ox + x, oy + y, qRgb(0, 0, 0));
    }
  }
  // The glyph goes over the black outline, so this pass has to come second. Its coverage becomes a
  // grey level at full opacity: solid parts are white and the soft edges darken into the outline.
  for (int y = 0; y < gh; ++y) {
    for (int x = 0; x < gw; ++x) {
      const int a = AlphaAt(glyph, x, y);
      const int px = ox + x + 1;
      const int py = oy + y + 1;
      if (a == 0 || !inside(px, py))
        continue;
      picture.setPixel(px, py, qRgba(a, a, a, 255));
      mask.setPixel(px, py, qRgb(0, 0, 0));
    }
  }
  QPixmap pixmap = QPixmap::fromImage(picture);
  // Black pixels of the mask are the visible ones.
  pixmap.setMask(QBitmap::fromImage(mask, Qt::MonoOnly | Qt::ThresholdDither));
  return pixmap;
}

// The attempt is marked as tried before it is made, so a font that cannot give the glyph is not
// loaded again at each cursor change. Without an application object nothing is tried or marked,
// and a later call can still succeed.
const QCursor* RoiImageView::rotateCursor()
{
  SRotateCursorHolder& holder = RotateCursorHolder();
  if (!holder.tried && QCoreApplication::instance() != nullptr) {
    holder.tried = true;
    const QPixmap pixmap = rotateCursorPixmap();
    if (!pixmap.isNull()) {
      // The hot spot (8, 8) is the middle of the 16 x 16 picture. The post routine runs while the
      // application object is being destroyed, early enough to free the pixmap.
      holder.cursor = new QCursor(pixmap, 8, 8);
      qAddPostRoutine(ReleaseRotateCursor);
    }
  }
  return holder.cursor;
}

// ---- Cursors ----

int RoiImageView::displayHandle(int code) const
{
  // Turns a handle of the unturned image into the one seen on screen. The order matters: the
  // transposition comes first and the flips act on its result. With a transposition and a
  // horizontal flip, top becomes left and then right; flipping first would leave it at left.
  // Top-left and bottom-right lie on the transposition's diagonal and stay as they are.
  if (m_flags.transposed) {
    switch (code) {
    case kHandleTop: code = kHandleLeft; break;
    case kHandleLeft: code = kHandleTop; break;
    case kHandleBottom: code = kHandleRight; break;
    case kHandleRight: code = kHandleBottom; break;
    case kHandleTopRight: code = kHandleBottomLeft; break;
    case kHandleBottomLeft: code = kHandleTopRight; break;
    default: break;
    }
  }
  if (m_flags.hFlip) {
    switch (code) {
    case kHandleLeft: code = kHandleRight; break;
    case kHandleRight: code = kHandleLeft; break;
    case kHandleTopLeft: code = kHandleTopRight; break;
    case kHandleTopRight: code = kHandleTopLeft; break;
    case kHandleBottomLeft: code = kHandleBottomRight; break;
    case kHandleBottomRight: code = kHandleBottomLeft; break;
    default: break;
    }
  }
  if (m_flags.vFlip) {
    switch (code) {
    case kHandleTop: code = kHandleBottom; break;
    case kHandleBottom: code = kHandleTop; break;
    case kHandleTopLeft: code = kHandleBottomLeft; break;
    case kHandleBottomLeft: code = kHandleTopLeft; break;
    case kHandleTopRight: code = kHandleBottomRight; break;
    case kHandleBottomRight: code = kHandleTopRight; break;
    default: break;
    }
  }
  return code;
}

// Two turns are applied in order: the ROI's own, from the direction of its first side, then the
// display's in displayHandle. With 3 eighths, the top handle takes one quarter turn to right and
// one eighth to bottom-right.
QCursor RoiImageView::cursorForRoiHandle(const RoiModel* roi, int code) const
{
  if (roi != nullptr && IsRectLike(roi->typeCode())) {
    const QList<QPointF> p = roi->points();
    if (p.size() >= 2) {
      const int eighths = EighthsOfTurn(p);
      for (int i = 0; i < eighths / 2; ++i)
        code = RotateHandle90(code);
      if (eighths % 2 != 0)
        code = RotateHandle45(code);
    }
  }
  code = displayHandle(code);
  // Tested after the turns, which leave kHandleRotate as it is. The cursor is copied out, so the
  // holder keeps its own.
  if (code == kHandleRotate) {
    const QCursor* rotate = rotateCursor();
    return rotate != nullptr ? *rotate : QCursor(Qt::CrossCursor);
  }
  return QCursor(ShapeForHandle(code));
}

// Shows the open or closed hand where a drag would pan. At zoom 0 the image is fitted and the
// ordinary cursor is restored. The window editor asks for the space bar, since there a plain left
// drag does not pan.
void RoiImageView::setHandCursor(bool spaceRequired)
{
  if (m_zoom == 0.0 || (spaceRequired && !m_spaceHeld)) {
    unsetCursor();
    return;
  }
  setCursor(m_panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

// Derives the cursor from the state of the moment, so call it after a change of mode, press,
// hover, space bar or panning. The order of the tests is the order of precedence: the bad-pixel
// picker, the window editor, the creation and rotation modes, then plain editing.
void RoiImageView::updateCursor()
{
  if (m_badPixelPickerEnabled) {
    if (m_mouseInside)
      setCursor(Qt::CrossCursor);
    else
      unsetCursor();
    return;
  }
  if (m_pipRoiEditorEnabled) {
    if (m_pressed || m_hoverHandle != 0) {
      // The window is an upright rectangle with no turn of its own, so only the display's turn and
      // flips apply and cursorForRoiHandle is not needed.
      const int code = displayHandle(m_pressed ? m_dragHandle : m_hoverHandle);
      setCursor(ShapeForHandle(code));
    } else {
      setHandCursor(true);
    }
    return;
  }
  RoiModel* active = m_rois != nullptr ? m_rois->activeRoi() : nullptr;
  if (m_mode != EDIT) {
    if (!m_pressed)
      setCursor(Qt::CrossCursor);
    else if (m_mode == ROTATE)
      // A rotation started in this mode keeps the handle it had: the cursor
      // shows the rotation instead.
      setCursor(cursorForRoiHandle(active, kHandleRotate));
    else
      setCursor(cursorForRoiHandle(active, m_dragHandle));
    return;
  }
  // During a drag the handle taken at the press decides, not the one under the pointer, so the
  // cursor stays steady when the pointer outruns the ROI.
  if (m_pressed)
    setCursor(cursorForRoiHandle(active, m_dragHandle));
  else if (m_hoverRoi != nullptr && !m_spaceHeld)
    setCursor(cursorForRoiHandle(m_hoverRoi, m_hoverHandle));
  else
    setHandCursor(false);
}

// ---- Hit tests ----

RoiImageView::SRoiHit RoiImageView::hitTestRoi(QPoint m) const
{
  // Tests from the most to the least exact: handles and rotate icons of all candidates, then the
  // masks at the pixel itself, then the masks near it. So a handle can be grabbed where it lies
  // inside another ROI. Within a pass the first ROI in list order wins. A miss has a null ROI and
  // code -1.
  SRoiHit miss;
  if (m_rois == nullptr)
    return miss;
  QList<RoiModel*> candidates;
  for (RoiModel* roi : m_rois->roiModels()) {
    // Isotherms and the whole-image ROI cannot be grabbed here. pressEdit selects the image ROI
    // itself when nothing is hit, and starts a pan.
    if (roi->typeCode() != RoiModel::ISOTHERM && roi->typeCode() != RoiModel::IMAGE)
      candidates.append(roi);
  }
  // Handles and the rotate icon's place beside each ROI.
  const QPointF mItem = mapImageToItem(m);
  for (RoiModel* roi : std::as_const(candidates)) {
    const int type = roi->typeCode();
    // The points of lines name pixels, so their handles are tested at the pixel's centre: (10, 20)
    // becomes (10.5, 20.5).
    const double offset = IsLineType(type) ? 0.5 : 0.0;
    const std::vector<SRoiHandle> handles = roiHandles(ERoiType(type), ToVector(roi->points()));
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
      // The grab box is measured in item pixels, so it keeps its size on screen at any zoom. For a
      // handle at item x 40, zoom 4, no pan or flip and a real size equal to the image size, the
      // sides 35 and 46 fall on pixels 8 and 11, so the box is 4 image pixels wide.
      const QPointF item = mapImageToItem(handles[i].point + QPointF(offset, offset));
      const QPoint a = mapItemToImage(item - QPointF(5.0, 5.0));
      const QPoint b = mapItemToImage(item + QPointF(6.0, 6.0));
      if (HandleBox(a, b).contains(m))
        return {roi, handles[i].code, false};
      // The first handle starts the span. Growing it from the initial zeros would stretch it to
      // the item's origin and misplace the rotate icon.
      if (i == 0) {
        minX = maxX = item.x();
        minY = maxY = item.y();
      } else {
        minX = std::min(minX, item.x());
        maxX = std::max(maxX, item.x());
        minY = std::min(minY, item.y());
        maxY = std::max(maxY, item.y());
      }
    }
    if (!handles.empty() && !IsPointType(type) && type != RoiModel::MEASUREMENT_CURSOR) {
      // The added 1 keeps the span from being empty when the handles share a row or a column, as
      // those of a level line do.
      const QRectF spanned(minX, minY, maxX - minX + 1.0, maxY - minY + 1.0);
      if (rotateIconRect(spanned, int(roi->namePos())).contains(mItem))
        return {roi, kHandleRotate, false};
    }
  }
  // Inside a ROI, then near one.
  if (isInsideImage(m)) {
    for (RoiModel* roi : std::as_const(candidates)) {
      // The published mask is taken once into a local, so the check for null and the lookup use
      // the same snapshot even if the worker publishes a new one in between. A ROI without a mask
      // yet is passed over.
      const auto mask = roi->sharedRoi() ? roi->sharedRoi()->publishedMask.Get() : nullptr;
      if (mask && mask->At(m.x(), m.y()))
        return {roi, kHandleWhole, false};
    }
  }
  for (RoiModel* roi : std::as_const(candidates)) {
    // The reach is in image pixels, unlike the handle boxes, so it grows on screen with the zoom:
    // 5 pixels are 20 item pixels at zoom 4. The sums below are done in 64 bits so that adding the
    // reach cannot overflow.
    const int r = roi->typeCode() == RoiModel::LINE ? 10 : 5;
    const auto mask = roi->sharedRoi() ? roi->sharedRoi()->publishedMask.Get() : nullptr;
    if (mask && mask->AnyIn(int64_t(m.x()) - r, int64_t(m.y()) - r, int64_t(m.x()) + r, int64_t(m.y()) + r))
      return {roi, kHandleWhole, false};
  }
  return miss;
}

// Returns the index of the segment whose midpoint is closest to the point; segment i joins points
// i and i + 1. For (0, 0), (10, 0), (10, 10) and the pointer at (9, 4), the midpoints are 5.7 and
// 1.4 away, which gives 1. On a tie the earlier segment stays; fewer than two points give 0.
int RoiImageView::nearestSegment(const RoiModel* roi, QPointF m)
{
  const QList<QPointF> p = roi->points();
  const int n = int(p.size());
  if (n < 2)
    return 0;
  auto distance = [&](int i, int j) {
    const QPointF mid = (p[i] + p[j]) / 2.0;
    return std::hypot(mid.x() - m.x(), mid.y() - m.y());
  };
  int best = 0;
  double bestDistance = distance(0, 1);
  for (int i = 1; i + 1 < n; ++i) {
    const double d = distance(i, i + 1);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // A polygon also has the side from its last point back to the first, numbered n - 1. An
  // insertion after it lands at index n, the end of the list.
  if (roi->typeCode() == RoiModel::POLYGON && distance(n - 1, 0) < bestDistance)
    best = n - 1;
  return best;
}

// The hit test of the vertex mode. The meaning of `code` depends on `insert`: when false it is the
// index of the vertex under the pointer, when true the index of the segment in which a new vertex
// goes. A miss has a null ROI, so test `roi` before using the code.
RoiImageView::SRoiHit RoiImageView::hitTestRoiPoint(QPoint m) const
{
  SRoiHit miss{nullptr, 0, false};
  if (m_rois == nullptr)
    return miss;
  QList<RoiModel*> candidates;
  for (RoiModel* roi : m_rois->roiModels()) {
    if (roi->typeCode() == RoiModel::MULTI_LINE || roi->typeCode() == RoiModel::POLYGON)
      candidates.append(roi);
  }
  for (RoiModel* roi : std::as_const(candidates)) {
    const double offset = IsLineType(roi->typeCode()) ? 0.5 : 0.0;
    const QList<QPointF> points = roi->points();
    for (int i = 0; i < points.size(); ++i) {
      const QPointF item = mapImageToItem(points[i] + QPointF(offset, offset));
      const QPoint a = mapItemToImage(item - QPointF(5.0, 5.0));
      const QPoint b = mapItemToImage(item + QPointF(6.0, 6.0));
      if (HandleBox(a, b).contains(m))
        return {roi, i, false};
    }
  }
  if (isInsideImage(m)) {
    for (RoiModel* roi : std::as_const(candidates)) {
      const auto mask = roi->sharedRoi() ? roi->sharedRoi()->publishedMask.Get() : nullptr;
      if (mask && mask->At(m.x(), m.y()))
        return {roi, nearestSegment(roi, m), true};
    }
  }
  for (RoiModel* roi : std::as_const(candidates)) {
    const auto mask = roi->sharedRoi() ? roi->sharedRoi()->publishedMask.Get() : nullptr;
    if (mask && mask->AnyIn(int64_t(m.x()) - 5, int64_t(m.y()) - 5, int64_t(m.x()) + 5, int64_t(m.y()) + 5))
      return {roi, nearestSegment(roi, m), true};
  }
  return miss;
}

// Returns 0 for no hit, which pressPip and updateCursor rely on. The corner boxes reach 5 image
// pixels each way (11 x 11) and come before the body. Corners are taken from the rectangle as
// stored, since a drag can leave it reversed; the body test needs it normalized, as a reversed
// QRect contains no sensible area.
int RoiImageView::hitTestPipRoi(QPoint m) const
{
  const QRect w = m_pipRoi;
  const std::pair<int, QPoint> corners[] = {{kHandleTopLeft, w.topLeft()},
                                            {kHandleTopRight, w.topRight()},
                                            {kHandleBottomLeft, w.bottomLeft()},
                                            {kHandleBottomRight, w.bottomRight()}};
  for (const auto& [code, corner] : corners) {
    if (QRect(corner - QPoint(5, 5), QSize(11, 11)).contains(m))
      return code;
  }
  if (w.normalized().contains(m))
    return kHandleWhole;
  return 0;
}

// ---- Hover ----

void RoiImageView::updateHover(QPointF itemPos, QPoint m)
{
  // The cursor and hover positions change only while the pointer is inside the image, so after
  // exited() they still hold the last position inside.
  if (isInsideImage(m)) {
    if (!m_mouseInside) {
      m_mouseInside = true;
      Q_EMIT entered();
      updateCursor();
    }
    if (itemPos != m_hoverPos) {
      m_hoverPos = itemPos;
      Q_EMIT hoverPosChanged();
    }
    if (m != m_cursorPos) {
      m_cursorPos = m;
      Q_EMIT cursorPosChanged();
    }
  } else if (m_mouseInside) {
    m_mouseInside = false;
    Q_EMIT exited();
    updateCursor();
  }
  RoiModel* roi = m_hoverRoi;
  int handle = m_hoverHandle;
  bool insert = m_insertHover;
  // The window editor updates only the handle and leaves the hovered ROI as it was. The other two
  // branches store codes of different kinds in m_hoverHandle: a vertex or segment index in the
  // vertex mode, a handle code elsewhere.
  if (m_pipRoiEditorEnabled) {
    handle = hitTestPipRoi(m);
  } else if (m_mode == ADD_REMOVE_POINT) {
    const SRoiHit hit = hitTestRoiPoint(m);
    roi = hit.roi;
    handle = hit.code;
    insert = hit.insert;
  } else {
    const SRoiHit hit = hitTestRoi(m);
    roi = hit.roi;
    handle = hit.code;
  }
  // This runs for every pointer move; stopping here when the target is the same saves a repaint
  // and a cursor change each time.
  if (roi == m_hoverRoi && handle == m_hoverHandle && insert == m_insertHover)
    return;
  m_hoverRoi = roi;
  m_hoverHandle = handle;
  m_insertHover = insert;
  repaint();
  updateCursor();
}

void RoiImageView::hoverEnterEvent(QHoverEvent* event)
{
  event->accept();
  const QPoint m = mapItemToImage(event->position());
  if (isInsideImage(m) && !m_mouseInside) {
    m_mouseInside = true;
    Q_EMIT entered();
  }
  updateCursor();
}

void RoiImageView::hoverLeaveEvent(QHoverEvent* event)
{
  event->accept();
  if (m_mouseInside) {
    m_mouseInside = false;
    Q_EMIT exited();
  }
  updateCursor();
}

void RoiImageView::hoverMoveEvent(QHoverEvent* event)
{
  event->accept();
  const QPointF pos = event->position();
  const QPoint m = mapItemToImage(pos);
  updateHover(pos, m);
  // An open multi-line or polygon keeps m_pressed set between its clicks with no button down, so
  // the pointer arrives as hover events and the loose last vertex has to follow from here.
  if (m_panning || m_badPixelPickerEnabled || m_pipRoiEditorEnabled || !m_pressed)
    return;
  if (m_mode == ADD_MULTI_LINE || m_mode == ADD_POLYGON || m_mode == ADD_FREEHAND || m_mode == ADD_REMOVE_POINT)
    continueCreation(m, event->modifiers(), false);
}

// ---- ROI operations ----

void RoiImageView::setPointsOn(RoiModel* roi, const QList<QPointF>& points)
{
  // Takes a null ROI, so callers can pass activeRoi() unchecked. One coordinate that is not finite
  // drops the whole list and the ROI keeps its former points.
  if (roi == nullptr)
    return;
  for (const QPointF& p : points) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
      return;
  }
  roi->setPoints(points);
}

void RoiImageView::applyRoiDefaults(RoiModel* roi)
{
  roi->setNamePos(m_defaultNamePos);
  // For cursors and crosshairs the default is reduced to none or the mean: any other statistic
  // chosen as default becomes STAT_MEAN.
  if (IsPointType(roi->typeCode()))
    roi->setOnImageStat(m_defaultOnImageStat == RoiModel::STAT_NONE ? RoiModel::STAT_NONE : RoiModel::STAT_MEAN);
  else
    roi->setOnImageStat(m_defaultOnImageStat);
}

void RoiImageView::setModeAfterAdd()
{
  if (m_autoEditAfterAdd)
    setMode(EDIT);
}

void RoiImageView::startPan(QPoint itemPos)
{
  // For a pan m_pressPos is in item pixels, while the editing operations keep image pixels in it.
  // Item pixels are needed because the image pixel under the pointer changes with the pan itself.
  m_pressPos = itemPos;
  m_panAtPress = m_pan;
  m_panning = true;
}

// Starts a ROI at the pressed pixel and leaves it ready to be shaped by the moves that follow. The
// caller must have made sure that there is a ROI list, that the mode is a creation mode and that
// no operation is open.
void RoiImageView::createRoiAt(QPoint m)
{
  const RoiModel::ETYPE type = TypeForMode(m_mode);
  RoiModel* roi = m_rois->createRoi(type);
  applyRoiDefaults(roi);
  // The points start on top of each other and the drag pulls them apart. A line pressed at (30,
  // 40) begins as (30, 40) twice with handle 1, so its first end stays and the second follows the
  // pointer. Rectangle-like types start with four equal corners and drag the bottom-right one;
  // types with one point, freehand apart, are moved whole.
  int copies = 1;
  if (IsRectLike(type))
    copies = 4;
  else if (type == RoiModel::LINE || type == RoiModel::MULTI_LINE || type == RoiModel::POLYGON)
    copies = 2;
  m_workPoints = QList<QPointF>(copies, QPointF(m));
  roi->setPoints(m_workPoints);
  m_rois->setActiveRoi(roi);
  m_rois->singleSelectRoi(roi);
  if (IsRectLike(type))
    m_dragHandle = kHandleBottomRight;
  else if (copies == 2)
    m_dragHandle = 1;
  else if (type != RoiModel::FREEHAND)
    m_dragHandle = kHandleWhole;
  const bool keepsBounds = type == RoiModel::ELLIPSE || type == RoiModel::CIRCLE || type == RoiModel::MULTI_LINE ||
                           type == RoiModel::POLYGON || type == RoiModel::FREEHAND;
  if (!keepsBounds)
    m_boundsAtPress = roi->bounds();
  m_pressPos = m_lastImagePos = m;
  m_pressed = true;
  repaint();
  updateCursor();
}

// The moves and clicks that go on with a creation or a vertex insertion
// while its press (or, for a multi-line and a polygon, its first click) holds.
void RoiImageView::continueCreation(QPoint m, Qt::KeyboardModifiers modifiers, bool click)
{
  RoiModel* active = m_rois != nullptr ? m_rois->activeRoi() : nullptr;
  switch (m_mode) {
  case ADD_MULTI_LINE:
  case ADD_POLYGON: {
    // The handle is an index into m_workPoints here; one that does not fit the list is refused
    // rather than written through.
    if (m_dragHandle < 0 || m_dragHandle >= m_workPoints.size())
      return;
    if (click && m_mode == ADD_MULTI_LINE && !isInsideImage(m))
      return;
    QPointF q(m);
    // With Shift the new segment snaps to the axis nearest to it (a click
    // of a polygon takes the point as it is).
    if ((modifiers & Qt::ShiftModifier) && !(click && m_mode == ADD_POLYGON) && m_workPoints.size() >= 2) {
      // The snap is measured from the vertex before the dragged one, or from the second for vertex
      // 0. From (10, 10) with the pointer at (14, 30), the vertical distance 20 exceeds the
      // horizontal 4, so x is set to 10 and the segment is upright.
      const QPointF r = m_workPoints[m_dragHandle == 0 ? 1 : m_dragHandle - 1];
      if (std::abs(q.y() - r.y()) > std::abs(q.x() - r.x()))
        q.setX(r.x());
      else
        q.setY(r.y());
    }
    m_workPoints[m_dragHandle] = q;
    // A click fixes the current vertex and appends a copy that follows the pointer next. The list
    // therefore ends in one loose vertex while the creation is open, and finishMultiPointCreation
    // takes it off.
    if (click) {
      m_workPoints.append(q);
      ++m_dragHandle;
      m_pressPos = m_lastImagePos = m;
    }
    setPointsOn(active, m_workPoints);
    repaint();
    break;
  }
  case ADD_FREEHAND:
    // For freehand m_pressPos holds the last pixel added. Mouse and hover events can both report
    // the same pixel, and this test keeps it from being added twice in a row.
    if (m != m_pressPos) {
      m_pressPos = m;
      m_workPoints.append(QPointF(m));
      setPointsOn(active, m_workPoints);
      repaint();
    }
    break;
  case ADD_REMOVE_POINT:
    if (m_pointEditRoi != nullptr && m_dragHandle >= 0 && m_dragHandle < m_workPoints.size()) {
      m_workPoints[m_dragHandle] = QPointF(m);
      setPointsOn(m_pointEditRoi, m_workPoints);
      repaint();
    }
    break;
  default: break;
  }
}

void RoiImageView::finishMultiPointCreation()
{
  // Read before setModeAfterAdd, which may switch m_mode to EDIT and would lose the kind of ROI.
  const bool polygon = m_mode == ADD_POLYGON;
  setModeAfterAdd();
  m_pressed = false;
  // Drops the loose vertex that followed the pointer. Clicks at A and B have left A, B, B, so A, B
  // remains and is a valid multi-line. After a single click only A is left, and the ROI is removed
  // as too short; a polygon needs three.
  if (!m_workPoints.isEmpty())
    m_workPoints.removeLast();
  RoiModel* active = m_rois->activeRoi();
  if (m_workPoints.size() >= (polygon ? 3 : 2))
    setPointsOn(active, m_workPoints);
  else if (active != nullptr)
    m_rois->removeRoi(active);
  repaint();
}

// Records what rotateActiveRoi needs: the centre of the bounds, the pointer's starting angle and
// the points as they are now. A press within half a pixel of the centre has no direction and
// starts from angle 0. With fromIcon the handle tells mouseMoveEvent to rotate in EDIT mode; in
// ROTATE mode the mode itself does.
void RoiImageView::startRotation(RoiModel* roi, QPoint m, bool fromIcon)
{
  const QRect b = roi->bounds();
  m_rotationCentreX = float(b.left()) + float(b.width()) * 0.5f;
  m_rotationCentreY = float(b.top()) + float(b.height()) * 0.5f;
  m_rotationStartAngle = AngleAround(m_rotationCentreX, m_rotationCentreY, m).value_or(0.0);
  m_pressPos = m;
  m_boundsAtPress = b;
  m_pressed = true;
  m_workPoints = roi->points();
  if (fromIcon)
    m_dragHandle = kHandleRotate;
}

void RoiImageView::rotateActiveRoi(QPoint m)
{
  RoiModel* active = m_rois != nullptr ? m_rois->activeRoi() : nullptr;
  if (active == nullptr)
    return;
  // Within half a pixel of the centre the pointer gives no direction.
  const std::optional<double> angle = AngleAround(m_rotationCentreX, m_rotationCentreY, m);
  if (!angle)
    return;
  // Each move turns the points saved at the press, not the last result, so rounding does not add
  // up. Start minus current suits angles that grow counter-clockwise on an axis with y down: from
  // the right of the centre to straight below it, delta is -3π/2, its sine is 1, and a point 10 to
  // the right goes to 10 below.
  const double delta = m_rotationStartAngle - *angle;
  const double c = std::cos(delta);
  const double s = std::sin(delta);
  QList<QPointF> rotated;
  rotated.reserve(m_workPoints.size());
  for (const QPointF& p : std::as_const(m_workPoints)) {
    const double x = p.x() - m_rotationCentreX;
    const double y = p.y() - m_rotationCentreY;
    rotated.append(QPointF(m_rotationCentreX + x * c - y * s, m_rotationCentreY + y * c + x * s));
  }
  setPointsOn(active, rotated);
  repaint();
}

void RoiImageView::dragActiveRoi(QPoint imagePos, Qt::KeyboardModifiers modifiers)
{
  // Kept before anything can return, so that pressing or releasing Shift can repeat the step at
  // the same place. A rotation stops below: in EDIT mode Shift reaches this method during one, and
  // its handle is no drag handle.
  m_lastImagePos = imagePos;
  RoiModel* active = m_rois != nullptr ? m_rois->activeRoi() : nullptr;
  if (active == nullptr || m_dragHandle == kHandleRotate)
    return;
  // The step is worked out by the free function DragActiveRoi from the state at the press and the
  // present position. m_workPoints is left untouched, so the result depends on where the pointer
  // is and not on the path it took.
  SRoiDragStart start;
  start.editing = m_mode == EDIT;
  start.type = ERoiType(active->typeCode());
  start.handle = m_dragHandle;
  start.pressPos = m_pressPos;
  start.boundsAtPress = m_boundsAtPress;
  start.points = m_workPoints;
  start.realSize = realSize();
  // A step that would give points that are not finite is dropped.
  if (const std::optional<QList<QPointF>> points = DragActiveRoi(start, imagePos, modifiers))
    active->setPoints(*points);
  repaint();
}

void RoiImageView::pressEdit(QPoint m, QPoint itemPos)
{
  if (m_pressed)
    return;
  const SRoiHit hit = hitTestRoi(m);
  // A press on no ROI selects the whole-image ROI and starts a pan. m_pressed stays false, so the
  // moves that follow shift the view and edit nothing.
  if (hit.roi == nullptr) {
    RoiModel* image = m_rois->imageRoi();
    m_rois->setActiveRoi(image);
    m_rois->singleSelectRoi(image);
    startPan(itemPos);
    return;
  }
  m_rois->setActiveRoi(hit.roi);
  m_rois->singleSelectRoi(hit.roi);
  if (hit.code == kHandleRotate) {
    startRotation(hit.roi, m, true);
    return;
  }
  m_lastImagePos = m_pressPos = m;
  m_boundsAtPress = hit.roi->bounds();
  m_pressed = true;
  m_dragHandle = hit.code;
  m_workPoints = hit.roi->points();
  repaint();
}

void RoiImageView::pressAddRemovePoint(QPoint m)
{
  const SRoiHit hit = hitTestRoiPoint(m);
  if (hit.roi == nullptr)
    return;
  QList<QPointF> points = hit.roi->points();
  // The new vertex goes after the first end of the hit segment and is dragged at once: a hit on
  // segment 1 inserts at index 2. On the closing side of a polygon of four points, segment 3, it
  // goes to index 4, the end.
  if (hit.insert) {
    m_pointEditRoi = hit.roi;
    m_pressPos = m;
    m_boundsAtPress = hit.roi->bounds();
    m_pressed = true;
    m_dragHandle = hit.code + 1;
    points.insert(std::min<qsizetype>(m_dragHandle, points.size()), QPointF(m));
    m_workPoints = points;
    setPointsOn(hit.roi, m_workPoints);
    repaint();
    return;
  }
  // A vertex is removed only while more than the least number remain, so a triangle or a
  // multi-line of two points keeps its vertices. A removal starts no drag, as m_pressed is not
  // set.
  const qsizetype least = hit.roi->typeCode() == RoiModel::POLYGON ? 3 : 2;
  if (points.size() > least && hit.code >= 0 && hit.code < points.size()) {
    points.removeAt(hit.code);
    setPointsOn(hit.roi, points);
    repaint();
  }
}

// Ends the operation a left release ends; an ungrab ends the same ones (an
// open multi-line or polygon creation waits for its right click).
void RoiImageView::endOperation(bool ungrab)
{
  m_panning = false;
  if (m_badPixelPickerEnabled) {
    m_pressed = false;
    return;
  }
  if (m_pipRoiEditorEnabled) {
    if (m_pressed) {
      // Dragging one corner past another leaves the rectangle reversed; it is put in order only at
      // the end, so that the dragged corner keeps its identity during the drag.
      m_pipRoi = m_pipRoi.normalized();
      m_pressed = false;
      repaint();
    }
    return;
  }
  if (!m_showRois || m_rois == nullptr) {
    if (ungrab)
      m_pressed = false;
    return;
  }
  if (m_mode == EDIT) {
    m_pressed = false;
    repaint();
  } else if (IsDragCreateMode(m_mode)) {
    if (m_pressed) {
      m_pressed = false;
      setModeAfterAdd();
    }
  } else if (m_mode == ADD_FREEHAND) {
    if (m_pressed) {
      // A freehand outline of fewer than three points encloses nothing and is removed.
      if (m_workPoints.size() < 3)
        m_rois->removeRoi(m_rois->activeRoi());
      setModeAfterAdd();
      m_pressed = false;
      repaint();
    }
  } else if (m_mode == ADD_REMOVE_POINT || m_mode == ROTATE) {
    if (m_pressed) {
      m_pressed = false;
      m_pointEditRoi = nullptr;
      repaint();
    }
  } else if (ungrab && m_mode != ADD_MULTI_LINE && m_mode != ADD_POLYGON) {
    m_pressed = false;
  }
}

// ---- Mouse ----

void RoiImageView::mousePressEvent(QMouseEvent* event)
{
  // Dispatches a press by precedence: the button first, then the picker and the window editor,
  // then panning, then the mode. The middle button pans whatever is enabled. Taking the focus
  // makes the keys (space bar, Shift, arrows) reach the item.
  event->accept();
  forceActiveFocus(Qt::MouseFocusReason);
  const QPoint itemPos = event->position().toPoint();
  const QPoint m = mapItemToImage(QPointF(itemPos));
  // Without hover events (touch) the press itself tells where the mouse is.
  if (!m_mouseInside && isInsideImage(m))
    updateHover(event->position(), m);

  if (event->button() == Qt::MiddleButton) {
    startPan(itemPos);
    updateCursor();
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (m_badPixelPickerEnabled) {
      updateCursor();
      return;
    }
    if (!m_mouseInside)
      return;
    if ((m_mode == ADD_MULTI_LINE || m_mode == ADD_POLYGON) && m_pressed && m_rois != nullptr)
      finishMultiPointCreation();
    updateCursor();
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  if (m_badPixelPickerEnabled) {
    pressPicker(m);
    return;
  }
  if (m_pipRoiEditorEnabled) {
    pressPip(m, itemPos);
    return;
  }
  // With the ROIs hidden, no ROI list or the space bar held, the left button pans and leaves the
  // ROIs alone.
  if (!m_showRois || m_rois == nullptr || m_spaceHeld) {
    startPan(itemPos);
    updateCursor();
    return;
  }
  if (IsCreateMode(m_mode)) {
    // A left release does not end these two modes, so a further click arrives with m_pressed still
    // set and adds a vertex instead of starting a second ROI.
    if ((m_mode == ADD_MULTI_LINE || m_mode == ADD_POLYGON) && m_pressed) {
      continueCreation(m, event->modifiers(), true);
    } else {
      if (!m_mouseInside || m_pressed)
        return;
      createRoiAt(m);
    }
  } else if (m_mode == EDIT) {
    pressEdit(m, itemPos);
  } else if (m_mode == ROTATE) {
    // In this mode any hit will do, on a handle, the inside or nearby: the hit's code is not used
    // and the ROI turns about the centre of its bounds.
    const SRoiHit hit = hitTestRoi(m);
    if (hit.roi != nullptr) {
      m_rois->setActiveRoi(hit.roi);
      m_rois->singleSelectRoi(hit.roi);
      startRotation(hit.roi, m, false);
    }
  } else if (m_mode == ADD_REMOVE_POINT) {
    pressAddRemovePoint(m);
  }
  updateCursor();
}

void RoiImageView::mouseMoveEvent(QMouseEvent* event)
{
  event->accept();
  const QPointF pos = event->position();
  const QPoint m = mapItemToImage(pos);
  if (m_panning) {
    // The image follows the pointer. With pan (100, 50) at the press, pressed at (200, 200) and
    // now at (190, 205), the new pan is (110, 45). The pixel under the pointer is mapped again
    // afterwards because m was computed with the old pan.
    setPan(m_panAtPress + QPointF(m_pressPos - pos.toPoint()));
    updateHover(pos, mapItemToImage(pos));
    return;
  }
  if (m_badPixelPickerEnabled) {
    movePicker(pos, m);
    return;
  }
  if (m_pipRoiEditorEnabled) {
    movePip(pos, m);
    return;
  }
  updateHover(pos, m);
  if (!m_pressed || m_rois == nullptr)
    return;
  switch (m_mode) {
  case ADD_MULTI_LINE:
  case ADD_POLYGON:
  case ADD_FREEHAND:
  case ADD_REMOVE_POINT: continueCreation(m, event->modifiers(), false); break;
  case ROTATE: rotateActiveRoi(m); break;
  default:
    if (m_mode == EDIT || IsDragCreateMode(m_mode)) {
      if (m_dragHandle == kHandleRotate)
        rotateActiveRoi(m);
      else
        dragActiveRoi(m, event->modifiers());
    }
    break;
  }
}

void RoiImageView::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  if (event->button() == Qt::LeftButton)
    endOperation(false);
  else if (event->button() == Qt::MiddleButton)
    m_panning = false;
  updateCursor();
}

void RoiImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
  // The default implementation would ignore the event and let it go on to an item beneath.
  event->accept();
}

void RoiImageView::mouseUngrabEvent()
{
  // A grab taken away in the middle of a drag (a popup, a window that lost
  // the mouse) ends it as a release would; editing must not stay stuck.
  endOperation(true);
  updateCursor();
}

// ---- Keys ----

bool RoiImageView::dragModeAllowsShift() const
{
  // The modes left out between ADD_CURSOR and ADD_MEASUREMENT_CURSOR are multi-line, polygon and
  // freehand. They take their modifiers from continueCreation, and dragActiveRoi must not move
  // their points.
  return m_mode == EDIT || (m_mode >= ADD_RECT && m_mode <= ADD_CURSOR) ||
         (m_mode >= ADD_MEASUREMENT_CURSOR && m_mode <= ADD_CROSSHAIR);
}

void RoiImageView::keyPressEvent(QKeyEvent* event)
{
  if (m_badPixelPickerEnabled) {
    if (!handlePickerKey(event))
      event->ignore();
    return;
  }
  if (m_pipRoiEditorEnabled) {
    if (!handlePipKey(event))
      event->ignore();
    return;
  }
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & kModifierKeys;
  // Shift's own flag is added here and taken off in keyReleaseEvent, so the repeated step does not
  // depend on whether the event for the key already counts it. Modifier keys are ignored
  // afterwards so that they still reach the parent items.
  if (const Qt::KeyboardModifier own = ModifierOfKey(key); own != Qt::NoModifier) {
    // Shift takes effect at once in a drag; the axis locks Ctrl and Alt
    // with the next move.
    if (own == Qt::ShiftModifier && m_pressed && dragModeAllowsShift())
      dragActiveRoi(m_lastImagePos, modifiers | own);
    event->ignore();
    return;
  }
  if (modifiers != Qt::NoModifier) {
    event->ignore();
    return;
  }
  switch (key) {
  case Qt::Key_Space:
    m_spaceHeld = true;
    updateCursor();
    event->ignore();
    return;
  case Qt::Key_Tab:
    if (m_rois != nullptr)
      selectNextRoi();
    event->accept();
    return;
  case Qt::Key_Delete:
    if (m_rois != nullptr) {
      m_rois->removeSelectedRois();
      repaint();
    }
    event->accept();
    return;
  case Qt::Key_Left: nudgeRoi(-1, 0); break;
  case Qt::Key_Up: nudgeRoi(0, -1); break;
  case Qt::Key_Right: nudgeRoi(1, 0); break;
  case Qt::Key_Down: nudgeRoi(0, 1); break;
  default: event->ignore(); return;
  }
  event->accept();
}

void RoiImageView::keyReleaseEvent(QKeyEvent* event)
{
  const int key = event->key();
  if (key == Qt::Key_Space && !m_badPixelPickerEnabled) {
    // The repeats of a held key come as release and press pairs: only the
    // real release lets the space bar go.
    if (!event->isAutoRepeat()) {
      m_spaceHeld = false;
      updateCursor();
    }
    event->accept();
    return;
  }
  if (const Qt::KeyboardModifier own = ModifierOfKey(key);
      own == Qt::ShiftModifier && !m_badPixelPickerEnabled && !m_pipRoiEditorEnabled) {
    if (m_pressed && dragModeAllowsShift())
      dragActiveRoi(m_lastImagePos, (event->modifiers() & kModifierKeys) & ~Qt::KeyboardModifiers(own));
  }
  event->ignore();
}

void RoiImageView::focusInEvent(QFocusEvent* event)
{
  event->accept();
}

void RoiImageView::focusOutEvent(QFocusEvent* event)
{
  event->accept();
  // A space bar let go while another item had the keys would stay held.
  if (m_spaceHeld) {
    m_spaceHeld = false;
    updateCursor();
  }
}

// ---- Invokable operations ----

void RoiImageView::deleteSelectedRois()
{
  if (m_rois == nullptr)
    return;
  m_rois->removeSelectedRois();
  repaint();
}

void RoiImageView::deleteAllRois()
{
  if (m_rois == nullptr)
    return;
  m_rois->removeAllRois();
  repaint();
}

void RoiImageView::selectNextRoi()
{
  // Goes round the list: with three ROIs and the last one active, 2 + 1 reaches the size and the
  // first is next. When the active ROI is not in the list, the second entry is taken, or the first
  // if it is the only one.
  if (m_rois == nullptr)
    return;
  const QList<RoiModel*> all = m_rois->roiModels();
  if (all.isEmpty())
    return;
  const qsizetype i = all.indexOf(m_rois->activeRoi());
  qsizetype next = 0;
  if (i < 0)
    next = all.size() == 1 ? 0 : 1;
  else
    next = i + 1 >= all.size() ? 0 : i + 1;
  m_rois->setActiveRoi(all[next]);
  m_rois->singleSelectRoi(all[next]);
  repaint();
}

void RoiImageView::nudgeRoi(int dx, int dy)
{
  // Refused during an operation, since the next move recomputes the points from the copy saved at
  // the press and would undo the nudge.
  if (m_pressed || m_rois == nullptr)
    return;
  for (RoiModel* roi : m_rois->selectedRois()) {
    QList<QPointF> points = roi->points();
    for (QPointF& p : points)
      p += QPointF(dx, dy);
    setPointsOn(roi, points);
  }
  repaint();
}

void RoiImageView::loadRois(const QString& fname, bool keepOld)
{
  // The flag is passed on inverted: keepOld true reaches load as false.
  if (m_rois != nullptr)
    m_rois->load(fname, !keepOld);
}

void RoiImageView::saveRois(const QString& fname)
{
  if (m_rois != nullptr)
    m_rois->save(fname);
}

// ---- Bad-pixel picker ----

void RoiImageView::setBadPixelCursor(QPoint p)
{
  if (p == m_badPixelCursor)
    return;
  m_badPixelCursor = p;
  Q_EMIT badPixelCursorChanged();
  repaint();
}

void RoiImageView::recentreBadPixelCursor()
{
  // Puts the cursor in the middle, at (320, 256) for 640 x 512. Unlike setBadPixelCursor it
  // signals without comparing and asks for no repaint, which its callers do.
  const QSize real = realSize();
  m_badPixelCursor = QPoint(real.width() / 2, real.height() / 2);
  Q_EMIT badPixelCursorChanged();
}

// The picker and the window editor exclude each other. The editor is switched off here through its
// setter, which leaves the picker alone when disabling; the other way round,
// setPipRoiEditorEnabled clears the picker's flag directly. Neither setter therefore calls the
// other back.
void RoiImageView::setBadPixelPickerEnabled(bool enabled)
{
  if (enabled == m_badPixelPickerEnabled)
    return;
  if (enabled)
    setPipRoiEditorEnabled(false);
  m_badPixelPickerEnabled = enabled;
  Q_EMIT badPixelPickerEnabledChanged();
  recentreBadPixelCursor();
  m_pressed = false;
  repaint();
  updateCursor();
}

void RoiImageView::setBadPixels(const QList<BadPixelInfo>& pixels)
{
  if (pixels == m_badPixels)
    return;
  m_badPixels = pixels;
  // Marks the cached overlay as out of date before the repaint is requested, since a change of the
  // list alone does not alter it.
  m_overlayDirty = true;
  Q_EMIT badPixelsChanged();
  repaint();
}

void RoiImageView::pressPicker(QPoint m)
{
  if (!m_mouseInside)
    return;
  setBadPixelCursor(m);
  m_pressed = true;
}

void RoiImageView::movePicker(QPointF pos, QPoint m)
{
  updateHover(pos, m);
  // A drag that leaves the image keeps the last pixel inside it instead of following the pointer
  // out.
  if (m_mouseInside && m_pressed && isInsideImage(m))
    setBadPixelCursor(m);
}

// Returns whether the key was used; keyPressEvent ignores the event otherwise, so it goes on to
// the parent. The arrows stop at the borders: in a width of 640, x stays within 0 to 639.
bool RoiImageView::handlePickerKey(QKeyEvent* event)
{
  if ((event->modifiers() & kModifierKeys) != Qt::NoModifier)
    return false;
  const QSize real = realSize();
  QPoint c = m_badPixelCursor;
  switch (event->key()) {
  case Qt::Key_Space:
    // One toggle per press: a held space bar repeats the key.
    if (!event->isAutoRepeat())
      Q_EMIT badPixelToggle();
    event->accept();
    return true;
  case Qt::Key_Up:
    if (c.y() > 0)
      c.ry() -= 1;
    break;
  case Qt::Key_Down:
    if (c.y() < real.height() - 1)
      c.ry() += 1;
    break;
  case Qt::Key_Left:
    if (c.x() > 0)
      c.rx() -= 1;
    break;
  case Qt::Key_Right:
    if (c.x() < real.width() - 1)
      c.rx() += 1;
    break;
  default: return false;
  }
  setBadPixelCursor(c);
  event->accept();
  return true;
}

// ---- Picture-in-picture window editor ----

void RoiImageView::setPipRoiEditorEnabled(bool enabled)
{
  if (enabled == m_pipRoiEditorEnabled)
    return;
  if (enabled) {
    if (m_badPixelPickerEnabled) {
      m_badPixelPickerEnabled = false;
      Q_EMIT badPixelPickerEnabledChanged();
      recentreBadPixelCursor();
      repaint();
    }
    // The code left here may be a ROI handle or a vertex index from the earlier mode, and
    // updateCursor would show it as a handle of the window.
    m_hoverHandle = 0;
  }
  m_pipRoiEditorEnabled = enabled;
  m_pressed = false;
  Q_EMIT pipRoiEditorEnabledChanged();
  // Only a window that was never set or is empty gets the default, half the size and centred: for
  // 640 x 480 it starts at (160, 120) and measures 320 x 240.
  if (enabled && !m_pipRoi.isValid()) {
    const QSize real = realSize();
    m_pipRoi = QRect(real.width() / 4, real.height() / 4, real.width() / 2, real.height() / 2);
    Q_EMIT pipRoiChanged();
  }
  repaint();
  updateCursor();
}

void RoiImageView::setPipRoi(const QRect& rect)
{
  // Compared in normalized form because pipRoi() returns that form. A binding that writes the
  // value straight back during a drag is then no change: it neither signals again nor replaces a
  // rectangle that the drag has left reversed.
  if (rect == m_pipRoi.normalized())
    return;
  m_pipRoi = rect;
  Q_EMIT pipRoiChanged();
  if (m_pipRoiEditorEnabled)
    repaint();
}

void RoiImageView::pressPip(QPoint m, QPoint itemPos)
{
  if (!m_mouseInside)
    return;
  const int code = hitTestPipRoi(m);
  // The rectangle is saved as it is, and movePip works from this copy until the release.
  if (code != 0) {
    m_dragHandle = code;
    m_pipAtPress = m_pipRoi;
    m_pressPos = m;
    m_pressed = true;
    repaint();
    updateCursor();
  } else if (m_spaceHeld) {
    startPan(itemPos);
    updateCursor();
  } else {
    // A click outside the window ends the editing.
    setPipRoiEditorEnabled(false);
  }
}

void RoiImageView::movePip(QPointF pos, QPoint m)
{
  updateHover(pos, m);
  if (!m_pressed)
    return;
  // The pointer's way since the press, with its sign reversed, hence the subtractions below. As
  // each step starts from m_pipAtPress, nothing accumulates between moves.
  const QPoint d = m_pressPos - m;
  QRect r = m_pipAtPress;
  switch (m_dragHandle) {
  case kHandleTopLeft: r.setTopLeft(m_pipAtPress.topLeft() - d); break;
  case kHandleTopRight: r.setTopRight(m_pipAtPress.topRight() - d); break;
  case kHandleBottomLeft: r.setBottomLeft(m_pipAtPress.bottomLeft() - d); break;
  case kHandleBottomRight: r.setBottomRight(m_pipAtPress.bottomRight() - d); break;
  case kHandleWhole: r.translate(-d); break;
  default: return;
  }
  const QSize real = realSize();
  const int w = real.width();
  const int h = real.height();
  // Each side is limited on its own, so a window pushed over an edge gets narrower: left 20 and
  // right 119, moved by -50, become 0 and 69. Moving back in the same drag restores the width. The
  // std::max keeps the upper limit from falling below 0, for which std::clamp is undefined.
  r.setLeft(std::clamp(r.left(), 0, std::max(w, 0)));
  r.setTop(std::clamp(r.top(), 0, std::max(h, 0)));
  r.setRight(std::clamp(r.right(), 0, std::max(w, 0)));
  r.setBottom(std::clamp(r.bottom(), 0, std::max(h, 0)));
  m_pipRoi = r;
  Q_EMIT pipRoiChanged();
  repaint();
}

bool RoiImageView::handlePipKey(QKeyEvent* event)
{
  if ((event->modifiers() & kModifierKeys) != Qt::NoModifier)
    return false;
  const QSize real = realSize();
  QRect r = m_pipRoi;
  switch (event->key()) {
  case Qt::Key_Up:
    // The arrows move the window without changing its size, and a step at the border is left out.
    if (r.top() != 0)
      r.translate(0, -1);
    break;
  case Qt::Key_Left:
    if (r.left() != 0)
      r.translate(-1, 0);
    break;
  case Qt::Key_Right:
    if (r.right() < real.width())
      r.translate(1, 0);
    break;
  case Qt::Key_Down:
    if (r.bottom() < real.height())
      r.translate(0, 1);
    break;
  default: return false;
  }
  // Signals only a real move, but the key is accepted either way, so an arrow pressed at the
  // border does not go on to the parent.
  if (r != m_pipRoi) {
    m_pipRoi = r;
    Q_EMIT pipRoiChanged();
    repaint();
  }
  event->accept();
  return true;
}

} // namespace qor::ir
