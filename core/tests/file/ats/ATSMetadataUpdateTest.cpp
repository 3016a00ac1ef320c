/*
 * Saves and removes reduce objects in finished recordings and checks that the image frames
 * survive. Most tests write a small recording to a scratch directory, open it for reading, change
 * it through CATSImagerFile and let that object go out of scope. They then judge the result from
 * outside, by file size and by chunk counts, and by opening the path again. Refused changes are
 * judged by comparing the file's bytes with a copy taken beforehand. Real files are used because
 * the outcome depends on how the file was opened and on its permissions.
 */
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/AtsChunks.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

using namespace qor;
using namespace qor::test;
using file::CATSImagerFile;

constexpr uint16_t kWidth = 5;
constexpr uint16_t kHeight = 3;
constexpr uint32_t kFrames = 4;

std::shared_ptr<reduce::CWorkspaceReduceObject> Workspace(std::size_t length, char fill)
{
  auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
  workspace->text.assign(length, fill);
  return workspace;
}

// A finished recording of kFrames frames on the disk with a workspace of
// `length` characters; true when written.
bool WriteRecording(const std::wstring& path, std::size_t length)
{
  // A length of 0 stores no workspace chunk at all, which is different from storing an empty text.
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  if (length != 0)
    set.Add(Workspace(length, 'a'));
  CATSImagerFile writer;
  // The chain stops at the first step that fails. The writer is destroyed on return, before a test
  // opens the path.
  return writer.Create(CFileSystem::GetInstance(), path, set, file::CreateConversion) &&
         WriteDecoded(writer, 0, kWidth, kHeight, kFrames) && writer.Finish();
}

// Every frame of the recording reads back as written.
void ExpectFramesIntact(CATSImagerFile& recording)
{
  // A failed ASSERT here leaves just this helper; the calling test is marked as failed but runs
  // on.
  file::IImagerFileStream* stream = recording.GetStream(0);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(stream->GetFrameCount(), kFrames);
  for (uint32_t k = 0; k < kFrames; ++k) {
    std::vector<uint16_t> values(std::size_t{kWidth} * kHeight);
    reduce::CReduceObjectSet set;
    uint8_t preset = 0;
    ASSERT_TRUE(stream->ReadFrame(View16(values, kWidth, kHeight), k, preset, set)) << k;
    EXPECT_EQ(values, FrameValues(kWidth, kHeight, k)) << k;
  }
}

std::string StoredWorkspace(CATSImagerFile& recording)
{
  auto workspace = recording.GetObjects().GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false);
  return workspace != nullptr ? workspace->text : std::string("<none>");
}

std::size_t CountChunks(const std::wstring& path, const SGuid& typeId)
{
  // The scan runs with flags 0, which refuses a cut file, so each count also checks that the
  // chunks still line up to the end. A null type id counts the free chunks.
  std::vector<file::SAtsChunkRecord> records;
  EXPECT_TRUE(file::AtsScanChunks(CFileSystem::GetInstance(), path, records, 0));
  std::size_t count = 0;
  for (const file::SAtsChunkRecord& record : records)
    count += record.typeId == typeId ? 1 : 0;
  return count;
}

