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
#include "core/pixels/ParallelChoice.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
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

// Sets the bit of every counter in the words that hold occupied.first ..
// occupied.last that is not 0 (the counters outside that range are 0, so
// their bits stay clear), each word written whole.
inline void MarkCounted(const uint32_t* counts, uint64_t* bits, const SBinRange& occupied)
{
  if (!occupied.Any())
    return;
  for (uint32_t w = occupied.first >> 6; w <= occupied.last >> 6; ++w) {
    const uint32_t* c = counts + (std::size_t(w) << 6);
    uint64_t word = 0;
    for (uint32_t k = 0; k < 64; ++k)
      word |= uint64_t(c[k] != 0) << k;
    bits[w] = word;
  }
}

// Counts slotOf(i) for i in [0, n) into counts (zero beyond what this call
// counts) and sets the occupied bits of the counted slots: from the counters
// when the slots span at most a few times n, else slot by slot (a second
// call of slotOf per pixel). Returns the slots' range. The per-pixel loop
// carries no bit updates, whose words runs of near values would wait on.
template <class SlotOf>
SBinRange CountSlots(uint32_t* counts, uint64_t* bits, uint64_t n, SlotOf&& slotOf)
{
  SBinRange range;
  if (n == 0)
    return range;
  uint32_t first = UINT32_MAX;
  uint32_t last = 0;
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t slot = slotOf(i);
    ++counts[slot];
    first = slot < first ? slot : first;
    last = slot > last ? slot : last;
  }
  range.first = first;
  range.last = last;
  if (uint64_t(last - first) <= 4 * n) {
    MarkCounted(counts, bits, range);
  } else {
    for (uint64_t i = 0; i < n; ++i)
      MarkBin(bits, slotOf(i));
  }
  return range;
}

// Clears the counters and bits of the occupied bins.
inline void ClearOccupied(uint32_t* histogram, uint64_t* occupiedBits, const SBinRange& occupied)
{
  ForEachSetBit(occupiedBits, occupied.first, occupied.last, [histogram](uint32_t j) { histogram[j] = 0; });
  std::memset(occupiedBits + (occupied.first >> 6), 0, ((occupied.last >> 6) - (occupied.first >> 6) + 1) * 8);
}

// The scratch slots the plateau kernels use.
inline constexpr unsigned kScanScratchSlot = 0;

// What one chunk of the pixel pass gathers: four sets of legend entries and
// of counts (pixel i in set i & 3, so that runs of one index do not wait on
// each other's updates; the sets merge exactly) and the indexes used.
template <class Held>
struct TScanChunk
{
  Held legend[4][kPaletteIndexes];
  uint32_t counts[4][kScaleCountsSize];
  bool used[kPaletteIndexes];
};

