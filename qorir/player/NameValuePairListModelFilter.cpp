/*
 * Copies the selected pairs of an input list into an output list of its own. A change of input is
 * passed to the base class together with the signal to follow; apply then rebuilds the output.
 */
#include "qorir/player/NameValuePairListModelFilter.h"

namespace qor::ir {

NameValuePairListModelFilter::NameValuePairListModelFilter(QObject* parent)
    : NameSelectionFilter(parent), m_output(new NameValuePairListModel(this))
{
}

void NameValuePairListModelFilter::setInput(NameValuePairListModel* input)
{
  if (input == m_input)
    return;
  m_input = input;
  attachInput(input, &NameValuePairListModel::updated);
}

bool NameValuePairListModelFilter::inputNames(QStringList& names) const
{
  // False leaves names untouched.
  if (m_input == nullptr)
    return false;
  names.clear();
  for (const StringPair& pair : m_input->pairs())
    names.append(pair.name);
  return true;
}

void NameValuePairListModelFilter::apply()
{
  QList<StringPair> kept;
  if (m_input != nullptr) {
    for (const StringPair& pair : m_input->pairs()) {
      if (selects(pair.name))
        kept.append(pair);
    }
  }
  // Without an input this empties the output.
  m_output->setPairs(kept);
}

} // namespace qor::ir
