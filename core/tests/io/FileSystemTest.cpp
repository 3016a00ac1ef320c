/*
 * Exercises the disk file system on a real folder, together with the atomic writer, the copy
 * functions that choose between fast paths and plain streams, the prefix registry and the flat
 * accessors. The fixture gives each of its tests a private folder with a "tmp" subfolder for
 * temporaries, and afterwards restores TMPDIR and the current directory, which are process-wide.
 * Small derived file systems record which operation or open flags a copy used, while their
 * transfers still move real data, so both the route and the result can be checked.
 */
#include "core/io/FileSystem.h"

#include "core/base/StringUtils.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using qor::CFileSystem;
using qor::IFile;
using qor::IFileSystem;
using qor::SDirectoryEntry;
using qor::SDirectoryListing;

namespace {

// Every test works in a fresh folder of its own, removed afterwards. The
// temporary directory of the file system (TMPDIR) and the current directory
// are pointed into it for the test's duration.
class FileSystemTest : public ::testing::Test
{
protected:
  // The root folder is named before TMPDIR changes, because temp_directory_path reads that
  // variable. The "tmp" made here shows up whenever a test lists the root, and the expected counts
  // include it.
  void SetUp() override
  {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qor-fs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    // Copied into a string, since the pointer from getenv may stop being valid once setenv changes
    // the variable.
    if (const char* old = std::getenv("TMPDIR"))
      m_oldTmp = old;
    ASSERT_EQ(mkdir(Native("tmp").c_str(), 0700), 0);
    setenv("TMPDIR", Native("tmp").c_str(), 1);
    // Given no buffer, getcwd allocates one, which has to be released with free.
    char* cwd = getcwd(nullptr, 0);
    m_oldCwd = cwd;
    std::free(cwd);
  }
  void TearDown() override
  {
    // An empty optional means the variable was not set at all. That differs from set to an empty
    // text, so it is removed again.
    if (m_oldTmp)
      setenv("TMPDIR", m_oldTmp->c_str(), 1);
    else
      unsetenv("TMPDIR");
    // A test may have moved into the folder. The process leaves it before it is deleted.
    EXPECT_EQ(chdir(m_oldCwd.c_str()), 0);
    // Read-only directories made by a test must not stop the clean-up.
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(m_root);
  }

  // Narrow spelling for the system calls that prepare and inspect; Path gives the wide one that
  // the file system takes.
  std::string Native(const std::string& name) const { return m_root + "/" + name; }
  std::wstring Path(const std::string& name) const { return qor::ToWide(Native(name)); }
  std::wstring Root() const { return qor::ToWide(m_root); }

