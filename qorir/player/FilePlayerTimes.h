#pragma once

// The time side of the file player: the time of the current frame, the times
// of the play range, the first and last time and the duration of the
// recording, and the texts the views show and edit for them (absolute, or
// relative to the first frame; with or without microseconds and year), with
// their input masks, the descriptions of time problems and of the time-zone
// handling.
//
// Times arrive from the document's worker already in the display zone. The
// object keeps a copy of them; edits are read back into times and handed to
// the player's request poster (IPlayerTimeRequests), which posts them to the
// worker. Slots named ...Worker take the worker's reports and never post.
//
// The text helpers are static, so that the player model and the fuzz target
// use the same code as the properties.

// moc reads no further than the names: the core's headers use C++20
// library parts its parser does not know.
#ifndef Q_MOC_RUN
#include "core/base/DateTime.h"
#endif
#include "qorir/worker/CoreMetaTypes.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace qor::ir {

// Where the time object's edits go: the file player posts them to its worker
// (the bounds with its loop flag).
class IPlayerTimeRequests
{
public:
  virtual ~IPlayerTimeRequests() = default;
  virtual void PostJumpToTime(const CDateTime& time) = 0;
  // start is never later than end.
  virtual void PostSetBoundsByTime(const CDateTime& start, const CDateTime& end) = 0;
};

