/*
 * Keeps the measurement functions and acts as the context through which their expressions bind to
 * and read documents, ROIs and each other. When names can bind to something new, the invalid
 * functions are recompiled; requests that arrive by signal are gathered into one later pass. For
 * plots over time, a function is copied with its dependencies into a set, and that set decides the
 * route: a document's worker, a build over several files, or a pending plot evaluated here.
 * Adding, building and withdrawing a plot each work out the route from its current set, so a
 * context may be swapped only after the plot is withdrawn.
 */
#include "qorir/functions/MeasurementFunctionsModel.h"

#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/WorkerMeasFuncContext.h"
#include "qorir/plots/TemporalPlotFuncContext.h"

#include "core/base/DateTime.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QQmlEngine>

#include <algorithm>
#include <utility>

namespace qor::ir {

namespace {

// The list's context for a validation: function references read the value a
// function holds, without evaluating it, so validating changes no function;
// an invalid function has no value to give.
class ValidationContext : public IMeasFuncContext
{
public:
  explicit ValidationContext(MeasurementFunctionsModel& list) : m_list(list) {}

  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override
  {
    // Only function references differ from the list's own answers; object parameters, frame info
    // and ROI statistics are still read live through the list.
    if (symbol.kind != MeasFuncSymbol::KindFunction)
      return m_list.resolve(symbol, slot);
    const MeasurementFunctionModel* function = symbol.function.data();
    if (function == nullptr || !function->valid())
      return false;
    slot = function->definition().value;
    return true;
  }
  MeasurementFunctionModel* functionByName(const QString& name) const override { return m_list.getByName(name); }
  QObject* documentByName(const QString& moduleName) const override { return m_list.documentByName(moduleName); }
  QUuid documentIdentity(const QObject* document) const override { return m_list.documentIdentity(document); }
  StandardUnit documentUnit(const QObject* document) const override { return m_list.documentUnit(document); }
  QObject* roiByName(const QObject* document, const QString& name) const override
  {
    return m_list.roiByName(document, name);
  }
  bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const override
  {
    return m_list.frameInfoField(document, key, type, unit);
  }
  QList<MeasurementFunctionModel*> functions() const override { return m_list.functions(); }

private:
  MeasurementFunctionsModel& m_list;
};

// The defaults are the answer for an expression that does not compile: not valid, not boolean, no
// unit.
struct SCompiled
{
  bool compiled = false;
  bool valid = false;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::None;
};

// Works on local code, table and symbols, so nothing of the trial stays behind. A valid result
// means that the expression gives a value now, not merely that it is well formed.
SCompiled compileAndRun(MeasurementFunctionsModel& list, const QString& expression)
{
  SCompiled result;
  ValidationContext context(list);
  QByteArray code;
  QList<MeasFuncValue> table;
  QList<MeasFuncSymbol> symbols;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::None;
  result.compiled = compileExpression(expression, &context, code, table, symbols, isBoolean, unit);
  if (!result.compiled)
    return result;
  result.isBoolean = isBoolean;
  result.unit = unit;
  MeasFuncValue value;
  // The order matters: the symbols' values must be in the table before the code runs on it, and
  // the short circuit skips the run when a symbol has no value.
  result.valid = resolveSymbols(context, symbols, table) && evaluateCode(code, table, value);
  return result;
}

} // namespace

MeasurementFunctionsModel::MeasurementFunctionsModel(IMeasFuncDocuments* documents, QObject* parent)
    : QObject(parent), m_documents(documents), m_funcs(new ObjectListModel(true, this))
{
  // Explicit C++ ownership keeps the QML garbage collector from deleting the list model after a
  // script has used it; this object owns it as its parent.
  QQmlEngine::setObjectOwnership(m_funcs, QQmlEngine::CppOwnership);
  // A build over several files is running until its end is reported.
  connect(this, &MeasurementFunctionsModel::temporalPlotBuilt, this,
          [this](const TemporalPlotDataPtr& plot, bool) { m_runningMultiFile.removeAll(plot); });
}

MeasurementFunctionsModel::~MeasurementFunctionsModel()
{
  m_pendingPlots.clear();
  m_runningMultiFile.clear();
  // The functions use this list as their context: they go while it is whole.
  const QList<MeasurementFunctionModel*> all = functions();
  // The connections to this list are cut before the first function is deleted, so a signal sent
  // during the deletions starts no work here. The deletions run over the copy taken above, not
  // over the model's rows.
  for (MeasurementFunctionModel* function : all)
    function->disconnect(this);
  m_funcs->detachAll();
  qDeleteAll(all);
}

QList<MeasurementFunctionModel*> MeasurementFunctionsModel::functions() const
{
  QList<MeasurementFunctionModel*> list;
  list.reserve(m_funcs->size());
  // The unchecked cast holds as long as nothing but MeasurementFunctionModel objects is put into
  // m_funcs, as createFunction() does.
  for (QObject* item : m_funcs->items())
    list.append(static_cast<MeasurementFunctionModel*>(item));
  return list;
}

// Returns null when the name is taken, because getByName() finds only the first function with a
// name. The new function is set up completely before it is listed.
MeasurementFunctionModel* MeasurementFunctionsModel::createFunction(const QString& name, const QColor& color,
                                                                    const QString& expression,
                                                                    Enums::StandardUnit overrideUnit)
{
  if (getByName(name) != nullptr)
    return nullptr;
  auto* function = new MeasurementFunctionModel(this, this);
  function->setName(name);
  function->setColor(color);
  function->setOverrideUnit(overrideUnit);
  if (!expression.isEmpty())
    function->setExpression(expression);
  m_funcs->push_back(function);
  // Connected after setName() above, so giving the function its first name requests no pass.
  connect(function, &MeasurementFunctionModel::nameChanged, this, &MeasurementFunctionsModel::requestReResolve);
  // While a CCreationBatch is alive, the recompiling and the name lists wait for its end; the flag
  // records that there is something to catch up on.
  if (m_creationBatches > 0) {
    m_createdInBatch = true;
    return function;
  }
  // Functions that were invalid for want of this name can bind now: if a listed "A" reads "B",
  // creating "B" recompiles "A". The boolean names are rebuilt afterwards because the pass can
  // change which functions are boolean.
  reResolveMissingSymbols();
  rebuildBoolFuncNames();
  return function;
}

// Batches nest: only the end of the outermost one runs the pass, and only if a function was
// created meanwhile. Because of the short circuit, an inner batch leaves the flag set for the
// outer one. Three functions created inside two nested batches thus cost one pass, not three.
MeasurementFunctionsModel::CCreationBatch::~CCreationBatch()
{
  if (--m_list.m_creationBatches > 0 || !std::exchange(m_list.m_createdInBatch, false))
    return;
  m_list.reResolveMissingSymbols();
  m_list.rebuildBoolFuncNames();
}

// Compares exactly, with letter case, in list order; null means that no listed function has the
// name.
MeasurementFunctionModel* MeasurementFunctionsModel::getByName(const QString& name) const
{
  for (QObject* item : m_funcs->items()) {
    auto* function = static_cast<MeasurementFunctionModel*>(item);
    if (function->name() == name)
      return function;
  }
  return nullptr;
}

// Takes the lowest free number, so gaps are filled: with "Function 1" and "Function 3" listed, it
// gives "Function 2".
QString MeasurementFunctionsModel::newName() const
{
  // At most size() + 1 candidates can be taken, so this ends.
  for (qsizetype n = 1;; ++n) {
    // The context is the class's plain name: tr() would use the name with
    // its namespace, which the translations do not carry.
    const QString candidate = QCoreApplication::translate("MeasurementFunctionsModel",
                                                          QT_TRANSLATE_NOOP("MeasurementFunctionsModel", "Function %1"))
                                  .arg(n);
    if (getByName(candidate) == nullptr)
      return candidate;
  }
}

// Only the success of the binding counts; the symbol, flag and unit it fills in are thrown away.
bool MeasurementFunctionsModel::isValidSymbolName(const QString& name)
{
  MeasFuncSymbol symbol;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::None;
  return bindSymbol(name, this, symbol, isBoolean, unit);
}

void MeasurementFunctionsModel::removeFunction(MeasurementFunctionModel* func)
{
  // A function that is not (or no longer) listed may be foreign or already
  // on its way out: its name may be carried by a listed function.
  if (func == nullptr || !m_funcs->contains(func))
    return;
  if (func->isBoolean()) {
    m_boolFuncNames.removeAll(func->name());
    Q_EMIT boolFuncNamesChanged();
  }
  // Announced while the function is still listed and connected, so receivers can still find it in
  // the list. Only then are its connections to this list cut and its row taken out.
  Q_EMIT func->removed(func);
  func->disconnect(this);
  m_funcs->remove(func);
  Q_EMIT availableVariableNamesChanged();
}

// Announces the removals before the first function leaves the list. The loops walk a copy, which
// stays as it is even if a receiver changes the list.
void MeasurementFunctionsModel::removeAllFunctions()
{
  const QList<MeasurementFunctionModel*> all = functions();
  for (MeasurementFunctionModel* function : all)
    Q_EMIT function->removed(function);
  m_boolFuncNames.clear();
  Q_EMIT boolFuncNamesChanged();
  for (MeasurementFunctionModel* function : all)
    function->disconnect(this);
  m_funcs->removeAll();
  Q_EMIT availableVariableNamesChanged();
}

bool MeasurementFunctionsModel::canRenameFunc(MeasurementFunctionModel* func, const QString& name) const
{
  // The cast selects the const overload below; without it this call would pick the same overload
  // again and recurse.
  return canRenameFunc(static_cast<const MeasurementFunctionModel*>(func), name);
}

bool MeasurementFunctionsModel::canRenameFunc(const MeasurementFunctionModel* function, const QString& name) const
{
  // The qualified name is needed here, because an unqualified call would resolve to this very
  // overload.
  return IMeasFuncContext::canRenameFunc(function, name);
}

bool MeasurementFunctionsModel::expressionValid(const QString& expression)
{
  return compileAndRun(*this, expression).valid;
}

// The three keys are present for a failed expression too. The boolean flag and the unit come from
// the compile alone, so they can be set while "valid" is false.
QVariantMap MeasurementFunctionsModel::validateExpression(const QString& expression)
{
  const SCompiled result = compileAndRun(*this, expression);
  QVariantMap map;
  map.insert(QStringLiteral("valid"), result.valid);
  map.insert(QStringLiteral("isBoolean"), result.isBoolean);
  map.insert(QStringLiteral("unit"), QVariant::fromValue(result.unit));
  return map;
}

void MeasurementFunctionsModel::watchDocument(QObject* document)
{
  if (document == nullptr)
    return;
  // Drop the entries of documents that are gone, then refuse a second watch.
  m_watched.removeAll(QPointer<QObject>());
  if (m_watched.contains(document))
    return;
  m_watched.append(document);
  // The document is known only as a QObject, so its signals are looked up by name; one that lacks
  // a signal is simply not connected to it. The two slots on "closed" run in the order in which
  // they are connected here.
  connectByName(document, "moduleNameChanged", SLOT(requestReResolve()));
  connectByName(document, "closed", SLOT(announceVariableNames()));
  connectByName(document, "closed", SLOT(onDocumentClosed()));
  if (m_documents != nullptr) {
    connectByName(m_documents->frameInfoModel(document), "namesChanged", SLOT(requestReResolve()));
    if (auto* roiList = roiRows(document)) {
      connect(roiList, &QAbstractItemModel::rowsInserted, this, &MeasurementFunctionsModel::onRoiRowsInserted);
      // A removed ROI gives no invalid function anything new to bind to, so only the names are
      // announced and no recompile is requested.
      connect(roiList, &QAbstractItemModel::rowsRemoved, this, &MeasurementFunctionsModel::announceVariableNames);
    }
  }
  // Runs at once rather than posted, so functions left invalid for want of this document are tried
  // again before the call returns.
  reResolveMissingSymbols();
}

void MeasurementFunctionsModel::onRoiRowsInserted(const QModelIndex& parent, int first, int last)
{
  if (parent.isValid() || m_documents == nullptr)
    return;
  const auto* roiList = qobject_cast<const QAbstractItemModel*>(sender());
  // The signal tells only which model grew, so the document is found by comparing the ROI rows of
  // the watched documents with the sender.
  for (const QPointer<QObject>& document : std::as_const(m_watched)) {
    if (document == nullptr || roiRows(document) != roiList)
      continue;
    const QList<QObject*> rois = m_documents->rois(document);
    // The last row is inclusive, and the range is clipped to the ROIs actually there: with first
    // 2, last 4 and four ROIs, rows 2 and 3 are connected.
    for (int row = std::max(first, 0); row <= last && row < rois.size(); ++row)
      connectByName(rois.at(row), "nameChanged", SLOT(requestReResolve()));
  }
  requestReResolve();
}

QAbstractItemModel* MeasurementFunctionsModel::roiRows(const QObject* document) const
{
  QObject* list = m_documents != nullptr ? m_documents->roiListModel(document) : nullptr;
  if (list == nullptr)
    return nullptr;
  // The list itself, or the item model it offers as "rois".
  if (auto* rows = qobject_cast<QAbstractItemModel*>(list))
    return rows;
  // A list without that property, or with something else in it, gives null: the variant then
  // converts to a null pointer, which qobject_cast passes through.
  return qobject_cast<QAbstractItemModel*>(list->property("rois").value<QObject*>());
}

// Built afresh in list order, and announced even when the names come out the same.
void MeasurementFunctionsModel::rebuildBoolFuncNames()
{
  m_boolFuncNames.clear();
  for (QObject* item : m_funcs->items()) {
    auto* function = static_cast<MeasurementFunctionModel*>(item);
    if (function->isBoolean())
      m_boolFuncNames.append(function->name());
  }
  Q_EMIT boolFuncNamesChanged();
}

void MeasurementFunctionsModel::reResolveMissingSymbols()
{
  // A function fixed earlier in the pass is found by name by the later ones;
  // one removed meanwhile (through a signal) is skipped. Removed functions
  // are deleted later, so the cheap validity test can come first and the
  // search of the list is made for the invalid ones only.
  const QList<MeasurementFunctionModel*> all = functions();
  for (MeasurementFunctionModel* function : all) {
    if (!function->valid() && m_funcs->contains(function))
      function->recompile();
  }
  // Announced even if no function was recompiled, since the names on offer may have changed
  // without any function being invalid.
  Q_EMIT availableVariableNamesChanged();
}

// Gathers requests: the first one posts the pass, and later ones find the flag set and return. Ten
// ROI renames in a row therefore cost one pass. As this list is the receiver, Qt drops the posted
// call if the list is destroyed first.
void MeasurementFunctionsModel::requestReResolve()
{
  if (m_reResolvePosted)
    return;
  m_reResolvePosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the pass, so a request made while it runs posts another pass instead of
        // being lost.
        m_reResolvePosted = false;
        reResolveMissingSymbols();
      },
      Qt::QueuedConnection);
}

