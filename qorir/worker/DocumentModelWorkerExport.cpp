// Exports, snapshots and the reduce objects stored into the container.
//
// An export runs as one request on the worker thread: the current picture,
// one file per frame, a movie (the program's own AVI, or WebM and H.264
// through the external encoders) or the player package. Every file is
// written under a temporary name in its folder and put in place when it is
// complete; a failed export leaves no half file, a stopped one completes
// what it wrote and says so. Each export carries its own stop token.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/pictures/MultiPageTiff.h"
#include "core/file/pictures/PictureExport.h"
#include "core/file/pictures/RadiometricJpeg.h"
#include "core/io/FileSystem.h"
#include "core/io/LentFile.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiExport.h"
#include "core/roi/RoiList.h"
#include "qorir/document/FrameTimeText.h"
#include "qorir/document/RoiStatisticsText.h"
#include "qorir/export/AviWriter.h"
#include "qorir/export/ExportPicture.h"
#include "qorir/export/ExportText.h"
#include "qorir/export/ExportValues.h"
#include "qorir/export/MovieEncoder.h"
#include "qorir/export/RgbToI420.h"
#include "qorir/worker/WorkerText.h"
#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

using namespace qor;

namespace {

// The largest 32-bit value, handed to JumpToFirst and Step so that the frame bounds, and not a
// number of steps, end the search for the next frame.
constexpr uint32_t kNoStepLimit = 0xFFFFFFFFu;
// The trailer holds the per-file settings; a larger one is not ours.
constexpr int64_t kMaxTrailerBytes = int64_t(16) << 20;
// The writers a snapshot asks for: the single-image form of a conversion.
constexpr uint32_t kSnapshotWriterFlags = file::CreateSingleImage | file::CreateConversion;
constexpr uint32_t kExtractWriterFlags = file::CreateConversion;

std::wstring Wide(const QString& path)
{
  return ToWide(path.toStdString());
}

QString FromWide(const std::wstring& path)
{
  return QString::fromStdString(ToNarrow(path));
}

// Both kinds of separator count, so a path such as dir\sub/a.bin gives a.bin. A path that ends in
// a separator gives an empty name.
std::wstring FileNameOf(const std::wstring& path)
{
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A folder of the temporary folder with a name no other program can know
// beforehand, readable by its owner alone, removed with all it holds when
// the object goes: the scratch place of files that outside programs write by
// name and that never become the user's.
class CScratchFolder
{
public:
  // An empty path is the mark of a folder that could not be created; the destructor then removes
  // nothing. Copying is forbidden because two owners would remove the same folder.
  CScratchFolder() : m_path(CFileSystem::GetInstance()->CreateTempDirectory()) {}
  ~CScratchFolder()
  {
    if (!m_path.empty())
      CFileSystem::GetInstance()->RemoveDirectory(m_path, true);
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  // IsValid has to be asked first: with an empty folder path the name "a" would become "/a", a
  // file at the root.
  QString FilePath(const QString& name) const { return FromWide(m_path) + QLatin1Char('/') + name; }

private:
  std::wstring m_path;
};

// The path without the extension of its file name.
QString WithoutExtension(const QString& path)
{
  // The dot has to lie at least one character behind the start of the file name. "/d/a.tar.gz"
  // becomes "/d/a.tar", while "/d/.hidden" stays whole (slash at 2, dot at 3), and so does
  // "/d.x/name", whose dot belongs to the folder.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot > slash + 1 ? path.left(dot) : path;
}

// The view borrows the pixels and is good only while the image lives unchanged. constBits avoids a
// copy of shared pixels, so the view as returned is for reading; ComposeFrame swaps the pointer
// before it writes. The stride is taken from the image because QImage pads rows to four bytes: 5
// pixels are 15 bytes, the row 16.
TypedImageView Rgb24View(const QImage& image)
{
  TypedImageView view;
  view.type = EElementType::RGB24;
  view.data = const_cast<uchar*>(image.constBits());
  view.width = uint64_t(image.width());
  view.height = uint64_t(image.height());
  view.planes = 1;
  view.stride = uint64_t(image.bytesPerLine());
  view.byteSize = uint64_t(image.sizeInBytes());
  return view;
}

CKeyValueList QualityOption(float quality)
{
  CKeyValueList options;
  options["quality"] = int32_t(std::lround(quality));
  return options;
}

bool IsRenderedFormat(int32_t format)
{
  return format == ExportSettings::FormatJpeg || format == ExportSettings::FormatPng ||
         format == ExportSettings::FormatTiff || format == ExportSettings::FormatBmp;
}

// The range test relies on the value formats standing next to each other in the enumeration, from
// counts to float. A format inserted between them would be taken for a value TIFF.
bool IsValueTiff(int32_t format)
{
  return format >= ExportSettings::FormatTiffCounts && format <= ExportSettings::FormatTiffFloat;
}

bool IsValuePng(int32_t format)
{
  return format == ExportSettings::FormatPngCounts || format == ExportSettings::FormatPngScaled;
}

} // namespace

// One export of one document, on the worker thread.
class DocumentModelWorkerExport
{
public:
  using RenderedAction = std::function<bool(uint32_t frame, const QImage& picture)>;
  using ValueAction = std::function<bool(uint32_t frame)>;

  // Worker, settings and stop flag are held by reference and must outlive this object. DoExport
  // keeps all three alive and creates it only after the settings are complete.
  DocumentModelWorkerExport(DocumentModelWorker& worker, const ExportSettings& settings, std::atomic<bool>& stop)
      : w(worker), p(worker.m_pipeline), s(settings), m_stop(stop)
  {
    const uint32_t frames = p.IsOpen() ? p.GetFrameCount() : 0;
    if (frames > 0) {
      // Bounds beyond the recording are pulled back to its last frame: with 100 frames and bounds
      // 10 to 250 the export covers 10 to 99, a count of 90. A lower bound above the upper one
      // gives a count of 0, and RunFrameLoop then runs no round.
      m_first = s.restrictToBounds ? std::min(w.m_lowerBound, frames - 1) : 0;
      m_last = s.restrictToBounds ? std::min(w.m_upperBound, frames - 1) : frames - 1;
      m_count = m_last >= m_first ? m_last - m_first + 1 : 0;
    }
    m_colorBar.ReadColorBarSettings();
  }

  // The whole export; `recognised` false for a mode and format it does not write.
  bool Run(bool& recognised);

private:
  bool Stopped() const { return m_stop.load(); }
  // The index is the frame number for one file per frame, and -1 where the export has a single
  // file.
  QString Path(int64_t index) const { return s.GetFilePath(index); }

  bool CurrentImage(bool& recognised);
  bool MultipleImages(bool& recognised);
  bool Movie(bool& recognised);
  bool PlayerPackage();
  bool MultiPageTiff();
  bool Avi();
  bool EncodedMovie(bool webm);

  bool RunFrameLoop(uint32_t pass, uint32_t passes, const std::function<bool(uint32_t)>& body);
  bool ExportRenderedFrames(uint32_t pass, uint32_t passes, const RenderedAction& action);
  bool PrepareExportFrame(uint32_t frame);
  bool PreparePicture();
  bool ComposeFrame();
  bool ComposePicture(const QImage& frame);
  ir::SExportPictureInputs PictureInputs();
  // Closes the progress with full counts and the last argument true, where the reports of the
  // frame loop pass false. It is sent after a failed loop as well, so that a listener sees the
  // end.
  void FinalProgress(uint32_t passes) { Q_EMIT w.exportProgress(m_count, m_count, passes, passes, true, true); }

  bool WriteRenderedImage(int64_t index);
  bool WriteRadiometricJpeg(int64_t index);
  bool WritePng16(int64_t index);
  bool WriteTiffValues(int64_t index);
  bool WriteFrameCsv(int64_t index);
  bool WriteStatisticsText(const QString& forPath);
  void WriteRoiBitmasks(const QString& forPath);
  bool FillLevels();
  bool FillValuePage(TypedImageView& page);

  DocumentModelWorker& w;
  ir::CDocumentPipeline& p;
  const ExportSettings& s;
  std::atomic<bool>& m_stop;
  // Both ends are inclusive frame indexes. The count covers the whole range, also when the preset
  // selector skips frames in it.
  uint32_t m_first = 0;
  uint32_t m_last = 0;
  uint32_t m_count = 0;
  ir::SExportPictureInputs m_colorBar; // the colour-bar settings, read once
  QImage m_picture;                    // the export picture (painted in RGB32)
  QImage m_frame;                      // the composed frame
  QImage m_rgb;                        // the picture in 24-bit RGB for the writers
  // Value pages point straight into these two buffers, so a page has to be written before the next
  // one is filled. As members they keep their storage from frame to frame.
  std::vector<uint16_t> m_levels;
  std::vector<float> m_floats;
};

// ---- Frame loops ----

bool DocumentModelWorkerExport::RunFrameLoop(uint32_t pass, uint32_t passes,
                                             const std::function<bool(uint32_t)>& body)
{
  // The loop walks the frames that the preset selector accepts, from m_first to m_last, and hands
  // them to the body ready rendered. An empty range or a selector without a matching frame gives
  // no round and the result true, so callers that need at least one frame have to check that
  // themselves.
  uint32_t frame = 0;
  bool hitEnd = false;
  bool done =
      m_count == 0 || !p.JumpToFirst(w.m_presetSelector, frame, hitEnd, m_first, m_last, kNoStepLimit) || hitEnd;
  Q_EMIT w.exportProgress(0, m_count, pass, passes, true, false);
  bool ok = true;
  while (!done) {
    // The stop flag is asked first, so a stop takes effect between two frames and not within one.
    // A stop and a failure both return false; callers tell them apart by asking Stopped().
    if (Stopped() || !PrepareExportFrame(frame) || !body(frame)) {
      ok = false;
      break;
    }
    // The position is relative to the range: frame 12 of a range that starts at 10 reports 2.
    Q_EMIT w.exportProgress(frame - m_first, m_count, pass, passes, true, false);
    uint32_t next = frame;
    // A step that does not move forward counts as the end; without the last test a step that
    // returned the same frame would keep the loop running for ever.
    done = !p.Step(frame, w.m_presetSelector, next, hitEnd, m_first, m_last, kNoStepLimit) || hitEnd || next <= frame;
    frame = next;
  }
  // The document shows the frame it showed before again, after a failed or
  // stopped loop too: no later request may go on with an exported frame.
  w.ProcessFrame(false);
  return ok;
}

bool DocumentModelWorkerExport::ExportRenderedFrames(uint32_t pass, uint32_t passes, const RenderedAction& action)
{
  // The picture size is settled once before the loop, since a movie has one size for all its
  // frames. The action gets the finished 24-bit picture, which also stays in m_rgb for the writers
  // that take no picture argument.
  if (!PreparePicture())
    return false;
  return RunFrameLoop(pass, passes, [&](uint32_t frame) { return ComposeFrame() && action(frame, m_rgb); });
}

bool DocumentModelWorkerExport::PrepareExportFrame(uint32_t frame)
{
  // This repeats the display's pipeline for one exported frame, with no signal to the views. The
  // order is fixed: values first, then object parameters, segmentation, ROI measurements and
  // Render, because each step works on what the earlier ones left.
  const bool read =
      w.m_presetSelector == ir::PresetSelectorSuperframes ? p.ReadSuperframe(frame) : p.ReadFrame(frame);
  if (!read || !p.ConvertFrameValues())
    return false;
  const ir::RoiRenderOptions& options = s.renderState;
  // The ROIs whose results the picture shows (statistics, markers) or the
  // statistics text writes are measured on every exported frame.
  const bool drawn = s.includeRois && options.showRois;
  const bool stats = drawn && options.drawOnImageStat;
  const bool allRois = stats || (drawn && options.drawMinMaxMarkers) || s.exportStats;
  // The ROIs' own object parameters have to be in place before the measurement below. When they
  // are applied for all ROIs here, the branch for the active ROI need not apply them a second
  // time.
  if (stats)
    p.ApplyAllRoiObjectParameters();
  int32_t roi = -1;
  // Level and span can follow one ROI, and that ROI has to be measured before Render takes the
  // range from it: the active ROI in one mode, ROI 0 for the whole image in the other. In the
  // remaining modes -1 stays, meaning none.
  const int32_t mode = p.GetLevelAndSpanMode();
  if (mode == int32_t(ir::ELevelAndSpan::FromActiveROI)) {
    roi = int32_t(p.GetRoiList().activeRoiIndex);
    if (!stats)
      p.ApplyRoiObjectParameters(roi);
  } else if (mode == int32_t(ir::ELevelAndSpan::FromImage)) {
    roi = 0;
  }
  p.ApplySegmentation();
  // Measuring all ROIs includes the one the scale follows. Otherwise that single ROI is enough,
  // and the index is checked against the list because there may be no active ROI or an empty list.
  if (allRois)
    p.UpdateAllRoiMeasurements();
  else if (roi >= 0 && uint32_t(roi) < p.GetRoiList().GetRoiCount())
    p.UpdateRoiMeasurements(uint32_t(roi));
  p.Render();
  p.UpdateAllRoiStatistics(0);
  return true;
}

// ---- Pictures ----

bool DocumentModelWorkerExport::PreparePicture()
{
  const CSize composed = p.GetComposedImageSize();
  const QSize size = ir::GetExportImageSize(s, QSize(composed.cx, composed.cy));
  if (size.isEmpty())
    return false;
  // The canvas is allocated again only when the size differs, so a long export reuses one. The
  // test for a null image afterwards catches an allocation that failed.
  if (m_picture.size() != size)
    m_picture = QImage(size, QImage::Format_RGB32);
  return !m_picture.isNull();
}

bool DocumentModelWorkerExport::ComposeFrame()
{
  const CSize composed = p.GetComposedImageSize();
  if (composed.cx <= 0 || composed.cy <= 0)
    return false;
  if (m_frame.width() != composed.cx || m_frame.height() != composed.cy)
    m_frame = QImage(composed.cx, composed.cy, QImage::Format_RGB888);
  if (m_frame.isNull())
    return false;
  // bits() detaches the image from any copy that shares its pixels, and the view has to point at
  // that detached memory. Composing through the pointer of constBits could write into a shared
  // picture.
  TypedImageView view = Rgb24View(m_frame);
  view.data = m_frame.bits();
  return p.ComposeImage(view) && ComposePicture(m_frame);
}

ir::SExportPictureInputs DocumentModelWorkerExport::PictureInputs()
{
  // The colour-bar settings serve as the starting point, and the rest is read anew for each
  // picture, since time, scale and ROI results differ from frame to frame.
  ir::SExportPictureInputs in = m_colorBar;
  in.rois = ir::RoiRenderer::takeRoiSnapshot(p.GetRoiList());
  in.unit = p.GetUnit();
  std::shared_ptr<reduce::CFrameInfoReduceObject> info;
  {
    // The lock covers only the fetching of the pointer; the shared pointer keeps the object alive
    // while the time is formatted.
    std::shared_lock lock(w.m_reduceObjectsLock);
    info = p.GetReduceObjects().GetFrameInfo(p.GetCurrentPreset(), false);
  }
  in.timeText = info ? QString::fromStdString(ir::FormatFrameTime(info->time, w.m_treatUnknownAs, w.m_displayZone))
                     : SWorkerText::tr("No Time");
  p.GetLevelAndSpan(in.levelMin, in.levelMax);
  // GetScaleState fills three tables at once. The picture needs the values alone; the other two
  // exist to satisfy the call.
  ir::TScaleTable values{};
  std::array<uint8_t, ir::kPaletteIndexes> status{};
  std::array<int32_t, ir::kScaleCountsSize> counts{};
  p.GetScaleState(values, status, counts);
  std::copy(values.begin(), values.end(), in.scale.begin());
  const reduce::SRenderColors& colours = p.GetCompositor().GetRenderColors();
  for (std::size_t i = 0; i < in.palette.size(); ++i)
    in.palette[i] = qRgb(colours.table[i].r, colours.table[i].g, colours.table[i].b);
  p.GetSegmentation(in.segmentation, in.segmentationMin, in.segmentationMax);
  in.segmentationBelow = qRgb(colours.slots[0].r, colours.slots[0].g, colours.slots[0].b);
  in.segmentationAbove = qRgb(colours.slots[1].r, colours.slots[1].g, colours.slots[1].b);
  return in;
}

bool DocumentModelWorkerExport::ComposePicture(const QImage& frame)
{
  if (!ir::ComposeExportImage(m_picture, frame, s, PictureInputs()))
    return false;
  // The picture is painted with four bytes a pixel, while the writers and encoders take three.
  // m_rgb therefore has to be made anew after each composition, or they would write the previous
  // frame.
  m_rgb = m_picture.convertToFormat(QImage::Format_RGB888);
  return !m_rgb.isNull();
}

// ---- Writers ----

bool DocumentModelWorkerExport::WriteStatisticsText(const QString& forPath)
{
  // The text lies beside the exported file: "/out/run.png" gives "/out/run - Stats.txt".
  const QString path = WithoutExtension(forPath) + QStringLiteral(" - Stats.txt");
  return ir::WriteRoiStatisticsText(p.GetRoiList(), EUnit(p.GetUnit()), ETempType(p.GetTempType()), Wide(path));
}

void DocumentModelWorkerExport::WriteRoiBitmasks(const QString& forPath)
{
  // Each ROI name becomes one safe file-name part; ROI 0 has no mask.
  if (!reduce::WriteMaskImages(p.GetRoiList(), Wide(WithoutExtension(forPath))))
    LogLine("Export: a ROI bitmask could not be written.");
}

bool DocumentModelWorkerExport::WriteRenderedImage(int64_t index)
{
  const QString path = Path(index);
  // m_rgb must hold the picture of this frame already; both callers compose it first.
  const bool ok = SaveImage(Rgb24View(m_rgb), CFileSystem::GetInstance(), Wide(path), QualityOption(s.exportQuality));
  if (ok && s.exportStats)
    WriteStatisticsText(path);
  return ok;
}

bool DocumentModelWorkerExport::WriteRadiometricJpeg(int64_t index)
{
  const QString path = Path(index);
  // The frame is first saved as a small recording in memory, with its settings, and then written
  // into the JPEG together with the picture in m_rgb. The target file is not touched until that
  // recording is complete.
  std::unique_ptr<IFile> recording = std::make_unique<CMemFile>();
  bool saved = false;
  {
    std::shared_lock lock(w.m_reduceObjectsLock);
    auto& set = p.GetReduceObjects();
    std::shared_ptr<reduce::CWorkspaceReduceObject> workspace;
    // The settings are relocated in a clone, because the object in the set belongs to the open
    // document and its text must not name the export's folder. Without stored settings the
    // recording goes out without this step.
    if (auto stored = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false)) {
      workspace = std::dynamic_pointer_cast<reduce::CWorkspaceReduceObject>(stored->Clone());
      if (workspace)
        workspace->text = w.RelocatedWorkspaceText(stored->text, Wide(s.outputDir));
    }
    auto& source = p.GetSource();
    const auto ir = source.GetImagerFile();
    const auto visible = source.GetVisibleImagerFile();
    if (ir) {
      file::SSaveAsOptions options;
      options.preset = -1;
      options.firstFrame = uint32_t(p.GetCurrentFrameIndex());
      uint32_t presets = 1;
      // A superframe takes one frame for each preset it contains: three presets at current frame
      // 30 save frames 30 to 32. An ordinary frame gives 30 to 30. The lower limit of 1 keeps the
      // last frame from falling below the first when no preset is reported.
      if (p.IsSuperframe()) {
        presets = 0;
        for (uint32_t i = 0; i < ir::CDocumentSource::kPresets; ++i)
          presets += p.IsPresetInSuperframe(i) ? 1u : 0u;
      }
      options.lastFrame = options.firstFrame + std::max(presets, 1u) - 1;
      // A visible recording of its own is combined with the infrared one, provided the two can be
      // combined. When there is none, or it is the same object, a plain conversion is enough.
      if (visible && visible != ir)
        saved = ir->CanCombine(visible.get()) && ir->SaveCombined(recording.get(), visible.get(), options);
      else
        saved = ir->ConvertTo(recording.get(), options);
    }
    if (saved && workspace) {
      // Writing left the position at the end, so the memory file is rewound before it is opened as
      // a recording. Open may take the file over; DetachFile brings it back for the JPEG, and a
      // null file afterwards counts as a failure.
      recording->Seek(0, IFile::SeekBegin);
      auto reopened = file::CImagerFileFactory::GetInstance().Open(recording, 0);
      saved = reopened != nullptr && reopened->SaveReduceObject(workspace);
      if (reopened) {
        // Finish is called before the results are joined, so that it runs even when storing the
        // settings has failed.
        const bool finished = reopened->Finish();
        saved = saved && finished;
        recording = reopened->DetachFile();
      }
      saved = saved && recording != nullptr;
    }
  }
  if (!saved) {
    LogLine("Export: the frame could not be saved as a recording for the radiometric JPEG.");
    return false;
  }
  recording->Seek(0, IFile::SeekBegin);
  const CKeyValueList options = QualityOption(s.exportQuality);
  // The picture and the rewound recording are written in one go, and the callback's result tells
  // whether the new file may take the place of the old.
  const bool ok = ReplaceFileAtomically(Wide(path), [&](IFile& target) {
    return qor::WriteRadiometricJpeg(Rgb24View(m_rgb), &target, recording.get(), options);
  });
  if (ok && s.exportStats)
    WriteStatisticsText(path);
  return ok;
}

bool DocumentModelWorkerExport::FillLevels()
{
  const bool scaled = s.exportFormat == ExportSettings::FormatPngScaled ||
                      s.exportFormat == ExportSettings::FormatTiffScaled;
  // The request is a copy anyone could have filled: a factor that is no
  // finite positive number would give levels that mean nothing.
  if (scaled && !ExportSettings::IsUsableScaleFactor(s.scaleFactor)) {
    LogLine("Export: the scale factor of the 16-bit scaled format is not usable.");
    return false;
  }
  return ir::ScaleImageToUInt16(p.GetValueImageView(), scaled ? s.scaleFactor : 1.0f, m_levels);
}

// One value page of the frame: 16-bit levels, or floats for the float TIFF.
bool DocumentModelWorkerExport::FillValuePage(TypedImageView& page)
{
  const TypedImageView values = p.GetValueImageView();
  // The view is built by hand over the freshly filled buffer, whose rows have no padding. For 640
  // by 480 the stride is 2560 bytes as floats and 1280 as 16-bit levels, which makes 1228800 or
  // 614400 bytes in all.
  page = TypedImageView{};
  page.width = values.width;
  page.height = values.height;
  if (s.exportFormat == ExportSettings::FormatTiffFloat) {
    if (!ir::ConvertImageToFloat(values, m_floats))
      return false;
    page.type = EElementType::Flt32;
    page.data = m_floats.data();
    page.stride = page.width * 4;
  } else {
    if (!FillLevels())
      return false;
    page.type = EElementType::UInt16;
    page.data = m_levels.data();
    page.stride = page.width * 2;
  }
  page.byteSize = page.stride * page.height;
  return page.width > 0 && page.height > 0;
}

bool DocumentModelWorkerExport::WritePng16(int64_t index)
{
  const QString path = Path(index);
  TypedImageView page;
  // Filling the page also fills m_levels, which is written below. That holds for both PNG formats,
  // because only the float TIFF takes the other branch of FillValuePage.
  if (!FillValuePage(page))
    return false;
  const bool ok = ReplaceFileAtomically(Wide(path), [&](IFile& target) {
    return qor::WritePng16(m_levels.data(), uint32_t(page.width), uint32_t(page.height), &target);
  });
  if (ok && s.exportStats)
    return WriteStatisticsText(path);
  return ok;
}

bool DocumentModelWorkerExport::WriteTiffValues(int64_t index)
{
  const QString path = Path(index);
  TypedImageView page;
  if (!FillValuePage(page))
    return false;
  CMultiPageTiff tiff;
  // The page is written only if opening worked, and the file counts as good only when Close
  // succeeds too.
  const bool ok = tiff.OpenWrite(Wide(path), uint32_t(page.width), uint32_t(page.height), page.type, false) &&
                  tiff.WritePage(page) && tiff.Close();
  if (ok && s.exportStats)
    return WriteStatisticsText(path);
  return ok;
}

bool DocumentModelWorkerExport::WriteFrameCsv(int64_t index)
{
  const QString path = Path(index);
  // The whole table is built in memory and written with a single call, whose length is 32 bits
  // wide. A longer text is refused, as the cast would cut its length short.
  std::string text;
  if (s.includeHeader)
    w.AppendCsvHeader(text);
  ir::AppendValueRows(text, p.GetValueImageView());
  if (text.size() > 0xFFFFFFFFu)
    return false;
  const bool ok = ReplaceFileAtomically(Wide(path), [&](IFile& target) {
    return target.Write(text.data(), uint32_t(text.size())) == uint32_t(text.size());
  });
  if (ok && s.exportStats)
    WriteStatisticsText(path);
  return ok;
}

// ---- Modes ----

bool DocumentModelWorkerExport::CurrentImage(bool& recognised)
{
  const int32_t format = s.exportFormat;
  bool ok = false;
  if (IsRenderedFormat(format) || format == ExportSettings::FormatRadiometricJpeg) {
    const bool radiometric = format == ExportSettings::FormatRadiometricJpeg;
    // The recording inside the JPEG carries the settings, so their paths are set for the output
    // folder before writing and set back for the document's folder afterwards. The two calls have
    // to stay paired.
    if (radiometric)
      w.RefreshWorkspaceSettingsFor(Wide(s.outputDir), true);
    // The picture on display is used as it is, so neither reading nor rendering is repeated. The
    // copy shares its pixels with the original and costs next to nothing.
    const QImage shown = w.m_renderedImage;
    ok = p.HasRenderedFrame() && !shown.isNull() && PreparePicture() && ComposePicture(shown) &&
         (radiometric ? WriteRadiometricJpeg(-1) : WriteRenderedImage(-1));
    if (radiometric)
      w.RefreshWorkspaceSettingsFor(w.m_documentFolder, true);
  } else if (IsValuePng(format)) {
    // Value formats need no rendered picture; a loaded frame with its converted values is enough.
    ok = p.IsFrameLoaded() && WritePng16(-1);
  } else if (IsValueTiff(format)) {
    ok = p.IsFrameLoaded() && WriteTiffValues(-1);
  } else if (format == ExportSettings::FormatCsv) {
    ok = p.IsFrameLoaded() && WriteFrameCsv(-1);
  } else {
    // This is a request that cannot be served, not a failed write, and DoExport words its message
    // by the difference.
    recognised = false;
    return false;
  }
  if (s.exportRoiBitmasks)
    WriteRoiBitmasks(Path(-1));
  return ok;
}

bool DocumentModelWorkerExport::MultipleImages(bool& recognised)
{
  const int32_t format = s.exportFormat;
  bool ok = false;
  if (IsRenderedFormat(format)) {
    // The picture argument is ignored because the writer takes the same picture from m_rgb.
    ok = ExportRenderedFrames(1, 1, [&](uint32_t frame, const QImage&) { return WriteRenderedImage(frame); });
  } else if (format == ExportSettings::FormatRadiometricJpeg) {
    w.RefreshWorkspaceSettingsFor(Wide(s.outputDir), true);
    ok = ExportRenderedFrames(1, 1, [&](uint32_t frame, const QImage&) { return WriteRadiometricJpeg(frame); });
    w.RefreshWorkspaceSettingsFor(w.m_documentFolder, true);
  } else if (IsValuePng(format)) {
    // Values are written without composing a picture, so this goes to the frame loop directly and
    // does not depend on the export's picture size.
    ok = RunFrameLoop(1, 1, [&](uint32_t frame) { return WritePng16(frame); });
  } else if (IsValueTiff(format)) {
    ok = RunFrameLoop(1, 1, [&](uint32_t frame) { return WriteTiffValues(frame); });
  } else if (format == ExportSettings::FormatCsv) {
    ok = RunFrameLoop(1, 1, [&](uint32_t frame) { return WriteFrameCsv(frame); });
  } else {
    recognised = false;
    return false;
  }
  // One set of masks serves the whole series, so they are named after the path without a frame
  // number.
  if (s.exportRoiBitmasks)
    WriteRoiBitmasks(Path(-1));
  FinalProgress(1);
  return ok;
}

bool DocumentModelWorkerExport::MultiPageTiff()
{
  const bool rgb = s.exportFormat == ExportSettings::FormatTiff;
  const EElementType type = rgb ? EElementType::RGB24
                                : (s.exportFormat == ExportSettings::FormatTiffFloat ? EElementType::Flt32
                                                                                       : EElementType::UInt16);
  // The size is fixed when the file is opened: the composed export picture for RGB pages, the raw
  // frame size for value pages.
  uint32_t width = p.GetWidth();
  uint32_t height = p.GetHeight();
  if (rgb) {
    if (!PreparePicture())
      return false;
    width = uint32_t(m_picture.width());
    height = uint32_t(m_picture.height());
  }
  CAtomicFileWriter output(Wide(Path(-1)));
  if (width == 0 || height == 0 || !output.Begin() || output.GetFile() == nullptr)
    return false;
  CMultiPageTiff tiff;
  // The TIFF writer takes ownership of what it is given, so it gets a lent wrapper. The real file
  // stays with output, which alone decides between Commit and Discard.
  std::unique_ptr<IFile> lent = std::make_unique<CLentFile>(*output.GetFile());
  if (!tiff.OpenWrite(lent, width, height, type, true)) {
    output.Discard();
    return false;
  }
  bool ok = false;
  if (rgb) {
    ok = ExportRenderedFrames(1, 1, [&](uint32_t, const QImage& picture) { return tiff.WritePage(Rgb24View(picture)); });
  } else {
    ok = RunFrameLoop(1, 1, [&](uint32_t) {
      TypedImageView page;
      // All pages must have the size given at opening; a frame that differs ends the loop as a
      // failure.
      return FillValuePage(page) && page.width == width && page.height == height && tiff.WritePage(page);
    });
  }
  // A stopped movie keeps the pages it has; a failed one leaves nothing.
  const bool complete = tiff.Close();
  if ((ok || Stopped()) && complete) {
    if (!output.Commit())
      ok = false;
  } else {
    output.Discard();
    ok = false;
  }
  return ok;
}

bool DocumentModelWorkerExport::Avi()
{
  if (!PreparePicture())
    return false;
  // The segment limit is read once, so a change made during the export has no effect on this file.
  ir::CAviWriter writer(w.m_aviSegmentLimit.load());
  // The expected number of frames is at least 1, also for an empty range.
  if (!writer.Open(Wide(Path(-1)), uint32_t(m_picture.width()), uint32_t(m_picture.height()), s.exportFrameRate,
                   std::max(m_count, 1u)))
    return false;
  bool ok = ExportRenderedFrames(1, 1, [&](uint32_t, const QImage& picture) {
    return writer.WriteAviFrame(picture.constBits(), std::size_t(picture.bytesPerLine()));
  });
  // A stopped movie is completed with the frames it has.
  if ((ok || Stopped()) && writer.GetFramesWritten() > 0) {
    if (!writer.Finish())
      ok = false;
  } else {
    writer.Discard();
    ok = false;
  }
  return ok;
}

bool DocumentModelWorkerExport::EncodedMovie(bool webm)
{
  ir::SEncoderSetup setup;
  {
    // The setup is copied under the lock, so that the encoding, which may take long, runs without
    // holding it.
    std::lock_guard lock(w.m_exportMutex);
    setup = w.m_encoderSetup;
  }
  // The movie's path is absolute, so that no argument the encoders get
  // can read as an option.
  const QString target = QFileInfo(Path(-1)).absoluteFilePath();
  const QString folder = QFileInfo(target).absolutePath();
  const float rate = s.exportFrameRate;
  if (!ExportSettings::IsUsableFrameRate(rate)) {
    LogLine("Movie export: the frame rate is not usable.");
    return false;
  }
  if (!PreparePicture())
    return false;
  const QString encoder = ir::FindEncoder(webm ? QStringLiteral("vpxenc") : QStringLiteral("x264"), setup);
  const QString remuxer = webm ? QString() : ir::FindEncoder(QStringLiteral("ffmpeg"), setup);
  // Both programs are looked up before the first frame, so a missing ffmpeg shows at once and not
  // after the whole movie is encoded.
  if (encoder.isEmpty() || (!webm && remuxer.isEmpty())) {
    LogLine(webm ? "Movie export: the encoder \"vpxenc\" was not found."
                 : "Movie export: \"x264\" or \"ffmpeg\" was not found.");
    return false;
  }
  // The encoder writes a temporary file in the movie's folder: WebM itself,
  // H.264 into Matroska (Debian's x264 writes no MP4, and its raw stream
  // carries no frame times), which ffmpeg copies into the MP4. The movie's
  // writer names the file the last tool writes and puts it in place with the
  // permissions of every other file written; the Matroska stream is a
  // scratch file made the same way and never put in place, so that its
  // writer removes it whatever happens.
  CAtomicFileWriter movie(Wide(target));
  // For WebM this writer is never begun; the encoder then writes straight into the temporary file
  // of movie.
  CAtomicFileWriter matroska(Wide(target));
  if (!movie.BeginNamed(webm ? L".webm" : L".mp4") || (!webm && !matroska.BeginNamed(L".mkv")))
    return false;
  // This is the file the encoder writes: the future movie itself for WebM, the intermediate stream
  // for H.264.
  const QString encoded = FromWide(webm ? movie.GetTemporaryPath() : matroska.GetTemporaryPath());
  // The first of two passes leaves its statistics for the second in a
  // scratch folder of their own (x264 adds files beside them), gone with
  // the folder however the export ends; nothing of the user's beside the
  // movie is touched.
  std::optional<CScratchFolder> scratch;
  // The folder is created only for two passes. Held by the optional, it lives to the end of the
  // function and so outlasts both encoder processes.
  if (s.twoPass && !scratch.emplace().IsValid()) {
    LogLine("Movie export: no temporary folder for the statistics of two passes.");
    return false;
  }
  const QString stats = scratch ? scratch->FilePath(QStringLiteral("passes.stats")) : QString();
  const uint32_t width = ir::EncoderFrameSize(uint32_t(m_picture.width()));
  const uint32_t height = ir::EncoderFrameSize(uint32_t(m_picture.height()));
  const uint32_t passes = s.twoPass ? 2 : 1;
  // One processor thread is left for this program, which feeds the encoder: 8 give 7, and 1 gives
  // 0. The number is passed to vpxenc only.
  const int threads = std::max(0, QThread::idealThreadCount() - 1);
  std::vector<uint8_t> i420;
  bool ok = true;
  bool complete = false;
  for (uint32_t pass = 1; pass <= passes && ok; ++pass) {
    // 0 stands for a single pass, 1 and 2 for the passes of a pair.
    const int which = passes == 1 ? 0 : int(pass);
    const QStringList args = webm ? ir::VpxencArguments(encoded, width, height, which, s.exportQuality, rate, threads,
                                                         stats)
                                  : ir::X264Arguments(encoded, width, height, which, s.exportQuality, rate, stats);
    ir::CEncoderProcess process;
    const bool started = process.Start(encoder, args, folder, setup.startTimeoutMs);
    bool looped = false;
    if (started) {
      // The frames are read, rendered and composed again for each pass and piped in as I420. A
      // failed write ends the loop.
      looped = ExportRenderedFrames(pass, passes, [&](uint32_t, const QImage& picture) {
        ir::ConvertRgbToI420(picture.constBits(), std::size_t(picture.bytesPerLine()), uint32_t(picture.width()),
                             uint32_t(picture.height()), i420);
        return process.Write(i420.data(), i420.size(), setup.writeTimeoutMs);
      });
    } else {
      LogLine("Movie export: the encoder did not start.");
    }
    // Finish is called even when the loop failed, so that a started process is brought to its end
    // before the next step.
    const bool ended = started && process.Finish(setup.finishTimeoutMs);
    // The last pass of a stopped movie completes the frames it was given.
    complete = ended && (looped || (Stopped() && pass == passes));
    ok = ended && looped;
  }
  // The intermediate stream is copied into the MP4 only after a complete encoding. The size check
  // catches a tool that reports success but leaves an empty file.
  if (complete && !webm) {
    const QString mp4 = FromWide(movie.GetTemporaryPath());
    complete =
        ir::RunEncoderTool(remuxer, ir::Mp4RemuxArguments(encoded, mp4), folder, setup) && QFileInfo(mp4).size() > 0;
  } else if (complete) {
    complete = QFileInfo(encoded).size() > 0;
  }
  // Commit runs only for a complete movie. The Discard calls follow on every path from here, and
  // the intermediate stream is never committed.
  complete = complete && movie.Commit();
  movie.Discard();
  matroska.Discard();
  if (!complete)
    ok = false;
  if (s.exportRoiBitmasks)
    WriteRoiBitmasks(Path(-1));
  FinalProgress(passes);
  return ok;
}

bool DocumentModelWorkerExport::Movie(bool& recognised)
{
  bool ok = false;
  // The encoded formats return directly because EncodedMovie writes the masks itself and reports
  // the end with its own number of passes. The TIFF and AVI cases share the closing steps below.
  switch (s.exportFormat) {
  case ExportSettings::FormatTiff:
  case ExportSettings::FormatTiffCounts:
  case ExportSettings::FormatTiffScaled:
  case ExportSettings::FormatTiffFloat: ok = MultiPageTiff(); break;
  case ExportSettings::FormatAvi: ok = Avi(); break;
  case ExportSettings::FormatWebm: return EncodedMovie(true);
  case ExportSettings::FormatMp4: return EncodedMovie(false);
  default: recognised = false; return false;
  }
  if (s.exportRoiBitmasks)
    WriteRoiBitmasks(Path(-1));
  FinalProgress(1);
  return ok;
}

namespace {

// The container writer knows only an untyped context, so this carries the worker and the stop flag
// through it. Both are borrowed; the struct itself is freed by the delegate's release function.
struct SPackageProgress
{
  DocumentModelWorker* worker;
  std::atomic<bool>* stop;
};

bool PackageProgress(void* context, uint64_t done, uint64_t total)
{
  auto* progress = static_cast<SPackageProgress*>(context);
  // The counts are sent in units of 1024 bytes, so that they fit 32 bits for packages larger than
  // 4 GiB: 3145728 bytes are reported as 3072. Returning true asks the writer to stop.
  Q_EMIT progress->worker->exportProgress(uint32_t(done / 1024), uint32_t(total / 1024), 1, 1, false, false);
  return progress->stop->load();
}

} // namespace

bool DocumentModelWorkerExport::PlayerPackage()
{
  w.RefreshWorkspaceSettingsFor(Wide(s.outputDir), s.includeRois);
  std::string settings;
  {
    // The text is copied under the lock, so the long writing below works on its own string.
    std::shared_lock lock(w.m_reduceObjectsLock);
    if (auto workspace = p.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false))
      settings = workspace->text;
  }
  // The objects stored into this container travel with the package.
  if (!w.m_containerObjects.IsEmpty()) {
    std::string merged;
    // If merging fails, the plain settings are kept and the package is still written.
    if (w.m_containerObjects.MergeIntoText(settings, merged))
      settings = std::move(merged);
  }

