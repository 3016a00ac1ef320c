// The curves of a temporal plot module: adding them with their sources,
// builds, the producers' reports, clearing live data, removals and the
// y-axis units. The axes and the view window are in TemporalPlotAxes.cpp,
// the CSV file in TemporalPlotCsv.cpp.

#include "qorir/plots/TemporalPlotModel.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace qor::ir {

namespace {

// The documents a function curve reads, in the order of its context's
// entries; those that no longer exist are left out.
QList<DocumentModel*> DocumentsRead(const TemporalPlotItemModel* plot)
{
  QList<DocumentModel*> documents;
  const TemporalPlotDataPtr data = plot->data();
  if (plot->func() == nullptr || !data)
    return documents;
  // The context is taken out under the record's mutex, and its entries are walked after the lock
  // is released. The shared pointer keeps the context alive for the walk even if the record is
  // given another one meanwhile.
  std::shared_ptr<TemporalPlotFuncContext> context;
  {
    QMutexLocker lock(&data->mutex);
    context = data->funcContext;
  }
  if (!context)
    return documents;
  for (const TemporalPlotFuncEntry& entry : context->entries) {
    // The cast yields null both for an entry whose object is gone and for one that is not a
    // DocumentModel, so neither gets into the list.
    if (auto* doc = qobject_cast<DocumentModel*>(entry.document.data()))
      documents.append(doc);
  }
  return documents;
}

} // namespace

TemporalPlotModel::TemporalPlotModel(QObject* parent) : QObject(parent)
{
  // With any other parent, or none, the cast gives null and no active document is followed.
  if (auto* root = qobject_cast<CorvixModel*>(parent))
    connect(root, &CorvixModel::activeDocumentChanged, this, &TemporalPlotModel::updatedFrameInfo);
}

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

bool TemporalPlotModel::canBuildAll() const
{
  const QList<TemporalPlotItemModel*> all = plotItems();
  return std::any_of(all.begin(), all.end(), [](const TemporalPlotItemModel* p) { return p->isFile(); });
}

bool TemporalPlotModel::canClearLiveDataOnAll() const
{
  // Not the opposite of canBuildAll: with one file curve and one live curve both are true, and
  // without curves both are false.
  const QList<TemporalPlotItemModel*> all = plotItems();
  return std::any_of(all.begin(), all.end(), [](const TemporalPlotItemModel* p) { return !p->isFile(); });
}

QStringList TemporalPlotModel::axisUnitStrings() const
{
  return {QCoreApplication::translate("TemporalPlotModel", "Frame"),
          QCoreApplication::translate("TemporalPlotModel", "Relative Time"),
          QCoreApplication::translate("TemporalPlotModel", "Absolute Time")};
}

void TemporalPlotModel::connectFrameInfo(DocumentModel* doc)
{
  // The same document can get here through its first ROI curve and through several function
  // curves. The unique connection makes the slot run once per report, and one disconnect undoes
  // it.
  connect(doc->frameInfo(), &FrameInfoModel::updated, this, &TemporalPlotModel::updatedFrameInfo,
          Qt::UniqueConnection);
}

TemporalPlotItemModel* TemporalPlotModel::addPlot(DocumentModel* doc, RoiModel* roi, int stat)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  // Limited before the search, so that a request with statistic 7 is recognised as the mean curve
  // that already exists.
  const int limited = TemporalPlotItemModel::LimitStat(stat);
  // Stays true only while no curve of this document is found. The connections below are made once
  // per document; made once per curve, each report would be handled as many times as the document
  // has curves.
  bool first = true;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() != doc)
      continue;
    first = false;
    if (plot->roi() == roi && plot->stat() == limited)
      return nullptr;
  }
  auto* item = new TemporalPlotItemModel(this, doc, roi, m_axisUnit, limited);
  m_plots.append(item);
  if (first) {
    connect(doc, &DocumentModel::temporalPlotUpdated, this, &TemporalPlotModel::temporalPlotUpdated);
    connect(doc, &DocumentModel::closed, this, &TemporalPlotModel::documentClosed);
    connectFrameInfo(doc);
    connect(doc, &DocumentModel::unitChanged, this, &TemporalPlotModel::unitChangedDocument);
  }
  // Once per curve: the curve's connection goes with it.
  m_roiConnections.insert(item, connect(roi, &RoiModel::removed, this, &TemporalPlotModel::roiRemoved));
  if (doc->isFile())
    item->build();
  Q_EMIT canBuildAllChanged();
  Q_EMIT canClearLiveDataOnAllChanged();
  // Needs the curve in m_plots already: it may give its axis a unit or bring a conflict with the
  // curves there.
  unitChangedDocument();
  updateTarget();
  return item;
}

