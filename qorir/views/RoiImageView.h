#pragma once

// The ROI image view (QML element RoiImageView of com.zylo.qorir): a
// painted Qt Quick item that shows one document's current frame and the
// document's regions of interest on it, and lets the user draw and edit
// them with mouse and keys, pick bad pixels, and place the window of the
// fused picture-in-picture display.
//
// The view that hosts it binds it to the document: `image` to the rendered
// frame, `rois` to the document's RoiListModel, the real sensor size, the
// flips and the quarter turn, the stored zoom and pan, and the label
// settings. The item holds no document logic: every change to a ROI goes
// through RoiListModel and RoiModel, which post it to the document's
// worker; the item keeps only a working copy of the points of the ROI
// being edited and draws what it set.
//
// Geometry. ROI points, the cursor position, the bad-pixel cursor, the
// picture-in-picture window and the autofocus rectangle are real-image
// pixels of the unturned sensor (`realSize`, or the image size until a
// real size of two positive sides is set). With `zoom` 0 the image is
// fitted into the item (keeping its aspect ratio unless told otherwise),
// else scaled by `zoom` with `pan` the point of the zoomed image shown at
// the item's top-left. Only mapItemToImage and mapImageToItem convert
// between item and image pixels; the pixel reported under the mouse is the
// pixel drawn there, under flips and turns too.
//
// Values from workspaces and settings are taken defensively: a NaN zoom
// means fit and a NaN pan (0, 0), precisions are limited to 0 to 17, the
// text opacity to [0, 1] and the text size to 6 to 200 pixels.
//
// Threads: properties, slots and event handlers run on the interface
// thread; `paint` runs on the Qt Quick render thread while the interface
// thread waits, and reads the item's state and the ROI models without
// locks. The icon font it makes there is freed by a render job. The ROI hit
// test reads the pixel masks the worker publishes (immutable snapshots),
// never a mask being rebuilt.

#include "qorir/rois/RoiModel.h"
#include "qorir/views/RoiRenderer.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QRawFont;

namespace qor::ir {

class RoiListModel;

// One listed bad pixel of the image view (a real-image pixel); `flag` picks
// the overlay colour: set for a pixel bad in only some of the addressed
// presets. Known to the views as RoiImageView::BadPixelInfo.
struct RoiImageViewBadPixelInfo
{
  Q_GADGET
  Q_PROPERTY(int x MEMBER x)
  Q_PROPERTY(int y MEMBER y)
  Q_PROPERTY(bool flag MEMBER flag)

public:
  int32_t x = 0;
  int32_t y = 0;
  bool flag = false;

