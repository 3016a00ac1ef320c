#pragma once

// The time alignment wizard of a dual document: it measures how far the
// visible recording is shifted against the infrared one (in frames by
// their counters, or in microseconds of their transport-layer or computer
// time stamps), lets the user step, jump and play both in step, shows them
// fused, and stores the offset in the document's time-alignment record.
// Offsets always mean visible minus infrared.
//
// The model lives on the interface thread and never reads a recording: each
// read, render and store is a request to the document's worker, whose
// result comes back through a continuation on this thread. Both recordings
// are read through two sessions of the model's own, so the document's
// player never moves. Requests of one kind that only the newest matters of
// (a frame of either side, the aligned pair, the fused picture) replace
// their pending predecessor, so a slow worker makes playback skip frames
// rather than lag.
//
// A live document is recognised but has no live alignment here: start only
// resets, and the commands of live cameras do nothing.

#include "qorir/alignment/TimeAlignmentFrameInfoModel.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#ifndef Q_MOC_RUN
#include <span>
#endif

class DocumentModelWorker;

namespace qor::reduce {
class CTimeAlignmentReduceObject;
}

namespace qor::ir {

class DocumentModel;
struct FileStartData;
struct STimeAlignSessions;

class TimeAlignmentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  enum EALIGN_MODE
  {
    ALIGN_FRAME_COUNTER = 0,
    ALIGN_TIME = 1,
  };
  Q_ENUM(EALIGN_MODE)
  enum ETIME_SOURCE
  {
    TIME_TL = 0,
    TIME_PC = 1,
    TIME_CAMERA = 2, // the computer's stamps here
  };
  Q_ENUM(ETIME_SOURCE)
  enum EFUSION_MODE
  {
    FUSION_BLENDING = 0,
    FUSION_QUVO = 1,
    FUSION_VISIBLE = 2,
  };
  Q_ENUM(EFUSION_MODE)
  enum ESTEP
  {
    STEP_ALIGN_METHOD = 0,
    STEP_ALIGN_MANUAL = 1,
  };
  Q_ENUM(ESTEP)

private:
  Q_PROPERTY(bool isLive READ isLive CONSTANT)
  Q_PROPERTY(bool started READ started NOTIFY startedChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(double pcTimeOffset READ pcTimeOffset NOTIFY pcTimeOffsetChanged)
  Q_PROPERTY(bool pcTimeOffsetValid READ pcTimeOffsetValid NOTIFY pcTimeOffsetValidChanged)
  Q_PROPERTY(double tlTimeOffset READ tlTimeOffset NOTIFY tlTimeOffsetChanged)
  Q_PROPERTY(bool tlTimeOffsetValid READ tlTimeOffsetValid NOTIFY tlTimeOffsetValidChanged)
  Q_PROPERTY(double pcTimeOffsetJitter READ pcTimeOffsetJitter NOTIFY pcTimeOffsetChanged)
  Q_PROPERTY(double tlTimeOffsetJitter READ tlTimeOffsetJitter NOTIFY tlTimeOffsetChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  Q_PROPERTY(bool irPtpAvailable READ irPtpAvailable NOTIFY irPtpAvailableChanged)
  Q_PROPERTY(bool irPtpReady READ irPtpReady NOTIFY irPtpReadyChanged)
  Q_PROPERTY(bool visPtpAvailable READ visPtpAvailable NOTIFY visPtpAvailableChanged)
  Q_PROPERTY(bool visPtpReady READ visPtpReady NOTIFY visPtpReadyChanged)
  Q_PROPERTY(bool irPtpEnabled READ irPtpEnabled WRITE setIrPtpEnabled NOTIFY irPtpEnabledChanged)
  Q_PROPERTY(bool visPtpEnabled READ visPtpEnabled WRITE setVisPtpEnabled NOTIFY visPtpEnabledChanged)
  Q_PROPERTY(bool ptpAvailable READ ptpAvailable NOTIFY ptpAvailableChanged)
  Q_PROPERTY(bool ptpEnabled READ ptpEnabled WRITE setPtpEnabled NOTIFY ptpEnabledChanged)
  Q_PROPERTY(bool ptpReady READ ptpReady NOTIFY ptpReadyChanged)
  Q_PROPERTY(bool useExtSyncCable READ useExtSyncCable WRITE setUseExtSyncCable NOTIFY useExtSyncCableChanged)
  Q_PROPERTY(EALIGN_MODE alignMode READ alignMode WRITE setAlignMode NOTIFY alignModeChanged)
  Q_PROPERTY(ETIME_SOURCE timeSource READ timeSource WRITE setTimeSource NOTIFY timeSourceChanged)
  Q_PROPERTY(qint64 tlFrameOffset READ tlFrameOffset NOTIFY tlFrameOffsetChanged)
  Q_PROPERTY(qint64 tlFrameOffsetJitter READ tlFrameOffsetJitter NOTIFY tlFrameOffsetChanged)
  Q_PROPERTY(bool tlFrameOffsetValid READ tlFrameOffsetValid NOTIFY tlFrameOffsetValidChanged)
  // The frame offset and its jitter in decimal digits: a number in a view
  // is exact only below 2^53.
  Q_PROPERTY(QString tlFrameOffsetText READ tlFrameOffsetText NOTIFY tlFrameOffsetChanged)
  Q_PROPERTY(QString tlFrameOffsetJitterText READ tlFrameOffsetJitterText NOTIFY tlFrameOffsetChanged)
  Q_PROPERTY(quint32 irNumFrames READ irNumFrames NOTIFY irNumFramesChanged)
  Q_PROPERTY(quint32 visNumFrames READ visNumFrames NOTIFY visNumFramesChanged)
  Q_PROPERTY(quint32 irFrameNumber READ irFrameNumber WRITE setIrFrameNumber NOTIFY irFrameNumberChanged)
  Q_PROPERTY(quint32 visFrameNumber READ visFrameNumber WRITE setVisFrameNumber NOTIFY visFrameNumberChanged)
  Q_PROPERTY(QImage irImage READ irImage NOTIFY irImageChanged)
  Q_PROPERTY(QImage visImage READ visImage NOTIFY visImageChanged)
  Q_PROPERTY(ESTEP step READ step WRITE setStep NOTIFY stepChanged)
  Q_PROPERTY(bool canNext READ canNext NOTIFY stepChanged)
  Q_PROPERTY(bool canPrev READ canPrev NOTIFY stepChanged)
  Q_PROPERTY(bool canFinish READ canFinish NOTIFY canFinishChanged)
  Q_PROPERTY(bool tlTimeAvailable READ tlTimeAvailable NOTIFY tlTimeAvailableChanged)
  Q_PROPERTY(qor::ir::TimeAlignmentFrameInfoModel* irFrameInfo READ irFrameInfo CONSTANT)
  Q_PROPERTY(qor::ir::TimeAlignmentFrameInfoModel* visFrameInfo READ visFrameInfo CONSTANT)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
  Q_PROPERTY(bool wantFused READ wantFused WRITE setWantFused NOTIFY wantFusedChanged)
  Q_PROPERTY(QImage fusedImage READ fusedImage NOTIFY fusedImageChanged)
  Q_PROPERTY(EFUSION_MODE fusionMode READ fusionMode WRITE setFusionMode NOTIFY fusionModeChanged)
  Q_PROPERTY(double fusionAlpha READ fusionAlpha WRITE setFusionAlpha NOTIFY fusionAlphaChanged)
  Q_PROPERTY(double fusionBlend READ fusionBlend WRITE setFusionBlend NOTIFY fusionBlendChanged)

public:
  // The parent is the document.
  explicit TimeAlignmentModel(QObject* parent = nullptr);
  ~TimeAlignmentModel() override;

  // The playback rate (frames per second) and the timer's interval.
  static constexpr float kPlayRate = 16.0f;
  static int PlayInterval();

  bool isLive() const;
  bool started() const { return m_started; }
  bool busy() const { return m_busy; }
  double pcTimeOffset() const { return m_pc.value; }
  bool pcTimeOffsetValid() const { return m_pc.valid; }
  double tlTimeOffset() const { return m_tl.value; }
  bool tlTimeOffsetValid() const { return m_tl.valid; }
  double pcTimeOffsetJitter() const { return m_pc.jitter; }
  double tlTimeOffsetJitter() const { return m_tl.jitter; }
  QString error() const { return m_error; }
  bool irPtpAvailable() const { return false; }
  bool irPtpReady() const { return false; }
  bool visPtpAvailable() const { return false; }
  bool visPtpReady() const { return false; }
  bool irPtpEnabled() const { return false; }
  bool visPtpEnabled() const { return false; }
  bool ptpAvailable() const { return false; }
  bool ptpEnabled() const { return false; }
  bool ptpReady() const { return false; }
  bool useExtSyncCable() const { return m_useExtSyncCable; }
  EALIGN_MODE alignMode() const { return m_alignMode; }
  ETIME_SOURCE timeSource() const { return m_timeSource; }
  qint64 tlFrameOffset() const { return m_frame.value; }
  qint64 tlFrameOffsetJitter() const { return m_frame.jitter; }
  bool tlFrameOffsetValid() const { return m_frame.valid; }
  QString tlFrameOffsetText() const { return QString::number(m_frame.value); }
  QString tlFrameOffsetJitterText() const { return QString::number(m_frame.jitter); }
  quint32 irNumFrames() const { return m_irNumFrames; }
  quint32 visNumFrames() const { return m_visNumFrames; }
  quint32 irFrameNumber() const { return m_irFrameNumber; }
  quint32 visFrameNumber() const { return m_visFrameNumber; }
  QImage irImage() const { return m_irImage; }
  QImage visImage() const { return m_visImage; }
  ESTEP step() const { return m_step; }
  bool canNext() const { return m_step != STEP_ALIGN_MANUAL; }
  bool canPrev() const { return m_step != STEP_ALIGN_METHOD; }
  bool canFinish() const;
  bool tlTimeAvailable() const { return m_tlTimeAvailable; }
  TimeAlignmentFrameInfoModel* irFrameInfo() const { return m_irInfo; }
  TimeAlignmentFrameInfoModel* visFrameInfo() const { return m_visInfo; }
  bool playing() const { return m_playing; }
  bool wantFused() const { return m_wantFused; }
  QImage fusedImage() const { return m_fusedImage; }
  EFUSION_MODE fusionMode() const { return m_fusionMode; }
  double fusionAlpha() const { return m_fusionAlpha; }
  double fusionBlend() const { return m_fusionBlend; }

  void setIrPtpEnabled(bool) {}
  void setVisPtpEnabled(bool) {}
  void setPtpEnabled(bool) {}
  void setUseExtSyncCable(bool value);
  void setAlignMode(EALIGN_MODE value);
  void setTimeSource(ETIME_SOURCE value);
  void setIrFrameNumber(quint32 value) { irJumpTo(value); }
  void setVisFrameNumber(quint32 value) { visJumpTo(value); }
  void setStep(ESTEP value);
  void setWantFused(bool value);
  void setFusionMode(EFUSION_MODE value);
  void setFusionAlpha(double value);
  void setFusionBlend(double value);

  // ---- Wizard ----

  Q_INVOKABLE void start();
  Q_INVOKABLE void next();
  Q_INVOKABLE void prev();
  // The offsets from the two frames on show.
  Q_INVOKABLE void setOffsetToCurrent();
  // Stores the offsets and method in the document, not in the recording.
  Q_INVOKABLE void apply();
  // Stores them in the document and the recording and ends the run; does
  // nothing without a run or while the chosen method has no valid offset.
  Q_INVOKABLE void finish();
  // Ends the run and puts the document's record back as it was at start.
  Q_INVOKABLE void cancel();
  // Removes the document's record (from the recording too unless live).
  Q_INVOKABLE void clear();

  // ---- Navigation and playback ----

  Q_INVOKABLE void play();
  Q_INVOKABLE void stop();
  Q_INVOKABLE void irStep(int dir);
  Q_INVOKABLE void irJumpTo(quint32 frameNumber);
  Q_INVOKABLE void visStep(int dir);
  Q_INVOKABLE void visJumpTo(quint32 frameNumber);
  Q_INVOKABLE void alignedStep(int dir);
  Q_INVOKABLE void alignedJumpTo(quint32 frameNumber);

  // ---- Offsets file ----

  Q_INVOKABLE bool exportOffsetsFromConfigStep(QString filename, bool mfgMode);
  Q_INVOKABLE bool exportOffsetsFromAdjustConfirmStep(QString filename);

  // ---- Live cameras only: nothing here ----

  Q_INVOKABLE void calculate() {}
  Q_INVOKABLE void refresh() {}
  Q_INVOKABLE void restartAcquisition() {}
  Q_INVOKABLE void record() {}

  // The folder relative offsets-file names are taken in (the user's
  // documents folder unless set).
  void setDocumentsFolder(const QString& folder) { m_documentsFolder = folder; }

Q_SIGNALS:
  void startedChanged();
  void busyChanged();
  void pcTimeOffsetChanged();
  void pcTimeOffsetValidChanged();
  void tlTimeOffsetChanged();
  void tlTimeOffsetValidChanged();
  void errorChanged();
  void irPtpAvailableChanged();
  void irPtpReadyChanged();
  void visPtpAvailableChanged();
  void visPtpReadyChanged();
  void irPtpEnabledChanged();
  void visPtpEnabledChanged();
  void ptpAvailableChanged();
  void ptpEnabledChanged();
  void ptpReadyChanged();
  void useExtSyncCableChanged();
  void alignModeChanged();
  void timeSourceChanged();
  void tlFrameOffsetChanged();
  void tlFrameOffsetValidChanged();
  void irNumFramesChanged();
  void visNumFramesChanged();
  void irFrameNumberChanged();
  void visFrameNumberChanged();
  void irImageChanged();
  void visImageChanged();
  void stepChanged();
  void canFinishChanged();
  void tlTimeAvailableChanged();
  void playingChanged();
  void wantFusedChanged();
  void fusedImageChanged();
  void fusionModeChanged();
  void fusionAlphaChanged();
  void fusionBlendChanged();
  // Storing the alignment with the recording failed (finish); the document
  // keeps it until it is closed.
  void saveFailed();
  // Clearing could not remove the alignment from the recording.
  void clearFailed();

private:
  // An offset with its running bounds over the run; the jitter is their span.
  template <class T>
  struct SOffset
  {
    T value = 0;
    T minimum{};
    T maximum{};
    T jitter = 0;
    bool valid = false;
  };

  DocumentModel* document() const;
  DocumentModelWorker* worker() const;

  void setOffset(SOffset<double>& offset, double v, void (TimeAlignmentModel::*changed)());
  void setOffset(SOffset<qint64>& offset, qint64 v);
  void markValid(bool& valid, void (TimeAlignmentModel::*changed)());
  void resetTimeOffset(SOffset<double>& offset);
  void setBusy(bool value);
  void setStarted(bool value);
  void setPlaying(bool value);
  void setIrImage(const QImage& image);
  void setVisImage(const QImage& image);
  void setFusedImage(const QImage& image);
  void setNumFrames(quint32& field, quint32 value, void (TimeAlignmentModel::*changed)());

  void startCompletion(const FileStartData& data);
  void applyWithSave(bool save);
  void halt();
  void removePending(std::span<const int> types);
  void closeSessions();
  void tick();
  void advance();
  void updateFused();

  DocumentModel* m_document = nullptr;
  std::shared_ptr<STimeAlignSessions> m_sessions;
  std::shared_ptr<reduce::CTimeAlignmentReduceObject> m_saved;
  TimeAlignmentFrameInfoModel* m_irInfo = nullptr;
  TimeAlignmentFrameInfoModel* m_visInfo = nullptr;
  QTimer m_timer;
  QString m_documentsFolder;

  bool m_started = false;
  bool m_busy = false;
  SOffset<double> m_pc;
  SOffset<double> m_tl;
  SOffset<qint64> m_frame;
  QString m_error;
  bool m_useExtSyncCable = false;
  EALIGN_MODE m_alignMode = ALIGN_FRAME_COUNTER;
  ETIME_SOURCE m_timeSource = TIME_PC;
  quint32 m_irNumFrames = 0;
  quint32 m_visNumFrames = 0;
  quint32 m_irFrameNumber = 0;
  quint32 m_visFrameNumber = 0;
  // Counts of the single-stream moves asked for: an aligned read's answer
  // leaves alone a stream moved on its own after the read was asked for.
  quint64 m_irMoves = 0;
  quint64 m_visMoves = 0;
  QImage m_irImage;
  QImage m_visImage;
  ESTEP m_step = STEP_ALIGN_METHOD;
  bool m_tlTimeAvailable = false;
  bool m_playing = false;
  bool m_wantFused = false;
  QImage m_fusedImage;
  EFUSION_MODE m_fusionMode = FUSION_BLENDING;
  double m_fusionAlpha = 2.0;
  double m_fusionBlend = 0.5;
};

} // namespace qor::ir
