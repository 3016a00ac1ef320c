// Opening and closing a document, and attaching a still visible-light
// picture to it.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerSession.h"
#include "core/io/File.h"
#include "core/io/FileSystem.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/roi/RoiList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace qor;

namespace {

// The trailer holds the per-file settings text; a larger one is not ours.
constexpr int64_t kMaxTrailerBytes = int64_t(16) << 20;

// The file system is used without a test, so callers must rule out null first, as OpenDocument
// does. A missing file, or one shorter than four bytes, counts as no container. The file opened
// here is released on return, before the container opens the path again.
bool HasContainerMagic(IFileSystem* fileSystem, const std::wstring& path)
{
  auto file = fileSystem->OpenFile(path, kOpenReadExisting);
  char magic[4] = {};
  return file != nullptr && file->Read(magic, 4) == 4 && std::memcmp(magic, kObxMagic, 4) == 0;
}

// Gives one part more than there are bars and keeps empty parts: "a|b" gives two, "a|" gives "a"
// and an empty string, and an empty text gives one empty string. OpenDocument relies on this when
// it insists on exactly two names.
std::vector<std::string> SplitEntries(const std::string& text)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    // For "ir|vis" the first pass finds the bar at 2 and takes two characters from 0; the second
    // starts at 3, finds no bar and takes the rest.
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos)
      return parts;
    start = bar + 1;
  }
}

// The settings text the container carries after its contents; empty when it
// has none, when it cannot be read whole, or when it is larger than a
// settings text can be (refused with a log line).
std::string ReadSettingsTrailer(COBXFileSystem& container)
{
  std::string text;
  auto trailer = container.OpenTrailer();
  if (!trailer)
    return text;
  const int64_t size = int64_t(trailer->GetSize());
  // Tested before the resize, so that a size read from the file cannot force a huge allocation.
  // Exactly 16777216 bytes still pass, and the casts to uint32_t below lose nothing.
  if (size > kMaxTrailerBytes) {
    LogLine(("The per-file settings of the container are not read: their " + std::to_string(size) +
             " bytes exceed the limit of " + std::to_string(kMaxTrailerBytes) + ".")
                .c_str());
    return text;
  }
  if (size > 0) {
    text.resize(size_t(size));
    // A short read clears the text, so the settings are restored from the whole text or from none
    // of it.
    if (trailer->Read(text.data(), uint32_t(size)) != uint32_t(size))
      text.clear();
  }
  return text;
}

// Opens a visible-light file for the session so that what the session reads
// is the file that was checked: opened once without waiting on a pipe or a
// device, refused unless it is a regular file, and read through that same
// descriptor. A format that can only be read by its path is opened by path
// when the path still names the file checked.
bool OpenRegularFile(file::CImagerSession& session, const QString& path)
{
  const QByteArray local = path.toUtf8();
  if (local.isEmpty())
    return false;
  // Without O_NONBLOCK, opening a pipe that has no writer would hang the worker here. O_NOCTTY
  // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
  // programs started later.
  const int descriptor = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  struct stat checked = {};
  // The open descriptor is examined, not the path, so the answer holds for the very file that will
  // be read. Symbolic links were followed by the open, so a link to a regular file passes.
  if (::fstat(descriptor, &checked) != 0 || !S_ISREG(checked.st_mode)) {
    ::close(descriptor);
    LogLine(("The visible-light file \"" + local.toStdString() + "\" is not a regular file.").c_str());
    return false;
  }
  // Non-blocking mode was needed only for the open itself. If the flags cannot be read they are
  // left as they are, since writing back a value built from -1 would set unrelated bits.
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0)
    ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  const std::wstring wide = ToWide(local.toStdString());
  auto file = std::make_unique<CFile>();
  // From here on this function no longer closes the descriptor itself; both explicit closes belong
  // to the checks above.
  file->Attach(descriptor, wide, true, false);
  // OpenFile receives the holder as a named variable, so it must have the base type exactly; a
  // holder of CFile would not bind to it.
  std::unique_ptr<IFile> stream = std::move(file);
  if (session.OpenFile(stream, file::OpenWithSiblings))
    return true;
  struct stat now = {};
  // Device and inode together identify a file. If the path was renamed over or replaced since the
  // first open, they differ and the file is refused.
  if (::stat(local.constData(), &now) != 0 || now.st_dev != checked.st_dev || now.st_ino != checked.st_ino)
    return false;
  return session.Open(CFileSystem::GetInstance(), wide, file::OpenWithSiblings);
}

} // namespace

