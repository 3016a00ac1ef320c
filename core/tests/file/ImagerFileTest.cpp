// Base behaviours of the imager-file interfaces, superframes and the generic
// conversion into another format.

#include "TestRecording.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::file::test;

namespace {

// Values count up from 100, so a pixel value identifies its frame: 103 is frame 3 whatever its
// preset. The tests rely on this to tell which frames were copied.
std::vector<STestFrame> Frames(std::initializer_list<uint8_t> presets)
{
  std::vector<STestFrame> frames;
  uint16_t value = 100;
  for (uint8_t preset : presets)
    frames.push_back({preset, value++});
  return frames;
}

// Lists the values in the order the writer received them, so a comparison checks the selection and
// the sequence together.
std::vector<uint16_t> ValuesWritten()
{
  std::vector<uint16_t> values;
  for (const STestFrame& frame : WriterLog().frames)
    values.push_back(frame.value);
  return values;
}

// A stream whose preset mask cannot be given (too few entries accepted).
class CNoMaskStream : public IImagerFileStream
{
public:
  EElementType GetPixelType() override { return EElementType::UInt16; }
  uint16_t GetWidth() override { return 1; }
  uint16_t GetHeight() override { return 1; }
  uint32_t GetFrameCount() override { return 3; }
  // Passes 3 on whatever count the caller gives, and the base refuses so few entries. The mask
  // therefore fails for the base methods that depend on it as well.
  bool GetPresetMask(bool* mask, std::size_t /*count*/) override { return IImagerFileStream::GetPresetMask(mask, 3); }
};

TEST(ImagerFileStream, BaseBehaviour)
{
  CTestRecording recording;
  recording.frames = Frames({0, 0});
  IImagerFileStream& stream = recording;
  bool mask[8];
  // The qualified name calls the base implementation directly, even where the class overrides it.
  // Three entries are too few for the mask, eight are enough.
  EXPECT_FALSE(stream.IImagerFileStream::GetPresetMask(mask, 3));
  ASSERT_TRUE(stream.GetPresetMask(mask, 8));
  EXPECT_TRUE(mask[0]);
  EXPECT_FALSE(mask[1]);
  EXPECT_EQ(stream.GetFirstPreset(), 0);
  EXPECT_EQ(stream.GetPresetCount(), 1u);
  EXPECT_EQ(stream.GetStreamPreset(), 0u);
  EXPECT_EQ(stream.GetUnit(), UnitCounts);
  EXPECT_FALSE(stream.IsSuperframeStream());
  EXPECT_FALSE(stream.IsDualReadStream());
  EXPECT_FALSE(stream.HasRawFrames());
  EXPECT_EQ(stream.GetRawFrameSize(), 0u);

  // Set beforehand so that a call which merely returned false would be noticed; mask[0] is still
  // true from the query above.
  mask[3] = true;
  EXPECT_FALSE(stream.GetReadPresetMask(mask, 8));
  EXPECT_FALSE(mask[0] || mask[3]) << "the base zeroes the flags";

  // The base knows nothing about a frame's times or counters and reports them as absent instead of
  // as zero.
  const FrameInfo info = stream.GetFrameInfo(1);
  EXPECT_FALSE(info.time.IsValid());
  EXPECT_FALSE(info.pcTimestamp.has_value());
  EXPECT_FALSE(info.cameraTime.has_value());
  EXPECT_FALSE(info.tlFrameCounter.has_value());

  CNoMaskStream noMask;
  // Without a mask there is no first preset, hence -1 and a count of 0, and superframes cannot be
  // worked out even though frame 0 exists.
  EXPECT_EQ(noMask.GetFirstPreset(), -1);
  EXPECT_EQ(noMask.GetPresetCount(), 0u);
  uint32_t indices[8];
  uint8_t count = 0;
  EXPECT_FALSE(noMask.GetSuperframeIndices(0, indices, count, false));
}

// A superframe is a run of neighbouring frames whose presets rise through the enabled ones, or
// fall when walking backward. It ends where the next preset breaks that order or the stream ends.
TEST(ImagerFileStream, SuperframeIndices)
{
  struct SCase
  {
    const char* what;
    std::vector<uint8_t> enabled;
    std::vector<uint8_t> presets; // preset of each frame
    uint32_t frame;
    bool backward;
    std::vector<uint32_t> expected;
  };
  // With presets 0 1 2 0 1 2, starting at frame 1 gives {1, 2}, since frame 3 begins again at 0.
  // In the case with a preset not enabled, frame 0 has preset 1 and counts as preset 0, so frame 1
  // with preset 2 still follows.
  const SCase cases[] = {
      {"forward over three presets", {0, 1, 2}, {0, 1, 2, 0, 1, 2}, 3, false, {3, 4, 5}},
      {"forward from the middle", {0, 1, 2}, {0, 1, 2, 0, 1, 2}, 1, false, {1, 2}},
      {"backward from the last preset", {0, 2}, {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2}, 11, true, {11, 10}},
      {"backward, presets {0, 2}", {0, 2}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2}, 10, true, {10, 9}},
      {"a missing preset is skipped", {0, 1, 2}, {0, 2, 0, 2}, 0, false, {0, 1}},
      {"a preset not enabled starts as the first", {0, 2}, {1, 2, 0}, 0, false, {0, 1}},
      {"the stream's end ends the superframe", {0, 1, 2}, {0, 1, 2, 0, 1}, 3, false, {3, 4}},
      {"the stream's start ends it backward", {0, 1, 2}, {2, 2}, 0, true, {0}},
  };
  for (const SCase& c : cases) {
    CTestRecording recording;
    recording.presetMask = c.enabled;
    for (uint8_t preset : c.presets)
      recording.frames.push_back({preset, 0});
    // Eight entries cover the longest possible run, one frame for each of the presets 0 to 7.
    std::array<uint32_t, 8> indices{};
    uint8_t count = 0;
    ASSERT_TRUE(recording.GetSuperframeIndices(c.frame, indices.data(), count, c.backward)) << c.what;
    // Only the first count entries are compared; the zeros behind them would look like the valid
    // index 0.
    EXPECT_EQ(std::vector<uint32_t>(indices.begin(), indices.begin() + count), c.expected) << c.what;
  }

