#pragma once

// Paths handled as text, without touching any file system.
//
// Both '\' and '/' are separators on input, in any mix. Operations that insert a
// separator take it as an argument; the file systems pass '/'. Components compare
// ASCII case-insensitively (qor::EqualsNoCase), also on case-sensitive disks: the
// callers ask the disk with the exact name.
//
// Each operation has a narrow (UTF-8) and a wide (UTF-16) overload of the same
// behaviour. Nothing fails: a path that a rule does not fit gives an empty text,
// false, or the input unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// ---------------------------------------------------------------------------
// Path kinds (all false for an empty path)

constexpr bool IsPathSeparator(char c)
{
  return c == '\\' || c == '/';
}
constexpr bool IsPathSeparator(wchar_t c)
{
  return c == L'\\' || c == L'/';
}

// At least two characters, both first ones separators.
bool IsUncPath(std::string_view path);
bool IsUncPath(std::wstring_view path);

// Exactly one separator, or a leading separator not followed by another.
bool IsRootedPath(std::string_view path);
bool IsRootedPath(std::wstring_view path);

// An ASCII letter followed by ':'.
bool HasDriveLetter(std::string_view path);
bool HasDriveLetter(std::wstring_view path);

// One or more ASCII letters, then ':' and two separators ("file://x", "C://x").
bool HasUriScheme(std::string_view path);
bool HasUriScheme(std::wstring_view path);

// ---------------------------------------------------------------------------
// Parts of a path

// The directory part: runs of separators shrink to one, a leading UNC pair is
// kept. "\\srv\share\f" -> "\\srv\share", "C:\f" -> "C:", "a//b/c" -> "a/b",
// "/f" and "f" -> "", "\\srv" -> "", "\\\f" -> "\\".
std::string GetDirectoryName(const std::string& path);
std::wstring GetDirectoryName(const std::wstring& path);

// The text after the last separator; the whole path when it has none.
std::string GetFileName(const std::string& path);
std::wstring GetFileName(const std::wstring& path);

// From the last '.' (included) to the end when that dot lies after the last
// separator; else empty.
std::string GetFileExtension(const std::string& path);
std::wstring GetFileExtension(const std::wstring& path);

// The path without the extension GetFileExtension finds.
std::string RemoveFileExtension(std::string path);
std::wstring RemoveFileExtension(std::wstring path);

// RemoveFileExtension followed by extension (callers include the dot).
std::string ChangeFileExtension(std::string path, const std::string& extension);
std::wstring ChangeFileExtension(std::wstring path, const std::wstring& extension);

// The first component of SplitPath ("/" for a rooted path); empty when none.
std::string GetFirstPathComponent(const std::string& path);
std::wstring GetFirstPathComponent(const std::wstring& path);

// Each of \ / : * ? " < > | and '.' replaced by '_'.
std::string MakeValidFileName(std::string name);
std::wstring MakeValidFileName(std::wstring name);

// ---------------------------------------------------------------------------
// Separators

std::string NormalizePathSeparators(std::string path, char separator);
std::wstring NormalizePathSeparators(std::wstring path, wchar_t separator);

// Appends the separator to a non-empty path that does not end in one.
std::string AppendPathSeparator(std::string path, char separator);
std::wstring AppendPathSeparator(std::wstring path, wchar_t separator);

// Inserts the separator in front of a non-empty path that does not start with one.
std::string PrependPathSeparator(std::string path, char separator);
std::wstring PrependPathSeparator(std::wstring path, wchar_t separator);

// Removes one leading / trailing separator, if there is one.
std::string RemoveLeadingPathSeparator(std::string path);
std::wstring RemoveLeadingPathSeparator(std::wstring path);
std::string RemoveTrailingPathSeparator(std::string path);
std::wstring RemoveTrailingPathSeparator(std::wstring path);

// ---------------------------------------------------------------------------
// Components and whole paths

// Fills list (cleared first) with the components: "/" first for a rooted path,
// then the non-empty texts between separators. A UNC pair gives no component.
void SplitPath(std::vector<std::string>& list, const std::string& path);
void SplitPath(std::vector<std::wstring>& list, const std::wstring& path);

// The components joined with CombinePath, starting from an empty text.
std::string JoinPath(const std::vector<std::string>& list, char separator);
std::wstring JoinPath(const std::vector<std::wstring>& list, wchar_t separator);

// directory + separator (when the directory is non-empty and does not end in
// one) + name.
std::string CombinePath(std::string directory, const std::string& name, char separator);
std::wstring CombinePath(std::wstring directory, const std::wstring& name, wchar_t separator);

// Applies relative to base component by component: ".." drops the last
// component (never the root "/" or a leading drive), "." goes back to the
// components of base, others are appended. A UNC base keeps its leading pair.
// An absolute relative argument is not recognised (callers test first).
std::string ResolvePath(const std::string& base, const std::string& relative, char separator);
std::wstring ResolvePath(const std::wstring& base, const std::wstring& relative, wchar_t separator);

// The path from baseDirectory to target ("../cal/a.xml"); target unchanged when
// either is empty or when they lie on different drives, shares or schemes.
std::string GetRelativePath(const std::string& baseDirectory, const std::string& target, char separator);
std::wstring GetRelativePath(const std::wstring& baseDirectory, const std::wstring& target, wchar_t separator);

// The deepest directory holding all the given files, joined with '/'. One path
// gives its GetDirectoryName unchanged; an empty list an empty text.
std::string GetCommonDirectory(const std::vector<std::string>& paths);
std::wstring GetCommonDirectory(const std::vector<std::wstring>& paths);

// Component lists of equal length that match.
bool IsSamePath(const std::string& a, const std::string& b);
bool IsSamePath(const std::wstring& a, const std::wstring& b);

// The ancestor has fewer components and they match the descendant's first ones.
bool IsAncestorPath(const std::string& ancestor, const std::string& descendant);
bool IsAncestorPath(const std::wstring& ancestor, const std::wstring& descendant);

// The child has exactly one component more and the parent's match its first ones.
bool IsDirectChildPath(const std::string& parent, const std::string& child);
bool IsDirectChildPath(const std::wstring& parent, const std::wstring& child);

} // namespace qor
