/*
 * Checks CPODFile, a table of named parameters and data rows kept in a text file, from splitting a
 * line to saving the result. The reading tests put a text together with the header helpers, write
 * it to a folder that the fixture creates for that one test, open it and compare cells through a
 * copying helper. The editing tests add pressure on the row cache, so that edited rows have to
 * leave memory and come back. The saving tests go on using the same object after the save and also
 * look at the bytes on disk. The process environment is shared between tests, so the guard that
 * changes it must restore it.
 */
#include "core/markup/PODFile.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using qor::CPODFile;

using Tags = std::vector<std::pair<std::string, std::string>>;

// A keyword header as the header writer lays it out, without padding.
std::string Header(const Tags& tags)
{
  // The size line comes first and the DATA line last, so whatever a test appends to the result is
  // read as description lines or rows.
  std::string text = "HdSize Auto\r\n";
  for (const auto& [keyword, value] : tags)
    text += keyword + " " + value + "\r\n";
  return text + "DATA\r\n";
}

// The usual header of a table with n columns and all four description lines.
std::string StandardHeader(int params, const std::string& dataPoints = "auto")
{
  // Each non-zero size keyword announces one description line. A text built on this header must
  // therefore supply names, units, classifications and types, in that order, before its first row.
  return Header({{"KeyWrd", "POD"},
                 {"NumDPs", dataPoints},
                 {"NParam", std::to_string(params)},
                 {"PNSize", "20"},
                 {"PUSize", "20"},
                 {"PCSize", "20"},
                 {"PTSize", "20"}});
}

// The empty unit has to be written as two quotes, because a run of delimiters counts as one and a
// bare gap would vanish.
const std::string kDescription = "Time\tTemp\tName\r\n"
                                 "s\tC\t\"\"\r\n"
                                 "Timing\tSensor\tText\r\n"
                                 "Float\tFloat\tString\r\n";

// A file system that is not the operating-system one but passes every call on to it.
class CForwardingFileSystem : public qor::IFileSystem
{
public:
  std::unique_ptr<qor::IFile> OpenFile(const std::wstring& path, uint32_t flags) override
  {
    return m_disk.OpenFile(path, flags);
  }
  qor::SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) override
  {
    return m_disk.Enumerate(directory, patterns);
  }
  qor::SDirectoryEntry GetInfo(const std::wstring& path) override { return m_disk.GetInfo(path); }
  bool DeleteFile(const std::wstring& path) override { return m_disk.DeleteFile(path); }
  bool CreateDirectory(const std::wstring& path, bool recursive) override
  {
    return m_disk.CreateDirectory(path, recursive);
  }
  bool RemoveDirectory(const std::wstring& path, bool recursive) override
  {
    return m_disk.RemoveDirectory(path, recursive);
  }
  bool SetCurrentDirectory(const std::wstring& path) override { return m_disk.SetCurrentDirectory(path); }
  std::wstring GetCurrentDirectory() override { return m_disk.GetCurrentDirectory(); }
  std::wstring GetFullPath(const std::wstring& path) override { return m_disk.GetFullPath(path); }

private:
  // An object of its own rather than the shared GetInstance() one, so the table is handed a
  // different file system while its files still land in the test's folder.
  qor::CFileSystem m_disk;
};

