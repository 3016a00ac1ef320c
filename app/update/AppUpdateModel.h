#pragma once

// The update check: it fetches the versions document of the update service,
// keeps the list of available versions with a selected entry, holds the
// installed, the latest and the last-seen latest version, and downloads an
// installer of the selected version into a local file with progress and
// errors. One instance per process belongs to the root object.
//
// The service's addresses are settings, empty unless configured: without one
// no request leaves the machine and a refresh ends as it does for a server
// that cannot be reached. Only https addresses are used (plain http on the
// loopback interface only, for tests). The versions document is capped in
// size and read, not interpreted; the installer is streamed into a save file
// that replaces the target only when the whole download succeeded, and it is
// never started.

#include "app/update/AppVersionNumberModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;
namespace qor {
class CAtomicFileWriter;
}

class AppUpdateModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mfgMode READ mfgMode WRITE setMfgMode NOTIFY mfgModeChanged)
  Q_PROPERTY(
      bool useTestVersionsXml READ useTestVersionsXml WRITE setUseTestVersionsXml NOTIFY useTestVersionsXmlChanged)
  Q_PROPERTY(ObjectListModel* versionInfoListModel READ versionInfoListModel CONSTANT)
  Q_PROPERTY(int selectedVersionInfoIndex READ selectedVersionInfoIndex WRITE setSelectedVersionInfoIndex NOTIFY
                 selectedVersionInfoIndexChanged)
  Q_PROPERTY(bool showBanner READ showBanner WRITE setShowBanner NOTIFY showBannerChanged)
  Q_PROPERTY(bool isRefreshingVersions READ isRefreshingVersions NOTIFY isRefreshingVersionsChanged)
  Q_PROPERTY(bool versionsHaveBeenUpdated READ versionsHaveBeenUpdated NOTIFY versionsHaveBeenUpdatedChanged)
  Q_PROPERTY(
      bool cannotRefreshVersionListing READ cannotRefreshVersionListing NOTIFY cannotRefreshVersionListingChanged)
  Q_PROPERTY(bool downloadingFile READ downloadingFile NOTIFY downloadingFileChanged)
  Q_PROPERTY(double downloadPercentage READ downloadPercentage NOTIFY downloadPercentageChanged)
  Q_PROPERTY(QString targetLocalFile READ targetLocalFile WRITE setTargetLocalFile NOTIFY targetLocalFileChanged)
  Q_PROPERTY(bool errorOccurred READ errorOccurred NOTIFY errorItemsChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorItemsChanged)
  Q_PROPERTY(AppVersionNumberModel* installedVersionNumberModel READ installedVersionNumberModel NOTIFY
                 installedVersionNumberModelChanged)
  Q_PROPERTY(AppVersionNumberModel* latestVersionNumberModel READ latestVersionNumberModel NOTIFY
                 latestVersionNumberModelChanged)
  Q_PROPERTY(AppVersionNumberModel* lastSeenLatestVersionNumberModel READ lastSeenLatestVersionNumberModel NOTIFY
                 lastSeenLatestVersionNumberModelChanged)
  Q_PROPERTY(QString downloadPageUrlString READ downloadPageUrlString CONSTANT)

