// The ROI list and ROI models of a document over its real worker: default
// names and palette colours, creation, renaming, colours, object
// parameters, isotherm kinds, drawing options, removal, the active ROI and
// the selection, the statistics that follow, and the document's ROI and
// plot-record operations.

#include "qorir/rois/RoiListModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerPlotFixture.h"

#include <QSignalSpy>
#include <QUrl>

namespace {

using namespace qor;
using qor::ir::RoiListModel;
using qor::ir::RoiModel;
using qor::test::OnWorker;

class RoiListModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(doc.Drain());
    QCoreApplication::processEvents();
    ASSERT_NE(list(), nullptr);
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  RoiListModel* list() const { return doc.document->rois(); }
  // Runs the posted requests and delivers their reports.
  std::vector<int> Posted()
  {
    std::vector<int> types = doc.Posted();
    QCoreApplication::processEvents();
    return types;
  }
  // A look at the worker's side, which is no request of the models.
  template <class F>
  auto Peek(F f)
  {
    auto result = OnWorker(doc.worker(), std::move(f));
    doc.recorder->Clear();
    return result;
  }
  reduce::SRoi Record(const RoiModel* roi)
  {
    return Peek([record = roi->sharedRoi()] { return reduce::SRoi(*record); });
  }
  uint32_t WorkerCount()
  {
    return Peek([w = doc.worker()] { return w->GetRois().GetRoiCount(); });
  }
  void Open()
  {
    const QString path = folder.Single(QStringLiteral("rec"), test::Frames(2, 8, 6));
    doc.player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(doc.Drain());
    QCoreApplication::processEvents();
    // The player shows the first frame once it hears of the open.
    doc.player()->setFrameNumber(0);
    ASSERT_TRUE(doc.Drain());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Peek([w = doc.worker()] { return w->GetPipeline().IsFrameLoaded(); }));
  }

  test::CContainerFolder folder;
  test::CDocumentHarness doc;
};

TEST_F(RoiListModelTest, TheWorkersListArrivesWithTheImageRoiActive)
{
  ASSERT_EQ(list()->rois()->size(), 1);
  RoiModel* image = list()->imageRoi();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type(), RoiModel::IMAGE);
  EXPECT_EQ(image->name(), QStringLiteral("Image"));
  EXPECT_EQ(list()->activeRoi(), image);
  EXPECT_TRUE(image->isActive());
  EXPECT_EQ(image->document(), doc.document.get());
  EXPECT_EQ(list()->palette().size(), 17);
  EXPECT_EQ(list()->imageRoiColor(), QColor(128, 128, 128));
  EXPECT_EQ(list()->getRoiColorCount(), 16);
  EXPECT_EQ(list()->getRoiColor(16), QColor(255, 0, 0));
  EXPECT_EQ(list()->getRoiColor(1), QColor(0, 128, 0));
  EXPECT_EQ(list()->getRoiColor(-1), QColor(255, 0, 0));
}

