#include "core/io/File.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/ParallelChoice.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using qor::CFile;
using qor::CMemFile;
using qor::IFile;

namespace {

// Every test works in a fresh folder of its own, removed afterwards.
class FileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qor-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }

  std::string Native(const std::string& name) const { return m_root + "/" + name; }
  std::wstring Path(const std::string& name) const { return qor::ToWide(Native(name)); }

  void Put(const std::string& name, const std::string& content) const
  {
    std::ofstream(Native(name), std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const
  {
    std::ifstream in(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const
  {
    struct stat status
    {
    };
    return lstat(Native(name).c_str(), &status) == 0;
  }

  std::string m_root;
};

std::string ReadAll(IFile& file)
{
  std::string text(static_cast<size_t>(file.GetSize()), '\0');
  file.Rewind();
  text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
  return text;
}

struct SDispositionCase
{
  uint32_t flags;
  bool exists;
  bool opens;
  const char* content; // after the attempt; null: no file
};

TEST_F(FileTest, DispositionTable)
{
  // Existing files hold "hello"; the first matching bit in the order 1, 2, 8, 4 wins.
  const SDispositionCase cases[] = {
      {0x0, true, true, "hello"},  {0x0, false, false, nullptr}, // none: open existing
      {0x1, true, true, "hello"},  {0x1, false, true, ""},       // OpenAlways
      {0x2, true, true, "hello"},  {0x2, false, false, nullptr}, // OpenExisting
      {0x4, true, false, "hello"}, {0x4, false, true, ""},       // CreateNew
      {0x8, true, true, ""},       {0x8, false, true, ""},       // CreateAlways
      {0x3, true, true, "hello"},  {0x3, false, true, ""},       // 0x1 wins over 0x2
      {0xC, true, true, ""},       {0xC, false, true, ""},       // 0x8 wins over 0x4
      {0x6, true, true, "hello"},  {0x6, false, false, nullptr}, // 0x2 wins over 0x4
      {0xA, true, true, "hello"},  {0xA, false, false, nullptr}, // 0x2 wins over 0x8
      {0x5, true, true, "hello"},  {0x5, false, true, ""},       // 0x1 wins over 0x4
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "case" + std::to_string(index++);
    SCOPED_TRACE(name + " flags " + std::to_string(c.flags) + (c.exists ? " existing" : " missing"));
    if (c.exists)
      Put(name, "hello");
    CFile file;
    EXPECT_EQ(file.Open(Path(name), c.flags | qor::AccessRead), c.opens);
    EXPECT_EQ(file.IsOpen(), c.opens);
    file.Close();
    EXPECT_EQ(Exists(name), c.content != nullptr);
    if (c.content) {
      EXPECT_EQ(Get(name), c.content);
    }
  }
}

TEST_F(FileTest, AccessFlags)
{
  Put("f", "abc");
  char buffer[4] = {};

  CFile reader;
  ASSERT_TRUE(reader.Open(Path("f"), 0x12));
  EXPECT_TRUE(reader.CanRead());
  EXPECT_FALSE(reader.CanWrite());
  EXPECT_EQ(reader.Write("x", 1), 0u);
  EXPECT_FALSE(reader.SetSize(1));
  EXPECT_EQ(reader.Read(buffer, 3), 3u);

  CFile writer;
  ASSERT_TRUE(writer.Open(Path("f"), 0x22));
  EXPECT_FALSE(writer.CanRead());
  EXPECT_TRUE(writer.CanWrite());
  EXPECT_EQ(writer.Read(buffer, 3), 0u);
  EXPECT_EQ(writer.Write("x", 1), 1u);

  // Neither access bit: the file opens but can be neither read nor written.
  CFile neither;
  ASSERT_TRUE(neither.Open(Path("f"), 0x2));
  EXPECT_FALSE(neither.CanRead());
  EXPECT_FALSE(neither.CanWrite());
  EXPECT_EQ(neither.Read(buffer, 3), 0u);
  EXPECT_EQ(neither.GetSize(), 3u);

  // The sharing bits have no meaning here and never make an open fail.
  for (uint32_t share : {0x100u, 0x200u, 0x300u, 0x400u, 0x800u, 0xC00u}) {
    CFile shared;
    EXPECT_TRUE(shared.Open(Path("f"), 0x32 | share)) << share;
  }
}

TEST_F(FileTest, ReadWriteSeekSize)
{
  CFile file;
  ASSERT_TRUE(file.Open(Path("rw"), 0x38));
  EXPECT_EQ(file.Write("0123456789", 10), 10u);
  EXPECT_EQ(file.Tell(), 10);
  EXPECT_EQ(file.GetSize(), 10u);

  EXPECT_EQ(file.Seek(2, IFile::SeekBegin), 2);
  EXPECT_EQ(file.Seek(3, IFile::SeekCurrent), 5);
  EXPECT_EQ(file.Seek(-1, IFile::SeekEnd), 9);
  // Unknown origins return 0 and do not move.
  EXPECT_EQ(file.Seek(4, 4), 0);
  EXPECT_EQ(file.Seek(4, 0), 0);
  EXPECT_EQ(file.Tell(), 9);
  // A move before the beginning is refused and reported; the position stays.
  EXPECT_EQ(file.Seek(-20, IFile::SeekCurrent), -1);
  EXPECT_EQ(file.Tell(), 9);

  // Short file: a read past the end delivers what is there, then nothing.
  char buffer[32] = {};
  file.Seek(6, IFile::SeekBegin);
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);

  // SetSize keeps the position; extension reads as zeros.
  file.Seek(4, IFile::SeekBegin);
  EXPECT_TRUE(file.SetSize(16));
  EXPECT_EQ(file.Tell(), 4);
  EXPECT_EQ(file.GetSize(), 16u);
  EXPECT_EQ(ReadAll(file), std::string("0123456789") + std::string(6, '\0'));
  file.Seek(4, IFile::SeekBegin);
  EXPECT_TRUE(file.SetSize(3));
  EXPECT_EQ(file.Tell(), 4);
  EXPECT_EQ(file.GetSize(), 3u);

  // Writing after a gap past the end fills it with zeros.
  file.Seek(5, IFile::SeekBegin);
  EXPECT_EQ(file.Write("x", 1), 1u);
  EXPECT_EQ(ReadAll(file), std::string("012\0\0x", 6));

  file.Flush();
  EXPECT_TRUE(file.Sync());
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Get("rw"), std::string("012\0\0x", 6));

  // A closed file does nothing and says so.
  EXPECT_EQ(file.Read(buffer, 1), 0u);
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(file.Tell(), -1);
  EXPECT_EQ(file.Seek(0, IFile::SeekBegin), -1);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_FALSE(file.SetSize(0));
  EXPECT_FALSE(file.Sync());
}

TEST_F(FileTest, TypedOperationsOverTheStream)
{
  auto file = CFile::Create(Path("typed"), 0x38);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->WriteValue<uint32_t>(0x11223344));
  EXPECT_TRUE(file->WriteString("text"));
  file->Rewind();
  EXPECT_EQ(file->ReadValue<uint32_t>(), 0x11223344u);
  EXPECT_EQ(file->ReadString(), "text");
  // A skip past the end is a failure.
  EXPECT_FALSE(file->Skip(1));
}

