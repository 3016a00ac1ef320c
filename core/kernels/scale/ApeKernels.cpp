#include "core/kernels/scale/ApeKernels.h"

#include "core/kernels/scale/PlateauKernels.h"
#include "core/kernels/scale/ScaleValues.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <type_traits>
#include <vector>

namespace qor::ir {

namespace {

// Tile geometry: tile column c covers columns c x tw up to c x tw + tw - 1,
// column 7 running to the right edge; rows likewise. A frame narrower or
// lower than 8 pixels is one tile.
struct STileGrid
{
  uint32_t width = 0;
  uint32_t height = 0;
  bool single = false;
  uint32_t tw = 0, th = 0, hx = 0, hy = 0;

  STileGrid(uint32_t w, uint32_t h) : width(w), height(h), single(w < 8 || h < 8)
  {
    tw = w >> 3;
    th = h >> 3;
    hx = tw / 2;
    hy = th / 2;
  }
  uint32_t TileCount() const { return single ? 1 : kApeTiles; }
  uint32_t Begin(uint32_t index, uint32_t size) const { return single ? 0 : index * size; }
  uint32_t ColumnBegin(uint32_t k) const { return Begin(k % 8, tw); }
  uint32_t ColumnEnd(uint32_t k) const { return single || k % 8 == 7 ? width : (k % 8 + 1) * tw; }
  uint32_t RowBegin(uint32_t k) const { return Begin(k / 8, th); }
  uint32_t RowEnd(uint32_t k) const { return single || k / 8 == 7 ? height : (k / 8 + 1) * th; }
};

// Stages 3 and 4 on one counted tile, then its histogram cleared again:
// clip at the plateau, the excess shared out over the non-clipped non-empty
// bins (undivided when every non-empty bin was clipped) and added to every
// non-empty bin; the map entry of bin j is the share of the counts below j
// (the largest bin not counted in the total), capped at L - 1. Only the
// entries the frame's pixels look up (`read`) need be written beyond the
// occupied bins: the others are never read before the next build.
void BuildTileMap(SApeTables& tables, uint32_t tile, const SBinRange& occupied, const SBinRange& read)
{
  const uint32_t B = tables.binCount;
  const uint32_t M = B - 1;
  const uint32_t L = tables.outputLevels;
  uint32_t* h = tables.histograms + std::size_t(tile) * B;
  uint64_t* bits = tables.occupiedBits + std::size_t(tile) * (B / 64);
  uint8_t* map = tables.maps + std::size_t(tile) * B;
  if (!occupied.Any()) {
    if (read.Any())
      std::memset(map + read.first, 0, read.last - read.first + 1);
    return;
  }
  const uint32_t first = occupied.first;
  const uint32_t last = occupied.last;
  const uint32_t P = tables.plateau;
  uint32_t excess = 0;
  uint32_t unclipped = 0;
  ForEachSetBit(bits, first, last, [&](uint32_t j) {
    if (h[j] > P) {
      excess += h[j] - P;
      h[j] = P;
    } else {
      ++unclipped;
    }
  });
  if (unclipped != 0)
    excess /= unclipped;
  const uint32_t mapLast = BuildShareTable(
      map, bits, occupied, M, L, [h, excess](uint32_t j) { return h[j] != 0 ? uint64_t(h[j]) + excess : uint64_t(0); });
  ClearOccupied(h, bits, occupied);
  // Bins below `first` share its entry (0), bins above mapLast that of
  // mapLast, as far as the pixels look them up.
  if (read.Any() && read.first < first)
    std::memset(map + read.first, 0, first - read.first);
  if (read.Any() && read.last > mapLast)
    std::memset(map + mapLast + 1, map[mapLast], read.last - mapLast);
}

// Where a column (or row) lies among the tiles: in a band along the edge,
// its corner tile, the two tiles it blends and its blend weight.
struct SAxis
{
  bool edge;
  uint8_t corner;
  uint8_t t0;
  uint8_t t1;
  float weight;
};

// The scratch slots of the APE kernels: the column axis and the row axis.
constexpr unsigned kColumnAxisSlot = 0;
constexpr unsigned kRowAxisSlot = 1;

// The axis entries of columns (or rows) 0 .. size - 1, written to axis.
void MakeAxis(uint32_t size, uint32_t tileSize, uint32_t half, SAxis* axis)
{
  for (uint32_t i = 0; i < size; ++i) {
    SAxis& a = axis[i];
    a.edge = i < half || int64_t(i) > int64_t(size) - int64_t(half);
    a.corner = static_cast<uint8_t>(std::min(i / tileSize, 7u));
    const uint32_t shifted = i >= half ? i - half : 0;
    a.t0 = static_cast<uint8_t>(std::min(shifted / tileSize, 7u));
    a.t1 = static_cast<uint8_t>(std::min(a.t0 + 1u, 7u));
    a.weight = static_cast<float>(int64_t(i) - int64_t(a.t0) * tileSize - int64_t(half)) / static_cast<float>(tileSize);
  }
}

QOR_SIMD_INLINE uint8_t ToIndex(float r)
{
  return r <= 0.0f ? uint8_t(0) : (r >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(r));
}

// One pixel of stage 5 in the element loop's arithmetic: the tables of the
// tiles around it blended in single precision, then truncated.
QOR_SIMD_INLINE uint8_t BlendPixel(const uint8_t* maps, uint32_t B, const SAxis& c, const SAxis& r, uint32_t bin)
{
  const auto entry = [&](uint32_t tile) { return static_cast<float>(maps[std::size_t(tile) * B + bin]); };
  const uint32_t row0 = uint32_t(r.t0) * 8;
  const uint32_t row1 = uint32_t(r.t1) * 8;
  float result;
  if (c.edge && r.edge) {
    result = entry(uint32_t(r.corner) * 8 + c.corner);
  } else if (r.edge) {
    const float e0 = entry(row0 + c.t0);
    result = e0 + c.weight * (entry(row0 + c.t1) - e0);
  } else if (c.edge) {
    const float e0 = entry(row0 + c.t0);
    result = e0 + r.weight * (entry(row1 + c.t0) - e0);
  } else {
    const float e00 = entry(row0 + c.t0);
    const float e01 = entry(row1 + c.t0);
    const float a = e00 + c.weight * (entry(row0 + c.t1) - e00);
    const float b = e01 + c.weight * (entry(row1 + c.t1) - e01);
    result = a + r.weight * (b - a);
  }
  return ToIndex(result);
}

// The columns' tile offsets (t0 and t1 times the bin count) and weights,
// one array each, for the packed blend.
struct SColumnLanes
{
  int32_t* offset0;
  int32_t* offset1;
  float* weight;
};

// Map entries at eight byte offsets, as floats. Each lane reads the four
// bytes from its entry on (the maps carry padding for that) and keeps the
// first; the gather starts from a cleared register so that it does not wait
// for the lanes before. Vectors go by reference, as across every boundary
// between code built for AVX2 and code built for the baseline.
QOR_TARGET_AVX2 inline void GatherEntries(const uint8_t* maps, const simd::TVec<int32_t, 8>& offsets,
                                          simd::TVec<float, 8>& entries)
{
  __m256i zero, all;
  simd::SIsaAvx2::ClearedSourceAndMask(zero, all);
  const __m256i words = _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(maps),
                                                    __builtin_bit_cast(__m256i, offsets), all, 1);
  entries =
      __builtin_bit_cast(simd::TVec<float, 8>, _mm256_cvtepi32_ps(_mm256_and_si256(words, _mm256_set1_epi32(0xFF))));
}

// The columns [begin, end) of a row, none of them on an edge, eight at a
// time in AVX2 lanes: the pixels' bins of a run of columns first (binOf),
// then the table entries gathered and blended in vectors with BlendPixel's
// operations in its order (single precision, nothing fused); the columns
// that do not fill eight lanes through BlendPixel.
template <class BinOf>
QOR_SIMD_INLINE void BlendColumnsPacked(const uint8_t* maps, uint32_t B, const SAxis* ax, const SColumnLanes& lanes,
                                        const SAxis& r, std::size_t base, uint32_t begin, uint32_t end, uint8_t* out,
                                        const BinOf& binOf)
{
  using VInt = simd::TVec<int32_t, 8>;
  using VFloat = simd::TVec<float, 8>;
  constexpr uint32_t kRun = 256;
  const VFloat zero = {};
  const VFloat top = simd::Splat<float, 8>(255.0f);
  const VFloat rw = simd::Splat<float, 8>(r.weight);
  const VInt row0 = simd::Splat<int32_t, 8>(int32_t(uint32_t(r.t0) * 8 * B));
  const VInt row1 = simd::Splat<int32_t, 8>(int32_t(uint32_t(r.t1) * 8 * B));
  int32_t bins[kRun];
  for (uint32_t run = begin; run < end; run += kRun) {
    const uint32_t runEnd = std::min(end, run + kRun);
    for (uint32_t x = run; x < runEnd; ++x)
      bins[x - run] = int32_t(binOf(base + x));
    uint32_t x = run;
    for (; x + 8 <= runEnd; x += 8) {
      const VInt bin = simd::Load<int32_t, 8>(bins + (x - run));
      const VInt t0 = simd::Load<int32_t, 8>(lanes.offset0 + x) + bin;
      const VInt t1 = simd::Load<int32_t, 8>(lanes.offset1 + x) + bin;
      const VFloat w = simd::Load<float, 8>(lanes.weight + x);
      VFloat result;
      if (r.edge) {
        VFloat e0, e1;
        GatherEntries(maps, row0 + t0, e0);
        GatherEntries(maps, row0 + t1, e1);
        result = e0 + w * (e1 - e0);
      } else {
        VFloat e00, e01, e10, e11;
        GatherEntries(maps, row0 + t0, e00);
        GatherEntries(maps, row1 + t0, e01);
        GatherEntries(maps, row0 + t1, e10);
        GatherEntries(maps, row1 + t1, e11);
        const VFloat a = e00 + w * (e10 - e00);
        const VFloat b = e01 + w * (e11 - e01);
        result = a + rw * (b - a);
      }
      // ToIndex: 0 at or below 0, 255 at or above 255, else truncated.
      const VFloat held = result <= zero ? zero : (result >= top ? top : result);
      const VInt index = __builtin_convertvector(held, VInt);
      const simd::TVec<uint8_t, 8> bytes = __builtin_convertvector(index, simd::TVec<uint8_t, 8>);
      std::memcpy(out + x, &bytes, 8);
    }
    for (; x < runEnd; ++x)
      out[x] = BlendPixel(maps, B, ax[x], r, uint32_t(bins[x - run]));
  }
}

template <class BinOf>
QOR_TARGET_AVX2 QOR_FLATTEN void BlendColumnsAvx2(const uint8_t* maps, uint32_t B, const SAxis* ax,
                                                  const SColumnLanes& lanes, const SAxis& r, std::size_t base,
                                                  uint32_t begin, uint32_t end, uint8_t* out, const BinOf& binOf)
{
  BlendColumnsPacked(maps, B, ax, lanes, r, base, begin, end, out, binOf);
}

// The scratch slot of the packed columns.
constexpr unsigned kColumnLanesSlot = 2;

// Stage 5: each pixel through the tables of the tiles around it. binOf(i)
// gives the bin of pixel i. The columns off both edges run in AVX2 lanes
// where the processor has them, with the element loop's results.
template <class BinOf>
void MapPixels(const SApeTables& tables, const STileGrid& grid, const SScaleCall& call, BinOf&& binOf)
{
  const uint32_t W = grid.width;
  const uint32_t H = grid.height;
  const uint32_t B = tables.binCount;
  uint8_t* const out = call.out;
  const uint8_t* const maps = tables.maps;
  if (grid.single) {
    tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 16), [&](const tbb::blocked_range<uint32_t>& rows) {
      for (uint32_t y = rows.begin(); y != rows.end(); ++y)
        for (uint32_t x = 0; x < W; ++x) {
          const std::size_t i = std::size_t(y) * W + x;
          out[i] = maps[binOf(i)];
        }
    });
    return;
  }
  std::vector<SAxis> columnFallback;
  std::vector<SAxis> rowFallback;
  SAxis* const ax = ScratchArray(call, kColumnAxisSlot, W, columnFallback);
  SAxis* const ay = ScratchArray(call, kRowAxisSlot, H, rowFallback);
  MakeAxis(W, grid.tw, grid.hx, ax);
  MakeAxis(H, grid.th, grid.hy, ay);
  // Columns hx .. W - hx are off the edges (MakeAxis).
  const uint32_t interiorBegin = std::min(grid.hx, W);
  const uint32_t interiorEnd = std::max(interiorBegin, std::min(W, W - grid.hx + 1));
  const bool avx2 = simd::GetLevel() == simd::ELevel::Avx2;
  SColumnLanes lanes{};
  std::vector<int32_t> lanesFallback;
  if (avx2) {
    int32_t* words = ScratchArray(call, kColumnLanesSlot, 3 * std::size_t(W), lanesFallback);
    lanes = SColumnLanes{words, words + W, reinterpret_cast<float*>(words + 2 * std::size_t(W))};
    for (uint32_t x = 0; x < W; ++x) {
      lanes.offset0[x] = int32_t(uint32_t(ax[x].t0) * B);
      lanes.offset1[x] = int32_t(uint32_t(ax[x].t1) * B);
      lanes.weight[x] = ax[x].weight;
    }
  }
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 8), [&](const tbb::blocked_range<uint32_t>& rows) {
    const auto bin = binOf;
    for (uint32_t y = rows.begin(); y != rows.end(); ++y) {
      const SAxis& r = ay[y];
      uint8_t* o = out + std::size_t(y) * W;
      const std::size_t base = std::size_t(y) * W;
      if (!avx2) {
        for (uint32_t x = 0; x < W; ++x)
          o[x] = BlendPixel(maps, B, ax[x], r, bin(base + x));
        continue;
      }
      for (uint32_t x = 0; x < interiorBegin; ++x)
        o[x] = BlendPixel(maps, B, ax[x], r, bin(base + x));
      BlendColumnsAvx2(maps, B, ax, lanes, r, base, interiorBegin, interiorEnd, o, bin);
      for (uint32_t x = interiorEnd; x < W; ++x)
        o[x] = BlendPixel(maps, B, ax[x], r, bin(base + x));
    }
  });
}

