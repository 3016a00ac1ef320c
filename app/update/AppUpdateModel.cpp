/*
 * Asks a configured server for a versions document and downloads a chosen installer, each over at
 * most one network reply at a time. Both requests pass the same address test first. The reply's
 * signals lead back into slots that turn its outcome into flags and messages for the views; before
 * a new request starts, the old reply is disconnected and aborted, so a late signal from it
 * changes nothing. The download reply and its file writer belong together: they are set, dropped
 * and finished as a pair. Switches and the last-seen version are kept in QSettings.
 */
#include "app/update/AppUpdateModel.h"

#include "app/shell/BuildInfo.h"
#include "app/update/AppVersionInfoModel.h"
#include "core/base/Log.h"
#include "core/io/FileSystem.h"
#include "qorui/PropertyUtil.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHostAddress>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSettings>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

constexpr char kCheckForNewVersionsKey[] = "checkForNewVersions";
constexpr char kUseTestVersionsXmlKey[] = "useTestVersionsXml";
constexpr char kMfgModeKey[] = "AppUpdateMfgMode";
// Index i here pairs with index i of the number arrays in the constructor and in
// setLastSeenLatestVersion: year first, build last. Reordering one side alone would store numbers
// under the wrong keys.
constexpr const char* kLastSeenKeys[] = {"lastSeenLatestVersionYear",  "lastSeenLatestVersionMonth",
                                         "lastSeenLatestVersionMajor", "lastSeenLatestVersionMinor",
                                         "lastSeenLatestVersionPatch", "lastSeenLatestVersionBuild"};

QVariant ReadSetting(const char* key, const QVariant& fallback)
{
  return QSettings().value(QLatin1String(key), fallback);
}

// The document of the configured server at the path; empty without a server.
QUrl DocumentAddress(const char* path)
{
  // Blanks around the stored value are cut, and blanks alone count as no server; the empty address
  // returned then fails isPermittedAddress for want of a host.
  QUrl address(ReadSetting(AppUpdateModel::kServerAddressKey, QString()).toString().trimmed());
  if (address.isEmpty())
    return {};
  // Trailing slashes go before the join, so a base path of "/a/" and a document path of "/b.xml"
  // give "/a/b.xml", not "/a//b.xml".
  QString folder = address.path();
  while (folder.endsWith(QLatin1Char('/')))
    folder.chop(1);
  address.setPath(folder + QLatin1String(path));
  return address;
}

// What the system said about the failed write of the installer.
QString WriteErrorText()
{
  // errno tells the reason only if the caller set it to 0 just before the write; otherwise an
  // older failure could be reported here. If it is still 0, the general text is used.
  return errno != 0 ? qt_error_string(errno)
                    : QCoreApplication::translate("AppUpdateModel", "Unable to write the file");
}

} // namespace

AppUpdateModel::AppUpdateModel(QObject* parent)
    : QObject(parent), m_downloadPageUrl(ReadSetting(kDownloadPageAddressKey, QString()).toString()),
      m_network(new QNetworkAccessManager(this))
{
  // The reply's signals come through the event loop, so none reaches a slot before the constructor
  // has built the version models below. A refused address sets its flags at once, before anyone
  // can have connected.
  if (ReadSetting(kCheckForNewVersionsKey, true).toBool())
    requestVersions();

  m_installedVersion =
      new AppVersionNumberModel(buildinfo::kVersionYear, buildinfo::kVersionMonth, buildinfo::kVersionMajor,
                                buildinfo::kVersionMinor, buildinfo::kVersionPatch, buildinfo::kBuildNumber, this);
  Q_EMIT installedVersionNumberModelChanged();
  m_latestVersion = new AppVersionNumberModel(0, 0, 0, 0, 0, 0, this);
  Q_EMIT latestVersionNumberModelChanged();
  m_lastSeenLatestVersion = new AppVersionNumberModel(0, 0, 0, 0, 0, 0, this);
  for (QObject* number : {m_installedVersion, m_latestVersion, m_lastSeenLatestVersion})
    QJSEngine::setObjectOwnership(number, QJSEngine::CppOwnership);

  int lastSeen[6];
  for (int i = 0; i < 6; ++i)
    lastSeen[i] = ReadSetting(kLastSeenKeys[i], 0).toInt();
  // Needs m_lastSeenLatestVersion to exist already. The call also writes the six numbers back, so
  // a first run leaves zeros in the store.
  setLastSeenLatestVersion(lastSeen[0], lastSeen[1], lastSeen[2], lastSeen[3], lastSeen[4], lastSeen[5]);

  // The list is a member of this object, not a separate heap object, so the QML engine must not
  // take it for its own and delete it.
  QJSEngine::setObjectOwnership(&m_versionInfoListModel, QJSEngine::CppOwnership);
}

