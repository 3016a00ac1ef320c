#pragma once

// The interface-thread face of one open document. It owns the document's
// worker thread and the worker on it (made by a factory, which tests
// replace), posts every request the views make and turns the worker's
// queued reports into its properties and change signals. Handlers of
// reports (the slots named ...Worker) store and announce, never post;
// setters compare, store, announce and post.
//
// Pictures arrive as implicitly shared QImage values whose pixels belong to
// the worker's pools: the document keeps the latest one of each kind and
// copies no pixel, so a picture returns to its pool as soon as a newer one
// replaces it. The live and exporting flags and the frame counts are the
// worker's published atomics, read without a request.

#include <QImage>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>

// The worker's header first: it declares the meta-types of the times its
// reports carry before any meta-object code of this folder uses them.
#ifndef Q_MOC_RUN
#include "core/base/DateTime.h"
#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"
#include "qorir/worker/DocumentModelWorker.h"
#endif
#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/TimeAlignmentModel.h"
#include "qorir/player/FilePlayerModel.h"
// Frame information, object parameters, source information.
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"
#include "qorir/player/NameValuePairListModel.h"
#include "qorir/player/ObjectParametersModel.h"
// Display settings, field of view and filter chain.
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/display/SegmentationModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/FovModel.h"

class DocumentModelWorker;

namespace qor::reduce {
struct SRoi;
}

Q_MOC_INCLUDE("qorir/rois/RoiListModel.h")

