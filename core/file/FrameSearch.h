#pragma once

// Finding the frame of one stream that belongs with a frame of another, by
// the time (or counter) the frames carry.

#include <cstdint>

namespace qor::reduce {
class CTimeAlignmentReduceObject;
}

namespace qor::file {

class IImagerFile;
class IImagerFileStream;

// The frame of the target stream closest in time to a frame of the source
// stream, by bisection over the target's frame records (their values must
// not decrease with the frame index).
//
// Compared is, with an alignment object, the value of its time base (the
// frame counter, the transport-layer time stamp, or else the computer's time
// stamp) with the source's value shifted by the base's offset (an absent
// offset counts 0, an absent source stamp leaves the offset alone); without
// one, the transport-layer time stamps when the source frame has one, else
// the frame times as file-time ticks. A frame's counter is its
// transport-layer counter, else its camera counter, else its index (as the
// time alignment measures frame offsets); a target frame without a stamp
// compares as 0.
//
// 0 when the value lies before the target's first frame or the target has
// fewer than two frames, the last frame when it lies after the last; at
// equal distance to two frames the later one. Always a frame of the target
// (0 for a target without frames).
int32_t FindFrameByTime(IImagerFileStream& source, uint32_t sourceFrame, IImagerFileStream& target,
                        const reduce::CTimeAlignmentReduceObject* alignment);
// The same for streams named by their numbers in two recordings; 0 when a
// stream does not exist.
int32_t FindFrameByTime(IImagerFile& source, uint16_t sourceStream, uint32_t sourceFrame, IImagerFile& target,
                        uint16_t targetStream, const reduce::CTimeAlignmentReduceObject* alignment);

} // namespace qor::file
