#pragma once

// The detail fusion of a visible grey image into an infrared RGB image of
// the same size: the visible image's local detail (its value minus its
// 5 x 5 box mean, clamped to -128 .. 127) times a gain is added to the
// infrared brightness, while the infrared colour (its chroma) stays.
//
// Per pixel, in double precision, every int() truncating toward zero, with
// the infrared bytes r, g, b and the detail d:
//   y  = int(0.299 r + 0.587 g + 0.114 b)
//   Y  = clamp(int(y + d x alpha), 16, 235)
//   cr = int(0.5 r - 0.41869 g - 0.08131 b + 128) - 128
//   cb = int(-0.16874 r - 0.33126 g + 0.5 b + 128) - 128
//   R' = int(Y + 1.402 cr), G' = int(Y - 0.34414 cb - 0.71414 cr),
//   B' = int(Y + 1.772 cb), each clamped to 0 .. 255.
// The box mean is BoxFilter's (core/kernels/convolution). Images narrower
// or lower than the box have no detail (d = 0).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor::ir {

// The gain and the blend weight as the fusion uses them: the gain clamped
// to 0 .. kMaxFusionAlpha and a NaN gain taken as 0; the blend weight
// clamped to 0 .. 1 and a NaN weight taken as 0.5.
inline constexpr double kMaxFusionAlpha = 10.0;
double clampFusionAlpha(double alpha);
double clampFusionBlend(double blend);

// Working rows of the detail fusion, kept between calls.
struct SDetailFusionBuffers
{
  std::vector<int16_t> grey;
  std::vector<int16_t> mean;
};

// ir and out: rows of width RGB byte triples; grey: rows of width bytes;
// strides in bytes. Rows run in parallel on the oneTBB pool (the box mean
// always does). False, nothing written, for a negative size or a stride too
// small for a row.
bool fuseDetail(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, uint8_t* out,
                size_t outStride, int width, int height, double alpha, SDetailFusionBuffers& buffers,
                bool parallelRows = true);

} // namespace qor::ir
