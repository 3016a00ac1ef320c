// SEQ-ZFF recordings written by the project and read back through the
// reader: frames, metadata, block layout, the writer's refusals, and the
// metadata edits that change a recording in place.

#include "core/file/seq/SEQZFFImagerFile.h"

#include "core/calibration/VemkFile.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/seq/IndexFile.h"
#include "core/file/seq/ZffBlockEditor.h"
#include "core/file/seq/ZffLayout.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor::file::test;
using qor::TypedImageView;
using qor::file::CSEQZFFImagerFile;
using qor::file::CZFFBlockEditor;
using qor::reduce::CReduceObjectSet;
using qor::test::CMemoryFileSystem;

using Samples = std::vector<uint16_t>;
using Span = CSEQZFFImagerFile::SFrameSpan;
namespace reduce = qor::reduce;

// Unix time of frame 0. WriteFrames derives every frame time from it and the round-trip test
// expects the same value back, so it can change without touching either.
constexpr int64_t kFirstSecond = 1700000000;

// The view does not own its memory: it points into the vector, which must outlive it and hold
// width * height values, as nothing here checks the size. Rows are packed without padding, so a 40
// x 30 frame has 80 bytes per row and 2400 in total.
TypedImageView ViewOf(Samples& samples, uint64_t width, uint64_t height)
{
  return TypedImageView{qor::EElementType::UInt16, samples.data(), width, height, 1, width * 2, width * height * 2};
}

// What a converter hands a SEQ-ZFF writer: a camera of the family with
// 16-bit counts, and the per-frame objects a reader fills.
struct SWriteSet
{
  CReduceObjectSet set;
  // The same object that sits in the set, kept here so that WriteFrames can change its time before
  // each frame without looking it up again.
  std::shared_ptr<reduce::CFrameInfoReduceObject> frameInfo;
  uint16_t width;
  uint16_t height;

  SWriteSet(uint16_t w, uint16_t h) : width(w), height(h)
  {
    auto source = AddObject<reduce::CSourceInfoReduceObject>(set);
    source->width = w;
    source->height = h;
    AddObject<reduce::CBrenorFactoryCalReduceObject>(set);
    auto information = AddObject<reduce::CBrenorCameraInfoReduceObject>(set);
    information->cameraBlock = MakeCameraRecord(MakeFrame(w, h, 0)).bytes;
    // Registered for preset 0, the preset WriteFrames passes to the writer. A frame written for
    // another preset finds no frame information in this set and is refused.
    frameInfo = AddObject<reduce::CFrameInfoReduceObject>(set, 0);
  }

  // Adds maps for preset 0 in the frame's size. The flags decide which maps AllocateMaps creates,
  // and the loops follow the resulting sizes, so a map that was left out is simply skipped.
  std::shared_ptr<reduce::CCorrectionReduceObject> AddCorrection(uint8_t flags, float gain)
  {
    auto correction = AddObject<reduce::CCorrectionReduceObject>(set, 0);
    correction->AllocateMaps(width, height, 0, flags);
    for (float& value : correction->gainMap)
      value = gain;
    // The offsets run from -3 to 3 and start over every seven pixels (index 0 gives -3, 6 gives 3,
    // 7 gives -3), so both signs are stored and a shifted map does not compare equal.
    for (std::size_t i = 0; i < correction->offsetMap.size(); ++i)
      correction->offsetMap[i] = static_cast<int16_t>(i % 7) - 3;
    // The map is empty when the flags leave it out, so the index needs this guard. Pixel 1 is
    // marked rather than pixel 0, which makes an offset by one visible.
    if (!correction->badPixelMap.empty())
      correction->badPixelMap[1] = 1;
    return correction;
  }
  // The automatic angles are fixed at 3.5 and 2.5 and differ from the pair derived from the
  // argument (30 gives 30 and 15), so a mix-up of the two pairs shows when the record is read
  // back.
  std::shared_ptr<reduce::CFOVReduceObject> AddFov(double horizontal)
  {
    auto fov = AddObject<reduce::CFOVReduceObject>(set);
    fov->ihfov = horizontal;
    fov->ivfov = horizontal / 2;
    fov->autoValid = true;
    fov->autoIhfov = 3.5;
    fov->autoIvfov = 2.5;
    return fov;
  }
  std::shared_ptr<reduce::CWorkspaceReduceObject> AddWorkspace(const std::string& text)
  {
    auto workspace = AddObject<reduce::CWorkspaceReduceObject>(set);
    workspace->text = text;
    return workspace;
  }
};

Samples FrameSamples(const SWriteSet& w, uint32_t frame)
{
  // The second argument depends on the frame number, 5, 106 and 207 for the first three, so the
  // expected samples can be made again at any time instead of being kept. Writing and checking
  // must both go through here.
  return MakeSamples(std::size_t{w.width} * w.height, static_cast<uint16_t>(frame * 101 + 5));
}

