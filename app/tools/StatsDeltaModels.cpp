/*
 * Compares pairs of ROIs and keeps lists of ROIs whose statistics are shown. A delta model
 * computes its differences on request and passes on the signals of its ROIs and documents. A
 * tracker holds two parallel lists, the tool ROIs and the objects shown for them, in which one
 * index means the same ROI; track and untrackAt keep them in step. The mixed display takes either
 * a tracker or a list of deltas, and its cleanUp releases the documents and ROIs they refer to.
 */
#include "app/tools/StatsDeltaModels.h"

#include "app/tools/LibraryToolDocument.h"

#include <QQmlEngine>

namespace {

bool isTemperature(int unit)
{
  return unit == ToolDocument::kTemperatureFactory || unit == ToolDocument::kTemperatureUser;
}

bool isRadiance(int unit)
{
  return unit == ToolDocument::kRadianceFactory || unit == ToolDocument::kRadianceUser;
}

} // namespace

StatsDeltaModel::StatsDeltaModel(ToolDocument* firstDoc, ToolRoi* firstRoi, ToolDocument* secondDoc,
                                 ToolRoi* secondRoi, bool prefixSourceName, QObject* parent)
    : QObject(parent), m_firstDoc(firstDoc), m_secondDoc(secondDoc), m_firstRoi(firstRoi), m_secondRoi(secondRoi),
      m_prefixSourceName(prefixSourceName)
{
  for (ToolRoi* roi : {firstRoi, secondRoi}) {
    if (!roi)
      continue;
    m_connections += connect(roi, &ToolRoi::nameChanged, this, &StatsDeltaModel::nameChanged);
    m_connections += connect(roi, &ToolRoi::statsChanged, this, &StatsDeltaModel::deltasChanged);
  }
  // Both sides may be the same document, which is then connected twice; every handle is kept so
  // that detach can cut them all.
  for (ToolDocument* document : {firstDoc, secondDoc}) {
    if (!document)
      continue;
    m_connections += connect(document, &ToolDocument::unitChanged, this, &StatsDeltaModel::hasDocUnitsAgreementChanged);
    // The name carries the documents' names too.
    m_connections += connect(document, &ToolDocument::nameChanged, this, &StatsDeltaModel::nameChanged);
    if (ToolFovModel* fov = document->fovModel())
      m_connections += connect(fov, &ToolFovModel::modelChanged, this, &StatsDeltaModel::bothDocsHaveFovValidChanged);
  }
}

qor::ir::DocumentModel* StatsDeltaModel::firstDoc() const
{
  return LibraryToolDocument::documentOf(firstToolDoc());
}

qor::ir::DocumentModel* StatsDeltaModel::secondDoc() const
{
  return LibraryToolDocument::documentOf(secondToolDoc());
}

QString StatsDeltaModel::name() const
{
  if (!isComplete())
    return {};
  // Gives, for example, [Doc A].[Box 1] - [Doc B].[Box 2]; without the prefix it is [Box 1] - [Box
  // 2].
  if (m_prefixSourceName)
    return QLatin1Char('[') + m_firstDoc->name() + QLatin1String("].[") + m_firstRoi->name() +
           QLatin1String("] - [") + m_secondDoc->name() + QLatin1String("].[") + m_secondRoi->name() +
           QLatin1Char(']');
  return QLatin1Char('[') + m_firstRoi->name() + QLatin1String("] - [") + m_secondRoi->name() + QLatin1Char(']');
}

double StatsDeltaModel::delta(double ToolRoi::SStats::*field) const
{
  if (!isComplete())
    return 0;
  // The member pointer lets one routine serve every double field. The sign follows the order of
  // the pair: 30.5 against 28.0 gives 2.5, swapped -2.5.
  return m_firstRoi->stats().*field - m_secondRoi->stats().*field;
}