TEST_F(FileTest, AppendMovesToTheEndOnce)
{
  Put("log", "0123456789");
  CFile file;
  ASSERT_TRUE(file.Open(Path("log"), 0x361));
  EXPECT_EQ(file.Tell(), 10);
  EXPECT_EQ(file.Write("ab", 2), 2u);
  // Not O_APPEND: a positioned write lands where it was aimed.
  file.Seek(0, IFile::SeekBegin);
  EXPECT_EQ(file.Write("X", 1), 1u);
  file.Close();
  EXPECT_EQ(Get("log"), "X123456789ab");

  // Open-or-create for appending on a missing file starts at 0.
  CFile fresh;
  ASSERT_TRUE(fresh.Open(Path("new"), 0x361));
  EXPECT_EQ(fresh.Tell(), 0);
}

TEST_F(FileTest, CreatedAttributes)
{
  struct SCase
  {
    uint32_t flags;
    bool writable; // owner write permission of the created file
  };
  const SCase cases[] = {
      {0x28, true},             // no attribute bits: normal
      {0x28 | 0x2000, false},   // read-only
      {0x28 | 0x3000, true},    // AttrNormal overrides the others
      {0x28 | 0x4000, true},    // hidden: no meaning here
      {0x28 | 0x18000, true},   // system, temporary: no meaning here
      {0x28 | 0x202000, false}, // read-only with write-through
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "attr" + std::to_string(index++);
    SCOPED_TRACE(c.flags);
    CFile file;
    ASSERT_TRUE(file.Open(Path(name), c.flags));
    // The creating open may write even into a file created read-only.
    EXPECT_EQ(file.Write("data", 4), 4u);
    file.Close();
    struct stat status
    {
    };
    ASSERT_EQ(stat(Native(name).c_str(), &status), 0);
    EXPECT_EQ((status.st_mode & S_IWUSR) != 0, c.writable);
    EXPECT_EQ(Get(name), "data");
  }
}

