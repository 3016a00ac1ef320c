// The Linear, PE, KIVU and APE scale engines.

#include "core/display/ScaleEngines.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cstring>

namespace qor::reduce {

namespace {

constexpr uint32_t kLastValue = kLevelTableSize - 1;

// The bins a histogram occupies: first and last, or none.
struct SOccupied
{
  uint32_t first = 0;
  uint32_t last = 0;
  bool any = false;
};

uint16_t ClampValue(uint16_t v, uint16_t lo, uint16_t hi)
{
  return v < lo ? lo : (v > hi ? std::max(hi, lo) : v);
}

// Counts every value, clamped into [lo, hi] (lo wins when lo > hi), in its
// bin; a large count spreads over four partial histograms, so that repeated
// values do not stall on one bin, and merges them over the occupied span
// only (clamping keeps order: the extremes of the clamped values are the
// clamped extremes). The bins the previous count occupied are cleared first.
// Frames of at least this many values are counted over tbb, and their
// levels drawn over tbb rows.
constexpr std::size_t kParallelValues = std::size_t(1) << 20;

SOccupied CountHistogramParallel(const uint16_t* values, std::size_t count, uint16_t lo, uint16_t hi,
                                 SLevelHistogram& levels);

// The threads tbb may run this call's loops on: the arena's, within the
// process-wide limit.
uint32_t ThreadsAvailable()
{
  const std::size_t limit = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
  return uint32_t(std::min<std::size_t>(limit, std::size_t(std::max(1, tbb::this_task_arena::max_concurrency()))));
}

SOccupied CountHistogram(const uint16_t* values, std::size_t count, uint16_t lo, uint16_t hi,
                         SLevelHistogram& levels)
{
  if (!levels.bins)
    levels.bins.reset(new uint32_t[kLevelTableSize]());
  uint32_t* histogram = levels.bins.get();
  if (levels.any)
    std::fill(histogram + levels.first, histogram + levels.last + 1, 0u);
  levels.any = false;
  if (count == 0)
    return {};
  // Chunks pay for their own tables only when threads share them out.
  if (count >= kParallelValues && ThreadsAvailable() > 1)
    return CountHistogramParallel(values, count, lo, hi, levels);
  uint16_t minValue = 65535;
  uint16_t maxValue = 0;
  if (count < 4096) {
    for (std::size_t i = 0; i < count; ++i) {
      const uint16_t v = ClampValue(values[i], lo, hi);
      ++histogram[v];
      minValue = std::min(minValue, v);
      maxValue = std::max(maxValue, v);
    }
  } else {
    if (!levels.partials)
      levels.partials.reset(new uint32_t[3 * std::size_t(kLevelTableSize)]());
    uint32_t* h1 = levels.partials.get();
    uint32_t* h2 = h1 + kLevelTableSize;
    uint32_t* h3 = h2 + kLevelTableSize;
    uint16_t rawMin = 65535;
    uint16_t rawMax = 0;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
      const uint16_t a = values[i];
      const uint16_t b = values[i + 1];
      const uint16_t c = values[i + 2];
      const uint16_t d = values[i + 3];
      ++histogram[ClampValue(a, lo, hi)];
      ++h1[ClampValue(b, lo, hi)];
      ++h2[ClampValue(c, lo, hi)];
      ++h3[ClampValue(d, lo, hi)];
      rawMin = std::min(rawMin, std::min(std::min(a, b), std::min(c, d)));
      rawMax = std::max(rawMax, std::max(std::max(a, b), std::max(c, d)));
    }
    for (; i < count; ++i) {
      ++histogram[ClampValue(values[i], lo, hi)];
      rawMin = std::min(rawMin, values[i]);
      rawMax = std::max(rawMax, values[i]);
    }
    minValue = ClampValue(rawMin, lo, hi);
    maxValue = ClampValue(rawMax, lo, hi);
    for (uint32_t k = minValue; k <= maxValue; ++k) {
      histogram[k] += h1[k] + h2[k] + h3[k];
      h1[k] = h2[k] = h3[k] = 0;
    }
  }
  levels.first = minValue;
  levels.last = maxValue;
  levels.any = true;
  return {minValue, maxValue, true};
}

// The same counts for a large frame: up to kCountChunks runs of values (as
// many as there are threads) over tbb, each into a table of its own (zero
// between calls), added into the histogram over the occupied span, itself
// split over tbb.
SOccupied CountHistogramParallel(const uint16_t* values, std::size_t count, uint16_t lo, uint16_t hi,
                                 SLevelHistogram& levels)
{
  const uint32_t kChunks = std::min<uint32_t>(SLevelHistogram::kCountChunks, std::max<uint32_t>(2, ThreadsAvailable()));
  if (!levels.chunks)
    levels.chunks.reset(new uint32_t[std::size_t(SLevelHistogram::kCountChunks) * kLevelTableSize]());
  uint32_t* tables = levels.chunks.get();
  uint16_t chunkMin[SLevelHistogram::kCountChunks];
  uint16_t chunkMax[SLevelHistogram::kCountChunks];
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, kChunks, 1), [&](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t c = r.begin(); c != r.end(); ++c) {
      uint32_t* h = tables + std::size_t(c) * kLevelTableSize;
      const std::size_t begin = count * c / kChunks;
      const std::size_t end = count * (c + 1) / kChunks;
      uint16_t rawMin = 65535;
      uint16_t rawMax = 0;
      for (std::size_t i = begin; i < end; ++i) {
        ++h[ClampValue(values[i], lo, hi)];
        rawMin = std::min(rawMin, values[i]);
        rawMax = std::max(rawMax, values[i]);
      }
      chunkMin[c] = rawMin;
      chunkMax[c] = rawMax;
    }
  });
  uint16_t rawMin = 65535;
  uint16_t rawMax = 0;
  for (uint32_t c = 0; c < kChunks; ++c) {
    rawMin = std::min(rawMin, chunkMin[c]);
    rawMax = std::max(rawMax, chunkMax[c]);
  }
  const uint16_t minValue = ClampValue(rawMin, lo, hi);
  const uint16_t maxValue = ClampValue(rawMax, lo, hi);
  uint32_t* histogram = levels.bins.get();
  tbb::parallel_for(tbb::blocked_range<uint32_t>(minValue, uint32_t(maxValue) + 1, 4096),
                    [&](const tbb::blocked_range<uint32_t>& r) {
                      for (uint32_t c = 0; c < kChunks; ++c) {
                        uint32_t* h = tables + std::size_t(c) * kLevelTableSize;
                        for (uint32_t k = r.begin(); k != r.end(); ++k) {
                          histogram[k] += h[k];
                          h[k] = 0;
                        }
                      }
                    });
  levels.first = minValue;
  levels.last = maxValue;
  levels.any = true;
  return {minValue, maxValue, true};
}

