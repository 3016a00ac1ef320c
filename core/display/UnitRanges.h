#pragma once

// A display range (the values shown at the bottom and the top of the
// palette) per value unit (slots 0-7 by qor::reduce::ToValueUnit: RGB,
// Counts, ObjectSignal, Radiance, TemperatureC, K, F, R). A stale slot holds
// no valid range; a stale temperature slot is answered from the first valid
// temperature slot, converted to its scale. The table also keeps where the
// range lies inside the image's own range (two fractions), so that a unit
// without a range gets a comparable one, and can carry a range across a
// change of converter by caching it in counts.

#include <array>
#include <cstdint>

namespace qor::reduce {

class CFramePipeline;

struct SUnitRanges
{
  static constexpr int32_t kSlots = 8;

  std::array<bool, kSlots> stale{true, true, true, true, true, true, true, true};
  std::array<double, kSlots> min{};
  std::array<double, kSlots> max{};
  double lowFraction = 0.0;
  double highFraction = 1.0;
  uint8_t countsRangeMin = 0;
  uint8_t countsRangeMax = 0;
  float countsMin = 0.0f;
  float countsMax = 0.0f;
  bool countsCached = false;

  static bool IsTemperatureSlot(int32_t slot) { return slot >= 4 && slot < kSlots; }

  // Every slot stale, min and max 0, fractions 0 and 1, no counts cache (the
  // counts fields keep their values).
  void Reset();
  // The slot's range, or for a stale temperature slot the first valid one of
  // slots 4-7 converted to its scale (true; the slot stays stale). Otherwise
  // the stored numbers, true exactly when the slot is valid. A slot outside
  // 0-7 gives 0, 0 and false.
  bool GetRange(int32_t slot, double& minValue, double& maxValue) const;
  bool HasRange(int32_t slot) const;
  // Nothing when the values equal the stored ones exactly; otherwise they are
  // stored, the slot becomes valid and, with propagate, every other slot
  // stale. A slot outside 0-7 is ignored.
  void SetRange(int32_t slot, double minValue, double maxValue, bool propagate);
  void GetRelativeRange(double& low, double& high) const
  {
    low = lowFraction;
    high = highFraction;
  }
  void SetRelativeRange(double low, double high)
  {
    lowFraction = low;
    highFraction = high;
  }
  // With a range for the slot, the fractions follow it inside the image
  // range; without one the slot is filled from the fractions. The result is
  // GetRange's.
  bool UpdateFromImageRange(int32_t slot, double imageMin, double imageMax);
  void SetFromRelative(int32_t slot, double imageMin, double imageMax);
  // Before a change of display unit: the slot's range converted back to
  // counts (with the calibration range of each end) and kept.
  bool CacheCountsRange(CFramePipeline& pipeline, int32_t slot);
  // After the change: a stale slot gets the cached counts range converted
  // forward, or else the source unit's range converted forward.
  bool RefreshFromCountsRange(CFramePipeline& pipeline, int32_t slot);
  bool SetFromSourceRange(CFramePipeline& pipeline, int32_t slot);
};

} // namespace qor::reduce
