// Playback, navigation and the processing of one frame into every signal
// the views show, and the pictures handed to them through the pools.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/palette/Palette.h"
#include "core/pixels/ParallelChoice.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/roi/Roi.h"
#include "qorir/document/DocumentRanges.h"
#include "qorir/worker/PaletteIndexMap.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

using namespace qor;

namespace {

// Passed as the step limit to every step and jump in this code. As the largest uint32_t it lies
// above any frame index a recording can have.
constexpr uint32_t kNoStepLimit = 0xFFFFFFFFu;

// Copies the bytes out rather than reading through a cast pointer, since a row need not be aligned
// for T. The result is a double, so 64-bit integers beyond 2^53 lose their lowest bits.
template <class T>
double ElementAt(const uint8_t* row, uint64_t x)
{
  T value;
  std::memcpy(&value, row + x * sizeof(T), sizeof(T));
  return double(value);
}

} // namespace

// Answers 0.0 for a position outside the view, an unusable view or an unlisted element type, so a
// caller cannot tell such a case from a pixel whose value is zero.
double DocumentModelWorker::ReadPixel(const TypedImageView& view, uint64_t x, uint64_t y)
{
  if (view.data == nullptr || x >= view.width || y >= view.height)
    return 0.0;
  const uint64_t size = GetElementSize(view.type);
  // The last test asks that the pixel's final byte lies inside the buffer. For UInt16, 640 wide
  // with a stride of 1280, pixel (639, 1) needs 1 * 1280 + 640 * 2 = 2560 bytes. The stride test
  // before it keeps a row from running into the next one.
  if (size == 0 || view.stride < view.width * size || y * view.stride + (x + 1) * size > view.byteSize)
    return 0.0;
  const auto* row = static_cast<const uint8_t*>(view.data) + y * view.stride;
  switch (view.type) {
  case EElementType::Int8: return ElementAt<int8_t>(row, x);
  case EElementType::UInt8: return ElementAt<uint8_t>(row, x);
  case EElementType::Int16: return ElementAt<int16_t>(row, x);
  case EElementType::UInt16: return ElementAt<uint16_t>(row, x);
  case EElementType::Int32: return ElementAt<int32_t>(row, x);
  case EElementType::UInt32: return ElementAt<uint32_t>(row, x);
  case EElementType::Int64: return ElementAt<int64_t>(row, x);
  case EElementType::UInt64: return ElementAt<uint64_t>(row, x);
  case EElementType::Flt32: return ElementAt<float>(row, x);
  case EElementType::Flt64: return ElementAt<double>(row, x);
  default: return 0.0;
  }
}

// ---- Navigation bodies ----

bool DocumentModelWorker::Stop()
{
  // The signal goes out only on the change from playing to stopped, so navigation can call this
  // freely without the views hearing of a stop that did not happen.
  if (m_playStep == 0)
    return false;
  m_playStep = 0;
  Q_EMIT stopped();
  return true;
}

// Only the sign of n is used: a positive value makes one forward search, zero or a negative value
// one backward search, both within the play bounds and the active preset.
void DocumentModelWorker::DoStep(int n)
{
  // Playback ends before the search. With m_playStep still set, the next tick would walk on from
  // the frame chosen here.
  Stop();
  uint32_t index = m_currentFrame;
  bool hitEnd = false;
  bool discarded = false;
  const bool found =
      n > 0 ? m_pipeline.Step(m_currentFrame, m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound,
                              kNoStepLimit, &discarded)
            : m_pipeline.StepBack(m_currentFrame, m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound,
                                  kNoStepLimit, &discarded);
  // A failed search counts as no movement: whatever it left in index is dropped, and the
  // comparison below then leaves the shown frame alone.
  if (!found)
    index = m_currentFrame;
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);
  if (index != m_currentFrame) {
    m_currentFrame = index;
    ProcessFrame(false);
  }
}

// kind: 0 to a frame, 1 to the first, 2 to the last.
void DocumentModelWorker::DoJump(int kind, uint32_t frame)
{
  // All three kinds of jump stop playback, even when the search then finds nothing.
  Stop();
  uint32_t index = m_currentFrame;
  bool hitEnd = false;
  bool discarded = false;
  bool found = false;
  if (kind == 1)
    found = m_pipeline.JumpToFirst(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit,
                                   &discarded);
  else if (kind == 2)
    found = m_pipeline.JumpToLast(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit,
                                  &discarded);
  else
    found = m_pipeline.JumpTo(frame, m_presetSelector, index, m_lowerBound, m_upperBound, kNoStepLimit, &discarded);
  // Unlike DoStep, a jump that lands on the frame already shown still processes it again.
  if (found) {
    m_currentFrame = index;
    ProcessFrame(false);
  }
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);
}

void DocumentModelWorker::DoJumpToTime(CDateTime time)
{
  if (!m_pipeline.IsOpen()) {
    // With no recording there is no source to search by time, but playback is stopped all the
    // same, as DoJump would have done.
    Stop();
    return;
  }
  // The views speak in display time while the source looks frames up in recording time, so the
  // time is converted before the search. The frame found is then subject to the same bounds and
  // preset as a jump by number.
  const uint32_t frame = m_pipeline.GetSource().FindFrameByTime(ConvertDisplayTimeToRecordingTime(time));
  DoJump(0, frame);
}

