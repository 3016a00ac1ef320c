#pragma once

#include "core/decode/CountedFrameFilter.h"

#include <cstdint>

namespace qor::reduce {

// Raw frames of colour sensors: one sample per pixel behind a 2 x 2 colour
// mosaic, no header. "BayerGRBG" has 16-bit samples and decodes to RGB48
// (or a stretched RGB24 preview); the others have 8-bit samples and decode
// to RGB24.
inline constexpr SGuid kPixelFormatBayerGRBG{
    0x7525DAE9, 0x627A, 0x4550, {0x85, 0xDC, 0x23, 0xB7, 0x54, 0x1A, 0xE7, 0xCC}};
inline constexpr SGuid kPixelFormatBayerBG8{
    0x1C333381, 0xF758, 0x43B8, {0x95, 0x30, 0x1B, 0xF2, 0x48, 0xCC, 0x84, 0x2B}};
inline constexpr SGuid kPixelFormatBayerGB8{
    0x5A5A6837, 0x383B, 0x4D96, {0x8D, 0x06, 0x6D, 0x53, 0xDA, 0x21, 0x4A, 0x1C}};
inline constexpr SGuid kPixelFormatBayerGR8{
    0xA41BBF48, 0x1DC7, 0x49D5, {0xAC, 0x4B, 0xA1, 0x46, 0x7B, 0xAF, 0xFD, 0x4D}};
inline constexpr SGuid kPixelFormatBayerRG8{
    0x93377319, 0x02B2, 0x459B, {0xB0, 0xBA, 0xC4, 0xE0, 0x4A, 0xB8, 0x3C, 0x2F}};

// Demosaics colour-sensor frames (see BayerDemosaic.h): bilinear
// interpolation of the missing colours from frames of at least 4 x 4
// pixels, 2 x 2 blocks for smaller ones. Numbers frames with its own 16-bit
// counter, which every Decode advances, and stamps them with the computer's
// clock.
class CBayerFilter : public CCountedFrameFilter
{
public:
  static constexpr const char* ClassName = "Bayer";

  const char* GetName() const override { return ClassName; }
  // False for every format.
  bool HasDirectView(const SGuid& format) const override;
  // The empty view; false.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // Writes the frame information of (stream, preset 0) first, whatever
  // follows. Then by the view: the empty view (element type none) writes
  // nothing and answers true for the five formats; "BayerGRBG" decodes into
  // RGB48, or into an RGB24 preview stretched over the frame's range; the
  // 8-bit formats decode into RGB24. False for any other view, a view that
  // cannot hold the image, a raw frame shorter than width x height samples,
  // and other formats.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
};

// Registers "Bayer" with its five formats and them as pixel formats; true.
bool RegisterBayerFilter();

} // namespace qor::reduce
