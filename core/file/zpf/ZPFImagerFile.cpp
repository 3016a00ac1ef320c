/*
 * Reads a single-image file in two stages: a fixed header is checked first, then the pixels are
 * loaded whole. Open works on local copies and hands them to the members once every check and read
 * has passed, so a refused file leaves nothing half loaded. The accessors, FillReduceObjects and
 * the frame methods then work from the stored header and image without touching the file again.
 * The probes test just the format text, so Open can still refuse a file that they accept.
 */
#include "core/file/zpf/ZPFImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/io/IFile.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstring>
#include <string_view>

namespace qor::file {

namespace {

constexpr const char* kFormatTexts[] = {"Zylo Public Image Format", "ZPF Public Image Format"};
// The width includes the terminator, so a text of at most 31 characters can be accepted; the two
// known ones have 24 and 23.
constexpr std::size_t kFormatTextField = 32;

// Header offsets.
constexpr std::size_t kImageTypeOffset = 40;
constexpr std::size_t kPixelFormatOffset = 42;
constexpr std::size_t kWidthOffset = 44;
constexpr std::size_t kHeightOffset = 46;
constexpr std::size_t kCameraNameOffset = 120;
constexpr std::size_t kRangeMinOffset = 216;
constexpr std::size_t kRangeMaxOffset = 220;
constexpr std::size_t kEmissivityOffset = 480;
constexpr std::size_t kDistanceOffset = 484;
constexpr std::size_t kReflectedTempOffset = 488;
constexpr std::size_t kAtmosphereTempOffset = 492;
constexpr std::size_t kHumidityOffset = 496;
constexpr std::size_t kTransmissionOffset = 500;
constexpr std::size_t kEstTransmissionOffset = 504;
constexpr std::size_t kExtOpticsTempOffset = 512;
constexpr std::size_t kExtOpticsTransmissionOffset = 516;
constexpr std::size_t kDateOffset = 584;
constexpr std::size_t kTextWidth = 32;
// Camera name, part and serial number, then the same for lens and filter.
constexpr std::size_t kDescriptionOffsets[9] = {120, 152, 184, 224, 256, 288, 320, 352, 384};

IImagerFile* CreateObject()
{
  // The nothrow form turns a failed allocation into a null result instead of an exception.
  return new (std::nothrow) CZPFImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  // The cast gives null for a null pointer or an object of another class, and deleting null does
  // nothing.
  delete dynamic_cast<CZPFImagerFile*>(file);
}

// Copies the bytes instead of casting the pointer, because a byte buffer promises no alignment for
// T. The value is taken in the byte order of the machine, without swapping. The caller must keep
// offset + sizeof(T) within the header.
template <typename T>
T Take(const uint8_t* bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

// An unknown code answers false and leaves the type as it was, which makes Open refuse the file.
bool ElementTypeOfCode(uint16_t code, EElementType& type)
{
  switch (code) {
  case 0:
    type = EElementType::Int16;
    return true;
  case 1:
    type = EElementType::Int32;
    return true;
  case 2:
    type = EElementType::Flt32;
    return true;
  case 3:
    type = EElementType::Flt64;
    return true;
  default:
    return false;
  }
}

// Several image types share a unit: 0 and 2 give temperatures, 4 and 5 object signals. The gaps 1
// and 3 are refused like codes above 5.
bool UnitOfImageType(uint16_t code, EUnit& unit)
{
  switch (code) {
  case 0:
  case 2:
    unit = UnitTemperatureFactory;
    return true;
  case 4:
  case 5:
    unit = UnitObjectSignal;
    return true;
  default:
    return false;
  }
}

} // namespace

CZPFImagerFile::CZPFImagerFile() = default;

CZPFImagerFile::~CZPFImagerFile()
{
  Close();
}

bool CZPFImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, &ProbeFile, nullptr, nullptr, nullptr);
}