TEST_F(FileTest, DeleteOnCloseRemovesTheName)
{
  CFile file;
  ASSERT_TRUE(file.Open(Path("scratch"), 0x100038));
  EXPECT_FALSE(Exists("scratch"));
  EXPECT_EQ(file.Write("keep", 4), 4u);
  EXPECT_EQ(ReadAll(file), "keep");
  // The nameless file can still be opened again through its descriptor.
  ASSERT_TRUE(file.Reopen(0x10));
  EXPECT_EQ(ReadAll(file), "keep");
  file.Close();
  EXPECT_FALSE(Exists("scratch"));
}

TEST_F(FileTest, Reopen)
{
  Put("f", "abcdef");
  CFile file;
  ASSERT_TRUE(file.Open(Path("f"), 0x12));
  file.Seek(3, IFile::SeekBegin);
  ASSERT_TRUE(file.Reopen(0x32));
  EXPECT_TRUE(file.CanRead());
  EXPECT_TRUE(file.CanWrite());
  EXPECT_EQ(file.Tell(), 0); // a new descriptor: callers seek first
  EXPECT_EQ(file.Write("X", 1), 1u);

  // The same file even after its name moved.
  ASSERT_EQ(rename(Native("f").c_str(), Native("g").c_str()), 0);
  ASSERT_TRUE(file.Reopen(0x10));
  EXPECT_FALSE(file.CanWrite());
  EXPECT_EQ(file.Write("Y", 1), 0u);
  EXPECT_EQ(ReadAll(file), "Xbcdef");

  // Reopen with DeleteOnClose removes the name that still names the file.
  ASSERT_TRUE(file.Open(Path("g"), 0x12));
  ASSERT_TRUE(file.Reopen(0x100010));
  EXPECT_FALSE(Exists("g"));
  EXPECT_EQ(ReadAll(file), "Xbcdef");

  file.Close();
  EXPECT_FALSE(file.Reopen(0x10));
}

TEST_F(FileTest, OpenFailuresAndPaths)
{
  CFile file;
  EXPECT_FALSE(file.Open(L"", 0x38));
  EXPECT_TRUE(file.GetFullPath().empty()); // nothing stored for an empty path
  EXPECT_EQ(CFile::Create(Path("missing"), 0x12), nullptr);
  // A failed open keeps the path and the access it asked for.
  EXPECT_FALSE(file.Open(Path("missing"), 0x32));
  EXPECT_EQ(file.GetFullPath(), Path("missing"));
  EXPECT_TRUE(file.CanWrite());

  // Directories are no streams.
  ASSERT_EQ(mkdir(Native("dir").c_str(), 0777), 0);
  EXPECT_FALSE(file.Open(Path("dir"), 0x12));
  EXPECT_FALSE(file.Open(Path("dir"), 0x11));

  // A NUL inside the name is refused rather than cut short.
  std::wstring withNul = Path("dir");
  withNul += L'\0';
  withNul += L"x";
  EXPECT_FALSE(file.Open(withNul, 0x38));

  // Either separator, in any mix; the stored path is absolute with '/'.
  std::wstring backslashed = qor::ToWide(m_root) + L"\\dir\\.\\inner";
  ASSERT_TRUE(file.Open(backslashed, 0x28));
  EXPECT_EQ(file.GetFullPath(), Path("dir/inner"));
  file.Close();
  EXPECT_TRUE(Exists("dir/inner"));

  // Non-ASCII names reach the disk as UTF-8.
  ASSERT_TRUE(file.Open(Path("\xc3\xa9t\xc3\xa9.txt"), 0x28));
  file.Close();
  EXPECT_TRUE(Exists("\xc3\xa9t\xc3\xa9.txt"));
}

TEST_F(FileTest, DescriptorsCloseOnExec)
{
  CFile file;
  ASSERT_TRUE(file.Open(Path("f"), 0x38));
  EXPECT_NE(fcntl(file.GetDescriptor(), F_GETFD) & FD_CLOEXEC, 0);
  ASSERT_TRUE(file.Reopen(0x10));
  EXPECT_NE(fcntl(file.GetDescriptor(), F_GETFD) & FD_CLOEXEC, 0);
}

