/*
 * Keeps the fusion settings inside one packed byte record. The typed accessors go through Get and
 * Put, which copy a value's bytes at a fixed offset, so a setter leaves the bytes of other
 * settings alone. Construction and Reset both start from DefaultRecord, but construction leaves
 * the object not valid while Reset makes it valid.
 */
#include "core/reduce/FusionReduceObject.h"

#include <bit>
#include <cstring>

namespace qor::reduce {

static_assert(std::endian::native == std::endian::little, "the fusion record is kept in little-endian order");

CFusionReduceObject::CFusionReduceObject() : record(DefaultRecord())
{
  valid = false;
  saveEnabled = false;
}

std::array<uint8_t, CFusionReduceObject::RecordSize> CFusionReduceObject::DefaultRecord()
{
  // The braces zero all 73 bytes, so whatever is not set below starts as 0.
  std::array<uint8_t, RecordSize> bytes{};
  const float scale = 1.0f;
  const float trailer = 2.0f;
  std::memcpy(bytes.data() + ScaleOffset, &scale, sizeof(scale));
  std::memcpy(bytes.data() + TrailerFloatOffset, &trailer, sizeof(trailer));
  return bytes;
}

void CFusionReduceObject::Reset()
{
  valid = true;
  record = DefaultRecord();
}

template <typename T>
T CFusionReduceObject::Get(std::size_t offset) const
{
  static_assert(std::is_trivially_copyable_v<T>);
  T value{};
  // Copied, not read through a cast pointer, because a byte array promises no alignment for T. The
  // offset is unchecked: offset + sizeof(T) must stay within the record, as with SpanOffset, 56 +
  // 4 = 60.
  std::memcpy(&value, record.data() + offset, sizeof(T));
  return value;
}

template <typename T>
void CFusionReduceObject::Put(std::size_t offset, T value)
{
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(record.data() + offset, &value, sizeof(T));
}

float CFusionReduceObject::GetScale() const
{
  return Get<float>(ScaleOffset);
}
void CFusionReduceObject::SetScale(float scale)
{
  Put(ScaleOffset, scale);
}
int16_t CFusionReduceObject::GetOffsetX() const
{
  return Get<int16_t>(OffsetXOffset);
}
void CFusionReduceObject::SetOffsetX(int16_t offset)
{
  Put(OffsetXOffset, offset);
}
int16_t CFusionReduceObject::GetOffsetY() const
{
  return Get<int16_t>(OffsetYOffset);
}
void CFusionReduceObject::SetOffsetY(int16_t offset)
{
  Put(OffsetYOffset, offset);
}
uint32_t CFusionReduceObject::GetLevel() const
{
  return Get<uint32_t>(LevelOffset);
}
void CFusionReduceObject::SetLevel(uint32_t level)
{
  Put(LevelOffset, level);
}
uint32_t CFusionReduceObject::GetSpan() const
{
  return Get<uint32_t>(SpanOffset);
}
void CFusionReduceObject::SetSpan(uint32_t span)
{
  Put(SpanOffset, span);
}

} // namespace qor::reduce
