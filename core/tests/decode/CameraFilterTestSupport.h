#pragma once

// Frames of the camera-family decoding filters, built field by field in the
// tests, and what the tests read back from the frame objects.

#include "core/reduce/FrameInfoReduceObject.h"
#include "core/tests/decode/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qor::test {

// Writes a value at a byte offset, little-endian.
template <class T>
void PutAt(Bytes& bytes, std::size_t offset, T value)
{
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <class T>
T GetAt(const Bytes& bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// A frame whose first row (width words) starts with the header bytes and
// whose next rows are the image.
inline Bytes HeaderRowFrame(const Bytes& header, uint16_t width, const std::vector<uint16_t>& image)
{
  Bytes frame(std::size_t(width) * 2, 0);
  std::memcpy(frame.data(), header.data(), std::min(header.size(), frame.size()));
  const Bytes pixels = BytesOf(image);
  frame.insert(frame.end(), pixels.begin(), pixels.end());
  return frame;
}

// Counts that differ from pixel to pixel.
inline std::vector<uint16_t> RampCounts(std::size_t count, uint16_t first, uint16_t step = 1031)
{
  std::vector<uint16_t> counts(count);
  for (std::size_t i = 0; i < count; ++i)
    counts[i] = uint16_t(first + step * i);
  return counts;
}

// The names of a frame's extra fields, in order.
inline std::vector<std::string> FieldNames(const reduce::CFrameInfoReduceObject& info)
{
  std::vector<std::string> names;
  for (const reduce::SFrameField& field : info.extraFields.GetFields())
    names.push_back(field.name);
  return names;
}

// Value, unit and type of one field, for comparing in one go.
struct SFieldText
{
  std::string value;
  std::string unit;
  std::string type;

  friend bool operator==(const SFieldText&, const SFieldText&) = default;
  friend std::ostream& operator<<(std::ostream& out, const SFieldText& f)
  {
    return out << '"' << f.value << "\" [" << f.unit << "] " << f.type;
  }
};

inline SFieldText FieldText(const reduce::CFrameInfoReduceObject& info, const char* name)
{
  return {info.extraFields.GetValue(name), info.extraFields.GetUnit(name), info.extraFields.GetType(name)};
}

// Expects each named field to have its value, unit and type.
inline void ExpectFields(const reduce::CFrameInfoReduceObject& info,
                         std::initializer_list<std::pair<const char*, SFieldText>> fields)
{
  for (const auto& [name, text] : fields)
    EXPECT_EQ(FieldText(info, name), text) << name;
}

} // namespace qor::test
