#include "qorir/alignment/DetailFusion.h"

#include "core/kernels/convolution/Convolution.h"
#include "core/pixels/ElementType.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace qor::ir {

namespace {

constexpr int kBoxSide = 5;

inline int Truncate(double value)
{
  // The callers' values are bounded well inside the int range.
  return static_cast<int>(value);
}

inline uint8_t ToByte(int value)
{
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// The colour terms of one infrared pixel: its luma and its two chroma
// differences.
struct SColour
{
  int y;
  int cr;
  int cb;
};

inline SColour ColourOf(const uint8_t* p)
{
  const double r = p[0];
  const double g = p[1];
  const double b = p[2];
  return {Truncate(0.299 * r + 0.587 * g + 0.114 * b), Truncate(0.5 * r - 0.41869 * g - 0.08131 * b + 128) - 128,
          Truncate(-0.16874 * r - 0.33126 * g + 0.5 * b + 128) - 128};
}

// R' and B' depend on the limited luma (16 .. 235) and one chroma term
// (-128 .. 127) only: tables of the formula's own values. G' takes the
// luma's partial difference Y - 0.34414 cb from a table of the same
// doubles the formula forms, then subtracts 0.71414 cr as it does.
constexpr int kLumaLow = 16;
constexpr int kLumaHigh = 235;
constexpr int kLumas = kLumaHigh - kLumaLow + 1;
struct STables
{
  uint8_t red[kLumas][256];
  uint8_t blue[kLumas][256];
  double greenPartial[kLumas][256];
  double greenCr[256];
};

const STables& Tables()
{
  static const std::unique_ptr<const STables> tables = [] {
    auto t = std::make_unique<STables>();
    for (int luma = kLumaLow; luma <= kLumaHigh; ++luma)
      for (int c = -128; c < 128; ++c) {
        t->red[luma - kLumaLow][c + 128] = ToByte(Truncate(luma + 1.402 * c));
        t->blue[luma - kLumaLow][c + 128] = ToByte(Truncate(luma + 1.772 * c));
        t->greenPartial[luma - kLumaLow][c + 128] = luma - 0.34414 * c;
      }
    for (int c = -128; c < 128; ++c)
      t->greenCr[c + 128] = 0.71414 * c;
    return t;
  }();
  return *tables;
}

// The rows of one band. The colour terms of an infrared row are computed
// once per row, and once per run of equal pixels (an enlarged infrared
// image repeats each pixel and each row).
void FuseRows(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, const int16_t* mean,
              uint8_t* out, size_t outStride, int width, int begin, int end, const uint8_t* lumaTable)
{
  const STables& tables = Tables();
  std::vector<SColour> colours(static_cast<size_t>(width));
  const uint8_t* previousRow = nullptr;
  const size_t rowBytes = 3 * static_cast<size_t>(width);
  for (int y = begin; y < end; ++y) {
    const uint8_t* irRow = ir + y * irStride;
    if (previousRow == nullptr || std::memcmp(previousRow, irRow, rowBytes) != 0) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = irRow + 3 * x;
        colours[size_t(x)] =
            x > 0 && p[-3] == p[0] && p[-2] == p[1] && p[-1] == p[2] ? colours[size_t(x) - 1] : ColourOf(p);
      }
      previousRow = irRow;
    }
    const uint8_t* greyRow = grey + y * greyStride;
    const int16_t* meanRow = mean == nullptr ? nullptr : mean + static_cast<size_t>(y) * static_cast<size_t>(width);
    uint8_t* o = out + y * outStride;
    for (int x = 0; x < width; ++x) {
      const SColour c = colours[size_t(x)];
      const int d = meanRow == nullptr ? 0 : std::clamp(int{greyRow[x]} - int{meanRow[x]}, -128, 127);
      const int luma = lumaTable[c.y * 256 + d + 128] - kLumaLow;
      o[3 * x] = tables.red[luma][c.cr + 128];
      o[3 * x + 1] = ToByte(Truncate(tables.greenPartial[luma][c.cb + 128] - tables.greenCr[c.cr + 128]));
      o[3 * x + 2] = tables.blue[luma][c.cb + 128];
    }
  }
}

TypedImageView Int16View(std::vector<int16_t>& data, int width, int height)
{
  TypedImageView view;
  view.type = EElementType::Int16;
  view.data = data.data();
  view.width = static_cast<uint64_t>(width);
  view.height = static_cast<uint64_t>(height);
  view.stride = static_cast<uint64_t>(width) * sizeof(int16_t);
  view.byteSize = view.stride * view.height;
  return view;
}

} // namespace

double clampFusionAlpha(double alpha)
{
  return std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, kMaxFusionAlpha);
}

double clampFusionBlend(double blend)
{
  return std::isnan(blend) ? 0.5 : std::clamp(blend, 0.0, 1.0);
}

bool fuseDetail(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, uint8_t* out,
                size_t outStride, int width, int height, double alpha, SDetailFusionBuffers& buffers,
                bool parallelRows)
{
  if (width < 0 || height < 0)
    return false;
  const size_t w = static_cast<size_t>(width);
  if (irStride < 3 * w || outStride < 3 * w || greyStride < w)
    return false;
  if (width == 0 || height == 0)
    return true;
  alpha = clampFusionAlpha(alpha);

  const bool detail = width >= kBoxSide && height >= kBoxSide;
  if (detail) {
    const size_t count = w * static_cast<size_t>(height);
    buffers.grey.resize(count);
    buffers.mean.resize(count);
    for (int y = 0; y < height; ++y)
      std::copy(grey + y * greyStride, grey + y * greyStride + w, buffers.grey.begin() + y * w);
    TypedImageView source = Int16View(buffers.grey, width, height);
    TypedImageView mean = Int16View(buffers.mean, width, height);
    if (!BoxFilter(mean, source, kBoxSide))
      return false;
  }
  // The limited luma of every infrared luma and detail for this gain.
  if (buffers.luma.size() != 256 * 256 || !(buffers.lumaAlpha == alpha)) {
    buffers.luma.resize(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int d = -128; d < 128; ++d)
        buffers.luma[size_t(y * 256 + d + 128)] =
            static_cast<uint8_t>(std::clamp(Truncate(y + d * alpha), kLumaLow, kLumaHigh));
    buffers.lumaAlpha = alpha;
  }
  const int16_t* const mean = detail ? buffers.mean.data() : nullptr;
  const uint8_t* const lumaTable = buffers.luma.data();
  const auto rows = [&](int begin, int end) {
    FuseRows(ir, irStride, grey, greyStride, mean, out, outStride, width, begin, end, lumaTable);
  };
  if (parallelRows)
    tbb::parallel_for(tbb::blocked_range<int>(0, height),
                      [&](const tbb::blocked_range<int>& range) { rows(range.begin(), range.end()); });
  else
    rows(0, height);
  return true;
}

} // namespace qor::ir
