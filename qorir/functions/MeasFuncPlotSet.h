#pragma once

// What a temporal plot of a measurement function is evaluated from: a copy
// of the function and of every function it reads (dependencies first, the
// plotted function last), the documents it reads, and where the plot is
// built. A plot over exactly one document is built on that document's
// worker; over two or more files by the multi-file build, which steps the
// workers of all of them in sync; otherwise (no document, or a live source
// among several) on the interface thread after each evaluation of the
// function (a pending plot). The plot's record (TemporalPlotData) carries
// the set in its function context (qorir/plots/TemporalPlotFuncContext.h).
//
// The set is plain data: the document and function pointers are guarded and
// only the interface thread may follow them; a worker reads the copies.

#include "qorir/functions/MeasFuncDefinition.h"
#include "qorir/plots/PlotData.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace qor::ir {

class MeasurementFunctionModel;

struct MeasFuncSetEntry
{
  QString documentName;
  // Guarded; interface thread only.
  QPointer<QObject> document;
  bool isFile = true;
  // The frame shown at the plot's last point (-1 before the first).
  int64_t lastFrame = -1;
};

struct MeasFuncSet
{
  // Guarded; interface thread only.
  QPointer<MeasurementFunctionModel> root;
  int align = 0;
  // Dependencies first, the plotted function last; each with its effective
  // unit as detected unit and its value when the set was built.
  QList<MeasFuncDefinition> definitions;
  bool circular = false;
  // True when every entry's document is a file (and there is at least one).
  bool allFiles = false;
  bool built = false;
  QList<MeasFuncSetEntry> entries;
  uint64_t pointCounter = 0;
};

using MeasFuncSetPtr = std::shared_ptr<MeasFuncSet>;

enum class EMeasFuncPlotRoute
{
  DocumentWorker, // exactly one document
  MultiFile,      // two or more documents, all files
  Pending,        // no document, or a live source among several
};

EMeasFuncPlotRoute measFuncPlotRoute(const MeasFuncSet& set);

// Evaluates the definitions in order, each function reference reading the
// value of the set's first definition of that name (the symbol values of
// the other kinds must be in the tables already). A definition whose
// program fails keeps its previous value. Returns the plotted (last)
// definition's value; nothing for an empty set.
MeasFuncValue evaluateFunctionSet(MeasFuncSet& set);

class CWorkerLink;

// The requests by which the function list hands function plots to the
// document workers; the root model posts them as worker requests. Only
// builds fill the plot of a file: a worker samples a function plot frame by
// frame only while its document is a live source.
class IMeasFuncPlotRequests
{
public:
  virtual ~IMeasFuncPlotRequests() = default;
  // The worker of the one document the function reads lists the plot.
  virtual void addToWorker(QObject* document, const TemporalPlotDataPtr& plot) = 0;
  virtual void removeFromWorker(QObject* document, const TemporalPlotDataPtr& plot) = 0;
  // Builds the plot over the recording.
  virtual void buildOnWorker(QObject* document, const TemporalPlotDataPtr& plot) = 0;
  // Builds the plot over all its recordings, started through the first one's
  // worker.
  virtual void buildMultiFile(QObject* firstDocument, const TemporalPlotDataPtr& plot) = 0;
  // The handle of the document's worker that builds over several documents
  // post through; null when the document has none.
  virtual std::shared_ptr<CWorkerLink> workerLink(QObject* document) const
  {
    (void)document;
    return {};
  }
};

} // namespace qor::ir

