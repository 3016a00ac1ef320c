// The ROI image view's state, geometry and painting; the input handling is
// in RoiImageViewInput.cpp.

#include "qorir/views/RoiImageView.h"

#include "qorir/calhelpers/UserBadPixelPickerModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorui/PropertyUtil.h"

#include "core/pixels/FloatToInt.h"

#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QQuickWindow>
#include <QRawFont>
#include <QRunnable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

using reduce::ERoiType;

constexpr char32_t kRotateGlyph = 0xF01E;
// Beyond this the bad-pixel overlay is not made (a hostile real size).
constexpr int kMaxOverlaySide = 16384;

// The four types kept as four corner points. drawHandles passes an ERoiType cast to int and
// drawItemOf casts the other way, so the codes of RoiModel and ERoiType must stay equal.
bool IsRectLike(int type)
{
  return type == RoiModel::RECT || type == RoiModel::ELLIPSE || type == RoiModel::SQUARE ||
         type == RoiModel::CIRCLE;
}

// A ROI of another type gets neither handles nor a rotate icon in drawRois, even when it is active
// or hovered.
bool HasHandles(int type)
{
  return IsRectLike(type) || type == RoiModel::LINE || type == RoiModel::MULTI_LINE || type == RoiModel::POLYGON;
}

// Deletes an object of the render thread there.
template <class T>
class CDeleteJob : public QRunnable
{
public:
  explicit CDeleteJob(T* object) : m_object(object) {}
  // A window that goes before it renders again deletes its pending jobs
  // without running them: the object goes with the job then.
  ~CDeleteJob() override { delete m_object; }
  // A copy would delete the same object a second time.
  CDeleteJob(const CDeleteJob&) = delete;
  CDeleteJob& operator=(const CDeleteJob&) = delete;
  void run() override
  {
    // The destructor runs after this and deletes the pointer again, so it must be null by then.
    delete m_object;
    m_object = nullptr;
  }

private:
  T* m_object;
};

// Converts the picker model's listed pixels to the view's and back: the
// model hands its list to the view's `badPixels` by name.
void RegisterBadPixelConversions()
{
  // The initialiser of a function-local static runs once, so constructing further views does not
  // register the converters again.
  static const bool registered = [] {
    UserBadPixelPickerModel::registerMetaTypes();
    qRegisterMetaType<RoiImageView::BadPixelInfo>("qor::ir::RoiImageViewBadPixelInfo");
    qRegisterMetaType<QList<RoiImageView::BadPixelInfo>>("QList<qor::ir::RoiImageViewBadPixelInfo>");
    // The fields are matched by position: `partial` on the model's side becomes `flag` on the
    // view's, which picks the colour in paintBadPixels.
    QMetaType::registerConverter<QList<SBadPixelInfo>, QList<RoiImageView::BadPixelInfo>>(
        [](const QList<SBadPixelInfo>& in) {
          QList<RoiImageView::BadPixelInfo> out;
          out.reserve(in.size());
          for (const SBadPixelInfo& p : in)
            out.append({p.x, p.y, p.partial});
          return out;
        });
    QMetaType::registerConverter<QList<RoiImageView::BadPixelInfo>, QList<SBadPixelInfo>>(
        [](const QList<RoiImageView::BadPixelInfo>& in) {
          QList<SBadPixelInfo> out;
          out.reserve(in.size());
          for (const RoiImageView::BadPixelInfo& p : in)
            out.append({p.x, p.y, p.flag});
          return out;
        });
    return true;
  }();
  (void)registered;
}

bool SameFloat(float a, float b)
{
  return a == b; // a NaN always differs
}

} // namespace

// ---- Geometry ----

struct RoiImageView::SGeometry
{
  double aW = 0.0, aH = 0.0; // the image size, turned
  double rW = 0.0, rH = 0.0; // the real size, turned
  double itemW = 0.0, itemH = 0.0;
  double zoom = 0.0;
  QPointF pan;
  bool preserve = true;
  bool centre = true;
  // Both stay 0 while the image is empty; the mappings test them before dividing.
  double fitW = 0.0, fitH = 0.0;
  // Stays (0, 0) when centring is off. With an 800 x 800 item and a fitted size of 800 x 600 it is
  // (0, 100).
  QPointF offset;

  bool Valid() const { return aW > 0.0 && aH > 0.0 && rW > 0.0 && rH > 0.0; }
  // The fit's scales (sx, sy).
  QPointF FitScale() const
  {
    // Divides by the image size, so callers make sure first that aW and aH are above 0.
    if (preserve)
      return {fitW / aW, fitH / aH};
    return {itemW / aW, itemH / aH};
  }
};

RoiImageView::SGeometry RoiImageView::geometry() const
{
  SGeometry g;
  const QSize image = adjustedImageSize();
  const QSize real = adjustedRealSize();
  g.aW = image.width();
  g.aH = image.height();
  g.rW = real.width();
  g.rH = real.height();
  g.itemW = width();
  g.itemH = height();
  g.zoom = m_zoom;
  g.pan = m_pan;
  g.preserve = m_preserveAspectRatio;
  g.centre = m_centerWhenStretched;
  if (g.aW > 0.0 && g.aH > 0.0) {
    const QSizeF fit = fittedSize(QSizeF(g.itemW, g.itemH), QSizeF(g.aW, g.aH));
    g.fitW = fit.width();
    g.fitH = fit.height();
    if (g.centre)
      g.offset = QPointF((g.itemW - g.fitW) / 2.0, (g.itemH - g.fitH) / 2.0);
  }
  return g;
}

// The size of the coordinate space in which ROIs, bad pixels and the pointer position are given.
// It may differ from the size of the image shown; without a usable size of its own it is the
// image's.
QSize RoiImageView::realSize() const
{
  return realSizeFollowsImage() ? m_image.size() : m_realSize;
}

