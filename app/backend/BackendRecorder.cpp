/*
 * Counts and removes the batch extraction entries that use the selected files; both go through the
 * same lookup, so for the same lists the count equals the number of entries removed.
 */
#include "app/backend/Backend.h"
#include "app/camera/BatchExtractModel.h"

int Backend::howManyFilesForDeleteAreInBatch(ObjectListModel* nodeList, ObjectListModel* entries) const
{
  return static_cast<int>(BatchExtractModel::EntriesUsingSelectedFiles(nodeList, entries).size());
}

void Backend::removeFilesToBeDeletedFromTheBatch(ObjectListModel* nodeList, QObject* batchExtractModel) const
{
  auto* batch = qobject_cast<BatchExtractModel*>(batchExtractModel);
  if (!batch)
    return;
  for (BatchExtractEntry* entry : BatchExtractModel::EntriesUsingSelectedFiles(nodeList, batch->entries()))
    batch->remove(entry);
}
