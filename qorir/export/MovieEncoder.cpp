/*
 * Finds external encoder programs, builds their command lines and runs them as child processes fed
 * through standard input. A caller resolves a program with FindEncoder, starts it with one of the
 * argument lists, writes raw I420 frames and then calls Finish, whose result tells whether the
 * encoder succeeded. RunEncoderTool covers tools that need no input from the pipe. The process
 * calls block the calling thread, with time limits.
 */
#include "qorir/export/MovieEncoder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace qor::ir {

namespace {

// A write into the pipe of an encoder that has ended raises SIGPIPE, whose
// default action would end this program; ignored, the write fails instead.
void IgnoreBrokenPipes()
{
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current = {};
    // Replaced only while the default action is in force, so a handler installed elsewhere in the
    // program is kept. The setting applies to the whole process.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore = {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGPIPE, &ignore, nullptr);
    }
  });
}

QString ExecutableIn(const QString& folder, const QString& name)
{
  // An empty folder would make QDir mean the current folder.
  if (folder.isEmpty())
    return {};
  const QFileInfo info(QDir(folder).filePath(name));
  return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

// (100 - quality) / 100 x 63 in single precision, quality held to 0-100.
float QualityScale(float quality)
{
  // A quality that is NaN or infinite counts as 100. The scale runs backwards: 100 gives 0, 75
  // gives 15.75 and 0 gives 63.
  const float q = std::isfinite(quality) ? std::clamp(quality, 0.0f, 100.0f) : 100.0f;
  return (100.0f - q) / 100.0f * 63.0f;
}

} // namespace

QString FindEncoder(const QString& name, const SEncoderSetup& setup)
{
  // Only a bare name is accepted, since one with a slash, such as "../x", would lead out of the
  // folders searched.
  if (name.isEmpty() || name.contains(QLatin1Char('/')))
    return {};
  // The folders are tried in order and the first match wins; the application's own folder stands
  // in when none are given.
  const QStringList folders =
      setup.folders.isEmpty() ? QStringList{QCoreApplication::applicationDirPath()} : setup.folders;
  for (const QString& folder : folders) {
    const QString found = ExecutableIn(folder, name);
    if (!found.isEmpty())
      return found;
  }
  if (!setup.searchPath)
    return {};
  // PATH only: never the current folder, where a planted program could wait.
  const QString found = QStandardPaths::findExecutable(name);
  // A relative result would depend on the current folder, so it counts as not found.
  if (found.isEmpty() || QFileInfo(found).isRelative())
    return {};
  return QFileInfo(found).isFile() ? QFileInfo(found).absoluteFilePath() : QString();
}

QStringList VpxencArguments(const QString& output, uint32_t width, uint32_t height, int pass, float quality,
                            float frameRate, int threads, const QString& statsPath)
{
  // Rounded to a whole level: quality 75 gives 15.75 and so 16.
  const int cqLevel = int(std::lround(QualityScale(quality)));
  // The rate is passed in tenths and cut, not rounded: 29.97 becomes 299/10. X264Arguments rounds
  // to one decimal instead and passes 30.0.
  const int fps = int(std::trunc(double(frameRate) * 10.0));
  QStringList args{QStringLiteral("-o"),
                   output,
                   QStringLiteral("-w"),
                   QString::number(width),
                   QStringLiteral("-h"),
                   QString::number(height),
                   QStringLiteral("--i420"),
                   pass == 0 ? QStringLiteral("--passes=1") : QStringLiteral("--passes=2"),
                   QStringLiteral("--good"),
                   QStringLiteral("--quiet"),
                   QStringLiteral("--cpu-used=1"),
                   QStringLiteral("--webm"),
                   QStringLiteral("--end-usage=cq"),
                   QStringLiteral("--cq-level=%1").arg(cqLevel),
                   QStringLiteral("--fps=%1/10").arg(fps),
                   QStringLiteral("--threads=%1").arg(std::max(0, threads)),
                   QStringLiteral("-")};
  // Pass 0 means a single pass without a statistics file. For two passes the caller runs pass 1
  // and then pass 2 with the same statsPath, as the second reads what the first wrote.
  if (pass == 1 || pass == 2)
    args << QStringLiteral("--pass=%1").arg(pass) << QStringLiteral("--fpf=") + statsPath;
  return args;
}

