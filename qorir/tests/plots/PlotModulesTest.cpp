// Histogram and line-profile modules over documents with real workers: axis
// units and their conflicts, length units, titles and formats, the common
// class count and range, removals, and the CSV files byte for byte. Record
// contents that a test needs exactly are written into the record once its
// worker is idle and taken over as the worker's report would be.

#include "qorir/root/CorvixModel.h"
#include "qorir/tests/plots/PlotTestSupport.h"
#include "qorir/tests/worker/WorkerPlotFixture.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <string>

namespace {

using namespace qor;
using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::HistogramItemModel;
using qor::ir::HistogramModel;
using qor::ir::LineProfileItemModel;
using qor::ir::LineProfileModel;
using qor::ir::RoiModel;

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 6;

class PlotModules : public ::testing::Test
{
protected:
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  DocumentModel* Open(const QString& name)
  {
    const QString path = folder.Single(name, test::Frames(2, kWidth, kHeight));
    DocumentModel* doc = model->createDocument(QUrl::fromLocalFile(path).toString());
    Settle();
    doc->filePlayer()->setFrameNumber(0);
    Settle();
    return doc;
  }
  RoiModel* Rect(DocumentModel* doc, const QString& name)
  {
    RoiModel* roi = doc->rois()->createRoi(RoiModel::RECT);
    roi->setPoints(test::Rect(1, 1, 5, 4));
    roi->setName(name);
    Settle();
    return roi;
  }
  // Every request posted so far has run and its reports have arrived.
  void Settle() { test::SettleDocuments(*model, m_token); }

