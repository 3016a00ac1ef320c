// The axis system of a temporal plot module: the data range, the target
// line, the view window with its modes, span and stash, the switch of the x
// unit and the y-axis titles. Only the curves' own copies are read, never
// their records, so no lock is taken here.
//
// Values that reach the setters from the views or a stored module are
// finite or ignored: a NaN window would stick (it never compares equal).

#include "qorir/plots/TemporalPlotModel.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

// A value outside the range gives the nearer edge. A NaN fails both comparisons and comes out as
// m_xDataMax, so callers have to reject it first.
double TemporalPlotModel::clampToXDataMinMax(double value) const
{
  if (value < m_xDataMin)
    return m_xDataMin;
  return std::min(m_xDataMax, value);
}

// Gives the place of x in the data range as a fraction: in 200 to 600, 300 gives 0.25. An empty
// range divides by zero; x on it gives NaN and so 0, x above it gives infinity and so 1.
double TemporalPlotModel::scaled(double x) const
{
  const double f = (x - m_xDataMin) / (m_xDataMax - m_xDataMin);
  if (std::isnan(f) || f < 0.0)
    return 0.0;
  return f > 1.0 ? 1.0 : f;
}

uint TemporalPlotModel::frameCountViewSpan() const
{
  const double span = std::floor(xViewSpan());
  // The negated test also catches NaN. Together with the cap below it keeps the cast defined, as a
  // double outside the range of uint must not be converted.
  if (!(span >= 0.0))
    return 0;
  if (span >= double(std::numeric_limits<uint>::max()))
    return std::numeric_limits<uint>::max();
  return uint(span);
}

// Gives 0 when no curve has minPoints points. The result can't exceed the base of a curve that
// passes the same test, so the unsigned subtraction in updateXDataRange can't wrap while both use
// the limit 2.
uint64_t TemporalPlotModel::earliestBaseTime(qsizetype minPoints) const
{
  bool any = false;
  uint64_t base = 0;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->xList().size() < minPoints)
      continue;
    const uint64_t own = plot->baseTime();
    base = any ? std::min(base, own) : own;
    any = true;
  }
  return base;
}

// Shifts a window that sticks out back into the data range and shortens it when the range is too
// small. In data of 0 to 100, centre 90 with span 40 starts as 70 to 110 and becomes 60 to 100;
// centre 50 with span 300 gives 0 to 100. Under x auto scale both arguments are ignored.
TemporalPlotModel::SWindow TemporalPlotModel::place(double centre, double span) const
{
  const double lo = m_xDataMin;
  const double hi = m_xDataMax;
  if (m_xAutoScale)
    return {lo, hi};
  SWindow w{centre - span / 2.0, centre + span / 2.0};
  if (lo > w.min) {
    w.min = lo;
    w.max = std::min(lo + span, hi);
  }
  if (w.max > hi) {
    w.max = hi;
    w.min = std::max(hi - span, lo);
  }
  return w;
}

void TemporalPlotModel::emitWindowChanged()
{
  Q_EMIT xViewMinChanged();
  Q_EMIT xViewMaxChanged();
  Q_EMIT xViewMinScaledChanged();
  Q_EMIT xViewMaxScaledChanged();
  Q_EMIT xViewSpanChanged();
}

// Unites the first and last x of the curves with two or more points; without such a curve the old
// range stays. With quiet set nothing is signalled, since setAxisUnit still has to convert the
// window before it reports the changes.
void TemporalPlotModel::updateXDataRange(bool quiet)
{
  const uint64_t base = earliestBaseTime(2);
  bool any = false;
  double lo = 0.0;
  double hi = 0.0;
  for (TemporalPlotItemModel* plot : plotItems()) {
    const QList<uint64_t>& x = plot->xList();
    if (x.size() < 2)
      continue;
    // Times count from a curve's own base, so a later curve moves right by the difference: with
    // bases 1000 and 1500, x of 0 to 200 in the second curve lies at 500 to 700.
    const uint64_t shift = m_axisUnit == TemporalPlotItemModel::AXIS_FRAME ? 0 : plot->baseTime() - base;
    const double first = double(x.constFirst() + shift);
    const double last = double(x.constLast() + shift);
    lo = any ? std::min(lo, first) : first;
    hi = any ? std::max(hi, last) : last;
    any = true;
  }
  if (!any)
    return;
  const double oldMin = m_xDataMin;
  const double oldMax = m_xDataMax;
  m_xDataMin = std::min(lo, hi);
  m_xDataMax = std::max(lo, hi);
  if (quiet)
    return;
  const bool minChanged = m_xDataMin != oldMin;
  const bool maxChanged = m_xDataMax != oldMax;
  if (minChanged)
    Q_EMIT xDataMinChanged();
  if (maxChanged)
    Q_EMIT xDataMaxChanged();
  // The countdown is dropped outside follow mode. While it runs, an update that is not quiet
  // widens the window to the whole data range and uses up one count.
  if (m_viewModeIndex != VIEW_FOLLOW)
    m_fitCountdown = 0;
  if (m_fitCountdown > 0) {
    m_xViewMin = m_xDataMin;
    m_xViewMax = m_xDataMax;
    --m_fitCountdown;
  }
  // The scaled edges depend on the data range too, so they are reported even when the window
  // itself stood still.
  if (minChanged || maxChanged || m_fitCountdown > 0)
    emitWindowChanged();
}

