/*
 * Checks the keyword header from text to tags and back, first on memory streams and then on real
 * files. Helpers build headers of an exact byte size and data that resemble header text, so that a
 * wrong boundary between header and data shows up as a changed byte or an extra tag. One table of
 * rewrite cases serves both the stream and the file tests, because both follow the same padding
 * rules when data follow the header. The file tests also follow the binding between a header and
 * its file: Load and Save set it, and later in-place saves depend on it.
 */
#include "core/markup/KeywordHeader.h"

#include "core/base/StringUtils.h"
#include "core/io/File.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

using qor::CFile;
using qor::CFileSystem;
using qor::CKeywordHeader;
using qor::CMemFile;
using qor::STextPair;
using Tags = std::vector<STextPair>;

namespace {

using namespace std::string_literals;

// Leaves the stream at position 0, since reading a header starts at the current position. Empty
// input gives a stream of size zero.
void Fill(CMemFile& file, const std::string& bytes)
{
  file.Clear();
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
}

std::string Contents(const CMemFile& file)
{
  // An empty file returns early, so its data pointer is not used to build a string.
  return file.GetSize() == 0 ? std::string()
                             : std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Compares file contents without handing megabytes to the test framework's
// text diff: a mismatch reports the sizes and the first differing offset.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
  if (actual == expected)
    return ::testing::AssertionSuccess();
  // If one string is a prefix of the other, the loop stops at the shorter length, and the two
  // sizes in the message explain the mismatch.
  std::size_t offset = 0;
  while (offset < actual.size() && offset < expected.size() && actual[offset] == expected[offset])
    ++offset;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at offset " << offset;
}

// Data bytes that look like header text in places, so that a reader running
// past the header, or a rewrite landing in the wrong place, shows.
std::string MakeData(std::size_t size)
{
  std::string data;
  data.reserve(size);
  // The s suffix keeps the zero byte and what follows it; a plain literal would end there when
  // converted to a string.
  const std::string pattern = "DATA\r\nKey value\n\x00\xff\r"s;
  // The 19-byte pattern comes at rounds 0, 7, 14 and so on, with six single bytes between. Data
  // therefore start with a DATA line followed by something that looks like a tag, right behind the
  // real header.
  for (std::size_t i = 0; data.size() < size; ++i)
    data += (i % 7 == 0) ? pattern : std::string(1, static_cast<char>(i * 37 + 11));
  // The last pattern can overshoot, so the string is cut to the requested length.
  data.resize(size);
  return data;
}

// Adds tags whose lines take exactly `total` bytes (0, or 8 and more).
void AddTagBytes(CKeywordHeader& header, uint32_t total)
{
  for (int n = 0; total > 0; ++n) {
    // Taking 100 bytes only while more than 200 remain leaves a last line of 101 to 200 bytes,
    // never a rest too short for a tag. For example, 250 becomes 100 + 150, and 3000 becomes 28
    // lines of 100 and one of 200.
    const uint32_t line = total <= 200 ? total : 100;
    header.AddTag(fmt::format("T{:04}", n), std::string(line - 8, static_cast<char>('a' + n % 26)));
    total -= line;
  }
}

// A header of the given tag bytes written with the given padding.
std::string HeaderText(uint32_t tagBytes, bool withPadding)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  AddTagBytes(header, tagBytes);
  CMemFile file;
  uint32_t headerSize = 0;
  EXPECT_TRUE(header.WriteNewTo(&file, &headerSize, withPadding));
  return Contents(file);
}

// Returns the tags even when reading fails, because one failing case still compares them. Either
// output pointer may be null.
Tags ReadTags(const std::string& bytes, bool* ok = nullptr, uint32_t* headerSize = nullptr)
{
  CMemFile file;
  Fill(file, bytes);
  CKeywordHeader header(nullptr);
  const bool result = header.Read(&file);
  if (ok)
    *ok = result;
  if (headerSize)
    *headerSize = header.GetHeaderSize();
  return header.GetTags();
}

// ---------------------------------------------------------------------------
// Reading

struct SReadCase
{
  const char* name;
  std::string input;
  bool ok;
  // For a row that must fail, the tags and the size are compared only if this list is not empty.
  Tags tags;
  // Number of bytes from the start of the stream to the first data byte, counting line ends and
  // padding lines.
  uint32_t headerSize;
};

std::string NumericHeaderOf1000()
{
  // Lines that end exactly at byte 1000, no DATA line, then text that must
  // not be read as tags.
  std::string text = "HdSize 1000\r\n";
  while (text.size() + 100 <= 1000)
    text += "Fill " + std::string(93, 'f') + "\r\n";
  text += "Last " + std::string(1000 - text.size() - 7, 'l') + "\r\n";
  return text + "After tag\r\nDATA\r\n";
}

