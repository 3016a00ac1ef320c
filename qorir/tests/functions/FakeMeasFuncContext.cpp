/*
 * Keeps documents and measurement functions in memory for tests and answers the lookups that
 * compiling and evaluating an expression need. Name lookups turn text into objects, and resolve()
 * later turns a symbol holding those objects into a current value. Documents own their ROIs.
 * Adding a document or function recompiles the invalid functions, while other changes are
 * announced by signals alone. SignalRecorder stands apart and logs emitted signals by name for
 * comparison.
 */
#include "FakeMeasFuncContext.h"

#include <QMetaMethod>

namespace qor::ir::test {

void FakeObjectParameters::set(int index, double value)
{
  // The index is not checked here, so callers must pass 0 to kObjectParameterCount - 1. The value
  // is stored before the signal goes out, and the direct call runs it before set() returns.
  values[index] = value;
  QMetaObject::invokeMethod(this, objectParameterSignal(index), Qt::DirectConnection);
}

FakeRoi* FakeDocument::addRoi(const QString& name, double mean, int32_t type)
{
  auto roi = std::make_unique<FakeRoi>();
  roi->name = name;
  roi->data.statsValid = true;
  roi->data.mean = mean;
  roi->data.type = type;
  rois.push_back(std::move(roi));
  // The ROI is already in rois, so the new row is size - 1: the third ROI becomes row 2. Slots on
  // the row insertion can therefore find it.
  roiList.insertRow(static_cast<int>(rois.size()) - 1);
  Q_EMIT roiList.roisChanged();
  return rois.back().get();
}

FakeRoi* FakeDocument::roi(const QString& name) const
{
  for (const auto& roi : rois) {
    if (roi->name == name)
      return roi.get();
  }
  return nullptr;
}

void FakeDocument::removeRoi(const QString& name)
{
  for (auto it = rois.begin(); it != rois.end(); ++it) {
    if ((*it)->name == name) {
      // Emitted while the ROI is alive and still listed. Slots must not add or remove ROIs,
      // because the iterator is used again below.
      Q_EMIT(*it)->removed();
      // The row is taken before erase() invalidates the iterator; removing the second of three
      // ROIs gives row 1.
      const int row = static_cast<int>(it - rois.begin());
      rois.erase(it);
      roiList.removeRow(row);
      Q_EMIT roiList.roisChanged();
      return;
    }
  }
}

void FakeDocument::setUnit(EUnit newUnit, ETempType newScale)
{
  // Both fields change before the signal, so a slot asking for the unit never sees a new unit with
  // the old scale.
  unit = newUnit;
  tempType = newScale;
  Q_EMIT unitChanged();
}

FakeMeasFuncContext::~FakeMeasFuncContext()
{
  // Functions go before the documents they are connected to.
  for (const QPointer<MeasurementFunctionModel>& function : std::as_const(functionList))
    delete function.data();
}

FakeDocument* FakeMeasFuncContext::addDocument(const QString& name)
{
  documents.push_back(std::make_unique<FakeDocument>(name));
  // Runs after the document is in the list, so functions waiting for its name can find it.
  reResolveMissingSymbols();
  return documents.back().get();
}

void FakeMeasFuncContext::closeDocument(const QString& name)
{
  for (auto it = documents.begin(); it != documents.end(); ++it) {
    if ((*it)->moduleName == name) {
      // Slots run while the document still exists and can be found by name; erase() then destroys
      // it along with its ROIs.
      Q_EMIT(*it)->closed();
      documents.erase(it);
      return;
    }
  }
}

MeasurementFunctionModel* FakeMeasFuncContext::addFunction(const QString& name, const QString& expression)
{
  // Owned by functionParent, while functionList holds only QPointers that turn null when a
  // function is deleted elsewhere.
  auto* function = new MeasurementFunctionModel(this, &functionParent);
  function->setName(name);
  function->setExpression(expression);
  // Appended after the setters, so the function cannot be found by name while its expression is
  // being set.
  functionList.append(function);
  reResolveMissingSymbols();
  return function;
}

void FakeMeasFuncContext::removeFunction(MeasurementFunctionModel* function)
{
  if (!functionList.contains(function))
    return;
  // Announced while the function is still listed and alive, so slots may read it one last time.
  Q_EMIT function->removed(function);
  functionList.removeAll(function);
  delete function;
}

void FakeMeasFuncContext::reResolveMissingSymbols()
{
  // Iterates over a copy, so changes to functionList during a recompile cannot disturb the loop; a
  // function deleted meanwhile reads as null and is skipped.
  for (const QPointer<MeasurementFunctionModel>& function : QList(functionList)) {
    if (function != nullptr && !function->valid())
      function->recompile();
  }
}

// Writes slot only on success; a false return leaves the earlier value in place. Function symbols
// are handled first because they need no document.
bool FakeMeasFuncContext::resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot)
{
  if (symbol.kind == MeasFuncSymbol::KindFunction) {
    MeasurementFunctionModel* function = symbol.function.data();
    if (function == nullptr)
      return false;
    slot = function->referenceValue();
    return true;
  }
  const auto* document = qobject_cast<const FakeDocument*>(symbol.document.data());
  if (document == nullptr)
    return false;
  switch (symbol.kind) {
  case MeasFuncSymbol::KindObjectParameter:
    if (symbol.parameter < 0 || symbol.parameter >= kObjectParameterCount)
      return false;
    slot = MeasFuncValue::fromNumber(document->objectParameters.values[symbol.parameter]);
    return true;
  case MeasFuncSymbol::KindFrameInfo: {
    // Looked up by name at each call, so replaced rows are picked up without compiling again.
    const FakeFrameInfo::SRow* row = document->frameInfo.find(symbol.name);
    if (row == nullptr)
      return false;
    slot = frameInfoValue(row->value, row->type);
    return true;
  }
  // Any remaining kind is read as a ROI statistic, computed with the document's first two object
  // parameters, 0.95 and 2.0 by default.
  default: {
    const auto* roi = qobject_cast<const FakeRoi*>(symbol.roi.data());
    double value = 0.0;
    if (roi == nullptr || !roiStatisticValue(roi->data, symbol.statistic, document->objectParameters.values[0],
                                             document->objectParameters.values[1], value))
      return false;
    slot = MeasFuncValue::fromNumber(value);
    return true;
  }
  }
}

