#include "qorir/functions/MeasurementFunctionsModel.h"

#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QQmlEngine>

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

struct SCompiled
{
  bool compiled = false;
  bool valid = false;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::None;
};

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
  result.valid = resolveSymbols(context, symbols, table) && evaluateCode(code, table, value);
  return result;
}

} // namespace

MeasurementFunctionsModel::MeasurementFunctionsModel(IMeasFuncDocuments* documents, QObject* parent)
    : QObject(parent), m_documents(documents), m_funcs(new ObjectListModel(true, this))
{
  QQmlEngine::setObjectOwnership(m_funcs, QQmlEngine::CppOwnership);
}

MeasurementFunctionsModel::~MeasurementFunctionsModel()
{
  // The functions are this list's children and go with it; they must not
  // reach back into a half-destroyed list meanwhile.
  for (QObject* item : m_funcs->items())
    item->disconnect(this);
}

QList<MeasurementFunctionModel*> MeasurementFunctionsModel::functions() const
{
  QList<MeasurementFunctionModel*> list;
  list.reserve(m_funcs->size());
  for (QObject* item : m_funcs->items())
    list.append(static_cast<MeasurementFunctionModel*>(item));
  return list;
}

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
  connect(function, &MeasurementFunctionModel::nameChanged, this, &MeasurementFunctionsModel::requestReResolve);
  reResolveMissingSymbols();
  rebuildBoolFuncNames();
  return function;
}

MeasurementFunctionModel* MeasurementFunctionsModel::getByName(const QString& name) const
{
  for (QObject* item : m_funcs->items()) {
    auto* function = static_cast<MeasurementFunctionModel*>(item);
    if (function->name() == name)
      return function;
  }
  return nullptr;
}

QString MeasurementFunctionsModel::newName() const
{
  // At most size() + 1 candidates can be taken, so this ends.
  for (qsizetype n = 1;; ++n) {
    const QString candidate = tr("Function %1").arg(n);
    if (getByName(candidate) == nullptr)
      return candidate;
  }
}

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
  Q_EMIT func->removed(func);
  func->disconnect(this);
  m_funcs->remove(func);
  Q_EMIT availableVariableNamesChanged();
}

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
  return canRenameFunc(static_cast<const MeasurementFunctionModel*>(func), name);
}

bool MeasurementFunctionsModel::canRenameFunc(const MeasurementFunctionModel* function, const QString& name) const
{
  return IMeasFuncContext::canRenameFunc(function, name);
}

bool MeasurementFunctionsModel::expressionValid(const QString& expression)
{
  return compileAndRun(*this, expression).valid;
}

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
  connectByName(document, "moduleNameChanged", SLOT(requestReResolve()));
  connectByName(document, "closed", SLOT(announceVariableNames()));
  if (m_documents != nullptr) {
    connectByName(m_documents->frameInfoModel(document), "namesChanged", SLOT(requestReResolve()));
    if (auto* roiList = qobject_cast<QAbstractItemModel*>(m_documents->roiListModel(document))) {
      connect(roiList, &QAbstractItemModel::rowsInserted, this, &MeasurementFunctionsModel::onRoiRowsInserted);
      connect(roiList, &QAbstractItemModel::rowsRemoved, this, &MeasurementFunctionsModel::announceVariableNames);
    }
  }
  reResolveMissingSymbols();
}

void MeasurementFunctionsModel::onRoiRowsInserted(const QModelIndex& parent, int first, int last)
{
  if (parent.isValid() || m_documents == nullptr)
    return;
  const auto* roiList = qobject_cast<const QAbstractItemModel*>(sender());
  for (const QPointer<QObject>& document : std::as_const(m_watched)) {
    if (document == nullptr || m_documents->roiListModel(document) != roiList)
      continue;
    const QList<QObject*> rois = m_documents->rois(document);
    for (int row = std::max(first, 0); row <= last && row < rois.size(); ++row)
      connectByName(rois.at(row), "nameChanged", SLOT(requestReResolve()));
  }
  requestReResolve();
}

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
  // one removed meanwhile (through a signal) is skipped.
  const QList<MeasurementFunctionModel*> all = functions();
  for (MeasurementFunctionModel* function : all) {
    if (m_funcs->contains(function) && !function->valid())
      function->recompile();
  }
  Q_EMIT availableVariableNamesChanged();
}

void MeasurementFunctionsModel::requestReResolve()
{
  if (m_reResolvePosted)
    return;
  m_reResolvePosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_reResolvePosted = false;
        reResolveMissingSymbols();
      },
      Qt::QueuedConnection);
}

void MeasurementFunctionsModel::announceVariableNames()
{
  Q_EMIT availableVariableNamesChanged();
}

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

bool MeasurementFunctionsModel::resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot)
{
  if (symbol.kind == MeasFuncSymbol::KindFunction) {
    MeasurementFunctionModel* function = symbol.function.data();
    if (function == nullptr)
      return false;
    slot = function->referenceValue();
    return true;
  }
  const QObject* document = symbol.document.data();
  if (document == nullptr || m_documents == nullptr)
    return false;
  switch (symbol.kind) {
  case MeasFuncSymbol::KindObjectParameter: {
    double value = 0.0;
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

bool MeasurementFunctionsModel::frameInfoField(const QObject* document, const QString& key, QString& type,
                                               QString& unit) const
{
  QString value;
  return m_documents != nullptr && document != nullptr && m_documents->frameInfoRow(document, key, value, type, unit);
}

bool MeasurementFunctionsModel::documentIsFile(const QObject* document) const
{
  return m_documents == nullptr || document == nullptr || m_documents->documentIsFile(document);
}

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
