#pragma once

// What the image view's Qt Quick tests need beyond TestSupport: recordings
// of a chosen frame size and a damaged one, and a camera document as the
// camera stack would make it. Cameras are not part of this program, so the
// camera document is a stand-in: a document marked live that carries the
// whole live source the views rely on: `realtime` (connected, connecting,
// connectFailed(), reconnect(), cameraInfo.identity, isPaused, stop(),
// start(), cameraModel with hasNucMask and allowedToCloseController,
// visibleCameraModel, visibleControllerQml), `record` (prepared, armed,
// recording, stopCalled, abortCalled and their seven operations, settings
// with the record settings model, status) and saveSnapshot().
// The tests set its states themselves and read what the views called.
// Beside it, the camera stack as a test drives it (CameraStackStandIn): the
// finder's lists filled with such cameras, its scans started and ended by
// the test, and the views' calls recorded.

#include "CorrectionSideStandIn.h"
#include "app/camera/CameraStack.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"
#include "qorir/alignment/SensorWindow.h"
#include "qorir/player/DocumentModel.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

class Backend;
class Frame;
class Module;
class QQuickItem;
class QQuickWindow;
class ImageryViewModuleModel;

// A camera of the live source: its own correction mask and whether its
// controller may be closed.
class CameraModelStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(int hasNucMask MEMBER m_hasNucMask NOTIFY hasNucMaskChanged)
  Q_PROPERTY(bool allowedToCloseController MEMBER m_allowedToCloseController NOTIFY allowedToCloseControllerChanged)

public:
  using QObject::QObject;
  int m_hasNucMask = 0;
  bool m_allowedToCloseController = true;

Q_SIGNALS:
  void hasNucMaskChanged();
  void allowedToCloseControllerChanged();
};

