#include "qorir/player/NameSelectionFilter.h"

namespace qor::ir {

NameSelectionFilter::NameSelectionFilter(QObject* parent) : QObject(parent) {}

void NameSelectionFilter::setFilter(const QStringList& filter)
{
  m_selectAllPending = false;
  m_filter = filter;
  apply();
  Q_EMIT filterChanged();
}

void NameSelectionFilter::resetFilter()
{
  QStringList names;
  if (!inputNames(names)) {
    m_selectAllPending = true;
    return;
  }
  selectAll();
}

void NameSelectionFilter::addToFilter(const QString& name)
{
  m_selectAllPending = false;
  if (m_filter.contains(name))
    return;
  m_filter.append(name);
  Q_EMIT filterChanged();
  apply();
}

void NameSelectionFilter::removeFromFilter(const QString& name)
{
  m_selectAllPending = false;
  if (!m_filter.removeOne(name))
    return;
  Q_EMIT filterChanged();
  apply();
}

bool NameSelectionFilter::isInFilter(const QString& name) const
{
  return m_filter.contains(name);
}

void NameSelectionFilter::selectAll()
{
  if (!selectInputNames())
    return;
  m_selectAllPending = false;
  Q_EMIT filterChanged();
  apply();
}

void NameSelectionFilter::unselectAll()
{
  m_selectAllPending = false;
  m_filter.clear();
  Q_EMIT filterChanged();
  apply();
}

void NameSelectionFilter::updatedInput()
{
  if (m_selectAllPending && selectInputNames()) {
    m_selectAllPending = false;
    Q_EMIT filterChanged();
  }
  apply();
}

void NameSelectionFilter::destroyedInput()
{
  // The connections went with the sender.
  forgetInput();
  Q_EMIT inputChanged();
}

bool NameSelectionFilter::selectInputNames()
{
  QStringList names;
  if (!inputNames(names))
    return false;
  m_filter = names;
  return true;
}

} // namespace qor::ir
