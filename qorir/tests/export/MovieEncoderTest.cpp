/*
 * Checks the argument lists built for the encoders, the search for their programs and the running
 * of one as a child process. The first tests compare plain lists and start nothing. The process
 * tests run shell scripts from CFakeEncoders, feed them through Start, Write and Finish in that
 * order, and then read the log the script left. What a script does is chosen by its mode file,
 * which it reads as it starts, so SetMode has to come before Start.
 */
#include "qorir/export/MovieEncoder.h"
#include "qorir/tests/export/FakeEncoder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <vector>

namespace {

using namespace qor::ir;
using qor::ir::test::CFakeEncoders;

// With the path search off, only the given folder counts, so an encoder installed on the machine
// can't take the place of the script.
SEncoderSetup FakeSetup(const QString& folder)
{
  SEncoderSetup setup;
  setup.folders = {folder};
  setup.searchPath = false;
  return setup;
}

TEST(EncoderArguments, VpxencSinglePassAndTwoPass)
{
  const QStringList one = VpxencArguments(QStringLiteral("/m/a.webm"), 642, 482, 0, 84.0f, 29.97f, 7, {});
  // Quality 84 gives level 10, as 63 - 63 * 0.84 = 10.08, and 29.97 frames per second is cut to
  // whole tenths, 299/10.
  EXPECT_EQ(one, (QStringList{"-o", "/m/a.webm", "-w", "642", "-h", "482", "--i420", "--passes=1", "--good",
                              "--quiet", "--cpu-used=1", "--webm", "--end-usage=cq", "--cq-level=10", "--fps=299/10",
                              "--threads=7", "-"}));
  const QStringList first = VpxencArguments(QStringLiteral("/m/a.webm"), 2, 2, 1, 0.0f, 30.0f, 0, "/m/a.webm.stats");
  EXPECT_TRUE(first.contains(QStringLiteral("--passes=2")));
  EXPECT_TRUE(first.contains(QStringLiteral("--cq-level=63")));
  EXPECT_EQ(first.mid(first.size() - 2), (QStringList{"--pass=1", "--fpf=/m/a.webm.stats"}));
  const QStringList second = VpxencArguments(QStringLiteral("/m/a.webm"), 2, 2, 2, 250.0f, 30.0f, 0, "/s");
  EXPECT_TRUE(second.contains(QStringLiteral("--cq-level=0"))) << "quality held to 100";
  EXPECT_EQ(second.mid(second.size() - 2), (QStringList{"--pass=2", "--fpf=/s"}));
}

TEST(EncoderArguments, X264SinglePassAndTwoPass)
{
  const QStringList one = X264Arguments(QStringLiteral("/m/a.mkv"), 642, 482, 0, 50.0f, 29.97f, {});
  // Here 29.97 is rounded to one decimal, 30.0, unlike the 299/10 expected for vpxenc.
  EXPECT_EQ(one, (QStringList{"--input-res", "642x482", "--input-csp", "i420", "--fps", "30.0", "--crf", "19.5",
                              "-o", "/m/a.mkv", "-", "--stdin", "raw"}));
  const QStringList two = X264Arguments(QStringLiteral("/m/a.mkv"), 2, 2, 2, 50.0f, 25.0f, "/m/a.mp4.stats");
  EXPECT_EQ(two.mid(two.size() - 4), (QStringList{"--pass", "2", "--stats", "/m/a.mp4.stats"}));
  EXPECT_EQ(Mp4RemuxArguments("/a b/x.mkv", "/a b/y.mp4"),
            (QStringList{"-nostdin", "-v", "error", "-y", "-i", "file:/a b/x.mkv", "-c", "copy", "-f", "mp4",
                         "file:/a b/y.mp4"}));
  // I420 halves the chroma in both directions, so an odd side goes up to the next even number and
  // an even one stays.
  EXPECT_EQ(EncoderFrameSize(641), 642u);
  EXPECT_EQ(EncoderFrameSize(482), 482u);
}

TEST(FindEncoder, FoldersFirstThenPathAndOnlyPrograms)
{
  QTemporaryDir a;
  QTemporaryDir b;
  CFakeEncoders fakes(b.path());
  QFile plain(QDir(a.path()).filePath(QStringLiteral("x264")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close(); // not executable: skipped
  SEncoderSetup setup;
  setup.folders = {a.path(), b.path()};
  setup.searchPath = false;
  EXPECT_EQ(FindEncoder(QStringLiteral("x264"), setup), QDir(b.path()).filePath(QStringLiteral("x264")));
  EXPECT_TRUE(FindEncoder(QStringLiteral("sh"), setup).isEmpty());
  setup.searchPath = true;
  EXPECT_TRUE(QFileInfo(FindEncoder(QStringLiteral("sh"), setup)).isAbsolute());
  EXPECT_TRUE(FindEncoder(QStringLiteral("../x264"), setup).isEmpty());
  EXPECT_TRUE(FindEncoder(QStringLiteral("no-such-encoder-here"), setup).isEmpty());
}

// Each test gets a new fixture with new folders, so a mode set in one test doesn't reach the next.
// The folder must be declared before the scripts, which are written into it during construction.
class EncoderProcess : public ::testing::Test
{
protected:
  QTemporaryDir dir;
  QTemporaryDir work;
  CFakeEncoders fakes{dir.path()};
  QString Program() const { return QDir(dir.path()).filePath(QStringLiteral("vpxenc")); }
};

TEST_F(EncoderProcess, FinishedNormallyWithExitCodeZero)
{
  CEncoderProcess process;
  ASSERT_TRUE(process.Start(Program(), {"-o", "out.webm", "-"}, work.path(), 5000));
  const std::vector<uint8_t> frame(1000, 7);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(process.Write(frame.data(), frame.size(), 5000));
  // The script counts bytes until its input ends, so the count of 3 * 1000 is complete in the log
  // only after Finish.
  EXPECT_TRUE(process.Finish(10000));
  EXPECT_EQ(fakes.Value("vpxenc", "bytes"), QStringLiteral("3000"));
  EXPECT_EQ(QFileInfo(fakes.Value("vpxenc", "cwd")).canonicalFilePath(), QFileInfo(work.path()).canonicalFilePath());
  EXPECT_EQ(fakes.Arguments("vpxenc"), (QStringList{"-o", "out.webm", "-"}));
}

TEST_F(EncoderProcess, NonZeroExitFails)
{
  fakes.SetMode("vpxenc", "fail");
  CEncoderProcess process;
  ASSERT_TRUE(process.Start(Program(), {}, work.path(), 5000));
  EXPECT_FALSE(process.Finish(10000));
}

TEST_F(EncoderProcess, EarlyExitFailsTheWriteAndTheProgramLives)
{
  fakes.SetMode("vpxenc", "early");
  CEncoderProcess process;
  ASSERT_TRUE(process.Start(Program(), {}, work.path(), 5000));
  // A frame of 1 MiB is more than a pipe usually holds, so writing can't go on for long once the
  // reader has gone.
  const std::vector<uint8_t> frame(1 << 20, 1);
  bool failed = false;
  for (int i = 0; i < 20 && !failed; ++i)
    failed = !process.Write(frame.data(), frame.size(), 5000);
  EXPECT_TRUE(failed);
  process.Finish(5000);
  SUCCEED() << "no SIGPIPE ended the test program";
}

TEST_F(EncoderProcess, TimeOutKillsAndFails)
{
  fakes.SetMode("vpxenc", "hang");
  CEncoderProcess process;
  ASSERT_TRUE(process.Start(Program(), {}, work.path(), 5000));
  QElapsedTimer timer;
  timer.start();
  // The script would sleep for 60 seconds after its input ends; returning in under 10 shows that
  // the 300 ms limit ended the wait.
  EXPECT_FALSE(process.Finish(300));
  EXPECT_LT(timer.elapsed(), 10000);
  EXPECT_FALSE(process.IsRunning());
}

TEST_F(EncoderProcess, MissingProgramNeverStarts)
{
  CEncoderProcess process;
  EXPECT_FALSE(process.Start(QDir(dir.path()).filePath("absent"), {}, work.path(), 2000));
  const uint8_t byte = 0;
  EXPECT_FALSE(process.Write(&byte, 1, 100));
  EXPECT_FALSE(process.Finish(100));
  // A bare name must not start either, even though a script of that name exists in the fixture's
  // folder.
  CEncoderProcess relative;
  EXPECT_FALSE(relative.Start(QStringLiteral("vpxenc"), {}, work.path(), 2000));
}

TEST_F(EncoderProcess, ToolRunsToItsEnd)
{
  // The ffmpeg script takes its last argument, without "file:", as the output to write.
  EXPECT_TRUE(RunEncoderTool(QDir(dir.path()).filePath("ffmpeg"), {"-i", "file:/x", "file:" + work.filePath("o.mp4")},
                             work.path(), FakeSetup(dir.path())));
  EXPECT_TRUE(QFileInfo(work.filePath("o.mp4")).size() > 0);
  fakes.SetMode("ffmpeg", "fail");
  EXPECT_FALSE(RunEncoderTool(QDir(dir.path()).filePath("ffmpeg"), {}, work.path(), FakeSetup(dir.path())));
}

} // namespace
