// The frame-information and source-information lists and the time-zone
// handling of what the worker shows and what the user enters.

#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/FrameInfoCap.h"
#include "qorir/worker/WorkerText.h"

#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "qorir/document/FrameTimeText.h"

#include <atomic>
#include <cmath>

using namespace qor;

namespace {

// The size is passed along with the data, so a text with an embedded null byte is converted whole.
QString FromUtf8(const std::string& text)
{
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Degrees as sign, whole degrees, minutes and seconds with two decimals.
QString FormatCoordinate(double degrees, char reference, char negativeReference)
{
  // A positive value is negated when the reference letter is the negative one, in either case. A
  // value that is already negative stays as it is, so a signed coordinate with a matching letter
  // is not flipped back. For example 33.5125 with 'S' becomes -33.5125 and is shown as -33° 30'
  // 45.00".
  double c = degrees;
  if (c > 0 && (reference == negativeReference || reference == char(negativeReference + ('a' - 'A'))))
    c = -c;
  // The split works on the absolute value, because floor on a negative number would round away
  // from zero: -33.5 would give -34 whole degrees.
  const double a = std::fabs(c);
  const double whole = std::floor(a);
  const double minutesAll = (a - whole) * 60.0;
  const double minutes = std::floor(minutesAll);
  const double seconds = (minutesAll - minutes) * 60.0;
  return QStringLiteral("%1%2° %3' %4")
             .arg(c < 0 ? QStringLiteral("-") : QStringLiteral("+"))
             .arg(qlonglong(whole))
             .arg(qlonglong(minutes))
             .arg(seconds, 0, 'f', 2) +
         QLatin1Char('"');
}

// The frame's own preset field; the pipeline's preset when it does not read.
uint8_t PresetOf(const reduce::CFrameInfoReduceObject& info, uint8_t fallback)
{
  // Field 2 is read as a decimal number. The range is checked before the cast, since 256 would
  // otherwise wrap to preset 0.
  bool ok = false;
  const int value = QString::fromStdString(info.GetField(2).value).toInt(&ok);
  return ok && value >= 0 && value <= 255 ? uint8_t(value) : fallback;
}

// Microseconds since 0001-01-01 00:00 of the proleptic Gregorian calendar,
// from the fields themselves: years outside the file-time range count too.
int64_t CalendarMicroseconds(const CDateTime& t)
{
  // y counts the completed years, so its leap days are y/4 - y/100 + y/400. For 2001-01-01, y is
  // 2000 and the days are 730000 + 500 - 20 + 5 = 730485. The year must be at least 1, which
  // TimeBetween checks before it calls.
  const int64_t y = int64_t(t.GetYear()) - 1;
  const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + int64_t(t.GetDayOfYear()) - 1;
  const int64_t seconds = ((days * 24 + t.GetHour()) * 60 + t.GetMinute()) * 60 + t.GetSecond();
  return (seconds * 1000 + t.GetMillisecond()) * 1000 + t.GetMicrosecond();
}

} // namespace

// Yields zero when either time is invalid or cannot be placed on the calendar, and a negative
// duration when last lies before first. Two IRIG times without a year are subtracted directly, as
// the calendar count needs a year.
CDuration DocumentModelWorker::TimeBetween(CDateTime first, CDateTime last)
{
  if (!first.IsValid() || !last.IsValid())
    return CDuration(0);
  if (first.GetType() == CDateTime::IrigNoYear && last.GetType() == CDateTime::IrigNoYear)
    return last - first;
  // Local times are compared in UTC (by their own offset when they carry
  // one), so that a change of the zone's offset between the two counts; a
  // time of unknown zone is taken as it reads.
  const auto utc = [](CDateTime t, int64_t& microseconds) {
    // The offset is in minutes and is subtracted from the calendar count, one minute being
    // 60000000 microseconds. For example 02:30 at +120 is 00:30 UTC and 02:30 at +60 is 01:30 UTC,
    // so the two lie one hour apart although the clocks read the same.
    int64_t offset = 0;
    if (t.GetTimeZone() == CDateTime::Local) {
      if (t.GetUtcOffset().has_value())
        offset = int64_t(*t.GetUtcOffset()) * 60000000;
      else
        t = t.ToUtc();
    }
    // Checked after the conversion, so that a result of ToUtc that is invalid or before year 1 is
    // refused too.
    if (!t.IsValid() || t.GetYear() < 1)
      return false;
    microseconds = CalendarMicroseconds(t) - offset;
    return true;
  };
  int64_t a = 0;
  int64_t b = 0;
  if (!utc(first, a) || !utc(last, b))
    return CDuration(0);
  return CDuration(b - a);
}

// frameCount must be at least 1: with 0 the unsigned index of the last frame would wrap to
// 4294967295. The times are kept without display conversion; DoSetTimezoneHandling applies
// ToDisplayTime only when it emits them.
void DocumentModelWorker::UpdateFileTimes(uint32_t frameCount)
{
  m_firstTime = FrameTime(0);
  m_lastTime = FrameTime(frameCount - 1);
  m_duration = TimeBetween(m_firstTime, m_lastTime);
}

// Works in two steps. A time of unknown zone is first labelled with the zone it is to be taken as,
// which leaves its reading alone, and then converted if the display zone differs. Unknown 12:00
// treated as UTC and displayed as Local thus becomes 12:00 UTC and then the local equivalent. If
// unknown times are not assigned a zone, the time passes through unchanged.
CDateTime DocumentModelWorker::ToDisplayTime(CDateTime t) const
{
  if (t.GetTimeZone() == CDateTime::Unknown) {
    if (m_treatUnknownAs == CDateTime::Utc) {
      t.SetTimeZone(CDateTime::Utc);
    } else if (m_treatUnknownAs == CDateTime::Local) {
      t.SetTimeZone(CDateTime::Local);
      // The offset goes with the Local label because EmitSourceInfo prints a zone for a local time
      // only when it carries one.
      t.SetUtcOffset(GetUtcOffsetMinutes());
    }
  }
  if (m_displayZone == CDateTime::Utc && t.GetTimeZone() == CDateTime::Local)
    t = t.ToUtc();
  else if (m_displayZone == CDateTime::Local && t.GetTimeZone() == CDateTime::Utc)
    t = t.ToLocal();
  return t;
}

// The way back from ToDisplayTime, for a time that reads in the display zone. It relies on the
// recording zone and offset that EmitFrameInfo took from the last frame it handled, so those must
// be current.
CDateTime DocumentModelWorker::ConvertDisplayTimeToRecordingTime(CDateTime t) const
{
  switch (m_recordingZone) {
  case CDateTime::Utc:
    if (m_displayZone == CDateTime::Local)
      t = t.ToUtc();
    break;
  case CDateTime::Local:
    if (m_displayZone == CDateTime::Utc)
      t = t.ToLocal();
    break;
  // A recording of unknown zone was shown as if in m_treatUnknownAs, so the time is converted back
  // to that zone. Where the two zones agree, or either is left unknown, the reading stays.
  default:
    if (m_treatUnknownAs == CDateTime::Utc && m_displayZone == CDateTime::Local)
      t = t.ToUtc();
    else if (m_treatUnknownAs == CDateTime::Local && m_displayZone == CDateTime::Utc)
      t = t.ToLocal();
    break;
  }
  // The label is put on last, after the conversions, which depend on the zone the time had before.
  // For an unknown recording it turns the converted time back into one of unknown zone.
  t.SetTimeZone(m_recordingZone);
  t.SetUtcOffset(m_recordingZoneOffset);
  return t;
}

void DocumentModelWorker::EmitFrameInfo()
{
  // The rows are kept with the texts they were made from: a field whose
  // texts did not change keeps its row, and a frame whose fields all kept
  // theirs hands on the same list again, without making a text.
  std::shared_ptr<reduce::CFrameInfoReduceObject> current;
  // Counts over all streams and serves as the row index, so the fields of stream 1 follow directly
  // after those of stream 0. At the end it is the length both lists are cut to.
  int fields = 0;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    auto& set = m_pipeline.GetReduceObjects();
    const uint16_t streams = set.GetStreamCount();
    const uint8_t preset = m_pipeline.GetCurrentPreset();
    current = set.GetFrameInfoForStream(0, preset, false);
    for (uint16_t i = 0; i < streams; ++i) {
      // The current preset applies to stream 0 only; the other streams are asked for preset 0.
      const auto info = set.GetFrameInfoForStream(i, i == 0 ? preset : 0, false);
      if (!info)
        continue;
      const uint32_t count = info->GetFieldCount();
      for (uint32_t j = 0; j < count; ++j, ++fields) {
        // A copy, since the value may be replaced below and update moves the texts out of it.
        reduce::SFrameFieldInfo field = info->GetField(int32_t(j));
        // The first field shows the frame's time in the chosen zones instead of its own text, so a
        // change of the zone settings can renew this row on an unchanged frame.
        if (j == 0)
          field.value = ir::FormatFrameTime(info->time, m_treatUnknownAs, m_displayZone);
        const auto row = std::size_t(fields);
        const bool known = row < m_frameInfoSources.size() && row < std::size_t(m_frameInfoRows.size());
        if (!known) {
          m_frameInfoSources.resize(row + 1);
          m_frameInfoRows.resize(qsizetype(row + 1));
        }
        // Taken only after the resize above, which may move the elements and would leave an
        // earlier reference dangling.
        SFrameInfoSource& source = m_frameInfoSources[row];
        // The shown name depends on the stream and on the number of streams. When a second stream
        // appears, a name such as "Gain" must become "S0.Gain" although the field's own text is
        // the same.
        const bool placeChanged = !known || source.stream != i || source.streams != streams;
        // Only the texts that changed are made again (a frame's time, as a
        // rule); the row list is written in place when no one holds it.
        const auto update = [&](std::string& kept, std::string& now, QString FrameInfoItem::*text, bool isName) {
          if (!placeChanged && kept == now)
            return;
          // The text is kept without the stream prefix, so that the next frame's plain text can be
          // compared with it.
          kept = std::move(now);
          QString shown = isName && streams > 1 ? QStringLiteral("S%1.%2").arg(i).arg(FromUtf8(kept)) : FromUtf8(kept);
          m_frameInfoRows[qsizetype(row)].*text = std::move(shown);
        };
        update(source.name, field.name, &FrameInfoItem::name, true);
        update(source.value, field.value, &FrameInfoItem::value, false);
        update(source.type, field.type, &FrameInfoItem::type, false);
        update(source.unit, field.unit, &FrameInfoItem::unit, false);
        source.stream = i;
        source.streams = streams;
      }
    }
  }
  // Cut only when there are surplus rows, because resizing a list that a receiver still shares
  // would copy it.
  if (m_frameInfoRows.size() > fields)
    m_frameInfoRows.resize(fields);
  m_frameInfoSources.resize(std::size_t(fields));
  // Without frame information for stream 0 nothing is handed on, and the recording zone and
  // current time keep their last values.
  if (!current)
    return;
  // Logged once for each number of fields left out, not on every frame.
  static std::atomic<int> lastLeftOut{0};
  // The exchange runs only when fields are left out, so counts of 3, 0, 3 log once while 3, 4, 3
  // log three times. The static is shared by all workers in the process.
  const int leftOut = std::max(0, fields - ir::kMaxFrameInfoRows);
  if (leftOut > 0 && lastLeftOut.exchange(leftOut) != leftOut)
    qWarning("The recording's frames carry %d information fields; the first %d are shown, %d only to the "
             "functions.",
             ir::kMaxFrameInfoRows + leftOut, ir::kMaxFrameInfoRows, leftOut);
  const CDateTime stored = current->time;
  // Taken from the stored time, before the display conversion, for
  // ConvertDisplayTimeToRecordingTime to return to.
  m_recordingZone = stored.GetTimeZone();
  m_recordingZoneOffset = stored.GetUtcOffset();
  const CDateTime shown = ToDisplayTime(stored);
  // An invalid time is handed on as the largest 64-bit value.
  const uint64_t timestamp = shown.IsValid() ? uint64_t(shown.ToFileTime()) : uint64_t(-1);
  const uint64_t frameNumber = m_pipeline.GetCurrentFrameIndex();
  const uint8_t preset = PresetOf(*current, m_pipeline.GetCurrentPreset());
  m_currentTime = shown;
  // With a report set, the same values go into it and the signals are not emitted.
  if (m_report != nullptr) {
    ir::SReportFrameInfo& info = m_report->FrameInfo();
    info.rows = m_frameInfoRows;
    info.frameNumber = frameNumber;
    info.timestamp = timestamp;
    info.preset = preset;
    m_report->FrameTime(m_currentTime);
    return;
  }
  Q_EMIT updateFrameInfo(m_frameInfoRows, frameNumber, timestamp, preset);
  Q_EMIT frameTimeChanged(m_currentTime);
}

