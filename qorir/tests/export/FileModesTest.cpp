// The permissions of every file the document library writes for the user:
// the exports of the document worker in each of their ways to the disk (the
// core's picture and recording writers, the movies of the external encoders,
// the side files), the plot and calibration graph CSVs, the calibration
// graph's picture (as its form exports it, grab and all) and the alignment
// files. A new file gets what the umask gives a new file, a replaced one
// keeps its mode and owner (see FileModeCheck.h). The feature alignment's
// diagnostic images are left out: a run removes the later ones first, so
// they are always new files. A failed export of the graph's picture leaves
// the file it would have replaced as it was.

#include "qorir/tests/export/FakeEncoder.h"
#include "qorir/tests/export/FileModeCheck.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include "core/roi/RoiList.h"
#include "qorir/alignment/AlignmentFile.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/TimeAlignmentOffsetsFile.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/root/QorirLibrary.h"
#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QUrl>

#include <atomic>
#include <memory>

namespace qor::test {
namespace {

using ir::test::CFakeEncoders;
using ir::test::ExpectUsualFileModes;
using ir::test::TFolderWriter;

// The calibration points form in a window of its own, as the program shows
// it (its style, the software renderer), over a calibration with one graph:
// its picture export runs as the PNG dialog starts it, the grab included,
// and ends with the form's message.
class CGraphPictureForm
{
public:
  CGraphPictureForm()
  {
    QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    m_view = std::make_unique<QQuickView>();
    QQmlEngine* engine = m_view->engine();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(engine);
    QJSEngine::setObjectOwnership(m_model.get(), QJSEngine::CppOwnership);
    m_model->graphs()->append(m_model->createGraph());
    QQmlComponent component(engine);
    component.setData("import com.zylo.qorir\nCalPointsConfig { designedWidth: 640; designedHeight: 480 }\n",
                      QUrl(QStringLiteral("qrc:/test/GraphPictureForm.qml")));
    m_form = component.createWithInitialProperties({{QStringLiteral("ucModel"), QVariant::fromValue(m_model.get())}});
    EXPECT_NE(m_form, nullptr) << component.errorString().toStdString();
    // The view owns the form from here on and deletes it before its window.
    m_view->setContent(QUrl(), &component, m_form);
    m_view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  }

  ~CGraphPictureForm()
  {
    m_view.reset();
    m_model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CGraphPictureForm(const CGraphPictureForm&) = delete;
  CGraphPictureForm& operator=(const CGraphPictureForm&) = delete;

  // Exports to the local path; true when the form reported the file written.
  bool Export(const QString& path)
  {
    if (m_form == nullptr)
      return false;
    QSignalSpy written(m_form, SIGNAL(showMessage(QString,int)));
    QSignalSpy failed(m_form, SIGNAL(showMessageEx(QString,int,QColor)));
    QMetaObject::invokeMethod(m_form, "exportPng", Q_ARG(QVariant, QUrl::fromLocalFile(path).toString()));
    // The message comes once the grab has been taken and written.
    EXPECT_TRUE(QTest::qWaitFor([&] { return written.count() + failed.count() > 0; }, 60000));
    EXPECT_EQ(written.count() + failed.count(), 1);
    return written.count() == 1 && failed.isEmpty();
  }

private:
  std::unique_ptr<ir::UserCalibrationModel> m_model = std::make_unique<ir::UserCalibrationModel>();
  std::unique_ptr<QQuickView> m_view;
  QObject* m_form = nullptr;
};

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
  CGraphPictureForm graphForm;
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
      {"calibration graph picture",
       [&graphForm](const QString& folder) { return graphForm.Export(folder + QStringLiteral("/graph.png")); }},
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

// A name that names no picture form (the "All files" filter keeps a typed
// name as it is) fails the export before anything is written: the file of
// that name keeps its content and stays the same file.
TEST(UserCalGraphPicture, AFailedExportLeavesTheOldFileAsItWas)
{
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  CGraphPictureForm form;
  for (const char* name : {"graph", "graph.txt"}) {
    SCOPED_TRACE(name);
    const QString path = out.filePath(QString::fromLatin1(name));
    const QByteArray old("the old file's content\n");
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      ASSERT_EQ(file.write(old), old.size());
    }
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    EXPECT_FALSE(form.Export(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(ir::test::EntriesOf(out.path()), (QStringList{QStringLiteral("graph"), QStringLiteral("graph.txt")}));
}

} // namespace
} // namespace qor::test