AppUpdateModel::~AppUpdateModel()
{
  // Nothing a reply reports may reach a model that is going.
  dropVersionsReply();
  dropDownload();
}

// Read from the settings at each call with no copy kept here, so setMfgMode compares a new value
// with the store itself.
bool AppUpdateModel::mfgMode() const
{
  return ReadSetting(kMfgModeKey, false).toBool();
}

void AppUpdateModel::setMfgMode(bool value)
{
  if (value == mfgMode())
    return;
  QSettings().setValue(QLatin1String(kMfgModeKey), value);
  Q_EMIT mfgModeChanged();
}

bool AppUpdateModel::useTestVersionsXml() const
{
  return ReadSetting(kUseTestVersionsXmlKey, false).toBool();
}

void AppUpdateModel::setUseTestVersionsXml(bool value)
{
  QSettings().setValue(QLatin1String(kUseTestVersionsXmlKey), value);
  Q_EMIT useTestVersionsXmlChanged();
}

void AppUpdateModel::setSelectedVersionInfoIndex(int index)
{
  if (assignIfChanged(m_selectedVersionInfoIndex, index))
    Q_EMIT selectedVersionInfoIndexChanged();
}

void AppUpdateModel::setShowBanner(bool value)
{
  if (assignIfChanged(m_showBanner, value))
    Q_EMIT showBannerChanged();
}

void AppUpdateModel::setTargetLocalFile(const QString& fileUrl)
{
  if (assignIfChanged(m_targetLocalFile, fileUrl))
    Q_EMIT targetLocalFileChanged();
}

// An https address with a host passes; http passes only for this machine. QUrl gives scheme and
// host in lower case, so plain comparisons are enough.
bool AppUpdateModel::isPermittedAddress(const QUrl& address)
{
  if (!address.isValid() || address.host().isEmpty())
    return false;
  const QString scheme = address.scheme();
  if (scheme == QLatin1String("https"))
    return true;
  if (scheme != QLatin1String("http"))
    return false;
  if (address.host() == QLatin1String("localhost"))
    return true;
  // Only a literal IP address parses. A host name other than localhost gives a null address and is
  // refused without a lookup, even if it would resolve to this machine.
  const QHostAddress host(address.host());
  return !host.isNull() && host.isLoopback();
}

void AppUpdateModel::copyDownloadPageToClipboard() const
{
  QGuiApplication::clipboard()->setText(m_downloadPageUrl);
}

QNetworkRequest AppUpdateModel::makeRequest(const QUrl& address) const
{
  QNetworkRequest request(address);
  // The timeout ends a transfer in which no bytes move for that long. It does not limit the total
  // time, so a long installer download goes on while bytes arrive.
  request.setTransferTimeout(m_transferTimeout);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zylo Orbanel"));
  return request;
}

// ---- The versions list ----

void AppUpdateModel::beginUpdateVersionInfoListModel()
{
  setSelectedVersionInfoIndex(-1);
  m_versionInfoListModel.removeAll();
  setIsRefreshingVersions(true);
  // Must be cleared before requestVersions: versionsXmlFinished takes a set flag as a failure
  // already reported and returns early, and requestVersions may set it again at once when the
  // address is refused.
  setCannotRefreshVersionListing(false);
  setVersionsHaveBeenUpdated(false);
  requestVersions();
}

