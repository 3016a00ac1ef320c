#pragma once

// Calibration image files (".bgimg"): a keyword text header with "KeyWrd"
// "IMG", the size ("xPixls", "yPixls"), "NumDPs" 1 and the element type
// ("DaType"), followed by the pixels at the header size, row after row,
// little-endian.
//
// Reading corrects the image with the correction maps its header names:
// "BPFile" (bad pixels), "CGFile" (gain) and "COFile" (offset), each looked
// up first in the header that "Include" names. These names come from the file
// and are honoured only as bare file names of regular files in the image's
// own folder; the included header's own "Include" is not followed.

#include "core/pixels/ElementType.h"
#include "core/pixels/TypedBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qor {

class IFileSystem;

// The "DaType" name of an element type: "SInt8" (signed), "Int8" (unsigned
// 8-bit), "Int16", "UInt16", "Int32", "UInt32", "Int64", "UInt64", "Flt32",
// "Flt64", "RGB24", "RGB48", "RGBA32", "RGBA64"; empty for any other code.
std::string_view GetCalibrationImageTypeName(EElementType type);
// The element type of a "DaType" name (ASCII case ignored); false for an
// unknown name.
bool FindCalibrationImageType(std::string_view name, EElementType& type);

// Writes the file (created, or replaced as a whole on the disks): the header
// with padding, then the whole buffer. False for a null buffer, one of fewer
// than width x height elements, or a failed write.
bool WriteCalibrationImage(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                           const std::shared_ptr<ITypedBuffer>& image);
// Reads the file into a new buffer of width x height elements and applies
// the maps it names that exist, load and match the image's size (and whose
// kind matches the keyword): bad pixels first, then gain and offset, for the
// numeric types only. False when the header does not load, a keyword is
// missing, "KeyWrd" is not "IMG", the type is unknown or the file does not
// hold all the pixels; the outputs are then not usable. Maps that cannot be
// used are left out silently.
bool ReadCalibrationImage(IFileSystem& fileSystem, const std::wstring& path, uint16_t& width, uint16_t& height,
                          std::shared_ptr<ITypedBuffer>& image);

} // namespace qor
