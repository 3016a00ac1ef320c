// The first run's sample recordings: the generator writes one package per
// format family, and each opens as the player opens it, showing a warm
// object moving over a cooler gradient in degrees Celsius.

#include "PackagedRecording.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t kFrames = 8;

TEST(SampleRecordings, EachFormatsPackageShowsAWarmObjectMovingOverAGradientInDegreesCelsius)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const SProgramRun run =
      RunProgram(QStringLiteral(QOR_SAMPLES_PATH),
                 {folder.path(), QStringLiteral("--frames"), QString::number(kFrames), QStringLiteral("--recordings")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  const struct
  {
    const char* label;
    const char* format;
    const char* recording;
  } samples[] = {
      {"seq", "SEQ-IDG", "sample.seq"},   {"seq-zff", "SEQ-ZFF", "sample.seq"}, {"ats", "ATS", "sample.ats"},
      {"sfmov", "SFMOV", "sample.sfmov"}, {"ptw", "PTW", "sample.ptw"},
  };
  QStringList printed;
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.label);
    const QString package = folder.filePath(QStringLiteral("sample-%1.obx").arg(QLatin1String(sample.label)));
    printed << package;
    // The plain recording stays, as a camera would have written it.
    EXPECT_TRUE(QFile::exists(folder.filePath(
        QStringLiteral("recordings/%1/%2").arg(QLatin1String(sample.label), QLatin1String(sample.recording)))));

    CPackagedRecording packaged;
    ASSERT_TRUE(packaged.Open(package));
    EXPECT_EQ(packaged.header, sample.recording);
    EXPECT_STREQ(packaged.recording->GetTypeName(), sample.format);
    ASSERT_EQ(packaged.width, 640u);
    ASSERT_EQ(packaged.height, 512u);
    EXPECT_EQ(packaged.stream->GetFrameCount(), kFrames);
    const std::vector<int> units = packaged.Units();
    EXPECT_NE(std::find(units.begin(), units.end(), int(qor::UnitTemperatureFactory)), units.end());

    SFrameTemperatures first;
    SFrameTemperatures later;
    ASSERT_TRUE(packaged.Temperatures(0, first));
    ASSERT_TRUE(packaged.Temperatures(kFrames / 2, later));
    // Frames 1/30 s apart, to the millisecond a format may round its times to.
    EXPECT_NEAR(double((later.time - first.time).GetTotalMicroseconds()), kFrames / 2 * 1e6 / 30, 1000.0);
    for (const SFrameTemperatures* frame : {&first, &later}) {
      // The object's core, and the gradient's two ends away from it.
      EXPECT_NEAR(frame->values[frame->warmest], 52.0f, 1.0f);
      EXPECT_NEAR(frame->At(4, 256, 640), 16.0f, 1.0f);
      EXPECT_NEAR(frame->At(635, 60, 640), 29.3f, 1.0f);
    }
    // Half a turn of its path later the object is on the other side.
    const int dx = int(later.warmest % 640) - int(first.warmest % 640);
    const int dy = int(later.warmest / 640) - int(first.warmest / 640);
    EXPECT_GT(std::hypot(dx, dy), 300.0);
  }
  // The pair comes last, its two recordings kept beside the others (see
  // SamplePairTest).
  printed << folder.filePath(QStringLiteral("sample-pair.obx"));
  for (const char* entry : {"pair-ir.ats", "pair-visible.ats"})
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("recordings/pair/") + QLatin1String(entry))));
  EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), printed);
}

TEST(SampleRecordings, ABadCommandLineWritesNothing)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const QStringList& arguments :
       {QStringList{}, QStringList{folder.path(), QStringLiteral("--frames"), QStringLiteral("0")},
        QStringList{folder.path(), QStringLiteral("--only"), QStringLiteral("mpeg")},
        QStringList{folder.path(), QStringLiteral("--colour")}}) {
    const SProgramRun run = RunProgram(QStringLiteral(QOR_SAMPLES_PATH), arguments);
    EXPECT_NE(run.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(run.err.isEmpty());
  }
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