// Points TMPDIR at a folder that does not exist while it lives.
class CNoTemporaryFolder
{
public:
  CNoTemporaryFolder()
  {
    const char* saved = std::getenv("TMPDIR");
    // Whether the variable existed is kept apart from its text: an unset variable must be unset
    // again later, not set to an empty one.
    m_had = saved != nullptr;
    // Copied into a string because the setenv call below may invalidate the buffer that getenv
    // returned.
    m_saved = m_had ? saved : "";
    setenv("TMPDIR", "/nonexistent-folder/for/sure", 1);
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later tests
  // in the process get their temporary folder back.
  ~CNoTemporaryFolder()
  {
    if (m_had)
      setenv("TMPDIR", m_saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

private:
  bool m_had = false;
  std::string m_saved;
};

class PODFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // folder's real name is known after the call. If the call fails, the ASSERT leaves m_dir
    // empty.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/podtestXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override
  {
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  std::wstring PathOf(const std::string& name) const { return qor::ToWide(m_dir + "/" + name); }

  std::wstring Write(const std::string& name, const std::string& bytes) const
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test opens the returned path. Binary mode keeps "\r\n" and "\n" exactly as the test wrote
    // them.
    std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    return PathOf(name);
  }

  std::string Read(const std::string& name) const
  {
    std::ifstream in(m_dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The name is fixed, so a second call in one test replaces the first file. Finish reading one
  // table before opening the next this way.
  bool OpenText(CPODFile& pod, const std::string& bytes, bool headerRequired = true)
  {
    return pod.Open(qor::CFileSystem::GetInstance(), Write("table.pod", bytes), headerRequired);
  }

  // Returns a copy, so a comparison does not depend on the row staying cached. A refused cell
  // shows up as "<null>" and is not mistaken for an empty one, and no string is built from a null
  // pointer.
  static std::string Cell(CPODFile& pod, uint32_t param, uint32_t row)
  {
    const char* text = pod.GetCellText(param, row);
    return text != nullptr ? text : "<null>";
  }

  std::string m_dir;
};

// ---- Field splitting ----

TEST(PODFieldsTest, SplitFieldsFollowsTheDelimiterAndQuoteRules)
{
  struct SCase
  {
    const char* line;
    // The number of pointers the caller offers. It can be larger than the number of fields found,
    // as in the case "a" with three columns and one field.
    uint32_t columns;
    std::vector<std::string> fields; // every column
    uint32_t found;
  };
  // In the first case the comma and blank after 1 form a single delimiter, and so do the two
  // commas, which leaves 1, a b and 3. The second case shows that the line end does not become
  // part of the last field.
  const SCase cases[] = {
      {"1, \"a b\",,3", 3, {"1", "a b", "3"}, 3},
      {"1, \"a b\",,3\r\n", 3, {"1", "a b", "3"}, 3},
      {"\t\tx", 2, {"", "x"}, 2},             // a leading run makes an empty first field
      {"\"\"\t\"\"\tz", 3, {"", "", "z"}, 3}, // empty fields are two quotes
      {"\"ab\"cd,e", 2, {"ab", "e"}, 2},      // text after the closing quote is dropped
      {"a|b;c d", 2, {"a", "b"}, 2},          // extra fields are ignored
      {"a", 3, {"a", "", ""}, 1},             // missing fields read as empty
      {"", 2, {"", ""}, 0},                   // an empty line
      {"\"open quote, no end", 2, {"open quote, no end", ""}, 1},
      {"x\"y z\"", 1, {"y z"}, 1}, // a quote inside a field starts the text again
  };
  for (const SCase& c : cases) {
    // The call gets a writable copy of the literal, which stays alive until the column pointers
    // have been read.
    std::string line = c.line;
    // The pointers start as null and the loop below builds a string from every one, so the split
    // must also fill the columns that the line does not reach.
    std::vector<const char*> columns(c.columns, nullptr);
    EXPECT_EQ(CPODFile::SplitFields(line.data(), columns.data(), c.columns), c.found) << c.line;
    for (uint32_t i = 0; i < c.columns; ++i)
      EXPECT_EQ(std::string(columns[i]), c.fields[i]) << c.line << " column " << i;
  }
}

TEST(PODFieldsTest, ColumnCountOfAHeaderlessLineSkipsQuoteOnlyFields)
{
  EXPECT_EQ(CPODFile::CountColumns("a b\tc"), 3u);
  // The two quotes at the start hold no text and are not counted, which leaves a and b. A quoted
  // text with a blank in it, as in the next check, still counts as one column.
  EXPECT_EQ(CPODFile::CountColumns("\"\" a b"), 2u);
  EXPECT_EQ(CPODFile::CountColumns("\"x y\",z"), 2u);
  EXPECT_EQ(CPODFile::CountColumns("  "), 0u);
  // Counting stops at the line feed, so b and c, which belong to the next line, do not add to the
  // one column.
  EXPECT_EQ(CPODFile::CountColumns("a\nb c"), 1u);
}

// ---- Reading ----

TEST_F(PODFileTest, DataPointsAreTheBodyLines)
{
  // A line end closes a row and does not open another: "3\t4" counts with or without it, and a
  // lone "\n" is one empty row. An empty line between two others counts too, which gives 3 in the
  // fourth case.
  const struct
  {
    const char* body;
    uint32_t count;
  } cases[] = {
      {"1\t2\r\n3\t4\r\n", 2}, {"1\t2\r\n3\t4", 2}, {"", 0}, {"1\t2\n\n3\t4\n", 3}, {"\n", 1},
  };
  for (const auto& c : cases) {
    CPODFile pod;
    const std::string header = Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}});
    ASSERT_TRUE(OpenText(pod, header + c.body)) << c.body;
    EXPECT_EQ(pod.GetNumDataPoints(), c.count) << c.body;
    EXPECT_TRUE(pod.IsOpen());
    EXPECT_FALSE(pod.IsModified());
  }
  CPODFile pod;
  // The header claims 2 data points, yet row 2 can be read below: the lines in the body decide the
  // count, not the number in the header.
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "2"}, {"NParam", "2"}}) + "1\t2\n\n3\t4"));
  EXPECT_EQ(Cell(pod, 0, 0), "1");
  EXPECT_EQ(Cell(pod, 1, 1), ""); // an empty line: every cell empty
  EXPECT_EQ(Cell(pod, 1, 2), "4");
}

