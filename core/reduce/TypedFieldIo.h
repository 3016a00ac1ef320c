#pragma once

// Field-by-field stored forms: each value goes through the typed read and
// write operations of IFile (little-endian, byte-reversed when the stream is
// marked as swapped). The helpers take the fields in stored order and stop at
// the first value that does not transfer whole; a field whose value arrived
// short keeps what it held.

#include "core/io/IFile.h"

#include <array>
#include <cstddef>

namespace qor::reduce {

template <typename T>
bool ReadField(IFile& file, T& field)
{
  T value{};
  if (!file.ReadValue(value))
    return false;
  field = value;
  return true;
}

template <typename T, std::size_t N>
bool ReadField(IFile& file, T (&fields)[N])
{
  for (T& field : fields)
    if (!ReadField(file, field))
      return false;
  return true;
}

template <typename T>
bool WriteField(IFile& file, const T& field)
{
  return file.WriteValue(field);
}

template <typename T, std::size_t N>
bool WriteField(IFile& file, const T (&fields)[N])
{
  for (const T& field : fields)
    if (!file.WriteValue(field))
      return false;
  return true;
}

// The fields in order; false at the first that fails.
template <typename... TFields>
bool ReadFields(IFile& file, TFields&... fields)
{
  return (ReadField(file, fields) && ...);
}

template <typename... TFields>
bool WriteFields(IFile& file, const TFields&... fields)
{
  return (WriteField(file, fields) && ...);
}

} // namespace qor::reduce
