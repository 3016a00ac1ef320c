// The document worker's exports, snapshots and stored reduce objects, run
// as a document runs them (the worker on its thread, its signals queued to
// the test thread) and read back by the project's own readers.

#include "qorir/tests/export/AviCheck.h"
#include "qorir/tests/export/FakeEncoder.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include "core/container/ObxFileSystem.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/pictures/MultiPageTiff.h"
#include "core/file/pictures/PictureImport.h"
#include "core/file/pictures/RadiometricJpeg.h"
#include "core/io/MemFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiExport.h"
#include "core/roi/RoiList.h"
#include "qorir/export/AviWriter.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <limits>

namespace qor::test {
namespace {

using ir::test::CFakeEncoders;
using ir::test::ReadAll;

// One exportDone signal as it arrived. The default, not ok and without a message, also stands for
// an export that did not report in time.
struct SDone
{
  bool ok = false;
  QString message;
};

// Decodes the whole file as UTF-8 and leaves the line ends alone, so the CSV tests can compare
// "\r\n" literally.
QString ReadText(const QString& path)
{
  const auto bytes = ReadAll(path);
  return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Names of the files in the folder (hidden ones included), sorted.
QStringList FilesIn(const QString& folder)
{
  QDir dir(folder);
  // Listing hidden files makes a temporary file left under a dot name show up in the comparisons.
  // Subfolders are not listed.
  return dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Gives each test a worker harness, a folder for the recording, a folder for the output and
// records of the worker's signals. The records grow over the whole test and are not cleared
// between exports, so the last entry belongs to the latest export. They fill only while the test
// thread runs its event loop, which is why a test drains or waits before it reads them.
class WorkerExport : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The context object lives on the test thread, so these lambdas are queued to it and the
    // records they fill need no lock.
    QObject::connect(h.worker, &DocumentModelWorker::exportDone, &context,
                     [this](bool ok, QString message) { done.push_back({ok, message}); });
    QObject::connect(h.worker, &DocumentModelWorker::exportProgress, &context,
                     [this](uint32_t current, uint32_t total, uint32_t pass, uint32_t passes, bool frames, bool end) {
                       // The two flags are stored as 0 or 1 so that a whole report compares as one
                       // array: current, total, pass, passes, frames, end. The closing report of
                       // three frames in a single pass is {3, 3, 1, 1, 1, 1}.
                       progress.push_back({current, total, pass, passes, frames ? 1u : 0u, end ? 1u : 0u});
                     });
    QObject::connect(h.worker, &DocumentModelWorker::snapshotSaved, &context,
                     [this](QString path) { snapshots.push_back(path); });
    QObject::connect(h.worker, &DocumentModelWorker::snapshotFailed, &context, [this] { ++snapshotFailures; });
  }

  // Writes a recording of the given size into a container, opens it and moves to frame 0, so each
  // test starts from a known frame. The path stays in document for tests that close and reopen it.
  // The result is false when the container could not be made or opened, or the worker did not
  // drain.
  bool OpenFrames(uint32_t count, uint16_t width = 8, uint16_t height = 6)
  {
    document = folder.Single(QStringLiteral("rec"), Frames(count, width, height));
    if (document.isEmpty() || !h.Open(document))
      return false;
    h.worker->JumpTo(0);
    return h.Drain();
  }

  // Fills in what the tests share and leaves the other fields at their defaults. The name carries
  // no extension: the export adds it by format, so "out" becomes out.png or out.avi.
  ExportSettings Settings(int32_t mode, int32_t format, const QString& name = QStringLiteral("out")) const
  {
    ExportSettings s;
    s.exportMode = mode;
    s.exportFormat = format;
    s.originalSize = true;
    s.outputDir = out.path();
    s.outputName = name;
    return s;
  }

  // Runs one export to its end. The count of results is taken before the request, so the wait ends
  // on this export's own result and not on an earlier one. The drain after it lets signals still
  // on their way arrive, so progress and snapshots can be read at once. On a timeout an empty,
  // failed result is returned instead of an old one.
  SDone Run(const ExportSettings& settings, int timeoutMs = 120000)
  {
    const std::size_t before = done.size();
    h.worker->Export(settings);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.size() > before; }, timeoutMs));
    EXPECT_TRUE(h.Drain());
    return done.size() > before ? done.back() : SDone{};
  }

  // Runs a body on the worker thread and waits for it.
  template <class F>
  void OnWorker(F&& body)
  {
    // The body may capture the caller's locals by reference, because the drain below waits until
    // it has run. When the drain fails, ASSERT_TRUE leaves this helper but not the test that
    // called it.
    h.worker->run(std::forward<F>(body));
    ASSERT_TRUE(h.Drain());
  }

  // Stops the running export once it reports the given progress, from the
  // worker's thread (so exactly there).
  void StopAt(uint32_t current)
  {
    // The direct connection runs the lambda inside the emit, before the worker goes on. Queued to
    // another thread, the stop could arrive some frames later and the number of files would vary.
    // The connection lasts as long as the worker, so a later export in the same test would be
    // stopped at the same number too.
    QObject::connect(
        h.worker, &DocumentModelWorker::exportProgress, h.worker,
        [worker = h.worker, current](uint32_t c, uint32_t, uint32_t, uint32_t, bool, bool end) {
          if (c == current && !end)
            worker->StopExport();
        },
        Qt::DirectConnection);
  }

  QString Out(const QString& name) const { return QDir(out.path()).filePath(name); }

  CContainerFolder folder;
  QTemporaryDir out;
  // Declared after both folders and therefore destroyed before them, so the harness is gone when
  // the directories with its files are removed.
  CWorkerHarness h;
  // Receiver of the connections made in SetUp. It is destroyed before the harness, and its end
  // drops the connections, so a late signal cannot reach the records.
  QObject context;
  QString document;
  std::vector<SDone> done;
  std::vector<std::array<uint32_t, 6>> progress;
  QStringList snapshots;
  int snapshotFailures = 0;
};

// ---- Pictures of the current frame ----

TEST_F(WorkerExport, CurrentImageInEveryPictureFormat)
{
  ASSERT_TRUE(OpenFrames(3));
  const std::pair<int32_t, const char*> formats[] = {{ExportSettings::FormatPng, "out.png"},
                                                     {ExportSettings::FormatJpeg, "out.jpg"},
                                                     {ExportSettings::FormatBmp, "out.bmp"},
                                                     {ExportSettings::FormatTiff, "out.tif"}};
  for (const auto& [format, name] : formats) {
    const SDone result = Run(Settings(ExportSettings::ModeCurrentImage, format));
    EXPECT_TRUE(result.ok) << name;
    // The message names the full path with the extension the export added, not the name from the
    // settings.
    EXPECT_EQ(result.message, QStringLiteral("Export is complete.\r\n") + Out(QString::fromLatin1(name)));
    auto file = CFileSystem::GetInstance()->OpenFile(W(Out(QString::fromLatin1(name))), kOpenReadExisting);
    ASSERT_TRUE(file) << name;
    TypedImageView picture;
    ASSERT_TRUE(ReadImage(*file, picture)) << name;
    // The size is the frame's own, 8 x 6, since Settings asks for the original size. Pixel values
    // are not compared, as JPEG does not keep them exactly.
    EXPECT_EQ(picture.width, 8u);
    EXPECT_EQ(picture.height, 6u);
    // ReadImage leaves the pixel buffer to the caller, to be released with free.
    std::free(picture.data);
  }
  EXPECT_TRUE(progress.empty()) << "the current image reports no progress";
  EXPECT_FALSE(h.worker->IsExporting());
}

