/*
 * Checks saving parts of a finished ATS recording to a new file and merging two recordings into
 * one, with the files held in an in-memory file system. WriteRecording makes a source whose
 * pixels, times and presets follow from the frame number, so ExpectFrame can recompute what a
 * given source frame must hold when the result is opened. The workspace text of each stream works
 * as a label of origin that survives renumbering. Selections go in through SSaveAsOptions, which
 * also brings the outcome back in its done and cancelled flags. Output paths are given without
 * extension and opened again with .ats added.
 */
#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor;
using namespace qor::test;
using file::CATSImagerFile;
using file::SSaveAsOptions;

constexpr uint16_t kWidth = 4;
constexpr uint16_t kHeight = 3;

// A finished recording of `streams` streams (stream s one row taller than
// stream 0) with `frames` frames each, presets cycling through `presets`, a
// workspace naming its stream on every stream.
void WriteRecording(CMemoryFileSystem& fs, const std::wstring& path, uint16_t streams, uint32_t frames,
                    std::initializer_list<int> presets = {0})
{
  // A failing ASSERT returns from this helper alone, not from the calling test, which then runs on
  // with an incomplete source.
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s) {
    AddSource(set, s, kWidth, static_cast<uint16_t>(kHeight + s), EElementType::UInt16, presets);
    auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
    workspace->text = "stream " + std::to_string(s);
    workspace->stream = s;
    set.Add(workspace);
  }
  CATSImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, path, set, file::CreateConversion));
  for (uint16_t s = 0; s < streams; ++s)
    ASSERT_TRUE(WriteDecoded(writer, s, kWidth, static_cast<uint16_t>(kHeight + s), frames, presets));
  // Called explicitly so that a failure to complete the file is reported here; a destructor could
  // not return it.
  ASSERT_TRUE(writer.Finish());
}

// Frame `frame` of stream `stream` of the recording holds what frame
// `sourceFrame` was written with, at its time and preset.
void ExpectFrame(CATSImagerFile& recording, uint16_t stream, uint32_t frame, uint16_t height, uint32_t sourceFrame,
                 std::initializer_list<int> presets)
{
  file::IImagerFileStream* s = recording.GetStream(stream);
  ASSERT_NE(s, nullptr);
  std::vector<uint16_t> values(std::size_t{kWidth} * height);
  reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(s->ReadFrame(View16(values, kWidth, height), frame, preset, set)) << frame;
  EXPECT_EQ(values, FrameValues(kWidth, height, sourceFrame)) << frame;
  const std::vector<int> cycle(presets);
  // The preset is expected by source number, not by position in the copy: with presets {0, 1},
  // copy frame 0 taken from source frame 1 must have preset 1 % 2 = 1.
  EXPECT_EQ(preset, cycle[sourceFrame % cycle.size()]) << frame;
  EXPECT_EQ(s->GetFrameTime(frame).ToFileTime(), FrameTime(sourceFrame).ToFileTime()) << frame;
}

std::string WorkspaceOf(CATSImagerFile& recording, uint16_t stream)
{
  auto workspace = recording.GetObjects().GetTyped<reduce::CWorkspaceReduceObject>(stream, reduce::AnyPreset, false);
  return workspace != nullptr ? workspace->text : "<none>";
}

