/*
 * Turns the header of a legacy SEQ frame into the typed objects of a reduce object set and
 * delivers the frame's 16-bit samples. Field readers decode header values from raw bytes in either
 * byte order. One fill path describes the whole recording from frame 0, the other refreshes
 * calibration, object parameters and frame info for a single frame, and both share the same helper
 * for the first two. The imager file class drives these paths: it loads a header into its m_header
 * member, fills the set from it, and only then reads samples.
 */
#include "core/file/seq/LegacySeqMetadata.h"

#include "core/file/SimpleReaderIO.h"
#include "core/file/seq/ZffPixels.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstring>

namespace qor::file {

// The bytes are copied out rather than cast, so the offset need not be aligned for T. No bounds
// are checked: offset + sizeof(T) must lie inside the image. Reversing big-endian input presumes a
// little-endian host; there the bytes 12 34 become 34 12 and read as 0x1234.
template <typename T>
T GetHeaderField(const uint8_t* image, std::size_t offset, bool bigEndian)
{
  std::array<uint8_t, sizeof(T)> bytes{};
  std::memcpy(bytes.data(), image + offset, sizeof(T));
  if (bigEndian) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
      std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
  }
  T value;
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// The template body is visible only in this source file, so other sources can link against just
// the types instantiated here. A new field type needs its own line.
template uint16_t GetHeaderField<uint16_t>(const uint8_t*, std::size_t, bool);
template int16_t GetHeaderField<int16_t>(const uint8_t*, std::size_t, bool);
template uint32_t GetHeaderField<uint32_t>(const uint8_t*, std::size_t, bool);
template int32_t GetHeaderField<int32_t>(const uint8_t*, std::size_t, bool);
template float GetHeaderField<float>(const uint8_t*, std::size_t, bool);
template double GetHeaderField<double>(const uint8_t*, std::size_t, bool);

std::string GetHeaderText(const uint8_t* image, std::size_t offset, std::size_t width)
{
  return FixedWidthText(image + offset, width);
}

namespace {

void FillCalibration(reduce::CBrenorFactoryCalReduceObject& calibration, const SLegacySeqHeader& header)
{
  calibration.valid = true;
  calibration.preset = 0;
  calibration.detectorA = header.word1;
  calibration.detectorB = header.word2;
  calibration.detectorC = header.word3;
  calibration.detectorD = header.word4;
  calibration.detectorE = header.word5;
  calibration.detectorF = header.word6;
  calibration.detectorG = header.word7;
  // Words 8 to 21: the nine header values, then upper, lower, lower, upper, lower.
  for (std::size_t i = 0; i < header.words8To16.size(); ++i)
    calibration.constants[i] = header.words8To16[i];
  // constants[i] holds word 8 + i, so these five are words 17 to 21.
  calibration.constants[9] = header.upperRange;
  calibration.constants[10] = header.lowerRange;
  calibration.constants[11] = header.lowerRange;
  calibration.constants[12] = header.upperRange;
  calibration.constants[13] = header.lowerRange;
}

void FillParameters(reduce::CObjectParametersReduceObject& parameters, const SLegacySeqHeader& header)
{
  parameters.valid = true;
  parameters.override = true;
  parameters.emissivity = header.emissivity;
  parameters.distance = header.distance;
  parameters.reflectedTemp = header.reflectedTemp;
  parameters.atmosphereTemp = header.atmosphereTemp;
  parameters.relativeHumidity = header.relativeHumidity;
  // A fixed value, unlike the neighbouring fields, which come from the header.
  parameters.extOpticsTemp = 293.15f;
  parameters.extOpticsTransmission = header.extOpticsTransmission;
  parameters.estAtmosphericTransmission = header.atmosphericTransmission;
  parameters.editableMask = 0xFF;
}

// Both objects are obtained before either is written, so a null result leaves neither of them half
// filled.
bool FillFrameObjects(reduce::CReduceObjectSet& set, uint16_t stream, const SLegacySeqHeader& header)
{
  auto calibration = set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(stream, 0, true);
  auto parameters = set.GetObjectParametersForStream(stream, true);
  if (calibration == nullptr || parameters == nullptr)
    return false;
  FillCalibration(*calibration, header);
  FillParameters(*parameters, header);
  return true;
}

} // namespace

bool FillLegacySeqRecording(reduce::CReduceObjectSet& set, uint16_t stream, const SLegacySeqHeader& header,
                            int32_t bitsPerPixel, uint32_t width, uint32_t height, uint32_t frameCount)
{
  auto source = reduce::GetSourceInfoForStream(set, stream, true);
  // The frame info is only required to exist here; FillLegacySeqFrame fills it. Because it is
  // checked last, a failure at that point leaves calibration and parameters already written, while
  // the source info is still unchanged.
  if (source == nullptr || !FillFrameObjects(set, stream, header) ||
      set.GetFrameInfoForStream(stream, 0, true) == nullptr)
    return false;
  source->adBits = bitsPerPixel;
  source->cameraName = header.camera[0];
  source->splitStream = false;
  source->superframeStream = false;
  for (std::size_t preset = 0; preset < 4; ++preset)
    source->presets[preset] = reduce::SSourceRangeInfo{};
  // A reference into the source info, taken after the reset loop so that preset 0 ends up as the
  // only enabled range set here.
  reduce::SSourceRangeInfo& range = source->presets[0];
  range.enabled = true;
  range.frameCount = frameCount;
  range.rangeValid = true;
  range.rangeMin = header.lowerRange;
  range.rangeMax = header.upperRange;
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->auxValue = 0;
  source->sourceRectFlag = false;
  source->sourceRect.SetRect(0, 0, 0, 0);
  // The object stores 16-bit dimensions, so larger values wrap: 70000 would become 4464.
  const auto w = static_cast<uint16_t>(width);
  const auto h = static_cast<uint16_t>(height);
  source->width = w;
  source->height = h;
  source->frameWidth = w;
  source->frameHeight = h;
  source->superframeWidth = w;
  source->superframeHeight = h;
  source->framesPerSuperframe = 0;
  source->startTime = header.time;
  source->timeValid = true;
  source->cameraModel = header.camera[0];
  source->cameraCode = header.camera[1];
  source->cameraSerial = header.camera[2];
  source->lensName = header.lens[0];
  source->lensCode = header.lens[1];
  source->lensSerial = header.lens[2];
  source->filterName = header.filter[0];
  source->filterCode = header.filter[1];
  source->filterSerial = header.filter[2];
  source->lensFilterName.clear();
  source->lensFilterCode.clear();
  source->lensFilterSerial.clear();
  return true;
}

bool FillLegacySeqFrame(reduce::CReduceObjectSet& set, uint16_t stream, const SLegacySeqHeader& header)
{
  auto frameInfo = set.GetFrameInfoForStream(stream, 0, true);
  if (frameInfo == nullptr || !FillFrameObjects(set, stream, header))
    return false;
  frameInfo->valid = true;
  frameInfo->frame = header.frameNumber;
  frameInfo->preset = 0;
  frameInfo->time = header.time;
  frameInfo->extraFields.Clear();
  return true;
}

// Lengths and columns count samples, not bytes. With rowLength 648, firstColumn 4 and width 640,
// row 2 is read from sample 1300 and written at sample 1280. The target must hold width * height
// samples.
void CopySampleWindow(const uint16_t* rows, uint32_t rowLength, uint32_t firstColumn, uint32_t width, uint32_t height,
                      uint16_t* target, bool swap)
{
  // Rows without padding are copied in one block. firstColumn is not used here, so equal lengths
  // presuppose a first column of 0.
  if (rowLength == width) {
    std::memcpy(target, rows, std::size_t{width} * height * 2);
  } else {
    for (uint32_t row = 0; row < height; ++row)
      std::memcpy(target + std::size_t{row} * width, rows + std::size_t{row} * rowLength + firstColumn,
                  std::size_t{width} * 2);
  }
  // Swapping happens in the target, which keeps the source rows unmodified.
  if (swap)
    SwapSamples16(target, std::size_t{width} * height);
}

// The result reflects the list's total size after the call, so paths already in the list count
// too.
bool CLegacySeqImagerFile::CollectOne(bool accepted, std::vector<std::wstring>& files, const std::wstring& path)
{
  if (accepted)
    files.push_back(path);
  return files.size() == 1;
}

// Frame 0 supplies the metadata for the whole recording, so its header must be loaded before
// m_header is used.
bool CLegacySeqImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  return ReadHeaderOf(0) &&
         FillLegacySeqRecording(set, m_streamNumber, m_header, m_bitsPerPixel, m_width, m_height, m_frameCount);
}