// A refused write must never look like success: with the file-size limit
// lowered, the system takes part of a write and refuses the rest.
TEST_F(FileTest, RefusedWritesAreReported)
{
  struct rlimit old
  {
  };
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = old;
  limited.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

  CFile file;
  bool opened = file.Open(Path("big"), 0x38);
  const std::string data(200, 'x');
  const uint32_t written = opened ? file.Write(data.data(), 200) : 0;
  const bool whole = opened && file.WriteBytes(data.data(), 10);
  const bool grown = opened && file.SetSize(1000);

  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_TRUE(opened);
  EXPECT_EQ(written, 100u);
  EXPECT_FALSE(whole);
  EXPECT_FALSE(grown);
  EXPECT_EQ(file.GetSize(), 100u);
}

TEST_F(FileTest, LargeTransferInOneCall)
{
  // More than one 512 KiB copy piece and a read loop over one big request.
  std::string data(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(i * 31 + 7);
  CFile file;
  ASSERT_TRUE(file.Open(Path("large"), 0x38));
  ASSERT_EQ(file.Write(data.data(), static_cast<uint32_t>(data.size())), data.size());
  EXPECT_EQ(ReadAll(file), data);
}

// Reads of several slices, copied side by side or in one loop: the same
// bytes, counts and positions, also where a read runs past the end.
TEST_F(FileTest, LargeReadsInSlicesAnswerAsOneLoop)
{
  struct SRunsGuard
  {
    ~SRunsGuard() { qor::SetParallelRuns(qor::EParallelRuns::Measured); }
  } guard;
  constexpr uint32_t kMiB = 1u << 20;
  std::string data(5 * kMiB + 123, '\0');
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(i * 131 + (i >> 16));
  CFile file;
  ASSERT_TRUE(file.Open(Path("slices"), 0x38));
  ASSERT_EQ(file.Write(data.data(), static_cast<uint32_t>(data.size())), data.size());
  struct SCase
  {
    int64_t at;
    uint32_t count;
  };
  const SCase cases[] = {
      {0, static_cast<uint32_t>(data.size())},       // the whole file
      {17, 2 * kMiB},                                // slices off the page grid
      {kMiB - 1, 3 * kMiB + 5},                      // a short last slice
      {3 * kMiB, 4 * kMiB},                          // past the end: what remains
      {static_cast<int64_t>(data.size()), 2 * kMiB}, // at the end: nothing
  };
  for (const auto runs : {qor::EParallelRuns::Never, qor::EParallelRuns::Always}) {
    qor::SetParallelRuns(runs);
    for (const SCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "at " << c.at << " count " << c.count << " pool "
                                      << (runs == qor::EParallelRuns::Always));
      const size_t expected = std::min<size_t>(c.count, data.size() - static_cast<size_t>(c.at));
      std::string read(c.count, '\x5a');
      ASSERT_EQ(file.Seek(c.at, IFile::SeekBegin), c.at);
      EXPECT_EQ(file.Read(read.data(), c.count), expected);
      EXPECT_EQ(file.Tell(), c.at + static_cast<int64_t>(expected));
      EXPECT_TRUE(read.compare(0, expected, data, static_cast<size_t>(c.at), expected) == 0);
      // A read at the offset answers the same and leaves the position.
      std::string at(c.count, '\x5a');
      bool failed = true;
      ASSERT_EQ(file.Seek(5, IFile::SeekBegin), 5);
      EXPECT_EQ(file.ReadAt(c.at, at.data(), c.count, failed), expected);
      EXPECT_FALSE(failed);
      EXPECT_EQ(file.Tell(), 5);
      EXPECT_TRUE(at.compare(0, expected, data, static_cast<size_t>(c.at), expected) == 0);
    }
  }
}

// Reads at offsets are offered by regular files open for reading alone.
TEST_F(FileTest, ReadsAtOffsetsOnlyWhereTheSystemCan)
{
  Put("small", "0123456789");
  CFile file;
  ASSERT_TRUE(file.Open(Path("small"), 0x12));
  ASSERT_TRUE(file.ReadsAtOffsets());
  char bytes[8] = {};
  bool failed = true;
  EXPECT_EQ(file.ReadAt(7, bytes, 8, failed), 3u);
  EXPECT_FALSE(failed);
  EXPECT_EQ(std::string(bytes, 3), "789");
  EXPECT_EQ(file.ReadAt(-1, bytes, 1, failed), 0u);
  EXPECT_TRUE(failed);
  file.Close();
  EXPECT_FALSE(file.ReadsAtOffsets());
  EXPECT_EQ(file.ReadAt(0, bytes, 1, failed), 0u);
  EXPECT_TRUE(failed);

  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(pipe(pipeEnds), 0);
  CFile pipeFile;
  pipeFile.Attach(pipeEnds[0], L"pipe", true, false);
  EXPECT_FALSE(pipeFile.ReadsAtOffsets());
  close(pipeEnds[1]);
  CMemFile memory;
  EXPECT_FALSE(memory.ReadsAtOffsets());
  EXPECT_EQ(memory.ReadAt(0, bytes, 1, failed), 0u);
  EXPECT_TRUE(failed);
}

