/*
 * Reads recordings made of equal frames laid one behind another in a plain file, with no index.
 * Open takes the byte order and picture size from the first main header, derives the frame size
 * and count from them, and then decodes header 0. ReadHeaderOf finds a frame by multiplication,
 * checks that its blocks and picture lie inside it, and fills m_header. It also leaves the picture
 * offset that ReadSamples uses, so the samples must be read after the header of the same frame.
 */
#include "core/file/seq/SEQAIDIImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/file/seq/ZffPixels.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstring>
#include <new>

namespace qor::file {

namespace {

constexpr uint32_t kOpenMode = OpenExisting | AccessRead;
constexpr uint64_t kUnixEpochMilliseconds = 11644473600000ULL;
// The recording times count from 1970-01-01 06:00.
constexpr uint32_t kTimeShift = 21600;

IImagerFile* CreateObject()
{
  return new (std::nothrow) CSEQAIDIImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CSEQAIDIImagerFile*>(file);
}

enum : std::size_t
{
  kPixelOffset = 10,
  kBlock1Offset = 14,
  kBlock2Offset = 18,
  kBlock3Offset = 22,
  kHeight = 26,
  kWidth = 28,
  kUpperRange = 210,
  kLowerRange = 214,
  // Within block 1.
  kWord3 = 2018,
  kAtmosphereValues = 2024,
  // Within block 2.
  kSeconds = 8,
  kMilliseconds = 12,
};

// The main-header values that become factory-calibration words 8 to 15.
constexpr std::size_t kCalibrationOffsets[8] = {170, 174, 178, 190, 194, 198, 202, 206};

// "AI01" big-endian, "DI01" little-endian, else neither.
bool ReadSignature(const uint8_t* bytes, bool& bigEndian)
{
  // The fifth byte must be zero as well. On a mismatch bigEndian is left as it was.
  if (bytes[4] != 0)
    return false;
  if (std::memcmp(bytes, "AI01", 4) == 0)
    bigEndian = true;
  else if (std::memcmp(bytes, "DI01", 4) == 0)
    bigEndian = false;
  else
    return false;
  return true;
}

bool ReadAt(IFile& file, uint64_t position, void* data, uint32_t count)
{
  return file.SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position) && file.ReadBytes(data, count);
}

// Compares by subtraction so that offset + size is never formed and cannot wrap; the first test
// keeps limit - offset from going below zero. With a limit of 5120, a 502-byte block at 5000 fails
// because only 120 bytes remain.
bool RangeInside(uint64_t offset, uint64_t size, uint64_t limit)
{
  return offset <= limit && size <= limit - offset;
}

} // namespace

CSEQAIDIImagerFile::CSEQAIDIImagerFile() : CLegacySeqImagerFile(12) {}

CSEQAIDIImagerFile::~CSEQAIDIImagerFile()
{
  Close();
}

bool CSEQAIDIImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, nullptr, nullptr, nullptr,
                          &CollectFileSet);
}

bool CSEQAIDIImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenMode);
  uint8_t bytes[5] = {};
  bool bigEndian = false;
  return file != nullptr && file->ReadBytes(bytes, 5) && ReadSignature(bytes, bigEndian);
}

bool CSEQAIDIImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem,
                                        const std::wstring& path, uint32_t flags)
{
  return CollectOne(ProbePath(fileSystem, path, flags), files, path);
}

const char* CSEQAIDIImagerFile::GetTypeName()
{
  return FormatName;
}

bool CSEQAIDIImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  Close();
  m_fileName = path;
  if (fileSystem == nullptr)
    return false;
  m_file = fileSystem->OpenFile(path, kOpenMode);
  if (m_file == nullptr)
    return false;
  std::array<uint8_t, MainHeaderSize> main{};
  // The byte order found here serves the whole file. ReadHeaderOf uses it for later frames without
  // looking at their signatures.
  if (!m_file->ReadBytes(main.data(), MainHeaderSize) || !ReadSignature(main.data(), m_bigEndian)) {
    Close();
    return false;
  }
  const uint32_t width = GetHeaderField<uint16_t>(main.data(), kWidth, m_bigEndian);
  const uint32_t height = GetHeaderField<uint16_t>(main.data(), kHeight, m_bigEndian);
  // A 320 x 240 picture gives 5120 + 2 x 320 x 240 = 158720 bytes per frame. The file size must be
  // an exact multiple of this, so a recording cut off inside a frame is refused.
  const uint64_t frameSize = HeaderSize + uint64_t{2} * width * height;
  const uint64_t fileSize = m_file->GetSize();
  if (width == 0 || height == 0 || fileSize % frameSize != 0 || fileSize / frameSize > UINT32_MAX) {
    Close();
    return false;
  }
  // These members must be set before ReadHeaderOf(0), which checks the frame number, size and
  // block ranges against them.
  m_width = width;
  m_height = height;
  m_frameSize = frameSize;
  m_frameCount = static_cast<uint32_t>(fileSize / frameSize);
  if (!ReadHeaderOf(0)) {
    Close();
    return false;
  }
  return true;
}

void CSEQAIDIImagerFile::Close()
{
  m_file.reset();
  m_frameCount = 0;
}