  // Creates the file or empties an existing one, whose mode and owner then stay. The stream closes
  // at the end of the statement, so the content is there when Put returns.
  void Put(const std::string& name, const std::string& content) const
  {
    std::ofstream(Native(name), std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const
  {
    std::ifstream in(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // lstat looks at the name itself, so a dangling link counts as existing and a removed link is
  // not confused with its target.
  bool Exists(const std::string& name) const
  {
    struct stat status
    {
    };
    return lstat(Native(name).c_str(), &status) == 0;
  }
  // A failed ASSERT leaves this helper and not the calling test, which goes on with the failure
  // recorded.
  void MakeDir(const std::string& name) const { ASSERT_EQ(mkdir(Native(name).c_str(), 0777), 0) << name; }
  // Includes hidden names, which is how leftover temporaries beginning with a dot are noticed. The
  // order is unspecified, so tests that compare several names sort them first.
  std::vector<std::string> NamesIn(const std::string& name) const
  {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(Native(name)))
      names.push_back(item.path().filename().string());
    return names;
  }

  CFileSystem m_fs; // a fresh instance behaves as the shared one
  std::string m_root;
  std::optional<std::string> m_oldTmp;
  std::string m_oldCwd;
};

// Keeps the order of the listing, so comparing the names checks the sorting as well.
std::vector<std::wstring> Names(const SDirectoryListing& listing)
{
  std::vector<std::wstring> names;
  for (const auto& entry : listing.entries)
    names.push_back(entry.name);
  return names;
}

// ---------------------------------------------------------------------------
// Entries

TEST_F(FileSystemTest, InfoOfMissingPath)
{
  const SDirectoryEntry entry = m_fs.GetInfo(Path("missing"));
  EXPECT_EQ(entry.kind, SDirectoryEntry::KindNone);
  // The bit for "nothing there" lies apart from the low bits for directory and file, so both of
  // those tests answer false for a missing path.
  EXPECT_EQ(static_cast<uint32_t>(entry.kind), 0x80000000u);
  EXPECT_TRUE(entry.name.empty());
  EXPECT_TRUE(entry.path.empty());
  EXPECT_EQ(entry.size, 0u);
  EXPECT_FALSE(m_fs.IsFile(Path("missing")));
  EXPECT_FALSE(m_fs.FileExists(Path("missing")));
  EXPECT_FALSE(m_fs.IsDirectory(Path("missing")));
  EXPECT_EQ(m_fs.GetInfo(L"").kind, SDirectoryEntry::KindNone);
}

TEST_F(FileSystemTest, InfoKindsSizesAndTimes)
{
  Put("file.dat", "12345");
  MakeDir("data");
  Put("ro.dat", "x");
  chmod(Native("ro.dat").c_str(), 0444);
  MakeDir("rodir");
  chmod(Native("rodir").c_str(), 0555);

  // 2021-03-04 05:06:07.123456 UTC (the 100-ns digit is dropped).
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1614834367, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, Native("file.dat").c_str(), times, 0), 0);

  const SDirectoryEntry file = m_fs.GetInfo(Path("file.dat"));
  EXPECT_EQ(file.kind, 2);
  EXPECT_EQ(file.name, L"file.dat");
  EXPECT_EQ(file.path, Path("file.dat"));
  EXPECT_EQ(file.size, 5u);
  EXPECT_EQ(file.modified.GetYear(), 2021);
  EXPECT_EQ(file.modified.GetMonth(), 3);
  EXPECT_EQ(file.modified.GetDay(), 4);
  EXPECT_EQ(file.modified.GetHour(), 5);
  EXPECT_EQ(file.modified.GetMinute(), 6);
  EXPECT_EQ(file.modified.GetSecond(), 7);
  EXPECT_EQ(file.modified.GetMillisecond(), 123);
  // Of 123456789 ns, 123 ms and 456 microseconds are kept and the last 789 ns are dropped.
  EXPECT_EQ(file.modified.GetMicrosecond(), 456);
  EXPECT_EQ(file.modified.GetTimeZone(), qor::CDateTime::Utc);
  EXPECT_TRUE(file.properties.GetEntries().empty());

  // The kind is made of bits: 1 directory, 2 file, 4 read-only. A read-only file is 2 + 4 = 6 and
  // a read-only directory 1 + 4 = 5.
  EXPECT_EQ(m_fs.GetInfo(Path("ro.dat")).kind, 6);
  EXPECT_EQ(m_fs.GetInfo(Path("rodir")).kind, 5);

  // A trailing separator finds the directory itself.
  for (const char* spelling : {"data", "data/", "data\\"}) {
    const SDirectoryEntry dir = m_fs.GetInfo(Path(spelling));
    EXPECT_EQ(dir.kind, 1) << spelling;
    EXPECT_EQ(dir.name, L"data") << spelling;
    EXPECT_EQ(dir.path, Path("data")) << spelling;
    EXPECT_EQ(dir.size, 0u);
  }

  // IsDirectory exactly for kinds with bit 1, IsFile and FileExists for bit 2.
  struct SCase
  {
    const char* name;
    bool file;
    bool directory;
  };
  for (const SCase& c : {SCase{"file.dat", true, false}, SCase{"ro.dat", true, false}, SCase{"data", false, true},
                         SCase{"rodir", false, true}}) {
    EXPECT_EQ(m_fs.IsFile(Path(c.name)), c.file) << c.name;
    EXPECT_EQ(m_fs.FileExists(Path(c.name)), c.file) << c.name;
    EXPECT_EQ(m_fs.IsDirectory(Path(c.name)), c.directory) << c.name;
  }

  // Links are described by what they point to.
  ASSERT_EQ(symlink("file.dat", Native("link").c_str()), 0);
  // Size comes from the target and the name from the link.
  EXPECT_EQ(m_fs.GetInfo(Path("link")).size, 5u);
  EXPECT_EQ(m_fs.GetInfo(Path("link")).name, L"link");
}

TEST_F(FileSystemTest, DeleteFile)
{
  Put("ro", "x");
  chmod(Native("ro").c_str(), 0444);
  // A read-only mode does not stop the deletion, whereas a directory is refused below even though
  // it is empty.
  EXPECT_TRUE(m_fs.DeleteFile(Path("ro")));
  EXPECT_FALSE(Exists("ro"));
  EXPECT_FALSE(m_fs.DeleteFile(Path("ro")));
  MakeDir("dir");
  EXPECT_FALSE(m_fs.DeleteFile(Path("dir")));
  EXPECT_TRUE(Exists("dir"));

  // Deleting a link removes the link only and leaves its target as it was.
  Put("target", "t");
  // A read-only target shows whether deleting the link touches it. Clearing the attribute through
  // the link would change 0444 on the file behind it.
  chmod(Native("target").c_str(), 0444);
  ASSERT_EQ(symlink("target", Native("link").c_str()), 0);
  EXPECT_TRUE(m_fs.DeleteFile(Path("link")));
  EXPECT_FALSE(Exists("link"));
  struct stat status
  {
  };
  ASSERT_EQ(stat(Native("target").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0444u);
}

TEST_F(FileSystemTest, ClearReadOnlyAttribute)
{
  Put("ro", "x");
  chmod(Native("ro").c_str(), 0444);
  EXPECT_TRUE(qor::ClearReadOnlyAttribute(Path("ro")));
  // The read-only bit is gone, taking the kind from 6 to 2.
  EXPECT_EQ(m_fs.GetInfo(Path("ro")).kind, 2);
  EXPECT_FALSE(qor::ClearReadOnlyAttribute(Path("missing")));
}

// ---------------------------------------------------------------------------
// Directories

TEST_F(FileSystemTest, CreateDirectory)
{
  // Without the recursive flag just the last part is made, so an existing directory or a missing
  // parent is a failure.
  EXPECT_TRUE(m_fs.CreateDirectory(Path("a"), false));
  EXPECT_FALSE(m_fs.CreateDirectory(Path("a"), false));   // exists
  EXPECT_TRUE(m_fs.CreateDirectory(Path("a"), true));     // exists entirely: fine
  EXPECT_FALSE(m_fs.CreateDirectory(Path("x/y"), false)); // parent missing
  EXPECT_FALSE(Exists("x"));

  // Both separators and a trailing one are understood. The refused call above left no "x", so this
  // one has to make all three levels.
  EXPECT_TRUE(m_fs.CreateDirectory(Path("x/y\\z/"), true));
  EXPECT_TRUE(m_fs.IsDirectory(Path("x/y/z")));

  // A file where a directory is needed makes the recursive form fail.
  Put("a/file", "f");
  EXPECT_FALSE(m_fs.CreateDirectory(Path("a/file"), true));
  EXPECT_FALSE(m_fs.CreateDirectory(Path("a/file/sub"), true));
  EXPECT_FALSE(m_fs.IsDirectory(Path("a/file/sub")));

  // Relative paths start at the current directory; ".." is passed on.
  ASSERT_EQ(chdir(m_root.c_str()), 0);
  // The ".." is resolved by the system and not by editing the text, so rel/one has to be created
  // on the way to rel/two.
  EXPECT_TRUE(m_fs.CreateDirectory(L"rel/one/../two", true));
  EXPECT_TRUE(m_fs.IsDirectory(Path("rel/one")));
  EXPECT_TRUE(m_fs.IsDirectory(Path("rel/two")));
  EXPECT_FALSE(m_fs.CreateDirectory(L"", true));
}

TEST_F(FileSystemTest, RemoveDirectory)
{
  // A missing directory is a failure for the plain form, but the recursive form counts it as done.
  EXPECT_FALSE(m_fs.RemoveDirectory(Path("missing"), false));
  EXPECT_TRUE(m_fs.RemoveDirectory(Path("missing"), true));

  MakeDir("full");
  Put("full/f", "x");
  EXPECT_FALSE(m_fs.RemoveDirectory(Path("full"), false));
  EXPECT_TRUE(Exists("full/f"));
  MakeDir("empty");
  EXPECT_TRUE(m_fs.RemoveDirectory(Path("empty"), false));
  EXPECT_FALSE(Exists("empty"));

  // A tree with read-only files, nested directories and hidden names.
  MakeDir("tree");
  MakeDir("tree/sub");
  MakeDir("tree/sub/deeper");
  Put("tree/.hidden", "h");
  Put("tree/sub/ro", "r");
  chmod(Native("tree/sub/ro").c_str(), 0444);
  Put("tree/sub/deeper/f", "f");
  EXPECT_TRUE(m_fs.RemoveDirectory(Path("tree/"), true));
  EXPECT_FALSE(Exists("tree"));

  // A file is not a directory.
  Put("plain", "p");
  EXPECT_FALSE(m_fs.RemoveDirectory(Path("plain"), true));
  EXPECT_TRUE(Exists("plain"));
}

TEST_F(FileSystemTest, RecursiveRemovalNeverFollowsLinks)
{
  MakeDir("outside");
  Put("outside/precious", "keep");
  MakeDir("outside/inner");
  Put("outside/inner/also", "keep");

  MakeDir("tree");
  MakeDir("tree/sub");
  Put("tree/sub/f", "x");
  // Three links that a removal could stumble over: one to a directory outside, one to a file
  // outside and one to nothing.
  ASSERT_EQ(symlink(Native("outside").c_str(), Native("tree/dirlink").c_str()), 0);
  ASSERT_EQ(symlink(Native("outside/precious").c_str(), Native("tree/sub/filelink").c_str()), 0);
  ASSERT_EQ(symlink(Native("nowhere").c_str(), Native("tree/dangling").c_str()), 0);

  EXPECT_TRUE(m_fs.RemoveDirectory(Path("tree"), true));
  EXPECT_FALSE(Exists("tree"));
  EXPECT_EQ(Get("outside/precious"), "keep");
  EXPECT_EQ(Get("outside/inner/also"), "keep");

  // A link given as the path (with or without a trailing separator) goes,
  // its target stays.
  ASSERT_EQ(symlink(Native("outside").c_str(), Native("toplink").c_str()), 0);
  EXPECT_TRUE(m_fs.RemoveDirectory(Path("toplink/"), true));
  EXPECT_FALSE(Exists("toplink"));
  EXPECT_EQ(Get("outside/precious"), "keep");
  EXPECT_EQ(Get("outside/inner/also"), "keep");
}

// Setting the current directory changes it for the whole process. A refused change must leave the
// earlier one in force.
TEST_F(FileSystemTest, CurrentDirectoryAndFullPath)
{
  MakeDir("cwd");
  EXPECT_TRUE(m_fs.SetCurrentDirectory(Path("cwd")));
  EXPECT_EQ(m_fs.GetCurrentDirectory(), Path("cwd"));
  EXPECT_FALSE(m_fs.SetCurrentDirectory(Path("missing")));
  EXPECT_EQ(m_fs.GetCurrentDirectory(), Path("cwd"));

  struct SCase
  {
    std::wstring path;
    std::wstring full;
  };
  const std::wstring cwd = Path("cwd");
  // Paths are resolved as text, without looking at the disk: neither "a" nor "/abs" has to exist.
  // A trailing separator is kept, but a last "." or ".." takes it away. Names such as "..q" and
  // "..." are ordinary, and ".." at the root stays at the root.
  const SCase cases[] = {
      {L"a.txt", cwd + L"/a.txt"},
      {L"./a/../b.txt", cwd + L"/b.txt"},
      {L"sub\\x\\", cwd + L"/sub/x/"},
      {L"..", Root()},
      {L"/abs//p/./q/..", L"/abs/p"},
      // Already normal, or one step from it.
      {L"/abs/p", L"/abs/p"},
      {L"/abs/p/", L"/abs/p/"},
      {L"/abs/.p/..q/...", L"/abs/.p/..q/..."},
      {L"/abs/p/.", L"/abs/p"},
      {L"/abs/p/..", L"/abs"},
      {L"/abs/p//", L"/abs/p/"},
      {L"//abs", L"/abs"},
      {L"/abs\\p", L"/abs/p"},
      {L"/../..", L"/"},
      {L"/", L"/"},
      {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_fs.GetFullPath(c.path), c.full) << qor::ToNarrow(c.path);

  // 2047 units fit, 2048 do not.
  EXPECT_EQ(m_fs.GetFullPath(L"/" + std::wstring(2046, L'a')).size(), 2047u);
  EXPECT_EQ(m_fs.GetFullPath(L"/" + std::wstring(2047, L'a')), L"");
}

// ---------------------------------------------------------------------------
// Listings

TEST_F(FileSystemTest, EnumerateFiltersAndOrders)
{
  MakeDir("d");
  // These names pin the sort order. '_' is 0x5F, after 'Z' at 0x5A but before 'a' at 0x61, so
  // folding to lower case would move _u.seq to the front.
  for (const char* name : {"b.seq", "A.SFMOV", "c.txt", "_u.seq", "a", "A", "x.SEQ.bak"})
    Put(std::string("d/") + name, "1");
  MakeDir("d/dir.seq");
  MakeDir("d/plain");

  const SDirectoryListing all = m_fs.Enumerate(Path("d"), L"");
  EXPECT_EQ(all.fileSystem, &m_fs);
  EXPECT_EQ(all.directory, Path("d"));
  // Upper-case folding puts '_' after the letters; equal folded names by exact units.
  EXPECT_EQ(Names(all), (std::vector<std::wstring>{L"A", L"a", L"A.SFMOV", L"b.seq", L"c.txt", L"dir.seq", L"plain",
                                                   L"x.SEQ.bak", L"_u.seq"}));

  // The bar separates alternatives, and a pattern has to cover the whole name: x.SEQ.bak contains
  // the extension and still does not match.
  const SDirectoryListing seq = m_fs.Enumerate(Path("d"), L"*.seq|*.sfmov");
  // Directories are matched like files; extensions compare without case.
  EXPECT_EQ(Names(seq), (std::vector<std::wstring>{L"A.SFMOV", L"b.seq", L"dir.seq", L"_u.seq"}));
  for (const auto& entry : seq.entries)
    EXPECT_EQ(entry.path, Path("d/") + entry.name);
  EXPECT_EQ(seq.entries[2].kind, 1);
  EXPECT_EQ(seq.entries[1].kind, 2);
  EXPECT_EQ(seq.entries[1].size, 1u);

  // The directory is kept as given when the entry paths are built.
  const SDirectoryListing slashed = m_fs.Enumerate(Path("d\\"), L"b.*");
  // The directory text ends in a separator already, so no second one is put before the name.
  ASSERT_EQ(slashed.entries.size(), 1u);
  EXPECT_EQ(slashed.entries[0].path, Path("d\\b.seq"));

  // Empty directory argument: the current directory, stored in the listing.
  ASSERT_EQ(chdir(Native("d").c_str()), 0);
  const SDirectoryListing current = m_fs.Enumerate(L"", L"*.txt");
  EXPECT_EQ(current.directory, Path("d"));
  EXPECT_EQ(Names(current), (std::vector<std::wstring>{L"c.txt"}));
  EXPECT_EQ(current.entries[0].path, Path("d/c.txt"));

  // A missing directory, and below it a file given as one, lead to an empty listing and not to an
  // error. The directory asked for is still filled in.
  const SDirectoryListing missing = m_fs.Enumerate(Path("missing"), L"");
  EXPECT_EQ(missing.directory, Path("missing"));
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_TRUE(m_fs.Enumerate(Path("d/c.txt"), L"").entries.empty());

  // A dangling link is listed by itself instead of vanishing.
  ASSERT_EQ(symlink("nowhere", Native("d/zz-dangling").c_str()), 0);
  const SDirectoryListing links = m_fs.Enumerate(Path("d"), L"zz*");
  ASSERT_EQ(links.entries.size(), 1u);
  // The mask keeps the directory and file bits, leaving the read-only bit open. A link to nothing
  // counts as a file.
  EXPECT_EQ(links.entries[0].kind & 3, 2);
}

TEST_F(FileSystemTest, EnumeratePattern)
{
  MakeDir("p");
  for (const char* name : {"one.seq", "TWO.SEQ", "three.txt", "noext"})
    Put(std::string("p/") + name, "1");

  // The text is split at its last separator into directory "p" and pattern "*.seq".
  const SDirectoryListing seq = m_fs.EnumeratePattern(Path("p/*.seq"));
  EXPECT_EQ(seq.directory, Path("p"));
  EXPECT_EQ(Names(seq), (std::vector<std::wstring>{L"one.seq", L"TWO.SEQ"}));
  EXPECT_EQ(seq.entries[0].path, Path("p/one.seq"));

  // "*.*" follows the Windows custom of matching names without a dot too, so "noext" is the
  // fourth.
  EXPECT_EQ(m_fs.EnumeratePattern(Path("p\\*.*")).entries.size(), 4u); // every name
  EXPECT_EQ(Names(m_fs.EnumeratePattern(Path("p/t??.seq"))), (std::vector<std::wstring>{L"TWO.SEQ"}));
  EXPECT_TRUE(m_fs.EnumeratePattern(Path("missing/*")).entries.empty());

  ASSERT_EQ(chdir(Native("p").c_str()), 0);
  const SDirectoryListing here = m_fs.EnumeratePattern(L"*.txt");
  // Without a directory part the field stays empty and the entry paths are bare names. Enumerate
  // differs: given an empty directory it stores the current one.
  EXPECT_EQ(here.directory, L"");
  EXPECT_EQ(Names(here), (std::vector<std::wstring>{L"three.txt"}));
  EXPECT_EQ(here.entries[0].path, L"three.txt");
}

// ---------------------------------------------------------------------------
// Temporary files and directories

TEST_F(FileSystemTest, TempFileNames)
{
  // The name comes with an empty file already made under it, so a second call cannot hand out the
  // same one.
  const std::wstring first = m_fs.CreateTempFileName();
  const std::wstring second = m_fs.CreateTempFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::wstring& name : {first, second}) {
    EXPECT_TRUE(name.starts_with(Path("tmp/tim"))) << qor::ToNarrow(name);
    EXPECT_TRUE(name.ends_with(L".tmp"));
    struct stat status
    {
    };
    ASSERT_EQ(stat(qor::ToNarrow(name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u); // nobody else may touch it
  }
}

TEST_F(FileSystemTest, TempFileHasNoName)
{
  std::unique_ptr<IFile> file = m_fs.CreateTempFile();
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->CanRead());
  EXPECT_TRUE(file->CanWrite());
  // The folder stays empty while the stream is open, so there is no name to clean up, even if the
  // process ends early.
  EXPECT_TRUE(NamesIn("tmp").empty());
  EXPECT_TRUE(file->WriteText("scratch"));
  file->Rewind();
  char buffer[8] = {};
  // Seven characters into eight zeroed bytes leave the terminator that the text comparison needs.
  EXPECT_EQ(file->Read(buffer, 7), 7u);
  EXPECT_STREQ(buffer, "scratch");
  file->Close();
  EXPECT_TRUE(NamesIn("tmp").empty());
}

TEST_F(FileSystemTest, TempDirectory)
{
  const std::wstring directory = m_fs.CreateTempDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_TRUE(directory.starts_with(Path("tmp/tim")));
  EXPECT_TRUE(m_fs.IsDirectory(directory));
  struct stat status
  {
  };
  ASSERT_EQ(stat(qor::ToNarrow(directory).c_str(), &status), 0);
  // Like the temporary files, the folder is open to its owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_NE(m_fs.CreateTempDirectory(), directory);
}

TEST_F(FileSystemTest, TempFailuresAreReported)
{
  // m_fs was built before this change, so the folder has to be looked up when a temporary is made.
  // A missing one is neither created nor replaced by another.
  setenv("TMPDIR", Native("missing").c_str(), 1);
  EXPECT_EQ(m_fs.CreateTempDirectory(), L"");
  EXPECT_EQ(m_fs.CreateTempFileName(), L"");
  EXPECT_EQ(m_fs.CreateTempFile(), nullptr);
  EXPECT_FALSE(Exists("missing"));
}

// ---------------------------------------------------------------------------
// Renaming and same-file tests

TEST_F(FileSystemTest, Rename)
{
  Put("src", "source");
  Put("dst", "target");

  // Without replace an existing target makes it fail and changes neither file.
  EXPECT_FALSE(m_fs.RenameFile(Path("src"), Path("dst")));
  EXPECT_FALSE(m_fs.RenameFile(Path("src"), Path("dst"), false));
  EXPECT_EQ(Get("src"), "source");
  EXPECT_EQ(Get("dst"), "target");

  EXPECT_TRUE(m_fs.RenameFile(Path("src"), Path("moved")));
  EXPECT_FALSE(Exists("src"));
  EXPECT_EQ(Get("moved"), "source");
  EXPECT_FALSE(m_fs.RenameFile(Path("src"), Path("other")));

  // With replace the target is replaced in one step.
  EXPECT_TRUE(m_fs.RenameFile(Path("moved"), Path("dst"), true));
  EXPECT_FALSE(Exists("moved"));
  EXPECT_EQ(Get("dst"), "source");

  // Directories move too, and '\' separates.
  MakeDir("dir");
  Put("dir/f", "f");
  EXPECT_TRUE(m_fs.RenameFile(Path("dir"), qor::ToWide(m_root) + L"\\renamed"));
  EXPECT_EQ(Get("renamed/f"), "f");
  MakeDir("busy");
  // rename() by itself would replace an empty directory, so the refusal has to come from an extra
  // check or a stricter call.
  EXPECT_FALSE(m_fs.RenameFile(Path("renamed"), Path("busy")));
  EXPECT_TRUE(Exists("renamed/f"));
}

TEST_F(FileSystemTest, SameFileByInode)
{
  Put("a", "1");
  Put("b", "1");
  // A hard link gives one inode a second name, so "a" and "hard" are the same file. "b" has equal
  // content but an inode of its own.
  ASSERT_EQ(link(Native("a").c_str(), Native("hard").c_str()), 0);
  ASSERT_EQ(chdir(m_root.c_str()), 0);
  EXPECT_TRUE(CFileSystem::IsSameFile(L"a", L"./a"));
  EXPECT_TRUE(CFileSystem::IsSameFile(Path("a"), L"hard"));
  EXPECT_FALSE(CFileSystem::IsSameFile(L"a", L"b"));
  EXPECT_FALSE(CFileSystem::IsSameFile(L"a", L"missing"));
  Put("Case", "1");
  EXPECT_FALSE(CFileSystem::IsSameFile(L"Case", L"case"));
}

// ---------------------------------------------------------------------------
// Atomic replacement

TEST_F(FileSystemTest, ReplaceFileAtomically)
{
  Put("settings", "old");
  // A mode that differs from what a new file usually gets, so that its surviving the replacement
  // can be seen.
  chmod(Native("settings").c_str(), 0640);
  EXPECT_TRUE(qor::ReplaceFileAtomically(Path("settings"), [](IFile& file) { return file.WriteText("new"); }));
  EXPECT_EQ(Get("settings"), "new");
  struct stat status
  {
  };
  ASSERT_EQ(stat(Native("settings").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  // A writer that fails leaves the old file and no temporary file.
  EXPECT_FALSE(qor::ReplaceFileAtomically(Path("settings"), [](IFile& file) {
    file.WriteText("half");
    return false;
  }));
  EXPECT_EQ(Get("settings"), "new");
  std::vector<std::string> names = NamesIn("");
  std::sort(names.begin(), names.end());
  // "tmp" belongs to the fixture, so apart from it the folder holds just the file itself.
  EXPECT_EQ(names, (std::vector<std::string>{"settings", "tmp"}));

  // A new file is created; a missing folder fails cleanly.
  EXPECT_TRUE(qor::ReplaceFileAtomically(Path("fresh"), [](IFile& file) { return file.WriteText("x"); }));
  EXPECT_EQ(Get("fresh"), "x");
  // The writer would succeed, so the failure comes from the place: first a folder that does not
  // exist, then a target that is a directory.
  EXPECT_FALSE(qor::ReplaceFileAtomically(Path("missing/f"), [](IFile&) { return true; }));
  EXPECT_FALSE(qor::ReplaceFileAtomically(Path("tmp"), [](IFile&) { return true; })); // a directory
  // TMPDIR stays empty because the temporary file is made beside the target, where a rename can
  // put it in place within one file system.
  EXPECT_TRUE(NamesIn("tmp").empty());

  // Through a link the linked file is replaced and the link stays a link.
  MakeDir("real");
  Put("real/conf", "old");
  // The link text is relative and counts from the folder holding the link, so it leads to
  // real/conf.
  ASSERT_EQ(symlink("real/conf", Native("conf").c_str()), 0);
  EXPECT_TRUE(qor::ReplaceFileAtomically(Path("conf"), [](IFile& file) { return file.WriteText("linked"); }));
  EXPECT_EQ(Get("real/conf"), "linked");
  ASSERT_EQ(lstat(Native("conf").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // The temporary file belongs beside the linked file, so this is the folder in which a leftover
  // would lie.
  EXPECT_EQ(NamesIn("real"), (std::vector<std::string>{"conf"}));
}

TEST_F(FileSystemTest, AtomicWriterDiscardsWhenNotCommitted)
{
  Put("doc", "old");
  {
    // Leaves its scope without Commit, so the destructor has to remove the temporary file. Until
    // Begin there is no stream to write to.
    qor::CAtomicFileWriter writer(Path("doc"));
    EXPECT_EQ(writer.GetFile(), nullptr);
    ASSERT_TRUE(writer.Begin());
    ASSERT_NE(writer.GetFile(), nullptr);
    EXPECT_TRUE(writer.GetFile()->WriteText("never"));
    EXPECT_EQ(NamesIn("").size(), 3u); // doc, tmp and the temporary file beside doc
    EXPECT_EQ(Get("doc"), "old");
  }
  EXPECT_EQ(Get("doc"), "old");
  EXPECT_EQ(NamesIn("").size(), 2u);

  qor::CAtomicFileWriter writer(Path("doc"));
  ASSERT_TRUE(writer.Begin());
  EXPECT_TRUE(writer.GetFile()->WriteText("committed"));
  EXPECT_TRUE(writer.Commit());
  EXPECT_EQ(writer.GetFile(), nullptr);
  // The first Commit ended the write and took the stream away, so a second one has nothing to put
  // in place and reports failure.
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(Get("doc"), "committed");
  EXPECT_EQ(NamesIn("").size(), 2u);
}

// ---------------------------------------------------------------------------
// The permissions of what the atomic writer writes

// Sets the umask for its lifetime.
class CUmaskScope
{
public:
  // umask sets the new mask and returns the previous one, so one call both switches and saves. The
  // mask holds for the whole process, including other threads.
  explicit CUmaskScope(mode_t mask) : m_old(umask(mask)) {}
  ~CUmaskScope() { umask(m_old); }
  CUmaskScope(const CUmaskScope&) = delete;
  CUmaskScope& operator=(const CUmaskScope&) = delete;

private:
  mode_t m_old;
};

// An owner the test may give a file that is not the one a new file gets:
// another user and group as root, else another group of its own when it has one.
std::pair<uid_t, gid_t> OtherOwner()
{
  // Root may give a file to anyone. Other users can change just its group, and that to a group
  // they belong to.
  if (geteuid() == 0)
    return {1234, 1235};
  // With more than 64 groups getgroups returns -1, the loop is skipped and the usual owner is
  // returned.
  std::vector<gid_t> groups(64);
  const int count = getgroups(static_cast<int>(groups.size()), groups.data());
  for (int i = 0; i < count; ++i)
    if (groups[static_cast<size_t>(i)] != getegid())
      return {geteuid(), groups[static_cast<size_t>(i)]};
  // Without a second group, the owner checks compare with what a new file would get anyway.
  return {geteuid(), getegid()};
}

// Every way to write through the writer: a new file gets what the umask
// gives a new file; a replaced file keeps its mode, owner and group. The
// writers by name include one that makes a new file under the temporary
// name, as a program that writes a file of its own and renames it does.
TEST_F(FileSystemTest, WrittenFilesGetTheUsualModeAndReplacedOnesKeepTheirOwn)
{
  using TWrite = std::function<bool(const std::wstring& target)>;
  // Makes a writer function for the named form, in which the caller opens the temporary file
  // itself and GetFile stays null. With newFile the temporary is deleted and created again first.
  const auto byName = [](bool newFile) -> TWrite {
    return [newFile](const std::wstring& target) {
      qor::CAtomicFileWriter writer(target);
      if (!writer.BeginNamed(L".mkv") || writer.GetFile() != nullptr)
        return false;
      const std::string temporary = qor::ToNarrow(writer.GetTemporaryPath());
      // O_EXCL makes sure a new file is created. Its mode is 0600, so Commit has to set mode and
      // owner on whatever file it finds under the name and cannot rely on what it prepared
      // earlier.
      if (newFile &&
          (unlink(temporary.c_str()) != 0 || close(open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600)) != 0))
        return false;
      std::ofstream(temporary, std::ios::binary) << "new";
      return writer.Commit();
    };
  };
  const struct
  {
    const char* name;
    TWrite write;
  } cases[] = {
      {"stream",
       [](const std::wstring& target) {
         qor::CAtomicFileWriter writer(target);
         return writer.Begin() && writer.GetFile()->WriteText("new") && writer.Commit();
       }},
      {"content",
       [](const std::wstring& target) { return qor::ReplaceFileAtomically(target, std::string_view("new")); }},
      {"by name", byName(false)},
      {"by name, a file made anew", byName(true)},
  };
  const auto [user, group] = OtherOwner();
  for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
    const CUmaskScope scope(mask);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", umask " + std::to_string(mask));
      // Case and mask together make the name unique, so the first write finds no target and is
      // judged as a new file.
      const std::string name = std::string(c.name) + std::to_string(mask);
      struct stat status
      {
      };
      ASSERT_TRUE(c.write(Path(name)));
      ASSERT_EQ(stat(Native(name).c_str(), &status), 0);
      // 0666 without the mask bits: 022 leaves 0644 and 027 leaves 0640.
      EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
      EXPECT_EQ(Get(name), "new");

      Put(name, "old");
      ASSERT_EQ(chown(Native(name).c_str(), user, group), 0);
      // Under umask 022 a new file would get 0644, so finding 0640 afterwards shows that the old
      // mode was carried over.
      ASSERT_EQ(chmod(Native(name).c_str(), 0640), 0);
      ASSERT_TRUE(c.write(Path(name)));
      ASSERT_EQ(stat(Native(name).c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, 0640u);
      EXPECT_EQ(status.st_uid, user);
      EXPECT_EQ(status.st_gid, group);
      EXPECT_EQ(Get(name), "new");
    }
  }
  // Four cases under two masks leave eight files, plus the "tmp" folder.
  EXPECT_EQ(NamesIn("").size(), 2 * std::size(cases) + 1) << "a temporary file was left";
}

TEST_F(FileSystemTest, AWriterByNameNamesAFileBesideTheTargetAndLeavesNothingOnFailure)
{
  Put("movie.webm", "old");
  qor::CAtomicFileWriter first(Path("movie.webm"));
  qor::CAtomicFileWriter second(Path("movie.webm"));
  ASSERT_TRUE(first.BeginNamed(L".webm"));
  ASSERT_TRUE(second.BeginNamed(L".webm"));
  const std::wstring name = first.GetTemporaryPath();
  // Two writers aiming at one target have to get separate temporaries, or they would write into
  // each other's file.
  EXPECT_NE(name, second.GetTemporaryPath());
  // rfind with position 0 tests for a prefix: a dot, the target's name and another dot. The
  // requested suffix ends the name, so a program that goes by extensions recognises the format.
  EXPECT_EQ(name.rfind(Path(".movie.webm."), 0), 0u);
  EXPECT_EQ(name.substr(name.size() - 5), L".webm");
  EXPECT_EQ(first.GetFile(), nullptr);
  // Cuts off the root folder and its slash, since Exists puts them in front again.
  EXPECT_TRUE(Exists(qor::ToNarrow(name).substr(m_root.size() + 1)));
  second.Discard();
  EXPECT_TRUE(second.GetTemporaryPath().empty());
  EXPECT_FALSE(second.Commit());

  // A suffix that would reach another folder, or one too long, is refused.
  qor::CAtomicFileWriter refused(Path("movie.webm"));
  // Both separators are refused, and so is a suffix of 33 characters.
  for (const std::wstring& suffix : {std::wstring(L"/x"), std::wstring(L"a\\b"), std::wstring(33, L'x')})
    EXPECT_FALSE(refused.BeginNamed(suffix));

  // What the writer left is no regular file any more: nothing is put in place.
  const std::string temporary = qor::ToNarrow(name);
  ASSERT_EQ(unlink(temporary.c_str()), 0);
  // The link points to the target itself. Were Commit to accept it, the movie would be replaced by
  // a link to its own name.
  ASSERT_EQ(symlink(Native("movie.webm").c_str(), temporary.c_str()), 0);
  EXPECT_FALSE(first.Commit());
  // And a writer that left nothing at all.
  ASSERT_TRUE(first.BeginNamed(L".webm"));
  ASSERT_EQ(unlink(qor::ToNarrow(first.GetTemporaryPath()).c_str()), 0);
  EXPECT_FALSE(first.Commit());
  EXPECT_EQ(Get("movie.webm"), "old");
  std::vector<std::string> names = NamesIn("");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"movie.webm", "tmp"}));
}

// ---------------------------------------------------------------------------
// Copy operations

struct SProgressLog
{
  // Pairs of total and done, in the order they were reported.
  std::vector<std::pair<uint64_t, uint64_t>> calls;
  // Static, so that it fits a plain callback. The context pointer brings back the log that the
  // call belongs to.
  static void Record(uint64_t total, uint64_t done, void* context)
  {
    static_cast<SProgressLog*>(context)->calls.emplace_back(total, done);
  }
};

// A disk file system that offers the transfer fast paths and records their use.
class CFastFileSystem : public CFileSystem
{
public:
  explicit CFastFileSystem(uint32_t capabilities) : m_capabilities(capabilities) {}

