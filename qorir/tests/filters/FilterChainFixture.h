#pragma once

// A document (its worker made through the document's worker factory, see
// DocumentModelFixture.h) whose filter chain model sends its requests
// through a logging stand-in: each request is logged here, in posting order,
// and then either run on the worker's thread over the pipeline's own filter
// chain (a fake of the worker's filter bodies) or handed to the worker's
// real request of the same name. Holding the worker (Gate) keeps them
// waiting in its queue.

#include "core/filter/ImageFilterChain.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/filters/FilterModels.h"
#include "qorir/filters/FilterRequests.h"
#include "qorir/tests/player/DocumentModelFixture.h"

#include <QMutex>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace qor::test {

// Which bodies run the requests.
enum class EChainBodies
{
  Fake,
  Worker,
};

class CChainStandIn final : public ir::IFilterRequests
{
public:
  explicit CChainStandIn(DocumentModelWorker* worker, EChainBodies bodies = EChainBodies::Fake)
    : m_worker(worker), m_real(bodies == EChainBodies::Worker)
  {
  }

  void AddFilter(ir::ImageFilterPtr filter) override
  {
    Log(QStringLiteral("AddFilter ") + Name(filter));
    if (m_real)
      return m_worker->AddFilter(filter);
    OnChain([filter](ir::CImageFilterChain& chain) { chain.AddFilter(filter); });
  }
  void RemoveFilter(ir::ImageFilterPtr filter) override
  {
    Log(QStringLiteral("RemoveFilter ") + Name(filter));
    if (m_real)
      return m_worker->RemoveFilter(filter);
    OnChain([filter](ir::CImageFilterChain& chain) { chain.RemoveFilter(filter); });
  }
  void MoveFilter(ir::ImageFilterPtr filter, int direction) override
  {
    Log(QStringLiteral("MoveFilter %1 %2").arg(Name(filter)).arg(direction));
    if (m_real)
      return m_worker->MoveFilter(filter, direction);
    OnChain([filter, direction](ir::CImageFilterChain& chain) { chain.MoveFilter(filter, direction); });
  }
  // The chain's own form swaps the two positions.
  void MoveFilterByIndex(int fromIndex, int toIndex) override
  {
    Log(QStringLiteral("MoveFilterByIndex %1 %2").arg(fromIndex).arg(toIndex));
    if (m_real)
      return m_worker->MoveFilterByIndex(fromIndex, toIndex);
    OnChain([fromIndex, toIndex](ir::CImageFilterChain& chain) { chain.MoveFilterByIndex(fromIndex, toIndex); });
  }
  void SetFilterActive(ir::ImageFilterPtr filter, bool active) override
  {
    Log(QStringLiteral("SetFilterActive %1 %2").arg(Name(filter)).arg(active));
    if (m_real)
      return m_worker->SetFilterActive(filter, active);
    m_worker->run([filter, active] { filter->SetActive(active); });
  }
  void SetFilterSettings(delegate apply) override
  {
    Log(QStringLiteral("SetFilterSettings"));
    if (m_real)
      return m_worker->SetFilterSettings(std::move(apply));
    auto held = std::make_shared<delegate>(std::move(apply));
    m_worker->run([held] { (*held)(); });
  }
  void SetFiltersEnabled(bool enabled) override
  {
    Log(QStringLiteral("SetFiltersEnabled %1").arg(enabled));
    if (m_real)
      return m_worker->SetFiltersEnabled(enabled);
    OnChain([enabled](ir::CImageFilterChain& chain) { chain.SetEnabled(enabled); });
  }

  // The requests posted since the last call.
  QStringList TakeLog()
  {
    QMutexLocker lock(&m_mutex);
    QStringList log;
    log.swap(m_log);
    return log;
  }

  // The chain's filters in order, read on the worker's thread once every
  // request posted so far has run.
  std::vector<ir::ImageFilterPtr> Chain()
  {
    auto future = m_worker->run([worker = m_worker] {
      std::vector<ir::ImageFilterPtr> filters;
      ir::CImageFilterChain& chain = worker->GetFilterChain();
      for (uint32_t i = 0; i < chain.GetFilterCount(); ++i)
        filters.push_back(chain.GetFilter(i));
      return filters;
    });
    future.waitForFinished();
    return future.result();
  }
  bool ChainEnabled()
  {
    auto future = m_worker->run([worker = m_worker] { return worker->GetFilterChain().IsEnabled(); });
    future.waitForFinished();
    return future.result();
  }

  static QString Name(const ir::ImageFilterPtr& filter)
  {
    return filter ? QString::fromStdString(filter->GetName()) : QStringLiteral("(none)");
  }

private:
  template <class F>
  void OnChain(F body)
  {
    m_worker->run([worker = m_worker, body] { body(worker->GetFilterChain()); });
  }
  void Log(const QString& entry)
  {
    QMutexLocker lock(&m_mutex);
    m_log.append(entry);
  }

  DocumentModelWorker* m_worker;
  bool m_real;
  QMutex m_mutex;
  QStringList m_log;
};

class CChainHarness
{
public:
  explicit CChainHarness(EChainBodies bodies = EChainBodies::Fake)
    : standIn(documents.worker(), bodies), chain(documents.document->filterChain())
  {
    chain->setRequests(&standIn);
  }

  // The filters of the model's list, in order.
  std::vector<ir::ImageFilterPtr> Listed() const
  {
    std::vector<ir::ImageFilterPtr> filters;
    for (QObject* item : chain->filters()->items())
      filters.push_back(qobject_cast<ir::FilterModel*>(item)->filter());
    return filters;
  }
  QStringList ListedNames() const
  {
    QStringList names;
    for (const auto& filter : Listed())
      names.append(CChainStandIn::Name(filter));
    return names;
  }
  ir::FilterModel* At(int index) const { return qobject_cast<ir::FilterModel*>(chain->filters()->at(index)); }

  // A model made by the chain model and attached at the end.
  ir::FilterModel* Add(const char* name)
  {
    ir::FilterModel* model = chain->createFilter(QString::fromLatin1(name));
    chain->addFilter(model);
    return model;
  }

  CDocumentHarness documents;
  CChainStandIn standIn;
  // The document's own chain model.
  ir::FilterChainModel* chain;
};

} // namespace qor::test
