/*
 * Maintains the rows of the statistics table: one row per tracked document, and at most one group
 * row holding all delta measurements, which stays last. Attaching a source creates or extends a
 * document's row, while deltas are made from indices into the list of open documents. Signals for
 * closed documents and changed ROI lists lead back here to drop rows and deltas whose sources are
 * gone. m_deltaSources records what each delta was made from, and m_deltaDocuments which documents
 * are watched for deltas; the two must be updated together.
 */
#include "app/modules/StatsModuleModel.h"

#include "app/tools/LibraryToolDocument.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include <algorithm>

namespace {

// Any null, or a document without a ROI list, counts as not in the list. The ROI is only compared
// by address.
bool InList(ToolDocument* document, ToolRoi* roi)
{
  return document && roi && document->roiList() && document->roiList()->rois().contains(roi);
}

} // namespace

StatsModuleModel::StatsModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* document,
                                   qor::ir::RoiModel* roi, bool useAllRoisInDocument)
    : Module(ModuleKind::STATS, name, backend)
{
  setDocumentModelToBeAdded(document);
  setRoiModelToBeAdded(roi);
  // Without a document there is no list of open documents yet, and addDeltaMeasurement does
  // nothing until a later attach supplies the root.
  if (document)
    setCorvixModel(qobject_cast<qor::ir::CorvixModel*>(document->parent()));
  construct(LibraryToolDocument::of(document), LibraryToolRoi::of(roi), useAllRoisInDocument);
}

StatsModuleModel::StatsModuleModel(Backend* backend, const QString& name, ToolDocument* document, ToolRoi* roi,
                                   bool useAllRoisInDocument, OpenDocuments openDocuments)
    : Module(ModuleKind::STATS, name, backend), m_openDocuments(std::move(openDocuments))
{
  construct(document, roi, useAllRoisInDocument);
}

void StatsModuleModel::construct(ToolDocument* document, ToolRoi* roi, bool useAllRoisInDocument)
{
  QQmlEngine::setObjectOwnership(&m_display, QQmlEngine::CppOwnership);
  // appendTracker takes a null ROI to mean all ROIs, so a document with neither a ROI nor the flag
  // must be kept out here, or it would be tracked whole.
  if (document && (useAllRoisInDocument || roi))
    appendTracker(document, useAllRoisInDocument ? nullptr : roi);
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(false);
}

StatsModuleModel::~StatsModuleModel()
{
  // Disconnected before the cleanup below, so a changing ROI list cannot start pruneDeltas while
  // the rows are being taken down.
  for (const QPointer<ToolDocument>& document : std::as_const(m_deltaDocuments))
    if (document && document->roiList())
      disconnect(document->roiList(), &ToolRoiList::roisChanged, this, &StatsModuleModel::pruneDeltas);
  m_deltaDocuments.clear();
  for (QObject* item : m_display.items())
    static_cast<StatsMixedDisplayModel*>(item)->cleanUp();
}

QString StatsModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/StatsModule.qml");
}

void StatsModuleModel::setNameColumnWidth(int width)
{
  // An unchanged width emits nothing, so a view that writes back what it has read does not loop.
  if (m_nameColumnWidth == width)
    return;
  m_nameColumnWidth = width;
  Q_EMIT nameColumnWidthChanged();
}

int StatsModuleModel::restorableNameColumnWidth(int width)
{
  return std::clamp(width, kNameColumnWidthRestoreMin, kNameColumnWidthRestoreMax);
}

void StatsModuleModel::setCorvixModel(qor::ir::CorvixModel* root)
{
  // A null root keeps the function set earlier instead of clearing it.
  if (!root)
    return;
  QPointer<qor::ir::CorvixModel> held(root);
  // The list is built afresh on every call, so an index refers to the documents open at that
  // moment. The function may outlive the root; the QPointer then reads null and the list comes
  // back empty.
  m_openDocuments = [held]() {
    QList<ToolDocument*> documents;
    if (held)
      for (QObject* item : held->documentList()->items())
        if (auto* document = qobject_cast<qor::ir::DocumentModel*>(item))
          documents.append(LibraryToolDocument::of(document));
    return documents;
  };
}

QList<ToolDocument*> StatsModuleModel::deltaDocuments() const
{
  QList<ToolDocument*> documents;
  for (const QPointer<ToolDocument>& document : m_deltaDocuments)
    if (document)
      documents.append(document);
  return documents;
}

