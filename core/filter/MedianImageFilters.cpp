/*
 * Runs the median kernels over a frame and keeps their settings. Both Process methods hand Select
 * a generic lambda; Select checks the frame, readies the filter's own output image and calls the
 * lambda with pointers of the frame's element type. Wherever filtering is not possible, the caller
 * gets its input view back.
 */
#include "core/filter/MedianImageFilters.h"

#include "core/base/ValueText.h"
#include "core/kernels/median/MedianFilter.h"
#include "core/pixels/FloatToInt.h"

#include <type_traits>

namespace qor::ir {

// ---- Median filters ----

namespace {

template <class Run>
TypedImageView Select(TypedImage& output, const TypedImageView& input, Run run)
{
  if (!CImageFilterBase::IsFilterableFrame(input))
    return input;
  // The image is reused while type and size stay the same. A failed allocation passes the frame
  // through unfiltered.
  if (!output.Matches(input.type, input.width, input.height) &&
      !output.Allocate(input.type, input.width, input.height))
    return input;
  if (input.type == EElementType::UInt16)
    run(static_cast<const uint16_t*>(input.data), output.GetDataAs<uint16_t>());
  else
    run(static_cast<const float*>(input.data), output.GetDataAs<float>());
  return output.View();
}

} // namespace

TypedImageView CMedianImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  const int32_t size = GetKernelSize();
  const auto width = int32_t(input.width);
  const auto height = int32_t(input.height);
  // The size is given twice because the window is square.
  return Select(m_output, input,
                [&](const auto* source, auto* destination) { MedianFilter(width, height, source, destination, size, size); });
}

void CMedianImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  WriteKernelSize(attributes);
}

void CMedianImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  ReadKernelSize(settings);
}

// Testing the upper end first keeps the cast within uint16 range: 70000 gives 65535 and 64.9 gives
// 64. NaN fails both comparisons and reaches the last return.
uint16_t CDbmfImageFilter::CountThreshold(float threshold)
{
  if (threshold >= 65535.0f)
    return 65535;
  if (threshold > 0.0f)
    return uint16_t(TruncI32(threshold));
  return 0;
}

TypedImageView CDbmfImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  const int32_t size = GetKernelSize();
  const auto width = int32_t(input.width);
  const auto height = int32_t(input.height);
  const float threshold = m_threshold;
  return Select(m_output, input, [&](const auto* source, auto* destination) {
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(destination)>>;
    // Select instantiates this lambda for both element types; only the uint16 one needs the
    // threshold as a count.
    if constexpr (std::is_same_v<T, uint16_t>)
      DbmfFilter(width, height, source, destination, size, size, CountThreshold(threshold));
    else
      DbmfFilter(width, height, source, destination, size, size, threshold);
  });
}

void CDbmfImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  WriteKernelSize(attributes);
  attributes.emplace_back("threshold", FloatToString(m_threshold));
}

void CDbmfImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  ReadKernelSize(settings);
  // Without the attribute the current threshold stays.
  if (const auto threshold = ReadFloat(settings, "threshold"))
    SetThreshold(*threshold);
}

} // namespace qor::ir
