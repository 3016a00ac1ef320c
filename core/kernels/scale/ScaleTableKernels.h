#pragma once

// Mapping values through a scale table (257 breakpoints t[0] .. t[256];
// palette index k stands for the values from t[k] to t[k + 1]), the kernel
// of the custom scale and of a locked scale (core/render/CustomScale.h).
//
// The index of a value v: 0 below t[0] (counter 0), 255 above t[256]
// (counter 257), otherwise the last middle of a binary search over 0..255
// (at most 128 rounds; a middle k with t[k] < v < t[k + 1] ends it, else
// the search goes up when t[k] < v and down otherwise), counter index + 1.
// For an ascending table a value inside an interval gets its index, a
// breakpoint t[k] (1 <= k <= 255) gets k - 1, t[0] gets 0, t[256] gets 255
// and NaN 0; tables with repeated or falling breakpoints get whatever the
// search gives. A search whose state stops changing ends early (every later
// round would repeat it).
//
// 8- and 16-bit frames map through a table of every possible value; large
// frames are split over tbb by rows. Results do not depend on either.

#include "core/kernels/scale/ScaleCall.h"

#include <cstdint>

namespace qor::ir {

// The search's index of v, and its counter (0, index + 1 or 257).
uint8_t ScaleTableIndex(const double* table, double v);
uint32_t ScaleTableCounter(const double* table, double v, uint8_t index);

// Every pixel of call.frame (of T) through the table into call.out; with
// call.counts, the 258 counters (cleared first). call.values map into
// call.valueIndexes. call.lo, call.hi and call.legend are not used.
template <class T>
void MapThroughScaleTable(const double* table, const SScaleCall& call);

} // namespace qor::ir
