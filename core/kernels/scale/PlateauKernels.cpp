#include "core/kernels/scale/PlateauKernels.h"

#include "core/pixels/ParallelChoice.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/pixels/WriteAhead.h"

#include <atomic>
#include <cstring>
#include <type_traits>

namespace qor::ir {

namespace {

// The table without clearing the histogram.
void BuildPlateauTableOnly(SPlateauTables& tables, const SBinRange& occupied)
{
  if (!occupied.Any()) {
    tables.indexTable[0] = 0;
    tables.first = tables.last = 0;
    return;
  }
  const uint32_t P = tables.plateau;
  uint32_t* h = tables.histogram;
  tables.first = occupied.first;
  tables.last = BuildShareTable(tables.indexTable, tables.occupiedBits, occupied, tables.MaxBin(), tables.outputLevels,
                                [h, P](uint32_t j) { return std::min(h[j], P); });
}

} // namespace

void BuildPlateauTable(SPlateauTables& tables, const SBinRange& occupied)
{
  BuildPlateauTableOnly(tables, occupied);
  if (occupied.Any())
    ClearOccupied(tables.histogram, tables.occupiedBits, occupied);
}

namespace {

// Whether a value (of T, given as a double) raises a legend entry: compared
// in single precision for float frames, in double otherwise.
template <class T>
bool RaisesLegend(double v, double current)
{
  if constexpr (std::is_same_v<T, float>)
    return static_cast<float>(v) > static_cast<float>(current);
  else
    return v > current;
}

// The legend (the largest value at each index, indexes without pixels
// repeating the entry below) and the counts (below lo, per index, above
// hi, compared as T), gathered value by value.
struct SPixelOutputs
{
  const SScaleCall& call;
  double scratch[kScaleTableSize];
  double* legend;
  bool used[kPaletteIndexes] = {};

