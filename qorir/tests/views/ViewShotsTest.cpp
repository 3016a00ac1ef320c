// Pictures of the views on the software renderer, compared with reviewed
// pictures in qorir/tests/views/shots/ within a tolerance (text edges may
// differ by a shade between font rasterizers): every ROI type with its
// handles, rotate icon, labels and markers at four orientations with flips,
// the colour bar with its histogram, the bad-pixel overlay and the
// picture-in-picture frame. The font is pinned to DejaVu Sans. ctest runs
// these on the offscreen platform and once more under Xvfb. Each picture
// taken is written to the build's artifacts folder; with QOR_UPDATE_SHOTS=1
// it replaces the reviewed one (look at it before committing).

#include "qorir/display/PaletteListModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/tests/views/ViewStandIns.h"
#include "qorir/views/ColorBarHistogram.h"
#include "qorir/views/GraphView.h"
#include "qorir/views/RoiImageView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

using qor::ir::ColorBarHistogram;
using qor::ir::RoiImageView;
using qor::ir::RoiListModel;
using qor::ir::RoiModel;

QString ReferencePath(const QString& name)
{
  return QStringLiteral(QOR_IR_SHOTS_REFERENCE_DIR "/") + name + QStringLiteral(".png");
}

// The share of pixels whose channels differ by more than 64 from the
// reviewed picture; 1 when the sizes differ or there is none.
double DifferingShare(const QImage& shot, const QImage& reference)
{
  if (reference.isNull() || shot.size() != reference.size())
    return 1.0;
  const QImage a = shot.convertToFormat(QImage::Format_RGB32);
  const QImage b = reference.convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      if (d > 64)
        ++differing;
    }
  }
  return double(differing) / double(qint64(a.width()) * a.height());
}

void ExpectMatchesReviewed(const QImage& shot, const QString& name)
{
  ASSERT_FALSE(shot.isNull()) << name.toStdString();
  const QString out = QStringLiteral(QOR_IR_SHOTS_OUT_DIR);
  QDir().mkpath(out);
  shot.save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
  if (qEnvironmentVariable("QOR_UPDATE_SHOTS") == QLatin1String("1")) {
    shot.save(ReferencePath(name));
    return;
  }
  const double share = DifferingShare(shot, QImage(ReferencePath(name)));
  EXPECT_LE(share, 0.01) << name.toStdString() << ": compare " << out.toStdString() << "/" << name.toStdString()
                         << ".png with " << ReferencePath(name).toStdString();
}

// A smooth picture with a hot and a cold corner.
QImage Scene(int w, int h)
{
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(30 + 150 * x / w, 40 + 100 * y / h, 90));
  return image;
}

