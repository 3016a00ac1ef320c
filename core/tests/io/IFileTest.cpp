#include "core/io/IFile.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using qor::CMemFile;
using qor::IFile;
using qor::SGuid;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// A memory file holding the given bytes, positioned at 0.
void Fill(CMemFile& file, const Bytes& bytes)
{
  file.Clear();
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
}

Bytes FromText(const std::string& text)
{
  return Bytes(text.begin(), text.end());
}

// A memory file whose raw operations can be made to fail, to check that the
// typed operations notice every failed step.
class CFaultyFile : public CMemFile
{
public:
  int64_t writeBudget = -1; // bytes that may still be written; -1: no limit
  int64_t readBudget = -1;  // bytes that may still be read; -1: no limit
  bool failSetSize = false;
  uint32_t largestWrite = 0;
  uint32_t writeCalls = 0;

  uint32_t Write(const void* data, uint32_t count) override
  {
    ++writeCalls;
    largestWrite = std::max(largestWrite, count);
    if (writeBudget >= 0 && count > writeBudget)
      count = static_cast<uint32_t>(writeBudget);
    const uint32_t written = CMemFile::Write(data, count);
    if (writeBudget >= 0)
      writeBudget -= written;
    return written;
  }
  uint32_t Read(void* data, uint32_t count) override
  {
    if (readBudget >= 0 && count > readBudget)
      count = static_cast<uint32_t>(readBudget);
    const uint32_t got = CMemFile::Read(data, count);
    if (readBudget >= 0)
      readBudget -= got;
    return got;
  }
  bool SetSize(uint64_t size) override { return !failSetSize && CMemFile::SetSize(size); }
};

// ---------------------------------------------------------------------------
// Free byte-reversal functions

