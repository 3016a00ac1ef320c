/*
 * Keeps a list of filter models in step with the filter chain run by a document's worker. An edit
 * from the interface changes the list, refreshes the models' move flags where positions shift, and
 * posts the matching request through m_requests. Reports from the worker arrive as signals and
 * update the same state without posting anything, so a change the worker made is not sent back to
 * it. List edits and requests must keep the same order, because some requests name filters by
 * index.
 */
#include "qorir/filters/FilterChainModel.h"

#include "qorir/filters/FilterModels.h"
#include "qorir/player/DocumentModel.h"

#include <QJSEngine>

#include <string>
#include <vector>

namespace qor::ir {

namespace {

// The document worker's filter requests.
class CWorkerFilterRequests final : public IFilterRequests
{
public:
  explicit CWorkerFilterRequests(DocumentModelWorker* worker) : m_worker(worker) {}

  void AddFilter(ImageFilterPtr filter) override { m_worker->AddFilter(std::move(filter)); }
  void RemoveFilter(ImageFilterPtr filter) override { m_worker->RemoveFilter(std::move(filter)); }
  void MoveFilter(ImageFilterPtr filter, int direction) override { m_worker->MoveFilter(std::move(filter), direction); }
  void MoveFilterByIndex(int fromIndex, int toIndex) override { m_worker->MoveFilterByIndex(fromIndex, toIndex); }
  void SetFilterActive(ImageFilterPtr filter, bool active) override
  {
    m_worker->SetFilterActive(std::move(filter), active);
  }
  void SetFilterSettings(delegate apply) override { m_worker->SetFilterSettings(std::move(apply)); }
  void SetFiltersEnabled(bool enabled) override { m_worker->SetFiltersEnabled(enabled); }

private:
  DocumentModelWorker* m_worker;
};

} // namespace

// m_requests is initialised from m_workerRequests, which works because the header declares the
// owning pointer first.
FilterChainModel::FilterChainModel(DocumentModel* document)
  : QObject(document), m_workerRequests(std::make_unique<CWorkerFilterRequests>(document->worker())),
    m_requests(m_workerRequests.get())
{
  DocumentModelWorker* worker = document->worker();
  // With the default connection type, a signal emitted on the worker's thread is queued and its
  // slot runs on this object's thread, so the slots can change the list without a lock.
  connect(worker, &DocumentModelWorker::initFilterChain, this, &FilterChainModel::initFilterChainWorker);
  connect(worker, &DocumentModelWorker::filtersActiveChanged, this, &FilterChainModel::filtersActiveChangedWorker);

  std::vector<std::string> names;
  GetImageFilterNames(names);
  for (const std::string& name : names)
    m_filterNames.append(QString::fromStdString(name));
  Q_EMIT filterNamesChanged();

  // The list is a member, not a separate heap object, so the script engine's garbage collector
  // must not delete it.
  QJSEngine::setObjectOwnership(&m_filters, QJSEngine::CppOwnership);
}

FilterChainModel::~FilterChainModel() = default;

void FilterChainModel::setRequests(IFilterRequests* requests)
{
  // Null switches back to the worker's own requests, so m_requests is not null after construction.
  m_requests = requests != nullptr ? requests : m_workerRequests.get();
}

FilterModel* FilterChainModel::modelAt(int index) const
{
  return qobject_cast<FilterModel*>(m_filters.at(index));
}

void FilterChainModel::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
  m_requests->SetFiltersEnabled(enabled);
}

// The model is returned without a parent, so the script engine owns it until addFilter gives it
// one.
FilterModel* FilterChainModel::createFilter(const QString& name) const
{
  const ImageFilterPtr filter = CreateImageFilter(name.toStdString().c_str());
  return filter ? MakeFilterModel(filter) : nullptr;
}

FilterModel* FilterChainModel::createFilterByIndex(int index) const
{
  if (index < 0 || index >= m_filterNames.size())
    return nullptr;
  return createFilter(m_filterNames[index]);
}

void FilterChainModel::updateMoveFlags()
{
  const int count = m_filters.size();
  // With three models the flags become (false, true), (true, true) and (true, false); a lone model
  // gets false for both.
  for (int i = 0; i < count; ++i) {
    if (FilterModel* model = modelAt(i))
      model->setMoveFlags(i > 0, i < count - 1);
  }
}