  auto& source = p.GetSource();
  // A document opened from a container has its recording inside it, so the files are read through
  // the container and not from the disk.
  IFileSystem* fileSystem = w.m_container.IsOpen() ? static_cast<IFileSystem*>(&w.m_container)
                                                   : static_cast<IFileSystem*>(CFileSystem::GetInstance());
  std::vector<std::wstring> files;
  std::string header;
  bool ok = false;
  if (p.IsOpen() && !source.GetFirstPath().empty()) {
    auto& registry = file::CImagerFileFactory::GetInstance();
    // A recording may consist of several files, so the whole set is gathered before writing
    // starts.
    ok = registry.GetFileSet(files, fileSystem, source.GetFirstPath(), file::OpenWithSiblings);
    header = ToNarrow(FileNameOf(source.GetFirstPath()));
    const std::wstring& second = source.GetSecondPath();
    // The visible recording is added only when it is a file of its own; otherwise its files would
    // be in the package twice. The header then holds both names, as in "a.bin|b.bin".
    if (ok && source.GetVisibleImagerFile() && !second.empty() && second != source.GetFirstPath()) {
      std::vector<std::wstring> visible;
      ok = registry.GetFileSet(visible, fileSystem, second, file::OpenWithSiblings);
      files.insert(files.end(), visible.begin(), visible.end());
      header += "|" + ToNarrow(FileNameOf(second));
    }
  }
  if (ok && !files.empty() && settings.size() <= 0xFFFFFFFFu) {
    SProgressDelegate delegate;
    delegate.call = &PackageProgress;
    // The context is created here and freed through release, so it must not be deleted elsewhere.
    delegate.context = new SPackageProgress{&w, &m_stop};
    delegate.release = [](void* context) { delete static_cast<SPackageProgress*>(context); };
    ok = WriteObxContainer(Wide(Path(-1)), fileSystem, files, header, settings.data(), uint32_t(settings.size()),
                           delegate);
  } else {
    ok = false;
  }
  Q_EMIT w.exportProgress(1, 1, 1, 1, false, true);
  // This puts back the text for the document's own folder and has to run after a failure too,
  // which is why the steps above do not return early.
  w.RefreshWorkspaceSettingsFor(w.m_documentFolder, true);
  return ok;
}

