// The document's information children: the frame information with its
// filters, the object parameters and the source information.

#include "qorir/player/DocumentModel.h"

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

void DocumentModel::backupFrameInfoFilterBeforeEditing()
{
  m_frameInfoBackup->unselectAll();
  for (const FrameInfoItem& item : m_frameInfo->items()) {
    if (m_frameInfoFilter->isInFilter(item.name))
      m_frameInfoBackup->addToFilter(item.name);
  }
}

void DocumentModel::revertToBackupFrameInfoFilter()
{
  m_frameInfoFilter->unselectAll();
  for (const FrameInfoItem& item : m_frameInfo->items()) {
    if (m_frameInfoBackup->isInFilter(item.name))
      m_frameInfoFilter->addToFilter(item.name);
  }
}

void DocumentModel::clearBackupFrameInfoFilter()
{
  m_frameInfoBackup->unselectAll();
}

} // namespace qor::ir