bool RoiImageView::realSizeFollowsImage() const
{
  // A side of 0 (or less) counts as unset: the mappings divide by it.
  return !m_realSizeSet || m_realSize.width() <= 0 || m_realSize.height() <= 0;
}

QSize RoiImageView::adjustedRealSize() const
{
  const QSize s = realSize();
  return m_flags.transposed ? s.transposed() : s;
}

QSize RoiImageView::adjustedImageSize() const
{
  const QSize s = imageSize();
  return m_flags.transposed ? s.transposed() : s;
}

// Item pixels per image pixel. Without a zoom it is the mean of the two fit scales: a 100 x 100
// image stretched over 200 x 400 has the scales 2 and 4 and gives 3. An empty image gives 0.
double RoiImageView::paintScale() const
{
  if (m_zoom != 0.0)
    return m_zoom;
  const SGeometry g = geometry();
  if (!(g.aW > 0.0) || !(g.aH > 0.0))
    return 0.0;
  const QPointF s = g.FitScale();
  return (s.x() + s.y()) / 2.0;
}

double RoiImageView::actualZoom() const
{
  return paintScale();
}

// Undoes the painting step by step: item to turned image, to turned real size, then the flips,
// then the transposition. With zoom 2 and pan (10, 0) the item point (30, 40) is image point (20,
// 20); a real size twice the image makes it (40, 40). Without a usable geometry the result is (-1,
// -1), which isInsideImage rejects.
QPointF RoiImageView::mapItemToImageF(QPointF p) const
{
  const SGeometry g = geometry();
  if (!g.Valid())
    return QPointF(-1.0, -1.0);
  double x = 0.0;
  double y = 0.0;
  if (g.zoom != 0.0) {
    x = (g.pan.x() + p.x()) / g.zoom;
    y = (g.pan.y() + p.y()) / g.zoom;
  } else if (g.preserve) {
    if (!(g.fitW > 0.0) || !(g.fitH > 0.0))
      return QPointF(-1.0, -1.0);
    const QPointF q = p - g.offset;
    x = g.aW * q.x() / g.fitW;
    y = g.aH * q.y() / g.fitH;
  } else {
    if (!(g.itemW > 0.0) || !(g.itemH > 0.0))
      return QPointF(-1.0, -1.0);
    x = g.aW * p.x() / g.itemW;
    y = g.aH * p.y() / g.itemH;
  }
  if (g.rW != g.aW || g.rH != g.aH) {
    x = x * g.rW / g.aW;
    y = y * g.rH / g.aH;
  }
  // The flips act in the turned space, so they come before the swap here and after it in
  // mapImageToItem. Changing the order in one of the two breaks the round trip.
  if (m_flags.hFlip)
    x = g.rW - x;
  if (m_flags.vFlip)
    y = g.rH - y;
  if (m_flags.transposed)
    std::swap(x, y);
  return {x, y};
}

QPoint RoiImageView::mapItemToImage(QPointF p) const
{
  // The flips act on the continuous point and the truncation comes after,
  // so that the pixel reported is the one drawn under the point.
  const QPointF q = mapItemToImageF(p);
  return QPoint(TruncI32(q.x()), TruncI32(q.y()));
}

// The inverse of mapItemToImageF, with its steps in reverse order. Without a usable geometry the
// point comes back unchanged, so callers get no sign of failure from it.
QPointF RoiImageView::mapImageToItem(QPointF p) const
{
  const SGeometry g = geometry();
  if (!g.Valid())
    return p;
  double x = p.x();
  double y = p.y();
  if (m_flags.transposed)
    std::swap(x, y);
  if (m_flags.hFlip)
    x = g.rW - x;
  if (m_flags.vFlip)
    y = g.rH - y;
  if (g.rW != g.aW || g.rH != g.aH) {
    x = x * g.aW / g.rW;
    y = y * g.aH / g.rH;
  }
  const double aW = float(g.aW);
  const double aH = float(g.aH);
  if (g.zoom != 0.0)
    return {g.zoom * x - g.pan.x(), g.zoom * y - g.pan.y()};
  if (g.preserve)
    return QPointF(x * g.fitW / aW, y * g.fitH / aH) + g.offset;
  return {x * double(float(g.itemW)) / aW, y * double(float(g.itemH)) / aH};
}

// QRect's bottomRight is the last pixel inside, so the result runs from the first pixel's corner
// to the last one's: 10 pixels at zoom 2 give a width of 18. Flips can swap the two corners, hence
// the minimum and the absolute differences.
QRectF RoiImageView::mapImageToItem(const QRect& rect) const
{
  const QPointF a = mapImageToItem(rect.topLeft());
  const QPointF b = mapImageToItem(rect.bottomRight());
  const float left = float(std::min(a.x(), b.x()));
  const float top = float(std::min(a.y(), b.y()));
  return QRectF(left, top, std::abs(float(b.x()) - float(a.x())), std::abs(float(b.y()) - float(a.y())));
}

// Content larger than the item may not leave a gap at an edge, and smaller content must stay
// inside it. For a 640 wide image in an 800 wide item, zoom 2 gives 1280 and allows 0 to 480,
// while zoom 1 allows -160 to 0. At zoom 0 the fit ignores the pan, so it passes unchanged.
QPointF RoiImageView::clampPan(QPointF p) const
{
  if (m_zoom == 0.0)
    return p;
  const QSize image = adjustedImageSize();
  const double contentW = image.width() * m_zoom;
  const double contentH = image.height() * m_zoom;
  const double w = width();
  const double h = height();
  auto limit = [](double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); };
  const double x = w < contentW ? limit(p.x(), 0.0, contentW - w) : limit(p.x(), -(w - contentW), 0.0);
  const double y = h < contentH ? limit(p.y(), 0.0, contentH - h) : limit(p.y(), -(h - contentH), 0.0);
  return {x, y};
}

