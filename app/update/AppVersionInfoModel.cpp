/*
 * Keeps the data of one available version as stored values that setters overwrite and announce by
 * signal, so bound views read them again. The number object is made once, with zeros, and stays
 * the same for the entry's life. The standing flags are handed in by the caller and not computed
 * here.
 */
#include "app/update/AppVersionInfoModel.h"

#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>

namespace {

void CopyToClipboard(const QUrl& address)
{
  QGuiApplication::clipboard()->setText(address.toString(QUrl::FullyEncoded));
}

} // namespace

AppVersionInfoModel::AppVersionInfoModel(QObject* parent)
    : QObject(parent), m_versionNumberModel(new AppVersionNumberModel(0, 0, 0, 0, 0, 0, this))
{
  // The script engine's garbage collector must not delete this object: the entry holds a plain
  // pointer to it and frees it as its parent.
  QJSEngine::setObjectOwnership(m_versionNumberModel, QJSEngine::CppOwnership);
}

void AppVersionInfoModel::setPublishDate(QDate date)
{
  m_publishDate = date;
  Q_EMIT publishDateChanged();
}

QString AppVersionInfoModel::publishDateString() const
{
  return QLocale().toString(m_publishDate, QLocale::ShortFormat);
}

void AppVersionInfoModel::setFileUrls(const QUrl& file, const QUrl& playerFile, const QUrl& playerInstallerFile)
{
  m_fileUrl = file;
  m_playerFileUrl = playerFile;
  m_playerInstallerFileUrl = playerInstallerFile;
  // One signal after all three are stored, so no view reads a mix of old and new addresses.
  Q_EMIT fileUrlsChanged();
}

void AppVersionInfoModel::setStanding(bool matchesInstalledVersion, bool isLatestVersion, bool olderThanInstalled)
{
  // The exchange stores the new flag and returns the old one: false to true signals, true to true
  // stays silent. The flags are stored in turn, so a slot called here still reads the previous
  // values of the two below.
  if (std::exchange(m_matchesInstalledVersion, matchesInstalledVersion) != matchesInstalledVersion)
    Q_EMIT matchesInstalledVersionChanged();
  if (std::exchange(m_isLatestVersion, isLatestVersion) != isLatestVersion)
    Q_EMIT isLatestVersionChanged();
  if (std::exchange(m_olderThanInstalled, olderThanInstalled) != olderThanInstalled)
    Q_EMIT olderThanInstalledChanged();
}

void AppVersionInfoModel::copyCurrentOSFileUrlToClipboard() const
{
  CopyToClipboard(m_fileUrl);
}

void AppVersionInfoModel::copyCurrentOSPlayerFileUrlToClipboard() const
{
  CopyToClipboard(m_playerFileUrl);
}

void AppVersionInfoModel::copyCurrentOSPlayerInstallerFileUrlToClipboard() const
{
  CopyToClipboard(m_playerInstallerFileUrl);
}

void AppVersionInfoModel::addFeature(const QString& text)
{
  m_features.append(text);
  Q_EMIT featureStringListChanged();
}

void AppVersionInfoModel::addBugFix(const QString& text)
{
  m_bugFixes.append(text);
  Q_EMIT bugFixStringListChanged();
}