  // What the test passed in. The copy functions choose their route by these bits.
  uint32_t GetCapabilities() override { return m_capabilities; }
  bool ExportFile(const std::wstring& sourcePath, IFileSystem* targetSystem, const std::wstring& targetPath,
                  bool overwrite, qor::ProgressCallback progress, void* context) override
  {
    // Each transfer notes its name and then really copies, so tests can check the route and the
    // content together.
    calls.push_back("export");
    return Transfer(this, sourcePath, targetSystem, targetPath, overwrite, progress, context);
  }
  bool ImportFile(IFileSystem* sourceSystem, const std::wstring& sourcePath, const std::wstring& targetPath,
                  bool overwrite, qor::ProgressCallback progress, void* context) override
  {
    calls.push_back("import");
    return Transfer(sourceSystem, sourcePath, this, targetPath, overwrite, progress, context);
  }
  bool CopyWithin(const std::wstring& sourcePath, const std::wstring& targetPath, bool overwrite,
                  qor::ProgressCallback progress, void* context) override
  {
    calls.push_back("within");
    return Transfer(this, sourcePath, this, targetPath, overwrite, progress, context);
  }
  bool ReadFileToStream(const std::wstring& path, IFile* target, qor::ProgressCallback progress, void* context) override
  {
    calls.push_back("read");
    auto source = OpenFile(path, 0x12);
    return source && source->CopyTo(target, progress, context);
  }
  using CFileSystem::WriteFileFromStream;
  // Notes the call and reports success without writing, so a test using this can judge the route
  // but finds no file. It stands for the overload that takes a byte count.
  bool WriteFileFromStream(IFile*, const std::wstring&, uint64_t, bool, qor::ProgressCallback, void*) override
  {
    calls.push_back("write count");
    return true;
  }
  bool WriteFileFromStream(IFile*, const std::wstring&, bool, qor::ProgressCallback, void*) override
  {
    calls.push_back("write");
    return true;
  }

