// SEQ-IDG recordings: files built byte by byte for the reader (preset sets
// with gaps, frame order by counter, rows without camera header, hostile
// fields), and recordings written by the project read back.

#include "core/file/seq/SEQImagerFile.h"

#include "core/decode/PradoviFilter.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/seq/IdgLayout.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameHeaderReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/PradoviFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using qor::TypedImageView;
using qor::file::CSEQImagerFile;
using qor::file::SIdgHeader;
using qor::file::test::AddObject;
using qor::reduce::CReduceObjectSet;
using qor::test::CMemoryFileSystem;
namespace reduce = qor::reduce;
using Bytes = std::vector<uint8_t>;
using Samples = std::vector<uint16_t>;

// ---- A generator of SEQ-IDG files, independent of the writer ----

struct SIdgFrame
{
  // Files of a set are merged by this number. A single file keeps its own order, so there the
  // value may repeat or run backwards.
  uint32_t counter = 0;
  uint64_t fileTime = 0;
  Samples samples;
  // Fills the row ahead of the pixels and is written only when the spec's firstRow is not 0. A
  // list shorter than the row leaves the remaining words zero.
  std::vector<uint16_t> cameraWords;
};

// Describes one preset file. The defaults give a well-formed 6 x 4 recording, so a test sets only
// the fields it is about. Set width and height before calling Frame, which sizes the samples from
// them.
struct SIdgFileSpec
{
  uint16_t width = 6;
  uint16_t height = 4;
  // 0: no camera-header row.
  uint16_t firstRow = 1;
  std::vector<SIdgFrame> frames;
  // The object count written; -1: the number of frames.
  int64_t objectCount = -1;
  // Added to the object size (a damaged file gives a negative value).
  int32_t sizeDelta = 0;
  // Temperatures are in kelvin: 273.15 to 373.15 is 0 to 100 degrees Celsius.
  float tMin = 273.15f;
  float tMax = 373.15f;
  std::string model = "QJ5200 SN12";
  // When false, the info entry and its block are left out: the frames entry then moves up to byte
  // 64 and the frame data starts at byte 320.
  bool withInfo = true;
  // In milliseconds, stored as a double at offset 4 of the info block.
  double integration = 1.5;
  uint32_t superframing = 0;
};

// The file header and its entry table are big-endian, so the bytes are placed most significant
// first whatever the host's order: the uint16_t 3845 (0x0F05) becomes 0F 05. The caller must have
// sized the buffer already, as nothing is grown here.
template <typename T>
void PutBig(Bytes& bytes, std::size_t offset, T value)
{
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * (sizeof(T) - 1 - i)));
}

// Fills the 1100-byte header that precedes each frame. Spec values are the same for every frame of
// the file; only the counter and the file time come from the frame.
SIdgHeader MakeHeader(const SIdgFileSpec& spec, const SIdgFrame& frame)
{
  SIdgHeader header;
  header.Put<uint16_t>(SIdgHeader::FirstColumnOffset, 0);
  // First and last positions are inclusive, hence the minus one: width 6 gives columns 0 to 5, and
  // height 4 with firstRow 1 gives rows 1 to 4.
  header.Put<uint16_t>(SIdgHeader::LastColumnOffset, spec.width - 1);
  header.Put<uint16_t>(SIdgHeader::FirstRowOffset, spec.firstRow);
  header.Put<uint16_t>(SIdgHeader::LastRowOffset, static_cast<uint16_t>(spec.firstRow + spec.height - 1));
  header.Put(SIdgHeader::TMinOffset, spec.tMin);
  header.Put(SIdgHeader::TMaxOffset, spec.tMax);
  // With the gain and offset below, these constants feed the conversion from temperature to
  // counts. They are equal in every generated file, so equal temperatures give equal counts across
  // presets.
  header.Put(SIdgHeader::ROffset, 400000.0f);
  header.Put(SIdgHeader::BOffset, 1400.0f);
  header.Put(SIdgHeader::FOffset, 1.0f);
  header.Put(SIdgHeader::RbfGainOffset, 1.0f);
  header.Put(SIdgHeader::RbfOffsetOffset, 0.0f);
  header.Put(SIdgHeader::FrameCounterOffset, frame.counter);
  header.Put(SIdgHeader::FileTimeOffset, frame.fileTime);
  header.Put<uint16_t>(SIdgHeader::FrameRateOffset, 25);
  // 300 K is the 26.85 degrees Celsius that the tests look for in the frame info and in the made
  // camera words.
  header.Put(SIdgHeader::FrontPanelOffset, 300.0f);
  header.Put(SIdgHeader::AirGapOffset, 301.0f);
  header.Put(SIdgHeader::DewarOffset, 77.0f);
  // Copies at most 32 bytes and adds no terminator, so a model of 32 or more characters fills the
  // field completely. FrameLayouts relies on this.
  std::memcpy(header.bytes.data() + SIdgHeader::CameraModelOffset, spec.model.data(),
              std::min<std::size_t>(spec.model.size(), 32));
  return header;
}

