#include "core/kernels/plot/ThickProfile.h"

#include <cmath>
#include <type_traits>

namespace qor {

namespace {

constexpr int32_t kMin = 0;
constexpr int32_t kMax = 1;
constexpr int32_t kMean = 2;
constexpr int32_t kSum = 3;
constexpr int32_t kStdDev = 4;

// Per-bin accumulators of one call: the running minimum, maximum or sum,
// the pixel count, and for the standard deviation the sums of deviations
// and of their squares.
struct SBins
{
  explicit SBins(std::size_t bins, bool deviations) : acc(bins, 0.0), count(bins, 0u)
  {
    if (deviations) {
      sumD.assign(bins, 0.0);
      sumD2.assign(bins, 0.0);
    }
  }
  std::vector<double> acc;
  std::vector<uint32_t> count;
  std::vector<double> sumD;
  std::vector<double> sumD2;
};

// The per-pixel steps of each statistic. Each takes the accumulators once
// and is called as step(bin, value) for every counted pixel.
struct SMinStep
{
  double* acc;
  uint32_t* count;
  void operator()(std::size_t b, double v) const
  {
    if (count[b] == 0 || v < acc[b])
      acc[b] = v;
    ++count[b];
  }
};

struct SMaxStep
{
  double* acc;
  uint32_t* count;
  void operator()(std::size_t b, double v) const
  {
    if (count[b] == 0 || v > acc[b])
      acc[b] = v;
    ++count[b];
  }
};

struct SSumStep
{
  double* acc;
  uint32_t* count;
  void operator()(std::size_t b, double v) const
  {
    acc[b] += v;
    ++count[b];
  }
};

struct SDeviationStep
{
  const double* mean;
  double* sumD;
  double* sumD2;
  void operator()(std::size_t b, double v) const
  {
    const double d = v - mean[b];
    sumD[b] += d;
    sumD2[b] += d * d;
  }
};

// Every counted pixel of the image, row-major, as step(bin, value).
template <class T, class Step>
void VisitImage(const T* data, uint32_t width, uint32_t height, const uint8_t* mask, uint32_t maskStride,
                bool columns, Step step)
{
  for (uint32_t y = 0; y < height; ++y) {
    const T* row = data + std::size_t(y) * width;
    const uint8_t* m = mask ? mask + std::size_t(y) * maskStride : nullptr;
    if (columns) {
      if (m) {
        for (uint32_t x = 0; x < width; ++x)
          if (m[x] != 0)
            step(x, static_cast<double>(row[x]));
      } else {
        for (uint32_t x = 0; x < width; ++x)
          step(x, static_cast<double>(row[x]));
      }
    } else {
      if (m) {
        for (uint32_t x = 0; x < width; ++x)
          if (m[x] != 0)
            step(y, static_cast<double>(row[x]));
      } else {
        for (uint32_t x = 0; x < width; ++x)
          step(y, static_cast<double>(row[x]));
      }
    }
  }
}

// Every pair whose index lies inside the image, in list order.
template <class Step>
void VisitPixels(const float* values, const uint32_t* indices, uint32_t count, uint32_t width, uint32_t height,
                 bool columns, Step step)
{
  const uint64_t pixels = uint64_t(width) * height;
  for (uint32_t j = 0; j < count; ++j) {
    const uint32_t index = indices[j];
    if (index >= pixels)
      continue;
    step(columns ? index % width : index / width, static_cast<double>(values[j]));
  }
}

// The statistic over the accumulators a visitor fills (visit(step) calls
// step for every counted pixel, twice for the standard deviation), then the
// output in bin order.
template <class Visit>
void Reduce(std::size_t bins, int32_t statistic, Visit visit, std::vector<float>* values,
            std::vector<float>* positions)
{
  SBins b(bins, statistic == kStdDev);
  switch (statistic) {
  case kMin:
    visit(SMinStep{b.acc.data(), b.count.data()});
    break;
  case kMax:
    visit(SMaxStep{b.acc.data(), b.count.data()});
    break;
  default:
    visit(SSumStep{b.acc.data(), b.count.data()});
    break;
  }
  if (statistic == kStdDev) {
    for (std::size_t i = 0; i < bins; ++i)
      if (b.count[i] > 0)
        b.acc[i] /= b.count[i];
    visit(SDeviationStep{b.acc.data(), b.sumD.data(), b.sumD2.data()});
  }
  uint32_t k = 0;
  for (std::size_t i = 0; i < bins; ++i) {
    const uint32_t n = b.count[i];
    if (n == 0)
      continue;
    double r;
    switch (statistic) {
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
  Reduce(
      columns ? width : height, statistic,
      [&](auto step) { VisitImage(data, width, height, mask, maskStride, columns, step); }, values, positions);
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
  Reduce(
      columns ? width : height, statistic,
      [&](auto step) { VisitPixels(values, pixelIndices, count, width, height, columns, step); }, valueList,
      positions);
}

void ComputeThickProfileTyped(const TypedPointer& data, uint32_t width, uint32_t height, const uint8_t* mask,
                              uint32_t maskStride, std::vector<float>* values, std::vector<float>* positions,
                              int32_t type, int32_t statistic)
{
  VisitNumericElementType(data.type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    if constexpr (!std::is_same_v<T, uint64_t>)
      ComputeThickProfile<T>(static_cast<const T*>(data.data), width, height, mask, maskStride, values, positions,
                             type, statistic);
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

#define QOR_THICK_PROFILE(T)                                                                                         \
  template void ComputeThickProfile<T>(const T*, uint32_t, uint32_t, const uint8_t*, uint32_t, std::vector<float>*,  \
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