  std::vector<std::string> calls;

private:
  // Opens the source first, so that a missing one does not leave an empty target behind.
  static bool Transfer(IFileSystem* sourceSystem, const std::wstring& sourcePath, IFileSystem* targetSystem,
                       const std::wstring& targetPath, bool overwrite, qor::ProgressCallback progress, void* context)
  {
    auto source = sourceSystem->OpenFile(sourcePath, 0x12);
    if (!source)
      return false;
    auto target = targetSystem->OpenFile(targetPath, IFileSystem::GetTargetOpenFlags(overwrite));
    return target && source->CopyTo(target.get(), progress, context);
  }

  uint32_t m_capabilities;
};

// A stream that claims more bytes than it holds, so that every copy of it fails.
class CShortFile : public qor::CMemFile
{
public:
  uint64_t GetSize() const override { return CMemFile::GetSize() + 100; }
};

// A disk file system whose file "broken" cannot be read to its end, and
// which records the open flags it is asked for.
class CRecordingFileSystem : public CFileSystem
{
public:
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    // Noted before the file is opened, so refused opens are recorded too.
    flags.push_back(openFlags);
    if (path.ends_with(L"broken")) {
      auto file = std::make_unique<CShortFile>();
      file->WriteText("partial");
      return file;
    }
    return CFileSystem::OpenFile(path, openFlags);
  }
  std::vector<uint32_t> flags;
};

TEST_F(FileSystemTest, GenericCopyWithProgress)
{
  std::string data(1000000, '\0');
  // The pattern repeats every 251 bytes, which does not divide a power of two, so blocks that were
  // swapped or repeated would show.
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(i % 251);
  Put("big", data);

  CRecordingFileSystem source;
  CRecordingFileSystem target;
  SProgressLog log;
  EXPECT_TRUE(IFileSystem::CopyFile(&source, Path("big"), &target, Path("copy"), false, SProgressLog::Record, &log));
  EXPECT_EQ(Get("copy"), data);
  ASSERT_GE(log.calls.size(), 2u);
  // Progress starts with nothing done, before the first bytes, and ends with the full total.
  EXPECT_EQ(log.calls.front(), std::make_pair(uint64_t{1000000}, uint64_t{0}));
  EXPECT_EQ(log.calls.back(), std::make_pair(uint64_t{1000000}, uint64_t{1000000}));
  // 0x12 opens an existing file for reading. The target's 0x24 is write access (0x20) with a mode,
  // 4, that refuses an existing file; overwriting turns the 4 into an 8.
  EXPECT_EQ(source.flags, (std::vector<uint32_t>{0x12}));
  EXPECT_EQ(target.flags, (std::vector<uint32_t>{0x24}));

  // Without overwrite an existing target fails at its open and stays as it was.
  Put("existing", "keep");
  EXPECT_FALSE(IFileSystem::CopyFile(&source, Path("big"), &target, Path("existing"), false));
  EXPECT_EQ(Get("existing"), "keep");
  EXPECT_EQ(target.flags.back(), 0x24u);
  // With overwrite it is replaced.
  EXPECT_TRUE(IFileSystem::CopyFile(&source, Path("big"), &target, Path("existing"), true));
  EXPECT_EQ(target.flags.back(), 0x28u);
  EXPECT_EQ(Get("existing"), data);
}

TEST_F(FileSystemTest, GenericCopyFailures)
{
  CRecordingFileSystem fs;
  // A missing source creates no target.
  EXPECT_FALSE(IFileSystem::CopyFile(&fs, Path("missing"), &fs, Path("target"), true));
  EXPECT_FALSE(Exists("target"));
  EXPECT_FALSE(IFileSystem::CopyFile(nullptr, Path("missing"), &fs, Path("target"), true));
  EXPECT_FALSE(IFileSystem::CopyFile(&fs, Path("missing"), nullptr, Path("target"), true));

  // A copy that breaks off deletes what it wrote.
  EXPECT_FALSE(IFileSystem::CopyFile(&fs, Path("broken"), &fs, Path("target"), true));
  EXPECT_FALSE(Exists("target"));

  // A file copied onto itself under another spelling is left intact.
  Put("self", "precious");
  ASSERT_EQ(chdir(m_root.c_str()), 0);
  // Opening the target for overwriting would empty the file before it was read. The next call
  // tries the same with two different file system objects.
  EXPECT_FALSE(IFileSystem::CopyFile(&fs, L"self", &fs, L"./self", true));
  EXPECT_FALSE(IFileSystem::CopyFile(&fs, L"self", &m_fs, Path("self"), true));
  EXPECT_EQ(Get("self"), "precious");
}

TEST_F(FileSystemTest, CopyThroughFastPaths)
{
  Put("src", "payload");

  // Same file system with CopyWithin.
  CFastFileSystem within(IFileSystem::CapabilityCopyWithin | IFileSystem::CapabilityTransfer);
  EXPECT_TRUE(IFileSystem::CopyFile(&within, Path("src"), &within, Path("w"), false));
  EXPECT_EQ(within.calls, (std::vector<std::string>{"within"}));
  EXPECT_EQ(Get("w"), "payload");

  // Different file systems: the source's export, else the target's import.
  CFastFileSystem fast(IFileSystem::CapabilityTransfer);
  CFileSystem plain;
  // The fast system is the source here and exports; in the next call it is the target and imports.
  EXPECT_TRUE(IFileSystem::CopyFile(&fast, Path("src"), &plain, Path("e"), false));
  EXPECT_TRUE(IFileSystem::CopyFile(&plain, Path("src"), &fast, Path("i"), false));
  EXPECT_EQ(fast.calls, (std::vector<std::string>{"export", "import"}));
  EXPECT_EQ(Get("e"), "payload");
  EXPECT_EQ(Get("i"), "payload");
}

TEST_F(FileSystemTest, TwoStepCopyThroughScratchFile)
{
  std::string data(1000000, 'z');
  Put("src", data);
  // Source and target are the same system and it cannot copy within itself, so the data is
  // exported to a scratch file and imported from there.
  CFastFileSystem fast(IFileSystem::CapabilityTransfer);
  SProgressLog log;
  EXPECT_TRUE(IFileSystem::CopyFile(&fast, Path("src"), &fast, Path("dst"), false, SProgressLog::Record, &log));
  EXPECT_EQ(fast.calls, (std::vector<std::string>{"export", "import"}));
  EXPECT_EQ(Get("dst"), data);
  // One transfer of twice the size.
  ASSERT_GE(log.calls.size(), 4u);
  // Each step moves 1000000 bytes. The export covers the first half of the range and the import
  // the second, so the caller sees one rising count.
  EXPECT_EQ(log.calls.front(), std::make_pair(uint64_t{2000000}, uint64_t{0}));
  EXPECT_EQ(log.calls.back(), std::make_pair(uint64_t{2000000}, uint64_t{2000000}));
  for (const auto& [total, done] : log.calls)
    EXPECT_EQ(total, 2000000u);
  // The scratch file is gone afterwards, also when the import fails.
  EXPECT_TRUE(NamesIn("tmp").empty());
  // "dst" exists by now and may not be overwritten, so the export works and the import fails.
  EXPECT_FALSE(IFileSystem::CopyFile(&fast, Path("src"), &fast, Path("dst"), false));
  EXPECT_TRUE(NamesIn("tmp").empty());
  EXPECT_TRUE(IFileSystem::CopyFile(&fast, Path("src"), &fast, Path("dst2"), false));
  EXPECT_TRUE(NamesIn("tmp").empty());
}

TEST_F(FileSystemTest, CopyFileToStream)
{
  Put("src", "stream me");
  CRecordingFileSystem fs;
  qor::CMemFile target;
  SProgressLog log;
  EXPECT_TRUE(fs.CopyFileToStream(Path("src"), &target, SProgressLog::Record, &log));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetData()), target.GetSize()), "stream me");
  EXPECT_EQ(log.calls.back(), std::make_pair(uint64_t{9}, uint64_t{9}));

  // A missing file is a failure and is not created on the way.
  EXPECT_FALSE(fs.CopyFileToStream(Path("missing"), &target));
  EXPECT_FALSE(Exists("missing"));
  // Both opens asked for an existing file, which is why the missing one was not created.
  EXPECT_EQ(fs.flags, (std::vector<uint32_t>{0x12, 0x12}));
  EXPECT_FALSE(fs.CopyFileToStream(Path("src"), nullptr));

  CFastFileSystem fast(IFileSystem::CapabilityTransfer);
  qor::CMemFile other;
  EXPECT_TRUE(fast.CopyFileToStream(Path("src"), &other));
  EXPECT_EQ(fast.calls, (std::vector<std::string>{"read"}));
}

