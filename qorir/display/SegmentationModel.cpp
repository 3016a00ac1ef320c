/*
 * Keeps each segmentation bound in two forms, a value in the display unit and its fraction of the
 * image range, and carries changes between the interface and the worker. A write to either form
 * recomputes the other through the last reported range. Reports from the worker go through
 * UpdateScaled instead, which recomputes both fractions and posts nothing. Each store is preceded
 * by a comparison, so a value that comes back unchanged ends there.
 */
#include "qorir/display/SegmentationModel.h"

#include "qorir/player/DocumentModel.h"

namespace qor::ir {

SegmentationModel::SegmentationModel(DocumentModel* document) : QObject(document), m_document(document)
{
  DocumentModelWorker* w = worker();
  connect(w, &DocumentModelWorker::initSegmentation, this, &SegmentationModel::initSegmentationWorker);
  connect(w, &DocumentModelWorker::imageRangeUpdated, this, &SegmentationModel::imageRangeUpdatedWorker);
}

DocumentModelWorker* SegmentationModel::worker() const
{
  return m_document->worker();
}

void SegmentationModel::post()
{
  // Sends the switch and both bounds together from the members, so a setter must store its value
  // before it posts.
  worker()->SetSegmentation(m_enabled, m_minValue, m_maxValue);
}

double SegmentationModel::Fraction(double value, double empty) const
{
  // An empty range would divide by zero; the callers then pass 0 for the lower and 1 for the upper
  // bound. In a range of 20 to 120 the value 45 gives 0.25. Values outside the range give
  // fractions below 0 or above 1.
  if (m_imageRangeMin == m_imageRangeMax)
    return empty;
  return (value - m_imageRangeMin) / (m_imageRangeMax - m_imageRangeMin);
}

void SegmentationModel::UpdateScaled()
{
  const double low = Fraction(m_minValue, 0.0);
  const double high = Fraction(m_maxValue, 1.0);
  if (low != m_minValueScaled) {
    m_minValueScaled = low;
    Q_EMIT minValueScaledChanged();
  }
  if (high != m_maxValueScaled) {
    m_maxValueScaled = high;
    Q_EMIT maxValueScaledChanged();
  }
}

void SegmentationModel::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  post();
  Q_EMIT enabledChanged();
}

void SegmentationModel::setMinValue(double value)
{
  if (value == m_minValue)
    return;
  m_minValue = value;
  post();
  Q_EMIT minValueChanged();
  const double scaled = Fraction(m_minValue, 0.0);
  if (scaled != m_minValueScaled) {
    m_minValueScaled = scaled;
    Q_EMIT minValueScaledChanged();
  }
}

void SegmentationModel::setMaxValue(double value)
{
  if (value == m_maxValue)
    return;
  m_maxValue = value;
  post();
  Q_EMIT maxValueChanged();
  const double scaled = Fraction(m_maxValue, 1.0);
  if (scaled != m_maxValueScaled) {
    m_maxValueScaled = scaled;
    Q_EMIT maxValueScaledChanged();
  }
}

void SegmentationModel::setMinValueScaled(double scaled)
{
  if (scaled == m_minValueScaled)
    return;
  m_minValueScaled = scaled;
  Q_EMIT minValueScaledChanged();
  // The inverse of Fraction: 0.25 in a range of 20 to 120 gives 45. While the range is empty, any
  // finite fraction gives the range's minimum.
  const double value = (m_imageRangeMax - m_imageRangeMin) * scaled + m_imageRangeMin;
  if (value != m_minValue) {
    m_minValue = value;
    Q_EMIT minValueChanged();
    post();
  }
}

void SegmentationModel::setMaxValueScaled(double scaled)
{
  if (scaled == m_maxValueScaled)
    return;
  m_maxValueScaled = scaled;
  Q_EMIT maxValueScaledChanged();
  const double value = (m_imageRangeMax - m_imageRangeMin) * scaled + m_imageRangeMin;
  if (value != m_maxValue) {
    m_maxValue = value;
    Q_EMIT maxValueChanged();
    post();
  }
}

void SegmentationModel::initSegmentationWorker(bool enabled, double minValue, double maxValue)
{
  if (enabled != m_enabled) {
    m_enabled = enabled;
    Q_EMIT enabledChanged();
  }
  if (minValue != m_minValue) {
    m_minValue = minValue;
    Q_EMIT minValueChanged();
  }
  if (maxValue != m_maxValue) {
    m_maxValue = maxValue;
    Q_EMIT maxValueChanged();
  }
  UpdateScaled();
}

void SegmentationModel::imageRangeUpdatedWorker(double minValue, double maxValue)
{
  if (minValue == m_imageRangeMin && maxValue == m_imageRangeMax)
    return;
  m_imageRangeMin = minValue;
  m_imageRangeMax = maxValue;
  // A new range moves the fractions only; the bounds in the display unit stay.
  UpdateScaled();
}

} // namespace qor::ir
