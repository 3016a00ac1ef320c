#pragma once

// The linear stage of the frame renderer: values mapped linearly, or
// logarithmically, onto the palette indexes, the range first narrowed by
// leaving out the given numbers of the highest and lowest pixel values
// inside it ("Linear Ignore"; core/kernels/scale/LinearKernels.h gives the
// algorithm). The renderer uses it for the modes Linear, Red, Green, Blue,
// RGB, None and any code it does not know.
//
// A mutex guards the ignore counts and their working lists, so a count
// change never meets a frame half rendered.

#include "core/kernels/scale/ScaleCall.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qor::ir {

class CLinearRenderer
{
public:
  // The largest ignore count (the settings offer 0 to 100).
  static constexpr int32_t kMaxIgnore = 100;

  CLinearRenderer() = default;
  CLinearRenderer(const CLinearRenderer&) = delete;
  CLinearRenderer& operator=(const CLinearRenderer&) = delete;

  // Both counts (each limited to 0..100) and their working lists.
  void Init(int32_t high, int32_t low);
  // A count is limited to 0..100; an unchanged count changes nothing.
  void SetIgnoreHigh(int32_t count);
  void SetIgnoreLow(int32_t count);
  int32_t GetIgnoreHigh() const;
  int32_t GetIgnoreLow() const;
  void SetUseLog(bool useLog) { m_useLog = useLog; }
  bool GetUseLog() const { return m_useLog; }
  void ReleaseBuffers();

  // Element types 0-6, 8 and 9. legend (257) and counts (258) may be null.
  // False, with every output untouched, for another element type, for a
  // frame of more than kMaxStagePixels pixels or a null pointer the frame
  // needs.
  bool Render(uint8_t* out, const TypedPointer& frame, uint32_t width, uint32_t height,
              const std::vector<float>& values, std::vector<uint8_t>& valueIndexes, double lo, double hi,
              double* legend, int32_t* counts);

private:
  // Working lists of count + 1 entries of 8 bytes, present unless both
  // counts are 0. Caller holds the mutex.
  void SizeLists();
  void SetIgnore(int32_t& field, int32_t count);

  mutable std::mutex m_mutex;
  int32_t m_ignoreHigh = 0;
  int32_t m_ignoreLow = 0;
  // Byte storage (aligned for any element type) that the kernel uses as
  // arrays of the frame's element type.
  std::unique_ptr<unsigned char[]> m_highest;
  std::unique_ptr<unsigned char[]> m_lowest;
  bool m_useLog = false;
};

} // namespace qor::ir
