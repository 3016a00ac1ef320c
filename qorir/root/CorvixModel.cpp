/*
 * Creates, activates and ends documents, keeps the plot models and function views in owning lists,
 * and answers the measurement functions' questions about documents and ROIs. Both create paths go
 * through newDocument, which wires, lists and activates a document before its file is opened.
 * Documents and ROIs that arrive as plain QObjects are first looked up among the open ones by
 * openDocument or openRoi; a miss gives an empty, null, zero or false answer, or drops the
 * request. Ending things needs an order: documents before the models their workers report to,
 * function views before their functions.
 */
#include "qorir/root/CorvixModel.h"

#include "core/file/ImagerFileFactory.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/ObjectParametersModel.h"

#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace qor::ir {

// The five lists are members without a parent, while the other models are children of this object.
// That difference decides when each of them is destroyed, and the destructor depends on it.
CorvixModel::CorvixModel(QObject* parent)
    : QObject(parent), m_documents(std::make_unique<ObjectListModel>(true)),
      m_lineProfiles(std::make_unique<ObjectListModel>(true)), m_histograms(std::make_unique<ObjectListModel>(true)),
      m_temporalPlots(std::make_unique<ObjectListModel>(true)), m_functionViews(std::make_unique<ObjectListModel>(true))
{
  m_norx = new NorxModel(this);
  m_palettes = new PaletteListModel(this);
  m_quickCollection = new QuickCollectionModel(this);
  m_recordMemoryLimit = new RecordMemoryLimitModel(this);
  // This object is passed both as the parent and as the source of documents; the next call makes
  // it the receiver of the plot requests as well.
  m_measurementFunctions = new MeasurementFunctionsModel(this, this);
  m_measurementFunctions->setPlotRequests(this);

  // The unique_ptrs own these parentless lists; C++ ownership keeps the QML engine's garbage
  // collector from deleting them a second time.
  for (ObjectListModel* list :
       {m_documents.get(), m_lineProfiles.get(), m_histograms.get(), m_temporalPlots.get(), m_functionViews.get()})
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);

  QSettings settings;
  // A missing key gives 1; a stored text that is not a number gives 0.
  m_globalRecordCount = settings.value(QStringLiteral("recordCount"), 1u).toUInt();
  auto& factory = qor::file::CImagerFileFactory::GetInstance();
  // The factory's present value serves as the default, so a missing key leaves the preference as
  // it was. The factory is shared, so both preferences hold beyond this object.
  factory.SetPreferAts(settings.value(QStringLiteral("preferAtsFormat"), factory.GetPreferAts()).toBool());
  factory.SetPreferAtsOverSeq(
      settings.value(QStringLiteral("preferAtsOverSeqFormat"), factory.GetPreferAtsOverSeq()).toBool());
}

CorvixModel::~CorvixModel()
{
  // The documents go first and at once: their destructors end their worker
  // threads, and until then a worker's reports may still reach the palette
  // list, the quick collection and the functions, which are children of this
  // object and would otherwise be deleted before the documents.
  // Ended documents still waiting for their deferred deletion go too.
  m_activeDocument = nullptr;
  // The loop below deletes the documents itself, so the owning list must hold none of them by
  // then.
  m_documents->detachAll();
  // The search goes by parent and not by list, which is how it also finds documents already taken
  // off the list. The result is a separate list of pointers, so deleting children does not disturb
  // the loop.
  const QList<DocumentModel*> documents = findChildren<DocumentModel*>(Qt::FindDirectChildrenOnly);
  for (DocumentModel* document : documents)
    delete document;
  // The function views refer to their functions; the functions ask this
  // object about documents through the interface, which must not outlive it.
  m_functionViews->removeAll();
  // Left to QObject's destructor, this child would be deleted only after the members and the
  // interface bases of this object were gone.
  delete m_measurementFunctions;
  m_measurementFunctions = nullptr;
}

QString CorvixModel::configDir() const
{
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).toString();
}

void CorvixModel::setCameraFinder(QObject* finder)
{
  if (finder == m_cameraFinder)
    return;
  m_cameraFinder = finder;
  Q_EMIT cameraFinderChanged();
}

