// The permissions of every file the application itself writes for the user:
// the gathered system information, a grabbed picture, the measurement
// functions file, a downloaded installer, the workspace, a saved copy of the
// log and the hotkey cheat sheet. A new file gets what the umask gives a new
// file, a replaced one keeps its mode and owner (see
// qorir/tests/export/FileModeCheck.h).

#include "app/backend/Backend.h"
#include "app/backend/SystemInformation.h"
#include "app/settings/AppSettingsModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "app/tests/update/LoopbackHttpServer.h"
#include "app/update/AppUpdateModel.h"
#include "app/update/AppVersionInfoModel.h"
#include "app/workspace/FunctionsFile.h"
#include "app/workspace/Workspace.h"
#include "core/base/Log.h"
#include "qorir/tests/export/FileModeCheck.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorui/text/WideString.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using qor::ir::test::ExpectUsualFileModes;
using qor::ir::test::TFolderWriter;

class FileModesTest : public BackendFixture
{
};

TEST_F(FileModesTest, EveryWriterGivesTheUsualModeAndKeepsAReplacedFilesOwn)
{
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  LoopbackHttpServer server;
  ASSERT_TRUE(server.isListening());
  server.serve("/installer.bin", {200, QByteArray(70000, 'i'), true, -1, 0});
  QSettings().setValue(QLatin1String(AppUpdateModel::kServerAddressKey), server.address());
  QSettings().setValue(QStringLiteral("checkForNewVersions"), false);
  // The log the saved copies are taken of, outside the folders checked.
  QTemporaryDir logFolder;
  ASSERT_TRUE(logFolder.isValid());
  ASSERT_TRUE(qor::CLog::GetInstance().SetLogFile(toWideString(logFolder.filePath(QStringLiteral("Corvix.log")))));
  qor::LogLine("a line of the log");
  struct SLogClosed
  {
    ~SLogClosed() { qor::CLog::GetInstance().CloseLogFile(); }
  } logClosed;

  const struct
  {
    const char* name;
    TFolderWriter write;
  } cases[] = {
      {"system information",
       [](const QString& folder) {
         ObjectListModel rows;
         return saveGatheredInformationText(rows, QUrl::fromLocalFile(folder + QStringLiteral("/info.txt")).toString());
       }},
      {"grabbed picture",
       [this](const QString& folder) {
         QImage picture(16, 8, QImage::Format_RGB32);
         picture.fill(Qt::darkCyan);
         return m_backend->saveImageToFile(QVariant::fromValue(picture), folder + QStringLiteral("/grab.png"));
       }},
      {"functions file",
       [](const QString& folder) {
         WorkspaceFunctionEntry function;
         function.name = QStringLiteral("f");
         function.expression = QStringLiteral("1");
         return FunctionsFile::Write(folder + QStringLiteral("/functions.xml"), {function});
       }},
      {"installer",
       [&server](const QString& folder) {
         AppUpdateModel model;
         auto* entry = new AppVersionInfoModel;
         entry->setFileUrls(server.url("/installer.bin"), {}, {});
         model.versionInfoListModel()->append(entry);
         model.setSelectedVersionInfoIndex(0);
         model.setTargetLocalFile(QUrl::fromLocalFile(folder + QStringLiteral("/installer.bin")).toString());
         model.beginDownloadOfSelectedVersion(false, false);
         // Done once the model has let its reply go.
         const bool finished = QTest::qWaitFor(
             [&model] {
               QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
               return model.findChild<QNetworkAccessManager*>()->findChildren<QNetworkReply*>().isEmpty();
             },
             30000);
         EXPECT_TRUE(finished);
         const bool ok = finished && !model.errorOccurred();
         model.userDoneWithDownloadOfSelectedVersion();
         return ok;
       }},
      {"workspace",
       [this](const QString& folder) {
         return m_backend->workspace()->save(QUrl::fromLocalFile(folder + QStringLiteral("/saved.obxwsp")).toString());
       }},
      {"saved log",
       [this](const QString& folder) {
         return m_backend->appSettingsModel()->saveLog(
             QUrl::fromLocalFile(folder + QStringLiteral("/saved.log")).toString());
       }},
      {"hotkey cheat sheet",
       [this](const QString& folder) {
         return m_backend->appSettingsModel()->generateHotkeysCheatsheet(folder + QStringLiteral("/hotkeys.html"),
                                                                         true);
       }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectUsualFileModes(QDir(out.path()).filePath(QString::number(index++)), c.write);
  }
}

} // namespace