TEST_F(WorkerExport, RadiometricJpegCarriesTheFrame)
{
  ASSERT_TRUE(OpenFrames(3, 64, 48));
  // A frame other than the first is chosen, so an export that took frame 0 by mistake would show
  // in the pixel compared at the end.
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  const std::size_t before = done.size();
  h.worker->ExportRadiometricJpeg(QUrl::fromLocalFile(Out(QStringLiteral("shot.jpg"))).toString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() > before; }, 60000));
  ASSERT_TRUE(done.back().ok) << done.back().message.toStdString();
  auto jpeg = CFileSystem::GetInstance()->OpenFile(W(Out(QStringLiteral("shot.jpg"))), kOpenReadExisting);
  ASSERT_TRUE(jpeg);
  CMemFile embedded;
  ASSERT_TRUE(ExtractJpegRecording(*jpeg, embedded));
  // The factory takes its file through a unique_ptr, so the extracted recording is copied into one
  // of its own.
  std::unique_ptr<IFile> holder = std::make_unique<CMemFile>(embedded);
  auto recording = file::CImagerFileFactory::GetInstance().Open(holder, 0);
  ASSERT_TRUE(recording);
  auto* stream = recording->GetStream(0);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetFrameCount(), 1u);
  std::vector<uint16_t> values(64 * 48);
  // A row takes 64 * 2 = 128 bytes, and the last field is the size of the whole buffer in bytes.
  TypedImageView view{EElementType::UInt16, values.data(), 64, 48, 1, 128, values.size() * 2};
  uint8_t preset = 0;
  reduce::CReduceObjectSet set;
  ASSERT_TRUE(stream->ReadFrame(view, 0, preset, set));
  // The embedded recording holds a single frame, so its frame 0 is frame 2 of the document.
  EXPECT_EQ(values[5], TestPixel(2, 5));
}

TEST_F(WorkerExport, ValueImagesReadBack)
{
  ASSERT_TRUE(OpenFrames(2));
  // Counts as they are, then scaled with the product held to 0-65535.
  ASSERT_TRUE(Run(Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatPngCounts, "counts")).ok);
  ExportSettings scaled = Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatPngScaled, "scaled");
  // With this factor a count of 1000 gives 100000, which must be held at 65535; cut to 16 bits it
  // would wrap to 34464.
  scaled.scaleFactor = 100.0f;
  ASSERT_TRUE(Run(scaled).ok);
  for (const auto& [name, factor] : {std::pair{"counts.png", 1u}, std::pair{"scaled.png", 100u}}) {
    auto file = CFileSystem::GetInstance()->OpenFile(W(Out(QString::fromLatin1(name))), kOpenReadExisting);
    ASSERT_TRUE(file);
    uint32_t w = 0, hgt = 0;
    ASSERT_TRUE(GetPng16Size(*file, w, hgt));
    ASSERT_EQ(w * hgt, 48u);
    // The reader hands back 16-bit words in the byte order of the file, so the loop below swaps
    // each one before comparing.
    std::vector<uint16_t> values(48);
    ASSERT_TRUE(ReadPng16(*file, values.data(), 48));
    for (std::size_t i = 0; i < 48; ++i) {
      // Stored most significant byte first.
      const uint16_t v = uint16_t((values[i] >> 8) | (values[i] << 8));
      // The product is formed in 32 bits before it is limited, so the expected value itself cannot
      // wrap.
      EXPECT_EQ(v, std::min<uint32_t>(TestPixel(0, i) * factor, 65535u)) << name << " " << i;
    }
  }
  ASSERT_TRUE(Run(Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatTiffFloat, "float")).ok);
  CMultiPageTiff tiff;
  auto file = CFileSystem::GetInstance()->OpenFile(W(Out(QStringLiteral("float.tif"))), kOpenReadExisting);
  ASSERT_TRUE(file && tiff.OpenRead(file));
  EXPECT_EQ(tiff.GetElementType(), EElementType::Flt32);
  std::vector<float> floats(48);
  // Float pages have rows of 8 * 4 = 32 bytes and take 32 * 6 = 192 bytes in all.
  ASSERT_TRUE(tiff.ReadPage(0, TypedImageView{EElementType::Flt32, floats.data(), 8, 6, 1, 32, 192}));
  EXPECT_EQ(floats[13], float(TestPixel(0, 13)));
}

TEST_F(WorkerExport, FrameCsvWithHeader)
{
  ASSERT_TRUE(OpenFrames(2, 3, 2));
  ExportSettings s = Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatCsv);
  ASSERT_TRUE(Run(s).ok);
  // The file ends with a line end, which would add an empty last entry; skipping empty parts
  // leaves one entry for each of the two rows.
  const QStringList bare = ReadText(Out(QStringLiteral("out.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(bare.size(), 2);
  EXPECT_EQ(bare[0].split(QLatin1Char(',')).size(), 3);
  EXPECT_EQ(bare[0].split(QLatin1Char(',')).front(), QStringLiteral("1.000000e+03"));
  s.includeHeader = true;
  ASSERT_TRUE(Run(s).ok);
  const QString text = ReadText(Out(QStringLiteral("out.csv")));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Filename = "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nUnits = ")));
  // The header counts frames from one, so the current frame 0 is written as 1.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nFrameNumber = 1\r\n")));
  // An empty line separates the header from the values. Comparing the end of the text also pins
  // the row order and the final line end.
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n1.000000e+03,1.001000e+03,1.002000e+03\r\n"
                                           "1.003000e+03,1.004000e+03,1.005000e+03\r\n")));
}

TEST_F(WorkerExport, StatisticsAndBitmasksBesideThePicture)
{
  ASSERT_TRUE(OpenFrames(1));
  // The ROI list is used by the worker, so it is changed on the worker's thread. The name holds
  // path separators and parent steps, which must not reach the file system as they are.
  OnWorker([w = h.worker] {
    auto roi = w->GetRois().AddRectRoi(reduce::SRoiBounds(1, 1, 4, 4));
    roi->name = "../up/../x";
  });
  ExportSettings s = Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatPng);
  s.exportStats = true;
  s.exportRoiBitmasks = true;
  ASSERT_TRUE(Run(s).ok);
  EXPECT_TRUE(QFileInfo(Out(QStringLiteral("out - Stats.txt"))).isFile());
  // The expected name is built with the library's own function for name parts, so this test asks
  // where the file lands, not which characters replace the separators.
  const QString mask = QString::fromStdString("out - " + reduce::MakeExportNamePart("../up/../x") + ".png");
  EXPECT_TRUE(QFileInfo(Out(mask)).isFile()) << mask.toStdString();
  // The picture, the statistics and one mask; an extra or missing file changes the count.
  EXPECT_EQ(FilesIn(out.path()).size(), 3) << FilesIn(out.path()).join(QLatin1Char(' ')).toStdString();
  // Taken literally, the steps up in the ROI's name would lead out of the output folder, so its
  // parent folder is searched for the mask as well.
  EXPECT_EQ(FilesIn(QFileInfo(out.path()).absolutePath()).filter(QStringLiteral("x.png")).size(), 0);
}