void DocumentModelWorker::DoSetBounds(uint32_t first, uint32_t last, bool loop)
{
  // An empty or closed recording must leave here: count - 1 below would wrap to the largest
  // uint32_t and the bounds would no longer limit anything.
  const uint32_t count = m_pipeline.IsOpen() ? m_pipeline.GetFrameCount() : 0;
  if (count == 0)
    return;
  // Both ends stay inside the recording, so that the lower bound can never
  // pass the upper one.
  m_lowerBound = std::min(first, count - 1);
  // With 100 frames, a request for 20 to 500 gives the bounds 20 and 99.
  m_upperBound = std::min(last, count - 1);
  m_loop = loop;
  // The times are derived from the clamped bounds, not from the request, so that the pair of
  // indexes and the pair of times describe the same frames. MoveIntoBounds announces both and
  // needs them set before it is called.
  m_startTime = FrameTime(m_lowerBound);
  m_endTime = FrameTime(m_upperBound);
  MoveIntoBounds(m_currentFrame < m_lowerBound, m_currentFrame > m_upperBound);
}

void DocumentModelWorker::DoSetBoundsByTime(CDateTime first, CDateTime last, bool loop)
{
  if (!m_pipeline.IsOpen() || m_pipeline.GetFrameCount() == 0)
    return;
  auto& source = m_pipeline.GetSource();
  uint32_t a = source.FindFrameByTime(ConvertDisplayTimeToRecordingTime(first));
  uint32_t b = source.FindFrameByTime(ConvertDisplayTimeToRecordingTime(last));
  // The times may come in either order: if they resolve to frames 80 and 20, the bounds become 20
  // and 80.
  if (a > b)
    std::swap(a, b);
  const uint32_t count = m_pipeline.GetFrameCount();
  m_lowerBound = std::min(a, count - 1);
  m_upperBound = std::min(b, count - 1);
  m_loop = loop;
  m_startTime = FrameTime(m_lowerBound);
  m_endTime = FrameTime(m_upperBound);
  // The position is judged by frame times here, where DoSetBounds judges it by index. All three
  // times come from FrameTime, so they compare in recording time; conversion for display waits
  // until they are announced.
  const CDateTime current = FrameTime(m_currentFrame);
  MoveIntoBounds(current < m_startTime, current > m_endTime);
}

// The common end of both ways to set the bounds. The shown frame moves only if it fell outside and
// a frame of the active preset is found; otherwise it stays where it is. The new bounds are
// announced and the settings updated in either case.
void DocumentModelWorker::MoveIntoBounds(bool beforeStart, bool afterEnd)
{
  uint32_t index = m_currentFrame;
  bool hitEnd = false;
  bool discarded = false;
  bool found = false;
  if (beforeStart)
    found = m_pipeline.JumpToFirst(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit,
                                   &discarded);
  else if (afterEnd)
    found = m_pipeline.JumpToLast(m_presetSelector, index, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit,
                                  &discarded);
  if ((beforeStart || afterEnd) && found) {
    m_currentFrame = index;
    ProcessFrame(false);
  }
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);
  Q_EMIT initPlayBounds(m_lowerBound, m_upperBound);
  Q_EMIT initPlayBoundsTime(ToDisplayTime(m_startTime), ToDisplayTime(m_endTime));
  MarkAllTemporalPlotsDirty();
  UpdateWorkspaceSettings(m_documentFolder, true);
}

void DocumentModelWorker::DoSetActivePreset(int preset)
{
  // A preset outside the accepted range changes nothing: the selector, the frame and the settings
  // stay as they were.
  if (preset < ir::PresetSelectorCompleteSuperframes || preset > 7)
    return;
  m_presetSelector = int8_t(preset);
  uint32_t index = m_currentFrame;
  bool discarded = false;
  // The shown frame may not belong to the new preset, so the search starts from it and may settle
  // on another. If nothing is found, the picture stays while the new selector remains in force.
  if (m_pipeline.JumpTo(m_currentFrame, m_presetSelector, index, m_lowerBound, m_upperBound, kNoStepLimit,
                        &discarded)) {
    // The frame is processed even when its index is unchanged, because ProcessFrameBody reads a
    // superframe or a single frame depending on the selector.
    m_currentFrame = index;
    ProcessFrame(false);
  }
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);
  MarkAllTemporalPlotsDirty();
  UpdateWorkspaceSettings(m_documentFolder, true);
}

void DocumentModelWorker::DoSetDiscardIncompleteSuperframes(bool discard)
{
  // The source must know the new rule before the search below, which otherwise would still pick
  // frames by the old one.
  m_pipeline.GetSource().SetDiscardIncompleteSuperframes(discard);
  uint32_t index = m_currentFrame;
  bool discarded = false;
  if (m_pipeline.JumpTo(m_currentFrame, m_presetSelector, index, m_lowerBound, m_upperBound, kNoStepLimit,
                        &discarded) &&
      index != m_currentFrame) {
    // Reached only if the search moved to another frame. If the shown one still qualifies, it is
    // not processed again, unlike after a change of preset.
    m_currentFrame = index;
    ProcessFrame(false);
  }
  if (discarded)
    Q_EMIT didDiscardIncompleteSuperframesChanged(true);
  MarkAllTemporalPlotsDirty();
  UpdateWorkspaceSettings(m_documentFolder, true);
}