TEST_F(PODFileTest, DescriptionLinesFillTheParameters)
{
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, StandardHeader(3) + kDescription + "1.5\t20.25\t\"a b\"\r\n2\t21\tc\r\n"));
  EXPECT_EQ(pod.GetNumParams(), 3u);
  EXPECT_EQ(pod.GetNumDataPoints(), 2u);
  const char *name = nullptr, *classification = nullptr, *units = nullptr, *type = nullptr;
  // The arguments run name, classification, units, type, while the file has the units line before
  // the classification line. Mixing up the two orders would swap "C" and "Sensor".
  ASSERT_TRUE(pod.GetParamInfo(1, &name, &classification, &units, &type));
  EXPECT_STREQ(name, "Temp");
  EXPECT_STREQ(units, "C");
  EXPECT_STREQ(classification, "Sensor");
  EXPECT_STREQ(type, "Float");
  // Outputs the caller does not want may be null.
  ASSERT_TRUE(pod.GetParamInfo(2, nullptr, nullptr, &units, nullptr));
  EXPECT_STREQ(units, "");
  EXPECT_EQ(Cell(pod, 2, 0), "a b");
  EXPECT_EQ(Cell(pod, 0, 1), "2");
  // Parameter 3 and row 2 are both one past the end. They give a null pointer, unlike an empty
  // cell, which gives an empty text.
  EXPECT_EQ(pod.GetCellText(3, 0), nullptr);
  EXPECT_EQ(pod.GetCellText(0, 2), nullptr);
  uint32_t index = 0;
  EXPECT_TRUE(pod.FindParam("tEMP", &index));
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(pod.FindParam("Pressure", &index));
  // A miss overwrites the index with the number of parameters, here 3, so the 1 from the earlier
  // hit is gone.
  EXPECT_EQ(index, 3u);
}

TEST_F(PODFileTest, OnlyThePresentSizeKeysTakeADescriptionLine)
{
  CPODFile pod;
  const std::string header =
      Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}, {"PNSize", "0"}, {"PUSize", "20"}});
  // A size of 0 counts as absent, so no line is taken for names and "m\tkg" becomes the units. If
  // the 0 counted, that line would be the names and "1\t2" the units, with no row left.
  ASSERT_TRUE(OpenText(pod, header + "m\tkg\r\n1\t2\r\n"));
  const char *name = nullptr, *units = nullptr;
  ASSERT_TRUE(pod.GetParamInfo(1, &name, nullptr, &units, nullptr));
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(units, "kg");
  EXPECT_EQ(pod.GetNumDataPoints(), 1u);
}

