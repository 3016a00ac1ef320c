/*
 * Writes and reads TIFF files whose pages all share one size and one element type, using libtiff
 * over an IFile. An object is either writing or reading: opening closes whatever was open before,
 * pages then pass through WritePage or ReadPage, and Close ends the session and tells whether a
 * written file is complete. The values kept at opening are the measure for every later page.
 * Writing appends page after page, while reading jumps to a page by its stored directory offset.
 */
#include "core/file/pictures/MultiPageTiff.h"

#include "core/file/pictures/PictureBuffer.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"

#include <tiffio.h>

#include <cstring>

namespace qor {

namespace {

struct SWriteFormat
{
  EElementType type;
  uint16_t bitsPerSample;
  uint16_t samplesPerPixel;
  uint16_t photometric;
  uint16_t sampleFormat; // 0xFFFF: not written
};

// UInt8 has no row here, so such pages can be read but StartWriting refuses them.
constexpr SWriteFormat kWriteFormats[] = {
    {EElementType::UInt16, 16, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT},
    {EElementType::UInt32, 32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT},
    {EElementType::Flt32, 32, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP},
    {EElementType::Flt64, 64, 1, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP},
    {EElementType::RGB24, 8, 3, PHOTOMETRIC_RGB, 0xFFFF},
};

const SWriteFormat* FindWriteFormat(EElementType type)
{
  for (const SWriteFormat& format : kWriteFormats) {
    if (format.type == type)
      return &format;
  }
  return nullptr;
}

} // namespace

namespace file {

// Typed samples need a single min-is-black channel; everything else falls back to RGB24, which
// ReadPage obtains through the library's colour conversion. For example, 16 bits, one sample and
// unsigned format give UInt16 when min-is-black, but RGB24 when min-is-white.
EElementType TiffPageElementType(uint16_t bitsPerSample, uint16_t samplesPerPixel, uint16_t photometric,
                                 uint16_t sampleFormat)
{
  if (photometric != PHOTOMETRIC_MINISBLACK || samplesPerPixel != 1)
    return EElementType::RGB24;
  if (sampleFormat == SAMPLEFORMAT_UINT) {
    switch (bitsPerSample) {
    case 8:
      return EElementType::UInt8;
    case 16:
      return EElementType::UInt16;
    case 32:
      return EElementType::UInt32;
    default:
      return EElementType::RGB24;
    }
  }
  if (sampleFormat == SAMPLEFORMAT_IEEEFP) {
    if (bitsPerSample == 32)
      return EElementType::Flt32;
    if (bitsPerSample == 64)
      return EElementType::Flt64;
  }
  return EElementType::RGB24;
}

} // namespace file

CMultiPageTiff::CMultiPageTiff() = default;

CMultiPageTiff::~CMultiPageTiff()
{
  Close();
}

// The handle works on the IFile itself, so the caller must keep that object alive until Close, in
// m_file or m_replacement. No member changes when this fails.
bool CMultiPageTiff::StartWriting(IFile& file, uint32_t width, uint32_t height, EElementType type, bool bigTiff)
{
  const SWriteFormat* format = FindWriteFormat(type);
  if (format == nullptr)
    return false;
  file::TiffHandle tiff = file::OpenTiffStream(file, bigTiff ? "w8" : "w");
  if (!tiff)
    return false;
  m_tiff = std::move(tiff);
  m_writing = true;
  m_writeFailed = false;
  m_width = width;
  m_height = height;
  m_type = type;
  m_pageCount = 0;
  // A sample format that is not written is kept as 1, the unsigned format that TIFF assumes when
  // the tag is absent.
  m_tags = file::STiffPageTags{width,
                               height,
                               format->bitsPerSample,
                               format->samplesPerPixel,
                               format->photometric,
                               format->sampleFormat == 0xFFFF ? uint16_t{1} : format->sampleFormat};
  m_writtenSampleFormat = format->sampleFormat;
  return true;
}

bool CMultiPageTiff::OpenWrite(std::unique_ptr<IFile>& file, uint32_t width, uint32_t height, EElementType type,
                               bool bigTiff)
{
  Close();
  if (!file || !StartWriting(*file, width, height, type, bigTiff))
    return false;
  // Ownership moves only after success, so a caller whose type was refused still has its file. The
  // handle stays valid because the IFile object itself does not move.
  m_file = std::move(file);
  return true;
}

bool CMultiPageTiff::OpenWrite(const std::wstring& path, uint32_t width, uint32_t height, EElementType type,
                               bool bigTiff)
{
  // An earlier session is finished first, and stays finished even when this call then fails.
  Close();
  // Refuse the type before anything is created.
  if (FindWriteFormat(type) == nullptr)
    return false;
  auto replacement = std::make_unique<CAtomicFileWriter>(path);
  if (!replacement->Begin() || !StartWriting(*replacement->GetFile(), width, height, type, bigTiff))
    return false; // the writer removes its temporary file
  m_replacement = std::move(replacement);
  return true;
}

bool CMultiPageTiff::WritePage(const TypedImageView& page)
{
  // A page refused here or for its stride does not set m_writeFailed: nothing has been written for
  // it, and the file can still be completed.
  if (!m_tiff || !m_writing || page.type != m_type || page.width != m_width || page.height != m_height)
    return false;
  const uint64_t rowBytes = uint64_t{m_width} * static_cast<uint64_t>(GetElementSize(m_type));
  uint64_t stride = 0;
  if (!file::GetRowStride(page, rowBytes, stride))
    return false;

  TIFF* handle = m_tiff.get();
  // The directory of a page is written when the next page begins: with three pages this runs
  // before the second and the third, and the flush in Close finishes the last. The new directory
  // starts out empty, so the tags below are set for every page.
  if (m_pageCount > 0 && TIFFWriteDirectory(handle) != 1) {
    m_writeFailed = true;
    return false;
  }
  TIFFSetField(handle, TIFFTAG_IMAGEWIDTH, m_width);
  TIFFSetField(handle, TIFFTAG_IMAGELENGTH, m_height);
  TIFFSetField(handle, TIFFTAG_BITSPERSAMPLE, m_tags.bitsPerSample);
  TIFFSetField(handle, TIFFTAG_SAMPLESPERPIXEL, m_tags.samplesPerPixel);
  TIFFSetField(handle, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(handle, TIFFTAG_PHOTOMETRIC, m_tags.photometric);
  if (m_writtenSampleFormat != 0xFFFF)
    TIFFSetField(handle, TIFFTAG_SAMPLEFORMAT, m_writtenSampleFormat);
  TIFFSetField(handle, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(handle, TIFFTAG_SOFTWARE, "Zylo Orbanel");
  auto* data = static_cast<uint8_t*>(page.data);
  for (uint32_t row = 0; row < m_height; ++row) {
    // Uncompressed rows in the machine's byte order are not changed by the library.
    if (TIFFWriteScanline(handle, data + row * stride, row, 0) != 1) {
      // The page is now partly written; the flag makes Close report failure and discard a
      // replacement file.
      m_writeFailed = true;
      return false;
    }
  }
  ++m_pageCount;
  return true;
}

// Checks the first page only; ReadPage compares the others when they are asked for. On failure the
// file stays with the caller. Without the walk, the given offsets are used as they are, apart from
// the checks on their number and on the first one.
bool CMultiPageTiff::StartReading(std::unique_ptr<IFile>& file, bool walk, std::vector<uint64_t> pageOffsets)
{
  Close();
  if (!file)
    return false;
  file::TiffHandle tiff = file::OpenTiffStream(*file, "r");
  file::STiffPageTags tags;
  if (!tiff || !file::ReadTiffPageTags(tiff.get(), tags) || !file::IsPictureSizeAllowed(tags.width, tags.height) ||
      !file::TiffPageStoresItsPicture(tiff.get(), tags))
    return false;
  // A supplied list must begin with this offset, which catches a list that belongs to another
  // file.
  const uint64_t first = TIFFCurrentDirOffset(tiff.get());
  if (walk) {
    pageOffsets.assign(1, first);
    // The cap bounds the time and memory a long chain of directories can take; pages beyond it are
    // not counted.
    while (pageOffsets.size() < file::kMaxTiffPages && TIFFReadDirectory(tiff.get()) == 1)
      pageOffsets.push_back(TIFFCurrentDirOffset(tiff.get()));
  } else if (pageOffsets.empty() || pageOffsets.size() > file::kMaxTiffPages || pageOffsets.front() != first) {
    return false;
  }

  m_tiff = std::move(tiff);
  m_file = std::move(file);
  m_writing = false;
  m_tags = tags;
  m_width = tags.width;
  m_height = tags.height;
  m_type = file::TiffPageElementType(tags.bitsPerSample, tags.samplesPerPixel, tags.photometric, tags.sampleFormat);
  // The count has to be taken before the next line moves the vector away.
  m_pageCount = static_cast<uint32_t>(pageOffsets.size());
  m_pageOffsets = std::move(pageOffsets);
  return true;
}

bool CMultiPageTiff::OpenRead(std::unique_ptr<IFile>& file)
{
  return StartReading(file, true, {});
}

bool CMultiPageTiff::OpenRead(std::unique_ptr<IFile>& file, std::vector<uint64_t> pageOffsets)
{
  return StartReading(file, false, std::move(pageOffsets));
}

bool CMultiPageTiff::ReadPage(uint32_t index, const TypedImageView& page)
{
  if (!m_tiff || m_writing || page.type != m_type || page.width != m_width || page.height != m_height ||
      index >= m_pageCount)
    return false;
  const uint64_t rowBytes = uint64_t{m_width} * static_cast<uint64_t>(GetElementSize(m_type));
  uint64_t stride = 0;
  // Straight to the page's directory: no walk along the chain.
  if (!file::GetRowStride(page, rowBytes, stride) || TIFFSetSubDirectory(m_tiff.get(), m_pageOffsets[index]) != 1)
    return false;
  TIFF* handle = m_tiff.get();
  // Pages may differ within a file, yet the view was checked against the first page's size and
  // type. A page with other tags therefore fails here and leaves the remaining pages readable.
  file::STiffPageTags tags;
  if (!file::ReadTiffPageTags(handle, tags) || !(tags == m_tags) || !file::TiffPageStoresItsPicture(handle, tags))
    return false;

  auto* target = static_cast<uint8_t*>(page.data);
  if (m_type == EElementType::RGB24) {
    const uint64_t pixels = uint64_t{m_width} * m_height;
    // Zeroed for every page: strips the library cannot read stay black
    // instead of showing the previous page.
    m_scratch.assign(pixels, 0);
    // The final 0 tells the library to carry on after a decoding error, so a damaged picture still
    // yields the parts that could be read.
    if (TIFFReadRGBAImageOriented(handle, m_width, m_height, m_scratch.data(), ORIENTATION_TOPLEFT, 0) != 1)
      return false;
    for (uint32_t row = 0; row < m_height; ++row) {
      const uint32_t* source = m_scratch.data() + uint64_t{row} * m_width;
      uint8_t* out = target + row * stride;
      for (uint32_t x = 0; x < m_width; ++x) {
        // Each raster element packs red, green, blue and alpha into 32 bits; alpha is dropped, and
        // pixel 2 lands in bytes 6 to 8 of its row.
        out[3 * x] = static_cast<uint8_t>(TIFFGetR(source[x]));
        out[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(source[x]));
        out[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(source[x]));
      }
    }
    return true;
  }

  // Each stored row must be exactly one row of the element type, or the
  // library would write past it.
  if (TIFFIsTiled(handle) != 0 || static_cast<uint64_t>(TIFFScanlineSize64(handle)) != rowBytes)
    return false;
  for (uint32_t row = 0; row < m_height; ++row) {
    if (TIFFReadScanline(handle, target + row * stride, row, 0) != 1)
      return false;
  }
  return true;
}

// Returns true when nothing was open or the object was reading. A written file counts as complete
// when no write failed, it has at least one page and the last flush succeeded.
bool CMultiPageTiff::Close()
{
  bool complete = true;
  if (m_tiff) {
    if (m_writing)
      complete = !m_writeFailed && m_pageCount > 0 && TIFFFlush(m_tiff.get()) == 1;
    // The handle goes before the replacement is committed and before m_file is released, since
    // closing it can still use the stream beneath.
    m_tiff.reset();
  }
  if (m_replacement) {
    if (complete)
      complete = m_replacement->Commit();
    else
      m_replacement->Discard();
    m_replacement.reset();
  }
  m_file.reset();
  m_writing = false;
  m_writeFailed = false;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity of
  // a whole picture.
  std::vector<uint32_t>().swap(m_scratch);
  std::vector<uint64_t>().swap(m_pageOffsets);
  return complete;
}

} // namespace qor
