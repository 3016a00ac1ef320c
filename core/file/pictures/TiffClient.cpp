/*
 * Connects libtiff to IFile streams through a set of client procedures and answers two questions
 * about a page before its pixels are read. OpenTiffStream hands the stream's address to the
 * library, which passes it back to each procedure as the handle. Messages are silenced twice, per
 * handle and for the whole process. ReadTiffPageTags must run before TiffPageStoresItsPicture,
 * which takes its height and sample count from those tags.
 */
#include "core/file/pictures/TiffClient.h"

#include "core/io/IFile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>

namespace qor::file {

namespace {

// The cast is valid only because OpenTiffStream stores a pointer of exactly this type in the
// handle.
IFile* StreamOf(thandle_t handle)
{
  return static_cast<IFile*>(handle);
}

// IFile transfers take 32-bit counts while libtiff may ask for more, so longer requests are split.
// 5 GiB goes as 4294967295 bytes and then 1073741825.
constexpr uint64_t kMaxTransfer = std::numeric_limits<uint32_t>::max();

// Goes on after short reads until the request is filled or a read gives nothing. The bytes
// delivered so far are returned, so the library sees the shortfall.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
  if (size <= 0)
    return 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint64_t done = 0;
  const auto total = static_cast<uint64_t>(size);
  while (done < total) {
    const auto chunk = static_cast<uint32_t>(total - done < kMaxTransfer ? total - done : kMaxTransfer);
    const uint32_t got = StreamOf(handle)->Read(bytes + done, chunk);
    if (got == 0)
      break;
    done += got;
  }
  return static_cast<tmsize_t>(done);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size)
{
  if (size <= 0)
    return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint64_t done = 0;
  const auto total = static_cast<uint64_t>(size);
  while (done < total) {
    const auto chunk = static_cast<uint32_t>(total - done < kMaxTransfer ? total - done : kMaxTransfer);
    const uint32_t put = StreamOf(handle)->Write(bytes + done, chunk);
    if (put == 0)
      break;
    done += put;
  }
  return static_cast<tmsize_t>(done);
}

// A distance of -8 arrives as 0xFFFFFFFFFFFFFFF8 and the signed cast restores it. Any whence other
// than SEEK_CUR and SEEK_END counts from the beginning.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
  int origin = IFile::SeekBegin;
  if (whence == SEEK_CUR)
    origin = IFile::SeekCurrent;
  else if (whence == SEEK_END)
    origin = IFile::SeekEnd;
  // libtiff passes signed distances for the relative origins in an unsigned type.
  const int64_t position = StreamOf(handle)->Seek(static_cast<int64_t>(offset), origin);
  return static_cast<toff_t>(position);
}

int CloseProc(thandle_t)
{
  return 0; // the stream belongs to its owner
}

toff_t SizeProc(thandle_t handle)
{
  return StreamOf(handle)->GetSize();
}

// Zero tells libtiff that mapping is not available, so it falls back to ReadProc and SeekProc.
int MapProc(thandle_t, void**, toff_t*)
{
  return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// Messages of a handle: swallowed (non-zero stops the library from passing
// them on to the process-wide handlers).
int QuietHandler(TIFF*, void*, const char*, const char*, va_list)
{
  return 1;
}

void SilenceProcessHandlers()
{
  static std::once_flag once;
  // Handles may be opened from several threads; the flag lets one of them change the global
  // handlers while the others wait.
  std::call_once(once, [] {
    // Messages raised before a handle exists go to the process-wide handlers,
    // whose defaults print to the terminal.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

} // namespace

void STiffCloser::operator()(tiff* handle) const
{
  // In write mode TIFFClose still flushes pending data through WriteProc, so the stream must be
  // alive at this point.
  if (handle != nullptr)
    TIFFClose(handle);
}

bool ReadTiffPageTags(tiff* handle, STiffPageTags& tags)
{
  // Clears what an earlier page left, since TIFFGetField leaves its output alone when a tag is
  // absent. The field types must match what libtiff stores through these pointers: 32 bits for the
  // sizes, 16 for the rest.
  tags = STiffPageTags();
  if (TIFFGetField(handle, TIFFTAG_IMAGEWIDTH, &tags.width) != 1 ||
      TIFFGetField(handle, TIFFTAG_IMAGELENGTH, &tags.height) != 1)
    return false;
  TIFFGetFieldDefaulted(handle, TIFFTAG_BITSPERSAMPLE, &tags.bitsPerSample);
  TIFFGetField(handle, TIFFTAG_SAMPLESPERPIXEL, &tags.samplesPerPixel);
  TIFFGetField(handle, TIFFTAG_PHOTOMETRIC, &tags.photometric);
  TIFFGetField(handle, TIFFTAG_SAMPLEFORMAT, &tags.sampleFormat);
  return true;
}

bool TiffPageStoresItsPicture(tiff* handle, const STiffPageTags& tags)
{
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(handle, TIFFTAG_COMPRESSION, &compression);
  if (compression != COMPRESSION_NONE || TIFFIsTiled(handle) != 0)
    return true;
  uint16_t planar = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(handle, TIFFTAG_PLANARCONFIG, &planar);
  // With separate planes a scanline covers one sample only. An 8-bit RGB page of 1000 x 1000
  // declares 3000 x 1000 x 1 bytes interleaved or 1000 x 1000 x 3 separate, 3000000 either way.
  const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? std::max<uint64_t>(tags.samplesPerPixel, 1) : 1;
  const uint64_t declared = static_cast<uint64_t>(TIFFScanlineSize64(handle)) * tags.height * planes;
  // The library makes up strip byte counts that are missing or short, so the
  // file's own size is the bound: an uncompressed picture lies in it whole.
  const uint64_t fileSize = TIFFGetSizeProc(handle)(TIFFClientdata(handle));
  return declared <= fileSize;
}

TiffHandle OpenTiffStream(IFile& file, const char* mode)
{
  SilenceProcessHandlers();
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr)
    return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, kTiffMaxSingleAllocation);
  // Set before opening, because reading the header and first directory can already raise messages.
  TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
  TIFF* handle = TIFFClientOpenExt("IFile", mode, static_cast<thandle_t>(&file), ReadProc, WriteProc, SeekProc,
                                   CloseProc, SizeProc, MapProc, UnmapProc, options);
  // The library copies the options while opening, so they can go at once, whether or not a handle
  // came back.
  TIFFOpenOptionsFree(options);
  return TiffHandle(handle);
}

} // namespace qor::file