namespace qor::ir {

class CEnvironmentWriteBlock;
class PaletteListModel;
class RoiListModel;
class RoiModel;
class QuickCollectionModel;

class DocumentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create from model")
  Q_PROPERTY(qor::ir::AlignmentModel* alignment READ alignment CONSTANT)
  Q_PROPERTY(qor::ir::TimeAlignmentModel* timeAlignment READ timeAlignment CONSTANT)
  Q_PROPERTY(qor::ir::FilePlayerModel* filePlayer READ filePlayer CONSTANT)
  Q_PROPERTY(EUNIT unit READ unit WRITE setUnit NOTIFY unitChanged)
  Q_PROPERTY(int unitIndex READ unitIndex WRITE setUnitIndex NOTIFY unitChanged)
  Q_PROPERTY(ETEMPTYPE tempType READ tempType WRITE setTempType NOTIFY unitChanged)
  Q_PROPERTY(int tempTypeIndex READ tempTypeIndex WRITE setTempTypeIndex NOTIFY unitChanged)
  Q_PROPERTY(QStringList tempTypeStrings READ tempTypeStrings CONSTANT)
  Q_PROPERTY(QString tempUnits READ tempUnits NOTIFY tempUnitsUpdated)
  Q_PROPERTY(QList<qor::ir::DocumentModel::EUNIT> availableUnits READ availableUnits NOTIFY availableUnitsChanged)
  Q_PROPERTY(QStringList availableUnitStrings READ availableUnitStrings NOTIFY availableUnitsChanged)
  Q_PROPERTY(QStringList availableUnitShortStrings READ availableUnitShortStrings NOTIFY availableUnitsChanged)
  Q_PROPERTY(QStringList availableUnitCalIconStrings READ availableUnitCalIconStrings NOTIFY availableUnitsChanged)
  Q_PROPERTY(QStringList availableUnitCalDescriptionStrings READ availableUnitCalDescriptionStrings NOTIFY
                 availableUnitsChanged)
  Q_PROPERTY(QPoint cursorPos READ cursorPos WRITE setCursorPos NOTIFY cursorPosChanged)
  Q_PROPERTY(double cursorValue READ cursorValue NOTIFY cursorValueChanged)
  Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
  Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
  Q_PROPERTY(QImage irImage READ irImage NOTIFY irImageChanged)
  Q_PROPERTY(QImage visibleImage READ visibleImage NOTIFY visibleImageChanged)
  Q_PROPERTY(bool isLive READ isLive NOTIFY isLiveChanged)
  Q_PROPERTY(bool isFile READ isFile NOTIFY isFileChanged)
  Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
  Q_PROPERTY(int activePreset READ activePreset WRITE setActivePreset NOTIFY activePresetChanged)
  Q_PROPERTY(uchar availablePresets READ availablePresets NOTIFY availablePresetsChanged)
  Q_PROPERTY(bool isSequencing READ isSequencing NOTIFY isSequencingChanged)
  Q_PROPERTY(bool isSuperframing READ isSuperframing NOTIFY isSuperframingChanged)
  Q_PROPERTY(bool showSaturationColors READ showSaturationColors WRITE setShowSaturationColors NOTIFY
                 showSaturationColorsChanged)
  Q_PROPERTY(bool showBadPixels READ showBadPixels WRITE setShowBadPixels NOTIFY showBadPixelsChanged)
  Q_PROPERTY(int paletteIndex READ paletteIndex WRITE setPaletteIndex NOTIFY paletteIndexChanged)
  Q_PROPERTY(QString paletteSource READ paletteSource NOTIFY paletteIndexChanged)
  Q_PROPERTY(qor::ir::PaletteListModel* palettes READ palettes CONSTANT)
  Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(QString longName READ longName NOTIFY nameChanged)
  Q_PROPERTY(QString shortName READ longName NOTIFY nameChanged)
  Q_PROPERTY(bool workspaceDirty READ workspaceDirty NOTIFY workspaceDirtyChanged)
  Q_PROPERTY(bool autoSaveWorkspace READ autoSaveWorkspace WRITE setAutoSaveWorkspace NOTIFY autoSaveWorkspaceChanged)
  Q_PROPERTY(double imageViewZoom READ imageViewZoom WRITE setImageViewZoom NOTIFY imageViewZoomChanged)
  Q_PROPERTY(QPointF imageViewPan READ imageViewPan WRITE setImageViewPan NOTIFY imageViewPanChanged)
  Q_PROPERTY(bool imageViewHFlip READ imageViewHFlip WRITE setImageViewHFlip NOTIFY imageViewHFlipChanged)
  Q_PROPERTY(bool imageViewVFlip READ imageViewVFlip WRITE setImageViewVFlip NOTIFY imageViewVFlipChanged)
  Q_PROPERTY(int imageViewAngle READ imageViewAngle WRITE setImageViewAngle NOTIFY imageViewAngleChanged)
  Q_PROPERTY(EFILTERSTATUS filterStatus READ filterStatus NOTIFY filterStatusChanged)
  Q_PROPERTY(QUuid uuid READ uuid WRITE setUuid NOTIFY uuidChanged)
  Q_PROPERTY(QString moduleName READ moduleName WRITE setModuleName NOTIFY moduleNameChanged)
  Q_PROPERTY(bool applyNuc READ applyNuc WRITE setApplyNuc NOTIFY applyNucChanged)
  Q_PROPERTY(bool applyBP READ applyBP WRITE setApplyBP NOTIFY applyBPChanged)
  Q_PROPERTY(bool isDual READ isDual NOTIFY isDualChanged)
  Q_PROPERTY(bool wantIR READ wantIR NOTIFY wantIRChanged)
  Q_PROPERTY(bool wantVisible READ wantVisible NOTIFY wantVisibleChanged)
  Q_PROPERTY(ETIMEZONETYPE treatUnknownTimezoneAs READ treatUnknownTimezoneAs WRITE setTreatUnknownTimezoneAs NOTIFY
                 treatUnknownTimezoneAsChanged)
  Q_PROPERTY(
      ETIMEZONETYPE displayTimezone READ displayTimezone WRITE setDisplayTimezone NOTIFY displayTimezoneChanged)
  Q_PROPERTY(bool timeAlignMayBeInvalid READ timeAlignMayBeInvalid NOTIFY timeAlignMayBeInvalidChanged)
  Q_PROPERTY(bool isObxFile READ isObxFile NOTIFY isObxFileChanged)
  Q_PROPERTY(
      QString snapshotDirectory READ snapshotDirectory WRITE setSnapshotDirectory NOTIFY snapshotDirectoryChanged)
  Q_PROPERTY(QString snapshotDirectoryUrl READ snapshotDirectoryUrl WRITE setSnapshotDirectoryUrl NOTIFY
                 snapshotDirectoryChanged)
  Q_PROPERTY(QString lastSnapshotFilename READ lastSnapshotFilename NOTIFY lastSnapshotFilenameChanged)
  Q_PROPERTY(uchar hasNucMask READ hasNucMask NOTIFY hasNucMaskChanged)
  Q_PROPERTY(uchar hasBPMask READ hasBPMask NOTIFY hasBPMaskChanged)
  Q_PROPERTY(bool hasUserCal READ hasUserCal NOTIFY hasUserCalChanged)
  Q_PROPERTY(bool discardIncompleteSuperframes READ discardIncompleteSuperframes WRITE setDiscardIncompleteSuperframes
                 NOTIFY discardIncompleteSuperframesChanged)
  Q_PROPERTY(bool okToDiscardFirstAndLastSuperframe READ okToDiscardFirstAndLastSuperframe WRITE
                 setOkToDiscardFirstAndLastSuperframe NOTIFY okToDiscardFirstAndLastSuperframeChanged)
  Q_PROPERTY(bool didDiscardIncompleteSuperframes READ didDiscardIncompleteSuperframes NOTIFY
                 didDiscardIncompleteSuperframesChanged)
  Q_PROPERTY(bool canImageAlign READ canImageAlign NOTIFY canImageAlignChanged)
  Q_PROPERTY(bool canTimeAlign READ canTimeAlign NOTIFY canTimeAlignChanged)
  Q_PROPERTY(bool canUseStaticFusion READ canUseStaticFusion NOTIFY canUseStaticFusionChanged)
  Q_PROPERTY(bool hasImageAlign READ hasImageAlign NOTIFY hasImageAlignChanged)
  Q_PROPERTY(bool hasTimeAlign READ hasTimeAlign NOTIFY hasTimeAlignChanged)
  Q_PROPERTY(QString staticVisibleFileUrl READ staticVisibleFileUrl NOTIFY staticVisibleFileUrlChanged)
  Q_PROPERTY(QString staticVisibleFilenameOnly READ staticVisibleFilenameOnly NOTIFY staticVisibleFileUrlChanged)
  // Frame information, object parameters, source information.
  Q_PROPERTY(qor::ir::FrameInfoModel* frameInfo READ frameInfo CONSTANT)
  Q_PROPERTY(qor::ir::FrameInfoModelFilter* frameInfoFilter READ frameInfoFilter CONSTANT)
  Q_PROPERTY(qor::ir::ObjectParametersModel* objectParameters READ objectParameters CONSTANT)
  Q_PROPERTY(qor::ir::NameValuePairListModel* sourceInfo READ sourceInfo CONSTANT)
  // ROIs and plots.
  Q_PROPERTY(qor::ir::RoiListModel* rois READ rois CONSTANT)
  // Display settings, field of view and filter chain.
  Q_PROPERTY(qor::ir::SegmentationModel* segmentation READ segmentation CONSTANT)
  Q_PROPERTY(qor::ir::ImageEnhancementModel* imageEnhancement READ imageEnhancement CONSTANT)
  Q_PROPERTY(qor::ir::FovModel* fovModel READ fovModel CONSTANT)
  Q_PROPERTY(qor::ir::FilterChainModel* filterChain READ filterChain CONSTANT)

public:
  // The display units by their codes; the two RGB units (6 and 7) have no
  // name here. A fixed underlying type, because the worker may report any
  // code a recording names.
  enum EUNIT : int32_t
  {
    COUNTS = 0,
    RADIANCE_USER = 1,
    TEMPERATURE_USER = 2,
    OBJECT_SIGNAL = 3,
    RADIANCE_FACTORY = 4,
    TEMPERATURE_FACTORY = 5,
    RED_CHANNEL = 8,
    GREEN_CHANNEL = 9,
    BLUE_CHANNEL = 10,
    RGB_AVERAGE = 11,
    UNIT_ERROR = 12
  };
  Q_ENUM(EUNIT)
  enum ETEMPTYPE : int32_t
  {
    CELSIUS = 0,
    FAHRENHEIT = 1,
    KELVIN = 2,
    RANKINE = 3
  };
  Q_ENUM(ETEMPTYPE)
  // The values of activePreset: whole superframes, every frame, one preset.
  enum EPRESET : int32_t
  {
    PRESET_SUPERFRAME = -2,
    PRESET_ALL = -1,
    PRESET_0 = 0,
    PRESET_1 = 1,
    PRESET_2 = 2,
    PRESET_3 = 3,
    PRESET_4 = 4,
    PRESET_5 = 5,
    PRESET_6 = 6,
    PRESET_7 = 7
  };
  Q_ENUM(EPRESET)
  enum EFILTERSTATUS : int32_t
  {
    FILTER_READY = 0,
    FILTER_BUSY = 1,
    FILTER_ERROR = 2
  };
  Q_ENUM(EFILTERSTATUS)
  // The time-zone kinds of CDateTime, under the names the views use.
  enum ETIMEZONETYPE : int32_t
  {
    Utc = CDateTime::Utc,
    Local = CDateTime::Local,
    Unknown = CDateTime::Unknown
  };
  Q_ENUM(ETIMEZONETYPE)

