#pragma once

#include "core/decode/TrailerRecord.h"

#include <cstdint>

namespace qor::reduce {

// Frames of Tesmar cameras: width x height 16-bit words whose bits 0-13 are
// the counts and whose first word carries the preset in bits 14-15,
// followed by a trailer: "NAVU" and the 109-byte record (STesmarTrailer),
// or the older 96-byte KORM trailer padded to whole rows.
inline constexpr SGuid kPixelFormatTesmar{0x7E48B0A6, 0x78A9, 0x44BC, {0x80, 0xE8, 0x78, 0x88, 0xC8, 0x38, 0x54, 0xF7}};

// Decodes Tesmar frames (and plain 16-bit frames laid out the same way):
// the counts with the preset bits cleared, the frame information with the
// frame counter, time and 26 header fields, the Quelta factory calibration
// (integration time, detector temperature) and the Quelta frame information
// of the frame's preset. A KORM trailer is checked (version, length,
// checksum) and converted into the record form first, its 32-bit counter
// widened to 64 bits across wrap-arounds.
//
// A frame without either tag gives nothing from its trailer: it is numbered
// by the filter's own 16-bit counter (which every decoded frame advances)
// and stamped with the computer's clock; its Quelta frame information is
// reset and the calibration left alone.
//
// The direct view holds the stored words, preset bits included.
//
// Superframes come in two layouts: KORM frames one after another, each with
// its padded trailer, and NAVU superframes that hold all images first, then
// the tag once and one record per frame.
class CTesmarFilter : public CTrailerRecordFilter
{
public:
  static constexpr const char* ClassName = "Tesmar";

  // The KORM trailer's size and its mask of count bits.
  static constexpr uint64_t KormTrailerSize = 96;
  static constexpr uint64_t NavuTrailerSize = 4 + STesmarTrailer::Size;
  static constexpr uint16_t CountMask = 0x3FFF;

  CTesmarFilter() : CTrailerRecordFilter(kPixelFormatTesmar) {}

  const char* GetName() const override { return ClassName; }
  // The preset is set first, also when Decode fails. A present view must be
  // a UInt16 view of width x height (else false, nothing written). False for
  // a raw frame shorter than the image, a NAVU or KORM trailer the raw frame
  // does not hold whole, and a KORM trailer that fails its checks.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // Bits 14-15 of the first word.
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  // The preset as GetPreset gives it (set first, also when the answer is
  // false), then id and time from the trailer: a KORM trailer read without
  // its checks and without widening its counter; false without either tag
  // (so are the frame time and id).
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // KORM superframes (told by the tag behind the first image): frame
  // `index` with its trailer rows, whatever the count. NAVU superframes:
  // image `index`, the tag and its record, as one NAVU frame; false for a
  // frame whose record is marked data-disabled.
  bool ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height, uint16_t count,
                       uint16_t index, ByteSpan frame) override;
  // The block taken as a NAVU superframe: the first record whose
  // trigger-input byte is set.
  bool GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t subframeCount,
                     uint8_t eventIndex, bool& state, uint16_t& subframe) override;
  // Checks a KORM trailer (tag, version 1, length 48 words, checksum: the
  // 16-bit sum of its first 47 words in its last) and fills the record from
  // it, the frame counter widened. False, nothing changed, when a pointer is
  // missing, the record's size word (its capacity) is below 109, the trailer
  // size is below 96 bytes or a check fails.
  //
  // Widening follows the counter in the order frames are decoded: a counter
  // that steps forward across the 32-bit wrap (it falls by more than half
  // the range) adds 2^32, one that steps back across it (it rises by more
  // than half the range) takes 2^32 away again, so that reading on after a
  // jump within the recording keeps the numbers of a sequential read.
  bool ConvertKormTrailer(STesmarTrailer* record, const uint8_t* trailer, uint64_t trailerSize);

private:
  uint64_t m_counterHigh = 0;
  uint32_t m_lastCounter = 0;
};

// Registers "Tesmar" and its pixel format; true.
bool RegisterTesmarFilter();

} // namespace qor::reduce
