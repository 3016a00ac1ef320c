// The ROI requests of the worker on a recording of 8 x 6 counts: what each
// stores, recomputes and reports, hostile points, the follow-up re-renders,
// the stash, ROI list files and the reports other requests end with.

#include "qorir/tests/worker/WorkerPlotFixture.h"

#include "core/io/MemFile.h"
#include "core/palette/Palette.h"

#include <QFile>

namespace {

using namespace qor;
using qor::test::AddRoi;
using qor::test::CContainerFolder;
using qor::test::CReports;
using qor::test::CWorkerHarness;
using qor::test::OnWorker;
using qor::test::OnWorkerVoid;
using qor::test::Rect;

// Posts ROI requests to a worker that shows frame 1 of a three-frame recording, then compares what
// the relay and CReports recorded. Drain has to come between the two, because requests and their
// reports cross threads. The ROI list and the ROIs in it are read through OnWorker and
// OnWorkerVoid, which run a function on the worker and wait for it in order with the requests.
// Tests that count pictures clear h.relay.names first, since the count covers everything recorded
// since the last clear.
class WorkerRois : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = folder.Single(QStringLiteral("rec"), test::Frames(3, 8, 6));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(h.Open(path));
    // The expected means are computed from FrameValues(1, 8, 6), so the tests rely on this frame
    // being the one shown.
    h.worker->JumpTo(1);
    ASSERT_TRUE(h.Drain());
    // Opening and jumping leave their own signal names; without this the picture counts would not
    // start at zero.
    h.relay.names.clear();
  }

  // The image ROI has index 0, the first added ROI 1, and a ROI the list does not hold gives -1.
  int32_t IndexOf(const std::shared_ptr<reduce::SRoi>& roi)
  {
    return OnWorker(h.worker, [w = h.worker, roi] { return w->GetRois().IndexOf(roi); });
  }
  // Sets the mode on the pipeline itself, so callers clear the recorded names afterwards and
  // provoke the re-render they want to count.
  void LevelAndSpanFromActiveRoi()
  {
    OnWorkerVoid(h.worker, [w = h.worker] {
      w->GetPipeline().SetLevelAndSpan(int32_t(ir::ELevelAndSpan::FromActiveROI), 0.0, 0.0);
    });
  }

  // Members are destroyed in reverse order: declared first, the folder outlives the worker that
  // has a file in it open.
  CContainerFolder folder;
  QString path;
  CWorkerHarness h;
  // Must follow h, which it is constructed from.
  CReports reports{h};
};

TEST_F(WorkerRois, ANewRoiIsMeasuredOnTheLoadedFrameAndReportedAlone)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(IndexOf(roi), 1);
  const std::vector<uint8_t> mask = test::MaskOf(h.worker, roi);
  // One byte for each pixel: 8 x 6 = 48.
  ASSERT_EQ(mask.size(), 48u);
  const auto stats = reports.StatsOf(roi);
  ASSERT_EQ(stats.size(), 1u);
  ASSERT_EQ(reports.stats.back().size(), 1); // this ROI only
  // Guards the mean below, which would say nothing for an empty mask.
  EXPECT_GT(stats[0].numPixels, 0u);
  // The expected mean uses the mask the worker made, so the test does not depend on which edge
  // pixels the rectangle covers.
  EXPECT_DOUBLE_EQ(stats[0].mean, test::MaskedMean(test::FrameValues(1, 8, 6), mask));
  // Neither the active ROI under level and span from the ROI nor an
  // isotherm: no picture.
  EXPECT_EQ(h.relay.Count("renderedImage"), 0);
}

TEST_F(WorkerRois, PointsThatAreNotFiniteAreRefusedAndTheShapeStays)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  ASSERT_TRUE(h.Drain());
  const std::vector<uint8_t> before = test::MaskOf(h.worker, roi);
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  // The bad value sits in an x or a y, in the first or the second point. The remaining points are
  // finite, so the whole update has to be refused and not just the one point.
  for (const QList<QPointF>& bad :
       {QList<QPointF>{{nan, 1}, {4, 1}, {4, 3}}, QList<QPointF>{{1, 1}, {inf, 1}, {4, 3}},
        QList<QPointF>{{1, -inf}, {4, 1}, {4, 3}}}) {
    h.worker->UpdateRoi(roi, bad);
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(test::MaskOf(h.worker, roi), before);
  }
  // A finite point far outside any image is kept inside the stored range.
  h.worker->UpdateRoi(roi, Rect(-1e300, 1, 1e300, 3));
  ASSERT_TRUE(h.Drain());
  const auto stored = OnWorker(h.worker, [roi] { return roi->currentPoints; });
  // Finite points are accepted, unlike those above, so the shape must still have points.
  ASSERT_FALSE(stored.empty());
  // Only x is checked, as only x was out of range: -1e300 and 1e300 must both come back within the
  // limit.
  for (const reduce::SRoiPoint& p : stored)
    EXPECT_LE(std::abs(p.x), reduce::CRoiList::kMaxCoordinate);
}

