/*
 * Checks the log from its text helpers up to its targets: memory, stdout echo, a file on disk and
 * an open stream. Time stamps differ from run to run, so tests of prefixed lines pass the log's
 * text through MarkPrefixes and compare the result exactly. Text is held in memory until
 * SetLogFile succeeds, then moves to that file. The file tests share a fixture that gives each of
 * them a fresh temporary folder.
 */
#include "core/base/Log.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using qor::CLog;
using qor::CLogEntry;

// The shape of the prefix the log puts in front of every line ('9': a digit).
constexpr std::string_view kPrefixShape = "[99-99-9999 99:99:99.999999]: ";

// Precondition: at is not beyond text.size(). The subtraction below is unsigned and would wrap to
// a huge value otherwise.
bool IsPrefixAt(const std::string& text, std::size_t at)
{
  if (text.size() - at < kPrefixShape.size())
    return false;
  for (std::size_t i = 0; i < kPrefixShape.size(); ++i) {
    const char c = text[at + i];
    if (kPrefixShape[i] == '9' ? (c < '0' || c > '9') : c != kPrefixShape[i])
      return false;
  }
  return true;
}

// The text with every time-stamp prefix removed, "<P>" written in its place.
std::string MarkPrefixes(const std::string& text)
{
  std::string out;
  // A match skips the whole 30-character prefix, anything else is copied one character at a time.
  // Message text that has the shape of a prefix would be replaced too.
  for (std::size_t i = 0; i < text.size();) {
    if (IsPrefixAt(text, i)) {
      out += "<P>";
      i += kPrefixShape.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string ReadWholeFile(const std::string& path)
{
  // Binary mode keeps CR LF as it is on disk. A file that can't be opened gives "", the same as an
  // empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class LogFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the final name over the X's in place, so it needs a writable string, not a
    // literal.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qorlogXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override
  {
    // rmdir removes only an empty folder, so a test that creates a file under another name must
    // add it here. Unlinking a name the test didn't create just fails without effect.
    for (const char* name : {"a.log", "b.log"})
      unlink((m_dir + "/" + name).c_str());
    rmdir(m_dir.c_str());
  }
  std::string Path(const char* name) const { return m_dir + "/" + name; }
  std::wstring WPath(const char* name) const { return qor::ToWide(Path(name)); }

  std::string m_dir;
};

TEST(Log, PrefixFormat)
{
  // Month and day differ, which shows that the month comes first. The last two fields are padded
  // to three digits each: 10 and 11 give ".010011".
  const qor::CDateTime time(qor::SDate(2024, 3, 5), qor::STimeOfDay(7, 8, 9, 10, 11), qor::CDateTime::Utc);
  EXPECT_EQ(CLog::FormatPrefix(time), "[03-05-2024 07:08:09.010011]: ");
}

TEST(Log, LineEndConversion)
{
  struct SCase
  {
    std::string in;
    std::string out;
  };
  // "\n\r" is not a pair: the LF ends one line and the lone CR another, so two line ends come out.
  // The NUL case needs explicit lengths, as a literal alone would stop at the NUL.
  const SCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"}, // a CR LF pair stays one pair
      {"a\rb", "a\r\nb"},   // a lone CR gets its LF
      {"x\ny\r\nz\r", "x\r\ny\r\nz\r\n"},
      {"\r\r\n", "\r\n\r\n"}, // never CR CR LF
      {"\n\r", "\r\n\r\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CLog::ConvertLineEnds(c.in), c.out) << c.in;
}

TEST(Log, WriteLineAddsPrefixAndCrLf)
{
  CLog log;
  EXPECT_TRUE(log.WriteLine("abc", 0));
  // The prefix is added once per call, not per line: the LF inside the message becomes CR LF, but
  // "lines" gets no prefix of its own.
  EXPECT_TRUE(log.WriteLine("two\nlines", 1));
  EXPECT_EQ(MarkPrefixes(log.GetMemoryText()), "<P>abc\r\n<P>two\r\nlines\r\n");
}

TEST(Log, NulInsideMessageKeepsTheLineEnd)
{
  CLog log;
  log.WriteLine(std::string_view("a\0b", 3));
  log.WriteLine("next");
  // The whole message and its line end are written; the next line starts on its own.
  EXPECT_EQ(MarkPrefixes(log.GetMemoryText()), std::string("<P>a\0b\r\n<P>next\r\n", 17));
}

TEST(Log, WriteAddsNoPrefixAndNoLineEnd)
{
  CLog log;
  log.Write("one ");
  log.Write("line\n");
  EXPECT_EQ(log.GetMemoryText(), "one line\r\n");
}

TEST(Log, MemoryTargetIsBoundedDroppingOldestLines)
{
  // Each entry is longer than the 200 characters the loop counts for it, so more than three times
  // the budget is written and old lines must have been dropped. The lower bound checked afterwards
  // limits how much one trim may throw away.
  CLog log;
  const std::string body(200, 'x');
  int lines = 0;
  while (lines * 200 < 3 * static_cast<int>(CLog::kMaxMemorySize))
    log.Write("L" + std::to_string(lines++) + " " + body + "\n");
  log.Write("last line\n");
  const std::string text = log.GetMemoryText();
  EXPECT_LE(text.size(), CLog::kMaxMemorySize);
  EXPECT_GT(text.size(), CLog::kMaxMemorySize / 2);
  // Whole lines were dropped from the front, the newest is kept.
  EXPECT_EQ(text[0], 'L');
  EXPECT_EQ(text.substr(text.size() - 11), "last line\r\n");
  EXPECT_EQ(text.find("L0 "), std::string::npos);

  // One text larger than the budget keeps its end.
  std::string huge(CLog::kMaxMemorySize + 100, 'y');
  // With its LF converted the text is 105 characters over the budget. It has no earlier line end
  // to cut at, so the cut falls inside the line and the size comes out exactly at the limit.
  huge += "end\n";
  log.Write(huge);
  const std::string after = log.GetMemoryText();
  EXPECT_EQ(after.size(), CLog::kMaxMemorySize);
  EXPECT_EQ(after.substr(after.size() - 5), "end\r\n");
}

TEST(Log, EchoPrintsEveryLine)
{
  CLog log;
  log.SetEcho(true);
  EXPECT_TRUE(log.IsEcho());
  testing::internal::CaptureStdout();
  // The captured output has CR LF, so the echo shows the converted text and not the caller's.
  log.Write("echo\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "echo\r\n");
}

TEST(Log, FlagsAndEntries)
{
  CLog log;
  EXPECT_FALSE(log.IsVerbose());
  log.SetVerbose(true);
  EXPECT_TRUE(log.IsVerbose());
  {
    // The entry gathers its pieces and writes them as one message, hence one prefix for both
    // lines. A second commit finds nothing left and returns false.
    CLogEntry entry = log.BeginEntry();
    EXPECT_TRUE(entry.GetFlag());
    entry.Append("head ");
    entry.AppendLine("line");
    entry.AppendLine("more");
    EXPECT_EQ(log.GetMemoryText(), ""); // nothing before the commit
    EXPECT_TRUE(entry.Commit());
    EXPECT_FALSE(entry.Commit());
  }
  EXPECT_EQ(MarkPrefixes(log.GetMemoryText()), "<P>head line\r\nmore\r\n");

  // Destruction and assignment write pending text; a moved-from entry writes nothing.
  CLog log2;
  {
    // Append adds no line end, so the two messages end up side by side. The assignment has to
    // write A before taking over B, or A would be lost. At the end of the block c is destroyed
    // first and writes B; a and b were moved from and must add nothing.
    CLogEntry a(&log2, false);
    a.Append("A");
    CLogEntry b(&log2, false);
    b.Append("B");
    a = std::move(b); // writes A first
    CLogEntry c(std::move(a));
    EXPECT_FALSE(a.Commit());
  } // c writes B
  EXPECT_EQ(MarkPrefixes(log2.GetMemoryText()), "<P>A<P>B");
}

TEST(Log, ConcurrentLinesNeverInterleave)
{
  // Four threads write 200 lines of 82 characters each (30 prefix, 50 letters, CR LF), 65600 in
  // all. That total has to fit in kMaxMemorySize, or the oldest lines are dropped and the counts
  // below fall short.
  CLog log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      const std::string text(50, static_cast<char>('a' + t));
      for (int i = 0; i < 200; ++i)
        log.WriteLine(text);
    });
  for (std::thread& thread : threads)
    thread.join();
  // Every line is one prefix, fifty equal letters and its line end.
  const std::string text = MarkPrefixes(log.GetMemoryText());
  int counts[4] = {};
  std::size_t at = 0;
  // A marked line is 55 characters: 3 for "<P>", 50 letters and 2 for the line end. The checks are
  // ASSERTs because after one mismatch the later offsets would no longer fall on line starts.
  while (at < text.size()) {
    ASSERT_EQ(text.compare(at, 3, "<P>"), 0) << at;
    const char letter = text[at + 3];
    ASSERT_TRUE(letter >= 'a' && letter <= 'd');
    ASSERT_EQ(text.compare(at + 3, 52, std::string(50, letter) + "\r\n"), 0) << at;
    ++counts[letter - 'a'];
    at += 55;
  }
  for (int count : counts)
    EXPECT_EQ(count, 200);
}

TEST_F(LogFileTest, MemoryMovesIntoFileOnce)
{
  {
    // The temporary stream closes at the end of the statement, so its text is on disk before the
    // log opens the file. The log must append to it, not truncate it.
    std::ofstream(Path("a.log"), std::ios::binary) << "earlier run\r\n";
  }
  CLog log;
  log.Flush(); // nothing set: does nothing
  log.Write("before\n");
  qor::CFileSystem fileSystem;
  ASSERT_TRUE(log.SetLogFile(fileSystem, WPath("a.log")));
  EXPECT_EQ(log.GetLogFilePath(), WPath("a.log"));
  EXPECT_EQ(log.GetMemoryText(), "");
  log.Write("after\n");

  // A second file is refused and receives nothing.
  EXPECT_FALSE(log.SetLogFile(fileSystem, WPath("b.log")));
  EXPECT_EQ(log.GetLogFilePath(), WPath("a.log"));
  log.Write("still a\n");
  log.Flush();
  EXPECT_EQ(ReadWholeFile(Path("a.log")), "earlier run\r\nbefore\r\nafter\r\nstill a\r\n");
  EXPECT_EQ(ReadWholeFile(Path("b.log")), "");

  // Clear empties the file on disk; the next line is its first.
  log.Clear();
  EXPECT_EQ(ReadWholeFile(Path("a.log")), "");
  log.Write("first\n");
  // No Flush stands between this read and the write before it: the line is expected on disk at
  // once.
  EXPECT_EQ(ReadWholeFile(Path("a.log")), "first\r\n");
}

TEST_F(LogFileTest, AClosedFileKeepsItsLinesAndTheLogGoesOnInMemory)
{
  CLog log;
  log.CloseLogFile(); // nothing set: does nothing
  qor::CFileSystem fileSystem;
  ASSERT_TRUE(log.SetLogFile(fileSystem, WPath("a.log")));
  log.Write("in a\n");
  // Closing clears the path and lets a file be set again, which is refused while one is open. Only
  // text written after the close goes to the second file.
  log.CloseLogFile();
  EXPECT_EQ(log.GetLogFilePath(), L"");
  log.Write("in memory\n");
  EXPECT_EQ(ReadWholeFile(Path("a.log")), "in a\r\n");
  EXPECT_EQ(log.GetMemoryText(), "in memory\r\n");
  // A file may be set again and receives what was held meanwhile.
  ASSERT_TRUE(log.SetLogFile(fileSystem, WPath("b.log")));
  log.Flush();
  EXPECT_EQ(ReadWholeFile(Path("b.log")), "in memory\r\n");
}

TEST_F(LogFileTest, FailedOpenKeepsLoggingInMemory)
{
  CLog log;
  log.Write("kept\n");
  qor::CFileSystem fileSystem;
  // The parent folders don't exist, so the open fails. The held text must survive that, and Clear
  // then acts on memory.
  EXPECT_FALSE(log.SetLogFile(fileSystem, qor::ToWide(m_dir + "/missing/dir/x.log")));
  EXPECT_EQ(log.GetLogFilePath(), L"");
  EXPECT_EQ(log.GetMemoryText(), "kept\r\n");
  log.Clear();
  EXPECT_EQ(log.GetMemoryText(), "");
}

TEST(Log, SetLogFileTakesAnOpenStream)
{
  CLog log;
  log.Write("x\n");
  auto owned = std::make_unique<qor::CMemFile>();
  // The pointer is taken before the move, since the log owns the stream afterwards. It may be used
  // only while the log still holds the stream.
  qor::CMemFile* file = owned.get();
  ASSERT_TRUE(log.SetLogFile(std::move(owned), L"mem"));
  log.Write("y");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->GetData()), file->GetSize()), "x\r\ny");
  EXPECT_FALSE(log.SetLogFile(std::make_unique<qor::CMemFile>(), L"other"));
  EXPECT_FALSE(log.SetLogFile(nullptr, L"null"));
}

} // namespace
