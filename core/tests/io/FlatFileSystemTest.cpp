/*
 * Checks that one flat list of entries answers like a directory tree, where a folder exists if an
 * entry has its path or if another entry's path runs through it. A small derived class fills in
 * the abstract operations and puts entries straight into the base's list, and the fixture starts
 * with a root file and a file in a folder that has no entry. The tests then list, look up, resolve
 * paths and edit through the base class. Steps within a test build on each other, because added or
 * removed entries stay changed until it ends.
 */
#include "core/io/FlatFileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qor::SDirectoryEntry;

// The flat file system is abstract; this one only holds entries.
class CTestFlatFileSystem : public qor::CFlatFileSystem
{
public:
  // These four refuse every call: they only make the class instantiable, and the tests work on the
  // entry list.
  std::unique_ptr<qor::IFile> OpenFile(const std::wstring&, uint32_t) override { return nullptr; }
  bool DeleteFile(const std::wstring&) override { return false; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }

  // Appends without looking for duplicates or parents, so a folder in the path stays implied. The
  // name is what follows the last '/': "/cal/x.cal" gives "x.cal".
  void AddFile(const std::wstring& path, uint64_t size)
  {
    SDirectoryEntry entry;
    entry.path = path;
    entry.name = path.substr(path.rfind(L'/') + 1);
    entry.kind = SDirectoryEntry::KindFile;
    entry.size = size;
    entry.properties.Set("Offset", "7");
    m_entries.push_back(entry);
  }

  // Counts the hook's calls, so a test can tell that one lookup reports its entry exactly once.
  int found = 0;

protected:
  bool OnEntryFound(SDirectoryEntry& entry) override
  {
    ++found;
    // Adding rather than assigning makes a repeated call visible: one call turns 10 into 1010, two
    // would give 2010.
    entry.size += 1000; // a derived class may refresh the stored entry
    return true;
  }
};

class FlatFileSystemTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    fs.AddFile(L"/rec.seq", 10);
    // Nothing is added for "/cal" itself; it exists only through this file.
    fs.AddFile(L"/cal/x.cal", 20);
  }

  // Keeps the order of the listing, so comparisons check the order as well as the names.
  static std::vector<std::wstring> Names(const qor::SDirectoryListing& listing)
  {
    std::vector<std::wstring> names;
    for (const SDirectoryEntry& entry : listing.entries)
      names.push_back(entry.name);
    return names;
  }

  CTestFlatFileSystem fs;
};

TEST_F(FlatFileSystemTest, EnumerateListsChildrenOnce)
{
  // The empty path means the current directory, which is still the root here.
  for (const std::wstring& directory : {std::wstring(L"/"), std::wstring()}) {
    const qor::SDirectoryListing listing = fs.Enumerate(directory, L"");
    EXPECT_EQ(listing.fileSystem, &fs);
    EXPECT_EQ(listing.directory, L"/");
    ASSERT_EQ(listing.entries.size(), 2u);
    EXPECT_EQ(listing.entries[0].name, L"rec.seq");
    EXPECT_EQ(listing.entries[0].kind, SDirectoryEntry::KindFile);
    EXPECT_EQ(listing.entries[0].properties.Get("Offset"), "7"); // a copy with its properties
    EXPECT_EQ(listing.entries[1].name, L"cal");
    EXPECT_EQ(listing.entries[1].path, L"/cal");
    EXPECT_EQ(listing.entries[1].kind, SDirectoryEntry::KindDirectory);
    EXPECT_EQ(listing.entries[1].size, 0u);
  }
  EXPECT_EQ(Names(fs.Enumerate(L"/cal", L"")), std::vector<std::wstring>{L"x.cal"});
  // Lookups ignore case and a trailing slash, and take either separator.
  EXPECT_EQ(Names(fs.Enumerate(L"/CAL/", L"")), std::vector<std::wstring>{L"x.cal"});
  EXPECT_EQ(Names(fs.Enumerate(L"\\cal", L"")), std::vector<std::wstring>{L"x.cal"});
  EXPECT_TRUE(fs.Enumerate(L"/none", L"").entries.empty());

  // Patterns apply to the child names, directories included.
  EXPECT_TRUE(fs.Enumerate(L"/", L"*.cal").entries.empty());
  // '|' separates alternatives: "*.cal" needs a dot and misses "cal", while "c?l" matches it.
  EXPECT_EQ(Names(fs.Enumerate(L"/", L"*.cal|c?l")), std::vector<std::wstring>{L"cal"});
  EXPECT_EQ(Names(fs.Enumerate(L"/", L"*.SEQ")), std::vector<std::wstring>{L"rec.seq"});

  // Several entries under one implied directory produce it once.
  fs.AddFile(L"/cal/y.cal", 1);
  fs.AddFile(L"/cal/sub/z.cal", 1);
  EXPECT_EQ(Names(fs.Enumerate(L"/", L"")), (std::vector<std::wstring>{L"rec.seq", L"cal"}));
  // "sub" comes from the deeper z.cal, which is not listed itself; names follow the order of first
  // appearance.
  EXPECT_EQ(Names(fs.Enumerate(L"/cal", L"")), (std::vector<std::wstring>{L"x.cal", L"y.cal", L"sub"}));
}

