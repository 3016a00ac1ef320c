// Runs the profile kernels on arbitrary bytes: an image size and element
// type, pixel values, a mask, points anywhere (also far outside and
// negative), segment counts that may not add up, ROI pixel lists with
// indices past the image, and any type, statistic and scale. No call may
// read outside its inputs; the line profile gives one value and one
// position per point, the thick profile equal lists of at most one entry
// per bin with positions 1, 2, 3 ..., and the pixel-list line profile's
// values are either 0 or listed ROI values.

#include "core/kernels/plot/LineProfile.h"
#include "core/kernels/plot/ThickProfile.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::CInputReader;
using namespace qor;

namespace {

const EElementType kTypes[] = {EElementType::Int8,  EElementType::UInt8,  EElementType::Int16, EElementType::UInt16,
                               EElementType::Int32, EElementType::UInt32, EElementType::Int64, EElementType::UInt64,
                               EElementType::Flt32, EElementType::Flt64};

void CheckThick(const std::vector<float>& values, const std::vector<float>& positions, uint32_t bins)
{
  Check(values.size() == positions.size());
  Check(values.size() <= bins);
  for (std::size_t i = 0; i < positions.size(); ++i)
    Check(positions[i] == static_cast<float>(i + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
  CInputReader in(bytes, size);
  const uint32_t width = in.Take<uint8_t>() % 70u;
  const uint32_t height = in.Take<uint8_t>() % 70u;
  const EElementType type = kTypes[in.Take<uint8_t>() % 10u];
  const uint8_t flags = in.Take<uint8_t>();
  const int32_t profileType = in.Take<int8_t>();
  const int32_t statistic = in.Take<int8_t>() % 7;
  const double scales[3] = {in.Take<double>(), in.Take<double>(), in.Take<double>()};

  // The image: elements of the chosen type from the bytes (raw bits, so
  // floats include NaN and infinities).
  const std::size_t pixels = std::size_t(width) * height;
  const std::size_t elementSize = std::size_t(GetElementSize(type));
  std::vector<uint8_t> image(pixels * elementSize + 8);
  for (std::size_t i = 0; i < image.size() && in.Remaining() > 0; ++i)
    image[i] = in.Take<uint8_t>() ^ uint8_t(i * 37);
  const TypedPointer data{image.data(), type};

  // The mask, wider than the image by up to 3 bytes per row.
  const uint32_t stride = width + (flags & 3u);
  std::vector<uint8_t> mask(std::size_t(stride) * height);
  const uint8_t density = in.Take<uint8_t>();
  for (std::size_t i = 0; i < mask.size(); ++i)
    mask[i] = uint8_t(i * 131u + density) < density ? 1 : 0;
  const uint8_t* maskOrNull = (flags & 4u) ? nullptr : mask.data();

  // Points near the image (some outside), or raw coordinates.
  const uint32_t pointCount = in.Take<uint8_t>();
  std::vector<CPoint> points(pointCount);
  for (CPoint& p : points) {
    if (flags & 8u) {
      p.x = in.Take<int32_t>();
      p.y = in.Take<int32_t>();
    } else {
      p.x = int32_t(in.Take<int8_t>()) + int32_t(width) / 2;
      p.y = int32_t(in.Take<int8_t>()) + int32_t(height) / 2;
    }
  }
  const uint32_t segmentCount = in.Take<uint8_t>() % 9u;
  std::vector<uint32_t> counts(segmentCount);
  for (uint32_t& c : counts)
    c = (flags & 16u) ? in.Take<uint32_t>() : in.Take<uint8_t>();

  // An ROI pixel list: indices mostly inside the image, some past it.
  const uint32_t listCount = in.Take<uint8_t>();
  std::vector<float> roiValues(listCount);
  std::vector<uint32_t> roiIndices(listCount);
  for (uint32_t j = 0; j < listCount; ++j) {
    roiValues[j] = float(j + 1);
    const uint16_t raw = in.Take<uint16_t>();
    roiIndices[j] = (flags & 32u) ? raw * 65537u : raw % (pixels + 2);
  }
  const bool lengthValid = (flags & 64u) != 0;

  std::vector<float> values{1.0f};
  std::vector<float> positions{2.0f, 3.0f};
  const bool served = type != EElementType::UInt64;
  SampleLineProfileTyped(data, width, height, points.data(), pointCount, counts.data(), segmentCount, &values,
                         &positions, lengthValid, scales[0], scales[1], scales[2]);
  if (served) {
    Check(values.size() == pointCount);
    Check(positions.size() == pointCount);
  }

  SampleLineProfileFromPixels(roiValues.data(), roiIndices.data(), listCount, width, points.data(), pointCount,
                              counts.data(), segmentCount, &values, &positions, lengthValid, scales[0], scales[1],
                              scales[2]);
  Check(values.size() == pointCount && positions.size() == pointCount);
  for (float v : values)
    Check(v == 0.0f || (v >= 1.0f && v <= float(listCount) && v == float(uint32_t(v))));

  const uint32_t bins = profileType == 0 ? width : height;
  ComputeThickProfileTyped(data, width, height, maskOrNull, stride, &values, &positions, profileType, statistic);
  if (served)
    CheckThick(values, positions, statistic >= 0 && statistic <= 4 ? bins : 0);

  ComputeThickProfileFromPixels(roiValues.data(), roiIndices.data(), listCount, width, height, &values, &positions,
                                profileType, statistic);
  Check(values.size() == positions.size());
  if (statistic >= 0 && statistic <= 4)
    CheckThick(values, positions, bins);

  if (lengthValid)
    ScaleThickProfilePositions(&positions, scales[0], scales[1]);
  return 0;
}
