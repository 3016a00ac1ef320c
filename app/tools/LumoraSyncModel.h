#pragma once

// The state of the maker's cloud-sync client and the folder it keeps in
// step, for the collections bar, the menus and the record destinations. This
// edition has no client: the state is "player not supported" and the folder
// empty for the life of the process. The client's two environment variables
// are named here but never read.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class LumoraSyncModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LumoraSyncStateEnum state READ state NOTIFY stateChanged)
  Q_PROPERTY(QString stateAsLongMessageTranslated READ stateAsLongMessageTranslated NOTIFY stateChanged)
  Q_PROPERTY(QString directoryPath READ directoryPath NOTIFY directoryPathChanged)
  Q_PROPERTY(QUrl directoryUrl READ directoryUrl NOTIFY directoryPathChanged)

public:
  enum LumoraSyncStateEnum
  {
    LUMSY_OS_NOT_SUPPORTED = 0,
    LUMSY_PLAYER_NOT_SUPPORTED = 1,
    LUMSY_NOT_INSTALLED = 2,
    LUMSY_INSTALLED_BUT_NO_CONFIG = 3,
    LUMSY_INSTALLED_AND_CONFIGURED = 4,
  };
  Q_ENUM(LumoraSyncStateEnum)

  // The client's variables: the synchronised root folder and its checksum
  // flag. Not read in this edition.
  static constexpr char kRootFolderVariable[] = "ZYLO_LUMORA_SYNC_ROOT_FOLDER_PATH";
  static constexpr char kChecksumUpdatedVariable[] = "ZYLO_LUMORA_SYNC_CHECKSUM_UPDATED";

  explicit LumoraSyncModel(QObject* parent = nullptr);

  LumoraSyncStateEnum state() const { return static_cast<LumoraSyncStateEnum>(m_state); }
  QString stateAsLongMessageTranslated() const;
  QString directoryPath() const { return m_directoryPath; }
  // A local-file URL of the folder only once the client is configured.
  QUrl directoryUrl() const;

  // Not offered to the views; nothing in this edition calls them outside
  // the tests.
  void setState(int state);
  void setDirectoryPath(const QString& path);

Q_SIGNALS:
  void stateChanged();
  void directoryPathChanged();

private:
  int m_state = LUMSY_PLAYER_NOT_SUPPORTED;
  QString m_directoryPath;
  QString m_messages[6];
};
