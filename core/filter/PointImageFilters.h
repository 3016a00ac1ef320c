#pragma once

// The seven point filters: each output pixel is a fixed function of its own
// input value. Input 16-bit unsigned counts or 32-bit floats; output always
// 32-bit floats in the filter's own image (reallocated only when the width
// or height changes). Nothing saturates or rounds to an integer: overflows
// and domain errors give the IEEE results (infinities, NaN). They run on the
// calling thread; the packed loops give exactly the element loop's results.
//
//   filter            16-bit input u                   float input x
//   Gain              float(u) x gain                  x x gain
//   Offset            float(u) + offset                x + offset
//   Absolute Value    float(u)                         x with its sign bit cleared
//   Natural Log       log(double(u)) to float          logf(x)
//   Power             pow(double(u), exponent) to float  pow(double(x), exponent) to float
//   Square Root       sqrt(double(u)) to float         sqrtf(x)
//   Exponential       exp(double(u)) to float          expf(x)

#include "core/filter/ImageFilterBase.h"

#include <vector>

namespace qor::ir {

class CPointImageFilter : public CImageFilterBase
{
public:
  TypedImageView Process(TypedImageView input, FrameInfoPtr frameInfo) final;

protected:
  // count pixels of the input into the output.
  virtual void Apply(const uint16_t* input, float* output, size_t count) = 0;
  virtual void Apply(const float* input, float* output, size_t count) = 0;
};

class CGainImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Gain"; }
  float ForwardValue(float value) override { return value * m_gain; }
  float InverseValue(float value) override { return value / m_gain; }
  float GetGain() const { return m_gain; }
  void SetGain(float gain) { StoreParameter(m_gain, gain); }

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  float m_gain = 1.0f;
};

class COffsetImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Offset"; }
  float ForwardValue(float value) override { return value + m_offset; }
  float InverseValue(float value) override { return value - m_offset; }
  float GetOffset() const { return m_offset; }
  void SetOffset(float offset) { StoreParameter(m_offset, offset); }

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  float m_offset = 0.0f;
};

class CAbsoluteValueImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Absolute Value"; }
  float ForwardValue(float value) override;
  // The sign is lost: the chain does not map values back through it.
  bool HasInverse() const override { return false; }

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
};

class CNaturalLogImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Natural Log"; }
  float ForwardValue(float value) override;
  float InverseValue(float value) override;

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
};

class CPowerImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Power"; }
  float ForwardValue(float value) override;
  float InverseValue(float value) override;
  int32_t GetExponent() const { return m_exponent; }
  void SetExponent(int32_t exponent) { StoreParameter(m_exponent, exponent); }

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
  void WriteParameters(std::vector<STextPair>& attributes, const std::wstring& basePath) const override;
  void ReadParameters(const CXmlNode& settings, const std::wstring& basePath) override;

private:
  int32_t m_exponent = 2;
  // The power of every count for m_tableExponent, built for large frames.
  std::vector<float> m_table;
  int32_t m_tableExponent = 0;
};

class CSquareRootImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Square Root"; }
  float ForwardValue(float value) override;
  float InverseValue(float value) override { return value * value; }

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
};

class CExponentialImageFilter final : public CPointImageFilter
{
public:
  std::string GetName() const override { return "Exponential"; }
  float ForwardValue(float value) override;
  float InverseValue(float value) override;

protected:
  void Apply(const uint16_t* input, float* output, size_t count) override;
  void Apply(const float* input, float* output, size_t count) override;
};

} // namespace qor::ir