// ---- Frame loops ----

TEST_F(WorkerExport, MultipleImagesNamedByRecordingIndex)
{
  ASSERT_TRUE(OpenFrames(15));
  // Both bounds are inclusive: 10 to 12 exports three frames.
  h.worker->SetBounds(10, 12, true);
  ASSERT_TRUE(h.Drain());
  ExportSettings s = Settings(ExportSettings::ModeMultipleImages, ExportSettings::FormatBmp, "f");
  s.restrictToBounds = true;
  const SDone result = Run(s);
  EXPECT_TRUE(result.ok);
  // A loop writes many files, so the message gives a pattern with a star where the index goes.
  EXPECT_EQ(result.message, QStringLiteral("Export is complete.\r\n") + Out(QStringLiteral("f_*.bmp")));
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"f_10.bmp", "f_11.bmp", "f_12.bmp"}));
  ASSERT_FALSE(progress.empty());
  // Progress counts within the exported range, 0 to 3, while the file names above keep the index
  // in the recording, 10 to 12.
  EXPECT_EQ(progress.front(), (std::array<uint32_t, 6>{0, 3, 1, 1, 1, 0}));
  EXPECT_EQ(progress.back(), (std::array<uint32_t, 6>{3, 3, 1, 1, 1, 1}));
}

TEST_F(WorkerExport, OneFrameBetweenTheBounds)
{
  ASSERT_TRUE(OpenFrames(5));
  // Equal bounds are a valid range of one frame, not an empty one.
  h.worker->SetBounds(3, 3, true);
  ASSERT_TRUE(h.Drain());
  ExportSettings s = Settings(ExportSettings::ModeMultipleImages, ExportSettings::FormatPngCounts, "v");
  s.restrictToBounds = true;
  ASSERT_TRUE(Run(s).ok);
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"v_3.png"}));
  using P = std::array<uint32_t, 6>;
  // A loop reports once at its start, once for each frame with the frames finished before it, and
  // once at the end. With one frame the first two reports are equal, and the last has the end flag
  // set.
  EXPECT_EQ(progress, (std::vector<P>{{0, 1, 1, 1, 1, 0}, {0, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}}));
}

TEST_F(WorkerExport, UnrecognisedCombinationsWriteNothing)
{
  ASSERT_TRUE(OpenFrames(2));
  using M = std::pair<int32_t, int32_t>;
  // Each of the first three pairs joins a known mode with a known format that does not belong to
  // it; the last has a mode number that is not recognised. All of them must end with the same
  // message, before a file is created.
  for (const auto& [mode, format] : {M{ExportSettings::ModeMovie, ExportSettings::FormatJpeg},
                                     M{ExportSettings::ModeMultipleImages, ExportSettings::FormatAvi},
                                     M{ExportSettings::ModeCurrentImage, ExportSettings::FormatWebm},
                                     M{7, ExportSettings::FormatPng}}) {
    const SDone result = Run(Settings(mode, format));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Export aborted, unrecognized format.")) << mode << " " << format;
  }
  EXPECT_TRUE(FilesIn(out.path()).isEmpty());
}

TEST_F(WorkerExport, StoppedLoopKeepsTheFilesWrittenAndSaysSo)
{
  ASSERT_TRUE(OpenFrames(8));
  // The stop comes with the report for frame 2. That frame is still finished, and the loop ends
  // before the next one, which leaves three of the eight files.
  StopAt(2);
  const SDone result = Run(Settings(ExportSettings::ModeMultipleImages, ExportSettings::FormatPng, "s"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("Export aborted.\r\n") + Out(QStringLiteral("s_*.png")));
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"s_0.png", "s_1.png", "s_2.png"}));
  // The document shows its own frame again.
  EXPECT_EQ(h.relay.frames.back(), 0u);
}

TEST_F(WorkerExport, EachExportHasItsOwnStop)
{
  ASSERT_TRUE(OpenFrames(2));
  // The gate keeps the worker from starting until it is released, so both exports and the stop
  // between them are already requested when the first one begins.
  auto gate = h.Gate();
  h.worker->Export(Settings(ExportSettings::ModeMultipleImages, ExportSettings::FormatPng, "first"));
  h.worker->StopExport();
  h.worker->Export(Settings(ExportSettings::ModeMultipleImages, ExportSettings::FormatPng, "second"));
  // An export that still waits for its turn counts as exporting.
  EXPECT_TRUE(h.worker->IsExporting());
  gate->release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() >= 2; }, 60000));
  // The stop reaches the export requested before it, although that one had not started, and must
  // not carry over to the one requested after it.
  EXPECT_FALSE(done[0].ok);
  EXPECT_TRUE(done[0].message.startsWith(QStringLiteral("Export aborted.")));
  EXPECT_TRUE(done[1].ok) << done[1].message.toStdString();
  // The first export was stopped before its first frame, so not one of its files exists.
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"second_0.png", "second_1.png"}));
  // The state is read after a drain, since the second result alone does not say that the worker
  // has finished its bookkeeping.
  ASSERT_TRUE(h.Drain());
  EXPECT_FALSE(h.worker->IsExporting());
}

// ---- Movies ----

TEST_F(WorkerExport, MultiPageTiffs)
{
  ASSERT_TRUE(OpenFrames(4));
  for (const auto& [format, type] : {std::pair{ExportSettings::FormatTiff, EElementType::RGB24},
                                     std::pair{ExportSettings::FormatTiffCounts, EElementType::UInt16},
                                     std::pair{ExportSettings::FormatTiffFloat, EElementType::Flt32}}) {
    // The format number is part of the name, so each movie gets a file of its own.
    const SDone result = Run(Settings(ExportSettings::ModeMovie, format, QStringLiteral("m%1").arg(format)));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Export is complete.\r\nElapsed time: ")));
    CMultiPageTiff tiff;
    auto file = CFileSystem::GetInstance()->OpenFile(W(Out(QStringLiteral("m%1.tif").arg(format))), kOpenReadExisting);
    ASSERT_TRUE(file && tiff.OpenRead(file));
    EXPECT_EQ(tiff.GetPageCount(), 4u);
    // The element type tells the formats apart: the plain movie stores rendered colour, the other
    // two the values themselves.
    EXPECT_EQ(tiff.GetElementType(), type);
    if (type == EElementType::UInt16) {
      std::vector<uint16_t> page(48);
      // A 16-bit page has rows of 8 * 2 = 16 bytes, 96 in all. Page 3 must hold frame 3, which
      // also shows that the pages follow the order of the frames.
      ASSERT_TRUE(tiff.ReadPage(3, TypedImageView{type, page.data(), 8, 6, 1, 16, 96}));
      EXPECT_EQ(page[9], TestPixel(3, 9));
    }
  }
}

