#pragma once

// The measurement-function part of a temporal plot record: the compiled
// function with everything it reads (a copy, dependencies first), one entry
// per document it reads with that document's worker and the context that
// reads its values there, and the state of a build that steps the workers of
// several documents in sync.
//
// Made complete on the interface thread before the record is handed to any
// worker; afterwards the documents of the entries are read on the interface
// thread only, and the build state, the entries' flags and times and the
// set's value slots are written only under the record's mutex (a
// single-document build, which only its own worker runs, works on its
// context between its appends). A rebuild of the function makes a new
// context and swaps it in under the mutex, never changing one a worker may
// hold.

#include "qorir/functions/MeasFuncPlotSet.h"
#include "qorir/functions/WorkerMeasFuncContext.h"
#include "qorir/worker/WorkerLink.h"

#ifndef Q_MOC_RUN
#include "core/base/DateTime.h"
#include "core/roi/Roi.h"
#endif

#include <QList>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

struct TemporalPlotFuncEntry
{
  // The document; interface thread only.
  QPointer<QObject> document;
  // Its worker, reachable while it lives.
  std::shared_ptr<qor::ir::CWorkerLink> worker;
  // The entry's worker read and processed its frame in the last step.
  bool processed = true;
  // The document has no further frame (or none at all).
  bool atEnd = false;
  // The entry's worker has finished the current phase.
  bool done = false;
  // The ROIs of the document that the function reads.
  std::vector<std::shared_ptr<qor::reduce::SRoi>> rois;
  std::shared_ptr<qor::ir::WorkerMeasFuncContext> context;
  // The frame at which the entry's next step starts, and the preset
  // selector of the document when the build started, kept to its end.
  uint32_t frame = 0;
  int8_t presetSelector = -1;
  qor::CDateTime firstTime;
  qor::CDateTime lastTime;
  qor::CDateTime nextTime;

  // Whether this entry is the one of the worker with that identity.
  bool IsOf(const void* workerIdentity) const { return worker && worker->Identity() == workerIdentity; }
};

struct TemporalPlotFuncContext
{
  // How a function over several documents lines them up (the plot item's
  // EALIGN codes).
  enum EAlign : int32_t
  {
    AlignFrame = 0,
    AlignRelativeTime = 1,
    AlignAbsoluteTime = 2,
  };

  // The function (last) and all it reads, with the documents in the order
  // of `entries`.
  qor::ir::MeasFuncSet set;
  std::vector<TemporalPlotFuncEntry> entries;
  // Every document read is a file (and there is at least one).
  bool allFiles = false;
  // The function compiled when the context was made.
  bool valid = false;
  int32_t align = AlignRelativeTime;
  // Samples appended by a build over several documents: their frame numbers.
  uint64_t stepCount = 0;
  // The target time of the current step of such a build.
  qor::CDateTime targetTime;
  // The build over several documents has ended and was reported; whoever
  // sets it (under the record's mutex) reports the end, nobody after.
  bool buildEnded = false;

  TemporalPlotFuncContext() = default;
  // The entries' contexts point into `set`: a context is never copied.
  TemporalPlotFuncContext(const TemporalPlotFuncContext&) = delete;
  TemporalPlotFuncContext& operator=(const TemporalPlotFuncContext&) = delete;

  // The entry of the worker with that identity; null when the function
  // reads nothing of its document.
  TemporalPlotFuncEntry* EntryOf(const void* workerIdentity)
  {
    for (TemporalPlotFuncEntry& entry : entries) {
      if (entry.IsOf(workerIdentity))
        return &entry;
    }
    return nullptr;
  }
};
