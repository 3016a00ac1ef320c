// The time-alignment object: its 260-byte stored form, the XML form with
// "null" offsets and the rules that keep earlier values.

#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

std::shared_ptr<CTimeAlignmentReduceObject> NewTimeAlignment()
{
  return CTimeAlignmentReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// The stored form with the given offsets (nullopt = absent).
Bytes Stored(uint32_t size, int32_t field, std::initializer_list<std::optional<int64_t>> offsets,
             bool bigEndian = false)
{
  // Layout: size, field, then four offsets of one presence byte and eight value bytes each. An
  // absent offset still takes its nine bytes, with value 0.
  Bytes bytes;
  Append(bytes, size, bigEndian);
  Append(bytes, field, bigEndian);
  for (const auto& offset : offsets) {
    bytes.push_back(offset ? 1 : 0);
    Append<int64_t>(bytes, offset.value_or(0), bigEndian);
  }
  // The size field does not count its own 4 bytes. The content fills 4 + 4 + 4 * 9 = 44 bytes and
  // is padded with zeros to 4 + size, so 256 gives 260.
  bytes.resize(4 + size, 0);
  return bytes;
}

// A document "<settings/>" with the object saved into it; the cursor on the
// envelope.
CXmlNode* SaveInto(CXmlDocument& document, const IReduceObject& object)
{
  EXPECT_TRUE(document.LoadFromString("<settings/>"));
  EXPECT_TRUE(document.FindElem("settings"));
  EXPECT_TRUE(object.SaveToXml(document));
  // SaveToXml adds the envelope below the current element. The cursor is moved onto it because
  // LoadFromXml expects to start there.
  CXmlNode* envelope = document.GetCurrentNode()->FindChild("reduceObject");
  document.SetCurrentNode(envelope);
  return envelope;
}

// A document holding one envelope around the given element text.
CXmlNode* LoadEnvelope(CXmlDocument& document, const std::string& inner)
{
  // Leaves the cursor on the envelope, the same state as after SaveInto, but with hand-written
  // content so that malformed elements can be tried.
  EXPECT_TRUE(document.LoadFromString("<reduceObject>" + inner + "</reduceObject>"));
  EXPECT_TRUE(document.FindElem("reduceObject"));
  return document.GetCurrentNode();
}

TEST(TimeAlignment, IdentityAndConstructedState)
{
  const auto object = NewTimeAlignment();
  ASSERT_TRUE(object);
  EXPECT_EQ(GuidToString(object->GetTypeId()), "{A3850312-A05E-4936-BDA7-64D02693BDFD}");
  EXPECT_STREQ(object->GetName(), "TimeAlignment");
  EXPECT_TRUE(object->valid);
  EXPECT_TRUE(object->IsValid(0));
  EXPECT_EQ(object->version, 0x10000u);
  EXPECT_EQ(object->field, TimeAlignTlFrame);
  // The offsets are optionals, so this asks whether any is present and not whether one is nonzero.
  EXPECT_FALSE(object->tlFrame || object->tlTime || object->pcTime || object->time);
}

TEST(TimeAlignment, ConstructedObjectWrites260Bytes)
{
  const auto object = NewTimeAlignment();
  EXPECT_EQ(Written(*object), Stored(256, 0, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
  ExpectCrcOfWrittenForm(*object);
}

TEST(TimeAlignment, RoundTripInEitherByteOrder)
{
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    const auto object = NewTimeAlignment();
    object->field = TimeAlignPcTime;
    object->tlTime = -5;
    // The lowest 64-bit value shows that no number is reserved to mean "absent"; the presence byte
    // alone decides.
    object->time = INT64_MIN;
    const Bytes bytes = Written(*object, 0, swap);
    EXPECT_EQ(bytes, Stored(256, 2, {std::nullopt, -5, std::nullopt, INT64_MIN}, swap));

    const auto back = NewTimeAlignment();
    CMemFile file;
    // Must be set before Read, which turns the size, the field and the offsets according to it.
    file.SwapBytes = swap;
    Load(file, bytes);
    ASSERT_TRUE(back->Read(file, 0, 0));
    EXPECT_EQ(file.Tell(), 260);
    EXPECT_EQ(back->field, TimeAlignPcTime);
    EXPECT_FALSE(back->tlFrame);
    EXPECT_EQ(back->tlTime, -5);
    EXPECT_FALSE(back->pcTime);
    EXPECT_EQ(back->time, INT64_MIN);
  }
}

TEST(TimeAlignment, StoredSizeDecidesAcceptanceAndLength)
{
  struct SCase
  {
    uint32_t size;
    std::size_t bytesPresent;
    bool read;
    // Expected position after Read; -1 means that the position is not checked.
    int64_t consumed;
  };
  // A size of 255 is refused right after the 4-byte size field. For 300 the record ends at 4 + 300
  // = 304, and Read has to move there although it uses only the first 44 bytes. With 30 bytes
  // present the data stops inside the third offset, whose value spans bytes 27 to 34.
  const SCase cases[] = {
      {255, 259, false, 4},                         // below 256: refused
      {256, 260, true, 260}, {300, 304, true, 304}, // longer records are skipped to their end
      {300, 280, false, -1},                        // the skip would pass the end of the data
      {256, 30, false, -1},                         // a record that ends inside the offsets
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes bytes = Stored(c.size, 1, {7, 8, 9, 10});
    bytes.resize(c.bytesPresent);
    CMemFile file;
    Load(file, bytes);
    const auto object = NewTimeAlignment();
    EXPECT_EQ(object->Read(file, 0, 0), c.read);
    if (c.consumed >= 0) {
      EXPECT_EQ(file.Tell(), c.consumed);
    }
  }
}

// Reading a record merges into the object: an offset marked absent does not clear the one already
// held, so tlFrame stays 42. The XML form behaves differently and clears it.
TEST(TimeAlignment, AbsentOffsetKeepsEarlierValue)
{
  const auto object = NewTimeAlignment();
  object->tlFrame = 42;
  object->pcTime = 3;
  CMemFile file;
  Load(file, Stored(256, 3, {std::nullopt, 11, 0, std::nullopt}));
  ASSERT_TRUE(object->Read(file, 0, 0));
  EXPECT_EQ(object->tlFrame, 42);
  EXPECT_EQ(object->tlTime, 11);
  EXPECT_EQ(object->pcTime, 0); // present with value 0 overrides
  EXPECT_FALSE(object->time);
  EXPECT_EQ(object->field, TimeAlignTime);
}

TEST(TimeAlignment, ShortWriteIsReported)
{
  const auto object = NewTimeAlignment();
  // The limits stop the write at the very start, inside the size field, inside the value of the
  // second offset (bytes 18 to 25) and one byte before the end.
  for (uint32_t room : {0u, 3u, 20u, 259u}) {
    CShortFile file(room);
    EXPECT_FALSE(object->Write(file, 0)) << room;
  }
  // Nonzero starting values show that the size is set and not added to: 260, not 269.
  uint32_t crc = 7;
  uint64_t size = 9;
  EXPECT_TRUE(object->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 260u);
}

TEST(TimeAlignment, ResetAndClone)
{
  const auto object = NewTimeAlignment();
  object->valid = false;
  object->preset = 3;
  object->frame = 12;
  object->stream = 4;
  object->version = 0x30000;
  object->field = TimeAlignTlTime;
  object->pcTime = -1;

  // The clone takes over the base fields and the offsets, even valid = false, but gets the version
  // of a new object.
  const auto clone = std::dynamic_pointer_cast<CTimeAlignmentReduceObject>(object->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->version, 0x10000u);
  EXPECT_FALSE(clone->valid);
  EXPECT_EQ(clone->preset, 3);
  EXPECT_EQ(clone->frame, 12u);
  EXPECT_EQ(clone->stream, 4);
  EXPECT_EQ(clone->field, TimeAlignTlTime);
  EXPECT_EQ(clone->pcTime, -1);

  // Here Reset also returns preset and frame to their defaults, while stream and version keep what
  // was set. The object-parameters Reset, by contrast, leaves preset as it is.
  object->Reset();
  EXPECT_TRUE(object->valid);
  EXPECT_EQ(object->preset, -1);
  EXPECT_EQ(object->frame, NoFrame);
  EXPECT_EQ(object->stream, 4);
  EXPECT_EQ(object->version, 0x30000u);
  EXPECT_EQ(object->field, TimeAlignTlFrame);
  EXPECT_FALSE(object->pcTime);
}

TEST(TimeAlignment, XmlForm)
{
  const auto object = NewTimeAlignment();
  object->field = static_cast<ETimeAlignField>(7); // out of range: written as "tlFrame"
  object->tlTime = -12;
  CXmlDocument document;
  CXmlNode* envelope = SaveInto(document, *object);
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(envelope->GetAttributeOr("name", ""), "TimeAlignment");
  // The envelope shows zero and not the object's own version, which is 0x10000.
  EXPECT_EQ(envelope->GetAttributeOr("version", ""), "0x00000000");
  const CXmlNode* element = envelope->FindChild("timeAlignReduceObject");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetAttributeOr("field", ""), "tlFrame");
  const CXmlNode* offsets = element->FindChild("offsets");
  ASSERT_NE(offsets, nullptr);
  // Exactly four attributes are expected, and the loop compares by index, so their order is part
  // of the form. Absent offsets are written out as "null" and not omitted.
  ASSERT_EQ(offsets->m_attributes.size(), 4u);
  const char* expected[][2] = {{"tlFrame", "null"}, {"tlTime", "-12"}, {"pcTime", "null"}, {"time", "null"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(offsets->m_attributes.At(i).name, expected[i][0]);
    EXPECT_EQ(offsets->m_attributes.At(i).value, expected[i][1]);
  }

  const auto back = NewTimeAlignment();
  // A value set beforehand proves that "null" clears the offset, where the binary form would keep
  // the 5.
  back->time = 5;
  ASSERT_TRUE(back->LoadFromXml(document));
  // LoadFromXml goes down to the inner elements and must put the cursor back on the envelope.
  EXPECT_EQ(document.GetCurrentNode(), envelope);
  EXPECT_EQ(back->field, TimeAlignTlFrame);
  EXPECT_EQ(back->tlTime, -12);
  EXPECT_FALSE(back->time); // "null" reads as absent
}

TEST(TimeAlignment, XmlFieldTexts)
{
  // Texts must match exactly: other case, a trailing blank or an empty text all load successfully
  // as tlFrame.
  const std::pair<const char*, ETimeAlignField> cases[] = {
      {"tlFrame", TimeAlignTlFrame}, {"tlTime", TimeAlignTlTime}, {"pcTime", TimeAlignPcTime}, {"time", TimeAlignTime},
      {"PCTIME", TimeAlignTlFrame},  {"", TimeAlignTlFrame},      {"time ", TimeAlignTlFrame},
  };
  for (const auto& [text, field] : cases) {
    SCOPED_TRACE(text);
    CXmlDocument document;
    LoadEnvelope(document,
                 std::string("<timeAlignReduceObject field=\"") + text + "\"><offsets/></timeAlignReduceObject>");
    const auto object = NewTimeAlignment();
    // Starts away from tlFrame, so the rows that fall back to it show a real assignment.
    object->field = TimeAlignTime;
    ASSERT_TRUE(object->LoadFromXml(document));
    EXPECT_EQ(object->field, field);
  }
}

TEST(TimeAlignment, XmlOffsetTexts)
{
  // Only "null" in lower case and the empty text mean absent. Other texts are read as leading
  // digits: "12ab" gives 12, while "abc" and "NULL" give a present 0. Numbers beyond 64 bits are
  // held at the nearest limit.
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"null", std::nullopt},
      {"", std::nullopt},
      {"-5", -5},
      {"12ab", 12},
      {"abc", 0},
      {"NULL", 0},
      {"99999999999999999999", INT64_MAX},
      {"-99999999999999999999", INT64_MIN},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    CXmlDocument document;
    LoadEnvelope(document, std::string("<timeAlignReduceObject field=\"time\"><offsets tlFrame=\"") + text +
                               "\"/></timeAlignReduceObject>");
    const auto object = NewTimeAlignment();
    // Both offsets hold values first, so an absent result means that loading cleared them.
    object->tlFrame = 1;
    object->tlTime = 2;
    ASSERT_TRUE(object->LoadFromXml(document));
    // Both sides are optionals, so an absent offset does not compare equal to a present 0.
    EXPECT_EQ(object->tlFrame, expected);
    EXPECT_FALSE(object->tlTime); // missing attribute: absent
  }
}

TEST(TimeAlignment, XmlFailures)
{
  struct SCase
  {
    const char* inner;
    ETimeAlignField fieldAfter;
  };
  // The rows lack the inner element, the "field" attribute and the "offsets" element in turn. A
  // missing "field" fails the load, although an empty one is accepted as tlFrame.
  const SCase cases[] = {
      {"", TimeAlignTlTime},
      {"<timeAlignReduceObject><offsets/></timeAlignReduceObject>", TimeAlignTlTime},
      // "field" is taken before the missing "offsets" fails the load.
      {"<timeAlignReduceObject field=\"pcTime\"/>", TimeAlignPcTime},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.inner);
    CXmlDocument document;
    CXmlNode* envelope = LoadEnvelope(document, c.inner);
    const auto object = NewTimeAlignment();
    // tlTime is not the fallback value, so an untouched field can be told from one reset to
    // tlFrame.
    object->field = TimeAlignTlTime;
    EXPECT_FALSE(object->LoadFromXml(document));
    // The cursor has to return to the envelope on failure too, so that the caller can go on from
    // there.
    EXPECT_EQ(document.GetCurrentNode(), envelope);
    EXPECT_EQ(object->field, c.fieldAfter);
  }
}

} // namespace
