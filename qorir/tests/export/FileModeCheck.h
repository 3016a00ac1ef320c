#pragma once

// The permissions of the files one writer leaves, as every file the program
// writes for the user must have them. The writer runs twice into a folder of
// its own under a umask of 022:
// - into the empty folder: every file it wrote is mode 0644;
// - over those files, after each was given mode 0640 and another owner
//   (another user and group when the test runs as root, else another of its
//   groups when it has one): every file is a new one (the old one replaced,
//   not written in place) with that mode and owner.
// Neither run may leave anything else, a temporary file least of all.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <vector>

namespace qor::ir::test {

// Sets the umask for its lifetime.
class CUmaskScope
{
public:
  explicit CUmaskScope(mode_t mask) : m_old(::umask(mask)) {}
  ~CUmaskScope() { ::umask(m_old); }
  CUmaskScope(const CUmaskScope&) = delete;
  CUmaskScope& operator=(const CUmaskScope&) = delete;

private:
  mode_t m_old;
};

struct SFileOwner
{
  uid_t user;
  gid_t group;
};

// An owner the test may give its files that is not the one a new file gets.
inline SFileOwner OtherFileOwner()
{
  if (::geteuid() == 0)
    return {1234, 1235};
  std::vector<gid_t> groups(64);
  const int count = ::getgroups(int(groups.size()), groups.data());
  for (int i = 0; i < count; ++i)
    if (groups[std::size_t(i)] != ::getegid())
      return {::geteuid(), groups[std::size_t(i)]};
  return {::geteuid(), ::getegid()};
}

// Writes into the folder (which exists); true when it says it wrote.
using TFolderWriter = std::function<bool(const QString& folder)>;

inline QStringList EntriesOf(const QString& folder)
{
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline void ExpectUsualFileModes(const QString& folder, const TFolderWriter& write)
{
  ASSERT_TRUE(QDir().mkpath(folder));
  const CUmaskScope umask(022);
  ASSERT_TRUE(write(folder)) << "the first write";
  const QStringList names = EntriesOf(folder);
  ASSERT_FALSE(names.isEmpty()) << "nothing was written";
  const SFileOwner other = OtherFileOwner();
  std::map<QString, ino_t> inodes;
  for (const QString& name : names) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    struct stat status = {};
    ASSERT_EQ(::lstat(path.constData(), &status), 0) << name.toStdString();
    EXPECT_TRUE(S_ISREG(status.st_mode)) << name.toStdString();
    EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << "left behind: " << name.toStdString();
    EXPECT_EQ(status.st_mode & 07777, 0644u) << "a new " << name.toStdString();
    inodes[name] = status.st_ino;
    ASSERT_EQ(::chown(path.constData(), other.user, other.group), 0) << name.toStdString();
    ASSERT_EQ(::chmod(path.constData(), 0640), 0) << name.toStdString();
  }

  ASSERT_TRUE(write(folder)) << "the write over the old files";
  EXPECT_EQ(EntriesOf(folder), names);
  for (const QString& name : names) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    struct stat status = {};
    ASSERT_EQ(::lstat(path.constData(), &status), 0) << name.toStdString();
    EXPECT_NE(status.st_ino, inodes[name]) << "not replaced: " << name.toStdString();
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "a replaced " << name.toStdString();
    EXPECT_EQ(status.st_uid, other.user) << "the owner of a replaced " << name.toStdString();
    EXPECT_EQ(status.st_gid, other.group) << "the group of a replaced " << name.toStdString();
  }
}

} // namespace qor::ir::test