// Only the pointer is kept, and it is not checked against the list, so whoever ends the active
// document must move this pointer on first, as deleteDocument does. Null is allowed and means that
// no document is active.
void CorvixModel::setActiveDocument(DocumentModel* document)
{
  if (document == m_activeDocument)
    return;
  DocumentModel* previous = m_activeDocument;
  // The pointer changes before the flags, so code that reacts to a flag already reads the new
  // active document. The old flag is cleared before the new one is set, so this switch never
  // leaves both documents flagged.
  m_activeDocument = document;
  if (previous != nullptr)
    previous->setIsActive(false);
  if (document != nullptr)
    document->setIsActive(true);
  Q_EMIT activeDocumentChanged(document);
}

// As in the three setters after it, an unchanged value returns before the signal, which ends the
// echo of a two-way binding.
void CorvixModel::setShowAllRois(bool value)
{
  if (m_showAllRois == value)
    return;
  m_showAllRois = value;
  Q_EMIT showAllRoisChanged();
}

void CorvixModel::setDrawRoiNames(bool value)
{
  if (m_drawRoiNames == value)
    return;
  m_drawRoiNames = value;
  Q_EMIT drawRoiNamesChanged();
}

void CorvixModel::setDrawMinMaxMarkers(bool value)
{
  if (m_drawMinMaxMarkers == value)
    return;
  m_drawMinMaxMarkers = value;
  Q_EMIT drawMinMaxMarkersChanged();
}

void CorvixModel::setDrawRoiOnImageStat(bool value)
{
  if (m_drawRoiOnImageStat == value)
    return;
  m_drawRoiOnImageStat = value;
  Q_EMIT drawRoiOnImageStatChanged();
}

// Every document's worker reports here, so the count is that of the latest report, whichever
// document it came from.
void CorvixModel::someDocumentModelWorkerUpdatedTheGlobalRecordCount(uint32_t value)
{
  m_globalRecordCount = value;
  Q_EMIT globalRecordCountChanged();
}

// The common first half of both create paths. The callback comes last, so it gets a document that
// is listed, active and watched by the functions, but has no file opened yet.
DocumentModel* CorvixModel::newDocument(const DocumentCallback& callback)
{
  // The parent matters: the destructor finds the documents as direct children of this object.
  auto* document = new DocumentModel(this, m_palettes, m_workerFactory);
  document->setQuickCollection(m_quickCollection);
  // A document opened after a change of the settings shows its times as the
  // ones before it do.
  document->setTimezoneHandling(m_treatUnknownTimezoneAs, m_displayTimezone);
  // The signal may be emitted on the worker's thread; the queued connection runs the slot on this
  // object's thread, so the count needs no lock.
  if (DocumentModelWorker* worker = document->worker())
    connect(worker, &DocumentModelWorker::recordCountChanged, this,
            &CorvixModel::someDocumentModelWorkerUpdatedTheGlobalRecordCount, Qt::QueuedConnection);
  // Listed before it is activated, so that a listener of activeDocumentChanged already finds the
  // document through the lookups over the list.
  m_documents->append(document);
  setActiveDocument(document);
  m_measurementFunctions->watchDocument(document);
  if (callback)
    callback(document);
  return document;
}

DocumentModel* CorvixModel::createDocument(const QString& fname)
{
  // The empty callback is skipped by the test in newDocument.
  return createDocument(fname, DocumentCallback());
}

DocumentModel* CorvixModel::createDualDocument(const QString& irFname, const QString& visibleFname)
{
  return createDualDocument(irFname, visibleFname, DocumentCallback());
}

// documentCreated is emitted after the call to the player, so its listeners meet a document that
// has already been told its file. The dual form below differs only in the player call.
DocumentModel* CorvixModel::createDocument(const QString& fname, const DocumentCallback& callback)
{
  DocumentModel* document = newDocument(callback);
  document->filePlayer()->open(fname);
  Q_EMIT documentCreated(document);
  return document;
}

DocumentModel* CorvixModel::createDualDocument(const QString& irFname, const QString& visibleFname,
                                               const DocumentCallback& callback)
{
  DocumentModel* document = newDocument(callback);
  document->filePlayer()->openDual(irFname, visibleFname);
  Q_EMIT documentCreated(document);
  return document;
}