bool DocumentModelWorkerExport::Run(bool& recognised)
{
  // The mode is checked before the folder is created, so an unknown mode leaves no trace on the
  // disk. An unknown format is found later, by the method of the mode.
  recognised = true;
  if (s.exportMode < ExportSettings::ModeCurrentImage || s.exportMode > ExportSettings::ModePlayerPackage) {
    recognised = false;
    return false;
  }
  const QString folder = s.outputDir;
  // mkpath creates missing parents as well. An empty folder name is passed over, and the output
  // path is then used as it stands.
  if (!folder.isEmpty() && !QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
    LogLine("Export: the output folder could not be created.");
    return false;
  }
  switch (s.exportMode) {
  case ExportSettings::ModeCurrentImage: return CurrentImage(recognised);
  case ExportSettings::ModeMultipleImages: return MultipleImages(recognised);
  case ExportSettings::ModeMovie: return Movie(recognised);
  default: return PlayerPackage();
  }
}

// ---- The export requests ----

DocumentModelWorker::ExportStopToken DocumentModelWorker::BeginExport()
{
  // The token is registered when the export is requested, not when it starts, so a stop also
  // reaches exports that still wait behind other requests.
  auto token = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(m_exportMutex);
    m_exportTokens.push_back(token);
    ++m_pendingExports;
    m_exporting.store(true);
  }
  // The signal is sent after the lock is released, because a slot called directly may ask for the
  // export state and take the same mutex.
  Q_EMIT isExportingChanged();
  return token;
}