TemporalPlotItemModel* TemporalPlotModel::addPlotForFunction(MeasurementFunctionModel* func, int align)
{
  MeasurementFunctionsModel* list = functions();
  // Without the root there is no functions' model to make the record.
  if (func == nullptr || list == nullptr)
    return nullptr;
  align = TemporalPlotItemModel::LimitAlign(align);
  bool first = true;
  for (TemporalPlotItemModel* plot : plotItems()) {
    // A function has at most one curve here, which takeOut relies on when it drops the function's
    // connections. Asking again only passes on the alignment; no build is started on this path.
    if (plot->document() == nullptr && plot->func() == func) {
      plot->setAlign(align);
      return plot;
    }
    if (plot->func() != nullptr)
      first = false;
  }
  auto* item = new TemporalPlotItemModel(this, func, m_axisUnit, align);
  m_plots.append(item);
  // The functions' model reports for all functions through one signal, so only the first function
  // curve connects it. temporalPlotUpdatedFunc then finds the curve by its record.
  if (first)
    connect(list, &MeasurementFunctionsModel::temporalPlotUpdated, this, &TemporalPlotModel::temporalPlotUpdatedFunc);
  connect(func, &MeasurementFunctionModel::removed, this, &TemporalPlotModel::funcRemoved);
  connect(func, &MeasurementFunctionModel::unitChanged, this, &TemporalPlotModel::unitChangedDocument);
  // The documents come from the context in the new curve's record, so this has to follow the
  // construction of the item.
  for (DocumentModel* doc : DocumentsRead(item))
    connectFrameInfo(doc);
  if (func->isFile())
    item->build();
  Q_EMIT canBuildAllChanged();
  Q_EMIT canClearLiveDataOnAllChanged();
  unitChangedDocument();
  updateTarget();
  return item;
}

bool TemporalPlotModel::documentReadByFunction(DocumentModel* doc) const
{
  // ROI curves contribute nothing, as DocumentsRead returns an empty list without a function. Only
  // curves still in m_plots count, so a caller that removes a curve has to take it out before
  // asking.
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (DocumentsRead(plot).contains(doc))
      return true;
  }
  return false;
}

void TemporalPlotModel::disconnectDocument(DocumentModel* doc)
{
  // Does nothing while another curve shows the document, because the connections are shared by all
  // its ROI curves. Call it after takeOut, or the curve being removed still holds them.
  if (doc == nullptr || m_plots.showsDocument(doc))
    return;
  disconnect(doc, &DocumentModel::temporalPlotUpdated, this, &TemporalPlotModel::temporalPlotUpdated);
  disconnect(doc, &DocumentModel::closed, this, &TemporalPlotModel::documentClosed);
  disconnect(doc, &DocumentModel::unitChanged, this, &TemporalPlotModel::unitChangedDocument);
  // A function curve that reads the document still follows its frames.
  if (!documentReadByFunction(doc))
    disconnect(doc->frameInfo(), &FrameInfoModel::updated, this, &TemporalPlotModel::updatedFrameInfo);
}

void TemporalPlotModel::takeOut(TemporalPlotItemModel* plot, bool cancel)
{
  if (cancel)
    plot->cancelBuild();
  // For a function curve the hash has no entry: take gives an empty connection, and disconnecting
  // that does nothing.
  disconnect(m_roiConnections.take(plot));
  if (MeasurementFunctionModel* func = plot->func()) {
    disconnect(func, &MeasurementFunctionModel::removed, this, &TemporalPlotModel::funcRemoved);
    disconnect(func, &MeasurementFunctionModel::unitChanged, this, &TemporalPlotModel::unitChangedDocument);
  }
  // removePlot still reads the curve's document and function after this, so the removal must leave
  // the object alive until then.
  m_plots.remove(plot);
}

void TemporalPlotModel::removalTail(bool updateRange)
{
  Q_EMIT dirtyChanged();
  Q_EMIT canBuildAllChanged();
  Q_EMIT canClearLiveDataOnAllChanged();
  if (updateRange)
    updateXDataRange(false);
  if (m_plots.size() == 0) {
    setViewModeIndex(VIEW_FOLLOW);
    Q_EMIT allPlotsRemoved();
  }
  // Once the last curve is gone, this sets both units back to Error and clears both conflicts.
  unitChangedDocument();
}

