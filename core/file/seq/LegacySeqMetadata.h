#pragma once

// What the two older SEQ readers (AFF-THV and AIDI) share: the metadata they
// take from a frame header, and how it fills the source description, the
// factory calibration, the object parameters and the frame information of a
// stream. Each reader decodes its own header layout into SLegacySeqHeader.

#include "core/base/DateTime.h"
#include "core/file/SimpleImagerFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// The stream face both readers share: one stream of UInt16 frames whose
// header is decoded into m_header by ReadHeaderOf, whatever the layout.
class CLegacySeqImagerFile : public CSimpleImagerFile
{
public:
  // The probe accepted the path: it is the whole file set.
  static bool CollectOne(bool accepted, std::vector<std::wstring>& files, const std::wstring& path);

  // Header 0 into the recording's objects.
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override;
  EElementType GetPixelType() override;
  uint16_t GetWidth() override;
  uint16_t GetHeight() override;
  uint32_t GetFrameCount() override;
  bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;
  // Into a packed UInt16 view of the recording's size.
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set) override;

  const SLegacySeqHeader& GetCurrentHeader() const { return m_header; }

protected:
  explicit CLegacySeqImagerFile(int32_t bitsPerPixel) : m_bitsPerPixel(bitsPerPixel) {}

  // Reads and decodes the frame's header into m_header; false for a frame
  // beyond the count, a header that does not read or does not fit.
  virtual bool ReadHeaderOf(uint32_t frame) = 0;
  // The samples of the frame whose header was just read, packed.
  virtual bool ReadSamples(uint32_t frame, uint16_t* samples) = 0;

  int32_t m_bitsPerPixel;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint32_t m_frameCount = 0;
  SLegacySeqHeader m_header;
};

} // namespace qor::file