// Lays the file out as a 320-byte head with a table of 32-byte entries from byte 64, then the info
// block if wanted, then fixed-size frame records. With the defaults the info entry is at 64, the
// frames entry at 96, the info block at 320 and the first frame at 384. HostileFilesAreRefused
// patches bytes at these fixed positions, so moving anything here means changing them too.
Bytes BuildIdgFile(const SIdgFileSpec& spec)
{
  const uint32_t rowBytes = spec.width * 2u;
  // Room for height + 1 rows is reserved even without a camera row; the spare row then stays zero
  // at the end of the record. For 6 x 4 this is 1100 + 12 * 5 = 1160 bytes. A negative sizeDelta
  // works through unsigned wrap-around: -2 gives 1158.
  const uint32_t frameSize = static_cast<uint32_t>(1100 + rowBytes * (spec.height + 1) + spec.sizeDelta);
  const uint32_t entries = spec.withInfo ? 2 : 1;
  Bytes bytes(320, 0);
  std::memcpy(bytes.data(), "AFF", 4);
  PutBig<uint32_t>(bytes, 20, 100);
  PutBig<uint32_t>(bytes, 24, 64);
  PutBig<uint32_t>(bytes, 28, entries);
  PutBig<uint32_t>(bytes, 32, entries + 1);
  std::size_t slot = 64;
  if (spec.withInfo) {
    PutBig<uint16_t>(bytes, slot, 3845);
    PutBig<uint32_t>(bytes, slot + 4, 100);
    PutBig<uint32_t>(bytes, slot + 12, 320);
    PutBig<uint32_t>(bytes, slot + 16, 64);
    PutBig<uint32_t>(bytes, slot + 24, 1);
    qor::file::SIdgPresetInfo info = qor::file::SIdgPresetInfo::Cleared();
    info.Put<uint32_t>(0, spec.superframing);
    info.Put<double>(4, spec.integration);
    bytes.insert(bytes.end(), info.bytes.begin(), info.bytes.end());
    slot += 32;
  }
  // A negative objectCount means the true number of frames. Any other value is written as it
  // stands, so a test can claim 0 or 1000000 frames without supplying them.
  const auto count = static_cast<uint32_t>(spec.objectCount < 0 ? spec.frames.size() : spec.objectCount);
  PutBig<uint16_t>(bytes, slot, 5);
  PutBig<uint16_t>(bytes, slot + 2, 3);
  PutBig<uint32_t>(bytes, slot + 4, 103);
  // The current size is the offset of the first frame, so this must run after the info block is
  // appended and before any record is: 320 + 64 = 384 with the info block.
  PutBig<uint32_t>(bytes, slot + 12, static_cast<uint32_t>(bytes.size()));
  PutBig<uint32_t>(bytes, slot + 16, frameSize);
  PutBig<uint32_t>(bytes, slot + 24, count);
  for (const SIdgFrame& frame : spec.frames) {
    // Every record has exactly the announced size and starts zeroed, so whatever the copies below
    // do not reach reads as 0.
    Bytes record(frameSize, 0);
    const SIdgHeader header = MakeHeader(spec, frame);
    std::memcpy(record.data(), header.bytes.data(), 1100);
    std::size_t at = 1100;
    if (spec.firstRow != 0) {
      std::memcpy(record.data() + at, frame.cameraWords.data(),
                  std::min<std::size_t>(frame.cameraWords.size() * 2, rowBytes));
      at += rowBytes;
    }
    // The copy is limited to what is left of the record. With sizeDelta -2 and a camera row, 1158
    // - 1112 = 46 bytes remain for 48 bytes of samples, and the last sample is dropped instead of
    // written past the end.
    std::memcpy(record.data() + at, frame.samples.data(),
                std::min<std::size_t>(frame.samples.size() * 2, record.size() - at));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// Makes a frame whose pixels depend on the seed and not on the counter, so a test can tell frames
// with equal counters apart by their samples.
SIdgFrame Frame(uint32_t counter, uint16_t seed, const SIdgFileSpec& spec)
{
  SIdgFrame frame;
  frame.counter = counter;
  // File times count 100 ns steps, so each counter step moves the time by 1 ms. The ULL suffix
  // keeps the product in 64 bits.
  frame.fileTime = 133000000000000000ULL + counter * 10000ULL;
  frame.samples = qor::file::test::MakeSamples(std::size_t{spec.width} * spec.height, seed);
  // The third word repeats the counter, which shows that the camera row read back belongs to the
  // frame asked for.
  frame.cameraWords = {0x11, 0x22, static_cast<uint16_t>(counter)};
  return frame;
}

// Resizes and zeroes the vector, then describes it as a tightly packed 16-bit image. The view
// points into the vector's storage, so the vector must outlive it and must not be resized while
// the view is in use.
TypedImageView ViewOf(Samples& samples, uint64_t width, uint64_t height)
{
  samples.assign(width * height, 0);
  return TypedImageView{qor::EElementType::UInt16, samples.data(), width, height, 1, width * 2, width * height * 2};
}

// (preset, counter) of every frame as the recording presents them.
std::vector<std::pair<int, uint32_t>> FrameOrder(CSEQImagerFile& file)
{
  std::vector<std::pair<int, uint32_t>> order;
  for (uint32_t frame = 0; frame < file.GetFrameCount(); ++frame) {
    CReduceObjectSet set;
    // 9 lies outside the eight presets, so a read that leaves the preset unset cannot pass for a
    // right answer.
    uint8_t preset = 9;
    if (!file.ReadFrameHeader(frame, preset, set))
      break;
    // The frame info is looked up under the preset just returned. A failed read ends the loop
    // early, and the shorter list then fails the caller's comparison.
    order.emplace_back(preset, set.GetFrameInfoForStream(0, preset, false)->frame);
  }
  return order;
}

// Opens a set of presets 0 and 2, with 1 missing, through its second file. Counters 0, 1, 3 and 2,
// 3 must merge into one sequence, and metadata must stay with the right preset.
TEST(SEQImagerFile, PresetSetWithGapsInCounterOrder)
{
  SIdgFileSpec zero;
  // The counter is the first argument and the sample seed the second. Counter 3 occurs in both
  // files, each with its own seed, to exercise the tie.
  zero.frames = {Frame(0, 1, zero), Frame(1, 2, zero), Frame(3, 3, zero)};
  SIdgFileSpec two = zero;
  two.frames = {Frame(2, 4, two), Frame(3, 5, two)};
  two.tMax = 373.15f;
  two.integration = 3.0;
  CMemoryFileSystem fs;
  fs.Put(L"rec-PS0.seq", BuildIdgFile(zero));
  fs.Put(L"rec-PS2.seq", BuildIdgFile(two));

  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  std::vector<std::wstring> files;
  EXPECT_TRUE(registry.GetFileSet(files, &fs, L"rec-PS2.seq", qor::file::OpenWithSiblings));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"rec-PS0.seq", L"rec-PS2.seq"}));
  std::shared_ptr<qor::file::IImagerFile> opened = registry.Open(&fs, L"rec-PS2.seq", qor::file::OpenWithSiblings);
  ASSERT_NE(opened, nullptr);
  EXPECT_STREQ(opened->GetTypeName(), "SEQ-IDG");
  auto& file = *dynamic_cast<CSEQImagerFile*>(opened.get());
  EXPECT_EQ(file.GetCurrentPreset(), 2);
  EXPECT_EQ(file.GetFrameCount(), 5u);
  // Equal counters: the lower preset first.
  EXPECT_EQ(FrameOrder(file), (std::vector<std::pair<int, uint32_t>>{{0, 0}, {0, 1}, {2, 2}, {0, 3}, {2, 3}}));
  // There are five frames, so 5 is the first index past the end; it yields the all-ones value
  // instead of a preset.
  EXPECT_EQ(file.GetPresetOfFrame(5), 0xFFFFFFFFu);
  bool mask[8] = {};
  EXPECT_TRUE(file.GetPresetMask(mask, 8));
  EXPECT_EQ(std::vector<bool>(mask, mask + 8),
            (std::vector<bool>{true, false, true, false, false, false, false, false}));

  Samples samples;
  CReduceObjectSet set;
  uint8_t preset = 9;
  // Frame 2 of the merged order is the first frame of the preset 2 file, so both a file switch and
  // a change of index within the file are checked.
  ASSERT_TRUE(file.ReadFrame(ViewOf(samples, 6, 4), 2, preset, set));
  EXPECT_EQ(preset, 2);
  EXPECT_EQ(samples, two.frames[0].samples);
  auto words = set.GetTyped<reduce::CPradoviFrameInfoReduceObject>(0, 2, false);
  ASSERT_NE(words, nullptr);
  // The camera row is as wide as the image, six words here, although only three of them were
  // supplied.
  EXPECT_EQ(words->wordCount, 6);
  EXPECT_EQ(words->headerWords[2], 2);
  auto info = set.GetFrameInfoForStream(0, 2, false);
  // The header's 300 K appears as text in degrees Celsius: 300 - 273.15 = 26.85.
  EXPECT_EQ(info->extraFields.GetValue("PV_FrontPannelTemp"), "26.85");

  CReduceObjectSet metadata;
  ASSERT_TRUE(file.FillReduceObjects(metadata));
  auto source = reduce::FindSourceInfo(metadata);
  // The name is the model text up to its first space: "QJ5200 SN12" gives "QJ5200".
  EXPECT_EQ(source->cameraName, "QJ5200");
  EXPECT_TRUE(source->splitStream);
  EXPECT_TRUE(source->presets[0].enabled);
  EXPECT_FALSE(source->presets[1].enabled);
  EXPECT_TRUE(source->presets[2].enabled);
  EXPECT_EQ(source->presets[2].frameCount, 2u);
  EXPECT_EQ(source->presets[2].integrationTime, 3.0);
  // Equal upper limits: the longer integration time first; each preset's
  // thresholds from its own header.
  auto merge = metadata.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->mergeOrder[0], 2);
  EXPECT_EQ(merge->mergeOrder[1], 0);
  // Rebuilds the header that was written for preset 2, so the expected threshold comes from the
  // same constants as the file and not from a number copied into the test.
  SIdgHeader header = MakeHeader(two, two.frames[0]);
  EXPECT_EQ(merge->upperLimit[2], qor::file::IdgTemperatureToCounts(header, 373.15f));
  EXPECT_GT(merge->upperLimit[2], merge->lowerLimit[2]);
  // Both presets share tMax and the calibration constants, so their thresholds agree and only the
  // integration times, 3.0 against 1.5, decide the merge order.
  EXPECT_EQ(merge->upperLimit[0], merge->upperLimit[2]);
  for (const int p : {0, 2})
    EXPECT_NE(metadata.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, p, false), nullptr);
}