// The live source: a test moves it between its states; reconnect() only
// starts an attempt (connecting), as a camera does. Its correction side
// (user correction model, clearing, the file operations) is its base's.
class LiveSourceStandIn : public CorrectionSideStandIn
{
  Q_OBJECT
  Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
  Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
  Q_PROPERTY(QObject* cameraInfo READ cameraInfo CONSTANT)
  Q_PROPERTY(QObject* cameraModel READ cameraModel NOTIFY cameraModelChanged)
  Q_PROPERTY(QObject* visibleCameraModel READ visibleCameraModel CONSTANT)
  Q_PROPERTY(QString visibleControllerQml MEMBER m_visibleControllerQml NOTIFY visibleControllerQmlChanged)
  Q_PROPERTY(int reconnects READ reconnects NOTIFY reconnectsChanged)
  // The live image frozen; stop() freezes it, start() resumes it, and each
  // call is counted.
  Q_PROPERTY(bool isPaused MEMBER m_isPaused NOTIFY isPausedChanged)
  Q_PROPERTY(int stops MEMBER m_stops NOTIFY callsChanged)
  Q_PROPERTY(int starts MEMBER m_starts NOTIFY callsChanged)
  // How snapshots are named.
  Q_PROPERTY(bool filenameUsePrefix MEMBER m_filenameUsePrefix NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(QString filenamePrefix MEMBER m_filenamePrefix NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(bool filenameUseSuffix MEMBER m_filenameUseSuffix NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(QString filenameSuffix MEMBER m_filenameSuffix NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(bool filenameUseTime MEMBER m_filenameUseTime NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(bool filenameUseCount MEMBER m_filenameUseCount NOTIFY snapshotFilenameSettingsChanged)
  Q_PROPERTY(bool filenameUseCameraIdentity MEMBER m_filenameUseCameraIdentity NOTIFY
                 snapshotFilenameSettingsChanged)
  Q_PROPERTY(int filenameCountDigits MEMBER m_filenameCountDigits NOTIFY snapshotFilenameSettingsChanged)

public:
  explicit LiveSourceStandIn(QObject* parent = nullptr);
  ~LiveSourceStandIn() override;

  bool connected() const { return m_connected; }
  bool connecting() const { return m_connecting; }
  QObject* cameraInfo() { return &m_cameraInfo; }
  QObject* cameraModel() const { return m_cameraModel; }
  int reconnects() const { return m_reconnects; }
  QObject* visibleCameraModel() const { return nullptr; }

  Q_INVOKABLE void reconnect();
  Q_INVOKABLE void stop();
  Q_INVOKABLE void start();
  Q_INVOKABLE void setConnecting(bool connecting);
  Q_INVOKABLE void setConnected(bool connected);
  // The attempt under way ends without a connection.
  Q_INVOKABLE void failConnection();
  Q_INVOKABLE void setHasCameraModel(bool has);
  Q_INVOKABLE void setIdentity(const QString& identity);

Q_SIGNALS:
  void connectedChanged();
  void connectingChanged();
  void connectFailed();
  void cameraModelChanged();
  void visibleControllerQmlChanged();
  void reconnectsChanged();
  void isPausedChanged();
  void callsChanged();
  void snapshotFilenameSettingsChanged();

public:
  bool m_isPaused = false;
  int m_stops = 0;
  int m_starts = 0;
  bool m_filenameUsePrefix = false;
  QString m_filenamePrefix;
  bool m_filenameUseSuffix = false;
  QString m_filenameSuffix;
  bool m_filenameUseTime = true;
  bool m_filenameUseCount = false;
  bool m_filenameUseCameraIdentity = true;
  int m_filenameCountDigits = 4;

private:
  bool m_connected = false;
  bool m_connecting = false;
  int m_reconnects = 0;
  CameraDescription m_cameraInfo;
  CameraModelStandIn m_cameraModelObject;
  QObject* m_cameraModel = nullptr;
  QString m_visibleControllerQml;
};

// The recorder: its operations move it between its states as a camera's
// would, at once.
class RecorderStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QObject* settings READ settings NOTIFY settingsChanged)
  Q_PROPERTY(QObject* status READ status NOTIFY statusChanged)
  Q_PROPERTY(bool prepared MEMBER m_prepared NOTIFY stateChanged)
  Q_PROPERTY(bool armed MEMBER m_armed NOTIFY stateChanged)
  Q_PROPERTY(bool recording MEMBER m_recording NOTIFY stateChanged)
  Q_PROPERTY(bool stopCalled MEMBER m_stopCalled NOTIFY stateChanged)
  Q_PROPERTY(bool abortCalled MEMBER m_abortCalled NOTIFY stateChanged)

public:
  using QObject::QObject;
  QObject* settings() { return m_settingsPresent ? &m_settings : nullptr; }
  RecordSettingsModel* settingsModel() { return &m_settings; }
  QObject* status() { return m_statusPresent ? &m_status : nullptr; }
  RecordStatusModel* statusModel() { return &m_status; }
  // The status object gone, or back.
  Q_INVOKABLE void setStatusPresent(bool present)
  {
    if (present == m_statusPresent)
      return;
    m_statusPresent = present;
    Q_EMIT statusChanged();
  }
  Q_INVOKABLE void setSettingsPresent(bool present)
  {
    if (present == m_settingsPresent)
      return;
    m_settingsPresent = present;
    Q_EMIT settingsChanged();
  }

  // The settings' figures that the camera decides: any of
  // maxFramesPossible, expectedMemoryUsageGiB,
  // expectedPretriggerMemoryUsageGiB, expectedPosttriggerMemoryUsageGiB
  // (numbers), availableHeaderFields (texts), streamCount.
  Q_INVOKABLE void setSettingsFigures(const QVariantMap& figures);

  Q_INVOKABLE void prepare() { set(m_prepared, true); }
  Q_INVOKABLE void unprepare() { set(m_prepared, false); }
  Q_INVOKABLE void arm() { set(m_armed, true); }
  Q_INVOKABLE void disarm() { set(m_armed, false); }
  // Recording at once: a status at rest moves to RECORDING, started now.
  Q_INVOKABLE void start();
  Q_INVOKABLE void stop() { set(m_stopCalled, true); }
  // A second abort ends the recording at once.
  Q_INVOKABLE void abort()
  {
    if (m_abortCalled)
      set(m_recording, false);
    set(m_abortCalled, true);
  }

  bool m_prepared = false;
  bool m_armed = false;
  bool m_recording = false;
  bool m_stopCalled = false;
  bool m_abortCalled = false;

Q_SIGNALS:
  void stateChanged();
  void settingsChanged();
  void statusChanged();

private:
  void set(bool& flag, bool value)
  {
    if (flag == value)
      return;
    flag = value;
    Q_EMIT stateChanged();
  }

  RecordSettingsModel m_settings;
  RecordStatusModel m_status;
  bool m_settingsPresent = true;
  bool m_statusPresent = true;
};

// A computer's memory for recording with figures of the test's choosing,
// for the views that draw the root model's budget (which reads 0 GiB here).
class MemoryBudgetStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(double totalGiB MEMBER m_totalGiB NOTIFY changed)
  Q_PROPERTY(double usableGiB MEMBER m_usableGiB NOTIFY changed)
  Q_PROPERTY(double inUseGiB MEMBER m_inUseGiB NOTIFY changed)
  Q_PROPERTY(double safetyGiB MEMBER m_safetyGiB NOTIFY changed)

public:
  using QObject::QObject;
  double m_totalGiB = 0.0;
  double m_usableGiB = 0.0;
  double m_inUseGiB = 0.0;
  double m_safetyGiB = 0.0;

Q_SIGNALS:
  void changed();
};

// A camera document: live from its construction, with its source and
// recorder.
class LiveDocumentStandIn : public qor::ir::DocumentModel
{
  Q_OBJECT
  Q_PROPERTY(QObject* realtime READ realtime NOTIFY realtimeChanged)
  Q_PROPERTY(QObject* record READ record NOTIFY recordChanged)
  Q_PROPERTY(int snapshots MEMBER m_snapshots NOTIFY snapshotsChanged)

public:
  LiveDocumentStandIn();
  ~LiveDocumentStandIn() override;

  QObject* realtime() { return m_realtimePresent ? &m_realtime : nullptr; }
  LiveSourceStandIn* liveSource() { return &m_realtime; }
  // The live source gone, or back.
  Q_INVOKABLE void setRealtimePresent(bool present)
  {
    if (present == m_realtimePresent)
      return;
    m_realtimePresent = present;
    Q_EMIT realtimeChanged();
  }
  QObject* record() { return m_recordPresent ? &m_record : nullptr; }
  RecorderStandIn* recorder() { return &m_record; }
  // The recorder's objects gone (a camera disconnected), or back.
  Q_INVOKABLE void setRecordPresent(bool present)
  {
    if (present == m_recordPresent)
      return;
    m_recordPresent = present;
    Q_EMIT recordChanged();
  }
  // The name of the last snapshot, as the camera stack would store it.
  Q_INVOKABLE void setLastSnapshotFilenameForTest(const QString& name) { setLastSnapshotFilename(name); }
  // Counted: a snapshot would go to the snapshot folder.
  Q_INVOKABLE void saveSnapshot()
  {
    ++m_snapshots;
    Q_EMIT snapshotsChanged();
  }
  int m_snapshots = 0;

Q_SIGNALS:
  void snapshotsChanged();
  void recordChanged();
  void realtimeChanged();

private:
  LiveSourceStandIn m_realtime;
  RecorderStandIn m_record;
  bool m_recordPresent = true;
  bool m_realtimePresent = true;
};

// A windowing camera for the alignment wizard's window steps. Its limits,
// binning and window come from a map ("maxWidth", "maxHeight", "minWidth",
// "minHeight", "incrementX", "incrementY", "binningMax",
// "binningAvailable", "canWindow", "window" a rect, "binning"); an apply is
// answered at once as `outcome` says: taken (the state becomes the window
// asked for), refused (no state), or failed (the answer never comes: the
// future is cancelled). Every apply is recorded as [window, binning].
class WindowedSourceStandIn : public QObject, public qor::ir::IWindowedSource
{
  Q_OBJECT
  Q_PROPERTY(int outcome MEMBER m_outcome NOTIFY appliesChanged)
  Q_PROPERTY(QVariantList applies READ applies NOTIFY appliesChanged)

public:
  enum EOutcome
  {
    Taken,
    Refused,
    Failed
  };
  Q_ENUM(EOutcome)

  explicit WindowedSourceStandIn(const QVariantMap& description, QObject* parent = nullptr);

  QVariantList applies() const { return m_applies; }

  bool canWindow() const override { return m_canWindow; }
  bool binningAvailable() const override { return m_binningAvailable; }
  int binningMax() const override { return m_binningMax; }
  qor::ir::SWindowLimits limits() const override { return m_limits; }
  SApplied current() const override { return m_state; }
  QFuture<std::optional<SApplied>> apply(const QRect& window, int binning) override;

Q_SIGNALS:
  void appliesChanged();

private:
  qor::ir::SWindowLimits m_limits;
  SApplied m_state;
  bool m_canWindow = true;
  bool m_binningAvailable = true;
  int m_binningMax = 4;
  int m_outcome = Taken;
  QVariantList m_applies;
};

// The camera stack of the finder's tests: cameras described by a map (see
// add), scans that run until the test ends them, and every call of the
// views recorded in order. Forget takes the camera out of its lists, as a
// stack does (the stack keeps it, so that the calls recorded still name
// it); connect calls change nothing by themselves.
class CameraStackStandIn : public CameraStack
{
  Q_OBJECT
  Q_PROPERTY(int durationUpdates READ durationUpdates NOTIFY callsChanged)
  Q_PROPERTY(int scansStarted READ scansStarted NOTIFY callsChanged)
  Q_PROPERTY(int forgetAllCalls READ forgetAllCalls NOTIFY callsChanged)
  // Each [overview, visible overview or null].
  Q_PROPERTY(QVariantList connectCalls READ connectCalls NOTIFY callsChanged)
  Q_PROPERTY(QVariantList forgetCalls READ forgetCalls NOTIFY callsChanged)
  // Each [description, window model].
  Q_PROPERTY(QVariantList customCalls READ customCalls NOTIFY callsChanged)

public:
  explicit CameraStackStandIn(QObject* parent = nullptr);
  ~CameraStackStandIn() override;

  int durationUpdates() const { return m_durationUpdates; }
  int scansStarted() const { return m_scansStarted; }
  int forgetAllCalls() const { return m_forgetAllCalls; }
  QVariantList connectCalls() const { return m_connectCalls; }
  QVariantList forgetCalls() const { return m_forgetCalls; }
  QVariantList customCalls() const { return m_customCalls; }

  // A new camera in that list (a CameraStack::EList) at that row (-1: at
  // the end). The map: "identity", "interface", "canConnect" (true unless
  // given), "errorSummary", "errorMessage", "icon" (URL text), "visible"
  // (the entry's kind), "infoVisible" (the description's, else as
  // "visible"), "noInfo" (no description at all), "pair" (a map with the
  // visible camera's "identity", "interface", "icon": the entry is a pair),
  // "document" ("connected" or "disconnected": a stand-in camera document
  // of the entry's own), "hours", "minutes", "seconds", "wasRecent",
  // "foundInScan".
  Q_INVOKABLE CameraOverviewModel* add(int list, const QVariantMap& camera, int row = -1);
  // An available camera: in the available list and in the list of its kind.
  Q_INVOKABLE CameraOverviewModel* addAvailable(const QVariantMap& camera);
  // Out of that list only (the camera stays the stack's).
  Q_INVOKABLE void removeAt(int list, int row);
  Q_INVOKABLE void setDocument(CameraOverviewModel* overview, qor::ir::DocumentModel* document);
  Q_INVOKABLE void setConnectedTime(CameraOverviewModel* overview, int hours, int minutes, int seconds);
  Q_INVOKABLE void setCanConnect(CameraOverviewModel* overview, bool canConnect);
  // Ends the scan under way; the cameras found join the available lists.
  Q_INVOKABLE void finishScan(const QVariantList& found);
  Q_INVOKABLE void setScanningForTest(bool scanning) { setScanning(scanning); }

  void updateConnectedCameraDurations() override;
  void connectToCamera(CameraOverviewModel* overview, CameraOverviewModel* visibleOverview) override;
  void removeAndForgetCameraOverview(CameraOverviewModel* overview) override;
  void forgetAllDisconnectedCameras() override;
  void connectToCustomCamera(CameraDescription* info, QObject* windowModel) override;

Q_SIGNALS:
  void callsChanged();

protected:
  void startScan() override;

private:
  CameraDescription* describe(const QVariantMap& camera, bool visible) const;
  void recordCall(QVariantList& calls, const QVariant& call);

  int m_durationUpdates = 0;
  int m_scansStarted = 0;
  int m_forgetAllCalls = 0;
  QVariantList m_connectCalls;
  QVariantList m_forgetCalls;
  QVariantList m_customCalls;
  std::vector<std::unique_ptr<LiveDocumentStandIn>> m_documents;
};

// Whether every part under the object that is made in a later turn of its
// own (a loader told to make itself when idle) has been made: a view's
// popups and dialogs are looked up by tests only then.
bool LaterPartsMade(QObject* object);

class ImageViewTestSupport : public QObject
{
  Q_OBJECT

public:
  ImageViewTestSupport();
  ~ImageViewTestSupport() override;

  // A container "<name>.obx" of that many frames of that size; its file
  // URL, empty when it could not be written.
  Q_INVOKABLE QString writeRecording(const QString& name, int frames, int width, int height);
  // A container "<name>.obx" of preset-0 frames whose recording carries a
  // user correction for the presets of `nucPresets` and a bad-pixel map for
  // those of `bpPresets` (WriteCorrectedContainer); its file URL or empty.
  Q_INVOKABLE QString writeCorrectedRecording(const QString& name, int frames, int width, int height, int nucPresets,
                                              int bpPresets);
  // Where such a recording's hot pixels lie: {left, top, side}.
  Q_INVOKABLE QVariantMap correctedHotBlock(int width, int height) const;
  // A container "<name>.obx" of frames whose presets cycle through
  // `cycle` (numbers 0 to 7) `cycles` times, marked as a sequencing
  // recording; a frame of preset p holds 1000 + 4000 p plus a ramp of up
  // to 1000 across its columns, so that each preset's frames look alike and
  // unlike the others'. Its file URL, empty when it could not be written.
  Q_INVOKABLE QString writePresetRecording(const QString& name, const QVariantList& cycle, int cycles, int width,
                                           int height);
  // What the worker reports of a recording's presets when it opens: the
  // mask, whether its frames sequence and form superframes, then the
  // active preset it starts in (any value, as a restored one may be).
  Q_INVOKABLE void reportPresets(qor::ir::DocumentModel* document, int mask, bool sequencing, bool superframing,
                                 int activePreset);
  // The worker's report that it discarded an incomplete superframe.
  Q_INVOKABLE void reportDiscardedSuperframe(qor::ir::DocumentModel* document);
  // What a view's script function of one argument gives, called through
  // the meta object so that no value of the test's engine reaches the
  // view's; invalid when there is no such function.
  Q_INVOKABLE QVariant resultOf(QObject* object, const QString& function, const QVariant& argument) const;
  // The same for a script function of no argument.
  Q_INVOKABLE QVariant resultOfNone(QObject* object, const QString& function) const;
  // A close request sent to the window as its title bar's close button
  // sends one; whether the window granted it.
  Q_INVOKABLE bool requestClose(QQuickWindow* window) const;
  // LaterPartsMade, for the flows that hold this helper.
  Q_INVOKABLE bool laterPartsMade(QObject* view) const;
  // What the worker reports of the document's user corrections (masks of
  // presets 0 to 7) and of its user calibration.
  Q_INVOKABLE void reportCorrections(qor::ir::DocumentModel* document, int nucMask, int bpMask, bool hasUserCal);
  // The worker's report that the open recording carries an infrared and a
  // visible stream in its one file.
  Q_INVOKABLE void reportTwoStreams(qor::ir::DocumentModel* document);
  // An empty file at that local path (a file already there is kept).
  Q_INVOKABLE bool touchFile(const QString& path) const;
  // A file "<name>.obx" that no reader takes: a container whose bytes after
  // its first 64 are overwritten.
  Q_INVOKABLE QString writeDamagedRecording(const QString& name);
  // A still 8-bit picture "<name>.png" of that size beside the recordings:
  // bright stripes on a dark ground, so that a blend with it shows. Its
  // file URL, empty when it could not be written.
  Q_INVOKABLE QString writeStillPicture(const QString& name, int width, int height);
  // An infrared and visible pair as the application opens one: "ir", the
  // URL of a container "<name>.obx" holding an infrared recording of
  // irFrames and a visible (8-bit) recording of visibleFrames, named by
  // "ir|visible" in its header; "visible", the URL of that visible
  // recording as written beside it, and "irFile" that of the infrared one.
  // Empty URLs when they could not be written.
  // The infrared frames are 32 x 24 unless a size is given.
  Q_INVOKABLE QVariantMap writePairRecording(const QString& name, int irFrames, int visibleFrames, int irWidth = 32,
                                             int irHeight = 24);
  // As writePairRecording, with the per-frame counters and stamps a time
  // alignment reads, the visible stream late by `shift` frames: infrared
  // frame k shows moment k and carries the counters 5000 + k, visible frame
  // j shows moment j - shift (each of its pixels 20 + 20 j) and carries
  // 7000 + j; the transport-layer and computer stamps of a moment are equal
  // on both sides but for a fixed 1 s (computer) and 2 s (transport layer)
  // lead of the visible clock, 62.5 ms a moment.
  Q_INVOKABLE QVariantMap writeCountedPairRecording(const QString& name, int irFrames, int visibleFrames, int shift);
  // As writeCountedPairRecording, with pictures that show where they lie:
  // visible frame j is 20 + 20 j but for a bright block (kBrightGrey) left
  // of column kEdgeColumn and above row kEdgeRow, so that its edges mark
  // the visible picture's place in a fused one; the infrared frames are
  // flat (1000 + 10 k) but for a warm 6 x 6 block (50 more) at kWarmLeft,
  // kWarmTop, away from those edges.
  static constexpr int kEdgeColumn = 24;
  static constexpr int kEdgeRow = 20;
  static constexpr int kBrightGrey = 250;
  static constexpr int kWarmLeft = 22;
  static constexpr int kWarmTop = 15;
  Q_INVOKABLE QVariantMap writeEdgedPairRecording(const QString& name, int irFrames, int visibleFrames, int shift);
  // The red channel of a picture's pixel, -1 outside it.
  Q_INVOKABLE int redAt(const QImage& image, int x, int y) const;
  // Stores an image alignment (the visible picture at twice the infrared
  // scale) and/or a time alignment (no frame offset) into the open
  // document's recording through its worker, as the wizards' finish does;
  // whether each asked for was stored.
  Q_INVOKABLE bool storeAlignments(qor::ir::DocumentModel* document, bool image, bool time);
  // A picture of that size in one grey, for the items that show pictures.
  Q_INVOKABLE QImage plainImage(int width, int height) const;
  // The document's field of view as its worker reports one: valid (a 24 by
  // 18 degree field) or not.
  Q_INVOKABLE void reportFieldOfView(qor::ir::DocumentModel* document, bool valid);
  // Where a test keeps a picture of the window: the build's artifacts
  // folder (beside the program's folder), its sub-folder made.
  Q_INVOKABLE QString artifactPath(const QString& folder, const QString& fileName) const;
  // The size of a file, -1 when there is none; its first bytes as Latin-1.
  Q_INVOKABLE qint64 fileSize(const QString& path) const;
  Q_INVOKABLE QString fileHead(const QString& path, int bytes) const;
  Q_INVOKABLE bool removeFile(const QString& path) const;
  // The file at that URL made longer by that many zero bytes (a hole: no
  // disk is used), as a damaged or foreign tail would.
  Q_INVOKABLE bool extendFile(const QString& url, double bytes) const;
  // An image view of a new camera document in the first frame of the
  // root object's first window (a tab is added when it has none). The
  // source starts connected, connecting or neither.
  Q_INVOKABLE ImageryViewModuleModel* addCameraView(Backend* backend, bool connected, bool connecting,
                                                   const QString& identity);
  // A camera document of its own, in no view (deleted with the others).
  Q_INVOKABLE LiveDocumentStandIn* newCameraDocument(bool connected);
  // A memory budget of these figures (totalGiB, usableGiB, inUseGiB,
  // safetyGiB), kept for the run.
  Q_INVOKABLE MemoryBudgetStandIn* newMemoryBudget(const QVariantMap& figures);
  // A recording status's moments and lengths from their texts, made in C++
  // so that no JS date stands between: startTime, endTime,
  // periodicStartTime, periodicEndTime as local "yyyy-MM-ddTHH:mm:ss.zzz";
  // totalDuration, periodicTotalDuration as "HH:mm:ss.zzz". Any other text
  // gives an invalid value.
  Q_INVOKABLE void setStatusTimes(QObject* status, const QVariantMap& texts);
  // A live camera pair's document (deleted with releaseDocuments), each
  // side given a windowing camera described by its map (see
  // WindowedSourceStandIn; an empty map: that side cannot window). A map
  // of "document", "ir" and "visible" (the cameras, or null).
  Q_INVOKABLE QVariantMap makeLivePair(const QVariantMap& ir, const QVariantMap& visible);
  // The same for a camera document already made (one of addCameraView's).
  static QVariantMap PairUp(LiveDocumentStandIn* document, const QVariantMap& ir, const QVariantMap& visible);
  // The document's static visible picture file, as its worker reports one.
  Q_INVOKABLE void setStaticVisibleFile(qor::ir::DocumentModel* document, const QString& url);
  // Deletes the camera documents made so far (their views must be gone).
  Q_INVOKABLE void releaseDocuments();
  // A camera stack the test drives in the place of the root object's, which
  // owns it from now on.
  Q_INVOKABLE CameraStackStandIn* installCameraStack(Backend* backend);

  // A container "<name>.obx" of 32 x 24 frames, frame k taken at
  // firstMs + k * stepMs milliseconds after the writer's start time
  // (14 March 2024, 12:00 UTC); its file URL, empty when not written.
  Q_INVOKABLE QString writeTimedRecording(const QString& name, int frames, double firstMs, double stepMs);

  // The camera's picture and correction records as the camera stack would
  // keep them: a width x height grey ramp shown by the document, the source
  // of that size, the available presets, and per preset in `badPixels`
  // (a map from the preset's number to a list of [x, y]) a correction
  // record whose bad-pixel map marks those pixels; a preset not named has
  // no correction record. Waits for the worker; whether it was done.
  Q_INVOKABLE bool seedCorrections(qor::ir::DocumentModel* document, int width, int height, int availablePresets,
                                   const QVariantMap& badPixels);
  // Per preset 0 to 7 as the worker holds it now: -1 without a correction
  // record, 0 with one whose map has (x, y) good (or no map), 1 bad.
  Q_INVOKABLE QVariantList badPixelStates(qor::ir::DocumentModel* document, int x, int y);
  // A stream's controller view (0 infrared, 1 visible) handed to the
  // module model as the camera stack would, announced as loaded.
  Q_INVOKABLE void setControllerView(ImageryViewModuleModel* module, int stream, QQuickItem* view);
  // A key pressed and released in that window (the test's own window is
  // not the one a popup or a controller window lives in).
  Q_INVOKABLE void keyClick(QQuickWindow* window, int key, int modifiers = 0);
  // One key press or release sent to the window, marked auto-repeated or
  // not, as a key held down sends them.
  Q_INVOKABLE void sendKey(QQuickWindow* window, bool press, int key, int modifiers, bool autoRepeat);
  // A camera controller module (kind 9) or a monitor module (kind 10) of the
  // document's stream, made as the camera stack would make one for any
  // stream number and added to the frame, selected; null for another kind.
  Q_INVOKABLE Module* addStreamModule(Backend* backend, Frame* frame, int kind, qor::ir::DocumentModel* document,
                                      int stream);
  // Hands the document's frame information the rows [name, value, unit]
  // (type "string") for frame `frameNumber`, as its worker would.
  Q_INVOKABLE void setFrameInfo(qor::ir::DocumentModel* document, const QVariantList& rows, int frameNumber);
  // Hands the document's source information the rows [name, value].
  Q_INVOKABLE void setSourceInfo(qor::ir::DocumentModel* document, const QVariantList& rows);
  // Installs a translator that answers every text of these contexts with
  // "[text]", or takes it out again with an empty list.
  Q_INVOKABLE void markTranslations(const QStringList& contexts);
  // Installs the program's own catalogue for a language ("en_US": the
  // English corrections), as start-up does, and has the views of the
  // engine that made `view` shown again in it; an empty code takes it out.
  Q_INVOKABLE bool useCatalogue(const QString& code, QObject* view);
  // Deletes a module the test made outside any frame (the root object
  // hands it over in the caller's ownership), once its views are gone.
  Q_INVOKABLE void deleteModule(Module* module);

  // Documents the backend opens from now on log the requests their
  // workers run; requestsRun() hands over the types run since the last
  // call (the worker's request types: jumpRequest, boundsRequest).
  Q_INVOKABLE void logRequests(Backend* backend);
  Q_INVOKABLE QVariantList requestsRun();
  Q_PROPERTY(int jumpRequest READ jumpRequest CONSTANT)
  Q_PROPERTY(int boundsRequest READ boundsRequest CONSTANT)
  Q_PROPERTY(int plainRequest READ plainRequest CONSTANT)
  int jumpRequest() const;
  int boundsRequest() const;
  int plainRequest() const;

  // A spatial calibration on the document's worker, as the spatial
  // calibration window's Apply gives one: a field of view of ih x iv
  // microradians and an object distance in metres. Waits for the worker;
  // whether it was done.
  Q_INVOKABLE bool calibrateSpatially(qor::ir::DocumentModel* document, double ih, double iv, double distance);

private:
  struct SRequestLog
  {
    QMutex mutex;
    QVariantList types;
  };
  std::shared_ptr<SRequestLog> m_requestLog = std::make_shared<SRequestLog>();
  QTemporaryDir m_recordings;
  std::vector<QPointer<LiveDocumentStandIn>> m_documents;
};
