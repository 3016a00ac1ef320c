#pragma once

#include "core/decode/TrailerRecord.h"

#include <cstdint>

namespace qor::reduce {

// Frames of the Orvastel platform: height rows of width 16-bit counts and
// one trailer row, whose first 96 bytes are the camera's KORM trailer
// (tag "KORM", camera clock, 32-bit frame counter, preset, IRIG time, clock
// and integration counters, temperatures, trigger and lock-in state).
inline constexpr SGuid kPixelFormatOrvastel{
    0xAD56BAF5, 0x751A, 0x4328, {0xB0, 0x58, 0x72, 0xB1, 0x24, 0x80, 0x31, 0x83}};

// Decodes Orvastel frames (and plain 16-bit frames laid out the same way):
// copies the image, fills the frame information with the camera's frame
// counter, time and 23 header fields, the Quelta factory calibration of the
// frame's preset with integration time and detector temperature, and the
// Quelta frame information with every trailer value.
//
// The instance remembers the preset of the last frame whose trailer carried
// the tag, in the order frames are decoded, and files frames without the
// tag under it. Such frames give nothing from their trailer: they are
// numbered by the filter's own 16-bit counter (which every decoded frame
// advances) and stamped with the computer's clock, and their Quelta frame
// information is reset.
//
// Frames narrower than 48 pixels, whose trailer row cannot hold the
// trailer, and raw frames shorter than height + 1 rows are refused.
class COrvastelFilter : public CTrailerRecordFilter
{
public:
  static constexpr const char* ClassName = "Orvastel";

  COrvastelFilter() : CTrailerRecordFilter(kPixelFormatOrvastel) {}

  const char* GetName() const override { return ClassName; }
  // A present view must be a UInt16 view of width x height; any other
  // present view makes the answer false after the metadata is written.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // The tagged preset (remembered), else the remembered one.
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  // The trailer's preset (the remembered one neither read nor changed),
  // frame counter and camera clock; false without the tag (so are the
  // frame time and id).
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // Frame `index` of max(count, 1) frames of height + 1 rows each, trailer
  // included.
  bool ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height, uint16_t count,
                       uint16_t index, ByteSpan frame) override;
  // The first of `subframeCount` frames whose trigger-input byte is set;
  // false for a raw block shorter than max(subframeCount, 1) frames.
  bool GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t subframeCount,
                     uint8_t eventIndex, bool& state, uint16_t& subframe) override;

private:
  uint8_t m_rememberedPreset = 0;
};

// Registers "Orvastel" and its pixel format; true.
bool RegisterOrvastelFilter();

} // namespace qor::reduce
