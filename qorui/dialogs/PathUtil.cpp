/*
 * Turns the path and URL strings used by the views into names, local paths and file checks. One
 * string may hold several paths joined by a bar; fileName, localPaths and allExist split it, while
 * the other methods take their argument as a single path. Conversion to local paths is left to the
 * LocalPath helpers.
 */
#include "qorui/dialogs/PathUtil.h"

#include "qorui/paths/LocalPath.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <filesystem>

namespace {

const QLatin1Char kPairSeparator('|');

QString lastSegment(const QString& path)
{
  // Without a separator both searches give -1, so the cut starts at 0 and the whole text is the
  // name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString partFileName(const QString& part)
{
  return lastSegment(qor::ui::LocalPathOfFilePrefixed(part));
}

QString partLocalPath(const QString& part)
{
  return qor::ui::LocalPathOfFilePrefixed(part);
}

} // namespace

QString PathUtil::fileName(const QString& path)
{
  if (!path.contains(kPairSeparator))
    return partFileName(path);
  QStringList names;
  for (const QString& part : path.split(kPairSeparator))
    names.append(partFileName(part));
  // Two parts named x and y show as "x + y".
  return names.join(QLatin1String(" + "));
}

QString PathUtil::directory(const QString& path)
{
  // Only the part after the last slash goes; the slash itself stays.
  return QUrl(path, QUrl::TolerantMode).toDisplayString(QUrl::RemoveFilename);
}

QString PathUtil::localPaths(const QString& qmlPath)
{
  if (!qmlPath.contains(kPairSeparator))
    return partLocalPath(qmlPath);
  QString text;
  for (const QString& part : qmlPath.split(kPairSeparator)) {
    if (!text.isEmpty())
      text += QLatin1Char('\n');
    text += partLocalPath(part);
  }
  return text;
}

QString PathUtil::localFileOfUrl(const QString& url) const
{
  return qor::ui::LocalFileOfUrl(url);
}

QString PathUtil::downloadFolderUrl() const
{
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).toString();
}

bool PathUtil::allExist(const QString& qmlPath)
{
  for (const QString& part : qmlPath.split(kPairSeparator)) {
    const QString local = qor::ui::LocalFileOfUrl(part);
    // A part with no local path counts as missing. Existing folders pass, as only existence is
    // asked.
    if (local.isEmpty() || !QFileInfo::exists(local))
      return false;
  }
  return true;
}

bool PathUtil::isReadableRegularFile(const QString& url, qint64 maximumBytes)
{
  const QString local = qor::ui::LocalFileOfUrl(url);
  if (local.isEmpty())
    return false;
  const std::filesystem::path path(local.toStdString());
  // With an error code the filesystem calls report failure here instead of throwing.
  std::error_code error;
  // The status follows links, so a link to a pipe is a pipe.
  if (!std::filesystem::is_regular_file(std::filesystem::status(path, error)) || error)
    return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Empty files are refused and the limit is inclusive: with a maximum of 100, sizes 1 to 100
  // pass. A negative maximum becomes 0, which no file meets.
  return !error && size > 0 && size <= std::uintmax_t(std::max<qint64>(maximumBytes, 0));
}