// Writes `frames` frames with times one second and 250 ms apart.
bool WriteFrames(CSEQZFFImagerFile& writer, SWriteSet& w, uint32_t frames)
{
  // Numbering restarts at 0 with every call, so a second call on one writer would repeat times and
  // samples. The first refused frame ends the loop and leaves the earlier ones written.
  for (uint32_t frame = 0; frame < frames; ++frame) {
    // File times count 100 ns steps from 1601: 10000000 make a second, 116444736000000000 is the
    // distance to 1970, and 2500000 are 250 ms. Frame 2 is therefore 2.5 s after frame 0. From
    // frame 4 on the milliseconds carry into the seconds, and the round-trip test's simple
    // per-frame formulas would no longer hold.
    w.frameInfo->time = qor::CDateTime::FromFileTime(
        (kFirstSecond + frame) * 10000000LL + 116444736000000000LL + 2500000LL * frame, qor::CDateTime::Utc);
    Samples samples = FrameSamples(w, frame);
    if (!writer.WriteFrame(ViewOf(samples, w.width, w.height), 0, w.set))
      return false;
  }
  return true;
}

Bytes WriteRecording(SWriteSet& w, uint32_t frames, uint32_t flags = 0)
{
  // The file system lives only as long as this call, so the bytes are returned as a copy. Finish
  // comes before Close, and a failed step is recorded by EXPECT_TRUE without stopping, which means
  // a caller may still receive incomplete bytes.
  CMemoryFileSystem fs;
  CSEQZFFImagerFile writer;
  EXPECT_TRUE(writer.Create(&fs, L"rec.seq", w.set, flags));
  EXPECT_TRUE(WriteFrames(writer, w, frames));
  EXPECT_TRUE(writer.Finish());
  writer.Close();
  return fs.BytesOf(L"rec.seq");
}

// A recording opened by path (read-only) from a memory file system.
struct SOpened
{
  // Declared before the file on purpose of lifetime: members are destroyed in reverse order, so
  // the recording goes away while the file system it was opened from still exists.
  CMemoryFileSystem fs;
  CSEQZFFImagerFile file;

  explicit SOpened(const Bytes& bytes)
  {
    fs.Put(L"rec.seq", bytes);
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed open is
    // only recorded and the test continues.
    EXPECT_TRUE(file.Open(&fs, L"rec.seq", 0));
  }
  // Reads into a fresh set each time, so no object of an earlier frame carries over. A failed read
  // gives an empty vector, which differs from the samples of any frame and thus fails the caller's
  // comparison.
  Samples Read(uint32_t frame)
  {
    CReduceObjectSet set;
    Samples samples(std::size_t{file.GetWidth()} * file.GetHeight());
    uint8_t preset = 9;
    if (!file.ReadFrame(ViewOf(samples, file.GetWidth(), file.GetHeight()), frame, preset, set))
      return {};
    return samples;
  }
  // The stored file itself, not a copy, so edits made through the recording show up here. Call it
  // again after an edit instead of holding on to the reference.
  Bytes& FileBytes() { return fs.BytesOf(L"rec.seq"); }
};

// Every frame reads as written, and the frame table is what a fresh open
// of the changed file finds.
void ExpectFramesIntact(SOpened& opened, const SWriteSet& w, uint32_t frames)
{
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_EQ(opened.file.GetFrameCount(), frames);
  for (uint32_t frame = 0; frame < frames; ++frame)
    EXPECT_EQ(opened.Read(frame), FrameSamples(w, frame)) << "frame " << frame;
  // The opened recording keeps its frame table in memory across edits. A second reader builds its
  // own from a copy of the current bytes, and equal tables show that the one in memory still
  // describes the file.
  CSEQZFFImagerFile fresh;
  std::unique_ptr<qor::IFile> file = std::make_unique<qor::CMemFile>();
  file->WriteBytes(opened.FileBytes().data(), static_cast<uint32_t>(opened.FileBytes().size()));
  ASSERT_TRUE(fresh.Open(file, 0));
  EXPECT_EQ(fresh.GetFrameTable(), opened.file.GetFrameTable());
}

// The entries of the block at `base`: (type, data offset) in slot order.
std::vector<std::pair<uint16_t, uint32_t>> EntriesOf(const Bytes& bytes, uint64_t base, CZFFBlockEditor* out = nullptr)
{
  qor::CMemFile file;
  file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  CZFFBlockEditor editor;
  std::vector<std::pair<uint16_t, uint32_t>> entries;
  // A block that does not load gives an empty list and leaves the caller's editor as it was, so an
  // editor reused over several calls may then still describe an earlier block.
  if (!editor.Load(file, base))
    return entries;
  for (std::size_t slot = 0; slot < editor.GetSlotCount(); ++slot) {
    const auto& entry = editor.GetSlot(static_cast<int>(slot));
    // Empty slots are passed over, so the list can be shorter than the slot count. Tests that care
    // about free slots ask the editor instead.
    if (entry.IsUsed())
      entries.emplace_back(entry.type, entry.dataOffset);
  }
  if (out != nullptr)
    *out = editor;
  return entries;
}