DocumentModel* TemporalPlotModel::targetDocument() const
{
  DocumentModel* target = nullptr;
  // The first document found stays until an active one turns up; among several active ones the
  // last wins.
  const auto consider = [&target](DocumentModel* doc) {
    if (doc != nullptr && (target == nullptr || doc->isActive()))
      target = doc;
  };
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() != nullptr) {
      consider(plot->document());
      continue;
    }
    MeasurementFunctionModel* func = plot->func();
    const TemporalPlotDataPtr data = plot->data();
    if (func == nullptr || !func->valid() || !data)
      continue;
    std::shared_ptr<TemporalPlotFuncContext> context;
    {
      // The mutex covers just the copy of the pointer. A rebuild may swap in another context
      // afterwards, but the shared copy keeps this one alive while its entries are read.
      QMutexLocker lock(&data->mutex);
      context = data->funcContext;
    }
    if (!context)
      continue;
    for (const TemporalPlotFuncEntry& entry : context->entries)
      consider(qobject_cast<DocumentModel*>(entry.document.data()));
  }
  return target;
}

double TemporalPlotModel::targetX(DocumentModel* target, uint64_t base) const
{
  if (m_axisUnit == TemporalPlotItemModel::AXIS_FRAME)
    return double(target->frameInfo()->frameNumber());
  return double(target->frameInfo()->timestamp() - base);
}

void TemporalPlotModel::updateTarget()
{
  DocumentModel* target = targetDocument();
  if (target == nullptr)
    return;
  const double x = targetX(target, earliestBaseTime(1));
  if (x == m_xTarget)
    return;
  m_xTarget = x;
  Q_EMIT xTargetChanged();
}

// Without following or a pending fit just the target line moves. A fit shows the whole data range;
// following keeps the span, cut to that range, and centres it on the target through place().
void TemporalPlotModel::updatedFrameInfo()
{
  DocumentModel* target = targetDocument();
  if (target == nullptr)
    return;
  const double t = targetX(target, earliestBaseTime(1));
  const bool targetChanged = t != m_xTarget;
  if (!m_follow && !m_fitPending) {
    m_xTarget = t;
    if (targetChanged)
      Q_EMIT xTargetChanged();
    return;
  }
  const double oldMin = m_xViewMin;
  const double oldMax = m_xViewMax;
  // Fit mode switches following off, so without m_fitPending the early return above would leave
  // the old window in place. The flag is spent here.
  if (m_xAutoScale || m_fitPending) {
    m_xViewMin = m_xDataMin;
    m_xViewMax = m_xDataMax;
    m_fitPending = false;
  } else {
    const SWindow w = place(t, std::min(xViewSpan(), m_xDataMax - m_xDataMin));
    m_xViewMin = w.min;
    m_xViewMax = w.max;
  }
  m_xTarget = t;
  if (m_xViewMin != oldMin || m_xAutoScale) {
    Q_EMIT xViewMinChanged();
    Q_EMIT xViewMinScaledChanged();
  }
  if (m_xViewMax != oldMax || m_xAutoScale) {
    Q_EMIT xViewMaxChanged();
    Q_EMIT xViewMaxScaledChanged();
  }
  if (targetChanged)
    Q_EMIT xTargetChanged();
  if (m_xAutoScale)
    Q_EMIT xViewSpanChanged();
}

