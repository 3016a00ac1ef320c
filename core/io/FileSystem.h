#pragma once

// The file system of the machine's disks, and safe replacement of a file.

#include "core/io/File.h"
#include "core/io/IFileSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qor {

// The default file system of the program. It keeps no state: every operation
// is one or a few system calls on the exact name it is given (after '\' has
// become '/'). Paths it builds itself are joined with '/'.
//
// Directory entries: kind 1 for a directory, 2 for anything else, plus 4 when
// the owner may not write it; size in bytes (0 for directories); modified from
// the last-write time in UTC. Symbolic links are followed when looking
// entries up, never when removing trees.
class CFileSystem : public IFileSystem
{
public:
  // Longest current directory or full path handed out (in UTF-16 units,
  // terminator excluded); longer ones give an empty text.
  static constexpr size_t kMaxPathUnits = 2047;

  CFileSystem() = default;
  ~CFileSystem() override;

  // The shared instance; never null. A fresh CFileSystem behaves the same.
  static CFileSystem* GetInstance();

  // A new CFile, or null.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override;
  // The entries of the directory (empty: the current one) whose names match
  // the '|'-separated wildcard list (empty: all), "." and ".." excluded.
  // Not recursive; directories are matched like files. The entries are
  // sorted by name with ASCII letters folded to upper case, then by exact
  // name, so a listing does not depend on the order the disk keeps.
  SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) override;
  // One trailing separator is ignored, so "d/" describes the directory d.
  SDirectoryEntry GetInfo(const std::wstring& path) override;
  // Removes a file (read-only ones too); false for a directory or a missing name.
  bool DeleteFile(const std::wstring& path) override;
  // Recursive: creates every missing prefix; true when the whole path is a
  // directory afterwards (a prefix that is a file fails).
  bool CreateDirectory(const std::wstring& path, bool recursive) override;
  // Recursive: true for a missing path; otherwise removes the tree without
  // following symbolic links (a link is removed, its target left alone) and
  // without entering other file systems mounted inside it; true when the
  // directory itself is gone. A symbolic link given as the path is removed
  // when it points to a directory.
  bool RemoveDirectory(const std::wstring& path, bool recursive) override;
  bool SetCurrentDirectory(const std::wstring& path) override;
  std::wstring GetCurrentDirectory() override;
  // The absolute form, worked out from the text alone: the current directory
  // in front of a relative path, "." and ".." resolved, repeated separators
  // merged, '/' as the separator, a trailing separator kept. No link is
  // resolved. Empty for an empty path.
  std::wstring GetFullPath(const std::wstring& path) override;

  // Creates a new empty file "tim??????.tmp" with a random, unused name in the
  // temporary directory (readable and writable by the owner alone) and
  // returns its full name; empty on failure. The file stays until deleted.
  std::wstring CreateTempFileName();
  // A scratch stream for reading and writing whose file has no name: it
  // disappears when the stream closes. Null on failure.
  std::unique_ptr<IFile> CreateTempFile();
  // Creates a new directory "tim??????" (owner access only) in the temporary
  // directory and returns its full name; empty when none was made.
  std::wstring CreateTempDirectory();
  // Moves a file or directory; an existing target makes it fail and changes
  // nothing. Files move across file systems too (copied, then removed).
  bool RenameFile(const std::wstring& source, const std::wstring& target);
  // As above; with replaceExisting an existing file target is replaced
  // atomically.
  bool RenameFile(const std::wstring& source, const std::wstring& target, bool replaceExisting);
  // The entries of the directory part of the pattern whose names match its
  // last part ('*' and '?', ASCII letters folded; "*.*" matches every name),
  // sorted as Enumerate sorts them.
  SDirectoryListing EnumeratePattern(const std::wstring& pattern);

  // The temporary directory: $TMPDIR when set, else /tmp.
  static std::wstring GetTempDirectory();
  // The name to hand to the system: UTF-8 with '\' turned into '/'; empty
  // for a text holding a NUL unit.
  static std::string ToNativePath(const std::wstring& path);
  // Both paths exist and name one file (same device and inode).
  static bool IsSameFile(const std::wstring& a, const std::wstring& b);
};

// Moves a file to another name on the file system that holds it; an
// existing target is not replaced. File systems without a move get a copy
// and a delete.
bool MoveFileWithin(IFileSystem& fileSystem, const std::wstring& from, const std::wstring& to);

// Gives the owner write permission when the path lacks it; true when the path
// exists and is writable by its owner afterwards.
bool ClearReadOnlyAttribute(const std::wstring& path);

// Replaces a file as a whole or not at all. This is the one way the program
// writes a file for the user, so that every file it writes gets the same
// permissions: a new file those the umask gives a new file (0644 under the
// usual 022), a replaced file its own permissions and, where the process may
// give a file away, its owner and group.
//
// Begin creates a temporary file with a random name in the target's folder
// (so that the final rename stays on one file system) and gives it those
// permissions; the caller writes the new content into GetFile(). Commit
// flushes it to the disk, renames it over the target and flushes the folder.
// Discard, a failed Commit and the destructor of an uncommitted writer remove
// the temporary file, so a reader sees either the old or the new file, never
// a half-written one. A target that is a symbolic link has the file it points
// to replaced.
//
// A writer that opens its output by name itself (an outside program, a
// library that takes a path) uses BeginNamed instead: the temporary file is
// made the same way, its name ending with the given suffix (such writers
// often pick the format by it), and closed again; the writer writes to
// GetTemporaryPath(). As it may have made a new file under that name, Commit
// then gives the file the permissions and owner once more before the rename,
// and refuses anything that is no longer a regular file.
class CAtomicFileWriter
{
public:
  explicit CAtomicFileWriter(std::wstring targetPath);
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;
  ~CAtomicFileWriter();

  bool Begin();
  // The suffix is up to 32 bytes without a separator (empty: none).
  bool BeginNamed(const std::wstring& suffix);
  // The stream of the temporary file between Begin and Commit/Discard, else
  // null (after BeginNamed too).
  IFile* GetFile();
  // The full name of the temporary file between a Begin and Commit/Discard,
  // else empty.
  std::wstring GetTemporaryPath() const;
  bool Commit();
  void Discard();

  const std::wstring& GetTargetPath() const { return m_targetPath; }

private:
  bool Create(const std::string& suffix, bool named);
  // Gives the open temporary file the permissions and owner the rule asks for.
  void ApplyPermissions(int descriptor) const;
  bool CloseNamed();

  std::wstring m_targetPath;
  std::string m_target; // the native name that is replaced
  std::string m_temporary;
  CFile m_file;
  bool m_active = false;
  bool m_named = false;
  bool m_replacing = false; // the target exists as a regular file
  mode_t m_mode = 0;        // the permissions the new file gets
  uid_t m_owner = 0;        // the owner and group of the replaced file
  gid_t m_group = 0;
};

// Writes a file through a CAtomicFileWriter: true when the writer returned
// true and the new file replaced the old one; otherwise the old file is
// untouched and no temporary file is left.
bool ReplaceFileAtomically(const std::wstring& path, const std::function<bool(IFile& file)>& writer);
// The same for content that is at hand whole.
bool ReplaceFileAtomically(const std::wstring& path, std::string_view content);

} // namespace qor
