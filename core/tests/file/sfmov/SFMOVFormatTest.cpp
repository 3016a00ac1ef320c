// The SFMOV format helpers: type and unit codes, file names, side-file names
// from headers, the merged keyword list and its per-preset resolution,
// numbers in keyword values, times of per-frame tables and POD fields.

#include "core/file/sfmov/SFMOVFormat.h"

#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Pins down that "Int8" means unsigned bytes and only the "SInt8" spellings are signed, and that a
// trailing blank makes a name unknown.
TEST(SfmovFormat, TypeNames)
{
  const std::pair<const char*, EElementType> cases[] = {
      {"SInt8", EElementType::Int8},   {"SINT8", EElementType::Int8},    {"Int8", EElementType::UInt8},
      {"int8", EElementType::UInt8},   {"Int16", EElementType::Int16},   {"UInt16", EElementType::UInt16},
      {"Int32", EElementType::Int32},  {"UInt32", EElementType::UInt32}, {"Int64", EElementType::Int64},
      {"Flt32", EElementType::Flt32},  {"Flt64", EElementType::Flt64},   {"RGB24", EElementType::RGB24},
      {"RGB48", EElementType::RGB48},  {"UInt64", EElementType::none},   {"", EElementType::none},
      {"UInt16 ", EElementType::none},
  };
  for (const auto& [name, type] : cases)
    EXPECT_EQ(GetSFMOVElementType(name), type) << name;
  // The writer names every type the reader knows, and none for the others.
  for (int code = 1; code <= 11; ++code) {
    // The loop relies on the element types having the consecutive codes 1 to 11. A type added
    // beyond them isn't covered until the bound is raised.
    const auto type = static_cast<EElementType>(code);
    const char* name = GetSFMOVTypeName(type);
    if (type == EElementType::UInt64) {
      EXPECT_EQ(name, nullptr);
      continue;
    }
    // Stops the test here, because a null name must not reach the lookup in the next line.
    ASSERT_NE(name, nullptr) << code;
    // The round trip also forces the writer to use a signed spelling for Int8, since plain "Int8"
    // would read back as UInt8.
    EXPECT_EQ(GetSFMOVElementType(name), type) << code;
  }
  EXPECT_EQ(GetSFMOVTypeName(EElementType::RGBA32), nullptr);
}

TEST(SfmovFormat, StandardUnits)
{
  struct SCase
  {
    int32_t code;
    bool known;
    EUnit unit;
    ETempType scale;
  };
  const SCase cases[] = {
      {5, true, UnitTemperatureUser, ETempType::Fahrenheit},
      {6, true, UnitTemperatureUser, ETempType::Celsius},
      {7, true, UnitTemperatureUser, ETempType::Rankine},
      {8, true, UnitTemperatureUser, ETempType::Kelvin},
      {17, true, UnitRadianceUser, ETempType::Celsius},
      {100, true, UnitObjectSignal, ETempType::Celsius},
      {1, false, UnitCounts, ETempType::Celsius},
      {9, false, UnitCounts, ETempType::Celsius},
  };
  for (const SCase& c : cases) {
    // Both start with values that no case expects, which proves that the call sets them even when
    // it returns false: codes 1 and 9 are unknown and still give counts and Celsius.
    EUnit unit = UnitNone;
    ETempType scale = ETempType::Error;
    EXPECT_EQ(GetSFMOVStandardUnit(c.code, unit, scale), c.known) << c.code;
    EXPECT_EQ(unit, c.unit) << c.code;
    EXPECT_EQ(scale, c.scale) << c.code;
  }
  // Writing: each unit and scale gives the code that reads back to it.
  const std::pair<EUnit, ETempType> written[] = {
      {UnitTemperatureFactory, ETempType::Fahrenheit}, {UnitTemperatureUser, ETempType::Kelvin},
      {UnitTemperatureUser, ETempType::Rankine},       {UnitTemperatureUser, ETempType::Celsius},
      {UnitRadianceFactory, ETempType::Celsius},       {UnitObjectSignal, ETempType::Celsius}};
  // Only the scale is compared after reading back. The factory units share their codes with the
  // user units, so UnitTemperatureFactory returns as UnitTemperatureUser and the unit itself can't
  // match in each case.
  for (const auto& [unit, scale] : written) {
    const SSFMOVUnitKeywords* keywords = GetSFMOVUnitKeywords(unit, scale);
    ASSERT_NE(keywords, nullptr);
    EXPECT_STREQ(keywords->euRaw, "EU");
    EUnit read = UnitNone;
    ETempType readScale = ETempType::Error;
    ASSERT_TRUE(GetSFMOVStandardUnit(std::stoi(keywords->stdUnt), read, readScale));
    EXPECT_EQ(readScale, scale);
  }
  EXPECT_STREQ(GetSFMOVUnitKeywords(UnitTemperatureUser, ETempType::Kelvin)->daUnit, "K");
  // Counts are written as code 1, which the reader reports as not known but maps to counts, so the
  // pair still agrees.
  EXPECT_STREQ(GetSFMOVUnitKeywords(UnitCounts, ETempType::Celsius)->stdUnt, "1");
  EXPECT_STREQ(GetSFMOVUnitKeywords(UnitCounts, ETempType::Celsius)->euRaw, "Raw");
  EXPECT_EQ(GetSFMOVUnitKeywords(UnitRgb24, ETempType::Celsius), nullptr);
}