void AppUpdateModel::requestVersions()
{
  setIsRefreshingVersions(true);
  dropVersionsReply();
  const QUrl address = DocumentAddress(useTestVersionsXml() ? kTestVersionsDocumentPath : kVersionsDocumentPath);
  if (!isPermittedAddress(address)) {
    // No service configured (or not a safe one): as a server that cannot be reached.
    setIsRefreshingVersions(false);
    setCannotRefreshVersionListing(true);
    return;
  }
  QNetworkReply* reply = m_network->get(makeRequest(address));
  m_versionsReply = reply;
  connect(reply, &QNetworkReply::finished, this, &AppUpdateModel::versionsXmlFinished);
  connect(reply, &QNetworkReply::errorOccurred, this, &AppUpdateModel::versionsXmlErrorOccurred);
  // A document beyond the cap is refused as soon as it shows: abort ends
  // the request through its error and finished signals.
  const auto refuseOversized = [reply] {
    // A reply without a length header gives 0 in the first test, so the second counts the bytes
    // waiting. Nothing is read before the end, so they add up to the whole body so far.
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxVersionsDocumentSize ||
        reply->bytesAvailable() > kMaxVersionsDocumentSize)
      reply->abort();
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, refuseOversized);
  connect(reply, &QNetworkReply::readyRead, this, refuseOversized);
}

void AppUpdateModel::dropVersionsReply()
{
  if (!m_versionsReply)
    return;
  // The member is cleared and the signals are cut before abort, because abort emits error and
  // finished at once; otherwise a request dropped on purpose would be shown as a failed refresh.
  QNetworkReply* reply = std::exchange(m_versionsReply, nullptr);
  disconnect(reply, nullptr, this, nullptr);
  reply->abort();
  reply->deleteLater();
}

void AppUpdateModel::versionsXmlErrorOccurred(QNetworkReply::NetworkError /*code*/)
{
  // Without a sender, as in a direct call, the error is taken as the current request's; one from a
  // reply already replaced is ignored.
  if (sender() && sender() != m_versionsReply)
    return;
  setIsRefreshingVersions(false);
  setCannotRefreshVersionListing(true);
}

void AppUpdateModel::versionsXmlFinished()
{
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (reply) {
    if (reply != m_versionsReply)
      return;
    m_versionsReply = nullptr;
    reply->deleteLater();
  }
  // Qt emits the error before finished, so a failed request arrives here with its flags already
  // settled and its body is not looked at.
  if (m_cannotRefreshVersionListing)
    return;
  setIsRefreshingVersions(false);
  QByteArray body;
  // One byte more than the cap is asked for, to tell an oversized body from one of exactly the
  // cap. With that extra byte the text is taken as empty, which is shown as a failed refresh.
  if (reply && reply->isOpen())
    body = reply->read(kMaxVersionsDocumentSize + 1);
  // The document is only tested for content: entries come from nothing yet.
  const QString text = body.size() > kMaxVersionsDocumentSize ? QString() : QString::fromUtf8(body);
  if (text.isEmpty())
    setCannotRefreshVersionListing(true);
  setSelectedVersionInfoIndex(m_versionInfoListModel.size() > 0 ? 0 : -1);
}

void AppUpdateModel::setIsRefreshingVersions(bool value)
{
  if (assignIfChanged(m_isRefreshingVersions, value))
    Q_EMIT isRefreshingVersionsChanged();
}

void AppUpdateModel::setCannotRefreshVersionListing(bool value)
{
  if (assignIfChanged(m_cannotRefreshVersionListing, value))
    Q_EMIT cannotRefreshVersionListingChanged();
}

void AppUpdateModel::setVersionsHaveBeenUpdated(bool value)
{
  if (assignIfChanged(m_versionsHaveBeenUpdated, value))
    Q_EMIT versionsHaveBeenUpdatedChanged();
}