// The steps after the removal still use doc. They may, because its deletion is deferred and cannot
// run before control is back in the event loop.
void CorvixModel::deleteDocument(DocumentModel* doc)
{
  if (doc == nullptr || !m_documents->contains(doc))
    return;
  // The owning list schedules the deferred deletion; the destructor ends
  // the worker thread.
  m_documents->remove(doc);
  // doc has already left the list, so index 0 is another document: with A, B and C open and A
  // active, ending A activates B, while ending C leaves A active. When the last document goes, the
  // flag is cleared and null is announced.
  if (doc == m_activeDocument) {
    if (m_documents->size() > 0) {
      setActiveDocument(static_cast<DocumentModel*>(m_documents->at(0)));
    } else {
      m_activeDocument = nullptr;
      doc->setIsActive(false);
      Q_EMIT activeDocumentChanged(nullptr);
    }
  }
  // A running export is stopped before the closing is announced.
  if (doc->isExporting())
    doc->stopExport();
  Q_EMIT doc->closed(doc);
}

DocumentModel* CorvixModel::documentFromUuid(const QUuid& uuid) const
{
  // The list is filled by newDocument with DocumentModel objects, which is what the unchecked
  // casts in these loops rely on.
  for (QObject* item : m_documents->items()) {
    auto* document = static_cast<DocumentModel*>(item);
    if (document->uuid() == uuid)
      return document;
  }
  return nullptr;
}

// Where two documents have the same module name, the earlier one in the list is returned.
DocumentModel* CorvixModel::documentFromModuleName(const QString& name) const
{
  for (QObject* item : m_documents->items()) {
    auto* document = static_cast<DocumentModel*>(item);
    if (document->moduleName() == name)
      return document;
  }
  return nullptr;
}

QStringList CorvixModel::openFiles() const
{
  QStringList files;
  for (QObject* item : m_documents->items()) {
    const FilePlayerModel* player = static_cast<DocumentModel*>(item)->filePlayer();
    // A document without a visible recording has an empty second name, which is left out: a pair
    // a, b followed by a single file c gives a, b, c. A file opened in two documents appears
    // twice.
    for (const QString& file : {player->filename(), player->visibleFilename()})
      if (!file.isEmpty())
        files.append(file);
  }
  return files;
}

FunctionViewModel* CorvixModel::createFunctionViewModel(const QString& name, const QColor& color,
                                                        const QString& expression, Enums::StandardUnit overrideUnit)
{
  // The function comes first, so a refused one leaves no view model behind.
  MeasurementFunctionModel* func = m_measurementFunctions->createFunction(name, color, expression, overrideUnit);
  if (func == nullptr)
    return nullptr;
  return createFunctionViewModelForFunction(func);
}

FunctionViewModel* CorvixModel::createFunctionViewModelForFunction(MeasurementFunctionModel* func)
{
  if (func == nullptr)
    return nullptr;
  // Each call makes a new view model, also for a function that already has one. It gets no parent
  // here; the owning list it is appended to ends it.
  auto* view = new FunctionViewModel(func, m_documents.get());
  m_functionViews->append(view);
  return view;
}

void CorvixModel::removeFunctionViewModel(FunctionViewModel* fvm)
{
  // A view model of another list (or none) must not take a function of
  // this list with it.
  if (fvm == nullptr || !m_functionViews->contains(fvm))
    return;
  // The function is read before setFunc(nullptr) clears it from the view model, and it is removed
  // last, when this view model no longer refers to it.
  MeasurementFunctionModel* func = fvm->func();
  fvm->setFunc(nullptr);
  fvm->conditionListModel()->removeAll();
  m_functionViews->remove(fvm);
  m_measurementFunctions->removeFunction(func);
}

void CorvixModel::removeAllFunctionViewModels()
{
  // Same order as for a single view model: every one lets go of its function and conditions before
  // the list is emptied, and the functions go last.
  for (QObject* item : m_functionViews->items()) {
    auto* view = static_cast<FunctionViewModel*>(item);
    view->setFunc(nullptr);
    view->conditionListModel()->removeAll();
  }
  m_functionViews->removeAll();
  m_measurementFunctions->removeAllFunctions();
}

void CorvixModel::setTimezoneHandling(int treatUnknownAs, int displayZone)
{
  // Kept for newDocument, which hands the same pair to each later document.
  m_treatUnknownTimezoneAs = treatUnknownAs;
  m_displayTimezone = displayZone;
  for (QObject* item : m_documents->items())
    static_cast<DocumentModel*>(item)->setTimezoneHandling(treatUnknownAs, displayZone);
  Q_EMIT timeZoneHandlingChanged();
}

