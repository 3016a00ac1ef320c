#pragma once

// libjpeg over the project's byte streams: the error manager that turns any
// library error into a jump back into the operation, the destination and
// source managers over a qor::IFile, and the limits a decoder of hostile
// files runs under.
//
// Every function that calls into libjpeg after setjmp on the manager's jump
// buffer must hold no object with a destructor in its own frame: a library
// error leaves that frame through longjmp. Such functions keep their state in
// plain structures and leave clean-up to their callers.

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace qor {
class IFile;
}

namespace qor::file {

// Bytes per transfer of the source and destination managers.
inline constexpr size_t kJpegStreamBufferSize = 4096;

// Most memory a decoder may take from its pools (progressive pictures keep
// every coefficient of the image).
inline constexpr long kJpegMaxDecoderMemory = 512L << 20;

// Most scans a decoder reads; each scan of a progressive picture passes over
// the whole image again, so a small file of many scans could take minutes.
inline constexpr int kJpegMaxScans = 500;

struct SJpegErrorManager
{
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Sets up the manager and returns the pointer for the err field of a
// compressor or decompressor. Errors format their text into message and
// longjmp to jump (with 1); warnings and trace messages are dropped.
jpeg_error_mgr* InitJpegErrorManager(SJpegErrorManager& error);

// Destination over the stream: a 4096-byte buffer from the compressor's
// permanent pool, written out whenever it is full and, for the used part, at
// the end, followed by IFile::Flush. A short write is a library error.
void SetJpegFileDestination(j_compress_ptr compressor, IFile* file);

// Source over the stream from its current position: a 4096-byte buffer from
// the decompressor's permanent pool; past the end of the stream it supplies
// an end-of-image marker (0xFF 0xD9), so a truncated file still finishes.
void SetJpegFileSource(j_decompress_ptr decompressor, IFile* file);

// Saves the segments of one marker code (JPEG_APP0 + n or JPEG_COM) in the
// decompressor's marker list, as jpeg_save_markers with the largest limit
// does, but only with the bytes the stream really holds: a segment cut short
// by the end of the stream has a data_length below its original_length
// (where the library's own saving would fill it up with the end-of-image
// filler of the source). A segment cut inside its length field, or with a
// length below 2, is not saved. Each segment is appended in constant time
// when the source is SetJpegFileSource's, set up before each header read
// (the library's own saving walks the whole list for every segment). The
// library's own handling of APP0 and APP14 also reads the JFIF and Adobe
// markers: keep it for those two.
void SaveJpegSegmentsAsHeld(j_decompress_ptr decompressor, int markerCode);

// Limits memory (kJpegMaxDecoderMemory) and scans (kJpegMaxScans) of a
// decompressor whose err field is an SJpegErrorManager; exceeding either is a
// library error.
void LimitJpegDecoder(j_decompress_ptr decompressor);

} // namespace qor::file
