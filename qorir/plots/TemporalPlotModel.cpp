#include "qorir/plots/TemporalPlotModel.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/models/CorvixModel.h"
#include "qorir/models/DocumentModel.h"
#include "qorir/models/RoiModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QJSEngine>

#include <algorithm>

namespace qor::ir {

namespace {

void OwnBuffers(std::initializer_list<QtTypedBuffer*> buffers)
{
  for (QtTypedBuffer* buffer : buffers)
    QJSEngine::setObjectOwnership(buffer, QJSEngine::CppOwnership);
}

} // namespace

// ---- Curve ----

TemporalPlotItemModel::TemporalPlotItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_timesBuffer(static_cast<QObject*>(nullptr)),
      m_frameNumbersBuffer(static_cast<QObject*>(nullptr))
{
}

TemporalPlotItemModel::TemporalPlotItemModel(TemporalPlotModel* parent, DocumentModel* document, RoiModel* roi,
                                             int axisUnit, int stat)
    : QObject(parent), m_document(document), m_roi(roi), m_stat(stat), m_axisUnit(axisUnit)
{
  OwnBuffers({&m_valuesBuffer, &m_timesBuffer, &m_frameNumbersBuffer});
  m_data = document->createTemporalPlotData(roi->sharedRoi());
  DocumentModelWorker* worker = document->worker();
  connect(worker, &DocumentModelWorker::temporalPlotBuilt, this, &TemporalPlotItemModel::temporalPlotBuiltWorker);
  connect(worker, &DocumentModelWorker::temporalPlotDirty, this, &TemporalPlotItemModel::temporalPlotDirtyWorker);
  worker->SetTemporalPlotSettings(m_data, ETemporalPlotStat(stat));
}

TemporalPlotItemModel::TemporalPlotItemModel(TemporalPlotModel* parent, MeasurementFunctionModel* func, int axisUnit,
                                             int align)
    : QObject(parent), m_func(func), m_axisUnit(axisUnit), m_align(align)
{
  OwnBuffers({&m_valuesBuffer, &m_timesBuffer, &m_frameNumbersBuffer});
  if (MeasurementFunctionsModel* list = functions()) {
    m_data = list->createTemporalPlotData(func, align);
    connect(list, &MeasurementFunctionsModel::temporalPlotBuilt, this,
            &TemporalPlotItemModel::temporalPlotBuiltWorker);
    connect(list, &MeasurementFunctionsModel::temporalPlotDirty, this,
            &TemporalPlotItemModel::temporalPlotDirtyWorker);
  }
  connect(func, &MeasurementFunctionModel::dirtyPlots, this, [this] { setDirty(true); });
}

MeasurementFunctionsModel* TemporalPlotItemModel::functions() const
{
  auto* model = qobject_cast<TemporalPlotModel*>(parent());
  return model != nullptr ? model->functions() : nullptr;
}

void TemporalPlotItemModel::setStat(int stat)
{
  if (stat == m_stat)
    return;
  m_stat = stat;
  Q_EMIT statChanged();
  if (m_document != nullptr && m_data)
    m_document->worker()->SetTemporalPlotSettings(m_data, ETemporalPlotStat(stat));
}

void TemporalPlotItemModel::setDirty(bool dirty)
{
  if (dirty == m_dirty)
    return;
  m_dirty = dirty;
  Q_EMIT dirtyChanged();
  if (auto* model = qobject_cast<TemporalPlotModel*>(parent()))
    Q_EMIT model->dirtyChanged();
}

void TemporalPlotItemModel::setBuilding(bool building)
{
  if (building == m_building)
    return;
  m_building = building;
  Q_EMIT buildingChanged();
}

void TemporalPlotItemModel::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
}

void TemporalPlotItemModel::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Q_EMIT visibleChanged();
}

void TemporalPlotItemModel::setAlign(int align)
{
  if (align == m_align)
    return;
  m_align = align;
  Q_EMIT alignChanged();
  cancelBuild();
  setDirty(true);
}