// The level of a clipped cumulative count: trunc(count x 256 / total) in
// single precision, at most 255.
class SPlateauLevel
{
public:
  explicit SPlateauLevel(uint32_t total) : m_total(total), m_factor(total != 0 ? 256.0f / float(total) : 0.0f) {}
  uint8_t operator()(uint32_t cumulative) const
  {
    const float x = static_cast<float>(cumulative) * m_factor;
    return x >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(x);
  }
  // A total of 0 maps every value to level 0: the table is filled and false
  // returned; otherwise nothing is written.
  bool Fill(uint8_t* lut) const
  {
    if (m_total != 0)
      return true;
    std::memset(lut, 0, kLevelTableSize);
    return false;
  }

private:
  uint32_t m_total;
  float m_factor;
};

// The plateau-equalised level table of a histogram: level = trunc(clipped
// cumulative count below the value x 256 / clipped total), single
// precision, at most 255; level 0 everywhere for a total of 0. Only the
// occupied bins are visited: below them the count is 0, above them the
// total.
void EqualiseHistogram(const uint32_t* histogram, const SOccupied& occupied, uint32_t plateau, uint8_t* lut)
{
  uint32_t total = 0;
  if (occupied.any)
    for (uint32_t k = occupied.first; k <= occupied.last; ++k)
      total += std::min(histogram[k], plateau);
  const SPlateauLevel level(total);
  if (!level.Fill(lut))
    return;
  std::memset(lut, 0, occupied.first + 1);
  uint32_t cumulative = std::min(histogram[occupied.first], plateau);
  for (uint32_t k = occupied.first + 1; k <= occupied.last; ++k) {
    lut[k] = level(cumulative);
    cumulative += std::min(histogram[k], plateau);
  }
  if (occupied.last < kLastValue)
    std::memset(lut + occupied.last + 1, level(total), kLastValue - occupied.last);
}

// The same table from the values themselves, sorted ascending (not empty).
void EqualiseSorted(const std::vector<uint16_t>& sorted, uint32_t plateau, uint8_t* lut)
{
  uint32_t total = 0;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i])
      ++j;
    total += std::min(uint32_t(j - i), plateau);
    i = j;
  }
  const SPlateauLevel level(total);
  if (!level.Fill(lut))
    return;
  // Values up to the first occupied one have nothing below them; each next
  // run up to an occupied value has the count below it.
  uint32_t previous = sorted.front();
  std::memset(lut, 0, previous + 1);
  uint32_t cumulative = 0;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i])
      ++j;
    const uint32_t value = sorted[i];
    if (value > previous)
      std::memset(lut + previous + 1, level(cumulative), value - previous);
    cumulative += std::min(uint32_t(j - i), plateau);
    previous = value;
    i = j;
  }
  if (previous < kLastValue)
    std::memset(lut + previous + 1, level(total), kLastValue - previous);
}

// write(r, row values) for every row; a large frame's rows over tbb (each
// row on its own, so the split changes nothing).
template <class Write>
void ForEachLevelRow(const uint16_t* values, uint32_t width, uint32_t height, Write&& write)
{
  if (std::size_t(width) * height < kParallelValues || ThreadsAvailable() < 2) {
    for (uint32_t r = 0; r < height; ++r)
      write(r, values + std::size_t(r) * width);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, height, std::max<uint32_t>(1, 65536 / std::max(width, 1u))),
                    [&](const tbb::blocked_range<uint32_t>& rows) {
                      for (uint32_t r = rows.begin(); r != rows.end(); ++r)
                        write(r, values + std::size_t(r) * width);
                    });
}

} // namespace

SPaletteColors32 MakePaletteColors32(const std::array<SRgb, kDisplayLevels>& table)
{
  SPaletteColors32 colors{};
  for (uint32_t i = 0; i < kDisplayLevels; ++i)
    colors[i] = MakeColor32(table[i].r, table[i].g, table[i].b);
  return colors;
}

