#pragma once

// The record settings of a live camera: how it starts and stops recording,
// repeats, limits its rates, buffers frames before and after, and names
// and places its files. They come with the camera stack, which this build
// does not have; this is the project's own stand-in with the members and
// enumerator values the views rely on (the views write combo-box positions
// straight into the three condition enumerations, so their numbers are
// fixed). Edits are held until apply() makes them the camera's settings,
// which is what revert() goes back to; save() keeps the applied settings
// (in memory: there is no camera to store them in). Its read-only figures
// are set by the stand-in camera through the C++ setters.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ObjectListModel;

// What one stream of the camera would record under the present buffer
// settings.
class RecordSettingsStreamInfoModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live source")
  Q_PROPERTY(QTime pretriggerExpectedDuration MEMBER m_pretriggerExpectedDuration NOTIFY expectedChanged)
  Q_PROPERTY(int pretriggerExpectedNumFrames MEMBER m_pretriggerExpectedNumFrames NOTIFY expectedChanged)
  Q_PROPERTY(double pretriggerExpectedRecordRate MEMBER m_pretriggerExpectedRecordRate NOTIFY expectedChanged)
  Q_PROPERTY(QTime posttriggerExpectedDuration MEMBER m_posttriggerExpectedDuration NOTIFY expectedChanged)
  Q_PROPERTY(int posttriggerExpectedNumFrames MEMBER m_posttriggerExpectedNumFrames NOTIFY expectedChanged)
  Q_PROPERTY(double posttriggerExpectedRecordRate MEMBER m_posttriggerExpectedRecordRate NOTIFY expectedChanged)

public:
  using QObject::QObject;

  QTime m_pretriggerExpectedDuration{0, 0, 0};
  int m_pretriggerExpectedNumFrames = 0;
  double m_pretriggerExpectedRecordRate = 0.0;
  QTime m_posttriggerExpectedDuration{0, 0, 0};
  int m_posttriggerExpectedNumFrames = 0;
  double m_posttriggerExpectedRecordRate = 0.0;

Q_SIGNALS:
  void expectedChanged();
};

class RecordSettingsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live source")

  // ---- start -------------------------------------------------------------
  Q_PROPERTY(int startCondition MEMBER m_startCondition NOTIFY startConditionChanged)
  Q_PROPERTY(QString startTimeString MEMBER m_startTimeString NOTIFY startTimeStringChanged)
  Q_PROPERTY(int startHeaderFieldIndex MEMBER m_startHeaderFieldIndex NOTIFY startHeaderFieldIndexChanged)
  Q_PROPERTY(QString startHeaderField READ startHeaderField NOTIFY startHeaderFieldChanged)
  Q_PROPERTY(bool startHeaderInvert MEMBER m_startHeaderInvert NOTIFY startHeaderInvertChanged)
  Q_PROPERTY(bool startRemoteInvert MEMBER m_startRemoteInvert NOTIFY startRemoteInvertChanged)
  Q_PROPERTY(bool startFunctionInvert MEMBER m_startFunctionInvert NOTIFY startFunctionInvertChanged)
  Q_PROPERTY(bool autoRearm MEMBER m_autoRearm NOTIFY autoRearmChanged)
  Q_PROPERTY(QObject* startFunction READ startFunction WRITE setStartFunction NOTIFY startFunctionChanged)
  Q_PROPERTY(QStringList availableHeaderFields READ availableHeaderFields NOTIFY availableHeaderFieldsChanged)

  // ---- stop --------------------------------------------------------------
  Q_PROPERTY(int stopCondition MEMBER m_stopCondition NOTIFY stopConditionChanged)
  Q_PROPERTY(QString stopTimeString MEMBER m_stopTimeString NOTIFY stopTimeStringChanged)
  Q_PROPERTY(int stopHeaderFieldIndex MEMBER m_stopHeaderFieldIndex NOTIFY stopHeaderFieldIndexChanged)
  Q_PROPERTY(QString stopHeaderField READ stopHeaderField NOTIFY stopHeaderFieldChanged)
  Q_PROPERTY(bool stopHeaderInvert MEMBER m_stopHeaderInvert NOTIFY stopHeaderInvertChanged)
  Q_PROPERTY(bool stopRemoteInvert MEMBER m_stopRemoteInvert NOTIFY stopRemoteInvertChanged)
  Q_PROPERTY(bool stopFunctionInvert MEMBER m_stopFunctionInvert NOTIFY stopFunctionInvertChanged)
  Q_PROPERTY(QObject* stopFunction READ stopFunction WRITE setStopFunction NOTIFY stopFunctionChanged)
  Q_PROPERTY(int numFrames MEMBER m_numFrames NOTIFY numFramesChanged)
  Q_PROPERTY(QTime duration MEMBER m_duration NOTIFY durationChanged)
  Q_PROPERTY(QTime maxDurationPossible READ maxDurationPossible NOTIFY maxDurationPossibleChanged)

  // ---- periodic ----------------------------------------------------------
  Q_PROPERTY(bool periodic MEMBER m_periodic NOTIFY periodicChanged)
  Q_PROPERTY(bool periodicSingleFile MEMBER m_periodicSingleFile NOTIFY periodicSingleFileChanged)
  Q_PROPERTY(bool periodicManualStop MEMBER m_periodicManualStop NOTIFY periodicManualStopChanged)
  Q_PROPERTY(QTime periodicInterval MEMBER m_periodicInterval NOTIFY periodicIntervalChanged)
  Q_PROPERTY(int periodicNumSamples MEMBER m_periodicNumSamples NOTIFY periodicNumSamplesChanged)

  // ---- performance -------------------------------------------------------
  Q_PROPERTY(bool useAcquisitionRate MEMBER m_useAcquisitionRate NOTIFY useAcquisitionRateChanged)
  Q_PROPERTY(bool displayWhileRecording MEMBER m_displayWhileRecording NOTIFY displayWhileRecordingChanged)
  Q_PROPERTY(bool useDisplayRate MEMBER m_useDisplayRate NOTIFY useDisplayRateChanged)
  Q_PROPERTY(double acquisitionRate MEMBER m_acquisitionRate NOTIFY acquisitionRateChanged)
  Q_PROPERTY(double displayRate MEMBER m_displayRate NOTIFY displayRateChanged)
  Q_PROPERTY(int recordMode MEMBER m_recordMode NOTIFY recordModeChanged)
  Q_PROPERTY(double maxFramesPossible READ maxFramesPossible NOTIFY maxFramesPossibleChanged)

  // ---- trigger buffers ---------------------------------------------------
  Q_PROPERTY(bool pretriggerEnabled MEMBER m_pretriggerEnabled NOTIFY pretriggerEnabledChanged)
  Q_PROPERTY(bool pretriggerLimitRecordRate MEMBER m_pretriggerLimitRecordRate NOTIFY pretriggerLimitRecordRateChanged)
  Q_PROPERTY(int pretriggerFullCondition MEMBER m_pretriggerFullCondition NOTIFY pretriggerFullConditionChanged)
  Q_PROPERTY(int pretriggerRecordRateLimitType MEMBER m_pretriggerRecordRateLimitType NOTIFY
                 pretriggerRecordRateLimitTypeChanged)
  Q_PROPERTY(int pretriggerNumFrames MEMBER m_pretriggerNumFrames NOTIFY pretriggerNumFramesChanged)
  Q_PROPERTY(QTime pretriggerDuration MEMBER m_pretriggerDuration NOTIFY pretriggerDurationChanged)
  Q_PROPERTY(double pretriggerRecordRate MEMBER m_pretriggerRecordRate NOTIFY pretriggerRecordRateChanged)
  Q_PROPERTY(bool posttriggerEnabled MEMBER m_posttriggerEnabled NOTIFY posttriggerEnabledChanged)
  Q_PROPERTY(
      bool posttriggerLimitRecordRate MEMBER m_posttriggerLimitRecordRate NOTIFY posttriggerLimitRecordRateChanged)
  Q_PROPERTY(int posttriggerStopCondition MEMBER m_posttriggerStopCondition NOTIFY posttriggerStopConditionChanged)
  Q_PROPERTY(int posttriggerRecordRateLimitType MEMBER m_posttriggerRecordRateLimitType NOTIFY
                 posttriggerRecordRateLimitTypeChanged)
  Q_PROPERTY(int posttriggerNumFrames MEMBER m_posttriggerNumFrames NOTIFY posttriggerNumFramesChanged)
  Q_PROPERTY(QTime posttriggerDuration MEMBER m_posttriggerDuration NOTIFY posttriggerDurationChanged)
  Q_PROPERTY(double posttriggerRecordRate MEMBER m_posttriggerRecordRate NOTIFY posttriggerRecordRateChanged)

  // ---- memory (GiB) ------------------------------------------------------
  Q_PROPERTY(double expectedMemoryUsageGiB READ expectedMemoryUsageGiB NOTIFY expectedMemoryChanged)
  Q_PROPERTY(double expectedPretriggerMemoryUsageGiB READ expectedPretriggerMemoryUsageGiB NOTIFY
                 expectedMemoryChanged)
  Q_PROPERTY(double expectedPosttriggerMemoryUsageGiB READ expectedPosttriggerMemoryUsageGiB NOTIFY
                 expectedMemoryChanged)

  // ---- files -------------------------------------------------------------
  // Written with a URL or a URL text, read back as the folder's URL;
  // recordDirectory is its local path for display (empty for a URL that
  // names no local folder).
  Q_PROPERTY(QUrl recordDirectoryUrl READ recordDirectoryUrl WRITE setRecordDirectoryUrl NOTIFY
                 recordDirectoryUrlChanged)
  Q_PROPERTY(QString recordDirectory READ recordDirectory NOTIFY recordDirectoryUrlChanged)
  Q_PROPERTY(bool filenameUsePrefix MEMBER m_filenameUsePrefix NOTIFY filenameUsePrefixChanged)
  Q_PROPERTY(QString filenamePrefix MEMBER m_filenamePrefix NOTIFY filenamePrefixChanged)
  Q_PROPERTY(bool filenameUseSuffix MEMBER m_filenameUseSuffix NOTIFY filenameUseSuffixChanged)
  Q_PROPERTY(QString filenameSuffix MEMBER m_filenameSuffix NOTIFY filenameSuffixChanged)
  Q_PROPERTY(bool filenameUseCameraIdentity MEMBER m_filenameUseCameraIdentity NOTIFY
                 filenameUseCameraIdentityChanged)
  Q_PROPERTY(bool filenameUseTime MEMBER m_filenameUseTime NOTIFY filenameUseTimeChanged)
  Q_PROPERTY(bool filenameUseCount MEMBER m_filenameUseCount NOTIFY filenameUseCountChanged)
  Q_PROPERTY(int filenameCount MEMBER m_filenameCount NOTIFY filenameCountChanged)
  Q_PROPERTY(int filenameCountDigits MEMBER m_filenameCountDigits NOTIFY filenameCountDigitsChanged)
  Q_PROPERTY(bool filenameUseOverwriteProtection MEMBER m_filenameUseOverwriteProtection NOTIFY
                 filenameUseOverwriteProtectionChanged)

  Q_PROPERTY(QObject* streams READ streams CONSTANT)

  // ---- in words ----------------------------------------------------------
  // The settings as the camera describes them; the mode and the two
  // conditions follow their enumerators unless the camera gives a text of
  // its own (setDescriptions). Read-only: no setting of their own.
  Q_PROPERTY(QString recordModeString READ recordModeString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString startConditionString READ startConditionString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString startConditionDetailsString READ startConditionDetailsString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString stopConditionString READ stopConditionString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString stopConditionDetailsString READ stopConditionDetailsString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString pretriggerString READ pretriggerString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString pretriggerDetailsString READ pretriggerDetailsString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString posttriggerString READ posttriggerString NOTIFY descriptionsChanged)
  Q_PROPERTY(QString posttriggerDetailsString READ posttriggerDetailsString NOTIFY descriptionsChanged)
  // The interval as "HH:mm:ss", the one text of it the views show: a time
  // handed to a script becomes a date whose own texts may carry a zone.
  Q_PROPERTY(QString periodicIntervalString READ periodicIntervalString NOTIFY periodicIntervalChanged)

  // What was asked of the model, for the tests: "apply", "save", "revert"
  // and "set <property>" for each change of a setting, in order.
  Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
  Q_PROPERTY(int applyCount READ applyCount NOTIFY callsChanged)
  Q_PROPERTY(int saveCount READ saveCount NOTIFY callsChanged)
  Q_PROPERTY(int revertCount READ revertCount NOTIFY callsChanged)

