#pragma once

// JPEG-LS streams in memory through CharLS. The library reports its errors
// as exceptions; none leaves these functions.

#include <cstdint>

namespace qor::file {

struct SJpegLsFrame
{
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t bitsPerSample = 0;
  int32_t componentCount = 0;
};

// The frame header of the stream; false when the decoder refuses it.
bool ReadJpegLsFrame(const uint8_t* data, uint64_t size, SJpegLsFrame& frame);
// Decodes the stream into `capacity` bytes, which must be exactly what the
// stream decodes to; false otherwise or when decoding fails.
bool DecodeJpegLs(const uint8_t* data, uint64_t size, uint8_t* target, uint64_t capacity);

} // namespace qor::file