TEST_F(RoiListModelTest, NewRoisTakeTheFirstFreeNameAndTheLeastUsedColour)
{
  QSignalSpy changed(list(), &RoiListModel::roisChanged);
  RoiModel* first = list()->createRoi(RoiModel::RECT);
  RoiModel* second = list()->createRoi(RoiModel::RECT);
  EXPECT_EQ(first->name(), QStringLiteral("Rectangle 1"));
  EXPECT_EQ(first->color(), QColor(255, 0, 0));
  EXPECT_EQ(first->paletteIndex(), 0);
  EXPECT_EQ(second->color(), QColor(0, 128, 0));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(first->isActive());
  EXPECT_FALSE(first->isSelected());
  second->setName(QStringLiteral("Rectangle 3"));
  EXPECT_EQ(list()->NewName(RoiModel::RECT), QStringLiteral("Rectangle 2"));
  EXPECT_EQ(list()->NewName(RoiModel::ELLIPSE), QStringLiteral("Ellipse 1"));
  EXPECT_EQ(list()->NewName(RoiModel::IMAGE), QStringLiteral("ROI 1"));
  // The worker holds every new ROI with its name and colour, in order.
  std::vector<int> types = Posted();
  EXPECT_TRUE(std::all_of(types.begin(), types.end(), [](int t) { return t == 1000; }));
  ASSERT_EQ(WorkerCount(), 3u);
  const reduce::SRoi record = Record(second);
  EXPECT_EQ(record.name, "Rectangle 3");
  EXPECT_EQ(record.paletteIndex, 1);
  EXPECT_EQ(record.color & 0xFFFFFF, 0x008000u);

  // Sixteen ROIs with the indexes 0 to 15: the next starts again at 0.
  for (int i = 2; i < 16; ++i)
    list()->createRoi(RoiModel::CIRCLE);
  EXPECT_EQ(list()->NextPaletteIndex(), 0);
  // A cursor is no multi-pixel ROI.
  const int multi = list()->multiPixelRoisCount();
  list()->createRoi(RoiModel::CURSOR);
  EXPECT_EQ(list()->multiPixelRoisCount(), multi);
  RoiModel* iso = list()->createIsothermRoi(QString(), RoiModel::ISO_INTERVAL, 1.0, 2.0, false, -1, Qt::blue);
  EXPECT_EQ(iso->name(), QStringLiteral("Isotherm 1"));
  EXPECT_EQ(iso->color(), QColor(Qt::blue));
  Posted();
  EXPECT_DOUBLE_EQ(Record(iso).isothermMax[std::size_t(reduce::ToValueUnit(EUnit(doc.document->unit()),
                                                                          ETempType(doc.document->tempType())))],
                   2.0);
}

TEST_F(RoiListModelTest, RenamingRefusesImageAndTakenNames)
{
  RoiModel* a = list()->createRoi(RoiModel::RECT);
  RoiModel* b = list()->createRoi(RoiModel::LINE);
  Posted();
  QSignalSpy renamed(a, &RoiModel::nameChanged);
  QSignalSpy redraw(list(), &RoiListModel::redrawRois);
  a->setName(QStringLiteral("Image"));
  a->setName(b->name());
  EXPECT_EQ(renamed.count(), 0);
  EXPECT_TRUE(Posted().empty());
  a->setName(b->name().toUpper());
  EXPECT_EQ(renamed.count(), 1);
  EXPECT_EQ(redraw.count(), 1);
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(QString::fromStdString(Record(a).name), b->name().toUpper());
  EXPECT_EQ(list()->roiByName(b->name()), b);
}

TEST_F(RoiListModelTest, ColourAndPaletteIndexRules)
{
  RoiModel* roi = list()->createRoi(RoiModel::RECT);
  roi->setPaletteIndex(3);
  Posted();
  QSignalSpy index(roi, &RoiModel::paletteIndexChanged);
  QSignalSpy colour(roi, &RoiModel::colorChanged);
  // The current colour while an index is set: the index goes, the colour
  // is posted unchanged.
  roi->setColor(roi->color());
  EXPECT_EQ(roi->paletteIndex(), -1);
  EXPECT_EQ(index.count(), 1);
  EXPECT_EQ(colour.count(), 0);
  EXPECT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Record(roi).paletteIndex, -1);
  // Now nothing changes and nothing is posted.
  roi->setColor(roi->color());
  EXPECT_TRUE(Posted().empty());
  // Index -1 keeps the colour but is posted when it is new.
  roi->setPaletteIndex(2);
  roi->setPaletteIndex(-1);
  EXPECT_EQ(roi->color(), list()->getRoiColor(2));
  EXPECT_EQ(Posted().size(), 2u);
  // The image ROI takes the image colour whatever the index.
  list()->imageRoi()->setPaletteIndex(5);
  EXPECT_EQ(list()->imageRoi()->color(), list()->imageRoiColor());

  // New palette colours from the worker, the same ones again: no change
  // announced, but every ROI with an index takes its colour.
  roi->setPaletteIndex(1);
  QSignalSpy palette(list(), &RoiListModel::paletteChanged);
  QList<QColor> colours = list()->palette();
  colours[2] = QColor(1, 2, 3);
  list()->initRoiPaletteWorker(colours);
  EXPECT_EQ(palette.count(), 1);
  EXPECT_EQ(roi->color(), QColor(1, 2, 3));
  roi->applyPaletteColor(Qt::black);
  list()->initRoiPaletteWorker(colours);
  EXPECT_EQ(palette.count(), 1);
  EXPECT_EQ(roi->color(), QColor(1, 2, 3));
}