  friend bool operator==(const RoiImageViewBadPixelInfo&, const RoiImageViewBadPixelInfo&) = default;
};

class RoiImageView : public QQuickPaintedItem, public RoiRenderer
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE setImage)
  Q_PROPERTY(QPoint cursorPos READ cursorPos NOTIFY cursorPosChanged)
  Q_PROPERTY(QPointF hoverPos READ hoverPos NOTIFY hoverPosChanged)
  Q_PROPERTY(bool preserveAspectRatio READ preserveAspectRatio WRITE setPreserveAspectRatio NOTIFY
                 preserveAspectRatioChanged)
  Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
  Q_PROPERTY(double actualZoom READ actualZoom NOTIFY actualZoomChanged)
  Q_PROPERTY(QPointF pan READ pan WRITE setPan NOTIFY panChanged)
  Q_PROPERTY(bool showRois READ showRois WRITE setShowRois NOTIFY showRoisChanged)
  Q_PROPERTY(qor::ir::RoiListModel* rois READ rois WRITE setRois NOTIFY roisChanged)
  Q_PROPERTY(bool centerWhenStretched READ centerWhenStretched WRITE setCenterWhenStretched NOTIFY
                 centerWhenStretchedChanged)
  Q_PROPERTY(EMODE mode READ mode WRITE setMode NOTIFY modeChanged)
  Q_PROPERTY(bool autoEditAfterAdd READ autoEditAfterAdd WRITE setAutoEditAfterAdd NOTIFY autoEditAfterAddChanged)
  Q_PROPERTY(bool drawMinMaxMarkers READ drawMinMaxMarkers WRITE setDrawMinMaxMarkers NOTIFY
                 drawMinMaxMarkersChanged)
  Q_PROPERTY(bool drawRoiNames READ drawRoiNames WRITE setDrawRoiNames NOTIFY drawRoiNamesChanged)
  Q_PROPERTY(bool drawOnImageStat READ drawOnImageStat WRITE setDrawOnImageStat NOTIFY drawOnImageStatChanged)
  Q_PROPERTY(uint statTemperaturePrecision READ statTemperaturePrecision WRITE setStatTemperaturePrecision NOTIFY
                 statTemperaturePrecisionChanged)
  Q_PROPERTY(uint statRadiancePrecision READ statRadiancePrecision WRITE setStatRadiancePrecision NOTIFY
                 statRadiancePrecisionChanged)
  Q_PROPERTY(uint statCountPrecision READ statCountPrecision WRITE setStatCountPrecision NOTIFY
                 statCountPrecisionChanged)
  Q_PROPERTY(qor::ir::RoiModel::ENAME_POS defaultNamePos READ defaultNamePos WRITE setDefaultNamePos NOTIFY
                 defaultNamePosChanged)
  Q_PROPERTY(qor::ir::RoiModel::EON_IMAGE_STAT defaultOnImageStat READ defaultOnImageStat WRITE
                 setDefaultOnImageStat NOTIFY defaultOnImageStatChanged)
  Q_PROPERTY(bool badPixelPickerEnabled READ badPixelPickerEnabled WRITE setBadPixelPickerEnabled NOTIFY
                 badPixelPickerEnabledChanged)
  Q_PROPERTY(QPoint badPixelCursor READ badPixelCursor NOTIFY badPixelCursorChanged)
  Q_PROPERTY(QList<qor::ir::RoiImageViewBadPixelInfo> badPixels READ badPixels WRITE setBadPixels NOTIFY
                 badPixelsChanged)
  Q_PROPERTY(bool hFlip READ hFlip WRITE setHFlip NOTIFY hFlipChanged)
  Q_PROPERTY(bool vFlip READ vFlip WRITE setVFlip NOTIFY vFlipChanged)
  Q_PROPERTY(int angle READ angle WRITE setAngle NOTIFY angleChanged)
  Q_PROPERTY(bool pipRoiEditorEnabled READ pipRoiEditorEnabled WRITE setPipRoiEditorEnabled NOTIFY
                 pipRoiEditorEnabledChanged)
  Q_PROPERTY(QRect pipRoi READ pipRoi WRITE setPipRoi NOTIFY pipRoiChanged)
  Q_PROPERTY(QSize realSize READ realSize WRITE setRealSize NOTIFY realSizeChanged)
  Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
  Q_PROPERTY(QSize adjustedRealSize READ adjustedRealSize NOTIFY realSizeChanged)
  Q_PROPERTY(QSize adjustedImageSize READ adjustedImageSize NOTIFY realSizeChanged)
  Q_PROPERTY(float textOpacity READ textOpacity WRITE setTextOpacity NOTIFY textOpacityChanged)
  Q_PROPERTY(uint textPixelSize READ textPixelSize WRITE setTextPixelSize NOTIFY textPixelSizeChanged)
  Q_PROPERTY(bool panAndZoomInitialized READ panAndZoomInitialized NOTIFY panAndZoomInitializedChanged)