// Stage 2 on one tile: counts binAt(y, x) of its pixels (which may record
// the bin too) and marks the occupied bits, from the counters when the bins
// span a few times the tile's pixels, else pixel by pixel with binAgain(y,
// x); the counting loop carries no bit updates, which runs of near values
// would wait on.
template <class BinAt, class BinAgain>
SBinRange CountTile(uint32_t* h, uint64_t* bits, uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, BinAt&& binAt,
                    BinAgain&& binAgain)
{
  SBinRange occupied;
  if (y0 >= y1 || x0 >= x1)
    return occupied;
  uint32_t first = UINT32_MAX;
  uint32_t last = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      const uint32_t bin = binAt(y, x);
      ++h[bin];
      first = bin < first ? bin : first;
      last = bin > last ? bin : last;
    }
  occupied.first = first;
  occupied.last = last;
  if (uint64_t(last - first) <= 4 * uint64_t(y1 - y0) * (x1 - x0)) {
    MarkCounted(h, bits, occupied);
  } else {
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x)
        MarkBin(bits, binAgain(y, x));
  }
  return occupied;
}

// Stages 2 to 4 over every tile in parallel; countTile(first row, end row,
// first column, end column, histogram, occupied bits) counts one tile.
template <class CountTile, class ReadRange>
void BuildTiles(SApeTables& tables, const STileGrid& grid, CountTile&& countTile, ReadRange&& readRange)
{
  // Every tile is counted first, so that the maps are filled only over the
  // bins the pixels look up: readRange(union of the occupied bins).
  SBinRange occupied[kApeTiles];
  const uint32_t tiles = grid.TileCount();
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, tiles, 1), [&](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t k = r.begin(); k != r.end(); ++k) {
      uint32_t* h = tables.histograms + std::size_t(k) * tables.binCount;
      uint64_t* bits = tables.occupiedBits + std::size_t(k) * (tables.binCount / 64);
      occupied[k] = countTile(grid.RowBegin(k), grid.RowEnd(k), grid.ColumnBegin(k), grid.ColumnEnd(k), h, bits);
    }
  });
  SBinRange all;
  for (uint32_t k = 0; k < tiles; ++k)
    if (occupied[k].Any()) {
      all.Add(occupied[k].first);
      all.Add(occupied[k].last);
    }
  const SBinRange read = readRange(all);
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, tiles, 1), [&](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t k = r.begin(); k != r.end(); ++k)
      BuildTileMap(tables, k, occupied[k], read);
  });
}

