// The offsets file of the time alignment, byte for byte in both forms, its
// path rules and its failures.

#include "qorir/alignment/TimeAlignmentOffsetsFile.h"

#include "qorir/alignment/TimeAlignmentFrameInfoModel.h"

#include "core/tests/io/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

using namespace qor::ir;

namespace {

// A file that can't be opened reads as "<missing>", so a failed write shows up in the comparison
// instead of passing for an empty file.
QByteArray ReadAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(TimeAlignmentOffsetsFile, ConfigurationFormsByteForByte)
{
  // Default values print as a bare 0, and without the second argument the jitter column is left
  // out of the header as well as the rows. The micro sign is expected as its two UTF-8 bytes, and
  // lines end in CRLF on every platform.
  SOffsetsFileValues none;
  EXPECT_EQ(OffsetsConfigText(none, false), QByteArray("Item,Offset\r\n"
                                                       "Transport Layer Time (\xC2\xB5s),0\r\n"
                                                       "Transport Layer Frame (frames),0\r\n"
                                                       "PC Time (\xC2\xB5s),0\r\n"));
  // The six values are offset and jitter pairs in row order: 12.5 with 3, -2 with 4, -0.1 with
  // 1e16. All differ, so a swapped column or row changes the text.
  SOffsetsFileValues some{12.5, 3.0, -2, 4, -0.1, 1e16};
  EXPECT_EQ(OffsetsConfigText(some, true), QByteArray("Item,Offset,Jitter\r\n"
                                                      "Transport Layer Time (\xC2\xB5s),12.5,3\r\n"
                                                      "Transport Layer Frame (frames),-2,4\r\n"
                                                      "PC Time (\xC2\xB5s),-0.1,1e+16\r\n"));
}

TEST(TimeAlignmentOffsetsFile, NumbersAreTheShortestThatReadBack)
{
  struct SCase
  {
    double value;
    const char* text;
  };
  // The cases sit on both sides of the switch to exponent form: 1e15 is still written out and 1e16
  // is not, 0.0001 is and 1e-5 is not. Exponents keep at least two digits, as in 1e-05.
  for (const SCase& c : {SCase{0.0, "0"}, SCase{1234.5, "1234.5"}, SCase{-0.1, "-0.1"}, SCase{1e15, "1000000000000000"},
                         SCase{0.0001, "0.0001"}, SCase{1e-5, "1e-05"}, SCase{1e16, "1e+16"}})
    EXPECT_EQ(CsvNumber(c.value), QByteArray(c.text)) << c.value;
}

TEST(TimeAlignmentOffsetsFile, AdjustFormQuotesAndDefusesRecordedTexts)
{
  TimeAlignmentFrameInfoModel ir;
  TimeAlignmentFrameInfoModel vis;
  qor::file::FrameInfo a;
  // A day of the year without a year: day 45 prints as 045, and the 123 and 456 join into the
  // fraction .123456.
  a.time = qor::CDateTime(qor::SOrdinalDate(std::nullopt, 45), qor::STimeOfDay(13, 7, 21, 123, 456),
                          qor::CDateTime::Unknown);
  a.tlFrameCounter = 1000;
  // Counted in tenths of a microsecond: 623456780 is 62.345678 s, which prints as
  // 000:00:01:02.345678.
  a.tlTimestamp = 623456780;
  // As a copy, b shares both times with a, so only the two counters set next can differ between
  // the columns. The camera counter of a stays unset and prints as 0.
  qor::file::FrameInfo b = a;
  b.tlFrameCounter = 998;
  b.cameraFrameCounter = 5;
  ir.setFrameInfo(a, 0);
  vis.setFrameInfo(b, 1);
  SOffsetsFileValues values{12.5, 0, -2, 0, 0, 0};
  // The first name needs quotes for its comma. The second starts with an equals sign, so it gets a
  // leading apostrophe that keeps a spreadsheet from running it as a formula; its inner quotes are
  // then doubled and the whole field, apostrophe included, is quoted. The offsets printed are
  // those in values, and the camera rows show none.
  const QByteArray text = OffsetsAdjustText(values, QStringLiteral("cam, left"), QStringLiteral("=HYPERLINK(\"x\")"), ir, vis);
  EXPECT_EQ(text, QByteArray("Item,\"cam, left\",\"'=HYPERLINK(\"\"x\"\")\",Offset\r\n"
                             "Transport Layer Time,000:00:01:02.345678,000:00:01:02.345678,12.5 \xC2\xB5s\r\n"
                             "Transport Layer Frame,1000,998,-2 frames\r\n"
                             "Camera Time,,,Not Applicable\r\n"
                             "Camera Frame,0,5,Not Applicable\r\n"
                             "Time,045:13:07:21.123456,045:13:07:21.123456,Not Applicable\r\n"
                             "PC Time,,,0 \xC2\xB5s\r\n"));

  struct SField
  {
    const char* in;
    const char* out;
  };
  // A leading +, - or @ gets the apostrophe but no quotes of its own. A quote or line break inside
  // forces quoting, an empty text stays empty without quotes, and non-ASCII letters pass through
  // as UTF-8.
  for (const SField& c : {SField{"plain", "plain"}, SField{"+1", "'+1"}, SField{"-x", "'-x"}, SField{"@a", "'@a"},
                          SField{"a\"b", "\"a\"\"b\""}, SField{"two\nlines", "\"two\nlines\""}, SField{"", ""},
                          SField{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}})
    EXPECT_EQ(CsvField(QString::fromUtf8(c.in)), QByteArray(c.out)) << c.in;
}

TEST(TimeAlignmentOffsetsFile, PathRules)
{
  const QString base = QStringLiteral("/home/user/Documents");
  struct SCase
  {
    QString in;
    QString out;
  };
  // A missing suffix is added, while one already there in any case is kept as typed. A file URL is
  // decoded, so %20 becomes a space. A relative name goes below the base folder with its dot
  // segments resolved: sub/../x.Csv ends directly in Documents. An empty result means there is no
  // path to write to.
  for (const SCase& c :
       {SCase{QStringLiteral("/tmp/out"), QStringLiteral("/tmp/out.csv")},
        SCase{QStringLiteral("/tmp/OUT.CSV"), QStringLiteral("/tmp/OUT.CSV")},
        SCase{QStringLiteral("file:///tmp/a%20b.csv"), QStringLiteral("/tmp/a b.csv")},
        SCase{QStringLiteral("offsets"), QStringLiteral("/home/user/Documents/offsets.csv")},
        SCase{QStringLiteral("sub/../x.Csv"), QStringLiteral("/home/user/Documents/x.Csv")},
        // A web address names no file here, not one below the folder.
        SCase{QStringLiteral("http://example.invalid/offsets"), QString()}, SCase{QString(), QString()}})
    EXPECT_EQ(OffsetsFilePath(c.in, base), c.out) << c.in.toStdString();
}

TEST(TimeAlignmentOffsetsFile, WritesReplaceAndFailuresLeaveTheOldFile)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("offsets.csv"));
  ASSERT_TRUE(WriteOffsetsFile(path, "first\r\n"));
  ASSERT_TRUE(WriteOffsetsFile(path, "second\r\n"));
  EXPECT_EQ(ReadAll(path), QByteArray("second\r\n"));

  // The parent folder is not created on the way, and an empty path, which is what OffsetsFilePath
  // gives for an unusable name, fails too.
  EXPECT_FALSE(WriteOffsetsFile(dir.filePath(QStringLiteral("missing/x.csv")), "x"));
  EXPECT_FALSE(WriteOffsetsFile(QString(), "x"));
  // Under a file instead of a folder: fails whoever runs it.
  EXPECT_FALSE(WriteOffsetsFile(path + QStringLiteral("/inner.csv"), "x"));
  EXPECT_EQ(ReadAll(path), QByteArray("second\r\n"));

  // A disk that takes only part of the new offsets (for any user): false,
  // the file there as it was, no temporary file beside it.
  {
    // The new text is 7 bytes, so a limit of 4 stops it partway through.
    const qor::test::CFileSizeLimit full(4);
    // Without the limit in force the write would succeed and the next check would say nothing
    // about a full disk.
    ASSERT_TRUE(full.Holds());
    EXPECT_FALSE(WriteOffsetsFile(path, "third\r\n"));
  }
  EXPECT_EQ(ReadAll(path), QByteArray("second\r\n"));
  // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("offsets.csv")});
}

} // namespace
