#pragma once

// The median filters over the median kernels
// (core/kernels/median/MedianFilter.h): "Median" (kernelSize) replaces every
// pixel by its window's median; "Decision Based Median" (kernelSize,
// threshold) only the pixels that are their window's smallest or largest
// value and lie further than the threshold from the median. Frames of uint16
// and float come back in their own type; every other type passes through.

#include "core/filter/WindowImageFilter.h"

namespace qor::ir {

class CMedianImageFilter final : public CWindowImageFilter
{
public:
  std::string GetName() const override { return "Median"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;
};

class CDbmfImageFilter final : public CWindowImageFilter
{
public:
  std::string GetName() const override { return "Decision Based Median"; }
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) override;
  float GetThreshold() const { return m_threshold; }
  void SetThreshold(float threshold) { StoreParameter(m_threshold, threshold); }
  // The threshold for uint16 frames: 65535 from 65535 on, truncated toward
  // zero between 0 and 65535, 0 for 0 and below and for NaN.
  static uint16_t CountThreshold(float threshold);

protected:
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  float m_threshold = 64.0f;
};

} // namespace qor::ir