  void SetUnit(DocumentModel* doc, DocumentModel::EUNIT unit, DocumentModel::ETEMPTYPE type = DocumentModel::CELSIUS)
  {
    doc->setUnit(unit);
    doc->setTempType(type);
    Settle();
  }
  static void Inject(LineProfileItemModel* plot, const QList<float>& values, const QList<float>& length, bool valid)
  {
    {
      QMutexLocker lock(&plot->data()->mutex);
      plot->data()->values = values;
      plot->data()->length = length;
      plot->data()->lengthValid = valid;
    }
    plot->updateFromData();
  }
  static void Inject(HistogramItemModel* plot, const QList<float>& values, const QList<quint32>& counts)
  {
    {
      QMutexLocker lock(&plot->data()->mutex);
      plot->data()->values = values;
      plot->data()->counts = counts;
    }
    plot->refreshFromData();
  }
  std::string Saved(const std::function<bool(const QString&)>& save, const QString& name = QStringLiteral("out"))
  {
    const QString url = QUrl::fromLocalFile(out.filePath(name)).toString();
    EXPECT_TRUE(save(url));
    QFile file(out.filePath(name) + QStringLiteral(".csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }

  test::CContainerFolder folder;
  QTemporaryDir out;
  std::unique_ptr<CorvixModel> model = std::make_unique<CorvixModel>();
  qulonglong m_token = 7000;
};

TEST_F(PlotModules, LineProfileAxisUnitsAndConflicts)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  RoiModel* ra = Rect(a, QStringLiteral("Box"));
  RoiModel* rb = Rect(b, QStringLiteral("Box"));
  SetUnit(a, DocumentModel::TEMPERATURE_FACTORY);
  SetUnit(b, DocumentModel::COUNTS);

  LineProfileModel* profiles = model->createLineProfile(a, ra, 1, 2);
  LineProfileItemModel* first = profiles->plotItems().front();
  EXPECT_EQ(profiles->addPlot(a, ra, 1, 2), nullptr);
  EXPECT_EQ(profiles->addPlot(a, ra, 7, -3), nullptr);
  EXPECT_EQ(profiles->leftUnit(), DocumentModel::TEMPERATURE_FACTORY);
  EXPECT_EQ(profiles->rightUnit(), DocumentModel::UNIT_ERROR);

  // Moving the plot swaps the axes at once; with autoscale switched off by
  // the view, a recomputation turns it back on.
  profiles->setAutoScale(false);
  first->setAxis(LineProfileItemModel::AXIS_RIGHT);
  EXPECT_EQ(profiles->leftUnit(), DocumentModel::UNIT_ERROR);
  EXPECT_EQ(profiles->rightUnit(), DocumentModel::TEMPERATURE_FACTORY);
  EXPECT_TRUE(profiles->autoScale());
  first->setAxis(LineProfileItemModel::AXIS_LEFT);

  // Counts beside a temperature on one axis: a conflict; a second statistic
  // of the same ROI is a plot of its own.
  QSignalSpy conflict(profiles, &LineProfileModel::leftUnitConflictChanged);
  LineProfileItemModel* counts = profiles->addPlot(b, rb, 0, 0);
  ASSERT_NE(counts, nullptr);
  EXPECT_TRUE(profiles->leftUnitConflict());
  EXPECT_EQ(conflict.count(), 1);
  counts->setAxis(LineProfileItemModel::AXIS_RIGHT);
  EXPECT_FALSE(profiles->leftUnitConflict());
  EXPECT_EQ(profiles->rightUnit(), DocumentModel::COUNTS);

  // °C beside °F conflicts too: the quantity differs, not only the code.
  SetUnit(b, DocumentModel::TEMPERATURE_FACTORY, DocumentModel::FAHRENHEIT);
  counts->setAxis(LineProfileItemModel::AXIS_LEFT);
  EXPECT_TRUE(profiles->leftUnitConflict());
  QSignalSpy leftUnit(profiles, &LineProfileModel::leftUnitChanged);
  SetUnit(a, DocumentModel::TEMPERATURE_FACTORY, DocumentModel::KELVIN);
  EXPECT_GE(leftUnit.count(), 1);
  EXPECT_EQ(profiles->leftTempType(), DocumentModel::KELVIN);

  // Setters take values outside the enumerations as addPlot does.
  first->setThickProfileTypeIndex(5);
  EXPECT_EQ(first->thickProfileType(), LineProfileItemModel::TYPE_VERT);
  first->setThickProfileStatIndex(-1);
  EXPECT_EQ(first->thickProfileStat(), LineProfileItemModel::STAT_MEAN);
  profiles->setLengthUnitIndex(99);
  EXPECT_EQ(profiles->lengthUnit(), LineProfileItemModel::LENGTH_PIXEL);

  // Removing a plot through the view says nothing of all plots gone; a ROI
  // or document going does.
  QSignalSpy allGone(profiles, &LineProfileModel::allPlotsRemoved);
  profiles->removePlot(counts);
  EXPECT_EQ(profiles->items()->size(), 1);
  EXPECT_FALSE(profiles->leftUnitConflict());
  a->rois()->removeRoi(ra);
  EXPECT_EQ(profiles->items()->size(), 0);
  EXPECT_EQ(allGone.count(), 1);
  EXPECT_EQ(profiles->leftUnit(), DocumentModel::UNIT_ERROR);
}

TEST_F(PlotModules, LineProfileLengthUnits)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  LineProfileModel* profiles = model->createLineProfile(a, Rect(a, QStringLiteral("Box")), 1, 2);
  LineProfileItemModel* calibrated = profiles->plotItems().front();
  LineProfileItemModel* plain = profiles->addPlot(b, Rect(b, QStringLiteral("Box")), 1, 2);
  Settle();

  EXPECT_FALSE(profiles->lengthValid());
  Inject(calibrated, {1, 2, 3}, {0, 12.5f, 25}, true);
  Inject(plain, {4, 5, 6}, {1, 2, 3}, false);
  EXPECT_TRUE(profiles->lengthValid());
  EXPECT_FALSE(profiles->lengthUnitConflict());

  struct SCase
  {
    int unit;
    QList<float> calibrated;
    bool conflict;
  };
  const SCase cases[] = {
      {LineProfileItemModel::LENGTH_METERS, {0, 0.125f, 0.25f}, true},
      {LineProfileItemModel::LENGTH_CENTIMETERS, {0, 12.5f, 25}, true},
      {LineProfileItemModel::LENGTH_FEET, {0, 12.5f / 30.48f, 25 / 30.48f}, true},
      {LineProfileItemModel::LENGTH_INCHES, {0, 12.5f / 2.54f, 25 / 2.54f}, true},
      {LineProfileItemModel::LENGTH_PIXEL, {1, 2, 3}, false},
  };
  for (const SCase& c : cases) {
    profiles->setLengthUnit(c.unit);
    EXPECT_EQ(calibrated->lengthList(), c.calibrated) << c.unit;
    // Sample numbers stay sample numbers in every unit.
    EXPECT_EQ(plain->lengthList(), (QList<float>{1, 2, 3})) << c.unit;
    EXPECT_EQ(profiles->lengthUnitConflict(), c.conflict) << c.unit;
  }

  // The view's range keeps its stretch of the profile: N = 3, L = 25.
  struct SRescale
  {
    int from;
    QPointF range;
    int to;
    QPointF expected;
  };
  const SRescale rescales[] = {
      {0, {1, 3}, 2, {0, 25}},
      {2, {0, 12.5}, 1, {0, 0.125}},
      {1, {0.05, 0.1}, 4, {5 / 2.54, 10 / 2.54}},
      {3, {0.5, 0.7}, 3, {0.5, 0.7}},
  };
  for (const SRescale& r : rescales) {
    const QPointF got = profiles->rescaleView(r.from, r.range, r.to);
    EXPECT_NEAR(got.x(), r.expected.x(), 1e-9) << r.from << "->" << r.to;
    EXPECT_NEAR(got.y(), r.expected.y(), 1e-9) << r.from << "->" << r.to;
  }
  // Nothing calibrated: no stretch to map, the range stays.
  profiles->removePlot(calibrated);
  EXPECT_EQ(profiles->rescaleView(0, QPointF(1, 3), 1), QPointF(1, 3));
}

TEST_F(PlotModules, LineProfileCsvFiles)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  SetUnit(a, DocumentModel::TEMPERATURE_FACTORY);
  SetUnit(b, DocumentModel::COUNTS);
  LineProfileModel* profiles = model->createLineProfile(a, Rect(a, QStringLiteral("Line 1")), 1, 2);
  LineProfileItemModel* first = profiles->plotItems().front();
  LineProfileItemModel* other = profiles->addPlot(b, Rect(b, QStringLiteral("a:b")), 0, 4);
  LineProfileItemModel* comma = profiles->addPlot(a, Rect(a, QStringLiteral("x,\"y\"")), 0, 0);
  Settle();
  Inject(first, {25.3125f, -1, float(std::nan(""))}, {0, 12.5f, 25}, true);
  Inject(other, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, true);
  Inject(comma, {7}, {0}, true);
  const auto save = [&](const QString& url) { return profiles->save(url); };
  const std::string an = a->name().toStdString();
  const std::string bn = b->name().toStdString();

