#pragma once

// The worker of one open document: a QObject that lives on the document's
// own thread and owns the document's image pipeline. Interface-thread code
// calls its request methods, each of which posts one request event (see
// InvokeEvent.h) and returns at once; the worker thread runs the bodies one
// at a time in queue order and reports through queued signals or futures.
//
// Requests of a replacing type (kTypeTick to kTypeAlignmentPreview) remove
// a pending request of the same type before they post, so at most one of
// each waits. Type kTypeRequest is never dropped.
//
// Threads: request methods, the accessors marked "any thread" and
// StopExport / AbortImagePools run on the caller's thread; everything else
// runs on the worker thread. What the interface thread reads directly is
// published as atomics after each open and frame, never read from the
// source, which the worker replaces at every open.

// moc reads only names; the core headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "core/base/DateTime.h"
#include "core/container/ObxFileSystem.h"
#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/render/FrameRenderer.h"
#include "qorir/document/ContainerReduceObjects.h"
#include "qorir/document/DocumentPipeline.h"
#include "qorir/document/ImageCompositor.h"
#include "qorir/export/MovieEncoder.h"
#include "qorir/worker/FrameReport.h"
#include "qorir/worker/ImageBufferPool.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorir/functions/WorkerMeasFuncContext.h"
#include "qorir/worker/WorkerLink.h"
#include "qorir/worker/WorkerTypes.h"
#include "qorir/alignment/TimeAlignmentRequests.h"
#endif
#include "qorir/worker/CoreMetaTypes.h"

#include <QColor>
#include <QCoreApplication>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QProcess>
#include <QPromise>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

class QPicture;

namespace qor {
class CXmlNode;
class IFileSystem;
namespace reduce {
class CImageAlignmentReduceObject;
class CPalette;
class CTimeAlignmentReduceObject;
class IReduceObject;
} // namespace reduce
namespace ir {
struct AlignRefreshData;
struct SAlignApplyResult;
// Time alignment
struct FileStartData;
struct FrameData;
struct STimeAlignApplyResult;
struct STimeAlignFusion;
struct STimeAlignPairing;
struct STimeAlignRecord;
struct STimeAlignSessions;
} // namespace ir
} // namespace qor

class DocumentModelWorker : public QObject
{
  Q_OBJECT

public:
  // Event types of the requests.
  enum ERequestType : int
  {
    kTypeRequest = 1000,
    kTypeTick = 1001,
    kTypeLevelAndSpan = 1002,
    kTypeScaleOptions = 1003,
    kTypeJump = 1004,
    kTypeBounds = 1005,
    kTypeRoiFollowUp = 1006,
    kTypeSegmentation = 1007,
    kTypeFusionPipWindow = 1008,
    kTypeFusionOptions = 1009,
    kTypeFusionLevelAndSpan = 1010,
    kTypePalette = 1011,
    kTypeAlignmentPreview = 1012,
    kTypeTimeAlignInfrared = 1013,
    kTypeTimeAlignVisible = 1014,
    kTypeTimeAlignStep = 1015,
    kTypeTimeAlignFused = 1016,
    // The next frame of a temporal plot's build; never replaced.
    kTypePlotStep = 1017,
    // The next frame of playback, made ahead of the tick that shows it
    // (the worker's own request).
    kTypeFrameAhead = 1018,
  };

  // The image-pair handler of the image-alignment feature.
  struct SImagePairHandler
  {
    void (*call)(void* userData, const QImage& ir, const QImage& visible) = nullptr;
    void* userData = nullptr;
    void (*release)(void* userData) = nullptr;
  };

  // The default longest wait for a free pool buffer before the frame is
  // handed over in an image of its own.
  static constexpr std::chrono::milliseconds kDefaultPoolWait{2000};
  // Ticks handed over without making a frame ahead after one was taken
  // back (see MayMakeFrameAhead).
  static constexpr int32_t kAheadPauseTicks = 8;

  explicit DocumentModelWorker(QObject* parent = nullptr);
  ~DocumentModelWorker() override;

  bool event(QEvent* event) override;

  // ---- Futures on the worker thread ----

  template <class F>
  auto run(F&& f) -> QFuture<std::invoke_result_t<std::decay_t<F>&>>
  {
    return PostWithPromise(kTypeRequest, false, std::forward<F>(f));
  }
  template <class F>
  auto discardOldAndRun(int type, F&& f) -> QFuture<std::invoke_result_t<std::decay_t<F>&>>
  {
    return PostWithPromise(type, true, std::forward<F>(f));
  }

  // ---- Requests: opening, closing, start-up ----

  void Init();
  void Open(QString path);
  void OpenDual(QString irPath, QString visiblePath);
  void OpenVisibleFile(QString path);
  void ClearVisibleFile();
  void Close();

  // ---- Requests: playback, navigation, pictures ----

  void Play(int speed);
  void QueueTick();
  void Step(int n);
  void JumpTo(unsigned int frame);
  void JumpToFirst();
  void JumpToLast();
  void JumpToTime(qor::CDateTime time);
  void SetBounds(unsigned int start, unsigned int end, bool loop);
  void SetBoundsByTime(qor::CDateTime start, qor::CDateTime end, bool loop);
  void SetActivePreset(int preset);
  void SetDiscardIncompleteSuperframes(bool discard);
  void SetOkToDiscardFirstAndLastSuperframe(bool ok);
  void SetCursor(int x, int y);
  void SyncTokenIn(unsigned long long token);
  void GrabImage();
  void setWantIR(bool want);
  void setWantVisible(bool want);
  void QueueUpdateAlignmentPreview();
  void setTimezoneHandling(qor::CDateTime::ETimeZoneType treatUnknownAs, qor::CDateTime::ETimeZoneType displayZone);

  // ---- Requests: display settings ----

