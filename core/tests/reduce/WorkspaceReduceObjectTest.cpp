// The workspace object: its stored form in both byte orders, hostile lengths,
// CRC size and cloning through the factory.

#include "core/reduce/WorkspaceReduceObject.h"
#include "core/base/ValueText.h"
#include "core/io/MemFile.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using Bytes = std::vector<uint8_t>;

// The empty case is answered apart, so that no range is built from the data pointer of a file
// without bytes.
Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// The bytes go in before SwapBytes is set, so the flag governs only how the object under test
// reads them. The rewind is needed because writing leaves the position at the end.
CMemFile FileOf(const Bytes& bytes, bool swap = false)
{
  CMemFile file;
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
  file.SwapBytes = swap;
  return file;
}

TEST(WorkspaceReduceObjectTest, ConstructedStateAndIdentity)
{
  const CWorkspaceReduceObject object;
  EXPECT_TRUE(object.valid);
  EXPECT_EQ(object.frame, NoFrame);
  EXPECT_EQ(object.preset, -1);
  EXPECT_EQ(object.stream, 0);
  EXPECT_EQ(object.version, 0x10000u);
  EXPECT_TRUE(object.saveEnabled);
  EXPECT_TRUE(object.text.empty());
  EXPECT_STREQ(object.GetName(), "Workspace");
  EXPECT_EQ(GuidToString(object.GetTypeId()), "{E48740C1-D51E-4531-88A6-030ED91ECEAE}");
}

TEST(WorkspaceReduceObjectTest, RegisteredByTheBuiltInList)
{
  CReduceObjectSet set;
  // The set starts empty, so a non-null result and a count of 1 mean that this lookup itself
  // created and stored the object.
  const auto object = set.GetTyped<CWorkspaceReduceObject>(0, -1, true);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(set.GetCount(), 1u);
}

TEST(WorkspaceReduceObjectTest, StoredFormInBothByteOrders)
{
  struct SCase
  {
    std::string text;
    bool swap;
    Bytes expected;
  };
  // The stored form is a four-byte length followed by the text. Swapping turns round only the
  // length: 5 is stored as 5, 0, 0, 0 or as 0, 0, 0, 5, while the letters keep their order. The
  // last case passes the count 3, since a plain literal would end at its first null.
  const std::vector<SCase> cases = {
      {"", false, {0, 0, 0, 0}},
      {"hello", false, {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'}},
      {"hello", true, {0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'}},
      {std::string("a\0b", 3), false, {3, 0, 0, 0, 'a', 0, 'b'}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    CWorkspaceReduceObject object;
    object.text = c.text;
    CMemFile file;
    file.SwapBytes = c.swap;
    ASSERT_TRUE(object.Write(file, 0));
    EXPECT_EQ(Contents(file), c.expected);

    CMemFile input = FileOf(c.expected, c.swap);
    CWorkspaceReduceObject read;
    // Old text makes the empty case meaningful too: a Read that stored nothing would leave
    // "previous" behind.
    read.text = "previous";
    read.valid = false;
    EXPECT_TRUE(read.Read(input, 0x10000, 0));
    EXPECT_EQ(read.text, c.text);
    EXPECT_FALSE(read.valid); // Read leaves the base fields to the container
  }
}

TEST(WorkspaceReduceObjectTest, RoundTripOfASettingsDocument)
{
  CWorkspaceReduceObject object;
  object.text = "<?xml version=\"1.0\"?>\n<workspaceFileSettings><source unit=\"4\"/></workspaceFileSettings>\n";
  CMemFile file;
  ASSERT_TRUE(object.Write(file, 0));
  file.WriteValue<uint32_t>(0xDEADBEEF); // a following record stays unread
  file.Rewind();
  CWorkspaceReduceObject read;
  ASSERT_TRUE(read.Read(file, 0, 0));
  EXPECT_EQ(read.text, object.text);
  // The position is the four bytes of the length plus the text, which shows that the marker behind
  // the record was not consumed.
  EXPECT_EQ(file.Tell(), static_cast<int64_t>(4 + object.text.size()));
}

TEST(WorkspaceReduceObjectTest, HostileOrShortInput)
{
  // A length the file cannot hold: false, empty text, no giant allocation.
  for (const uint32_t length : {1000u, 11u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    // Lowest byte first, as an unswapped file expects: 1000 is 0x3E8 and becomes E8 03 00 00. Ten
    // bytes follow the length, so 11 is the smallest value that cannot be met.
    Bytes bytes = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                   static_cast<uint8_t>(length >> 24)};
    bytes.insert(bytes.end(), 10, 'x');
    CMemFile file = FileOf(bytes);
    CWorkspaceReduceObject object;
    object.text = "keep?";
    EXPECT_FALSE(object.Read(file, 0, 0));
    EXPECT_TRUE(object.text.empty());
  }
  // Fewer than four bytes: false and the text unchanged.
  CMemFile shortFile = FileOf({1, 0});
  CWorkspaceReduceObject object;
  object.text = "kept";
  EXPECT_FALSE(object.Read(shortFile, 0, 0));
  EXPECT_EQ(object.text, "kept");
}

TEST(WorkspaceReduceObjectTest, CrcSizeResetAndClone)
{
  CWorkspaceReduceObject object;
  object.text = std::string("x\0y\0z", 5);
  // Each base field gets a value other than its constructed one, so a clone left at the defaults
  // would fail below.
  object.frame = 7;
  object.preset = 2;
  object.stream = 3;
  object.saveEnabled = false;
  uint32_t crc = 0;
  uint64_t size = 0;
  ASSERT_TRUE(object.CalcCrc32(crc, size, 0));
  // Four bytes of length plus five of text; the embedded nulls count like other characters.
  EXPECT_EQ(size, 9u);

  const auto clone = std::dynamic_pointer_cast<CWorkspaceReduceObject>(object.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->text, object.text);
  EXPECT_EQ(clone->frame, 7u);
  EXPECT_EQ(clone->preset, 2);
  EXPECT_EQ(clone->stream, 3);
  EXPECT_FALSE(clone->saveEnabled);

  object.valid = false;
  object.Reset();
  EXPECT_TRUE(object.valid);
  EXPECT_TRUE(object.text.empty());
}

} // namespace
