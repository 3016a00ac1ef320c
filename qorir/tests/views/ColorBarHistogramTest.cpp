// The colour bar in a window of its own on the software renderer, over a
// document whose image-enhancement and segmentation models are stand-ins:
// its node tree and what it draws (bands top first, histogram rows and
// ticks, each one picture, the segmentation's blend in the bar only, a
// black bar without a palette),
// its labels, and the level and span that its drags, wheel and
// double-click write, as the enhancement model sees them.

#include "qorir/views/ColorBarHistogram.h"

#include "qorir/display/PaletteListModel.h"
#include "qorir/tests/views/ViewStandIns.h"

#include "core/palette/Palette.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSGNode>
#include <QSGRectangleNode>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using qor::ir::ColorBarHistogram;
using qor::test::CStandInDocument;

class CInspectedColorBar : public ColorBarHistogram
{
public:
  QSGNode* root = nullptr;
  int paints = 0;

protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override
  {
    root = ColorBarHistogram::updatePaintNode(old, data);
    ++paints;
    return root;
  }
};

QSGRectangleNode* Child(QSGNode* parent, int index)
{
  return static_cast<QSGRectangleNode*>(parent->childAtIndex(index));
}

class ColorBarHistogramTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

  void SetUp() override
  {
    document = std::make_unique<CStandInDocument>(palettes.get());
    document->enhancement.setLinearScale(20.0, 30.0);
    document->enhancement.setLevelAndSpan(2);
    document->enhancement.setLevelAndSpanMin(20.0);
    document->enhancement.setLevelAndSpanMax(30.0);
    document->enhancement.setLevelAndSpan(0);
    document->enhancement.writes.clear();
    window.resize(120, 300);
    window.setColor(Qt::black);
    bar = new CInspectedColorBar();
    bar->setParentItem(window.contentItem());
    bar->setSize(QSizeF(100, 258));
    bar->setDocument(document.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void TearDown() override
  {
    delete bar;
    window.close();
  }

  // Renders a frame and returns the picture.
  QImage Render() { return window.grabWindow(); }

  std::unique_ptr<qor::ir::PaletteListModel> palettes = std::make_unique<qor::ir::PaletteListModel>();
  std::unique_ptr<CStandInDocument> document;
  QQuickWindow window;
  CInspectedColorBar* bar = nullptr;
};

TEST_F(ColorBarHistogramTest, NodeLayoutOfBandsAndHistogram)
{
  const QImage picture = Render().convertToFormat(QImage::Format_RGB32);
  ASSERT_NE(bar->root, nullptr);
  ASSERT_EQ(bar->root->childCount(), 3);
  QSGRectangleNode* frame = Child(bar->root, 1);
  QSGRectangleNode* histogram = Child(bar->root, 2);
  // The bands and the rows are one picture each.
  ASSERT_EQ(frame->childCount(), 1);
  ASSERT_EQ(histogram->childCount(), 1);
  EXPECT_EQ(frame->rect(), QRectF(52, 0, 18, 258));
  EXPECT_EQ(frame->color(), QColor(255, 255, 255));
  EXPECT_EQ(histogram->rect(), QRectF(70, 0, 30, 258));
  EXPECT_EQ(histogram->color(), QColor(242, 242, 242));
  const ColorBarHistogram::SDrawn& drawn = bar->drawn();
  EXPECT_EQ(drawn.frame, frame->rect());
  EXPECT_EQ(drawn.background, histogram->rect());

  qor::reduce::SRenderColors colours{};
  ASSERT_TRUE(palettes->paletteAt(document->paletteIndex())->GetRenderColors(colours));
  const QList<uint32_t> counts = document->enhancement.scaleCounts();
  const double maxCount = 17.0;
  for (int b : {0, 1, 100, 255}) {
    SCOPED_TRACE(b);
    const int j = 255 - b;
    const qor::reduce::SRgb c = colours.table[std::size_t(j)];
    // Top band first, one pixel each inside the frame.
    EXPECT_EQ(drawn.bands[b], QRectF(53, 1 + b, 16, 1));
    EXPECT_EQ(drawn.bandColors[b], QColor(c.r, c.g, c.b));
    const double w = counts[256 - b] / maxCount * 29.0;
    EXPECT_EQ(drawn.rows[2 + 2 * b], QRectF(70, 1 + b, w, 1));
    EXPECT_EQ(drawn.rowColors[2 + 2 * b], QColor(c.r, c.g, c.b));
    EXPECT_EQ(drawn.rows[3 + 2 * b], QRectF(70 + w, 1 + b, 1, 1));
    EXPECT_EQ(drawn.rowColors[3 + 2 * b], QColor(64, 64, 64));
    // The picture shows them: the band across the frame's inside, the row
    // from the histogram's left edge about as wide as its count says, one
    // tick pixel after it, the background beyond.
    EXPECT_EQ(picture.pixelColor(53, 1 + b), QColor(c.r, c.g, c.b));
    EXPECT_EQ(picture.pixelColor(68, 1 + b), QColor(c.r, c.g, c.b));
    EXPECT_EQ(picture.pixelColor(52, 1 + b), QColor(255, 255, 255));
    int rowPixels = 0, tickPixels = 0, backgroundPixels = 0;
    for (int x = 70; x < 100; ++x) {
      const QColor p = picture.pixelColor(x, 1 + b);
      rowPixels += p == QColor(c.r, c.g, c.b) ? 1 : 0;
      tickPixels += p == QColor(64, 64, 64) ? 1 : 0;
      backgroundPixels += p == QColor(242, 242, 242) ? 1 : 0;
    }
    EXPECT_NEAR(rowPixels, w, 1.0);
    EXPECT_EQ(tickPixels, counts[256 - b] != 0 ? 1 : 0);
    EXPECT_EQ(rowPixels + tickPixels + backgroundPixels, 30);
  }
  // Nothing above or below the scale: rows and ticks of no width.
  EXPECT_EQ(drawn.rows[0].width(), 0.0);
  EXPECT_EQ(drawn.rows[515].width(), 0.0);

  // Pixels beyond the scale: rows at the top and bottom edges.
  QList<uint32_t> beyond = counts;
  beyond[0] = 1;
  beyond[257] = 170;
  document->enhancement.setScale(document->enhancement.scaleValues(), beyond);
  const QImage again = Render().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(bar->drawn().rows[0], QRectF(70, 0, 29, 1)) << "capped at the full width";
  EXPECT_EQ(bar->drawn().rows[514], QRectF(70, 257, 29.0 / maxCount, 1));
  EXPECT_EQ(bar->drawn().rows[515].width(), 1.0);
  EXPECT_EQ(again.pixelColor(98, 0), bar->drawn().rowColors[0]) << "the new counts reach the picture";
  EXPECT_EQ(again.pixelColor(99, 0), QColor(64, 64, 64));

  // Without the histogram the subtree goes; with it again it comes back.
  bar->setShowHistogram(false);
  Render();
  ASSERT_EQ(bar->root->childCount(), 2);
  EXPECT_EQ(Child(bar->root, 1)->rect(), QRectF(82, 0, 18, 258));
  EXPECT_FALSE(bar->drawn().histogram);
  bar->setShowHistogram(true);
  Render();
  EXPECT_EQ(bar->root->childCount(), 3);
  EXPECT_EQ(Child(bar->root, 2)->childCount(), 1);
}

TEST_F(ColorBarHistogramTest, SegmentationBlendsTheBarOnly)
{
  document->segmentation.setMinValue(25.0);
  document->segmentation.setMaxValue(28.0);
  document->segmentation.setEnabled(true);
  Render();
  qor::reduce::SRenderColors colours{};
  ASSERT_TRUE(palettes->paletteAt(document->paletteIndex())->GetRenderColors(colours));
  const QList<double> scale = document->enhancement.scaleValues();
  int below = 0, above = 0;
  for (int b = 0; b < 256; ++b) {
    const int j = 255 - b;
    const qor::reduce::SRgb c = colours.table[std::size_t(j)];
    QColor expected(c.r, c.g, c.b);
    if (25.0 > scale[j + 1]) {
      const qor::reduce::SRgb s = colours.slots[0];
      expected = QColor((c.r + s.r) >> 1, (c.g + s.g) >> 1, (c.b + s.b) >> 1);
      ++below;
    } else if (28.0 < scale[j]) {
      const qor::reduce::SRgb s = colours.slots[1];
      expected = QColor((c.r + s.r) >> 1, (c.g + s.g) >> 1, (c.b + s.b) >> 1);
      ++above;
    }
    ASSERT_EQ(bar->drawn().bandColors[b], expected) << "band " << b;
    ASSERT_EQ(bar->drawn().rowColors[2 + 2 * b], QColor(c.r, c.g, c.b)) << "bar " << b;
  }
  EXPECT_EQ(below, 127);
  EXPECT_EQ(above, 51);
}

TEST_F(ColorBarHistogramTest, NoPaletteGivesBlackAndWrongScalesPaintNothing)
{
  // No palette list at all: index -1.
  bar->setDocument(nullptr);
  document.reset();
  palettes.reset();
  CStandInDocument plain;
  plain.enhancement.setLinearScale(0.0, 1.0);
  ASSERT_EQ(plain.paletteIndex(), -1);
  bar->setDocument(&plain);
  Render();
  ASSERT_NE(bar->root, nullptr);
  EXPECT_EQ(bar->drawn().bandColors[10], QColor(0, 0, 0));
  EXPECT_EQ(bar->drawn().rowColors[22], QColor(0, 0, 0));
  bar->setDocument(nullptr);

  // A scale of another length paints nothing at all.
  auto other = std::make_unique<CStandInDocument>();
  other->enhancement.setScale(QList<double>(256, 1.0), QList<uint32_t>(258, 1));
  delete bar;
  bar = new CInspectedColorBar();
  bar->setParentItem(window.contentItem());
  bar->setSize(QSizeF(100, 258));
  bar->setDocument(other.get());
  Render();
  EXPECT_EQ(bar->root, nullptr);
  other->enhancement.setScale(QList<double>(257, 1.0), QList<uint32_t>(259, 1));
  Render();
  EXPECT_EQ(bar->root, nullptr);
}

TEST_F(ColorBarHistogramTest, LabelsOnePerThirtyPixels)
{
  // Rows of label text in the label column, counted as runs of lit rows.
  auto labelRuns = [this](double height) {
    bar->setHeight(height);
    const QImage picture = Render();
    int runs = 0;
    bool lit = false;
    for (int y = 0; y < int(height) && y < picture.height(); ++y) {
      bool any = false;
      for (int x = 0; x < 48; ++x)
        any = any || qGray(picture.pixel(x, y)) > 128;
      runs += any && !lit ? 1 : 0;
      lit = any;
    }
    return runs;
  };
  EXPECT_EQ(labelRuns(300), 10);
  EXPECT_EQ(labelRuns(20), 0);
}

TEST_F(ColorBarHistogramTest, DragsMoveTheEdgesOrShiftBoth)
{
  QSignalSpy manual(bar, &ColorBarHistogram::levelAndSpanSetToManual);
  QSignalSpy maxChanged(&document->enhancement, &qor::test::CEnhancementStandIn::levelAndSpanMaxChanged);
  // The top zone, dragged up by 10 of the 256 band pixels.
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 5));
  QTest::mouseMove(&window, QPoint(60, -5));
  EXPECT_EQ(document->enhancement.levelAndSpan(), 2);
  EXPECT_NEAR(document->enhancement.levelAndSpanMax(), 30.0 + 10.0 * 10.0 / 256.0, 1e-12);
  EXPECT_EQ(document->enhancement.levelAndSpanMin(), 20.0);
  EXPECT_EQ(manual.count(), 1);
  EXPECT_GE(maxChanged.count(), 1);
  EXPECT_EQ(document->enhancement.writes.first(), QStringLiteral("mode 2")) << "manual before the values";
  // Far down: the maximum stops at the minimum.
  QTest::mouseMove(&window, QPoint(60, 290));
  EXPECT_EQ(document->enhancement.levelAndSpanMax(), 20.0);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 290));
  EXPECT_EQ(manual.count(), 1) << "already manual";

  // The bottom zone moves the minimum.
  document->enhancement.setLevelAndSpanMax(30.0);
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 253));
  QTest::mouseMove(&window, QPoint(60, 243));
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 20.0 + 100.0 / 256.0, 1e-12);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 243));

  // The middle shifts both, the maximum written first.
  document->enhancement.setLevelAndSpanMin(20.0);
  document->enhancement.writes.clear();
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 100));
  QTest::mouseMove(&window, QPoint(60, 74));
  EXPECT_NEAR(document->enhancement.levelAndSpanMax(), 30.0 + 260.0 / 256.0, 1e-12);
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 20.0 + 260.0 / 256.0, 1e-12);
  EXPECT_TRUE(document->enhancement.writes.last().startsWith(QStringLiteral("min")));
  EXPECT_TRUE(document->enhancement.writes[document->enhancement.writes.size() - 2].startsWith(QStringLiteral("max")));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 74));

  // A shift that would take the minimum below its limit sets the minimum only.
  document->enhancement.setLevelAndSpanMin(20.0);
  document->enhancement.setLevelAndSpanMax(30.0);
  bar->setMinColorBarValue(19.0);
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 100));
  QTest::mouseMove(&window, QPoint(60, 180));
  EXPECT_EQ(document->enhancement.levelAndSpanMin(), 19.0);
  EXPECT_EQ(document->enhancement.levelAndSpanMax(), 30.0);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 180));

  // A limit that is not a number limits nothing.
  bar->setMinColorBarValue(std::numeric_limits<double>::quiet_NaN());
  document->enhancement.setLevelAndSpanMin(20.0);
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(60, 253));
  QTest::mouseMove(&window, QPoint(60, 279));
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 20.0 - 260.0 / 256.0, 1e-12);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 279));
}