void MeasurementFunctionsModel::announceVariableNames()
{
  Q_EMIT availableVariableNamesChanged();
}

// Takes a bare signal name and a SLOT() text, and looks only for the signal's form without
// arguments: "closed" is searched as "closed()". A null sender, an unknown signal or an unknown
// method gives false and connects nothing.
bool MeasurementFunctionsModel::connectByName(QObject* sender, const char* signal, const char* method)
{
  if (sender == nullptr)
    return false;
  const QMetaObject* meta = sender->metaObject();
  const int index = meta->indexOfSignal(QMetaObject::normalizedSignature((QByteArray(signal) + "()").constData()));
  if (index < 0)
    return false;
  // SLOT() texts start with a code digit.
  const QByteArray slot = QMetaObject::normalizedSignature(method + 1);
  const int slotIndex = metaObject()->indexOfMethod(slot.constData());
  if (slotIndex < 0)
    return false;
  return static_cast<bool>(connect(sender, meta->method(index), this, metaObject()->method(slotIndex)));
}

// On failure the slot is left as it was, whatever the symbol's kind.
bool MeasurementFunctionsModel::resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot)
{
  if (symbol.kind == MeasFuncSymbol::KindFunction) {
    MeasurementFunctionModel* function = symbol.function.data();
    if (function == nullptr)
      return false;
    // This is how evaluation travels down a chain: evaluating A asks here for B, and a stale B is
    // evaluated before its value is handed over.
    slot = function->referenceValue();
    return true;
  }
  // The remaining kinds all read a document, so one that is gone fails them before the switch.
  const QObject* document = symbol.document.data();
  if (document == nullptr || m_documents == nullptr)
    return false;
  switch (symbol.kind) {
  case MeasFuncSymbol::KindObjectParameter: {
    double value = 0.0;
    // The index is checked before the documents are asked; it must lie between 0 and
    // kObjectParameterCount - 1.
    if (symbol.parameter < 0 || symbol.parameter >= kObjectParameterCount ||
        !m_documents->objectParameter(document, symbol.parameter, value))
      return false;
    slot = MeasFuncValue::fromNumber(value);
    return true;
  }
  case MeasFuncSymbol::KindFrameInfo: {
    QString value;
    QString type;
    QString unit;
    if (!m_documents->frameInfoRow(document, symbol.name, value, type, unit))
      return false;
    slot = frameInfoValue(value, type);
    return true;
  }
  case MeasFuncSymbol::KindRoiStatistic: {
    MeasFuncRoiData data;
    double emissivity = 0.0;
    double distance = 0.0;
    double value = 0.0;
    // Emissivity and distance are parameters 0 and 1 of the ROI's document and feed the statistic,
    // so a failure to read either one fails the symbol. The chain stops at the first failure.
    if (symbol.roi == nullptr || !m_documents->roiData(symbol.roi.data(), data) ||
        !m_documents->objectParameter(document, 0, emissivity) ||
        !m_documents->objectParameter(document, 1, distance) ||
        !roiStatisticValue(data, symbol.statistic, emissivity, distance, value))
      return false;
    slot = MeasFuncValue::fromNumber(value);
    return true;
  }
  default:
    return false;
  }
}

