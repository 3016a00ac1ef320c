#pragma once

// The rules of a camera's sensor window (the rectangle of the sensor a
// windowing camera delivers, in pixels of a binning) and of its binning
// (n x n sensor pixels read as one), shared by both cameras of the image
// alignment wizard: when a window is valid, how it is rescaled when the
// binning changes, where the window in effect lies on the grid being
// edited, and the binning choices offered.
//
// The limits come from the camera; an increment below 1 is read as 1, so
// no rule divides by zero whatever a source reports.

#include <QFuture>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

namespace qor::ir {

struct SWindowLimits
{
  QSize maxSize{4, 4};
  QSize minSize{4, 4};
  QPoint increment{1, 1};
};

// Lies within (0, 0) and the maximum size, is at least the minimum size,
// and has its left edge and width on multiples of the x increment, its top
// edge and height on multiples of the y increment.
bool WindowValid(const QRect& window, const SWindowLimits& limits);

// The multiple of the increment nearest to v, a remainder of at least half
// the increment (integer division) rounding up.
int SnapToIncrement(int v, int increment);

struct SBinningRescale
{
  QSize maxSize;
  QRect window;
};
// The maximum size and the edited window after the binning changes from
// `from` to `to` (both at least 1): the maximum scaled through the sensor
// size, the window scaled with truncation, snapped to the increments and
// clamped into the new maximum.
SBinningRescale RescaleForBinning(const QRect& window, const SWindowLimits& limits, int from, int to);

// The window in effect (at the applied binning) on the grid of the edited
// binning, rounded half away from zero.
QRect PreviewWindow(const QRect& current, int applied, int edited);

// "1", "2", "4" ... up to and including the maximum; empty below 1.
QStringList BinningStrings(int binningMax);
// Floor of log2 of the binning; 0 for 1 and below.
int BinningIndex(int binning);

// A camera that delivers a window of its sensor at a binning. Its limits
// describe it at its current binning; applying a window finishes with the
// state in effect afterwards, or none when the camera refused it.
class IWindowedSource
{
public:
  virtual ~IWindowedSource() = default;

  struct SApplied
  {
    QRect window;        // in pixels of the binning
    int binning = 1;
    QSize fullFrameSize; // the largest window at that binning
  };

  virtual bool canWindow() const = 0;
  virtual bool binningAvailable() const = 0;
  virtual int binningMax() const = 0;
  virtual SWindowLimits limits() const = 0;
  virtual SApplied current() const = 0;
  virtual QFuture<std::optional<SApplied>> apply(const QRect& window, int binning) = 0;
};

} // namespace qor::ir
