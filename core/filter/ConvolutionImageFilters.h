#pragma once

// The smoothing filters over the convolution kernel
// (core/kernels/convolution/Convolution.h): "Gaussian" (sigma, kernelSize)
// and "Window Average" (kernelSize). Frames of uint16 and float come back
// smoothed in their own type; every other type passes through. Neither keeps
// a history; both map single values unchanged.

#include "core/filter/WindowImageFilter.h"

namespace qor::ir {

class CGaussianImageFilter final : public CWindowImageFilter
{
public:
  // Sigmas outside these magnitudes (and NaN) give no usable kernel.
  static constexpr float kMinSigma = 0.01f;
  static constexpr float kMaxSigma = 20.0f;
  static bool IsValidSigma(float sigma)
  {
    const float magnitude = sigma < 0.0f ? -sigma : sigma;
    return magnitude >= kMinSigma && magnitude <= kMaxSigma;
  }

  std::string GetName() const override { return "Gaussian"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  float GetSigma() const { return m_sigma; }
  // Stores a valid sigma that differs and calls the listeners; answers
  // whether the sigma is valid.
  bool SetSigma(float sigma);

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  float m_sigma = 0.85f;
};

class CWindowAverageImageFilter final : public CWindowImageFilter
{
public:
  std::string GetName() const override { return "Window Average"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;
};

} // namespace qor::ir