// Follow mode means follow on and auto scale off, fit the reverse, manual both off; an unknown
// mode counts as manual. The current mode is applied again when the flags no longer match it, as
// their own setters don't touch the mode.
void TemporalPlotModel::setViewModeIndex(int mode)
{
  if (mode != VIEW_FOLLOW && mode != VIEW_FIT)
    mode = VIEW_MANUAL;
  const bool flagsMatch = (mode == VIEW_FOLLOW && m_follow && !m_autoScale) ||
                          (mode == VIEW_FIT && !m_follow && m_autoScale) ||
                          (mode == VIEW_MANUAL && !m_follow && !m_autoScale);
  if (mode == m_viewModeIndex && flagsMatch)
    return;
  const int previous = m_viewModeIndex;
  m_viewModeIndex = mode;
  Q_EMIT viewModeIndexChanged();
  switch (mode) {
  case VIEW_FOLLOW:
    setFollow(true);
    // Auto scale has to be off before restoreSpan, or place() would return the whole data range
    // and ignore the stashed span.
    setAutoScale(false);
    if (previous == VIEW_FIT)
      restoreSpan();
    break;
  case VIEW_FIT:
    setFollow(false);
    setAutoScale(true);
    // The window still has its earlier span here, because the fit waits for updatedFrameInfo.
    // Stashing again while already in fit mode could replace that span with the full range.
    if (previous != VIEW_FIT)
      stashSpan();
    m_fitPending = true;
    break;
  default:
    setFollow(false);
    setAutoScale(false);
    if (previous == VIEW_FIT && m_stashValid)
      restoreSpan();
    break;
  }
}

void TemporalPlotModel::setFollow(bool follow)
{
  if (follow == m_follow)
    return;
  m_follow = follow;
  Q_EMIT followChanged();
  // Recentres the window at once instead of at the next frame. m_follow must already be set, since
  // updatedFrameInfo checks it.
  if (follow)
    updatedFrameInfo();
}

void TemporalPlotModel::setAutoScale(bool autoScale)
{
  if (autoScale == m_autoScale)
    return;
  m_autoScale = autoScale;
  Q_EMIT autoScaleChanged();
  setXAutoScale(autoScale);
  setYLeftAutoScale(autoScale);
  setYRightAutoScale(autoScale);
}

void TemporalPlotModel::setXAutoScale(bool value)
{
  if (value == m_xAutoScale)
    return;
  m_xAutoScale = value;
  Q_EMIT xAutoScaleChanged();
}

void TemporalPlotModel::setYLeftAutoScale(bool value)
{
  if (value == m_yLeftAutoScale)
    return;
  m_yLeftAutoScale = value;
  Q_EMIT yLeftAutoScaleChanged();
}

void TemporalPlotModel::setYRightAutoScale(bool value)
{
  if (value == m_yRightAutoScale)
    return;
  m_yRightAutoScale = value;
  Q_EMIT yRightAutoScaleChanged();
}

void TemporalPlotModel::setXViewMin(double x)
{
  if (x == m_xViewMin || !std::isfinite(x))
    return;
  m_xViewMin = clampToXDataMinMax(x);
  m_userViewChanged = true;
  Q_EMIT xViewMinChanged();
  Q_EMIT xViewMinScaledChanged();
  Q_EMIT xViewSpanChanged();
}

void TemporalPlotModel::setXViewMax(double x)
{
  if (x == m_xViewMax || !std::isfinite(x))
    return;
  m_xViewMax = clampToXDataMinMax(x);
  // Manual mode switches following off, so later frames don't recentre the window.
  setViewModeIndex(VIEW_MANUAL);
  m_userViewChanged = true;
  Q_EMIT xViewMaxChanged();
  Q_EMIT xViewMaxScaledChanged();
  Q_EMIT xViewSpanChanged();
}

void TemporalPlotModel::setXViewMinScaled(double f)
{
  // Reverses scaled(): 0.25 in a range of 200 to 600 asks for 300. Testing the finished value also
  // drops a NaN fraction or an overflow.
  const double v = m_xDataMin + f * (m_xDataMax - m_xDataMin);
  if (v == m_xViewMin || !std::isfinite(v))
    return;
  setXViewMin(v);
}

