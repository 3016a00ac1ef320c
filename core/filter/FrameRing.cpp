/*
 * Keeps copies of recent frames in slots that Rebuild allocates once, so that Store merely copies.
 */
#include "core/filter/FrameRing.h"

namespace qor::ir {

void CFrameRing::Release()
{
  for (TypedImage& slot : m_slots)
    slot.Reset();
  m_pointers.fill(nullptr);
  m_size = 0;
  m_filled = 0;
  m_position = 0;
}

bool CFrameRing::Rebuild(EElementType type, uint64_t width, uint64_t height, int32_t size)
{
  Release();
  if (size < 1 || size > kMaxSlots)
    return false;
  for (int32_t k = 0; k < size; ++k) {
    if (!m_slots[std::size_t(k)].Allocate(type, width, height)) {
      Release();
      return false;
    }
    m_pointers[std::size_t(k)] = m_slots[std::size_t(k)].GetData();
  }
  // Set last, so a failed allocation leaves size 0 and Store ignores frames.
  m_size = size;
  return true;
}

void CFrameRing::Store(const void* frame)
{
  if (m_size == 0)
    return;
  if (m_filled != m_size) {
    TypedImage& slot = m_slots[std::size_t(m_filled++)];
    CopyFrame(slot.GetData(), frame, slot.GetByteSize());
    return;
  }
  // With 3 slots, the fourth frame replaces slot 0 and moves the position to 1; after slot 2 it
  // wraps to 0.
  TypedImage& slot = m_slots[std::size_t(m_position)];
  CopyFrame(slot.GetData(), frame, slot.GetByteSize());
  if (++m_position == m_filled)
    m_position = 0;
}

} // namespace qor::ir
