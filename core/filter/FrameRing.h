#pragma once

// The frame history of the temporal filters: up to a fixed number of slots,
// each an owned copy of one input frame. While filling, frames go to slots
// 0, 1, 2 ...; once full, the slot at `position` holds the oldest frame,
// which the next frame replaces.

#include "core/kernels/temporal/TemporalKernels.h"
#include "core/pixels/TypedImage.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::ir {

class CFrameRing
{
public:
  static constexpr int32_t kMaxSlots = 32;

  CFrameRing() = default;
  CFrameRing(const CFrameRing&) = delete;
  CFrameRing& operator=(const CFrameRing&) = delete;

  // Frees every slot; size, filled and position become 0.
  void Release();
  // size slots (1 to kMaxSlots) of packed frames of the type and shape, empty;
  // false, the ring released, when the storage cannot be had.
  [[nodiscard]] bool Rebuild(EElementType type, uint64_t width, uint64_t height, int32_t size);

  int32_t GetSize() const { return m_size; }
  int32_t GetFilled() const { return m_filled; }
  int32_t GetPosition() const { return m_position; }
  bool IsFull() const { return m_filled == m_size; }
  // Empty or filling: the status busy of the temporal filters.
  bool IsFilling() const { return m_filled == 0 || m_filled != m_size; }

  // The frame (the slots' size in bytes) into the next slot: slot `filled`
  // while filling, else slot `position`, which then moves on.
  void Store(const void* frame);

  template <class T>
  const T* Slot(int32_t index) const
  {
    return static_cast<const T*>(m_slots[std::size_t(index)].GetData());
  }
  // The filled slots, for the passes.
  template <class T>
  TRingFrames<T> Frames() const
  {
    return TRingFrames<T>{reinterpret_cast<const T* const*>(m_pointers.data()), m_filled, m_position};
  }

private:
  std::array<TypedImage, kMaxSlots> m_slots;
  std::array<const void*, kMaxSlots> m_pointers{};
  int32_t m_size = 0;
  int32_t m_filled = 0;
  int32_t m_position = 0;
};

} // namespace qor::ir
