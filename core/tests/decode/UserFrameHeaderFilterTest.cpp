// The user frame-header filters "User" (fixed sizes) and "VarUser" (variable
// sizes): how a frame field is classified, their stored definitions (older
// versions, limits, cut definitions), values of every kind through encoding
// and decoding, and blocks shorter than their definition.

#include "core/decode/UserFrameHeaderFilter.h"
#include "core/decode/VariableUserFrameHeaderFilter.h"

#include "core/decode/FilterFactory.h"
#include "core/file/ats/AtsImageData.h"
#include "core/file/ats/VectorFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::file::CVectorFile;

namespace {

using Bytes = std::vector<uint8_t>;

// One input with the results expected of both filters: kind and size come from the fixed filter,
// element from the variable one. The variable filter is given no value length, so its element
// depends on type and unit alone.
struct SClassifyCase
{
  const char* type;
  const char* unit;
  // Varied only in the text rows: lengths 0 and 3 give 32 bytes, 20 gives 64 and 40 gives 128.
  std::size_t valueLength;
  uint32_t kind;
  uint32_t size;
  uint32_t element;
};

TEST(UserHeaderFilters, ClassificationOfFrameFields)
{
  // Type and unit are read together, and neither simply wins. A Counter unit widens an int from 4
  // to 8 bytes and float stays float under IRIG, but a Flag unit turns ascii into a one-byte flag.
  // With an empty type the unit can name the type, as "int" does.
  const SClassifyCase cases[] = {
      {"int", "Counter", 0, 1, 8, 4}, {"INT", "", 0, 1, 4, 3},           {"Integer", "Counter", 0, 1, 8, 4},
      {"", "Counter", 0, 2, 8, 8},    {"", "int", 0, 1, 4, 3},           {"", "seconds", 0, 3, 4, 9},
      {"float", "IRIG", 0, 3, 4, 9},  {"bool", "", 0, 0, 1, 0},          {"", "irig", 0, 5, 8, 12},
      {"ascii", "Flag", 0, 0, 1, 0},  {"", "", 20, 4, 64, 11},           {"", "", 3, 4, 32, 11},
      {"", "", 0, 4, 32, 11},         {"ascii", "volt", 40, 4, 128, 11},
  };
  for (const SClassifyCase& c : cases) {
    // 99 is no kind or size in the table, so an output that Classify leaves unset shows up as a
    // mismatch.
    uint32_t kind = 99;
    uint32_t size = 99;
    CUserFrameHeaderFilter::Classify(c.type, c.unit, std::string(c.valueLength, 'x'), kind, size);
    EXPECT_EQ(kind, c.kind) << c.type << "/" << c.unit;
    EXPECT_EQ(size, c.size) << c.type << "/" << c.unit;
    EXPECT_EQ(CVariableUserFrameHeaderFilter::Classify(c.type, c.unit), c.element) << c.type << "/" << c.unit;
  }
}

// The frame fields of every kind, on preset 3 only.
std::shared_ptr<CFrameInfoReduceObject> AddFields(CReduceObjectSet& set, uint16_t stream)
{
  auto info = set.GetFrameInfoForStream(stream, 3, true);
  info->time = CDateTime(SDate(2022, 5, 6), STimeOfDay(7, 8, 9, 10, 0), CDateTime::Local, -60);
  // The largest unsigned 64-bit value, 2^64 - 1, which neither a signed 64-bit integer nor a
  // double can hold exactly.
  info->extraFields.SetField("Count", "18446744073709551615", "Counter", "");
  // -0.125 is -1/8, exact in a 4-byte float, and the format set below prints three decimals, so
  // the text can come back unchanged.
  info->extraFields.SetField("Temp", "-0.125", "", "float");
  info->extraFields.SetField("Level", "-2147483648", "", "int");
  info->extraFields.SetField("Open", "true", "Flag", "");
  info->extraFields.SetField("Note", "hello", "", "ascii");
  // The table keeps no field under a built-in name.
  info->extraFields.SetField("Time", "045:01:02:03.456789", "IRIG", "");
  info->extraFields.SetField("Stamp", "200:23:59:59.000001", "IRIG", "");
  info->extraFields.SetFormat("Temp", "%.3f");
  return info;
}

// Decodes the block with a reader whose definition is already set, then compares each written
// field with what comes back. A failed ASSERT leaves only this helper, and the calling test runs
// on.
template <class Filter>
void ExpectRoundTrip(Filter& reader, const std::shared_ptr<CFrameInfoReduceObject>& written, const Bytes& block)
{
  CReduceObjectSet frame;
  uint8_t preset = 1;
  Bytes copy = block;
  ASSERT_TRUE(reader.DecodeHeader(ByteSpan(copy), file::kAtsUserHeaderPartId, 0, 0, 2, frame, preset));
  const auto read = frame.GetFrameInfoForStream(2, 1, false);
  ASSERT_NE(read, nullptr);
  for (const SFrameField& field : written->extraFields.GetFields()) {
    EXPECT_EQ(read->extraFields.GetValue(field.name), field.value) << field.name;
    EXPECT_EQ(read->extraFields.GetUnit(field.name), field.unit) << field.name;
    EXPECT_EQ(read->extraFields.GetFormat(field.name), field.format) << field.name;
  }
}

TEST(UserFrameHeaderFilter, DefinitionAndValuesRoundTrip)
{
  CReduceObjectSet set;
  const auto info = AddFields(set, 2);
  CUserFrameHeaderFilter writer;
  Bytes definition;
  CVectorFile out(definition);
  uint32_t headerBytes = 0;
  uint32_t definitionBytes = 0;
  // Building the definition also fixes the field sizes the writer encodes with, so it comes before
  // EncodeHeader.
  ASSERT_TRUE(writer.BuildDefinition(2, set, out, headerBytes, definitionBytes));
  // In field order: Count 8, Temp 4, Level 4, Open 1, Note 32 and Stamp 8, 57 bytes in all. Time
  // adds nothing because the table did not keep it.
  EXPECT_EQ(headerBytes, 8u + 4 + 4 + 1 + 32 + 8);
  EXPECT_EQ(definitionBytes, definition.size());
  Bytes block;
  CVectorFile blockOut(block);
  ASSERT_TRUE(writer.EncodeHeader(info, blockOut));
  EXPECT_EQ(block.size(), headerBytes);

  // The reader comes from the factory and shares no state with the writer through this test, so
  // the definition bytes have to carry all it needs.
  const std::shared_ptr<IFilter> reader = CFilterFactory::GetInstance().CreateForFormat(file::kAtsUserHeaderPartId);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetName(), "User");
  ASSERT_TRUE(reader->SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(definition)));
  ExpectRoundTrip(static_cast<CUserFrameHeaderFilter&>(*reader), info, block);

  // A shorter block: the fields it does not hold whole come back empty.
  Bytes cut(block.begin(), block.begin() + 10);
  CReduceObjectSet frame;
  uint8_t preset = 0;
  ASSERT_TRUE(reader->DecodeHeader(ByteSpan(cut), file::kAtsUserHeaderPartId, 0, 0, 0, frame, preset));
  const auto read = frame.GetFrameInfoForStream(0, 0, false);
  // Ten bytes hold Count whole in bytes 0 to 7 but only two of Temp's four in bytes 8 to 11. Note
  // starts at byte 17, past the end. The decode still succeeds.
  EXPECT_EQ(read->extraFields.GetValue("Count"), "18446744073709551615");
  EXPECT_EQ(read->extraFields.GetValue("Temp"), "");
  EXPECT_EQ(read->extraFields.GetValue("Note"), "");
}

