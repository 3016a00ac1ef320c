/*
 * Tests the search for the target frame nearest in time to a given source frame, on streams that
 * hold frame records and no pixels. Stream turns a list of ticks into records through AtTicks, and
 * FindFrameByTime reads them back through CRecordStream. An optional alignment chooses which stamp
 * or counter is compared and what offset is added to the source's value first.
 */
#include "core/file/FrameSearch.h"

#include "core/file/IImagerFileStream.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qor::file::FindFrameByTime;
using qor::file::FrameInfo;

// A stream of frame records only.
class CRecordStream : public qor::file::IImagerFileStream
{
public:
  explicit CRecordStream(std::vector<FrameInfo> frames) : m_frames(std::move(frames)) {}

  qor::EElementType GetPixelType() override { return qor::EElementType::UInt16; }
  uint16_t GetWidth() override { return 1; }
  uint16_t GetHeight() override { return 1; }
  uint32_t GetFrameCount() override { return static_cast<uint32_t>(m_frames.size()); }
  FrameInfo GetFrameInfo(uint32_t frame) override
  {
    // Reading outside the stream is a fault of the search.
    EXPECT_LT(frame, m_frames.size());
    // An index outside the stream is reported above and answered with an empty record, so the test
    // goes on without reading past the vector.
    return frame < m_frames.size() ? m_frames[frame] : FrameInfo{};
  }

private:
  std::vector<FrameInfo> m_frames;
};

// Sets the frame time and the transport-layer stamp to the same ticks, so either gives the same
// nearest frame. The counter is a tenth of them, which makes a mix-up of counter and time visible.
FrameInfo AtTicks(int64_t ticks)
{
  FrameInfo info;
  info.time = qor::CDateTime::FromFileTime(ticks, qor::CDateTime::Utc);
  info.tlTimestamp = ticks;
  info.tlFrameCounter = static_cast<uint64_t>(ticks / 10);
  return info;
}

CRecordStream Stream(const std::vector<int64_t>& ticks)
{
  std::vector<FrameInfo> frames;
  for (int64_t t : ticks)
    frames.push_back(AtTicks(t));
  return CRecordStream(frames);
}

TEST(FindFrameByTime, NearestTargetFrame)
{
  struct SCase
  {
    int64_t source;
    int32_t expected;
  };
  CRecordStream target = Stream({1000, 2000, 3000, 4000, 5000});
  // 1500 is as far from 1000 as from 2000 and goes to the later frame. Values before the first or
  // after the last frame stay at that end.
  for (const SCase& c : {SCase{500, 0}, SCase{1000, 0}, SCase{1499, 0}, SCase{1500, 1}, SCase{2600, 2}, SCase{4999, 4},
                         SCase{5000, 4}, SCase{9000, 4}}) {
    CRecordStream source = Stream({c.source});
    EXPECT_EQ(FindFrameByTime(source, 0, target, nullptr), c.expected) << c.source;
  }
  // Without transport-layer stamps the frame times count.
  FrameInfo plain;
  plain.time = qor::CDateTime::FromFileTime(3100, qor::CDateTime::Utc);
  CRecordStream source({plain});
  EXPECT_EQ(FindFrameByTime(source, 0, target, nullptr), 2);
}

TEST(FindFrameByTime, FewerThanTwoFramesAnswerZero)
{
  CRecordStream source = Stream({5000});
  CRecordStream one = Stream({1000});
  CRecordStream none = Stream({});
  // The answer is 0 for an empty target too, so 0 alone doesn't tell a caller that a frame exists.
  EXPECT_EQ(FindFrameByTime(source, 0, one, nullptr), 0);
  EXPECT_EQ(FindFrameByTime(source, 0, none, nullptr), 0);
}

TEST(FindFrameByTime, AlignmentShiftsTheSourceValue)
{
  CRecordStream target = Stream({1000, 2000, 3000, 4000});
  CRecordStream source = Stream({1000});
  qor::reduce::CTimeAlignmentReduceObject alignment;
  struct SCase
  {
    qor::reduce::ETimeAlignField field;
    std::optional<int64_t> offset;
    int32_t expected;
  };
  // Counters are ticks / 10: 100, 200, 300, 400.
  for (const SCase& c : {SCase{qor::reduce::TimeAlignTlFrame, 200, 2}, SCase{qor::reduce::TimeAlignTlFrame, {}, 0},
                         SCase{qor::reduce::TimeAlignTlTime, 2100, 2}, SCase{qor::reduce::TimeAlignTlTime, -5000, 0}}) {
    alignment.field = c.field;
    // Only the offset of the chosen field is filled in, so the expected frame can't come from
    // another one.
    alignment.tlFrame = c.field == qor::reduce::TimeAlignTlFrame ? c.offset : std::nullopt;
    alignment.tlTime = c.field == qor::reduce::TimeAlignTlTime ? c.offset : std::nullopt;
    EXPECT_EQ(FindFrameByTime(source, 0, target, &alignment), c.expected) << c.field;
  }
  // Without transport-layer counters the camera's count, and without any
  // counter the frame's index, on both sides.
  const auto counted = [](std::vector<std::optional<uint64_t>> camera) {
    std::vector<FrameInfo> frames;
    for (const auto& c : camera) {
      FrameInfo info;
      info.cameraFrameCounter = c;
      frames.push_back(info);
    }
    return CRecordStream(frames);
  };
  struct SCounterCase
  {
    std::vector<std::optional<uint64_t>> source;
    uint32_t sourceFrame;
    std::vector<std::optional<uint64_t>> target;
    int64_t offset;
    int32_t expected;
  };
  alignment.field = qor::reduce::TimeAlignTlFrame;
  // 50 + 3 = 53 is nearest to 52. Without counters, index 2 + 1 gives 3, and 1 - 5 = -4 must stay
  // negative to give 0; as an unsigned number it would be huge and lead to the last frame.
  for (const SCounterCase& c : {SCounterCase{{50}, 0, {40, 48, 52, 60}, 3, 2},
                                SCounterCase{{{}, {}, {}}, 2, {{}, {}, {}, {}, {}}, 1, 3},
                                SCounterCase{{{}, {}}, 1, {{}, {}, {}}, -5, 0}}) {
    CRecordStream from = counted(c.source);
    CRecordStream to = counted(c.target);
    alignment.tlFrame = c.offset;
    EXPECT_EQ(FindFrameByTime(from, c.sourceFrame, to, &alignment), c.expected) << c.offset;
  }

  // The computer's time stamp: absent on both sides, the offset alone.
  alignment.field = qor::reduce::TimeAlignPcTime;
  // The target frames are all alike here, and an offset of 1 puts the source after them, so the
  // last frame, 3, is the answer.
  alignment.pcTime = 1;
  EXPECT_EQ(FindFrameByTime(source, 0, target, &alignment), 3);
}

} // namespace
