#pragma once

// libtiff over the project's byte streams.
//
// Every TIFF handle of the program is opened here: the library reads and
// writes through client procedures over a qor::IFile (client name "IFile"),
// never maps the file, keeps its messages to itself and refuses any single
// allocation above kTiffMaxSingleAllocation, so a hostile directory cannot
// make it reserve gigabytes.

#include <cstdint>
#include <memory>

struct tiff; // libtiff's TIFF

namespace qor {
class IFile;
}

namespace qor::file {

inline constexpr int64_t kTiffMaxSingleAllocation = int64_t{256} << 20;

struct STiffCloser
{
  void operator()(tiff* handle) const;
};
// Closes the handle (TIFFClose) when it goes; the stream stays with its owner.
using TiffHandle = std::unique_ptr<tiff, STiffCloser>;

// The tags of the current directory that decide how a page is read.
// Missing tags read as: samples per pixel 1, sample format 1, bits per
// sample 1 (the library's default), photometric 0xFFFF (none).
struct STiffPageTags
{
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bitsPerSample = 1;
  uint16_t samplesPerPixel = 1;
  uint16_t photometric = 0xFFFF;
  uint16_t sampleFormat = 1;

  bool operator==(const STiffPageTags&) const = default;
};

// False when the directory has no width or height.
bool ReadTiffPageTags(tiff* handle, STiffPageTags& tags);

// False for an uncompressed page of strips whose picture, as its tags declare
// it, is larger than the whole file: such a page cannot be read, and a few
// bytes claiming millions of pixels must not allocate and convert them
// first. Compressed and tiled pages are left to the reads.
bool TiffPageStoresItsPicture(tiff* handle, const STiffPageTags& tags);

// TIFFClientOpen over the stream with the given libtiff mode ("r", "rh",
// "w", "w8", ...). The stream must outlive the handle. Null on failure.
TiffHandle OpenTiffStream(IFile& file, const char* mode);

} // namespace qor::file