TEST(ByteSwap, FixedWidths)
{
  uint8_t b2[] = {1, 2};
  uint8_t b4[] = {1, 2, 3, 4};
  uint8_t b8[] = {1, 2, 3, 4, 5, 6, 7, 8};
  qor::SwapBytes2(b2);
  qor::SwapBytes4(b4);
  qor::SwapBytes8(b8);
  EXPECT_EQ(Bytes(b2, b2 + 2), (Bytes{2, 1}));
  EXPECT_EQ(Bytes(b4, b4 + 4), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(Bytes(b8, b8 + 8), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(ByteSwap, ReverseBytesLengths)
{
  struct Case
  {
    int length;
    Bytes expected;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5}}, {1, {1, 2, 3, 4, 5}}, {-3, {1, 2, 3, 4, 5}},
      {2, {2, 1, 3, 4, 5}}, {3, {3, 2, 1, 4, 5}}, {5, {5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    Bytes data{1, 2, 3, 4, 5};
    qor::ReverseBytes(data.data(), c.length);
    EXPECT_EQ(data, c.expected) << "length " << c.length;
  }
}

TEST(ByteSwap, ReverseEachElement)
{
  Bytes data{1, 2, 3, 4, 5, 6, 7};
  qor::ReverseEachElement(data.data(), 2, 3);
  EXPECT_EQ(data, (Bytes{3, 2, 1, 6, 5, 4, 7}));
  qor::ReverseEachElement(data.data(), 0, 3);
  qor::ReverseEachElement(data.data(), -1, 3);
  qor::ReverseEachElement(data.data(), 3, 1);
  EXPECT_EQ(data, (Bytes{3, 2, 1, 6, 5, 4, 7}));
}

// ---------------------------------------------------------------------------
// Typed scalars: one typed test over the whole family

template <typename T>
class ScalarTest : public ::testing::Test
{
};

using ScalarTypes =
    ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;
TYPED_TEST_SUITE(ScalarTest, ScalarTypes);

template <typename T>
T Sample()
{
  if constexpr (std::is_floating_point_v<T>)
    return static_cast<T>(-1234.5625);
  else
    return static_cast<T>(0x8877665544332211ull);
}

TYPED_TEST(ScalarTest, LittleEndianAndSwappedLayouts)
{
  using T = TypeParam;
  const T value = Sample<T>();
  Bytes native(sizeof(T));
  std::memcpy(native.data(), &value, sizeof(T));

  for (bool swap : {false, true}) {
    CMemFile file;
    file.SwapBytes = swap;
    ASSERT_TRUE(file.WriteValue(value));
    Bytes expected = native;
    if (swap)
      std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Contents(file), expected) << "swap " << swap;

    file.Rewind();
    EXPECT_EQ(file.template ReadValue<T>(), value);
    file.Rewind();
    T read{};
    EXPECT_TRUE(file.ReadValue(read));
    EXPECT_EQ(read, value);
    EXPECT_EQ(file.GetRemaining(), 0);
    // Nothing left: the value form gives zero, the status form false.
    EXPECT_EQ(file.template ReadValue<T>(), T{});
    EXPECT_FALSE(file.ReadValue(read));
    EXPECT_EQ(read, value);
  }
}

TYPED_TEST(ScalarTest, SkipValueStopsAtTheEnd)
{
  using T = TypeParam;
  CMemFile file;
  Fill(file, Bytes(2 * sizeof(T) - 1, 0));
  EXPECT_TRUE(file.template SkipValue<T>());
  EXPECT_EQ(file.Tell(), static_cast<int64_t>(sizeof(T)));
  EXPECT_FALSE(file.template SkipValue<T>()) << "a skip past the end is a failure";
}

TEST(Scalars, SwappedWriteReadsBackReversed)
{
  CMemFile file;
  file.SwapBytes = true;
  file.WriteValue<uint32_t>(0x11223344);
  file.SwapBytes = false;
  file.Rewind();
  EXPECT_EQ(file.ReadValue<uint32_t>(), 0x44332211u);
}

TEST(Scalars, PartialValue)
{
  CMemFile file;
  Fill(file, {0x11, 0x22});
  EXPECT_EQ(file.ReadValue<uint32_t>(), 0x2211u) << "missing bytes read as zero";
  file.Rewind();
  uint32_t value = 0xAAAAAAAA;
  EXPECT_FALSE(file.ReadValue(value));
  EXPECT_EQ(value, 0xAAAA2211u) << "the target keeps the partial bytes";
}

TEST(Scalars, BoolStoredBytes)
{
  struct Case
  {
    uint8_t stored;
    bool expected;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{0xFF, false}}) {
    CMemFile file;
    Fill(file, {c.stored, c.stored});
    EXPECT_EQ(file.ReadValue<bool>(), c.expected) << int(c.stored);
    bool value = !c.expected;
    EXPECT_TRUE(file.ReadValue(value));
    EXPECT_EQ(value, c.expected) << int(c.stored);
  }
  CMemFile file;
  file.WriteValue(true);
  file.WriteValue(false);
  EXPECT_EQ(Contents(file), (Bytes{1, 0}));
}

TEST(Scalars, GuidSwapRule)
{
  const SGuid guid{0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01}};
  const Bytes little{0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01};
  const Bytes big{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01};
  for (bool swap : {false, true}) {
    CMemFile file;
    file.SwapBytes = swap;
    ASSERT_TRUE(file.WriteValue(guid));
    EXPECT_EQ(Contents(file), swap ? big : little) << "Data4 is never reversed";
    file.Rewind();
    EXPECT_EQ(file.ReadValue<SGuid>(), guid);
    file.Rewind();
    SGuid read{};
    EXPECT_TRUE(file.ReadValue(read));
    EXPECT_EQ(read, guid);
    EXPECT_FALSE(file.SkipValue<SGuid>());
  }
}

TEST(Scalars, ShortGuid)
{
  CMemFile file;
  Fill(file, Bytes(15, 0x5A));
  EXPECT_EQ(file.ReadValue<SGuid>(), SGuid{}) << "a GUID not read in full is all zero";
  file.Rewind();
  SGuid guid{};
  EXPECT_FALSE(file.ReadValue(guid));

  CFaultyFile target;
  target.writeBudget = 7;
  EXPECT_FALSE(target.WriteValue(SGuid{1, 2, 3, {4}}));
  EXPECT_EQ(target.writeCalls, 3u) << "writing stops at the first short field";
}

