// The folder's probe file system: one open shared by the probes of a file,
// each stream answering as a file opened for reading would, and everything
// else passed to the folder's own file system.

#include "core/file/folder/FolderProbe.h"

#include "core/base/PathUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/folder/FolderImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// The disk, counting what reaches it.
class CCountingDisk : public CFileSystem
{
public:
  // Notes the path before the base class tries the open, so an attempt that fails is counted as
  // well. The check on the missing candidate depends on this.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    opened.push_back(path);
    return CFileSystem::OpenFile(path, openFlags);
  }
  bool IsDirectory(const std::wstring& path) override
  {
    // Only the number of questions is kept, not the paths. A test can thus tell an answer given by
    // the probe file system from one the disk had to give.
    ++directoryQuestions;
    return CFileSystem::IsDirectory(path);
  }

  std::vector<std::wstring> opened;
  int directoryQuestions = 0;
};

// Gives a test its own directory holding a 9000-byte data.bin, and a disk whose list of opens
// starts empty.
class FolderProbeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(directory.Path().empty());
    // The term i / 251 keeps the pattern from repeating every 256 bytes. Without it bytes 0 and
    // 4096 would both be 0; with it byte 4096 is 16, so a read from the wrong block shows up.
    for (int i = 0; i < 9000; ++i)
      content.push_back(static_cast<uint8_t>(i * 7 + i / 251));
    path = directory / L"data.bin";
    ASSERT_TRUE(WriteBytesToFile(disk, path, content));
    // Drops whatever writing the file recorded, so that a test counts just its own opens.
    disk.opened.clear();
  }

  CCountingDisk disk;
  CScratchDirectory directory;
  std::vector<uint8_t> content;
  std::wstring path;
};

