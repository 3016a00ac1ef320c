#include "qorir/document/MarkOutOfRange.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace qor::ir {

namespace {

// A view holds `height` rows of `width` elements of `elementSize` bytes with
// its stride, inside its byte size when one is given.
bool CoversRows(const TypedImageView& view, uint64_t elementSize)
{
  if (view.data == nullptr || view.width == 0 || view.height == 0 || view.planes == 0)
    return false;
  if (view.width > UINT64_MAX / elementSize || view.stride < view.width * elementSize)
    return false;
  if (view.stride % elementSize != 0)
    return false;
  if (view.byteSize != 0) {
    // (height - 1) x stride + row bytes must fit the byte size.
    const uint64_t rowBytes = view.width * elementSize;
    if (view.height - 1 > (UINT64_MAX - rowBytes) / view.stride)
      return false;
    if ((view.height - 1) * view.stride + rowBytes > view.byteSize)
      return false;
  }
  return true;
}

// The largest float not above v, and the smallest not below it (v not NaN;
// NaN stays NaN). For a float x, double(x) > v exactly when x > FloatAtOrBelow(v),
// and double(x) < v exactly when x < FloatAtOrAbove(v).
float FloatAtOrBelow(double v)
{
  if (std::isnan(v))
    return std::numeric_limits<float>::quiet_NaN();
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v >= kMax)
    return v == std::numeric_limits<double>::infinity() ? std::numeric_limits<float>::infinity()
                                                          : std::numeric_limits<float>::max();
  if (v < -kMax)
    return -std::numeric_limits<float>::infinity();
  float f = float(v);
  if (double(f) > v)
    f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  return f;
}

float FloatAtOrAbove(double v)
{
  return -FloatAtOrBelow(-v);
}

} // namespace

template <class T>
void MarkOutOfRangeKernel(uint8_t* flags, uint64_t flagStride, const T* values, uint64_t valueStride,
                          uint64_t width, uint64_t height, double minimum, double maximum)
{
  // Floats compare in single precision with bounds moved to the floats that
  // give the same answers; every other type as double.
  using C = std::conditional_t<std::is_same_v<T, float>, float, double>;
  C hi, lo;
  if constexpr (std::is_same_v<T, float>) {
    hi = FloatAtOrBelow(maximum);
    lo = FloatAtOrAbove(minimum);
  } else {
    hi = maximum;
    lo = minimum;
  }
  for (uint64_t y = 0; y < height; ++y) {
    uint8_t* flagRow = flags + y * flagStride;
    const T* valueRow = values + y * valueStride;
    for (uint64_t x = 0; x < width; ++x) {
      const C v = C(valueRow[x]);
      // NaN fails both comparisons and marks nothing; above wins.
      const uint8_t mark = v > hi ? kFlagAboveRange : (v < lo ? kFlagBelowRange : 0);
      flagRow[x] = uint8_t(flagRow[x] | mark);
    }
  }
}

bool MarkOutOfRange(const TypedImageView& flags, const TypedImageView& values, double minimum, double maximum)
{
  if (flags.type != EElementType::UInt8 || flags.width != values.width || flags.height != values.height)
    return false;
  if (ElementCode(values.type) > ElementCode(EElementType::Flt64))
    return false;
  const uint64_t elementSize = uint64_t(GetElementSize(values.type));
  if (!CoversRows(flags, 1) || !CoversRows(values, elementSize))
    return false;
  return VisitNumericElementType(values.type, [&]<class T>(std::type_identity<T>) {
    MarkOutOfRangeKernel(static_cast<uint8_t*>(flags.data), flags.stride, static_cast<const T*>(values.data),
                         values.stride / elementSize, values.width, values.height, minimum, maximum);
  });
}

#define QOR_MARK_OUT_OF_RANGE_INSTANCE(T)                                                                        \
  template void MarkOutOfRangeKernel<T>(uint8_t*, uint64_t, const T*, uint64_t, uint64_t, uint64_t, double, double);
QOR_MARK_OUT_OF_RANGE_INSTANCE(int8_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(uint8_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(int16_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(uint16_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(int32_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(uint32_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(int64_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(uint64_t)
QOR_MARK_OUT_OF_RANGE_INSTANCE(float)
QOR_MARK_OUT_OF_RANGE_INSTANCE(double)
#undef QOR_MARK_OUT_OF_RANGE_INSTANCE

} // namespace qor::ir