  // Makes the worker of a new document; tests install one that records.
  using WorkerFactory = std::function<DocumentModelWorker*()>;

  // palettes null: the process-wide palette list, when there is one.
  explicit DocumentModel(QObject* parent = nullptr, PaletteListModel* palettes = nullptr,
                         const WorkerFactory& factory = {});
  ~DocumentModel() override;

  // How long the destructor waits for the worker's thread to end; a thread
  // still busy after it is left to end on its own.
  static constexpr int kDefaultWorkerEndDeadlineMs = 10000;
  void setWorkerEndDeadline(int milliseconds) { m_workerEndDeadlineMs = milliseconds; }

  // The three texts of a document's name: a live source is "Untitled" and
  // "Unknown"; a file is named by the file name of its URL, and a pair by
  // both file names joined by " + ".
  struct SNames
  {
    QString name;
    QString longName;
  };
  static SNames namesOf(bool live, const QString& filename, const QString& visibleFilename);

  DocumentModelWorker* worker() const { return m_worker; }
  FilePlayerModel* filePlayer() const { return m_filePlayer; }
  AlignmentModel* alignment() const { return m_alignment; }
  TimeAlignmentModel* timeAlignment() const { return m_timeAlignment; }
  // The root model's palette list, shared by every document.
  PaletteListModel* palettes() const;

