// The requests of the document's filter chain: add, remove, move, swap,
// switch one filter or the whole chain, and change a filter's settings
// where the filter lives. Each changes the chain, runs the filters again
// over the frame already converted and shows the result.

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
  if (m_pendingFilterOperations.fetch_sub(1) == 1)
    Q_EMIT filterStatusChanged(m_lastFilterStatus);
}

void DocumentModelWorker::AnnounceFilterStatus()
{
  const int32_t status = m_pipeline.GetFilterStatus();
  if (status != m_lastFilterStatus) {
    m_lastFilterStatus = status;
    if (m_report != nullptr)
      m_report->FilterStatus(status);
    else
      Q_EMIT filterStatusChanged(status);
  }
}

void DocumentModelWorker::RefreshAfterFilterChange()
{
  if (m_pipeline.IsFrameLoaded()) {
    m_pipeline.RunFilters();
    m_pipeline.ApplyAllRoiObjectParameters();
  }
  RunStagesFromSegmentation();
  const bool picture = ComposeCurrentPicture();
  EmitInfraredStep();
  UpdatePlots();
  double min = 0.0;
  double max = 0.0;
  if (m_pipeline.GetImageRange(min, max))
    Q_EMIT imageRangeUpdated(min, max);
  EmitAllRoiStats();
  if (picture)
    Q_EMIT renderedImage(m_renderedImage);
  EmitObjectParameters();
  m_pipeline.GetLevelAndSpan(min, max);
  Q_EMIT levelAndSpanUpdated(min, max);
  MarkAllTemporalPlotsDirty();
  UpdateCursorValue();
  EmitScale();
  UpdateWorkspaceSettings(m_documentFolder, true);
  const bool active = m_pipeline.IsAnyFilterActive();
  if (active != m_lastFiltersActive) {
    m_lastFiltersActive = active;
    Q_EMIT filtersActiveChanged(active);
  }
  AnnounceFilterStatus();
}

void DocumentModelWorker::AddFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    if (filter)
      m_pipeline.AddFilter(filter);
    RefreshAfterFilterChange();
    FinishFilterOperation();
  });
}

void DocumentModelWorker::RemoveFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    m_pipeline.RemoveFilter(filter);
    RefreshAfterFilterChange();
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilter(std::shared_ptr<ir::IImageFilter> filter, int offset)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, offset] {
    m_pipeline.MoveFilter(filter, offset);
    RefreshAfterFilterChange();
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilterByIndex(int from, int to)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, from, to] {
    m_pipeline.SwapFilters(from, to);
    RefreshAfterFilterChange();
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterActive(std::shared_ptr<ir::IImageFilter> filter, bool active)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, active] {
    if (filter && filter->IsActive() != active) {
      filter->SetActive(active);
      RefreshAfterFilterChange();
    }
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterSettings(delegate apply)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  auto held = std::make_shared<delegate>(std::move(apply));
  Post(kTypeRequest, [this, held] {
    (*held)();
    RefreshAfterFilterChange();
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFiltersEnabled(bool enabled)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, enabled] {
    if (m_pipeline.IsFilterChainEnabled() != enabled) {
      m_pipeline.SetFilterChainEnabled(enabled);
      RefreshAfterFilterChange();
    }
    FinishFilterOperation();
  });
}
