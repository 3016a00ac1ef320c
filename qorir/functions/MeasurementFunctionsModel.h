#pragma once

// The application's one list of measurement functions, owned by the root
// model. It creates, finds, names and removes functions, keeps the names of
// the boolean functions, recompiles the invalid functions when the
// documents, ROIs, frame-information entries or names they need may have
// appeared, tells the symbol tree when the set of usable symbols may have
// changed, and validates expressions for the editor. It is the evaluation
// context of its functions on the interface thread, over the open documents
// that an IMeasFuncDocuments gives.
//
// Signals from documents, ROIs and functions that ask for a re-resolution
// (a ROI inserted or renamed, a document or function renamed, new
// frame-information names) are gathered into one run at the next turn of the
// event loop, so a burst of them recompiles each invalid function once.
//
// Interface thread only.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/IMeasFuncDocuments.h"
#include "qorir/functions/MeasFuncPlotSet.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/plots/PlotData.h"
#include "qorir/functions/StandardUnits.h"

#include "qorui/lists/ObjectListModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class MeasurementFunctionsModel : public QObject, public IMeasFuncContext
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ObjectListModel* funcs READ funcs CONSTANT)
  Q_PROPERTY(QStringList boolFuncNames READ boolFuncNames NOTIFY boolFuncNamesChanged)

public:
  // The documents are read through `documents` (not owned; may be null: no
  // documents), normally the root model, which is also the parent.
  explicit MeasurementFunctionsModel(IMeasFuncDocuments* documents = nullptr, QObject* parent = nullptr);
  ~MeasurementFunctionsModel() override;

  // Functions made while one of these lives recompile the invalid functions
  // and rebuild the boolean names once, when the last one ends, not once
  // each: many functions made at once that name what is not there would
  // otherwise compile each other's expressions once per function made.
  class CCreationBatch
  {
  public:
    explicit CCreationBatch(MeasurementFunctionsModel& list) : m_list(list) { ++m_list.m_creationBatches; }
    ~CCreationBatch();
    CCreationBatch(const CCreationBatch&) = delete;
    CCreationBatch& operator=(const CCreationBatch&) = delete;

  private:
    MeasurementFunctionsModel& m_list;
  };

  ObjectListModel* funcs() const { return m_funcs; }
  QStringList boolFuncNames() const { return m_boolFuncNames; }
  IMeasFuncDocuments* documentSource() const { return m_documents; }
  QList<MeasurementFunctionModel*> functions() const override;

  // Null when a function of exactly that name exists. Otherwise the new
  // function gets the name, colour, override unit and (when not empty) the
  // expression through its setters, is appended, has its renames followed,
  // and then the invalid functions are recompiled and the boolean names
  // rebuilt (within a creation batch: once, when the batch ends).
  Q_INVOKABLE qor::ir::MeasurementFunctionModel* createFunction(const QString& name, const QColor& color,
                                                                const QString& expression,
                                                                qor::ir::Enums::StandardUnit overrideUnit);
  // The first function whose name is exactly this; null when none.
  Q_INVOKABLE qor::ir::MeasurementFunctionModel* getByName(const QString& name) const;
  // The first "Function %1" (n = 1, 2, ...) that no function has.
  Q_INVOKABLE QString newName() const;
  // Whether the whole text binds now as one symbol reference (nothing is
  // added anywhere).
  Q_INVOKABLE bool isValidSymbolName(const QString& name);
  // Does nothing for a function that is not in the list.
  Q_INVOKABLE void removeFunction(qor::ir::MeasurementFunctionModel* func);
  Q_INVOKABLE void removeAllFunctions();
  Q_INVOKABLE bool canRenameFunc(qor::ir::MeasurementFunctionModel* func, const QString& name) const;
  // Whether the text compiles now, every symbol has a value now and the
  // program runs. Never changes or evaluates a function of the list.
  Q_INVOKABLE bool expressionValid(const QString& expression);
  // "valid" as expressionValid, "isBoolean" and "unit" as the compile found
  // them (false and None when it did not compile).
  Q_INVOKABLE QVariantMap validateExpression(const QString& expression);

  // Installs the reactions to a document the root model made (once per
  // document), then recompiles the invalid functions.
  void watchDocument(QObject* document);
  // Clears and refills the boolean names in list order, then announces them.
  void rebuildBoolFuncNames();

  // Temporal plots of functions. The requests go to the document workers
  // through `requests` (not owned; may be null: nothing is posted).
  void setPlotRequests(IMeasFuncPlotRequests* requests) { m_plotRequests = requests; }
  // A copy of the function and of all it reads, dependencies first, with
  // the documents they read.
  MeasFuncSetPtr buildFunctionSet(MeasurementFunctionModel* function, int align) const;
  // The function context of a plot: the set, one entry per document read
  // with its worker and the context that reads its values there.
  std::shared_ptr<TemporalPlotFuncContext> makeFuncContext(MeasurementFunctionModel* function, int align) const;
  // A new plot record of the function (statistic mean, no ROI), handed to
  // where it is built: the one document's worker lists it; over several
  // files it is marked multi-file; otherwise it is a pending plot here.
  TemporalPlotDataPtr createTemporalPlotData(MeasurementFunctionModel* function, int align);
  // For a valid function: the plot is withdrawn, any build of it cancelled,
  // a new context swapped in under the record's mutex (a worker keeps the
  // one it holds) and the plot handed over again.
  void rebuildTemporalPlot(const TemporalPlotDataPtr& plot, MeasurementFunctionModel* function, int align);
  // One document: a build on its worker; several files: the build that
  // steps their workers in sync (unless one of the plot runs); pending
  // plots grow with the evaluations.
  void buildTemporalPlot(const TemporalPlotDataPtr& plot);
  void removeTemporalPlotData(const TemporalPlotDataPtr& plot);
  // After a successful evaluation of the function: its pending plots read
  // the documents' current values through this list and get a sample (a new
  // one when every playing document moved on, else the last one replaced).
  void updatePendingPlots(MeasurementFunctionModel* function);
  QList<TemporalPlotDataPtr> pendingPlots() const { return m_pendingPlots; }
  // The builds over several files that have not reported their end.
  QList<TemporalPlotDataPtr> runningMultiFileBuilds() const { return m_runningMultiFile; }

  // IMeasFuncContext over the open documents and this list.
  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override;
  MeasurementFunctionModel* functionByName(const QString& name) const override { return getByName(name); }
  QObject* documentByName(const QString& moduleName) const override;
  QUuid documentIdentity(const QObject* document) const override;
  StandardUnit documentUnit(const QObject* document) const override;
  QObject* roiByName(const QObject* document, const QString& name) const override;
  bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const override;
  bool canRenameFunc(const MeasurementFunctionModel* function, const QString& name) const override;
  void booleanFunctionsChanged() override { rebuildBoolFuncNames(); }
  void functionEvaluated(MeasurementFunctionModel* function) override { updatePendingPlots(function); }
  bool documentIsFile(const QObject* document) const override;
  QObject* frameInfoModel(const QObject* document) const override;
  QObject* objectParametersModel(const QObject* document) const override;
  QObject* roiListModel(const QObject* document) const override;