// Checks how flags and file names decide what is opened. Each file holds one frame, so the frame
// count is also the number of files that were joined.
TEST(SEQImagerFile, OpeningSingleFilesAndSets)
{
  SIdgFileSpec spec;
  spec.frames = {Frame(7, 1, spec)};
  struct SCase
  {
    const char* what;
    std::vector<std::wstring> present;
    std::wstring path;
    uint32_t flags;
    bool opens;
    uint32_t frames;
  };
  const SCase cases[] = {
      {"set member without the flag", {L"a-PS0.seq", L"a-PS1.seq"}, L"a-PS1.seq", 0, true, 1},
      {"set", {L"a-PS0.seq", L"a-PS1.seq"}, L"a-PS1.seq", qor::file::OpenWithSiblings, true, 2},
      {"named file absent", {L"a-PS0.seq"}, L"a-PS1.seq", qor::file::OpenWithSiblings, false, 0},
      {"image extension", {L"a-PS3.img"}, L"a-PS3.img", qor::file::OpenWithSiblings, true, 1},
  };
  for (const SCase& c : cases) {
    CMemoryFileSystem fs;
    for (const std::wstring& name : c.present)
      fs.Put(name, BuildIdgFile(spec));
    CSEQImagerFile file;
    EXPECT_EQ(file.Open(&fs, c.path, c.flags), c.opens) << c.what;
    // A refused open must leave the object with no frames, which is why the count is checked in
    // the failing case as well.
    EXPECT_EQ(file.GetFrameCount(), c.frames) << c.what;
  }
}