void DocumentModelWorker::EndExport(const ExportStopToken& token)
{
  {
    std::lock_guard lock(m_exportMutex);
    std::erase(m_exportTokens, token);
    // The count covers waiting and running exports. With two of them, the end of the first leaves
    // 1 and m_exporting stays true until the second has ended.
    m_pendingExports = std::max(0, m_pendingExports - 1);
    m_exporting.store(m_pendingExports > 0);
  }
  Q_EMIT isExportingChanged();
}

void DocumentModelWorker::StopExport()
{
  // This sets flags and returns at once; the exports notice them at their next check. An export
  // requested afterwards gets a fresh token and is not affected.
  std::lock_guard lock(m_exportMutex);
  for (const ExportStopToken& token : m_exportTokens)
    token->store(true);
}

bool DocumentModelWorker::IsExportStopRequested() const
{
  std::lock_guard lock(m_exportMutex);
  return std::any_of(m_exportTokens.begin(), m_exportTokens.end(),
                     [](const ExportStopToken& token) { return token->load(); });
}

void DocumentModelWorker::SetEncoderSetup(const ir::SEncoderSetup& setup)
{
  std::lock_guard lock(m_exportMutex);
  m_encoderSetup = setup;
}

void DocumentModelWorker::Export(ExportSettings settings)
{
  // The token exists before the request is posted, so the exporting state is visible as soon as
  // this returns. DoExport has to hand the same token to EndExport.
  ExportStopToken stop = BeginExport();
  Post(kTypeRequest, [this, settings, stop]() { DoExport(settings, stop); });
}