// Stages 6 to 8: level table, index histogram (with the level table only)
// and the indexes of the value list. lo and hi are the typed limits, lower
// and upper the double limits, step the single-precision step.
template <class T>
void WriteByProducts(const SScaleCall& call, T lo, T hi, double lower, float step)
{
  if (call.legend) {
    for (uint32_t i = 0; i < kScaleTableSize; ++i) {
      const float scaled = static_cast<float>(i) * step;
      if constexpr (std::is_same_v<T, double>)
        call.legend[i] = static_cast<double>(scaled) + lo;
      else
        call.legend[i] = static_cast<double>(scaled + static_cast<float>(lo));
    }
    if (call.counts) {
      // In chunks over tbb, each task with four sets of counts (runs of one
      // index do not wait on each other's increments), added up at the end;
      // the sums are exact whatever the order.
      constexpr uint64_t kChunk = uint64_t(1) << 16;
      const T* frame = call.FrameAs<T>();
      const uint8_t* out = call.out;
      const uint64_t n = call.PixelCount();
      const uint64_t chunks = (n + kChunk - 1) / kChunk;
      int32_t* const counts = call.counts;
      std::fill(counts, counts + kScaleCountsSize, 0);
      tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, 1), [&](const tbb::blocked_range<uint64_t>& r) {
        uint32_t local[4 * kScaleCountsSize] = {};
        for (uint64_t c = r.begin(); c != r.end(); ++c) {
          const uint64_t end = std::min(n, (c + 1) * kChunk);
          for (uint64_t i = c * kChunk; i < end; ++i) {
            const T v = frame[i];
            const uint32_t slot = v > hi ? kScaleCountsSize - 1 : (v < lo ? 0 : 1 + out[i]);
            ++local[(i & 3) * kScaleCountsSize + slot];
          }
        }
        for (uint32_t k = 0; k < kScaleCountsSize; ++k) {
          const uint32_t sum = local[k] + local[kScaleCountsSize + k] + local[2 * kScaleCountsSize + k] +
                               local[3 * kScaleCountsSize + k];
          if (sum != 0)
            std::atomic_ref<int32_t>(counts[k]).fetch_add(static_cast<int32_t>(sum), std::memory_order_relaxed);
        }
      });
    }
  }
  const std::vector<float>& values = *call.values;
  std::vector<uint8_t>& indexes = *call.valueIndexes;
  indexes.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    indexes[i] = step == 0.0f ? 0 : QuotientToIndex((static_cast<double>(values[i]) - lower) / double(step));
}

