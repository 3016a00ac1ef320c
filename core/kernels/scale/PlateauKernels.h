#pragma once

// Plateau equalisation: the palette-index table of a histogram whose bins
// add at most the plateau value to the cumulative count, shared by the PE
// and KIVU stages, and the PE stage's kernels (core/render/PERenderer.h).
//
// Table: cumulative[0] = 0, cumulative[j + 1] = cumulative[j] + min(h[j],
// plateau); bin j maps to trunc(cumulative[j] x L / cumulative[largest bin])
// in single precision, capped at L - 1; a total of 0 maps every bin to 0.
// The histogram stays zero between calls: the bins a frame occupies are
// marked in a bitmap, the build visits and clears only those, and bins
// outside them take the nearer end's entry (the entries below the first
// occupied bin and above the last one are constant).
//
// PE kernels, per frame: the direct kernel (int8 to uint32) bins the value
// itself under the typed limits, the rescaled one (int64, float, double)
// scales it into 16-bit bins (core/kernels/scale/ScaleValues.h); then one
// pass maps every pixel through the table and fills the legend (the largest
// value at each index, gaps repeating the entry below) and the counts; the
// value list maps through the same table. Every bin lies within 0..largest
// bin. The passes run on the calling thread.

#include "core/kernels/scale/ScaleCall.h"
#include "core/kernels/scale/ScaleValues.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace qor::ir {

inline void MarkBin(uint64_t* bits, uint32_t bin)
{
  bits[bin >> 6] |= uint64_t(1) << (bin & 63);
}

struct SPlateauTables
{
  // binCount counters, zero on entry and on return, and one bit per bin
  // (set for the bins a frame occupies), likewise.
  uint32_t* histogram = nullptr;
  uint64_t* occupiedBits = nullptr;
  // binCount palette indexes, valid in [first, last].
  uint8_t* indexTable = nullptr;
  uint32_t first = 0;
  uint32_t last = 0;
  // One bin per pixel (rescaled kernels), width x height entries.
  uint16_t* binOfPixel = nullptr;
  // For 8- and 16-bit frames: a count and an occupied bit per value (by its
  // bits read unsigned; zero on entry and on return) and the index of each
  // value.
  uint32_t* valueCounts = nullptr;
  uint64_t* valueBits = nullptr;
  uint8_t* valueIndexes = nullptr;

  uint32_t plateau = 2;
  uint32_t outputLevels = 256;
  uint32_t binCount = 65536;
  bool useLog = false;
  float externalScale = 1.0f;
  bool hasExternalScale = false;

  uint32_t MaxBin() const { return binCount - 1; }
  // One pixel into the histogram.
  void Count(uint32_t bin, SBinRange& occupied)
  {
    ++histogram[bin];
    MarkBin(occupiedBits, bin);
    occupied.Add(bin);
  }
  uint8_t IndexOf(uint32_t bin) const { return indexTable[std::clamp(bin, first, last)]; }
};

// Calls visit(j) for every bit j set in bits, in ascending order, within the
// words that hold first .. last (bits outside first .. last are clear).
template <class Visit>
inline void ForEachSetBit(const uint64_t* bits, uint32_t first, uint32_t last, Visit&& visit)
{
  for (uint32_t w = first >> 6; w <= last >> 6; ++w) {
    for (uint64_t word = bits[w]; word != 0; word &= word - 1)
      visit((w << 6) + uint32_t(__builtin_ctzll(word)));
  }
}

// The share table of per-bin amounts (what bin j adds to the cumulative
// count, amount(j), read for the occupied bins only: those set in
// `occupiedBits`): entry j is trunc(cumulative[j] x L / total) in single
// precision, capped at L - 1, where the total is the cumulative count below
// the largest bin; a total of 0 gives 0 everywhere. Entries first .. last +
// 1 (at most maxBin) are written, runs between occupied bins in one fill;
// the returned last entry stands for every bin above it.
template <class Amount>
uint32_t BuildShareTable(uint8_t* table, const uint64_t* occupiedBits, const SBinRange& occupied, uint32_t maxBin,
                         uint32_t levels, Amount&& amount)
{
  uint64_t total = 0;
  ForEachSetBit(occupiedBits, occupied.first, occupied.last, [&](uint32_t j) {
    if (j < maxBin)
      total += amount(j);
  });
  const uint32_t mapLast = occupied.last < maxBin ? occupied.last + 1 : maxBin;
  const float ratio = total == 0 ? 0.0f : static_cast<float>(levels) / static_cast<float>(total);
  const auto entry = [ratio, levels](uint64_t cumulative) {
    const uint32_t e = static_cast<uint32_t>(static_cast<float>(cumulative) * ratio);
    return static_cast<uint8_t>(e >= levels ? levels - 1 : e);
  };
  // Bins from `next` up to an occupied bin j share the cumulative count of j.
  uint64_t cumulative = 0;
  uint32_t next = occupied.first;
  ForEachSetBit(occupiedBits, occupied.first, occupied.last, [&](uint32_t j) {
    std::memset(table + next, entry(cumulative), j - next + 1);
    cumulative += amount(j);
    next = j + 1;
  });
  if (next <= mapLast)
    std::memset(table + next, entry(cumulative), mapLast - next + 1);
  return mapLast;
}