TEST(SEQZFFWriter, RoundTripThroughTheRegistry)
{
  SWriteSet w(40, 30);
  CMemoryFileSystem fs;
  auto& registry = qor::file::CImagerFileFactory::GetInstance();
  std::wstring extension;
  ASSERT_TRUE(registry.GetWriterExtension(extension, w.set, 0, nullptr));
  EXPECT_EQ(extension, L".seq");
  // The name is given without an extension; the recording is found as rec.seq below, with the
  // extension the registry reported.
  std::shared_ptr<qor::file::IImagerFile> writer = registry.CreateWriter(&fs, L"rec", w.set, 0, nullptr);
  ASSERT_NE(writer, nullptr);
  EXPECT_STREQ(writer->GetTypeName(), "SEQ-ZFF");
  // WriteFrames takes the concrete class, while the registry hands out the general interface,
  // hence the cast.
  ASSERT_TRUE(WriteFrames(*dynamic_cast<CSEQZFFImagerFile*>(writer.get()), w, 3));
  EXPECT_TRUE(writer->Finish());
  writer->Close();

  std::shared_ptr<qor::file::IImagerFile> reader = registry.Open(&fs, L"rec.seq", 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "SEQ-ZFF");
  qor::file::IImagerFileStream* stream = reader->GetStream(0);
  ASSERT_EQ(stream->GetFrameCount(), 3u);
  EXPECT_EQ(stream->GetWidth(), 40);
  EXPECT_EQ(stream->GetHeight(), 30);
  CReduceObjectSet metadata;
  ASSERT_TRUE(reader->FillReduceObjects(metadata));
  auto source = reduce::FindSourceInfo(metadata);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->width, 40);
  EXPECT_EQ(source->cameraModel, "QorCam H512W");
  for (uint32_t frame = 0; frame < 3; ++frame) {
    CReduceObjectSet set;
    Samples samples(40 * 30);
    uint8_t preset = 9;
    ASSERT_TRUE(stream->ReadFrame(ViewOf(samples, 40, 30), frame, preset, set));
    EXPECT_EQ(samples, FrameSamples(w, frame));
    auto info = set.GetTyped<reduce::CFrameInfoReduceObject>(0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->frame, frame);
    EXPECT_EQ(info->time.ToUnixTime(), kFirstSecond + frame);
    // Gives 0, 250 and 500 for the three frames, all below a full second, so the seconds checked
    // above need no carry.
    EXPECT_EQ(info->time.GetMillisecond(), 250 * frame);
  }
}

// Pins exact offsets. Entries take 32 bytes behind a 64-byte block header, so the 320 bytes in
// front of the first block's data have room for eight entries and the 192 of a later block for
// four.
TEST(SEQZFFWriter, BlockLayout)
{
  // No extras: the first block's index holds the camera record and the
  // pixels right behind the 320 bytes it reserves.
  SWriteSet w(320, 240);
  const Bytes plain = WriteRecording(w, 2);
  // Reserved index, camera record, 32 bytes ahead of the samples, then 320 * 240 * 2 = 153600
  // bytes of samples: 156380 in all. The pixel entry starts at 320 + 2428 = 2748, and its data
  // ends exactly where the next block begins.
  const uint64_t first = 320 + 2428 + 32 + 153600;
  const uint64_t later = 192 + 2428 + 32 + 153600;
  ASSERT_EQ(plain.size(), first + later);
  CZFFBlockEditor editor;
  EXPECT_EQ(EntriesOf(plain, 0, &editor), (std::vector<std::pair<uint16_t, uint32_t>>{{32, 320}, {1, 2748}}));
  // The capacity counts the two entries in use, although the reserved space would hold more.
  EXPECT_EQ(editor.GetCapacity(), 2u);
  EXPECT_EQ(editor.GetDataEnd(), first);
  EXPECT_EQ(EntriesOf(plain, first), (std::vector<std::pair<uint16_t, uint32_t>>{{32, 192}, {1, 2620}}));

  // With a field of view, its record comes first.
  SWriteSet withFov(320, 240);
  withFov.AddFov(24.0);
  const Bytes fov = WriteRecording(withFov, 1);
  // The field of view takes 64 bytes at 320, which moves the camera record to 384 and the pixels
  // to 384 + 2428 = 2812.
  EXPECT_EQ(EntriesOf(fov, 0), (std::vector<std::pair<uint16_t, uint32_t>>{{3845, 320}, {32, 384}, {1, 2812}}));
}

