/*
 * Takes the frame header or the decoded samples out of a JPEG-LS stream held in memory. Both
 * functions build their own decoder from the bytes, so neither has to be called before the other.
 */
#include "core/file/pictures/JpegLsIo.h"

#include <charls/charls.h>

namespace qor::file {

bool ReadJpegLsFrame(const uint8_t* data, uint64_t size, SJpegLsFrame& frame)
{
  try {
    charls::jpegls_decoder decoder(data, size, true);
    const charls::frame_info info = decoder.frame_info();
    frame.width = info.width;
    frame.height = info.height;
    frame.bitsPerSample = info.bits_per_sample;
    frame.componentCount = info.component_count;
    return true;
  } catch (...) {
    return false;
  }
}

bool DecodeJpegLs(const uint8_t* data, uint64_t size, uint8_t* target, uint64_t capacity)
{
  try {
    charls::jpegls_decoder decoder(data, size, true);
    // A larger target is refused as well: one 16-bit component of 10 x 10 needs a capacity of
    // exactly 200.
    if (decoder.destination_size() != capacity)
      return false;
    decoder.decode(target, capacity);
    return true;
  } catch (...) {
    return false;
  }
}

} // namespace qor::file