  void SetUnit(qor::EUnit unit, qor::ETempType tempType);
  void SetScaleOptions(qor::ir::EScaleMode scaleMode, unsigned int plateauP, unsigned char kivuSharpness,
                       int linearIgnore, bool useLog);
  void SetLevelAndSpan(qor::ir::ELevelAndSpan mode, double minValue, double maxValue);
  void SetLockScale(bool lockScale);
  void SetPalette(QSharedPointer<qor::reduce::CPalette> palette);
  void SetSegmentation(bool enabled, double minValue, double maxValue);
  void SetQuvoFusionOptions(qor::ir::EQuvoFusionMode mode, double blend, double hcfAlpha);
  void SetQuvoFusionLevelAndSpan(double minValue, double maxValue);
  void SetQuvoFusionPipWindow(QRect pip);
  void SetObjectParameters(qor::reduce::CObjectParametersReduceObject parameters);
  void DefaultObjectParameters();
  void SetFov(qor::reduce::CFOVReduceObject fovReduce, bool save);
  void SetNucConfig(bool applyNuc, bool applyBP);
  void setShowSaturationColors(bool show);
  void setShowBadPixels(bool show);
  void setImageViewSettings(double zoom, QPointF pan, bool hflip, bool vflip, int angle);

  // ---- Requests: workspace settings, filters, snapshots ----

  void SaveWorkspace();
  void setAutoSaveWorkspace(bool autoSave);
  void AddFilter(std::shared_ptr<qor::ir::IImageFilter> filter);
  void RemoveFilter(std::shared_ptr<qor::ir::IImageFilter> filter);
  void MoveFilter(std::shared_ptr<qor::ir::IImageFilter> filter, int offset);
  void MoveFilterByIndex(int from, int to);
  void SetFilterActive(std::shared_ptr<qor::ir::IImageFilter> filter, bool active);
  void SetFilterSettings(qor::delegate apply);
  void SetFiltersEnabled(bool enabled);
  void Snapshot(QString path);

  // ---- Requests: export ----

  void Export(ExportSettings settings);
  void ExportRadiometricJpeg(QString url);
  void ExportRoiCSV(QString fname, bool wHeader);
  // Stream extraction is not offered by this player: the request reports
  // that it failed (exportDone) and writes nothing.
  void Extract(QString fname, int stream, int preset, int range, int decimation, QStringList uriSeparateSuffixes);

  // ---- Requests: regions of interest ----

  std::shared_ptr<qor::reduce::SRoi> CreateRoi(qor::reduce::ERoiType type);
  void RemoveRoi(std::shared_ptr<qor::reduce::SRoi> roi);
  void RenameRoi(std::shared_ptr<qor::reduce::SRoi> roi, QString name);
  void SetActiveRoi(std::shared_ptr<qor::reduce::SRoi> roi);
  void UpdateRoi(std::shared_ptr<qor::reduce::SRoi> roi, QList<QPointF> points);
  void UpdateRoiInfo(std::shared_ptr<qor::reduce::SRoi> roi, QColor color, int paletteIndex);
  void UpdateRoiOptions(std::shared_ptr<qor::reduce::SRoi> roi, bool drawName, bool drawMinMaxMarkers);
  void UpdateRoiObjPar(std::shared_ptr<qor::reduce::SRoi> roi, bool useEmissivity, double emissivity,
                       bool useDistance, double distance);
  void UpdateIsotherm(std::shared_ptr<qor::reduce::SRoi> roi, bool useMin, double min, bool useMax, double max,
                      bool inverted);
  void StashRoi(std::shared_ptr<qor::reduce::SRoi> roi);
  void LoadRois(QString fname, bool cleanBeforeLoad, bool emitResult);
  void SaveRois(QString fname, bool emitResult);
  void SaveRoi(std::shared_ptr<qor::reduce::SRoi> roi, QString path);
  // The label options the views draw; stored with the ROI list.
  void UpdateRoiNamePos(std::shared_ptr<qor::reduce::SRoi> roi, int namePos);
  void UpdateRoiOnImageStat(std::shared_ptr<qor::reduce::SRoi> roi, int onImageStat);

  // ---- Worker thread: the ROI reports other requests end with (a unit,
  // correction or palette change); run functions may call them ----

  // statsUpdated with this one ROI, once its statistics were computed.
  void EmitRoiStats(const std::shared_ptr<qor::reduce::SRoi>& roi);
  // isothermsUpdated: every isotherm's bounds in the display unit.
  void EmitIsotherms();
  // initRoiPalette: the image ROI's colour, then the palette's own ROI
  // colours or the 16 built-in ones.
  void EmitRoiPalette(const qor::reduce::CPalette& palette);
  // updatePointsOnAllRois with a copy of every ROI.
  void EmitRoiPoints();

  // ---- Requests: plots, profiles, histograms ----

  void AddTemporalPlotData(TemporalPlotDataPtr data);
  void RemoveTemporalPlotData(TemporalPlotDataPtr data);
  void SetTemporalPlotSettings(TemporalPlotDataPtr data, ETemporalPlotStat stat);
  void BuildTemporalPlots(QList<TemporalPlotDataPtr> plots);
  void BuildTemporalPlot(TemporalPlotDataPtr data);
  void BuildTemporalPlotsMultiMeas(QList<TemporalPlotDataPtr> plots);
  void BuildTemporalPlotMultiMeas(TemporalPlotDataPtr data);
  void AddLineProfileData(LineProfileDataPtr data);
  void RemoveLineProfileData(LineProfileDataPtr data);
  void SetLineProfileSettings(LineProfileDataPtr data, EThickProfileType type, EThickProfileStat stat);
  void AddHistogramData(HistogramDataPtr data);
  void RemoveHistogramData(HistogramDataPtr data);
  void SetHistogramSettings(HistogramDataPtr data, unsigned short numClasses, bool useRange, double rangeMin,
                            double rangeMax);
  // A live source (a camera, or a stand-in for one) marks its document live:
  // temporal plots are then sampled frame by frame instead of built.
  void SetLiveSource(bool live);
  // Hands each published frame's reports to the relay of the channel as one
  // event (see FrameReport.h) for as long as the relay lives; without one
  // the signals are emitted one by one. Called before the worker's thread
  // runs it (the thread's start orders the write before every request).
  void UseFrameReports(std::shared_ptr<qor::ir::CFrameReportChannel> channel);
  // The handle through which builds over several documents reach this
  // worker (any thread).
  const std::shared_ptr<qor::ir::CWorkerLink>& GetLink() const { return m_linkOwner.Get(); }