TEST_F(PODFileTest, HeaderProblemsRefuseTheFile)
{
  const std::string body = "1\t2\r\n";
  // The keyword ignores case but must match as a whole. A number is read from its leading digits,
  // so "2 columns" opens and "x2" does not. 4096 columns are accepted and 4097 refused; 4294967296
  // is 2^32, which would wrap to 0 in 32 bits.
  const struct
  {
    std::string text;
    bool opens;
  } cases[] = {
      {Header({{"KeyWrd", "pod"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body, true},
      {Header({{"KeyWrd", "PODX"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body, false},
      {Header({{"KeyWrd", "IMG"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NParam", "2"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", ""}, {"NParam", "2"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "x2"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2 columns"}}) + body, true},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "4294967296"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "4096"}}) + body, true},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "4097"}}) + body, false},
      {Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}, {"PUSize", "many"}}) + body, false},
      {body, false}, // no header, but one is required
  };
  for (const auto& c : cases) {
    CPODFile pod;
    EXPECT_EQ(OpenText(pod, c.text), c.opens) << c.text;
    EXPECT_EQ(pod.IsOpen(), c.opens);
  }
  CPODFile pod;
  EXPECT_FALSE(pod.Open(qor::CFileSystem::GetInstance(), PathOf("missing.pod"), false));
  // A missing file system is a plain refusal, like the missing file before it.
  EXPECT_FALSE(pod.Open(nullptr, PathOf("missing.pod"), false));
}

TEST_F(PODFileTest, AHeaderlessFileCountsItsColumnsAndReadsThreeDescriptionLines)
{
  CPODFile pod;
  // The first line splits into three fields, but its quotes are not counted, so there are two
  // parameters: an empty name and "Time". "Temp" falls outside. The next two lines give the units
  // and classifications, which leaves two rows, and the second field of the last row is 5.
  ASSERT_TRUE(OpenText(pod, "\"\" Time Temp\r\ns s C\r\nA B C\r\n1 2 3\r\n4 5 6\r\n", false));
  EXPECT_EQ(pod.GetNumParams(), 2u);
  const char *name = nullptr, *units = nullptr, *classification = nullptr;
  ASSERT_TRUE(pod.GetParamInfo(1, &name, &classification, &units, nullptr));
  EXPECT_STREQ(name, "Time");
  EXPECT_STREQ(units, "s");
  EXPECT_STREQ(classification, "B");
  EXPECT_EQ(pod.GetNumDataPoints(), 2u);
  EXPECT_EQ(Cell(pod, 1, 1), "5");
}

TEST_F(PODFileTest, LongLinesAreReadWhole)
{
  // A description line and a data line far beyond 8 KiB, as wide tables
  // written by this class have them.
  const int params = 120;
  // A name has 111 to 113 characters and a value 201 to 203, so 120 of them make lines of over
  // 13,000 and 24,000 bytes. Single texts stay below the cut lengths of 127 and 255 tested further
  // down, so they can be compared whole.
  std::string names, values;
  for (int p = 0; p < params; ++p) {
    names += "Parameter_" + std::string(100, static_cast<char>('a' + p % 26)) + std::to_string(p) + "\t";
    values += std::string(200, static_cast<char>('A' + p % 26)) + std::to_string(p) + "\t";
  }
  const std::string header =
      Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", std::to_string(params)}, {"PNSize", "20"}});
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, header + names + "\r\n" + values + "\r\nlast\r\n"));
  ASSERT_EQ(pod.GetNumDataPoints(), 2u);
  const char* name = nullptr;
  ASSERT_TRUE(pod.GetParamInfo(params - 1, &name, nullptr, nullptr, nullptr));
  // 119 % 26 is 15, so the last name is filled with 'p' and the last value with 'P'.
  EXPECT_EQ(std::string(name), "Parameter_" + std::string(100, 'a' + (params - 1) % 26) + "119");
  EXPECT_EQ(Cell(pod, params - 1, 0), std::string(200, 'A' + (params - 1) % 26) + "119");
  EXPECT_EQ(Cell(pod, 0, 1), "last");

  // Texts longer than their fields are cut.
  const std::string longName(300, 'n'), longValue(400, 'v');
  // Names and cells have different limits: 300 letters come back as 127 and 400 as 255.
  CPODFile cut;
  ASSERT_TRUE(OpenText(cut, Header({{"KeyWrd", "POD"}, {"NumDPs", "1"}, {"NParam", "1"}, {"PNSize", "1"}}) + longName +
                                "\r\n" + longValue + "\r\n"));
  ASSERT_TRUE(cut.GetParamInfo(0, &name, nullptr, nullptr, nullptr));
  EXPECT_EQ(std::string(name), std::string(127, 'n'));
  EXPECT_EQ(Cell(cut, 0, 0), std::string(255, 'v'));
}

TEST_F(PODFileTest, ALineBeyondTheLimitIsCut)
{
  // The tab at position 10 leaves ten letters for the first column, and the rest goes to the
  // second, where it is cut to 255. The surplus of the line must be dropped and not read as
  // another row, or the count would be 3 and "1\t2" would move down.
  std::string body(CPODFile::kMaxLineBytes + 1000, 'x');
  body[10] = '\t';
  body += "\r\n1\t2\r\n";
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body));
  ASSERT_EQ(pod.GetNumDataPoints(), 2u);
  EXPECT_EQ(Cell(pod, 0, 0), std::string(10, 'x'));
  EXPECT_EQ(Cell(pod, 1, 0), std::string(255, 'x'));
  EXPECT_EQ(Cell(pod, 1, 1), "2");
}

TEST_F(PODFileTest, ManyEmptyLinesInAWideTableDoNotMakeAHugeIndex)
{
  // Each line costs 40 KB of index at 4096 columns; 300,000 of them would be 12 GB.
  CPODFile pod;
  // The file itself is only about 300 KB, so its size gives no hint of the index it would need.
  // The refusal has to come from rows times columns.
  EXPECT_FALSE(
      OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "4096"}}) + std::string(300000, '\n')));
}

// ---- Editing ----

TEST_F(PODFileTest, RowsLeavingTheRowCacheKeepTheirValues)
{
  CPODFile pod;
  std::string body;
  for (int r = 0; r < 200; ++r)
    body += std::to_string(r) + "\t" + std::to_string(r * 2) + "\r\n";
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body));

  // 65 rows written: the first one left the 64-row cache and is loaded again.
  for (uint32_t r = 0; r < 65; ++r)
    ASSERT_TRUE(pod.SetCellText(1, r, ("w" + std::to_string(r)).c_str()));
  EXPECT_EQ(Cell(pod, 1, 0), "w0");
  // This cell was not written, so the reloaded row has to combine the file's value here with the
  // edited value next to it.
  EXPECT_EQ(Cell(pod, 0, 0), "0");
  EXPECT_TRUE(pod.IsModified());

  // 33 written cells pushed out by 64 other rows: the 33rd modified cell
  // goes through the spill file.
  CPODFile spill;
  ASSERT_TRUE(OpenText(spill, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "2"}}) + body));
  for (uint32_t r = 0; r < 33; ++r)
    ASSERT_TRUE(spill.SetCellText(0, r, ("s" + std::to_string(r)).c_str()));
  // Reading 64 other rows fills the whole cache and drives out the 33 edited ones. The loop after
  // this one then needs column 0 from the stored edits and column 1 from the file.
  for (uint32_t r = 100; r < 164; ++r)
    EXPECT_EQ(Cell(spill, 1, r), std::to_string(r * 2));
  for (uint32_t r = 0; r < 33; ++r) {
    EXPECT_EQ(Cell(spill, 0, r), "s" + std::to_string(r));
    EXPECT_EQ(Cell(spill, 1, r), std::to_string(r * 2));
  }
}

