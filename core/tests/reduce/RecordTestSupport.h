#pragma once

// Small helpers for the tests of stored reduce-object records: the bytes a
// record writes, memory files over given bytes, stored-form builders in either
// byte order and an independent CRC-32.

#include "core/io/IFile.h"
#include "core/io/MemFile.h"
#include "core/reduce/IReduceObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qor::reduce::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

inline Bytes Written(const IReduceObject& object, uint32_t flags = 0, bool swap = false)
{
  CMemFile file;
  file.SwapBytes = swap;
  EXPECT_TRUE(object.Write(file, flags));
  return Contents(file);
}

// Fills the file with the bytes and rewinds it (its byte order is left alone).
inline void Load(CMemFile& file, const Bytes& bytes)
{
  file.SetSize(0);
  file.Rewind();
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
}

template <typename T>
void Put(Bytes& bytes, std::size_t offset, T value)
{
  ASSERT_LE(offset + sizeof(T), bytes.size());
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <typename T>
T Get(const Bytes& bytes, std::size_t offset)
{
  T value{};
  if (offset + sizeof(T) <= bytes.size())
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Appends the value in little-endian order, or big-endian when asked.
template <typename T>
void Append(Bytes& bytes, T value, bool bigEndian = false)
{
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if (bigEndian)
    std::reverse(raw, raw + sizeof(T));
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

inline void AppendRaw(Bytes& bytes, const void* data, std::size_t size)
{
  const auto* start = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), start, start + size);
}

// The plain bitwise CRC-32 (reflected 0xEDB88320, initial and final all ones).
inline uint32_t ReferenceCrc32(const Bytes& bytes)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

// CalcCrc32 of the object against the bytes Write gives.
inline void ExpectCrcOfWrittenForm(const IReduceObject& object, uint32_t flags = 0)
{
  const Bytes bytes = Written(object, flags);
  uint32_t crc = 0;
  uint64_t size = 0;
  ASSERT_TRUE(object.CalcCrc32(crc, size, flags));
  EXPECT_EQ(size, bytes.size());
  EXPECT_EQ(crc, ReferenceCrc32(bytes));
}

// A stream that accepts only `room` bytes.
class CShortFile : public CMemFile
{
public:
  explicit CShortFile(uint32_t room) : m_room(room) {}
  uint32_t Write(const void* data, uint32_t count) override
  {
    const uint32_t allowed = std::min(count, m_room);
    m_room -= allowed;
    return allowed == 0 ? 0 : CMemFile::Write(data, allowed);
  }

private:
  uint32_t m_room;
};

} // namespace qor::reduce::test
