#pragma once

#include "core/base/DateTime.h"

#include <cstdint>
#include <optional>

namespace qor::file {

// What a stream knows about one frame besides its pixels. Only `time` is
// always there; every other field is present only when the format records it.
struct FrameInfo
{
  // The frame's time, as GetFrameTime reports it.
  CDateTime time;
  // Clock of the recording computer: 100-ns ticks since 1601-01-01.
  std::optional<int64_t> pcTimestamp;
  // The camera's own clock, IRIG time for example.
  std::optional<CDateTime> cameraTime;
  std::optional<uint64_t> cameraFrameCounter;
  // Counter and time stamp (100-ns ticks) of the transport layer that
  // delivered the frame.
  std::optional<uint64_t> tlFrameCounter;
  std::optional<int64_t> tlTimestamp;
};

} // namespace qor::file