// The argument is only compared by address and never dereferenced, so a document that has left the
// list gives null, even while it still waits for its deletion. The non-const result is the list's
// own pointer, so no const_cast is needed.
DocumentModel* CorvixModel::openDocument(const QObject* document) const
{
  if (document == nullptr)
    return nullptr;
  for (QObject* item : m_documents->items()) {
    if (item == document)
      return static_cast<DocumentModel*>(item);
  }
  return nullptr;
}

QList<QObject*> CorvixModel::documents() const
{
  return m_documents->items();
}

QString CorvixModel::moduleName(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? open->moduleName() : QString();
}

QUuid CorvixModel::documentIdentity(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? open->uuid() : QUuid();
}

StandardUnit CorvixModel::documentUnit(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  // None stands for a document that is not open; otherwise the unit and the temperature type are
  // combined into one code.
  if (open == nullptr)
    return StandardUnit::None;
  return toStandardUnit(EUnit(open->unit()), ETempType(open->tempType()));
}

bool CorvixModel::documentIsFile(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr && open->isFile();
}

// Unlike openDocument this reads its argument, so roi must be null or a living object. It has to
// be a ROI model, its document has to be open, and that document's list must still contain it; a
// ROI removed from its document therefore counts as gone even while the object exists.
RoiModel* CorvixModel::openRoi(const QObject* roi) const
{
  auto* model = qobject_cast<RoiModel*>(const_cast<QObject*>(roi));
  if (model == nullptr || openDocument(model->document()) == nullptr)
    return nullptr;
  return model->document()->rois()->roiModels().contains(model) ? model : nullptr;
}

// A document that is not open and one without ROIs both give an empty list.
QList<QObject*> CorvixModel::rois(const QObject* document) const
{
  QList<QObject*> list;
  if (const DocumentModel* open = openDocument(document)) {
    for (RoiModel* roi : open->rois()->roiModels())
      list.append(roi);
  }
  return list;
}

QString CorvixModel::roiName(const QObject* roi) const
{
  const RoiModel* model = openRoi(roi);
  return model != nullptr ? model->name() : QString();
}

int32_t CorvixModel::roiType(const QObject* roi) const
{
  const RoiModel* model = openRoi(roi);
  // -1 marks an object that is not a ROI of an open document.
  return model != nullptr ? model->typeCode() : -1;
}

bool CorvixModel::roiData(const QObject* roi, MeasFuncRoiData& data) const
{
  const RoiModel* model = openRoi(roi);
  if (model == nullptr)
    return false;
  // Reached only on success, so a false return leaves the caller's data untouched. The reset keeps
  // values of an earlier call out of any field not copied below. The figures are copied whatever
  // statsValid and fovValid say, so the caller must test those two flags before using them.
  data = MeasFuncRoiData{};
  data.statsValid = model->statsValid();
  data.fovValid = model->fovValid();
  data.type = model->typeCode();
  data.useEmissivity = model->useEmissivity();
  data.useDistance = model->useDistance();
  data.emissivity = model->emissivity();
  data.distance = model->distance();
  data.mean = model->mean();
  data.minValue = model->minValue();
  data.maxValue = model->maxValue();
  data.sum = model->sum();
  data.stdDev = model->stdDev();
  data.numPixels = model->numPixels();
  data.area = model->area();
  data.pixelArea = model->pixelArea();
  data.length = model->length();
  data.centerValue = model->centerValue();
  data.isothermMin = model->isothermMin();
  data.isothermMax = model->isothermMax();
  data.minPos = model->minPos();
  data.maxPos = model->maxPos();
  data.centerPos = model->centerPos();
  return true;
}

// The record is handed out as a shared pointer, so a caller that keeps it also keeps the record
// alive after the ROI is gone.
std::shared_ptr<reduce::SRoi> CorvixModel::roiRecord(const QObject* roi) const
{
  const RoiModel* model = openRoi(roi);
  return model != nullptr ? model->sharedRoi() : nullptr;
}

QStringList CorvixModel::frameInfoNames(const QObject* document) const
{
  QStringList names;
  const DocumentModel* open = openDocument(document);
  if (open == nullptr || open->frameInfo() == nullptr)
    return names;
  // Every field, also those past the rows the views are handed.
  const QList<FrameInfoItem>& fields = open->frameInfo()->fields();
  names.reserve(fields.size());
  for (const FrameInfoItem& field : fields)
    names.append(field.name);
  return names;
}