// Clears the counters and bits of the occupied bins.
inline void ClearOccupied(uint32_t* histogram, uint64_t* occupiedBits, const SBinRange& occupied)
{
  ForEachSetBit(occupiedBits, occupied.first, occupied.last, [histogram](uint32_t j) { histogram[j] = 0; });
  std::memset(occupiedBits + (occupied.first >> 6), 0, ((occupied.last >> 6) - (occupied.first >> 6) + 1) * 8);
}

// The pixel pass of PE and KIVU: out[i] = indexOf(i); with call.counts the
// counts of the values below lo, per index and above hi (compared as T;
// cleared first); for each index the legend entry after the index (entry
// p + 1, start values set by the caller) raised to a value where raises(v
// as double, entry) says so, and the index marked in `used`. The frame is
// split into chunks over tbb; each chunk keeps the first value that raises
// the start entry the furthest, and the chunks merge in order, which gives
// exactly what one pass over the pixels gives.
template <class T, class IndexOf, class Raises>
void ScanPixels(const SScaleCall& call, T lo, T hi, double* legend, bool* used, IndexOf&& indexOf, Raises&& raises)
{
  constexpr uint64_t kChunk = uint64_t(1) << 16;
  struct SChunk
  {
    double legend[kPaletteIndexes];
    bool raised[kPaletteIndexes];
    bool used[kPaletteIndexes];
    uint32_t counts[kScaleCountsSize];
  };
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint64_t chunks = (n + kChunk - 1) / kChunk;
  std::vector<SChunk> parts(chunks);
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, 1), [&](const tbb::blocked_range<uint64_t>& r) {
    for (uint64_t c = r.begin(); c != r.end(); ++c) {
      SChunk& part = parts[c];
      std::copy(legend + 1, legend + kScaleTableSize, part.legend);
      std::fill(std::begin(part.raised), std::end(part.raised), false);
      std::fill(std::begin(part.used), std::end(part.used), false);
      std::fill(std::begin(part.counts), std::end(part.counts), 0u);
      const uint64_t end = std::min(n, (c + 1) * kChunk);
      for (uint64_t i = c * kChunk; i < end; ++i) {
        const uint8_t p = indexOf(i);
        const T v = frame[i];
        call.out[i] = p;
        ++part.counts[v > hi ? kScaleCountsSize - 1 : (v < lo ? 0 : 1 + p)];
        const double value = static_cast<double>(v);
        if (raises(value, part.legend[p])) {
          part.legend[p] = value;
          part.raised[p] = true;
        }
        part.used[p] = true;
      }
    }
  });
  if (call.counts)
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  for (const SChunk& part : parts) {
    for (uint32_t p = 0; p < kPaletteIndexes; ++p) {
      used[p] = used[p] || part.used[p];
      if (part.raised[p] && raises(part.legend[p], legend[p + 1]))
        legend[p + 1] = part.legend[p];
    }
    if (call.counts)
      for (uint32_t k = 0; k < kScaleCountsSize; ++k)
        call.counts[k] += static_cast<int32_t>(part.counts[k]);
  }
}

// The table of the histogram counted over `occupied` (the bins marked in
// the occupied bits), which is then cleared.
void BuildPlateauTable(SPlateauTables& tables, const SBinRange& occupied);

// PE: call.legend and call.counts may be null.
template <class T>
void RenderPlateauDirect(SPlateauTables& tables, const SScaleCall& call);
template <class T>
void RenderPlateauRescaled(SPlateauTables& tables, const SScaleCall& call);

} // namespace qor::ir