TEST_F(WorkerRois, SettingsRequestsStoreAndIgnoreRoisNotInTheList)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  // Never added to the list. It gets the same requests as the listed ROI and must keep the
  // defaults of a new SRoi.
  const auto stranger = std::make_shared<reduce::SRoi>();
  for (const auto& target : {roi, stranger}) {
    // The degree sign is expected back as the two UTF-8 bytes C2 B0. The expected literal is split
    // before the C, which is a hex digit and would otherwise be read as part of the escape.
    h.worker->RenameRoi(target, QStringLiteral("Spot \u00b0C <b>"));
    h.worker->UpdateRoiInfo(target, QColor(10, 20, 30, 40), 3);
    h.worker->UpdateRoiOptions(target, false, false);
    h.worker->UpdateRoiNamePos(target, int(reduce::ENamePos::Bottom));
    h.worker->UpdateRoiOnImageStat(target, int(reduce::ERoiStat::Maximum));
    h.worker->UpdateRoiObjPar(target, true, 0.5, true, 3.0);
  }
  // Label options outside their enumerations change nothing.
  h.worker->UpdateRoiNamePos(roi, 99);
  // Neither this nor the 99 above may overwrite the Bottom and Maximum stored in the loop.
  h.worker->UpdateRoiOnImageStat(roi, -1);
  ASSERT_TRUE(h.Drain());
  // Copies the whole ROI on the worker, so that the checks can read it here without racing a
  // request.
  const reduce::SRoi copy = OnWorker(h.worker, [roi] { return reduce::SRoi(*roi); });
  // The name as given, plain text in UTF-8.
  EXPECT_EQ(copy.name, "Spot \xc2\xb0" "C <b>");
  // Red is in the lowest byte and alpha in the highest: 10, 20, 30, 40 give 0x281E140A.
  EXPECT_EQ(copy.color, 10u | 20u << 8 | 30u << 16 | 40u << 24);
  EXPECT_EQ(copy.paletteIndex, 3);
  EXPECT_FALSE(copy.drawName);
  EXPECT_FALSE(copy.drawMinMaxMarkers);
  EXPECT_EQ(copy.namePos, reduce::ENamePos::Bottom);
  EXPECT_EQ(copy.onImageStat, reduce::ERoiStat::Maximum);
  EXPECT_TRUE(copy.useEmissivity);
  EXPECT_DOUBLE_EQ(copy.distance, 3.0);
  EXPECT_EQ(stranger->name, "ROI");
  EXPECT_EQ(stranger->paletteIndex, -1);
  EXPECT_TRUE(stranger->drawName);
}

TEST_F(WorkerRois, RemovalKeepsTheImageRoiAndOnlyAnIsothermRepaints)
{
  const auto rect = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  const auto iso = h.worker->CreateRoi(reduce::ERoiType::Isotherm);
  const auto image = OnWorker(h.worker, [w = h.worker] { return w->GetRois().GetImageRoi(); });
  ASSERT_TRUE(h.Drain());
  // Creating the isotherm may have painted already; only the removals are to be counted.
  h.relay.names.clear();
  h.worker->RemoveRoi(image);
  // The rectangle is neither an isotherm nor the source of level and span, so the picture does not
  // depend on it.
  h.worker->RemoveRoi(rect);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(IndexOf(image), 0);
  EXPECT_EQ(IndexOf(rect), -1);
  EXPECT_EQ(h.relay.Count("renderedImage"), 0);
  h.worker->RemoveRoi(iso);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.Count("renderedImage"), 1);
}