// Looks at the last row only, which is enough as long as the group row stays at the end;
// appendTracker inserts with that in mind.
StatsMixedDisplayModel* StatsModuleModel::deltaItem() const
{
  if (m_display.size() == 0)
    return nullptr;
  auto* last = static_cast<StatsMixedDisplayModel*>(m_display.at(m_display.size() - 1));
  return last->deltaListModel() ? last : nullptr;
}

StatsMixedDisplayModel* StatsModuleModel::trackerItemOf(ToolDocument* document) const
{
  for (QObject* item : m_display.items()) {
    auto* display = static_cast<StatsMixedDisplayModel*>(item);
    // The group row has no tracker, so the pointer is tested before its document is compared.
    if (display->roiTrackerModel() && display->roiTrackerModel()->toolDocument() == document)
      return display;
  }
  return nullptr;
}

void StatsModuleModel::watchClose(ToolDocument* document)
{
  // The unique connection keeps a repeated call from running the slot twice for one close. Qt
  // supports it only for member functions, not lambdas, so the slot finds its document through
  // sender().
  connect(document, &ToolDocument::closed, this, &StatsModuleModel::closedBySender, Qt::UniqueConnection);
}

void StatsModuleModel::unwatchClose(ToolDocument* document)
{
  if (document)
    disconnect(document, &ToolDocument::closed, this, &StatsModuleModel::closedBySender);
}

void StatsModuleModel::closedBySender()
{
  // Outside a signal delivery sender() is null, and the call does nothing.
  if (auto* document = qobject_cast<ToolDocument*>(sender()))
    documentClosed(document);
}

void StatsModuleModel::appendTracker(ToolDocument* document, ToolRoi* roi)
{
  auto* tracker = new StatsRoiTrackerModel(document, roi == nullptr, roi);
  auto* item = new StatsMixedDisplayModel(tracker, nullptr);
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  // Keeps the group row last. With rows A, B and the deltas the size is 3, so C goes in at index
  // 2, giving A, B, C and the deltas.
  if (deltaItem())
    m_display.insertAt(m_display.size() - 1, item);
  else
    m_display.append(item);
  watchClose(document);
}

void StatsModuleModel::attachDocumentAndRoiModel(qor::ir::DocumentModel* documentModel, qor::ir::RoiModel* roiModel)
{
  if (!documentModel)
    return;
  setCorvixModel(qobject_cast<qor::ir::CorvixModel*>(documentModel->parent()));
  attach(LibraryToolDocument::of(documentModel), LibraryToolRoi::of(roiModel));
}

void StatsModuleModel::attach(ToolDocument* document, ToolRoi* roi)
{
  if (!document)
    return;
  // A document that already has a row is never given a second one; its tracker is extended or a
  // message is shown.
  if (StatsMixedDisplayModel* item = trackerItemOf(document)) {
    StatsRoiTrackerModel* tracker = item->roiTrackerModel();
    // Whole-document tracking already covers any ROI, so the message appears whether or not a ROI
    // was given.
    if (tracker->useAllRoisInDocument()) {
      setDisplayMessage(QCoreApplication::translate("QObject", "All ROIs are already being tracked for this imagery source."));
    } else if (roi) {
      if (tracker->isTracked(roi)) {
        setDisplayMessage(QCoreApplication::translate("QObject", "This ROI is already being tracked"));
      } else {
        tracker->appendTracked(roi);
        if (document->roiList())
          connect(document->roiList(), &ToolRoiList::roisChanged, this,
                  &StatsModuleModel::removeTrackedRoisNoLongerInDocument, Qt::UniqueConnection);
      }
    } else {
      // No ROI means the whole document: the single ROIs are dropped first, then the tracker
      // switches to following all of them.
      tracker->untrackAll();
      tracker->setUseAllRoisInDocument(true);
    }
    return;
  }
  appendTracker(document, roi);
}