bool CZPFImagerFile::HasFormatText(const uint8_t* header)
{
  // The text must be followed by its terminator: trailing blanks or other
  // bytes make it another text.
  const auto* field = reinterpret_cast<const char*>(header);
  // strnlen stops at the end of the field, so a header without a terminator is not searched beyond
  // it; the length is then 32, which the next test rejects.
  const std::string_view text(field, strnlen(field, kFormatTextField));
  if (text.size() == kFormatTextField)
    return false;
  for (const char* known : kFormatTexts)
    if (text == known)
      return true;
  return false;
}

bool CZPFImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && ProbeFile(file.get(), flags);
}

bool CZPFImagerFile::ProbeFile(IFile* file, uint32_t /*flags*/)
{
  if (file == nullptr)
    return false;
  std::array<uint8_t, HeaderSize> header{};
  // All 892 bytes must be readable, even though the test looks at the first 32. The file position
  // is not put back here.
  return file->ReadBytes(header.data(), HeaderSize) && HasFormatText(header.data());
}

const char* CZPFImagerFile::GetTypeName()
{
  return FormatName;
}

bool CZPFImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  // Closing first means that a failed Open leaves the object empty, not still showing the previous
  // image.
  Close();
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr)
    return false;
  std::array<uint8_t, HeaderSize> header{};
  if (!file->ReadBytes(header.data(), HeaderSize) || !HasFormatText(header.data()))
    return false;
  EElementType pixelType = EElementType::none;
  EUnit unit = UnitCounts;
  // Both codes must be known; the initial values of pixelType and unit never reach the members.
  if (!ElementTypeOfCode(Take<uint16_t>(header.data(), kPixelFormatOffset), pixelType) ||
      !UnitOfImageType(Take<uint16_t>(header.data(), kImageTypeOffset), unit))
    return false;
  const uint16_t width = Take<uint16_t>(header.data(), kWidthOffset);
  const uint16_t height = Take<uint16_t>(header.data(), kHeightOffset);
  if (width == 0 || height == 0)
    return false;

  // The image must be in the file before a buffer is made for it.
  const uint64_t bytes = uint64_t{width} * height * static_cast<uint64_t>(GetElementSize(pixelType));
  // The header has been read by now, so this counts the bytes behind it. A 640 x 480 Int16 image
  // needs 640 * 480 * 2 = 614400 of them; further bytes after the image are accepted.
  const int64_t remaining = file->GetRemaining();
  // The negative case must be tested before the cast, which would turn it into a huge unsigned
  // number and let the size check pass.
  if (remaining < 0 || bytes > static_cast<uint64_t>(remaining))
    return false;
  std::vector<uint8_t> image(bytes);
  if (!file->ReadLargeBlock(image.data(), bytes))
    return false;

  // Nothing below can refuse the file, so header, shape, type and pixels change together and stay
  // consistent with each other.
  m_header = header;
  m_width = width;
  m_height = height;
  m_pixelType = pixelType;
  m_unit = unit;
  m_image = std::move(image);
  m_fileName = path;
  return true;
}

void CZPFImagerFile::Close()
{
  // Swapping with a temporary frees the storage, whereas clear() would keep the capacity
  // allocated.
  std::vector<uint8_t>().swap(m_image);
  m_width = 0;
  m_height = 0;
  m_pixelType = EElementType::none;
  m_unit = UnitCounts;
  m_header.fill(0);
}

CDateTime CZPFImagerFile::GetRecordingTime() const
{
  // Seven 32-bit fields take 28 bytes, offsets 584 to 611, with the year first and the
  // milliseconds last. Higher bits are cut off below, so 257 in one of the 8-bit fields counts as
  // 1.
  int32_t fields[7];
  std::memcpy(fields, m_header.data() + kDateOffset, sizeof(fields));
  // The low 16 bits of year and millisecond, the low 8 bits of the others.
  return MakeRecordedTime(static_cast<int16_t>(fields[0]), static_cast<uint8_t>(fields[1]),
                          static_cast<uint8_t>(fields[2]), static_cast<uint8_t>(fields[3]),
                          static_cast<uint8_t>(fields[4]), static_cast<uint8_t>(fields[5]),
                          static_cast<uint16_t>(fields[6]));
}

