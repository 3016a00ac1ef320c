#pragma once

#include "core/io/IFile.h"
#include "core/reduce/IReduceObject.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace qor::reduce {

static_assert(std::endian::native == std::endian::little, "stored records are copied raw in little-endian order");

// The current stored form of most reduce objects: one fixed-size block that
// starts with a uint32 record size and a uint32 record version, holds its
// fields at fixed (often unaligned) offsets in little-endian order, and is
// zero elsewhere. The block is built and taken apart byte by byte, so no
// packed structure and no alignment assumption is involved; it is written and
// read raw, never byte-swapped.
template <std::size_t N>
class TReduceRecord
{
public:
  static_assert(N >= 8 && N <= 0xFFFFFFFFu);
  static constexpr uint32_t Size = static_cast<uint32_t>(N);

  TReduceRecord() = default;

  // A block of zeros with the size and the version in its header.
  explicit TReduceRecord(uint32_t recordVersion)
  {
    Put<uint32_t>(0, Size);
    Put<uint32_t>(4, recordVersion);
  }

  uint32_t GetStoredSize() const { return Get<uint32_t>(0); }
  uint32_t GetStoredVersion() const { return Get<uint32_t>(4); }

  template <typename T>
  void Put(std::size_t offset, T value)
  {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
    if (offset <= N && sizeof(T) <= N - offset)
      std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
  }

  // Reads zero outside the block.
  template <typename T>
  T Get(std::size_t offset) const
  {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
    T value{};
    if (offset <= N && sizeof(T) <= N - offset)
      std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
    return value;
  }

  // Flag bytes: 1 or 0 when written; any byte other than 0 reads as set.
  void PutBool(std::size_t offset, bool value) { Put<uint8_t>(offset, value ? 1 : 0); }
  bool GetBool(std::size_t offset) const { return Get<uint8_t>(offset) != 0; }

  // A zero-filled text field of `width` bytes; a longer text is cut, and a
  // text of the full width has no terminator.
  void PutText(std::size_t offset, std::size_t width, const std::string& text)
  {
    if (offset > N || width > N - offset)
      return;
    std::memset(m_bytes.data() + offset, 0, width);
    std::memcpy(m_bytes.data() + offset, text.data(), text.size() < width ? text.size() : width);
  }
  // The bytes up to the first zero, at most `width` of them.
  std::string GetText(std::size_t offset, std::size_t width) const
  {
    if (offset > N || width > N - offset)
      return {};
    const char* start = reinterpret_cast<const char*>(m_bytes.data() + offset);
    std::size_t length = 0;
    while (length < width && start[length] != '\0')
      ++length;
    return std::string(start, length);
  }

  // Exactly N bytes; false on a short transfer.
  bool ReadFrom(IFile& file) { return file.ReadBytes(m_bytes.data(), Size); }
  bool WriteTo(IFile& file) const { return file.WriteBytes(m_bytes.data(), Size); }

  const uint8_t* GetData() const { return m_bytes.data(); }
  uint8_t* GetData() { return m_bytes.data(); }

private:
  std::array<uint8_t, N> m_bytes{};
};

// Clone of a reduce object: the fields every object has, all but `version`,
// which the copy keeps at its class's own.
inline void CopyBaseFields(const IReduceObject& from, IReduceObject& to)
{
  to.valid = from.valid;
  to.frame = from.frame;
  to.preset = from.preset;
  to.stream = from.stream;
  to.saveEnabled = from.saveEnabled;
}

// Reset of a class whose defaults are exactly those of a new object: the
// object becomes a new one (`valid` included) but keeps the base fields that
// Reset leaves alone: version, frame, preset, stream and saveEnabled.
template <typename TObject>
void ResetKeepingBaseFields(TObject& object)
{
  const uint32_t version = object.version;
  const uint64_t frame = object.frame;
  const int8_t preset = object.preset;
  const uint16_t stream = object.stream;
  const bool saveEnabled = object.saveEnabled;
  object = TObject();
  object.version = version;
  object.frame = frame;
  object.preset = preset;
  object.stream = stream;
  object.saveEnabled = saveEnabled;
}

} // namespace qor::reduce