// The definition is built while Note holds three letters, which fixes it at 32 bytes. Forty
// letters set afterwards must not widen the field to 128 bytes, or the block would no longer match
// its definition. The text fills all 32 bytes, with no terminator.
TEST(UserFrameHeaderFilter, TextLongerThanItsFieldIsCut)
{
  CReduceObjectSet set;
  auto info = set.GetFrameInfoForStream(0, 0, true);
  info->extraFields.SetField("Note", "abc", "", "");
  CUserFrameHeaderFilter filter;
  Bytes definition;
  CVectorFile out(definition);
  uint32_t headerBytes = 0;
  uint32_t definitionBytes = 0;
  ASSERT_TRUE(filter.BuildDefinition(0, set, out, headerBytes, definitionBytes));
  ASSERT_EQ(headerBytes, 32u);
  info->extraFields.SetValue("Note", std::string(40, 'z'));
  Bytes block;
  CVectorFile blockOut(block);
  ASSERT_TRUE(filter.EncodeHeader(info, blockOut));
  ASSERT_EQ(block.size(), 32u);
  EXPECT_EQ(std::string(block.begin(), block.end()), std::string(32, 'z'));
}

// One filter takes the definitions in turn, so the checks build on each other: a refused one with
// too many fields must leave the two earlier fields in place, while a valid one with no fields
// clears them.
TEST(UserFrameHeaderFilter, StoredDefinitions)
{
  // Version 0x10000: no type texts, derived from kind and size.
  Bytes old;
  CVectorFile out(old);
  out.WriteValue(uint32_t{0x10000});
  out.WriteValue(uint32_t{2});
  // Kind 2 with size 2 has a type name, UInt16. Kind 3 with the same size has none, and the
  // definition is still accepted with an empty type.
  for (uint32_t kind : {2u, 3u}) {
    out.WriteValue(kind);
    out.WriteValue(uint32_t{2});
    for (const char* text : {"F", "u", ""})
      out.WriteString(text);
  }
  CUserFrameHeaderFilter filter;
  ASSERT_TRUE(filter.SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(old)));
  ASSERT_EQ(filter.GetFields().size(), 2u);
  EXPECT_EQ(filter.GetFields()[0].type, "UInt16");
  EXPECT_EQ(filter.GetFields()[1].type, "");

  const auto header = [](uint32_t version, uint32_t count) {
    Bytes bytes;
    CVectorFile file(bytes);
    file.WriteValue(version);
    file.WriteValue(count);
    return bytes;
  };
  Bytes tooMany = header(0x10001, 4097);
  EXPECT_FALSE(filter.SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(tooMany)));
  EXPECT_EQ(filter.GetFields().size(), 2u);
  // With a count of 0 no record can be at fault, so the refusal must come from the version.
  Bytes otherVersion = header(0x10002, 0);
  EXPECT_FALSE(filter.SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(otherVersion)));
  Bytes none = header(0x10001, 0);
  EXPECT_TRUE(filter.SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(none)));
  EXPECT_TRUE(filter.GetFields().empty());
  // A text count past the end is refused before anything is made.
  Bytes huge = header(0x10001, 1);
  CVectorFile more(huge);
  more.Seek(0, IFile::SeekEnd);
  more.WriteValue(uint32_t{4});
  more.WriteValue(uint32_t{8});
  // The text count ends at byte 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, which would look
  // like a place inside the part. The bounds check must hold for such counts too.
  more.WriteValue(uint32_t{0xFFFFFFF0});
  EXPECT_FALSE(filter.SetHeaderDefinition(file::kAtsUserHeaderPartId, ByteSpan(huge)));
}

