/*
 * Measures a ROI in two steps that share roi.stats: first the value statistics, then the physical
 * measures, which scale the pixel count, sum and box found there by the pixel size at the object
 * distance. The second step reads what the first left, so the order matters. MeasureAll runs both
 * over the list by index, then records the preset and field-of-view state that go with the
 * results.
 */
#include "qorir/document/RoiMeasurementStage.h"

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"

#include <cmath>

namespace qor::ir {

namespace {

// A packed view of width x height elements of a numeric type.
bool IsPackedFrame(const TypedImageView& view, uint64_t width, uint64_t height)
{
  if (view.data == nullptr || width == 0 || height == 0 || view.width != width || view.height != height ||
      view.planes == 0 || ElementCode(view.type) > ElementCode(EElementType::Flt64))
    return false;
  const uint64_t rowBytes = width * uint64_t(GetElementSize(view.type));
  // The stride must match exactly: 640 Flt32 elements need 2560 bytes, and padded rows of 2576 are
  // refused. A byteSize of 0 passes as not stated.
  return view.stride == rowBytes && (view.byteSize == 0 || view.byteSize >= rowBytes * height);
}

// An extent of consecutive points: |difference| + 1 as a float, 0 when it
// covers a single pixel.
float Extent(double a, double b)
{
  // Both end pixels count: 10 to 13 gives 4. Equal coordinates give 1, which becomes 0, so a
  // horizontal or vertical segment gets no extent across its direction.
  const float e = float(std::fabs(b - a) + 1.0);
  return e <= 1.0001f ? 0.0f : e;
}

} // namespace

CRoiMeasurementStage::CRoiMeasurementStage(SFrameBuffers* frames, reduce::CRoiList* rois)
    : m_frames(frames), m_rois(rois)
{
}

void CRoiMeasurementStage::ComputeValueStatistics(reduce::SRoi& roi, const SFrameBuffers& frames, bool useOwnValues)
{
  const TypedImageView& values = frames.valueImage;
  if (!IsPackedFrame(values, frames.width, frames.height))
    return;
  // Flags that are not packed UInt8 of the frame's size are replaced by an empty view; the
  // statistics still run, without frame flags.
  TypedImageView flags = frames.pixelFlags;
  if (flags.type != EElementType::UInt8 || !IsPackedFrame(flags, frames.width, frames.height))
    flags = TypedImageView{};

  if (useOwnValues && roi.hasOwnPixelValues) {
    const std::size_t count = roi.pixelIndices.size();
    // The three lists run in parallel, one entry per pixel, and the count is passed on in 32 bits.
    // A mismatch leaves stats and statsValid as they were.
    if (count == 0 || roi.pixelValues.size() != count || roi.pixelFlags.size() != count || count > UINT32_MAX)
      return;
    const TypedImageView list{EElementType::Flt32, roi.pixelValues.data(), count, 1, 1, count * sizeof(float),
                              count * sizeof(float)};
    reduce::CStats stats = roi.stats;
    reduce::ComputePixelListStats(stats, list, roi.pixelFlags.data(), roi.pixelIndices.data(), uint32_t(count), flags,
                                  frames.width, frames.height);
    // Set after the call, so that the ROI's stored centre stands.
    stats.centerValue = roi.pixelCenterValue;
    stats.centerFlags = roi.pixelCenterFlag;
    stats.centerPos = reduce::SPointF{float(roi.pixelCenterX), float(roi.pixelCenterY)};
    roi.stats = stats;
    roi.statsValid = true;
    return;
  }
  // A mask goes before the type: a whole-image ROI that has one is measured through it.
  if (roi.HasMask()) {
    reduce::ComputeImageStats(roi.stats, values, roi.GetMaskView(), flags);
  } else if (roi.type == reduce::ERoiType::Image) {
    reduce::ComputeImageStats(roi.stats, values, TypedImageView{}, flags);
  } else {
    // A shape whose mask is not made yet has nothing to measure.
    return;
  }
  roi.statsValid = true;
}

bool CRoiMeasurementStage::ComputePhysicalMeasures(reduce::SRoi& roi, SFrameBuffers& frames, bool withLength)
{
  reduce::CStats& stats = roi.stats;
  const auto fov = frames.reduceObjects.GetFOV(-1, false);
  const auto parameters = frames.reduceObjects.GetObjectParameters(-1, false);
  if (!fov || !fov->valid || !parameters || !parameters->valid) {
    // Zeroed so that measures from an earlier frame do not linger; the value statistics stay.
    stats.pixelArea = stats.area = stats.intensity = stats.length = 0.0;
    stats.fovValid = false;
    return false;
  }
  const double distance = roi.useDistance ? roi.distance : double(parameters->distance);
  const double d = distance * 100.0; // centimetres
  // Angles count in millionths of a radian: a distance of 2 is 200 cm, so 500 on both axes gives
  // 0.1 cm a side and a pixelArea of 0.01; 400 pixels then cover 4.
  const double pw = d * fov->ihfov / 1000000.0;
  const double ph = d * fov->ivfov / 1000000.0;
  stats.pixelArea = pw * ph;
  stats.area = double(stats.numPixels) * stats.pixelArea;
  stats.intensity = stats.pixelArea * stats.sum;
  double length = 0.0;
  if (withLength) {
    if (roi.type == reduce::ERoiType::Line) {
      const double w = stats.boxWidth == 1 ? 0.0 : double(stats.boxWidth);
      const double h = stats.boxHeight == 1 ? 0.0 : double(stats.boxHeight);
      length = std::sqrt((w * pw) * (w * pw) + (h * ph) * (h * ph));
    } else if (roi.type == reduce::ERoiType::MultiLine) {
      const std::vector<reduce::SRoiPoint>& points = roi.points;
      // Each segment counts both its end pixels: (0,0), (3,0), (3,4) with 0.1 cm pixels gives 0.4
      // + 0.5 = 0.9. Fewer than two points leave 0.
      for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = Extent(points[i - 1].x, points[i].x);
        const double dy = Extent(points[i - 1].y, points[i].y);
        length += std::sqrt((dx * pw) * (dx * pw) + (dy * ph) * (dy * ph));
      }
    }
  }
  stats.length = length;
  stats.fovValid = true;
  return true;
}

void CRoiMeasurementStage::Measure(uint32_t index)
{
  if (m_frames == nullptr || m_rois == nullptr)
    return;
  const reduce::SRoiPtr roi = m_rois->GetRoi(index);
  if (!roi || roi->type == reduce::ERoiType::Isotherm)
    return;
  ComputeValueStatistics(*roi, *m_frames, true);
  ComputePhysicalMeasures(*roi, *m_frames, true);
}

void CRoiMeasurementStage::MeasureAll()
{
  if (m_frames == nullptr || m_rois == nullptr)
    return;
  const TypedImageView& values = m_frames->valueImage;
  // An empty frame keeps the ROIs and the recorded unit, preset and validity of the previous run.
  if (values.width == 0 || values.height == 0 || values.planes == 0)
    return;
  m_valueUnit = reduce::ToValueUnit(m_frames->unit, m_frames->tempType);
  for (uint32_t i = 0; i < m_rois->GetRoiCount(); ++i)
    Measure(i);
  m_preset = m_frames->activePreset;
  const auto fov = m_frames->reduceObjects.GetFOV(-1, false);
  const auto parameters = m_frames->reduceObjects.GetObjectParameters(-1, false);
  // Tests the same conditions as ComputePhysicalMeasures, so the flag is set even when the list is
  // empty.
  m_fovMeasuresValid = fov && fov->valid && parameters && parameters->valid;
}

} // namespace qor::ir
