#pragma once

// The playback and timeline face of one document: opens a recording or an
// infrared and visible pair, plays on a repeating timer of the interface
// thread, steps, jumps and holds the play range. Every action is a request
// posted to the document's worker; the properties change only when the
// worker's reports arrive in the slots named ...Worker, which never post.
//
// Ticks, jumps and play-range requests replace a pending one of their kind
// in the worker's queue, so a fast timer or a dragged scrub bar never builds
// a backlog. The frame counts are read from the counts the worker publishes
// after each open and close, never from its recording.
//
// The time values and their texts live in the owned FilePlayerTimes
// (property `times`), whose edits come back through IPlayerTimeRequests.

// The worker's header declares the meta-types of the times first.
#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif
#include "qorir/player/FilePlayerTimes.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

class DocumentModelWorker;

namespace qor::ir {

class DocumentModel;

class FilePlayerModel : public QObject, public IPlayerTimeRequests
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(uint frameNumber READ frameNumber WRITE setFrameNumber NOTIFY frameNumberChanged)
  Q_PROPERTY(uint boundStart READ boundStart WRITE setBoundStart NOTIFY boundStartChanged)
  Q_PROPERTY(uint boundEnd READ boundEnd WRITE setBoundEnd NOTIFY boundEndChanged)
  Q_PROPERTY(uint numFrames READ numFrames NOTIFY numFramesChanged)
  Q_PROPERTY(uint visNumFrames READ visNumFrames NOTIFY visNumFramesChanged)
  Q_PROPERTY(int playSpeed READ playSpeed WRITE setPlaySpeed NOTIFY playSpeedChanged)
  Q_PROPERTY(bool loopPlayback READ loopPlayback WRITE setLoopPlayback NOTIFY loopPlaybackChanged)
  Q_PROPERTY(float targetDisplayRate READ targetDisplayRate WRITE setTargetDisplayRate NOTIFY targetDisplayRateChanged)
  Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
  Q_PROPERTY(QString filename READ filename NOTIFY openedChanged)
  Q_PROPERTY(QString visibleFilename READ visibleFilename NOTIFY openedChanged)
  Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
  Q_PROPERTY(bool hasMultipleFrames READ hasMultipleFrames NOTIFY hasMultipleFramesChanged)
  Q_PROPERTY(qor::ir::FilePlayerTimes* times READ times CONSTANT)

public:
  // The rates the timer accepts; anything else (NaN included) is brought
  // into this range before the interval is computed.
  static constexpr float kMinDisplayRate = 0.01f;
  static constexpr float kMaxDisplayRate = 60.0f;

  explicit FilePlayerModel(DocumentModel* document);
  ~FilePlayerModel() override;

  // The timer interval in milliseconds for a rate, after the clamp.
  static int TimerInterval(float rate);
  static float ClampRate(float rate);

  uint frameNumber() const { return m_frameNumber; }
  void setFrameNumber(uint value);
  uint boundStart() const { return m_boundStart; }
  void setBoundStart(uint value);
  uint boundEnd() const { return m_boundEnd; }
  void setBoundEnd(uint value);
  uint numFrames() const;
  uint visNumFrames() const;
  int playSpeed() const { return m_playSpeed; }
  void setPlaySpeed(int speed);
  bool loopPlayback() const { return m_loopPlayback; }
  void setLoopPlayback(bool loop);
  float targetDisplayRate() const { return m_targetDisplayRate; }
  void setTargetDisplayRate(float rate);
  bool opened() const { return m_opened; }
  QString filename() const { return m_filename; }
  QString visibleFilename() const { return m_visibleFilename; }
  bool opening() const { return m_opening; }
  bool hasMultipleFrames() const { return m_opened && numFrames() > 1; }
  FilePlayerTimes* times() { return &m_times; }
  // The playback timer (tests read its state and interval).
  const QTimer& timer() const { return m_timer; }

  Q_INVOKABLE void open(const QString& fname);
  Q_INVOKABLE void openDual(const QString& irFname, const QString& visibleFname);
  Q_INVOKABLE void reopen();
  Q_INVOKABLE void close();
  Q_INVOKABLE void step(int dir);
  Q_INVOKABLE void jumpTo(uint frameNumber);
  Q_INVOKABLE void jumpToFirst();
  Q_INVOKABLE void jumpToLast();
  Q_INVOKABLE void setBoundsStartAndEndAbsTimeEditStrings(const QString& startValue, const QString& endValue);

  // IPlayerTimeRequests: the time edits of `times`.
  void PostJumpToTime(const CDateTime& time) override;
  void PostSetBoundsByTime(const CDateTime& start, const CDateTime& end) override;

  // The path a file argument opens: pseudo-URLs unchanged, everything else
  // the local file of the text read as a URL (empty when it is none).
  static QString PathOf(const QString& fname);

public Q_SLOTS:
  void timeoutTimer();
  void stoppedWorker();
  void frameNumberChangedWorker(uint32_t value);
  void initPlayBoundsWorker(uint32_t start, uint32_t end);
  void openedWorker();
  void closedWorker();
  void openFailedWorker();
  void updateNumStreamsWorker(ushort value);

Q_SIGNALS:
  void frameNumberChanged();
  void boundStartChanged();
  void boundEndChanged();
  void numFramesChanged();
  void visNumFramesChanged();
  void playSpeedChanged();
  void loopPlaybackChanged();
  void targetDisplayRateChanged();
  void openFailed();
  void openedChanged();
  void openingChanged();
  void hasMultipleFramesChanged();

private:
  DocumentModelWorker* worker() const;
  void postBounds();

  DocumentModel* m_document;
  int32_t m_playSpeed = 0;
  uint32_t m_frameNumber = 0;
  uint32_t m_boundStart = 0;
  uint32_t m_boundEnd = 0;
  bool m_loopPlayback = true;
  QTimer m_timer;
  float m_targetDisplayRate = 16.0f;
  bool m_opened = false;
  QString m_filename;
  QString m_visibleFilename;
  bool m_opening = false;
  FilePlayerTimes m_times;
};

} // namespace qor::ir