// Takes a pixel of the real, unturned image, as mapItemToImage returns it. The right and bottom
// limits are exclusive.
bool RoiImageView::isInsideImage(QPoint m) const
{
  const QSize real = realSize();
  return m.x() >= 0 && m.y() >= 0 && m.x() < real.width() && m.y() < real.height();
}

// Painting and mapping use the resolved flags, not the three properties. Whoever changes a flip or
// the angle calls this before emitting, so that a handler already maps with the new orientation.
void RoiImageView::recomputeDisplayFlags()
{
  m_flags = ResolveRotation(m_hFlip, m_vFlip, m_angle);
}

// ---- Construction ----

RoiImageView::RoiImageView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
  // Has to be done before a model's list is assigned to this item's `badPixels`, since that
  // assignment relies on the converters.
  RegisterBadPixelConversions();
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
  setFocus(true);
}

RoiImageView::~RoiImageView()
{
  // The font is the render thread's: a job frees it there when the item
  // still has a window, else nothing renders any more and it goes now.
  if (m_iconFont != nullptr) {
    if (QQuickWindow* w = window()) {
      w->scheduleRenderJob(new CDeleteJob<QRawFont>(m_iconFont), QQuickWindow::BeforeSynchronizingStage);
      w->update();
    } else {
      delete m_iconFont;
    }
    m_iconFont = nullptr;
  }
}

// Without a window the font is kept for the destructor to free.
void RoiImageView::releaseResources()
{
  QQuickPaintedItem::releaseResources();
  if (m_iconFont == nullptr)
    return;
  if (QQuickWindow* w = window()) {
    w->scheduleRenderJob(new CDeleteJob<QRawFont>(m_iconFont), QQuickWindow::BeforeSynchronizingStage);
    // Jobs of that stage run when the window next renders.
    w->update();
    // The job owns the font from here on. Null keeps the destructor from freeing it again and
    // makes drawRotateIcon load a new one if the item is painted later.
    m_iconFont = nullptr;
  }
}

// ---- Property writers ----

void RoiImageView::setImage(const QImage& image)
{
  // Both sizes are read before the image is replaced, because the real size may follow the image.
  const QSize before = m_image.size();
  const QSize realBefore = realSize();
  m_image = image;
  // Comes before the size test: a new image of the same size still has other pixels to show.
  repaint();
  if (image.size() == before)
    return;
  if (realSizeFollowsImage() && realSize() != realBefore) {
    Q_EMIT realSizeChanged();
    Q_EMIT adjustedRealSizeChanged();
  }
  Q_EMIT imageSizeChanged();
  Q_EMIT adjustedImageSizeChanged();
  Q_EMIT actualZoomChanged();
}

// The signals depend on the size in effect, not on the one stored. With a 640 x 480 image, setting
// 0 x 0 while the real size follows the image changes nothing and signals nothing.
void RoiImageView::setRealSize(const QSize& size)
{
  const QSize before = realSize();
  m_realSizeSet = true;
  m_realSize = size;
  if (realSize() == before)
    return;
  // The overlay has one pixel per real pixel, so a new real size needs it drawn again.
  m_overlayDirty = true;
  Q_EMIT realSizeChanged();
  Q_EMIT adjustedRealSizeChanged();
  repaint();
}

void RoiImageView::setPreserveAspectRatio(bool value)
{
  if (!assignIfChanged(m_preserveAspectRatio, value))
    return;
  Q_EMIT preserveAspectRatioChanged();
  repaint();
}

void RoiImageView::setShowRois(bool value)
{
  if (!assignIfChanged(m_showRois, value))
    return;
  Q_EMIT showRoisChanged();
  repaint();
}

void RoiImageView::setCenterWhenStretched(bool value)
{
  if (!assignIfChanged(m_centerWhenStretched, value))
    return;
  Q_EMIT centerWhenStretchedChanged();
  // Under a zoom the pan alone places the image, so centring makes no difference there.
  if (m_zoom == 0.0)
    repaint();
}

void RoiImageView::setMode(int mode)
{
  if (!assignIfChanged(m_mode, mode))
    return;
  Q_EMIT modeChanged();
}

void RoiImageView::setAutoEditAfterAdd(bool value)
{
  if (!assignIfChanged(m_autoEditAfterAdd, value))
    return;
  Q_EMIT autoEditAfterAddChanged();
}

void RoiImageView::setDrawMinMaxMarkers(bool value)
{
  if (!assignIfChanged(m_drawMinMaxMarkers, value))
    return;
  Q_EMIT drawMinMaxMarkersChanged();
  repaint();
}

void RoiImageView::setDrawRoiNames(bool value)
{
  if (!assignIfChanged(m_drawRoiNames, value))
    return;
  Q_EMIT drawRoiNamesChanged();
  repaint();
}

void RoiImageView::setDrawOnImageStat(bool value)
{
  if (!assignIfChanged(m_drawOnImageStat, value))
    return;
  Q_EMIT drawOnImageStatChanged();
  repaint();
}

void RoiImageView::setStatTemperaturePrecision(uint value)
{
  // Limited before the comparison, so that a value outside the range which ends up as the present
  // one causes no signal and no repaint.
  value = uint(clampPrecision(value));
  if (!assignIfChanged(m_statTemperaturePrecision, value))
    return;
  Q_EMIT statTemperaturePrecisionChanged();
  repaint();
}

void RoiImageView::setStatRadiancePrecision(uint value)
{
  value = uint(clampPrecision(value));
  if (!assignIfChanged(m_statRadiancePrecision, value))
    return;
  Q_EMIT statRadiancePrecisionChanged();
  repaint();
}

