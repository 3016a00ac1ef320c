/*
 * Gathers the facts shown about a recording: frame count, picture size, file size, frame times and
 * duration. describe() resolves the QML path and passes an existing file to describeContainer(),
 * which opens the container, then the recording named in its header, then stream 0. A failure up
 * to that point gives an empty map; after it, an unreadable frame time only leaves out keys. The
 * IRIG and duration texts of a span share SplitSpan(), which works in microseconds.
 */
#include "app/backend/RecordingFileInfo.h"

#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/file/IImagerFile.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "qorui/paths/LocalPath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <array>
#include <memory>

namespace {

// The texts of this file, translated in the context "Backend".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(Backend)
};

// Pads but does not cut: 7 in three digits gives "007", while 1234 stays "1234".
QString Padded(uint64_t value, int digits)
{
  return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// The fields of an IRIG text, joined by " : " with the milliseconds and
// microseconds written together.
QString IrigFields(uint64_t days, uint64_t hours, uint64_t minutes, uint64_t seconds, uint64_t milliseconds,
                   uint64_t microseconds)
{
  return Padded(days, 3) + QStringLiteral(" : ") + Padded(hours, 2) + QStringLiteral(" : ") + Padded(minutes, 2) +
         QStringLiteral(" : ") + Padded(seconds, 2) + QStringLiteral(" : ") + Padded(milliseconds, 3) +
         Padded(microseconds, 3);
}

struct SSpanParts
{
  uint64_t days = 0;
  uint64_t hours = 0;
  uint64_t minutes = 0;
  uint64_t seconds = 0;
  uint64_t milliseconds = 0;
  uint64_t microseconds = 0;
};

// Works from the largest unit down, each step passing on the remainder. 90061001002 leaves
// 3661001002 after 1 day, 61001002 after 1 hour, 1001002 after 1 minute and 1002 after 1 second,
// which is 1 ms and 2 µs. Days have no upper limit.
SSpanParts SplitSpan(uint64_t total)
{
  SSpanParts parts;
  parts.days = total / uint64_t(qor::CTimeSpan::MicrosecondsPerDay);
  total %= uint64_t(qor::CTimeSpan::MicrosecondsPerDay);
  parts.hours = total / uint64_t(qor::CTimeSpan::MicrosecondsPerHour);
  total %= uint64_t(qor::CTimeSpan::MicrosecondsPerHour);
  parts.minutes = total / uint64_t(qor::CTimeSpan::MicrosecondsPerMinute);
  total %= uint64_t(qor::CTimeSpan::MicrosecondsPerMinute);
  parts.seconds = total / uint64_t(qor::CTimeSpan::MicrosecondsPerSecond);
  total %= uint64_t(qor::CTimeSpan::MicrosecondsPerSecond);
  parts.milliseconds = total / 1000;
  parts.microseconds = total % 1000;
  return parts;
}

// The time of a frame as its header says; false when the header or its time
// cannot be read.
bool FrameTime(qor::file::IImagerFile& recording, qor::file::IImagerFileStream& stream, uint32_t frame,
               qor::CDateTime& time)
{
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  // The header must be read first, because the lookup below uses the set and the preset handed to
  // this call.
  if (!stream.ReadFrameHeader(frame, preset, set))
    return false;
  const auto info = set.GetFrameInfoForStream(recording.GetStreamNumber(), preset, false);
  if (!info || !info->time.IsValid())
    return false;
  // Written only on success; on failure the caller's value is untouched.
  time = info->time;
  return true;
}

} // namespace

QString RecordingFileInfo::localPath(const QString& qmlPath)
{
  QString path = qmlPath;
  // A pair of recordings comes as two paths joined by a bar, and only the first is used: "a|b"
  // gives "a", while "a|b|c" has three parts and gives an empty path.
  if (qmlPath.contains(QLatin1Char('|'))) {
    const QStringList parts = qmlPath.split(QLatin1Char('|'));
    if (parts.size() != 2)
      return {};
    path = parts.front();
  }
  return qor::ui::LocalPathOfFilePrefixed(path);
}

QVariantMap RecordingFileInfo::describe(const QString& qmlPath)
{
  const QString path = localPath(qmlPath);
  if (path.isEmpty())
    return {};
  const QFileInfo file(path);
  // False for a folder as well as for a missing file.
  if (!file.isFile())
    return {};
  return describeContainer(qor::CFileSystem::GetInstance(), qor::ToWide(path.toStdString()), uint64_t(file.size()));
}

