#pragma once

// A TIFF read or written page by page, every page one frame of typed samples
// or one RGB picture of the same size.

#include "core/file/pictures/TiffClient.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {

class CAtomicFileWriter;
class IFile;

// Writing takes UInt16, UInt32, Flt32, Flt64 (one sample of 16, 32 or 64
// bits, black is zero) and RGB24 (three 8-bit samples) pages, uncompressed,
// as classic TIFF or as BigTIFF. Reading accepts pages of UInt8, UInt16,
// UInt32, Flt32 and Flt64 samples and reads every other page (signed samples
// included) as RGB24 through the library's RGBA reader.
//
// Closed after construction. A new open closes the previous file first;
// Close or destruction closes it. One thread at a time.
class CMultiPageTiff
{
public:
  CMultiPageTiff();
  CMultiPageTiff(const CMultiPageTiff&) = delete;
  CMultiPageTiff& operator=(const CMultiPageTiff&) = delete;
  // Does what Close does.
  ~CMultiPageTiff();

  // Starts a TIFF ("w") or BigTIFF ("w8") in the stream, which should be
  // readable as well (the library reads back directory links) and empty.
  // Takes the stream only on success; a type outside the five is refused.
  bool OpenWrite(std::unique_ptr<IFile>& file, uint32_t width, uint32_t height, EElementType type, bool bigTiff);
  // The same into a file of the disk. The pages go to a temporary file in the
  // same folder that replaces the path at Close, so a failed or abandoned
  // export never leaves half a file where a good one was.
  bool OpenWrite(const std::wstring& path, uint32_t width, uint32_t height, EElementType type, bool bigTiff);
  // Appends a page of the size and type given to OpenWrite, reading height
  // rows of width elements from data + row x stride (stride -1: packed).
  // False, without writing, for another page; false when the library fails
  // (the file is then broken and Close reports it).
  bool WritePage(const TypedImageView& page);

  // Opens a TIFF from the stream's current position; the size, element type
  // and tags come from the first page, the page count from the chain of
  // directories (at most qor::file::kMaxTiffPages), walked once: every page's
  // directory offset is kept. Pages beyond the picture budget are refused.
  // Takes the stream only on success.
  bool OpenRead(std::unique_ptr<IFile>& file);
  // The same without walking the chain again: the pages are those whose
  // directory offsets an earlier walk of this stream found (GetTiffInfo),
  // the first of them the directory the stream opens at.
  bool OpenRead(std::unique_ptr<IFile>& file, std::vector<uint64_t> pageOffsets);
  // Reads page index into the view, which must have the file's size and
  // element type; the page must have the first page's tags. The page's
  // directory is read straight from its offset.
  bool ReadPage(uint32_t index, const TypedImageView& page);

  bool IsOpen() const { return m_tiff != nullptr; }
  // Closes the handle (a file being written gets its last directory), deletes
  // the stream and frees the scratch raster; size, type and page count stay.
  // True when there was nothing to close, after reading, and when a written
  // file is complete (at least one page, every write accepted, and, for a
  // path, the file replaced).
  bool Close();

  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  EElementType GetElementType() const { return m_type; }
  // Pages found by OpenRead; pages written so far when writing.
  uint32_t GetPageCount() const { return m_pageCount; }

private:
  bool StartWriting(IFile& file, uint32_t width, uint32_t height, EElementType type, bool bigTiff);
  // Opens the handle and checks the first page; with `walk` the chain is
  // walked for the page offsets, else `pageOffsets` are taken.
  bool StartReading(std::unique_ptr<IFile>& file, bool walk, std::vector<uint64_t> pageOffsets);

  std::unique_ptr<IFile> m_file;
  std::unique_ptr<CAtomicFileWriter> m_replacement; // writing to a path
  file::TiffHandle m_tiff;
  bool m_writing = false;
  bool m_writeFailed = false;

  uint32_t m_width = 0;
  uint32_t m_height = 0;
  EElementType m_type = EElementType::none;
  std::vector<uint32_t> m_scratch;         // RGBA raster of RGB24 pages being read
  file::STiffPageTags m_tags;              // of the first page, or those written
  uint16_t m_writtenSampleFormat = 0xFFFF; // 0xFFFF: the tag is not written
  uint32_t m_pageCount = 0;
  std::vector<uint64_t> m_pageOffsets; // of every page's directory, when reading
};

namespace file {
// The element type CMultiPageTiff reads for the tags of a page.
EElementType TiffPageElementType(uint16_t bitsPerSample, uint16_t samplesPerPixel, uint16_t photometric,
                                 uint16_t sampleFormat);
} // namespace file

} // namespace qor