TEST_F(FileSystemTest, WriteStreamToFile)
{
  qor::CMemFile source;
  source.WriteText("0123456789");
  // A position other than the start shows which form rewinds the source and which goes on from
  // where it stands.
  source.Seek(4, IFile::SeekBegin);

  CRecordingFileSystem fs;
  // The whole source, from its beginning.
  EXPECT_TRUE(IFileSystem::WriteStreamToFile(&source, &fs, Path("whole"), false));
  EXPECT_EQ(Get("whole"), "0123456789");
  // count bytes from the current position.
  source.Seek(4, IFile::SeekBegin);
  // The uint64_t selects the form with a byte count. Three bytes from position 4 are "456".
  EXPECT_TRUE(IFileSystem::WriteStreamToFile(&source, &fs, Path("part"), uint64_t{3}, false));
  EXPECT_EQ(Get("part"), "456");
  // Without overwrite an existing target fails; with it, it is replaced.
  EXPECT_FALSE(IFileSystem::WriteStreamToFile(&source, &fs, Path("part"), false));
  EXPECT_EQ(Get("part"), "456");
  EXPECT_TRUE(IFileSystem::WriteStreamToFile(&source, &fs, Path("part"), true));
  EXPECT_EQ(Get("part"), "0123456789");
  // More than the source holds: the partial target is deleted.
  source.Seek(8, IFile::SeekBegin);
  // From position 8 two bytes are left and five are wanted.
  EXPECT_FALSE(IFileSystem::WriteStreamToFile(&source, &fs, Path("short"), uint64_t{5}, false));
  EXPECT_FALSE(Exists("short"));
  EXPECT_FALSE(IFileSystem::WriteStreamToFile(nullptr, &fs, Path("x"), false));

  CFastFileSystem fast(IFileSystem::CapabilityTransfer);
  EXPECT_TRUE(IFileSystem::WriteStreamToFile(&source, &fast, Path("f1"), false));
  EXPECT_TRUE(IFileSystem::WriteStreamToFile(&source, &fast, Path("f2"), uint64_t{2}, false));
  // The form without a count and the one with it have separate fast paths.
  EXPECT_EQ(fast.calls, (std::vector<std::string>{"write", "write count"}));
}