  // ---- Direct accessors (any thread) ----

  bool IsLive() const { return m_live.load(); }
  bool IsExporting() const { return m_exporting.load(); }
  bool IsAutoSaveWorkspace() const { return m_autoSaveWorkspace.load(); }
  // Published by the worker after each open and close.
  uint32_t GetFrameCount() const { return m_publishedFrameCount.load(); }
  uint32_t GetVisibleFrameCount() const { return m_publishedVisibleFrameCount.load(); }
  // The size of the last raw frame and of the last composed picture.
  QSize GetPublishedFrameSize() const;
  QSize GetPublishedImageSize() const;
  // Stops every export posted so far; each export has a stop token of its
  // own, so a later one is not stopped and cannot clear this stop.
  void StopExport();
  // Whether an export still running was asked to stop (the document's stopExport).
  bool IsExportStopRequested() const;
  // Whether extracting this document into the URL's local file would meet
  // an existing file (the extension of the writer the registry chooses for
  // the recording, published by the worker at open; never waits on it).
  bool CheckIfOutputExists(QString url) const;
  // Where the movie encoders are looked for and how long they are waited
  // for, and the AVI segment limit (tests shrink them).
  void SetEncoderSetup(const qor::ir::SEncoderSetup& setup);
  void SetAviSegmentLimit(uint64_t limit) { m_aviSegmentLimit.store(limit); }
  // Makes every pool wait end at once and every later one fail, so that a
  // worker blocked on a view that holds its pictures can finish; used when
  // the document ends.
  void AbortImagePools();
  // Installed once by the image-alignment model before any request uses it.
  void SetImagePairHandler(const SImagePairHandler& handler);
  // The longest wait for a free pool buffer (tests shorten it).
  void SetPoolWaitTimeout(std::chrono::milliseconds timeout) { m_poolWait.store(timeout.count()); }
  // Frames of playback made ahead of their tick, and those of them taken
  // back because another request came before the tick (any thread).
  uint64_t GetFramesMadeAhead() const { return m_framesMadeAhead.load(std::memory_order_relaxed); }
  uint64_t GetFramesTakenBack() const { return m_framesTakenBack.load(std::memory_order_relaxed); }
  // Times the worker found every buffer of one of its pools out and had to
  // wait, and pictures it made outside the pools because none came back in
  // time (any thread).
  uint64_t GetPoolWaits() const;
  uint64_t GetPicturesOutsidePools() const { return m_picturesOutsidePools.load(std::memory_order_relaxed); }

  // ---- Worker-thread accessors (for run functions) ----

  qor::ir::CDocumentSource& GetSource() { return m_pipeline.GetSource(); }
  qor::reduce::CReduceObjectSet& GetReduceObjects() { return m_pipeline.GetReduceObjects(); }
  // Guards the reduce-object set between its writers and the readers that
  // build the information lists.
  std::shared_mutex& GetReduceObjectsLock() { return m_reduceObjectsLock; }
  qor::reduce::CRoiList& GetRois() { return m_pipeline.GetRoiList(); }
  qor::ir::CImageFilterChain& GetFilterChain() { return m_pipeline.GetFilterChain(); }
  qor::ir::CDocumentPipeline& GetPipeline() { return m_pipeline; }

  // ---- Worker-thread operations offered to run functions ----

  void RenderAndEmit();
  // The frame the next tick shows, without moving to it; false where the
  // tick would stop, pass over superframes or find none.
  bool PeekTickFrame(uint32_t& index);
  bool SaveReduceObject(std::shared_ptr<qor::reduce::IReduceObject> object);
  bool RemoveReduceObject(uint16_t stream, const qor::SGuid& typeId, int preset);
  void ClearTimeAlignMayBeInvalid();
  // After a change of the time alignment: a held recording shows its frame
  // again with the visible frame the alignment now pairs with it (a playing
  // one and a live source pair their next frame anyway).
  void ShowTimePairingAgain();
  void UpdateAlignmentPreview();

  // ---- Image alignment (worker thread; DocumentModelWorkerAlignment.cpp) ----
  // The bodies of the image-alignment model's requests. None throws: a
  // failure is the request's unsuccessful result.

  // The document's stored image alignment (a copy; none when it is not
  // valid or not sound) and the windows in effect: the infrared stream's
  // frame, and the visible recording's stream or else the visible image.
  qor::ir::AlignRefreshData ImageAlignmentStart();
  // The document's record (created when missing) takes the alignment of
  // `record` with its transform for `distance`; re-rendered and announced
  // (hasImageAlignChanged true), then stored into the recording when `save`
  // is set. A record that cannot be used changes nothing and announces
  // nothing.
  qor::ir::SAlignApplyResult ImageAlignmentApply(std::shared_ptr<const qor::reduce::CImageAlignmentReduceObject> record,
                                                 double distance, bool save);
  // The document's record replaced by `saved` (that object itself; none
  // removes it), re-rendered and announced. Nothing is stored.
  void ImageAlignmentCancel(std::shared_ptr<qor::reduce::CImageAlignmentReduceObject> saved);
  // The record removed, from the recording too unless the source is live;
  // re-rendered and announced (false). False when the recording kept it.
  bool ImageAlignmentClear();