void TemporalPlotModel::setXViewMaxScaled(double f)
{
  const double v = m_xDataMin + f * (m_xDataMax - m_xDataMin);
  if (v == m_xViewMax || !std::isfinite(v))
    return;
  setXViewMax(v);
}

void TemporalPlotModel::panViewXScaled(double minValue, double maxValue)
{
  const double range = m_xDataMax - m_xDataMin;
  const double lo = m_xDataMin + minValue * range;
  const double hi = m_xDataMin + maxValue * range;
  if ((lo == m_xViewMin && hi == m_xViewMax) || !std::isfinite(lo) || !std::isfinite(hi))
    return;
  // Both edges are stored before a signal goes out; the two single setters would announce a
  // half-moved window in between.
  m_xViewMin = lo;
  m_xViewMax = hi;
  setViewModeIndex(VIEW_MANUAL);
  m_userViewChanged = true;
  Q_EMIT xViewMinChanged();
  Q_EMIT xViewMinScaledChanged();
  Q_EMIT xViewMaxChanged();
  Q_EMIT xViewMaxScaledChanged();
  Q_EMIT xViewSpanChanged();
}

void TemporalPlotModel::setXViewSpan(double span)
{
  if (span == xViewSpan() || !std::isfinite(span))
    return;
  // Following zooms around the target line; otherwise the middle of the window stays, so 20 to 60
  // with a new span of 20 becomes 30 to 50.
  const double centre = m_follow ? m_xTarget : (m_xViewMin + m_xViewMax) / 2.0;
  const SWindow w = place(centre, span);
  const bool minChanged = w.min != m_xViewMin;
  const bool maxChanged = w.max != m_xViewMax;
  m_xViewMin = w.min;
  m_xViewMax = w.max;
  if (minChanged) {
    Q_EMIT xViewMinChanged();
    Q_EMIT xViewMinScaledChanged();
  }
  if (maxChanged) {
    Q_EMIT xViewMaxChanged();
    Q_EMIT xViewMaxScaledChanged();
  }
  Q_EMIT xViewSpanChanged();
  m_userViewChanged = true;
}

// The span is kept as a number and as a share of the data range, because the number loses its
// meaning when the x unit changes. 50 out of 200 is kept as 0.25 and comes back as 250 in a range
// of 1000.
void TemporalPlotModel::stashSpan()
{
  m_stashedAxisUnit = m_axisUnit;
  m_stashedSpan = xViewSpan();
  m_stashedSpanFraction = xViewSpan() / (m_xDataMax - m_xDataMin);
  m_stashValid = true;
}

void TemporalPlotModel::restoreSpan()
{
  if (!m_stashValid)
    return;
  // A fraction over an empty range is no span: setXViewSpan ignores it.
  setXViewSpan(m_axisUnit == m_stashedAxisUnit ? m_stashedSpan
                                               : (m_xDataMax - m_xDataMin) * m_stashedSpanFraction);
}

void TemporalPlotModel::setAxisUnit(int unit)
{
  // The cast turns a negative unit into a large number, so one comparison rejects both ends.
  if (uint32_t(unit) > TemporalPlotItemModel::AXIS_ABS_TIME || unit == m_axisUnit)
    return;
  m_axisUnit = unit;
  const QList<TemporalPlotItemModel*> all = plotItems();
  // The curves switch before updateXDataRange reads their x lists, so that the new range is in the
  // new unit.
  for (TemporalPlotItemModel* plot : all)
    plot->setAxisUnit(unit);
  Q_EMIT axisUnitChanged();

  const double a = m_xDataMin;
  const double b = m_xDataMax;
  const double c = m_xViewMin;
  const double d = m_xViewMax;
  const double oldTarget = m_xTarget;
  updateXDataRange(true);
  const double a2 = m_xDataMin;
  const double b2 = m_xDataMax;
  // The same part of the recording in the new unit; the whole new range
  // when the old one was empty.
  double c2 = a2;
  double d2 = b2;
  if (b - a > 0.0) {
    // Maps the edges linearly: 25 to 75 in 0 to 100 becomes 250 to 750 in 0 to 1000.
    c2 = (c - a) / (b - a) * (b2 - a2) + a2;
    d2 = (d - a) / (b - a) * (b2 - a2) + a2;
  }
  const double span = d2 - c2;
  double centre = (c2 + d2) / 2.0;
  double target = m_xTarget;
  if (!all.isEmpty()) {
    DocumentModel* doc = targetDocument();
    target = doc != nullptr ? targetX(doc, earliestBaseTime(1)) : centre;
  }
  if (m_follow)
    centre = target;
  const SWindow w = place(centre, span);
  m_xViewMin = w.min;
  m_xViewMax = w.max;
  m_xTarget = target;

  // The signals come last and compare with the values saved above. A scaled edge also moves when
  // just the data range changed.
  const bool rangeChanged = a2 != a || b2 != b;
  if (a2 != a)
    Q_EMIT xDataMinChanged();
  if (b2 != b)
    Q_EMIT xDataMaxChanged();
  if (m_xViewMin != c)
    Q_EMIT xViewMinChanged();
  if (m_xViewMax != d)
    Q_EMIT xViewMaxChanged();
  if (m_xTarget != oldTarget)
    Q_EMIT xTargetChanged();
  if (rangeChanged || m_xViewMin != c)
    Q_EMIT xViewMinScaledChanged();
  if (rangeChanged || m_xViewMax != d)
    Q_EMIT xViewMaxScaledChanged();
  if (m_xViewMin != c || m_xViewMax != d)
    Q_EMIT xViewSpanChanged();
}

