#include "core/kernels/plot/ThickProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace qor {

namespace {

// The statistics; Sum (3) is the first pass's sum as it stands.
constexpr int32_t kMin = 0;
constexpr int32_t kMax = 1;
constexpr int32_t kMean = 2;
constexpr int32_t kStdDev = 4;

// Per-bin accumulators of one call: the running minimum, maximum or sum,
// the pixel count, for Min and Max the first value, and for the standard
// deviation the sums of deviations and of their squares.
struct SBins
{
  SBins(std::size_t bins, int32_t statistic) : acc(bins, 0.0), count(bins, 0u)
  {
    if (statistic == kMin || statistic == kMax) {
      first.assign(bins, 0.0);
      acc.assign(bins, statistic == kMin ? HUGE_VAL : -HUGE_VAL);
    }
    if (statistic == kStdDev) {
      sumD.assign(bins, 0.0);
      sumD2.assign(bins, 0.0);
    }
  }
  std::vector<double> acc;
  std::vector<uint32_t> count;
  std::vector<double> first;
  std::vector<double> sumD;
  std::vector<double> sumD2;
};

// The passes, each as the accumulators of one bin (a lane) with their load,
// store and per-pixel step. The steps are selects, so that the loops stay
// free of branches; a pixel outside the ROI changes nothing.
//
// Min and Max: the rule "the first value, then any value below (above) the
// one held" gives the first value when that is NaN (no value compares below
// a NaN) and otherwise the extreme of the values that are not NaN. So the
// lane keeps the first value apart and the extreme from an infinite start,
// and the result is the first value when that is NaN, else the extreme:
// the two chains do not wait on each other.
template <bool IsMin>
struct SExtremePass
{
  struct SLane
  {
    double acc, first;
    uint32_t count;
  };
  double* acc;
  double* first;
  uint32_t* count;
  SLane Load(std::size_t b) const { return {acc[b], first[b], count[b]}; }
  void Store(std::size_t b, const SLane& l) const
  {
    acc[b] = l.acc;
    first[b] = l.first;
    count[b] = l.count;
  }
  static void Step(SLane& l, std::size_t, double v, bool in)
  {
    l.first = (in & (l.count == 0)) ? v : l.first;
    l.acc = (in & (IsMin ? v < l.acc : v > l.acc)) ? v : l.acc;
    l.count += in;
  }
};

// Sums: a pixel outside adds +0.0, which leaves every sum as it was (a sum
// that starts at +0.0 never becomes -0.0).
struct SSumPass
{
  struct SLane
  {
    double acc;
    uint32_t count;
  };
  double* acc;
  uint32_t* count;
  SLane Load(std::size_t b) const { return {acc[b], count[b]}; }
  void Store(std::size_t b, const SLane& l) const
  {
    acc[b] = l.acc;
    count[b] = l.count;
  }
  static void Step(SLane& l, std::size_t, double v, bool in)
  {
    l.acc += in ? v : 0.0;
    l.count += in;
  }
};

struct SDeviationPass
{
  struct SLane
  {
    double d1, d2, mean;
  };
  double* sumD;
  double* sumD2;
  const double* mean;
  SLane Load(std::size_t b) const { return {sumD[b], sumD2[b], mean[b]}; }
  void Store(std::size_t b, const SLane& l) const
  {
    sumD[b] = l.d1;
    sumD2[b] = l.d2;
  }
  static void Step(SLane& l, std::size_t, double v, bool in)
  {
    const double d = v - l.mean;
    l.d1 += in ? d : 0.0;
    l.d2 += in ? d * d : 0.0;
  }
};

// The columns of a mask row from its first to its last non-zero byte
// (begin == end: none), found eight bytes at a time. The pixels outside
// would add nothing, so an ROI costs its bounding box rather than the image.
struct SSpan
{
  uint32_t begin, end;
};

SSpan MaskSpan(const uint8_t* m, uint32_t width)
{
  const auto word = [m](uint32_t at) {
    uint64_t w;
    std::memcpy(&w, m + at, sizeof w);
    return w;
  };
  uint32_t begin = 0;
  while (begin + 8 <= width && word(begin) == 0)
    begin += 8;
  while (begin < width && m[begin] == 0)
    ++begin;
  if (begin == width)
    return {0, 0};
  uint32_t end = width;
  while (end >= begin + 8 && word(end - 8) == 0)
    end -= 8;
  while (m[end - 1] == 0)
    --end;
  return {begin, end};
}

// The pixels of an image under an optional mask. Columns: one lane per
// column, a row at a time. Rows: four rows at once, each its own lane, so
// that four independent chains are in flight while every row still takes
// its pixels left to right. With a mask, each row (group of rows) visits
// only the span of its mask's non-zero bytes.
template <class T, bool Masked>
struct SImageSource
{
  const T* data;
  uint32_t width, height;
  const uint8_t* mask;
  uint32_t maskStride;
  bool columns;
  const SSpan* spans; // per row, with a mask