qint64 StatsDeltaModel::numPixels() const
{
  if (!isComplete())
    return 0;
  // Each count is widened to signed 64 bits before the subtraction, so 10 minus 25 gives -15
  // instead of wrapping round.
  return static_cast<qint64>(m_firstRoi->stats().numPixels) - static_cast<qint64>(m_secondRoi->stats().numPixels);
}

// An area difference needs two filled shapes, a length difference two open
// ones: a rectangle minus a line has neither.
bool StatsDeltaModel::hasArea() const
{
  return isComplete() && m_firstRoi->stats().fovValid && m_secondRoi->stats().fovValid
         && m_firstRoi->stats().isFilled && m_secondRoi->stats().isFilled;
}

bool StatsDeltaModel::hasLength() const
{
  return isComplete() && m_firstRoi->stats().fovValid && m_secondRoi->stats().fovValid
         && !m_firstRoi->stats().isFilled && !m_secondRoi->stats().isFilled;
}

bool StatsDeltaModel::hasDocUnitsAgreement() const
{
  if (!isComplete())
    return false;
  const int first = m_firstDoc->unit();
  const int second = m_secondDoc->unit();
  // Factory and user variants of a quantity are comparable with each other, but temperatures must
  // also share the temperature type. Any other unit agrees only with itself.
  if (isTemperature(first))
    return isTemperature(second) && m_firstDoc->tempType() == m_secondDoc->tempType();
  if (isRadiance(first))
    return isRadiance(second);
  return first == second;
}

bool StatsDeltaModel::bothDocsHaveFovValid() const
{
  if (!isComplete())
    return false;
  ToolFovModel* first = m_firstDoc->fovModel();
  ToolFovModel* second = m_secondDoc->fovModel();
  return first && second && first->valid() && second->valid();
}

void StatsDeltaModel::detach()
{
  // The connections go first, so the former ROIs and documents can no longer raise signals here
  // once the pointers are cleared.
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    disconnect(connection);
  m_connections.clear();
  m_firstDoc = nullptr;
  m_secondDoc = nullptr;
  m_firstRoi = nullptr;
  m_secondRoi = nullptr;
  Q_EMIT documentsChanged();
}

StatsRoiTrackerModel::StatsRoiTrackerModel(ToolDocument* document, bool useAllRoisInDocument, ToolRoi* roi,
                                           QObject* parent)
    : QObject(parent), m_document(document), m_useAllRois(useAllRoisInDocument)
{
  // The list is a member of this object, so the QML engine must never take ownership and delete
  // it.
  QQmlEngine::setObjectOwnership(&m_rois, QQmlEngine::CppOwnership);
  // A starting ROI is ignored when the tracker is set to use all ROIs.
  if (!useAllRoisInDocument && roi)
    track(roi);
}

void StatsRoiTrackerModel::track(ToolRoi* roi)
{
  QObject* shown = LibraryToolRoi::viewObjectOf(roi);
  m_tracked.append(roi);
  m_rois.append(shown);
  // A tracked ROI that goes away leaves the list at once; the library ROI
  // announces its end before its adapter does.
  auto leave = [this](QObject* gone) {
    const int index = m_rois.indexOf(gone);
    if (index >= 0)
      untrackAt(index);
  };
  connect(shown, &QObject::destroyed, this, leave);
  if (shown != roi)
    connect(roi, &QObject::destroyed, this, [this](QObject* gone) {
      // Guarded pointers are already cleared when destroyed() arrives, so comparing addresses
      // alone would miss the entry; a null one is taken as the ROI that went away.
      for (int index = 0; index < m_tracked.size(); ++index)
        if (m_tracked.at(index) == gone || m_tracked.at(index).isNull()) {
          untrackAt(index);
          return;
        }
    });
}

void StatsRoiTrackerModel::untrackAt(int index)
{
  if (index < 0 || index >= m_tracked.size())
    return;
  // Both pointers are fetched before the removal, as the index means another entry afterwards.
  QObject* shown = m_rois.at(index);
  ToolRoi* roi = m_tracked.at(index);
  m_tracked.removeAt(index);
  m_rois.detachAt(index);
  // Without this, an ROI tracked again later would hold two connections. The second disconnect is
  // needed only when the shown object is a separate one.
  if (shown)
    disconnect(shown, &QObject::destroyed, this, nullptr);
  if (roi && roi != shown)
    disconnect(roi, &QObject::destroyed, this, nullptr);
}

