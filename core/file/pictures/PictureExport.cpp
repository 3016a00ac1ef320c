/*
 * Encodes a picture as PNG, JPEG, TIFF or BMP and puts it at a path. SaveImage takes a writer and
 * its accept check from the extension, runs the check, then lets the writer stream into a
 * replacement file or into memory. The view writers repeat their check, as they can be called
 * directly, and fetch their rows through FirstRow, which relies on it. PNG and JPEG state sits in
 * a job owned by the outer function, so a longjmp out of the library leaves only a plain Run
 * function and the clean-up still happens.
 */
#include "core/file/pictures/PictureExport.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/pictures/JpegIo.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/file/pictures/PngIo.h"
#include "core/file/pictures/TiffClient.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace qor {

using file::GetRowStride;
using file::SJpegErrorManager;
using file::SPngContext;

namespace {

// ---------------------------------------------------------------------------
// Checks made before anything is written

bool IsGreyOrRgb(const TypedImageView& picture)
{
  return picture.type == EElementType::UInt8 || picture.type == EElementType::RGB24;
}

uint64_t RowBytesOf(const TypedImageView& picture)
{
  return picture.width * static_cast<uint64_t>(GetElementSize(picture.type));
}

// Element type, storage, stride and the largest side the format can store.
bool HasUsableRows(const TypedImageView& picture, uint64_t maxSide)
{
  // The stride itself is dropped; the call serves as the test for null data, empty sides and a
  // stride shorter than a row.
  uint64_t stride = 0;
  return picture.width <= maxSide && picture.height <= maxSide && GetRowStride(picture, RowBytesOf(picture), stride);
}

bool AcceptsPng(const TypedImageView& picture)
{
  return IsGreyOrRgb(picture) && HasUsableRows(picture, PNG_UINT_31_MAX);
}

bool AcceptsJpeg(const TypedImageView& picture)
{
  return IsGreyOrRgb(picture) && HasUsableRows(picture, JPEG_MAX_DIMENSION);
}

bool AcceptsTiff(const TypedImageView& picture)
{
  return picture.type == EElementType::RGB24 && HasUsableRows(picture, std::numeric_limits<uint32_t>::max());
}

// BMP stores width and height as signed 32-bit numbers and every size in 32 bits.
constexpr uint32_t kBmpHeaderSize = 54;
constexpr uint32_t kBmpPaletteSize = 1024;

// Rounds a row up to a multiple of four bytes, as BMP requires: 5 RGB pixels take 15 bytes and are
// stored in 16, while 4 pixels take 12 and stay at 12.
uint64_t BmpRowSize(const TypedImageView& picture)
{
  return (RowBytesOf(picture) + 3) / 4 * 4;
}

bool AcceptsBmp(const TypedImageView& picture)
{
  if (!IsGreyOrRgb(picture) || !HasUsableRows(picture, std::numeric_limits<int32_t>::max()))
    return false;
  // Sides below 2^31 keep this sum inside 64 bits. The palette is counted for 24-bit pictures too,
  // which only tightens their limit by 1024 bytes. Once the test passes, the 32-bit sizes computed
  // in WriteBmp cannot overflow.
  const uint64_t fileSize = kBmpHeaderSize + kBmpPaletteSize + BmpRowSize(picture) * picture.height;
  return fileSize <= std::numeric_limits<uint32_t>::max();
}

// The first row and the distance between rows of a picture its writer has accepted.
const uint8_t* FirstRow(const TypedImageView& picture, uint64_t& stride)
{
  // The result can be ignored because the accept check has already passed the same stride test.
  // For a picture that was not accepted, stride would keep its old value.
  GetRowStride(picture, RowBytesOf(picture), stride);
  return static_cast<const uint8_t*>(picture.data);
}

// ---------------------------------------------------------------------------
// PNG

struct SPngWriteJob
{
  SPngContext context;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_GRAY;
  // 8-bit rows: the picture's rows.
  const uint8_t* rows = nullptr;
  uint64_t stride = 0;
  // 16-bit rows: packed values, each row byte-swapped into rowBuffer first.
  const uint16_t* values = nullptr;
  // Borrowed from WritePng16, which owns it; it must hold 2 x width bytes until the write has
  // ended.
  uint8_t* rowBuffer = nullptr;
};

// Library calls only: a library error returns here through longjmp.
bool RunPngWrite(SPngWriteJob* job)
{
  // What has to survive a jump lives in the job: a local changed after setjmp has no defined value
  // once longjmp comes back.
  if (setjmp(png_jmpbuf(job->png)))
    return false;
  png_set_IHDR(job->png, job->info, job->width, job->height, job->bitDepth, job->colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(job->png, job->info);
  for (png_uint_32 row = 0; row < job->height; ++row) {
    if (job->values != nullptr) {
      // PNG stores the most significant byte first.
      const uint16_t* source = job->values + uint64_t{row} * job->width;
      for (png_uint_32 x = 0; x < job->width; ++x) {
        // Shifting makes the result independent of the machine's byte order: 0x1234 is stored as
        // 0x12, 0x34.
        job->rowBuffer[2 * uint64_t{x}] = static_cast<uint8_t>(source[x] >> 8);
        job->rowBuffer[2 * uint64_t{x} + 1] = static_cast<uint8_t>(source[x]);
      }
      png_write_row(job->png, job->rowBuffer);
    } else {
      png_write_row(job->png, job->rows + row * job->stride);
    }
  }
  png_write_end(job->png, job->info);
  return true;
}

bool WritePngJob(SPngWriteJob& job)
{
  const bool ok = file::CreatePngWriter(job.context, job.png, job.info) && RunPngWrite(&job);
  // Runs after success and failure alike. The library accepts null pointers here, which is why the
  // job's pointers start as nullptr.
  png_destroy_write_struct(&job.png, &job.info);
  return ok;
}

// ---------------------------------------------------------------------------
// JPEG

struct SJpegWriteJob
{
  SJpegErrorManager error;
  // Must start out zeroed: jpeg_destroy_compress also runs when the create call has failed, and
  // then has to find no memory manager to release.
  jpeg_compress_struct compressor;
  IFile* target;
  JDIMENSION width;
  JDIMENSION height;
  int components;
  J_COLOR_SPACE colourSpace;
  int quality; // -1: the library's default
  const uint8_t* rows;
  uint64_t stride;
};

// Library calls only: a library error returns here through longjmp.
bool RunJpegWrite(SJpegWriteJob* job)
{
  // Installed before jpeg_create_compress, since that call can already report an error through
  // err.
  job->compressor.err = file::InitJpegErrorManager(job->error);
  if (setjmp(job->error.jump))
    return false;
  jpeg_create_compress(&job->compressor);
  job->compressor.image_width = job->width;
  job->compressor.image_height = job->height;
  job->compressor.input_components = job->components;
  job->compressor.in_color_space = job->colourSpace;
  // The defaults depend on in_color_space, so the fields above come first. The quality follows,
  // because the defaults would overwrite the tables it sets.
  jpeg_set_defaults(&job->compressor);
  if (job->quality >= 0)
    jpeg_set_quality(&job->compressor, job->quality, TRUE);
  file::SetJpegFileDestination(&job->compressor, job->target);
  // TRUE makes the stream carry its own tables, so it can be decoded alone.
  jpeg_start_compress(&job->compressor, TRUE);
  for (JDIMENSION row = 0; row < job->height; ++row) {
    auto line = const_cast<JSAMPROW>(job->rows + row * job->stride);
    jpeg_write_scanlines(&job->compressor, &line, 1);
  }
  // Writes the remaining data and the end marker; without this call the stream is cut short.
  jpeg_finish_compress(&job->compressor);
  return true;
}

// ---------------------------------------------------------------------------
// BMP

void PutUInt16(uint8_t* at, uint32_t value)
{
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// Stores the low byte first, as BMP wants, on any machine: 54 becomes the bytes 36 00 00 00
// (hexadecimal).
void PutUInt32(uint8_t* at, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// ---------------------------------------------------------------------------
// Choice by extension

using WriterFunction = bool (*)(const TypedImageView&, IFile*, CKeyValueList);
using AcceptFunction = bool (*)(const TypedImageView&);

// Pairs a writer with its accept check, so SaveImage can refuse a picture before it touches the
// target.
struct SWriter
{
  WriterFunction write;
  AcceptFunction accepts;
};

// The names compared include the dot, so this relies on GetFileExtension returning it; without the
// dot even a PNG path would end up as BMP.
SWriter WriterForPath(const std::wstring& path)
{
  const std::wstring extension = GetFileExtension(path);
  if (EqualsNoCase(extension, L".png"))
    return {WritePng, AcceptsPng};
  if (EqualsNoCase(extension, L".jpeg") || EqualsNoCase(extension, L".jpg"))
    return {WriteJpeg, AcceptsJpeg};
  if (EqualsNoCase(extension, L".tiff") || EqualsNoCase(extension, L".tif"))
    return {WriteTiffRgb, AcceptsTiff};
  return {WriteBmp, AcceptsBmp};
}

} // namespace

// ---------------------------------------------------------------------------

bool SaveImage(const TypedImageView& picture, IFileSystem* fileSystem, const std::wstring& path, CKeyValueList options)
{
  if (fileSystem == nullptr)
    return false;
  const SWriter writer = WriterForPath(path);
  // A picture the writer refuses must not cost the user an existing file.
  if (!writer.accepts(picture))
    return false;

  // ReplaceFileAtomically takes a path but no file system, so this route is kept for CFileSystem
  // and classes derived from it.
  if (dynamic_cast<CFileSystem*>(fileSystem) != nullptr) {
    return ReplaceFileAtomically(path, [&](IFile& file) { return writer.write(picture, &file, options); });
  }

  // Other file systems cannot rename: the whole picture is made in memory
  // first, so the target is only touched once the picture is complete.
  CMemFile encoded;
  if (!writer.write(picture, &encoded, options))
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, CreateAlways | AccessWrite);
  if (!file)
    return false;
  const bool written = file->WriteBytes(encoded.GetData(), static_cast<uint32_t>(encoded.GetSize()));
  // The result of the write is held back until here, so the file is flushed and closed after a
  // failed write too.
  file->Flush();
  file->Close();
  return written;
}

bool SaveImage(const TypedImageView& picture, IFileSystem* fileSystem, const std::wstring& path)
{
  return SaveImage(picture, fileSystem, path, CKeyValueList());
}

bool WritePng(const TypedImageView& picture, IFile* target, CKeyValueList)
{
  if (target == nullptr || !AcceptsPng(picture))
    return false;
  SPngWriteJob job;
  job.context.file = target;
  job.width = static_cast<png_uint_32>(picture.width);
  job.height = static_cast<png_uint_32>(picture.height);
  job.colourType = picture.type == EElementType::UInt8 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
  job.rows = FirstRow(picture, job.stride);
  return WritePngJob(job);
}

// Has no view to check, so it tests its arguments itself. Setting values is what sends RunPngWrite
// down the byte-swapping branch.
bool WritePng16(const uint16_t* values, uint32_t width, uint32_t height, IFile* target)
{
  if (values == nullptr || target == nullptr || width == 0 || height == 0 || width > PNG_UINT_31_MAX ||
      height > PNG_UINT_31_MAX)
    return false;
  // Owned by this frame, which a longjmp does not skip, so the row is freed after a library error
  // as well. nothrow turns a lack of memory into false.
  std::unique_ptr<uint8_t[]> rowBuffer(new (std::nothrow) uint8_t[uint64_t{width} * 2]);
  if (!rowBuffer)
    return false;
  SPngWriteJob job;
  job.context.file = target;
  job.width = width;
  job.height = height;
  job.bitDepth = 16;
  job.values = values;
  job.rowBuffer = rowBuffer.get();
  return WritePngJob(job);
}

bool WriteJpeg(const TypedImageView& picture, IFile* target, CKeyValueList options)
{
  if (target == nullptr || !AcceptsJpeg(picture))
    return false;
  auto job = std::make_unique<SJpegWriteJob>(); // value-initialised: all zero
  job->target = target;
  job->width = static_cast<JDIMENSION>(picture.width);
  job->height = static_cast<JDIMENSION>(picture.height);
  const bool grey = picture.type == EElementType::UInt8;
  job->components = grey ? 1 : 3;
  job->colourSpace = grey ? JCS_GRAYSCALE : JCS_RGB;
  int32_t quality = -1;
  // A missing or out-of-range quality becomes -1, which RunJpegWrite takes as "leave the default":
  // 0 and 100 are used as given, 101 is dropped.
  job->quality = options.TryGetInt("quality", quality) && quality >= 0 && quality <= 100 ? quality : -1;
  job->rows = FirstRow(picture, job->stride);
  const bool ok = RunJpegWrite(job.get());
  jpeg_destroy_compress(&job->compressor);
  return ok;
}

bool WriteTiffRgb(const TypedImageView& picture, IFile* target, CKeyValueList)
{
  if (target == nullptr || !AcceptsTiff(picture))
    return false;
  file::TiffHandle tiff = file::OpenTiffStream(*target, "w");
  if (!tiff)
    return false;
  TIFF* handle = tiff.get();
  const auto width = static_cast<uint32_t>(picture.width);
  const auto height = static_cast<uint32_t>(picture.height);
  // The tags describing the layout must be set before the first scanline is written. No
  // compression tag is given, so the library's default of none applies.
  TIFFSetField(handle, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(handle, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(handle, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(handle, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(handle, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(handle, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(handle, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(handle, TIFFTAG_SOFTWARE, "Corvix");
  uint64_t stride = 0;
  const uint8_t* data = FirstRow(picture, stride);
  for (uint32_t row = 0; row < height; ++row) {
    // Uncompressed rows in the machine's byte order are not changed by the library.
    if (TIFFWriteScanline(handle, const_cast<uint8_t*>(data + row * stride), row, 0) != 1)
      return false;
  }
  // Flush writes the directory; its result tells whether the file is whole.
  return TIFFFlush(handle) == 1;
}

bool WriteBmp(const TypedImageView& picture, IFile* target, CKeyValueList)
{
  if (target == nullptr || !AcceptsBmp(picture))
    return false;
  const bool grey = picture.type == EElementType::UInt8;
  const uint32_t paletteSize = grey ? kBmpPaletteSize : 0;
  const auto rowSize = static_cast<uint32_t>(BmpRowSize(picture));
  const auto width = static_cast<uint32_t>(picture.width);
  const auto height = static_cast<uint32_t>(picture.height);
  // Cannot wrap, as AcceptsBmp has kept the whole file within 32 bits.
  const uint32_t imageSize = rowSize * height;

  // Fields not set below stay zero: the reserved words, the compression (none), the resolution and
  // the number of colours used, where zero means the full palette.
  uint8_t header[kBmpHeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  // A 3 x 2 RGB picture has rows of 12 bytes, an image size of 24, pixels at offset 54 and a file
  // size of 78. In grey the rows take 4 bytes, the pixels start at 1078 and the file has 1086
  // bytes.
  PutUInt32(header + 2, kBmpHeaderSize + paletteSize + imageSize);
  PutUInt32(header + 10, kBmpHeaderSize + paletteSize);
  PutUInt32(header + 14, 40);
  PutUInt32(header + 18, width);
  PutUInt32(header + 22, height);
  PutUInt16(header + 26, 1);
  PutUInt16(header + 28, grey ? 8 : 24);
  PutUInt32(header + 34, imageSize);
  if (!target->WriteBytes(header, sizeof(header)))
    return false;
  if (grey) {
    uint8_t palette[kBmpPaletteSize];
    for (uint32_t i = 0; i < 256; ++i) {
      // Entry i is the grey (i, i, i), so a pixel's value serves as its palette index unchanged.
      palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<uint8_t>(i);
      palette[4 * i + 3] = 0;
    }
    if (!target->WriteBytes(palette, sizeof(palette)))
      return false;
  }

  // Rows go out last picture row first, in blocks of about 1 MiB.
  uint64_t stride = 0;
  const uint8_t* data = FirstRow(picture, stride);
  // Rows of 3000 bytes go out 349 at a time. A row longer than 1 MiB would divide to 0, so at
  // least one row is taken.
  const uint32_t rowsPerBlock = std::max<uint32_t>(1, (1u << 20) / rowSize);
  std::vector<uint8_t> block(uint64_t{std::min(rowsPerBlock, height)} * rowSize);
  uint32_t stored = 0;
  while (stored < height) {
    const uint32_t count = std::min(rowsPerBlock, height - stored);
    // The loop below writes pixels only; the padding at the end of a row goes out as these zeros.
    std::fill(block.begin(), block.end(), uint8_t{0});
    for (uint32_t i = 0; i < count; ++i) {
      // With height 5 and stored 2, i = 0 takes picture row 2 and i = 1 takes row 1.
      const uint8_t* source = data + uint64_t{height - 1 - (stored + i)} * stride;
      uint8_t* out = block.data() + uint64_t{i} * rowSize;
      if (grey) {
        std::memcpy(out, source, width);
      } else {
        for (uint32_t x = 0; x < width; ++x) {
          // BMP keeps the samples as blue, green, red, so the outer two change places.
          out[3 * x] = source[3 * x + 2];
          out[3 * x + 1] = source[3 * x + 1];
          out[3 * x + 2] = source[3 * x];
        }
      }
    }
    if (!target->WriteBytes(block.data(), count * rowSize))
      return false;
    stored += count;
  }
  return true;
}

} // namespace qor
