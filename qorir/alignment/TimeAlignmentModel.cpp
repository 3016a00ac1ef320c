/*
 * Drives one alignment run from the interface thread. start resets the offsets and frame counts
 * and asks the worker for the run's data; startCompletion takes over the answer, jumps to the
 * first pair and marks the run as started. From then on each jump, step or timer tick posts a
 * request of its own kind, and the continuation puts the pictures and frame records on show.
 * setOffsetToCurrent measures from those records, and the next aligned request carries the new
 * offsets as its pairing. finish and cancel work only on a started run, and both drop what is
 * queued before they hand the record over and close the sessions.
 */
#include "qorir/alignment/TimeAlignmentModel.h"

#include "core/reduce/TimeAlignmentReduceObject.h"
#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/FrameMatch.h"
#include "qorir/alignment/TimeAlignmentOffsetsFile.h"
#include "qorir/alignment/TimeAlignmentRequests.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/PropertyUtil.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

// NaN counts as different even from itself, so a setter given NaN stores and signals it each time.
bool DoubleDiffers(double a, double b)
{
  return a != b || std::isnan(a) || std::isnan(b);
}

// A frame record's frame key: the transport-layer counter, else the
// camera's counter, else the frame's index.
quint64 FrameKeyOf(const TimeAlignmentFrameInfoModel& info)
{
  if (info.hasTLFrameCounter())
    return info.tlFrameCounter();
  if (info.hasCameraFrameCounter())
    return info.cameraFrameCounter();
  return info.frameNumber();
}

// The sets name the kinds of queued requests that a new action makes pointless. All four go when a
// run begins or ends.
constexpr int kFrameTypes[] = {DocumentModelWorker::kTypeTimeAlignInfrared, DocumentModelWorker::kTypeTimeAlignVisible,
                               DocumentModelWorker::kTypeTimeAlignStep, DocumentModelWorker::kTypeTimeAlignFused};
constexpr int kStepType[] = {DocumentModelWorker::kTypeTimeAlignStep};
constexpr int kStepAndFusedTypes[] = {DocumentModelWorker::kTypeTimeAlignStep, DocumentModelWorker::kTypeTimeAlignFused};
// The aligned step itself is left out: tick posts that kind through discardOldAndRun, which
// replaces its own predecessor.
constexpr int kSideAndFusedTypes[] = {DocumentModelWorker::kTypeTimeAlignInfrared,
                                      DocumentModelWorker::kTypeTimeAlignVisible,
                                      DocumentModelWorker::kTypeTimeAlignFused};

// Relative offsets-file names are taken in the user's documents folder
// unless another one was set.
QString OffsetsFolder(const QString& chosen)
{
  return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : chosen;
}

} // namespace

// The sessions object is shared because each request captures its own pointer to it, so it stays
// alive until the last such request is gone, even if the model goes first.
TimeAlignmentModel::TimeAlignmentModel(QObject* parent)
    : QObject(parent), m_sessions(std::make_shared<STimeAlignSessions>())
{
  m_irInfo = new TimeAlignmentFrameInfoModel(this);
  m_visInfo = new TimeAlignmentFrameInfoModel(this);
  resetTimeOffset(m_pc);
  resetTimeOffset(m_tl);
  // Inverted bounds mean that nothing is measured yet: the first measure, say 7, becomes both
  // minimum and maximum and gives a jitter of 0.
  m_frame.minimum = std::numeric_limits<qint64>::max();
  m_frame.maximum = std::numeric_limits<qint64>::min();
  m_timer.setInterval(PlayInterval());
  connect(&m_timer, &QTimer::timeout, this, &TimeAlignmentModel::advance);
}

TimeAlignmentModel::~TimeAlignmentModel() = default;

int TimeAlignmentModel::PlayInterval()
{
  // Halves away from zero: 62.5 ms is 63.
  return int(std::lround(1000.0f / kPlayRate));
}

DocumentModel* TimeAlignmentModel::document() const
{
  // The document is looked up as the QObject parent on each call. Without a parent, or with one of
  // another type, the cast gives null, worker gives null too, and the requests below are not made.
  return qobject_cast<DocumentModel*>(parent());
}

DocumentModelWorker* TimeAlignmentModel::worker() const
{
  DocumentModel* doc = document();
  return doc != nullptr ? doc->worker() : nullptr;
}