// Copies the function's definition and those it reads, dependencies first, then lists each
// document once in the order met. If C reads A and B, A reads document X, and B reads X and Y, the
// definitions are A, B, C and the entries X, Y. A null function gives a set without definitions or
// entries.
MeasFuncSetPtr MeasurementFunctionsModel::buildFunctionSet(MeasurementFunctionModel* function, int align) const
{
  auto set = std::make_shared<MeasFuncSet>();
  set->root = function;
  set->align = align;
  QStringList visiting;
  if (function != nullptr)
    addFunctionWithDependencies(*set, function->name(), visiting);

  QStringList documentNames;
  for (const MeasFuncDefinition& definition : std::as_const(set->definitions)) {
    for (const MeasFuncSymbol& symbol : definition.symbols) {
      if (symbol.kind != MeasFuncSymbol::KindFunction && !documentNames.contains(symbol.documentName))
        documentNames.append(symbol.documentName);
    }
  }
  // Starts true only if there is a document at all, and a single entry that is not a file turns it
  // false below. An expression that reads no document therefore never counts as all files.
  set->allFiles = !documentNames.isEmpty();
  set->built = true;
  for (const QString& name : std::as_const(documentNames)) {
    MeasFuncSetEntry entry;
    entry.documentName = name;
    entry.document = documentByName(name);
    // A name that no open document has (a valid function never holds one)
    // counts as not a file: such a plot stays here and that entry gives
    // nothing.
    entry.isFile = entry.document != nullptr && documentIsFile(entry.document);
    if (!entry.isFile)
      set->allFiles = false;
    set->entries.append(entry);
  }
  return set;
}