  explicit SPixelOutputs(const SScaleCall& c) : call(c), legend(c.legend ? c.legend : scratch)
  {
    std::fill(legend, legend + kScaleTableSize, call.lo);
    legend[kScaleTableSize - 1] = call.hi;
    if (call.counts)
      std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  }
  // `times` pixels of value v at index p.
  template <class T>
  void Add(T v, T lo, T hi, uint8_t p, uint32_t times = 1)
  {
    if (call.counts)
      call.counts[v > hi ? kScaleCountsSize - 1 : (v < lo ? 0 : 1 + p)] += static_cast<int32_t>(times);
    if (RaisesLegend<T>(static_cast<double>(v), legend[p + 1]))
      legend[p + 1] = static_cast<double>(v);
    used[p] = true;
  }
  void FillGaps()
  {
    for (uint32_t k = 1; k < kPaletteIndexes; ++k)
      if (!used[k - 1])
        legend[k] = legend[k - 1];
  }
};

// The pixel pass: every pixel's index from indexOf(i), with the legend and
// the counts.
template <class T, class IndexOf>
void WritePixels(const SScaleCall& call, T lo, T hi, IndexOf&& indexOf)
{
  SPixelOutputs outputs(call);
  // RaisesLegend's comparison: in single precision for float frames.
  using Held = std::conditional_t<std::is_same_v<T, float>, float, double>;
  ScanPixels<Held>(call, lo, hi, outputs.legend, outputs.used, indexOf);
  outputs.FillGaps();
}

template <class BinOf>
void WriteValueIndexes(const SPlateauTables& tables, const SScaleCall& call, BinOf&& binOf)
{
  const std::vector<float>& values = *call.values;
  std::vector<uint8_t>& indexes = *call.valueIndexes;
  indexes.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    indexes[i] = tables.IndexOf(binOf(static_cast<double>(values[i])));
}

} // namespace

template <class T>
void RenderPlateauDirect(SPlateauTables& tables, const SScaleCall& call)
{
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint32_t M = tables.MaxBin();
  const T lo = SaturateCast<T>(call.lo);
  const T hi = SaturateCast<T>(call.hi);
  const int64_t top = std::min<int64_t>(hi, M);
  SBinRange occupied;
  if constexpr (sizeof(T) <= 2) {
    // Every pixel's bin, index, count slot and legend entry follows from its
    // value: the frame is counted per value, the rest is done per value, and
    // the pixels only look their index up.
    using U = std::make_unsigned_t<T>;
    const SBinRange values =
        CountSlots(tables.valueCounts, tables.valueBits, n, [frame](uint64_t i) { return uint32_t(U(frame[i])); });
    if (values.Any()) {
      ForEachSetBit(tables.valueBits, values.first, values.last, [&](uint32_t u) {
        const uint32_t bin = DirectBin(static_cast<T>(static_cast<U>(u)), lo, top, M);
        tables.histogram[bin] += tables.valueCounts[u];
        MarkBin(tables.occupiedBits, bin);
        occupied.Add(bin);
      });
    }
    BuildPlateauTable(tables, occupied);
    SPixelOutputs outputs(call);
    if (values.Any()) {
      ForEachSetBit(tables.valueBits, values.first, values.last, [&](uint32_t u) {
        const T v = static_cast<T>(static_cast<U>(u));
        const uint8_t p = tables.IndexOf(ClampToBin(v, M));
        tables.valueIndexes[u] = p;
        outputs.Add(v, lo, hi, p, tables.valueCounts[u]);
        tables.valueCounts[u] = 0;
      });
      std::memset(tables.valueBits + (values.first >> 6), 0, ((values.last >> 6) - (values.first >> 6) + 1) * 8);
    }
    const uint8_t* const valueIndexes = tables.valueIndexes;
    uint8_t* const out = call.out;
    for (uint64_t i = 0; i < n; ++i)
      out[i] = valueIndexes[static_cast<U>(frame[i])];
    outputs.FillGaps();
  } else {
    occupied = CountSlots(tables.histogram, tables.occupiedBits, n,
                          [frame, lo, top, M](uint64_t i) { return DirectBin(frame[i], lo, top, M); });
    BuildPlateauTable(tables, occupied);
    WritePixels<T>(call, lo, hi,
                   [table = tables.indexTable, first = tables.first, last = tables.last, frame, M](uint64_t i) {
                     return table[std::clamp(ClampToBin(frame[i], M), first, last)];
                   });
  }
  WriteValueIndexes(tables, call, [M](double c) { return ClampToBin(SaturateCast<T>(c), M); });
}

namespace {

// The pixels above hi, and those below lo that are not above hi, compared
// as the counts compare them (in T; a NaN is neither).
template <class T>
void CountOutside(const T* frame, uint64_t n, T lo, T hi, uint64_t& below, uint64_t& above)
{
  for (uint64_t i = 0; i < n; ++i) {
    const bool over = frame[i] > hi;
    above += over;
    below += !over && frame[i] < lo;
  }
}

// The same for float and double frames in AVX2 lanes (lanes of -1 where a
// comparison holds, summed per lane).
template <class T>
QOR_SIMD_INLINE void CountOutsidePacked(const T* frame, uint64_t n, T lo, T hi, uint64_t& below, uint64_t& above)
{
  using namespace simd;
  constexpr size_t N = 32 / sizeof(T);
  using V = TVec<T, N>;
  using M = decltype(V{} > V{});
  const V vlo = Splat<T, N>(lo);
  const V vhi = Splat<T, N>(hi);
  // A lane counts at most n / N < 2^31 / N pixels: no wrap.
  M under = {};
  M over = {};
  uint64_t i = 0;
  for (; i + N <= n; i += N) {
    const V v = Load<T, N>(frame + i);
    const M up = v > vhi;
    over -= up;
    under -= ~up & (v < vlo);
  }
  for (size_t k = 0; k < N; ++k) {
    above += uint64_t(over[k]);
    below += uint64_t(under[k]);
  }
  CountOutside(frame + i, n - i, lo, hi, below, above);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void CountOutsideAvx2(const T* frame, uint64_t n, T lo, T hi, uint64_t& below,
                                                  uint64_t& above)
{
  CountOutsidePacked(frame, n, lo, hi, below, above);
}

// The scratch slot of the bins whose pixels can hold an index's largest value
// (and of the bins per raw value, RenderPlateauOfRawValues).
constexpr unsigned kTopBinsSlot = 1;
constexpr uint32_t kLookupValues = 65536;

// The rescaled pixel pass when the bin of a value never falls as the value
// rises (no logarithm, a positive factor or an empty range) and every pixel
// lies in an occupied bin (tables.first .. tables.last): the counts and the
// indexes used follow from the histogram (the pixels below lo all lie in
// the bin of lo, those above hi in the bin of hi), and the largest value of
// an index lies in its highest occupied bin, so only the pixels of those
// bins are compared. Each chunk keeps the first largest value, and the
// chunks merge in order: exactly what ScanPixels gives. The histogram is
// cleared on the way. binOfLo and binOfHi are the bins of lo and hi.
// The pixels of frame[0, n) below lo and above hi (CountOutside), in the
// form of the frame's type.
template <class T>
void CountOutsideOf(const T* frame, uint64_t n, T lo, T hi, uint64_t& below, uint64_t& above)
{
  if constexpr (std::is_floating_point_v<T>) {
    if (simd::GetLevel() == simd::ELevel::Avx2) {
      CountOutsideAvx2(frame, n, lo, hi, below, above);
      return;
    }
  }
  CountOutside(frame, n, lo, hi, below, above);
}

// `outside`, when given, holds the pixels below lo and above hi, counted
// already (in the pass that made the bins).
template <class T>
void WriteMonotonePixels(SPlateauTables& tables, const SScaleCall& call, const SBinRange& occupied, T lo, T hi,
                         uint32_t binOfLo, uint32_t binOfHi, const uint64_t* outside = nullptr)
{
  using Held = std::conditional_t<std::is_same_v<T, float>, float, double>;
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const uint16_t* bins = tables.binOfPixel;
  const uint8_t* table = tables.indexTable;
  SPixelOutputs outputs(call);
  uint32_t perIndex[kPaletteIndexes] = {};
  uint32_t topBin[kPaletteIndexes] = {};
  const uint32_t* h = tables.histogram;
  if (occupied.Any())
    ForEachSetBit(tables.occupiedBits, occupied.first, occupied.last, [&](uint32_t b) {
      const uint8_t p = table[b];
      perIndex[p] += h[b];
      topBin[p] = b;
      outputs.used[p] = true;
    });
  ClearOccupied(tables.histogram, tables.occupiedBits, occupied);

  if (call.counts) {
    // Integer counts: slices counted apart add up to the same, in any order.
    std::atomic<uint64_t> belowSum{outside != nullptr ? outside[0] : 0};
    std::atomic<uint64_t> aboveSum{outside != nullptr ? outside[1] : 0};
    constexpr uint64_t kSlice = uint64_t(1) << 18;
    static CParallelChoice outsideChoice;
    if (outside == nullptr)
      outsideChoice.Run((n + kSlice - 1) / kSlice, n, [&](uint64_t first, uint64_t last) {
        const uint64_t begin = first * kSlice;
        const uint64_t count = std::min(n, last * kSlice) - begin;
        uint64_t sliceBelow = 0;
        uint64_t sliceAbove = 0;
        CountOutsideOf(frame + begin, count, lo, hi, sliceBelow, sliceAbove);
        belowSum.fetch_add(sliceBelow, std::memory_order_relaxed);
        aboveSum.fetch_add(sliceAbove, std::memory_order_relaxed);
      });
    const uint64_t below = belowSum.load();
    const uint64_t above = aboveSum.load();
    for (uint32_t p = 0; p < kPaletteIndexes; ++p)
      call.counts[1 + p] = static_cast<int32_t>(perIndex[p]);
    call.counts[0] = static_cast<int32_t>(below);
    call.counts[kScaleCountsSize - 1] = static_cast<int32_t>(above);
    if (below != 0)
      call.counts[1 + table[binOfLo]] -= static_cast<int32_t>(below);
    if (above != 0)
      call.counts[1 + table[binOfHi]] -= static_cast<int32_t>(above);
  }

  // The highest occupied bin of every index used, as bits.
  const uint32_t words = tables.binCount / 64;
  std::vector<uint64_t> topFallback;
  uint64_t* top = ScratchArray(call, kTopBinsSlot, words, topFallback);
  std::memset(top, 0, words * sizeof(uint64_t));
  for (uint32_t p = 0; p < kPaletteIndexes; ++p)
    if (outputs.used[p])
      MarkBin(top, topBin[p]);

  constexpr uint64_t kChunk = uint64_t(1) << 16;
  const uint64_t chunks = (n + kChunk - 1) / kChunk;
  using SChunk = TScanChunk<Held>;
  std::vector<SChunk> fallback;
  SChunk* parts = ScratchArray(call, kScanScratchSlot, chunks, fallback);
  Held start[kPaletteIndexes];
  for (uint32_t p = 0; p < kPaletteIndexes; ++p)
    start[p] = static_cast<Held>(outputs.legend[p + 1]);
  static CParallelChoice choice;
  choice.Run(chunks, n, [&](uint64_t firstChunk, uint64_t lastChunk) {
    const uint16_t* const binOf = bins;
    const uint8_t* const indexOf = table;
    const uint64_t* const isTop = top;
    const T* const pixels = frame;
    uint8_t* const out = call.out;
    for (uint64_t c = firstChunk; c != lastChunk; ++c) {
      // Pixel i raises set i & 3, so that a run of one index does not wait
      // on its own updates; the sets merge below.
      Held(*const sets)[kPaletteIndexes] = parts[c].legend;
      for (uint32_t s = 0; s < 4; ++s)
        std::copy(start, start + kPaletteIndexes, sets[s]);
      const auto one = [&](uint64_t i, uint32_t s) {
        const uint32_t b = binOf[i];
        const uint8_t p = indexOf[b];
        out[i] = p;
        if ((isTop[b >> 6] >> (b & 63)) & 1) {
          const Held value = static_cast<Held>(pixels[i]);
          if (value > sets[s][p])
            sets[s][p] = value;
        }
      };
      const uint64_t end = std::min(n, (c + 1) * kChunk);
      uint64_t i = c * kChunk;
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
  for (uint64_t c = 0; c < chunks; ++c) {
    const Held(*const sets)[kPaletteIndexes] = parts[c].legend;
    for (uint32_t p = 0; p < kPaletteIndexes; ++p) {
      Held best = sets[0][p];
      for (uint32_t s = 1; s < 4; ++s)
        best = sets[s][p] > best ? sets[s][p] : best;
      if (best == Held(0)) {
        // Zeros of both signs compare equal: one pass keeps the first in
        // pixel order, which the sets cannot tell when they hold both.
        bool negative = false;
        bool positive = false;
        for (uint32_t s = 0; s < 4; ++s)
          if (sets[s][p] == Held(0))
            (std::signbit(sets[s][p]) ? negative : positive) = true;
        if (negative && positive) {
          const uint64_t end = std::min(n, (c + 1) * kChunk);
          for (uint64_t i = c * kChunk; i < end; ++i) {
            const uint32_t b = bins[i];
            if (call.out[i] == p && ((top[b >> 6] >> (b & 63)) & 1) && static_cast<Held>(frame[i]) == Held(0) &&
                static_cast<Held>(frame[i]) > start[p]) {
              best = static_cast<Held>(frame[i]);
              break;
            }
          }
        }
      }
      if (best > static_cast<Held>(outputs.legend[p + 1]))
        outputs.legend[p + 1] = static_cast<double>(best);
    }
  }
  outputs.FillGaps();
}

} // namespace

namespace {

// The scratch slots of the band counts and their ranges.
constexpr unsigned kBandCountsSlot = 2;
constexpr unsigned kBandRangesSlot = 3;

// What CountSlots gives for the pixels' bins (tables.histogram counted,
// its occupied bits set, the range returned): on one thread, or for frames
// of several bands in bands over the pool, each counted into a table of its
// own (from the call's scratch) and the tables then added bin by bin.
// Integer counts, so the sum is the same in any order.
SBinRange CountBins(SPlateauTables& tables, const SScaleCall& call, const uint16_t* bins, uint64_t n)
{
  const auto slotOf = [bins](uint64_t i) { return uint32_t(bins[i]); };
  // Bands of at least 64 K pixels, at most 32 of them.
  const uint64_t kBand = std::max<uint64_t>(uint64_t(1) << 16, (n + 31) / 32);
  const uint64_t bands = (n + kBand - 1) / kBand;
  const uint32_t binCount = tables.binCount;
  if (bands < 2 || binCount == 0)
    return CountSlots(tables.histogram, tables.occupiedBits, n, slotOf);
  static CParallelChoice choice;
  SBinRange occupied;
  choice.Choose(
      n, [&] { occupied = CountSlots(tables.histogram, tables.occupiedBits, n, slotOf); },
      [&] {
        std::vector<uint32_t> countsFallback;
        std::vector<SBinRange> rangesFallback;
        uint32_t* counts = ScratchArray(call, kBandCountsSlot, std::size_t(bands) * binCount, countsFallback);
        SBinRange* ranges = ScratchArray(call, kBandRangesSlot, std::size_t(bands), rangesFallback);
        SplitInClaims(bands, 1, [&](uint64_t firstBand, uint64_t lastBand) {
          for (uint64_t b = firstBand; b != lastBand; ++b) {
            uint32_t* const local = counts + b * binCount;
            std::memset(local, 0, std::size_t(binCount) * sizeof(uint32_t));
            uint32_t first = UINT32_MAX;
            uint32_t last = 0;
            const uint64_t end = std::min(n, (b + 1) * kBand);
            for (uint64_t i = b * kBand; i < end; ++i) {
              const uint32_t slot = bins[i];
              ++local[slot];
              first = slot < first ? slot : first;
              last = slot > last ? slot : last;
            }
            ranges[b] = SBinRange{first, last};
          }
        });
        for (uint64_t b = 0; b < bands; ++b) {
          occupied.Add(ranges[b].first);
          occupied.Add(ranges[b].last);
        }
        constexpr uint32_t kBinSlice = 4096;
        const uint32_t slices = (occupied.last - occupied.first) / kBinSlice + 1;
        uint32_t* const histogram = tables.histogram;
        SplitInClaims(slices, 1, [&](uint64_t firstSlice, uint64_t lastSlice) {
          for (uint32_t k = uint32_t(firstSlice); k != uint32_t(lastSlice); ++k) {
            const uint32_t from = occupied.first + k * kBinSlice;
            const uint32_t to = std::min(occupied.last, from + kBinSlice - 1);
            for (uint32_t j = from; j <= to; ++j) {
              uint32_t sum = 0;
              for (uint64_t b = 0; b < bands; ++b)
                sum += counts[b * binCount + j];
              histogram[j] = sum;
            }
          }
        });
        if (uint64_t(occupied.last - occupied.first) <= 4 * n) {
          MarkCounted(histogram, tables.occupiedBits, occupied);
        } else {
          for (uint64_t i = 0; i < n; ++i)
            MarkBin(tables.occupiedBits, slotOf(i));
        }
      });
  return occupied;
}

} // namespace

template <class T>
void RenderPlateauRescaled(SPlateauTables& tables, const SScaleCall& call)
{
  // PE keeps the logarithms of 64-bit integers in double.
  using R = std::conditional_t<std::is_integral_v<T>, double, T>;
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  const T lo = LimitAs<T>(call.lo);
  const T hi = LimitAs<T>(call.hi);
  const SRescaler<T, R> rescaler(tables.useLog, lo, hi, tables.MaxBin(), tables.hasExternalScale,
                                 tables.externalScale);
  uint16_t* bins = tables.binOfPixel;
  // Without the logarithm the clamps and the product never let a bin fall
  // as the value rises, unless the factor is negative over a real range.
  const bool monotone = !rescaler.useLog && (rescaler.factor > 0.0f || !(lo < hi));
  // The monotone pixel pass takes the pixels below and above the range from
  // this pass, counted slice by slice while the slice is at hand (integer
  // counts: the same in any order).
  const bool countOutside = monotone && call.counts != nullptr;
  std::atomic<uint64_t> belowSum{0};
  std::atomic<uint64_t> aboveSum{0};
  // Each bin depends on its own pixel alone: slices in any order, on any thread.
  constexpr uint64_t kBinSlice = uint64_t(1) << 16;
  static CParallelChoice binChoice;
  binChoice.Run((n + kBinSlice - 1) / kBinSlice, n, [&](uint64_t first, uint64_t last) {
    uint64_t below = 0;
    uint64_t above = 0;
    for (uint64_t slice = first; slice != last; ++slice) {
      const uint64_t begin = slice * kBinSlice;
      const uint64_t count = std::min(n, begin + kBinSlice) - begin;
      rescaler.Bins(frame + begin, count, bins + begin);
      if (countOutside)
        CountOutsideOf(frame + begin, count, lo, hi, below, above);
    }
    if (countOutside) {
      belowSum.fetch_add(below, std::memory_order_relaxed);
      aboveSum.fetch_add(above, std::memory_order_relaxed);
    }
  });
  const SBinRange occupied = CountBins(tables, call, bins, n);
  if (monotone && n != 0) {
    BuildPlateauTableOnly(tables, occupied);
    const uint64_t outside[2] = {belowSum.load(), aboveSum.load()};
    WriteMonotonePixels<T>(tables, call, occupied, lo, hi, rescaler.Bin(lo), rescaler.Bin(hi),
                           countOutside ? outside : nullptr);
  } else {
    BuildPlateauTable(tables, occupied);
    WritePixels<T>(call, lo, hi,
                   [table = tables.indexTable, first = tables.first, last = tables.last, bins](uint64_t i) {
                     return table[std::clamp<uint32_t>(bins[i], first, last)];
                   });
  }
  WriteValueIndexes(tables, call, [&](double c) { return rescaler.BinOfValue(c); });
}

void RenderPlateauOfRawValues(SPlateauTables& tables, const SScaleCall& call, const SRawValueFrame& frame)
{
  using T = float;
  const uint64_t n = call.PixelCount();
  const T lo = LimitAs<T>(call.lo);
  const T hi = LimitAs<T>(call.hi);
  const SRescaler<T, T> rescaler(tables.useLog, lo, hi, tables.MaxBin(), tables.hasExternalScale,
                                 tables.externalScale);
  const bool any = frame.first <= frame.last;
  const uint32_t* const counts = frame.counts;
  // The bin of every raw value of the range, through the pixels' own loop.
  std::vector<uint16_t> binsFallback;
  uint16_t* bins = ScratchArray(call, kTopBinsSlot, std::size_t(kLookupValues), binsFallback);
  SBinRange occupied;
  if (any) {
    rescaler.Bins(frame.values + frame.first, frame.last - frame.first + 1, bins + frame.first);
    for (uint32_t r = frame.first; r <= frame.last; ++r) {
      if (counts[r] == 0)
        continue;
      const uint32_t bin = bins[r];
      tables.histogram[bin] += counts[r];
      MarkBin(tables.occupiedBits, bin);
      occupied.Add(bin);
    }
  }
  BuildPlateauTable(tables, occupied);
  SPixelOutputs outputs(call);
  uint8_t* const indexOfRaw = tables.valueIndexes;
  if (any)
    for (uint32_t r = frame.first; r <= frame.last; ++r) {
      if (counts[r] == 0)
        continue;
      const uint8_t p = tables.IndexOf(bins[r]);
      indexOfRaw[r] = p;
      outputs.Add<T>(frame.values[r], lo, hi, p, counts[r]);
    }
  outputs.FillGaps();
  // Each pixel's index depends on its own raw value alone: slices in any
  // order, on any thread.
  constexpr uint64_t kSlice = uint64_t(1) << 16;
  static CParallelChoice choice;
  choice.Run((n + kSlice - 1) / kSlice, n, [&](uint64_t firstSlice, uint64_t lastSlice) {
    const uint16_t* const raw = frame.raw;
    const uint8_t* const table = indexOfRaw;
    uint8_t* const out = call.out;
    const uint64_t begin = firstSlice * kSlice;
    const uint64_t end = std::min(n, lastSlice * kSlice);
    // The index image was last read by other threads (WriteAhead.h).
    WriteAheadInSteps(
        std::size_t(end - begin),
        [&, raw = raw + begin, out = out + begin](std::size_t b, std::size_t e) {
          for (std::size_t i = b; i < e; ++i)
            out[i] = table[raw[i]];
        },
        {out + begin, 1});
  });
  WriteValueIndexes(tables, call, [&](double c) { return rescaler.BinOfValue(c); });
}

#define QOR_PE_DIRECT(T) template void RenderPlateauDirect<T>(SPlateauTables&, const SScaleCall&);
QOR_PE_DIRECT(int8_t)
QOR_PE_DIRECT(uint8_t)
QOR_PE_DIRECT(int16_t)
QOR_PE_DIRECT(uint16_t)
QOR_PE_DIRECT(int32_t)
QOR_PE_DIRECT(uint32_t)
#undef QOR_PE_DIRECT
template void RenderPlateauRescaled<int64_t>(SPlateauTables&, const SScaleCall&);
template void RenderPlateauRescaled<float>(SPlateauTables&, const SScaleCall&);
template void RenderPlateauRescaled<double>(SPlateauTables&, const SScaleCall&);

} // namespace qor::ir