public Q_SLOTS:
  // Recompiles every invalid function in list order, then announces that
  // the usable names may have changed.
  void reResolveMissingSymbols();

Q_SIGNALS:
  // Passed on by the documents from their workers, and for pending plots
  // after each new or replaced sample.
  void temporalPlotUpdated(TemporalPlotDataPtr data);
  void temporalPlotDirty(TemporalPlotDataPtr data);
  void temporalPlotBuilt(TemporalPlotDataPtr data, bool success);
  void boolFuncNamesChanged();
  void availableVariableNamesChanged();

private Q_SLOTS:
  // Gathers re-resolution requests into one run at the next event-loop turn.
  void requestReResolve();
  void announceVariableNames();
  void onRoiRowsInserted(const QModelIndex& parent, int first, int last);
  // A document closed: the builds over several files that read it can no
  // longer end by themselves and end here.
  void onDocumentClosed();

private:
  bool connectByName(QObject* sender, const char* signal, const char* method);
  bool addFunctionWithDependencies(MeasFuncSet& set, const QString& name, QStringList& visiting) const;
  void routePlot(const TemporalPlotDataPtr& plot);
  void withdrawPlot(const TemporalPlotDataPtr& plot);
  // The ROI list's rows (its item model) of a document.
  QAbstractItemModel* roiRows(const QObject* document) const;

  IMeasFuncDocuments* m_documents;
  ObjectListModel* m_funcs;
  QStringList m_boolFuncNames;
  QList<QPointer<QObject>> m_watched;
  IMeasFuncPlotRequests* m_plotRequests = nullptr;
  QList<TemporalPlotDataPtr> m_pendingPlots;
  QList<TemporalPlotDataPtr> m_runningMultiFile;
  bool m_reResolvePosted = false;
  int m_creationBatches = 0;
  bool m_createdInBatch = false;
};

} // namespace qor::ir
