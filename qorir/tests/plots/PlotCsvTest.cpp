// The CSV path rule and writer the plot modules share: which names reach the
// disk, what numbers and name cells look like, and that every failure (a
// folder that cannot be written, a pipe, a device that refuses bytes) is
// reported without blocking and without touching a good file.

#include "qorir/plots/PlotCsv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qor::ir::CCsvWriter;
using qor::ir::CsvCell;
using qor::ir::CsvPathFromName;
using qor::ir::WriteCsvFile;

// Takes everything, or refuses every write.
class CMemoryDevice : public QIODevice
{
public:
  explicit CMemoryDevice(bool fail = false)
    : m_fail(fail)
  {
    open(QIODevice::WriteOnly);
  }
  std::string bytes;
  int writes = 0;

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override
  {
    ++writes;
    if (m_fail)
      return -1;
    bytes.append(data, static_cast<std::size_t>(size));
    return size;
  }

private:
  bool m_fail;
};

QByteArray ReadAll(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return "<unreadable>";
  return file.readAll();
}

TEST(PlotCsv, PathRule)
{
  struct SCase
  {
    const char* name;
    const char* path;
  };
  const SCase cases[] = {
    {"file:///tmp/a", "/tmp/a.csv"},
    {"file:///tmp/a.csv", "/tmp/a.csv"},
    {"file:///tmp/a.CSV", "/tmp/a.CSV"},
    {"file:///tmp/with%20space", "/tmp/with space.csv"},
    {"/tmp/b", "/tmp/b.csv"},
    {"/tmp/b.Csv", "/tmp/b.Csv"},
    {"relative/c", ""},
    {"c.csv", ""},
    {"http://example.invalid/x.csv", ""},
    {"", ""},
    {"file:///tmp/folder/", ""},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CsvPathFromName(QString::fromUtf8(c.name)).toStdString(), c.path) << c.name;
}

TEST(PlotCsv, NumbersAndCells)
{
  CMemoryDevice device;
  {
    CCsvWriter writer(&device);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {12.5, -0.0, nan, -nan, inf, -inf}) {
      writer.AppendFixed(v);
      writer.Append(',');
    }
    writer.AppendLineEnd();
    for (double v : {25.3125, 1e-300, 1e300, nan, -inf}) {
      writer.AppendScientific(v);
      writer.Append(',');
    }
    writer.AppendLineEnd();
    writer.AppendInteger(-12);
    writer.Append(',');
    writer.AppendUnsigned(18446744073709551615ull);
    writer.AppendLineEnd();
    writer.AppendFixed(1e300);
    ASSERT_TRUE(writer.Flush());
  }
  const std::string big = device.bytes.substr(device.bytes.rfind('\n') + 1);
  EXPECT_EQ(big.size(), 301u + 7u);
  EXPECT_EQ(device.bytes.substr(0, device.bytes.rfind('\n') + 1),
            "12.500000,-0.000000,nan,nan,inf,-inf,\r\n"
            "2.531250e+01,1.000000e-300,1.000000e+300,nan,-inf,\r\n"
            "-12,18446744073709551615\r\n");

  struct SCell
  {
    const char* in;
    const char* out;
  };
  const SCell cells[] = {
    {"plain", "plain"},
    {"a:b|c", "a:b|c"},
    {"a,b", "\"a,b\""},
    {"say \"hi\"", "\"say \"\"hi\"\"\""},
    {"two\nlines", "\"two\nlines\""},
    {"cr\r", "\"cr\r\""},
    {"", ""},
  };
  for (const SCell& c : cells)
    EXPECT_EQ(CsvCell(c.in), c.out) << c.in;
}

TEST(PlotCsv, GathersChunksAndStopsAtTheFirstFailure)
{
  CMemoryDevice device;
  {
    CCsvWriter writer(&device);
    const std::string row(1000, 'x');
    for (int i = 0; i < 200; ++i)
      writer.Append(row);
    // Nothing is written before a chunk is full.
    EXPECT_EQ(device.writes, 3);
    ASSERT_TRUE(writer.Flush());
  }
  EXPECT_EQ(device.bytes.size(), 200000u);
  EXPECT_EQ(device.writes, 4);

  CMemoryDevice failing(true);
  CCsvWriter writer(&failing);
  writer.Append(std::string(CCsvWriter::ChunkSize * 3, 'y'));
  EXPECT_FALSE(writer.Ok());
  EXPECT_EQ(failing.writes, 1);
  EXPECT_FALSE(writer.Flush());
}

TEST(PlotCsv, WritesAndReplacesWholeFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("out"))).toString();
  ASSERT_TRUE(WriteCsvFile(url, [](CCsvWriter& w) {
    w.Append("a,b\r\n");
    return true;
  }));
  const QString path = dir.filePath(QStringLiteral("out.csv"));
  EXPECT_EQ(ReadAll(path), QByteArray("a,b\r\n"));

  // A body that fails, or a device failure, leaves the good file alone.
  EXPECT_FALSE(WriteCsvFile(url, [](CCsvWriter& w) {
    w.Append("half");
    return false;
  }));
  EXPECT_EQ(ReadAll(path), QByteArray("a,b\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.csv")});
}

TEST(PlotCsv, RefusesWhatCannotBeWrittenWithoutBlocking)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto body = [](CCsvWriter& w) {
    w.Append("x\r\n");
    return true;
  };

  // A pipe with no reader: opening it for writing would wait forever.
  const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(WriteCsvFile(fifo, body));
  struct stat status = {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  // A link to a device (a device's own name never ends in .csv), a
  // folder, a missing folder, a relative name.
  const QString device = dir.filePath(QStringLiteral("full.csv"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), device));
  EXPECT_FALSE(WriteCsvFile(device, body));
  EXPECT_TRUE(QFileInfo(device).isSymLink());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.csv")));
  EXPECT_FALSE(WriteCsvFile(dir.filePath(QStringLiteral("sub.csv")), body));
  EXPECT_FALSE(WriteCsvFile(dir.filePath(QStringLiteral("missing/out")), body));
  EXPECT_FALSE(WriteCsvFile(QStringLiteral("out"), body));

  // A folder no file can be made in, for any user: a regular file where
  // the folder should be. The file stays as it was.
  const QString blocker = dir.filePath(QStringLiteral("blocker"));
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
  }
  EXPECT_FALSE(WriteCsvFile(blocker + QStringLiteral("/out"), body));
  EXPECT_EQ(ReadAll(blocker), QByteArray("kept"));
}

} // namespace
