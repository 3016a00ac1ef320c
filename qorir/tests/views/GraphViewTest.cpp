// The graph view without a window: the axis format language, labels under
// two locales, tick resolution, the series and their extents, autoscale,
// pan and wheel zoom (with the write-back of a paint they start from), and
// paints of hostile data and ranges that must stay bounded; the picture
// painted in the background, the same as the foreground's, the newest state
// winning, and the view going while its picture is painted.

#include "qorir/views/GraphView.h"
#include "qorir/views/GraphViewPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using qor::ir::GraphView;
using qor::ir::GraphViewItem;
using qor::ir::QtTypedBuffer;
using qor::ir::SAxisFormat;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(GraphViewFormat, ParsesTheFormatLanguage)
{
  struct SCase
  {
    const char* text;
    bool ok;
    int kind, precision, extra;
  };
  // A case reads as text, accepted or not, then kind, precision and extra. The digits after the
  // dot are the precision, and the digits before it count only when there is no dot: "%5d" gives
  // 5, "%2.3f" gives 3. Without usable digits the precision is 4, and extra is 3 unless digits
  // follow a colon, so "%.f" gives 4 and "%3:g" gives 3 and 3. 17 is the highest precision taken.
  const SCase cases[] = {
      {"%d", true, SAxisFormat::KindInteger, 4, 3},
      {"%5d", true, SAxisFormat::KindInteger, 5, 3},
      {"%2.3f", true, SAxisFormat::KindFixed, 3, 3},
      {"%.f", true, SAxisFormat::KindFixed, 4, 3},
      {"%0.2:1e", true, SAxisFormat::KindScientific, 2, 1},
      {"%5.4g", true, SAxisFormat::KindGeneral, 4, 3},
      {"%3:g", true, SAxisFormat::KindGeneral, 3, 3},
      {"%17f", true, SAxisFormat::KindFixed, 17, 3},
      {"%0f", true, SAxisFormat::KindFixed, 0, 3},
      // Rejected: no percent sign, another letter, anything after it, a
      // precision no double has, numbers that overflow.
      {"5d", false, 0, 0, 0},
      {"%x", false, 0, 0, 0},
      {"%df", false, 0, 0, 0},
      {"%d ", false, 0, 0, 0},
      {"%", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"%18f", false, 0, 0, 0},
      {"%1.99999999999999999999f", false, 0, 0, 0},
      {"%1:99999999999999999999e", false, 0, 0, 0},
      {"%.2.3f", false, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    SAxisFormat format;
    // No format has the kind 99, so finding it again after a refusal shows that the parser left
    // the caller's kind alone instead of writing half a result.
    format.kind = 99;
    EXPECT_EQ(qor::ir::parseAxisFormat(QString::fromUtf8(c.text), format), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(format.kind, c.kind) << c.text;
      EXPECT_EQ(format.precision, c.precision) << c.text;
      EXPECT_EQ(format.extra, c.extra) << c.text;
    } else {
      EXPECT_EQ(format.kind, 99) << c.text;
    }
  }
}

TEST(GraphViewFormat, LabelsUnderTwoLocales)
{
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  struct SCase
  {
    int kind;
    double value;
    int precision;
    const char* inC;
    const char* inGerman;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The German texts have a decimal
  // comma and a capital E but no group separators: 12345.5 is "12345,50", not "12.345,50". A row
  // with null texts only asks for a label that is not empty.
  const SCase cases[] = {
      {SAxisFormat::KindScientific, 0.00123, 2, "1.23e-03", "1,23E-03"},
      {SAxisFormat::KindGeneral, 0.00123, 4, "0.00123", "0,00123"},
      {SAxisFormat::KindInteger, 2.5, 4, "3", "3"},
      {SAxisFormat::KindInteger, -2.5, 4, "-3", "-3"},
      {SAxisFormat::KindInteger, 12345.0, 4, "12345", "12345"},
      {SAxisFormat::KindFixed, 12345.5, 2, "12345.50", "12345,50"},
      // Values no integer holds are written, never converted.
      {SAxisFormat::KindInteger, 1e300, 4, nullptr, nullptr},
      {SAxisFormat::KindInteger, kNaN, 4, nullptr, nullptr},
  };
  for (const SCase& k : cases) {
    const QString a = qor::ir::formatAxisValue(c, k.kind, k.value, k.precision);
    const QString b = qor::ir::formatAxisValue(german, k.kind, k.value, k.precision);
    if (k.inC == nullptr) {
      EXPECT_FALSE(a.isEmpty());
      continue;
    }
    EXPECT_EQ(a.toStdString(), k.inC);
    EXPECT_EQ(b.toStdString(), k.inGerman);
  }
  // Every digit of the longest label becomes a 9, every sample negative.
  EXPECT_EQ(qor::ir::labelWidthTemplate(c, 0, 250, SAxisFormat::KindFixed, 1).toStdString(), "-999.9");
  // The sign is part of the template even where the range has no negative value, as in the 0 to
  // 250 case above, whose 250.0 became -999.9. Here both ends have one digit, so one 9 remains.
  EXPECT_EQ(qor::ir::labelWidthTemplate(c, -5, 5, SAxisFormat::KindInteger, 4).toStdString(), "-9");
}

TEST(GraphViewFormat, TickResolution)
{
  struct SCase
  {
    double min, max;
    int mode, kind, precision;
    double resolution;
  };
  // For numbers the resolution is the last decimal that a label can show: two fixed decimals give
  // 0.01, and 0.004 is 4e-3, so two decimals of its mantissa reach 1e-5. An integer axis gives 1
  // whatever the precision. In the time modes one more digit of precision, 3 to 4, takes the step
  // from 1e4 to 10.
  const SCase cases[] = {
      {0, 10, GraphView::XAXIS_REL_TIME, 0, 3, 1e4},
      {0, 10, GraphView::XAXIS_ABS_TIME, 0, 3, 1e4},
      {0, 10, GraphView::XAXIS_ABS_TIME, 0, 4, 10},
      {0, 10, GraphView::XAXIS_NORMAL, SAxisFormat::KindFixed, 2, 0.01},
      {0.004, 250, GraphView::XAXIS_NORMAL, SAxisFormat::KindScientific, 2, 1e-5},
      {0, 250, GraphView::XAXIS_NORMAL, SAxisFormat::KindGeneral, 2, 1e-2},
      // Never below the smallest normal double.
      {-1e-300, 5, GraphView::XAXIS_NORMAL, SAxisFormat::KindGeneral, 17, std::numeric_limits<double>::min()},
      {0, 250, GraphView::XAXIS_NORMAL, SAxisFormat::KindInteger, 4, 1},
  };
  // The expected values run from about 1e-308 to 1e4, so the ratio is compared. An absolute
  // tolerance of 1e-9 would accept nearly anything for the smallest of them. The case with 1e-300
  // and 17 digits would come to 1e-317, below the smallest normal double, and has to stop there.
  for (const SCase& c : cases) {
    const double r = qor::ir::tickResolution(c.min, c.max, c.mode, c.kind, c.precision);
    EXPECT_NEAR(r / c.resolution, 1.0, 1e-9) << c.min << " " << c.max << " " << c.kind;
  }
}

// Two buffers over lists the test owns, as a model item holds them.
struct SSeriesData
{
  // The buffers hold the addresses of these two lists, so the lists are declared first: they are
  // built before the buffers and destroyed after them. The object has to stay where it is while a
  // series uses it.
  QList<double> x;
  QList<float> y;
  QtTypedBuffer xBuffer{&x};
  QtTypedBuffer yBuffer{&y};

  // Both lists are replaced before either signal goes out, so a series that reacts to the first
  // one already sees the new x and y together and not a new x beside an old y of another length.
  // Assigning into the same list objects keeps the buffers' addresses good.
  void Set(QList<double> xs, QList<float> ys)
  {
    x = std::move(xs);
    y = std::move(ys);
    Q_EMIT xBuffer.updated();
    Q_EMIT yBuffer.updated();
  }
};

class TestGraphView : public GraphView
{
public:
  using GraphView::mouseMoveEvent;
  using GraphView::mousePressEvent;
  using GraphView::mouseReleaseEvent;
  using GraphView::wheelEvent;

  // A paint onto an image of the view's size; then the write-back arrives.
  QImage Paint()
  {
    // The cast cuts a fractional size off, so a view of 640.5 by 300.25 is painted onto 640 by 300
    // pixels. The dark grey fill tells untouched pixels from painted ones.
    QImage image(int(width()), int(height()), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    {
      QPainter painter(&image);
      paint(&painter);
    }
    // What the paint posts back to the view is handled here, so a caller can read the view range
    // right after Paint() returns. Without this the pan and wheel tests would start from the range
    // before the paint.
    QCoreApplication::processEvents();
    return image;
  }
  void Press(QPointF at, Qt::KeyboardModifiers mods = {})
  {
    QMouseEvent e(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, mods);
    mousePressEvent(&e);
  }
  void Move(QPointF at, Qt::KeyboardModifiers mods = {})
  {
    // A move event names no button of its own; the held button is in the second argument, which is
    // what makes this a drag.
    QMouseEvent e(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, mods);
    mouseMoveEvent(&e);
  }
  void Release(QPointF at)
  {
    QMouseEvent e(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, {});
    mouseReleaseEvent(&e);
  }
  void Wheel(QPointF at, int delta, Qt::KeyboardModifiers mods = {})
  {
    // The delta goes in as the angle, where 120 is one notch of a usual wheel. The pixel delta
    // stays empty, so the view has only the angle to work from.
    QWheelEvent e(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    wheelEvent(&e);
  }
};

class GraphViewFixture : public ::testing::Test
{
protected:
  // Objects given up with deleteLater() are freed here. No event loop of the test's own runs to do
  // it, so they would otherwise outlive the test that made them.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // The series only refers to the caller's buffers and does not own them. Data that is local to a
  // test goes before the fixture's view does, which works because a series lets go of a buffer
  // that is deleted. Validity is set last, when both buffers are in place.
  GraphViewItem* Add(SSeriesData& data, int axis = GraphViewItem::AXIS_LEFT)
  {
    GraphViewItem* item = view.addLineItem(nullptr);
    item->setXData(&data.xBuffer);
    item->setYData(&data.yBuffer);
    item->setAxis(axis);
    item->setColor(Qt::darkBlue);
    item->setValid(true);
    return item;
  }

  TestGraphView view;
};

TEST_F(GraphViewFixture, SeriesFollowTheirBuffersAndTheirRef)
{
  // The lists are filled directly, without the updated signals, so the extents checked further
  // down must come from the series reading its buffers when they are attached or when it turns
  // valid.
  SSeriesData data;
  data.x = {0, 1, 2, 3};
  data.y = {5, float(kNaN), -2, float(kInf)};
  auto ref = std::make_unique<QObject>();
  GraphViewItem* item = view.addLineItem(ref.get());
  EXPECT_EQ(view.itemWithRef(ref.get()), item);
  // Being drawable needs both buffers, equal lengths, at least one sample and the valid flag.
  // Attaching the buffers alone therefore emits nothing, and the single change comes with
  // setValid().
  QSignalSpy drawable(item, &GraphViewItem::drawableChanged);
  item->setXData(&data.xBuffer);
  item->setYData(&data.yBuffer);
  EXPECT_FALSE(item->drawable());
  item->setValid(true);
  EXPECT_TRUE(item->drawable());
  EXPECT_EQ(drawable.count(), 1);
  // Non-finite samples bound nothing.
  EXPECT_EQ(item->yMin(), -2);
  EXPECT_EQ(item->yMax(), 5);
  EXPECT_EQ(item->xMax(), 3);
  data.Set({1, 2}, {7, 9});
  EXPECT_EQ(item->xMin(), 1);
  EXPECT_EQ(item->yMin(), 7);
  // Buffers of different lengths, or an empty one, are not drawable; a
  // buffer that has no finite sample gives extents 0 and 0.
  data.Set({1, 2, 3}, {7, 9});
  EXPECT_FALSE(item->drawable());
  data.Set({}, {});
  EXPECT_FALSE(item->drawable());
  EXPECT_EQ(item->xMin(), 0);
  EXPECT_EQ(item->xMax(), 0);

  // The question is true only while there are series and none of them can be seen: here for lack
  // of samples, later because the series is disabled. With no series left, at the end of the test,
  // it is false.
  EXPECT_TRUE(view.itemsPopulatedButNoneVisible());
  data.Set({1, 2}, {7, 9});
  EXPECT_FALSE(view.itemsPopulatedButNoneVisible());
  item->setEnabled(false);
  EXPECT_TRUE(view.itemsPopulatedButNoneVisible());

  // A buffer deleted under the series is not drawn; the ref's end removes
  // the series.
  {
    // These buffers die at the end of the block while the series still points at the x one. The y
    // buffer stays alive, so losing one of the two is enough to make the series not drawable.
    SSeriesData gone;
    gone.Set({1, 2}, {3, 4});
    item->setXData(&gone.xBuffer);
  }
  EXPECT_EQ(item->xData(), nullptr);
  EXPECT_FALSE(item->drawable());
  QSignalSpy removed(item, &GraphViewItem::requestRemove);
  ref.reset();
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(view.items()->size(), 0);
  EXPECT_FALSE(view.itemsPopulatedButNoneVisible());
}

TEST_F(GraphViewFixture, FormatsAndAutoScaleFlags)
{
  // The second text ends in a letter the parser refuses, so the setter keeps the earlier text and
  // the parsed precision of 3, and emits nothing. Hence one signal for two calls.
  QSignalSpy format(&view, &GraphView::xAxisFormatChanged);
  view.setXAxisFormat(QStringLiteral("%2.3f"));
  view.setXAxisFormat(QStringLiteral("%2.3x"));
  EXPECT_EQ(view.xAxisFormat(), QStringLiteral("%2.3f"));
  EXPECT_EQ(view.xFormat().precision, 3);
  EXPECT_EQ(format.count(), 1);

  QSignalSpy autoScale(&view, &GraphView::autoScaleChanged);
  view.setAutoScale(false);
  // The three axis flags and the common switch report through the same signal, and turning
  // everything off gives four emissions. Setting the same state again gives none, and changing a
  // single axis afterwards gives one.
  EXPECT_EQ(autoScale.count(), 4);
  EXPECT_FALSE(view.xAutoScale() || view.yLeftAutoScale() || view.yRightAutoScale());
  view.setAutoScale(false);
  EXPECT_EQ(autoScale.count(), 4);
  view.setYLeftAutoScale(true);
  EXPECT_EQ(autoScale.count(), 5);
  view.setAutoScale(true);
  EXPECT_TRUE(view.autoScale());
}

TEST_F(GraphViewFixture, PaintWritesBackAndPanAndWheelStartFromIt)
{
  view.setSize(QSizeF(400, 300));
  SSeriesData data;
  data.Set({0, 10, 20, 30, 40}, {1, 3, 2, 5, 4});
  Add(data);
  // Before the first paint there is no plot to pan.
  view.Press(QPointF(200, 150));
  view.Move(QPointF(100, 150));
  EXPECT_EQ(view.xViewMin(), 0);

  // The minimum is 0 before the paint and the data begins at 0, so the write-back has nothing to
  // change there and must not emit.
  QSignalSpy xMin(&view, &GraphView::xViewMinChanged);
  view.Paint();
  EXPECT_EQ(view.xViewMin(), 0);
  EXPECT_EQ(view.xViewMax(), 40);
  EXPECT_EQ(view.yLeftViewMin(), 1);
  EXPECT_EQ(view.yLeftViewMax(), 5);
  EXPECT_EQ(xMin.count(), 0);
  // The right axis has no series: it takes the left range.
  EXPECT_EQ(view.yRightViewMax(), 5);
  // The plot rectangle is known only once a paint has laid out the labels around it. All positions
  // and expected values below are derived from it, so that they do not depend on the font.
  const QRectF plot = view.plotRect();
  ASSERT_GT(plot.width(), 100);

  // A drag of 10 pixels to the left with Ctrl: only y moves, yet x
  // autoscale goes off as well.
  QSignalSpy edited(&view, &GraphView::edited);
  const QPointF start = plot.center();
  view.Press(start);
  view.Move(start + QPointF(-10, 20), Qt::ControlModifier);
  view.Release(start);
  EXPECT_EQ(edited.count(), 1);
  EXPECT_FALSE(view.xAutoScale());
  EXPECT_FALSE(view.yLeftAutoScale());
  EXPECT_EQ(view.xViewMin(), 0);
  // The range 1 to 5 spans 4 units over the plot's height less 2 pixels of frame. With a plot 202
  // pixels high, 20 pixels down are 4 / 200 * 20 = 0.4, and the minimum goes from 1 to 1.4.
  EXPECT_NEAR(view.yLeftViewMin(), 1 + 4.0 / (plot.height() - 2) * 20, 1e-9);
  // A later paint keeps the user's range.
  view.Paint();
  EXPECT_NEAR(view.yLeftViewMin(), 1 + 4.0 / (plot.height() - 2) * 20, 1e-9);

  // One notch in at the left edge keeps its x value and shrinks x to 90 %;
  // a huge delta is held to the widest factor.
  view.setAutoScale(true);
  // The paint brings x back to the data's 0 to 40, which the wheel then scales. With Shift only x
  // is scaled: one notch gives 40 * 0.9 = 36 around the left edge, and the left axis keeps its
  // autoscale.
  view.Paint();
  view.Wheel(QPointF(view.plotRect().left(), view.plotRect().center().y()), 120, Qt::ShiftModifier);
  EXPECT_NEAR(view.xViewMin(), 0, 1e-9);
  EXPECT_NEAR(view.xViewMax(), 36, 1e-9);
  EXPECT_TRUE(view.yLeftAutoScale());
  // This is a thousand notches in one event. No paint runs between the turns, so each starts from
  // the range the one before it set, and the limited factors multiply: 36 times the widest, then
  // times the narrowest.
  view.Wheel(QPointF(view.plotRect().left(), view.plotRect().center().y()), -120000, Qt::ShiftModifier);
  EXPECT_NEAR(view.xViewMax(), 36 * GraphView::MaxWheelFactor, 1e-9);
  view.Wheel(QPointF(view.plotRect().left(), view.plotRect().center().y()), 120000, Qt::ShiftModifier);
  EXPECT_NEAR(view.xViewMax(), 36 * GraphView::MaxWheelFactor * GraphView::MinWheelFactor, 1e-9);
  // Outside the plot nothing happens.
  view.Wheel(QPointF(1, 1), 120);
  EXPECT_NEAR(view.xViewMax(), 36 * GraphView::MaxWheelFactor * GraphView::MinWheelFactor, 1e-9);
}

TEST_F(GraphViewFixture, PaintsNothingWithoutShownSeries)
{
  view.setSize(QSizeF(200, 150));
  SSeriesData data;
  data.Set({0, 1}, {0, 1});
  GraphViewItem* item = Add(data);
  item->setEnabled(false);
  // The series has good data and is only disabled. A pixel near the corner must still have the
  // grey that Paint() filled in, and no plot rectangle is left that the mouse could act on.
  const QImage image = view.Paint();
  // Not even the frame.
  EXPECT_EQ(image.pixel(4, 4), QColor(Qt::darkGray).rgb());
  EXPECT_TRUE(view.plotRect().isNull());
}

TEST_F(GraphViewFixture, HostileDataAndRangesPaintBounded)
{
  struct SCase
  {
    const char* name;
    QList<double> x;
    QList<float> y;
    // In the order x, left y, right y, each as minimum and maximum. They are used only where
    // manual is set.
    std::array<double, 6> bounds;
    bool manual;
    int plotType;
  };
  // The widest cases cannot even state their own span: 1e308 - (-1e308) is 2e308, more than the
  // largest double of about 1.8e308, and becomes infinite. In the tiny case 1 and 1 + 1e-15 are
  // only about five doubles apart, so a step that is too small added to 1 gives 1 again.
  const double big = std::numeric_limits<double>::max();
  const SCase cases[] = {
      {"nan bounds", {0, 1, 2}, {1, 2, 3}, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, true, GraphView::PLOT_LINE},
      {"inf bounds", {0, 1, 2}, {1, 2, 3}, {-kInf, kInf, kInf, -kInf, 0, 0}, true, GraphView::PLOT_LINE},
      {"inverted", {0, 1, 2}, {1, 2, 3}, {5, -5, 3, -3, 2, 2}, true, GraphView::PLOT_BAR},
      {"widest", {0, 1, 2}, {1, 2, 3}, {-big, big, -big, big, -big, big}, true, GraphView::PLOT_LINE},
      {"tiny", {0, 1, 2}, {1, 2, 3}, {1, 1 + 1e-15, 1, 1 + 1e-15, 0, 1}, true, GraphView::PLOT_LINE},
      {"single sample", {7}, {3}, {}, false, GraphView::PLOT_LINE},
      {"single bar", {7}, {3}, {}, false, GraphView::PLOT_BAR},
      {"extreme samples", {-1e308, 0, 1e308}, {-3e38f, float(kNaN), 3e38f}, {}, false, GraphView::PLOT_LINE},
      {"extreme bars", {-1e308, 0, 1e308}, {-3e38f, float(kNaN), 3e38f}, {}, false, GraphView::PLOT_BAR},
      {"all nan", {kNaN, kNaN}, {float(kNaN), float(kNaN)}, {}, false, GraphView::PLOT_LINE},
  };
  for (const SCase& c : cases) {
    TestGraphView hostile;
    hostile.setSize(QSizeF(640, 240));
    hostile.setPlotType(c.plotType);
    hostile.setYAxisRightFormat(QStringLiteral("%17e"));
    SSeriesData left;
    left.Set(c.x, c.y);
    SSeriesData right;
    right.Set(c.x, c.y);
    for (SSeriesData* d : {&left, &right}) {
      GraphViewItem* item = hostile.addLineItem(nullptr);
      item->setXData(&d->xBuffer);
      item->setYData(&d->yBuffer);
      item->setAxis(d == &left ? GraphViewItem::AXIS_LEFT : GraphViewItem::AXIS_RIGHT);
      item->setValid(true);
    }
    // Autoscale has to be off for the bounds to count, since a paint would otherwise replace them
    // with the range of the data.
    if (c.manual) {
      hostile.setAutoScale(false);
      hostile.setXViewMin(c.bounds[0]);
      hostile.setXViewMax(c.bounds[1]);
      hostile.setYLeftViewMin(c.bounds[2]);
      hostile.setYLeftViewMax(c.bounds[3]);
      hostile.setYRightViewMin(c.bounds[4]);
      hostile.setYRightViewMax(c.bounds[5]);
    }
    hostile.Paint();
    // Labels and grid lines stay within the cap.
    EXPECT_LE(hostile.xGridPositions().size(), GraphView::MaxTicks + 3) << c.name;
    EXPECT_LE(hostile.yGridPositions().size(), GraphView::MaxTicks + 3) << c.name;
    // Only a range the view chose itself has to be finite and not empty. That includes the single
    // sample at 7, whose extents are equal, and the all-NaN data, whose extents are 0 and 0; both
    // have to be widened before they can be divided by.
    if (!c.manual) {
      EXPECT_TRUE(std::isfinite(hostile.xViewMin()) && std::isfinite(hostile.xViewMax())) << c.name;
      EXPECT_LT(hostile.xViewMin(), hostile.xViewMax()) << c.name;
      EXPECT_LT(hostile.yLeftViewMin(), hostile.yLeftViewMax()) << c.name;
    }
    // A pan and a wheel on such a view stay finite too.
    const QPointF centre = hostile.plotRect().center();
    hostile.Press(centre);
    hostile.Move(centre + QPointF(3, 3));
    hostile.Wheel(centre, 120);
    hostile.Paint();
    // The series are removed and freed while their buffers still exist, because left and right are
    // declared after the view and would be destroyed before it.
    hostile.removeAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A view of two pixels ignores the mouse.
  TestGraphView small;
  small.setSize(QSizeF(10, 10));
  SSeriesData data;
  data.Set({0, 1}, {0, 1});
  GraphViewItem* item = small.addLineItem(nullptr);
  item->setXData(&data.xBuffer);
  item->setYData(&data.yBuffer);
  item->setValid(true);
  small.Paint();
  small.Press(QPointF(5, 5));
  small.Move(QPointF(2, 2));
  small.Wheel(QPointF(5, 5), 120);
  // A pan or a wheel turn that is accepted switches autoscale off, so the flag still being on
  // shows that the press, the move and the wheel were all ignored.
  EXPECT_TRUE(small.autoScale());
}

TEST_F(GraphViewFixture, DenseSeriesAreOneStrokePerColumn)
{
  view.setSize(QSizeF(500, 300));
  view.setShowMarkers(true);
  SSeriesData data;
  QList<double> x;
  QList<float> y;
  // 10000 samples on fewer than 500 columns are more than 20 for each column, far denser than
  // single line segments could show.
  for (int i = 0; i < 10000; ++i) {
    x.append(i);
    y.append(float(std::sin(i * 0.01) * 100));
  }
  data.Set(x, y);
  Add(data)->setColor(QColor(255, 0, 0));
  const QImage image = view.Paint();
  const QRectF plot = view.plotRect();
  // Every column of the plot holds red: a stroke at least a pixel tall.
  int columnsWithRed = 0;
  // The columns next to the frame are left out. Only the exact colour counts, so a column that has
  // nothing but a blended edge pixel is taken as empty.
  for (int cx = int(plot.left()) + 2; cx < int(plot.right()) - 1; ++cx) {
    for (int cy = int(plot.top()); cy <= int(plot.bottom()); ++cy) {
      if (image.pixel(cx, cy) == qRgb(255, 0, 0)) {
        ++columnsWithRed;
        break;
      }
    }
  }
  EXPECT_GE(columnsWithRed, int(plot.width()) - 4);
}

// Wide smooth lines are drawn in slices of pixel columns: the picture must
// be the one stroke's, pixel for pixel, spikes included.
TEST(GraphViewSlicedLines, SamePictureAsOneStroke)
{
  struct SSeries
  {
    QList<double> x;
    QList<float> y;
    int axis;
  };
  struct SCase
  {
    const char* name;
    std::vector<SSeries> series;
    bool manualX;
    bool sliced;
  };
  // Builds a series of n samples from two functions of the index, on the left axis; a case that
  // needs the right axis changes it afterwards.
  const auto make = [](int n, auto x, auto y) {
    SSeries s{{}, {}, GraphViewItem::AXIS_LEFT};
    for (int i = 0; i < n; ++i) {
      s.x.append(x(i));
      s.y.append(float(y(i)));
    }
    return s;
  };
  const auto index = [](int i) { return double(i); };
  SSeries right = make(
      30, [](int i) { return i * 2.0; }, [](int i) { return (i * 37) % 11; });
  right.axis = GraphViewItem::AXIS_RIGHT;
  // The last flag says whether slicing has to take place. A smooth hump is not sliced, and neither
  // is a series whose x goes back, as from 4 at index 4 to 2 at index 5, because columns from left
  // to right no longer follow the order of its samples.
  const SCase cases[] = {
      {"spikes", {make(60, index, [](int i) { return i % 9 == 4 ? 100 : i == 31 ? -40 : 10; })}, false, true},
      {"zig-zag over the height", {make(50, index, [](int i) { return i % 2 * 100; })}, false, true},
      {"clustered samples", {make(40, [](int i) { return i / 2 * 3.0 + i % 2 * 0.05; }, [](int i) { return (i * 7) % 13; })},
       false, true},
      {"cut by the range", {make(60, index, [](int i) { return (i * 29) % 17; })}, true, true},
      {"both axes", {make(45, [](int i) { return i * 1.3; }, [](int i) { return (i * 5) % 9; }), right}, false, true},
      {"smooth hump", {make(40, index, [](int i) { return std::sin(i * 3.14159 / 39) * 50; })}, false, false},
      {"x going back", {make(30, [](int i) { return i % 10 == 5 ? i - 3.0 : double(i); }, [](int i) { return i % 3; })},
       false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the view so that it is destroyed after it. Each entry is on the heap, so the
    // buffers keep their addresses when the vector grows.
    std::vector<std::unique_ptr<SSeriesData>> data;
    TestGraphView view;
    // A fractional size leaves the plot's frame between pixels.
    view.setSize(QSizeF(640.5, 300.25));
    // The spikes are checked without the markers drawn over them.
    view.setShowMarkers(std::string(c.name) != "spikes");
    const QColor colors[] = {QColor(255, 0, 0), QColor(0, 0, 255)};
    for (const SSeries& s : c.series) {
      data.push_back(std::make_unique<SSeriesData>());
      data.back()->Set(s.x, s.y);
      GraphViewItem* item = view.addLineItem(nullptr);
      item->setXData(&data.back()->xBuffer);
      item->setYData(&data.back()->yBuffer);
      item->setAxis(s.axis);
      item->setColor(colors[(data.size() - 1) % 2]);
      item->setValid(true);
    }
    if (c.manualX) {
      // Both limits lie between two samples, 10.5 and 40.25, so the line is cut in the middle of a
      // segment at each side.
      view.setXAutoScale(false);
      view.setXViewMin(10.5);
      view.setXViewMax(40.25);
    }
    view.setSlicedLines(false);
    const QImage whole = view.Paint();
    EXPECT_EQ(view.slicesOfLastPaint(), 0);
    view.setSlicedLines(true);
    const QImage sliced = view.Paint();
    // Without this check the comparison would prove nothing, since a view that never slices gives
    // equal pictures too.
    EXPECT_EQ(view.slicesOfLastPaint() > 0, c.sliced);
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        differ += whole.pixel(x, y) != sliced.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    if (std::string(c.name) == "spikes") {
      // Every spike reaches the top of the plot.
      const QRectF plot = view.plotRect();
      for (int i = 4; i < 60; i += 9) {
        // The x axis runs from 0 to 59, so sample i lies at i / 59 of the plot's width; the spike
        // at 4 is about 7 % in. Three columns to each side allow for the frame and for rounding.
        const int cx = int(plot.left() + (plot.width()) * i / 59.0);
        bool red = false;
        for (int y = int(plot.top()); y < int(plot.top()) + 5; ++y)
          for (int x = cx - 3; x <= cx + 3; ++x)
            red = red || (qRed(sliced.pixel(x, y)) > 200 && qGreen(sliced.pixel(x, y)) < 120);
        EXPECT_TRUE(red) << "spike " << i;
      }
    }
    view.removeAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The picture painted in the background is the foreground's pixel for
// pixel, and leaves the same plot and write-back.
TEST(GraphViewBackgroundPicture, SameAsTheForegroundPaint)
{
  struct SCase
  {
    const char* name;
    int plotType;
    int xAxisMode;
    int points;
    bool twoAxes;
    bool manualX;
    bool titles;
  };
  const SCase cases[] = {
      {"lines with markers", GraphView::PLOT_LINE, GraphView::XAXIS_NORMAL, 40, false, false, false},
      {"both axes, titles and the reference line", GraphView::PLOT_LINE, GraphView::XAXIS_REL_TIME, 60, true, false,
       true},
      {"dense columns", GraphView::PLOT_LINE, GraphView::XAXIS_ABS_TIME, 20000, false, false, false},
      {"cut by a manual range", GraphView::PLOT_LINE, GraphView::XAXIS_NORMAL, 300, true, true, true},
      {"bars", GraphView::PLOT_BAR, GraphView::XAXIS_NORMAL, 64, false, false, true},
      {"nothing shown", GraphView::PLOT_LINE, GraphView::XAXIS_NORMAL, 0, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SSeriesData left;
    SSeriesData right;
    QList<double> x;
    QList<float> y;
    for (int i = 0; i < c.points; ++i) {
      // With a step of 2e5 the reference line at 30 * 2e5 falls on a sample, and the manual range
      // from 20.5 to 180.25 steps cuts between samples.
      x.append(i * 2e5);
      y.append(float((i * 37) % 23) + (i % 7 == 3 ? 40.0f : 0.0f));
    }
    left.Set(x, y);
    std::reverse(y.begin(), y.end());
    right.Set(x, y);
    TestGraphView view;
    view.setSize(QSizeF(520.5, 330.25));
    view.setPlotType(c.plotType);
    view.setXAxisMode(c.xAxisMode);
    if (c.titles) {
      view.setPlotTitle(QStringLiteral("Plot"));
      view.setXAxisTitle(QStringLiteral("Time"));
      view.setYAxisLeftTitle(QStringLiteral("Left"));
      view.setYAxisRightTitle(QStringLiteral("Right"));
      view.setShowRefLine(true);
      view.setRefLinePos(30 * 2e5);
    }
    for (SSeriesData* d : {&left, &right}) {
      if (d == &right && !c.twoAxes)
        continue;
      GraphViewItem* item = view.addLineItem(nullptr);
      item->setXData(&d->xBuffer);
      item->setYData(&d->yBuffer);
      item->setAxis(d == &left ? GraphViewItem::AXIS_LEFT : GraphViewItem::AXIS_RIGHT);
      item->setColor(d == &left ? QColor(200, 0, 0) : QColor(0, 0, 200));
      // Different base times on the two axes, so that the time modes have an offset between the
      // series to deal with.
      item->setBaseTime(d == &left ? 5000000 : 7000000);
      // The case without points leaves its series not valid. The worker still has to deliver a
      // picture then, or the wait below would fail.
      item->setValid(c.points > 0);
    }
    if (c.manualX) {
      view.setXAutoScale(false);
      view.setXViewMin(20.5 * 2e5);
      view.setXViewMax(180.25 * 2e5);
    }
    view.setPaintInBackground(true);
    EXPECT_FALSE(view.pictureCurrent());
    ASSERT_TRUE(view.waitForPicture());
    EXPECT_TRUE(view.pictureCurrent());
    const QImage background = view.picture();
    // The plot and the range are kept before the foreground paint, which sets both again. Read
    // later, they would be compared with themselves.
    const QRectF backgroundPlot = view.plotRect();
    const std::array<double, 4> written{view.xViewMin(), view.xViewMax(), view.yLeftViewMin(), view.yLeftViewMax()};

    QImage foreground(background.size(), QImage::Format_ARGB32_Premultiplied);
    foreground.fill(Qt::transparent);
    {
      QPainter painter(&foreground);
      view.paint(&painter);
    }
    QCoreApplication::processEvents();
    // The background picture rounds a fractional size up, 520.5 by 330.25 to 521 by 331. The
    // foreground image takes its size from it, as images of different sizes never compare equal.
    ASSERT_EQ(background.size(), QSize(521, 331));
    EXPECT_EQ(background.convertToFormat(QImage::Format_ARGB32_Premultiplied), foreground);
    EXPECT_EQ(view.plotRect(), backgroundPlot);
    EXPECT_EQ(written, (std::array<double, 4>{view.xViewMin(), view.xViewMax(), view.yLeftViewMin(),
                                              view.yLeftViewMax()}));
    view.removeAllItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Changes faster than pictures: the picture that stays is the newest
// state's, a change makes the picture behind until it arrives, and a view
// destroyed (with its data) while the worker paints leaves that paint
// harmless.
TEST(GraphViewBackgroundPicture, NewestStateWinsAndTheViewMayGoMidPaint)
{
  // Data and view are on the heap so that the end of the test can destroy them at a chosen moment,
  // while a job may still be running.
  auto data = std::make_unique<SSeriesData>();
  QList<double> x;
  QList<float> y;
  for (int i = 0; i < 3000; ++i) {
    x.append(i);
    y.append(float(i % 2 * 100));
  }
  data->Set(x, y);
  auto view = std::make_unique<TestGraphView>();
  view->setSize(QSizeF(1400, 700));
  view->setShowMarkers(true);
  GraphViewItem* item = view->addLineItem(nullptr);
  item->setXData(&data->xBuffer);
  item->setYData(&data->yBuffer);
  item->setColor(Qt::darkGreen);
  item->setValid(true);
  view->setPaintInBackground(true);
  ASSERT_TRUE(view->waitForPicture());
  QSignalSpy current(view.get(), &GraphView::pictureCurrentChanged);
  // Each change must mark the picture as behind at once, before any event is handled. How many of
  // the twenty states get a picture of their own depends on timing, so below only two signals are
  // required: one for falling behind and one for catching up.
  for (int k = 0; k < 20; ++k) {
    x.append(3000 + k);
    y.append(float(k * 5));
    data->Set(x, y);
    EXPECT_FALSE(view->pictureCurrent());
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(view->waitForPicture());
  EXPECT_GE(current.count(), 2);
  const QImage newest = view->picture();
  QImage foreground(newest.size(), QImage::Format_ARGB32_Premultiplied);
  foreground.fill(Qt::transparent);
  {
    QPainter painter(&foreground);
    view->paint(&painter);
  }
  // The image painted now shows the data after the twentieth change. An older picture that arrived
  // late and stayed would lack the last samples and differ.
  EXPECT_EQ(newest, foreground);

  // A paint in flight as the view and the buffers it drew from go.
  x.append(4000);
  y.append(50);
  data->Set(x, y);
  QCoreApplication::processEvents();
  // From here a running job can use neither the view nor the lists, so it has to work on what it
  // took over when it started.
  view.reset();
  data.reset();
  EXPECT_TRUE(qor::ir::CGraphPictureWorker::WaitForAllJobs(10000));
  // A finished job may have posted its result by now. Handling the events here shows that such a
  // result does no harm when the view it was meant for is gone.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(GraphViewItemBaseTime, FollowsAllSixtyFourBitsOfItsSource)
{
  // A time of day in 100-ns ticks above 2^53: a double would round it.
  const quint64 ticks = (quint64(1) << 60) + 1;
  auto source = std::make_unique<GraphViewItem>();
  source->setBaseTime(ticks);
  GraphViewItem line;
  QSignalSpy changed(&line, &GraphViewItem::baseTimeChanged);
  line.followBaseTimeOf(source.get());
  EXPECT_EQ(line.baseTime(), ticks);
  source->setBaseTime(ticks + 2);
  EXPECT_EQ(line.baseTime(), ticks + 2);
  // One signal for the value taken over at the start and one for the change of the source. Near
  // 2^60 neighbouring doubles are 256 apart, so on the way through a double both the 1 and the 2
  // would be lost.
  EXPECT_EQ(changed.count(), 2);
  // An object without the property changes nothing; a new source replaces
  // the old one, and a source that goes away leaves the last value.
  QObject plain;
  line.followBaseTimeOf(&plain);
  // The earlier source is no longer followed, although its replacement had nothing to offer: the 5
  // must not arrive until the line is told to follow this source again, which then reads it at
  // once.
  source->setBaseTime(5);
  EXPECT_EQ(line.baseTime(), ticks + 2);
  line.followBaseTimeOf(source.get());
  EXPECT_EQ(line.baseTime(), 5u);
  source.reset();
  EXPECT_EQ(line.baseTime(), 5u);
  line.followBaseTimeOf(nullptr);
  EXPECT_EQ(line.baseTime(), 5u);
}
