#pragma once

// The export renderer of the ROI image view: a frame and its regions of
// interest painted into a picture from a plain options record, with no view
// item behind it, so that the document worker can call it while it writes
// exported pictures and movie frames.
//
// The ROIs are painted from a snapshot of their drawing fields (type,
// vertices, colour, name, markers), taken on the worker thread, which alone
// changes the ROI records (every ROI request runs there): painting never
// reads the live records or strings another thread may be writing.
//
// Drawn so far: the frame under the view's zoom, pan, flips and quarter
// turn; each ROI's outline in its colour; its name in an outlined label box
// beside it; the hottest and coldest pixel markers of every ROI with
// statistics (the whole-image ROI included). On-image statistics are not
// drawn yet.

#ifndef Q_MOC_RUN
#include "core/roi/Roi.h"
#endif

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace qor::reduce {
class CRoiList;
}

namespace qor::ir {

// How the view shows its frame, for an export. A default-constructed
// record reads the three statistic precisions from the application's
// settings ("temperatureImgViewRoiOnImageStat" 2, "radianceImgViewRoiOnImageStat"
// 3, "countsImgViewRoiOnImageStat" 0).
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
  // The three precisions from the settings (as the constructor reads them).
  void ReadPrecisionSettings();

  // A point of ROI space in output pixels relative to target's top-left.
  QPointF mapToItem(QPointF p) const;
  QPointF mapToItem(QPoint p) const { return mapToItem(QPointF(p)); }
};

// The drawing fields of one ROI, copied out of its record.
struct RoiDrawItem
{
  reduce::ERoiType type = reduce::ERoiType::Rect;
  std::vector<QPointF> points; // on the current image
  QColor color;
  QString name;
  bool drawName = true;
  bool drawMinMaxMarkers = true;
  reduce::ENamePos namePos = reduce::ENamePos::TopLeft;
  bool hasStatistics = false;
  QPoint minPos;
  QPoint maxPos;
};
using RoiDrawList = std::vector<RoiDrawItem>;

class RoiImageView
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

  // The label font: the base with the pixel size, the thinnest weight,
  // 0.5 px letter spacing and antialiasing preferred.
  static QFont labelFont(const QFont& base, int pixelSize);
  // The label box of the enlarged text size placed against the anchor.
  static QRectF labelRect(const QRectF& anchor, const QSizeF& textSize, int namePos);
};

} // namespace qor::ir
