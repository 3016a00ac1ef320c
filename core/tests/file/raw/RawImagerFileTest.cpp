/*
 * Exercises a reader of raw camera recordings against files built in memory. Helpers produce
 * frames that carry their own preset and counter, plus a metadata file describing size, pixel
 * format and block layout. A small filter registered for the test pixel format decodes those
 * frames, so its registration has to come before a recording is opened. The tests then open the
 * recording by path or by file handle and compare frame counts, presets, samples and saved copies
 * with values that follow from each frame's index.
 */
#include "core/file/raw/RawImagerFile.h"

#include "core/decode/FilterFactory.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/SaveAsOptions.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

using qor::ByteSpan;
using qor::CDateTime;
using qor::SGuid;
using qor::TypedImageView;
using qor::file::CRawImagerFile;
using qor::test::Bytes;
using qor::test::CMemoryFileSystem;

// A camera format of the tests: 16-bit samples whose first sample holds the
// preset in its low byte and the frame counter in its high byte; the frame
// time is the counter in seconds after 1970.
constexpr SGuid kStampFormat{0x5EA7C0DE, 0x0001, 0x4A11, {0x9E, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

// File times count 100 ns ticks, so one second is 10,000,000 of them: counter 3 lies 30,000,000
// ticks after the Unix epoch.
CDateTime StampTime(uint64_t counter)
{
  return CDateTime::FromFileTime(qor::kFileTimeUnixEpoch + static_cast<int64_t>(counter) * 10000000, CDateTime::Utc);
}

// Decoder for the test format, without state of its own. Decode and GetFrameTime both go through
// GetFrameStamp, and GetPreset reads the same first byte, so preset, counter and time agree
// whichever method the reader asks. Direct views are refused, which leaves Decode as the way to
// the samples.
class CStampFilter : public qor::reduce::IFilter
{
public:
  const char* GetName() const override { return "RawTestStamp"; }
  bool HasDirectView(const SGuid&) const override { return false; }
  bool GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView&) override { return false; }
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              qor::reduce::CReduceObjectSet& objects, uint8_t& preset) override
  {
    // Widened before multiplying: 65535 x 65535 x 2 is 8,589,672,450, which does not fit in 32
    // bits.
    const uint64_t bytes = uint64_t{width} * height * 2;
    uint64_t counter = 0;
    CDateTime time;
    // The size test stands first, so a short frame is refused before anything is copied or
    // recorded. GetFrameStamp then fills preset, counter and time for the lines below.
    if (raw.size < bytes || !GetFrameStamp(raw, format, width, height, preset, counter, time))
      return false;
    // A view of width 0 asks for the frame's description alone: the samples are skipped, but the
    // frame info is still recorded.
    if (view.width != 0) {
      if (view.byteSize < bytes)
        return false;
      std::memcpy(view.data, raw.data, bytes);
    }
    // Counter and time are filed under the stream number passed in, where the caller can look them
    // up: the frame at index 2 leaves counter 3 there.
    auto info = objects.GetFrameInfoForStream(stream, 0, true);
    info->frame = counter;
    info->time = time;
    return true;
  }
  bool GetPreset(ByteSpan raw, const SGuid&, uint16_t, uint16_t, uint8_t& preset) override
  {
    if (raw.size < 2)
      return false;
    preset = raw.data[0];
    return true;
  }
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override
  {
    uint8_t preset = 0;
    uint64_t counter = 0;
    return GetFrameStamp(raw, format, width, height, preset, counter, time);
  }
  // The counter is a single byte, so ids run from 0 to 255. Two bytes of input are enough here;
  // the full frame size is checked in Decode.
  bool GetFrameStamp(ByteSpan raw, const SGuid&, uint16_t, uint16_t, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override
  {
    if (raw.size < 2)
      return false;
    preset = raw.data[0];
    id = raw.data[1];
    time = StampTime(id);
    return true;
  }
  // Frames lie back to back from the start of the block, so frame `index` begins at bytes x index:
  // for 12-byte frames, index 2 begins at byte 24. Padding behind the last frame does not matter,
  // as the block may be larger than count frames.
  bool ExtractSubframe(ByteSpan block, const SGuid&, uint16_t width, uint16_t height, uint16_t count, uint16_t index,
                       ByteSpan frame) override
  {
    const uint64_t bytes = uint64_t{width} * height * 2;
    // All `count` frames must be present even though one is copied, so a truncated block is
    // refused for each index.
    if (index >= count || block.size < bytes * count || frame.size < bytes)
      return false;
    std::memcpy(frame.data, block.data + bytes * index, bytes);
    return true;
  }
  bool HasFrameTime(const SGuid&) const override { return true; }
  bool HasFrameId(const SGuid&) const override { return true; }
};

// SetUp runs before each test while both registrations last for the whole process, hence the once
// flag.
void RegisterStampFormat()
{
  static std::once_flag once;
  std::call_once(once, [] {
    qor::RegisterPixelFormat(kStampFormat, "Raw test stamp", 2, qor::EElementType::UInt16, SGuid{});
    // Creation and deletion are registered as a pair, so a filter is released by the counterpart
    // of the code that allocated it.
    qor::reduce::CFilterFactory::GetInstance().Register(
        "RawTestStamp", {kStampFormat}, [] { return static_cast<qor::reduce::IFilter*>(new CStampFilter()); },
        [](qor::reduce::IFilter* filter) { delete filter; });
  });
}

constexpr uint16_t kWidth = 3;
constexpr uint16_t kHeight = 2;
constexpr std::size_t kFrameBytes = kWidth * kHeight * 2;

// Frame i: preset presets[i], counter i + 1, the other samples 100 x i + k.
Bytes MakeFrame(uint32_t index, uint8_t preset)
{
  Bytes frame(kFrameBytes);
  frame[0] = preset;
  // Counting from 1 keeps the counter apart from the frame index. It is one byte, so index 255
  // would wrap to 0.
  frame[1] = static_cast<uint8_t>(index + 1);
  // Starts at 1 because sample 0 holds the stamp. Frame 2 gets the samples 201 to 205.
  for (std::size_t k = 1; k < kWidth * kHeight; ++k) {
    const auto value = static_cast<uint16_t>(100 * index + k);
    // Stored in the host's byte order, which is also how Decode's plain copy hands the samples
    // back.
    std::memcpy(frame.data() + 2 * k, &value, 2);
  }
  return frame;
}

// The ".info" chunks of a recording of 3 x 2 frames, in blocks of
// `framesPerBlock` (0: plain frames) of `blockFrames` frames' room.
Bytes MakeInfo(uint16_t framesPerBlock, uint32_t blockFrames, SGuid format = kStampFormat)
{
  // The chunks come from the library's own writer, so the description has the form the reader
  // expects and a test varies just the layout or the format.
  qor::reduce::CReduceObjectSet set;
  auto source = qor::reduce::GetSourceInfoForStream(set, 0, true);
  source->pixelFormat = format;
  source->pixelType = qor::EElementType::UInt16;
  source->width = source->frameWidth = kWidth;
  source->height = source->frameHeight = kHeight;
  source->superframeWidth = kWidth;
  // Frames are stacked vertically in a block: room for 5 frames of 2 rows makes 10 rows.
  source->superframeHeight = static_cast<uint16_t>(kHeight * blockFrames);
  source->framesPerSuperframe = framesPerBlock;
  // These two presets are the ones the mask test expects to find set.
  source->presets[0].enabled = true;
  source->presets[1].enabled = true;
  qor::CMemFile file;
  EXPECT_TRUE(qor::file::AtsWriteReduceObjects(file, set, 0));
  Bytes bytes(file.GetSize());
  // Writing leaves the position at the end; reading has to start from the beginning.
  file.Rewind();
  file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// Joins the frames without header or gaps. The position in `presets` is also the frame index, so
// frame i carries counter i + 1 and samples that tell it from its neighbours.
Bytes MakeData(const std::vector<uint8_t>& presets)
{
  Bytes data;
  for (uint32_t i = 0; i < presets.size(); ++i) {
    const Bytes frame = MakeFrame(i, presets[i]);
    data.insert(data.end(), frame.begin(), frame.end());
  }
  return data;
}

// A zeroed frame buffer with a view onto it. `samples` must stay declared before `view`, since the
// view's initializer takes its address. A copy's view would still point into the original's
// buffer.
struct SFrame
{
  std::vector<uint16_t> samples = std::vector<uint16_t>(kWidth * kHeight);
  TypedImageView view{qor::EElementType::UInt16, samples.data(), kWidth, kHeight, 1, kWidth * 2, kFrameBytes};
};

class RawImagerFileTest : public ::testing::Test
{
protected:
  void SetUp() override { RegisterStampFormat(); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
  // read the test goes on with whatever the buffer holds, zero if nothing was decoded.
  uint16_t ReadSample(CRawImagerFile& raw, uint32_t frame, std::size_t index)
  {
    SFrame buffer;
    qor::reduce::CReduceObjectSet set;
    uint8_t preset = 0;
    EXPECT_TRUE(raw.ReadFrame(buffer.view, frame, preset, set)) << frame;
    return buffer.samples[index];
  }

  // GoogleTest builds a new fixture for each test, so files put here do not reach the next one.
  CMemoryFileSystem fs;
};

TEST_F(RawImagerFileTest, PlainFramesWithTheirPresets)
{
  Bytes data = MakeData({0, 1, 0, 1});
  // 53 bytes hold four frames of 12 bytes and a rest of 5.
  data.resize(data.size() + 5); // an incomplete tail is no frame
  fs.Put(L"rec.raw", data);
  // The metadata name with the extension replaced.
  fs.Put(L"rec.info", MakeInfo(0, 1));
  CRawImagerFile raw;
  ASSERT_TRUE(raw.Open(&fs, L"rec.raw", 0));
  EXPECT_EQ(raw.GetFrameCount(), 4u);
  EXPECT_EQ(raw.GetWidth(), kWidth);
  EXPECT_EQ(raw.GetPixelType(), qor::EElementType::UInt16);
  EXPECT_EQ(raw.GetFileName(), L"rec.raw");
  EXPECT_EQ(raw.GetStreamPreset(), 0u);
  EXPECT_EQ(raw.GetPresetOfFrame(3), 1u);
  // One past the last frame: the answer is preset 0, not an error.
  EXPECT_EQ(raw.GetPresetOfFrame(4), 0u);
  // Filled with true beforehand, so the call has to clear the ten unused presets as well as set
  // the two used ones.
  bool mask[12];
  std::fill(std::begin(mask), std::end(mask), true);
  ASSERT_TRUE(raw.GetPresetMask(mask, 12));
  EXPECT_TRUE(mask[0] && mask[1]);
  for (int i = 2; i < 12; ++i)
    EXPECT_FALSE(mask[i]) << i;

  SFrame buffer;
  qor::reduce::CReduceObjectSet set;
  // Starts at a value no frame holds, so the 0 expected below must come from the read.
  uint8_t preset = 9;
  ASSERT_TRUE(raw.ReadFrame(buffer.view, 2, preset, set));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(buffer.samples[5], 205);
  EXPECT_EQ(set.GetFrameInfoForStream(0, 0, false)->frame, 3u);
  EXPECT_FALSE(raw.ReadFrame(buffer.view, 4, preset, set));
  ASSERT_TRUE(raw.ReadFrameHeader(1, preset, set));
  EXPECT_EQ(preset, 1);

  // The metadata reach the caller shared; another stream number moves them.
  qor::reduce::CReduceObjectSet filled;
  ASSERT_TRUE(raw.FillReduceObjects(filled));
  EXPECT_NE(qor::reduce::GetSourceInfoForStream(filled, 0, false), nullptr);
  raw.SetStreamNumber(2);
  EXPECT_EQ(qor::reduce::GetSourceInfoForStream(filled, 0, false), nullptr);
  EXPECT_NE(qor::reduce::GetSourceInfoForStream(filled, 2, false), nullptr);
}

TEST_F(RawImagerFileTest, BlocksAndThePlainFramesFlag)
{
  // Blocks of 4 frames with room for 5: the fifth slot is padding.
  Bytes data;
  for (uint32_t block = 0; block < 2; ++block) {
    for (uint32_t k = 0; k < 4; ++k) {
      const Bytes frame = MakeFrame(block * 4 + k, static_cast<uint8_t>(k % 2));
      data.insert(data.end(), frame.begin(), frame.end());
    }
    data.insert(data.end(), kFrameBytes, 0xEE);
  }
  fs.Put(L"rec.raw", data);
  fs.Put(L"rec.raw.info", MakeInfo(4, 5));
  CRawImagerFile raw;
  ASSERT_TRUE(raw.Open(&fs, L"rec.raw", 0));
  EXPECT_EQ(raw.GetFramesPerBlock(), 4);
  ASSERT_EQ(raw.GetFrameCount(), 8u);
  // Taken after Open, so blocks loaded while opening do not count.
  const uint64_t loads = raw.GetBlockLoads();
  // Frame 6 is frame 2 of block 1; frames 4 to 7 load block 1 once.
  EXPECT_EQ(ReadSample(raw, 6, 1), 601);
  for (uint32_t frame = 4; frame < 8; ++frame)
    EXPECT_EQ(ReadSample(raw, frame, 2), 100 * frame + 2);
  EXPECT_EQ(raw.GetBlockLoads(), loads + 1);

  // With the flag, the data file is plain frames: the padding becomes frames.
  ASSERT_TRUE(raw.Open(&fs, L"rec.raw", CRawImagerFile::OpenPlainFrames));
  // 120 bytes in frames of 12 give 10. Frame 5 is now the first slot of the second block, which
  // was made with index 4, hence sample 401.
  EXPECT_EQ(raw.GetFramesPerBlock(), 0);
  EXPECT_EQ(raw.GetFrameCount(), 10u);
  EXPECT_EQ(ReadSample(raw, 5, 1), 401);
}

TEST_F(RawImagerFileTest, RefusesHostileDescriptions)
{
  struct SCase
  {
    const char* name;
    Bytes info;
  };
  const SGuid unknownFormat{0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
  // An empty object set, written out properly: readable metadata in which the source description
  // is absent.
  qor::reduce::CReduceObjectSet empty;
  qor::CMemFile emptyInfo;
  qor::file::AtsWriteReduceObjects(emptyInfo, empty, 0);
  Bytes noSource(emptyInfo.GetSize());
  emptyInfo.Rewind();
  emptyInfo.ReadBytes(noSource.data(), static_cast<uint32_t>(noSource.size()));
  // The first case has 3 x 2 = 6 rows of room where 4 frames need 8; the second has no rows at
  // all.
  const SCase cases[] = {
      {"block smaller than its frames", MakeInfo(4, 3)},
      {"empty block", MakeInfo(4, 0)},
      {"unknown pixel format", MakeInfo(0, 1, unknownFormat)},
      {"no source description", noSource},
      {"not chunks at all", Bytes(64, 0x41)},
  };
  // The data are four ordinary frames, so each refusal comes from the description.
  fs.Put(L"rec.raw", MakeData({0, 0, 0, 0}));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs.Put(L"rec.raw.info", c.info);
    CRawImagerFile raw;
    EXPECT_FALSE(raw.Open(&fs, L"rec.raw", 0));
    EXPECT_EQ(raw.GetFrameCount(), 0u);
  }
  // No metadata file at all.
  CRawImagerFile raw;
  EXPECT_FALSE(raw.Open(&fs, L"other.raw", 0));
}

TEST_F(RawImagerFileTest, PresetMapIsReadButNeverWritten)
{
  fs.Put(L"rec.raw", MakeData({0, 1, 0, 1}));
  fs.Put(L"rec.raw.info", MakeInfo(0, 1));
  struct SCase
  {
    const char* name;
    Bytes map;
    uint32_t presetOf1;
  };
  // The map has one byte per frame. The frames themselves hold 0 and 1, so a preset of 5 can come
  // only from the map.
  const SCase cases[] = {
      // A complete map is believed, even against the frames.
      {"complete map", {3, 5, 3, 5}, 5},
      // Bytes above 7 are not known yet: learned from the frame.
      {"unknown entries", {0, 200, 0, 8}, 1},
      // A short map says nothing: every preset is learned again.
      {"short map", {4, 4}, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs.Put(L"rec.raw.psmap", c.map);
    CRawImagerFile raw;
    ASSERT_TRUE(raw.Open(&fs, L"rec.raw", 0));
    EXPECT_EQ(raw.GetPresetOfFrame(1), c.presetOf1);
    // A full-length map with an entry up to 7 wins: 5 in the first case. The entry 8 and the short
    // map both fall back to the 1 in frame 3.
    EXPECT_EQ(raw.GetPresetOfFrame(3), c.map.size() == 4 && c.map[3] <= 7 ? c.map[3] : 1u);
    SFrame buffer;
    qor::reduce::CReduceObjectSet set;
    uint8_t preset = 0;
    EXPECT_TRUE(raw.ReadFrame(buffer.view, 3, preset, set));
    raw.Close();
    // Compared after presets were learned, a frame was read and the file was closed, so a write at
    // any of these points would show.
    EXPECT_EQ(fs.BytesOf(L"rec.raw.psmap"), c.map);
  }
}

TEST_F(RawImagerFileTest, OpensThroughTheRegistryFromFiles)
{
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  std::unique_ptr<qor::IFile> data = std::make_unique<qor::CMemFile>();
  const Bytes bytes = MakeData({1, 0});
  data->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  std::unique_ptr<qor::IFile> info = std::make_unique<qor::CMemFile>();
  const Bytes infoBytes = MakeInfo(0, 1);
  info->WriteBytes(infoBytes.data(), static_cast<uint32_t>(infoBytes.size()));
  // The metadata are rewound before they are handed over; the data file is passed with its
  // position still at the end.
  info->Rewind();
  std::shared_ptr<CRawImagerFile> raw = registry.OpenRaw(data, info);
  ASSERT_NE(raw, nullptr);
  // A successful open takes the data handle away from the caller.
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(raw->GetFrameCount(), 2u);
  // The first frame has preset 1 here, which tells the stream's preset from a plain default of 0.
  EXPECT_EQ(raw->GetStreamPreset(), 1u);
  EXPECT_EQ(raw->GetPresetOfFrame(1), 0u);

  fs.Put(L"d.bin", bytes);
  fs.Put(L"meta.chunks", infoBytes);
  // Here the metadata name is passed explicitly and need not resemble the data name.
  EXPECT_NE(registry.OpenRaw(&fs, L"d.bin", L"meta.chunks"), nullptr);
  EXPECT_EQ(registry.OpenRaw(&fs, L"d.bin", L""), nullptr);
}

TEST_F(RawImagerFileTest, SavesUndecodedIntoAts)
{
  struct SCase
  {
    const char* name;
    int32_t preset;
    uint32_t step;
    std::vector<uint32_t> expectedFrames;
  };
  // The step counts the frames left after the preset filter and takes the last of each group:
  // preset 1 leaves 1, 3 and 5, and step 2 keeps 3. A preset of -1 lets all frames through.
  const SCase cases[] = {
      {"every frame", -1, 1, {0, 1, 2, 3, 4, 5}},
      {"every second frame of preset 1", 1, 2, {3}},
      {"preset 0", 0, 1, {0, 2, 4}},
  };
  fs.Put(L"rec.raw", MakeData({0, 1, 0, 1, 0, 1}));
  fs.Put(L"rec.raw.info", MakeInfo(0, 1));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRawImagerFile raw;
    ASSERT_TRUE(raw.Open(&fs, L"rec.raw", 0));
    qor::file::SSaveAsOptions options;
    options.preset = c.preset;
    options.step = c.step;
    options.writerName = "ATS";
    ASSERT_TRUE(raw.SaveAs(&fs, L"copy", options));
    EXPECT_TRUE(options.done);
    // The source is closed first, so the checks below rest on the written copy alone.
    raw.Close();

    std::shared_ptr<qor::file::IImagerFile> copy =
        qor::file::CImagerFileFactory::GetInstance().Open(&fs, L"copy.ats", 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetTypeName(), "ATS");
    qor::file::IImagerFileStream* stream = copy->GetStream(0);
    ASSERT_EQ(stream->GetFrameCount(), c.expectedFrames.size());
    for (uint32_t i = 0; i < c.expectedFrames.size(); ++i) {
      SFrame buffer;
      qor::reduce::CReduceObjectSet set;
      uint8_t preset = 0;
      ASSERT_TRUE(stream->ReadFrame(buffer.view, i, preset, set));
      const uint32_t source = c.expectedFrames[i];
      EXPECT_EQ(buffer.samples[1], 100 * source + 1);
      EXPECT_EQ(preset, source % 2);
      // The time still follows the source's counter, not the position in the copy: source frame 3,
      // first in its copy, is stamped 4 seconds.
      EXPECT_EQ(stream->GetFrameTime(i).ToFileTime(), StampTime(source + 1).ToFileTime());
    }
  }
}

TEST_F(RawImagerFileTest, CancelledSaveFails)
{
  fs.Put(L"rec.raw", MakeData({0, 0, 0}));
  fs.Put(L"rec.raw.info", MakeInfo(0, 1));
  CRawImagerFile raw;
  ASSERT_TRUE(raw.Open(&fs, L"rec.raw", 0));
  qor::file::SSaveAsOptions options;
  options.writerName = "ATS";
  // Returning true asks the save to stop. With three frames this happens at the second, so the
  // save is interrupted midway.
  options.progress = [](void*, uint32_t done, uint32_t) { return done == 2; };
  EXPECT_FALSE(raw.SaveAs(&fs, L"copy", options));
  EXPECT_TRUE(options.cancelled);
  EXPECT_FALSE(options.done);
}

} // namespace