// The source has eight frames with presets alternating 0 and 1, so even frames have preset 0 and
// odd ones preset 1. Each case saves one selection and checks both which frames arrive and their
// order.
TEST(AtsCopy, SelectionsByPresetRangeAndStep)
{
  struct SCase
  {
    const char* name;
    // -1 selects frames of either preset.
    int32_t preset;
    uint32_t first;
    // Inclusive, and may lie past the end: 6 to 100 of eight frames yields 6 and 7.
    uint32_t last;
    // Counted separately for each preset, keeping the last frame of each group. With step 2,
    // preset 0 has frames 0, 2, 4, 6 and keeps 2 and 6, while preset 1 keeps 3 and 7.
    uint32_t step;
    // Source frame numbers expected in the copy, in order.
    std::vector<uint32_t> frames;
  };
  const SCase cases[] = {
      {"everything", -1, 0, 0xFFFFFFFF, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a range", -1, 2, 5, 1, {2, 3, 4, 5}},
      {"preset 1", 1, 0, 0xFFFFFFFF, 1, {1, 3, 5, 7}},
      {"every second frame of each preset", -1, 0, 0xFFFFFFFF, 2, {2, 3, 6, 7}},
      {"step 0 counts as 1", 0, 4, 7, 0, {4, 6}},
      {"a range past the end", -1, 6, 100, 1, {6, 7}},
  };
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/src.ats", 1, 8, {0, 1});
  // Taken by value, since the comparison after the loop needs the bytes as they were before the
  // first copy.
  const Bytes source = fs.BytesOf(L"/src.ats");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(&fs, L"/src.ats", 0));
    SSaveAsOptions options;
    options.preset = c.preset;
    options.firstFrame = c.first;
    options.lastFrame = c.last;
    options.step = c.step;
    // Each case writes the same target again. The reader of the previous case went out of scope at
    // the end of its iteration, so it no longer has the file open.
    ASSERT_TRUE(recording.ConvertTo(&fs, L"/copy", options));
    EXPECT_TRUE(options.done);
    CATSImagerFile copy;
    ASSERT_TRUE(copy.Open(&fs, L"/copy.ats", 0));
    ASSERT_EQ(copy.GetStreamCount(), 1);
    ASSERT_EQ(copy.GetStream(0)->GetFrameCount(), c.frames.size());
    for (uint32_t i = 0; i < c.frames.size(); ++i)
      ExpectFrame(copy, 0, i, kHeight, c.frames[i], {0, 1});
    EXPECT_EQ(WorkspaceOf(copy, 0), "stream 0");
  }
  // The source was only read.
  EXPECT_EQ(fs.BytesOf(L"/src.ats"), source);
}

// Picks the second stream of a two-stream recording and expects it as stream 0 of the result, with
// its objects moved to that number.
TEST(AtsCopy, OneStreamOfTwoIsRenumbered)
{
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/two.ats", 2, 5);
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/two.ats", 0));
  SSaveAsOptions options;
  // This field chooses the stream to save; 1 is the stream that is 3 + 1 = 4 rows high, which the
  // height check below relies on.
  options.reserved = 1;
  ASSERT_TRUE(recording.SaveAs(&fs, L"/one", options));
  CATSImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/one.ats", 0));
  ASSERT_EQ(copy.GetStreamCount(), 1);
  EXPECT_EQ(copy.GetStream(0)->GetHeight(), kHeight + 1);
  for (uint32_t k = 0; k < 5; ++k)
    ExpectFrame(copy, 0, k, kHeight + 1, k, {0});
  // Stream 1's objects are stream 0's now; stream 0's are gone.
  EXPECT_EQ(WorkspaceOf(copy, 0), "stream 1");
}