TEST_F(PODFileTest, RemovedParametersDisappearFromLookUps)
{
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, StandardHeader(3) + kDescription + "1\t2\t3\r\n"));
  // Indexes stay as they are after a removal: 0 and 2 remain valid while the count drops to 2. The
  // count is therefore not an upper bound for indexes until the table has been saved.
  pod.RemoveParam(1);
  uint32_t index = 0;
  EXPECT_FALSE(pod.FindParam("Temp", &index));
  EXPECT_EQ(pod.GetNumParams(), 2u);
  EXPECT_EQ(pod.GetNumDataPoints(), 1u);
  EXPECT_EQ(pod.GetCellText(1, 0), nullptr);
  EXPECT_FALSE(pod.SetCellText(1, 0, "x"));
  EXPECT_FALSE(pod.GetParamInfo(1, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(pod.SetParamInfo(1, "New", nullptr, nullptr, nullptr));
  // Removing the same parameter twice must not lower the count again.
  pod.RemoveParam(1);
  EXPECT_EQ(pod.GetNumParams(), 2u);
  EXPECT_EQ(Cell(pod, 2, 0), "3");
}

TEST_F(PODFileTest, NewTablesAndTheirReferences)
{
  CPODFile pod;
  EXPECT_EQ(pod.AddParam("x", "", "", ""), -1); // not open
  ASSERT_TRUE(pod.Create());
  EXPECT_TRUE(pod.IsOpen());
  EXPECT_TRUE(pod.IsModified());
  EXPECT_EQ(pod.AddDataPoint(), -1); // no parameter yet
  EXPECT_FALSE(pod.ContainsParams());

  // Looking up an unknown name adds a parameter with default texts. The look-up in other letter
  // case below must find this one and not add a second.
  CPODFile::CParamRef time = pod["FrameTime"];
  EXPECT_EQ(time.GetIndex(), 0u);
  EXPECT_STREQ(time.Classification, "Unclassified");
  EXPECT_STREQ(time.Units, "None");
  EXPECT_STREQ(time.Type, "");
  EXPECT_EQ(pod["frametime"].GetIndex(), 0u);
  time.Units = "ms";
  EXPECT_STREQ(time.Units, "ms");
  EXPECT_STREQ(time.Name, "FrameTime");

  // Raising the count appends empty rows; the cells hold empty texts, not null.
  pod.SetNumDataPoints(4);
  EXPECT_EQ(pod.GetNumDataPoints(), 4u);
  pod.SetNumDataPoints(2); // never removes
  EXPECT_EQ(pod.GetNumDataPoints(), 4u);
  EXPECT_STREQ(time[3], "");

  time[0] = -5;
  EXPECT_STREQ(time[0], "-5");
  time[1] = "010"; // leading zero: octal
  EXPECT_EQ(time[1].GetInt(), 8);
  // The prefix picks the base when the number is read, 0x1F giving 31, while the cell keeps the
  // text as it was written.
  time[2] = "0x1F";
  EXPECT_EQ(time[2].GetInt(), 31);
  // Assigning one cell reference to another copies the text between the cells. It does not rebind
  // the left side, and it stores "0x1F" rather than 31.
  time[3] = time[2];
  EXPECT_STREQ(time[3], "0x1F");
  EXPECT_EQ(time[3].GetInt(), 31);
}

TEST_F(PODFileTest, AParameterAddedWhileRowsAreCachedStaysWithThem)
{
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "1"}}) + "a\nb\nc\n"));
  EXPECT_EQ(Cell(pod, 0, 1), "b"); // row 1 in the row cache
  const int32_t added = pod.AddParam("New", "Unclassified", "None", "");
  ASSERT_EQ(added, 1);
  // Row 1 was cached with one column before the parameter came, so the cached row has to grow. Row
  // 2 below was not read before, and its line in the file has one field. Both must show an empty
  // new cell.
  EXPECT_EQ(Cell(pod, 1, 1), "");
  EXPECT_EQ(Cell(pod, 1, 2), "");
  ASSERT_TRUE(pod.SetCellText(1, 1, "kept"));
  // Push row 1 out of the row cache.
  for (uint32_t i = 0; i < 70; ++i)
    pod.AddDataPoint();
  // 3 rows plus 70 new ones make 73. Reading rows 3 to 72 touches 70 rows, more than the 64 the
  // cache holds, so row 1 has to go.
  for (uint32_t r = 3; r < 73; ++r)
    ASSERT_NE(pod.GetCellText(1, r), nullptr);
  EXPECT_EQ(Cell(pod, 1, 1), "kept");
  EXPECT_EQ(Cell(pod, 0, 1), "b");
}