void StatsModuleModel::addDeltaMeasurement(int firstDocIndex, int firstRoiIndex, int secondDocIndex,
                                           int secondRoiIndex, bool prefixSourceName)
{
  if (!m_openDocuments)
    return;
  const QList<ToolDocument*> documents = m_openDocuments();
  auto roiAt = [](ToolDocument* document, int index) -> ToolRoi* {
    if (!document->roiList())
      return nullptr;
    const QList<ToolRoi*> rois = document->roiList()->rois();
    return index >= 0 && index < rois.size() ? rois.at(index) : nullptr;
  };
  // Every index is checked before anything is allocated, so a bad one leaves the table as it was.
  // With two documents open, a document index of 2 or -1 returns here.
  if (firstDocIndex < 0 || firstDocIndex >= documents.size() || secondDocIndex < 0 ||
      secondDocIndex >= documents.size())
    return;
  ToolDocument* firstDoc = documents.at(firstDocIndex);
  ToolDocument* secondDoc = documents.at(secondDocIndex);
  ToolRoi* firstRoi = roiAt(firstDoc, firstRoiIndex);
  ToolRoi* secondRoi = roiAt(secondDoc, secondRoiIndex);
  if (!firstRoi || !secondRoi)
    return;

  auto* delta = new StatsDeltaModel(firstDoc, firstRoi, secondDoc, secondRoi, prefixSourceName);
  QQmlEngine::setObjectOwnership(delta, QQmlEngine::CppOwnership);
  // deltaIsValid looks up the sources here, so a delta without an entry counts as invalid and
  // would be pruned.
  m_deltaSources.insert(delta, {firstDoc, firstRoi, secondDoc, secondRoi});
  // However the delta comes to be deleted, its entry goes too. The pointer serves only as a key
  // and is not dereferenced.
  connect(delta, &QObject::destroyed, this, [this, delta]() { m_deltaSources.remove(delta); });
  // All deltas share one group row, which the first delta creates at the end of the table.
  if (StatsMixedDisplayModel* item = deltaItem()) {
    item->deltaListModel()->append(delta);
  } else {
    auto* deltas = new ObjectListModel(true);
    QQmlEngine::setObjectOwnership(deltas, QQmlEngine::CppOwnership);
    deltas->append(delta);
    auto* group = new StatsMixedDisplayModel(nullptr, deltas);
    QQmlEngine::setObjectOwnership(group, QQmlEngine::CppOwnership);
    m_display.append(group);
  }
  for (ToolDocument* document : {firstDoc, secondDoc}) {
    // Also covers a delta between two ROIs of the same document: the second pass finds it already
    // listed.
    if (m_deltaDocuments.contains(document))
      continue;
    m_deltaDocuments.append(document);
    if (document->roiList())
      connect(document->roiList(), &ToolRoiList::roisChanged, this, &StatsModuleModel::pruneDeltas,
              Qt::UniqueConnection);
  }
}

void StatsModuleModel::removeRoiFromStats(StatsRoiTrackerModel* tracker, QObject* roiObject)
{
  if (!tracker)
    return;
  ToolRoi* roiModelToRemove = LibraryToolRoi::toolRoiOf(roiObject);
  ToolDocument* document = tracker->toolDocument();
  // Removing one ROI ends whole-document tracking and lists the others singly. With A, B and C in
  // the document, removing B leaves A and C tracked.
  if (tracker->useAllRoisInDocument()) {
    tracker->setUseAllRoisInDocument(false);
    if (document && document->roiList())
      for (ToolRoi* roi : document->roiList()->rois())
        if (roi != roiModelToRemove)
          tracker->appendTracked(roi);
  } else {
    tracker->untrack(roiModelToRemove);
  }
  // A row survives while it tracks at least one ROI; the steps below take down an empty one.
  if (tracker->trackedCount() > 0)
    return;
  // Uses the document fetched at the top, since the next line clears it from the tracker.
  unwatchClose(document);
  tracker->setToolDocument(nullptr);
  for (QObject* item : m_display.items())
    if (static_cast<StatsMixedDisplayModel*>(item)->roiTrackerModel() == tracker) {
      m_display.remove(item);
      break;
    }
}

void StatsModuleModel::removeDeltaFromStats(StatsDeltaModel* deltaModel)
{
  StatsMixedDisplayModel* item = deltaItem();
  if (!item || !deltaModel)
    return;
  item->deltaListModel()->remove(deltaModel);
  // Must happen before forgetUnusedDeltaDocuments, which decides from these entries which
  // documents are still needed.
  m_deltaSources.remove(deltaModel);
  if (item->deltaListModel()->size() == 0)
    m_display.remove(item);
  forgetUnusedDeltaDocuments();
}

