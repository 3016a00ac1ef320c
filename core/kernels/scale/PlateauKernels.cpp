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
  tables.last = BuildShareTable(tables.indexTable, occupied, tables.MaxBin(), tables.outputLevels,
                                [h, P](uint32_t j) { return std::min(h[j], P); });
  std::memset(h + occupied.first, 0, std::size_t(occupied.last - occupied.first + 1) * sizeof(uint32_t));
}

namespace {

// Whether v raises a legend entry: compared in single precision for float
// frames, in double otherwise.
template <class T>
bool RaisesLegend(T v, double current)
{
  if constexpr (std::is_same_v<T, float>)
    return v > static_cast<float>(current);
  else
    return static_cast<double>(v) > current;
}

// The pixel pass and the legend: every pixel's index from indexOf(i), the
// counts below lo, per index and above hi (compared as T), the largest value
// at each index, and indexes without pixels repeating the entry below.
template <class T, class IndexOf>
void WritePixels(const SScaleCall& call, T lo, T hi, IndexOf&& indexOf)
{
  double scratch[kScaleTableSize];
  double* legend = call.legend ? call.legend : scratch;
  std::fill(legend, legend + kScaleTableSize, call.lo);
  legend[kScaleTableSize - 1] = call.hi;
  if (call.counts)
    std::fill(call.counts, call.counts + kScaleCountsSize, 0);
  bool used[kPaletteIndexes] = {};
  const T* frame = call.FrameAs<T>();
  const uint64_t n = call.PixelCount();
  for (uint64_t i = 0; i < n; ++i) {
    const uint8_t p = indexOf(i);
    const T v = frame[i];
    call.out[i] = p;
    if (call.counts)
      ++call.counts[v > hi ? kScaleCountsSize - 1 : (v < lo ? 0 : 1 + p)];
    if (RaisesLegend(v, legend[p + 1]))
      legend[p + 1] = static_cast<double>(v);
    used[p] = true;
  }
  for (uint32_t k = 1; k < kPaletteIndexes; ++k)
    if (!used[k - 1])
      legend[k] = legend[k - 1];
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
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t bin = DirectBin(frame[i], lo, top, M);
    ++tables.histogram[bin];
    occupied.Add(bin);
  }
  BuildPlateauTable(tables, occupied);
  WritePixels<T>(call, lo, hi, [&](uint64_t i) { return tables.IndexOf(ClampToBin(frame[i], M)); });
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
  SBinRange occupied;
  for (uint64_t i = 0; i < n; ++i) {
    const uint32_t bin = rescaler.Bin(frame[i]);
    bins[i] = static_cast<uint16_t>(bin);
    ++tables.histogram[bin];
    occupied.Add(bin);
  }
  BuildPlateauTable(tables, occupied);
  WritePixels<T>(call, lo, hi, [&](uint64_t i) { return tables.IndexOf(bins[i]); });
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