TEST_F(WorkerExport, AviWithItsIndexes)
{
  ASSERT_TRUE(OpenFrames(5, 16, 8));
  ExportSettings s = Settings(ExportSettings::ModeMovie, ExportSettings::FormatAvi, "movie");
  s.exportFrameRate = 25.0f;
  ASSERT_TRUE(Run(s).ok);
  // The reader gets the size, rate and segment limit it should find. Under the writer's regular
  // limit, five small frames fit in one segment.
  const ir::test::SAvi avi =
      ir::test::CheckAvi(ReadAll(Out(QStringLiteral("movie.avi"))), 16, 8, 25.0f, ir::CAviWriter::kSegmentLimit);
  EXPECT_EQ(avi.frames.size(), 5u);
  EXPECT_EQ(avi.segments, 1u);
  EXPECT_EQ(progress.back(), (std::array<uint32_t, 6>{5, 5, 1, 1, 1, 1}));

  // Under a small segment limit the movie continues in AVIX segments.
  const uint64_t limit = 2048;
  h.worker->SetAviSegmentLimit(limit);
  ASSERT_TRUE(Run(s).ok);
  // The same file name was written again, but the first movie had already been read into memory,
  // so both can be compared.
  const ir::test::SAvi segmented = ir::test::CheckAvi(ReadAll(Out(QStringLiteral("movie.avi"))), 16, 8, 25.0f, limit);
  EXPECT_EQ(segmented.frames.size(), 5u);
  EXPECT_GT(segmented.segments, 1u);
  // Splitting into segments may change the layout of the file but not the frames found in it.
  EXPECT_EQ(segmented.frames, avi.frames);
}

TEST_F(WorkerExport, StoppedAviIsAShorterWholeMovie)
{
  ASSERT_TRUE(OpenFrames(6));
  // As in the loop of pictures, the frame reported when the stop comes is still written, so the
  // movie ends with frames 0, 1 and 2.
  StopAt(2);
  const SDone result = Run(Settings(ExportSettings::ModeMovie, ExportSettings::FormatAvi, "cut"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("Export aborted.\r\n") + Out(QStringLiteral("cut.avi")));
  // Settings does not set a rate, so the default of 30 is expected. A stopped movie has to pass
  // the same reader as a complete one, so its headers and indexes must match the shorter length.
  const ir::test::SAvi avi =
      ir::test::CheckAvi(ReadAll(Out(QStringLiteral("cut.avi"))), 8, 6, 30.0f, ir::CAviWriter::kSegmentLimit);
  EXPECT_EQ(avi.frames.size(), 3u);
  // A stop keeps the movie under its own name, unlike a failure, which removes it.
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"cut.avi"}));
}

TEST_F(WorkerExport, FailedMovieLeavesNoFile)
{
  ASSERT_TRUE(OpenFrames(3));
  // A frame larger than a segment is refused before anything is written.
  h.worker->SetAviSegmentLimit(200);
  const SDone result = Run(Settings(ExportSettings::ModeMovie, ExportSettings::FormatAvi, "none"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("Export failed.\r\n") + Out(QStringLiteral("none.avi")));
  EXPECT_TRUE(FilesIn(out.path()).isEmpty());
  ExportSettings rate = Settings(ExportSettings::ModeMovie, ExportSettings::FormatAvi, "rate");
  rate.exportFrameRate = 0.0f;
  // The regular limit is put back, because the worker keeps the small one for later exports and
  // the failure below would no longer be due to the rate.
  h.worker->SetAviSegmentLimit(ir::CAviWriter::kSegmentLimit);
  EXPECT_FALSE(Run(rate).ok);
  EXPECT_TRUE(FilesIn(out.path()).isEmpty());
}

class WorkerEncoders : public WorkerExport
{
protected:
  void SetUp() override
  {
    WorkerExport::SetUp();
    ir::SEncoderSetup setup;
    setup.folders = {tools.path()};
    setup.searchPath = false;
    setup.finishTimeoutMs = 20000;
    h.worker->SetEncoderSetup(setup);
  }
  QTemporaryDir tools;
  // Declared after the folder because it is built from the folder's path.
  CFakeEncoders fakes{tools.path()};
};

TEST_F(WorkerEncoders, WebmFeedsI420FramesInTheOutputFolder)
{
  // Both sizes are odd. I420 halves the colour planes in each direction, so the frames are widened
  // to 6 x 4 before they are sent.
  ASSERT_TRUE(OpenFrames(3, 5, 3));
  ExportSettings s = Settings(ExportSettings::ModeMovie, ExportSettings::FormatWebm, "clip");
  s.exportQuality = 84.0f;
  s.exportFrameRate = 29.97f;
  const SDone result = Run(s);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const QStringList args = fakes.Arguments("vpxenc");
  ASSERT_GE(args.size(), 17);
  EXPECT_TRUE(QFileInfo(args[1]).isAbsolute());
  EXPECT_EQ(args.mid(2, 4), (QStringList{"-w", "6", "-h", "4"}));
  EXPECT_TRUE(args.contains(QStringLiteral("--cq-level=10")));
  // The rate is passed as a fraction in tenths and cut, not rounded: 29.97 becomes 299/10, where
  // rounding would give 300/10.
  EXPECT_TRUE(args.contains(QStringLiteral("--fps=299/10")));
  // One I420 frame takes 6 * 4 * 3 / 2 = 36 bytes, so three frames make 108. A frame cut short or
  // sent twice changes the sum.
  EXPECT_EQ(fakes.Value("vpxenc", "bytes"), QString::number(3 * 6 * 4 * 3 / 2));
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QFileInfo(fakes.Value("vpxenc", "cwd")).canonicalFilePath(), QFileInfo(out.path()).canonicalFilePath());
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"clip.webm"}));
}

