#include "core/decode/BayerDemosaic.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <type_traits>
#include <utility>

// Vectors pass by value only between forced-inline helpers.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using simd::TVec;

enum EColour : uint8_t
{
  kRed = 0,
  kGreen = 1,
  kBlue = 2,
};

// The colour of a sample by the parity of its row and column.
struct SMosaic
{
  uint8_t colour[2][2];

  uint8_t At(uint32_t y, uint32_t x) const { return colour[y & 1][x & 1]; }
  // The row holds red (and green) samples.
  bool IsRedRow(uint32_t y) const { return At(y, 0) == kRed || At(y, 1) == kRed; }
  // The parity of the row's green columns.
  uint32_t GreenColumn(uint32_t y) const { return At(y, 0) == kGreen ? 0 : 1; }
};

SMosaic MosaicOf(EBayerLayout layout)
{
  switch (layout) {
  case EBayerLayout::RGGB:
    return {{{kRed, kGreen}, {kGreen, kBlue}}};
  case EBayerLayout::BGGR:
    return {{{kBlue, kGreen}, {kGreen, kRed}}};
  case EBayerLayout::GBRG:
    return {{{kGreen, kBlue}, {kRed, kGreen}}};
  case EBayerLayout::GRBG:
    break;
  }
  return {{{kGreen, kRed}, {kBlue, kGreen}}};
}

template <class T>
QOR_SIMD_INLINE uint32_t SampleAt(const uint8_t* mosaic, uint64_t index)
{
  return simd::LoadElement<T>(mosaic, index);
}

// The truncated mean of n samples summing to sum.
QOR_SIMD_INLINE uint32_t Mean(uint32_t sum, uint32_t n)
{
  switch (n) {
  case 1:
    return sum;
  case 2:
    return sum >> 1;
  case 4:
    return sum >> 2;
  case 0:
    return 0;
  default:
    return sum / n;
  }
}

// The rows around an output row; up or down is null at the top or bottom of
// the image.
struct SRows
{
  const uint8_t* up;
  const uint8_t* mid;
  const uint8_t* down;
};

// One pixel from the samples of its 3 x 3 window that lie in the image: a
// pixel keeps its own colour; at a green site the other two colours come
// from the row and the column neighbours, at a red or blue site green from
// the four direct neighbours and the opposite colour from the diagonal
// ones. Inside the image every window is whole and the means are shifts.
template <class T>
QOR_SIMD_INLINE void Pixel(T* out, const SRows& r, uint32_t x, uint32_t width, bool redRow, bool green)
{
  const auto s = [](const uint8_t* row, uint32_t i) { return SampleAt<T>(row, i); };
  const bool left = x > 0;
  const bool right = x + 1 < width;
  uint32_t horizontal = 0, vertical = 0, diagonal = 0;
  uint32_t nh = 0, nv = 0, nd = 0;
  for (const uint8_t* row : {r.up, r.down}) {
    if (row == nullptr)
      continue;
    vertical += s(row, x);
    ++nv;
    if (left) {
      diagonal += s(row, x - 1);
      ++nd;
    }
    if (right) {
      diagonal += s(row, x + 1);
      ++nd;
    }
  }
  if (left) {
    horizontal += s(r.mid, x - 1);
    ++nh;
  }
  if (right) {
    horizontal += s(r.mid, x + 1);
    ++nh;
  }
  const uint32_t self = s(r.mid, x);
  uint32_t red, blue, g;
  if (green) {
    g = self;
    red = redRow ? Mean(horizontal, nh) : Mean(vertical, nv);
    blue = redRow ? Mean(vertical, nv) : Mean(horizontal, nh);
  } else {
    g = Mean(horizontal + vertical, nh + nv);
    red = redRow ? self : Mean(diagonal, nd);
    blue = redRow ? Mean(diagonal, nd) : self;
  }
  T* p = out + 3 * uint64_t{x};
  p[0] = static_cast<T>(red);
  p[1] = static_cast<T>(g);
  p[2] = static_cast<T>(blue);
}