bool TimeAlignmentModel::isLive() const
{
  DocumentModel* doc = document();
  return doc != nullptr && doc->isLive();
}

// Looks only at the offset that the chosen method uses, so whatever changes the mode, the time
// source or a valid flag must also emit canFinishChanged. Any time source other than TIME_TL
// counts as the computer's stamps, TIME_CAMERA included.
bool TimeAlignmentModel::canFinish() const
{
  if (m_alignMode == ALIGN_FRAME_COUNTER)
    return m_frame.valid;
  return m_timeSource == TIME_TL ? m_tl.valid : m_pc.valid;
}

// ---- Small setters ----

// A measure equal to the shown value still counts towards the bounds: the
// first measure of a run is often the value a reset left (zero).
void TimeAlignmentModel::setOffset(SOffset<double>& offset, double v, void (TimeAlignmentModel::*changed)())
{
  // The bounds only widen during a run. Measures of 40, 55 and 48 leave the value 48, the bounds
  // 40 and 55 and the jitter 15.
  const double minimum = std::min(offset.minimum, v);
  const double maximum = std::max(offset.maximum, v);
  if (!DoubleDiffers(v, offset.value) && minimum == offset.minimum && maximum == offset.maximum)
    return;
  offset.value = v;
  offset.minimum = minimum;
  offset.maximum = maximum;
  offset.jitter = offset.maximum - offset.minimum;
  // The value and jitter properties share this signal, so it is also due when only a bound has
  // moved.
  Q_EMIT(this->*changed)();
}

void TimeAlignmentModel::setOffset(SOffset<qint64>& offset, qint64 v)
{
  const qint64 minimum = std::min(offset.minimum, v);
  const qint64 maximum = std::max(offset.maximum, v);
  if (v == offset.value && minimum == offset.minimum && maximum == offset.maximum)
    return;
  offset.value = v;
  offset.minimum = minimum;
  offset.maximum = maximum;
  // The bounds can lie at opposite ends of the 64-bit range, where a plain signed subtraction
  // would overflow, which is undefined.
  offset.jitter = SaturatingDifference(int64_t(offset.maximum), int64_t(offset.minimum));
  Q_EMIT tlFrameOffsetChanged();
}