// ---- The installer download ----

void AppUpdateModel::beginDownloadOfSelectedVersion(bool usePlayerUrl, bool useWindowsPlayerMsiUrl)
{
  auto* entry = qobject_cast<AppVersionInfoModel*>(m_versionInfoListModel.at(m_selectedVersionInfoIndex));
  if (!entry)
    return;
  dropDownload();
  // Set before the checks below, so an early failure also shows as a download with an error until
  // the user cancels or is done.
  setDownloadingFile(true);
  setError(false, QString());
  // useWindowsPlayerMsiUrl counts only together with usePlayerUrl; with usePlayerUrl false, the
  // address is currentOSFileUrl whatever the other flag says.
  const QUrl address = !usePlayerUrl            ? entry->currentOSFileUrl()
                       : useWindowsPlayerMsiUrl ? entry->currentOSPlayerInstallerFileUrl()
                                                : entry->currentOSPlayerFileUrl();
  if (!isPermittedAddress(address)) {
    setError(true, tr("Unable to download file from the network."));
    return;
  }
  // The installer is written beside the target and put in place whole, as
  // every file the program writes.
  auto target = std::make_unique<qor::CAtomicFileWriter>(toWideString(qor::ui::LocalFileOfUrl(m_targetLocalFile)));
  errno = 0;
  // The writer begins before the request is made, so a target it cannot start on costs no
  // transfer.
  if (!target->Begin()) {
    setError(true, WriteErrorText());
    return;
  }
  m_downloadTarget = std::move(target);
  m_downloadReply = m_network->get(makeRequest(address));
  connect(m_downloadReply, &QNetworkReply::downloadProgress, this, &AppUpdateModel::selectedVersionDownloadProgress);
  connect(m_downloadReply, &QNetworkReply::errorOccurred, this, &AppUpdateModel::selectedVersionDownloadErrorOccurred);
  connect(m_downloadReply, &QNetworkReply::finished, this, &AppUpdateModel::selectedVersionDownloadFinished);
  connect(m_downloadReply, &QNetworkReply::readyRead, this, &AppUpdateModel::writeDownloadedBytes);
}

// Runs on each readyRead and once more from selectedVersionDownloadFinished for the bytes left
// over. A failed write drops both reply and writer, so a caller must test m_downloadReply
// afterwards.
void AppUpdateModel::writeDownloadedBytes()
{
  if (!m_downloadReply || !m_downloadTarget || !m_downloadReply->isOpen())
    return;
  const QByteArray bytes = m_downloadReply->readAll();
  errno = 0;
  if (m_downloadTarget->GetFile()->WriteLargeBlock(bytes.constData(), uint64_t(bytes.size())))
    return;
  // The target cannot take the installer: nothing more is worth receiving.
  setError(true, WriteErrorText());
  dropDownload();
}

void AppUpdateModel::selectedVersionDownloadProgress(qint64 read, qint64 total)
{
  if (total <= 0)
    return; // size unknown: the progress is indeterminate
  // Integer division rounds down: 199 of 200 bytes gives 99, so 100 is not shown early. The clamp
  // holds a count beyond the total at 100.
  const qint64 percent = std::clamp(read, qint64{0}, total) * 100 / total;
  setDownloadPercentage(static_cast<int>(percent));
}

void AppUpdateModel::selectedVersionDownloadErrorOccurred(QNetworkReply::NetworkError code)
{
  if (code == QNetworkReply::NoError)
    return;
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  // Only records the error. The finished signal follows, and there the flag makes the writer
  // discard what it has.
  setError(true, reply ? reply->errorString() : tr("Unable to download the file"));
}

