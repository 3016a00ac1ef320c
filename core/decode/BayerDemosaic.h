#pragma once

// Colour images from the raw frames of colour sensors: one sample per
// pixel behind a 2 x 2 colour filter mosaic, named by the colours of its
// top-left block read row by row (GRBG: green, red over blue, green).
// Output pixels are red, green, blue, rows packed. Samples of 16 bits are
// stored least significant byte first; neither side needs alignment beyond
// its element. Packed paths (chosen at run time, core/pixels/SimdLevel.h)
// give exactly the results of the element loops.

#include <cstdint>

namespace qor::reduce {

enum class EBayerLayout
{
  GRBG,
  RGGB,
  BGGR,
  GBRG,
};

// Bilinear demosaic, integer arithmetic only: a pixel keeps its own colour;
// a missing colour is the mean of the samples of that colour in the 3 x 3
// window around the pixel, counting only positions inside the image,
// truncated (a sum of two shifted right by 1, of four by 2, of three
// divided by 3, a single sample unchanged). Writes output rows [rowBegin,
// rowEnd) (clipped to the height) and reads the mosaic rows around them, so
// bands of rows can be demosaiced apart. Width and height at least 2.
void DemosaicBilinear8(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout,
                       uint32_t rowBegin, uint32_t rowEnd);
void DemosaicBilinear16(uint16_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout,
                        uint32_t rowBegin, uint32_t rowEnd);

// Demosaic of frames too small for the bilinear rule, by 2 x 2 blocks: all
// four pixels of a block take red and blue from the block's samples of those
// colours. Green: where the top-left sample is green, the mean of the two
// greens (shifted right by 1) for all four; otherwise the two green sites
// keep their own samples and the other two pixels take the mean. An odd
// last row or column is not written.
void DemosaicBlocks8(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout);
void DemosaicBlocks16(uint16_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, EBayerLayout layout);

// A contrast-stretched 8-bit preview of a 16-bit GRBG mosaic, by 2 x 2
// blocks: red = the top-right sample, green = the mean of the two greens
// (shifted right by 1), blue = the bottom-left sample; each mapped by
// (value - minimum) x 255 / (maximum - minimum) in double precision, 0 when
// not above 0, 255 from 255 on, otherwise truncated; all bytes 0 when the
// maximum equals the minimum. All four pixels of a block get the same
// colour. The extremes are those of all width x height samples
// (qor::GetMinMax). Writes block rows [blockRowBegin, blockRowEnd) (clipped to
// height / 2); an odd last row or column is not written.
void StretchBayerPreview(uint8_t* rgb, const uint8_t* mosaic, uint32_t width, uint32_t height, uint16_t minimum,
                         uint16_t maximum, uint32_t blockRowBegin, uint32_t blockRowEnd);

} // namespace qor::reduce
