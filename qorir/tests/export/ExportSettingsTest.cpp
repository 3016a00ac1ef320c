#include "qorir/export/ExportSettings.h"

#include <gtest/gtest.h>

namespace {

struct SPathCase
{
  int32_t format;
  const char* name;
  const char* extension;
  int64_t index;
  const char* expected;
};

class ExportFilePath : public ::testing::TestWithParam<SPathCase>
{
};

TEST_P(ExportFilePath, NameExtensionAndIndex)
{
  const SPathCase& c = GetParam();
  ExportSettings settings;
  settings.outputDir = QStringLiteral("/out");
  settings.exportFormat = c.format;
  settings.outputName = QString::fromUtf8(c.name);
  settings.outputExtension = QString::fromUtf8(c.extension);
  EXPECT_EQ(settings.GetFilePath(c.index).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFilePath,
    ::testing::Values(SPathCase{ExportSettings::FormatJpeg, "shot", "", -1, "/out/shot.jpg"},
                      SPathCase{ExportSettings::FormatJpeg, "shot.JPEG", "", -1, "/out/shot.JPEG"},
                      SPathCase{ExportSettings::FormatJpeg, "shot", ".jpeg", -1, "/out/shot.jpeg"},
                      SPathCase{ExportSettings::FormatTiffFloat, "a.TIFF", "", 3, "/out/a_3.TIFF"},
                      // ".png" is compared with its case.
                      SPathCase{ExportSettings::FormatPngCounts, "a.PNG", "", -1, "/out/a.PNG.png"},
                      SPathCase{ExportSettings::FormatPng, "a.png", "", 12, "/out/a_12.png"},
                      SPathCase{ExportSettings::FormatCsv, "frames", "", 10, "/out/frames_10.csv"},
                      SPathCase{ExportSettings::FormatAvi, "m.v1", "", -1, "/out/m.v1.avi"},
                      SPathCase{ExportSettings::FormatObx, "pack", "", -1, "/out/pack.obx"},
                      SPathCase{99, "raw", "", 2, "/out/raw_2"}));

TEST(ExportFilePattern, StarBeforeTheExtension)
{
  ExportSettings settings;
  settings.outputDir = QStringLiteral("/out");
  settings.exportFormat = ExportSettings::FormatBmp;
  settings.outputName = QStringLiteral("frame");
  EXPECT_EQ(settings.GetFilePattern(), QStringLiteral("/out/frame_*.bmp"));
}

TEST(ExportDefaultExtension, EveryFormat)
{
  const char* expected[] = {".jpg", ".jpg", ".png", ".png", ".png", ".tif", ".tif", ".tif",
                            ".tif", ".csv", ".mp4", ".webm", ".obx", ".bmp", ".avi"};
  for (int32_t f = 0; f < 15; ++f)
    EXPECT_EQ(ExportSettings::DefaultExtension(f).toStdString(), expected[f]) << f;
  EXPECT_TRUE(ExportSettings::DefaultExtension(15).isEmpty());
  EXPECT_TRUE(ExportSettings::DefaultExtension(-1).isEmpty());
}

} // namespace