EElementType CLegacySeqImagerFile::GetPixelType()
{
  return EElementType::UInt16;
}

uint16_t CLegacySeqImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CLegacySeqImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CLegacySeqImagerFile::GetFrameCount()
{
  return m_frameCount;
}

// The preset is written only on success, and it is 0 for every frame.
bool CLegacySeqImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (!ReadHeaderOf(frame) || !FillLegacySeqFrame(set, m_streamNumber, m_header))
    return false;
  preset = 0;
  return true;
}

bool CLegacySeqImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset,
                                     reduce::CReduceObjectSet& set)
{
  // The view is checked before anything is read, so an unsuitable one leaves set and preset
  // untouched. Rows must be contiguous, for example a stride of 1280 bytes at width 640, and the
  // data aligned for the uint16_t cast below.
  if (!ViewFitsImage(image, EElementType::UInt16, m_width, m_height) || image.stride != uint64_t{m_width} * 2 ||
      reinterpret_cast<uintptr_t>(image.data) % alignof(uint16_t) != 0)
    return false;
  // The header comes first; if reading the samples then fails, set and preset already describe
  // this frame.
  return ReadFrameHeader(frame, preset, set) && ReadSamples(frame, static_cast<uint16_t*>(image.data));
}

} // namespace qor::file
