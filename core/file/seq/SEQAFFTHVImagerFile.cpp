/*
 * Reads recordings that keep their frames as equal objects in one entry of an index file. Open
 * picks the entry, checks that its bytes hold the frames and decodes header 0, which fixes the
 * picture size for the whole recording. ReadHeaderOf then decodes one frame's header into m_header
 * and keeps its window, row length and byte order in members. ReadSamples works from those
 * members, so it must follow a successful ReadHeaderOf for the same frame.
 */
#include "core/file/seq/SEQAFFTHVImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <limits>
#include <new>

namespace qor::file {

namespace {

constexpr uint32_t kAnyVersion = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kProbeMinVersion = 100;
constexpr uint16_t kLittleEndianMark = 2;
constexpr uint64_t kUnixEpochMilliseconds = 11644473600000ULL;

IImagerFile* CreateObject()
{
  return new (std::nothrow) CSEQAFFTHVImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CSEQAFFTHVImagerFile*>(file);
}

// Subtype 3 wins over subtype 0 when an index has both. ProbePath asks for version 100 or more,
// while Open passes 0 and so also takes an older entry that the probe would refuse.
SIndexEntry* FindPixelEntry(const CAFFFile& index, uint32_t minVersion)
{
  SIndexEntry* entry = index.FindEntry(CSEQAFFTHVImagerFile::PixelEntryType, 3, minVersion, kAnyVersion);
  return entry != nullptr ? entry : index.FindEntry(CSEQAFFTHVImagerFile::PixelEntryType, 0, minVersion, kAnyVersion);
}

// Offsets of the header fields.
enum : std::size_t
{
  kRowLength = 2,
  kFirstColumn = 10,
  kLastColumn = 12,
  kFirstRow = 14,
  kLastRow = 16,
  kEmissivity = 44,
  kDistance = 48,
  kReflectedTemp = 52,
  kAtmosphereTemp = 60,
  kHumidity = 64,
  kCalibrationValues = 68,
  kUpperRange = 100,
  kLowerRange = 104,
  kWord3 = 268,
  kWord4 = 272,
  kWord1 = 284,
  kWord6 = 288,
  kWord7 = 290,
  kWord2 = 294,
  kSeconds = 392,
  kMilliseconds = 396,
  kFrameNumber = 544,
};

struct STextField
{
  std::size_t offset;
  std::size_t width;
};

// Offset and width pairs in the order name, second text, third text. The camera texts lie back to
// back: 112 + 21 = 133 and 133 + 10 = 143.
constexpr STextField kCameraTexts[3] = {{112, 21}, {133, 10}, {143, 10}};
constexpr STextField kLensTexts[3] = {{153, 11}, {164, 10}, {174, 10}};
constexpr STextField kFilterTexts[3] = {{188, 11}, {199, 10}, {209, 11}};

void ReadTexts(const uint8_t* image, const STextField (&fields)[3], std::array<std::string, 3>& texts)
{
  for (std::size_t i = 0; i < 3; ++i)
    texts[i] = GetHeaderText(image, fields[i].offset, fields[i].width);
}

} // namespace

CSEQAFFTHVImagerFile::CSEQAFFTHVImagerFile() : CLegacySeqImagerFile(16) {}

CSEQAFFTHVImagerFile::~CSEQAFFTHVImagerFile()
{
  Close();
}

bool CSEQAFFTHVImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, nullptr, nullptr, nullptr,
                          &CollectFileSet);
}

bool CSEQAFFTHVImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  CAFFFile index;
  return fileSystem != nullptr && index.Open(fileSystem, path, true) &&
         FindPixelEntry(index, kProbeMinVersion) != nullptr;
}

bool CSEQAFFTHVImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem,
                                          const std::wstring& path, uint32_t flags)
{
  return CollectOne(ProbePath(fileSystem, path, flags), files, path);
}

const char* CSEQAFFTHVImagerFile::GetTypeName()
{
  return FormatName;
}

bool CSEQAFFTHVImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  Close();
  m_fileName = path;
  if (fileSystem == nullptr || !m_index.Open(fileSystem, path, true))
    return false;
  m_pixelEntry = FindPixelEntry(m_index, 0);
  // The size word is the length of one frame object. Refusing less than a header here also keeps
  // m_objectSize from being zero in the later arithmetic.
  if (m_pixelEntry == nullptr || m_pixelEntry->sizeWord < HeaderSize) {
    Close();
    return false;
  }
  m_objectSize = m_pixelEntry->sizeWord;
  const uint64_t frames = std::max<uint32_t>(1, m_pixelEntry->objectCount);
  // The index file has made sure the entry's block lies in the file.
  if (frames * m_objectSize > static_cast<uint64_t>(m_pixelEntry->dataSize)) {
    Close();
    return false;
  }
  m_frameCount = static_cast<uint32_t>(frames);
  // A zero width tells ReadHeaderOf to adopt the size it finds, so a size left from an earlier
  // recording must go before header 0 is read.
  m_width = 0;
  m_height = 0;
  if (!ReadHeaderOf(0)) {
    Close();
    return false;
  }
  return true;
}

void CSEQAFFTHVImagerFile::Close()
{
  m_index.Close();
  m_pixelEntry = nullptr;
  m_frameCount = 0;
  m_rows.clear();
  m_rows.shrink_to_fit();
}