bool CSEQAIDIImagerFile::ReadHeaderOf(uint32_t frame)
{
  if (m_file == nullptr || frame >= m_frameCount)
    return false;
  const uint64_t start = uint64_t{frame} * m_frameSize;
  const bool big = m_bigEndian;
  std::array<uint8_t, MainHeaderSize> main{};
  if (!ReadAt(*m_file, start, main.data(), MainHeaderSize))
    return false;
  const uint8_t* bytes = main.data();
  const auto u32 = [&](std::size_t offset) { return GetHeaderField<uint32_t>(bytes, offset, big); };
  const auto f32 = [&](std::size_t offset) { return GetHeaderField<float>(bytes, offset, big); };
  if (GetHeaderField<uint16_t>(bytes, kWidth, big) != m_width ||
      GetHeaderField<uint16_t>(bytes, kHeight, big) != m_height)
    return false;
  // The four offsets count from the start of the frame, not of the file, so start is added when
  // the blocks are read.
  const uint32_t pixelOffset = u32(kPixelOffset);
  const uint32_t block1 = u32(kBlock1Offset);
  const uint32_t block2 = u32(kBlock2Offset);
  const uint32_t block3 = u32(kBlock3Offset);
  if (!RangeInside(pixelOffset, uint64_t{2} * m_width * m_height, m_frameSize) ||
      !RangeInside(block1, Block1Size, m_frameSize) || !RangeInside(block2, Block2Size, m_frameSize) ||
      !RangeInside(block3, Block3Size, m_frameSize))
    return false;
  std::vector<uint8_t> first(Block1Size);
  std::array<uint8_t, Block2Size> second{};
  std::array<uint8_t, Block3Size> third{};
  if (!ReadAt(*m_file, start + block1, first.data(), Block1Size) ||
      !ReadAt(*m_file, start + block2, second.data(), Block2Size) ||
      !ReadAt(*m_file, start + block3, third.data(), Block3Size))
    return false;
  // Kept only once the ranges are checked and the blocks have been read, so a header that fails
  // leaves the previous offset in place.
  m_pixelOffset = pixelOffset;

  SLegacySeqHeader& header = m_header;
  header.camera = {GetHeaderText(bytes, 30, 22), std::string(), GetHeaderText(bytes, 52, 10)};
  header.lens = {GetHeaderText(bytes, 64, 22), std::string(), GetHeaderText(bytes, 86, 10)};
  header.filter = {GetHeaderText(bytes, 132, 22), std::string(), GetHeaderText(bytes, 154, 10)};
  header.upperRange = f32(kUpperRange);
  header.lowerRange = f32(kLowerRange);
  header.word1 = 0.0f;
  header.word2 = 0;
  header.word3 = GetHeaderField<int16_t>(first.data(), kWord3, big);
  header.word4 = 1.0f;
  header.word5 = 0;
  header.word6 = 0;
  header.word7 = 4095;
  // Fills elements 0 to 7. Element 8 has no offset of its own in the table and takes the upper
  // range limit, which must therefore be read first.
  for (std::size_t i = 0; i < std::size(kCalibrationOffsets); ++i)
    header.words8To16[i] = f32(kCalibrationOffsets[i]);
  header.words8To16[8] = header.upperRange;
  // Six consecutive doubles of block 1, narrowed to float. Index 5, the relative humidity, lies at
  // 2024 + 40 = 2064.
  const auto f64 = [&](std::size_t index) {
    return static_cast<float>(GetHeaderField<double>(first.data(), kAtmosphereValues + 8 * index, big));
  };
  header.atmosphereTemp = f64(0);
  header.reflectedTemp = f64(1);
  header.emissivity = f64(2);
  header.distance = f64(3);
  header.atmosphericTransmission = f64(4);
  header.relativeHumidity = f64(5);
  header.extOpticsTransmission = 1.0f;
  // The frame number is the position in the file, counted from 0; it is not taken from the header.
  header.frameNumber = frame;
  // The shift is taken off before the seconds are counted from 1970: a stored 25200 becomes 3600,
  // one hour after 1970-01-01 00:00 in the resulting time.
  const uint32_t seconds = GetHeaderField<uint32_t>(second.data(), kSeconds, big) - kTimeShift;
  const uint32_t milliseconds = GetHeaderField<uint32_t>(second.data(), kMilliseconds, big) & 0xFFFF;
  const uint64_t ticks = (uint64_t{seconds} * 1000 + milliseconds + kUnixEpochMilliseconds) * 10000;
  header.time = CDateTime::FromFileTime(static_cast<int64_t>(ticks), CDateTime::Unknown);
  return true;
}

bool CSEQAIDIImagerFile::ReadSamples(uint32_t frame, uint16_t* samples)
{
  const uint64_t position = uint64_t{frame} * m_frameSize + m_pixelOffset;
  const uint64_t count = uint64_t{m_width} * m_height;
  // The stored picture is packed, so it goes straight into the caller's buffer with no row copy;
  // big-endian samples are then swapped in place.
  if (m_file->SeekTo(static_cast<int64_t>(position)) != static_cast<int64_t>(position) ||
      !m_file->ReadLargeBlock(samples, count * 2))
    return false;
  if (m_bigEndian)
    SwapSamples16(samples, count);
  return true;
}

} // namespace qor::file
