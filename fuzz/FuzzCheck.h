#pragma once

// What the fuzz targets share around their input: a check that stops the run
// where libFuzzer (and the corpus replay) sees it, a reader of plain values
// and a read-only stream over the input bytes.

#include "core/io/MemFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qor::fuzz {

// Stops the run when a property does not hold.
inline void Check(bool condition)
{
  if (!condition)
    __builtin_trap();
}

// Takes plain values from the input front to back; once it is used up, the
// missing bytes read as zeros.
class CByteReader
{
public:
  CByteReader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  template <class T>
  T Take()
  {
    T value{};
    const std::size_t n = std::min(sizeof(T), m_size);
    if (n > 0)
      std::memcpy(&value, m_data, n);
    m_data += n;
    m_size -= n;
    return value;
  }

  // The bytes not yet taken.
  const uint8_t* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }

private:
  const uint8_t* m_data;
  std::size_t m_size;
};

// A stream over the input bytes that neither copies nor grows them.
inline std::unique_ptr<CMemFile> FileOver(const uint8_t* data, std::size_t size)
{
  auto file = std::make_unique<CMemFile>();
  file->Attach(const_cast<uint8_t*>(data), size, false);
  file->SetGrowable(false);
  return file;
}

// Takes plain numbers from the input front to back; zeros once it is used
// up.
class CInputReader
{
public:
  CInputReader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  template <class T>
  T Take()
  {
    T value{};
    const std::size_t n = std::min(sizeof(T), m_size - m_pos);
    std::memcpy(&value, m_data + m_pos, n);
    m_pos += n;
    return value;
  }
  std::size_t Remaining() const { return m_size - m_pos; }

private:
  const uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

} // namespace qor::fuzz