void DocumentModelWorker::DoSetCursor(int x, int y)
{
  // A position outside the frame is ignored and the earlier cursor kept, so the value shown goes
  // on belonging to that earlier position.
  if (x < 0 || y < 0 || x >= int(m_pipeline.GetWidth()) || y >= int(m_pipeline.GetHeight()))
    return;
  m_cursorX = x;
  m_cursorY = y;
  UpdateCursorValue();
}

void DocumentModelWorker::UpdateCursorValue()
{
  // The stored position is checked again because a later frame may be smaller than the one it was
  // set on. It also must not be negative before the casts to uint64_t, which would turn -1 into a
  // huge coordinate.
  if (m_cursorX < 0 || m_cursorY < 0 || m_cursorX >= int(m_pipeline.GetWidth()) ||
      m_cursorY >= int(m_pipeline.GetHeight()))
    return;
  const double value = ReadPixel(m_pipeline.GetValueImageView(), uint64_t(m_cursorX), uint64_t(m_cursorY));
  if (m_report != nullptr)
    m_report->CursorValue(value);
  else
    Q_EMIT cursorValueChanged(value);
}

namespace {

// Writes the values into the list, in place when the list is not shared
// and already has room.
template <class T, class Range>
void FillList(QList<T>& list, const Range& values)
{
  const auto count = qsizetype(std::size(values));
  // A list refilled with the same number of values keeps its buffer. If the list is shared, data()
  // detaches it first, so a receiver still holding a copy keeps its old values.
  if (list.size() != count)
    list.resize(count);
  T* out = list.data();
  for (const auto& v : values)
    *out++ = T(v);
}

} // namespace

void DocumentModelWorker::EmitScale()
{
  ir::TScaleTable values{};
  std::array<uint8_t, ir::kPaletteIndexes> status{};
  std::array<int32_t, ir::kScaleCountsSize> counts{};
  m_pipeline.GetScaleState(values, status, counts);
  m_pipeline.GetScaleHistogram(m_histValues, m_histCounts, m_histColours);
  // The three histogram lists are brought to this one length, cut or filled with zeros, so that
  // receivers can index them together. With 256 classes delivered, the other 768 read as zero.
  constexpr std::size_t kClasses = 1024;
  m_histValues.resize(kClasses, 0.0f);
  m_histCounts.resize(kClasses, 0u);
  m_histColours.resize(kClasses, 0u);
  // With a report open, the lists inside it are filled and nothing is emitted. The lists below are
  // made anew for each emission, so a queued receiver never shares them with the next frame.
  if (m_report != nullptr) {
    ir::SReportScale& scale = m_report->Scale();
    FillList(scale.scale, values);
    FillList(scale.status, status);
    FillList(scale.counts, counts);
    ir::SReportScaleHistogram& histogram = m_report->ScaleHistogram();
    FillList(histogram.values, m_histValues);
    FillList(histogram.counts, m_histCounts);
    FillList(histogram.colours, m_histColours);
    return;
  }
  QList<double> scale;
  QList<uint8_t> statusList;
  QList<uint32_t> countList;
  FillList(scale, values);
  FillList(statusList, status);
  FillList(countList, counts);
  Q_EMIT scaleUpdated(scale, statusList, countList);
  QList<float> histValues;
  QList<uint32_t> histCounts;
  QList<uint8_t> histColours;
  FillList(histValues, m_histValues);
  FillList(histCounts, m_histCounts);
  FillList(histColours, m_histColours);
  Q_EMIT scaleHistogramUpdated(histValues, histCounts, histColours);
}

// ---- Frame processing ----