TEST_F(WorkerRois, AnIsothermIsStoredUnderTheDisplayUnitAndRepaintsOnceForABurst)
{
  const auto iso = h.worker->CreateRoi(reduce::ERoiType::Isotherm);
  ASSERT_TRUE(h.Drain());
  h.relay.names.clear();
  const int32_t unit = OnWorker(h.worker, [w = h.worker] { return w->GetPipeline().GetValueUnitSlot(); });
  {
    // Without the gate the worker could paint between two updates, and the count of one would
    // depend on timing.
    auto gate = h.Gate();
    for (int i = 0; i < 10; ++i)
      h.worker->UpdateIsotherm(iso, true, 1000.0 + i, true, 1020.0, true);
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  const reduce::SRoi copy = OnWorker(h.worker, [iso] { return reduce::SRoi(*iso); });
  // Must stop the test before unit is used as an index, as a negative value cast to size_t would
  // be far out of range.
  ASSERT_GE(unit, 0);
  // The minimum runs from 1000 to 1009, and the last update wins.
  EXPECT_DOUBLE_EQ(copy.isothermMin[std::size_t(unit)], 1009.0);
  EXPECT_DOUBLE_EQ(copy.isothermMax[std::size_t(unit)], 1020.0);
  EXPECT_TRUE(copy.useMin);
  EXPECT_TRUE(copy.useMax);
  EXPECT_TRUE(copy.invert);
  // The bounds were given in the display unit, so that slot alone is current and the others are
  // marked stale.
  for (int32_t u = 0; u < reduce::kValueUnitCount; ++u)
    EXPECT_EQ(copy.isothermValueStale[std::size_t(u)], u != unit) << u;
  // The updates themselves are not replaced: all ten run and each reports statistics.
  EXPECT_EQ(reports.StatsOf(iso).size(), 10u);
  // The ten follow-ups replaced one another.
  EXPECT_EQ(h.relay.Count("renderedImage"), 1);
  // The bounds in the display unit, for every isotherm.
  OnWorkerVoid(h.worker, [w = h.worker] { w->EmitIsotherms(); });
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(reports.isotherms.size(), 1u);
  ASSERT_EQ(reports.isotherms[0].size(), 1);
  EXPECT_EQ(reports.isotherms[0][0].first, iso);
  EXPECT_DOUBLE_EQ(reports.isotherms[0][0].second.first, 1009.0);
}

TEST_F(WorkerRois, TheActiveRoiDrivesTheDisplayWhenLevelAndSpanComeFromIt)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  ASSERT_TRUE(h.Drain());
  LevelAndSpanFromActiveRoi();
  h.relay.names.clear();
  h.worker->SetActiveRoi(roi);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(OnWorker(h.worker, [w = h.worker] { return w->GetRois().activeRoiIndex; }), 1u);
  EXPECT_EQ(h.relay.Count("renderedImage"), 1);
  // An absent signal has index -1. With one picture counted above, this therefore also shows that
  // levelAndSpanUpdated was sent.
  EXPECT_GE(h.relay.IndexOf("levelAndSpanUpdated"), h.relay.IndexOf("renderedImage"));
  EXPECT_GE(h.relay.IndexOf("scaleUpdated"), 0);

  h.relay.names.clear();
  h.worker->UpdateRoi(roi, Rect(2, 1, 6, 5));
  ASSERT_TRUE(h.Drain());
  // Statistics of the ROI first, then the re-render it posted.
  ASSERT_GE(h.relay.IndexOf("statsUpdated"), 0);
  EXPECT_GT(h.relay.IndexOf("renderedImage"), h.relay.IndexOf("statsUpdated"));
  EXPECT_GT(h.relay.IndexOf("levelAndSpanUpdated"), h.relay.IndexOf("renderedImage"));

  // A ROI the list does not hold makes the image ROI active.
  h.worker->SetActiveRoi(std::make_shared<reduce::SRoi>());
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(OnWorker(h.worker, [w = h.worker] { return w->GetRois().activeRoiIndex; }), 0u);
}