void DocumentModelWorker::DoExport(ExportSettings settings, ExportStopToken stop)
{
  QElapsedTimer timer;
  timer.start();

  // The settings are completed here, from the worker's own state.
  ir::RoiRenderOptions& render = settings.renderState;
  const CSize composed = m_pipeline.GetComposedImageSize();
  // The shown picture decides the size; before there is one, the size the pipeline would compose
  // is used.
  render.imageSize = !m_renderedImage.isNull() ? m_renderedImage.size() : QSize(composed.cx, composed.cy);
  render.roiSpaceSize = QSize(m_pipeline.GetWidth(), m_pipeline.GetHeight());
  render.ReadPrecisionSettings();
  // Original size drops zoom, flips and transposition. With a classification line the image moves
  // down by 20: a 640 by 480 picture gets the target 0, 20, 640, 480.
  if (settings.originalSize) {
    render.zoom = 0.0;
    render.hFlip = render.vFlip = render.transposed = false;
    render.preserveAspectRatio = false;
    render.target = QRectF(0, settings.includeClassification ? 20 : 0, render.imageSize.width(),
                           render.imageSize.height());
  }
  // 150 becomes 100 and -5 becomes 0. NaN and infinity are replaced by 90 before clamping, since
  // clamp lets a NaN through.
  settings.exportQuality =
      std::isfinite(settings.exportQuality) ? std::clamp(settings.exportQuality, 0.0f, 100.0f) : 90.0f;
  // The player package is a container whatever format the settings name.
  if (settings.exportMode == ExportSettings::ModePlayerPackage)
    settings.exportFormat = ExportSettings::FormatObx;

  bool recognised = true;
  bool ok = false;
  {
    // The inner block destroys the export and its picture buffers before any result is announced.
    DocumentModelWorkerExport run(*this, settings, *stop);
    ok = run.Run(recognised);
  }

  const QString where = settings.exportMode == ExportSettings::ModeMultipleImages ? settings.GetFilePattern()
                                                                                 : settings.GetFilePath(-1);
  QString message;
  // The order of the tests decides the wording. The stop flag is looked at only when the export
  // did not succeed, so a stop that came after the last frame still reads as complete.
  if (!recognised) {
    ok = false;
    message = SWorkerText::tr("Export aborted, unrecognized format.");
  } else if (ok && (settings.exportMode == ExportSettings::ModeMovie ||
                    settings.exportMode == ExportSettings::ModePlayerPackage)) {
    message = SWorkerText::tr("Export is complete.\r\nElapsed time: %1 seconds.\r\n%2")
                  .arg(timer.elapsed() / 1000)
                  .arg(where);
  } else if (ok) {
    message = SWorkerText::tr("Export is complete.\r\n%1").arg(where);
  } else if (stop->load()) {
    message = SWorkerText::tr("Export aborted.\r\n%1").arg(where);
  } else {
    message = SWorkerText::tr("Export failed.\r\n%1").arg(where);
  }
  // The export is taken off the list before exportDone, so that a slot asking for the state does
  // not find this export still pending.
  EndExport(stop);
  Q_EMIT exportDone(ok, message);
  if (ok && settings.notifySnapshotSaved)
    Q_EMIT snapshotSaved(settings.GetFilePath(-1));
}

