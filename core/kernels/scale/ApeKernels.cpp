#include "core/kernels/scale/ApeKernels.h"

#include "core/kernels/scale/PlateauKernels.h"
#include "core/kernels/scale/ScaleValues.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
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
// (the largest bin not counted in the total), capped at L - 1.
void BuildTileMap(SApeTables& tables, uint32_t tile, const SBinRange& occupied)
{
  const uint32_t B = tables.binCount;
  const uint32_t M = B - 1;
  const uint32_t L = tables.outputLevels;
  uint32_t* h = tables.histograms + std::size_t(tile) * B;
  uint64_t* bits = tables.occupiedBits + std::size_t(tile) * (B / 64);
  uint8_t* map = tables.maps + std::size_t(tile) * B;
  if (!occupied.Any()) {
    std::memset(map, 0, B);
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
  const uint32_t mapLast = BuildShareTable(map, bits, occupied, M, L, [h, excess](uint32_t j) {
    return h[j] != 0 ? uint64_t(h[j]) + excess : uint64_t(0);
  });
  ClearOccupied(h, bits, occupied);
  // Bins below `first` share its entry (0), bins above mapLast that of
  // mapLast: the whole table is filled, so lookups need no bounds.
  std::memset(map, 0, first);
  std::memset(map + mapLast + 1, map[mapLast], M - mapLast);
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

std::vector<SAxis> MakeAxis(uint32_t size, uint32_t tileSize, uint32_t half)
{
  std::vector<SAxis> axis(size);
  for (uint32_t i = 0; i < size; ++i) {
    SAxis& a = axis[i];
    a.edge = i < half || int64_t(i) > int64_t(size) - int64_t(half);
    a.corner = static_cast<uint8_t>(std::min(i / tileSize, 7u));
    const uint32_t shifted = i >= half ? i - half : 0;
    a.t0 = static_cast<uint8_t>(std::min(shifted / tileSize, 7u));
    a.t1 = static_cast<uint8_t>(std::min(a.t0 + 1u, 7u));
    a.weight = static_cast<float>(int64_t(i) - int64_t(a.t0) * tileSize - int64_t(half)) / static_cast<float>(tileSize);
  }
  return axis;
}

// Stage 5: each pixel through the tables of the tiles around it. binOf(i)
// gives the bin of pixel i.
template <class BinOf>
void MapPixels(const SApeTables& tables, const STileGrid& grid, uint8_t* out, BinOf&& binOf)
{
  const uint32_t W = grid.width;
  const uint32_t H = grid.height;
  const uint32_t B = tables.binCount;
  const auto entry = [&](uint32_t tile, uint32_t bin) { return static_cast<float>(tables.maps[std::size_t(tile) * B + bin]); };
  if (grid.single) {
    tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 16), [&](const tbb::blocked_range<uint32_t>& rows) {
      for (uint32_t y = rows.begin(); y != rows.end(); ++y)
        for (uint32_t x = 0; x < W; ++x) {
          const std::size_t i = std::size_t(y) * W + x;
          out[i] = tables.maps[binOf(i)];
        }
    });
    return;
  }
  const std::vector<SAxis> ax = MakeAxis(W, grid.tw, grid.hx);
  const std::vector<SAxis> ay = MakeAxis(H, grid.th, grid.hy);
  const auto toIndex = [](float r) {
    return r <= 0.0f ? uint8_t(0) : (r >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(r));
  };
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, H, 8), [&](const tbb::blocked_range<uint32_t>& rows) {
    for (uint32_t y = rows.begin(); y != rows.end(); ++y) {
      const SAxis& r = ay[y];
      const uint32_t row0 = uint32_t(r.t0) * 8;
      const uint32_t row1 = uint32_t(r.t1) * 8;
      uint8_t* o = out + std::size_t(y) * W;
      const std::size_t base = std::size_t(y) * W;
      for (uint32_t x = 0; x < W; ++x) {
        const SAxis& c = ax[x];
        const uint32_t bin = binOf(base + x);
        float result;
        if (c.edge && r.edge) {
          result = entry(uint32_t(r.corner) * 8 + c.corner, bin);
        } else if (r.edge) {
          const float e0 = entry(row0 + c.t0, bin);
          result = e0 + c.weight * (entry(row0 + c.t1, bin) - e0);
        } else if (c.edge) {
          const float e0 = entry(row0 + c.t0, bin);
          result = e0 + r.weight * (entry(row1 + c.t0, bin) - e0);
        } else {
          const float e00 = entry(row0 + c.t0, bin);
          const float e01 = entry(row1 + c.t0, bin);
          const float a = e00 + c.weight * (entry(row0 + c.t1, bin) - e00);
          const float b = e01 + c.weight * (entry(row1 + c.t1, bin) - e01);
          result = a + r.weight * (b - a);
        }
        o[x] = toIndex(result);
      }
    }
  });
}

