#pragma once

// Pairing the frames of an infrared and a visible recording of one scene:
// the key each frame is compared by, the offset between the recordings in
// key units and the search for the visible frame whose key lies nearest to
// an infrared frame's key plus the offset. Offsets always mean visible
// minus infrared.
//
// Keys and offsets come from recordings and stored records: every sum and
// difference here is taken in 128 bits, so no value can overflow.

#include "core/file/FrameInfo.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qor::ir {

// What frames are compared by.
enum class EMatchKey
{
  FrameCounter, // transport-layer counter, else camera counter, else index
  TlTime,       // transport-layer time stamp (100-ns ticks), else 0
  PcTime,       // computer's time stamp (100-ns ticks), else 0
};

// The key of an alignment method: mode 0 pairs by frame counter; any other
// mode by time, time source 0 the transport layer's stamps, any other the
// computer's.
EMatchKey MatchKeyOf(int alignMode, int timeSource);

// A counter as a signed key: values above the signed 64-bit range saturate.
int64_t CounterKey(uint64_t counter);

// The frame's key for `key`; `index` is the frame's place in its recording.
int64_t FrameKey(const file::FrameInfo& info, uint32_t index, EMatchKey key);

// Microseconds to 100-ns ticks, rounded half away from zero; values beyond
// the signed 64-bit range saturate and a NaN gives 0.
int64_t TicksFromMicroseconds(double microseconds);

// b - a, saturated to the signed 64-bit range.
int64_t SaturatingDifference(int64_t b, int64_t a);
// The same for unsigned counters.
int64_t SaturatingDifference(uint64_t b, uint64_t a);

// The offset of a method in key units: the frame offset for frame keys, the
// time offsets (microseconds) in ticks for time keys.
int64_t OffsetInKeyUnits(EMatchKey key, int64_t frameOffset, double tlTimeOffset, double pcTimeOffset);

// The visible frame matching the target key `irKey + offset`, among `count`
// frames whose keys `keyOf` gives (called for indices below count only):
// frame 0 for a target before the first key, the last frame for one after
// the last key, else by bisection the nearer of the two frames around it
// (at equal distance the later one). Keys need not increase: the search
// then still ends on a frame of the recording. Nothing for count 0.
std::optional<uint32_t> MatchFrame(int64_t irKey, int64_t offset, uint32_t count,
                                   const std::function<int64_t(uint32_t)>& keyOf);

} // namespace qor::ir
