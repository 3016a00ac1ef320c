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

HistogramModel::HistogramModel(QObject* parent) : QObject(parent)
{
  QJSEngine::setObjectOwnership(&m_items, QJSEngine::CppOwnership);
}

HistogramModel::~HistogramModel()
{
  m_items.detachAll();
}

QList<HistogramItemModel*> HistogramModel::plotItems() const
{
  QList<HistogramItemModel*> list;
  for (QObject* item : m_items.items())
    list.append(qobject_cast<HistogramItemModel*>(item));
  return list;
}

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
  bool first = true;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() != doc)
      continue;
    first = false;
    if (plot->roi() == roi)
      return nullptr;
  }
  if (first) {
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
  m_items.push_back(item);
  connect(roi, &RoiModel::removed, this, &HistogramModel::roiRemoved);
  connect(roi, &RoiModel::statsChanged, this, &HistogramModel::roiMinMaxChanged);
  return item;
}

void HistogramModel::disconnectUnusedDocument(DocumentModel* doc)
{
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() == doc)
      return;
  }
  disconnect(doc, nullptr, this, nullptr);
}

void HistogramModel::takeOut(HistogramItemModel* plot)
{
  if (plot->roi() != nullptr && !plotItems().isEmpty()) {
    bool shared = false;
    for (HistogramItemModel* other : plotItems())
      shared = shared || (other != plot && other->roi() == plot->roi());
    if (!shared)
      disconnect(plot->roi(), nullptr, this, nullptr);
  }
  if (plot->document() != nullptr && plot->data())
    plot->document()->worker()->RemoveHistogramData(plot->data());
  m_items.remove(plot);
}

void HistogramModel::removePlot(HistogramItemModel* plot)
{
  if (plot == nullptr || !m_items.contains(plot))
    return;
  DocumentModel* doc = plot->document();
  takeOut(plot);
  if (doc != nullptr)
    disconnectUnusedDocument(doc);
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
  bool any = false;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() == doc) {
      takeOut(plot);
      any = true;
    }
  }
  if (!any)
    return;
  disconnect(doc, nullptr, this, nullptr);
  if (m_items.size() == 0)
    Q_EMIT allPlotsRemoved();
  updateXMinMaxValues();
}

void HistogramModel::roiRemoved(RoiModel* roi)
{
  DocumentModel* doc = nullptr;
  bool any = false;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->roi() == roi) {
      doc = plot->document();
      takeOut(plot);
      any = true;
    }
  }
  if (!any)
    return;
  if (doc != nullptr)
    disconnectUnusedDocument(doc);
  if (m_items.size() == 0)
    Q_EMIT allPlotsRemoved();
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
