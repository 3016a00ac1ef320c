#pragma once

// The external movie encoders: "vpxenc" for WebM, "x264" for H.264, fed
// I420 frames on their standard input.
//
// A program is looked for in the application's folder, then on PATH, and
// is started by its absolute path with an argument list (never through a
// shell), in the folder of the movie it writes. An encoder succeeds only
// when it ended by itself with exit code 0; one that outlasts its time-out
// is killed and fails. Writing to an encoder that ended early fails the
// write (SIGPIPE is ignored, so the program lives on).

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace qor::ir {

// Where the encoders are looked for and how long they are waited for.
struct SEncoderSetup
{
  // Searched in order before PATH; empty: the application's folder.
  QStringList folders;
  bool searchPath = true;
  int startTimeoutMs = 30000;
  int writeTimeoutMs = 30000;
  int finishTimeoutMs = 240000;
};

// The absolute path of the named program (an executable regular file), or
// empty when it is found nowhere.
QString FindEncoder(const QString& name, const SEncoderSetup& setup);

// The encoders' frame size: the picture's rounded up to even.
inline uint32_t EncoderFrameSize(uint32_t size)
{
  return size + (size & 1u);
}

// vpxenc's arguments writing `output`; pass 0 for single-pass encoding, 1
// or 2 for the passes of a two-pass encoding with the statistics file.
QStringList VpxencArguments(const QString& output, uint32_t width, uint32_t height, int pass, float quality,
                            float frameRate, int threads, const QString& statsPath);
// x264's, the same way.
QStringList X264Arguments(const QString& output, uint32_t width, uint32_t height, int pass, float quality,
                          float frameRate, const QString& statsPath);
// ffmpeg's arguments copying the stream of `input` into an MP4 file.
QStringList Mp4RemuxArguments(const QString& input, const QString& output);

// One encoder process.
class CEncoderProcess
{
public:
  CEncoderProcess();
  ~CEncoderProcess();
  CEncoderProcess(const CEncoderProcess&) = delete;
  CEncoderProcess& operator=(const CEncoderProcess&) = delete;

  // Starts the program in the folder with forwarded output channels; false
  // when it does not start within the time-out.
  bool Start(const QString& program, const QStringList& arguments, const QString& workingFolder, int timeoutMs);
  // Writes the bytes to the program's input and waits up to the time-out
  // for them to be taken; true while the program still runs.
  bool Write(const uint8_t* data, std::size_t size, int timeoutMs);
  // Closes the input and waits for the end: true when the program finished
  // by itself with exit code 0. A program still running at the time-out is
  // killed.
  bool Finish(int timeoutMs);
  bool IsRunning() const;

private:
  std::unique_ptr<QProcess> m_process;
  bool m_started = false;
};

// Runs a program to its end without input (the MP4 remux); the same rules.
bool RunEncoderTool(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    const SEncoderSetup& setup);

} // namespace qor::ir
