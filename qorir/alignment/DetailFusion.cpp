#include "qorir/alignment/DetailFusion.h"

#include "core/kernels/convolution/Convolution.h"
#include "core/pixels/ElementType.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

constexpr int kBoxSide = 5;

inline int Truncate(double value)
{
  // The callers' values are bounded well inside the int range.
  return static_cast<int>(value);
}

inline uint8_t ToByte(int value)
{
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void FuseRow(const uint8_t* ir, const uint8_t* grey, const int16_t* mean, uint8_t* out, int width, double alpha)
{
  for (int x = 0; x < width; ++x) {
    const double r = ir[3 * x];
    const double g = ir[3 * x + 1];
    const double b = ir[3 * x + 2];
    const int d = mean == nullptr ? 0 : std::clamp(int{grey[x]} - int{mean[x]}, -128, 127);
    const int y = Truncate(0.299 * r + 0.587 * g + 0.114 * b);
    const int luma = std::clamp(Truncate(y + d * alpha), 16, 235);
    const int cr = Truncate(0.5 * r - 0.41869 * g - 0.08131 * b + 128) - 128;
    const int cb = Truncate(-0.16874 * r - 0.33126 * g + 0.5 * b + 128) - 128;
    out[3 * x] = ToByte(Truncate(luma + 1.402 * cr));
    out[3 * x + 1] = ToByte(Truncate(luma - 0.34414 * cb - 0.71414 * cr));
    out[3 * x + 2] = ToByte(Truncate(luma + 1.772 * cb));
  }
}

TypedImageView Int16View(std::vector<int16_t>& data, int width, int height)
{
  TypedImageView view;
  view.type = EElementType::Int16;
  view.data = data.data();
  view.width = static_cast<uint64_t>(width);
  view.height = static_cast<uint64_t>(height);
  view.stride = static_cast<uint64_t>(width) * sizeof(int16_t);
  view.byteSize = view.stride * view.height;
  return view;
}

} // namespace

double clampFusionAlpha(double alpha)
{
  return std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, kMaxFusionAlpha);
}

double clampFusionBlend(double blend)
{
  return std::isnan(blend) ? 0.5 : std::clamp(blend, 0.0, 1.0);
}

bool fuseDetail(const uint8_t* ir, size_t irStride, const uint8_t* grey, size_t greyStride, uint8_t* out,
                size_t outStride, int width, int height, double alpha, SDetailFusionBuffers& buffers,
                bool parallelRows)
{
  if (width < 0 || height < 0)
    return false;
  const size_t w = static_cast<size_t>(width);
  if (irStride < 3 * w || outStride < 3 * w || greyStride < w)
    return false;
  if (width == 0 || height == 0)
    return true;
  alpha = clampFusionAlpha(alpha);

  const bool detail = width >= kBoxSide && height >= kBoxSide;
  if (detail) {
    const size_t count = w * static_cast<size_t>(height);
    buffers.grey.resize(count);
    buffers.mean.resize(count);
    for (int y = 0; y < height; ++y)
      std::copy(grey + y * greyStride, grey + y * greyStride + w, buffers.grey.begin() + y * w);
    TypedImageView source = Int16View(buffers.grey, width, height);
    TypedImageView mean = Int16View(buffers.mean, width, height);
    if (!BoxFilter(mean, source, kBoxSide))
      return false;
  }
  const auto rows = [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      FuseRow(ir + y * irStride, grey + y * greyStride, detail ? buffers.mean.data() + y * w : nullptr,
              out + y * outStride, width, alpha);
  };
  if (parallelRows)
    tbb::parallel_for(tbb::blocked_range<int>(0, height),
                      [&](const tbb::blocked_range<int>& range) { rows(range.begin(), range.end()); });
  else
    rows(0, height);
  return true;
}

} // namespace qor::ir
