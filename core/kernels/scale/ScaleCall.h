#pragma once

// The argument list every scaling stage of the frame renderer takes (APE,
// PE, KIVU, linear, custom table), held in one record so that the kernels
// of a family share it.

#include <cstdint>
#include <vector>

namespace qor::ir {

// Entries of a scale table (the value at each boundary of the 256 palette
// indexes) and of the index counts (below the range, one per index, above).
inline constexpr uint32_t kScaleTableSize = 257;
inline constexpr uint32_t kScaleCountsSize = 258;
inline constexpr uint32_t kPaletteIndexes = 256;

struct SScaleCall
{
  // One palette index per pixel, width x height, written.
  uint8_t* out = nullptr;
  // width x height values of the kernel's element type, rows packed.
  const void* frame = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  // Values to map (the renderer's histogram bin centres) and their indexes,
  // resized to the values' length.
  const std::vector<float>* values = nullptr;
  std::vector<uint8_t>* valueIndexes = nullptr;
  // The range the palette spans.
  double lo = 0.0;
  double hi = 0.0;
  // 257 doubles, or null for none.
  double* legend = nullptr;
  // 258 counts, or null for none.
  int32_t* counts = nullptr;

  uint64_t PixelCount() const { return uint64_t(width) * height; }
  template <class T>
  const T* FrameAs() const
  {
    return static_cast<const T*>(frame);
  }
};

// Stages refuse frames of more pixels than their int32 counts can hold.
inline constexpr uint64_t kMaxStagePixels = 0x7FFFFFFF;

// Whether a stage call can run: a pixel count the counts can hold and the
// pointers it needs.
inline bool CanRunStage(const SScaleCall& call)
{
  const uint64_t n = call.PixelCount();
  return n <= kMaxStagePixels && (n == 0 || (call.out && call.frame)) && call.values && call.valueIndexes;
}

} // namespace qor::ir