QList<QPointF> Box(double l, double t, double r, double b)
{
  return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// The points of each type drawn on a 64 x 48 picture.
QList<QPointF> PointsOf(RoiModel::ETYPE type)
{
  switch (type) {
  case RoiModel::RECT: return Box(16, 14, 44, 34);
  case RoiModel::ELLIPSE: return Box(14, 12, 46, 36);
  case RoiModel::SQUARE: return Box(28, 14, 48, 34);
  case RoiModel::CIRCLE: return Box(12, 14, 32, 34);
  case RoiModel::LINE: return {{12, 36}, {50, 14}};
  case RoiModel::MULTI_LINE: return {{10, 30}, {24, 14}, {38, 34}, {54, 18}};
  case RoiModel::POLYGON: return {{14, 16}, {46, 12}, {52, 36}, {24, 38}};
  case RoiModel::FREEHAND: {
    QList<QPointF> points;
    for (int i = 0; i < 24; ++i) {
      const double a = i * 2.0 * M_PI / 24.0;
      points.append(QPointF(32 + 16 * std::cos(a) + 2 * std::sin(3 * a), 24 + 11 * std::sin(a)));
    }
    return points;
  }
  case RoiModel::MEASUREMENT_CURSOR: return {{26, 30}};
  default: return {{18, 30}};
  }
}

// Statistics with the coldest pixel near the lower left of the ROI's box
// and the hottest near its upper right.
qor::reduce::CStats StatsOf(const QList<QPointF>& points)
{
  double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
  for (const QPointF& p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  const QRectF box(QPointF(left, top), QPointF(right, bottom));
  qor::reduce::CStats s{};
  const bool point = points.size() == 1;
  s.minPos = {int(box.left()) + (point ? 0 : 3), int(box.bottom()) - (point ? 0 : 3)};
  s.maxPos = {int(box.right()) - (point ? 0 : 3), int(box.top()) + (point ? 0 : 3)};
  s.mean = 25.37;
  s.minValue = 20.5;
  s.maxValue = 31.25;
  s.numPixels = 420;
  return s;
}

class ViewShots : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

  void SetUp() override
  {
    m_font = QGuiApplication::font();
    QFont pinned(QStringLiteral("DejaVu Sans"));
    pinned.setPixelSize(12);
    pinned.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(pinned);
  }
  void TearDown() override { QGuiApplication::setFont(m_font); }

  // Renders a window holding the item, sized w x h, and grabs it.
  QImage Grab(QQuickItem* item, int w, int h)
  {
    QQuickWindow window;
    window.setColor(QColor(20, 20, 20));
    window.resize(w, h);
    item->setParentItem(window.contentItem());
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QImage shot = window.grabWindow();
    item->setParentItem(nullptr);
    window.close();
    return shot;
  }

  QFont m_font;
};

// One tile per ROI type, the type's ROI active (handles and rotate icon),
// with its name, statistic line and markers; under a turn and flips.
QImage RoiTiles(int angle, bool h, bool v, const std::function<QImage(QQuickItem*, int, int)>& grab)
{
  const RoiModel::ETYPE types[] = {RoiModel::RECT,    RoiModel::ELLIPSE,    RoiModel::SQUARE,   RoiModel::CIRCLE,
                                   RoiModel::LINE,    RoiModel::MULTI_LINE, RoiModel::POLYGON,  RoiModel::FREEHAND,
                                   RoiModel::CURSOR,  RoiModel::CROSSHAIR,  RoiModel::MEASUREMENT_CURSOR};
  const int tileW = 240, tileH = 200, columns = 4;
  QImage sheet(tileW * columns, tileH * 3, QImage::Format_RGB32);
  sheet.fill(QColor(60, 60, 60));
  QPainter painter(&sheet);
  // Label places that keep each label inside its tile, all eight used.
  const int places[] = {0, 1, 3, 4, 7, 5, 6, 2, 5, 0, 6};
  int index = 0;
  for (RoiModel::ETYPE type : types) {
    RoiListModel list(static_cast<QObject*>(nullptr));
    RoiModel* roi = list.createRoi(type);
    roi->setPoints(PointsOf(type));
    roi->setDrawName(true);
    roi->setOnImageStat(type == RoiModel::RECT ? RoiModel::STAT_MAXIMUM : RoiModel::STAT_MEAN);
    roi->setNamePos(places[index]);
    roi->setDrawMinMaxMarkers(true);
    roi->setStats(StatsOf(PointsOf(type)));
    roi->setIsActive(true);
    RoiImageView view;
    view.setSize(QSizeF(tileW - 2, tileH - 2));
    view.setImage(Scene(64, 48));
    view.setAngle(angle);
    view.setHFlip(h);
    view.setVFlip(v);
    view.setDrawRoiNames(true);
    view.setDrawOnImageStat(true);
    view.setDrawMinMaxMarkers(true);
    view.setStatCountPrecision(2);
    view.setRois(&list);
    const QImage tile = grab(&view, tileW - 2, tileH - 2);
    painter.drawImage(QPoint((index % columns) * tileW + 1, (index / columns) * tileH + 1), tile);
    view.setRois(nullptr);
    ++index;
  }
  painter.end();
  return sheet;
}

TEST_F(ViewShots, RoiTypesAtFourOrientations)
{
  struct SCase
  {
    const char* name;
    int angle;
    bool h, v;
  };
  const SCase cases[] = {{"rois-0", 0, false, false},
                         {"rois-90-hflip", 90, true, false},
                         {"rois-180-vflip", 180, false, true},
                         {"rois-270-hvflip", 270, true, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage sheet =
        RoiTiles(c.angle, c.h, c.v, [this](QQuickItem* item, int w, int h) { return Grab(item, w, h); });
    ExpectMatchesReviewed(sheet, QString::fromLatin1(c.name));
  }
}

TEST_F(ViewShots, ColourBarWithHistogram)
{
  qor::ir::PaletteListModel palettes;
  qor::test::CStandInDocument document(&palettes);
  document.enhancement.setLinearScale(20.0, 30.0);
  document.segmentation.setEnabled(true);
  document.segmentation.setMinValue(23.0);
  document.segmentation.setMaxValue(28.0);
  ColorBarHistogram bar;
  bar.setSize(QSizeF(110, 300));
  bar.setNumberPrecision(1);
  bar.setDocument(&document);
  ExpectMatchesReviewed(Grab(&bar, 110, 300), QStringLiteral("colour-bar"));
}

TEST_F(ViewShots, BadPixelOverlayAndPipFrame)
{
  RoiImageView view;
  view.setSize(QSizeF(320, 240));
  view.setImage(Scene(32, 24));
  view.setBadPixelPickerEnabled(true);
  QList<RoiImageView::BadPixelInfo> pixels;
  for (int i = 0; i < 6; ++i)
    pixels.append({4 + 4 * i, 3 + 3 * i, i % 2 == 1});
  view.setBadPixels(pixels);
  ExpectMatchesReviewed(Grab(&view, 320, 240), QStringLiteral("bad-pixels"));

  RoiImageView pip;
  pip.setSize(QSizeF(320, 240));
  pip.setImage(Scene(32, 24));
  pip.setPipRoiEditorEnabled(true);
  pip.setPipRoi(QRect(8, 6, 14, 10));
  ExpectMatchesReviewed(Grab(&pip, 320, 240), QStringLiteral("pip-frame"));
}

// The graph view as the plot modules show it: histogram bars, a sparse line
// with markers (larger at its extremes), a dense series drawn as column
// strokes, two y axes sharing their grid rows with titles, and clock labels
// of an absolute time axis with a reference line.
TEST_F(ViewShots, GraphViewGallery)
{
  using qor::ir::GraphView;
  using qor::ir::GraphViewItem;
  using qor::ir::QtTypedBuffer;
  struct SSeries
  {
    QList<double> x;
    QList<double> y;
    QtTypedBuffer xb{&x};
    QtTypedBuffer yb{&y};
  };
  const auto add = [](GraphView& view, SSeries& s, QColor color, int axis) {
    GraphViewItem* item = view.addLineItem(nullptr);
    item->setXData(&s.xb);
    item->setYData(&s.yb);
    item->setColor(color);
    item->setAxis(axis);
    item->setValid(true);
  };
  struct STile
  {
    const char* name;
    std::function<void(GraphView&, std::vector<std::unique_ptr<SSeries>>&)> build;
  };
  const STile tiles[] = {
      {"graph-bars",
       [&](GraphView& v, std::vector<std::unique_ptr<SSeries>>& data) {
         v.setPlotType(GraphView::PLOT_BAR);
         v.setXAxisTitle(QStringLiteral("Temperature [ °C ] in 256 bins"));
         v.setXAxisFormat(QStringLiteral("%2.3f"));
         v.setYAxisLeftTitle(QStringLiteral("Pixels"));
         auto s = std::make_unique<SSeries>();
         for (int i = 0; i < 256; ++i) {
           s->x.append(20 + i * 0.05);
           s->y.append(1000 * std::exp(-std::pow((i - 100) / 30.0, 2)) + 300 * std::exp(-std::pow((i - 200) / 12.0, 2)));
         }
         add(v, *s, QColor(230, 120, 30), GraphViewItem::AXIS_LEFT);
         data.push_back(std::move(s));
       }},
      {"graph-markers",
       [&](GraphView& v, std::vector<std::unique_ptr<SSeries>>& data) {
         v.setPlotTitle(QStringLiteral("Line profile"));
         v.setXAxisTitle(QStringLiteral("Length (cm)"));
         v.setXAxisFormat(QStringLiteral("%1.1f"));
         v.setYAxisLeftFormat(QStringLiteral("%2.2f"));
         auto s = std::make_unique<SSeries>();
         for (int i = 0; i < 24; ++i) {
           s->x.append(i * 1.25);
           s->y.append(30 + 4 * std::sin(i * 0.5) + (i == 17 ? 3 : 0));
         }
         add(v, *s, QColor(40, 110, 220), GraphViewItem::AXIS_LEFT);
         data.push_back(std::move(s));
       }},
      {"graph-dense",
       [&](GraphView& v, std::vector<std::unique_ptr<SSeries>>& data) {
         v.setXAxisTitle(QStringLiteral("Sample"));
         auto s = std::make_unique<SSeries>();
         for (int i = 0; i < 100000; ++i) {
           s->x.append(i);
           s->y.append(std::sin(i * 0.0004) * 50 + std::sin(i * 0.37) * 8);
         }
         add(v, *s, QColor(20, 150, 60), GraphViewItem::AXIS_LEFT);
         data.push_back(std::move(s));
       }},
      {"graph-two-axes",
       [&](GraphView& v, std::vector<std::unique_ptr<SSeries>>& data) {
         v.setYAxisLeftTitle(QStringLiteral("Temperature [ °C ]"));
         v.setYAxisRightTitle(QStringLiteral("Counts"));
         v.setYAxisLeftFormat(QStringLiteral("%1.1f"));
         v.setYAxisRightFormat(QStringLiteral("%d"));
         v.setShowMarkers(false);
         auto l = std::make_unique<SSeries>();
         auto r = std::make_unique<SSeries>();
         for (int i = 0; i < 60; ++i) {
           l->x.append(i);
           l->y.append(21 + 0.12 * i + std::sin(i * 0.3));
           r->x.append(i);
           r->y.append(7000 + 40 * i - 300 * std::cos(i * 0.2));
         }
         add(v, *l, QColor(200, 40, 40), GraphViewItem::AXIS_LEFT);
         add(v, *r, QColor(40, 40, 200), GraphViewItem::AXIS_RIGHT);
         data.push_back(std::move(l));
         data.push_back(std::move(r));
       }},
      {"graph-time",
       [&](GraphView& v, std::vector<std::unique_ptr<SSeries>>& data) {
         v.setXAxisMode(GraphView::XAXIS_ABS_TIME);
         v.setXAxisFormat(QStringLiteral("%3f"));
         v.setXAxisTitle(QStringLiteral("Time"));
         v.setShowRefLine(true);
         v.setRefLinePos(4.2e7);
         auto s = std::make_unique<SSeries>();
         for (int i = 0; i < 90; ++i) {
           s->x.append(i * 1e6);
           s->y.append(25 + 2 * std::sin(i * 0.15));
         }
         add(v, *s, QColor(150, 60, 170), GraphViewItem::AXIS_LEFT);
         v.itemWithRef(nullptr)->setBaseTime(quint64(86400) * 10000000ull * 20000 + 13ull * 36000000000ull);
         data.push_back(std::move(s));
       }},
  };
  for (const STile& tile : tiles) {
    std::vector<std::unique_ptr<SSeries>> data;
    GraphView view;
    view.setSize(QSizeF(480, 300));
    tile.build(view, data);
    ExpectMatchesReviewed(Grab(&view, 480, 300), QString::fromUtf8(tile.name));
    view.removeAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The x labels are written upwards below the plot: on a view 300 pixels
// high each is drawn whole above the bottom margin, with or without an axis
// title, also where the labels are longer than the widest value sampled from
// the range ("%g" steps of 1.11765 over a range of whole numbers) and for
// the long absolute times. The four views are reviewed side by side.
TEST_F(ViewShots, GraphViewKeepsRotatedLabelsInside)
{
  using qor::ir::GraphView;
  using qor::ir::GraphViewItem;
  struct SCase
  {
    const char* name;
    int mode;
    const char* format;
    const char* title;
    double step;
  };
  const SCase cases[] = {
      {"general steps", GraphView::XAXIS_NORMAL, "%g", "", 1.0},
      {"general steps, title", GraphView::XAXIS_NORMAL, "%g", "Position [ px ]", 1.0},
      {"absolute, microseconds", GraphView::XAXIS_ABS_TIME, "%6f", "", 4e6},
      {"relative, title", GraphView::XAXIS_REL_TIME, "%4f", "Time [ s ]", 4e6},
  };
  const int w = 300;
  const int h = 300;
  QImage sheet(w * int(std::size(cases)), h, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter sheetPainter(&sheet);
  int column = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    QList<double> x;
    QList<double> y;
    for (int i = 0; i < 20; ++i) {
      x.append(i * c.step);
      y.append(20 + std::sin(i * 0.4));
    }
    qor::ir::QtTypedBuffer xb(&x);
    qor::ir::QtTypedBuffer yb(&y);
    GraphView view;
    view.setSize(QSizeF(w, h));
    view.setXAxisMode(c.mode);
    view.setXAxisFormat(QString::fromLatin1(c.format));
    view.setXAxisTitle(QString::fromUtf8(c.title));
    GraphViewItem* item = view.addLineItem(nullptr);
    item->setXData(&xb);
    item->setYData(&yb);
    item->setBaseTime(quint64(86400) * 10000000ull * 20000 + 9ull * 36000000000ull);
    item->setValid(true);
    const QImage shot = Grab(&view, w, h).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const QRgb background = shot.pixel(0, 0);
    const QRectF plot = view.plotRect();
    ASSERT_FALSE(plot.isEmpty());
    // Labels were drawn below the plot, and nothing in the bottom margin.
    bool labels = false;
    for (int row = int(plot.bottom()) + 4; row < int(plot.bottom()) + 20 && !labels; ++row) {
      for (int px = 0; px < w && !labels; ++px)
        labels = shot.pixel(px, row) != background;
    }
    EXPECT_TRUE(labels);
    for (int row = h - 3; row < h; ++row) {
      for (int px = 0; px < w; ++px)
        ASSERT_EQ(shot.pixel(px, row), background) << "ink at " << px << "," << row;
    }
    sheetPainter.drawImage(column++ * w, 0, shot);
    view.removeAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  sheetPainter.end();
  ExpectMatchesReviewed(sheet, QStringLiteral("graph-rotated-labels"));
}

// Hostile view bounds through the window's own render loop: every frame
// with a new range is rendered (each awaited within a watchdog) and the
// write-back of a fitted frame arrives on the interface thread.
TEST_F(ViewShots, GraphViewRendersHostileRanges)
{
  using qor::ir::GraphView;
  using qor::ir::GraphViewItem;
  QList<double> x{0, 1, 2, 3};
  QList<float> y{1, std::numeric_limits<float>::quiet_NaN(), 3, -std::numeric_limits<float>::infinity()};
  qor::ir::QtTypedBuffer xb(&x);
  qor::ir::QtTypedBuffer yb(&y);
  QQuickWindow window;
  window.resize(320, 240);
  GraphView view(window.contentItem());
  view.setSize(QSizeF(320, 240));
  GraphViewItem* item = view.addLineItem(nullptr);
  item->setXData(&xb);
  item->setYData(&yb);
  item->setValid(true);
  int frames = 0;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frames > 0; }, 10000));
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::numeric_limits<double>::max();
  const double bounds[][2] = {{nan, nan}, {-inf, inf}, {5, -5}, {-big, big}, {1, 1}, {0, 1e-300}, {1e308, -1e308}};
  view.setAutoScale(false);
  for (const auto& b : bounds) {
    const int before = frames;
    view.setXViewMin(b[0]);
    view.setXViewMax(b[1]);
    view.setYLeftViewMin(b[1]);
    view.setYLeftViewMax(b[0]);
    view.setPlotType(view.plotType() == GraphView::PLOT_LINE ? GraphView::PLOT_BAR : GraphView::PLOT_LINE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames > before; }, 10000)) << b[0] << " " << b[1];
  }
  view.setAutoScale(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.xViewMin() == 0 && view.xViewMax() == 3; }, 10000));
  EXPECT_EQ(view.yLeftViewMin(), 1);
  EXPECT_EQ(view.yLeftViewMax(), 3);
  view.removeAllItems();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A graph painted in the background, in the window: a frame right after a
