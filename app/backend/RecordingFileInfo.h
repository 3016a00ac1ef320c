#pragma once

// The short description of a recording that the thumbnail preview and the
// playback editing dialog show (Backend::getFileInfo), with its text forms.
// Only the program's containers are described: the map holds "frameCount",
// "xPixels", "yPixels" (unsigned), "size" and, by the frame count,
// "duration", "irigFirstFrame", "irigLastFrame" and "irigRelativeLastFrame"
// (texts); whatever cannot be read is missing, and a failure gives the
// empty map.
//
// Qt Core and the core library only, so that the fuzz target builds it as
// it is.

#include "core/base/DateTime.h"
#include "core/io/IFileSystem.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <string>

class RecordingFileInfo
{
public:
  // The description of the file the text names: the first file of a "|"
  // pair (a text of more than one "|" names none), a "file:" URL turned into
  // its local path. Regular files only: a pipe or a device would block the
  // interface thread.
  static QVariantMap describe(const QString& qmlPath);
  // The description of the container at the path of the file system, whose
  // size on disk is fileSize. The recording inside is the entry the
  // container's header names (its first part when it names a pair).
  static QVariantMap describeContainer(qor::IFileSystem* fileSystem, const std::wstring& path, uint64_t fileSize);

  // The local path describe() looks at; empty for a text that names none.
  static QString localPath(const QString& qmlPath);

  // Bytes in the largest unit of "bytes", "KB", "MB", "GB", "TB" below
  // 1024 of it (or TB), with two decimals and a point: "1.50 KB".
  static QString humanReadableFileSize(uint64_t bytes);
  // "DDD : HH : MM : SS : mmmuuu" of a time (its day of year) and of a span
  // (its whole days); a negative span is written as its length after "-".
  static QString irigTimeText(const qor::CDateTime& time);
  static QString irigSpanText(qor::CTimeSpan span);
  // "1min   2s   500ms": each unit from the largest one above zero on, the
  // microseconds only when there are any; empty for a span of zero or less.
  static QString friendlyDurationText(qor::CTimeSpan span);
};
