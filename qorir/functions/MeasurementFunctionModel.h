#pragma once

// One measurement function: a name, a colour, an expression and an optional
// unit override, with its compiled program and its current value. It
// recompiles when its expression changes, knows whether it is valid,
// boolean, circular, constant, single- or multi-document and file-only, and
// follows the objects its expression reads: a change of a value makes its
// own value stale (evaluated again when read), the loss of a ROI, document or
// function makes it invalid, and a change of what it binds to recompiles it.
//
// Interface thread only. Recompiles that one change sets off in other
// functions (through their dependency and unit signals) run once per
// function, dependencies first, before the change returns; recompiles that
// signals from outside request (a document's unit or ROI list, an override
// unit) are gathered and run the same way at the next turn of the event
// loop. So a layered graph of functions does not recompile exponentially
// often, and references in a cycle end.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncDefinition.h"
#include "qorir/functions/StandardUnits.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

namespace qor::ir {

class MeasurementFunctionModel : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(QString expression READ expression WRITE setExpression NOTIFY expressionChanged)
  Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY hasValueChanged)
  Q_PROPERTY(QString value READ value NOTIFY valueChanged)
  Q_PROPERTY(bool boolValue READ boolValue NOTIFY valueChanged)
  Q_PROPERTY(double doubleValue READ doubleValue NOTIFY valueChanged)
  Q_PROPERTY(bool isBoolean READ isBoolean NOTIFY isBooleanChanged)
  Q_PROPERTY(bool isCircular READ isCircular NOTIFY isCircularChanged)
  Q_PROPERTY(bool isConstant READ isConstant NOTIFY isConstantChanged)
  Q_PROPERTY(bool isMultiDocument READ isMultiDocument NOTIFY isMultiDocumentChanged)
  Q_PROPERTY(bool isSingleDocument READ isSingleDocument NOTIFY isSingleDocumentChanged)
  Q_PROPERTY(bool isFile READ isFile NOTIFY isFileChanged)
  Q_PROPERTY(qor::ir::Enums::StandardUnit unit READ unit NOTIFY unitChanged)
  Q_PROPERTY(QString unitString READ unitString NOTIFY unitChanged)
  Q_PROPERTY(
      qor::ir::Enums::StandardUnit overrideUnit READ overrideUnit WRITE setOverrideUnit NOTIFY overrideUnitChanged)
  Q_PROPERTY(qor::ir::Enums::StandardUnit detectedUnit READ detectedUnit NOTIFY detectedUnitChanged)
  Q_PROPERTY(bool unitOverridden READ unitOverridden NOTIFY overrideUnitChanged)