  // ---- Time alignment (worker thread; DocumentModelWorkerTimeAlignment.cpp) ----
  // The bodies of the time alignment model's requests, over the model's two
  // sessions. None throws.

  // Attaches the sessions to the document's infrared and visible
  // recordings; the frame counts, whether both first frames carry a
  // transport-layer stamp, the stored method and offsets (valid records
  // only) and a clone of the document's record.
  qor::ir::FileStartData TimeAlignmentStart(const std::shared_ptr<qor::ir::STimeAlignSessions>& sessions);
  // One frame of one side rendered, with its frame information, and fused
  // with `other` (the other side's picture on show) when wanted.
  std::tuple<QImage, qor::file::FrameInfo, QImage>
  TimeAlignmentReadFrame(const std::shared_ptr<qor::ir::STimeAlignSessions>& sessions, bool infrared, uint32_t frame,
                         const QImage& other, const qor::ir::STimeAlignFusion& fusion);
  // Infrared frame `frame` and the visible frame that pairs with it.
  qor::ir::FrameData TimeAlignmentAlignedFrame(const std::shared_ptr<qor::ir::STimeAlignSessions>& sessions,
                                               uint32_t frame, const qor::ir::STimeAlignPairing& pairing,
                                               const qor::ir::STimeAlignFusion& fusion);
  // The fused picture of a pair under the document's image alignment.
  QImage TimeAlignmentFuse(const QImage& ir, const QImage& visible, const qor::ir::STimeAlignFusion& fusion);
  // The document's record (created when missing) takes the method and the
  // valid offsets; stored with the recording when `save` is set. Announced
  // (hasTimeAlignChanged true) unless the store failed.
  qor::ir::STimeAlignApplyResult TimeAlignmentApply(const qor::ir::STimeAlignRecord& record, bool save);
  // The document's record replaced by `saved` (none removes it); nothing
  // is stored.
  void TimeAlignmentRestore(std::shared_ptr<qor::reduce::CTimeAlignmentReduceObject> saved);
  // The record removed, from the recording too unless the source is live.
  // False when the recording kept it.
  bool TimeAlignmentClear();
  void TimeAlignmentClose(const std::shared_ptr<qor::ir::STimeAlignSessions>& sessions);

  // ---- Worker-thread operations with a file system of the caller's ----

  // The body of an open over the given file system (the requests use the
  // operating system's); the fuzz target and the tests run it without a
  // thread.
  bool OpenDocument(qor::IFileSystem* fileSystem, const std::wstring& path, bool single);
  // The body of Close.
  void CloseDocument();

  // ---- Per-file workspace settings (worker thread) ----

  // Rebuilds the settings text from the current state into the workspace
  // object; the document is dirty while the text differs from the one last
  // restored or saved. Nothing while no recording is open.
  void UpdateWorkspaceSettings(const std::wstring& baseFolder, bool includeRois);
  // Rebuilds and, when dirty, writes the text as the container's trailer.
  // A failed write is logged and reported with workspaceSaveFailed; the
  // document stays dirty.
  bool WriteWorkspaceSettings();
  // Puts a stored settings text (when not empty) into the workspace object
  // and restores the document from that object, as an open does.
  void RestoreWorkspaceSettings(const std::string& text, const std::wstring& baseFolder);
  // The workspace object's text; empty without one.
  std::string GetWorkspaceSettingsText();
  bool IsWorkspaceDirty() const { return m_workspaceDirty; }
  // The folder of the open container, the base of relative paths.
  const std::wstring& GetDocumentFolder() const { return m_documentFolder; }
  // A settings text rewritten for another folder: the visible file's path
  // relative to it (or no visible file at all) and every filter file's.
  // A text that is not XML comes back unchanged.
  static std::string RelocateWorkspaceSettings(const std::string& text, const std::string& baseFolder,
                                               bool dropVisibleFile);

  // The span from the first to the last of two times, from their fields
  // (local times through UTC); 0 when either is not a time.
  static qor::CDuration TimeBetween(qor::CDateTime first, qor::CDateTime last);

  // Time conversions of the display (see the time-zone settings).
  qor::CDateTime ToDisplayTime(qor::CDateTime time) const;
  qor::CDateTime ConvertDisplayTimeToRecordingTime(qor::CDateTime time) const;
  qor::CDateTime::ETimeZoneType GetDisplayZone() const { return m_displayZone; }
  qor::CDateTime::ETimeZoneType GetTreatUnknownZoneAs() const { return m_treatUnknownAs; }

