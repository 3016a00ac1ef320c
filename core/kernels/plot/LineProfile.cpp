#include "core/kernels/plot/LineProfile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace qor {

namespace {

// An element as a float: integers rounded to nearest (uint32 through a
// 64-bit integer), double rounded.
template <class T>
inline float ToFloat(T v)
{
  if constexpr (std::is_same_v<T, uint32_t>)
    return static_cast<float>(static_cast<int64_t>(v));
  else
    return static_cast<float>(v);
}

// The segment counts add up to the point count (in 64 bits, so no count
// list wraps around to pass).
bool CountsMatch(uint32_t pointCount, const uint32_t* segmentCounts, uint32_t segmentCount)
{
  if (segmentCount != 0 && !segmentCounts)
    return false;
  uint64_t sum = 0;
  for (uint32_t s = 0; s < segmentCount; ++s)
    sum += segmentCounts[s];
  return sum == pointCount;
}

// An extent of a run along one axis: the pixels it spans, rounded to float;
// a run within one column (or row) has none.
inline double Extent(int32_t from, int32_t to)
{
  const double span = std::fabs(double(to) - double(from)) + 1.0;
  const float rounded = static_cast<float>(span);
  return rounded <= 1.00001f ? 0.0 : double(rounded);
}

void FillPositions(const CPoint* points, uint32_t pointCount, const uint32_t* segmentCounts, uint32_t segmentCount,
                   std::vector<float>* positions, bool lengthValid, double firstScale, double secondScale,
                   double distance)
{
  if (!lengthValid || !CountsMatch(pointCount, segmentCounts, segmentCount)) {
    positions->resize(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i)
      (*positions)[i] = static_cast<float>(i + 1.0);
    return;
  }
  positions->clear();
  positions->reserve(pointCount);
  const double sx = secondScale * distance;
  const double sy = firstScale * distance;
  double sum = 0.0;
  uint32_t start = 0;
  for (uint32_t s = 0; s < segmentCount; ++s) {
    const uint32_t n = segmentCounts[s];
    if (n == 0)
      continue;
    // The counts add up to the point count and start lags the points
    // consumed, so end stays inside the list.
    const uint32_t end = start + n - 1;
    const double x = Extent(points[start].x, points[end].x);
    const double y = Extent(points[start].y, points[end].y);
    const double a = x * sx;
    const double b = y * sy;
    const double length = std::sqrt(a * a + b * b);
    const double step = length / n;
    for (uint32_t i = 0; i < n; ++i)
      positions->push_back(static_cast<float>(step * i + sum));
    sum += length;
    start = end;
  }
}

// The first list position of every point's pixel: an open-addressed table
// over the points' keys (key and position side by side), filled by one walk
// over the ROI's index list.
class CFirstIndexTable
{
public:
  CFirstIndexTable(const CPoint* points, uint32_t pointCount, uint32_t width)
  {
    // At most half full, so every probe ends at an empty slot.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16u, std::size_t(pointCount) * 2u));
    m_mask = size - 1u;
    m_slots.assign(size, SSlot{kEmpty, kNone});
    for (uint32_t p = 0; p < pointCount; ++p) {
      const uint32_t key = Key(points[p], width);
      if (key == kEmpty)
        continue;
      std::size_t slot = Hash(key);
      while (m_slots[slot].key != kEmpty && m_slots[slot].key != key)
        slot = (slot + 1u) & m_mask;
      if (m_slots[slot].key == kEmpty) {
        m_slots[slot].key = key;
        ++m_distinct;
      }
    }
  }

  // An index equal to kEmpty matches nothing: the probe stops at the first
  // empty slot before comparing.
  void Fill(const uint32_t* indices, uint32_t count)
  {
    uint32_t found = 0;
    for (uint32_t j = 0; j < count && found < m_distinct; ++j) {
      const uint32_t index = indices[j];
      std::size_t slot = Hash(index);
      while (m_slots[slot].key != kEmpty) {
        if (m_slots[slot].key == index) {
          if (m_slots[slot].first == kNone) {
            m_slots[slot].first = j;
            ++found;
          }
          break;
        }
        slot = (slot + 1u) & m_mask;
      }
    }
  }

  // The first list position of a point's pixel, or kNone.
  uint32_t Find(const CPoint& p, uint32_t width) const
  {
    const uint32_t key = Key(p, width);
    if (key == kEmpty)
      return kNone;
    std::size_t slot = Hash(key);
    while (m_slots[slot].key != kEmpty) {
      if (m_slots[slot].key == key)
        return m_slots[slot].first;
      slot = (slot + 1u) & m_mask;
    }
    return kNone;
  }

