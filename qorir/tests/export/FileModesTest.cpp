// The permissions of every file the document library writes for the user:
// the exports of the document worker in each of their ways to the disk (the
// core's picture and recording writers, the movies of the external encoders,
// the side files), the plot and calibration graph CSVs and the alignment
// files. A new file gets what the umask gives a new file, a replaced one
// keeps its mode and owner (see FileModeCheck.h). The feature alignment's
// diagnostic images are left out: a run removes the later ones first, so
// they are always new files.

#include "qorir/tests/export/FakeEncoder.h"
#include "qorir/tests/export/FileModeCheck.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include "core/roi/RoiList.h"
#include "qorir/alignment/AlignmentFile.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/TimeAlignmentOffsetsFile.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <QUrl>

#include <atomic>

namespace qor::test {
namespace {

using ir::test::CFakeEncoders;
using ir::test::ExpectUsualFileModes;
using ir::test::TFolderWriter;

class FileModes : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QObject::connect(h.worker, &DocumentModelWorker::exportDone, &context,
                     [this](bool ok, QString) { done.push_back(ok); });
    QObject::connect(h.worker, &DocumentModelWorker::snapshotSaved, &context, [this] { snapshots.push_back(true); });
    QObject::connect(h.worker, &DocumentModelWorker::snapshotFailed, &context, [this] { snapshots.push_back(false); });
    ir::SEncoderSetup setup;
    setup.folders = {tools.path()};
    setup.searchPath = false;
    setup.finishTimeoutMs = 20000;
    h.worker->SetEncoderSetup(setup);
  }

  // Waits for the next report of the list and gives it.
  static bool Next(const std::vector<bool>& reports, std::size_t before)
  {
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() > before; }, 120000));
    return reports.size() > before && reports.back();
  }

  TFolderWriter Export(int32_t mode, int32_t format, std::function<void(ExportSettings&)> adjust = {})
  {
    return [this, mode, format, adjust](const QString& folder) {
      ExportSettings s;
      s.exportMode = mode;
      s.exportFormat = format;
      s.originalSize = true;
      s.outputDir = folder;
      s.outputName = QStringLiteral("out");
      if (adjust)
        adjust(s);
      const std::size_t before = done.size();
      h.worker->Export(s);
      return Next(done, before);
    };
  }

  CContainerFolder recordings;
  QTemporaryDir out;
  QTemporaryDir tools;
  CFakeEncoders fakes{tools.path()};
  CWorkerHarness h;
  QObject context;
  std::vector<bool> done;
  std::vector<bool> snapshots;
};

TEST_F(FileModes, EveryWriterGivesTheUsualModeAndKeepsAReplacedFilesOwn)
{
  const QString document = recordings.Single(QStringLiteral("rec"), Frames(2, 8, 6));
  ASSERT_FALSE(document.isEmpty());
  ASSERT_TRUE(h.Open(document));
  h.worker->JumpTo(0);
  h.worker->run([w = h.worker] {
    auto& rois = w->GetRois();
    rois.SetActiveRoi(rois.AddRectRoi(reduce::SRoiBounds(1, 1, 4, 4)));
  });
  ASSERT_TRUE(h.Drain());

  const std::atomic_bool go{false};
  const struct
  {
    const char* name;
    TFolderWriter write;
  } cases[] = {
      {"picture", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatPng)},
      {"radiometric JPEG", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatRadiometricJpeg)},
      {"16-bit PNG", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatPngCounts)},
      {"value TIFF", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatTiffCounts)},
      {"frame CSV", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatCsv)},
      {"statistics and ROI bitmasks", Export(ExportSettings::ModeCurrentImage, ExportSettings::FormatBmp,
                                             [](ExportSettings& s) {
                                               s.exportStats = true;
                                               s.exportRoiBitmasks = true;
                                             })},
      {"image series", Export(ExportSettings::ModeMultipleImages, ExportSettings::FormatJpeg)},
      {"multi-page TIFF", Export(ExportSettings::ModeMovie, ExportSettings::FormatTiffFloat)},
      {"AVI", Export(ExportSettings::ModeMovie, ExportSettings::FormatAvi)},
      {"WebM", Export(ExportSettings::ModeMovie, ExportSettings::FormatWebm)},
      {"MP4", Export(ExportSettings::ModeMovie, ExportSettings::FormatMp4)},
      {"player package", Export(ExportSettings::ModePlayerPackage, ExportSettings::FormatObx)},
      {"snapshot",
       [&](const QString& folder) {
         const std::size_t before = snapshots.size();
         h.worker->Snapshot(folder + QStringLiteral("/snap"));
         return Next(snapshots, before);
       }},
      {"ROI CSV",
       [&](const QString& folder) {
         const std::size_t before = done.size();
         h.worker->ExportRoiCSV(QUrl::fromLocalFile(folder + QStringLiteral("/roi.csv")).toString(), true);
         return Next(done, before);
       }},
      {"plot CSV",
       [](const QString& folder) {
         return ir::WriteCsvFile(QUrl::fromLocalFile(folder + QStringLiteral("/plot.csv")).toString(),
                                 [](ir::CCsvWriter& csv) {
                                   csv.Append("x,y");
                                   csv.AppendLineEnd();
                                   return true;
                                 });
       }},
      {"calibration graph CSV",
       [](const QString& folder) {
         ir::UserCalibrationGraph graph;
         return graph.exportToCsv(QUrl::fromLocalFile(folder + QStringLiteral("/graph.csv")));
       }},
      {"alignment file",
       [](const QString& folder) {
         return ir::WriteAlignmentFile(folder + QStringLiteral("/alignment.json"), ir::SAlignmentFileData{});
       }},
      {"time alignment offsets",
       [](const QString& folder) { return ir::WriteOffsetsFile(folder + QStringLiteral("/offsets.csv"), "0,0\r\n"); }},
      {"alignment sweep",
       [&go](const QString& folder) {
         ir::STestSweepRequest request;
         for (auto* camera : {&request.ir, &request.vis}) {
           camera->window = QRect(0, 0, 640, 512);
           camera->fullFrameSize = QSize(640, 512);
           camera->increment = QPoint(1, 1);
           camera->pixelPitch = 17;
           camera->focalLength = 25;
         }
         request.mountOffsetMm = {40, 20, 0};
         return ir::runTestSweepBody(request, folder + QStringLiteral("/sweep.txt"), go).written;
       }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectUsualFileModes(QDir(out.path()).filePath(QString::number(index++)), c.write);
  }
}

} // namespace
} // namespace qor::test