bool DocumentModelWorker::WalkTickSteps(uint32_t& index, ETickWalk walk)
{
  const int32_t s = m_playStep;
  if (s == 0 || !m_pipeline.IsOpen())
    return false;
  const bool announce = walk == ETickWalk::Announce;
  const bool forward = s > 0;
  // Widened before the sign is turned, because -2147483648 has no positive counterpart in int32_t.
  // As int64_t it becomes 2147483648, which fits uint32_t.
  const uint32_t repeats = forward ? uint32_t(s) : uint32_t(-(int64_t(s)));
  // The end of the walk: a stop where the tick announces, a plain no where
  // it only looks.
  const auto stop = [&] {
    // Only the announcing walk may touch m_playStep or emit. A look has to leave playback as it
    // found it, since the tick itself will come to the same end later.
    if (announce) {
      m_playStep = 0;
      Q_EMIT stopped();
    }
    return false;
  };
  // Superframes passed over are announced by the tick; a look that meets
  // one leaves the walk to the tick.
  const auto passedOver = [&](bool discarded) {
    if (discarded && announce)
      Q_EMIT didDiscardIncompleteSuperframesChanged(true);
    return discarded && !announce;
  };
  // The walk moves this copy and writes index only after the last repeat. With a play step of 3
  // and the end met on the second, the caller's frame is unchanged.
  uint32_t at = index;
  for (uint32_t i = 0; i < repeats; ++i) {
    bool hitEnd = false;
    bool discarded = false;
    uint32_t next = at;
    bool found = forward ? m_pipeline.Step(at, m_presetSelector, next, hitEnd, m_lowerBound, m_upperBound,
                                           kNoStepLimit, &discarded)
                         : m_pipeline.StepBack(at, m_presetSelector, next, hitEnd, m_lowerBound, m_upperBound,
                                               kNoStepLimit, &discarded);
    if (passedOver(discarded))
      return false;
    if (!found) {
      // Past a bound with the loop on, playback goes on from the other end.
      if (!hitEnd || !m_loop)
        return stop();
      // Cleared so that superframes already announced for the step are not announced a second time
      // for the jump.
      discarded = false;
      found = forward ? m_pipeline.JumpToFirst(m_presetSelector, next, hitEnd, m_lowerBound, m_upperBound,
                                               kNoStepLimit, &discarded)
                      : m_pipeline.JumpToLast(m_presetSelector, next, hitEnd, m_lowerBound, m_upperBound,
                                              kNoStepLimit, &discarded);
      if (passedOver(discarded))
        return false;
      if (!found)
        return stop();
    }
    // The jump to the other end counts as one of the repeats. With bounds 0 to 99, a play step of
    // 2, the loop on and every frame matching the preset, frame 98 leads to 99 and then to 0.
    at = next;
  }
  index = at;
  return true;
}

bool DocumentModelWorker::AdvanceForTick()
{
  // m_currentFrame is handed over itself, so success moves the worker to the new frame.
  return WalkTickSteps(m_currentFrame, ETickWalk::Announce);
}

void DocumentModelWorker::ProcessFrame(bool tick)
{
  // The tick's frame was made ahead: it is handed over as it stands.
  if (tick && m_aheadReport != nullptr) {
    // m_currentFrame already names this frame and its tick was counted when it was made, so
    // nothing is advanced or processed here.
    ReleaseFrameAhead();
    return;
  }
  if (tick && m_playStep != 0 && m_pipeline.IsOpen() && !AdvanceForTick())
    return;
  // The first frame of a recording, with its announcements of the settings
  // it adopts, and a live document's samples go out one by one as before.
  if (m_report == nullptr && m_reportChannel != nullptr && !m_firstFrame && !IsLive() && m_reportChannel->IsOpen()) {
    // A non-null m_report is the switch for the whole pass: while it is set, the processing steps
    // write into the report where they would otherwise emit. EndFrameReport clears it again.
    m_report = m_reportChannel->Take();
    ProcessFrameInForm(tick);
    EndFrameReport();
    if (tick)
      AskForFrameAhead();
    return;
  }
  ProcessFrameInForm(tick);
}

// ---- Playback made ahead ----

bool DocumentModelWorker::MayMakeFrameAhead()
{
  // Where the frame made twice would differ the second time (the temporal
  // filters' histories, the visible recording's pairing), or the views read
  // what a frame writes before its reports come (plots' records, the
  // alignment's pictures), frames are made at their tick only.
  return m_playStep != 0 && m_aheadReport == nullptr && m_pipeline.IsOpen() && !IsLive() && !m_firstFrame &&
         m_reportChannel != nullptr && m_reportChannel->IsOpen() && !m_restoreShownFrame && !m_exporting.load() &&
         m_lineProfiles.isEmpty() && m_histograms.isEmpty() && !m_wantVisible && !m_wantIR &&
         !m_pipeline.IsAnyFilterActive() && m_pipeline.GetSource().GetVisibleImagerFile() == nullptr &&
         m_renderedPool->GetFreeCount() > 0;
}

void DocumentModelWorker::AskForFrameAhead()
{
  // Each request made during the pause uses up one count, so after a frame was taken back the next
  // ticks make their frames at their own time.
  if (m_aheadPause > 0) {
    --m_aheadPause;
    return;
  }
  // Requests posted before it run first.
  if (MayMakeFrameAhead())
    Post(kTypeFrameAhead, [this] { MakeFrameAhead(); });
}

bool DocumentModelWorker::PeekTickFrame(uint32_t& index)
{
  // The walk runs on a copy, so finding out the next frame leaves the current one untouched.
  index = m_currentFrame;
  return WalkTickSteps(index, ETickWalk::Look);
}

void DocumentModelWorker::MakeFrameAhead()
{
  uint32_t next = m_currentFrame;
  // The conditions are tested again because this runs as a posted request: those that ran before
  // it may have stopped playback, switched on a filter or used up the free buffers.
  if (!MayMakeFrameAhead() || !PeekTickFrame(next))
    return;
  // The frame number, tick counter and picture of the frame on the screen are saved before
  // processing overwrites them; TakeBackFrameAhead restores from these three. From here until
  // then, m_currentFrame is the frame made ahead.
  m_aheadShownFrame = m_currentFrame;
  m_aheadTickCounter = m_tickCounter;
  m_aheadShownImage = m_renderedImage;
  m_currentFrame = next;
  m_report = m_reportChannel->Take();
  // Called directly, since ProcessFrame would advance playback again and post the report at once.
  // Passing true records the tick in the report and raises m_tickCounter, which is why the counter
  // was saved.
  ProcessFrameInForm(true);
  // Moving the report aside does two things: later work emits directly instead of writing into it,
  // and MayMakeFrameAhead refuses a second frame while this one waits.
  m_aheadReport = std::exchange(m_report, nullptr);
  m_framesMadeAhead.fetch_add(1, std::memory_order_relaxed);
}