void TemporalPlotModel::removePlot(TemporalPlotItemModel* plot)
{
  // The pointer is looked up before it is used, so a curve that was already removed is ignored.
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  // The producer lets the record go first, then a running build stops.
  plot->withdraw();
  // Collected before the curve leaves the list: afterwards the remaining curves cannot tell which
  // documents this one read.
  const QList<DocumentModel*> read = DocumentsRead(plot);
  takeOut(plot, true);
  if (plot->document() != nullptr) {
    disconnectDocument(plot->document());
  } else if (plot->func() != nullptr) {
    for (DocumentModel* doc : read) {
      // If two functions read the same document, removing the first curve keeps the connection,
      // since documentReadByFunction still finds the second. Removing that one too ends it, unless
      // a ROI curve shows the document.
      if (!m_plots.showsDocument(doc) && !documentReadByFunction(doc))
        disconnect(doc->frameInfo(), &FrameInfoModel::updated, this, &TemporalPlotModel::updatedFrameInfo);
    }
    const QList<TemporalPlotItemModel*> rest = plotItems();
    const bool functionLeft =
        std::any_of(rest.begin(), rest.end(), [](const TemporalPlotItemModel* p) { return p->func() != nullptr; });
    if (!functionLeft && functions() != nullptr)
      disconnect(functions(), &MeasurementFunctionsModel::temporalPlotUpdated, this,
                 &TemporalPlotModel::temporalPlotUpdatedFunc);
  }
  removalTail(true);
}

void TemporalPlotModel::removeAllPlots()
{
  // A copy of the list, as each removePlot changes the original. The count reaches zero only with
  // the last removal, so allPlotsRemoved is not emitted for the ones before.
  const QList<TemporalPlotItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

void TemporalPlotModel::documentClosed(DocumentModel* doc)
{
  bool any = false;
  // plotItems returns its list by value, so taking curves out inside the loop does not disturb the
  // iteration. Function curves that read the document have no document of their own and stay.
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (plot->document() == doc) {
      // The document's worker goes with it: nothing to withdraw.
      takeOut(plot, false);
      any = true;
    }
  }
  if (!any)
    return;
  disconnectDocument(doc);
  removalTail(true);
}

void TemporalPlotModel::roiRemoved(RoiModel* roi)
{
  bool any = false;
  // The curves of one ROI are taken to share one document: only the last one found is disconnected
  // after the loop.
  DocumentModel* doc = nullptr;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (roi != nullptr && plot->roi() == roi) {
      // The worker drops the ROI's records itself.
      doc = plot->document();
      takeOut(plot, true);
      any = true;
    }
  }
  if (!any)
    return;
  disconnectDocument(doc);
  removalTail(false);
}

void TemporalPlotModel::funcRemoved(MeasurementFunctionModel* func)
{
  bool any = false;
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (func != nullptr && plot->func() == func) {
      takeOut(plot, true);
      any = true;
    }
  }
  if (!any)
    return;
  removalTail(false);
}

void TemporalPlotModel::buildAll()
{
  // One build per document for its ROI curves, so that they walk the
  // recording once together; in the order the documents first appear.
  QList<DocumentModel*> documents;
  QList<QList<TemporalPlotDataPtr>> groups;
  for (TemporalPlotItemModel* plot : plotItems()) {
    // A running build is left alone rather than restarted, and live curves and curves of invalid
    // functions are passed over.
    if (plot->building() || !plot->isFile() || !plot->functionValid())
      continue;
    if (plot->document() == nullptr) {
      if (plot->func() != nullptr)
        plot->build();
      continue;
    }
    // Emptied and marked before the worker is asked, so that the new samples start from an empty
    // record and a second buildAll skips the curve.
    plot->reset();
    plot->setBuilding(true);
    // documents and groups run in parallel. Curves of A, B and A again give the documents A, B and
    // the groups {first, third}, {second}, hence two builds.
    qsizetype group = documents.indexOf(plot->document());
    if (group < 0) {
      documents.append(plot->document());
      groups.append(QList<TemporalPlotDataPtr>());
      group = documents.size() - 1;
    }
    groups[group].append(plot->data());
  }
  // Started only after the loop, when each group holds all its records.
  for (qsizetype i = 0; i < documents.size(); ++i)
    documents[i]->worker()->BuildTemporalPlots(groups[i]);
}