public:
  enum EMODE
  {
    EDIT = 0,
    ADD_RECT = 1,
    ADD_ELLIPSE = 2,
    ADD_LINE = 3,
    ADD_CURSOR = 4,
    ADD_MULTI_LINE = 5,
    ADD_POLYGON = 6,
    ADD_FREEHAND = 7,
    ADD_MEASUREMENT_CURSOR = 8,
    ADD_SQUARE = 9,
    ADD_CIRCLE = 10,
    ADD_CROSSHAIR = 11,
    ADD_REMOVE_POINT = 12,
    ROTATE = 13,
    SELECT = 14,
  };
  Q_ENUM(EMODE)

  using BadPixelInfo = RoiImageViewBadPixelInfo;

  explicit RoiImageView(QQuickItem* parent = nullptr);
  ~RoiImageView() override;

  // ---- Properties ----

  QImage image() const { return m_image; }
  void setImage(const QImage& image);
  QPoint cursorPos() const { return m_cursorPos; }
  QPointF hoverPos() const { return m_hoverPos; }
  bool preserveAspectRatio() const { return m_preserveAspectRatio; }
  void setPreserveAspectRatio(bool value);
  double zoom() const { return m_zoom; }
  void setZoom(double zoom);
  double actualZoom() const;
  QPointF pan() const { return m_pan; }
  void setPan(QPointF pan);
  bool showRois() const { return m_showRois; }
  void setShowRois(bool value);
  RoiListModel* rois() const;
  void setRois(RoiListModel* rois);
  bool centerWhenStretched() const { return m_centerWhenStretched; }
  void setCenterWhenStretched(bool value);
  EMODE mode() const { return EMODE(m_mode); }
  void setMode(int mode);
  bool autoEditAfterAdd() const { return m_autoEditAfterAdd; }
  void setAutoEditAfterAdd(bool value);
  bool drawMinMaxMarkers() const { return m_drawMinMaxMarkers; }
  void setDrawMinMaxMarkers(bool value);
  bool drawRoiNames() const { return m_drawRoiNames; }
  void setDrawRoiNames(bool value);
  bool drawOnImageStat() const { return m_drawOnImageStat; }
  void setDrawOnImageStat(bool value);
  uint statTemperaturePrecision() const { return m_statTemperaturePrecision; }
  void setStatTemperaturePrecision(uint value);
  uint statRadiancePrecision() const { return m_statRadiancePrecision; }
  void setStatRadiancePrecision(uint value);
  uint statCountPrecision() const { return m_statCountPrecision; }
  void setStatCountPrecision(uint value);
  RoiModel::ENAME_POS defaultNamePos() const { return RoiModel::ENAME_POS(m_defaultNamePos); }
  void setDefaultNamePos(int pos);
  RoiModel::EON_IMAGE_STAT defaultOnImageStat() const { return RoiModel::EON_IMAGE_STAT(m_defaultOnImageStat); }
  void setDefaultOnImageStat(int stat);
  bool badPixelPickerEnabled() const { return m_badPixelPickerEnabled; }
  void setBadPixelPickerEnabled(bool enabled);
  QPoint badPixelCursor() const { return m_badPixelCursor; }
  QList<BadPixelInfo> badPixels() const { return m_badPixels; }
  void setBadPixels(const QList<BadPixelInfo>& pixels);
  bool hFlip() const { return m_hFlip; }
  void setHFlip(bool value);
  bool vFlip() const { return m_vFlip; }
  void setVFlip(bool value);
  int angle() const { return m_angle; }
  void setAngle(int angle);
  bool pipRoiEditorEnabled() const { return m_pipRoiEditorEnabled; }
  void setPipRoiEditorEnabled(bool enabled);
  // Normalized; stored as given.
  QRect pipRoi() const { return m_pipRoi.normalized(); }
  void setPipRoi(const QRect& rect);
  // The stored real size once one of two positive sides is set, else the
  // image size.
  QSize realSize() const;
  void setRealSize(const QSize& size);
  QSize imageSize() const { return m_image.size(); }
  QSize adjustedRealSize() const;
  QSize adjustedImageSize() const;
  float textOpacity() const { return m_textOpacity; }
  void setTextOpacity(float opacity);
  uint textPixelSize() const { return m_textPixelSize; }
  void setTextPixelSize(uint size);
  bool panAndZoomInitialized() const { return m_panAndZoomInitialized; }

  // ---- Invokable operations ----

  Q_INVOKABLE void deleteSelectedRois();
  Q_INVOKABLE void deleteAllRois();
  Q_INVOKABLE void selectNextRoi();
  Q_INVOKABLE void nudgeRoiLeft() { nudgeRoi(-1, 0); }
  Q_INVOKABLE void nudgeRoiRight() { nudgeRoi(1, 0); }
  Q_INVOKABLE void nudgeRoiUp() { nudgeRoi(0, -1); }
  Q_INVOKABLE void nudgeRoiDown() { nudgeRoi(0, 1); }
  Q_INVOKABLE void nudgeRoi(int dx, int dy);
  Q_INVOKABLE void loadRois(const QString& fname, bool keepOld);
  Q_INVOKABLE void saveRois(const QString& fname);
  Q_INVOKABLE void showAutoFocusRoi(int x, int y, int width, int height);
  Q_INVOKABLE void hideAutoFocusRoi();

  // ---- Geometry (interface and render thread) ----

  // An item point to a real-image pixel (truncated toward zero after the
  // flips) and to a real-image point; outside the image when the image is
  // empty.
  QPoint mapItemToImage(QPointF p) const;
  QPointF mapItemToImageF(QPointF p) const;
  QPointF mapImageToItem(QPointF p) const;
  QPointF mapImageToItem(QPoint p) const { return mapImageToItem(QPointF(p)); }
  // The item rectangle spanned by the mapped corners (single precision).
  QRectF mapImageToItem(const QRect& rect) const;
  QPointF clampPan(QPointF p) const;
  void applyZoom(double zoom);
  // What the view shows, for an export.
  RoiRenderOptions renderOptions() const;
  // The ROI overlay on a painter in item pixels; the number of ROIs drawn
  // (every ROI but the whole-image one).
  int drawRois(QPainter* painter, double scale);
  // One drag step of the active ROI to an image point (the mouse moves and
  // the Shift key during a drag).
  void dragActiveRoi(QPoint imagePos, Qt::KeyboardModifiers modifiers);

  // The painted picture's equivalent of the paint scale (zoom, or the mean
  // of the two fit scales).
  double paintScale() const;

  // ---- Hit tests (interface thread) ----

  struct SRoiHit
  {
    RoiModel* roi = nullptr;
    int code = -1;
    bool insert = false;
  };
  SRoiHit hitTestRoi(QPoint m) const;
  SRoiHit hitTestRoiPoint(QPoint m) const;
  static int nearestSegment(const RoiModel* roi, QPointF m);
  int hitTestPipRoi(QPoint m) const;

  // The rotate cursor of the process (built once, from the icon font); null
  // when the font cannot give the glyph. Interface thread.
  static const QCursor* rotateCursor();
  static QPixmap rotateCursorPixmap();
  // The cursor for a handle code on a ROI (null for none) as the item shows it.
  QCursor cursorForRoiHandle(const RoiModel* roi, int code) const;

  void paint(QPainter* painter) override;