void DocumentModelWorker::ExportRadiometricJpeg(QString url)
{
  ExportSettings settings;
  const QFileInfo info(qor::ui::LocalPathOfUrlOrPath(url));
  settings.exportMode = ExportSettings::ModeCurrentImage;
  settings.exportFormat = ExportSettings::FormatRadiometricJpeg;
  settings.originalSize = true;
  settings.outputDir = info.absolutePath();
  // A name with several dots keeps all but the last part: "a.b.jpg" gives the name "a.b" and the
  // extension ".jpg".
  settings.outputName = info.completeBaseName();
  settings.outputExtension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  Export(settings);
}

void DocumentModelWorker::Extract(QString fname, int stream, int preset, int range, int decimation,
                                  QStringList uriSeparateSuffixes)
{
  (void)stream;
  (void)preset;
  (void)range;
  (void)decimation;
  (void)uriSeparateSuffixes;
  // The refusal is posted like a real export, so the answer arrives through exportDone in the
  // order of the requests.
  Post(kTypeRequest, [this, fname] {
    Q_EMIT exportDone(false,
                      SWorkerText::tr("Export failed.\r\nStream extraction is not available in this player.\r\n%1")
                          .arg(qor::ui::LocalPathOfUrlOrPath(fname)));
  });
}

bool DocumentModelWorker::CheckIfOutputExists(QString url) const
{
  QString extension;
  {
    // The extension comes from a copy published by the worker, so this query reads neither the
    // pipeline nor the reduce objects and needs just a short lock.
    std::lock_guard lock(m_exportMutex);
    extension = m_writerExtension;
  }
  const QString local = qor::ui::LocalPathOfUrlOrPath(url);
  if (local.isEmpty() || extension.isEmpty())
    return false;
  // The url is expected without an extension, which is added here. A folder of that name does not
  // count as existing output.
  return QFileInfo(local + extension).isFile();
}