// ---------------------------------------------------------------------------
// Raw blocks

TEST(RawBlocks, ReadWriteBytesAndChars)
{
  CMemFile file;
  EXPECT_TRUE(file.WriteBytes(nullptr, 0));
  EXPECT_TRUE(file.WriteBytes("hello", 5));
  EXPECT_TRUE(file.WriteText(std::string("ab")));
  EXPECT_TRUE(file.WriteText("cd"));
  EXPECT_TRUE(file.WriteText(static_cast<const char*>(nullptr)));
  EXPECT_EQ(Contents(file), FromText("helloabcd"));

  file.Rewind();
  char buffer[16];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_TRUE(file.ReadChars(buffer, 5));
  EXPECT_STREQ(buffer, "hello");
  EXPECT_FALSE(file.ReadChars(buffer, 10));
  EXPECT_STREQ(buffer, "abcd") << "terminated after the bytes that came";
  EXPECT_TRUE(file.ReadBytes(buffer, 0));
  EXPECT_FALSE(file.ReadBytes(buffer, 1));
}

TEST(RawBlocks, WriteZerosInPieces)
{
  CFaultyFile file;
  EXPECT_TRUE(file.WriteZeros(1300));
  EXPECT_EQ(Contents(file), Bytes(1300, 0));
  EXPECT_EQ(file.largestWrite, 512u);
  EXPECT_EQ(file.writeCalls, 3u);

  file.writeBudget = 600;
  EXPECT_FALSE(file.WriteZeros(1300));
}

// ---------------------------------------------------------------------------
// Packed strings

struct PackedCase
{
  uint32_t length;
  bool swap;
  Bytes prefix;
};

