// The recording source over recordings written by the project's ATS writer:
// attach, reads with the visible partner, navigation by selector and
// bounds, and the time searches.

#include "qorir/document/DocumentSource.h"

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qor::ir {
namespace {

using test::Cycle;
using test::SRecordingSpec;

// The largest 32-bit value, used as the search limit and, in some calls, as an upper bound beyond
// any stream, which navigation clamps to the last frame.
constexpr uint32_t kNoLimit = 0xFFFFFFFF;

class SourceTest : public testing::Test
{
protected:
  // The writer gets the path without its extension and the source opens the .ats file it produced.
  // A failed write is reported by EXPECT_TRUE, and the open is still tried, so its result reaches
  // the caller.
  bool OpenSpec(const SRecordingSpec& spec, uint32_t flags = 0)
  {
    EXPECT_TRUE(test::WriteTestRecording(fs, L"/rec", spec));
    return source.Open(&fs, L"/rec.ats", flags);
  }

  test::CMemoryFileSystem fs;
  SFrameBuffers frames;
  // Fills the buffers it is given by pointer, which is why the tests look for pixels, indexes and
  // presets in frames. Declared last, it is destroyed before the file system and the buffers.
  CDocumentSource source{&frames};
};

TEST_F(SourceTest, AttachSizesBuffersListsPresetsAndSetsCorrectionDefaults)
{
  SRecordingSpec spec;
  // Three presets repeated four times make the 12 frames expected below. Frame k has entry k % 3
  // of the list, so frame 4 has preset 3.
  spec.presets = Cycle({0, 3, 5}, 4);
  spec.adBits = 14;
  ASSERT_TRUE(OpenSpec(spec));
  EXPECT_TRUE(source.IsOpen());
  EXPECT_EQ(source.GetFrameCount(), 12u);
  EXPECT_EQ(frames.width, spec.width);
  EXPECT_EQ(frames.height, spec.height);
  ASSERT_EQ(source.GetPresetCount(), 3u);
  EXPECT_EQ(source.GetPresetListEntry(0), 0);
  EXPECT_EQ(source.GetPresetListEntry(1), 3);
  EXPECT_EQ(source.GetPresetListEntry(2), 5);
  auto config = frames.reduceObjects.GetTyped<reduce::CCorrectionCfgReduceObject>(0, -1, false);
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(config->applyGainOffset);
  EXPECT_TRUE(config->applyBadPixels);
  EXPECT_TRUE(config->clampOutput);
  EXPECT_EQ(config->minValue, 0.0);
  // The limit follows from the bit depth of the recording: 2^14 - 1 = 16383.
  EXPECT_EQ(config->maxValue, 16383.0);

  ASSERT_TRUE(source.ReadFrame(4));
  EXPECT_EQ(frames.frameIndex, 4u);
  EXPECT_EQ(frames.activePreset, 3);
  // A single-frame read marks the preset of that frame as present and not the others, even though
  // the recording lists three.
  EXPECT_TRUE(frames.rangePresent[3]);
  EXPECT_FALSE(frames.rangePresent[0]);
  const auto* pixels = static_cast<const uint16_t*>(frames.rawFrame.data);
  EXPECT_EQ(pixels[5], test::TestPixel(4, 5));
  // The spec gives no times, and the writer then spaces frames one second apart: frame 4 lies at
  // 4000 ms.
  EXPECT_EQ(source.GetCurrentFrameTime(), test::TestFrameTime(4000));
  EXPECT_EQ(source.GetPreviousFrameIndex(), 4);
  // A frame outside the stream is refused and the previous index stays.
  EXPECT_FALSE(source.ReadFrame(12));
  EXPECT_EQ(source.GetPreviousFrameIndex(), 4);

  source.Close();
  EXPECT_FALSE(source.IsOpen());
  // Frame 0 was readable before Close, so the refusal comes from the missing recording and not
  // from the index.
  EXPECT_FALSE(source.ReadFrame(0));
}

TEST_F(SourceTest, FailedOpensLeaveNothingAttached)
{
  EXPECT_FALSE(source.Open(&fs, L"/missing.ats", 0));
  EXPECT_FALSE(source.IsOpen());
  // Unlike the missing file, this one exists and can be read, but its 100 equal bytes are no
  // recording. The open then fails at a later point and must still leave the source detached.
  fs.Put(L"/junk.ats", test::Bytes(100, 0x5A));
  EXPECT_FALSE(source.Open(&fs, L"/junk.ats", 0));
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(source.GetFrameCount(), 0u);
  // Without a recording every navigation answers false with cleared outputs.
  uint32_t index = 7;
  // The outputs start with values the call has to change, so a Step that returned early without
  // clearing them would be noticed.
  bool hitEnd = true;
  bool discarded = true;
  EXPECT_FALSE(source.Step(0, -1, index, hitEnd, 0, 10, kNoLimit, &discarded));
  EXPECT_EQ(index, 0u);
  EXPECT_FALSE(hitEnd);
  EXPECT_FALSE(discarded);
  const CDateTime none = source.GetFrameTime(0);
  // With no recording the time is an empty one, in the first year of Windows file time and with an
  // unknown zone, rather than an error.
  EXPECT_EQ(none.GetYear(), 1601);
  EXPECT_EQ(none.GetTimeZone(), CDateTime::Unknown);
}

// A recording that holds no frame (no format writes one with a preset).
class CEmptyRecording : public file::IImagerFile, public file::IImagerFileStream
{
public:
  const char* GetTypeName() override { return "Empty"; }
  std::wstring GetFileName() override { return L"/empty"; }
  bool Open(IFileSystem*, const std::wstring&, uint32_t) override { return true; }
  uint16_t GetStreamNumber() override { return 0; }
  void SetStreamNumber(uint16_t) override {}
  void Close() override {}
  // The object is its own stream whatever number is asked for, so one class covers both
  // interfaces.
  IImagerFileStream* GetStream(uint16_t) override { return this; }
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override
  {
    // Gives the same 4 x 4 size as GetWidth and GetHeight, so the recording looks well formed
    // apart from its lack of frames.
    auto source = reduce::GetSourceInfoForStream(set, 0, true);
    source->width = source->height = 4;
    return true;
  }
  EElementType GetPixelType() override { return EElementType::UInt16; }
  uint16_t GetWidth() override { return 4; }
  uint16_t GetHeight() override { return 4; }
  uint32_t GetFrameCount() override { return 0; }
};

TEST_F(SourceTest, RecordingWithoutFramesOpensButNeverNavigates)
{
  // Hands the object straight to the source, since no file on disk could produce this state. The
  // shared pointer keeps it alive while attached.
  ASSERT_TRUE(source.Attach(std::make_shared<CEmptyRecording>(), false));
  uint32_t index = 0;
  bool hitEnd = false;
  EXPECT_FALSE(source.JumpToFirst(-1, index, hitEnd, 0, kNoLimit, kNoLimit));
  EXPECT_FALSE(source.JumpToLast(-1, index, hitEnd, 0, kNoLimit, kNoLimit));
  // Both jumps share this flag, so it shows the result of the later one, JumpToLast.
  EXPECT_TRUE(hitEnd);
  EXPECT_EQ(index, 0u);
  EXPECT_FALSE(source.JumpTo(5, -1, index, 0, kNoLimit, kNoLimit));
  // index was 0 before the call, so a failed JumpTo still writes the requested frame to it.
  // Callers have to go by the return value.
  EXPECT_EQ(index, 5u);
  EXPECT_FALSE(source.Step(0, 0, index, hitEnd, 0, kNoLimit, kNoLimit));
  EXPECT_FALSE(source.StepBack(3, -3, index, hitEnd, 0, kNoLimit, kNoLimit));
  // The answer is 0 here too, so a 0 from this search does not prove that a frame exists.
  EXPECT_EQ(source.FindFrameByTime(test::TestFrameTime(0)), 0u);
  EXPECT_FALSE(source.ReadFrame(0));
}

// ---- Navigation ----

enum class EOp { First, Last, Jump, Step, Back };

// One row of the navigation table: the recording, the call and the expected outputs. In the rows,
// selector -1 accepts any frame, 0 and above a preset, -2 the start of a superframe and -3 the
// start of a complete one.
struct SNavCase
{
  const char* name;
  std::vector<uint8_t> presets;
  bool superframes;
  // When set, -2 behaves as -3: WholeActsCompleteWhileDiscarding expects the same result as
  // CompleteStepSkipsGap.
  bool discardIncomplete;
  EOp op;
  int32_t selector;
  uint32_t from; // requested or current frame
  // Both bounds are inclusive. A step from below the lower bound starts at that bound (from 1 with
  // lower 4 it lands on 5), and a lower bound above the upper one leaves nothing to find.
  uint32_t lower;
  uint32_t upper;
  bool found;
  uint32_t index;
  bool hitEnd;
  // Tells that an incomplete superframe was passed over on the way to the result. The unfinished
  // one at the end of kGap does not count: CompleteLastSkipsTrailing and CompleteStepEnd both
  // expect false.
  bool discarded;
};

class Navigation : public SourceTest, public testing::WithParamInterface<SNavCase>
{
};

TEST_P(Navigation, LandsWhereTheSelectorAndBoundsSay)
{
  const SNavCase& c = GetParam();
  SRecordingSpec spec;
  spec.presets = c.presets;
  spec.superframes = c.superframes;
  ASSERT_TRUE(OpenSpec(spec));
  // Set in every case, whatever the default is, and after the open, so each row fully states the
  // mode it runs in.
  source.SetDiscardIncompleteSuperframes(c.discardIncomplete);
  // No recording here has this many frames, so an output that a successful call failed to write
  // cannot pass for a result.
  uint32_t index = 12345;
  bool hitEnd = false;
  bool discarded = false;
  bool found = false;
  switch (c.op) {
  case EOp::First:
    found = source.JumpToFirst(c.selector, index, hitEnd, c.lower, c.upper, kNoLimit, &discarded);
    break;
  case EOp::Last:
    found = source.JumpToLast(c.selector, index, hitEnd, c.lower, c.upper, kNoLimit, &discarded);
    break;
  // JumpTo has no end flag, so hitEnd keeps its initial false and every Jump row expects false,
  // PresetJumpNone included.
  case EOp::Jump:
    found = source.JumpTo(c.from, c.selector, index, c.lower, c.upper, kNoLimit, &discarded);
    break;
  case EOp::Step:
    found = source.Step(c.from, c.selector, index, hitEnd, c.lower, c.upper, kNoLimit, &discarded);
    break;
  case EOp::Back:
    found = source.StepBack(c.from, c.selector, index, hitEnd, c.lower, c.upper, kNoLimit, &discarded);
    break;
  }
  EXPECT_EQ(found, c.found);
  // A failed search leaves index open except for StepBack, whose failing rows expect the lower
  // bound: 2 in AnyBackAtLower, 0 in PresetBackEnd.
  if (c.found || c.op == EOp::Back) {
    EXPECT_EQ(index, c.index);
  }
  EXPECT_EQ(hitEnd, c.hitEnd);
  EXPECT_EQ(discarded, c.discarded);
}

const std::vector<uint8_t> kSingle(10, 0);
// Preset 2 sits at frames 0, 4 and 7, preset 0 at 1 to 3 and preset 1 at 5 and 6. From frame 2,
// frames 0 and 4 are equally near, which makes the tie that PresetJumpLowerWinsTie settles for the
// lower one.
const std::vector<uint8_t> kPresetRun{2, 0, 0, 0, 2, 1, 1, 2};
// A superframe of presets 0, 1, 2 that lacks preset 1 at frames 3-4.
const std::vector<uint8_t> kGap{0, 1, 2, 0, 2, 0, 1, 2, 0, 1};

// In kGap superframes start at 0, 3, 5 and 8, and those at 0 and 5 are complete. A complete step
// from 0 passes 3 and lands on 5 with discarded set. A complete jump from 3 also takes 5, two
// frames away, over 0, three away. A whole jump from 7 goes back to its start at 5, but with lower
// bound 6 it stops at 6, which is no start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Navigation,
    testing::Values(
        SNavCase{"AnyFirstIsLower", kSingle, false, true, EOp::First, -1, 0, 3, 8, true, 3, false, false},
        SNavCase{"AnyFirstEmptyBounds", kSingle, false, true, EOp::First, -1, 0, 6, 4, false, 0, true, false},
        SNavCase{"AnyLastClampedToStream", kSingle, false, true, EOp::Last, -1, 0, 0, 500, true, 9, false, false},
        SNavCase{"AnyJumpClamped", kSingle, false, true, EOp::Jump, -1, 40, 2, 7, true, 7, false, false},
        SNavCase{"AnyStepRaisedToLower", kSingle, false, true, EOp::Step, -1, 1, 4, 9, true, 5, false, false},
        SNavCase{"AnyStepPastUpper", kSingle, false, true, EOp::Step, -1, 7, 0, 7, false, 0, true, false},
        SNavCase{"AnyBackAtLower", kSingle, false, true, EOp::Back, -1, 2, 2, 9, false, 2, true, false},
        SNavCase{"AnyBackFromAboveUpper", kSingle, false, true, EOp::Back, -1, 50, 0, 6, true, 6, false, false},
        SNavCase{"PresetJumpLowerWinsTie", kPresetRun, false, true, EOp::Jump, 2, 2, 0, 7, true, 0, false, false},
        SNavCase{"PresetJumpWithinBounds", kPresetRun, false, true, EOp::Jump, 2, 2, 1, 7, true, 4, false, false},
        SNavCase{"PresetJumpNone", kPresetRun, false, true, EOp::Jump, 5, 2, 0, 7, false, 0, false, false},
        SNavCase{"PresetFirst", kPresetRun, false, true, EOp::First, 1, 0, 0, 7, true, 5, false, false},
        SNavCase{"PresetFirstPastUpper", kPresetRun, false, true, EOp::First, 1, 0, 0, 4, false, 0, true, false},
        SNavCase{"PresetLast", kPresetRun, false, true, EOp::Last, 0, 0, 0, 7, true, 3, false, false},
        SNavCase{"PresetStep", kPresetRun, false, true, EOp::Step, 2, 4, 0, 7, true, 7, false, false},
        SNavCase{"PresetStepEnd", kPresetRun, false, true, EOp::Step, 2, 7, 0, 7, false, 0, true, false},
        SNavCase{"PresetBack", kPresetRun, false, true, EOp::Back, 1, 7, 0, 7, true, 6, false, false},
        SNavCase{"PresetBackEnd", kPresetRun, false, true, EOp::Back, 1, 5, 0, 7, false, 0, true, false},
        SNavCase{"CompleteStepSkipsGap", kGap, true, true, EOp::Step, -3, 0, 0, 9, true, 5, false, true},
        SNavCase{"WholeActsCompleteWhileDiscarding", kGap, true, true, EOp::Step, -2, 0, 0, 9, true, 5, false, true},
        SNavCase{"CompleteFirst", kGap, true, true, EOp::First, -3, 0, 0, 9, true, 0, false, false},
        SNavCase{"CompleteFirstFromGap", kGap, true, true, EOp::First, -3, 0, 1, 9, true, 5, false, true},
        SNavCase{"CompleteLastSkipsTrailing", kGap, true, true, EOp::Last, -3, 0, 0, 9, true, 5, false, false},
        SNavCase{"CompleteBackOverGap", kGap, true, true, EOp::Back, -3, 5, 0, 9, true, 0, false, true},
        SNavCase{"CompleteBackAtStart", kGap, true, true, EOp::Back, -3, 0, 0, 9, false, 0, true, false},
        SNavCase{"CompleteJumpNearest", kGap, true, true, EOp::Jump, -3, 3, 0, 9, true, 5, false, true},
        SNavCase{"CompleteJumpOwnStart", kGap, true, true, EOp::Jump, -3, 5, 0, 9, true, 5, false, false},
        SNavCase{"CompleteStepEnd", kGap, true, true, EOp::Step, -3, 5, 0, 9, false, 0, true, false},
        SNavCase{"WholeStepBySuperframe", kGap, true, false, EOp::Step, -2, 0, 0, 9, true, 3, false, false},
        SNavCase{"WholeJumpToStart", kGap, true, false, EOp::Jump, -2, 7, 0, 9, true, 5, false, false},
        SNavCase{"WholeJumpNotBelowLower", kGap, true, false, EOp::Jump, -2, 7, 6, 9, true, 6, false, false},
        SNavCase{"WholeLastStart", kGap, true, false, EOp::Last, -2, 0, 0, 7, true, 5, false, false},
        SNavCase{"WholeLastBelowLower", kGap, true, false, EOp::Last, -2, 0, 6, 7, false, 0, true, false},
        SNavCase{"WholeBack", kGap, true, false, EOp::Back, -2, 5, 0, 9, true, 3, false, false}),
    [](const testing::TestParamInfo<SNavCase>& info) { return info.param.name; });

TEST_F(SourceTest, StepLimitGivesUpWithoutHittingTheEnd)
{
  SRecordingSpec spec;
  spec.presets = {0, 0, 0, 0, 0, 1};
  ASSERT_TRUE(OpenSpec(spec));
  uint32_t index = 0;
  bool hitEnd = false;
  // Frames 1 to 4 have another preset and the match is frame 5. A limit of 2 gives up among them,
  // while a limit of 4 just covers them. The end flag stays false, so a caller can tell giving up
  // from having run out of frames.
  EXPECT_FALSE(source.Step(0, 1, index, hitEnd, 0, 5, 2));
  EXPECT_FALSE(hitEnd);
  EXPECT_TRUE(source.Step(0, 1, index, hitEnd, 0, 5, 4));
  EXPECT_EQ(index, 5u);
}

TEST_F(SourceTest, SuperframeReadFillsEveryPresetFrame)
{
  SRecordingSpec spec;
  spec.presets = kGap;
  spec.superframes = true;
  ASSERT_TRUE(OpenSpec(spec));
  // Frame 5 starts the complete superframe of kGap, so frames 5, 6 and 7 go to the slots of
  // presets 0, 1 and 2. The active preset is that of the first frame.
  ASSERT_TRUE(source.ReadSuperframe(5));
  EXPECT_TRUE(frames.superframe);
  EXPECT_EQ(frames.frameIndex, 5u);
  EXPECT_EQ(frames.activePreset, 0);
  for (uint8_t p = 0; p < 3; ++p) {
    ASSERT_TRUE(frames.rangePresent[p]) << int(p);
    const auto* pixels = static_cast<const uint16_t*>(frames.presetFrames[p].data);
    EXPECT_EQ(pixels[1], test::TestPixel(5 + p, 1)) << int(p);
  }
  EXPECT_FALSE(frames.rangePresent[3]);
}

// ---- Times ----

TEST_F(SourceTest, FindFrameByTimeTakesTheNearestAndTheLaterOnATie)
{
  SRecordingSpec spec;
  spec.presets = std::vector<uint8_t>(30, 0);
  for (int64_t k = 0; k < 30; ++k)
    spec.timesMs.push_back(k * 2000);
  ASSERT_TRUE(OpenSpec(spec));
  // Frames lie 2000 ms apart, so odd seconds are ties: 1000 goes to frame 1, 3000 to 2 and 31000
  // to 16. One millisecond less falls back to the earlier frame, as 999 and 40999 show. Times
  // outside the recording take the first or last frame.
  struct SCase
  {
    int64_t ms;
    uint32_t frame;
  } cases[] = {{-5000, 0}, {0, 0}, {999, 0}, {1000, 1}, {1001, 1}, {3000, 2},
               {2000, 1}, {31000, 16}, {40999, 20}, {57999, 29}, {58000, 29}, {900000, 29}};
  for (const SCase& c : cases)
    EXPECT_EQ(source.FindFrameByTime(test::TestFrameTime(c.ms)), c.frame) << c.ms;
  EXPECT_EQ(source.GetFrameTime(7), test::TestFrameTime(14000));
}

// The visible frame of each infrared frame in a two-stream recording is the
// one nearest in time, however the infrared frames are visited.
TEST_F(SourceTest, VisibleFrameOfTheSameRecordingIsTheNearestInTime)
{
  SRecordingSpec spec;
  spec.presets = std::vector<uint8_t>(40, 0);
  for (int64_t k = 0; k < 60; ++k)
    spec.visibleTimesMs.push_back(k * 650 + 100);
  // The flag makes the second stream of this file the visible partner, which is why the visible
  // and infrared files are one object and the stream index is 1.
  ASSERT_TRUE(OpenSpec(spec, kOpenSecondStreamVisible));
  ASSERT_NE(source.GetVisibleImagerFile(), nullptr);
  EXPECT_EQ(source.GetVisibleImagerFile(), source.GetImagerFile());
  EXPECT_EQ(source.GetVisibleStreamIndex(), 1);
  auto fusion = frames.reduceObjects.GetTyped<reduce::CFusionReduceObject>(0, -1, false);
  ASSERT_NE(fusion, nullptr);
  EXPECT_TRUE(fusion->valid);

  // Works out the expected frame by trying all 60, independent of the search in the source. Ties
  // need no rule: midpoints between visible frames are 650j + 425 ms, never a multiple of the 1000
  // ms infrared spacing. For frame 1 the visible times 750 and 1400 are nearest, and 750 wins.
  auto nearest = [&](uint32_t k) {
    int64_t best = 0;
    for (int64_t j = 1; j < 60; ++j)
      if (std::llabs(j * 650 + 100 - int64_t(k) * 1000) < std::llabs(best * 650 + 100 - int64_t(k) * 1000))
        best = j;
    return best;
  };
  // In order, then far jumps (bisection), then short steps back.
  std::vector<uint32_t> order;
  for (uint32_t k = 0; k < 40; ++k)
    order.push_back(k);
  for (uint32_t k : {20u, 14u, 33u, 25u, 24u, 19u, 12u, 2u, 39u, 28u})
    order.push_back(k);
  for (uint32_t k : order) {
    ASSERT_TRUE(source.ReadFrame(k)) << k;
    EXPECT_EQ(int64_t(frames.visibleFrameIndex), nearest(k)) << k;
    // The writer puts the frame number in the first visible byte, so this proves the pixels were
    // loaded and not just the index set.
    EXPECT_EQ(static_cast<const uint8_t*>(frames.visibleImage.data)[0], uint8_t(nearest(k))) << k;
  }
}

TEST_F(SourceTest, PairTakesTheInfraredIndexAndSwapsAVisibleFirstPair)
{
  SRecordingSpec infrared;
  // Six infrared frames against four visible ones leave frames 4 and 5 without a partner, which
  // the checks past the end need.
  infrared.presets = std::vector<uint8_t>(6, 0);
  SRecordingSpec visible;
  visible.presets = std::vector<uint8_t>(4, 0);
  // The element type is what tells the two recordings apart when the pair is given in the wrong
  // order.
  visible.type = EElementType::UInt8;
  ASSERT_TRUE(test::WriteTestRecording(fs, L"/ir", infrared));
  ASSERT_TRUE(test::WriteTestRecording(fs, L"/vis", visible));
  // Given the wrong way round: the 8-bit one first.
  ASSERT_TRUE(source.OpenPair(&fs, L"/vis.ats", L"/ir.ats", 0));
  // The paths keep the order in which they were given, while the buffers show the swapped roles:
  // 16-bit data in rawFrame, 8-bit data in visibleImage.
  EXPECT_EQ(source.GetFirstPath(), L"/vis.ats");
  EXPECT_EQ(source.GetSecondPath(), L"/ir.ats");
  EXPECT_EQ(frames.rawFrame.type, EElementType::UInt16);
  EXPECT_EQ(frames.visibleImage.type, EElementType::UInt8);
  ASSERT_TRUE(source.ReadFrame(2));
  EXPECT_EQ(frames.visibleFrameIndex, 2u);
  EXPECT_EQ(static_cast<const uint8_t*>(frames.visibleImage.data)[0], uint8_t(test::TestPixel(2, 0)));
  // Without time alignment a second recording pairs by index, also past its end.
  EXPECT_EQ(source.MatchVisibleFrame(5, -1, -1, nullptr, nullptr), 5);
  // Past the end of the shorter visible recording the whole read fails.
  EXPECT_FALSE(source.ReadFrame(5));
  // The failed read of frame 5 leaves the index of the last successful one, as a refused index
  // does with a single recording.
  EXPECT_EQ(source.GetPreviousFrameIndex(), 2);
  // A single recording opened afterwards does not pair with the old one.
  ASSERT_TRUE(source.Open(&fs, L"/ir.ats", 0));
  EXPECT_EQ(source.GetVisibleImagerFile(), nullptr);
  // The same frame that failed as part of the pair can now be read, since no visible frame is
  // needed for it.
  EXPECT_TRUE(source.ReadFrame(5));
}

} // namespace
} // namespace qor::ir
