// The packer of camera recordings as a user runs it: a recording written by
// the project's own writers goes with its side files into a package the
// player opens; what no reader reads is refused with the reason and leaves
// nothing behind.

#include "../samples/PackagedRecording.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// The path comes from the build as a macro. The tests start the packer as a separate process and
// judge it by exit code, output and files.
const QString kPacker = QStringLiteral(QOR_PACKAGE_PATH);

// The recordings are made once and only read, while each test gets a fixture object of its own and
// with it a fresh m_folder. A listing of that folder therefore shows only what the test and the
// packer put there.
class PackageProgramTest : public ::testing::Test
{
protected:
  // Plain recordings of every sample format, written once for the suite.
  static void SetUpTestSuite()
  {
    s_recordings = std::make_unique<QTemporaryDir>();
    const SProgramRun run =
        RunProgram(QStringLiteral(QOR_SAMPLES_PATH), {s_recordings->path(), QStringLiteral("--frames"),
                                                      QStringLiteral("3"), QStringLiteral("--recordings")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  }
  // Deletes the folder at the end of the suite instead of leaving it to the destruction of statics
  // at program exit.
  static void TearDownTestSuite() { s_recordings.reset(); }

  // The files of a plain recording copied into the test's folder, the
  // recording itself renamed when a name is given (side files keep theirs:
  // the recording names them); the recording's path.
  QString Copy(const QString& format, const QString& name = QString())
  {
    const QDir from(s_recordings->filePath(QStringLiteral("recordings/") + format));
    QString recording;
    for (const QString& file : from.entryList(QDir::Files)) {
      // The recording is the file whose suffix equals the format up to its first dash: "seq" and a
      // format such as "seq-x" both look for ".seq". For "sfmov", sample.inc and sample.pod do not
      // match and so keep their names.
      const bool main = QFileInfo(file).suffix() == format.section(QLatin1Char('-'), 0, 0);
      const QString target = main && !name.isEmpty() ? name : file;
      // EXPECT, because ASSERT cannot be used in a function that returns a value. QFile::copy()
      // never overwrites, so copying two recordings to one name within a test fails here.
      EXPECT_TRUE(QFile::copy(from.filePath(file), m_folder.filePath(target)));
      if (main)
        recording = m_folder.filePath(target);
    }
    // Empty when no file of the folder has the suffix of the format.
    return recording;
  }

  // Hidden files are listed too, so a temporary file left by the packer would be noticed. Sorting
  // by name lets two listings be compared directly; subfolders are not looked into.
  QStringList Files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  static std::unique_ptr<QTemporaryDir> s_recordings;
  QTemporaryDir m_folder;
};

std::unique_ptr<QTemporaryDir> PackageProgramTest::s_recordings;

// The name has spaces and parentheses to show that they survive the way into the program and back.
// Only the last suffix is replaced, and the package lands in the folder of the recording.
TEST_F(PackageProgramTest, ACameraRecordingBecomesAPackageBesideIt)
{
  const QString recording = Copy(QStringLiteral("seq"), QStringLiteral("run 1 (hall).seq"));
  const SProgramRun run = RunProgram(kPacker, {recording});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString package = m_folder.filePath(QStringLiteral("run 1 (hall).obx"));
  // Standard output carries the path of the package and a newline, nothing more.
  EXPECT_EQ(run.out, package + QLatin1Char('\n'));
  // Small: no progress shown.
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

  CPackagedRecording packaged;
  ASSERT_TRUE(packaged.Open(package));
  EXPECT_EQ(packaged.header, "run 1 (hall).seq");
  EXPECT_STREQ(packaged.recording->GetTypeName(), "SEQ-IDG");
  EXPECT_EQ(packaged.stream->GetFrameCount(), 3u);
  SFrameTemperatures frame;
  // Frames count from 0, so 2 is the last of the three.
  ASSERT_TRUE(packaged.Temperatures(2, frame));
  EXPECT_NEAR(frame.values[frame.warmest], 52.0f, 1.0f);
}

TEST_F(PackageProgramTest, SideFilesGoWithTheRecordingAndOutputGoesWhereNamed)
{
  const QString recording = Copy(QStringLiteral("sfmov"));
  // Checked first, because without side files in the folder the test would say nothing about
  // packing them.
  ASSERT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("sample.inc"))));
  ASSERT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("sample.pod"))));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
  const QString package = m_folder.filePath(QStringLiteral("out/packed.obx"));
  const SProgramRun run = RunProgram(kPacker, {recording, QStringLiteral("-o"), package});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, package + QLatin1Char('\n'));

  CPackagedRecording packaged;
  ASSERT_TRUE(packaged.Open(package));
  EXPECT_EQ(packaged.header, "sample.sfmov");
  EXPECT_STREQ(packaged.recording->GetTypeName(), "SFMOV");
  // The calibration and the frame times came from the side files inside.
  SFrameTemperatures first;
  SFrameTemperatures third;
  ASSERT_TRUE(packaged.Temperatures(0, first));
  ASSERT_TRUE(packaged.Temperatures(2, third));
  EXPECT_NEAR(first.values[first.warmest], 52.0f, 1.0f);
  // Frames 0 and 2 are two intervals of 1/30 s apart: 2e6 / 30 is about 66666.7 microseconds, met
  // to within 1.
  EXPECT_NEAR(double((third.time - first.time).GetTotalMicroseconds()), 2e6 / 30, 1.0);
}

