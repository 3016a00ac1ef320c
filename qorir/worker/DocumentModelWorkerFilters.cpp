// The request methods of the document's filter chain.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

using namespace qor;

// ---- Filters ----
//
// Every filter request counts itself in on the calling thread and out on the
// worker thread; the first in tells the views the chain is busy, the last out
// tells them the chain's status.

namespace {

template <class Worker, class Counter>
void CountFilterOperationIn(Worker* worker, Counter& count)
{
  if (count.fetch_add(1) == 0)
    Q_EMIT worker->filterStatusChanged(1);
}

} // namespace

void DocumentModelWorker::FinishFilterOperation()
{
  if (m_pendingFilterOperations.fetch_sub(1) == 1) {
    m_lastFilterStatus = m_pipeline.GetFilterStatus();
    Q_EMIT filterStatusChanged(m_lastFilterStatus);
  }
}

void DocumentModelWorker::AddFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    (void)filter;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::RemoveFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    (void)filter;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilter(std::shared_ptr<ir::IImageFilter> filter, int offset)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, offset] {
    (void)filter;
    (void)offset;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilterByIndex(int from, int to)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, from, to] {
    (void)from;
    (void)to;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterActive(std::shared_ptr<ir::IImageFilter> filter, bool active)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, active] {
    (void)filter;
    (void)active;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterSettings(delegate apply)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  auto held = std::make_shared<delegate>(std::move(apply));
  Post(kTypeRequest, [this, held] {
    (void)held;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFiltersEnabled(bool enabled)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, enabled] {
    (void)enabled;
    FinishFilterOperation();
  });
}
