#pragma once

// What a camera's recorder reports of the recording under way or last
// made: its state, its file, its trigger buffers and memory, its times and
// counts, and one entry per stream with its rates. It comes with the camera
// stack, which this build does not have; this is the project's own with the
// members the record information views read. Everything is set by the
// stack's side (the tests write the members directly); the views only
// read. Every member announces its changes through changed(), the file
// name also through filenameChanged().
//
// Interface thread only.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ObjectListModel;

// The rates of one stream, in hertz.
class RecordStreamStatusModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a recording status")
  Q_PROPERTY(double cameraFrameRate MEMBER m_cameraFrameRate NOTIFY changed)
  Q_PROPERTY(double measuredFrameRate MEMBER m_measuredFrameRate NOTIFY changed)
  Q_PROPERTY(double writeRate MEMBER m_writeRate NOTIFY changed)
  Q_PROPERTY(double frameRate MEMBER m_frameRate NOTIFY changed)
  Q_PROPERTY(double periodicFrameRate MEMBER m_periodicFrameRate NOTIFY changed)

public:
  using QObject::QObject;

  double m_cameraFrameRate = 0.0;
  double m_measuredFrameRate = 0.0;
  double m_writeRate = 0.0;
  double m_frameRate = 0.0;
  double m_periodicFrameRate = 0.0;

Q_SIGNALS:
  void changed();
};

class RecordStatusModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live source")
  Q_PROPERTY(int status MEMBER m_status NOTIFY changed)
  Q_PROPERTY(QString filename MEMBER m_filename NOTIFY filenameChanged)

  Q_PROPERTY(bool pretriggerEnabled MEMBER m_pretriggerEnabled NOTIFY changed)
  Q_PROPERTY(bool pretriggerBufferFull MEMBER m_pretriggerBufferFull NOTIFY changed)
  Q_PROPERTY(bool pretriggerMemoryLimitExceeded MEMBER m_pretriggerMemoryLimitExceeded NOTIFY changed)
  Q_PROPERTY(bool memoryLimitExceeded MEMBER m_memoryLimitExceeded NOTIFY changed)
  Q_PROPERTY(bool posttriggerEnabled MEMBER m_posttriggerEnabled NOTIFY changed)
  Q_PROPERTY(bool posttriggerRecording MEMBER m_posttriggerRecording NOTIFY changed)
  Q_PROPERTY(bool enoughMemoryToRecord MEMBER m_enoughMemoryToRecord NOTIFY changed)
  Q_PROPERTY(bool unableToWriteFramesToFile MEMBER m_unableToWriteFramesToFile NOTIFY changed)
  Q_PROPERTY(bool periodic MEMBER m_periodic NOTIFY changed)
  Q_PROPERTY(bool periodicManualStop MEMBER m_periodicManualStop NOTIFY changed)

  // Fractions from 0 to 1, as the recorder reports them (unchecked).
  Q_PROPERTY(double pretriggerBufferFullPercent MEMBER m_pretriggerBufferFullPercent NOTIFY changed)
  Q_PROPERTY(double queueFullPercent MEMBER m_queueFullPercent NOTIFY changed)
  Q_PROPERTY(double acquireProgress MEMBER m_acquireProgress NOTIFY changed)
  Q_PROPERTY(double writeProgress MEMBER m_writeProgress NOTIFY changed)

  Q_PROPERTY(QDateTime startTime MEMBER m_startTime NOTIFY changed)
  Q_PROPERTY(QDateTime endTime MEMBER m_endTime NOTIFY changed)
  Q_PROPERTY(QDateTime periodicStartTime MEMBER m_periodicStartTime NOTIFY changed)
  Q_PROPERTY(QDateTime periodicEndTime MEMBER m_periodicEndTime NOTIFY changed)
  // Lengths held as a time of day, so under 24 hours.
  Q_PROPERTY(QTime totalDuration MEMBER m_totalDuration NOTIFY changed)
  Q_PROPERTY(QTime periodicTotalDuration MEMBER m_periodicTotalDuration NOTIFY changed)

  Q_PROPERTY(int periodicNumSamples MEMBER m_periodicNumSamples NOTIFY changed)
  Q_PROPERTY(int periodicSamplesAcquired MEMBER m_periodicSamplesAcquired NOTIFY changed)
  Q_PROPERTY(qint64 totalFramesAcquired MEMBER m_totalFramesAcquired NOTIFY changed)
  Q_PROPERTY(qint64 periodicTotalFramesAcquired MEMBER m_periodicTotalFramesAcquired NOTIFY changed)
  // All bits set: no count.
  Q_PROPERTY(quint64 droppedFrames MEMBER m_droppedFrames NOTIFY changed)
  Q_PROPERTY(quint64 periodicDroppedFrames MEMBER m_periodicDroppedFrames NOTIFY changed)

  Q_PROPERTY(double memoryUsedGiB MEMBER m_memoryUsedGiB NOTIFY changed)
  Q_PROPERTY(double expectedMemoryUsageGiB MEMBER m_expectedMemoryUsageGiB NOTIFY changed)
  Q_PROPERTY(double expectedPosttriggerMemoryUsageGiB MEMBER m_expectedPosttriggerMemoryUsageGiB NOTIFY changed)
  Q_PROPERTY(double pretriggerMemoryUsedGiB MEMBER m_pretriggerMemoryUsedGiB NOTIFY changed)

  // One RecordStreamStatusModel per stream (`size`, `at(i)`).
  Q_PROPERTY(QObject* streams READ streams CONSTANT)