void FilterChainModel::updateAtLeastOneActive()
{
  bool any = false;
  for (int i = 0; i < m_filters.size() && !any; ++i) {
    FilterModel* model = modelAt(i);
    any = model != nullptr && model->active();
  }
  m_atLeastOneActive = any;
  Q_EMIT atLeastOneFilterInChainIsActiveChanged();
}

void FilterChainModel::addFilter(FilterModel* model)
{
  if (model == nullptr || !model->isDetached())
    return;
  // Parent first: from here on the view engine no longer owns the model.
  model->setParent(this);
  // setParent does not announce the change, and isDetached is derived from the parent, so the
  // signal is emitted here by hand.
  Q_EMIT model->isDetachedChanged();
  m_filters.push_back(model);
  updateMoveFlags();
  // Posted before filtersChanged, so that a request made by a handler of that signal follows the
  // addition.
  m_requests->AddFilter(model->filter());
  Q_EMIT filtersChanged();
  updateAtLeastOneActive();
  if (auto* reference = qobject_cast<ReferenceFrameSubtractionFilterModel*>(model);
      reference != nullptr && reference->grabInitialReference()) {
    // Posted after the addition: the frame the worker shows with the new
    // filter becomes the reference.
    reference->grabReference();
    // Cleared once used, so the initial grab is asked for a single time.
    reference->setGrabInitialReference(false);
  }
}

void FilterChainModel::removeFilter(FilterModel* model)
{
  if (model == nullptr || !m_filters.contains(model))
    return;
  // The owning list may delete the model on removal, so the filter pointer is copied first and the
  // model is not used afterwards.
  const ImageFilterPtr filter = model->filter();
  m_filters.remove(model);
  m_requests->RemoveFilter(filter);
  updateMoveFlags();
  Q_EMIT filtersChanged();
  updateAtLeastOneActive();
}

void FilterChainModel::removeAllFilters()
{
  // Going backwards keeps the remaining indices valid. Each filter is read before removeAt, which
  // may delete its model; no move flags need refreshing, as no model remains.
  for (int i = m_filters.size() - 1; i >= 0; --i) {
    if (FilterModel* model = modelAt(i))
      m_requests->RemoveFilter(model->filter());
    m_filters.removeAt(i);
  }
  Q_EMIT filtersChanged();
  updateAtLeastOneActive();
}

void FilterChainModel::moveFilter(FilterModel* model, int dir)
{
  if (dir != -1 && dir != 1)
    return;
  const int index = m_filters.indexOf(model);
  // A model at the front cannot go up and one at the end cannot go down; with three entries, index
  // 2 and direction 1 stop here, before the list or the worker is touched.
  if (index < 0 || (index == 0 && dir == -1) || (index == m_filters.size() - 1 && dir == 1))
    return;
  m_filters.move(index, index + dir);
  updateMoveFlags();
  m_requests->MoveFilter(model->filter(), dir);
  Q_EMIT filtersChanged();
}

void FilterChainModel::moveFilterByIndex(int fromIndex, int toIndex)
{
  const int count = m_filters.size();
  if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count || fromIndex == toIndex)
    return;
  m_filters.move(fromIndex, toIndex);
  updateMoveFlags();
  // One exchange of neighbours per place the model travels.
  const int step = toIndex > fromIndex ? 1 : -1;
  // Each exchange starts where the last one left the model: from 0 to 3 posts (0,1), (1,2), (2,3),
  // and from 3 to 1 posts (3,2), (2,1).
  for (int i = fromIndex; i != toIndex; i += step)
    m_requests->MoveFilterByIndex(i, i + step);
  Q_EMIT filtersChanged();
}

void FilterChainModel::initFilterChainWorker(bool enabled, const QList<IImageFilterPtr>& filters)
{
  // The member is set directly, since setEnabled would post the worker's own value back to it.
  if (enabled != m_enabled) {
    m_enabled = enabled;
    Q_EMIT enabledChanged();
  }
  m_filters.removeAll();
  for (const IImageFilterPtr& filter : filters) {
    FilterModel* model = MakeFilterModel(filter);
    if (model == nullptr)
      continue;
    // The parent makes the model attached, so its later changes go out as requests. No AddFilter
    // is posted, as these filters came from the worker.
    model->setParent(this);
    m_filters.push_back(model);
  }
  updateMoveFlags();
  Q_EMIT filtersChanged();
  updateAtLeastOneActive();
}

void FilterChainModel::filtersActiveChangedWorker(bool value)
{
  if (value == m_filtersActive)
    return;
  m_filtersActive = value;
  Q_EMIT filtersActiveChanged();
}

} // namespace qor::ir