  // A pixel of a typed image as double; 0 for element types outside 0-9 or
  // a position outside the image.
  static double ReadPixel(const qor::TypedImageView& view, uint64_t x, uint64_t y);

Q_SIGNALS:
  void stopped();
  void opened();
  void openFailed();
  void closed();
  void frameNumberChanged(uint32_t value);
  void frameTimeChanged(qor::CDateTime value);
  void initPlayBounds(uint32_t start, uint32_t end);
  void initPlayBoundsTime(qor::CDateTime start, qor::CDateTime end);
  void initFileTimeInfo(qor::CDateTime first, qor::CDateTime last, qor::CDuration duration,
                        qor::CDateTime::ETimeZoneType originalTimeZone, qor::NullableInt32 originalTimeZoneBias);
  void fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(qor::CDateTime first, qor::CDateTime last,
                                                      qor::CDuration duration, qor::CDateTime start,
                                                      qor::CDateTime end);
  void connected();
  void connectFailed();
  void disconnected();
  void snapshotFailed();
  void snapshotSaved(QString fname);
  void renderedImage(QImage image);
  void visibleImage(QImage image);
  void irImage(QImage image);
  void cursorValueChanged(double value);
  void recordStarted();
  void recordFinished();
  void statsUpdated(QList<StatPair> values);
  void isothermsUpdated(QList<RoiIsoPair> values);
  void plotsUpdated();
  void lineProfileUpdated(LineProfileDataPtr data);
  void histogramUpdated(HistogramDataPtr data);
  void temporalPlotUpdated(TemporalPlotDataPtr data);
  void initRois(QList<RoiPair> values, uint32_t active);
  void appendRois(QList<RoiPair> values, uint32_t active);
  void updatePointsOnAllRois(QList<RoiPair> values);
  void initRoiPalette(QList<QColor> palette);
  void exportDone(bool success, QString msg);
  void exportProgress(uint32_t current, uint32_t total, uint32_t pass, uint32_t passes, bool useFrameNumbers,
                      bool done);
  void isExportingChanged();
  void temporalPlotDirty(TemporalPlotDataPtr data);
  void temporalPlotBuilt(TemporalPlotDataPtr data, bool success);
  void initImageObjectParameters(bool override, qor::reduce::CObjectParametersReduceObject objPar);
  void updateImageObjectParameters(qor::reduce::CObjectParametersReduceObject objPar);
  void updateFov(qor::reduce::CFOVReduceObject fovReduce);
  void updateFrameInfo(QList<FrameInfoItem> data, uint64_t frameNumber, uint64_t timestamp, uint8_t preset);
  void updateSourceInfo(QList<StringPair> data);
  void availableUnitsChanged(QList<qor::EUnit> units);
  void availableScaleModesChanged(QList<qor::ir::EScaleMode> modes);
  void quvoFusionAvailableChanged(bool quvoFusionAvailable);
  void quvoFusionModeChanged(qor::ir::EQuvoFusionMode mode);
  void quvoFusionBlendChanged(double blend);
  void quvoFusionHcfAlphaChanged(double hcfAlpha);
  void quvoFusionPIPWindowChanged(QRect pip);
  void availableQUVOFusionModesChanged(QList<qor::ir::EQuvoFusionMode> modes);
  void quvoFusionLevelAndSpanUpdated(double minValue, double maxValue);
  void initLevelAndSpanMode(qor::ir::ELevelAndSpan value);
  void initLevelAndSpan(double minValue, double maxValue);
  void levelAndSpanUpdated(double minValue, double maxValue);
  void availablePresetsUpdated(uchar mask);
  void sequencingUpdated(bool sequencing, bool superframing);
  void scaleUpdated(QList<double> scale, QList<uint8_t> status, QList<uint32_t> counts);
  void scaleHistogramUpdated(QList<float> values, QList<uint32_t> counts, QList<uint8_t> colors);
  void initScaleOptions(qor::ir::EScaleMode scaleMode, uint32_t plateauP, uint8_t kivuSharpness,
                        int32_t linearIgnore, bool useLog, bool lockScale);
  void initUnit(qor::EUnit unit, qor::ETempType tempType);
  void initSegmentation(bool enabled, double minValue, double maxValue);
  void imageSizeChanged(int width, int height);
  void fileRecorded(QString path);
  void isLiveChanged();
  void initPalette(QString name);
  void initShowSaturationColors(bool value);
  void initFilterChain(bool enabled, QList<qor::ir::IImageFilterPtr> filters);
  void workspaceDirtyChanged(bool dirty);
  void imageRangeUpdated(double minValue, double maxValue);
  void autoSaveWorkspaceChanged(bool value);
  void filtersActiveChanged(bool value);
  void filterStatusChanged(int value);
  void initImageViewSettings(double zoom, QPointF pan, bool hflip, bool vflip, int angle);
  void initActivePreset(int value);
  void tickChanged(qulonglong value);
  void syncTokenOut(qulonglong value);
  void imageGrabbed(GrabbedImage image);
  void roiStashed(QString text);
  void recordCountChanged(uint32_t value);
  void initNucConfig(bool applyNuc, bool applyBP);
  void updateNucMask(uchar hasNucMask, uchar hasBPMask);
  void updateHasUserCal(bool hasUserCal);
  void didDiscardIncompleteSuperframesChanged(bool value);
  void showAutoFocusRoi(int x, int y, int width, int height);
  void hideAutoFocusRoi();
  void loadRoisResults(bool success, QString message);
  void saveRoisResults(bool success, QString message);
  void updateNumStreams(ushort value);
  void canImageAlignChanged(bool value);
  void canTimeAlignChanged(bool value);
  void canUseStaticFusionChanged(bool value);
  void staticVisibleFileUrlChanged(QString value);
  void staticVisibleFileUrlNotUseful(QString value);
  void initIsObxFile(bool value);
  void hasImageAlignChanged(bool value);
  void hasTimeAlignChanged(bool value);
  void timeAlignMayBeInvalidChanged(bool value);
  // The per-file settings could not be written into the container; the
  // message says so for the user.
  void workspaceSaveFailed(QString message);

public Q_SLOTS:
  void exportExit(int exitcode, QProcess::ExitStatus exitStatus);
  void exportError(QProcess::ProcessError error);

private:
  // Posts a request: a replacing type first removes its pending predecessor.
  template <class F>
  void Post(int type, F&& body)
  {
    if (type != kTypeRequest && type != kTypePlotStep && qor::ir::IsInvokeEventType(type))
      QCoreApplication::removePostedEvents(this, type);
    QCoreApplication::postEvent(this, qor::ir::MakeInvokeEvent(type, std::forward<F>(body)), 0);
  }

