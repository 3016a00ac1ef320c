#include "core/calibration/CorrectionMap.h"

#include "core/base/DateTime.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>

namespace qor {

static_assert(std::endian::native == std::endian::little, "map planes are copied raw in little-endian order");

namespace {

// Open flags of a shared read of an existing file.
constexpr uint32_t kOpenSharedRead = OpenExisting | AccessRead | ShareRead;

uint64_t RemainingBytes(const IFile& file)
{
  const int64_t remaining = file.GetRemaining();
  return remaining > 0 ? static_cast<uint64_t>(remaining) : 0;
}

template <typename T>
T Take(const uint8_t* bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

template <typename T>
void Put(uint8_t* bytes, std::size_t offset, T value)
{
  std::memcpy(bytes + offset, &value, sizeof(T));
}

// Creates the file and runs the writer on it. On the disks the new content
// goes to a temporary file that replaces the target only when complete.
bool WriteMapFile(IFileSystem& fileSystem, const std::wstring& path, const std::function<bool(IFile&)>& writer)
{
  if (dynamic_cast<CFileSystem*>(&fileSystem) != nullptr)
    return ReplaceFileAtomically(path, writer);
  std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenCreateWrite);
  if (!file)
    return false;
  const bool written = writer(*file);
  file->Flush();
  return written;
}

bool WritePlaneFile(IFileSystem& fileSystem, const std::wstring& path, ECorrectionMapKind kind, uint16_t width,
                    uint16_t height, uint16_t preset, const void* plane, uint32_t elementSize)
{
  if (plane == nullptr)
    return false;
  const uint64_t count = uint64_t{width} * height;
  return WriteMapFile(fileSystem, path, [&](IFile& file) {
    return WriteCorrectionMapHeader(file, MakeCorrectionMapHeader(kind, width, height, preset)) &&
           file.WriteLargeBlock(plane, count * elementSize);
  });
}

} // namespace

bool ReadCorrectionMapHeader(IFile& file, SCorrectionMapHeader& header)
{
  std::array<uint8_t, SCorrectionMapHeader::Version2Size> bytes{};
  if (!file.ReadBytes(bytes.data(), SCorrectionMapHeader::Version1Size))
    return false;
  header.version = bytes[0];
  header.kind = bytes[1];
  header.width = Take<uint16_t>(bytes.data(), 2);
  header.height = Take<uint16_t>(bytes.data(), 4);
  header.preset = Take<uint16_t>(bytes.data(), 6);
  std::memcpy(header.timeText, bytes.data() + 8, SCorrectionMapHeader::TimeTextSize);
  if (header.version > 2)
    return false;
  if (header.version < 2)
    return true;
  constexpr uint32_t rest = SCorrectionMapHeader::Version2Size - SCorrectionMapHeader::Version1Size;
  if (!file.ReadBytes(bytes.data() + SCorrectionMapHeader::Version1Size, rest))
    return false;
  header.param1 = bytes[26];
  header.param2 = bytes[27];
  header.param3 = bytes[28];
  header.param4 = Take<uint16_t>(bytes.data(), 29);
  header.param5 = Take<float>(bytes.data(), 31);
  std::memcpy(header.text1, bytes.data() + 35, SCorrectionMapHeader::TextSize);
  std::memcpy(header.text2, bytes.data() + 163, SCorrectionMapHeader::TextSize);
  std::memcpy(header.text3, bytes.data() + 291, SCorrectionMapHeader::TextSize);
  return true;
}

SCorrectionMapHeader MakeCorrectionMapHeader(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset)
{
  SCorrectionMapHeader header;
  header.version = 2;
  header.kind = static_cast<uint8_t>(kind);
  header.width = width;
  header.height = height;
  header.preset = preset;
  const CDateTime now = CDateTime::Now().ToLocal();
  fmt::format_to_n(header.timeText, SCorrectionMapHeader::TimeTextSize - 1, "{:03d}:{:02d}:{:02d}:{:02d}.{:04d}",
                   now.GetDayOfYear(), now.GetHour(), now.GetMinute(), now.GetSecond(), now.GetMillisecond());
  header.param1 = 3;
  header.param2 = 1;
  header.param3 = 1;
  header.param4 = 10;
  header.param5 = 0.5f;
  return header;
}

bool WriteCorrectionMapHeader(IFile& file, const SCorrectionMapHeader& header)
{
  std::array<uint8_t, SCorrectionMapHeader::Version2Size> bytes{};
  bytes[0] = header.version;
  bytes[1] = header.kind;
  Put<uint16_t>(bytes.data(), 2, header.width);
  Put<uint16_t>(bytes.data(), 4, header.height);
  Put<uint16_t>(bytes.data(), 6, header.preset);
  std::memcpy(bytes.data() + 8, header.timeText, SCorrectionMapHeader::TimeTextSize);
  if (header.version < 2)
    return file.WriteBytes(bytes.data(), SCorrectionMapHeader::Version1Size);
  bytes[26] = header.param1;
  bytes[27] = header.param2;
  bytes[28] = header.param3;
  Put<uint16_t>(bytes.data(), 29, header.param4);
  Put<float>(bytes.data(), 31, header.param5);
  std::memcpy(bytes.data() + 35, header.text1, SCorrectionMapHeader::TextSize);
  std::memcpy(bytes.data() + 163, header.text2, SCorrectionMapHeader::TextSize);
  std::memcpy(bytes.data() + 291, header.text3, SCorrectionMapHeader::TextSize);
  return file.WriteBytes(bytes.data(), SCorrectionMapHeader::Version2Size);
}

bool CCorrectionMap::Read(IFile& file)
{
  Clear();
  SCorrectionMapHeader header;
  if (!ReadCorrectionMapHeader(file, header))
    return false;

  const uint64_t count = uint64_t{header.width} * header.height;
  const uint64_t available = RemainingBytes(file);
  // Every plane is checked against the bytes the file still holds before it
  // is allocated, so a header cannot ask for more memory than the file has.
  bool read = false;
  switch (static_cast<ECorrectionMapKind>(header.kind)) {
  case ECorrectionMapKind::Gain:
    if (count * sizeof(float) <= available) {
      m_gain.resize(count);
      read = file.ReadLargeBlock(m_gain.data(), count * sizeof(float));
    }
    break;
  case ECorrectionMapKind::Offset:
    if (count * sizeof(int16_t) <= available) {
      m_offset.resize(count);
      read = file.ReadLargeBlock(m_offset.data(), count * sizeof(int16_t));
    }
    break;
  case ECorrectionMapKind::BadPixels: {
    const uint64_t needed = header.version >= 2 ? count * (1 + sizeof(uint32_t)) : count;
    if (needed > available)
      break;
    m_badPixels.resize(count);
    m_replacement.resize(count);
    if (!file.ReadLargeBlock(m_badPixels.data(), count))
      break;
    if (header.version >= 2) {
      if (!file.ReadLargeBlock(m_replacement.data(), count * sizeof(uint32_t)))
        break;
      const bool outside =
          std::any_of(m_replacement.begin(), m_replacement.end(), [count](uint32_t index) { return index >= count; });
      if (outside)
        BuildReplacementMap(m_badPixels.data(), m_replacement.data(), header.width, header.height);
    } else {
      BuildReplacementMap(m_badPixels.data(), m_replacement.data(), header.width, header.height);
    }
    read = true;
    break;
  }
  default:
    break;
  }
  if (!read) {
    Clear();
    return false;
  }
  m_header = header;
  m_kind = static_cast<ECorrectionMapKind>(header.kind);
  return true;
}

bool CCorrectionMap::Load(IFileSystem& fileSystem, const std::wstring& path)
{
  Clear();
  std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  if (!file)
    return false;
  return Read(*file);
}

void CCorrectionMap::Clear()
{
  m_header = SCorrectionMapHeader();
  m_kind = ECorrectionMapKind::None;
  std::vector<float>().swap(m_gain);
  std::vector<int16_t>().swap(m_offset);
  std::vector<uint8_t>().swap(m_badPixels);
  std::vector<uint32_t>().swap(m_replacement);
}

const float* CCorrectionMap::GetGainData() const
{
  return m_kind == ECorrectionMapKind::Gain ? m_gain.data() : nullptr;
}

const int16_t* CCorrectionMap::GetOffsetData() const
{
  return m_kind == ECorrectionMapKind::Offset ? m_offset.data() : nullptr;
}

std::pair<const uint8_t*, const uint32_t*> CCorrectionMap::GetBadPixelData() const
{
  if (m_kind != ECorrectionMapKind::BadPixels)
    return {nullptr, nullptr};
  return {m_badPixels.data(), m_replacement.data()};
}

bool WriteGainMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                      uint16_t preset, const float* gain)
{
  return WritePlaneFile(fileSystem, path, ECorrectionMapKind::Gain, width, height, preset, gain, sizeof(float));
}

