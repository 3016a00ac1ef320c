#pragma once

// What the two older SEQ readers (AFF-THV and AIDI) share: the metadata they
// take from a frame header, and how it fills the source description, the
// factory calibration, the object parameters and the frame information of a
// stream. Each reader decodes its own header layout into SLegacySeqHeader.

#include "core/base/DateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::reduce {
class CReduceObjectSet;
} // namespace qor::reduce

namespace qor::file {

struct SLegacySeqHeader
{
  // Camera, lens and filter: name, second text and third text each.
  std::array<std::string, 3> camera;
  std::array<std::string, 3> lens;
  std::array<std::string, 3> filter;
  // Kelvin.
  float upperRange = 0.0f;
  float lowerRange = 0.0f;
  // The first seven factory-calibration words.
  float word1 = 0.0f;
  int32_t word2 = 0;
  int32_t word3 = 0;
  float word4 = 0.0f;
  uint16_t word5 = 0;
  uint16_t word6 = 0;
  uint16_t word7 = 0;
  // Words 8 to 16; words 17 to 21 come from the range limits.
  std::array<float, 9> words8To16{};
  float emissivity = 1.0f;
  float distance = 0.0f;
  float reflectedTemp = 0.0f;
  float atmosphereTemp = 0.0f;
  float relativeHumidity = 0.0f;
  float atmosphericTransmission = 0.0f;
  float extOpticsTransmission = 1.0f;
  uint32_t frameNumber = 0;
  CDateTime time;
};

// A field of a header image, read little-endian or big-endian. The caller
// keeps offset + sizeof(T) within the image.
template <typename T>
T GetHeaderField(const uint8_t* image, std::size_t offset, bool bigEndian);
// A text of at most `width` bytes, ending at its first zero byte.
std::string GetHeaderText(const uint8_t* image, std::size_t offset, std::size_t width);

// Source description (preset -1), factory calibration (preset 0), object
// parameters and frame information (preset 0) of the stream, created when
// missing; false when one cannot be made.
bool FillLegacySeqRecording(reduce::CReduceObjectSet& set, uint16_t stream, const SLegacySeqHeader& header,
                            int32_t bitsPerPixel, uint32_t width, uint32_t height, uint32_t frameCount);
// The per-frame objects of a frame just read: frame information (frame
// number, preset 0, time, no extra fields), factory calibration and object
// parameters.
bool FillLegacySeqFrame(reduce::CReduceObjectSet& set, uint16_t stream, const SLegacySeqHeader& header);

// Copies the window of `width` x `height` samples starting at (`firstColumn`,
// row 0) of `rows` (rows of `rowLength` samples) into packed rows of `target`,
// swapping the two bytes of every sample when asked.
void CopySampleWindow(const uint16_t* rows, uint32_t rowLength, uint32_t firstColumn, uint32_t width, uint32_t height,
                      uint16_t* target, bool swap);

} // namespace qor::file