float StepOf(double lower, double upper)
{
  return static_cast<float>((upper - lower) * 0.00390625);
}

} // namespace

template <class T>
void BuildApeIndexesDirect(SApeTables& tables, const SScaleCall& call, bool keepLimits)
{
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  T lo = SaturateCast<T>(call.lo);
  T hi = SaturateCast<T>(call.hi);
  double lower = call.lo;
  double upper = call.hi;
  if (!keepLimits && call.legend) {
    MinMax(frame, n, lo, hi);
    lower = static_cast<double>(lo);
    upper = static_cast<double>(hi);
  }
  const float step = StepOf(lower, upper);

  const uint32_t M = tables.binCount - 1;
  const uint32_t shift = std::min<uint32_t>(tables.valueShift, 63);
  const int64_t low = lo;
  const int64_t highBin = std::min<int64_t>(hi, M);
  if (n != 0) {
    const STileGrid grid(call.width, call.height);
    const uint32_t W = call.width;
    BuildTiles(
        tables, grid,
        [&](uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, uint32_t* h, uint64_t* bits) {
          const auto binAt = [frame, W, shift, low, highBin, M](uint32_t y, uint32_t x) {
            return DirectBin(static_cast<int64_t>(frame[std::size_t(y) * W + x]) >> shift, low, highBin, M);
          };
          return CountTile(h, bits, y0, y1, x0, x1, binAt, binAt);
        },
        [&](const SBinRange&) {
          // The pixels look up their own values' bins, not the counted
          // ones: the range of those, from the frame's extremes.
          T minValue = frame[0], maxValue = frame[0];
          MinMax(frame, n, minValue, maxValue);
          SBinRange read;
          read.first = ClampToBin(static_cast<int64_t>(minValue) >> shift, M);
          read.last = ClampToBin(static_cast<int64_t>(maxValue) >> shift, M);
          return read;
        });
    MapPixels(tables, grid, call,
              [frame, shift, M](std::size_t i) { return ClampToBin(static_cast<int64_t>(frame[i]) >> shift, M); });
  }
  WriteByProducts<T>(call, lo, hi, lower, step);
}

