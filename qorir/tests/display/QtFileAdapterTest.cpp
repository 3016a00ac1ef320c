// The core byte stream over Qt's file layer: the program's resources, a
// file on disk in each open mode, positions and the failure results the
// core readers rely on (0 for a failed transfer).

#include "qorir/display/QtFileAdapter.h"

#include "core/io/IFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace qor::ir {
namespace {

// The first built-in palette: a resource of the library.
QString FirstResource()
{
  const QStringList names = QDir(QStringLiteral(":/palettes")).entryList(QDir::Files, QDir::Name);
  return names.isEmpty() ? QString() : QStringLiteral(":/palettes/") + names.front();
}

TEST(QtFileAdapter, ReadsTheProgramsResourcesButCannotWriteThem)
{
  const QString path = FirstResource();
  ASSERT_FALSE(path.isEmpty());
  QFile reference(path);
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
  const QByteArray expected = reference.readAll();
  ASSERT_GT(expected.size(), 16);

  QtFileAdapter file(path, AccessRead | OpenExisting);
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(file.CanRead());
  EXPECT_FALSE(file.CanWrite());
  EXPECT_EQ(file.GetSize(), uint64_t(expected.size()));
  std::vector<char> bytes(size_t(expected.size()) + 10);
  // The end of the file gives fewer bytes, then none.
  EXPECT_EQ(file.Read(bytes.data(), uint32_t(bytes.size())), uint32_t(expected.size()));
  EXPECT_EQ(QByteArray(bytes.data(), expected.size()), expected);
  EXPECT_EQ(file.Read(bytes.data(), 4), 0u);
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_FALSE(file.Reopen(AccessRead | AccessWrite));

  for (int flags : {int(AccessWrite), int(AccessRead | AccessWrite)}) {
    QtFileAdapter writable(path, flags);
    EXPECT_FALSE(writable.isOpen()) << flags;
    EXPECT_FALSE(writable.CanRead());
    EXPECT_FALSE(writable.CanWrite());
  }
}

TEST(QtFileAdapter, SeekOriginsAndPositions)
{
  const QString path = FirstResource();
  ASSERT_FALSE(path.isEmpty());
  QtFileAdapter file(path, AccessRead);
  ASSERT_TRUE(file.isOpen());
  const int64_t size = int64_t(file.GetSize());
  struct SCase
  {
    int64_t offset;
    int origin;
    int64_t expected;
  };
  // Each step starts where the one before left the position.
  const std::vector<SCase> steps = {
      {5, IFile::SeekBegin, 5},
      {3, IFile::SeekCurrent, 8},
      {0, IFile::SeekCurrent, 8},
      {0, IFile::SeekEnd, size},
      {-4, IFile::SeekEnd, size - 4},
      {2, 0, size - 4},                          // unknown origin: no move
      {2, 4, size - 4},                          // likewise
      {-1, IFile::SeekBegin, size - 4},          // before the start: no move
      {INT64_MAX, IFile::SeekCurrent, size - 4}, // past a 64-bit position: no move
      {0, IFile::SeekBegin, 0},
  };
  for (const SCase& step : steps)
    EXPECT_EQ(file.Seek(step.offset, step.origin), step.expected) << step.offset << " from " << step.origin;
  EXPECT_EQ(file.Tell(), 0);
  for (uint32_t flags : {0u, uint32_t(AccessRead), 0xFFFFFFFFu})
    EXPECT_FALSE(file.Reopen(flags));
}

TEST(QtFileAdapter, DiskFilesInEachOpenMode)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("data.bin"));

  // Without the read flag: write only, created.
  {
    QtFileAdapter file(path, AccessWrite | CreateAlways);
    ASSERT_TRUE(file.isOpen());
    EXPECT_FALSE(file.CanRead());
    EXPECT_TRUE(file.CanWrite());
    EXPECT_EQ(file.Write("abcdef", 6), 6u);
    std::array<char, 4> none{};
    EXPECT_EQ(file.Read(none.data(), 4), 0u);
    file.Flush();
    EXPECT_EQ(file.GetSize(), 6u);
  }
  // Read and write: the content stays, sizes change in place.
  {
    QtFileAdapter file(path, AccessRead | AccessWrite);
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(file.CanRead());
    EXPECT_TRUE(file.CanWrite());
    std::array<char, 6> bytes{};
    EXPECT_EQ(file.Read(bytes.data(), 6), 6u);
    EXPECT_EQ(QByteArray(bytes.data(), 6), QByteArray("abcdef"));
    EXPECT_TRUE(file.SetSize(3));
    EXPECT_EQ(file.GetSize(), 3u);
    EXPECT_EQ(file.Seek(0, IFile::SeekEnd), 3);
    EXPECT_EQ(file.Write("XY", 2), 2u);
    file.Close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.Read(bytes.data(), 1), 0u);
    EXPECT_EQ(file.Write("z", 1), 0u);
  }
  QFile check(path);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("abcXY"));
  check.close();
  // Read only, and write only once more, which truncates as QFile does.
  {
    QtFileAdapter file(path, AccessRead);
    ASSERT_TRUE(file.isOpen());
    EXPECT_FALSE(file.CanWrite());
    EXPECT_EQ(file.Write("q", 1), 0u);
  }
  {
    QtFileAdapter file(path, AccessWrite);
    ASSERT_TRUE(file.isOpen());
  }
  EXPECT_EQ(QFileInfo(path).size(), 0);

  // A file that is not there: nothing opens and nothing transfers.
  QtFileAdapter missing(folder.filePath(QStringLiteral("missing/none.bin")), AccessRead);
  EXPECT_FALSE(missing.isOpen());
  EXPECT_FALSE(missing.CanRead());
  EXPECT_FALSE(missing.CanWrite());
  std::array<char, 4> bytes{};
  EXPECT_EQ(missing.Read(bytes.data(), 4), 0u);
  EXPECT_EQ(missing.Write(bytes.data(), 4), 0u);
  EXPECT_EQ(missing.Seek(2, IFile::SeekBegin), 0);
}

} // namespace
} // namespace qor::ir