void DocumentModelWorker::ReleaseFrameAhead()
{
  m_report = std::exchange(m_aheadReport, nullptr);
  // The frame on the screen is being replaced, so the hold on its picture kept for taking back is
  // dropped.
  m_aheadShownImage = QImage();
  EndFrameReport();
  AskForFrameAhead();
}

// Call it only while m_aheadReport is set. Otherwise the saved frame, counter and picture are
// stale or empty and would replace the current ones.
void DocumentModelWorker::TakeBackFrameAhead()
{
  // The frame made ahead goes unseen, and its picture back to the pool
  // before anything is made again: the worker holds the shown frame's
  // picture alone, as it does without a frame ahead, so that the views may
  // keep that picture and the one before it while the request that follows
  // still finds a buffer free.
  m_reportChannel->Return(std::exchange(m_aheadReport, nullptr));
  m_renderedImage = std::exchange(m_aheadShownImage, QImage());
  m_currentFrame = m_aheadShownFrame;
  m_tickCounter = m_aheadTickCounter;
  // The shown frame made again, its reports dropped (the views have them):
  // values, ranges, statistics, cursor and frame texts are those of the
  // frame on the screen again. Its picture is the one the views show: none
  // is composed.
  m_report = m_reportChannel->Take();
  // With tick false neither the play position nor the restored tick counter advances.
  ProcessFrameInForm(false, EFramePicture::Kept);
  m_reportChannel->Return(std::exchange(m_report, nullptr));
  m_aheadPause = kAheadPauseTicks;
  m_framesTakenBack.fetch_add(1, std::memory_order_relaxed);
}

void DocumentModelWorker::ProcessFrameInForm(bool tick, EFramePicture picture)
{
  // Each pass of the frame chooses its form by what it measures; the frame
  // is also timed whole with every pass split over the pool, which keeps
  // the pool's threads awake between passes, and the faster of the two
  // runs. The picture and every figure are the same either way.
  static CParallelChoice choice;
  // The choice is a static local, so its measurements are shared by all workers in the process.
  // The pixel count is read before the body runs and so describes the buffers as the previous work
  // left them.
  choice.Choose(
      uint64_t(m_pipeline.GetFrameBuffers().pixelCount), [&] { ProcessFrameBody(tick, picture); },
      [&] {
        // The scope object lasts for this one call, so the forced splitting ends with the frame.
        const CParallelRunsScope everyPassSplit(EParallelRuns::Always);
        ProcessFrameBody(tick, picture);
      });
}

void DocumentModelWorker::EndFrameReport()
{
  // m_report is cleared before anything else, so no later step can write into a report that has
  // been handed on. From here there is one owner: the relay if the post succeeds, else this
  // method, which returns the report to the channel.
  ir::CFrameReport* report = std::exchange(m_report, nullptr);
  if (report == nullptr)
    return;
  // Once posted, the report is the relay's: it may be delivered and handed
  // back before Post returns, so nothing of it is read after.
  if (!report->IsEmpty()) {
    if (m_reportChannel->Post(m_reportChannel, report))
      return;
    // The relay went meanwhile: the signals go out one by one.
    report->Replay(*this);
  }
  m_reportChannel->Return(report);
}

void DocumentModelWorker::UseFrameReports(std::shared_ptr<ir::CFrameReportChannel> channel)
{
  // A null channel is accepted by ProcessFrame and MayMakeFrameAhead: frames then go out as single
  // signals and none is made ahead.
  m_reportChannel = std::move(channel);
}