  EUNIT unit() const { return m_unit; }
  void setUnit(EUNIT unit);
  int unitIndex() const { return int(m_availableUnits.indexOf(m_unit)); }
  void setUnitIndex(int index);
  ETEMPTYPE tempType() const { return m_tempType; }
  void setTempType(ETEMPTYPE type);
  int tempTypeIndex() const { return int(m_tempType); }
  void setTempTypeIndex(int type) { setTempType(ETEMPTYPE(type)); }
  QStringList tempTypeStrings() const { return m_tempTypeStrings; }
  QString tempUnits() const;
  QList<EUNIT> availableUnits() const { return m_availableUnits; }
  QStringList availableUnitStrings() const { return m_unitStrings; }
  QStringList availableUnitShortStrings() const { return m_unitShortStrings; }
  QStringList availableUnitCalIconStrings() const { return m_unitIcons; }
  QStringList availableUnitCalDescriptionStrings() const { return m_unitDescriptions; }
  Q_INVOKABLE bool hasUnit(qor::ir::DocumentModel::EUNIT unit) const { return m_availableUnits.contains(unit); }

  QPoint cursorPos() const { return m_cursorPos; }
  void setCursorPos(const QPoint& pos);
  double cursorValue() const { return m_cursorValue; }
  bool isActive() const { return m_active; }
  void setIsActive(bool active);
  QImage image() const { return m_image; }
  QImage irImage() const { return m_irImage; }
  QImage visibleImage() const { return m_visibleImage; }
  bool isLive() const;
  bool isFile() const { return !isLive(); }
  bool isExporting() const;
  int activePreset() const { return m_activePreset; }
  void setActivePreset(int preset);
  uchar availablePresets() const { return m_availablePresets; }
  bool isSequencing() const { return m_sequencing; }
  bool isSuperframing() const { return m_superframing; }
  bool showSaturationColors() const { return m_showSaturationColors; }
  void setShowSaturationColors(bool show);
  bool showBadPixels() const { return m_showBadPixels; }
  void setShowBadPixels(bool show);
  int paletteIndex() const { return m_paletteIndex; }
  void setPaletteIndex(int index);
  QString paletteSource() const;
  QSize imageSize() const { return m_imageSize; }
  QString name() const;
  QString longName() const;
  bool workspaceDirty() const { return m_workspaceDirty; }
  bool autoSaveWorkspace() const { return m_autoSaveWorkspace; }
  void setAutoSaveWorkspace(bool value);
  double imageViewZoom() const { return m_zoom; }
  void setImageViewZoom(double zoom);
  QPointF imageViewPan() const { return m_pan; }
  void setImageViewPan(const QPointF& pan);
  bool imageViewHFlip() const { return m_hflip; }
  void setImageViewHFlip(bool flip);
  bool imageViewVFlip() const { return m_vflip; }
  void setImageViewVFlip(bool flip);
  int imageViewAngle() const { return m_angle; }
  void setImageViewAngle(int angle);
  EFILTERSTATUS filterStatus() const { return m_filterStatus; }
  QUuid uuid() const { return m_uuid; }
  void setUuid(const QUuid& uuid);
  QString moduleName() const { return m_moduleName; }
  void setModuleName(const QString& name);
  bool applyNuc() const { return m_applyNuc; }
  void setApplyNuc(bool apply);
  bool applyBP() const { return m_applyBP; }
  void setApplyBP(bool apply);
  bool isDual() const { return m_dual; }
  void setIsDual(bool dual);
  bool wantIR() const { return m_irDemand > 0; }
  bool wantVisible() const { return m_visibleDemand > 0; }
  ETIMEZONETYPE treatUnknownTimezoneAs() const { return m_treatUnknownAs; }
  void setTreatUnknownTimezoneAs(ETIMEZONETYPE value);
  ETIMEZONETYPE displayTimezone() const { return m_displayZone; }
  void setDisplayTimezone(ETIMEZONETYPE value);
  // Both values at once (CDateTime time-zone kinds), as the root model and
  // the application pass their settings on.
  void setTimezoneHandling(int treatUnknownAs, int display);
  bool timeAlignMayBeInvalid() const { return m_timeAlignMayBeInvalid; }
  bool isObxFile() const { return true; }
  QString snapshotDirectory() const { return m_snapshotDirectory; }
  void setSnapshotDirectory(const QString& directory);
  QString snapshotDirectoryUrl() const;
  void setSnapshotDirectoryUrl(const QString& url);
  QString lastSnapshotFilename() const { return m_lastSnapshotFilename; }
  void setLastSnapshotFilename(const QString& name);
  uchar hasNucMask() const { return m_hasNucMask; }
  uchar hasBPMask() const { return m_hasBPMask; }
  bool hasUserCal() const { return m_hasUserCal; }
  bool discardIncompleteSuperframes() const { return m_discardIncomplete; }
  void setDiscardIncompleteSuperframes(bool discard);
  bool okToDiscardFirstAndLastSuperframe() const { return m_okToDiscardFirstAndLast; }
  void setOkToDiscardFirstAndLastSuperframe(bool ok);
  bool didDiscardIncompleteSuperframes() const { return m_didDiscardIncomplete; }
  bool canImageAlign() const { return m_canImageAlign; }
  bool canTimeAlign() const { return m_canTimeAlign; }
  bool canUseStaticFusion() const { return m_canUseStaticFusion; }
  bool hasImageAlign() const { return m_hasImageAlign; }
  bool hasTimeAlign() const { return m_hasTimeAlign; }
  QString staticVisibleFileUrl() const { return m_staticVisibleFileUrl; }
  void setStaticVisibleFileUrl(const QString& url);
  QString staticVisibleFilenameOnly() const;