// Fills the set with every kind of optional object at once, then checks that each comes back and
// that the frames are unharmed by the extra data in front of them.
TEST(SEQZFFWriter, EveryExtraReadsBack)
{
  // Nine entries in the first block: each gets its own slot.
  SWriteSet w(16, 12);
  auto correction = w.AddCorrection(reduce::CCorrectionReduceObject::AllMapFlags, 1.25f);
  auto fov = w.AddFov(30.0);
  auto calibration = AddObject<reduce::CVemkReduceObject>(w.set);
  calibration->calibration = MakeUserCalibration(2, 3);
  auto workspace = w.AddWorkspace("<workspace>kept</workspace>");
  auto fusion = AddObject<reduce::CFusionReduceObject>(w.set);
  fusion->record[5] = 0x5A;
  auto visual = AddObject<reduce::CVisualPixelDataReduceObject>(w.set);
  const Bytes rgb(8 * 6 * 3, 0x80);
  // The image is 8 x 6 with three interleaved bytes per pixel, so it is passed as 24 elements per
  // row and 6 rows, 144 bytes.
  ASSERT_TRUE(visual->SetImage(qor::EElementType::UInt8, 8 * 3, 6, rgb.data()));
  const Bytes bytes = WriteRecording(w, 2, qor::file::CreateFusedVisual);

  CZFFBlockEditor editor;
  // Camera record, pixels, three correction maps, field of view, user calibration, fusion record
  // and visual image make nine. The workspace is not among them: it belongs to the last block,
  // which is the second one here.
  EXPECT_EQ(EntriesOf(bytes, 0, &editor).size(), 9u);
  EXPECT_GE(editor.GetSlotCount(), 9u);

  SOpened opened(bytes);
  ExpectFramesIntact(opened, w, 2);
  CReduceObjectSet set;
  ASSERT_TRUE(opened.file.FillReduceObjects(set));
  auto readCorrection = set.GetTyped<reduce::CCorrectionReduceObject>(0, 0, false);
  ASSERT_NE(readCorrection, nullptr);
  EXPECT_EQ(readCorrection->mapFlags, reduce::CCorrectionReduceObject::AllMapFlags);
  EXPECT_EQ(readCorrection->gainMap, correction->gainMap);
  EXPECT_EQ(readCorrection->offsetMap, correction->offsetMap);
  EXPECT_EQ(readCorrection->badPixelMap, correction->badPixelMap);
  EXPECT_EQ(readCorrection->GetReplacementMap(), correction->GetReplacementMap());
  auto readFov = set.GetFOVForStream(0, false);
  ASSERT_NE(readFov, nullptr);
  EXPECT_EQ(readFov->ihfov, 30.0);
  EXPECT_EQ(readFov->autoIvfov, 2.5);
  EXPECT_EQ(opened.file.GetUserCalibration().GetPageCount(), 1u);
  EXPECT_EQ(opened.file.GetUserCalibration().GetPage(0)->GetCalPointCount(), 3u);
  auto readWorkspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(readWorkspace, nullptr);
  EXPECT_EQ(readWorkspace->text, workspace->text);
  auto readFusion = set.GetTyped<reduce::CFusionReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(readFusion, nullptr);
  EXPECT_EQ(readFusion->record, fusion->record);
  EXPECT_TRUE(reduce::FindSourceInfo(set)->hasVisualImage);
}

// A score of 100 means the writer can take the set and 0 that it cannot. Each case changes one
// property of a suitable set, so a wrong score points at a single condition.
TEST(SEQZFFWriter, ScoresAndExtensions)
{
  struct SCase
  {
    const char* what;
    uint32_t flags;
    void (*change)(SWriteSet&);
    int32_t score;
  };
  const SCase cases[] = {
      {"suitable", 0, [](SWriteSet&) {}, 100},
      {"single image", qor::file::CreateSingleImage, [](SWriteSet&) {}, 100},
      {"alternative form", 0x18, [](SWriteSet&) {}, 0},
      {"no factory calibration", 0,
       [](SWriteSet& w) { w.set.RemoveAllOfType(reduce::CBrenorFactoryCalReduceObject::ClassTypeId); }, 0},
      {"presets", 0, [](SWriteSet& w) { reduce::FindSourceInfo(w.set)->splitStream = true; }, 0},
      {"signed", 0, [](SWriteSet& w) { reduce::FindSourceInfo(w.set)->pixelType = qor::EElementType::Int16; }, 0},
      {"visible image of kind 1", 0,
       [](SWriteSet& w) { AddObject<reduce::CVisualPixelDataReduceObject>(w.set)->dataKind = 1; }, 0},
  };
  for (const SCase& c : cases) {
    // Built anew for every case, since the change alters the objects in the set and would
    // otherwise carry over to the next one.
    SWriteSet w(8, 6);
    c.change(w);
    EXPECT_EQ(CSEQZFFImagerFile::GetWriterScore(w.set, c.flags), c.score) << c.what;
  }
  SWriteSet w(8, 6);
  EXPECT_EQ(CSEQZFFImagerFile::GetWriterExtension(w.set, qor::file::CreateSingleImage), L".img");
  EXPECT_EQ(CSEQZFFImagerFile::GetWriterExtension(w.set, 0), L".seq");
}