public:
  // The recorder's states, compared by name by the views.
  enum ESTATUS
  {
    NOT_STARTED = 0,
    STARTING = 1,
    RECORDING = 2,
    STOPPING = 3,
    WRITING = 4,
    DONE = 5,
    WAITING = 6,
  };
  Q_ENUM(ESTATUS)

  static constexpr quint64 kNoCount = ~quint64(0);

  explicit RecordStatusModel(QObject* parent = nullptr);
  ~RecordStatusModel() override;

  QObject* streams() const;
  // The stream at `index`, or null past the streams' ends.
  Q_INVOKABLE QObject* streamAt(int index) const;
  // That many streams (0 to 8), their rates 0.
  Q_INVOKABLE void setStreamCount(int count);
  // The cameras' frame rates in hertz, one stream each (at most 8): the
  // streams kept are changed in place, so views bound to them follow.
  Q_INVOKABLE void setStreamRates(const QVariantList& rates);
  // The count from its decimal digits, as a JS number cannot hold every
  // 64-bit value; anything but digits reads as no count.
  Q_INVOKABLE void setPeriodicDroppedFramesText(const QString& digits);
  Q_INVOKABLE void setDroppedFramesText(const QString& digits);

  int m_status = NOT_STARTED;
  QString m_filename;
  bool m_pretriggerEnabled = false;
  bool m_pretriggerBufferFull = false;
  bool m_pretriggerMemoryLimitExceeded = false;
  bool m_memoryLimitExceeded = false;
  bool m_posttriggerEnabled = false;
  bool m_posttriggerRecording = false;
  bool m_enoughMemoryToRecord = true;
  bool m_unableToWriteFramesToFile = false;
  bool m_periodic = false;
  bool m_periodicManualStop = false;
  double m_pretriggerBufferFullPercent = 0.0;
  double m_queueFullPercent = 0.0;
  double m_acquireProgress = 0.0;
  double m_writeProgress = 0.0;
  QDateTime m_startTime;
  QDateTime m_endTime;
  QDateTime m_periodicStartTime;
  QDateTime m_periodicEndTime;
  QTime m_totalDuration;
  QTime m_periodicTotalDuration;
  int m_periodicNumSamples = 0;
  int m_periodicSamplesAcquired = 0;
  qint64 m_totalFramesAcquired = 0;
  qint64 m_periodicTotalFramesAcquired = 0;
  quint64 m_droppedFrames = kNoCount;
  quint64 m_periodicDroppedFrames = kNoCount;
  double m_memoryUsedGiB = 0.0;
  double m_expectedMemoryUsageGiB = 0.0;
  double m_expectedPosttriggerMemoryUsageGiB = 0.0;
  double m_pretriggerMemoryUsedGiB = 0.0;

Q_SIGNALS:
  void changed();
  void filenameChanged();

private:
  // The list made that long, at most kMaxStreams; the length it got.
  int resizeStreams(qsizetype count);
  ObjectListModel* m_streams = nullptr;
};

// The recorder's dropped-frame count of that property of a status object,
// read as the unsigned 64-bit integer it is (a JS number cannot hold every
// value, nor tell the all-ones no-count value from its neighbours): none
// for no status, no count, or a value of another type (signed or floating
// values are not the recorder's count).
std::optional<quint64> RecordStatusDroppedCount(const QObject* status, const char* property);