  Q_INVOKABLE void pushWantIR();
  Q_INVOKABLE void popWantIR();
  Q_INVOKABLE void pushWantVisible();
  Q_INVOKABLE void popWantVisible();
  Q_INVOKABLE float tempKtoDoc(float kTemp) const;
  Q_INVOKABLE float tempDocToK(float temp) const;
  Q_INVOKABLE void stopExport();
  Q_INVOKABLE void saveWorkspace();
  Q_INVOKABLE void syncTokenIn(qulonglong value);
  Q_INVOKABLE void grabImage();
  Q_INVOKABLE void exportRoiCSV(const QString& fname, bool wHeader);
  Q_INVOKABLE void loadRois(const QString& fname, bool cleanBeforeLoad, bool emitResult);
  Q_INVOKABLE void saveRois(const QString& fname, bool emitResult);
  Q_INVOKABLE void exportRadiometricJpeg(const QString& fname);
  Q_INVOKABLE void clearDidDiscardIncompleteSuperframeFlag();
  Q_INVOKABLE void openVisibleFile(const QString& url);
  Q_INVOKABLE void clearVisibleFile();

  // Exports: stream extraction, handed to the worker as it is (the worker
  // reports that this player does not extract).
  Q_INVOKABLE void extract(const QString& fname, int stream, int preset, int range, int decimation,
                           const QStringList& uriSeparateSuffixes);
  Q_INVOKABLE void extract(const QString& fname, int stream, int preset, int range, int decimation);