// Walks the references depth first and appends a function after those it reads. A missing name
// fails each caller up to the root, so none of those is appended, though definitions completed
// before it stay in the set.
bool MeasurementFunctionsModel::addFunctionWithDependencies(MeasFuncSet& set, const QString& name,
                                                            QStringList& visiting) const
{
  // The list holds the names on the current path, so meeting one again means a cycle. It is
  // flagged but counts as success, so the walk ends normally: if A and B read each other, starting
  // at A appends B, then A.
  if (visiting.contains(name)) {
    set.circular = true;
    return true;
  }
  // A function read by several others is copied only once.
  for (const MeasFuncDefinition& definition : std::as_const(set.definitions)) {
    if (definition.name == name)
      return true;
  }
  const MeasurementFunctionModel* function = getByName(name);
  if (function == nullptr)
    return false;
  visiting.append(name);
  bool ok = true;
  for (const MeasFuncSymbol& symbol : function->definition().symbols) {
    if (symbol.kind == MeasFuncSymbol::KindFunction && !addFunctionWithDependencies(set, symbol.name, visiting)) {
      ok = false;
      break;
    }
  }
  if (ok) {
    MeasFuncDefinition copy = function->definition();
    // The override unit is kept in the model, outside the record. Writing the unit in effect into
    // the copy lets the override travel with it.
    copy.detectedUnit = function->unit();
    set.definitions.append(copy);
  }
  // Taken off the path on success and failure alike; otherwise a function reached again through a
  // second branch would be mistaken for a cycle.
  visiting.removeLast();
  return ok;
}