QList<ToolRoi*> StatsRoiTrackerModel::trackedRois() const
{
  QList<ToolRoi*> rois;
  // Cleared entries are skipped, so positions in the result need not match those in the tracker's
  // lists.
  for (const QPointer<ToolRoi>& roi : m_tracked)
    if (roi)
      rois.append(roi);
  return rois;
}

bool StatsRoiTrackerModel::isTracked(ToolRoi* roi) const
{
  return roi && m_tracked.contains(roi);
}

void StatsRoiTrackerModel::appendTracked(ToolRoi* roi)
{
  if (roi && !isTracked(roi))
    track(roi);
}

void StatsRoiTrackerModel::untrack(ToolRoi* roi)
{
  if (!roi)
    return;
  for (int index = 0; index < m_tracked.size(); ++index)
    if (m_tracked.at(index) == roi) {
      untrackAt(index);
      return;
    }
}

void StatsRoiTrackerModel::untrackAll()
{
  // Runs from the back, so a removal never shifts an entry still to be visited.
  for (int index = static_cast<int>(m_tracked.size()) - 1; index >= 0; --index)
    untrackAt(index);
}

qor::ir::DocumentModel* StatsRoiTrackerModel::documentModel() const
{
  return LibraryToolDocument::documentOf(m_document);
}

void StatsRoiTrackerModel::setToolDocument(ToolDocument* document)
{
  if (m_document == document)
    return;
  // Tracked ROIs stay listed when the document changes; a caller that wants them gone must also
  // call untrackAll, as cleanUp does.
  m_document = document;
  Q_EMIT documentModelChanged();
}

void StatsRoiTrackerModel::setUseAllRoisInDocument(bool value)
{
  if (m_useAllRois == value)
    return;
  m_useAllRois = value;
  Q_EMIT useAllRoisInDocumentChanged();
}

void StatsRoiTrackerModel::attachRoiModel(QObject* object)
{
  ToolRoi* roi = LibraryToolRoi::toolRoiOf(object);
  if (!roi || !m_document || !m_document->roiList() || isTracked(roi))
    return;
  // Only ROIs in the current document's list are accepted. Detaching has no such test, so an ROI
  // that has already left the document can still be removed.
  if (!m_document->roiList()->rois().contains(roi))
    return;
  track(roi);
}

void StatsRoiTrackerModel::detachRoiModel(QObject* object)
{
  untrack(LibraryToolRoi::toolRoiOf(object));
}

StatsMixedDisplayModel::StatsMixedDisplayModel(StatsRoiTrackerModel* tracker, ObjectListModel* deltas,
                                               QObject* parent)
    : QObject(parent)
{
  // The tracker wins when both are given; the deltas are then neither adopted nor kept.
  if (tracker) {
    tracker->setParent(this);
    m_tracker = tracker;
    m_useTracker = true;
  } else if (deltas) {
    deltas->setParent(this);
    m_deltas = deltas;
    m_useDeltas = true;
  }
}

void StatsMixedDisplayModel::cleanUp()
{
  // Both flags fall before anything is released, so code that runs during the clean-up finds
  // neither display in use.
  m_useTracker = false;
  m_useDeltas = false;
  if (m_tracker) {
    m_tracker->setUseAllRoisInDocument(false);
    m_tracker->setToolDocument(nullptr);
    m_tracker->untrackAll();
  }
  if (m_deltas) {
    // The deltas stay in the list as emptied entries; objects of another type are passed over.
    for (int row = m_deltas->size() - 1; row >= 0; --row)
      if (auto* delta = qobject_cast<StatsDeltaModel*>(m_deltas->at(row)))
        delta->detach();
  }
}
