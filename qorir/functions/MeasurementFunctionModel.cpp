#include "qorir/functions/MeasurementFunctionModel.h"

#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSet>

#include <vector>
#include <utility>

namespace qor::ir {

bool IMeasFuncContext::canRenameFunc(const MeasurementFunctionModel* function, const QString& name) const
{
  for (const MeasurementFunctionModel* other : functions()) {
    if (other != function && other->name() == name)
      return false;
  }
  return true;
}

// The recompiles that one change sets off. A recompile opens a batch on its
// thread; recompiles that signals request meanwhile wait in it and run once
// each when the first is done, a function whose own dependencies are still
// waiting after them. A function that already ran in the batch is not run
// again: that ends references in a cycle and keeps a layered graph from
// recompiling each layer once per path. Requests that arrive outside a batch
// (a document's unit, its ROI list, an override unit) are gathered until the
// next turn of the event loop and then run as one batch.
class MeasFuncRecompileBatch
{
public:
  static void Run(MeasurementFunctionModel* first)
  {
    if (s_active != nullptr) {
      s_active->m_pending.removeAll(first);
      first->recompileNow();
      s_active->m_done.insert(first);
      return;
    }
    MeasFuncRecompileBatch batch;
    s_active = &batch;
    first->recompileNow();
    batch.m_done.insert(first);
    batch.drain();
    s_active = nullptr;
  }

  static void Request(MeasurementFunctionModel* function)
  {
    if (s_active != nullptr) {
      if (!s_active->m_done.contains(function) && !s_active->m_pending.contains(function))
        s_active->m_pending.append(function);
      return;
    }
    if (function->m_recompilePosted)
      return;
    function->m_recompilePosted = true;
    s_deferred.append(function);
    // Dropped by Qt with the function; the others then still run from theirs.
    QMetaObject::invokeMethod(
        function, [function] { RunDeferred(function); }, Qt::QueuedConnection);
  }

private:
  static void RunDeferred(MeasurementFunctionModel* function)
  {
    if (!function->m_recompilePosted || s_active != nullptr)
      return;
    MeasFuncRecompileBatch batch;
    s_active = &batch;
    batch.m_pending = std::exchange(s_deferred, {});
    batch.drain();
    s_active = nullptr;
  }

  void drain()
  {
    while (!m_pending.isEmpty()) {
      m_pending.removeAll(nullptr);
      if (m_pending.isEmpty())
        break;
      QSet<const MeasurementFunctionModel*> waiting;
      for (const QPointer<MeasurementFunctionModel>& other : std::as_const(m_pending))
        waiting.insert(other.data());
      qsizetype chosen = 0;
      for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (!m_pending[i]->reachesAny(waiting)) {
          chosen = i;
          break;
        }
      }
      MeasurementFunctionModel* function = m_pending.takeAt(chosen);
      function->recompileNow();
      m_done.insert(function);
    }
  }

  static thread_local MeasFuncRecompileBatch* s_active;
  static thread_local QList<QPointer<MeasurementFunctionModel>> s_deferred;
  QList<QPointer<MeasurementFunctionModel>> m_pending;
  QSet<const MeasurementFunctionModel*> m_done;
};

thread_local QList<QPointer<MeasurementFunctionModel>> MeasFuncRecompileBatch::s_deferred;
thread_local MeasFuncRecompileBatch* MeasFuncRecompileBatch::s_active = nullptr;

MeasurementFunctionModel::MeasurementFunctionModel(IMeasFuncContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
  // The list announces a removal through the function itself; from then on
  // a reference by name is looked up again.
  connect(this, &MeasurementFunctionModel::removed, this, [this] { m_listed = false; });
}

MeasurementFunctionModel::~MeasurementFunctionModel()
{
  unlinkReferences();
  for (MeasurementFunctionModel* reader : std::as_const(m_readers))
    reader->m_dependenciesCurrent = false;
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    disconnect(connection);
}

bool MeasurementFunctionModel::hasValue()
{
  if (m_dirty)
    evaluate();
  return m_definition.value.hasValue();
}

QString MeasurementFunctionModel::value()
{
  if (m_dirty)
    evaluate();
  const MeasFuncValue& v = m_definition.value;
  switch (v.kind) {
  case MeasFuncValue::KindNumber:
    return QStringLiteral("%1").arg(v.number, 0, 'g', -1);
  case MeasFuncValue::KindBoolean:
    return v.boolean != 0 ? QStringLiteral("True") : QStringLiteral("False");
  default:
    return QStringLiteral("Undefined");
  }
}