TEST_F(ColorBarHistogramTest, WheelWidensOrNarrowsAndDoubleClickReturnsToFromImage)
{
  auto wheel = [this](int delta) {
    const QPointF at(60, 100);
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
  };
  QSignalSpy manual(bar, &ColorBarHistogram::levelAndSpanSetToManual);
  wheel(120);
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 19.0, 1e-12);
  EXPECT_NEAR(document->enhancement.levelAndSpanMax(), 31.0, 1e-12);
  EXPECT_EQ(manual.count(), 1);
  document->enhancement.setLevelAndSpanMin(20.0);
  document->enhancement.setLevelAndSpanMax(30.0);
  wheel(-120);
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 21.0, 1e-12);
  EXPECT_NEAR(document->enhancement.levelAndSpanMax(), 29.0, 1e-12);
  // Many notches toward the user at once never turn the span over.
  wheel(-120 * 50);
  EXPECT_LT(document->enhancement.levelAndSpanMin(), document->enhancement.levelAndSpanMax());
  EXPECT_EQ(manual.count(), 1);

  QSignalSpy fromImage(bar, &ColorBarHistogram::levelAndSpanSetToFromImage);
  QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(60, 100));
  EXPECT_EQ(document->enhancement.levelAndSpan(), 0);
  EXPECT_EQ(fromImage.count(), 1);
  QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(60, 100));
  EXPECT_EQ(fromImage.count(), 1) << "already from the image";
}