// Stream 0 has frame information without fields and stream 1 has none at all; both give false
// rather than an empty definition. Encoding without frame information is refused as well.
TEST(UserFrameHeaderFilter, NoDefinitionWithoutFields)
{
  CReduceObjectSet set;
  set.GetFrameInfoForStream(0, 0, true);
  CUserFrameHeaderFilter filter;
  Bytes definition;
  CVectorFile out(definition);
  uint32_t a = 0;
  uint32_t b = 0;
  EXPECT_FALSE(filter.BuildDefinition(0, set, out, a, b));
  EXPECT_FALSE(filter.BuildDefinition(1, set, out, a, b));
  EXPECT_FALSE(filter.EncodeHeader(nullptr, out));
}

TEST(VariableUserFrameHeaderFilter, DefinitionAndValuesRoundTrip)
{
  CReduceObjectSet set;
  const auto info = AddFields(set, 2);
  // Three hundred letters exceed what a one-byte count can tell, and here the text must come back
  // whole.
  info->extraFields.SetField("Long", std::string(300, 'q'), "", "");
  CVariableUserFrameHeaderFilter writer;
  Bytes definition;
  CVectorFile out(definition);
  uint32_t definitionBytes = 0;
  ASSERT_TRUE(writer.BuildDefinition(2, set, out, definitionBytes));
  EXPECT_EQ(definitionBytes, definition.size());
  // IRIG fields keep the descriptor of IRIG time.
  for (const auto& field : writer.GetFields()) {
    if (field.name == "Stamp")
      EXPECT_EQ(field.timeDescriptor, CVariableUserFrameHeaderFilter::IrigDescriptor);
    else
      EXPECT_EQ(field.timeDescriptor, 0u);
  }
  Bytes block;
  CVectorFile blockOut(block);
  ASSERT_TRUE(writer.EncodeHeader(info, blockOut));

  const std::shared_ptr<IFilter> reader = CFilterFactory::GetInstance().CreateForFormat(file::kAtsVarUserHeaderPartId);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetName(), "VarUser");
  ASSERT_TRUE(reader->SetHeaderDefinition(file::kAtsVarUserHeaderPartId, ByteSpan(definition)));
  auto& typed = static_cast<CVariableUserFrameHeaderFilter&>(*reader);
  // Stamps read back with the zone and offset of their descriptor.
  CReduceObjectSet expectedSet;
  auto expected = expectedSet.GetFrameInfoForStream(0, 0, true);
  expected->extraFields = info->extraFields;
  ExpectRoundTrip(typed, expected, block);
}

