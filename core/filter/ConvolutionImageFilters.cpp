/*
 * Smooths frames by convolving them with a square kernel of weights. Each Process call builds the
 * kernel anew from the current settings, so a changed setting acts on the next frame. Smooth then
 * writes the result into the filter's own output image, or hands back the input if it cannot work.
 */
#include "core/filter/ConvolutionImageFilters.h"

#include "core/base/ValueText.h"
#include "core/kernels/convolution/Convolution.h"

namespace qor::ir {

// ---- Convolution filters ----

namespace {

// Smooths a uint16 or float frame into the output with the kernel; the input
// itself when the frame cannot be taken or the output cannot be had.
TypedImageView Smooth(TypedImage& output, const TypedImageView& input, const float* kernel, int32_t size)
{
  if (!CImageFilterBase::IsFilterableFrame(input))
    return input;
  // The output is allocated again just when type or shape changes, so a steady stream reuses one
  // buffer.
  if (!output.Matches(input.type, input.width, input.height) &&
      !output.Allocate(input.type, input.width, input.height))
    return input;
  const auto width = int32_t(input.width);
  const auto height = int32_t(input.height);
  if (input.type == EElementType::UInt16)
    Convolution(width, height, static_cast<const uint16_t*>(input.data), output.GetDataAs<uint16_t>(), kernel, size,
                size);
  else
    Convolution(width, height, static_cast<const float*>(input.data), output.GetDataAs<float>(), kernel, size, size);
  return output.View();
}

} // namespace

bool CGaussianImageFilter::SetSigma(float sigma)
{
  // The sign does not matter here: -0.85 passes by its magnitude and is stored as it is.
  if (!IsValidSigma(sigma))
    return false;
  StoreParameter(m_sigma, sigma);
  return true;
}

TypedImageView CGaussianImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  // Sized for the largest kernel, so GetKernelSize must not exceed kMaxKernelSide; a size of 3
  // uses the first 9 elements.
  float kernel[kMaxKernelSide * kMaxKernelSide];
  const int32_t size = GetKernelSize();
  BuildGaussianKernel(m_sigma, kernel, size, size);
  return Smooth(m_output, input, kernel, size);
}

void CGaussianImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  attributes.emplace_back("sigma", DoubleToString(double(m_sigma)));
  WriteKernelSize(attributes);
}

void CGaussianImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  if (const auto sigma = ReadFloat(settings, "sigma"))
    SetSigma(*sigma);
  ReadKernelSize(settings);
}

TypedImageView CWindowAverageImageFilter::Process(TypedImageView input, FrameInfoPtr)
{
  float kernel[kMaxKernelSide * kMaxKernelSide];
  const int32_t size = GetKernelSize();
  BuildBoxKernel(kernel, size, size);
  return Smooth(m_output, input, kernel, size);
}

void CWindowAverageImageFilter::WriteParameters(std::vector<STextPair>& attributes, const std::wstring&) const
{
  WriteKernelSize(attributes);
}

void CWindowAverageImageFilter::ReadParameters(const CXmlNode& settings, const std::wstring&)
{
  ReadKernelSize(settings);
}

} // namespace qor::ir