// The range is given in frame numbers of stream 0. Both streams were written with the same time
// for the same frame number, so frames 1 to 3 are expected from each.
TEST(AtsCopy, FurtherStreamsFollowTheRangeByTime)
{
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/two.ats", 2, 6);
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/two.ats", 0));
  SSaveAsOptions options;
  options.firstFrame = 1;
  options.lastFrame = 3;
  ASSERT_TRUE(recording.SaveAs(&fs, L"/part", options));
  CATSImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/part.ats", 0));
  ASSERT_EQ(copy.GetStreamCount(), 2);
  for (uint16_t s = 0; s < 2; ++s) {
    ASSERT_EQ(copy.GetStream(s)->GetFrameCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
      ExpectFrame(copy, s, i, static_cast<uint16_t>(kHeight + s), 1 + i, {0});
  }
}

// A cancelled save returns false but leaves a file that opens with the frames copied so far.
TEST(AtsCopy, CancelledCopyStaysReadable)
{
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/src.ats", 1, 8);
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/src.ats", 0));
  SSaveAsOptions options;
  // The callback is a captureless lambda, so it reaches the options through this pointer; they
  // must outlive the save.
  options.userData = &options;
  // The callback gets the frames visited before the current one: frames
  // 0, 1 and 2 are copied before the cancel is seen.
  options.progress = [](void* data, uint32_t done, uint32_t) {
    // Cancelling goes through the flag in the options; the callback's return value stays false
    // throughout.
    if (done == 2)
      static_cast<SSaveAsOptions*>(data)->cancel = true;
    return false;
  };
  EXPECT_FALSE(recording.SaveAs(&fs, L"/cut", options));
  EXPECT_TRUE(options.cancelled);
  EXPECT_FALSE(options.done);
  CATSImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/cut.ats", 0));
  ASSERT_EQ(copy.GetStream(0)->GetFrameCount(), 3u);
  for (uint32_t k = 0; k < 3; ++k)
    ExpectFrame(copy, 0, k, kHeight, k, {0});
}

// Saving onto the recording's own file is refused both by path, where "/src" plus the extension
// names the source, and by the open file object itself.
TEST(AtsCopy, NeverWritesItsSource)
{
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/src.ats", 1, 2);
  const Bytes source = fs.BytesOf(L"/src.ats");
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/src.ats", 0));
  SSaveAsOptions options;
  EXPECT_FALSE(recording.SaveAs(&fs, L"/src", options));
  EXPECT_FALSE(recording.SaveAs(recording.GetFile(), options));
  EXPECT_EQ(fs.BytesOf(L"/src.ats"), source);
}

// A merge puts the streams of two recordings side by side: a becomes stream 0 and b stream 1, with
// the range applied to both.
TEST(AtsMerge, ReadsAsBothSources)
{
  CMemoryFileSystem fs;
  WriteRecording(fs, L"/a.ats", 1, 8);
  WriteRecording(fs, L"/b.ats", 1, 8);
  WriteRecording(fs, L"/two.ats", 2, 2);
  CATSImagerFile a;
  CATSImagerFile b;
  CATSImagerFile two;
  ASSERT_TRUE(a.Open(&fs, L"/a.ats", 0));
  ASSERT_TRUE(b.Open(&fs, L"/b.ats", 0));
  ASSERT_TRUE(two.Open(&fs, L"/two.ats", 0));
  EXPECT_TRUE(a.CanMergeWith(&b));
  // A recording may be merged with itself; a partner with another number of streams is refused
  // from either side, and so is null.
  EXPECT_TRUE(a.CanMergeWith(&a));
  EXPECT_FALSE(a.CanMergeWith(&two));
  EXPECT_FALSE(two.CanMergeWith(&a));
  EXPECT_FALSE(a.CanMergeWith(nullptr));

  struct SCase
  {
    const char* name;
    uint32_t first;
    uint32_t last;
    std::vector<uint32_t> frames;
  };
  // The sources hold equal frames, so one expected list serves both merged streams.
  for (const SCase& c : {SCase{"one frame", 5, 5, {5}}, SCase{"a range", 2, 4, {2, 3, 4}},
                         SCase{"everything", 0, 0xFFFFFFFF, {0, 1, 2, 3, 4, 5, 6, 7}}}) {
    SCOPED_TRACE(c.name);
    SSaveAsOptions options;
    options.firstFrame = c.first;
    options.lastFrame = c.last;
    ASSERT_TRUE(a.MergeTo(&fs, L"/merged", &b, options));
    CATSImagerFile merged;
    ASSERT_TRUE(merged.Open(&fs, L"/merged.ats", 0));
    ASSERT_EQ(merged.GetStreamCount(), 2);
    for (uint16_t s = 0; s < 2; ++s) {
      ASSERT_EQ(merged.GetStream(s)->GetFrameCount(), c.frames.size());
      for (uint32_t i = 0; i < c.frames.size(); ++i)
        ExpectFrame(merged, s, i, kHeight, c.frames[i], {0});
      // Both sources called their single stream "stream 0", and the merge keeps that text while
      // filing the second object under stream 1.
      EXPECT_EQ(WorkspaceOf(merged, s), "stream 0");
    }
  }
  SSaveAsOptions options;
  // MergeTo applies the same refusal as CanMergeWith, so callers that skip the query still get
  // false. The next call is refused for its target, which would be the file b is reading.
  EXPECT_FALSE(a.MergeTo(&fs, L"/no", &two, options));
  EXPECT_FALSE(a.MergeTo(&fs, L"/b", &b, options));
}

} // namespace