void BuildLutFromScale(const uint16_t* boundaries, uint8_t* lut)
{
  std::array<uint16_t, kScaleBoundaries> q{};
  q[0] = boundaries[0];
  for (uint32_t i = 1; i < kScaleBoundaries; ++i)
    q[i] = std::max(boundaries[i], q[i - 1]);
  std::memset(lut, 0, q[0]);
  for (uint32_t j = 0; j < 255; ++j)
    std::memset(lut + q[j], int(j), std::size_t(q[j + 1] - q[j]));
  lut[q[255]] = 254;
  if (q[255] < kLastValue)
    std::memset(lut + q[255] + 1, 255, kLastValue - q[255]);
}

// --- Shared LUT engine -------------------------------------------------------

CLutScaleEngine::CLutScaleEngine() : m_lut(new uint8_t[kLevelTableSize]()) {}

void CLutScaleEngine::RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                    uint8_t* out) const
{
  ForEachLevelRow(values, width, height,
                  [&](uint32_t r, const uint16_t* row) { MapIndexes(row, width, out + r * outStride); });
}

uint32_t CLutScaleEngine::MapIndexes(const uint16_t* values, uint32_t count, uint8_t* out) const
{
  const uint8_t* lut = m_lut.get();
  for (uint32_t i = 0; i < count; ++i)
    out[i] = lut[values[i]];
  return count;
}

namespace {

// One row (or run) of levels into colours; everything it reads comes as an
// argument, so the byte stores cannot make it read anything again.
void RgbRow(const uint16_t* row, uint32_t width, uint8_t* o, const uint8_t* lut, const SRgb* palette)
{
  for (uint32_t i = 0; i < width; ++i, o += 3) {
    const SRgb& c = palette[lut[row[i]]];
    o[0] = c.r;
    o[1] = c.g;
    o[2] = c.b;
  }
}

void Colours32Row(const uint16_t* row, uint32_t width, uint8_t* o, const uint8_t* lut, const uint32_t* palette32)
{
  for (uint32_t i = 0; i < width; ++i)
    std::memcpy(o + 4 * std::size_t(i), &palette32[lut[row[i]]], 4);
}

void Colours32Run(const uint16_t* values, uint32_t count, uint32_t* out, const uint8_t* lut, const uint32_t* palette32)
{
  for (uint32_t i = 0; i < count; ++i)
    out[i] = palette32[lut[values[i]]];
}

} // namespace

void CLutScaleEngine::RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                uint8_t* out, const SRgb* palette) const
{
  const uint8_t* lut = m_lut.get();
  ForEachLevelRow(values, width, height, [&](uint32_t r, const uint16_t* row) {
    RgbRow(row, width, out + r * outStride, lut, palette);
  });
}

void CLutScaleEngine::RenderColors32(const uint16_t* values, uint32_t count, uint32_t* out,
                                     const uint32_t* palette32) const
{
  const uint8_t* lut = m_lut.get();
  if (count < kParallelValues || ThreadsAvailable() < 2) {
    Colours32Run(values, count, out, lut, palette32);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, count, 65536), [&](const tbb::blocked_range<uint32_t>& r) {
    Colours32Run(values + r.begin(), r.end() - r.begin(), out + r.begin(), lut, palette32);
  });
}

void CLutScaleEngine::RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                     uint8_t* out, const uint32_t* palette32) const
{
  const uint8_t* lut = m_lut.get();
  ForEachLevelRow(values, width, height, [&](uint32_t r, const uint16_t* row) {
    Colours32Row(row, width, out + r * outStride, lut, palette32);
  });
}

// --- Linear --------------------------------------------------------------------

CLinearScaleEngine::CLinearScaleEngine() = default;

void CLinearScaleEngine::Prepare(const uint16_t* values, uint32_t width, uint32_t height, bool rangeGiven, uint16_t lo,
                                 uint16_t hi)
{
  if (m_locked)
    return;
  uint32_t low = lo;
  uint32_t high = hi;
  if (!rangeGiven) {
    CountHistogram(values, std::size_t(width) * height, lo, hi, m_histogram);
    const uint32_t* h = m_histogram.bins.get();
    const uint32_t ignore = static_cast<uint32_t>(m_ignore);
    low = 0;
    high = kLastValue;
    if (ignore != 0) {
      uint32_t sum = 0;
      for (uint32_t j = 0; j < kLastValue; ++j) {
        sum += h[j];
        if (sum >= ignore) {
          low = j + 1;
          break;
        }
      }
      sum = 0;
      for (uint32_t k = kLastValue; k >= 1; --k) {
        sum += h[k];
        if (sum >= ignore) {
          high = k - 1;
          break;
        }
      }
    }
    if (low != kLastValue) {
      for (uint32_t j = low; j < kLastValue; ++j)
        if (h[j] != 0) {
          low = j;
          break;
        }
    }
    if (high != 0) {
      for (uint32_t k = high; k >= 1; --k)
        if (h[k] != 0) {
          high = k;
          break;
        }
    }
  }
  uint8_t* lut = m_lut.get();
  if (m_lutKeyValid && m_lutKeyLow == low && m_lutKeyHigh == high) {
    // The table of this stretch is in place.
  } else if (high <= low) {
    std::memset(lut, 0, kLevelTableSize);
  } else {
    // From high on the product reaches 255 or more: level 255.
    const float step = 256.0f / static_cast<float>(int32_t(high) - int32_t(low));
    std::memset(lut, 0, low);
    for (uint32_t k = low; k < high; ++k) {
      const float level = static_cast<float>(k - low) * step;
      lut[k] = level >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(level);
    }
    std::memset(lut + high, 255, kLevelTableSize - high);
  }
  m_lutKeyValid = true;
  m_lutKeyLow = low;
  m_lutKeyHigh = high;
  m_scaleValues[0] = static_cast<uint16_t>(low);
  m_scaleValues[256] = static_cast<uint16_t>(high);
  const float span = static_cast<float>(int32_t(high) - int32_t(low)) * 0.00390625f;
  for (uint32_t i = 1; i < 256; ++i) {
    const float v = static_cast<float>(i) * span + static_cast<float>(low);
    m_scaleValues[i] = v <= 0.0f ? uint16_t(0) : (v >= 65535.0f ? uint16_t(65535) : static_cast<uint16_t>(v));
  }
}