// The packed interior works in lanes of the sample width: the means of two
// and four samples are formed without widening,
//   floor((a + b) / 2) = (a & b) + ((a ^ b) >> 1),
//   floor((a + b + c + d) / 4) = floor((h1 + h2) / 2) + (l1 & l2 & (h1 ^ h2) & 1)
// with h1, h2 the floored means of the pairs and l1, l2 their low bits
// (a ^ b and c ^ d), which is exact for every input.
template <class V>
QOR_SIMD_INLINE V Mean2(V a, V b)
{
  return (a & b) + ((a ^ b) >> 1);
}

template <class V>
QOR_SIMD_INLINE V Mean4(V a, V b, V c, V d)
{
  const V h1 = Mean2(a, b);
  const V h2 = Mean2(c, d);
  return Mean2(h1, h2) + ((a ^ b) & (c ^ d) & (h1 ^ h2) & 1);
}

template <class V>
QOR_SIMD_INLINE V Select(V mask, V a, V b)
{
  return (a & mask) | (b & ~mask);
}

template <class T, size_t N, size_t... I>
QOR_SIMD_INLINE TVec<T, 2 * N> Concat(TVec<T, N> a, TVec<T, N> b, std::index_sequence<I...>)
{
  return __builtin_shufflevector(a, b, I...);
}

// Lane k of part P of the interleaved output: pixel q / 3, channel q % 3 of
// the concatenation (red, green, blue, blue).
template <size_t N>
constexpr int InterleavedLane(size_t q)
{
  return static_cast<int>((q % 3) * N + q / 3);
}

template <class T, size_t N, size_t P, size_t... I>
QOR_SIMD_INLINE void StorePart(T* out, TVec<T, 2 * N> rg, TVec<T, 2 * N> bb, std::index_sequence<I...>)
{
  simd::Store<T, N>(out + P * N, __builtin_shufflevector(rg, bb, InterleavedLane<N>(P * N + I)...));
}

// N pixels of planar red, green and blue (16 bytes each) as 3N interleaved
// values, by byte shuffles.
template <class T, size_t N>
QOR_SIMD_INLINE void StoreRgbShuffled(T* out, TVec<T, N> r, TVec<T, N> g, TVec<T, N> b)
{
  const TVec<T, 2 * N> rg = Concat<T, N>(r, g, std::make_index_sequence<2 * N>{});
  const TVec<T, 2 * N> bb = Concat<T, N>(b, b, std::make_index_sequence<2 * N>{});
  StorePart<T, N, 0>(out, rg, bb, std::make_index_sequence<N>{});
  StorePart<T, N, 1>(out, rg, bb, std::make_index_sequence<N>{});
  StorePart<T, N, 2>(out, rg, bb, std::make_index_sequence<N>{});
}

template <class T, size_t N, size_t... I>
QOR_SIMD_INLINE TVec<T, N / 2> Half(TVec<T, N> v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, I...);
}

// The same for a full vector of either width. Baseline x86-64 has no byte
// shuffle, so there the lanes go out one by one.
template <class Isa, class T, size_t N>
QOR_SIMD_INLINE void StoreRgb(T* out, TVec<T, N> r, TVec<T, N> g, TVec<T, N> b)
{
  if constexpr (std::is_same_v<Isa, simd::SIsaAvx2>) {
    constexpr size_t H = N / 2;
    const auto low = std::make_index_sequence<H>{};
    const auto high = []<size_t... I>(std::index_sequence<I...>)
    {
      return std::index_sequence<H + I...>{};
    }
    (low);
    StoreRgbShuffled<T, H>(out, Half<T, N>(r, low), Half<T, N>(g, low), Half<T, N>(b, low));
    StoreRgbShuffled<T, H>(out + 3 * H, Half<T, N>(r, high), Half<T, N>(g, high), Half<T, N>(b, high));
  } else {
    for (size_t j = 0; j < N; ++j) {
      out[3 * j] = r[j];
      out[3 * j + 1] = g[j];
      out[3 * j + 2] = b[j];
    }
  }
}