// Fills two independent objects from the stored header. If one cannot be had, its part is skipped,
// the other is still filled and the answer stays true.
bool CZPFImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  const uint8_t* header = m_header.data();
  const auto sourceInfo =
      FillSourceInfo(set, ESimpleReaderKind::ZPF, m_pixelType, m_width, m_height, m_unit, ETempType::Kelvin, true);
  if (sourceInfo != nullptr) {
    const std::string cameraName = FixedWidthText(header + kCameraNameOffset, kTextWidth);
    // The fallback applies to cameraName alone. cameraModel is read below from the same offset,
    // 120, and stays empty when that text is empty.
    sourceInfo->cameraName = cameraName.empty() ? "Unknown Camera" : cameraName;
    reduce::SSourceRangeInfo& range = sourceInfo->presets[0];
    range.enabled = true;
    range.rangeValid = true;
    range.rangeMin = Take<float>(header, kRangeMinOffset);
    range.rangeMax = Take<float>(header, kRangeMaxOffset);
    sourceInfo->startTime = GetRecordingTime();
    sourceInfo->timeValid = sourceInfo->startTime.IsValid();
    // The order must match kDescriptionOffsets, since the loop pairs both by index: i = 3 puts the
    // text at offset 224 into lensName.
    std::string* const texts[9] = {&sourceInfo->cameraModel, &sourceInfo->cameraCode, &sourceInfo->cameraSerial,
                                   &sourceInfo->lensName,    &sourceInfo->lensCode,   &sourceInfo->lensSerial,
                                   &sourceInfo->filterName,  &sourceInfo->filterCode, &sourceInfo->filterSerial};
    for (std::size_t i = 0; i < 9; ++i)
      *texts[i] = FixedWidthText(header + kDescriptionOffsets[i], kTextWidth);
  }

  if (const auto parameters = set.GetObjectParametersForStream(m_streamNumber, true)) {
    parameters->valid = true;
    parameters->emissivity = Take<float>(header, kEmissivityOffset);
    parameters->distance = Take<float>(header, kDistanceOffset);
    parameters->reflectedTemp = Take<float>(header, kReflectedTempOffset);
    parameters->atmosphereTemp = Take<float>(header, kAtmosphereTempOffset);
    parameters->extOpticsTemp = Take<float>(header, kExtOpticsTempOffset);
    parameters->extOpticsTransmission = Take<float>(header, kExtOpticsTransmissionOffset);
    // The two transmissions are easy to swap: offset 504 holds the estimated value, offset 500 the
    // one used.
    parameters->estAtmosphericTransmission = Take<float>(header, kEstTransmissionOffset);
    parameters->atmosphericTransmissionUsed = Take<float>(header, kTransmissionOffset);
    parameters->relativeHumidity = Take<float>(header, kHumidityOffset);
    parameters->editableMask = 0;
  }
  return true;
}

EElementType CZPFImagerFile::GetPixelType()
{
  return m_pixelType;
}

EUnit CZPFImagerFile::GetUnit()
{
  return m_unit;
}

ETempType CZPFImagerFile::GetTempType()
{
  return ETempType::Kelvin;
}

uint16_t CZPFImagerFile::GetWidth()
{
  // The narrowing loses nothing, because Open takes the size from 16-bit header fields; after
  // Close it is 0.
  return static_cast<uint16_t>(m_width);
}

uint16_t CZPFImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CZPFImagerFile::GetFrameCount()
{
  // Fixed by the format, whether or not an image is loaded.
  return 1;
}

bool CZPFImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // Any other frame index leaves preset and set untouched.
  if (frame != 0)
    return false;
  FillFrameInfo(set, preset, GetRecordingTime());
  return true;
}

bool CZPFImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (frame != 0)
    return false;
  // The frame information is filled before the pixels are copied, so set and preset may have
  // changed even when the copy fails.
  FillFrameInfo(set, preset, GetRecordingTime());
  // An empty vector's data() need not be null, so the missing image is passed on as an explicit
  // null.
  return CopyPlaneToView(image, m_image.empty() ? nullptr : m_image.data(), m_pixelType, m_width, m_height);
}

} // namespace qor::file