// Moves a flag from false to true only; start is what takes it back. canFinish reads these flags,
// hence the second signal.
void TimeAlignmentModel::markValid(bool& valid, void (TimeAlignmentModel::*changed)())
{
  if (valid)
    return;
  valid = true;
  Q_EMIT(this->*changed)();
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::resetTimeOffset(SOffset<double>& offset)
{
  offset.value = 0;
  offset.minimum = std::numeric_limits<double>::max();
  // The lowest double is minus max; numeric_limits min would be the smallest positive normal
  // number and would hide negative offsets. The valid flag and the signals are left to the caller.
  offset.maximum = -std::numeric_limits<double>::max();
  offset.jitter = 0;
}

void TimeAlignmentModel::setBusy(bool value)
{
  if (assignIfChanged(m_busy, value))
    Q_EMIT busyChanged();
}

void TimeAlignmentModel::setStarted(bool value)
{
  if (assignIfChanged(m_started, value))
    Q_EMIT startedChanged();
}

void TimeAlignmentModel::setPlaying(bool value)
{
  if (assignIfChanged(m_playing, value))
    Q_EMIT playingChanged();
}

void TimeAlignmentModel::setIrImage(const QImage& image)
{
  // Pictures are not compared: each arrival is signalled, even if it equals the one on show.
  m_irImage = image;
  Q_EMIT irImageChanged();
}

void TimeAlignmentModel::setVisImage(const QImage& image)
{
  m_visImage = image;
  Q_EMIT visImageChanged();
}

void TimeAlignmentModel::setFusedImage(const QImage& image)
{
  m_fusedImage = image;
  Q_EMIT fusedImageChanged();
}

void TimeAlignmentModel::setNumFrames(quint32& field, quint32 value, void (TimeAlignmentModel::*changed)())
{
  if (assignIfChanged(field, value))
    Q_EMIT(this->*changed)();
}

void TimeAlignmentModel::setUseExtSyncCable(bool value)
{
  if (!assignIfChanged(m_useExtSyncCable, value))
    return;
  Q_EMIT useExtSyncCableChanged();
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::setAlignMode(EALIGN_MODE value)
{
  if (!assignIfChanged(m_alignMode, value))
    return;
  Q_EMIT alignModeChanged();
  // Another mode makes canFinish look at another offset, so its answer can change although no
  // offset did.
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::setTimeSource(ETIME_SOURCE value)
{
  if (!assignIfChanged(m_timeSource, value))
    return;
  Q_EMIT timeSourceChanged();
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::setStep(ESTEP value)
{
  if (!assignIfChanged(m_step, value))
    return;
  Q_EMIT stepChanged();
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::setWantFused(bool value)
{
  if (value == m_wantFused)
    return;
  m_wantFused = value;
  Q_EMIT wantFusedChanged();
  // Switching on fuses the two pictures already on show. Switching off asks for nothing and leaves
  // the last fused picture in place.
  if (value)
    updateFused();
}

void TimeAlignmentModel::setFusionMode(EFUSION_MODE value)
{
  if (value == m_fusionMode)
    return;
  m_fusionMode = value;
  Q_EMIT fusionModeChanged();
  updateFused();
}

void TimeAlignmentModel::setFusionAlpha(double value)
{
  if (!DoubleDiffers(value, m_fusionAlpha))
    return;
  m_fusionAlpha = value;
  Q_EMIT fusionAlphaChanged();
  // The alpha travels with every fusion request, but a change of it asks for a new picture only in
  // this mode. In the others the value is just kept for later.
  if (m_fusionMode == FUSION_QUVO)
    updateFused();
}

void TimeAlignmentModel::setFusionBlend(double value)
{
  if (!DoubleDiffers(value, m_fusionBlend))
    return;
  m_fusionBlend = value;
  Q_EMIT fusionBlendChanged();
  if (m_fusionMode == FUSION_BLENDING)
    updateFused();
}

// ---- The wizard ----

void TimeAlignmentModel::start()
{
  // What an earlier run left playing or pending does not reach this one.
  halt();
  // halt has dropped the queued aligned steps; this also takes the single-side reads and the
  // fusing.
  removePending(kFrameTypes);

  setStep(STEP_ALIGN_METHOD);
  if (m_tl.valid) {
    m_tl.valid = false;
    Q_EMIT tlTimeOffsetValidChanged();
    Q_EMIT canFinishChanged();
  }
  if (m_pc.valid) {
    m_pc.valid = false;
    Q_EMIT pcTimeOffsetValidChanged();
    Q_EMIT canFinishChanged();
  }
  if (m_tlTimeAvailable) {
    m_tlTimeAvailable = false;
    Q_EMIT tlTimeAvailableChanged();
  }
  if (!m_error.isEmpty()) {
    m_error.clear();
    Q_EMIT errorChanged();
  }
  // Values and bounds are reset apart from the valid flags, which were cleared and signalled
  // above, because resetTimeOffset touches neither flags nor signals.
  resetTimeOffset(m_pc);
  resetTimeOffset(m_tl);
  Q_EMIT pcTimeOffsetChanged();
  Q_EMIT tlTimeOffsetChanged();
  m_frame.value = 0;
  m_frame.minimum = std::numeric_limits<qint64>::max();
  m_frame.maximum = std::numeric_limits<qint64>::min();
  m_frame.jitter = 0;
  Q_EMIT tlFrameOffsetChanged();
  if (m_frame.valid) {
    m_frame.valid = false;
    Q_EMIT tlFrameOffsetValidChanged();
    Q_EMIT canFinishChanged();
  }
  Q_EMIT canFinishChanged();
  m_irImage = QImage();
  m_visImage = QImage();
  // With both counts at zero every jump and step is refused until startCompletion brings the real
  // counts.
  m_irNumFrames = 0;
  m_visNumFrames = 0;
  Q_EMIT irImageChanged();
  Q_EMIT visImageChanged();
  Q_EMIT irNumFramesChanged();
  Q_EMIT visNumFramesChanged();
  m_irInfo->reset();
  m_visInfo->reset();

  DocumentModelWorker* w = worker();
  if (w == nullptr || isLive())
    return;
  // Stays set until startCompletion clears it.
  setBusy(true);
  w->run([w, sessions = m_sessions] { return w->TimeAlignmentStart(sessions); })
      .then(this, [this](const FileStartData& data) { startCompletion(data); });
}

void TimeAlignmentModel::startCompletion(const FileStartData& data)
{
  // The counts come first: alignedJumpTo at the end refuses any frame number that is not below the
  // infrared count.
  setNumFrames(m_irNumFrames, data.irFrames, &TimeAlignmentModel::irNumFramesChanged);
  setNumFrames(m_visNumFrames, data.visFrames, &TimeAlignmentModel::visNumFramesChanged);
  if (data.tlTimeAvailable != m_tlTimeAvailable) {
    m_tlTimeAvailable = data.tlTimeAvailable;
    Q_EMIT tlTimeAvailableChanged();
  }
  if (data.tlFrameOffset) {
    setOffset(m_frame, *data.tlFrameOffset);
    markValid(m_frame.valid, &TimeAlignmentModel::tlFrameOffsetValidChanged);
  }
  if (data.tlTimeOffset) {
    // The worker gives time offsets in ticks of 100 ns, while the model holds microseconds: 12345
    // ticks become 1234.5.
    setOffset(m_tl, double(*data.tlTimeOffset) / 10.0, &TimeAlignmentModel::tlTimeOffsetChanged);
    markValid(m_tl.valid, &TimeAlignmentModel::tlTimeOffsetValidChanged);
  }
  if (data.pcTimeOffset) {
    setOffset(m_pc, double(*data.pcTimeOffset) / 10.0, &TimeAlignmentModel::pcTimeOffsetChanged);
    markValid(m_pc.valid, &TimeAlignmentModel::pcTimeOffsetValidChanged);
  }
  // Without a method in the answer, or with one not listed here, the mode and time source chosen
  // so far stay.
  if (data.method) {
    switch (*data.method) {
    case reduce::TimeAlignTlFrame:
      setAlignMode(ALIGN_FRAME_COUNTER);
      break;
    case reduce::TimeAlignTlTime:
      setAlignMode(ALIGN_TIME);
      setTimeSource(TIME_TL);
      break;
    case reduce::TimeAlignPcTime:
      setAlignMode(ALIGN_TIME);
      setTimeSource(TIME_PC);
      break;
    default:
      break;
    }
  }
  // Must follow the switch, which may just have chosen the transport-layer source for recordings
  // that do not offer it.
  if (m_timeSource == TIME_TL && !m_tlTimeAvailable)
    setTimeSource(TIME_PC);
  // The jump copies mode, source and offsets into its request, so all of them have to be settled
  // before it.
  alignedJumpTo(0);
  // Kept for cancel, which hands this record back to the worker. finish drops it.
  m_saved = data.saved;
  setBusy(false);
  // finish and cancel do nothing before this point.
  setStarted(true);
}

void TimeAlignmentModel::next()
{
  if (m_step != STEP_ALIGN_METHOD)
    return;
  setStep(STEP_ALIGN_MANUAL);
  // Reading the first pair again pairs it by the method just chosen, even if frame 0 is already on
  // show.
  if (!isLive())
    alignedJumpTo(0);
}

void TimeAlignmentModel::prev()
{
  // Playback stops even when there is no earlier step to return to.
  halt();
  if (m_step == STEP_ALIGN_MANUAL)
    setStep(STEP_ALIGN_METHOD);
}

// Measures from the frame records on show, not from the frame numbers asked for. The frame offset
// is always set, since a key always exists; a time offset needs the stamp on both sides and
// otherwise keeps its earlier value and flag. Repeated calls widen the bounds, so the jitter shows
// how far the measures of a run spread.
void TimeAlignmentModel::setOffsetToCurrent()
{
  const TimeAlignmentFrameInfoModel& ir = *m_irInfo;
  const TimeAlignmentFrameInfoModel& vis = *m_visInfo;
  // Visible key 1200 against infrared key 1205 is to give -5; a plain unsigned subtraction would
  // wrap to a huge number instead.
  setOffset(m_frame, SaturatingDifference(uint64_t(FrameKeyOf(vis)), uint64_t(FrameKeyOf(ir))));
  markValid(m_frame.valid, &TimeAlignmentModel::tlFrameOffsetValidChanged);
  if (ir.hasTLTimestamp() && vis.hasTLTimestamp()) {
    const int64_t d = SaturatingDifference(int64_t(vis.tlTimestamp()), int64_t(ir.tlTimestamp()));
    // Ticks to microseconds: a difference of 250000 ticks is 25000, or 25 ms.
    setOffset(m_tl, double(d) / 10.0, &TimeAlignmentModel::tlTimeOffsetChanged);
    markValid(m_tl.valid, &TimeAlignmentModel::tlTimeOffsetValidChanged);
  }
  if (ir.hasPCTimestamp() && vis.hasPCTimestamp()) {
    const int64_t d = SaturatingDifference(int64_t(vis.pcTimestamp()), int64_t(ir.pcTimestamp()));
    setOffset(m_pc, double(d) / 10.0, &TimeAlignmentModel::pcTimeOffsetChanged);
    markValid(m_pc.valid, &TimeAlignmentModel::pcTimeOffsetValidChanged);
  }
  Q_EMIT canFinishChanged();
}

void TimeAlignmentModel::applyWithSave(bool save)
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  // The record is a snapshot copied into the request, so later changes in the wizard do not reach
  // it. Offsets without a valid measure go along with their flag false.
  STimeAlignRecord record;
  record.alignMode = m_alignMode;
  record.timeSource = m_timeSource;
  record.tlFrameOffsetValid = m_frame.valid;
  record.tlFrameOffset = m_frame.value;
  record.tlTimeOffsetValid = m_tl.valid;
  record.tlTimeOffset = m_tl.value;
  record.pcTimeOffsetValid = m_pc.valid;
  record.pcTimeOffset = m_pc.value;
  // A live document is never asked to store, so saveFailed is not expected from it.
  const bool store = save && !isLive();
  w->run([w, record, store] { return w->TimeAlignmentApply(record, store); })
      .then(this, [this](const STimeAlignApplyResult& result) {
        if (result.saveRequested && !result.saved)
          Q_EMIT saveFailed();
      });
}

void TimeAlignmentModel::apply()
{
  applyWithSave(false);
}

void TimeAlignmentModel::finish()
{
  // Without a run, or without the offset its method needs, there is
  // nothing to store: the document's alignment stays as it is.
  if (!m_started || !canFinish())
    return;
  halt();
  removePending(kFrameTypes);
  applyWithSave(true);
  closeSessions();
  // The stored record now stands, so there is nothing left to restore.
  m_saved.reset();
  setStarted(false);
}

void TimeAlignmentModel::cancel()
{
  if (!m_started)
    return;
  halt();
  removePending(kFrameTypes);
  if (DocumentModelWorker* w = worker())
    w->run([w, saved = std::move(m_saved)] { w->TimeAlignmentRestore(saved); });
  // The move above has already emptied the pointer; this covers the case without a worker.
  m_saved.reset();
  closeSessions();
  setStarted(false);
}

void TimeAlignmentModel::clear()
{
  // Needs no run, and leaves the offsets and flags held by the model as they are.
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  w->run([w] { return w->TimeAlignmentClear(); }).then(this, [this](bool removed) {
    if (!removed)
      Q_EMIT clearFailed();
  });
}

void TimeAlignmentModel::closeSessions()
{
  // The model keeps its pointer, and the same sessions object is handed to the worker again at the
  // next start.
  if (DocumentModelWorker* w = worker())
    w->run([w, sessions = m_sessions] { w->TimeAlignmentClose(sessions); });
}

void TimeAlignmentModel::removePending(std::span<const int> types)
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  // Takes only events still queued for the worker; one already being handled runs on. Qt allows
  // this call from any thread.
  for (int type : types)
    QCoreApplication::removePostedEvents(w, type);
}

// ---- Navigation and playback ----

void TimeAlignmentModel::halt()
{
  m_timer.stop();
  // Playback posts only aligned steps, so only these go; a single-side read asked for earlier
  // still delivers its frame.
  removePending(kStepType);
  setPlaying(false);
}

void TimeAlignmentModel::play()
{
  // The first move comes one interval later. On the last frame, or without frames, that first
  // timeout just ends playback again.
  m_timer.start();
  setPlaying(true);
}

void TimeAlignmentModel::stop()
{
  halt();
}

void TimeAlignmentModel::advance()
{
  // Widened to 64 bits so that adding one cannot wrap. With 100 frames, playback ends at index 99,
  // since 99 + 1 reaches the count; with none it ends at once.
  if (quint64(m_irFrameNumber) + 1 >= m_irNumFrames) {
    // The end of the recording: the last frame's request, still pending
    // behind a slow worker, is kept so that the last frame is shown.
    m_timer.stop();
    setPlaying(false);
    return;
  }
  // The infrared number runs ahead of its picture and does not wait for the worker. The visible
  // number follows with the answer to the request.
  ++m_irFrameNumber;
  Q_EMIT irFrameNumberChanged();
  tick();
}

void TimeAlignmentModel::irStep(int dir)
{
  halt();
  // Signed 64-bit arithmetic lets a step back from frame 0 become -1 and be refused, where quint32
  // would wrap to a huge index. A refused step has still stopped playback.
  const qint64 target = qint64(m_irFrameNumber) + dir;
  if (target < 0 || target >= qint64(m_irNumFrames))
    return;
  irJumpTo(quint32(target));
}

void TimeAlignmentModel::visStep(int dir)
{
  halt();
  const qint64 target = qint64(m_visFrameNumber) + dir;
  if (target < 0 || target >= qint64(m_visNumFrames))
    return;
  visJumpTo(quint32(target));
}

void TimeAlignmentModel::alignedStep(int dir)
{
  halt();
  // Steps count infrared frames; the worker picks the visible partner.
  const qint64 target = qint64(m_irFrameNumber) + dir;
  if (target < 0 || target >= qint64(m_irNumFrames))
    return;
  alignedJumpTo(quint32(target));
}

void TimeAlignmentModel::irJumpTo(quint32 frameNumber)
{
  halt();
  DocumentModelWorker* w = worker();
  if (frameNumber >= m_irNumFrames || w == nullptr)
    return;
  if (frameNumber != m_irFrameNumber) {
    m_irFrameNumber = frameNumber;
    Q_EMIT irFrameNumberChanged();
  }
  // Marks aligned reads already under way as outdated for this side, also when the same frame is
  // asked for again. tick compares this count with the one it captured.
  ++m_irMoves;
  // A queued aligned step would bring another infrared frame, and a queued fusing still holds the
  // infrared picture that is about to be replaced.
  removePending(kStepAndFusedTypes);
  const STimeAlignFusion fusion{m_wantFused, m_fusionMode, m_fusionAlpha, m_fusionBlend};
  // The other side's picture is captured by value, so the worker fuses with what was on show when
  // the frame was asked for. QImage shares its pixels, which keeps the copy cheap. The flag true
  // selects the infrared side.
  w->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignInfrared,
                      [w, sessions = m_sessions, frameNumber, other = m_visImage, fusion] {
                        return w->TimeAlignmentReadFrame(sessions, true, frameNumber, other, fusion);
                      })
      .then(this, [this, frameNumber](const TimeAlignFrame& frame) {
        setIrImage(std::get<0>(frame));
        m_irInfo->setFrameInfo(std::get<1>(frame), frameNumber);
        // A null picture means that nothing was fused; the previous one stays on show.
        if (!std::get<2>(frame).isNull())
          setFusedImage(std::get<2>(frame));
      });
}

// The counterpart of irJumpTo for the visible side: it moves this side alone and leaves the
// infrared number untouched, which is how the user lines up two frames before setOffsetToCurrent.
void TimeAlignmentModel::visJumpTo(quint32 frameNumber)
{
  halt();
  DocumentModelWorker* w = worker();
  if (frameNumber >= m_visNumFrames || w == nullptr)
    return;
  if (frameNumber != m_visFrameNumber) {
    m_visFrameNumber = frameNumber;
    Q_EMIT visFrameNumberChanged();
  }
  ++m_visMoves;
  removePending(kStepType);
  const STimeAlignFusion fusion{m_wantFused, m_fusionMode, m_fusionAlpha, m_fusionBlend};
  w->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignVisible,
                      [w, sessions = m_sessions, frameNumber, other = m_irImage, fusion] {
                        return w->TimeAlignmentReadFrame(sessions, false, frameNumber, other, fusion);
                      })
      .then(this, [this, frameNumber](const TimeAlignFrame& frame) {
        setVisImage(std::get<0>(frame));
        m_visInfo->setFrameInfo(std::get<1>(frame), frameNumber);
        if (!std::get<2>(frame).isNull())
          setFusedImage(std::get<2>(frame));
      });
}

void TimeAlignmentModel::alignedJumpTo(quint32 frameNumber)
{
  halt();
  if (frameNumber >= m_irNumFrames)
    return;
  if (frameNumber != m_irFrameNumber) {
    m_irFrameNumber = frameNumber;
    Q_EMIT irFrameNumberChanged();
  }
  // Asked for even if the number did not change, because the pairing may have.
  tick();
}

void TimeAlignmentModel::tick()
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  // The aligned answer replaces both pictures and the fused one, so queued requests for any of
  // them are superseded.
  removePending(kSideAndFusedTypes);
  const quint32 n = m_irFrameNumber;
  const STimeAlignFusion fusion{m_wantFused, m_fusionMode, m_fusionAlpha, m_fusionBlend};
  // Copies the method and offsets as they are now. The valid flags do not go along: an offset not
  // yet measured in this run takes part as zero.
  const STimeAlignPairing pairing{m_alignMode, m_timeSource, m_frame.value, m_tl.value, m_pc.value};
  w->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignStep,
                      [w, sessions = m_sessions, n, pairing, fusion] {
                        return w->TimeAlignmentAlignedFrame(sessions, n, pairing, fusion);
                      })
      .then(this, [this, n, irMoves = m_irMoves, visMoves = m_visMoves](const FrameData& data) {
        // A stream stepped on its own meanwhile keeps its newer frame,
        // which its own read is bringing.
        const bool irCurrent = irMoves == m_irMoves;
        // If the aligned read left at a visible count of 4 and visStep has since made it 5, the
        // answer updates only the infrared side.
        const bool visCurrent = visMoves == m_visMoves;
        if (visCurrent) {
          if (data.visFrame != m_visFrameNumber) {
            // Set directly rather than through visJumpTo, which would halt playback, count a move
            // and read the frame again.
            m_visFrameNumber = data.visFrame;
            Q_EMIT visFrameNumberChanged();
          }
          setVisImage(data.visImage);
          m_visInfo->setFrameInfo(data.visInfo, data.visFrame);
        }
        if (irCurrent) {
          setIrImage(data.irImage);
          m_irInfo->setFrameInfo(data.irInfo, n);
        }
        // The fused picture shows both frames of the pair, so it fits only while neither side has
        // moved on.
        if (irCurrent && visCurrent && !data.fused.isNull())
          setFusedImage(data.fused);
      });
}