bool MeasurementFunctionModel::boolValue()
{
  if (m_dirty)
    evaluate();
  return m_definition.value.toTruth();
}

double MeasurementFunctionModel::doubleValue()
{
  if (m_dirty)
    evaluate();
  return m_definition.value.toNumber();
}

void MeasurementFunctionModel::setName(const QString& name)
{
  if (name == m_definition.name)
    return;
  if (m_context != nullptr && !m_context->canRenameFunc(this, name))
    return;
  m_definition.name = name;
  if (m_definition.isBoolean && m_context != nullptr)
    m_context->booleanFunctionsChanged();
  Q_EMIT nameChanged();
}

void MeasurementFunctionModel::setColor(const QColor& color)
{
  if (color == m_definition.color)
    return;
  m_definition.color = color;
  Q_EMIT colorChanged();
}

void MeasurementFunctionModel::setExpression(const QString& expression)
{
  if (expression == m_definition.expression)
    return;
  m_definition.expression = expression;
  Q_EMIT expressionChanged();
  recompile();
}

void MeasurementFunctionModel::setOverrideUnit(Enums::StandardUnit unit)
{
  // A code from the views or a file outside the table means no override.
  unit = standardUnitFromCode(static_cast<int64_t>(unit));
  if (unit == m_overrideUnit)
    return;
  m_overrideUnit = unit;
  Q_EMIT overrideUnitChanged();
  Q_EMIT unitChanged();
}

MeasFuncValue MeasurementFunctionModel::referenceValue()
{
  if (m_dirty && !m_evaluating)
    evaluate();
  return m_definition.value;
}

// Stale functions this one reads, evaluated before it from the deepest up
// with an explicit stack: a chain of thousands of functions loaded from a
// file would otherwise nest one evaluation per link. Functions already
// being evaluated (a cycle) keep their held value.
void MeasurementFunctionModel::evaluateStaleReferences()
{
  struct SFrame
  {
    QPointer<MeasurementFunctionModel> function;
    qsizetype next;
  };
  std::vector<SFrame> stack{{this, 0}};
  QSet<const MeasurementFunctionModel*> seen{this};
  while (!stack.empty()) {
    SFrame& frame = stack.back();
    MeasurementFunctionModel* function = frame.function.data();
    if (function != nullptr && frame.next < function->m_definition.symbols.size()) {
      const MeasFuncSymbol& symbol = function->m_definition.symbols[frame.next++];
      MeasurementFunctionModel* next = symbol.kind == MeasFuncSymbol::KindFunction ? symbol.function.data() : nullptr;
      if (next != nullptr && next->m_dirty && !next->m_evaluating && next->m_definition.valid && !seen.contains(next)) {
        seen.insert(next);
        stack.push_back({next, 0});
      }
      continue;
    }
    stack.pop_back();
    if (function != nullptr && function != this && function->m_dirty)
      function->evaluate();
  }
}

bool MeasurementFunctionModel::evaluate()
{
  const bool wasDirty = m_dirty;
  m_dirty = false;
  if (!m_definition.valid)
    return false;
  const MeasFuncValue previous = m_definition.value;
  MeasFuncValue result;
  m_evaluating = true;
  evaluateStaleReferences();
  const bool resolved = m_definition.symbols.isEmpty() ||
                        (m_context != nullptr && resolveSymbols(*m_context, m_definition.symbols, m_definition.table));
  const bool ok = resolved && evaluateCode(m_definition.code, m_definition.table, result);
  m_evaluating = false;
  if (!ok) {
    m_definition.value = MeasFuncValue();
    if (previous.hasValue())
      Q_EMIT hasValueChanged();
    return false;
  }
  m_definition.value = result;
  if (!wasDirty) {
    if (measFuncValueChanged(previous, result))
      Q_EMIT valueChanged();
    if (previous.hasValue() != result.hasValue())
      Q_EMIT hasValueChanged();
  }
  if (m_context != nullptr)
    m_context->functionEvaluated(this);
  return true;
}

void MeasurementFunctionModel::recompile()
{
  MeasFuncRecompileBatch::Run(this);
}