// --- PE --------------------------------------------------------------------------

CPeScaleEngine::CPeScaleEngine() = default;

void CPeScaleEngine::Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi)
{
  if (m_locked)
    return;
  Equalise(values, std::size_t(width) * height, lo, hi);
}

void CPeScaleEngine::Equalise(const uint16_t* values, std::size_t count, uint16_t lo, uint16_t hi)
{
  uint8_t* lut = m_lut.get();
  // The table is the same either way; a frame of few pixels whose values
  // span much more than 16 times their number takes the sorted values.
  SOccupied occupied;
  bool sorted = false;
  if (count != 0 && count * 16 < kLevelTableSize) {
    uint16_t minValue = 65535;
    uint16_t maxValue = 0;
    for (std::size_t i = 0; i < count; ++i) {
      minValue = std::min(minValue, values[i]);
      maxValue = std::max(maxValue, values[i]);
    }
    occupied = SOccupied{ClampValue(minValue, lo, hi), ClampValue(maxValue, lo, hi), true};
    sorted = count * 16 < std::size_t(occupied.last - occupied.first);
  }
  if (sorted) {
    m_sorted.resize(count);
    for (std::size_t i = 0; i < count; ++i)
      m_sorted[i] = ClampValue(values[i], lo, hi);
    std::sort(m_sorted.begin(), m_sorted.end());
    EqualiseSorted(m_sorted, m_plateau, lut);
  } else {
    occupied = CountHistogram(values, count, lo, hi, m_histogram);
    EqualiseHistogram(m_histogram.bins.get(), occupied, m_plateau, lut);
  }
  const uint32_t first = occupied.first;
  const uint32_t last = occupied.last;
  uint32_t low = lo;
  uint32_t high = hi;
  if (occupied.any && first < kLastValue)
    low = std::max(low, first);
  if (occupied.any && last >= 1)
    high = std::min(high, last);

  // Entry c + 1 is the largest value of level c; a level no value reached
  // repeats the boundary below it. The table is constant up to the first
  // occupied value, between two occupied values (up to the higher one) and
  // beyond the last one, so the largest value of each such stretch stands
  // for it, visited in ascending order.
  std::array<bool, kDisplayLevels> reached{};
  const auto visit = [&](uint32_t k) {
    const uint8_t c = lut[k];
    if (c != 255) {
      m_scaleValues[c + 1u] = static_cast<uint16_t>(k);
      reached[c] = true;
    }
  };
  if (sorted) {
    for (std::size_t i = 0; i < m_sorted.size(); ++i)
      if (i + 1 == m_sorted.size() || m_sorted[i + 1] != m_sorted[i])
        visit(m_sorted[i]);
  } else {
    for (uint32_t k = first; k <= last; ++k)
      visit(k);
  }
  if (last < kLastValue)
    visit(kLastValue);
  m_scaleValues[0] = static_cast<uint16_t>(low);
  m_scaleValues[256] = static_cast<uint16_t>(high);
  for (uint32_t c = 0; c < 255; ++c)
    if (!reached[c])
      m_scaleValues[c + 1] = m_scaleValues[c];
}

// --- KIVU ------------------------------------------------------------------------

uint8_t CKivuScaleEngine::Level(uint8_t a, uint8_t d, uint8_t sharpness)
{
  const float gain = static_cast<float>(sharpness) * 0.5f;
  const int32_t level = int32_t(a) + static_cast<int32_t>(static_cast<float>(int32_t(a) - int32_t(d)) * gain);
  return level < 1 ? uint8_t(0) : (level > 255 ? uint8_t(255) : static_cast<uint8_t>(level));
}

