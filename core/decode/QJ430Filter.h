#pragma once

#include "core/decode/NemtraFilter.h"

#include <cstdint>

namespace qor::reduce {

// The three frame formats of the QJ430 camera.
inline constexpr SGuid kPixelFormatQJ430Ir{
    0x07C06B52, 0xE505, 0x45EA, {0x85, 0xF5, 0x73, 0xC9, 0xE5, 0xF0, 0x51, 0x9C}};
inline constexpr SGuid kPixelFormatQJ430Screen{
    0xB9A7A170, 0x5FEF, 0x4CBC, {0x96, 0xE4, 0xE6, 0xB8, 0x4B, 0x9F, 0x56, 0xD7}};
inline constexpr SGuid kPixelFormatQJ430Uyvy{
    0x4C264D2A, 0x288C, 0x4A7B, {0xA9, 0xA4, 0xA9, 0xE1, 0x86, 0x95, 0xCD, 0xFE}};

// Decodes the frames of the QJ430 camera: 16-bit infrared frames followed by
// the short camera trailer (see NemtraFilter.h), timed by the trailer, and
// two colour formats (screen and visual image) that both arrive as UYVY
// pairs. Every frame is numbered by the filter's own 16-bit counter.
// Superframes hold several images followed by one trailer they share; each
// frame cut out of one gets the trailer with its time stepped by the frame's
// place in the superframe.
//
// Decode, GetFrameTime and GetFrameStamp change the infrared frame they are
// given: the trailer is left in host order, and Decode writes the frame's
// geometry into it. The raw frame must be the caller's private buffer.
class CQJ430Filter : public CShortTrailerFilter
{
public:
  static constexpr const char* ClassName = "QJ430";

  CQJ430Filter() : CShortTrailerFilter(kPixelFormatQJ430Ir) {}
  const char* GetName() const override { return ClassName; }
  // The counter, not advanced.
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // Frame `index` of `count`: its 2 x width x height pixel bytes, then the
  // shared trailer, whose big-endian millisecond field (offset 904) grows by
  // index x (33 / count). False when the superframe lacks the frame or a
  // trailer that holds the field, for an index not below the count, and for
  // a buffer that cannot take frame and trailer.
  bool ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height, uint16_t count,
                       uint16_t index, ByteSpan frame) override;

protected:
  // The screen and the visual format.
  bool IsColour(const SGuid& format) const override;
  // The frame's geometry is written into the trailer; numbered by the
  // filter's counter; a non-zero word at 1130 clears the status flag.
  void TakeInfraredTrailer(uint8_t* trailer, uint16_t width, uint16_t height,
                           const SShortTrailerObjects& stored) override;
};

// Registers "QJ430" with its three formats and them as pixel formats; true.
bool RegisterQJ430Filter();

} // namespace qor::reduce