bool CorvixModel::frameInfoRow(const QObject* document, const QString& key, QString& value, QString& type,
                               QString& unit) const
{
  const DocumentModel* open = openDocument(document);
  if (open == nullptr || open->frameInfo() == nullptr)
    return false;
  const FrameInfoModel* rows = open->frameInfo();
  // A negative index means that the key is unknown. The three outputs are written only after this
  // test, so on false they keep what the caller had in them.
  const int row = rows->indexOf(key);
  if (row < 0)
    return false;
  value = rows->valueAt(row);
  type = rows->typeAt(row);
  unit = rows->unitAt(row);
  return true;
}

bool CorvixModel::objectParameter(const QObject* document, int index, double& value) const
{
  const DocumentModel* open = openDocument(document);
  const ObjectParametersModel* parameters = open != nullptr ? open->objectParameters() : nullptr;
  if (parameters == nullptr)
    return false;
  // The order of the object-parameter words of the expressions.
  switch (index) {
  // The numbers are a contract with the expressions: exchanging 0 and 1 would deliver the distance
  // where the emissivity was asked for, without any error. An index outside 0 to 7, negative ones
  // included, returns false and leaves value unchanged.
  case 0:
    value = parameters->emissivity();
    return true;
  case 1:
    value = parameters->distance();
    return true;
  case 2:
    value = parameters->reflectedTemp();
    return true;
  case 3:
    value = parameters->atmosphereTemp();
    return true;
  case 4:
    value = parameters->externalOpticsTemp();
    return true;
  case 5:
    value = parameters->externalOpticsTransmission();
    return true;
  case 6:
    value = parameters->atmosphericTransmission();
    return true;
  case 7:
    value = parameters->relativeHumidity();
    return true;
  default:
    return false;
  }
}

bool CorvixModel::documentPlaying(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  // Any speed other than zero counts as playing, a negative one too.
  return open != nullptr && open->filePlayer()->playSpeed() != 0;
}

int64_t CorvixModel::documentFrameNumber(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? int64_t(open->filePlayer()->frameNumber()) : 0;
}

// This and the next two return the document's live models, not copies of their values as
// frameInfoRow and roiData do.
QObject* CorvixModel::frameInfoModel(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? open->frameInfo() : nullptr;
}

QObject* CorvixModel::objectParametersModel(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? open->objectParameters() : nullptr;
}

QObject* CorvixModel::roiListModel(const QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  return open != nullptr ? open->rois() : nullptr;
}

// ---- Plot models ----

namespace {

// The ROIs of a document's list in order, the image ROI only when asked for.
QList<RoiModel*> PlottedRois(DocumentModel* doc, bool includeImageRoi)
{
  // The ROIs are collected before the caller adds its first plot. doc must not be null; both
  // callers test it.
  QList<RoiModel*> rois;
  for (RoiModel* roi : doc->rois()->roiModels()) {
    if (includeImageRoi || roi->typeCode() != RoiModel::IMAGE)
      rois.append(roi);
  }
  return rois;
}

} // namespace

LineProfileModel* CorvixModel::createLineProfile(DocumentModel* doc, RoiModel* roi, int profileType, int profileStat)
{
  // The casts to unsigned let one comparison catch negative codes too: -1 becomes 4294967295, so a
  // type of -1 is taken as 1 and a statistic of -1 as 2, while a statistic of 4 passes as it is.
  // Without doc or roi the model is still listed and returned, just empty.
  auto* plot = new LineProfileModel(this);
  if (doc != nullptr && roi != nullptr)
    plot->addPlot(doc, roi, uint32_t(profileType) <= 1 ? profileType : 1, uint32_t(profileStat) <= 4 ? profileStat : 2);
  // Listed only after it is set up, so views of the list never meet a half-built plot model; the
  // other create methods keep the same order.
  m_lineProfiles->push_back(plot);
  return plot;
}

void CorvixModel::deleteLineProfile(LineProfileModel* plot)
{
  if (plot == nullptr)
    return;
  // The plots are removed at once, while the model itself is left to the owning list and its
  // deferred deletion. There is no test for membership, so a model that is not listed is emptied
  // as well.
  plot->removeAllPlots();
  m_lineProfiles->remove(plot);
}