// N interior pixels from column x on; x must be odd.
template <class Isa, class T, size_t N>
QOR_SIMD_INLINE void InteriorStep(T* out, const SRows& r, uint32_t x, bool redRow, TVec<T, N> green)
{
  using V = TVec<T, N>;
  const auto at = [](const uint8_t* row, uint32_t i) { return simd::Load<T, N>(row + sizeof(T) * i); };
  const V n = at(r.up, x);
  const V s = at(r.down, x);
  const V w = at(r.mid, x - 1);
  const V e = at(r.mid, x + 1);
  const V self = at(r.mid, x);
  const V horizontal = Mean2(w, e);
  const V vertical = Mean2(n, s);
  const V cross = Mean2(vertical, horizontal) + ((n ^ s) & (w ^ e) & (vertical ^ horizontal) & 1);
  const V diagonal = Mean4(at(r.up, x - 1), at(r.up, x + 1), at(r.down, x - 1), at(r.down, x + 1));
  const V g = Select(green, self, cross);
  const V red = redRow ? Select(green, horizontal, self) : Select(green, vertical, diagonal);
  const V blue = redRow ? Select(green, vertical, diagonal) : Select(green, horizontal, self);
  StoreRgb<Isa, T, N>(out + 3 * uint64_t{x}, red, g, blue);
}

// Interior pixels of a row from column 1 on, N at a time; the last step
// overlaps the one before rather than leave a remainder (steps start at odd
// columns, so at most one pixel is left). Answers the first column not done.
template <class Isa, class T>
QOR_SIMD_INLINE uint32_t InteriorRun(T* out, const SRows& r, uint32_t width, bool redRow, uint32_t greenColumn)
{
  constexpr size_t N = Isa::kBytes / sizeof(T);
  if (width < N + 3)
    return 1;
  // Steps start at odd columns: lane j is a column of parity (1 + j) & 1.
  TVec<T, N> green{};
  for (size_t j = 0; j < N; ++j)
    green[j] = ((1 + j) & 1) == greenColumn ? T(~T(0)) : T(0);
  const uint32_t last = (width - 1 - N) | 1u;
  const uint32_t lastStart = last + N < width ? last : last - 2;
  for (uint32_t x = 1; x < lastStart; x += N)
    InteriorStep<Isa, T, N>(out, r, x, redRow, green);
  InteriorStep<Isa, T, N>(out, r, lastStart, redRow, green);
  return lastStart + N;
}

// Isa void: the element loop alone.
template <class Isa, class T>
QOR_SIMD_INLINE void DemosaicRows(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                                  uint32_t rowBegin, uint32_t rowEnd)
{
  const uint64_t rowBytes = uint64_t{width} * sizeof(T);
  for (uint32_t y = rowBegin; y < rowEnd; ++y) {
    T* out = rgb + 3 * uint64_t{y} * width;
    const SRows rows{y > 0 ? mosaic + (y - 1) * rowBytes : nullptr, mosaic + y * rowBytes,
                     y + 1 < height ? mosaic + (y + 1) * rowBytes : nullptr};
    const bool redRow = m.IsRedRow(y);
    const uint32_t greenColumn = m.GreenColumn(y);
    uint32_t x = 0;
    if constexpr (!std::is_void_v<Isa>) {
      if (rows.up != nullptr && rows.down != nullptr) {
        Pixel<T>(out, rows, 0, width, redRow, greenColumn == 0);
        x = InteriorRun<Isa, T>(out, rows, width, redRow, greenColumn);
      }
    }
    for (; x < width; ++x)
      Pixel<T>(out, rows, x, width, redRow, (x & 1) == greenColumn);
  }
}

template <class T>
QOR_FLATTEN void DemosaicScalar(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                                uint32_t r0, uint32_t r1)
{
  DemosaicRows<void, T>(rgb, mosaic, width, height, m, r0, r1);
}

template <class T>
QOR_FLATTEN void DemosaicSse2(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                              uint32_t r0, uint32_t r1)
{
  DemosaicRows<simd::SIsaSse2, T>(rgb, mosaic, width, height, m, r0, r1);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void DemosaicAvx2(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height,
                                              const SMosaic& m, uint32_t r0, uint32_t r1)
{
  DemosaicRows<simd::SIsaAvx2, T>(rgb, mosaic, width, height, m, r0, r1);
}

template <class T>
void Demosaic(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout, uint32_t rowBegin,
              uint32_t rowEnd)
{
  rowEnd = std::min(rowEnd, height);
  if (width < 2 || height < 2 || rowBegin >= rowEnd)
    return;
  const SMosaic m = MosaicOf(layout);
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    DemosaicAvx2<T>(rgb, mosaic, width, height, m, rowBegin, rowEnd);
    break;
  case simd::ELevel::Sse2:
    DemosaicSse2<T>(rgb, mosaic, width, height, m, rowBegin, rowEnd);
    break;
  case simd::ELevel::None:
    DemosaicScalar<T>(rgb, mosaic, width, height, m, rowBegin, rowEnd);
    break;
  }
}