  static constexpr uint32_t kNone = UINT32_MAX;

private:
  static constexpr uint32_t kEmpty = UINT32_MAX;

  struct SSlot
  {
    uint32_t key;
    uint32_t first;
  };

  // The pixel index of a point, or kEmpty for one left of, right of or above
  // the image, or at or past the last 32-bit index (no image of 2^32 - 1
  // pixels or more is taken).
  static uint32_t Key(const CPoint& p, uint32_t width)
  {
    if (p.x < 0 || p.y < 0 || uint32_t(p.x) >= width)
      return kEmpty;
    const uint64_t key = uint64_t(uint32_t(p.y)) * width + uint32_t(p.x);
    return key >= kEmpty ? kEmpty : uint32_t(key);
  }
  std::size_t Hash(uint32_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 29) & m_mask; }

  std::vector<SSlot> m_slots;
  std::size_t m_mask = 0;
  uint32_t m_distinct = 0;
};

} // namespace

template <class T>
void SampleLineProfile(const T* data, uint32_t width, uint32_t height, const CPoint* points, uint32_t pointCount,
                       const uint32_t* segmentCounts, uint32_t segmentCount, std::vector<float>* values,
                       std::vector<float>* positions, bool lengthValid, double firstScale, double secondScale,
                       double distance)
{
  values->clear();
  if (pointCount == 0 || !points) {
    positions->clear();
    return;
  }
  if (!data)
    width = height = 0; // every point outside
  values->resize(pointCount);
  float* out = values->data();
  for (uint32_t i = 0; i < pointCount; ++i) {
    const uint32_t x = static_cast<uint32_t>(points[i].x);
    const uint32_t y = static_cast<uint32_t>(points[i].y);
    out[i] = x < width && y < height ? ToFloat(data[std::size_t(y) * width + x]) : 0.0f;
  }
  FillPositions(points, pointCount, segmentCounts, segmentCount, positions, lengthValid, firstScale, secondScale,
                distance);
}

void SampleLineProfileFromPixels(const float* roiValues, const uint32_t* pixelIndices, uint32_t count, uint32_t width,
                                 const CPoint* points, uint32_t pointCount, const uint32_t* segmentCounts,
                                 uint32_t segmentCount, std::vector<float>* values, std::vector<float>* positions,
                                 bool lengthValid, double firstScale, double secondScale, double distance)
{
  values->clear();
  if (pointCount == 0 || !points) {
    positions->clear();
    return;
  }
  if (!roiValues || !pixelIndices)
    count = 0;
  CFirstIndexTable table(points, pointCount, width);
  table.Fill(pixelIndices, count);
  values->resize(pointCount);
  float* out = values->data();
  for (uint32_t i = 0; i < pointCount; ++i) {
    const uint32_t j = table.Find(points[i], width);
    out[i] = j == CFirstIndexTable::kNone ? 0.0f : roiValues[j];
  }
  FillPositions(points, pointCount, segmentCounts, segmentCount, positions, lengthValid, firstScale, secondScale,
                distance);
}

void SampleLineProfileTyped(const TypedPointer& data, uint32_t width, uint32_t height, const CPoint* points,
                            uint32_t pointCount, const uint32_t* segmentCounts, uint32_t segmentCount,
                            std::vector<float>* values, std::vector<float>* positions, bool lengthValid,
                            double firstScale, double secondScale, double distance)
{
  VisitNumericElementType(data.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      SampleLineProfile<T>(static_cast<const T*>(data.data), width, height, points, pointCount, segmentCounts,
                           segmentCount, values, positions, lengthValid, firstScale, secondScale, distance);
  });
}

#define QOR_LINE_PROFILE(T)                                                                                            \
  template void SampleLineProfile<T>(const T*, uint32_t, uint32_t, const CPoint*, uint32_t, const uint32_t*, uint32_t, \
                                     std::vector<float>*, std::vector<float>*, bool, double, double, double);
QOR_LINE_PROFILE(int8_t)
QOR_LINE_PROFILE(uint8_t)
QOR_LINE_PROFILE(int16_t)
QOR_LINE_PROFILE(uint16_t)
QOR_LINE_PROFILE(int32_t)
QOR_LINE_PROFILE(uint32_t)
QOR_LINE_PROFILE(int64_t)
QOR_LINE_PROFILE(float)
QOR_LINE_PROFILE(double)
#undef QOR_LINE_PROFILE

} // namespace qor