TEST_F(WorkerRois, StashCopiesOneRoiAndRefusesOneNotInTheList)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  // Gives the ROI a name that can be searched for in the stashed text.
  h.worker->RenameRoi(roi, QStringLiteral("Stashed"));
  const auto image = OnWorker(h.worker, [w = h.worker] { return w->GetRois().GetImageRoi(); });
  h.worker->StashRoi(std::make_shared<reduce::SRoi>());
  h.worker->StashRoi(image);
  h.worker->StashRoi(roi);
  ASSERT_TRUE(h.Drain());
  // Three requests but two texts: the unlisted ROI gives none, so index 0 is the image ROI and
  // index 1 the named one.
  ASSERT_EQ(reports.stashed.size(), 2u);
  EXPECT_TRUE(reports.stashed[0].contains(QLatin1String("roiList")));
  EXPECT_FALSE(reports.stashed[0].contains(QLatin1String("Stashed")));
  EXPECT_TRUE(reports.stashed[1].contains(QLatin1String("Stashed")));
  // The text reads back as a list of the image ROI and that one ROI.
  reduce::CRoiList list;
  CMemFile file;
  // Kept in a variable because Write takes a pointer into it, and because the size must count
  // bytes, not characters.
  const QByteArray bytes = reports.stashed[1].toUtf8();
  file.Write(bytes.constData(), uint32_t(bytes.size()));
  // Load would otherwise start behind the bytes just written.
  file.Seek(0, IFile::SeekBegin);
  ASSERT_TRUE(list.Load(&file));
  ASSERT_EQ(list.GetRoiCount(), 2u);
  EXPECT_EQ(list.GetRoi(1)->name, "Stashed");
}

TEST_F(WorkerRois, RoiListFilesLoadAndSaveWithTheirMessages)
{
  const auto roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
  h.worker->RenameRoi(roi, QStringLiteral("Kept"));
  const QString file = folder.Path(QStringLiteral("rois.xml"));
  const QString single = folder.Path(QStringLiteral("one.xml"));
  h.worker->SaveRois(file, true);
  h.worker->SaveRoi(roi, single);
  // A ROI the list no longer holds is not written as the whole list.
  const QString stray = folder.Path(QStringLiteral("stray.xml"));
  h.worker->SaveRoi(std::make_shared<reduce::SRoi>(), stray);
  ASSERT_TRUE(h.Drain());
  // Three saves give two reports, so one of those that succeed is silent. The stray was posted
  // last, and its failure comes last.
  ASSERT_EQ(reports.saves.size(), 2u);
  EXPECT_EQ(reports.saves[0], (std::pair<bool, QString>{true, QStringLiteral("ROIs saved successfully.")}));
  EXPECT_EQ(reports.saves[1], (std::pair<bool, QString>{false, QStringLiteral("ROIs failed to save.")}));
  EXPECT_FALSE(QFile::exists(stray));
  EXPECT_TRUE(QFile::exists(single));

  // Appended after the ROIs there (renamed where names clash), then a
  // replacing load, then a file that is not there.
  h.worker->LoadRois(file, false, true);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(reports.appended.size(), 1u);
  // The list had two ROIs when it was saved, but the image ROI is not appended a second time.
  ASSERT_EQ(reports.appended[0].size(), 1);
  // The original is still in the list under the name Kept, so the appended copy has to take
  // another.
  EXPECT_NE(reports.appended[0][0].second.name, "Kept");
  EXPECT_EQ(reports.loads.back(), (std::pair<bool, QString>{true, QStringLiteral("ROIs loaded successfully.")}));
  // The new ROIs are measured on the frame shown.
  EXPECT_FALSE(reports.StatsOf(reports.appended[0][0].first).empty());

  // A replacing load tells the views the whole new list.
  const auto count = [this] { return OnWorker(h.worker, [w = h.worker] { return w->GetRois().GetRoiCount(); }); };
  // Earlier requests may have sent whole lists already, so the checks below count from here.
  const std::size_t lists = reports.initial.size();
  h.worker->LoadRois(single, true, true);
  ASSERT_TRUE(h.Drain());
  // The image ROI, the original and the appended copy made three; now there are the image ROI and
  // the one from the file.
  EXPECT_EQ(count(), 2u);
  ASSERT_EQ(reports.initial.size(), lists + 1);
  ASSERT_EQ(reports.initial.back().size(), 2);
  EXPECT_EQ(reports.initial.back()[1].second.name, "Kept");
  EXPECT_EQ(reports.loads.back(), (std::pair<bool, QString>{true, QStringLiteral("ROIs loaded successfully.")}));

  // A replacing load of a file that is missing or no ROI list removes
  // nothing.
  const auto kept = OnWorker(h.worker, [w = h.worker] { return w->GetRois().GetRoi(1); });
  // Well-formed XML with a foreign root, so the file opens and the refusal has to come from its
  // content.
  QFile notRois(folder.Path(QStringLiteral("notes.sroi")));
  ASSERT_TRUE(notRois.open(QIODevice::WriteOnly));
  notRois.write("<notes/>");
  notRois.close();
  // One file cannot be opened and the other is no ROI list. In both cases the failure must be
  // known before the old ROIs are removed.
  for (const QString& bad : {folder.Path(QStringLiteral("missing.xml")), notRois.fileName()}) {
    h.worker->LoadRois(bad, true, true);
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(count(), 2u) << bad.toStdString();
    // Compares pointers: the very same object has to stay, not an equal one loaded again.
    EXPECT_EQ(OnWorker(h.worker, [w = h.worker] { return w->GetRois().GetRoi(1); }), kept);
    EXPECT_TRUE(reports.appended.back().isEmpty());
    EXPECT_EQ(reports.initial.size(), lists + 1);
    EXPECT_EQ(reports.loads.back(), (std::pair<bool, QString>{false, QStringLiteral("ROIs failed to load.")}));
  }
  // Without a result wished for, none comes.
  h.worker->LoadRois(file, false, false);
  ASSERT_TRUE(h.Drain());
  // The append, the replacing load and the two failures make four; the last load adds none.
  EXPECT_EQ(reports.loads.size(), 4u);
}

