#pragma once

// Segmentation of a document: marks the pixels of the current frame whose
// value lies above (flag bit 0x08) or below (0x10) a range chosen per value
// unit, so that the compositor tints them. Holds the switch and the range
// table the frame renderer reads for its segmentation level and span, and
// reads and writes them as the "segmentation" element of the per-file
// settings. Used on the document's worker thread only.

#include "core/render/FrameRenderer.h"

#include <cstdint>

namespace qor {
struct SFrameBuffers;
class CXmlNode;
} // namespace qor

namespace qor::ir {

class CImageFilterChain;

// Clears `bits` in every byte of an 8-bit flag image (rows by its stride);
// large images in row bands on the oneTBB pool. Nothing for another element
// type or a view whose storage is shorter than its rows claim.
void ClearFlagBits(const TypedImageView& flags, uint8_t bits);

class CDocumentSegmentation
{
public:
  static constexpr uint8_t kAboveFlag = 0x08;
  static constexpr uint8_t kBelowFlag = 0x10;

  // Neither is owned; the chain gives the display unit and scale, the frame
  // block the value and flag images.
  CDocumentSegmentation(SFrameBuffers* frames, const CImageFilterChain* chain);

  bool IsEnabled() const { return m_state.enabled; }
  void SetEnabled(bool enabled);
  // The range of the current slot (a stale temperature slot converted from
  // a valid one; any other stale slot gives its stored numbers).
  double GetMin() const;
  double GetMax() const;
  // Stores the new end with the current other end in the current slot and
  // makes every other slot stale. A value that is not finite is ignored.
  void SetMin(double value);
  void SetMax(double value);
  reduce::SUnitRanges& GetRanges() { return m_state.ranges; }
  const reduce::SUnitRanges& GetRanges() const { return m_state.ranges; }
  // The record the frame renderer reads.
  const SSegmentationRanges& GetState() const { return m_state; }
  int32_t GetCurrentSlot() const { return m_slot; }

  // Marks the flag image for the display unit's range while enabled; the
  // current slot follows the display unit in every case.
  void Apply();

  // Reads a "segmentation" element (false, nothing changed, for any other
  // node); writes one as the last child of parent.
  bool LoadSettings(const CXmlNode& node);
  void SaveSettings(CXmlNode& parent) const;

private:
  int32_t DisplaySlot() const;

  SFrameBuffers* m_frames;
  const CImageFilterChain* m_chain;
  SSegmentationRanges m_state;
  int32_t m_slot = 1;
};

} // namespace qor::ir
