/*
 * Checks the size and pixels of composed export pictures and the number format of colour bar
 * values. FramedSettings, Solid and GradientInputs supply options, a one-colour frame and scale
 * data with known answers; Compose asks GetExportImageSize for the picture size, then paints into
 * a picture of that size. The tests read single pixels back at positions worked out from the fixed
 * sizes of banners, strips and bar. Tables of cases cover the size rules and the notation by unit.
 */
#include "qorir/export/ExportPicture.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using namespace qor::ir;

// Target, image size and ROI space are all w by h, so a frame of that size maps one to one onto
// the view and tests can name its pixels directly.
ExportSettings FramedSettings(int w, int h)
{
  ExportSettings s;
  s.renderState.target = QRectF(0, 0, w, h);
  s.renderState.imageSize = QSize(w, h);
  s.renderState.roiSpaceSize = QSize(w, h);
  s.renderState.preserveAspectRatio = false;
  return s;
}

QImage Solid(int w, int h, QRgb colour)
{
  QImage frame(w, h, QImage::Format_RGB888);
  frame.fill(colour);
  return frame;
}

// Palette entry i has red i and blue 255 - i, so a colour tells which entry it came from. The
// scale has one value more than the palette because entry i spans scale[i] to scale[i + 1]; the
// last value, 20 + 256 * 0.1 = 45.6, equals levelMax.
SExportPictureInputs GradientInputs()
{
  SExportPictureInputs in;
  for (int i = 0; i < 256; ++i)
    in.palette[std::size_t(i)] = qRgb(i, 0, 255 - i);
  for (int i = 0; i < 257; ++i)
    in.scale[std::size_t(i)] = 20.0 + i * 0.1;
  in.levelMin = 20.0;
  in.levelMax = 45.6;
  in.unit = 5;
  in.timeText = QStringLiteral("074:12:00:00.000");
  return in;
}

QImage Compose(const ExportSettings& s, const QImage& frame, const SExportPictureInputs& in)
{
  const QSize size = GetExportImageSize(s, frame.size());
  QImage picture(size, QImage::Format_RGB32);
  // This check is not fatal: a failed paint is reported and the caller still gets the picture.
  EXPECT_TRUE(ComposeExportImage(picture, frame, s, in));
  return picture;
}

struct SSizeCase
{
  bool colorBar;
  int colorBarLocation;
  bool classification;
  bool timestamp;
  int timestampLocation;
  int width;
  int height;
};

class ExportImageSize : public ::testing::TestWithParam<SSizeCase>
{
};

TEST_P(ExportImageSize, ViewPlusBarsAndStrips)
{
  const SSizeCase& c = GetParam();
  ExportSettings s = FramedSettings(100, 80);
  s.includeColorBar = c.colorBar;
  s.colorBarLocation = c.colorBarLocation;
  s.includeClassification = c.classification;
  s.includeTimestamp = c.timestamp;
  s.timestampLocation = c.timestampLocation;
  // The 640 x 480 frame has no effect on the expected sizes: without originalSize the view's
  // target decides.
  EXPECT_EQ(GetExportImageSize(s, QSize(640, 480)), QSize(c.width, c.height));
}

// A bar at location 1 adds 88 columns, the classification adds 40 rows (20 above, 20 below), and a
// time at location 1 or 2 adds 20 rows. Location 0 adds nothing. Classification with the time at
// location 1 gives 80 + 40 + 20 = 140.
INSTANTIATE_TEST_SUITE_P(Cases, ExportImageSize,
                         ::testing::Values(SSizeCase{false, 0, false, false, 0, 100, 80},
                                           SSizeCase{true, 0, false, false, 0, 100, 80},
                                           SSizeCase{true, 1, false, false, 0, 188, 80},
                                           SSizeCase{false, 0, true, false, 0, 100, 120},
                                           SSizeCase{false, 0, false, true, 0, 100, 80},
                                           SSizeCase{false, 0, false, true, 1, 100, 100},
                                           SSizeCase{false, 0, true, true, 1, 100, 140},
                                           SSizeCase{false, 0, false, true, 2, 100, 100},
                                           // Merged into the bottom banner: no strip of its own.
                                           SSizeCase{true, 1, true, true, 2, 188, 120}));

