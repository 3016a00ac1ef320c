/*
 * Keeps one frame's counters, time stamps and their display texts, and signals the changes.
 * setFrameInfo fills the fields from a FrameInfo and reset withdraws them, both mainly through
 * Store, which stays silent when nothing changed. A separate flag tells whether each optional
 * value is present, and has to be consulted because a value can outlast the frame it came from.
 */
#include "qorir/alignment/TimeAlignmentFrameInfoModel.h"

namespace qor::ir {

namespace {

// The field is assigned before the signal goes out, so a directly connected slot already reads the
// new value.
template <class T>
void Store(TimeAlignmentFrameInfoModel* self, T& field, const T& value, void (TimeAlignmentFrameInfoModel::*signal)())
{
  if (field == value)
    return;
  field = value;
  Q_EMIT(self->*signal)();
}

// Ticks since 1601 of 9999-12-31: the last day the calendar text shows.
constexpr int64_t kLastCalendarTick = 2650467743999999999LL;

} // namespace

TimeAlignmentFrameInfoModel::TimeAlignmentFrameInfoModel(QObject* parent) : QObject(parent) {}

QString TimeAlignmentFrameInfoModel::TimeText(const CDateTime& time)
{
  return QString::fromStdString(time.Format("%j:%(irig)"));
}

// Dividing by 10 turns 100-ns ticks into whole microseconds and drops the rest: 25 ticks count as
// 2.
QString TimeAlignmentFrameInfoModel::SpanText(int64_t ticks)
{
  return QString::fromStdString(CTimeSpan(ticks / 10).FormatIrig(true, true));
}

QString TimeAlignmentFrameInfoModel::PcStampText(int64_t ticks)
{
  // Zero, negative and too large stamps have no presentable date and are shown as a plain span.
  if (ticks <= 0 || ticks > kLastCalendarTick)
    return SpanText(ticks);
  return QString::fromStdString(CDateTime::FromFileTime(ticks, CDateTime::Utc).Format("%Y-%m-%d %(irig)"));
}

// Stamps, counters and the camera time text keep their last values; only their flags drop.
void TimeAlignmentFrameInfoModel::reset()
{
  using M = TimeAlignmentFrameInfoModel;
  Store(this, m_hasPCTimestamp, false, &M::hasPCTimestampChanged);
  Store(this, m_hasTLTimestamp, false, &M::hasTLTimestampChanged);
  Store(this, m_hasTLFrameCounter, false, &M::hasTLFrameCounterChanged);
  Store(this, m_hasCameraTime, false, &M::hasCameraTimeChanged);
  Store(this, m_hasCameraFrameCounter, false, &M::hasCameraFrameCounterChanged);
  Store(this, m_frameNumber, quint64(0), &M::frameNumberChanged);
  Store(this, m_timeString, QString(), &M::timeChanged);
}

// Signals go out while the fields are being updated, so a slot may still see later fields from the
// previous frame.
void TimeAlignmentFrameInfoModel::setFrameInfo(const file::FrameInfo& info, quint64 frameNumber)
{
  using M = TimeAlignmentFrameInfoModel;
  Store(this, m_frameNumber, frameNumber, &M::frameNumberChanged);
  Store(this, m_timeString, TimeText(info.time), &M::timeChanged);

  Store(this, m_hasPCTimestamp, info.pcTimestamp.has_value(), &M::hasPCTimestampChanged);
  const quint64 pc = quint64(info.pcTimestamp.value_or(0));
  // The text is rebuilt only when the number changes. A missing stamp counts as 0 here, unlike the
  // transport-layer stamp below, which keeps its old value.
  if (pc != m_pcTimestamp) {
    m_pcTimestamp = pc;
    m_pcTimestampString = PcStampText(int64_t(pc));
    Q_EMIT pcTimestampChanged();
  }

  Store(this, m_hasCameraTime, info.cameraTime.has_value(), &M::hasCameraTimeChanged);
  if (info.cameraTime)
    Store(this, m_cameraTimeString, TimeText(*info.cameraTime), &M::cameraTimeChanged);

  Store(this, m_hasCameraFrameCounter, info.cameraFrameCounter.has_value(), &M::hasCameraFrameCounterChanged);
  Store(this, m_cameraFrameCounter, quint64(info.cameraFrameCounter.value_or(0)), &M::cameraFrameCounterChanged);

  Store(this, m_hasTLFrameCounter, info.tlFrameCounter.has_value(), &M::hasTLFrameCounterChanged);
  Store(this, m_tlFrameCounter, quint64(info.tlFrameCounter.value_or(0)), &M::tlFrameCounterChanged);

  Store(this, m_hasTLTimestamp, info.tlTimestamp.has_value(), &M::hasTLTimestampChanged);
  if (info.tlTimestamp && quint64(*info.tlTimestamp) != m_tlTimestamp) {
    m_tlTimestamp = quint64(*info.tlTimestamp);
    m_tlTimestampString = SpanText(*info.tlTimestamp);
    Q_EMIT tlTimestampChanged();
  }
}

} // namespace qor::ir