std::vector<SReadCase> ReadCases()
{
  std::vector<SReadCase> cases;
  // The keyword HdSize matches in lower case, and the tag keeps the spelling it was read with. The
  // header ends after 13 + 12 + 6 bytes, so the binary bytes behind it are left alone.
  cases.push_back({"ThreeLinesWithData",
                   "hdsize AUTO\r\nKeyWrd IMG\r\nDATA\r\n\x01\x02 binary\n"s,
                   true,
                   {{"hdsize", "AUTO"}, {"KeyWrd", "IMG"}, {"DATA", ""}},
                   31});
  // Only a blank separates keyword and value. The tab in the fourth line therefore stays part of
  // the keyword.
  cases.push_back({"OuterBlanksDroppedInnerKept",
                   "HdSize auto\r\nTitle   two  words  \r\nFlag\r\nKey\tx y\r\nDATA\r\n",
                   true,
                   {{"HdSize", "auto"}, {"Title", "two  words"}, {"Flag", ""}, {"Key\tx", "y"}, {"DATA", ""}},
                   13 + 22 + 6 + 9 + 6});
  // Text after the carriage return is cut from the value but still counts as header bytes, hence 9
  // for the second line.
  cases.push_back({"BareLineFeedsAndCarriageReturnCut",
                   "HdSize auto\nK v\rjunk\nDATA\n",
                   true,
                   {{"HdSize", "auto"}, {"K", "v"}, {"DATA", ""}},
                   12 + 9 + 5});
  cases.push_back({"ZeroByteEndsText",
                   "HdSize auto\nK v\0junk\nDATA\n"s,
                   true,
                   {{"HdSize", "auto"}, {"K", "v"}, {"DATA", ""}},
                   12 + 9 + 5});
  // Padding lines yield no tags, with or without text and in either case, yet their 16 and 13
  // bytes count towards the header size.
  cases.push_back({"PaddingLinesDropped",
                   "HdSize auto\r\nzez_padding xx\r\nA 1\r\nZEZ_PADDING\r\nDATA\r\n",
                   true,
                   {{"HdSize", "auto"}, {"A", "1"}, {"DATA", ""}},
                   13 + 16 + 5 + 13 + 6});
  cases.push_back(
      {"DataValueDropped", "HdSize auto\r\ndata junk\r\nrest", true, {{"HdSize", "auto"}, {"data", ""}}, 24});
  // A stream that ends early is accepted under "auto": the DATA tag is added to the list, while
  // the size stays at the 16 bytes actually present.
  cases.push_back(
      {"EndOfStreamBeforeData", "HdSize auto\r\nA 1", true, {{"HdSize", "auto"}, {"A", "1"}, {"DATA", ""}}, 16});
  {
    // A numeric size comes back as "Auto", since the number would no longer hold once tags change.
    // The nine Fill lines and the Last line repeat the arithmetic of NumericHeaderOf1000.
    Tags tags = {{"HdSize", "Auto"}};
    for (int i = 0; i < 9; ++i)
      tags.push_back({"Fill", std::string(93, 'f')});
    tags.push_back({"Last", std::string(1000 - 13 - 9 * 100 - 7, 'l')});
    tags.push_back({"DATA", ""});
    cases.push_back({"NumericSizeReachedWithoutData", NumericHeaderOf1000(), true, tags, 1000});
  }
  cases.push_back({"NumericSizeReachedByPadding",
                   "HdSize 40\r\nzez_padding " + std::string(15, 'p') + "\r\nAfter tag\r\nDATA\r\n",
                   true,
                   {{"HdSize", "Auto"}, {"DATA", ""}},
                   40});
  // The DATA line ends the header at 12 + 5 + 6 = 23 bytes, although the stated size is 100; the
  // size found wins over the size stated.
  cases.push_back({"NumericSizeWithDataLineBefore",
                   "HdSize 100\r\nA b\r\nDATA\r\n" + std::string(100, 'x'),
                   true,
                   {{"HdSize", "Auto"}, {"A", "b"}, {"DATA", ""}},
                   23});
  // The number is read up to the first non-digit. The two lines take 14 + 16 bytes and end exactly
  // at 30, so "Other tag" is not part of the header.
  cases.push_back({"NumericSizeTextAfterDigitsIgnored",
                   "HdSize 30xyz\r\nAbc defghijklm\r\nOther tag\r\n",
                   true,
                   {{"HdSize", "Auto"}, {"Abc", "defghijklm"}, {"DATA", ""}},
                   30});
  cases.push_back({"LargestNumericSize",
                   "HdSize 4294967295\r\nA b\r\nDATA\r\n",
                   true,
                   {{"HdSize", "Auto"}, {"A", "b"}, {"DATA", ""}},
                   30});
  // A line may take 512 bytes including its line end: 2 + 508 + 2 here. With a bare line feed, as
  // in the next case, one more value byte fits.
  cases.push_back({"LongestLineFits",
                   "HdSize auto\r\nK " + std::string(508, 'v') + "\r\nDATA\r\n",
                   true,
                   {{"HdSize", "auto"}, {"K", std::string(508, 'v')}, {"DATA", ""}},
                   13 + 512 + 6});
  cases.push_back({"LongestBareLineFits",
                   "HdSize auto\r\nK " + std::string(509, 'v') + "\nDATA\r\n",
                   true,
                   {{"HdSize", "auto"}, {"K", std::string(509, 'v')}, {"DATA", ""}},
                   13 + 512 + 6});
  // At 513 bytes the line no longer fits. Under "auto" the header then ends in front of it, at
  // byte 13, and DATA is added. Under a numeric size the same situation is an error, as a case
  // below shows.
  cases.push_back({"TooLongLineEndsAutoHeader",
                   "HdSize auto\r\nK " + std::string(509, 'v') + "\r\nDATA\r\n",
                   true,
                   {{"HdSize", "auto"}, {"DATA", ""}},
                   13});
  // Malformed headers.
  cases.push_back({"LineCrossesNumericSize", "HdSize 20\r\nAB cdefgh\r\nDATA\r\n", false, {}, 0});
  // The size line alone takes 10 bytes, more than the 5 it announces.
  cases.push_back({"SizeLineCrossesItsOwnSize", "HdSize 5\r\nDATA\r\n", false, {}, 0});
  cases.push_back({"ZeroSize", "HdSize 0\r\nDATA\r\n", false, {}, 0});
  cases.push_back({"SizeNotANumber", "HdSize abc\r\nDATA\r\n", false, {}, 0});
  cases.push_back({"SizeEmpty", "HdSize\r\nDATA\r\n", false, {}, 0});
  cases.push_back({"SizeNegative", "HdSize -20\r\nDATA\r\n", false, {}, 0});
  // One above the largest 32-bit value. The number must be refused and not wrap to 0.
  cases.push_back({"SizeBeyond32Bits", "HdSize 4294967296\r\nA b\r\nDATA\r\n", false, {}, 0});
  // A later HdSize tag is checked too: after it the position is 29, already beyond the 10 it
  // states.
  cases.push_back({"LaterSizeBelowPosition", "HdSize auto\r\nA b\r\nHdSize 10\r\nDATA\r\n", false, {}, 0});
  cases.push_back(
      {"TooLongLineUnderNumericSize", "HdSize 2000\r\nK " + std::string(600, 'v') + "\r\nDATA\r\n", false, {}, 0});
  // Five bytes are too few for the signature, which is compared without regard to case.
  cases.push_back({"NoSignature", "HDSiz", false, {}, 0});
  cases.push_back({"WrongSignature", "XdSize auto\r\nDATA\r\n", false, {}, 0});
  cases.push_back({"EmptyStream", "", false, {}, 0});
  // The signature check passes because the text starts with "HDSize", but the whole keyword
  // differs. Reading still runs to DATA and keeps both tags, so this is the failing row whose tags
  // and size (11 + 6) are compared.
  cases.push_back({"FirstKeywordNotHeaderSize", "HDSizeX 5\r\nDATA\r\n", false, {{"HDSizeX", "5"}, {"DATA", ""}}, 17});
  return cases;
}

