#pragma once

// Writing pictures: PNG, JPEG, one-page RGB TIFF and BMP from a typed image
// view, and 16-bit grey PNG from an array of values.
//
// The view writers take UInt8 and RGB24 pictures (WriteTiffRgb RGB24 only)
// and read height rows of width pixels from data + row x stride; a stride of
// -1 means packed rows. Any other picture is refused before a byte is
// written. Options: "quality" (0 to 100) for JPEG; nothing else is read.

#include "core/base/KeyValueList.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <string>

namespace qor {

class IFile;
class IFileSystem;

// Writes the picture to the path in the format its extension names (ASCII
// case ignored): ".png" PNG, ".jpg"/".jpeg" JPEG, ".tif"/".tiff" TIFF, any
// other or none BMP. The file is replaced as a whole or not at all: a picture
// the writer refuses, or a failed write, leaves an existing file as it was.
bool SaveImage(const TypedImageView& picture, IFileSystem* fileSystem, const std::wstring& path, CKeyValueList options);
bool SaveImage(const TypedImageView& picture, IFileSystem* fileSystem, const std::wstring& path);

// 8-bit PNG: grey for UInt8, RGB for RGB24.
bool WritePng(const TypedImageView& picture, IFile* target, CKeyValueList options);
// 16-bit grey PNG of width x height packed values (stored most significant
// byte first, as PNG wants them).
bool WritePng16(const uint16_t* values, uint32_t width, uint32_t height, IFile* target);
// Baseline JPEG: one grey component for UInt8, RGB for RGB24.
bool WriteJpeg(const TypedImageView& picture, IFile* target, CKeyValueList options);
// One-page uncompressed 8-bit RGB TIFF of an RGB24 picture.
bool WriteTiffRgb(const TypedImageView& picture, IFile* target, CKeyValueList options);
// BMP: 8 bits with a grey palette for UInt8, 24 bits for RGB24, rows bottom-up.
bool WriteBmp(const TypedImageView& picture, IFile* target, CKeyValueList options);

} // namespace qor
