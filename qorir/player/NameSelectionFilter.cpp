/*
 * Keeps the selection twice, as an ordered list for readers and as a set for lookups; an edit
 * brings both into step before apply sets the derived filter's output. Input updates arrive at
 * updatedInput, which takes over the input's names while a select-all is pending and otherwise
 * leaves the selection alone.
 */
#include "qorir/player/NameSelectionFilter.h"

namespace qor::ir {

NameSelectionFilter::NameSelectionFilter(QObject* parent) : QObject(parent) {}

void NameSelectionFilter::setFilter(const QStringList& filter)
{
  m_selectAllPending = false;
  m_filter = filter;
  listReplaced();
  // The output is already set when filterChanged goes out here; the other edits signal first.
  apply();
  Q_EMIT filterChanged();
}

void NameSelectionFilter::resetFilter()
{
  // The names only tell whether there is an input; selectAll reads them again.
  QStringList names;
  if (!inputNames(names)) {
    m_selectAllPending = true;
    return;
  }
  selectAll();
}

void NameSelectionFilter::addToFilter(const QString& name)
{
  // Ends a pending select-all even when the name is already selected.
  m_selectAllPending = false;
  if (m_selected.contains(name))
    return;
  m_filter.append(name);
  m_selected.insert(name);
  Q_EMIT filterChanged();
  apply();
}

void NameSelectionFilter::removeFromFilter(const QString& name)
{
  m_selectAllPending = false;
  if (!m_selected.contains(name) || !m_filter.removeOne(name))
    return;
  // A name written twice stays selected until its last copy goes.
  if (!m_filter.contains(name))
    m_selected.remove(name);
  Q_EMIT filterChanged();
  apply();
}

bool NameSelectionFilter::isInFilter(const QString& name) const
{
  return m_selected.contains(name);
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
  m_selected.clear();
  Q_EMIT filterChanged();
  apply();
}

void NameSelectionFilter::updatedInput()
{
  if (m_selectAllPending && selectInputNames()) {
    m_selectAllPending = false;
    Q_EMIT filterChanged();
  }
  // Needed with an unchanged selection too, since the input's rows may have changed.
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
  listReplaced();
  return true;
}

void NameSelectionFilter::listReplaced()
{
  m_selected = QSet<QString>(m_filter.cbegin(), m_filter.cend());
}

} // namespace qor::ir
