/*
 * Holds two independent choices, each setter storing the value before it signals and staying
 * silent when nothing changes, and offers labels translated once at construction.
 */
#include "app/tools/RecordDestinationsModel.h"

RecordDestinationsModel::RecordDestinationsModel(QObject* parent)
    : QObject(parent), m_customText(tr("Custom Directory")), m_quickCollectionText(tr("Quick Collection")),
      m_cloudSyncText(tr("Lumora Sync Directory")), m_sameAsVideoText(tr("Same as Video Destination"))
{
}

void RecordDestinationsModel::setVideoDestinationIndex(int index)
{
  if (m_videoIndex == index)
    return;
  m_videoIndex = index;
  Q_EMIT videoDestinationIndexChanged();
}

void RecordDestinationsModel::setSnapshotDestinationIndex(int index)
{
  if (m_snapshotIndex == index)
    return;
  m_snapshotIndex = index;
  Q_EMIT snapshotDestinationIndexChanged();
}

QStringList RecordDestinationsModel::videoDestinationStringList() const
{
  return {m_customText, m_quickCollectionText, m_cloudSyncText};
}

QStringList RecordDestinationsModel::snapshotDestinationStringList() const
{
  // The extra first entry shifts the shared folders by one: the quick collection is 1 in the video
  // list but 2 here.
  return {m_sameAsVideoText, m_customText, m_quickCollectionText, m_cloudSyncText};
}