  template <class F>
  auto PostWithPromise(int type, bool discardOld, F&& f) -> QFuture<std::invoke_result_t<std::decay_t<F>&>>
  {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    QPromise<R> promise;
    QFuture<R> future = promise.future();
    // Type kTypeRequest is never dropped, whoever asks.
    if (discardOld && type != kTypeRequest)
      QCoreApplication::removePostedEvents(this, type);
    Post(type,
         [promise = std::move(promise), f = std::decay_t<F>(std::forward<F>(f))]() mutable {
           promise.start();
           if constexpr (std::is_void_v<R>) {
             f();
           } else {
             R result = f();
             if (!promise.isCanceled())
               promise.addResult(std::move(result));
           }
           promise.finish();
         });
    return future;
  }

  // Bodies (worker thread).
  void DoInit();
  void DoOpen(QString path, QString visiblePath);
  void DoOpenVisibleFile(QString path);
  void DoClearVisibleFile();
  void DoStep(int n);
  void DoJump(int kind, uint32_t frame);
  void DoJumpToTime(qor::CDateTime time);
  void DoSetBounds(uint32_t first, uint32_t last, bool loop);
  void DoSetBoundsByTime(qor::CDateTime first, qor::CDateTime last, bool loop);
  // After new bounds: the frame moved inside them when it lies before or
  // after them, then the bounds announced and the plots marked.
  void MoveIntoBounds(bool beforeStart, bool afterEnd);
  void DoSetActivePreset(int preset);
  void DoSetDiscardIncompleteSuperframes(bool discard);
  void DoSetCursor(int x, int y);
  void DoGrabImage();
  void DoSetWant(bool visible, bool want);
  void DoSetTimezoneHandling(qor::CDateTime::ETimeZoneType treatUnknownAs, qor::CDateTime::ETimeZoneType displayZone);
  void FinishFilterOperation();
  void RefreshAfterFilterChange();
  // filterStatusChanged when the chain's status differs from the last told.
  void AnnounceFilterStatus();

  // Opening (worker thread).
  void CloseBeforeOpen();
  void ResetDocumentState();
  void UpdateFileTimes(uint32_t frameCount);
  void InitDefaultUnit();
  void EmitAvailableUnits();
  void EmitAvailableScaleModes();
  void EmitFusionAvailability();
  void EmitFusionSettings();
  void EmitFov();
  void EmitPlayBoundsTime();
  void EmitRoiList(uint32_t first);
  bool LoadStaticVisibleImage(const QString& path);
  void LoadContainerReduceObjects();
  void PublishCounts();

  // Workspace settings (worker thread).
  std::string BuildWorkspaceSettings(const std::wstring& baseFolder, bool includeRois);
  void ApplyWorkspaceSettings(const std::wstring& baseFolder);
  // A recording opened without stored settings is clean: the state it
  // opened in is what later changes are compared against.
  void AdoptOpenedSettings();
  void AdoptSettingsOfFirstFrame();
  void RestoreVisibleFile(const qor::CXmlNode& source, const std::string& absolute, const std::wstring& baseFolder);
  // The range of the display unit in the table, or one derived from the
  // table's positions in the image's range; false without either.
  bool CurrentSlotRange(qor::reduce::SUnitRanges& ranges, double& min, double& max);

  // Display settings (worker thread).
  enum class EReconversion
  {
    Unit,
    Corrections,
    ObjectParameters,
  };
  // After a new conversion of the frame loaded: the stages from segmentation
  // on and every announcement the kind of change needs.
  void ReconversionTail(EReconversion kind);
  void RefreshAfterObjectParameters();
  // A new scale over the values already converted.
  void RescaleAndEmit();
  // The picture composed again from the render already made.
  void RecomposeAndEmit();
  // Composes the rendered frame into a pooled picture; false when there is
  // nothing to show.
  bool ComposeCurrentPicture();
  void EmitInfraredStep();
  // Picture-in-picture windows: the compositor's right and bottom are the
  // last column and row.
  static QRect ToQRect(const qor::CRect& window);
  static qor::CRect ToCRect(const QRect& window);

  // Frames (worker thread).
  // A frame's reports go out as one when a relay takes them; the body
  // records into m_report while one is open.
  void ProcessFrame(bool tick);
  // Made: the frame's picture is composed into a pooled buffer and shown.
  // Kept: the frame is the one whose picture the worker and the views hold
  // already; none is composed (a frame made again only for its values).
  enum class EFramePicture
  {
    Made,
    Kept,
  };
  void ProcessFrameInForm(bool tick, EFramePicture picture = EFramePicture::Made);
  void ProcessFrameBody(bool tick, EFramePicture picture);
  void EndFrameReport();
  // The stages of a converted frame: segmentation, ROI measurements,
  // relative ranges, render, ROI statistics.
  void RunStagesFromSegmentation();
  void EmitObjectParameters();
  bool Stop();
  // The play step's walk from `index` to the frame the next tick shows,
  // written to `index` when one is found. Announce: what the tick does on
  // the way, announced (superframes passed over; at a bound without the
  // loop, or when the wrap finds nothing, the stop). Look: nothing changes
  // and nothing is announced; false wherever the tick would announce
  // something. Both take one road, so a look never disagrees with its tick.
  enum class ETickWalk
  {
    Announce,
    Look,
  };
  bool WalkTickSteps(uint32_t& index, ETickWalk walk);
  // The tick's walk from the current frame, which it moves to.
  bool AdvanceForTick();
  // Playback made ahead. Once a tick's frame is handed over, the next frame
  // of playback is made at once, its reports held, while the views show the
  // one before; the next tick hands the held frame over and asks for the
  // one after it. Any other request first takes the held frame back: the
  // frame shown is made again without a report, so that the request finds
  // what the views show. Only where making a frame twice changes nothing
  // the views read (see MayMakeFrameAhead).
  bool MayMakeFrameAhead();
  void AskForFrameAhead();
  void MakeFrameAhead();
  void ReleaseFrameAhead();
  void TakeBackFrameAhead();
  void UpdateCursorValue();
  void EmitScale();
  void MarkAllTemporalPlotsDirty();
  void UpdatePlots();
  void EmitAllRoiStats();
  qor::CDateTime FrameTime(uint32_t index);