void AppUpdateModel::selectedVersionDownloadFinished()
{
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) {
    if (!m_errorOccurred)
      setError(true, tr("Unable to download the file"));
    return;
  }
  if (reply != m_downloadReply)
    return;
  writeDownloadedBytes();
  if (!m_downloadReply)
    return; // the target failed and the download was dropped
  disconnect(reply, nullptr, this, nullptr);
  m_downloadReply = nullptr;
  reply->deleteLater();
  // Moved to a local so that the member is empty however this ends; a later dropDownload then has
  // no writer left to discard after a commit.
  std::unique_ptr<qor::CAtomicFileWriter> target = std::move(m_downloadTarget);
  // Only a complete installer replaces the target.
  errno = 0;
  if (m_errorOccurred || reply->error() != QNetworkReply::NoError)
    target->Discard();
  else if (!target->Commit())
    setError(true, WriteErrorText());
  else
    setDownloadPercentage(100); // a server that sent no length reported no progress
  // The download state stays until the user is done with it.
}

void AppUpdateModel::dropDownload()
{
  // This can run inside the reply's own readyRead or finished signal, through
  // writeDownloadedBytes, so the reply is deleted later and not at once. Disconnecting first keeps
  // abort from reporting an error for a download given up here.
  if (QNetworkReply* reply = std::exchange(m_downloadReply, nullptr)) {
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
  }
  if (m_downloadTarget) {
    m_downloadTarget->Discard();
    m_downloadTarget.reset();
  }
}

void AppUpdateModel::cancelDownloadOfSelectedVersion()
{
  dropDownload();
  setDownloadPercentage(0);
  setDownloadingFile(false);
  setError(false, QString());
}

// Unlike a cancel, this leaves the error flag and message standing; the next
// beginDownloadOfSelectedVersion clears them.
void AppUpdateModel::userDoneWithDownloadOfSelectedVersion()
{
  dropDownload();
  setDownloadPercentage(0);
  setDownloadingFile(false);
}

void AppUpdateModel::setDownloadingFile(bool value)
{
  if (assignIfChanged(m_downloadingFile, value))
    Q_EMIT downloadingFileChanged();
  if (!m_downloadingFile)
    setDownloadPercentage(0);
}

void AppUpdateModel::setDownloadPercentage(int value)
{
  if (assignIfChanged(m_downloadPercentage, value))
    Q_EMIT downloadPercentageChanged();
}

void AppUpdateModel::setError(bool occurred, const QString& message)
{
  // Flag and message count as one state: a new message while the flag is set is logged and
  // announced again, but an exact repeat is neither.
  if (occurred == m_errorOccurred && message == m_errorMessage)
    return;
  m_errorOccurred = occurred;
  m_errorMessage = message;
  if (occurred) {
    qor::CLog& log = qor::CLog::GetInstance();
    log.WriteLine(fmt::format("Error during installer download: {}", message.toStdString()));
    log.Flush();
  }
  Q_EMIT errorItemsChanged();
}

// ---- The last-seen version ----

void AppUpdateModel::updateLastSeenLatestVersionWithLatest()
{
  setLastSeenLatestVersion(m_latestVersion->yearNum(), m_latestVersion->monthNum(), m_latestVersion->majorNum(),
                           m_latestVersion->minorNum(), m_latestVersion->patchNum(), m_latestVersion->buildNum());
}

void AppUpdateModel::setLastSeenLatestVersion(int year, int month, int major, int minor, int patch, int build)
{
  const int numbers[6] = {year, month, major, minor, patch, build};
  QSettings settings;
  for (int i = 0; i < 6; ++i)
    settings.setValue(QLatin1String(kLastSeenKeys[i]), numbers[i]);
  // All six, so that the model and the store agree.
  m_lastSeenLatestVersion->setYearNum(year);
  m_lastSeenLatestVersion->setMonthNum(month);
  m_lastSeenLatestVersion->setMajorNum(major);
  m_lastSeenLatestVersion->setMinorNum(minor);
  m_lastSeenLatestVersion->setPatchNum(patch);
  m_lastSeenLatestVersion->setBuildNum(build);
  // Comes after all six numbers are set, so a listener to this signal does not read a new year
  // beside an old month.
  Q_EMIT lastSeenLatestVersionNumberModelChanged();
}