TEST(SEQZFFWriter, CreateRefusesBeforeTouchingTheTarget)
{
  const Bytes existing = {1, 2, 3, 4};
  // A user calibration without pages, a factory calibration that is not
  // valid, or a name whose shortened form exists: nothing is changed.
  {
    SWriteSet w(8, 6);
    AddObject<reduce::CVemkReduceObject>(w.set);
    CMemoryFileSystem fs;
    fs.Put(L"rec.seq", existing);
    CSEQZFFImagerFile writer;
    EXPECT_FALSE(writer.Create(&fs, L"rec.seq", w.set, 0));
    EXPECT_EQ(fs.BytesOf(L"rec.seq"), existing);
    std::unique_ptr<qor::IFile> file = fs.OpenFile(L"rec.seq", qor::kOpenReadWriteExisting);
    // The overload that takes a stream must leave it with the caller when it refuses, so the
    // pointer is still set afterwards.
    EXPECT_FALSE(writer.Create(file, w.set, 0));
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(fs.BytesOf(L"rec.seq"), existing);
  }
  {
    SWriteSet w(8, 6);
    reduce::FindSourceInfo(w.set);
    // The set shares ownership of the object, so clearing the flag here is what Create sees.
    w.set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(0, reduce::AnyPreset, false)->valid = false;
    CMemoryFileSystem fs;
    CSEQZFFImagerFile writer;
    EXPECT_FALSE(writer.Create(&fs, L"rec.seq", w.set, 0));
    EXPECT_FALSE(fs.Has(L"rec.seq"));
  }
  {
    SWriteSet w(8, 6);
    CMemoryFileSystem fs;
    fs.Put(L"rec.seq", existing);
    CSEQZFFImagerFile writer;
    // The suffix would be dropped and the recording would land on rec.seq, a file the caller did
    // not name. An existing file is therefore kept here, whereas a file under the exact requested
    // name may be replaced.
    EXPECT_FALSE(writer.Create(&fs, L"rec-PS3.seq", w.set, 0));
    EXPECT_EQ(fs.BytesOf(L"rec.seq"), existing);
    EXPECT_FALSE(fs.Has(L"rec-PS3.seq"));
  }
  // Without the shortened file, the preset suffix is dropped.
  SWriteSet w(8, 6);
  CMemoryFileSystem fs;
  CSEQZFFImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"rec-PS3.seq", w.set, 0));
  EXPECT_EQ(writer.GetFileName(), L"rec.seq");
  ASSERT_TRUE(WriteFrames(writer, w, 1));
  EXPECT_TRUE(writer.Finish());
  EXPECT_TRUE(fs.Has(L"rec.seq"));
  EXPECT_FALSE(fs.Has(L"rec-PS3.seq"));
}

// The target may still change after frames were written, as long as Finish has not run. The
// extension follows the singleImage argument and not the number of frames: two frames still end up
// in out.img.
TEST(SEQZFFWriter, RenamesOnItsOwnFileSystem)
{
  struct SCase
  {
    const wchar_t* base;
    bool singleImage;
    const wchar_t* result;
  };
  const SCase cases[] = {
      {L"out", false, L"out.seq"},
      {L"out", true, L"out.img"},
      {L"REC", false, L"rec.seq"}, // the same name in other letter case: kept
  };
  for (const SCase& c : cases) {
    SWriteSet w(8, 6);
    CMemoryFileSystem fs;
    CSEQZFFImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"rec.seq", w.set, 0));
    ASSERT_TRUE(WriteFrames(writer, w, 2));
    EXPECT_TRUE(writer.SetTargetPath(c.base, c.singleImage));
    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(fs.Has(c.result)) << qor::ToNarrow(c.result);
    // The first name must be gone after a real rename, and must still be there when the result is
    // the same name.
    EXPECT_EQ(fs.Has(L"rec.seq"), std::wstring(c.result) == L"rec.seq");
  }
}

TEST(SEQZFFWriter, ReplacesADiskFileOnlyWhenFinished)
{
  qor::test::CScratchDirectory folder;
  qor::CFileSystem& disk = *qor::CFileSystem::GetInstance();
  const std::wstring path = folder / L"rec.seq";
  const Bytes old = {1, 2, 3};
  ASSERT_TRUE(qor::test::WriteBytesToFile(disk, path, old));
  SWriteSet w(8, 6);
  {
    // The inner scope destroys the writer before the reader opens the path, so the check sees the
    // file as it is left on disk.
    CSEQZFFImagerFile writer;
    ASSERT_TRUE(writer.Create(&disk, path, w.set, 0));
    ASSERT_TRUE(WriteFrames(writer, w, 2));
    // Until it is finished the old file stays as it was.
    EXPECT_EQ(qor::test::ReadFileBytes(disk, path), old);
    EXPECT_TRUE(writer.Finish());
  }
  CSEQZFFImagerFile reader;
  ASSERT_TRUE(reader.Open(&disk, path, 0));
  EXPECT_EQ(reader.GetFrameCount(), 2u);
  // A recording that got no frame replaces nothing.
  const Bytes written = qor::test::ReadFileBytes(disk, path);
  // With the reader closed, an open handle cannot be the reason why the file stays unchanged
  // below.
  reader.Close();
  CSEQZFFImagerFile empty;
  ASSERT_TRUE(empty.Create(&disk, path, w.set, 0));
  EXPECT_FALSE(empty.Finish());
  EXPECT_EQ(qor::test::ReadFileBytes(disk, path), written);
}