  CTestRecording unknown;
  unknown.presetMask = {0, 1};
  unknown.frames = {{IImagerFileStream::UnknownPreset, 0}};
  uint32_t indices[8];
  uint8_t count = 0;
  EXPECT_FALSE(unknown.GetSuperframeIndices(0, indices, count, false)) << "a preset above 7";
}

TEST(ImagerFileStream, ReadSuperframeFillsTheBufferOfEachPreset)
{
  CTestRecording recording;
  recording.presetMask = {0, 1, 3};
  recording.frames = Frames({0, 1, 3, 0, 1, 3});
  std::array<std::array<uint16_t, 4>, 8> pixels{};
  std::array<TypedImageView, 8> views{};
  // The views are indexed by preset and not by position in the superframe: the third frame has
  // preset 3 and lands in views[3], while views[2] stays unused.
  for (std::size_t i = 0; i < 8; ++i)
    views[i] = {EElementType::UInt16, pixels[i].data(), 2, 2, 1, 4, 8};
  bool filled[8];
  reduce::CReduceObjectSet set;
  // Starts at frame 3, the second superframe, so the expected pixel values are 103, 104 and 105.
  ASSERT_TRUE(recording.ReadSuperframe(views.data(), 3, filled, set));
  EXPECT_TRUE(filled[0] && filled[1] && filled[3]);
  EXPECT_FALSE(filled[2] || filled[4]);
  EXPECT_EQ(pixels[0][0], 103);
  EXPECT_EQ(pixels[1][3], 104);
  EXPECT_EQ(pixels[3][0], 105);

  // Frame 4 is the second of the three, so preset 0 is read and preset 1 is not. filled[1] was
  // true after the first call, so its false shows that the flags are reset on each call.
  recording.failReadAt = 4;
  EXPECT_FALSE(recording.ReadSuperframe(views.data(), 3, filled, set));
  EXPECT_TRUE(filled[0]) << "frames read before the failure stay marked";
  EXPECT_FALSE(filled[1]);
}

class ConversionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The writers must be registered before a conversion looks for one. This runs before every
    // test of the fixture, so it has to bear being repeated.
    RegisterTestWriters();
    // The log is shared by all test writers and outlives them. Tests that convert several times
    // must reset it themselves between the copies.
    WriterLog() = SWriterLog();
  }
};