// A set member is recognised by its -PS or -SF digit without regard to case, and the movie
// patterns leave out .sfimg. Replacing the digit keeps the marker and the extension as they were
// spelled. The writer's path puts -PSn before the extension and adds .sfmov when there is none.
TEST(SfmovFormat, Names)
{
  EXPECT_TRUE(IsSFMOVSetPath(L"/d/rec-PS1.sfmov", kSFMOVSetPatterns));
  EXPECT_TRUE(IsSFMOVSetPath(L"/d/REC-sf3.SFIMG", kSFMOVSetPatterns));
  EXPECT_FALSE(IsSFMOVSetPath(L"/d/rec-PS1.sfimg", kSFMOVMovieSetPatterns));
  EXPECT_FALSE(IsSFMOVSetPath(L"/d/rec.sfmov", kSFMOVSetPatterns));
  EXPECT_EQ(GetSFMOVMemberPath(L"/d/rec-PS1.sfmov", 5), L"/d/rec-PS5.sfmov");
  EXPECT_EQ(GetSFMOVMemberPath(L"/d/rec-SF1.SFMOV", 0), L"/d/rec-SF0.SFMOV");
  EXPECT_EQ(GetSFMOVSetName(L"/d/rec-PS0.sfmov"), L"/d/rec-PSX.sfmov");
  EXPECT_EQ(GetSFMOVWriterPresetPath(L"C:/data/run.sfmov", 7), L"C:/data/run-PS7.sfmov");
  EXPECT_EQ(GetSFMOVWriterPresetPath(L"C:/data/run", 2), L"C:/data/run-PS2.sfmov");
  EXPECT_EQ(GetSFMOVWriterPresetPath(L"/d/x.sfimg", 0), L"/d/x-PS0.sfimg");
}

// A name taken from a header may only point into the recording's own folder. Dots inside a name
// are fine, as in "a..b.cal", but separators of either kind, drive prefixes and the two dot
// directories are refused on every platform.
TEST(SfmovFormat, SideFileNamesAreBareNamesInTheFolder)
{
  const std::pair<const char*, const char*> accepted[] = {
      {"rec.inc", "/d/rec.inc"}, {"a..b.cal", "/d/a..b.cal"}, {"with blank.pod", "/d/with blank.pod"}};
  for (const auto& [name, path] : accepted) {
    std::wstring resolved;
    ASSERT_TRUE(ResolveSFMOVSideFile(L"/d", name, resolved)) << name;
    EXPECT_EQ(resolved, ToWide(path));
  }
  // These are std::string and not char pointers so that the last name keeps its embedded zero
  // byte; the explicit length 3 carries it through.
  const std::string refused[] = {"",
                                 ".",
                                 "..",
                                 "../rec.inc",
                                 "sub/rec.inc",
                                 "..\\rec.inc",
                                 "/etc/passwd",
                                 "C:rec.inc",
                                 "C:\\rec.inc",
                                 std::string("a\0b", 3)};
  for (const std::string& name : refused) {
    // The preset text shows that a refused name leaves the output untouched.
    std::wstring resolved = L"kept";
    EXPECT_FALSE(ResolveSFMOVSideFile(L"/d", name, resolved)) << name;
    EXPECT_EQ(resolved, L"kept");
  }
  std::wstring resolved;
  // Without a folder the result is the bare name, with no separator in front that would turn it
  // into a path from the root.
  ASSERT_TRUE(ResolveSFMOVSideFile(L"", "rec.inc", resolved));
  EXPECT_EQ(resolved, L"rec.inc");
}

// Passes the tags through a real header text and the real parser. The rewind is needed because
// writing leaves the position at the end. The check is an EXPECT because gtest's ASSERT macros
// can't be used in a function that returns a value.
CKeywordHeader HeaderOf(const Tags& tags)
{
  const std::string text = KeywordHeaderText(tags);
  CMemFile file;
  file.Write(text.data(), static_cast<uint32_t>(text.size()));
  file.Rewind();
  CKeywordHeader header;
  EXPECT_TRUE(header.Read(&file));
  return header;
}