// A recording of one file keeps the file's frame order whatever the frame
// counters say, and finds any frame without the ones before it having been
// read: frames asked for out of order come from the right place.
TEST(SEQImagerFile, OneFileIsReadInFileOrderFromAnyFrame)
{
  SIdgFileSpec spec;
  // The counters 9, 2, 5, 5 are unsorted and contain a duplicate, so any sorting by counter would
  // show up as wrong samples.
  spec.frames = {Frame(9, 1, spec), Frame(2, 2, spec), Frame(5, 3, spec), Frame(5, 4, spec)};
  struct SCase
  {
    const char* what;
    std::wstring name;
    uint32_t flags;
    bool byStream;
    uint8_t preset;
  };
  const SCase cases[] = {
      {"by path", L"one.seq", 0, false, 0},
      {"set of one file", L"a-PS2.seq", qor::file::OpenWithSiblings, false, 2},
      {"by stream", L"one.seq", 0, true, 0},
  };
  for (const SCase& c : cases) {
    CMemoryFileSystem fs;
    fs.Put(c.name, BuildIdgFile(spec));
    CSEQImagerFile file;
    if (c.byStream) {
      // A stream carries no file name to take a preset from, so the case expects preset 0, as for
      // a plain name. The set member "a-PS2.seq" gets 2 from its name.
      std::unique_ptr<qor::IFile> stream = fs.OpenFile(c.name, qor::kOpenReadExisting);
      ASSERT_TRUE(file.Open(stream, c.flags)) << c.what;
    } else {
      ASSERT_TRUE(file.Open(&fs, c.name, c.flags)) << c.what;
    }
    ASSERT_EQ(file.GetFrameCount(), 4u) << c.what;
    // The first read goes to the last frame and later ones jump back and forth, so an offset that
    // builds on earlier reads would give the wrong pixels.
    for (const uint32_t frame : {3u, 0u, 2u, 1u}) {
      Samples samples;
      CReduceObjectSet set;
      uint8_t preset = 9;
      ASSERT_TRUE(file.ReadFrame(ViewOf(samples, 6, 4), frame, preset, set)) << c.what << " frame " << frame;
      EXPECT_EQ(preset, c.preset) << c.what;
      EXPECT_EQ(samples, spec.frames[frame].samples) << c.what << " frame " << frame;
      EXPECT_EQ(set.GetFrameInfoForStream(0, preset, false)->frame, spec.frames[frame].counter)
          << c.what << " frame " << frame;
      EXPECT_EQ(file.GetPresetOfFrame(frame), c.preset) << c.what;
    }
    EXPECT_EQ(file.GetPresetOfFrame(4), 0xFFFFFFFFu) << c.what;
    Samples samples;
    CReduceObjectSet set;
    uint8_t preset = 9;
    // Index 4 is one past the end, and both ways of reading must refuse it.
    EXPECT_FALSE(file.ReadFrame(ViewOf(samples, 6, 4), 4, preset, set)) << c.what;
    EXPECT_FALSE(file.ReadFrameHeader(4, preset, set)) << c.what;
  }
}

// Covers the layout without a camera row, the zero object count, a text field without terminator,
// a view of the wrong size and camera words made by the reader. One reader object is used
// throughout, so each Open must also replace what the one before it loaded.
TEST(SEQImagerFile, FrameLayouts)
{
  // Without the camera-header row the pixels follow the header; an object
  // count of 0 is one frame.
  SIdgFileSpec spec;
  // The pixels now begin right at byte 1100 of the record. A reader that still skipped a row would
  // return samples shifted by six.
  spec.firstRow = 0;
  spec.frames = {Frame(4, 9, spec)};
  spec.objectCount = 0;
  CMemoryFileSystem fs;
  fs.Put(L"one.seq", BuildIdgFile(spec));
  CSEQImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"one.seq", 0));
  ASSERT_EQ(file.GetFrameCount(), 1u);
  Samples samples;
  CReduceObjectSet set;
  uint8_t preset = 9;
  ASSERT_TRUE(file.ReadFrame(ViewOf(samples, 6, 4), 0, preset, set));
  EXPECT_EQ(samples, spec.frames[0].samples);
  // A text that fills its field reads one character shorter.
  spec.model = std::string(40, 'M');
  fs.Put(L"long.seq", BuildIdgFile(spec));
  ASSERT_TRUE(file.Open(&fs, L"long.seq", 0));
  CReduceObjectSet metadata;
  ASSERT_TRUE(file.FillReduceObjects(metadata));
  EXPECT_EQ(reduce::FindSourceInfo(metadata)->cameraModel, std::string(31, 'M'));
  // Views of another size are refused.
  Samples other;
  // The file is 6 x 4 and the view 5 x 4; a view that does not match exactly is not filled in
  // part.
  EXPECT_FALSE(file.ReadFrame(ViewOf(other, 5, 4), 0, preset, set));

  // A frame wide enough for the camera's header gets its words made from
  // the frame header.
  SIdgFileSpec wide;
  wide.width = 64;
  wide.firstRow = 0;
  wide.integration = 1.0;
  // The second frame has index 1 and stored counter 9, which keeps the two numbers apart in the
  // checks below.
  wide.frames = {Frame(5, 1, wide), Frame(9, 2, wide)};
  fs.Put(L"wide.seq", BuildIdgFile(wide));
  ASSERT_TRUE(file.Open(&fs, L"wide.seq", 0));
  CReduceObjectSet wideSet;
  ASSERT_TRUE(file.ReadFrame(ViewOf(samples, 64, 4), 1, preset, wideSet));
  EXPECT_EQ(samples, wide.frames[1].samples);
  auto words = wideSet.GetTyped<reduce::CPradoviFrameInfoReduceObject>(0, 0, false);
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(words->wordCount, 64);
  qor::reduce::SPradoviHeader parsed;
  // The made words go through the ordinary parser for camera headers, so they must be valid as a
  // whole and not only in the fields compared here.
  ASSERT_TRUE(qor::reduce::ParsePradoviHeader(parsed, std::span<const uint16_t>(words->headerWords, 64), 64));
  // The expected value is 1, the index of the frame asked for, and not 9, the counter stored in
  // its header.
  EXPECT_EQ(parsed.frameCounter, 1);
  EXPECT_EQ(parsed.resolution, 14);
  // 1 ms in 80 ns ticks is 12500, less the offset of 93 gives 12407.
  EXPECT_EQ(parsed.integrationCount, 12407u);
  // To the sensor's resolution.
  EXPECT_NEAR(parsed.frontPanelTemp, 26.85f, 0.5f);
  // The expected day and second are computed from the same file time in UTC, so the result does
  // not depend on the machine's time zone.
  const qor::CDateTime time = qor::CDateTime::FromFileTime(int64_t(wide.frames[1].fileTime), qor::CDateTime::Utc);
  EXPECT_EQ(parsed.dayOfYear, time.GetDayOfYear());
  EXPECT_EQ(parsed.second, time.GetSecond());
}