void DocumentModelWorker::PublishWriterExtension()
{
  std::wstring extension;
  if (m_pipeline.IsOpen()) {
    std::shared_lock lock(m_reduceObjectsLock);
    // The writer's extension depends on the reduce objects. If no writer answers, the recording's
    // own is used: "run.bin" gives ".bin" and a name without a dot gives none. Without an open
    // document an empty text is published, and CheckIfOutputExists then returns false.
    if (!file::CImagerFileFactory::GetInstance().GetWriterExtension(extension, m_pipeline.GetReduceObjects(),
                                                                    kExtractWriterFlags, nullptr)) {
      const std::wstring name = FileNameOf(m_pipeline.GetSource().GetFirstPath());
      const std::size_t dot = name.find_last_of(L'.');
      extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
    }
  }
  std::lock_guard lock(m_exportMutex);
  m_writerExtension = FromWide(extension);
}

// ---- ROI CSV ----

void DocumentModelWorker::ExportRoiCSV(QString fname, bool wHeader)
{
  Post(kTypeRequest, [this, fname, wHeader] { DoExportRoiCsv(fname, wHeader); });
}

void DocumentModelWorker::AppendCsvHeader(std::string& text)
{
  ir::SCsvHeader header;
  const std::wstring& file = m_pipeline.GetSource().GetFirstPath();
  header.hasFile = m_pipeline.IsOpen() && !file.empty();
  header.fileName = ToNarrow(file);
  header.unit = m_pipeline.GetUnit();
  header.tempType = m_pipeline.GetTempType();
  {
    std::shared_lock lock(m_reduceObjectsLock);
    if (auto info = m_pipeline.GetReduceObjects().GetFrameInfo(m_pipeline.GetCurrentPreset(), false)) {
      const uint32_t fields = info->GetFieldCount();
      for (uint32_t i = 0; i < fields; ++i) {
        const reduce::SFrameFieldInfo field = info->GetField(int32_t(i));
        std::string value = field.value;
        // Frame numbers count from 1 in the header and from 0 inside the program, so frame 0 is
        // written as "1". An object not bound to a frame keeps the text of its field.
        if (field.name == "FrameNumber" && info->IsFrameBound())
          value = std::to_string(info->frame + 1);
        header.fields.emplace_back(field.name, std::move(value));
      }
    }
  }
  ir::AppendCsvHeader(text, header);
}

void DocumentModelWorker::DoExportRoiCsv(QString fname, bool wHeader)
{
  QString path = qor::ui::LocalPathOfUrlOrPath(fname);
  if (path.isEmpty())
    path = fname;
  // The comparison respects case, so "a.csv" stays and "a.CSV" becomes "a.CSV.csv".
  if (!path.endsWith(QLatin1String(".csv"), Qt::CaseSensitive))
    path += QStringLiteral(".csv");
  const ExportStopToken token = BeginExport();
  // All ways out lead through this function, directly or by way of aborted, so that the token
  // taken above is released exactly once.
  const auto finish = [&](bool ok, const QString& message) {
    EndExport(token);
    Q_EMIT exportDone(ok, message);
  };
  const auto aborted = [&](const char* reason) {
    finish(false, SWorkerText::tr("ROI CSV Export aborted.") + QStringLiteral("\r\n") + SWorkerText::tr(reason) +
                      QStringLiteral("\r\n") + path);
  };
  const QFileInfo info(path);
  // Putting a new file in place needs rights on the folder only, so a write-protected file is
  // looked for here instead of being replaced. A folder of that name is refused as well.
  if (info.exists() && (!info.isFile() || ::access(QFile::encodeName(path).constData(), W_OK) != 0)) {
    aborted(QT_TRANSLATE_NOOP("DocumentModelWorker", "Specified path+file is not writeable."));
    return;
  }

  std::string text;
  if (wHeader)
    AppendCsvHeader(text);
  auto& rois = m_pipeline.GetRoiList();
  // Without an active ROI the image ROI is exported, which covers the whole frame.
  reduce::SRoiPtr roi = rois.GetActiveRoi();
  if (!roi)
    roi = rois.GetImageRoi();
  bool created = false;
  bool written = false;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    if (roi && m_pipeline.IsFrameLoaded())
      ir::AppendRoiRows(text, *roi, m_pipeline.GetValueImageView());
    // Written beside the old file, which stays until the new one is whole.
    CAtomicFileWriter writer(Wide(path));
    // created and written are kept apart so that the message can say whether opening or writing
    // the file failed.
    created = writer.Begin() && writer.GetFile() != nullptr;
    if (created && text.size() <= 0xFFFFFFFFu)
      written = writer.GetFile()->Write(text.data(), uint32_t(text.size())) == uint32_t(text.size()) &&
                writer.Commit();
    if (!written)
      writer.Discard();
  }
  if (!created)
    aborted(QT_TRANSLATE_NOOP("DocumentModelWorker", "Specified path+file could not be created."));
  else if (!written)
    aborted(QT_TRANSLATE_NOOP("DocumentModelWorker", "Specified path+file could not be written."));
  else
    finish(true, SWorkerText::tr("ROI CSV Export is complete.") + QStringLiteral("\r\n") + path);
}

// ---- Snapshots ----

void DocumentModelWorker::Snapshot(QString path)
{
  Post(kTypeRequest, [this, path] { DoSnapshot(path); });
}