// The new span reaches from the earliest first point to the latest fiftieth point of the curves; a
// curve of 20 points contributes its last one.
void TemporalPlotModel::resetView()
{
  bool any = false;
  uint64_t s = 0;
  uint64_t e = 0;
  for (TemporalPlotItemModel* plot : plotItems()) {
    const QList<uint64_t>& x = plot->xList();
    if (x.isEmpty())
      continue;
    const uint64_t first = x.constFirst();
    const uint64_t fiftieth = x.at(std::min<qsizetype>(49, x.size() - 1));
    s = any ? std::min(s, first) : first;
    e = any ? std::max(e, fiftieth) : fiftieth;
    any = true;
  }
  if (!any) {
    setViewModeIndex(VIEW_FOLLOW);
    return;
  }
  DocumentModel* doc = targetDocument();
  const double centre = doc != nullptr ? targetX(doc, earliestBaseTime(1)) : m_xDataMin;
  const SWindow w = place(centre, double(e - s));
  const bool minChanged = w.min != m_xViewMin;
  const bool maxChanged = w.max != m_xViewMax;
  const bool targetChanged = centre != m_xTarget;
  m_xViewMin = w.min;
  m_xViewMax = w.max;
  m_xTarget = centre;
  if (!m_follow) {
    // Set directly, because setFollow would call updatedFrameInfo and compute the window a second
    // time.
    m_follow = true;
    Q_EMIT followChanged();
  }
  if (minChanged) {
    Q_EMIT xViewMinChanged();
    Q_EMIT xViewMinScaledChanged();
  }
  if (maxChanged) {
    Q_EMIT xViewMaxChanged();
    Q_EMIT xViewMaxScaledChanged();
  }
  if (targetChanged)
    Q_EMIT xTargetChanged();
  if (minChanged || maxChanged)
    Q_EMIT xViewSpanChanged();
  m_userViewChanged = false;
}

// A negative code gives an empty title. Codes 8 to 11 share one title, so those units read alike
// except for the symbol. Title T with symbol u and a conflict gives "T [ u ] *".
QString TemporalPlotModel::axisLabel(Enums::StandardUnit unit, bool conflict)
{
  const StandardUnitInfo& info = standardUnitInfo(unit);
  if (info.code < 0)
    return {};
  QString title;
  if (info.code >= 8 && info.code <= 11)
    title = QCoreApplication::translate("TemporalPlotModel", "Temperature");
  else if (info.code == 31)
    title = QCoreApplication::translate("TemporalPlotModel", "Radiance");
  else
    title = QCoreApplication::translate("Utils", info.displayName);
  const QString symbol = QString::fromUtf8(info.symbol);
  if (!symbol.isEmpty())
    title += QStringLiteral(" [ ") + symbol + QStringLiteral(" ]");
  if (conflict)
    title += QStringLiteral(" *");
  return title;
}

QString TemporalPlotModel::leftNumberFormat() const
{
  return QString::fromUtf8(standardUnitInfo(m_leftUnit).numberFormat);
}

QString TemporalPlotModel::rightNumberFormat() const
{
  return QString::fromUtf8(standardUnitInfo(m_rightUnit).numberFormat);
}

} // namespace qor::ir
