/*
 * Checks the header of a JPEG-LS stream against the caller's expectation before decoding, so the
 * output size is computed only from accepted dimensions and compared with the capacity before a
 * pixel is written.
 */
#include "core/decode/JpegLsFrame.h"

#include "core/file/pictures/JpegLsIo.h"

namespace qor::reduce {

namespace {
constexpr uint8_t kMarkerByte = 0xFF;
constexpr uint8_t kEndOfImage = 0xD9;
} // namespace

bool DecodeJpegLsFrame(const uint8_t* data, uint64_t size, uint8_t* target, uint64_t capacity,
                       const SJpegLsExpectation& expected, std::vector<uint8_t>& scratch)
{
  if (data == nullptr || target == nullptr)
    return false;
  // The length is tested first because size - 2 would wrap around for shorter input.
  if (size < 2 || data[size - 2] != kMarkerByte || data[size - 1] != kEndOfImage) {
    scratch.assign(data, data + size);
    scratch.push_back(kMarkerByte);
    scratch.push_back(kEndOfImage);
    data = scratch.data();
    size = scratch.size();
  }
  file::SJpegLsFrame frame;
  if (!file::ReadJpegLsFrame(data, size, frame) || frame.width != expected.width || frame.height != expected.height ||
      frame.componentCount != 1 || frame.bitsPerSample < expected.minBits || frame.bitsPerSample > expected.maxBits)
    return false;
  // Widening the first factor makes the whole product 64-bit: 640 x 512 at 12 bits needs 655360
  // bytes.
  const uint64_t bytes = uint64_t{frame.width} * frame.height * (frame.bitsPerSample > 8 ? 2 : 1);
  return bytes <= capacity && file::DecodeJpegLs(data, size, target, bytes);
}

} // namespace qor::reduce