// The statistics the first of two passes leaves for the second lie in a
// scratch folder with a name of the moment, gone once the export ends,
// whether it succeeded or failed; a file of the user's that has the name of
// the movie's statistics keeps its content.
TEST_F(WorkerEncoders, TwoPassesKeepTheirStatisticsInAScratchFolderAndLeaveTheUsersFiles)
{
  ASSERT_TRUE(OpenFrames(2));
  const struct
  {
    int32_t format;
    const char* tool;
    const char* mode;
    const char* movie;
  } cases[] = {{ExportSettings::FormatWebm, "vpxenc", "ok", "two.webm"},
               {ExportSettings::FormatMp4, "x264", "ok", "two.mp4"},
               {ExportSettings::FormatWebm, "vpxenc", "fail", "two.webm"},
               {ExportSettings::FormatMp4, "x264", "fail", "two.mp4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.mode);
    const QString movie = QString::fromLatin1(c.movie);
    // The names that statistics kept beside the movie would take. The user's files sit exactly
    // there, so writing statistics into the output folder would overwrite them.
    const QStringList users{movie + QStringLiteral(".stats"), movie + QStringLiteral(".stats.mbtree")};
    for (const QString& name : users) {
      QFile own(Out(name));
      ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
      // Each file holds its own name, so two files exchanged for each other would be noticed too.
      own.write("the user's own " + name.toUtf8());
    }
    fakes.SetMode(QString::fromLatin1(c.tool), QString::fromLatin1(c.mode));
    ExportSettings s = Settings(ExportSettings::ModeMovie, c.format, "two");
    s.twoPass = true;
    const bool succeeds = QLatin1String(c.mode) == QLatin1String("ok");
    EXPECT_EQ(Run(s).ok, succeeds);
    fakes.SetMode(QString::fromLatin1(c.tool), QStringLiteral("ok"));

    // The last pass the tool ran was given the statistics of the first.
    const QStringList args = fakes.Arguments(QString::fromLatin1(c.tool));
    // Finds the value of an option written either as --name=value or as two arguments. Requiring
    // the equals sign keeps --pass from matching an argument such as --passes=2. An option that is
    // missing gives an empty string.
    const auto value = [&args](const char* option) {
      const QString name = QString::fromLatin1(option);
      for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(name + QLatin1Char('=')))
          return args[i].mid(name.size() + 1);
        if (args[i] == name && i + 1 < args.size())
          return args[i + 1];
      }
      return QString();
    };
    const QString stats = value(c.format == ExportSettings::FormatWebm ? "--fpf" : "--stats");
    ASSERT_FALSE(stats.isEmpty()) << args.join(' ').toStdString();
    // A failing tool ends the export in its first pass, so the last call on record is then pass 1.
    EXPECT_EQ(value("--pass"), succeeds ? QStringLiteral("2") : QStringLiteral("1"));
    const QFileInfo statsFile(stats);
    EXPECT_TRUE(statsFile.isAbsolute());
    EXPECT_NE(QFileInfo(statsFile.absolutePath()).canonicalFilePath().toStdString(),
              QFileInfo(out.path()).canonicalFilePath().toStdString());
    EXPECT_FALSE(statsFile.exists());
    EXPECT_FALSE(QFileInfo::exists(statsFile.absolutePath())) << "the scratch folder is left: "
                                                              << statsFile.absolutePath().toStdString();
    for (const QString& name : users)
      EXPECT_EQ(ReadText(Out(name)).toStdString(), "the user's own " + name.toStdString());
    // The user's two files are there after each run; the movie joins them only when the export
    // succeeded.
    QStringList expected = users;
    if (succeeds)
      expected << movie;
    expected.sort();
    EXPECT_EQ(FilesIn(out.path()).join(' ').toStdString(), expected.join(' ').toStdString());
    if (succeeds && c.format == ExportSettings::FormatWebm) {
      // The closing report is frame 2 of 2 in pass 2 of 2.
      EXPECT_EQ(progress.back(), (std::array<uint32_t, 6>{2, 2, 2, 2, 1, 1}));
    }
    // Two cases write the same movie name, so both the folder and the recorded calls are emptied;
    // otherwise a later case could pass on what an earlier one left.
    for (const QString& name : FilesIn(out.path()))
      QFile::remove(Out(name));
    fakes.ClearLogs();
  }
}

TEST_F(WorkerEncoders, H264ThroughMatroskaIntoMp4)
{
  ASSERT_TRUE(OpenFrames(2));
  ExportSettings s = Settings(ExportSettings::ModeMovie, ExportSettings::FormatMp4, "h");
  s.exportQuality = 50.0f;
  ASSERT_TRUE(Run(s).ok);
  const QStringList x264 = fakes.Arguments("x264");
  // Quality 50 reaches x264 as 19.5, so the fraction must survive the conversion to text.
  EXPECT_TRUE(x264.contains(QStringLiteral("19.5")));
  EXPECT_EQ(x264.mid(x264.size() - 3), (QStringList{"-", "--stdin", "raw"}));
  const QStringList ffmpeg = fakes.Arguments("ffmpeg");
  ASSERT_FALSE(ffmpeg.isEmpty());
  EXPECT_TRUE(ffmpeg.last().endsWith(QStringLiteral(".mp4")));
  // Two tools take part here, and the file one leaves for the other must be gone: only the
  // finished movie remains.
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"h.mp4"}));
}

TEST_F(WorkerEncoders, EncoderFailuresLeaveNoFile)
{
  // Frames larger than a pipe's buffer: an encoder that stopped reading
  // cannot take a whole one.
  ASSERT_TRUE(OpenFrames(3, 320, 240));
  // An I420 frame of this size is 320 * 240 * 3 / 2 = 115200 bytes, while a Linux pipe holds 65536
  // by default. A write to a tool that does not read would therefore block, and the export still
  // has to end with a failure in each mode.
  for (const char* mode : {"fail", "early", "hang"}) {
    fakes.SetMode("vpxenc", QString::fromLatin1(mode));
    ir::SEncoderSetup setup;
    setup.folders = {tools.path()};
    setup.searchPath = false;
    // Much shorter than the fixture's 20 seconds, so a tool that does not finish is given up after
    // half a second.
    setup.finishTimeoutMs = 500;
    h.worker->SetEncoderSetup(setup);
    const SDone result = Run(Settings(ExportSettings::ModeMovie, ExportSettings::FormatWebm, "bad"));
    EXPECT_FALSE(result.ok) << mode;
    EXPECT_EQ(result.message, QStringLiteral("Export failed.\r\n") + Out(QStringLiteral("bad.webm"))) << mode;
    EXPECT_TRUE(FilesIn(out.path()).isEmpty()) << mode << ": " << FilesIn(out.path()).join(' ').toStdString();
  }
  // No encoder at all.
  h.worker->SetEncoderSetup(ir::SEncoderSetup{{out.path()}, false});
  // The search is now limited to the output folder, which is empty at this point, so no encoder
  // can be found.
  EXPECT_FALSE(Run(Settings(ExportSettings::ModeMovie, ExportSettings::FormatMp4, "none")).ok);
  EXPECT_TRUE(FilesIn(out.path()).isEmpty());
}