TEST(ExportImageSize, OriginalSizeAndRefusals)
{
  ExportSettings s = FramedSettings(100, 80);
  s.originalSize = true;
  EXPECT_EQ(GetExportImageSize(s, QSize(641, 481)), QSize(641, 481));
  EXPECT_TRUE(GetExportImageSize(s, QSize(0, 481)).isEmpty());
  s.originalSize = false;
  // A width that is not a number and a picture that is too large both give an empty size, not a
  // clamped one.
  s.renderState.target = QRectF(0, 0, std::nan(""), 10);
  EXPECT_TRUE(GetExportImageSize(s, QSize(10, 10)).isEmpty());
  s.renderState.target = QRectF(0, 0, 100000, 100000);
  EXPECT_TRUE(GetExportImageSize(s, QSize(10, 10)).isEmpty());
}

TEST(ComposeExportImage, FrameAloneFillsThePicture)
{
  const QImage picture = Compose(FramedSettings(40, 30), Solid(40, 30, qRgb(10, 200, 30)), GradientInputs());
  EXPECT_EQ(picture.pixel(0, 0), qRgb(10, 200, 30));
  EXPECT_EQ(picture.pixel(39, 29), qRgb(10, 200, 30));
}

TEST(ComposeExportImage, BannersFrameTheImageBelowTheTopBanner)
{
  ExportSettings s = FramedSettings(60, 30);
  s.includeClassification = true;
  s.classification = QStringLiteral("UNCLASSIFIED");
  const QImage picture = Compose(s, Solid(60, 30, qRgb(10, 200, 30)), GradientInputs());
  ASSERT_EQ(picture.size(), QSize(60, 70));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(17, 17, 17));
  EXPECT_EQ(picture.pixel(0, 69), qRgb(17, 17, 17));
  // The image starts at row 20 and keeps its 30 rows.
  EXPECT_EQ(picture.pixel(1, 20), qRgb(10, 200, 30));
  EXPECT_EQ(picture.pixel(1, 49), qRgb(10, 200, 30));
  // Glyph shapes depend on the font, so the search only asks for one pixel clearly brighter than
  // the banner's 17.
  bool text = false;
  for (int x = 0; x < 60 && !text; ++x)
    for (int y = 0; y < 20 && !text; ++y)
      text = qRed(picture.pixel(x, y)) > 100;
  EXPECT_TRUE(text) << "the classification text is drawn in the top banner";
}

TEST(ComposeExportImage, TimestampStripBelowTheImage)
{
  ExportSettings s = FramedSettings(200, 30);
  s.includeTimestamp = true;
  s.timestampLocation = 1;
  const QImage picture = Compose(s, Solid(200, 30, qRgb(0, 0, 0)), GradientInputs());
  ASSERT_EQ(picture.size(), QSize(200, 50));
  // Row 30 is the first one below the image. The frame is black, so the 17s can only come from the
  // strip.
  EXPECT_EQ(picture.pixel(0, 30), qRgb(17, 17, 17));
  int bright = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 30; y < 50; ++y)
      bright += qGreen(picture.pixel(x, y)) > 150 ? 1 : 0;
  EXPECT_GT(bright, 10) << "the time is written in the strip";
}

TEST(ComposeExportImage, ColorBarBesideTheImage)
{
  ExportSettings s = FramedSettings(50, 200);
  s.includeColorBar = true;
  s.colorBarLocation = 1;
  const QImage picture = Compose(s, Solid(50, 200, qRgb(0, 255, 0)), GradientInputs());
  ASSERT_EQ(picture.size(), QSize(138, 200));
  // The bar is 108 columns wide but widens the picture by only 88, so it starts at column 30 and
  // covers the last 20 columns of the image. Without the bar, the sample at column 32 would be
  // green.
  const int barLeft = 138 - 108;
  const int barRight = 137;
  EXPECT_EQ(picture.pixel(barLeft + 2, 36), qRgb(17, 17, 17));
  // The strip: a white frame around the palette, index 255 at the top.
  const int stripLeft = barRight - 22;
  EXPECT_EQ(picture.pixel(stripLeft, 39), qRgb(255, 255, 255));
  const QRgb top = picture.pixel(stripLeft + 9, 40);
  // The strip is 200 - 78 = 122 rows high, from row 39 to 160. Its outer rows belong to the white
  // frame, which leaves rows 40 to 159 for the palette: 120 rows for 256 entries, so some entries
  // are skipped.
  const QRgb bottom = picture.pixel(stripLeft + 9, 39 + (200 - 78) - 2);
  // Stretched without smoothing: the ends show the palette's end colours.
  EXPECT_GE(qRed(top), 250);
  EXPECT_LE(qBlue(top), 5);
  EXPECT_LE(qRed(bottom), 5);
  EXPECT_GE(qBlue(bottom), 250);
}