void DocumentModelWorker::DoInit()
{
  EmitRoiList(0);
}

// Sends the ROIs from index first to the end, each with a copy of its present state beside the
// shared pointer. Zero replaces the receiver's list, any other value appends: with five ROIs and
// first = 3, those at 3 and 4 are appended. Empty slots are skipped, so fewer pairs than slots may
// go out.
void DocumentModelWorker::EmitRoiList(uint32_t first)
{
  auto& rois = m_pipeline.GetRoiList();
  QList<RoiPair> pairs;
  for (uint32_t i = first; i < rois.GetRoiCount(); ++i) {
    auto roi = rois.GetRoi(i);
    if (roi)
      pairs.append(RoiPair(roi, reduce::SRoi(*roi)));
  }
  // The active index counts from the start of the whole list, not from first. When no ROI is
  // active, the negative result is sent as 0.
  const int32_t active = rois.IndexOf(rois.GetActiveRoi());
  const uint32_t activeIndex = active < 0 ? 0 : uint32_t(active);
  if (first == 0)
    Q_EMIT initRois(pairs, activeIndex);
  else
    Q_EMIT appendRois(pairs, activeIndex);
}

// The visible path is not loaded here: only whether it is empty matters, and that becomes the
// single flag of OpenDocument. The current document is closed before the new path is checked, so a
// refused path still leaves nothing open.
void DocumentModelWorker::DoOpen(QString path, QString visiblePath)
{
  CloseBeforeOpen();
  const std::wstring widePath = ToWide(path.toStdString());
  if (!IsObxFile(widePath)) {
    Q_EMIT openFailed();
    return;
  }
  OpenDocument(CFileSystem::GetInstance(), widePath, visiblePath.isEmpty());
}

// The auto-save flags are cleared only after CloseDocument, which reads m_autoSaveOnClose to
// decide whether to save; clearing them earlier would lose the settings of the recording being
// closed.
void DocumentModelWorker::CloseBeforeOpen()
{
  // A document holds one recording at a time: the one open goes first, with
  // its settings saved as a close would (auto-save included), so that a
  // failure below never leaves the old recording over a re-opened container.
  if (m_pipeline.IsOpen() || m_container.IsOpen())
    CloseDocument();
  // Every newly opened recording starts with auto-save off.
  m_autoSaveOnClose = false;
  m_autoSaveWorkspace.store(false);
}

void DocumentModelWorker::ResetDocumentState()
{
  // What was saved belongs to the recording that went: nothing of the next
  // one is saved yet.
  m_savedSettingsText.clear();
  // The signal goes out only when the flag changes. It carries m_reportDirty as it stands, which
  // OpenDocument changes only after this call.
  if (!m_workspaceDirty) {
    m_workspaceDirty = true;
    Q_EMIT workspaceDirtyChanged(m_reportDirty);
  }
  m_staticVisibleFile.clear();
  m_imageViewPending = false;
  m_adoptAtFirstFrame = false;
}