  // Grouped by document: A's two plots, then B's; a ROI with a colon in its
  // name is quoted with its unit, one with a comma or quote as a whole cell.
  const std::string cells = "," + an + ":Line 1 [C]:mean:vert,\"" + an + ":x,\"\"y\"\" [C]:min:horz\"," + bn +
                            ":\"a:b [counts]\":stdDev:horz\r\n";
  EXPECT_EQ(Saved(save), "Pixel" + cells +
                             "1,2.531250e+01,7.000000e+00,1.000000e+00\r\n"
                             "2,-1.000000e+00,,2.000000e+00\r\n"
                             "3,nan,,3.000000e+00\r\n"
                             "4,,,4.000000e+00\r\n"
                             "5,,,5.000000e+00\r\n");
  // In centimetres the leading plot gives the positions; rows past its end
  // have no position.
  profiles->setLengthUnit(LineProfileItemModel::LENGTH_CENTIMETERS);
  EXPECT_EQ(Saved(save, QStringLiteral("cm")), "Length (cm)" + cells +
                                                  "0.000000,2.531250e+01,7.000000e+00,1.000000e+00\r\n"
                                                  "12.500000,-1.000000e+00,,2.000000e+00\r\n"
                                                  "25.000000,nan,,3.000000e+00\r\n"
                                                  ",,,4.000000e+00\r\n"
                                                  ",,,5.000000e+00\r\n");
  // No plots: the X header alone.
  profiles->removeAllPlots();
  EXPECT_EQ(Saved(save, QStringLiteral("none")), "Length (cm)\r\n");
  // An upper-case ending is kept.
  EXPECT_TRUE(profiles->save(out.filePath(QStringLiteral("upper.CSV"))));
  EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("upper.CSV"))));
  EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("upper.CSV.csv"))));
  EXPECT_FALSE(profiles->save(QStringLiteral("relative/out")));
}