// Two shared streams, interleaved, against files opened afresh: every call
// answers alike, refusals included.
TEST_F(FolderProbeTest, SharedStreamsAnswerAsFilesOpenedForReading)
{
  CFolderProbeFileSystem probes(disk);
  probes.SetCandidate(path);
  std::unique_ptr<IFile> shared[2] = {probes.OpenFile(path, kOpenReadExisting),
                                      probes.OpenFile(path, kOpenReadExisting | ShareRead)};
  // The reference streams come from the global file system and not from `disk`, so they leave the
  // count of opens alone.
  std::unique_ptr<IFile> plain[2] = {CFileSystem::GetInstance()->OpenFile(path, kOpenReadExisting),
                                     CFileSystem::GetInstance()->OpenFile(path, kOpenReadExisting)};
  ASSERT_TRUE(shared[0] && shared[1] && plain[0] && plain[1]);
  // Two streams were handed out, yet the disk saw a single open.
  EXPECT_EQ(disk.opened.size(), 1u);

  const int64_t size = static_cast<int64_t>(content.size());
  struct SMove
  {
    int64_t offset;
    int origin;
  };
  // Besides plain moves the table holds targets before the start, past the end and beyond the
  // range of int64_t. A move by -9500 from the current position, for example, lands before the
  // start from anywhere up to 9499. Relative moves start where the same stream's last step left
  // it, so the order of the rows matters.
  const SMove moves[] = {{10, IFile::SeekBegin},
                         {5000, IFile::SeekCurrent},
                         {-3, IFile::SeekEnd},
                         {100, IFile::SeekEnd},
                         {-1, IFile::SeekBegin},
                         {-size - 500, IFile::SeekCurrent},
                         {std::numeric_limits<int64_t>::max(), IFile::SeekCurrent},
                         {std::numeric_limits<int64_t>::max(), IFile::SeekBegin},
                         {-size - 1, IFile::SeekEnd},
                         {7, 0},
                         {4090, IFile::SeekBegin},
                         {0, IFile::SeekBegin}};
  // After the seek to 4090, reads of 80 bytes or more cross offset 4096. 10000 is more than the
  // 9000 bytes of the file, so that read comes back short wherever it starts.
  const uint32_t reads[] = {1, 80, 892, 4096, 10000};
  int step = 0;
  for (const SMove& move : moves) {
    for (uint32_t count : reads) {
      SCOPED_TRACE(step);
      // Alternates between the pairs. There are five read sizes, an odd number, so the pairing
      // flips from one move to the next: the 1-byte read uses stream 0 for the first move and
      // stream 1 for the second.
      const int which = step++ % 2;
      EXPECT_EQ(shared[which]->Seek(move.offset, move.origin), plain[which]->Seek(move.offset, move.origin));
      EXPECT_EQ(shared[which]->Tell(), plain[which]->Tell());
      // The two buffers are filled differently, so a stream that reports bytes without delivering
      // them cannot pass the comparison.
      std::vector<uint8_t> a(count, 1);
      std::vector<uint8_t> b(count, 2);
      const uint32_t gotA = shared[which]->Read(a.data(), count);
      ASSERT_EQ(gotA, plain[which]->Read(b.data(), count));
      // Past the returned count the buffers still hold their different fill values, so they are
      // cut before comparing.
      a.resize(gotA);
      b.resize(gotA);
      EXPECT_EQ(a, b);
      EXPECT_EQ(shared[which]->Tell(), plain[which]->Tell());
    }
  }
  // A write and a resize are tried too: a shared stream has to give the same result as a stream
  // opened for reading.
  for (int which = 0; which < 2; ++which) {
    EXPECT_EQ(shared[which]->GetSize(), plain[which]->GetSize());
    EXPECT_EQ(shared[which]->Write("x", 1), plain[which]->Write("x", 1));
    EXPECT_EQ(shared[which]->SetSize(3), plain[which]->SetSize(3));
    EXPECT_EQ(shared[which]->CanRead(), plain[which]->CanRead());
    EXPECT_EQ(shared[which]->CanWrite(), plain[which]->CanWrite());
  }
  // A closed stream leaves the other one reading.
  shared[0]->Close();
  plain[0]->Close();
  uint8_t byte = 0;
  // No fixed results are expected after closing; the closed shared stream just has to match the
  // closed plain one.
  EXPECT_EQ(shared[0]->Read(&byte, 1), plain[0]->Read(&byte, 1));
  EXPECT_EQ(shared[0]->Tell(), plain[0]->Tell());
  EXPECT_EQ(shared[0]->Seek(0, IFile::SeekBegin), plain[0]->Seek(0, IFile::SeekBegin));
  EXPECT_EQ(shared[0]->GetSize(), plain[0]->GetSize());
  EXPECT_EQ(shared[1]->Seek(1, IFile::SeekBegin), 1);
  ASSERT_EQ(shared[1]->Read(&byte, 1), 1u);
  EXPECT_EQ(byte, content[1]);
}

TEST_F(FolderProbeTest, OnlyReadOpensOfTheCandidateAreShared)
{
  CFolderProbeFileSystem probes(disk);
  const std::wstring other = directory / L"other.bin";
  ASSERT_TRUE(WriteBytesToFile(disk, other, {1, 2, 3}));
  disk.opened.clear();

  probes.SetCandidate(path);
  EXPECT_NE(probes.OpenFile(path, kOpenReadExisting), nullptr);
  // A second set of flags is served from the same open, so the count below stays at 1.
  EXPECT_NE(probes.OpenFile(path, 0x212), nullptr);
  EXPECT_EQ(disk.opened.size(), 1u);
  // Other files, and opens that may write or create, reach the disk.
  EXPECT_NE(probes.OpenFile(other, kOpenReadExisting), nullptr);
  EXPECT_NE(probes.OpenFile(path, kOpenReadWriteExisting), nullptr);
  // One shared open, one of the other file and one for reading and writing make 3.
  EXPECT_EQ(disk.opened.size(), 3u);
  // The candidate is no directory; other paths are asked.
  EXPECT_FALSE(probes.IsDirectory(path));
  // The answer came without asking the disk.
  EXPECT_EQ(disk.directoryQuestions, 0);
  EXPECT_TRUE(probes.IsDirectory(directory.Path()));
  EXPECT_EQ(disk.directoryQuestions, 1);

  // The next candidate has an open of its own; a missing file stays missing.
  probes.SetCandidate(other);
  EXPECT_NE(probes.OpenFile(other, kOpenReadExisting), nullptr);
  EXPECT_EQ(disk.opened.size(), 4u);
  const std::wstring missing = directory / L"missing.bin";
  probes.SetCandidate(missing);
  EXPECT_EQ(probes.OpenFile(missing, kOpenReadExisting), nullptr);
  // The failed open is remembered: two requests for the missing file add one attempt, giving 5 and
  // not 6.
  EXPECT_EQ(probes.OpenFile(missing, kOpenReadExisting), nullptr);
  EXPECT_EQ(disk.opened.size(), 5u);
}

