/*
 * Setters store the new value before emitting its signal, so a slot reading back sees it. Mode,
 * minimum and maximum writes are also logged and can reach the sink through post(). The remaining
 * setters only store and signal.
 */
#include "qorir/tests/views/ViewStandIns.h"

namespace qor::test {

void CEnhancementStandIn::post()
{
  // Calling an empty std::function would throw.
  if (sink)
    sink(m_mode, m_min, m_max);
}

void CEnhancementStandIn::setLevelAndSpan(int mode)
{
  // Logged before the comparison, so repeating the current mode adds an entry but neither signals
  // nor posts.
  writes.append(QStringLiteral("mode %1").arg(mode));
  if (mode == m_mode)
    return;
  m_mode = mode;
  Q_EMIT levelAndSpanChanged();
  post();
}

void CEnhancementStandIn::setLevelAndSpanMin(double value)
{
  writes.append(QStringLiteral("min %1").arg(value));
  if (value != m_min) {
    m_min = value;
    // Outside mode 2 the value changes silently; switching to mode 2 later emits only
    // levelAndSpanChanged.
    if (m_mode == 2)
      Q_EMIT levelAndSpanMinChanged();
  }
  post();
}

void CEnhancementStandIn::setLevelAndSpanMax(double value)
{
  writes.append(QStringLiteral("max %1").arg(value));
  if (value != m_max) {
    m_max = value;
    if (m_mode == 2)
      Q_EMIT levelAndSpanMaxChanged();
  }
  post();
}

void CEnhancementStandIn::setQuvoFusionPIPWindow(const QRect& window)
{
  if (window == m_pip)
    return;
  m_pip = window;
  Q_EMIT quvoFusionPIPWindowChanged();
}

void CEnhancementStandIn::setLinearScale(double lo, double hi)
{
  QList<double> values;
  QList<uint32_t> counts(258, 0);
  for (int k = 0; k <= 256; ++k)
    values.append(lo + (hi - lo) * k / 256.0);
  // Slots 0 and 257 stay 0; between them k = 16 gives 17 and k = 17 gives 1.
  for (int k = 1; k <= 256; ++k)
    counts[k] = uint32_t(k % 17 + 1);
  setScale(values, counts);
}

void CEnhancementStandIn::setScale(const QList<double>& values, const QList<uint32_t>& counts)
{
  // Both lists are replaced before their one shared signal, so slots never see a mixed pair.
  m_scaleValues = values;
  m_scaleCounts = counts;
  Q_EMIT scaleChanged();
}

void CSegmentationStandIn::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
}

void CSegmentationStandIn::setMinValue(double value)
{
  if (value == m_min)
    return;
  m_min = value;
  Q_EMIT minValueChanged();
}

void CSegmentationStandIn::setMaxValue(double value)
{
  if (value == m_max)
    return;
  m_max = value;
  Q_EMIT maxValueChanged();
}

} // namespace qor::test