void DocumentModelWorker::DoSnapshot(QString path)
{
  const QString local = QFileInfo(qor::ui::LocalPathOfUrlOrPath(path)).absoluteFilePath();
  if (!m_pipeline.IsOpen() || !m_pipeline.IsFrameLoaded() || local.isEmpty()) {
    Q_EMIT snapshotFailed();
    return;
  }
  const uint8_t preset = m_pipeline.GetCurrentPreset();
  const QString folder = QFileInfo(local).absolutePath();
  QDir().mkpath(folder);
  // This call and its counterpart at the end take the reduce-objects lock exclusively for a
  // foreign folder, so both have to stay outside the block that holds it shared; within it the
  // thread would wait for itself.
  RefreshWorkspaceSettingsFor(Wide(folder), true);
  bool ok = false;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    auto& set = m_pipeline.GetReduceObjects();
    auto& registry = file::CImagerFileFactory::GetInstance();
    std::wstring extension;
    registry.GetWriterExtension(extension, set, kSnapshotWriterFlags, nullptr);
    const QString target = local + FromWide(extension);
    // Whether the file was there is noted before the writer is created. A failed snapshot then
    // removes only a file that it made itself.
    const bool existed = QFileInfo::exists(target);
    auto writer = registry.CreateWriter(CFileSystem::GetInstance(), Wide(local), set, kSnapshotWriterFlags, nullptr);
    if (writer) {
      file::IImagerFileStream* stream = writer->GetStream(0);
      ok = stream != nullptr;
      if (ok && m_pipeline.IsSuperframe()) {
        // The presets present in the superframe are written one after another, and the first
        // failure ends the loop. A superframe with no preset at all counts as a failure.
        bool any = false;
        for (uint32_t p = 0; p < uint32_t(ir::CDocumentSource::kPresets) && ok; ++p) {
          if (!m_pipeline.IsPresetInSuperframe(p))
            continue;
          any = true;
          ok = stream->WriteFrame(m_pipeline.GetPresetImageView(p), uint8_t(p), set);
        }
        ok = ok && any;
      } else if (ok) {
        // The raw frame is stored, not the converted values or the picture, so the snapshot can be
        // opened as a recording.
        ok = stream->WriteFrame(m_pipeline.GetFrameBuffers().rawFrame, preset, set);
      }
      // Saved only when every write and the completion reached the file.
      const bool finished = writer->Finish();
      ok = ok && finished;
      writer->Close();
      writer.reset();
      if (!ok && !existed)
        QFile::remove(target);
    }
  }
  RefreshWorkspaceSettingsFor(m_documentFolder, true);
  if (ok)
    Q_EMIT snapshotSaved(path);
  else
    Q_EMIT snapshotFailed();
}

// ---- Reduce objects stored into the container ----

bool DocumentModelWorker::ReadTrailerText(std::string& text)
{
  text.clear();
  auto trailer = m_container.OpenTrailer();
  if (!trailer)
    return false;
  const uint64_t size = trailer->GetSize();
  // An empty trailer is a success with an empty text, as nothing has been stored yet. False is
  // left for a trailer that is absent, too large or not fully readable.
  if (size == 0)
    return true;
  // The limit of 16777216 bytes is checked before memory is reserved for the size the file claims.
  if (size > uint64_t(kMaxTrailerBytes))
    return false;
  text.resize(std::size_t(size));
  if (trailer->Read(text.data(), uint32_t(size)) != uint32_t(size)) {
    text.clear();
    return false;
  }
  return true;
}

void DocumentModelWorker::LoadContainerReduceObjects()
{
  // The state of the previous document is dropped first, so a container without stored objects
  // does not inherit it.
  m_containerObjects.Clear();
  m_openTrailer.reset();
  m_openTrailerText.clear();
  if (m_container.IsOpen()) {
    std::string text;
    auto parsed = std::make_shared<CXmlDocument>();
    // Starting with Loaded lets an empty trailer take the ordinary path below: nothing is stored,
    // and that is no error worth a log line.
    ir::CContainerReduceObjects::ELoad loaded = ir::CContainerReduceObjects::ELoad::Loaded;
    const bool read = ReadTrailerText(text);
    if (read && !text.empty()) {
      if (parsed->LoadFromString(text)) {
        loaded = m_containerObjects.Load(*parsed);
        // Loading has moved the document's reading position, so it is set back to the start before
        // the document is kept for later use.
        parsed->ResetPos();
        m_openTrailerText = text;
        m_openTrailer = std::move(parsed);
      } else {
        loaded = ir::CContainerReduceObjects::ELoad::NotXml;
      }
    }
    if (!read) {
      LogLine("Stored settings: the container's trailer could not be read.");
    } else if (loaded == ir::CContainerReduceObjects::ELoad::Loaded) {
      // Applying changes the document's set and needs the exclusive lock, which ends with this
      // branch. That leaves PublishWriterExtension free to take it shared.
      std::unique_lock lock(m_reduceObjectsLock);
      m_containerObjects.ApplyTo(m_pipeline.GetReduceObjects());
    } else {
      LogLine("Stored settings: the container's stored reduce objects could not be read; the recording's own are "
              "used.");
    }
  }
  PublishWriterExtension();
}

bool DocumentModelWorker::SaveContainerReduceObjects()
{
  // Without a container there is nothing to store here, and that counts as success.
  if (!m_container.IsOpen())
    return true;
  std::string trailer;
  std::string text;
  // The trailer is read again and the stored objects are merged into it, so the new text builds on
  // what the container holds now. If it cannot be read, nothing is written over it.
  if (!ReadTrailerText(trailer) || !m_containerObjects.MergeIntoText(trailer, text))
    return false;
  // The limit is the one used for reading, so a trailer that ReadTrailerText would refuse is not
  // written.
  if (text.size() > std::size_t(kMaxTrailerBytes) || !m_container.WriteTrailer(text.data(), uint32_t(text.size()))) {
    LogLine("Stored settings: the container's trailer could not be written.");
    return false;
  }
  m_savedSettingsText = text;
  return true;
}

bool DocumentModelWorker::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (!m_container.IsOpen())
    return true;
  // The object enters the stored collection first and the whole collection is then written, so
  // objects saved earlier stay in the trailer.
  if (!object || !m_containerObjects.Save(*object))
    return false;
  return SaveContainerReduceObjects();
}

bool DocumentModelWorker::RemoveReduceObject(uint16_t stream, const SGuid& typeId, int preset)
{
  if (!m_container.IsOpen())
    return true;
  // The check keeps the conversion to 8 bits exact: preset 300 would otherwise turn into 44 and
  // remove the wrong object. -1 is allowed.
  if (preset < -1 || preset > 127)
    return false;
  // If nothing was stored under this key, the trailer is already right and is not written again.
  if (!m_containerObjects.Remove(stream, typeId, int8_t(preset)))
    return true;
  return SaveContainerReduceObjects();
}

// ---- The per-file settings for another folder ----

void DocumentModelWorker::RefreshWorkspaceSettingsFor(const std::wstring& folder, bool includeRois)
{
  // The document's own rebuild decides the dirty state; a rebuild for an
  // export's folder only sets the text the export copies, which the rebuild
  // for the document's folder afterwards puts back.
  if (folder == m_documentFolder && includeRois) {
    UpdateWorkspaceSettings(folder, includeRois);
    return;
  }
  if (!m_pipeline.IsOpen())
    return;
  // The text is built before the lock is taken, so other threads are held up for the assignment
  // only. An empty text leaves the present settings as they are.
  const std::string text = BuildWorkspaceSettings(folder, includeRois);
  if (text.empty())
    return;
  std::unique_lock lock(m_reduceObjectsLock);
  if (auto workspace = m_pipeline.GetReduceObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true))
    workspace->text = text;
}

std::string DocumentModelWorker::RelocatedWorkspaceText(const std::string& text, const std::wstring& folder)
{
  // A copy for another folder drops the visible file, which the copy does
  // not take along; a text that is not XML stays as it is.
  if (text.empty())
    return text;
  // The result is a new string, so the text held by the document is not changed.
  return RelocateWorkspaceSettings(text, ToNarrow(folder), true);
}