// A relative path is opened below the current directory read once.
TEST_F(FolderProbeTest, RelativePathsResolveOnce)
{
  // Kept so that the last line can put the directory back for the tests that follow.
  const std::wstring previous = disk.GetCurrentDirectory();
  ASSERT_TRUE(disk.SetCurrentDirectory(directory.Path()));
  {
    CFolderProbeFileSystem probes(disk);
    probes.SetCandidate(L"data.bin");
    std::unique_ptr<IFile> file = probes.OpenFile(L"data.bin", kOpenReadExisting);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(disk.opened.size(), 1u);
    // The probe was asked for the bare name, but the disk receives the path with the current
    // directory in front.
    EXPECT_EQ(disk.opened[0], AppendPathSeparator(disk.GetCurrentDirectory(), L'/') + L"data.bin");
    uint8_t bytes[3] = {};
    ASSERT_EQ(file->Read(bytes, 3), 3u);
    EXPECT_EQ(bytes[2], content[2]);

    // The folder reader lists a relative folder with relative names.
    ASSERT_TRUE(disk.CreateDirectory(L"frames", false));
    ASSERT_TRUE(WriteBytesToFile(disk, L"frames/b.bin", {1}));
    std::unique_ptr<IFile> picture = CFileSystem::GetInstance()->OpenFile(L"frames/a.zpf", kOpenCreateWrite);
    ASSERT_NE(picture, nullptr);
    std::vector<uint8_t> zpf(892 + 2 * 2 * 4, 0);
    const char text[] = "Zylo Public Image Format";
    // sizeof counts the terminating NUL, hence the minus one.
    std::copy(text, text + sizeof(text) - 1, zpf.begin());
    zpf[40] = 2;
    zpf[42] = 2;
    zpf[44] = 2;
    zpf[46] = 2;
    ASSERT_TRUE(picture->WriteBytes(zpf.data(), static_cast<uint32_t>(zpf.size())));
    // Releases the writing stream before the folder reader looks at the file.
    picture.reset();
    CFolderImagerFile folder;
    ASSERT_TRUE(folder.Open(CFileSystem::GetInstance(), L"frames", 0));
    // b.bin, a single byte, is not listed. The name keeps the relative folder it was asked with.
    EXPECT_EQ(folder.GetFiles(), std::vector<std::wstring>{L"frames/a.zpf"});
  }
  ASSERT_TRUE(disk.SetCurrentDirectory(previous));
}

// Other file systems see every call themselves.
TEST(FolderProbe, OtherFileSystemsAreNotShared)
{
  CMemoryFileSystem memory;
  ASSERT_TRUE(WriteBytesToFile(memory, L"/a.bin", {1, 2, 3}));
  CFolderProbeFileSystem probes(memory);
  probes.SetCandidate(L"/a.bin");
  std::unique_ptr<IFile> first = probes.OpenFile(L"/a.bin", kOpenReadExisting);
  std::unique_ptr<IFile> second = probes.OpenFile(L"/a.bin", kOpenReadExisting);
  ASSERT_TRUE(first && second);
  // The stream is the memory file system's own type, which shows that nothing was put between it
  // and the caller.
  EXPECT_NE(dynamic_cast<CMemoryFileStream*>(first.get()), nullptr);
  EXPECT_FALSE(probes.IsDirectory(L"/a.bin"));
  EXPECT_TRUE(probes.IsFile(L"/a.bin"));
}

} // namespace