TEST(SfmovFormat, KeywordListMergeAndResolution)
{
  CSFMOVKeywordList list;
  list.Merge(HeaderOf({{"FRate", "30"}, {"FRate_1", "60"}, {"Shared", "first"}, {"ITime_0", "a"}}), 0);
  // A later data file replaces only the per-preset forms of its own preset.
  list.Merge(HeaderOf({{"shared", "second"}, {"FRATE_1", "61"}, {"ITime_0", "b"}, {"New", "n"}}), 1);
  // The first header brings four keywords and the second adds only "New". "shared" and "ITime_0"
  // lose to the entries already there, and "FRATE_1" replaces "FRate_1" because that file is
  // preset 1.
  EXPECT_EQ(list.GetCount(), 5u);
  EXPECT_EQ(list.GetValue("FRate", 1), "61");
  // Presets without a form of their own fall back to the plain keyword, as does -1, which stands
  // for no preset here.
  for (int preset : {-1, 0, 2, 7})
    EXPECT_EQ(list.GetValue("frate", preset), "30") << preset;
  EXPECT_EQ(list.GetValue("Shared", 0), "first");
  EXPECT_EQ(list.GetValue("ITime", 0), "a");
  // ITime exists only for preset 0 and has no plain form to fall back to, so preset 1 gets an
  // empty value.
  EXPECT_EQ(list.GetValue("ITime", 1), "");
  EXPECT_EQ(list.GetValue("New", 3), "n");
  EXPECT_EQ(list.GetValue("Missing", 0), "");
  // The header's size and data tags are not keywords.
  EXPECT_EQ(list.Find("HdSize"), nullptr);
  EXPECT_EQ(list.Find("DATA"), nullptr);
  EXPECT_EQ(list.At(0).name, "FRate");
}

// A number at the start counts and text after it is ignored, but a leading plus sign isn't
// accepted. Values outside the target type are absent and not clamped: 40000 fits uint16_t but
// exceeds the 32767 of int16_t.
TEST(SfmovFormat, NumbersThatAreNotNumbersAreAbsent)
{
  EXPECT_EQ(ParseSFMOVNumber<int32_t>("42 units"), 42);
  EXPECT_EQ(ParseSFMOVNumber<int32_t>("-7"), -7);
  EXPECT_EQ(ParseSFMOVNumber<int32_t>(""), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<int32_t>("x1"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<int32_t>("+1"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<int32_t>("2147483648"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<int16_t>("40000"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<uint16_t>("40000"), 40000);
  EXPECT_EQ(ParseSFMOVNumber<uint16_t>("-1"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(ParseSFMOVNumber<double>("0.10000000149011612"), 0.10000000149011612);
  EXPECT_EQ(ParseSFMOVNumber<float>("0.1"), 0.1f);
  EXPECT_EQ(ParseSFMOVNumber<double>("abc"), std::nullopt);
  EXPECT_EQ(ParseSFMOVNumber<double>("1e999"), std::nullopt);
}

TEST(SfmovFormat, TimesOfPerFrameTables)
{
  const CDateTime calendar = ParseSFMOVTime("2024-05-01 10:00:00.000100");
  ASSERT_TRUE(calendar.IsValid());
  EXPECT_EQ(calendar.GetYear(), 2024);
  // 2024 is a leap year: 31 + 29 + 31 + 30 + 1 = 122.
  EXPECT_EQ(calendar.GetDayOfYear(), 122);
  EXPECT_EQ(calendar.GetHour(), 10);
  EXPECT_EQ(calendar.GetMicrosecond(), 100);
  EXPECT_LT(ParseSFMOVTime("2024-05-01 10:00:00.000050"), calendar);
  EXPECT_EQ(ParseSFMOVTime("2024:12:31T23:59:59").GetDayOfYear(), 366);
  // This form starts with the day of the year and names no year, so only the day and the time are
  // checked.
  const CDateTime irig = ParseSFMOVTime("122:10:00:00.000100");
  EXPECT_EQ(irig.GetDayOfYear(), 122);
  EXPECT_EQ(irig.GetMicrosecond(), 100);
  // Covers an empty text, month 13, 29 February outside a leap year, plain words and a date
  // without a time.
  for (const char* bad : {"", "2024-13-01 10:00:00", "2023-02-29 10:00:00", "yesterday", "2024-05-01"})
    EXPECT_FALSE(ParseSFMOVTime(bad).IsValid()) << bad;
}

TEST(SfmovFormat, PodFields)
{
  EXPECT_EQ(QuotePodField(""), "\"\"");
  EXPECT_EQ(QuotePodField("Serial"), "Serial");
  // Blank, tab, comma, colon, semicolon and bar would each split the field for a reader, so any
  // one of them is enough to require quotes.
  for (const char* text : {"a b", "a\tb", "a,b", "a:b", "a;b", "a|b"})
    EXPECT_EQ(QuotePodField(text), std::string("\"") + text + "\"") << text;
  EXPECT_EQ(MakePodDataField("12.5"), "12.5");
  // Data fields follow a looser rule than QuotePodField: colons stay unquoted, so times are
  // written bare.
  EXPECT_EQ(MakePodDataField("123:10:00:00.000000"), "123:10:00:00.000000");
  EXPECT_EQ(MakePodDataField(""), "\"\"");
  EXPECT_EQ(MakePodDataField("even frame"), "\"even frame\"");
  // Each line-break character becomes one blank, hence two for CR LF, and the record stays on one
  // line. Inner double quotes turn into single ones so that they can't end the field early.
  EXPECT_EQ(MakePodDataField("a\r\nb"), "\"a  b\"");
  EXPECT_EQ(MakePodDataField("say \"hi\""), "\"say 'hi'\"");
}

} // namespace