// Reads, writes, seeks and size changes interleaved at random, small reads
// among them so that the read-ahead window is filled, used, passed and
// dropped: the disk file must answer every call as the memory file does and
// end with the same bytes.
TEST_F(FileTest, ReadAheadWindowAnswersAsAMemoryFile)
{
  constexpr uint32_t kWindow = CFile::ReadAheadSize;
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&random](uint64_t low, uint64_t high) {
      return std::uniform_int_distribution<uint64_t>(low, high)(random);
    };
    CFile file;
    ASSERT_TRUE(file.Open(Path("mixed" + std::to_string(seed)), 0x38));
    CMemFile memory;
    const uint32_t readSizes[] = {1, 2, 4, 8, 37, 1000, kWindow - 1, kWindow, kWindow + 3, 3 * kWindow};

    // A start several windows long.
    std::string start(5 * kWindow + 123, '\0');
    for (char& c : start)
      c = static_cast<char>(pick(0, 255));
    ASSERT_EQ(file.Write(start.data(), static_cast<uint32_t>(start.size())), start.size());
    ASSERT_EQ(memory.Write(start.data(), static_cast<uint32_t>(start.size())), start.size());

    int64_t lastRead = 0;
    for (int step = 0; step < 4000; ++step) {
      SCOPED_TRACE(step);
      const uint64_t size = memory.GetSize();
      switch (pick(0, 9)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const uint32_t count = readSizes[pick(0, std::size(readSizes) - 1)];
        lastRead = static_cast<int64_t>(memory.Tell());
        std::string a(count, 'a');
        std::string b(count, 'b');
        const uint32_t gotA = file.Read(a.data(), count);
        const uint32_t gotB = memory.Read(b.data(), count);
        ASSERT_EQ(gotA, gotB);
        ASSERT_EQ(a.substr(0, gotA), b.substr(0, gotB));
        break;
      }
      case 4: {
        std::string data(pick(1, 64), '\0');
        for (char& c : data)
          c = static_cast<char>(pick(0, 255));
        ASSERT_EQ(file.Write(data.data(), static_cast<uint32_t>(data.size())),
                  memory.Write(data.data(), static_cast<uint32_t>(data.size())));
        break;
      }
      case 5: {
        // Near the position, or at the edges of the window the last read
        // filled (from where that read started to the end of a page).
        const auto here = static_cast<int64_t>(memory.Tell());
        const int64_t pageEnd = (lastRead / kWindow + 1) * kWindow;
        const int64_t edges[] = {lastRead - 1,          lastRead,          pageEnd - 1,          pageEnd, pageEnd + 1,
                                 pageEnd + kWindow - 1, pageEnd + kWindow, pageEnd + kWindow + 1};
        int64_t target = here + static_cast<int64_t>(pick(0, 4 * kWindow)) - 2 * kWindow;
        if (pick(0, 1) == 0)
          target = edges[pick(0, std::size(edges) - 1)];
        target = std::max<int64_t>(0, target);
        ASSERT_EQ(file.Seek(target - here, IFile::SeekCurrent), memory.Seek(target - here, IFile::SeekCurrent));
        break;
      }
      case 6: {
        const auto target = static_cast<int64_t>(pick(0, size + 100));
        ASSERT_EQ(file.Seek(target, IFile::SeekBegin), memory.Seek(target, IFile::SeekBegin));
        break;
      }
      case 7: {
        const auto back = static_cast<int64_t>(pick(0, size));
        ASSERT_EQ(file.Seek(-back, IFile::SeekEnd), memory.Seek(-back, IFile::SeekEnd));
        break;
      }
      case 8: {
        // Size changes stay rare, so that the file keeps some length.
        if (pick(0, 9) == 0) {
          const uint64_t newSize = pick(size / 2, size + 2 * kWindow);
          ASSERT_EQ(file.SetSize(newSize), memory.SetSize(newSize));
        }
        break;
      }
      default:
        ASSERT_EQ(file.GetSize(), memory.GetSize());
        break;
      }
      ASSERT_EQ(file.Tell(), memory.Tell());
    }
    const std::string expected(reinterpret_cast<const char*>(memory.GetData()), memory.GetSize());
    EXPECT_EQ(ReadAll(file), expected);
    file.Close();
    EXPECT_EQ(Get("mixed" + std::to_string(seed)), expected);
  }
}

