/*
 * Pins how export settings become file names, how their choices are stored as text, and which
 * numbers count as usable. A path is joined from folder, name, optional index and extension; an
 * extension the format accepts is kept, and any other text stays in the name with the format's
 * default after it. File name and star pattern follow the same extension rules, but the first has
 * no folder or index and the second has a star in place of the index. The text tests walk the
 * values by number and read each one back.
 */
#include "qorir/export/ExportSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SPathCase
{
  int32_t format;
  const char* folder;
  const char* name;
  const char* extension;
  // -1 means no index; the other values used here appear as an underscore and the number before
  // the extension.
  int64_t index;
  const char* expected;
};

class ExportFilePath : public ::testing::TestWithParam<SPathCase>
{
};

TEST_P(ExportFilePath, FolderNameExtensionAndIndex)
{
  const SPathCase& c = GetParam();
  ExportSettings settings;
  settings.outputDir = QString::fromUtf8(c.folder);
  settings.exportFormat = c.format;
  settings.outputName = QString::fromUtf8(c.name);
  settings.outputExtension = QString::fromUtf8(c.extension);
  EXPECT_EQ(settings.GetFilePath(c.index).toStdString(), c.expected);
}

// The index goes before the extension even when the extension came with the name: a.TIFF with
// index 3 becomes a_3.TIFF. A dot alone does not make an extension, so m.v1 still gets .avi. An
// accepted extension keeps its spelling, as in shot.JPEG.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFilePath,
    ::testing::Values(SPathCase{ExportSettings::FormatJpeg, "/out", "shot", "", -1, "/out/shot.jpg"},
                      SPathCase{ExportSettings::FormatJpeg, "/out", "shot.JPEG", "", -1, "/out/shot.JPEG"},
                      // A chosen extension the format accepts, in any case.
                      SPathCase{ExportSettings::FormatJpeg, "/out", "shot", ".JPEG", -1, "/out/shot.JPEG"},
                      SPathCase{ExportSettings::FormatJpeg, "/out", "base", ".jpg", 7, "/out/base_7.jpg"},
                      // ".png" is compared with its case.
                      SPathCase{ExportSettings::FormatPng, "/out", "a", ".PNG", -1, "/out/a.PNG.png"},
                      SPathCase{ExportSettings::FormatPngCounts, "/out", "a.PNG", "", -1, "/out/a.PNG.png"},
                      SPathCase{ExportSettings::FormatPng, "/out", "a", ".png", 12, "/out/a_12.png"},
                      // One the format does not accept gets the default after it.
                      SPathCase{ExportSettings::FormatTiff, "/out", "a", ".png", -1, "/out/a.png.tif"},
                      SPathCase{ExportSettings::FormatTiffFloat, "/out", "a.TIFF", "", 3, "/out/a_3.TIFF"},
                      SPathCase{ExportSettings::FormatCsv, "/out", "frames", "", 10, "/out/frames_10.csv"},
                      SPathCase{ExportSettings::FormatAvi, "/out", "m.v1", "", -1, "/out/m.v1.avi"},
                      SPathCase{ExportSettings::FormatObx, "/out", "pack", "", -1, "/out/pack.obx"},
                      // Folders that end with a separator get no second one.
                      SPathCase{ExportSettings::FormatBmp, "/out/", "f", "", -1, "/out/f.bmp"},
                      SPathCase{ExportSettings::FormatBmp, "C:\\out\\", "f", "", -1, "C:\\out\\f.bmp"},
                      SPathCase{ExportSettings::FormatBmp, "", "f", "", 2, "f_2.bmp"},
                      // Outside the formats: no extension, and a dot in the
                      // folder is no extension of the file.
                      SPathCase{99, "/out", "raw", "", 2, "/out/raw_2"},
                      SPathCase{99, "/out.d", "raw", "", 2, "/out.d/raw_2"}));

TEST(ExportFileName, NameThenExtensionThenTheDefault)
{
  ExportSettings settings;
  settings.exportFormat = ExportSettings::FormatPng;
  settings.outputName = QStringLiteral("x");
  settings.outputExtension = QStringLiteral(".PNG");
  // PNG compares with case, so .PNG counts as part of the name and .png follows it. JPEG accepts
  // .jpeg below, and nothing is added.
  EXPECT_EQ(settings.GetFileName(), QStringLiteral("x.PNG.png"));
  settings.exportFormat = ExportSettings::FormatJpeg;
  settings.outputExtension = QStringLiteral(".jpeg");
  EXPECT_EQ(settings.GetFileName(), QStringLiteral("x.jpeg"));
}

