/*
 * Takes paths apart, compares them and builds new ones purely as text. Each operation is written
 * once as a template over the character type, and the public narrow and wide overloads forward to
 * it, so both behave alike. Work on whole paths takes one route: ForEachComponent cuts a path into
 * components, SplitPathT collects them, CountCommon compares two lists from the front, and
 * JoinPathT puts a list together again. A leading pair of separators yields no component, so code
 * that must keep it handles it apart. No state is kept between calls.
 */
#include "core/base/PathUtils.h"

#include "core/base/StringUtils.h"

#include <algorithm>

namespace qor {

namespace {

template <typename TChar>
using TString = std::basic_string<TChar>;
// A std::string does not deduce to a view parameter, which is why calls below spell out
// TView<TChar>(path).
template <typename TChar>
using TView = std::basic_string_view<TChar>;
template <typename TChar>
using TList = std::vector<std::basic_string<TChar>>;

// Has static storage because ForEachComponent hands out a view of it. The view takes one character
// and leaves out the terminator.
template <typename TChar>
constexpr TChar kRootComponent[] = {TChar('/'), TChar(0)};

// Compares ranges instead of asking the C library, so the result does not depend on the locale.
template <typename TChar>
constexpr bool IsAsciiLetter(TChar c)
{
  return (c >= TChar('A') && c <= TChar('Z')) || (c >= TChar('a') && c <= TChar('z'));
}

template <typename TChar>
bool IsUncPathT(TView<TChar> path)
{
  return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

// Excludes what IsUncPathT accepts: "/" and "/a" are rooted, "//" and "//a" are not.
template <typename TChar>
bool IsRootedPathT(TView<TChar> path)
{
  return !path.empty() && IsPathSeparator(path[0]) && (path.size() == 1 || !IsPathSeparator(path[1]));
}

template <typename TChar>
bool HasDriveLetterT(TView<TChar> path)
{
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == TChar(':');
}

template <typename TChar>
bool HasUriSchemeT(TView<TChar> path)
{
  std::size_t k = 0;
  while (k < path.size() && IsAsciiLetter(path[k]))
    ++k;
  return k > 0 && path.size() >= k + 3 && path[k] == TChar(':') && IsPathSeparator(path[k + 1]) &&
         IsPathSeparator(path[k + 2]);
}

template <typename TChar>
std::size_t FindLastSeparator(const TString<TChar>& path)
{
  // The decrement sits in the condition, so the unsigned index stops after 0 and an empty path
  // never enters the loop.
  for (std::size_t k = path.size(); k-- > 0;)
    if (IsPathSeparator(path[k]))
      return k;
  return TString<TChar>::npos;
}

template <typename TChar>
TString<TChar> GetDirectoryNameT(const TString<TChar>& path)
{
  // Copy the path with every run of separators shrunk to its first character;
  // a leading UNC pair is kept and swallows a run directly after it.
  TString<TChar> copy;
  copy.reserve(path.size());
  std::size_t begin = 0;
  std::size_t pairLength = 0;
  bool previousSeparator = false;
  // The pair is copied outside the loop, which would shrink it to one separator. Setting
  // previousSeparator makes a third separator directly after it vanish too.
  if (IsUncPathT(TView<TChar>(path))) {
    copy.append(path, 0, 2);
    begin = pairLength = 2;
    previousSeparator = true;
  }
  // Counts only separators outside the UNC pair: "//srv" has none and so gives an empty directory.
  bool metSeparator = false;
  for (std::size_t k = begin; k < path.size(); ++k) {
    const TChar c = path[k];
    if (!IsPathSeparator(c)) {
      copy.push_back(c);
      previousSeparator = false;
    } else {
      metSeparator = true;
      if (!previousSeparator)
        copy.push_back(c);
      previousSeparator = true;
    }
  }
  if (!metSeparator)
    return {};
  const std::size_t last = FindLastSeparator(copy);
  // The last separator left belongs to the pair itself, as for "///f", whose copy is "//f": the
  // pair is the whole directory.
  if (last == TString<TChar>::npos || last < pairLength)
    return copy.substr(0, pairLength);
  // Cuts the separator off as well: "a//b/c" was copied as "a/b/c" and becomes "a/b", while "/f"
  // becomes empty.
  copy.resize(last);
  return copy;
}

template <typename TChar>
TString<TChar> GetFileNameT(const TString<TChar>& path)
{
  const std::size_t last = FindLastSeparator(path);
  // A path ending in a separator gives an empty name, since the text after it is empty.
  return last == TString<TChar>::npos ? path : path.substr(last + 1);
}

// The index of the dot that starts the extension, else npos.
template <typename TChar>
std::size_t FindExtension(const TString<TChar>& path)
{
  const std::size_t dot = path.rfind(TChar('.'));
  if (dot == TString<TChar>::npos)
    return dot;
  // A dot before the last separator belongs to a directory name: "dir.d/file" has no extension. In
  // "a.tar.gz" only ".gz" counts, and in ".cfg" the whole name does.
  const std::size_t last = FindLastSeparator(path);
  return last == TString<TChar>::npos || dot > last ? dot : TString<TChar>::npos;
}

template <typename TChar>
TString<TChar> GetFileExtensionT(const TString<TChar>& path)
{
  const std::size_t dot = FindExtension(path);
  return dot == TString<TChar>::npos ? TString<TChar>() : path.substr(dot);
}

template <typename TChar>
void RemoveFileExtensionT(TString<TChar>& path)
{
  const std::size_t dot = FindExtension(path);
  if (dot != TString<TChar>::npos)
    path.resize(dot);
}

// Replaces one for one, so the length stays the same. The dot is replaced too ("a.b:c" gives
// "a_b_c"), so an extension has to be added after this call.
template <typename TChar>
void MakeValidFileNameT(TString<TChar>& name)
{
  static constexpr TChar kInvalid[] = {TChar('\\'), TChar('/'), TChar(':'), TChar('*'), TChar('?'),
                                       TChar('"'),  TChar('<'), TChar('>'), TChar('|'), TChar('.')};
  for (TChar& c : name)
    if (std::find(std::begin(kInvalid), std::end(kInvalid), c) != std::end(kInvalid))
      c = TChar('_');
}

template <typename TChar>
void NormalizePathSeparatorsT(TString<TChar>& path, TChar separator)
{
  for (TChar& c : path)
    if (IsPathSeparator(c))
      c = separator;
}

template <typename TChar>
void AppendPathSeparatorT(TString<TChar>& path, TChar separator)
{
  // An empty path stays empty; a separator added to it would turn "no directory" into the root.
  if (!path.empty() && !IsPathSeparator(path.back()))
    path.push_back(separator);
}

template <typename TChar>
void PrependPathSeparatorT(TString<TChar>& path, TChar separator)
{
  if (!path.empty() && !IsPathSeparator(path[0]))
    path.insert(std::size_t(0), std::size_t(1), separator);
}

template <typename TChar>
void RemoveLeadingPathSeparatorT(TString<TChar>& path)
{
  // Takes off a single separator, so "//srv" becomes "/srv", a rooted path instead of a UNC one.
  if (!path.empty() && IsPathSeparator(path[0]))
    path.erase(0, 1);
}

template <typename TChar>
void RemoveTrailingPathSeparatorT(TString<TChar>& path)
{
  if (!path.empty() && IsPathSeparator(path.back()))
    path.pop_back();
}

// Calls component(view) for each component of the path, in order.
template <typename TChar, typename TComponent>
void ForEachComponent(TView<TChar> path, TComponent component)
{
  // The root is reported here because the loop below skips leading separators. "/a//b/" gives "/",
  // "a", "b"; "//srv/x" gives "srv", "x".
  if (IsRootedPathT(path))
    component(TView<TChar>(kRootComponent<TChar>, 1));
  std::size_t pos = 0;
  for (;;) {
    // Skipping a whole run means that no component is ever empty, however many separators stand
    // together or at the end.
    while (pos < path.size() && IsPathSeparator(path[pos]))
      ++pos;
    if (pos >= path.size())
      return;
    std::size_t end = pos;
    while (end < path.size() && !IsPathSeparator(path[end]))
      ++end;
    // The view points into the caller's path, so a callback that keeps the component must copy it.
    component(path.substr(pos, end - pos));
    pos = end;
  }
}

template <typename TChar>
void SplitPathT(TList<TChar>& list, TView<TChar> path)
{
  // The list is emptied before the path is read, so the path must not view text owned by this
  // list. The form that returns a new list has no such condition.
  list.clear();
  ForEachComponent(path, [&](TView<TChar> c) { list.emplace_back(c); });
}

template <typename TChar>
TList<TChar> SplitPathT(TView<TChar> path)
{
  TList<TChar> list;
  SplitPathT(list, path);
  return list;
}

template <typename TChar>
TString<TChar> GetFirstPathComponentT(TView<TChar> path)
{
  TString<TChar> first;
  bool found = false;
  // ForEachComponent has no way to stop early; the flag makes the callback ignore everything after
  // the first component.
  ForEachComponent(path, [&](TView<TChar> c) {
    if (!found) {
      first.assign(c);
      found = true;
    }
  });
  return first;
}

template <typename TChar>
TString<TChar> CombinePathT(TString<TChar> directory, TView<TChar> name, TChar separator)
{
  // The test for an empty directory lets JoinPathT start from nothing without a leading separator;
  // the test of the last character keeps the root "/" from being doubled.
  if (!directory.empty() && !IsPathSeparator(directory.back()))
    directory.push_back(separator);
  directory.append(name);
  return directory;
}

template <typename TChar>
TString<TChar> JoinPathT(const TList<TChar>& list, TChar separator)
{
  TString<TChar> result;
  // "/", "a", "b" grows as "/", "/a", "/a/b". The root component stays '/' whichever separator is
  // passed. Moving result in and out avoids copying the text at each step.
  for (const auto& component : list)
    result = CombinePathT(std::move(result), TView<TChar>(component), separator);
  return result;
}

// The number of leading components of a and b that match, up to the shorter
// length.
template <typename TChar>
std::size_t CountCommon(const TList<TChar>& a, const TList<TChar>& b)
{
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t k = 0;
  // Compares whole components, not characters, so "/a/b" and "/a/bc" share only "/" and "a".
  while (k < n && EqualsNoCase(TView<TChar>(a[k]), TView<TChar>(b[k])))
    ++k;
  return k;
}

// A first component that ".." cannot climb above: the root of a rooted path
// or a drive ("C:").
template <typename TChar>
bool IsTopComponent(const TList<TChar>& list)
{
  if (list.size() != 1)
    return false;
  const TString<TChar>& c = list[0];
  // The size test matters for the drive form: HasDriveLetterT looks only at the start and would
  // also accept "C:x".
  return (c.size() == 1 && c[0] == TChar('/')) || (c.size() == 2 && HasDriveLetterT(TView<TChar>(c)));
}

template <typename TChar>
TString<TChar> ResolvePathT(const TString<TChar>& base, const TString<TChar>& relative, TChar separator)
{
  const TList<TChar> baseList = SplitPathT(TView<TChar>(base));
  // baseList is kept untouched beside the working list because a "." component goes back to it.
  TList<TChar> list = baseList;
  // These arrays have no terminator, so the views made from them must be given their length.
  const TChar dotDot[] = {TChar('.'), TChar('.')};
  const TChar dot[] = {TChar('.')};
  ForEachComponent(TView<TChar>(relative), [&](TView<TChar> c) {
    if (c == TView<TChar>(dotDot, 2)) {
      // The parent of the root (or of a drive) is the root itself.
      if (!list.empty() && !IsTopComponent(list))
        list.pop_back();
    } else if (c == TView<TChar>(dot, 1)) {
      // Everything applied so far is dropped, not just this component: "x/./y" on base "/a" gives
      // "/a/y".
      list = baseList;
    } else {
      list.emplace_back(c);
    }
  });
  TString<TChar> result = JoinPathT(list, separator);
  // Splitting lost the pair of a UNC base, so it is put back, written with the requested
  // separator: "\\srv\s" and "f" with '/' give "//srv/s/f".
  if (IsUncPathT(TView<TChar>(base)) && !IsUncPathT(TView<TChar>(result)))
    result.insert(0, 2, separator);
  return result;
}

template <typename TChar>
bool HasRoot(TView<TChar> path)
{
  return HasDriveLetterT(path) || IsUncPathT(path) || HasUriSchemeT(path);
}

template <typename TChar>
TString<TChar> GetRelativePathT(const TString<TChar>& base, const TString<TChar>& target, TChar separator)
{
  const TList<TChar> baseList = SplitPathT(TView<TChar>(base));
  const TList<TChar> targetList = SplitPathT(TView<TChar>(target));
  if (baseList.empty() || targetList.empty())
    return target;
  // For base "/a/b" and target "/a/c/f.xml" the lists share "/" and "a". One ".." leaves "b", then
  // "c" and "f.xml" follow: "../c/f.xml". Equal paths give an empty text.
  const std::size_t common = CountCommon(baseList, targetList);
  if (common == 0 && (HasRoot(TView<TChar>(base)) || HasRoot(TView<TChar>(target))))
    return target; // different roots: no relative path leads there

  const TChar dotDot[] = {TChar('.'), TChar('.')};
  TString<TChar> result;
  bool first = true;
  auto add = [&](TView<TChar> item) {
    if (first)
      result.assign(item);
    else
      result = CombinePathT(std::move(result), item, separator);
    first = false;
  };
  for (std::size_t k = common; k < baseList.size(); ++k)
    add(TView<TChar>(dotDot, 2));
  for (std::size_t k = common; k < targetList.size(); ++k)
    add(TView<TChar>(targetList[k]));
  return result;
}

template <typename TChar>
TString<TChar> GetCommonDirectoryT(const TList<TChar>& paths)
{
  if (paths.empty())
    return {};
  if (paths.size() == 1)
    return GetDirectoryNameT(paths[0]);
  // The view refers to a temporary that lives until the end of this statement; that is enough,
  // because SplitPathT copies each component into a string.
  TList<TChar> common = SplitPathT(TView<TChar>(GetDirectoryNameT(paths[0])));
  TList<TChar> other;
  for (std::size_t k = 1; k < paths.size() && !common.empty(); ++k) {
    SplitPathT(other, TView<TChar>(GetDirectoryNameT(paths[k])));
    // CountCommon never exceeds the size of common, so this only shortens the list. "/a/b/x" and
    // "/a/c/y" leave "/" and "a", joined as "/a". Once the list is empty, the loop stops.
    common.resize(CountCommon(common, other));
  }
  return JoinPathT(common, TChar('/'));
}

// Repeated and trailing separators do not matter, so "/a//b/" equals "\A\b". "." and ".." are
// compared as plain names: "/a/../b" and "/b" differ.
template <typename TChar>
bool IsSamePathT(const TString<TChar>& a, const TString<TChar>& b)
{
  const TList<TChar> la = SplitPathT(TView<TChar>(a));
  const TList<TChar> lb = SplitPathT(TView<TChar>(b));
  return la.size() == lb.size() && CountCommon(la, lb) == la.size();
}

template <typename TChar>
bool IsAncestorPathT(const TString<TChar>& ancestor, const TString<TChar>& descendant)
{
  const TList<TChar> la = SplitPathT(TView<TChar>(ancestor));
  const TList<TChar> ld = SplitPathT(TView<TChar>(descendant));
  // The strict comparison keeps a path from being its own ancestor. An ancestor without components
  // matches every path that has one.
  return la.size() < ld.size() && CountCommon(la, ld) == la.size();
}

template <typename TChar>
bool IsDirectChildPathT(const TString<TChar>& parent, const TString<TChar>& child)
{
  const TList<TChar> lp = SplitPathT(TView<TChar>(parent));
  const TList<TChar> lc = SplitPathT(TView<TChar>(child));
  // Adding to the parent's size, rather than subtracting from the child's, avoids unsigned
  // wrap-around when the child is empty.
  return lc.size() == lp.size() + 1 && CountCommon(lp, lc) == lp.size();
}

} // namespace

// ---------------------------------------------------------------------------
// Path kinds

bool IsUncPath(std::string_view path)
{
  return IsUncPathT(path);
}
bool IsUncPath(std::wstring_view path)
{
  return IsUncPathT(path);
}
bool IsRootedPath(std::string_view path)
{
  return IsRootedPathT(path);
}
bool IsRootedPath(std::wstring_view path)
{
  return IsRootedPathT(path);
}
bool HasDriveLetter(std::string_view path)
{
  return HasDriveLetterT(path);
}
bool HasDriveLetter(std::wstring_view path)
{
  return HasDriveLetterT(path);
}
bool HasUriScheme(std::string_view path)
{
  return HasUriSchemeT(path);
}
bool HasUriScheme(std::wstring_view path)
{
  return HasUriSchemeT(path);
}

// ---------------------------------------------------------------------------
// Parts of a path

std::string GetDirectoryName(const std::string& path)
{
  return GetDirectoryNameT(path);
}
std::wstring GetDirectoryName(const std::wstring& path)
{
  return GetDirectoryNameT(path);
}
std::string GetFileName(const std::string& path)
{
  return GetFileNameT(path);
}
std::wstring GetFileName(const std::wstring& path)
{
  return GetFileNameT(path);
}
std::string GetFileExtension(const std::string& path)
{
  return GetFileExtensionT(path);
}
std::wstring GetFileExtension(const std::wstring& path)
{
  return GetFileExtensionT(path);
}
// The path is taken by value: the template edits this copy in place and the caller's string stays
// as it was. The other functions here that take a path by value work the same way.
std::string RemoveFileExtension(std::string path)
{
  RemoveFileExtensionT(path);
  return path;
}
std::wstring RemoveFileExtension(std::wstring path)
{
  RemoveFileExtensionT(path);
  return path;
}
std::string ChangeFileExtension(std::string path, const std::string& extension)
{
  RemoveFileExtensionT(path);
  // The extension is appended as given: "a.txt" with ".xml" gives "a.xml", with "xml" it gives
  // "axml", and with an empty text the extension is just removed.
  path.append(extension);
  return path;
}
std::wstring ChangeFileExtension(std::wstring path, const std::wstring& extension)
{
  RemoveFileExtensionT(path);
  path.append(extension);
  return path;
}
std::string GetFirstPathComponent(const std::string& path)
{
  return GetFirstPathComponentT(std::string_view(path));
}
std::wstring GetFirstPathComponent(const std::wstring& path)
{
  return GetFirstPathComponentT(std::wstring_view(path));
}
std::string MakeValidFileName(std::string name)
{
  MakeValidFileNameT(name);
  return name;
}
std::wstring MakeValidFileName(std::wstring name)
{
  MakeValidFileNameT(name);
  return name;
}

// ---------------------------------------------------------------------------
// Separators

std::string NormalizePathSeparators(std::string path, char separator)
{
  NormalizePathSeparatorsT(path, separator);
  return path;
}
std::wstring NormalizePathSeparators(std::wstring path, wchar_t separator)
{
  NormalizePathSeparatorsT(path, separator);
  return path;
}
std::string AppendPathSeparator(std::string path, char separator)
{
  AppendPathSeparatorT(path, separator);
  return path;
}
std::wstring AppendPathSeparator(std::wstring path, wchar_t separator)
{
  AppendPathSeparatorT(path, separator);
  return path;
}
std::string PrependPathSeparator(std::string path, char separator)
{
  PrependPathSeparatorT(path, separator);
  return path;
}
std::wstring PrependPathSeparator(std::wstring path, wchar_t separator)
{
  PrependPathSeparatorT(path, separator);
  return path;
}
std::string RemoveLeadingPathSeparator(std::string path)
{
  RemoveLeadingPathSeparatorT(path);
  return path;
}
std::wstring RemoveLeadingPathSeparator(std::wstring path)
{
  RemoveLeadingPathSeparatorT(path);
  return path;
}
std::string RemoveTrailingPathSeparator(std::string path)
{
  RemoveTrailingPathSeparatorT(path);
  return path;
}
std::wstring RemoveTrailingPathSeparator(std::wstring path)
{
  RemoveTrailingPathSeparatorT(path);
  return path;
}

// ---------------------------------------------------------------------------
// Components and whole paths

// Built apart and then moved in: the path may be one of the list's own entries.
void SplitPath(std::vector<std::string>& list, const std::string& path)
{
  list = SplitPathT(std::string_view(path));
}
void SplitPath(std::vector<std::wstring>& list, const std::wstring& path)
{
  list = SplitPathT(std::wstring_view(path));
}
// Does not restore every path that was split: repeated and trailing separators and a leading UNC
// pair are gone from the list.
std::string JoinPath(const std::vector<std::string>& list, char separator)
{
  return JoinPathT(list, separator);
}
std::wstring JoinPath(const std::vector<std::wstring>& list, wchar_t separator)
{
  return JoinPathT(list, separator);
}
std::string CombinePath(std::string directory, const std::string& name, char separator)
{
  // The directory is already a private copy, so moving it on lets the template append to it
  // without a second copy.
  return CombinePathT(std::move(directory), std::string_view(name), separator);
}
std::wstring CombinePath(std::wstring directory, const std::wstring& name, wchar_t separator)
{
  return CombinePathT(std::move(directory), std::wstring_view(name), separator);
}
std::string ResolvePath(const std::string& base, const std::string& relative, char separator)
{
  return ResolvePathT(base, relative, separator);
}
std::wstring ResolvePath(const std::wstring& base, const std::wstring& relative, wchar_t separator)
{
  return ResolvePathT(base, relative, separator);
}
std::string GetRelativePath(const std::string& baseDirectory, const std::string& target, char separator)
{
  return GetRelativePathT(baseDirectory, target, separator);
}
std::wstring GetRelativePath(const std::wstring& baseDirectory, const std::wstring& target, wchar_t separator)
{
  return GetRelativePathT(baseDirectory, target, separator);
}
std::string GetCommonDirectory(const std::vector<std::string>& paths)
{
  // There is no separator argument: several paths are joined with '/', while a single path keeps
  // the separators it came with.
  return GetCommonDirectoryT(paths);
}
std::wstring GetCommonDirectory(const std::vector<std::wstring>& paths)
{
  return GetCommonDirectoryT(paths);
}
bool IsSamePath(const std::string& a, const std::string& b)
{
  return IsSamePathT(a, b);
}
bool IsSamePath(const std::wstring& a, const std::wstring& b)
{
  return IsSamePathT(a, b);
}
bool IsAncestorPath(const std::string& ancestor, const std::string& descendant)
{
  return IsAncestorPathT(ancestor, descendant);
}
bool IsAncestorPath(const std::wstring& ancestor, const std::wstring& descendant)
{
  return IsAncestorPathT(ancestor, descendant);
}
bool IsDirectChildPath(const std::string& parent, const std::string& child)
{
  return IsDirectChildPathT(parent, child);
}
bool IsDirectChildPath(const std::wstring& parent, const std::wstring& child)
{
  return IsDirectChildPathT(parent, child);
}

} // namespace qor