// The pixel pass of PE and KIVU: out[i] = indexOf(i); with call.counts the
// counts of the values below lo, per index and above hi (compared as T;
// cleared first); for each index the legend entry after the index (entry
// p + 1, start values set by the caller) raised to the largest value held as
// Held (float or double) that exceeds it, compared as Held, and the index
// marked in `used`. The frame is split into chunks over tbb; each chunk
// keeps the largest value per index, and the chunks merge in order, which
// gives exactly what one pass over the pixels gives (a larger value always
// wins, and equal values are the same value).
template <class Held, class T, class IndexOf>
void ScanPixels(const SScaleCall& call, T lo, T hi, double* legend, bool* used, IndexOf&& indexOf)
{
  constexpr uint64_t kChunk = uint64_t(1) << 16;
  using SChunk = TScanChunk<Held>;
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint64_t chunks = (n + kChunk - 1) / kChunk;
  const bool counting = call.counts != nullptr;
  std::vector<SChunk> fallback;
  SChunk* parts = ScratchArray(call, kScanScratchSlot, chunks, fallback);
  Held start[kPaletteIndexes];
  for (uint32_t p = 0; p < kPaletteIndexes; ++p)
    start[p] = static_cast<Held>(legend[p + 1]);
  static CParallelChoice choice;
  choice.Run(chunks, n, [&](uint64_t first, uint64_t last) {
    // Locals the byte stores below cannot alias, so that nothing is
    // reloaded per pixel.
    const auto index = indexOf;
    const T* const pixels = frame;
    uint8_t* const out = call.out;
    const T low = lo;
    const T high = hi;
    const bool counted = counting;
    for (uint64_t c = first; c != last; ++c) {
      SChunk& part = parts[c];
      for (auto& set : part.legend)
        std::copy(start, start + kPaletteIndexes, set);
      std::memset(part.counts, 0, sizeof(part.counts));
      std::memset(part.used, 0, sizeof(part.used));
      uint32_t(*const counts)[kScaleCountsSize] = part.counts;
      Held(*const held)[kPaletteIndexes] = part.legend;
      bool* const usedHere = part.used;
      const auto one = [&](uint64_t i, uint32_t set) {
        const uint8_t p = index(i);
        const T v = pixels[i];
        out[i] = p;
        if (counted)
          ++counts[set][v > high ? kScaleCountsSize - 1 : (v < low ? 0 : 1 + p)];
        const Held value = static_cast<Held>(v);
        Held& entry = held[set][p];
        entry = value > entry ? value : entry;
        usedHere[p] = true;
      };
      const uint64_t begin = c * kChunk;
      const uint64_t end = std::min(n, begin + kChunk);
      uint64_t i = begin;
      for (; i + 4 <= end; i += 4) {
        one(i, 0);
        one(i + 1, 1);
        one(i + 2, 2);
        one(i + 3, 3);
      }
      for (; i < end; ++i)
        one(i, uint32_t(i & 3));
    }
  });
  if (counting)
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  for (uint64_t c = 0; c < chunks; ++c) {
    const SChunk& part = parts[c];
    for (uint32_t p = 0; p < kPaletteIndexes; ++p) {
      used[p] = used[p] || part.used[p];
      Held best = part.legend[0][p];
      for (uint32_t set = 1; set < 4; ++set)
        best = part.legend[set][p] > best ? part.legend[set][p] : best;
      if (best == Held(0)) {
        // Zeros of both signs compare equal: the first in pixel order is
        // the one a single pass keeps, which the sets cannot tell when
        // they hold zeros of both signs.
        bool negative = false;
        bool positive = false;
        for (uint32_t set = 0; set < 4; ++set)
          if (part.legend[set][p] == Held(0))
            (std::signbit(part.legend[set][p]) ? negative : positive) = true;
        if (negative && positive) {
          const uint64_t end = std::min(n, (c + 1) * kChunk);
          for (uint64_t i = c * kChunk; i < end; ++i)
            if (call.out[i] == p && static_cast<Held>(frame[i]) == Held(0)) {
              best = static_cast<Held>(frame[i]);
              break;
            }
        }
      }
      if (best > static_cast<Held>(legend[p + 1]))
        legend[p + 1] = static_cast<double>(best);
    }
    if (counting)
      for (uint32_t k = 0; k < kScaleCountsSize; ++k)
        call.counts[k] +=
            static_cast<int32_t>(part.counts[0][k] + part.counts[1][k] + part.counts[2][k] + part.counts[3][k]);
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

// A float frame given by the raw values it was converted from: pixel i holds
// values[raw[i]]; raw value r appears counts[r] times (0 outside [first,
// last], and values defined inside it). No present value is NaN or a
// negative zero, so values equal by == are the same bits.
struct SRawValueFrame
{
  const uint16_t* raw = nullptr;
  const uint32_t* counts = nullptr;
  const float* values = nullptr;
  uint32_t first = 1;
  uint32_t last = 0;
};

// RenderPlateauRescaled<float> of such a frame (call.frame the float frame),
// every output the same: bins, counts, legend and indexes made once per
// present raw value (the order of the pixels cannot show in them), then each
// pixel's index one look-up of its raw value.
void RenderPlateauOfRawValues(SPlateauTables& tables, const SScaleCall& call, const SRawValueFrame& frame);

} // namespace qor::ir