std::shared_ptr<TemporalPlotFuncContext> MeasurementFunctionsModel::makeFuncContext(MeasurementFunctionModel* function,
                                                                                    int align) const
{
  auto context = std::make_shared<TemporalPlotFuncContext>();
  const MeasFuncSetPtr set = buildFunctionSet(function, align);
  // The set is copied in before the entries are built, because Bind() below is given the address
  // of this copy. The context is held through a shared pointer, so that address stays the same
  // while it lives.
  context->set = *set;
  context->align = align;
  context->valid = function != nullptr && function->valid();
  context->allFiles = context->set.allFiles;
  // Each document's symbols are bound on this thread to what its worker can
  // read: the shared ROI records and the document's own reduce objects.
  for (const MeasFuncSetEntry& setEntry : std::as_const(context->set.entries)) {
    TemporalPlotFuncEntry entry;
    entry.document = setEntry.document;
    if (m_plotRequests != nullptr && setEntry.document != nullptr)
      entry.worker = m_plotRequests->workerLink(setEntry.document);
    entry.context = WorkerMeasFuncContext::Bind(&context->set, setEntry.document.data(), [this](const QObject* roi) {
      return m_documents != nullptr && roi != nullptr ? m_documents->roiRecord(roi) : nullptr;
    });
    entry.rois = entry.context->Rois();
    context->entries.push_back(std::move(entry));
  }
  return context;
}