  // Finds on the worker the emissivity at which the ROI reads knownTemp and
  // calls back (success, emissivity, value reached) on this thread, with
  // values of the script engine that owns the document. A null ROI or a
  // document no engine owns calls back at once with false. The callback is
  // dropped with the document: a request still queued then is cancelled.
  // Where recorded files go as recent items (the root model's collection);
  // null: nowhere.
  void setQuickCollection(QuickCollectionModel* collection);
  // The next recorded file goes to this handler instead, once.
  void setRecordedFileHandler(std::function<void(const QString&)> handler)
  {
    m_recordedFileHandler = std::move(handler);
  }

  void calculateEmissivityThen(std::shared_ptr<qor::reduce::SRoi> roi, float knownTemp, QJSValue callback);

  // ---- Frame information, object parameters, source information ----
  // Children of the document, never null while it lives. The frame
  // information filter's input is frameInfo; a second filter without input
  // keeps a copy of its selection while the metadata-fields dialog edits it.
  FrameInfoModel* frameInfo() const { return m_frameInfo; }
  FrameInfoModelFilter* frameInfoFilter() const { return m_frameInfoFilter; }
  ObjectParametersModel* objectParameters() const { return m_objectParameters; }
  NameValuePairListModel* sourceInfo() const { return m_sourceInfo; }
  // The copy becomes the names of frameInfo that the filter selects.
  Q_INVOKABLE void backupFrameInfoFilterBeforeEditing();
  // The filter's selection becomes the names of frameInfo that the copy
  // selects.
  Q_INVOKABLE void revertToBackupFrameInfoFilter();
  Q_INVOKABLE void clearBackupFrameInfoFilter();
  // ---- ROIs and plots ----
  RoiListModel* rois() const { return m_rois; }
  // Copies the ROI's list entry as text; the worker answers with roiStashed.
  Q_INVOKABLE void stashRoi(qor::ir::RoiModel* roi);
  // The same search for a ROI of the views.
  Q_INVOKABLE void calculateEmissivityThen(qor::ir::RoiModel* roi, float knownTemp, QJSValue callback);
#ifndef Q_MOC_RUN
  // The records the plot models share with this document's worker: made
  // with the ROI and the settings given, listed on the worker (which
  // computes them at once) and returned.
  HistogramDataPtr createHistogramData(std::shared_ptr<qor::reduce::SRoi> roi, uint16_t numClasses, bool useRange,
                                       double rangeMin, double rangeMax);
  LineProfileDataPtr createLineProfileData(std::shared_ptr<qor::reduce::SRoi> roi);
  TemporalPlotDataPtr createTemporalPlotData(std::shared_ptr<qor::reduce::SRoi> roi);
#endif
  // Display settings, field of view and filter chain.
  SegmentationModel* segmentation() const { return m_segmentation; }
  ImageEnhancementModel* imageEnhancement() const { return m_imageEnhancement; }
  FovModel* fovModel() const { return m_fovModel; }
  FilterChainModel* filterChain() const { return m_filterChain; }

public Q_SLOTS:
  void renderedImageWorker(const QImage& image);
  void visibleImageWorker(const QImage& image);
  void irImageWorker(const QImage& image);
  void cursorValueChangedWorker(double value);
  void availablePresetsUpdatedWorker(uchar mask);
  void sequencingUpdatedWorker(bool sequencing, bool superframing);
  void availableUnitsChangedWorker(const QList<qor::EUnit>& units);
  void imageSizeChangedWorker(int width, int height);
  void initUnitWorker(qor::EUnit unit, qor::ETempType tempType);
  void initNucConfigWorker(bool applyNuc, bool applyBP);
  void isLiveChangedWorker();
  void isExportingChangedWorker();
  void initPaletteWorker(const QString& name);
  void initShowSaturationColorsWorker(bool value);
  void workspaceDirtyChangedWorker(bool dirty);
  void autoSaveWorkspaceChangedWorker(bool value);
  void initImageViewSettingsWorker(double zoom, QPointF pan, bool hflip, bool vflip, int angle);
  void initActivePresetWorker(int value);
  void filterStatusChangedWorker(int value);
  void loadRoisResultsWorker(bool success, const QString& message);
  void saveRoisResultsWorker(bool success, const QString& message);
  void timeAlignMayBeInvalidChangedWorker(bool value);
  void updateNucMaskWorker(uchar hasNucMask, uchar hasBPMask);
  void updateHasUserCalWorker(bool hasUserCal);
  void didDiscardIncompleteSuperframesChangedWorker(bool value);
  void canTimeAlignChangedWorker(bool value);
  void canImageAlignChangedWorker(bool value);
  void canUseStaticFusionChangedWorker(bool value);
  void staticVisibleFileUrlChangedWorker(const QString& value);
  void staticVisibleFileUrlNotUsefulWorker(const QString& localFile);
  void hasTimeAlignChangedWorker(bool value);
  void hasImageAlignChangedWorker(bool value);
  void fileRecordedWorker(const QString& path);
  void histogramUpdatedWorker(const HistogramDataPtr& data);
  void lineProfileUpdatedWorker(const LineProfileDataPtr& data);
  void temporalPlotUpdatedWorker(const TemporalPlotDataPtr& data);
  // Frame information, source information.
  void updateFrameInfoWorker(const QList<FrameInfoItem>& items, uint64_t frameNumber, uint64_t timestamp,
                             uint8_t preset);
  void updateSourceInfoWorker(const QList<StringPair>& pairs);
  // Function plots' ends and staleness go to the measurement functions.
  void temporalPlotBuiltWorker(const TemporalPlotDataPtr& data, bool success);
  void temporalPlotDirtyWorker(const TemporalPlotDataPtr& data);

Q_SIGNALS:
  void unitChanged();
  void tempUnitsUpdated();
  void availableUnitsChanged();
  void cursorPosChanged(QPoint value);
  void cursorValueChanged(double value);
  void isActiveChanged();
  void imageChanged();
  void irImageChanged();
  void visibleImageChanged();
  void isLiveChanged();
  void isFileChanged();
  void isExportingChanged();
  void activePresetChanged();
  void availablePresetsChanged();
  void isSequencingChanged();
  void isSuperframingChanged();
  void showSaturationColorsChanged();
  void showBadPixelsChanged();
  void paletteIndexChanged();
  void imageSizeChanged();
  void nameChanged();
  void workspaceDirtyChanged();
  void autoSaveWorkspaceChanged();
  void imageViewZoomChanged();
  void imageViewPanChanged();
  void imageViewHFlipChanged();
  void imageViewVFlipChanged();
  void imageViewAngleChanged();
  void filterStatusChanged();
  void uuidChanged();
  void moduleNameChanged();
  void applyNucChanged();
  void applyBPChanged();
  void isDualChanged();
  void wantIRChanged();
  void wantVisibleChanged();
  void treatUnknownTimezoneAsChanged();
  void displayTimezoneChanged();
  void timeZoneHandlingChanged();
  void timeAlignMayBeInvalidChanged();
  void timeAlignMayHaveBeenInvalidated();
  void exportDone(bool success, QString msg);
  void exportProgress(uint32_t current, uint32_t total, uint32_t pass, uint32_t passes, bool useFrameNumbers,
                      bool done);
  void tickChanged(qulonglong value);
  void syncTokenOut(qulonglong value);
  void sendMessageToUser(bool success, QString message);
  void isObxFileChanged();
  void snapshotDirectoryChanged();
  void lastSnapshotFilenameChanged();
  void hasNucMaskChanged();
  void hasBPMaskChanged();
  void hasUserCalChanged();
  void discardIncompleteSuperframesChanged();
  void okToDiscardFirstAndLastSuperframeChanged();
  void didDiscardIncompleteSuperframesChanged();
  void canImageAlignChanged();
  void canTimeAlignChanged();
  void canUseStaticFusionChanged();
  void hasImageAlignChanged();
  void hasTimeAlignChanged();
  void staticVisibleFileUrlChanged();
  void imageGrabbed(GrabbedImage image);
  void roiStashed(QString text);
  void showAutoFocusRoi(int x, int y, int width, int height);
  void hideAutoFocusRoi();
  // The root model ends this document; listeners drop what refers to it.
  // The argument defaults so that the signal is found by the name alone.
  void closed(qor::ir::DocumentModel* document = nullptr);
  // Declared for the views of other editions; this document never emits them.
  void snapshotSaved(QString fname);
  void snapshotFailed();
  void frameNumberChanged(uint value);
  void filtersActiveChanged(bool value);
  void histogramUpdated(qor::ir::DocumentModel* document, HistogramDataPtr data);
  void lineProfileUpdated(qor::ir::DocumentModel* document, LineProfileDataPtr data);
  void temporalPlotUpdated(qor::ir::DocumentModel* document, TemporalPlotDataPtr data);

private:
  void postUnit();
  void postImageView();
  void postTimezoneHandling();
  void resetActivePreset();

