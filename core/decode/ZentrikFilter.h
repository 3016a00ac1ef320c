#pragma once

#include "core/decode/CountedFrameFilter.h"

#include <cstdint>

namespace qor::reduce {

// Plain 16-bit infrared frames of the Zentrik camera platform, without any
// trailer.
inline constexpr SGuid kPixelFormatZentrik{
    0x9BCAE26B, 0x04AB, 0x4457, {0xC2, 0xBD, 0x24, 0x3B, 0x41, 0x27, 0xB4, 0xC6}};

// Decodes Zentrik frames. They carry no metadata of their own: the filter
// numbers them with its own 16-bit counter, stamps them with the computer's
// clock, and copies the camera's current temperatures, which another thread
// keeps in the stream's Zentrik camera information, into each frame's extra
// fields under that object's lock.
class CZentrikFilter : public CCountedFrameFilter
{
public:
  static constexpr const char* ClassName = "Zentrik";

  const char* GetName() const override { return ClassName; }
  // True for every format.
  bool HasDirectView(const SGuid& format) const override;
  // The counts in place; false (the view still filled) when the raw frame
  // is shorter than the image.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // Frame information of (stream, preset 0) with the counter, the clock and
  // the six temperatures. A present view needs the stream's source
  // information and must be a UInt16 view of width x height; it receives as
  // many bytes as both the raw frame and the view hold.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
};

// Registers the "Zentrik" pixel format, then the filter; Register's answer.
bool RegisterZentrikFilter();

} // namespace qor::reduce