class FilePlayerTimes : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::CDateTime frameTime READ frameTime WRITE setFrameTime NOTIFY frameTimeChanged)
  Q_PROPERTY(qor::CDateTime boundStartTime READ boundStartTime WRITE setBoundStartTime NOTIFY boundStartTimeChanged)
  Q_PROPERTY(qor::CDateTime boundEndTime READ boundEndTime WRITE setBoundEndTime NOTIFY boundEndTimeChanged)
  Q_PROPERTY(qor::CDateTime fileFirstTime READ fileFirstTime NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(qor::CDateTime fileLastTime READ fileLastTime NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString frameAbsTimeEditString READ frameAbsTimeEditString WRITE setFrameAbsTimeEditString NOTIFY
                 frameTimeChanged)
  Q_PROPERTY(QString boundStartAbsTimeEditString READ boundStartAbsTimeEditString WRITE setBoundStartAbsTimeEditString
                 NOTIFY boundStartTimeChanged)
  Q_PROPERTY(QString boundEndAbsTimeEditString READ boundEndAbsTimeEditString WRITE setBoundEndAbsTimeEditString NOTIFY
                 boundEndTimeChanged)
  Q_PROPERTY(QString frameRelTimeEditString READ frameRelTimeEditString WRITE setFrameRelTimeEditString NOTIFY
                 frameTimeChanged)
  Q_PROPERTY(QString boundStartRelTimeEditString READ boundStartRelTimeEditString WRITE setBoundStartRelTimeEditString
                 NOTIFY boundStartTimeChanged)
  Q_PROPERTY(QString boundEndRelTimeEditString READ boundEndRelTimeEditString WRITE setBoundEndRelTimeEditString NOTIFY
                 boundEndTimeChanged)
  Q_PROPERTY(QString frameAbsTimeDisplayString READ frameAbsTimeDisplayString NOTIFY frameTimeChanged)
  Q_PROPERTY(QString boundStartAbsTimeDisplayString READ boundStartAbsTimeDisplayString NOTIFY boundStartTimeChanged)
  Q_PROPERTY(QString boundEndAbsTimeDisplayString READ boundEndAbsTimeDisplayString NOTIFY boundEndTimeChanged)
  Q_PROPERTY(QString frameRelTimeDisplayString READ frameRelTimeDisplayString NOTIFY frameTimeChanged)
  Q_PROPERTY(QString boundStartRelTimeDisplayString READ boundStartRelTimeDisplayString NOTIFY boundStartTimeChanged)
  Q_PROPERTY(QString boundEndRelTimeDisplayString READ boundEndRelTimeDisplayString NOTIFY boundEndTimeChanged)
  Q_PROPERTY(QString fileFirstTimeString READ fileFirstTimeString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileLastTimeString READ fileLastTimeString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileDurationString READ fileDurationString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileFirstAbsTimeEditString READ fileFirstAbsTimeEditString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileLastAbsTimeEditString READ fileLastAbsTimeEditString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileFirstTimeReadableString READ fileFirstTimeReadableString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileLastTimeReadableString READ fileLastTimeReadableString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString fileDurationReadableString READ fileDurationReadableString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString timeZoneTypeExplanationString READ timeZoneTypeExplanationString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString timeZoneOffsetString READ timeZoneOffsetString NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(bool yearAvailable READ yearAvailable NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(bool yearRolloverExists READ yearRolloverExists NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(bool durationIsLessThanADay READ durationIsLessThanADay NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(bool timeProblemExists READ timeProblemExists NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString timeProblemDescription READ timeProblemDescription NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(ETimeProblem timeProblem READ timeProblem NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString inputMaskForAbsTimeFields READ inputMaskForAbsTimeFields NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(QString inputMaskForRelTimeFields READ inputMaskForRelTimeFields NOTIFY fileTimeInfoChanged)
  Q_PROPERTY(bool showMicrosecondsInTimes READ showMicrosecondsInTimes WRITE setShowMicrosecondsInTimes NOTIFY
                 showMicrosecondsInTimesChanged)

public:
  enum ETimeProblem : int32_t
  {
    None = 0,
    FirstTimeHasYearButLastTimeDoesNot = 1,
    LastTimeHasYearButFirstTimeDoesNot = 2,
    LastTimeEarlierThanFirstTime = 3,
    UnknownTimeProblem = 4,
  };
  Q_ENUM(ETimeProblem)

  // What the first and last time and the duration say about the recording.
  struct SFileTimeFlags
  {
    bool yearAvailable = false;
    bool yearRolloverExists = false;
    bool durationIsLessThanADay = false;
    ETimeProblem timeProblem = None;
  };

  // requests may be null (nothing is posted); it must outlive the object.
  explicit FilePlayerTimes(IPlayerTimeRequests* requests = nullptr, QObject* parent = nullptr);

  // --- Texts, usable without an object ---

  // Whole days of a span as its texts count them: truncated toward zero,
  // clamped to -32767..32767.
  static int32_t WholeDays(CTimeSpan span);
  static SFileTimeFlags DeriveFlags(const CDateTime& first, const CDateTime& last, CTimeSpan duration);
  // [YYYY:]DDD:HH:MM:SS.mmm[uuu]
  static QString AbsoluteText(const CDateTime& time, bool micro, bool year);
  // [DDD:]HH:MM:SS.mmm[uuu]; the parts of a negative span carry their signs.
  static QString DurationText(CTimeSpan span, bool micro, bool days);
  // Every ":" becomes " : ", then every "." becomes " . ".
  static QString MakeReadable(QString text);
  static QString AbsoluteInputMask(bool yearRolloverExists);
  static QString RelativeInputMask(bool durationIsLessThanADay);
  // An absolute edit text read against the reference time: a dated
  // reference lends its year unless the texts show years. Nothing when the
  // text is no time.
  static std::optional<CDateTime> ReadAbsoluteEditText(QStringView text, const CDateTime& reference,
                                                       bool yearRolloverExists);
  // A relative edit text as the first time plus the offset the text gives;
  // nothing when the text is no time or the sum is none.
  static std::optional<CDateTime> ReadRelativeEditText(QStringView text, const CDateTime& first);
  static QString TimeProblemText(int32_t problem);
  static QString TimeZoneOffsetText(const CDateTime& first, std::optional<int32_t> storedBias);
  // original, treatUnknownAs and display are CDateTime::ETimeZoneType codes.
  static QString TimeZoneExplanationText(int32_t original, int32_t treatUnknownAs, int32_t display);

  // --- Properties ---

  const CDateTime& frameTime() const { return m_frameTime; }
  const CDateTime& boundStartTime() const { return m_boundStartTime; }
  const CDateTime& boundEndTime() const { return m_boundEndTime; }
  const CDateTime& fileFirstTime() const { return m_fileFirstTime; }
  const CDateTime& fileLastTime() const { return m_fileLastTime; }
  CTimeSpan fileDuration() const { return m_fileDuration; }
  // A CDateTime::ETimeZoneType code as the recording gave it.
  int32_t originalTimeZone() const { return m_originalTimeZone; }
  std::optional<int32_t> originalTimeZoneBias() const { return m_originalTimeZoneBias; }

  // Posts a jump to the time; the worker's report of the frame it lands on
  // changes the frame time.
  void setFrameTime(const CDateTime& time);
  void setBoundStartTime(const CDateTime& time);
  void setBoundEndTime(const CDateTime& time);

  QString frameAbsTimeEditString() const { return absoluteText(m_frameTime, true); }
  QString boundStartAbsTimeEditString() const { return absoluteText(m_boundStartTime, true); }
  QString boundEndAbsTimeEditString() const { return absoluteText(m_boundEndTime, true); }
  QString frameRelTimeEditString() const { return relativeText(m_frameTime, true); }
  QString boundStartRelTimeEditString() const { return relativeText(m_boundStartTime, true); }
  QString boundEndRelTimeEditString() const { return relativeText(m_boundEndTime, true); }
  // A text that reads as no time posts nothing and announces the old time
  // again, so that the edit field shows it.
  void setFrameAbsTimeEditString(const QString& text);
  void setBoundStartAbsTimeEditString(const QString& text);
  void setBoundEndAbsTimeEditString(const QString& text);
  void setFrameRelTimeEditString(const QString& text);
  void setBoundStartRelTimeEditString(const QString& text);
  void setBoundEndRelTimeEditString(const QString& text);

  QString frameAbsTimeDisplayString() const { return absoluteText(m_frameTime, m_showMicroseconds); }
  QString boundStartAbsTimeDisplayString() const { return absoluteText(m_boundStartTime, m_showMicroseconds); }
  QString boundEndAbsTimeDisplayString() const { return absoluteText(m_boundEndTime, m_showMicroseconds); }
  QString frameRelTimeDisplayString() const { return relativeText(m_frameTime, m_showMicroseconds); }
  QString boundStartRelTimeDisplayString() const { return relativeText(m_boundStartTime, m_showMicroseconds); }
  QString boundEndRelTimeDisplayString() const { return relativeText(m_boundEndTime, m_showMicroseconds); }

  QString fileFirstTimeString() const { return AbsoluteText(m_fileFirstTime, true, false); }
  QString fileLastTimeString() const { return AbsoluteText(m_fileLastTime, true, false); }
  QString fileDurationString() const { return DurationText(m_fileDuration, true, true); }
  // The first and last time in the layout of the absolute edit texts (the
  // year while the recording spans a change of year), for the editors that
  // reset a range end to them.
  QString fileFirstAbsTimeEditString() const { return absoluteText(m_fileFirstTime, true); }
  QString fileLastAbsTimeEditString() const { return absoluteText(m_fileLastTime, true); }
  QString fileFirstTimeReadableString() const;
  QString fileLastTimeReadableString() const;
  QString fileDurationReadableString() const;
  QString timeZoneTypeExplanationString() const;
  QString timeZoneOffsetString() const { return TimeZoneOffsetText(m_fileFirstTime, m_originalTimeZoneBias); }

  bool yearAvailable() const { return m_flags.yearAvailable; }
  bool yearRolloverExists() const { return m_flags.yearRolloverExists; }
  bool durationIsLessThanADay() const { return m_flags.durationIsLessThanADay; }
  bool timeProblemExists() const { return m_flags.timeProblem != None; }
  QString timeProblemDescription() const { return TimeProblemText(m_flags.timeProblem); }
  ETimeProblem timeProblem() const { return m_flags.timeProblem; }
  QString inputMaskForAbsTimeFields() const { return AbsoluteInputMask(m_flags.yearRolloverExists); }
  QString inputMaskForRelTimeFields() const { return RelativeInputMask(m_flags.durationIsLessThanADay); }

  bool showMicrosecondsInTimes() const { return m_showMicroseconds; }
  void setShowMicrosecondsInTimes(bool show);

  // The document's time-zone settings (CDateTime::ETimeZoneType codes), for
  // the explanation text, which a change announces at once; the worker
  // answers it with the file times converted, which announce the rest.
  void setTimeZoneHandling(int32_t treatUnknownAs, int32_t displayZone);

  // Both edit texts read against their bound times, posted as one range;
  // nothing is stored. A text that reads as no time posts nothing and
  // announces both bound times again.
  Q_INVOKABLE void setBoundsStartAndEndAbsTimeEditStrings(const QString& startValue, const QString& endValue);

public Q_SLOTS:
  void frameTimeChangedWorker(const qor::CDateTime& value);
  void initPlayBoundsTimeWorker(const qor::CDateTime& start, const qor::CDateTime& end);
  void initFileTimeInfoWorker(const qor::CDateTime& first, const qor::CDateTime& last, qor::CTimeSpan duration,
                              int32_t originalTimeZone, std::optional<int32_t> originalTimeZoneBias);
  void fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(const qor::CDateTime& first, const qor::CDateTime& last,
                                                      qor::CTimeSpan duration, const qor::CDateTime& start,
                                                      const qor::CDateTime& end);

Q_SIGNALS:
  void frameTimeChanged();
  void boundStartTimeChanged();
  void boundEndTimeChanged();
  void fileTimeInfoChanged();
  void showMicrosecondsInTimesChanged();

private:
  QString absoluteText(const CDateTime& time, bool micro) const;
  QString relativeText(const CDateTime& time, bool micro) const;
  void storeFileTimes(const CDateTime& first, const CDateTime& last, CTimeSpan duration);
  void storeBoundTimes(const CDateTime& start, const CDateTime& end, const CDateTime& fallbackFirst,
                       const CDateTime& fallbackLast);
  void postBounds(CDateTime start, CDateTime end);
  void postJump(const CDateTime& time);

  IPlayerTimeRequests* m_requests;
  CDateTime m_frameTime;
  CDateTime m_boundStartTime;
  CDateTime m_boundEndTime;
  CDateTime m_fileFirstTime;
  CDateTime m_fileLastTime;
  CTimeSpan m_fileDuration;
  int32_t m_originalTimeZone = CDateTime::Unknown;
  std::optional<int32_t> m_originalTimeZoneBias;
  SFileTimeFlags m_flags;
  bool m_showMicroseconds = true;
  int32_t m_treatUnknownAs = CDateTime::Unknown;
  int32_t m_displayZone = CDateTime::Unknown;
};

} // namespace qor::ir