TEST_F(PODFileTest, RemovingADataPointMovesTheLaterOnesDown)
{
  CPODFile pod;
  std::string body;
  for (int r = 0; r < 100; ++r)
    body += std::to_string(r) + "\n";
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "1"}}) + body));
  // Two neighbours are edited so that a mix-up shows: "ten" must disappear with its row, "eleven"
  // must follow its row to index 10, and the unedited 12 from the file must appear at 11.
  ASSERT_TRUE(pod.SetCellText(0, 10, "ten"));
  ASSERT_TRUE(pod.SetCellText(0, 11, "eleven"));
  pod.RemoveDataPoint(10);
  EXPECT_EQ(pod.GetNumDataPoints(), 99u);
  EXPECT_EQ(Cell(pod, 0, 10), "eleven");
  EXPECT_EQ(Cell(pod, 0, 11), "12");
  EXPECT_EQ(Cell(pod, 0, 9), "9");
  // An index past the end is ignored.
  pod.RemoveDataPoint(500);
  EXPECT_EQ(pod.GetNumDataPoints(), 99u);
}

// Random edits against a plain model: the caches, the spill file and the
// renumbering must never lose or mix up a value, and a save and a re-open
// must give the same table.
TEST_F(PODFileTest, RandomEditsMatchAPlainModelAcrossSaveAndReopen)
{
  // The fixed seed gives the same sequence on every run, so the step number in a failure message
  // can be reproduced.
  std::mt19937 random(4711);
  const int params = 3;
  const int rows = 300;
  std::vector<std::vector<std::string>> model(rows, std::vector<std::string>(params));
  std::string body;
  for (int r = 0; r < rows; ++r) {
    for (int p = 0; p < params; ++p) {
      model[r][p] = std::to_string(r * 10 + p);
      body += model[r][p] + (p + 1 == params ? "\r\n" : ",");
    }
  }
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "3"}}) + body));
  // One flag for each parameter, removed ones included. Neither the table nor the model closes the
  // gap before the save, so one index p fits both.
  std::vector<bool> present(params, true);
  for (int step = 0; step < 6000; ++step) {
    // Of 100 draws, 40 write, 50 read, 5 remove a row, 2 add a row, 2 add a parameter and 1 may
    // remove one. Over 6000 steps that takes away about 300 rows and adds about 120, so some 120
    // of the first 300 remain. Keep this balance when changing the numbers: the modulo for r needs
    // at least one row.
    const uint32_t op = random() % 100;
    const uint32_t r = random() % static_cast<uint32_t>(model.size());
    const uint32_t p = random() % static_cast<uint32_t>(present.size());
    if (op < 40) {
      const std::string text = "v" + std::to_string(step);
      // A write to a removed parameter must be refused, and the model then stays unchanged too.
      ASSERT_EQ(pod.SetCellText(p, r, text.c_str()), bool(present[p]));
      if (present[p])
        model[r][p] = text;
    } else if (op < 90) {
      if (present[p]) {
        ASSERT_EQ(Cell(pod, p, r), model[r][p]) << "step " << step << " row " << r << " param " << p;
      }
    } else if (op < 95) {
      pod.RemoveDataPoint(r);
      model.erase(model.begin() + r);
    } else if (op < 97) {
      ASSERT_GE(pod.AddDataPoint(), 0);
      // Makes a row with one empty text per flag, so removed parameters keep their place in the
      // model.
      model.emplace_back(present.size());
    } else if (op < 99) {
      // The new index equals the number of parameters added so far, so the index of a removed one
      // is not given out again.
      ASSERT_EQ(pod.AddParam(("P" + std::to_string(step)).c_str(), "", "", ""), static_cast<int32_t>(present.size()));
      present.push_back(true);
      for (auto& row : model)
        row.emplace_back();
    } else if (present.size() > 1 && present[p]) {
      pod.RemoveParam(p);
      present[p] = false;
    }
    // Checked after each step, so a drift is reported where it starts and not thousands of steps
    // later.
    ASSERT_EQ(pod.GetNumDataPoints(), model.size());
    ASSERT_FALSE(pod.HasFailed());
  }

  ASSERT_TRUE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("saved.pod"), false, true));
  EXPECT_FALSE(pod.IsModified());
  // Saving closes the gaps left by removed parameters. This list maps the new index to the old
  // one: with flags true, false, true it holds 0 and 2, so new column 1 is old column 2.
  std::vector<uint32_t> columns;
  for (uint32_t p = 0; p < present.size(); ++p) {
    if (present[p])
      columns.push_back(p);
  }
  ASSERT_EQ(pod.GetNumParams(), columns.size());
  ASSERT_EQ(pod.GetNumDataPoints(), model.size());
  for (uint32_t r = 0; r < model.size(); ++r) {
    for (uint32_t k = 0; k < columns.size(); ++k)
      ASSERT_EQ(Cell(pod, k, r), model[r][columns[k]]) << r << " " << k;
  }
}

// ---- Saving ----