// The wheel keeps the limits within the bar's range as a drag does: turn
// after turn widens the span only up to it, never to infinity or NaN.
TEST_F(ColorBarHistogramTest, WheelStaysWithinTheBarsLimits)
{
  auto wheel = [this](int delta) {
    const QPointF at(60, 100);
    QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
  };
  struct SCase
  {
    const char* name;
    double lowest, highest;
    int notches, turns;
  };
  for (const SCase& c : {SCase{"near limits", 15.0, 35.0, 10, 1}, SCase{"default limits", -1e9, 1e9, 120, 400},
                         SCase{"one notch at a time", 18.0, 1e9, 1, 200}}) {
    document->enhancement.setLevelAndSpan(2);
    document->enhancement.setLevelAndSpanMin(20.0);
    document->enhancement.setLevelAndSpanMax(30.0);
    bar->setMinColorBarValue(c.lowest);
    bar->setMaxColorBarValue(c.highest);
    for (int i = 0; i < c.turns; ++i)
      wheel(120 * c.notches);
    const double low = document->enhancement.levelAndSpanMin();
    const double high = document->enhancement.levelAndSpanMax();
    EXPECT_TRUE(std::isfinite(low) && std::isfinite(high)) << c.name;
    EXPECT_GE(low, c.lowest) << c.name;
    EXPECT_LE(high, c.highest) << c.name;
    EXPECT_LT(low, high) << c.name;
  }
  // Within the limits a turn is the plain widening.
  bar->setMinColorBarValue(-1e9);
  bar->setMaxColorBarValue(1e9);
  document->enhancement.setLevelAndSpanMin(20.0);
  document->enhancement.setLevelAndSpanMax(30.0);
  wheel(120);
  EXPECT_NEAR(document->enhancement.levelAndSpanMin(), 19.0, 1e-12);
  EXPECT_NEAR(document->enhancement.levelAndSpanMax(), 31.0, 1e-12);
}

