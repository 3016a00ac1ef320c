// ROI labels: the statistic line of every statistic in each kind of unit,
// the number texts, the label box at its eight places (painted where the
// box rule puts it, as high as its lines plus 7), the handle lists and the
// rotate icon's place, and the export renderer drawing the labels and
// shapes of a snapshot.

#include "qorir/views/RoiRenderer.h"

#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QSettings>

#include <optional>

namespace {

using namespace qor;
using qor::ir::RoiDrawItem;
using qor::ir::RoiRenderer;
using qor::ir::RoiRenderOptions;
using qor::ir::SRoiHandle;
using reduce::ERoiStat;
using reduce::ERoiType;

// Gives every statistic its own value, so a line built from the wrong field cannot pass by chance.
// Most values have more decimals than the label shows: 25.3721 must come out as 25.37 and an area
// of 12.34 as 12.3.
RoiDrawItem Measured(ERoiType type, ERoiStat stat)
{
  RoiDrawItem roi;
  roi.type = type;
  roi.onImageStat = stat;
  roi.hasStatistics = true;
  roi.stats.mean = 25.3721;
  roi.stats.minValue = 20.5;
  roi.stats.maxValue = 31.25;
  roi.stats.sum = 1234.5;
  roi.stats.stdDev = 0.5;
  roi.stats.numPixels = 42;
  roi.stats.area = 12.34;
  roi.stats.pixelArea = 0.26;
  roi.stats.length = 7.46;
  roi.stats.fovValid = true;
  roi.stats.centerValue = 26.0;
  roi.stats.centerPos = {3.5f, 4.0f};
  roi.stats.topLeft = {1, 2};
  roi.stats.bottomRight = {9, 8};
  roi.minPos = QPoint(3, 4);
  roi.maxPos = QPoint(5, 6);
  return roi;
}

// The labels write numbers as the default locale does: each test fixes it,
// English unless it says otherwise.
class RoiLabels : public ::testing::Test
{
protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(m_processLocale); }

private:
  // A default-constructed QLocale takes the default locale of that moment. The fixture is built
  // before SetUp runs, so this holds the locale from before the test, and TearDown puts it back
  // for tests that follow in the same process.
  QLocale m_processLocale;
};

// Fixes the precisions for the tests here: 2 decimals for temperatures, 3 for radiance and 0 for
// counts. The expected strings below depend on these three numbers.
QString Text(const RoiDrawItem& roi, int unit, bool view = true)
{
  return RoiRenderer::statisticText(roi, unit, 2, 3, 0, view);
}

