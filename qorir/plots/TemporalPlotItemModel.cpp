/*
 * Holds one curve of a temporal plot, fed either by a document's ROI or by a measurement function.
 * The samples arrive in a record shared with a producer, and updateFromData copies them under the
 * record's mutex into private lists that the views and the axis code read without locking. A build
 * empties both sides, hands the record to the worker or the functions list and ends with a built
 * signal. When settings change, a file curve is marked dirty and keeps its samples until rebuilt,
 * while a live curve starts over. The base time is converted for display on demand and cached.
 */
#include "qorir/plots/TemporalPlotItemModel.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/functions/StandardUnits.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include "core/base/DateTime.h"

#include <QCoreApplication>
#include <QJSEngine>

#include <algorithm>
#include <cstring>

namespace qor::ir {

namespace {

constexpr int64_t kTicksPerMinute = 600000000;

// The buffers are members of the item, not separate heap objects. Without C++ ownership the QML
// engine's garbage collector could try to delete one that was handed to a script.
void OwnBuffers(std::initializer_list<QtTypedBuffer*> buffers)
{
  for (QtTypedBuffer* buffer : buffers)
    QJSEngine::setObjectOwnership(buffer, QJSEngine::CppOwnership);
}

// The time of `ticks` read with the settings `treat` (how an unknown zone is
// taken) and `display` (what it is shown in), as FILETIME ticks. Every
// conversion uses the rules in force at that instant, so a summer time read
// in winter keeps its summer offset.
uint64_t DisplayTime(uint64_t ticks, int treat, int display)
{
  CDateTime time = CDateTime::FromFileTime(int64_t(ticks), CDateTime::Unknown);
  if (!time.IsValid())
    return ticks;
  if (treat == CDateTime::Utc) {
    time = CDateTime::FromFileTime(int64_t(ticks), CDateTime::Utc);
  } else if (treat == CDateTime::Local) {
    // The offset of the local clock at that time of day and year.
    const CDateTime asUtc = CDateTime::FromFileTime(int64_t(ticks), CDateTime::Local).ToUtc();
    std::optional<int32_t> offset;
    // The local reading minus its UTC time is the offset in minutes: 12:00 local for 10:00 UTC
    // differs by 72000000000 ticks, which gives 120.
    if (asUtc.IsValid())
      offset = int32_t((int64_t(ticks) - asUtc.ToFileTime()) / kTicksPerMinute);
    time = CDateTime::FromFileTime(int64_t(ticks), CDateTime::Local, offset);
  }
  CDateTime shown = time;
  if (display == CDateTime::Utc && time.GetTimeZone() == CDateTime::Local)
    shown = time.ToUtc();
  else if (display == CDateTime::Local && time.GetTimeZone() == CDateTime::Utc)
    shown = time.ToLocal();
  // A failed conversion or a negative result falls back to the stored ticks, since the return type
  // is unsigned.
  const int64_t result = shown.IsValid() ? shown.ToFileTime() : -1;
  return result >= 0 ? uint64_t(result) : ticks;
}

} // namespace

TemporalPlotItemModel::TemporalPlotItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_timesBuffer(static_cast<QObject*>(nullptr)),
      m_frameNumbersBuffer(static_cast<QObject*>(nullptr))
{
}

TemporalPlotItemModel::TemporalPlotItemModel(TemporalPlotModel* parent, DocumentModel* document, RoiModel* roi,
                                             int axisUnit, int stat)
    : QObject(parent), m_document(document), m_roi(roi), m_stat(LimitStat(stat)), m_axisUnit(axisUnit)
{
  m_data = document->createTemporalPlotData(roi->sharedRoi());
  OwnBuffers({&m_valuesBuffer, &m_timesBuffer, &m_frameNumbersBuffer});
  DocumentModelWorker* worker = document->worker();
  connect(worker, &DocumentModelWorker::temporalPlotBuilt, this, &TemporalPlotItemModel::temporalPlotBuiltWorker);
  connect(worker, &DocumentModelWorker::temporalPlotDirty, this, &TemporalPlotItemModel::temporalPlotDirtyWorker);
  connect(document, &DocumentModel::timeZoneHandlingChanged, this, &TemporalPlotItemModel::timeZoneHandlingChanged);
  // Sent after the connections are made, so a dirty report caused by the new settings reaches this
  // item.
  worker->SetTemporalPlotSettings(m_data, ETemporalPlotStat(m_stat));
}

TemporalPlotItemModel::TemporalPlotItemModel(TemporalPlotModel* parent, MeasurementFunctionModel* func, int axisUnit,
                                             int align)
    : QObject(parent), m_func(func), m_axisUnit(axisUnit), m_align(LimitAlign(align))
{
  OwnBuffers({&m_valuesBuffer, &m_timesBuffer, &m_frameNumbersBuffer});
  MeasurementFunctionsModel* list = functions();
  // The list is found through the parent chain up to the root. Without it m_data stays null, and
  // build, cancelBuild, withdraw and updateFromData return without doing anything.
  if (list != nullptr) {
    m_data = list->createTemporalPlotData(func, m_align);
    connect(list, &MeasurementFunctionsModel::temporalPlotBuilt, this,
            &TemporalPlotItemModel::temporalPlotBuiltWorker);
    connect(list, &MeasurementFunctionsModel::temporalPlotDirty, this,
            &TemporalPlotItemModel::temporalPlotDirtyWorker);
  }
  connect(func, &MeasurementFunctionModel::dirtyPlots, this, &TemporalPlotItemModel::temporalPlotDirtyFunc);
  connect(func, &MeasurementFunctionModel::invalidated, this, &TemporalPlotItemModel::invalidatedFunc);
  connect(func, &MeasurementFunctionModel::isFileChanged, this, &TemporalPlotItemModel::isFileChanged);
  if (CorvixModel* r = root())
    connect(r, &CorvixModel::timeZoneHandlingChanged, this, &TemporalPlotItemModel::timeZoneHandlingChanged);
}

TemporalPlotModel* TemporalPlotItemModel::model() const
{
  return qobject_cast<TemporalPlotModel*>(parent());
}

CorvixModel* TemporalPlotItemModel::root() const
{
  TemporalPlotModel* m = model();
  return m != nullptr ? qobject_cast<CorvixModel*>(m->parent()) : nullptr;
}

MeasurementFunctionsModel* TemporalPlotItemModel::functions() const
{
  CorvixModel* r = root();
  return r != nullptr ? r->measurementFunctions() : nullptr;
}

QStringList TemporalPlotItemModel::statStrings() const
{
  return {QCoreApplication::translate("TemporalPlotItemModel", "Min"),
          QCoreApplication::translate("TemporalPlotItemModel", "Max"),
          QCoreApplication::translate("TemporalPlotItemModel", "Mean"),
          QCoreApplication::translate("TemporalPlotItemModel", "Sum")};
}

void TemporalPlotItemModel::setStat(int stat)
{
  stat = LimitStat(stat);
  if (stat == m_stat)
    return;
  m_stat = stat;
  Q_EMIT statChanged();
  // The statistic belongs to ROI curves; a function curve just stores the value.
  if (m_document != nullptr && m_data)
    m_document->worker()->SetTemporalPlotSettings(m_data, ETemporalPlotStat(stat));
}

void TemporalPlotItemModel::setAxisUnit(int unit)
{
  if (unit == m_axisUnit)
    return;
  m_axisUnit = unit;
  Q_EMIT xDataChanged();
}

void TemporalPlotItemModel::setDirty(bool dirty)
{
  if (dirty == m_dirty)
    return;
  m_dirty = dirty;
  Q_EMIT dirtyChanged();
  // The plot module repeats the signal for its own dirty state, so both levels are told about a
  // change in one curve.
  if (TemporalPlotModel* m = model())
    Q_EMIT m->dirtyChanged();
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
  axis = LimitAxis(axis);
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
  if (TemporalPlotModel* m = model())
    m->unitChangedDocument();
}

void TemporalPlotItemModel::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Q_EMIT visibleChanged();
}