void RoiImageView::setStatCountPrecision(uint value)
{
  value = uint(clampPrecision(value));
  if (!assignIfChanged(m_statCountPrecision, value))
    return;
  Q_EMIT statCountPrecisionChanged();
  repaint();
}

void RoiImageView::setDefaultNamePos(int pos)
{
  // No repaint is needed: drawRois takes the name position from the ROI itself, not from this
  // default.
  if (!assignIfChanged(m_defaultNamePos, pos))
    return;
  Q_EMIT defaultNamePosChanged();
}

void RoiImageView::setDefaultOnImageStat(int stat)
{
  if (!assignIfChanged(m_defaultOnImageStat, stat))
    return;
  Q_EMIT defaultOnImageStatChanged();
}

void RoiImageView::setHFlip(bool value)
{
  if (!assignIfChanged(m_hFlip, value))
    return;
  recomputeDisplayFlags();
  Q_EMIT hFlipChanged();
  repaint();
}

void RoiImageView::setVFlip(bool value)
{
  if (!assignIfChanged(m_vFlip, value))
    return;
  recomputeDisplayFlags();
  Q_EMIT vFlipChanged();
  repaint();
}

void RoiImageView::setAngle(int angle)
{
  // Integer division drops the part below a quarter turn: 100 gives 90 and 450 gives 90. The sign
  // stays, so -100 gives -90 and not 270.
  const int quarter = (angle % 360) / 90 * 90;
  if (quarter == m_angle)
    return;
  // Remembered before the flags are resolved again; the adjusted sizes swap their sides only when
  // this value changes, not on a half turn.
  const bool wasTransposed = m_flags.transposed;
  m_angle = quarter;
  recomputeDisplayFlags();
  Q_EMIT angleChanged();
  if (wasTransposed != m_flags.transposed) {
    Q_EMIT adjustedImageSizeChanged();
    Q_EMIT adjustedRealSizeChanged();
  }
  if (m_zoom == 0.0)
    Q_EMIT actualZoomChanged();
  // The pan limits depend on the turned image size, so a pan that was valid before the turn may
  // not be now.
  reclampPan();
  repaint();
}

void RoiImageView::setTextOpacity(float opacity)
{
  if (SameFloat(opacity, m_textOpacity))
    return;
  m_textOpacity = clampTextOpacity(opacity);
  Q_EMIT textOpacityChanged();
  repaint();
}

void RoiImageView::setTextPixelSize(uint size)
{
  size = uint(clampTextPixelSize(size));
  if (!assignIfChanged(m_textPixelSize, size))
    return;
  Q_EMIT textPixelSizeChanged();
  repaint();
}

RoiListModel* RoiImageView::rois() const
{
  return m_rois;
}

void RoiImageView::setRois(RoiListModel* rois)
{
  if (rois == m_rois)
    return;
  // std::as_const keeps the loop from detaching the implicitly shared list.
  for (const QMetaObject::Connection& c : std::as_const(m_roisConnections))
    disconnect(c);
  m_roisConnections.clear();
  m_rois = rois;
  // Both refer to ROIs of the former list and must not outlive the change; drawRois compares the
  // hovered one with the new list's ROIs.
  m_hoverRoi = nullptr;
  m_pointEditRoi = nullptr;
  if (rois != nullptr) {
    m_roisConnections = {
        connect(rois, &RoiListModel::activeRoiChanged, this, &RoiImageView::activeRoiChangedRois),
        connect(rois, &QObject::destroyed, this, &RoiImageView::destroyedRois),
        connect(rois, &RoiListModel::roisChanged, this, &RoiImageView::roisChangedRois),
        connect(rois, &RoiListModel::redrawRois, this, &RoiImageView::roisChangedRois),
    };
  }
  Q_EMIT roisChanged();
  repaint();
}

void RoiImageView::activeRoiChangedRois()
{
  repaint();
}

void RoiImageView::roisChangedRois()
{
  repaint();
}

// Runs from the list's QObject destructor, when its RoiListModel part is already gone. The
// pointers are therefore dropped without calling anything on it, and Qt removes the connections
// itself.
void RoiImageView::destroyedRois()
{
  m_roisConnections.clear();
  m_rois = nullptr;
  m_hoverRoi = nullptr;
  m_pointEditRoi = nullptr;
  Q_EMIT roisChanged();
  repaint();
}

// ---- Zoom and pan ----

void RoiImageView::setPan(QPointF pan)
{
  // Tested before the limits, since clampPan hands the point back untouched at zoom 0 and a NaN or
  // infinity would then be stored.
  if (!std::isfinite(pan.x()) || !std::isfinite(pan.y()))
    pan = QPointF();
  pan = clampPan(pan);
  if (!assignIfChanged(m_pan, pan))
    return;
  Q_EMIT panChanged();
  if (m_zoom != 0.0)
    repaint();
  // Reached when the limited pan differs from the stored one; a request that ends at the present
  // pan leaves the flag as it was.
  m_panAndZoomInitialized = true;
  Q_EMIT panAndZoomInitializedChanged();
}

void RoiImageView::reclampPan()
{
  setPan(m_pan);
}

// Stores the zoom within 0.1 to 10 and brings the pan back inside its new limits. It does not hold
// any point in place; setZoom and wheelEvent do that afterwards.
void RoiImageView::applyZoom(double zoom)
{
  if (std::isnan(zoom))
    zoom = 0.0;
  // 0 stands for fitting the image to the item and must escape the limits. Other values are moved
  // into them: 0.05 becomes 0.1 and 25 becomes 10.
  if (zoom != 0.0)
    zoom = std::clamp(zoom, 0.1, 10.0);
  if (!assignIfChanged(m_zoom, zoom))
    return;
  Q_EMIT zoomChanged();
  Q_EMIT actualZoomChanged();
  // Written directly instead of through setPan, which would also mark the pan and zoom as
  // initialised.
  const QPointF clamped = clampPan(m_pan);
  if (clamped != m_pan) {
    m_pan = clamped;
    Q_EMIT panChanged();
  }
  repaint();
  updateCursor();
}

