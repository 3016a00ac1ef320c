// The document's information children: the frame information with its
// filters, the object parameters and the source information.

#include "qorir/player/DocumentModel.h"

#include <QSet>

namespace qor::ir {

void DocumentModel::createInformationModels()
{
  m_frameInfo = new FrameInfoModel(this);
  m_frameInfoFilter = new FrameInfoModelFilter(this);
  // No rows yet: the selection of every name waits for the first frame.
  m_frameInfoFilter->resetFilter();
  m_frameInfoFilter->setInput(m_frameInfo);
  m_frameInfoBackup = new FrameInfoModelFilter(this);
  m_objectParameters = new ObjectParametersModel(this);
  m_sourceInfo = new NameValuePairListModel(this);

  connect(m_worker, &DocumentModelWorker::updateFrameInfo, this, &DocumentModel::updateFrameInfoWorker);
  connect(m_worker, &DocumentModelWorker::updateSourceInfo, this, &DocumentModel::updateSourceInfoWorker);
}

void DocumentModel::updateFrameInfoWorker(const QList<FrameInfoItem>& items, uint64_t frameNumber, uint64_t timestamp,
                                          uint8_t preset)
{
  m_frameInfo->update(items, frameNumber, timestamp, preset);
}

void DocumentModel::updateSourceInfoWorker(const QList<StringPair>& pairs)
{
  m_sourceInfo->setPairs(pairs);
}

// The names of the current fields that `selection` holds, in row order: a
// set lookup each and one write, so thousands of fields stay cheap.
static QStringList FieldsIn(const FrameInfoModel& fields, const QStringList& selection)
{
  const QSet<QString> selected(selection.cbegin(), selection.cend());
  QStringList kept;
  for (const FrameInfoItem& item : fields.items()) {
    if (selected.contains(item.name))
      kept.append(item.name);
  }
  return kept;
}

void DocumentModel::backupFrameInfoFilterBeforeEditing()
{
  m_frameInfoBackup->setFilter(FieldsIn(*m_frameInfo, m_frameInfoFilter->filter()));
}

void DocumentModel::revertToBackupFrameInfoFilter()
{
  m_frameInfoFilter->setFilter(FieldsIn(*m_frameInfo, m_frameInfoBackup->filter()));
}

void DocumentModel::clearBackupFrameInfoFilter()
{
  m_frameInfoBackup->unselectAll();
}

} // namespace qor::ir
