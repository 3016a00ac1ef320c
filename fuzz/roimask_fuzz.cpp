// Builds ROI shapes, line walks, threshold masks and statistics from
// arbitrary bytes: an image size, a shape with vertices anywhere (also far
// outside, huge or not finite), an element type and pixel values with flag
// bytes. Masks, pixel lists and walks must stay inside the image, the
// outline and drawing must be made without fault, and every statistics path
// must give the same record at each packed level as the element loop.

#include "core/pixels/SimdLevel.h"
#include "core/roi/RoiGeometry.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"
#include "core/roi/ThresholdMask.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::reduce;

namespace {

class CReader
{
public:
  CReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  template <class T>
  T Next()
  {
    T value{};
    const size_t n = std::min(sizeof(T), m_size - m_at);
    std::memcpy(&value, m_data + m_at, n);
    m_at += n;
    return value;
  }
  size_t Left() const { return m_size - m_at; }
  const uint8_t* Here() const { return m_data + m_at; }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// A coordinate: mostly near the image, sometimes raw bits (huge, NaN).
double Coordinate(CReader& in)
{
  const uint8_t kind = in.Next<uint8_t>();
  if (kind < 200)
    return double(in.Next<int16_t>()) / 64.0;
  return in.Next<double>();
}

bool SameStats(const CStats& a, const CStats& b)
{
  auto same = [](double x, double y) {
    return (std::isnan(x) && std::isnan(y)) || std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  };
  return same(a.mean, b.mean) && same(a.sum, b.sum) && same(a.variance, b.variance) && same(a.minValue, b.minValue) &&
         same(a.maxValue, b.maxValue) && same(a.rawMinValue, b.rawMinValue) && same(a.rawMaxValue, b.rawMaxValue) &&
         same(a.centerValue, b.centerValue) && a.minPos == b.minPos && a.maxPos == b.maxPos &&
         a.rawMinPos == b.rawMinPos && a.rawMaxPos == b.rawMaxPos && a.minIndex == b.minIndex &&
         a.maxIndex == b.maxIndex && a.numPixels == b.numPixels && a.topLeft == b.topLeft &&
         a.bottomRight == b.bottomRight && a.flags == b.flags && a.minFlags == b.minFlags && a.maxFlags == b.maxFlags &&
         a.centerFlags == b.centerFlags;
}

void Shapes(CReader& in, uint32_t w, uint32_t h)
{
  const ERoiType type = ERoiType(in.Next<uint8_t>() % 13);
  std::vector<SRoiPoint> vertices(in.Next<uint8_t>() % 12);
  for (SRoiPoint& p : vertices)
    p = {Coordinate(in), Coordinate(in)};
  SRoiPtr roi = CreateRoi("fuzz", type, vertices);
  roi->ResizeMask(w, h);
  roi->UpdateMask();
  const CRect& b = roi->maskBounds;
  Check(b.left >= 0 && b.top >= 0 && b.right <= int32_t(w) && b.bottom <= int32_t(h));
  std::vector<uint32_t> indices;
  roi->GetPixelIndices(w, h, indices);
  for (size_t k = 0; k < indices.size(); ++k)
    Check(indices[k] < w * h && (k == 0 || indices[k - 1] < indices[k]));
  roi->UpdatePixelIndices(w, h);
  roi->AddCenterSamples(w, h);
  for (uint32_t index : roi->pixelIndices)
    Check(index < w * h);
  roi->FinishCenterSamples();

  std::vector<CPoint> positions;
  std::vector<int32_t> counts;
  WalkPolyline(vertices, w, h, positions, counts);
  for (const CPoint& p : positions)
    Check(p.x >= 0 && p.y >= 0 && uint32_t(p.x) < w && uint32_t(p.y) < h);
  std::vector<SRoiPoint> path, outline;
  if (EllipseToBezier(vertices, path))
    FlattenBezierPath(path, outline);
  // The drawing prints every coordinate in full: only shapes of the size
  // files can hold (their vertices are clamped to +-4 x 65535), or a
  // 150-digit coordinate costs milliseconds a point.
  const bool drawable = std::all_of(vertices.begin(), vertices.end(), [](const SRoiPoint& p) {
    return std::abs(p.x) <= CRoiList::kMaxCoordinate && std::abs(p.y) <= CRoiList::kMaxCoordinate;
  });
  if (drawable)
    roi->MakeSvg();
}

void ThresholdAndStats(CReader& in, uint32_t w, uint32_t h)
{
  const EElementType type = EElementType(in.Next<uint8_t>() % 11);
  const size_t elementSize = size_t(GetElementSize(type));
  std::vector<uint8_t> image(w * h * elementSize), flags(w * h), mask(((w + 3) & ~3u) * h);
  for (uint8_t& byte : image)
    byte = in.Next<uint8_t>();
  for (uint8_t& flag : flags)
    flag = in.Next<uint8_t>() & 0x3F;
  const double low = Coordinate(in), high = Coordinate(in);
  const uint32_t stride = (w + 3) & ~3u;
  const TypedImageView source{type, image.data(), w, h, 1, w * elementSize, image.size()};
  const TypedImageView maskView{EElementType::UInt8, mask.data(), w, h, 1, stride, mask.size()};
  const TypedImageView flagView{EElementType::UInt8, flags.data(), w, h, 1, w, flags.size()};

  ThresholdMask(source, maskView, low, high, (in.Next<uint8_t>() & 1) != 0);
  for (const bool withMask : {false, true}) {
    for (const bool withFlags : {false, true}) {
      CStats reference;
      simd::SetLevelLimit(simd::ELevel::None);
      ComputeImageStats(reference, source, withMask ? maskView : TypedImageView{},
                        withFlags ? flagView : TypedImageView{});
      for (int level = 1; level <= int(simd::GetSupportedLevel()); ++level) {
        simd::SetLevelLimit(simd::ELevel(level));
        CStats packed;
        ComputeImageStats(packed, source, withMask ? maskView : TypedImageView{},
                          withFlags ? flagView : TypedImageView{});
        Check(SameStats(packed, reference));
      }
      simd::SetLevelLimit(simd::ELevel::Avx2);
    }
  }

  // The pixels of the mask as a list, with their values as floats.
  std::vector<uint32_t> indices;
  std::vector<float> values;
  for (uint32_t r = 0; r < h; ++r)
    for (uint32_t c = 0; c < w; ++c)
      if (mask[r * stride + c] != 0) {
        indices.push_back(r * w + c);
        values.push_back(float(image[(r * w + c) * elementSize]));
      }
  CStats list;
  ComputePixelListStats(list, TypedImageView{EElementType::Flt32, values.data()}, flags.data(), indices.data(),
                        uint32_t(indices.size()), flagView, uint16_t(w), uint16_t(h));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CReader in(data, size);
  const uint32_t w = 1 + in.Next<uint8_t>() % 80, h = 1 + in.Next<uint8_t>() % 40;
  Shapes(in, w, h);
  ThresholdAndStats(in, w, h);
  return 0;
}