void TimeAlignmentModel::updateFused()
{
  DocumentModelWorker* w = worker();
  // The setters call this without checking; the test here keeps hidden fusion from costing the
  // worker anything.
  if (!m_wantFused || w == nullptr)
    return;
  const STimeAlignFusion fusion{true, m_fusionMode, m_fusionAlpha, m_fusionBlend};
  // Fuses the two pictures on show without reading the recordings. When a setting changes quickly,
  // a newer request replaces the one still queued.
  w->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignFused,
                      [w, ir = m_irImage, vis = m_visImage, fusion] { return w->TimeAlignmentFuse(ir, vis, fusion); })
      .then(this, [this](const QImage& image) {
        if (!image.isNull())
          setFusedImage(image);
      });
}

// ---- Offsets file ----

bool TimeAlignmentModel::exportOffsetsFromConfigStep(QString filename, bool mfgMode)
{
  // The initialiser goes by position: value then jitter, for transport-layer time, frames and
  // computer time. The times are in microseconds.
  const SOffsetsFileValues values{m_tl.value, m_tl.jitter, m_frame.value, m_frame.jitter, m_pc.value, m_pc.jitter};
  return WriteOffsetsFile(OffsetsFilePath(filename, OffsetsFolder(m_documentsFolder)), OffsetsConfigText(values, mfgMode));
}

bool TimeAlignmentModel::exportOffsetsFromAdjustConfirmStep(QString filename)
{
  const SOffsetsFileValues values{m_tl.value, m_tl.jitter, m_frame.value, m_frame.jitter, m_pc.value, m_pc.jitter};
  QString irName;
  QString visName;
  // Without a document or its alignment both names stay empty, and the file is written all the
  // same.
  if (DocumentModel* doc = document(); doc != nullptr && doc->alignment() != nullptr) {
    irName = doc->alignment()->irDisplayName();
    visName = doc->alignment()->visDisplayName();
  }
  return WriteOffsetsFile(OffsetsFilePath(filename, OffsetsFolder(m_documentsFolder)),
                          OffsetsAdjustText(values, irName, visName, *m_irInfo, *m_visInfo));
}

} // namespace qor::ir
