// The update check against a loopback server of the test's own: the versions
// document, the installer download with its progress and errors, and the
// settings the model keeps.

#include "app/update/AppUpdateModel.h"
#include "LoopbackHttpServer.h"
#include "app/backend/Backend.h"
#include "app/update/AppVersionInfoModel.h"
#include "core/base/Log.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kWait = 10000;

class AppUpdateModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QSettings().clear();
    ASSERT_TRUE(m_server.isListening());
    ASSERT_TRUE(m_folder.isValid());
  }
  void TearDown() override
  {
    QSettings().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A model whose update server is the loopback server; no refresh at creation.
  std::unique_ptr<AppUpdateModel> ServedModel()
  {
    QSettings settings;
    settings.setValue(QLatin1String(AppUpdateModel::kServerAddressKey), m_server.address());
    settings.setValue(QStringLiteral("checkForNewVersions"), false);
    return std::make_unique<AppUpdateModel>();
  }

  // The network replies the model still holds (deleted ones excluded).
  static int LiveReplies(AppUpdateModel& model)
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(model.findChild<QNetworkAccessManager*>()->findChildren<QNetworkReply*>().size());
  }

  static bool WaitForRefresh(AppUpdateModel& model)
  {
    return QTest::qWaitFor([&model] { return !model.isRefreshingVersions(); }, kWait);
  }

  QString TargetPath() const { return m_folder.filePath(QStringLiteral("installer.bin")); }

  // Selects an entry whose three addresses are paths of the loopback server.
  void SelectEntry(AppUpdateModel& model)
  {
    auto* entry = new AppVersionInfoModel;
    entry->setFileUrls(m_server.url("/full.bin"), m_server.url("/player.bin"), m_server.url("/player.msi"));
    model.versionInfoListModel()->append(entry);
    model.setSelectedVersionInfoIndex(0);
    model.setTargetLocalFile(QUrl::fromLocalFile(TargetPath()).toString());
  }

  static QByteArray ReadFile(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  static void WriteFile(const QString& path, const QByteArray& bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  static QByteArray Pattern(int size)
  {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
      bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
  }

  LoopbackHttpServer m_server;
  QTemporaryDir m_folder;
};

TEST_F(AppUpdateModelTest, WithoutAServiceAddressNoRequestLeavesAndTheListingCannotBeRefreshed)
{
  // Default settings: the check is on and no address is configured.
  AppUpdateModel model;
  EXPECT_FALSE(model.isRefreshingVersions());
  EXPECT_TRUE(model.cannotRefreshVersionListing());
  EXPECT_EQ(LiveReplies(model), 0);
  EXPECT_EQ(model.downloadPageUrlString(), QString());

  QSignalSpy refreshing(&model, &AppUpdateModel::isRefreshingVersionsChanged);
  model.beginUpdateVersionInfoListModel();
  EXPECT_EQ(refreshing.count(), 2); // on, and at once off again
  EXPECT_FALSE(model.isRefreshingVersions());
  EXPECT_TRUE(model.cannotRefreshVersionListing());
  EXPECT_EQ(model.selectedVersionInfoIndex(), -1);
  EXPECT_EQ(LiveReplies(model), 0);
}

TEST_F(AppUpdateModelTest, TheRootObjectOfADefaultStartSendsNothing)
{
  Backend backend;
  AppUpdateModel* model = backend.appUpdateModel();
  EXPECT_FALSE(model->isRefreshingVersions());
  EXPECT_TRUE(model->cannotRefreshVersionListing());
  EXPECT_EQ(LiveReplies(*model), 0);
}

TEST_F(AppUpdateModelTest, OnlyHttpsAndLoopbackHttpAddressesArePermitted)
{
  const struct
  {
    const char* address;
    bool permitted;
  } cases[] = {
      {"", false},
      {"https://updates.example/obx/versions.xml", true},
      {"http://updates.example/obx/versions.xml", false},
      {"http://127.0.0.1:8080/obx/versions.xml", true},
      {"http://127.4.5.6/x", true},
      {"http://[::1]:8080/x", true},
      {"http://localhost/x", true},
      {"http://127.0.0.1.updates.example/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"https:///no-host", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AppUpdateModel::isPermittedAddress(QUrl(QLatin1String(c.address))), c.permitted) << c.address;

  // An address that is not permitted is not asked.
  QSettings().setValue(QLatin1String(AppUpdateModel::kServerAddressKey), QStringLiteral("http://192.0.2.1"));
  AppUpdateModel model;
  EXPECT_TRUE(model.cannotRefreshVersionListing());
  EXPECT_EQ(LiveReplies(model), 0);
}

TEST_F(AppUpdateModelTest, TheCheckAtCreationFollowsTheSetting)
{
  QSettings settings;
  settings.setValue(QLatin1String(AppUpdateModel::kServerAddressKey), m_server.address() + "/");
  m_server.serve("/obx/versions.xml", {200, "<versions/>", true, -1, 0});

  settings.setValue(QStringLiteral("checkForNewVersions"), false);
  {
    AppUpdateModel model;
    EXPECT_FALSE(model.isRefreshingVersions());
    EXPECT_FALSE(model.cannotRefreshVersionListing());
    EXPECT_EQ(LiveReplies(model), 0);
  }

  settings.setValue(QStringLiteral("checkForNewVersions"), true);
  AppUpdateModel model;
  EXPECT_TRUE(model.isRefreshingVersions());
  ASSERT_TRUE(WaitForRefresh(model));
  EXPECT_FALSE(model.cannotRefreshVersionListing());
  ASSERT_EQ(m_server.requests().size(), 1u);
  EXPECT_EQ(m_server.requests()[0].path, QByteArray("/obx/versions.xml"));
  EXPECT_EQ(m_server.requests()[0].userAgent, QByteArray("Zylo Orbanel"));
}

TEST_F(AppUpdateModelTest, ARefreshTellsWhetherADocumentArrived)
{
  // A port where nobody listens.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString unreachable = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
  closed.close();

  m_server.serve("/obx/versions.xml", {200, "<versions><version/></versions>", true, -1, 0});
  m_server.serve("/obx/test_versions.xml", {200, "", true, -1, 0});
  const struct
  {
    const char* name;
    bool useTestDocument;
    bool unreachable;
    QByteArray path;
    bool cannotRefresh;
  } cases[] = {
      {"a non-empty document", false, false, "/obx/versions.xml", false},
      {"an empty document", true, false, "/obx/test_versions.xml", true},
      {"no server", false, true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AppUpdateModel> model = ServedModel();
    if (c.unreachable)
      QSettings().setValue(QLatin1String(AppUpdateModel::kServerAddressKey), unreachable);
    model->setUseTestVersionsXml(c.useTestDocument);
    const size_t before = m_server.requests().size();

    model->beginUpdateVersionInfoListModel();
    EXPECT_TRUE(model->isRefreshingVersions());
    ASSERT_TRUE(WaitForRefresh(*model));
    QSignalSpy cannotRefresh(model.get(), &AppUpdateModel::cannotRefreshVersionListingChanged);
    // Once every reply of the refresh is gone no later finished signal can
    // come; none came on the way there.
    EXPECT_TRUE(QTest::qWaitFor([&model] { return LiveReplies(*model) == 0; }, kWait));
    EXPECT_EQ(cannotRefresh.count(), 0);
    EXPECT_EQ(model->cannotRefreshVersionListing(), c.cannotRefresh);
    EXPECT_EQ(model->versionInfoListModel()->size(), 0);
    EXPECT_EQ(model->selectedVersionInfoIndex(), -1);
    EXPECT_FALSE(model->versionsHaveBeenUpdated());
    EXPECT_EQ(LiveReplies(*model), 0);
    if (!c.path.isEmpty()) {
      ASSERT_EQ(m_server.requests().size(), before + 1);
      EXPECT_EQ(m_server.requests().back().path, c.path);
    }
  }
}

TEST_F(AppUpdateModelTest, AnErrorAnswerOrAnOversizedDocumentFailsTheRefresh)
{
  const QByteArray oversized(static_cast<int>(AppUpdateModel::kMaxVersionsDocumentSize) + 1, 'x');
  const struct
  {
    const char* name;
    LoopbackHttpServer::SResponse response;
  } cases[] = {
      {"404", {404, "<versions/>", true, -1, 0}},
      {"oversized, announced", {200, oversized, true, -1, 0}},
      {"oversized, unannounced", {200, oversized, false, -1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_server.serve("/obx/versions.xml", c.response);
    std::unique_ptr<AppUpdateModel> model = ServedModel();
    model->beginUpdateVersionInfoListModel();
    ASSERT_TRUE(WaitForRefresh(*model));
    EXPECT_TRUE(model->cannotRefreshVersionListing());
    QTest::qWait(20);
    EXPECT_EQ(LiveReplies(*model), 0);
  }
}

TEST_F(AppUpdateModelTest, AnInstallerIsStreamedIntoTheTargetWithAndWithoutItsSize)
{
  const QByteArray installer = Pattern(300000);
  for (bool contentLength : {true, false}) {
    SCOPED_TRACE(contentLength ? "with Content-Length" : "without Content-Length");
    QFile::remove(TargetPath());
    m_server.serve("/full.bin", {200, installer, contentLength, -1, 0});
    std::unique_ptr<AppUpdateModel> model = ServedModel();
    SelectEntry(*model);
    QSignalSpy errors(model.get(), &AppUpdateModel::errorItemsChanged);

    model->beginDownloadOfSelectedVersion(false, false);
    EXPECT_TRUE(model->downloadingFile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return LiveReplies(*model) == 0; }, kWait));
    EXPECT_FALSE(model->errorOccurred()) << model->errorMessage().toStdString();
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(ReadFile(TargetPath()), installer);
    EXPECT_EQ(model->downloadPercentage(), 100.0);
    EXPECT_TRUE(model->downloadingFile()); // until the user is done

    model->userDoneWithDownloadOfSelectedVersion();
    EXPECT_FALSE(model->downloadingFile());
    EXPECT_EQ(model->downloadPercentage(), 0.0);
  }
}

TEST_F(AppUpdateModelTest, TheChosenInstallerAddressIsAsked)
{
  const struct
  {
    bool usePlayerUrl;
    bool useMsi;
    QByteArray path;
  } cases[] = {{false, true, "/full.bin"}, {true, true, "/player.msi"}, {true, false, "/player.bin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.constData());
    m_server.serve(c.path, {200, c.path, true, -1, 0});
    std::unique_ptr<AppUpdateModel> model = ServedModel();
    SelectEntry(*model);
    model->beginDownloadOfSelectedVersion(c.usePlayerUrl, c.useMsi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LiveReplies(*model) == 0; }, kWait));
    EXPECT_EQ(m_server.requests().back().path, c.path);
    EXPECT_EQ(m_server.requests().back().userAgent, QByteArray("Zylo Orbanel"));
    EXPECT_EQ(ReadFile(TargetPath()), c.path);
  }
}

TEST_F(AppUpdateModelTest, AFailedDownloadLeavesTheTargetAsItWasAndIsLogged)
{
  // A 404, and a transfer that stalls until the (short) transfer time-out.
  m_server.serve("/stalled.bin", {200, Pattern(100000), true, 1000, 0});
  const struct
  {
    const char* name;
    QByteArray path;
  } cases[] = {{"404", "/absent.bin"}, {"stalled", "/stalled.bin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(TargetPath(), "the old installer");
    std::unique_ptr<AppUpdateModel> model = ServedModel();
    model->setTransferTimeout(300);
    auto* entry = new AppVersionInfoModel;
    entry->setFileUrls(m_server.url(c.path), {}, {});
    model->versionInfoListModel()->append(entry);
    model->setSelectedVersionInfoIndex(0);
    model->setTargetLocalFile(QUrl::fromLocalFile(TargetPath()).toString());

    model->beginDownloadOfSelectedVersion(false, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LiveReplies(*model) == 0; }, kWait));
    EXPECT_TRUE(model->errorOccurred());
    EXPECT_FALSE(model->errorMessage().isEmpty());
    EXPECT_TRUE(model->downloadingFile());
    EXPECT_EQ(ReadFile(TargetPath()), QByteArray("the old installer"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("installer.bin")});
    const std::string line = "Error during installer download: " + model->errorMessage().toStdString();
    EXPECT_NE(qor::CLog::GetInstance().GetMemoryText().find(line), std::string::npos);
  }
}

TEST_F(AppUpdateModelTest, CancelAbortsTheTransferAndClearsTheState)
{
  m_server.serve("/full.bin", {200, Pattern(1 << 20), true, -1, 16 * 1024});
  std::unique_ptr<AppUpdateModel> model = ServedModel();
  SelectEntry(*model);
  model->beginDownloadOfSelectedVersion(false, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->downloadPercentage() > 0; }, kWait));
  EXPECT_EQ(m_server.openConnections(), 1);

  model->cancelDownloadOfSelectedVersion();
  EXPECT_FALSE(model->downloadingFile());
  EXPECT_EQ(model->downloadPercentage(), 0.0);
  EXPECT_FALSE(model->errorOccurred());
  EXPECT_EQ(LiveReplies(*model), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.openConnections() == 0; }, kWait));
  EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST_F(AppUpdateModelTest, ATargetThatCannotBeWrittenIsAnErrorBeforeAnyRequest)
{
  std::unique_ptr<AppUpdateModel> model = ServedModel();
  SelectEntry(*model);
  model->setTargetLocalFile(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("absent/installer.bin"))).toString());
  model->beginDownloadOfSelectedVersion(false, false);
  EXPECT_TRUE(model->errorOccurred());
  EXPECT_FALSE(model->errorMessage().isEmpty());
  EXPECT_EQ(LiveReplies(*model), 0);

  // Without a selected entry nothing starts.
  model->cancelDownloadOfSelectedVersion();
  model->setSelectedVersionInfoIndex(-1);
  model->beginDownloadOfSelectedVersion(false, false);
  EXPECT_FALSE(model->downloadingFile());
  // No reply object means no request on its way to the server.
  EXPECT_EQ(LiveReplies(*model), 0);
  EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(AppUpdateModelTest, ProgressIsAWholePercentageAndAnUnknownSizeIsNoError)
{
  AppUpdateModel model;
  const struct
  {
    qint64 read;
    qint64 total;
    double percentage;
  } cases[] = {{999, 1000, 99}, {1000, 1000, 100}, {0, 1000, 0}, {500, -1, 0}, {500, 0, 0}, {1, 3, 33}};
  for (const auto& c : cases) {
    model.selectedVersionDownloadProgress(0, 1); // back to 0
    model.selectedVersionDownloadProgress(c.read, c.total);
    EXPECT_EQ(model.downloadPercentage(), c.percentage) << c.read << " of " << c.total;
    EXPECT_FALSE(model.errorOccurred());
  }
}

