#pragma once

// What a temporal plot of a measurement function is evaluated from: a copy
// of the function and of every function it reads (dependencies first, the
// plotted function last), the documents it reads, and where the plot is
// built. A plot over exactly one document is built on that document's
// worker; over two or more files by the multi-file build; otherwise (no
// document, or a live source among several) on the interface thread after
// each evaluation of the function (a pending plot).
//
// The set is plain data: the document and function pointers are guarded and
// only the interface thread may follow them; a worker reads the copies.

#include "qorir/functions/MeasFuncDefinition.h"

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

// One point of a function plot.
struct MeasFuncPlotPoint
{
  float value = 0.0f;
  uint64_t counter = 0;
  // Microseconds since the plot's first point.
  int64_t elapsedUs = 0;
};

// The function share of a temporal plot's data: its set, whether the
// multi-file build makes it, and the points the interface thread adds to a
// pending plot.
struct MeasFuncPlotData
{
  MeasFuncSetPtr set;
  bool multiFile = false;
  QList<MeasFuncPlotPoint> points;
  QDateTime start;
};

using MeasFuncPlotDataPtr = std::shared_ptr<MeasFuncPlotData>;

// The requests by which the function list hands function plots to the
// document workers; the document model posts them as worker requests.
class IMeasFuncPlotRequests
{
public:
  virtual ~IMeasFuncPlotRequests() = default;
  // The worker evaluates the plot for every frame it processes.
  virtual void addToWorker(QObject* document, const MeasFuncPlotDataPtr& plot) = 0;
  virtual void removeFromWorker(QObject* document, const MeasFuncPlotDataPtr& plot) = 0;
  // Builds the plot over the recording.
  virtual void buildOnWorker(QObject* document, const MeasFuncPlotDataPtr& plot) = 0;
  // Builds the plot over all its recordings, on the first one's worker.
  virtual void buildMultiFile(QObject* firstDocument, const MeasFuncPlotDataPtr& plot) = 0;
};

} // namespace qor::ir

Q_DECLARE_METATYPE(qor::ir::MeasFuncPlotDataPtr)