TEST(SEQZFFWriter, FailedFrameWritesAreReported)
{
  SWriteSet w(20, 10);
  // Reserved index, camera record with the 32 bytes ahead of the samples (2428 + 32 = 2460), and
  // 20 * 10 * 2 = 400 bytes of samples: 3180. A second block would need 192 + 2460 + 400 = 3052,
  // so the extra 1500 bytes let it fail about halfway.
  const uint64_t firstBlock = 320 + 2460 + 400;
  CMemoryFileSystem fs;
  // Room for the first frame and half of the second.
  fs.nextWriteLimit = firstBlock + 1500;
  CSEQZFFImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"rec.seq", w.set, 0));
  ASSERT_TRUE(WriteFrames(writer, w, 1));
  Samples samples = FrameSamples(w, 1);
  EXPECT_FALSE(writer.WriteFrame(ViewOf(samples, 20, 10), 0, w.set));
  // The count includes complete frames only, so the failed one must not raise it.
  EXPECT_EQ(writer.GetFrameCount(), 1u);
  // A view of another size or a missing frame information is refused.
  Samples small(4);
  EXPECT_FALSE(writer.WriteFrame(ViewOf(small, 2, 2), 0, w.set));
  // The view has the right size this time; only preset 3, for which the set holds no frame
  // information, is left to refuse.
  EXPECT_FALSE(writer.WriteFrame(ViewOf(samples, 20, 10), 3, w.set));
  // Earlier failures do not spoil the recording: Finish succeeds because one whole frame exists.
  EXPECT_TRUE(writer.Finish());
  // The half-written block is gone: the recording holds the frame that was
  // written.
  EXPECT_EQ(fs.BytesOf(L"rec.seq").size(), firstBlock);
  SOpened opened(fs.BytesOf(L"rec.seq"));
  ExpectFramesIntact(opened, w, 1);
}

// ---- Edits in place ----

struct SEditCase
{
  const char* what;
  // With a single frame the first and the last block are the same, so edits aimed at either one
  // meet in it.
  uint32_t frames;
  // Selects the generator instead of the writer as the source of the recording, and the edits must
  // then keep that byte order.
  bool bigEndian;
};

// A recording from the generator (little- or big-endian blocks).
Bytes GeneratedRecording(const SWriteSet& w, uint32_t frames, bool bigEndian)
{
  std::vector<SZffFrameSpec> specs;
  for (uint32_t frame = 0; frame < frames; ++frame) {
    SZffFrameSpec spec = MakeFrame(w.width, w.height, 0);
    // The same samples WriteFrames would store, so ExpectFramesIntact works for recordings from
    // both sources.
    spec.samples = FrameSamples(w, frame);
    spec.bigEndian = bigEndian;
    specs.push_back(spec);
  }
  return BuildSeqZff(specs);
}

TEST(SEQZFFEdits, FieldOfViewSavedAndRemovedInPlace)
{
  const SEditCase cases[] = {{"written", 3, false}, {"single frame", 1, false}, {"big-endian", 3, true}};
  for (const SEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    SWriteSet w(24, 10);
    SOpened opened(c.bigEndian ? GeneratedRecording(w, c.frames, true) : WriteRecording(w, c.frames));
    ASSERT_TRUE(opened.file.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
    const uint64_t before = opened.FileBytes().size();
    CZFFBlockEditor editor;
    // The comma operator runs EntriesOf first, which fills the editor, and only then reads the
    // slot count. Both this and the empty-slot check must happen before the save, since the save
    // may enlarge the index.
    const std::size_t slotsBefore = (EntriesOf(opened.FileBytes(), 0, &editor), editor.GetSlotCount());
    const bool hadEmptySlot = editor.HasEmptySlot();

    auto fov = std::make_shared<reduce::CFOVReduceObject>();
    fov->valid = true;
    fov->ihfov = 12.5;
    fov->ivfov = 9.5;
    fov->autoValid = true;
    fov->autoIhfov = 1.5;
    ASSERT_TRUE(opened.file.SaveReduceObject(fov));
    // The record itself takes 64 bytes. Without an empty slot the index also grows to a higher
    // power of two at 32 bytes per slot: from 2 slots to 4, for example, that is 64 + 2 * 32 = 128
    // bytes.
    const uint64_t growth =
        hadEmptySlot
            ? 64
            : 64 + 32 * (CZFFBlockEditor::NextPowerOfTwoAbove(static_cast<uint32_t>(slotsBefore)) - slotsBefore);
    EXPECT_EQ(opened.FileBytes().size(), before + growth);
    EXPECT_EQ(EntriesOf(opened.FileBytes(), 0, &editor).size(), 3u);
    EXPECT_EQ(editor.IsBigEndian(), c.bigEndian);
    ExpectFramesIntact(opened, w, c.frames);
    // The file was reopened for the edit and read-only again after it.
    EXPECT_FALSE(opened.file.GetFile()->CanWrite());

    // Over the stored record: nothing moves.
    fov->ihfov = 44.0;
    ASSERT_TRUE(opened.file.SaveReduceObject(fov));
    EXPECT_EQ(opened.FileBytes().size(), before + growth);
    CReduceObjectSet set;
    ASSERT_TRUE(opened.file.FillReduceObjects(set));
    EXPECT_EQ(set.GetFOVForStream(0, false)->ihfov, 44.0);

    // Removing keeps the entry with its valid word cleared.
    ASSERT_TRUE(opened.file.RemoveReduceObject(0, reduce::CFOVReduceObject::ClassTypeId, -1));
    EXPECT_EQ(opened.FileBytes().size(), before + growth);
    CReduceObjectSet after;
    ASSERT_TRUE(opened.file.FillReduceObjects(after));
    // The object is still found after removal, so readers have to check its valid flag and not
    // just the pointer. The automatic angles share the record and survive.
    auto read = after.GetFOVForStream(0, false);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->valid);
    EXPECT_TRUE(read->autoValid);
    EXPECT_EQ(read->autoIhfov, 1.5);
    ExpectFramesIntact(opened, w, c.frames);
  }
}