// A movie that fails at any of its tools leaves the movie it would have
// replaced as it was, and neither the stream nor the movie it was writing.
TEST_F(WorkerEncoders, AFailedMovieLeavesTheOldOneAndNoTemporaryFile)
{
  ASSERT_TRUE(OpenFrames(2));
  // The MP4 export is tried twice: once failing in x264, once in ffmpeg after x264 has done its
  // part. In the second case there is already an intermediate stream to clean up.
  const struct
  {
    int32_t format;
    const char* tool;
    const char* name;
  } cases[] = {{ExportSettings::FormatWebm, "vpxenc", "old.webm"},
               {ExportSettings::FormatMp4, "x264", "old.mp4"},
               {ExportSettings::FormatMp4, "ffmpeg", "old.mp4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    QFile old(Out(QString::fromLatin1(c.name)));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write("the old movie");
    // Closing flushes the text to disk before the export runs; the comparison below relies on it.
    old.close();
    fakes.SetMode(QString::fromLatin1(c.tool), QStringLiteral("fail"));
    EXPECT_FALSE(Run(Settings(ExportSettings::ModeMovie, c.format, "old")).ok);
    fakes.SetMode(QString::fromLatin1(c.tool), QStringLiteral("ok"));
    // A call on record shows that the export got as far as this tool, so the failure is the one
    // meant and not an earlier refusal.
    EXPECT_FALSE(fakes.Arguments(QString::fromLatin1(c.tool)).isEmpty()) << "the failing tool ran";
    EXPECT_EQ(ReadText(Out(QString::fromLatin1(c.name))), QStringLiteral("the old movie"));
    EXPECT_EQ(FilesIn(out.path()), QStringList{QString::fromLatin1(c.name)});
    QFile::remove(Out(QString::fromLatin1(c.name)));
    fakes.ClearLogs();
  }
}

// Rates and factors the writers cannot use are refused before a frame is
// written or an encoder started, however the request was filled.
TEST_F(WorkerEncoders, UnusableRatesAndFactorsFailWithoutAFile)
{
  ASSERT_TRUE(OpenFrames(2));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const int32_t format : {ExportSettings::FormatWebm, ExportSettings::FormatMp4, ExportSettings::FormatAvi}) {
    // NaN compares false with every number, so a plain test for rate <= 0 would let it pass. The
    // last two values are finite and positive but lie outside the range accepted.
    for (const float rate : {nan, inf, -inf, 0.0f, -30.0f, 0.001f, 1001.0f}) {
      ExportSettings s = Settings(ExportSettings::ModeMovie, format, "rate");
      s.exportFrameRate = rate;
      const SDone result = Run(s);
      EXPECT_FALSE(result.ok) << format << " " << rate;
      EXPECT_TRUE(result.message.startsWith(QStringLiteral("Export failed.\r\n"))) << result.message.toStdString();
      EXPECT_TRUE(FilesIn(out.path()).isEmpty()) << format << " " << rate;
    }
  }
  // Asked after all the rates were tried, so one encoder started by any of them would show here.
  EXPECT_TRUE(fakes.Arguments("vpxenc").isEmpty()) << "no encoder started";
  EXPECT_TRUE(fakes.Arguments("x264").isEmpty());
  for (const int32_t format : {ExportSettings::FormatPngScaled, ExportSettings::FormatTiffScaled}) {
    // The factors are tried in the picture and the TIFF format that use them, again with NaN, both
    // infinities, zero and a negative value.
    for (const float factor : {nan, inf, -inf, 0.0f, -2.0f}) {
      ExportSettings s = Settings(ExportSettings::ModeCurrentImage, format, "scaled");
      s.scaleFactor = factor;
      EXPECT_FALSE(Run(s).ok) << format << " " << factor;
      EXPECT_TRUE(FilesIn(out.path()).isEmpty()) << format << " " << factor;
    }
  }
}

// With the real encoders when they are installed: 30 frames of 641 x 481.
class WorkerRealEncoders : public WorkerExport
{
protected:
  // Gives an empty string when the program is not on the search path, which the tests take as the
  // reason to skip.
  static QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }
  // Runs a program and returns its trimmed output. A program that does not start, takes over two
  // minutes or exits with an error gives an empty string, so a comparison with expected output
  // fails. This name hides the fixture's Run for exports, which the tests below must call as
  // WorkerExport::Run.
  static QString Run(const QString& program, const QStringList& args)
  {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
      return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
};

TEST_F(WorkerRealEncoders, WebmDecodesToThirtyFrames)
{
  if (Tool("vpxenc").isEmpty() || Tool("vpxdec").isEmpty())
    GTEST_SKIP() << "vpxenc and vpxdec are not installed";
  ASSERT_TRUE(OpenFrames(30, 641, 481));
  // Both ways of encoding write the same file name, so the second run also replaces an existing
  // movie.
  for (bool twoPass : {false, true}) {
    ExportSettings s = Settings(ExportSettings::ModeMovie, ExportSettings::FormatWebm, "real");
    s.exportFrameRate = 29.97f;
    s.exportQuality = 84.0f;
    s.twoPass = twoPass;
    const SDone result = WorkerExport::Run(s, 600000);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const auto bytes = ReadAll(Out(QStringLiteral("real.webm")));
    ASSERT_GE(bytes.size(), 4u);
    // The signature that opens an EBML file, the container format WebM is built on.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x1A, 0x45, 0xDF, 0xA3}));
    const QString decoded = Out(QStringLiteral("decoded.yuv"));
    Run(Tool("vpxdec"), {"--i420", "-o", decoded, Out(QStringLiteral("real.webm"))});
    // The odd size is widened to 642 x 482, which makes 642 * 482 * 3 / 2 = 464166 bytes a frame.
    // The decoded size thus proves the number of frames. Starting from qint64 keeps the product in
    // 64 bits.
    EXPECT_EQ(QFileInfo(decoded).size(), qint64(30) * 642 * 482 * 3 / 2);
    // The decoded frames were written into the output folder and have to go before its files are
    // listed.
    QFile::remove(decoded);
    EXPECT_EQ(FilesIn(out.path()), (QStringList{"real.webm"}));
  }
}