bool TemporalPlotItemModel::isFile() const
{
  if (m_document != nullptr)
    return m_document->isFile();
  return m_func != nullptr && m_func->isFile();
}

// Samples built with the old alignment no longer fit, so a running build is cancelled. The dirty
// flag makes the next build() go through rebuildTemporalPlot, which is given the new alignment.
void TemporalPlotItemModel::setAlign(int align)
{
  align = LimitAlign(align);
  if (align == m_align)
    return;
  m_align = align;
  Q_EMIT alignChanged();
  cancelBuild();
  setDirty(true);
}

int TemporalPlotItemModel::yUnit() const
{
  if (m_document != nullptr)
    return int(toStandardUnit(EUnit(m_document->unit()), ETempType(m_document->tempType())));
  if (m_func != nullptr)
    return int(m_func->unit());
  return 0;
}

bool TemporalPlotItemModel::functionValid() const
{
  return m_func == nullptr || m_func->valid();
}

// Converts on first use after updateFromData has seen a new stored base, then answers from the
// cache. The axis code asks for this value repeatedly, so the time zone work is not repeated on
// each call.
qulonglong TemporalPlotItemModel::baseTime()
{
  if (!m_displayBaseTimeValid)
    computeDisplayBaseTime();
  return m_displayBaseTime;
}