void TemporalPlotItemModel::build()
{
  if (m_building || !m_data)
    return;
  if (m_document != nullptr) {
    m_document->worker()->BuildTemporalPlot(m_data);
  } else if (MeasurementFunctionsModel* list = functions()) {
    list->buildTemporalPlot(m_data);
  } else {
    return;
  }
  setBuilding(true);
  setDirty(false);
}

void TemporalPlotItemModel::cancelBuild()
{
  if (!m_data)
    return;
  QMutexLocker lock(&m_data->mutex);
  m_data->building = false;
}

void TemporalPlotItemModel::withdraw()
{
  cancelBuild();
  if (!m_data)
    return;
  if (m_document != nullptr)
    m_document->worker()->RemoveTemporalPlotData(m_data);
  else if (MeasurementFunctionsModel* list = functions())
    list->removeTemporalPlotData(m_data);
}

void TemporalPlotItemModel::temporalPlotDirtyWorker(TemporalPlotDataPtr data)
{
  if (data == m_data)
    setDirty(true);
}

void TemporalPlotItemModel::temporalPlotBuiltWorker(TemporalPlotDataPtr data, bool success)
{
  (void)success;
  if (data != m_data)
    return;
  updateFromData();
  setBuilding(false);
}

void TemporalPlotItemModel::updateFromData()
{
  if (!m_data)
    return;
  {
    QMutexLocker lock(&m_data->mutex);
    const qsizetype have = m_values.size();
    const qsizetype count = std::min({m_data->values.size(), m_data->times.size(), m_data->frameNumbers.size()});
    // Only what is new, with the last known sample again (a live source may
    // have replaced it); everything after the record was emptied.
    qsizetype start = 0;
    if (m_data->generation == m_generation && count >= have)
      start = have > 0 ? have - 1 : 0;
    m_generation = m_data->generation;
    m_values.resize(count);
    m_times.resize(count);
    m_frameNumbers.resize(count);
    for (qsizetype i = start; i < count; ++i) {
      m_values[i] = m_data->values[i];
      m_times[i] = uint64_t(m_data->times[i]);
      m_frameNumbers[i] = m_data->frameNumbers[i];
    }
    m_dataBaseTime = uint64_t(m_data->baseTime);
  }
  Q_EMIT updated();
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_timesBuffer.updated();
  Q_EMIT m_frameNumbersBuffer.updated();
}

// ---- Model ----

TemporalPlotModel::TemporalPlotModel(QObject* parent) : QObject(parent) {}

TemporalPlotModel::~TemporalPlotModel() = default;

MeasurementFunctionsModel* TemporalPlotModel::functions() const
{
  auto* root = qobject_cast<CorvixModel*>(parent());
  return root != nullptr ? root->measurementFunctions() : nullptr;
}

bool TemporalPlotModel::dirty() const
{
  const QList<TemporalPlotItemModel*> all = plotItems();
  return std::any_of(all.begin(), all.end(), [](const TemporalPlotItemModel* p) { return p->dirty(); });
}

void TemporalPlotModel::setAxisUnit(int unit)
{
  if (uint32_t(unit) > 2 || unit == m_axisUnit)
    return;
  m_axisUnit = unit;
  Q_EMIT axisUnitChanged();
}

TemporalPlotItemModel* TemporalPlotModel::addPlot(DocumentModel* doc, RoiModel* roi, int stat)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  const int limited = uint32_t(stat) <= 3 ? stat : 2;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->roi() == roi && plot->stat() == limited)
      return nullptr;
  }
  const bool first = !m_plots.showsDocument(doc);
  auto* item = new TemporalPlotItemModel(this, doc, roi, m_axisUnit, limited);
  m_plots.append(item);
  if (first) {
    connect(doc, &DocumentModel::temporalPlotUpdated, this, &TemporalPlotModel::temporalPlotUpdated);
    connect(doc, &DocumentModel::closed, this, &TemporalPlotModel::documentClosed);
  }
  connect(roi, &RoiModel::removed, this, &TemporalPlotModel::roiRemoved);
  if (doc->isFile())
    item->build();
  return item;
}

