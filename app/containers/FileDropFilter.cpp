#include "app/containers/FileDropFilter.h"

#include <QFileInfo>

bool FileDropFilter::isDroppable(const QUrl& url)
{
  if (!url.isLocalFile())
    return false;
  const QFileInfo info(url.toLocalFile());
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