TEST(KeywordHeaderRead, Cases)
{
  for (const SReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    uint32_t headerSize = 0;
    const Tags tags = ReadTags(c.input, &ok, &headerSize);
    EXPECT_EQ(ok, c.ok);
    if (c.ok || !c.tags.empty()) {
      EXPECT_EQ(tags, c.tags);
      EXPECT_EQ(headerSize, c.headerSize);
    }
  }
}

// A failed read also drops what the header held before: the two tags from InitNew are gone.
TEST(KeywordHeaderRead, NullStreamFails)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  EXPECT_FALSE(header.Read(nullptr));
  EXPECT_EQ(header.GetTagCount(), 0u);
}

TEST(KeywordHeaderRead, RefusesHugeHeaders)
{
  // More tags than any header holds.
  std::string manyTags = "HdSize auto\n";
  // With the HdSize line this makes kMaxTagCount + 1 tags.
  for (std::size_t i = 0; i < CKeywordHeader::kMaxTagCount; ++i)
    manyTags += "a\n";
  bool ok = true;
  ReadTags(manyTags, &ok);
  EXPECT_FALSE(ok);

  // More bytes than any header takes, in lines that each fit.
  std::string longHeader = "HdSize auto\r\n";
  const std::string line = "K " + std::string(500, 'v') + "\r\n";
  // The loop ends just above the limit. Each line takes 504 bytes, so the refusal comes from the
  // total and not from the length of a line.
  while (longHeader.size() <= CKeywordHeader::kMaxHeaderSize)
    longHeader += line;
  ReadTags(longHeader, &ok);
  EXPECT_FALSE(ok);
}

TEST(KeywordHeaderRead, ReadTagLineSplitsOneLine)
{
  CMemFile file;
  Fill(file, "Title   two  words  \r\nnext");
  char buffer[64];
  STextPair tag;
  // The caller supplies the line buffer, and its size limits the line length. On success the
  // stream stands behind the line end, at byte 22.
  ASSERT_TRUE(CKeywordHeader::ReadTagLine(&file, tag, buffer, sizeof(buffer)));
  EXPECT_EQ(tag, STextPair("Title", "two  words"));
  EXPECT_EQ(file.Tell(), 22);
  // A line that does not fit fails and leaves the position.
  Fill(file, "Title value\r\n");
  // The line takes 13 bytes and the buffer holds 8. Leaving the position alone lets a caller treat
  // the line as the start of something else, as the "auto" header does with a line that is too
  // long.
  EXPECT_FALSE(CKeywordHeader::ReadTagLine(&file, tag, buffer, 8));
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_FALSE(CKeywordHeader::ReadTagLine(&file, tag, nullptr, 8));
}

// ---------------------------------------------------------------------------
// Writing

TEST(KeywordHeaderPadding, LayoutTakesExactSize)
{
  // Lines normally take 40 bytes, and the shortest one takes 15: the 12-byte prefix, one letter
  // and the line end. A rest below 15 goes into the previous line as blanks, so 54 is one line
  // with 14 more blanks, while 55 is 40 + 15.
  EXPECT_EQ(qor::MakeKeywordPadding(0), "");
  EXPECT_EQ(qor::MakeKeywordPadding(16), "zez_padding Th\r\n");
  EXPECT_EQ(qor::MakeKeywordPadding(40), "zez_padding The pad tag is used to    \r\n");
  EXPECT_EQ(qor::MakeKeywordPadding(54), "zez_padding The pad tag is used to    " + std::string(14, ' ') + "\r\n");
  EXPECT_EQ(qor::MakeKeywordPadding(55), "zez_padding The pad tag is used to    \r\nzez_padding r\r\n");

  const std::string standard = qor::MakeKeywordPadding(2048);
  ASSERT_EQ(standard.size(), 2048u);
  // Cutting two bytes removes the last line end, so the last line is compared without a carriage
  // return while the others keep theirs.
  const std::vector<std::string> lines = qor::Split(standard.substr(0, standard.size() - 2), "\n");
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[3], "zez_padding the need for file rewrites\r");
  EXPECT_EQ(lines[4], "zez_padding and improves performance  \r");
  EXPECT_EQ(lines[50], "zez_padding The pad tag is used to            ");

  // Starts at 15, the smallest size at which a complete padding line exists.
  for (uint32_t size = 15; size <= 4096; ++size) {
    const std::string padding = qor::MakeKeywordPadding(size);
    ASSERT_EQ(padding.size(), size);
    // Every padding is dropped by the reader, whatever its size.
    ASSERT_EQ(ReadTags("HdSize auto\r\n" + padding + "DATA\r\n"), (Tags{{"HdSize", "auto"}, {"DATA", ""}})) << size;
  }
}

TEST(KeywordHeaderWrite, FreshHeader)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  CMemFile file;
  // WriteNewTo uses this variable for output only, so the 99 must not matter. WriteTo below also
  // reads it, as the size of the old header at the start of the stream.
  uint32_t headerSize = 99;
  ASSERT_TRUE(header.WriteNewTo(&file, &headerSize, true));
  EXPECT_EQ(headerSize, 2067u);
  EXPECT_TRUE(SameBytes(Contents(file), "HdSize auto\r\n" + qor::MakeKeywordPadding(2048) + "DATA\r\n"));

  file.Clear();
  headerSize = 0;
  ASSERT_TRUE(header.WriteTo(&file, &headerSize, false));
  EXPECT_TRUE(SameBytes(Contents(file), "HdSize auto\r\nDATA\r\n"));
  EXPECT_EQ(headerSize, 19u);
  // The header's own binding is not touched by stream writes.
  EXPECT_EQ(header.GetHeaderSize(), 0u);
}

