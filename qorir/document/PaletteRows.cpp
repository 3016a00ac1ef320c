#include "qorir/document/PaletteRows.h"

#include "core/pixels/ByteBits.h"
#include "core/pixels/SimdLevel.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qor::ir {

namespace {

using reduce::kSlotClipOverflow;
using reduce::kSlotClipUnderflow;
using reduce::kSlotClipWarning;
using reduce::kSlotSegmentationAbove;
using reduce::kSlotSegmentationBelow;

// A row of colours, each read from entry(x): four bytes a pixel, the fourth
// overwritten by the next pixel; the last pixel of the row takes its three
// bytes only. Entries are read as four bytes: a table needs one readable
// byte past its last colour.
template <class Entry>
void PaintRowFrom(uint8_t* __restrict out, uint32_t cols, Entry entry)
{
  if (cols == 0)
    return;
  for (uint32_t x = 0; x + 1 < cols; ++x) {
    uint32_t colour;
    std::memcpy(&colour, entry(x), 4);
    std::memcpy(out + 3 * x, &colour, 4);
  }
  std::memcpy(out + 3 * (cols - 1), entry(cols - 1), 3);
}

#if defined(__x86_64__)

#define QOR_TARGET_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Where each of the 192 bytes of 64 interleaved pixels comes from: output
// vector k, byte p is byte 64k + p, channel (64k + p) % 3 of pixel
// (64k + p) / 3. Red and green come from one two-vector permute (green's
// pixels offset by 64), blue from a masked one.
struct SInterleave
{
  alignas(64) uint8_t redGreen[3][64];
  alignas(64) uint8_t blue[3][64];
  uint64_t blueMask[3];

  SInterleave()
  {
    for (int k = 0; k < 3; ++k) {
      blueMask[k] = 0;
      for (int p = 0; p < 64; ++p) {
        const int byte = 64 * k + p, channel = byte % 3, pixel = byte / 3;
        redGreen[k][p] = uint8_t(channel == 1 ? 64 + pixel : pixel);
        blue[k][p] = uint8_t(pixel);
        if (channel == 2)
          blueMask[k] |= uint64_t(1) << p;
      }
    }
  }
};

const SInterleave kInterleave;

// The truncated mean of each pair of bytes, (a + b) / 2.
QOR_TARGET_VBMI inline __m512i HalfBytes(__m512i a, __m512i b)
{
  const __m512i halves = _mm512_and_si512(_mm512_srli_epi16(_mm512_xor_si512(a, b), 1), _mm512_set1_epi8(0x7F));
  return _mm512_add_epi8(_mm512_and_si512(a, b), halves);
}

QOR_TARGET_VBMI uint32_t PaintBlocksVbmi(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols,
                                         const std::array<std::array<uint8_t, 256>, 3>& channels,
                                         const std::array<std::array<uint8_t, 3>, 3>& saturation,
                                         const std::array<std::array<uint8_t, 3>, 2>& segmentation,
                                         bool showSaturation)
{
  __m512i table[3][4];
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 4; ++q)
      table[c][q] = _mm512_loadu_si512(channels[std::size_t(c)].data() + 64 * q);
  __m512i redGreen[3], blue[3];
  for (int k = 0; k < 3; ++k) {
    redGreen[k] = _mm512_loadu_si512(kInterleave.redGreen[k]);
    blue[k] = _mm512_loadu_si512(kInterleave.blue[k]);
  }
  // The saturation colour a pixel takes: overflow over underflow over
  // warning; below over above for the segmentation.
  __m512i overflow[3], underflow[3], warning[3], below[3], above[3];
  for (std::size_t c = 0; c < 3; ++c) {
    overflow[c] = _mm512_set1_epi8(char(saturation[0][c]));
    underflow[c] = _mm512_set1_epi8(char(saturation[1][c]));
    warning[c] = _mm512_set1_epi8(char(saturation[2][c]));
    below[c] = _mm512_set1_epi8(char(segmentation[0][c]));
    above[c] = _mm512_set1_epi8(char(segmentation[1][c]));
  }
  const __m512i saturationBits = _mm512_set1_epi8(showSaturation ? 0x07 : 0x00);
  const __m512i overflowBit = _mm512_set1_epi8(0x04), underflowBit = _mm512_set1_epi8(0x02);
  const __m512i segmentationBits = _mm512_set1_epi8(0x18), belowBit = _mm512_set1_epi8(0x10);
  uint32_t x = 0;
  for (; x + 64 <= cols; x += 64) {
    const __m512i index = _mm512_loadu_si512(indexes + x);
    const __mmask64 upper = _mm512_movepi8_mask(index);
    __mmask64 saturated = 0, overflowed = 0, underflowed = 0, segmented = 0, belowRange = 0;
    if (flags != nullptr) {
      const __m512i f = _mm512_loadu_si512(flags + x);
      saturated = _mm512_test_epi8_mask(f, saturationBits);
      overflowed = _mm512_test_epi8_mask(f, overflowBit);
      underflowed = _mm512_test_epi8_mask(f, underflowBit);
      segmented = _mm512_test_epi8_mask(f, segmentationBits);
      belowRange = _mm512_test_epi8_mask(f, belowBit);
    }
    __m512i channel[3];
    for (int c = 0; c < 3; ++c) {
      // Entries 0-127 and 128-255 by the index's low seven bits, chosen
      // by its top bit.
      __m512i v = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(table[c][0], index, table[c][1]),
                                         _mm512_permutex2var_epi8(table[c][2], index, table[c][3]));
      if (saturated != 0) {
        __m512i colour = _mm512_mask_mov_epi8(warning[c], underflowed, underflow[c]);
        colour = _mm512_mask_mov_epi8(colour, overflowed, overflow[c]);
        v = _mm512_mask_mov_epi8(v, saturated, HalfBytes(v, colour));
      }
      if (segmented != 0) {
        const __m512i colour = _mm512_mask_mov_epi8(above[c], belowRange, below[c]);
        v = _mm512_mask_mov_epi8(v, segmented, HalfBytes(v, colour));
      }
      channel[c] = v;
    }
    uint8_t* o = out + 3 * uint64_t(x);
    for (int k = 0; k < 3; ++k) {
      __m512i bytes = _mm512_permutex2var_epi8(channel[0], redGreen[k], channel[1]);
      bytes = _mm512_mask_permutexvar_epi8(bytes, kInterleave.blueMask[k], blue[k], channel[2]);
      _mm512_storeu_si512(o + 64 * k, bytes);
    }
  }
  return x;
}