void MeasurementFunctionModel::requestRecompile()
{
  m_dependenciesCurrent = false;
  MeasFuncRecompileBatch::Request(this);
}

void MeasurementFunctionModel::clearValue()
{
  if (!m_definition.value.hasValue())
    return;
  m_definition.value = MeasFuncValue();
  Q_EMIT hasValueChanged();
  Q_EMIT valueChanged();
}

void MeasurementFunctionModel::recompileNow()
{
  m_recompilePosted = false;
  m_dependenciesCurrent = false;
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    disconnect(connection);
  m_connections.clear();

  const bool wasValid = m_definition.valid;
  const bool wasBoolean = m_definition.isBoolean;
  const StandardUnit wasUnit = m_definition.detectedUnit;
  m_definition.valid = compileExpression(m_definition.expression, m_context, m_definition.code, m_definition.table,
                                         m_definition.symbols, m_definition.isBoolean, m_definition.detectedUnit);
  const bool isValid = m_definition.valid;
  linkReferences();

  if (isValid != wasValid) {
    Q_EMIT validChanged();
    if (wasValid)
      Q_EMIT invalidated();
  }
  if (m_definition.isBoolean != wasBoolean) {
    if (m_context != nullptr)
      m_context->booleanFunctionsChanged();
    Q_EMIT isBooleanChanged();
  }
  if (m_definition.detectedUnit != wasUnit) {
    Q_EMIT detectedUnitChanged();
    if (m_overrideUnit == StandardUnit::Error)
      Q_EMIT unitChanged();
  }

  // A text that no longer compiles must not go on showing the old text's
  // value.
  if (isValid)
    evaluate();
  else {
    m_dirty = false;
    clearValue();
  }

  if (isValid) {
    const bool wasCircular = m_isCircular;
    const bool wasConstant = m_isConstant;
    const bool wasMulti = m_isMultiDocument;
    const bool wasFile = m_isFile;
    QStringList documents;
    bool circular = false;
    collectDependencies(documents, circular);
    m_documentNames = documents;
    m_dependenciesCurrent = true;
    m_isCircular = circular;
    m_isConstant = documents.isEmpty();
    m_isMultiDocument = documents.size() > 1;
    m_isFile = true;
    for (const QString& name : std::as_const(documents)) {
      const QObject* document = m_context != nullptr ? m_context->documentByName(name) : nullptr;
      if (document != nullptr && !m_context->documentIsFile(document))
        m_isFile = false;
    }
    if (m_isCircular != wasCircular)
      Q_EMIT isCircularChanged();
    if (m_isConstant != wasConstant)
      Q_EMIT isConstantChanged();
    if (m_isMultiDocument != wasMulti)
      Q_EMIT isMultiDocumentChanged();
    if (m_isConstant != wasConstant || m_isMultiDocument != wasMulti)
      Q_EMIT isSingleDocumentChanged();
    if (m_isFile != wasFile)
      Q_EMIT isFileChanged();
    Q_EMIT dependenciesChanged();
  }

  // Connections come last: made earlier, two functions that read each other
  // would recompile each other from the signals above.
  for (const MeasFuncSymbol& symbol : std::as_const(m_definition.symbols)) {
    if (symbol.kind == MeasFuncSymbol::KindFunction) {
      MeasurementFunctionModel* function = symbol.function.data();
      if (function == nullptr || function == this)
        continue;
      const auto unique = Qt::UniqueConnection;
      for (const QMetaObject::Connection& connection :
           {connect(function, &MeasurementFunctionModel::valueChanged, this, &MeasurementFunctionModel::update, unique),
            connect(function, &MeasurementFunctionModel::nameChanged, this, &MeasurementFunctionModel::invalidate,
                    unique),
            connect(function, &MeasurementFunctionModel::removed, this, &MeasurementFunctionModel::funcRemoved, unique),
            connect(function, &MeasurementFunctionModel::invalidated, this, &MeasurementFunctionModel::invalidate,
                    unique),
            connect(function, &MeasurementFunctionModel::dependenciesChanged, this,
                    &MeasurementFunctionModel::requestRecompile, unique),
            connect(function, &MeasurementFunctionModel::unitChanged, this, &MeasurementFunctionModel::requestRecompile,
                    unique)}) {
        if (connection)
          m_connections.append(connection);
      }
      continue;
    }
    QObject* document = symbol.document.data();
    if (document == nullptr || m_context == nullptr)
      continue;
    connectByName(document, "closed", SLOT(onDocumentClosed()));
    connectByName(document, "moduleNameChanged", SLOT(invalidate()));
    connectByName(document, "unitChanged", SLOT(requestRecompile()));
    if (symbol.kind == MeasFuncSymbol::KindFrameInfo) {
      connectByName(m_context->frameInfoModel(document), "updated", SLOT(update()));
    } else if (symbol.kind == MeasFuncSymbol::KindObjectParameter) {
      connectByName(m_context->objectParametersModel(document), objectParameterSignal(symbol.parameter),
                    SLOT(update()));
    } else {
      if (!isValid)
        connectByName(m_context->roiListModel(document), "roisChanged", SLOT(requestRecompile()));
      QObject* roi = symbol.roi.data();
      connectByName(roi, "statsChanged", SLOT(update()));
      if (m_isFile)
        connectByName(roi, "pointsChanged", SIGNAL(dirtyPlots()));
      connectByName(roi, "objParChanged", SIGNAL(dirtyPlots()));
      connectByName(roi, "isothermChanged", SIGNAL(dirtyPlots()));
      connectByName(roi, "removed", SLOT(onRoiRemoved()));
      connectByName(roi, "nameChanged", SLOT(invalidate()));
    }
  }
  Q_EMIT dirtyPlots();
}

