#include "qorir/plots/HistogramModel.h"

#include "qorir/models/DocumentModel.h"
#include "qorir/models/RoiModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QJSEngine>

#include <cmath>
#include <limits>

namespace qor::ir {

// ---- Item ----

HistogramItemModel::HistogramItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_countsBuffer(static_cast<QObject*>(nullptr))
{
}

HistogramItemModel::HistogramItemModel(HistogramModel* parent, DocumentModel* document, RoiModel* roi,
                                       uint16_t numClasses)
    : QObject(parent), m_document(document), m_roi(roi), m_numClasses(numClasses)
{
  QJSEngine::setObjectOwnership(&m_valuesBuffer, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_countsBuffer, QJSEngine::CppOwnership);
  m_data = document->createHistogramData(roi->sharedRoi(), numClasses, parent->rangeValid(), parent->xMinValue(),
                                         parent->xMaxValue());
}

HistogramModel* HistogramItemModel::model() const
{
  return qobject_cast<HistogramModel*>(parent());
}

void HistogramItemModel::postSettings(uint16_t numClasses)
{
  HistogramModel* owner = model();
  if (m_document == nullptr || !m_data || owner == nullptr)
    return;
  m_document->worker()->SetHistogramSettings(m_data, numClasses, owner->rangeValid(), owner->xMinValue(),
                                             owner->xMaxValue());
}

void HistogramItemModel::setNumClasses(ushort n)
{
  if (n == m_numClasses || n == 0)
    return;
  m_numClasses = n;
  Q_EMIT numClassesChanged();
  postSettings(n);
}

void HistogramItemModel::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
}

void HistogramItemModel::refreshFromData()
{
  if (!m_data)
    return;
  {
    QMutexLocker lock(&m_data->mutex);
    m_values = m_data->values;
    m_counts = m_data->counts;
  }
  m_values.detach();
  m_counts.detach();
  Q_EMIT updated();
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_countsBuffer.updated();
}

// ---- Model ----

HistogramModel::HistogramModel(QObject* parent) : QObject(parent) {}

HistogramModel::~HistogramModel() = default;

bool HistogramModel::updateXMinMaxValues(const RoiModel* extra)
{
  double min = std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::lowest();
  const auto take = [&](const RoiModel* roi) {
    // Only measured, finite values bound the range.
    if (roi == nullptr || !roi->statsValid())
      return;
    if (std::isfinite(roi->minValue()) && roi->minValue() < min)
      min = roi->minValue();
    if (std::isfinite(roi->maxValue()) && roi->maxValue() > max)
      max = roi->maxValue();
  };
  for (HistogramItemModel* plot : plotItems())
    take(plot->roi());
  take(extra);
  const bool valid = min <= max;
  const bool changed = valid != m_rangeValid || (valid && (min != m_xMin || max != m_xMax));
  m_rangeValid = valid;
  if (valid) {
    m_xMin = min;
    m_xMax = max;
  }
  Q_EMIT xMinMaxValuesChanged();
  return changed;
}

void HistogramModel::setNumClasses(ushort n)
{
  if (n == m_numClasses || n == 0)
    return;
  m_numClasses = n;
  for (HistogramItemModel* plot : plotItems())
    plot->setNumClasses(n);
  Q_EMIT numClassesChanged();
}

HistogramItemModel* HistogramModel::addPlot(DocumentModel* doc, RoiModel* roi)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->roi() == roi)
      return nullptr;
  }
  if (!m_plots.showsDocument(doc)) {
    connect(doc, &DocumentModel::histogramUpdated, this, &HistogramModel::histogramUpdated);
    connect(doc, &DocumentModel::closed, this, &HistogramModel::documentClosed);
  }
  // The new ROI takes part in the range its record starts with; when the
  // range moves, every other plot follows.
  const bool changed = updateXMinMaxValues(roi);
  auto* item = new HistogramItemModel(this, doc, roi, m_numClasses);
  if (changed) {
    for (HistogramItemModel* plot : plotItems())
      plot->postSettings(plot->numClasses());
  }
  m_plots.append(item);
  connect(roi, &RoiModel::removed, this, &HistogramModel::roiRemoved);
  connect(roi, &RoiModel::statsChanged, this, &HistogramModel::roiMinMaxChanged);
  return item;
}

void HistogramModel::takeOut(HistogramItemModel* plot)
{
  // (document, ROI) pairs are unique: no other plot of this model shows the ROI.
  if (plot->roi() != nullptr)
    disconnect(plot->roi(), nullptr, this, nullptr);
  // The worker would otherwise go on computing a record nobody shows.
  if (plot->document() != nullptr && plot->data())
    plot->document()->worker()->RemoveHistogramData(plot->data());
  m_plots.remove(plot);
}

void HistogramModel::removePlot(HistogramItemModel* plot)
{
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  takeOut(plot);
  m_plots.disconnectUnused(this, plot->document());
  updateXMinMaxValues();
}

void HistogramModel::removeAllPlots()
{
  const QList<HistogramItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

void HistogramModel::histogramUpdated(DocumentModel* doc, HistogramDataPtr data)
{
  bool any = false;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->data() == data) {
      plot->refreshFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void HistogramModel::documentClosed(DocumentModel* doc)
{
  const auto removed = m_plots.removeDocument(this, doc, [this](HistogramItemModel* plot) { takeOut(plot); });
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  if (removed.any)
    updateXMinMaxValues();
}

void HistogramModel::roiRemoved(RoiModel* roi)
{
  const auto removed = m_plots.removeRoi(this, roi, [this](HistogramItemModel* plot) { takeOut(plot); });
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  if (removed.any)
    updateXMinMaxValues();
}

void HistogramModel::roiMinMaxChanged()
{
  if (!updateXMinMaxValues())
    return;
  for (HistogramItemModel* plot : plotItems())
    plot->postSettings(m_numClasses);
}

} // namespace qor::ir