// Each case spoils one thing in an otherwise valid two-frame file, either in the spec before
// building or in the finished bytes. Every file must be refused both by path and as a stream.
TEST(SEQImagerFile, HostileFilesAreRefused)
{
  struct SCase
  {
    const char* what;
    // Applied before the file is built, so the damage runs through all sizes that depend on it.
    // patch instead alters bytes that the generator would not write itself.
    void (*change)(SIdgFileSpec&);
    void (*patch)(Bytes&);
  };
  const SCase cases[] = {
      {"object size below the frame", [](SIdgFileSpec& s) { s.sizeDelta = -2; }, nullptr},
      {"frame count beyond the data", [](SIdgFileSpec& s) { s.objectCount = 1000000; }, nullptr},
      {"inverted columns", nullptr,
       [](Bytes& b) {
         // 384 is the first frame's header in a file with an info block. The columns become 5 to
         // 0, and a width computed from them without a check would not be positive.
         b[384 + SIdgHeader::LastColumnOffset] = 0;
         b[384 + SIdgHeader::FirstColumnOffset] = 5;
       }},
      {"huge height", nullptr, [](Bytes& b) { b[384 + SIdgHeader::LastRowOffset + 1] = 0xF0; }},
      {"no frames entry", nullptr, [](Bytes& b) { b[64 + 32 + 1] = 4; }},
      {"truncated", nullptr, [](Bytes& b) { b.erase(b.end() - 10, b.end()); }},
  };
  for (const SCase& c : cases) {
    SIdgFileSpec spec;
    spec.frames = {Frame(0, 1, spec), Frame(1, 2, spec)};
    if (c.change != nullptr)
      c.change(spec);
    Bytes bytes = BuildIdgFile(spec);
    if (c.patch != nullptr)
      c.patch(bytes);
    CMemoryFileSystem fs;
    fs.Put(L"bad.seq", bytes);
    CSEQImagerFile file;
    EXPECT_FALSE(file.Open(&fs, L"bad.seq", 0)) << c.what;
    // The same bytes are tried as a stream, on the reader that has just refused them by path.
    std::unique_ptr<qor::IFile> stream = fs.OpenFile(L"bad.seq", qor::kOpenReadExisting);
    EXPECT_FALSE(file.Open(stream, 0)) << c.what;
    // Open takes the pointer by reference. After a refusal the stream must still be with the
    // caller, who may want to try another reader.
    EXPECT_NE(stream, nullptr) << c.what;
  }
}

// ---- Written by the project ----

struct SIdgWriteSet
{
  // Owns everything the writer needs: source info, and for each preset a calibration, a frame info
  // and camera words. source points at the object inside the set, so changes made through it reach
  // the writer.
  CReduceObjectSet set;
  std::shared_ptr<reduce::CSourceInfoReduceObject> source;

  SIdgWriteSet(uint16_t width, uint16_t height, std::vector<int> presets)
  {
    // All presets are switched off before the listed ones are switched on, so the writer sees
    // exactly the presets given, whatever the object's defaults are.
    source = AddObject<reduce::CSourceInfoReduceObject>(set);
    source->width = width;
    source->height = height;
    source->splitStream = presets.size() > 1;
    for (auto& range : source->presets)
      range.enabled = false;
    for (const int p : presets) {
      source->presets[p].enabled = true;
      // Rate, integration time and upper limit all vary with the preset, so values taken from the
      // wrong file are noticed. Preset 2 gets 32, 1.5 and 370.
      source->presets[p].frameRate = 30.0f + p;
      source->presets[p].integrationTime = 0.5 * (p + 1);
      auto calibration = AddObject<reduce::COstrelFactoryCalReduceObject>(set, p);
      calibration->valuesC[13] = 350.0f + 10 * p; // upper limit
      calibration->valuesC[14] = 280.0f;          // lower limit
      calibration->valuesC[2] = 400000.0f;        // R
      calibration->valuesC[3] = 1400.0f;          // B
      calibration->valuesC[4] = 1.0f;             // F
      calibration->valuesC[0] = 1.0f;             // RBF gain
      calibration->valuesC[15] = 300.0f + p;      // front panel
      std::strcpy(calibration->textA, "QJ2700 camera");
      std::strcpy(calibration->shortTexts[0], "lens");
      AddObject<reduce::CFrameInfoReduceObject>(set, p);
      auto words = AddObject<reduce::CPradoviFrameInfoReduceObject>(set, p);
      // Only three words are supplied, fewer than the image is wide. The round trip expects the
      // words after them to read as zero.
      words->wordCount = 3;
      words->headerWords[0] = 0xAB;
      words->headerWords[2] = static_cast<uint16_t>(p);
    }
  }
};

// Gives each frame its own seed (3, 34, 65 and so on), so a reading test can compute the expected
// pixels again instead of keeping them.
Samples WrittenSamples(uint32_t frame, std::size_t count)
{
  return qor::file::test::MakeSamples(count, static_cast<uint16_t>(frame * 31 + 3));
}