TEST_F(PlotModules, HistogramClassesRangeAndTitles)
{
  QSettings().setValue(QLatin1String(HistogramModel::InitialClassesKey), 99999);
  auto clamped = std::make_unique<HistogramModel>();
  EXPECT_EQ(clamped->numClasses(), HistogramModel::MaximumClasses);
  QSettings().remove(QLatin1String(HistogramModel::InitialClassesKey));
  EXPECT_EQ(HistogramModel().numClasses(), HistogramModel::DefaultClasses);

  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  RoiModel* ra = Rect(a, QStringLiteral("Box"));
  HistogramModel* histogram = model->createHistogram(a, ra, 16);
  HistogramItemModel* plot = histogram->plotItems().front();
  Settle();
  // The first result already divides the ROI's own range.
  EXPECT_TRUE(histogram->rangeValid());
  EXPECT_EQ(histogram->xMinValue(), ra->minValue());
  EXPECT_EQ(histogram->xMaxValue(), ra->maxValue());
  EXPECT_EQ(plot->countList().size(), 16);
  EXPECT_EQ(plot->data()->rangeMin, ra->minValue());

  // Counts outside 2 to 8192 are held to them; the record follows.
  histogram->setNumClasses(1);
  EXPECT_EQ(histogram->numClasses(), 2);
  histogram->setNumClasses(70000);
  EXPECT_EQ(histogram->numClasses(), 8192);
  histogram->setNumClasses(32);
  Settle();
  EXPECT_EQ(plot->countList().size(), 32);

  struct STitle
  {
    DocumentModel::EUNIT unit;
    DocumentModel::ETEMPTYPE type;
    const char* format;
    bool degree;
  };
  const STitle titles[] = {
      {DocumentModel::COUNTS, DocumentModel::CELSIUS, "%5d", false},
      {DocumentModel::TEMPERATURE_FACTORY, DocumentModel::CELSIUS, "%2.3f", true},
      {DocumentModel::TEMPERATURE_FACTORY, DocumentModel::KELVIN, "%2.3f", false},
      {DocumentModel::RADIANCE_FACTORY, DocumentModel::CELSIUS, "%5.4g", false},
  };
  for (const STitle& t : titles) {
    SetUnit(a, t.unit, t.type);
    const QString title = histogram->xAxisTitle();
    EXPECT_EQ(histogram->xAxisFormat().toStdString(), t.format);
    EXPECT_TRUE(title.endsWith(QStringLiteral(" in 32 bins"))) << title.toStdString();
    EXPECT_EQ(title.contains(QChar(0x00B0)), t.degree) << title.toStdString();
    if (t.unit == DocumentModel::RADIANCE_FACTORY) {
      EXPECT_TRUE(title.contains(QStringLiteral("[ W / (sr⋅cm²) ]"))) << title.toStdString();
    }
  }

  // °C beside °F conflicts; counts beside a colour channel does not.
  SetUnit(a, DocumentModel::TEMPERATURE_FACTORY, DocumentModel::CELSIUS);
  SetUnit(b, DocumentModel::TEMPERATURE_FACTORY, DocumentModel::FAHRENHEIT);
  HistogramItemModel* second = histogram->addPlot(b, Rect(b, QStringLiteral("Box")));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(histogram->addPlot(b, second->roi()), nullptr);
  EXPECT_TRUE(histogram->xAxisUnitConflict());
  EXPECT_TRUE(histogram->xAxisTitle().endsWith(QStringLiteral(" *")));
  SetUnit(a, DocumentModel::COUNTS);
  SetUnit(b, DocumentModel::RED_CHANNEL);
  EXPECT_FALSE(histogram->xAxisUnitConflict());

  // Moving, then closing the document that names the axis: the pointer
  // goes to the remaining plot's document.
  QSignalSpy updated(histogram, &HistogramModel::updated);
  histogram->moveItemByIndex(0, 1);
  histogram->moveItemByIndex(0, 5);
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(histogram->plotItems().front(), second);
  EXPECT_EQ(histogram->docToUseForXUnit(), a);
  QSignalSpy allGone(histogram, &HistogramModel::allPlotsRemoved);
  model->deleteDocument(a);
  EXPECT_EQ(histogram->docToUseForXUnit(), b);
  EXPECT_EQ(histogram->items()->size(), 1);
  model->deleteDocument(b);
  EXPECT_EQ(histogram->docToUseForXUnit(), nullptr);
  EXPECT_EQ(allGone.count(), 1);
  EXPECT_TRUE(histogram->xAxisTitle().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(histogram->xAxisFormat(), QStringLiteral("%2.3f"));
}

TEST_F(PlotModules, HistogramCsvFiles)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  SetUnit(a, DocumentModel::COUNTS);
  SetUnit(b, DocumentModel::TEMPERATURE_FACTORY);
  HistogramModel* histogram = model->createHistogram(a, Rect(a, QStringLiteral("Box")), 4);
  EXPECT_FALSE(HistogramModel().save(QUrl::fromLocalFile(out.filePath(QStringLiteral("x"))).toString()));
  HistogramItemModel* first = histogram->plotItems().front();
  HistogramItemModel* second = histogram->addPlot(b, Rect(b, QStringLiteral("a,b")));
  Settle();
  Inject(first, {1.5f, 2.5f, 3.5f}, {4000000000u, 2, 3});
  Inject(second, {10, 20, 30, 40}, {9, 8});
  const auto unitOf = [](DocumentModel* doc) { return doc->availableUnitShortStrings().value(doc->unitIndex()); };
  const std::string ua = unitOf(a).toStdString();
  const std::string ub = unitOf(b).toStdString();
  // Rows past a plot's last result hold empty cells; counts above the
  // 32-bit signed range stay as counted.
  EXPECT_EQ(Saved([&](const QString& url) { return histogram->save(url); }),
            "Bin #,Bin Value [" + ua + " - UNIT CONFLICT IN DATA]," + a->name().toStdString() + ":Box [" + ua +
                "],\"" + b->name().toStdString() + ":a,b [" + ub +
                "]\"\r\n"
                "0,1.500000,4000000000,9\r\n"
                "1,2.500000,2,8\r\n"
                "2,3.500000,3,\r\n"
                "3,,,\r\n");
}