namespace {

// Lanes of 32-bit sums: four in the baseline's 16-byte vectors, eight in
// AVX2's 32-byte ones; every lane does the same arithmetic either way.
template <uint32_t Lanes>
struct SLanes
{
  using VInt = simd::TVec<int32_t, Lanes>;
  using VU16 = simd::TVec<uint16_t, Lanes>;
  using VFloat = simd::TVec<float, Lanes>;
};

template <uint32_t Lanes>
QOR_SIMD_INLINE typename SLanes<Lanes>::VInt LoadWidened(const uint16_t* p)
{
  typename SLanes<Lanes>::VU16 v;
  std::memcpy(&v, p, sizeof(v));
  return __builtin_convertvector(v, typename SLanes<Lanes>::VInt);
}

// One lane group of a window mean: the values of the window rows (or
// column offsets) that lie within threshold of their centres, summed and
// counted, then divided. The quotient of integers below 2^20 by a count of
// at most 17 is exact in single precision after truncation: a non-integer
// quotient lies at least 1/17 below the next integer, far more than half a
// unit in the last place.
template <uint32_t Lanes>
QOR_SIMD_INLINE typename SLanes<Lanes>::VU16 WindowMean(const uint16_t* const* rows, uint32_t rowCount,
                                                        std::size_t offset, const typename SLanes<Lanes>::VInt& centre,
                                                        int32_t threshold)
{
  using VInt = typename SLanes<Lanes>::VInt;
  using VFloat = typename SLanes<Lanes>::VFloat;
  VInt sum = {};
  VInt n = {};
  for (uint32_t j = 0; j < rowCount; ++j) {
    const VInt v = LoadWidened<Lanes>(rows[j] + offset);
    const VInt diff = v - centre;
    // Lanes of -1 where the value qualifies, 0 elsewhere.
    const VInt within = (diff < threshold) & (-diff < threshold);
    sum += v & within;
    n -= within;
  }
  n -= (n == 0); // a count of 0 (and a sum of 0) divides by 1
  const VFloat q = __builtin_convertvector(sum, VFloat) / __builtin_convertvector(n, VFloat);
  return __builtin_convertvector(__builtin_convertvector(q, VInt), typename SLanes<Lanes>::VU16);
}

uint16_t WindowMeanScalar(const uint16_t* const* rows, uint32_t rowCount, std::size_t offset, int32_t centre,
                          int32_t threshold)
{
  int32_t sum = 0;
  int32_t n = 0;
  for (uint32_t j = 0; j < rowCount; ++j) {
    const int32_t v = rows[j][offset];
    const int32_t diff = v - centre;
    if (diff < threshold && -diff < threshold) {
      sum += v;
      ++n;
    }
  }
  return static_cast<uint16_t>(n == 0 ? 0 : sum / n);
}

// out[i] = the window mean over rows[0 .. rowCount-1] at column i, centred
// on centres[i]; every row pointer already shifted by its offset.
template <uint32_t Lanes>
QOR_SIMD_INLINE void StoreWindowMeans(const uint16_t* const* rows, uint32_t rowCount, const uint16_t* centres,
                                      uint32_t first, uint32_t last, int32_t threshold, uint16_t* out)
{
  uint32_t i = first;
  for (; i + Lanes <= last; i += Lanes) {
    const auto r = WindowMean<Lanes>(rows, rowCount, i, LoadWidened<Lanes>(centres + i), threshold);
    std::memcpy(out + i, &r, sizeof(r));
  }
  for (; i < last; ++i)
    out[i] = WindowMeanScalar(rows, rowCount, i, centres[i], threshold);
}

// The row pass of one row: the mean of the values within threshold of the
// centre over the clipped window of columns.
template <uint32_t Lanes>
QOR_SIMD_INLINE void FilterRow(const uint16_t* src, uint16_t* dst, uint32_t width, uint32_t half, int32_t threshold)
{
  // Interior columns i = half .. width - half - 1 see the whole window: the
  // window value at offset k of column half + i' is src[i' + k].
  const uint16_t* shifted[17];
  for (uint32_t k = 0; k <= 2 * half; ++k)
    shifted[k] = src + k;
  StoreWindowMeans<Lanes>(shifted, 2 * half + 1, src + half, 0, width - 2 * half, threshold, dst + half);
  // Border columns: the window clipped to the row.
  const auto border = [&](uint32_t i) {
    const uint32_t first = i >= half ? i - half : 0;
    const uint32_t last = std::min(width - 1, i + half);
    const uint16_t* row[1] = {src + first};
    uint16_t mean = 0;
    int32_t sum = 0;
    int32_t n = 0;
    for (uint32_t j = 0; j <= last - first; ++j) {
      const int32_t v = row[0][j];
      const int32_t diff = v - int32_t(src[i]);
      if (diff < threshold && -diff < threshold) {
        sum += v;
        ++n;
      }
    }
    mean = static_cast<uint16_t>(n == 0 ? 0 : sum / n);
    dst[i] = mean;
  };
  for (uint32_t i = 0; i < half; ++i) {
    border(i);
    border(width - 1 - i);
  }
}

// The rows [begin, end) of the filter, with a ring of 2 x h + 1 rows.
template <uint32_t Lanes>
QOR_SIMD_INLINE void FilterBand(uint16_t* dst, const uint16_t* src, uint32_t width, uint32_t height, uint32_t h,
                                int32_t limit, uint32_t begin, uint32_t end, uint16_t* ring)
{
  const uint32_t window = 2 * h + 1;
  const auto ringRow = [&](uint32_t r) { return ring + std::size_t(r % window) * width; };
  const uint32_t firstNeeded = begin >= h ? begin - h : 0;
  uint32_t filtered = firstNeeded; // next row to run the row pass on
  const uint16_t* rows[17];
  for (uint32_t r = begin; r != end; ++r) {
    const uint32_t top = r >= h ? r - h : 0;
    const uint32_t bottom = std::min(height - 1, r + h);
    for (; filtered <= bottom; ++filtered)
      FilterRow<Lanes>(src + std::size_t(filtered) * width, ringRow(filtered), width, h, limit);
    for (uint32_t j = top; j <= bottom; ++j)
      rows[j - top] = ringRow(j);
    StoreWindowMeans<Lanes>(rows, bottom - top + 1, src + std::size_t(r) * width, 0, width, limit,
                            dst + std::size_t(r) * width);
  }
}

// The same in AVX2 lanes, eight at a time.
QOR_TARGET_AVX2 QOR_FLATTEN void FilterBandAvx2(uint16_t* dst, const uint16_t* src, uint32_t width, uint32_t height,
                                                uint32_t h, int32_t limit, uint32_t begin, uint32_t end,
                                                uint16_t* ring)
{
  FilterBand<8>(dst, src, width, height, h, limit, begin, end, ring);
}

} // namespace

