/*
 * Pins down how tag entries and their database behave: the names and codes of entry fields, the
 * numbered-name patterns, and lookup, ordering, comparison and removal in the list. Small helpers
 * build entries and a sorted list, and table-driven cases state the expected result for each
 * input. The order of calls matters: adding appends and lookup bisects, so a list has to be sorted
 * after the last addition before names are looked up in it. Comment checks and number-aware
 * comparison are likewise tried on sorted lists.
 */
#include "core/markup/TagDatabase.h"

#include "core/base/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using qor::CTagDatabase;
using qor::STagEntry;

STagEntry Entry(std::string name, int32_t category = qor::TagCategoryMisc)
{
  STagEntry entry;
  entry.Name = std::move(name);
  entry.Category = category;
  return entry;
}

std::vector<std::string> Names(const CTagDatabase& database)
{
  std::vector<std::string> names;
  for (const STagEntry& entry : database.GetEntries())
    names.push_back(entry.Name);
  return names;
}

// Sorts once at the end, because AddEntry appends and FindEntry needs the order. A name that
// repeats another ignoring case is refused, which fails the expectation here but lets the test run
// on.
CTagDatabase SortedDatabase(std::initializer_list<std::string> names)
{
  CTagDatabase database;
  for (const std::string& name : names)
    EXPECT_TRUE(database.AddEntry(Entry(name)));
  database.Sort();
  return database;
}

// ---- Code names ----