TemporalPlotDataPtr MeasurementFunctionsModel::createTemporalPlotData(MeasurementFunctionModel* function, int align)
{
  auto plot = TemporalPlotDataPtr::create();
  // The context must be in place before routing, which reads its set. No lock is taken, as nobody
  // else holds the new plot yet.
  plot->funcContext = makeFuncContext(function, align);
  routePlot(plot);
  return plot;
}

// Puts the plot where its set says it belongs. A plot over several files is only marked here, and
// its build starts in buildTemporalPlot(); a pending plot is kept in this list and grows in
// updatePendingPlots().
void MeasurementFunctionsModel::routePlot(const TemporalPlotDataPtr& plot)
{
  const MeasFuncSet& set = plot->funcContext->set;
  switch (measFuncPlotRoute(set)) {
  case EMeasFuncPlotRoute::DocumentWorker:
    if (m_plotRequests != nullptr && set.entries.constFirst().document != nullptr)
      m_plotRequests->addToWorker(set.entries.constFirst().document, plot);
    break;
  case EMeasFuncPlotRoute::MultiFile: {
    QMutexLocker lock(&plot->mutex);
    plot->multiFile = true;
    break;
  }
  case EMeasFuncPlotRoute::Pending:
    m_pendingPlots.append(plot);
    break;
  }
}

// Undoes routePlot(). It must run while the plot still has the context it was routed with, because
// the route is worked out again from that set.
void MeasurementFunctionsModel::withdrawPlot(const TemporalPlotDataPtr& plot)
{
  const MeasFuncSet& set = plot->funcContext->set;
  switch (measFuncPlotRoute(set)) {
  case EMeasFuncPlotRoute::DocumentWorker:
    if (m_plotRequests != nullptr && set.entries.constFirst().document != nullptr)
      m_plotRequests->removeFromWorker(set.entries.constFirst().document, plot);
    break;
  case EMeasFuncPlotRoute::MultiFile:
    // Nothing was registered for this route; the callers take the plot off m_runningMultiFile
    // themselves.
    break;
  case EMeasFuncPlotRoute::Pending:
    m_pendingPlots.removeAll(plot);
    break;
  }
}

void MeasurementFunctionsModel::rebuildTemporalPlot(const TemporalPlotDataPtr& plot, MeasurementFunctionModel* function,
                                                    int align)
{
  // An invalid function leaves the plot with its old context and points.
  if (plot == nullptr || plot->funcContext == nullptr || function == nullptr || !function->valid())
    return;
  // A worker may be building the plot with its context: it keeps that one
  // (builds hold the context they started with) and stops at its next step;
  // the new context is swapped in under the record's mutex.
  withdrawPlot(plot);
  // Made before the mutex is taken, so the lock is held only for the swap.
  std::shared_ptr<TemporalPlotFuncContext> context = makeFuncContext(function, align);
  {
    QMutexLocker lock(&plot->mutex);
    plot->building = false;
    plot->multiFile = false;
    plot->funcContext = std::move(context);
  }
  // The build with the old context no longer counts as running; if it did, buildTemporalPlot()
  // would refuse to start one with the new context. Routing follows the swap because it reads the
  // new set.
  m_runningMultiFile.removeAll(plot);
  routePlot(plot);
}

