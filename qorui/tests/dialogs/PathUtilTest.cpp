#include "qorui/dialogs/PathUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

namespace {

struct SPathCase
{
  const char* path;
  const char* fileName;
  const char* localPaths;
};

TEST(PathUtilTest, FileNamesAndLocalPathsOfSingleAndPairTexts)
{
  const SPathCase cases[] = {
      {"file:///C:/x/a.seq|file:///C:/y/b.avi", "a.seq + b.avi", "/C:/x/a.seq\n/C:/y/b.avi"},
      {"file:///home/u/run.ats", "run.ats", "/home/u/run.ats"},
      // Backslash paths of workspaces written on Windows.
      {"C:\\data\\run.seq", "run.seq", "C:\\data\\run.seq"},
      {"C:\\data\\ir.seq|C:\\data\\vis.avi", "ir.seq + vis.avi", "C:\\data\\ir.seq\nC:\\data\\vis.avi"},
      // Encoded names are shown decoded; a "|" inside a name is no separator.
      {"file:///d/run%201.seq", "run 1.seq", "/d/run 1.seq"},
      // This machine by name; a share elsewhere is no local file.
      {"file://localhost/d/run.seq", "run.seq", "/d/run.seq"},
      {"file://server/d/run.seq|file:///d/v.avi", " + v.avi", "/d/v.avi"},
      {"file:///d/a%7Cb.seq|file:///d/v%23.avi", "a|b.seq + v#.avi", "/d/a|b.seq\n/d/v#.avi"},
      // Only the exact "file:" prefix is a URL.
      {"FILE:///d/x.seq", "x.seq", "FILE:///d/x.seq"},
      {"norx://rec/7", "7", "norx://rec/7"},
      {"plain.seq", "plain.seq", "plain.seq"},
      // Empty parts are kept; no line feed leads while the text is empty.
      {"|file:///d/v.avi", " + v.avi", "/d/v.avi"},
      {"file:///d/i.seq|", "i.seq + ", "/d/i.seq\n"},
      {"", "", ""},
  };
  const PathUtil util;
  for (const SPathCase& c : cases) {
    SCOPED_TRACE(c.path);
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(util.fileNameFromFullPath(path), QString::fromUtf8(c.fileName));
    EXPECT_EQ(util.localPathAndFileFromQmlPath(path), QString::fromUtf8(c.localPaths));
  }
}

TEST(PathUtilTest, TheLocalFileOfAUrlIsThereOnlyForAFileOfThisMachine)
{
  const struct
  {
    const char* url;
    const char* local;
  } cases[] = {
      {"file:///d/run%201.seq", "/d/run 1.seq"},
      {"FILE:///d/x.seq", "/d/x.seq"},
      {"file://localhost/d/x.seq", "/d/x.seq"},
      {"file://server/share/x.seq", ""},
      {"/d/x.seq", ""},
      {"https://example.org/x.seq", ""},
      {"", ""},
  };
  const PathUtil util;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(util.localFileOfUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.local));
  }
}

TEST(PathUtilTest, DirectoryKeepsTheUrlWithoutItsFileName)
{
  const PathUtil util;
  EXPECT_EQ(util.directoryFromFullPath("file:///home/u/run.seq"), "file:///home/u/");
  EXPECT_EQ(util.directoryFromFullPath("file:///home/u/run%201.seq"), "file:///home/u/");
  EXPECT_EQ(util.directoryFromFullPath("file:///home/u/"), "file:///home/u/");
  EXPECT_EQ(util.directoryFromFullPath("file:///run.seq"), "file:///");
}

TEST(PathUtilTest, FileExistsOnlyWhenEveryFileOfThePairExists)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString present = dir.filePath("a b|c.seq");
  QFile file(present);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString presentUrl = QUrl::fromLocalFile(present).toString(QUrl::FullyEncoded);
  const QString missingUrl = QUrl::fromLocalFile(dir.filePath("missing.avi")).toString(QUrl::FullyEncoded);

  const PathUtil util;
  EXPECT_TRUE(util.fileExists(presentUrl));
  EXPECT_TRUE(util.fileExists(presentUrl + "|" + presentUrl));
  EXPECT_FALSE(util.fileExists(presentUrl + "|" + missingUrl));
  EXPECT_FALSE(util.fileExists(missingUrl + "|" + presentUrl));
  // Not a URL: names no file.
  QFile plain(dir.filePath("plain.seq"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  EXPECT_FALSE(util.fileExists(plain.fileName()));
  EXPECT_FALSE(util.fileExists(QString()));
  EXPECT_FALSE(util.fileExists(presentUrl + "|"));
}

// A still picture goes to a reader only as a local regular file of a
// picture's size: not a pipe, a device, a folder, a remote or empty file.
TEST(PathUtilTest, AStillPictureIsALocalRegularFileUnderTheCap)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto make = [&dir](const QString& name, qint64 size) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return QUrl::fromLocalFile(file.fileName()).toString();
  };
  const QString picture = make("v.png", 100);
  const QString empty = make("empty.png", 0);
  const QString huge = make("huge.png", PathUtil::kStillPictureSizeCap + 1);
  const QString fifo = dir.filePath("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, dir.filePath("link.png")));
  // The picture's first folder named as the host of a share: read as a
  // path ("//tmp/..."), the URL would name the picture on this machine.
  const QString local = dir.filePath("v.png");
  const qsizetype firstFolderEnd = local.indexOf(QLatin1Char('/'), 1);
  QUrl share;
  share.setScheme(QStringLiteral("file"));
  share.setHost(local.mid(1, firstFolderEnd - 1));
  share.setPath(local.mid(firstFolderEnd));
  const struct
  {
    QString url;
    bool readable;
  } cases[] = {
      {picture, true},
      {"http://example.invalid/v.png", false},
      {QUrl::fromLocalFile(dir.filePath("missing.png")).toString(), false},
      {QUrl::fromLocalFile(dir.path()).toString(), false},
      {QUrl::fromLocalFile(fifo).toString(), false},
      {QUrl::fromLocalFile(dir.filePath("link.png")).toString(), false},
      {"file:///dev/zero", false},
      {share.toString(), false},
      {empty, false},
      {huge, false},
      {dir.filePath("v.png"), false},
      {QString(), false},
  };
  const PathUtil util;
  for (const auto& c : cases)
    EXPECT_EQ(util.isReadableStillPicture(c.url), c.readable) << c.url.toStdString();
}

} // namespace
