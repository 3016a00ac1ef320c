#pragma once

#include "core/decode/IFilter.h"

#include <cstdint>
#include <vector>

namespace qor::reduce {

class CFrameInfoReduceObject;

// Decodes the frames of the H512 camera family and of the Z9X camera:
// - infrared frames: width x height 16-bit counts followed by a trailer, a
//   ZFF record right after the pixels or a 32-byte camera block and then the
//   record ("H512 IR" formats; "Flipped" frames are turned by 180 degrees);
// - JPEG-LS infrared frames: a big-endian 32-bit length L, L bytes of
//   JPEG-LS data, then a ZFF record ("Z9X IR (MJLS)" formats);
// - colour frames of the visual channel: UYVY and YUY2 pairs, bottom-up BGR,
//   and Motion-JPEG screen frames.
// The basic-data record the ZFF record points at fills the stream's frame
// information, object parameters, Brenor factory calibration and Brenor
// camera information, so that such a recording converts to temperature
// without other metadata; colour frames clear the calibration's valid flag.
//
// The ZFF record, as far as it is read (offsets from its start): "ZFF\0" at
// 0, the first index entry's type (32, basic data) at 64, the basic-data
// record's offset from the ZFF record and its byte count (u32) at 76 and 80,
// the second entry's type (1, pixels) at 96 and the pixel byte order (1:
// every count stored with its bytes swapped) at 98. Every offset and count
// is checked against the raw frame before it is used.
//
// The filter numbers frames with a 16-bit counter that every Decode passing
// its format and view checks advances; queries read it.
class CH512Filter : public IFilter
{
public:
  static constexpr const char* ClassName = "H512";

  const char* GetName() const override { return ClassName; }
  // True for the four infrared formats.
  bool HasDirectView(const SGuid& format) const override;
  // Infrared formats: the counts in place (false when the raw frame is
  // shorter than the pixels); other formats false.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // Infrared superframes: frame `index` and the trailer the frames share;
  // the camera-block counter of the copy is widened by the frame's index.
  bool ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height, uint16_t count,
                       uint16_t index, ByteSpan frame) override;
  bool GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t subframeCount,
                     uint8_t eventIndex, bool& state, uint16_t& subframe) override;
  bool HasFrameTime(const SGuid& format) const override;
  bool HasFrameId(const SGuid& format) const override;
  // "DigitalIn1", "DigitalIn2", "Mark", "MarkStart", "MarkStop" for the
  // infrared and JPEG-LS formats; true.
  bool GetEventNames(const SGuid& format, std::vector<std::string>& names) const override;
  bool HasVariableFrameSize(const SGuid& format) const override;
  bool IsCompressed(const SGuid& format) const override;

private:
  // The arguments of one Decode call.
  struct SFrame
  {
    ByteSpan raw;
    const SGuid& format;
    uint16_t width;
    uint16_t height;
    uint16_t stream;
    const TypedImageView& view;
  };

  bool DecodeInfrared(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info);
  bool DecodeJpegLs(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info);
  bool DecodeColour(const SFrame& frame, CReduceObjectSet& objects, CFrameInfoReduceObject& info);

  uint16_t m_counter = 0;
  std::vector<uint8_t> m_scratch;
};

// Registers "H512" with its ten formats and the seventeen pixel formats of
// the family; true.
bool RegisterH512Filter();

} // namespace qor::reduce