void MeasurementFunctionsModel::buildTemporalPlot(const TemporalPlotDataPtr& plot)
{
  if (plot == nullptr || plot->funcContext == nullptr)
    return;
  const MeasFuncSet& set = plot->funcContext->set;
  switch (measFuncPlotRoute(set)) {
  case EMeasFuncPlotRoute::DocumentWorker:
    if (m_plotRequests != nullptr && set.entries.constFirst().document != nullptr)
      m_plotRequests->buildOnWorker(set.entries.constFirst().document, plot);
    break;
  case EMeasFuncPlotRoute::MultiFile:
    if (m_plotRequests != nullptr && set.entries.constFirst().document != nullptr &&
        !m_runningMultiFile.contains(plot)) {
      // Listed before the request is made, so an end reported during the call still finds the plot
      // to take off. While it is listed, further build requests for the plot are ignored.
      m_runningMultiFile.append(plot);
      m_plotRequests->buildMultiFile(set.entries.constFirst().document, plot);
    }
    break;
  case EMeasFuncPlotRoute::Pending:
    // Pending plots grow with the function's evaluations.
    break;
  }
}

void MeasurementFunctionsModel::removeTemporalPlotData(const TemporalPlotDataPtr& plot)
{
  if (plot == nullptr || plot->funcContext == nullptr)
    return;
  withdrawPlot(plot);
  m_runningMultiFile.removeAll(plot);
}

// Ends the running builds over several files that read the closed document and reports them as
// failed. The document is taken from sender(), so this works only as a slot called by its signal.
void MeasurementFunctionsModel::onDocumentClosed()
{
  const QObject* closed = sender();
  // A copy is walked because the loop, and receivers of the signal it sends, take plots off the
  // list.
  const QList<TemporalPlotDataPtr> running = m_runningMultiFile;
  for (const TemporalPlotDataPtr& plot : running) {
    bool ended = false;
    {
      QMutexLocker lock(&plot->mutex);
      TemporalPlotFuncContext* context = plot->funcContext.get();
      if (context == nullptr)
        continue;
      const bool reads = std::any_of(context->entries.begin(), context->entries.end(),
                                     [&](const TemporalPlotFuncEntry& entry) { return entry.document == closed; });
      // The workers still stepping see the end and stop without a word.
      if (reads && !context->buildEnded) {
        context->buildEnded = true;
        plot->building = false;
        ended = true;
      }
    }
    if (ended) {
      m_runningMultiFile.removeAll(plot);
      // Sent after the mutex is released, so a receiver is free to lock the plot.
      Q_EMIT temporalPlotBuilt(plot, false);
    }
  }
}

// Brings the pending plots whose root is this function up to date: reads the documents' current
// values into the set's tables, evaluates the set, then either adds a point or replaces the last
// one.
void MeasurementFunctionsModel::updatePendingPlots(MeasurementFunctionModel* function)
{
  if (function == nullptr || m_pendingPlots.isEmpty())
    return;
  // A receiver of the update signal may add or remove plots.
  const QList<TemporalPlotDataPtr> plots = m_pendingPlots;
  for (const TemporalPlotDataPtr& plot : plots) {
    // Pending plots are only ever evaluated here, on this thread.
    MeasFuncSet* set = plot->funcContext ? &plot->funcContext->set : nullptr;
    if (set == nullptr || set->root != function || set->entries.isEmpty())
      continue;
    // The documents' current values, read here through the list (never the
    // workers' data); a document that is gone, or a value that cannot be
    // had, leaves the previous value in its slot.
    for (const MeasFuncSetEntry& entry : std::as_const(set->entries)) {
      const QObject* document = entry.document.data();
      if (document == nullptr)
        continue;
      for (MeasFuncDefinition& definition : set->definitions) {
        for (const MeasFuncSymbol& symbol : std::as_const(definition.symbols)) {
          // The slot is checked against the table before it is written; function references are
          // skipped, as they are not read from a document.
          if (symbol.kind == MeasFuncSymbol::KindFunction || symbol.document != document || symbol.slot < 0 ||
              symbol.slot >= definition.table.size())
            continue;
          MeasFuncValue value;
          if (resolve(symbol, value))
            definition.table[symbol.slot] = value;
        }
      }
    }
    // A point is added unless some playing document still shows the frame noted for the last
    // point. With frames 10 and 19 noted and 10 and 20 now showing, the last value is replaced; at
    // 11 and 20 a new point is added. A document that is not playing never holds a point back.
    bool movesOn = true;
    for (const MeasFuncSetEntry& entry : std::as_const(set->entries)) {
      const QObject* document = entry.document.data();
      if (document != nullptr && m_documents != nullptr && m_documents->documentPlaying(document) &&
          m_documents->documentFrameNumber(document) == entry.lastFrame)
        movesOn = false;
    }
    // The frames are noted together, and only when the plot moves on. If a document that moved
    // first were noted early, it would have to move again while the other one catches up.
    if (movesOn) {
      for (MeasFuncSetEntry& entry : set->entries) {
        if (entry.document != nullptr && m_documents != nullptr)
          entry.lastFrame = m_documents->documentFrameNumber(entry.document);
      }
    }
    const auto value = static_cast<float>(evaluateFunctionSet(*set).toNumber());
    const int64_t now = CDateTime::Now().ToFileTime();
    {
      QMutexLocker lock(&plot->mutex);
      // The first point is stored whether or not the documents moved, and it sets the base time,
      // so its own time is 0.
      if (plot->values.isEmpty()) {
        plot->baseTime = now;
        plot->baseTimeKind = CDateTime::System;
        plot->baseTimeZone = CDateTime::Utc;
        plot->baseTimeOffsetValid = false;
        plot->values.append(value);
        plot->times.append(0);
        plot->frameNumbers.append(set->pointCounter++);
      } else if (movesOn) {
        plot->values.append(value);
        // Times are offsets from the base time; if the system clock was set back behind it, the
        // offset is held at 0 instead of going negative. The frame number stored is the set's
        // running point count, not a document's frame.
        plot->times.append(std::max<int64_t>(now - plot->baseTime, 0));
        plot->frameNumbers.append(set->pointCounter++);
      } else {
        // Only the value changes; the point keeps its time and number, so the three lists stay
        // equally long.
        plot->values.last() = value;
      }
    }
    // Announced after the mutex is released: a receiver on this thread copies
    // under it.
    Q_EMIT temporalPlotUpdated(plot);
  }
}