// change shows the picture before it; a forced frame and a frame after the
// worker's picture show the change, each the same, pixel for pixel, as the
// frame of a graph painted in the foreground over the same data.
TEST_F(ViewShots, GraphViewBackgroundPictureInTheWindow)
{
  using qor::ir::GraphView;
  using qor::ir::GraphViewItem;
  QList<double> x;
  QList<float> y;
  for (int i = 0; i < 30; ++i) {
    x.append(i);
    y.append(float((i * 7) % 11));
  }
  qor::ir::QtTypedBuffer xb(&x);
  qor::ir::QtTypedBuffer yb(&y);
  struct SWindow
  {
    QQuickWindow window;
    GraphView view{window.contentItem()};
  };
  SWindow windows[2];
  for (SWindow& w : windows) {
    w.window.setColor(QColor(20, 20, 20));
    w.window.resize(420, 300);
    w.view.setPosition(QPointF(10, 10));
    w.view.setSize(QSizeF(400, 280));
    w.view.setPlotTitle(QStringLiteral("Lines"));
    GraphViewItem* item = w.view.addLineItem(nullptr);
    item->setXData(&xb);
    item->setYData(&yb);
    item->setColor(QColor(220, 40, 40));
    item->setValid(true);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  }
  QQuickWindow& reference = windows[0].window;
  QQuickWindow& window = windows[1].window;
  GraphView& view = windows[1].view;
  view.setPaintInBackground(true);
  const auto set = [&](int size, float last) {
    while (x.size() > size) {
      x.removeLast();
      y.removeLast();
    }
    while (x.size() < size) {
      x.append(double(x.size()));
      y.append(last);
    }
    y.last() = last;
    Q_EMIT xb.updated();
    Q_EMIT yb.updated();
  };

  ASSERT_TRUE(view.waitForPicture());
  const QImage first = reference.grabWindow();
  EXPECT_EQ(window.grabWindow(), first);

  // Not painted yet: the frame shows the picture before the change.
  set(31, 30);
  EXPECT_FALSE(view.pictureCurrent());
  EXPECT_EQ(window.grabWindow(), first);
  ASSERT_TRUE(view.waitForPicture());
  const QImage second = reference.grabWindow();
  EXPECT_NE(second, first);
  EXPECT_EQ(window.grabWindow(), second);

  // A forced frame paints the present state on the spot; the worker's
  // picture of the state before, arriving later, is not shown.
  set(32, -5);
  QCoreApplication::processEvents();
  set(32, 12);
  GraphView::forceCurrentPictures(window.contentItem());
  const QImage third = reference.grabWindow();
  EXPECT_EQ(window.grabWindow(), third);
  EXPECT_TRUE(view.pictureCurrent());
  view.waitForPicture();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.grabWindow(), third);
  for (SWindow& w : windows)
    w.view.removeAllItems();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