public:
  enum ESTART_CONDITION
  {
    START_MANUAL = 0,
    START_DATE_TIME = 1,
    START_REMOTE_TRIGGER = 2,
    START_HEADER_FIELD = 3,
    START_MEASUREMENT_FUNCTION = 4,
  };
  Q_ENUM(ESTART_CONDITION)
  enum ESTOP_CONDITION
  {
    STOP_MANUAL = 0,
    STOP_NUM_FRAMES = 1,
    STOP_DURATION = 2,
    STOP_DATE_TIME = 3,
    STOP_REMOTE_TRIGGER = 4,
    STOP_HEADER_FIELD = 5,
    STOP_MEASUREMENT_FUNCTION = 6,
  };
  Q_ENUM(ESTOP_CONDITION)
  enum EFULL_CONDITION
  {
    FULL_NUM_FRAMES = 0,
    FULL_DURATION = 1,
  };
  Q_ENUM(EFULL_CONDITION)
  enum ERECORD_MODE
  {
    TO_DISK = 0,
    TO_MEMORY = 1,
  };
  Q_ENUM(ERECORD_MODE)
  enum ERATE_LIMIT_TYPE
  {
    LIMIT_FRAME_RATE = 0,
    LIMIT_STRETCH_TO_FILL_DURATION = 1,
  };
  Q_ENUM(ERATE_LIMIT_TYPE)

  explicit RecordSettingsModel(QObject* parent = nullptr);
  ~RecordSettingsModel() override;

  // The edits become the camera's settings and what revert() restores.
  Q_INVOKABLE void apply();
  // Keeps the applied settings.
  Q_INVOKABLE void save();
  // Every setting back to its applied value.
  Q_INVOKABLE void revert();

  // The path of the next file (several, one per stream of a camera pair,
  // joined by "|"): the record folder and a name made of the elements
  // switched on, in the order prefix, camera identity, time, count,
  // suffix, joined by "_", without extension. The time goes in as the
  // placeholder given; the count is the model's own, zero-filled to the
  // digits. The name never leaves the folder: path separators, "|", NUL
  // and other control characters become "_", and so do ".." and a leading
  // ".".
  Q_INVOKABLE QString generatePreviewFilename(bool usePrefix, const QString& prefix, bool useCameraIdentity,
                                              bool useTime, const QString& timeBlock, bool useCount, int digits,
                                              bool useSuffix, const QString& suffix) const;

  // For the tests: the value a setting had at the last save(), invalid for
  // an unknown name or before any save; whether any setting differs from
  // its applied value; the call log emptied.
  Q_INVOKABLE QVariant savedValue(const QString& name) const;
  Q_INVOKABLE bool hasUnappliedEdits() const;
  Q_INVOKABLE void clearCalls();

  QString startHeaderField() const;
  QString stopHeaderField() const;
  QObject* startFunction() const { return m_startFunction.data(); }
  void setStartFunction(QObject* function);
  QObject* stopFunction() const { return m_stopFunction.data(); }
  void setStopFunction(QObject* function);
  QStringList availableHeaderFields() const { return m_availableHeaderFields; }
  QTime maxDurationPossible() const { return m_maxDurationPossible; }
  double maxFramesPossible() const { return m_maxFramesPossible; }
  double expectedMemoryUsageGiB() const { return m_expectedMemoryUsageGiB; }
  double expectedPretriggerMemoryUsageGiB() const { return m_expectedPretriggerMemoryUsageGiB; }
  double expectedPosttriggerMemoryUsageGiB() const { return m_expectedPosttriggerMemoryUsageGiB; }
  QUrl recordDirectoryUrl() const { return m_recordDirectoryUrl; }
  void setRecordDirectoryUrl(const QUrl& url);
  QString recordDirectory() const;
  QObject* streams() const;
  QStringList calls() const { return m_calls; }
  int applyCount() const { return m_applyCount; }
  int saveCount() const { return m_saveCount; }
  int revertCount() const { return m_revertCount; }

  QString recordModeString() const;
  QString startConditionString() const;
  QString startConditionDetailsString() const { return description("startConditionDetailsString"); }
  QString stopConditionString() const;
  QString stopConditionDetailsString() const { return description("stopConditionDetailsString"); }
  QString pretriggerString() const { return description("pretriggerString"); }
  QString pretriggerDetailsString() const { return description("pretriggerDetailsString"); }
  QString posttriggerString() const { return description("posttriggerString"); }
  QString posttriggerDetailsString() const { return description("posttriggerDetailsString"); }
  QString periodicIntervalString() const;

  // The camera's side: texts of its own for any of the nine descriptions
  // (by property name); a name not given keeps its text, an invalid value
  // takes the camera's text back.
  Q_INVOKABLE void setDescriptions(const QVariantMap& texts);

  // The camera's side: figures the settings do not decide.
  void SetCameraIdentity(const QString& identity) { m_cameraIdentity = identity; }
  void SetAvailableHeaderFields(const QStringList& fields);
  void SetMaxDurationPossible(const QTime& time);
  void SetMaxFramesPossible(double frames);
  void SetExpectedMemory(double recordingGiB, double pretriggerGiB, double posttriggerGiB);
  // That many streams (0 to 8), each with what it would record.
  void SetStreamCount(int count);