TEST_F(ConversionTest, CopiesEveryFrameWithItsMetadata)
{
  CTestRecording source;
  source.frames = Frames({0, 1, 0, 1});
  SSaveAsOptions options;
  options.writerName = "QorTestWriter";
  ASSERT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"/nowhere/out", options));
  const SWriterLog& log = WriterLog();
  EXPECT_EQ(log.createdAs, "QorTestWriter");
  EXPECT_EQ(log.path, L"/nowhere/out.tst") << "the writer's extension is appended";
  EXPECT_EQ(log.flags, CreateConversion) << "by path: no file flag, all presets, several frames";
  EXPECT_EQ(ValuesWritten(), (std::vector<uint16_t>{100, 101, 102, 103}));
  EXPECT_EQ(log.frames[1].preset, 1);
  EXPECT_EQ(log.metadata, (std::vector<double>{0, 1, 2, 3})) << "what ReadFrame put into the set";
  EXPECT_EQ(log.finished, 1) << "the writer is finished before it is closed";
  EXPECT_TRUE(log.closed) << "a finished copy closes the writer";
  EXPECT_TRUE(options.done);
  EXPECT_FALSE(options.cancelled);
  // Left at its default, lastFrame means the end of the stream; the conversion replaces it with
  // the real last index, 3 for four frames.
  EXPECT_EQ(options.lastFrame, 3u);
  EXPECT_TRUE(options.startTime.IsValid());
  EXPECT_GE(options.endTime, options.startTime);
}

// Covers the filter by preset, the step and the frame range, alone and combined.
TEST_F(ConversionTest, SelectsPresetsAndSteps)
{
  struct SCase
  {
    int32_t preset;
    // Counted separately for each preset, and the last frame of each group is written. With step 3
    // and all presets, preset 0 occurs at frames 0, 3, 6 and 9, so frame 6 is its third and 106 is
    // written. A step of 0 acts like 1.
    uint32_t step;
    uint32_t first;
    uint32_t last;
    std::vector<uint16_t> expected;
  };
  // Frames 100.. with presets 0 1 2 0 1 2 0 1 2 0 1 2.
  const SCase cases[] = {
      {-1, 1, 0, 0xFFFFFFFF, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}},
      {2, 1, 0, 0xFFFFFFFF, {102, 105, 108, 111}},
      {2, 2, 0, 0xFFFFFFFF, {105, 111}},
      {-1, 3, 0, 0xFFFFFFFF, {106, 107, 108}},
      {-1, 0, 4, 6, {104, 105, 106}},
      {1, 1, 5, 10, {107, 110}},
      {-1, 1, 7, 3, {}},
  };
  for (const SCase& c : cases) {
    // SetUp runs once for the whole test, so without this reset the values of earlier cases would
    // add up.
    WriterLog() = SWriterLog();
    CTestRecording source;
    source.frames = Frames({0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2});
    SSaveAsOptions options;
    options.preset = c.preset;
    options.step = c.step;
    options.firstFrame = c.first;
    options.lastFrame = c.last;
    EXPECT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"out", options));
    EXPECT_TRUE(options.done);
    EXPECT_EQ(ValuesWritten(), c.expected) << "preset " << c.preset << " step " << c.step << " from " << c.first;
    // A first frame behind the last is an empty range and still a success. Otherwise lastFrame
    // holds the resolved index by now: 11 for the open end, which makes 12 frames read even when
    // only one preset is written.
    if (c.first > c.last)
      EXPECT_TRUE(source.framesRead.empty()) << "nothing is read";
    else
      EXPECT_EQ(source.framesRead.size(), options.lastFrame - c.first + 1) << "frames of other presets are read too";
  }
}

TEST_F(ConversionTest, FlagsTellTheWriterWhatItWrites)
{
  CTestRecording source;
  source.frames = Frames({0, 1, 2});
  {
    SSaveAsOptions options;
    // Equal first and last frames make a single image, for which the writer gives the extension
    // ".tsi" instead of ".tst".
    options.firstFrame = 1;
    options.lastFrame = 1;
    ASSERT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"one", options));
    EXPECT_EQ(WriterLog().flags, CreateConversion | CreateSingleImage);
    EXPECT_EQ(WriterLog().path, L"one.tsi");
  }
  {
    WriterLog() = SWriterLog();
    SSaveAsOptions options;
    // One preset out of three still yields a recording, so the flag for a single image is not set.
    options.preset = 2;
    ASSERT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"p", options));
    EXPECT_EQ(WriterLog().flags, CreateConversion | CreateSinglePreset);
  }
  {
    // 0xFFFFFFFF in both is a single frame: decided before it stands for the
    // last frame, which then lies before the first.
    WriterLog() = SWriterLog();
    SSaveAsOptions options;
    // Only the first frame is set here, because lastFrame already has this value by default. Once
    // it is resolved to 2 the range is empty, so no frame is written although the copy succeeds.
    options.firstFrame = 0xFFFFFFFF;
    EXPECT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"q", options));
    EXPECT_EQ(WriterLog().flags, CreateConversion | CreateSingleImage);
    EXPECT_TRUE(WriterLog().frames.empty());
  }
}