bool StatsModuleModel::deltaIsValid(StatsDeltaModel* delta) const
{
  const auto sources = m_deltaSources.constFind(delta);
  if (sources == m_deltaSources.constEnd() || !delta->isComplete())
    return false;
  auto open = [this](ToolDocument* document) {
    // When no function for the open documents was given, any document that is not null counts as
    // open.
    return document && (!m_openDocuments || m_openDocuments().contains(document));
  };
  return open(sources->firstDoc) && InList(sources->firstDoc, sources->firstRoi) && open(sources->secondDoc) &&
         InList(sources->secondDoc, sources->secondRoi);
}

void StatsModuleModel::forgetUnusedDeltaDocuments()
{
  // Walks backwards so that removeAt does not shift rows still to be visited.
  for (int row = static_cast<int>(m_deltaDocuments.size()) - 1; row >= 0; --row) {
    ToolDocument* document = m_deltaDocuments.at(row);
    bool used = false;
    for (const SDeltaSources& sources : std::as_const(m_deltaSources))
      used = used || sources.firstDoc == document || sources.secondDoc == document;
    // The document is tested as well, so an entry whose document has been destroyed is dropped
    // whatever the comparison above gave.
    if (used && document)
      continue;
    if (document && document->roiList())
      disconnect(document->roiList(), &ToolRoiList::roisChanged, this, &StatsModuleModel::pruneDeltas);
    m_deltaDocuments.removeAt(row);
  }
}

void StatsModuleModel::removeTrackedRoisNoLongerInDocument()
{
  for (int row = m_display.size() - 1; row >= 0; --row) {
    // Handling one row can remove it from the table, so the index is checked again before it is
    // used.
    if (row >= m_display.size())
      continue;
    auto* item = static_cast<StatsMixedDisplayModel*>(m_display.at(row));
    if (StatsRoiTrackerModel* tracker = item->roiTrackerModel()) {
      if (tracker->useAllRoisInDocument())
        continue;
      // Works from a list taken beforehand, because removeRoiFromStats changes the tracker's own
      // list and may remove its whole row.
      const QList<ToolRoi*> tracked = tracker->trackedRois();
      for (qsizetype index = tracked.size() - 1; index >= 0; --index) {
        ToolRoi* roi = tracked.at(index);
        if (!InList(tracker->toolDocument(), roi))
          removeRoiFromStats(tracker, roi);
      }
    } else if (ObjectListModel* deltas = item->deltaListModel()) {
      for (int index = deltas->size() - 1; index >= 0; --index) {
        auto* delta = static_cast<StatsDeltaModel*>(deltas->at(index));
        if (deltaIsValid(delta))
          continue;
        // The delta leaves the list at once but is deleted only when control returns to the event
        // loop, as this slot runs while roisChanged is still being delivered.
        deltas->detachAt(index);
        m_deltaSources.remove(delta);
        delta->detach();
        delta->deleteLater();
      }
      if (deltas->size() == 0) {
        m_display.detach(item);
        item->cleanUp();
        item->deleteLater();
      }
      forgetUnusedDeltaDocuments();
    }
  }
}

void StatsModuleModel::documentClosed(ToolDocument* document)
{
  // Iterates over a separate list, since rows are removed from m_display inside the loop.
  const QList<QObject*> items = m_display.items();
  for (QObject* entry : items) {
    auto* item = static_cast<StatsMixedDisplayModel*>(entry);
    // The group row has no tracker and is skipped here; pruneDeltas deals with it after the loop.
    if (!item->roiTrackerModel() || item->roiTrackerModel()->toolDocument() != document)
      continue;
    unwatchClose(document);
    item->cleanUp();
    m_display.remove(item);
  }
  pruneDeltas();
}

void StatsModuleModel::pruneDeltas()
{
  StatsMixedDisplayModel* item = deltaItem();
  if (!item)
    return;
  ObjectListModel* deltas = item->deltaListModel();
  for (int index = deltas->size() - 1; index >= 0; --index) {
    auto* delta = static_cast<StatsDeltaModel*>(deltas->at(index));
    if (deltaIsValid(delta))
      continue;
    // The entry is dropped before the delta leaves the list, so forgetUnusedDeltaDocuments below
    // no longer counts its documents as used.
    m_deltaSources.remove(delta);
    deltas->removeAt(index);
  }
  forgetUnusedDeltaDocuments();
  // The empty group row goes last, because the loop and this size check still need its list.
  if (deltas->size() == 0)
    m_display.remove(item);
}