void DocumentModelWorker::ProcessFrameBody(bool tick, EFramePicture picture)
{
  // A tick while stopped shows the frame already loaded again, unread.
  if (m_pipeline.IsOpen() && !(tick && m_playStep == 0)) {
    if (m_presetSelector == ir::PresetSelectorSuperframes)
      m_pipeline.ReadSuperframe(m_currentFrame);
    else
      m_pipeline.ReadFrame(m_currentFrame);
    if (m_report != nullptr)
      m_report->FrameNumber(m_currentFrame);
    else
      Q_EMIT frameNumberChanged(m_currentFrame);
    std::shared_ptr<reduce::CFrameInfoReduceObject> info;
    {
      // The lock covers only the copying of the shared pointer, which keeps the object alive
      // afterwards. The signal below is thus emitted unlocked.
      std::shared_lock lock(m_reduceObjectsLock);
      info = m_pipeline.GetReduceObjects().GetFrameInfo(m_pipeline.GetCurrentPreset(), false);
    }
    if (info) {
      m_recordingZone = info->time.GetTimeZone();
      m_recordingZoneOffset = info->time.GetUtcOffset();
      m_currentTime = ToDisplayTime(info->time);
      if (m_report != nullptr)
        m_report->FrameTime(m_currentTime);
      else
        Q_EMIT frameTimeChanged(m_currentTime);
    }
  }
  // A failed conversion ends the pass: no picture is made, the tick is not counted, and
  // m_firstFrame stays set so that the next frame does the first-frame setup.
  if (!m_pipeline.ConvertFrame())
    return;

  bool initLevel = false;
  if (m_firstFrame) {
    const int32_t slot = m_pipeline.GetValueUnitSlot();
    auto& segmentation = m_pipeline.GetSegmentationPart().GetRanges();
    const bool manual = m_pipeline.GetLevelAndSpanMode() == int32_t(ir::ELevelAndSpan::Manual);
    auto& manualRanges = m_pipeline.GetRenderer().GetManualRanges();
    auto& fusion = m_pipeline.GetFusionRanges();
    // Ranges are kept per unit slot. Only those missing for the current unit are set up, so
    // settings that already have a range keep it.
    const bool segmentationLacks = !segmentation.HasRange(slot);
    const bool levelLacks = manual && !manualRanges.HasRange(slot);
    const bool fusionLacks = !fusion.HasRange(slot);
    if (segmentationLacks || levelLacks || fusionLacks) {
      double min = 0.0;
      double max = 0.0;
      const bool haveRange = ir::GetValueImageRange(m_pipeline.GetFrameBuffers(), min, max);
      // The range known from the source is tried first; failing that, the range is placed relative
      // to the smallest and largest value measured in this frame. If neither is available, it
      // stays unset.
      const auto setUp = [&](reduce::SUnitRanges& ranges) {
        if (!ir::SetFromSourceRange(ranges, m_pipeline.GetFilterChain(), m_pipeline.GetFrameBuffers(), slot) &&
            haveRange)
          ir::ApplyRelativePositions(ranges, slot, min, max);
      };
      if (segmentationLacks)
        setUp(segmentation);
      if (levelLacks)
        setUp(manualRanges);
      if (fusionLacks)
        setUp(fusion);
      // Remembers that the level was set up here, so that it is sent below as an initial value
      // rather than as an update.
      initLevel = levelLacks;
    }
  }

  // The picture's buffer first, so that the picture may be composed beside
  // the ROI statistics where it does not depend on them.
  TypedImageView target;
  // For a kept picture the test stops before a buffer is acquired, so m_renderedImage is untouched
  // and nothing is sent as rendered.
  const bool haveTarget = picture == EFramePicture::Made && AcquireRenderTarget(m_renderedImage, target);
  m_pipeline.ApplySegmentation();
  // Runs even with an empty target, because the values, ranges and statistics sent below are still
  // needed.
  m_pipeline.MeasureRenderAndCompose(0, target);

  if (m_wantVisible) {
    CopyVisibleImage(m_visibleImage);
    if (m_report != nullptr)
      m_report->VisibleImage(m_visibleImage);
    else
      Q_EMIT visibleImage(m_visibleImage);
  }
  if (m_wantIR) {
    RenderIrImage(m_irImage);
    if (m_report != nullptr)
      m_report->IrImage(m_irImage);
    else
      Q_EMIT irImage(m_irImage);
  }
  // The pair is passed on only when both pictures were made in this pass. It goes straight to the
  // registered function and never into a report, so it cannot be held back until a later tick.
  if (m_wantVisible && m_wantIR)
    NotifyImagePair(m_irImage, m_visibleImage);

  UpdatePlots();
  double min = 0.0;
  double max = 0.0;
  if (m_pipeline.GetImageRange(min, max)) {
    if (m_report != nullptr)
      m_report->ImageRange(min, max);
    else
      Q_EMIT imageRangeUpdated(min, max);
  }
  EmitAllRoiStats();
  // A picture that could not be composed (the document is ending) is not
  // shown: its buffer may hold an older frame or nothing at all.
  if (haveTarget) {
    if (m_report != nullptr)
      m_report->RenderedImage(m_renderedImage);
    else
      Q_EMIT renderedImage(m_renderedImage);
  }

  EmitObjectParameters();

  m_pipeline.GetLevelAndSpan(min, max);
  if (m_report != nullptr)
    m_report->LevelAndSpan(initLevel, min, max);
  else if (initLevel)
    Q_EMIT initLevelAndSpan(min, max);
  else
    Q_EMIT levelAndSpanUpdated(min, max);

  EmitFrameInfo();
  UpdateCursorValue();
  EmitScale();

  AnnounceFilterStatus();

  // These signals are emitted directly, as ProcessFrame keeps the first frame out of reports.
  if (m_firstFrame) {
    bool enabled = false;
    m_pipeline.GetSegmentation(enabled, min, max);
    Q_EMIT initSegmentation(enabled, min, max);
    m_pipeline.GetFusionLevelAndSpan(min, max);
    Q_EMIT quvoFusionLevelAndSpanUpdated(min, max);
    if (m_imageViewPending) {
      Q_EMIT initImageViewSettings(m_imageView.zoom, m_imageView.pan, m_imageView.hflip, m_imageView.vflip,
                                   m_imageView.angle);
      m_imageViewPending = false;
    }
    m_firstFrame = false;
    AdoptSettingsOfFirstFrame();
  }

  if (tick) {
    if (m_report != nullptr)
      m_report->Tick(m_tickCounter);
    else
      Q_EMIT tickChanged(qulonglong(m_tickCounter));
    // Raised after sending, so the first tick of a counter at 0 is announced as 0.
    ++m_tickCounter;
  }
}