// The settings hand the views a character, which reaches the item as a text
// through the property system; only the letters numbers are written by
// are taken.
TEST_F(ColorBarHistogramTest, NumberFormatFromTheSettingsCharacter)
{
  struct SCase
  {
    QVariant given;
    char expected;
  };
  bar->setNumberFormat('f');
  for (const SCase& c : {SCase{QVariant::fromValue(QChar('e')), 'e'}, SCase{QVariant(QStringLiteral("g")), 'g'},
                         SCase{QVariant(QStringLiteral("x")), 'g'}, SCase{QVariant(QString()), 'g'},
                         SCase{QVariant(QStringLiteral("ef")), 'g'}, SCase{QVariant::fromValue(QChar('f')), 'f'}}) {
    bar->setProperty("numberFormat", c.given);
    EXPECT_EQ(bar->numberFormat(), c.expected) << c.given.toString().toStdString();
  }
}

TEST_F(ColorBarHistogramTest, RepaintsOnTheModelsAndForgetsADocumentThatGoes)
{
  Render();
  const int before = bar->paints;
  document->enhancement.setLinearScale(10.0, 40.0);
  Render();
  EXPECT_GT(bar->paints, before);
  QSignalSpy changed(bar, &ColorBarHistogram::documentChanged);
  document.reset();
  EXPECT_EQ(bar->document(), nullptr);
  EXPECT_EQ(changed.count(), 1);
  Render(); // nothing read from the gone document
}

} // namespace