// Connects the first signal of that name on the sender (whatever its
// arguments) to a method of this function that takes none; once only per
// pair.
void MeasurementFunctionModel::connectByName(QObject* sender, const char* signal, const char* method)
{
  if (sender == nullptr || signal == nullptr)
    return;
  const QMetaObject* senderMeta = sender->metaObject();
  QMetaMethod signalMethod;
  for (int i = 0; i < senderMeta->methodCount(); ++i) {
    const QMetaMethod candidate = senderMeta->method(i);
    if (candidate.methodType() == QMetaMethod::Signal && candidate.name() == signal) {
      signalMethod = candidate;
      break;
    }
  }
  // SLOT() and SIGNAL() prefix the signature with a code digit.
  const int index = metaObject()->indexOfMethod(QMetaObject::normalizedSignature(method + 1).constData());
  if (!signalMethod.isValid() || index < 0)
    return;
  const QMetaObject::Connection connection =
      connect(sender, signalMethod, this, metaObject()->method(index), Qt::UniqueConnection);
  if (connection)
    m_connections.append(connection);
}

namespace {
constexpr int kMaxUpdateNesting = 64;
} // namespace

// A new value travels up the readers through valueChanged -> update. Past
// a nesting depth the remaining announcements wait in a list that the
// outermost update drains, so a long chain of readers marks every function
// stale before the first update returns without nesting one signal
// delivery per link.
void MeasurementFunctionModel::update()
{
  if (m_dirty)
    return;
  m_dirty = true;
  static thread_local int depth = 0;
  static thread_local QList<QPointer<MeasurementFunctionModel>> waiting;
  if (depth >= kMaxUpdateNesting) {
    waiting.append(this);
    return;
  }
  ++depth;
  announceStale();
  if (depth == 1) {
    while (!waiting.isEmpty()) {
      const QPointer<MeasurementFunctionModel> next = waiting.takeFirst();
      if (next != nullptr)
        next->announceStale();
    }
  }
  --depth;
}

void MeasurementFunctionModel::announceStale()
{
  if (!m_definition.value.hasValue())
    Q_EMIT hasValueChanged();
  Q_EMIT valueChanged();
}

void MeasurementFunctionModel::invalidate()
{
  if (!m_definition.valid)
    return;
  m_definition.valid = false;
  m_dependenciesCurrent = false;
  Q_EMIT validChanged();
  Q_EMIT invalidated();
  clearValue();
}

void MeasurementFunctionModel::roiRemoved(QObject* roi)
{
  (void)roi;
  invalidate();
}

void MeasurementFunctionModel::funcRemoved(MeasurementFunctionModel* func)
{
  (void)func;
  invalidate();
}

void MeasurementFunctionModel::documentClosed(QObject* document)
{
  (void)document;
  invalidate();
}

void MeasurementFunctionModel::onDocumentClosed()
{
  documentClosed(sender());
}

void MeasurementFunctionModel::onRoiRemoved()
{
  roiRemoved(sender());
}

