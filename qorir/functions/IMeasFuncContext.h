#pragma once

// What measurement functions need from the documents and from the function
// list they live in. The function list implements it over the open documents
// on the interface thread (compile, dependency flags, connections and the
// values of the current frame); a document worker implements `resolve` over
// the frame it is processing. The document-facing operations take the
// document, ROI and child models as plain QObjects: the function model only
// looks them up, compares them and connects to their change signals by name.

#include "qorir/functions/MeasFuncSymbol.h"
#include "qorir/functions/MeasFuncValue.h"
#include "qorir/functions/StandardUnits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

namespace qor::ir {

class MeasurementFunctionModel;

class IMeasFuncContext
{
public:
  virtual ~IMeasFuncContext() = default;

  // Writes the current value of the symbol into its slot; false when the
  // value cannot be supplied now (MeasFuncResolution.h has the rules).
  virtual bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) = 0;

  // Binding, interface thread only.
  virtual MeasurementFunctionModel* functionByName(const QString& name) const = 0;
  // The document whose module name is exactly this; null when none.
  virtual QObject* documentByName(const QString& moduleName) const = 0;
  virtual QUuid documentIdentity(const QObject* document) const = 0;
  // The standard unit of the document's current values (toStandardUnit).
  virtual StandardUnit documentUnit(const QObject* document) const = 0;
  // The ROI of the document's list named exactly so; null when none.
  virtual QObject* roiByName(const QObject* document, const QString& name) const = 0;
  // Whether the document's frame information lists the key, with the
  // entry's type text and unit text.
  virtual bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const = 0;

  // The function list in its order; empty for a context without one.
  virtual QList<MeasurementFunctionModel*> functions() const { return {}; }
  // False when a function other than `function` has exactly that name.
  virtual bool canRenameFunc(const MeasurementFunctionModel* function, const QString& name) const;
  // A function became boolean or stopped being boolean, or a boolean one was
  // renamed: the list rebuilds its names of boolean functions.
  virtual void booleanFunctionsChanged() {}
  // A function evaluated successfully: the list refreshes the plots it
  // updates itself.
  virtual void functionEvaluated(MeasurementFunctionModel* function) { (void)function; }
  // False for a live source, true for a file.
  virtual bool documentIsFile(const QObject* document) const
  {
    (void)document;
    return true;
  }
  // The document's child models whose change signals a function follows
  // (by name: "updated"; the eight parameter signals; "roisChanged").
  virtual QObject* frameInfoModel(const QObject* document) const
  {
    (void)document;
    return nullptr;
  }
  virtual QObject* objectParametersModel(const QObject* document) const
  {
    (void)document;
    return nullptr;
  }
  virtual QObject* roiListModel(const QObject* document) const
  {
    (void)document;
    return nullptr;
  }
};

} // namespace qor::ir