// What the window must never hide: the stream's own writes and size changes,
// and the system's refusals of a move, with the position where it was.
TEST_F(FileTest, ReadAheadWindowKeepsTheSystemsAnswers)
{
  std::string content(3 * CFile::ReadAheadSize, '\0');
  for (size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + i % 26);
  Put("window", content);
  CFile file;
  ASSERT_TRUE(file.Open(Path("window"), 0x32));
  char buffer[16] = {};

  // A write inside the window is read back.
  ASSERT_EQ(file.Read(buffer, 10), 10u);
  ASSERT_EQ(file.Write("XYZ", 3), 3u);
  EXPECT_EQ(file.Seek(8, IFile::SeekBegin), 8);
  ASSERT_EQ(file.Read(buffer, 7), 7u);
  EXPECT_EQ(std::string(buffer, 7), "ijXYZno");

  // A shrink inside the window ends the file there.
  EXPECT_TRUE(file.SetSize(12));
  EXPECT_EQ(file.Tell(), 15);
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  EXPECT_EQ(file.Seek(10, IFile::SeekBegin), 10);
  EXPECT_EQ(file.Read(buffer, 16), 2u);
  EXPECT_TRUE(file.SetSize(content.size()));
  EXPECT_EQ(file.Seek(12, IFile::SeekBegin), 12);
  ASSERT_EQ(file.Write(content.data() + 12, static_cast<uint32_t>(content.size() - 12)), content.size() - 12);

  // Refused moves while the window is held leave the position.
  file.Seek(0, IFile::SeekBegin);
  ASSERT_EQ(file.Read(buffer, 5), 5u);
  EXPECT_EQ(file.Seek(-1, IFile::SeekBegin), -1);
  EXPECT_EQ(file.Seek(-6, IFile::SeekCurrent), -1);
  EXPECT_EQ(file.Seek(INT64_MAX, IFile::SeekCurrent), -1);
  EXPECT_EQ(file.Seek(-static_cast<int64_t>(content.size()) - 1, IFile::SeekEnd), -1);
  EXPECT_EQ(file.Tell(), 5);
  // The largest offsets: as the system answers them on this file.
  const int probe = open(Native("window").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  const int64_t far = lseek(probe, INT64_MAX, SEEK_SET);
  close(probe);
  EXPECT_EQ(file.Seek(INT64_MAX, IFile::SeekBegin), far);
  EXPECT_EQ(file.Tell(), far < 0 ? 5 : far);

  // The descriptor handed out stands at the stream's position, and what
  // the caller does with it counts.
  file.Seek(20, IFile::SeekBegin);
  ASSERT_EQ(file.Read(buffer, 2), 2u);
  const int descriptor = file.GetDescriptor();
  EXPECT_EQ(lseek(descriptor, 0, SEEK_CUR), 22);
  ASSERT_EQ(read(descriptor, buffer, 3), 3);
  EXPECT_EQ(file.Tell(), 25);
  ASSERT_EQ(file.Read(buffer, 1), 1u);
  EXPECT_EQ(buffer[0], content[25]);
  const int detached = file.Detach();
  EXPECT_EQ(lseek(detached, 0, SEEK_CUR), 26);
  close(detached);

  // A change made through another descriptor shows once the window goes.
  CFile reader;
  ASSERT_TRUE(reader.Open(Path("window"), 0x12));
  ASSERT_EQ(reader.Read(buffer, 4), 4u);
  {
    CFile writer;
    ASSERT_TRUE(writer.Open(Path("window"), 0x32));
    ASSERT_EQ(writer.Write("1234", 4), 4u);
  }
  EXPECT_EQ(reader.Seek(2 * CFile::ReadAheadSize, IFile::SeekBegin), 2 * CFile::ReadAheadSize);
  EXPECT_EQ(reader.Seek(0, IFile::SeekBegin), 0);
  ASSERT_EQ(reader.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "1234");
}

} // namespace