TEST_F(AppUpdateModelTest, SettingsOfTheModelAndTheLastSeenVersion)
{
  AppUpdateModel model;
  EXPECT_EQ(model.installedVersionNumberModel()->versionText(), QStringLiteral("2025.10.0"));
  EXPECT_EQ(model.installedVersionNumberModel()->buildNum(), 10);
  EXPECT_EQ(model.latestVersionNumberModel()->versionText(), QStringLiteral("0.0.0"));

  QSignalSpy testXml(&model, &AppUpdateModel::useTestVersionsXmlChanged);
  model.setUseTestVersionsXml(false);
  EXPECT_EQ(testXml.count(), 1); // also when unchanged
  model.setUseTestVersionsXml(true);
  EXPECT_TRUE(model.useTestVersionsXml());
  QSignalSpy mfg(&model, &AppUpdateModel::mfgModeChanged);
  model.setMfgMode(false);
  EXPECT_EQ(mfg.count(), 0); // only a change
  model.setMfgMode(true);
  EXPECT_EQ(mfg.count(), 1);
  EXPECT_TRUE(QSettings().value(QStringLiteral("AppUpdateMfgMode")).toBool());

  QSignalSpy lastSeen(&model, &AppUpdateModel::lastSeenLatestVersionNumberModelChanged);
  model.setLastSeenLatestVersion(2026, 3, 2026, 3, 1, 7);
  EXPECT_EQ(lastSeen.count(), 1);
  const char* keys[] = {"lastSeenLatestVersionYear",  "lastSeenLatestVersionMonth", "lastSeenLatestVersionMajor",
                        "lastSeenLatestVersionMinor", "lastSeenLatestVersionPatch", "lastSeenLatestVersionBuild"};
  const int stored[] = {2026, 3, 2026, 3, 1, 7};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(QSettings().value(QLatin1String(keys[i])).toInt(), stored[i]) << keys[i];
  // The model agrees with the store in all six numbers.
  const AppVersionNumberModel* number = model.lastSeenLatestVersionNumberModel();
  EXPECT_EQ(number->yearNum(), 2026);
  EXPECT_EQ(number->monthNum(), 3);
  EXPECT_EQ(number->versionText(), QStringLiteral("2026.03.1"));
  EXPECT_EQ(number->buildNum(), 7);

  // The next model starts from the store; the latest (nothing yet) then resets it.
  AppUpdateModel next;
  EXPECT_EQ(next.lastSeenLatestVersionNumberModel()->versionText(), QStringLiteral("2026.03.1"));
  next.updateLastSeenLatestVersionWithLatest();
  EXPECT_EQ(next.lastSeenLatestVersionNumberModel()->versionText(), QStringLiteral("0.0.0"));
  EXPECT_EQ(QSettings().value(QLatin1String(keys[0])).toInt(), 0);
}

TEST_F(AppUpdateModelTest, TheDownloadPageIsASetting)
{
  QSettings().setValue(QLatin1String(AppUpdateModel::kDownloadPageAddressKey),
                       QStringLiteral("https://support.example/download?ID=5&pn=Orbanel%20Player&vn=2025"));
  AppUpdateModel model;
  model.copyDownloadPageToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("https://support.example/download?ID=5&pn=Orbanel%20Player&vn=2025"));
}

} // namespace