TEST_F(RoiLabels, StatisticLinesPerStatistic)
{
  // This unit takes the temperature precision, hence the two decimals on mean, minimum, maximum,
  // sum and deviation. Areas and lengths ignore it and show one decimal, so 7.46 becomes 7.5.
  constexpr int kCelsius = 5;
  struct SCase
  {
    ERoiType type;
    ERoiStat stat;
    const char* text;
  };
  // Top right and bottom left have no field of their own. They are put together from the two
  // stored corners (1, 2) and (9, 8): x of one with y of the other gives (9, 2) and (1, 8). The
  // Value lines of cursor and crosshair combine the mean with the minimum's position. A length
  // exists for the line but not for the polygon.
  const SCase cases[] = {
      {ERoiType::Rect, ERoiStat::Mean, "Mean: 25.37"},
      {ERoiType::Rect, ERoiStat::Minimum, "Min: 20.50 (3, 4)"},
      {ERoiType::Rect, ERoiStat::Maximum, "Max: 31.25 (5, 6)"},
      {ERoiType::Rect, ERoiStat::Sum, "Sum: 1,234.50"},
      {ERoiType::Rect, ERoiStat::StdDev, "Std. Dev.: 0.50"},
      {ERoiType::Rect, ERoiStat::NumPixels, "Num Pixels: 42"},
      {ERoiType::Rect, ERoiStat::Area, "Area: 12.3"},
      {ERoiType::Rect, ERoiStat::SinglePixelArea, "Pixel Area: 0.3"},
      {ERoiType::Line, ERoiStat::Length, "Length: 7.5"},
      {ERoiType::Polygon, ERoiStat::Length, "Length: N/A"},
      {ERoiType::Rect, ERoiStat::Center, "Center: 26.00 (3.5, 4.0)"},
      {ERoiType::Rect, ERoiStat::TopLeft, "Top Left: (1, 2)"},
      {ERoiType::Rect, ERoiStat::TopRight, "Top Right: (9, 2)"},
      {ERoiType::Rect, ERoiStat::BottomLeft, "Bottom Left: (1, 8)"},
      {ERoiType::Rect, ERoiStat::BottomRight, "Bottom Right: (9, 8)"},
      {ERoiType::Rect, ERoiStat::None, ""},
      // Point ROIs show their value and pixel whatever is chosen.
      {ERoiType::Cursor, ERoiStat::Area, "Value: 25.37 (3, 4)"},
      {ERoiType::Crosshair, ERoiStat::Mean, "Value: 25.37 (3, 4)"},
      {ERoiType::MeasurementCursor, ERoiStat::Mean, "Mean: 25.37"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(Text(Measured(c.type, c.stat), kCelsius), QString::fromLatin1(c.text)) << c.text;

  // Without a valid field of view an area cannot be given, even though stats.area still holds
  // 12.34. The flag decides, not the number, and the result is the same for both values of the
  // last argument.
  RoiDrawItem unmeasured = Measured(ERoiType::Rect, ERoiStat::Area);
  unmeasured.stats.fovValid = false;
  EXPECT_EQ(Text(unmeasured, kCelsius), QStringLiteral("Area: N/A"));
  EXPECT_EQ(Text(unmeasured, kCelsius, false), QStringLiteral("Area: N/A"));
  // A ROI before its first statistics shows no made-up value.
  RoiDrawItem fresh = Measured(ERoiType::Rect, ERoiStat::Mean);
  // Only the flag is cleared and the mean of 25.3721 stays in place, so this shows that the text
  // follows hasStatistics and not the stored value.
  fresh.hasStatistics = false;
  EXPECT_EQ(Text(fresh, kCelsius), QStringLiteral("Mean: N/A"));
}

TEST_F(RoiLabels, ValuesPerUnit)
{
  // Temperatures and object signal with the temperature precision,
  // radiance in exponent notation, all else with the counts precision.
  EXPECT_EQ(RoiRenderer::formatStatValue(2, 25.3721, 2, 3, 0), QStringLiteral("25.37"));
  EXPECT_EQ(RoiRenderer::formatStatValue(3, 25.3721, 1, 3, 0), QStringLiteral("25.4"));
  EXPECT_EQ(RoiRenderer::formatStatValue(5, 25.3721, 2, 3, 0), QStringLiteral("25.37"));
  EXPECT_EQ(RoiRenderer::formatStatValue(1, 0.00001234, 2, 3, 0), QStringLiteral("1.234E-05"));
  EXPECT_EQ(RoiRenderer::formatStatValue(4, 0.00001234, 2, 1, 0), QStringLiteral("1.2E-05"));
  // With 0 decimals 1234.6 rounds up to 1,235, group separator included. The 99 shows that a unit
  // number without a rule of its own falls back to the counts precision.
  for (int unit : {0, 6, 8, 11, 12, 99})
    EXPECT_EQ(RoiRenderer::formatStatValue(unit, 1234.6, 2, 3, 0), QStringLiteral("1,235")) << unit;
  // A hostile precision is limited.
  EXPECT_EQ(RoiRenderer::formatStatValue(2, 1.5, 100000000, 3, 0).size(), 2 + 17);
  // A negative precision counts as 0 decimals, so 1.5 is rounded to 2. The upper limit is 17: "1."
  // and 17 digits make the 19 characters expected above.
  EXPECT_EQ(RoiRenderer::formatStatValue(2, 1.5, -4, 3, 0), QStringLiteral("2"));
  RoiDrawItem roi = Measured(ERoiType::Rect, ERoiStat::Mean);
  roi.stats.mean = 0.00001234;
  EXPECT_EQ(Text(roi, 1), QStringLiteral("Mean: 1.234E-05"));
}

// Digits grouped and the decimal separator as the locale has them; the
// exponent form has no groups.
TEST_F(RoiLabels, ValuesInTheDefaultLocale)
{
  // One row per locale: the same four numbers go through the counts, temperature, radiance and sum
  // paths, and only separators may differ between rows.
  struct SCase
  {
    QLocale locale;
    const char* counts;
    const char* temperature;
    const char* radiance;
    const char* sum;
  };
  const SCase cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "-1,234,568", "1,234.57", "1.235E+04", "Sum: 1,234.50"},
      {QLocale(QLocale::German, QLocale::Germany), "-1.234.568", "1.234,57", "1,235E+04", "Sum: 1.234,50"},
      {QLocale::c(), "-1234568", "1234.57", "1.235E+04", "Sum: 1234.50"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // Replaces the English default from SetUp for this pass. The renderer takes no locale
    // argument, so the default has to be set before the calls below.
    QLocale::setDefault(c.locale);
    EXPECT_EQ(RoiRenderer::formatStatValue(0, -1234567.8, 2, 3, 0), QString::fromUtf8(c.counts));
    EXPECT_EQ(RoiRenderer::formatStatValue(5, 1234.5678, 2, 3, 0), QString::fromUtf8(c.temperature));
    EXPECT_EQ(RoiRenderer::formatStatValue(1, 12345.6, 2, 3, 0), QString::fromUtf8(c.radiance));
    EXPECT_EQ(Text(Measured(ERoiType::Rect, ERoiStat::Sum), 5), QString::fromUtf8(c.sum));
  }
}

TEST_F(RoiLabels, PrecisionSettingsAreLimited)
{
  // The settings must be written before the options object is built, because its constructor reads
  // them. 1000000 is cut to 17 and -3 is raised to 0.
  QSettings().setValue(QStringLiteral("temperatureImgViewRoiOnImageStat"), 1000000);
  QSettings().setValue(QStringLiteral("radianceImgViewRoiOnImageStat"), -3);
  RoiRenderOptions options;
  EXPECT_EQ(options.temperaturePrecision, 17);
  EXPECT_EQ(options.radiancePrecision, 0);
  EXPECT_EQ(options.countsPrecision, 0);
  // The keys are removed so that later tests see the defaults again. The checks above are EXPECT
  // and not ASSERT, so this also runs after one of them fails. A newly built options object then
  // has the radiance default of 3.
  QSettings().remove(QStringLiteral("temperatureImgViewRoiOnImageStat"));
  QSettings().remove(QStringLiteral("radianceImgViewRoiOnImageStat"));
  EXPECT_EQ(RoiRenderOptions().radiancePrecision, 3);
}

// The bounding box of every pixel brighter than the background.
std::optional<QRect> LitBox(const QImage& image)
{
  // Starts with an inside-out box, so the first lit pixel sets all four sides. If none is lit,
  // right stays at -1, which is the sign for an empty result.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 20) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0)
    return std::nullopt;
  // A QRect made from two points includes both, so right() and bottom() are the last lit pixels.
  // Callers add 1 to compare them with the edges of a QRectF.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST_F(RoiLabels, BoxAtEachPlaceAndHeightOfItsLines)
{
  const QRectF anchor(100, 80, 40, 20);
  const QString stat = QStringLiteral("Mean: 25.37");
  for (int pos = 0; pos < 8; ++pos) {
    // The number is used as two bits: 1 is the name alone, 2 the statistic alone and 3 both.
    for (int lines : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "position " << pos << " lines " << lines);
      const bool hasName = lines & 1;
      const bool hasStat = lines & 2;
      RoiDrawItem roi;
      roi.namePos = reduce::ENamePos(pos);
      roi.color = QColor(255, 0, 0);
      QImage image(240, 180, QImage::Format_RGB32);
      image.fill(Qt::black);
      QPainter painter(&image);
      QFont base(QStringLiteral("DejaVu Sans"));
      painter.setFont(base);
      RoiRenderer::drawLabel(painter, roi, anchor, hasName, QStringLiteral("Hot spot"), hasStat, stat,
                             {1.0f, 11, false});
      // Must use the same base font and size 11 as the drawLabel call, or the metrics below would
      // describe other text than the one painted.
      const QFont font = RoiRenderer::labelFont(base, 11);
      painter.end();
      const QFontMetricsF metrics(font);
      const QRectF name = hasName ? metrics.boundingRect(QStringLiteral("Hot spot")) : QRectF();
      const QRectF line = hasStat ? metrics.boundingRect(stat) : QRectF();
      // The 3 is added for one line as well as for two. labelRect adds 4 more to the height, which
      // gives the 7 checked below. A line that is not shown has an empty rectangle and adds
      // nothing.
      const QSizeF text(std::max(name.width(), line.width()), name.height() + line.height() + 3.0);
      const QRectF expected = RoiRenderer::labelRect(anchor, text, pos);
      const std::optional<QRect> lit = LitBox(image);
      ASSERT_TRUE(lit.has_value());
      EXPECT_NEAR(lit->left(), expected.left(), 1.0);
      EXPECT_NEAR(lit->top(), expected.top(), 1.0);
      // The outline's pen reaches half a pixel past the box and lights the
      // partly covered pixel beyond it.
      EXPECT_NEAR(lit->right() + 1, expected.right(), 1.5);
      EXPECT_NEAR(lit->bottom() + 1, expected.bottom(), 1.5);
      // As high as its lines plus 7.
      EXPECT_DOUBLE_EQ(expected.height(), name.height() + line.height() + 7.0);
    }
  }
  // The eight places against the anchor (box 32 x 14).
  const QRectF a(10, 20, 30, 10);
  const QSizeF t(20, 10);
  // The box is the text plus 12 in width and 4 in height. The anchor spans 10 to 40 and 20 to 30,
  // and a gap of 2 is kept: above, the top is 20 - 2 - 14 = 4; on the left, x is 10 - 2 - 32 =
  // -24. Places 0 to 2 and 5 to 7 are left-aligned, centred and right-aligned: x is 10, 25 - 16 =
  // 9 and 40 - 32 = 8.
  const QRectF expected[] = {{10, 4, 32, 14}, {9, 4, 32, 14},  {8, 4, 32, 14},  {-24, 18, 32, 14},
                             {42, 18, 32, 14}, {10, 32, 32, 14}, {9, 32, 32, 14}, {8, 32, 32, 14}};
  for (int pos = 0; pos < 8; ++pos)
    EXPECT_EQ(RoiRenderer::labelRect(a, t, pos), expected[pos]) << pos;
}

TEST_F(RoiLabels, HandlesAndRotateIconPlace)
{
  const std::vector<QPointF> corners = {QPointF(0, 0), QPointF(10, 0), QPointF(10, 6), QPointF(0, 6)};
  const std::vector<SRoiHandle> rect = RoiRenderer::roiHandles(ERoiType::Rect, corners);
  // Order counts, as whole vectors are compared: four corners, four side midpoints, then the
  // centre as -1. The corner numbers do not follow the corner order: the third corner is -9 and
  // the fourth -8.
  const std::vector<SRoiHandle> expected = {{-6, QPointF(0, 0)},  {-7, QPointF(10, 0)}, {-9, QPointF(10, 6)},
                                            {-8, QPointF(0, 6)},  {-2, QPointF(5, 0)},  {-3, QPointF(0, 3)},
                                            {-4, QPointF(5, 6)},  {-5, QPointF(10, 3)}, {-1, QPointF(5, 3)}};
  EXPECT_EQ(rect, expected);
  EXPECT_EQ(RoiRenderer::roiHandles(ERoiType::Circle, corners).size(), 9u);
  EXPECT_TRUE(RoiRenderer::roiHandles(ERoiType::Freehand, corners).empty());
  const std::vector<SRoiHandle> polygon = RoiRenderer::roiHandles(ERoiType::Polygon, corners);
  ASSERT_EQ(polygon.size(), 4u);
  // Polygon handles are numbered from 0 by vertex index, so they cannot collide with the negative
  // numbers of the box handles.
  EXPECT_EQ(polygon[3], (SRoiHandle{3, QPointF(0, 6)}));
  const QRectF anchor(20, 30, 40, 20);
  // The icon goes on the side opposite the label, 10 away from the anchor and centred along it.
  // With the label on the left, x is 60 + 10 = 70 and y is 40 - 8 = 32. Labels below put it above,
  // and all other places, the unknown 99 included, put it below.
  EXPECT_EQ(RoiRenderer::rotateIconRect(anchor, 3), QRectF(70, 32, 16, 16));
  EXPECT_EQ(RoiRenderer::rotateIconRect(anchor, 4), QRectF(-6, 32, 16, 16));
  for (int pos : {5, 6, 7})
    EXPECT_EQ(RoiRenderer::rotateIconRect(anchor, pos), QRectF(32, 4, 16, 16));
  for (int pos : {0, 1, 2, 99})
    EXPECT_EQ(RoiRenderer::rotateIconRect(anchor, pos), QRectF(32, 60, 16, 16));
}

TEST_F(RoiLabels, EllipseOfNoSizeDrawsNoShape)
{
  QPainterPath path;
  // All four corners have x = 1, so the width is zero although the height is 4. One missing
  // dimension is enough for a refusal.
  const QPointF flat[4] = {QPointF(1, 1), QPointF(1, 1), QPointF(1, 5), QPointF(1, 5)};
  EXPECT_FALSE(RoiRenderer::ellipsePath(flat, path));
  const QPointF box[4] = {QPointF(0, 0), QPointF(10, 0), QPointF(10, 4), QPointF(0, 4)};
  ASSERT_TRUE(RoiRenderer::ellipsePath(box, path));
  EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 10, 4));
}

