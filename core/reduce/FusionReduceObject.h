#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <array>
#include <cstdint>

namespace qor::reduce {

// The camera's fusion settings: where the infrared field of view lies
// inside the visible image, and the raw-signal range used for fusion. Kept
// as the packed 73-byte little-endian record that recordings carry, byte for
// byte; bytes this object does not interpret are carried unchanged.
//
// No stored form of its own (recording readers copy the record raw) and no
// XML form; a new object is neither valid nor stored by container writers.
class CFusionReduceObject : public TReduceObjectClass<CFusionReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x4731768C, 0x73A3, 0x4948, 0xA9, 0x21, 0x5E, 0xF3, 0x9F, 0xD1, 0xAB, 0xD8);
  static constexpr const char* ClassName = "Fusion";
  static constexpr std::size_t RecordSize = 73;

  // Record offsets of the interpreted values.
  static constexpr std::size_t ScaleOffset = 0;         // float32
  static constexpr std::size_t OffsetXOffset = 4;       // int16
  static constexpr std::size_t OffsetYOffset = 6;       // int16
  static constexpr std::size_t LevelOffset = 52;        // uint32
  static constexpr std::size_t SpanOffset = 56;         // uint32
  static constexpr std::size_t TrailerFloatOffset = 68; // float32, constructed 2.0

  std::array<uint8_t, RecordSize> record{};

  CFusionReduceObject();

  // valid true and the record back to its constructed bytes; the other base
  // fields (saveEnabled included) are kept.
  void Reset() override;

  // Scale of the visible image relative to the infrared field of view.
  float GetScale() const;
  void SetScale(float scale);
  // Shift, in visible-image pixels, of the infrared field of view from its
  // centred position.
  int16_t GetOffsetX() const;
  void SetOffsetX(int16_t offset);
  int16_t GetOffsetY() const;
  void SetOffsetY(int16_t offset);
  // Centre and width of the fusion range, in raw signal units.
  uint32_t GetLevel() const;
  void SetLevel(uint32_t level);
  uint32_t GetSpan() const;
  void SetSpan(uint32_t span);

  // The constructed record.
  static std::array<uint8_t, RecordSize> DefaultRecord();

private:
  template <typename T>
  T Get(std::size_t offset) const;
  template <typename T>
  void Put(std::size_t offset, T value);
};

} // namespace qor::reduce