TEST(KeywordHeaderWrite, RoundTripKeepsTags)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  header.AddTag("Title", "two  inner  blanks");
  header.AddTag("Flag", "");
  header.AddTag("Tab\tKey", "tab\tvalue");
  header.AddTag("Utf8", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
  header.AddTag("Raw", "\x01\x7f\xff");
  // An empty keyword gives a line that starts with the separating blank and must come back as an
  // empty keyword, not as a tag named after the first word.
  header.AddTag("", "empty keyword");
  header.AddTag("Dup", "first");
  header.AddTag("Dup", "second");
  // Makes a line of exactly 512 bytes, the longest the reader accepts.
  header.AddTag("K", std::string(508, 'v'));
  for (bool withPadding : {false, true}) {
    CMemFile file;
    uint32_t headerSize = 0;
    ASSERT_TRUE(header.WriteNewTo(&file, &headerSize, withPadding));
    // The appended data begin with another DATA line and a tag-like line, so a reader that passes
    // the end of the header would return extra tags.
    const std::string text = Contents(file) + MakeData(300);
    bool ok = false;
    uint32_t readSize = 0;
    EXPECT_EQ(ReadTags(text, &ok, &readSize), header.GetTags());
    EXPECT_TRUE(ok);
    EXPECT_EQ(readSize, headerSize);
  }
}

TEST(KeywordHeaderWrite, RefusesTagsThatWouldNotReadBack)
{
  struct SCase
  {
    const char* name;
    Tags tags;
  };
  // Each row would read back as something else. A line feed splits the tag, a carriage return or
  // zero byte cuts it, and a blank in the keyword moves text into the value. An inner data tag
  // ends the header early, and a numeric size turns into "Auto" or fails. The last row needs 2 +
  // 509 + 2 = 513 bytes for its line, one too many.
  const std::vector<SCase> cases = {
      {"LineFeedInValue", {{"HdSize", "auto"}, {"A", "x\ny"}, {"DATA", ""}}},
      {"CarriageReturnInValue", {{"HdSize", "auto"}, {"A", "x\ry"}, {"DATA", ""}}},
      {"ZeroByteInValue", {{"HdSize", "auto"}, {"A", "x\0y"s}, {"DATA", ""}}},
      {"BlankInKeyword", {{"HdSize", "auto"}, {"A B", "x"}, {"DATA", ""}}},
      {"LineFeedInKeyword", {{"HdSize", "auto"}, {"A\nB", "x"}, {"DATA", ""}}},
      {"DataTagInside", {{"HdSize", "auto"}, {"data", ""}, {"A", "x"}, {"DATA", ""}}},
      {"NumericSizeFirst", {{"HdSize", "100"}, {"DATA", ""}}},
      {"NumericSizeLater", {{"HdSize", "auto"}, {"hdsize", "100"}, {"DATA", ""}}},
      {"FirstNotHeaderSize", {{"Other", "auto"}, {"DATA", ""}}},
      {"LastNotData", {{"HdSize", "auto"}, {"A", "x"}}},
      {"OnlyOneTag", {{"HdSize", "auto"}}},
      {"LineTooLong", {{"HdSize", "auto"}, {"K", std::string(509, 'v')}, {"DATA", ""}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKeywordHeader header(nullptr);
    // The last tag first: every later one goes in front of it.
    header.AddTag(c.tags.back().name, c.tags.back().value);
    // Stops before the last tag, which is already in place; the rows thus reach the header in
    // their written order without InitNew.
    for (std::size_t i = 0; i + 1 < c.tags.size(); ++i)
      header.AddTag(c.tags[i].name, c.tags[i].value);
    ASSERT_EQ(header.GetTags(), c.tags);
    EXPECT_FALSE(header.CanWriteTags());
    CMemFile file;
    Fill(file, "HdSize auto\r\nDATA\r\ndata");
    // The true size of the old header, so the refusal can only come from the tags. A refused write
    // must leave both the stream and this value unchanged.
    uint32_t headerSize = 19;
    EXPECT_FALSE(header.WriteTo(&file, &headerSize, true));
    EXPECT_TRUE(SameBytes(Contents(file), "HdSize auto\r\nDATA\r\ndata"));
    EXPECT_EQ(headerSize, 19u);
  }
  // A second header-size tag saying "Auto" changes nothing on reading.
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  header.AddTag("HDSIZE", "AUTO");
  EXPECT_TRUE(header.CanWriteTags());
}

// The stream holds 19 bytes, so an old header of 20 cannot be right. The write is refused before
// the size variable changes.
TEST(KeywordHeaderWrite, WriteToRefusesSizeBeyondStream)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  CMemFile file;
  Fill(file, "HdSize auto\r\nDATA\r\n");
  uint32_t headerSize = 20;
  EXPECT_FALSE(header.WriteTo(&file, &headerSize, true));
  EXPECT_EQ(headerSize, 20u);
  EXPECT_FALSE(header.WriteTo(nullptr, &headerSize, true));
  EXPECT_FALSE(header.WriteTo(&file, nullptr, true));
}

TEST(KeywordHeaderWrite, WriteNewToInFrontOfExistingBytes)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  header.AddTag("A", "b");
  const std::string data = MakeData(5000);
  CMemFile file;
  Fill(file, data);
  // The old value is ignored: WriteNewTo treats the whole stream as data and moves it behind the
  // new header.
  uint32_t headerSize = 1234;
  ASSERT_TRUE(header.WriteNewTo(&file, &headerSize, false));
  // Padding is written although the flag is false, because data follow the header; the flag
  // decides only when there are none.
  EXPECT_EQ(headerSize, 19u + 5 + 2048);
  EXPECT_TRUE(SameBytes(Contents(file), "HdSize auto\r\nA b\r\n" + qor::MakeKeywordPadding(2048) + "DATA\r\n" + data));
}

// The in-place rules, each row with the data behind the header: the new
// header ends exactly where the (possibly moved) data begin, and the data
// keep every byte.
struct SRewriteCase
{
  const char* name;
  // Tag bytes of the header already in the stream or file, without its 19 fixed bytes and its
  // padding.
  uint32_t initialTagBytes;
  bool initialPadding;
  // Tag bytes of the header that replaces it.
  uint32_t finalTagBytes;
  uint32_t expectedPadding;
};