TEST(ExportFilePattern, StarBeforeTheExtension)
{
  ExportSettings settings;
  settings.outputDir = QStringLiteral("/out");
  settings.exportFormat = ExportSettings::FormatJpeg;
  settings.outputName = QStringLiteral("base");
  settings.outputExtension = QStringLiteral(".jpg");
  // The star stands where GetFilePath puts the index, so the pattern fits numbered files such as
  // base_7.jpg but not base.jpg.
  EXPECT_EQ(settings.GetFilePattern(), QStringLiteral("/out/base_*.jpg"));
  // An unknown format has no default extension, so with the chosen one cleared the pattern ends at
  // the star.
  settings.exportFormat = 99;
  settings.outputExtension.clear();
  EXPECT_EQ(settings.GetFilePattern(), QStringLiteral("/out/base_*"));
}

TEST(ExportDefaultExtension, EveryFormat)
{
  // The position in this array is the format number, so inserting or reordering formats breaks the
  // test. The array needs one entry for each pass of the loop below, 0 to 14.
  const char* expected[] = {".jpg", ".jpg", ".png", ".png", ".png", ".tif", ".tif", ".tif",
                            ".tif", ".csv", ".mp4", ".webm", ".obx", ".bmp", ".avi"};
  for (int32_t f = 0; f < 15; ++f)
    EXPECT_EQ(ExportSettings::DefaultExtension(f).toStdString(), expected[f]) << f;
  // 15 is the first number past the formats and -1 the last before them; both give an empty text.
  EXPECT_TRUE(ExportSettings::DefaultExtension(15).isEmpty());
  EXPECT_TRUE(ExportSettings::DefaultExtension(-1).isEmpty());
}

TEST(ExportSettingsTexts, EveryValueReadsBackAndOthersFallBack)
{
  // The fallback of -1 is not a format, so a text that fails to read back cannot pass for a match.
  for (int32_t f = 0; f < ExportSettings::kFormatCount; ++f)
    EXPECT_EQ(ExportSettings::FormatFromSettingsText(ExportSettings::FormatSettingsText(f), -1), f) << f;
  EXPECT_EQ(ExportSettings::FormatSettingsText(ExportSettings::FormatPngScaled), QStringLiteral("Png16Scaled"));
  EXPECT_EQ(ExportSettings::FormatSettingsText(ExportSettings::FormatTiffFloat), QStringLiteral("Tiff32"));
  EXPECT_EQ(ExportSettings::FormatSettingsText(15), QStringLiteral("Unk"));
  // Texts are compared exactly.
  EXPECT_EQ(ExportSettings::FormatFromSettingsText(QStringLiteral("jpeg"), 1), 1);
  // The text written for an unknown value is not itself a known text, so reading it gives the
  // caller's fallback.
  EXPECT_EQ(ExportSettings::FormatFromSettingsText(QStringLiteral("Unk"), 1), 1);
  // The location readers are called without a fallback; a text they do not know reads as 0, as
  // "append" shows at the end.
  for (int32_t l = 0; l < 2; ++l)
    EXPECT_EQ(ExportSettings::ColorBarLocationFromSettingsText(ExportSettings::ColorBarLocationSettingsText(l)), l);
  for (int32_t l = 0; l < 3; ++l)
    EXPECT_EQ(ExportSettings::TimestampLocationFromSettingsText(ExportSettings::TimestampLocationSettingsText(l)), l);
  EXPECT_EQ(ExportSettings::TimestampLocationSettingsText(2), QStringLiteral("MergeWithClassification"));
  EXPECT_EQ(ExportSettings::ColorBarLocationSettingsText(2), QStringLiteral("Unk"));
  EXPECT_EQ(ExportSettings::TimestampLocationSettingsText(-1), QStringLiteral("Unk"));
  EXPECT_EQ(ExportSettings::ColorBarLocationFromSettingsText(QStringLiteral("append")), 0);
}

TEST(ExportSettingsValues, OnlyWhatTheWritersTake)
{
  // Comparisons such as < and > are false for NaN, so a check that only refuses values below or
  // above a limit would let it through. The checks have to accept a range instead.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(ExportSettings::IsUsableFrameRate(30.0f));
  EXPECT_TRUE(ExportSettings::IsUsableFrameRate(0.01f));
  EXPECT_FALSE(ExportSettings::IsUsableFrameRate(0.0f));
  EXPECT_FALSE(ExportSettings::IsUsableFrameRate(1001.0f));
  EXPECT_FALSE(ExportSettings::IsUsableFrameRate(nan));
  // Both ends of the quality range, 0 and 100, are usable, whereas a frame rate or a scale factor
  // of 0 is not.
  EXPECT_TRUE(ExportSettings::IsUsableQuality(0.0f));
  EXPECT_TRUE(ExportSettings::IsUsableQuality(100.0f));
  EXPECT_FALSE(ExportSettings::IsUsableQuality(-1.0f));
  EXPECT_FALSE(ExportSettings::IsUsableQuality(inf));
  EXPECT_TRUE(ExportSettings::IsUsableScaleFactor(1e-3f));
  EXPECT_FALSE(ExportSettings::IsUsableScaleFactor(0.0f));
  EXPECT_FALSE(ExportSettings::IsUsableScaleFactor(-2.0f));
  EXPECT_FALSE(ExportSettings::IsUsableScaleFactor(nan));
}

} // namespace
