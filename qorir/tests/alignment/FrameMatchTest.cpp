// Pairing frames of two recordings: keys with their fallbacks, offsets in
// key units, and the search for the visible frame of an infrared key over
// counters with gaps, missing fields, one frame, no frame, keys that do not
// increase and values at the ends of the 64-bit range.

#include "qorir/alignment/FrameMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace qor::ir;
using qor::file::FrameInfo;

namespace {

// Both limits are the saturation values the tests expect where a key, an offset or a difference
// does not fit a signed 64-bit integer.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The search over a list of keys; every key read outside the list fails.
std::optional<uint32_t> Match(int64_t irKey, int64_t offset, const std::vector<int64_t>& keys,
                              std::vector<uint32_t>* reads = nullptr)
{
  return MatchFrame(irKey, offset, uint32_t(keys.size()), [&](uint32_t i) {
    // EXPECT_LT marks the test as failed but lets it go on, so the return below answers 0 for such
    // an index instead of indexing past the vector.
    EXPECT_LT(i, keys.size());
    if (reads != nullptr)
      reads->push_back(i);
    return i < keys.size() ? keys[i] : 0;
  });
}

TEST(FrameMatch, KeysFallBackAsTheWizardMeasures)
{
  FrameInfo all;
  all.tlFrameCounter = 100;
  all.cameraFrameCounter = 7;
  all.tlTimestamp = 5000;
  all.pcTimestamp = 9000;
  FrameInfo camera;
  camera.cameraFrameCounter = 7;
  FrameInfo none;
  FrameInfo huge;
  // The counter is unsigned and the key signed: 2^64 - 1 does not fit, so the expected key is kMax
  // and not the -1 a plain cast would give.
  huge.tlFrameCounter = std::numeric_limits<uint64_t>::max();
  struct SCase
  {
    const FrameInfo* info;
    EMatchKey key;
    int64_t expected;
  };
  // A frame counter key takes the tl counter first, then the camera's, then the index passed as
  // 42. The two time keys have no such fallback: a frame without the stamp gives 0, even though an
  // index is passed.
  for (const SCase& c : {SCase{&all, EMatchKey::FrameCounter, 100}, SCase{&camera, EMatchKey::FrameCounter, 7},
                         SCase{&none, EMatchKey::FrameCounter, 42}, SCase{&huge, EMatchKey::FrameCounter, kMax},
                         SCase{&all, EMatchKey::TlTime, 5000}, SCase{&none, EMatchKey::TlTime, 0},
                         SCase{&all, EMatchKey::PcTime, 9000}, SCase{&none, EMatchKey::PcTime, 0}})
    EXPECT_EQ(FrameKey(*c.info, 42, c.key), c.expected) << int(c.key);

  EXPECT_EQ(MatchKeyOf(0, 0), EMatchKey::FrameCounter);
  EXPECT_EQ(MatchKeyOf(0, 1), EMatchKey::FrameCounter);
  EXPECT_EQ(MatchKeyOf(1, 0), EMatchKey::TlTime);
  EXPECT_EQ(MatchKeyOf(1, 1), EMatchKey::PcTime);
  EXPECT_EQ(MatchKeyOf(1, 2), EMatchKey::PcTime) << "camera time counts as the computer's";
}

TEST(FrameMatch, OffsetsInKeyUnitsRoundHalfAwayAndSaturate)
{
  struct SCase
  {
    double microseconds;
    int64_t ticks;
  };
  // One microsecond is ten ticks, so 0.05 gives 0.5 and rounds to 1, while 0.04 gives 0.4 and
  // rounds to 0. Ten times the last value is 2^63 as a double, one more than kMax, so the range
  // has to be checked before the cast to an integer.
  for (const SCase& c : {SCase{-2.5, -25}, SCase{0.05, 1}, SCase{-0.05, -1}, SCase{0.04, 0}, SCase{12.5, 125},
                         SCase{1e300, kMax}, SCase{-1e300, kMin}, SCase{INFINITY, kMax}, SCase{-INFINITY, kMin},
                         SCase{NAN, 0}, SCase{922337203685477580.7, kMax}})
    EXPECT_EQ(TicksFromMicroseconds(c.microseconds), c.ticks) << c.microseconds;

  // Each key picks its own argument: the counter takes the offset in frames, -3, and the time keys
  // take 1.0 or 2.0 microseconds as 10 or 20 ticks.
  EXPECT_EQ(OffsetInKeyUnits(EMatchKey::FrameCounter, -3, 1.0, 2.0), -3);
  EXPECT_EQ(OffsetInKeyUnits(EMatchKey::TlTime, -3, 1.0, 2.0), 10);
  EXPECT_EQ(OffsetInKeyUnits(EMatchKey::PcTime, -3, 1.0, 2.0), 20);

  EXPECT_EQ(SaturatingDifference(int64_t(998), int64_t(1000)), -2);
  EXPECT_EQ(SaturatingDifference(kMax, kMin), kMax);
  EXPECT_EQ(SaturatingDifference(kMin, kMax), kMin);
  // Unsigned subtraction would wrap to 1 here. The true difference, -(2^64 - 1), lies below the
  // signed range and ends at kMin.
  EXPECT_EQ(SaturatingDifference(uint64_t(0), std::numeric_limits<uint64_t>::max()), kMin);
  EXPECT_EQ(SaturatingDifference(uint64_t(5), uint64_t(3)), 2);
}

TEST(FrameMatch, PicksTheNearestVisibleFrame)
{
  struct SCase
  {
    const char* what;
    std::vector<int64_t> keys;
    int64_t irKey;
    int64_t offset;
    uint32_t expected;
  };
  // The target is 100 + 3 = 103, which is missing. 102 and 104 are both 1 away, and the later one,
  // index 3, is expected.
  const std::vector<int64_t> gap = {100, 101, 102, 104, 105, 106};
  // The target is the infrared key plus the offset, and the expected value is an index, not a key.
  // The last rows need saturating arithmetic: kMax + kMax has to stay at kMax to find the last
  // frame, and from 0 the distance to kMin is 2^63, which no int64_t holds.
  for (const SCase& c : {
           SCase{"exact counter", {100, 101, 102, 103, 104}, 100, 3, 3},
           SCase{"a gap ties to the later frame", gap, 100, 3, 3},
           SCase{"nearer to the earlier", {0, 10, 20, 30}, 13, 0, 1},
           SCase{"nearer to the later", {0, 10, 20, 30}, 17, 0, 2},
           SCase{"before the first key", {50, 60, 70}, 0, 0, 0},
           SCase{"after the last key", {50, 60, 70}, 100, 0, 2},
           SCase{"one frame", {500}, -9999, 0, 0},
           SCase{"equal keys", {5, 5, 5, 5, 5}, 5, 0, 2},
           SCase{"no counters: index plus offset", {0, 1, 2, 3, 4, 5, 6, 7}, 2, 3, 5},
           SCase{"index plus offset clamps low", {0, 1, 2, 3}, 1, -5, 0},
           SCase{"index plus offset clamps high", {0, 1, 2, 3}, 1, 50, 3},
           SCase{"missing stamps read as 0", {0, 0, 1000, 2000}, 1100, 0, 2},
           SCase{"sum beyond the range", {kMin, 0, kMax}, kMax, kMax, 2},
           SCase{"sum below the range", {kMin, 0, kMax}, kMin, kMin, 0},
           SCase{"distances beyond the range", {kMin, kMax}, 0, 0, 1},
           SCase{"extreme neighbours", {kMin, kMin + 1, kMax - 1, kMax}, kMax - 2, 0, 2},
       }) {
    EXPECT_EQ(Match(c.irKey, c.offset, c.keys), c.expected) << c.what;
  }
}

TEST(FrameMatch, KeysThatDoNotIncreaseStillGiveAFrameOfTheRecording)
{
  // In lists that go up and down a bisection can miss the nearest key, so the test asks only for
  // an index inside the list and a bounded number of reads.
  const std::vector<std::vector<int64_t>> lists = {
      {10, 0, 30, 5, 40}, {0, 50, 40, 30, 20, 10, 60}, {0, 100, -100, 100, -100, 100, 200}, {0, kMax, kMin, kMax, 1000}};
  for (const std::vector<int64_t>& keys : lists)
    for (int64_t t : {int64_t(-1), int64_t(0), int64_t(15), int64_t(35), int64_t(99), int64_t(150), int64_t(999)}) {
      // Repeated reads of one index count too. For 5 or 7 keys the logarithm is cut to 2, so the
      // limit is 2 + 2 * 3 = 8 reads.
      std::vector<uint32_t> reads;
      const std::optional<uint32_t> m = Match(t, 0, keys, &reads);
      // This has to stop the test on failure, because the next line dereferences the optional.
      ASSERT_TRUE(m.has_value());
      EXPECT_LT(*m, keys.size());
      // First, last, then two frames per bisection step: never a scan.
      EXPECT_LE(reads.size(), 2 + 2 * (1 + std::size_t(std::log2(double(keys.size())))));
    }
}

TEST(FrameMatch, NoVisibleFrameReadsNothing)
{
  std::vector<uint32_t> reads;
  // With a count of 0 there is no index to return, so the result is empty instead of 0, which
  // would name a first frame.
  EXPECT_EQ(Match(5, 0, {}, &reads), std::nullopt);
  EXPECT_TRUE(reads.empty());
  reads.clear();
  EXPECT_EQ(Match(5, 0, {7}, &reads), 0u);
  EXPECT_TRUE(reads.empty()) << "one frame is the answer without a read";
}

} // namespace