TEST_F(FlatFileSystemTest, GetInfoExactImpliedAndMissing)
{
  const SDirectoryEntry file = fs.GetInfo(L"/REC.SEQ");
  EXPECT_EQ(file.kind, SDirectoryEntry::KindFile);
  // The answer carries the stored spelling, not the one asked for.
  EXPECT_EQ(file.path, L"/rec.seq");
  EXPECT_EQ(fs.found, 1);
  EXPECT_EQ(file.size, 1010u); // refreshed by OnEntryFound before the copy

  const SDirectoryEntry directory = fs.GetInfo(L"/cal");
  EXPECT_EQ(directory.kind, SDirectoryEntry::KindDirectory);
  EXPECT_EQ(directory.name, L"cal");
  EXPECT_EQ(directory.path, L"/cal");
  EXPECT_TRUE(fs.IsDirectory(L"/cal/"));
  EXPECT_TRUE(fs.IsDirectory(L"/"));
  EXPECT_TRUE(fs.IsFile(L"rec.seq"));
  EXPECT_TRUE(fs.FileExists(L"cal\\x.cal"));
  EXPECT_FALSE(fs.IsFile(L"/cal"));
  EXPECT_EQ(fs.GetInfo(L"/none").kind, SDirectoryEntry::KindNone);
  EXPECT_EQ(fs.GetInfo(L"/ca").kind, SDirectoryEntry::KindNone); // a prefix of a name is not a directory
}

TEST_F(FlatFileSystemTest, CurrentDirectoryAndFullPaths)
{
  EXPECT_EQ(fs.GetCurrentDirectory(), L"/");
  EXPECT_EQ(fs.GetFullPath(L""), L"/");
  EXPECT_FALSE(fs.SetCurrentDirectory(L"/rec.seq"));
  EXPECT_FALSE(fs.SetCurrentDirectory(L"/none"));
  ASSERT_TRUE(fs.SetCurrentDirectory(L"/cal"));
  // The current directory is kept with a trailing slash, but resolving an empty path below returns
  // it without one.
  EXPECT_EQ(fs.GetCurrentDirectory(), L"/cal/");
  EXPECT_EQ(fs.GetFullPath(L"x.cal"), L"/cal/x.cal");
  EXPECT_EQ(fs.GetFullPath(L"../rec.seq"), L"/rec.seq");
  // Resolving is pure path work: nothing exists under this name.
  EXPECT_EQ(fs.GetFullPath(L"a\\b"), L"/cal/a/b");
  EXPECT_EQ(fs.GetFullPath(L""), L"/cal");
  EXPECT_EQ(fs.GetFullPath(L"/abs/p"), L"/abs/p");
  EXPECT_TRUE(fs.IsFile(L"x.cal"));
  EXPECT_EQ(fs.Enumerate(L"", L"").directory, L"/cal/");
}

TEST(FlatFileSystem, EmptyHasNoRoot)
{
  CTestFlatFileSystem empty;
  // The root too is only implied by entries, so an empty list has none to enter.
  EXPECT_FALSE(empty.IsDirectory(L"/"));
  EXPECT_FALSE(empty.SetCurrentDirectory(L"/"));
  EXPECT_TRUE(empty.Enumerate(L"/", L"").entries.empty());
}

TEST_F(FlatFileSystemTest, EditingOperations)
{
  // Files and existing directories.
  EXPECT_FALSE(fs.AddDirectoryEntry(L"/rec.seq", false));
  EXPECT_TRUE(fs.AddDirectoryEntry(L"/cal", false)); // implied: exists, nothing added
  EXPECT_EQ(fs.GetEntries().size(), 2u);
  EXPECT_FALSE(fs.AddDirectoryEntry(L"/a/b", false)); // parent missing
  // With true, missing parents get entries of their own, parent first: two entries become four.
  EXPECT_TRUE(fs.AddDirectoryEntry(L"/a/b", true));
  ASSERT_EQ(fs.GetEntries().size(), 4u);
  EXPECT_EQ(fs.GetEntries()[2].path, L"/a");
  EXPECT_EQ(fs.GetEntries()[3].path, L"/a/b");
  EXPECT_EQ(fs.GetEntries()[3].name, L"b");
  EXPECT_TRUE(fs.IsDirectory(L"/a/b"));
  EXPECT_FALSE(fs.AddDirectoryEntry(L"/rec.seq/x", true)); // a prefix is a file

  // Removing what is absent succeeds; only a directory under that name makes it fail.
  EXPECT_TRUE(fs.RemoveFileEntry(L"/nothing"));
  EXPECT_FALSE(fs.RemoveFileEntry(L"/a"));
  EXPECT_TRUE(fs.RemoveFileEntry(L"/REC.SEQ"));
  EXPECT_FALSE(fs.IsFile(L"/rec.seq"));

  EXPECT_FALSE(fs.RemoveDirectoryEntry(L"/a", false)); // has a child
  EXPECT_TRUE(fs.RemoveDirectoryEntry(L"/a/b", false));
  EXPECT_TRUE(fs.RemoveDirectoryEntry(L"/a", false));
  EXPECT_TRUE(fs.RemoveDirectoryEntry(L"/missing", false));

  fs.AddFile(L"/cal/deep/y.cal", 1);
  EXPECT_TRUE(fs.AddDirectoryEntry(L"/cal/empty", false));
  EXPECT_FALSE(fs.RemoveDirectoryEntry(L"/cal", false));
  // Three files and folders lie below "/cal", which has no entry itself; the recursive call takes
  // them all and leaves the list empty.
  EXPECT_TRUE(fs.RemoveDirectoryEntry(L"/cal", true));
  EXPECT_TRUE(fs.GetEntries().empty());
}

TEST(FlatFileSystem, AddDirectoryToEmpty)
{
  CTestFlatFileSystem empty;
  // The root serves as parent even while the list is empty; afterwards "/top" implies it.
  EXPECT_TRUE(empty.AddDirectoryEntry(L"/top", false)); // the root needs no entry of its own
  EXPECT_TRUE(empty.IsDirectory(L"/top"));
  EXPECT_TRUE(empty.IsDirectory(L"/"));
  ASSERT_EQ(empty.GetEntries().size(), 1u);
  EXPECT_EQ(empty.GetEntries()[0].path, L"/top");
}

} // namespace