// The order matters: measuring and rendering work on the result of the segmentation, and the ROI
// statistics follow last. No picture is composed; a caller such as RefreshAfterFilterChange does
// that next.
void DocumentModelWorker::RunStagesFromSegmentation()
{
  m_pipeline.ApplySegmentation();
  m_pipeline.MeasureAndRender();
  m_pipeline.UpdateAllRoiStatistics(0);
}

void DocumentModelWorker::EmitObjectParameters()
{
  // The parameters are copied under the lock and emitted after it is released. A directly
  // connected slot that needs the lock exclusively would otherwise wait on its own thread.
  std::optional<reduce::CObjectParametersReduceObject> parameters;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    if (const auto stored = m_pipeline.GetReduceObjects().GetObjectParameters(false))
      parameters = *stored;
  }
  if (parameters) {
    if (m_report != nullptr)
      m_report->ObjectParameters(*parameters);
    else
      Q_EMIT updateImageObjectParameters(*parameters);
  }
}

// ---- Pictures ----

bool DocumentModelWorker::AcquireRenderTarget(QImage& out, TypedImageView& view)
{
  // Returns true if there is memory to compose into, or if the composed size is empty and there is
  // nothing to compose. False means that out must not be shown.
  const CSize size = m_pipeline.GetComposedImageSize();
  const uint64_t w = size.cx > 0 ? uint64_t(size.cx) : 0;
  const uint64_t h = size.cy > 0 ? uint64_t(size.cy) : 0;
  view = TypedImageView{};
  if (w != 0 && h != 0) {
    ir::CImageBufferPool::EAcquire result = ir::CImageBufferPool::EAcquire::Ok;
    // The wait is bounded, and result tells a timeout, which gets an image of its own, from an
    // abort, which gives no picture.
    ir::SPooledImage* buffer = m_renderedPool->Acquire(std::chrono::milliseconds(m_poolWait.load()), &result);
    if (buffer != nullptr) {
      if (buffer->view.width != w || buffer->view.height != h || buffer->view.type != EElementType::RGB24 ||
          buffer->view.data == nullptr) {
        if (!ir::ReallocateImageView(buffer->view, EElementType::RGB24, w, h, -1)) {
          // A buffer that cannot be resized goes back at once; kept here, it would be lost to the
          // pool.
          ReturnImageBuffer(buffer);
          buffer = nullptr;
        }
      }
    }
    if (buffer != nullptr) {
      // The view and the image refer to the same pixels: the pipeline composes through the view
      // and the views see it in out. If wrapping fails, the view is emptied so that nothing is
      // written into a buffer without an image.
      view = buffer->view;
      out = ir::CImageBufferPool::Wrap(buffer, QImage::Format_RGB888);
      if (out.isNull())
        view = TypedImageView{};
    } else if (result == ir::CImageBufferPool::EAcquire::TimedOut) {
      // The views have held every buffer too long: this frame gets an image
      // of its own rather than stopping the worker for good.
      QImage own(int(w), int(h), QImage::Format_RGB888);
      m_picturesOutsidePools.fetch_add(1, std::memory_order_relaxed);
      if (!own.isNull()) {
        // bits() is taken before out shares the image, since on a shared image it would detach and
        // the view would point at other pixels. The stride comes from Qt, which pads rows to four
        // bytes: 5 pixels need 15 bytes but take 16.
        view = TypedImageView{EElementType::RGB24, own.bits(), w, h, 1, uint64_t(own.bytesPerLine()),
                              uint64_t(own.sizeInBytes())};
        out = own;
      }
    } else {
      // The pools were aborted: the document is ending.
      out = QImage();
      return false;
    }
  } else {
    out = QImage(int(w), int(h), QImage::Format_RGB888);
  }
  // Both sizes travel in one value, so a reader cannot pair the width of one picture with the
  // height of another: 640 by 480 is stored as 640 in the upper 32 bits and 480 in the lower.
  m_publishedImageSize.store((w << 32) | h);
  const QSize frameSize(int(m_pipeline.GetWidth()), int(m_pipeline.GetHeight()));
  if (frameSize != m_lastFrameSize) {
    m_lastFrameSize = frameSize;
    m_publishedFrameSize.store((uint64_t(frameSize.width()) << 32) | uint64_t(frameSize.height()));
    if (m_report != nullptr)
      m_report->ImageSize(frameSize.width(), frameSize.height());
    else
      Q_EMIT imageSizeChanged(frameSize.width(), frameSize.height());
  }
  return view.data != nullptr || w == 0 || h == 0;
}