TEST_F(PODFileTest, SavedTablesReadBackTheSame)
{
  CPODFile pod;
  ASSERT_TRUE(pod.Create());
  ASSERT_EQ(pod.AddParam("Time", "Timing", "s", "Float"), 0);
  ASSERT_EQ(pod.AddParam("Label with blank", "", "", ""), 1);
  ASSERT_EQ(pod.AddParam("Quote\"d", "Line\r\nbreak", "a|b", "x;y"), 2);
  // Covers the empty text, the delimiters, both kinds of quote and both line ends. Column 1 gets
  // the same texts in reverse order, so the two columns differ within a row, and column 2 stays
  // empty.
  const std::vector<std::string> texts = {"",           "1.5",     "a b",      "tab\there",
                                          "semi;colon", "pipe|d",  "comma,s",  "quote\"inside",
                                          "line\nend",  "cr\rend", "'single'", "#$%&()*+-./:<=>?@"};
  pod.SetNumDataPoints(static_cast<uint32_t>(texts.size()));
  for (uint32_t r = 0; r < texts.size(); ++r) {
    ASSERT_TRUE(pod.SetCellText(0, r, texts[r].c_str()));
    ASSERT_TRUE(pod.SetCellText(1, r, texts[texts.size() - 1 - r].c_str()));
  }
  // Texts are stored as the file can hold them.
  EXPECT_EQ(Cell(pod, 0, 7), "quote'inside");
  EXPECT_EQ(Cell(pod, 0, 8), "line end");
  EXPECT_EQ(Cell(pod, 0, 9), "cr end");

  // Taken from the table and not from the input, because quotes and line ends were already
  // replaced when the cells were set. The save itself must change nothing more.
  std::vector<std::vector<std::string>> before;
  for (uint32_t r = 0; r < texts.size(); ++r)
    before.push_back({Cell(pod, 0, r), Cell(pod, 1, r), Cell(pod, 2, r)});

  ASSERT_TRUE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("new.pod"), false, false));
  EXPECT_TRUE(pod.IsOpen());
  EXPECT_FALSE(pod.IsModified());
  ASSERT_EQ(pod.GetNumParams(), 3u);
  ASSERT_EQ(pod.GetNumDataPoints(), texts.size());
  for (uint32_t r = 0; r < texts.size(); ++r) {
    for (uint32_t p = 0; p < 3; ++p)
      EXPECT_EQ(Cell(pod, p, r), before[r][p]) << r << " " << p;
  }
  const char *name = nullptr, *classification = nullptr, *units = nullptr, *type = nullptr;
  ASSERT_TRUE(pod.GetParamInfo(2, &name, &classification, &units, &type));
  EXPECT_STREQ(name, "Quote'd");
  // The carriage return and the line feed are replaced one by one, hence two blanks.
  EXPECT_STREQ(classification, "Line  break");
  EXPECT_STREQ(units, "a|b");
  EXPECT_STREQ(type, ""); // a new table has no types line
  ASSERT_TRUE(pod.GetParamInfo(1, &name, nullptr, nullptr, nullptr));
  EXPECT_STREQ(name, "Label with blank");

  const std::string file = Read("new.pod");
  EXPECT_NE(file.find("\r\nNumDPs 12\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nNParam 3\r\n"), std::string::npos);
  // Of these names only the one with blanks needs quotes; the tabs between the names separate
  // them.
  EXPECT_NE(file.find("\r\nTime\t\"Label with blank\"\tQuote'd\r\n"), std::string::npos);
}

TEST_F(PODFileTest, SaveWritesTheCountOnlyForAuto)
{
  for (const std::string numDPs : {"auto", "AUTO", "7"}) {
    CPODFile pod;
    std::string body;
    for (int r = 0; r < 10; ++r)
      body += std::to_string(r) + "\r\n";
    ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", numDPs}, {"NParam", "1"}}) + body));
    ASSERT_TRUE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("out.pod"), false, true));
    auto value = pod.GetHeader()->FindValue("NumDPs");
    ASSERT_TRUE(value.has_value());
    // The fixed 7 stays although ten rows are written. The check below still finds ten, because
    // the rows are counted from the lines.
    EXPECT_EQ(*value, numDPs == "7" ? "7" : "10");
    EXPECT_EQ(pod.GetNumDataPoints(), 10u);
  }
}

TEST_F(PODFileTest, SavingOverTheSourceKeepsEveryValue)
{
  CPODFile pod;
  std::string body;
  for (int r = 0; r < 500; ++r)
    body += std::to_string(r) + "\t\"x " + std::to_string(r) + "\"\r\n";
  ASSERT_TRUE(OpenText(pod, StandardHeader(2) + "A\tB\r\nu\tv\r\nc\td\r\nt\tt\r\n" + body));
  for (uint32_t r = 0; r < 500; r += 3)
    ASSERT_TRUE(pod.SetCellText(0, r, ("m" + std::to_string(r)).c_str()));
  // From here new row r is old row r + 1. Row 2, for example, is old row 3, which was edited and
  // must read "m3", while row 0 is old row 1 and reads "1".
  pod.RemoveDataPoint(0);
  // The target is also the source of the cells that were not edited, so its old content must stay
  // readable until the new table is complete.
  ASSERT_TRUE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("table.pod"), true, true));
  ASSERT_EQ(pod.GetNumDataPoints(), 499u);
  for (uint32_t r = 0; r < 499; ++r) {
    const uint32_t original = r + 1;
    EXPECT_EQ(Cell(pod, 0, r), original % 3 == 0 ? "m" + std::to_string(original) : std::to_string(original));
    EXPECT_EQ(Cell(pod, 1, r), "x " + std::to_string(original));
  }
  // Only the saved file is left in the folder: no temporary file stays behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir))
    ++files;
  EXPECT_EQ(files, 1u);
}

