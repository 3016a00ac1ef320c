#pragma once

// Waiting on the interface thread for a document's worker in the benchmarks
// that run plot modules over a real document.

#include "qorir/player/DocumentModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>

// Runs the interface thread's loop until cond holds or the time is up.
template <class Cond>
bool RunFor(int milliseconds, Cond cond)
{
  QElapsedTimer timer;
  timer.start();
  while (!cond()) {
    if (timer.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Runs the interface thread's loop until cond holds (or 60 s passed).
template <class Cond>
bool RunUntil(Cond cond)
{
  return RunFor(60000, cond);
}

// Returns once the worker has handled every request posted before the call.
inline void Settle(qor::ir::DocumentModel* doc)
{
  static qulonglong token = 1;
  const qulonglong want = ++token;
  qulonglong got = 0;
  const auto c = QObject::connect(doc, &qor::ir::DocumentModel::syncTokenOut, doc, [&](qulonglong t) { got = t; });
  doc->syncTokenIn(want);
  RunUntil([&] { return got == want; });
  QObject::disconnect(c);
  QCoreApplication::processEvents();
}
