#pragma once

// The graph view's picture apart from the item: what a paint needs, copied
// from the view and its series on the interface thread (SGraphState, never
// changed after), the paint of such a state onto any painter (PaintGraph,
// GraphViewPaint.cpp) and the worker that paints the newest state into an
// image off the interface thread (CGraphPictureWorker).
//
// A state holds copies only: no pointer to the view, a series or a buffer,
// so that a paint may run on any thread while the view and its data change
// or go away.

#include "qorir/views/GraphViewFormat.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QPainter;

namespace qor::ir {

// One shown series.
struct SGraphLine
{
  int axis = 0;
  QColor color;
  double yMin = 0.0;
  double yMax = 0.0;
  // Added to x in the time modes (0 otherwise).
  double offset = 0.0;
  // Lines: the samples from the one before the first inside the x range to
  // the one after the last inside it; bars: every sample.
  std::vector<double> x;
  std::vector<double> y;
  // Lines: some sample lies inside the range (the dense-screen rule counts
  // the stretch), and the stretch is drawn.
  bool inRange = false;
  bool drawn = false;
};

struct SGraphState
{
  quint64 generation = 0;
  // The item's properties.
  int plotType = 0;
  QString plotTitle;
  QString xAxisTitle;
  QString yAxisLeftTitle;
  QString yAxisRightTitle;
  bool showMarkers = true;
  std::array<SAxisFormat, 3> format{};
  int xAxisMode = 0;
  double xDisplayOffset = 0.0;
  bool showRefLine = false;
  double refLinePos = 0.0;
  QColor refLineColor;
  bool slicedLines = true;
  std::array<bool, 3> autoScale{true, true, true};
  // The item's rectangle and the window's device pixel ratio.
  QRectF bounds;
  double devicePixelRatio = 1.0;
  QFont tickFont;
  QFont axisFont;
  QFont titleFont;
  QLocale locale;
  // The ranges drawn; nothing is drawn without a shown series.
  bool any = false;
  bool left = false;
  bool right = false;
  double xLo = 0.0, xHi = 0.0, lLo = 0.0, lHi = 0.0, rLo = 0.0, rHi = 0.0;
  double spacing = 0.0;
  quint64 minBase = 0;
  std::vector<SGraphLine> lines;
};

// What a paint leaves for the view: its plot rectangle, grid and slices,
// and the ranges it drew that become the autoscaled view bounds.
struct SGraphPaintResult
{
  enum EKIND
  {
    // No shown series: nothing drawn, the view's last plot stays.
    NOTHING = 0,
    // Too small for a plot: no plot to pan or zoom.
    TOO_SMALL = 1,
    DRAWN = 2,
  };
  int kind = NOTHING;
  QRectF plotRect;
  QList<double> xGridPositions;
  QList<double> yGridPositions;
  int slices = 0;
  std::array<double, 6> bounds{};
  // The axes autoscaled when the state was taken.
  std::array<bool, 3> axes{};
};

SGraphPaintResult PaintGraph(const SGraphState& state, QPainter* painter);

// The state painted into an image as the item's own: premultiplied ARGB of
// the item's aligned size times the pixel ratio, transparent where nothing
// is drawn.
QImage PaintGraphImage(const SGraphState& state, SGraphPaintResult& result);

// Paints submitted states into images on a pool thread, one job at a time:
// a state submitted while one is painted replaces any still waiting, so the
// queue never grows and the newest state is always painted next. When a
// picture is done, `finished` is called queued on the owner's thread, once
// until the owner takes the picture. The job calls nothing of the owner's
// itself (not even a virtual function): it only posts the call.
//
// The worker shares its slot with the job, not itself: after the worker
// is gone (the view destroyed while a job runs), the job finishes its paint
// into nobody's slot and tells nobody.
class CGraphPictureWorker
{
public:
  struct SPicture
  {
    quint64 generation = 0;
    QImage image;
    SGraphPaintResult result;
    double paintSeconds = 0.0;
  };

  CGraphPictureWorker(QObject* owner, std::function<void()> finished);
  ~CGraphPictureWorker();
  CGraphPictureWorker(const CGraphPictureWorker&) = delete;
  CGraphPictureWorker& operator=(const CGraphPictureWorker&) = delete;

  void Submit(std::shared_ptr<const SGraphState> state);
  // The newest picture finished since the last call.
  std::optional<SPicture> TakeFinished();
  // Waits until no job runs and none waits, at most `ms` milliseconds;
  // false when one still does.
  bool WaitIdle(int ms);
  // Waits until every job of every worker has ended, at most `ms`
  // milliseconds (jobs of workers gone included).
  static bool WaitForAllJobs(int ms);

private:
  struct SShared;
  static void Run(const std::shared_ptr<SShared>& shared);
  std::shared_ptr<SShared> m_shared;
};

} // namespace qor::ir