// Works in stages: check the magic, open the container and its entries, publish bounds and times,
// find the first frame, set defaults, restore the saved settings, then announce what the document
// can do. Failures are possible only up to the frame count check; after that the method always
// returns true.
bool DocumentModelWorker::OpenDocument(IFileSystem* fileSystem, const std::wstring& path, bool single)
{
  CloseBeforeOpen();
  // Used once the container has been touched. The pipeline goes first because it was opened on the
  // container and must not outlive it. The magic check below needs no such clean-up, as
  // CloseBeforeOpen left both closed.
  const auto fail = [this] {
    m_pipeline.Close();
    m_container.Close();
    PublishCounts();
    Q_EMIT openFailed();
    return false;
  };
  // The null test must stay first, since HasContainerMagic uses the pointer at once.
  if (fileSystem == nullptr || !HasContainerMagic(fileSystem, path)) {
    Q_EMIT openFailed();
    return false;
  }
  ResetDocumentState();
  m_reportDirty = false;
  Q_EMIT initIsObxFile(true);
  if (!m_container.Open(fileSystem, path))
    return fail();

  // The header text names the entry, or the infrared and visible entries
  // joined by '|'; names are only ever looked up inside the container.
  const std::string header = m_container.GetHeaderText();
  bool entryOpened = false;
  {
    std::unique_lock lock(m_reduceObjectsLock);
    if (header.find('|') != std::string::npos) {
      const auto parts = SplitEntries(header);
      // Any other number of names, such as the three of "a|b|c", or one invalid name leaves
      // entryOpened false, and the open fails below.
      if (parts.size() == 2 && IsValidObxEntryName(parts[0]) && IsValidObxEntryName(parts[1]))
        entryOpened = m_pipeline.OpenPair(&m_container, ToWide(parts[0]), ToWide(parts[1]));
    } else if (IsValidObxEntryName(header)) {
      entryOpened = m_pipeline.Open(&m_container, ToWide(header), ir::kOpenSecondStreamVisible);
    }
  }
  const uint32_t frameCount = entryOpened ? m_pipeline.GetFrameCount() : 0;
  // A recording without frames has no first or last frame to bound, time or
  // show: it is refused rather than bounded by "count - 1".
  if (!entryOpened || frameCount == 0)
    return fail();
  m_reportDirty = true;
  PublishCounts();

  LoadContainerReduceObjects();

  auto& set = m_pipeline.GetReduceObjects();
  std::shared_ptr<reduce::CSourceInfoReduceObject> source;
  std::shared_ptr<reduce::CVisualPixelDataReduceObject> visualPixels;
  std::shared_ptr<reduce::CImageAlignmentReduceObject> imageAlignment;
  std::shared_ptr<reduce::CBrenorCameraInfoReduceObject> brenorCamera;
  std::shared_ptr<reduce::CTimeAlignmentReduceObject> timeAlignment;
  {
    // The lock covers only the look-ups. The shared pointers keep the objects alive afterwards, so
    // the signals below are emitted without holding it.
    std::shared_lock lock(m_reduceObjectsLock);
    source = set.GetTyped<reduce::CSourceInfoReduceObject>(0, -1, false);
    visualPixels = set.GetTyped<reduce::CVisualPixelDataReduceObject>(0, -1, false);
    imageAlignment = set.GetTyped<reduce::CImageAlignmentReduceObject>(0, -1, false);
    brenorCamera = set.GetTyped<reduce::CBrenorCameraInfoReduceObject>(0, -1, false);
    timeAlignment = set.GetTyped<reduce::CTimeAlignmentReduceObject>(0, -1, false);
  }
  const bool visibleStream = m_pipeline.GetSource().GetVisibleImagerFile() != nullptr;
  const uint16_t streamCount = visibleStream ? 2 : 1;

  m_documentPath = path;
  m_documentFolder = GetDirectoryName(path);
  m_firstFrame = true;
  m_lowerBound = 0;
  // Both bounds are inclusive: 100 frames give 0 to 99. The refusal of empty recordings above
  // keeps this subtraction from wrapping round.
  m_upperBound = frameCount - 1;
  m_currentFrame = 0;
  Q_EMIT initPlayBounds(m_lowerBound, m_upperBound);

  UpdateFileTimes(frameCount);
  Q_EMIT initFileTimeInfo(ToDisplayTime(m_firstTime), ToDisplayTime(m_lastTime), m_duration,
                          m_firstTime.GetTimeZone(), m_firstTime.GetUtcOffset());
  EmitPlayBoundsTime();

  if (source) {
    // One bit per preset: with presets 0 and 2 enabled the mask is 1 + 4 = 5. A uchar has room for
    // eight presets, so PresetCount must not grow beyond that without a wider type.
    uchar mask = 0;
    for (uint32_t i = 0; i < reduce::CSourceInfoReduceObject::PresetCount; ++i)
      if (source->presets[i].enabled)
        mask = uchar(mask | (1u << i));
    Q_EMIT availablePresetsUpdated(mask);
    Q_EMIT sequencingUpdated(source->splitStream, source->superframeStream);
    // The selector must be switched before the search for the first frame below, which uses it.
    if (source->superframeStream) {
      m_presetSelector = ir::PresetSelectorSuperframes;
      Q_EMIT initActivePreset(ir::PresetSelectorSuperframes);
    }
  }

  bool hitEnd = false;
  bool discarded = false;
  uint32_t index = 0;
  bool found = m_pipeline.JumpToFirst(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, 0xFFFFFFFFu,
                                      &discarded);
  if (!found) {
    if (discarded) {
      // Every superframe is incomplete: show them anyway.
      DocumentModelWorker::SetDiscardIncompleteSuperframes(false);
      // This second search does not pass the discarded flag, so the result of the first one stands
      // and the signal below is still sent.
      found = m_pipeline.JumpToFirst(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, 0xFFFFFFFFu);
    }
    m_currentFrame = 0;
  }
  // If neither search finds a frame, the document still opens and stays at frame 0.
  if (found)
    m_currentFrame = index;
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);

  // Unit, scale and fusion defaults are set before the saved settings are restored further down,
  // so that a restored value replaces a default and not the other way round.
  InitDefaultUnit();
  EmitAvailableUnits();
  if (source)
    EmitAvailableScaleModes();
  EmitFusionAvailability();
  EmitFusionSettings();

  const EElementType type = source ? source->pixelType : m_pipeline.GetRawElementType();
  if (type == EElementType::RGB24 || type == EElementType::RGB48) {
    m_pipeline.SetScaleOptions(int32_t(ir::EScaleMode::RGB), 2, 5, 0, false);
    Q_EMIT initScaleOptions(ir::EScaleMode::RGB, 2, 5, 0, false, false);
  } else if (type == EElementType::UInt8) {
    m_pipeline.SetScaleOptions(int32_t(ir::EScaleMode::None), 2, 5, 0, false);
    Q_EMIT initScaleOptions(ir::EScaleMode::None, 2, 5, 0, false, false);
  }

  EmitSourceInfo();

  if (m_container.IsOpen())
    RestoreWorkspaceSettings(ReadSettingsTrailer(m_container), m_documentFolder);
  m_openTrailer.reset();
  m_openTrailerText.clear();

  EmitFov();
  std::shared_ptr<reduce::CVemkReduceObject> vemk;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    vemk = set.GetTyped<reduce::CVemkReduceObject>(0, -1, false);
  }
  Q_EMIT updateNucMask(m_pipeline.GetNucMapPresets(), m_pipeline.GetBadPixelMapPresets());
  Q_EMIT updateHasUserCal(vemk != nullptr && vemk->IsValid(0));

  if (frameCount == 1)
    ProcessFrame(false);

  Q_EMIT updateNumStreams(streamCount);

  const bool suitableVisualPixels = visualPixels != nullptr && visualPixels->dataKind == 1;
  // ResetDocumentState emptied m_staticVisibleFile, so a name here was set during this open. A
  // recording opened alone, with no second stream, picture, alignment or suitable pixel data,
  // gives false.
  const bool canImageAlign = !single || !m_staticVisibleFile.isEmpty() || imageAlignment != nullptr ||
                             (visibleStream && brenorCamera == nullptr) || suitableVisualPixels;
  Q_EMIT canImageAlignChanged(canImageAlign);
  Q_EMIT canTimeAlignChanged(!single || (visibleStream && brenorCamera == nullptr));
  // A still picture is offered only when the recording brings no visible-light image of its own,
  // neither as a stream nor as stored pixels.
  Q_EMIT canUseStaticFusionChanged(!visibleStream && visualPixels == nullptr);
  Q_EMIT hasTimeAlignChanged(timeAlignment != nullptr && timeAlignment->IsValid(0));
  Q_EMIT hasImageAlignChanged(imageAlignment != nullptr && imageAlignment->IsValid(0));
  AdoptOpenedSettings();
  Q_EMIT opened();
  return true;
}