void TemporalPlotItemModel::computeDisplayBaseTime()
{
  // A function curve has no document of its own and borrows the time zone settings of the active
  // one.
  DocumentModel* settings = m_document;
  if (settings == nullptr) {
    CorvixModel* r = root();
    settings = r != nullptr ? r->activeDocument() : nullptr;
  }
  // Without a document to read the settings from, the time stays as stored.
  m_displayBaseTime = settings != nullptr ? DisplayTime(m_dataBaseTime, int(settings->treatUnknownTimezoneAs()),
                                                        int(settings->displayTimezone()))
                                          : m_dataBaseTime;
  m_displayBaseTimeValid = true;
}

void TemporalPlotItemModel::build()
{
  if (m_building || !m_data || !functionValid())
    return;
  MeasurementFunctionsModel* list = nullptr;
  // Checked before reset(), so a function curve that can't be built keeps the samples it has.
  if (m_document == nullptr) {
    list = functions();
    if (list == nullptr)
      return;
  }
  // Old samples have to go before the producer gets the record, or the new ones would be added
  // behind them.
  reset();
  setBuilding(true);
  if (m_document != nullptr) {
    m_document->worker()->BuildTemporalPlots({m_data});
    return;
  }
  // A dirty function curve needs its function part made anew with the current alignment before the
  // build starts.
  if (m_dirty)
    list->rebuildTemporalPlot(m_data, m_func, m_align);
  list->buildTemporalPlot(m_data);
}

// With the private lists empty, updateFromData has no known samples to keep and copies from index
// 0 whatever the generation says.
void TemporalPlotItemModel::reset()
{
  m_values.clear();
  m_times.clear();
  m_frameNumbers.clear();
  clearData();
}

void TemporalPlotItemModel::clearData()
{
  if (m_data) {
    // The lock ends with this block because updateFromData takes the same mutex itself.
    QMutexLocker lock(&m_data->mutex);
    m_data->ClearSamples();
  }
  updateFromData();
}

void TemporalPlotItemModel::cancelBuild()
{
  if (!m_data)
    return;
  QMutexLocker lock(&m_data->mutex);
  m_data->building = false;
  // The count keeps a trace of the cancel even if a later build sets the building flag again.
  ++m_data->cancels;
}

void TemporalPlotItemModel::withdraw()
{
  if (!m_data)
    return;
  if (m_document != nullptr)
    m_document->worker()->RemoveTemporalPlotData(m_data);
  else if (MeasurementFunctionsModel* list = functions())
    list->removeTemporalPlotData(m_data);
}

void TemporalPlotItemModel::temporalPlotDirtyWorker(TemporalPlotDataPtr data)
{
  if (!m_data || data != m_data)
    return;
  // A file can be read again at will, so its curve stays visible and waits for build().
  if (isFile()) {
    setDirty(true);
    return;
  }
  // A live curve starts over. The producer empties the record before it
  // reports and may already hold the first sample of the new start (a new
  // statistic samples the current frame at once): that one is kept. A
  // record the producer did not empty is emptied here.
  bool emptiedByProducer = false;
  {
    QMutexLocker lock(&m_data->mutex);
    emptiedByProducer = m_data->generation != m_generation;
  }
  if (emptiedByProducer)
    updateFromData();
  else
    reset();
}

