/*
 * Runs a separate probe program in a sandboxed environment, has it end in a chosen way and
 * inspects what it left on disk. Each parameterised case waits for the process to die, then checks
 * the one report in the sandbox's temporary folder against the probe's process id, signal and dump
 * type, and the last line of the log against the report's path. A further test covers a normal
 * end, which must leave no report folder.
 */
#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct SCrashCase
{
  const char* mode;     // of the probe
  const char* signal;   // as the report names it
  const char* dumpType; // as the report gives it
  const char* option;   // a dump option on the command line, or ""
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SCrashCase; failures then show the mode and option.
void PrintTo(const SCrashCase& c, std::ostream* out)
{
  *out << c.mode << ' ' << c.option;
}

class CrashHandlerTest : public ::testing::TestWithParam<SCrashCase>
{
};

// The probe starts up as the player does and faults; the report and the
// log line must be there afterwards.
TEST_P(CrashHandlerTest, AFaultLeavesAReportAndALogLine)
{
  const SCrashCase& c = GetParam();
  const TestSandbox sandbox;
  ASSERT_TRUE(sandbox.isValid());
  QProcess probe;
  probe.setProcessEnvironment(sandbox.environment());
  QStringList arguments;
  if (*c.option)
    arguments += QLatin1String(c.option);
  // The probe takes its last argument as the mode, so an option has to come before it.
  arguments += QLatin1String(c.mode);
  probe.start(QStringLiteral(QOR_CRASHPROBE_PATH), arguments);
  ASSERT_TRUE(probe.waitForStarted(60000));
  // Read while the probe runs: QProcess gives 0 once it has finished.
  const qint64 processId = probe.processId();
  ASSERT_TRUE(probe.waitForFinished(60000));
  // The signal itself must end the process; a handler that called exit would show as NormalExit.
  EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit) << probe.readAllStandardError().toStdString();

  const QDir folder(sandbox.path(QStringLiteral("tmp/OrbanelPlayer")));
  const QStringList reports = folder.entryList(QDir::Files);
  // Stops here on an empty folder too, since first() below needs an entry.
  ASSERT_EQ(reports.size(), 1);
  static const QRegularExpression kName(
      QStringLiteral("^2025\\.10\\.0\\+10\\.id32\\.r29829-\\d{8}T\\d{6}-(\\d+)-(\\d+)\\.dmp$"));
  const QRegularExpressionMatch name = kName.match(reports.first());
  ASSERT_TRUE(name.hasMatch()) << reports.first().toStdString();
  EXPECT_EQ(name.captured(1).toLongLong(), processId);

  QFile reportFile(folder.filePath(reports.first()));
  ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(reportFile.readAll());
  EXPECT_TRUE(report.startsWith(QLatin1String("Orbanel Player 2025.10.0+10, build 32, revision 29829\n")));
  EXPECT_TRUE(report.contains(QStringLiteral(" (%1)").arg(QLatin1String(c.signal)))) << report.left(400).toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Crash dump type %1\n").arg(QLatin1String(c.dumpType))));
  EXPECT_TRUE(report.contains(QLatin1String("\nBacktrace:\n")));
  EXPECT_TRUE(report.contains(QLatin1String("qorapp_crashprobe"))); // a frame of the probe
  EXPECT_TRUE(report.contains(QLatin1String("\nMemory map:\n")));
  EXPECT_TRUE(report.contains(QLatin1String("[stack]")));

  QFile logFile(sandbox.dataFolder() + QStringLiteral("/Corvix.log"));
  // Opened without QIODevice::Text, which would turn the "\r\n" matched below into "\n".
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(logFile.readAll());
  EXPECT_TRUE(log.contains(QLatin1String("]: Crash probe running.\r\n")));
  if (QLatin1String(c.mode) == QLatin1String("fatal")) {
    EXPECT_TRUE(log.contains(QLatin1String("]: Crash probe fatal message.\r\n")));
  }
  // The last line names the report, with the log's time-stamp prefix.
  static const QRegularExpression kLastLine(
      QStringLiteral("\\[\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\\]: Crash dump written to: (.*)\\.\r\n$"));
  // Without the multiline option "$" holds only at the end of the text, so anything logged after
  // the report's line fails the match.
  const QRegularExpressionMatch last = kLastLine.match(log);
  ASSERT_TRUE(last.hasMatch()) << log.right(300).toStdString();
  EXPECT_EQ(last.captured(1), folder.filePath(reports.first()));
}

// Test names must be unique: the second segv case becomes "segvWithOption" beside "segv".
INSTANTIATE_TEST_SUITE_P(
    Faults, CrashHandlerTest,
    ::testing::Values(SCrashCase{"segv", "SIGSEGV", "0x121", ""}, SCrashCase{"crashme", "SIGSEGV", "0x121", ""},
                      SCrashCase{"abort", "SIGABRT", "0x121", ""},
                      SCrashCase{"fatal", "SIGABRT", "0x121", ""}, SCrashCase{"segv", "SIGSEGV", "0x0", "-DM"},
                      SCrashCase{"abort", "SIGABRT", "0x122", "--dump-heap"}),
    [](const auto& info) { return std::string(info.param.mode) + (*info.param.option ? "WithOption" : ""); });

TEST(CrashHandlerProbeTest, ANormalEndLeavesNoReport)
{
  const TestSandbox sandbox;
  QProcess probe;
  probe.setProcessEnvironment(sandbox.environment());
  probe.start(QStringLiteral(QOR_CRASHPROBE_PATH), {QStringLiteral("exit")});
  ASSERT_TRUE(probe.waitForFinished(60000));
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe.exitCode(), 0);
  EXPECT_FALSE(QDir(sandbox.path(QStringLiteral("tmp/OrbanelPlayer"))).exists());
}

} // namespace