// Keeps the image centre where it is in the item, as far as the pan limits allow. With the centre
// at x = 320, zoom 1 and pan 0 it is drawn at 320; zoom 2 moves it to 640, so the pan grows by 320
// and the centre is at 320 again.
void RoiImageView::setZoom(double zoom)
{
  // applyZoom replaces a NaN only in its own copy. Without this the test for 0 below would fail
  // and the pan would be moved although the view went back to the fit.
  if (std::isnan(zoom))
    zoom = 0.0;
  const QSize real = realSize();
  const QPointF centre(float(real.width()) * 0.5f, float(real.height()) * 0.5f);
  // Must be measured before applyZoom, while the old zoom and pan are still in effect.
  const QPointF before = mapImageToItem(centre);
  applyZoom(zoom);
  if (zoom == 0.0)
    return;
  const QPointF after = mapImageToItem(centre);
  setPan(m_pan + (after - before));
}

void RoiImageView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  // The pan limits depend on the item size. At zoom 0 this leaves the pan as it is.
  reclampPan();
  if (m_zoom == 0.0)
    Q_EMIT actualZoomChanged();
}

void RoiImageView::wheelEvent(QWheelEvent* event)
{
  event->accept();
  const QPointF p = event->position();
  // The pixel under the pointer, taken with the old zoom. It is a whole pixel, so afterwards its
  // corner is placed under the pointer rather than the exact point inside it.
  const QPoint anchor = mapItemToImage(p);
  // From the fitted state the wheel continues at the scale on screen, so the first notch does not
  // jump.
  const double c = m_zoom != 0.0 ? m_zoom : paintScale();
  // One notch of 120 changes the zoom by 0.1 below 3, by 0.2 from 3 and by 0.5 from 5.
  const double step = c >= 5.0 ? 0.5 : (c >= 3.0 ? 0.2 : 0.1);
  const double dy = event->angleDelta().y();
  // A wheel of many notches in one event is limited far beyond the zoom's
  // range, so that the tenths below stay in range of an int.
  const double d = std::clamp((dy / 120.0 * step + c) * 10.0, -1.0e6, 1.0e6);
  double e = 0.0;
  if (dy > 0) {
    // Rounded up to a tenth, and down when zooming out. A fit scale of 1.234 goes to 1.4 with one
    // notch up and to 1.1 with one notch down.
    e = std::ceil(d) / 10.0;
    const int tenths = int(e * 10.0);
    // Zooming in lands on the grid of the range it reaches: even tenths from 3 to 5, halves above
    // 5. From 2.95 the step gives 3.1, which becomes 3.0; from 5.23 it gives 5.8, which becomes
    // 5.5.
    if (e >= 3.0 && e < 5.0 && tenths % 2 != 0)
      e = (e * 10.0 - 1.0) / 10.0;
    else if (e > 5.0 && tenths % 5 != 0)
      e = (e * 10.0 - tenths % 5) / 10.0;
  } else {
    e = std::floor(d) / 10.0;
  }
  // A result of 0 would switch to the fit instead of a small zoom, so the step is ignored. One
  // notch down from 0.1 ends here.
  if (e == 0.0)
    return;
  applyZoom(e);
  Q_EMIT zoomChangedViaWheel();
  // Measured with the new zoom; adding the distance the pixel has moved to the pan brings it back
  // under the pointer, unless the pan limits prevent it.
  const QPointF q = mapImageToItem(anchor);
  setPan(m_pan + (q - p));
}

// ---- Autofocus ----

void RoiImageView::showAutoFocusRoi(int x, int y, int width, int height)
{
  // In real-image pixels: paint maps the rectangle with mapImageToItem, so it follows zoom, pan
  // and turns.
  m_autoFocusRect = QRect(x, y, width, height);
  m_autoFocusVisible = true;
  repaint();
}

void RoiImageView::hideAutoFocusRoi()
{
  m_autoFocusVisible = false;
  repaint();
}

// ---- Export snapshot ----

RoiRenderOptions RoiImageView::renderOptions() const
{
  RoiRenderOptions o;
  o.centerWhenStretched = m_centerWhenStretched;
  o.drawMinMaxMarkers = m_drawMinMaxMarkers;
  o.drawRoiNames = m_drawRoiNames;
  o.drawOnImageStat = m_drawOnImageStat;
  o.showRois = m_showRois;
  // The resolved flags already contain the angle, so it is not passed on separately.
  o.hFlip = m_flags.hFlip;
  o.vFlip = m_flags.vFlip;
  o.transposed = m_flags.transposed;
  o.imageSize = imageSize();
  o.pan = m_pan;
  o.preserveAspectRatio = m_preserveAspectRatio;
  o.roiSpaceSize = realSize();
  o.textOpacity = m_textOpacity;
  o.textPixelSize = int(m_textPixelSize);
  o.temperaturePrecision = int(m_statTemperaturePrecision);
  o.radiancePrecision = int(m_statRadiancePrecision);
  o.countsPrecision = int(m_statCountPrecision);
  o.target = boundingRect();
  o.zoom = m_zoom;
  const SGeometry g = geometry();
  // Cuts the empty margins from the target. At zoom 1 a 640 wide image in an 800 wide item gives a
  // target of 640 with pan 0; at zoom 2 it is 1280 wide, so the target stays 800 and the pan is
  // kept. Width and height are decided separately.
  if (m_zoom != 0.0) {
    if (g.aW * m_zoom <= o.target.width()) {
      // QRectF::setLeft keeps the right edge and so changes the width, which is why the width is
      // set after it.
      o.target.setLeft(0.0);
      o.target.setWidth(g.aW * m_zoom);
      o.pan.setX(0.0);
    }
    if (g.aH * m_zoom <= o.target.height()) {
      o.target.setTop(0.0);
      o.target.setHeight(g.aH * m_zoom);
      o.pan.setY(0.0);
    }
  } else if (m_preserveAspectRatio) {
    // Starts at the origin without the centring offset, since the margins are not part of the
    // target.
    o.target = QRectF(0.0, 0.0, g.fitW, g.fitH);
  }
  return o;
}

