#pragma once

// A document whose worker, made through the document's worker factory,
// logs the event type of every request it runs before running it. Reports
// are replayed by emitting the worker's signals from the test thread; Drain
// waits until every request posted so far has run.

#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QSemaphore>
#include <QTest>

#include <memory>
#include <vector>

namespace qor::test {

class CRecordingWorker : public DocumentModelWorker
{
public:
  bool event(QEvent* e) override
  {
    if (qor::ir::IsInvokeEventType(e->type())) {
      QMutexLocker lock(&m_mutex);
      m_types.push_back(int(e->type()));
    }
    return DocumentModelWorker::event(e);
  }

  std::vector<int> Types() const
  {
    QMutexLocker lock(&m_mutex);
    return m_types;
  }
  void Clear()
  {
    QMutexLocker lock(&m_mutex);
    m_types.clear();
  }

private:
  mutable QMutex m_mutex;
  std::vector<int> m_types;
};

// Blocks the worker until the gate is released: requests posted meanwhile
// wait in its queue.
inline std::shared_ptr<QSemaphore> HoldWorker(DocumentModelWorker* worker)
{
  auto gate = std::make_shared<QSemaphore>(0);
  auto entered = std::make_shared<QSemaphore>(0);
  worker->run([gate, entered] {
    entered->release();
    gate->acquire();
  });
  entered->acquire();
  return gate;
}

class CDocumentHarness
{
public:
  explicit CDocumentHarness(qor::ir::PaletteListModel* palettes = nullptr, bool recording = true)
  {
    auto factory = [this]() -> DocumentModelWorker* {
      recorder = new CRecordingWorker();
      return recorder;
    };
    document = std::make_unique<qor::ir::DocumentModel>(nullptr, palettes,
                                                        recording ? qor::ir::DocumentModel::WorkerFactory(factory)
                                                                  : qor::ir::DocumentModel::WorkerFactory());
    QObject::connect(document.get(), &qor::ir::DocumentModel::syncTokenOut, document.get(),
                     [this](qulonglong t) { m_lastToken = t; });
  }

  // Waits for every request posted so far and the follow-ups they posted: a
  // follow-up can land behind the first token (its request ran after the
  // token was queued), never behind a second one queued once the first
  // came back.
  bool Drain(int timeoutMs = 10000)
  {
    return SyncOnce(timeoutMs) && SyncOnce(timeoutMs);
  }

  // Waits for the requests posted so far, not for what they post in turn.
  bool SyncOnce(int timeoutMs = 10000)
  {
    const qulonglong token = ++m_token;
    document->syncTokenIn(token);
    return QTest::qWaitFor([&] { return m_lastToken == token; }, timeoutMs);
  }

  // The event types of the requests run since the last call, without the
  // sync's own.
  std::vector<int> Posted()
  {
    EXPECT_TRUE(SyncOnce());
    std::vector<int> types = recorder->Types();
    recorder->Clear();
    if (!types.empty())
      types.pop_back();
    return types;
  }

  std::shared_ptr<QSemaphore> Gate() { return HoldWorker(document->worker()); }

  DocumentModelWorker* worker() const { return document->worker(); }
  qor::ir::FilePlayerModel* player() const { return document->filePlayer(); }

  CRecordingWorker* recorder = nullptr;
  std::unique_ptr<qor::ir::DocumentModel> document;

private:
  qulonglong m_token = 5000;
  qulonglong m_lastToken = 0;
};

// Names of watched signals, in the order they are emitted.
class CSignalOrder : public QObject
{
public:
  template <class T, class Signal>
  void Watch(T* source, Signal signal, const char* name)
  {
    QObject::connect(
        source, signal, this, [this, name] { order.append(QLatin1String(name)); }, Qt::DirectConnection);
  }
  QStringList order;
};

} // namespace qor::test