TEST(VariableUserFrameHeaderFilter, RecordSizesAndVersions)
{
  CReduceObjectSet set;
  set.GetFrameInfoForStream(0, 0, true)->extraFields.SetField("Gain", "1", "dB", "float");
  CVariableUserFrameHeaderFilter filter;
  Bytes definition;
  CVectorFile out(definition);
  uint32_t definitionBytes = 0;
  ASSERT_TRUE(filter.BuildDefinition(0, set, out, definitionBytes));
  ASSERT_EQ(filter.GetFields().size(), 1u);
  EXPECT_EQ(filter.GetFields()[0].recordSize, 39u);
  EXPECT_EQ(definitionBytes, 51u);
  Bytes other = definition;
  other[4] = 0x01; // version 0x10001
  EXPECT_FALSE(filter.SetHeaderDefinition(file::kAtsVarUserHeaderPartId, ByteSpan(other)));
  EXPECT_EQ(filter.GetFields().size(), 1u);
  // A text count past the part's end gives an empty value, not garbage.
  Bytes part = {0xFF, 0xFF, 0x00, 0x00, 'a', 'b'};
  CReduceObjectSet frame;
  uint8_t preset = 0;
  CReduceObjectSet textSet;
  textSet.GetFrameInfoForStream(0, 0, true)->extraFields.SetField("Note", "x", "", "");
  CVariableUserFrameHeaderFilter text;
  Bytes textDefinition;
  CVectorFile textOut(textDefinition);
  ASSERT_TRUE(text.BuildDefinition(0, textSet, textOut, definitionBytes));
  // The count reads as 0x0000FFFF, 65535, low byte first, with only two letters behind it. The
  // decode succeeds all the same, and just the value stays empty.
  ASSERT_TRUE(text.DecodeHeader(ByteSpan(part), file::kAtsVarUserHeaderPartId, 0, 0, 0, frame, preset));
  EXPECT_EQ(frame.GetFrameInfoForStream(0, 0, false)->extraFields.GetValue("Note"), "");
}

} // namespace