QStringList X264Arguments(const QString& output, uint32_t width, uint32_t height, int pass, float quality,
                          float frameRate, const QString& statsPath)
{
  // Shifts the 0-63 scale down by 12: quality 0 gives 51.0, 50 gives 19.5 and 100 gives -12.0.
  const float crf = QualityScale(quality) - 12.0f;
  QStringList args{QStringLiteral("--input-res"),
                   QStringLiteral("%1x%2").arg(width).arg(height),
                   QStringLiteral("--input-csp"),
                   QStringLiteral("i420"),
                   QStringLiteral("--fps"),
                   QString::number(double(frameRate), 'f', 1),
                   QStringLiteral("--crf"),
                   QString::number(double(crf), 'f', 1),
                   QStringLiteral("-o"),
                   output,
                   QStringLiteral("-"),
                   QStringLiteral("--stdin"),
                   QStringLiteral("raw")};
  if (pass == 1 || pass == 2)
    args << QStringLiteral("--pass") << QString::number(pass) << QStringLiteral("--stats") << statsPath;
  return args;
}

// Copies the streams into an MP4 container without encoding them again; "-y" replaces an existing
// output without asking.
QStringList Mp4RemuxArguments(const QString& input, const QString& output)
{
  // "file:" keeps a name with a colon from being read as a protocol.
  return {QStringLiteral("-nostdin"), QStringLiteral("-v"),    QStringLiteral("error"),
          QStringLiteral("-y"),       QStringLiteral("-i"),    QStringLiteral("file:") + input,
          QStringLiteral("-c"),       QStringLiteral("copy"),  QStringLiteral("-f"),
          QStringLiteral("mp4"),      QStringLiteral("file:") + output};
}

CEncoderProcess::CEncoderProcess() = default;

CEncoderProcess::~CEncoderProcess()
{
  // Kills an encoder that is still running, for example when the caller gives up before Finish,
  // and waits up to five seconds for it to end.
  if (m_process && m_process->state() != QProcess::NotRunning) {
    m_process->kill();
    m_process->waitForFinished(5000);
  }
}

bool CEncoderProcess::Start(const QString& program, const QStringList& arguments, const QString& workingFolder,
                            int timeoutMs)
{
  // Must come before the first write to the pipe.
  IgnoreBrokenPipes();
  if (program.isEmpty() || QFileInfo(program).isRelative())
    return false;
  m_process = std::make_unique<QProcess>();
  // The encoder's messages go straight to this program's own output channels, so nothing here has
  // to read them.
  m_process->setProcessChannelMode(QProcess::ForwardedChannels);
  m_process->setWorkingDirectory(workingFolder);
  m_process->setProgram(program);
  m_process->setArguments(arguments);
  m_process->start(QIODevice::ReadWrite);
  m_started = m_process->waitForStarted(timeoutMs);
  return m_started;
}

bool CEncoderProcess::IsRunning() const
{
  return m_process && m_process->state() == QProcess::Running;
}

bool CEncoderProcess::Write(const uint8_t* data, std::size_t size, int timeoutMs)
{
  if (!IsRunning())
    return false;
  // QProcess only queues the data at this point; the loop below waits until it has gone into the
  // pipe, so that frames do not pile up in memory when the encoder is slow.
  if (m_process->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
    return false;
  // A negative time would make the deadline infinite, so it is raised to 0.
  const QDeadlineTimer deadline(std::max(0, timeoutMs));
  while (m_process->bytesToWrite() > 0) {
    if (!IsRunning() || deadline.hasExpired())
      return false;
    // Waits in slices of at most one second, so that the loop checks the process and the deadline
    // again. The return value is not needed, because the loop condition decides.
    m_process->waitForBytesWritten(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
  }
  return IsRunning();
}

bool CEncoderProcess::Finish(int timeoutMs)
{
  // A program that never started has no exit code to trust.
  if (!m_process || !m_started)
    return false;
  // Closing the pipe is the encoder's end of input; without it the encoder would keep waiting for
  // frames and the wait below would run into its timeout.
  if (m_process->state() == QProcess::Running)
    m_process->closeWriteChannel();
  if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs)) {
    m_process->kill();
    m_process->waitForFinished(5000);
    return false;
  }
  // Both tests are needed: a crashed process has no meaningful exit code, and a normal exit can
  // still report an error.
  return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

bool RunEncoderTool(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    const SEncoderSetup& setup)
{
  // With nothing written, Finish closes the tool's input at once and waits for it to end. The call
  // can block for the start and finish limits together, plus up to five seconds after a kill.
  CEncoderProcess process;
  if (!process.Start(program, arguments, workingFolder, setup.startTimeoutMs))
    return false;
  return process.Finish(setup.finishTimeoutMs);
}

} // namespace qor::ir
