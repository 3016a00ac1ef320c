#pragma once

// The drawing of regions of interest over a frame, in one set of rules for
// the two places that draw them: the ROI image view (its overlay, with the
// editing decorations on top, qorir/views/RoiImageView.h) and the export
// renderer, which paints a frame and its ROIs into a picture from a plain
// options record, with no view item behind it, so that the document worker
// can call it while it writes exported pictures and movie frames. Plain Qt
// Gui: it builds where Qt Quick does not.
//
// The export paints the ROIs from a snapshot of their drawing fields (type,
// vertices, colour, name, label and marker options, statistics), taken on
// the worker thread, which alone changes the ROI records (every ROI request
// runs there): painting never reads the live records or strings another
// thread may be writing.
//
// Every ROI is drawn as its outline in its colour, an optional label box
// with its name and one chosen statistic, and optional markers at its
// hottest and coldest pixel (the whole-image ROI's markers included).

#ifndef Q_MOC_RUN
#include "core/roi/Roi.h"
#include "core/roi/Stats.h"
#endif

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace qor::reduce {
class CRoiList;
}

namespace qor::ir {

// How the view shows its frame, for an export. A default-constructed
// record reads the three statistic precisions from the application's
// settings ("temperatureImgViewRoiOnImageStat" 2, "radianceImgViewRoiOnImageStat"
// 3, "countsImgViewRoiOnImageStat" 0), one settings object per read, so any
// thread may make one.
struct RoiRenderOptions
{
  QRectF target;       // the output rectangle the frame is drawn into
  double zoom = 0.0;   // 0: fit the frame into target; else the scale factor
  QPointF pan;         // with a zoom: the point of the zoomed frame at target's top-left
  QSize roiSpaceSize;  // the size the ROI points are given in (the frame's real size)
  QSize imageSize;     // the size of the frame image as drawn
  bool hFlip = false;
  bool vFlip = false;
  bool transposed = false;
  bool preserveAspectRatio = true;
  bool centerWhenStretched = true;
  bool showRois = true;
  bool drawRoiNames = true;
  bool drawMinMaxMarkers = true;
  bool drawOnImageStat = true;
  float textOpacity = 0.5f;
  int textPixelSize = 11;
  int temperaturePrecision = 2;
  int radiancePrecision = 3;
  int countsPrecision = 0;

  RoiRenderOptions();
  // The three precisions from the settings (as the constructor reads them),
  // each limited to 0 to 17.
  void ReadPrecisionSettings();

  // A point of ROI space in output pixels relative to target's top-left.
  QPointF mapToItem(QPointF p) const;
  QPointF mapToItem(QPoint p) const { return mapToItem(QPointF(p)); }
};

// The display flags that flips and a quarter-turn angle come to.
struct SDisplayFlags
{
  bool hFlip = false;
  bool vFlip = false;
  bool transposed = false;

  friend bool operator==(const SDisplayFlags&, const SDisplayFlags&) = default;
};

// The drawing fields of one ROI, copied out of its record or its model.
struct RoiDrawItem
{
  reduce::ERoiType type = reduce::ERoiType::Rect;
  std::vector<QPointF> points; // in ROI space (real-image pixels)
  QColor color;
  QString name;
  bool drawName = true;
  bool drawMinMaxMarkers = true;
  reduce::ENamePos namePos = reduce::ENamePos::TopLeft;
  reduce::ERoiStat onImageStat = reduce::ERoiStat::None;
  // Markers and statistic lines need measured statistics.
  bool hasStatistics = false;
  QPoint minPos;
  QPoint maxPos;
  reduce::CStats stats;
};
using RoiDrawList = std::vector<RoiDrawItem>;

// One handle of a ROI: its code (a vertex index, or -1 the whole ROI, -2 to
// -5 the top, left, bottom and right sides, -6 to -9 the top-left,
// top-right, bottom-left and bottom-right corners) and its point.
struct SRoiHandle
{
  int code = 0;
  QPointF point;

  friend bool operator==(const SRoiHandle&, const SRoiHandle&) = default;
};

// The handle codes, shared by drawing, dragging and hit testing.
enum ERoiHandleCode : int
{
  kHandleWhole = -1,
  kHandleTop = -2,
  kHandleLeft = -3,
  kHandleBottom = -4,
  kHandleRight = -5,
  kHandleTopLeft = -6,
  kHandleTopRight = -7,
  kHandleBottomLeft = -8,
  kHandleBottomRight = -9,
  kHandleRotate = -10,
};

// The pointer shape over a handle: the resize shape along the handle's
// diagonal or side, the four-way move shape over the whole ROI, a cross
// anywhere else.
Qt::CursorShape RoiHandleCursor(int code);

class RoiRenderer
{
public:
  // The drawing fields of every ROI of the list, in list order.
  static RoiDrawList takeRoiSnapshot(const reduce::CRoiList& rois);

