#include "core/kernels/scale/PlateauKernels.h"

#include <cstring>
#include <type_traits>

namespace qor::ir {

void BuildPlateauTable(SPlateauTables& tables, const SBinRange& occupied)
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
  ClearOccupied(h, tables.occupiedBits, occupied);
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
  rescaler.Bins(frame, n, bins);
  BuildPlateauTable(
      tables, CountSlots(tables.histogram, tables.occupiedBits, n, [bins](uint64_t i) { return uint32_t(bins[i]); }));
  WritePixels<T>(call, lo, hi, [table = tables.indexTable, first = tables.first, last = tables.last, bins](uint64_t i) {
    return table[std::clamp<uint32_t>(bins[i], first, last)];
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