TEST_F(WorkerRois, PaletteAndPointReports)
{
  reduce::CPalette plain;
  // With no colour of its own for the image ROI, the palette falls back to grey, followed by 16
  // default colours.
  plain.RemoveSpecialColor("imageROI");
  OnWorkerVoid(h.worker, [w = h.worker, plain] { w->EmitRoiPalette(plain); });
  reduce::CPalette own;
  own.SetSpecialColor("imageROI", int32_t(reduce::PackColor({1, 2, 3})));
  const reduce::SRgb colors[2] = {{10, 20, 30}, {40, 50, 60}};
  // These two take the place of the 16 defaults instead of overwriting the first two, so the
  // report has three entries with the image colour.
  own.SetSpecialPalette("roi", colors, 2);
  OnWorkerVoid(h.worker, [w = h.worker, own] { w->EmitRoiPalette(own); });
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(reports.palettes.size(), 2u);
  ASSERT_EQ(reports.palettes[0].size(), 17);
  EXPECT_EQ(reports.palettes[0][0], QColor(128, 128, 128));
  EXPECT_EQ(reports.palettes[0][1], QColor(255, 0, 0));
  EXPECT_EQ(reports.palettes[0][16], QColor(255, 0, 255));
  EXPECT_EQ(reports.palettes[1], (QList<QColor>{QColor(1, 2, 3), QColor(10, 20, 30), QColor(40, 50, 60)}));

  const auto roi = AddRoi(h.worker, reduce::ERoiType::Line, {{1, 1}, {6, 4}});
  OnWorkerVoid(h.worker, [w = h.worker] { w->EmitRoiPoints(); });
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(reports.points.size(), 1u);
  // The image ROI comes first here too, which puts the line at index 1.
  ASSERT_EQ(reports.points[0].size(), 2);
  EXPECT_EQ(reports.points[0][1].first, roi);
  EXPECT_EQ(reports.points[0][1].second.points, (std::vector<reduce::SRoiPoint>{{1, 1}, {6, 4}}));
}

} // namespace

namespace {

// Uses no fixture, because WorkerRois opens a recording and shows a frame before each test.
TEST(WorkerRoisWithoutFrame, NoPictureBeforeAFrameWasRendered)
{
  qor::test::CWorkerHarness h;
  const auto iso = h.worker->CreateRoi(qor::reduce::ERoiType::Isotherm);
  h.worker->UpdateIsotherm(iso, true, 1.0, true, 2.0, false);
  // With a frame shown, both the update and this removal would repaint.
  h.worker->RemoveRoi(iso);
  ASSERT_TRUE(h.Drain());
  // A pooled buffer holds no picture yet: nothing is shown.
  EXPECT_EQ(h.relay.Count("renderedImage"), 0);
  // Statistics need a loaded frame as well, so the update reports none.
  EXPECT_EQ(h.relay.Count("statsUpdated"), 0);
}

} // namespace
