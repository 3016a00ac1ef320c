/*
 * Keeps a list of selected names and republishes the input's pairs that carry one of them. Changes
 * of input, selection or content end in rebuild, which computes the whole output anew; only the
 * input's destruction leaves the output alone.
 */
#include "qorir/models/NameValuePairListModelFilter.h"

namespace qor::ir {

NameValuePairListModelFilter::NameValuePairListModelFilter(QObject* parent)
    : QObject(parent), m_output(new NameValuePairListModel(this))
{
}

void NameValuePairListModelFilter::setInput(NameValuePairListModel* input)
{
  if (input == m_input)
    return;
  // Without this, the deletion of a former input would still reach destroyedInput and clear the
  // pointer to the new one.
  disconnect(m_updatedConnection);
  disconnect(m_destroyedConnection);
  m_input = input;
  if (m_input != nullptr) {
    m_updatedConnection =
        connect(m_input, &NameValuePairListModel::updated, this, &NameValuePairListModelFilter::updatedInput);
    m_destroyedConnection =
        connect(m_input, &QObject::destroyed, this, &NameValuePairListModelFilter::destroyedInput);
  }
  Q_EMIT inputChanged();
  // A pending reset is not resolved here, so an untouched selection shows no rows until the
  // input's next update.
  rebuild();
}

void NameValuePairListModelFilter::setFilter(const QStringList& filter)
{
  m_resetPending = false;
  m_filter = filter;
  // Here the output is renewed before filterChanged; in the other edits the signal comes first and
  // listeners still find the old rows.
  rebuild();
  Q_EMIT filterChanged();
}

void NameValuePairListModelFilter::resetFilter()
{
  if (m_input == nullptr) {
    m_resetPending = true;
    return;
  }
  m_resetPending = false;
  fillFromInput();
  Q_EMIT filterChanged();
  rebuild();
}

void NameValuePairListModelFilter::addToFilter(const QString& name)
{
  m_resetPending = false;
  if (m_filter.contains(name))
    return;
  m_filter.append(name);
  Q_EMIT filterChanged();
  rebuild();
}

void NameValuePairListModelFilter::removeFromFilter(const QString& name)
{
  m_resetPending = false;
  if (!m_filter.removeOne(name))
    return;
  Q_EMIT filterChanged();
  rebuild();
}

bool NameValuePairListModelFilter::isInFilter(const QString& name) const
{
  return m_filter.contains(name);
}

void NameValuePairListModelFilter::selectAll()
{
  // Unlike resetFilter, this leaves no request behind for a later input.
  if (m_input == nullptr)
    return;
  m_resetPending = false;
  fillFromInput();
  Q_EMIT filterChanged();
  rebuild();
}

void NameValuePairListModelFilter::unselectAll()
{
  m_resetPending = false;
  m_filter.clear();
  Q_EMIT filterChanged();
  rebuild();
}

void NameValuePairListModelFilter::updatedInput()
{
  if (m_input != nullptr && m_resetPending) {
    m_resetPending = false;
    fillFromInput();
    Q_EMIT filterChanged();
  }
  rebuild();
}

void NameValuePairListModelFilter::destroyedInput()
{
  // The connections went with the sender; the output keeps its rows.
  m_input = nullptr;
  Q_EMIT inputChanged();
}

void NameValuePairListModelFilter::rebuild()
{
  QList<StringPair> kept;
  if (m_input != nullptr) {
    for (const StringPair& pair : m_input->pairs()) {
      if (m_filter.contains(pair.name))
        kept.append(pair);
    }
  }
  m_output->setPairs(kept);
}

void NameValuePairListModelFilter::fillFromInput()
{
  // Needs an input; the callers test for it. A name occurring twice in the input is entered twice,
  // so it takes two removals to deselect it.
  m_filter.clear();
  for (const StringPair& pair : m_input->pairs())
    m_filter.append(pair.name);
}

} // namespace qor::ir