TemporalPlotItemModel* TemporalPlotModel::addPlotForFunction(MeasurementFunctionModel* func, int align)
{
  MeasurementFunctionsModel* list = functions();
  if (func == nullptr || list == nullptr)
    return nullptr;
  bool first = true;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->func() == nullptr)
      continue;
    first = false;
    if (plot->func() == func && plot->document() == nullptr) {
      if (plot->align() != align) {
        // A new alignment is a new plot: the old build stops, the record
        // gets a context of that alignment and the curve is to be built
        // again.
        plot->setAlign(align);
        list->rebuildTemporalPlot(plot->data(), func, align);
      }
      return plot;
    }
  }
  auto* item = new TemporalPlotItemModel(this, func, m_axisUnit, align);
  m_plots.append(item);
  if (first)
    connect(list, &MeasurementFunctionsModel::temporalPlotUpdated, this, &TemporalPlotModel::temporalPlotUpdatedFunc);
  connect(func, &MeasurementFunctionModel::removed, this, &TemporalPlotModel::funcRemoved);
  if (func->isFile())
    item->build();
  return item;
}

void TemporalPlotModel::takeOut(TemporalPlotItemModel* plot)
{
  if (plot->roi() != nullptr)
    disconnect(plot->roi(), &RoiModel::removed, this, &TemporalPlotModel::roiRemoved);
  plot->withdraw();
  m_plots.remove(plot);
}

void TemporalPlotModel::removePlot(TemporalPlotItemModel* plot)
{
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  takeOut(plot);
  m_plots.disconnectUnused(this, plot->document());
  Q_EMIT dirtyChanged();
}

void TemporalPlotModel::removeAllPlots()
{
  const QList<TemporalPlotItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

void TemporalPlotModel::buildAll()
{
  // One build per document for its ROI curves, so that they walk the
  // recording once together.
  QList<DocumentModel*> documents;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() != nullptr && !documents.contains(plot->document()))
      documents.append(plot->document());
  }
  for (DocumentModel* doc : std::as_const(documents)) {
    QList<TemporalPlotDataPtr> records;
    for (TemporalPlotItemModel* plot : plotItems()) {
      if (plot->document() == doc && !plot->building()) {
        records.append(plot->data());
        plot->setBuilding(true);
        plot->setDirty(false);
      }
    }
    if (!records.isEmpty())
      doc->worker()->BuildTemporalPlots(records);
  }
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->func() != nullptr)
      plot->build();
  }
}

void TemporalPlotModel::temporalPlotUpdated(DocumentModel* doc, TemporalPlotDataPtr data)
{
  bool any = false;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->data() == data) {
      plot->updateFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void TemporalPlotModel::temporalPlotUpdatedFunc(TemporalPlotDataPtr data)
{
  bool any = false;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->func() != nullptr && plot->data() == data) {
      plot->updateFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void TemporalPlotModel::documentClosed(DocumentModel* doc)
{
  const auto removed = m_plots.removeDocument(this, doc, [this](TemporalPlotItemModel* plot) { takeOut(plot); });
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  if (removed.any)
    Q_EMIT dirtyChanged();
}

void TemporalPlotModel::roiRemoved(RoiModel* roi)
{
  const auto removed = m_plots.removeRoi(this, roi, [this](TemporalPlotItemModel* plot) { takeOut(plot); });
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  if (removed.any)
    Q_EMIT dirtyChanged();
}

void TemporalPlotModel::funcRemoved(MeasurementFunctionModel* func)
{
  bool any = false;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->func() == func) {
      takeOut(plot);
      any = true;
    }
  }
  if (!any)
    return;
  if (m_plots.size() == 0)
    Q_EMIT allPlotsRemoved();
  Q_EMIT dirtyChanged();
}

} // namespace qor::ir