// Writes two presets through the registry, reads them back as one set, edits the files in place
// and reads them once more. The steps build on each other: the later ones need the finished files
// of the earlier ones.
TEST(SEQImagerFile, WriterRoundTrip)
{
  SIdgWriteSet w(16, 8, {0, 2});
  auto fov = AddObject<reduce::CFOVReduceObject>(w.set);
  fov->ihfov = 24.0;
  // Only preset 2 gets a correction, so the reader can be checked for not handing it to preset 0
  // as well.
  auto correction = AddObject<reduce::CCorrectionReduceObject>(w.set, 2);
  correction->AllocateMaps(16, 8, 2, reduce::CCorrectionReduceObject::GainFlag);
  correction->gainMap.assign(correction->gainMap.size(), 1.5f);
  CMemoryFileSystem fs;
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  std::shared_ptr<qor::file::IImagerFile> writer = registry.CreateWriter(&fs, L"rec", w.set, 0, "SEQ-IDG");
  ASSERT_NE(writer, nullptr);
  EXPECT_STREQ(writer->GetTypeName(), "SEQ-IDG");
  EXPECT_TRUE(fs.Has(L"rec-PS0.seq"));
  EXPECT_TRUE(fs.Has(L"rec-PS2.seq"));
  qor::file::IImagerFileStream* stream = writer->GetStream(0);
  // The presets are interleaved unevenly, two frames for 0 and three for 2. The order can only be
  // restored from the counters that the writer stores.
  const uint8_t presets[] = {0, 2, 0, 2, 2};
  for (uint32_t frame = 0; frame < 5; ++frame) {
    Samples samples = WrittenSamples(frame, 16 * 8);
    TypedImageView view{qor::EElementType::UInt16, samples.data(), 16, 8, 1, 32, 256};
    ASSERT_TRUE(stream->WriteFrame(view, presets[frame], w.set));
  }
  Samples samples = WrittenSamples(0, 16 * 8);
  TypedImageView view{qor::EElementType::UInt16, samples.data(), 16, 8, 1, 32, 256};
  EXPECT_FALSE(stream->WriteFrame(view, 1, w.set)); // no file for preset 1
  EXPECT_TRUE(writer->Finish());
  writer->Close();

  std::shared_ptr<qor::file::IImagerFile> reader = registry.Open(&fs, L"rec-PS0.seq", qor::file::OpenWithSiblings);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "SEQ-IDG");
  auto& file = *dynamic_cast<CSEQImagerFile*>(reader.get());
  ASSERT_EQ(file.GetFrameCount(), 5u);
  for (uint32_t frame = 0; frame < 5; ++frame) {
    Samples read;
    CReduceObjectSet set;
    uint8_t preset = 9;
    ASSERT_TRUE(file.ReadFrame(ViewOf(read, 16, 8), frame, preset, set));
    EXPECT_EQ(preset, presets[frame]);
    EXPECT_EQ(read, WrittenSamples(frame, 16 * 8));
    // The frame info in w.set is not changed between writes, so the writer itself must number the
    // frames across both files, 0 to 4, for the merge to give back the order of writing.
    EXPECT_EQ(set.GetFrameInfoForStream(0, preset, false)->frame, frame);
    auto words = set.GetTyped<reduce::CPradoviFrameInfoReduceObject>(0, preset, false);
    EXPECT_EQ(words->headerWords[0], 0xAB);
    EXPECT_EQ(words->headerWords[2], preset);
    EXPECT_EQ(words->headerWords[5], 0);
  }
  CReduceObjectSet metadata;
  ASSERT_TRUE(file.FillReduceObjects(metadata));
  auto source = reduce::FindSourceInfo(metadata);
  EXPECT_EQ(source->cameraName, "QJ2700");
  EXPECT_EQ(source->lensName, "lens");
  EXPECT_EQ(source->presets[2].frameCount, 3u);
  EXPECT_EQ(source->presets[2].frameRate, 32.0f);
  EXPECT_EQ(source->presets[2].integrationTime, 1.5);
  EXPECT_EQ(source->presets[2].rangeMax, 370.0);
  auto readFov = metadata.GetFOVForStream(0, false);
  ASSERT_NE(readFov, nullptr);
  EXPECT_EQ(readFov->ihfov, 24.0);
  auto readCorrection = metadata.GetTyped<reduce::CCorrectionReduceObject>(0, 2, false);
  ASSERT_NE(readCorrection, nullptr);
  EXPECT_EQ(readCorrection->gainMap, correction->gainMap);
  EXPECT_EQ(metadata.GetTyped<reduce::CCorrectionReduceObject>(0, 0, false), nullptr);
  auto calibration = metadata.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 2, false);
  ASSERT_NE(calibration, nullptr);
  EXPECT_EQ(calibration->valuesC[13], 370.0f);
  EXPECT_STREQ(calibration->textA, "QJ2700 camera");

  // Edited in place: a field of view into every file, a map into preset 0.
  auto newFov = std::make_shared<reduce::CFOVReduceObject>();
  newFov->valid = true;
  newFov->ihfov = 11.0;
  // This object is given no preset and goes into every file. The maps below name one and go only
  // to that file.
  ASSERT_TRUE(reader->SaveReduceObject(newFov));
  auto newMaps = std::make_shared<reduce::CCorrectionReduceObject>();
  newMaps->preset = 0;
  newMaps->AllocateMaps(16, 8, 0, reduce::CCorrectionReduceObject::OffsetFlag);
  newMaps->offsetMap.assign(newMaps->offsetMap.size(), -4);
  ASSERT_TRUE(reader->SaveReduceObject(newMaps));
  newMaps->preset = 1;
  // The set has no file for preset 1, so there is nowhere to save to and the call must fail.
  EXPECT_FALSE(reader->SaveReduceObject(newMaps));
  reader->Close();
  // A fresh reader, opened through the other file of the set, shows that the edits are in the
  // files and not only in the first reader's memory.
  CSEQImagerFile again;
  ASSERT_TRUE(again.Open(&fs, L"rec-PS2.seq", qor::file::OpenWithSiblings));
  CReduceObjectSet edited;
  ASSERT_TRUE(again.FillReduceObjects(edited));
  EXPECT_EQ(edited.GetFOVForStream(0, false)->ihfov, 11.0);
  auto editedMaps = edited.GetTyped<reduce::CCorrectionReduceObject>(0, 0, false);
  ASSERT_NE(editedMaps, nullptr);
  EXPECT_EQ(editedMaps->offsetMap, newMaps->offsetMap);
  // The frames are compared again because the added objects must neither move nor overwrite the
  // pixel data.
  for (uint32_t frame = 0; frame < 5; ++frame) {
    Samples read;
    CReduceObjectSet set;
    uint8_t preset = 9;
    ASSERT_TRUE(again.ReadFrame(ViewOf(read, 16, 8), frame, preset, set));
    EXPECT_EQ(read, WrittenSamples(frame, 16 * 8));
  }
}

