#pragma once

// A picture the views hand over (a grab of an item, as a grab result's
// `image`) written to a file for the user: encoded in memory in the form
// the file's suffix names, then written through the core's atomic writer,
// so that a new file gets the usual mode, a replaced one keeps its own mode
// and owner, and a failed export leaves the old file as it was.
//
// Interface thread (or any one thread per call).

#include <QString>

class QImage;
class QVariant;

namespace qor::ir {

// Writes the picture to the local path in the form of its suffix (png, jpg,
// jpeg or bmp, in any case). False for a null picture, a path without one
// of those suffixes (nothing is opened then) or a failed write.
bool SavePictureFile(const QImage& picture, const QString& localPath);
// The same for a value holding a QImage; false for any other value.
bool SavePictureFile(const QVariant& picture, const QString& localPath);

} // namespace qor::ir
