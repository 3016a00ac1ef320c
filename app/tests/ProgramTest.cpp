// The player as a program: its command line, its reset and its start files,
// each run in a sandbox of its own on the offscreen platform.

#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <sys/stat.h>

namespace {

class ProgramTest : public ::testing::Test
{
protected:
  struct SResult
  {
    int exitCode = -1;
    QString out;
    QString err;
  };

  // Runs the player to its end (help, version, bad command lines); without
  // a display when asked, as on a machine that has none.
  SResult RunToEnd(const QStringList& arguments, bool withoutDisplay = false)
  {
    QProcess player;
    QProcessEnvironment environment = m_sandbox.environment();
    if (withoutDisplay)
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(QOR_PLAYER_PATH), arguments);
    EXPECT_TRUE(player.waitForFinished(60000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    return {player.exitCode(), QString::fromLocal8Bit(player.readAllStandardOutput()),
            QString::fromLocal8Bit(player.readAllStandardError())};
  }

  // Starts the player, waits until it reports its start-up complete in the
  // log and ends it. The log's text.
  QString RunUntilStarted(const QStringList& arguments)
  {
    static const QString kStarted = QStringLiteral("Start-up complete");
    const qsizetype startsBefore = Log().count(kStarted);
    QProcess player;
    player.setProcessEnvironment(m_sandbox.environment());
    player.start(QStringLiteral(QOR_PLAYER_PATH), arguments);
    EXPECT_TRUE(player.waitForStarted(60000));
    QString log;
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired() && player.state() == QProcess::Running) {
      log = Log();
      if (log.count(kStarted) > startsBefore)
        break;
      QThread::msleep(50);
    }
    EXPECT_EQ(player.state(), QProcess::Running) << player.readAllStandardError().toStdString();
    player.kill();
    player.waitForFinished(60000);
    return log;
  }