void TemporalPlotItemModel::temporalPlotBuiltWorker(TemporalPlotDataPtr data, bool success)
{
  // The signal is shared by the curves of one source, so reports about other records are ignored.
  if (!m_data || data != m_data)
    return;
  // A failed build leaves the curve dirty, so a function curve goes through rebuildTemporalPlot on
  // the next attempt.
  setDirty(!success);
  setBuilding(false);
}

void TemporalPlotItemModel::temporalPlotDirtyFunc()
{
  if (m_func == nullptr)
    return;
  if (isFile()) {
    setDirty(true);
    return;
  }
  // A live curve switches to the changed function first and is emptied afterwards, which also
  // removes samples the old function added up to that moment. It needs no build, hence the cleared
  // dirty flag.
  if (MeasurementFunctionsModel* list = functions())
    list->rebuildTemporalPlot(m_data, m_func, m_align);
  reset();
  setDirty(false);
}

void TemporalPlotItemModel::invalidatedFunc()
{
  if (m_data) {
    QMutexLocker lock(&m_data->mutex);
    // Written under the mutex because a worker may be reading the context at this moment.
    if (m_data->funcContext)
      m_data->funcContext->valid = false;
  }
  setBuilding(false);
  if (isFile())
    setDirty(true);
}

void TemporalPlotItemModel::timeZoneHandlingChanged()
{
  bool multiFile = false;
  if (m_data) {
    QMutexLocker lock(&m_data->mutex);
    multiFile = m_data->multiFile;
  }
  // With absolute alignment over several files, the zone settings affect which frames belong
  // together, so the samples themselves are outdated. In the other cases recomputing the displayed
  // base time is enough.
  if (multiFile && m_align == ALIGN_ABS_TIME) {
    cancelBuild();
    setDirty(true);
  }
  computeDisplayBaseTime();
  Q_EMIT baseTimeChanged();
}

void TemporalPlotItemModel::updateFromData()
{
  if (!m_data)
    return;
  uint64_t base = 0;
  {
    QMutexLocker lock(&m_data->mutex);
    const qsizetype have = m_values.size();
    // The lists grow together; a producer that broke that rule still never
    // makes the copy read past the shortest of them.
    const qsizetype count = std::min({m_data->values.size(), m_data->times.size(), m_data->frameNumbers.size()});
    // Only what is new, with the last known sample again (a live source may
    // have replaced it); everything after the record was emptied.
    qsizetype start = 0;
    // With 10 samples known and 13 in the record, start is 9 and the last four entries are copied.
    // A new generation or a shorter record leaves start at 0 and copies everything.
    if (m_data->generation == m_generation && count >= have)
      start = have > 0 ? have - 1 : 0;
    m_generation = m_data->generation;
    m_values.resize(count);
    m_times.resize(count);
    m_frameNumbers.resize(count);
    if (count > start) {
      // Plain copies: a signed time difference and its unsigned twin share
      // their bits.
      const std::size_t n = std::size_t(count - start);
      std::memcpy(m_values.data() + start, m_data->values.constData() + start, n * sizeof(float));
      std::memcpy(m_times.data() + start, m_data->times.constData() + start, n * sizeof(uint64_t));
      std::memcpy(m_frameNumbers.data() + start, m_data->frameNumbers.constData() + start, n * sizeof(uint64_t));
    }
    base = uint64_t(m_data->baseTime);
  }
  const bool baseChanged = base != m_dataBaseTime;
  if (baseChanged) {
    m_dataBaseTime = base;
    // Cleared before the signals below, so a slot that asks for baseTime() gets the new value. The
    // signals are sent after the lock is released, as their slots may need the record too.
    m_displayBaseTimeValid = false;
  }
  Q_EMIT updated();
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_timesBuffer.updated();
  Q_EMIT m_frameNumbersBuffer.updated();
  if (baseChanged)
    Q_EMIT baseTimeChanged();
}

} // namespace qor::ir