public Q_SLOTS:
  void activeRoiChangedRois();
  void roisChangedRois();
  void destroyedRois();

Q_SIGNALS:
  void cursorPosChanged();
  void hoverPosChanged();
  void entered();
  void exited();
  void preserveAspectRatioChanged();
  void zoomChanged();
  void zoomChangedViaWheel();
  void actualZoomChanged();
  void panChanged();
  void showRoisChanged();
  void roisChanged();
  void centerWhenStretchedChanged();
  void modeChanged();
  void autoEditAfterAddChanged();
  void drawMinMaxMarkersChanged();
  void drawRoiNamesChanged();
  void drawOnImageStatChanged();
  void statTemperaturePrecisionChanged();
  void statRadiancePrecisionChanged();
  void statCountPrecisionChanged();
  void badPixelPickerEnabledChanged();
  void badPixelCursorChanged();
  void badPixelsChanged();
  void badPixelToggle();
  void hFlipChanged();
  void vFlipChanged();
  void angleChanged();
  void realSizeChanged();
  void imageSizeChanged();
  void adjustedImageSizeChanged();
  void adjustedRealSizeChanged();
  void pipRoiChanged();
  void pipRoiEditorEnabledChanged();
  void textOpacityChanged();
  void textPixelSizeChanged();
  void defaultNamePosChanged();
  void defaultOnImageStatChanged();
  void panAndZoomInitializedChanged();

protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void releaseResources() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The fit or zoom of the moment.
  struct SGeometry;
  SGeometry geometry() const;
  void recomputeDisplayFlags();
  bool realSizeFollowsImage() const;
  // The unturned real size's sides (W x H of the picker and the window).
  QSize realSizeUnturned() const { return realSize(); }
  bool isInsideImage(QPoint m) const;
  // setPan's sequence with the pan clamped again (after zoom, turn or size changes).
  void reclampPan();
  void repaint() { update(); }

  // Painting.
  void paintBadPixels(QPainter* painter, double scale);
  void paintPipEditor(QPainter* painter);
  void drawHandles(QPainter& painter, const RoiModel* roi, const RoiDrawItem& item);
  void drawRotateIcon(QPainter& painter, const QRectF& anchor, int namePos);
  RoiDrawItem drawItemOf(const RoiModel* roi) const;

  // Editing (RoiImageViewInput.cpp).
  void updateHover(QPointF itemPos, QPoint m);
  void updateCursor();
  void setHandCursor(bool spaceRequired);
  void startPan(QPoint itemPos);
  void startRotation(RoiModel* roi, QPoint m, bool fromIcon);
  void rotateActiveRoi(QPoint m);
  void applyRoiDefaults(RoiModel* roi);
  void createRoiAt(QPoint m);
  void continueCreation(QPoint m, Qt::KeyboardModifiers modifiers, bool click);
  void finishMultiPointCreation();
  void endOperation(bool ungrab);
  void setModeAfterAdd();
  void setPointsOn(RoiModel* roi, const QList<QPointF>& points);
  void pressEdit(QPoint m, QPoint itemPos);
  void pressAddRemovePoint(QPoint m);
  bool handlePickerKey(QKeyEvent* event);
  bool handlePipKey(QKeyEvent* event);
  void pressPicker(QPoint m);
  void pressPip(QPoint m, QPoint itemPos);
  void movePicker(QPointF pos, QPoint m);
  void movePip(QPointF pos, QPoint m);
  void setBadPixelCursor(QPoint p);
  void recentreBadPixelCursor();
  bool dragModeAllowsShift() const;
  int displayHandle(int code) const;

  QImage m_image;
  QPoint m_cursorPos;
  QPointF m_hoverPos;
  bool m_preserveAspectRatio = true;
  double m_zoom = 0.0;
  QPointF m_pan;
  bool m_showRois = true;
  QPointer<RoiListModel> m_rois;
  QList<QMetaObject::Connection> m_roisConnections;
  bool m_centerWhenStretched = true;
  int m_mode = EDIT;
  bool m_autoEditAfterAdd = true;
  bool m_drawMinMaxMarkers = false;
  bool m_drawRoiNames = false;
  bool m_drawOnImageStat = true;
  uint m_statTemperaturePrecision = 2;
  uint m_statRadiancePrecision = 3;
  uint m_statCountPrecision = 0;
  int m_defaultNamePos = 0;
  int m_defaultOnImageStat = 0;
  bool m_badPixelPickerEnabled = false;
  QPoint m_badPixelCursor;
  QList<BadPixelInfo> m_badPixels;
  bool m_hFlip = false;
  bool m_vFlip = false;
  int m_angle = 0;
  bool m_pipRoiEditorEnabled = false;
  QRect m_pipRoi;
  QSize m_realSize;
  bool m_realSizeSet = false;
  float m_textOpacity = 0.5f;
  uint m_textPixelSize = 11;
  bool m_panAndZoomInitialized = false;

  SDisplayFlags m_flags;
  bool m_mouseInside = false;
  bool m_panning = false;
  bool m_pressed = false;
  bool m_spaceHeld = false;
  QPoint m_pressPos;
  QPoint m_lastImagePos;
  QPointF m_panAtPress;
  QRect m_boundsAtPress;
  int m_dragHandle = 0;
  QPointer<RoiModel> m_hoverRoi;
  int m_hoverHandle = 0;
  bool m_insertHover = true;
  QList<QPointF> m_workPoints;
  QPointer<RoiModel> m_pointEditRoi;
  double m_rotationCentreX = 0.0;
  double m_rotationCentreY = 0.0;
  double m_rotationStartAngle = 0.0;
  QRect m_pipAtPress;
  QImage m_overlayImage;
  bool m_overlayDirty = false;
  // Made and used on the render thread; freed there by a render job.
  QRawFont* m_iconFont = nullptr;
  bool m_autoFocusVisible = false;
  QRect m_autoFocusRect;
};

} // namespace qor::ir

Q_DECLARE_METATYPE(qor::ir::RoiImageViewBadPixelInfo)
