#include "core/file/pictures/JpegIo.h"

#include "core/io/IFile.h"

#include <algorithm>
#include <cstring>

#include <jerror.h>

namespace qor::file {

namespace {

// ---- Errors ----

[[noreturn]] void ErrorExit(j_common_ptr info)
{
  auto* error = reinterpret_cast<SJpegErrorManager*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

void OutputMessage(j_common_ptr) {}

// ---- Destination ----

struct SDestination
{
  jpeg_destination_mgr manager;
  IFile* file;
  JOCTET* buffer;
};

void InitDestination(j_compress_ptr compressor)
{
  auto* destination = reinterpret_cast<SDestination*>(compressor->dest);
  destination->buffer = static_cast<JOCTET*>(
      (*compressor->mem->alloc_small)(reinterpret_cast<j_common_ptr>(compressor), JPOOL_IMAGE, kJpegStreamBufferSize));
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = kJpegStreamBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr compressor)
{
  auto* destination = reinterpret_cast<SDestination*>(compressor->dest);
  if (destination->file->Write(destination->buffer, kJpegStreamBufferSize) != kJpegStreamBufferSize)
    ERREXIT(compressor, JERR_FILE_WRITE);
  destination->manager.next_output_byte = destination->buffer;
  destination->manager.free_in_buffer = kJpegStreamBufferSize;
  return TRUE;
}

void TermDestination(j_compress_ptr compressor)
{
  auto* destination = reinterpret_cast<SDestination*>(compressor->dest);
  const auto used = static_cast<uint32_t>(kJpegStreamBufferSize - destination->manager.free_in_buffer);
  if (used > 0 && destination->file->Write(destination->buffer, used) != used)
    ERREXIT(compressor, JERR_FILE_WRITE);
  destination->file->Flush();
}

// ---- Source ----

struct SSource
{
  jpeg_source_mgr manager;
  IFile* file;
  JOCTET* buffer;
  // The segment SaveSegmentAsHeld appended last, so that the next one is
  // appended without walking the list: hostile files hold hundreds of
  // thousands of segments.
  jpeg_saved_marker_ptr lastSaved;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr decompressor)
{
  auto* source = reinterpret_cast<SSource*>(decompressor->src);
  const uint32_t got = source->file->Read(source->buffer, kJpegStreamBufferSize);
  if (got == 0) {
    // Nothing more: pretend the image ends here.
    WARNMS(decompressor, JWRN_JPEG_EOF);
    source->buffer[0] = kEndOfImage[0];
    source->buffer[1] = kEndOfImage[1];
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = 2;
    return TRUE;
  }
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = got;
  return TRUE;
}

void SkipInputData(j_decompress_ptr decompressor, long count)
{
  if (count <= 0)
    return;
  auto* source = reinterpret_cast<SSource*>(decompressor->src);
  auto remaining = static_cast<size_t>(count);
  // Each refill holds at least two bytes, so the loop ends.
  while (remaining > source->manager.bytes_in_buffer) {
    remaining -= source->manager.bytes_in_buffer;
    FillInputBuffer(decompressor);
  }
  source->manager.next_input_byte += remaining;
  source->manager.bytes_in_buffer -= remaining;
}

void TermSource(j_decompress_ptr) {}

// ---- Segments held in full ----

// Refills the source's buffer. False when what arrived is not part of the
// file: a source past its end warns and supplies an end-of-image marker.
bool RefillFromFile(j_decompress_ptr decompressor)
{
  jpeg_error_mgr* error = decompressor->err;
  const long warnings = error->num_warnings;
  if (!(*decompressor->src->fill_input_buffer)(decompressor))
    ERREXIT(decompressor, JERR_CANT_SUSPEND);
  return error->num_warnings == warnings || error->msg_code != JWRN_JPEG_EOF;
}

// Moves up to `wanted` bytes of the file from the source into data; returns
// how many there were. The filler of a source past its end stays in the
// buffer, so the next marker read meets the end of the image.
unsigned TakeFileBytes(j_decompress_ptr decompressor, JOCTET* data, unsigned wanted)
{
  jpeg_source_mgr* source = decompressor->src;
  unsigned taken = 0;
  while (taken < wanted) {
    if (source->bytes_in_buffer == 0 && !RefillFromFile(decompressor))
      break;
    const auto chunk = static_cast<unsigned>(std::min<size_t>(source->bytes_in_buffer, wanted - taken));
    std::memcpy(data + taken, source->next_input_byte, chunk);
    source->next_input_byte += chunk;
    source->bytes_in_buffer -= chunk;
    taken += chunk;
  }
  return taken;
}

boolean SaveSegmentAsHeld(j_decompress_ptr decompressor)
{
  JOCTET lengthField[2];
  if (TakeFileBytes(decompressor, lengthField, 2) < 2)
    return TRUE; // cut inside its length: nothing of it is kept
  const unsigned length = unsigned{lengthField[0]} << 8 | lengthField[1];
  if (length < 2)
    return TRUE; // a bogus length: the segment ends after it, as the library treats it
  const unsigned declared = length - 2;
  auto* marker = static_cast<jpeg_saved_marker_ptr>((*decompressor->mem->alloc_large)(
      reinterpret_cast<j_common_ptr>(decompressor), JPOOL_IMAGE, sizeof(jpeg_marker_struct) + declared));
  marker->next = nullptr;
  marker->marker = static_cast<UINT8>(decompressor->unread_marker);
  marker->original_length = declared;
  marker->data = reinterpret_cast<JOCTET*>(marker + 1);
  marker->data_length = TakeFileBytes(decompressor, marker->data, declared);

  // Behind the last segment: from the one saved last when the source is ours
  // (a list that the library emptied since starts again from its head).
  SSource* own = decompressor->src->init_source == InitSource ? reinterpret_cast<SSource*>(decompressor->src) : nullptr;
  jpeg_saved_marker_ptr* tail = &decompressor->marker_list;
  if (own != nullptr && own->lastSaved != nullptr && decompressor->marker_list != nullptr)
    tail = &own->lastSaved->next;
  while (*tail != nullptr)
    tail = &(*tail)->next;
  *tail = marker;
  if (own != nullptr)
    own->lastSaved = marker;
  return TRUE;
}

// ---- Limits ----

struct SProgress
{
  jpeg_progress_mgr manager;
};

void CheckProgress(j_common_ptr info)
{
  if (!info->is_decompressor)
    return;
  auto* decompressor = reinterpret_cast<j_decompress_ptr>(info);
  if (decompressor->input_scan_number > kJpegMaxScans) {
    auto* error = reinterpret_cast<SJpegErrorManager*>(info->err);
    std::strncpy(error->message, "Too many scans", sizeof(error->message) - 1);
    error->message[sizeof(error->message) - 1] = '\0';
    std::longjmp(error->jump, 1);
  }
}

} // namespace

jpeg_error_mgr* InitJpegErrorManager(SJpegErrorManager& error)
{
  jpeg_error_mgr* manager = jpeg_std_error(&error.manager);
  manager->error_exit = ErrorExit;
  manager->output_message = OutputMessage;
  error.message[0] = '\0';
  return manager;
}

void SetJpegFileDestination(j_compress_ptr compressor, IFile* file)
{
  if (compressor->dest == nullptr || compressor->dest->init_destination != InitDestination) {
    compressor->dest = static_cast<jpeg_destination_mgr*>((*compressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(compressor), JPOOL_PERMANENT, sizeof(SDestination)));
  }
  auto* destination = reinterpret_cast<SDestination*>(compressor->dest);
  destination->manager.init_destination = InitDestination;
  destination->manager.empty_output_buffer = EmptyOutputBuffer;
  destination->manager.term_destination = TermDestination;
  destination->file = file;
  destination->buffer = nullptr;
}

void SetJpegFileSource(j_decompress_ptr decompressor, IFile* file)
{
  if (decompressor->src == nullptr || decompressor->src->init_source != InitSource) {
    auto* created = static_cast<SSource*>((*decompressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(SSource)));
    created->buffer = static_cast<JOCTET*>((*decompressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, kJpegStreamBufferSize));
    decompressor->src = &created->manager;
  }
  auto* source = reinterpret_cast<SSource*>(decompressor->src);
  source->manager.init_source = InitSource;
  source->manager.fill_input_buffer = FillInputBuffer;
  source->manager.skip_input_data = SkipInputData;
  source->manager.resync_to_restart = jpeg_resync_to_restart;
  source->manager.term_source = TermSource;
  source->manager.next_input_byte = nullptr;
  source->manager.bytes_in_buffer = 0;
  source->file = file;
  source->lastSaved = nullptr;
}

void SaveJpegSegmentsAsHeld(j_decompress_ptr decompressor, int markerCode)
{
  jpeg_set_marker_processor(decompressor, markerCode, SaveSegmentAsHeld);
}

void LimitJpegDecoder(j_decompress_ptr decompressor)
{
  decompressor->mem->max_memory_to_use = kJpegMaxDecoderMemory;
  if (decompressor->progress == nullptr) {
    auto* progress = static_cast<SProgress*>((*decompressor->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(SProgress)));
    progress->manager.progress_monitor = CheckProgress;
    decompressor->progress = &progress->manager;
  }
}

} // namespace qor::file