  // Paints the frame into options.target with the options' zoom, pan, flips
  // and turn (smoothly scaled), then, with showRois, the ROIs from the
  // second entry on (outline, then label) and the markers of every entry.
  // The painter is the caller's, begun on the output picture.
  static void paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                 const RoiDrawList& rois, int unit);
  // The same over a snapshot of the list taken first.
  static void paintImageWithRois(QPainter* painter, const QImage& frame, const RoiRenderOptions& options,
                                 const reduce::CRoiList& rois, int unit);

  // The display flags of a flip state and an angle in degrees (quarter
  // turns; any other angle keeps the flips and does not transpose).
  static SDisplayFlags ResolveRotation(bool hFlip, bool vFlip, int angle);

  // The label font: the base with the pixel size, the thinnest weight,
  // 0.5 px letter spacing and antialiasing preferred.
  static QFont labelFont(const QFont& base, int pixelSize);
  // The label box of the enlarged text size placed against the anchor.
  static QRectF labelRect(const QRectF& anchor, const QSizeF& textSize, int namePos);
  // The 16 x 16 rotate icon beside the anchor, away from the label.
  static QRectF rotateIconRect(const QRectF& anchor, int namePos);
  // Nine handles (corners, sides, the whole) for rectangles, squares,
  // ellipses and circles with four corners; none for freehand outlines;
  // one per vertex for every other type.
  static std::vector<SRoiHandle> roiHandles(reduce::ERoiType type, const std::vector<QPointF>& points);
  // The ellipse inscribed in the (possibly turned) rectangle of four
  // corners; false when a side has no length.
  static bool ellipsePath(const QPointF (&corners)[4], QPainterPath& path);

  // A statistic value in the default locale: temperatures and object
  // signal fixed with the temperature precision, radiance in exponent
  // notation with the radiance precision, all else fixed with the counts
  // precision (each limited to 0 to 17).
  static QString formatStatValue(int unit, double value, int temperaturePrecision, int radiancePrecision,
                                 int countsPrecision);
  // The statistic line of a ROI; empty for none. `view` picks the view's
  // translation of "N/A" for the area.
  static QString statisticText(const RoiDrawItem& roi, int unit, int temperaturePrecision, int radiancePrecision,
                               int countsPrecision, bool view);

  // The image fitted into the target keeping its aspect ratio: each side
  // the other side times the image's ratio, the narrower one kept.
  static QSizeF fittedSize(const QSizeF& target, const QSizeF& image);

  // A precision from a setting or a property, limited to 0 to 17.
  static int clampPrecision(long long value);
  // The label's text size limited to 6 to 200 pixels and its opacity to
  // [0, 1] (NaN 0.5, the default).
  static int clampTextPixelSize(long long value);
  static float clampTextOpacity(float value);

  // ---- Shared drawing steps, in output (item) pixels ----

  using PointMapping = std::function<QPointF(QPointF)>;

  // A ROI's points mapped to output pixels (line types through their pixel
  // centres), the anchor rectangle over them and the two image corners a
  // crosshair runs to.
  struct SMappedRoi
  {
    std::vector<QPointF> points;
    QRectF anchor;
    QPointF imageStart;
    QPointF imageEnd;
  };
  static SMappedRoi mapRoi(const RoiDrawItem& roi, const PointMapping& map, QSize roiSpace, double scale);
  // The outline of a ROI in its colour; `view` selects the view's larger
  // measurement cursor at scales of 1.5 and more.
  static void drawShape(QPainter& painter, const RoiDrawItem& roi, const SMappedRoi& mapped, double scale,
                        bool view);

  struct SLabelStyle
  {
    float textOpacity = 0.5f;
    int textPixelSize = 11;
    bool fill = false; // the view fills the box, the export outlines it
  };
  // The label box with up to two lines, a name line and a statistic line
  // (nothing without either).
  static void drawLabel(QPainter& painter, const RoiDrawItem& roi, const QRectF& anchor, bool hasName,
                        const QString& nameLine, bool hasStat, const QString& statLine, const SLabelStyle& style);
  // The hottest and coldest pixel markers of every ROI that asks for them.
  static void drawMarkers(QPainter& painter, const RoiDrawList& rois, const std::function<QPointF(QPoint)>& map);
};

} // namespace qor::ir