// The settings must be written while the pipeline is still open, so saving comes first. The
// exclusive lock spans only the closing of the pipeline and is released before the signals.
void DocumentModelWorker::CloseDocument()
{
  if (m_pipeline.IsOpen() && (m_autoSaveOnClose || m_saveWorkspaceRequested.load()))
    WriteWorkspaceSettings();
  {
    std::unique_lock lock(m_reduceObjectsLock);
    m_pipeline.Close();
  }
  m_container.Close();
  m_openTrailer.reset();
  m_openTrailerText.clear();
  m_playStep = 0;
  PublishCounts();
  Q_EMIT closed();
}

// Takes the first available unit in a fixed order: factory temperature, user temperature, RGB
// average, counts, then whatever is listed first. A recording offering only counts and RGB average
// starts with RGB average; one offering nothing gets 0.
void DocumentModelWorker::InitDefaultUnit()
{
  std::vector<int32_t> units;
  m_pipeline.GetAvailableUnits(units);
  const auto has = [&units](int32_t unit) { return std::find(units.begin(), units.end(), unit) != units.end(); };
  int32_t unit = 0;
  if (has(UnitTemperatureFactory))
    unit = UnitTemperatureFactory;
  else if (has(UnitTemperatureUser))
    unit = UnitTemperatureUser;
  else if (has(UnitRgbAverage))
    unit = UnitRgbAverage;
  else if (has(UnitCounts))
    unit = UnitCounts;
  else if (!units.empty())
    unit = units.front();
  m_pipeline.SetUnit(unit);
  m_pipeline.SetTempType(int32_t(ETempType::Celsius));
  Q_EMIT initUnit(EUnit(unit), ETempType::Celsius);
}