void CKivuScaleEngine::FilterBase(uint16_t* dst, const uint16_t* src, uint32_t width, uint32_t height,
                                  uint32_t threshold, uint32_t halfWidth)
{
  const uint32_t h = std::min(halfWidth, 8u);
  const uint32_t window = 2 * h + 1;
  const std::size_t count = std::size_t(width) * height;
  if (width < window || height < window) {
    if (count != 0)
      std::memcpy(dst, src, count * sizeof(uint16_t));
    return;
  }
  const int32_t limit = static_cast<int32_t>(std::min<uint32_t>(threshold, 1u << 20));

  // Bands of rows; each keeps the row-pass results of the rows its window
  // reaches in a ring of `window` rows, so the column pass reads row-pass
  // values only and writes dst in place of nothing it still needs.
  const uint32_t bandRows = std::max<uint32_t>(32, window * 4);
  const bool avx2 = simd::GetLevel() == simd::ELevel::Avx2;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, height, bandRows), [&](const tbb::blocked_range<uint32_t>& band) {
    // The ring of each thread stays from frame to frame (a frame of the
    // same width allocates nothing).
    thread_local std::vector<uint16_t> ring;
    if (ring.size() < std::size_t(window) * width)
      ring.resize(std::size_t(window) * width);
    if (avx2)
      FilterBandAvx2(dst, src, width, height, h, limit, band.begin(), band.end(), ring.data());
    else
      FilterBand<4>(dst, src, width, height, h, limit, band.begin(), band.end(), ring.data());
  });
}

void CKivuScaleEngine::Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi)
{
  const std::size_t count = std::size_t(width) * height;
  if (m_baseWidth != width || m_baseHeight != height || m_base.size() != count) {
    m_base.assign(count, 0);
    m_baseWidth = width;
    m_baseHeight = height;
  }
  FilterBase(m_base.data(), values, width, height, 1000, 3);
  if (m_locked)
    return;
  Equalise(m_base.data(), count, lo, hi);
}

namespace {

// KIVU levels of a packed run of values and the base values at the same
// places.
template <class Write>
void MapKivu(const uint8_t* lut, const uint16_t* values, const uint16_t* base, uint32_t count, uint8_t sharpness,
             Write&& write)
{
  for (uint32_t i = 0; i < count; ++i)
    write(i, CKivuScaleEngine::Level(lut[values[i]], lut[base[i]], sharpness));
}

} // namespace

void CKivuScaleEngine::RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                     uint8_t* out) const
{
  for (uint32_t r = 0; r < height; ++r) {
    uint8_t* o = out + r * outStride;
    const std::size_t offset = std::size_t(r) * width;
    MapKivu(m_lut.get(), values + offset, m_base.data() + offset, width, m_sharpness,
            [o](uint32_t i, uint8_t level) { o[i] = level; });
  }
}

uint32_t CKivuScaleEngine::MapIndexes(const uint16_t* values, uint32_t count, uint8_t* out) const
{
  MapKivu(m_lut.get(), values, m_base.data(), count, m_sharpness, [out](uint32_t i, uint8_t level) { out[i] = level; });
  return count;
}

void CKivuScaleEngine::RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                 uint8_t* out, const SRgb* palette) const
{
  for (uint32_t r = 0; r < height; ++r) {
    uint8_t* o = out + r * outStride;
    const std::size_t offset = std::size_t(r) * width;
    MapKivu(m_lut.get(), values + offset, m_base.data() + offset, width, m_sharpness,
            [o, palette](uint32_t i, uint8_t level) {
              o[3 * i] = palette[level].r;
              o[3 * i + 1] = palette[level].g;
              o[3 * i + 2] = palette[level].b;
            });
  }
}

void CKivuScaleEngine::RenderColors32(const uint16_t* values, uint32_t count, uint32_t* out,
                                      const uint32_t* palette32) const
{
  MapKivu(m_lut.get(), values, m_base.data(), count, m_sharpness,
          [out, palette32](uint32_t i, uint8_t level) { out[i] = palette32[level]; });
}

void CKivuScaleEngine::RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                      uint8_t* out, const uint32_t* palette32) const
{
  for (uint32_t r = 0; r < height; ++r) {
    uint8_t* o = out + r * outStride;
    const std::size_t offset = std::size_t(r) * width;
    MapKivu(m_lut.get(), values + offset, m_base.data() + offset, width, m_sharpness,
            [o, palette32](uint32_t i, uint8_t level) { std::memcpy(o + 4 * std::size_t(i), &palette32[level], 4); });
  }
}

// --- APE -------------------------------------------------------------------------