// ROI space, image and target all have the same size and start at the origin, so a ROI coordinate
// is also the output pixel. The pixel checks below rely on this.
RoiRenderOptions Options(QSize size)
{
  RoiRenderOptions o;
  o.roiSpaceSize = size;
  o.imageSize = size;
  o.target = QRectF(QPointF(0, 0), QSizeF(size));
  return o;
}

// The export renderer over a snapshot of a real ROI list: the statistic
// label beside a measured rectangle, the cursor's small square, nothing of
// a list holding only the whole-image ROI but its markers.
TEST_F(RoiLabels, ExportPaintsLabelsAndShapesOfTheSnapshot)
{
  reduce::CRoiList list;
  list.SetImageSize(80, 60);
  auto rect = list.AddRectRoi(reduce::SRoiBounds(20, 30, 50, 45));
  rect->color = 0x00FF00; // green
  rect->onImageStat = ERoiStat::Mean;
  // With the name off, the label holds the statistic line alone.
  rect->drawName = false;
  rect->statsValid = true;
  rect->stats.mean = 21.5;
  const ir::RoiDrawList snapshot = RoiRenderer::takeRoiSnapshot(list);
  // The list has the whole-image ROI at index 0 before anything is added, so the rectangle is at
  // index 1. ASSERT is needed because the next lines index into the snapshot.
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[1].onImageStat, ERoiStat::Mean);
  EXPECT_DOUBLE_EQ(snapshot[1].stats.mean, 21.5);

  // The frame is black, so every lit pixel in the output comes from the overlay.
  QImage frame(80, 60, QImage::Format_RGB888);
  frame.fill(Qt::black);
  QImage out(80, 60, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter painter(&out);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans")));
  RoiRenderOptions options = Options(QSize(80, 60));
  options.drawMinMaxMarkers = false;
  RoiRenderer::paintImageWithRois(&painter, frame, options, snapshot, 5);
  painter.end();
  // The top-left corner and a point on the bottom edge: the outline runs through the bounds' own
  // coordinates, 45 included.
  EXPECT_EQ(out.pixel(20, 30), qRgb(0, 255, 0));
  EXPECT_EQ(out.pixel(35, 45), qRgb(0, 255, 0));
  // The label sits above the rectangle (outlined, with its text).
  const std::optional<QRect> above = LitBox(out.copy(0, 0, 80, 29));
  ASSERT_TRUE(above.has_value());
  EXPECT_GE(above->height(), 8);

  // Only the whole-image ROI: no shape, no label, but its markers.
  reduce::CRoiList alone;
  alone.SetImageSize(80, 60);
  ir::RoiDrawList image = RoiRenderer::takeRoiSnapshot(alone);
  image[0].hasStatistics = true;
  image[0].maxPos = QPoint(40, 30);
  image[0].minPos = QPoint(10, 10);
  image[0].drawMinMaxMarkers = true;
  image[0].onImageStat = ERoiStat::Mean;
  // The same image is used again, so the rectangle and label of the first pass have to be wiped or
  // they would count as lit below.
  out.fill(Qt::black);
  painter.begin(&out);
  RoiRenderer::paintImageWithRois(&painter, frame, Options(QSize(80, 60)), image, 5);
  painter.end();
  // The markers are sampled 4 pixels off their positions: the red maximum above (40, 30) and the
  // blue minimum below (10, 10).
  EXPECT_GT(qRed(out.pixel(40, 26)), 150);
  EXPECT_GT(qBlue(out.pixel(10, 14)), 150);
  EXPECT_EQ(LitBox(out.copy(0, 40, 80, 20)), std::nullopt) << "no label of the whole-image ROI";
}

} // namespace