// Both walks keep their own stack: a reference chain as long as the
// function list must not nest one call per link.
bool MeasurementFunctionModel::checkDependencies(QStringList& documentNames, bool& circular) const
{
  documentNames.clear();
  circular = false;
  struct SFrame
  {
    const MeasurementFunctionModel* function;
    qsizetype next;
  };
  std::vector<SFrame> stack{{this, 0}};
  // Names are unique in the list, so the functions stand for their names.
  QSet<const MeasurementFunctionModel*> path{this};
  QSet<const MeasurementFunctionModel*> done;
  while (!stack.empty()) {
    SFrame& frame = stack.back();
    const QList<MeasFuncSymbol>& symbols = frame.function->m_definition.symbols;
    if (frame.next == symbols.size()) {
      path.remove(frame.function);
      done.insert(frame.function);
      stack.pop_back();
      continue;
    }
    const MeasFuncSymbol& symbol = symbols[frame.next++];
    if (symbol.kind != MeasFuncSymbol::KindFunction) {
      if (!documentNames.contains(symbol.documentName))
        documentNames.append(symbol.documentName);
      continue;
    }
    const MeasurementFunctionModel* next = linkedFunction(symbol);
    if (next == nullptr)
      return false;
    if (path.contains(next)) {
      circular = true;
      continue;
    }
    if (done.contains(next))
      continue;
    path.insert(next);
    stack.push_back({next, 0});
  }
  return true;
}

// The readers each function keeps follow the functions this one's symbols
// bind. New symbols change what every function reading this one reaches,
// so their kept dependency results no longer hold.
void MeasurementFunctionModel::linkReferences()
{
  // What the walks read of the symbols: the functions and the documents.
  QList<std::pair<const MeasurementFunctionModel*, QString>> links;
  for (const MeasFuncSymbol& symbol : std::as_const(m_definition.symbols)) {
    if (symbol.kind == MeasFuncSymbol::KindFunction)
      links.append({symbol.function.data(), symbol.name});
    else
      links.append({nullptr, symbol.documentName});
  }
  const bool same = links == m_links;
  m_links = std::move(links);
  unlinkReferences();
  for (const MeasFuncSymbol& symbol : std::as_const(m_definition.symbols)) {
    MeasurementFunctionModel* function = symbol.kind == MeasFuncSymbol::KindFunction ? symbol.function.data() : nullptr;
    if (function != nullptr && !function->m_readers.contains(this)) {
      function->m_readers.insert(this);
      m_referenced.append(function);
    }
  }
  if (same)
    return;
  std::vector<MeasurementFunctionModel*> stack(m_readers.cbegin(), m_readers.cend());
  QSet<const MeasurementFunctionModel*> seen{this};
  while (!stack.empty()) {
    MeasurementFunctionModel* reader = stack.back();
    stack.pop_back();
    if (seen.contains(reader))
      continue;
    seen.insert(reader);
    reader->m_dependenciesCurrent = false;
    for (MeasurementFunctionModel* next : std::as_const(reader->m_readers)) {
      if (!seen.contains(next))
        stack.push_back(next);
    }
  }
}

void MeasurementFunctionModel::unlinkReferences()
{
  for (const QPointer<MeasurementFunctionModel>& function : std::as_const(m_referenced)) {
    if (function != nullptr)
      function->m_readers.remove(this);
  }
  m_referenced.clear();
}

// What checkDependencies finds, built from the results the referenced
// functions keep from their own last compile: recompiling a chain then costs
// one step per link instead of a walk down the whole chain. The results of a
// referenced function stand for a walk through it while they are current (it
// is valid and no function it reaches has compiled since) and free of
// cycles, which also means it does not reach back to this one; its document
// names then come in the order the walk meets them. Otherwise the walk runs.
void MeasurementFunctionModel::collectDependencies(QStringList& documentNames, bool& circular) const
{
  documentNames.clear();
  circular = false;
  QSet<QString> met;
  auto add = [&](const QString& name) {
    if (!met.contains(name)) {
      met.insert(name);
      documentNames.append(name);
    }
  };
  for (const MeasFuncSymbol& symbol : m_definition.symbols) {
    if (symbol.kind != MeasFuncSymbol::KindFunction) {
      add(symbol.documentName);
      continue;
    }
    const MeasurementFunctionModel* next = linkedFunction(symbol);
    if (next == this) {
      circular = true;
      continue;
    }
    if (next == nullptr || !next->m_definition.valid || !next->m_dependenciesCurrent || next->m_isCircular) {
      checkDependencies(documentNames, circular);
      return;
    }
    for (const QString& name : next->m_documentNames)
      add(name);
  }
}