TEST(ComposeExportImage, SegmentationTintsTheColoursOutsideItsRange)
{
  ExportSettings s = FramedSettings(50, 200);
  s.includeColorBar = true;
  s.colorBarLocation = 1;
  SExportPictureInputs in = GradientInputs();
  in.segmentation = true;
  in.segmentationMin = 30.0; // indexes up to 99 lie wholly below
  in.segmentationMax = 40.0; // indexes from 201 lie wholly above
  in.segmentationBelow = qRgb(0, 200, 0);
  in.segmentationAbove = qRgb(0, 0, 100);
  const QImage picture = Compose(s, Solid(50, 200, qRgb(0, 0, 0)), in);
  const int stripX = 137 - 22 + 9;
  // A tinted entry is the average of palette colour and tint, rounded down: (255, 0, 0) with (0,
  // 0, 100) gives (127, 0, 50), and (0, 0, 255) with (0, 200, 0) gives (0, 100, 127).
  EXPECT_EQ(picture.pixel(stripX, 40), qRgb(255 / 2, 0, (0 + 100) / 2));
  EXPECT_EQ(picture.pixel(stripX, 39 + 122 - 2), qRgb(0, 100, 255 / 2));
}

// Whether anything but the bar's fill lies where tick labels go.
bool HasTickLabels(int height)
{
  ExportSettings s = FramedSettings(50, height);
  s.includeColorBar = true;
  s.colorBarLocation = 1;
  const QImage picture = Compose(s, Solid(50, height, qRgb(0, 0, 0)), GradientInputs());
  const int barLeft = picture.width() - 108;
  const int stripHeight = height - 78;
  for (int y = 40; y < 39 + stripHeight - 1; ++y) {
    if (y >= 4 && y <= 33)
      continue;
    if (y >= height - 33)
      continue;
    // These columns end at barLeft + 78, short of the strip's frame at barLeft + 85, so the strip
    // itself cannot be taken for a label.
    for (int x = barLeft + 5; x < barLeft + 79; ++x)
      if (picture.pixel(x, y) != qRgb(17, 17, 17))
        return true;
  }
  return false;
}

TEST(ComposeExportImage, ShortStripHasNoTickLabels)
{
  EXPECT_FALSE(HasTickLabels(100)); // a strip of 22 pixels
  EXPECT_TRUE(HasTickLabels(300));
}

TEST(ComposeExportImage, FailsOnlyWhenPaintingCannotStart)
{
  // A null image gives QPainter nothing to paint on, so the call has to report false.
  QImage none;
  EXPECT_FALSE(ComposeExportImage(none, Solid(4, 4, 0), FramedSettings(4, 4), GradientInputs()));
}

struct SValueCase
{
  int32_t unit;
  double value;
  const char* expected;
};

class ColorBarValue : public ::testing::TestWithParam<SValueCase>
{
};

TEST_P(ColorBarValue, NotationByUnit)
{
  SExportPictureInputs in;
  EXPECT_EQ(FormatColorBarValue(GetParam().unit, GetParam().value, in).toStdString(), GetParam().expected);
}

// Units 0 and 9 print whole numbers, 1 and 4 three decimals with an exponent, 3 and 5 two
// decimals. 1234.56 is rounded, not cut, to 1235.
INSTANTIATE_TEST_SUITE_P(Cases, ColorBarValue,
                         ::testing::Values(SValueCase{0, 1234.56, "1235"}, SValueCase{9, 3.4, "3"},
                                           SValueCase{1, 0.00001234, "1.234E-05"}, SValueCase{4, 2.5, "2.500E+00"},
                                           SValueCase{5, 25.3721, "25.37"}, SValueCase{3, -1.0, "-1.00"}));

} // namespace