TEST(PackedString, PrefixBoundaries)
{
  const PackedCase cases[] = {
      {0, false, {0x00}},
      {1, false, {0x01}},
      {254, false, {0xFE}},
      {255, false, {0xFF, 0xFF, 0x00}},
      {255, true, {0xFF, 0x00, 0xFF}},
      {256, true, {0xFF, 0x01, 0x00}},
      {65534, false, {0xFF, 0xFE, 0xFF}},
      {65534, true, {0xFF, 0xFF, 0xFE}},
      {65535, false, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {65535, true, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}},
      {70000, false, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
      {70000, true, {0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x11, 0x70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << " swap " << c.swap);
    const std::string text(c.length, 'q');
    CMemFile file;
    file.SwapBytes = c.swap;
    ASSERT_TRUE(file.WritePackedString(text.c_str()));
    const Bytes bytes = Contents(file);
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

    file.Rewind();
    std::string read = "old";
    EXPECT_TRUE(file.ReadPackedString(read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(file.GetRemaining(), 0);

    file.Rewind();
    EXPECT_EQ(file.ReadPackedString(), text);
    file.Rewind();
    EXPECT_TRUE(file.SkipPackedString());
    EXPECT_EQ(file.GetRemaining(), 0);
  }
}

TEST(PackedString, TextEndsAtFirstZero)
{
  CMemFile file;
  Fill(file, {5, 'a', 'b', 0, 'c', 'd', 'z'});
  std::string text;
  EXPECT_TRUE(file.ReadPackedString(text));
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(file.Tell(), 6);
}

TEST(PackedString, HostileAndShortInput)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty stream", {}},
      {"prefix cut after 0xFF", {0xFF}},
      {"prefix cut in the uint16", {0xFF, 0x10}},
      {"prefix cut in the uint32", {0xFF, 0xFF, 0xFF, 0x01}},
      {"length 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
      {"length 0xFFFFFFFE", {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"one-byte length past the end", {10, 'a', 'b', 'c'}},
      {"uint16 length past the end", {0xFF, 0x00, 0x01, 'a'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Fill(file, c.bytes);
    std::string text = "unchanged";
    EXPECT_FALSE(file.ReadPackedString(text));
    EXPECT_EQ(text, "unchanged");
    file.Rewind();
    EXPECT_EQ(file.ReadPackedString(), "");
    file.Rewind();
    EXPECT_FALSE(file.SkipPackedString());
  }
  // A refused length leaves the position where the record began.
  CMemFile file;
  Fill(file, {'x', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  file.Skip(1);
  std::string text;
  EXPECT_FALSE(file.ReadPackedString(text));
  EXPECT_EQ(file.Tell(), 1);
}

TEST(PackedString, ShortWrites)
{
  for (int64_t budget : {0, 2, 6, 10}) {
    CFaultyFile file;
    file.writeBudget = budget;
    EXPECT_FALSE(file.WritePackedString(std::string(70000, 'a').c_str())) << budget;
  }
  CMemFile file;
  EXPECT_TRUE(file.WritePackedString(""));
  EXPECT_TRUE(file.WritePackedString(nullptr));
  EXPECT_EQ(Contents(file), (Bytes{0, 0}));
}

// ---------------------------------------------------------------------------
// uint32-length strings

TEST(LengthString, RoundTripAndLayout)
{
  for (bool swap : {false, true}) {
    CMemFile file;
    file.SwapBytes = swap;
    EXPECT_TRUE(file.WriteString(std::string("abc")));
    EXPECT_TRUE(file.WriteString("de"));
    EXPECT_TRUE(file.WriteString(static_cast<const char*>(nullptr)));
    const Bytes expected = swap ? Bytes{0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 2, 'd', 'e', 0, 0, 0, 0}
                                : Bytes{3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 'd', 'e', 0, 0, 0, 0};
    EXPECT_EQ(Contents(file), expected);

    file.Rewind();
    std::string text;
    EXPECT_TRUE(file.ReadString(text));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(file.SkipString());
    EXPECT_EQ(file.ReadString(), "");
    EXPECT_EQ(file.GetRemaining(), 0);
    EXPECT_FALSE(file.ReadString(text));
  }
}

TEST(LengthString, HostileLengths)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"length 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
      {"length 0x80000000", {0x00, 0x00, 0x00, 0x80}},
      {"one byte past the end", {4, 0, 0, 0, 'a', 'b', 'c'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Fill(file, c.bytes);
    std::string text = "unchanged";
    EXPECT_FALSE(file.ReadString(text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(file.Tell(), 0) << "back where the record began";
    EXPECT_FALSE(file.SkipString());
  }
  CMemFile file;
  Fill(file, {0xFF, 0xFF});
  std::string text;
  EXPECT_FALSE(file.ReadString(text)) << "short length";
}

TEST(LengthString, ShortReadStepsBack)
{
  // The stream claims more bytes than it delivers.
  CFaultyFile file;
  Fill(file, {'x', 5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'});
  file.Skip(1);
  file.readBudget = 6;
  std::string text;
  EXPECT_FALSE(file.ReadString(text));
  EXPECT_EQ(file.Tell(), 1);
}

TEST(LengthString, CharBufferCapacity)
{
  struct Case
  {
    uint32_t capacity;
    bool ok;
  };
  for (const Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{20, true}}) {
    SCOPED_TRACE(c.capacity);
    CMemFile file;
    Fill(file, {3, 0, 0, 0, 'a', 'b', 'c'});
    char buffer[20];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(file.ReadString(buffer, c.capacity), c.ok);
    if (c.ok) {
      EXPECT_STREQ(buffer, "abc");
      EXPECT_EQ(file.GetRemaining(), 0);
    } else {
      EXPECT_EQ(buffer[0], 'x') << "nothing stored";
      EXPECT_EQ(file.Tell(), 0);
    }
  }
}

TEST(LengthString, ShortWriteStepsBack)
{
  CMemFile file;
  Fill(file, Bytes(10, '.'));
  file.SetGrowable(false);
  file.Seek(2, IFile::SeekBegin);
  EXPECT_FALSE(file.WriteString("abcdefgh"));
  EXPECT_EQ(file.Tell(), 2) << "back where the record began";
  EXPECT_EQ(file.GetSize(), 10u);
}

// ---------------------------------------------------------------------------
// Fixed-width strings

TEST(FixedString, WriteCases)
{
  struct Case
  {
    const char* text;
    uint32_t width;
    Bytes expected;
  };
  const Case cases[] = {
      {"abc", 8, {'a', 'b', 'c', 0, 0, 0, 0, 0}},
      {"abcdefgh", 4, {'a', 'b', 'c', 'd'}},
      {"abcd", 4, {'a', 'b', 'c', 'd'}},
      {"", 3, {0, 0, 0}},
      {nullptr, 2, {0, 0}},
      {"abc", 0, {}},
  };
  for (const auto& c : cases) {
    CMemFile file;
    EXPECT_TRUE(file.WriteFixedString(c.text, c.width));
    EXPECT_EQ(Contents(file), c.expected) << (c.text ? c.text : "null") << " width " << c.width;
  }
  CMemFile padded;
  EXPECT_TRUE(padded.WriteFixedString("x", 1500));
  EXPECT_EQ(padded.GetSize(), 1500u);

  CFaultyFile shortTarget;
  shortTarget.writeBudget = 5;
  EXPECT_FALSE(shortTarget.WriteFixedString("abc", 8)) << "padding written short";
  shortTarget.writeBudget = 2;
  EXPECT_FALSE(shortTarget.WriteFixedString("abc", 8)) << "text written short";
}

TEST(FixedString, Read)
{
  CMemFile file;
  Fill(file, {'a', 'b', 0, 0, 'c', 'd'});
  std::string text;
  EXPECT_TRUE(file.ReadFixedString(text, 4));
  EXPECT_EQ(text, std::string("ab\0\0", 4)) << "the padding stays in the string";
  EXPECT_FALSE(file.ReadFixedString(text, 4));
  EXPECT_EQ(text.size(), 4u);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(text[1], 'd');
  EXPECT_TRUE(file.ReadFixedString(text, 0));
  EXPECT_EQ(text, "");
}

// ---------------------------------------------------------------------------
// Lines

TEST(ReadLine, CrLfSequence)
{
  CMemFile file;
  Fill(file, FromText("abc\r\ndef"));
  char line[64];
  EXPECT_TRUE(file.ReadLine(line, sizeof(line)));
  EXPECT_STREQ(line, "abc");
  EXPECT_EQ(file.Tell(), 5);
  EXPECT_TRUE(file.ReadLine(line, sizeof(line)));
  EXPECT_STREQ(line, "def");
  EXPECT_FALSE(file.ReadLine(line, sizeof(line)));
}

TEST(ReadLine, Cases)
{
  struct Case
  {
    const char* name;
    std::string bytes;
    uint32_t size;
    bool ok;
    std::string text;
    int64_t position;
  };
  const Case cases[] = {
      {"line without LF fills the buffer", "0123456789", 10, false, "", 0},
      {"longest line that fits", "012345678\nX", 10, true, "012345678", 10},
      {"last line shorter than the buffer", "01234", 10, true, "01234", 5},
      {"empty line", "\nabc", 10, true, "", 1},
      {"lone LF line", "\n", 1, true, "", 1},
      {"CR cuts the text", "ab\rcd\nef", 10, true, "ab", 6},
      {"lone CR at end", "ab\r", 10, true, "ab", 3},
      {"LF alone", "ab\ncd", 10, true, "ab", 3},
      {"zero-size buffer", "abc", 0, false, "", 0},
      {"empty stream", "", 10, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Fill(file, FromText(c.bytes));
    std::vector<char> line(std::max<uint32_t>(c.size, 1), 'x');
    EXPECT_EQ(file.ReadLine(line.data(), c.size), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::string(line.data()), c.text);
    }
    EXPECT_EQ(file.Tell(), c.position);
  }
}

// ---------------------------------------------------------------------------
// UTF-8 characters

TEST(Utf8Char, LengthsOneToSix)
{
  struct Case
  {
    uint32_t codePoint;
    Bytes bytes;
  };
  const Case cases[] = {
      {0x00, {0x00}},
      {0x7F, {0x7F}},
      {0x80, {0xC2, 0x80}},
      {0x100, {0xC4, 0x80}},
      {0x7FF, {0xDF, 0xBF}},
      {0x800, {0xE0, 0xA0, 0x80}},
      {0xFFFF, {0xEF, 0xBF, 0xBF}},
      {0x10000, {0xF0, 0x90, 0x80, 0x80}},
      {0x1FFFFF, {0xF7, 0xBF, 0xBF, 0xBF}},
      {0x200000, {0xF8, 0x88, 0x80, 0x80, 0x80}},
      {0x3FFFFFF, {0xFB, 0xBF, 0xBF, 0xBF, 0xBF}},
      {0x4000000, {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}},
      {0x7FFFFFFF, {0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.codePoint);
    CMemFile file;
    EXPECT_TRUE(file.WriteUtf8Char(c.codePoint));
    EXPECT_EQ(Contents(file), c.bytes);
    file.Rewind();
    uint32_t read = 0xDEAD;
    EXPECT_TRUE(file.ReadUtf8Char(read));
    EXPECT_EQ(read, c.codePoint);
    EXPECT_EQ(file.GetRemaining(), 0);
    file.Rewind();
    EXPECT_EQ(file.ReadUtf8Char(), c.codePoint);
  }
}

TEST(Utf8Char, Bit31IsNotStored)
{
  CMemFile file;
  EXPECT_TRUE(file.WriteUtf8Char(0x80000001));
  EXPECT_EQ(Contents(file), (Bytes{0xFC, 0x80, 0x80, 0x80, 0x80, 0x81}));
}

TEST(Utf8Char, Failures)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"lone continuation byte", {0x80}},
      {"continuation byte BF", {0xBF, 0x80}},
      {"FE", {0xFE, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"FF", {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"two-byte form cut", {0xC4}},
      {"six-byte form cut", {0xFC, 0x80, 0x80, 0x80, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemFile file;
    Fill(file, c.bytes);
    uint32_t codePoint = 0;
    EXPECT_FALSE(file.ReadUtf8Char(codePoint));
    file.Rewind();
    EXPECT_EQ(file.ReadUtf8Char(), 0u);
  }
}

TEST(Utf8Char, ContinuationMarkerNotChecked)
{
  CMemFile file;
  Fill(file, {0xC4, 0x41});
  EXPECT_EQ(file.ReadUtf8Char(), 0x101u);
}

TEST(Utf8Char, ShortWriteFails)
{
  CFaultyFile file;
  file.writeBudget = 2;
  EXPECT_FALSE(file.WriteUtf8Char(0x800));
  file.writeBudget = 0;
  EXPECT_FALSE(file.WriteUtf8Char('a'));
}

// ---------------------------------------------------------------------------
// Arrays

TEST(Arrays, SwappedElements)
{
  const uint16_t values[] = {0x0102, 0x0304, 0x0506};
  for (bool swap : {false, true}) {
    CMemFile file;
    file.SwapBytes = swap;
    ASSERT_TRUE(file.WriteArray(values, 3, 2));
    EXPECT_EQ(Contents(file), swap ? (Bytes{1, 2, 3, 4, 5, 6}) : (Bytes{2, 1, 4, 3, 6, 5}));
    EXPECT_EQ(values[0], 0x0102) << "the caller's block is not touched";
    file.Rewind();
    uint16_t read[3] = {};
    ASSERT_TRUE(file.ReadArray(read, 3, 2));
    EXPECT_EQ(Bytes(reinterpret_cast<uint8_t*>(read), reinterpret_cast<uint8_t*>(read) + 6),
              Bytes(reinterpret_cast<const uint8_t*>(values), reinterpret_cast<const uint8_t*>(values) + 6));
  }
}

TEST(Arrays, SizeLimitsAndShortTransfers)
{
  CMemFile file;
  Fill(file, Bytes(8, 7));
  uint8_t buffer[8] = {};
  // A product above 32 bits must be refused, not wrapped to a small size.
  EXPECT_FALSE(file.ReadArray(buffer, 0x10000, 0x10000));
  EXPECT_FALSE(file.ReadArray(buffer, 0xFFFFFFFF, 2));
  EXPECT_FALSE(file.WriteArray(buffer, 0x80000000, 4));
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_EQ(file.GetSize(), 8u);

  EXPECT_TRUE(file.ReadArray(nullptr, 0, 4));
  EXPECT_TRUE(file.ReadArray(nullptr, 4, 0));
  EXPECT_TRUE(file.WriteArray(nullptr, 0, 4));
  EXPECT_FALSE(file.ReadArray(buffer, 3, 4)) << "short read";

  CFaultyFile target;
  target.SwapBytes = true;
  target.writeBudget = 3;
  EXPECT_FALSE(target.WriteArray(buffer, 2, 2));
}

// ---------------------------------------------------------------------------
// Positioning

TEST(Positioning, Shortcuts)
{
  CMemFile file;
  Fill(file, Bytes(10, 1));
  EXPECT_EQ(file.SeekToEnd(), 10);
  EXPECT_EQ(file.GetRemaining(), 0);
  EXPECT_EQ(file.SeekTo(3), 3);
  EXPECT_EQ(file.GetRemaining(), 7);
  EXPECT_EQ(file.Rewind(), 0);

  EXPECT_TRUE(file.Skip(0));
  EXPECT_TRUE(file.Skip(10));
  EXPECT_FALSE(file.Skip(1)) << "past the end";
  file.SeekTo(4);
  EXPECT_FALSE(file.Skip(7));

  file.SeekTo(6);
  file.Clear();
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.Tell(), 0);
}

// ---------------------------------------------------------------------------
// Editing in place

Bytes Pattern(size_t size)
{
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

TEST(EditInPlace, SmallCases)
{
  CMemFile file;
  Fill(file, FromText("abcd"));
  EXPECT_TRUE(file.InsertSpace(4, 10));
  EXPECT_EQ(Contents(file), FromText("abcd")) << "insertion at the end changes nothing";
  EXPECT_TRUE(file.InsertSpace(0, 4));
  ASSERT_EQ(file.GetSize(), 8u);
  EXPECT_EQ(Bytes(file.GetData() + 4, file.GetData() + 8), FromText("abcd"));
  EXPECT_EQ(file.Tell(), 0);

  Fill(file, FromText("abcdef"));
  EXPECT_TRUE(file.RemoveRange(1, 2));
  EXPECT_EQ(Contents(file), FromText("adef"));
  EXPECT_EQ(file.Tell(), 1);
  EXPECT_TRUE(file.RemoveRange(2, 0));
  EXPECT_EQ(Contents(file), FromText("adef"));
  EXPECT_TRUE(file.RemoveRange(2, 100)) << "a range past the end removes the tail";
  EXPECT_EQ(Contents(file), FromText("ad"));
  EXPECT_TRUE(file.RemoveRange(2, 1));
  EXPECT_EQ(Contents(file), FromText("ad"));
}

TEST(EditInPlace, RefusedArguments)
{
  CMemFile file;
  Fill(file, FromText("abcdef"));
  EXPECT_FALSE(file.InsertSpace(7, 1));
  EXPECT_FALSE(file.InsertSpace(2, std::numeric_limits<uint64_t>::max()));
  EXPECT_FALSE(file.InsertSpace(2, std::numeric_limits<uint64_t>::max() - 3));
  EXPECT_FALSE(file.RemoveRange(7, 1));
  EXPECT_FALSE(file.RemoveRange(2, std::numeric_limits<uint64_t>::max()));
  EXPECT_EQ(Contents(file), FromText("abcdef"));
}

TEST(EditInPlace, PiecesLargerThanTheWorkBuffer)
{
  struct Case
  {
    size_t size;
    uint64_t offset;
    uint64_t count;
  };
  // 512 KiB pieces below 10 MiB, 1 MiB pieces above it.
  const Case cases[] = {
      {1500000, 100, 700000},     {1500000, 0, 3}, {1500000, 1499999, 1}, {1500000, 524288, 524288},
      {11000000, 12345, 1100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " " << c.offset << " " << c.count);
    const Bytes original = Pattern(c.size);
    CMemFile file;
    Fill(file, original);

    ASSERT_TRUE(file.InsertSpace(c.offset, c.count));
    ASSERT_EQ(file.GetSize(), c.size + c.count);
    const uint8_t* data = file.GetData();
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + c.offset, data));
    EXPECT_TRUE(std::equal(original.begin() + c.offset, original.end(), data + c.offset + c.count));

    ASSERT_TRUE(file.RemoveRange(c.offset, c.count));
    EXPECT_TRUE(Contents(file) == original);
  }
}

TEST(EditInPlace, EveryFailedStepIsReported)
{
  const Bytes original = Pattern(600000);
  {
    // A window that cannot grow: the moved tail cannot be written.
    CMemFile file;
    Fill(file, original);
    file.SetGrowable(false);
    EXPECT_FALSE(file.InsertSpace(10, 5));
  }
  {
    CFaultyFile file;
    Fill(file, original);
    file.readBudget = 100000;
    EXPECT_FALSE(file.InsertSpace(10, 5));
  }
  {
    CFaultyFile file;
    Fill(file, original);
    file.writeBudget = 100000;
    EXPECT_FALSE(file.RemoveRange(10, 5));
  }
  {
    CFaultyFile file;
    Fill(file, original);
    file.readBudget = 100000;
    EXPECT_FALSE(file.RemoveRange(10, 5));
  }
  {
    CFaultyFile file;
    Fill(file, original);
    file.failSetSize = true;
    EXPECT_FALSE(file.RemoveRange(10, 5));
  }
  {
    // Positions the memory file cannot reach (past 1 GiB).
    CMemFile file;
    Fill(file, original);
    EXPECT_FALSE(file.InsertSpace(10, CMemFile::kMaxSize));
  }
}

// ---------------------------------------------------------------------------
// Copying

struct ProgressLog
{
  std::vector<std::pair<uint64_t, uint64_t>> calls;
  static void Record(uint64_t total, uint64_t done, void* context)
  {
    static_cast<ProgressLog*>(context)->calls.emplace_back(total, done);
  }
};

TEST(CopyTo, ProgressCalls)
{
  {
    CMemFile source;
    CMemFile target;
    ProgressLog log;
    EXPECT_TRUE(source.CopyTo(&target, &ProgressLog::Record, &log));
    EXPECT_EQ(log.calls, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 0}}));
  }
  {
    const Bytes data = Pattern(1200000);
    CMemFile source;
    Fill(source, data);
    source.SeekToEnd(); // the whole-stream form rewinds first
    CMemFile target;
    target.WriteText("head");
    ProgressLog log;
    EXPECT_TRUE(source.CopyTo(&target, &ProgressLog::Record, &log));
    const std::vector<std::pair<uint64_t, uint64_t>> expected{
        {1200000, 0}, {1200000, 524288}, {1200000, 1048576}, {1200000, 1200000}};
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(target.GetSize(), 1200004u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), target.GetData() + 4));
  }
}

TEST(CopyTo, CountFormAndFailures)
{
  CMemFile source;
  Fill(source, FromText("0123456789"));
  source.SeekTo(3);
  CMemFile target;
  EXPECT_TRUE(source.CopyTo(&target, nullptr, nullptr, 4));
  EXPECT_EQ(Contents(target), FromText("3456"));
  EXPECT_EQ(source.Tell(), 7);

  ProgressLog log;
  EXPECT_FALSE(source.CopyTo(&target, &ProgressLog::Record, &log, 5)) << "only 3 bytes left";
  EXPECT_EQ(log.calls.back(), (std::pair<uint64_t, uint64_t>{5, 3}));

  CFaultyFile shortTarget;
  shortTarget.writeBudget = 4;
  EXPECT_FALSE(source.CopyTo(&shortTarget));
  EXPECT_FALSE(source.CopyTo(nullptr));
}

} // namespace