TEST(TagCodeNames, NamesOfCodesInAndOutOfRange)
{
  struct Case
  {
    std::string (*function)(int32_t);
    int32_t code;
    const char* expected;
  };
  const Case cases[] = {
      {qor::GetTagDataTypeName, 0, "Text"},
      {qor::GetTagDataTypeName, 4, "Flt64"},
      {qor::GetTagDataTypeName, 5, "Text"},
      {qor::GetTagDataTypeName, -1, "Text"},
      {qor::GetTagTextValuesModeName, 1, "Use As Bounds"},
      {qor::GetTagTextValuesModeName, 3, "Disabled"},
      {qor::GetTagCategoryName, 10, "Impact/Launch Info"},
      {qor::GetTagCategoryName, 17, "Comment Tags"},
      {qor::GetTagCategoryName, 18, "Misc Tags"},
      {qor::GetTagWriteModeName, 3, "Read Only"},
      {qor::GetTagWriteModeName, 4, "Prompt For Update"},
      {qor::GetTagUnitsName, 13, "Milimeters"},
      {qor::GetTagUnitsName, 16, "Gram/Cubic Meter"},
      {qor::GetTagUnitsName, 19, "Kilometers"},
      {qor::GetTagUnitsName, 20, "None"},
      {qor::GetTagLocationName, 0, "Header"},
      {qor::GetTagLocationName, 2, "Default"},
      // An unknown location is "Include", not the name of code 0.
      {qor::GetTagLocationName, 7, "Include"},
      {qor::GetTagLocationName, INT32_MIN, "Include"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.function(c.code), c.expected) << "code " << c.code;
}

TEST(TagCodeNames, EveryNameReadsBackToItsCode)
{
  // Pairs both directions of a table with its number of codes, which run from 0 to count - 1.
  struct Table
  {
    std::string (*name)(int32_t);
    bool (*code)(std::string_view, int32_t&);
    int32_t count;
  };
  const Table tables[] = {
      {qor::GetTagDataTypeName, qor::GetTagDataTypeCode, 5},
      {qor::GetTagTextValuesModeName, qor::GetTagTextValuesModeCode, 3},
      {qor::GetTagCategoryName, qor::GetTagCategoryCode, 18},
      {qor::GetTagWriteModeName, qor::GetTagWriteModeCode, 4},
      {qor::GetTagUnitsName, qor::GetTagUnitsCode, 20},
      {qor::GetTagLocationName, qor::GetTagLocationCode, 3},
  };
  for (const Table& table : tables) {
    for (int32_t code = 0; code < table.count; ++code) {
      int32_t read = -1;
      EXPECT_TRUE(table.code(table.name(code), read));
      EXPECT_EQ(read, code) << table.name(code);
    }
    int32_t read = -1;
    // An unknown name reports false and still writes 0 over the -1, so a caller that ignores the
    // result ends up with code 0.
    EXPECT_FALSE(table.code("no such name", read));
    EXPECT_EQ(read, 0);
  }
}

// The one-argument form returns 0 both for an unknown name and for the name of code 0; the
// two-argument form tells them apart by its result. Case is ignored but the rest must agree
// exactly: a trailing space or the spelling with two l's finds nothing.
TEST(TagCodeNames, CodesByNameFoldAsciiOnly)
{
  EXPECT_EQ(qor::GetTagUnitsCode("kelvin"), 15);
  EXPECT_EQ(qor::GetTagUnitsCode("MILIMETERS"), 13);
  EXPECT_EQ(qor::GetTagUnitsCode("Millimeters"), 0);
  EXPECT_EQ(qor::GetTagUnitsCode("Kelvin "), 0);
  EXPECT_EQ(qor::GetTagCategoryCode("comment tags"), 17);
  EXPECT_EQ(qor::GetTagLocationCode("include"), 1);
  EXPECT_EQ(qor::GetTagDataTypeCode(""), 0);

  int32_t code = 5;
  EXPECT_FALSE(qor::GetTagUnitsCode("Millimeters", code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(qor::GetTagWriteModeCode("change ALL", code));
  EXPECT_EQ(code, 2);
}

// ---- Numbered names ----

TEST(MatchTagName, NumberedNameRules)
{
  struct Case
  {
    const char* name;
    const char* pattern;
    bool expected;
  };
  // Literal text is compared without case, and a field needs at least one digit. In "a%%b%2%c%3%"
  // against "A1B22C333", the open field takes 1 and the counted ones take exactly 22 and 333. With
  // %2% as the last field one 3 is left over, and since the whole name has to be used up the match
  // fails.
  const Case cases[] = {
      {"Roi12Name", "Roi%%Name", true},
      {"ROI7name", "Roi%%Name", true},
      {"roi12Name", "Roi%%Name", true},
      {"RoiName", "Roi%%Name", false},
      {"Roi7xName", "Roi%%Name", false},
      {"Roi12Name", "Roi%1%Name", false},
      {"Roi1Name", "Roi%1%Name", true},
      {"Roi1", "Roi%%", true},
      {"Roi", "Roi%%", false},
      {"Roi1x", "Roi%%", false},
      {"Roi1", "Roi%1", false}, // no closing '%'
      {"Roi", "Roi%1", false},
      {"cal07", "Cal%2%", true},
      {"cal7", "Cal%2%", false},
      {"cal123", "Cal%2%", false},
      {"Cal", "Cal%0%", false}, // a count of 0 never matches
      {"Cal1", "Cal%0%", false},
      {"Cal12", "Cal%n%", true},           // a field not starting with a digit takes any run
      {"Cal12", "Cal%2x%", true},          // the count stops at the first non-digit
      {"Cal0000000012", "Cal%010%", true}, // counts are decimal here
      {"Cal12", "Cal%99999999999999999999999%", false},
      {"A1B22C333", "a%%b%2%c%3%", true},
      {"A1B22C333", "a%%b%2%c%2%", false},
      {"Gain", "Gain", true},
      {"GAIN", "gain", true},
      {"Gain2", "Gain", false},
      {"Gai", "Gain", false},
      {"", "", true},
      {"", "%%", false},
      {"12", "%%", true},
      {"Roi%%", "Roi%%", false}, // a name spelling the pattern out is no number
  };
  for (const Case& c : cases)
    EXPECT_EQ(qor::MatchTagName(c.name, c.pattern), c.expected) << c.name << " / " << c.pattern;
}

// ---- Database ----

TEST(TagDatabase, EmptyDatabase)
{
  const CTagDatabase database;
  int32_t index = 42;
  EXPECT_FALSE(database.FindEntry("Gain", index));
  EXPECT_FALSE(database.FindEntry("", index));
  EXPECT_EQ(index, 42);
  EXPECT_FALSE(database.IsCommentTag("Comment"));
  EXPECT_EQ(database.CompareTags("a", "c"), qor::CompareNoCase("a", "c"));
  EXPECT_EQ(database.CompareTags("Roi2", "roi10"), qor::CompareNoCase("Roi2", "roi10"));
  EXPECT_EQ(database.GetEntry(0), STagEntry());
}

// The compile-time check asks for the entry through a non-const database, where a non-const
// overload would be chosen if there were one.
TEST(TagDatabase, SharedEmptyEntryIsReadOnlyAndShared)
{
  // Handing out the shared entry must never allow it to be changed.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<CTagDatabase&>().GetEntry(0))>>);

  CTagDatabase first;
  CTagDatabase second = SortedDatabase({"A"});
  // Comparing addresses, not contents, shows that out-of-range indexes of two separate databases
  // lead to one object; index 1 is out of range in a list of one.
  EXPECT_EQ(&first.GetEntry(0), &second.GetEntry(1));
  EXPECT_EQ(&first.GetEntry(-1), &second.GetEntry(INT32_MAX));
  EXPECT_EQ(second.GetEntry(0).Name, "A");
}

TEST(TagDatabase, GetInstanceIsOneEmptyDatabase)
{
  CTagDatabase* instance = CTagDatabase::GetInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance, CTagDatabase::GetInstance());
  EXPECT_EQ(instance->GetCount(), 0);
}

TEST(TagDatabase, AddEntryRefusesNamesEqualIgnoringCase)
{
  CTagDatabase database = SortedDatabase({"Gain"});
  int32_t index = -1;
  EXPECT_TRUE(database.FindEntry("GAIN", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(database.AddEntry(Entry("gain")));
  EXPECT_EQ(Names(database), std::vector<std::string>{"Gain"});
}

TEST(TagDatabase, AddEntryAppendsWithoutSorting)
{
  CTagDatabase database = SortedDatabase({"B", "C"});
  EXPECT_TRUE(database.AddEntry(Entry("A")));
  EXPECT_EQ(Names(database), (std::vector<std::string>{"B", "C", "A"}));
  int32_t index = -1;
  // The list is now B, C, A. A is present at index 2, but it sorts before B and C, so the
  // bisection turns towards the front and misses it until Sort has run.
  EXPECT_FALSE(database.FindEntry("A", index));
  database.Sort();
  EXPECT_EQ(Names(database), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(database.FindEntry("a", index));
  EXPECT_EQ(index, 0);
}

TEST(TagDatabase, SortIsNoCaseWithPercentBeforeDigitsAndLetters)
{
  CTagDatabase database = SortedDatabase({"roiB", "Roi1", "ROIa", "Roi%%", "Roi_", "Ro"});
  // Characters decide in their lower-case form: '%' (0x25), '1' (0x31), '_' (0x5F), 'a' (0x61).
  // Folding to upper case would put 'A' (0x41) ahead of '_' and move "Roi_" behind "ROIa" and
  // "roiB". The shorter "Ro" comes before the names it begins.
  EXPECT_EQ(Names(database), (std::vector<std::string>{"Ro", "Roi%%", "Roi1", "Roi_", "ROIa", "roiB"}));
}

TEST(TagDatabase, FindEntryThroughPatterns)
{
  // Every exact name is found; numbered names reach their pattern when the
  // bisection probes it.
  CTagDatabase database = SortedDatabase({"Alpha", "Cal%2%", "Gain", "Roi%%Name", "Zeta"});
  struct Case
  {
    const char* name;
    const char* found; // nullptr: not found
  };
  // Gain is in the middle of the five, so "Roi3Name" goes to the right half and meets its pattern
  // there, while "Cal123" reaches Cal%2% and fails on its third digit. "roi%%name" is found
  // through equal text, since as a pattern match it would be refused.
  const Case cases[] = {
      {"alpha", "Alpha"},         {"ZETA", "Zeta"},     {"gain", "Gain"},    {"Roi3Name", "Roi%%Name"},
      {"roi%%name", "Roi%%Name"}, {"Cal%2%", "Cal%2%"}, {"Cal12", "Cal%2%"}, {"Cal123", nullptr},
      {"Gains", nullptr},         {"", nullptr},
  };
  for (const Case& c : cases) {
    int32_t index = -1;
    const bool found = database.FindEntry(c.name, index);
    EXPECT_EQ(found, c.found != nullptr) << c.name;
    if (found && c.found) {
      EXPECT_EQ(database.GetEntry(index).Name, c.found) << c.name;
    }
  }
}

// Two things have to hold: the name leads to an entry, and that entry has the comment category.
// "Note" lacks the second, and "Comment" without a number does not match Comment%%.
TEST(TagDatabase, IsCommentTag)
{
  CTagDatabase database;
  database.AddEntry(Entry("Comment%%", qor::TagCategoryComment));
  database.AddEntry(Entry("Note", qor::TagCategoryFileInfo));
  database.Sort();
  EXPECT_TRUE(database.IsCommentTag("comment4"));
  EXPECT_FALSE(database.IsCommentTag("Note"));
  EXPECT_FALSE(database.IsCommentTag("Comment"));
}

TEST(TagDatabase, GetNameNumbers)
{
  CTagDatabase database =
      SortedDatabase({"Roi%%Point%%", "Cal%5%", "Oct%010%", "Hex%0x3%", "Open%%Tail%2", "Lit%%", "Word%n%"});
  // Finds the entry by the exact text of its pattern, because sorting has moved the entries away
  // from the order in which they were listed. GetNameNumbers takes that index and does not ask
  // whether the name matches the pattern.
  auto numbersOf = [&](const char* pattern, std::string_view name, bool expectedResult = true) {
    int32_t index = -1;
    for (int32_t i = 0; i < database.GetCount(); ++i) {
      if (database.GetEntry(i).Name == pattern)
        index = i;
    }
    // The leading -7 stands for numbers the caller already had. If the call cleared the vector
    // first, the erase below would take away a real number and the comparison would fail.
    std::vector<int32_t> numbers = {-7};
    EXPECT_EQ(database.GetNameNumbers(name, index, numbers), expectedResult) << name;
    numbers.erase(numbers.begin()); // numbers are appended after what was there
    return numbers;
  };
  using Numbers = std::vector<int32_t>;
  // Base 0: a leading zero makes the digits octal.
  EXPECT_EQ(numbersOf("Roi%%Point%%", "Roi012Point3"), (Numbers{10, 3}));
  // "010" is octal 8. In "09" the leading zero selects octal and reading stops at the 9, which
  // leaves 0.
  EXPECT_EQ(numbersOf("Roi%%Point%%", "Roi010Point09"), (Numbers{8, 0}));
  EXPECT_EQ(numbersOf("Roi%%Point%%", "Roi99999999999Point1"), (Numbers{INT32_MAX, 1}));
  // The literal text is skipped, not compared.
  EXPECT_EQ(numbersOf("Roi%%Point%%", "xyz7abcde8"), (Numbers{7, 8}));
  EXPECT_EQ(numbersOf("Roi%%Point%%", "Roi"), (Numbers{0, 0}));
  // A counted field takes that many characters, but never past the end.
  EXPECT_EQ(numbersOf("Cal%5%", "Cal1234567"), (Numbers{12345}));
  EXPECT_EQ(numbersOf("Cal%5%", "Cal12"), (Numbers{12}));
  // The count itself is read in base 0 here: "010" is 8.
  EXPECT_EQ(numbersOf("Oct%010%", "Oct1234567890"), (Numbers{12345678}));
  // The count 0x3 is hexadecimal, so three characters are taken: 123 out of 12345. MatchTagName
  // reads counts as decimal, so the same pattern text can mean different lengths to the two
  // functions.
  EXPECT_EQ(numbersOf("Hex%0x3%", "Hex12345"), (Numbers{123}));
  EXPECT_EQ(numbersOf("Word%n%", "Word42"), (Numbers{42}));
  EXPECT_EQ(numbersOf("Lit%%", "Lit"), (Numbers{0}));
  // A field without its closing '%' ends with false; earlier numbers stay.
  EXPECT_EQ(numbersOf("Open%%Tail%2", "Open5Tail12", false), (Numbers{5}));

  std::vector<int32_t> numbers;
  EXPECT_FALSE(database.GetNameNumbers("Roi1Point2", -1, numbers));
  EXPECT_FALSE(database.GetNameNumbers("Roi1Point2", database.GetCount(), numbers));
  EXPECT_TRUE(numbers.empty());
}

TEST(TagDatabase, CompareTagsOrdersNumberedNamesFromTheLastNumber)
{
  CTagDatabase database = SortedDatabase({"Roi%%Point%%", "Gain"});
  EXPECT_LT(database.CompareTags("Roi2Point1", "Roi1Point2"), 0);
  // The last numbers are equal, so the first ones decide, and the result is their difference: 3 -
  // 1 = 2.
  EXPECT_EQ(database.CompareTags("Roi3Point5", "Roi1Point5"), 2);
  EXPECT_EQ(database.CompareTags("Roi10Point5", "Roi9Point5"), 1); // by value, not text
  EXPECT_EQ(database.CompareTags("Roi1Point12", "roi1point12"), 0);
  // Different definitions, or names without one, compare as texts.
  EXPECT_EQ(database.CompareTags("Gain", "Roi1Point1"), qor::CompareNoCase("Gain", "Roi1Point1"));
  EXPECT_EQ(database.CompareTags("Zulu", "Alpha"), qor::CompareNoCase("Zulu", "Alpha"));
  EXPECT_EQ(database.CompareTags("GAIN", "gain"), 0);
}

TEST(TagDatabase, RemoveEntryAndCopies)
{
  CTagDatabase database = SortedDatabase({"A", "B", "C"});
  database.RemoveEntry(3);
  database.RemoveEntry(-1);
  EXPECT_EQ(database.GetCount(), 3);

  // Copied before the removal, so the copy must still hold all three entries, which shows that the
  // lists share no storage.
  CTagDatabase copy = database;
  database.RemoveEntry(1);
  EXPECT_EQ(Names(database), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(TagEntry, DefaultsAndAccessors)
{
  STagEntry entry;
  EXPECT_EQ(entry.GetDataType(), qor::TagDataText);
  EXPECT_EQ(entry.GetLocation(), qor::TagLocationHeader);
  bool use = true;
  double low = 1;
  double high = 1;
  entry.GetNumericBounds(use, low, high);
  EXPECT_FALSE(use);
  EXPECT_EQ(low, 0.0);
  EXPECT_EQ(high, 0.0);

  // Codes are stored unchecked.
  entry.SetUnits(99);
  entry.SetCategory(-3);
  EXPECT_EQ(entry.GetUnits(), 99);
  EXPECT_EQ(entry.GetCategory(), -3);
  entry.SetNumericBounds(true, -1.5, 2.5);
  entry.GetNumericBounds(use, low, high);
  EXPECT_TRUE(use);
  EXPECT_EQ(low, -1.5);
  EXPECT_EQ(high, 2.5);
}

TEST(TagEntry, TextValuesOutOfRangeIndexes)
{
  STagEntry entry;
  entry.AddTextValue("a");
  entry.AddTextValue("b");
  entry.AddTextValue("c");
  EXPECT_EQ(entry.GetTextValue(3), "");
  EXPECT_EQ(entry.GetTextValue(-1), "");
  // Out-of-range removals are ignored, as in the database list. After the removal of index 1, "c"
  // moves down into its place.
  entry.RemoveTextValue(3);
  entry.RemoveTextValue(-1);
  EXPECT_EQ(entry.GetTextValueCount(), 3);
  entry.RemoveTextValue(1);
  EXPECT_EQ(entry.TextValues, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(entry.GetTextValue(1), "c");
  entry.ClearTextValues();
  EXPECT_EQ(entry.GetTextValueCount(), 0);
}

} // namespace