// ---- Painting ----

void RoiImageView::paint(QPainter* painter)
{
  const QSize adjusted = adjustedImageSize();
  // Must come before FitScale, which divides by these sizes, and before save, so that the
  // painter's state stays balanced.
  if (adjusted.width() <= 0 || adjusted.height() <= 0)
    return;
  const SGeometry g = geometry();
  painter->save();
  double s = 0.0;
  if (m_zoom != 0.0) {
    // The pan is in item pixels, so it is applied outside the scaling; this matches zoom * x - pan
    // in mapImageToItem.
    painter->translate(-m_pan);
    painter->scale(m_zoom, m_zoom);
    s = m_zoom;
  } else {
    if (m_preserveAspectRatio && m_centerWhenStretched)
      painter->translate(g.offset);
    const QPointF scale = g.FitScale();
    painter->scale(scale.x(), scale.y());
    s = (scale.x() + scale.y()) / 2.0;
  }
  // Turns about the centre. The painter applies the last call to a point first: the unturned image
  // is centred on the origin, rotated, mirrored, and moved to the centre of the turned one.
  if (m_flags.hFlip || m_flags.vFlip || m_flags.transposed) {
    painter->translate(float(g.aW) * 0.5f, float(g.aH) * 0.5f);
    // A quarter rotation takes (x, y) to (-y, x), and mirroring x then gives (y, x), the plain
    // swap the mappings use. A transposed image therefore needs this mirror without hFlip, and
    // with hFlip the two cancel out.
    const bool mirrorX = m_flags.hFlip != m_flags.transposed;
    const double fx = mirrorX ? -1.0 : 1.0;
    const double fy = m_flags.vFlip ? -1.0 : 1.0;
    if (fx < 0.0 || fy < 0.0)
      painter->scale(fx, fy);
    if (m_flags.transposed)
      painter->rotate(90.0);
    painter->translate(-m_image.width() * 0.5, -m_image.height() * 0.5);
  }
  // The picker shows hard pixel edges, so that single pixels can be told apart.
  painter->setRenderHint(QPainter::SmoothPixmapTransform, !m_badPixelPickerEnabled);
  painter->drawImage(QRectF(0, 0, m_image.width(), m_image.height()), m_image);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);

  // Every branch restores the state saved above exactly once. paintBadPixels does it itself,
  // because its overlay still needs the image's transform; the others draw in item coordinates and
  // restore first.
  if (m_badPixelPickerEnabled) {
    paintBadPixels(painter, s);
  } else if (m_pipRoiEditorEnabled) {
    painter->restore();
    paintPipEditor(painter);
  } else if (m_rois != nullptr && m_showRois) {
    painter->restore();
    drawRois(painter, s);
  } else {
    painter->restore();
  }

  if (m_autoFocusVisible) {
    painter->save();
    painter->setPen(QColor(255, 242, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(mapImageToItem(m_autoFocusRect));
    painter->restore();
  }
}

RoiDrawItem RoiImageView::drawItemOf(const RoiModel* roi) const
{
  RoiDrawItem item;
  item.type = ERoiType(roi->typeCode());
  const QList<QPointF> points = roi->points();
  item.points.assign(points.begin(), points.end());
  item.color = roi->color();
  item.name = roi->name();
  item.drawName = roi->drawName();
  item.drawMinMaxMarkers = roi->drawMinMaxMarkers();
  item.namePos = reduce::ENamePos(int(roi->namePos()));
  item.onImageStat = reduce::ERoiStat(int(roi->onImageStat()));
  item.hasStatistics = roi->statsValid();
  item.stats = roi->stats();
  item.minPos = roi->minPos();
  item.maxPos = roi->maxPos();
  return item;
}

// Returns the number of ROIs other than whole-image ones, including those that have no points yet.
int RoiImageView::drawRois(QPainter* painter, double scale)
{
  if (painter == nullptr || m_rois == nullptr)
    return 0;
  const DocumentModel* document = m_rois->document();
  const int unit = document != nullptr ? int(document->unit()) : 12;
  const PointMapping map = [this](QPointF p) { return mapImageToItem(p); };
  const RoiModel* active = m_rois->activeRoi();
  const SLabelStyle style{m_textOpacity, int(m_textPixelSize), true};
  // The icon is hidden while a rotation is being dragged, in the rotate mode or by its handle in
  // the edit mode.
  const bool rotating = m_pressed && (m_mode == ROTATE || (m_mode == EDIT && m_dragHandle == kHandleRotate));
  RoiDrawList all;
  int drawn = 0;
  painter->save();
  for (const RoiModel* roi : m_rois->roiModels()) {
    const RoiDrawItem item = drawItemOf(roi);
    // Stands before the test for the whole-image ROI, which has no shape or label here but still
    // takes part in the markers.
    if (m_drawMinMaxMarkers)
      all.push_back(item);
    if (roi->typeCode() == RoiModel::IMAGE)
      continue;
    ++drawn;
    if (item.points.empty())
      continue;
    const SMappedRoi mapped = mapRoi(item, map, realSize(), scale);
    drawShape(*painter, item, mapped, scale, true);
    if ((roi == active || roi == m_hoverRoi) && HasHandles(roi->typeCode())) {
      drawHandles(*painter, roi, item);
      if (!rotating)
        drawRotateIcon(*painter, mapped.anchor, int(item.namePos));
    }
    const bool hasName = m_drawRoiNames && item.drawName;
    const QString stat =
        m_drawOnImageStat ? statisticText(item, unit, int(m_statTemperaturePrecision), int(m_statRadiancePrecision),
                                          int(m_statCountPrecision), true)
                          : QString();
    drawLabel(*painter, item, mapped.anchor, hasName, item.name, !stat.isEmpty(), stat, style);
  }
  // Drawn after the loop, so that no shape or label covers a marker.
  if (m_drawMinMaxMarkers)
    drawMarkers(*painter, all, [this](QPoint p) { return mapImageToItem(p); });
  painter->restore();
  return drawn;
}

void RoiImageView::drawHandles(QPainter& painter, const RoiModel* roi, const RoiDrawItem& item)
{
  // Built without the alpha, so the handles are opaque even for a translucent ROI colour.
  const QColor colour(item.color.red(), item.color.green(), item.color.blue());
  const bool line = item.type == ERoiType::Line || item.type == ERoiType::MultiLine;
  // Moves the handles of a line from its pixel's corner to the pixel's centre.
  const double offset = line ? 0.5 : 0.0;
  auto reset = [&] {
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(1.0);
  };
  reset();
  const std::vector<SRoiHandle> handles = roiHandles(item.type, item.points);
  // The mapped corners, for the marks of corners and sides.
  std::vector<QPointF> corners;
  if (IsRectLike(int(item.type)) && item.points.size() >= 4) {
    for (int i = 0; i < 4; ++i)
      corners.push_back(mapImageToItem(item.points[std::size_t(i)]));
  }
  auto unit = [](QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
  };
  for (const SRoiHandle& handle : handles) {
    const QPointF m = mapImageToItem(handle.point + QPointF(offset, offset));
    // 11 wide from 5 before the point: x = 100 gives 95 to 106.
    const QRectF box(m - QPointF(5.0, 5.0), QSizeF(11.0, 11.0));
    // The first vertex of a line is a circle and the others are squares, which shows where the
    // line starts.
    const bool round = line && handle.code == 0;
    if (roi == m_hoverRoi && handle.code == m_hoverHandle && handle.code != kHandleWhole) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.setOpacity(0.25);
      if (round) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(box);
        painter.setRenderHint(QPainter::Antialiasing, false);
      } else {
        painter.drawRect(box);
      }
      // The highlight changed pen, brush and opacity, which the mark itself needs back.
      reset();
    }
    const int code = handle.code;
    // The codes are negative and fall from the top-left to the bottom-right corner, hence the
    // reversed look of the range.
    if (code <= kHandleTopLeft && code >= kHandleBottomRight && corners.size() == 4) {
      // An L-shaped bracket outside the corner.
      const int c = code == kHandleTopLeft ? 0 : code == kHandleTopRight ? 1 : code == kHandleBottomRight ? 2 : 3;
      const QPointF corner = corners[std::size_t(c)];
      const QPointF a = unit(corner - corners[std::size_t((c + 1) % 4)]);
      const QPointF b = unit(corner - corners[std::size_t((c + 3) % 4)]);
      // For an upright top-left corner at (100, 50), a is (-1, 0) and b is (0, -1), which gives
      // the points (95, 55), (95, 45) and (105, 45).
      const QPointF bracket[3] = {corner + 5.0 * a - 5.0 * b, corner + 5.0 * a + 5.0 * b, corner - 5.0 * a + 5.0 * b};
      painter.drawPolyline(bracket, 3);
    } else if (code <= kHandleTop && code >= kHandleRight && corners.size() == 4) {
      // A bar parallel to the side, five pixels outside its middle.
      int s0 = 0, s1 = 1, o0 = 3, o1 = 2;
      switch (code) {
      case kHandleTop: s0 = 0, s1 = 1, o0 = 3, o1 = 2; break;
      case kHandleLeft: s0 = 3, s1 = 0, o0 = 2, o1 = 1; break;
      case kHandleBottom: s0 = 3, s1 = 2, o0 = 0, o1 = 1; break;
      default: s0 = 2, s1 = 1, o0 = 3, o1 = 0; break;
      }
      const QPointF mid = (corners[std::size_t(s0)] + corners[std::size_t(s1)]) / 2.0;
      // Points from the middle of the opposite side to this one. It is zero when the two coincide,
      // and the bar then lies on the side itself.
      const QPointF out = unit(mid - (corners[std::size_t(o0)] + corners[std::size_t(o1)]) / 2.0);
      const QPointF along = unit(corners[std::size_t(s1)] - corners[std::size_t(s0)]);
      const QPointF centre = mid + 5.0 * out;
      painter.drawLine(centre - 5.0 * along, centre + 5.0 * along);
    } else if (code == kHandleWhole) {
      const QPointF c = box.center();
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
      painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
      painter.setRenderHint(QPainter::Antialiasing, false);
    } else if (code >= 0) {
      if (round) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(box);
        painter.setRenderHint(QPainter::Antialiasing, false);
      } else {
        painter.drawRect(box);
      }
    }
  }
}