// ---------------------------------------------------------------------------
// Interface defaults

// The smallest file system: only the pure operations, answering from a table.
class CTableFileSystem : public IFileSystem
{
public:
  std::unique_ptr<IFile> OpenFile(const std::wstring&, uint32_t) override { return nullptr; }
  SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  // A path outside the table keeps the entry's default kind, which means that nothing is there.
  SDirectoryEntry GetInfo(const std::wstring& path) override
  {
    SDirectoryEntry entry;
    if (path == L"dir")
      entry.kind = 1;
    else if (path == L"rodir")
      entry.kind = 5;
    else if (path == L"file")
      entry.kind = 2;
    else if (path == L"rofile")
      entry.kind = 6;
    return entry;
  }
  bool DeleteFile(const std::wstring&) override { return false; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L"/"; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }
};

TEST(FileSystemInterface, Defaults)
{
  CTableFileSystem fs;
  EXPECT_EQ(fs.GetCapabilities(), 0u);
  qor::CMemFile stream;
  // With no capabilities declared, the optional operations answer false instead of being left for
  // every file system to write.
  EXPECT_FALSE(fs.ImportFile(&fs, L"a", L"b", true, nullptr, nullptr));
  EXPECT_FALSE(fs.ExportFile(L"a", &fs, L"b", true, nullptr, nullptr));
  EXPECT_FALSE(fs.WriteFileFromStream(&stream, L"b", uint64_t{1}, true, nullptr, nullptr));
  EXPECT_FALSE(fs.WriteFileFromStream(&stream, L"b", true, nullptr, nullptr));
  EXPECT_FALSE(fs.ReadFileToStream(L"a", &stream, nullptr, nullptr));
  EXPECT_FALSE(fs.CopyWithin(L"a", L"b", true, nullptr, nullptr));

  struct SCase
  {
    const wchar_t* path;
    bool file;
    bool directory;
  };
  // The interface derives these three answers from GetInfo alone. The read-only bit, 4, makes no
  // difference to them.
  for (const SCase& c : {SCase{L"dir", false, true}, SCase{L"rodir", false, true}, SCase{L"file", true, false},
                         SCase{L"rofile", true, false}, SCase{L"none", false, false}}) {
    EXPECT_EQ(fs.IsFile(c.path), c.file) << qor::ToNarrow(c.path);
    EXPECT_EQ(fs.FileExists(c.path), c.file) << qor::ToNarrow(c.path);
    EXPECT_EQ(fs.IsDirectory(c.path), c.directory) << qor::ToNarrow(c.path);
  }

  // Defaults of the records.
  const SDirectoryEntry entry;
  EXPECT_EQ(static_cast<uint32_t>(entry.kind), 0x80000000u);
  EXPECT_EQ(entry.size, 0u);
  EXPECT_FALSE(entry.modified.IsValid());
  const SDirectoryListing listing;
  EXPECT_EQ(listing.fileSystem, nullptr);
  EXPECT_TRUE(listing.directory.empty());
  EXPECT_TRUE(listing.entries.empty());
}