TEST_F(RoiListModelTest, ObjectParametersIsothermsAndDrawingOptionsReachTheRecord)
{
  RoiModel* roi = list()->createRoi(RoiModel::ISOTHERM);
  Posted();
  QSignalSpy objPar(roi, &RoiModel::objParChanged);
  roi->setEmissivity(0.5);
  roi->setUseEmissivity(true);
  roi->setEmissivity(0.5);
  EXPECT_EQ(objPar.count(), 2);
  Posted();
  EXPECT_TRUE(Record(roi).useEmissivity);
  EXPECT_DOUBLE_EQ(Record(roi).emissivity, 0.5);

  const struct
  {
    RoiModel::EISOTHERM_TYPE type;
    bool useMin, useMax, invert;
  } kinds[] = {{RoiModel::ISO_BELOW, false, true, false},
               {RoiModel::ISO_INVERTED_INTERVAL, true, true, true},
               {RoiModel::ISO_ABOVE, true, false, false},
               {RoiModel::ISO_INTERVAL, true, true, false}};
  for (const auto& kind : kinds) {
    roi->setIsothermType(kind.type);
    Posted();
    const reduce::SRoi record = Record(roi);
    EXPECT_EQ(record.useMin, kind.useMin) << kind.type;
    EXPECT_EQ(record.useMax, kind.useMax) << kind.type;
    EXPECT_EQ(record.invert, kind.invert) << kind.type;
  }
  QSignalSpy minSpy(roi, &RoiModel::isothermMinChanged);
  QSignalSpy maxSpy(roi, &RoiModel::isothermMaxChanged);
  roi->setIsothermMinMax(roi->isothermMin(), 50.0);
  EXPECT_EQ(minSpy.count(), 0);
  EXPECT_EQ(maxSpy.count(), 1);
  // One request (and the drain's two); the worker adds its re-render of the
  // isotherms, which runs before the drain's second.
  ASSERT_TRUE(doc.Drain());
  const std::vector<int> posted = doc.recorder->Types();
  doc.recorder->Clear();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), 1000), 3);

  // The label options are requests too: the worker alone writes the record.
  roi->setNamePos(RoiModel::BOTTOM_RIGHT);
  roi->setOnImageStat(RoiModel::STAT_SUM);
  roi->setDrawName(false);
  EXPECT_EQ(Posted().size(), 3u);
  const reduce::SRoi record = Record(roi);
  EXPECT_EQ(record.namePos, reduce::ENamePos::BottomRight);
  EXPECT_EQ(record.onImageStat, reduce::ERoiStat::Sum);
  EXPECT_FALSE(record.drawName);
}

TEST_F(RoiListModelTest, PointsAndBounds)
{
  RoiModel* roi = list()->createRoi(RoiModel::POLYGON);
  Posted();
  roi->setPoints({{-3.5, -2.2}, {-1.2, -7.9}, {-0.5, -1.0}});
  EXPECT_EQ(roi->bounds(), QRect(-3, -7, 3, 7));
  ASSERT_EQ(Posted().size(), 1u);
  // An empty list keeps the box and is still posted.
  roi->setPoints({});
  EXPECT_EQ(roi->bounds(), QRect(-3, -7, 3, 7));
  EXPECT_EQ(Posted().size(), 1u);
  EXPECT_FALSE(list()->createRoi(RoiModel::LINE)->isFilled());
  EXPECT_TRUE(roi->isFilled());
}

