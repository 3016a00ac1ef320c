#pragma once

// The argument list every scaling stage of the frame renderer takes (APE,
// PE, KIVU, linear, custom table), held in one record so that the kernels
// of a family share it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace qor::ir {

// Entries of a scale table (the value at each boundary of the 256 palette
// indexes) and of the index counts (below the range, one per index, above).
inline constexpr uint32_t kScaleTableSize = 257;
inline constexpr uint32_t kScaleCountsSize = 258;
inline constexpr uint32_t kPaletteIndexes = 256;

// Working memory a stage keeps from frame to frame, in a few numbered
// slots, so that a frame no larger than an earlier one allocates nothing.
// A slot grows when asked for more and never shrinks; its contents are not
// kept across requests.
class CStageScratch
{
public:
  static constexpr unsigned kSlots = 4;

  // At least `bytes` bytes of slot `slot` (below kSlots), aligned as
  // operator new aligns (every scalar type); null when memory runs out.
  void* Get(unsigned slot, std::size_t bytes)
  {
    SSlot& s = m_slots[slot];
    if (s.bytes < bytes || !s.storage) {
      s.storage.reset(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]);
      s.bytes = s.storage ? bytes : 0;
    }
    return s.storage.get();
  }
  void Release()
  {
    for (SSlot& s : m_slots) {
      s.storage.reset();
      s.bytes = 0;
    }
  }

private:
  struct SSlot
  {
    std::unique_ptr<std::byte[]> storage;
    std::size_t bytes = 0;
  };
  SSlot m_slots[kSlots];
};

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
  // The stage's working memory, or null (the kernels then allocate their own).
  CStageScratch* scratch = nullptr;

  uint64_t PixelCount() const { return uint64_t(width) * height; }
  template <class T>
  const T* FrameAs() const
  {
    return static_cast<const T*>(frame);
  }
};

// count elements of T (trivially copyable, contents unspecified) from slot
// `slot` of the call's scratch, or from `fallback` when the call has none or
// it runs out of memory.
template <class T>
T* ScratchArray(const SScaleCall& call, unsigned slot, std::size_t count, std::vector<T>& fallback)
{
  static_assert(std::is_trivially_copyable_v<T>);
  if (call.scratch)
    if (void* p = call.scratch->Get(slot, count * sizeof(T)))
      return static_cast<T*>(p);
  fallback.resize(count);
  return fallback.data();
}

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
