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

// Samples and their sums: 8-bit samples sum in 16 bits, 16-bit ones in 32.
template <class T>
using TWide = std::conditional_t<sizeof(T) == 1, uint16_t, uint32_t>;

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

// Any pixel, with the window clipped to the image.
template <class T>
void BorderPixel(T* out, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m, uint32_t y,
                 uint32_t x)
{
  uint32_t sum[3] = {};
  uint32_t n[3] = {};
  const uint32_t y0 = y == 0 ? 0 : y - 1;
  const uint32_t y1 = std::min(y + 1, height - 1);
  const uint32_t x0 = x == 0 ? 0 : x - 1;
  const uint32_t x1 = std::min(x + 1, width - 1);
  for (uint32_t yy = y0; yy <= y1; ++yy) {
    for (uint32_t xx = x0; xx <= x1; ++xx) {
      const uint8_t c = m.At(yy, xx);
      sum[c] += SampleAt<T>(mosaic, uint64_t{yy} * width + xx);
      ++n[c];
    }
  }
  const uint8_t own = m.At(y, x);
  for (uint8_t c = 0; c < 3; ++c)
    out[3 * uint64_t{x} + c] =
        static_cast<T>(c == own ? SampleAt<T>(mosaic, uint64_t{y} * width + x) : Mean(sum[c], n[c]));
}

// The three neighbouring rows of an interior row.
struct SRows
{
  const uint8_t* up;
  const uint8_t* mid;
  const uint8_t* down;
};

