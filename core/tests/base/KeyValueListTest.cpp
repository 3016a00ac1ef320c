#include "core/base/KeyValueList.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using qor::CKeyValueList;

std::vector<std::string> Keys(const CKeyValueList& list)
{
  std::vector<std::string> keys;
  for (const qor::STextPair& entry : list.GetEntries())
    keys.push_back(entry.name);
  return keys;
}

TEST(KeyValueList, KeysCompareCaseInsensitivelyAndKeepFirstSpelling)
{
  CKeyValueList list;
  list["Quality"] = 90;
  EXPECT_EQ(list["quality"].AsInt(), 90);
  list["QUALITY"] = 75;
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetEntries()[0], qor::STextPair("Quality", "75"));
  EXPECT_EQ(list.Find("qUaLiTy"), 0);
  EXPECT_EQ(list.Find("Qualit"), -1);
  EXPECT_EQ(list.Find("Quality "), -1);

  // The fold is ASCII only: other bytes compare by value.
  list["\xC3\x89t\xC3\xA9"] = "upper"; // "Été"
  list["\xC3\xA9t\xC3\xA9"] = "lower"; // "été"
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.Get("\xC3\x89T\xC3\xA9"), "upper");
}

TEST(KeyValueList, SetKeepsPositionAndAppendsNewKeys)
{
  CKeyValueList list;
  list.Set("a", "1");
  list.Set("b", "2");
  list.Set("c", "3");
  list.Set("B", "two");
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.Get("b"), "two");
  EXPECT_EQ(list.Get("missing"), "");
  EXPECT_EQ(list.Find("missing"), -1);

  // Setting from a text that lives in the list itself.
  list.Set("d", list.GetEntries()[0].value);
  list.Set("a", list.GetEntries()[1].value);
  EXPECT_EQ(list.Get("d"), "1");
  EXPECT_EQ(list.Get("a"), "two");
}

TEST(KeyValueList, SettersStoreTheirTextForms)
{
  CKeyValueList list;
  list["int"] = int32_t{-42};
  list["int64"] = std::numeric_limits<int64_t>::min();
  list["double"] = 0.1;
  list["one"] = 1.0;
  list["uint64"] = uint64_t{255};
  list["max"] = std::numeric_limits<uint64_t>::max();
  list["text"] = "plain";
  list["string"] = std::string("owned");
  list["view"] = std::string_view("viewed");
  list["null"] = static_cast<const char*>(nullptr);

  EXPECT_EQ(list.Get("int"), "-42");
  EXPECT_EQ(list.Get("int64"), "-9223372036854775808");
  EXPECT_EQ(list.Get("double"), "0.1");
  EXPECT_EQ(list.Get("one"), "1");
  EXPECT_EQ(list.Get("uint64"), "FF");
  EXPECT_EQ(list.Get("max"), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(list.Get("text"), "plain");
  EXPECT_EQ(list.Get("string"), "owned");
  EXPECT_EQ(list.Get("view"), "viewed");
  EXPECT_EQ(list.Get("null"), "");
  EXPECT_TRUE(list["null"].Exists());

  // Every setter's text reads back through its typed getter.
  EXPECT_EQ(list["int"].AsInt(), -42);
  EXPECT_EQ(list["int64"].AsInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(list["double"].AsDouble(), 0.1);
  EXPECT_EQ(list["uint64"].AsUInt64(), 255u);
  EXPECT_EQ(list["max"].AsUInt64(), std::numeric_limits<uint64_t>::max());
}

TEST(KeyValueList, MissingKey)
{
  CKeyValueList list;
  list["present"] = 1;
  auto missing = list["absent"];
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.GetString(), "");
  EXPECT_THROW(missing.AsInt(), std::invalid_argument);
  EXPECT_THROW(missing.AsDouble(), std::invalid_argument);
  EXPECT_THROW(missing.AsInt64(), std::invalid_argument);
  EXPECT_THROW(missing.AsUInt64(), std::invalid_argument);

  int32_t i = 7;
  double d = 7;
  int64_t l = 7;
  uint64_t u = 7;
  EXPECT_FALSE(missing.TryAsInt(i));
  EXPECT_FALSE(missing.TryAsDouble(d));
  EXPECT_FALSE(missing.TryAsInt64(l));
  EXPECT_FALSE(missing.TryAsUInt64(u));
  EXPECT_FALSE(list.TryGetInt("absent", i));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(l, 7);
  EXPECT_EQ(u, 7u);
  // Reading never creates the entry.
  EXPECT_EQ(list.GetCount(), 1);
}

// The typed reads of stored texts, thrown and non-throwing from one table.
enum class EOutcome
{
  Value,
  Invalid,
  OutOfRange
};

template <typename T>
struct SReadCase
{
  const char* text;
  EOutcome outcome;
  T value;
};

template <typename T, typename TThrowing, typename TTry>
void CheckReads(const std::vector<SReadCase<T>>& cases, TThrowing throwing, TTry tryRead)
{
  for (const SReadCase<T>& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
    CKeyValueList list;
    list["key"] = c.text;
    auto ref = list["KEY"];
    T value{};
    const bool ok = tryRead(ref, value);
    EXPECT_EQ(ok, c.outcome == EOutcome::Value);
    switch (c.outcome) {
    case EOutcome::Value:
      if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(c.value)) {
          EXPECT_TRUE(std::isnan(value));
          EXPECT_TRUE(std::isnan(throwing(ref)));
          break;
        }
      }
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(throwing(ref), c.value);
      break;
    case EOutcome::Invalid:
      EXPECT_THROW(throwing(ref), std::invalid_argument);
      break;
    case EOutcome::OutOfRange:
      EXPECT_THROW(throwing(ref), std::out_of_range);
      break;
    }
  }
}

