#pragma once

// The spatial filters' common part: a square window of kernelSize pixels.
// Settings from recordings can hold any number; the kernels take sides of 1
// to 5 and the filters centre their window, so only odd sizes 1, 3 and 5 are
// taken and any other value leaves the size as it is.

#include "core/base/ValueText.h"
#include "core/filter/ImageFilterBase.h"

namespace qor::ir {

class CWindowImageFilter : public CImageFilterBase
{
public:
  static bool IsValidKernelSize(int32_t size) { return size == 1 || size == 3 || size == 5; }

  int32_t GetKernelSize() const { return m_kernelSize; }
  // Stores a valid size that differs and calls the listeners; answers
  // whether the size is valid.
  bool SetKernelSize(int32_t size)
  {
    if (!IsValidKernelSize(size))
      return false;
    StoreParameter(m_kernelSize, size);
    return true;
  }

protected:
  void WriteKernelSize(std::vector<STextPair>& attributes) const
  {
    attributes.emplace_back("kernelSize", Int32ToString(m_kernelSize));
  }
  void ReadKernelSize(const CXmlNode& settings)
  {
    if (const auto size = ReadInt32(settings, "kernelSize"))
      SetKernelSize(*size);
  }

private:
  int32_t m_kernelSize = 3;
};

} // namespace qor::ir
