#include "core/file/FrameSearch.h"

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <optional>

namespace qor::file {

namespace {

// Wide enough for a 64-bit value plus a 64-bit offset and their differences.
using Wide = __int128;

enum class ECompared
{
  TlFrameCounter,
  TlTimestamp,
  PcTimestamp,
  Time,
};

// `frame` is the frame's index: a frame without counters is counted by it,
// as the time alignment measured the offset.
Wide ValueOf(const FrameInfo& info, uint32_t frame, ECompared compared)
{
  switch (compared) {
  case ECompared::TlFrameCounter:
    return info.tlFrameCounter       ? static_cast<Wide>(*info.tlFrameCounter)
           : info.cameraFrameCounter ? static_cast<Wide>(*info.cameraFrameCounter)
                                     : static_cast<Wide>(frame);
  case ECompared::TlTimestamp:
    return info.tlTimestamp.value_or(0);
  case ECompared::PcTimestamp:
    return info.pcTimestamp.value_or(0);
  case ECompared::Time:
    return info.time.ToFileTime();
  }
  return 0;
}

Wide Distance(Wide a, Wide b)
{
  return a > b ? a - b : b - a;
}

} // namespace

int32_t FindFrameByTime(IImagerFileStream& source, uint32_t sourceFrame, IImagerFileStream& target,
                        const reduce::CTimeAlignmentReduceObject* alignment)
{
  const uint32_t count = target.GetFrameCount();
  // One frame or none: there is nothing to choose from.
  if (count < 2)
    return 0;
  const FrameInfo s = source.GetFrameInfo(sourceFrame);

  ECompared compared = ECompared::Time;
  Wide t = 0;
  if (alignment != nullptr) {
    std::optional<int64_t> offset;
    switch (alignment->field) {
    case reduce::TimeAlignTlFrame:
      compared = ECompared::TlFrameCounter;
      offset = alignment->tlFrame;
      break;
    case reduce::TimeAlignTlTime:
      compared = ECompared::TlTimestamp;
      offset = alignment->tlTime;
      break;
    default:
      compared = ECompared::PcTimestamp;
      offset = alignment->pcTime;
      break;
    }
    t = offset.value_or(0);
    const bool present = compared == ECompared::TlFrameCounter ? true
                         : compared == ECompared::TlTimestamp  ? s.tlTimestamp.has_value()
                                                               : s.pcTimestamp.has_value();
    if (present)
      t += ValueOf(s, sourceFrame, compared);
  } else if (s.tlTimestamp) {
    compared = ECompared::TlTimestamp;
    t = *s.tlTimestamp;
  } else {
    t = s.time.ToFileTime();
  }

  const auto value = [&target, compared](uint32_t frame) {
    return ValueOf(target.GetFrameInfo(frame), frame, compared);
  };
  if (t < value(0))
    return 0;
  if (t > value(count - 1))
    return static_cast<int32_t>(count - 1);

  // Frames k - 1 and k around t; k stays within [1, count - 1].
  uint32_t low = 1;
  uint32_t high = count - 1;
  uint32_t k = count / 2;
  Wide before = 0;
  Wide after = 0;
  for (;;) {
    before = value(k - 1);
    after = value(k);
    if (before <= t && t <= after)
      break;
    if (t < after) {
      if (k == low)
        break;
      high = k - 1;
    } else {
      if (k == high)
        break;
      low = k + 1;
    }
    k = low + (high - low) / 2;
  }
  return static_cast<int32_t>(Distance(before, t) < Distance(after, t) ? k - 1 : k);
}

int32_t FindFrameByTime(IImagerFile& source, uint16_t sourceStream, uint32_t sourceFrame, IImagerFile& target,
                        uint16_t targetStream, const reduce::CTimeAlignmentReduceObject* alignment)
{
  IImagerFileStream* from = source.GetStream(sourceStream);
  IImagerFileStream* to = target.GetStream(targetStream);
  if (from == nullptr || to == nullptr)
    return 0;
  return FindFrameByTime(*from, sourceFrame, *to, alignment);
}

} // namespace qor::file