// An interior pixel (all eight neighbours inside the image).
template <class T>
QOR_SIMD_INLINE void InteriorPixel(T* out, const SRows& r, uint32_t x, bool redRow, bool green)
{
  const auto s = [](const uint8_t* row, uint32_t i) { return SampleAt<T>(row, i); };
  const uint32_t self = s(r.mid, x);
  const uint32_t horizontal = (s(r.mid, x - 1) + s(r.mid, x + 1)) >> 1;
  const uint32_t vertical = (s(r.up, x) + s(r.down, x)) >> 1;
  const uint32_t cross = (s(r.up, x) + s(r.down, x) + s(r.mid, x - 1) + s(r.mid, x + 1)) >> 2;
  const uint32_t diagonal = (s(r.up, x - 1) + s(r.up, x + 1) + s(r.down, x - 1) + s(r.down, x + 1)) >> 2;
  uint32_t red, blue;
  if (green) {
    red = redRow ? horizontal : vertical;
    blue = redRow ? vertical : horizontal;
  } else {
    red = redRow ? self : diagonal;
    blue = redRow ? diagonal : self;
  }
  T* p = out + 3 * uint64_t{x};
  p[0] = static_cast<T>(red);
  p[1] = static_cast<T>(green ? self : cross);
  p[2] = static_cast<T>(blue);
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

// N pixels of planar red, green and blue as 3N interleaved values.
template <class T, size_t N>
QOR_SIMD_INLINE void StoreRgb(T* out, TVec<T, N> r, TVec<T, N> g, TVec<T, N> b)
{
  const TVec<T, 2 * N> rg = Concat<T, N>(r, g, std::make_index_sequence<2 * N>{});
  const TVec<T, 2 * N> bb = Concat<T, N>(b, b, std::make_index_sequence<2 * N>{});
  StorePart<T, N, 0>(out, rg, bb, std::make_index_sequence<N>{});
  StorePart<T, N, 1>(out, rg, bb, std::make_index_sequence<N>{});
  StorePart<T, N, 2>(out, rg, bb, std::make_index_sequence<N>{});
}

template <class T, size_t N>
QOR_SIMD_INLINE TVec<TWide<T>, N> LoadWide(const uint8_t* row, uint32_t x)
{
  return __builtin_convertvector(simd::Load<T, N>(row + sizeof(T) * x), TVec<TWide<T>, N>);
}

template <class V>
QOR_SIMD_INLINE V Select(V mask, V a, V b)
{
  return (a & mask) | (b & ~mask);
}

// Interior pixels from column 1 on, N at a time; answers the first column
// left for the element loop.
template <class T, size_t N>
QOR_SIMD_INLINE uint32_t InteriorRun(T* out, const SRows& r, uint32_t width, bool redRow, uint32_t greenColumn)
{
  using W = TWide<T>;
  using V = TVec<W, N>;
  // Runs start at odd columns and step by an even count: lane j is a
  // column of parity (1 + j) & 1.
  V green{};
  for (size_t j = 0; j < N; ++j)
    green[j] = ((1 + j) & 1) == greenColumn ? W(~W(0)) : W(0);
  uint32_t x = 1;
  for (; x + N < width; x += N) {
    const V n = LoadWide<T, N>(r.up, x);
    const V s = LoadWide<T, N>(r.down, x);
    const V w = LoadWide<T, N>(r.mid, x - 1);
    const V e = LoadWide<T, N>(r.mid, x + 1);
    const V self = LoadWide<T, N>(r.mid, x);
    const V horizontal = (w + e) >> 1;
    const V vertical = (n + s) >> 1;
    const V cross = (n + s + w + e) >> 2;
    const V diagonal = (LoadWide<T, N>(r.up, x - 1) + LoadWide<T, N>(r.up, x + 1) + LoadWide<T, N>(r.down, x - 1) +
                        LoadWide<T, N>(r.down, x + 1)) >>
                       2;
    const V g = Select(green, self, cross);
    const V red = redRow ? Select(green, horizontal, self) : Select(green, vertical, diagonal);
    const V blue = redRow ? Select(green, vertical, diagonal) : Select(green, horizontal, self);
    using VT = TVec<T, N>;
    StoreRgb<T, N>(out + 3 * uint64_t{x}, __builtin_convertvector(red, VT), __builtin_convertvector(g, VT),
                   __builtin_convertvector(blue, VT));
  }
  return x;
}

template <class T, size_t N>
QOR_SIMD_INLINE void DemosaicRows(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                                  uint32_t rowBegin, uint32_t rowEnd)
{
  const uint64_t rowBytes = uint64_t{width} * sizeof(T);
  for (uint32_t y = rowBegin; y < rowEnd; ++y) {
    T* out = rgb + 3 * uint64_t{y} * width;
    if (y == 0 || y + 1 == height) {
      for (uint32_t x = 0; x < width; ++x)
        BorderPixel<T>(out, mosaic, width, height, m, y, x);
      continue;
    }
    const SRows rows{mosaic + (y - 1) * rowBytes, mosaic + y * rowBytes, mosaic + (y + 1) * rowBytes};
    const bool redRow = m.IsRedRow(y);
    const uint32_t greenColumn = m.GreenColumn(y);
    BorderPixel<T>(out, mosaic, width, height, m, y, 0);
    uint32_t x = 1;
    if constexpr (N > 1)
      x = InteriorRun<T, N>(out, rows, width, redRow, greenColumn);
    for (; x + 1 < width; ++x)
      InteriorPixel<T>(out, rows, x, redRow, (x & 1) == greenColumn);
    BorderPixel<T>(out, mosaic, width, height, m, y, width - 1);
  }
}

// Lanes of uint16 (8-bit samples) or uint32 (16-bit samples) per vector.
template <class T, class Isa>
inline constexpr size_t kDemosaicLanes = Isa::kBytes / sizeof(TWide<T>);

template <class T>
QOR_FLATTEN void DemosaicScalar(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                                uint32_t r0, uint32_t r1)
{
  DemosaicRows<T, 1>(rgb, mosaic, width, height, m, r0, r1);
}

template <class T>
QOR_FLATTEN void DemosaicSse2(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, const SMosaic& m,
                              uint32_t r0, uint32_t r1)
{
  DemosaicRows<T, kDemosaicLanes<T, simd::SIsaSse2>>(rgb, mosaic, width, height, m, r0, r1);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void DemosaicAvx2(T* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height,
                                              const SMosaic& m, uint32_t r0, uint32_t r1)
{
  DemosaicRows<T, kDemosaicLanes<T, simd::SIsaAvx2>>(rgb, mosaic, width, height, m, r0, r1);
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
