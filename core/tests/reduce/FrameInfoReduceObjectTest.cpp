/*
 * Checks the per-frame information object, its table of extra fields and the flat functions that
 * expose it through a handle. Four built-in fields, at indexes 0 to 3, are computed from the
 * object's own members, and the entries of the extra table follow from index 4. Lookups by name
 * ignore case in both groups, and the table refuses the built-in names, so a name leads to one
 * place. The flat functions return text as separate copies that the caller must release, and an
 * installed callback can take over how those copies are made.
 */
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/base/ExportString.h"
#include "core/io/MemFile.h"
#include "core/reduce/FrameInfoFlat.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

using namespace qor;
using namespace qor::reduce;

namespace {

std::shared_ptr<CFrameInfoReduceObject> NewInfo()
{
  return CFrameInfoReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

void ExpectField(const SFrameFieldInfo& field, const char* name, const char* value, const char* unit, const char* type)
{
  EXPECT_TRUE(field.exists);
  EXPECT_EQ(field.name, name);
  EXPECT_EQ(field.value, value);
  EXPECT_EQ(field.unit, unit);
  EXPECT_EQ(field.type, type);
}

// valid is already set on a new object while IsValid(0) is still false, so the flag and the method
// do not answer the same question. The time text shows zeros in the form day of year, hours,
// minutes, seconds.
TEST(FrameInfoReduceObject, NewObjectShowsTheFourBuiltInFields)
{
  const auto info = NewInfo();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->valid);
  EXPECT_EQ(info->frame, 0u);
  EXPECT_EQ(info->preset, 0);
  EXPECT_FALSE(info->saveEnabled);
  EXPECT_FALSE(info->IsValid(0));
  ASSERT_EQ(info->GetFieldCount(), 4u);
  ExpectField(info->GetField(0), "Time", "000:00:00:00.000000", "IRIG", "ascii");
  ExpectField(info->GetField(1), "FrameNumber", "0", "", "int");
  ExpectField(info->GetField(2), "Preset", "0", "", "int");
  ExpectField(info->GetField(3), "TimeSource", "Unknown", "", "ascii");
}

TEST(FrameInfoReduceObject, BuiltInFieldsFollowTheObject)
{
  const auto info = NewInfo();
  // The day is padded to three digits, and 123 milliseconds and 456 microseconds are joined into
  // the six digits after the point.
  info->time = CDateTime(SOrdinalDate{2024, 45}, STimeOfDay{13, 4, 9, 123, 456}, CDateTime::Utc);
  // NoFrame is the largest 64-bit value and is shown as a plain number, so a frame field must be
  // formatted as unsigned or it would read -1.
  info->frame = NoFrame;
  info->preset = -1;
  info->timeSource = TimeSourceIRIG;
  EXPECT_EQ(info->GetFieldValue(0), "045:13:04:09.123456");
  EXPECT_EQ(info->GetFieldValue(1), "18446744073709551615");
  EXPECT_EQ(info->GetFieldValue(2), "-1");
  EXPECT_EQ(info->GetFieldValue(3), "IRIG");
  // A source number without a name falls back to the same text as the unknown source.
  info->timeSource = 9;
  EXPECT_EQ(info->GetFieldValue(3), "Unknown");
  // By name, in any case, under the canonical spelling.
  ExpectField(info->GetField("timesource"), "TimeSource", "Unknown", "", "ascii");
  EXPECT_EQ(info->FindFieldIndex("FRAMENUMBER"), 1);
}

// Every way of changing the table, including assignment through a reference, silently ignores a
// built-in name in any case. The member itself is not changed either: preset stays 0, not 3. To
// set a built-in field through its name, SetFieldValue on the object is needed.
TEST(FrameInfoReduceObject, ReservedNamesNeverEnterTheTable)
{
  const auto info = NewInfo();
  CFrameFieldTable& table = info->extraFields;
  table.SetField("preset", "3", "", "int");
  table.DeclareField("TIME", "s", "float");
  table.SetValue("FrameNumber", "9");
  table.SetFormat("timeSource", "%s");
  CFrameFieldRef ref(table, "Time");
  ref = 5;
  EXPECT_FALSE(ref.Exists());
  EXPECT_EQ(info->GetFieldCount(), 4u);
  EXPECT_EQ(info->preset, 0);
}

TEST(FrameInfoReduceObject, NamesAreOneEntryWhateverTheirCase)
{
  const auto info = NewInfo();
  info->extraFields.SetField("Temp", "21.5", "C", "float");
  info->extraFields.SetField("TEMP", "22", "K", "int");
  ASSERT_EQ(info->GetFieldCount(), 5u);
  // The first spelling stays as the stored name, while value, unit and type are replaced by the
  // second call.
  ExpectField(info->GetField(4), "Temp", "22", "K", "int");
  EXPECT_EQ(info->FindFieldIndex("temp"), 4);
  // Looking up an extra field by name gives back the spelling that was asked for, not the stored
  // one. Built-in fields differ here, as they return their canonical spelling.
  ExpectField(info->GetField("tEmP"), "tEmP", "22", "K", "int");
}

TEST(FrameInfoReduceObject, LookupsOfAbsentFieldsAreEmpty)
{
  const auto info = NewInfo();
  info->extraFields.SetField("Gain", "2", "", "int");
  const SFrameFieldInfo absent = info->GetField("Offset");
  EXPECT_FALSE(absent.exists);
  // A failed lookup by name still reports the name asked for, so only exists tells whether the
  // field was found.
  EXPECT_EQ(absent.name, "Offset");
  EXPECT_TRUE(absent.value.empty() && absent.unit.empty() && absent.type.empty());
  // With one extra field the valid indexes are 0 to 4, which makes 5 the first one outside. The
  // two extremes catch arithmetic done before the range check: subtracting the four built-in
  // fields from the smallest int32_t would overflow.
  for (const int32_t index : {-1, 5, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(index);
    const SFrameFieldInfo field = info->GetField(index);
    EXPECT_FALSE(field.exists);
    EXPECT_TRUE(field.name.empty() && field.value.empty() && field.unit.empty() && field.type.empty());
  }
  EXPECT_EQ(info->FindFieldIndex("Offset"), -1);
}

TEST(FrameInfoReduceObject, TableEditing)
{
  CFrameFieldTable table;
  // Declaring creates the entry with an empty value, and setting the value later, under another
  // case, must not disturb the unit and type.
  table.DeclareField("Clock", "Hz", "int");
  EXPECT_EQ(table.GetValue("Clock"), "");
  table.SetValue("clock", "50");
  EXPECT_EQ(table.GetValue("Clock"), "50");
  EXPECT_EQ(table.GetUnit("Clock"), "Hz");
  EXPECT_EQ(table.GetType("Clock"), "int");
  table.SetFormat("Clock", "%d");
  table.SetField("Clock", "60", "kHz", "float");
  EXPECT_EQ(table.GetFormat("Clock"), "%d"); // SetField keeps the format
  // A setter called for a name that is not there adds the entry, whichever property it sets.
  table.SetUnit("New", "m");
  EXPECT_EQ(table.GetCount(), 2u);
  EXPECT_EQ(table.GetValue("Missing"), "");
  // The GetValue call just above did not add an entry; reading never creates one.
  EXPECT_EQ(table.Find("Missing"), CFrameFieldTable::NotFound);
}

TEST(FrameInfoReduceObject, RemoveMovesLaterEntriesUp)
{
  const auto info = NewInfo();
  info->extraFields.SetField("A", "1", "", "int");
  info->extraFields.SetField("B", "2", "", "int");
  info->extraFields.SetField("C", "3", "", "int");
  info->extraFields.Remove("b");
  // A, B and C stood at indexes 4, 5 and 6. Indexes kept from before a removal may therefore point
  // to another field afterwards, so they have to be looked up again.
  EXPECT_EQ(info->FindFieldIndex("C"), 5);
  // Removing a name that is already gone does nothing, and the count stays at 4 + 2.
  info->extraFields.Remove("B");
  EXPECT_EQ(info->GetFieldCount(), 6u);
}

TEST(FrameInfoReduceObject, FieldReferences)
{
  CFrameFieldTable table;
  CFrameFieldRef count(table, "Count");
  // 2^40 does not fit into 32 bits, which shows that the 64-bit overload is used here and gives a
  // value for the range check further down.
  count = int64_t{1} << 40;
  EXPECT_EQ(count.GetValue(), "1099511627776");
  CFrameFieldRef temp(table, "Temp");
  temp = 0.1;
  // The number is stored as short text, 0.1 and not 0.1000000000000000055, and that text must
  // still convert back to exactly the same double.
  EXPECT_EQ(temp.GetValue(), "0.1");
  temp.SetUnit("C");
  temp.SetType("float");
  CFrameFieldRef label(table, "Label");
  label = "text";
  EXPECT_EQ(label.GetValue(), "text");

  // Indexes given to a reference count the table's own entries from 0, without the four built-in
  // fields of the object. Entry 1 is Temp, and 3 is the first index past Count, Temp and Label.
  CFrameFieldRef byIndex(table, 1);
  EXPECT_EQ(byIndex.GetName(), "Temp");
  EXPECT_EQ(byIndex.GetUnit(), "C");
  CFrameFieldRef outside(table, 3);
  EXPECT_EQ(outside.GetName(), "");
  EXPECT_FALSE(outside.Exists());
  EXPECT_FALSE(CFrameFieldRef(table, -1).Exists());

  int64_t wide = 0;
  EXPECT_TRUE(count.GetValueAsInt64(wide));
  EXPECT_EQ(wide, int64_t{1} << 40);
  int32_t narrow = 7;
  EXPECT_FALSE(count.GetValueAsInt32(narrow)); // out of range
  // A failed conversion leaves the output as it was, so a caller can put a default there
  // beforehand.
  EXPECT_EQ(narrow, 7);
  double value = 0;
  EXPECT_TRUE(temp.GetValueAsDouble(value));
  EXPECT_EQ(value, 0.1);
  EXPECT_FALSE(label.GetValueAsDouble(value));
  EXPECT_FALSE(CFrameFieldRef(table, "Missing").GetValueAsInt32(narrow));

  CFrameFieldRef padded(table, "Padded");
  // Leading blanks, a plus sign and text after the digits are all accepted, so a value that
  // carries its unit still converts.
  padded = "  +42 volts";
  EXPECT_TRUE(padded.GetValueAsInt32(narrow));
  EXPECT_EQ(narrow, 42);
}

// The result does not say whether a number could be read: "twelve" returns true and leaves the
// frame at 12. Code that needs to know must read the value back.
TEST(FrameInfoReduceObject, SetFieldValue)
{
  const auto info = NewInfo();
  EXPECT_TRUE(info->SetFieldValue("Time", "045:13:04:09.123456"));
  EXPECT_EQ(info->GetFieldValue(0), "045:13:04:09.123456");
  EXPECT_TRUE(info->SetFieldValue("framenumber", "18446744073709551615"));
  EXPECT_EQ(info->frame, NoFrame);
  EXPECT_TRUE(info->SetFieldValue("FrameNumber", "12"));
  EXPECT_EQ(info->frame, 12u);
  EXPECT_TRUE(info->SetFieldValue("FrameNumber", "twelve"));
  EXPECT_EQ(info->frame, 12u);
  // Preset texts from the unsigned and the signed view of one byte are both taken, so 255 and -1
  // both give -1. 256 fits neither view, and the old preset stays.
  EXPECT_TRUE(info->SetFieldValue("Preset", "255"));
  EXPECT_EQ(info->preset, -1);
  EXPECT_TRUE(info->SetFieldValue("Preset", "7"));
  EXPECT_EQ(info->preset, 7);
  EXPECT_TRUE(info->SetFieldValue("Preset", "256"));
  EXPECT_EQ(info->preset, 7);
  EXPECT_TRUE(info->SetFieldValue("Preset", "-1"));
  EXPECT_EQ(info->preset, -1);

  struct SCase
  {
    const char* text;
    bool known;
    int32_t source;
  };
  const SCase cases[] = {{"camera", true, 2}, {"IRIG", true, 3}, {"pc", true, 1},
                         {"Tl", true, 4},     {"GPS", false, 0}, {"", false, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The source is set again before each case because an unknown text does more than fail: it
    // also changes the source to 0, where an unreadable number leaves its member alone.
    info->timeSource = TimeSourceCamera;
    EXPECT_EQ(info->SetFieldValue("TimeSource", c.text), c.known);
    EXPECT_EQ(info->timeSource, c.source);
  }

  // A name that is not built in goes to the extra table, which creates the entry if needed.
  EXPECT_TRUE(info->SetFieldValue("Gain", "3"));
  EXPECT_EQ(info->extraFields.GetValue("Gain"), "3");
}

TEST(FrameInfoReduceObject, ResetTakesTheCurrentTimeAndKeepsFrameAndPreset)
{
  const auto info = NewInfo();
  info->valid = false;
  info->frame = 5;
  info->preset = 2;
  info->timeSource = TimeSourcePC;
  info->extraFields.SetField("A", "1", "", "int");
  info->Reset();
  // Reset leaves this object valid, even though valid was false before, whereas a factory
  // calibration record refused by Read ends up not valid.
  EXPECT_TRUE(info->valid);
  EXPECT_EQ(info->frame, 5u);
  EXPECT_EQ(info->preset, 2);
  EXPECT_EQ(info->timeSource, TimeSourceUnknown);
  EXPECT_EQ(info->GetFieldCount(), 4u);
  // The time is taken from the clock during Reset, so only its validity and zone can be checked,
  // not its value.
  EXPECT_TRUE(info->time.IsValid());
  EXPECT_EQ(info->time.GetTimeZone(), CDateTime::Utc);
}

TEST(FrameInfoReduceObject, CloneGivesAnEqualFieldView)
{
  const auto info = NewInfo();
  info->frame = 7;
  info->preset = 2;
  info->timeSource = TimeSourceCamera;
  info->time = CDateTime(SOrdinalDate{2023, 100}, STimeOfDay{1, 2, 3, 4, 5}, CDateTime::Utc);
  info->extraFields.SetField("A", "1", "", "int");
  info->extraFields.SetField("B", "x", "m", "ascii");
  info->extraFields.SetFormat("B", "%s");
  info->extraFields.SetField("C", "2.5", "", "float");
  const auto clone = std::dynamic_pointer_cast<CFrameInfoReduceObject>(info->Clone());
  ASSERT_TRUE(clone);
  ASSERT_EQ(clone->GetFieldCount(), info->GetFieldCount());
  for (int32_t i = 0; i < static_cast<int32_t>(info->GetFieldCount()); ++i) {
    const SFrameFieldInfo a = info->GetField(i);
    const SFrameFieldInfo b = clone->GetField(i);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.type, b.type);
  }
  // The loop does not look at formats, such as the one set for B, so the tables are also compared
  // directly.
  EXPECT_EQ(clone->extraFields, info->extraFields);
  EXPECT_FALSE(clone->saveEnabled);
}

TEST(FrameInfoReduceObject, HasNoStoredForm)
{
  const auto info = NewInfo();
  CMemFile file;
  EXPECT_FALSE(info->Write(file, 0));
  EXPECT_FALSE(info->Read(file, 0x10000, 0));
  // The outputs start with values other than zero, so that a failing call which cleared them would
  // be noticed.
  uint32_t crc = 0x1234;
  uint64_t size = 99;
  EXPECT_FALSE(info->CalcCrc32(crc, size, 0));
  EXPECT_EQ(crc, 0x1234u);
  EXPECT_EQ(size, 99u);
}

// ---- Flat interface ----

std::string Take(char* text)
{
  EXPECT_NE(text, nullptr);
  std::string copy = text != nullptr ? text : "";
  FreeExportedString(text);
  return copy;
}

TEST(FrameInfoFlat, ReadsTheObjectThroughItsHandle)
{
  SReduceObjectHandle* handle = FrameInfoCreate();
  ASSERT_NE(handle, nullptr);
  // The pointer is borrowed from the handle and must not be used after FrameInfoDestroy.
  auto* info = dynamic_cast<CFrameInfoReduceObject*>(handle->object.get());
  ASSERT_NE(info, nullptr);
  info->frame = 41;
  info->preset = -1;
  info->timeSource = TimeSourceTL;
  info->time = CDateTime(SDate{2024, 2, 14}, STimeOfDay{13, 4, 9, 123, 456}, CDateTime::Utc);
  info->extraFields.SetField("Temp", "21.5", "C", "float");

  EXPECT_EQ(FrameInfoGetFieldCount(handle), 5);
  EXPECT_EQ(FrameInfoGetFieldIndex(handle, "temp"), 4);
  EXPECT_EQ(Take(FrameInfoGetFieldName(handle, 4)), "Temp");
  EXPECT_EQ(Take(FrameInfoGetFieldValue(handle, 4)), "21.5");
  EXPECT_EQ(Take(FrameInfoGetFieldUnit(handle, 4)), "C");
  EXPECT_EQ(Take(FrameInfoGetFieldType(handle, 4)), "float");
  // An index outside the fields gives an empty text on a good handle. A null pointer is kept for a
  // handle or name that cannot be used, so callers can tell the two apart.
  EXPECT_EQ(Take(FrameInfoGetFieldName(handle, 9)), "");
  EXPECT_EQ(Take(FrameInfoGetFieldValueByName(handle, "TEMP")), "21.5");
  EXPECT_EQ(Take(FrameInfoGetFieldUnitByName(handle, "Temp")), "C");
  EXPECT_EQ(Take(FrameInfoGetFieldTypeByName(handle, "TimeSource")), "ascii");
  EXPECT_EQ(FrameInfoGetFrameNumber(handle), 41);
  // The preset goes out as an unsigned byte, so -1 arrives as 255.
  EXPECT_EQ(FrameInfoGetPreset(handle), 255);
  EXPECT_EQ(FrameInfoGetTimeSource(handle), 4);
  const SDateTimeParts parts = FrameInfoGetTime(handle);
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 2);
  EXPECT_EQ(parts.day, 14);
  // 14 February is day 31 + 14 = 45 of the year.
  EXPECT_EQ(parts.dayOfYear, 45);
  EXPECT_EQ(parts.hour, 13);
  EXPECT_EQ(parts.microsecond, 456);
  FrameInfoDestroy(handle);
}

// Three kinds of unusable handle must behave alike: a null pointer, one that holds an object of
// another type, and one that holds no object. Some failure values also occur on good handles: 255
// is what a preset of -1 gives, and 0 is the unknown time source.
TEST(FrameInfoFlat, NullAndForeignHandlesGiveTheFailureValues)
{
  SReduceObjectHandle foreign{CReduceObjectFactory::GetInstance().CreateByName("FOV")};
  SReduceObjectHandle empty{};
  for (const SReduceObjectHandle* handle :
       {static_cast<const SReduceObjectHandle*>(nullptr), static_cast<const SReduceObjectHandle*>(&foreign),
        static_cast<const SReduceObjectHandle*>(&empty)}) {
    EXPECT_EQ(FrameInfoGetFieldCount(handle), 0);
    EXPECT_EQ(FrameInfoGetFieldIndex(handle, "Time"), -1);
    EXPECT_EQ(FrameInfoGetFieldName(handle, 0), nullptr);
    EXPECT_EQ(FrameInfoGetFieldValue(handle, 0), nullptr);
    EXPECT_EQ(FrameInfoGetFieldUnit(handle, 0), nullptr);
    EXPECT_EQ(FrameInfoGetFieldType(handle, 0), nullptr);
    EXPECT_EQ(FrameInfoGetFieldValueByName(handle, "Time"), nullptr);
    EXPECT_EQ(FrameInfoGetFieldUnitByName(handle, "Time"), nullptr);
    EXPECT_EQ(FrameInfoGetFieldTypeByName(handle, "Time"), nullptr);
    EXPECT_EQ(FrameInfoGetFrameNumber(handle), -1);
    EXPECT_EQ(FrameInfoGetPreset(handle), 255);
    EXPECT_EQ(FrameInfoGetTimeSource(handle), 0);
    EXPECT_EQ(FrameInfoGetTime(handle).year, 0);
  }
  SReduceObjectHandle* handle = FrameInfoCreate();
  EXPECT_EQ(FrameInfoGetFieldIndex(handle, nullptr), -1);
  EXPECT_EQ(FrameInfoGetFieldValueByName(handle, nullptr), nullptr);
  FrameInfoDestroy(handle);
  FrameInfoDestroy(nullptr);
}

// Stands in for a caller's own allocator. The brackets show which path made a copy, and the extra
// byte is for the terminator: "[abc]" needs 6 bytes.
char* ExportWithMarker(const char* text)
{
  const std::string marked = std::string("[") + text + "]";
  char* copy = static_cast<char*>(std::malloc(marked.size() + 1));
  std::memcpy(copy, marked.c_str(), marked.size() + 1);
  return copy;
}

TEST(ExportString, CallbackMakesTheCopiesWhileInstalled)
{
  char* plain = ExportString("abc");
  EXPECT_STREQ(plain, "abc");
  FreeExportedString(plain);
  // A null text is exported as an empty string that is still a real copy and has to be released
  // like any other.
  char* empty = ExportString(nullptr);
  EXPECT_STREQ(empty, "");
  FreeExportedString(empty);

  SetStringExportCallback(&ExportWithMarker);
  char* marked = ExportString("abc");
  EXPECT_STREQ(marked, "[abc]");
  // The order matters: this call comes while the callback is installed, and the memory is released
  // once, by std::free below.
  FreeExportedString(marked); // the caller's run time owns it: nothing happens
  // The callback outlives the test unless it is cleared, and later exports would then come back
  // with brackets.
  SetStringExportCallback(nullptr);
  std::free(marked);
}

} // namespace