Q_SIGNALS:
  void startConditionChanged();
  void startTimeStringChanged();
  void startHeaderFieldIndexChanged();
  void startHeaderFieldChanged();
  void startHeaderInvertChanged();
  void startRemoteInvertChanged();
  void startFunctionInvertChanged();
  void autoRearmChanged();
  void startFunctionChanged();
  void availableHeaderFieldsChanged();
  void stopConditionChanged();
  void stopTimeStringChanged();
  void stopHeaderFieldIndexChanged();
  void stopHeaderFieldChanged();
  void stopHeaderInvertChanged();
  void stopRemoteInvertChanged();
  void stopFunctionInvertChanged();
  void stopFunctionChanged();
  void numFramesChanged();
  void durationChanged();
  void maxDurationPossibleChanged();
  void periodicChanged();
  void periodicSingleFileChanged();
  void periodicManualStopChanged();
  void periodicIntervalChanged();
  void periodicNumSamplesChanged();
  void useAcquisitionRateChanged();
  void displayWhileRecordingChanged();
  void useDisplayRateChanged();
  void acquisitionRateChanged();
  void displayRateChanged();
  void recordModeChanged();
  void maxFramesPossibleChanged();
  void pretriggerEnabledChanged();
  void pretriggerLimitRecordRateChanged();
  void pretriggerFullConditionChanged();
  void pretriggerRecordRateLimitTypeChanged();
  void pretriggerNumFramesChanged();
  void pretriggerDurationChanged();
  void pretriggerRecordRateChanged();
  void posttriggerEnabledChanged();
  void posttriggerLimitRecordRateChanged();
  void posttriggerStopConditionChanged();
  void posttriggerRecordRateLimitTypeChanged();
  void posttriggerNumFramesChanged();
  void posttriggerDurationChanged();
  void posttriggerRecordRateChanged();
  void expectedMemoryChanged();
  void recordDirectoryUrlChanged();
  void filenameUsePrefixChanged();
  void filenamePrefixChanged();
  void filenameUseSuffixChanged();
  void filenameSuffixChanged();
  void filenameUseCameraIdentityChanged();
  void filenameUseTimeChanged();
  void filenameUseCountChanged();
  void filenameCountChanged();
  void filenameCountDigitsChanged();
  void filenameUseOverwriteProtectionChanged();
  void callsChanged();
  void descriptionsChanged();
  // The camera's settings changed: sent after apply().
  void recordSettingsChanged();

