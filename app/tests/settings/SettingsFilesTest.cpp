/*
 * Exercises the file operations of the settings model on real files: clearing, showing and saving
 * the process log, writing the tag XML and naming the crash folder. The fixture points the
 * process-wide log at a file in the sandbox, so lines logged by a test and the model's own log
 * calls meet in one file. Requests to open a file or folder land in a QDesktopServices handler
 * that records them, and no desktop program starts. Where a test reads a freshly logged line
 * straight from the log file, it flushes first.
 */
#include "app/settings/AppSettingsModel.h"
#include "app/tests/TestSandbox.h"
#include "app/tests/settings/SettingsTestSupport.h"
#include "core/base/Log.h"
#include "qorui/text/WideString.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

// Receives what the settings model asks the desktop to open.
class OpenedUrls : public QObject
{
  Q_OBJECT

public:
  // Qt finds the handler by the slot's name through the meta object, so `open` has to stay a slot
  // taking one QUrl, and the moc include at the end of the file has to stay too.
  OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> urls;

public Q_SLOTS:
  void open(const QUrl& url) { urls += url; }
};

// A file that cannot be opened reads like an empty one, so a check that some text is absent means
// little without a check beside it that other text is present.
QByteArray Contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The process log writes into a file of the sandbox while a test runs.
class SettingsFilesTest : public SettingsTest
{
protected:
  void SetUp() override
  {
    SettingsTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a log that
    // was not redirected.
    ASSERT_TRUE(qor::CLog::GetInstance().SetLogFile(toWideString(LogPath())));
  }
  void TearDown() override
  {
    // The log is closed while the sandbox folder still exists: m_folder is destroyed only with the
    // fixture, after TearDown.
    qor::CLog::GetInstance().CloseLogFile();
    SettingsTest::TearDown();
  }
  QString LogPath() const { return m_folder.path(QStringLiteral("Corvix.log")); }
  QString UrlOf(const QString& name) const { return QUrl::fromLocalFile(m_folder.path(name)).toString(); }

  TestSandbox m_folder;
  AppSettingsModel m_model;
};

TEST_F(SettingsFilesTest, TheLogIsShownEmptiedAndGoesOn)
{
  EXPECT_EQ(m_model.logFileLocation(), LogPath());
  qor::LogLine("before the clear");
  m_model.clearLog();
  // The first line was never flushed, so the later check for its absence covers text still
  // buffered at the clear as well as text already in the file.
  EXPECT_EQ(QFileInfo(LogPath()).size(), 0);
  qor::LogLine("after the clear");
  qor::CLog::GetInstance().Flush();
  const QByteArray log = Contents(LogPath());
  // The first byte must start a new log line. A log that kept writing at its old offset after the
  // truncation would leave a gap of zero bytes there.
  EXPECT_TRUE(log.startsWith("["));
  EXPECT_TRUE(log.contains("after the clear"));
  EXPECT_FALSE(log.contains("before the clear"));

  OpenedUrls opened;
  m_model.showLog();
  m_model.showLogFolder();
  m_model.showCrashDumpFolder();
  EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl::fromLocalFile(LogPath()), QUrl::fromLocalFile(m_folder.path()),
                                      QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/OrbanelPlayer"))}));
}

TEST_F(SettingsFilesTest, ASavedLogHoldsEveryLineAndReplacesTheChosenFile)
{
  QFile existing(m_folder.path(QStringLiteral("saved.log")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("older contents");
  existing.close();
  qor::LogLine("the last line");
  // No flush comes before the save, so saveLog itself has to bring out the line just logged.
  ASSERT_TRUE(m_model.saveLog(UrlOf(QStringLiteral("saved.log"))));
  const QByteArray saved = Contents(existing.fileName());
  EXPECT_TRUE(saved.contains("the last line"));
  EXPECT_FALSE(saved.contains("older contents"));
  EXPECT_EQ(saved, Contents(LogPath()));

  // Saved onto itself, through a link too, the log stays the file it writes to.
  ASSERT_TRUE(QFile::link(LogPath(), m_folder.path(QStringLiteral("link.log"))));
  // The loop saves the log onto its own path, then onto a link that resolves to it. Deleting the
  // target before copying would lose the log, and replacing it would leave the logger writing to a
  // detached file; the line logged after each save shows that neither happened.
  for (const char* name : {"Corvix.log", "link.log"}) {
    ASSERT_TRUE(m_model.saveLog(UrlOf(QString::fromLatin1(name)))) << name;
    qor::LogLine(name);
    qor::CLog::GetInstance().Flush();
    EXPECT_TRUE(Contents(LogPath()).contains("the last line")) << name;
    EXPECT_TRUE(Contents(LogPath()).contains(name)) << "a line written after saving onto " << name;
  }
}

TEST_F(SettingsFilesTest, ALogOrTagFileOutsideAnAbsoluteLocalPathIsRefused)
{
  // In order: a bare name, a file URL with a relative path, an empty text, an absolute path
  // without a scheme, and a proper URL into a folder that does not exist.
  for (const QString& url : {QStringLiteral("saved.log"), QStringLiteral("file:saved.log"), QString(),
                             m_folder.path(QStringLiteral("plain path.log")), UrlOf(QStringLiteral("missing/x.log"))})
    EXPECT_FALSE(m_model.saveLog(url)) << url.toStdString();
  EXPECT_FALSE(QFile::exists(m_folder.path(QStringLiteral("plain path.log"))));

  // Unlike saveLog this takes a plain path instead of a URL, but a relative path and a missing
  // folder are refused just the same.
  EXPECT_FALSE(m_model.generateZezTagsXMLFile(QStringLiteral("tags.xml")));
  EXPECT_FALSE(m_model.generateZezTagsXMLFile(m_folder.path(QStringLiteral("missing/tags.xml"))));
}

TEST_F(SettingsFilesTest, TheTagListIsWrittenAsATagFile)
{
  // The name has no extension, and the file is read back under exactly this path, so nothing may
  // be appended to it.
  const QString path = m_folder.path(QStringLiteral("tags"));
  ASSERT_TRUE(m_model.generateZezTagsXMLFile(path));
  const QByteArray xml = Contents(path);
  EXPECT_TRUE(xml.contains("<TagFile")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("encoding=\"UTF-8\""));
}

TEST_F(SettingsFilesTest, TheCrashFolderIsTheOneTheCrashHandlerWritesTo)
{
  EXPECT_EQ(AppSettingsModel::crashDumpFolder(), QDir::tempPath() + QStringLiteral("/OrbanelPlayer"));
  EXPECT_FALSE(AppSettingsModel::crashDumpFolder().contains(QLatin1Char('\\')));
}

} // namespace

#include "SettingsFilesTest.moc"
