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
  // The output copies the rows it keeps: the list is this filter's alone
  // and keeps its buffer from frame to frame.
  m_kept.clear();
  for (const FrameInfoItem& item : m_input->items()) {
    if (selects(item.name))
      m_kept.append(item);
  }
  m_output->update(m_kept, m_input->frameNumber(), m_input->timestamp(), m_input->preset());
  // The rows' texts are not kept alive here until the next frame.
  m_kept.clear();
}

} // namespace qor::ir