void TemporalPlotModel::clearLiveDataOnAll()
{
  for (TemporalPlotItemModel* plot : plotItems()) {
    if (!plot->isFile())
      plot->reset();
  }
  setViewModeIndex(VIEW_FOLLOW);
  m_fitCountdown = m_fitUpdatesAfterClear;
}

void TemporalPlotModel::temporalPlotUpdated(DocumentModel* doc, TemporalPlotDataPtr data)
{
  (void)doc;
  // The record alone identifies the curve, so reports of documents and of functions share one
  // path.
  temporalPlotUpdatedFunc(data);
}

void TemporalPlotModel::temporalPlotUpdatedFunc(TemporalPlotDataPtr data)
{
  bool any = false;
  qsizetype n = 0;
  for (TemporalPlotItemModel* plot : plotItems()) {
    // A null report matches no curve, nor does a late one for a curve already removed; both end at
    // the check after the loop.
    if (data && plot->data() == data) {
      plot->updateFromData();
      any = true;
    }
    // The longest curve counts, whether or not it was the one reported, and an updated curve is
    // measured after its new samples were copied.
    n = std::max(n, plot->xList().size());
  }
  if (!any)
    return;
  // Has to come first: the branches below copy the data range into the window.
  updateXDataRange(false);
  if (m_xAutoScale) {
    m_xViewMin = m_xDataMin;
    m_xViewMax = m_xDataMax;
    Q_EMIT xViewMinChanged();
    Q_EMIT xViewMinScaledChanged();
    Q_EMIT xViewMaxChanged();
    Q_EMIT xViewMaxScaledChanged();
    Q_EMIT xViewSpanChanged();
  } else if (!m_follow) {
    // Neither scaling nor following: the window stays where it is, and the views only learn of the
    // new samples.
    Q_EMIT updated();
    return;
  } else if (n <= 50 && !m_userViewChanged) {
    // The first points: the whole range, until there is enough to follow.
    const bool minChanged = m_xViewMin != m_xDataMin;
    // Both comparisons are made before the window is overwritten. The branch still applies with 50
    // points in the longest curve; from 51 on only the follow step below is left to move the
    // window.
    const bool maxChanged = m_xViewMax != m_xDataMax;
    m_xViewMin = m_xDataMin;
    m_xViewMax = m_xDataMax;
    if (minChanged) {
      Q_EMIT xViewMinChanged();
      Q_EMIT xViewMinScaledChanged();
    }
    if (maxChanged) {
      Q_EMIT xViewMaxChanged();
      Q_EMIT xViewMaxScaledChanged();
    }
    Q_EMIT xViewSpanChanged();
  }
  // New samples run the same step as a new frame, so the view does not have to wait for the next
  // frame report.
  if (m_follow)
    updatedFrameInfo();
  Q_EMIT updated();
}

void TemporalPlotModel::unitChangedDocument()
{
  using U = Enums::StandardUnit;
  // Error stands for "no unit found yet" on that side. With two left curves of different units,
  // the first one's unit is kept and the second sets the conflict.
  U left = U::Error;
  U right = U::Error;
  bool leftConflict = false;
  bool rightConflict = false;
  for (TemporalPlotItemModel* plot : plotItems()) {
    const bool onRight = plot->axis() != TemporalPlotItemModel::AXIS_LEFT;
    // The references pick the side once, so the same rule below serves both axes.
    U& unit = onRight ? right : left;
    bool& conflict = onRight ? rightConflict : leftConflict;
    const U own = standardUnitFromCode(plot->yUnit());
    if (unit == U::Error)
      unit = own;
    else if (own != unit)
      conflict = true;
  }
  // All four changes are determined, then all four members stored, before the first signal. A slot
  // that reads a label, which depends on unit and conflict together, thus never sees a new unit
  // with an old conflict.
  const bool leftChanged = left != m_leftUnit;
  const bool rightChanged = right != m_rightUnit;
  const bool leftConflictChanged = leftConflict != m_leftUnitConflict;
  const bool rightConflictChanged = rightConflict != m_rightUnitConflict;
  m_leftUnit = left;
  m_rightUnit = right;
  m_leftUnitConflict = leftConflict;
  m_rightUnitConflict = rightConflict;
  if (leftChanged)
    Q_EMIT leftUnitChanged();
  if (rightChanged)
    Q_EMIT rightUnitChanged();
  if (leftConflictChanged)
    Q_EMIT leftUnitConflictChanged();
  if (rightConflictChanged)
    Q_EMIT rightUnitConflictChanged();
}

} // namespace qor::ir