// Frames in front of the last block never need to move for a workspace, so the checks concentrate
// on where that block and the file end after each save.
TEST(SEQZFFEdits, WorkspaceFollowsTheLastBlock)
{
  const SEditCase cases[] = {{"written", 3, false}, {"single frame", 1, false}, {"big-endian", 2, true}};
  for (const SEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    SWriteSet w(24, 10);
    SOpened opened(c.bigEndian ? GeneratedRecording(w, c.frames, true) : WriteRecording(w, c.frames));
    const auto workspaceText = [&opened]() {
      CReduceObjectSet set;
      EXPECT_TRUE(opened.file.FillReduceObjects(set));
      return set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false)->text;
    };
    // The order matters: a first save, a text of the same length (12 characters), a longer one and
    // a much shorter one, so the stored entry is added, replaced, grown and shrunk.
    const std::string texts[] = {"<a>first</a>", "<a>other</a>", "<a>a longer text than before</a>", "<b/>"};
    for (const std::string& text : texts) {
      auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
      workspace->text = text;
      ASSERT_TRUE(opened.file.SaveReduceObject(workspace));
      // Copied anew after every save because the length of the last block changes. The file must
      // end exactly with that block, so a shorter text leaves no remains of the longer one behind
      // it.
      const Span last = opened.file.GetFrameTable().back();
      EXPECT_EQ(opened.FileBytes().size(), last.offset + last.length) << text;
      EXPECT_EQ(workspaceText(), text);
      ExpectFramesIntact(opened, w, c.frames);
    }
    CZFFBlockEditor editor;
    EntriesOf(opened.FileBytes(), opened.file.GetFrameTable().back().offset, &editor);
    EXPECT_EQ(editor.IsBigEndian(), c.bigEndian);

    ASSERT_TRUE(opened.file.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, -1));
    const Span last = opened.file.GetFrameTable().back();
    EXPECT_EQ(opened.FileBytes().size(), last.offset + last.length);
    // Unlike the field of view, the workspace entry really disappears: just the camera record and
    // the pixels are left.
    EXPECT_EQ(EntriesOf(opened.FileBytes(), last.offset).size(), 2u);
    ExpectFramesIntact(opened, w, c.frames);

    // An invalid workspace is refused.
    auto invalid = std::make_shared<reduce::CWorkspaceReduceObject>();
    invalid->valid = false;
    EXPECT_FALSE(opened.file.SaveReduceObject(invalid));
  }
}

TEST(SEQZFFEdits, CorrectionMapsSavedResizedAndRemoved)
{
  using reduce::CCorrectionReduceObject;
  SWriteSet w(24, 10);
  // Goes into the set the recording is written from and is saved again further down, after the
  // stored maps were reduced to one.
  auto all = w.AddCorrection(CCorrectionReduceObject::AllMapFlags, 1.5f);
  SOpened opened(WriteRecording(w, 3));
  // Reads the flags back through a fresh set; -1 stands for no correction object at all, which
  // differs from an object with some maps missing.
  const auto mapFlags = [&opened]() -> int {
    CReduceObjectSet set;
    EXPECT_TRUE(opened.file.FillReduceObjects(set));
    auto correction = set.GetTyped<CCorrectionReduceObject>(0, 0, false);
    return correction == nullptr ? -1 : correction->mapFlags;
  };
  EXPECT_EQ(mapFlags(), CCorrectionReduceObject::AllMapFlags);

  // Only the gain map: offset and bad pixels go, gain is rewritten.
  auto gainOnly = std::make_shared<CCorrectionReduceObject>();
  gainOnly->preset = 0;
  gainOnly->AllocateMaps(24, 10, 0, CCorrectionReduceObject::GainFlag);
  gainOnly->gainMap.assign(gainOnly->gainMap.size(), 0.5f);
  // A save replaces the stored maps as a group: a map the object lacks is removed from the file,
  // not kept from before.
  ASSERT_TRUE(opened.file.SaveReduceObject(gainOnly));
  EXPECT_EQ(mapFlags(), CCorrectionReduceObject::GainFlag);
  ExpectFramesIntact(opened, w, 3);

  // All three again: two entries are added, the index grows.
  ASSERT_TRUE(opened.file.SaveReduceObject(all));
  EXPECT_EQ(mapFlags(), CCorrectionReduceObject::AllMapFlags);
  CReduceObjectSet set;
  ASSERT_TRUE(opened.file.FillReduceObjects(set));
  EXPECT_EQ(set.GetTyped<CCorrectionReduceObject>(0, 0, false)->offsetMap, all->offsetMap);
  ExpectFramesIntact(opened, w, 3);

  // Other presets are refused by both operations; removal takes all maps.
  auto presetOne = std::make_shared<CCorrectionReduceObject>();
  presetOne->preset = 1;
  presetOne->AllocateMaps(24, 10, 1, CCorrectionReduceObject::GainFlag);
  EXPECT_FALSE(opened.file.SaveReduceObject(presetOne));
  EXPECT_FALSE(opened.file.RemoveReduceObject(0, CCorrectionReduceObject::ClassTypeId, 1));
  ASSERT_TRUE(opened.file.RemoveReduceObject(0, CCorrectionReduceObject::ClassTypeId, 0));
  EXPECT_EQ(mapFlags(), -1);
  ExpectFramesIntact(opened, w, 3);

  // Without maps and without stored maps there is nothing to do.
  auto none = std::make_shared<CCorrectionReduceObject>();
  none->preset = 0;
  // An object without maps amounts to a removal, and after the removal above there is nothing left
  // to take out, so the save reports failure.
  EXPECT_FALSE(opened.file.SaveReduceObject(none));
}