TEST_F(WorkerRealEncoders, Mp4HasThirtyFrames)
{
  if (Tool("x264").isEmpty() || Tool("ffmpeg").isEmpty() || Tool("ffprobe").isEmpty())
    GTEST_SKIP() << "x264, ffmpeg and ffprobe are not installed";
  ASSERT_TRUE(OpenFrames(30, 641, 481));
  ExportSettings s = Settings(ExportSettings::ModeMovie, ExportSettings::FormatMp4, "real");
  s.exportQuality = 50.0f;
  const SDone result = WorkerExport::Run(s, 600000);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  const auto bytes = ReadAll(Out(QStringLiteral("real.mp4")));
  ASSERT_GE(bytes.size(), 8u);
  // An MP4 file starts with a box: four bytes of size, then the type ftyp.
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp");
  // With -count_frames ffprobe decodes the stream and counts what it gets, instead of repeating a
  // number from the file's header. The size shows the same widening to even numbers.
  EXPECT_EQ(Run(Tool("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                  "stream=nb_read_frames,width,height", "-of", "csv=p=0", Out(QStringLiteral("real.mp4"))}),
            QStringLiteral("642,482,30"));
  EXPECT_EQ(FilesIn(out.path()), (QStringList{"real.mp4"}));
}

// ---- The player package ----

TEST_F(WorkerExport, PlayerPackageOpensAsADocument)
{
  ASSERT_TRUE(OpenFrames(3));
  const SDone result = Run(Settings(ExportSettings::ModePlayerPackage, ExportSettings::FormatPng, "pack"));
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(result.message.endsWith(Out(QStringLiteral("pack.obx"))));
  COBXFileSystem package;
  ASSERT_TRUE(package.Open(CFileSystem::GetInstance(), W(Out(QStringLiteral("pack.obx")))));
  // The header text names the recording inside the package, and the next line makes sure that a
  // file of that name is there.
  EXPECT_EQ(package.GetHeaderText(), "rec.ats");
  EXPECT_TRUE(package.IsFile(L"/rec.ats"));
  package.Close();
  // The fifth value is 0: a package is not counted in frames, and its progress is a single step.
  EXPECT_EQ(progress.back(), (std::array<uint32_t, 6>{1, 1, 1, 1, 0, 1}));
  // A second worker opens the package while the first still has the source document open.
  CWorkerHarness other;
  EXPECT_TRUE(other.Open(Out(QStringLiteral("pack.obx"))));
}

// The package and a snapshot carry the settings as they are now, not as
// last saved; the document's own text and dirty state are kept.
TEST_F(WorkerExport, PackageAndSnapshotCarryTheCurrentSettings)
{
  ASSERT_TRUE(OpenFrames(3));
  // Changed but not saved, so the container of the document still holds the old setting. The
  // package and the snapshot must take theirs from the running state.
  h.worker->setShowSaturationColors(false);
  ASSERT_TRUE(h.Drain());
  const std::string before = h.Settings();
  // Connected after the change above and its drain, so a signal recorded here can come only from
  // the exports.
  std::vector<bool> dirty;
  QObject::connect(h.worker, &DocumentModelWorker::workspaceDirtyChanged, &context,
                   [&dirty](bool d) { dirty.push_back(d); });
  ASSERT_TRUE(Run(Settings(ExportSettings::ModePlayerPackage, ExportSettings::FormatPng, "pack")).ok);
  const std::string packed = CContainerFolder::Trailer(Out(QStringLiteral("pack.obx")));
  // The stored text is looked at first; opening the package then shows that the setting is also
  // applied.
  EXPECT_NE(packed.find("showSaturationColors=\"false\""), std::string::npos) << packed;
  CWorkerHarness other;
  ASSERT_TRUE(other.Open(Out(QStringLiteral("pack.obx"))));
  EXPECT_FALSE(other.OnWorker([w = other.worker] { return w->GetPipeline().GetShowSaturationColors(); }));

  const QString snapshot = Out(QStringLiteral("snaps/one"));
  h.worker->Snapshot(snapshot);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(snapshots, QStringList{snapshot});
  // The writer chooses the extension of a snapshot, so the file is found by listing its folder.
  const QStringList written = FilesIn(Out(QStringLiteral("snaps")));
  ASSERT_EQ(written.size(), 1);
  auto recording = file::CImagerFileFactory::GetInstance().Open(
      CFileSystem::GetInstance(), W(Out(QStringLiteral("snaps/") + written[0])), 0);
  ASSERT_TRUE(recording);
  reduce::CReduceObjectSet set;
  ASSERT_TRUE(recording->FillReduceObjects(set));
  const auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
  ASSERT_TRUE(workspace);
  EXPECT_NE(workspace->text.find("showSaturationColors=\"false\""), std::string::npos);

  EXPECT_TRUE(dirty.empty()) << "an export's own rebuild does not change the dirty state";
  // The change is still unsaved in the document itself: writing it into other files must not count
  // as a save.
  EXPECT_TRUE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); }));
  EXPECT_EQ(h.OnWorker([w = h.worker] { return w->GetWorkspaceSettingsText(); }), before);
}

// ---- ROI CSV ----

TEST_F(WorkerExport, RoiCsvOfTheActiveRoi)
{
  ASSERT_TRUE(OpenFrames(2));
  OnWorker([w = h.worker] {
    auto& rois = w->GetRois();
    // The export writes the active ROI, so adding the rectangle is not enough; it must be made
    // active too.
    rois.SetActiveRoi(rois.AddRectRoi(reduce::SRoiBounds(2, 1, 5, 3)));
  });
  // Makes one ROI export and waits for its own result, as Run does for the others. The underscore
  // is needed because export is a reserved word in C++.
  const auto export_ = [&](const QString& name, bool header) {
    const std::size_t before = done.size();
    h.worker->ExportRoiCSV(QUrl::fromLocalFile(Out(name)).toString(), header);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.size() > before; }, 30000));
    return done.back();
  };
  SDone result = export_(QStringLiteral("roi"), false);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("ROI CSV Export is complete.\r\n") + Out(QStringLiteral("roi.csv")));
  EXPECT_EQ(ReadText(Out(QStringLiteral("roi.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2);
  // The extension is compared with its case: "roi.CSV" does not count as ending in .csv and gets
  // it added, while "roi.csv" further down is used as it stands.
  ASSERT_TRUE(export_(QStringLiteral("roi.CSV"), true).ok);
  EXPECT_TRUE(ReadText(Out(QStringLiteral("roi.CSV.csv"))).startsWith(QStringLiteral("Filename = ")));

  // A read-only file stays as it was.
  QFile::setPermissions(Out(QStringLiteral("roi.csv")), QFileDevice::ReadOwner);
  const QString before = ReadText(Out(QStringLiteral("roi.csv")));
  // An account with full rights can write in spite of the permissions, so the refusal is expected
  // only where the system really denies the access.
  if (::access(QFile::encodeName(Out(QStringLiteral("roi.csv"))).constData(), W_OK) != 0) {
    result = export_(QStringLiteral("roi.csv"), true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("ROI CSV Export aborted.\r\nSpecified path+file is not writeable.\r\n") +
                                  Out(QStringLiteral("roi.csv")));
    EXPECT_EQ(ReadText(Out(QStringLiteral("roi.csv"))), before);
  }
  // Missing folders are not created for a ROI export, unlike for a snapshot.
  result = export_(QStringLiteral("missing/folder/x"), false);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.startsWith(
      QStringLiteral("ROI CSV Export aborted.\r\nSpecified path+file could not be created.\r\n")));
  EXPECT_FALSE(h.worker->IsExporting());
}

// ---- Snapshots ----

TEST_F(WorkerExport, SnapshotIsARecordingOfTheFrame)
{
  ASSERT_TRUE(OpenFrames(4));
  // No drain is needed here: the worker takes its requests in order, so the snapshot sees frame 2.
  h.worker->JumpTo(2);
  const QString path = Out(QStringLiteral("snaps/one"));
  h.worker->Snapshot(path);
  ASSERT_TRUE(h.Drain());
  // The signal repeats the path that was asked for, without the extension of the file written. The
  // folder snaps did not exist before, so the snapshot has to create it.
  ASSERT_EQ(snapshots, QStringList{path});
  const QStringList written = FilesIn(Out(QStringLiteral("snaps")));
  ASSERT_EQ(written.size(), 1);
  auto recording = file::CImagerFileFactory::GetInstance().Open(
      CFileSystem::GetInstance(), W(Out(QStringLiteral("snaps/") + written[0])), 0);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->GetStream(0)->GetFrameCount(), 1u);

  // Folders cannot be made below /proc on Linux, so this snapshot has nowhere to go and must be
  // answered by the failure signal.
  h.worker->Snapshot(QStringLiteral("/proc/no/such/place"));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(snapshotFailures, 1);
}

TEST_F(WorkerExport, ExportMadeAsSnapshotIsAnnounced)
{
  ASSERT_TRUE(OpenFrames(1));
  ExportSettings s = Settings(ExportSettings::ModeCurrentImage, ExportSettings::FormatPng, "snap");
  s.notifySnapshotSaved = true;
  ASSERT_TRUE(Run(s).ok);
  // Here the announced path is the finished file with its extension, while a direct snapshot
  // announces the path it was given.
  EXPECT_EQ(snapshots, QStringList{Out(QStringLiteral("snap.png"))});
}

// ---- Extraction ----

TEST_F(WorkerExport, ExtractReportsThatItIsNotAvailable)
{
  ASSERT_TRUE(OpenFrames(2));
  h.worker->Extract(QUrl::fromLocalFile(Out(QStringLiteral("x"))).toString(), 0, -1, 0, 1, {});
  ASSERT_TRUE(h.Drain());
  // Even a request that cannot be carried out must be answered by one result, or the caller would
  // wait for it forever.
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].ok);
  EXPECT_TRUE(done[0].message.startsWith(QStringLiteral("Export failed.\r\n")));
  EXPECT_TRUE(done[0].message.endsWith(Out(QStringLiteral("x"))));
  EXPECT_TRUE(FilesIn(out.path()).isEmpty());

  std::wstring extension;
  OnWorker([&, w = h.worker] {
    // The reduce objects are shared between threads, so they are read under their lock. The
    // factory derives from them the extension a writer would give the file.
    std::shared_lock lock(w->GetReduceObjectsLock());
    file::CImagerFileFactory::GetInstance().GetWriterExtension(extension, w->GetReduceObjects(),
                                                               file::CreateConversion, nullptr);
  });
  ASSERT_FALSE(extension.empty());
  const QString base = Out(QStringLiteral("taken"));
  EXPECT_FALSE(h.worker->CheckIfOutputExists(QUrl::fromLocalFile(base).toString()));
  // The question is asked without an extension, so the worker must add the same one the factory
  // gave before it looks for the file.
  QFile file(base + QString::fromStdString(ToNarrow(extension)));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(h.worker->CheckIfOutputExists(QUrl::fromLocalFile(base).toString()));
}