constexpr EOutcome V = EOutcome::Value;
constexpr EOutcome I = EOutcome::Invalid;
constexpr EOutcome R = EOutcome::OutOfRange;

TEST(KeyValueList, AsIntTable)
{
  CheckReads<int32_t>(
      {
          {"42", V, 42},
          {"-42", V, -42},
          {"+42", V, 42},
          {" \t\r\n\v\f42", V, 42},
          {"42abc", V, 42},
          {"0x1F", V, 0},
          {"007", V, 7},
          {"2147483647", V, 2147483647},
          {"-2147483648", V, -2147483647 - 1},
          {"2147483648", R, 0},
          {"-2147483649", R, 0},
          {"99999999999999999999", R, 0},
          {"", I, 0},
          {"abc", I, 0},
          {"+", I, 0},
          {"-", I, 0},
          {"+-1", I, 0},
          {"--1", I, 0},
          {"- 1", I, 0},
          {"1.5", V, 1},
      },
      [](auto& ref) { return ref.AsInt(); }, [](auto& ref, int32_t& v) { return ref.TryAsInt(v); });
}

TEST(KeyValueList, AsInt64Table)
{
  CheckReads<int64_t>(
      {
          {"9223372036854775807", V, std::numeric_limits<int64_t>::max()},
          {"-9223372036854775808", V, std::numeric_limits<int64_t>::min()},
          {"9223372036854775808", R, 0},
          {"-9223372036854775809", R, 0},
          {"4294967296", V, 4294967296},
          {" -5 ", V, -5},
          {"", I, 0},
          {"x", I, 0},
      },
      [](auto& ref) { return ref.AsInt64(); }, [](auto& ref, int64_t& v) { return ref.TryAsInt64(v); });
}

