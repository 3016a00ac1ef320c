/*
 * Checks sensor windows against a camera's limits and converts them between binnings. A length at
 * one binning is multiplied by that binning to reach sensor pixels and divided by the other;
 * products are formed in 64 bits or double and clamped back to int. RescaleForBinning truncates
 * and snaps, while PreviewWindow only rounds.
 */
#include "qorir/alignment/SensorWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qor::ir {

namespace {

int Step(int increment)
{
  return std::max(1, increment);
}

// Half away from zero, kept within int.
int RoundToInt(double v)
{
  // std::clamp would pass a NaN through, and casting that to int is undefined.
  if (!std::isfinite(v))
    return 0;
  return int(std::clamp(std::round(v), double(INT32_MIN), double(INT32_MAX)));
}

int ScaleTruncated(int v, int from, int to)
{
  return int(std::clamp(int64_t(v) * from / to, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

} // namespace

bool WindowValid(const QRect& window, const SWindowLimits& limits)
{
  const int sx = Step(limits.increment.x());
  const int sy = Step(limits.increment.y());
  // The edge sums are widened to 64 bits because left + width can exceed int for extreme
  // rectangles.
  return window.left() >= 0 && window.top() >= 0 && window.width() >= limits.minSize.width() &&
         window.height() >= limits.minSize.height() &&
         int64_t(window.left()) + window.width() <= limits.maxSize.width() &&
         int64_t(window.top()) + window.height() <= limits.maxSize.height() && window.left() % sx == 0 &&
         window.width() % sx == 0 && window.top() % sy == 0 && window.height() % sy == 0;
}

int SnapToIncrement(int v, int increment)
{
  const int i = Step(increment);
  const int r = v % i;
  if (r == 0)
    return v;
  const int64_t base = int64_t(i) * (v / i);
  // With increment 8, v = 20 leaves remainder 4 and goes up to 24, while 19 leaves 3 and goes down
  // to 16.
  const int64_t snapped = r >= i / 2 ? base + i : base;
  return int(std::clamp(snapped, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

SBinningRescale RescaleForBinning(const QRect& window, const SWindowLimits& limits, int from, int to)
{
  const int a = std::max(1, from);
  const int b = std::max(1, to);
  const QSize& m = limits.maxSize;
  const QSize max(RoundToInt(double(RoundToInt(double(m.width()) * a)) / b),
                  RoundToInt(double(RoundToInt(double(m.height()) * a)) / b));
  int x = SnapToIncrement(ScaleTruncated(window.x(), a, b), limits.increment.x());
  int y = SnapToIncrement(ScaleTruncated(window.y(), a, b), limits.increment.y());
  int w = SnapToIncrement(ScaleTruncated(window.width(), a, b), limits.increment.x());
  int h = SnapToIncrement(ScaleTruncated(window.height(), a, b), limits.increment.y());
  const QSize& n = limits.minSize;
  const auto clampEdge = [](int v, int maxEdge) { return v > maxEdge ? maxEdge : (v < 0 ? 0 : v); };
  // Position is settled before extent: the edge is held back far enough to leave room for the
  // minimum size, and the extent is then cut to what remains. With maximum 320 and minimum 64, x
  // stops at 256 and w at 320 - x.
  x = clampEdge(x, max.width() - n.width());
  y = clampEdge(y, max.height() - n.height());
  const auto clampExtent = [](int v, int maxExtent, int minExtent) {
    return v > maxExtent ? maxExtent : (v < minExtent ? minExtent : v);
  };
  w = clampExtent(w, max.width() - x, n.width());
  h = clampExtent(h, max.height() - y, n.height());
  return {max, QRect(x, y, w, h)};
}

QRect PreviewWindow(const QRect& current, int applied, int edited)
{
  const int a = std::max(1, applied);
  const int b = std::max(1, edited);
  // A left edge of 101 at applied binning 1 becomes 50.5 at edited binning 2 and rounds to 51.
  const auto scaled = [a, b](int v) { return RoundToInt(double(int64_t(v) * a) / b); };
  return QRect(scaled(current.x()), scaled(current.y()), scaled(current.width()), scaled(current.height()));
}

QStringList BinningStrings(int binningMax)
{
  QStringList strings;
  // The 64-bit counter lets the doubling pass a binningMax near the int limit without overflowing.
  for (int64_t b = 1; b <= binningMax; b *= 2)
    strings.append(QString::number(b));
  return strings;
}

// Matches the positions in BinningStrings: 4 halves to 2, then 1, giving index 2, where "4"
// stands.
int BinningIndex(int binning)
{
  int index = 0;
  for (int v = binning / 2; v > 0; v /= 2)
    ++index;
  return index;
}

} // namespace qor::ir