namespace {

// Where a column (or row) sits among the tiles: on an edge, its corner tile,
// its tile at an edge (index at most 7), its first tile of the blend (at
// most 6) and its blend fraction.
struct SApeAxis
{
  bool edge = false;
  uint32_t corner = 0;
  uint32_t edgeTile = 0;
  uint32_t tile = 0;
  float fraction = 0.0f;
};

std::vector<SApeAxis> MakeApeAxis(uint32_t size)
{
  const uint32_t tileSize = size >> 3;
  const uint32_t half = size >> 4;
  std::vector<SApeAxis> axis(size);
  for (uint32_t i = 0; i < size; ++i) {
    SApeAxis& a = axis[i];
    a.edge = i < half || i >= size - half;
    a.corner = std::min(i / tileSize, 7u);
    const uint32_t shifted = i >= half ? i - half : 0;
    a.edgeTile = std::min(shifted / tileSize, 7u);
    a.tile = std::min(shifted / tileSize, 6u);
    a.fraction =
        static_cast<float>(int64_t(i) - int64_t(a.tile) * tileSize - int64_t(half)) / static_cast<float>(tileSize);
  }
  return axis;
}

QOR_SIMD_INLINE uint8_t TruncateLevel(float level)
{
  return level <= 0.0f ? uint8_t(0) : (level >= 255.0f ? uint8_t(255) : static_cast<uint8_t>(level));
}

QOR_SIMD_INLINE float Blend(float f, uint8_t a, uint8_t b)
{
  return f * static_cast<float>(int32_t(b) - int32_t(a)) + static_cast<float>(a);
}

QOR_SIMD_INLINE uint8_t ApeLevel(const uint8_t* luts, const SApeAxis& x, const SApeAxis& y, uint16_t v)
{
  const auto L = [luts, v](uint32_t tile) { return luts[std::size_t(tile) * kLevelTableSize + v]; };
  if (x.edge && y.edge)
    return L(y.corner * 8 + x.corner);
  if (y.edge) {
    const uint32_t t = y.edgeTile * 8 + x.tile;
    return TruncateLevel(Blend(x.fraction, L(t), L(t + 1)));
  }
  if (x.edge) {
    const uint32_t t = y.tile * 8 + x.edgeTile;
    return TruncateLevel(Blend(y.fraction, L(t), L(t + 8)));
  }
  const uint32_t t = y.tile * 8 + x.tile;
  const float top = Blend(x.fraction, L(t), L(t + 1));
  const float bottom = Blend(x.fraction, L(t + 8), L(t + 9));
  return TruncateLevel(y.fraction * (bottom - top) + top);
}

// The levels of the columns [begin, end) of a row between the edges
// (neither the row nor those columns on an edge), eight at a time in AVX2
// lanes: the four table bytes of each pixel are read one by one, the blend
// runs in vectors with the element loop's operations in its order (single
// precision, no fused steps); the rest through ApeLevel.
QOR_TARGET_AVX2 QOR_FLATTEN void ApeInteriorLevelsAvx2(const uint8_t* luts, const SApeAxis* x, const SApeAxis& y,
                                                       const uint16_t* row, uint32_t begin, uint32_t end,
                                                       uint8_t* levels)
{
  using VInt = simd::TVec<int32_t, 8>;
  using VFloat = simd::TVec<float, 8>;
  // Broadcasts by adding to a zero vector (exact: every value is a
  // fraction or level at or above zero).
  const VFloat zero = {};
  const VFloat fy = zero + y.fraction;
  const VFloat top255 = zero + 255.0f;
  const uint8_t* rowLuts = luts + std::size_t(y.tile) * 8 * kLevelTableSize;
  uint32_t i = begin;
  for (; i + 8 <= end; i += 8) {
    VInt a;
    VInt b;
    VInt c;
    VInt d;
    VFloat fx;
    for (uint32_t j = 0; j < 8; ++j) {
      const SApeAxis& xa = x[i + j];
      const uint8_t* t = rowLuts + std::size_t(xa.tile) * kLevelTableSize + row[i + j];
      a[j] = t[0];
      b[j] = t[kLevelTableSize];
      c[j] = t[8 * std::size_t(kLevelTableSize)];
      d[j] = t[9 * std::size_t(kLevelTableSize)];
      fx[j] = xa.fraction;
    }
    const VFloat fa = __builtin_convertvector(a, VFloat);
    const VFloat fc = __builtin_convertvector(c, VFloat);
    const VFloat top = fx * __builtin_convertvector(b - a, VFloat) + fa;
    const VFloat bottom = fx * __builtin_convertvector(d - c, VFloat) + fc;
    const VFloat level = fy * (bottom - top) + top;
    // TruncateLevel: 0 at or below 0, 255 at or above 255, else truncated.
    const VFloat held = level <= zero ? zero : (level >= top255 ? top255 : level);
    const VInt truncated = __builtin_convertvector(held, VInt);
    for (uint32_t j = 0; j < 8; ++j)
      levels[i + j] = static_cast<uint8_t>(truncated[j]);
  }
  for (; i < end; ++i)
    levels[i] = ApeLevel(luts, x[i], y, row[i]);
}

} // namespace

CApeScaleEngine::CApeScaleEngine() = default;

uint8_t* CApeScaleEngine::Luts() const
{
  if (!m_luts)
    m_luts.reset(new uint8_t[std::size_t(kTiles) * kLevelTableSize]());
  return m_luts.get();
}

const uint8_t* CApeScaleEngine::GetTileLut(uint32_t tile) const
{
  return tile < kTiles ? Luts() + std::size_t(tile) * kLevelTableSize : nullptr;
}