const std::vector<SRewriteCase>& RewriteCases()
{
  // D is the old header size minus the new size without padding. If D is 0 or from 16 to 4096, the
  // data stay and padding fills D exactly; otherwise the data move and the padding is 2048.
  // OneTagAdded has 2167 - 127 = 2040, which is kept. Shrunk_D4097 has 5067 - 970 = 4097, just too
  // much.
  static const std::vector<SRewriteCase> cases = {
      {"Unchanged_D0", 100, false, 100, 0},
      {"Grown_DNegative", 100, false, 108, 2048},
      {"Grown_D15", 100, true, 100 + 2033, 2048},
      {"Grown_D16", 100, true, 100 + 2032, 16},
      {"OneTagAdded_D2040", 100, true, 108, 2040},
      {"Unchanged_D2048", 100, true, 100, 2048},
      {"Shrunk_D4096", 3000, true, 952, 4096},
      {"Shrunk_D4097", 3000, true, 951, 2048},
      {"AllTagsRemoved_DFarAbove", 10000, true, 0, 2048},
  };
  return cases;
}

void ExpectRewritten(const std::string& bytes, const std::string& data, uint32_t finalTagBytes,
                     uint32_t expectedPadding)
{
  const uint32_t expectedSize = 19 + finalTagBytes + expectedPadding;
  // This must hold before the substr call below, which throws if the text is shorter than the
  // expected header. ASSERT_EQ returns from this helper only, not from the calling test.
  ASSERT_EQ(bytes.size(), expectedSize + data.size());
  EXPECT_TRUE(SameBytes(bytes.substr(expectedSize), data)) << "data changed";
  // The expected tags come from the same AddTagBytes call that filled the written header, so
  // keywords and values are compared as well as sizes.
  CKeywordHeader expected(nullptr);
  expected.InitNew(false);
  AddTagBytes(expected, finalTagBytes);
  bool ok = false;
  uint32_t headerSize = 0;
  EXPECT_EQ(ReadTags(bytes, &ok, &headerSize), expected.GetTags());
  EXPECT_TRUE(ok);
  EXPECT_EQ(headerSize, expectedSize);
}

TEST(KeywordHeaderWrite, WriteToFollowsInPlaceRules)
{
  const std::string data = MakeData(70000);
  for (const SRewriteCase& c : RewriteCases()) {
    SCOPED_TRACE(c.name);
    const std::string initial = HeaderText(c.initialTagBytes, c.initialPadding);
    CMemFile file;
    Fill(file, initial + data);
    CKeywordHeader header(nullptr);
    // The header is built anew and not read from the stream; headerSize is what tells WriteTo
    // where the old header ends and the data begin.
    header.InitNew(false);
    AddTagBytes(header, c.finalTagBytes);
    uint32_t headerSize = static_cast<uint32_t>(initial.size());
    ASSERT_TRUE(header.WriteTo(&file, &headerSize, false));
    EXPECT_EQ(headerSize, 19 + c.finalTagBytes + c.expectedPadding);
    ExpectRewritten(Contents(file), data, c.finalTagBytes, c.expectedPadding);
  }
}

// The rewrite rules apply to a stream even if nothing follows its header: the new header needs 27
// bytes, and the remaining 2040 become padding. Saving to a file differs, as it drops the padding
// when there are no data.
TEST(KeywordHeaderWrite, WriteToTreatsHeaderOnlyStreamAsData)
{
  CMemFile file;
  Fill(file, HeaderText(0, true));
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  AddTagBytes(header, 8);
  uint32_t headerSize = 2067;
  ASSERT_TRUE(header.WriteTo(&file, &headerSize, false));
  EXPECT_EQ(headerSize, 2067u);
  ExpectRewritten(Contents(file), "", 8, 2040);
}

// ---------------------------------------------------------------------------
// Tags and the proxy

TEST(KeywordHeaderTags, EditOperations)
{
  CKeywordHeader header(nullptr);
  // SetTag needs an initialised header and refuses one without tags, whereas AddTag accepts it, as
  // the end of this test shows.
  EXPECT_FALSE(header.SetTag("A", "1"));
  header.InitNew(false);
  EXPECT_TRUE(header.SetTag("KeyWrd", "IMG"));
  // A match without regard to case replaces the value but keeps the stored spelling "KeyWrd".
  EXPECT_TRUE(header.SetTag("keywrd", "X"));
  EXPECT_TRUE(header.AddTag("Dup", "1"));
  EXPECT_TRUE(header.AddTag("dup", "2"));
  EXPECT_EQ(header.GetTags(), (Tags{{"HdSize", "auto"}, {"KeyWrd", "X"}, {"Dup", "1"}, {"dup", "2"}, {"DATA", ""}}));
  // With duplicates the first match counts, for the value as well as for the index.
  EXPECT_EQ(header.FindValue("DUP"), "1");
  EXPECT_EQ(header.FindValue("none"), std::nullopt);
  uint32_t index = 0;
  EXPECT_TRUE(header.FindTagIndex("dup", index));
  EXPECT_EQ(index, 2u);
  // FindTag returns a pointer into the list it is given, so the list has to outlive the pointer.
  CKeywordHeader::TagList list = header.GetTags();
  STextPair* found = nullptr;
  EXPECT_TRUE(CKeywordHeader::FindTag(list, "DATA", found));
  EXPECT_EQ(found, &list.back());

  const Tags before = header.GetTags();
  EXPECT_FALSE(header.RemoveTag("absent"));
  header.RemoveTagAt(99);
  // The header holds five tags, so index 5 is one past the end. Failed edits must leave the list
  // as it was.
  EXPECT_FALSE(header.SetValueAt(5, "x"));
  EXPECT_EQ(header.GetTags(), before);
  EXPECT_TRUE(header.SetValueAt(3, "two"));
  // Removes the first match only; the second duplicate, changed by index just before, stays.
  EXPECT_TRUE(header.RemoveTag("DUP"));
  EXPECT_EQ(header.GetTags(), (Tags{{"HdSize", "auto"}, {"KeyWrd", "X"}, {"dup", "two"}, {"DATA", ""}}));

  CKeywordHeader copy(nullptr);
  copy.InitNew(false);
  copy.AddTag("Old", "x");
  // Copying replaces the whole list of the target, so "Old" disappears. Copying a header onto
  // itself must not empty it first.
  EXPECT_TRUE(header.CopyTagsTo(copy));
  EXPECT_EQ(copy.GetTags(), (Tags{{"HdSize", "auto"}, {"KeyWrd", "X"}, {"dup", "two"}, {"DATA", ""}}));
  EXPECT_TRUE(copy.CopyTagsTo(copy));
  EXPECT_EQ(copy.GetTags(), header.GetTags());

  // After Clear there is no HdSize or DATA, and AddTag does not bring them back.
  header.Clear();
  EXPECT_TRUE(header.AddTag("Only", "1"));
  EXPECT_EQ(header.GetTags(), (Tags{{"Only", "1"}}));
}