// The numbers are fixed here because other tests compare recorded flags with 0x12, 0x24 and 0x28
// directly.
TEST(FileSystemInterface, OpenFlagValues)
{
  EXPECT_EQ(qor::OpenExisting | qor::AccessRead, 0x12u);
  EXPECT_EQ(qor::EOpenFlags::CreateAlways | qor::AccessWrite, 0x28u);
  EXPECT_EQ(qor::OpenAlways | qor::AccessWrite | qor::Append | qor::ShareWrite | qor::ShareRead, 0x361u);
  // The parts do not overlap: 8 for the mode, 0x10 and 0x20 for the two kinds of access, and
  // 0x100000 for deletion on close.
  EXPECT_EQ(qor::CreateAlways | qor::AccessRead | qor::AccessWrite | qor::DeleteOnClose, 0x100038u);
  EXPECT_EQ(qor::WriteThrough, 0x200000u);
  EXPECT_EQ(qor::AttrTemporary, 0x10000u);
}

// ---------------------------------------------------------------------------
// Prefix registry

TEST(FileSystemRegistry, ResolvesPrefixes)
{
  CTableFileSystem recordings;
  CTableFileSystem other;
  qor::FileSystemRegistry registry;
  // The registry stores plain pointers and does not own them, so a registered file system has to
  // outlive its use there.
  qor::RegisterFileSystem(registry, L"rec:", &recordings);
  qor::RegisterFileSystem(registry, L"rec:", &other); // duplicates are kept; the first wins
  qor::RegisterFileSystem(registry, L"arc:", &other);
  EXPECT_EQ(registry.size(), 3u);

  struct SCase
  {
    std::wstring path;
    IFileSystem* fileSystem;
    std::wstring resolved;
  };
  // "file:" is not registered above and still leads to the shared disk file system.
  IFileSystem* disk = CFileSystem::GetInstance();
  const SCase cases[] = {
      {L"file:///C:/a.txt", disk, L"C:/a.txt"},
      {L"file://C:/a.txt", disk, L"C:/a.txt"},
      {L"file:C:/a.txt", disk, L"C:/a.txt"},
      {L"file:/C:/a.txt", disk, L"C:/a.txt"},
      // An absolute POSIX path keeps its root.
      {L"file:///home/u/a", disk, L"/home/u/a"},
      {L"file:/home/u/a", disk, L"/home/u/a"},
      {L"file:relative/a", disk, L"relative/a"},
      {L"file:", disk, L""},
      // Prefixes compare with exact case.
      {L"FILE:C:/a.txt", nullptr, L"FILE:C:/a.txt"},
      {L"rec://x", &recordings, L"x"},
      {L"rec:y/z", &recordings, L"y/z"},
      {L"REC://x", nullptr, L"REC://x"},
      {L"arc:///abs", &other, L"/abs"},
      {L"/plain/path", nullptr, L"/plain/path"},
      {L"", nullptr, L""},
  };
  for (const auto& c : cases) {
    // The path is rewritten in place, so a copy is passed and the original stays for the message.
    std::wstring path = c.path;
    EXPECT_EQ(qor::ResolveFileSystem(registry, path), c.fileSystem) << qor::ToNarrow(c.path);
    EXPECT_EQ(path, c.resolved) << qor::ToNarrow(c.path);
  }

  EXPECT_EQ(&qor::GetFileSystemRegistry(), &qor::GetFileSystemRegistry());
}