// Checks the file names derived from the presets, the writer scores for various flags, and that a
// refused Create neither changes an existing file nor leaves a new one.
TEST(SEQImagerFile, WriterNamesAndRefusals)
{
  struct SCase
  {
    const char* what;
    std::vector<int> presets;
    std::wstring path;
    std::vector<std::wstring> files;
  };
  const SCase cases[] = {
      {"single preset with a suffix", {0}, L"rec-PS2.seq", {L"rec.seq"}},
      {"preset set without a suffix", {0, 1}, L"rec.seq", {L"rec-PS0.seq", L"rec-PS1.seq"}},
      {"first present preset", {3}, L"one.img", {L"one.img"}},
  };
  for (const SCase& c : cases) {
    SIdgWriteSet w(8, 4, c.presets);
    CMemoryFileSystem fs;
    CSEQImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, c.path, w.set, 0)) << c.what;
    for (const std::wstring& name : c.files)
      EXPECT_TRUE(fs.Has(name)) << c.what;
    EXPECT_TRUE(writer.Finish());
  }
  // Scores.
  SIdgWriteSet w(8, 4, {0});
  EXPECT_EQ(CSEQImagerFile::GetWriterScore(w.set, 0), 100);
  EXPECT_EQ(CSEQImagerFile::GetWriterScore(w.set, 0x200), 0);
  // 0x610 includes the bit 0x200, which scores 0 when given alone; together with the other bits it
  // is accepted.
  EXPECT_EQ(CSEQImagerFile::GetWriterScore(w.set, 0x610), 100);
  EXPECT_EQ(CSEQImagerFile::GetWriterScore(w.set, 0x8), 0);
  EXPECT_EQ(CSEQImagerFile::GetWriterExtension(w.set, 0x10), L".img");
  // An existing file is never replaced under a derived name; a target that
  // cannot be made leaves nothing behind.
  CMemoryFileSystem fs;
  const Bytes existing = {9, 9};
  fs.Put(L"rec.seq", existing);
  CSEQImagerFile writer;
  // A single preset drops the suffix, so "rec-PS1.seq" turns into "rec.seq". The caller did not
  // name that file, and since it exists Create must fail and leave its two bytes as they are.
  EXPECT_FALSE(writer.Create(&fs, L"rec-PS1.seq", w.set, 0));
  EXPECT_EQ(fs.BytesOf(L"rec.seq"), existing);
  // Without the calibration the writer has nothing to fill the frame headers from, so Create must
  // fail before a file appears.
  w.set.RemoveAllOfType(reduce::COstrelFactoryCalReduceObject::ClassTypeId);
  EXPECT_FALSE(writer.Create(&fs, L"new.seq", w.set, 0));
  EXPECT_FALSE(fs.Has(L"new.seq"));
}

// Runs on a real directory, because the point is what stands under the final name while writing is
// still going on.
TEST(SEQImagerFile, DiskFilesAreReplacedOnlyWhenFinished)
{
  qor::test::CScratchDirectory folder;
  qor::CFileSystem& disk = *qor::CFileSystem::GetInstance();
  const Bytes old = {5, 6, 7};
  // The named file is replaced; a file whose name is made from it would be
  // refused.
  ASSERT_TRUE(qor::test::WriteBytesToFile(disk, folder / L"rec-PS0.seq", old));
  SIdgWriteSet w(8, 4, {0, 1});
  CSEQImagerFile writer;
  ASSERT_TRUE(writer.Create(&disk, folder / L"rec-PS0.seq", w.set, 0));
  Samples samples = WrittenSamples(0, 32);
  TypedImageView view{qor::EElementType::UInt16, samples.data(), 8, 4, 1, 16, 64};
  ASSERT_TRUE(writer.WriteFrame(view, 0, w.set));
  ASSERT_TRUE(writer.WriteFrame(view, 1, w.set));
  // Both frames are written, yet the old three bytes must still be there: the new content takes
  // over the name only in Finish.
  EXPECT_EQ(qor::test::ReadFileBytes(disk, folder / L"rec-PS0.seq"), old);
  EXPECT_TRUE(writer.Finish());
  CSEQImagerFile reader;
  ASSERT_TRUE(reader.Open(&disk, folder / L"rec-PS1.seq", qor::file::OpenWithSiblings));
  EXPECT_EQ(reader.GetFrameCount(), 2u);
  // Exactly the two preset files may remain, so any temporary file left behind by the writer would
  // be counted here.
  EXPECT_EQ(disk.Enumerate(folder.Path(), L"").entries.size(), 2u);
}

