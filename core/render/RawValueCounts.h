#pragma once

// The raw values of a 16-bit frame counted as the frame is converted through
// a table, with the value and flag byte each raw value converts to. While
// nothing changes the values between the conversion and the renderer (no
// per-pixel correction, no filter), pixel i holds values[raw[i]], so every
// renderer output that depends on a pixel's value alone (range, histogram,
// plateau bins and table, legend, counts) is made once per present raw value
// and each pixel's index is one look-up from its raw value
// (core/render/FrameRenderer.h).
//
// The tables live in the frame block (SFrameBuffers::rawValues), allocated
// with the first frame that takes the road and kept; a frame allocates
// nothing. Used on the document's worker thread.

#include <cstdint>
#include <memory>

namespace qor {

struct SRawValueCounts
{
  static constexpr uint32_t kValues = 65536;

  // counts[r]: pixels of raw value r, zero outside [first, last]; values and
  // flags: what r converts to, defined over [first, last].
  std::unique_ptr<uint32_t[]> counts;
  std::unique_ptr<float[]> values;
  std::unique_ptr<uint8_t[]> flags;
  uint32_t first = 1;
  uint32_t last = 0;
  // The frame counted, its pixel count and the converted frame the values
  // stand for.
  const uint16_t* raw = nullptr;
  uint32_t pixels = 0;
  const void* converted = nullptr;
  // Counted and converted for the frame block's present frame.
  bool valid = false;
  // No present value is a NaN or a negative zero: values equal by == are
  // the same bits, so the per-pixel passes' ties and strict comparisons give
  // what one comparison per value gives.
  bool plain = false;
  // The frame's flag bytes are still flags[raw[i]] (nothing has marked
  // pixels since the conversion).
  bool flagsStand = false;

  SRawValueCounts();
  ~SRawValueCounts();
  SRawValueCounts(const SRawValueCounts&) = delete;
  SRawValueCounts& operator=(const SRawValueCounts&) = delete;

  // The tables, once; false when memory runs out.
  bool Allocate();
  void Invalidate()
  {
    valid = false;
    flagsStand = false;
  }
  // Counts raw[0, n) (the previous counts cleared first) and sets the range
  // of the present values; not valid until Finish. False, not valid, when
  // the tables cannot be had.
  bool Count(const uint16_t* frame, uint32_t n);
  // After values and flags are filled over [first, last] for the frame
  // counted: records the converted frame they stand for, whether they are
  // plain, and makes the counts valid.
  void Finish(const void* convertedFrame);
  // Whether the counts stand for pixel count n of converted frame `frame`
  // (and are plain).
  bool StandsFor(const void* frame, uint32_t n) const
  {
    return valid && plain && frame != nullptr && frame == converted && n == pixels && n != 0;
  }

private:
  // The four interleaved sets of the one-thread form (zero between calls)
  // and the per-band counts of the pool form, allocated when first used.
  std::unique_ptr<uint32_t[]> m_sets;
  std::unique_ptr<uint32_t[]> m_bandCounts;
  uint32_t m_bands = 0;
};

// 0, 1, ..., 65535: the source of the values' conversion.
const uint16_t* GetRawValueRamp();

} // namespace qor
