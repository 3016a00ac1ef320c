/*
 * Connects libpng to the program's own file objects and error handling. Both create functions
 * register one context as libpng's error pointer and as its I/O pointer, so the callbacks find the
 * file and the message buffer there, and the context must outlive the png struct. A failure stores
 * its text in the context and then long-jumps, so callers need their setjmp in place before they
 * read or write.
 */
#include "core/file/pictures/PngIo.h"

#include "core/base/Log.h"
#include "core/file/pictures/PictureBuffer.h"
#include "core/io/IFile.h"

#include <cstring>
#include <limits>

namespace qor::file {

namespace {

// Most ancillary chunks kept and largest chunk buffered while reading.
constexpr png_uint_32 kMaxCachedChunks = 128;
// 8u << 20 is 8,388,608 bytes, or 8 MiB.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

SPngContext* ContextOf(png_structp png)
{
  return static_cast<SPngContext*>(png_get_error_ptr(png));
}

void StoreMessage(SPngContext* context, const char* message)
{
  if (context == nullptr)
    return;
  std::strncpy(context->message, message != nullptr ? message : "", sizeof(context->message) - 1);
  // strncpy adds no terminator when the message fills the buffer, so the last byte is set by hand
  // and long texts are cut.
  context->message[sizeof(context->message) - 1] = '\0';
}

[[noreturn]] void ErrorFunction(png_structp png, png_const_charp message)
{
  StoreMessage(ContextOf(png), message);
  // libpng requires that its error handler does not return. The jump skips C++ destructors, so
  // frames between here and the setjmp must not own objects that need them.
  png_longjmp(png, 1);
}

void WarningToLog(png_structp, png_const_charp message)
{
  CLog::GetInstance().WriteLine(message != nullptr ? message : "");
}

void WarningDropped(png_structp, png_const_charp) {}

void ReadFunction(png_structp png, png_bytep data, size_t length)
{
  auto* context = static_cast<SPngContext*>(png_get_io_ptr(png));
  size_t done = 0;
  while (done < length) {
    const size_t rest = length - done;
    const auto chunk = static_cast<uint32_t>(
        rest < std::numeric_limits<uint32_t>::max() ? rest : std::numeric_limits<uint32_t>::max());
    const uint32_t got = context->file->Read(data + done, chunk);
    // A short read just continues the loop; only zero bytes before the request is met counts as an
    // error.
    if (got == 0)
      png_error(png, "Read Error");
    done += got;
  }
}

void WriteFunction(png_structp png, png_bytep data, size_t length)
{
  auto* context = static_cast<SPngContext*>(png_get_io_ptr(png));
  size_t done = 0;
  while (done < length) {
    const size_t rest = length - done;
    const auto chunk = static_cast<uint32_t>(
        rest < std::numeric_limits<uint32_t>::max() ? rest : std::numeric_limits<uint32_t>::max());
    const uint32_t put = context->file->Write(data + done, chunk);
    // Unlike reading, a partial write is not resumed but fails at once.
    if (put != chunk)
      png_error(png, "Write Error.");
    done += put;
  }
}

void FlushFunction(png_structp png)
{
  static_cast<SPngContext*>(png_get_io_ptr(png))->file->Flush();
}

} // namespace

void RaisePngError(png_structp png, const char* message)
{
  png_error(png, message);
}

// On false, png may already be set (the info struct failed), and destroying it is left to the
// caller.
bool CreatePngReader(SPngContext& context, png_structp& png, png_infop& info)
{
  png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, ErrorFunction, WarningToLog);
  if (png == nullptr) {
    StoreMessage(&context, "Can't create png read struct.");
    return false;
  }
  info = png_create_info_struct(png);
  if (info == nullptr) {
    StoreMessage(&context, "Can't create png info struct.");
    return false;
  }
  const auto side = static_cast<png_uint_32>(kMaxPicturePixels);
  // Each side may use the whole pixel budget, so a one-row picture passes; this does not bound
  // width x height.
  png_set_user_limits(png, side, side);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_read_fn(png, &context, ReadFunction);
  return true;
}

bool CreatePngWriter(SPngContext& context, png_structp& png, png_infop& info)
{
  png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, ErrorFunction, WarningDropped);
  if (png == nullptr) {
    StoreMessage(&context, "Can't create png write struct.");
    return false;
  }
  info = png_create_info_struct(png);
  if (info == nullptr) {
    StoreMessage(&context, "Can't create png info struct.");
    return false;
  }
  png_set_write_fn(png, &context, WriteFunction, FlushFunction);
  return true;
}

} // namespace qor::file
