#include "app/settings/AppSettingsModel.h"

#include <QSettings>

AppSettingsModel::AppSettingsModel(QObject* parent) : QObject(parent) {}

QVariant AppSettingsModel::read(const char* key, const QVariant& fallback)
{
  return QSettings().value(QLatin1String(key), fallback);
}

void AppSettingsModel::write(const char* key, const QVariant& value, void (AppSettingsModel::*changed)())
{
  QSettings().setValue(QLatin1String(key), value);
  Q_EMIT(this->*changed)();
}

bool AppSettingsModel::drawRoiNames() const
{
  return read("drawRoiNames", true).toBool();
}

void AppSettingsModel::setDrawRoiNames(bool value)
{
  write("drawRoiNames", value, &AppSettingsModel::drawRoiNamesChanged);
}

bool AppSettingsModel::drawRoiMaxMin() const
{
  return read("drawRoiMaxMin", false).toBool();
}

void AppSettingsModel::setDrawRoiMaxMin(bool value)
{
  write("drawRoiMaxMin", value, &AppSettingsModel::drawRoiMaxMinChanged);
}

bool AppSettingsModel::drawOnImageStat() const
{
  return read("drawOnImageStat", true).toBool();
}

void AppSettingsModel::setDrawOnImageStat(bool value)
{
  write("drawOnImageStat", value, &AppSettingsModel::drawOnImageStatChanged);
}

int AppSettingsModel::treatUnknownTimezoneAs() const
{
  return read("treatUnknownTimezoneAs", 2).toInt();
}

void AppSettingsModel::setTreatUnknownTimezoneAs(int value)
{
  write("treatUnknownTimezoneAs", value, &AppSettingsModel::treatUnknownTimezoneAsChanged);
}

int AppSettingsModel::displayTimezone() const
{
  return read("displayTimezone", 2).toInt();
}

void AppSettingsModel::setDisplayTimezone(int value)
{
  write("displayTimezone", value, &AppSettingsModel::displayTimezoneChanged);
}

int AppSettingsModel::loadWhichWorkspaceWhenOpeningApp() const
{
  return read("loadWhichWorkspaceWhenOpeningApp", LOAD_PREVIOUS_WORKSPACE).toInt();
}

void AppSettingsModel::setLoadWhichWorkspaceWhenOpeningApp(int value)
{
  write("loadWhichWorkspaceWhenOpeningApp", value, &AppSettingsModel::loadWhichWorkspaceWhenOpeningAppChanged);
}

QString AppSettingsModel::workspaceFilename() const
{
  return read("workspaceFilename", QString()).toString();
}

void AppSettingsModel::setWorkspaceFilename(const QString& value)
{
  write("workspaceFilename", value, &AppSettingsModel::workspaceFilenameChanged);
}

int AppSettingsModel::saveSettingsToFiles() const
{
  return read("saveSettingsToFiles", 0).toInt();
}

void AppSettingsModel::setSaveSettingsToFiles(int value)
{
  write("saveSettingsToFiles", value, &AppSettingsModel::saveSettingsToFilesChanged);
}

int AppSettingsModel::saveSettingsToCamerasLocally() const
{
  return read("saveSettingsToCamerasLocally", 1).toInt();
}

void AppSettingsModel::setSaveSettingsToCamerasLocally(int value)
{
  write("saveSettingsToCamerasLocally", value, &AppSettingsModel::saveSettingsToCamerasLocallyChanged);
}