  // Pictures (worker thread).
  // False when no picture can be made (the pools were aborted).
  bool AcquireRenderTarget(QImage& out, qor::TypedImageView& view);
  void RenderIrImage(QImage& out);
  void CopyVisibleImage(QImage& out);
  void NotifyImagePair(const QImage& ir, const QImage& visible);

  // Information lists (worker thread).
  void EmitFrameInfo();
  void EmitSourceInfo();

  // ROIs (worker thread).
  // Recomputes ROI `index` after a change and reports what follows it.
  void RoiUpdated(uint32_t index);
  // The two follow-ups RoiUpdated posts (type kTypeRoiFollowUp).
  void RerenderForActiveRoi();
  void RerenderIsotherms();
  // The display after a new active ROI under level and span from the ROI.
  void RenderForActiveRoi();
  // The per-file settings rebuilt after a ROI change.
  void RefreshRoiSettings();
  // Refuses points that are not finite or lie far outside any image.
  static bool AcceptRoiPoints(const QList<QPointF>& points);

  // Plots (worker thread).
  struct STemporalBuild;
  struct SMultiBuild;
  struct SPlotFrame;
  SPlotFrame PlotFrame();
  // One record for the frame, under the caller's lock of that record; any
  // thread (several records are computed side by side).
  static void ComputeLineProfileRecord(LineProfileData& data, const SPlotFrame& frame);
  static void ComputeHistogramRecord(HistogramData& data, const SPlotFrame& frame);
  void UpdateLineProfile(const LineProfileDataPtr& data);
  void UpdateHistogram(const HistogramDataPtr& data);
  void UpdatePlotsForRoi(const std::shared_ptr<qor::reduce::SRoi>& roi);
  void MarkTemporalPlotsDirty(const std::shared_ptr<qor::reduce::SRoi>& roi);
  // Live documents: one sample of the current frame for every listed plot
  // (of that ROI only, when one is given).
  void SampleLivePlots(const std::shared_ptr<qor::reduce::SRoi>& roi);
  void SampleLivePlot(const TemporalPlotDataPtr& data);
  // cancels: each plot's cancel count when the build was requested.
  void DoBuildTemporalPlots(const QList<TemporalPlotDataPtr>& plots, const QList<uint64_t>& cancels);
  void BuildTemporalPlotFrame(std::shared_ptr<STemporalBuild> build, uint32_t frame, int8_t presetSelector);
  void BuildTemporalPlotsMultiMeasRange(std::shared_ptr<SMultiBuild> build);
  void BuildTemporalPlotFrameMultiMeas(std::shared_ptr<SMultiBuild> build);
  // Ends a build over several documents once: built(false) for every plot
  // unless another worker or the interface thread reported its end before.
  void EndMultiBuild(const SMultiBuild& build, bool success);
  // Posts a phase of a build over several documents to every worker of the
  // last plot; a worker that is gone ends the build.
  void PostMultiPhase(const std::shared_ptr<SMultiBuild>& build, bool range);
  // Reads a frame for a plot and runs the ROI pass over the ROIs given.
  bool ReadPlotFrame(uint32_t frame, int8_t presetSelector, std::vector<int32_t> indices);
  // The ROI indices a build step needs, in plot order; false when a plotted
  // ROI has left the document.
  bool CollectPlotRois(const QList<TemporalPlotDataPtr>& plots,
                       const std::vector<std::shared_ptr<TemporalPlotFuncContext>>& contexts,
                       std::vector<int32_t>& indices);
  // What a function's symbols read of the frame just processed.
  qor::ir::WorkerMeasFuncContext::SFrame FuncFrame();
  // The value of one plot for the frame just processed.
  float SamplePlotValue(const TemporalPlotDataPtr& data, TemporalPlotFuncContext* context);
  // The frame the views show, read and processed again without a signal
  // after a build step read another one.
  void RestoreShownFrame();

  qor::ir::CDocumentPipeline m_pipeline;
  std::shared_mutex m_reduceObjectsLock;
  qor::COBXFileSystem m_container;
  qor::ir::CImageBufferPool* m_renderedPool;
  qor::ir::CImageBufferPool* m_visiblePool;
  qor::ir::CImageBufferPool* m_irPool;
  SImagePairHandler m_imagePair;
  std::atomic<int64_t> m_poolWait{kDefaultPoolWait.count()};

  // Playback and navigation.
  int32_t m_playStep = 0;
  uint32_t m_currentFrame = 0;
  uint32_t m_lowerBound = 0;
  uint32_t m_upperBound = 0;
  qor::CDateTime m_currentTime;
  qor::CDateTime m_startTime;
  qor::CDateTime m_endTime;
  qor::CDateTime m_firstTime;
  qor::CDateTime m_lastTime;
  qor::CDuration m_duration;
  bool m_loop = true;
  int8_t m_presetSelector = -1;
  int32_t m_cursorX = 0;
  int32_t m_cursorY = 0;
  bool m_firstFrame = true;
  uint64_t m_tickCounter = 0;
  // The frame made ahead: its reports, and what the views show meanwhile
  // (the frame, the tick count before it, the picture).
  qor::ir::CFrameReport* m_aheadReport = nullptr;
  uint32_t m_aheadShownFrame = 0;
  uint64_t m_aheadTickCounter = 0;
  QImage m_aheadShownImage;
  // Ticks to hand over without making ahead after a frame was taken back:
  // while requests come at every turn, one frame a tick is all the worker
  // makes, as without making ahead.
  int32_t m_aheadPause = 0;
  std::atomic<uint64_t> m_framesMadeAhead{0};
  std::atomic<uint64_t> m_framesTakenBack{0};
  std::atomic<uint64_t> m_picturesOutsidePools{0};

