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
// recorded in order (`calls`, each [name, kind at the call]), and so is
// every member a view writes (`writes`, each [name, value, taken]): a
// number member takes a number or a text that is one in the C locale and
// fits the member; it refuses any other text, keeping its value, and logs
// the refusal too. The sources acquired (`haveSourceOne`, ...) follow the
// run; each preset's bad-pixel counts are worked out when it computes.
//
// Interface thread only.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One preset of a run: the frames acquired of it so far and, once it
// has computed, its bad-pixel counts.
class UserCorrectionBadPixelStatusModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live camera")
  Q_PROPERTY(int preset READ preset CONSTANT)
  Q_PROPERTY(int curFrame READ curFrame NOTIFY curFrameChanged)
  Q_PROPERTY(int numBadPixels READ numBadPixels NOTIFY countsChanged)
  Q_PROPERTY(int numExistingBadPixels READ numExistingBadPixels NOTIFY countsChanged)
  Q_PROPERTY(int numFactoryBadPixels READ numFactoryBadPixels NOTIFY countsChanged)
  Q_PROPERTY(int numNewBadPixels READ numNewBadPixels NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsBelowADMinSrc1 READ numPixelsBelowADMinSrc1 NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsAboveADMaxSrc1 READ numPixelsAboveADMaxSrc1 NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsBelowADMinSrc2 READ numPixelsBelowADMinSrc2 NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsAboveADMaxSrc2 READ numPixelsAboveADMaxSrc2 NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsBelowGainMin READ numPixelsBelowGainMin NOTIFY countsChanged)
  Q_PROPERTY(int numPixelsAboveGainMax READ numPixelsAboveGainMax NOTIFY countsChanged)
  Q_PROPERTY(int numTwinklingPixels READ numTwinklingPixels NOTIFY countsChanged)

public:
  // A preset's counts, in the order of the members above.
  struct SCounts
  {
    int bad = 0;
    int existing = 0;
    int factory = 0;
    int newBad = 0;
    int belowADMinSrc1 = 0;
    int aboveADMaxSrc1 = 0;
    int belowADMinSrc2 = 0;
    int aboveADMaxSrc2 = 0;
    int belowGainMin = 0;
    int aboveGainMax = 0;
    int twinkling = 0;
    bool operator==(const SCounts&) const = default;
  };

  UserCorrectionBadPixelStatusModel(int preset, QObject* parent) : QObject(parent), m_preset(preset) {}

  int preset() const { return m_preset; }
  int curFrame() const { return m_curFrame; }
  void setCurFrame(int frame);
  const SCounts& counts() const { return m_counts; }
  void setCounts(const SCounts& counts);

  int numBadPixels() const { return m_counts.bad; }
  int numExistingBadPixels() const { return m_counts.existing; }
  int numFactoryBadPixels() const { return m_counts.factory; }
  int numNewBadPixels() const { return m_counts.newBad; }
  int numPixelsBelowADMinSrc1() const { return m_counts.belowADMinSrc1; }
  int numPixelsAboveADMaxSrc1() const { return m_counts.aboveADMaxSrc1; }
  int numPixelsBelowADMinSrc2() const { return m_counts.belowADMinSrc2; }
  int numPixelsAboveADMaxSrc2() const { return m_counts.aboveADMaxSrc2; }
  int numPixelsBelowGainMin() const { return m_counts.belowGainMin; }
  int numPixelsAboveGainMax() const { return m_counts.aboveGainMax; }
  int numTwinklingPixels() const { return m_counts.twinkling; }

Q_SIGNALS:
  void curFrameChanged();
  void countsChanged();