// ---- Reduce objects stored into the container ----

// A field of view to store into the container.
std::shared_ptr<reduce::CFOVReduceObject> StoredFov()
{
  // The factory returns the general type, so the object is cast to the one asked for. Both angles
  // are powers of two and have an exact binary form, so they can be compared exactly after being
  // stored.
  auto fov = std::dynamic_pointer_cast<reduce::CFOVReduceObject>(
      reduce::CReduceObjectFactory::GetInstance().Create(reduce::CFOVReduceObject::ClassTypeId));
  fov->valid = true;
  fov->ihfov = 0.25;
  fov->ivfov = 0.125;
  return fov;
}

TEST_F(WorkerExport, StoredObjectsComeBackAtTheNextOpen)
{
  ASSERT_TRUE(OpenFrames(2));
  const auto fov = StoredFov();
  bool saved = false;
  OnWorker([&, w = h.worker] {
    // The second save meets an object that is already stored and must succeed as well.
    saved = w->SaveReduceObject(fov) && w->SaveReduceObject(fov);
  });
  EXPECT_TRUE(saved);
  // Closing first makes the next open read the container again, so what is found afterwards comes
  // from the file and not from memory.
  const auto reopen = [&] {
    h.worker->Close();
    return h.Open(document);
  };
  ASSERT_TRUE(reopen());
  double ihfov = 0.0;
  OnWorker([&, w = h.worker] {
    if (auto stored = w->GetReduceObjects().GetTyped<reduce::CFOVReduceObject>(0, -1, false))
      ihfov = stored->ihfov;
  });
  EXPECT_DOUBLE_EQ(ihfov, 0.25);

  bool removed = false;
  OnWorker([&, w = h.worker] {
    // Removing an object that is already gone counts as success, so the second call must also
    // return true.
    removed = w->RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1) &&
              w->RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1);
  });
  EXPECT_TRUE(removed);
  ASSERT_TRUE(reopen());
  ihfov = -1.0;
  OnWorker([&, w = h.worker] {
    if (auto own = w->GetReduceObjects().FindTyped<reduce::CFOVReduceObject>(0, -1))
      ihfov = own->ihfov;
  });
  EXPECT_NE(ihfov, 0.25) << "the recording's own field of view is back";
  // The trailer is read straight from the container, past the worker, to see how the removal was
  // stored.
  COBXFileSystem container;
  ASSERT_TRUE(container.Open(CFileSystem::GetInstance(), W(document)));
  auto trailer = container.OpenTrailer();
  std::string text(trailer->GetSize(), '\0');
  trailer->Read(text.data(), uint32_t(text.size()));
  EXPECT_EQ(text.find("updatedReduceObjects"), std::string::npos);
  // The stored object is dropped from the text and the removal itself is noted there, so that it
  // still holds at the next open.
  EXPECT_NE(text.find("<removedReduceObject "), std::string::npos);
}

// Saving the display settings keeps the objects stored into the container.
TEST_F(WorkerExport, ASettingsSaveKeepsTheStoredObjects)
{
  ASSERT_TRUE(OpenFrames(2));
  const auto fov = StoredFov();
  bool saved = false;
  OnWorker([&, w = h.worker] { saved = w->SaveReduceObject(fov); });
  ASSERT_TRUE(saved);
  h.worker->setShowSaturationColors(false);
  // The change and the save are requests to the same worker and run in this order, so the save
  // includes the new setting.
  h.worker->SaveWorkspace();
  ASSERT_TRUE(h.Drain());
  // Saving writes the settings text anew, and the objects stored earlier must be carried over into
  // it.
  EXPECT_NE(CContainerFolder::Trailer(document).find("updatedReduceObjects"), std::string::npos);
  h.worker->Close();
  ASSERT_TRUE(h.Open(document));
  double ihfov = 0.0;
  OnWorker([&, w = h.worker] {
    if (auto stored = w->GetReduceObjects().GetTyped<reduce::CFOVReduceObject>(0, -1, false))
      ihfov = stored->ihfov;
  });
  EXPECT_DOUBLE_EQ(ihfov, 0.25);
  // The reopened document must show both: the object stored before the save and the setting
  // changed by it.
  EXPECT_FALSE(h.OnWorker([w = h.worker] { return w->GetPipeline().GetShowSaturationColors(); }));
  // The stored text and the rebuilt one agree: the document is clean.
  h.Settings();
  EXPECT_FALSE(h.OnWorker([w = h.worker] { return w->IsWorkspaceDirty(); }));
}

} // namespace
} // namespace qor::test
