/*
 * Reduces each frame to one signed 64-bit key and bisects a recording's keys for the frame nearest
 * a target. MatchKeyOf chooses the kind of key, FrameKey reads it from a frame, and
 * OffsetInKeyUnits expresses the offset in the same unit, so one key kind has to be used
 * throughout a match. The functions keep no state between calls.
 */
#include "qorir/alignment/FrameMatch.h"

#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

using Wide = __int128;

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Both bounds are tested in 128 bits before the narrowing cast; kMax - kMin, which is 2^64 - 1,
// comes back as kMax.
int64_t Saturate(Wide v)
{
  return v > Wide(kMax) ? kMax : v < Wide(kMin) ? kMin : int64_t(v);
}

Wide Distance(Wide a, Wide b)
{
  return a > b ? a - b : b - a;
}

} // namespace

EMatchKey MatchKeyOf(int alignMode, int timeSource)
{
  if (alignMode == 0)
    return EMatchKey::FrameCounter;
  return timeSource == 0 ? EMatchKey::TlTime : EMatchKey::PcTime;
}

int64_t CounterKey(uint64_t counter)
{
  return counter > uint64_t(kMax) ? kMax : int64_t(counter);
}

int64_t FrameKey(const file::FrameInfo& info, uint32_t index, EMatchKey key)
{
  switch (key) {
  case EMatchKey::FrameCounter:
    if (info.tlFrameCounter)
      return CounterKey(*info.tlFrameCounter);
    if (info.cameraFrameCounter)
      return CounterKey(*info.cameraFrameCounter);
    return index;
  case EMatchKey::TlTime:
    return info.tlTimestamp.value_or(0);
  case EMatchKey::PcTime:
    return info.pcTimestamp.value_or(0);
  }
  return 0;
}

int64_t TicksFromMicroseconds(double microseconds)
{
  // A NaN fails both range tests below and would reach the integer cast, which is undefined for
  // it.
  if (std::isnan(microseconds))
    return 0;
  const double ticks = std::round(microseconds * 10.0);
  // 2^63 is exact as a double; every double below it converts.
  if (ticks >= 9223372036854775808.0)
    return kMax;
  if (ticks <= -9223372036854775808.0)
    return kMin;
  return static_cast<int64_t>(ticks);
}

int64_t SaturatingDifference(int64_t b, int64_t a)
{
  return Saturate(Wide(b) - Wide(a));
}

int64_t SaturatingDifference(uint64_t b, uint64_t a)
{
  // Widening comes before the subtraction, so b = 3 and a = 5 give -2 instead of wrapping around.
  return Saturate(Wide(b) - Wide(a));
}

int64_t OffsetInKeyUnits(EMatchKey key, int64_t frameOffset, double tlTimeOffset, double pcTimeOffset)
{
  switch (key) {
  case EMatchKey::FrameCounter:
    return frameOffset;
  case EMatchKey::TlTime:
    return TicksFromMicroseconds(tlTimeOffset);
  case EMatchKey::PcTime:
    return TicksFromMicroseconds(pcTimeOffset);
  }
  return 0;
}

std::optional<uint32_t> MatchFrame(int64_t irKey, int64_t offset, uint32_t count,
                                   const std::function<int64_t(uint32_t)>& keyOf)
{
  if (count == 0)
    return std::nullopt;
  if (count == 1)
    return 0u;
  const Wide t = Wide(irKey) + Wide(offset);
  // The two end checks leave only targets from the first key to the last, so the search can start
  // with pairs from the whole recording.
  if (t < Wide(keyOf(0)))
    return 0u;
  const uint32_t last = count - 1;
  if (t > Wide(keyOf(last)))
    return last;
  // Frames i - 1 and i around t; lo and hi bound i within [1, count - 1].
  int64_t lo = 1;
  int64_t hi = last;
  int64_t i = (hi + 1) / 2;
  Wide a = 0;
  Wide b = 0;
  // With keys 0, 10, 20, 30 and target 14, i starts at 2, the pair 10 and 20 brackets the target
  // at once, and distance 4 against 6 selects frame 1.
  while (lo <= hi) {
    a = keyOf(uint32_t(i - 1));
    b = keyOf(uint32_t(i));
    if (a <= t && t <= b)
      break;
    if (t < b)
      hi = i - 1;
    else
      lo = i + 1;
    i = (lo + hi) / 2;
  }
  // Keys that do not increase can leave the loop without a bracketing
  // pair; the frame is then taken next to where the search stopped.
  int64_t m = Distance(a, t) < Distance(b, t) ? i - 1 : i;
  if (m < 0)
    m = 0;
  if (m > int64_t(last))
    m = last;
  return uint32_t(m);
}

} // namespace qor::ir
