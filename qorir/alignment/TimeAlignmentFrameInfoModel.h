#pragma once

// What the time alignment wizard shows of the frame on show of one of its
// two recordings: the frame's index, time, time stamps and counters, each
// optional value with a flag telling whether the frame carries it. The
// time alignment model owns two and refreshes one with every frame of its
// side that arrives; views reach them only through the model.

// moc reads only names; the core headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "core/file/FrameInfo.h"
#endif

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class TimeAlignmentFrameInfoModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

  Q_PROPERTY(bool hasPCTimestamp READ hasPCTimestamp NOTIFY hasPCTimestampChanged)
  Q_PROPERTY(bool hasTLTimestamp READ hasTLTimestamp NOTIFY hasTLTimestampChanged)
  Q_PROPERTY(bool hasTLFrameCounter READ hasTLFrameCounter NOTIFY hasTLFrameCounterChanged)
  Q_PROPERTY(bool hasCameraTime READ hasCameraTime NOTIFY hasCameraTimeChanged)
  Q_PROPERTY(bool hasCameraFrameCounter READ hasCameraFrameCounter NOTIFY hasCameraFrameCounterChanged)
  Q_PROPERTY(quint64 frameNumber READ frameNumber NOTIFY frameNumberChanged)
  Q_PROPERTY(QString timeString READ timeString NOTIFY timeChanged)
  Q_PROPERTY(quint64 pcTimestamp READ pcTimestamp NOTIFY pcTimestampChanged)
  Q_PROPERTY(QString pcTimestampString READ pcTimestampString NOTIFY pcTimestampChanged)
  Q_PROPERTY(quint64 tlTimestamp READ tlTimestamp NOTIFY tlTimestampChanged)
  Q_PROPERTY(QString tlTimestampString READ tlTimestampString NOTIFY tlTimestampChanged)
  Q_PROPERTY(quint64 tlFrameCounter READ tlFrameCounter NOTIFY tlFrameCounterChanged)
  Q_PROPERTY(QString cameraTimeString READ cameraTimeString NOTIFY cameraTimeChanged)
  Q_PROPERTY(quint64 cameraFrameCounter READ cameraFrameCounter NOTIFY cameraFrameCounterChanged)
  // The two counters in decimal digits: a number in a view is exact only
  // below 2^53, and a counter may run up to 2^64.
  Q_PROPERTY(QString tlFrameCounterString READ tlFrameCounterString NOTIFY tlFrameCounterChanged)
  Q_PROPERTY(QString cameraFrameCounterString READ cameraFrameCounterString NOTIFY cameraFrameCounterChanged)

public:
  explicit TimeAlignmentFrameInfoModel(QObject* parent = nullptr);

  bool hasPCTimestamp() const { return m_hasPCTimestamp; }
  bool hasTLTimestamp() const { return m_hasTLTimestamp; }
  bool hasTLFrameCounter() const { return m_hasTLFrameCounter; }
  bool hasCameraTime() const { return m_hasCameraTime; }
  bool hasCameraFrameCounter() const { return m_hasCameraFrameCounter; }
  quint64 frameNumber() const { return m_frameNumber; }
  QString timeString() const { return m_timeString; }
  quint64 pcTimestamp() const { return m_pcTimestamp; }
  QString pcTimestampString() const { return m_pcTimestampString; }
  quint64 tlTimestamp() const { return m_tlTimestamp; }
  QString tlTimestampString() const { return m_tlTimestampString; }
  quint64 tlFrameCounter() const { return m_tlFrameCounter; }
  QString cameraTimeString() const { return m_cameraTimeString; }
  quint64 cameraFrameCounter() const { return m_cameraFrameCounter; }
  QString tlFrameCounterString() const { return QString::number(m_tlFrameCounter); }
  QString cameraFrameCounterString() const { return QString::number(m_cameraFrameCounter); }

  // Clears the has-flags, the frame number and the time text; the values and
  // the other texts stay (the flags hide them).
  Q_INVOKABLE void reset();
  // Every property from one frame's record and its index; each signal only
  // where its value changed.
  void setFrameInfo(const file::FrameInfo& info, quint64 frameNumber);

  // The text forms: a time as day of the year and time of day
  // ("045:13:07:21.123456"); a span of 100-ns ticks as days and time of day
  // ("000:00:01:02.345678"); a computer's time stamp (ticks since 1601) as
  // UTC date and time ("2024-03-14 12:00:00.000000"), which a day count
  // could not show, with 0 and values outside the calendar as spans.
  static QString TimeText(const CDateTime& time);
  static QString SpanText(int64_t ticks);
  static QString PcStampText(int64_t ticks);

Q_SIGNALS:
  void hasPCTimestampChanged();
  void hasTLTimestampChanged();
  void hasTLFrameCounterChanged();
  void hasCameraTimeChanged();
  void hasCameraFrameCounterChanged();
  void frameNumberChanged();
  void timeChanged();
  void pcTimestampChanged();
  void tlTimestampChanged();
  void tlFrameCounterChanged();
  void cameraTimeChanged();
  void cameraFrameCounterChanged();

private:
  bool m_hasPCTimestamp = false;
  bool m_hasTLTimestamp = false;
  bool m_hasTLFrameCounter = false;
  bool m_hasCameraTime = false;
  bool m_hasCameraFrameCounter = false;
  quint64 m_frameNumber = 0;
  QString m_timeString;
  quint64 m_pcTimestamp = 0;
  QString m_pcTimestampString;
  quint64 m_tlTimestamp = 0;
  QString m_tlTimestampString;
  quint64 m_tlFrameCounter = 0;
  QString m_cameraTimeString;
  quint64 m_cameraFrameCounter = 0;
};

} // namespace qor::ir
