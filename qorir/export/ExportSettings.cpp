#include "qorir/export/ExportSettings.h"

namespace {

// The name and the extension the files are written with.
void SplitFileName(const ExportSettings& settings, QString& stem, QString& extension)
{
  const QString wanted =
      settings.outputExtension.isEmpty() ? ExportSettings::DefaultExtension(settings.exportFormat) : settings.outputExtension;
  QString name = settings.outputName;
  const Qt::CaseSensitivity sensitivity =
      wanted == QLatin1String(".png") ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (!ExportSettings::EndsWithFormatExtension(settings.exportFormat, name) && !wanted.isEmpty() &&
      !name.endsWith(wanted, sensitivity))
    name += wanted;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) {
    stem = name.left(dot);
    extension = name.mid(dot);
  } else {
    stem = name;
    extension.clear();
  }
}

QString Folder(const ExportSettings& settings)
{
  return settings.outputDir + QLatin1Char('/');
}

} // namespace

QString ExportSettings::DefaultExtension(int32_t format)
{
  switch (format) {
  case FormatJpeg:
  case FormatRadiometricJpeg: return QStringLiteral(".jpg");
  case FormatPng:
  case FormatPngCounts:
  case FormatPngScaled: return QStringLiteral(".png");
  case FormatTiff:
  case FormatTiffCounts:
  case FormatTiffScaled:
  case FormatTiffFloat: return QStringLiteral(".tif");
  case FormatCsv: return QStringLiteral(".csv");
  case FormatMp4: return QStringLiteral(".mp4");
  case FormatWebm: return QStringLiteral(".webm");
  case FormatObx: return QStringLiteral(".obx");
  case FormatBmp: return QStringLiteral(".bmp");
  case FormatAvi: return QStringLiteral(".avi");
  default: return QString();
  }
}

bool ExportSettings::EndsWithFormatExtension(int32_t format, const QString& name)
{
  const QString extension = DefaultExtension(format);
  if (extension.isEmpty())
    return false;
  if (extension == QLatin1String(".png"))
    return name.endsWith(extension, Qt::CaseSensitive);
  if (name.endsWith(extension, Qt::CaseInsensitive))
    return true;
  if (extension == QLatin1String(".jpg"))
    return name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
  if (extension == QLatin1String(".tif"))
    return name.endsWith(QLatin1String(".tiff"), Qt::CaseInsensitive);
  return false;
}

QString ExportSettings::GetFilePath(int64_t index) const
{
  QString stem;
  QString extension;
  SplitFileName(*this, stem, extension);
  if (index != -1)
    stem += QStringLiteral("_%1").arg(index);
  return Folder(*this) + stem + extension;
}

QString ExportSettings::GetFilePattern() const
{
  QString stem;
  QString extension;
  SplitFileName(*this, stem, extension);
  return Folder(*this) + stem + QStringLiteral("_*") + extension;
}