QVariantMap RecordingFileInfo::describeContainer(qor::IFileSystem* fileSystem, const std::wstring& path,
                                                 uint64_t fileSize)
{
  if (!qor::IsObxFile(fileSystem, path))
    return {};
  // Declared before the recording, which is opened from its address, so that it is destroyed after
  // it.
  qor::COBXFileSystem container;
  if (!container.Open(fileSystem, path))
    return {};
  // The entry is named by the header and looked up only inside the container.
  const std::string header = container.GetHeaderText();
  // Without a bar, find() gives npos and the whole header is taken as the entry name.
  const std::string entry = header.substr(0, header.find('|'));
  const std::shared_ptr<qor::file::IImagerFile> recording =
      qor::file::CImagerFileFactory::GetInstance().Open(&container, qor::ToWide(entry), qor::file::OpenWithSiblings);
  if (!recording)
    return {};
  qor::file::IImagerFileStream* stream = recording->GetStream(0);
  if (!stream) {
    recording->Close();
    return {};
  }

  QVariantMap info;
  const uint32_t frameCount = stream->GetFrameCount();
  info.insert(QStringLiteral("frameCount"), uint(frameCount));
  info.insert(QStringLiteral("xPixels"), uint(stream->GetWidth()));
  info.insert(QStringLiteral("yPixels"), uint(stream->GetHeight()));
  info.insert(QStringLiteral("size"), humanReadableFileSize(fileSize) + QStringLiteral("  (") +
                                          QString::number(fileSize) + QLatin1Char(' ') + SText::tr("bytes") +
                                          QLatin1Char(')'));

  // A stream without frames gets no duration key at all, so readers of the map must allow for its
  // absence.
  if (frameCount == 1) {
    info.insert(QStringLiteral("duration"), SText::tr("None"));
  } else if (frameCount >= 2) {
    QString duration;
    qor::CDateTime first;
    qor::CDateTime last;
    // The last frame is tried only when the first has a time, since a span needs both. If only the
    // last one fails, irigFirstFrame is still present and the duration becomes "Unknown".
    if (FrameTime(*recording, *stream, 0, first)) {
      info.insert(QStringLiteral("irigFirstFrame"), irigTimeText(first));
      if (FrameTime(*recording, *stream, frameCount - 1, last)) {
        const qor::CTimeSpan span = last - first;
        info.insert(QStringLiteral("irigLastFrame"), irigTimeText(last));
        info.insert(QStringLiteral("irigRelativeLastFrame"), irigSpanText(span));
        duration = friendlyDurationText(span);
      }
    }
    // The text is also empty when the last frame is not later than the first, so that case reads
    // "Unknown" too, although both IRIG times are present.
    info.insert(QStringLiteral("duration"), duration.isEmpty() ? SText::tr("Unknown") : duration);
  }
  // Closed only here because FrameTime() still reads from the stream above.
  recording->Close();
  return info;
}

QString RecordingFileInfo::humanReadableFileSize(uint64_t bytes)
{
  const std::array<QString, 5> units = {SText::tr("bytes"), QStringLiteral("KB"), QStringLiteral("MB"),
                                        QStringLiteral("GB"), QStringLiteral("TB")};
  double value = double(bytes);
  std::size_t unit = 0;
  // The second condition stops at the last unit, so very large sizes stay in TB. 1536 is divided
  // once and gives "1.50 KB"; 500 is not divided and gives "500.00 bytes".
  while (value >= 1024.0 && unit + 1 < units.size()) {
    value /= 1024.0;
    ++unit;
  }
  return QString::number(value, 'f', 2) + QLatin1Char(' ') + units[unit];
}

// The first field is the day of the year; the year itself does not appear in the text.
QString RecordingFileInfo::irigTimeText(const qor::CDateTime& time)
{
  return IrigFields(time.GetDayOfYear(), time.GetHour(), time.GetMinute(), time.GetSecond(), time.GetMillisecond(),
                    time.GetMicrosecond());
}

QString RecordingFileInfo::irigSpanText(qor::CTimeSpan span)
{
  const int64_t total = span.GetTotalMicroseconds();
  // The length of a negative span, without overflow at the lowest value.
  const uint64_t magnitude = total < 0 ? 0 - uint64_t(total) : uint64_t(total);
  const SSpanParts parts = SplitSpan(magnitude);
  const QString text =
      IrigFields(parts.days, parts.hours, parts.minutes, parts.seconds, parts.milliseconds, parts.microseconds);
  // The sign goes in front of the whole text: -1500000 microseconds give "-000 : 00 : 00 : 01 :
  // 500000".
  return total < 0 ? QLatin1Char('-') + text : text;
}

QString RecordingFileInfo::friendlyDurationText(qor::CTimeSpan span)
{
  const int64_t total = span.GetTotalMicroseconds();
  if (total <= 0)
    return {};
  const SSpanParts parts = SplitSpan(uint64_t(total));
  const QString gap = QStringLiteral("   ");
  QString text;
  bool written = false;
  // Skips leading zero units, but once one unit is written the smaller ones follow even at zero:
  // exactly one hour gives "1h   0min   0s   0ms". The calls below must therefore run from days
  // down.
  const auto add = [&](uint64_t value, const char* unit) {
    if (value > 0 || written) {
      text += QString::number(value) + QLatin1String(unit) + gap;
      written = true;
    }
  };
  add(parts.days, "d");
  add(parts.hours, "h");
  add(parts.minutes, "min");
  add(parts.seconds, "s");
  add(parts.milliseconds, "ms");
  // Microseconds bypass add() and are left out at zero even after larger units; 1500 gives 1 ms
  // and 500 µs. The unit is not plain ASCII, so it needs fromUtf8() where add() can use
  // QLatin1String.
  if (parts.microseconds > 0)
    text += QString::number(parts.microseconds) + QString::fromUtf8("\xCE\xBCs");
  // Removes the gap left behind the last unit.
  return text.trimmed();
}