// The function a reference names. The one bound at compile time is taken
// while it is still listed under that name, which saves a search of the list
// per link; otherwise the list is asked, as the name may now be another's.
MeasurementFunctionModel* MeasurementFunctionModel::linkedFunction(const MeasFuncSymbol& symbol) const
{
  MeasurementFunctionModel* bound = symbol.function.data();
  if (bound != nullptr && bound->m_listed && bound->m_definition.name == symbol.name)
    return bound;
  return m_context != nullptr ? m_context->functionByName(symbol.name) : nullptr;
}

// Whether any of these functions is reached through references (this one
// only through a cycle); ends at the first met.
bool MeasurementFunctionModel::reachesAny(const QSet<const MeasurementFunctionModel*>& targets) const
{
  if (m_context == nullptr)
    return false;
  std::vector<const MeasurementFunctionModel*> stack{this};
  QSet<const MeasurementFunctionModel*> seen{this};
  while (!stack.empty()) {
    const MeasurementFunctionModel* function = stack.back();
    stack.pop_back();
    for (const MeasFuncSymbol& symbol : function->m_definition.symbols) {
      if (symbol.kind != MeasFuncSymbol::KindFunction)
        continue;
      const MeasurementFunctionModel* next = linkedFunction(symbol);
      if (next == nullptr || next == this || seen.contains(next))
        continue;
      if (targets.contains(next))
        return true;
      seen.insert(next);
      stack.push_back(next);
    }
  }
  return false;
}

QList<MeasurementFunctionModel*> MeasurementFunctionModel::referencedFunctions(bool transitive) const
{
  QList<MeasurementFunctionModel*> result;
  if (m_context == nullptr)
    return result;
  QSet<const MeasurementFunctionModel*> listed;
  // Post-order: a function after everything it reads.
  auto visit = [&](MeasurementFunctionModel* first) {
    struct SFrame
    {
      MeasurementFunctionModel* function;
      qsizetype next;
    };
    QSet<QString> path{m_definition.name};
    if (path.contains(first->m_definition.name) || listed.contains(first))
      return;
    path.insert(first->m_definition.name);
    std::vector<SFrame> stack{{first, 0}};
    while (!stack.empty()) {
      SFrame& frame = stack.back();
      const QList<MeasFuncSymbol>& symbols = frame.function->m_definition.symbols;
      if (frame.next == symbols.size()) {
        result.append(frame.function);
        listed.insert(frame.function);
        path.remove(frame.function->m_definition.name);
        stack.pop_back();
        continue;
      }
      const MeasFuncSymbol& symbol = symbols[frame.next++];
      if (symbol.kind != MeasFuncSymbol::KindFunction)
        continue;
      MeasurementFunctionModel* next = linkedFunction(symbol);
      if (next == nullptr || path.contains(next->m_definition.name) || listed.contains(next))
        continue;
      path.insert(next->m_definition.name);
      stack.push_back({next, 0});
    }
  };
  for (const MeasFuncSymbol& symbol : m_definition.symbols) {
    if (symbol.kind != MeasFuncSymbol::KindFunction)
      continue;
    MeasurementFunctionModel* function = linkedFunction(symbol);
    if (function == nullptr)
      continue;
    if (transitive)
      visit(function);
    else if (!listed.contains(function)) {
      result.append(function);
      listed.insert(function);
    }
  }
  return result;
}

QVariantList MeasurementFunctionModel::getReferencedFuncs() const
{
  QVariantList list;
  for (MeasurementFunctionModel* function : referencedFunctions(true))
    list.append(QVariant::fromValue(function));
  return list;
}

QStringList MeasurementFunctionModel::getFunctionDependenciesNames(bool all) const
{
  QStringList names;
  if (m_context == nullptr)
    return names;
  for (MeasurementFunctionModel* function : m_context->functions()) {
    if (function->referencedFunctions(all).contains(const_cast<MeasurementFunctionModel*>(this)))
      names.append(function->name());
  }
  return names;
}

} // namespace qor::ir
