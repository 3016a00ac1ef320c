
/*
 * Turns URL texts into local paths; the text functions hand what they take for a file URL to the
 * QUrl overload, which alone judges the host.
 */
#include <QUrl>

#include "qorui/paths/LocalPath.h"

namespace qor::ui {

QString LocalFileOfUrl(const QUrl& url)
{
  if (!url.isLocalFile())
    return {};
  QString path;
  // toLocalFile() would keep a host in the path, as "//localhost/a", so for localhost the decoded
  // path is taken alone.
  const QString host = url.host();
  if (host.isEmpty())
    path = url.toLocalFile();
  else if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
    path = url.path(QUrl::FullyDecoded);
  else
    return {};
  // Checked after decoding, as "%00" becomes a NUL there.
  if (path.contains(QChar(0)))
    return {};
  return path;
}

QString LocalFileOfUrl(const QString& url)
{
  return LocalFileOfUrl(QUrl(url, QUrl::TolerantMode));
}

QString LocalPathOfUrlOrPath(const QString& text)
{
  const QUrl url(text, QUrl::TolerantMode);
  if (url.isLocalFile())
    return LocalFileOfUrl(url);
  if (!url.scheme().isEmpty() || text.contains(QChar(0)))
    return {};
  return text;
}

QString LocalPathOfFilePrefixed(const QString& text)
{
  return text.startsWith(QLatin1String("file:")) ? LocalFileOfUrl(text) : text;
}

} // namespace qor::ui