TEST_F(RoiListModelTest, RemovalActiveRoiAndSelection)
{
  RoiModel* image = list()->imageRoi();
  RoiModel* a = list()->createRoi(RoiModel::RECT);
  RoiModel* b = list()->createRoi(RoiModel::RECT);
  RoiModel* c = list()->createRoi(RoiModel::RECT);
  Posted();
  list()->setActiveRoi(b);
  b->setIsActive(false);
  EXPECT_EQ(list()->activeRoi(), b);
  EXPECT_EQ(Posted().size(), 1u);
  EXPECT_EQ(Peek([w = doc.worker()] { return w->GetRois().activeRoiIndex; }), 2u);

  a->setIsSelected(true);
  c->setIsSelected(true);
  list()->singleSelectRoi(b);
  EXPECT_EQ(list()->selectedRois(), QList<RoiModel*>{b});

  // The image ROI stays, whoever asks.
  QSignalSpy changed(list(), &RoiListModel::roisChanged);
  list()->removeRoi(image);
  list()->removeRois({image});
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(Posted().empty());

  QSignalSpy removedB(b, &RoiModel::removed);
  list()->removeRoi(b);
  EXPECT_EQ(removedB.count(), 1);
  EXPECT_EQ(list()->activeRoi(), image);
  EXPECT_EQ(changed.count(), 1);
  Posted();
  EXPECT_EQ(WorkerCount(), 3u);

  QSignalSpy removedA(a, &RoiModel::removed);
  QSignalSpy removedC(c, &RoiModel::removed);
  list()->removeAllRois();
  EXPECT_EQ(removedA.count() + removedC.count(), 2);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(list()->rois()->size(), 1);
  EXPECT_EQ(list()->imageRoi(), image);
  Posted();
  EXPECT_EQ(WorkerCount(), 1u);
}

TEST_F(RoiListModelTest, StatisticsFollowTheFrameAndTheEdits)
{
  Open();
  RoiModel* roi = list()->createRoi(RoiModel::RECT);
  QSignalSpy valid(roi, &RoiModel::statsValidChanged);
  QSignalSpy stats(roi, &RoiModel::statsChanged);
  roi->setPoints(test::Rect(1, 1, 5, 4));
  Posted();
  EXPECT_TRUE(roi->statsValid());
  EXPECT_EQ(valid.count(), 1);
  EXPECT_GE(stats.count(), 1);
  const std::vector<uint8_t> mask = test::MaskOf(doc.worker(), roi->sharedRoi());
  EXPECT_DOUBLE_EQ(roi->mean(), test::MaskedMean(test::FrameValues(0, 8, 6), mask));
  EXPECT_GT(roi->numPixels(), 0u);
  EXPECT_EQ(roi->topRight(), QPoint(roi->bottomRight().x(), roi->topLeft().y()));
  doc.player()->setFrameNumber(1);
  Posted();
  EXPECT_DOUBLE_EQ(roi->mean(), test::MaskedMean(test::FrameValues(1, 8, 6), mask));

  // The document's plot records, computed by its worker and relayed.
  int relayed = 0;
  QObject::connect(doc.document.get(), &ir::DocumentModel::histogramUpdated, doc.document.get(),
                   [&](ir::DocumentModel* from, HistogramDataPtr) { relayed += from == doc.document.get(); });
  const HistogramDataPtr histogram = doc.document->createHistogramData(roi->sharedRoi(), 8, true, 1000.0, 1040.0);
  const LineProfileDataPtr profile = doc.document->createLineProfileData(roi->sharedRoi());
  const TemporalPlotDataPtr plot = doc.document->createTemporalPlotData(roi->sharedRoi());
  Posted();
  EXPECT_EQ(relayed, 1);
  EXPECT_EQ(histogram->counts.size(), 8);
  EXPECT_FALSE(profile->values.isEmpty());
  EXPECT_EQ(profile->thickProfileStat, EThickProfileStat::Mean);
  EXPECT_EQ(plot->stat, ETemporalPlotStat::Mean);
  EXPECT_EQ(plot->baseTimeZone, 2);

  // A ROI copied as text comes back through the document.
  QSignalSpy stashed(doc.document.get(), &ir::DocumentModel::roiStashed);
  doc.document->stashRoi(roi);
  Posted();
  ASSERT_EQ(stashed.count(), 1);
  EXPECT_TRUE(stashed.at(0).at(0).toString().contains(roi->name()));
}

} // namespace