// Covers two ways of choosing the target: writing into a file object supplied by the caller, and
// changing the path after writing has begun.
TEST(SEQImagerFile, IntoAnOpenFileAndRenamed)
{
  // The file of a set on stream: kept in the slot of its first preset.
  SIdgWriteSet w(8, 4, {2});
  std::unique_ptr<qor::IFile> file = std::make_unique<qor::CMemFile>();
  // The raw pointer is kept to prove identity later, as the unique_ptr is emptied when Create
  // succeeds and takes ownership.
  qor::IFile* raw = file.get();
  CSEQImagerFile writer;
  ASSERT_TRUE(writer.Create(file, w.set, 0));
  EXPECT_EQ(file, nullptr);
  Samples samples = WrittenSamples(0, 32);
  TypedImageView view{qor::EElementType::UInt16, samples.data(), 8, 4, 1, 16, 64};
  ASSERT_TRUE(writer.WriteFrame(view, 2, w.set));
  ASSERT_TRUE(writer.WriteFrame(view, 2, w.set));
  EXPECT_EQ(writer.GetFile(), raw);
  // Ownership comes back to the test without a call to Finish, and the file must be readable at
  // once with both frames.
  std::unique_ptr<qor::IFile> detached = writer.DetachFile();
  ASSERT_EQ(detached.get(), raw);
  CSEQImagerFile reader;
  ASSERT_TRUE(reader.Open(detached, 0));
  EXPECT_EQ(reader.GetFrameCount(), 2u);

  // Renamed at Finish on the file system that made it.
  CMemoryFileSystem fs;
  ASSERT_TRUE(writer.Create(&fs, L"tmp.seq", w.set, 0));
  ASSERT_TRUE(writer.WriteFrame(view, 2, w.set));
  // The new name has no extension; the finished file is expected as "final.seq".
  EXPECT_TRUE(writer.SetTargetPath(L"final", false));
  EXPECT_TRUE(writer.Finish());
  EXPECT_FALSE(fs.Has(L"tmp.seq"));
  EXPECT_TRUE(fs.Has(L"final.seq"));
}

} // namespace

// ---- Fuzz seeds ----
//
// The seeds of the fuzz targets "seqidg" (preset files joined by "@@@@") and
// "zffeditor" (an offset byte, an edit byte, then a frame block): they must
// open as what they stand for. With QOR_WRITE_IDG_SEEDS set to the corpus
// folder (fuzz/corpus) they are also written there.

namespace {

// Returns void because ASSERT_NE needs that. A failure leaves only this function, so the caller
// goes on with the next seed. fopen does not create directories: the target's folder must already
// exist.
void WriteSeed(const std::string& folder, const std::string& target, const std::string& name, const Bytes& bytes)
{
  const std::string path = folder + "/" + target + "/" + name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
  std::fclose(out);
}

// Builds the seeds in memory and checks the recordings on every run. Files are written only when
// the environment variable is set.
TEST(SEQImagerFile, FuzzSeeds)
{
  SIdgFileSpec spec;
  spec.frames = {Frame(0, 1, spec), Frame(2, 2, spec)};
  SIdgFileSpec second = spec;
  second.frames = {Frame(1, 3, second)};
  SIdgFileSpec noRow = spec;
  noRow.firstRow = 0;
  Bytes set = BuildIdgFile(spec);
  for (const char c : {'@', '@', '@', '@'})
    set.push_back(static_cast<uint8_t>(c));
  const Bytes other = BuildIdgFile(second);
  // The joined seed is a complete first file, the four separator bytes and a complete second file.
  // The second one's counter 1 falls between the first one's 0 and 2.
  set.insert(set.end(), other.begin(), other.end());
  const std::vector<std::pair<std::string, Bytes>> idgSeeds = {
      {"seed-single", BuildIdgFile(spec)}, {"seed-set", set}, {"seed-no-row", BuildIdgFile(noRow)}};
  for (const auto& [name, bytes] : idgSeeds) {
    CMemoryFileSystem fs;
    // Cuts the joined seed back to its first file, since the separator is not part of a recording.
    // The other two are exactly as long as this limit, because a record has the same size with or
    // without the camera row, so they are opened whole.
    const std::size_t cut = std::min(bytes.size(), BuildIdgFile(spec).size());
    fs.Put(L"rec-PS0.seq", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    CSEQImagerFile file;
    EXPECT_TRUE(file.Open(&fs, L"rec-PS0.seq", qor::file::OpenWithSiblings)) << name;
  }

  std::vector<std::pair<std::string, Bytes>> editorSeeds;
  // Takes the block by value and puts two bytes in front of it: offset 0, then the edit byte.
  const auto block = [](uint8_t edits, Bytes bytes) {
    bytes.insert(bytes.begin(), {0, edits});
    return bytes;
  };
  qor::file::test::SZffFrameSpec frame = qor::file::test::MakeFrame(8, 6, 1);
  editorSeeds.emplace_back("seed-little", block(0x0F, qor::file::test::BuildZffFrameBlock(frame)));
  // The first seed has already been built, so this change affects only the second one.
  frame.bigEndian = true;
  editorSeeds.emplace_back("seed-big", block(0x07, qor::file::test::BuildZffFrameBlock(frame)));

  const char* folder = std::getenv("QOR_WRITE_IDG_SEEDS");
  // An ordinary test run ends here and leaves the disk untouched.
  if (folder == nullptr)
    return;
  for (const auto& [name, bytes] : idgSeeds)
    WriteSeed(folder, "seqidg", name, bytes);
  for (const auto& [name, bytes] : editorSeeds)
    WriteSeed(folder, "zffeditor", name, bytes);
}

} // namespace

namespace {

// Converting a double that does not fit the integer type is undefined in C++, so the limits must
// be applied to the double before the cast. NaN compares false with any limit and would slip
// through a plain clamp, which is why it has a case of its own.
TEST(IdgLayout, IntegrationTicksAreClampedBeforeTheCast)
{
  struct SCase
  {
    double milliseconds;
    int32_t ticks;
  };
  const SCase cases[] = {
      {1.0, 12407},             // 1 ms / 80 ns - 93
      {0.0, -93},               // below the offset
      {1e12, 2147483647},       // far beyond 32 bits
      {-1e12, -2147483647 - 1}, // far below
      {std::nan(""), 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(qor::file::IdgIntegrationTicks(c.milliseconds), c.ticks) << c.milliseconds;
}

} // namespace
