#pragma once

#include <cstdint>
#include <vector>

namespace qor::reduce {

// What a JPEG-LS frame must decode to: one component of width x height
// samples with a sample depth from minBits to maxBits (1 byte per sample up
// to 8 bits, 2 bytes above).
struct SJpegLsExpectation
{
  uint32_t width = 0;
  uint32_t height = 0;
  int32_t minBits = 0;
  int32_t maxBits = 0;
};

// Decodes a JPEG-LS stream into target, packed rows, when its header gives
// exactly the expected image and capacity holds it; false otherwise or when
// the library reports an error (none leaves the function). A stream that
// does not end with its end-of-image marker is decoded from a copy in
// scratch with the marker put behind it: the library takes seconds to give
// up on a stream cut short before the marker.
bool DecodeJpegLsFrame(const uint8_t* data, uint64_t size, uint8_t* target, uint64_t capacity,
                       const SJpegLsExpectation& expected, std::vector<uint8_t>& scratch);

} // namespace qor::reduce