void RoiImageView::drawRotateIcon(QPainter& painter, const QRectF& anchor, int namePos)
{
  // Loaded on the first use, by the thread that paints. A font that fails to load stays here as an
  // invalid one, so the file is not read again at every paint.
  if (m_iconFont == nullptr) {
    QFile file(QStringLiteral(":/fonts/fontawesome-webfont.ttf"));
    m_iconFont = new QRawFont();
    if (file.open(QIODevice::ReadOnly))
      m_iconFont->loadFromData(file.readAll(), 16.0, QFont::PreferDefaultHinting);
  }
  if (!m_iconFont->isValid())
    return;
  const QList<quint32> glyphs = m_iconFont->glyphIndexesForString(QString::fromUcs4(&kRotateGlyph, 1));
  // Glyph index 0 means that the font lacks the character.
  if (glyphs.isEmpty() || glyphs.first() == 0)
    return;
  const QRectF bounds = m_iconFont->boundingRect(glyphs.first());
  const QRectF r = rotateIconRect(anchor, namePos);
  QGlyphRun run;
  run.setRawFont(*m_iconFont);
  run.setGlyphIndexes({glyphs.first()});
  run.setPositions({QPointF(0.0, 0.0)});
  // Centres the glyph in the 16 pixel square: one 12 wide starts 2 from the left. The ascent is
  // added because glyphs are placed by their baseline.
  const QPointF origin(r.left() + (16.0 - bounds.width()) / 2.0,
                       r.top() + m_iconFont->ascent() + (16.0 - bounds.height()) / 2.0);
  painter.drawGlyphRun(origin, run);
}