TEST_F(ConversionTest, IntoAnOpenFileTheFileIsLentAndGivenBack)
{
  CTestRecording source;
  source.frames = Frames({0, 0, 0});
  CMemFile target;
  // Leaves the position behind five bytes. The recording must start there and must not overwrite
  // them, which gives "head:TST", eight bytes.
  target.WriteText("head:");
  SSaveAsOptions options;
  options.writerName = "QorTestWriter";
  ASSERT_TRUE(source.ConvertTo(&target, options));
  const SWriterLog& log = WriterLog();
  EXPECT_TRUE(log.createdIntoFile);
  EXPECT_EQ(log.flags, CreateConversion | CreateIntoFile);
  EXPECT_TRUE(log.detached) << "taking the file back completes the recording";
  EXPECT_EQ(log.frames.size(), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetData()), target.GetSize()), "head:TST");
  // Writing again shows that the file was neither closed nor moved back: the ninth byte lands
  // behind the recording.
  target.WriteText("!");
  EXPECT_EQ(target.GetSize(), 9u) << "the caller's file is still open and usable";

  EXPECT_FALSE(source.ConvertTo(static_cast<IFile*>(nullptr), options));
}

TEST_F(ConversionTest, WriterChoiceFollowsTheNameAsked)
{
  // The source's type name is also the name of a registered writer, so a conversion without a name
  // finds one.
  CTestRecording source; // type name "QorTestSource"
  source.frames = Frames({0});
  SSaveAsOptions options;
  ASSERT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"x", options));
  EXPECT_EQ(WriterLog().createdAs, "QorTestSource") << "without a name the source's own format is asked for";

  SSaveAsOptions named;
  // The name is matched without regard to case, and the log shows the registered spelling.
  named.writerName = "qortestwriter";
  ASSERT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"x", named));
  EXPECT_EQ(WriterLog().createdAs, "QorTestWriter");
}

// Progress callback that records each call and returns true, which means stop, once two frames are
// done.
bool StopAfterTwo(void* userData, uint32_t done, uint32_t total)
{
  auto* calls = static_cast<std::vector<std::pair<uint32_t, uint32_t>>*>(userData);
  calls->push_back({done, total});
  return done == 2;
}

TEST_F(ConversionTest, StoppedCopyIsNotReportedAsSuccess)
{
  CTestRecording source;
  source.frames = Frames({0, 0, 0, 0, 0});
  std::vector<std::pair<uint32_t, uint32_t>> calls;
  {
    SSaveAsOptions options;
    // Skipping frame 0 of five leaves four to copy, which is the total the callback sees. The
    // calls are therefore {1, 4} and {2, 4}, and the second one ends the copy after frame 2.
    options.firstFrame = 1;
    options.progress = &StopAfterTwo;
    options.userData = &calls;
    EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"stop", options));
    EXPECT_TRUE(options.cancelled);
    EXPECT_FALSE(options.done);
    EXPECT_EQ(ValuesWritten(), (std::vector<uint16_t>{101, 102})) << "what was written stays";
    EXPECT_FALSE(WriterLog().closed) << "a stopped writer is released without completing";
  }
  EXPECT_EQ(calls, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 4}, {2, 4}}));

  WriterLog() = SWriterLog();
  SSaveAsOptions cancelled;
  // Set before the copy starts, so it must end without touching a frame. framesRead still holds
  // the two entries of the stopped copy above.
  cancelled.cancel = true;
  EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"stop", cancelled));
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(source.framesRead.size() == 2) << "cancel is read before every frame";
  EXPECT_TRUE(WriterLog().frames.empty());
}