bool WriteOffsetMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                        uint16_t preset, const int16_t* offset)
{
  return WritePlaneFile(fileSystem, path, ECorrectionMapKind::Offset, width, height, preset, offset, sizeof(int16_t));
}

bool WriteBadPixelMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                          uint16_t preset, const uint8_t* badPixels, const uint32_t* replacement)
{
  if (badPixels == nullptr || replacement == nullptr)
    return false;
  const uint64_t count = uint64_t{width} * height;
  return WriteMapFile(fileSystem, path, [&](IFile& file) {
    return WriteCorrectionMapHeader(file,
                                    MakeCorrectionMapHeader(ECorrectionMapKind::BadPixels, width, height, preset)) &&
           file.WriteLargeBlock(badPixels, count) && file.WriteLargeBlock(replacement, count * sizeof(uint32_t)) &&
           file.WriteLargeBlock(replacement, count * sizeof(uint32_t));
  });
}

void BuildReplacementMap(const uint8_t* badPixels, uint32_t* replacement, uint16_t width, uint16_t height)
{
  if (badPixels == nullptr || replacement == nullptr)
    return;
  const int64_t w = width;
  const int64_t h = height;
  const uint64_t count = static_cast<uint64_t>(w * h);
  for (uint64_t i = 0; i < count; ++i)
    replacement[i] = static_cast<uint32_t>(i);

  const auto index = [w](int64_t row, int64_t col) { return static_cast<uint64_t>(row * w + col); };
  const auto good = [&](int64_t row, int64_t col) {
    return row >= 0 && row < h && col >= 0 && col < w && badPixels[index(row, col)] == 0;
  };
  const auto goodInner = [&](int64_t row, int64_t col) {
    return row >= 1 && row <= h - 2 && col >= 1 && col <= w - 2 && badPixels[index(row, col)] == 0;
  };

  // Neighbours in the order they are preferred: above, left, below, right,
  // then the four diagonals.
  static constexpr int kNeighbours[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  // A ring walk: steps to the right, down, left and up; each step moves first
  // and then tests the cell it reached.
  static constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  constexpr int64_t kLastRing = 20;

  for (int64_t row = 0; row < h; ++row) {
    for (int64_t col = 0; col < w; ++col) {
      const uint64_t pixel = index(row, col);
      if (badPixels[pixel] != 1)
        continue;
      bool found = false;
      for (const auto& step : kNeighbours) {
        const int64_t r = row + step[0];
        const int64_t c = col + step[1];
        if (good(r, c)) {
          replacement[pixel] = replacement[index(r, c)];
          found = true;
          break;
        }
      }
      for (int64_t ring = 2; !found && ring <= kLastRing; ++ring) {
        const int64_t lengths[4] = {2 * ring + 1, 2 * ring + 1, 2 * ring, 2 * ring - 2};
        int64_t r = row - ring;
        int64_t c = col - ring;
        for (int side = 0; side < 4 && !found; ++side) {
          for (int64_t n = 0; n < lengths[side]; ++n) {
            r += kDirections[side][0];
            c += kDirections[side][1];
            if (goodInner(r, c)) {
              replacement[pixel] = replacement[index(r, c)];
              found = true;
              break;
            }
          }
        }
      }
    }
  }
}

} // namespace qor
