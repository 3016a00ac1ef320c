/*
 * Maps each dragged URL to one yes or no, in the same order, by resolving its local path and
 * checking the file system entry.
 */
#include "app/containers/FileDropFilter.h"

#include "qorui/paths/LocalPath.h"

#include <QFileInfo>

bool FileDropFilter::isDroppable(const QUrl& url)
{
  const QString path = qor::ui::LocalFileOfUrl(url);
  if (path.isEmpty())
    return false;
  const QFileInfo info(path);
  return info.isFile() || info.isDir();
}

QVariantList FileDropFilter::droppable(const QList<QUrl>& urls) const
{
  QVariantList result;
  result.reserve(urls.size());
  for (const QUrl& url : urls)
    result.append(isDroppable(url));
  return result;
}
