#pragma once

// Reading pictures: BMP, PNG (as 8-bit RGB or as 16-bit grey samples), JPEG
// (from a stream or from memory) and TIFF (first page as RGB, first page as
// typed samples, and the page information).
//
// Decoded pictures come out as RGB24 views (red, green, blue bytes; stride
// width x 3) whose storage the reader allocated with malloc and the caller
// releases with free. A reader frees the storage the view held before it
// places a new picture in it; on failure the view keeps whatever it holds.
//
// Every input is treated as hostile: sizes are checked against what the file
// holds and against a picture budget (qor::file::kMaxPicturePixels) before
// anything is allocated; library errors end the operation with false and
// never reach the terminal.
//
// The tests (Is...) leave the stream at its start; IsBmp, IsPng and IsTiff
// also rewind before they read, while IsJpeg and GetTiffInfo start at the
// current position. The readers read from the current position: callers pass
// the stream at its start.

#include "core/base/KeyValueList.h"
#include "core/pixels/ElementType.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;

// One of the four tests accepts the stream.
bool IsImageFile(IFile& file);
// The same on the path, opened for reading; false when it cannot be opened.
bool IsImageFile(IFileSystem* fileSystem, const std::wstring& path);
// Reads the picture with the reader of the first test (BMP, PNG, JPEG, TIFF)
// that accepts it; the later formats are not tried once one test accepted.
bool ReadImage(IFile& file, TypedImageView& out);

// BMP: uncompressed, 8 bits with a palette or 24 bits, 40-byte info header.
bool IsBmp(IFile& file);
bool ReadBmp(IFile& file, TypedImageView& out);

// PNG of any kind as 8-bit RGB; alpha is composited onto a background (the
// file's bKGD, else the option "BackgroundColor" = red | green << 8 | blue << 16
// for pictures with an alpha channel) or dropped.
bool IsPng(IFile& file);
bool ReadPng(IFile& file, CKeyValueList options, TypedImageView& out);
// Size of a 16-bit grey PNG; false for any other kind. Leaves the stream at its start.
bool GetPng16Size(IFile& file, uint32_t& width, uint32_t& height);
// The samples of a 16-bit grey PNG, in the byte order the PNG stores them
// (most significant byte first), with a stored background (bKGD) and a
// stored gamma (gAMA) applied as ReadPng applies them (the gamma corrected
// for a 2.2 display): the values are those stored only when the file has
// neither chunk. count = width x height reads the picture; count =
// 4 x width x height reads it enlarged 2 x 2 (each sample repeated in a 2 x 2
// block); any other count is refused.
bool ReadPng16(IFile& file, uint16_t* values, uint32_t count);

// A JPEG header can be read from the current position.
bool IsJpeg(IFile& file);
// Grey and colour JPEGs as RGB (CMYK and YCCK ones are refused). With a
// recording sink, the payloads of the "ZYLO" APP1 segments are written into it
// in file order (a memory sink is first sized to their total); false, with
// nothing written, when one of them is cut short by the end of the file (the
// same picture still reads without a sink).
bool ReadJpeg(IFile& file, TypedImageView& out, IFile* recordingSink = nullptr);
// Decodes the JPEG in data into target as packed rows of width x components
// bytes in the library's default output colour space; false when capacity is
// below width x height x components.
bool DecodeJpegMemory(uint8_t* target, size_t capacity, const uint8_t* data, size_t size);

// A classic or big TIFF header ("II"/"EP" little-endian, "MM"/"PE"
// big-endian; version 42 or 43) that the library accepts.
bool IsTiff(IFile& file);
// First page's size and element type, and the number of pages (at most
// qor::file::kMaxTiffPages). Leaves the stream at its start.
bool GetTiffInfo(IFile& file, uint32_t& width, uint32_t& height, EElementType& type, uint32_t& pages);
// The same, with where each page's directory starts in the stream, in page
// order (as many as there are pages), for CMultiPageTiff::OpenRead.
bool GetTiffInfo(IFile& file, uint32_t& width, uint32_t& height, EElementType& type,
                 std::vector<uint64_t>& pageOffsets);
// First page through the library's RGBA reader.
bool ReadTiffRgb(IFile& file, TypedImageView& out);
// First page's samples, packed, as the element type GetTiffInfo reports;
// size must be exactly element size x width x height, and each stored row
// must be exactly one row of that type. Leaves the stream at its start.
bool ReadTiffData(IFile& file, uint8_t* target, uint32_t size);

namespace file {
// The element type GetTiffInfo reports for the tags of a page.
EElementType TiffImportElementType(uint16_t bitsPerSample, uint16_t samplesPerPixel, uint16_t photometric,
                                   uint16_t sampleFormat);
} // namespace file

} // namespace qor