  // On the heap and without a parent: a thread that does not end by the
  // deadline outlives the document (see the destructor).
  QThread* m_thread = nullptr;
  int m_workerEndDeadlineMs = kDefaultWorkerEndDeadlineMs;
  DocumentModelWorker* m_worker = nullptr;
  // Each published frame's reports arrive here as one event; destroyed
  // before the worker (reports still queued are dropped with it).
  std::unique_ptr<CFrameReportRelay> m_reportRelay;
  FilePlayerModel* m_filePlayer = nullptr;
  PaletteListModel* m_palettes = nullptr;
  EUNIT m_unit = UNIT_ERROR;
  ETEMPTYPE m_tempType = CELSIUS;
  QPoint m_cursorPos;
  double m_cursorValue = 0.0;
  bool m_active = false;
  QImage m_image;
  QList<EUNIT> m_availableUnits;
  QStringList m_unitStrings;
  QStringList m_unitShortStrings;
  QStringList m_unitIcons;
  QStringList m_unitDescriptions;
  int m_activePreset = -1;
  uchar m_availablePresets = 0;
  bool m_sequencing = false;
  bool m_superframing = false;
  bool m_showSaturationColors = true;
  bool m_showBadPixels = false;
  int m_paletteIndex = -1;
  QStringList m_tempTypeStrings;
  QSize m_imageSize;
  bool m_workspaceDirty = true;
  bool m_autoSaveWorkspace = false;
  double m_zoom = 0.0;
  QPointF m_pan;
  bool m_hflip = false;
  bool m_vflip = false;
  int32_t m_angle = 0;
  EFILTERSTATUS m_filterStatus = FILTER_READY;
  QUuid m_uuid;
  QString m_moduleName;
  bool m_applyNuc = true;
  bool m_applyBP = true;
  bool m_dual = false;
  uint32_t m_irDemand = 0;
  uint32_t m_visibleDemand = 0;
  QImage m_visibleImage;
  QImage m_irImage;
  ETIMEZONETYPE m_treatUnknownAs = Unknown;
  ETIMEZONETYPE m_displayZone = Unknown;
  bool m_timeAlignMayBeInvalid = false;
  QString m_snapshotDirectory;
  QString m_lastSnapshotFilename;
  uchar m_hasNucMask = 0;
  uchar m_hasBPMask = 0;
  bool m_hasUserCal = false;
  bool m_discardIncomplete = true;
  bool m_didDiscardIncomplete = false;
  bool m_okToDiscardFirstAndLast = true;
  bool m_canImageAlign = false;
  bool m_canTimeAlign = false;
  bool m_canUseStaticFusion = false;
  bool m_hasImageAlign = false;
  bool m_hasTimeAlign = false;
  QString m_staticVisibleFileUrl;
  AlignmentModel* m_alignment = nullptr;
  TimeAlignmentModel* m_timeAlignment = nullptr;
  QPointer<QuickCollectionModel> m_quickCollection;
  std::function<void(const QString&)> m_recordedFileHandler;

  // ---- Frame information, object parameters, source information ----
  void createInformationModels();
  FrameInfoModel* m_frameInfo = nullptr;
  FrameInfoModelFilter* m_frameInfoFilter = nullptr;
  FrameInfoModelFilter* m_frameInfoBackup = nullptr;
  ObjectParametersModel* m_objectParameters = nullptr;
  NameValuePairListModel* m_sourceInfo = nullptr;

  // ---- Camera environment ----
  // Held while the worker's thread runs: the camera variables change only
  // while no worker reads the environment.
  std::unique_ptr<CEnvironmentWriteBlock> m_environmentBlock;
  // ROIs and plots.
  RoiListModel* m_rois = nullptr;
  // Display settings, field of view and filter chain.
  SegmentationModel* m_segmentation = nullptr;
  ImageEnhancementModel* m_imageEnhancement = nullptr;
  FovModel* m_fovModel = nullptr;
  FilterChainModel* m_filterChain = nullptr;
};

} // namespace qor::ir
