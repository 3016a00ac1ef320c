/*
 * Encodes an image into a memory buffer and hands only the finished bytes to
 * ReplaceFileAtomically, so a failing encoder stops the export before the target is touched.
 */
#include "qorir/export/PictureFile.h"

#include "core/io/FileSystem.h"
#include "qorui/text/WideString.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QVariant>

#include <string_view>

namespace qor::ir {

namespace {

// The image format for the path's suffix; null for any other suffix.
const char* FormatOfPath(const QString& localPath)
{
  // Only the text after the last dot counts: "shot.v2.PNG" yields "png", and a name without a dot
  // yields an empty suffix, hence null.
  const QString suffix = QFileInfo(localPath).suffix().toLower();
  if (suffix == QLatin1String("png"))
    return "PNG";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
    return "JPG";
  if (suffix == QLatin1String("bmp"))
    return "BMP";
  return nullptr;
}

} // namespace

bool SavePictureFile(const QImage& picture, const QString& localPath)
{
  const char* format = FormatOfPath(localPath);
  if (picture.isNull() || localPath.isEmpty() || format == nullptr)
    return false;
  QByteArray encoded;
  QBuffer buffer(&encoded);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, format))
    return false;
  // The view carries an explicit length because encoded images can contain zero bytes; it borrows
  // from `encoded`, which outlives the call.
  return ReplaceFileAtomically(toWideString(localPath),
                               std::string_view(encoded.constData(), std::size_t(encoded.size())));
}

bool SavePictureFile(const QVariant& picture, const QString& localPath)
{
  return picture.canConvert<QImage>() && SavePictureFile(picture.value<QImage>(), localPath);
}

} // namespace qor::ir