private:
  int m_preset = 0;
  int m_curFrame = 0;
  SCounts m_counts;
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
  Q_PROPERTY(bool useFactoryBadPixels READ useFactoryBadPixels WRITE setUseFactoryBadPixels NOTIFY useFactoryBadPixelsChanged)
  Q_PROPERTY(bool detectADBadPixels READ detectADBadPixels WRITE setDetectADBadPixels NOTIFY detectADBadPixelsChanged)
  Q_PROPERTY(bool detectGainBadPixels READ detectGainBadPixels WRITE setDetectGainBadPixels NOTIFY detectGainBadPixelsChanged)
  Q_PROPERTY(
    bool detectTwinklingPixels READ detectTwinklingPixels WRITE setDetectTwinklingPixels NOTIFY detectTwinklingPixelsChanged)
  // The limits hold numbers; they are written as numbers or as number
  // text (see above), so that a text they cannot take is refused here
  // and not turned into 0 on the way.
  Q_PROPERTY(QVariant adMin READ adMin WRITE setAdMin NOTIFY adMinChanged)
  Q_PROPERTY(QVariant adMax READ adMax WRITE setAdMax NOTIFY adMaxChanged)
  Q_PROPERTY(QVariant twinklingPixelDelta READ twinklingPixelDelta WRITE setTwinklingPixelDelta NOTIFY twinklingPixelDeltaChanged)
  Q_PROPERTY(QVariant gainMin READ gainMin WRITE setGainMin NOTIFY gainMinChanged)
  Q_PROPERTY(QVariant gainMax READ gainMax WRITE setGainMax NOTIFY gainMaxChanged)
  Q_PROPERTY(
    bool keepExistingBadPixels READ keepExistingBadPixels WRITE setKeepExistingBadPixels NOTIFY keepExistingBadPixelsChanged)
  // The frames the run holds: source one, source two, the twinkler frames.
  Q_PROPERTY(bool haveSourceOne READ haveSourceOne NOTIFY sourcesChanged)
  Q_PROPERTY(bool haveSourceTwo READ haveSourceTwo NOTIFY sourcesChanged)
  Q_PROPERTY(bool haveTwinklerSource READ haveTwinklerSource NOTIFY sourcesChanged)
  // Pixels of one frame.
  Q_PROPERTY(int numPixels READ numPixels NOTIFY numPixelsChanged)
  // What the camera offers.
  Q_PROPERTY(bool canDetectBadPixels MEMBER m_canDetectBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectADBadPixels MEMBER m_canDetectBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canUseFactoryBadPixels MEMBER m_canUseFactoryBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectGainBadPixels MEMBER m_canDetectGainBadPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(bool canDetectTwinklingPixels MEMBER m_canDetectTwinklingPixels NOTIFY capabilitiesChanged)
  Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
  Q_PROPERTY(QVariantList writes READ writes NOTIFY writesChanged)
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
  // Pixels of the stand-in's frame (640 x 512).
  static constexpr int kDefaultPixels = 640 * 512;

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
  bool useFactoryBadPixels() const { return m_useFactoryBadPixels; }
  void setUseFactoryBadPixels(bool on);
  bool detectADBadPixels() const { return m_detectADBadPixels; }
  void setDetectADBadPixels(bool on);
  bool detectGainBadPixels() const { return m_detectGainBadPixels; }
  void setDetectGainBadPixels(bool on);
  bool detectTwinklingPixels() const { return m_detectTwinklingPixels; }
  void setDetectTwinklingPixels(bool on);
  bool keepExistingBadPixels() const { return m_keepExistingBadPixels; }
  void setKeepExistingBadPixels(bool on);
  QVariant adMin() const { return m_adMin; }
  void setAdMin(const QVariant& value);
  QVariant adMax() const { return m_adMax; }
  void setAdMax(const QVariant& value);
  QVariant twinklingPixelDelta() const { return m_twinklingPixelDelta; }
  void setTwinklingPixelDelta(const QVariant& value);
  QVariant gainMin() const { return m_gainMin; }
  void setGainMin(const QVariant& value);
  QVariant gainMax() const { return m_gainMax; }
  void setGainMax(const QVariant& value);
  int adMinValue() const { return m_adMin; }
  int adMaxValue() const { return m_adMax; }
  int twinklingPixelDeltaValue() const { return m_twinklingPixelDelta; }
  double gainMinValue() const { return m_gainMin; }
  double gainMaxValue() const { return m_gainMax; }
  bool haveSourceOne() const { return m_haveSourceOne; }
  bool haveSourceTwo() const { return m_haveSourceTwo; }
  bool haveTwinklerSource() const { return m_haveTwinklerSource; }
  int numPixels() const { return m_numPixels; }
  QVariantList writes() const { return m_writes; }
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
  Q_INVOKABLE void clearWrites();
  // The sources the run holds, as a finished run would have them.
  Q_INVOKABLE void setSourcesForTest(bool one, bool two, bool twinkler);
  // At least one pixel.
  Q_INVOKABLE void setNumPixelsForTest(int pixels);
  // One preset's counts by member name (a missing name counts 0); false
  // for a row outside the list.
  Q_INVOKABLE bool setCountsForTest(int row, const QVariantMap& counts);

Q_SIGNALS:
  void nucTypeChanged();
  void nucStateChanged();
  void nucResultChanged();
  void canNextChanged();
  void numFramesChanged();
  void twinklerNumFramesChanged();
  void currentPresetChanged();
  void nucPresetsChanged();
  // Any of the options below, after its own signal.
  void optionsChanged();
  void useFactoryBadPixelsChanged();
  void detectADBadPixelsChanged();
  void detectGainBadPixelsChanged();
  void detectTwinklingPixelsChanged();
  void adMinChanged();
  void adMaxChanged();
  void twinklingPixelDeltaChanged();
  void gainMinChanged();
  void gainMaxChanged();
  void keepExistingBadPixelsChanged();
  void capabilitiesChanged();
  void callsChanged();
  void writesChanged();
  void sourcesChanged();
  void numPixelsChanged();
  void controlsChanged();
  void frameNotificationsChanged();

protected:
  void record(const QString& name);
  void logWrite(const QString& name, const QVariant& value, bool taken);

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
  using FChanged = void (UserCorrectionModel::*)();
  void setOption(const char* name, bool& member, bool on, FChanged changed);
  void setCount(const char* name, int& member, const QVariant& value, FChanged changed);
  void setDecimal(const char* name, double& member, const QVariant& value, FChanged changed);
  void optionChanged(FChanged changed);
  void setSources(bool one, bool two, bool twinkler);
  // Each preset's counts from the options, as a detection would give.
  void countBadPixels();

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
  bool m_haveSourceOne = false;
  bool m_haveSourceTwo = false;
  bool m_haveTwinklerSource = false;
  int m_numPixels = kDefaultPixels;
  // Position in the run's preset list while frames are counted.
  int m_presetRow = 0;
  int m_computeTicks = 0;
  QTimer m_timer;
  QVariantList m_calls;
  QVariantList m_writes;
};
