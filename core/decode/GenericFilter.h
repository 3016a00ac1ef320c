#pragma once

#include "core/decode/CountedFrameFilter.h"

#include <cstdint>

namespace qor::reduce {

// Decodes the frames of the plain camera formats that carry no header of
// their own: 16-bit grey counts ("Grayscale (UInt16)" and the formats under
// it), 8-bit grey ("UInt8" and the formats under it), packed 24-bit colour
// ("RGB (24-Bit)") and "YUV (YUY2)" video. How the counts lie inside the raw
// frame (source rectangle, bit shift, significant bits, interlacing) comes
// from the stream's source information, so one filter serves the plain
// frames of many recording formats. Numbers frames with its own counter,
// advanced by every Decode that passes its checks, and stamps them with the
// computer's clock.
//
// The source information's `sourceRectFlag` is the interlaced flag and its
// `auxValue` the signed bit shift of the counts.
class CGenericFilter : public CCountedFrameFilter
{
public:
  static constexpr const char* ClassName = "Generic";

  const char* GetName() const override { return ClassName; }
  bool HasDirectView(const SGuid& format) const override;
  // The empty view; false.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // With a present view, answers false and writes nothing (counter
  // unchanged) unless the view can hold the image in the format's element
  // type, the stream has source information whose shift (|shift| < 16),
  // significant bits (1 to 16) and margins are usable, the format is one
  // the filter decodes and the raw frame holds what the format needs.
  // Otherwise the frame information of (stream, preset 0) gets the counter
  // and the clock and the pixels are written.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
};

// Registers "Generic" with its four formats; Register's answer.
bool RegisterGenericFilter();

} // namespace qor::reduce
