/*
 * Pins down the path helpers with tables of inputs and expected results, from classifying and
 * cutting single strings to resolving and comparing whole paths. The functions work on text alone,
 * so none of the paths has to exist. Most tables hold narrow strings, and the loops widen both
 * input and expectation with W to check the second overload. The later groups build on the
 * component view shown by the SplitPath cases: a root is a component of its own, while a leading
 * UNC pair leaves none.
 */
#include "core/base/PathUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every case runs through the narrow and the wide overload: the paths here are
// ASCII, so the wide form is the same units widened.

namespace {

// Copies unit by unit and decodes nothing, so a non-ASCII case would need its own wide literal.
std::wstring W(const std::string& s)
{
  return std::wstring(s.begin(), s.end());
}

std::vector<std::wstring> W(const std::vector<std::string>& list)
{
  std::vector<std::wstring> out;
  for (const auto& s : list)
    out.push_back(W(s));
  return out;
}

struct SKindCase
{
  std::string path;
  bool unc;
  bool rooted;
  bool drive;
  bool scheme;
};

TEST(PathUtilsKinds, Tests)
{
  const SKindCase cases[] = {
      // path         unc    rooted drive  scheme
      {"", false, false, false, false},
      {"/", false, true, false, false},
      {"\\", false, true, false, false},
      {"/a", false, true, false, false},
      {"\\a\\b", false, true, false, false},
      {"//", true, false, false, false},
      {"\\\\srv\\share", true, false, false, false},
      {"/\\srv", true, false, false, false},
      {"a/b", false, false, false, false},
      {"C:", false, false, true, false},
      {"c:\\x", false, false, true, false},
      {"1:", false, false, false, false},
      {":", false, false, false, false},
      {"file://x", false, false, false, true},
      {"file:\\\\x", false, false, false, true},
      {"file:x", false, false, false, false},
      {"file:/x", false, false, false, false},
      {"C://x", false, false, true, true},
      {"C:\\x", false, false, true, false},
      {"://x", false, false, false, false},
      {"ab1://x", false, false, false, false},
      {"http:", false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::IsUncPath(c.path), c.unc) << c.path;
    EXPECT_EQ(qor::IsRootedPath(c.path), c.rooted) << c.path;
    EXPECT_EQ(qor::HasDriveLetter(c.path), c.drive) << c.path;
    EXPECT_EQ(qor::HasUriScheme(c.path), c.scheme) << c.path;
    EXPECT_EQ(qor::IsUncPath(W(c.path)), c.unc) << c.path;
    EXPECT_EQ(qor::IsRootedPath(W(c.path)), c.rooted) << c.path;
    EXPECT_EQ(qor::HasDriveLetter(W(c.path)), c.drive) << c.path;
    EXPECT_EQ(qor::HasUriScheme(W(c.path)), c.scheme) << c.path;
  }
  EXPECT_TRUE(qor::IsPathSeparator('/'));
  EXPECT_TRUE(qor::IsPathSeparator(L'\\'));
  EXPECT_FALSE(qor::IsPathSeparator(':'));
}

TEST(PathUtilsParts, GetDirectoryName)
{
  // The path is cut at its last separator and inner runs shrink to one: "a//b/c" loses "/c", and
  // "a//b" becomes "a/b". A leading pair is kept, but does not count as a place to cut, so
  // "\\server" gives "". The root is not kept either: "/f" and "f" both give "". A trailing
  // separator means an empty name, so "a/b/" gives "a/b".
  const std::pair<std::string, std::string> cases[] = {
      {"\\\\server\\share\\f", "\\\\server\\share"},
      {"C:\\f", "C:"},
      {"a//b/c", "a/b"},
      {"a/\\b/c", "a/b"}, // a mixed run keeps its first character
      {"/f", ""},
      {"f", ""},
      {"", ""},
      {"\\\\server", ""},
      {"\\\\", ""},
      {"\\\\\\f", "\\\\"},
      {"a/b/", "a/b"},
      {"a//b", "a"},
      {"/", ""},
      {"\\\\srv\\x", "\\\\srv"},
      {"\\\\srv\\\\x\\", "\\\\srv\\x"},
      {"/home/u/rec.seq", "/home/u"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(qor::GetDirectoryName(in), out) << in;
    EXPECT_EQ(qor::GetDirectoryName(W(in)), W(out)) << in;
  }
}

// The extension includes its dot, and in each row withoutExtension followed by extension gives
// back the path.
struct SNameCase
{
  std::string path;
  std::string fileName;
  std::string extension;
  std::string withoutExtension;
};

TEST(PathUtilsParts, FileNameAndExtension)
{
  // The last dot counts, and only when it comes after the last separator of either kind: "a.b/c"
  // has no extension. A name that starts with its only dot is all extension, so removing it from
  // ".hidden" leaves "".
  const SNameCase cases[] = {
      {"dir/", "", "", "dir/"},
      {"name", "name", "", "name"},
      {"a.b/c", "c", "", "a.b/c"},
      {"a.b\\c", "c", "", "a.b\\c"},
      {"dir.d/file", "file", "", "dir.d/file"},
      {".hidden", ".hidden", ".hidden", ""},
      {"name.", "name.", ".", "name"},
      {"C:\\d\\rec.seq", "rec.seq", ".seq", "C:\\d\\rec"},
      {"/x/rec.tar.gz", "rec.tar.gz", ".gz", "/x/rec.tar"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::GetFileName(c.path), c.fileName) << c.path;
    EXPECT_EQ(qor::GetFileExtension(c.path), c.extension) << c.path;
    EXPECT_EQ(qor::RemoveFileExtension(c.path), c.withoutExtension) << c.path;
    EXPECT_EQ(qor::GetFileName(W(c.path)), W(c.fileName)) << c.path;
    EXPECT_EQ(qor::GetFileExtension(W(c.path)), W(c.extension)) << c.path;
    EXPECT_EQ(qor::RemoveFileExtension(W(c.path)), W(c.withoutExtension)) << c.path;
  }
  // The new ending is put on as given, with no dot added, which is why "-PS1.bgimg" can replace
  // ".seq". A path without an extension just gets the ending appended, and an empty ending removes
  // the old one.
  EXPECT_EQ(qor::ChangeFileExtension("rec.seq", ".sfmov"), "rec.sfmov");
  EXPECT_EQ(qor::ChangeFileExtension("a.b/c", ".cal"), "a.b/c.cal");
  EXPECT_EQ(qor::ChangeFileExtension("rec.seq", ""), "rec");
  EXPECT_EQ(qor::ChangeFileExtension(L"rec.seq", L"-PS1.bgimg"), L"rec-PS1.bgimg");
}

TEST(PathUtilsParts, MakeValidFileName)
{
  EXPECT_EQ(qor::MakeValidFileName("a.b:c"), "a_b_c");
  // Ten characters in, ten underscores out: each is replaced on its own and runs are not merged.
  // The dot is among them, so an extension has to be added after this call, not before.
  EXPECT_EQ(qor::MakeValidFileName("\\/:*?\"<>|."), "__________");
  EXPECT_EQ(qor::MakeValidFileName("ok name-1 (2)"), "ok name-1 (2)");
  EXPECT_EQ(qor::MakeValidFileName(L"x<y>.seq"), L"x_y__seq");
}

TEST(PathUtilsSeparators, AddRemoveNormalize)
{
  struct SCase
  {
    std::string path;
    std::string normalized; // with '/'
    std::string appended;   // with '\'
    std::string prepended;  // with '/'
    std::string noLeading;
    std::string noTrailing;
  };
  // A separator of either kind counts as present, so appending '\' to "a/" changes nothing. An
  // empty path stays empty; with a separator it would turn into a root. Removal takes off one
  // separator, not the run: "//a//" becomes "/a//". Normalizing changes the kind of each separator
  // but not their number.
  const SCase cases[] = {
      {"", "", "", "", "", ""},
      {"a", "a", "a\\", "/a", "a", "a"},
      {"a/", "a/", "a/", "/a/", "a/", "a"},
      {"\\a\\", "/a/", "\\a\\", "\\a\\", "a\\", "\\a"},
      {"//a//", "//a//", "//a//", "//a//", "/a//", "//a/"},
      {"a\\b/c", "a/b/c", "a\\b/c\\", "/a\\b/c", "a\\b/c", "a\\b/c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::NormalizePathSeparators(c.path, '/'), c.normalized) << c.path;
    EXPECT_EQ(qor::AppendPathSeparator(c.path, '\\'), c.appended) << c.path;
    EXPECT_EQ(qor::PrependPathSeparator(c.path, '/'), c.prepended) << c.path;
    EXPECT_EQ(qor::RemoveLeadingPathSeparator(c.path), c.noLeading) << c.path;
    EXPECT_EQ(qor::RemoveTrailingPathSeparator(c.path), c.noTrailing) << c.path;
    EXPECT_EQ(qor::NormalizePathSeparators(W(c.path), L'/'), W(c.normalized)) << c.path;
    EXPECT_EQ(qor::AppendPathSeparator(W(c.path), L'\\'), W(c.appended)) << c.path;
    EXPECT_EQ(qor::PrependPathSeparator(W(c.path), L'/'), W(c.prepended)) << c.path;
    EXPECT_EQ(qor::RemoveLeadingPathSeparator(W(c.path)), W(c.noLeading)) << c.path;
    EXPECT_EQ(qor::RemoveTrailingPathSeparator(W(c.path)), W(c.noTrailing)) << c.path;
  }
  EXPECT_EQ(qor::NormalizePathSeparators("a/b\\c", '\\'), "a\\b\\c");
}

struct SSplitCase
{
  std::string path;
  std::vector<std::string> components;
};

TEST(PathUtilsComponents, SplitPathAndFirstComponent)
{
  // A single leading separator becomes the component "/", whichever kind it was, so a rooted path
  // can be told from a relative one. A leading pair leaves no component, so "\\srv\share" splits
  // like "srv/share". Runs and trailing separators add no empty components, and "." and ".." stay
  // as they are.
  const SSplitCase cases[] = {
      {"", {}},
      {"/", {"/"}},
      {"\\", {"/"}},
      {"\\a\\\\b\\", {"/", "a", "b"}},
      {"\\\\srv\\share", {"srv", "share"}},
      {"//", {}},
      {"C:\\x", {"C:", "x"}},
      {"a/b", {"a", "b"}},
      {"a///b//", {"a", "b"}},
      {"/home/u/x.seq", {"/", "home", "u", "x.seq"}},
      {"./a/../b", {".", "a", "..", "b"}},
  };
  for (const auto& c : cases) {
    // The old entry shows that SplitPath replaces the list's contents, also when the path is empty
    // and there is nothing to add.
    std::vector<std::string> list = {"stale"};
    qor::SplitPath(list, c.path);
    EXPECT_EQ(list, c.components) << c.path;
    std::vector<std::wstring> wlist = {L"stale"};
    qor::SplitPath(wlist, W(c.path));
    EXPECT_EQ(wlist, W(c.components)) << c.path;

    // GetFirstPathComponent has to agree with the first entry of SplitPath, with "" standing for
    // an empty list.
    const std::string first = c.components.empty() ? "" : c.components[0];
    EXPECT_EQ(qor::GetFirstPathComponent(c.path), first) << c.path;
    EXPECT_EQ(qor::GetFirstPathComponent(W(c.path)), W(first)) << c.path;
  }
}

TEST(PathUtilsComponents, JoinAndCombine)
{
  // The root component already is a separator, so none follows it, and it stays '/' even when
  // joining with '\'. The list {"srv", "share"} can't show that it came from a UNC path, so no
  // leading pair is written.
  EXPECT_EQ(qor::JoinPath({"/", "a", "b"}, '\\'), "/a\\b");
  EXPECT_EQ(qor::JoinPath({}, '/'), "");
  EXPECT_EQ(qor::JoinPath({"C:", "d", "x.seq"}, '/'), "C:/d/x.seq");
  EXPECT_EQ(qor::JoinPath({"srv", "share"}, '\\'), "srv\\share");
  EXPECT_EQ(qor::JoinPath(W({"/", "a", "b"}), L'/'), L"/a/b");

  // The separator is added only if the directory is not empty and doesn't already end in one of
  // either kind. "dir\" therefore keeps its own, and an empty directory doesn't turn "f" into a
  // rooted path.
  EXPECT_EQ(qor::CombinePath("dir", "f", '/'), "dir/f");
  EXPECT_EQ(qor::CombinePath("dir\\", "f", '/'), "dir\\f");
  EXPECT_EQ(qor::CombinePath("", "f", '/'), "f");
  EXPECT_EQ(qor::CombinePath("dir", "", '/'), "dir/");
  EXPECT_EQ(qor::CombinePath("dir", "/f", '/'), "dir//f"); // the name is taken as it is
  EXPECT_EQ(qor::CombinePath(L"C:/cal", L"x.xml", L'/'), L"C:/cal/x.xml");
}

struct SResolveCase
{
  std::string base;
  std::string relative;
  char separator;
  std::string expected;
};

TEST(PathUtilsWhole, ResolvePath)
{
  // First row traced: the base gives C:, data; ".." leaves C:; "cal" makes C:, cal; "." puts back
  // C:, data; "x.xml" is added to that, so "cal" is gone. The result is joined with the given
  // separator. A UNC base gets its leading pair back, even when ".." has removed all its
  // components and just "//" is left.
  const SResolveCase cases[] = {
      {"C:/data", "../cal/./x.xml", '/', "C:/data/x.xml"}, // "." goes back to the base's components
      {"C:/data", "./x", '/', "C:/data/x"},
      {"C:/data", "../cal/x.xml", '/', "C:/cal/x.xml"},
      {"\\\\srv\\d", "x", '\\', "\\\\srv\\d\\x"},
      {"\\\\srv\\d", "../..", '/', "//"},
      {"/home/u", "a/b", '/', "/home/u/a/b"},
      {"/home/u", "../v/x", '/', "/home/v/x"},
      {"a/b", "../../..", '/', ""}, // nothing to remove from an empty list
      {"", "x/y", '/', "x/y"},
      {"C:/data", "", '/', "C:/data"},
      {"C:\\data", "..\\x", '\\', "C:\\x"},
      {"C:/data", "/abs", '/', "C:/data//abs"}, // an absolute argument is not recognised
      // ".." never climbs above the root or the drive: the result stays absolute.
      {"/home", "../../../etc/x", '/', "/etc/x"},
      {"/", "..", '/', "/"},
      {"C:/data", "../../x", '/', "C:/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::ResolvePath(c.base, c.relative, c.separator), c.expected) << c.base << " + " << c.relative;
    EXPECT_EQ(qor::ResolvePath(W(c.base), W(c.relative), static_cast<wchar_t>(c.separator)), W(c.expected))
        << c.base << " + " << c.relative;
  }
}

struct SRelativeCase
{
  std::string base;
  std::string target;
  std::string expected;
};

TEST(PathUtilsWhole, GetRelativePath)
{
  // The base is taken as a directory. In the first row C: and data are shared, the leftover "rec"
  // costs one "..", and the rest of the target follows. Components match without regard to case.
  // Across drives or shares no relative path exists, so the target comes back unchanged,
  // separators included; plain relative paths with nothing in common still get one, as "x" to "y"
  // shows.
  const SRelativeCase cases[] = {
      {"C:/data/rec", "C:/data/cal/a.xml", "../cal/a.xml"},
      {"C:/data", "D:/x.xml", "D:/x.xml"}, // different drives
      {"C:/a", "c:/A/b.txt", "b.txt"},
      {"a/b", "a/b", ""},
      {"x", "y", "../y"},
      {"", "y", "y"},
      {"x", "", ""},
      {"\\\\srv\\a", "\\\\other\\b", "\\\\other\\b"}, // different shares
      {"\\\\srv\\a", "\\\\srv\\a\\f", "f"},
      {"file://h/a", "C:/b", "C:/b"},
      {"/home/u/a", "/home/u/b/c.seq", "../b/c.seq"},
      {"/home/u/a", "/mnt/x", "../../../mnt/x"},
      {"C:\\d\\r1", "C:\\d\\r1\\sub\\a.seq", "sub/a.seq"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::GetRelativePath(c.base, c.target, '/'), c.expected) << c.base << " -> " << c.target;
    EXPECT_EQ(qor::GetRelativePath(W(c.base), W(c.target), L'/'), W(c.expected)) << c.base << " -> " << c.target;
  }
  EXPECT_EQ(qor::GetRelativePath("C:/data/rec", "C:/data/cal/a.xml", '\\'), "..\\cal\\a.xml");
}

struct SCommonCase
{
  std::vector<std::string> paths;
  std::string expected;
};

TEST(PathUtilsWhole, GetCommonDirectory)
{
  // With several paths the file names are left out and the shared leading components are joined
  // with '/'. Matching ignores case and the spelling comes from the first path, so "C:\d\r1" and
  // "c:/D/r1" give "C:/d/r1". Paths with only the root in common give "/", those with nothing in
  // common "".
  const SCommonCase cases[] = {
      {{}, ""},
      {{"C:\\d\\r1\\a.seq"}, "C:\\d\\r1"}, // one path: its directory, separators as they were
      {{"C:\\d\\r1\\a.seq", "C:\\d\\r2\\b.seq"}, "C:/d"},
      {{"C:\\d\\r1\\a.seq", "c:/D/r1/b.seq"}, "C:/d/r1"},
      {{"C:/d/r1/a.seq", "C:/d/r1/sub/b.seq", "C:/d/r1/c.seq"}, "C:/d/r1"},
      {{"C:/d/a.seq", "D:/d/b.seq"}, ""},
      {{"\\\\srv\\s\\a", "\\\\srv\\s\\b"}, "srv/s"}, // the UNC pair is not restored
      {{"/home/u/r1/a", "/home/u/r2/b"}, "/home/u"},
      {{"/a/x", "/b/y"}, "/"},
      {{"a", "b"}, ""},
  };
  for (const auto& c : cases) {
    // The failure message shows the first path, so the empty list has to be guarded against here.
    EXPECT_EQ(qor::GetCommonDirectory(c.paths), c.expected) << (c.paths.empty() ? "" : c.paths[0]);
    EXPECT_EQ(qor::GetCommonDirectory(W(c.paths)), W(c.expected)) << (c.paths.empty() ? "" : c.paths[0]);
  }
}

struct SRelationCase
{
  std::string a;
  std::string b;
  bool same;
  bool ancestor;    // a is an ancestor of b
  bool directChild; // b is a direct child of a
};

TEST(PathUtilsWhole, SameAncestorChild)
{
  // Whole components are compared, not text, so "C:/d" is no ancestor of "C:/dx/r1". Case and
  // trailing separators don't matter, also under "/". A leading "/" is a component and sets "/a"
  // apart from "a", while a UNC pair is not, so "\\srv\x" equals "srv/x". A path is not its own
  // ancestor; the empty path is an ancestor of "a". A direct child has exactly one component more.
  const SRelationCase cases[] = {
      {"C:\\Data\\x", "c:/data/x/", true, false, false},
      {"\\\\srv\\x", "srv/x", true, false, false},
      {"/a", "a", false, false, false},
      {"", "", true, false, false},
      {"", "a", false, true, true},
      {"", "a/b", false, true, false},
      {"C:/d", "C:/d/r1", false, true, true},
      {"C:/d", "c:\\D\\r1\\a.seq", false, true, false},
      {"C:/d/r1", "C:/d", false, false, false},
      {"C:/d", "C:/dx/r1", false, false, false},
      {"/", "/home", false, true, true},
      {"/home/u", "/home/U/x", false, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::IsSamePath(c.a, c.b), c.same) << c.a << " , " << c.b;
    // Sameness must hold in both directions, so the swapped pair is checked too. The other two
    // relations depend on the order.
    EXPECT_EQ(qor::IsSamePath(c.b, c.a), c.same) << c.b << " , " << c.a;
    EXPECT_EQ(qor::IsAncestorPath(c.a, c.b), c.ancestor) << c.a << " , " << c.b;
    EXPECT_EQ(qor::IsDirectChildPath(c.a, c.b), c.directChild) << c.a << " , " << c.b;
    EXPECT_EQ(qor::IsSamePath(W(c.a), W(c.b)), c.same) << c.a << " , " << c.b;
    EXPECT_EQ(qor::IsAncestorPath(W(c.a), W(c.b)), c.ancestor) << c.a << " , " << c.b;
    EXPECT_EQ(qor::IsDirectChildPath(W(c.a), W(c.b)), c.directChild) << c.a << " , " << c.b;
  }
}

} // namespace
