#pragma once

// Kernels of the adaptive plateau equalisation (APE) scale: contrast-limited
// histogram equalisation over a grid of 8 x 8 tiles with the tiles' tables
// blended between tile centres, one 8-bit palette index per pixel. The
// engine object qor::ir::CAPERenderer (core/render/APERenderer.h) owns the
// tables and calls these through its member templates.
//
// Per frame: each tile counts its pixels' bins (the pixel value itself for
// the integer types up to 32 bits, a rescaled 16-bit bin for int64, float
// and double), clips its histogram at the plateau value and hands the
// excess to every non-empty bin, and maps bin j to the share of the counts
// below j; then every pixel is mapped through the tables of the tiles
// around it (corner blocks take one tile, the bands two, the interior four,
// blended in single precision and truncated). By-products: the level table
// (257 values spaced by a 256th of the range), the index histogram (258
// counts) and the indexes of a list of values.
//
// Frames narrower or lower than 8 pixels are one tile: every pixel takes
// that tile's table. Every bin lies in 0..largest bin: pixel values below 0
// (signed types), limits outside the table and products at or beyond the
// largest bin are clamped into it. Cumulative counts are 64-bit, so large
// tiles cannot wrap them.
//
// The histograms stay zero between calls: the bins a tile occupies are
// marked in a bitmap, and the build visits and clears only those.
//
// Stages 2 to 4 run as one tbb::parallel_for over the tiles, stage 5 over
// rows; results do not depend on the split.

#include "core/kernels/scale/ScaleCall.h"

#include <cstdint>

namespace qor::ir {

inline constexpr uint32_t kApeTilesPerSide = 8;
inline constexpr uint32_t kApeTiles = kApeTilesPerSide * kApeTilesPerSide;
// Bytes after the maps that the packed blend may read (it reads four bytes
// from an entry on and keeps the first).
inline constexpr uint32_t kApeMapPadding = 4;

// The engine state the kernels read and write.
struct SApeTables
{
  // kApeTiles x binCount counters and kApeTiles x binCount / 64 words of
  // occupied bits, zero on entry and on return.
  uint32_t* histograms = nullptr;
  uint64_t* occupiedBits = nullptr;
  // kApeTiles x binCount palette indexes and kApeMapPadding bytes more.
  uint8_t* maps = nullptr;
  // One bin per pixel (rescaled kernels), width x height entries.
  uint16_t* binBuffer = nullptr;

  uint32_t plateau = 2;
  uint32_t outputLevels = 256;
  uint32_t binCount = 0;
  uint16_t valueShift = 0;
  bool useLog = false;
  float scaleFactor = 1.0f;
  bool scaleFactorFixed = false;
};

// call.frame holds T; call.lo/hi are the limits, used as given when
// keepLimits is true, else replaced by the frame's extremes (direct: only
// when a level table is requested). call.counts is the 258-entry index
// histogram, filled only together with the level table (call.legend).
template <class T>
void BuildApeIndexesDirect(SApeTables& tables, const SScaleCall& call, bool keepLimits);
template <class T>
void BuildApeIndexesRescaled(SApeTables& tables, const SScaleCall& call, bool keepLimits);

} // namespace qor::ir
