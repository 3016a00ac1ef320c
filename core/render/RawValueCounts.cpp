#include "core/render/RawValueCounts.h"

#include "core/pixels/MinMax.h"
#include "core/pixels/ParallelChoice.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace qor {

namespace {

// Bands of at least 64 K pixels, at most 16 of them: each band counts into a
// table of its own (256 KB, zero between calls: only the band's range is
// read and cleared), so a camera-sized frame can take a few.
constexpr uint64_t kMinBand = uint64_t(1) << 16;
constexpr uint32_t kMaxBands = 16;

struct SRange
{
  uint32_t first = UINT32_MAX;
  uint32_t last = 0;
};

// Adds tables[0, count) into total over the values [first, last] and leaves
// them zero there, four values at a time in one pass over the range (each
// table is zero outside the range it counted, so the union of the ranges
// serves them all). Integer sums: the same as adding table by table.
void AddAndClear(uint32_t* total, uint32_t* const* tables, uint32_t count, uint32_t first, uint32_t last)
{
  using TFour = uint32_t __attribute__((vector_size(16)));
  uint32_t* local[kMaxBands];
  count = std::min(count, kMaxBands);
  std::copy(tables, tables + count, local);
  const TFour zero = {};
  uint64_t r = first;
  const uint64_t end = uint64_t(last) + 1;
  for (; r + 4 <= end; r += 4) {
    TFour sum;
    std::memcpy(&sum, total + r, sizeof sum);
    for (uint32_t t = 0; t < count; ++t) {
      TFour part;
      std::memcpy(&part, local[t] + r, sizeof part);
      sum += part;
      std::memcpy(local[t] + r, &zero, sizeof zero);
    }
    std::memcpy(total + r, &sum, sizeof sum);
  }
  for (; r < end; ++r)
    for (uint32_t t = 0; t < count; ++t) {
      total[r] += local[t][r];
      local[t][r] = 0;
    }
}

// Counts frame[0, n) into counts, which are zero on entry. The range comes
// from the packed scan first: carried through the counting loop, the two
// comparisons made it more than twice as slow.
SRange CountInto(uint32_t* counts, const uint16_t* frame, uint64_t n)
{
  if (n == 0)
    return SRange{};
  uint16_t lo = 0;
  uint16_t hi = 0;
  GetMinMax<uint16_t, uint16_t>(frame, n, &lo, &hi);
  for (uint64_t i = 0; i < n; ++i)
    ++counts[frame[i]];
  return SRange{lo, hi};
}

// The same, pixel i counted in set i & 3 of `sets` (four tables of kValues,
// zero on entry and on return) and the sets then added into counts: runs of
// one raw value do not wait on their own increments. The range comes from
// the packed scan first, so that the counting loop carries nothing else.
SRange CountInSets(uint32_t* counts, uint32_t* sets, const uint16_t* frame, uint64_t n)
{
  constexpr uint32_t V = SRawValueCounts::kValues;
  uint16_t lo = 0;
  uint16_t hi = 0;
  GetMinMax<uint16_t, uint16_t>(frame, n, &lo, &hi);
  uint32_t* const s0 = sets;
  uint32_t* const s1 = sets + V;
  uint32_t* const s2 = sets + 2 * V;
  uint32_t* const s3 = sets + 3 * V;
  uint64_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++s0[frame[i]];
    ++s1[frame[i + 1]];
    ++s2[frame[i + 2]];
    ++s3[frame[i + 3]];
  }
  for (; i < n; ++i)
    ++sets[(i & 3) * V + frame[i]];
  uint32_t* const all[4] = {s0, s1, s2, s3};
  AddAndClear(counts, all, 4, lo, hi);
  return SRange{lo, hi};
}

} // namespace

SRawValueCounts::SRawValueCounts() = default;
SRawValueCounts::~SRawValueCounts() = default;

bool SRawValueCounts::Allocate()
{
  if (counts && values && flags)
    return true;
  counts.reset(new (std::nothrow) uint32_t[kValues]());
  values.reset(new (std::nothrow) float[kValues]);
  flags.reset(new (std::nothrow) uint8_t[kValues]);
  first = 1;
  last = 0;
  if (!counts || !values || !flags) {
    counts.reset();
    values.reset();
    flags.reset();
    return false;
  }
  return true;
}

bool SRawValueCounts::Count(const uint16_t* frame, uint32_t n)
{
  valid = false;
  plain = false;
  flagsStand = false;
  if (!Allocate() || (n != 0 && frame == nullptr))
    return false;
  if (first <= last)
    std::memset(counts.get() + first, 0, std::size_t(last - first + 1) * sizeof(uint32_t));
  raw = frame;
  pixels = n;
  converted = nullptr;
  first = 1;
  last = 0;
  if (n == 0)
    return true;
  const uint64_t bands = std::min<uint64_t>(kMaxBands, std::max<uint64_t>(1, n / kMinBand));
  SRange range;
  static CParallelChoice choice;
  const auto serial = [&] {
    if (!m_sets)
      m_sets.reset(new (std::nothrow) uint32_t[4 * std::size_t(kValues)]());
    range = m_sets ? CountInSets(counts.get(), m_sets.get(), frame, n) : CountInto(counts.get(), frame, n);
  };
  if (bands < 2) {
    serial();
  } else {
    choice.Choose(n, serial, [&] {
      if (!m_bandCounts || m_bands < bands) {
        m_bandCounts.reset(new (std::nothrow) uint32_t[bands * kValues]());
        m_bands = m_bandCounts ? uint32_t(bands) : 0;
      }
      if (!m_bandCounts) {
        serial();
        return;
      }
      SRange ranges[kMaxBands];
      SplitInClaims(bands, 1, [&](uint64_t firstBand, uint64_t lastBand) {
        for (uint64_t b = firstBand; b != lastBand; ++b) {
          uint32_t* local = m_bandCounts.get() + b * kValues;
          const uint64_t begin = n * b / bands;
          const uint64_t end = n * (b + 1) / bands;
          ranges[b] = CountInto(local, frame + begin, end - begin);
        }
      });
      for (uint64_t b = 0; b < bands; ++b) {
        range.first = std::min(range.first, ranges[b].first);
        range.last = std::max(range.last, ranges[b].last);
      }
      // Integer sums: the same in any order. Each band's table is left zero.
      uint32_t* tables[kMaxBands];
      for (uint64_t b = 0; b < bands; ++b)
        tables[b] = m_bandCounts.get() + b * kValues;
      AddAndClear(counts.get(), tables, uint32_t(bands), range.first, range.last);
    });
  }
  first = range.first;
  last = range.last;
  return true;
}

void SRawValueCounts::Finish(const void* convertedFrame)
{
  converted = convertedFrame;
  bool ok = true;
  for (uint32_t r = first; r <= last && first <= last; ++r) {
    if (counts[r] == 0)
      continue;
    const float v = values[r];
    if (std::isnan(v) || (v == 0.0f && std::signbit(v))) {
      ok = false;
      break;
    }
  }
  plain = ok;
  valid = true;
  flagsStand = true;
}

const uint16_t* GetRawValueRamp()
{
  static const auto* ramp = [] {
    auto* r = new uint16_t[SRawValueCounts::kValues];
    for (uint32_t k = 0; k < SRawValueCounts::kValues; ++k)
      r[k] = uint16_t(k);
    return r;
  }();
  return ramp;
}

} // namespace qor