TEST(KeyValueList, AsUInt64Table)
{
  CheckReads<uint64_t>(
      {
          {"FF", V, 255},
          {"ff", V, 255},
          {"0xFF", V, 255},
          {"0XfF", V, 255},
          {" +FF", V, 255},
          {"0x", V, 0},  // the "0" before a 'x' that starts no number
          {"0xg", V, 0}, // likewise
          {"10", V, 16},
          {"FFFFFFFFFFFFFFFF", V, std::numeric_limits<uint64_t>::max()},
          {"10000000000000000", R, 0},
          {"", I, 0},
          {"g", I, 0},
          {"x1", I, 0},
          {"-1", I, 0}, // no wrap-around of negative texts
      },
      [](auto& ref) { return ref.AsUInt64(); }, [](auto& ref, uint64_t& v) { return ref.TryAsUInt64(v); });
}

TEST(KeyValueList, AsDoubleTable)
{
  constexpr double inf = std::numeric_limits<double>::infinity();
  CheckReads<double>(
      {
          {"2.5", V, 2.5},
          {" 2.5", V, 2.5},
          {"+2.5", V, 2.5},
          {"-2.5e-3x", V, -2.5e-3},
          {"1e300", V, 1e300},
          {"inf", V, inf},
          {"-Infinity", V, -inf},
          {"nan", V, std::numeric_limits<double>::quiet_NaN()},
          {"1e400", R, 0},
          {"-1e400", R, 0},
          {"1e-400", R, 0},
          {"", I, 0},
          {"abc", I, 0},
          {"+-1", I, 0},
          {",5", I, 0},
      },
      [](auto& ref) { return ref.AsDouble(); }, [](auto& ref, double& v) { return ref.TryAsDouble(v); });
}

TEST(KeyValueList, AtIndex)
{
  CKeyValueList list;
  list.Set("a", "1");
  list.Set("b", "2");
  EXPECT_EQ(list.At(1).GetKey(), "b");
  EXPECT_EQ(list.At(1).GetString(), "2");
  list.At(1) = "x";
  EXPECT_EQ(list.Get("b"), "x");

  for (int index : {-1, 2, 1000}) {
    auto ref = list.At(index);
    EXPECT_EQ(ref.GetKey(), "");
    EXPECT_FALSE(ref.Exists());
    EXPECT_EQ(ref.GetString(), "");
  }
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(KeyValueList, ReferenceOutlivesGrowthOfTheList)
{
  CKeyValueList list;
  auto ref = list["Target"];
  ref = 1;
  for (int i = 0; i < 100; ++i)
    list[fmt::format("key{}", i)] = i; // the entries move in memory
  ref = 5;
  EXPECT_EQ(list.Get("target"), "5");
  EXPECT_EQ(list.Find("Target"), 0);
  EXPECT_EQ(list.GetCount(), 101);
}

TEST(KeyValueList, AssigningOneReferenceToAnotherCopiesTheValue)
{
  CKeyValueList list;
  list["a"] = "first";
  list["b"] = "second";
  list["a"] = list["b"];
  EXPECT_EQ(list.Get("a"), "second");
  EXPECT_EQ(list.Get("b"), "second");

  auto ref = list["c"];
  ref = list["a"]; // ref still stands for "c"
  EXPECT_EQ(list.Get("c"), "second");
  ref = "third";
  EXPECT_EQ(list.Get("c"), "third");
  EXPECT_EQ(list.Get("a"), "second");

  ref = ref; // same entry
  EXPECT_EQ(list.Get("c"), "third");

  CKeyValueList other;
  other["from"] = 12;
  list["d"] = other["FROM"];
  list["e"] = other["missing"]; // reads as an empty text
  EXPECT_EQ(list.Get("d"), "12");
  EXPECT_TRUE(list["e"].Exists());
  EXPECT_FALSE(other["missing"].Exists());
}

TEST(KeyValueList, CopiesAreIndependent)
{
  CKeyValueList list;
  list["a"] = 1;
  CKeyValueList copy = list;
  copy["a"] = 2;
  copy["b"] = 3;
  EXPECT_EQ(list.Get("a"), "1");
  EXPECT_EQ(list.GetCount(), 1);
  list = copy;
  EXPECT_EQ(list.GetEntries(), copy.GetEntries());
}

} // namespace