// ---------------------------------------------------------------------------
// Flat accessors and string hooks

TEST(FileSystemFlatAccess, ListingsAndEntries)
{
  // On the heap, because ListingFree releases it further down.
  auto* listing = new SDirectoryListing;
  listing->directory = L"/d\u00e9j\u00e0";
  SDirectoryEntry first;
  first.name = L"\u00e9t\u00e9.seq";
  first.path = L"/d\u00e9j\u00e0/\u00e9t\u00e9.seq";
  first.kind = 6;
  // Needs 33 bits, so a size squeezed through 32 bits on the way would show.
  first.size = 0x123456789ULL;
  first.modified = qor::CDateTime(qor::SDate(2020, 2, 29), qor::STimeOfDay(23, 59, 58, 765, 432), qor::CDateTime::Utc);
  first.properties.Set("Offset", "4096");
  first.properties.Set("Kind", "raw");
  listing->entries.push_back(first);
  listing->entries.emplace_back();

  // Takes over a returned text: copies it and then frees it. A null pointer becomes "<null>", so
  // it cannot pass for an empty text.
  auto text = [](char* copy) {
    std::string result = copy ? copy : "<null>";
    qor::FreeCString(copy);
    return result;
  };
  // Texts leave as UTF-8: U+00E9 becomes C3 A9 and U+00E0 becomes C3 A0.
  EXPECT_EQ(text(qor::ListingGetDirectory(listing)), "/d\xc3\xa9j\xc3\xa0");
  EXPECT_EQ(qor::ListingGetCount(listing), 2);
  EXPECT_EQ(qor::ListingGetEntry(listing, 2), nullptr);
  // The largest unsigned value, which is what a caller passing -1 would send.
  EXPECT_EQ(qor::ListingGetEntry(listing, 0xFFFFFFFFu), nullptr);

  SDirectoryEntry* entry = qor::ListingGetEntry(listing, 0);
  ASSERT_NE(entry, nullptr);
  qor::ListingFree(listing); // the entry is a copy of its own
  EXPECT_EQ(text(qor::EntryGetName(entry)), "\xc3\xa9t\xc3\xa9.seq");
  EXPECT_EQ(text(qor::EntryGetPath(entry)), "/d\xc3\xa9j\xc3\xa0/\xc3\xa9t\xc3\xa9.seq");
  EXPECT_EQ(qor::EntryGetKind(entry), 6);
  EXPECT_EQ(qor::EntryGetSize(entry), 0x123456789ULL);
  const qor::SDateTimeParts parts = qor::EntryGetModified(entry);
  EXPECT_EQ(parts.year, 2020);
  EXPECT_EQ(parts.month, 2);
  EXPECT_EQ(parts.day, 29);
  // 31 days of January and 29 of February.
  EXPECT_EQ(parts.dayOfYear, 60);
  EXPECT_EQ(parts.hour, 23);
  EXPECT_EQ(parts.minute, 59);
  EXPECT_EQ(parts.second, 58);
  EXPECT_EQ(parts.millisecond, 765);
  EXPECT_EQ(parts.microsecond, 432);
  EXPECT_EQ(qor::EntryGetPropertyCount(entry), 2);
  EXPECT_EQ(text(qor::EntryGetPropertyName(entry, 1)), "Kind");
  EXPECT_EQ(text(qor::EntryGetPropertyValue(entry, 0)), "4096");
  // An index past the end or below zero gives an empty text and not a null pointer.
  EXPECT_EQ(text(qor::EntryGetPropertyName(entry, 2)), "");
  EXPECT_EQ(text(qor::EntryGetPropertyValue(entry, -1)), "");
  qor::EntryFree(entry);

  // Null records give empty answers; null frees are allowed.
  EXPECT_EQ(qor::ListingGetCount(nullptr), 0);
  EXPECT_EQ(qor::ListingGetEntry(nullptr, 0), nullptr);
  EXPECT_EQ(text(qor::EntryGetName(nullptr)), "");
  EXPECT_EQ(qor::EntryGetKind(nullptr), SDirectoryEntry::KindNone);
  qor::ListingFree(nullptr);
  qor::EntryFree(nullptr);
}

// Shared by the hook and its test: the count tells how often the hook ran, the buffer is what it
// hands out.
int g_hookCalls = 0;
char g_hookBuffer[64];

// The brackets show that a text came through the hook. Each call overwrites the last result, and
// longer texts are cut to 63 characters.
char* CopyIntoBuffer(const char* text)
{
  ++g_hookCalls;
  std::snprintf(g_hookBuffer, sizeof(g_hookBuffer), "[%s]", text ? text : "");
  return g_hookBuffer;
}

wchar_t g_wideBuffer[16];
uint64_t g_wideArguments[3];

// Keeps the three numbers for the test to check. At most 15 characters are copied, so the last
// element stays the zero it was initialised with.
wchar_t* CopyWide(const wchar_t* text, uint64_t a, uint64_t b, uint64_t c)
{
  g_wideArguments[0] = a;
  g_wideArguments[1] = b;
  g_wideArguments[2] = c;
  std::wcsncpy(g_wideBuffer, text, 15);
  return g_wideBuffer;
}

TEST(FileSystemFlatAccess, StringHooks)
{
  // Without hooks: C library copies, released with free.
  char* plain = qor::DuplicateCString("abc");
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain, "abc");
  qor::FreeCString(plain);
  wchar_t* wide = qor::DuplicateWCString(L"w", 1, 2, 3);
  EXPECT_STREQ(wide, L"w");
  qor::FreeWCString(wide);
  EXPECT_EQ(qor::DuplicateCString(nullptr), nullptr);

  // With hooks: the host's copies, which the free functions leave alone.
  qor::SetCStringHook(CopyIntoBuffer);
  qor::SetWCStringHook(CopyWide);
  SDirectoryEntry entry;
  entry.name = L"n";
  char* name = qor::EntryGetName(&entry);
  // The accessor hands out the hook's own pointer, without a further copy.
  EXPECT_EQ(name, g_hookBuffer);
  EXPECT_STREQ(name, "[n]");
  EXPECT_EQ(g_hookCalls, 1);
  qor::FreeCString(name); // must not free the static buffer
  EXPECT_EQ(qor::DuplicateWCString(L"x", 7, 8, 9), g_wideBuffer);
  EXPECT_EQ(g_wideArguments[0], 7u);
  EXPECT_EQ(g_wideArguments[2], 9u);
  // Must leave the buffer alone while the hook is set, as it is a static array and not heap
  // memory.
  qor::FreeWCString(g_wideBuffer);

  qor::SetCStringHook(nullptr);
  qor::SetWCStringHook(nullptr);
  char* again = qor::DuplicateCString("back");
  // With the hook removed the text is a heap copy again, which the next line can free.
  EXPECT_NE(again, g_hookBuffer);
  qor::FreeCString(again);
}

} // namespace
