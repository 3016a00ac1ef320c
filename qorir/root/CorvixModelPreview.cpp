// The file preview of the root model: the location text turned into a local
// path, rendered with the palettes of the published snapshot, so that the
// image-loading thread never touches the interface thread's palette list.
// Only a regular file is opened: a named pipe (a recent item may have become
// one) would block that thread in its open until a writer came.

#include "qorir/root/CorvixModel.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "qorir/display/FilePreview.h"

#include <QFileInfo>

namespace qor::ir {

QImage CorvixModel::generateFilePreview(const QString& url)
{
  const QString path = PreviewLocation(url);
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return {};
  const std::shared_ptr<const SPaletteSnapshot> snapshot = PaletteListModel::snapshot();
  const PreviewPaletteLookup lookup = [&snapshot](const QString& name) -> std::shared_ptr<const reduce::CPalette> {
    return snapshot != nullptr ? snapshot->Find(name) : nullptr;
  };
  return RenderContainerPreview(CFileSystem::GetInstance(), ToWide(path.toUtf8().toStdString()), lookup);
}

} // namespace qor::ir