  SSpan Span(uint32_t y) const
  {
    if constexpr (Masked)
      return spans[y];
    else
      return {0, width};
  }

  const T* Row(uint32_t y) const { return data + std::size_t(y) * width; }
  const uint8_t* MaskRow(uint32_t y) const { return Masked ? mask + std::size_t(y) * maskStride : nullptr; }
  static bool In(const uint8_t* m, uint32_t x)
  {
    if constexpr (Masked)
      return m[x] != 0;
    else
      return true;
  }

  template <class Pass>
  void Run(const Pass& pass) const
  {
    if (columns) {
      for (uint32_t y = 0; y < height; ++y) {
        const T* row = Row(y);
        const uint8_t* m = MaskRow(y);
        const SSpan span = Span(y);
        for (uint32_t x = span.begin; x < span.end; ++x) {
          auto lane = pass.Load(x);
          Pass::Step(lane, x, static_cast<double>(row[x]), In(m, x));
          pass.Store(x, lane);
        }
      }
      return;
    }
    uint32_t y = 0;
    for (; y + 4 <= height; y += 4) {
      auto l0 = pass.Load(y), l1 = pass.Load(y + 1), l2 = pass.Load(y + 2), l3 = pass.Load(y + 3);
      const T *r0 = Row(y), *r1 = Row(y + 1), *r2 = Row(y + 2), *r3 = Row(y + 3);
      const uint8_t *m0 = MaskRow(y), *m1 = MaskRow(y + 1), *m2 = MaskRow(y + 2), *m3 = MaskRow(y + 3);
      SSpan span = Span(y);
      for (uint32_t k = 1; k < 4; ++k) {
        const SSpan other = Span(y + k);
        if (other.begin == other.end)
          continue;
        span = span.begin == span.end ? other : SSpan{std::min(span.begin, other.begin), std::max(span.end, other.end)};
      }
      for (uint32_t x = span.begin; x < span.end; ++x) {
        Pass::Step(l0, y, static_cast<double>(r0[x]), In(m0, x));
        Pass::Step(l1, y + 1, static_cast<double>(r1[x]), In(m1, x));
        Pass::Step(l2, y + 2, static_cast<double>(r2[x]), In(m2, x));
        Pass::Step(l3, y + 3, static_cast<double>(r3[x]), In(m3, x));
      }
      pass.Store(y, l0);
      pass.Store(y + 1, l1);
      pass.Store(y + 2, l2);
      pass.Store(y + 3, l3);
    }
    for (; y < height; ++y) {
      auto l = pass.Load(y);
      const T* row = Row(y);
      const uint8_t* m = MaskRow(y);
      const SSpan span = Span(y);
      for (uint32_t x = span.begin; x < span.end; ++x)
        Pass::Step(l, y, static_cast<double>(row[x]), In(m, x));
      pass.Store(y, l);
    }
  }
};

// The pairs of a pixel list whose index lies inside the image, in order.
struct SPixelSource
{
  const float* values;
  const uint32_t* indices;
  uint32_t count;
  uint32_t width, height;
  bool columns;