  // The hand-off of a frame's reports, and the report being recorded.
  std::shared_ptr<qor::ir::CFrameReportChannel> m_reportChannel;
  qor::ir::CFrameReport* m_report = nullptr;
  // The scale histogram as the pipeline gives it, kept between frames.
  std::vector<float> m_histValues;
  std::vector<uint32_t> m_histCounts;
  std::vector<uint8_t> m_histColours;
  // The frame-information rows last handed on and the texts each was made
  // from (stream, stream count, name, value, type, unit).
  struct SFrameInfoSource
  {
    uint16_t stream = 0;
    uint16_t streams = 0;
    std::string name;
    std::string value;
    std::string type;
    std::string unit;
  };
  std::vector<SFrameInfoSource> m_frameInfoSources;
  QList<FrameInfoItem> m_frameInfoRows;

  // Pictures.
  QImage m_renderedImage;
  QImage m_visibleImage;
  QImage m_irImage;
  bool m_wantVisible = false;
  bool m_wantIR = false;
  QSize m_lastFrameSize;

  // Plots.
  QList<LineProfileDataPtr> m_lineProfiles;
  QList<TemporalPlotDataPtr> m_temporalPlots;
  QList<HistogramDataPtr> m_histograms;

  // Flags shared with the caller's thread.
  std::atomic<bool> m_exporting{false};
  std::atomic<bool> m_live{false};
  std::atomic<bool> m_autoSaveWorkspace{false};
  std::atomic<bool> m_saveWorkspaceRequested{false};
  std::atomic<int32_t> m_pendingFilterOperations{0};
  std::atomic<uint32_t> m_publishedFrameCount{0};
  std::atomic<uint32_t> m_publishedVisibleFrameCount{0};
  std::atomic<uint64_t> m_publishedFrameSize{0};
  std::atomic<uint64_t> m_publishedImageSize{0};

  // Workspace settings.
  std::string m_savedSettingsText;
  // The settings adopted at the open are taken again once the first frame
  // is shown, whose ranges they hold.
  bool m_adoptAtFirstFrame = false;
  std::string m_paletteName;
  bool m_workspaceDirty = true;
  bool m_reportDirty = true;
  // Auto-save of the recording open now, as its requests set it (the
  // atomic above is what the caller's thread reads).
  bool m_autoSaveOnClose = false;
  std::wstring m_documentPath;
  std::wstring m_documentFolder;
  QString m_staticVisibleFile;
  struct SImageViewSettings
  {
    double zoom = 0.0;
    QPointF pan;
    bool hflip = false;
    bool vflip = false;
    int32_t angle = 0;
  } m_imageView;
  bool m_imageViewPending = false;
  bool m_lastFiltersActive = false;
  int32_t m_lastFilterStatus = 0;

  // Time zones.
  qor::CDateTime::ETimeZoneType m_treatUnknownAs = qor::CDateTime::Unknown;
  qor::CDateTime::ETimeZoneType m_displayZone = qor::CDateTime::Unknown;
  qor::CDateTime::ETimeZoneType m_recordingZone = qor::CDateTime::Unknown;
  qor::NullableInt32 m_recordingZoneOffset;

  // ---- Exports, snapshots and stored reduce objects (DocumentModelWorkerExport.cpp) ----
  friend class DocumentModelWorkerExport;
  using ExportStopToken = std::shared_ptr<std::atomic<bool>>;
  ExportStopToken BeginExport();
  void EndExport(const ExportStopToken& token);
  void DoExport(ExportSettings settings, ExportStopToken stop);
  void DoExportRoiCsv(QString fname, bool wHeader);
  void DoSnapshot(QString path);
  bool SaveContainerReduceObjects();
  bool ReadTrailerText(std::string& text);
  // The header block of the CSV exports for the current frame.
  void AppendCsvHeader(std::string& text);
  void PublishWriterExtension();
  // The per-file settings rebuilt with paths relative to another folder
  // (and back), and a settings text made fit for a copy in another folder.
  void RefreshWorkspaceSettingsFor(const std::wstring& folder, bool includeRois);
  std::string RelocatedWorkspaceText(const std::string& text, const std::wstring& folder);
  qor::ir::CContainerReduceObjects m_containerObjects;
  // The trailer as the open parsed it for the container's reduce objects,
  // kept until the settings restore of the same open takes it, so that the
  // one text is parsed once; empty otherwise.
  std::string m_openTrailerText;
  std::shared_ptr<qor::CXmlDocument> m_openTrailer;
  mutable std::mutex m_exportMutex; // guards the four below
  std::vector<ExportStopToken> m_exportTokens;
  int32_t m_pendingExports = 0;
  qor::ir::SEncoderSetup m_encoderSetup;
  QString m_writerExtension;
  std::atomic<uint64_t> m_aviSegmentLimit{uint64_t(1) << 30};
  // ---- ROIs and plots ----
  // A frame was shown before a build step read another.
  bool m_restoreShownFrame = false;
  // Declared last: cleared before anything else of the worker goes.
  qor::ir::CWorkerLinkOwner m_linkOwner{this};
};

// Ends a document's worker thread without waiting for ever: stops an export,
// aborts the image pools, quits the thread's loop and waits up to the
// deadline (the worker is deleted on its thread when the loop ends). False,
// with a log line, when the thread did not end in time.
bool EndDocumentWorkerThread(DocumentModelWorker* worker, QThread& thread, int deadlineMs);

Q_DECLARE_METATYPE(qor::reduce::CObjectParametersReduceObject)
Q_DECLARE_METATYPE(qor::reduce::CFOVReduceObject)