  QString Log() const
  {
    QFile file(m_sandbox.dataFolder() + QStringLiteral("/Corvix.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  bool DefaultWorkspaceExists() const
  {
    return QFile::exists(m_sandbox.dataFolder() + QStringLiteral("/default.obxwsp"));
  }

  TestSandbox m_sandbox;
};

TEST_F(ProgramTest, HelpAndVersionEndTheProcessWithTheirText)
{
  for (const char* option : {"--help", "-help", "-h"}) {
    const SResult help = RunToEnd({QLatin1String(option)});
    EXPECT_EQ(help.exitCode, 0) << option;
    for (const char* text :
         {"Enable verbose logging.", "Reset all settings.", "-dh, --dump-heap", "--ver, --version", "File to open."})
      EXPECT_TRUE(help.out.contains(QLatin1String(text))) << option << ": " << text;
  }
  // Help is checked before version.
  EXPECT_TRUE(RunToEnd({QStringLiteral("-version"), QStringLiteral("-help")}).out.contains(QLatin1String("Usage:")));
  for (const char* option : {"-ver", "--version", "-version"}) {
    const SResult version = RunToEnd({QLatin1String(option)});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Orbanel Player 2025.10.0+10\n")) << option;
  }
  // Nothing of the start-up after the command line ran: no workspace.
  EXPECT_FALSE(DefaultWorkspaceExists());
}

TEST_F(ProgramTest, HelpAndVersionNeedNoDisplay)
{
  for (const char* option : {"-h", "--help", "--help-all"}) {
    const SResult help = RunToEnd({QLatin1String(option)}, true);
    EXPECT_EQ(help.exitCode, 0) << option << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QLatin1String("Usage: ") + QLatin1String(QOR_PLAYER_PATH))) << option;
    EXPECT_TRUE(help.out.contains(QLatin1String("--ver, --version"))) << option;
  }
  for (const char* option : {"-ver", "--version"}) {
    const SResult version = RunToEnd({QLatin1String(option)}, true);
    EXPECT_EQ(version.exitCode, 0) << option << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("Orbanel Player 2025.10.0+10\n")) << option;
  }
  // Nor the data folder: no log was opened there.
  EXPECT_FALSE(QFile::exists(m_sandbox.dataFolder() + QStringLiteral("/Corvix.log")));
}

TEST_F(ProgramTest, ABadCommandLineEndsWithCodeOne)
{
  for (const char* option : {"--bogus", "-DH", "-V", "-dump-heap=1"}) {
    const SResult result = RunToEnd({QLatin1String(option)});
    EXPECT_EQ(result.exitCode, 1) << option;
    EXPECT_TRUE(result.err.contains(QLatin1String("Orbanel Player: "))) << option << result.err.toStdString();
  }
  // The crash-dump options are options of the parser too, in both spellings.
  EXPECT_EQ(RunToEnd({QStringLiteral("-dh"), QStringLiteral("--dump-minimal"), QStringLiteral("-ver")}).exitCode, 0);
  EXPECT_FALSE(DefaultWorkspaceExists());
}

TEST_F(ProgramTest, TheResetClearsTheSettingsAndTheDataFolderBeforeTheLogOpens)
{
  {
    QSettings settings(m_sandbox.settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), 2);
    settings.setValue(QStringLiteral("someChoice"), 7);
  }
  QDir().mkpath(m_sandbox.dataFolder());
  QFile marker(m_sandbox.dataFolder() + QStringLiteral("/marker.txt"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  QFile oldLog(m_sandbox.dataFolder() + QStringLiteral("/Corvix.log"));
  ASSERT_TRUE(oldLog.open(QIODevice::WriteOnly));
  oldLog.write("[01-01-2025 00:00:00.000000]: old line\r\n");
  oldLog.close();
  // Something beside the folder stays.
  QFile neighbour(m_sandbox.path(QStringLiteral("data/Zylo Systems/keep.txt")));
  ASSERT_TRUE(neighbour.open(QIODevice::WriteOnly));
  neighbour.close();

  const QString log = RunUntilStarted({QStringLiteral("-reset")});
  EXPECT_TRUE(log.contains(QLatin1String("Start-up complete")));
  EXPECT_FALSE(log.contains(QLatin1String("old line")));
  EXPECT_FALSE(QFile::exists(m_sandbox.dataFolder() + QStringLiteral("/marker.txt")));
  EXPECT_TRUE(QFile::exists(m_sandbox.path(QStringLiteral("data/Zylo Systems/keep.txt"))));
  QSettings settings(m_sandbox.settingsFile(), QSettings::IniFormat);
  EXPECT_FALSE(settings.contains(QStringLiteral("someChoice")));
  // A first start again: the default workspace is made.
  EXPECT_TRUE(DefaultWorkspaceExists());
}

TEST_F(ProgramTest, ARegularStartFileOpensItsOneFileWorkspace)
{
  QFile recording(m_sandbox.path(QStringLiteral("run 1 & <two>.seq")));
  ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
  recording.close();
  const QString log = RunUntilStarted({recording.fileName()});
  EXPECT_TRUE(log.contains(QLatin1String("Start-up complete with 1 window(s).")));
  // The module of the template names the file, decoded, and its image view
  // shows it.
  EXPECT_TRUE(log.contains(QLatin1String("image view shows \"run 1 & <two>.seq\""))) << log.toStdString();
  // Not a first start from the settings: no default workspace.
  EXPECT_FALSE(DefaultWorkspaceExists());
}

TEST_F(ProgramTest, AStartFileThatIsNoRegularFileIsDropped)
{
  const QString pipe = m_sandbox.path(QStringLiteral("pipe.seq"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QDir().mkpath(m_sandbox.path(QStringLiteral("folder.seq")));
  for (const QString& dropped :
       {pipe, m_sandbox.path(QStringLiteral("folder.seq")), m_sandbox.path(QStringLiteral("gone.seq"))}) {
    // A first start each time.
    QFile::remove(m_sandbox.dataFolder() + QStringLiteral("/default.obxwsp"));
    QFile::remove(m_sandbox.settingsFile());
    const QString log = RunUntilStarted({dropped});
    EXPECT_TRUE(log.contains(QLatin1String("Start-up complete with 1 window(s)."))) << dropped.toStdString();
    // The start workspace came from the settings: a first start.
    EXPECT_TRUE(DefaultWorkspaceExists()) << dropped.toStdString();
  }
}

TEST_F(ProgramTest, AStartWorkspaceThatCannotBeOpenedStillGivesAWindow)
{
  const QString log = RunUntilStarted({QStringLiteral("norx://recorder/a.obxwsp")});
  EXPECT_TRUE(log.contains(QLatin1String("Start-up complete with 1 window(s)."))) << log.toStdString();
}

} // namespace