bool CSEQAFFTHVImagerFile::ReadHeaderOf(uint32_t frame)
{
  if (m_pixelEntry == nullptr || frame >= m_frameCount)
    return false;
  std::array<uint8_t, HeaderSize> image{};
  if (m_index.ReadEntryData(*m_pixelEntry, int64_t{frame} * m_objectSize, image.data(), HeaderSize) != HeaderSize)
    return false;
  const uint8_t* bytes = image.data();
  // The mark is read as little-endian whatever the file's order: bytes 02 00 give 2 and mean
  // little-endian, while 00 02 give 512 and select big-endian.
  const bool big = GetHeaderField<uint16_t>(bytes, 0, false) != kLittleEndianMark;
  const auto u16 = [&](std::size_t offset) { return GetHeaderField<uint16_t>(bytes, offset, big); };
  const auto f32 = [&](std::size_t offset) { return GetHeaderField<float>(bytes, offset, big); };
  const uint32_t rowLength = u16(kRowLength);
  const uint32_t firstColumn = u16(kFirstColumn);
  const uint32_t lastColumn = u16(kLastColumn);
  const uint32_t firstRow = u16(kFirstRow);
  const uint32_t lastRow = u16(kLastRow);
  // The limits are inclusive, so the rows needed are lastRow + 1. With a row length of 320 and a
  // last row of 239 the object must hold 568 + 2 x 320 x 240 = 154168 bytes.
  if (lastColumn < firstColumn || lastRow < firstRow || lastColumn >= rowLength ||
      uint64_t{HeaderSize} + uint64_t{2} * rowLength * (uint64_t{lastRow} + 1) > m_objectSize)
    return false;
  const uint32_t width = lastColumn - firstColumn + 1;
  const uint32_t height = lastRow - firstRow + 1;
  if (m_width == 0) {
    m_width = width;
    m_height = height;
  } else if (width != m_width || height != m_height) {
    return false;
  }
  m_rowLength = rowLength;
  m_firstColumn = firstColumn;
  m_firstRow = firstRow;
  m_swap = big;

  SLegacySeqHeader& header = m_header;
  header.emissivity = f32(kEmissivity);
  header.distance = f32(kDistance);
  header.reflectedTemp = f32(kReflectedTemp);
  header.atmosphereTemp = f32(kAtmosphereTemp);
  header.relativeHumidity = f32(kHumidity);
  header.atmosphericTransmission = 0.0f;
  header.extOpticsTransmission = 0.92f;
  // Nine floats, four bytes apart from offset 68. The last one (i = 8) starts at 100, so it is the
  // same value as the upper range limit.
  for (std::size_t i = 0; i < header.words8To16.size(); ++i)
    header.words8To16[i] = f32(kCalibrationValues + 4 * i);
  header.upperRange = f32(kUpperRange);
  header.lowerRange = f32(kLowerRange);
  ReadTexts(bytes, kCameraTexts, header.camera);
  ReadTexts(bytes, kLensTexts, header.lens);
  ReadTexts(bytes, kFilterTexts, header.filter);
  header.word1 = f32(kWord1);
  header.word2 = static_cast<int16_t>(GetHeaderField<int32_t>(bytes, kWord2, big) & 0xFFFF);
  // Integer division drops the fraction toward zero, so a stored 5 gives 2 and -5 gives -2.
  header.word3 = GetHeaderField<int32_t>(bytes, kWord3, big) / 2;
  header.word4 = f32(kWord4) * 0.5f;
  header.word5 = 1;
  header.word6 = u16(kWord6);
  header.word7 = u16(kWord7);
  header.frameNumber = GetHeaderField<uint32_t>(bytes, kFrameNumber, big);
  // Seconds and milliseconds since 1970 are moved to the 1601 origin of a FILETIME, then scaled to
  // its 100 ns ticks. One second and 500 ms give 11644473601500 ms, or 116444736015000000 ticks.
  // The sum is done in 64 bits because the seconds times 1000 can pass 32 bits.
  const uint64_t milliseconds = uint64_t{GetHeaderField<uint32_t>(bytes, kSeconds, big)} * 1000 +
                                GetHeaderField<uint32_t>(bytes, kMilliseconds, big) + kUnixEpochMilliseconds;
  header.time = CDateTime::FromFileTime(static_cast<int64_t>(milliseconds * 10000), CDateTime::Unknown);
  return true;
}

bool CSEQAFFTHVImagerFile::ReadSamples(uint32_t frame, uint16_t* samples)
{
  // The stored rows the window covers, read at once: from the start of its
  // first row to the end of its last.
  const uint64_t start = uint64_t{frame} * m_objectSize + HeaderSize + uint64_t{2} * m_firstRow * m_rowLength;
  // Whole stored rows are read, including columns outside the window; CopySampleWindow then takes
  // the wanted columns. The start already skips the rows above the window, so the copy begins at
  // row 0 of m_rows. ReadHeaderOf has checked that the last row ends inside this frame's object.
  const uint64_t bytes = uint64_t{2} * m_height * m_rowLength;
  m_rows.resize(bytes / 2);
  if (m_pixelEntry->view.SeekTo(static_cast<int64_t>(start)) != static_cast<int64_t>(start) ||
      !m_pixelEntry->view.ReadLargeBlock(m_rows.data(), bytes))
    return false;
  CopySampleWindow(m_rows.data(), m_rowLength, m_firstColumn, m_width, m_height, samples, m_swap);
  return true;
}

} // namespace qor::file
