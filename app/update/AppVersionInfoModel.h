#pragma once

// One entry of the list of available versions: its version number, publish
// date, feature and fix texts and the download addresses of its installers
// for the running operating system.

#include "app/update/AppVersionNumberModel.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppVersionInfoModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(AppVersionNumberModel* versionNumberModel READ versionNumberModel CONSTANT)
  Q_PROPERTY(QDate publishDate READ publishDate WRITE setPublishDate NOTIFY publishDateChanged)
  Q_PROPERTY(QString publishDateString READ publishDateString NOTIFY publishDateChanged)
  Q_PROPERTY(QUrl currentOSFileUrl READ currentOSFileUrl NOTIFY fileUrlsChanged)
  Q_PROPERTY(QUrl currentOSPlayerFileUrl READ currentOSPlayerFileUrl NOTIFY fileUrlsChanged)
  Q_PROPERTY(QUrl currentOSPlayerInstallerFileUrl READ currentOSPlayerInstallerFileUrl NOTIFY fileUrlsChanged)
  Q_PROPERTY(bool playerHasBothInstallAndExeOptions READ playerHasBothInstallAndExeOptions NOTIFY fileUrlsChanged)
  Q_PROPERTY(QStringList featureStringList READ featureStringList NOTIFY featureStringListChanged)
  Q_PROPERTY(QStringList bugFixStringList READ bugFixStringList NOTIFY bugFixStringListChanged)
  Q_PROPERTY(bool matchesInstalledVersion READ matchesInstalledVersion NOTIFY matchesInstalledVersionChanged)
  Q_PROPERTY(bool isLatestVersion READ isLatestVersion NOTIFY isLatestVersionChanged)
  Q_PROPERTY(bool olderThanInstalled READ olderThanInstalled NOTIFY olderThanInstalledChanged)

public:
  explicit AppVersionInfoModel(QObject* parent = nullptr);

  AppVersionNumberModel* versionNumberModel() const { return m_versionNumberModel; }
  QDate publishDate() const { return m_publishDate; }
  // Every write stores and signals.
  void setPublishDate(QDate date);
  // In the short date format of the default locale; empty without a date.
  QString publishDateString() const;
  QUrl currentOSFileUrl() const { return m_fileUrl; }
  QUrl currentOSPlayerFileUrl() const { return m_playerFileUrl; }
  QUrl currentOSPlayerInstallerFileUrl() const { return m_playerInstallerFileUrl; }
  // The player is offered both as an installer package and as a program.
  bool playerHasBothInstallAndExeOptions() const { return true; }
  QStringList featureStringList() const { return m_features; }
  QStringList bugFixStringList() const { return m_bugFixes; }
  bool matchesInstalledVersion() const { return m_matchesInstalledVersion; }
  bool isLatestVersion() const { return m_isLatestVersion; }
  bool olderThanInstalled() const { return m_olderThanInstalled; }

  // The full installer, the player's program and the player's installer package.
  void setFileUrls(const QUrl& file, const QUrl& playerFile, const QUrl& playerInstallerFile);
  // How this version stands against the installed and the latest one; each
  // flag that changes signals.
  void setStanding(bool matchesInstalledVersion, bool isLatestVersion, bool olderThanInstalled);

  // Each puts the address, fully percent-encoded, on the clipboard.
  Q_INVOKABLE void copyCurrentOSFileUrlToClipboard() const;
  Q_INVOKABLE void copyCurrentOSPlayerFileUrlToClipboard() const;
  Q_INVOKABLE void copyCurrentOSPlayerInstallerFileUrlToClipboard() const;
  Q_INVOKABLE void addFeature(const QString& text);
  Q_INVOKABLE void addBugFix(const QString& text);

Q_SIGNALS:
  void publishDateChanged();
  void fileUrlsChanged();
  void featureStringListChanged();
  void bugFixStringListChanged();
  void matchesInstalledVersionChanged();
  void isLatestVersionChanged();
  void olderThanInstalledChanged();

private:
  AppVersionNumberModel* m_versionNumberModel;
  QDate m_publishDate;
  QUrl m_fileUrl;
  QUrl m_playerInstallerFileUrl;
  QUrl m_playerFileUrl;
  QStringList m_features;
  QStringList m_bugFixes;
  bool m_matchesInstalledVersion = false;
  bool m_isLatestVersion = false;
  bool m_olderThanInstalled = false;
};