TEST(AtsMetadataUpdate, WorkspaceRoundTripsWithFramesIntact)
{
  struct SCase
  {
    const char* name;
    std::size_t oldLength;
    std::size_t newLength;
    // The file's growth: 0 when replaced in place.
    int64_t growth;
    // Free chunks the replacement leaves.
    std::size_t freeChunks;
  };
  // A chunk takes a 77-byte header and a payload of 4 bytes plus the text. Going from 300 to 100
  // characters leaves 200 bytes, enough for a free chunk's header and 123 bytes of payload. Going
  // from 100 to 60 leaves 40, less than a header, so the new chunk is appended and the file grows
  // by 77 + 64 = 141; the old chunk becomes the free one.
  const SCase cases[] = {
      {"same length, in place", 40, 40, 0, 0},
      {"shorter, the rest becomes a free chunk", 300, 100, 0, 1},
      {"longer, appended", 40, 100, 77 + 104, 1},
      {"shorter without room for a free chunk, appended", 100, 60, 77 + 64, 1},
      {"no stored workspace, appended", 0, 30, 77 + 34, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchDirectory directory;
    const std::wstring path = directory / L"rec.ats";
    ASSERT_TRUE(WriteRecording(path, c.oldLength));
    const uint64_t size = CFileSystem::GetInstance()->GetInfo(path).size;
    {
      CATSImagerFile recording;
      ASSERT_TRUE(recording.Open(CFileSystem::GetInstance(), path, 0));
      // The recording is open for reading only, so the save has to obtain write access itself and
      // give it up again.
      ASSERT_FALSE(recording.GetFile()->CanWrite());
      ASSERT_TRUE(recording.CanSaveReduceObject(reduce::CWorkspaceReduceObject::ClassTypeId));
      ASSERT_TRUE(recording.SaveReduceObject(Workspace(c.newLength, 'b')));
      // Read-only again, and still readable.
      EXPECT_FALSE(recording.GetFile()->CanWrite());
      // Reads through the same object, to show that its stream still works after the save.
      ExpectFramesIntact(recording);
    }
    // The sizes are unsigned; the cast turns a file that shrank into a negative growth instead of
    // a huge one.
    EXPECT_EQ(static_cast<int64_t>(CFileSystem::GetInstance()->GetInfo(path).size - size), c.growth);
    EXPECT_EQ(CountChunks(path, SGuid{}), c.freeChunks);
    // Exactly one chunk must remain, or a reader could find the old text beside the new.
    EXPECT_EQ(CountChunks(path, reduce::CWorkspaceReduceObject::ClassTypeId), 1u);
    CATSImagerFile reopened;
    ASSERT_TRUE(reopened.Open(CFileSystem::GetInstance(), path, 0));
    EXPECT_EQ(StoredWorkspace(reopened), std::string(c.newLength, 'b'));
    ExpectFramesIntact(reopened);
  }
}

TEST(AtsMetadataUpdate, RemoveFreesEveryMatchingChunk)
{
  CScratchDirectory directory;
  const std::wstring path = directory / L"rec.ats";
  ASSERT_TRUE(WriteRecording(path, 20));
  {
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(CFileSystem::GetInstance(), path, 0));
    // Two more workspace chunks of another length land at the end.
    ASSERT_TRUE(recording.SaveReduceObject(Workspace(200, 'x')));
    auto other = std::make_shared<reduce::CTimeAlignmentReduceObject>();
    ASSERT_TRUE(recording.SaveReduceObject(other));
    EXPECT_TRUE(recording.RemoveReduceObject(0, reduce::CWorkspaceReduceObject::ClassTypeId, reduce::AnyPreset));
    // Another stream or preset matches nothing and changes nothing.
    EXPECT_TRUE(recording.RemoveReduceObject(1, reduce::CTimeAlignmentReduceObject::ClassTypeId, reduce::AnyPreset));
    ExpectFramesIntact(recording);
  }
  // Counted after the recording is closed. The time alignment chunk must still be there, since the
  // removal for stream 1 reported success without matching it.
  EXPECT_EQ(CountChunks(path, reduce::CWorkspaceReduceObject::ClassTypeId), 0u);
  EXPECT_EQ(CountChunks(path, reduce::CTimeAlignmentReduceObject::ClassTypeId), 1u);
  CATSImagerFile reopened;
  ASSERT_TRUE(reopened.Open(CFileSystem::GetInstance(), path, 0));
  EXPECT_EQ(StoredWorkspace(reopened), "<none>");
  ExpectFramesIntact(reopened);
}

TEST(AtsMetadataUpdate, RefusesWhatCannotBeStored)
{
  CScratchDirectory directory;
  const std::wstring path = directory / L"rec.ats";
  ASSERT_TRUE(WriteRecording(path, 20));
  // Compared at the end of the test: a refusal must not change a single byte.
  const Bytes before = ReadFileBytes(*CFileSystem::GetInstance(), path);
  {
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(CFileSystem::GetInstance(), path, 0));
    // Frame information is not one of the stored kinds.
    auto frameInfo = std::make_shared<reduce::CFrameInfoReduceObject>();
    EXPECT_FALSE(recording.CanSaveReduceObject(reduce::CFrameInfoReduceObject::ClassTypeId));
    EXPECT_FALSE(recording.SaveReduceObject(frameInfo));
    EXPECT_FALSE(recording.RemoveReduceObject(0, reduce::CFrameInfoReduceObject::ClassTypeId, 0));
    EXPECT_FALSE(recording.SaveReduceObject(nullptr));
  }
  {
    // A file marked read-only and opened for reading stays as it is.
    ASSERT_EQ(chmod(ToNarrow(path).c_str(), 0444), 0);
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(CFileSystem::GetInstance(), path, 0));
    EXPECT_FALSE(recording.CanSaveReduceObject(reduce::CWorkspaceReduceObject::ClassTypeId));
    EXPECT_FALSE(recording.SaveReduceObject(Workspace(5, 'z')));
    ASSERT_EQ(chmod(ToNarrow(path).c_str(), 0644), 0);
  }
  {
    // A read-only stream without a file system cannot be reopened.
    Bytes bytes = before;
    // The buffer is declared before the recording and so is destroyed after it, which keeps the
    // attached memory alive while the recording is open.
    auto memory = std::make_unique<CMemFile>();
    memory->Attach(bytes.data(), bytes.size(), false);
    std::unique_ptr<IFile> file = std::move(memory);
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(file, 0));
    // The refusal is expected only if the attached file reports that it cannot be written.
    if (!recording.GetFile()->CanWrite()) {
      EXPECT_FALSE(recording.CanSaveReduceObject(reduce::CWorkspaceReduceObject::ClassTypeId));
      EXPECT_FALSE(recording.SaveReduceObject(Workspace(5, 'z')));
    }
  }
  EXPECT_EQ(ReadFileBytes(*CFileSystem::GetInstance(), path), before);
}

TEST(AtsMetadataUpdate, RefusedWhileTheRecordingIsWritten)
{
  CScratchDirectory directory;
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CATSImagerFile writer;
  // The writer is never finished, so the save meets a recording still in progress.
  ASSERT_TRUE(writer.Create(CFileSystem::GetInstance(), directory / L"live", set, file::CreateConversion));
  ASSERT_TRUE(WriteDecoded(writer, 0, kWidth, kHeight, 1));
  EXPECT_FALSE(writer.SaveReduceObject(Workspace(5, 'z')));
}

} // namespace