// Searches in the order the documents are given, so the first one with the module name wins; null
// when there is none.
QObject* MeasurementFunctionsModel::documentByName(const QString& moduleName) const
{
  if (m_documents == nullptr)
    return nullptr;
  for (QObject* document : m_documents->documents()) {
    if (m_documents->moduleName(document) == moduleName)
      return document;
  }
  return nullptr;
}

QUuid MeasurementFunctionsModel::documentIdentity(const QObject* document) const
{
  return m_documents != nullptr && document != nullptr ? m_documents->documentIdentity(document) : QUuid();
}

// Without documents to ask, or for a null document, the answer is None rather than Error.
StandardUnit MeasurementFunctionsModel::documentUnit(const QObject* document) const
{
  return m_documents != nullptr && document != nullptr ? m_documents->documentUnit(document) : StandardUnit::None;
}

QObject* MeasurementFunctionsModel::roiByName(const QObject* document, const QString& name) const
{
  if (m_documents == nullptr || document == nullptr)
    return nullptr;
  for (QObject* roi : m_documents->rois(document)) {
    if (m_documents->roiName(roi) == name)
      return roi;
  }
  return nullptr;
}

// Uses the same row lookup as resolve() but drops the value, since binding needs only the field's
// type and unit.
bool MeasurementFunctionsModel::frameInfoField(const QObject* document, const QString& key, QString& type,
                                               QString& unit) const
{
  QString value;
  return m_documents != nullptr && document != nullptr && m_documents->frameInfoRow(document, key, value, type, unit);
}

// Answers true when there is nothing to ask. buildFunctionSet() therefore tests for a missing
// document itself before it calls this.
bool MeasurementFunctionsModel::documentIsFile(const QObject* document) const
{
  return m_documents == nullptr || document == nullptr || m_documents->documentIsFile(document);
}

// Like the two accessors below, gives null when there are no documents to ask or the document is
// null.
QObject* MeasurementFunctionsModel::frameInfoModel(const QObject* document) const
{
  return m_documents != nullptr && document != nullptr ? m_documents->frameInfoModel(document) : nullptr;
}

QObject* MeasurementFunctionsModel::objectParametersModel(const QObject* document) const
{
  return m_documents != nullptr && document != nullptr ? m_documents->objectParametersModel(document) : nullptr;
}

QObject* MeasurementFunctionsModel::roiListModel(const QObject* document) const
{
  return m_documents != nullptr && document != nullptr ? m_documents->roiListModel(document) : nullptr;
}

} // namespace qor::ir
