#include "qorir/player/FrameInfoModelFilter.h"

namespace qor::ir {

FrameInfoModelFilter::FrameInfoModelFilter(QObject* parent)
    : NameSelectionFilter(parent), m_output(new FrameInfoModel(this))
{
}

void FrameInfoModelFilter::setInput(FrameInfoModel* input)
{
  if (input == m_input)
    return;
  m_input = input;
  attachInput(input, &FrameInfoModel::updated);
}

bool FrameInfoModelFilter::inputNames(QStringList& names) const
{
  if (m_input == nullptr)
    return false;
  names.clear();
  for (const FrameInfoItem& item : m_input->items())
    names.append(item.name);
  return true;
}

void FrameInfoModelFilter::apply()
{
  if (m_input == nullptr) {
    m_output->update({}, 0, 0, 0);
    return;
  }
  QList<FrameInfoItem> kept;
  for (const FrameInfoItem& item : m_input->items()) {
    if (selects(item.name))
      kept.append(item);
  }
  m_output->update(kept, m_input->frameNumber(), m_input->timestamp(), m_input->preset());
}

} // namespace qor::ir