void DocumentModelWorker::EmitAvailableUnits()
{
  std::vector<int32_t> units;
  m_pipeline.GetAvailableUnits(units);
  QList<EUnit> list;
  for (int32_t unit : units)
    list.append(EUnit(unit));
  Q_EMIT availableUnitsChanged(list);
}

void DocumentModelWorker::EmitAvailableScaleModes()
{
  using ir::EScaleMode;
  QList<EScaleMode> modes{EScaleMode::KIVU, EScaleMode::APE, EScaleMode::PE, EScaleMode::Linear, EScaleMode::Custom};
  std::shared_ptr<reduce::CSourceInfoReduceObject> source;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    source = m_pipeline.GetReduceObjects().GetTyped<reduce::CSourceInfoReduceObject>(0, -1, false);
  }
  // Must choose the type as OpenDocument does: the RGB or None mode set there has to be in the
  // list sent here. Colour types give nine modes, UInt8 six, the others five.
  const EElementType type = source ? source->pixelType : m_pipeline.GetRawElementType();
  if (type == EElementType::RGB24 || type == EElementType::RGB48)
    modes << EScaleMode::Red << EScaleMode::Green << EScaleMode::Blue << EScaleMode::RGB;
  else if (type == EElementType::UInt8)
    modes << EScaleMode::None;
  Q_EMIT availableScaleModesChanged(modes);
}

void DocumentModelWorker::EmitFusionAvailability()
{
  // The modes go out before the availability, so a receiver has the list when fusion is switched
  // on. Without an image no list is sent and the receiver keeps its former one.
  const bool attached = m_pipeline.HasVisibleImage();
  if (attached) {
    using ir::EQuvoFusionMode;
    Q_EMIT availableQUVOFusionModesChanged({EQuvoFusionMode::Thermal, EQuvoFusionMode::Blending,
                                           EQuvoFusionMode::Fusion, EQuvoFusionMode::PIP, EQuvoFusionMode::QUVO,
                                           EQuvoFusionMode::Visible});
  }
  Q_EMIT quvoFusionAvailableChanged(attached);
}

void DocumentModelWorker::EmitFusionSettings()
{
  if (!m_pipeline.HasVisibleImage())
    return;
  Q_EMIT quvoFusionModeChanged(ir::EQuvoFusionMode(m_pipeline.GetQuvoFusionMode()));
  Q_EMIT quvoFusionBlendChanged(m_pipeline.GetQuvoFusionBlend());
  Q_EMIT quvoFusionHcfAlphaChanged(m_pipeline.GetQuvoFusionHcfAlpha());
  // A window already set is kept; only a missing one gets the centred default.
  if (!m_pipeline.GetCompositor().IsPipWindowSet()) {
    std::shared_ptr<reduce::CSourceInfoReduceObject> source;
    {
      std::shared_lock lock(m_reduceObjectsLock);
      source = m_pipeline.GetReduceObjects().GetTyped<reduce::CSourceInfoReduceObject>(0, -1, false);
    }
    const double w = source ? source->width : m_pipeline.GetWidth();
    const double h = source ? source->height : m_pipeline.GetHeight();
    // For 640 x 480 the edges are 120, 90, 519 and 389 after truncation. QRect takes a size and
    // not the far corner, hence the differences 399 and 299 below.
    const int32_t left = int32_t(std::trunc(w * 0.188));
    const int32_t top = int32_t(std::trunc(h * 0.188));
    const int32_t right = int32_t(std::trunc(w * 0.812));
    const int32_t bottom = int32_t(std::trunc(h * 0.812));
    m_pipeline.SetQuvoFusionPipWindow(ToCRect(QRect(left, top, right - left, bottom - top)));
  }
  Q_EMIT quvoFusionPIPWindowChanged(ToQRect(m_pipeline.GetQuvoFusionPipWindow()));
}

