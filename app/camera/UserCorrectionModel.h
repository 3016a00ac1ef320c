#pragma once

// The camera's user correction process: the kind the user chose, where
// the run stands, its settings and its operations. It comes with the
// camera stack, which this build does not have; this is the project's own,
// with every member the views read and call, so that the views that name
// its kinds load in every build. No file document has one.
//
// It runs a correction as a camera would, at a pace a test can follow:
// start() waits for the first source, next() acquires it (frames counted
// on a timer, at most about 30 notifications a second whatever the frame
// count), two-source kinds then wait for and acquire a second source,
// twinkler frames follow when asked for, then the coefficients are
// computed and the run is DONE with the result set by `resultToGive`.
// cancel() ends in CANCELED, init() and discardAndRestart() in
// NOT_STARTED, recompute() computes again. With `reportLater` a state that
// init() or cancel() reach is reported on a later turn instead of before
// the call returns; with `autoAdvance` off nothing moves on by itself
// (setStateForTest() and setCurrentFrame() move it). Every operation is
// recorded in order (`calls`, each [name, kind at the call]).
//
// Interface thread only.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One preset of a run: the frames acquired of it so far.
class UserCorrectionBadPixelStatusModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live camera")
  Q_PROPERTY(int preset READ preset CONSTANT)
  Q_PROPERTY(int curFrame READ curFrame NOTIFY curFrameChanged)

public:
  UserCorrectionBadPixelStatusModel(int preset, QObject* parent) : QObject(parent), m_preset(preset) {}

  int preset() const { return m_preset; }
  int curFrame() const { return m_curFrame; }
  void setCurFrame(int frame);

Q_SIGNALS:
  void curFrameChanged();

private:
  int m_preset = 0;
  int m_curFrame = 0;
};

// The run's presets, in the order they are acquired.
class UserCorrectionPresetList : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live camera")

public:
  using QObject::QObject;

  Q_INVOKABLE int rowCount() const { return int(m_entries.size()); }
  // The entry at that row, null outside the list.
  Q_INVOKABLE QObject* at(int row) const;
  UserCorrectionBadPixelStatusModel* entry(int row) const;
  void setPresets(const QList<int>& presets);

private:
  std::vector<UserCorrectionBadPixelStatusModel*> m_entries;
};

class UserCorrectionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live camera")
  Q_PROPERTY(ENUC_TYPE nucType READ nucType WRITE setNucType NOTIFY nucTypeChanged)
  Q_PROPERTY(ENUC_STATE nucState READ nucState NOTIFY nucStateChanged)
  Q_PROPERTY(ENUC_RESULT nucResult READ nucResult NOTIFY nucResultChanged)
  Q_PROPERTY(bool canNext READ canNext NOTIFY canNextChanged)
  Q_PROPERTY(int numFrames READ numFrames WRITE setNumFrames NOTIFY numFramesChanged)
  Q_PROPERTY(int twinklerNumFrames READ twinklerNumFrames WRITE setTwinklerNumFrames NOTIFY twinklerNumFramesChanged)
  Q_PROPERTY(int currentPreset READ currentPreset NOTIFY currentPresetChanged)
  Q_PROPERTY(UserCorrectionPresetList* nucPresets READ nucPresets NOTIFY nucPresetsChanged)
  Q_PROPERTY(bool useFactoryBadPixels MEMBER m_useFactoryBadPixels NOTIFY optionsChanged)
  Q_PROPERTY(bool detectADBadPixels MEMBER m_detectADBadPixels NOTIFY optionsChanged)
  Q_PROPERTY(bool detectGainBadPixels MEMBER m_detectGainBadPixels NOTIFY optionsChanged)
  Q_PROPERTY(bool detectTwinklingPixels MEMBER m_detectTwinklingPixels NOTIFY optionsChanged)
  Q_PROPERTY(int adMin MEMBER m_adMin NOTIFY optionsChanged)
  Q_PROPERTY(int adMax MEMBER m_adMax NOTIFY optionsChanged)
  Q_PROPERTY(int twinklingPixelDelta MEMBER m_twinklingPixelDelta NOTIFY optionsChanged)
  Q_PROPERTY(double gainMin MEMBER m_gainMin NOTIFY optionsChanged)
  Q_PROPERTY(double gainMax MEMBER m_gainMax NOTIFY optionsChanged)
  Q_PROPERTY(bool keepExistingBadPixels MEMBER m_keepExistingBadPixels NOTIFY optionsChanged)
  // What the camera offers.
  Q_PROPERTY(bool canDetectBadPixels MEMBER m_canDetectBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectADBadPixels MEMBER m_canDetectBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canUseFactoryBadPixels MEMBER m_canUseFactoryBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectGainBadPixels MEMBER m_canDetectGainBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectTwinklingPixels MEMBER m_canDetectTwinklingPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
  // The stand-in's own controls (see above).
  Q_PROPERTY(ENUC_RESULT resultToGive MEMBER m_resultToGive NOTIFY controlsChanged)
  Q_PROPERTY(bool reportLater MEMBER m_reportLater NOTIFY controlsChanged)
  Q_PROPERTY(bool autoAdvance READ autoAdvance WRITE setAutoAdvance NOTIFY controlsChanged)
  // Notifications of the frame counters so far (all presets).
  Q_PROPERTY(int frameNotifications READ frameNotifications NOTIFY frameNotificationsChanged)

public:
  // No kind, state or result equals -1, so that an unset value never
  // passes for one.
  enum ENUC_TYPE
  {
    DEFAULT = 0,
    ONE_POINT = 1,
    TWO_POINT = 2,
    UPDATE_OFFSET = 3,
    BAD_PIXEL_DETECTION = 4
  };
  Q_ENUM(ENUC_TYPE)
  enum ENUC_STATE
  {
    NOT_STARTED = 0,
    WAIT_SOURCE_ONE = 1,
    ACQUIRE_SOURCE_ONE = 2,
    WAIT_SOURCE_TWO = 3,
    ACQUIRE_SOURCE_TWO = 4,
    ACQUIRE_TWINKLER_SOURCE = 5,
    COMPUTING_COEFFS = 6,
    DONE = 7,
    CANCELED = 8
  };
  Q_ENUM(ENUC_STATE)
  enum ENUC_RESULT
  {
    SUCCESS = 0,
    FAILED_TO_DOWNLOAD_FACTORY_BPL = 1,
    FAILED_TO_ACQUIRE_FRAMES = 2,
    FAILED_TO_COMPUTE = 3
  };
  Q_ENUM(ENUC_RESULT)

  // Far more frames than any run needs; a larger count is clamped to it
  // (the field reads the clamped value back).
  static constexpr int kMaxFrames = 100000;

  explicit UserCorrectionModel(QObject* parent = nullptr);

  ENUC_TYPE nucType() const { return m_nucType; }
  void setNucType(ENUC_TYPE type);
  ENUC_STATE nucState() const { return m_nucState; }
  ENUC_RESULT nucResult() const { return m_nucResult; }
  bool canNext() const { return m_canNext; }
  int numFrames() const { return m_numFrames; }
  void setNumFrames(int frames);
  int twinklerNumFrames() const { return m_twinklerNumFrames; }
  void setTwinklerNumFrames(int frames);
  int currentPreset() const { return m_currentPreset; }
  UserCorrectionPresetList* nucPresets() { return &m_presets; }
  QVariantList calls() const { return m_calls; }
  bool autoAdvance() const { return m_autoAdvance; }
  void setAutoAdvance(bool on);
  int frameNotifications() const { return m_frameNotifications; }

  // A new process of the kind set.
  Q_INVOKABLE void init();
  Q_INVOKABLE void start();
  Q_INVOKABLE void next();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void discard();
  Q_INVOKABLE void discardAndRestart();
  Q_INVOKABLE void accept();
  Q_INVOKABLE void save();
  Q_INVOKABLE void recompute();

  // Test controls.
  Q_INVOKABLE void setStateForTest(ENUC_STATE state);
  Q_INVOKABLE void setResultForTest(ENUC_RESULT result);
  Q_INVOKABLE void setCanNext(bool can);
  Q_INVOKABLE void setCurrentPresetForTest(int preset);
  // The run's presets (one entry each); the first is the current one.
  Q_INVOKABLE void setPresetsForTest(const QList<int>& presets);
  Q_INVOKABLE void setCurrentFrame(int frame);
  Q_INVOKABLE void clearCalls();

Q_SIGNALS:
  void nucTypeChanged();
  void nucStateChanged();
  void nucResultChanged();
  void canNextChanged();
  void numFramesChanged();
  void twinklerNumFramesChanged();
  void currentPresetChanged();
  void nucPresetsChanged();
  void optionsChanged();
  void capabilitiesChanged();
  void callsChanged();
  void controlsChanged();
  void frameNotificationsChanged();

protected:
  void record(const QString& name);

private:
  void setState(ENUC_STATE state);
  // The state reached by init() or cancel(): now, or on a later turn.
  void reportState(ENUC_STATE state);
  void setResult(ENUC_RESULT result);
  void setCurrentPreset(int preset);
  bool twoSources() const;
  void resetFrames();
  void tick();
  void acquired();
  void computed();
  void schedule();

  ENUC_TYPE m_nucType = DEFAULT;
  ENUC_STATE m_nucState = NOT_STARTED;
  ENUC_RESULT m_nucResult = SUCCESS;
  bool m_canNext = true;
  int m_numFrames = 100;
  int m_twinklerNumFrames = 500;
  int m_currentPreset = 0;
  UserCorrectionPresetList m_presets;
  bool m_useFactoryBadPixels = false;
  bool m_detectADBadPixels = false;
  bool m_detectGainBadPixels = false;
  bool m_detectTwinklingPixels = false;
  int m_adMin = 100;
  int m_adMax = 16000;
  int m_twinklingPixelDelta = 50;
  double m_gainMin = 0.5;
  double m_gainMax = 1.5;
  bool m_keepExistingBadPixels = false;
  bool m_canDetectBadPixels = true;
  bool m_canUseFactoryBadPixels = true;
  bool m_canDetectGainBadPixels = true;
  bool m_canDetectTwinklingPixels = true;
  ENUC_RESULT m_resultToGive = SUCCESS;
  bool m_reportLater = false;
  bool m_autoAdvance = true;
  int m_frameNotifications = 0;
  // Position in the run's preset list while frames are counted.
  int m_presetRow = 0;
  int m_computeTicks = 0;
  QTimer m_timer;
  QVariantList m_calls;
};