// Stages 2 to 4 over every tile in parallel; countTile(first row, end row,
// first column, end column, histogram, occupied bits) counts one tile.
template <class CountTile>
void BuildTiles(SApeTables& tables, const STileGrid& grid, CountTile&& countTile)
{
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, grid.TileCount(), 1), [&](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t k = r.begin(); k != r.end(); ++k) {
      uint32_t* h = tables.histograms + std::size_t(k) * tables.binCount;
      uint64_t* bits = tables.occupiedBits + std::size_t(k) * (tables.binCount / 64);
      const SBinRange occupied =
          countTile(grid.RowBegin(k), grid.RowEnd(k), grid.ColumnBegin(k), grid.ColumnEnd(k), h, bits);
      BuildTileMap(tables, k, occupied);
    }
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
      // In chunks over tbb, each with four sets of counts (runs of one index
      // do not wait on each other's increments); the sums are exact.
      constexpr uint64_t kChunk = uint64_t(1) << 16;
      const T* frame = call.FrameAs<T>();
      const uint64_t n = call.PixelCount();
      const uint64_t chunks = (n + kChunk - 1) / kChunk;
      std::vector<std::array<uint32_t, 4 * kScaleCountsSize>> partial(chunks);
      tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, 1), [&](const tbb::blocked_range<uint64_t>& r) {
        for (uint64_t c = r.begin(); c != r.end(); ++c) {
          std::array<uint32_t, 4 * kScaleCountsSize>& counts = partial[c];
          counts.fill(0);
          const uint64_t end = std::min(n, (c + 1) * kChunk);
          for (uint64_t i = c * kChunk; i < end; ++i) {
            const T v = frame[i];
            const uint32_t slot = v > hi ? kScaleCountsSize - 1 : (v < lo ? 0 : 1 + call.out[i]);
            ++counts[(i & 3) * kScaleCountsSize + slot];
          }
        }
      });
      std::fill(call.counts, call.counts + kScaleCountsSize, 0);
      for (const auto& counts : partial)
        for (uint32_t k = 0; k < 4 * kScaleCountsSize; ++k)
          call.counts[k % kScaleCountsSize] += static_cast<int32_t>(counts[k]);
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
  const auto shifted = [shift](T v) { return static_cast<int64_t>(v) >> shift; };
  if (n != 0) {
    const STileGrid grid(call.width, call.height);
    const uint32_t W = call.width;
    BuildTiles(tables, grid, [&](uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, uint32_t* h, uint64_t* bits) {
      SBinRange occupied;
      for (uint32_t y = y0; y < y1; ++y) {
        const T* row = frame + std::size_t(y) * W;
        for (uint32_t x = x0; x < x1; ++x) {
          const int64_t v = shifted(row[x]);
          const uint32_t bin = DirectBin(v, low, highBin, M);
          ++h[bin];
          MarkBin(bits, bin);
          occupied.Add(bin);
        }
      }
      return occupied;
    });
    MapPixels(tables, grid, call.out, [&](std::size_t i) { return ClampToBin(shifted(frame[i]), M); });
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
  const SRescaler<T> rescaler(tables.useLog, lo, hi, tables.binCount - 1, tables.scaleFactorFixed,
                               tables.scaleFactor);
  const float step = StepOf(lower, upper);

  if (n != 0) {
    const STileGrid grid(call.width, call.height);
    const uint32_t W = call.width;
    uint16_t* bins = tables.binBuffer;
    BuildTiles(tables, grid, [&](uint32_t y0, uint32_t y1, uint32_t x0, uint32_t x1, uint32_t* h, uint64_t* bits) {
      SBinRange occupied;
      for (uint32_t y = y0; y < y1; ++y) {
        const std::size_t rowStart = std::size_t(y) * W;
        for (uint32_t x = x0; x < x1; ++x) {
          const uint32_t bin = rescaler.Bin(frame[rowStart + x]);
          bins[rowStart + x] = static_cast<uint16_t>(bin);
          ++h[bin];
          MarkBin(bits, bin);
          occupied.Add(bin);
        }
      }
      return occupied;
    });
    MapPixels(tables, grid, call.out, [bins](std::size_t i) { return uint32_t(bins[i]); });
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