TEST(SEQZFFEdits, RefusedWhenTheFileMayNotBeWritten)
{
  struct CReadOnlyFileSystem : CMemoryFileSystem
  {
    // Only the reported file kind changes; opening works as in the base class. The refusal thus
    // has to come from looking at the read-only flag, not from a failed open.
    qor::SDirectoryEntry GetInfo(const std::wstring& path) override
    {
      qor::SDirectoryEntry entry = CMemoryFileSystem::GetInfo(path);
      entry.kind |= qor::SDirectoryEntry::KindReadOnly;
      return entry;
    }
  };
  SWriteSet w(8, 6);
  const Bytes bytes = WriteRecording(w, 2);
  CReadOnlyFileSystem fs;
  fs.Put(L"rec.seq", bytes);
  CSEQZFFImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"rec.seq", 0));
  EXPECT_FALSE(file.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
  EXPECT_FALSE(file.SaveReduceObject(std::make_shared<reduce::CFOVReduceObject>()));
  EXPECT_EQ(fs.BytesOf(L"rec.seq"), bytes);

  // Opened from a read-only stream without a file system.
  std::unique_ptr<qor::IFile> stream = fs.OpenFile(L"rec.seq", qor::kOpenReadExisting);
  CSEQZFFImagerFile byStream;
  ASSERT_TRUE(byStream.Open(stream, 0));
  EXPECT_FALSE(byStream.CanSaveReduceObject(reduce::CFOVReduceObject::ClassTypeId));
  // Types that are not stored.
  SOpened opened(bytes);
  EXPECT_FALSE(opened.file.CanSaveReduceObject(reduce::CSourceInfoReduceObject::ClassTypeId));
  EXPECT_FALSE(opened.file.SaveReduceObject(std::make_shared<reduce::CSourceInfoReduceObject>()));
}

TEST(SEQZFFEdits, EditorLoadRejectsHostileBlocks)
{
  struct SCase
  {
    const char* what;
    // Byte position in the file of the 32-bit field to replace. Entry n starts at 64 + 32 * n,
    // with its data offset at +12 and its size at +16.
    std::size_t offset;
    uint32_t value;
  };
  // A written block with one field replaced (little-endian).
  const SCase cases[] = {
      {"signature", 0, 0x0058465A},
      {"capacity above 100", 28, 101},
      {"capacity beyond the stream", 28, 100},
      {"entry beyond the stream", 64 + 32 + 16, 0x7FFFFFFF},
      {"entry offset beyond the stream", 64 + 32 + 12, 0xFFFFFFF0},
      {"overlapping entries", 64 + 32 + 12, 400},
      {"entry inside the index", 64 + 12, 70},
  };
  SWriteSet w(8, 6);
  // The recording has 320 + 2428 + 32 + 96 = 2876 bytes. A capacity of 100 passes the fixed limit
  // but needs 64 + 3200 = 3264 bytes. Offset 400 puts the pixels inside the camera record at 320
  // to 2747, and 70 lies within the index. Offset 0xFFFFFFF0 plus the 128 bytes of the pixel entry
  // wraps to 0x70 in 32 bits, so the range check has to use wider arithmetic.
  const Bytes good = WriteRecording(w, 1);
  // Shows that the unchanged block loads, so each rejection below comes from the one replaced
  // field.
  ASSERT_FALSE(EntriesOf(good, 0).empty());
  for (const SCase& c : cases) {
    Bytes bad = good;
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    qor::CMemFile file;
    file.WriteBytes(bad.data(), static_cast<uint32_t>(bad.size()));
    CZFFBlockEditor editor;
    EXPECT_FALSE(editor.Load(file, 0)) << c.what;
    // Only 10 bytes remain from this base, fewer than the 64-byte header, so the load must fail
    // before it relies on any field.
    EXPECT_FALSE(editor.Load(file, bad.size() - 10)) << c.what;
  }
}

} // namespace