template <class T>
void BuildApeIndexesRescaled(SApeTables& tables, const SScaleCall& call, bool keepLimits)
{
  static_assert(std::is_same_v<T, int64_t> || std::is_floating_point_v<T>);
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  T lo = LimitAs<T>(call.lo);
  T hi = LimitAs<T>(call.hi);
  double lower = call.lo;
  double upper = call.hi;
  if (!keepLimits) {
    MinMax(frame, n, lo, hi);
    lower = static_cast<double>(lo);
    upper = static_cast<double>(hi);
  }
  const SRescaler<T> rescaler(tables.useLog, lo, hi, tables.binCount - 1, tables.scaleFactorFixed, tables.scaleFactor);
  const float step = StepOf(lower, upper);

  if (n != 0) {
    const STileGrid grid(call.width, call.height);
    const uint32_t W = call.width;
    uint16_t* bins = tables.binBuffer;
    BuildTiles(
        tables, grid,
        [&](uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, uint32_t* h, uint64_t* bits) {
          // The tile's bins, row by row, then counted.
          for (uint32_t y = y0; y < y1; ++y) {
            const std::size_t at = std::size_t(y) * W + x0;
            rescaler.Bins(frame + at, x1 - x0, bins + at);
          }
          const auto binAt = [bins, W](uint32_t y, uint32_t x) { return uint32_t(bins[std::size_t(y) * W + x]); };
          return CountTile(h, bits, y0, y1, x0, x1, binAt, binAt);
        },
        [](const SBinRange& all) { return all; });
    MapPixels(tables, grid, call, [bins](std::size_t i) { return uint32_t(bins[i]); });
  }
  WriteByProducts<T>(call, lo, hi, lower, step);
}

#define QOR_APE_DIRECT(T) template void BuildApeIndexesDirect<T>(SApeTables&, const SScaleCall&, bool);
QOR_APE_DIRECT(int8_t)
QOR_APE_DIRECT(uint8_t)
QOR_APE_DIRECT(int16_t)
QOR_APE_DIRECT(uint16_t)
QOR_APE_DIRECT(int32_t)
QOR_APE_DIRECT(uint32_t)
#undef QOR_APE_DIRECT
template void BuildApeIndexesRescaled<int64_t>(SApeTables&, const SScaleCall&, bool);
template void BuildApeIndexesRescaled<float>(SApeTables&, const SScaleCall&, bool);
template void BuildApeIndexesRescaled<double>(SApeTables&, const SScaleCall&, bool);

} // namespace qor::ir