bool CApeScaleEngine::Prepare(const uint16_t* values, uint32_t width, uint32_t height, uint16_t lo, uint16_t hi)
{
  if (!HasTiles(width, height))
    return false;
  if (m_locked)
    return true;
  uint8_t* luts = Luts();
  const uint32_t tw = width >> 3;
  const uint32_t th = height >> 3;
  const uint32_t plateau = m_plateau;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, kTiles, 1), [&](const tbb::blocked_range<uint32_t>& tiles) {
    // Each thread keeps its histogram (zero between tiles) and its sorted
    // values from frame to frame.
    thread_local std::vector<uint32_t> histogram;
    thread_local std::vector<uint16_t> sorted;
    for (uint32_t t = tiles.begin(); t != tiles.end(); ++t) {
      const uint32_t tx = t % 8;
      const uint32_t ty = t / 8;
      const uint32_t x0 = tx * tw;
      const uint32_t x1 = tx == 7 ? width : x0 + tw;
      const uint32_t y0 = ty * th;
      const uint32_t y1 = ty == 7 ? height : y0 + th;
      uint8_t* lut = luts + std::size_t(t) * kLevelTableSize;
      const std::size_t pixels = std::size_t(x1 - x0) * (y1 - y0);
      sorted.clear();
      uint16_t minValue = 65535;
      uint16_t maxValue = 0;
      // A tile of at least 4096 pixels is counted at once; a smaller one
      // first finds its span, to see whether sorting beats the bins.
      const bool dense = pixels * 16 >= kLevelTableSize;
      if (dense && histogram.empty())
        histogram.assign(kLevelTableSize, 0);
      for (uint32_t r = y0; r < y1; ++r) {
        const uint16_t* row = values + std::size_t(r) * width;
        for (uint32_t i = x0; i < x1; ++i) {
          const uint16_t v = ClampValue(row[i], lo, hi);
          minValue = std::min(minValue, v);
          maxValue = std::max(maxValue, v);
          if (dense)
            ++histogram[v];
        }
      }
      const SOccupied occupied{minValue, maxValue, true};
      if (!dense && pixels * 16 < std::size_t(maxValue - minValue)) {
        // Few pixels over a wide span: their sorted values give the runs of
        // equal levels without visiting the empty bins.
        for (uint32_t r = y0; r < y1; ++r) {
          const uint16_t* row = values + std::size_t(r) * width;
          for (uint32_t i = x0; i < x1; ++i)
            sorted.push_back(ClampValue(row[i], lo, hi));
        }
        std::sort(sorted.begin(), sorted.end());
        EqualiseSorted(sorted, plateau, lut);
        continue;
      }
      if (!dense) {
        if (histogram.empty())
          histogram.assign(kLevelTableSize, 0);
        for (uint32_t r = y0; r < y1; ++r) {
          const uint16_t* row = values + std::size_t(r) * width;
          for (uint32_t i = x0; i < x1; ++i)
            ++histogram[ClampValue(row[i], lo, hi)];
        }
      }
      EqualiseHistogram(histogram.data(), occupied, plateau, lut);
      // Leave the histogram empty for the next tile.
      std::fill(histogram.begin() + minValue, histogram.begin() + maxValue + 1, 0u);
    }
  });
  return true;
}

uint8_t CApeScaleEngine::Level(uint32_t width, uint32_t height, uint32_t r, uint32_t i, uint16_t v) const
{
  if (!HasTiles(width, height) || r >= height || i >= width)
    return 0;
  const std::vector<SApeAxis> x = MakeApeAxis(width);
  const std::vector<SApeAxis> y = MakeApeAxis(height);
  return ApeLevel(Luts(), x[i], y[r], v);
}

template <class Write>
bool CApeScaleEngine::RenderRows(const uint16_t* values, uint32_t width, uint32_t height, Write&& write) const
{
  if (!HasTiles(width, height))
    return false;
  const uint8_t* luts = Luts();
  const std::vector<SApeAxis> x = MakeApeAxis(width);
  const std::vector<SApeAxis> y = MakeApeAxis(height);
  // Columns half .. width - half - 1 are off the edges (MakeApeAxis).
  const uint32_t half = width >> 4;
  const bool avx2 = simd::GetLevel() == simd::ELevel::Avx2;
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, height), [&](const tbb::blocked_range<uint32_t>& rows) {
    // Each thread keeps its row of levels from frame to frame.
    thread_local std::vector<uint8_t> levels;
    if (avx2 && levels.size() < width)
      levels.resize(width);
    for (uint32_t r = rows.begin(); r != rows.end(); ++r) {
      const uint16_t* row = values + std::size_t(r) * width;
      const SApeAxis& ya = y[r];
      if (avx2 && !ya.edge) {
        for (uint32_t i = 0; i < half; ++i)
          levels[i] = ApeLevel(luts, x[i], ya, row[i]);
        ApeInteriorLevelsAvx2(luts, x.data(), ya, row, half, width - half, levels.data());
        for (uint32_t i = width - half; i < width; ++i)
          levels[i] = ApeLevel(luts, x[i], ya, row[i]);
        for (uint32_t i = 0; i < width; ++i)
          write(r, i, levels[i]);
        continue;
      }
      for (uint32_t i = 0; i < width; ++i)
        write(r, i, ApeLevel(luts, x[i], ya, row[i]));
    }
  });
  return true;
}

bool CApeScaleEngine::RenderIndexes(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                    uint8_t* out) const
{
  return RenderRows(values, width, height,
                    [out, outStride](uint32_t r, uint32_t i, uint8_t level) { out[r * outStride + i] = level; });
}

bool CApeScaleEngine::RenderRgb(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                uint8_t* out, const SRgb* palette) const
{
  return RenderRows(values, width, height, [out, outStride, palette](uint32_t r, uint32_t i, uint8_t level) {
    uint8_t* o = out + r * outStride + 3 * std::size_t(i);
    o[0] = palette[level].r;
    o[1] = palette[level].g;
    o[2] = palette[level].b;
  });
}

bool CApeScaleEngine::RenderColors32(const uint16_t* values, uint32_t width, uint32_t height, std::size_t outStride,
                                     uint8_t* out, const uint32_t* palette32) const
{
  uint8_t* bytes = out;
  return RenderRows(values, width, height, [bytes, outStride, palette32](uint32_t r, uint32_t i, uint8_t level) {
    const uint32_t color = palette32[level];
    std::memcpy(bytes + r * outStride + 4 * std::size_t(i), &color, 4);
  });
}

} // namespace qor::reduce