#endif

} // namespace

void CPaletteRows::Prepare(const reduce::SRenderColors& colors, bool showSaturation)
{
  if (m_prepared && showSaturation == m_showSaturation &&
      std::memcmp(&colors, &m_colors, sizeof(reduce::SRenderColors)) == 0)
    return;
  m_prepared = true;
  m_colors = colors;
  m_showSaturation = showSaturation;
  const auto& slots = colors.slots;
  // A pixel's colour depends on its index and on which of twelve flag
  // outcomes (saturation none/overflow/underflow/warning, segmentation
  // none/below/above) it has.
  const reduce::SRgb saturationColor[4] = {{}, slots[kSlotClipOverflow], slots[kSlotClipUnderflow],
                                           slots[kSlotClipWarning]};
  const reduce::SRgb segmentationColor[3] = {{}, slots[kSlotSegmentationBelow], slots[kSlotSegmentationAbove]};
  for (unsigned f = 0; f < 32; ++f) {
    const unsigned sat = !showSaturation ? 0 : (f & 0x04) ? 1 : (f & 0x02) ? 2 : (f & 0x01) ? 3 : 0;
    const unsigned seg = (f & 0x10) ? 1 : (f & 0x08) ? 2 : 0;
    m_outcomeOf[f] = uint8_t(sat * 3 + seg);
  }
  for (unsigned k = 0; k < kOutcomes; ++k) {
    uint8_t* pal = m_palettes.data() + k * kStride;
    std::memcpy(pal, colors.table.data(), 768);
    pal[768] = 0;
    for (unsigned i = 0; i < 256; ++i) {
      if (k / 3 != 0)
        BlendInto(pal + 3 * i, saturationColor[k / 3]);
      if (k % 3 != 0)
        BlendInto(pal + 3 * i, segmentationColor[k % 3]);
    }
  }
  for (std::size_t i = 0; i < 256; ++i) {
    m_channels[0][i] = colors.table[i].r;
    m_channels[1][i] = colors.table[i].g;
    m_channels[2][i] = colors.table[i].b;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const reduce::SRgb& s = saturationColor[k + 1];
    m_saturation[k] = {s.r, s.g, s.b};
  }
  for (std::size_t k = 0; k < 2; ++k) {
    const reduce::SRgb& s = segmentationColor[k + 1];
    m_segmentation[k] = {s.r, s.g, s.b};
  }
}

void CPaletteRows::PaintEach(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const
{
  const uint8_t* plain = m_palettes.data();
  // A row whose flags show nothing takes the plain palette.
  if (flags == nullptr || (BitsOfBytes(flags, cols) & ShownFlags()) == 0) {
    PaintRowFrom(out, cols, [&](uint32_t x) { return plain + 3 * uint32_t(indexes[x]); });
    return;
  }
  PaintRowFrom(out, cols, [&](uint32_t x) {
    return plain + m_outcomeOf[flags[x] & 0x1F] * kStride + 3 * uint32_t(indexes[x]);
  });
}

uint32_t CPaletteRows::PaintPacked(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const
{
#if defined(__x86_64__)
  if (simd::PermutesBytes())
    return PaintBlocksVbmi(indexes, flags, out, cols, m_channels, m_saturation, m_segmentation, m_showSaturation);
#endif
  (void)indexes;
  (void)flags;
  (void)out;
  (void)cols;
  return 0;
}

bool CPaletteRows::PacksRows()
{
#if defined(__x86_64__)
  return simd::PermutesBytes();
#else
  return false;
#endif
}

void CPaletteRows::Paint(const uint8_t* indexes, const uint8_t* flags, uint8_t* out, uint32_t cols) const
{
  uint32_t done = 0;
  if (cols >= 64 && PacksRows())
    done = PaintPacked(indexes, flags, out, cols);
  if (done < cols)
    PaintEach(indexes + done, flags != nullptr ? flags + done : nullptr, out + 3 * uint64_t(done), cols - done);
}

} // namespace qor::ir