template <class T>
void DemosaicBlocks(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout)
{
  const SMosaic m = MosaicOf(layout);
  const bool greenFirst = m.At(0, 0) == kGreen;
  for (uint32_t by = 0; by + 1 < height; by += 2) {
    for (uint32_t bx = 0; bx + 1 < width; bx += 2) {
      uint32_t sample[2][2];
      uint32_t colour[3] = {};
      for (uint32_t dy = 0; dy < 2; ++dy)
        for (uint32_t dx = 0; dx < 2; ++dx) {
          sample[dy][dx] = SampleAt<T>(mosaic, uint64_t{by + dy} * width + bx + dx);
          colour[m.At(dy, dx)] = sample[dy][dx];
        }
      // The two greens lie on one diagonal.
      const uint32_t meanGreen = greenFirst ? (sample[0][0] + sample[1][1]) >> 1 : (sample[0][1] + sample[1][0]) >> 1;
      for (uint32_t dy = 0; dy < 2; ++dy)
        for (uint32_t dx = 0; dx < 2; ++dx) {
          const bool ownGreen = !greenFirst && m.At(dy, dx) == kGreen;
          T* p = rgb + 3 * (uint64_t{by + dy} * width + bx + dx);
          p[0] = static_cast<T>(colour[kRed]);
          p[1] = static_cast<T>(ownGreen ? sample[dy][dx] : meanGreen);
          p[2] = static_cast<T>(colour[kBlue]);
        }
    }
  }
}

// A preview value: 0 when not above 0, 255 from 255 on, else truncated.
uint8_t Stretch(uint32_t value, uint16_t minimum, double scale)
{
  const double v = (static_cast<double>(value) - minimum) * scale;
  if (!(v > 0.0))
    return 0;
  if (v >= 255.0)
    return 255;
  return static_cast<uint8_t>(v);
}

} // namespace

void DemosaicBilinear8(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout,
                       uint32_t rowBegin, uint32_t rowEnd)
{
  Demosaic<uint8_t>(rgb, mosaic, width, height, layout, rowBegin, rowEnd);
}

void DemosaicBilinear16(uint16_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout,
                        uint32_t rowBegin, uint32_t rowEnd)
{
  Demosaic<uint16_t>(rgb, mosaic, width, height, layout, rowBegin, rowEnd);
}

void DemosaicBlocks8(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout)
{
  DemosaicBlocks<uint8_t>(rgb, mosaic, width, height, layout);
}

void DemosaicBlocks16(uint16_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout)
{
  DemosaicBlocks<uint16_t>(rgb, mosaic, width, height, layout);
}

void StretchBayerPreview(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, uint16_t minimum,
                         uint16_t maximum, uint32_t blockRowBegin, uint32_t blockRowEnd)
{
  blockRowEnd = std::min(blockRowEnd, height / 2);
  const double scale = maximum > minimum ? 255.0 / (maximum - minimum) : 0.0;
  for (uint32_t by = blockRowBegin; by < blockRowEnd; ++by) {
    const uint64_t top = uint64_t{2 * by} * width;
    const uint64_t bottom = top + width;
    uint8_t* upper = rgb + 3 * top;
    uint8_t* lower = rgb + 3 * bottom;
    for (uint32_t bx = 0; bx + 1 < width; bx += 2) {
      const uint32_t green = (SampleAt<uint16_t>(mosaic, top + bx) + SampleAt<uint16_t>(mosaic, bottom + bx + 1)) >> 1;
      const uint8_t pixel[3] = {Stretch(SampleAt<uint16_t>(mosaic, top + bx + 1), minimum, scale),
                                Stretch(green, minimum, scale),
                                Stretch(SampleAt<uint16_t>(mosaic, bottom + bx), minimum, scale)};
      for (uint8_t* p : {upper + 3 * bx, upper + 3 * (bx + 1), lower + 3 * bx, lower + 3 * (bx + 1)})
        std::copy_n(pixel, 3, p);
    }
  }
}

} // namespace qor::reduce