TemporalPlotModel* CorvixModel::createTemporalPlot(DocumentModel* doc, RoiModel* roi, int stat, int xAxisUnit)
{
  auto* plot = new TemporalPlotModel(this);
  // The default of -1 fails this test as a large unsigned number and leaves the model's own unit.
  // The unit is set before the first plot is added.
  if (uint32_t(xAxisUnit) <= 2)
    plot->setAxisUnit(xAxisUnit);
  if (doc != nullptr && roi != nullptr)
    plot->addPlot(doc, roi, uint32_t(stat) <= 3 ? stat : 2);
  m_temporalPlots->push_back(plot);
  return plot;
}

TemporalPlotModel* CorvixModel::createTemporalPlotsForAllRois(DocumentModel* doc, bool includeImageRoi, int stat,
                                                              int xAxisUnit)
{
  auto* plot = new TemporalPlotModel(this);
  if (uint32_t(xAxisUnit) <= 2)
    plot->setAxisUnit(xAxisUnit);
  if (doc != nullptr) {
    // The statistic is limited as for a single plot: 3 stays 3, while 4 and -1 become 2. A null
    // document leads to an empty plot model, which is listed all the same.
    for (RoiModel* roi : PlottedRois(doc, includeImageRoi))
      plot->addPlot(doc, roi, uint32_t(stat) <= 3 ? stat : 2);
  }
  m_temporalPlots->push_back(plot);
  return plot;
}

TemporalPlotModel* CorvixModel::createTemporalPlotForFunction(MeasurementFunctionModel* func, int align)
{
  auto* plot = new TemporalPlotModel(this);
  // A null function gives an empty, listed plot model; align is passed on unchecked.
  if (func != nullptr)
    plot->addPlotForFunction(func, align);
  m_temporalPlots->push_back(plot);
  return plot;
}

void CorvixModel::deleteTemporalPlot(TemporalPlotModel* plot)
{
  if (plot == nullptr)
    return;
  plot->removeAllPlots();
  m_temporalPlots->remove(plot);
}

HistogramModel* CorvixModel::createHistogram(DocumentModel* doc, RoiModel* roi, int classes)
{
  auto* plot = new HistogramModel(this);
  // The limit is that of the 16-bit class count: without it 65536 would wrap to 0 in the cast.
  if (classes > 0 && classes <= 65535)
    plot->setNumClasses(ushort(classes));
  plot->addPlot(doc, roi);
  m_histograms->push_back(plot);
  return plot;
}

HistogramModel* CorvixModel::createHistogramForAllRois(DocumentModel* doc, bool includeImageRoi, int classes)
{
  auto* plot = new HistogramModel(this);
  if (classes > 0 && classes <= 65535)
    plot->setNumClasses(ushort(classes));
  // The class count is already set here, so all of the document's ROIs are added under the same
  // one.
  if (doc != nullptr) {
    for (RoiModel* roi : PlottedRois(doc, includeImageRoi))
      plot->addPlot(doc, roi);
  }
  m_histograms->push_back(plot);
  return plot;
}

void CorvixModel::deleteHistogram(HistogramModel* plot)
{
  if (plot == nullptr)
    return;
  // Emptied first and then taken off the list, as in deleteLineProfile.
  plot->removeAllPlots();
  m_histograms->remove(plot);
}

// ---- Requests of the function plots ----

void CorvixModel::addToWorker(QObject* document, const TemporalPlotDataPtr& plot)
{
  // This and the next three requests are dropped without a report when the document is no longer
  // open, so a plot may still name a document that has been closed.
  if (DocumentModel* open = openDocument(document))
    open->worker()->AddTemporalPlotData(plot);
}

void CorvixModel::removeFromWorker(QObject* document, const TemporalPlotDataPtr& plot)
{
  if (DocumentModel* open = openDocument(document))
    open->worker()->RemoveTemporalPlotData(plot);
}

void CorvixModel::buildOnWorker(QObject* document, const TemporalPlotDataPtr& plot)
{
  if (DocumentModel* open = openDocument(document))
    open->worker()->BuildTemporalPlot(plot);
}

void CorvixModel::buildMultiFile(QObject* firstDocument, const TemporalPlotDataPtr& plot)
{
  // Only the worker of the document passed in is asked; no other document is looked up here.
  if (DocumentModel* open = openDocument(firstDocument))
    open->worker()->BuildTemporalPlotMultiMeas(plot);
}

std::shared_ptr<CWorkerLink> CorvixModel::workerLink(QObject* document) const
{
  const DocumentModel* open = openDocument(document);
  // A null link tells the caller that the document is not open.
  return open != nullptr ? open->worker()->GetLink() : nullptr;
}

} // namespace qor::ir
