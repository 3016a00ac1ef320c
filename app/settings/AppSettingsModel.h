#pragma once

// The user's preferences, each a key of the settings store read and written
// on every access. Least form: the preferences the root object, the start-up
// and the workspace use.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppSettingsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(bool drawRoiNames READ drawRoiNames WRITE setDrawRoiNames NOTIFY drawRoiNamesChanged)
  Q_PROPERTY(bool drawRoiMaxMin READ drawRoiMaxMin WRITE setDrawRoiMaxMin NOTIFY drawRoiMaxMinChanged)
  Q_PROPERTY(bool drawOnImageStat READ drawOnImageStat WRITE setDrawOnImageStat NOTIFY drawOnImageStatChanged)
  Q_PROPERTY(int treatUnknownTimezoneAs READ treatUnknownTimezoneAs WRITE setTreatUnknownTimezoneAs NOTIFY
                 treatUnknownTimezoneAsChanged)
  Q_PROPERTY(int displayTimezone READ displayTimezone WRITE setDisplayTimezone NOTIFY displayTimezoneChanged)
  Q_PROPERTY(int loadWhichWorkspaceWhenOpeningApp READ loadWhichWorkspaceWhenOpeningApp WRITE
                 setLoadWhichWorkspaceWhenOpeningApp NOTIFY loadWhichWorkspaceWhenOpeningAppChanged)
  Q_PROPERTY(
      QString workspaceFilename READ workspaceFilename WRITE setWorkspaceFilename NOTIFY workspaceFilenameChanged)
  Q_PROPERTY(
      int saveSettingsToFiles READ saveSettingsToFiles WRITE setSaveSettingsToFiles NOTIFY saveSettingsToFilesChanged)
  Q_PROPERTY(int saveSettingsToCamerasLocally READ saveSettingsToCamerasLocally WRITE setSaveSettingsToCamerasLocally
                 NOTIFY saveSettingsToCamerasLocallyChanged)

public:
  enum QSettingLoadWhichWorkspace
  {
    LOAD_PREVIOUS_WORKSPACE = 0,
    LOAD_DEFAULT_WORKSPACE = 1,
    CREATE_NEW_WORKSPACE = 2,
  };
  Q_ENUM(QSettingLoadWhichWorkspace)

  explicit AppSettingsModel(QObject* parent = nullptr);

  bool drawRoiNames() const;
  void setDrawRoiNames(bool value);
  bool drawRoiMaxMin() const;
  void setDrawRoiMaxMin(bool value);
  bool drawOnImageStat() const;
  void setDrawOnImageStat(bool value);
  int treatUnknownTimezoneAs() const;
  void setTreatUnknownTimezoneAs(int value);
  int displayTimezone() const;
  void setDisplayTimezone(int value);
  int loadWhichWorkspaceWhenOpeningApp() const;
  void setLoadWhichWorkspaceWhenOpeningApp(int value);
  QString workspaceFilename() const;
  void setWorkspaceFilename(const QString& value);
  int saveSettingsToFiles() const;
  void setSaveSettingsToFiles(int value);
  int saveSettingsToCamerasLocally() const;
  void setSaveSettingsToCamerasLocally(int value);

Q_SIGNALS:
  void drawRoiNamesChanged();
  void drawRoiMaxMinChanged();
  void drawOnImageStatChanged();
  void treatUnknownTimezoneAsChanged();
  void displayTimezoneChanged();
  void loadWhichWorkspaceWhenOpeningAppChanged();
  void workspaceFilenameChanged();
  void saveSettingsToFilesChanged();
  void saveSettingsToCamerasLocallyChanged();

private:
  static QVariant read(const char* key, const QVariant& fallback);
  // Stores the value (also an unchanged one) and emits the signal.
  void write(const char* key, const QVariant& value, void (AppSettingsModel::*changed)());
};