private Q_SLOTS:
  void settingWritten();

private:
  // The writable settings, as the meta-object lists them; an object
  // setting (a measurement function) is held so that one deleted since
  // reads as none.
  struct SValues
  {
    std::vector<QVariant> plain;
    std::vector<QPointer<QObject>> objects;
    bool operator==(const SValues& other) const;
  };
  SValues Values() const;
  void Restore(const SValues& values);
  void Log(const QString& call);

  int m_startCondition = START_MANUAL;
  QString m_startTimeString;
  int m_startHeaderFieldIndex = -1;
  bool m_startHeaderInvert = false;
  bool m_startRemoteInvert = false;
  bool m_startFunctionInvert = false;
  bool m_autoRearm = false;
  QPointer<QObject> m_startFunction;
  QStringList m_availableHeaderFields;

  int m_stopCondition = STOP_MANUAL;
  QString m_stopTimeString;
  int m_stopHeaderFieldIndex = -1;
  bool m_stopHeaderInvert = false;
  bool m_stopRemoteInvert = false;
  bool m_stopFunctionInvert = false;
  QPointer<QObject> m_stopFunction;
  int m_numFrames = 100;
  QTime m_duration{0, 1, 0};
  QTime m_maxDurationPossible{0, 5, 0};

  bool m_periodic = false;
  bool m_periodicSingleFile = false;
  bool m_periodicManualStop = false;
  QTime m_periodicInterval{0, 10, 0};
  int m_periodicNumSamples = 10;

  bool m_useAcquisitionRate = false;
  bool m_displayWhileRecording = true;
  bool m_useDisplayRate = false;
  double m_acquisitionRate = 30.0;
  double m_displayRate = 10.0;
  int m_recordMode = TO_DISK;
  double m_maxFramesPossible = 10000.0;

  bool m_pretriggerEnabled = false;
  bool m_pretriggerLimitRecordRate = false;
  int m_pretriggerFullCondition = FULL_NUM_FRAMES;
  int m_pretriggerRecordRateLimitType = LIMIT_FRAME_RATE;
  int m_pretriggerNumFrames = 100;
  QTime m_pretriggerDuration{0, 0, 5};
  double m_pretriggerRecordRate = 10.0;
  bool m_posttriggerEnabled = false;
  bool m_posttriggerLimitRecordRate = false;
  int m_posttriggerStopCondition = FULL_NUM_FRAMES;
  int m_posttriggerRecordRateLimitType = LIMIT_FRAME_RATE;
  int m_posttriggerNumFrames = 100;
  QTime m_posttriggerDuration{0, 0, 5};
  double m_posttriggerRecordRate = 10.0;

  double m_expectedMemoryUsageGiB = 0.0;
  double m_expectedPretriggerMemoryUsageGiB = 0.0;
  double m_expectedPosttriggerMemoryUsageGiB = 0.0;

  QUrl m_recordDirectoryUrl;
  bool m_filenameUsePrefix = false;
  QString m_filenamePrefix;
  bool m_filenameUseSuffix = false;
  QString m_filenameSuffix;
  bool m_filenameUseCameraIdentity = true;
  bool m_filenameUseTime = true;
  bool m_filenameUseCount = false;
  int m_filenameCount = 1;
  int m_filenameCountDigits = 4;
  bool m_filenameUseOverwriteProtection = true;

  QString description(const char* name) const;

  QVariantMap m_descriptions;
  QString m_cameraIdentity;
  ObjectListModel* m_streams = nullptr;
  std::vector<int> m_settingIndexes;
  SValues m_applied;
  SValues m_saved;
  bool m_anySaved = false;
  QStringList m_calls;
  int m_applyCount = 0;
  int m_saveCount = 0;
  int m_revertCount = 0;
};