void DocumentModelWorker::EmitFov()
{
  // The object is copied under the lock and sent after its release. If there is none, the receiver
  // gets a default-constructed one.
  reduce::CFOVReduceObject copy;
  {
    std::unique_lock lock(m_reduceObjectsLock);
    if (auto fov = m_pipeline.GetReduceObjects().GetTyped<reduce::CFOVReduceObject>(0, -1, true))
      copy = *fov;
  }
  Q_EMIT updateFov(copy);
}

void DocumentModelWorker::EmitPlayBoundsTime()
{
  m_startTime = FrameTime(m_lowerBound);
  m_endTime = FrameTime(m_upperBound);
  Q_EMIT initPlayBoundsTime(ToDisplayTime(m_startTime), ToDisplayTime(m_endTime));
}

CDateTime DocumentModelWorker::FrameTime(uint32_t index)
{
  return m_pipeline.GetSource().GetFrameTime(index);
}

// ---- The still visible-light picture ----

bool DocumentModelWorker::LoadStaticVisibleImage(const QString& path)
{
  // Only a regular file is read: a device or a pipe named by a settings
  // text could block the worker or never end.
  file::CImagerSession session;
  if (!OpenRegularFile(session, path))
    return false;
  bool ok = false;
  // The loop runs once; it lets each failed step break out to the single session.Close() below.
  // The lock taken inside is released before that call.
  do {
    const EElementType type = session.GetPixelType();
    if (type != EElementType::UInt8 && type != EElementType::RGB24)
      break;
    TypedImageView& view = m_pipeline.GetFrameBuffers().visibleImage;
    if (!ir::ReallocateImageView(view, type, session.GetWidth(), session.GetHeight(), -1))
      break;
    uint8_t preset = 0;
    // The frame is read straight into the pipeline's buffer, so a failure can leave the former
    // picture partly overwritten. The caller has to clear it, as DoOpenVisibleFile does.
    if (!session.ReadFrameInto(view, 0, preset))
      break;
    // Taken only after the file has been read, so that slow input does not hold up others waiting
    // for the reduce objects.
    std::unique_lock lock(m_reduceObjectsLock);
    auto& set = m_pipeline.GetReduceObjects();
    if (auto fusion = set.GetTyped<reduce::CFusionReduceObject>(0, -1, true))
      fusion->valid = true;
    if (auto source = reduce::GetSourceInfo(set, false))
      source->hasVisualImage = true;
    ok = true;
  } while (false);
  session.Close();
  return ok;
}

void DocumentModelWorker::DoOpenVisibleFile(QString path)
{
  // With no recording open the path is not even tried. The reports below are sent in both cases,
  // but only an open pipeline has an image to clear.
  if (!m_pipeline.IsOpen() || !LoadStaticVisibleImage(path)) {
    Q_EMIT staticVisibleFileUrlNotUseful(path);
    Q_EMIT staticVisibleFileUrlChanged(QString());
    // The interface now shows no file: an image attached before, or one the
    // failed read left half replaced, must not stay blended unseen.
    if (m_pipeline.IsOpen() && (m_pipeline.HasVisibleImage() || !m_staticVisibleFile.isEmpty()))
      DoClearVisibleFile();
    return;
  }
  EmitFusionAvailability();
  EmitFusionSettings();
  Q_EMIT canImageAlignChanged(true);
  // Stored before the workspace settings are updated, so that the update sees the new name;
  // clearing follows the same order.
  m_staticVisibleFile = path;
  UpdateWorkspaceSettings(m_documentFolder, true);
  ProcessFrame(false);
}

void DocumentModelWorker::DoClearVisibleFile()
{
  // The image must be freed before the two fusion reports below: they ask the pipeline whether it
  // has one, and then report fusion as unavailable and send no settings.
  ir::FreeImageView(m_pipeline.GetFrameBuffers().visibleImage);
  {
    std::unique_lock lock(m_reduceObjectsLock);
    auto& set = m_pipeline.GetReduceObjects();
    set.RemoveAllOfType(reduce::CFusionReduceObject::ClassTypeId);
    if (auto source = reduce::GetSourceInfo(set, false))
      source->hasVisualImage = false;
  }
  EmitFusionAvailability();
  EmitFusionSettings();
  Q_EMIT canImageAlignChanged(false);
  m_staticVisibleFile.clear();
  UpdateWorkspaceSettings(m_documentFolder, true);
  // Processes the current frame again so that the views stop showing the removed picture.
  ProcessFrame(false);
}