TEST(KeywordHeaderTags, Proxy)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  // Assigning through the proxy creates the tag if it is absent and replaces its value otherwise.
  // Numbers are stored as short decimal text.
  header["Text"] = "hello world";
  header["Int"] = -42;
  header["Double"] = 0.1;
  header["Big"] = 1e300;
  header["Utf8"] = std::string("\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(header.FindValue("Int"), "-42");
  EXPECT_EQ(header.FindValue("Double"), "0.1");
  EXPECT_EQ(header.FindValue("Big"), "1e+300");
  EXPECT_EQ(header["text"].GetValue(), "hello world");
  EXPECT_EQ(header["TEXT"].ToText(), "hello world");
  // The wide text holds UTF-16 units whatever the width of wchar_t, so the second character
  // becomes the pair D83D and DE00.
  EXPECT_EQ(header["Utf8"].GetValueW(), (std::wstring{L'\xe9', wchar_t(0xD83D), wchar_t(0xDE00)}));
  EXPECT_EQ(header["absent"].GetValue(), "");
  EXPECT_EQ(header["absent"].GetValueW(), L"");
  EXPECT_TRUE(header["int"].Exists());
  EXPECT_FALSE(header["absent"].Exists());

  struct SNumberCase
  {
    std::string value;
    int32_t asInt;
    double asDouble;
  };
  // Leading blanks, a tab and one sign are accepted, and text after the number is ignored. GetInt
  // stops at a dot or exponent, so "2.5e3x" gives 2 where GetDouble gives 2500. Integers out of
  // range are clamped, doubles become infinite, and text without a number yields the default
  // passed in.
  const std::vector<SNumberCase> cases = {
      {"12", 12, 12.0},
      {"  -12abc", -12, -12.0},
      {"\t+7", 7, 7.0},
      {"2.5e3x", 2, 2500.0},
      {"99999999999", std::numeric_limits<int32_t>::max(), 99999999999.0},
      {"-99999999999", std::numeric_limits<int32_t>::min(), -99999999999.0},
      {"1e999", 1, std::numeric_limits<double>::infinity()},
      {"-1e999", -1, -std::numeric_limits<double>::infinity()},
      {"abc", -5, -0.5},
      {"+-3", -5, -0.5},
      {"", -5, -0.5},
  };
  for (const SNumberCase& c : cases) {
    SCOPED_TRACE(c.value);
    header["Number"] = c.value;
    EXPECT_EQ(header["number"].GetInt(-5), c.asInt);
    EXPECT_EQ(header["number"].GetDouble(-0.5), c.asDouble);
  }
  EXPECT_EQ(header["absent"].GetInt(17), 17);
  EXPECT_EQ(header["absent"].GetDouble(1.5), 1.5);
  // A double written through the proxy reads back to the same value.
  header["Pi"] = 3.141592653589793;
  EXPECT_EQ(header["Pi"].GetDouble(0), 3.141592653589793);
}

// ---------------------------------------------------------------------------
// Files

class KeywordHeaderFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_directory = m_fileSystem.CreateTempDirectory();
    ASSERT_FALSE(m_directory.empty());
  }
  void TearDown() override { m_fileSystem.RemoveDirectory(m_directory, true); }

  std::wstring PathOf(const std::wstring& name) const { return m_directory + L"/" + name; }

  // CreateAlways replaces an existing file, so a test can change a file behind a loaded header. A
  // failed assertion here ends only this helper.
  void WriteFile(const std::wstring& path, const std::string& bytes)
  {
    CFile file;
    ASSERT_TRUE(file.Open(path, qor::CreateAlways | qor::AccessWrite));
    ASSERT_TRUE(file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size())));
  }

  std::string ReadFile(const std::wstring& path)
  {
    CFile file;
    // The marker text lets a test tell an absent file from an empty one and check that a refused
    // save created nothing.
    if (!file.Open(path, qor::OpenExisting | qor::AccessRead))
      return "<missing>";
    std::string bytes(file.GetSize(), '\0');
    if (!bytes.empty()) {
      EXPECT_TRUE(file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    return bytes;
  }

  CFileSystem m_fileSystem;
  std::wstring m_directory;
};

TEST_F(KeywordHeaderFiles, LoadBindsAndInPlaceSaveKeepsBytes)
{
  // Lower-case "hdsize" and "AUTO" have to survive the save, since the rewrite writes the tags as
  // they were read. With no padding and no change D is 0, so the data stay in place.
  const std::string bytes = "hdsize AUTO\r\nKeyWrd IMG\r\nDATA\r\n" + MakeData(1000);
  const std::wstring path = PathOf(L"a.hdr");
  WriteFile(path, bytes);
  CKeywordHeader header(nullptr);
  ASSERT_TRUE(header.Load(&m_fileSystem, path));
  EXPECT_EQ(header.GetTagCount(), 3u);
  EXPECT_EQ(header.GetHeaderSize(), 31u);
  EXPECT_EQ(header.GetPath(), path);
  EXPECT_EQ(header.GetFileSystem(), &m_fileSystem);
  ASSERT_TRUE(header.SaveInPlace());
  EXPECT_TRUE(SameBytes(ReadFile(path), bytes));
}

TEST_F(KeywordHeaderFiles, FailedLoadLeavesHeaderUnbound)
{
  WriteFile(PathOf(L"x.hdr"), "HDSizeX 5\r\nDATA\r\n");
  WriteFile(PathOf(L"short.hdr"), "HDSiz");
  // This check looks at the signature only: "HDSizeX" passes it, although Load fails on the same
  // file because the keyword differs.
  EXPECT_TRUE(qor::IsKeywordHeaderFile(&m_fileSystem, PathOf(L"x.hdr")));
  EXPECT_FALSE(qor::IsKeywordHeaderFile(&m_fileSystem, PathOf(L"short.hdr")));
  EXPECT_FALSE(qor::IsKeywordHeaderFile(&m_fileSystem, PathOf(L"missing.hdr")));
  EXPECT_FALSE(qor::IsKeywordHeaderFile(nullptr, PathOf(L"x.hdr")));

  CKeywordHeader header(nullptr);
  ASSERT_TRUE(header.Load(&m_fileSystem, PathOf(L"short.hdr")) == false);
  for (const wchar_t* name : {L"x.hdr", L"missing.hdr"}) {
    EXPECT_FALSE(header.Load(&m_fileSystem, PathOf(name)));
    // A failed load must leave no path or file system behind; otherwise SaveInPlace could write to
    // a file whose header was not read.
    EXPECT_EQ(header.GetPath(), L"");
    EXPECT_EQ(header.GetFileSystem(), nullptr);
    EXPECT_FALSE(header.SaveInPlace());
  }
  EXPECT_FALSE(header.Load(nullptr, PathOf(L"x.hdr")));
}

TEST_F(KeywordHeaderFiles, InPlaceRulesKeepData)
{
  const std::string data = MakeData(3 * 1024 * 1024 + 17);
  for (const SRewriteCase& c : RewriteCases()) {
    SCOPED_TRACE(c.name);
    const std::wstring path = PathOf(L"rewrite.hdr");
    WriteFile(path, HeaderText(c.initialTagBytes, c.initialPadding) + data);
    CKeywordHeader header(nullptr);
    ASSERT_TRUE(header.Load(&m_fileSystem, path));
    // Passing true resets the tags but keeps the binding to the file, which the save below relies
    // on.
    header.InitNew(true);
    AddTagBytes(header, c.finalTagBytes);
    // An empty path means the bound file. The padding flag has no effect on the size here: the
    // unchanged case without padding must still end up without it.
    ASSERT_TRUE(header.Save(&m_fileSystem, L"", true));
    EXPECT_EQ(header.GetHeaderSize(), 19 + c.finalTagBytes + c.expectedPadding);
    ExpectRewritten(ReadFile(path), data, c.finalTagBytes, c.expectedPadding);
  }
}

// Without data there is nothing to keep in place, so the file shrinks or grows to the bare header.
// From 2167 bytes it becomes 19, 27 or 3019.
TEST_F(KeywordHeaderFiles, InPlaceWithoutDataFitsTheFileToTheHeader)
{
  const std::wstring path = PathOf(L"empty.hdr");
  for (uint32_t finalTagBytes : {0u, 8u, 3000u}) {
    SCOPED_TRACE(finalTagBytes);
    WriteFile(path, HeaderText(100, true));
    CKeywordHeader header(nullptr);
    ASSERT_TRUE(header.Load(&m_fileSystem, path));
    header.InitNew(true);
    AddTagBytes(header, finalTagBytes);
    ASSERT_TRUE(header.SaveInPlace());
    EXPECT_EQ(header.GetHeaderSize(), 19 + finalTagBytes);
    EXPECT_TRUE(SameBytes(ReadFile(path), HeaderText(finalTagBytes, false)));
  }
}

TEST_F(KeywordHeaderFiles, InPlaceRefusesFileShorterThanItsHeader)
{
  const std::wstring path = PathOf(L"changed.hdr");
  WriteFile(path, HeaderText(100, true) + "data");
  CKeywordHeader header(nullptr);
  ASSERT_TRUE(header.Load(&m_fileSystem, path));
  // The header still remembers 2167 bytes, but the file now has 13. Where its data would start is
  // unknown, so the save must refuse and leave the file alone.
  WriteFile(path, "HdSize auto\r\n");
  header.AddTag("A", "b");
  EXPECT_FALSE(header.SaveInPlace());
  EXPECT_TRUE(SameBytes(ReadFile(path), "HdSize auto\r\n"));
}

TEST_F(KeywordHeaderFiles, SaveNewFile)
{
  CKeywordHeader header(nullptr);
  header.InitNew(false);
  // Three ways to fail: no file system, no path while nothing is bound, and a directory that does
  // not exist. None of them may set the path.
  EXPECT_FALSE(header.Save(nullptr, PathOf(L"new.hdr"), true));
  EXPECT_FALSE(header.Save(&m_fileSystem, L"", true));
  EXPECT_FALSE(header.Save(&m_fileSystem, PathOf(L"no/such/dir.hdr"), true));
  EXPECT_EQ(header.GetPath(), L"");

  // An existing longer file is replaced as a whole.
  WriteFile(PathOf(L"new.hdr"), std::string(10000, 'x'));
  ASSERT_TRUE(header.Save(&m_fileSystem, PathOf(L"new.hdr"), true));
  EXPECT_TRUE(SameBytes(ReadFile(PathOf(L"new.hdr")), HeaderText(0, true)));
  EXPECT_EQ(header.GetHeaderSize(), 2067u);
  EXPECT_EQ(header.GetPath(), PathOf(L"new.hdr"));

  CKeywordHeader plain(nullptr);
  plain.InitNew(false);
  // This overload takes no file system and binds the header to the shared CFileSystem instance.
  ASSERT_TRUE(plain.Save(PathOf(L"plain.hdr"), false));
  EXPECT_TRUE(SameBytes(ReadFile(PathOf(L"plain.hdr")), "HdSize auto\r\nDATA\r\n"));
  EXPECT_EQ(plain.GetFileSystem(), CFileSystem::GetInstance());

  // Tags that would not read back are not written, and nothing is created.
  plain.DetachFile();
  plain.AddTag("Bad", "line\nbreak");
  EXPECT_FALSE(plain.Save(&m_fileSystem, PathOf(L"bad.hdr"), true));
  EXPECT_TRUE(SameBytes(ReadFile(PathOf(L"bad.hdr")), "<missing>"));
}

TEST_F(KeywordHeaderFiles, SaveCopiesDataToAnotherFile)
{
  const std::string data = MakeData(6 * 1024 * 1024 + 5);
  const std::wstring source = PathOf(L"source.hdr");
  const std::wstring target = PathOf(L"target.hdr");
  const std::string sourceBytes = HeaderText(100, false) + data;
  WriteFile(source, sourceBytes);
  // The target starts out longer than the result, so bytes left over from it would show in the
  // size check below.
  WriteFile(target, std::string(7 * 1024 * 1024, 't'));

  CKeywordHeader header(nullptr);
  ASSERT_TRUE(header.Load(&m_fileSystem, source));
  header.AddTag("New", "tag");
  EXPECT_FALSE(header.Save(nullptr, target, true));
  // The flag is false, but the copy gets 2048 bytes of padding because data follow. The new tag
  // line takes 9 bytes: "New tag" and its line end.
  ASSERT_TRUE(header.Save(&m_fileSystem, target, false));
  EXPECT_TRUE(SameBytes(ReadFile(source), sourceBytes));
  CKeywordHeader expected(nullptr);
  expected.InitNew(false);
  AddTagBytes(expected, 100);
  expected.AddTag("New", "tag");
  const std::string targetBytes = ReadFile(target);
  ASSERT_EQ(targetBytes.size(), 19 + 100 + 9 + 2048 + data.size());
  EXPECT_TRUE(SameBytes(targetBytes.substr(19 + 100 + 9 + 2048), data));
  EXPECT_EQ(ReadTags(targetBytes), expected.GetTags());
  EXPECT_EQ(header.GetPath(), target);
  EXPECT_EQ(header.GetHeaderSize(), 19 + 100 + 9 + 2048u);

  // The binding moved: the next in-place save changes the copy only.
  header.RemoveTag("New");
  ASSERT_TRUE(header.SaveInPlace());
  EXPECT_TRUE(SameBytes(ReadFile(source), sourceBytes));
  // Removing the 9-byte line makes D equal to 2048 + 9 = 2057. That lies within 16 to 4096, so the
  // data stay where they are and the padding grows.
  ExpectRewritten(ReadFile(target), data, 100, 2048 + 9);

  // A source without data gets no padding in the copy.
  const std::wstring bare = PathOf(L"bare.hdr");
  WriteFile(bare, HeaderText(8, true));
  ASSERT_TRUE(header.Load(&m_fileSystem, bare));
  ASSERT_TRUE(header.Save(&m_fileSystem, PathOf(L"bare-copy.hdr"), true));
  EXPECT_TRUE(SameBytes(ReadFile(PathOf(L"bare-copy.hdr")), HeaderText(8, false)));
}

TEST_F(KeywordHeaderFiles, SameFileIsDecidedByIdentity)
{
  const std::string data = MakeData(5000);
  // Without padding a copy would get 2048 bytes of it, while an unchanged
  // in-place rewrite writes the file back byte for byte.
  const std::string bytes = HeaderText(40, false) + data;

  ASSERT_TRUE(m_fileSystem.CreateDirectory(PathOf(L"sub"), false));
  const std::wstring path = PathOf(L"sub/rec.hdr");
  WriteFile(path, bytes);
  // A hard link gives the file a second name without any textual relation, so comparing normalised
  // paths would not be enough to recognise it.
  ASSERT_EQ(::link(CFileSystem::ToNativePath(path).c_str(), CFileSystem::ToNativePath(PathOf(L"link.hdr")).c_str()), 0);
  for (const std::wstring& spelling : {PathOf(L"sub/./rec.hdr"), PathOf(L"sub/../sub//rec.hdr"), PathOf(L"link.hdr"),
                                       m_directory + L"\\sub\\rec.hdr"}) {
    CKeywordHeader header(nullptr);
    ASSERT_TRUE(header.Load(&m_fileSystem, path));
    // The save goes through another file system object than the load, which must not hide that
    // both names lead to one file. Taking it for a copy would add padding and change the bytes.
    ASSERT_TRUE(header.Save(CFileSystem::GetInstance(), spelling, true));
    EXPECT_TRUE(SameBytes(ReadFile(path), bytes));
    EXPECT_TRUE(SameBytes(ReadFile(spelling), bytes));
    // The binding takes the path as given in the save, even though the file is the same.
    EXPECT_EQ(header.GetPath(), spelling);
  }

  // Names that differ in case only are two files: the other one is written
  // as a copy, and the loaded one stays as it was.
  const std::wstring upper = PathOf(L"REC.hdr");
  const std::wstring lower = PathOf(L"rec.hdr");
  WriteFile(upper, bytes);
  WriteFile(lower, "HdSize auto\r\nOther file\r\nDATA\r\n");
  CKeywordHeader header(nullptr);
  ASSERT_TRUE(header.Load(&m_fileSystem, upper));
  ASSERT_TRUE(header.Save(&m_fileSystem, lower, true));
  EXPECT_TRUE(SameBytes(ReadFile(upper), bytes));
  // The copy shows by its padding: the loaded file has none, while this one gets 2048 bytes and
  // the data in place of its old content.
  EXPECT_TRUE(SameBytes(ReadFile(lower), HeaderText(40, true) + data));
}

TEST_F(KeywordHeaderFiles, CopyDataSegmentFitsTargetToNewData)
{
  const std::wstring source = PathOf(L"source.hdr");
  const std::wstring target = PathOf(L"target.hdr");
  const std::string sourceData = MakeData(600000);
  WriteFile(source, HeaderText(30, true) + sourceData);
  // The old data are longer than, shorter than and absent against the 600000 new bytes. The target
  // keeps its own header, and its length must follow the new data both ways.
  for (std::size_t oldSize : {900000u, 10u, 0u}) {
    SCOPED_TRACE(oldSize);
    WriteFile(target, HeaderText(200, false) + std::string(oldSize, 'o'));
    ASSERT_TRUE(CKeywordHeader::CopyDataSegment(source, target));
    EXPECT_TRUE(SameBytes(ReadFile(target), HeaderText(200, false) + sourceData));
  }
  // A missing file on either side is a failure. In particular, a missing target is not created.
  EXPECT_FALSE(CKeywordHeader::CopyDataSegment(PathOf(L"missing.hdr"), target));
  EXPECT_FALSE(CKeywordHeader::CopyDataSegment(source, PathOf(L"missing.hdr")));
  EXPECT_TRUE(SameBytes(ReadFile(PathOf(L"missing.hdr")), "<missing>"));
}

} // namespace