TEST_F(PackageProgramTest, EveryRecordingOfARunIsPackedOnItsOwn)
{
  const QString seq = Copy(QStringLiteral("seq"), QStringLiteral("a.seq"));
  const QString ptw = Copy(QStringLiteral("ptw"), QStringLiteral("b.ptw"));
  const SProgramRun run = RunProgram(kPacker, {seq, ptw});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // One line per package, in the order in which the recordings were given.
  EXPECT_EQ(run.out, m_folder.filePath(QStringLiteral("a.obx")) + QLatin1Char('\n') +
                         m_folder.filePath(QStringLiteral("b.obx")) + QLatin1Char('\n'));
  CPackagedRecording packaged;
  ASSERT_TRUE(packaged.Open(m_folder.filePath(QStringLiteral("b.obx"))));
  EXPECT_STREQ(packaged.recording->GetTypeName(), "PTW");
}

// Each case must end with exit code 1, the reason for the file at fault, and a folder that looks
// as it did before.
TEST_F(PackageProgramTest, WhatNoReaderReadsIsRefusedAndNothingIsWritten)
{
  const QString good = Copy(QStringLiteral("seq"), QStringLiteral("good.seq"));
  QFile notes(m_folder.filePath(QStringLiteral("notes.seq")));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  // The suffix is that of a real recording, so the refusal has to come from the content.
  notes.write("not a recording\n");
  notes.close();
  // A package is not a recording of a camera either.
  ASSERT_EQ(RunProgram(kPacker, {good, QStringLiteral("-o"), m_folder.filePath(QStringLiteral("made.obx"))}).exitCode,
            0);
  // Stands where one of the cases wants its output: a refused run must leave an existing file
  // alone.
  QFile earlier(m_folder.filePath(QStringLiteral("earlier.obx")));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("kept");
  earlier.close();
  // Taken after all the preparation, so made.obx and earlier.obx belong to the expected state, and
  // a good.obx from the mixed run would show up as a difference.
  const QStringList before = Files();

  const struct
  {
    // The whole command line, and below it the path the error message has to name.
    QStringList arguments;
    QString named;
  } cases[] = {
      {{notes.fileName()}, notes.fileName()},
      {{m_folder.filePath(QStringLiteral("missing.seq"))}, m_folder.filePath(QStringLiteral("missing.seq"))},
      {{m_folder.filePath(QStringLiteral("made.obx"))}, m_folder.filePath(QStringLiteral("made.obx"))},
      {{notes.fileName(), QStringLiteral("-o"), earlier.fileName()}, notes.fileName()},
      // One bad recording and nothing of the run is packed.
      {{good, notes.fileName()}, notes.fileName()},
  };
  for (const auto& c : cases) {
    const SProgramRun run = RunProgram(kPacker, c.arguments);
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(c.named + QStringLiteral(" cannot be read: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("nothing was packed")));
    // In the mixed run the readable recording must not be blamed along with the other one.
    EXPECT_FALSE(run.err.contains(good + QStringLiteral(" cannot be read")));
    EXPECT_EQ(Files(), before);
  }
  // The listing compares names only; reading the content shows that the file was not replaced by
  // another of the same name.
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), QByteArray("kept"));
}

