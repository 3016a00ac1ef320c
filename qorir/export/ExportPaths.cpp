/*
 * Takes an output path apart, puts one together again, and tests a folder's entries for names that
 * a numbered export could have. HasNumberedFile does the listing and leaves the judgement of a
 * name to IsNumberedFileName.
 */
#include "qorir/export/ExportPaths.h"

#include <QDir>
#include <QDirIterator>

namespace qor::ir {

SOutputPath SplitOutputPath(const QString& path)
{
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  SOutputPath parts;
  const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) {
    parts.folder = clean;
    return parts;
  }
  parts.folder = slash == 0 ? QStringLiteral("/") : clean.left(slash);
  const QString fileName = clean.mid(slash + 1);
  // Only the last dot splits: "/out/run.v2.tif" gives "/out", "run.v2" and ".tif".
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) {
    parts.name = fileName;
  } else {
    parts.name = fileName.left(dot);
    parts.extension = fileName.mid(dot);
  }
  return parts;
}

QString ComposeOutputPath(const QString& folder, const QString& name, const QString& extension)
{
  return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + name + extension));
}

bool IsNumberedFileName(const QString& fileName, const QString& name, const QString& extension)
{
  const QString prefix = name + QLatin1Char('_');
  // The length test keeps prefix and extension from sharing characters: with name "a" and
  // extension "_1.png", the file "a_1.png" has 7 characters where 2 + 6 are needed.
  return fileName.size() >= prefix.size() + extension.size() && fileName.startsWith(prefix) &&
         fileName.endsWith(extension);
}

bool HasNumberedFile(const QString& folder, const QString& name, const QString& extension)
{
  if (folder.isEmpty())
    return false;
  // Every entry but folders counts. Listed without a name filter: QDir's
  // filters would read the name's wildcard characters as wildcards.
  QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // Stops at the first match; subfolders are not entered.
  while (entries.hasNext()) {
    entries.next();
    if (IsNumberedFileName(entries.fileName(), name, extension))
      return true;
  }
  return false;
}

} // namespace qor::ir