void RoiImageView::paintBadPixels(QPainter* painter, double scale)
{
  const QSize real = realSize();
  const int w = real.width();
  const int h = real.height();
  // Without a drawable size the overlay is left out, but the restore and the cursor marker below
  // still happen.
  const bool drawable = w > 0 && h > 0 && w <= kMaxOverlaySide && h <= kMaxOverlaySide;
  // A new QImage has undefined pixels, so it must be filled before it is drawn.
  if (drawable && m_overlayImage.size() != real) {
    m_overlayImage = QImage(w, h, QImage::Format_RGBA8888_Premultiplied);
    m_overlayDirty = true;
  }
  if (drawable && !m_overlayImage.isNull()) {
    if (m_overlayDirty) {
      m_overlayDirty = false;
      m_overlayImage.fill(Qt::transparent);
      for (const BadPixelInfo& p : std::as_const(m_badPixels)) {
        // The list may hold pixels outside the present real size; these are skipped.
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
          continue;
        m_overlayImage.setPixelColor(p.x, p.y, p.flag ? QColor(255, 128, 0) : QColor(0, 0, 255));
      }
    }
    painter->save();
    // The painter works in image pixels here and the overlay in real ones: with a real width of
    // 1280 and an image of 640 the factor is 0.5.
    painter->scale(double(m_image.width()) / w, double(m_image.height()) / h);
    painter->drawImage(QRectF(0, 0, w, h), m_overlayImage);
    painter->restore();
  }
  // Ends the state saved in paint, which leaves this function in item coordinates.
  painter->restore();

  // The cursor marker in item pixels.
  const QPointF p = mapImageToItem(m_badPixelCursor);
  QRectF r(p, QSizeF(1.0, 1.0));
  // On a small scale a frame around one pixel would be too tiny to see, so it is 2 x 2 at least.
  // Otherwise it lies half an item pixel outside the image pixel: scale 4 gives a side of 5.
  if (scale < 1.5) {
    r = QRectF(p - QPointF(1.0, 1.0), QSizeF(2.0, 2.0));
  } else {
    r = QRectF(p - QPointF(0.5, 0.5), QSizeF(scale + 1.0, scale + 1.0));
    painter->setRenderHint(QPainter::Antialiasing, true);
  }
  painter->setPen(QColor(0, 0, 255));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(r);
  const QPointF c = r.center();
  painter->drawLine(QPointF(c.x(), r.bottom()), QPointF(c.x(), r.bottom() + 3.0));
  painter->drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.top() - 3.0));
  painter->drawLine(QPointF(r.right(), c.y()), QPointF(r.right() + 3.0, c.y()));
  painter->drawLine(QPointF(r.left(), c.y()), QPointF(r.left() - 3.0, c.y()));
  painter->setRenderHint(QPainter::Antialiasing, false);
}

void RoiImageView::paintPipEditor(QPainter* painter)
{
  const QRect window = m_pipRoi;
  const QPointF a = mapImageToItem(window.topLeft());
  const QPointF b = mapImageToItem(window.bottomRight());
  // Flips can put the mapped bottom-right corner left of or above the other one.
  const QRectF frame = QRectF(a, b).normalized();
  painter->save();
  painter->setPen(QColor(255, 255, 255));
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->drawLine(frame.topLeft(), frame.topRight());
  painter->drawLine(frame.bottomLeft(), frame.bottomRight());
  painter->drawLine(frame.topLeft(), frame.bottomLeft());
  painter->drawLine(frame.topRight(), frame.bottomRight());
  painter->setRenderHint(QPainter::Antialiasing, false);
  // During a drag the grabbed handle stays marked, whatever the hover state says.
  const int code = m_pressed ? m_dragHandle : m_hoverHandle;
  QPoint corner;
  bool isCorner = true;
  switch (code) {
  case kHandleTopLeft: corner = window.topLeft(); break;
  case kHandleTopRight: corner = window.topRight(); break;
  case kHandleBottomLeft: corner = window.bottomLeft(); break;
  case kHandleBottomRight: corner = window.bottomRight(); break;
  default: isCorner = false; break;
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(255, 255, 255));
  painter->setOpacity(0.25);
  if (isCorner)
    painter->drawRect(QRectF(mapImageToItem(corner) - QPointF(5.0, 5.0), QSizeF(10.0, 10.0)));
  // The whole frame is tinted while it is hovered as a whole and during any press, also when a
  // corner is dragged.
  if (m_hoverHandle == kHandleWhole || m_pressed)
    painter->drawRect(frame);
  painter->restore();
}

} // namespace qor::ir