public:
  // Settings of the update service: the server that serves the versions
  // documents (their paths are fixed) and the product's download page.
  static constexpr char kServerAddressKey[] = "updateServerAddress";
  static constexpr char kDownloadPageAddressKey[] = "updateDownloadPageAddress";
  static constexpr char kVersionsDocumentPath[] = "/obx/versions.xml";
  static constexpr char kTestVersionsDocumentPath[] = "/obx/test_versions.xml";
  // A versions document longer than this is refused.
  static constexpr qint64 kMaxVersionsDocumentSize = qint64{1} << 20;
  static constexpr int kDefaultTransferTimeout = 5000;

  // Refreshes the versions list at once when the setting "checkForNewVersions" is on.
  explicit AppUpdateModel(QObject* parent = nullptr);
  ~AppUpdateModel() override;

  bool mfgMode() const;
  void setMfgMode(bool value);
  bool useTestVersionsXml() const;
  void setUseTestVersionsXml(bool value);
  ObjectListModel* versionInfoListModel() { return &m_versionInfoListModel; }
  int selectedVersionInfoIndex() const { return m_selectedVersionInfoIndex; }
  void setSelectedVersionInfoIndex(int index);
  bool showBanner() const { return m_showBanner; }
  void setShowBanner(bool value);
  bool isRefreshingVersions() const { return m_isRefreshingVersions; }
  bool versionsHaveBeenUpdated() const { return m_versionsHaveBeenUpdated; }
  bool cannotRefreshVersionListing() const { return m_cannotRefreshVersionListing; }
  bool downloadingFile() const { return m_downloadingFile; }
  double downloadPercentage() const { return m_downloadPercentage; }
  QString targetLocalFile() const { return m_targetLocalFile; }
  void setTargetLocalFile(const QString& fileUrl);
  bool errorOccurred() const { return m_errorOccurred; }
  QString errorMessage() const { return m_errorMessage; }
  AppVersionNumberModel* installedVersionNumberModel() const { return m_installedVersion; }
  AppVersionNumberModel* latestVersionNumberModel() const { return m_latestVersion; }
  AppVersionNumberModel* lastSeenLatestVersionNumberModel() const { return m_lastSeenLatestVersion; }
  QString downloadPageUrlString() const { return m_downloadPageUrl; }

  // Idle time after which a transfer fails (5000 ms unless set).
  void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
  // Whether requests may go to the address: https, or http to the loopback interface.
  static bool isPermittedAddress(const QUrl& address);

  Q_INVOKABLE void copyDownloadPageToClipboard() const;
  // Downloads the installer of the selected entry into targetLocalFile: the
  // full installer, or with usePlayerUrl the player's installer package
  // (useWindowsPlayerMsiUrl) or program.
  Q_INVOKABLE void beginDownloadOfSelectedVersion(bool usePlayerUrl, bool useWindowsPlayerMsiUrl);
  // Stops the download (the transfer is aborted, the target left as it was)
  // and clears the error.
  Q_INVOKABLE void cancelDownloadOfSelectedVersion();
  // Ends the download state once the user has seen the result.
  Q_INVOKABLE void userDoneWithDownloadOfSelectedVersion();
  Q_INVOKABLE void beginUpdateVersionInfoListModel();
  Q_INVOKABLE void cancelUpdateVersionInfoListModel() {}
  Q_INVOKABLE void updateLastSeenLatestVersionWithLatest();
  // Stores the six numbers in the settings and on the last-seen version.
  Q_INVOKABLE void setLastSeenLatestVersion(int year, int month, int major, int minor, int patch, int build);

public Q_SLOTS:
  void versionsXmlFinished();
  void versionsXmlErrorOccurred(QNetworkReply::NetworkError code);
  void selectedVersionDownloadProgress(qint64 read, qint64 total);
  void selectedVersionDownloadErrorOccurred(QNetworkReply::NetworkError code);
  void selectedVersionDownloadFinished();

Q_SIGNALS:
  void mfgModeChanged();
  void useTestVersionsXmlChanged();
  void selectedVersionInfoIndexChanged();
  void showBannerChanged();
  void isRefreshingVersionsChanged();
  void versionsHaveBeenUpdatedChanged();
  void cannotRefreshVersionListingChanged();
  void downloadingFileChanged();
  void downloadPercentageChanged();
  void targetLocalFileChanged();
  void errorItemsChanged();
  void installedVersionNumberModelChanged();
  void latestVersionNumberModelChanged();
  void lastSeenLatestVersionNumberModelChanged();

private:
  QNetworkRequest makeRequest(const QUrl& address) const;
  // Sends the versions request (replacing one under way), or ends the
  // refresh as failed when no permitted address is configured.
  void requestVersions();
  void dropVersionsReply();
  void writeDownloadedBytes();
  // Stops following the download: its connections are dropped, a running
  // transfer is aborted, the reply deleted and the unfinished target discarded.
  void dropDownload();
  void setIsRefreshingVersions(bool value);
  void setCannotRefreshVersionListing(bool value);
  void setVersionsHaveBeenUpdated(bool value);
  void setDownloadingFile(bool value);
  void setDownloadPercentage(int value);
  // Records the download's error (or its absence); an error goes to the log.
  void setError(bool occurred, const QString& message);

  ObjectListModel m_versionInfoListModel{true};
  int m_selectedVersionInfoIndex = -1;
  bool m_showBanner = false;
  bool m_isRefreshingVersions = false;
  bool m_cannotRefreshVersionListing = false;
  bool m_versionsHaveBeenUpdated = false;
  QNetworkReply* m_versionsReply = nullptr;
  QNetworkReply* m_downloadReply = nullptr;
  std::unique_ptr<qor::CAtomicFileWriter> m_downloadTarget;
  bool m_downloadingFile = false;
  int m_downloadPercentage = 0;
  QString m_targetLocalFile;
  bool m_errorOccurred = false;
  QString m_errorMessage;
  AppVersionNumberModel* m_installedVersion = nullptr;
  AppVersionNumberModel* m_latestVersion = nullptr;
  AppVersionNumberModel* m_lastSeenLatestVersion = nullptr;
  QString m_downloadPageUrl;
  int m_transferTimeout = kDefaultTransferTimeout;
  QNetworkAccessManager* m_network = nullptr;
};