public:
  // The context (normally the function list, also the parent) is not owned
  // and must outlive the function.
  explicit MeasurementFunctionModel(IMeasFuncContext* context, QObject* parent = nullptr);
  ~MeasurementFunctionModel() override;

  QString name() const { return m_definition.name; }
  QColor color() const { return m_definition.color; }
  QString expression() const { return m_definition.expression; }
  bool valid() const { return m_definition.valid; }
  // These four evaluate first when the value is stale.
  bool hasValue();
  // A number in general format with 6 significant digits, "True"/"False",
  // or "Undefined".
  QString value();
  bool boolValue();
  double doubleValue();
  bool isBoolean() const { return m_definition.isBoolean; }
  bool isCircular() const { return m_isCircular; }
  bool isConstant() const { return m_isConstant; }
  bool isMultiDocument() const { return m_isMultiDocument; }
  bool isSingleDocument() const { return !m_isConstant && !m_isMultiDocument; }
  bool isFile() const { return m_isFile; }
  StandardUnit unit() const
  {
    return m_overrideUnit != StandardUnit::Error ? m_overrideUnit : m_definition.detectedUnit;
  }
  QString unitString() const { return unitSymbolText(unit()); }
  StandardUnit overrideUnit() const { return m_overrideUnit; }
  StandardUnit detectedUnit() const { return m_definition.detectedUnit; }
  bool unitOverridden() const { return m_overrideUnit != StandardUnit::Error; }

  void setName(const QString& name);
  void setColor(const QColor& color);
  void setExpression(const QString& expression);
  void setOverrideUnit(qor::ir::Enums::StandardUnit unit);

  // The plain record (for copies handed to a document worker).
  const MeasFuncDefinition& definition() const { return m_definition; }
  bool isStale() const { return m_dirty; }
  // The value another function reads through a reference: a stale value is
  // evaluated first, unless this function is already being evaluated (a
  // cycle), which gives the value it holds.
  MeasFuncValue referenceValue();

  // Resolves every symbol through the context and runs the program; false
  // for an invalid function (value unchanged) or when a symbol cannot be
  // supplied or the program fails (value cleared).
  Q_INVOKABLE bool evaluate();
  // Every function reached through references, each once, each after the
  // functions it uses; never this one.
  Q_INVOKABLE QVariantList getReferencedFuncs() const;
  // The names of the functions of the list that use this one, directly or
  // (with `all`) through other functions.
  Q_INVOKABLE QStringList getFunctionDependenciesNames(bool all = true) const;

  // The walk over function references by name: the document names used
  // (each once, in the order met) and whether a cycle was met anywhere. False
  // when a referenced name has no function (the names so far stand).
  bool checkDependencies(QStringList& documentNames, bool& circular) const;

public Q_SLOTS:
  void recompile();
  // Marks the value stale (announcing a change without evaluating).
  void update();
  void invalidate();
  void roiRemoved(QObject* roi);
  void funcRemoved(qor::ir::MeasurementFunctionModel* func);
  void documentClosed(QObject* document);

Q_SIGNALS:
  void nameChanged();
  void colorChanged();
  void expressionChanged();
  void validChanged();
  void hasValueChanged();
  void valueChanged();
  void isBooleanChanged();
  void isCircularChanged();
  void isConstantChanged();
  void isMultiDocumentChanged();
  void isSingleDocumentChanged();
  void isFileChanged();
  void unitChanged();
  void overrideUnitChanged();
  void detectedUnitChanged();
  void dependenciesChanged();
  void removed(qor::ir::MeasurementFunctionModel* func);
  void dirtyPlots();
  void invalidated();

private Q_SLOTS:
  // Targets of the connections to objects this function reads.
  void requestRecompile();
  void onDocumentClosed();
  void onRoiRemoved();

private:
  friend class MeasFuncRecompileBatch;

  void recompileNow();
  void clearValue();
  void evaluateStaleReferences();
  void announceStale();
  void connectByName(QObject* sender, const char* signal, const char* method);
  QList<MeasurementFunctionModel*> referencedFunctions(bool transitive) const;
  void linkReferences();
  void unlinkReferences();
  void collectDependencies(QStringList& documentNames, bool& circular) const;
  MeasurementFunctionModel* linkedFunction(const MeasFuncSymbol& symbol) const;
  bool reachesAny(const QSet<const MeasurementFunctionModel*>& targets) const;

  IMeasFuncContext* m_context;
  MeasFuncDefinition m_definition;
  QList<QMetaObject::Connection> m_connections;
  bool m_dirty = false;
  bool m_evaluating = false;
  bool m_recompilePosted = false;
  bool m_listed = true;
  // The document names the last valid compile found through references, and
  // whether they still hold.
  QStringList m_documentNames;
  bool m_dependenciesCurrent = false;
  // The functions whose symbols bind this one, and those this one's bind.
  QSet<MeasurementFunctionModel*> m_readers;
  QList<QPointer<MeasurementFunctionModel>> m_referenced;
  QList<std::pair<const MeasurementFunctionModel*, QString>> m_links;
  bool m_isCircular = false;
  bool m_isConstant = false;
  bool m_isMultiDocument = false;
  bool m_isFile = false;
  StandardUnit m_overrideUnit = StandardUnit::Error;
};

} // namespace qor::ir
