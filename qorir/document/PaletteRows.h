#pragma once

// The compositor's palette rows: a row of palette indexes painted as RGB24,
// each pixel's colour blended with the saturation colour and then the
// segmentation colour its flag byte shows (each blend the truncated mean of
// the two colours, channel by channel).
//
// Two forms give the same bytes. The pixel form looks each pixel up in the
// palette of its flag outcome (twelve palettes, made once per change of the
// colours). Where the processor permutes bytes across 64-byte vectors
// (AVX-512 VBMI), the packed form takes 64 pixels at a time: their indexes
// looked up in the palette's three channels, the blends made with vector
// arithmetic under the masks of their flag bits, the three channels
// interleaved into 192 bytes. A camera frame's rows with flags cost the
// pixel form two dependent look-ups a pixel; the packed form about twenty
// vector operations for 64 pixels.

#include "core/palette/Palette.h"

#include <array>
#include <cstdint>

namespace qor::ir {

// A flag colour blended into a pixel of three bytes: the truncated mean of
// the two, channel by channel.
inline void BlendInto(uint8_t* px, const reduce::SRgb& c)
{
  px[0] = uint8_t((unsigned(px[0]) + c.r) / 2);
  px[1] = uint8_t((unsigned(px[1]) + c.g) / 2);
  px[2] = uint8_t((unsigned(px[2]) + c.b) / 2);
}

class CPaletteRows
{
public:
  // The palette (256 colours) and the special colours of `colors`; with
  // showSaturation false the saturation flags change no pixel. Makes its
  // tables again only when something changed.
  void Prepare(const reduce::SRenderColors& colors, bool showSaturation);

  // Paints `cols` pixels into out (3 x cols bytes, nothing past them) from
  // their indexes and flag bytes (null: no flags), in the packed form where
  // it runs (PacksRows) and the pixel form for the rest.
  void Paint(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const;

  // The two forms on their own, for tests and benchmarks. PaintPacked paints
  // the row's whole blocks of 64 pixels and returns how many it painted (0
  // where the form cannot run now, simd::PermutesBytes).
  void PaintEach(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const;
  uint32_t PaintPacked(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const;

  // Whether the packed form runs now (simd::PermutesBytes).
  static bool PacksRows();

  // The flag bits that change a pixel's colour.
  uint8_t ShownFlags() const { return m_showSaturation ? 0x1F : 0x18; }

private:
  static constexpr unsigned kOutcomes = 12;
  // 256 colours of three bytes and one byte more, so that every entry reads
  // as four bytes.
  static constexpr unsigned kStride = 769;

  bool m_prepared = false;
  reduce::SRenderColors m_colors{};
  bool m_showSaturation = true;
  std::array<uint8_t, 32> m_outcomeOf{};
  std::array<uint8_t, kOutcomes * kStride> m_palettes{};
  // The palette's channels, 256 bytes each, for the packed form.
  alignas(64) std::array<std::array<uint8_t, 256>, 3> m_channels{};
  // [overflow, underflow, warning] and [below, above], by channel.
  std::array<std::array<uint8_t, 3>, 3> m_saturation{};
  std::array<std::array<uint8_t, 3>, 2> m_segmentation{};
};

} // namespace qor::ir