// The list is built anew on each call and emitted after the lock is released. Without source
// information it holds just the type row.
void DocumentModelWorker::EmitSourceInfo()
{
  QList<StringPair> rows;
  rows.append(StringPair(SWorkerText::tr("Type"), SWorkerText::tr("File Playback")));
  {
    std::shared_lock lock(m_reduceObjectsLock);
    auto& set = m_pipeline.GetReduceObjects();
    const auto source = reduce::FindSourceInfo(set, 0);
    const auto fov = set.FindTyped<reduce::CFOVReduceObject>(0, std::nullopt);
    if (source) {
      if (source->timeValid) {
        const CDateTime t = ToDisplayTime(source->startTime);
        rows.append(StringPair(SWorkerText::tr("Date"), FromUtf8(t.Format("%n/%D/%Y"))));
        // UTC is named in the text, a local time shows its offset if it has one, and other times
        // appear without a zone.
        const char* format = t.GetTimeZone() == CDateTime::Utc ? "%i:%M:%S %p UTC"
                             : (t.GetTimeZone() == CDateTime::Local && t.GetUtcOffset().has_value())
                                 ? "%i:%M:%S %p %(z:)"
                                 : "%i:%M:%S %p";
        rows.append(StringPair(SWorkerText::tr("Time"), FromUtf8(t.Format(format))));
      }
      rows.append(
          StringPair(SWorkerText::tr("Image Size"), QStringLiteral("%1x%2").arg(source->width).arg(source->height)));
      if (source->gps.IsValid()) {
        rows.append(StringPair(SWorkerText::tr("Latitude"),
                               FormatCoordinate(source->gps.GetLatitude(), source->gps.GetLatitudeRef(), 'S')));
        rows.append(StringPair(SWorkerText::tr("Longitude"),
                               FormatCoordinate(source->gps.GetLongitude(), source->gps.GetLongitudeRef(), 'W')));
      }
      if (source->cameraName != source->cameraModel)
        rows.append(StringPair(SWorkerText::tr("Camera Type"), FromUtf8(source->cameraName)));
      if (!source->cameraModel.empty())
        rows.append(StringPair(SWorkerText::tr("Camera Model"), FromUtf8(source->cameraModel)));
      if (!source->cameraSerial.empty())
        rows.append(StringPair(SWorkerText::tr("Camera Serial"), FromUtf8(source->cameraSerial)));
      if (!source->lensName.empty())
        rows.append(StringPair(SWorkerText::tr("Lens Name"), FromUtf8(source->lensName)));
      // A lens filter is called that only when there is another filter to tell it from; alone it
      // appears as plain "Filter Name".
      const bool hasFilter = !source->filterName.empty();
      const bool hasLensFilter = !source->lensFilterName.empty();
      if (hasFilter && hasLensFilter) {
        rows.append(StringPair(SWorkerText::tr("Lens Filter Name"), FromUtf8(source->lensFilterName)));
        rows.append(StringPair(SWorkerText::tr("Filter Name"), FromUtf8(source->filterName)));
      } else if (hasFilter) {
        rows.append(StringPair(SWorkerText::tr("Filter Name"), FromUtf8(source->filterName)));
      } else if (hasLensFilter) {
        rows.append(StringPair(SWorkerText::tr("Filter Name"), FromUtf8(source->lensFilterName)));
      }
      if (fov && fov->valid) {
        // Values closer than 1e-6 share one row, as the difference is far below the four decimals
        // printed.
        if (std::fabs(fov->ihfov - fov->ivfov) < 1e-6) {
          rows.append(StringPair(SWorkerText::tr("IFOV"), QString::number(fov->ihfov, 'f', 4)));
        } else {
          rows.append(StringPair(SWorkerText::tr("IHFOV"), QString::number(fov->ihfov, 'f', 4)));
          rows.append(StringPair(SWorkerText::tr("IVFOV"), QString::number(fov->ivfov, 'f', 4)));
        }
      }
      for (uint32_t i = 0; i < reduce::CSourceInfoReduceObject::PresetCount; ++i) {
        const auto& preset = source->presets[i];
        if (!preset.enabled)
          continue;
        // The number heads the rows of its preset, counted from 0; without split streams the rows
        // of the enabled presets follow one another unnumbered.
        if (source->splitStream)
          rows.append(StringPair(SWorkerText::tr("Preset"), QString::number(i)));
        if (preset.frameRateValid)
          rows.append(StringPair(SWorkerText::tr("Frame Rate"),
                                 QStringLiteral("%1 Hz").arg(double(preset.frameRate), 0, 'f', 1)));
        if (preset.integrationTimeValid)
          rows.append(StringPair(SWorkerText::tr("Integration Time"),
                                 QStringLiteral("%1 ms").arg(preset.integrationTime, 0, 'f', 4)));
        // The limits are held in kelvin and shown in degrees Celsius: 300 gives 26.85.
        if (preset.rangeValid)
          rows.append(StringPair(SWorkerText::tr("Range"), QStringLiteral("%1 - %2 C")
                                                         .arg(QString::number(preset.rangeMin - 273.15, 'g', -1))
                                                         .arg(QString::number(preset.rangeMax - 273.15, 'g', -1))));
      }
    }
  }
  Q_EMIT updateSourceInfo(rows);
}

// The zones must be stored before the lists are emitted, because both pass their times through
// ToDisplayTime. The lists go out even when no recording is open; the file and play-bound times
// need at least one frame.
void DocumentModelWorker::DoSetTimezoneHandling(CDateTime::ETimeZoneType treatUnknownAs,
                                                CDateTime::ETimeZoneType displayZone)
{
  m_pipeline.GetSource().SetTimezoneHandling(treatUnknownAs, displayZone);
  m_treatUnknownAs = treatUnknownAs;
  m_displayZone = displayZone;
  EmitSourceInfo();
  EmitFrameInfo();
  const uint32_t count = m_pipeline.IsOpen() ? m_pipeline.GetFrameCount() : 0;
  if (count == 0)
    return;
  UpdateFileTimes(count);
  // Start and end are kept as stored, like the first and last times, and converted only for the
  // signal, so a later zone change starts from unconverted values.
  m_startTime = FrameTime(m_lowerBound);
  m_endTime = FrameTime(m_upperBound);
  Q_EMIT fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(ToDisplayTime(m_firstTime), ToDisplayTime(m_lastTime),
                                                        m_duration, ToDisplayTime(m_startTime),
                                                        ToDisplayTime(m_endTime));
}