  template <class Pass>
  void Run(const Pass& pass) const
  {
    const uint64_t pixels = uint64_t(width) * height;
    for (uint32_t j = 0; j < count; ++j) {
      const uint32_t index = indices[j];
      if (index >= pixels)
        continue;
      const std::size_t b = columns ? index % width : index / width;
      auto lane = pass.Load(b);
      Pass::Step(lane, b, static_cast<double>(values[j]), true);
      pass.Store(b, lane);
    }
  }
};

// The statistic of every bin from a source's passes, then the output in bin
// order.
template <class Source>
void Reduce(std::size_t bins, int32_t statistic, const Source& source, std::vector<float>* values,
            std::vector<float>* positions)
{
  SBins b(bins, statistic);
  switch (statistic) {
  case kMin:
    source.Run(SExtremePass<true>{b.acc.data(), b.first.data(), b.count.data()});
    break;
  case kMax:
    source.Run(SExtremePass<false>{b.acc.data(), b.first.data(), b.count.data()});
    break;
  default:
    source.Run(SSumPass{b.acc.data(), b.count.data()});
    break;
  }
  if (statistic == kStdDev) {
    for (std::size_t i = 0; i < bins; ++i)
      if (b.count[i] > 0)
        b.acc[i] /= b.count[i];
    source.Run(SDeviationPass{b.sumD.data(), b.sumD2.data(), b.acc.data()});
  }
  uint32_t k = 0;
  for (std::size_t i = 0; i < bins; ++i) {
    const uint32_t n = b.count[i];
    if (n == 0)
      continue;
    double r;
    switch (statistic) {
    case kMin:
    case kMax:
      r = std::isnan(b.first[i]) ? b.first[i] : b.acc[i];
      break;
    case kMean:
      r = b.acc[i] / n;
      break;
    case kStdDev:
      r = std::sqrt((b.sumD2[i] - b.sumD[i] * b.sumD[i] / n) / static_cast<double>(uint32_t(n - 1u)));
      break;
    default:
      r = b.acc[i];
      break;
    }
    values->push_back(static_cast<float>(r));
    positions->push_back(static_cast<float>(++k));
  }
}

bool KnownStatistic(int32_t statistic)
{
  return statistic >= kMin && statistic <= kStdDev;
}

} // namespace

template <class T>
void ComputeThickProfile(const T* data, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                         std::vector<float>* values, std::vector<float>* positions, int32_t type, int32_t statistic)
{
  values->clear();
  positions->clear();
  if (!KnownStatistic(statistic) || width == 0 || height == 0 || !data)
    return;
  const bool columns = type == 0;
  const std::size_t bins = columns ? width : height;
  if (mask) {
    std::vector<SSpan> spans(height);
    for (uint32_t y = 0; y < height; ++y)
      spans[y] = MaskSpan(mask + std::size_t(y) * maskStride, width);
    Reduce(bins, statistic, SImageSource<T, true>{data, width, height, mask, maskStride, columns, spans.data()}, values,
           positions);
  } else {
    Reduce(bins, statistic, SImageSource<T, false>{data, width, height, mask, maskStride, columns, nullptr}, values,
           positions);
  }
}

void ComputeThickProfileFromPixels(const float* values, const uint32_t* pixelIndices, uint32_t count, uint32_t width,
                                   uint32_t height, std::vector<float>* valueList, std::vector<float>* positions,
                                   int32_t type, int32_t statistic)
{
  if (!KnownStatistic(statistic))
    return;
  valueList->clear();
  positions->clear();
  if (width == 0 || height == 0 || count == 0 || !values || !pixelIndices)
    return;
  const bool columns = type == 0;
  Reduce(columns ? width : height, statistic, SPixelSource{values, pixelIndices, count, width, height, columns},
         valueList, positions);
}

void ComputeThickProfileTyped(const TypedPointer& data, uint32_t width, uint32_t height, const uint8_t* mask,
                              uint32_t maskStride, std::vector<float>* values, std::vector<float>* positions,
                              int32_t type, int32_t statistic)
{
  VisitNumericElementType(data.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      ComputeThickProfile<T>(static_cast<const T*>(data.data), width, height, mask, maskStride, values, positions, type,
                             statistic);
  });
}

void ScaleThickProfilePositions(std::vector<float>* positions, double distance, double fieldOfView)
{
  const std::size_t n = positions->size();
  if (n == 1) {
    (*positions)[0] = 0.0f;
    return;
  }
  for (std::size_t i = 0; i < n; ++i)
    (*positions)[i] = static_cast<float>(double(i) * double(n) * distance * fieldOfView / double(n - 1));
}

#define QOR_THICK_PROFILE(T)                                                                                           \
  template void ComputeThickProfile<T>(const T*, uint32_t, uint32_t, const uint8_t*, uint32_t, std::vector<float>*,    \
                                       std::vector<float>*, int32_t, int32_t);
QOR_THICK_PROFILE(int8_t)
QOR_THICK_PROFILE(uint8_t)
QOR_THICK_PROFILE(int16_t)
QOR_THICK_PROFILE(uint16_t)
QOR_THICK_PROFILE(int32_t)
QOR_THICK_PROFILE(uint32_t)
QOR_THICK_PROFILE(int64_t)
QOR_THICK_PROFILE(float)
QOR_THICK_PROFILE(double)
#undef QOR_THICK_PROFILE

} // namespace qor
