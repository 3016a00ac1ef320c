#pragma once

// Where one image view sends new recordings and snapshots: the custom
// folders of the preferences, the quick collection's folder or the cloud-sync
// folder (snapshots also beside the recordings). The views turn the choices
// into folders and treat an unknown index as their default; the model only
// keeps the two choices for the life of the view.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class RecordDestinationsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int videoDestinationIndex READ videoDestinationIndex WRITE setVideoDestinationIndex NOTIFY
                 videoDestinationIndexChanged)
  Q_PROPERTY(int snapshotDestinationIndex READ snapshotDestinationIndex WRITE setSnapshotDestinationIndex NOTIFY
                 snapshotDestinationIndexChanged)
  Q_PROPERTY(QStringList videoDestinationStringList READ videoDestinationStringList CONSTANT)
  Q_PROPERTY(QStringList snapshotDestinationStringList READ snapshotDestinationStringList CONSTANT)

public:
  enum VideoDestinationEnum
  {
    VDEST_CUSTOM_DIR = 0,
    VDEST_QUICK_COLLECTION = 1,
    VDEST_LUMORA_DIR = 2,
  };
  Q_ENUM(VideoDestinationEnum)
  enum SnapshotDestinationEnum
  {
    SDEST_SAME_AS_VIDEO = 0,
    SDEST_CUSTOM_DIR = 1,
    SDEST_QUICK_COLLECTION = 2,
    SDEST_LUMORA_DIR = 3,
  };
  Q_ENUM(SnapshotDestinationEnum)

  explicit RecordDestinationsModel(QObject* parent = nullptr);

  int videoDestinationIndex() const { return m_videoIndex; }
  void setVideoDestinationIndex(int index);
  int snapshotDestinationIndex() const { return m_snapshotIndex; }
  void setSnapshotDestinationIndex(int index);
  // In enumerator order, so a position is its enumerator.
  QStringList videoDestinationStringList() const;
  QStringList snapshotDestinationStringList() const;

Q_SIGNALS:
  void videoDestinationIndexChanged();
  void snapshotDestinationIndexChanged();

private:
  QString m_customText;
  QString m_quickCollectionText;
  QString m_cloudSyncText;
  QString m_sameAsVideoText;
  int m_videoIndex = VDEST_CUSTOM_DIR;
  int m_snapshotIndex = SDEST_SAME_AS_VIDEO;
};
