#pragma once

// Plateau equalisation: the palette-index table of a histogram whose bins
// add at most the plateau value to the cumulative count, shared by the PE
// and KIVU stages, and the PE stage's kernels (core/render/PERenderer.h).
//
// Table: cumulative[0] = 0, cumulative[j + 1] = cumulative[j] + min(h[j],
// plateau); bin j maps to trunc(cumulative[j] x L / cumulative[largest bin])
// in single precision, capped at L - 1; a total of 0 maps every bin to 0.
// The histogram stays zero between calls: a build walks and clears only the
// bins the frame occupied, and bins outside them take the nearer end's
// entry (the entries below the first occupied bin and above the last one
// are constant).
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

#include <algorithm>
#include <cstdint>

namespace qor::ir {

struct SPlateauTables
{
  // binCount counters, zero on entry and on return.
  uint32_t* histogram = nullptr;
  // binCount palette indexes, valid in [first, last].
  uint8_t* indexTable = nullptr;
  uint32_t first = 0;
  uint32_t last = 0;
  // One bin per pixel (rescaled kernels), width x height entries.
  uint16_t* binOfPixel = nullptr;

  uint32_t plateau = 2;
  uint32_t outputLevels = 256;
  uint32_t binCount = 65536;
  bool useLog = false;
  float externalScale = 1.0f;
  bool hasExternalScale = false;

  uint32_t MaxBin() const { return binCount - 1; }
  uint8_t IndexOf(uint32_t bin) const { return indexTable[std::clamp(bin, first, last)]; }
};

// The share table of per-bin amounts (what bin j adds to the cumulative
// count, amount(j), read for j in `occupied` only): entry j is
// trunc(cumulative[j] x L / total) in single precision, capped at L - 1,
// where the total is the cumulative count below the largest bin; a total of
// 0 gives 0 everywhere. Entries first .. last + 1 (at most maxBin) are
// written; the returned last entry stands for every bin above it.
template <class Amount>
uint32_t BuildShareTable(uint8_t* table, const SBinRange& occupied, uint32_t maxBin, uint32_t levels, Amount&& amount)
{
  const uint32_t first = occupied.first;
  const uint32_t last = occupied.last;
  uint64_t total = 0;
  for (uint32_t j = first; j <= last && j < maxBin; ++j)
    total += amount(j);
  const uint32_t mapLast = last < maxBin ? last + 1 : maxBin;
  const float ratio = total == 0 ? 0.0f : static_cast<float>(levels) / static_cast<float>(total);
  uint64_t cumulative = 0;
  for (uint32_t j = first; j <= mapLast; ++j) {
    const uint32_t entry = static_cast<uint32_t>(static_cast<float>(cumulative) * ratio);
    table[j] = static_cast<uint8_t>(entry >= levels ? levels - 1 : entry);
    if (j <= last)
      cumulative += amount(j);
  }
  return mapLast;
}

// The table of the histogram counted over `occupied`, which is then cleared.
void BuildPlateauTable(SPlateauTables& tables, const SBinRange& occupied);

// PE: call.legend and call.counts may be null.
template <class T>
void RenderPlateauDirect(SPlateauTables& tables, const SScaleCall& call);
template <class T>
void RenderPlateauRescaled(SPlateauTables& tables, const SScaleCall& call);

} // namespace qor::ir