// Here the recording itself is readable and the output path is at fault, so the message says "was
// not packed" instead of "cannot be read".
TEST_F(PackageProgramTest, APackageThatCannotBeWrittenThereIsRefused)
{
  const QString good = Copy(QStringLiteral("seq"), QStringLiteral("good.seq"));
  QFile original(good);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // Kept for the comparison at the end: in the first case the output is the recording itself, and
  // an overwritten file would still have the same name.
  const QByteArray bytes = original.readAll();
  original.close();
  const QStringList before = Files();
  const struct
  {
    QString output;
    const char* reason;
  } cases[] = {
      {good, "the package would replace one of the recording's files"},
      {m_folder.filePath(QStringLiteral("missing/packed.obx")), "No such file or directory"},
  };
  for (const auto& c : cases) {
    const SProgramRun run = RunProgram(kPacker, {good, QStringLiteral("-o"), c.output});
    EXPECT_EQ(run.exitCode, 1) << c.reason;
    EXPECT_TRUE(run.err.contains(good + QStringLiteral(" was not packed: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  EXPECT_EQ(Files(), before);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), bytes);
}

// The four command lines are: no recording, -o without a path, two recordings for one output, and
// an unknown option. Exit code 2 sets them apart from the 1 of a recording that could not be
// packed.
TEST_F(PackageProgramTest, ABadCommandLineIsExplained)
{
  const QString good = Copy(QStringLiteral("seq"), QStringLiteral("good.seq"));
  const QStringList before = Files();
  for (const QStringList& arguments : {QStringList{}, QStringList{good, QStringLiteral("-o")},
                                       QStringList{good, good, QStringLiteral("-o"), QStringLiteral("x.obx")},
                                       QStringList{QStringLiteral("--fast"), good}}) {
    const SProgramRun run = RunProgram(kPacker, arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("usage: orbanel-package RECORDING... [-o OUT.obx]")));
  }
  // Help that was asked for is no error: the usage goes to standard output, with exit code 0.
  const SProgramRun help = RunProgram(kPacker, {QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QLatin1String("usage: orbanel-package")));
  EXPECT_EQ(Files(), before);
}

TEST_F(PackageProgramTest, ALargeRecordingShowsItsProgress)
{
  // 110 frames of 640 x 512 counts: more than the 64 MiB from which progress shows.
  QTemporaryDir large;
  // 110 x 640 x 512 is 36,044,800 counts; at two bytes each that makes 72,089,600 bytes, above the
  // 67,108,864 of 64 MiB. Fewer frames could fall below the limit and show no progress.
  const SProgramRun written =
      RunProgram(QStringLiteral(QOR_SAMPLES_PATH),
                 {large.path(), QStringLiteral("--frames"), QStringLiteral("110"), QStringLiteral("--only"),
                  QStringLiteral("seq"), QStringLiteral("--recordings")});
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
  const QString recording = large.filePath(QStringLiteral("recordings/seq/sample.seq"));
  const SProgramRun run =
      RunProgram(kPacker, {recording, QStringLiteral("-o"), m_folder.filePath(QStringLiteral("big.obx"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Skipping empty parts drops the one after the last newline.
  const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList expected;
  // Eleven lines, from 0% to 100% in steps of ten. The lists are compared whole, so a step that is
  // missing, repeated or out of order fails.
  for (int percent = 0; percent <= 100; percent += 10)
    expected << QStringLiteral("Packing sample.seq: %1%").arg(percent);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(Files(), QStringList{QStringLiteral("big.obx")});
}

} // namespace