// The match is exact and case-sensitive, and the first of several equal names wins.
MeasurementFunctionModel* FakeMeasFuncContext::functionByName(const QString& name) const
{
  for (const QPointer<MeasurementFunctionModel>& function : functionList) {
    if (function != nullptr && function->name() == name)
      return function.data();
  }
  return nullptr;
}

QObject* FakeMeasFuncContext::documentByName(const QString& moduleName) const
{
  for (const auto& document : documents) {
    if (document->moduleName == moduleName)
      return document.get();
  }
  return nullptr;
}

QUuid FakeMeasFuncContext::documentIdentity(const QObject* document) const
{
  const auto* fake = qobject_cast<const FakeDocument*>(document);
  return fake != nullptr ? fake->id : QUuid();
}

StandardUnit FakeMeasFuncContext::documentUnit(const QObject* document) const
{
  const auto* fake = qobject_cast<const FakeDocument*>(document);
  return fake != nullptr ? toStandardUnit(fake->unit, fake->tempType) : StandardUnit::None;
}

QObject* FakeMeasFuncContext::roiByName(const QObject* document, const QString& name) const
{
  const auto* fake = qobject_cast<const FakeDocument*>(document);
  return fake != nullptr ? fake->roi(name) : nullptr;
}

bool FakeMeasFuncContext::frameInfoField(const QObject* document, const QString& key, QString& type,
                                         QString& unit) const
{
  const auto* fake = qobject_cast<const FakeDocument*>(document);
  const FakeFrameInfo::SRow* row = fake != nullptr ? fake->frameInfo.find(key) : nullptr;
  if (row == nullptr)
    return false;
  type = row->type;
  unit = row->unit;
  return true;
}

QList<MeasurementFunctionModel*> FakeMeasFuncContext::functions() const
{
  QList<MeasurementFunctionModel*> list;
  for (const QPointer<MeasurementFunctionModel>& function : functionList) {
    if (function != nullptr)
      list.append(function.data());
  }
  return list;
}

bool FakeMeasFuncContext::documentIsFile(const QObject* document) const
{
  const auto* fake = qobject_cast<const FakeDocument*>(document);
  // Null or a foreign object counts as a file; only a FakeDocument with isFile cleared gives
  // false.
  return fake == nullptr || fake->isFile;
}

QObject* FakeMeasFuncContext::frameInfoModel(const QObject* document) const
{
  // The cast drops const because callers receive a mutable model. It is a member of the document
  // and lives only as long as the document does.
  auto* fake = qobject_cast<FakeDocument*>(const_cast<QObject*>(document));
  return fake != nullptr ? &fake->frameInfo : nullptr;
}

QObject* FakeMeasFuncContext::objectParametersModel(const QObject* document) const
{
  auto* fake = qobject_cast<FakeDocument*>(const_cast<QObject*>(document));
  return fake != nullptr ? &fake->objectParameters : nullptr;
}

QObject* FakeMeasFuncContext::roiListModel(const QObject* document) const
{
  auto* fake = qobject_cast<FakeDocument*>(const_cast<QObject*>(document));
  return fake != nullptr ? &fake->roiList : nullptr;
}

void SignalRecorder::watch(QObject* object, const QString& prefix)
{
  m_prefixes.append({object, prefix});
  const QMetaObject* meta = object->metaObject();
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
  // Starts at 0 and so covers inherited signals too, which is why the two from QObject are
  // filtered out by name.
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() != "destroyed" &&
        method.name() != "objectNameChanged")
      connect(object, method, this, slot);
  }
}

QStringList SignalRecorder::take()
{
  QStringList taken = log;
  log.clear();
  return taken;
}

void SignalRecorder::record()
{
  // sender() and senderSignalIndex() are meaningful only while a signal is calling this slot, so
  // record() must not be called directly.
  QObject* from = sender();
  const QString name = QString::fromLatin1(from->metaObject()->method(senderSignalIndex()).name());
  QString prefix;
  // No early exit: for an object watched twice, the later prefix wins. Prefix "roi" and signal
  // removed give "roi.removed".
  for (const auto& entry : std::as_const(m_prefixes)) {
    if (entry.first == from)
      prefix = entry.second;
  }
  log.append(prefix.isEmpty() ? name : prefix + u'.' + name);
}

} // namespace qor::ir::test