// One recorder over the model's signals: a unit change of a plotted
// document reports the units before the conflicts, and the view's manual
// scaling is reset last.
TEST_F(PlotModules, LineProfileSignalOrder)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  SetUnit(a, DocumentModel::COUNTS);
  SetUnit(b, DocumentModel::COUNTS);
  LineProfileModel* profiles = model->createLineProfile(a, Rect(a, QStringLiteral("Box")), 1, 2);
  profiles->addPlot(b, Rect(b, QStringLiteral("Box")), 1, 2);
  profiles->setAutoScale(false);
  QStringList order;
  const auto record = [&](auto signal, const char* name) {
    QObject::connect(profiles, signal, profiles, [&order, name] { order.append(QString::fromLatin1(name)); });
  };
  record(&LineProfileModel::leftUnitChanged, "leftUnit");
  record(&LineProfileModel::leftTempTypeChanged, "leftTempType");
  record(&LineProfileModel::leftUnitConflictChanged, "leftConflict");
  record(&LineProfileModel::rightUnitChanged, "rightUnit");
  record(&LineProfileModel::autoScaleChanged, "autoScale");
  a->setUnit(DocumentModel::TEMPERATURE_FACTORY);
  a->setTempType(DocumentModel::FAHRENHEIT);
  EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
            "leftUnit leftConflict autoScale leftUnit leftTempType");
  Settle();
}

} // namespace
