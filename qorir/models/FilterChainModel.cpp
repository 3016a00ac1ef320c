/*
 * Applies an edit of the chain to the local list, announces it and then sends the same edit to the
 * document's worker. Reports come back through the two worker slots, which store and announce but
 * post nothing, so no echo arises. Edits that name a filter or position outside the list return
 * before any of this.
 */
#include "qorir/models/FilterChainModel.h"

#include "qorir/models/DocumentModel.h"

#include "core/filter/ImageFilter.h"

#include <string>
#include <vector>

namespace qor::ir {

FilterChainModel::FilterChainModel(DocumentModel* document) : QObject(document), m_document(document)
{
  DocumentModelWorker* w = worker();
  connect(w, &DocumentModelWorker::initFilterChain, this, &FilterChainModel::initFilterChainWorker);
  connect(w, &DocumentModelWorker::filtersActiveChanged, this, &FilterChainModel::filtersActiveChangedWorker);
  std::vector<std::string> names;
  GetImageFilterNames(names);
  for (const std::string& name : names)
    m_filterNames.append(QString::fromStdString(name));
  Q_EMIT filterNamesChanged();
}

DocumentModelWorker* FilterChainModel::worker() const
{
  return m_document->worker();
}

void FilterChainModel::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
  worker()->SetFiltersEnabled(enabled);
}

IImageFilterPtr FilterChainModel::createFilter(const QString& name) const
{
  return CreateImageFilter(name.toStdString().c_str());
}

void FilterChainModel::addFilter(const IImageFilterPtr& filter)
{
  // A filter may stand in the list once: removal and moves look it up by its pointer and would act
  // on the first match.
  if (!filter || m_filters.contains(filter))
    return;
  m_filters.append(filter);
  Q_EMIT filtersChanged();
  worker()->AddFilter(filter);
}

void FilterChainModel::removeFilter(const IImageFilterPtr& filter)
{
  if (!m_filters.removeOne(filter))
    return;
  Q_EMIT filtersChanged();
  worker()->RemoveFilter(filter);
}

void FilterChainModel::removeAllFilters()
{
  while (!m_filters.isEmpty())
    removeFilter(m_filters.last());
}

void FilterChainModel::moveFilter(const IImageFilterPtr& filter, int direction)
{
  const qsizetype at = m_filters.indexOf(filter);
  const qsizetype to = at + direction;
  // A missing filter needs its own test: indexOf gives -1, and with direction +1 the target would
  // be 0, which passes the range check. For a single step, swapping neighbours is the same as
  // moving.
  if (at < 0 || (direction != -1 && direction != 1) || to < 0 || to >= m_filters.size())
    return;
  m_filters.swapItemsAt(at, to);
  Q_EMIT filtersChanged();
  worker()->MoveFilter(filter, direction);
}

void FilterChainModel::moveFilterByIndex(int fromIndex, int toIndex)
{
  if (fromIndex < 0 || toIndex < 0 || fromIndex >= m_filters.size() || toIndex >= m_filters.size())
    return;
  m_filters.swapItemsAt(fromIndex, toIndex);
  Q_EMIT filtersChanged();
  worker()->MoveFilterByIndex(fromIndex, toIndex);
}

void FilterChainModel::initFilterChainWorker(bool enabled, const QList<IImageFilterPtr>& filters)
{
  if (enabled != m_enabled) {
    m_enabled = enabled;
    Q_EMIT enabledChanged();
  }
  // Replaced and announced without a comparison, even when the restored list equals the present
  // one.
  m_filters = filters;
  Q_EMIT filtersChanged();
}

void FilterChainModel::filtersActiveChangedWorker(bool value)
{
  if (value == m_filtersActive)
    return;
  m_filtersActive = value;
  Q_EMIT filtersActiveChanged();
}

} // namespace qor::ir