void DocumentModelWorker::RenderIrImage(QImage& out)
{
  const TypedImageView indexes = m_pipeline.GetPaletteIndexImage();
  // Each failure in this method leaves an empty image rather than the previous one, so an old
  // infrared picture is not shown for a new frame.
  if (indexes.data == nullptr || indexes.width == 0 || indexes.height == 0 || indexes.planes == 0) {
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  ir::SPooledImage* buffer = m_irPool->Acquire(std::chrono::milliseconds(m_poolWait.load()));
  if (buffer == nullptr) {
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  if (!ir::ReallocateImageView(buffer->view, EElementType::RGB24, indexes.width, indexes.height, -1) ||
      buffer->view.data == nullptr) {
    ReturnImageBuffer(buffer);
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  reduce::SRenderColors colours{};
  m_pipeline.GetPalette().GetRenderColors(colours);
  // A stride of 0 is taken as tightly packed rows, one byte per index, so the width stands in for
  // it.
  ir::MapPaletteIndexes(static_cast<const uint8_t*>(indexes.data), indexes.stride != 0 ? indexes.stride : indexes.width,
                        indexes.width, indexes.height, colours.table.data(), static_cast<uint8_t*>(buffer->view.data),
                        buffer->view.stride);
  out = ir::CImageBufferPool::Wrap(buffer, QImage::Format_RGB888);
}

void DocumentModelWorker::CopyVisibleImage(QImage& out)
{
  const TypedImageView source = m_pipeline.GetVisibleImageView();
  // Only the two types that have a matching QImage format pass. The size test covers whole rows
  // with their padding, because the copy below takes them all.
  if (source.data == nullptr || source.width == 0 || source.height == 0 || source.planes == 0 ||
      (source.type != EElementType::RGB24 && source.type != EElementType::UInt8) ||
      source.byteSize < source.stride * source.height) {
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  ir::SPooledImage* buffer = m_visiblePool->Acquire(std::chrono::milliseconds(m_poolWait.load()));
  if (buffer == nullptr) {
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  // The buffer is given the source's own stride, so a single memcpy keeps every row in place. With
  // a different stride the rows would slide against each other.
  if (!ir::ReallocateImageView(buffer->view, source.type, source.width, source.height, int64_t(source.stride)) ||
      buffer->view.data == nullptr) {
    ReturnImageBuffer(buffer);
    out = QImage(0, 0, QImage::Format_RGB888);
    return;
  }
  std::memcpy(buffer->view.data, source.data, source.stride * source.height);
  out = ir::CImageBufferPool::Wrap(buffer, source.type == EElementType::RGB24 ? QImage::Format_RGB888
                                                                              : QImage::Format_Grayscale8);
}

void DocumentModelWorker::NotifyImagePair(const QImage& ir, const QImage& visible)
{
  // The QImage copies are cheap: they share their pixels until one side writes.
  if (m_imagePair.call != nullptr)
    m_imagePair.call(m_imagePair.userData, QImage(ir), QImage(visible));
}

void DocumentModelWorker::UpdateAlignmentPreview()
{
  if (m_wantIR && m_wantVisible)
    NotifyImagePair(m_irImage, m_visibleImage);
}

void DocumentModelWorker::DoSetWant(bool visible, bool want)
{
  bool& wish = visible ? m_wantVisible : m_wantIR;
  if (wish == want)
    return;
  // The wish is set first, then a picture switched on is made from the frame already loaded, so
  // the view need not wait for the next one. Switching off sends nothing.
  wish = want;
  if (want) {
    if (visible) {
      CopyVisibleImage(m_visibleImage);
      Q_EMIT visibleImage(m_visibleImage);
    } else {
      RenderIrImage(m_irImage);
      Q_EMIT irImage(m_irImage);
    }
  }
  if (m_wantIR && m_wantVisible)
    NotifyImagePair(m_irImage, m_visibleImage);
}

void DocumentModelWorker::RenderAndEmit()
{
  // The cache is dropped first so that composing again cannot reuse the visible picture prepared
  // earlier.
  m_pipeline.GetCompositor().InvalidateVisibleCache();
  RecomposeAndEmit();
}

void DocumentModelWorker::DoGrabImage()
{
  const TypedImageView view = m_pipeline.GetValueImageView();
  const uint64_t size = GetElementSize(view.type);
  const uint64_t w = m_pipeline.GetWidth();
  const uint64_t h = m_pipeline.GetHeight();
  GrabbedImage grabbed;
  grabbed.width = uint32_t(w);
  grabbed.height = uint32_t(h);
  grabbed.elementType = int32_t(view.type);
  const uint64_t bytes = size * w * h;
  // The pixels are taken only from tightly packed rows, because no stride is filled in for the
  // receiver. A UInt16 image of 640 by 480 needs a stride of 1280 and gives 614400 bytes.
  // QByteArray copies them, so the next frame may overwrite the source.
  if (view.data != nullptr && bytes != 0 && bytes <= view.byteSize && view.stride == w * size)
    grabbed.pixels = QByteArray(static_cast<const char*>(view.data), qsizetype(bytes));
  // Emitted even if no pixels could be taken: the receiver then gets the size and type with an
  // empty array.
  Q_EMIT imageGrabbed(grabbed);
}