TEST_F(PODFileTest, AFailedSaveLeavesTheTargetAndTheTableAsTheyWere)
{
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "1"}}) + "1\r\n2\r\n"));
  ASSERT_TRUE(pod.SetCellText(0, 0, "changed"));
  // No such folder.
  EXPECT_FALSE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("missing/out.pod"), false, true));
  // The failed save must not close the table or drop the edit.
  EXPECT_TRUE(pod.IsOpen());
  EXPECT_EQ(Cell(pod, 0, 0), "changed");
  EXPECT_EQ(Cell(pod, 0, 1), "2");

  // A header reload of a file that is not there fails before anything is written.
  EXPECT_FALSE(pod.Save(qor::CFileSystem::GetInstance(), PathOf("absent.pod"), true, true));
  // The source still holds the old first row "1", although the table in memory says "changed".
  EXPECT_TRUE(Read("table.pod").find("\r\n1\r\n2\r\n") != std::string::npos);

  // "NumDPs" gone: refused, the source untouched.
  CPODFile other;
  ASSERT_TRUE(OpenText(other, Header({{"KeyWrd", "POD"}, {"NumDPs", "auto"}, {"NParam", "1"}}) + "1\r\n"));
  // The save below targets the table's own source, so the missing keyword has to be noticed before
  // that file is touched.
  const std::string original = Read("table.pod");
  other.GetHeader()->RemoveTag("NumDPs");
  EXPECT_FALSE(other.Save(qor::CFileSystem::GetInstance(), PathOf("table.pod"), false, true));
  EXPECT_EQ(Read("table.pod"), original);
}

TEST_F(PODFileTest, OtherFileSystemsGetTheFinishedTable)
{
  CForwardingFileSystem fileSystem;
  CPODFile pod;
  ASSERT_TRUE(pod.Open(&fileSystem, Write("table.pod", StandardHeader(3) + kDescription + "1\t2\t3\r\n"), true));
  ASSERT_TRUE(pod.SetCellText(2, 0, "three"));
  // Saves over the file the table was opened from, again through the forwarding object. The cells
  // read next show that the table is usable afterwards.
  ASSERT_TRUE(pod.Save(&fileSystem, PathOf("table.pod"), false, false));
  EXPECT_EQ(Cell(pod, 2, 0), "three");
  EXPECT_EQ(Cell(pod, 0, 0), "1");
  EXPECT_NE(Read("table.pod").find("\r\n1\t2\tthree\r\n"), std::string::npos);
}

TEST_F(PODFileTest, WithoutTemporaryFilesNoTableOpens)
{
  // Modified cells pushed out of the cache would have nowhere to go.
  const std::wstring path = Write("table.pod", StandardHeader(3) + kDescription + "1\t2\t3\r\n");
  // Declared before the table, so the table is destroyed first and the variable is restored after
  // it.
  CNoTemporaryFolder noTemporaryFolder;
  CPODFile pod;
  EXPECT_FALSE(pod.Create());
  EXPECT_FALSE(pod.IsOpen());
  EXPECT_FALSE(pod.Open(qor::CFileSystem::GetInstance(), path, true));
  EXPECT_FALSE(pod.IsOpen());
  EXPECT_EQ(pod.AddParam("x", "", "", ""), -1);
}

TEST_F(PODFileTest, ClosingForgetsEverything)
{
  CPODFile pod;
  ASSERT_TRUE(OpenText(pod, StandardHeader(3) + kDescription + "1\t2\t3\r\n"));
  ASSERT_TRUE(pod.SetCellText(0, 0, "x"));
  pod.Close();
  EXPECT_FALSE(pod.IsOpen());
  EXPECT_FALSE(pod.IsModified());
  EXPECT_EQ(pod.GetNumParams(), 0u);
  EXPECT_EQ(pod.GetNumDataPoints(), 0u);
  EXPECT_EQ(pod.GetCellText(0, 0), nullptr);
  // Unsaved changes were dropped.
  ASSERT_TRUE(pod.Open(qor::CFileSystem::GetInstance(), PathOf("table.pod"), true));
  // The file still has the old value, and the same object could be opened again after Close().
  EXPECT_EQ(Cell(pod, 0, 0), "1");
}

} // namespace
