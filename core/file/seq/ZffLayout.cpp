#include "core/file/seq/ZffLayout.h"

#include "core/reduce/GpsRecord.h"

#include <cstring>

namespace qor::file {

namespace {

constexpr std::size_t kFovWord12Offset = 12;
constexpr std::size_t kFovHorizontalOffset = 16;
constexpr std::size_t kFovVerticalOffset = 24;
constexpr std::size_t kFovValidOffset = 32;
constexpr std::size_t kFovAutoHorizontalOffset = 36;
constexpr std::size_t kFovAutoVerticalOffset = 44;
constexpr std::size_t kFovAutoValidOffset = 52;

template <typename T>
T Take(const uint8_t* bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

template <typename T>
void Place(uint8_t* bytes, std::size_t offset, T value)
{
  std::memcpy(bytes + offset, &value, sizeof(T));
}

} // namespace

SZffFovRecord SZffFovRecord::Read(IFile& file)
{
  std::array<uint8_t, Size> bytes = SZffFovRecord().ToBytes();
  file.Rewind();
  file.Read(bytes.data(), Size);
  SZffFovRecord record;
  record.word12 = Take<uint32_t>(bytes.data(), kFovWord12Offset);
  record.horizontal = Take<double>(bytes.data(), kFovHorizontalOffset);
  record.vertical = Take<double>(bytes.data(), kFovVerticalOffset);
  record.valid = Take<uint32_t>(bytes.data(), kFovValidOffset);
  record.autoHorizontal = Take<double>(bytes.data(), kFovAutoHorizontalOffset);
  record.autoVertical = Take<double>(bytes.data(), kFovAutoVerticalOffset);
  record.autoValid = Take<uint32_t>(bytes.data(), kFovAutoValidOffset);
  return record;
}

std::array<uint8_t, SZffFovRecord::Size> SZffFovRecord::ToBytes() const
{
  std::array<uint8_t, Size> bytes{};
  Place(bytes.data(), kFovWord12Offset, word12);
  Place(bytes.data(), kFovHorizontalOffset, horizontal);
  Place(bytes.data(), kFovVerticalOffset, vertical);
  Place(bytes.data(), kFovValidOffset, valid);
  Place(bytes.data(), kFovAutoHorizontalOffset, autoHorizontal);
  Place(bytes.data(), kFovAutoVerticalOffset, autoVertical);
  Place(bytes.data(), kFovAutoValidOffset, autoValid);
  return bytes;
}

void ReadZffPositionRecord(IFile& file, reduce::SGpsRecord& record)
{
  file.Rewind();
  file.Read(record.bytes.data(), reduce::SGpsRecord::Size);
  record.RepairByteOrder();
}

} // namespace qor::file
