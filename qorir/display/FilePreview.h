#pragma once

// A rendered preview of a recording kept in one of the program's
// containers. The container and the pipeline live only during the call, so
// any thread may render; the APE stage's tables come only with an APE frame.
// Every failure gives the empty image.

#include "core/io/IFileSystem.h"
#include "core/palette/Palette.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace qor::ir {

// The palette listed under the name, or null.
using PreviewPaletteLookup = std::function<std::shared_ptr<const reduce::CPalette>(const QString& name)>;

// The first location of a preview text: split at '|', else at "%7C" (that
// case only), into exactly two parts, the second unused; a "file:" URL
// becomes its local path. Empty when the split gives another count.
QString PreviewLocation(const QString& url);

// The container's header names the entry, or the infrared and visible
// entries joined by '|', looked up only inside the container. The picture
// has the composed size, which is checked before any pixel is allocated.
QImage RenderContainerPreview(IFileSystem* fileSystem, const std::wstring& path, const PreviewPaletteLookup& palettes);

} // namespace qor::ir