TEST_F(ConversionTest, FailuresEndTheCopy)
{
  {
    CTestRecording source;
    source.frames = Frames({0, 0, 0});
    // Frame 0 has been written by the time frame 1 fails, so its value stays in the log although
    // the copy reports failure.
    source.failReadAt = 1;
    SSaveAsOptions options;
    EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"f", options));
    EXPECT_FALSE(options.done);
    EXPECT_EQ(ValuesWritten(), (std::vector<uint16_t>{100}));
  }
  {
    WriterLog() = SWriterLog();
    // Must come after the reset, which would otherwise put failAfter back to its default. Two
    // frames are accepted and the third write fails.
    WriterLog().failAfter = 2;
    CTestRecording source;
    source.frames = Frames({0, 0, 0});
    SSaveAsOptions options;
    EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"f", options));
    EXPECT_EQ(ValuesWritten(), (std::vector<uint16_t>{100, 101}));
  }
  {
    WriterLog() = SWriterLog();
    CTestRecording source;
    source.frames = Frames({0});
    // The metadata is collected before a writer is chosen, so this failure ends the conversion
    // with nothing created.
    source.fillFails = true;
    SSaveAsOptions options;
    EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"f", options));
    EXPECT_TRUE(WriterLog().createdAs.empty()) << "no metadata, no writer";
  }
  {
    // Explicit frames beyond the stream cannot be read.
    CTestRecording source;
    source.frames = Frames({0});
    SSaveAsOptions options;
    // An explicit last frame is taken literally and not shortened to the stream, unlike the
    // default that stands for its end.
    options.lastFrame = 5;
    EXPECT_FALSE(source.ConvertTo(CFileSystem::GetInstance(), L"f", options));
  }
}

TEST_F(ConversionTest, AWriterThatCannotFinishFailsTheCopy)
{
  // Both ways of writing must pass on a failure that only shows at the end, when all frames have
  // already been accepted.
  for (const bool intoFile : {false, true}) {
    WriterLog() = SWriterLog();
    WriterLog().failFinish = true;
    CTestRecording source;
    source.frames = Frames({0, 0});
    SSaveAsOptions options;
    options.writerName = "QorTestWriter";
    CMemFile target;
    const bool ok = intoFile ? source.ConvertTo(&target, options)
                             : source.ConvertTo(CFileSystem::GetInstance(), L"/nowhere/out", options);
    EXPECT_FALSE(ok) << (intoFile ? "into a file" : "by path");
    // Finishing is tried exactly once; the failure is reported and not followed by another
    // attempt.
    EXPECT_EQ(WriterLog().finished, 1);
    EXPECT_EQ(ValuesWritten(), (std::vector<uint16_t>{100, 101})) << "every frame was handed over";
  }
}

TEST_F(ConversionTest, EmptyStreamCopiesNothing)
{
  // Without frames there is no last index to resolve: the count minus 1 would wrap round in an
  // unsigned number. The copy must come out as an empty range and succeed.
  CTestRecording source;
  SSaveAsOptions options;
  EXPECT_TRUE(source.ConvertTo(CFileSystem::GetInstance(), L"empty", options));
  EXPECT_TRUE(options.done);
  EXPECT_TRUE(source.framesRead.empty()) << "no frame 0 of an empty stream is asked for";
}

TEST_F(ConversionTest, FormatsThatSaveThemselves)
{
  CTestRecording source;
  source.frames = Frames({0});
  // With this capability ConvertTo calls the virtual SaveAs instead of copying frames. The base
  // SaveAs must refuse in that case, because handing back to ConvertTo would go round in circles.
  source.capabilities = CapabilityOwnSaveAs;
  CMemFile target;
  SSaveAsOptions options;
  EXPECT_FALSE(source.ConvertTo(&target, options)) << "the base SaveAs refuses such a format";
  EXPECT_EQ(source.ownSaveAsCalls, 1) << "ConvertTo hands over to the format's own SaveAs";
  EXPECT_TRUE(WriterLog().createdAs.empty());
  EXPECT_FALSE(source.SaveAs(CFileSystem::GetInstance(), L"own", options));

  // Without the capability the roles turn round: SaveAs leads into the generic conversion and a
  // writer is used.
  source.capabilities = 0;
  EXPECT_TRUE(source.SaveAs(&target, options)) << "the base SaveAs is the generic conversion";
}

} // namespace
